// Numerical searches shared by the planar and spatial curves: closest points,
// arc lengths and boxes of curves that have no closed form for them.
#pragma once

#include <kit/GeCurve2d.h>
#include <kit/GeCurve3d.h>
#include <kit/OdError.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Reaches the protected evaluation hooks of any curve, also of another
// object than the caller's own.
struct OdGeCurveAccess
{
  static OdGePoint3d evaluate(const OdGeCurve3d& c, double t, int n, OdGeVector3d* d) { return c.evaluate(t, n, d); }
  static OdGePoint2d evaluate(const OdGeCurve2d& c, double t, int n, OdGeVector2d* d) { return c.evaluate(t, n, d); }
  static double closestParam(const OdGeCurve3d& c, const OdGePoint3d& p, const OdGeTol& tol)
  {
    return c.closestParamTo(p, tol);
  }
  static double closestParam(const OdGeCurve2d& c, const OdGePoint2d& p, const OdGeTol& tol)
  {
    return c.closestParamTo(p, tol);
  }
  static void breakParams(const OdGeCurve3d& c, OdGeDoubleArray& params) { c.getBreakParams(params); }
  static void breakParams(const OdGeCurve2d& c, OdGeDoubleArray& params) { c.getBreakParams(params); }
  static double lengthBetween(const OdGeCurve3d& c, double a, double b, double tol) { return c.lengthBetween(a, b, tol); }
  static double lengthBetween(const OdGeCurve2d& c, double a, double b, double tol) { return c.lengthBetween(a, b, tol); }
};

namespace odge
{
const double kPi = 3.14159265358979323846;
const double kTwoPi = 6.28318530717958647692;

template <class C>
struct CurveTraits;
template <>
struct CurveTraits<OdGeCurve3d>
{
  typedef OdGePoint3d Point;
  typedef OdGeVector3d Vector;
  typedef OdGeExtents3d Extents;
  static const int kDim = 3;
};
template <>
struct CurveTraits<OdGeCurve2d>
{
  typedef OdGePoint2d Point;
  typedef OdGeVector2d Vector;
  typedef OdGeExtents2d Extents;
  static const int kDim = 2;
};

// The curve's interval; eNotApplicable when it is open on a side.
template <class C>
void boundedRange(const C& c, double& lo, double& hi)
{
  OdGeInterval iv;
  c.getInterval(iv);
  if (!iv.isBounded())
    throw OdError(eNotApplicable);
  lo = iv.lowerBound();
  hi = iv.upperBound();
}

// lo, the break parameters strictly inside (lo, hi), hi.
template <class C>
std::vector<double> spanBounds(const C& c, double lo, double hi)
{
  OdGeDoubleArray breaks;
  OdGeCurveAccess::breakParams(c, breaks);
  std::vector<double> s;
  s.push_back(lo);
  for (double b : breaks)
    if (b > lo && b < hi)
      s.push_back(b);
  s.push_back(hi);
  std::sort(s.begin(), s.end());
  s.erase(std::unique(s.begin(), s.end()), s.end());
  return s;
}

// Evenly spaced samples per smooth span; at least minTotal in all.
template <class C>
std::vector<double> sampleParams(const C& c, double lo, double hi, int perSpan, int minTotal)
{
  std::vector<double> s = spanBounds(c, lo, hi);
  int spans = int(s.size()) - 1;
  if (spans < 1)
    return std::vector<double>(1, lo);
  int n = std::max(perSpan, (minTotal + spans - 1) / spans);
  std::vector<double> t;
  t.reserve(size_t(spans * n + 1));
  for (int i = 0; i < spans; ++i)
    for (int k = 0; k < n; ++k)
      t.push_back(s[size_t(i)] + (s[size_t(i) + 1] - s[size_t(i)]) * k / n);
  t.push_back(hi);
  return t;
}

template <class C>
double distSqrd(const C& c, double t, const typename CurveTraits<C>::Point& p)
{
  return (OdGeCurveAccess::evaluate(c, t, 0, nullptr) - p).lengthSqrd();
}

// Golden-section minimum of f on [a, b].
template <class F>
double goldenMin(F f, double a, double b, int iterations = 80)
{
  const double g = 0.61803398874989484820;
  double x1 = b - g * (b - a), x2 = a + g * (b - a);
  double f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < iterations && std::fabs(b - a) > 1e-15 * (1.0 + std::fabs(a)); ++i)
  {
    if (f1 <= f2)
    {
      b = x2; x2 = x1; f2 = f1;
      x1 = b - g * (b - a); f1 = f(x1);
    }
    else
    {
      a = x1; x1 = x2; f1 = f2;
      x2 = a + g * (b - a); f2 = f(x2);
    }
  }
  return f1 <= f2 ? x1 : x2;
}

