/*
 * Checks segments, rays and unbounded lines against points, planes and each other, in space and in
 * the plane. Many tests are tables giving a kind and two points, which make3d() and make2d() turn
 * into an entity held by its base class, so one loop body serves the three kinds. Several loops
 * repeat rows of height zero with the planar classes and expect the same answer. The remaining
 * tests cover parameters, tolerances, splitting and transforms, and use errorCode() to confirm
 * that degenerate or unbounded input is refused.
 */
#include "GeTestSupport.h"

#include <kit/GeLine2d.h>
#include <kit/GeLine3d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GePlane.h>
#include <kit/GeRay2d.h>
#include <kit/GeRay3d.h>

#include <cmath>
#include <memory>

using namespace getest;

namespace
{
// The kind decides where the parameter is bounded: at 0 and 1 for a segment, at 0 for a ray,
// nowhere for a line.
enum Kind
{
  Seg,
  Ray,
  Line
};

// The straight entity of the kind through (from a, through b).
std::unique_ptr<OdGeLinearEnt3d> make3d(Kind kind, const OdGePoint3d& a, const OdGePoint3d& b)
{
  // The two points must differ for a ray or a line, whose constructors raise eDegenerateGeometry
  // otherwise; a segment accepts equal points.
  switch (kind)
  {
  case Seg: return std::unique_ptr<OdGeLinearEnt3d>(new OdGeLineSeg3d(a, b));
  case Ray: return std::unique_ptr<OdGeLinearEnt3d>(new OdGeRay3d(a, b));
  default: return std::unique_ptr<OdGeLinearEnt3d>(new OdGeLine3d(a, b));
  }
}

// Takes spatial points so that the same table row can feed both factories; the height is dropped,
// so callers check first that it is zero.
std::unique_ptr<OdGeLinearEnt2d> make2d(Kind kind, const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdGePoint2d p = a.convert2d(), q = b.convert2d();
  switch (kind)
  {
  case Seg: return std::unique_ptr<OdGeLinearEnt2d>(new OdGeLineSeg2d(p, q));
  case Ray: return std::unique_ptr<OdGeLinearEnt2d>(new OdGeRay2d(p, q));
  default: return std::unique_ptr<OdGeLinearEnt2d>(new OdGeLine2d(p, q));
  }
}
}

