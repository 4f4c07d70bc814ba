/*
 * Checks planes: how they are built, what they refuse, and how they measure, project, intersect
 * and transform. Many tests walk a table of rows whose names are put in the trace, so a failure
 * tells its row. Expected values are worked out by hand from small integer coordinates. The last
 * test turns to vectors and measures their angle within a plane. Apart from constants such as
 * kXYPlane, every plane is local to its test, so the tests may run in any order.
 */
#include "GeTestSupport.h"

#include <kit/GeLine3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GePlane.h>

#include <cmath>

using namespace getest;

TEST(GePlane, Constructions)
{
  // onIt is a point that the plane must contain, and normal is the unit normal expected whatever
  // the length of the input vectors.
  struct Row
  {
    const char* name;
    OdGePlane plane;
    OdGePoint3d onIt;
    OdGeVector3d normal;
  };
  // The normal of a plane by axes is u cross v: (2, 0, 0) x (1, 0, 3) = (0, -6, 0), hence -Y. The
  // coefficients 0, 0, 2, -4 mean 2z - 4 = 0, the plane z = 2.
  const Row rows[] = {
    {"default", OdGePlane(), {3, 4, 0}, Z},
    {"XY", OdGePlane::kXYPlane, {3, 4, 0}, Z},
    {"YZ", OdGePlane::kYZPlane, {0, 3, 4}, X},
    {"ZX", OdGePlane::kZXPlane, {3, 0, 4}, Y},
    {"point and normal", OdGePlane(OdGePoint3d(0, 0, 2), Z * 5), {7, 8, 2}, Z},
    {"point and axes", OdGePlane(OdGePoint3d(1, 1, 1), X * 2, OdGeVector3d(1, 0, 3)), {4, 1, 7}, -Y},
    {"three points", OdGePlane(OdGePoint3d(0, 0, 1), OdGePoint3d(1, 0, 1), OdGePoint3d(0, 1, 1)), {5, 5, 1}, Z},
    {"coefficients", OdGePlane(0, 0, 2, -4), {9, -9, 2}, Z},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(near(r.plane.normal(), r.normal));
    EXPECT_TRUE(r.plane.isOn(r.onIt));
    // Stepping 1e-6 off the plane must be noticed, so the default tolerance has to be finer than
    // that.
    EXPECT_FALSE(r.plane.isOn(r.onIt + r.normal * 1e-6));
    // The distance is positive on the side the normal points to.
    EXPECT_NEAR(r.plane.signedDistanceTo(r.onIt + r.normal * 2.5), 2.5, 1e-12);
    double a, b, c, d;
    r.plane.getCoefficients(a, b, c, d);
    // Checks the convention ax + by + cz + d = 0, with d on the same side as the other terms.
    EXPECT_NEAR(a * r.onIt.x + b * r.onIt.y + c * r.onIt.z + d, 0.0, 1e-12);
  }
  // A plane by normal takes its axes by the arbitrary axis rule, like the world-plane matrix.
  OdGePlane byNormal(OdGePoint3d::kOrigin, OdGeVector3d(1, 2, 3));
  OdGePoint3d o;
  OdGeVector3d u, v;
  byNormal.getCoordSystem(o, u, v);
  OdGeMatrix3d frame = OdGeMatrix3d::planeToWorld(OdGeVector3d(1, 2, 3));
  EXPECT_TRUE(near(u, frame.getCsXAxis()));
  EXPECT_TRUE(near(v, frame.getCsYAxis()));
  // Axes are kept as given.
  OdGePlane byAxes(OdGePoint3d(1, 2, 3), X * 2, OdGeVector3d(1, 1, 0));
  // get hands back the stored axes, neither made unit length nor squared up, so evalPoint and
  // paramOf work in oblique coordinates.
  byAxes.get(o, u, v);
  EXPECT_TRUE(near(o, OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(near(u, X * 2));
  EXPECT_TRUE(near(v, OdGeVector3d(1, 1, 0)));
  // (1, 2, 3) + 1 * (2, 0, 0) + 2 * (1, 1, 0) = (5, 4, 3).
  EXPECT_TRUE(near(byAxes.evalPoint(OdGePoint2d(1, 2)), OdGePoint3d(5, 4, 3)));
  // The point lies 4 above the plane; the height is dropped and the parameters are those of (5, 4,
  // 3).
  EXPECT_TRUE(near(byAxes.paramOf(OdGePoint3d(5, 4, 7)), OdGePoint2d(1, 2)));
}

TEST(GePlane, DegenerateDefinitionsAreRefused)
{
  const OdGePoint3d p(1, 1, 1);
  EXPECT_EQ(errorCode([&] { OdGePlane(p, OdGeVector3d::kIdentity); }), eInvalidInput);
  // Parallel axes have a zero cross product and so give no normal.
  EXPECT_EQ(errorCode([&] { OdGePlane(p, X, X * 3); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { OdGePlane(p, X, OdGeVector3d::kIdentity); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { OdGePlane(p, p, OdGePoint3d(2, 2, 2)); }), eInvalidInput);
  // The three points lie on one line, which leaves the plane undetermined.
  EXPECT_EQ(errorCode([&] { OdGePlane(p, OdGePoint3d(2, 2, 2), OdGePoint3d(3, 3, 3)); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { OdGePlane(0, 0, 0, 1); }), eInvalidInput);

  // A valid plane that the two failing calls below must leave untouched; the last two checks read
  // it again.
  OdGePlane plane(OdGePoint3d(0, 0, 5), Z);
  EXPECT_EQ(errorCode([&] { plane.set(p, X, -X); }), eInvalidInput);
  // Scaling y by 0 flattens the plane z = 5 into a line. This has its own error code, unlike a bad
  // definition.
  EXPECT_EQ(errorCode([&] { plane.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1))); }), eDegenerateGeometry);
  EXPECT_TRUE(plane.isOn(OdGePoint3d(3, 3, 5)));
  EXPECT_TRUE(near(plane.normal(), Z));
}

TEST(GePlane, ClosestPointsAndProjections)
{
  EXPECT_TRUE(near(OdGePlane::kXYPlane.closestPointTo(OdGePoint3d(5, 6, 7)), OdGePoint3d(5, 6, 0)));
  // Unlike signedDistanceTo, distanceTo has no sign: the point below the plane still gives 7.
  EXPECT_NEAR(OdGePlane::kXYPlane.distanceTo(OdGePoint3d(5, 6, -7)), 7.0, 1e-12);
  OdGePlane tilted(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 1, 1));
  // The plane is y + z = 1 and the foot is (0, 0.5, 0.5). The two checks pin it down without
  // naming it: it is on the plane, and the way to it runs along the normal.
  OdGePoint3d foot = tilted.closestPointTo(OdGePoint3d(0, 3, 3));
  EXPECT_TRUE(tilted.isOn(foot));
  EXPECT_TRUE((OdGePoint3d(0, 3, 3) - foot).isParallelTo(tilted.normal()));

  OdGePoint3d projected;
  // Going down 2 along (1, 0, -1) also moves 2 in x, from (1, 1, 2) to (3, 1, 0).
  EXPECT_TRUE(OdGePlane::kXYPlane.project(OdGePoint3d(1, 1, 2), OdGeVector3d(1, 0, -1), projected));
  EXPECT_TRUE(near(projected, OdGePoint3d(3, 1, 0)));
  // A direction within the plane never reaches it. The member reports this by returning false,
  // while odgeProject and odgeProjection raise eInvalidInput.
  EXPECT_FALSE(OdGePlane::kXYPlane.project(OdGePoint3d(1, 1, 2), X, projected));
  EXPECT_TRUE(near(odgeProject(OdGePoint3d(1, 1, 2), OdGePlane::kXYPlane, Z), OdGePoint3d(1, 1, 0)));
  EXPECT_EQ(errorCode([] { odgeProject(OdGePoint3d(1, 1, 2), OdGePlane::kXYPlane, Y); }), eInvalidInput);

  OdGeMatrix3d m = odgeProjection(OdGePlane(OdGePoint3d(0, 0, 1), Z), OdGeVector3d(1, 0, -1));
  EXPECT_TRUE(near(m * OdGePoint3d(1, 1, 3), OdGePoint3d(3, 1, 1)));
  EXPECT_EQ(errorCode([] { odgeProjection(OdGePlane::kXYPlane, X); }), eInvalidInput);
}

TEST(GePlane, RelationsBetweenPlanes)
{
  struct Row
  {
    const char* name;
    OdGePlane a, b;
    bool parallel, coplanar, perpendicular, equal;
  };
  // Coplanarity ignores the sense of the normal but equality does not, which is what the second
  // row separates. The first row shows that planes with different origins can still be equal.
  const Row rows[] = {
    {"same", OdGePlane::kXYPlane, OdGePlane(OdGePoint3d(4, 4, 0), Z), true, true, false, true},
    {"opposite normal", OdGePlane::kXYPlane, OdGePlane(OdGePoint3d(4, 4, 0), -Z), true, true, false, false},
    {"parallel apart", OdGePlane::kXYPlane, OdGePlane(OdGePoint3d(0, 0, 1), Z), true, false, false, false},
    {"perpendicular", OdGePlane::kXYPlane, OdGePlane::kZXPlane, false, false, true, false},
    {"oblique", OdGePlane::kXYPlane, OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d(0, 1, 1)), false, false, false, false},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.a.isParallelTo(r.b), r.parallel);
    EXPECT_EQ(r.a.isCoplanarTo(r.b), r.coplanar);
    EXPECT_EQ(r.a.isPerpendicularTo(r.b), r.perpendicular);
    EXPECT_EQ(r.a == r.b, r.equal);
    OdGeLine3d line;
    // Parallel planes give no line, and coplanar ones count as parallel here. The line is read
    // only after a true result.
    EXPECT_EQ(r.a.intersectWith(r.b, line), !r.parallel);
    if (!r.parallel)
    {
      EXPECT_TRUE(r.a.isOn(line.pointOnLine()) && r.b.isOn(line.pointOnLine()));
      // A second point on both planes confirms the line's direction, which one point alone would
      // leave open.
      EXPECT_TRUE(r.a.isOn(line.evalPoint(7.0)) && r.b.isOn(line.evalPoint(7.0)));
    }
  }
  // The common line's base point is the point of it nearest this plane's origin.
  OdGeLine3d cut;
  // The planes z = 0 and x = 5 meet in a line along y. Its point nearest (3, 4, 0) is (5, 4, 0);
  // the other plane's origin plays no part.
  ASSERT_TRUE(OdGePlane(OdGePoint3d(3, 4, 0), Z).intersectWith(OdGePlane(OdGePoint3d(5, 9, 9), X), cut));
  EXPECT_TRUE(near(cut.pointOnLine(), OdGePoint3d(5, 4, 0)));
  // XY and ZX meet along the X axis.
  OdGeLine3d line;
  ASSERT_TRUE(OdGePlane::kXYPlane.intersectWith(OdGePlane::kZXPlane, line));
  EXPECT_TRUE(line.isColinearTo(OdGeLine3d::kXAxis));
  // Tolerance of the caller: a normal 1e-6 off is parallel at 1e-5.
  OdGePlane nearly(OdGePoint3d::kOrigin, OdGeVector3d(1e-6, 0, 1));
  EXPECT_FALSE(OdGePlane::kXYPlane.isParallelTo(nearly));
  EXPECT_TRUE(OdGePlane::kXYPlane.isCoplanarTo(nearly, OdGeTol(1e-5)));
}

