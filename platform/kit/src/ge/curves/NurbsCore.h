// B-spline arithmetic shared by the planar and spatial NURBS curves: spans,
// basis functions and their derivatives, evaluation, knot insertion and
// interpolation of fit points.
#pragma once

#include <kit/GeKnotVector.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace odge
{
namespace nurbs
{
// The non-empty span [U[s], U[s + 1]) that holds u, p <= s < n (n control
// points); parameters outside the range fall into the first or last span.
inline int findSpan(int p, int n, const double* U, double u)
{
  // The half-open rule has no span for the end of the range, so the last span with a width is
  // taken. With p = 2, n = 4 and knots 0 0 0 1 2 2 2, u = 2 gives span 3, from 1 to 2.
  if (u >= U[n])
  {
    int s = n - 1;
    while (s > p && U[s] >= U[s + 1])
      --s;
    return s;
  }
  // Likewise at the start: repeated knots after U[p] are stepped over, because an empty span would
  // make the basis functions divide by zero.
  if (u <= U[p])
  {
    int s = p;
    while (s < n - 1 && U[s + 1] <= U[s])
      ++s;
    return s;
  }
  // The search keeps U[lo] <= u < U[hi], so the span it ends on has a width even where interior
  // knots are repeated.
  int lo = p, hi = n;
  while (hi - lo > 1)
  {
    int mid = (lo + hi) / 2;
    if (u < U[mid])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

// ders[k][j]: the k-th derivative of the basis function span - p + j at u,
// k = 0..nd (derivatives above the degree are zero).
inline std::vector<std::vector<double>> basisDerivs(int span, double u, int p, int nd, const double* U)
{
  std::vector<std::vector<double>> ders(size_t(nd) + 1, std::vector<double>(size_t(p) + 1, 0.0));
  std::vector<std::vector<double>> ndu(size_t(p) + 1, std::vector<double>(size_t(p) + 1, 0.0));
  std::vector<double> left(size_t(p) + 1, 0.0), right(size_t(p) + 1, 0.0);
  // ndu holds two tables in one. On and above the diagonal, ndu[r][j] is the value of function r
  // of degree j; below it, ndu[j][r] is the knot difference that the derivatives divide by again.
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j)
  {
    left[size_t(j)] = u - U[span + 1 - j];
    right[size_t(j)] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r)
    {
      // This equals U[span + r + 1] - U[span + 1 - j + r], an interval that contains the span
      // itself, so it is not zero as long as the span is not empty.
      ndu[size_t(j)][size_t(r)] = right[size_t(r) + 1] + left[size_t(j - r)];
      double temp = ndu[size_t(r)][size_t(j) - 1] / ndu[size_t(j)][size_t(r)];
      ndu[size_t(r)][size_t(j)] = saved + right[size_t(r) + 1] * temp;
      saved = left[size_t(j - r)] * temp;
    }
    ndu[size_t(j)][size_t(j)] = saved;
  }
  for (int j = 0; j <= p; ++j)
    ders[0][size_t(j)] = ndu[size_t(j)][size_t(p)];
  int top = std::min(nd, p);
  std::vector<std::vector<double>> a(2, std::vector<double>(size_t(p) + 1, 0.0));
  for (int r = 0; r <= p; ++r)
  {
    // The two rows of a take turns: s1 holds the coefficients of derivative k - 1 and s2 receives
    // those of derivative k, and they are swapped after each order.
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= top; ++k)
    {
      double d = 0.0;
      int rk = r - k, pk = p - k;
      if (r >= k)
      {
        a[size_t(s2)][0] = a[size_t(s1)][0] / ndu[size_t(pk) + 1][size_t(rk)];
        d = a[size_t(s2)][0] * ndu[size_t(rk)][size_t(pk)];
      }
      // The limits keep rk + j within 0..pk, where ndu has entries. For p = 3, r = 0, k = 2 we get
      // rk = -2, j1 = 2 and j2 = 1, so the loop is skipped and just the r <= pk term counts.
      int j1 = rk >= -1 ? 1 : -rk;
      int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j)
      {
        a[size_t(s2)][size_t(j)] =
          (a[size_t(s1)][size_t(j)] - a[size_t(s1)][size_t(j) - 1]) / ndu[size_t(pk) + 1][size_t(rk + j)];
        d += a[size_t(s2)][size_t(j)] * ndu[size_t(rk + j)][size_t(pk)];
      }
      if (r <= pk)
      {
        a[size_t(s2)][size_t(k)] = -a[size_t(s1)][size_t(k) - 1] / ndu[size_t(pk) + 1][size_t(r)];
        d += a[size_t(s2)][size_t(k)] * ndu[size_t(r)][size_t(pk)];
      }
      ders[size_t(k)][size_t(r)] = d;
      std::swap(s1, s2);
    }
  }
  // The factor p! / (p - k)! was left out above and is applied here; for a cubic it is 3, 6 and 6
  // for the first three derivatives.
  double f = p;
  for (int k = 1; k <= top; ++k)
  {
    for (int j = 0; j <= p; ++j)
      ders[size_t(k)][size_t(j)] *= f;
    f *= (p - k);
  }
  return ders;
}

