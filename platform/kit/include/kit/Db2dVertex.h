// A vertex of a 2-D polyline: its position in the polyline's plane (x, y and
// the elevation as z), the bulge and widths of the segment that starts at
// it, the curve-fit tangent and its kind.
#pragma once

#include <kit/DbVertex.h>

class KIT_EXPORT OdDb2dVertex : public OdDbVertex
{
  ODDB_DECLARE_MEMBERS(OdDb2dVertex);

public:
  OdDb::Vertex2dType vertexType() const;
  void setVertexType(OdDb::Vertex2dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double startWidth() const;
  void setStartWidth(double width);
  double endWidth() const;
  void setEndWidth(double width);
  double bulge() const;
  void setBulge(double bulge);
  bool isTangentUsed() const;
  void useTangent();
  void ignoreTangent();
  double tangent() const;
  void setTangent(double angle);
  OdInt32 vertexIdentifier() const;
  void setVertexIdentifier(OdInt32 id);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDb2dVertex();
  // A vertex alone moves in its plane (the polyline transforms its vertices).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

private:
  OdGePoint3d m_position;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  double m_bulge = 0.0;
  double m_tangent = 0.0;
  OdInt32 m_id = 0;
  OdUInt8 m_type = OdDb::k2dVertex;
  bool m_tangentUsed = false;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;
