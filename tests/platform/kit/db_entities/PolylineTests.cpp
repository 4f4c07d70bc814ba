// 2-D and 3-D polylines with the vertices they own, and their conversions.
#include "support/Filing.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The position is given z = 0, because in a 2-D polyline the height comes from the polyline's
// elevation. The bulge belongs to the segment that starts at this vertex and is the tangent of a
// quarter of the arc's included angle: 0 is straight, 1 a half circle, and a positive value turns
// counter-clockwise.
OdDb2dVertexPtr vertex2d(double x, double y, double bulge = 0.0,
                         OdDb::Vertex2dType type = OdDb::k2dVertex)
{
  OdDb2dVertexPtr v = OdDb2dVertex::createObject();
  v->setPosition(OdGePoint3d(x, y, 0));
  v->setBulge(bulge);
  v->setVertexType(type);
  return v;
}

OdDb3dPolylineVertexPtr vertex3d(double x, double y, double z)
{
  OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
  v->setPosition(OdGePoint3d(x, y, z));
  return v;
}

// Steps the caller's iterator to its end, so that iterator is used up afterwards and a second
// listing needs a new one. The ids come in vertex order, which lets the tests index the result to
// find a certain vertex.
std::vector<OdDbObjectId> idsOf(const OdDbObjectIteratorPtr& it)
{
  std::vector<OdDbObjectId> ids;
  for (; !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

struct DbPolylineTest : ::testing::Test
{
  // Google Test builds a new fixture object for each test, so no test sees the entities or undo
  // records of another.
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  // The 2 x 2 square with the half circle below its first side, as a 2-D polyline.
  OdDbObjectId addSquare()
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    // The null id is the expected answer here: neither the polyline nor the vertex is in a
    // database yet, and the vertices get their ids when the polyline is added in the last line.
    // Bulge 1 on the run from (0, 0) to (2, 0) makes a half circle of radius 1 through (1, -1).
    EXPECT_TRUE(p->appendVertex(vertex2d(0, 0, 1.0)).isNull()); // waits for the database
    p->appendVertex(vertex2d(2, 0));
    p->appendVertex(vertex2d(2, 2));
    p->appendVertex(vertex2d(0, 2));
    // Closing adds the side from (0, 2) back to (0, 0), so there are four segments on four
    // vertices.
    p->makeClosed();
    p->setElevation(1.0);
    return db->addOdDbObject(p);
  }
};

// Checks ownership first and geometry second. The vertices and the sequence end are database
// objects of their own, and their owner id must be that of the polyline, not of some container
// around it.
TEST_F(DbPolylineTest, VerticesJoinTheDatabaseWithThePolylineAndEndInASequenceEnd)
{
  const OdDbObjectId id = addSquare();
  OdDb2dPolylinePtr p = OdDb2dPolyline::cast(id.safeOpenObject());
  const std::vector<OdDbObjectId> ids = idsOf(p->vertexIterator());
  ASSERT_EQ(ids.size(), 4u);
  for (const OdDbObjectId& v : ids)
  {
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.safeOpenObject()->ownerId(), id);
  }
  OdDbSequenceEndPtr pEnd = p->openSequenceEnd();
  ASSERT_FALSE(pEnd.isNull());
  EXPECT_EQ(pEnd->ownerId(), id);

  double v = 0.0;
  // A parameter counts segments from the start, so a closed polyline of four vertices ends at 4,
  // where an open one would end at 3.
  ASSERT_EQ(p->getEndParam(v), eOk);
  EXPECT_EQ(v, 4.0);
  ASSERT_EQ(p->getDistAtParam(4.0, v), eOk);
  // Three straight sides of 2 give 6, and the half circle of radius 1 gives pi.
  EXPECT_NEAR(v, 6 + kPi, 1e-9);
  ASSERT_EQ(p->getArea(v), eOk);
  // The arc bulges outwards, so half a unit disc, pi / 2, is added to the square's 4.
  EXPECT_NEAR(v, 4 + kPi / 2, 1e-8);
  OdGePoint3d pt;
  ASSERT_EQ(p->getPointAtParam(0.5, pt), eOk);
  // Parameter 0.5 is the middle of the first segment, the lowest point of the half circle; its z
  // of 1 comes from the elevation.
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(1, -1, 1)));
  // The stored vertex has z = 0; vertexPosition adds the polyline's elevation and gives z = 1.
  EXPECT_TRUE(pointsNear(p->vertexPosition(*OdDb2dVertex::cast(ids[2].safeOpenObject())), OdGePoint3d(2, 2, 1)));
}

