/*
 * Plans fillets and chamfers, for two separate pieces (lines, arcs, circles) and for the corners
 * of a polyline. For two pieces it finds where their unbounded lines or circles meet nearest the
 * picks, places the arc or bevel there, cuts each piece on the side picked and returns an outcome;
 * the caller's plan is written only when that is kDone. For a polyline, editCorners walks the
 * vertices and a small function object replaces each corner by two vertices. No state is shared
 * between calls; angles are in radians and arcs run counter-clockwise.
 */
#include <maker/KrCornerGeometry.h>

#include <kit/GeVector2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace
{
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
// Used both as a length and as a factor on lengths or angles, so each comparison scales it as it
// needs.
const double kTol = 1e-9;

double normalized(double angle)
{
  // fmod keeps the sign of its argument, so a negative rest is moved up by a full turn: -pi/2
  // becomes 3 pi/2.
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}
// The counter-clockwise turn from one angle to another, in [0, 2 pi).
double ccw(double from, double to) { return normalized(to - from); }
double angleOf(const OdGePoint2d& center, const OdGePoint2d& point)
{ return normalized(std::atan2(point.y - center.y, point.x - center.x)); }
// The turn from one angle to another, in (-pi, pi].
double signedTurn(double from, double to)
{
  // From 10 to 350 degrees the counter-clockwise turn is 340, returned as -20.
  const double turn = ccw(from, to);
  return turn > kPi ? turn - kTwoPi : turn;
}

// Not a unit vector: its length is the line's, and callers divide by it where they need a
// distance.
OdGeVector2d directionOf(const CKrCornerCurve& line) { return line.end - line.start; }

// How far the second point lies from the first along the piece: along a
// line's direction, or the turn round an arc's centre (counter-clockwise above zero).
double along(const CKrCornerCurve& curve, const OdGePoint2d& from, const OdGePoint2d& to)
{
  // Dividing by the length needs a line that has one; the planning functions check hasLength
  // first. For an arc the result is a length on the circle, at most half its circumference either
  // way, so a point further round than that reads as lying behind.
  if (!curve.isArc)
  {
    const OdGeVector2d d = directionOf(curve);
    return (to - from).dotProduct(d) / d.length();
  }
  return signedTurn(angleOf(curve.center, from), angleOf(curve.center, to)) * curve.radius;
}

// Where the piece's unbounded line or whole circle meets the other's.
void meetings(const CKrCornerCurve& a, const CKrCornerCurve& b, std::vector<OdGePoint2d>& out);

void lineLine(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& q, const OdGeVector2d& e,
              std::vector<OdGePoint2d>& out)
{
  const double cross = d.crossProduct(e);
  // The cross product is compared with both lengths, so the test is on the sine of the angle
  // between the lines and does not depend on their size. Parallel lines, coincident ones included,
  // add no point.
  if (std::fabs(cross) <= kTol * d.length() * e.length())
    return;
  // Solves p + t d = q + s e by crossing with e. With p (0,0), d (10,0), q (4,3) and e (0,2), t is
  // 8 / 20 = 0.4 and the point is (4,0).
  const double t = (q - p).crossProduct(e) / cross;
  out.push_back(p + d * t);
}

void lineCircle(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& c, double r,
                std::vector<OdGePoint2d>& out)
{
  const OdGeVector2d u = d / d.length();
  const OdGeVector2d w = p - c;
  const double b = w.dotProduct(u);
  // The distance s along u solves s² + 2bs + w·w - r² = 0. For a line through (-10,3) along X and
  // a circle of radius 5 about the origin, b is -10 and disc is 100 - 84 = 16, so s is 6 and 14
  // and the points are at x = -4 and 4.
  const double disc = b * b - (w.dotProduct(w) - r * r);
  if (disc < -kTol * std::max(1.0, r * r))
    return;
  // A touching line can give a disc slightly below zero by rounding; it is raised to zero for the
  // root, and the check below then adds the touch point only once.
  const double root = std::sqrt(std::max(disc, 0.0));
  out.push_back(p + u * (-b - root));
  if (root > kTol * std::max(1.0, r))
    out.push_back(p + u * (-b + root));
}

void circleCircle(const OdGePoint2d& c1, double r1, const OdGePoint2d& c2, double r2, std::vector<OdGePoint2d>& out)
{
  const OdGeVector2d between = c2 - c1;
  const double d = between.length();
  const double slack = kTol * std::max(1.0, r1 + r2);
  // No point for circles about one centre, even equal ones, nor for circles too far apart or one
  // inside the other.
  if (d <= kTol || d > r1 + r2 + slack || d < std::fabs(r1 - r2) - slack)
    return;
  // a is the distance from the first centre to the common chord, h half the chord. Two circles of
  // radius 5 with centres 8 apart give a = 64 / 16 = 4 and h = 3.
  const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
  const double h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
  const OdGeVector2d u = between / d;
  const OdGePoint2d foot = c1 + u * a;
  const OdGeVector2d across(-u.y * h, u.x * h);
  out.push_back(foot + across);
  if (h > slack)
    out.push_back(foot - across);
}

void meetings(const CKrCornerCurve& a, const CKrCornerCurve& b, std::vector<OdGePoint2d>& out)
{
  // lineCircle wants the line first, so the pieces change places when only the second is a line.
  // The ends of the pieces are ignored, which lets two pieces that stop short of each other still
  // have a corner.
  if (!a.isArc && !b.isArc)
    lineLine(a.start, directionOf(a), b.start, directionOf(b), out);
  else if (!a.isArc)
    lineCircle(a.start, directionOf(a), b.center, b.radius, out);
  else if (!b.isArc)
    lineCircle(b.start, directionOf(b), a.center, a.radius, out);
  else
    circleCircle(a.center, a.radius, b.center, b.radius, out);
}

// The places a rounding's centre may take beside a piece: its line moved to
// either side by the radius, or its circle grown and shrunk by it.
struct Offset
{
  bool isLine = true;
  // On the moved line, or the centre of the circle; direction counts only for a line and radius
  // only for a circle.
  OdGePoint2d point;
  OdGeVector2d direction;
  double radius = 0.0;
};

std::vector<Offset> offsetsOf(const CKrCornerCurve& curve, double r)
{
  std::vector<Offset> offsets;
  if (!curve.isArc)
  {
    const OdGeVector2d d = directionOf(curve);
    // The unit normal to the left of the line; one offset lies on each side because the side
    // wanted is not known yet.
    const OdGeVector2d n = OdGeVector2d(-d.y, d.x) / d.length();
    offsets.push_back({true, curve.start + n * r, d, 0.0});
    offsets.push_back({true, curve.start - n * r, d, 0.0});
    return offsets;
  }
  // An arc of radius 10 rounded with 3 gives circles of 13, touching from outside, and 7, touching
  // from inside.
  offsets.push_back({false, curve.center, OdGeVector2d(), curve.radius + r});
  // With equal radii the inner circle shrinks to the arc's own centre, from which touchPoint could
  // take no direction.
  if (std::fabs(curve.radius - r) > kTol)
    offsets.push_back({false, curve.center, OdGeVector2d(), std::fabs(curve.radius - r)});
  return offsets;
}

void offsetMeetings(const Offset& a, const Offset& b, std::vector<OdGePoint2d>& out)
{
  if (a.isLine && b.isLine)
    lineLine(a.point, a.direction, b.point, b.direction, out);
  else if (a.isLine)
    lineCircle(a.point, a.direction, b.point, b.radius, out);
  else if (b.isLine)
    lineCircle(b.point, b.direction, a.point, a.radius, out);
  else
    circleCircle(a.point, a.radius, b.point, b.radius, out);
}

// The point where a circle about the centre touches the piece.
OdGePoint2d touchPoint(const CKrCornerCurve& curve, const OdGePoint2d& centre)
{
  // On a line this is the foot of the perpendicular, which may lie beyond the line's ends; cutTo
  // decides later whether that is allowed.
  if (!curve.isArc)
  {
    const OdGeVector2d d = directionOf(curve);
    return curve.start + d * ((centre - curve.start).dotProduct(d) / d.lengthSqrd());
  }
  const OdGeVector2d out = centre - curve.center;
  return curve.center + out * (curve.radius / out.length());
}

// The piece cut at the point, keeping the part on the side of ref where the
// pick lies (a line run on to the point, an arc round its circle when the
// point lies beyond it); false when that part has nothing left.
bool cutTo(const CKrCornerCurve& curve, const OdGePoint2d& cut, const OdGePoint2d& ref, const OdGePoint2d& pick,
           CKrCornerCurve& result)
{
  result = curve;
  // A whole circle has no ends to cut, so it stays as it is.
  if (curve.isCircle)
    return true;
  const double side = along(curve, ref, pick);
  if (!curve.isArc)
  {
    const OdGeVector2d d = directionOf(curve);
    // t is 0 at the line's start and 1 at its end. On a line from (0,0) to (10,0) with the pick
    // ahead of ref, a cut at (3,0) has t = 0.3 and leaves (3,0) to (10,0); a cut at (-2,0) runs
    // the start on to it; one at (10,0) or beyond leaves nothing.
    const double t = (cut - curve.start).dotProduct(d) / d.lengthSqrd();
    // Turns the length tolerance into one on t.
    const double eps = kTol / std::max(d.length(), kTol);
    if (side >= 0.0 ? t >= 1.0 - eps : t <= eps)
      return false;
    (side >= 0.0 ? result.start : result.end) = cut;
    return true;
  }
  const double tau = angleOf(curve.center, cut);
  const double sweep = ccw(curve.startAngle, curve.endAngle);
  // Measured from the start angle, so it also holds for an arc that passes through angle zero.
  const bool onArc = ccw(curve.startAngle, tau) <= sweep + kTol;
  if (side >= 0.0)
  {
    // A cut off the arc extends it only when it lies less than half a turn before the start. For
    // an arc from 0 to 90 degrees a cut at 350 gives 350 to 90.
    if (!onArc && ccw(tau, curve.startAngle) >= kPi)
      return false;
    result.startAngle = tau;
  }
  else
  {
    if (!onArc && ccw(curve.endAngle, tau) >= kPi)
      return false;
    result.endAngle = tau;
  }
  return ccw(result.startAngle, result.endAngle) * curve.radius > kTol;
}

// Needed before any other step: the line functions divide by the length and the arc functions by
// the radius.
bool hasLength(const CKrCornerCurve& curve)
{
  if (!curve.isArc)
    return directionOf(curve).length() > kTol;
  return curve.radius > kTol;
}

// The meeting point of the two pieces nearest to the picks, if any.
bool cornerPoint(const CKrCornerCurve& a, const OdGePoint2d& pa, const CKrCornerCurve& b, const OdGePoint2d& pb,
                 OdGePoint2d& corner)
{
  // corner is set only when the function returns true; with two meetings the one with the smaller
  // sum of distances to both picks wins.
  std::vector<OdGePoint2d> points;
  meetings(a, b, points);
  double best = std::numeric_limits<double>::max();
  for (const OdGePoint2d& p : points)
  {
    const double score = p.distanceTo(pa) + p.distanceTo(pb);
    if (score < best)
    {
      best = score;
      corner = p;
    }
  }
  return !points.empty();
}

// A touch point on the corner itself, the first argument near zero, belongs to either side.
bool sameSide(double a, double b) { return std::fabs(a) <= kTol || (a > 0.0) == (b > 0.0); }

// The minor arc about the centre between the two points.
CKrCornerCurve minorArc(const OdGePoint2d& centre, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const double first = angleOf(centre, a), second = angleOf(centre, b);
  const double r = centre.distanceTo(a);
  // Arcs run counter-clockwise, so the ends are swapped when that way round is the longer one: 10
  // and 280 degrees give the arc from 280 to 10, a quarter and not three quarters.
  return ccw(first, second) <= kPi ? CKrCornerCurve::arc(centre, r, first, second)
                                   : CKrCornerCurve::arc(centre, r, second, first);
}

struct Candidate
{
  OdGePoint2d centre, onFirst, onSecond;
  double score = 0.0;
};

// The rounding centres of the corner, best first: those whose touch points
// lie on the picks' sides of the corner, nearest to the picks.
std::vector<Candidate> roundingCandidates(const CKrCornerCurve& a, const OdGePoint2d& pa, const CKrCornerCurve& b,
                                          const OdGePoint2d& pb, double r, const OdGePoint2d* corner)
{
  // Each offset of one piece is met with each of the other. For lines along the axes with radius 2
  // the centres are (2,2), (2,-2), (-2,2) and (-2,-2).
  std::vector<Candidate> found;
  for (const Offset& oa : offsetsOf(a, r))
    for (const Offset& ob : offsetsOf(b, r))
    {
      std::vector<OdGePoint2d> centres;
      offsetMeetings(oa, ob, centres);
      for (const OdGePoint2d& c : centres)
      {
        Candidate k{c, touchPoint(a, c), touchPoint(b, c), 0.0};
        // Picks at (5,0) and (0,5) leave only (2,2) of those, as the others touch an axis on the
        // wrong side of the corner. When the pieces do not meet there is no corner to measure
        // from, so no centre is dropped and the score alone decides.
        if (corner && (!sameSide(along(a, *corner, k.onFirst), along(a, *corner, pa)) ||
                       !sameSide(along(b, *corner, k.onSecond), along(b, *corner, pb))))
          continue;
        k.score = k.onFirst.distanceTo(pa) + k.onSecond.distanceTo(pb);
        found.push_back(k);
      }
    }
  std::sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) { return x.score < y.score; });
  return found;
}

