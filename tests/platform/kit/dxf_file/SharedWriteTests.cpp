// The ENTITIES section written in parts by several workers: the bytes are
// those of the writing in order, for every shared drawing and for a large
// drawing in many parts, in text and binary files; an error in a part or in
// the stream stops the writing where the writing in order stops; the
// objects are open and closed after it as before it.
#include "DxfFileTestSupport.h"
#include "support/SampleDrawings.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLine.h>
#include <kit/DbObjectReactor.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/OdError.h>

#include <cstdlib>
#include <string>
#include <thread>

using namespace dxffile;

namespace
{
const auto* g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// Sets the writer's sharing (workers; the fewest entities shared out) for
// the scope.
class WriteSharing
{
public:
  WriteSharing(int workers, long long minEntities)
  {
    keep("OMBREL_DXF_WRITE_WORKERS", 0);
    keep("OMBREL_DXF_WRITE_PARALLEL_MIN", 1);
    ::setenv("OMBREL_DXF_WRITE_WORKERS", std::to_string(workers).c_str(), 1);
    ::setenv("OMBREL_DXF_WRITE_PARALLEL_MIN", std::to_string(minEntities).c_str(), 1);
  }
  ~WriteSharing()
  {
    restore("OMBREL_DXF_WRITE_WORKERS", 0);
    restore("OMBREL_DXF_WRITE_PARALLEL_MIN", 1);
  }

private:
  void keep(const char* name, int k)
  {
    const char* v = std::getenv(name);
    m_had[k] = v != nullptr;
    m_value[k] = v ? v : "";
  }
  void restore(const char* name, int k)
  {
    if (m_had[k])
      ::setenv(name, m_value[k].c_str(), 1);
    else
      ::unsetenv(name);
  }
  bool m_had[2] = {false, false};
  std::string m_value[2];
};

// A stream that keeps what it is given and fails once it holds `limit` bytes.
class LimitedStream : public OdMemoryStream
{
public:
  void putBytes(const void* buffer, OdUInt32 numBytes) override
  {
    if (length() + numBytes > m_limit)
      throw OdError(eFileWriteError);
    OdMemoryStream::putBytes(buffer, numBytes);
  }
  size_t m_limit = size_t(-1);
};

// What a write gives: the bytes the stream took, and the error.
struct Outcome
{
  std::string bytes;
  OdResult code = eOk;
  std::string message;
};

Outcome write(OdDbDatabase* pDb, int workers, OdDb::DwgVersion version, bool binary, size_t limit = size_t(-1))
{
  WriteSharing sharing(workers, 1);
  OdSmartPtr<LimitedStream> out(new OdRxObjectImpl<LimitedStream>(), kOdRxObjAttach);
  out->m_limit = limit;
  Outcome o;
  try
  {
    pDb->writeFile(out.get(), binary ? OdDb::kDxb : OdDb::kDxf, version);
  }
  catch (const OdError& e)
  {
    o.code = e.code();
    o.message = e.description().toUtf8();
  }
  o.bytes = out->data();
  return o;
}

::testing::AssertionResult same(const Outcome& inOrder, const Outcome& shared)
{
  if (inOrder.code != shared.code || inOrder.message != shared.message)
    return ::testing::AssertionFailure() << "in order: " << inOrder.code << " " << inOrder.message
                                         << "\nshared: " << shared.code << " " << shared.message;
  if (inOrder.bytes != shared.bytes)
  {
    size_t at = 0;
    while (at < inOrder.bytes.size() && at < shared.bytes.size() && inOrder.bytes[at] == shared.bytes[at])
      ++at;
    return ::testing::AssertionFailure() << "the bytes differ at " << at << " of " << inOrder.bytes.size() << " and "
                                         << shared.bytes.size();
  }
  return ::testing::AssertionSuccess();
}

// Many entities, some followed by others in the file (attributes, vertices
// and their sequence ends), so that the section takes many parts.
OdDbDatabasePtr largeDrawing(int rounds)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
  part->setName(L"PART");
  const OdDbObjectId partId = blocks->add(part);
  part.release();
  blocks.release();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (int i = 0; i < rounds; ++i)
  {
    const double x = i * 1.25, y = (i % 89) * 0.1;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x, y, 0));
    line->setEndPoint(OdGePoint3d(x + 1.0 / 3.0, y - 2e-7, 1e21));
    model->appendOdDbEntity(line);
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    pl->addVertexAt(0, OdGePoint2d(x, y));
    pl->addVertexAt(1, OdGePoint2d(x + 1, -y), 0.25);
    model->appendOdDbEntity(pl);
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(x, y, 0));
    text->setTextString(OdString(L"text ") + OdString(std::to_wstring(i).c_str()) + L" \u00e9");
    model->appendOdDbEntity(text);
    if (i % 3 == 0)
    {
      OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
      ref->setBlockTableRecord(partId);
      model->appendOdDbEntity(ref);
      OdDbAttributePtr att = OdDbAttribute::createObject();
      att->setTag(L"NO");
      att->setTextString(OdString(std::to_wstring(i).c_str()));
      ref->appendAttribute(att);
    }
    if (i % 4 == 0)
    {
      OdDb2dPolylinePtr poly = OdDb2dPolyline::createObject();
      model->appendOdDbEntity(poly);
      for (int k = 0; k < 3; ++k)
      {
        OdDb2dVertexPtr v = OdDb2dVertex::createObject();
        v->setPosition(OdGePoint3d(x + k, y - k, 0));
        poly->appendVertex(v);
      }
    }
  }
  return db;
}
// Counts the closes it hears, and those heard on another thread than the
// one that made it.
class CloseCounter : public OdDbObjectReactor
{
public:
  void objectClosed(const OdDbObjectId&) override
  {
    ++m_closed;
    if (std::this_thread::get_id() != m_thread)
      ++m_elsewhere;
  }
  int m_closed = 0, m_elsewhere = 0;
  std::thread::id m_thread = std::this_thread::get_id();
};
} // namespace