TEST(GePlane, FramesAndTransforms)
{
  // A plane with oblique, non-unit axes: the frame is orthonormal, u first.
  OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 2, 0), OdGeVector3d(-1, 1, 0));
  OdGeMatrix3d toWorld = odgePlaneToWorld(plane), toPlane = odgeWorldToPlane(plane);
  EXPECT_TRUE(near(toWorld * OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(near(toWorld * OdGePoint3d(1, 0, 0), OdGePoint3d(1, 3, 3)));
  EXPECT_TRUE(near(toWorld * OdGePoint3d(0, 1, 0), OdGePoint3d(0, 2, 3)));
  EXPECT_TRUE(near(toWorld * OdGePoint3d(0, 0, 1), OdGePoint3d(1, 2, 4)));
  EXPECT_TRUE((toWorld * toPlane).isEqualTo(OdGeMatrix3d::kIdentity));
  // In plane coordinates z is the height above the plane, here 8 - 3 = 5.
  EXPECT_NEAR((toPlane * OdGePoint3d(5, 5, 8)).z, plane.signedDistanceTo(OdGePoint3d(5, 5, 8)), 1e-12);
  // The member forms answer as the functions do.
  EXPECT_TRUE(OdGeMatrix3d().setToWorldToPlane(plane).isEqualTo(toPlane));
  EXPECT_TRUE(OdGeMatrix3d::planeToWorld(plane).isEqualTo(toWorld));
  EXPECT_NEAR(plane.signedDistanceTo(OdGePoint3d(5, 5, 8).orthoProject(plane)), 0.0, 1e-12);
  EXPECT_TRUE(near(OdGePoint3d(5, 5, 8).project(plane, OdGeVector3d(0, 0, 1)), OdGePoint3d(5, 5, 3)));

  OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 2), Z));
  // The point is 3 above z = 2, so its image is 3 below, at z = -1.
  EXPECT_TRUE(near(mirror * OdGePoint3d(1, 1, 5), OdGePoint3d(1, 1, -1)));

  OdGePlane moved = plane;
  // A quarter turn about Z takes (x, y) to (-y, x): the origin (1, 2, 3) goes to (-2, 1, 3). The u
  // axis becomes (-2, 0, 0), its length of 2 kept.
  moved.transformBy(OdGeMatrix3d::rotation(kPi / 2, Z, OdGePoint3d::kOrigin));
  OdGePoint3d o;
  OdGeVector3d u, v;
  moved.getCoordSystem(o, u, v);
  EXPECT_TRUE(near(o, OdGePoint3d(-2, 1, 3)));
  EXPECT_TRUE(near(u, OdGeVector3d(-2, 0, 0)));
  EXPECT_TRUE(near(moved.normal(), plane.normal()));

  OdGePlane reversed = plane;
  // Turning the normal round keeps the base point, so the planes remain coplanar yet are no longer
  // equal.
  reversed.reverseNormal();
  EXPECT_TRUE(near(reversed.normal(), -plane.normal()));
  EXPECT_TRUE(reversed.isCoplanarTo(plane));
  EXPECT_FALSE(reversed == plane);
  EXPECT_TRUE(near(reversed.pointOnPlane(), plane.pointOnPlane()));
}