bool bothStraight(const CKrCornerCurve& a, const CKrCornerCurve& b) { return !a.isArc && !b.isArc; }

// For two lines only, since an arc has no direction. The limit is the one in lineLine, so lines
// that pass here are sure to meet there.
bool parallel(const CKrCornerCurve& a, const CKrCornerCurve& b)
{
  const OdGeVector2d d = directionOf(a), e = directionOf(b);
  return std::fabs(d.crossProduct(e)) <= kTol * d.length() * e.length();
}
} // namespace

CKrCornerCurve CKrCornerCurve::line(const OdGePoint2d& start, const OdGePoint2d& end)
{
  CKrCornerCurve curve;
  curve.start = start;
  curve.end = end;
  return curve;
}

CKrCornerCurve CKrCornerCurve::arc(const OdGePoint2d& center, double radius, double startAngle, double endAngle)
{
  CKrCornerCurve curve;
  curve.isArc = true;
  curve.center = center;
  curve.radius = radius;
  // Normalizing may leave the start angle above the end angle, as in an arc from 350 to 80
  // degrees, so a sweep has to be taken with ccw() and not by subtraction.
  curve.startAngle = normalized(startAngle);
  curve.endAngle = normalized(endAngle);
  return curve;
}

CKrCornerCurve CKrCornerCurve::circle(const OdGePoint2d& center, double radius)
{
  // Both angles are zero, so the sweep reads as nothing; isCircle has to be tested before the
  // angles are used.
  CKrCornerCurve curve = arc(center, radius, 0.0, 0.0);
  curve.isCircle = true;
  return curve;
}

