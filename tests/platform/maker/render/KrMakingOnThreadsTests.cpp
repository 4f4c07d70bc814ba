// The display list's items made on several threads are those one thread
// makes: the same items (parts, points, laid-out texts, line type patterns,
// reach), heads, packed bodies and pixels, for a drawing that mixes the kinds
// the threads make with those left to the calling thread, in chunks small
// enough that each thread takes many, and for every sample drawing.
#include "FramePixels.h"
#include "../select/SelectionDrawing.h"

#include "KrDisplayList.h"
#include "KrPackedItems.h"

#include <maker/KrEntityIndex.h>

#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/RxSystemServices.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>

#include <QDirIterator>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <sstream>

namespace making_on_threads
{
using KrDisplay::DisplayList;
using KrDisplay::Item;

// Where the two items differ ("" when they do not), their parts in turn.
std::string itemDifference(const Item& a, const Item& b)
{
  std::ostringstream out;
  if (std::memcmp(a.box, b.box, sizeof a.box) || std::memcmp(a.anchor, b.anchor, sizeof a.anchor))
    out << "box or anchor; ";
  if (a.id != b.id || a.kind != b.kind || a.kept != b.kept || a.colour != b.colour || a.weight != b.weight ||
      a.blank != b.blank || a.wide != b.wide || a.pattern != b.pattern)
    out << "id, kind, pen, pattern or reach; ";
  // A packed arc's points are its body: its centre, count and angles, its
  // points made where it is drawn.
  const bool arcBody = a.kind == KrDisplay::Kind::kArc && a.points && !a.points.owned();
  const size_t pointBytes = arcBody ? sizeof(KrDisplay::ArcBody) : a.count * 2 * sizeof(float);
  if (std::memcmp(a.arc(), b.arc(), 3 * sizeof(float)) || a.madeFor() != b.madeFor() || a.count != b.count ||
      !a.points != !b.points || (a.points && std::memcmp(a.points.get(), b.points.get(), pointBytes)))
    out << "points; ";
  if (!a.text() != !b.text())
    out << "text or none; ";
  else if (a.text())
  {
    const KrPaint::TextRun &ra = a.text()->run, &rb = b.text()->run;
    if (ra.lines != rb.lines || ra.family != rb.family || ra.origin != rb.origin || ra.direction != rb.direction ||
        ra.height != rb.height || ra.widthFactor != rb.widthFactor || ra.formatted != rb.formatted ||
        ra.mirrored != rb.mirrored)
      out << "text run; ";
    const KrText::Layout &la = a.text()->layout, &lb = b.text()->layout;
    if (!la.face != !lb.face || (la.face && (la.face->index != lb.face->index ||
                                             la.face->capHeight != lb.face->capHeight)))
      out << "face; ";
    if (la.count != lb.count || la.lines != lb.lines ||
        (la.count && std::memcmp(la.places.get(), lb.places.get(), la.count * sizeof(KrText::Place))))
      out << "glyphs; ";
  }
  const size_t parts = a.parts() ? a.parts()->size() : 0;
  if (parts != (b.parts() ? b.parts()->size() : 0))
    out << "number of parts; ";
  else
    for (size_t k = 0; k < parts; ++k)
    {
      const std::string part = itemDifference((*a.parts())[k], (*b.parts())[k]);
      if (!part.empty())
        out << "part " << k << ": " << part;
    }
  return out.str();
}

bool sameDashes(const KrPaint::Dashes& a, const KrPaint::Dashes& b)
{
  return a.lengths == b.lengths && a.patternLength == b.patternLength && a.elements.size() == b.elements.size();
}

// The bodies of the heads (the same in both) alike, but for the pointers
// into each list's own faces and pool.
bool sameBodies(const KrDisplay::PackedItems& a, const KrDisplay::PackedItems& b)
{
  if (a.words() != b.words())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
  {
    const KrDisplay::Head& head = a.heads()[i];
    if (head.body == KrDisplay::Head::kNoBody || head.body >= a.words())
      continue;
    const std::uint64_t *x = a.pool() + head.body, *y = b.pool() + head.body;
    if (head.kind == KrDisplay::Kind::kText)
    {
      const auto &s = *reinterpret_cast<const KrDisplay::TextBody*>(x), &t = *reinterpret_cast<const KrDisplay::TextBody*>(y);
      const KrText::Lines l = s.linesOf(), m = t.linesOf();
      if (std::memcmp(s.origin, t.origin, sizeof s.origin) || std::memcmp(s.direction, t.direction, sizeof s.direction) ||
          s.tall != t.tall || l.height != m.height || l.widthFactor != m.widthFactor || l.lineStep != m.lineStep ||
          l.alignX != m.alignX || l.alignY != m.alignY || l.mirrored != m.mirrored || l.count != m.count ||
          l.lines != m.lines || l.face->index != m.face->index ||
          std::memcmp(l.places, m.places, l.count * sizeof(KrText::Place)))
        return false;
      continue;
    }
    if (head.kind == KrDisplay::Kind::kArc)
    {
      if (std::memcmp(x, y, sizeof(KrDisplay::ArcBody)))
        return false;
      continue;
    }
    const auto &s = *reinterpret_cast<const KrDisplay::PointsBody*>(x), &t = *reinterpret_cast<const KrDisplay::PointsBody*>(y);
    if (std::memcmp(s.anchor, t.anchor, sizeof s.anchor) || s.count != t.count ||
        std::memcmp(s.points(), t.points(), s.count * 2 * sizeof(float)))
      return false;
  }
  return true;
}

// Every difference between the lists (at most a few, each with where it is).
std::string listDifference(const DisplayList& one, const DisplayList& many)
{
  std::ostringstream out;
  if (one.items().size() != many.items().size() || one.size() != many.size())
    return "a different number of items";
  int reported = 0;
  for (size_t i = 0; i < one.items().size() && reported < 5; ++i)
  {
    const std::string item = itemDifference(one.items()[i], many.items()[i]);
    if (!item.empty())
      out << "item " << i << ": " << item << "\n", ++reported;
  }
  if (one.patterns().size() != many.patterns().size())
    out << "patterns: " << one.patterns().size() << " against " << many.patterns().size() << "\n";
  else
    for (size_t k = 0; k < one.patterns().size(); ++k)
      if (!sameDashes(one.patterns()[k], many.patterns()[k]))
        out << "pattern " << k << "\n";
  const KrDisplay::PackedItems &a = one.packed(), &b = many.packed();
  if (a.size() != b.size() || (a.size() && std::memcmp(a.heads(), b.heads(), a.size() * sizeof(KrDisplay::Head))))
    out << "heads\n";
  if (a.inkCount() != b.inkCount() ||
      (a.inkCount() && std::memcmp(a.inks(), b.inks(), a.inkCount() * sizeof(KrDisplay::Ink))))
    out << "inks\n";
  if (!sameBodies(a, b))
    out << "packed bodies\n";
  const OdGeExtents3d ea = one.extents(), eb = many.extents();
  if (ea.isValidExtents() != eb.isValidExtents() ||
      (ea.isValidExtents() && (ea.minPoint() != eb.minPoint() || ea.maxPoint() != eb.maxPoint())))
    out << "extents\n";
  return out.str();
}

// The whole drawing drawn into 400 by 300 pixels.
QImage picture(DisplayList& list, OdDbDatabase* db)
{
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  const OdGeExtents3d extents = list.extents();
  const QColor background(Qt::black);
  if (!extents.isValidExtents())
  {
    image.fill(background);
    return image;
  }
  const OdGePoint3d centre = extents.center();
  const double across = std::max({extents.maxPoint().x - extents.minPoint().x,
                                  (extents.maxPoint().y - extents.minPoint().y) * 4.0 / 3.0, 1e-6}) * 1.1;
  const double ppu = image.width() / across;
  const OdGeMatrix3d toDevice = OdGeMatrix3d::translation(OdGeVector3d(200, 150, 0)) *
                                OdGeMatrix3d::scaling(OdGeScale3d(ppu, -ppu, 1)) *
                                OdGeMatrix3d::translation(OdGeVector3d(-centre.x, -centre.y, 0));
  list.draw(db, image, image.rect(), toDevice, true, &background);
  return image;
}

// What the drawing's spatial index holds: each entity and its extents, by id.
std::vector<std::pair<OdDbStub*, std::vector<double>>> indexed(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  std::vector<OdGeExtents2d> extents;
  CKrEntityIndex::Find(db)->Query(db->getModelSpaceId(), OdGePoint2d(-1e30, -1e30), OdGePoint2d(1e30, 1e30), ids,
                                  extents);
  std::vector<std::pair<OdDbStub*, std::vector<double>>> held;
  for (size_t k = 0; k < ids.size(); ++k)
    held.emplace_back(ids[k], std::vector<double>{extents[k].minPoint().x, extents[k].minPoint().y,
                                                  extents[k].maxPoint().x, extents[k].maxPoint().y});
  std::sort(held.begin(), held.end());
  return held;
}

// Regenerates the drawing on one thread and on so many, each chunk of so
// many entities; what differs, drawn (and packed) twice, and in the
// spatial index each gathered.
std::string madeBothWays(OdDbDatabase* db, unsigned threads, size_t chunk, double pixelSize)
{
  DisplayList one, many;
  one.setMakingThreads(1);
  many.setMakingThreads(threads, chunk);
  CKrEntityIndex::Drop(db);
  one.regenerate(db, Qt::black, pixelSize);
  const auto heldForOne = indexed(db);
  CKrEntityIndex::Drop(db);
  many.regenerate(db, Qt::black, pixelSize);
  std::string difference = listDifference(one, many);
  if (indexed(db) != heldForOne)
    difference += "the spatial index\n";
  for (int frame = 0; frame < 2 && difference.empty(); ++frame)
  {
    if (differingPixels(picture(one, db), picture(many, db)) != 0)
      return "pixels";
    difference = listDifference(one, many);
  }
  CKrEntityIndex::Drop(db);
  return difference;
}

// Every kind the threads make and some they leave to the calling thread,
// spread so that chunks of each sort meet: three line types at scales that
// make patterns first met in different chunks, texts in two faces (one of
// them mirrored, some failing to lay out), layers of their own colours (one
// off), wide polylines (groups made on threads), block references, hatches,
// ellipses, splines and points.
class Mixed : public SelectionDrawing
{
public:
  void TestBody() override {}