TEST(GeLinear, IntersectionsOfStraightEntities)
{
  struct Row
  {
    const char* name;
    Kind k1;
    OdGePoint3d a1, b1;
    Kind k2;
    OdGePoint3d a2, b2;
    bool meets;
    OdGePoint3d at;
  };
  const OdGePoint3d o(0, 0, 0), x2(2, 0, 0);
  // An intersection means one single common point. Collinear segments that overlap share endlessly
  // many and report false, while those that share just an end report true. The rows at 5e-11 and
  // 1e-9 bracket the default tolerance from both sides.
  const Row rows[] = {
    {"crossing", Seg, o, x2, Seg, {1, -1, 0}, {1, 1, 0}, true, {1, 0, 0}},
    {"touching at an end", Seg, o, x2, Seg, {1, 0, 0}, {1, 2, 0}, true, {1, 0, 0}},
    {"carriers meet off the second", Seg, o, x2, Seg, {1, 1, 0}, {1, 3, 0}, false, {}},
    {"just within tolerance", Seg, o, x2, Seg, {1, 5e-11, 0}, {1, 1, 0}, true, {1, 0, 0}},
    {"just beyond tolerance", Seg, o, x2, Seg, {1, 1e-9, 0}, {1, 1, 0}, false, {}},
    {"skew", Seg, o, x2, Seg, {1, -1, 1}, {1, 1, 1}, false, {}},
    {"parallel", Seg, o, x2, Seg, {0, 1, 0}, {2, 1, 0}, false, {}},
    {"collinear overlapping", Seg, o, x2, Seg, {1, 0, 0}, {3, 0, 0}, false, {}},
    {"collinear end to end", Seg, o, {1, 0, 0}, Seg, {1, 0, 0}, {2, 0, 0}, true, {1, 0, 0}},
    {"collinear end to end reversed", Seg, o, {1, 0, 0}, Seg, {2, 0, 0}, {1, 0, 0}, true, {1, 0, 0}},
    {"collinear apart", Seg, o, {1, 0, 0}, Seg, {2, 0, 0}, {3, 0, 0}, false, {}},
    {"collinear unbounded lines", Line, o, {1, 0, 0}, Line, {5, 0, 0}, {7, 0, 0}, false, {}},
    {"line reaches the segment", Seg, o, x2, Line, {1, 1, 0}, {1, 3, 0}, true, {1, 0, 0}},
    {"ray points away", Seg, o, x2, Ray, {1, 1, 0}, {1, 3, 0}, false, {}},
    {"ray points towards", Seg, o, x2, Ray, {1, 3, 0}, {1, 1, 0}, true, {1, 0, 0}},
    {"ray touches a ray at its origin", Ray, o, {1, 0, 0}, Ray, {-1, 0, 0}, {-2, 0, 0}, false, {}},
    {"collinear rays meeting at origins", Ray, o, {1, 0, 0}, Ray, o, {-1, 0, 0}, true, {0, 0, 0}},
    {"degenerate segment", Seg, {1, 0, 0}, {1, 0, 0}, Seg, {1, -1, 0}, {1, 1, 0}, false, {}},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    auto e1 = make3d(r.k1, r.a1, r.b1), e2 = make3d(r.k2, r.a2, r.b2);
    // No row expects (9, 9, 9), so a call that reports a hit without writing the point is caught.
    OdGePoint3d p(9, 9, 9), q(9, 9, 9);
    EXPECT_EQ(e1->intersectWith(*e2, p), r.meets);
    // The answer must not depend on which entity is asked.
    EXPECT_EQ(e2->intersectWith(*e1, q), r.meets);
    if (r.meets)
    {
      // For the row starting 5e-11 off the first segment, a point on either entity passes within
      // 1e-10.
      EXPECT_TRUE(near(p, r.at, 1e-10));
      EXPECT_TRUE(near(q, r.at, 1e-10));
    }
    // The same in the plane, except where only height separates them.
    if (r.a1.z == 0 && r.b1.z == 0 && r.a2.z == 0 && r.b2.z == 0)
    {
      auto f1 = make2d(r.k1, r.a1, r.b1), f2 = make2d(r.k2, r.a2, r.b2);
      OdGePoint2d p2;
      EXPECT_EQ(f1->intersectWith(*f2, p2), r.meets);
      if (r.meets)
      {
        EXPECT_TRUE(near(p2, r.at.convert2d(), 1e-10));
      }
    }
  }
}

TEST(GeLinear, ClosestPointsAreClampedToTheBounds)
{
  struct Row
  {
    Kind kind;
    OdGePoint3d point, closest;
  };
  // Every entity runs from the origin through (1, 0, 0). The foot of (5, 5, 0) is at x = 5, which
  // the segment clamps to 1; the foot of (-3, 2, 0) is at x = -3, which segment and ray clamp to 0
  // while the line keeps it.
  const Row rows[] = {
    {Seg, {5, 5, 0}, {1, 0, 0}},    {Ray, {5, 5, 0}, {5, 0, 0}},     {Line, {5, 5, 0}, {5, 0, 0}},
    {Seg, {-3, 2, 0}, {0, 0, 0}},   {Ray, {-3, 2, 0}, {0, 0, 0}},    {Line, {-3, 2, 0}, {-3, 0, 0}},
    {Seg, {0.5, 0, 7}, {0.5, 0, 0}}, {Seg, {0.25, 0, 0}, {0.25, 0, 0}},
  };
  for (const Row& r : rows)
  {
    auto e = make3d(r.kind, OdGePoint3d::kOrigin, OdGePoint3d(1, 0, 0));
    SCOPED_TRACE(int(r.kind));
    EXPECT_TRUE(near(e->closestPointTo(r.point), r.closest));
    EXPECT_NEAR(e->distanceTo(r.point), r.point.distanceTo(r.closest), 1e-12);
    auto f = make2d(r.kind, OdGePoint3d::kOrigin, OdGePoint3d(1, 0, 0));
    // The point at height 7 is skipped, since its distance has no planar counterpart.
    if (r.point.z == 0)
    {
      EXPECT_TRUE(near(f->closestPointTo(r.point.convert2d()), r.closest.convert2d()));
    }
  }
  // The distance from (5, 5) to the unit segment is sqrt(41).
  EXPECT_NEAR(OdGeLineSeg3d(OdGePoint3d::kOrigin, OdGePoint3d(1, 0, 0)).distanceTo(OdGePoint3d(5, 5, 0)),
              std::sqrt(41.0), 1e-12);
}