// Worked out from the angles, as cutTo changes only those and stored end points would no longer
// fit.
OdGePoint2d CKrCornerCurve::arcStart() const
{ return center + OdGeVector2d(std::cos(startAngle), std::sin(startAngle)) * radius; }
OdGePoint2d CKrCornerCurve::arcEnd() const
{ return center + OdGeVector2d(std::cos(endAngle), std::sin(endAngle)) * radius; }

// Takes the lines (0,0)-(10,0) and (0,0)-(0,10), picked at (5,0) and (0,5), with radius 2 to the
// lines (2,0)-(10,0) and (0,2)-(0,10) and an arc about (2,2) from 180 to 270 degrees. With radius
// 12 the touch points lie beyond the lines' ends and the outcome is kTooLarge.
CKrCornerOutcome KrPlanFillet(const CKrCornerCurve& first, const OdGePoint2d& firstPick, const CKrCornerCurve& second,
                              const OdGePoint2d& secondPick, double radius, CKrCornerPlan& plan)
{
  // Written as !(radius >= 0) so that a NaN is refused too.
  if (!hasLength(first) || !hasLength(second) || !(radius >= 0.0) || !std::isfinite(radius))
    return CKrCornerOutcome::kInvalid;
  if (bothStraight(first, second) && parallel(first, second))
    return CKrCornerOutcome::kParallel;
  OdGePoint2d corner;
  const bool meet = cornerPoint(first, firstPick, second, secondPick, corner);
  CKrCornerPlan result;
  // Radius zero adds no arc: both pieces are trimmed or run on to the corner, which therefore has
  // to exist.
  if (radius <= kTol)
  {
    if (!meet)
      return CKrCornerOutcome::kNoCorner;
    if (!cutTo(first, corner, corner, firstPick, result.first) || !cutTo(second, corner, corner, secondPick, result.second))
      return CKrCornerOutcome::kTooLarge;
    plan = result;
    return CKrCornerOutcome::kDone;
  }
  const std::vector<Candidate> candidates =
      roundingCandidates(first, firstPick, second, secondPick, radius, meet ? &corner : nullptr);
  // Pieces that meet do have a corner, but no circle of this radius fits the picked sides; pieces
  // that do not meet have no place for one.
  if (candidates.empty())
    return meet ? CKrCornerOutcome::kTooLarge : CKrCornerOutcome::kNoCorner;
  const Candidate& best = candidates.front();
  // Without a corner the side kept is judged from the touch point to the pick.
  const OdGePoint2d firstRef = meet ? corner : best.onFirst, secondRef = meet ? corner : best.onSecond;
  if (!cutTo(first, best.onFirst, firstRef, firstPick, result.first) ||
      !cutTo(second, best.onSecond, secondRef, secondPick, result.second))
    return CKrCornerOutcome::kTooLarge;
  result.hasJoint = true;
  result.joint = minorArc(best.centre, best.onFirst, best.onSecond);
  plan = result;
  return CKrCornerOutcome::kDone;
}

