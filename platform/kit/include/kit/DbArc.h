// A circular arc, counter-clockwise about its normal from the start angle to
// the end angle; the angles (and the parameter) are measured from the X axis
// of its plane's coordinate system. An arc is not a kind of circle.
#pragma once

#include <kit/DbCurve.h>
#include <kit/DbExtrusion.h>

class KIT_EXPORT OdDbArc : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbArc);

public:
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  // A negative radius raises eInvalidInput.
  void setRadius(double radius);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  // Angles are kept in [0, 2 pi).
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);
  // The swept angle, (0, 2 pi]; equal angles sweep a full turn.
  double totalAngle() const;
  double length() const;

  bool isClosed() const override { return false; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbArc();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  friend class OdDbExtentsCopies;
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdDbExtrusion m_extrusion;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
