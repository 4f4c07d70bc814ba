// Curve queries of every curve class through the common curve interface:
// parameters, points, lengths, derivatives, closest points and areas.
#include "support/Filing.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.14159265358979323846;
const double kHalfRoot = std::sqrt(0.5);

OdDbCurvePtr makeLine()
{
  OdDbLinePtr p = OdDbLine::createObject();
  p->setStartPoint(OdGePoint3d(0, 0, 0));
  p->setEndPoint(OdGePoint3d(3, 4, 0));
  return p;
}

OdDbCurvePtr makeCircle()
{
  OdDbCirclePtr p = OdDbCircle::createObject();
  p->setCenter(OdGePoint3d(1, 2, 0));
  p->setRadius(2.0);
  return p;
}

// No centre is set here. The ends (1, 0, 0) and (0, 1, 0) expected in kCurves hold as long as a
// new arc has its centre at the origin.
OdDbCurvePtr makeArc()
{
  OdDbArcPtr p = OdDbArc::createObject();
  p->setRadius(1.0);
  p->setStartAngle(0.0);
  p->setEndAngle(kPi / 2);
  return p;
}

OdDbCurvePtr makeEllipse()
{
  OdDbEllipsePtr p = OdDbEllipse::createObject();
  EXPECT_EQ(p->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5), eOk);
  return p;
}

// A 2 x 2 square whose first side bulges out below it in a half circle.
OdDbCurvePtr makeBulgedSquare()
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  // A bulge is the tangent of a quarter of the arc's angle: tan(180 / 4 degrees) = 1 is a half
  // circle, here of radius 1 about (1, 0). A positive bulge turns counterclockwise, so the way
  // from (0, 0) to (2, 0) leads through (1, -1).
  p->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  p->addVertexAt(1, OdGePoint2d(2, 0));
  p->addVertexAt(2, OdGePoint2d(2, 2));
  p->addVertexAt(3, OdGePoint2d(0, 2));
  p->setClosed(true);
  return p;
}

OdDbCurvePtr makeOpenPolyline()
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(0, 0));
  p->addVertexAt(1, OdGePoint2d(4, 0));
  p->addVertexAt(2, OdGePoint2d(4, 3));
  return p;
}

// A spline of degree 1: the straight pieces through its control points.
OdDbCurvePtr makeStraightSpline()
{
  OdDbSplinePtr p = OdDbSpline::createObject();
  OdGePoint3dArray ctrl;
  ctrl.push_back(OdGePoint3d(0, 0, 0));
  ctrl.push_back(OdGePoint3d(3, 4, 0));
  ctrl.push_back(OdGePoint3d(3, 10, 0));
  OdGeDoubleArray knots;
  // Three control points of degree 1 need 3 + 1 + 1 = 5 knots. The doubled outer knots make the
  // curve start and end on its outer control points; the middle one is reached at parameter 1.
  for (double k : {0.0, 0.0, 1.0, 2.0, 2.0})
    knots.push_back(k);
  p->setNurbsData(1, false, false, false, ctrl, knots, OdGeDoubleArray());
  return p;
}

// One row of the table: a factory and the answers expected from its curve. The factory runs inside
// the test, so no change passes from one test to the next. kCurves fills the fields by position,
// so a field added or moved here changes each row.
struct CurveCase
{
  const char* name;
  std::function<OdDbCurvePtr()> make;
  // The area of an open curve is closed off by the chord between its ends: the quarter arc gives
  // the sector pi / 4 less the triangle 0.5.
  double startParam, endParam, length, area;
  bool closed;
  OdGePoint3d start, end;
  // It differs from half the parameter range where the pieces differ in length. The bulged square
  // is 6 + pi long; after the half circle's pi, 3 - pi / 2 remain on a side of length 2, so the
  // parameter is 1 + (3 - pi / 2) / 2 = 2.5 - pi / 4.
  double halfParam;       // the parameter at half the length
  OdGePoint3d halfPoint;  // and its point
  double derivParam;
  // The derivative is per unit of parameter: of size 1 for the line, whose parameter is a length,
  // and of size 2, the radius, for the circle, whose parameter is an angle.
  OdGeVector3d firstDeriv;
  OdGePoint3d given, closest;
};

