// A filled quadrilateral (or triangle) in the plane of its normal. Its corners
// are drawn in the order 0, 1, 3, 2. A solid is not a kind of trace, nor the
// other way round.
#pragma once

#include <kit/DbEntity.h>

class KIT_EXPORT OdDbSolid : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbSolid);

public:
  // Corners in world coordinates, indices 0 to 3 (others raise eInvalidIndex).
  OdResult getPointAt(OdUInt16 index, OdGePoint3d& point) const;
  OdResult setPointAt(OdUInt16 index, const OdGePoint3d& point);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbSolid();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  OdGePoint3d m_points[4];
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
