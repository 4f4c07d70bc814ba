// A straight segment between two points of the world. Its parameter is the
// distance from the start point (0 to the length).
#pragma once

#include <kit/DbCurve.h>
#include <kit/DbExtrusion.h>

class KIT_EXPORT OdDbLine : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbLine);

public:
  OdGePoint3d startPoint() const;
  void setStartPoint(const OdGePoint3d& point);
  OdGePoint3d endPoint() const;
  void setEndPoint(const OdGePoint3d& point);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput; the normal is kept unit.
  void setNormal(const OdGeVector3d& normal);

  bool isClosed() const override { return false; }
  OdResult getArea(double& area) const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbLine();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  friend class OdDbExtentsCopies;
  OdGePoint3d m_start;
  OdGePoint3d m_end;
  OdDbExtrusion m_extrusion;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