const CurveCase kCurves[] = {
  {"line", makeLine, 0, 5, 5, 0, false, {0, 0, 0}, {3, 4, 0}, 2.5, {1.5, 2, 0}, 1, {0.6, 0.8, 0}, {0, 5, 0},
   {2.4, 3.2, 0}},
  {"circle", makeCircle, 0, 2 * kPi, 4 * kPi, 4 * kPi, true, {3, 2, 0}, {3, 2, 0}, kPi, {-1, 2, 0}, 0, {0, 2, 0},
   {5, 2, 0}, {3, 2, 0}},
  {"arc", makeArc, 0, kPi / 2, kPi / 2, kPi / 4 - 0.5, false, {1, 0, 0}, {0, 1, 0}, kPi / 4,
   {kHalfRoot, kHalfRoot, 0}, 0, {0, 1, 0}, {2, 2, 0}, {kHalfRoot, kHalfRoot, 0}},
  {"ellipse", makeEllipse, 0, 2 * kPi, 9.688448220547675, 2 * kPi, true, {2, 0, 0}, {2, 0, 0}, kPi, {-2, 0, 0}, 0,
   {0, 1, 0}, {0, 3, 0}, {0, 1, 0}},
  {"bulged square", makeBulgedSquare, 0, 4, 6 + kPi, 4 + kPi / 2, true, {0, 0, 0}, {0, 0, 0}, 2.5 - kPi / 4,
   {2, 3 - kPi / 2, 0}, 2.5, {-2, 0, 0}, {1, -3, 0}, {1, -1, 0}},
  {"straight spline", makeStraightSpline, 0, 2, 11, 9, false, {0, 0, 0}, {3, 10, 0}, 1 + 1.0 / 12, {3, 4.5, 0}, 0.5,
   {3, 4, 0}, {0, 6, 0}, {3, 6, 0}},
  {"open polyline", makeOpenPolyline, 0, 2, 7, 6, false, {0, 0, 0}, {4, 3, 0}, 0.875, {3.5, 0, 0}, 0.5, {4, 0, 0},
   {6, 1, 0}, {4, 1, 0}},
};

// GoogleTest finds this overload through the namespace of CurveCase; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveQueries : public ::testing::TestWithParam<CurveCase>
{
};

// Goes from parameter to distance, from distance to parameter and point, then from the point back
// to both. A status is asserted before its output is compared, since v and pt are reused and could
// still hold the previous answer after a failed call.
TEST_P(CurveQueries, AnswerParametersPointsAndLengths)
{
  const CurveCase& c = GetParam();
  OdDbCurvePtr p = c.make();
  double v = 0.0;
  ASSERT_EQ(p->getStartParam(v), eOk);
  EXPECT_NEAR(v, c.startParam, 1e-12);
  ASSERT_EQ(p->getEndParam(v), eOk);
  EXPECT_NEAR(v, c.endParam, 1e-12);
  EXPECT_EQ(p->isClosed(), c.closed);
  OdGePoint3d pt;
  ASSERT_EQ(p->getStartPoint(pt), eOk);
  EXPECT_TRUE(pointsNear(pt, c.start));
  ASSERT_EQ(p->getEndPoint(pt), eOk);
  EXPECT_TRUE(pointsNear(pt, c.end));

  // On a closed curve the end is the same point as the start, yet the distance here has to be the
  // whole length and not 0.
  ASSERT_EQ(p->getDistAtParam(c.endParam, v), eOk);
  EXPECT_NEAR(v, c.length, 1e-8);
  ASSERT_EQ(p->getParamAtDist(c.length / 2, v), eOk);
  EXPECT_NEAR(v, c.halfParam, 1e-8);
  ASSERT_EQ(p->getPointAtDist(c.length / 2, pt), eOk);
  EXPECT_TRUE(pointsNear(pt, c.halfPoint, 1e-8));
  ASSERT_EQ(p->getPointAtParam(c.halfParam, pt), eOk);
  EXPECT_TRUE(pointsNear(pt, c.halfPoint, 1e-8));
  // back from the point
  ASSERT_EQ(p->getParamAtPoint(c.halfPoint, v), eOk);
  // The answer is unique on the closed curves too, because the half-way point lies away from the
  // seam, where two parameters share one point.
  EXPECT_NEAR(v, c.halfParam, 1e-8);
  ASSERT_EQ(p->getDistAtPoint(c.halfPoint, v), eOk);
  EXPECT_NEAR(v, c.length / 2, 1e-8);

  OdGeVector3d d;
  ASSERT_EQ(p->getFirstDeriv(c.derivParam, d), eOk);
  EXPECT_TRUE(vectorsNear(d, c.firstDeriv, 1e-9));

  ASSERT_EQ(p->getClosestPointTo(c.given, pt), eOk);
  EXPECT_TRUE(pointsNear(pt, c.closest, 1e-8));
  ASSERT_EQ(p->getArea(v), eOk);
  EXPECT_NEAR(v, c.area, 1e-8);
}

