/*
 * Lists the points at which an entity can be gripped. KrGripPoints tries one entity type after
 * another and fills the list for the first cast that succeeds, through a helper where the points
 * must be worked out. A type outside the chain gives an empty list, which callers can loop over
 * without a special case.
 */
#include <maker/KrGripPoints.h>

#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>

#include <cmath>

namespace
{
void lineGrips(const OdDbLine* line, std::vector<OdGePoint3d>& grips)
{
  const OdGePoint3d a = line->startPoint(), b = line->endPoint();
  // Assigning replaces what the list held, whereas polylineGrips appends; both give the same
  // result because KrGripPoints passes an empty list.
  grips = {a, a + (b - a) / 2.0, b};
}

void arcGrips(const OdDbArc* arc, std::vector<OdGePoint3d>& grips)
{
  double end = arc->endAngle();
  // An arc across angle zero ends at a smaller angle than it starts. From 350 to 10 degrees the
  // end becomes 370 and the middle 360, on the arc; without the added turn the middle would be
  // 180, on the opposite side.
  if (end < arc->startAngle())
    end += 2.0 * 3.14159265358979323846;
  const double mid = (arc->startAngle() + end) / 2.0;
  const OdGePoint3d c = arc->center();
  const double r = arc->radius();
  // Start, middle, end, then centre; the offsets have no Z part, so the grips keep the height of
  // the centre.
  grips = {c + OdGeVector3d(r * std::cos(arc->startAngle()), r * std::sin(arc->startAngle()), 0.0),
           c + OdGeVector3d(r * std::cos(mid), r * std::sin(mid), 0.0),
           c + OdGeVector3d(r * std::cos(end), r * std::sin(end), 0.0), c};
}

// The centre comes first, then the four quadrant points, anticlockwise from +X.
void circleGrips(const OdDbCircle* circle, std::vector<OdGePoint3d>& grips)
{
  const OdGePoint3d c = circle->center();
  const double r = circle->radius();
  grips = {c, c + OdGeVector3d(r, 0, 0), c + OdGeVector3d(0, r, 0), c + OdGeVector3d(-r, 0, 0),
           c + OdGeVector3d(0, -r, 0)};
}

// Grips sit on the vertices alone, in vertex order; segments get none at their middles.
void polylineGrips(const OdDbPolyline* polyline, std::vector<OdGePoint3d>& grips)
{
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d p;
    polyline->getPointAt(i, p);
    grips.push_back(p);
  }
}

void ellipseGrips(const OdDbEllipse* ellipse, std::vector<OdGePoint3d>& grips)
{
  const OdGePoint3d c = ellipse->center();
  const OdGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
  // The axis vectors are added unscaled, so their lengths serve as the two radii.
  grips = {c, c + major, c + minor, c - major, c - minor};
}
} // namespace

std::vector<OdGePoint3d> KrGripPoints(const OdDbEntity* entity)
{
  std::vector<OdGePoint3d> grips;
  if (const OdDbLine* line = OdDbLine::cast(entity).get())
    lineGrips(line, grips);
  else if (const OdDbArc* arc = OdDbArc::cast(entity).get())
    arcGrips(arc, grips);
  else if (const OdDbCircle* circle = OdDbCircle::cast(entity).get())
    circleGrips(circle, grips);
  else if (const OdDbPolyline* polyline = OdDbPolyline::cast(entity).get())
    polylineGrips(polyline, grips);
  else if (const OdDbEllipse* ellipse = OdDbEllipse::cast(entity).get())
    ellipseGrips(ellipse, grips);
  else if (const OdDbPoint* point = OdDbPoint::cast(entity).get())
    grips = {point->position()};
  else if (const OdDbText* text = OdDbText::cast(entity).get())
    grips = {text->position()};
  else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get())
    grips = {reference->position()};
  return grips;
}
