#include "KrDisplayList.h"

#include "KrBandPainter.h"
#include "KrGlyphMasks.h"
#include "KrPackedItems.h"
#include "KrThreads.h"

#include <maker/KrEntityIndex.h>

#include <kit/CmEntityColor.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbFace.h>
#include <kit/DbHatch.h>
#include <kit/DbCircle.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbDimension.h>
#include <kit/DbEllipse.h>
#include <kit/DbEntity.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRasterImage.h>
#include <kit/DbSolid.h>
#include <kit/DbText.h>
#include <kit/DbTrace.h>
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
const double kPi = 3.14159265358979323846;
// Largest distance of a chord from its curve, in pixels.
const double kChordTolerance = 0.25;
// Points of one curve at most.
const int kMaxPoints = 20000;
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
// Threads that draw at most.
const unsigned kMostThreads = 8;
// Rows of one band of drawing at least.
const int kBandRows = 32;

using KrDisplay::Item;
using KrDisplay::Kind;
using KrDisplay::runOnThreads;

unsigned drawingThreadCount()
{
  return std::max(1u, std::min(kMostThreads, std::thread::hardware_concurrency()));
}

// Threads that pack or head so many items.
unsigned packingThreads(size_t items) { return items < kParallelItems ? 1u : drawingThreadCount(); }

QRgb rgbOfIndex(int index, const QColor& contrast)
{
  if (index == 7 || index <= 0 || index > 255)
    return contrast.rgb();
  const ODCOLORREF ref = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return qRgb(ODGETRED(ref), ODGETGREEN(ref), ODGETBLUE(ref));
}

// What ByBlock stands for inside the block being made: the colour, line
// type and weight of the reference (or dimension) around it.
struct Outer
{
  QRgb colour = 0;
  OdDbStub* linetype = nullptr;
  int weight = -3; // the default
};

typedef std::map<std::pair<OdDbStub*, double>, std::uint16_t> PatternIndex;

// Entity properties resolved against their layers and the block around
// them, each layer and line type opened once; line type patterns go into
// the list's table.
class Resolver
{
public:
  Resolver(OdDbDatabase* database, const QColor& background, std::vector<KrPaint::Dashes>& patterns,
           PatternIndex& patternOf)
      : m_contrast(KrPaint::contrastColour(background)), m_patterns(patterns),
        m_patternOf(patternOf)
  {
    m_byLayer = database->getLinetypeByLayerId();
    m_byBlock = database->getLinetypeByBlockId();
    m_top.colour = m_contrast.rgb();
    m_top.linetype = database->getLinetypeContinuousId();
    m_linetypeScale = database->getLTSCALE();
    const OdDbHostAppServices* services = database->appServices();
    m_defaultWeight = services ? int(services->getLWDEFAULT()) : int(OdDb::kLnWt025);
    if (m_patterns.empty())
      m_patterns.emplace_back();
  }

  // ByBlock of the model space.
  const Outer& top() const { return m_top; }

  bool shown(const OdDbEntity* entity)
  {
    return entity->visibility() != OdDb::kInvisible && layerOf(entity).shown;
  }

  QRgb colour(const OdDbEntity* entity, const Outer& outer)
  {
    const OdCmEntityColor colour = entity->entityColor();
    if (colour.isByColor())
      return qRgb(colour.red(), colour.green(), colour.blue());
    if (colour.isByBlock())
      return outer.colour;
    if (colour.isByLayer())
      return layerOf(entity).colour;
    return rgbOfIndex(colour.colorIndex(), m_contrast);
  }
  QRgb colour(const OdDbEntity* entity) { return colour(entity, m_top); }

  int weight(const OdDbEntity* entity, const Outer& outer)
  {
    int weight = entity->lineWeight();
    if (weight == OdDb::kLnWtByLayer)
      weight = layerOf(entity).weight;
    else if (weight == OdDb::kLnWtByBlock)
      weight = outer.weight;
    return weight < 0 ? std::max(m_defaultWeight, 0) : weight;
  }
  int weight(const OdDbEntity* entity) { return weight(entity, m_top); }

