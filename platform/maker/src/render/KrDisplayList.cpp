#include "KrDisplayList.h"

#include "KrBandPainter.h"
#include "KrDisplayMaking.h"
#include "KrEntityKind.h"
#include "KrGlyphMasks.h"
#include "KrMakingOnThreads.h"
#include "KrPackedItems.h"
#include "KrThreads.h"

#include <maker/KrEntityIndex.h>

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/OdError.h>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Fewer items than this are drawn on the calling thread.
const size_t kParallelItems = 4000;
// How far beyond a factor of two a pixel size may be before points are made again.
const double kSizeSlack = 1e-3;
// An area whose world box covers more than this share of the extents takes
// its items by a walk over all of them, which beats the index there.
const double kWalkShare = 0.25;
// Items that reach beyond their entities' extents by more than this share of
// the drawing's extents go on the list of wide items instead of growing the
// areas asked of the index.
const double kReachShare = 1.0 / 64.0;
// Threads that draw at most (one a core up to this), and that make or pack
// items: more of those keep the cores from what the open does beside them.
const unsigned kMostThreads = 16;
const unsigned kMostMakingThreads = 8;
// Rows of one band of drawing at least on average, and at least each.
const int kBandRows = 32;
const int kLeastBandRows = 8;
// Items looked at, at most, to share the rows among the bands.
const size_t kBandSamples = 1 << 12;
// Bands a drawing thread at most: each band walks its items again, and an
// item that reaches into two is drawn twice; two let a thread that starts
// late be caught up with.
const int kBandsAThread = 2;

using KrDisplay::Item;
using KrDisplay::Kind;
using KrDisplay::Resolver;
using KrDisplay::buildItem;
using KrDisplay::kChordTolerance;
using KrDisplay::kMaxPoints;
using KrDisplay::makeGroup;
using KrDisplay::runOnThreads;
using KrDisplay::segmentsOf;

unsigned drawingThreadCount()
{
  return std::max(1u, std::min(kMostThreads, std::thread::hardware_concurrency()));
}

// Threads that make, pack or head so many items.
unsigned packingThreads(size_t items)
{
  return items < kParallelItems ? 1u : std::min(kMostMakingThreads, drawingThreadCount());
}
} // namespace

namespace KrDisplay
{
Affine Affine::of(const OdGeMatrix3d& m)
{
  Affine t;
  t.a = m[0][0];
  t.b = m[0][1];
  t.c = m[0][3];
  t.d = m[1][0];
  t.e = m[1][1];
  t.f = m[1][3];
  return t;
}

OdGeMatrix3d Affine::matrix() const
{
  OdGeMatrix3d m;
  m[0][0] = a;
  m[0][1] = b;
  m[0][3] = c;
  m[1][0] = d;
  m[1][1] = e;
  m[1][3] = f;
  m[2][2] = pixelsPerUnit();
  return m;
}

double Affine::pixelsPerUnit() const { return std::hypot(a, d); }

Affine Affine::inverse() const
{
  const double det = a * e - b * d;
  Affine t;
  t.a = e / det;
  t.b = -b / det;
  t.d = -d / det;
  t.e = a / det;
  t.c = -(t.a * c + t.b * f);
  t.f = -(t.d * c + t.e * f);
  return t;
}

bool Affine::isPlan(const OdGeMatrix3d& m) const
{
  const double scale = pixelsPerUnit();
  return scale > 0.0 && std::fabs(m[0][2]) <= 1e-9 * scale && std::fabs(m[1][2]) <= 1e-9 * scale &&
         std::fabs(a * e - b * d) > 0.0 && m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0;
}

void arcPoints(const Item& item, int segments, float* points) { arcPoints(item.arc(), segments, points); }

void arcStart(const float arc[3], double& x, double& y)
{
  const double radius = arc[0], start = arc[1];
  // Circles start at 0, whose cosine and sine are exactly 1 and 0.
  if (start == 0.0)
  {
    x = radius;
    y = radius * 0.0;
    return;
  }
  x = radius * std::cos(start);
  y = radius * std::sin(start);
}

void arcPoints(const float arc[3], int segments, float* points)
{
  const double step = double(arc[2]) / segments;
  arcPoints(arc, segments, std::cos(step), std::sin(step), points);
}

void arcPoints(const float arc[3], int segments, double cs, double sn, float* points)
{
  double x, y;
  arcStart(arc, x, y);
  // Rotating one step at a time: two products a point instead of a sine and a cosine.
  for (int i = 0; i <= segments; ++i)
  {
    points[2 * i] = float(x);
    points[2 * i + 1] = float(y);
    const double nx = x * cs - y * sn;
    y = x * sn + y * cs;
    x = nx;
  }
}

static_assert(sizeof(Item) <= 64, "an item a million times over: keep it small");

namespace
{
const float kNoArc[3] = {0.0f, 0.0f, 0.0f};

bool keptAs(const Item& item, Kind kind)
{
  return item.kind == kind || (item.kind == Kind::kGone && item.kept == kind);
}

// Lent points are an arc's packed body, a text's glyph places or the points of a points body.
ArcBody* lentArc(const Item& item)
{
  return item.borrowsArcBody() ? reinterpret_cast<ArcBody*>(item.points.get()) : nullptr;
}

PointsBody* lentCurve(const Item& item)
{
  return item.points && !item.points.owned() && keptAs(item, Kind::kCurve)
             ? reinterpret_cast<PointsBody*>(item.points.get()) - 1
             : nullptr;
}
} // namespace

bool Item::borrowsArcBody() const { return points && !points.owned() && keptAs(*this, Kind::kArc); }

const float* Item::arc() const
{
  if (const Shaping* own = points.shaping())
    return own->arc;
  if (const ArcBody* body = lentArc(*this))
    return body->arc;
  return kNoArc;
}

void Item::setArc(float radius, float start, float sweep)
{
  float* arc = ownShaping().arc;
  arc[0] = radius;
  arc[1] = start;
  arc[2] = sweep;
}

float Item::madeFor() const
{
  if (const Shaping* own = points.shaping())
    return own->madeFor;
  if (const ArcBody* body = lentArc(*this))
    return body->madeFor;
  if (const PointsBody* body = lentCurve(*this))
    return body->madeFor;
  if (const Parts* group = points.group())
    return group->madeFor;
  return 0.0f;
}

void Item::setMadeFor(float pixelSize)
{
  if (Shaping* own = points.shaping())
    own->madeFor = pixelSize;
  else if (ArcBody* body = lentArc(*this))
    body->madeFor = pixelSize;
  else if (PointsBody* body = lentCurve(*this))
    body->madeFor = pixelSize;
  else if (Parts* group = points.group())
    group->madeFor = pixelSize;
  else if (pixelSize != 0.0f && !text())
    ownShaping().madeFor = pixelSize;
}

Shaping Item::shapingNow() const
{
  Shaping now;
  std::copy(arc(), arc() + 3, now.arc);
  now.madeFor = madeFor();
  return now;
}

float* Item::reshape(std::uint32_t points)
{
  const Shaping kept = shapingNow();
  float* at = this->points.shape(points);
  *this->points.shaping() = kept;
  return at;
}

Shaping& Item::ownShaping()
{
  if (Shaping* own = points.shaping())
    return *own;
  const Shaping kept = shapingNow();
  if (points)
    points.shape(count, points.get());
  else
  {
    points.shape(0);
    count = 0;
  }
  *points.shaping() = kept;
  return *points.shaping();
}

Holding& Holding::operator=(Holding&& other) noexcept
{
  if (this != &other)
  {
    reset();
    m_bits = std::exchange(other.m_bits, 0);
  }
  return *this;
}

void Holding::release()
{
  // Blocks come from new (at least 16-byte aligned), lent points from the pool's words.
  static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ > kTags && alignof(std::uint64_t) > kTags,
                "the low three bits tell what is held");
  switch (tag())
  {
  case kOwnedPoints:
    delete[] get();
    break;
  case kShaped:
    delete[] reinterpret_cast<float*>(shaping());
    break;
  case kText:
    delete text();
    break;
  case kParts:
    delete group();
    break;
  default:
    break;
  }
  m_bits = 0;
}

