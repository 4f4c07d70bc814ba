/*
 * Tests circular arcs in space and in the plane: how they are built, measured, intersected, moved
 * and refused. Tables give input and expected result, and some rows drive both the spatial and the
 * planar class, so that the two must agree. In space, angles run counter-clockwise about the
 * normal, starting at the reference vector, and much of the expected output follows from that.
 * After several refused calls the arc is checked to be as it was.
 */
#include "GeTestSupport.h"

#include <kit/GeCircArc2d.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeLine2d.h>
#include <kit/GeLine3d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GePlane.h>

#include <cmath>

using namespace getest;

namespace
{
const double kR2 = std::sqrt(0.5);

// Unit circle about the origin in the XY plane, with angle 0 on the X axis. Since the radius is 1,
// angles equal lengths, and the point at angle a is (cos a, sin a, 0).
OdGeCircArc3d unitArc(double start = 0.0, double end = 2 * kPi)
{
  return OdGeCircArc3d(OdGePoint3d::kOrigin, Z, X, 1.0, start, end);
}
}

TEST(GeCircArc, ThroughThreePoints)
{
  // A frame of a tilted plane for a circle about (1, 2, 3) of radius 2.
  OdGeVector3d n = OdGeVector3d(1, 1, 1).normal(), u = n.perpVector(), v = n.crossProduct(u);
  // Since v = n x u, growing angles turn counter-clockwise about n, so points taken at rising
  // angles must give back n itself and not -n.
  auto onTilted = [&](double a) { return OdGePoint3d(1, 2, 3) + (u * std::cos(a) + v * std::sin(a)) * 2.0; };
  struct Row
  {
    const char* name;
    OdGePoint3d p1, p2, p3, center;
    double radius, sweep;
    OdGeVector3d normal;
  };
  // The middle point decides which way round the arc goes. From (1, 0, 0) to (-1, 0, 0), passing
  // (0, 1, 0) gives normal Z and passing (0, -1, 0) gives -Z, so the sweep stays positive. The
  // tilted row runs from angle 0.3 to 4.0, a sweep of 3.7.
  const Row rows[] = {
    {"upper half", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1.0, kPi, Z},
    {"lower half", {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, 1.0, kPi, -Z},
    {"three quarters", {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}, 1.0, 1.5 * kPi, Z},
    {"tilted", onTilted(0.3), onTilted(2.0), onTilted(4.0), {1, 2, 3}, 2.0, 3.7, n},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    OdGeError status = OdGe::kOk;
    OdGeCircArc3d arc;
    arc.set(r.p1, r.p2, r.p3, status);
    ASSERT_EQ(status, OdGe::kOk);
    EXPECT_TRUE(near(arc.center(), r.center));
    EXPECT_NEAR(arc.radius(), r.radius, 1e-12);
    EXPECT_TRUE(near(arc.normal(), r.normal));
    EXPECT_NEAR(arc.endAng() - arc.startAng(), r.sweep, 1e-12);
    EXPECT_TRUE(near(arc.startPoint(), r.p1));
    EXPECT_TRUE(near(arc.endPoint(), r.p3));
    EXPECT_TRUE(arc.isOn(r.p2));
    EXPECT_NEAR(arc.length(), r.radius * r.sweep, 1e-12);
  }
  // The full circle through three points, as the add-ins build it.
  OdGeCircArc3d circle(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0));
  circle.setAngles(circle.startAng(), circle.startAng() + 2 * kPi);
  EXPECT_NEAR(circle.length(), 2 * kPi, 1e-12);
  EXPECT_TRUE(circle.isClosed());
}