TEST(GeLinear, ClosestPairsOfTwoStraightEntities)
{
  struct Row
  {
    const char* name;
    Kind k1;
    OdGePoint3d a1, b1;
    Kind k2;
    OdGePoint3d a2, b2;
    OdGePoint3d onFirst, onSecond;
  };
  // In "skew segments off both" the carriers are closest at (3, 0, 0) and (3, 0, 1), outside both
  // segments. The first clamps to x = 1 and the second to y = 1, leaving a distance of sqrt(4 + 1
  // + 1).
  const Row rows[] = {
    {"carriers meet off the second", Seg, {0, 0, 0}, {2, 0, 0}, Seg, {1, 1, 0}, {1, 3, 0}, {1, 0, 0}, {1, 1, 0}},
    {"crossing", Seg, {0, 0, 0}, {2, 0, 0}, Seg, {1, -1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 0}},
    {"skew lines", Line, {0, 0, 0}, {1, 0, 0}, Line, {3, 0, 1}, {3, 1, 1}, {3, 0, 0}, {3, 0, 1}},
    {"skew segments off both", Seg, {0, 0, 0}, {1, 0, 0}, Seg, {3, 1, 1}, {3, 2, 1}, {1, 0, 0}, {3, 1, 1}},
    {"ray behind its origin", Ray, {0, 0, 0}, {1, 0, 0}, Seg, {-2, -1, 0}, {-2, 1, 0}, {0, 0, 0}, {-2, 0, 0}},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    auto e1 = make3d(r.k1, r.a1, r.b1), e2 = make3d(r.k2, r.a2, r.b2);
    OdGePoint3d onOther;
    EXPECT_TRUE(near(e1->closestPointTo(*e2, onOther), r.onFirst));
    EXPECT_TRUE(near(onOther, r.onSecond));
    EXPECT_NEAR(e1->distanceTo(*e2), r.onFirst.distanceTo(r.onSecond), 1e-12);
  }
  // Parallel segments at distance 1 (many closest pairs): any of them, at distance 1.
  OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)), b(OdGePoint3d(0.5, 1, 0), OdGePoint3d(1.5, 1, 0));
  OdGePoint3d onB;
  OdGePoint3d onA = a.closestPointTo(b, onB);
  EXPECT_NEAR(onA.distanceTo(onB), 1.0, 1e-12);
  // The segments face each other for x from 0.5 to 1.5, so the exact pair is left open and just
  // membership and distance are checked.
  EXPECT_TRUE(a.isOn(onA) && b.isOn(onB));
  // Two parallel unbounded lines.
  EXPECT_NEAR(OdGeLine3d(OdGePoint3d(0, 0, 0), X).distanceTo(OdGeLine3d(OdGePoint3d(4, 3, 0), -X)), 3.0, 1e-12);
}

TEST(GeLinear, ParametersFollowTheGivenPoints)
{
  OdGePoint3d a(1, 2, 3), b(4, 6, 3);
  for (Kind kind : {Seg, Ray, Line})
  {
    SCOPED_TRACE(int(kind));
    auto e = make3d(kind, a, b);
    // Parameter 0 is the first point and 1 the second for each kind. With b - a = (3, 4, 0), the
    // point (7, 10, 3) is a + 2 (b - a), hence parameter 2.
    EXPECT_TRUE(near(e->pointOnLine(), a));
    EXPECT_TRUE(near(e->evalPoint(1.0), b));
    EXPECT_NEAR(e->paramOf(OdGePoint3d(7, 10, 3)), 2.0, 1e-12);
    // The direction has unit length, (3, 4, 0) / 5, whereas the first derivative checked below
    // keeps the full b - a.
    EXPECT_TRUE(near(e->direction(), OdGeVector3d(0.6, 0.8, 0)));
    OdGeVector3dArray d;
    e->evalPoint(0.5, 2, d);
    // The array holds the two derivatives and not the point itself, so d[0] is the first
    // derivative and d[1] the second, zero on a straight entity.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_TRUE(near(d[0], b - a));
    EXPECT_TRUE(near(d[1], OdGeVector3d::kIdentity));
  }
  OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  EXPECT_NEAR(seg.length(), 5.0, 1e-12);
  // Parameters are fractions of the segment: 0.6 - 0.2 = 0.4 of length 5 is 2.
  EXPECT_NEAR(seg.length(0.2, 0.6), 2.0, 1e-12);
  EXPECT_NEAR(seg.paramAtLength(0.0, 2.5), 0.5, 1e-12);
  // A length past the end is clamped to parameter 1, not extrapolated.
  EXPECT_NEAR(seg.paramAtLength(0.0, 99.0), 1.0, 1e-12);
  // A ray and a line have no finite length, so the call raises an error instead of returning
  // infinity.
  EXPECT_EQ(errorCode([] { OdGeRay3d().length(); }), eNotApplicable);
  EXPECT_EQ(errorCode([] { OdGeLine3d().length(); }), eNotApplicable);

  OdGePoint3d p;
  EXPECT_TRUE(OdGeRay3d().hasStartPoint(p));
  EXPECT_FALSE(OdGeRay3d().hasEndPoint(p));
  EXPECT_FALSE(OdGeLine3d().hasStartPoint(p));
  EXPECT_TRUE(seg.hasEndPoint(p));
  EXPECT_TRUE(near(p, OdGePoint3d(3, 4, 0)));
}