void Holding::setText(std::unique_ptr<Text> text) { hold(text.release(), kText); }

void Holding::setParts(std::unique_ptr<std::vector<Item>> parts)
{
  std::unique_ptr<Parts> group(new Parts);
  group->swap(*parts);
  hold(group.release(), kParts);
}

float* Holding::shape(std::uint32_t count, const float* from)
{
  constexpr size_t kShapingFloats = sizeof(Shaping) / sizeof(float);
  float* block = new float[kShapingFloats + size_t(count) * 2];
  *reinterpret_cast<Shaping*>(block) = Shaping{{0.0f, 0.0f, 0.0f}, 0.0f};
  if (from)
    std::copy(from, from + size_t(count) * 2, block + kShapingFloats);
  hold(block, kShaped);
  return block + kShapingFloats;
}

DisplayList::DisplayList()
    : m_packed(new PackedItems), m_faces(new KrText::Faces), m_masks(new KrText::GlyphMasks),
      m_pictures(new Pictures)
{
}

DisplayList::~DisplayList() = default;

void DisplayList::clear()
{
  m_items.clear();
  m_items.shrink_to_fit();
  m_packed->clear();
  m_wide.clear();
  m_reach = 0.0;
  m_damage[0] = m_damage[1] = 1;
  m_damage[2] = m_damage[3] = 0;
  m_sorted.clear();
  m_sorted.shrink_to_fit();
  m_fences.clear();
  m_fences.shrink_to_fit();
  m_added.clear();
  m_patterns.clear();
  m_patternOf.clear();
  m_pictures->clear(); // read again at the next regeneration
  m_extents = OdGeExtents3d();
  m_extentsStale = false;
  m_blockExtents.clear();
  m_changedBlocks.clear();
  m_blockChanged.clear();
  m_live = 0;
  m_madeKnown = false;
}

void DisplayList::resolveSettings(OdDbDatabase* database, const QColor& background)
{
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  const KrPaint::State state = KrPaint::modelSpaceState(painter, database, background);
  m_settings.background = background;
  m_settings.fill = state.fill;
  m_settings.showWeights = state.showWeights;
  m_settings.pixelsPerWeight = state.pixelsPerWeight;
}

} // namespace KrDisplay

namespace
{
int arcSegments(const Item& item, double pixelSize)
{
  const float* arc = item.arc();
  return std::min(kMaxPoints, segmentsOf(arc[0], arc[2], kChordTolerance * pixelSize));
}

// Makes the points of an arc into its array, which holds the segments given.
void fillArc(Item& item, int segments, double pixelSize)
{
  KrDisplay::arcPoints(item, segments, item.points.get());
  item.setMadeFor(float(pixelSize));
}

double largerSide(const OdGeExtents3d& extents)
{
  if (!extents.isValidExtents())
    return 0.0;
  return std::max(extents.maxPoint().x - extents.minPoint().x, extents.maxPoint().y - extents.minPoint().y);
}

size_t heapOf(const QString& text) { return text.isEmpty() ? 0 : sizeof(QChar) * size_t(text.capacity() + 1) + 24; }

// What the item holds on the heap besides itself.
size_t heapOf(const Item& item)
{
  // Points and places lent by the packed storage are counted with it.
  size_t total = item.points.owned() ? item.count * 2 * sizeof(float) : 0;
  if (item.points.shaping())
    total += sizeof(KrDisplay::Shaping);
  if (item.text())
  {
    const KrPaint::TextRun& run = item.text()->run;
    total += sizeof(KrDisplay::Text) + heapOf(run.family) / 64; // the family is shared
    for (const QString& line : run.lines)
      total += heapOf(line) + sizeof(void*);
    total += run.lines.isEmpty() ? 0 : 32; // the list's own block
    if (item.text()->layout.places.owned())
      total += item.text()->layout.bytes() + 16;
  }
  if (item.parts())
  {
    total += sizeof(KrDisplay::Parts) + item.parts()->capacity() * sizeof(Item);
    for (const Item& part : *item.parts())
      total += heapOf(part);
  }
  return total;
}
} // namespace