TEST(GeCircArc, ThreePointFailures)
{
  const OdGePoint3d a(0, 0, 0), b(1, 1, 0), c(2, 0, 0);
  struct Row
  {
    OdGePoint3d p1, p2, p3;
    OdGeError status;
    OdResult code;
  };
  // The status tells which arguments coincide, while the exception carries the same code for all
  // three pairs. A middle point 1e-13 off the chord still counts as on it, within the tolerance.
  const Row rows[] = {
    {a, a, c, OdGe::kEqualArg1Arg2, eInvalidInput},
    {a, b, a, OdGe::kEqualArg1Arg3, eInvalidInput},
    {a, b, b, OdGe::kEqualArg2Arg3, eInvalidInput},
    {a, OdGePoint3d(1, 0, 0), c, OdGe::kLinearlyDependentArg1Arg2Arg3, eDegenerateGeometry},
    {a, OdGePoint3d(1, 1e-13, 0), c, OdGe::kLinearlyDependentArg1Arg2Arg3, eDegenerateGeometry},
  };
  for (const Row& r : rows)
  {
    // The arc starts out with known values, so that the checks after the call can show that a
    // failed set left centre and radius alone.
    OdGeCircArc3d arc(OdGePoint3d(5, 5, 5), Z, 3.0);
    OdGeError status = OdGe::kOk;
    arc.set(r.p1, r.p2, r.p3, status);
    EXPECT_EQ(status, r.status);
    EXPECT_TRUE(near(arc.center(), OdGePoint3d(5, 5, 5)));
    EXPECT_EQ(arc.radius(), 3.0);
    EXPECT_EQ(errorCode([&] { arc.set(r.p1, r.p2, r.p3); }), r.code);
    OdGeCircArc2d flat;
    EXPECT_EQ(errorCode([&] { flat.set(r.p1.convert2d(), r.p2.convert2d(), r.p3.convert2d()); }), r.code);
  }
}

// A bulge is the tangent of a quarter of the sweep: 1 gives a half circle, tan(pi/8) a quarter.
// Its sign gives the direction, positive being counter-clockwise from start to end.
TEST(GeCircArc, FromBulge)
{
  const double quarter = std::tan(kPi / 8);
  struct Row
  {
    OdGePoint2d start, end;
    double bulge;
    OdGePoint2d center, onArc;
    double radius, sweep;
  };
  // The last row by hand: half the chord is 2, so the arc rises 0.5 * 2 = 1 from it. The radius is
  // (2 * 2 + 1 * 1) / (2 * 1) = 2.5, which puts the centre 1.5 on the other side, at (2, 1.5), and
  // the arc's middle at (2, -1).
  const Row rows[] = {
    {{-1, 0}, {1, 0}, 1.0, {0, 0}, {0, -1}, 1.0, kPi},
    {{-1, 0}, {1, 0}, -1.0, {0, 0}, {0, 1}, 1.0, kPi},
    {{1, 0}, {0, 1}, quarter, {0, 0}, {kR2, kR2}, 1.0, kPi / 2},
    {{1, 0}, {0, 1}, -quarter, {1, 1}, {1 - kR2, 1 - kR2}, 1.0, kPi / 2},
    {{0, 0}, {4, 0}, 0.5, {2, 1.5}, {2, -1}, 2.5, 4 * std::atan(0.5)},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.bulge);
    OdGeCircArc2d arc;
    arc.set(r.start, r.end, r.bulge);
    EXPECT_TRUE(near(arc.center(), r.center));
    EXPECT_NEAR(arc.radius(), r.radius, 1e-12);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), r.sweep, 1e-12);
    EXPECT_EQ(arc.isClockWise(), r.bulge < 0);
    EXPECT_TRUE(near(arc.startPoint(), r.start));
    EXPECT_TRUE(near(arc.endPoint(), r.end));
    EXPECT_TRUE(arc.isOn(r.onArc));

    // The same arc in space, in a plane at height 2.
    OdGeCircArc3d spatial;
    spatial.set(r.start.convert3d(2), r.end.convert3d(2), r.bulge, Z);
    EXPECT_TRUE(near(spatial.center(), r.center.convert3d(2)));
    EXPECT_TRUE(near(spatial.startPoint(), r.start.convert3d(2)));
    EXPECT_TRUE(near(spatial.endPoint(), r.end.convert3d(2)));
    EXPECT_TRUE(spatial.isOn(r.onArc.convert3d(2)));
  }
  OdGeCircArc2d arc;
  EXPECT_EQ(errorCode([&] { arc.set(OdGePoint2d(0, 0), OdGePoint2d(1, 0), 0.0); }), eDegenerateGeometry);
  EXPECT_EQ(errorCode([&] { arc.set(OdGePoint2d(1, 0), OdGePoint2d(1, 0), 1.0); }), eInvalidInput);
  OdGeCircArc3d spatial;
  // The chord climbs along Z, so no plane with normal Z holds both ends.
  EXPECT_EQ(errorCode([&] { spatial.set(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 1), 1.0, Z); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { spatial.set(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), 1.0, OdGeVector3d::kIdentity); }),
            eInvalidInput);
}