TEST(GeLinear, DirectionTestsWithTheCallersTolerance)
{
  struct Row
  {
    OdGeVector3d d1, d2;
    double tol;
    bool parallel, perpendicular;
  };
  // (1, 1e-6, 0) is about 1e-6 radians off X: too much for a tolerance of 1e-10, but parallel at
  // 1e-5. The vector close to Y does the same for perpendicularity.
  const Row rows[] = {
    {X, X * 2, 1e-10, true, false},
    {X, -X, 1e-10, true, false},
    {X, Y, 1e-10, false, true},
    {X, OdGeVector3d(1, 1e-6, 0), 1e-10, false, false},
    {X, OdGeVector3d(1, 1e-6, 0), 1e-5, true, false},
    {X, OdGeVector3d(1e-6, 1, 0), 1e-5, false, true},
  };
  for (const Row& r : rows)
  {
    // The second line is raised by 5, so the parallel rows still must not count as colinear.
    OdGeLine3d a(OdGePoint3d::kOrigin, r.d1), b(OdGePoint3d(0, 0, 5), r.d2);
    OdGeTol tol(r.tol);
    EXPECT_EQ(a.isParallelTo(b, tol), r.parallel);
    EXPECT_EQ(a.isPerpendicularTo(b, tol), r.perpendicular);
    EXPECT_FALSE(a.isColinearTo(b, tol));
  }
  OdGeLine3d axis(OdGePoint3d::kOrigin, X);
  EXPECT_TRUE(axis.isColinearTo(OdGeLine3d(OdGePoint3d(5, 0, 0), -X * 3)));
  // Lines are equal when they cover the same points; another base point and an opposite, longer
  // direction do not matter.
  EXPECT_TRUE(axis.isEqualTo(OdGeLine3d(OdGePoint3d(5, 0, 0), -X * 3)));
  EXPECT_FALSE(axis.isEqualTo(OdGeLineSeg3d(OdGePoint3d::kOrigin, OdGePoint3d(1, 0, 0))));
  // Parallel to a plane means running along it, so X is parallel to the XY plane; perpendicular
  // means following its normal, as X does for the YZ plane.
  EXPECT_TRUE(axis.isParallelTo(OdGePlane::kXYPlane));
  EXPECT_TRUE(axis.isPerpendicularTo(OdGePlane::kYZPlane));
  // Segments compare with their ends in order, so the reversed one is not equal.
  EXPECT_FALSE(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))
                 .isEqualTo(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0))));
}

