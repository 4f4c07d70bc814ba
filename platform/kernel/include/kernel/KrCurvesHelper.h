// Curve functions of the kernel over the drawing kit's entities and
// geometry: classification of drawing objects, boxes of curves, polylines
// split into segments, spline curves and closest points.
#pragma once

#include <kernel/KrKitTypes.h>

#include <kit/DbEntityEnums.h>
#include <kit/GeExtents3d.h>
#include <kit/GeTol.h>

#include <memory>
#include <vector>

class OdDbEntity;
class OdGeCircArc3d;
class OdGeCurve3d;
class OdGeEllipArc2d;
class OdGeEllipArc3d;
class OdGeLinearEnt3d;
class OdGePlane;
class OdGePoint2d;

namespace KrIntersect
{
// How a bounded curve is taken when a closest point is looked for: 0 keeps
// the curve as it is (the closest point of its own range).
enum ExtendMode
{
  ExtendPoint = 0
};
}

// The kernel's spline curve of a drawing object.
class CKrSislCurve
{
public:
  explicit CKrSislCurve(std::unique_ptr<OdGeCurve3d> curve);
  ~CKrSislCurve();
  const OdGeCurve3d& curve() const { return *m_curve; }

private:
  std::unique_ptr<OdGeCurve3d> m_curve;
};
typedef std::unique_ptr<CKrSislCurve> CKrSislCurveAutoPtr;

namespace KrCurvesHelper
{
// Kinds of drawing object (group 2: entities by exact class).
enum DbObjectType
{
  kUnknownObject = 0,
  kLineObject = 2,
  kXlineObject = 3,
  kRayObject = 4,
  kArcObject = 5,
  kCircleObject = 6,
  kEllipseObject = 7,
  kLwPolylineObject = 8,
  k2dPolylineObject = 9,
  k3dPolylineObject = 10,
  kSplineObject = 11,
  kBlockReferenceObject = 28
};
// The kind of the object within the group; classMap (null: the built-in
// classes) and exactClassOnly are accepted for callers. 0 for any other
// object or group.
int GetDbObjectType(const OdRxObject* pObject, int group, const void* classMap, bool exactClassOnly);

// The box of the curve written into extents; false when it has none. The
// flag is accepted for callers: the box is always the exact one.
bool GetGeObjectExtents(const OdGeCircArc3d& curve, OdGeExtents3d& extents, bool flag);
bool GetGeObjectExtents(const OdGeEllipArc3d& curve, OdGeExtents3d& extents, bool flag);
bool GetGeObjectExtents(const OdGeLinearEnt3d& curve, OdGeExtents3d& extents, bool flag);

// One segment of a split polyline: kind 0 a circular arc (OdGeCircArc3d),
// 1 a straight segment (OdGeLinearEnt3d), 2 anything else.
struct GeCurveSegment
{
  int m_kind = 2;
  std::unique_ptr<OdGeCurve3d> m_curve;
};
typedef std::vector<GeCurveSegment> GeCurveSegments;
// Splits a lightweight, 2-D or 3-D polyline into its segments, in order;
// false for any other entity or one without geometry. The tolerance, the
// context, the options and the plane out-arguments are accepted for callers.
bool ExplodePolylineToGeCurves(const OdDbEntity* pPolyline, GeCurveSegments& segments, const OdGeTol& tol,
                               void* pContext, int options, OdGePlane* pPlane, OdDb::Planarity* pPlanarity);

// The spline curve of a spline entity, or null.
CKrSislCurve* CreateSislObjectFromDbObject(const OdDbEntity* pEntity, bool extended);
bool GetSislObjectExtents(const CKrSislCurve* pCurve, OdGeExtents3d& extents, bool flag);

// The tolerance scaled to the size of the box: its equal-point value grows
// with the largest coordinate of the box, so that far-off geometry compares
// at a relative precision.
OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& box);

// The point of the arc closest to point; pCount (may be null) receives 1.
bool GetClosestPointTo(const OdGeEllipArc3d& arc, KrIntersect::ExtendMode mode, const OdGePoint3d& point,
                       OdGePoint3d& closest, const OdGeTol& tol, int* pCount);
bool GetClosestPointTo(const OdGeEllipArc2d& arc, KrIntersect::ExtendMode mode, const OdGePoint2d& point,
                       OdGePoint2d& closest, const OdGeTol& tol, int* pCount);
}
