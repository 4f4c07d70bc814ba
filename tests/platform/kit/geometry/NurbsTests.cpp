/*
 * Checks NURBS curves in space and in the plane against answers known by other means: the unit
 * circle, the Bernstein form, central differences, straight lines and hand-picked points. The
 * helpers in the unnamed namespace build knot vectors and reference curves. The tests then query
 * or edit such curves and compare within stated tolerances. Refused input is read through
 * errorCode, which is given the failing call as a lambda. Each test builds its own curves, so the
 * tests share no changing state and need no order.
 */
#include "GeTestSupport.h"

#include <kit/GeLineSeg3d.h>
#include <kit/GeNurbCurve2d.h>
#include <kit/GeNurbCurve3d.h>

#include <cmath>
#include <vector>

using namespace getest;

namespace
{
// The cosine of 45 degrees. It serves both as the middle weight of a 90 degree arc and as the
// coordinates of that arc's midpoint.
const double kR2 = std::sqrt(0.5);

OdGeKnotVector knots(std::initializer_list<double> values)
{
  std::vector<double> v(values);
  return OdGeKnotVector(int(v.size()), v.data());
}

// The quadratic rational quarter of the unit circle from (1, 0) to (0, 1).
OdGeNurbCurve3d quarterCircle()
{
  // Three control points of degree 2 need 3 + 2 + 1 = 6 knots, and the tripled end knots make the
  // curve start and end on its outer points. At t = 0.5 the basis values are 0.25, 0.5 and 0.25,
  // so x = (0.25 + 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071) = 0.7071, a point on the circle.
  return OdGeNurbCurve3d(2, knots({0, 0, 0, 1, 1, 1}),
                         OdGePoint3dArray{OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)},
                         OdGeDoubleArray{1.0, kR2, 1.0});
}

// The whole unit circle from four such quarters.
OdGeNurbCurve3d fullCircle()
{
  // Neighbouring quarters share an end point, which gives 4 * 2 + 1 = 9 points, and the last
  // repeats the first to close the curve.
  OdGePoint3dArray p{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0},
                     {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0}};
  // Points on the circle weigh 1 and the corners of the surrounding square weigh kR2, so the
  // weights must stay in step with the points above.
  OdGeDoubleArray w{1, kR2, 1, kR2, 1, kR2, 1, kR2, 1};
  // Each inner knot appears twice, as often as the degree, which makes the curve pass through the
  // shared points at 0.25, 0.5 and 0.75. The count is 9 + 2 + 1 = 12.
  return OdGeNurbCurve3d(2, knots({0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}), p, w);
}

// The cubic Bezier curve with the four control points, by its Bernstein form.
OdGePoint3d bezier(const OdGePoint3dArray& p, double t)
{
  // Reads exactly p[0] to p[3]. The four factors add up to 1 for any t; at t = 0.5 they are 1/8,
  // 3/8, 3/8 and 1/8.
  double s = 1 - t;
  return OdGePoint3d::kOrigin + p[0].asVector() * (s * s * s) + p[1].asVector() * (3 * s * s * t) +
         p[2].asVector() * (3 * s * t * t) + p[3].asVector() * (t * t * t);
}
}

TEST(GeNurbCurve, RationalQuarterCircleLiesOnTheCircle)
{
  OdGeNurbCurve3d arc = quarterCircle();
  EXPECT_TRUE(arc.isRational());
  EXPECT_EQ(arc.degree(), 2);
  EXPECT_EQ(arc.numKnots(), 6);
  for (int i = 0; i <= 50; ++i)
  {
    double t = i / 50.0;
    OdGeVector3dArray d;
    // The array receives derivatives only, so d[0] is the first derivative and d[1] the second;
    // the point itself is the return value.
    OdGePoint3d p = arc.evalPoint(t, 2, d);
    EXPECT_NEAR(p.asVector().length(), 1.0, 1e-14) << t;
    // The zero tolerance demands an exact 0, which holds because every control point has z = 0.
    EXPECT_NEAR(p.z, 0.0, 0.0);
    // The tangent is perpendicular to the radius.
    EXPECT_NEAR(d[0].dotProduct(p.asVector()), 0.0, 1e-12) << t;
  }
  EXPECT_TRUE(near(arc.evalPoint(0.5), OdGePoint3d(kR2, kR2, 0)));
  EXPECT_NEAR(arc.length(), kPi / 2, 1e-10);
  // The point lies above the 45 degree ray, so its nearest point on the arc is the midpoint.
  EXPECT_TRUE(near(arc.closestPointTo(OdGePoint3d(3, 3, 1)), OdGePoint3d(kR2, kR2, 0), 1e-9));

  OdGeNurbCurve3d circle = fullCircle();
  for (int i = 0; i <= 100; ++i)
  {
    EXPECT_NEAR(circle.evalPoint(i / 100.0).asVector().length(), 1.0, 1e-14);
  }
  EXPECT_NEAR(circle.length(), 2 * kPi, 1e-10);
  EXPECT_TRUE(circle.isClosed());
  OdGeExtents3d box;
  ASSERT_TRUE(circle.getGeomExtents(box));
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(-1, -1, 0), 1e-9));
  EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(1, 1, 0), 1e-9));
}

