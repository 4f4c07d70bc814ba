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

#include <memory>
#include <vector>

class OdDbArc;
class OdDbCircle;
class OdDbCurveGeometry;
class OdDbEllipse;
class OdGeCircArc3d;
class OdGeCurve3d;
class OdGeEllipArc3d;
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
  // The curve as curves of the geometry library, in order, appended to
  // curves: a polyline gives one circular arc (OdGeCircArc3d) or straight
  // segment (OdGeLineSeg3d) per segment. With extended, the unbounded form.
  // eNotApplicable when the curve has no geometry.
  OdResult getGeCurves(std::vector<std::unique_ptr<OdGeCurve3d>>& curves, bool extended = false) const;

protected:
  OdDbCurve();
  // The curve as geometry pieces with their parameter maps; false when it
  // has no geometry. With extended, the unbounded form (see getClosestPointTo).
  virtual bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
};

// The geometry library's form of an arc, a circle or an ellipse (with
// extended, the whole circle or ellipse); eNullEntityPointer without an
// entity.
KIT_EXPORT OdResult geConvertToGeObject(const OdDbArc* pArc, OdGeCircArc3d& arc, bool extended = false);
KIT_EXPORT OdResult geConvertToGeObject(const OdDbCircle* pCircle, OdGeCircArc3d& circle);
KIT_EXPORT OdResult geConvertToGeObject(const OdDbEllipse* pEllipse, OdGeEllipArc3d& ellipse, bool extended = false);