TEST_P(CurveQueries, RefuseParametersAndPointsOffTheCurve)
{
  const CurveCase& c = GetParam();
  OdDbCurvePtr p = c.make();
  OdGePoint3d pt;
  double v = 0.0;
  // Parameters do not wrap round on closed curves either: the circle refuses 2 * pi + 1 instead of
  // answering for 1.
  EXPECT_EQ(p->getPointAtParam(c.endParam + 1.0, pt), eInvalidInput);
  EXPECT_EQ(p->getPointAtParam(c.startParam - 1.0, pt), eInvalidInput);
  EXPECT_EQ(p->getParamAtDist(c.length + 1.0, v), eInvalidInput);
  EXPECT_EQ(p->getParamAtDist(-1.0, v), eInvalidInput);
  EXPECT_EQ(p->getParamAtPoint(OdGePoint3d(0.25, 0.5, 7.0), v), ePointNotOnEntity);
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveQueries, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<CurveCase>& info) {
                           // GoogleTest accepts letters, digits and underscores in a generated
                           // test name, so the blank in "bulged square" has to go: bulged_square.
                           std::string s = info.param.name;
                           for (char& ch : s)
                             if (ch == ' ')
                               ch = '_';
                           return s;
                         });

TEST(CurveQueries, SecondDerivativesPointToTheCentre)
{
  OdGeVector3d d;
  ASSERT_EQ(makeCircle()->getSecondDeriv(0.0, d), eOk);
  EXPECT_TRUE(vectorsNear(d, OdGeVector3d(-2, 0, 0)));
  ASSERT_EQ(makeLine()->getSecondDeriv(1.0, d), eOk);
  EXPECT_TRUE(vectorsNear(d, OdGeVector3d()));
  // the bulged side of the square: a half circle of radius 1 over a unit of parameter (pi radians)
  ASSERT_EQ(makeBulgedSquare()->getSecondDeriv(0.5, d), eOk);
  // Half way along, the curve is at (1, -1), straight below the centre (1, 0). The angle runs at
  // pi per unit of parameter, so the vector points up with size radius * pi * pi.
  EXPECT_TRUE(vectorsNear(d, OdGeVector3d(0, kPi * kPi, 0), 1e-8));
}

