/*
 * Finds where boundary spans, straight or arcs given by two ends and a bulge, meet each other, a
 * ray or a quadrilateral. Places on a span are given as parameters, 0 at its end a and 1 at b.
 * Intersecting first collects candidate points from the whole lines and circles, then keeps those
 * lying on both spans within the tolerance. Clipping cuts a span at such crossings and keeps the
 * pieces inside. An arc passed along with a span must be the one computed from that span.
 */
#include "KrBoundaryCurves.h"

#include <algorithm>

namespace KrBoundaryCurves
{
namespace
{
// Positive when v points to the left of u, zero when they are parallel: (1, 0) and (0, 1) give 1.
double perpDot(const OdGeVector2d& u, const OdGeVector2d& v) { return u.x * v.y - u.y * v.x; }

double spanLength(const CKrBoundarySpan& span, const Arc& arc)
{
  if (isStraight(span.bulge))
    return span.a.distanceTo(span.b);
  return std::fabs(arc.sweep) * arc.radius;
}

// The parameter of a point found on the span's line or circle: snapped to
// the ends within the tolerance; false when it lies off the span.
bool paramOnSpan(const CKrBoundarySpan& span, const Arc& arc, const OdGePoint2d& point, double tol, double& t)
{
  // The ends are tried first, so a meeting at a corner gives exactly 0 or 1, which callers compare
  // against. A point near both ends of a tiny span counts as its start.
  if (point.distSqrdTo(span.a) <= tol * tol)
    return t = 0.0, true;
  if (point.distSqrdTo(span.b) <= tol * tol)
    return t = 1.0, true;
  t = isStraight(span.bulge) ? paramOf(span, point) : arcParam(arc, point);
  if (t >= 0.0 && t <= 1.0)
    return true;
  // The tolerance as a share of the length: 0.01 on a span of 10 allows 0.001 beyond either end,
  // and the result is then clamped. The lower bound on the divisor keeps the slack at 1 or less.
  const double slack = tol / std::max(spanLength(span, arc), tol);
  if (t < -slack || t > 1.0 + slack)
    return false;
  t = std::min(1.0, std::max(0.0, t));
  return true;
}

// Points of a line (through a, direction d) on a circle.
void lineCircle(const OdGePoint2d& a, const OdGeVector2d& d, const OdGePoint2d& centre, double radius, double tol,
                std::vector<OdGePoint2d>& points)
{
  const double len = d.length();
  if (len <= 0)
    return;
  const OdGeVector2d u(d.x / len, d.y / len);
  // The foot of the centre on the line lies midway between the two points. For the x axis and a
  // circle of radius 5 about (5, 3), the foot is (5, 0), h is 3 and half is 4, giving (1, 0) and
  // (9, 0). A tangent within the tolerance gives the foot alone.
  const OdGeVector2d ac = centre - a;
  const double along = ac.x * u.x + ac.y * u.y;
  const OdGePoint2d foot(a.x + u.x * along, a.y + u.y * along);
  const double h = foot.distanceTo(centre);
  if (h > radius + tol)
    return;
  if (std::fabs(h - radius) <= tol)
  {
    points.push_back(foot);
    return;
  }
  const double half = std::sqrt(std::max(0.0, radius * radius - h * h));
  points.push_back(OdGePoint2d(foot.x - u.x * half, foot.y - u.y * half));
  points.push_back(OdGePoint2d(foot.x + u.x * half, foot.y + u.y * half));
}

void circleCircle(const Arc& p, const Arc& q, double tol, std::vector<OdGePoint2d>& points)
{
  const OdGeVector2d cc = q.centre - p.centre;
  const double d = cc.length();
  // Circles that are concentric, too far apart or one inside the other have no common point.
  if (d < tol || d > p.radius + q.radius + tol || d < std::fabs(p.radius - q.radius) - tol)
    return;
  // Distance from p's centre to the line through both crossings. Radii of 5 with centres 6 apart
  // give 36 / 12 = 3, then h2 = 25 - 9 = 16, so the points lie 4 to either side of the foot.
  const double along = (d * d + p.radius * p.radius - q.radius * q.radius) / (2 * d);
  const OdGeVector2d u(cc.x / d, cc.y / d);
  const OdGePoint2d foot(p.centre.x + u.x * along, p.centre.y + u.y * along);
  const double h2 = p.radius * p.radius - along * along;
  // Circles that touch within the tolerance can make h2 slightly negative; this branch catches
  // that before the square root.
  if (h2 <= tol * tol)
  {
    points.push_back(foot);
    return;
  }
  const double h = std::sqrt(h2);
  points.push_back(OdGePoint2d(foot.x - u.y * h, foot.y + u.x * h));
  points.push_back(OdGePoint2d(foot.x + u.y * h, foot.y - u.x * h));
}

// Straight spans along one line: the ends of each that lie on the other.
void collinearPoints(const CKrBoundarySpan& p, const CKrBoundarySpan& q, double tol,
                     std::vector<OdGePoint2d>& points)
{
  const OdGeVector2d r = p.b - p.a;
  const double len = r.length();
  // The caller has found the spans parallel, so the distance of one end of q from p's line
  // decides.
  if (len <= 0 || std::fabs(perpDot(r, q.a - p.a)) / len > tol)
    return;
  // All four ends go in, and intersect drops those off the other span. For p from 0 to 10 and q
  // from 5 to 15 on one line, 10 and 5 remain, as the pairs (1, 0.5) and (0.5, 0).
  points.push_back(p.a);
  points.push_back(p.b);
  points.push_back(q.a);
  points.push_back(q.b);
}

void candidatePoints(const CKrBoundarySpan& p, const Arc& pArc, const CKrBoundarySpan& q, const Arc& qArc,
                     double tol, std::vector<OdGePoint2d>& points)
{
  const bool ps = isStraight(p.bulge), qs = isStraight(q.bulge);
  if (ps && qs)
  {
    const OdGeVector2d r = p.b - p.a, s = q.b - q.a;
    const double denom = perpDot(r, s);
    // Scaled by both lengths, the test is on the sine of the angle and does not depend on the
    // drawing's size. A span of no length also ends up here.
    if (std::fabs(denom) <= 1e-14 * r.length() * s.length())
      return collinearPoints(p, q, tol, points);
    const double t = perpDot(q.a - p.a, s) / denom;
    points.push_back(OdGePoint2d(p.a.x + r.x * t, p.a.y + r.y * t));
    return;
  }
  if (ps || qs)
  {
    const CKrBoundarySpan& line = ps ? p : q;
    const Arc& arc = ps ? qArc : pArc;
    return lineCircle(line.a, line.b - line.a, arc.centre, arc.radius, tol, points);
  }
  const Arc &pa = pArc, &qa = qArc;
  // Must come before circleCircle, which returns nothing for equal centres.
  if (pa.centre.distanceTo(qa.centre) <= tol && std::fabs(pa.radius - qa.radius) <= tol)
  {
    // One circle: the ends of each arc that lie on the other.
    points.insert(points.end(), {p.a, p.b, q.a, q.b});
    return;
  }
  circleCircle(pa, qa, tol, points);
}
} // namespace

// Appends to params without clearing it. The same pair can appear twice, as when collinear spans
// share an end.
void intersect(const CKrBoundarySpan& p, const Arc& pArc, const CKrBoundarySpan& q, const Arc& qArc, double tol,
               std::vector<std::pair<double, double>>& params)
{
  std::vector<OdGePoint2d> points;
  candidatePoints(p, pArc, q, qArc, tol, points);
  for (const OdGePoint2d& point : points)
  {
    double tp = 0, tq = 0;
    if (paramOnSpan(p, pArc, point, tol, tp) && paramOnSpan(q, qArc, point, tol, tq))
      params.emplace_back(tp, tq);
  }
}

void intersect(const CKrBoundarySpan& p, const CKrBoundarySpan& q, double tol,
               std::vector<std::pair<double, double>>& params)
{
  intersect(p, arcOfSpan(p), q, arcOfSpan(q), tol, params);
}

void quadrantParams(const CKrBoundarySpan& span, std::vector<double>& params)
{
  if (!isStraight(span.bulge))
    quadrantParams(span, arcOf(span.a, span.b, span.bulge), params);
}

void quadrantParams(const CKrBoundarySpan& span, const Arc& arc, std::vector<double>& params)
{
  if (isStraight(span.bulge))
    return;
  const double quarter = kPi / 2;
  // The axis angles passed strictly between start and end.
  const double from = std::min(arc.start, arc.start + arc.sweep), to = std::max(arc.start, arc.start + arc.sweep);
  for (double angle = std::ceil(from / quarter) * quarter; angle < to; angle += quarter)
  {
    // For a start of 0.5 and a sweep of pi, the angles pi/2 and pi give about 0.34 and 0.84. A
    // negative sweep still gives values between 0 and 1, but in falling order.
    const double t = (angle - arc.start) / arc.sweep;
    if (t > 1e-9 && t < 1.0 - 1e-9)
      params.push_back(t);
  }
}

// The direction must have unit length, or the distances for straight spans and arcs would not
// agree. The end b is left out and a counted, so a corner that one span ends at and the next
// starts from is reported by the next one only. Crossings at or behind the origin are dropped.
void rayCrossings(const CKrBoundarySpan& span, const OdGePoint2d& origin, const OdGeVector2d& direction,
                  std::vector<std::pair<double, double>>& distanceAndParam)
{
  std::vector<OdGePoint2d> points;
  if (isStraight(span.bulge))
  {
    const OdGeVector2d s = span.b - span.a;
    const double denom = perpDot(direction, s);
    if (std::fabs(denom) <= 1e-14 * s.length())
      return;
    // From (0, 0) along (1, 0), a span from (4, -1) to (4, 1) has denom 2, t = 1 / 2 and dist = 8
    // / 2 = 4.
    const double t = perpDot(span.a - origin, direction) / denom;
    const double dist = perpDot(span.a - origin, s) / denom;
    if (t >= 0.0 && t < 1.0 && dist > 0.0)
      distanceAndParam.emplace_back(dist, t);
    return;
  }
  // An arc of half a turn at most lies within its sagitta of its chord:
  // with both ends farther than that on one side of the ray's line, the ray
  // cannot meet it.
  if (std::fabs(span.bulge) <= 1.0)
  {
    const double da = perpDot(direction, span.a - origin), db = perpDot(direction, span.b - origin);
    // The sagitta is half the chord times the bulge: chord 10 and bulge 0.5 give 2.5, squared
    // 6.25. The margin in the comparison below sends near cases to the full computation, so
    // rounding cannot drop a crossing.
    const double sagitta2 = 0.25 * span.bulge * span.bulge * span.a.distSqrdTo(span.b);
    const double nearer = std::min(std::fabs(da), std::fabs(db));
    if ((da > 0) == (db > 0) && nearer * nearer > 1.01 * sagitta2 + 1e-300)
      return;
  }
  const Arc arc = arcOf(span.a, span.b, span.bulge);
  lineCircle(origin, direction, arc.centre, arc.radius, 0.0, points);
  for (const OdGePoint2d& point : points)
  {
    const double dist = (point.x - origin.x) * direction.x + (point.y - origin.y) * direction.y;
    const double t = arcParam(arc, point);
    if (dist > 0.0 && t >= 0.0 && t < 1.0)
      distanceAndParam.emplace_back(dist, t);
  }
}
namespace
{
// Inside or on a convex quadrilateral of either orientation.
bool insideQuad(const OdGePoint2d (&quad)[4], const OdGePoint2d& p)
{
  // A point on the same side of all four edges is inside, whichever way the corners run. On an
  // edge the value is 0, which suits both flags.
  bool left = true, right = true;
  for (int k = 0; k < 4; ++k)
  {
    const double side = perpDot(quad[(k + 1) % 4] - quad[k], p - quad[k]);
    left = left && side >= 0;
    right = right && side <= 0;
  }
  return left || right;
}
} // namespace

void clipToQuad(const CKrBoundarySpan& span, const OdGePoint2d (&quad)[4], double tol,
                std::vector<CKrBoundarySpan>& pieces)
{
  const Arc arc = arcOfSpan(span);
  std::vector<double> cuts{0.0, 1.0};
  std::vector<std::pair<double, double>> params;
  for (int k = 0; k < 4; ++k)
  {
    CKrBoundarySpan side;
    side.a = quad[k];
    side.b = quad[(k + 1) % 4];
    params.clear();
    intersect(span, arc, side, Arc(), tol, params);
    for (const std::pair<double, double>& t : params)
      if (t.first > 0.0 && t.first < 1.0)
        cuts.push_back(t.first);
  }
  // With no cut between the ends, the span is wholly in or out, and its middle decides.
  if (cuts.size() == 2)
  {
    if (insideQuad(quad, pointAt(span, arc, 0.5)))
      pieces.push_back(span);
    return;
  }
  std::sort(cuts.begin(), cuts.end());
  const double sweep = isStraight(span.bulge) ? 0.0 : arc.sweep;
  for (size_t k = 1; k < cuts.size(); ++k)
  {
    // A cut through a corner of the quadrilateral is found from two sides; the empty piece between
    // equal cuts is skipped here.
    if (cuts[k] - cuts[k - 1] <= 0.0 || !insideQuad(quad, pointAt(span, arc, 0.5 * (cuts[k - 1] + cuts[k]))))
      continue;
    CKrBoundarySpan piece = span;
    piece.a = pointAt(span, arc, cuts[k - 1]);
    piece.b = pointAt(span, arc, cuts[k]);
    // The bulge is the tangent of a quarter of the sweep, and a piece has its share of the sweep.
    // Half of a semicircle (bulge 1) gets tan(pi / 8), about 0.414.
    piece.bulge = sweep == 0.0 ? 0.0 : std::tan(sweep * (cuts[k] - cuts[k - 1]) / 4.0);
    pieces.push_back(piece);
  }
}
} // namespace KrBoundaryCurves