bool KrChamferDistanceOfAngle(double firstDistance, double angle, double between, double& secondDistance)
{
  // By the law of sines in the triangle of the corner and the bevel's two ends; the third angle
  // has the same sine as angle + between. A first distance of 10 at 30 degrees on a right-angled
  // corner gives 10 * 0.5 / 0.866 = 5.77. A sine of zero or less means the bevel never reaches the
  // second piece.
  const double s = std::sin(angle + between);
  if (!(firstDistance >= 0.0) || !(angle > 0.0) || angle >= kPi || s <= kTol)
    return false;
  secondDistance = firstDistance * std::sin(angle) / s;
  return std::isfinite(secondDistance);
}

namespace
{
// Where a bevel meets one piece: the point at a length from the corner
// along the piece, on the side of the pick, and the piece's direction there
// pointing back towards the corner.
struct Reach
{
  OdGePoint2d point;
  OdGeVector2d back;
};

// How far the point lies from the corner along the piece on the side (+1:
// along a line's direction, counter-clockwise round an arc's centre).
double aheadOnSide(const CKrCornerCurve& curve, const OdGePoint2d& corner, double side, const OdGePoint2d& point)
{
  if (!curve.isArc)
    return side * along(curve, corner, point);
  // Unlike along(), this never goes negative for an arc: a point just behind the corner reads as
  // almost a full circle, and the caller's upper limit has to reject it.
  const double at = angleOf(curve.center, corner), to = angleOf(curve.center, point);
  return (side > 0.0 ? ccw(at, to) : ccw(to, at)) * curve.radius;
}

// The side of the corner the pick keeps, +1 or -1. A pick on the corner
// keeps the longer part; a corner off an arc lies beyond its nearer end.
double keptSide(const CKrCornerCurve& curve, const OdGePoint2d& corner, const OdGePoint2d& pick)
{
  const double s = along(curve, corner, pick);
  if (!curve.isArc && std::fabs(s) > kTol)
    return s > 0.0 ? 1.0 : -1.0;
  // The longer part is found by adding the signed distances to both ends: with the corner 3 from
  // the start of a line of length 10 they are 7 and -3, so the end's side is kept.
  if (!curve.isArc)
    return along(curve, corner, curve.end) + along(curve, corner, curve.start) >= 0.0 ? 1.0 : -1.0;
  const double at = angleOf(curve.center, corner);
  const bool onArc = ccw(curve.startAngle, at) <= ccw(curve.startAngle, curve.endAngle) + kTol;
  // A corner nearer to the start lies before the arc, so the arc is ahead of it: +1.
  if (!onArc)
    return ccw(at, curve.startAngle) <= ccw(curve.endAngle, at) ? 1.0 : -1.0;
  if (std::fabs(s) <= kTol)
    return ccw(at, curve.endAngle) >= ccw(curve.startAngle, at) ? 1.0 : -1.0;
  // Tested against the end and not by the sign of s, which wraps after half a circle. On an arc
  // from 0 to 300 degrees with the corner at 20 and the pick at 250, s is negative, yet 230 is
  // within the 280 left to the end, so the side is +1.
  return ccw(at, angleOf(curve.center, pick)) <= ccw(at, curve.endAngle) + kTol ? 1.0 : -1.0;
}

// How much of the piece lies from the corner to its far end on the side.
double lengthOnSide(const CKrCornerCurve& curve, const OdGePoint2d& corner, double side)
{
  // Includes the gap when the corner lies off the piece: for a line of length 10 and a corner 2
  // beyond its end the result is 12, so distances are still counted from the corner.
  if (!curve.isArc)
    return std::max(side * along(curve, corner, curve.end), side * along(curve, corner, curve.start));
  const double at = angleOf(curve.center, corner);
  return (side > 0.0 ? ccw(at, curve.endAngle) : ccw(curve.startAngle, at)) * curve.radius;
}

bool reachAlong(const CKrCornerCurve& curve, const OdGePoint2d& corner, double side, double length, Reach& reach)
{
  // reach is left unchanged on failure. A length equal to the room passes here, but cutTo may
  // still refuse it because nothing of the piece is left.
  if (length > lengthOnSide(curve, corner, side) + kTol)
    return false;
  if (!curve.isArc)
  {
    const OdGeVector2d d = directionOf(curve) / directionOf(curve).length() * side;
    reach.point = corner + d * length;
    reach.back = -d;
    return true;
  }
  // Length over radius is the turn. From angle 0 on a circle of radius 5, a quarter circumference
  // on side +1 leads to (0,5), where back is (1,0), the tangent leading back.
  const double tau = angleOf(curve.center, corner) + side * length / curve.radius;
  reach.point = curve.center + OdGeVector2d(std::cos(tau), std::sin(tau)) * curve.radius;
  reach.back = OdGeVector2d(std::sin(tau), -std::cos(tau)) * side;
  return true;
}

// Both pieces cut at the bevel's ends, keeping the picked sides, and the bevel.
CKrCornerOutcome bevelPlan(const CKrCornerCurve& first, const OdGePoint2d& onFirst, double firstSide,
                           const CKrCornerCurve& second, const OdGePoint2d& onSecond, double secondSide,
                           const OdGePoint2d& corner, CKrCornerPlan& plan)
{
  CKrCornerPlan result;
  Reach keepFirst, keepSecond;
  // A point well inside each kept part tells cutTo the side (an arc's turn stays below half a circle).
  reachAlong(first, corner, firstSide, lengthOnSide(first, corner, firstSide) / 4.0, keepFirst);
  // The result needs no check, as a quarter of the length on a side always fits on it.
  reachAlong(second, corner, secondSide, lengthOnSide(second, corner, secondSide) / 4.0, keepSecond);
  if (!cutTo(first, onFirst, corner, keepFirst.point, result.first) ||
      !cutTo(second, onSecond, corner, keepSecond.point, result.second))
    return CKrCornerOutcome::kTooLarge;
  // Both distances zero put the two ends on the corner; the pieces then simply meet and there is
  // no bevel to draw.
  result.hasJoint = onFirst.distanceTo(onSecond) > kTol;
  if (result.hasJoint)
    result.joint = CKrCornerCurve::line(onFirst, onSecond);
  plan = result;
  return CKrCornerOutcome::kDone;
}

// A line and an arc (in either order): the corner is their meeting nearest
// the picks, the distances are lengths along each piece.
CKrCornerOutcome chamferWithArc(const CKrCornerCurve& first, const OdGePoint2d& firstPick, const CKrCornerCurve& second,
                                const OdGePoint2d& secondPick, double firstDistance, double secondDistance,
                                CKrCornerPlan& plan)
{
  OdGePoint2d corner;
  if (!cornerPoint(first, firstPick, second, secondPick, corner))
    return CKrCornerOutcome::kNoCorner;
  // The sides are settled once and passed on, so the measuring and the cutting keep the same part.
  const double firstSide = keptSide(first, corner, firstPick), secondSide = keptSide(second, corner, secondPick);
  Reach a, b;
  if (!reachAlong(first, corner, firstSide, firstDistance, a) || !reachAlong(second, corner, secondSide, secondDistance, b))
    return CKrCornerOutcome::kTooLarge;
  return bevelPlan(first, a.point, firstSide, second, b.point, secondSide, corner, plan);
}

// Whole circles are left out: they have no ends, so there is no part to keep or to measure along.
bool oneLineOneArc(const CKrCornerCurve& a, const CKrCornerCurve& b)
{
  return a.isArc != b.isArc && !a.isCircle && !b.isCircle;
}
} // namespace

