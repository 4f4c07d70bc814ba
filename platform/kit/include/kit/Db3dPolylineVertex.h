// A vertex of a 3-D polyline: a point of the world and its kind.
#pragma once

#include <kit/DbVertex.h>

class KIT_EXPORT OdDb3dPolylineVertex : public OdDbVertex
{
  ODDB_DECLARE_MEMBERS(OdDb3dPolylineVertex);

public:
  OdDb::Vertex3dType vertexType() const;
  void setVertexType(OdDb::Vertex3dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDb3dPolylineVertex();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

private:
  OdGePoint3d m_position;
  OdUInt8 m_type = OdDb::k3dSimpleVertex;
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;