TEST(GeNurbCurve, EvaluationMatchesTheBernsteinFormAndFiniteDifferences)
{
  // With four zeros and four ones as knots the B-spline basis is the Bernstein basis, so bezier()
  // gives an independent answer for the same points.
  OdGePoint3dArray p{{0, 0, 0}, {1, 3, 0}, {4, 3, 1}, {5, 0, 2}};
  OdGeNurbCurve3d cubic(3, knots({0, 0, 0, 0, 1, 1, 1, 1}), p);
  EXPECT_FALSE(cubic.isRational());
  for (double t : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0})
  {
    EXPECT_TRUE(near(cubic.evalPoint(t), bezier(p, t), 1e-13)) << t;
  }

  // Derivatives of a rational cubic with uneven knots against central differences.
  OdGeNurbCurve3d curve(3, knots({0, 0, 0, 0, 0.3, 1.2, 2, 2, 2, 2}),
                        OdGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {4, 0, 1}, {5, 2, 0}, {6, 0, 0}},
                        OdGeDoubleArray{1, 2, 0.5, 1.5, 1, 3});
  // The step balances two errors. A smaller one would let rounding, divided by h * h = 1e-10,
  // swamp the second difference, which is why d2 gets a far looser tolerance than d1.
  const double h = 1e-5;
  // The samples stay far enough inside 0 to 2 that t - h and t + h are valid. 0.3 is itself a
  // knot; as a single knot of a cubic it leaves the second derivative continuous, so the
  // differences still apply.
  for (double t : {0.05, 0.3, 0.71, 1.5, 1.95})
  {
    OdGeVector3dArray d;
    curve.evalPoint(t, 2, d);
    OdGeVector3d d1 = (curve.evalPoint(t + h) - curve.evalPoint(t - h)) / (2 * h);
    OdGeVector3d d2 = (curve.evalPoint(t + h).asVector() - curve.evalPoint(t).asVector() * 2.0 +
                       curve.evalPoint(t - h).asVector()) /
                      (h * h);
    // The tolerance grows with the derivative's length, and the added 1 keeps it from falling to
    // zero for a short one.
    EXPECT_TRUE(near(d[0], d1, 1e-6 * (1 + d1.length()))) << t;
    EXPECT_TRUE(near(d[1], d2, 1e-3 * (1 + d2.length()))) << t;
  }
  // Derivatives above the degree vanish for a polynomial curve.
  OdGeVector3dArray d;
  // Asks for one derivative more than the degree; the array must still hold all four.
  cubic.evalPoint(0.4, 4, d);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_TRUE(near(d[3], OdGeVector3d::kIdentity, 1e-9));
  // The third derivative of a cubic Bezier curve is constant: 3! times the third difference of its
  // points. Here x gives (5 - 12 + 3 - 0) * 6 = -24.
  EXPECT_TRUE(near(d[2], (p[3].asVector() - p[2].asVector() * 3 + p[1].asVector() * 3 - p[0].asVector()) * 6, 1e-9));
}