TEST(CurveQueries, UnboundedLinesHaveNoEndAndExtendOnRequest)
{
  OdDbRayPtr pRay = OdDbRay::createObject();
  pRay->setBasePoint(OdGePoint3d(1, 1, 0));
  pRay->setUnitDir(OdGeVector3d(2, 0, 0));
  EXPECT_TRUE(vectorsNear(pRay->unitDir(), OdGeVector3d::kXAxis));
  double v = -1.0;
  EXPECT_EQ(pRay->getStartParam(v), eOk);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(pRay->getEndParam(v), eNotApplicable);
  OdGePoint3d pt;
  // The ray runs to the right from (1, 1, 0). The foot of (5, 3, 0) lies on it; the foot of (-5,
  // 3, 0) lies behind the base, so the answer is the base point unless the last argument asks for
  // the extended line.
  EXPECT_EQ(pRay->getClosestPointTo(OdGePoint3d(5, 3, 0), pt), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(5, 1, 0)));
  EXPECT_EQ(pRay->getClosestPointTo(OdGePoint3d(-5, 3, 0), pt), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(1, 1, 0)));
  EXPECT_EQ(pRay->getClosestPointTo(OdGePoint3d(-5, 3, 0), pt, true), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(-5, 1, 0)));
  OdGeExtents3d ext;
  EXPECT_EQ(pRay->getGeomExtents(ext), eInvalidExtents);

  OdDbXlinePtr pX = OdDbXline::createObject();
  pX->setBasePoint(OdGePoint3d(0, 0, 0));
  pX->setUnitDir(OdGeVector3d(0, 1, 0));
  EXPECT_EQ(pX->getStartParam(v), eNotApplicable);
  EXPECT_EQ(pX->getPointAtParam(-3.0, pt), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(0, -3, 0)));
  EXPECT_EQ(pX->getDistAtParam(-3.0, v), eOk);
  EXPECT_NEAR(v, -3.0, 1e-12);
  EXPECT_THROW(pX->setUnitDir(OdGeVector3d()), OdError);

  // a line and an arc extended: the infinite line and the full circle
  EXPECT_EQ(makeLine()->getClosestPointTo(OdGePoint3d(-3, -4, 5), pt, true), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(-3, -4, 0)));
  EXPECT_EQ(makeArc()->getClosestPointTo(OdGePoint3d(-2, 0, 0), pt, true), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(-1, 0, 0)));
  EXPECT_EQ(makeArc()->getClosestPointTo(OdGePoint3d(-2, 0, 0), pt, false), eOk);
  // Without extension the nearer end wins: (-2, 0) is about 2.24 from (0, 1) and 3 from (1, 0).
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(0, 1, 0)));
}

TEST(CurveQueries, ArcAnglesWrapAroundZero)
{
  // from 270 to 90 degrees through 0: half a circle on the right
  OdDbArcPtr p = OdDbArc::createObject();
  p->setRadius(2.0);
  p->setStartAngle(-kPi / 2);
  p->setEndAngle(kPi / 2);
  EXPECT_NEAR(p->startAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(p->totalAngle(), kPi, 1e-12);
  EXPECT_NEAR(p->length(), 2 * kPi, 1e-12);
  double v = 0.0;
  ASSERT_EQ(p->getEndParam(v), eOk);
  // The end parameter is the start plus the sweep, 3 pi / 2 + pi, and so passes 2 pi. Brought back
  // to pi / 2 it would lie below the start parameter.
  EXPECT_NEAR(v, 5 * kPi / 2, 1e-12);
  OdGePoint3d pt;
  ASSERT_EQ(p->getPointAtDist(kPi, pt), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(2, 0, 0)));
  ASSERT_EQ(p->getArea(v), eOk);
  EXPECT_NEAR(v, 2 * kPi, 1e-8);
  OdGeExtents3d ext;
  ASSERT_EQ(p->getGeomExtents(ext), eOk);
  EXPECT_TRUE(pointsNear(ext.minPoint(), OdGePoint3d(0, -2, 0)));
  // The greatest x is reached at angle 0 inside the arc, while both ends have x = 0: a box of the
  // ends alone would have no width.
  EXPECT_TRUE(pointsNear(ext.maxPoint(), OdGePoint3d(2, 2, 0)));
}

