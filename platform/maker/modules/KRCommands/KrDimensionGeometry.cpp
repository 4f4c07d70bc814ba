/*
 * Works out dimensions from plain points with vector arithmetic in the XY plane, where z takes no
 * part in directions and lengths. The KrMake functions fill a new object and hand it back by smart
 * pointer; the angular and chained ones hand back null when there is nothing to measure. A chain
 * reads the points of the previous dimension, moves the line or arc outward for a baseline, and
 * goes through the same KrMake functions as a first dimension. KrSpanOf and KrCircleOf reduce a
 * picked entity to the values those functions take. Nothing is kept between calls.
 */
#include "KrDimensionGeometry.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// A length at or below this counts as zero, so a vector that short is not normalised and a
// fallback direction or a null result takes its place.
const double kTiny = 1e-10;

OdGeVector3d direction(double angle) { return OdGeVector3d(std::cos(angle), std::sin(angle), 0.0); }

// Keeps a difference in elevation out of lengths and angles: two points straight above one another
// are at distance zero here.
OdGeVector3d flat(const OdGeVector3d& v) { return OdGeVector3d(v.x, v.y, 0.0); }

// How far the value lies outside the interval of a and b.
double outside(double value, double a, double b)
{
  // Sorting the ends lets a and b come in either order: outside(12, 10, 0) gives 2, outside(-3,
  // 10, 0) gives 3, and a value between them gives 0.
  const double lo = std::min(a, b), hi = std::max(a, b);
  return value < lo ? lo - value : value > hi ? value - hi : 0.0;
}

// The direction from the centre to the location, X when they meet.
OdGeVector3d toward(const OdGePoint3d& center, const OdGePoint3d& location)
{
  const OdGeVector3d d = flat(location - center);
  return d.length() > kTiny ? d.normal() : OdGeVector3d::kXAxis;
}

// Whether the lines are parallel (or one has no length).
bool parallel(const OdGeVector3d& u, const OdGeVector3d& v)
{
  const double lu = u.length(), lv = v.length();
  // The cross product is lu * lv times the sine of the angle between the two, so scaling the bound
  // by both lengths makes it a limit on the sine alone, equal for short and long lines. Opposite
  // directions count as parallel too.
  return lu <= kTiny || lv <= kTiny || std::fabs(u.x * v.y - u.y * v.x) <= 1e-9 * lu * lv;
}

OdDbDimensionPtr chainedLinear(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& lineAt,
                               double rotation, const OdGePoint3d& next, bool baseline, double spacing)
{
  const OdGeVector3d u = direction(rotation), n(-u.y, u.x, 0.0);
  const OdGePoint3d first = baseline ? a : b;
  // What counts is the part of the distance along u: at rotation 0, first (10, 0) and next (10, 8)
  // are 8 apart but would measure 0, so the result is null.
  if (std::fabs((next - first).dotProduct(u)) <= kTiny)
    return OdDbDimensionPtr();
  OdGePoint3d line = lineAt;
  if (baseline)
  {
    // Farther out on the side the previous line stands of its first origin.
    const double side = (lineAt - a).dotProduct(n) < 0.0 ? -1.0 : 1.0;
    // n is u turned a quarter to the left. With a at (0, 0), rotation 0 and spacing 2, a line at y
    // = 5 moves to 7 and one at y = -5 to -7; a line through a itself moves toward n.
    line = lineAt + n * (side * spacing);
  }
  return KrMakeLinearDimension(first, next, line, rotation);
}