  void SetUp() override
  {
    SelectionDrawing::SetUp();
    const OdDbObjectId linetypes[] = {dashed(L"A", 1.0), dashed(L"B", 0.3), dashed(L"C", 2.5)};
    const OdDbObjectId styles[] = {style(L"SANS", L"DejaVu Sans"), style(L"SERIF", L"DejaVu Serif")};
    const OdDbObjectId layers[] = {layer(L"RED", 1, false), layer(L"BLUE", 5, false), layer(L"OFF", 3, true)};
    const OdDbObjectId ring = block();
    for (int i = 0; i < 3000; ++i)
    {
      const double x = (i * 37) % 300, y = (i * 53) % 200, size = 1.0 + (i * 13) % 9;
      OdDbObjectId made;
      switch (i % 9)
      {
      case 0: made = line(P(x, y), P(x + size, y + size * 0.6)); break;
      case 1: made = circle(P(x, y), size * 0.5); break;
      case 2: made = arc(P(x, y), size, 0.3, 2.5 + size * 0.3); break;
      case 3: made = polyline({{OdGePoint2d(x, y), 0.4}, {OdGePoint2d(x + size, y), 0.0}}); break;
      case 4: made = text(P(x, y), 0.5 + i % 20, i % 50 == 4 ? L"\u0645\u0631" : L"Tg12", 0.1 * (i % 4)); break;
      case 5: made = widePolyline(x, y, size); break;
      case 6: made = i % 4 ? line(P(x, y), P(x, y + size)) : reference(ring, P(x, y)); break;
      case 7: made = i % 5 ? circle(P(x, y), size) : hatch(OdGePoint2d(x, y), size); break;
      default:
        made = i % 3 == 0 ? ellipse(P(x, y), OdGeVector3d(size, 0, 0), 0.5)
                          : i % 3 == 1 ? spline({P(x, y), P(x + 1, y + 2), P(x + 3, y)}) : point(P(x, y));
      }
      OdDbEntityPtr entity = OdDbEntity::cast(made.safeOpenObject(OdDb::kForWrite));
      if (i % 7 < 3)
      {
        entity->setLinetype(linetypes[(i / 7) % 3]);
        entity->setLinetypeScale(1.0 + (i / 21) % 4);
      }
      if (i % 11 < 3)
        entity->setLayer(layers[i % 11]);
      if (OdDbText* text = OdDbText::cast(entity.get()).get())
      {
        text->setTextStyle(styles[(i / 9) % 2]);
        text->mirrorInX(i % 13 == 4);
      }
    }
  }

