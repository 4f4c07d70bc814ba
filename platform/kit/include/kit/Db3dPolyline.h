// A polyline of OdDb3dPolylineVertex children through points of the world;
// it owns its vertices and a sequence end. The parameter is the vertex index
// (the fraction along a segment between).
#pragma once

#include <kit/Db3dPolylineVertex.h>
#include <kit/DbCurve.h>
#include <kit/DbObjectIterator.h>

class KIT_EXPORT OdDb3dPolyline : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDb3dPolyline);

public:
  ~OdDb3dPolyline() override;

  // The polyline owns the vertex from then on: in the database at once when
  // the polyline is there (its id returned), else when the polyline joins
  // it (a null id returned).
  OdDbObjectId appendVertex(OdDbVertex* pVertex);
  // After the vertex of the id (at the front for a null id); eInvalidInput
  // when the id is not one of this polyline's vertices.
  OdDbObjectId insertVertexAt(const OdDbObjectId& indexVertexId, OdDbVertex* pNewVertex);
  OdDbObjectId insertVertexAt(const OdDbVertex* pIndexVertex, OdDbVertex* pNewVertex);
  OdDbObjectIteratorPtr vertexIterator() const;
  OdDbSequenceEndPtr openSequenceEnd(OdDb::OpenMode openMode = OdDb::kForRead) const;
  // The vertices that are not erased, in order (including those waiting to join the database).
  unsigned int numVertices() const;

  void makeClosed();
  void makeOpen();
  bool isClosed() const override;
  OdDb::Poly3dType polyType() const;
  void setPolyType(OdDb::Poly3dType type);
  // Fits a uniform B-spline (k3dQuadSplinePoly or k3dCubicSplinePoly) to
  // the frame: its own vertices become control vertices (k3dControlVertex)
  // and splineSegs fit vertices (k3dFitVertex) per span are appended after
  // them; fit vertices of an earlier fit are erased first. The curve passes
  // through the ends of an open frame and wraps around a closed one.
  // eInvalidInput (nothing changed) for another type, a segment count below
  // 1 or a frame of fewer than 2 vertices.
  OdResult splineFit(OdDb::Poly3dType splineType, OdInt16 splineSegs);
  // The same with the drawing's SPLINETYPE and SPLINESEGS (a cubic spline
  // of 8 segments a span for a polyline in no drawing).
  OdResult splineFit();
  // Removes the fit vertices; the control vertices become simple ones again.
  OdResult straighten();

  OdRxObjectPtr clone() const override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDb3dPolyline();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  void subClose() override;
  void subPropagateToSubents() override;

private:
  friend struct OdDbPolylineVertexAccess;
  OdDbPolylineVertexList m_vertices;
  OdUInt8 m_polyType = OdDb::k3dSimplePoly;
  bool m_closed = false;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