// Works with the square's vertices v0 to v3. The ids are read before the inserts, so ids[1] still
// names v1 whatever is put in front of it later.
TEST_F(DbPolylineTest, InsertsAfterAVertexAndSkipsErasedOnes)
{
  const OdDbObjectId id = addSquare();
  std::vector<OdDbObjectId> ids = idsOf(OdDb2dPolyline::cast(id.safeOpenObject())->vertexIterator());
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
    // The first argument is the vertex to insert after, so the order becomes v0, v1, added, v2,
    // v3.
    const OdDbObjectId added = p->insertVertexAt(ids[1], vertex2d(3, 1));
    EXPECT_FALSE(added.isNull());
    // A null id means "before the first vertex". The order is now front, v0, v1, added, v2, v3,
    // which is why the added vertex is looked for at index 3 below.
    const OdDbObjectId front = p->insertVertexAt(OdDbObjectId(), vertex2d(-1, -1));
    EXPECT_EQ(front, idsOf(p->vertexIterator()).front());
    // The polyline's own id is a valid object but not one of its vertices, so it cannot mark a
    // place to insert. The next line offers a vertex of the wrong class. Both must throw and leave
    // the count at 6.
    EXPECT_THROW(p->insertVertexAt(id, vertex2d(5, 5)), OdError);
    EXPECT_THROW(p->appendVertex(OdDb3dPolylineVertex::createObject()), OdError);
    ASSERT_EQ(idsOf(p->vertexIterator()).size(), 6u);
    EXPECT_EQ(idsOf(p->vertexIterator())[3], added);
  }
  ids = idsOf(OdDb2dPolyline::cast(id.safeOpenObject())->vertexIterator());
  // The vertex is erased through its own id, without a call on the polyline. The iterator, the
  // count and the start point must all pass over it, so the start moves from (-1, -1) back to (0,
  // 0).
  ids[0].safeOpenObject(OdDb::kForWrite)->erase();
  OdDb2dPolylinePtr p = OdDb2dPolyline::cast(id.safeOpenObject());
  EXPECT_EQ(idsOf(p->vertexIterator()).size(), 5u);
  EXPECT_EQ(p->numVertices(), 5u);
  OdGePoint3d pt;
  p->getStartPoint(pt);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(0, 0, 1)));
}

// startUndoRecord sets the borders between steps, so one undo takes back what was done since the
// previous border. The border after addSquare keeps the undo below from removing the whole
// polyline with the vertex.
TEST_F(DbPolylineTest, UndoTakesAnAppendedVertexOutAgain)
{
  db->startUndoRecord();
  const OdDbObjectId id = addSquare();
  db->startUndoRecord();
  // The undo filer's bytes are kept for comparison, as a vertex count alone would not show whether
  // the rest of the polyline's state came back.
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  OdDbObjectId added;
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
    added = p->appendVertex(vertex2d(-1, 1));
  }
  EXPECT_EQ(OdDb2dPolyline::cast(id.safeOpenObject())->numVertices(), 5u);
  db->startUndoRecord();
  db->undo();
  EXPECT_EQ(OdDb2dPolyline::cast(id.safeOpenObject())->numVertices(), 4u);
  EXPECT_EQ(filedBytes(id.safeOpenObject(), OdDb::kUndoFiler), before);
  db->redo();
  EXPECT_EQ(OdDb2dPolyline::cast(id.safeOpenObject())->numVertices(), 5u);
  // Redo brings back the same vertex object, so the id handed out before the undo is valid again.
  EXPECT_FALSE(added.isErased());

  // a polyline that had no vertex at all gets its empty list back
  db->startUndoRecord();
  // This polyline is added in a record of its own, so the undo takes out the vertex and leaves the
  // empty polyline. With the vertex gone there must be no sequence end either.
  const OdDbObjectId empty = db->addOdDbObject(OdDb3dPolyline::createObject());
  db->startUndoRecord();
  OdDb3dPolyline::cast(empty.safeOpenObject(OdDb::kForWrite))->appendVertex(vertex3d(1, 2, 3));
  db->startUndoRecord();
  db->undo();
  OdDb3dPolylinePtr p3 = OdDb3dPolyline::cast(empty.safeOpenObject());
  EXPECT_EQ(p3->numVertices(), 0u);
  EXPECT_TRUE(p3->vertexIterator()->done());
  EXPECT_TRUE(p3->openSequenceEnd().isNull());
}

