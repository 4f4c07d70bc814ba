// Polygon and poly-face meshes with their vertices and face records; the
// classes of the file names; the classes of this layer by name.
#include "SampleGroups.h"

#include "../values/ErrorCode.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbFace.h>
#include <kit/DbMline.h>
#include <kit/DbOle2Frame.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbShape.h>
#include <kit/DbTable.h>
#include <kit/DbViewport.h>
#include <kit/RxDictionary.h>

namespace
{
// Holds functions instead of class objects, because the table is built before the classes are
// registered. They are called in the loop, after that has happened.
struct ClassCase
{
  OdRxClass* (*desc)();
  const wchar_t* name;
  const wchar_t* dxfName;
  OdRxClass* (*parent)();
};

TEST(ComplexEntityClasses, AreKnownByTheirNamesUnderTheirParents)
{
  const ClassCase cases[] = {
    {&OdDbTable::desc, L"AcDbTable", L"ACAD_TABLE", &OdDbBlockReference::desc},
    {&OdDbViewport::desc, L"AcDbViewport", L"VIEWPORT", &OdDbEntity::desc},
    {&OdDbMline::desc, L"AcDbMline", L"MLINE", &OdDbEntity::desc},
    {&OdDbShape::desc, L"AcDbShape", L"SHAPE", &OdDbEntity::desc},
    {&OdDbOle2Frame::desc, L"AcDbOle2Frame", L"OLE2FRAME", &OdDbEntity::desc},
    {&OdDbPolygonMesh::desc, L"AcDbPolygonMesh", L"POLYLINE", &OdDbEntity::desc},
    {&OdDbPolygonMeshVertex::desc, L"AcDbPolygonMeshVertex", L"VERTEX", &OdDbVertex::desc},
    {&OdDbPolyFaceMesh::desc, L"AcDbPolyFaceMesh", L"POLYLINE", &OdDbEntity::desc},
    {&OdDbPolyFaceMeshVertex::desc, L"AcDbPolyFaceMeshVertex", L"VERTEX", &OdDbVertex::desc},
    {&OdDbFaceRecord::desc, L"AcDbFaceRecord", L"VERTEX", &OdDbVertex::desc},
  };
  // Must run before the first lookup, or the dictionary need not know these classes yet.
  odDbInitComplexEntityClasses();
  for (const ClassCase& c : cases)
  {
    SCOPED_TRACE(OdAnsiString(OdString(c.name)).c_str());
    OdRxClass* pClass = c.desc();
    // Compares the objects, not just the names: the dictionary must hold the very class that desc
    // gives.
    EXPECT_EQ(odrxClassDictionary()->getAt(c.name).get(), static_cast<OdRxObject*>(pClass));
    EXPECT_EQ(pClass->dxfName(), OdString(c.dxfName));
    EXPECT_EQ(pClass->myParent(), c.parent());
    // The meshes share the file name POLYLINE with the polylines, yet code that asks for a curve
    // must not be given one of them.
    EXPECT_FALSE(pClass->isDerivedFrom(OdDbCurve::desc()));
    // Each class must also be able to make an object, as reading a file by class name requires.
    EXPECT_FALSE(pClass->create().isNull());
  }
}

// Several classes share the file names POLYLINE and VERTEX, so the flags decide. The same number
// is put to both functions because a bit means different things to each: 64 alone gives a
// poly-face mesh as polyline but a polygon mesh vertex as vertex.
TEST(ComplexEntityClasses, FileFlagsNameThePolylineAndVertexClasses)
{
  // Combinations show which bit wins. For polylines, 64 beats 8 and 16. For vertices, 128 alone
  // means a face record, but 128 with 64 means a vertex of a poly-face mesh. Flags without a
  // deciding bit fall back to the 2d classes.
  const struct
  {
    OdInt16 flags;
    OdRxClass* polyline;
    OdRxClass* vertex;
  } cases[] = {
    {0, OdDb2dPolyline::desc(), OdDb2dVertex::desc()},
    {1, OdDb2dPolyline::desc(), OdDb2dVertex::desc()},
    {8 | 1, OdDb3dPolyline::desc(), OdDb2dVertex::desc()},
    {16 | 32 | 4, OdDbPolygonMesh::desc(), OdDb3dPolylineVertex::desc()},
    {64, OdDbPolyFaceMesh::desc(), OdDbPolygonMeshVertex::desc()},
    {64 | 8, OdDbPolyFaceMesh::desc(), OdDbPolygonMeshVertex::desc()},
    {128, OdDb2dPolyline::desc(), OdDbFaceRecord::desc()},
    {128 | 64, OdDbPolyFaceMesh::desc(), OdDbPolyFaceMeshVertex::desc()},
    {32 | 16, OdDbPolygonMesh::desc(), OdDb3dPolylineVertex::desc()},
    {64 | 16, OdDbPolyFaceMesh::desc(), OdDbPolygonMeshVertex::desc()},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(odDbPolylineClassForFlags(c.flags), c.polyline);
    EXPECT_EQ(odDbVertexClassForFlags(c.flags), c.vertex);
  }
}

OdDbPolyFaceMeshVertexPtr faceVertex(double x, double y, double z)
{
  OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
  v->setPosition(OdGePoint3d(x, y, z));
  return v;
}

// Corners are vertex numbers counted from 1. A negative number hides the edge that starts at that
// corner, and 0 in the fourth place makes a triangle.
OdDbFaceRecordPtr face(OdInt16 a, OdInt16 b, OdInt16 c, OdInt16 d = 0)
{
  OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
  f->setVertexAt(0, a);
  f->setVertexAt(1, b);
  f->setVertexAt(2, c);
  f->setVertexAt(3, d);
  return f;
}

TEST(PolyFaceMesh, TakesVerticesBeforeFacesAndExplodesIntoFaces)
{
  OdDbPolyFaceMeshPtr m = OdDbPolyFaceMesh::createObject();
  m->appendVertex(faceVertex(0, 0, 0));
  m->appendVertex(faceVertex(4, 0, 0));
  m->appendVertex(faceVertex(4, 4, 1));
  // The -2 still means vertex 2, but hides the edge at index 1, which is checked on the exploded
  // face below.
  m->appendFaceRecord(face(1, -2, 3));
  // Once a face record is in, the mesh takes no more vertices, so the vertices always stand before
  // the faces.
  EXPECT_EQ(errorCode([&] { m->appendVertex(faceVertex(9, 9, 9)); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { m->appendVertex(nullptr); }), eNullObjectPointer);
  EXPECT_EQ(m->numVertices(), 3);
  EXPECT_EQ(m->numFaces(), 1);
  OdGeExtents3d box;
  ASSERT_EQ(m->getGeomExtents(box), eOk);
  // The refused vertex at (9, 9, 9) must not have reached the box.
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(4, 4, 1));
  OdRxObjectPtrArray parts;
  ASSERT_EQ(m->explode(parts), eOk);
  ASSERT_EQ(parts.size(), 1u);
  OdDbFacePtr f = OdDbFace::cast(parts[0]);
  OdGePoint3d p;
  // Corner indexes count from 0 while vertex numbers count from 1, so index 2 is the third corner,
  // which names vertex 3.
  f->getVertexAt(2, p);
  EXPECT_EQ(p, OdGePoint3d(4, 4, 1));
  f->getVertexAt(3, p); // a triangle repeats its third corner
  EXPECT_EQ(p, OdGePoint3d(4, 4, 1));
  // Preset to true, so that the false below can only come from the call.
  bool visible = true;
  f->isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);

