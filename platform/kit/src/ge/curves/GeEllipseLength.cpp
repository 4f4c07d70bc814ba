#include "GeCurveNumerics.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/ellint_2.hpp>

// With a >= b the speed along x = a cos t, y = b sin t is
// a sqrt(1 - k^2 cos^2 t), k^2 = 1 - b^2 / a^2, so the length from t0 to t1 is
// a |E(pi/2 - t1, k) - E(pi/2 - t0, k)|; with b > a the roles of the axes
// swap and the length is b |E(t1, k) - E(t0, k)|, k^2 = 1 - a^2 / b^2.
namespace
{
// The integral of |sin s| from 0 to t.
double absSinIntegral(double t)
{
  double n = std::floor(t / odge::kPi);
  return 2.0 * n + 1.0 - std::cos(t - n * odge::kPi);
}
}

double odge::ellipseArcLength(double a, double b, double t0, double t1)
{
  if (!std::isfinite(t0) || !std::isfinite(t1) || !std::isfinite(a) || !std::isfinite(b))
    throw OdError(eInvalidInput);
  a = std::fabs(a);
  b = std::fabs(b);
  if (t0 == t1 || (a == 0.0 && b == 0.0))
    return 0.0;
  typedef long double Real;
  const Real halfPi = boost::math::constants::half_pi<Real>();
  if (a >= b)
  {
    Real k = std::sqrt(std::max(Real(0), 1 - (Real(b) * b) / (Real(a) * a)));
    // A flat ellipse (k = 1) runs along its major axis at speed a |sin t|.
    if (k >= 1)
      return a * std::fabs(absSinIntegral(t1) - absSinIntegral(t0));
    Real e1 = boost::math::ellint_2(k, halfPi - Real(t1));
    Real e0 = boost::math::ellint_2(k, halfPi - Real(t0));
    return double(Real(a) * std::fabs(e1 - e0));
  }
  Real k = std::sqrt(std::max(Real(0), 1 - (Real(a) * a) / (Real(b) * b)));
  if (k >= 1)
    return b * std::fabs(absSinIntegral(t1 + kPi / 2) - absSinIntegral(t0 + kPi / 2));
  Real e1 = boost::math::ellint_2(k, Real(t1));
  Real e0 = boost::math::ellint_2(k, Real(t0));
  return double(Real(b) * std::fabs(e1 - e0));
}
