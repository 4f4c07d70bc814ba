/*
 * Turns an entity into the spans from which the boundary graph is built, in the 2D coordinates of
 * the plane. Curves are broken into lines, arcs or sampled chords, and block references are
 * exploded recursively until curves are reached. The spans come out in the order of the geometry,
 * uncut and unjoined: crossings and gaps are left to the graph. Nothing is kept between calls.
 */
#include "KrBoundarySpans.h"

#include "KrBoundaryCurves.h"

#include <kit/DbBlockReference.h>
#include <kit/DbCurve.h>
#include <kit/DbHatch.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeCurve3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/OdError.h>

#include <cmath>
#include <memory>

namespace
{
// The number of chords asked for per sampled curve, whatever its length; one point more is needed
// to bound them.
const int kCurveSamples = 96;
const int kMaxBlockNesting = 16;

OdGePoint2d toPlane(const OdGeMatrix3d& worldToPlane, const OdGePoint3d& point)
{
  const OdGePoint3d p = worldToPlane * point;
  return OdGePoint2d(p.x, p.y);
}

void addSpan(const OdGePoint2d& a, const OdGePoint2d& b, double bulge, int source,
              std::vector<CKrBoundarySpan>& spans)
{
  // Spans without length have no direction and are dropped. A whole circle as a single span would
  // be lost here too, its ends being the same point; addArc's division into quarter turns prevents
  // that.
  if (a.distanceTo(b) <= 1e-12)
    return;
  CKrBoundarySpan span;
  span.a = a;
  span.b = b;
  span.bulge = bulge;
  span.source = source;
  spans.push_back(span);
}

// An arc in a plane parallel to the target plane, in spans of a quarter
// turn at most; false when it is not parallel.
bool addArc(const OdGeCircArc3d& arc, const OdGeMatrix3d& worldToPlane, int source,
            std::vector<CKrBoundarySpan>& spans)
{
  OdGeVector3d normal = arc.normal();
  normal.transformBy(worldToPlane);
  const double length = normal.length();
  // The transformed normal must lie along z, either way up. The tolerance is relative to its
  // length, so a scaling matrix does not upset the test; a zero normal is refused first.
  if (length <= 0 || std::fabs(std::fabs(normal.z) - length) > 1e-9 * length)
    return false;
  const double sweep = arc.endAng() - arc.startAng();
  const int count = std::max(1, int(std::ceil(std::fabs(sweep) / (KrBoundaryCurves::kPi / 2) - 1e-9)));
  const double bulge = std::tan(sweep / (4.0 * count)) * (normal.z > 0 ? 1.0 : -1.0);
  OdGePoint2d from = toPlane(worldToPlane, arc.evalPoint(arc.startAng()));
  for (int k = 1; k <= count; ++k)
  {
    // Each end is computed from the start angle rather than from the previous end, so rounding
    // does not add up along the arc. Neighbouring spans share the very same point through from.
    const OdGePoint2d to = toPlane(worldToPlane, arc.evalPoint(arc.startAng() + sweep * k / count));
    addSpan(from, to, bulge, source, spans);
    from = to;
  }
  return true;
}

void addSampled(const OdGeCurve3d& curve, const OdGeMatrix3d& worldToPlane, int source,
                std::vector<CKrBoundarySpan>& spans)
{
  OdGePoint3dArray points;
  curve.getSamplePoints(kCurveSamples + 1, points);
  // Starting at 1 makes an empty or single-point sample add nothing.
  for (unsigned i = 1; i < points.size(); ++i)
    addSpan(toPlane(worldToPlane, points[i - 1]), toPlane(worldToPlane, points[i]), 0.0, source, spans);
}

bool addCurve(const OdDbCurve* curve, const OdGeMatrix3d& worldToPlane, int source,
              std::vector<CKrBoundarySpan>& spans)
{
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  if (curve->getGeCurves(curves) != eOk)
    return false;
  const size_t before = spans.size();
  for (const std::unique_ptr<OdGeCurve3d>& geCurve : curves)
  {
    if (const OdGeLineSeg3d* line = dynamic_cast<const OdGeLineSeg3d*>(geCurve.get()))
      addSpan(toPlane(worldToPlane, line->startPoint()), toPlane(worldToPlane, line->endPoint()), 0.0, source,
               spans);
    else if (const OdGeCircArc3d* arc = dynamic_cast<const OdGeCircArc3d*>(geCurve.get()))
    {
      if (!addArc(*arc, worldToPlane, source, spans))
        addSampled(*arc, worldToPlane, source, spans);
    }
    else
      addSampled(*geCurve, worldToPlane, source, spans);
  }
  // Success means that something was appended: a curve whose spans were all too short counts as
  // giving none, even though its geometry could be read.
  return spans.size() > before;
}

bool appendSpans(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane, int source,
                  std::vector<CKrBoundarySpan>& spans, int depth)
{
  // Hatches are refused before the other kinds are tried, also when they turn up inside a block.
  if (!entity || depth > kMaxBlockNesting || entity->isA()->isDerivedFrom(OdDbHatch::desc()))
    return false;
  if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity))
    return addCurve(curve, worldToPlane, source, spans);
  if (!dynamic_cast<const OdDbBlockReference*>(entity))
    return false;
  OdRxObjectPtrArray parts;
  try
  {
    if (entity->explode(parts) != eOk)
      return false;
  }
  catch (const OdError&)
  {
    // An explode that throws OdError counts like one that returns an error: this reference gives
    // no spans, while its siblings in an enclosing block are still read.
    return false;
  }
  bool any = false;
  // All parts keep the caller's source, so a loop traced through a block names the reference and
  // not its temporary parts.
  for (const OdRxObjectPtr& part : parts)
    any = appendSpans(dynamic_cast<const OdDbEntity*>(part.get()), worldToPlane, source, spans, depth + 1) || any;
  return any;
}
} // namespace

bool KrAppendBoundarySpans(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane, int source,
                            std::vector<CKrBoundarySpan>& spans)
{
  return appendSpans(entity, worldToPlane, source, spans, 0);
}
