// The knot vector of a spline: non-decreasing parameters, with a tolerance
// within which two knots count as one (for multiplicities).
#pragma once

#include <kit/OdArray.h>

class KIT_EXPORT OdGeKnotVector
{
public:
  explicit OdGeKnotVector(double tol = 1e-9) : m_tol(tol) {}
  OdGeKnotVector(int size, const double* knots, double tol = 1e-9);
  explicit OdGeKnotVector(const OdGeDoubleArray& knots, double tol = 1e-9) : m_data(knots), m_tol(tol) {}

  OdGeKnotVector& set(int size, const double* knots, double tol = 1e-9);

  int length() const { return int(m_data.size()); }
  bool isEmpty() const { return m_data.isEmpty(); }
  // Indices are checked (OdError_InvalidIndex).
  double operator[](int i) const { return m_data[OdUInt32(i)]; }
  double& operator[](int i) { return m_data[OdUInt32(i)]; }
  double startParam() const { return m_data.first(); }
  double endParam() const { return m_data.last(); }
  const double* getPtr() const { return m_data.getPtr(); }
  const OdGeDoubleArray& asArray() const { return m_data; }

  double tolerance() const { return m_tol; }
  void setTolerance(double tol) { m_tol = tol; }

  // How many knots equal the knot at index i (or the parameter), within the tolerance.
  int multiplicityAt(int i) const;
  int multiplicityAt(double param) const;
  // The parameter is one of the knots.
  bool isOn(double param) const;
  // Not decreasing anywhere.
  bool isValid() const;
  void getDistinctKnots(OdGeDoubleArray& knots) const;
  int numIntervals() const;

  OdGeKnotVector& append(double knot);
  OdGeKnotVector& insertAt(int index, double knot, int multiplicity = 1);
  OdGeKnotVector& reverse();

  bool isEqualTo(const OdGeKnotVector& other) const;
  bool operator==(const OdGeKnotVector& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeKnotVector& other) const { return !isEqualTo(other); }

private:
  OdGeDoubleArray m_data;
  double m_tol;
};