namespace KrDisplay
{
void DisplayList::regenerate(OdDbDatabase* database, const QColor& background, double pixelSize)
{
  clear();
  if (!database)
    return;
  resolveSettings(database, background);
  const OdDbObjectIdArray ids = KrPaint::entitiesInDrawOrder(database->getModelSpaceId());
  m_items.resize(ids.size());
  // Items that reach beyond their extents, sorted out once the extents are known.
  std::vector<std::pair<std::uint32_t, double>> reaching;
  // The glyphs of texts join the extents once the share of them that makes
  // an item wide is known from the entities' own extents.
  OdGeExtents3d glyphs;
  // The items by entity are sorted on a thread of their own while the items
  // are made, as pairs that hold the stub (the items do not yet); only the
  // items' indices are kept.
  KrDisplay::JoinedThread sorting([this, &ids] {
    std::vector<std::pair<OdDbStub*, std::uint32_t>> pairs;
    pairs.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
      pairs.emplace_back(ids[i], std::uint32_t(i));
    std::sort(pairs.begin(), pairs.end());
    // Filled aside and moved in at the end: the list's own fields share
    // lines of the cache with those the making writes meanwhile.
    std::vector<std::uint32_t> sorted(pairs.size());
    std::vector<OdDbStub*> fences((pairs.size() + kFence - 1) / kFence);
    for (size_t k = 0; k < pairs.size(); ++k)
    {
      if (k % kFence == 0)
        fences[k / kFence] = pairs[k].first;
      sorted[k] = pairs[k].second;
    }
    m_sorted = std::move(sorted);
    m_fences = std::move(fences);
  });
  // The drawing's spatial index, when it is still to be made, takes what the
  // extents come from while each entity is open here.
  std::unique_ptr<CKrEntityIndex::Gathering> gathering;
  if (!CKrEntityIndex::Find(database))
    gathering.reset(new CKrEntityIndex::Gathering(ids.size()));
  const Making making{database, background, pixelSize, m_settings.fill, m_makingChunk ? m_makingChunk : kMakingChunk};
  const ListTables tables{m_patterns, m_patternOf, *m_faces, *m_pictures};
  const unsigned threads = m_makingThreads ? m_makingThreads : packingThreads(ids.size());
  MadeItems made;
  makeItems(making, ids, threads, gathering.get(), tables, m_items, made);
  m_extents = made.extents;
  m_live = made.live;
  sorting.join();
  // Items that reach beyond their extents are sorted out once the extents
  // are known; the glyphs of texts join the extents after that.
  std::sort(made.reaching.begin(), made.reaching.end());
  const double limit = kReachShare * largerSide(m_extents);
  for (const auto& [index, reach] : made.reaching)
    noteReach(index, reach, limit);
  m_extents.addExt(made.glyphs);
  // The drawing's spatial index, which culling, the selection and the snaps
  // share, is made with the first regeneration (the extents of the entities
  // copied are worked out and its trees packed while the heads are made and
  // the first frame is drawn).
  if (gathering)
    CKrEntityIndex::Of(database, *gathering);
  else
    CKrEntityIndex::Of(database);
  m_packed->reset(m_items, packingThreads(m_items.size()));
}

void DisplayList::noteReach(std::uint32_t index, double reach, double limit)
{
  Item& item = m_items[index];
  if (reach > limit)
  {
    if (!item.wide)
      m_wide.push_back(index);
    item.wide = true;
  }
  else
    m_reach = std::max(m_reach, reach);
}

void DisplayList::damage(const Item& item)
{
  if (!damaged())
  {
    std::copy(item.box, item.box + 4, m_damage);
    return;
  }
  m_damage[0] = std::min(m_damage[0], item.box[0]);
  m_damage[1] = std::min(m_damage[1], item.box[1]);
  m_damage[2] = std::max(m_damage[2], item.box[2]);
  m_damage[3] = std::max(m_damage[3], item.box[3]);
}

QRect DisplayList::takeDamage(const OdGeMatrix3d& worldToDevice)
{
  if (!damaged())
    return QRect();
  float box[4];
  deviceBox(Affine::of(worldToDevice), m_damage, box);
  m_damage[0] = m_damage[1] = 1;
  m_damage[2] = m_damage[3] = 0;
  const double margin = 4.0 + (m_settings.showWeights ? m_settings.pixelsPerWeight * 211.0 / 2.0 : 0.0);
  const double limit = 1e6;
  const double x0 = std::max(-limit, std::floor(box[0] - margin)), y0 = std::max(-limit, std::floor(box[1] - margin));
  const double x1 = std::min(limit, std::ceil(box[2] + margin)), y1 = std::min(limit, std::ceil(box[3] + margin));
  if (!(x0 < x1 && y0 < y1))
    return QRect();
  return QRect(QPoint(int(x0), int(y0)), QPoint(int(x1), int(y1)));
}

bool DisplayList::setErased(OdDbStub* id, bool erased) { return setErasedAt(itemOf(id), erased); }

void DisplayList::setErased(const std::vector<OdDbStub*>& sorted, std::vector<OdDbStub*>& unkept)
{
  auto from = m_sorted.begin();
  for (OdDbStub* id : sorted)
    if (!setErasedAt(itemAfter(id, from), OdDbObjectId(id).isErased()))
      unkept.push_back(id);
}

std::vector<std::uint32_t>::const_iterator DisplayList::lowerSorted(OdDbStub* id) const
{
  // Fence f - 1 is at or before id and fence f after it: the item is in run f - 1.
  const size_t fence = size_t(std::upper_bound(m_fences.begin(), m_fences.end(), id) - m_fences.begin());
  if (fence == 0)
    return m_sorted.begin();
  const auto begin = m_sorted.begin() + long((fence - 1) * kFence);
  const auto end = m_sorted.begin() + long(std::min(m_sorted.size(), fence * kFence));
  return std::lower_bound(begin, end, id, [this](std::uint32_t index, OdDbStub* key) { return before(index, key); });
}

std::uint32_t* DisplayList::itemAfter(OdDbStub* id, std::vector<std::uint32_t>::iterator& from)
{
  // Asked in order, each is found at or after the last.
  from = m_sorted.begin() + std::max(from - m_sorted.begin(), lowerSorted(id) - m_sorted.cbegin());
  if (from != m_sorted.end() && m_items[*from].id == id)
    return &*from;
  auto added = m_added.find(id);
  return added == m_added.end() ? nullptr : &added->second;
}

bool DisplayList::setErasedAt(std::uint32_t* slot, bool erased)
{
  if (!slot)
    return erased; // nothing shows it, nothing to bring back
  Item& item = m_items[*slot];
  changed(*slot);
  m_madeKnown = false;
  if (erased)
  {
    if (item.kind != Kind::kGone)
    {
      damage(item);
      leaving(item);
      item.kept = item.kind;
      item.kind = Kind::kGone;
      --m_live;
      m_packed->mend(*slot, item);
    }
    return true;
  }
  if (item.kind != Kind::kGone)
    return true;
  if (item.kept == Kind::kGone)
    return false;
  item.kind = item.kept;
  item.kept = Kind::kGone;
  ++m_live;
  m_packed->mend(*slot, item);
  coming(item, *slot);
  damage(item);
  return true;
}

namespace
{
// Texts and groups added their geometry's extents, not their box.
bool extentsByBox(Kind kind)
{
  return kind == Kind::kPolyline || kind == Kind::kPolygon || kind == Kind::kArc || kind == Kind::kCurve ||
         kind == Kind::kSegments;
}
} // namespace

void DisplayList::leaving(const Item& item)
{
  if (m_extentsStale || item.box[0] <= -kEverywhere)
    return;
  const OdGePoint3d& low = m_extents.minPoint();
  const OdGePoint3d& high = m_extents.maxPoint();
  if (!extentsByBox(item.kind) || !m_extents.isValidExtents() || item.box[0] <= low.x || item.box[1] <= low.y ||
      item.box[2] >= high.x || item.box[3] >= high.y)
    m_extentsStale = true;
}

// An item shown again adds its box to the extents and its block's, as they
// would be taken again from the boxes (a text's box is that of its glyphs).
void DisplayList::coming(const Item& item, std::uint32_t index)
{
  if (m_extentsStale || item.box[0] <= -kEverywhere)
    return;
  if (!m_extents.isValidExtents())
  {
    m_extentsStale = true;
    return;
  }
  const OdGeExtents3d box(OdGePoint3d(item.box[0], item.box[1], 0.0), OdGePoint3d(item.box[2], item.box[3], 0.0));
  m_extents.addExt(box);
  // Blocks not made yet are made whole when next asked.
  const std::uint32_t block = index / kExtentsBlock;
  if (block < m_blockExtents.size())
    m_blockExtents[block].addExt(box);
}

void DisplayList::changed(std::uint32_t index)
{
  const std::uint32_t block = index / kExtentsBlock;
  if (block >= m_blockExtents.size())
    return; // not made yet: made whole when next asked
  if (m_blockChanged.size() < m_blockExtents.size())
    m_blockChanged.resize(m_blockExtents.size(), false);
  if (!m_blockChanged[block])
  {
    m_blockChanged[block] = true;
    m_changedBlocks.push_back(block);
  }
}

OdGeExtents3d DisplayList::blockExtents(std::uint32_t block) const
{
  float low[2] = {HUGE_VALF, HUGE_VALF}, high[2] = {-HUGE_VALF, -HUGE_VALF};
  bool any = false;
  const size_t end = std::min(m_items.size(), size_t(block + 1) * kExtentsBlock);
  for (size_t i = size_t(block) * kExtentsBlock; i < end; ++i)
  {
    const Item& item = m_items[i];
    if (item.kind == Kind::kGone || item.box[0] <= -kEverywhere)
      continue;
    low[0] = std::min(low[0], item.box[0]);
    low[1] = std::min(low[1], item.box[1]);
    high[0] = std::max(high[0], item.box[2]);
    high[1] = std::max(high[1], item.box[3]);
    any = true;
  }
  return any ? OdGeExtents3d(OdGePoint3d(low[0], low[1], 0.0), OdGePoint3d(high[0], high[1], 0.0)) : OdGeExtents3d();
}

OdGeExtents3d DisplayList::extents() const
{
  if (m_extentsStale)
  {
    m_extentsStale = false;
    const size_t blocks = (m_items.size() + kExtentsBlock - 1) / kExtentsBlock;
    const size_t made = std::min(m_blockExtents.size(), blocks);
    for (std::uint32_t block : m_changedBlocks)
    {
      if (block < made)
        m_blockExtents[block] = blockExtents(block);
      m_blockChanged[block] = false;
    }
    m_changedBlocks.clear();
    m_blockExtents.resize(blocks);
    for (size_t block = made; block < blocks; ++block)
      m_blockExtents[block] = blockExtents(std::uint32_t(block));
    m_extents = OdGeExtents3d();
    for (const OdGeExtents3d& block : m_blockExtents)
      if (block.isValidExtents())
        m_extents.addExt(block);
  }
  return m_extents;
}

std::uint32_t* DisplayList::itemOf(OdDbStub* id)
{
  auto found = m_sorted.begin() + (lowerSorted(id) - m_sorted.cbegin());
  if (found != m_sorted.end() && m_items[*found].id == id)
    return &*found;
  auto added = m_added.find(id);
  return added == m_added.end() ? nullptr : &added->second;
}

void DisplayList::update(OdDbDatabase* database, const OdDbObjectId& id, double pixelSize)
{
  if (!database)
    return;
  if (const std::uint32_t* slot = rebuild(database, id, pixelSize))
    m_packed->mend(*slot, m_items[*slot]);
}

std::uint32_t* DisplayList::rebuild(OdDbDatabase* database, const OdDbObjectId& id, double pixelSize)
{
  std::uint32_t* slot = itemOf(id);
  OdDbObjectPtr object = id.openObject();
  const OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
  const bool inModelSpace = entity && !object->isErased() && object->ownerId() == database->getModelSpaceId();
  if (!slot && !inModelSpace)
    return nullptr;
  if (!slot)
  {
    m_items.emplace_back();
    m_items.back().id = id;
    slot = &m_added.emplace(id, std::uint32_t(m_items.size() - 1)).first->second;
  }
  Item& item = m_items[*slot];
  changed(*slot);
  m_madeKnown = false;
  if (item.kind != Kind::kGone)
  {
    damage(item);
    --m_live;
    leaving(item);
  }
  item.kind = Kind::kGone;
  item.kept = Kind::kGone;
  item.points.reset();
  item.count = 0;
  Resolver resolver(database, m_settings.background, m_patterns, m_patternOf);
  resolver.faces = m_faces.get();
  resolver.pictures = m_pictures.get();
  if (!inModelSpace || !resolver.shown(entity))
    return slot;
  OdGeExtents3d own;
  buildItem(resolver, entity, pixelSize, m_settings.fill, item, m_extents, own);
  if (item.kind != Kind::kGone)
  {
    damage(item);
    ++m_live;
    const double reach = reachBeyond(entity, item, own);
    if (reach > 0.0)
      noteReach(*slot, reach, kReachShare * largerSide(m_extents));
    const OdGeExtents3d drawn = glyphExtents(item);
    if (drawn.isValidExtents())
      m_extents.addExt(drawn);
  }
  return slot;
}

void DisplayList::updateGroups(OdDbDatabase* database, double pixelSize)
{
  std::vector<OdDbStub*> groups;
  for (const Item& item : m_items)
    if (item.kind == Kind::kGroup)
      groups.push_back(item.id);
  for (OdDbStub* id : groups)
    update(database, OdDbObjectId(id), pixelSize);
}

size_t DisplayList::packedItems() const { return m_packed->packed(); }

size_t DisplayList::bytes() const
{
  size_t total = m_items.capacity() * sizeof(Item) + m_sorted.capacity() * sizeof(m_sorted[0]) +
                 m_fences.capacity() * sizeof(OdDbStub*) +
                 m_added.size() * (sizeof(std::pair<OdDbStub*, std::uint32_t>) + 2 * sizeof(void*)) +
                 m_added.bucket_count() * sizeof(void*);
  for (const Item& item : m_items)
    total += heapOf(item);
  total += m_packed->bytes();
  for (const KrPaint::Dashes& pattern : m_patterns)
    total += sizeof(pattern) + pattern.lengths.capacity() * sizeof(double) +
             pattern.elements.capacity() * sizeof(KrPaint::DashElement);
  total += m_patternOf.size() * (sizeof(PatternIndex::value_type) + 4 * sizeof(void*));
  total += m_wide.capacity() * sizeof(std::uint32_t);
  total += m_pictures->bytes();
  return total;
}

namespace
{
// Fewer entries than this are looked through on the calling thread alone.
const size_t kParallelScan = 1 << 16;

// The values of(i) for i below count that pass test(i), in order, looked
// through in runs on up to threads threads.
template <class Test, class Of>
void collectItems(size_t count, unsigned threads, const Test& test, const Of& of, std::vector<std::uint32_t>& out)
{
  if (count < kParallelScan || threads <= 1)
  {
    for (size_t i = 0; i < count; ++i)
      if (test(i))
        out.push_back(of(i));
    return;
  }
  std::vector<std::vector<std::uint32_t>> runs(threads);
  const size_t chunk = (count + threads - 1) / threads;
  auto scan = [&](unsigned run) {
    runs[run].reserve(chunk);
    for (size_t i = run * chunk, end = std::min(count, (run + 1) * chunk); i < end; ++i)
      if (test(i))
        runs[run].push_back(of(i));
  };
  runOnThreads(threads, scan);
  for (const std::vector<std::uint32_t>& run : runs)
    out.insert(out.end(), run.begin(), run.end());
}
} // namespace

bool DisplayList::candidates(OdDbDatabase* database, const QRect& area, const Affine& toDevice,
                             std::vector<std::uint32_t>& out, bool listEverything) const
{
  out.clear();
  const Affine toWorld = toDevice.inverse();
  // The area's world box, a few pixels larger for pens and antialiasing.
  const double margin = 3.0 + (m_settings.showWeights ? m_settings.pixelsPerWeight * 211.0 / 2.0 : 0.0);
  const QRectF grown = QRectF(area).adjusted(-margin, -margin, margin, margin);
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (const QPointF& corner : {grown.topLeft(), grown.topRight(), grown.bottomLeft(), grown.bottomRight()})
  {
    const double x = toWorld.a * corner.x() + toWorld.b * corner.y() + toWorld.c;
    const double y = toWorld.d * corner.x() + toWorld.e * corner.y() + toWorld.f;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  const OdGeExtents3d all = extents();
  const Head* const heads = m_packed->heads();
  const bool everything = all.isValidExtents() && x0 <= all.minPoint().x && y0 <= all.minPoint().y &&
                          x1 >= all.maxPoint().x && y1 >= all.maxPoint().y;
  if (everything)
  {
    if (!listEverything)
      return true;
    out.reserve(m_live);
    collectItems(
        m_items.size(), drawingThreadCount(), [&](size_t i) { return heads[i].kind != Kind::kGone; },
        [](size_t i) { return std::uint32_t(i); }, out);
    return false;
  }
  const double width = all.maxPoint().x - all.minPoint().x, height = all.maxPoint().y - all.minPoint().y;
  const double covered = std::max(0.0, std::min(x1, all.maxPoint().x) - std::max(x0, all.minPoint().x)) *
                         std::max(0.0, std::min(y1, all.maxPoint().y) - std::max(y0, all.minPoint().y));
  CKrEntityIndex* index = CKrEntityIndex::Of(database);
  if (!index || (all.isValidExtents() && width > 0.0 && height > 0.0 && covered > kWalkShare * width * height))
  {
    const float fx0 = float(x0), fy0 = float(y0), fx1 = float(x1), fy1 = float(y1);
    const auto meets = [&](size_t i) {
      const Head& head = heads[i];
      return head.kind != Kind::kGone && head.box[0] <= fx1 && head.box[2] >= fx0 && head.box[1] <= fy1 &&
             head.box[3] >= fy0;
    };
    collectItems(m_items.size(), drawingThreadCount(), meets, [](size_t i) { return std::uint32_t(i); }, out);
    return false;
  }
  indexed(database, x0, y0, x1, y1, out);
  return false;
}

void DisplayList::indexed(OdDbDatabase* database, double x0, double y0, double x1, double y1,
                          std::vector<std::uint32_t>& out) const
{
  std::vector<OdDbObjectId> ids;
  CKrEntityIndex::Of(database)->Query(database->getModelSpaceId(), OdGePoint2d(x0 - m_reach, y0 - m_reach),
                                      OdGePoint2d(x1 + m_reach, y1 + m_reach), ids);
  const float fx0 = float(x0), fy0 = float(y0), fx1 = float(x1), fy1 = float(y1);
  const auto meets = [&](const Item& item) {
    return item.kind != Kind::kGone && item.box[0] <= fx1 && item.box[2] >= fx0 && item.box[1] <= fy1 &&
           item.box[3] >= fy0;
  };
  // The entities in the order of the sorted items (by stub, not by handle).
  std::vector<OdDbStub*> stubs(ids.begin(), ids.end());
  if (!std::is_sorted(stubs.begin(), stubs.end()))
    std::sort(stubs.begin(), stubs.end());
  for (OdDbStub* stub : stubs)
  {
    const auto from = lowerSorted(stub);
    const std::uint32_t* slot = from != m_sorted.end() && m_items[*from].id == stub ? &*from : nullptr;
    if (!slot)
    {
      auto added = m_added.find(stub);
      slot = added == m_added.end() ? nullptr : &added->second;
    }
    if (slot && meets(m_items[*slot]))
      out.push_back(*slot);
  }
  for (std::uint32_t index : m_wide)
    if (m_items[index].wide && meets(m_items[index]))
      out.push_back(index);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void DisplayList::refresh(OdDbDatabase* database, const Shown& shown, double pixelSize, bool packing)
{
  // Nothing is due while the pixel size stays within reach of the sizes
  // every curve was made for, whether all are shown or some.
  const bool every = shown.list == nullptr;
  if (noneDue(pixelSize))
    return;
  if (remake(database, shown, pixelSize, packing))
    m_madeKnown = false;
  if (every)
    noteMade();
}

bool DisplayList::noneDue(double pixelSize) const
{
  if (!m_madeKnown || !(m_madeLow > 0.0f))
    return false;
  if (m_madeHigh <= 0.0f)
    return true; // no curves
  // As each item is tried: the ratio falls as the size it was made for grows.
  return pixelSize / m_madeLow <= 2.0 * (1.0 + kSizeSlack) && pixelSize / m_madeHigh >= 0.5 / (1.0 + kSizeSlack);
}

void DisplayList::noteMade()
{
  const unsigned threads = m_items.size() < kParallelScan ? 1u : drawingThreadCount();
  const size_t count = m_items.size(), chunk = (count + threads - 1) / threads;
  std::vector<std::pair<float, float>> ranges(threads, {HUGE_VALF, 0.0f});
  const Head* const heads = m_packed->heads();
  auto scan = [&](unsigned run) {
    std::pair<float, float>& range = ranges[run];
    for (size_t i = run * chunk, end = std::min(count, (run + 1) * chunk); i < end; ++i)
    {
      const Kind kind = heads[i].kind;
      if (kind != Kind::kArc && kind != Kind::kCurve && kind != Kind::kGroup)
        continue;
      const float made = m_items[i].madeFor();
      if (made > 0.0f)
        range = {std::min(range.first, made), std::max(range.second, made)};
      else if (kind != Kind::kGroup)
        range.first = 0.0f; // not made yet: due at any size
    }
  };
  runOnThreads(threads, scan);
  m_madeLow = HUGE_VALF;
  m_madeHigh = 0.0f;
  for (const auto& [low, high] : ranges)
  {
    m_madeLow = std::min(m_madeLow, low);
    m_madeHigh = std::max(m_madeHigh, high);
  }
  m_madeKnown = true;
}

std::uint32_t arcPointCount(const Item& item, double pixelSize)
{
  return std::uint32_t(arcSegments(item, pixelSize) + 1);
}

bool DisplayList::remake(OdDbDatabase* database, const Shown& shown, double pixelSize, bool packing)
{
  std::vector<std::uint32_t> arcs, due;
  std::unique_ptr<Resolver> resolver;
  const Head* const heads = m_packed->heads();
  const auto isDue = [&](size_t k) {
    const Kind kind = heads[shown[k]].kind;
    if (kind != Kind::kArc && kind != Kind::kCurve && kind != Kind::kGroup)
      return false;
    const Item& item = m_items[shown[k]];
    const float made = item.madeFor();
    if (kind == Kind::kGroup && !(made > 0.0f))
      return false;
    const double ratio = made > 0.0f ? pixelSize / made : 0.0;
    // A zoom by two exactly keeps them, whatever the rounding of the sizes.
    return !(ratio <= 2.0 * (1.0 + kSizeSlack) && ratio >= 0.5 / (1.0 + kSizeSlack));
  };
  collectItems(shown.count, drawingThreadCount(), isDue, [&](size_t k) { return shown[k]; }, due);
  for (std::uint32_t index : due)
  {
    Item& item = m_items[index];
    if (item.kind == Kind::kArc)
    {
      arcs.push_back(index);
      continue;
    }
    // The curve again from the database; its box stays, the curve has not changed.
    OdDbObjectPtr object = OdDbObjectId(item.id).openObject();
    const OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
    if (!entity)
      continue;
    float box[4];
    std::copy(item.box, item.box + 4, box);
    try
    {
      if (item.kind == Kind::kGroup)
      {
        if (!resolver)
        {
          resolver.reset(new Resolver(database, m_settings.background, m_patterns, m_patternOf));
          resolver->faces = m_faces.get();
          resolver->pictures = m_pictures.get();
        }
        makeGroup(*resolver, entity, pixelSize, m_settings.fill, item, nullptr);
        if (item.kind == Kind::kGone)
          item.kind = Kind::kGroup; // it keeps its place in the index
      }
      else
        makeCurve(item, entity, KrEntityKind::of(entity), pixelSize);
    }
    catch (const OdError&)
    {
    }
    item.setMadeFor(float(pixelSize));
    std::copy(box, box + 4, item.box);
  }
  // Arcs need nothing but themselves: their arrays are made here, their
  // points over threads (which then allocate nothing); a packing that
  // follows packs them as they are. A packed arc only takes the count of
  // points its body makes now.
  std::vector<std::uint32_t> filled;
  for (std::uint32_t index : arcs)
  {
    Item& item = m_items[index];
    if (packing)
    {
      // What it holds (its block or its body) keeps its shaping until then.
      item.count = 0;
      item.setMadeFor(float(pixelSize));
      continue;
    }
    const std::uint32_t count = arcPointCount(item, pixelSize);
    if (item.points && !item.points.owned())
    {
      item.count = count;
      item.setMadeFor(float(pixelSize));
      continue;
    }
    if (count != item.count || !item.points)
      item.reshape(count);
    item.count = count;
    filled.push_back(index);
  }
  if (packing)
    return !due.empty(); // the packing makes every head again
  fillArcs(filled, pixelSize);
  for (std::uint32_t index : due)
    m_packed->mend(index, m_items[index]);
  return !due.empty();
}

void DisplayList::fillArcs(const std::vector<std::uint32_t>& arcs, double pixelSize)
{
  const unsigned threads = drawingThreadCount();
  if (arcs.size() < kParallelItems || threads == 1)
  {
    for (std::uint32_t index : arcs)
      fillArc(m_items[index], int(m_items[index].count) - 1, pixelSize);
    return;
  }
  std::vector<std::thread> workers;
  const size_t chunk = (arcs.size() + threads - 1) / threads;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (size_t i = t * chunk; i < std::min(arcs.size(), (t + 1) * chunk); ++i)
        fillArc(m_items[arcs[i]], int(m_items[arcs[i]].count) - 1, pixelSize);
    });
  for (std::thread& worker : workers)
    worker.join();
}

namespace
{
// The rows of the area from top, height many, in the colour (none: left as they are).
void fillRows(QImage& image, const QRect& area, int top, int height, const QColor* background)
{
  if (!background || height <= 0)
    return;
  if (image.depth() != 32)
  {
    QPainter painter(&image);
    painter.fillRect(QRect(area.left(), top, area.width(), height), *background);
    return;
  }
  const QRgb colour = qPremultiply(background->rgba());
  for (int row = top; row < top + height; ++row)
    std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)) + area.left(), area.width(), colour);
}
} // namespace