// On the lines (0,0)-(10,0) and (0,0)-(0,10), picked at (5,0) and (0,5), the distances 2 and 3
// give the bevel from (2,0) to (0,3). Two arcs, or a whole circle with anything, are kInvalid.
CKrCornerOutcome KrPlanChamfer(const CKrCornerCurve& first, const OdGePoint2d& firstPick, const CKrCornerCurve& second,
                               const OdGePoint2d& secondPick, double firstDistance, double secondDistance,
                               CKrCornerPlan& plan)
{
  const bool withArc = oneLineOneArc(first, second);
  if ((!bothStraight(first, second) && !withArc) || !hasLength(first) || !hasLength(second) ||
      !(firstDistance >= 0.0) || !(secondDistance >= 0.0) || !std::isfinite(firstDistance) ||
      !std::isfinite(secondDistance))
    return CKrCornerOutcome::kInvalid;
  if (withArc)
    return chamferWithArc(first, firstPick, second, secondPick, firstDistance, secondDistance, plan);
  if (parallel(first, second))
    return CKrCornerOutcome::kParallel;
  OdGePoint2d corner;
  // The result can be ignored: the lines are not parallel, so lineLine has found their one
  // meeting.
  cornerPoint(first, firstPick, second, secondPick, corner);
  // From the corner towards each pick, or towards the far end for a pick on the corner.
  const auto sideOf = [&corner](const CKrCornerCurve& line, const OdGePoint2d& pick) {
    OdGeVector2d d = directionOf(line);
    d /= d.length();
    double s = (pick - corner).dotProduct(d);
    if (std::fabs(s) <= kTol)
      s = (line.end - corner).dotProduct(d) + (line.start - corner).dotProduct(d);
    return s >= 0.0 ? d : -d;
  };
  const OdGePoint2d onFirst = corner + sideOf(first, firstPick) * firstDistance;
  const OdGePoint2d onSecond = corner + sideOf(second, secondPick) * secondDistance;
  CKrCornerPlan result;
  // A point one unit from the corner stands in for the pick, so a pick on the corner itself keeps
  // the same side as the distance was measured on.
  if (!cutTo(first, onFirst, corner, corner + sideOf(first, firstPick), result.first) ||
      !cutTo(second, onSecond, corner, corner + sideOf(second, secondPick), result.second))
    return CKrCornerOutcome::kTooLarge;
  result.hasJoint = onFirst.distanceTo(onSecond) > kTol;
  if (result.hasJoint)
    result.joint = CKrCornerCurve::line(onFirst, onSecond);
  plan = result;
  return CKrCornerOutcome::kDone;
}

