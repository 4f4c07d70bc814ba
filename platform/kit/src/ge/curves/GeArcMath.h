// Circle intersections in a circle's own planar frame (centre at the
// origin), shared by the planar and spatial arcs and ellipses.
#pragma once

#include <kit/GePoint2d.h>

#include <algorithm>
#include <cmath>

namespace odge
{
// The parameters t of the points b + t d on the circle of radius r about the
// origin: 0, 1 (tangent within tol) or 2 of them.
inline int circleLine(double r, const OdGePoint2d& b, const OdGeVector2d& d, double tol, double params[2])
{
  double dd = d.lengthSqrd();
  if (dd == 0.0)
    return 0;
  OdGeVector2d w = b.asVector();
  double t0 = -w.dotProduct(d) / dd;
  double h = (w + d * t0).length();
  if (h > r + tol)
    return 0;
  if (std::fabs(h - r) <= tol)
  {
    params[0] = t0;
    return 1;
  }
  double dt = std::sqrt(std::max(0.0, r * r - h * h) / dd);
  params[0] = t0 - dt;
  params[1] = t0 + dt;
  return 2;
}

// Hands the up to two points found to an intersectWith's outputs.
template <class Point>
bool takeIntersections(const Point (&found)[2], int count, int& numInt, Point& p1, Point& p2)
{
  numInt = count;
  if (count > 0)
    p1 = found[0];
  if (count > 1)
    p2 = found[1];
  return count > 0;
}

// The points common to the circles (c1, r1) and (c2, r2): 0, 1 (touching
// within tol) or 2; -1 for coincident circles.
inline int circleCircle(const OdGePoint2d& c1, double r1, const OdGePoint2d& c2, double r2, double tol,
                        OdGePoint2d pts[2])
{
  OdGeVector2d u = c2 - c1;
  double d = u.length();
  if (d <= tol)
    return std::fabs(r1 - r2) <= tol ? -1 : 0;
  u /= d;
  if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol)
    return 0;
  if (std::fabs(d - (r1 + r2)) <= tol)
  {
    pts[0] = c1 + u * r1;
    return 1;
  }
  if (std::fabs(d - std::fabs(r1 - r2)) <= tol)
  {
    pts[0] = c1 + u * (r1 >= r2 ? r1 : -r1);
    return 1;
  }
  double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
  double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
  OdGePoint2d m = c1 + u * a;
  pts[0] = m + u.perpVector() * h;
  pts[1] = m - u.perpVector() * h;
  return 2;
}
}

namespace odge
{
// P(t) = c + u cos t + v sin t as principal semi-axes: P = c + U cos(t - t0) +
// W sin(t - t0) with U perpendicular to W and |U| >= |W|; returns t0.
template <class V>
double principalAxes(const V& u, const V& v, V& U, V& W)
{
  double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.lengthSqrd() - v.lengthSqrd());
  double c = std::cos(t0), s = std::sin(t0);
  U = u * c + v * s;
  W = v * c - u * s;
  if (W.lengthSqrd() > U.lengthSqrd())
  {
    V k = U;
    U = W;
    W = -k;
    t0 += 1.57079632679489661923;
  }
  return t0;
}

// The eccentric parameter of the point seen at the true angle on the ellipse
// with radii a, b, in the same turn as the angle; and back.
inline double paramFromTrueAngle(double a, double b, double angle)
{
  double t = std::atan2(a * std::sin(angle), b * std::cos(angle));
  return t + 6.28318530717958647692 * std::round((angle - t) / 6.28318530717958647692);
}

inline double trueAngleFromParam(double a, double b, double param)
{
  double t = std::atan2(b * std::sin(param), a * std::cos(param));
  return t + 6.28318530717958647692 * std::round((param - t) / 6.28318530717958647692);
}
}