  OdDbObjectId dashed(const wchar_t* name, double length)
  {
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(name);
    record->setNumDashes(2);
    record->setDashLengthAt(0, length);
    record->setDashLengthAt(1, -length);
    record->setPatternLength(2 * length);
    return OdDbSymbolTable::cast(db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(record.get());
  }
  OdDbObjectId style(const wchar_t* name, const wchar_t* typeface)
  {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(name);
    record->setFont(typeface, false, false, 0, 0);
    return OdDbSymbolTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(record.get());
  }
  OdDbObjectId layer(const wchar_t* name, OdInt16 colour, bool off)
  {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    OdCmColor color;
    color.setColorIndex(colour);
    record->setColor(color);
    record->setIsOff(off);
    return OdDbSymbolTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite))->add(record.get());
  }
  OdDbObjectId block()
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"RING");
    const OdDbObjectId id =
        OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block.get());
    circle(P(0, 0), 2.0, id);
    line(P(-2, 0), P(2, 0), id);
    return id;
  }
  OdDbObjectId reference(const OdDbObjectId& block, const OdGePoint3d& at)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    reference->setPosition(at);
    return add(reference.get());
  }
  OdDbObjectId widePolyline(double x, double y, double size)
  {
    OdDbPolylinePtr entity = OdDbPolyline::createObject();
    entity->addVertexAt(0, OdGePoint2d(x, y), 0.2);
    entity->addVertexAt(1, OdGePoint2d(x + size, y), 0.0);
    entity->addVertexAt(2, OdGePoint2d(x + size, y + size), 0.0);
    entity->setConstantWidth(0.3);
    return add(entity.get());
  }
};

