// An infinite construction line through its base point along its unit
// direction; the parameter is the signed distance from the base point.
#pragma once

#include <kit/DbCurve.h>

class KIT_EXPORT OdDbXline : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbXline);

public:
  OdGePoint3d basePoint() const;
  void setBasePoint(const OdGePoint3d& point);
  OdGeVector3d unitDir() const;
  // A zero vector raises eInvalidInput; the direction is kept unit.
  void setUnitDir(const OdGeVector3d& direction);
  // A point on the line one unit from the base point.
  OdGePoint3d secondPoint() const;
  void setSecondPoint(const OdGePoint3d& point);

  bool isClosed() const override { return false; }
  OdResult getArea(double& area) const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbXline();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  OdGePoint3d m_base;
  OdGeVector3d m_dir = OdGeVector3d::kXAxis;
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
