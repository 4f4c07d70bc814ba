// The program's polyline and mesh vertex classes standing in for the kit's:
// every vertex the kit makes while they are registered is one of them, and
// drawings read and written with them are the same as without them.
#include <documents/KrVertex.h>

#include "dxf_file/DxfFileTestSupport.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/RxDictionary.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using namespace dxffile;

// Each rxInit() puts one program class in place of the kit's class. A second rxInit() with no
// rxUninit() between throws, so a call here must be paired with unregisterVertexClasses() before
// the next one.
void registerVertexClasses()
{
  CKr3dPolylineVertex::rxInit();
  CKr2dPolylineVertex::rxInit();
  CKrPolyFaceMeshVertex::rxInit();
  CKrPolygonMeshVertex::rxInit();
}

// Takes the classes away in the reverse order of registration. rxUninit() throws for a class that
// is not registered, so callers must know that the registration still stands.
void unregisterVertexClasses()
{
  CKrPolygonMeshVertex::rxUninit();
  CKrPolyFaceMeshVertex::rxUninit();
  CKr2dPolylineVertex::rxUninit();
  CKr3dPolylineVertex::rxUninit();
}

// The kit reports a failed registration by throwing OdError; this turns the throw into a code that
// EXPECT_EQ can compare, and eOk means that nothing was thrown. Exceptions of other types pass
// through and fail the test.
OdResult errorOf(void (*call)())
{
  try
  {
    call();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}

// A drawing with a 2-D and a 3-D polyline, a poly-face mesh and a polygon mesh.
OdDbDatabasePtr polylineDrawing()
{
  // The vertices are made through the kit's own createObject() calls, so their class depends on
  // whether the program's classes are registered at the moment this runs, not on anything passed
  // in.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);

  OdDb2dPolylinePtr flat = OdDb2dPolyline::createObject();
  // The owner goes into model space before its vertices, so they join an object that is already in
  // the database. The 2-D polyline must stay the first entity: the copy test takes the first one
  // it finds.
  space->appendOdDbEntity(flat);
  for (int i = 0; i < 3; ++i)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    // Gives (0,0), (1,1) and (2,4) with bulges 0, 0.25 and 0.5, so the second and third vertices
    // carry values that a default vertex would not have.
    v->setPosition(OdGePoint3d(i, i * i, 0.0));
    v->setBulge(0.25 * i);
    v->setStartWidth(0.5);
    flat->appendVertex(v);
  }

  OdDb3dPolylinePtr spatial = OdDb3dPolyline::createObject();
  space->appendOdDbEntity(spatial);
  for (int i = 0; i < 3; ++i)
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(OdGePoint3d(i, 1.0, i * 2.0));
    spatial->appendVertex(v);
  }

  OdDbPolyFaceMeshPtr faces = OdDbPolyFaceMesh::createObject();
  space->appendOdDbEntity(faces);
  // Both meshes use these four corners, which is why each of them counts four vertices in the
  // expected maps.
  const OdGePoint3d corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}};
  for (const OdGePoint3d& p : corners)
  {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(p);
    faces->appendVertex(v);
  }
  OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
  // Face records number vertices from 1, so k = 0..3 stores 1..4; a stored 0 would mean that the
  // corner is unused.
  for (OdUInt16 k = 0; k < 4; ++k)
    face->setVertexAt(k, OdInt16(k + 1));
  faces->appendFaceRecord(face);

  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  // M times N must equal the number of vertices appended below: 2 x 2 = 4 corners.
  grid->setMSize(2);
  grid->setNSize(2);
  space->appendOdDbEntity(grid);
  for (const OdGePoint3d& p : corners)
  {
    OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
    v->setPosition(p);
    grid->appendVertex(v);
  }
  return db;
}

// The class names of the vertices of every polyline and mesh of the model space.
std::map<std::wstring, int> vertexClasses(OdDbDatabase* db)
{
  // Counts by the exact runtime class from isA(). A cast would not tell the two sets apart,
  // because a program vertex also casts to the kit's class.
  std::map<std::wstring, int> counts;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr owner = it->entity();
    OdDbObjectIteratorPtr vertices;
    // The first cast that succeeds supplies the iterator. An entity of another kind leaves it
    // null, and the loop below then runs zero times.
    if (OdDb2dPolyline* p = OdDb2dPolyline::cast(owner).get())
      vertices = p->vertexIterator();
    else if (OdDb3dPolyline* p3 = OdDb3dPolyline::cast(owner).get())
      vertices = p3->vertexIterator();
    else if (OdDbPolyFaceMesh* f = OdDbPolyFaceMesh::cast(owner).get())
      vertices = f->vertexIterator();
    else if (OdDbPolygonMesh* g = OdDbPolygonMesh::cast(owner).get())
      vertices = g->vertexIterator();
    for (; vertices && !vertices->done(); vertices->step())
      ++counts[vertices->entity()->isA()->name().str()];
  }
  return counts;
}