// The point at u and its first nd derivatives (out may be null when nd is 0).
template <class P, class V>
P evaluate(int p, const OdGeKnotVector& knots, const OdArray<P>& ctrl, const OdGeDoubleArray& weights, double u,
           int nd, V* out)
{
  int n = int(ctrl.size());
  const double* U = knots.getPtr();
  int span = findSpan(p, n, U, u);
  std::vector<std::vector<double>> ders = basisDerivs(span, u, p, nd, U);
  // The sums below start from the default value of V, which therefore has to be the zero vector.
  std::vector<V> A(size_t(nd) + 1);
  std::vector<double> W(size_t(nd) + 1, 0.0);
  // Empty weights mean a polynomial curve. Each weight is then 1, W[0] sums to 1 and the higher W
  // to 0 up to rounding, so the quotient below changes nothing.
  bool rational = !weights.isEmpty();
  for (int j = 0; j <= p; ++j)
  {
    int idx = span - p + j;
    double w = rational ? weights[OdUInt32(idx)] : 1.0;
    V pw = ctrl[OdUInt32(idx)].asVector() * w;
    for (int k = 0; k <= nd; ++k)
    {
      A[size_t(k)] += pw * ders[size_t(k)][size_t(j)];
      W[size_t(k)] += w * ders[size_t(k)][size_t(j)];
    }
  }
  // The rational quotient rule: C(k) = (A(k) - sum binom(k, i) W(i) C(k - i)) / W.
  std::vector<V> C(size_t(nd) + 1);
  // The orders must rise from zero, since each C(k) uses the lower ones already found.
  for (int k = 0; k <= nd; ++k)
  {
    V v = A[size_t(k)];
    double binom = 1.0;
    for (int i = 1; i <= k; ++i)
    {
      // The binomial is carried along from i to i + 1: for k = 3 it runs 3, 3, 1.
      binom = binom * (k - i + 1) / i;
      v -= C[size_t(k - i)] * (binom * W[size_t(i)]);
    }
    C[size_t(k)] = v / W[0];
  }
  // The first derivative goes to out[0], so out needs room for nd vectors; the point itself is the
  // return value.
  for (int k = 1; k <= nd; ++k)
    out[k - 1] = C[size_t(k)];
  return P() + C[0];
}

// How many knots equal u exactly.
inline int multiplicity(const OdGeKnotVector& knots, double u)
{
  // The comparison has no tolerance: a knot that differs in the last bit is another knot.
  // insertKnot relies on this count to know how many control points to blend.
  int m = 0;
  for (int i = 0; i < knots.length(); ++i)
    if (knots[i] == u)
      ++m;
  return m;
}