void DisplayList::draw(OdDbDatabase* database, QImage& image, const QRect& area, const OdGeMatrix3d& worldToDevice,
                       bool antialiased, const QColor* background)
{
  const QRect clip = area & image.rect();
  if (clip.isEmpty())
    return;
  std::vector<std::uint32_t> shown;
  const Affine toDevice = Affine::of(worldToDevice);
  // A regeneration cut short by an error leaves heads to be made.
  if (m_packed->size() != m_items.size())
    m_packed->reset(m_items);
  const unsigned threads = drawingThreadCount();
  const bool mayBand = threads > 1 && m_live >= kParallelItems && clip.height() >= 2 * kBandRows;
  // The whole drawing in view is drawn without a list of every item.
  const bool all = m_live != 0 && candidates(database, clip, toDevice, shown, !mayBand);
  if (!mayBand || (!all && shown.size() < kParallelItems))
  {
    fillRows(image, clip, clip.top(), clip.height(), background);
    if (shown.empty())
      return;
    const bool packing = m_packing && m_packed->worthPacking();
    refresh(database, Shown{&shown, shown.size()}, 1.0 / toDevice.pixelsPerUnit(), packing);
    if (packing || (m_packing && m_packed->worthPacking()))
      m_packed->pack(m_items, packingThreads(m_items.size()), 1.0 / toDevice.pixelsPerUnit());
    m_masks->prepare(threads);
    drawItems(0, image, clip, toDevice, worldToDevice, {&shown}, antialiased);
    return;
  }
  const Shown drawn{all ? nullptr : &shown, all ? m_items.size() : shown.size()};
  const bool packing = m_packing && m_packed->worthPacking();
  refresh(database, drawn, 1.0 / toDevice.pixelsPerUnit(), packing);
  if (packing || (m_packing && m_packed->worthPacking()))
    m_packed->pack(m_items, packingThreads(m_items.size()), 1.0 / toDevice.pixelsPerUnit());
  m_masks->prepare(threads);
  drawBands(image, clip, toDevice, worldToDevice, drawn, threads, antialiased, background);
}

