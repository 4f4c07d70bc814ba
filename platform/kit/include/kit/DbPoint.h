// A point of the world, with the thickness and normal it is drawn with and
// the angle of the X axis of its plane's coordinate system.
#pragma once

#include <kit/DbEntity.h>

class KIT_EXPORT OdDbPoint : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbPoint);

public:
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  double ecsRotation() const;
  void setEcsRotation(double angle);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbPoint();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  OdGePoint3d m_position;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_ecsRotation = 0.0;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