// For a line and an arc only; two lines are kInvalid here, and KrChamferDistanceOfAngle turns
// their angle into a second distance for KrPlanChamfer instead.
CKrCornerOutcome KrPlanChamferByAngle(const CKrCornerCurve& first, const OdGePoint2d& firstPick,
                                      const CKrCornerCurve& second, const OdGePoint2d& secondPick, double firstDistance,
                                      double angle, CKrCornerPlan& plan)
{
  if (!oneLineOneArc(first, second) || !hasLength(first) || !hasLength(second) || !(firstDistance >= 0.0) ||
      !std::isfinite(firstDistance) || !(angle > 0.0) || !(angle < kPi))
    return CKrCornerOutcome::kInvalid;
  OdGePoint2d corner;
  if (!cornerPoint(first, firstPick, second, secondPick, corner))
    return CKrCornerOutcome::kNoCorner;
  const double firstSide = keptSide(first, corner, firstPick), secondSide = keptSide(second, corner, secondPick);
  Reach a, towards;
  // The middle of the second piece's kept part serves only to tell which way the bevel has to
  // turn.
  if (!reachAlong(first, corner, firstSide, firstDistance, a) ||
      !reachAlong(second, corner, secondSide, lengthOnSide(second, corner, secondSide) / 2.0, towards))
    return CKrCornerOutcome::kTooLarge;
  // The bevel leaves the first piece at the angle to its direction back to
  // the corner, turning towards the kept part of the second piece.
  const double turn = a.back.crossProduct(towards.point - a.point) >= 0.0 ? angle : -angle;
  // a.back turned by the signed angle. With the first end at (10,0), back (-1,0) and the second
  // piece above, 45 degrees gives (-0.707, 0.707), up and towards the corner. It stays a unit
  // vector, so the distances measured along it below are true lengths.
  const OdGeVector2d bevel(a.back.x * std::cos(turn) - a.back.y * std::sin(turn),
                           a.back.x * std::sin(turn) + a.back.y * std::cos(turn));
  std::vector<OdGePoint2d> hits;
  meetings(CKrCornerCurve::line(a.point, a.point + bevel), second, hits);
  const double room = lengthOnSide(second, corner, secondSide);
  double best = std::numeric_limits<double>::max();
  OdGePoint2d onSecond;
  for (const OdGePoint2d& p : hits)
  {
    // The bevel's line is unbounded, so a meeting counts only if it lies ahead of the first end
    // and on the kept part of the second piece; the nearest of those is taken.
    const double ahead = (p - a.point).dotProduct(bevel), reached = aheadOnSide(second, corner, secondSide, p);
    if (ahead > kTol && reached >= -kTol && reached <= room + kTol && ahead < best)
    {
      best = ahead;
      onSecond = p;
    }
  }
  if (best == std::numeric_limits<double>::max())
    return CKrCornerOutcome::kTooLarge;
  return bevelPlan(first, a.point, firstSide, second, onSecond, secondSide, corner, plan);
}

