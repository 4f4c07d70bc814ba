/*
 * Checks elliptical arcs in space and in the plane by comparing them with answers obtained another
 * way: numeric quadrature, boost's complete elliptic integral, points worked out by hand, and the
 * circular arcs they are built from. Many cases start from ellipse(), which places an arc at the
 * origin of the XY plane, while simpsonLength() supplies reference lengths without calling the
 * kit. Table-driven tests name the current row through SCOPED_TRACE, so a failure points at its
 * case. Rejected input is run through errorCode(), and later checks on the same object show that a
 * refused call left it unchanged.
 */
#include "GeTestSupport.h"

#include <kit/GeCircArc2d.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeLine2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GePlane.h>

#include <boost/math/special_functions/ellint_2.hpp>

#include <cmath>

using namespace getest;

namespace
{
// The arc length of x = a cos t, y = b sin t by composite Simpson, as an
// independent reference.
double simpsonLength(double a, double b, double t0, double t1, int n = 20000)
{
  // The derivative of (a cos t, b sin t) is (-a sin t, b cos t); hypot drops the sign, so the
  // order of the two radii in the formula is what matters.
  auto speed = [&](double t) { return std::hypot(a * std::sin(t), b * std::cos(t)); };
  double h = (t1 - t0) / n, s = speed(t0) + speed(t1);
  // Interior samples weigh 4 at odd and 2 at even indices, and the two ends, already in s, weigh
  // 1. With n = 4 that is 1, 4, 2, 4, 1, so n has to be even.
  for (int i = 1; i < n; ++i)
    s += speed(t0 + i * h) * (i % 2 ? 4.0 : 2.0);
  return s * h / 3.0;
}

// The first radius lies along X and the second along Y whichever is larger, so a row such as a =
// 1, b = 4 has its longer radius on the minor axis. The default range is one full turn.
OdGeEllipArc3d ellipse(double a, double b, double start = 0.0, double end = 2 * kPi)
{
  return OdGeEllipArc3d(OdGePoint3d::kOrigin, X, Y, a, b, start, end);
}
}

TEST(GeEllipArc, LengthsAgainstClosedFormsAndQuadrature)
{
  struct Row
  {
    const char* name;
    double a, b, t0, t1;
  };
  // The ranges leave the first quadrant on purpose: one starts at a negative parameter, and 1.0 to
  // 4.5 spans 3.5, more than a half turn, so a length formula valid for one quarter cannot pass.
  const Row rows[] = {
    {"circle", 2, 2, 0, 2 * kPi},
    {"quarter", 3, 2, 0, kPi / 2},
    {"full", 3, 2, 0, 2 * kPi},
    {"across the major axis", 3, 2, -0.4, 0.9},
    {"past a half turn", 5, 1, 1.0, 4.5},
    {"minor radius larger", 1, 4, 0.2, 2.0},
    {"thin", 10, 0.01, 0.1, 3.0},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    OdGeEllipArc3d e = ellipse(r.a, r.b, r.t0, r.t1);
    // The allowance grows with the first radius: 1e-7 for the thin row with a = 10, 1e-8 for the
    // row with a = 1.
    EXPECT_NEAR(e.length(), simpsonLength(r.a, r.b, r.t0, r.t1), 1e-8 * r.a);
    // Swapping the bounds must give the same positive length, not its negative.
    EXPECT_NEAR(e.length(r.t0, r.t1), e.length(r.t1, r.t0), 1e-12);
    OdGeEllipArc2d flat(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, r.a, r.b, r.t0, r.t1);
    EXPECT_NEAR(flat.length(), e.length(), 1e-12);
  }
  EXPECT_NEAR(ellipse(2, 2).length(), 4 * kPi, 1e-12);
  // A quarter is a times the complete integral of the second kind.
  double k = std::sqrt(1.0 - 4.0 / 9.0);
  EXPECT_NEAR(ellipse(3, 2, 0, kPi / 2).length(), 3 * boost::math::ellint_2(k), 1e-12);
  // Four quarters of 3 E(k) make 12 E(k). Boost takes the modulus k itself, here sqrt(5/9), not
  // its square.
  EXPECT_NEAR(ellipse(3, 2).length(), 12 * boost::math::ellint_2(k), 1e-11);
  // A flat ellipse is a segment run twice.
  EXPECT_NEAR(ellipse(3, 0).length(), 12.0, 1e-12);
  // A quarter turn runs from x = 3 to x = 0, which is 3 long; below, a half turn with the first
  // radius zero climbs from y = 0 to 3 and returns, giving 6.
  EXPECT_NEAR(ellipse(3, 0, 0, kPi / 2).length(), 3.0, 1e-12);
  EXPECT_NEAR(ellipse(0, 3, 0, kPi).length(), 6.0, 1e-12);
  // A tolerance of 0.0 demands exactly zero, so a NaN or rounding residue from two zero radii
  // fails.
  EXPECT_NEAR(ellipse(0, 0).length(), 0.0, 0.0);
  EXPECT_EQ(errorCode([] { ellipse(3, 2).length(0.0, NAN); }), eInvalidInput);
  EXPECT_EQ(errorCode([] { ellipse(3, 2).evalPoint(INFINITY); }), eInvalidInput);

  // Lengths and parameters agree.
  OdGeEllipArc3d e = ellipse(3, 2);
  // paramAtLength is the inverse of length: walking 4.0 along the curve from 0.3 ends at t, and
  // measuring back from 0.3 to t must return 4.0.
  double t = e.paramAtLength(0.3, 4.0);
  EXPECT_NEAR(e.length(0.3, t), 4.0, 1e-9);
  // A length far beyond the remaining arc stops at the end parameter instead of running on for
  // further turns.
  EXPECT_NEAR(e.paramAtLength(0.3, 1e6), 2 * kPi, 1e-12);
}

