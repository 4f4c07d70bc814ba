// The outline of an entity as selection and object snaps see it: polylines
// in the drawing's XY plane, within a chord tolerance of the true curves.
#pragma once

#include <kit/GePoint2d.h>

#include <vector>

class OdDbEntity;
class OdGeMatrix3d;

struct CKrOutline
{
  // Each path is a polyline; a closed path repeats its first point at the end.
  std::vector<std::vector<OdGePoint2d>> paths;
  // Closed paths whose inside counts as the entity too (the box of a text).
  std::vector<std::vector<OdGePoint2d>> areas;

  bool isEmpty() const { return paths.empty(); }
};

// Curves (also polylines with bulges, ellipses, splines), points, texts by
// their rotated box, block references by their contents and hatches by their
// boundary; tolerance is the largest chord error allowed.
void KrEntityOutline(const OdDbEntity* entity, double tolerance, CKrOutline& outline);
// The same for an entity placed by the transformation (null: as it lies).
void KrEntityOutline(const OdDbEntity* entity, double tolerance, const OdGeMatrix3d* xform, CKrOutline& outline);

// The plane distance from point to the outline (1e300 for an empty one).
double KrOutlineDistance(const CKrOutline& outline, const OdGePoint2d& point);
// Every vertex of the outline inside the rectangle (corners in any order).
bool KrOutlineInsideRect(const CKrOutline& outline, const OdGePoint2d& a, const OdGePoint2d& b);
// Some segment of the outline meets the rectangle (inside or crossing its edge).
bool KrOutlineTouchesRect(const CKrOutline& outline, const OdGePoint2d& a, const OdGePoint2d& b);
// Some segment of the outline crosses the polyline (the fence).
bool KrOutlineCrossesPolyline(const CKrOutline& outline, const std::vector<OdGePoint2d>& fence);
// Every vertex inside the closed polygon.
bool KrOutlineInsidePolygon(const CKrOutline& outline, const std::vector<OdGePoint2d>& polygon);
// Inside the polygon or crossing its edges.
bool KrOutlineTouchesPolygon(const CKrOutline& outline, const std::vector<OdGePoint2d>& polygon);

// Whether the point lies inside the closed polygon (even-odd rule).
bool KrPointInPolygon(const OdGePoint2d& point, const std::vector<OdGePoint2d>& polygon);
// Whether the segments ab and cd meet.
bool KrSegmentsMeet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d);