TEST(GeLinear, DegenerateInput)
{
  const OdGePoint3d p(1, 2, 3);
  EXPECT_EQ(errorCode([&] { OdGeLine3d(p, OdGeVector3d::kIdentity); }), eDegenerateGeometry);
  EXPECT_EQ(errorCode([&] { OdGeLine3d(p, p); }), eDegenerateGeometry);
  EXPECT_EQ(errorCode([&] { OdGeRay3d(p, p); }), eDegenerateGeometry);
  EXPECT_EQ(errorCode([&] { OdGeRay2d(OdGePoint2d(1, 1), OdGePoint2d(1, 1)); }), eDegenerateGeometry);
  // A NaN direction is reported as degenerate geometry, the same code as a zero direction.
  EXPECT_EQ(errorCode([&] { OdGeLine3d(p, OdGeVector3d(NAN, 0, 0)); }), eDegenerateGeometry);

  // A failed set leaves the line as it was.
  OdGeLine3d line(OdGePoint3d::kOrigin, X);
  EXPECT_EQ(errorCode([&] { line.set(p, p); }), eDegenerateGeometry);
  EXPECT_TRUE(near(line.evalPoint(1.0), OdGePoint3d(1, 0, 0)));

  // A segment of zero length is a point: no direction, no intersections.
  OdGeLineSeg3d dot(p, p);
  EXPECT_TRUE(near(dot.direction(), OdGeVector3d::kIdentity));
  EXPECT_EQ(dot.length(), 0.0);
  EXPECT_TRUE(near(dot.closestPointTo(OdGePoint3d(9, 9, 9)), p));
  // A zero vector has zero dot and cross products with everything, so a bare comparison would call
  // the point both parallel and perpendicular. Both answers must be false.
  EXPECT_FALSE(dot.isParallelTo(line));
  EXPECT_FALSE(dot.isPerpendicularTo(line));
  OdGePoint3d hit;
  // The plane passes through p itself, yet a segment without direction still reports no
  // intersection.
  EXPECT_FALSE(dot.intersectWith(OdGePlane(p, Z), hit));
  OdGeLine3d carrier;
  EXPECT_EQ(errorCode([&] { dot.getLine(carrier); }), eDegenerateGeometry);
  // With zero length no parameter step can cover a distance of 1.0, so the request is refused.
  EXPECT_EQ(errorCode([&] { dot.paramAtLength(0.0, 1.0); }), eDegenerateGeometry);
  // Flattening a line to a point is refused, a segment may become one.
  EXPECT_EQ(errorCode([&] { line.transformBy(OdGeMatrix3d::scaling(0.0)); }), eDegenerateGeometry);
  // The refused transform must leave the line as it was.
  EXPECT_TRUE(near(line.evalPoint(1.0), OdGePoint3d(1, 0, 0)));
  OdGeLineSeg3d seg(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0));
  seg.transformBy(OdGeMatrix3d::scaling(0.0));
  EXPECT_TRUE(near(seg.endPoint(), OdGePoint3d::kOrigin));
}