// Every shared drawing, shared out however small, in the kinds and versions
// of files that are written in parts (release 12 files number the vertices
// they make in the file's order and are written in order).
TEST(SharedEntitiesWrite, EverySharedDrawingGivesTheBytesOfTheWritingInOrder)
{
  const std::vector<std::string> files = sampleFiles();
  ASSERT_FALSE(files.empty());
  const struct
  {
    OdDb::DwgVersion version;
    bool binary;
  } kinds[] = {{OdDb::vAC32, false}, {OdDb::vAC15, false}, {OdDb::vAC32, true}};
  for (const std::string& path : files)
  {
    OdDbDatabasePtr db;
    try
    {
      db = readFileRecovering(path);
    }
    catch (const OdError&)
    {
      continue; // (the reading tests look at those)
    }
    for (const auto& kind : kinds)
    {
      const Outcome inOrder = write(db, 1, kind.version, kind.binary);
      for (const int workers : {2, 8})
        EXPECT_TRUE(same(inOrder, write(db, workers, kind.version, kind.binary)))
            << path << ", version " << kind.version << (kind.binary ? " binary" : "") << ", " << workers
            << " workers";
    }
  }
}

// A large drawing in many parts, the default number of workers among them.
TEST(SharedEntitiesWrite, ALargeDrawingInManyPartsGivesTheSameBytes)
{
  OdDbDatabasePtr db = largeDrawing(3000);
  for (const bool binary : {false, true})
  {
    const Outcome inOrder = write(db, 1, OdDb::vAC32, binary);
    ASSERT_EQ(inOrder.code, eOk) << inOrder.message;
    ASSERT_GT(inOrder.bytes.size(), size_t(1) << 20);
    for (const int workers : {0, 2, 3, 8})
      EXPECT_TRUE(same(inOrder, write(db, workers, OdDb::vAC32, binary)))
          << workers << " workers" << (binary ? ", binary" : "");
  }
  // and read again, the drawing written in parts is the drawing
  const Outcome shared = write(db, 8, OdDb::vAC32, false);
  OdDbDatabasePtr again = readDrawing(shared.bytes);
  EXPECT_EQ(write(again, 1, OdDb::vAC32, false).bytes.size(), shared.bytes.size());
}

