// A multiline: the parallel lines of a multiline style drawn along a chain
// of vertices. Each vertex keeps the direction of its segment, the miter
// direction at the vertex and, per line of the style, the distance along
// the miter to that line (and the breaks along the segment).
//
// Changes of the chain (appendSeg, moveVertexAt, removeLastSeg) and of the
// scale, justification, closure or style lay the lines out again from the
// style's offsets; lines read from a file keep their values until then.
#pragma once

#include <kit/DbEntity.h>

#include <vector>

namespace Mline
{
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
}

class KIT_EXPORT OdDbMline : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbMline);

public:
  // The multiline style (its name is kept with the id for files).
  OdDbObjectId style() const;
  void setStyle(const OdDbObjectId& styleId);
  Mline::MlineJustification justification() const;
  // A value other than top, zero and bottom raises eInvalidInput.
  void setJustification(Mline::MlineJustification justification);
  double scale() const;
  void setScale(double scale);
  OdGeVector3d normal() const;
  // A zero vector raises eInvalidInput; the normal is kept unit.
  void setNormal(const OdGeVector3d& normal);
  bool closedMline() const;
  void setClosedMline(bool closed);
  bool supressStartCaps() const;
  void setSupressStartCaps(bool suppress);
  bool supressEndCaps() const;
  void setSupressEndCaps(bool suppress);

  int numVertices() const;
  // An index out of range raises eInvalidIndex.
  OdGePoint3d vertexAt(int index) const;
  void moveVertexAt(int index, const OdGePoint3d& newPosition);
  void appendSeg(const OdGePoint3d& newVertex);
  // eInvalidIndex when there is no vertex; gives the removed vertex.
  void removeLastSeg(OdGePoint3d& lastVertex);
  OdGeVector3d axisAt(int index) const;
  OdGeVector3d miterAt(int index) const;
  // The parameters of each line of the style at the vertex (the first is the
  // distance along the miter from the vertex to the line).
  void getParametersAt(int index, std::vector<std::vector<double>>& params) const;
  // The point of a line of the style at a vertex.
  OdGePoint3d elementPointAt(int index, int element) const;
  int numElements() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbMline();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  struct Vertex
  {
    OdGePoint3d point;
    OdGeVector3d axis, miter;
    std::vector<std::vector<double>> params; // per element: segment parameters
    std::vector<std::vector<double>> fills;  // per element: area fill parameters
  };
  std::vector<double> styleOffsets() const;
  void layOut();
  void checkIndex(int index) const;

  OdDbHardPointerId m_styleId;
  OdString m_styleName = L"STANDARD";
  double m_scale = 1.0;
  OdInt16 m_justification = Mline::kTop;
  OdInt16 m_flags = 1;
  OdInt16 m_numElements = 0; // as read; the style's count after a layout
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  std::vector<Vertex> m_vertices;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
