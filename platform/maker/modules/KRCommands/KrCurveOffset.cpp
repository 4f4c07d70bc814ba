/*
 * Builds the parallel curve of one entity without touching the source. Curves that can be
 * expressed as a path are offset as paths; ellipses and splines are sampled, each sample is moved
 * sideways, and a spline is fitted through the moved points. Both ways take the direction from the
 * side point and, for a negative distance, the amount as well.
 */
#include "KrCurveOffset.h"

#include "KrCurveShapes.h"
#include "KrObjectPick.h"
#include "KrPathGeometry.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>
#include <kit/OdError.h>

#include <cmath>
#include <vector>

namespace
{
// Points and tangents along a curve by equal steps of its parameter.
bool sample(const OdDbCurve* curve, int steps, std::vector<OdGePoint3d>& points, std::vector<OdGeVector3d>& tangents)
{
  double t0 = 0.0, t1 = 0.0;
  if (curve->getStartParam(t0) != eOk || curve->getEndParam(t1) != eOk || !(t1 > t0))
    return false;
  const bool closed = curve->isClosed();
  for (int i = 0; i <= steps; ++i)
  {
    // On a closed curve the last step falls on the start again and is left out: 64 steps give 64
    // points, against 65 on an open curve.
    if (closed && i == steps)
      break;
    const double t = t0 + (t1 - t0) * i / steps;
    OdGePoint3d p;
    OdGeVector3d d;
    if (curve->getPointAtParam(t, p) != eOk || curve->getFirstDeriv(t, d) != eOk)
      return false;
    // The offset is made in the XY plane, so the tangent is flattened. One with no XY part gives
    // no sideways direction and fails the sampling.
    d.z = 0.0;
    if (d.isZeroLength())
      return false;
    points.push_back(p);
    tangents.push_back(d.normal());
  }
  return points.size() >= 2;
}

// The side, and the distance for a through point, are measured on the straight-sided path through
// the samples, so more steps bring them closer to the true curve. The result is set only on
// success.
CKrOffsetOutcome offsetSampled(const OdDbCurve* curve, int steps, const OdGePoint3d& side, double distance,
                               OdDbEntityPtr& result)
{
  std::vector<OdGePoint3d> points;
  std::vector<OdGeVector3d> tangents;
  if (!sample(curve, steps, points, tangents))
    return CKrOffsetOutcome::kNotACurve;
  CKrPath path;
  path.closed = curve->isClosed();
  for (const OdGePoint3d& p : points)
    path.vertices.push_back({OdGePoint2d(p.x, p.y), 0.0});
  const OdGePoint2d at(side.x, side.y);
  const int s = KrPathSideOf(path, at, 1e-9);
  if (s == 0)
    return CKrOffsetOutcome::kOnTheCurve;
  const double d = s * (distance < 0.0 ? KrPathDistanceTo(path, at) : distance);
  CKrSplineInput fit;
  fit.closed = path.closed;
  // (-y, x) is the tangent turned a quarter to the left, so a positive d moves left: tangent (1,0)
  // with d = 2 moves the point up by 2. Each point keeps its own z.
  for (size_t i = 0; i < points.size(); ++i)
    fit.points.push_back(points[i] + OdGeVector3d(-tangents[i].y, tangents[i].x, 0.0) * d);
  if (!fit.closed)
  {
    // An open offset leaves its ends in the source's directions; a closed one has no ends to fix.
    fit.startTangent = tangents.front();
    fit.endTangent = tangents.back();
  }
  OdDbSplinePtr spline = OdDbSpline::createObject();
  try
  {
    KrFillSpline(fit, spline.get());
  }
  catch (const OdError&)
  {
    return CKrOffsetOutcome::kNothingLeft;
  }
  result = spline;
  return CKrOffsetOutcome::kDone;
}
} // namespace

CKrOffsetOutcome KrOffsetCurve(const OdDbEntity* source, const OdGePoint3d& side, double distance,
                               OdDbEntityPtr& result)
{
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(source);
  if (!curve)
    return CKrOffsetOutcome::kNotACurve;
  CKrOffsetOutcome outcome = CKrOffsetOutcome::kNotACurve;
  CKrPath path;
  double elevation = 0.0;
  if (KrPathOfCurve(curve, path, elevation))
  {
    const OdGePoint2d at(side.x, side.y);
    const int s = KrPathSideOf(path, at, 1e-9);
    if (s == 0)
      return CKrOffsetOutcome::kOnTheCurve;
    // The side gives the sign. With a distance of -1 and a side point 3 units from the path, the
    // offset is 3 towards that point.
    const CKrPath offset = KrOffsetPath(path, s * (distance < 0.0 ? KrPathDistanceTo(path, at) : distance));
    if (offset.vertices.size() < 2)
      return CKrOffsetOutcome::kNothingLeft;
    result = KrCurveOfPath(curve, offset, elevation);
    outcome = CKrOffsetOutcome::kDone;
  }
  else if (const OdDbEllipse* ellipse = dynamic_cast<const OdDbEllipse*>(curve))
  {
    // Either direction of the normal will do, because the sampling works on points in space.
    if (!ellipse->normal().isParallelTo(OdGeVector3d::kZAxis))
      return CKrOffsetOutcome::kNotACurve;
    outcome = offsetSampled(curve, 64, side, distance, result);
  }
  else if (const OdDbSpline* spline = dynamic_cast<const OdDbSpline*>(curve))
    outcome = offsetSampled(curve, 16 * std::max(4, spline->numControlPoints()), side, distance, result);
  if (outcome == CKrOffsetOutcome::kDone)
    result->setPropertiesFrom(source);
  return outcome;
}

// Repeats the type tests of KrOffsetCurve, so a change to the curves accepted there belongs here
// too. True does not promise a result, as the side point or the distance can still rule one out.
bool KrCanOffset(const OdDbEntity* entity)
{
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity);
  CKrPath path;
  double elevation = 0.0;
  if (!curve)
    return false;
  if (KrPathOfCurve(curve, path, elevation))
    return true;
  if (const OdDbEllipse* ellipse = dynamic_cast<const OdDbEllipse*>(curve))
    return ellipse->normal().isParallelTo(OdGeVector3d::kZAxis);
  return dynamic_cast<const OdDbSpline*>(curve) != nullptr;
}