  // a face naming a vertex the mesh lacks is passed over
  m->appendFaceRecord(face(1, 2, 7));
  // Vertex 7 does not exist among three vertices. Explode still succeeds and gives the one good
  // face; the array is emptied first so that the count covers this call alone.
  parts.clear();
  ASSERT_EQ(m->explode(parts), eOk);
  EXPECT_EQ(parts.size(), 1u);

  OdDbFaceRecordPtr r = face(1, -2, 3, 4);
  EXPECT_FALSE(r->isEdgeVisibleAt(1));
  // Visibility is kept in the sign alone, so switching it must leave the vertex number as it was:
  // -2 becomes 2, and below 4 becomes -4.
  r->makeEdgeVisibleAt(1);
  EXPECT_EQ(r->getVertexAt(1), 2);
  r->makeEdgeInvisibleAt(3);
  EXPECT_EQ(r->getVertexAt(3), -4);
  // A face record has four corners, so 3 is the last valid index.
  EXPECT_EQ(errorCode([&] { r->getVertexAt(4); }), eInvalidIndex);
  // By now the corners are 1, 2, 3 and -4. The sign has to survive each way of writing, or a
  // hidden edge would come back visible.
  for (OdDbEntityPtr q : {dxfRoundTrip(r), dxfRoundTripR12(r), dxfRoundTrip(r, OdDb::kUndoFiler)})
    for (OdUInt16 i = 0; i < 4; ++i)
      EXPECT_EQ(OdDbFaceRecord::cast(q)->getVertexAt(i), r->getVertexAt(i));
}

