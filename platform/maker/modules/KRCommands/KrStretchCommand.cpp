#include "KrStretchCommand.h"

#include "KrCommandInput.h"
#include "KrModifySupport.h"

#include <kit/DbArc.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrStretchCommand", text); }

struct Window
{
  double x0, y0, x1, y1;
  Window(const OdGePoint3d& a, const OdGePoint3d& b)
    : x0(std::min(a.x, b.x)), y0(std::min(a.y, b.y)), x1(std::max(a.x, b.x)), y1(std::max(a.y, b.y))
  {
  }
  bool holds(const OdGePoint3d& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

bool stretchLine(OdDbLine* line, const Window& window, const OdGeVector3d& offset)
{
  const bool start = window.holds(line->startPoint()), end = window.holds(line->endPoint());
  if (start)
    line->setStartPoint(line->startPoint() + offset);
  if (end)
    line->setEndPoint(line->endPoint() + offset);
  return start || end;
}

// The arc through its moved ends with the bulge it had.
bool stretchArc(OdDbArc* arc, const Window& window, const OdGeVector3d& offset)
{
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  const bool movesStart = window.holds(start), movesEnd = window.holds(end);
  if (!movesStart && !movesEnd)
    return false;
  const double sweep = arc->totalAngle();
  if (movesStart)
    start += offset;
  if (movesEnd)
    end += offset;
  const double chord = std::hypot(end.x - start.x, end.y - start.y);
  if (chord <= 1e-12)
    return false;
  // The centre lies on the chord's perpendicular, turned left for a counter-clockwise arc.
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  const double toCentre = radius * std::cos(sweep / 2.0);
  const OdGePoint3d middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0, arc->center().z);
  const OdGeVector3d left(-(end.y - start.y) / chord, (end.x - start.x) / chord, 0.0);
  const OdGePoint3d centre = middle + left * toCentre;
  arc->setCenter(centre);
  arc->setRadius(std::fabs(radius));
  arc->setStartAngle(std::atan2(start.y - centre.y, start.x - centre.x));
  arc->setEndAngle(std::atan2(end.y - centre.y, end.x - centre.x));
  return true;
}

bool stretchPolyline(OdDbPolyline* polyline, const Window& window, const OdGeVector3d& offset)
{
  bool moved = false;
  for (unsigned int i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d world;
    polyline->getPointAt(i, world);
    if (!window.holds(world))
      continue;
    OdGePoint2d p;
    polyline->getPointAt(i, p);
    polyline->setPointAt(i, OdGePoint2d(p.x + offset.x, p.y + offset.y));
    moved = true;
  }
  return moved;
}
} // namespace

bool KrStretchEntity(OdDbEntity* entity, const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& offset)
{
  const Window window(a, b);
  if (OdDbLine* line = dynamic_cast<OdDbLine*>(entity))
    return stretchLine(line, window, offset);
  if (OdDbArc* arc = dynamic_cast<OdDbArc*>(entity))
    return arc->normal().isParallelTo(OdGeVector3d::kZAxis) && arc->normal().z > 0.0 && stretchArc(arc, window, offset);
  if (OdDbPolyline* polyline = dynamic_cast<OdDbPolyline*>(entity))
    return polyline->normal().isParallelTo(OdGeVector3d::kZAxis) && stretchPolyline(polyline, window, offset);
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk || !window.holds(extents.minPoint()) || !window.holds(extents.maxPoint()))
    return false;
  return entity->transformBy(OdGeMatrix3d::translation(offset)) == eOk;
}

OdString CKrStretchCommand::globalName() const { return L"STRETCH"; }

void CKrStretchCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  KrWriteLine(input, tr("Select objects to stretch by crossing-window ..."));
  OdGePoint3d first, second;
  if (!input.point(tr("Specify first corner"), CKrKeywords(), first).isValue() ||
      !input.corner(tr("Specify opposite corner"), CKrKeywords(), second, first).isValue())
    return;
  const auto met = KrEntitiesCrossingRect(database, first, second);
  if (met.empty())
  {
    KrWriteLine(input, tr("Nothing selected."));
    return;
  }
  KrWriteLine(input, tr("%1 found").arg(met.size()));
  const CKrKeywords displacement(tr("Displacement"), QStringLiteral("Displacement"));
  OdGePoint3d base, to;
  const CKrAnswer answer = input.point(tr("Specify base point"), displacement, base);
  OdGeVector3d offset;
  if (answer.is(0))
  {
    if (!input.point(tr("Specify displacement"), CKrKeywords(), to).isValue())
      return;
    offset = to.asVector();
  }
  else if (!answer.isValue())
    return;
  else
  {
    const CKrAnswer next = input.point(tr("Specify second point or <use first point as displacement>"), CKrKeywords(),
                                       to, &base);
    if (!next.isValue() && !next.isEnter())
      return;
    offset = next.isEnter() ? base.asVector() : to - base;
  }
  for (const auto& hit : met)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(hit.first.openObject(OdDb::kForWrite));
    if (!entity.isNull())
      KrStretchEntity(entity.get(), first, second, offset);
  }
}