  // The line type the entity is drawn in.
  OdDbStub* linetype(const OdDbEntity* entity, const Outer& outer)
  {
    OdDbObjectId id = entity->linetypeId();
    if (id.isNull())
    {
      const QString name = QString::fromStdWString(entity->linetype().str());
      if (name.isEmpty() || name.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
        return layerOf(entity).linetype;
      if (name.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
        return outer.linetype;
      return id;
    }
    if (id == m_byLayer)
      return layerOf(entity).linetype;
    if (id == m_byBlock)
      return outer.linetype;
    return id;
  }

  // What ByBlock stands for inside the entity's block.
  Outer inside(const OdDbEntity* entity, const Outer& outer)
  {
    Outer inner;
    inner.colour = colour(entity, outer);
    inner.linetype = linetype(entity, outer);
    inner.weight = weight(entity, outer);
    return inner;
  }

  // The entry of the entity's line type pattern, scaled by LTSCALE, its own
  // scale and scale (of the blocks around it); 0 for continuous.
  std::uint16_t pattern(const OdDbEntity* entity, const Outer& outer, double scale)
  {
    const OdDbObjectId id(linetype(entity, outer));
    if (id.isNull())
      return 0;
    auto continuous = m_linetypes.find(id);
    if (continuous == m_linetypes.end())
      continuous = m_linetypes.emplace(id, KrPaint::dashesOf(id, 1.0).isContinuous()).first;
    if (continuous->second)
      return 0;
    const double total = m_linetypeScale * entity->linetypeScale() * scale;
    const auto key = std::make_pair(static_cast<OdDbStub*>(id), total);
    auto found = m_patternOf.find(key);
    if (found != m_patternOf.end())
      return found->second;
    KrPaint::Dashes dashes = KrPaint::dashesOf(id, total);
    if (dashes.isContinuous() || m_patterns.size() > 0xffff)
      return 0;
    m_patterns.push_back(std::move(dashes));
    const std::uint16_t entry = std::uint16_t(m_patterns.size() - 1);
    m_patternOf.emplace(key, entry);
    return entry;
  }

  // The family of each text style met, and the faces texts are laid out in.
  KrPaint::FamilyCache families;
  KrText::Faces* faces = nullptr;

private:
  struct Layer
  {
    bool shown = true;
    QRgb colour = 0;
    OdDbObjectId linetype;
    int weight = OdDb::kLnWtByLwDefault;
  };

  const Layer& layerOf(const OdDbEntity* entity)
  {
    const OdDbObjectId id = entity->layerId();
    auto found = m_layers.find(id);
    if (found != m_layers.end())
      return found->second;
    Layer layer;
    layer.colour = m_contrast.rgb();
    OdDbObjectPtr object = id.openObject();
    if (OdDbLayerTableRecord* record = OdDbLayerTableRecord::cast(object.get()).get())
    {
      layer.shown = !(record->isOff() || record->isFrozen());
      const OdCmEntityColor colour = record->color().entityColor();
      layer.colour = colour.isByColor() ? qRgb(colour.red(), colour.green(), colour.blue())
                                        : rgbOfIndex(std::abs(colour.colorIndex()), m_contrast);
      layer.linetype = record->linetypeObjectId();
      layer.weight = int(record->lineWeight());
    }
    return m_layers.emplace(id, layer).first->second;
  }

  QColor m_contrast;
  std::vector<KrPaint::Dashes>& m_patterns;
  PatternIndex& m_patternOf;
  Outer m_top;
  OdDbObjectId m_byLayer, m_byBlock;
  double m_linetypeScale = 1.0;
  int m_defaultWeight;
  std::unordered_map<OdDbStub*, Layer> m_layers;
  std::unordered_map<OdDbStub*, bool> m_linetypes;
};

// Segments of an arc of the radius and sweep (radians) so that no chord
// lies further than the tolerance from it.
int segmentsOf(double radius, double sweep, double tolerance)
{
  const double turn = std::fabs(sweep) / (2.0 * kPi);
  int segments = 0;
  if (!(radius > tolerance))
    segments = int(std::ceil(turn * 4.0));
  else
    segments = int(std::ceil(std::fabs(sweep) / (2.0 * std::acos(1.0 - tolerance / radius))));
  return std::max(std::max(segments, int(std::ceil(turn * 8.0))), 1);
}

void setBox(Item& item, double x0, double y0, double x1, double y1)
{
  item.box[0] = float(x0);
  item.box[1] = float(y0);
  item.box[2] = float(x1);
  item.box[3] = float(y1);
}

// The box of the points, kept relative to the first of them.
void keepPoints(Item& item, const std::vector<OdGePoint3d>& points)
{
  item.count = std::uint32_t(points.size());
  item.points.reset(new float[points.size() * 2]);
  item.anchor[0] = points.empty() ? 0.0 : points.front().x;
  item.anchor[1] = points.empty() ? 0.0 : points.front().y;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (size_t i = 0; i < points.size(); ++i)
  {
    item.points[2 * i] = float(points[i].x - item.anchor[0]);
    item.points[2 * i + 1] = float(points[i].y - item.anchor[1]);
    x0 = std::min(x0, points[i].x);
    y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x);
    y1 = std::max(y1, points[i].y);
  }
  setBox(item, x0, y0, x1, y1);
}

// The points of a bulged light-weight polyline, each bulge by the tolerance.
void bulgedPoints(const OdDbPolyline* polyline, double tolerance, std::vector<OdGePoint3d>& out)
{
  const unsigned int count = polyline->numVerts();
  const bool closed = polyline->isClosed();
  const unsigned int segments = closed ? count : (count > 0 ? count - 1 : 0);
  const double z = polyline->elevation();
  for (unsigned int i = 0; i < segments; ++i)
  {
    OdGePoint2d a, b;
    polyline->getPointAt(i, a);
    polyline->getPointAt((i + 1) % count, b);
    out.push_back(OdGePoint3d(a.x, a.y, z));
    const double bulge = polyline->getBulgeAt(i);
    const double length = a.distanceTo(b);
    if (std::fabs(bulge) < 1e-12 || length < 1e-12)
      continue;
    const double sweep = 4.0 * std::atan(bulge);
    const double radius = length / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    const OdGeVector2d chord = (b - a) / length;
    const OdGeVector2d normal(-chord.y, chord.x);
    const double toCentre = radius * std::cos(std::fabs(sweep) / 2.0) * (bulge > 0.0 ? 1.0 : -1.0);
    const OdGePoint2d centre = a + (b - a) * 0.5 + normal * toCentre;
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    const int steps = std::min(kMaxPoints, segmentsOf(radius, sweep, tolerance));
    for (int step = 1; step < steps; ++step)
    {
      const double angle = start + sweep * step / steps;
      out.push_back(OdGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), z));
    }
  }
  if (count > 0)
  {
    OdGePoint2d last;
    polyline->getPointAt(closed ? 0 : count - 1, last);
    out.push_back(OdGePoint3d(last.x, last.y, z));
  }
}

bool isPlanNormal(const OdGeVector3d& normal)
{
  return std::fabs(normal.x) < 1e-12 && std::fabs(normal.y) < 1e-12 && normal.z > 0.0;
}

// Points along any other curve: as many as the painter takes at most
// (72 a turn, 16 a polyline segment), fewer when the curve is small on the
// screen (one every two pixels of its box's diagonal).
bool curvePoints(const OdDbCurve* curve, double pixelSize, std::vector<OdGePoint3d>& out)
{
  double start = 0.0, end = 0.0;
  if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk || !(end >= start))
    return false;
  OdGeExtents3d extents;
  if (curve->getGeomExtents(extents) != eOk || !extents.isValidExtents())
    return false;
  const double diagonal = extents.minPoint().distanceTo(extents.maxPoint()) / pixelSize;
  const bool vertexParams =
      !OdDbArc::cast(curve).get() && !OdDbCircle::cast(curve).get() && !OdDbEllipse::cast(curve).get();
  const double perUnit = vertexParams ? 16.0 : 72.0 / (2.0 * kPi);
  const int most = std::max(1, std::min(kMaxPoints, int(std::ceil((end - start) * perUnit))));
  const int count = std::max(std::min(most, int(std::ceil(diagonal / 2.0))), std::min(most, 8));
  out.reserve(size_t(count) + 1);
  for (int i = 0; i <= count; ++i)
  {
    OdGePoint3d point;
    if (curve->getPointAtParam(start + (end - start) * i / count, point) == eOk)
      out.push_back(point);
  }
  return out.size() >= 2;
}

