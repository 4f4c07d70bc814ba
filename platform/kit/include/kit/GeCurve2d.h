// Parametric curves in the plane (the edges of hatch loops among them).
#pragma once

#include <kit/GeEntity2d.h>
#include <kit/GeExtents2d.h>
#include <kit/GeInterval.h>

// The planar counterpart of OdGeCurve3d, with the same conventions.
class KIT_EXPORT OdGeCurve2d : public OdGeEntity2d
{
public:
  using OdGeEntity2d::isOn;

  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeCurve2d* copy() const override = 0;

  virtual void getInterval(OdGeInterval& interval) const = 0;
  // OdGeEllipArc2d overrides the one-argument getInterval, which hides this overload there; call
  // it through an OdGeCurve2d reference.
  void getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const;
  // False when the interval is open on that side; the same holds for hasEndPoint at the upper
  // bound.
  bool hasStartPoint(OdGePoint2d& point) const;
  bool hasEndPoint(OdGePoint2d& point) const;
  virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
  virtual bool isPeriodic(double& period) const;

  OdGePoint2d evalPoint(double param) const;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const;
  // The point may lie off the curve: the result is the parameter of the curve's nearest point.
  virtual double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGePoint2d closestPointTo(const OdGeCurve2d& other, OdGePoint2d& pntOnOther,
                             const OdGeTol& tol = OdGeContext::gTol) const;
  double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  double distanceTo(const OdGeCurve2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(const OdGePoint2d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const;

  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const;
  double length(const OdGeTol& tol = OdGeContext::gTol) const;
  // On a unit circle, length 0.5 from parameter 1.0 gives 1.5 forwards and 0.5 backwards.
  virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                               double tol = OdGeContext::gTol.equalPoint()) const;

  // Parameters taken earlier no longer name the same points: an elliptical arc over [0, 1] then
  // runs over [-1, 0].
  virtual OdGeCurve2d& reverseParam() = 0;
  virtual bool setInterval(const OdGeInterval& interval);
  // The caller owns both pieces; one that would be empty is null.
  virtual void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const = 0;
  // Spacing is even in parameter, not in arc length: 5 samples over [0, 4] fall at 0, 1, 2, 3 and
  // 4.
  void getSamplePoints(int numSample, OdGePoint2dArray& points) const;
  virtual bool getGeomExtents(OdGeExtents2d& extents) const;

protected:
  // Protected copying keeps callers from slicing a curve through a base reference; copy()
  // duplicates the whole object.
  OdGeCurve2d() = default;
  OdGeCurve2d(const OdGeCurve2d&) = default;
  OdGeCurve2d& operator=(const OdGeCurve2d&) = default;

  // derivatives needs room for numDeriv vectors and may be null only when numDeriv is 0.
  virtual OdGePoint2d evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const = 0;
  // The default searches numerically over a bounded interval.
  virtual double closestParamTo(const OdGePoint2d& point, const OdGeTol& tol) const;
  virtual void closestParamsTo(const OdGeCurve2d& other, double& thisParam, double& otherParam,
                               const OdGeTol& tol) const;
  virtual double lengthBetween(double fromParam, double toParam, double tol) const;
  virtual void getBreakParams(OdGeDoubleArray& params) const;
  bool isOnPoint(const OdGePoint2d& point, const OdGeTol& tol) const override;

  // Friendship is not inherited, so overrides that are protected in derived classes are reached
  // through OdGeCurve2d.
  friend struct OdGeCurveAccess;
};