TEST(GeCircArc, DefinitionsAndLengths)
{
  OdGeCircArc3d circle(OdGePoint3d(1, 1, 1), Z, 2.0);
  EXPECT_NEAR(circle.length(), 4 * kPi, 1e-12);
  circle.setAngles(circle.startAng(), circle.startAng() + kPi);
  EXPECT_NEAR(circle.length(), 2 * kPi, 1e-12);
  // Length is radius times angle: from 0.5 to 1.5 on radius 2 makes 2. The way back divides, 1.0 /
  // 2 = 0.5, and a length beyond the end is held at the end angle.
  EXPECT_NEAR(circle.length(0.5, 1.5), 2.0, 1e-12);
  EXPECT_NEAR(circle.paramAtLength(0.0, 1.0), 0.5, 1e-12);
  EXPECT_NEAR(circle.paramAtLength(0.0, 100.0), kPi, 1e-12);

  // An end below the start comes up by whole turns; more than a turn is cut.
  circle.setAngles(1.0, 0.5);
  EXPECT_NEAR(circle.endAng() - circle.startAng(), 2 * kPi - 0.5, 1e-12);
  circle.setAngles(0.0, 10.0);
  EXPECT_NEAR(circle.endAng(), 2 * kPi, 1e-12);

  // The reference vector is made perpendicular to the normal.
  OdGeCircArc3d arc(OdGePoint3d::kOrigin, Z, OdGeVector3d(1, 0, 1), 1.0, 0.0, kPi);
  EXPECT_TRUE(near(arc.refVec(), X));
  arc.setAxes(X, Z);
  // Angle 0 now lies along the reference vector Z. A quarter turn about X takes Z to X x Z = -Y,
  // hence (0, -1, 0) below.
  EXPECT_TRUE(near(arc.startPoint(), OdGePoint3d(0, 0, 1)));
  EXPECT_TRUE(near(arc.evalPoint(kPi / 2), OdGePoint3d(0, -1, 0)));

  EXPECT_EQ(errorCode([&] { arc.setRadius(-1.0); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { arc.setAxes(Z, Z * 2); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { arc.setAxes(OdGeVector3d::kIdentity, X); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { arc.setAngles(0.0, NAN); }), eInvalidInput);
  EXPECT_NEAR(arc.radius(), 1.0, 0.0);

  // Derivatives: the tangent is perpendicular to the radius, of length r.
  OdGeVector3dArray d;
  OdGePoint3d p = circle.evalPoint(0.7, 2, d);
  EXPECT_NEAR(d[0].dotProduct(p - circle.center()), 0.0, 1e-12);
  EXPECT_NEAR(d[0].length(), 2.0, 1e-12);
  EXPECT_TRUE(near(d[1], (circle.center() - p)));
}

TEST(GeCircArc, ClosestPoints)
{
  OdGeCircArc3d quarter = unitArc(0.0, kPi / 2);
  struct Row
  {
    OdGePoint3d point, closest;
  };
  // The answer is as if the point were dropped into the arc's plane, pulled to the circle, and
  // held to the nearer end when that falls outside the sweep: (-1, -0.5, 0) is 1.80 from (0, 1, 0)
  // and 2.06 from (1, 0, 0). From the axis all points of the arc are equally near, and the start
  // is the answer.
  const Row rows[] = {
    {{2, 2, 5}, {kR2, kR2, 0}},     {{-1, -0.5, 0}, {0, 1, 0}}, {{2, -0.1, 0}, {1, 0, 0}},
    {{0.5, 0, 0}, {1, 0, 0}},       {{0, 0, 3}, {1, 0, 0}},     {{0, 0.2, 0}, {0, 1, 0}},
  };
  for (const Row& r : rows)
  {
    EXPECT_TRUE(near(quarter.closestPointTo(r.point), r.closest));
    EXPECT_NEAR(quarter.distanceTo(r.point), r.point.distanceTo(r.closest), 1e-12);
  }
  OdGeCircArc3d dot(OdGePoint3d(1, 2, 3), Z, 0.0);
  EXPECT_TRUE(near(dot.closestPointTo(OdGePoint3d(5, 5, 5)), OdGePoint3d(1, 2, 3)));
  EXPECT_NEAR(dot.length(), 0.0, 0.0);

  // Closest pairs with other curves.
  OdGeCircArc3d circle = unitArc();
  OdGePoint3d onOther;
  OdGeLineSeg3d above(OdGePoint3d(-5, 2, 0), OdGePoint3d(5, 2, 0));
  EXPECT_TRUE(near(circle.closestPointTo(above, onOther), OdGePoint3d(0, 1, 0), 1e-9));
  EXPECT_TRUE(near(onOther, OdGePoint3d(0, 2, 0), 1e-9));
  EXPECT_TRUE(near(above.closestPointTo(circle, onOther), OdGePoint3d(0, 2, 0), 1e-9));
  EXPECT_TRUE(near(onOther, OdGePoint3d(0, 1, 0), 1e-9));
  OdGeLine3d line(OdGePoint3d(7, 3, 0), X);
  EXPECT_NEAR(circle.distanceTo(line), 2.0, 1e-9);
  OdGeCircArc3d apart(OdGePoint3d(5, 0, 0), Z, 1.0);
  EXPECT_TRUE(near(circle.closestPointTo(apart, onOther), OdGePoint3d(1, 0, 0), 1e-9));
  EXPECT_TRUE(near(onOther, OdGePoint3d(4, 0, 0), 1e-9));
  OdGePointOnCurve3d a, b;
  circle.getClosestPointTo(apart, a, b);
  // The point on a curve refers to the circle itself, not to a copy, so it must not be used after
  // the circle is gone.
  EXPECT_EQ(a.curve(), &circle);
  EXPECT_TRUE(near(b.point(), OdGePoint3d(4, 0, 0), 1e-9));
  EXPECT_EQ(errorCode([] { OdGePointOnCurve3d().point(); }), eInvalidInput);
}

TEST(GeCircArc, IntersectionsWithLines)
{
  struct Row
  {
    const char* name;
    double start, end;
    OdGePoint3d a, b;
    bool segment;
    int count;
    OdGePoint3d p1, p2;
  };
  // Points come in the order of the line, not of the arc: the upper half starts at (1, 0, 0), yet
  // (-1, 0, 0) is first because the segment comes from the left. A segment counts only crossings
  // within its ends, while an unbounded line through the same points counts both. The last two
  // rows bracket the tolerance at the arc's start, 5e-11 being accepted and 1e-9 not.
  const Row rows[] = {
    {"through the centre", 0, 2 * kPi, {-5, 0, 0}, {5, 0, 0}, true, 2, {-1, 0, 0}, {1, 0, 0}},
    {"tangent", 0, 2 * kPi, {-5, 1, 0}, {5, 1, 0}, true, 1, {0, 1, 0}, {}},
    {"missing", 0, 2 * kPi, {-5, 2, 0}, {5, 2, 0}, true, 0, {}, {}},
    {"segment inside", 0, 2 * kPi, {0, 0, 0}, {0.5, 0, 0}, true, 0, {}, {}},
    {"segment from inside out", 0, 2 * kPi, {0, 0, 0}, {5, 0, 0}, true, 1, {1, 0, 0}, {}},
    {"unbounded line from inside", 0, 2 * kPi, {0, 0, 0}, {0.5, 0, 0}, false, 2, {-1, 0, 0}, {1, 0, 0}},
    {"across the plane on the circle", 0, 2 * kPi, {1, 0, -1}, {1, 0, 1}, true, 1, {1, 0, 0}, {}},
    {"across the plane inside", 0, 2 * kPi, {0.5, 0, -1}, {0.5, 0, 1}, true, 0, {}, {}},
    {"parallel above", 0, 2 * kPi, {-5, 0, 1}, {5, 0, 1}, true, 0, {}, {}},
    {"upper half, crossing at its ends", 0, kPi, {-5, 0, 0}, {5, 0, 0}, true, 2, {-1, 0, 0}, {1, 0, 0}},
    {"upper half, line below", 0, kPi, {-5, -0.5, 0}, {5, -0.5, 0}, true, 0, {}, {}},
    {"upper half, one of two", 0, kPi, {-2, -1, 0}, {2, 1, 0}, true, 1, {2 / std::sqrt(5.0), 1 / std::sqrt(5.0), 0}, {}},
    {"a hair before the start", 0.5, 1.0, {0, 0, 0}, {2 * std::cos(0.5 - 5e-11), 2 * std::sin(0.5 - 5e-11), 0}, true,
     1, {std::cos(0.5), std::sin(0.5), 0}, {}},
    {"clearly before the start", 0.5, 1.0, {0, 0, 0}, {2 * std::cos(0.5 - 1e-9), 2 * std::sin(0.5 - 1e-9), 0}, true,
     0, {}, {}},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    OdGeCircArc3d arc = unitArc(r.start, r.end);
    std::unique_ptr<OdGeLinearEnt3d> line(r.segment ? static_cast<OdGeLinearEnt3d*>(new OdGeLineSeg3d(r.a, r.b))
                                                    : new OdGeLine3d(r.a, r.b));
    // -1 is no valid count, so a call that leaves n untouched fails even in rows that expect 0.
    int n = -1;
    OdGePoint3d p1, p2;
    EXPECT_EQ(arc.intersectWith(*line, n, p1, p2), r.count > 0);
    EXPECT_EQ(n, r.count);
    if (r.count > 0)
    {
      EXPECT_TRUE(near(p1, r.p1));
    }
    if (r.count > 1)
    {
      EXPECT_TRUE(near(p2, r.p2));
    }
    if (r.a.z == 0 && r.b.z == 0)
    {
      OdGeCircArc2d flat(OdGePoint2d::kOrigin, 1.0, r.start, r.end);
      OdGeLineSeg2d seg2(r.a.convert2d(), r.b.convert2d());
      OdGeLine2d line2(r.a.convert2d(), r.b.convert2d());
      OdGePoint2d q1, q2;
      int m = -1;
      flat.intersectWith(r.segment ? static_cast<const OdGeLinearEnt2d&>(seg2) : line2, m, q1, q2);
      EXPECT_EQ(m, r.count);
      if (r.count > 0)
      {
        EXPECT_TRUE(near(q1, r.p1.convert2d()));
      }
    }
  }
}

TEST(GeCircArc, IntersectionsOfArcs)
{
  const double h = std::sqrt(3.0) / 2;
  struct Row
  {
    const char* name;
    OdGeCircArc3d a, b;
    bool meets;
    int count;
    OdGePoint3d p1, p2;
  };
  // Touching circles yield one point, not two: outside when the centre distance is the sum of the
  // radii (2 = 1 + 1), inside when it is the difference (2 = 5 - 3). Coincident circles share all
  // their points, so there is no finite answer and they report false with a count of 0, as
  // separate ones do.
  const Row rows[] = {
    {"crossing", unitArc(), OdGeCircArc3d(OdGePoint3d(1, 0, 0), Z, 1.0), true, 2, {0.5, h, 0}, {0.5, -h, 0}},
    {"crossing, upper half only", unitArc(0, kPi), OdGeCircArc3d(OdGePoint3d(1, 0, 0), Z, 1.0), true, 1, {0.5, h, 0}, {}},
    {"touching outside", unitArc(), OdGeCircArc3d(OdGePoint3d(2, 0, 0), Z, 1.0), true, 1, {1, 0, 0}, {}},
    {"touching inside", OdGeCircArc3d(OdGePoint3d::kOrigin, Z, 5.0), OdGeCircArc3d(OdGePoint3d(2, 0, 0), Z, 3.0), true,
     1, {5, 0, 0}, {}},
    {"apart", unitArc(), OdGeCircArc3d(OdGePoint3d(5, 0, 0), Z, 1.0), false, 0, {}, {}},
    {"one inside the other", OdGeCircArc3d(OdGePoint3d::kOrigin, Z, 5.0), OdGeCircArc3d(OdGePoint3d(2, 0, 0), Z, 1.0),
     false, 0, {}, {}},
    {"concentric", unitArc(), OdGeCircArc3d(OdGePoint3d::kOrigin, Z, 2.0), false, 0, {}, {}},
    {"coincident", unitArc(), OdGeCircArc3d(OdGePoint3d::kOrigin, -Z, 1.0), false, 0, {}, {}},
    {"perpendicular planes", unitArc(), OdGeCircArc3d(OdGePoint3d::kOrigin, Y, 1.0), true, 2, {1, 0, 0}, {-1, 0, 0}},
    {"perpendicular, touching", unitArc(), OdGeCircArc3d(OdGePoint3d(0, 1, 1), Y, 1.0), true, 1, {0, 1, 0}, {}},
    {"parallel planes", unitArc(), OdGeCircArc3d(OdGePoint3d(0, 0, 1), Z, 1.0), false, 0, {}, {}},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    int n = -1;
    OdGePoint3d p1, p2;
    EXPECT_EQ(r.a.intersectWith(r.b, n, p1, p2), r.meets);
    EXPECT_EQ(n, r.count);
    // Either order of the points.
    OdGePoint3d found[2] = {p1, p2}, wanted[2] = {r.p1, r.p2};
    for (int i = 0; i < r.count; ++i)
    {
      bool any = false;
      for (int j = 0; j < r.count; ++j)
        any = any || found[j].isEqualTo(wanted[i], OdGeTol(1e-9));
      EXPECT_TRUE(any) << i;
    }
    EXPECT_EQ(r.b.intersectWith(r.a, n, p1, p2), r.meets);
    EXPECT_EQ(n, r.count);
    OdGePoint3d back[2] = {p1, p2};
    for (int i = 0; i < r.count; ++i)
    {
      bool any = false;
      for (int j = 0; j < r.count; ++j)
        any = any || back[j].isEqualTo(wanted[i], OdGeTol(1e-9));
      EXPECT_TRUE(any) << i;
    }
  }
  // The planar arcs of the same kind.
  OdGeCircArc2d a(OdGePoint2d::kOrigin, 1.0), b(OdGePoint2d(1, 0), 1.0);
  int n = 0;
  OdGePoint2d q1, q2;
  EXPECT_TRUE(a.intersectWith(b, n, q1, q2));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(q1.y), h, 1e-12);
  // n still holds 2 from the call before, so this also shows that a miss sets it to 0.
  EXPECT_FALSE(a.intersectWith(OdGeCircArc2d(OdGePoint2d::kOrigin, 1.0), n, q1, q2));
  EXPECT_EQ(n, 0);
}

TEST(GeCircArc, PlanesAndArcs)
{
  const double h = std::sqrt(3.0) / 2;
  struct Row
  {
    const char* name;
    OdGePlane plane;
    int count;
    OdGePoint3d p1;
  };
  const Row rows[] = {
    {"cutting", OdGePlane(OdGePoint3d(0.5, 0, 0), X), 2, {0.5, -h, 0}},
    {"tangent", OdGePlane(OdGePoint3d(1, 0, 0), X), 1, {1, 0, 0}},
    {"missing", OdGePlane(OdGePoint3d(2, 0, 0), X), 0, {}},
    {"parallel", OdGePlane(OdGePoint3d(0, 0, 1), Z), 0, {}},
    {"holding the circle", OdGePlane::kXYPlane, 0, {}},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    int n = -1;
    OdGePoint3d p1, p2;
    EXPECT_EQ(unitArc().intersectWith(r.plane, n, p1, p2), r.count > 0);
    EXPECT_EQ(n, r.count);
    if (r.count > 0)
    {
      EXPECT_TRUE(r.plane.isOn(p1) && unitArc().isOn(p1));
    }
    if (r.count > 1)
    {
      EXPECT_TRUE(r.plane.isOn(p2) && !p1.isEqualTo(p2));
    }
  }
  // A circle tilted by 45 degrees above the XY plane: its lowest point.
  OdGeCircArc3d tilted(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 1, 1), 1.0);
  OdGePoint3d onPlane;
  OdGePoint3d onArc = tilted.closestPointToPlane(OdGePlane::kXYPlane, onPlane);
  // The normal leans 45 degrees, so the circle reaches 1 * sin 45 = 0.707 above and below its
  // centre at height 2.
  EXPECT_NEAR(onArc.z, 2 - kR2, 1e-12);
  EXPECT_TRUE(near(onPlane, OdGePoint3d(onArc.x, onArc.y, 0)));
  // Cutting the plane: a crossing point, on both.
  OdGeCircArc3d low(OdGePoint3d(0, 0, 0.5), OdGeVector3d(0, 1, 1), 1.0);
  // The centre is now only 0.5 high, less than the reach of 0.707, so the circle passes through
  // the plane and the distance is 0.
  onArc = low.closestPointToPlane(OdGePlane::kXYPlane, onPlane);
  EXPECT_NEAR(onArc.z, 0.0, 1e-12);
  EXPECT_TRUE(near(onArc, onPlane));
  OdGePlane plane;
  tilted.getPlane(plane);
  EXPECT_TRUE(plane.isOn(tilted.evalPoint(1.0)));
  EXPECT_TRUE(plane.normal().isParallelTo(tilted.normal()));
}

TEST(GeCircArc, TransformsExtentsAndReversal)
{
  OdGeCircArc3d arc = unitArc(0.0, kPi / 2);
  OdGeExtents3d box;
  ASSERT_TRUE(arc.getGeomExtents(box));
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(1, 1, 0)));
  OdGeCircArc3d tilted(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 1, 1), 2.0);
  ASSERT_TRUE(tilted.getGeomExtents(box));
  // A full circle reaches r * sqrt(1 - n * n) along an axis, n being the unit normal's part on it:
  // 2 along X, where n is 0, and 2 * 0.707 along Y and Z.
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(-1, 1 - 2 * kR2, 1 - 2 * kR2)));
  EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(3, 1 + 2 * kR2, 1 + 2 * kR2)));

  OdGeCircArc3d moved = arc;
  // Scaling acts first, then the turn about X: the end goes from (0, 1, 0) to (0, 2, 0) and on to
  // (0, 0, 2).
  moved.transformBy(OdGeMatrix3d::rotation(kPi / 2, X) * OdGeMatrix3d::scaling(2.0));
  EXPECT_NEAR(moved.radius(), 2.0, 1e-12);
  EXPECT_TRUE(near(moved.startPoint(), OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(near(moved.endPoint(), OdGePoint3d(0, 0, 2)));
  EXPECT_NEAR(moved.length(), kPi, 1e-12);

  OdGeCircArc3d mirrored = arc;
  mirrored.mirror(OdGePlane::kYZPlane);
  EXPECT_TRUE(near(mirrored.startPoint(), OdGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(near(mirrored.endPoint(), OdGePoint3d(0, 1, 0)));
  // A mirror reverses the sense of turning. The flipped normal makes up for it, so the arc still
  // runs by growing angles from the image of the start to the image of the end.
  EXPECT_TRUE(near(mirrored.normal(), -Z));

  // Scaling one axis alone would make an ellipse, which this type cannot hold, and a factor of
  // zero leaves a single point. Neither refused call may change the arc, as the comparison after
  // them checks.
  EXPECT_EQ(errorCode([&] { arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))); }), eNotApplicable);
  EXPECT_EQ(errorCode([&] { arc.transformBy(OdGeMatrix3d::scaling(0.0)); }), eDegenerateGeometry);
  EXPECT_TRUE(arc.isEqualTo(unitArc(0.0, kPi / 2)));

  OdGeCircArc3d reversed = arc;
  reversed.reverseParam();
  EXPECT_TRUE(near(reversed.startPoint(), arc.endPoint()));
  EXPECT_TRUE(near(reversed.endPoint(), arc.startPoint()));
  EXPECT_TRUE(reversed.isOn(OdGePoint3d(kR2, kR2, 0)));
  // This point lies on the rest of the circle, so it catches a reversal that swaps the ends but
  // takes the other way round.
  EXPECT_FALSE(reversed.isOn(OdGePoint3d(-kR2, kR2, 0)));

  OdGeCurve3d *a = nullptr, *b = nullptr;
  arc.getSplitCurves(kPi / 4, a, b);
  ASSERT_TRUE(a && b);
  // The first piece keeps the angles of the whole arc, so pi/4 is its end. Both pieces are new
  // objects that the caller deletes.
  EXPECT_TRUE(near(a->evalPoint(kPi / 4), OdGePoint3d(kR2, kR2, 0)));
  EXPECT_NEAR(a->length() + b->length(), arc.length(), 1e-12);
  delete a;
  delete b;
}

