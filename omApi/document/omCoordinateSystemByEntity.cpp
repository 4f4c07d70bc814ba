// A current coordinate system taken from an entity and the point it was
// picked at: arcs, circles, ellipses, lines, points, rays, texts, block
// references, splines and light-weight polylines.
#include "document/omCoordinateSystems.h"

#include "wrappers/omDbObject.h"

#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbText.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/OdError.h>

namespace
{
struct Frame
{
  OdGePoint3d origin;
  OdGeVector3d x, y;
};

double pickParameter(const OdDbCurve& curve, const OdGePoint3d& pick)
{
  OdGePoint3d closest;
  double parameter = 0.0;
  if (curve.getClosestPointTo(pick, closest, false) == eOk)
    curve.getParamAtPoint(closest, parameter);
  return parameter;
}

double middleParameter(const OdDbCurve& curve)
{
  double start = 0.0, end = 0.0;
  curve.getStartParam(start);
  curve.getEndParam(end);
  return start + (end - start) * 0.5;
}

Frame turned(const OdGePoint3d& origin, double angle)
{
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);
  OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  return {origin, x.transformBy(turn), y.transformBy(turn)};
}

// A light-weight polyline: the segment nearest the pick (the earlier on a
// tie); a line from its nearer end, an arc from its centre to its middle.
bool polylineFrame(const OdDbPolyline& polyline, const OdGePoint3d& pick, Frame& frame)
{
  const unsigned int count = polyline.numVerts();
  const unsigned int segments = polyline.isClosed() ? count : (count > 0 ? count - 1 : 0);
  double best = 1.7976931348623157e308, total = 0.0;
  for (unsigned int i = 0; i < segments; ++i)
  {
    OdGeLineSeg3d line;
    OdGeCircArc3d arc;
    const bool straight = polyline.segType(i) == OdDbPolyline::kLine && polyline.getLineSegAt(i, line) == eOk;
    const bool round = !straight && polyline.segType(i) == OdDbPolyline::kArc && polyline.getArcSegAt(i, arc) == eOk;
    if (!straight && !round)
      continue;
    total += straight ? line.startPoint().distanceTo(line.endPoint()) : arc.radius() * (arc.endAng() - arc.startAng());
    const OdGePoint3d near = straight ? line.closestPointTo(pick) : arc.closestPointTo(pick);
    const double distance = near.distanceTo(pick);
    if (!(distance < best))
      continue;
    best = distance;
    if (straight)
    {
      const bool fromStart = near.distanceTo(line.startPoint()) < near.distanceTo(line.endPoint());
      frame.origin = fromStart ? line.startPoint() : line.endPoint();
      frame.x = (fromStart ? line.endPoint() : line.startPoint()) - frame.origin;
    }
    else
      frame.origin = arc.center(), frame.x = arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) * 0.5) - frame.origin;
  }
  if (!(total > 0.0))
    return false;
  frame.y = frame.x.crossProduct(-polyline.normal());
  return true;
}

// A spline from its nearer end along its chord; a closed spline has no end to start from.
bool splineFrame(const OdDbSpline& spline, const OdGePoint3d& pick, Frame& frame)
{
  if (spline.isClosed())
    return false;
  OdGePoint3d start, end;
  spline.getStartPoint(start);
  spline.getEndPoint(end);
  const bool fromEnd = pickParameter(spline, pick) >= middleParameter(spline);
  frame.origin = fromEnd ? end : start;
  frame.x = (fromEnd ? start : end) - frame.origin;
  frame.y = frame.x.perpVector();
  return true;
}

// The frame of the entity, or false for a kind without a rule or a refusal.
bool frameOf(const OdDbEntity& entity, const OdGePoint3d& pick, Frame& frame)
{
  if (const OdDbArc* arc = OdDbArc::cast(&entity).get())
  {
    OdGePoint3d end;
    pickParameter(*arc, pick) < middleParameter(*arc) ? arc->getStartPoint(end) : arc->getEndPoint(end);
    frame.origin = arc->center(), frame.x = end - frame.origin, frame.y = frame.x.crossProduct(-arc->normal());
    return true;
  }
  if (const OdDbCircle* circle = OdDbCircle::cast(&entity).get())
  {
    frame.origin = circle->center(), frame.x = pick - frame.origin, frame.y = frame.x.crossProduct(-circle->normal());
    return true;
  }
  if (const OdDbEllipse* ellipse = OdDbEllipse::cast(&entity).get())
  {
    frame.origin = ellipse->center(), frame.x = pick - frame.origin;
    frame.y = frame.x.crossProduct(-ellipse->normal());
    return true;
  }
  if (const OdDbLine* line = OdDbLine::cast(&entity).get())
  {
    const OdGePoint3d start = line->startPoint(), end = line->endPoint();
    if ((end - start).isZeroLength())
      return false;
    double last = 1.0;
    line->getEndParam(last);
    const bool nearEnd = last > 0.0 && pickParameter(*line, pick) / last >= 0.5;
    frame.origin = nearEnd ? end : start;
    const OdGePoint3d other = nearEnd ? start : end;
    frame.y = OdGeVector3d::kZAxis.crossProduct(other - frame.origin);
    frame.x = frame.y.crossProduct(OdGeVector3d::kZAxis);
    return true;
  }
  if (const OdDbPoint* point = OdDbPoint::cast(&entity).get())
  {
    OdGePoint3d origin;
    omReadCurrentUCS(entity.database(), origin, frame.x, frame.y);
    frame.origin = point->position();
    return true;
  }
  if (const OdDbBlockReference* insert = OdDbBlockReference::cast(&entity).get())
    return frame = turned(insert->position(), insert->rotation()), true;
  if (const OdDbText* text = OdDbText::cast(&entity).get())
    return frame = turned(text->position(), text->rotation()), true;
  if (const OdDbRay* ray = OdDbRay::cast(&entity).get())
  {
    frame.origin = ray->basePoint(), frame.x = ray->unitDir();
    frame.y = OdGeVector3d::kZAxis.crossProduct(frame.x).crossProduct(frame.x);
    return true;
  }
  if (const OdDbSpline* spline = OdDbSpline::cast(&entity).get())
    return splineFrame(*spline, pick, frame);
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(&entity).get())
    return polylineFrame(*polyline, pick, frame);
  if (const OdDbMText* text = OdDbMText::cast(&entity).get())
  {
    frame.origin = text->location(), frame.x = text->direction(), frame.y = frame.x.crossProduct(-text->normal());
    return true;
  }
  return false;
}
} // namespace

int omCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemByEntity(omObject* entity,
                                                                                 const QList<double>& pick)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(entity);
  OdDbDatabase* db = database();
  if (wrapper == nullptr || pick.size() != 3 || db == nullptr)
    return 0;
  try
  {
    OdDbEntityPtr object = OdDbEntity::cast(wrapper->GetObjectId().openObject().get());
    Frame frame;
    if (object.isNull() || !frameOf(*object, OdGePoint3d(pick[0], pick[1], pick[2]), frame))
      return 0;
    return omWriteCurrentUCS(db, frame.origin, frame.x, frame.y) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
