// The ENTITIES section read by several workers: the database it gives is
// written to the same bytes as after the reading in order, for every shared
// drawing and for a large drawing made here; damage anywhere in the section
// gives the same error and message.
#include "DxfFileTestSupport.h"
#include "support/SampleDrawings.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/DbArc.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabaseReactor.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

using namespace dxffile;

namespace
{
const auto* g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// Sets the reader's sharing (workers; the smallest file shared out) for the
// scope, and puts the environment back after it.
class Sharing
{
public:
  Sharing(int workers, long long minFile = -1)
  {
    keep("OMBREL_DXF_READ_WORKERS", m_workers, m_hadWorkers);
    keep("OMBREL_DXF_PARALLEL_MIN", m_min, m_hadMin);
    ::setenv("OMBREL_DXF_READ_WORKERS", std::to_string(workers).c_str(), 1);
    if (minFile >= 0)
      ::setenv("OMBREL_DXF_PARALLEL_MIN", std::to_string(minFile).c_str(), 1);
    else
      ::unsetenv("OMBREL_DXF_PARALLEL_MIN");
  }
  ~Sharing()
  {
    restore("OMBREL_DXF_READ_WORKERS", m_workers, m_hadWorkers);
    restore("OMBREL_DXF_PARALLEL_MIN", m_min, m_hadMin);
  }

private:
  static void keep(const char* name, std::string& value, bool& had)
  {
    const char* v = std::getenv(name);
    had = v != nullptr;
    value = v ? v : "";
  }
  static void restore(const char* name, const std::string& value, bool had)
  {
    if (had)
      ::setenv(name, value.c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::string m_workers, m_min;
  bool m_hadWorkers = false, m_hadMin = false;
};

// What a read gives: the drawing written again, or the error.
struct Outcome
{
  std::string written;
  OdResult code = eOk;
  std::string message;
};

// The values of the header's clock variables, which a new database and a
// save take from the clock, blanked.
std::string withoutClock(const std::string& dxf)
{
  static const char* const kClock[] = {"$TDCREATE", "$TDUCREATE", "$TDUPDATE", "$TDUUPDATE", "$TDINDWG", "$TDUSRTIMER"};
  std::istringstream in(dxf);
  std::string out, line;
  int blank = 0;
  while (std::getline(in, line))
  {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (blank > 0 && --blank == 0)
      line = "(clock)";
    for (const char* name : kClock)
      if (line == name)
        blank = 2;
    out += line;
    out += '\n';
  }
  return out;
}

Outcome readAndWrite(const std::function<OdDbDatabasePtr()>& read)
{
  Outcome o;
  try
  {
    OdDbDatabasePtr db = read();
    o.written = withoutClock(writeDrawing(db));
  }
  catch (const OdError& e)
  {
    o.code = e.code();
    o.message = e.description().toUtf8();
  }
  return o;
}

Outcome fromBytes(const std::string& bytes, int workers, long long minFile = 0)
{
  Sharing sharing(workers, minFile);
  return readAndWrite([&] { return readDrawing(bytes); });
}

::testing::AssertionResult same(const Outcome& inOrder, const Outcome& shared)
{
  if (inOrder.code != shared.code || inOrder.message != shared.message)
    return ::testing::AssertionFailure() << "in order: " << inOrder.code << " " << inOrder.message
                                         << "\nshared: " << shared.code << " " << shared.message;
  if (inOrder.written != shared.written)
  {
    size_t at = 0;
    while (at < inOrder.written.size() && at < shared.written.size() && inOrder.written[at] == shared.written[at])
      ++at;
    const size_t from = at > 200 ? at - 200 : 0;
    return ::testing::AssertionFailure() << "the written drawings differ at byte " << at << ":\nin order: ..."
                                         << inOrder.written.substr(from, 300) << "\nshared: ..."
                                         << shared.written.substr(from, 300);
  }
  return ::testing::AssertionSuccess();
}

// A drawing of many entities of the kinds drawings mostly hold, on a few
// layers: lines, circles, arcs, light-weight polylines, texts, multi-line
// texts, block references (some with attributes) and 2-D polylines with
// their vertices. About 160 bytes an entity.
std::string largeDrawing(int rounds)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  for (int i = 0; i < 4; ++i)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(L"LAYER") + OdString(std::to_wstring(i).c_str()));
    layers->add(layer);
  }
  layers.release();
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
  part->setName(L"PART");
  const OdDbObjectId partId = blocks->add(part);
  OdDbCirclePtr inside = OdDbCircle::createObject();
  inside->setRadius(1.0);
  part->appendOdDbEntity(inside);
  part.release();
  blocks.release();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (int i = 0; i < rounds; ++i)
  {
    const double x = i * 1.5, y = (i % 97) * 0.25;
    const OdString layer = OdString(L"LAYER") + OdString(std::to_wstring(i % 4).c_str());
    auto add = [&](OdDbEntity* e) {
      model->appendOdDbEntity(e);
      e->setLayer(layer);
    };
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x, y, 0));
    line->setEndPoint(OdGePoint3d(x + 1, y + 2, 0));
    add(line);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(x, y, 0));
    circle->setRadius(0.5 + i % 7);
    add(circle);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(x, -y, 0));
    arc->setRadius(2.0);
    arc->setStartAngle(0.1 * (i % 13));
    arc->setEndAngle(3.0);
    add(arc);
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    pl->addVertexAt(0, OdGePoint2d(x, y));
    pl->addVertexAt(1, OdGePoint2d(x + 1, y), 0.5);
    pl->addVertexAt(2, OdGePoint2d(x + 1, y + 1));
    add(pl);
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(x, y, 0));
    text->setHeight(2.5);
    text->setTextString(OdString(L"text ") + OdString(std::to_wstring(i).c_str()) + L" \u00e9");
    add(text);
    if (i % 5 == 0)
    {
      OdDbMTextPtr mtext = OdDbMText::createObject();
      mtext->setLocation(OdGePoint3d(x, y, 0));
      mtext->setContents(L"first\\Psecond");
      add(mtext);
    }
    if (i % 3 == 0)
    {
      OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
      ref->setBlockTableRecord(partId);
      ref->setPosition(OdGePoint3d(x, y, 0));
      add(ref);
      if (i % 2 == 0)
      {
        OdDbAttributePtr att = OdDbAttribute::createObject();
        att->setTag(L"NO");
        att->setTextString(OdString(std::to_wstring(i).c_str()));
        ref->appendAttribute(att);
      }
    }
    if (i % 4 == 0)
    {
      OdDb2dPolylinePtr poly = OdDb2dPolyline::createObject();
      add(poly);
      for (int k = 0; k < 3; ++k)
      {
        OdDb2dVertexPtr v = OdDb2dVertex::createObject();
        v->setPosition(OdGePoint3d(x + k, y - k, 0));
        poly->appendVertex(v);
      }
    }
  }
  model.release();
  return writeDrawing(db);
}

