/*
 * Moves the parts of drawing objects that lie in a region by one offset. execute gathers a
 * StretchSelection, made of regions with the objects they meet plus single picks, then asks for
 * the offset, and opens objects for writing after both answers are in, so a prompt given up
 * changes nothing. stretchIn chooses the treatment by entity type and relies on Window::holds for
 * its point tests; the two exported functions lead into the same code. Regions are applied before
 * picks, because picks skip what a region has moved.
 */
#include "KrStretchCommand.h"

#include "KrCommandInput.h"
#include "KrModifySupport.h"

#include <kit/DbArc.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>

#include <maker/KrSelectionSetImpl.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrStretchCommand", text); }

// The stretch region: a polygon in the XY plane (a window is its rectangle).
struct Window
{
  // Vertices in order round the outline; the edge from the last back to the first is implied.
  std::vector<OdGePoint2d> corners;
  explicit Window(const std::vector<OdGePoint2d>& polygon) : corners(polygon) {}
  // The points may be any two opposite corners: (5,1) and (2,4) give (2,1), (5,1), (5,4), (2,4).
  Window(const OdGePoint3d& a, const OdGePoint3d& b)
    : corners{OdGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y)), OdGePoint2d(std::max(a.x, b.x), std::min(a.y, b.y)),
              OdGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y)), OdGePoint2d(std::min(a.x, b.x), std::max(a.y, b.y))}
  {
  }
  // Inside or on the outline.
  bool holds(const OdGePoint3d& p) const
  {
    bool inside = false;
    // j trails i by one and starts at the last corner, so the first pass tests the closing edge. z
    // is not looked at.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    {
      const OdGePoint2d& a = corners[i];
      const OdGePoint2d& b = corners[j];
      const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      // cross is near zero when p is on the endless line through the edge; the box test then
      // limits that to the edge itself. Without this step the parity count below would take some
      // outline points as inside and others as outside.
      if (std::fabs(cross) <= 1e-9 && std::min(a.x, b.x) - 1e-9 <= p.x && p.x <= std::max(a.x, b.x) + 1e-9 &&
          std::min(a.y, b.y) - 1e-9 <= p.y && p.y <= std::max(a.y, b.y) + 1e-9)
        return true;
      // Even-odd rule: an edge crossed by a ray from p towards +x flips the result. For the square
      // (0,0) to (4,4) and p (1,2) the right side flips it and the left side does not, so p is
      // inside. The unequal y test also leaves out horizontal edges, which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  }
};

bool stretchLine(OdDbLine* line, const Window& window, const OdGeVector3d& offset)
{
  // With both ends inside the line moves whole; with one, that end moves and the other stays put.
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
  // Keeping the included angle is what keeps the bulge; it is read before the setters below change
  // the arc.
  const double sweep = arc->totalAngle();
  if (movesStart)
    start += offset;
  if (movesEnd)
    end += offset;
  const double chord = std::hypot(end.x - start.x, end.y - start.y);
  // Ends on one spot leave no chord to divide by. No setter has run yet, so the arc stays as it
  // was.
  if (chord <= 1e-12)
    return false;
  // The centre lies on the chord's perpendicular, turned left for a counter-clockwise arc.
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  // Negative for a sweep over 180 degrees, which puts the centre on the other side of the chord. A
  // half circle whose ends are now 6 apart has sine 1 and cosine 0: radius 3, centre in the middle
  // of the chord.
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

// Moves vertices one by one and leaves the bulges alone, so a curved segment keeps its included
// angle while its chord changes.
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

namespace
{
bool stretchIn(OdDbEntity* entity, const Window& window, const OdGeVector3d& offset)
{
  if (OdDbLine* line = dynamic_cast<OdDbLine*>(entity))
    return stretchLine(line, window, offset);
  // stretchArc takes the angles as counter-clockwise in the world XY plane, which needs a normal
  // towards +Z; an arc with another normal stays as it is.
  if (OdDbArc* arc = dynamic_cast<OdDbArc*>(entity))
    return arc->normal().isParallelTo(OdGeVector3d::kZAxis) && arc->normal().z > 0.0 && stretchArc(arc, window, offset);
  if (OdDbPolyline* polyline = dynamic_cast<OdDbPolyline*>(entity))
    return polyline->normal().isParallelTo(OdGeVector3d::kZAxis) && stretchPolyline(polyline, window, offset);
  // Other types move whole or not at all, judged by their extents box rather than their shape. A
  // circle of radius 2 at (5,5) has the box (3,3) to (7,7): a window (0,0) to (8,8) moves it, one
  // to (6,6) does not.
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk)
    return false;
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  for (const OdGePoint3d& corner : {lo, OdGePoint3d(hi.x, lo.y, 0), hi, OdGePoint3d(lo.x, hi.y, 0)})
    if (!window.holds(corner))
      return false;
  return entity->transformBy(OdGeMatrix3d::translation(offset)) == eOk;
}
} // namespace

bool KrStretchEntity(OdDbEntity* entity, const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& offset)
{
  return stretchIn(entity, Window(a, b), offset);
}

// Fewer than three corners enclose nothing, so the result is false before the entity is looked at.
bool KrStretchEntityInPolygon(OdDbEntity* entity, const std::vector<OdGePoint2d>& polygon, const OdGeVector3d& offset)
{
  return polygon.size() >= 3 && stretchIn(entity, Window(polygon), offset);
}

OdString CKrStretchCommand::globalName() const { return L"STRETCH"; }

