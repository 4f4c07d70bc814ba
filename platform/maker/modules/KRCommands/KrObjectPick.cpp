/*
 * Gets objects from the user for the curve commands and turns curves into plane paths and back.
 * Picking goes through the document's CKrUserIO when there is one, otherwise through points given
 * to CKrCommandInput and matched against the current space by curveThrough. KrPathOfCurve writes a
 * curve as vertices with bulges plus an elevation, and KrCurveOfPath builds a new entity of the
 * source's kind from such a path. A cancel reported by the host leaves as an OdEdCancel exception,
 * so it is never mistaken for an empty answer.
 */
#include "KrObjectPick.h"

#include "KrCommandInput.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>
#include <kernel/KrUserIO.h>

#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrObjectPick", text); }

// The curve of the current space that passes through the point, nearest first.
OdDbObjectId curveThrough(OdDbDatabase* database, const OdGePoint3d& point)
{
  // The block of the active layout is searched; model space stands in when no layout is active.
  OdDbObjectId spaceId = database->getActiveLayoutBTRId();
  if (spaceId.isNull())
    spaceId = database->getModelSpaceId();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject());
  if (space.isNull())
    return OdDbObjectId();
  OdDbObjectId best;
  // The starting value is also the tolerance: a curve farther than 1e-6 from the point never
  // counts as hit.
  double bestDistance = 1e-6;
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    OdGePoint3d closest;
    OdGeExtents3d extents;
    OdDbCurve* curve = dynamic_cast<OdDbCurve*>(entity.get());
    double distance = 0.0;
    // A curve whose closest point cannot be computed is skipped, not tried by its extents. The
    // null test stands before getGeomExtents because the entity is dereferenced there.
    if (curve && curve->getClosestPointTo(point, closest) == eOk)
      distance = closest.distanceTo(point);
    else if (curve || entity.isNull() || entity->getGeomExtents(extents) != eOk || !extents.contains(point))
      continue;
    else
      distance = bestDistance; // an object that is no curve, picked inside its extents: only when no curve is
    // A non-curve carries the current best distance, so it gets in only by the equality, while
    // nothing is chosen yet. It leaves bestDistance at 1e-6, so a curve found later at 3e-7 still
    // replaces it, while a second non-curve does not.
    if (distance < bestDistance || (distance == bestDistance && best.isNull()))
    {
      bestDistance = distance;
      best = entity->objectId();
    }
  }
  return best;
}

bool pickWithoutHost(OdEdCommandContext* context, CKrCommandInput& input, const QString& prompt, OdDbObjectId& id,
                     OdGePoint3d& point)
{
  // A miss asks again; an answer that is no value, such as Enter, ends the pick with false.
  for (;;)
  {
    if (!input.point(prompt, CKrKeywords(), point).isValue())
      return false;
    id = curveThrough(KrCommandDatabaseOf(context), point);
    if (!id.isNull())
      return true;
    input.write(QLatin1Char('\n') + tr("Nothing found at that point."));
  }
}
// Objects picked by points until Enter, each once.
std::vector<OdDbObjectId> selectWithoutHost(OdEdCommandContext* context, CKrCommandInput& input)
{
  std::vector<OdDbObjectId> ids;
  OdDbObjectId id;
  OdGePoint3d point;
  while (pickWithoutHost(context, input, tr("Select objects"), id, point))
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  if (ids.empty())
    input.write(QLatin1Char('\n') + tr("Nothing selected."));
  return ids;
}
} // namespace

bool KrPickObject(OdEdCommandContext* context, CKrCommandInput& input, const QString& prompt, OdDbObjectId& id,
                  OdGePoint3d& point)
{
  // Without a document or its user interface the pick falls back to plain points.
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io)
    return pickWithoutHost(context, input, prompt, id, point);
  for (;;)
  {
    // Each attempt gets a fresh set, so nothing from a failed pick is carried into the next one.
    CKrSelectionSetImplPrivate set(document, false, true, KrCommandDatabaseOf(context));
    bool pointWasSet = false;
    io->Initget(0);
    const int result = io->DoEntsel(CKrCommandInput::hostPrompt(prompt), &set, nullptr, point, pointWasSet, 0,
                                    0, nullptr);
    if (result == kKrResultCancel)
      throw OdEdCancel();
    if (result == kKrResultKeyword)
      return false;
    // An erased object counts as a miss and the prompt comes again.
    if (result == kKrResultNormal && !set.IsEmpty() && !set.GetId(0).isErased())
    {
      id = set.GetId(0);
      // The host can name an object without giving a point; the caller then gets the origin
      // instead of a leftover value.
      if (!pointWasSet)
        point = OdGePoint3d();
      return true;
    }
    input.write(QLatin1Char('\n') + tr("Nothing found at that point."));
  }
}

std::vector<OdDbObjectId> KrSelectObjects(OdEdCommandContext* context, CKrCommandInput& input)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io)
    return selectWithoutHost(context, input);
  CKrSelectionSetImplPrivate set(document, false, true, KrCommandDatabaseOf(context));
  const int result = io->DoSSGet(1, &set, 0, CKrString(), CKrString(), nullptr, nullptr, false, 0, nullptr);
  // Only cancel is told apart here; after any other result the content of the set decides, and an
  // empty set gives the message.
  if (result == kKrResultCancel)
    throw OdEdCancel();
  std::vector<OdDbObjectId> ids;
  for (const OdDbObjectId& id : set.GetIdArray())
    if (!id.isErased())
      ids.push_back(id);
  if (ids.empty())
    input.write(QLatin1Char('\n') + tr("Nothing selected."));
  return ids;
}