// Inserts u once (Boehm), in homogeneous coordinates.
template <class P>
void insertKnot(int p, OdGeKnotVector& knots, OdArray<P>& ctrl, OdGeDoubleArray& weights, double u)
{
  int n = int(ctrl.size());
  const double* U = knots.getPtr();
  // With u in span k and already present s times, the points up to k - p stay, those from k - s on
  // move up by one, and the p - s between are blended. For p = 3, k = 5, s = 0 these are q[3],
  // q[4] and q[5].
  int k = findSpan(p, n, U, u);
  int s = multiplicity(knots, u);
  bool rational = !weights.isEmpty();
  OdArray<P> q;
  OdGeDoubleArray qw;
  q.resize(OdUInt32(n + 1));
  qw.resize(OdUInt32(n + 1), 1.0);
  auto w = [&](int i) { return rational ? weights[OdUInt32(i)] : 1.0; };
  for (int i = 0; i <= n; ++i)
  {
    if (i <= k - p)
    {
      q[OdUInt32(i)] = ctrl[OdUInt32(i)];
      qw[OdUInt32(i)] = w(i);
    }
    else if (i >= k - s + 1)
    {
      q[OdUInt32(i)] = ctrl[OdUInt32(i - 1)];
      qw[OdUInt32(i)] = w(i - 1);
    }
    else
    {
      // For u inside the range the divisor covers span k, which is not empty, so it is positive.
      double alpha = (u - U[i]) / (U[i + p] - U[i]);
      double wi = alpha * w(i) + (1.0 - alpha) * w(i - 1);
      // The points are weighted before blending and divided by the new weight after, because ctrl
      // holds plain points. With alpha 0.5, w(i) = 1 and w(i - 1) = 3, wi is 2 and the new point
      // is a quarter of point i and three quarters of point i - 1.
      q[OdUInt32(i)] = P() + (ctrl[OdUInt32(i)].asVector() * (alpha * w(i)) +
                              ctrl[OdUInt32(i - 1)].asVector() * ((1.0 - alpha) * w(i - 1))) / wi;
      qw[OdUInt32(i)] = wi;
    }
  }
  // The knots change after the loop because the loop reads them through U, which may no longer be
  // valid once the vector grows.
  knots.insertAt(k + 1, u);
  ctrl = q;
  // A curve without weights keeps its array empty, which is what marks it as non-rational.
  if (rational)
    weights = qw;
}

// Solves the banded system (rows hold the entries within the band, pivots on
// the diagonal; B-spline collocation needs no pivoting). A pivot vanishing
// against its row raises eDegenerateGeometry.
template <class V>
std::vector<V> solveBanded(std::vector<std::vector<double>>& a, int band, std::vector<V> rhs)
{
  int n = int(rhs.size());
  // Row r stores columns r - band to r + band, so the diagonal sits at index band. Callers must
  // keep c within that reach.
  auto at = [&](int r, int c) -> double& { return a[size_t(r)][size_t(c - r + band)]; };
  for (int j = 0; j < n; ++j)
  {
    double pivot = at(j, j), rowMax = 0.0;
    for (int c = std::max(0, j - band); c <= std::min(n - 1, j + band); ++c)
      rowMax = std::max(rowMax, std::fabs(at(j, c)));
    // Written as a negated comparison so that a NaN pivot and a row of zeros are refused too.
    if (!(std::fabs(pivot) > 1e-12 * rowMax))
      throw OdError(eDegenerateGeometry);
    // Without row exchanges nothing is filled in outside the band, so the work stays within it.
    // The matrix a is overwritten on the way.
    for (int r = j + 1; r <= std::min(n - 1, j + band); ++r)
    {
      double f = at(r, j) / pivot;
      if (f == 0.0)
        continue;
      for (int c = j; c <= std::min(n - 1, j + band); ++c)
        at(r, c) -= f * at(j, c);
      rhs[size_t(r)] -= rhs[size_t(j)] * f;
    }
  }
  std::vector<V> x(static_cast<size_t>(n));
  for (int r = n - 1; r >= 0; --r)
  {
    V v = rhs[size_t(r)];
    for (int c = r + 1; c <= std::min(n - 1, r + band); ++c)
      v -= x[size_t(c)] * at(r, c);
    x[size_t(r)] = v / at(r, r);
  }
  return x;
}