TEST(GeEllipArc, AnglesAndParameters)
{
  OdGeEllipArc3d e = ellipse(4, 1);
  // The list includes the quadrant boundaries, where a tangent is zero or unbounded, and values
  // outside 0 to 2 pi, where the turn has to be preserved.
  const double angles[] = {0.0, 0.3, kPi / 2, 2.0, kPi, 4.0, 3 * kPi / 2, 6.0, -0.5, 7.5};
  for (double angle : angles)
  {
    double t = e.paramFromAngle(angle);
    OdGeVector3d towards = e.evalPoint(t) - e.center();
    // Passing both directions through atan2 folds them into one turn, so 7.5 is compared as about
    // 1.217.
    EXPECT_NEAR(std::atan2(towards.y, towards.x), std::atan2(std::sin(angle), std::cos(angle)), 1e-12) << angle;
    // Unlike the check above, this one does not fold: 7.5 has to come back as 7.5.
    EXPECT_NEAR(e.angleFromParam(t), angle, 1e-12);
    // Angle and parameter share a quadrant, so they differ by less than a quarter turn. On this 4
    // by 1 ellipse tan t = 4 tan(angle), which takes 0.3 to about 0.891.
    EXPECT_LT(std::fabs(t - angle), kPi / 2);
  }
  EXPECT_NEAR(ellipse(2, 2).paramFromAngle(1.234), 1.234, 1e-15);
  EXPECT_NEAR(e.radiusRatio(), 0.25, 1e-15);
  // With both radii zero a plain quotient would be NaN; the ratio is required to be exactly 0.
  EXPECT_NEAR(OdGeEllipArc3d(OdGePoint3d::kOrigin, X, Y, 0, 0).radiusRatio(), 0.0, 0.0);
  EXPECT_TRUE(ellipse(2, 2).isCircular());
  EXPECT_FALSE(e.isCircular());
}