// A box around a text run wherever its alignment puts the lines: as wide as
// a character the height of the text for each character of its longest line.
void textBox(const KrPaint::TextRun& run, Item& item)
{
  int longest = 0;
  for (const QString& line : run.lines)
    longest = std::max(longest, int(line.size()));
  const double tall = KrPaint::tallestOf(run); // formatted pieces may stand taller
  const double width = std::max(double(longest) * run.height * tall * run.widthFactor, run.wrapWidth);
  const double height = (run.height * 1.5 + run.lineStep * std::max(0, int(run.lines.size()) - 1)) * tall;
  // The direction's length is the scale of the blocks around the text.
  const double scale = std::max(run.direction.length(), 1e-12);
  const double reach = (std::hypot(width, height) + run.height) * scale;
  setBox(item, run.origin.x - reach, run.origin.y - reach, run.origin.x + reach, run.origin.y + reach);
}

// The box of a laid-out text: its glyphs' outlines where its placement puts
// them (text units are pixels of the face at kFontPixels, y down), turned and
// scaled with it. False when it is not laid out.
bool glyphBox(const KrDisplay::Text& text, Item& item)
{
  const KrText::Layout& layout = text.layout;
  const KrPaint::TextRun& run = text.run;
  const double length = run.direction.length();
  if (!layout.face || !(run.height > 0.0) || !(length > 0.0))
    return false;
  const double cap = layout.face->capHeight;
  const double step = run.lineStep * cap / run.height;
  const double top = -(1.0 - run.alignY) * (cap + step * (layout.lines - 1)) + cap;
  QRectF bounds;
  const KrText::Place* place = layout.places.get();
  const KrText::Place* end = place + layout.count;
  for (std::uint32_t line = 0; place < end; ++line)
  {
    std::uint32_t glyphs = place->glyph;
    const double x0 = -run.alignX * place->x, y = top + line * step;
    for (++place; place < end && glyphs-- > 0; ++place)
    {
      auto outline = layout.face->outlines.find(place->glyph);
      if (outline != layout.face->outlines.end() && !outline->second.isEmpty())
        bounds |= outline->second.boundingRect().translated(x0 + place->x, y);
    }
  }
  // World units of a text unit down and across, along the text and across it.
  const double down = run.height / cap * length, across = down * run.widthFactor;
  const double ux = run.direction.x / length, uy = run.direction.y / length;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (const QPointF& corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
  {
    const double x = run.origin.x + across * corner.x() * ux + down * corner.y() * uy;
    const double y = run.origin.y + across * corner.x() * uy - down * corner.y() * ux;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  setBox(item, x0, y0, x1, y1);
  return true;
}

// The text of a run, laid out in faces; the glyphs stand for its lines then.
std::unique_ptr<KrDisplay::Text> laidOut(KrPaint::TextRun&& run, KrText::Faces* faces)
{
  std::unique_ptr<KrDisplay::Text> text(new KrDisplay::Text);
  text->run = std::move(run);
  if (faces && faces->layOut(text->run, text->layout))
    text->run.lines = QStringList();
  return text;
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

void arcPoints(const Item& item, int segments, float* points)
{
  const double radius = item.arc[0], start = item.arc[1], sweep = item.arc[2];
  // Rotating one step at a time: two products a point instead of a sine and a cosine.
  const double step = sweep / segments;
  const double cs = std::cos(step), sn = std::sin(step);
  double x = radius * std::cos(start), y = radius * std::sin(start);
  for (int i = 0; i <= segments; ++i)
  {
    points[2 * i] = float(x);
    points[2 * i + 1] = float(y);
    const double nx = x * cs - y * sn;
    y = x * sn + y * cs;
    x = nx;
  }
}

DisplayList::DisplayList()
    : m_packed(new PackedItems), m_faces(new KrText::Faces), m_masks(new KrText::GlyphMasks)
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
  m_added.clear();
  m_patterns.clear();
  m_patternOf.clear();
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
  return std::min(kMaxPoints, segmentsOf(item.arc[0], item.arc[2], kChordTolerance * pixelSize));
}

// Makes the points of an arc into its array, which holds the segments given.
void fillArc(Item& item, int segments, double pixelSize)
{
  KrDisplay::arcPoints(item, segments, item.points.get());
  item.madeFor = float(pixelSize);
}

// The box of an arc: its ends and the quadrant points its sweep passes.
void arcBox(Item& item)
{
  const double r = item.arc[0], start = item.arc[1], sweep = item.arc[2];
  const double cx = item.anchor[0], cy = item.anchor[1];
  if (std::fabs(sweep) >= 2.0 * kPi - 1e-12)
  {
    setBox(item, cx - r, cy - r, cx + r, cy + r);
    return;
  }
  const double from = sweep >= 0.0 ? start : start + sweep, to = from + std::fabs(sweep);
  double x0 = std::min(std::cos(from), std::cos(to)), x1 = std::max(std::cos(from), std::cos(to));
  double y0 = std::min(std::sin(from), std::sin(to)), y1 = std::max(std::sin(from), std::sin(to));
  for (int k = int(std::ceil(from / (kPi / 2.0))); k * (kPi / 2.0) <= to; ++k)
  {
    const int q = ((k % 4) + 4) % 4;
    if (q == 0) x1 = 1.0;
    if (q == 1) y1 = 1.0;
    if (q == 2) x0 = -1.0;
    if (q == 3) y0 = -1.0;
  }
  setBox(item, cx + r * x0, cy + r * y0, cx + r * x1, cy + r * y1);
}

bool makeArc(Item& item, const OdGePoint3d& centre, double radius, double start, double sweep, double pixelSize)
{
  if (!(radius > 0.0))
    return false;
  item.kind = Kind::kArc;
  item.anchor[0] = centre.x;
  item.anchor[1] = centre.y;
  item.arc[0] = float(radius);
  item.arc[1] = float(start);
  item.arc[2] = float(sweep);
  arcBox(item);
  // The points are made when it is first drawn, for the pixel size then.
  (void)pixelSize;
  return true;
}

bool makeCurve(Item& item, const OdDbEntity* entity, double pixelSize)
{
  // Never finer than a two-thousandth of the curve's size: a regeneration
  // before the first zoom may come with any pixel size.
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) == eOk && extents.isValidExtents())
    pixelSize = std::max(pixelSize, extents.minPoint().distanceTo(extents.maxPoint()) / 2000.0);
  std::vector<OdGePoint3d> points;
  const OdDbPolyline* polyline = OdDbPolyline::cast(entity).get();
  if (polyline && isPlanNormal(polyline->normal()))
    bulgedPoints(polyline, kChordTolerance * pixelSize, points);
  else if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
  {
    if (!curvePoints(curve, pixelSize, points))
      return false;
  }
  if (points.size() < 2)
    return false;
  keepPoints(item, points);
  item.kind = Kind::kCurve;
  item.madeFor = float(pixelSize);
  return true;
}

