/*
 * Keeps a one-dimensional range in which either end may be open to infinity. A flag per side says
 * whether its stored number counts, and the queries consult the flags before they use the numbers.
 * The setters swap the ends where needed, so a range bounded on both sides runs upwards. The
 * tolerance loosens comparisons but leaves the reported bounds as they are.
 */
#include <kit/GeInterval.h>

#include <cmath>
#include <limits>
#include <utility>

OdGeInterval::OdGeInterval(double tol) : m_tol(tol) {}

OdGeInterval::OdGeInterval(double lower, double upper, double tol) : m_tol(tol) { set(lower, upper); }

OdGeInterval::OdGeInterval(bool boundedBelow, double bound, double tol) : m_tol(tol) { set(boundedBelow, bound); }

void OdGeInterval::set(double lower, double upper)
{
  if (lower > upper)
    std::swap(lower, upper);
  m_lower = lower;
  m_upper = upper;
  m_boundedBelow = m_boundedAbove = true;
}

void OdGeInterval::set(bool boundedBelow, double bound)
{
  // Both fields get the bound, but only the flagged side counts: set(true, 5) means 5 to infinity.
  m_lower = m_upper = bound;
  m_boundedBelow = boundedBelow;
  m_boundedAbove = !boundedBelow;
}

void OdGeInterval::set() { m_boundedBelow = m_boundedAbove = false; }

void OdGeInterval::setLower(double lower)
{
  m_lower = lower;
  m_boundedBelow = true;
  // Setting the lower end of [2, 5] to 8 gives [5, 8], so the value passed can end up as the upper
  // bound.
  if (m_boundedAbove && m_upper < m_lower)
    std::swap(m_lower, m_upper);
}

void OdGeInterval::setUpper(double upper)
{
  m_upper = upper;
  m_boundedAbove = true;
  if (m_boundedBelow && m_upper < m_lower)
    std::swap(m_lower, m_upper);
}

double OdGeInterval::lowerBound() const
{
  return m_boundedBelow ? m_lower : -std::numeric_limits<double>::infinity();
}

double OdGeInterval::upperBound() const
{
  return m_boundedAbove ? m_upper : std::numeric_limits<double>::infinity();
}

bool OdGeInterval::isSingleton() const { return isBounded() && m_upper - m_lower <= m_tol; }

double OdGeInterval::length() const
{
  return isBounded() ? m_upper - m_lower : std::numeric_limits<double>::infinity();
}

bool OdGeInterval::contains(double value) const
{
  if (m_boundedBelow && value < m_lower - m_tol)
    return false;
  if (m_boundedAbove && value > m_upper + m_tol)
    return false;
  return true;
}

bool OdGeInterval::isEqualTo(const OdGeInterval& other) const
{
  // Taking the larger tolerance makes the result the same whichever interval is asked.
  double tol = std::fmax(m_tol, other.m_tol);
  if (m_boundedBelow != other.m_boundedBelow || m_boundedAbove != other.m_boundedAbove)
    return false;
  if (m_boundedBelow && std::fabs(m_lower - other.m_lower) > tol)
    return false;
  return !m_boundedAbove || std::fabs(m_upper - other.m_upper) <= tol;
}
