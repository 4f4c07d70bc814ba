// A polygon mesh: a grid of M x N vertices (OdDbPolygonMeshVertex children,
// world points) that may be closed in either direction and smoothed into a
// surface. It owns its vertices and a sequence end, like a 3-D polyline.
//
// A smoothed mesh read from a file also holds the surface's fit vertices
// after the M x N defining (control) ones; the kit keeps them and does not
// compute new ones.
#pragma once

#include <kit/DbObjectIterator.h>
#include <kit/DbVertex.h>

namespace OdDb
{
enum PolyMeshType { kSimpleMesh = 0, kQuadSurfaceMesh = 5, kCubicSurfaceMesh = 6, kBezierSurfaceMesh = 8 };
}

class KIT_EXPORT OdDbPolygonMeshVertex : public OdDbVertex
{
  ODDB_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

public:
  OdDb::Vertex3dType vertexType() const;
  void setVertexType(OdDb::Vertex3dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbPolygonMeshVertex();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

private:
  OdInt16 flags() const;
  void setFlags(OdInt16 flags);

  OdGePoint3d m_position;
  OdUInt8 m_type = OdDb::k3dSimpleVertex;
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;

class KIT_EXPORT OdDbPolygonMesh : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbPolygonMesh);

public:
  ~OdDbPolygonMesh() override;

  OdDb::PolyMeshType polyMeshType() const;
  // A type other than simple, quadratic, cubic and Bezier raises eInvalidInput.
  void setPolyMeshType(OdDb::PolyMeshType type);
  // The number of defining vertices in each direction (0 to 32767;
  // eInvalidInput beyond).
  OdInt16 mSize() const;
  void setMSize(OdInt16 size);
  OdInt16 nSize() const;
  void setNSize(OdInt16 size);
  bool isMClosed() const;
  void makeMClosed();
  void makeMOpen();
  bool isNClosed() const;
  void makeNClosed();
  void makeNOpen();
  // The surface's density in each direction (2 to 200; eInvalidInput beyond).
  OdInt16 mSurfaceDensity() const;
  void setMSurfaceDensity(OdInt16 density);
  OdInt16 nSurfaceDensity() const;
  void setNSurfaceDensity(OdInt16 density);

  // The mesh owns the vertex from then on: in the database at once when the
  // mesh is there (its id returned), else when the mesh joins it (a null id
  // returned). eIllegalEntityType for another kind of vertex, eAlreadyInDb
  // for one in a database.
  OdDbObjectId appendVertex(OdDbPolygonMeshVertex* pVertex);
  OdDbObjectIteratorPtr vertexIterator() const;
  OdDbSequenceEndPtr openSequenceEnd(OdDb::OpenMode openMode = OdDb::kForRead) const;
  // The vertices that are not erased (fit vertices included).
  unsigned int numVertices() const;

  OdRxObjectPtr clone() const override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbPolygonMesh();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  void subClose() override;
  void subPropagateToSubents() override;

private:
  bool readField(OdDbDxfFiler* pFiler, int code, OdInt16& flags);
  void writeFields(OdDbDxfFiler* pFiler) const;

  OdDbPolylineVertexList m_vertices;
  OdInt16 m_mSize = 0, m_nSize = 0;
  OdInt16 m_mDensity = 6, m_nDensity = 6;
  OdUInt8 m_type = OdDb::kSimpleMesh;
  bool m_mClosed = false, m_nClosed = false;
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;

// The class a file's "POLYLINE" or "VERTEX" makes, by its flags (group 70):
// poly-face mesh (64), polygon mesh (16), 3-D polyline (8), else 2-D; for
// vertices face record (128 without 64), poly-face mesh vertex (128 and 64),
// polygon mesh vertex (64), 3-D polyline vertex (32), else 2-D vertex.
KIT_EXPORT OdRxClass* odDbPolylineClassForFlags(OdInt16 flags);
KIT_EXPORT OdRxClass* odDbVertexClassForFlags(OdInt16 flags);