bool makeLines(Item& item, const OdDbEntity* entity)
{
  std::vector<OdGePoint3d> points;
  const OdRxClass* type = entity->isA();
  const OdDbLine* line = type == OdDbLine::desc() ? static_cast<const OdDbLine*>(entity)
                         : type == OdDbPolyline::desc() ? nullptr
                                                        : OdDbLine::cast(entity).get();
  const OdDbPolyline* polyline = line                           ? nullptr
                                 : type == OdDbPolyline::desc() ? static_cast<const OdDbPolyline*>(entity)
                                                                : OdDbPolyline::cast(entity).get();
  if (line)
  {
    points.push_back(line->startPoint());
    points.push_back(line->endPoint());
  }
  else if (polyline)
  {
    if (!polyline->isOnlyLines())
      return false;
    points.reserve(polyline->numVerts() + 1);
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
      OdGePoint3d point;
      polyline->getPointAt(i, point);
      points.push_back(point);
    }
    if (polyline->isClosed() && !points.empty())
      points.push_back(points.front());
    if (points.size() < 2)
      return false;
  }
  else if (const OdDbPoint* point = OdDbPoint::cast(entity).get())
    points.push_back(point->position());
  else
    return false;
  keepPoints(item, points);
  item.kind = Kind::kPolyline;
  return true;
}

template <class Quad>
void makeQuad(Item& item, const Quad* quad)
{
  std::vector<OdGePoint3d> points;
  for (OdUInt16 index : {0, 1, 3, 2})
  {
    OdGePoint3d point;
    quad->getPointAt(index, point);
    points.push_back(point);
  }
  keepPoints(item, points);
  item.kind = Kind::kPolygon;
}

// Nested blocks deeper than this are left out (a cyclic block would never end).
const int kMaxBlockDepth = 16;

void growBox(Item& into, const Item& part)
{
  into.box[0] = std::min(into.box[0], part.box[0]);
  into.box[1] = std::min(into.box[1], part.box[1]);
  into.box[2] = std::max(into.box[2], part.box[2]);
  into.box[3] = std::max(into.box[3], part.box[3]);
}

void emptyBox(Item& item)
{
  item.box[0] = item.box[1] = HUGE_VALF;
  item.box[2] = item.box[3] = -HUGE_VALF;
}

// The item's points through the transform.
void transformPoints(Item& item, const OdGeMatrix3d& xform)
{
  std::vector<OdGePoint3d> points(item.count);
  for (std::uint32_t i = 0; i < item.count; ++i)
    points[i] = xform * OdGePoint3d(item.anchor[0] + item.points[2 * i], item.anchor[1] + item.points[2 * i + 1], 0.0);
  keepPoints(item, points);
}

// The parts an entity shows, in world coordinates, as the painter paints it
// under a transform: block contents, dimension blocks, leader pieces,
// hatches, faces and wipeouts, and every kind the view keeps on its own.
class Builder
{
public:
  Builder(Resolver& resolver, double pixelSize, bool fill) : m_resolver(resolver), m_pixelSize(pixelSize), m_fill(fill)
  {
  }

  // Whether a part's points depend on the pixel size.
  bool tessellated = false;

  void entity(const OdDbEntity* entity, const OdGeMatrix3d& xform, const Outer& outer, int depth,
              std::vector<Item>& out)
  {
    if (!m_resolver.shown(entity))
      return;
    const OdGeVector3d xAxis = xform * OdGeVector3d::kXAxis, yAxis = xform * OdGeVector3d::kYAxis;
    const double smallest = std::min(xAxis.length(), yAxis.length());
    if (!(smallest > 0.0))
      return;
    Made made{entity, xform, outer, depth, out, m_resolver.colour(entity, outer),
              std::int16_t(m_resolver.weight(entity, outer)), xAxis.length(), m_pixelSize / smallest};
    if (quad(made) || face(made) || area(made) || text(made) || placed(made) || curve(made) || point(made))
      return;
    reference(made);
  }

  void block(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, const Outer& outer, int depth,
             std::vector<Item>& out)
  {
    for (const OdDbObjectId& id : KrPaint::entitiesInDrawOrder(blockId))
    {
      OdDbObjectPtr object = id.openObject();
      const OdDbEntity* inner = OdDbEntity::cast(object.get()).get();
      // A reference shows its attributes instead of the block's definitions.
      if (inner && !KrPaint::isAttributeDefinition(inner))
      {
        const size_t before = out.size();
        try
        {
          entity(inner, xform, outer, depth, out);
        }
        catch (const OdError&)
        {
          // An entity the kit cannot evaluate is left out; the rest still shows.
          out.resize(before);
        }
      }
    }
  }

private:
  // One entity being made into parts.
  struct Made
  {
    const OdDbEntity* entity;
    const OdGeMatrix3d& xform;
    const Outer& outer;
    int depth;
    std::vector<Item>& out;
    QRgb colour;
    std::int16_t weight;
    double scale;     // of the blocks around it
    double pixelSize; // in the entity's own units

    Item& part(Kind kind)
    {
      out.emplace_back();
      Item& item = out.back();
      item.kind = kind;
      item.colour = colour;
      item.weight = weight;
      return item;
    }
  };

  // Solids and traces: a filled outline.
  bool quad(Made& made)
  {
    const OdDbSolid* solid = OdDbSolid::cast(made.entity).get();
    const OdDbTrace* trace = solid ? nullptr : OdDbTrace::cast(made.entity).get();
    if (!solid && !trace)
      return false;
    Item& item = made.part(Kind::kPolygon);
    if (solid)
      makeQuad(item, solid);
    else
      makeQuad(item, trace);
    transformPoints(item, made.xform);
    return true;
  }