// Covers three ways of copying or passing on: a clone with vertices of its own, a colour handed
// down to the vertices, and a transformed copy that leaves its source alone.
TEST_F(DbPolylineTest, ClonesCopyTheVerticesAndPropertiesReachThem)
{
  const OdDbObjectId id = addSquare();
  OdDb2dPolylinePtr pCopy = OdDb2dPolyline::cast(id.safeOpenObject()->clone());
  ASSERT_FALSE(pCopy.isNull());
  // The clone has its four vertices before it is in a database; the ids compared further down
  // exist once it has been added.
  EXPECT_EQ(pCopy->numVertices(), 4u);
  const OdDbObjectId copyId = db->addOdDbObject(pCopy);
  pCopy.release();
  const std::vector<OdDbObjectId> a = idsOf(OdDb2dPolyline::cast(id.safeOpenObject())->vertexIterator());
  const std::vector<OdDbObjectId> b = idsOf(OdDb2dPolyline::cast(copyId.safeOpenObject())->vertexIterator());
  ASSERT_EQ(b.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
  {
    EXPECT_NE(a[i], b[i]);
    EXPECT_EQ(b[i].safeOpenObject()->ownerId(), copyId);
  }
  // The true asks for the colour to be set on the vertices too. Checking vertex 2 of both
  // polylines shows that it reaches the copy's vertices and does not leak into the source's.
  OdDb2dPolyline::cast(copyId.safeOpenObject(OdDb::kForWrite))->setColorIndex(6, true);
  EXPECT_EQ(OdDbEntity::cast(b[2].safeOpenObject())->colorIndex(), 6);
  EXPECT_TRUE(OdDbEntity::cast(a[2].safeOpenObject())->color().isByLayer());

  // a transformed copy moves its own vertices only
  OdDbEntityPtr moved;
  ASSERT_EQ(OdDb2dPolyline::cast(id.safeOpenObject())->getTransformedCopy(
              OdGeMatrix3d().setToTranslation(OdGeVector3d(0, 0, 5)), moved),
            eOk);
  // The translation by 5 along z shows up in the elevation, 1 + 5 = 6, as the polyline lies in a
  // plane parallel to XY.
  EXPECT_NEAR(OdDb2dPolyline::cast(moved)->elevation(), 6.0, 1e-12);
  EXPECT_NEAR(OdDb2dPolyline::cast(id.safeOpenObject())->elevation(), 1.0, 1e-12);
}

// The points are chosen for whole lengths: (0, 0, 0) to (3, 4, 0) is 5, on to (3, 4, 12) is 12,
// and the closing segment back to the start is sqrt(9 + 16 + 144) = 13.
TEST_F(DbPolylineTest, ThreeDPolylinesRunThroughTheirPoints)
{
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  p->appendVertex(vertex3d(0, 0, 0));
  p->appendVertex(vertex3d(3, 4, 0));
  p->appendVertex(vertex3d(3, 4, 12));
  // A control vertex is part of the list but not of the curve. Its place far away would spoil the
  // lengths below if it were counted.
  OdDb3dPolylineVertexPtr ctl = vertex3d(100, 100, 100);
  ctl->setVertexType(OdDb::k3dControlVertex);
  p->appendVertex(ctl);
  EXPECT_THROW(p->appendVertex(OdDb2dVertex::createObject()), OdError);
  const OdDbObjectId id = db->addOdDbObject(p);
  p.release();
  OdDb3dPolylinePtr q = OdDb3dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
  double v = 0.0;
  ASSERT_EQ(q->getDistAtParam(2.0, v), eOk);
  // 5 + 12 at the third point.
  EXPECT_NEAR(v, 17.0, 1e-9);
  // Closing adds the segment of 13, so parameter 3 lies at 30 and explode gives three lines, none
  // of them through the control vertex.
  q->makeClosed();
  ASSERT_EQ(q->getDistAtParam(3.0, v), eOk);
  EXPECT_NEAR(v, 30.0, 1e-9);
  OdRxObjectPtrArray lines;
  ASSERT_EQ(q->explode(lines), eOk);
  EXPECT_EQ(lines.size(), 3u);
  ASSERT_EQ(q->transformBy(OdGeMatrix3d().setToTranslation(OdGeVector3d(1, 0, 0))), eOk);
  OdGePoint3d pt;
  q->getEndPoint(pt);
  // The end of a closed curve is its start, here (0, 0, 0) moved by 1 along x.
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(1, 0, 0)));
  OdGePlane plane;
  // Starts on the other value, so the check below can pass only if getPlane writes its answer.
  OdDb::Planarity planarity = OdDb::kPlanar;
  q->getPlane(plane, planarity);
  EXPECT_EQ(planarity, OdDb::kNonPlanar);
}

