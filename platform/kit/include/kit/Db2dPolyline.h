// A polyline of OdDb2dVertex children in the plane of its normal at its
// elevation, with bulged segments, widths and fitted forms; it owns its
// vertices and a sequence end. The parameter is the vertex index (the
// fraction along a segment between).
#pragma once

#include <kit/Db2dVertex.h>
#include <kit/DbCurve.h>
#include <kit/DbObjectIterator.h>

class KIT_EXPORT OdDb2dPolyline : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDb2dPolyline);

public:
  ~OdDb2dPolyline() override;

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
  OdDb::Poly2dType polyType() const;
  void setPolyType(OdDb::Poly2dType type);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  double defaultStartWidth() const;
  void setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  void setDefaultEndWidth(double width);
  bool isLinetypeGenerationOn() const;
  void setLinetypeGenerationOn();
  void setLinetypeGenerationOff();
  // Fits a uniform B-spline (k2dQuadSplinePoly or k2dCubicSplinePoly) to
  // the polyline's frame: its own vertices become control vertices
  // (k2dSplineCtlVertex) and splineSegs fit vertices (k2dSplineFitVertex)
  // per span are appended after them; fit vertices of an earlier fit are
  // erased first. The curve passes through the ends of an open frame and
  // wraps around a closed one. eInvalidInput (nothing changed) for another
  // type, a segment count below 1 or a frame of fewer than 2 vertices.
  OdResult splineFit(OdDb::Poly2dType splineType, OdInt16 splineSegs);
  // The same with the drawing's SPLINETYPE and SPLINESEGS (a cubic spline
  // of 8 segments a span for a polyline in no drawing).
  OdResult splineFit();
  // Fits a pair of tangent arcs to each segment of the frame: each own
  // vertex gets the tangent of the circle through it and its neighbours (at
  // an open end, through the end and the next two), and a curve-fit vertex
  // (k2dCurveFitVertex) where the two arcs meet follows it; fit vertices of
  // an earlier fit are replaced. Vertices on one circle give that circle.
  // eInvalidInput (nothing changed) for a frame of fewer than 2 vertices.
  OdResult curveFit();
  // Removes the fit vertices; the own vertices become plain ones, and those
  // of a fitted polyline straight (bulge 0). The polyline becomes simple.
  OdResult straighten();
  // straighten, curveFit or splineFit (with the drawing's SPLINESEGS) by the type.
  OdResult convertToPolyType(OdDb::Poly2dType newVal);
  // The vertex's position in world coordinates.
  OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;

  OdRxObjectPtr clone() const override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDb2dPolyline();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // A simple polyline's widths (a vertex's 0 takes the default) widen it.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  void subClose() override;
  void subPropagateToSubents() override;

private:
  void insertAfter(OdDbVertex* after, OdDbVertex* vertex);
  friend struct OdDbPolylineVertexAccess;
  friend class OdDbPolyline;
  OdDbPolylineVertexList m_vertices;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  double m_defaultStartWidth = 0.0;
  double m_defaultEndWidth = 0.0;
  OdUInt8 m_polyType = OdDb::k2dSimplePoly;
  bool m_closed = false;
  bool m_plinegen = false;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
