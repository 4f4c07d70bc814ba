// A poly-face mesh: a list of vertices (OdDbPolyFaceMeshVertex, world
// points) followed by face records (OdDbFaceRecord) that name three or four
// of them by 1-based number; a negative number hides the edge that starts at
// that vertex. It owns them and a sequence end, like a 3-D polyline.
#pragma once

#include <kit/DbObjectIterator.h>
#include <kit/DbPolygonMesh.h>

class KIT_EXPORT OdDbPolyFaceMeshVertex : public OdDbVertex
{
  ODDB_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex);

public:
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbPolyFaceMeshVertex();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

private:
  OdGePoint3d m_position;
};
typedef OdSmartPtr<OdDbPolyFaceMeshVertex> OdDbPolyFaceMeshVertexPtr;

class KIT_EXPORT OdDbFaceRecord : public OdDbVertex
{
  ODDB_DECLARE_MEMBERS(OdDbFaceRecord);

public:
  // Corner 0 to 3 (eInvalidIndex beyond): the vertex number, 0 for none.
  OdInt16 getVertexAt(OdUInt16 faceIndex) const;
  void setVertexAt(OdUInt16 faceIndex, OdInt16 vertexIndex);
  bool isEdgeVisibleAt(OdUInt16 faceIndex) const;
  void makeEdgeVisibleAt(OdUInt16 faceIndex);
  void makeEdgeInvisibleAt(OdUInt16 faceIndex);

  // Files carry the record under its own marker, without the vertex's.
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbFaceRecord();
  // Face records move with their vertices: nothing of their own to move.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

private:
  static void checkIndex(OdUInt16 faceIndex);
  OdInt16 m_vertices[4] = {0, 0, 0, 0};
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;

class KIT_EXPORT OdDbPolyFaceMesh : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbPolyFaceMesh);

public:
  ~OdDbPolyFaceMesh() override;

  // Vertices come before faces: eInvalidInput for a vertex once the mesh
  // has a face. Ownership as for the polygon mesh's appendVertex.
  OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* pVertex);
  OdDbObjectId appendFaceRecord(OdDbFaceRecord* pFaceRecord);
  OdDbObjectIteratorPtr vertexIterator() const;
  OdDbSequenceEndPtr openSequenceEnd(OdDb::OpenMode openMode = OdDb::kForRead) const;
  // The vertices and the faces that are not erased.
  OdInt16 numVertices() const;
  OdInt16 numFaces() const;

  OdRxObjectPtr clone() const override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbPolyFaceMesh();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  void subClose() override;
  void subPropagateToSubents() override;

private:
  void count(OdInt16& vertices, OdInt16& faces) const;
  void writeFields(OdDbDxfFiler* pFiler) const;

  OdDbPolylineVertexList m_vertices;
};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;
