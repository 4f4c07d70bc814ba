// Closest points and intersections of straight entities, for the planar and
// the spatial ones alike.
#pragma once

#include <kit/GeInterval.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace odge
{
inline double clampTo(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }

// The parameters (s on the first entity, t on the second) of the closest pair
// of points of two straight entities b + s d restricted to their parameter
// ranges (bounds may be infinite). The minimum of the convex distance over the
// box of ranges is the free minimum when that lies inside, else on an edge of
// the box, where one parameter sits at a bound and the other is clamped.
template <class P, class V>
void closestOnLines(const P& b1, const V& d1, double lo1, double hi1, const P& b2, const V& d2, double lo2,
                    double hi2, double& s, double& t)
{
  V w = b1 - b2;
  double a = d1.dotProduct(d1), bb = d1.dotProduct(d2), c = d2.dotProduct(d2);
  double dd = d1.dotProduct(w), e = d2.dotProduct(w);
  auto onSecond = [&](double ss) { return c > 0.0 ? clampTo((w + d1 * ss).dotProduct(d2) / c, lo2, hi2) : clampTo(0.0, lo2, hi2); };
  auto onFirst = [&](double tt) { return a > 0.0 ? clampTo((d2 * tt - w).dotProduct(d1) / a, lo1, hi1) : clampTo(0.0, lo1, hi1); };
  auto dist = [&](double ss, double tt) { return (w + d1 * ss - d2 * tt).lengthSqrd(); };

  double denom = a * c - bb * bb;
  if (a > 0.0 && c > 0.0 && denom > 1e-24 * a * c)
  {
    double s0 = (bb * e - c * dd) / denom, t0 = (a * e - bb * dd) / denom;
    if (s0 >= lo1 && s0 <= hi1 && t0 >= lo2 && t0 <= hi2)
    {
      s = s0;
      t = t0;
      return;
    }
  }
  double best = std::numeric_limits<double>::infinity();
  auto consider = [&](double ss, double tt) {
    double d = dist(ss, tt);
    if (d < best)
    {
      best = d;
      s = ss;
      t = tt;
    }
  };
  const double bounds1[2] = {lo1, hi1}, bounds2[2] = {lo2, hi2};
  for (double b : bounds1)
    if (std::isfinite(b))
      consider(b, onSecond(b));
  for (double b : bounds2)
    if (std::isfinite(b))
      consider(onFirst(b), b);
  if (!std::isfinite(best))
  {
    // Two unbounded parallel (or degenerate) lines.
    double ss = clampTo(0.0, lo1, hi1);
    consider(ss, onSecond(ss));
  }
}

// The single common point of two straight entities, as parameters; false when
// they miss each other, or run parallel and share more (or less) than one point.
template <class P, class V>
bool intersectLines(const P& b1, const V& d1, const OdGeInterval& i1, const P& b2, const V& d2, const OdGeInterval& i2,
                    const OdGeTol& tol, double& s)
{
  double len1 = d1.length(), len2 = d2.length();
  if (len1 <= tol.equalPoint() * 1e-6 || len2 <= tol.equalPoint() * 1e-6)
    return false;
  if (!d1.isParallelTo(d2, tol))
  {
    double t = 0.0;
    closestOnLines(b1, d1, i1.lowerBound(), i1.upperBound(), b2, d2, i2.lowerBound(), i2.upperBound(), s, t);
    return ((b1 + d1 * s) - (b2 + d2 * t)).length() <= tol.equalPoint();
  }
  // Collinear entities that share just one end point.
  V u = d1 / len1;
  V off = b2 - b1;
  if ((off - u * off.dotProduct(u)).length() > tol.equalPoint())
    return false;
  // The second entity's range mapped onto the first one's parameter.
  double k = d2.dotProduct(d1) / (len1 * len1), o = off.dotProduct(d1) / (len1 * len1);
  double a = o + k * i2.lowerBound(), b = o + k * i2.upperBound();
  if (a > b)
    std::swap(a, b);
  double lo = std::max(a, i1.lowerBound()), hi = std::min(b, i1.upperBound());
  if (!std::isfinite(lo) || !std::isfinite(hi))
    return false;
  double margin = tol.equalPoint() / len1;
  if (hi < lo - margin || hi - lo > margin)
    return false;
  s = 0.5 * (lo + hi);
  return true;
}
}