OdDbDimensionPtr chainedAngular(const OdDb3PointAngularDimension* previous, const OdGePoint3d& next, bool baseline,
                                double spacing)
{
  const OdGePoint3d c = previous->centerPoint();
  const OdGePoint3d from = baseline ? previous->xLine1Point() : previous->xLine2Point();
  const OdGeVector3d r = flat(previous->arcPoint() - c);
  // A continued arc keeps the previous radius, so both lie on one circle; a baseline arc grows by
  // the spacing to stand clear of it.
  const double radius = r.length() + (baseline ? spacing : 0.0);
  // The new arc runs on from the previous one's far side.
  const OdGeVector3d d1 = toward(c, from), d2 = toward(c, next);
  const OdGeVector3d mid = d1 + d2;
  // The sum of two unit vectors halves the angle between them, which puts the arc point on the
  // side below 180 degrees. Opposite directions such as (1, 0) and (-1, 0) cancel out, so d1
  // turned left, here (0, 1), stands in.
  const OdGeVector3d onArc = mid.length() > kTiny ? mid.normal() : OdGeVector3d(-d1.y, d1.x, 0.0);
  // If next lies on the centre, toward has fallen back to X, but the points still coincide and
  // this call returns null.
  return KrMakePointsAngularDimension(c, from, next, c + onArc * radius);
}
} // namespace

double KrLinearAutoRotation(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& location)
{
  // For a (0, 0) and b (10, 0), a location at (5, 3) is 0 beside and 3 above, giving 0; one at
  // (14, 1) is 4 beside and 1 above, giving pi/2. A tie, as for a location inside both spans,
  // gives 0.
  const double beside = outside(location.x, a.x, b.x), aboveOrBelow = outside(location.y, a.y, b.y);
  return beside > aboveOrBelow ? kPi / 2.0 : 0.0;
}

OdGePoint3d KrDimensionLineFoot(const OdGePoint3d& location, const OdGePoint3d& b, double rotation)
{
  const OdGeVector3d u = direction(rotation);
  // Slides the location along the line until it is level with b: location (3, 5), b (10, 0) and
  // rotation 0 give a slide of 7 and the foot (10, 5).
  return location + u * (b - location).dotProduct(u);
}

OdDbRotatedDimensionPtr KrMakeLinearDimension(const OdGePoint3d& a, const OdGePoint3d& b,
                                              const OdGePoint3d& location, double rotation)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine1Point(a);
  dimension->setXLine2Point(b);
  dimension->setRotation(rotation);
  // The foot is stored instead of the location. A later chain that reads it back still gets the
  // right line, since both points lie on it.
  dimension->setDimLinePoint(KrDimensionLineFoot(location, b, rotation));
  return dimension;
}

OdDbAlignedDimensionPtr KrMakeAlignedDimension(const OdGePoint3d& a, const OdGePoint3d& b,
                                               const OdGePoint3d& location)
{
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  dimension->setXLine1Point(a);
  dimension->setXLine2Point(b);
  // The line through the location parallel to a-b, at b's end.
  const OdGeVector3d d = flat(b - a);
  // Origins that coincide in plan have no direction, so the line is taken as horizontal.
  const OdGeVector3d u = d.length() > kTiny ? d.normal() : OdGeVector3d::kXAxis;
  const OdGeVector3d n(-u.y, u.x, 0.0);
  // Only the offset square to a-b is kept: a (0, 0), b (4, 0) and location (1, 3) give (4, 3).
  dimension->setDimLinePoint(b + n * (location - b).dotProduct(n));
  return dimension;
}

OdDbRadialDimensionPtr KrMakeRadialDimension(const OdGePoint3d& center, double radius, const OdGePoint3d& location)
{
  OdDbRadialDimensionPtr dimension = OdDbRadialDimension::createObject();
  dimension->setCenter(center);
  // The chord point stays on the circle however far off the text is: centre (0, 0), radius 5 and
  // location (0, 8) give (0, 5).
  dimension->setChordPoint(center + toward(center, location) * radius);
  dimension->setTextPosition(location);
  return dimension;
}

OdDbDiametricDimensionPtr KrMakeDiametricDimension(const OdGePoint3d& center, double radius,
                                                   const OdGePoint3d& location)
{
  OdDbDiametricDimensionPtr dimension = OdDbDiametricDimension::createObject();
  const OdGeVector3d u = toward(center, location);
  dimension->setChordPoint(center + u * radius);
  // Both chord points come from the same u, so the line between them passes through the centre and
  // measures twice the radius.
  dimension->setFarChordPoint(center - u * radius);
  dimension->setTextPosition(location);
  return dimension;
}

