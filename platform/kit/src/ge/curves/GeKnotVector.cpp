/*
 * Stores a list of knots with a tolerance that decides when two of them count as the same.
 * Multiplicity, distinct knots and the interval count all rest on that tolerance. The editing
 * methods neither sort nor check the order, so isValid is where finite, non-descending values are
 * confirmed.
 */
#include <kit/GeKnotVector.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>

OdGeKnotVector::OdGeKnotVector(int size, const double* knots, double tol) : m_tol(tol) { set(size, knots, tol); }

OdGeKnotVector& OdGeKnotVector::set(int size, const double* knots, double tol)
{
  if (size < 0 || (size > 0 && !knots))
    throw OdError(eInvalidInput);
  m_data.clear();
  for (int i = 0; i < size; ++i)
    m_data.append(knots[i]);
  m_tol = tol;
  return *this;
}

int OdGeKnotVector::multiplicityAt(int i) const { return multiplicityAt((*this)[i]); }

int OdGeKnotVector::multiplicityAt(double param) const
{
  int m = 0;
  for (double k : m_data)
    if (std::fabs(k - param) <= m_tol)
      ++m;
  return m;
}

bool OdGeKnotVector::isOn(double param) const { return multiplicityAt(param) > 0; }

bool OdGeKnotVector::isValid() const
{
  for (OdUInt32 i = 0; i < m_data.size(); ++i)
    if (!std::isfinite(m_data[i]) || (i > 0 && m_data[i] < m_data[i - 1]))
      return false;
  return true;
}

void OdGeKnotVector::getDistinctKnots(OdGeDoubleArray& knots) const
{
  knots.clear();
  // Comparison is with the last knot kept, not the previous one: at tolerance 0.1, 0, 0.06, 0.12
  // yields 0 and 0.12.
  for (double k : m_data)
    if (knots.isEmpty() || std::fabs(k - knots.last()) > m_tol)
      knots.append(k);
}

int OdGeKnotVector::numIntervals() const
{
  OdGeDoubleArray d;
  getDistinctKnots(d);
  // Knots 0, 0, 1, 2, 2 have three distinct values and so two intervals.
  return d.isEmpty() ? 0 : int(d.size()) - 1;
}

OdGeKnotVector& OdGeKnotVector::append(double knot)
{
  m_data.append(knot);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::insertAt(int index, double knot, int multiplicity)
{
  if (index < 0 || multiplicity < 0)
    throw OdError_InvalidIndex();
  for (int i = 0; i < multiplicity; ++i)
    m_data.insertAt(OdUInt32(index), knot);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::reverse()
{
  if (m_data.isEmpty())
    return *this;
  // Subtracting from the sum of the ends keeps the range and restores ascending order: 0, 0, 1, 3,
  // 3 becomes 0, 0, 2, 3, 3.
  double sum = m_data.first() + m_data.last();
  m_data.reverse();
  for (double& k : m_data)
    k = sum - k;
  return *this;
}

bool OdGeKnotVector::isEqualTo(const OdGeKnotVector& other) const
{
  if (m_data.size() != other.m_data.size())
    return false;
  double tol = std::max(m_tol, other.m_tol);
  for (OdUInt32 i = 0; i < m_data.size(); ++i)
    if (std::fabs(m_data[i] - other.m_data[i]) > tol)
      return false;
  return true;
}