// Newton on (C(t) - p) . C'(t) = 0 inside [a, b], starting at t; each step
// must bring the curve closer, else golden-section search finishes the job.
template <class C>
double refineClosest(const C& c, const typename CurveTraits<C>::Point& p, double t, double a, double b)
{
  typedef typename CurveTraits<C>::Vector Vector;
  double best = distSqrd(c, t, p);
  for (int i = 0; i < 60; ++i)
  {
    Vector d[2];
    Vector w = OdGeCurveAccess::evaluate(c, t, 2, d) - p;
    double g = w.dotProduct(d[0]);
    double h = d[0].dotProduct(d[0]) + w.dotProduct(d[1]);
    if (!(h > 0.0))
      break;
    double tn = std::min(b, std::max(a, t - g / h));
    if (tn == t)
      return t;
    double dn = distSqrd(c, tn, p);
    if (dn > best)
      break;
    bool done = std::fabs(tn - t) <= 1e-14 * (1.0 + std::fabs(t));
    t = tn;
    best = dn;
    if (done)
      return t;
  }
  double g = goldenMin([&](double x) { return distSqrd(c, x, p); }, a, b);
  return distSqrd(c, g, p) < best ? g : t;
}

// The parameter in [lo, hi] of the curve's point nearest to p.
template <class C>
double closestParamIn(const C& c, const typename CurveTraits<C>::Point& p, double lo, double hi)
{
  std::vector<double> t = sampleParams(c, lo, hi, 16, 64);
  std::vector<double> d(t.size());
  for (size_t i = 0; i < t.size(); ++i)
    d[i] = distSqrd(c, t[i], p);
  // Refine around the few best local minima of the samples.
  std::vector<size_t> minima;
  for (size_t i = 0; i < t.size(); ++i)
    if ((i == 0 || d[i] <= d[i - 1]) && (i + 1 == t.size() || d[i] <= d[i + 1]))
      minima.push_back(i);
  std::sort(minima.begin(), minima.end(), [&](size_t x, size_t y) { return d[x] < d[y]; });
  if (minima.size() > 4)
    minima.resize(4);
  double bestT = t[minima.front()], bestD = d[minima.front()];
  for (size_t i : minima)
  {
    double a = t[i == 0 ? 0 : i - 1], b = t[i + 1 == t.size() ? i : i + 1];
    double r = refineClosest(c, p, t[i], a, b);
    double dr = distSqrd(c, r, p);
    if (dr < bestD)
    {
      bestD = dr;
      bestT = r;
    }
  }
  return bestT;
}