constexpr int kBigRounds = 4000;

const std::string& bigDrawing()
{
  static const std::string bytes = largeDrawing(kBigRounds); // about 3.5 MB
  return bytes;
}

// Hears the objects appended and modified, by handle, in order.
class HandleLog : public OdDbDatabaseReactor
{
public:
  static OdSmartPtr<HandleLog> create() { return OdRxObjectImpl<HandleLog>::createObject(); }
  void objectAppended(const OdDbDatabase*, const OdDbObject* p) override { appended.push_back(handleOf(p)); }
  void objectModified(const OdDbDatabase*, const OdDbObject* p) override { modified.push_back(handleOf(p)); }
  std::vector<OdUInt64> appended, modified;

private:
  static OdUInt64 handleOf(const OdDbObject* p) { return p->getDbHandle().value(); }
};

// What a read leaves beside the drawing: ids, changes counted, the
// database's references, the model space's entities (in order) and those
// of them left open, modified or new, and what a reactor attached before
// the read heard.
struct Aftermath
{
  OdUInt32 ids = 0;
  OdUInt64 changes = 0;
  long references = 0;
  std::vector<OdUInt64> entities;
  int leftOpen = 0;
  std::vector<OdUInt64> appended, modified;

  bool operator==(const Aftermath& o) const
  {
    return ids == o.ids && changes == o.changes && references == o.references && entities == o.entities &&
           leftOpen == o.leftOpen && appended == o.appended && modified == o.modified;
  }
};