// The vertices differ in bulge and width, and the elevation and colour are set, so that something
// lost on the way to the 2-D polyline and back shows in the final comparison of bytes.
TEST(DbPolylineConversion, LightWeightAndTwoDPolylinesConvertBothWays)
{
  OdDbPolylinePtr lw = OdDbPolyline::createObject();
  // After the point come the bulge and the start and end widths of the segment that begins here.
  lw->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 0.1, 0.2);
  lw->addVertexAt(1, OdGePoint2d(4, 0));
  lw->addVertexAt(2, OdGePoint2d(4, 3), -0.25);
  lw->setClosed(true);
  lw->setElevation(2.0);
  lw->setColorIndex(1);
  OdDb2dPolylinePtr p2 = OdDb2dPolyline::createObject();
  ASSERT_EQ(lw->convertTo(p2, false), eOk);
  EXPECT_EQ(p2->numVertices(), 3u);
  EXPECT_TRUE(p2->isClosed());
  EXPECT_EQ(p2->colorIndex(), 1);
  double a = 0, b = 0;
  lw->getArea(a);
  p2->getArea(b);
  EXPECT_NEAR(a, b, 1e-8);
  OdDbPolylinePtr back = OdDbPolyline::createObject();
  ASSERT_EQ(back->convertFrom(p2, false), eOk);
  // Equal bytes from the copy filer cover the whole filed state, widths and bulges included, which
  // the single checks above do not look at.
  EXPECT_EQ(filedBytes(back, OdDb::kCopyFiler), filedBytes(lw, OdDb::kCopyFiler));
  // An entity that is not a polyline is refused with a result code, not an exception.
  EXPECT_EQ(back->convertFrom(OdDbLine::createObject(), false), eIllegalEntityType);
}

// The header goes through without vertices, then vertices go through one at a time, so a failure
// points at the one or the other.
TEST(DbPolylineFiling, HeadersAndVerticesRoundTrip)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  p->setPolyType(OdDb::k2dQuadSplinePoly);
  p->setElevation(3.5);
  p->setNormal(OdGeVector3d(0, 1, 1));
  p->setDefaultStartWidth(0.5);
  p->setLinetypeGenerationOn();
  p->makeClosed();
  OdDb2dPolylinePtr q = OdDb2dPolyline::cast(dxfRoundTrip(p));
  EXPECT_EQ(q->polyType(), OdDb::k2dQuadSplinePoly);
  EXPECT_EQ(q->elevation(), 3.5);
  // The comparison is with what p returns, since the (0, 1, 1) passed in is not of unit length.
  EXPECT_TRUE(vectorsNear(q->normal(), p->normal(), 1e-15));
  EXPECT_EQ(q->defaultStartWidth(), 0.5);
  EXPECT_TRUE(q->isLinetypeGenerationOn());
  EXPECT_TRUE(q->isClosed());

  // The same values are filed for every 2-D vertex type listed, as the type must survive next to
  // the tangent and the bulge and not be derived from them.
  for (OdDb::Vertex2dType type : {OdDb::k2dVertex, OdDb::k2dSplineCtlVertex, OdDb::k2dSplineFitVertex,
                                  OdDb::k2dCurveFitVertex})
  {
    OdDb2dVertexPtr v = vertex2d(1, 2, 0.3, type);
    v->setStartWidth(0.1);
    v->setEndWidth(0.2);
    v->setTangent(1.25);
    v->useTangent();
    OdDb2dVertexPtr w = OdDb2dVertex::cast(dxfRoundTrip(v));
    EXPECT_EQ(w->vertexType(), type);
    EXPECT_EQ(w->position(), v->position());
    EXPECT_EQ(w->bulge(), 0.3);
    EXPECT_EQ(w->endWidth(), 0.2);
    EXPECT_TRUE(w->isTangentUsed());
    EXPECT_EQ(w->tangent(), 1.25);
  }
  OdDb3dPolylineVertexPtr v3 = vertex3d(1, 2, 3);
  v3->setVertexType(OdDb::k3dFitVertex);
  OdDb3dPolylineVertexPtr w3 = OdDb3dPolylineVertex::cast(dxfRoundTrip(v3));
  EXPECT_EQ(w3->vertexType(), OdDb::k3dFitVertex);
  EXPECT_EQ(w3->position(), OdGePoint3d(1, 2, 3));
}
}