// Bands of rows, each drawn by one thread into its rows of the image; every
// band gets the items that reach into it, in draw order.
void DisplayList::drawBands(QImage& image, const QRect& clip, const Affine& toDevice,
                            const OdGeMatrix3d& worldToDevice, const Shown& shown, unsigned threads,
                            bool antialiased, const QColor* background) const
{
  const int bandCount = std::min(int(threads) * kBandsAThread, clip.height() / kBandRows);
  const std::vector<int> tops = bandTops(shown, toDevice, clip, bandCount);
  const BandLists lists = bandLists(shown, toDevice, clip, tops, threads);
  uchar* bits = image.bits();
  const int stride = image.bytesPerLine();
  std::atomic<int> next(0);
  auto work = [&](unsigned worker) {
    std::vector<const std::vector<std::uint32_t>*> band;
    for (int index = next++; index < bandCount; index = next++)
    {
      const int top = clip.top() + tops[size_t(index)];
      const int height = tops[size_t(index) + 1] - tops[size_t(index)];
      // An image of the band's own (a painter takes an image to itself) over
      // the whole frame's memory, clipped to the band's rows: the items are
      // placed as in a frame drawn at once. Moving the origin to the band's
      // top instead rounds their points otherwise, and with them the
      // coverage of their edges.
      QImage frame(bits, image.width(), image.height(), stride, image.format());
      const QRect bandClip(clip.left(), top, clip.width(), height);
      fillRows(frame, bandClip, top, height, background);
      band.clear();
      for (const std::vector<std::vector<std::uint32_t>>& run : lists)
        if (!run[size_t(index)].empty())
          band.push_back(&run[size_t(index)]);
      if (!band.empty())
        drawItems(worker, frame, bandClip, toDevice, worldToDevice, band, antialiased);
    }
  };
  runOnThreads(threads, work);
}