TEST(GeNurbCurve, LengthClosestPointAndShapeEdits)
{
  // Collinear control points spaced unevenly: a straight curve of length 10.
  OdGeNurbCurve3d straight(3, knots({0, 0, 0, 0, 0.5, 1, 1, 1, 1}),
                           OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {7, 0, 0}, {8, 0, 0}, {10, 0, 0}});
  // The control points never step back along x, so neither does the curve, and its length is the
  // distance between its ends.
  EXPECT_NEAR(straight.length(), 10.0, 1e-9);
  // Length and parameter are not proportional here, so the parameter for length 4 is found by
  // measuring the curve. As it runs along x from 0, that length can be read off as x.
  double t = straight.paramAtLength(0.0, 4.0);
  EXPECT_NEAR(straight.evalPoint(t).x, 4.0, 1e-8);
  EXPECT_TRUE(near(straight.closestPointTo(OdGePoint3d(3, 5, 0)), OdGePoint3d(3, 0, 0), 1e-9));
  // The foot of the perpendicular would fall before the start, so the answer is the start point
  // itself.
  EXPECT_TRUE(near(straight.closestPointTo(OdGePoint3d(-3, 5, 0)), OdGePoint3d(0, 0, 0), 1e-12));
  OdGePoint3d onSeg;
  OdGeLineSeg3d crossing(OdGePoint3d(6, -1, 0), OdGePoint3d(6, 1, 0));
  EXPECT_TRUE(near(straight.closestPointTo(crossing, onSeg), OdGePoint3d(6, 0, 0), 1e-9));
  EXPECT_TRUE(near(onSeg, OdGePoint3d(6, 0, 0), 1e-9));

  // Knot insertion, splitting and reversal keep the shape.
  OdGeNurbCurve3d curve(3, knots({0, 0, 0, 0, 0.3, 1.2, 2, 2, 2, 2}),
                        OdGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {4, 0, 1}, {5, 2, 0}, {6, 0, 0}},
                        OdGeDoubleArray{1, 2, 0.5, 1.5, 1, 3});
  OdGeNurbCurve3d inserted = curve;
  // Each insertion adds one control point, taking 6 to 8, and leaves 0.8 as a double knot.
  inserted.insertKnot(0.8);
  inserted.insertKnot(0.8);
  EXPECT_EQ(inserted.numControlPoints(), 8);
  OdGeCurve3d *a = nullptr, *b = nullptr;
  // The two pieces are new objects that the caller owns, hence the deletes below.
  curve.getSplitCurves(1.0, a, b);
  ASSERT_TRUE(a && b);
  OdGeNurbCurve3d reversed = curve;
  reversed.reverseParam();
  for (int i = 0; i <= 20; ++i)
  {
    double u = 2.0 * i / 20;
    OdGePoint3d p = curve.evalPoint(u);
    EXPECT_TRUE(near(inserted.evalPoint(u), p, 1e-12)) << u;
    EXPECT_TRUE(near(reversed.evalPoint(2.0 - u), p, 1e-12)) << u;
    // Both pieces keep the parameters of the whole curve: b is evaluated at u, not at u - 1.
    EXPECT_TRUE(near(u <= 1.0 ? a->evalPoint(u) : b->evalPoint(u), p, 1e-12)) << u;
  }
  EXPECT_NEAR(a->length() + b->length(), curve.length(), 1e-9);
  delete a;
  delete b;
  // The curve's range is 0 to 2, so 2.5 lies outside it.
  EXPECT_EQ(errorCode([&] { inserted.insertKnot(2.5); }), eInvalidInput);
  // The third insertion is still accepted and brings 0.8 to a multiplicity equal to the degree, 3.
  // Only the next one is refused, so this line has to come first.
  inserted.insertKnot(0.8);
  EXPECT_EQ(errorCode([&] { inserted.insertKnot(0.8); }), eInvalidInput);

  OdGeNurbCurve3d moved = curve;
  moved.transformBy(OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 2, 3), OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(near(moved.evalPoint(0.77),
                   OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 2, 3), OdGePoint3d(1, 1, 1)) * curve.evalPoint(0.77),
                   1e-12));
  OdGeMatrix3d perspective;
  // A nonzero entry in the bottom row besides the last makes the matrix a perspective one, which
  // transformBy refuses.
  perspective.entry[3][2] = 0.5;
  EXPECT_EQ(errorCode([&] { moved.transformBy(perspective); }), eNotApplicable);
}