namespace
{
// The types of the live vertices in order, and their positions.
std::vector<int> vertexTypes(const OdDb2dPolyline* p, std::vector<OdGePoint3d>* at = nullptr)
{
  // Positions are added behind whatever the caller's vector already holds, so it should be empty
  // when passed in. They are the vertices' own, without the polyline's elevation.
  std::vector<int> types;
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity());
    types.push_back(int(v->vertexType()));
    if (at)
      at->push_back(v->position());
  }
  return types;
}
} // namespace

TEST_F(DbPolylineTest, SplineFitSamplesTheFrameAndRefitsInPlace)
{
  const OdDbObjectId id = addSquare();
  OdDb2dPolylinePtr p = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
  // A closed frame of four: four spans of three segments, wrapping round.
  ASSERT_EQ(eOk, p->splineFit(OdDb::k2dQuadSplinePoly, 3));
  std::vector<OdGePoint3d> at;
  std::vector<int> types = vertexTypes(p, &at);
  // The four frame vertices stay in front and 4 x 3 = 12 fit vertices follow. A closed curve needs
  // no extra end point; an open one has one fit vertex more than it has segments.
  ASSERT_EQ(4u + 12u, types.size());
  EXPECT_EQ(std::vector<int>(4, int(OdDb::k2dSplineCtlVertex)), std::vector<int>(types.begin(), types.begin() + 4));
  EXPECT_EQ(std::vector<int>(12, int(OdDb::k2dSplineFitVertex)), std::vector<int>(types.begin() + 4, types.end()));
  EXPECT_EQ(OdDb::k2dQuadSplinePoly, p->polyType());
  // A quadratic periodic spline starts between the first two frame vertices.
  EXPECT_TRUE(pointsNear(at[4], OdGePoint3d(1, 0, 0)));
  // The geometry runs through the fit vertices only and stays inside the frame.
  double end = 0.0;
  ASSERT_EQ(eOk, p->getEndParam(end));
  // Twelve fit vertices on a closed curve make twelve segments; counting the frame as well would
  // give 16.
  EXPECT_EQ(12.0, end);
  // A second fit replaces the first fit's vertices.
  ASSERT_EQ(eOk, p->splineFit());
  types = vertexTypes(p);
  EXPECT_EQ(4u + 4u * 8u, types.size());
  EXPECT_EQ(OdDb::k2dCubicSplinePoly, p->polyType());
}