OdDb2LineAngularDimensionPtr KrMakeLinesAngularDimension(const OdGePoint3d& a1, const OdGePoint3d& a2,
                                                         const OdGePoint3d& b1, const OdGePoint3d& b2,
                                                         const OdGePoint3d& location)
{
  if (parallel(flat(a2 - a1), flat(b2 - b1)))
    return OdDb2LineAngularDimensionPtr();
  OdDb2LineAngularDimensionPtr dimension = OdDb2LineAngularDimension::createObject();
  dimension->setXLine1Start(a1);
  dimension->setXLine1End(a2);
  dimension->setXLine2Start(b1);
  dimension->setXLine2End(b2);
  dimension->setArcPoint(location);
  return dimension;
}

OdDb3PointAngularDimensionPtr KrMakePointsAngularDimension(const OdGePoint3d& vertex, const OdGePoint3d& p1,
                                                           const OdGePoint3d& p2, const OdGePoint3d& location)
{
  // The location is tested as well as the two ends, because an arc point on the vertex would leave
  // the arc without a radius or a side.
  if (flat(p1 - vertex).length() <= kTiny || flat(p2 - vertex).length() <= kTiny ||
      flat(location - vertex).length() <= kTiny)
    return OdDb3PointAngularDimensionPtr();
  OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
  dimension->setCenterPoint(vertex);
  dimension->setXLine1Point(p1);
  dimension->setXLine2Point(p2);
  dimension->setArcPoint(location);
  return dimension;
}

bool KrOrdinateShowsX(const OdGePoint3d& feature, const OdGePoint3d& leaderEnd)
{
  // A leader at exactly 45 degrees, such as 3 across and 3 up, counts as X.
  return std::fabs(leaderEnd.y - feature.y) >= std::fabs(leaderEnd.x - feature.x);
}

OdDbOrdinateDimensionPtr KrMakeOrdinateDimension(const OdGePoint3d& origin, const OdGePoint3d& feature,
                                                 const OdGePoint3d& leaderEnd, bool xDatum)
{
  OdDbOrdinateDimensionPtr dimension = OdDbOrdinateDimension::createObject();
  dimension->setOrigin(origin);
  dimension->setDefiningPoint(feature);
  dimension->setLeaderEndPoint(leaderEnd);
  if (xDatum)
    dimension->useXAxis();
  else
    dimension->useYAxis();
  return dimension;
}

bool KrChainOrigin(const OdDbDimension* previous, bool baseline, OdGePoint3d& origin)
{
  // The cast gives a temporary smart pointer that is gone once r is set; r, like the raw pointers
  // in the branches below, relies on the caller still holding previous. For another kind, origin
  // is left as it was.
  if (const OdDbRotatedDimension* r = OdDbRotatedDimension::cast(previous).get())
    origin = baseline ? r->xLine1Point() : r->xLine2Point();
  else if (const OdDbAlignedDimension* a = OdDbAlignedDimension::cast(previous).get())
    origin = baseline ? a->xLine1Point() : a->xLine2Point();
  else if (const OdDb3PointAngularDimension* p = OdDb3PointAngularDimension::cast(previous).get())
    origin = baseline ? p->xLine1Point() : p->xLine2Point();
  else if (const OdDbOrdinateDimension* o = OdDbOrdinateDimension::cast(previous).get())
    origin = o->definingPoint();
  else
    return false;
  return true;
}

