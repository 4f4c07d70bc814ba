// Parametric curves in space and a point at a parameter of one.
#pragma once

#include <kit/GeEntity3d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeInterval.h>

class OdGeCurve3d;

// A parameter on a curve; the curve is referenced, not owned.
class KIT_EXPORT OdGePointOnCurve3d
{
public:
  OdGePointOnCurve3d() = default;
  explicit OdGePointOnCurve3d(const OdGeCurve3d& curve, double param = 0.0) : m_curve(&curve), m_param(param) {}

  const OdGeCurve3d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  // The curve's point at the parameter; without a curve raises eInvalidInput.
  OdGePoint3d point() const;
  OdGePointOnCurve3d& setCurve(const OdGeCurve3d& curve) { m_curve = &curve; return *this; }
  OdGePointOnCurve3d& setParameter(double param) { m_param = param; return *this; }

private:
  const OdGeCurve3d* m_curve = nullptr;
  double m_param = 0.0;
};

// A curve maps its parameter interval onto points. Queries that need a
// bounded curve (length, samples) raise eNotApplicable on an unbounded one.
class KIT_EXPORT OdGeCurve3d : public OdGeEntity3d
{
public:
  using OdGeEntity3d::isOn;

  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeCurve3d* copy() const override = 0;

  virtual void getInterval(OdGeInterval& interval) const = 0;
  void getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const;
  // The point at the lower (upper) bound; false when that side is open.
  bool hasStartPoint(OdGePoint3d& point) const;
  bool hasEndPoint(OdGePoint3d& point) const;
  // Bounded with coincident ends.
  virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
  // False unless the curve repeats itself; period receives the repeat length.
  virtual bool isPeriodic(double& period) const;

  OdGePoint3d evalPoint(double param) const;
  // derivatives receives the first numDeriv derivatives at param.
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;
  // The parameter of the curve's point nearest to point.
  virtual double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // The point of this curve in the closest pair of the two curves; pntOnOther
  // receives the other curve's point of the pair.
  OdGePoint3d closestPointTo(const OdGeCurve3d& other, OdGePoint3d& pntOnOther,
                             const OdGeTol& tol = OdGeContext::gTol) const;
  void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pntOnCrv,
                         const OdGeTol& tol = OdGeContext::gTol) const;
  void getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pntOnThis, OdGePointOnCurve3d& pntOnOther,
                         const OdGeTol& tol = OdGeContext::gTol) const;
  double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  double distanceTo(const OdGeCurve3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  // On the curve within tol.equalPoint(); param receives the point's parameter.
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const;

  // The arc length between two parameters (in either order).
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const;
  // The length of the whole (bounded) curve.
  double length(const OdGeTol& tol = OdGeContext::gTol) const;
  // The parameter at the given arc length from datumParam, forwards or backwards.
  virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                               double tol = OdGeContext::gTol.equalPoint()) const;

  virtual OdGeCurve3d& reverseParam() = 0;
  // Narrows or widens the parameter range where the curve allows it.
  virtual bool setInterval(const OdGeInterval& interval);
  // The pieces before and after param (new objects owned by the caller); a
  // piece that would be empty is null.
  virtual void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const = 0;
  // numSample points at evenly spaced parameters, both ends included.
  void getSamplePoints(int numSample, OdGePoint3dArray& points) const;
  // The box of the curve; false for an unbounded curve.
  virtual bool getGeomExtents(OdGeExtents3d& extents) const;

protected:
  OdGeCurve3d() = default;
  OdGeCurve3d(const OdGeCurve3d&) = default;
  OdGeCurve3d& operator=(const OdGeCurve3d&) = default;

  // derivatives (may be null when numDeriv is 0) receives numDeriv derivatives.
  virtual OdGePoint3d evaluate(double param, int numDeriv, OdGeVector3d* derivatives) const = 0;
  // The defaults below search numerically over a bounded interval.
  virtual double closestParamTo(const OdGePoint3d& point, const OdGeTol& tol) const;
  virtual void closestParamsTo(const OdGeCurve3d& other, double& thisParam, double& otherParam,
                               const OdGeTol& tol) const;
  virtual double lengthBetween(double fromParam, double toParam, double tol) const;
  // Parameters inside the interval where the curve is only piecewise smooth.
  virtual void getBreakParams(OdGeDoubleArray& params) const;
  bool isOnPoint(const OdGePoint3d& point, const OdGeTol& tol) const override;

  friend struct OdGeCurveAccess;
};
