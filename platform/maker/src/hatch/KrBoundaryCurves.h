// Geometry of the boundary spans: a span from a to b is straight (bulge 0)
// or a circular arc whose bulge is the tangent of a quarter of its signed
// included angle (positive counter-clockwise). Spans are walked by a
// parameter t from 0 at a to 1 at b.
#pragma once

#include "KrBoundaryGraph.h"

#include <kit/GeVector2d.h>

#include <cmath>
#include <vector>

namespace KrBoundaryCurves
{
const double kPi = 3.14159265358979323846;

struct Arc
{
  OdGePoint2d centre;
  double radius = 0.0;
  double start = 0.0; // angle of a
  double sweep = 0.0; // signed included angle
};

inline bool isStraight(double bulge) { return std::fabs(bulge) < 1e-12; }

inline Arc arcOf(const OdGePoint2d& a, const OdGePoint2d& b, double bulge)
{
  const OdGeVector2d chord = b - a;
  const OdGePoint2d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
  const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
  Arc arc;
  arc.centre = OdGePoint2d(mid.x - chord.y * k, mid.y + chord.x * k);
  arc.radius = chord.length() * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  arc.start = std::atan2(a.y - arc.centre.y, a.x - arc.centre.x);
  arc.sweep = 4.0 * std::atan(bulge);
  return arc;
}

// The point at t of a span whose arc (for a bulge) is already known.
inline OdGePoint2d pointAt(const CKrBoundarySpan& span, const Arc& arc, double t)
{
  if (t <= 0.0)
    return span.a;
  if (t >= 1.0)
    return span.b;
  if (isStraight(span.bulge))
    return OdGePoint2d(span.a.x + (span.b.x - span.a.x) * t, span.a.y + (span.b.y - span.a.y) * t);
  const double angle = arc.start + arc.sweep * t;
  return OdGePoint2d(arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle));
}

// The arc of a span with a bulge; none for a straight span.
inline Arc arcOfSpan(const CKrBoundarySpan& span)
{
  return isStraight(span.bulge) ? Arc() : arcOf(span.a, span.b, span.bulge);
}

inline OdGePoint2d pointAt(const CKrBoundarySpan& span, double t)
{
  if (t <= 0.0 || t >= 1.0 || isStraight(span.bulge))
    return pointAt(span, Arc(), t);
  return pointAt(span, arcOf(span.a, span.b, span.bulge), t);
}

// The direction of travel at t (not normalised for straight spans).
inline OdGeVector2d tangentAt(const CKrBoundarySpan& span, const Arc& arc, double t)
{
  if (isStraight(span.bulge))
    return span.b - span.a;
  const double angle = arc.start + arc.sweep * t;
  const double s = arc.sweep > 0 ? 1.0 : -1.0;
  return OdGeVector2d(-std::sin(angle) * s, std::cos(angle) * s);
}

inline OdGeVector2d tangentAt(const CKrBoundarySpan& span, double t) { return tangentAt(span, arcOfSpan(span), t); }

// The parameter of a point on the arc's circle, or a value outside [0, 1]
// when the point lies off the arc.
inline double arcParam(const Arc& arc, const OdGePoint2d& point)
{
  double delta = std::atan2(point.y - arc.centre.y, point.x - arc.centre.x) - arc.start;
  if (arc.sweep > 0)
  {
    while (delta < 0)
      delta += 2 * kPi;
    while (delta >= 2 * kPi)
      delta -= 2 * kPi;
    // A point just before the start counts as the start.
    if (delta > arc.sweep && 2 * kPi - delta < 1e-12)
      delta = 0;
  }
  else
  {
    while (delta > 0)
      delta -= 2 * kPi;
    while (delta <= -2 * kPi)
      delta += 2 * kPi;
    if (delta < arc.sweep && 2 * kPi + delta < 1e-12)
      delta = 0;
  }
  return delta / arc.sweep;
}

// The parameter of a point on the span (or near it), outside [0, 1] off it.
inline double paramOf(const CKrBoundarySpan& span, const OdGePoint2d& point)
{
  if (isStraight(span.bulge))
  {
    const OdGeVector2d d = span.b - span.a;
    const double len2 = d.x * d.x + d.y * d.y;
    return len2 > 0 ? ((point.x - span.a.x) * d.x + (point.y - span.a.y) * d.y) / len2 : 0.0;
  }
  return arcParam(arcOf(span.a, span.b, span.bulge), point);
}

// The points where two spans meet, as parameter pairs (tolerance in drawing units).
void intersect(const CKrBoundarySpan& p, const CKrBoundarySpan& q, double tol,
               std::vector<std::pair<double, double>>& params);
// The same with the spans' arcs already known (arcOfSpan).
void intersect(const CKrBoundarySpan& p, const Arc& pArc, const CKrBoundarySpan& q, const Arc& qArc, double tol,
               std::vector<std::pair<double, double>>& params);
// The parameters where an arc span passes an axis direction (0, 90, 180, 270 degrees), inside (0, 1).
void quadrantParams(const CKrBoundarySpan& span, std::vector<double>& params);
void quadrantParams(const CKrBoundarySpan& span, const Arc& arc, std::vector<double>& params);
// The distances along the ray from origin in direction (unit) at which it crosses the span (t in [0, 1)).
void rayCrossings(const CKrBoundarySpan& span, const OdGePoint2d& origin, const OdGeVector2d& direction,
                  std::vector<std::pair<double, double>>& distanceAndParam);
// The pieces of the span that lie inside the convex quadrilateral (corners
// in order round it), appended to pieces; a span wholly inside comes whole.
void clipToQuad(const CKrBoundarySpan& span, const OdGePoint2d (&quad)[4], double tol,
                std::vector<CKrBoundarySpan>& pieces);
} // namespace KrBoundaryCurves