  // A face's visible edges.
  bool face(Made& made)
  {
    const OdDbFace* face = OdDbFace::cast(made.entity).get();
    if (!face)
      return false;
    OdGePoint3d corners[4];
    for (OdUInt16 i = 0; i < 4; ++i)
      face->getVertexAt(i, corners[i]);
    const std::uint16_t pattern = m_resolver.pattern(made.entity, made.outer, made.scale);
    for (OdUInt16 i = 0; i < 4; ++i)
    {
      bool visible = true;
      face->isEdgeVisibleAt(i, visible);
      const OdGePoint3d& from = corners[i];
      const OdGePoint3d& to = corners[(i + 1) % 4];
      if (!visible || from.isEqualTo(to))
        continue;
      Item& item = made.part(Kind::kPolyline);
      keepPoints(item, {made.xform * from, made.xform * to});
      item.pattern = pattern;
    }
    return true;
  }

  // Hatches, and wipeouts as areas of the background.
  bool area(Made& made)
  {
    if (const OdDbHatch* hatch = OdDbHatch::cast(made.entity).get())
    {
      makeHatch(hatch, made.xform, [&](Kind kind) -> Item& { return made.part(kind); });
      return true;
    }
    const OdDbWipeout* wipeout = OdDbWipeout::cast(made.entity).get();
    if (!wipeout)
      return false;
    OdGePoint3dArray vertices;
    wipeout->getVertices(vertices);
    if (vertices.size() < 3)
      return true;
    std::vector<OdGePoint3d> points;
    for (const OdGePoint3d& point : vertices)
      points.push_back(made.xform * point);
    Item& item = made.part(Kind::kPolygon);
    keepPoints(item, points);
    item.blank = true;
    return true;
  }

  bool text(Made& made)
  {
    KrPaint::TextRun run;
    if (!KrPaint::textRunOf(made.entity, run, &m_resolver.families))
      return false;
    run.origin = made.xform * run.origin;
    run.direction = made.xform * run.direction;
    Item& item = made.part(Kind::kText);
    textBox(run, item);
    item.text = laidOut(std::move(run), m_resolver.faces);
    glyphBox(*item.text, item);
    return true;
  }

  // Dimensions show their block, leaders the pieces the kit makes of them.
  bool placed(Made& made)
  {
    if (const OdDbDimension* dimension = OdDbDimension::cast(made.entity).get())
    {
      if (made.depth >= kMaxBlockDepth)
        return true;
      const Outer inner = m_resolver.inside(made.entity, made.outer);
      const OdDbObjectId blockId = dimension->dimBlockId();
      OdDbObjectPtr block = blockId.openObject();
      if (OdDbBlockTableRecord::cast(block.get()).get())
        this->block(blockId, made.xform * OdGeMatrix3d::translation(dimension->dimBlockPosition().asVector()),
                    inner, made.depth + 1, made.out);
      else
        pieces(made.entity, made.xform, inner, made.depth, made.out);
      return true;
    }
    if (!OdDbLeader::cast(made.entity).get())
      return false;
    pieces(made.entity, made.xform, made.outer, made.depth, made.out);
    return true;
  }

  bool curve(Made& made)
  {
    const OdDbCurve* curve = OdDbCurve::cast(made.entity).get();
    if (!curve)
      return false;
    Item item;
    if (!curvePart(curve, made.pixelSize, item))
      return true;
    transformPoints(item, made.xform);
    item.kind = Kind::kPolyline;
    item.colour = made.colour;
    item.weight = made.weight;
    item.pattern = m_resolver.pattern(made.entity, made.outer, made.scale);
    made.out.push_back(std::move(item));
    return true;
  }

  bool point(Made& made)
  {
    const OdDbPoint* point = OdDbPoint::cast(made.entity).get();
    if (!point)
      return false;
    Item& item = made.part(Kind::kPolyline);
    keepPoints(item, {made.xform * point->position()});
    return true;
  }

  // A block reference: its block placed, then its attributes.
  void reference(Made& made)
  {
    const OdDbBlockReference* reference = OdDbBlockReference::cast(made.entity).get();
    if (!reference || made.depth >= kMaxBlockDepth)
      return;
    const Outer inner = m_resolver.inside(made.entity, made.outer);
    for (const OdGeMatrix3d& copy : KrPaint::copiesOf(reference))
    {
      const OdGeMatrix3d placed = made.xform * copy;
      block(reference->blockTableRecord(), placed * reference->blockTransform(), inner, made.depth + 1, made.out);
      // Attributes are placed in the reference's space already.
      for (const OdDbObjectId& id : KrPaint::shownAttributes(reference))
      {
        OdDbObjectPtr object = id.openObject();
        if (const OdDbEntity* attribute = OdDbEntity::cast(object.get()).get())
          entity(attribute, placed, inner, made.depth + 1, made.out);
      }
    }
  }

  // The pieces the kit breaks the entity into, in its place.
  void pieces(const OdDbEntity* entity, const OdGeMatrix3d& xform, const Outer& outer, int depth,
              std::vector<Item>& out)
  {
    OdRxObjectPtrArray pieces;
    if (entity->explode(pieces) != eOk)
      return;
    for (const OdRxObjectPtr& piece : pieces)
      if (const OdDbEntity* part = OdDbEntity::cast(piece.get()).get())
        this->entity(part, xform, outer, depth + 1, out);
  }

