// A leader: a path of vertices (world coordinates) in the plane of its
// normal, straight or splined, with an arrowhead at the first vertex and an
// annotation (multi-line text, tolerance or block reference) at the last.
// Its dimension variables work as those of dimensions (see DbDimension.h).
// As a curve its parameter runs from 0 at the first vertex by one per segment.
#pragma once

#include <kit/DbCurve.h>
#include <kit/DbDimStyleTable.h>

class KIT_EXPORT OdDbLeader : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbLeader);

public:
  enum AnnoType { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

  // The plane: setPlane takes its normal and puts the vertices on it.
  OdGeVector3d normal() const;
  void setPlane(const OdGePlane& plane);

  int numVertices() const;
  // Raises eInvalidIndex for an index out of range.
  OdGePoint3d vertexAt(int index) const;
  // false (and no change) for an index out of range.
  bool setVertexAt(int index, const OdGePoint3d& point);
  bool appendVertex(const OdGePoint3d& point);
  // Nothing for a leader without vertices.
  void removeLastVertex();
  // Raise eInvalidIndex for a leader without vertices.
  OdGePoint3d firstVertex() const;
  OdGePoint3d lastVertex() const;

  bool hasArrowHead() const;
  void enableArrowHead();
  void disableArrowHead();
  bool isSplined() const;
  void setToSplineLeader();
  void setToStraightLeader();
  bool hasHookLine() const;
  // The hook line runs along the horizontal direction (else against it).
  bool isHookLineOnHorizontalDirection() const;
  OdGeVector3d horizontalDirection() const;

  // The annotation: attaching reads its kind (eInvalidInput for an object
  // of another class, eNullObjectId for a null id) and evaluates the leader.
  OdDbObjectId annotationObjId() const;
  void attachAnnotation(const OdDbObjectId& annotationId);
  void detachAnnotation();
  AnnoType annoType() const;
  double annoHeight() const;
  double annoWidth() const;
  // The annotation's place less the last vertex.
  OdGeVector3d annotationOffset() const;
  void setAnnotationOffset(const OdGeVector3d& offset);
  // Brings the hook line, the annotation's size and offset up to date with
  // the annotation.
  OdResult evaluateLeader();

  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);
  OdString dimensionStyleName() const;
#define ODDB_LEADER_VAR_DECLARE(Suffix, getter, Type, code, dflt, name) \
  Type getter() const;                                                  \
  void set##Suffix(const Type& value);
  ODDB_DIMSTYLE_VARS(ODDB_LEADER_VAR_DECLARE)
#undef ODDB_LEADER_VAR_DECLARE
  void getDimstyleData(OdDbDimStyleTableRecord* pRecord) const;
  void setDimstyleData(const OdDbDimStyleTableRecord* pRecord);
  void setDimstyleData(const OdDbObjectId& recordId);

  // Curve queries.
  bool isClosed() const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbLeader();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // The database's current dimension style (DIMSTYLE).
  void subSetDatabaseDefaults(OdDbDatabase* pDb) override;

private:
  OdGePoint3dArray m_vertices;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_horizontal = OdGeVector3d::kXAxis;
  OdGeVector3d m_blockOffset;
  OdGeVector3d m_annotationOffset;
  OdDbHardPointerId m_styleId;
  OdString m_styleName;
  OdDbObjectId m_annotation;
  double m_annoHeight = 0.0;
  double m_annoWidth = 0.0;
  OdInt16 m_annoType = kNoAnno;
  OdInt16 m_blockColor = 0; // group 77
  bool m_arrow = true;
  bool m_splined = false;
  bool m_hookLine = false;
  bool m_hookOnHorizontal = true;
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;