// A group that a binary file cannot hold, kept with an entity in the middle
// of the section, and a stream that fails part way: the same error and the
// same bytes before it as in order.
TEST(SharedEntitiesWrite, AnErrorStopsTheWritingWhereTheWritingInOrderStops)
{
  OdDbDatabasePtr db = largeDrawing(2000);
  const Outcome whole = write(db, 1, OdDb::vAC32, false);
  ASSERT_EQ(whole.code, eOk) << whole.message;
  std::string text = whole.bytes;
  const size_t entities = text.find("ENTITIES\r\n");
  const size_t objects = text.find("OBJECTS\r\n");
  ASSERT_NE(entities, std::string::npos);
  const size_t at = text.find("AcDbLine\r\n", entities + (objects - entities) / 2);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + 10, "2000\r\nno type of its own\r\n"); // (kept by the line as it is read)
  OdDbDatabasePtr kept = readDrawing(text);
  const Outcome inOrder = write(kept, 1, OdDb::vAC32, true);
  ASSERT_EQ(inOrder.code, eInvalidGroupCode) << inOrder.message;
  for (const int workers : {2, 8})
    EXPECT_TRUE(same(inOrder, write(kept, workers, OdDb::vAC32, true))) << workers << " workers";

  for (const size_t limit : {size_t(100000), whole.bytes.size() / 2, whole.bytes.size() - 10})
    for (const int workers : {1, 8})
    {
      const Outcome cut = write(db, workers, OdDb::vAC32, false, limit);
      EXPECT_EQ(cut.code, eFileWriteError) << limit << ", " << workers << " workers";
      EXPECT_LE(cut.bytes.size(), limit);
      EXPECT_EQ(cut.bytes, whole.bytes.substr(0, cut.bytes.size())) << limit << ", " << workers << " workers";
    }
}

// The entities are open after the writing as they were before it: one held
// open for read or for write by the caller stays so, one with a reactor
// has its close heard as in order (on the writing's thread), and every
// other is closed with no reference left; also after a stream's error.
TEST(SharedEntitiesWrite, TheEntitiesAreOpenAfterTheWritingAsBefore)
{
  OdDbDatabasePtr db = largeDrawing(2000);
  OdDbObjectIdArray lines;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : model->entityIds())
      if (id.objectClass() == OdDbLine::desc())
        lines.push_back(id);
  }
  ASSERT_GT(lines.size(), 1000u);
  OdStaticRxObject<CloseCounter> counter;
  {
    OdDbObjectPtr watched = lines[700].safeOpenObject(OdDb::kForWrite);
    watched->addReactor(&counter);
  }
  counter.m_closed = 0;
  const size_t whole = write(db, 1, OdDb::vAC32, false).bytes.size();
  const int closedInOrder = counter.m_closed;
  ASSERT_GT(closedInOrder, 0);
  for (const size_t limit : {size_t(-1), whole / 2})
    for (const int workers : {1, 8})
    {
      const std::string what = std::to_string(workers) + " workers, limit " + std::to_string(limit);
      counter.m_closed = 0;
      OdDbObjectPtr forRead = lines[100].safeOpenObject(OdDb::kForRead);
      OdDbObjectPtr forWrite = lines[1500].safeOpenObject(OdDb::kForWrite);
      const long readRefs = forRead->numRefs(), writeRefs = forWrite->numRefs();
      const Outcome o = write(db, workers, OdDb::vAC32, false, limit);
      EXPECT_EQ(o.code, limit == size_t(-1) ? eOk : eFileWriteError) << what;
      EXPECT_TRUE(forRead->isReadEnabled() && !forRead->isWriteEnabled()) << what;
      EXPECT_TRUE(forWrite->isWriteEnabled()) << what;
      EXPECT_EQ(forRead->numRefs(), readRefs) << what;
      EXPECT_EQ(forWrite->numRefs(), writeRefs) << what;
      if (limit == size_t(-1))
      {
        EXPECT_EQ(counter.m_closed, closedInOrder) << what;
      }
      EXPECT_EQ(counter.m_elsewhere, 0) << what;
      forRead.release();
      forWrite.release();
      for (const OdDbObjectId& id : lines)
      {
        OdDbObjectPtr p = id.safeOpenObject();
        ASSERT_EQ(p->numRefs(), 2) << what; // (the database's and p)
      }
    }
  OdDbObjectPtr watched = lines[700].safeOpenObject(OdDb::kForWrite);
  watched->removeReactor(&counter);
}