// The path is cleared first, so a rejected entity type or plane leaves it empty. The normal must
// point along +Z, not -Z, because the angles and bulges below count counter-clockwise as seen from
// above.
bool KrPathOfCurve(const OdDbCurve* curve, CKrPath& path, double& elevation)
{
  path = CKrPath();
  const auto flat = [](const OdGeVector3d& normal) { return normal.isParallelTo(OdGeVector3d::kZAxis) && normal.z > 0; };
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(curve))
  {
    const OdGePoint3d a = line->startPoint(), b = line->endPoint();
    // A line that climbs has no single elevation, so its ends must agree in Z to within 1e-9.
    if (std::fabs(a.z - b.z) > 1e-9)
      return false;
    elevation = a.z;
    path.vertices = {{OdGePoint2d(a.x, a.y), 0.0}, {OdGePoint2d(b.x, b.y), 0.0}};
    return true;
  }
  if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(curve))
  {
    if (!flat(arc->normal()))
      return false;
    const OdGePoint3d c = arc->center();
    const double r = arc->radius(), a0 = arc->startAngle(), sweep = arc->totalAngle();
    elevation = c.z;
    const OdGePoint2d start(c.x + r * std::cos(a0), c.y + r * std::sin(a0));
    // The end angle is the start plus the sweep, which needs no care at the zero crossing: an arc
    // from 350 to 10 degrees has a sweep of 20 and ends at 370.
    const OdGePoint2d end(c.x + r * std::cos(a0 + sweep), c.y + r * std::sin(a0 + sweep));
    // A bulge is the tangent of a quarter of the sweep: 90 degrees gives tan(22.5) = 0.414. The
    // last vertex of an open path starts no segment, so it has 0.
    path.vertices = {{start, std::tan(sweep / 4.0)}, {end, 0.0}};
    return true;
  }
  if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(curve))
  {
    if (!flat(circle->normal()))
      return false;
    const OdGePoint3d c = circle->center();
    const double r = circle->radius();
    elevation = c.z;
    // Bulge 1 is tan(180 / 4), a half circle; the second vertex's bulge draws the half that closes
    // the path.
    path.vertices = {{OdGePoint2d(c.x + r, c.y), 1.0}, {OdGePoint2d(c.x - r, c.y), 1.0}};
    path.closed = true;
    return true;
  }
  if (const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(curve))
  {
    if (!flat(polyline->normal()))
      return false;
    elevation = polyline->elevation();
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
      OdGePoint2d p;
      polyline->getPointAt(i, p);
      path.vertices.push_back({p, polyline->getBulgeAt(i)});
    }
    path.closed = polyline->isClosed();
    // A polyline of fewer than two vertices has no segment and is refused, although path and
    // elevation are already filled in.
    return path.vertices.size() >= 2;
  }
  return false;
}

namespace
{
// Needs at least two vertices and takes the centre and radius from the first segment alone, so all
// segments must lie on one circle.
OdDbEntityPtr arcOfPath(const CKrPath& path, double elevation)
{
  const CKrArcOfBulge first =
      KrArcOfBulge(path.vertices[0].point, path.vertices[1].point, path.vertices[0].bulge);
  double sweep = 0.0;
  // Undoes the bulge formula for each segment: bulge 1 gives 4 * atan(1), or 180 degrees, so an
  // arc split at a circle's seam gets the sum of its pieces.
  for (size_t i = 0; i < path.segmentCount(); ++i)
    sweep += 4.0 * std::atan(path.vertices[i].bulge);
  if (path.closed)
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(first.center.convert3d(elevation));
    circle->setRadius(first.radius);
    return circle;
  }
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(first.center.convert3d(elevation));
  arc->setRadius(first.radius);
  // An arc entity runs counter-clockwise, so a clockwise path starts at its far end: a first angle
  // of 90 and a sweep of -90 give an arc from 0 to 90.
  const double start = sweep > 0.0 ? first.startAngle : first.startAngle + sweep;
  arc->setStartAngle(start);
  arc->setEndAngle(start + std::fabs(sweep));
  return arc;
}
} // namespace

// The source decides the kind of entity, while the geometry comes from the path. A line uses just
// the first and last vertex; a source that is no line, arc or circle, null included, gives a
// polyline.
OdDbEntityPtr KrCurveOfPath(const OdDbCurve* source, const CKrPath& path, double elevation)
{
  if (dynamic_cast<const OdDbLine*>(source))
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(path.vertices.front().point.convert3d(elevation));
    line->setEndPoint(path.vertices.back().point.convert3d(elevation));
    return line;
  }
  if (dynamic_cast<const OdDbArc*>(source) || dynamic_cast<const OdDbCircle*>(source))
    return arcOfPath(path, elevation);
  const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(source);
  OdDbPolylinePtr result = OdDbPolyline::createObject();
  for (unsigned int i = 0; i < path.vertices.size(); ++i)
    result->addVertexAt(i, path.vertices[i].point, path.vertices[i].bulge);
  result->setClosed(path.closed);
  result->setElevation(elevation);
  if (polyline)
  {
    result->setNormal(polyline->normal());
    if (polyline->getConstantWidth() > 0.0)
      result->setConstantWidth(polyline->getConstantWidth());
  }
  return result;
}
