// A range of curve parameters, bounded or open on either side.
#pragma once

#include <kit/OdPlatform.h>

class KIT_EXPORT OdGeInterval
{
public:
  // Unbounded on both sides.
  explicit OdGeInterval(double tol = 1e-12);
  // [lower, upper]; the bounds are swapped when given the wrong way round.
  OdGeInterval(double lower, double upper, double tol = 1e-12);
  // Bounded on one side only: [bound, +inf) when boundedBelow, else (-inf, bound].
  OdGeInterval(bool boundedBelow, double bound, double tol = 1e-12);

  void set(double lower, double upper);
  void set(bool boundedBelow, double bound);
  void set();
  void setLower(double lower);
  void setUpper(double upper);
  void setTolerance(double tol) { m_tol = tol; }

  // A missing bound reads as -inf / +inf.
  double lowerBound() const;
  double upperBound() const;
  void getBounds(double& lower, double& upper) const { lower = lowerBound(); upper = upperBound(); }
  double tolerance() const { return m_tol; }

  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
  bool isSingleton() const;
  // upper - lower; +inf when a side is open.
  double length() const;
  // Within the bounds widened by the tolerance.
  bool contains(double value) const;
  bool isEqualTo(const OdGeInterval& other) const;
  bool operator==(const OdGeInterval& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeInterval& other) const { return !isEqualTo(other); }

private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
  double m_tol;
};