// These totals follow polylineDrawing(): three vertices per polyline, four per mesh, and the face
// record, which the poly-face mesh iterator returns along with the vertices. Change the two
// together.
const std::map<std::wstring, int> kKitClasses = {{L"AcDb2dVertex", 3},
                                                {L"AcDb3dPolylineVertex", 3},
                                                {L"AcDbPolyFaceMeshVertex", 4},
                                                {L"AcDbFaceRecord", 1},
                                                {L"AcDbPolygonMeshVertex", 4}};
// The same totals under the program's names. The face record keeps the kit's class, since no
// program class is registered for it.
const std::map<std::wstring, int> kProgramClasses = {{L"CKr2dPolylineVertex", 3},
                                                    {L"CKr3dPolylineVertex", 3},
                                                    {L"CKrPolyFaceMeshVertex", 4},
                                                    {L"AcDbFaceRecord", 1},
                                                    {L"CKrPolygonMeshVertex", 4}};

// Each test starts with the four classes registered. A test may unregister them itself, and may
// register them again, as long as it treats them as one group.
class VertexClassTest : public ::testing::Test
{
protected:
  void SetUp() override { registerVertexClasses(); }
  void TearDown() override
  {
    // desc() is null once the classes are removed. Without this check, a test that had already
    // unregistered them would make rxUninit() throw here. One class stands for all four.
    if (CKr3dPolylineVertex::desc())
      unregisterVertexClasses();
  }
};

TEST_F(VertexClassTest, TheKitMakesTheProgramsVerticesWhichAreStillKitVertices)
{
  // isA() gives the exact class and isKindOf() accepts a base class, so together they show a
  // replaced class that still counts as the kit's vertex.
  OdDb3dPolylineVertexPtr made = OdDb3dPolylineVertex::createObject();
  EXPECT_EQ(made->isA(), CKr3dPolylineVertex::desc());
  EXPECT_EQ(made->isA()->name(), OdString(L"CKr3dPolylineVertex"));
  EXPECT_TRUE(made->isKindOf(OdDb3dPolylineVertex::desc()));
  EXPECT_EQ(OdDb3dPolylineVertex::cast(made.get()).get(), made.get());
  // Creation through the class descriptor must give the same result as the static createObject()
  // above.
  EXPECT_EQ(OdDb3dPolylineVertex::desc()->create()->isA(), CKr3dPolylineVertex::desc());

  // The 2-D entry is AcDb2dPolylineVertex, not the AcDb2dVertex that kKitClasses counts. The
  // removal test expects that entry to be gone afterwards, while AcDb2dVertex leads to the kit's
  // class.
  const struct
  {
    const OdChar* entry;
    OdRxClass* cls;
  } entries[] = {{L"AcDb3dPolylineVertex", CKr3dPolylineVertex::desc()},
                 {L"AcDb2dPolylineVertex", CKr2dPolylineVertex::desc()},
                 {L"AcDbPolyFaceMeshVertex", CKrPolyFaceMeshVertex::desc()},
                 {L"AcDbPolygonMeshVertex", CKrPolygonMeshVertex::desc()}};
  for (const auto& e : entries)
  {
    EXPECT_EQ(odrxClassDictionary()->getAt(e.entry).get(), e.cls) << OdString(e.entry).str().c_str();
    EXPECT_EQ(odrxCreateObject(e.entry)->isA(), e.cls) << OdString(e.entry).str().c_str();
  }
  EXPECT_EQ(vertexClasses(polylineDrawing()), kProgramClasses) << "building polylines makes the program's vertices";
}

TEST_F(VertexClassTest, RegisteringTwiceAndRemovingWithoutRegistrationAreKitErrors)
{
  // SetUp() has already registered the classes, so this is the second registration.
  EXPECT_EQ(errorOf(&CKr2dPolylineVertex::rxInit), eExtendedError);
  EXPECT_EQ(errorOf(&CKrPolygonMeshVertex::rxInit), eExtendedError);
  unregisterVertexClasses();
  EXPECT_EQ(errorOf(&CKr3dPolylineVertex::rxUninit), eNotInitializedYet);
  EXPECT_EQ(errorOf(&CKrPolyFaceMeshVertex::rxUninit), eNotInitializedYet);
}