TEST(GeCircArc, PlanarArcsRunInTheirOwnSense)
{
  // The last argument makes the arc clockwise. Angles then count in that sense, so the end at pi/2
  // lies at (0, -1) and not at (0, 1).
  OdGeCircArc2d cw(OdGePoint2d::kOrigin, 1.0, 0.0, kPi / 2, OdGeVector2d::kXAxis, true);
  EXPECT_TRUE(near(cw.endPoint(), OdGePoint2d(0, -1)));
  EXPECT_TRUE(cw.isOn(OdGePoint2d(kR2, -kR2)));
  EXPECT_FALSE(cw.isOn(OdGePoint2d(kR2, kR2)));
  EXPECT_EQ(cw.type(), OdGe::kCircArc2d);
  OdGePoint2d p;
  EXPECT_TRUE(cw.hasStartPoint(p) && cw.hasEndPoint(p));
  double period = 0;
  EXPECT_FALSE(cw.isPeriodic(period));
  EXPECT_TRUE(OdGeCircArc2d(OdGePoint2d::kOrigin, 1.0).isPeriodic(period));
  EXPECT_NEAR(period, 2 * kPi, 1e-15);

  OdGeCircArc2d mirrored = cw;
  mirrored.mirror(OdGeLine2d::kXAxis);
  EXPECT_FALSE(mirrored.isClockWise());
  EXPECT_TRUE(near(mirrored.endPoint(), OdGePoint2d(0, 1)));
  EXPECT_EQ(errorCode([&] { mirrored.transformBy(OdGeMatrix2d()); }), eOk);

  OdGeCircArc2d reversed = cw;
  reversed.reverseParam();
  // Reversal swaps the ends but keeps the same points, so the middle at (kR2, -kR2) stays on the
  // arc.
  EXPECT_TRUE(near(reversed.startPoint(), OdGePoint2d(0, -1)));
  EXPECT_TRUE(near(reversed.endPoint(), OdGePoint2d(1, 0)));
  EXPECT_TRUE(reversed.isOn(OdGePoint2d(kR2, -kR2)));
}