// Refused calls are tried in a row on one polyline: too few vertices, a type that is not a spline,
// and no segments. Afterwards the vertex types and the polyline type must be as they were, so the
// arguments are checked before anything is changed.
TEST_F(DbPolylineTest, SplineFitRefusesWhatItCannotFit)
{
  OdDb2dPolylinePtr single = OdDb2dPolyline::createObject();
  single->appendVertex(vertex2d(1, 1));
  const OdDbObjectId id = db->addOdDbObject(single);
  OdDb2dPolylinePtr p = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
  EXPECT_EQ(eInvalidInput, p->splineFit());
  p->appendVertex(vertex2d(3, 1));
  EXPECT_EQ(eInvalidInput, p->splineFit(OdDb::k2dFitCurvePoly, 8));
  EXPECT_EQ(eInvalidInput, p->splineFit(OdDb::k2dCubicSplinePoly, 0));
  EXPECT_EQ((std::vector<int>{0, 0}), vertexTypes(p));
  EXPECT_EQ(OdDb::k2dSimplePoly, p->polyType());
  // Two points: the curve is their line, from the first to the last.
  ASSERT_EQ(eOk, p->splineFit(OdDb::k2dCubicSplinePoly, 2));
  std::vector<OdGePoint3d> at;
  // Type 1 is a frame vertex and 2 a fit vertex. Two segments on an open curve need three points:
  // both ends and the middle at (2, 1).
  EXPECT_EQ((std::vector<int>{1, 1, 2, 2, 2}), vertexTypes(p, &at));
  EXPECT_TRUE(pointsNear(at[2], OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(pointsNear(at[3], OdGePoint3d(2, 1, 0)));
  EXPECT_TRUE(pointsNear(at[4], OdGePoint3d(3, 1, 0)));
}

namespace
{
// The first members describe the polyline to build and the rest what the fit should make of it; a
// test that uses only the frame can leave the others empty.
struct FitCase
{
  const char* name;
  std::vector<OdGePoint2d> frame;
  bool closed;
  std::vector<int> types;         // vertex types after the fit, in order
  double radius;                  // every vertex this far from the origin (0: not checked)
  double bulge;                   // every segment's bulge
};

// Adds the polyline to the database and hands it back open for write, with its id in the last
// parameter. The bulge of 0.5 on each vertex is there to be replaced: no case expects it, so a
// bulge that the fit leaves alone fails the check.
OdDb2dPolylinePtr frameOf(const OdDbDatabasePtr& db, const FitCase& c, OdDbObjectId& id)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  for (const OdGePoint2d& q : c.frame)
    p->appendVertex(vertex2d(q.x, q.y, 0.5));
  if (c.closed)
    p->makeClosed();
  id = db->addOdDbObject(p);
  return OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
}
}

// The curve fit puts a vertex where two tangent arcs meet after each own
// vertex; vertices on a circle give that circle's arcs, collinear ones straight halves.
TEST_F(DbPolylineTest, CurveFitJoinsTangentArcsThroughTheVertices)
{
  // The bulge is the tangent of a quarter of the angle: 45 / 4 = 11.25 degrees, which is pi / 16.
  // Frame vertices 90 degrees apart get a joint between them, so each arc spans 45 degrees.
  const double eighth = std::tan(kPi / 16);  // a 45 degree arc
  // In the type lists 0 is an own vertex and 3 a fitted one. An open frame of n gets n - 1 joints,
  // 3 + 2 = 5; a closed one gets n, 4 + 4 = 8.
  const FitCase cases[] = {
    {"quarter circles, open", {{10, 0}, {0, 10}, {-10, 0}}, false, {0, 3, 0, 3, 0}, 10, eighth},
    {"circle, closed", {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}, true, {0, 3, 0, 3, 0, 3, 0, 3}, 10, eighth},
    {"collinear", {{0, 0}, {5, 0}, {10, 0}}, false, {0, 3, 0, 3, 0}, 0, 0.0},
    {"two vertices", {{0, 0}, {4, 0}}, false, {0, 3, 0}, 0, 0.0},
  };
  for (const FitCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbObjectId id;
    OdDb2dPolylinePtr p = frameOf(db, c, id);
    ASSERT_EQ(eOk, p->curveFit());
    EXPECT_EQ(OdDb::k2dFitCurvePoly, p->polyType());
    std::vector<OdGePoint3d> at;
    EXPECT_EQ(c.types, vertexTypes(p, &at));
    size_t k = 0;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step(), ++k)
    {
      OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity());
      if (c.radius > 0)
        EXPECT_NEAR(OdGeVector3d(at[k].x, at[k].y, 0).length(), c.radius, 1e-9) << k;
      // No segment starts at the last vertex of an open polyline, so its bulge is expected to be 0
      // and not the arc's.
      const bool lastOfOpen = !c.closed && k + 1 == c.types.size();
      EXPECT_NEAR(v->bulge(), lastOfOpen ? 0.0 : c.bulge, 1e-9) << k;
      // The own vertices carry the tangent the arcs were fitted to; the joints carry none.
      EXPECT_EQ(v->isTangentUsed(), v->vertexType() == OdDb::k2dVertex) << k;
    }
    // Picks out the collinear case, where each joint lies in the middle of its segment: 2.5 and
    // 7.5.
    if (c.frame.size() == 3 && c.radius == 0)
    {
      EXPECT_TRUE(pointsNear(at[1], OdGePoint3d(2.5, 0, 0)));
      EXPECT_TRUE(pointsNear(at[3], OdGePoint3d(7.5, 0, 0)));
    }
  }
}