// A clamped curve through the fit points, with the given end tangents (unit
// directions; a zero tangent counts as none), parametrised by chord length.
template <class P, class V>
void interpolate(const OdArray<P>& fit, const V* startTangent, const V* endTangent, int& degree,
                 OdGeKnotVector& knots, OdArray<P>& ctrl)
{
  int m = int(fit.size());
  if (m < 2)
    throw OdError(eInvalidInput);
  std::vector<double> ub(size_t(m), 0.0);
  for (int i = 1; i < m; ++i)
  {
    double d = fit[OdUInt32(i)].distanceTo(fit[OdUInt32(i - 1)]);
    // Two equal neighbours would share one parameter and give two identical rows, which cannot be
    // solved; NaN and infinite distances are refused here as well.
    if (!(d > 0.0) || !std::isfinite(d))
      throw OdError(eInvalidInput);
    ub[size_t(i)] = ub[size_t(i) - 1] + d;
  }
  bool ds = startTangent && !startTangent->isZeroLength(OdGeContext::gZeroTol);
  bool de = endTangent && !endTangent->isZeroLength(OdGeContext::gZeroTol);
  // One control point per condition. Two points without tangents give n = 2 and a straight line of
  // degree 1; with both tangents n = 4 and the curve is a cubic.
  int n = m + (ds ? 1 : 0) + (de ? 1 : 0);
  int p = std::min(3, n - 1);
  double total = ub.back();

  std::vector<double> U;
  for (int i = 0; i <= p; ++i)
    U.push_back(0.0);
  // Each interior knot is the mean of p successive parameters, which keeps the system solvable.
  // Five points one unit apart without tangents give one knot, (1 + 2 + 3) / 3 = 2. A start
  // tangent moves the window back by one: four such points with both tangents give knots 1 and 2.
  int interior = n - p - 1, offset = ds ? -1 : 0;
  for (int j = 1; j <= interior; ++j)
  {
    double s = 0.0;
    for (int i = j + offset; i < j + offset + p; ++i)
      s += ub[size_t(i)];
    U.push_back(s / p);
  }
  for (int i = 0; i <= p; ++i)
    U.push_back(total);

  // Rows: Q0, start tangent, Q1 .. Q(m-2), end tangent, Q(m-1).
  struct Row
  {
    // One condition on the curve: its value, or its first derivative when deriv is 1, at parameter
    // u.
    double u;
    int deriv;
    V value;
  };
  std::vector<Row> rows;
  rows.push_back({0.0, 0, fit[0].asVector()});
  // The parameter is chord length, so a derivative of length one suits it; the length of the
  // tangent passed in is dropped.
  if (ds)
    rows.push_back({0.0, 1, startTangent->normal(OdGeContext::gZeroTol)});
  for (int i = 1; i + 1 < m; ++i)
    rows.push_back({ub[size_t(i)], 0, fit[OdUInt32(i)].asVector()});
  if (de)
    rows.push_back({total, 1, endTangent->normal(OdGeContext::gZeroTol)});
  rows.push_back({total, 0, fit[OdUInt32(m - 1)].asVector()});

  std::vector<std::vector<int>> cols(static_cast<size_t>(n));
  std::vector<std::vector<double>> vals(static_cast<size_t>(n));
  int band = 0;
  for (int r = 0; r < n; ++r)
  {
    // The entries are collected first because the band width is known only once every row has been
    // seen. Zeros are left out to keep it narrow.
    int span = findSpan(p, n, U.data(), rows[size_t(r)].u);
    std::vector<std::vector<double>> d = basisDerivs(span, rows[size_t(r)].u, p, rows[size_t(r)].deriv, U.data());
    for (int j = 0; j <= p; ++j)
    {
      double v = d[size_t(rows[size_t(r)].deriv)][size_t(j)];
      if (v == 0.0)
        continue;
      cols[size_t(r)].push_back(span - p + j);
      vals[size_t(r)].push_back(v);
      band = std::max(band, std::abs(span - p + j - r));
    }
  }
  std::vector<std::vector<double>> a(size_t(n), std::vector<double>(size_t(2 * band + 1), 0.0));
  std::vector<V> rhs(static_cast<size_t>(n));
  for (int r = 0; r < n; ++r)
  {
    for (size_t k = 0; k < cols[size_t(r)].size(); ++k)
      a[size_t(r)][size_t(cols[size_t(r)][k] - r + band)] = vals[size_t(r)][k];
    rhs[size_t(r)] = rows[size_t(r)].value;
  }
  std::vector<V> x = solveBanded(a, band, rhs);
  // The results are written after the solve, so an error thrown before this point leaves the
  // caller's degree, knots and points as they were.
  degree = p;
  knots.set(int(U.size()), U.data(), knots.tolerance());
  ctrl.clear();
  for (const V& v : x)
    ctrl.append(P() + v);
}
}
}
