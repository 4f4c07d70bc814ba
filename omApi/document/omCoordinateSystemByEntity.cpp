// A current coordinate system taken from an entity and the point it was
// picked at: arcs, circles, ellipses, dimensions, lines, points, 2-D
// polylines, solids, faces, block references, texts, leaders, rays, splines,
// light-weight polylines, multilines and paragraph texts. The entity must be
// what a pick at the point finds.
#include "omCoordinateSystems.h"

#include "omDocument_o.h"
#include "object/omDbObject.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbDimension.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbMline.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbText.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/OdError.h>

#include <memory>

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

// The length of the line and arc segments of a light-weight polyline.
double polylineLength(const OdDbPolyline& polyline)
{
  double total = 0.0;
  for (unsigned int i = 0; i < polyline.numVerts(); ++i)
  {
    OdGeLineSeg3d line;
    OdGeCircArc3d arc;
    if (polyline.segType(i) == OdDbPolyline::kLine && polyline.getLineSegAt(i, line) == eOk)
      total += line.startPoint().distanceTo(line.endPoint());
    else if (polyline.segType(i) == OdDbPolyline::kArc && polyline.getArcSegAt(i, arc) == eOk)
      total += arc.radius() * (arc.endAng() - arc.startAng());
  }
  return total;
}

// A light-weight polyline: the segment nearest the pick (the earlier on a
// tie); a line from its nearer end, an arc from its centre to its middle.
// N is the normal of the plane (a multiline's for its stand-in).
bool polylineFrame(const OdDbPolyline& polyline, const OdGePoint3d& pick, const OdGeVector3d& normal, Frame& frame)
{
  if (!(polylineLength(polyline) > 0.0))
    return false;
  const unsigned int count = polyline.numVerts();
  const unsigned int segments = polyline.isClosed() ? count : (count > 0 ? count - 1 : 0);
  double best = 1.7976931348623157e308;
  for (unsigned int i = 0; i < segments; ++i)
  {
    OdGeLineSeg3d line;
    OdGeCircArc3d arc;
    const bool straight = polyline.segType(i) == OdDbPolyline::kLine && polyline.getLineSegAt(i, line) == eOk;
    const bool round = !straight && polyline.segType(i) == OdDbPolyline::kArc && polyline.getArcSegAt(i, arc) == eOk;
    if (!straight && !round)
      continue;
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
  frame.y = frame.x.crossProduct(-normal);
  return true;
}

// A 2-D polyline through its light-weight form: from its first vertex to its second.
bool polyline2dFrame(const OdDb2dPolyline& polyline, Frame& frame)
{
  OdDbPolylinePtr flat = OdDbPolyline::createObject();
  if (flat->convertFrom(const_cast<OdDb2dPolyline*>(&polyline), false) != eOk || flat->numVerts() < 2 ||
      !(polylineLength(*flat) > 0.0))
    return false;
  OdGePoint3d first, second;
  flat->getPointAt(0, first);
  flat->getPointAt(1, second);
  frame.origin = first, frame.x = second - first, frame.y = frame.x.crossProduct(-flat->normal());
  return true;
}

// A multiline through a light-weight polyline of its vertices in its plane.
bool mlineFrame(const OdDbMline& mline, const OdGePoint3d& pick, Frame& frame)
{
  const OdGeVector3d normal = mline.normal();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  OdDbPolylinePtr flat = OdDbPolyline::createObject();
  flat->setNormal(normal);
  for (int i = 0; i < mline.numVertices(); ++i)
  {
    const OdGePoint3d inPlane = mline.vertexAt(i).transformBy(toPlane);
    if (i == 0)
      flat->setElevation(inPlane.z);
    flat->addVertexAt(static_cast<unsigned int>(i), OdGePoint2d(inPlane.x, inPlane.y), 0.0, -1.0, -1.0);
  }
  flat->setClosed(mline.closedMline());
  return polylineFrame(*flat, pick, normal, frame);
}

// A leader from the nearer end of the segment the pick lies on.
bool leaderFrame(const OdDbLeader& leader, const OdGePoint3d& pick, Frame& frame)
{
  const double t = pickParameter(leader, pick);
  double p = 0.0;
  leader.getParamAtPoint(leader.vertexAt(0), p);
  for (int i = 1; i < leader.numVertices(); ++i)
  {
    double q = p;
    leader.getParamAtPoint(leader.vertexAt(i), q);
    if (p <= t && t < q)
    {
      const bool fromFar = (p + q) * 0.5 <= t;
      OdGePoint3d near, other;
      leader.getPointAtParam(fromFar ? q : p, near);
      leader.getPointAtParam(fromFar ? p : q, other);
      frame.origin = near, frame.x = other - near;
      break;
    }
    p = q;
  }
  frame.y = frame.x.crossProduct(-leader.normal());
  return true;
}

// Solids and faces: from the first corner towards the second.
bool cornerFrame(const OdDbEntity& entity, Frame& frame)
{
  OdGePoint3d p0, p1, p3;
  if (const OdDbSolid* solid = OdDbSolid::cast(&entity).get())
  {
    if (solid->getPointAt(0, p0) != eOk || solid->getPointAt(1, p1) != eOk)
      return false;
    frame.origin = p0, frame.x = p1 - p0, frame.y = frame.x.crossProduct(-solid->normal());
    return true;
  }
  const OdDbFace* face = OdDbFace::cast(&entity).get();
  if (face == nullptr || face->getVertexAt(0, p0) != eOk || face->getVertexAt(1, p1) != eOk ||
      face->getVertexAt(3, p3) != eOk)
    return false;
  frame.origin = p0, frame.x = p1 - p0, frame.y = frame.x.crossProduct(p3 - p0).crossProduct(frame.x);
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

// The rules of the curves of one plane: arcs, circles and ellipses.
bool roundFrame(const OdDbEntity& entity, const OdGePoint3d& pick, Frame& frame, bool& known)
{
  known = true;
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
  known = false;
  return false;
}

// A line from its nearer end, in the plan: the world's Z axis is kept.
bool lineFrame(const OdDbLine* line, const OdGePoint3d& pick, Frame& frame)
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

// The frame of the entity, or false for a kind without a rule or a refusal;
// the kinds are tried in a fixed order, so a derived kind takes its base's rule.
bool frameOf(const OdDbEntity& entity, const OdGePoint3d& pick, Frame& frame)
{
  bool known = false;
  const bool round = roundFrame(entity, pick, frame, known);
  if (known)
    return round;
  if (const OdDbDimension* dimension = OdDbDimension::cast(&entity).get())
    return frame = turned(dimension->textPosition(), -dimension->horizontalRotation()), true;
  if (const OdDbLine* line = OdDbLine::cast(&entity).get())
    return lineFrame(line, pick, frame);
  if (const OdDbPoint* point = OdDbPoint::cast(&entity).get())
  {
    OdGePoint3d origin;
    omReadCurrentUCS(entity.database(), origin, frame.x, frame.y);
    frame.origin = point->position();
    return true;
  }
  if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(&entity).get())
    return polyline2dFrame(*polyline, frame);
  if (OdDbSolid::cast(&entity).get() != nullptr || OdDbFace::cast(&entity).get() != nullptr)
    return cornerFrame(entity, frame);
  if (const OdDbBlockReference* insert = OdDbBlockReference::cast(&entity).get())
    return frame = turned(insert->position(), insert->rotation()), true;
  if (const OdDbText* text = OdDbText::cast(&entity).get())
    return frame = turned(text->position(), text->rotation()), true;
  if (const OdDbLeader* leader = OdDbLeader::cast(&entity).get())
    return leaderFrame(*leader, pick, frame);
  if (const OdDbRay* ray = OdDbRay::cast(&entity).get())
  {
    frame.origin = ray->basePoint(), frame.x = ray->unitDir();
    frame.y = OdGeVector3d::kZAxis.crossProduct(frame.x).crossProduct(frame.x);
    return true;
  }
  if (const OdDbSpline* spline = OdDbSpline::cast(&entity).get())
    return splineFrame(*spline, pick, frame);
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(&entity).get())
    return polylineFrame(*polyline, pick, polyline->normal(), frame);
  if (const OdDbMline* mline = OdDbMline::cast(&entity).get())
    return mlineFrame(*mline, pick, frame);
  if (const OdDbMText* text = OdDbMText::cast(&entity).get())
  {
    frame.origin = text->location(), frame.x = text->direction(), frame.y = frame.x.crossProduct(-text->normal());
    return true;
  }
  return false;
}