// A parameter range of a linear curve wide enough to hold its closest point to
// any point of the box (the projections of the box's corners onto the line).
template <class C>
void rangeFacing(const C& line, const typename CurveTraits<C>::Extents& box, double& lo, double& hi)
{
  typedef typename CurveTraits<C>::Point Point;
  typedef typename CurveTraits<C>::Vector Vector;
  Point b = OdGeCurveAccess::evaluate(line, 0.0, 0, nullptr);
  Vector d = OdGeCurveAccess::evaluate(line, 1.0, 0, nullptr) - b;
  double dd = d.lengthSqrd();
  OdGeInterval iv;
  line.getInterval(iv);
  if (dd == 0.0)
  {
    lo = hi = iv.isBoundedBelow() ? iv.lowerBound() : 0.0;
    return;
  }
  const int dim = CurveTraits<C>::kDim;
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  for (int corner = 0; corner < (1 << dim); ++corner)
  {
    Point q = box.minPoint();
    for (int k = 0; k < dim; ++k)
      if (corner & (1 << k))
        q[unsigned(k)] = box.maxPoint()[unsigned(k)];
    double t = (q - b).dotProduct(d) / dd;
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  double margin = 1e-3 * (hi - lo) + 1e-9;
  lo -= margin;
  hi += margin;
  if (iv.isBoundedBelow())
    lo = std::max(lo, iv.lowerBound());
  if (iv.isBoundedAbove())
    hi = std::min(hi, iv.upperBound());
  if (lo > hi)
    lo = hi = iv.isBoundedBelow() ? iv.lowerBound() : iv.upperBound();
}

// The search range of a curve for closest points against another: its own
// interval, or for an unbounded (linear) curve the part facing the other.
template <class C>
void searchRange(const C& c, const C& other, double& lo, double& hi)
{
  OdGeInterval iv;
  c.getInterval(iv);
  if (iv.isBounded())
  {
    lo = iv.lowerBound();
    hi = iv.upperBound();
    return;
  }
  typename CurveTraits<C>::Extents box;
  if (!other.getGeomExtents(box))
    throw OdError(eNotApplicable);
  rangeFacing(c, box, lo, hi);
}

// The closest pair of two curves: the best pair of samples, then alternating
// projections, then Newton on the squared distance.
template <class C>
void closestParamsNumeric(const C& a, const C& b, double& ta, double& tb)
{
  typedef typename CurveTraits<C>::Point Point;
  typedef typename CurveTraits<C>::Vector Vector;
  double loA, hiA, loB, hiB;
  searchRange(a, b, loA, hiA);
  searchRange(b, a, loB, hiB);
  // Few samples per span on curves of many spans keep the pairing affordable.
  auto perSpan = [](const C& c, double lo, double hi) {
    return int(std::max<size_t>(2, std::min<size_t>(8, 1024 / spanBounds(c, lo, hi).size())));
  };
  std::vector<double> sa = sampleParams(a, loA, hiA, perSpan(a, loA, hiA), 96);
  std::vector<double> sb = sampleParams(b, loB, hiB, perSpan(b, loB, hiB), 96);
  std::vector<Point> pb(sb.size());
  for (size_t j = 0; j < sb.size(); ++j)
    pb[j] = OdGeCurveAccess::evaluate(b, sb[j], 0, nullptr);
  double best = std::numeric_limits<double>::infinity();
  ta = loA;
  tb = loB;
  for (double s : sa)
  {
    Point p = OdGeCurveAccess::evaluate(a, s, 0, nullptr);
    for (size_t j = 0; j < sb.size(); ++j)
    {
      double d = (p - pb[j]).lengthSqrd();
      if (d < best)
      {
        best = d;
        ta = s;
        tb = sb[j];
      }
    }
  }
  auto dist = [&](double s, double t) {
    return (OdGeCurveAccess::evaluate(a, s, 0, nullptr) - OdGeCurveAccess::evaluate(b, t, 0, nullptr)).lengthSqrd();
  };
  for (int i = 0; i < 8; ++i)
  {
    double nb = closestParamIn(b, OdGeCurveAccess::evaluate(a, ta, 0, nullptr), loB, hiB);
    double na = closestParamIn(a, OdGeCurveAccess::evaluate(b, nb, 0, nullptr), loA, hiA);
    double d = dist(na, nb);
    if (d > best)
      break;
    bool still = std::fabs(na - ta) < 1e-15 * (1.0 + std::fabs(ta)) && std::fabs(nb - tb) < 1e-15 * (1.0 + std::fabs(tb));
    ta = na;
    tb = nb;
    best = d;
    if (still)
      break;
  }
  for (int i = 0; i < 40 && best > 0.0; ++i)
  {
    Vector da[2], db[2];
    Vector w = OdGeCurveAccess::evaluate(a, ta, 2, da) - OdGeCurveAccess::evaluate(b, tb, 2, db);
    double g1 = w.dotProduct(da[0]), g2 = -w.dotProduct(db[0]);
    double h11 = da[0].dotProduct(da[0]) + w.dotProduct(da[1]);
    double h22 = db[0].dotProduct(db[0]) - w.dotProduct(db[1]);
    double h12 = -da[0].dotProduct(db[0]);
    double det = h11 * h22 - h12 * h12;
    if (!(det > 0.0) || !(h11 > 0.0))
      break;
    double ns = std::min(hiA, std::max(loA, ta - (h22 * g1 - h12 * g2) / det));
    double nt = std::min(hiB, std::max(loB, tb - (h11 * g2 - h12 * g1) / det));
    double d = dist(ns, nt);
    if (!(d < best))
      break;
    ta = ns;
    tb = nt;
    best = d;
  }
}

// Arc length by adaptive Gauss-Kronrod quadrature over each smooth span.
template <class C>
double arcLengthNumeric(const C& c, double from, double to)
{
  typedef typename CurveTraits<C>::Vector Vector;
  if (from == to)
    return 0.0;
  double lo = std::min(from, to), hi = std::max(from, to);
  std::vector<double> s = spanBounds(c, lo, hi);
  auto speed = [&](double t) {
    Vector d;
    OdGeCurveAccess::evaluate(c, t, 1, &d);
    return d.length();
  };
  double total = 0.0;
  for (size_t i = 0; i + 1 < s.size(); ++i)
  {
    double err = 0.0;
    total += boost::math::quadrature::gauss_kronrod<double, 15>::integrate(speed, s[i], s[i + 1], 12, 1e-12, &err);
  }
  return total;
}

// The box of the curve: samples, then the extreme of each coordinate refined.
template <class C>
typename CurveTraits<C>::Extents extentsNumeric(const C& c)
{
  typedef typename CurveTraits<C>::Point Point;
  double lo, hi;
  boundedRange(c, lo, hi);
  std::vector<double> t = sampleParams(c, lo, hi, 32, 128);
  std::vector<Point> p(t.size());
  typename CurveTraits<C>::Extents box;
  for (size_t i = 0; i < t.size(); ++i)
  {
    p[i] = OdGeCurveAccess::evaluate(c, t[i], 0, nullptr);
    box.addPoint(p[i]);
  }
  for (unsigned k = 0; k < unsigned(CurveTraits<C>::kDim); ++k)
    for (int sign = -1; sign <= 1; sign += 2)
    {
      size_t best = 0;
      for (size_t i = 1; i < p.size(); ++i)
        if (sign * p[i][k] < sign * p[best][k])
          best = i;
      double a = t[best == 0 ? 0 : best - 1], b = t[best + 1 == t.size() ? best : best + 1];
      double r = goldenMin([&](double x) { return sign * OdGeCurveAccess::evaluate(c, x, 0, nullptr)[k]; }, a, b);
      box.addPoint(OdGeCurveAccess::evaluate(c, r, 0, nullptr));
    }
  return box;
}

// Angle helpers of the circular and elliptical arcs. An arc covers
// [start, end] with 0 <= end - start <= 2 pi.

// The value of angle shifted by whole turns into [start, start + 2 pi).
inline double angleFrom(double angle, double start)
{
  double a = std::fmod(angle - start, kTwoPi);
  if (a < 0.0)
    a += kTwoPi;
  if (a >= kTwoPi)
    a = 0.0;
  return start + a;
}

// The angle as a parameter of the arc [start, end]: shifted by whole turns
// into the arc, or to the nearer side of its gap. within tells whether it
// lies on the arc, with angTol as the margin.
inline double angleOnArc(double angle, double start, double end, double angTol, bool& within)
{
  double a = angleFrom(angle, start);
  if (a <= end + angTol)
  {
    within = true;
    return std::min(a, std::max(end, start));
  }
  if (a >= start + kTwoPi - angTol)
  {
    within = true;
    return start;
  }
  within = false;
  return (a - end) <= (start + kTwoPi - a) ? a : a - kTwoPi;
}

// Fixes an arc's end angle: below the start it moves up by whole turns, and a
// sweep above one turn is cut to a full turn.
inline void normalizeSweep(double start, double& end)
{
  if (!std::isfinite(start) || !std::isfinite(end))
    throw OdError(eInvalidInput);
  if (end < start)
    end = start + std::fmod(end - start, kTwoPi) + kTwoPi;
  if (end - start > kTwoPi)
    end = start + kTwoPi;
}

// The roots of A cos t + B sin t + d0 = 0 (0, 1 or 2 of them, tol as the
// margin on the value), the tangent case giving one.
inline int solveTrig(double A, double B, double d0, double tol, double roots[2])
{
  double R = std::hypot(A, B);
  if (R <= tol)
    return 0;
  double phi = std::atan2(B, A);
  double c = -d0 / R;
  if (std::fabs(d0) > R + tol)
    return 0;
  if (std::fabs(std::fabs(d0) - R) <= tol)
  {
    roots[0] = c > 0.0 ? phi : phi + kPi;
    return 1;
  }
  double delta = std::acos(std::max(-1.0, std::min(1.0, c)));
  roots[0] = phi - delta;
  roots[1] = phi + delta;
  return 2;
}

// Length along x = a cos t, y = b sin t from t0 to t1 (either order), by the
// incomplete elliptic integral of the second kind.
double ellipseArcLength(double a, double b, double t0, double t1);
}