TEST(PolyFaceMesh, VerticesJoinTheDatabaseAndUndoPutsAMovedOneBack)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  // The default tables bring the model space that the mesh is appended to.
  db->createDefaultSymbolTables();
  OdDbPolyFaceMeshPtr m = OdDbPolyFaceMesh::createObject();
  m->appendVertex(faceVertex(0, 0, 0));
  m->appendVertex(faceVertex(1, 0, 0));
  m->appendVertex(faceVertex(0, 1, 0));
  m->appendFaceRecord(face(1, 2, 3));
  db->startUndoRecord();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  // Appending the mesh gives its vertices and face records ids of their own, which the iterator
  // below collects.
  const OdDbObjectId id = ms->appendOdDbEntity(m);
  // Block and mesh are both closed here, before the mesh is opened again through its id.
  ms.release();
  m.release();
  OdDbPolyFaceMeshPtr r = OdDbPolyFaceMesh::cast(id.safeOpenObject());
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = r->vertexIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  // Three vertices and one face record; the face comes last, so ids[3] is that record.
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_FALSE(r->openSequenceEnd().isNull());
  EXPECT_EQ(ids[3].safeOpenObject()->ownerId(), id);
  r.release();

  // Starts a second record, which takes in both the move of one vertex and the shift of the whole
  // mesh, but not the append.
  db->startUndoRecord();
  OdDbPolyFaceMeshVertex::cast(ids[1].safeOpenObject(OdDb::kForWrite))->setPosition(OdGePoint3d(5, 5, 5));
  {
    // The inner scope closes the mesh again before its vertices are read.
    OdDbPolyFaceMeshPtr w = OdDbPolyFaceMesh::cast(id.safeOpenObject(OdDb::kForWrite));
    ASSERT_EQ(w->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2))), eOk);
  }
  // The move set (5, 5, 5) and the shift added 2 in z, so the transform reaches vertices that are
  // objects of the database.
  EXPECT_EQ(OdDbPolyFaceMeshVertex::cast(ids[1].safeOpenObject())->position(), OdGePoint3d(5, 5, 7));
  db->startUndoRecord();
  db->undo();
  // One undo takes back both changes: ids[1] returns past the move to (1, 0, 0), and ids[2], which
  // only the shift had touched, to (0, 1, 0).
  EXPECT_EQ(OdDbPolyFaceMeshVertex::cast(ids[1].safeOpenObject())->position(), OdGePoint3d(1, 0, 0));
  EXPECT_EQ(OdDbPolyFaceMeshVertex::cast(ids[2].safeOpenObject())->position(), OdGePoint3d(0, 1, 0));
}