Aftermath aftermathOf(const std::string& bytes, int workers, bool listening)
{
  Sharing sharing(workers, 0);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdSmartPtr<HandleLog> log = HandleLog::create();
  if (listening)
    db->addReactor(log);
  db->readFile(memoryStream(bytes, L"test.dxf"));
  if (listening)
    db->removeReactor(log);
  Aftermath a;
  a.ids = db->numObjectIds();
  a.changes = db->modificationCount();
  a.references = db->numRefs();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
  for (const OdDbObjectId& id : model->entityIds())
  {
    a.entities.push_back(id.getHandle().value());
    OdDbObjectPtr e = id.openObject(OdDb::kForRead);
    // (this pointer and the database's)
    if (e.isNull() || e->numRefs() != 2 || e->isModified() || e->isNewObject())
      ++a.leftOpen;
  }
  a.appended = log->appended;
  a.modified = log->modified;
  return a;
}

// The offset of the line after the n-th line that reads text, from the middle on.
size_t lineAfter(const std::string& dxf, const std::string& text, size_t from)
{
  const size_t at = dxf.find("\n" + text + "\n", from);
  return at == std::string::npos ? at : at + text.size() + 2;
}
} // namespace

// Every shared drawing, shared out however small: what the reading in
// order gives, written drawing or error.
TEST(SharedEntitiesRead, EverySharedDrawingGivesWhatTheReadingInOrderGives)
{
  const std::vector<std::string> files = sampleFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files)
  {
    const std::string bytes = readBytes(path);
    const Outcome inOrder = fromBytes(bytes, 1);
    for (const int workers : {2, 3, 8})
      EXPECT_TRUE(same(inOrder, fromBytes(bytes, workers))) << path << ", " << workers << " workers";
  }
}

// The large drawing with the default sharing (it is above the size from
// which the section is shared out) and with 2 to 8 workers, from memory and
// from a file.
TEST(SharedEntitiesRead, ALargeDrawingGivesTheSameBytes)
{
  const std::string& bytes = bigDrawing();
  ASSERT_GT(bytes.size(), size_t(2) << 20);
  const Outcome inOrder = fromBytes(bytes, 1);
  ASSERT_EQ(inOrder.code, eOk) << inOrder.message;
  for (const int workers : {0, 2, 3, 5, 8})
  {
    Sharing sharing(workers);
    EXPECT_TRUE(same(inOrder, readAndWrite([&] { return readDrawing(bytes); }))) << workers << " workers";
  }
  const std::string path = tempDir() + "/shared-read.dxf";
  writeBytes(path, bytes);
  for (const int workers : {1, 0})
  {
    Sharing sharing(workers);
    EXPECT_TRUE(same(inOrder, readAndWrite([&] {
      OdDbDatabasePtr db = OdDbDatabase::createObject();
      db->readFile(odSystemServices()->createFile(OdString::fromUtf8(path.c_str()), Oda::kFileRead, Oda::kShareDenyNo,
                                                   Oda::kOpenExisting));
      return db;
    }))) << "from the file, " << workers << " workers";
  }
}

// The comparisons of whole databases below read the large drawing, shared
// out from any size; under AddressSanitizer, which slows each read about ten
// times, they read a quarter of it: the same paths, split among as many workers.
#if defined(__SANITIZE_ADDRESS__)
#define SHARED_READ_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHARED_READ_UNDER_ASAN 1
#endif
#endif
#ifdef SHARED_READ_UNDER_ASAN
constexpr int kComparedRounds = kBigRounds / 4;
#else
constexpr int kComparedRounds = kBigRounds;
#endif

// The compared drawing with line ends of one byte.
std::string bigDrawingOneByteLineEnds()
{
  std::string drawing = kComparedRounds == kBigRounds ? bigDrawing() : largeDrawing(kComparedRounds);
  drawing.erase(std::remove(drawing.begin(), drawing.end(), '\r'), drawing.end());
  return drawing;
}

