// A hatch's boundary as lines and arcs.
#include <kit/DbHatch.h>
#include <kit/DbPolyline.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeLineSeg2d.h>

#include <cmath>

namespace
{
// Breaks a hatch's loops into simple entities by way of temporary polylines. subExplode sends a
// polyline loop straight to explodePath, and an edge loop edge by edge through explodeEdge, which
// turns a line or circular arc into points and bulges for explodePath. The polyline built there
// takes the hatch's properties and plane and is exploded into a common list of parts.
const double kPi = 3.14159265358979323846;

// A path of vertices and bulges as the parts of a polyline in the hatch's plane.
void explodePath(const OdDbHatch* hatch, const OdGePoint2dArray& points, const OdGeDoubleArray& bulges, bool closed,
                 OdRxObjectPtrArray& entitySet)
{
  if (points.size() < 2)
    return;
  OdDbPolylinePtr path = OdDbPolyline::createObject();
  path->setPropertiesFrom(hatch);
  for (unsigned int i = 0; i < points.size(); ++i)
    path->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0);
  path->setClosed(closed);
  // The points are plane coordinates, so normal and elevation must be set before the explode for
  // the parts to land where the hatch lies.
  path->setNormal(hatch->normal());
  path->setElevation(hatch->elevation());
  path->explode(entitySet);
}

void explodeEdge(const OdDbHatch* hatch, const OdGeCurve2d* edge, OdRxObjectPtrArray& entitySet)
{
  if (const OdGeLineSeg2d* line = dynamic_cast<const OdGeLineSeg2d*>(edge))
  {
    OdGePoint2dArray points;
    points.push_back(line->startPoint());
    points.push_back(line->endPoint());
    explodePath(hatch, points, OdGeDoubleArray(), false, entitySet);
    return;
  }
  const OdGeCircArc2d* arc = dynamic_cast<const OdGeCircArc2d*>(edge);
  if (!arc)
    return;
  const double sweep = arc->endAng() - arc->startAng();
  const double sign = arc->isClockWise() ? -1.0 : 1.0;
  OdGePoint2dArray points;
  OdGeDoubleArray bulges;
  // One bulge cannot hold a full turn: start and end coincide, and tan(2 pi / 4) has no finite
  // value.
  if (sweep >= 2 * kPi - 1e-12)
  {
    // A whole circle: two half circles.
    const OdGePoint2d c = arc->center();
    const OdGeVector2d r = arc->refVec().normal() * arc->radius();
    points.push_back(c + r);
    points.push_back(c - r);
    bulges.push_back(1.0);
    bulges.push_back(1.0);
    explodePath(hatch, points, bulges, true, entitySet);
    return;
  }
  points.push_back(arc->startPoint());
  points.push_back(arc->endPoint());
  // A bulge is the tangent of a quarter of the sweep, negative for clockwise: a quarter circle
  // gives tan(pi / 8), about 0.414.
  bulges.push_back(sign * std::tan(sweep / 4.0));
  explodePath(hatch, points, bulges, false, entitySet);
}
} // namespace

OdResult OdDbHatch::subExplode(OdRxObjectPtrArray& entitySet) const
{
  // Gathered apart, so entitySet stays as it was when no loop yields a part.
  OdRxObjectPtrArray parts;
  for (int i = 0; i < numLoops(); ++i)
  {
    const OdInt32 type = loopTypeAt(i);
    if (type & kPolyline)
    {
      OdGePoint2dArray points;
      OdGeDoubleArray bulges;
      getLoopAt(i, points, bulges);
      explodePath(this, points, bulges, !(type & kNotClosed), parts);
      continue;
    }
    EdgeArray edges;
    getLoopAt(i, edges);
    for (const OdGeCurve2d* edge : edges)
      explodeEdge(this, edge, parts);
  }
  if (parts.isEmpty())
    return eNotApplicable;
  for (const OdRxObjectPtr& part : parts)
    entitySet.push_back(part);
  return eOk;
}