// One polyline goes through curve fit, curve fit, spline, curve fit and straight. Each step must
// start from the own vertices alone; if a fit took the former fit's vertices as its frame, the
// counts would grow.
TEST_F(DbPolylineTest, RefitsReplaceTheFitAndStraighteningRemovesIt)
{
  const FitCase c{"arc", {{10, 0}, {0, 10}, {-10, 0}}, false, {}, 0, 0};
  OdDbObjectId id;
  OdDb2dPolylinePtr p = frameOf(db, c, id);
  ASSERT_EQ(eOk, p->curveFit());
  ASSERT_EQ(eOk, p->curveFit());
  EXPECT_EQ((std::vector<int>{0, 3, 0, 3, 0}), vertexTypes(p));
  // Here the polyline type chooses the kind of fit, and the segment count is the drawing's 8.
  ASSERT_EQ(eOk, p->convertToPolyType(OdDb::k2dCubicSplinePoly));
  EXPECT_EQ(3u + 9u, vertexTypes(p).size());  // an open frame of 3 falls to degree 2: one span of 8
  ASSERT_EQ(eOk, p->convertToPolyType(OdDb::k2dFitCurvePoly));
  EXPECT_EQ((std::vector<int>{0, 3, 0, 3, 0}), vertexTypes(p));
  ASSERT_EQ(eOk, p->straighten());
  std::vector<OdGePoint3d> at;
  EXPECT_EQ((std::vector<int>{0, 0, 0}), vertexTypes(p, &at));
  EXPECT_TRUE(pointsNear(at[1], OdGePoint3d(0, 10, 0)));
  EXPECT_EQ(OdDb::k2dSimplePoly, p->polyType());
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity());
    // The bulge of 0.5 the frame was built with does not come back: the curve fit replaced it, and
    // straightening sets 0.
    EXPECT_EQ(0.0, v->bulge());
    EXPECT_FALSE(v->isTangentUsed());
  }
  // A simple polyline keeps its arcs; one vertex cannot be fitted.
  OdDbObjectId squareId = addSquare();
  OdDb2dPolylinePtr square = OdDb2dPolyline::cast(squareId.safeOpenObject(OdDb::kForWrite));
  ASSERT_EQ(eOk, square->straighten());
  // The square was never fitted, so straighten succeeds without touching the half circle of its
  // first side.
  EXPECT_EQ(1.0, OdDb2dVertex::cast(square->vertexIterator()->entity())->bulge());
  OdDb2dPolylinePtr single = OdDb2dPolyline::createObject();
  single->appendVertex(vertex2d(1, 1));
  EXPECT_EQ(eInvalidInput, single->curveFit());
}

// A curve-fitted polyline not yet in a drawing keeps its fit vertices in order.
TEST_F(DbPolylineTest, CurveFitOutsideADrawingAndTheDrawingsSplineSettings)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  for (double x : {0.0, 5.0, 10.0})
    p->appendVertex(vertex2d(x, 0));
  // Fits while the vertices have no ids yet; adding the polyline afterwards must keep own and
  // fitted vertices in turn.
  ASSERT_EQ(eOk, p->curveFit());
  const OdDbObjectId id = db->addOdDbObject(p);
  EXPECT_EQ((std::vector<int>{0, 3, 0, 3, 0}), vertexTypes(OdDb2dPolyline::cast(id.safeOpenObject())));
  // SPLINETYPE 5 and SPLINESEGS 2: a quadratic of two segments a span.
  db->setSPLINETYPE(5);
  db->setSPLINESEGS(2);
  OdDb2dPolylinePtr q = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
  ASSERT_EQ(eOk, q->splineFit());
  EXPECT_EQ(OdDb::k2dQuadSplinePoly, q->polyType());
  // The curve fit's joints are dropped first, which leaves three frame vertices. A quadratic over
  // three is one span, and two segments on it need three points.
  EXPECT_EQ((std::vector<int>{1, 1, 1, 2, 2, 2}), vertexTypes(q));
}