TEST(CurveQueries, EllipseArcsConvertAnglesAndParameters)
{
  OdDbEllipsePtr p = OdDbEllipse::createObject();
  // a quarter from the major to the minor axis end
  ASSERT_EQ(p->set(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 4, 0), 0.25, 0.0, kPi / 2), eOk);
  EXPECT_FALSE(p->isClosed());
  // The minor axis is the normal crossed with the major axis, times the ratio: Z x (0, 4, 0) =
  // (-4, 0, 0), times 0.25.
  EXPECT_TRUE(vectorsNear(p->minorAxis(), OdGeVector3d(-1, 0, 0)));
  OdGePoint3d pt;
  ASSERT_EQ(p->getEndPoint(pt), eOk);
  EXPECT_TRUE(pointsNear(pt, OdGePoint3d(0, 1, 0)));
  // a true angle of 45 degrees is the parameter atan(1 / ratio)
  EXPECT_NEAR(p->paramAtAngle(kPi / 4), std::atan(4.0), 1e-12);
  EXPECT_NEAR(p->angleAtParam(std::atan(4.0)), kPi / 4, 1e-12);
  EXPECT_EQ(p->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 0), 1.5), eInvalidInput);
  EXPECT_EQ(p->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 1), 0.5), eInvalidInput);
  // A check against 0 alone would not do: the cos(pi / 2) tried next is about 6e-17 in doubles.
  EXPECT_EQ(p->setRadiusRatio(0.0), eInvalidInput);
  // a ratio below the exchange format's least is a line, not an ellipse
  EXPECT_EQ(p->setRadiusRatio(std::cos(kPi / 2)), eInvalidInput);
  EXPECT_EQ(p->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 1e-7), eInvalidInput);
  EXPECT_EQ(p->setRadiusRatio(OdDbEllipse::kMinRadiusRatio), eOk);
}
}