namespace
{
// Makes the two vertices that replace a corner from the points before and
// after it; false when its segments are too short.
typedef std::function<bool(const OdGePoint2d&, const OdGePoint2d&, const OdGePoint2d&, CKrCornerVertex&,
                           CKrCornerVertex&)>
    CornerMaker;

// Appends the vertex; one on the last vertex only gives it its bulge.
void append(std::vector<CKrCornerVertex>& out, const CKrCornerVertex& vertex)
{
  // Two neighbouring corners can use up their common segment exactly: the end of one is then the
  // start of the next, and the later bulge must win because it describes the segment that now
  // leaves the vertex.
  if (!out.empty() && out.back().point.distanceTo(vertex.point) <= kTol)
    out.back().bulge = vertex.bulge;
  else
    out.push_back(vertex);
}

std::vector<CKrCornerVertex> editCorners(const std::vector<CKrCornerVertex>& path, bool closed, int onlyCorner,
                                         const CornerMaker& make, int& changed, int& tooShort)
{
  // Both counts start anew, whatever the caller passed in. changed counts corners replaced,
  // tooShort those left as they were for lack of room or because the maker refused them.
  changed = tooShort = 0;
  const int n = int(path.size());
  std::vector<CKrCornerVertex> out;
  for (int i = 0; i < n; ++i)
  {
    // An open path's two ends are not corners; a closed path needs at least three vertices to have
    // any.
    const bool inner = closed ? n >= 3 : (i > 0 && i < n - 1);
    const int before = (i - 1 + n) % n;
    // A vertex's bulge belongs to the segment that leaves it, so the bulges of the vertex before
    // and of this one cover both segments at the corner. A corner next to an arc is copied
    // unchanged and not counted.
    const bool straight = inner && std::fabs(path[before].bulge) <= kTol && std::fabs(path[i].bulge) <= kTol;
    if (!straight || (onlyCorner >= 0 && i != onlyCorner))
    {
      append(out, path[i]);
      continue;
    }
    // Taken from the output, so a segment already shortened by the corner before it offers only
    // what is left.
    const OdGePoint2d prev = i > 0 ? out.back().point : path[before].point;
    // The last corner of a closed path runs into the first vertex as already edited, which is the
    // front of the output.
    const OdGePoint2d next = i == n - 1 && !out.empty() ? out.front().point : path[(i + 1) % n].point;
    // Whether the corner turns at all is the path's own; how much of its
    // segments is left depends on the corners edited before it.
    const OdGeVector2d in = path[i].point - path[before].point, onward = path[(i + 1) % n].point - path[i].point;
    // A straight run or a doubled vertex is no corner, so it is copied without counting as too
    // short.
    if (in.length() <= kTol || onward.length() <= kTol ||
        std::fabs(in.crossProduct(onward)) <= kTol * in.length() * onward.length())
    {
      append(out, path[i]);
      continue;
    }
    CKrCornerVertex a, b;
    // A segment used up completely is refused first, as the makers divide by its length.
    if (prev.distanceTo(path[i].point) <= kTol || next.distanceTo(path[i].point) <= kTol ||
        !make(prev, path[i].point, next, a, b))
    {
      ++tooShort;
      append(out, path[i]);
      continue;
    }
    ++changed;
    append(out, a);
    append(out, b);
  }
  // A last corner that reached the first vertex leaves a segment of no length.
  if (closed && out.size() > 1 && out.back().point.distanceTo(out.front().point) <= kTol)
    out.pop_back();
  return out;
}
} // namespace