  // The points of a curve in its own coordinates: vertices, arcs by the
  // chord tolerance, the rest along the curve.
  bool curvePart(const OdDbCurve* curve, double pixelSize, Item& made)
  {
    const OdDbCircle* circle = OdDbCircle::cast(curve).get();
    const OdDbArc* arc = circle ? nullptr : OdDbArc::cast(curve).get();
    if ((circle && isPlanNormal(circle->normal())) || (arc && isPlanNormal(arc->normal())))
    {
      double start = 0.0, sweep = 2.0 * kPi;
      const OdGePoint3d centre = circle ? circle->center() : arc->center();
      const double radius = circle ? circle->radius() : arc->radius();
      if (arc)
      {
        start = arc->startAngle();
        sweep = arc->endAngle() - start;
        while (sweep < 0.0)
          sweep += 2.0 * kPi;
      }
      if (!(radius > 0.0))
        return false;
      const int segments = std::min(kMaxPoints, segmentsOf(radius, sweep, kChordTolerance * pixelSize));
      std::vector<OdGePoint3d> points;
      points.reserve(size_t(segments) + 1);
      for (int i = 0; i <= segments; ++i)
      {
        const double angle = start + sweep * i / segments;
        points.push_back(
            OdGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z));
      }
      keepPoints(made, points);
      tessellated = true;
      return true;
    }
    if (makeLines(made, curve))
      return true;
    tessellated = true;
    return makeCurve(made, curve, pixelSize);
  }

  template <class Part>
  void makeHatch(const OdDbHatch* hatch, const OdGeMatrix3d& xform, Part part)
  {
    const OdGeMatrix3d planeTo = xform * OdGeMatrix3d::planeToWorld(hatch->normal());
    const bool solid = hatch->isSolidFill() || hatch->isGradient();
    auto loopParts = [&](const std::vector<QPolygonF>& loops, std::vector<Item>& into) {
      for (const QPolygonF& loop : loops)
      {
        std::vector<OdGePoint3d> points;
        points.reserve(size_t(loop.size()));
        for (const QPointF& point : loop)
          points.push_back(OdGePoint3d(point.x(), point.y(), 0.0));
        into.emplace_back();
        keepPoints(into.back(), points);
        into.back().kind = Kind::kPolyline;
      }
    };
    if (solid && m_fill)
    {
      const bool ignoreIslands = hatch->hatchStyle() == OdDbHatch::kIgnore;
      std::vector<QPolygonF> loops = KrPaint::hatchLoops(hatch, planeTo, ignoreIslands);
      if (loops.empty() && ignoreIslands)
        loops = KrPaint::hatchLoops(hatch, planeTo, false);
      if (loops.empty())
        return;
      Item& area = part(Kind::kArea);
      area.parts.reset(new std::vector<Item>);
      loopParts(loops, *area.parts);
      emptyBox(area);
      for (const Item& loop : *area.parts)
        growBox(area, loop);
      return;
    }
    if (!solid)
    {
      try
      {
        QVector<QLineF> lines;
        QVector<QPointF> dots;
        if (KrPaint::hatchPatternLines(hatch, planeTo, lines, dots))
        {
          std::vector<OdGePoint3d> points;
          points.reserve(size_t(lines.size() + dots.size()) * 2);
          for (const QLineF& line : lines)
          {
            points.push_back(OdGePoint3d(line.x1(), line.y1(), 0.0));
            points.push_back(OdGePoint3d(line.x2(), line.y2(), 0.0));
          }
          for (const QPointF& dot : dots)
          {
            points.push_back(OdGePoint3d(dot.x(), dot.y(), 0.0));
            points.push_back(OdGePoint3d(dot.x(), dot.y(), 0.0));
          }
          if (!points.empty())
          {
            Item& made = part(Kind::kSegments);
            keepPoints(made, points);
          }
          return;
        }
      }
      catch (const OdError&)
      {
        // A pattern the kit cannot lay out shows its boundary.
      }
    }
    std::vector<Item> loops;
    loopParts(KrPaint::hatchLoops(hatch, planeTo, false), loops);
    for (Item& loop : loops)
    {
      Item& made = part(Kind::kPolyline);
      made.points = std::move(loop.points);
      made.count = loop.count;
      made.anchor[0] = loop.anchor[0];
      made.anchor[1] = loop.anchor[1];
      std::copy(loop.box, loop.box + 4, made.box);
    }
  }

  Resolver& m_resolver;
  double m_pixelSize;
  bool m_fill;
};

// A group of the parts the entity shows, its box around them; its extents
// (the kit's, else the box) go into extents. Entities that show nothing
// keep the kit's box for the extents.
void makeGroup(Resolver& resolver, const OdDbEntity* entity, double pixelSize, bool fill, Item& item,
               OdGeExtents3d* extents)
{
  Builder builder(resolver, pixelSize, fill);
  std::unique_ptr<std::vector<Item>> parts(new std::vector<Item>);
  builder.entity(entity, OdGeMatrix3d::kIdentity, resolver.top(), 0, *parts);
  item.kind = Kind::kGroup;
  item.parts.reset();
  item.madeFor = builder.tessellated ? float(pixelSize) : 0.0f;
  emptyBox(item);
  for (const Item& part : *parts)
    growBox(item, part);
  if (!parts->empty())
  {
    parts->shrink_to_fit();
    item.parts = std::move(parts);
  }
  OdGeExtents3d own;
  try
  {
    if (entity->getGeomExtents(own) != eOk || !own.isValidExtents())
      own = OdGeExtents3d();
  }
  catch (const OdError&)
  {
    own = OdGeExtents3d();
  }
  if (!item.parts)
  {
    if (!own.isValidExtents())
    {
      item.kind = Kind::kGone;
      return;
    }
    setBox(item, own.minPoint().x, own.minPoint().y, own.maxPoint().x, own.maxPoint().y);
  }
  if (extents)
  {
    if (own.isValidExtents())
      extents->addExt(own);
    else
      extents->addExt(OdGeExtents3d(OdGePoint3d(item.box[0], item.box[1], 0.0),
                                    OdGePoint3d(item.box[2], item.box[3], 0.0)));
  }
}