OdDbDimensionPtr KrMakeChainedDimension(const OdDbDimension* previous, const OdGePoint3d& next, bool baseline,
                                        double spacing)
{
  if (const OdDbRotatedDimension* r = OdDbRotatedDimension::cast(previous).get())
    return chainedLinear(r->xLine1Point(), r->xLine2Point(), r->dimLinePoint(), r->rotation(), next, baseline,
                         spacing);
  if (const OdDbAlignedDimension* a = OdDbAlignedDimension::cast(previous).get())
  {
    const OdGeVector3d d = flat(a->xLine2Point() - a->xLine1Point());
    const double rotation = d.length() > kTiny ? std::atan2(d.y, d.x) : 0.0;
    // The next dimension of an aligned one is a rotated one with the angle fixed, because next
    // need not lie on the line a-b and an aligned dimension would turn toward it.
    return chainedLinear(a->xLine1Point(), a->xLine2Point(), a->dimLinePoint(), rotation, next, baseline,
                         spacing);
  }
  if (const OdDb3PointAngularDimension* p = OdDb3PointAngularDimension::cast(previous).get())
    return chainedAngular(p, next, baseline, spacing);
  if (const OdDbOrdinateDimension* o = OdDbOrdinateDimension::cast(previous).get())
  {
    // The same datum; the leader ends level with the previous one's end.
    const bool x = o->isUsingXAxis();
    const OdGePoint3d end = o->leaderEndPoint();
    // With a previous end at (2, 9) and next at (5, 1), an X datum ends at (5, 9) and a Y datum at
    // (2, 1), so the leader runs straight. Baseline and spacing play no part here.
    const OdGePoint3d leaderEnd = x ? OdGePoint3d(next.x, end.y, next.z) : OdGePoint3d(end.x, next.y, next.z);
    return KrMakeOrdinateDimension(o->origin(), next, leaderEnd, x);
  }
  return OdDbDimensionPtr();
}

bool KrSpanOf(const OdDbEntity* entity, const OdGePoint3d& pickedAt, OdGePoint3d& a, OdGePoint3d& b)
{
  if (const OdDbLine* line = OdDbLine::cast(entity).get())
  {
    a = line->startPoint();
    b = line->endPoint();
    return true;
  }
  if (const OdDbArc* arc = OdDbArc::cast(entity).get())
  {
    const OdGePoint3d c = arc->center();
    a = c + direction(arc->startAngle()) * arc->radius();
    b = c + direction(arc->endAngle()) * arc->radius();
    return true;
  }
  const OdDbPolyline* polyline = OdDbPolyline::cast(entity).get();
  if (!polyline || polyline->numVerts() < 2)
    return false;
  // The segment nearest the pick.
  const unsigned int count = polyline->numVerts();
  // A closed polyline has one more segment, from the last vertex back to the first: four vertices
  // give 4 segments when closed and 3 when open. The modulo below makes that wrap.
  const unsigned int segments = polyline->isClosed() ? count : count - 1;
  double best = -1.0;
  for (unsigned int i = 0; i < segments; ++i)
  {
    OdGePoint3d p, q;
    polyline->getPointAt(i, p);
    polyline->getPointAt((i + 1) % count, q);
    const OdGeVector3d d = flat(q - p);
    const double length2 = d.dotProduct(d);
    // t is the pick's place along the segment, held to 0..1 so that a pick beyond an end is
    // measured to that end. Doubled vertices give length2 0 and take t = 0, which avoids dividing
    // by zero.
    const double t = length2 > 0.0 ? std::max(0.0, std::min(1.0, flat(pickedAt - p).dotProduct(d) / length2)) : 0.0;
    const double distance = flat(pickedAt - (p + d * t)).length();
    // The negative start value lets the first segment in; after that the strict comparison keeps
    // the earlier of two equally near segments, as when the pick is on a shared vertex.
    if (best < 0.0 || distance < best)
    {
      best = distance;
      a = p;
      b = q;
    }
  }
  return true;
}

bool KrCircleOf(const OdDbEntity* entity, OdGePoint3d& center, double& radius)
{
  if (const OdDbCircle* circle = OdDbCircle::cast(entity).get())
  {
    center = circle->center();
    radius = circle->radius();
    return true;
  }
  if (const OdDbArc* arc = OdDbArc::cast(entity).get())
  {
    center = arc->center();
    radius = arc->radius();
    return true;
  }
  return false;
}

OdGePoint3d KrLeaderTextLocation(const OdGePoint3d& beforeLast, const OdGePoint3d& last, double gap, bool& toRight)
{
  // A last segment from x = 9 to x = 4 runs left, so a gap of 1 puts the text at x = 3, at the
  // height of the last vertex.
  toRight = last.x >= beforeLast.x;
  return last + OdGeVector3d(toRight ? gap : -gap, 0.0, 0.0);
}