namespace
{
// What the selection found: the regions with the objects they meet, and
// the objects picked one by one, which move whole.
struct StretchSelection
{
  // Objects stay with their own region, since the region decides which of their points move.
  std::vector<std::pair<Window, std::vector<OdDbObjectId>>> regions;
  std::vector<OdDbObjectId> picked;
  size_t size() const
  {
    size_t n = picked.size();
    for (const auto& region : regions)
      n += region.second.size();
    return n;
  }
};

std::vector<OdDbObjectId> ids(const CKrSelectionSetImplPrivate& set)
{
  std::vector<OdDbObjectId> out;
  for (const OdDbObjectId& id : set.GetIdArray())
    out.push_back(id);
  return out;
}

// The crossing polygon's vertices until Enter; the objects it meets.
void askPolygon(OdEdCommandContext* context, CKrCommandInput& input, StretchSelection& selection)
{
  OdArray<OdGePoint3d> points;
  OdGePoint3d next;
  if (!input.point(tr("First polygon point"), CKrKeywords(), next).isValue())
    return;
  points.push_back(next);
  // The last vertex is the base point of the next prompt; an answer other than a point closes the
  // polygon.
  while (input.point(tr("Specify endpoint of line"), CKrKeywords(), next, &points[points.size() - 1]).isValue())
    points.push_back(next);
  if (points.size() < 3)
    return KrWriteLine(input, tr("A polygon needs three points."));
  CKrSelectionSetImplPrivate set(KrCommandDocumentOf(context), false, true, KrCommandDatabaseOf(context));
  set.SelectByCrossingPolygon(points, nullptr, nullptr);
  std::vector<OdGePoint2d> polygon;
  for (const OdGePoint3d& p : points)
    polygon.push_back(OdGePoint2d(p.x, p.y));
  selection.regions.emplace_back(Window(polygon), ids(set));
}

// Objects by crossing window, crossing polygon (CPolygon) or pick, until
// Enter: a point on an object picks it, else it starts a crossing window.
bool askObjects(OdEdCommandContext* context, CKrCommandInput& input, StretchSelection& selection)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  const CKrKeywords polygon(tr("CPolygon"), QStringLiteral("CPolygon"));
  for (;;)
  {
    OdGePoint3d first, second;
    const CKrAnswer answer = input.point(tr("Select objects"), polygon, first);
    if (answer.isEnter())
      return selection.size() > 0;
    if (answer.is(0))
    {
      askPolygon(context, input, selection);
      continue;
    }
    // An answer that is neither Enter, the keyword nor a point gives up the selection, including
    // regions already drawn.
    if (!answer.isValue())
      return false;
    CKrSelectionSetImplPrivate set(KrCommandDocumentOf(context), false, true, database);
    // max keeps the pick size at 1 or more even if PICKBOX is 0. Of several objects hit, the first
    // is taken.
    if (set.SelectByPoint(first, std::max(KrIntVariable(database, L"PICKBOX", 3), 1), nullptr, nullptr, true) &&
        set.GetLength() > 0)
    {
      selection.picked.push_back(set.GetId(0));
      continue;
    }
    if (!input.corner(tr("Specify opposite corner"), CKrKeywords(), second, first).isValue())
      return false;
    std::vector<OdDbObjectId> met;
    for (const auto& hit : KrEntitiesCrossingRect(database, first, second))
      met.push_back(hit.first);
    selection.regions.emplace_back(Window(first, second), met);
  }
}

// The displacement: a base and a second point, or Displacement.
bool askOffset(CKrCommandInput& input, OdGeVector3d& offset)
{
  const CKrKeywords displacement(tr("Displacement"), QStringLiteral("Displacement"));
  OdGePoint3d base, to;
  const CKrAnswer answer = input.point(tr("Specify base point"), displacement, base);
  if (answer.is(0))
  {
    if (!input.point(tr("Specify displacement"), CKrKeywords(), to).isValue())
      return false;
    // The point is read as a vector from the origin: 3,2 moves by 3 in x and 2 in y.
    offset = to.asVector();
    return true;
  }
  if (!answer.isValue())
    return false;
  const CKrAnswer next = input.point(tr("Specify second point or <use first point as displacement>"), CKrKeywords(),
                                     to, &base);
  if (!next.isValue() && !next.isEnter())
    return false;
  // Base 5,0 and second point 7,1 give the offset 2,1; Enter instead of the second point gives
  // 5,0, the base itself.
  offset = next.isEnter() ? base.asVector() : to - base;
  return true;
}
} // namespace

void CKrStretchCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  KrWriteLine(input, tr("Select objects to stretch by crossing-window or crossing-polygon ..."));
  StretchSelection selection;
  if (!askObjects(context, input, selection))
  {
    KrWriteLine(input, tr("Nothing selected."));
    return;
  }
  KrWriteLine(input, tr("%1 found").arg(selection.size()));
  OdGeVector3d offset;
  if (!askOffset(input, offset))
    return;
  // Objects a region has changed. A pick found here is skipped, or it would move once more; a pick
  // that a region met but left unchanged still moves whole.
  std::vector<OdDbObjectId> done;
  for (const auto& region : selection.regions)
    for (const OdDbObjectId& id : region.second)
      if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite)))
        if (stretchIn(entity.get(), region.first, offset))
          done.push_back(id);
  for (const OdDbObjectId& id : selection.picked)
    if (std::find(done.begin(), done.end(), id) == done.end())
      if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite)))
        entity->transformBy(OdGeMatrix3d::translation(offset));
}