// The item of a shown entity of the model space. Its extents, as the kit
// tells them for texts and what is painted from the database and as the
// display geometry holds them for the rest, go into extents.
// own gets a text's extents as the kit gives them (invalid when it gives none).
void buildItem(Resolver& resolver, const OdDbEntity* entity, double pixelSize, bool fill, Item& item,
               OdGeExtents3d& extents, OdGeExtents3d& own)
{
  item.kind = Kind::kGone;
  item.count = 0;
  item.points.reset();
  item.text.reset();
  item.parts.reset();
  item.pattern = 0;
  item.madeFor = 0.0f;
  item.blank = false;
  item.colour = resolver.colour(entity);
  item.weight = std::int16_t(resolver.weight(entity));
  try
  {
    // The commonest kinds are told by their class alone, the rest by the
    // walk of casts.
    const OdRxClass* type = entity->isA();
    const bool text = type == OdDbText::desc() || type == OdDbMText::desc();
    const bool common = type == OdDbLine::desc() || type == OdDbCircle::desc() || type == OdDbArc::desc() ||
                        type == OdDbPolyline::desc();
    const OdDbSolid* solid = text || common ? nullptr : OdDbSolid::cast(entity).get();
    const OdDbTrace* trace = text || common || solid ? nullptr : OdDbTrace::cast(entity).get();
    KrPaint::TextRun run;
    if (solid)
      makeQuad(item, solid);
    else if (trace)
      makeQuad(item, trace);
    else if (!common && KrPaint::textRunOf(entity, run, &resolver.families))
    {
      item.kind = Kind::kText;
      textBox(run, item);
      item.text = laidOut(std::move(run), resolver.faces);
      glyphBox(*item.text, item);
      if (entity->getGeomExtents(own) == eOk && own.isValidExtents())
        extents.addExt(own);
      else
      {
        own = OdGeExtents3d();
        extents.addExt(OdGeExtents3d(item.text->run.origin, item.text->run.origin));
      }
      return;
    }
    else if (!common && (OdDbDimension::cast(entity).get() || OdDbLeader::cast(entity).get() ||
                         (!OdDbCurve::cast(entity).get() && !OdDbPoint::cast(entity).get())))
    {
      makeGroup(resolver, entity, pixelSize, fill, item, &extents);
      return;
    }
    else if (const OdDbCircle* circle = type == OdDbCircle::desc() ? static_cast<const OdDbCircle*>(entity)
                                        : common                   ? nullptr
                                                                   : OdDbCircle::cast(entity).get())
    {
      if (!(isPlanNormal(circle->normal()) &&
            makeArc(item, circle->center(), circle->radius(), 0.0, 2.0 * kPi, pixelSize)) &&
          !makeCurve(item, entity, pixelSize))
        return;
    }
    else if (const OdDbArc* arc = type == OdDbArc::desc() ? static_cast<const OdDbArc*>(entity)
                                  : common                ? nullptr
                                                          : OdDbArc::cast(entity).get())
    {
      double sweep = arc->endAngle() - arc->startAngle();
      while (sweep < 0.0)
        sweep += 2.0 * kPi;
      if (!(isPlanNormal(arc->normal()) &&
            makeArc(item, arc->center(), arc->radius(), arc->startAngle(), sweep, pixelSize)) &&
          !makeCurve(item, entity, pixelSize))
        return;
    }
    else if (!makeLines(item, entity) && !makeCurve(item, entity, pixelSize))
    {
      makeGroup(resolver, entity, pixelSize, fill, item, &extents);
      return;
    }
    // Curves in a line type keep its pattern; points and solids draw none.
    if (!solid && !trace && (common || !OdDbPoint::cast(entity).get()))
      item.pattern = resolver.pattern(entity, resolver.top(), 1.0);
  }
  catch (const OdError&)
  {
    // An entity the kit cannot evaluate is left out, as the painter leaves it.
    item.kind = Kind::kGone;
    return;
  }
  extents.addExt(OdGeExtents3d(OdGePoint3d(item.box[0], item.box[1], 0.0), OdGePoint3d(item.box[2], item.box[3], 0.0)));
}