TEST_F(VertexClassTest, RemovalGivesTheKitItsClassesBack)
{
  // Made while the program's classes are registered and kept past their removal, to check what
  // isA() answers then.
  OdDb2dVertexPtr early = OdDb2dVertex::createObject();
  unregisterVertexClasses();
  EXPECT_EQ(vertexClasses(polylineDrawing()), kKitClasses);
  EXPECT_EQ(odrxClassDictionary()->getAt(L"AcDb3dPolylineVertex").get(), OdDb3dPolylineVertex::desc());
  EXPECT_EQ(odrxClassDictionary()->getAt(L"AcDb2dVertex").get(), OdDb2dVertex::desc());
  EXPECT_TRUE(odrxClassDictionary()->getAt(L"AcDb2dPolylineVertex").isNull());
  EXPECT_TRUE(odrxClassDictionary()->getAt(L"CKr2dPolylineVertex").isNull());
  EXPECT_EQ(early->isA(), OdDb2dVertex::desc()) << "a vertex that outlives the classes answers as the kit's";
}

TEST_F(VertexClassTest, DrawingsReadAndWrittenWithTheClassesAreTheSameAsWithout)
{
  // SetUp() registered the classes; they are removed first so that the source drawing and the
  // comparison texts come from the kit's classes alone.
  unregisterVertexClasses();
  OdDbDatabasePtr source = polylineDrawing();
  const OdDb::DwgVersion versions[] = {OdDb::vAC32, OdDb::vAC15, OdDb::vAC12};
  std::map<int, std::string> plain;
  for (OdDb::DwgVersion version : versions)
  {
    const std::string written = writeDrawing(source, version);
    // The plain text is also written, read and written again. Both sides thus go through the same
    // round trip, and a change made by the trip itself does not count as a difference.
    plain[version] = writeDrawing(readDrawing(written), version);
  }

  // The source keeps the kit vertices it was built with; from here on the program's vertices come
  // from reading. TearDown() removes the classes again.
  registerVertexClasses();
  for (OdDb::DwgVersion version : versions)
  {
    const std::string written = writeDrawing(source, version);
    OdDbDatabasePtr read = readDrawing(written);
    EXPECT_EQ(vertexClasses(read), kProgramClasses) << "version " << int(version);
    const std::string again = writeDrawing(read, version);
    EXPECT_TRUE(sameGroups(again, plain[version])) << "version " << int(version);

    // Without the checker, the comparison of groups above is still made and only the outside check
    // is left out.
    if (!haveChecker())
      continue;
    // The version is part of both names, so the passes do not overwrite each other's files.
    const std::string ours = tempDir() + "/vertices-" + std::to_string(int(version)) + ".dxf";
    const std::string theirs = tempDir() + "/vertices-plain-" + std::to_string(int(version)) + ".dxf";
    writeBytes(ours, again);
    writeBytes(theirs, plain[version]);
    int status = -1;
    // The order of the paths sets the order of the results: checked[1] belongs to the drawing made
    // with the program's classes.
    const std::vector<Summary> checked = runChecker({theirs, ours}, status);
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_TRUE(checked[1].error.empty()) << checked[1].error;
    EXPECT_EQ(checked[1].auditErrors, 0);
    EXPECT_EQ(status, 0) << "the checker finds the drawings different, version " << int(version);
  }
}

TEST_F(VertexClassTest, ACopyOfAProgramVertexFilesThroughTheKit)
{
  OdDbDatabasePtr db = polylineDrawing();
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  OdDbBlockTableRecordIteratorPtr it = space->newIterator();
  OdDb2dPolylinePtr flat = it->entity();
  OdDbObjectIteratorPtr vertices = flat->vertexIterator();
  // One step leads to the vertex at (1,1) with bulge 0.25. The first vertex has bulge 0, which
  // would look right even if the copy had lost it.
  vertices->step();
  OdDb2dVertexPtr second = vertices->entity();
  OdDb2dVertexPtr copy = second->clone();
  EXPECT_EQ(copy->isA(), CKr2dPolylineVertex::desc());
  EXPECT_EQ(copy->position(), second->position());
  EXPECT_EQ(copy->bulge(), second->bulge());
  EXPECT_EQ(copy->startWidth(), second->startWidth());
}
} // namespace