namespace
{
// The rows of the area an item's device box reaches into with the margin,
// from 0; false when it reaches into none.
bool rowsOf(const float box[4], double margin, const QRect& clip, int& first, int& last)
{
  // Clamped before the conversion: boxes far off the area are far out of int's range.
  const double top = std::floor(box[1] - margin - clip.top());
  const double bottom = std::floor(box[3] + margin - clip.top());
  if (bottom < 0.0 || top >= clip.height())
    return false;
  first = int(std::max(0.0, top));
  last = int(std::min(double(clip.height() - 1), bottom));
  return true;
}
} // namespace

std::vector<int> DisplayList::bandTops(const Shown& shown, const Affine& toDevice, const QRect& clip,
                                       int bandCount) const
{
  // Items counted at their middle rows, from every so many of them.
  const double margin = 3.0 + (m_settings.showWeights ? m_settings.pixelsPerWeight * 211.0 / 2.0 : 0.0);
  const Head* const heads = m_packed->heads();
  const size_t step = (shown.count + kBandSamples - 1) / kBandSamples;
  std::vector<size_t> counts(size_t(clip.height()));
  size_t total = 0;
  for (size_t i = 0; i < shown.count; i += step)
  {
    const std::uint32_t index = shown[i];
    float box[4];
    int first, last;
    if (heads[index].kind == Kind::kGone)
      continue;
    deviceBox(toDevice, heads[index].box, box);
    if (!rowsOf(box, margin, clip, first, last))
      continue;
    ++counts[size_t(first + last) / 2];
    ++total;
  }
  // Each band about as many of them as the others, and at least a few rows.
  std::vector<int> tops(size_t(bandCount) + 1);
  tops[size_t(bandCount)] = clip.height();
  size_t below = 0; // counted in the rows above row
  int row = 0;
  for (int band = 1; band < bandCount; ++band)
  {
    const size_t share = total ? total * size_t(band) / size_t(bandCount) : 0;
    while (row < clip.height() && (total ? below < share : row < clip.height() * band / bandCount))
      below += counts[size_t(row++)];
    const int least = tops[size_t(band) - 1] + kLeastBandRows;
    const int most = clip.height() - (bandCount - band) * kLeastBandRows;
    tops[size_t(band)] = std::min(most, std::max(least, row));
  }
  return tops;
}