// The database after a shared read is the one the reading in order leaves:
// the same ids, changes and references, every entity closed, and a
// reactor attached before the read hears the same objects appended and
// modified in the same order. The large drawing, and the same with some
// entities' handles missing or with reactors of their own.
TEST(SharedEntitiesRead, TheDatabaseIsLeftAsByTheReadingInOrder)
{
  const std::string good = bigDrawingOneByteLineEnds();
  const size_t entities = good.find("\nENTITIES\n");
  const size_t objects = good.find("\nOBJECTS\n");
  ASSERT_NE(entities, std::string::npos);
  ASSERT_NE(objects, std::string::npos);
  // the handle line of every n-th entity of the type after from
  auto handleLines = [](const std::string& d, const std::string& type, size_t from, int n) {
    std::vector<size_t> lines;
    const std::string key = "\n  0\n" + type + "\n  5\n";
    int k = 0;
    for (size_t at = d.find(key, from); at != std::string::npos; at = d.find(key, at + 1))
      if (++k % n == 0)
        lines.push_back(at + key.size() - 4);
    return lines;
  };
  std::string noHandles = good;
  const std::vector<size_t> gone = handleLines(good, "LINE", entities, 10);
  for (auto it = gone.rbegin(); it != gone.rend(); ++it)
    noHandles.erase(*it, good.find('\n', *it + 4) + 1 - *it);
  // (a dictionary of the OBJECTS section as their reactor)
  const size_t dict = lineAfter(good, "DICTIONARY\n  5", objects);
  ASSERT_NE(dict, std::string::npos);
  const std::string watcher = "102\n{ACAD_REACTORS\n330\n" + good.substr(dict, good.find('\n', dict) - dict) + "\n102\n}\n";
  std::string reactors = good;
  const std::vector<size_t> watched = handleLines(good, "CIRCLE", entities, 7);
  for (auto it = watched.rbegin(); it != watched.rend(); ++it)
    reactors.insert(good.find('\n', *it + 4) + 1, watcher);
  const struct
  {
    const char* what;
    const std::string& bytes;
  } drawings[] = {{"as written", good}, {"handles missing", noHandles}, {"entities with reactors", reactors}};
  for (const auto& d : drawings)
    for (const bool listening : {false, true})
    {
      const Aftermath inOrder = aftermathOf(d.bytes, 1, listening);
      ASSERT_GT(inOrder.entities.size(), size_t(5) * kComparedRounds) << d.what;
      EXPECT_EQ(inOrder.leftOpen, 0) << d.what;
      if (listening)
        EXPECT_GT(inOrder.appended.size(), inOrder.entities.size()) << d.what;
      for (const int workers : {2, 8})
        EXPECT_TRUE(aftermathOf(d.bytes, workers, listening) == inOrder)
            << d.what << ", " << workers << " workers" << (listening ? ", a reactor listening" : "");
    }
}

// Damage in the middle of the section, where a worker or the adding in
// order meets it: the same error, with the same line, as in order.
TEST(SharedEntitiesRead, DamageInTheSectionGivesTheErrorOfTheReadingInOrder)
{
  const std::string good = bigDrawingOneByteLineEnds();
  const size_t entities = good.find("\nENTITIES\n");
  const size_t objects = good.find("\nOBJECTS\n");
  ASSERT_NE(entities, std::string::npos);
  ASSERT_NE(objects, std::string::npos);
  const size_t middle = entities + (objects - entities) / 2;
  struct Case
  {
    const char* what;
    bool fails;
    std::function<std::string(const std::string&)> damage;
  };
  const Case cases[] = {
    {"a real that is no number", true,
     [&](const std::string& d) {
       const size_t at = lineAfter(d, " 10", middle);
       return d.substr(0, at) + "1.5x" + d.substr(d.find('\n', at));
     }},
    {"a group code that is no number", true,
     [&](const std::string& d) {
       const size_t at = lineAfter(d, "LINE", middle);
       return d.substr(0, at) + "five\n" + d.substr(at);
     }},
    {"a handle repeated", true,
     [&](const std::string& d) {
       const size_t first = lineAfter(d, "  5", entities);
       const std::string handle = d.substr(first, d.find('\n', first) - first);
       const size_t at = lineAfter(d, "  5", middle);
       return d.substr(0, at) + handle + d.substr(d.find('\n', at));
     }},
    {"the file cut in the section", true, [&](const std::string& d) { return d.substr(0, middle); }},
    // (in order, the drawing then ends with its entities)
    {"EOF in place of the section's end", false,
     [&](const std::string& d) { return d.substr(0, d.rfind("\nENDSEC\n", objects) - 3) + "  0\nEOF\n"; }},
  };
  for (const Case& c : cases)
  {
    const std::string bad = c.damage(good);
    const Outcome inOrder = fromBytes(bad, 1);
    if (c.fails)
    {
      EXPECT_NE(inOrder.code, eOk) << c.what;
    }
    for (const int workers : {2, 8})
      EXPECT_TRUE(same(inOrder, fromBytes(bad, workers))) << c.what << ", " << workers << " workers";
  }
}

