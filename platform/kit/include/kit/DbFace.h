// A three- or four-sided face in space: four corners (the fourth equal to the
// third for a triangle), each edge visible or not.
#pragma once

#include <kit/DbEntity.h>

class KIT_EXPORT OdDbFace : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbFace);

public:
  // Indices 0 to 3; others raise eInvalidIndex.
  OdResult getVertexAt(OdUInt16 index, OdGePoint3d& point) const;
  OdResult setVertexAt(OdUInt16 index, const OdGePoint3d& point);
  // Edge i runs from corner i to corner i + 1 (edge 3 back to corner 0).
  OdResult isEdgeVisibleAt(OdUInt16 index, bool& visible) const;
  OdResult makeEdgeVisibleAt(OdUInt16 index);
  OdResult makeEdgeInvisibleAt(OdUInt16 index);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbFace();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  OdGePoint3d m_points[4];
  OdUInt16 m_invisible = 0; // bit i: edge i hidden
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
