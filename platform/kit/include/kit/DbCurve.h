// The base of the entities that are one curve: parameters, points,
// distances along the curve, derivatives, closest points and areas.
//
// Every query returns eOk or a reason: eInvalidInput for a parameter or
// distance outside the curve, ePointNotOnEntity for a point off it,
// eNotApplicable where the curve has no such value (the end of a ray).
// Distances run along the curve from its start parameter. The area of an
// open curve is the area it encloses with the chord from its end back to its
// start; a straight curve has none (0).
#pragma once

#include <kit/DbEntity.h>
#include <kit/GeVector3d.h>

class OdDbCurveGeometry;
class OdDbCurve;
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;

class KIT_EXPORT OdDbCurve : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbCurve);

public:
  virtual bool isClosed() const;
  virtual bool isPeriodic() const;

  virtual OdResult getStartParam(double& startParam) const;
  virtual OdResult getEndParam(double& endParam) const;
  virtual OdResult getStartPoint(OdGePoint3d& startPoint) const;
  virtual OdResult getEndPoint(OdGePoint3d& endPoint) const;
  virtual OdResult getPointAtParam(double param, OdGePoint3d& pointOnCurve) const;
  virtual OdResult getParamAtPoint(const OdGePoint3d& pointOnCurve, double& param) const;
  virtual OdResult getDistAtParam(double param, double& dist) const;
  virtual OdResult getParamAtDist(double dist, double& param) const;
  virtual OdResult getDistAtPoint(const OdGePoint3d& pointOnCurve, double& dist) const;
  virtual OdResult getPointAtDist(double dist, OdGePoint3d& pointOnCurve) const;
  // Derivatives with respect to the curve's parameter.
  virtual OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const;
  virtual OdResult getFirstDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& firstDeriv) const;
  virtual OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const;
  virtual OdResult getSecondDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& secondDeriv) const;
  // With extend, lines and arcs count as their infinite line and full circle.
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                     bool extend = false) const;
  virtual OdResult getArea(double& area) const;

protected:
  OdDbCurve();
  // The curve as geometry pieces with their parameter maps; false when it
  // has no geometry. With extended, the unbounded form (see getClosestPointTo).
  virtual bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
};