TEST(GeLinear, SplitReverseAndTransform)
{
  OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  OdGeCurve3d *a = nullptr, *b = nullptr;
  // A quarter of length 4 puts the cut at x = 1. The two pieces are new objects that the caller
  // has to delete.
  seg.getSplitCurves(0.25, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(near(static_cast<OdGeLineSeg3d*>(a)->endPoint(), OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(static_cast<OdGeLineSeg3d*>(b)->startPoint(), OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(static_cast<OdGeLineSeg3d*>(b)->endPoint(), OdGePoint3d(4, 0, 0)));
  delete a;
  delete b;
  // 1.5 is past the end parameter 1, so there is nothing to cut: one piece comes back and the
  // second pointer is set to null, overwriting the value already deleted above.
  seg.getSplitCurves(1.5, a, b);
  EXPECT_TRUE(a && !b);
  delete a;

  OdGeLine3d line(OdGePoint3d(1, 1, 0), X);
  // Parameter 2 on this line is (3, 1, 0). Both pieces start there and run apart, so parameter 1
  // gives x = 2 on the first and x = 4 on the second.
  line.getSplitCurves(2.0, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), OdGe::kRay3d);
  EXPECT_TRUE(near(a->evalPoint(1.0), OdGePoint3d(2, 1, 0)));
  EXPECT_TRUE(near(b->evalPoint(1.0), OdGePoint3d(4, 1, 0)));
  delete a;
  delete b;

  seg.reverseParam();
  EXPECT_TRUE(near(seg.startPoint(), OdGePoint3d(4, 0, 0)));
  EXPECT_TRUE(near(seg.endPoint(), OdGePoint3d(0, 0, 0)));
  OdGeRay3d ray;
  // A ray has a start but no end, so there is no point from which its reverse could begin.
  EXPECT_EQ(errorCode([&] { ray.reverseParam(); }), eNotApplicable);

  // Builds on the reversal above: the start is now (4, 0, 0), which a quarter turn about Z takes
  // to (0, 4, 0); the mirror in the ZX plane then negates y.
  seg.rotateBy(kPi / 2, Z, OdGePoint3d::kOrigin);
  EXPECT_TRUE(near(seg.startPoint(), OdGePoint3d(0, 4, 0)));
  seg.mirror(OdGePlane::kZXPlane);
  EXPECT_TRUE(near(seg.startPoint(), OdGePoint3d(0, -4, 0)));

  // The half turn about a line.
  OdGeMatrix3d m = odgeMirroring(OdGeLine3d(OdGePoint3d(0, 1, 0), X));
  // Relative to the axis at y = 1, z = 0 the point is off by (1, 1); the half turn makes that (-1,
  // -1), giving y = 0 and z = -1. Points on the axis stay put, as the next check shows.
  EXPECT_TRUE(near(m * OdGePoint3d(5, 2, 1), OdGePoint3d(5, 0, -1)));
  EXPECT_TRUE(near(m * OdGePoint3d(3, 1, 0), OdGePoint3d(3, 1, 0)));
}

TEST(GeLinear, CrossingPlanes)
{
  struct Row
  {
    const char* name;
    Kind kind;
    OdGePoint3d a, b;
    bool meets;
    OdGePoint3d at;
  };
  // The ray from (1, 1, 3) steps by (1, 0, -1) and meets z = 0 after three steps at (4, 1, 0),
  // well past its second defining point. A line lying in the plane shares endlessly many points
  // with it and reports false.
  const Row rows[] = {
    {"segment through", Seg, {1, 1, -1}, {1, 1, 3}, true, {1, 1, 0}},
    {"segment short of it", Seg, {1, 1, 1}, {1, 1, 3}, false, {}},
    {"ray away from it", Ray, {1, 1, 1}, {1, 1, 3}, false, {}},
    {"ray towards it", Ray, {1, 1, 3}, {2, 1, 2}, true, {4, 1, 0}},
    {"line", Line, {1, 1, 1}, {1, 1, 3}, true, {1, 1, 0}},
    {"parallel", Line, {0, 0, 1}, {1, 0, 1}, false, {}},
    {"lying in it", Line, {0, 0, 0}, {1, 0, 0}, false, {}},
    {"touching with an end", Seg, {2, 2, 0}, {2, 2, 5}, true, {2, 2, 0}},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    auto e = make3d(r.kind, r.a, r.b);
    OdGePoint3d p;
    EXPECT_EQ(e->intersectWith(OdGePlane::kXYPlane, p), r.meets);
    // The plane's own method must give the same answer as the entity's.
    EXPECT_EQ(OdGePlane::kXYPlane.intersectWith(*e, p), r.meets);
    if (r.meets)
    {
      EXPECT_TRUE(near(p, r.at));
    }
  }
}

TEST(GeLinear, PlanarHelpers)
{
  OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(2, 2));
  OdGeLine2d bisector;
  seg.getBisector(bisector);
  // The bisector passes through the midpoint (1, 1) at right angles to the segment, so it is the
  // line x + y = 2, which contains (2, 0).
  EXPECT_TRUE(bisector.isOn(OdGePoint2d(2, 0)));
  EXPECT_TRUE(bisector.isPerpendicularTo(seg));
  EXPECT_EQ(seg.type(), OdGe::kLineSeg2d);
  // isKindOf accepts the general kinds above a segment, but not a sibling such as the ray.
  EXPECT_TRUE(seg.isKindOf(OdGe::kLinearEnt2d) && seg.isKindOf(OdGe::kCurve2d) && seg.isKindOf(OdGe::kEntity2d));
  EXPECT_FALSE(seg.isKindOf(OdGe::kRay2d));

  // Mirroring in the line y = 1 through the plane matrix.
  OdGeMatrix2d m;
  m.setToMirroring(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d::kXAxis));
  // Mirroring in y = 1 maps y to 2 - y, so 3 becomes -1 and the segment's end (2, 2) becomes (2,
  // 0).
  EXPECT_TRUE(near(m * OdGePoint2d(3, 3), OdGePoint2d(3, -1)));
  seg.transformBy(m);
  EXPECT_TRUE(near(seg.endPoint(), OdGePoint2d(2, 0)));
  // Scaling by zero has determinant zero, so no inverse exists and the call raises an error.
  EXPECT_EQ(errorCode([] { OdGeMatrix2d::scaling(0.0).inverse(); }), eDegenerateGeometry);
}