// Builds an open mesh of m by n vertices with N running fastest, the order in which the mesh reads
// its grid. The height i * j makes the far corner the highest: a 3 by 4 grid reaches (2, 3, 6).
OdDbPolygonMeshPtr grid(OdInt16 m, OdInt16 n)
{
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  mesh->setMSize(m);
  mesh->setNSize(n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
    {
      OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
      v->setPosition(OdGePoint3d(i, j, i * j));
      mesh->appendVertex(v);
    }
  return mesh;
}

TEST(PolygonMesh, KeepsItsGridClosureDensitiesAndSurface)
{
  // Different sizes, and closure in N alone, so that a mix-up of the two directions would show.
  OdDbPolygonMeshPtr mesh = grid(3, 4);
  mesh->makeNClosed();
  mesh->setMSurfaceDensity(12);
  mesh->setPolyMeshType(OdDb::kCubicSurfaceMesh);
  // The refused values must also leave the mesh unchanged: the round trips below still find the
  // cubic type and an M size of 3.
  EXPECT_EQ(errorCode([&] { mesh->setPolyMeshType(OdDb::PolyMeshType(4)); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { mesh->setNSurfaceDensity(1); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { mesh->setNSurfaceDensity(201); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { mesh->setMSize(-1); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { mesh->appendVertex(nullptr); }), eNullObjectPointer);
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbPolygonMeshPtr q = OdDbPolygonMesh::cast(dxfRoundTrip(mesh, type));
    EXPECT_EQ(q->mSize(), 3);
    EXPECT_EQ(q->nSize(), 4);
    EXPECT_FALSE(q->isMClosed());
    EXPECT_TRUE(q->isNClosed());
    EXPECT_EQ(q->mSurfaceDensity(), 12);
    EXPECT_EQ(q->polyMeshType(), OdDb::kCubicSurfaceMesh);
  }
  OdDbPolygonMeshPtr r12 = OdDbPolygonMesh::cast(dxfRoundTripR12(mesh));
  EXPECT_EQ(r12->nSize(), 4);
  EXPECT_TRUE(r12->isNClosed());
  // the file's flags: a mesh, closed in N, smoothed
  const std::vector<int> codes = [&] {
    // Writes the fields to memory and collects each value of group 70. Comparing the whole list
    // proves that the flags are written exactly once, as 16 + 32 + 4 = 52.
    OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
    mesh->dxfOutFields(f);
    Groups g = written(f);
    std::vector<int> flags;
    for (const Group& x : g)
      if (x.code == 70)
        flags.push_back(std::atoi(x.value.c_str()));
    return flags;
  }();
  EXPECT_EQ(codes, (std::vector<int>{16 | 32 | 4}));

  // vertices by kind; fit vertices file their own flag
  OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
  // The kind of a vertex goes into the file as a flag, so it is read back through both formats to
  // show that it is not lost.
  v->setVertexType(OdDb::k3dFitVertex);
  v->setPosition(OdGePoint3d(1, 2, 3));
  for (OdDbEntityPtr q : {dxfRoundTrip(v), dxfRoundTripR12(v)})
  {
    EXPECT_EQ(OdDbPolygonMeshVertex::cast(q)->vertexType(), OdDb::k3dFitVertex);
    EXPECT_EQ(OdDbPolygonMeshVertex::cast(q)->position(), OdGePoint3d(1, 2, 3));
  }
}

TEST(PolygonMesh, ExplodesItsGridIntoFaces)
{
  OdDbPolygonMeshPtr mesh = grid(3, 4);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(mesh->explode(parts), eOk);
  // An open grid has one cell fewer than vertices in each direction, so 3 by 4 gives 2 * 3 faces.
  // Closing it in M adds a row from the last vertices back to the first, which makes 3 * 3.
  EXPECT_EQ(parts.size(), 2u * 3u);
  mesh->makeMClosed();
  parts.clear();
  ASSERT_EQ(mesh->explode(parts), eOk);
  EXPECT_EQ(parts.size(), 3u * 3u);
  OdGeExtents3d box;
  ASSERT_EQ(mesh->getGeomExtents(box), eOk);
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(2, 3, 6));
  // The scaling must reach each vertex, so the far corner doubles from (2, 3, 6) to (4, 6, 12).
  ASSERT_EQ(mesh->transformBy(OdGeMatrix3d::scaling(2.0)), eOk);
  ASSERT_EQ(mesh->getGeomExtents(box), eOk);
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(4, 6, 12));
  // a grid with too few vertices for its size does not explode
  OdDbPolygonMeshPtr thin = grid(2, 2);
  // The size now asks for 3 * 2 = 6 vertices while four are there. The setter accepts this, and
  // the mismatch is reported by explode.
  thin->setMSize(3);
  EXPECT_EQ(thin->explode(parts), eDegenerateGeometry);
}

TEST(Entity, ExplodesIntoABlock)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  OdDbPolygonMeshPtr mesh = grid(2, 3);
  OdDbObjectIdArray ids;
  // A 2 by 3 grid gives 1 * 2 faces. They go straight into the block, and the array receives their
  // ids.
  ASSERT_EQ(mesh->explodeToBlock(ms, &ids), eOk);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_TRUE(ids[0].safeOpenObject()->isKindOf(OdDbFace::desc()));
  EXPECT_EQ(ids[1].safeOpenObject()->ownerId(), db->getModelSpaceId());
  // A null block is reported through the result here, not thrown as in the append calls above.
  EXPECT_EQ(mesh->explodeToBlock(nullptr, &ids), eNullObjectPointer);
  EXPECT_EQ(OdDbOle2Frame::createObject()->explodeToBlock(ms, &ids), eNotApplicable);
  // a shape whose symbol no shape file gives has nothing to put there
  EXPECT_EQ(OdDbShape::createObject()->explodeToBlock(ms, &ids), eFileNotFound);
  // The failed calls must add no ids, so the two from the first explode are still all there is.
  EXPECT_EQ(ids.size(), 2u);
}
}
