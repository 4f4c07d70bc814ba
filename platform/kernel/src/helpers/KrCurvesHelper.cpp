/*
 * Turns drawing entities into geometric curves and answers questions about them: type code,
 * extents, segments, closest point and scaled tolerance. The extents overloads, including the one
 * for spline wrappers, share a single helper. Polylines are split into a list of owned segments,
 * while a spline becomes one heap object that the caller must delete.
 */
#include <kernel/KrCurvesHelper.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeLinearEnt3d.h>

#include <algorithm>
#include <cmath>

CKrSislCurve::CKrSislCurve(std::unique_ptr<OdGeCurve3d> curve) : m_curve(std::move(curve)) {}
CKrSislCurve::~CKrSislCurve() = default;

namespace KrCurvesHelper
{
// Any group other than 2 gives kUnknownObject. The class must match exactly, so an object of a
// class derived from OdDbLine is unknown as well.
int GetDbObjectType(const OdRxObject* pObject, int group, const void*, bool)
{
  if (!pObject || group != 2)
    return kUnknownObject;
  const OdRxClass* pClass = pObject->isA();
  // Holds the desc functions rather than their results, so each descriptor is fetched at lookup
  // time.
  static const std::pair<OdRxClass* (*)(), int> kinds[] = {
    {&OdDbLine::desc, kLineObject},           {&OdDbXline::desc, kXlineObject},
    {&OdDbRay::desc, kRayObject},             {&OdDbArc::desc, kArcObject},
    {&OdDbCircle::desc, kCircleObject},       {&OdDbEllipse::desc, kEllipseObject},
    {&OdDbPolyline::desc, kLwPolylineObject}, {&OdDb2dPolyline::desc, k2dPolylineObject},
    {&OdDb3dPolyline::desc, k3dPolylineObject}, {&OdDbSpline::desc, kSplineObject},
    {&OdDbBlockReference::desc, kBlockReferenceObject}};
  for (const auto& kind : kinds)
    if (pClass && pClass == kind.first())
      return kind.second;
  return kUnknownObject;
}

namespace
{
bool curveExtents(const OdGeCurve3d& curve, OdGeExtents3d& extents)
{
  // Filled apart from the result, so the caller's extents stay unchanged on failure.
  OdGeExtents3d box;
  if (!curve.getGeomExtents(box))
    return false;
  extents = box;
  return true;
}
}

bool GetGeObjectExtents(const OdGeCircArc3d& curve, OdGeExtents3d& extents, bool)
{
  return curveExtents(curve, extents);
}
bool GetGeObjectExtents(const OdGeEllipArc3d& curve, OdGeExtents3d& extents, bool)
{
  return curveExtents(curve, extents);
}
bool GetGeObjectExtents(const OdGeLinearEnt3d& curve, OdGeExtents3d& extents, bool)
{
  return curveExtents(curve, extents);
}

// The return value tells whether the entity is a polyline, not whether segments were found. New
// segments are appended, and entries already in the list stay.
bool ExplodePolylineToGeCurves(const OdDbEntity* pPolyline, GeCurveSegments& segments, const OdGeTol&, void*, int,
                               OdGePlane*, OdDb::Planarity*)
{
  const OdDbCurve* pCurve = nullptr;
  if (pPolyline && (pPolyline->isKindOf(OdDbPolyline::desc()) || pPolyline->isKindOf(OdDb2dPolyline::desc()) ||
                    pPolyline->isKindOf(OdDb3dPolyline::desc())))
    pCurve = static_cast<const OdDbCurve*>(pPolyline);
  if (!pCurve)
    return false;
  // a polyline without a segment (no vertex or one) gives no segments
  double start = 0.0, end = 0.0;
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  // Written as !(end > start) so that a NaN parameter also ends here.
  if (pCurve->getStartParam(start) != eOk || pCurve->getEndParam(end) != eOk || !(end > start) ||
      pCurve->getGeCurves(curves) != eOk)
    return true;
  for (std::unique_ptr<OdGeCurve3d>& curve : curves)
  {
    // Arcs get kind 0 and linear curves 1; other curves keep the default kind of the segment.
    GeCurveSegment segment;
    if (curve->isKindOf(OdGe::kCircArc3d))
      segment.m_kind = 0;
    else if (curve->isKindOf(OdGe::kLinearEnt3d))
      segment.m_kind = 1;
    segment.m_curve = std::move(curve);
    // The segment owns its curve, so it has to be moved.
    segments.push_back(std::move(segment));
  }
  return true;
}

CKrSislCurve* CreateSislObjectFromDbObject(const OdDbEntity* pEntity, bool extended)
{
  const OdDbSpline* pSpline = OdDbSpline::cast(pEntity).get();
  if (!pSpline)
    return nullptr;
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  // The wrapper holds a single curve, so a spline that yields none or several is refused.
  if (pSpline->getGeCurves(curves, extended) != eOk || curves.size() != 1)
    return nullptr;
  return new CKrSislCurve(std::move(curves.front()));
}

bool GetSislObjectExtents(const CKrSislCurve* pCurve, OdGeExtents3d& extents, bool)
{
  return pCurve && curveExtents(pCurve->curve(), extents);
}

// Scales the point tolerance by the largest absolute coordinate of the box, never by less than 1.
// With equalPoint 1e-10 and a box from (-500, 0, 0) to (200, 50, 0), size is 500 and the result
// 5e-8. The vector tolerance concerns directions and is not scaled; an invalid box leaves both as
// they were.
OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& box)
{
  double size = 1.0;
  if (box.isValidExtents())
    for (int i = 0; i < 3; ++i)
      size = std::max({size, std::fabs(box.minPoint()[i]), std::fabs(box.maxPoint()[i])});
  return OdGeTol(tol.equalPoint() * size, tol.equalVector());
}

// The extend mode has no effect here, and the count, if wanted, is 1.
bool GetClosestPointTo(const OdGeEllipArc3d& arc, KrIntersect::ExtendMode, const OdGePoint3d& point,
                       OdGePoint3d& closest, const OdGeTol& tol, int* pCount)
{
  closest = arc.closestPointTo(point, tol);
  if (pCount)
    *pCount = 1;
  return true;
}

bool GetClosestPointTo(const OdGeEllipArc2d& arc, KrIntersect::ExtendMode, const OdGePoint2d& point,
                       OdGePoint2d& closest, const OdGeTol& tol, int* pCount)
{
  closest = arc.closestPointTo(point, tol);
  if (pCount)
    *pCount = 1;
  return true;
}
}
