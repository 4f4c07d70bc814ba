// A full circle; its parameter is the angle from the X axis of its plane's
// coordinate system (0 to 2 pi).
#pragma once

#include <kit/DbCurve.h>
#include <kit/DbExtrusion.h>

class KIT_EXPORT OdDbCircle : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbCircle);

public:
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  // A negative radius raises eInvalidInput.
  void setRadius(double radius);
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput; the normal is kept unit.
  void setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  double circumference() const;
  double diameter() const { return 2.0 * radius(); }

  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbCircle();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  friend class OdDbExtentsCopies;
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdDbExtrusion m_extrusion;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