TEST_F(DbPolylineTest, ThreeDPolylinesSplineFitAndStraighten)
{
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  for (int i = 0; i < 4; ++i)
    p->appendVertex(vertex3d(i, i % 2, i * 2));
  const OdDbObjectId id = db->addOdDbObject(p);
  p = OdDb3dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
  // The cases run on the same polyline and build on each other: the refused ones expect the 7 fit
  // vertices of the case before them, so their order matters.
  const struct
  {
    const char* name;
    OdDb::Poly3dType type;
    OdInt16 segments;
    OdResult result;
    size_t fitVertices;
  } cases[] = {
    {"cubic, one span", OdDb::k3dCubicSplinePoly, 4, eOk, 5},
    {"quadratic, two spans", OdDb::k3dQuadSplinePoly, 3, eOk, 7},
    {"no segments", OdDb::k3dCubicSplinePoly, 0, eInvalidInput, 7},
    {"not a spline", OdDb::k3dSimplePoly, 8, eInvalidInput, 7},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, p->splineFit(c.type, c.segments));
    std::vector<int> types;
    std::vector<OdGePoint3d> at;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
    {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(it->entity());
      types.push_back(int(v->vertexType()));
      at.push_back(v->position());
    }
    // An open frame of 4 has 4 - degree spans: a cubic has 1, with 4 segments and 5 points, and a
    // quadratic has 2, with 6 segments and 7 points.
    std::vector<int> expected(4, int(OdDb::k3dControlVertex));
    expected.insert(expected.end(), c.fitVertices, int(OdDb::k3dFitVertex));
    EXPECT_EQ(expected, types);
    // The curve runs from the first frame vertex to the last.
    EXPECT_TRUE(pointsNear(at[4], OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(pointsNear(at.back(), OdGePoint3d(3, 1, 6)));
    OdGePoint3d end;
    ASSERT_EQ(eOk, p->getEndPoint(end));
    EXPECT_TRUE(pointsNear(end, OdGePoint3d(3, 1, 6)));
  }
  EXPECT_EQ(OdDb::k3dQuadSplinePoly, p->polyType());
  ASSERT_EQ(eOk, p->splineFit());  // the drawing's: cubic, 8 segments
  EXPECT_EQ(OdDb::k3dCubicSplinePoly, p->polyType());
  EXPECT_EQ(4u + 9u, p->numVertices());
  // Straightening drops the 9 fit vertices and turns the control vertices back into simple ones.
  ASSERT_EQ(eOk, p->straighten());
  EXPECT_EQ(OdDb::k3dSimplePoly, p->polyType());
  EXPECT_EQ(4u, p->numVertices());
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
    EXPECT_EQ(OdDb::k3dSimpleVertex, OdDb3dPolylineVertex::cast(it->entity())->vertexType());
  OdDb3dPolylinePtr single = OdDb3dPolyline::createObject();
  single->appendVertex(vertex3d(1, 1, 1));
  EXPECT_EQ(eInvalidInput, single->splineFit());
}

// The extents of polylines with widths take in the outline of each segment:
// constant, tapered, a segment's own, bulged (beyond its centre when the
// width is wider than the arc), and a 2-D polyline's default width.
TEST_F(DbPolylineTest, WidthsWidenTheExtents)
{
  struct Vertex
  {
    double x, y, bulge, start, end;
  };
  struct Case
  {
    const char* name;
    std::vector<Vertex> vertices;
    OdGePoint3d low, high;
  };
  // The bounds follow from half the width. The half circle of radius 5 about (5, 0) with width 2
  // reaches radius 6, so x runs from -1 to 11 and y down to -6. With radius 1 and width 4 the
  // inner edge lies at 1 - 2 = -1, past the centre, which lifts the upper bound to y = 1. In the
  // tapered arc the outer radius grows from 5 to 6, so the lowest point, -5.5092, comes slightly
  // after the middle.
  const Case cases[] = {
      {"constant", {{0, 0, 0, 2, 2}, {10, 0, 0, 2, 2}}, {0, -1, 0}, {10, 1, 0}},
      {"tapered", {{0, 0, 0, 0, 4}, {10, 0, 0, 0, 0}}, {0, -2, 0}, {10, 2, 0}},
      {"a segment's own", {{0, 0, 0, 1, 1}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}}, {0, -0.5, 0}, {10, 10, 0}},
      {"a half circle", {{0, 0, 1, 2, 2}, {10, 0, 0, 0, 0}}, {-1, -6, 0}, {11, 0, 0}},
      {"wider than the arc", {{0, 0, 1, 4, 4}, {2, 0, 0, 0, 0}}, {-2, -3, 0}, {4, 1, 0}},
      {"a tapered half circle", {{0, 0, 1, 0, 2}, {10, 0, 0, 0, 0}}, {-0.0101, -5.5092, 0}, {11, 0, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    for (const Vertex& v : c.vertices)
      p->addVertexAt(p->numVerts(), OdGePoint2d(v.x, v.y), v.bulge, v.start, v.end);
    OdGeExtents3d extents;
    ASSERT_EQ(p->getGeomExtents(extents), eOk);
    // Points along a tapered arc come within a few thousandths of it.
    EXPECT_TRUE(pointsNear(extents.minPoint(), c.low, 5e-3)) << extents.minPoint().x << ", " << extents.minPoint().y;
    EXPECT_TRUE(pointsNear(extents.maxPoint(), c.high, 5e-3)) << extents.maxPoint().x << ", " << extents.maxPoint().y;
  }

  OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
  // The vertices appended below are given no width, so the 1 to either side of the line can come
  // only from these defaults.
  old->setDefaultStartWidth(2.0);
  old->setDefaultEndWidth(2.0);
  const OdDbObjectId id = db->addOdDbObject(old);
  old->appendVertex(vertex2d(0, 0));
  old->appendVertex(vertex2d(10, 0));
  OdGeExtents3d extents;
  ASSERT_EQ(OdDb2dPolyline::cast(id.safeOpenObject())->getGeomExtents(extents), eOk);
  EXPECT_TRUE(pointsNear(extents.minPoint(), OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(pointsNear(extents.maxPoint(), OdGePoint3d(10, 1, 0)));
}