DisplayList::BandLists DisplayList::bandLists(const Shown& shown, const Affine& toDevice, const QRect& clip,
                                              const std::vector<int>& tops, unsigned threads) const
{
  const int bandCount = int(tops.size()) - 1;
  std::vector<int> bandOf(size_t(clip.height()));
  for (int band = 0; band < bandCount; ++band)
    std::fill(bandOf.begin() + tops[size_t(band)], bandOf.begin() + tops[size_t(band) + 1], band);
  BandLists lists(threads, std::vector<std::vector<std::uint32_t>>(size_t(bandCount)));
  const double margin = 3.0 + (m_settings.showWeights ? m_settings.pixelsPerWeight * 211.0 / 2.0 : 0.0);
  const size_t chunk = (shown.count + threads - 1) / threads;
  const Head* const heads = m_packed->heads();
  auto assign = [&](unsigned run) {
    const size_t end = std::min(shown.count, (run + 1) * chunk);
    // Most items reach into one band, some into two.
    for (std::vector<std::uint32_t>& band : lists[run])
      band.reserve(chunk / size_t(bandCount) * 3 / 2 + 16);
    for (size_t i = run * chunk; i < end; ++i)
    {
      const std::uint32_t index = shown[i];
      if (heads[index].kind == Kind::kGone)
        continue; // an erased item, when every item is walked
      float box[4];
      int first, last;
      deviceBox(toDevice, heads[index].box, box);
      if (!rowsOf(box, margin, clip, first, last))
        continue;
      for (int band = bandOf[size_t(first)]; band <= bandOf[size_t(last)]; ++band)
        lists[run][size_t(band)].push_back(index);
    }
  };
  runOnThreads(threads, assign);
  return lists;
}

void DisplayList::drawItems(size_t worker, QImage& image, const QRect& clip, const Affine& t,
                            const OdGeMatrix3d& worldToDevice,
                            const std::vector<const std::vector<std::uint32_t>*>& lists, bool antialiased) const
{
  const Drawing drawing{m_items,    m_packed->heads(), m_packed->inks(), m_packed->pool(),
                        m_patterns, m_settings,        *m_masks,         *m_pictures};
  BandPainter painter(drawing, m_masks->known(worker), image, clip, t, worldToDevice, antialiased);
  for (const std::vector<std::uint32_t>* list : lists)
    painter.draw(list->data(), list->size());
}
} // namespace KrDisplay
