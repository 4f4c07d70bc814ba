// The steps the planar and the spatial circular arc share, and those the
// circular and the elliptical arcs share: an arc is a centre, a reference
// direction x and its perpendicular y in the arc's plane, a radius (an
// ellipse two, along its axes) and the sweep from the start to the end angle,
// whatever the point and vector types.
#pragma once

#include "GeArcMath.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeInterval.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace odge
{
inline void checkArcRadius(double radius)
{
  if (!(radius >= 0.0) || !std::isfinite(radius))
    throw OdError(eInvalidInput);
}

// The point at param and its first numDeriv derivatives.
template <class Point, class Vector>
Point arcPoint(const Point& center, const Vector& x, const Vector& y, double radius, double param, int numDeriv,
               Vector* derivatives)
{
  for (int i = 1; i <= numDeriv; ++i)
  {
    double t = param + i * kPi / 2;
    derivatives[i - 1] = (x * std::cos(t) + y * std::sin(t)) * radius;
  }
  return center + (x * std::cos(param) + y * std::sin(param)) * radius;
}

// The parameter len along the arc from datumParam, clamped to the sweep.
inline double arcParamAtLength(double radius, double startAng, double endAng, double datumParam, double len,
                               bool posParamDir)
{
  if (!std::isfinite(len) || !std::isfinite(datumParam))
    throw OdError(eInvalidInput);
  if (len < 0.0)
  {
    len = -len;
    posParamDir = !posParamDir;
  }
  double t = radius > 0.0 ? len / radius : std::numeric_limits<double>::infinity();
  return posParamDir ? std::min(endAng, datumParam + t) : std::max(startAng, datumParam - t);
}

// The sweep run the other way: a point at t is now at -t.
inline void negateSweep(double& startAng, double& endAng)
{
  double s = startAng;
  startAng = -endAng;
  endAng = -s;
}

// Whether the arc is a full turn, and then its period.
inline bool arcIsPeriodic(double startAng, double endAng, double& period)
{
  if (endAng - startAng < kTwoPi - 1e-12)
    return false;
  period = kTwoPi;
  return true;
}

// The angle of point about the arc (its parameter), within tol of the
// sweep or not.
template <class Point, class Vector>
double arcAngleOf(const Point& point, const Point& center, const Vector& x, const Vector& y, double radius,
                  double startAng, double endAng, const OdGeTol& tol, bool& within)
{
  Vector w = point - center;
  double a = std::atan2(w.dotProduct(y), w.dotProduct(x));
  double angTol = radius > 0.0 ? tol.equalPoint() / radius : kPi;
  return angleOnArc(a, startAng, endAng, angTol, within);
}

// Adds to extents the arc's ends and the points of its sweep where one of
// the dims coordinates peaks: r (x_k cos t + y_k sin t) does at
// t = atan2(y_k, x_k) and half a turn on.
template <class Arc, class Extents, class Vector>
void addArcExtents(const Arc& arc, const Vector& x, const Vector& y, unsigned dims, Extents& extents)
{
  // The peak along k lies r h_k from the centre, h_k = |(x_k, y_k)|, at the
  // point whose cosine and sine are x_k / h_k and y_k / h_k: no angle needs
  // evaluating. A full turn reaches both peaks of every coordinate.
  const double r = arc.radius();
  const bool full = arc.endAng() - arc.startAng() >= kTwoPi;
  if (!full)
  {
    extents.addPoint(arc.startPoint());
    extents.addPoint(arc.endPoint());
  }
  for (unsigned k = 0; k < dims; ++k)
  {
    const double h = std::hypot(x[k], y[k]);
    if (!(h > 0.0))
    {
      if (full)
        extents.addPoint(arc.center());
      continue; // the arc keeps this coordinate: its ends give it
    }
    const Vector towards = (x * (x[k] / h) + y * (y[k] / h)) * r;
    const double phi = std::atan2(y[k], x[k]);
    for (int side = 0; side < 2; ++side)
    {
      bool within = full;
      if (!full)
        angleOnArc(side == 0 ? phi : phi + kPi, arc.startAng(), arc.endAng(), 0.0, within);
      if (within)
        extents.addPoint(side == 0 ? arc.center() + towards : arc.center() - towards);
    }
  }
}
// The parameter of the curve nearest point, given the angle t of point and
// whether it lies in the sweep: t, or off the sweep the nearer end.
template <class Curve, class Point>
double sweepOrNearerEnd(const Curve& curve, const Point& point, double t, bool within)
{
  if (within)
    return t;
  const double startAng = curve.startAng(), endAng = curve.endAng();
  return curve.evalPoint(startAng).distSqrdTo(point) <= curve.evalPoint(endAng).distSqrdTo(point) ? startAng : endAng;
}

// Which two of three points are equal within tol, else kOk (0): a circle through
// them needs three distinct points.
template <class Point>
OdGe::ErrorCondition threeDistinct(const Point& p1, const Point& p2, const Point& p3, const OdGeTol& tol)
{
  if (p1.isEqualTo(p2, tol))
    return OdGe::kEqualArg1Arg2;
  if (p1.isEqualTo(p3, tol))
    return OdGe::kEqualArg1Arg3;
  if (p2.isEqualTo(p3, tol))
    return OdGe::kEqualArg2Arg3;
  return OdGe::kOk;
}

// Up to two points found by an intersectWith, handed to its outputs.
template <class Point>
class Hits
{
public:
  void keep(const Point& point, bool on)
  {
    if (on && m_count < 2)
      m_found[m_count++] = point;
  }
  bool take(int& numInt, Point& p1, Point& p2) const { return takeIntersections(m_found, m_count, numInt, p1, p2); }

private:
  Point m_found[2];
  int m_count = 0;
};

// The points of a line, at parameters found against a curve, that fall on
// the line's interval (within tol) and pass the curve's own test of its
// sweep: the common steps of the intersectWith of an arc or an ellipse and
// a line.
template <class Line, class Point>
class LineHits : public Hits<Point>
{
public:
  using Vector = decltype(Point() - Point());

  // Starts an intersectWith: numInt is 0 until the points are taken.
  LineHits(const Line& line, int& numInt) : m_line(line), m_step(line.evalPoint(1.0) - line.pointOnLine())
  {
    numInt = 0;
  }

  // The line's step per unit of its parameter.
  const Vector& step() const { return m_step; }

  // Takes the line's interval; false for a degenerate line, which meets nothing.
  bool begin(const OdGeTol& tol)
  {
    if (m_step.isZeroLength(OdGeContext::gZeroTol))
      return false;
    m_line.getInterval(m_interval);
    m_margin = tol.equalPoint() / m_step.length();
    return true;
  }

  // Keeps the point at t when it lies on the line and onCurve(point) holds.
  template <class OnCurve>
  void keepAt(double t, OnCurve onCurve)
  {
    if (t < m_interval.lowerBound() - m_margin || t > m_interval.upperBound() + m_margin)
      return;
    Point q = m_line.evalPoint(clampTo(t, m_interval.lowerBound(), m_interval.upperBound()));
    this->keep(q, onCurve(q));
  }

private:
  const Line& m_line;
  Vector m_step;
  OdGeInterval m_interval;
  double m_margin = 0.0;
};

// The parameters of the line w + t d (w from the centre) where it meets the
// ellipse of semi-axes a and b along the unit axes x and y: scaled so that
// the ellipse becomes the unit circle, the line stays a line with the same
// parameters.
template <class Vector>
int ellipseLine(const Vector& w, const Vector& d, const Vector& x, const Vector& y, double a, double b, double tol,
                double params[2])
{
  return circleLine(1.0, OdGePoint2d(w.dotProduct(x) / a, w.dotProduct(y) / b),
                    OdGeVector2d(d.dotProduct(x) / a, d.dotProduct(y) / b), tol / std::max(a, b), params);
}

// The parameter of point about the ellipse, within tol of its sweep or not.
template <class Ellipse, class Point>
double ellipseAngleOf(const Ellipse& ellipse, const Point& point, const OdGeTol& tol, bool& within)
{
  const double a = ellipse.majorRadius(), b = ellipse.minorRadius();
  auto w = point - ellipse.center();
  double t = std::atan2(w.dotProduct(ellipse.minorAxis()) * a, w.dotProduct(ellipse.majorAxis()) * b);
  double r = std::max(a, b);
  return angleOnArc(t, ellipse.startAng(), ellipse.endAng(), r > 0.0 ? tol.equalPoint() / r : kPi, within);
}

// Keeps the points where a line in the ellipse's plane (w its base from the
// centre) meets the ellipse's sweep; both radii above tol.
template <class Ellipse, class Line, class Point, class Vector>
void ellipseLineInPlane(const Ellipse& ellipse, const Vector& w, const OdGeTol& tol, LineHits<Line, Point>& hits)
{
  double params[2];
  int k = ellipseLine(w, hits.step(), ellipse.majorAxis(), ellipse.minorAxis(), ellipse.majorRadius(),
                      ellipse.minorRadius(), tol.equalPoint(), params);
  auto onSweep = [&](const Point& q) {
    bool within = false;
    ellipseAngleOf(ellipse, q, tol, within);
    return within;
  };
  for (int i = 0; i < k; ++i)
    hits.keepAt(params[i], onSweep);
}

// The height above a plane along a sweep: d0 + a cos t + b sin t.
struct SweepHeight
{
  double d0, a, b;
};

// The points of the curve's sweep where its height crosses zero, an end
// taken within angTol.
template <class Curve, class Point>
bool sweepCutsPlane(const Curve& curve, const SweepHeight& h, double angTol, const OdGeTol& tol, int& numInt, Point& p1,
                    Point& p2)
{
  numInt = 0;
  double roots[2];
  int n = solveTrig(h.a, h.b, h.d0, tol.equalPoint(), roots);
  Hits<Point> hits;
  for (int i = 0; i < n; ++i)
  {
    bool within = false;
    double t = angleOnArc(roots[i], curve.startAng(), curve.endAng(), angTol, within);
    if (within)
      hits.keep(curve.evalPoint(t), true);
  }
  return hits.take(numInt, p1, p2);
}

// The point of the curve nearest the plane (where it cuts the plane, else
// the lowest of its ends and the extremes of its height within the sweep)
// and its foot on the plane.
template <class Curve, class Plane, class Point>
Point sweepClosestToPlane(const Curve& curve, const Plane& plane, const SweepHeight& h, Point& pointOnPlane,
                          const OdGeTol& tol)
{
  int n = 0;
  Point p1, p2;
  if (curve.intersectWith(plane, n, p1, p2, tol))
  {
    pointOnPlane = p1;
    return p1;
  }
  const double startAng = curve.startAng(), endAng = curve.endAng();
  double phi = std::atan2(h.b, h.a);
  double candidates[4] = {startAng, endAng, phi, phi + kPi};
  double bestT = startAng, best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 4; ++i)
  {
    bool within = true;
    double t = i < 2 ? candidates[i] : angleOnArc(candidates[i], startAng, endAng, 0.0, within);
    double height = std::fabs(h.d0 + h.a * std::cos(t) + h.b * std::sin(t));
    if (within && height < best)
    {
      best = height;
      bestT = t;
    }
  }
  Point onArc = curve.evalPoint(bestT);
  pointOnPlane = plane.closestPointTo(onArc, tol);
  return onArc;
}
} // namespace odge
