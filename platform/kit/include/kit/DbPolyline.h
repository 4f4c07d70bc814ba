// The light-weight polyline: vertices in the plane of its normal at its
// elevation, each with the bulge and widths of the segment that starts at
// it. Segment i runs from vertex i to vertex i + 1 (the last back to vertex 0
// when closed); a bulge is the tangent of a quarter of the segment's
// included angle, positive counter-clockwise about the normal. The parameter
// is the vertex index, with the fraction along the segment between (of the
// length for a straight segment, of the angle for an arc).
#pragma once

#include <kit/DbCurve.h>
#include <kit/DbExtrusion.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GePoint2d.h>

#include <memory>
#include <vector>

class OdDb2dPolyline;

class KIT_EXPORT OdDbPolyline : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbPolyline);

public:
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  unsigned int numVerts() const;
  // Inserts before the index (the end for numVerts() or more); negative
  // widths take the constant width.
  void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0, OdInt32 vertexIdentifier = 0);
  // Indices past the last vertex raise eInvalidIndex.
  void removeVertexAt(unsigned int index);
  // Empties the polyline (reuse keeps the first numVerts vertices).
  void reset(bool reuse, unsigned int numVerts);

  // Points in the polyline's own plane, or in the world.
  void getPointAt(unsigned int index, OdGePoint2d& point) const;
  void getPointAt(unsigned int index, OdGePoint3d& point) const;
  void setPointAt(unsigned int index, const OdGePoint2d& point);
  double getBulgeAt(unsigned int index) const;
  void setBulgeAt(unsigned int index, double bulge);
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  void setWidthsAt(unsigned int index, double startWidth, double endWidth);
  OdInt32 getVertexIdentifierAt(unsigned int index) const;
  void setVertexIdentifierAt(unsigned int index, OdInt32 vertexIdentifier);

  SegType segType(unsigned int index) const;
  // The segment in world coordinates; eInvalidIndex past the last segment,
  // eNotApplicable when the segment is not of that kind.
  OdResult getLineSegAt(unsigned int index, OdGeLineSeg3d& segment) const;
  OdResult getLineSegAt(unsigned int index, OdGeLineSeg2d& segment) const;
  OdResult getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;
  OdResult getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const;
  bool onSegAt(unsigned int index, const OdGePoint2d& point, double& param) const;
  bool isOnlyLines() const;

  void setClosed(bool closed);
  bool isClosed() const override;
  bool hasPlinegen() const;
  void setPlinegen(bool plinegen);
  // The width of every segment, 0 when the widths differ.
  double getConstantWidth() const;
  void setConstantWidth(double width);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  bool hasWidth() const;
  bool hasBulges() const;

  // A 2-D polyline with the same vertices, and back. With transferId the new
  // object takes this one's place in the database (handOverTo).
  OdResult convertTo(OdDb2dPolyline* pDest, bool transferId = true);
  OdResult convertFrom(OdDbEntity* pSource, bool transferId = true);

  // Exact, from the vertices and the bulges' circular segments.
  OdResult getArea(double& area) const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbPolyline();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  friend class OdDbExtentsCopies;
  struct Vertex
  {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    OdInt32 id = 0;
  };
  // The vertices' points, and their bulges, widths and identifiers only
  // once one of those is not zero (most polylines have none).
  class Vertices
  {
  public:
    class Iterator
    {
    public:
      Iterator(const Vertices* pList, unsigned int i) : m_pList(pList), m_i(i) {}
      const Vertex operator*() const { return (*m_pList)[m_i]; }
      Iterator& operator++() { ++m_i; return *this; }
      bool operator!=(const Iterator& other) const { return m_i != other.m_i; }

    private:
      const Vertices* m_pList;
      unsigned int m_i;
    };

    unsigned int size() const { return unsigned(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    const OdGePoint2d& point(unsigned int i) const { return m_points[i]; }
    double bulge(unsigned int i) const { return m_pRest ? (*m_pRest)[i].bulge : 0.0; }
    const Vertex operator[](unsigned int i) const;
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

    void setPoint(unsigned int i, const OdGePoint2d& point) { m_points[i] = point; }
    void setBulge(unsigned int i, double bulge);
    void setStartWidth(unsigned int i, double width);
    void setEndWidth(unsigned int i, double width);
    void setId(unsigned int i, OdInt32 id);
    void push_back(const Vertex& v) { insertAt(size(), v); }
    void insertAt(unsigned int i, const Vertex& v);
    void removeAt(unsigned int i);
    void resize(unsigned int n);
    void clear();
    void reserve(unsigned int n) { m_points.reserve(n); }

  private:
    struct Rest
    {
      double bulge = 0.0;
      double startWidth = 0.0;
      double endWidth = 0.0;
      OdInt32 id = 0;
    };
    Rest& rest(unsigned int i);

    std::vector<OdGePoint2d> m_points;
    std::unique_ptr<std::vector<Rest>> m_pRest; // as many as the points when made
  };

  void checkVertex(unsigned int index) const;
  unsigned int numSegs() const;
  OdGePoint3d toWorld(const OdGePoint2d& p) const;

  // The flags first: they fit in the entity's last padding bytes.
  bool m_closed = false;
  bool m_plinegen = false;
  Vertices m_vertices;
  double m_elevation = 0.0;
  OdDbExtrusion m_extrusion;
  double m_constantWidth = 0.0;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
