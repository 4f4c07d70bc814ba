// A region: a bounded area of a plane.
//
// Files describe a region by its modeller data (groups 1 and 3 of text
// lines, or a flag and the id of binary data in newer files); a region keeps
// those groups exactly as read and writes them back. No solid modeller
// exists in this kit, so a region does not interpret that data: a region
// made here (createFromCurves) keeps its closed boundary curves itself, in
// its plane, and computes its area, perimeter, centroid and extents from
// them. A region read from a file has no boundary of its own: those queries
// give eNotApplicable, and so does transforming it (its modeller data could
// not follow). Regions made here file no modeller data; copies and undo
// keep their boundary.
#pragma once

#include <kit/DbEntity.h>
#include <kit/GePoint2d.h>
#include <kit/GeVector2d.h>

#include <memory>

class KIT_EXPORT OdDbRegion : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbRegion);

public:
  ~OdDbRegion() override;

  // One region for each closed, planar boundary among the curves: a closed
  // curve (circle, closed polyline, closed ellipse or spline) alone, or a
  // chain of open curves (lines, arcs, open polylines ...) that meet end to
  // end, in any order and direction. Open chains make no region. Other
  // objects give eInvalidInput, a non-planar boundary eNonCoplanarGeometry;
  // regions is then left as it was.
  static OdResult createFromCurves(const OdRxObjectPtrArray& curveSegments, OdRxObjectPtrArray& regions);

  // Whether the region has a boundary of its own (made here).
  bool hasBoundary() const;
  OdResult getArea(double& area) const;
  OdResult getPerimeter(double& perimeter) const;
  OdResult getNormal(OdGeVector3d& normal) const;
  // Area properties in the plane through origin spanned by the (unit,
  // perpendicular) axes, which must be the region's plane (eNonCoplanarGeometry
  // otherwise): perimeter, area, centroid, moments of inertia about the axes
  // and their product, principal moments and axes, radii of gyration,
  // extents.
  OdResult getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                       double& perimeter, double& area, OdGePoint2d& centroid, double momInertia[2],
                       double& prodInertia, double prinMoments[2], OdGeVector2d prinAxes[2],
                       double radiiGyration[2], OdGePoint2d& extentsLow, OdGePoint2d& extentsHigh) const;
  // The number of boundary loops (0 for regions read from files).
  int numBoundaryLoops() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbRegion();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

public:
  struct Impl;

private:
  std::unique_ptr<Impl> m_pImpl;
};
typedef OdSmartPtr<OdDbRegion> OdDbRegionPtr;