// How far the item's box reaches beyond the entity's extents, which the
// drawing's spatial index holds: texts and groups are drawn from more than
// them, lines, circles, arcs and light-weight polylines from points on their
// geometry. HUGE_VAL when the entity has no extents (the index does not hold
// it). A text's extents are those buildItem took.
double reachBeyond(const OdDbEntity* entity, const Item& item, const OdGeExtents3d& textExtents)
{
  const OdRxClass* type = entity->isA();
  if (item.kind != Kind::kText && item.kind != Kind::kGroup && item.kind != Kind::kArea &&
      (type == OdDbLine::desc() || type == OdDbCircle::desc() || type == OdDbArc::desc() ||
       type == OdDbPolyline::desc()))
    return 0.0;
  if (item.box[0] <= -KrDisplay::kEverywhere)
    return HUGE_VAL;
  OdGeExtents3d own = textExtents;
  try
  {
    if (item.kind != Kind::kText && entity->getGeomExtents(own) != eOk)
      return HUGE_VAL;
    if (!own.isValidExtents())
      return HUGE_VAL;
  }
  catch (const OdError&)
  {
    return HUGE_VAL;
  }
  return std::max({0.0, own.minPoint().x - item.box[0], own.minPoint().y - item.box[1],
                   double(item.box[2]) - own.maxPoint().x, double(item.box[3]) - own.maxPoint().y});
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
  if (item.text)
  {
    const KrPaint::TextRun& run = item.text->run;
    total += sizeof(KrDisplay::Text) + heapOf(run.family) / 64; // the family is shared
    for (const QString& line : run.lines)
      total += heapOf(line) + sizeof(void*);
    total += run.lines.isEmpty() ? 0 : 32; // the list's own block
    if (item.text->layout.places.owned())
      total += item.text->layout.bytes() + 16;
  }
  if (item.parts)
  {
    total += sizeof(std::vector<Item>) + item.parts->capacity() * sizeof(Item);
    for (const Item& part : *item.parts)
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
  Resolver resolver(database, background, m_patterns, m_patternOf);
  resolver.faces = m_faces.get();
  const OdDbObjectIdArray ids = KrPaint::entitiesInDrawOrder(database->getModelSpaceId());
  m_items.resize(ids.size());
  // Items that reach beyond their extents, sorted out once the extents are known.
  std::vector<std::pair<std::uint32_t, double>> reaching;
  // The pairs are sorted on a thread of their own while the items are made.
  m_sorted.reserve(ids.size());
  for (size_t i = 0; i < ids.size(); ++i)
    m_sorted.emplace_back(ids[i], std::uint32_t(i));
  KrDisplay::JoinedThread sorting([this] { std::sort(m_sorted.begin(), m_sorted.end()); });
  for (size_t i = 0; i < ids.size(); ++i)
  {
    Item& item = m_items[i];
    item.id = ids[i];
    OdDbObjectPtr object = ids[i].openObject();
    const OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
    if (!entity || !resolver.shown(entity))
      continue;
    OdGeExtents3d own;
    buildItem(resolver, entity, pixelSize, m_settings.fill, item, m_extents, own);
    if (item.kind == Kind::kGone)
      continue;
    ++m_live;
    const double reach = reachBeyond(entity, item, own);
    if (reach > 0.0)
      reaching.emplace_back(std::uint32_t(i), reach);
  }
  sorting.join();
  const double limit = kReachShare * largerSide(m_extents);
  for (const auto& [index, reach] : reaching)
    noteReach(index, reach, limit);
  m_packed->reset(m_items, packingThreads(m_items.size()));
  // The drawing's spatial index, which culling, the selection and the snaps
  // share, is made with the first regeneration (its trees are packed while
  // the first frame is drawn).
  CKrEntityIndex::Of(database);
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

std::uint32_t* DisplayList::itemAfter(OdDbStub* id, std::vector<std::pair<OdDbStub*, std::uint32_t>>::iterator& from)
{
  const auto key = std::make_pair(id, std::uint32_t(0));
  auto low = from, high = from;
  for (size_t step = 1; high != m_sorted.end() && *high < key; step *= 2)
  {
    low = high + 1;
    high = size_t(m_sorted.end() - low) > step ? low + long(step) : m_sorted.end();
  }
  from = std::lower_bound(low, high, key);
  if (from != m_sorted.end() && from->first == id)
    return &from->second;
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
  auto found = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::make_pair(id, std::uint32_t(0)));
  if (found != m_sorted.end() && found->first == id)
    return &found->second;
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
  item.text.reset();
  item.parts.reset();
  item.count = 0;
  Resolver resolver(database, m_settings.background, m_patterns, m_patternOf);
  resolver.faces = m_faces.get();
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
                 m_added.size() * (sizeof(std::pair<OdDbStub*, std::uint32_t>) + 2 * sizeof(void*)) +
                 m_added.bucket_count() * sizeof(void*);
  for (const Item& item : m_items)
    total += heapOf(item);
  total += m_packed->bytes();
  for (const KrPaint::Dashes& pattern : m_patterns)
    total += sizeof(pattern) + pattern.lengths.capacity() * sizeof(double);
  total += m_patternOf.size() * (sizeof(PatternIndex::value_type) + 4 * sizeof(void*));
  total += m_wide.capacity() * sizeof(std::uint32_t);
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
    for (size_t i = 0; i < m_items.size(); ++i)
    {
      const Head& head = heads[i];
      if (head.kind != Kind::kGone && head.box[0] <= fx1 && head.box[2] >= fx0 && head.box[1] <= fy1 &&
          head.box[3] >= fy0)
        out.push_back(std::uint32_t(i));
    }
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
  // The entities in the order of the sorted pairs (by stub, not by handle),
  // each found from the last.
  std::vector<OdDbStub*> stubs(ids.begin(), ids.end());
  if (!std::is_sorted(stubs.begin(), stubs.end()))
    std::sort(stubs.begin(), stubs.end());
  auto from = m_sorted.begin();
  for (OdDbStub* stub : stubs)
  {
    from = std::lower_bound(from, m_sorted.end(), std::make_pair(stub, std::uint32_t(0)));
    const std::uint32_t* slot = from != m_sorted.end() && from->first == stub ? &from->second : nullptr;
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
  // Every item shown: nothing is due while the pixel size stays within
  // reach of the sizes every curve was made for.
  const bool every = shown.list == nullptr;
  if (every && noneDue(pixelSize))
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
      const float made = m_items[i].madeFor;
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
    if (kind == Kind::kGroup && !(item.madeFor > 0.0f))
      return false;
    const double ratio = item.madeFor > 0.0f ? pixelSize / item.madeFor : 0.0;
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
        }
        makeGroup(*resolver, entity, pixelSize, m_settings.fill, item, nullptr);
        if (item.kind == Kind::kGone)
          item.kind = Kind::kGroup; // it keeps its place in the index
      }
      else
        makeCurve(item, entity, pixelSize);
    }
    catch (const OdError&)
    {
    }
    item.madeFor = float(pixelSize);
    std::copy(box, box + 4, item.box);
  }
  // Arcs need nothing but themselves: their arrays are made here, their
  // points over threads (which then allocate nothing); a packing that
  // follows makes their points straight into its pool instead.
  for (std::uint32_t index : arcs)
  {
    Item& item = m_items[index];
    if (packing)
    {
      item.points.reset();
      item.count = 0;
      item.madeFor = float(pixelSize);
      continue;
    }
    const std::uint32_t count = arcPointCount(item, pixelSize);
    if (count != item.count || !item.points)
      item.points.reset(new float[count * 2]);
    item.count = count;
  }
  if (packing)
    return !due.empty(); // the packing makes every head again
  fillArcs(arcs, pixelSize);
  for (std::uint32_t index : due)
    m_packed->mend(index, m_items[index]);
  return !due.empty();
}

void DisplayList::fillArcs(const std::vector<std::uint32_t>& arcs, double pixelSize)
{
  const unsigned threads = std::max(1u, std::min(kMostThreads, std::thread::hardware_concurrency()));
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
  const unsigned threads = std::max(1u, std::min(kMostThreads, std::thread::hardware_concurrency()));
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
  const int bandCount = std::min(int(threads) * 4, clip.height() / kBandRows);
  const int rows = (clip.height() + bandCount - 1) / bandCount;
  const BandLists lists = bandLists(shown, toDevice, clip, bandCount, rows, threads);
  uchar* bits = image.bits();
  const int stride = image.bytesPerLine();
  std::atomic<int> next(0);
  auto work = [&](unsigned worker) {
    std::vector<const std::vector<std::uint32_t>*> band;
    for (int index = next++; index < bandCount; index = next++)
    {
      const int top = clip.top() + index * rows;
      const int height = std::min(rows, clip.bottom() + 1 - top);
      if (height <= 0)
        continue;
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

DisplayList::BandLists DisplayList::bandLists(const Shown& shown, const Affine& toDevice, const QRect& clip,
                                              int bandCount, int rows, unsigned threads) const
{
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
      deviceBox(toDevice, heads[index].box, box);
      // Clamped before the conversion: boxes far off the area are far out of int's range.
      const double top = std::floor((box[1] - margin - clip.top()) / rows);
      const double bottom = std::floor((box[3] + margin - clip.top()) / rows);
      const int first = int(std::max(0.0, std::min(top, double(bandCount))));
      const int last = int(std::min(double(bandCount - 1), std::max(bottom, -1.0)));
      for (int band = first; band <= last; ++band)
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
  const Drawing drawing{m_items, m_packed->heads(), m_packed->pool(), m_patterns, m_settings, *m_masks};
  BandPainter painter(drawing, m_masks->known(worker), image, clip, t, worldToDevice, antialiased);
  for (const std::vector<std::uint32_t>* list : lists)
    painter.draw(list->data(), list->size());
}
} // namespace KrDisplay