TEST(GeNurbCurve, InterpolatesFitPoints)
{
  // The chords measure sqrt 2, sqrt 3, sqrt 2, sqrt 3 and sqrt 5, about 8.53 together, the
  // parameter range expected below. Changing a point means changing that sum.
  OdGePoint3dArray fit{{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, -1, 1}, {4, 0, 0}, {6, 1, 0}};
  struct Row
  {
    const char* name;
    bool start, end;
  };
  const Row rows[] = {{"free ends", false, false}, {"both tangents", true, true}, {"start tangent", true, false},
                      {"end tangent", false, true}};
  const OdGeVector3d startTangent(0, 1, 0), endTangent(1, 0, -1);
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    // Both tangents are passed for every row; the two flags decide which of them the curve has to
    // follow.
    OdGeNurbCurve3d curve(fit, startTangent, endTangent, r.start, r.end);
    EXPECT_EQ(curve.degree(), 3);
    // Every imposed tangent is one more condition and needs one more control point: 6, 8, 7 and 7
    // for the rows in turn.
    EXPECT_EQ(curve.numControlPoints(), 6 + (r.start ? 1 : 0) + (r.end ? 1 : 0));
    EXPECT_TRUE(near(curve.evalPoint(curve.startParam()), fit[0]));
    EXPECT_TRUE(near(curve.evalPoint(curve.endParam()), fit.last()));
    for (const OdGePoint3d& p : fit)
    {
      EXPECT_NEAR(curve.distanceTo(p), 0.0, 1e-9);
    }
    OdGeVector3dArray d;
    curve.evalPoint(curve.startParam(), 1, d);
    if (r.start)
    {
      // Only the direction is compared, since the derivative's length need not match the tangent
      // given.
      EXPECT_TRUE(d[0].isCodirectionalTo(startTangent, OdGeTol(1e-9)));
    }
    curve.evalPoint(curve.endParam(), 1, d);
    if (r.end)
    {
      EXPECT_TRUE(d[0].isCodirectionalTo(endTangent, OdGeTol(1e-9)));
    }
    EXPECT_TRUE(curve.hasFitData());
    EXPECT_EQ(curve.numFitPoints(), 6);
    // The parameter runs along the chords.
    EXPECT_NEAR(curve.endParam() - curve.startParam(), 2 * std::sqrt(2.0) + 2 * std::sqrt(3.0) + std::sqrt(5.0), 1e-12);
  }
  // Far from the origin and large: the same shape, scaled.
  OdGePoint3dArray far;
  for (const OdGePoint3d& p : fit)
    far.append(OdGePoint3d(1e7, -1e7, 1e7) + p.asVector() * 1e5);
  OdGeNurbCurve3d big(far, startTangent, endTangent, true, true);
  for (const OdGePoint3d& p : far)
  {
    EXPECT_NEAR(big.distanceTo(p), 0.0, 1e-6);
  }
  // Few points lower the degree: two points make a line.
  OdGeNurbCurve3d line(OdGePoint3dArray{{0, 0, 0}, {3, 4, 0}});
  // The degree is one less than the number of points until it reaches 3.
  EXPECT_EQ(line.degree(), 1);
  EXPECT_NEAR(line.length(), 5.0, 1e-12);
  OdGeNurbCurve3d bent(OdGePoint3dArray{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  EXPECT_EQ(bent.degree(), 2);
  EXPECT_NEAR(bent.distanceTo(OdGePoint3d(1, 1, 0)), 0.0, 1e-9);
  // Editing a control point drops the fit data.
  bent.setControlPointAt(1, OdGePoint3d(1, 5, 0));
  EXPECT_FALSE(bent.hasFitData());
}

TEST(GeNurbCurve, InvalidDefinitionsAreRefused)
{
  const OdGePoint3dArray three{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  struct Row
  {
    const char* name;
    int degree;
    OdGeKnotVector knots;
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
  };
  // Three points of degree 2 with six knots would be valid, and each row departs from a valid
  // definition. The second row has 3 + 3 + 1 = 7 knots, the right count for its degree, so that
  // only the lack of points is wrong. An empty weight list stands for a curve without weights.
  const Row rows[] = {
    {"degree 0", 0, knots({0, 1, 2}), three, {}},
    {"too few control points", 3, knots({0, 0, 0, 0, 1, 1, 1}), three, {}},
    {"wrong knot count", 2, knots({0, 0, 0, 1, 1}), three, {}},
    {"decreasing knots", 2, knots({0, 0, 1, 0, 1, 1}), three, {}},
    {"empty range", 2, knots({0, 0, 0, 0, 0, 0}), three, {}},
    {"zero weight", 2, knots({0, 0, 0, 1, 1, 1}), three, {1, 0, 1}},
    {"weight count", 2, knots({0, 0, 0, 1, 1, 1}), three, {1, 1}},
    {"not finite", 2, knots({0, 0, 0, 1, 1, 1}), OdGePoint3dArray{{0, 0, 0}, {NAN, 1, 0}, {2, 0, 0}}, {}},
  };
  for (const Row& r : rows)
  {
    SCOPED_TRACE(r.name);
    OdGeNurbCurve3d curve = quarterCircle();
    EXPECT_EQ(errorCode([&] { curve.set(r.degree, r.knots, r.points, r.weights); }), eInvalidInput);
    // A refused set must leave the earlier definition whole.
    EXPECT_TRUE(curve.isEqualTo(quarterCircle()));
  }
  EXPECT_EQ(errorCode([] { OdGeNurbCurve3d(OdGePoint3dArray{{0, 0, 0}}); }), eInvalidInput);
  // The last two points coincide, which makes a chord of zero length.
  EXPECT_EQ(errorCode([] { OdGeNurbCurve3d(OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}); }), eInvalidInput);
  OdGeNurbCurve3d curve = quarterCircle();
  EXPECT_EQ(errorCode([&] { curve.setWeightAt(1, -2.0); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { curve.setWeightAt(7, 1.0); }), eInvalidIndex);
  // The arc has three control points, so 3 is the first index past the end.
  EXPECT_EQ(errorCode([&] { curve.controlPointAt(3); }), eInvalidIndex);
}

TEST(GeNurbCurve, PlanarSplineAsAHatchEdge)
{
  // Five points of degree 3 take 5 + 3 + 1 = 9 knots. The last argument says that the curve is not
  // periodic.
  OdGeNurbCurve2d edge(3, knots({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                       OdGePoint2dArray{{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}}, false);
  EXPECT_EQ(edge.type(), OdGe::kNurbCurve2d);
  EXPECT_TRUE(edge.isKindOf(OdGe::kSplineEnt2d) && edge.isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(edge.degree(), 3);
  EXPECT_FALSE(edge.isRational());
  EXPECT_EQ(edge.numKnots(), 9);
  EXPECT_EQ(edge.knotAt(4), 1.0);
  EXPECT_EQ(edge.numControlPoints(), 5);
  EXPECT_TRUE(near(edge.controlPointAt(2), OdGePoint2d(3, 2)));
  double period = 0;
  EXPECT_FALSE(edge.isPeriodic(period));
  OdGePoint2d p;
  EXPECT_TRUE(edge.hasStartPoint(p));
  EXPECT_TRUE(near(p, OdGePoint2d(0, 0)));
  EXPECT_TRUE(edge.hasEndPoint(p));
  EXPECT_TRUE(near(p, OdGePoint2d(6, 1)));
  EXPECT_NEAR(edge.distanceTo(edge.evalPoint(1.3)), 0.0, 1e-12);

  // A periodic definition reports its period, the length of its range.
  OdGeNurbCurve2d loop(2, knots({0, 1, 2, 3, 4, 5, 6}), OdGePoint2dArray{{0, 0}, {1, 1}, {2, 0}, {0, 0}}, true);
  EXPECT_TRUE(loop.isPeriodic(period));
  // With degree 2 and four points the range runs from knot 2 to knot 4, that is from 2 to 4, not
  // over the whole vector from 0 to 6.
  EXPECT_NEAR(period, 2.0, 0.0);
  OdGeMatrix2d m = OdGeMatrix2d::rotation(kPi / 2);
  OdGeNurbCurve2d turned = edge;
  turned.transformBy(m);
  EXPECT_TRUE(near(turned.evalPoint(0.6), m * edge.evalPoint(0.6), 1e-12));
}