// Whether a pick at the point, as the user picks in the document's active
// view, finds the entity first.
bool pickedAt(CKrDocument* host, const OdDbObjectId& id, const OdGePoint3d& pick)
{
  CKrUserIO* io = host != nullptr ? host->GetKrUserIO() : nullptr;
  std::unique_ptr<CKrSelectionSet, CKrSelectionSetDisposer> set(
      host != nullptr ? host->CreateSelectionSet(false, false) : nullptr);
  if (io == nullptr || set == nullptr)
    return false;
  OdArray<OdGePoint3d> points;
  points.push_back(pick);
  io->DoSSGet(14, set.get(), 0x7F1FF, CKrString(), CKrString(), nullptr, &points, false, 121, nullptr);
  CKrSelectionSetImpl* found = ss_impl(set.get());
  return found != nullptr && found->GetLength() > 0 && found->GetId(0) == id;
}
} // namespace

int omCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemByEntity(omObject* entity,
                                                                                 const QList<double>& pick)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(entity);
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  OdDbDatabase* db = database();
  if (wrapper == nullptr || pick.size() != 3 || document == nullptr || db == nullptr)
    return 0;
  try
  {
    const OdGePoint3d at(pick[0], pick[1], pick[2]);
    OdDbEntityPtr object = OdDbEntity::cast(wrapper->GetObjectId().openObject().get());
    if (object.isNull() || !pickedAt(document->GetKRDocument(), object->objectId(), at))
      return 0;
    // The system replaced goes onto the history (when there is one), whatever follows.
    CKrDatabase* host = dynamic_cast<CKrDatabase*>(db);
    if (CKrOMAPIHelper* helper = GetOMAPIHelper(); helper != nullptr && host != nullptr)
      helper->SaveCurrentUCS(OdSmartPtr<CKrDatabase>(host));
    Frame frame;
    if (!frameOf(*object, at, frame))
      return 0;
    return omWriteCurrentUCS(db, frame.origin, frame.x, frame.y, false) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