std::vector<CKrCornerVertex> KrFilletPathCorners(const std::vector<CKrCornerVertex>& path, bool closed, double radius,
                                                 int& changed, int& tooShort, int onlyCorner)
{
  const CornerMaker round = [radius](const OdGePoint2d& prev, const OdGePoint2d& v, const OdGePoint2d& next,
                                     CKrCornerVertex& a, CKrCornerVertex& b) {
    const OdGeVector2d in = v - prev, onward = next - v;
    // The change of direction at the vertex, positive for a left turn.
    const double turn = std::atan2(in.crossProduct(onward), in.dotProduct(onward));
    // The distance from the corner to each touch point. On the path (0,0), (10,0), (10,10) with
    // radius 2 the turn is 90 degrees and reach is 2, giving the vertices (8,0) and (10,2).
    const double reach = radius * std::tan(std::fabs(turn) / 2.0);
    if (reach > in.length() + kTol || reach > onward.length() + kTol)
      return false;
    a.point = v - in * (reach / in.length());
    // A bulge is the tangent of a quarter of the arc's angle, and that angle equals the turn:
    // 0.414 for a right angle, negative for a right turn. b starts the straight rest of the
    // segment, so its bulge is zero.
    a.bulge = std::tan(turn / 4.0);
    b.point = v + onward * (reach / onward.length());
    b.bulge = 0.0;
    return true;
  };
  return editCorners(path, closed, onlyCorner, round, changed, tooShort);
}

std::vector<CKrCornerVertex> KrChamferPathCorners(const std::vector<CKrCornerVertex>& path, bool closed,
                                                  double firstDistance, double secondDistance, int& changed,
                                                  int& tooShort, int onlyCorner)
{
  const CornerMaker bevel = [firstDistance, secondDistance](const OdGePoint2d& prev, const OdGePoint2d& v,
                                                            const OdGePoint2d& next, CKrCornerVertex& a,
                                                            CKrCornerVertex& b) {
    const OdGeVector2d in = v - prev, onward = next - v;
    // The first distance lies on the segment arriving at the corner and the second on the one
    // leaving it, so reversing the path swaps them.
    if (firstDistance > in.length() + kTol || secondDistance > onward.length() + kTol)
      return false;
    a.point = v - in * (firstDistance / in.length());
    b.point = v + onward * (secondDistance / onward.length());
    a.bulge = b.bulge = 0.0;
    return true;
  };
  return editCorners(path, closed, onlyCorner, bevel, changed, tooShort);
}

std::vector<CKrCornerVertex> KrChamferPathCornersByAngle(const std::vector<CKrCornerVertex>& path, bool closed,
                                                         double firstDistance, double angle, int& changed,
                                                         int& tooShort, int onlyCorner)
{
  const CornerMaker bevel = [firstDistance, angle](const OdGePoint2d& prev, const OdGePoint2d& v,
                                                   const OdGePoint2d& next, CKrCornerVertex& a, CKrCornerVertex& b) {
    const OdGeVector2d in = v - prev, onward = next - v;
    // The angle inside the corner, between the ways back and onward, hence the minus sign.
    // Rounding can push the cosine just past 1 or -1, where acos gives NaN, so it is clamped.
    const double between = std::acos(std::max(-1.0, std::min(1.0, -in.dotProduct(onward) / (in.length() * onward.length()))));
    double second = 0.0;
    // An angle whose bevel would never reach the next segment fails here as well and is counted in
    // tooShort like a lack of room.
    if (!KrChamferDistanceOfAngle(firstDistance, angle, between, second) || firstDistance > in.length() + kTol ||
        second > onward.length() + kTol)
      return false;
    a.point = v - in * (firstDistance / in.length());
    b.point = v + onward * (second / onward.length());
    a.bulge = b.bulge = 0.0;
    return true;
  };
  return editCorners(path, closed, onlyCorner, bevel, changed, tooShort);
}