TEST(GeEllipArc, Definitions)
{
  // The axes are given with the wrong length and not perpendicular. X * 3 must become X without
  // touching the radius, and (1, 2, 0) must lose its X part to become Y.
  OdGeEllipArc3d e(OdGePoint3d(1, 1, 1), X * 3, OdGeVector3d(1, 2, 0), 3, 2, 0, kPi);
  EXPECT_TRUE(near(e.majorAxis(), X));
  EXPECT_TRUE(near(e.minorAxis(), Y));
  EXPECT_TRUE(near(e.normal(), Z));
  EXPECT_TRUE(near(e.startPoint(), OdGePoint3d(4, 1, 1)));
  EXPECT_TRUE(near(e.evalPoint(kPi / 2), OdGePoint3d(1, 3, 1)));
  EXPECT_TRUE(near(e.endPoint(), OdGePoint3d(-2, 1, 1)));

  // Parallel axes span no plane and a zero axis has no direction, so both are refused.
  EXPECT_EQ(errorCode([&] { e.setAxes(X, X * 2); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { e.setAxes(OdGeVector3d::kIdentity, Y); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { e.setMajorRadius(-1); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { e.setMinorRadius(NAN); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { OdGeEllipArc2d(OdGePoint2d(), OdGeVector2d(1, 1), OdGeVector2d(2, 2), 1, 1); }),
            eInvalidInput);
  // The four refused setter calls above must leave the radius and axis of e as they were.
  EXPECT_NEAR(e.majorRadius(), 3.0, 0.0);
  EXPECT_TRUE(near(e.majorAxis(), X));

  // From a circular arc: the same points.
  OdGeCircArc3d arc(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 1, 1), X, 2.0, 0.5, 2.0);
  OdGeEllipArc3d fromArc(arc);
  // The conversion keeps the parameter as well as the shape: equal t must give equal points on
  // both arcs.
  for (double t : {0.5, 1.0, 2.0})
  {
    EXPECT_TRUE(near(fromArc.evalPoint(t), arc.evalPoint(t)));
  }
  OdGeCircArc2d cw(OdGePoint2d(1, 1), 2.0, 0.0, 1.0, OdGeVector2d::kXAxis, true);
  OdGeEllipArc2d fromCw(cw);
  EXPECT_TRUE(fromCw.isClockWise());
  EXPECT_TRUE(near(fromCw.endPoint(), cw.endPoint()));
}

TEST(GeEllipArc, IntersectionsAndClosestPoints)
{
  OdGeEllipArc3d e = ellipse(2, 1);
  struct Row
  {
    const char* name;
    OdGePoint3d a, b;
    int count;
  };
  // The counts refer to the curve, not the disc: a segment piercing the plane at (1, 0, 0) passes
  // inside the ellipse and counts 0, while one through the vertex (2, 0, 0) counts 1.
  const Row rows[] = {
    {"across the major axis", {-5, 0, 0}, {5, 0, 0}, 2},
    {"tangent at the top", {-5, 1, 0}, {5, 1, 0}, 1},
    {"outside", {-5, 1.5, 0}, {5, 1.5, 0}, 0},
    {"oblique", {-2, -2, 0}, {2, 2, 0}, 2},
    {"through the plane at a vertex", {2, 0, -1}, {2, 0, 1}, 1},
    {"through the plane inside", {1, 0, -1}, {1, 0, 1}, 0},
    {"short segment inside", {0, 0, 0}, {0.5, 0.1, 0}, 0},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    // Starting from -1 exposes a call that returns false without writing the count, since a miss
    // must set it to 0.
    int n = -1;
    OdGePoint3d p1, p2;
    OdGeLineSeg3d seg(r.a, r.b);
    EXPECT_EQ(e.intersectWith(seg, n, p1, p2), r.count > 0);
    EXPECT_EQ(n, r.count);
    if (n > 0)
    {
      EXPECT_TRUE(e.isOn(p1) && seg.isOn(p1));
    }
    if (n > 1)
    {
      EXPECT_TRUE(e.isOn(p2) && seg.isOn(p2) && !p1.isEqualTo(p2));
    }
    // Rows that cross the XY plane are left out here, because without their height both ends would
    // fall on the same point.
    if (r.a.z == 0 && r.b.z == 0)
    {
      OdGeEllipArc2d flat(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 2, 1);
      OdGePoint2d q1, q2;
      int m = -1;
      flat.intersectWith(OdGeLineSeg2d(r.a.convert2d(), r.b.convert2d()), m, q1, q2);
      EXPECT_EQ(m, r.count);
    }
  }
  OdGePoint3d p1, p2;
  int n = 0;
  EXPECT_TRUE(e.intersectWith(OdGeLineSeg3d(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0)), n, p1, p2));
  // The points come in order along the segment, which starts at x = -5, not in order of the
  // ellipse's parameter, which begins at (2, 0, 0).
  EXPECT_TRUE(near(p1, OdGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(near(p2, OdGePoint3d(2, 0, 0)));
  // Half the ellipse keeps one crossing of a vertical cut.
  OdGeEllipArc3d upper = ellipse(2, 1, 0, kPi);
  EXPECT_TRUE(upper.intersectWith(OdGeLineSeg3d(OdGePoint3d(1, -5, 0), OdGePoint3d(1, 5, 0)), n, p1, p2));
  EXPECT_EQ(n, 1);
  // At x = 1, 1/4 + y * y = 1 gives y = sqrt(0.75). The crossing at -sqrt(0.75) belongs to the
  // missing lower half.
  EXPECT_TRUE(near(p1, OdGePoint3d(1, std::sqrt(0.75), 0)));
  // A flat ellipse has no countable intersection.
  EXPECT_FALSE(ellipse(2, 0).intersectWith(OdGeLineSeg3d(OdGePoint3d(1, -5, 0), OdGePoint3d(1, 5, 0)), n, p1, p2));
  EXPECT_EQ(n, 0);

  // Planes: a cut, a miss, the ellipse's own plane.
  EXPECT_TRUE(e.intersectWith(OdGePlane(OdGePoint3d(1, 0, 0), X), n, p1, p2));
  EXPECT_EQ(n, 2);
  // The absolute value leaves open which of the two symmetric points comes first.
  EXPECT_NEAR(std::fabs(p1.y), std::sqrt(0.75), 1e-12);
  EXPECT_FALSE(e.intersectWith(OdGePlane(OdGePoint3d(3, 0, 0), X), n, p1, p2));
  EXPECT_FALSE(e.intersectWith(OdGePlane::kXYPlane, n, p1, p2));
  EXPECT_EQ(n, 0);
  OdGePoint3d onPlane;
  OdGePoint3d nearest = e.closestPointToPlane(OdGePlane(OdGePoint3d(3, 0, 0), X), onPlane);
  EXPECT_TRUE(near(nearest, OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(near(onPlane, OdGePoint3d(3, 0, 0)));

  // Closest points: on the axes the answer is known.
  EXPECT_TRUE(near(e.closestPointTo(OdGePoint3d(5, 0, 3)), OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(near(e.closestPointTo(OdGePoint3d(0, 4, 0)), OdGePoint3d(0, 1, 0)));
  // Elsewhere the join to the point is normal to the ellipse.
  OdGePoint3d q(1.5, 1.5, 0);
  OdGePoint3d c = e.closestPointTo(q);
  OdGeVector3dArray d;
  // One derivative is requested, so d[0] is the tangent at c; its zero dot product with q - c
  // proves the join is normal.
  e.evalPoint(e.paramOf(c), 1, d);
  EXPECT_NEAR((q - c).dotProduct(d[0]), 0.0, 1e-9);
  EXPECT_TRUE(e.isOn(c));
  // Two ellipses side by side.
  OdGeEllipArc3d other(OdGePoint3d(6, 0, 0), X, Y, 2, 1);
  OdGePoint3d onOther;
  // The facing vertices are at x = 2 and x = 6 - 2 = 4, so the gap runs along the X axis.
  EXPECT_TRUE(near(e.closestPointTo(other, onOther), OdGePoint3d(2, 0, 0), 1e-8));
  EXPECT_TRUE(near(onOther, OdGePoint3d(4, 0, 0), 1e-8));
}

TEST(GeEllipArc, AffineTransformsKeepTheArc)
{
  // A circle scaled unevenly becomes an ellipse.
  OdGeEllipArc3d circle(OdGeCircArc3d(OdGePoint3d::kOrigin, Z, 1.0));
  // The image reaches 1 along X and 3 along Y, so the major axis has to move to Y to stay the
  // longer one.
  circle.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)));
  EXPECT_NEAR(circle.majorRadius(), 3.0, 1e-12);
  EXPECT_NEAR(circle.minorRadius(), 1.0, 1e-12);
  EXPECT_TRUE(circle.majorAxis().isParallelTo(Y));
  EXPECT_TRUE(circle.isOn(OdGePoint3d(1, 0, 0)) && circle.isOn(OdGePoint3d(0, -3, 0)));

  // A shear: the end points and the middle of the arc map point for point.
  OdGeEllipArc3d arc(OdGePoint3d(1, 2, 0), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0), 3, 1, 0.2, 2.5);
  OdGeMatrix3d shear;
  // These entries add 0.7 y to x and 0.3 x to z. The arc leaves the XY plane and the images of its
  // axes are no longer perpendicular, so new axes and a new parameter range have to be found.
  shear.entry[0][1] = 0.7;
  shear.entry[2][0] = 0.3;
  OdGeEllipArc3d sheared = arc;
  sheared.transformBy(shear);
  EXPECT_TRUE(near(sheared.startPoint(), shear * arc.startPoint()));
  EXPECT_TRUE(near(sheared.endPoint(), shear * arc.endPoint()));
  EXPECT_TRUE(sheared.isOn(shear * arc.evalPoint(1.3)));
  // 4.0 lies outside the range 0.2 to 2.5, so its image is on the full ellipse but must stay off
  // the transformed arc.
  EXPECT_FALSE(sheared.isOn(shear * arc.evalPoint(4.0)));
  EXPECT_GE(sheared.majorRadius(), sheared.minorRadius());
  EXPECT_NEAR(sheared.majorAxis().dotProduct(sheared.minorAxis()), 0.0, 1e-12);

  // The same in the plane, with a mirroring that turns the sense.
  OdGeEllipArc2d flat(OdGePoint2d(1, 2), OdGeVector2d(1, 1), OdGeVector2d(-1, 1), 3, 1, 0.2, 2.5);
  OdGeMatrix2d m;
  m.setToMirroring(OdGeLine2d::kYAxis);
  OdGeEllipArc2d mirrored = flat;
  mirrored.transformBy(m);
  // The mirrored arc flips its sense instead of exchanging its ends, so start still maps to start.
  EXPECT_TRUE(mirrored.isClockWise());
  EXPECT_TRUE(near(mirrored.startPoint(), m * flat.startPoint()));
  EXPECT_TRUE(near(mirrored.endPoint(), m * flat.endPoint()));

  // The rotation acts first and stands the arc upright; scaling z by zero then collapses it onto a
  // line. Scaling alone would leave this arc, which lies at z = 0, unchanged.
  EXPECT_EQ(errorCode([&] { arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0)) *
                                            OdGeMatrix3d::rotation(kPi / 2, X)); }),
            eDegenerateGeometry);
  EXPECT_TRUE(near(arc.center(), OdGePoint3d(1, 2, 0)));

  // Reversal keeps the points, the box holds them.
  OdGeEllipArc3d reversed = arc;
  reversed.reverseParam();
  EXPECT_TRUE(near(reversed.startPoint(), arc.endPoint()));
  EXPECT_TRUE(near(reversed.endPoint(), arc.startPoint()));
  EXPECT_TRUE(reversed.isOn(arc.evalPoint(1.0)));
  OdGeExtents3d box;
  // The box must fit the quarter, 0 to 3 by 0 to 2, not the full ellipse reaching to -3 and -2.
  ASSERT_TRUE(ellipse(3, 2, 0, kPi / 2).getGeomExtents(box));
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(3, 2, 0)));
  ASSERT_TRUE(arc.getGeomExtents(box));
  for (int i = 0; i <= 20; ++i)
  {
    // The 21 samples run from 0.2 to 2.5, both ends of the arc included.
    EXPECT_TRUE(box.contains(arc.evalPoint(0.2 + 2.3 * i / 20)));
  }
}