TEST(GeVector3d, AngleOnPlaneIsTheProjectionsTurnFromTheUAxisAboutTheNormal)
{
  struct Row
  {
    const char* name;
    OdGeVector3d vector;
    OdGePlane plane;
    double angle;
  };
  // Angles run counterclockwise about the normal from 0 up to a full turn, so -Y gives 3/2 pi and
  // not -1/2 pi. The plane with axes X and -Y has the normal -Z, which turns the quarter for Y
  // into three quarters. The last two vectors have no projection to measure, and the answer for
  // them is 0.
  const Row rows[] = {
    {"along u", X, OdGePlane::kXYPlane, 0.0},
    {"a quarter turn", Y * 3, OdGePlane::kXYPlane, kPi / 2},
    {"three quarters", -Y, OdGePlane::kXYPlane, 3 * kPi / 2},
    {"out of the plane", OdGeVector3d(1, 1, 7), OdGePlane::kXYPlane, kPi / 4},
    {"reversed normal", Y, OdGePlane(OdGePoint3d(), X, -Y), 3 * kPi / 2},
    {"tilted plane", OdGeVector3d(0, 1, 1), OdGePlane(OdGePoint3d(5, 5, 5), OdGeVector3d(0, 1, 1), X), 0.0},
    {"along the normal", Z, OdGePlane::kXYPlane, 0.0},
    {"zero", OdGeVector3d(), OdGePlane::kXYPlane, 0.0},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(r.vector.angleOnPlane(r.plane), r.angle, 1e-12);
  }
  // the u axis of a plane by normal is the arbitrary axis rule's
  OdGePlane byNormal(OdGePoint3d(), Z);
  OdGePoint3d origin;
  OdGeVector3d u, v;
  byNormal.get(origin, u, v);
  EXPECT_NEAR(u.angleOnPlane(byNormal), 0.0, 1e-12);
  // v must be a quarter turn ahead of u, not behind it, so this also checks the handedness of the
  // axes.
  EXPECT_NEAR(v.angleOnPlane(byNormal), kPi / 2, 1e-12);
}