namespace
{
// Host services whose one meter keeps what it is told.
class MeteredServices : public OdDbHostAppServices
{
public:
  struct Meter : OdDbHostAppProgressMeter
  {
    int starts = 0, stops = 0, steps = 0, limit = -1;
    void start(const OdString&) override { ++starts; }
    void stop() override { ++stops; }
    void meterProgress() override { ++steps; }
    void setLimit(int max) override { limit = max; }
  } meter;
  OdDbHostAppProgressMeter* newProgressMeter() override { return &meter; }
  void releaseProgressMeter(OdDbHostAppProgressMeter*) override {}
};
} // namespace

// The read tells its meter a limit of 100 and one step per hundredth of the
// bytes, read in order or shared out: all of them for a whole drawing,
// about half when the read fails half-way through the entities.
TEST(SharedEntitiesRead, TheMeterHearsOneStepPerHundredthOfTheBytes)
{
  const std::string good = bigDrawingOneByteLineEnds();
  const size_t entities = good.find("\nENTITIES\n");
  const size_t objects = good.find("\nOBJECTS\n");
  ASSERT_NE(objects, std::string::npos);
  const size_t middle = entities + (objects - entities) / 2;
  const size_t at = lineAfter(good, "LINE", middle);
  const std::string bad = good.substr(0, at) + "five\n" + good.substr(at);
  const int half = int(middle * 100 / good.size());
  for (const int workers : {1, 4})
  {
    Sharing sharing(workers, 0);
    OdStaticRxObject<MeteredServices> services;
    services.readFile(memoryStream(good, L"good.dxf").get());
    EXPECT_EQ(services.meter.limit, 100) << workers << " workers";
    EXPECT_EQ(services.meter.steps, 100) << workers << " workers";
    EXPECT_EQ(services.meter.starts, 1);
    EXPECT_EQ(services.meter.stops, 1);
    OdStaticRxObject<MeteredServices> failing;
    EXPECT_THROW(failing.readFile(memoryStream(bad, L"bad.dxf").get()), OdError);
    EXPECT_NEAR(failing.meter.steps, half, 8) << workers << " workers";
    EXPECT_EQ(failing.meter.stops, 1);
  }
}

// Entities of their own extrusion read by the workers keep the reals of
// their file as those read in order do: the saves of the unchanged drawing
// write the file's values, the same bytes as the reading in order gives.
TEST(SharedEntitiesRead, EntitiesOfTheirOwnExtrusionKeepTheFilesReals)
{
  std::string d = largeDrawing(300);
  d.erase(std::remove(d.begin(), d.end(), '\r'), d.end());
  size_t texts = 0;
  for (size_t at = d.find("\n  1\ntext "); at != std::string::npos; at = d.find("\n  1\ntext ", at + 1), ++texts)
    d.insert(d.find("\n100\nAcDbText\n", at) + 1, "210\n0.3\n220\n0.4\n230\n0.866\n");
  ASSERT_EQ(texts, 300u);
  const Outcome inOrder = fromBytes(d, 1);
  ASSERT_EQ(inOrder.code, eOk) << inOrder.message;
  for (const int workers : {2, 8})
    EXPECT_TRUE(same(inOrder, fromBytes(d, workers))) << workers << " workers";
}