TEST(MakingOnThreads, MakesWhatOneThreadMakesOfAMixedDrawing)
{
  Mixed d;
  d.SetUp();
  const struct
  {
    const char* name;
    unsigned threads;
    size_t chunk;
    double pixelSize;
  } cases[] = {
      {"two threads, chunks of one entity", 2, 1, 0.5},
      {"four threads, chunks of seven", 4, 7, 0.5},
      {"eight threads, chunks of 64, coarse pixels", 8, 64, 4.0},
      {"eight threads, the usual chunks", 8, 0, 0.05},
  };
  for (const auto& c : cases)
    EXPECT_EQ(madeBothWays(d.db.get(), c.threads, c.chunk, c.pixelSize), "") << c.name;
}

// A host that finds no file and notes on which threads it was asked.
class NoteThreads : public OdDbHostAppServices
{
public:
  OdString findFile(const OdString& name, const OdRxObject* hint, FindFileHint kind) override
  {
    std::lock_guard<std::mutex> lock(m_lock);
    asked.emplace_back(std::this_thread::get_id(), std::string(OdString(name).toUtf8()));
    return OdString();
  }
  std::mutex m_lock;
  std::vector<std::pair<std::thread::id, std::string>> asked;
};

// Texts in styles whose font files are shape files the host does not find,
// and line types drawn in continuous: the host is asked (and tells that a
// file is missing) on the calling thread alone, as often as one thread asks.
TEST(MakingOnThreads, AsksTheHostForFontFilesOnTheCallingThreadOnly)
{
  Mixed d;
  d.SetUp();
  OdStaticRxObject<NoteThreads> host;
  d.db->setAppServices(&host);
  const OdDbObjectId missing[] = {d.style(L"MISSING1", L""), d.style(L"MISSING2", L"")};
  for (int i = 0; i < 400; ++i)
  {
    OdDbTextPtr text = OdDbText::cast(d.text(P(i % 40, i / 40), 1.0, L"Ab").safeOpenObject(OdDb::kForWrite));
    text->setTextStyle(missing[(i / 150) % 2]);
  }
  // Files of names not met before: the families found are kept by file.
  const auto askedFor = [&](unsigned threads, const char* round) {
    for (int k = 0; k < 2; ++k)
      OdDbTextStyleTableRecord::cast(missing[k].safeOpenObject(OdDb::kForWrite))
          ->setFileName(OdString((std::string("gone-") + round + "-" + char('a' + k) + ".shx").c_str()));
    host.asked.clear();
    DisplayList list;
    list.setMakingThreads(threads, 16);
    CKrEntityIndex::Drop(d.db.get());
    list.regenerate(d.db.get(), Qt::black, 0.5);
    return host.asked;
  };
  const auto byOne = askedFor(1, "one");
  const auto byMany = askedFor(8, "many");
  EXPECT_FALSE(byOne.empty());
  EXPECT_EQ(byMany.size(), byOne.size());
  for (const auto& [thread, file] : byMany)
    EXPECT_EQ(thread, std::this_thread::get_id()) << file;
  d.db->setAppServices(nullptr);
  CKrEntityIndex::Drop(d.db.get());
}

OdDbDatabasePtr load(const QString& path)
{
  OdStreamBufPtr in = odSystemServices()->createFile(OdString(path.toStdWString().c_str()), Oda::kFileRead,
                                                     Oda::kShareDenyNo, Oda::kOpenExisting);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(in.get());
  return db;
}

TEST(MakingOnThreads, MakesWhatOneThreadMakesOfEverySampleDrawing)
{
  int compared = 0;
  QDirIterator files(QStringLiteral(OMBREL_DXF_SAMPLES), {QStringLiteral("*.dxf")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext())
  {
    const QString path = files.next();
    OdDbDatabasePtr db;
    try
    {
      db = load(path);
    }
    catch (const OdError&)
    {
      continue; // the drawings that do not read have tests of their own
    }
    EXPECT_EQ(madeBothWays(db.get(), 4, 3, 0.1), "") << path.toStdString();
    ++compared;
  }
  if (compared == 0)
    GTEST_SKIP() << "no sample drawings in " << OMBREL_DXF_SAMPLES;
}
} // namespace making_on_threads