namespace
{
TEST(CurveQueries, FitSplinesPassThroughTheirPointsAndKeepThem)
{
  OdGePoint3dArray fit;
  fit.push_back(OdGePoint3d(0, 0, 0));
  fit.push_back(OdGePoint3d(2, 3, 0));
  fit.push_back(OdGePoint3d(5, 1, 0));
  fit.push_back(OdGePoint3d(7, 4, 0));
  OdDbSplinePtr p = OdDbSpline::createObject();
  p->setFitData(fit, 3, 0.0, OdGeVector3d(1, 0, 0), OdGeVector3d());
  OdGePoint3d pt;
  ASSERT_EQ(p->getStartPoint(pt), eOk);
  EXPECT_TRUE(pointsNear(pt, fit[0]));
  ASSERT_EQ(p->getEndPoint(pt), eOk);
  EXPECT_TRUE(pointsNear(pt, fit[3]));
  double prev = -1.0;
  for (const OdGePoint3d& f : fit)
  {
    double param = 0.0;
    ASSERT_EQ(p->getParamAtPoint(f, param), eOk);
    // The parameters have to rise from point to point, so the spline visits the fit points in
    // their given order.
    EXPECT_GT(param, prev);
    prev = param;
  }
  OdGeVector3d d;
  ASSERT_EQ(p->getStartParam(prev), eOk);
  ASSERT_EQ(p->getFirstDeriv(prev, d), eOk);
  EXPECT_TRUE(d.isCodirectionalTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(p->hasFitData());
  EXPECT_TRUE(p->isPlanar());

  OdDbSplinePtr q = OdDbSpline::cast(dxfRoundTrip(p));
  ASSERT_EQ(q->numFitPoints(), 4);
  EXPECT_EQ(filedBytes(q), filedBytes(p));
  // moving a control point drops the fit data
  OdGePoint3d c;
  q->getControlPointAt(1, c);
  EXPECT_EQ(q->setControlPointAt(1, c + OdGeVector3d(0, 0, 1)), eOk);
  EXPECT_FALSE(q->hasFitData());
  EXPECT_EQ(q->setControlPointAt(99, c), eInvalidIndex);
  EXPECT_THROW(p->setFitData(OdGePoint3dArray(), 3, 0.0, OdGeVector3d(), OdGeVector3d()), OdError);
}

TEST(CurveQueries, AFitPointMovesAndTheSplinePassesThroughItAndTheOthers)
{
  OdGePoint3dArray fit;
  fit.push_back(OdGePoint3d(0, 0, 0));
  fit.push_back(OdGePoint3d(5, 5, 0));
  fit.push_back(OdGePoint3d(10, 0, 0));
  OdDbSplinePtr p = OdDbSpline::createObject();
  p->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  const std::string before = filedBytes(p);

  // refused moves change nothing
  EXPECT_EQ(p->setFitPointAt(3, OdGePoint3d(1, 1, 0)), eInvalidIndex);
  EXPECT_EQ(p->setFitPointAt(-1, OdGePoint3d(1, 1, 0)), eInvalidIndex);
  // Point 1 would fall on point 0, and two equal neighbours are refused.
  EXPECT_EQ(p->setFitPointAt(1, OdGePoint3d(0, 0, 0)), eInvalidInput);
  EXPECT_EQ(filedBytes(p), before);

  ASSERT_EQ(p->setFitPointAt(1, OdGePoint3d(5, 6, 0)), eOk);
  OdGePoint3d got;
  ASSERT_EQ(p->getFitPointAt(1, got), eOk);
  EXPECT_TRUE(pointsNear(got, OdGePoint3d(5, 6, 0)));
  // The local list follows the move, so the loop also shows that the spline still passes through
  // the two neighbours.
  fit[1] = OdGePoint3d(5, 6, 0);
  for (const OdGePoint3d& f : fit)
  {
    OdGePoint3d closest;
    ASSERT_EQ(p->getClosestPointTo(f, closest), eOk);
    EXPECT_TRUE(pointsNear(closest, f));
  }
  OdDbSplinePtr q = OdDbSpline::cast(dxfRoundTrip(p));
  ASSERT_EQ(q->getFitPointAt(1, got), eOk);
  EXPECT_TRUE(pointsNear(got, OdGePoint3d(5, 6, 0)));
}

TEST(CurveQueries, TheFitToleranceBelongsToTheFitData)
{
  OdGePoint3dArray fit;
  fit.push_back(OdGePoint3d(0, 0, 0));
  fit.push_back(OdGePoint3d(5, 5, 0));
  fit.push_back(OdGePoint3d(10, 0, 0));
  OdDbSplinePtr p = OdDbSpline::createObject();
  p->setFitData(fit, 3, 0.25, OdGeVector3d(), OdGeVector3d());
  EXPECT_EQ(p->fitTolerance(), 0.25);
  EXPECT_EQ(p->setFitTol(0.0), eOk);
  EXPECT_EQ(p->fitTolerance(), 0.0);
  EXPECT_EQ(p->setFitTol(-1.0), eInvalidInput);
  // A comparison with NaN is false, so a check for negative values alone would let it through.
  EXPECT_EQ(p->setFitTol(std::nan("")), eInvalidInput);
  EXPECT_EQ(p->setFitTol(0.5), eOk);
  EXPECT_EQ(OdDbSpline::cast(dxfRoundTrip(p))->fitTolerance(), 0.5);
  // a spline of control points only has no fit tolerance to set
  OdGePoint3d c;
  p->getControlPointAt(0, c);
  // Writing a control point drops the fit data even when the point stays in place, and the
  // tolerance and the fit points go with it.
  ASSERT_EQ(p->setControlPointAt(0, c), eOk);
  EXPECT_EQ(p->fitTolerance(), 0.0);
  EXPECT_EQ(p->setFitTol(0.5), eNotApplicable);
  EXPECT_EQ(p->setFitPointAt(0, c), eInvalidIndex);
}
}
