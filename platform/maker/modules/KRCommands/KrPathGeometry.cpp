/*
 * Offsets, cuts, joins, measures and lengthens plane paths whose vertices each hold a point and
 * the bulge of the segment that starts there. KrArcOfBulge turns a bulge into centre, radius and
 * angles, and nearly everything else builds on it. Offsetting works on Pieces, unbounded lines and
 * circles with a parameter range, which are shifted, trimmed against their neighbours and turned
 * back into vertices. The queries for side, distance and position share nearestOnPath. A position
 * on a path is the segment's index plus the fraction along it, which KrSubPath and KrBreakPath
 * take as their cutting points.
 */
#include "KrPathGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
const double kFlat = 1e-12; // a bulge below this is a straight segment

// Into (-pi, pi].
double wrapPi(double angle)
{
  // fmod keeps the sign and leaves less than one full turn, so a single correction is enough: 3.5
  // pi becomes 1.5 pi and then -0.5 pi.
  angle = std::fmod(angle, kTwoPi);
  if (angle <= -kPi)
    angle += kTwoPi;
  else if (angle > kPi)
    angle -= kTwoPi;
  return angle;
}

// One segment as its unbounded line or circle and a parameter range: along a
// line the distance from its origin, along an arc the angle turned from its
// start angle in its own sense.
struct Piece
{
  bool arc = false;
  OdGePoint2d origin;
  // Of unit length for a line, which is what makes the parameter a distance.
  OdGeVector2d dir;
  OdGePoint2d center;
  double radius = 0.0, startAngle = 0.0, turn = 1.0;
  double from = 0.0, to = 0.0; // as offset, before trimming
  double t0 = 0.0, t1 = 0.0;   // trimmed to the neighbours

  OdGePoint2d at(double t) const
  {
    if (!arc)
      return origin + dir * t;
    const double a = startAngle + turn * t;
    return OdGePoint2d(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
  }
  double paramOf(const OdGePoint2d& p) const
  {
    if (!arc)
      return (p - origin).dotProduct(dir);
    // atan2 leaves the angle open by whole turns, so the value within half a turn of the range's
    // middle is taken. On an arc turning 270 degrees the middle is 135; its end may come out raw
    // as -90, which is 225 below the middle, wraps to 135 above it and gives 270 again.
    const double raw = turn * (std::atan2(p.y - center.y, p.x - center.x) - startAngle);
    const double middle = (from + to) / 2.0;
    return middle + wrapPi(raw - middle);
  }
  // A bulge is the tangent of a quarter of the signed turn. It uses the trimmed range, so joinAll
  // must have set t0 and t1 first.
  double bulge() const { return arc ? std::tan(turn * (t1 - t0) / 4.0) : 0.0; }
};

// Fails for a segment without length, which has no direction; the negated test catches NaN too.
// The trimmed range is left at zero for joinAll to fill.
bool pieceOf(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, Piece& piece)
{
  const double length = start.distanceTo(end);
  if (!(length > 0.0))
    return false;
  piece = Piece();
  if (std::fabs(bulge) < kFlat)
  {
    piece.origin = start;
    piece.dir = (end - start) / length;
    piece.to = length;
    return true;
  }
  const CKrArcOfBulge arc = KrArcOfBulge(start, end, bulge);
  piece.arc = true;
  piece.center = arc.center;
  piece.radius = arc.radius;
  piece.startAngle = arc.startAngle;
  piece.turn = arc.sweep > 0.0 ? 1.0 : -1.0;
  piece.to = std::fabs(arc.sweep);
  return true;
}

// The modulo brings the last segment of a closed path back to the first vertex. Segments without
// length are skipped, so a piece's index need not be its segment's.
std::vector<Piece> piecesOf(const CKrPath& path)
{
  std::vector<Piece> pieces;
  const size_t n = path.vertices.size();
  for (size_t i = 0; i < path.segmentCount(); ++i)
  {
    Piece piece;
    if (pieceOf(path.vertices[i].point, path.vertices[(i + 1) % n].point, path.vertices[i].bulge, piece))
      pieces.push_back(piece);
  }
  return pieces;
}

// Shifted to the left by the distance; false when an arc would shrink to nothing.
bool offsetPiece(Piece& piece, double distance)
{
  if (!piece.arc)
  {
    piece.origin += piece.dir.perpVector() * distance;
    return true;
  }
  // Turning left, the left side is towards the centre.
  piece.radius -= distance * piece.turn;
  // An arc turning left with radius 5 shrinks to 3 at distance 2 and grows to 7 at -2; at 6 it
  // would be -1 and is refused. An arc turning right does the opposite. The angles stay as they
  // are, since the centre does not move.
  return piece.radius > 1e-9 * (1.0 + std::fabs(distance));
}

// Within this share of the radius a line or circle touches a circle: the
// touching point is taken, as rounding would split it in two.
const double kTouch = 1e-11;

// Takes the line as unbounded and works from the foot of the perpendicular from the centre. With
// the foot 3 from the centre and a radius of 5, the points lie 4 to either side of it along the
// line.
void lineCircle(const Piece& line, const OdGePoint2d& center, double radius, std::vector<OdGePoint2d>& found)
{
  const double along = (center - line.origin).dotProduct(line.dir);
  const OdGePoint2d foot = line.at(along);
  const double off = foot.distanceTo(center);
  if (std::fabs(off - radius) <= kTouch * radius)
  {
    found.push_back(foot);
    return;
  }
  if (off > radius)
    return;
  const double half = std::sqrt(radius * radius - off * off);
  found.push_back(line.at(along - half));
  found.push_back(line.at(along + half));
}

// Finds the foot on the line of centres, then steps across it to both sides. For two radii of 5
// with the centres 6 apart, the foot is 3 from a's centre and the points are 4 off the line.
void circleCircle(const Piece& a, const Piece& b, std::vector<OdGePoint2d>& found)
{
  const OdGeVector2d between = b.center - a.center;
  const double d = between.length();
  const double scale = a.radius + b.radius;
  // This also keeps d out of the divisions below. Neighbouring arcs of one circle end here; they
  // already meet, so join can leave them alone.
  if (d < 1e-12 * scale)
    return; // concentric
  // Touching from outside, where the distance is the sum of the radii, or from inside, where it is
  // their difference. Beyond these limits the circles lie apart or one within the other.
  const bool touching = std::fabs(d - scale) <= kTouch * scale ||
                        std::fabs(d - std::fabs(a.radius - b.radius)) <= kTouch * scale;
  if (!touching && (d > scale || d < std::fabs(a.radius - b.radius)))
    return;
  const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2.0 * d);
  const OdGePoint2d foot = a.center + between * (along / d);
  if (touching)
  {
    found.push_back(foot);
    return;
  }
  // Rounding can push the difference just below zero when the circles barely cross; the root would
  // then be NaN.
  const double h = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
  const OdGeVector2d across = between.perpVector() * (h / d);
  found.push_back(foot + across);
  found.push_back(foot - across);
}

std::vector<OdGePoint2d> intersections(const Piece& a, const Piece& b)
{
  std::vector<OdGePoint2d> found;
  if (!a.arc && !b.arc)
  {
    // Both directions are unit vectors, so this is the sine of the angle between the lines, and
    // near zero they count as parallel. For a along x from (0,0) and b upwards from (4,-1) it is
    // 1, and the quotient below gives 4, the point (4,0).
    const double cross = a.dir.crossProduct(b.dir);
    if (std::fabs(cross) > 1e-12)
      found.push_back(a.at((b.origin - a.origin).crossProduct(b.dir) / cross));
  }
  else if (!a.arc)
    lineCircle(a, b.center, b.radius, found);
  else if (!b.arc)
    lineCircle(b, a.center, a.radius, found);
  else
    circleCircle(a, b, found);
  return found;
}

// Trims or extends a's end and b's start to their intersection nearest to
// where they would meet; leaves them when they have none.
void join(Piece& a, Piece& b)
{
  // Measured from the untrimmed ends, so the result does not depend on which other joins have run
  // already.
  const OdGePoint2d aEnd = a.at(a.to), bStart = b.at(b.from);
  const OdGePoint2d target((aEnd.x + bStart.x) / 2.0, (aEnd.y + bStart.y) / 2.0);
  const std::vector<OdGePoint2d> found = intersections(a, b);
  if (found.empty())
    return;
  const OdGePoint2d* best = &found[0];
  for (const OdGePoint2d& p : found)
    if (p.distSqrdTo(target) < best->distSqrdTo(target))
      best = &p;
  // The new end can lie beyond the old one, which extends the piece, or before its start, which
  // leaves it turned round for trimAndDrop to find.
  a.t1 = a.paramOf(*best);
  b.t0 = b.paramOf(*best);
}

void joinAll(std::vector<Piece>& pieces, bool closed)
{
  // Trims of an earlier round are thrown away, since dropping a piece gives its neighbours new
  // partners.
  for (Piece& piece : pieces)
  {
    piece.t0 = piece.from;
    piece.t1 = piece.to;
  }
  for (size_t i = 0; i + 1 < pieces.size(); ++i)
    join(pieces[i], pieces[i + 1]);
  // A single piece is not joined to itself.
  if (closed && pieces.size() > 1)
    join(pieces.back(), pieces.front());
}

// Joins the pieces, dropping the one most turned round until none is.
void trimAndDrop(std::vector<Piece>& pieces, bool closed, double distance)
{
  const double eps = 1e-9 * (1.0 + std::fabs(distance));
  while (!pieces.empty())
  {
    // A rectangle 10 by 2 offset inwards by 1.5 leaves its long sides with 10 - 3 = 7 and its
    // short ones with 2 - 3 = -1. The short ones are dropped one at a time, with a fresh join
    // after each.
    joinAll(pieces, closed);
    size_t worst = 0;
    for (size_t i = 1; i < pieces.size(); ++i)
      if (pieces[i].t1 - pieces[i].t0 < pieces[worst].t1 - pieces[worst].t0)
        worst = i;
    if (pieces[worst].t1 - pieces[worst].t0 > eps)
      return;
    pieces.erase(pieces.begin() + long(worst));
  }
}

// Whether each piece's ends and middle keep the distance from the path.
bool keepsTheDistance(const std::vector<Piece>& pieces, const CKrPath& path, double distance)
{
  // Allows for rounding in the joins: at a distance of 100 a point may come as near as about
  // 99.9999.
  const double least = std::fabs(distance) * (1.0 - 1e-6) - 1e-9;
  for (const Piece& piece : pieces)
    for (double t : {piece.t0, (piece.t0 + piece.t1) / 2.0, piece.t1})
      if (KrPathDistanceTo(path, piece.at(t)) < least)
        return false;
  return true;
}

CKrPath pathOf(const std::vector<Piece>& pieces, bool closed)
{
  CKrPath result;
  result.closed = closed;
  for (size_t i = 0; i < pieces.size(); ++i)
  {
    const Piece& piece = pieces[i];
    // A piece gives its start with its bulge; its end is the next piece's start and is added only
    // at the end of an open path or where there is a gap.
    result.vertices.push_back({piece.at(piece.t0), piece.bulge()});
    const bool last = i + 1 == pieces.size();
    const Piece* next = !last ? &pieces[i + 1] : closed ? &pieces[0] : nullptr;
    const OdGePoint2d end = piece.at(piece.t1);
    // Neighbours without an intersection are joined by a straight piece.
    if (!next || end.distanceTo(next->at(next->t0)) > 1e-9 * (1.0 + std::fabs(end.x) + std::fabs(end.y)))
      result.vertices.push_back({end, 0.0});
  }
  return result;
}

// The nearest point of one segment: its distance, fraction and side (1 left, -1 right).
struct Nearest
{
  // Infinite, so that the first segment measured replaces it; a path without vertices keeps it.
  double distance = std::numeric_limits<double>::infinity();
  double fraction = 0.0;
  int side = 0;
};

// The fraction is held to the segment, but the side is taken from the line through it. From (0,0)
// to (10,0), the point (12,3) has fraction 1, a distance of about 3.61 to the end, and side 1.
Nearest nearestOnLine(const OdGePoint2d& start, const OdGePoint2d& end, const OdGePoint2d& p)
{
  Nearest nearest;
  const OdGeVector2d along = end - start;
  const double length2 = along.lengthSqrd();
  nearest.fraction = length2 > 0.0 ? std::min(1.0, std::max(0.0, (p - start).dotProduct(along) / length2)) : 0.0;
  nearest.distance = p.distanceTo(start + along * nearest.fraction);
  const double cross = along.crossProduct(p - start);
  nearest.side = cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
  return nearest;
}

Nearest nearestOnArc(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, const OdGePoint2d& p)
{
  const CKrArcOfBulge arc = KrArcOfBulge(start, end, bulge);
  Nearest nearest;
  const double fromCenter = p.distanceTo(arc.center);
  const bool inside = fromCenter < arc.radius;
  // The inside of an arc turning left is its left; for one turning right, the left is the outside.
  nearest.side = fromCenter == arc.radius ? 0 : (inside == (arc.sweep > 0.0)) ? 1 : -1;
  const double turned = (std::atan2(p.y - arc.center.y, p.x - arc.center.x) - arc.startAngle) * (arc.sweep > 0 ? 1 : -1);
  // The angle from the start in the arc's own sense, brought into a full turn from 0. A point just
  // before the start gets nearly a full turn and so falls to the nearer end below.
  double t = std::fmod(turned, kTwoPi);
  if (t < 0.0)
    t += kTwoPi;
  const double sweep = std::fabs(arc.sweep);
  if (t <= sweep)
  {
    nearest.fraction = t / sweep;
    nearest.distance = std::fabs(fromCenter - arc.radius);
    return nearest;
  }
  // Off the arc's angle: the nearer end.
  const double toStart = p.distanceTo(start), toEnd = p.distanceTo(end);
  nearest.fraction = toStart <= toEnd ? 0.0 : 1.0;
  nearest.distance = std::min(toStart, toEnd);
  return nearest;
}

// The nearest point over the whole path, with the index of its segment.
Nearest nearestOnPath(const CKrPath& path, const OdGePoint2d& p, size_t& segment)
{
  Nearest best;
  segment = 0;
  const size_t n = path.vertices.size();
  // A lone point has a distance but no side.
  if (n == 1)
    best.distance = p.distanceTo(path.vertices[0].point);
  for (size_t i = 0; i < path.segmentCount(); ++i)
  {
    const CKrBulgeVertex& v = path.vertices[i];
    const OdGePoint2d& end = path.vertices[(i + 1) % n].point;
    const Nearest here = std::fabs(v.bulge) < kFlat || v.point.isEqualTo(end) ? nearestOnLine(v.point, end, p)
                                                                              : nearestOnArc(v.point, end, v.bulge, p);
    // Strictly less, so on a tie, as at a corner shared by two segments, the earlier segment
    // stands.
    if (here.distance < best.distance)
    {
      best = here;
      segment = i;
    }
  }
  return best;
}

// The fraction is a share of the length on a line and of the swept angle on an arc. A segment
// without length counts as straight, since it has no arc to work out.
OdGePoint2d pointOnSegment(const CKrPath& path, size_t segment, double fraction)
{
  const size_t n = path.vertices.size();
  const CKrBulgeVertex& v = path.vertices[segment % n];
  const OdGePoint2d& end = path.vertices[(segment + 1) % n].point;
  if (std::fabs(v.bulge) < kFlat || v.point.isEqualTo(end))
    return v.point + (end - v.point) * fraction;
  const CKrArcOfBulge arc = KrArcOfBulge(v.point, end, v.bulge);
  const double a = arc.startAngle + arc.sweep * fraction;
  return OdGePoint2d(arc.center.x + arc.radius * std::cos(a), arc.center.y + arc.radius * std::sin(a));
}

// Appends a path to the chain that ends where the path starts.
void append(CKrPath& chain, const CKrPath& next)
{
  // The joint is held by next's first vertex, because that one carries the bulge of the segment
  // that follows; the bulge of an open chain's last vertex belongs to no segment.
  chain.vertices.pop_back();
  chain.vertices.insert(chain.vertices.end(), next.vertices.begin(), next.vertices.end());
}
} // namespace

size_t CKrPath::segmentCount() const
{
  // A closed path has one more segment than an open one, from the last vertex back to the first:
  // four vertices make four segments closed and three open. Two vertices are enough for a closed
  // path, as with a circle made of two half arcs.
  if (vertices.size() < 2)
    return 0;
  return closed ? vertices.size() : vertices.size() - 1;
}

// A bulge of 1 from (0,0) to (2,0) gives a sweep of pi, radius 1, centre (1,0) and start angle pi;
// a negative bulge turns right and has a negative sweep. The bulge must not be zero, as the sine
// below would be too, so the callers here test against kFlat first.
CKrArcOfBulge KrArcOfBulge(const OdGePoint2d& start, const OdGePoint2d& end, double bulge)
{
  CKrArcOfBulge arc;
  arc.sweep = 4.0 * std::atan(bulge);
  const OdGeVector2d chord = end - start;
  const double half = chord.length() / 2.0;
  arc.radius = std::fabs(half / std::sin(arc.sweep / 2.0));
  // The centre lies to the left of the chord for a left turn under half a circle.
  const double along = half / std::tan(arc.sweep / 2.0);
  const OdGePoint2d middle = start + chord / 2.0;
  // The perpendicular is as long as the chord, so dividing by twice the half makes it a unit
  // vector. For a left turn over half a circle the tangent is negative and the centre falls to the
  // right.
  arc.center = half > 0.0 ? middle + chord.perpVector() / (2.0 * half) * along : middle;
  arc.startAngle = std::atan2(start.y - arc.center.y, start.x - arc.center.x);
  return arc;
}

// A positive distance goes to the left of the path's direction, a negative one to the right. Arcs
// that would vanish are left out and their neighbours joined instead. An empty path means that no
// offset remains.
CKrPath KrOffsetPath(const CKrPath& path, double distance)
{
  std::vector<Piece> pieces;
  for (Piece piece : piecesOf(path))
    if (offsetPiece(piece, distance))
      pieces.push_back(piece);
  // In the rectangle 10 by 2 offset inwards by 1.5, the two long sides survive the dropping, but
  // the middle of each is then 0.5 from the opposite side, so the check below rejects them.
  trimAndDrop(pieces, path.closed, distance);
  // A closed path offset inwards too far leaves pieces that come back near it.
  if (pieces.empty() || (path.closed && (pieces.size() < 2 || !keepsTheDistance(pieces, path, distance))))
    return CKrPath();
  return pathOf(pieces, path.closed);
}

// Gives 1 for left, -1 for right and 0 within the tolerance. Past the end of a straight segment
// the side is that of the line continued.
int KrPathSideOf(const CKrPath& path, const OdGePoint2d& point, double tolerance)
{
  size_t segment = 0;
  const Nearest nearest = nearestOnPath(path, point, segment);
  return nearest.distance <= tolerance ? 0 : nearest.side;
}

double KrPathDistanceTo(const CKrPath& path, const OdGePoint2d& point)
{
  size_t segment = 0;
  return nearestOnPath(path, point, segment).distance;
}

// Position 2.25 is a quarter of the way along the third segment. Values outside the path are held
// to its ends.
OdGePoint2d KrPathPointAt(const CKrPath& path, double position)
{
  const size_t count = path.segmentCount();
  if (count == 0)
    return path.vertices.empty() ? OdGePoint2d() : path.vertices[0].point;
  position = std::min(std::max(position, 0.0), double(count));
  // The very end belongs to the last segment with fraction 1: with four segments, position 4
  // becomes segment 3 plus 1.
  const size_t segment = std::min(size_t(position), count - 1);
  return pointOnSegment(path, segment, position - double(segment));
}

// Undoes KrPathPointAt for a point on the path; any other point gives the position of the nearest
// one.
double KrPathPositionOf(const CKrPath& path, const OdGePoint2d& point)
{
  size_t segment = 0;
  const Nearest nearest = nearestOnPath(path, point, segment);
  return double(segment) + nearest.fraction;
}

// On a closed path the end may pass the segment count and wraps round: with four segments, 3.5 to
// 5 gives half of the last segment and all of the first. The start must not be negative, as it
// becomes an index. The result is open, and empty when the range is.
CKrPath KrSubPath(const CKrPath& path, double from, double to)
{
  CKrPath result;
  const size_t count = path.segmentCount();
  if (count == 0 || !(to > from))
    return result;
  double position = from;
  while (position < to - 1e-12)
  {
    // The slack takes a position a rounding error short of a vertex as that vertex, so no sliver
    // of a segment appears.
    const double base = std::floor(position + 1e-12);
    const size_t segment = size_t(base) % count;
    const double stop = std::min(base + 1.0, to);
    const double bulge = path.vertices[segment].bulge;
    // A part of an arc keeps its centre: the bulge of its share of the angle.
    const double partBulge = std::fabs(bulge) < kFlat ? 0.0 : std::tan((stop - position) * std::atan(bulge));
    result.vertices.push_back({pointOnSegment(path, segment, position - base), partBulge});
    position = stop;
  }
  // A whole number counts as the end of the segment before it, since on an open path no segment
  // starts at the last vertex.
  const double base = std::min(std::floor(to - 1e-12), to);
  result.vertices.push_back({pointOnSegment(path, size_t(base) % count, to - base), 0.0});
  return result;
}

// On a closed path the order matters: with four segments, breaking from 1 to 2 keeps 2 to 5, while
// from 2 to 1 keeps 1 to 2. Equal positions keep the whole loop, opened there. An open path gives
// two entries in either order, and one without vertices where the break reaches an end.
std::vector<CKrPath> KrBreakPath(const CKrPath& path, double first, double second)
{
  const double count = double(path.segmentCount());
  std::vector<CKrPath> pieces;
  if (path.closed)
  {
    // The kept part runs on from the second position round to the first.
    const double to = first <= second ? first + count : first;
    pieces.push_back(KrSubPath(path, second, to));
    return pieces;
  }
  if (first > second)
    std::swap(first, second);
  pieces.push_back(KrSubPath(path, 0.0, first));
  pieces.push_back(KrSubPath(path, second, count));
  return pieces;
}

// A segment's bulge sits at its start, which becomes its end here, so each vertex takes the bulge
// of the segment that led to it, negated because the turn is reversed. An open path's old start
// has no such segment and gets 0.
CKrPath KrReversedPath(const CKrPath& path)
{
  CKrPath result;
  result.closed = path.closed;
  const size_t n = path.vertices.size();
  for (size_t j = 0; j < n; ++j)
  {
    const size_t k = n - 1 - j;
    double bulge = 0.0;
    if (k > 0)
      bulge = -path.vertices[k - 1].bulge;
    else if (path.closed)
      bulge = -path.vertices[n - 1].bulge;
    result.vertices.push_back({path.vertices[k].point, bulge});
  }
  return result;
}

// Grows a chain from the first path, whose direction it keeps, by whichever unused path touches
// either end. One path that cannot be attached fails the whole join, and the result is then left
// as it was.
bool KrJoinPaths(const std::vector<CKrPath>& paths, CKrPath& result, double tolerance)
{
  if (paths.empty())
    return false;
  for (const CKrPath& path : paths)
    if (path.closed || path.vertices.size() < 2)
      return false;
  CKrPath chain = paths[0];
  std::vector<bool> used(paths.size(), false);
  used[0] = true;
  for (size_t joined = 1; joined < paths.size(); ++joined)
  {
    bool found = false;
    for (size_t i = 0; i < paths.size() && !found; ++i)
    {
      if (used[i])
        continue;
      const CKrPath& p = paths[i];
      // These refer into the chain and hold only until one of the branches below changes it.
      const OdGePoint2d &start = chain.vertices.front().point, &end = chain.vertices.back().point;
      const OdGePoint2d &pStart = p.vertices.front().point, &pEnd = p.vertices.back().point;
      found = true;
      if (pStart.distanceTo(end) <= tolerance)
        append(chain, p);
      else if (pEnd.distanceTo(end) <= tolerance)
        append(chain, KrReversedPath(p));
      else if (pEnd.distanceTo(start) <= tolerance)
      {
        CKrPath front = p;
        append(front, chain);
        chain = front;
      }
      else if (pStart.distanceTo(start) <= tolerance)
      {
        CKrPath front = KrReversedPath(p);
        append(front, chain);
        chain = front;
      }
      else
        found = false;
      used[i] = found;
    }
    if (!found)
      return false;
  }
  // The last vertex repeats the first and goes, as the closing segment now leads there. Two half
  // circles chained as three vertices become a closed path of two.
  if (chain.vertices.size() > 2 && chain.vertices.front().point.distanceTo(chain.vertices.back().point) <= tolerance)
  {
    chain.vertices.pop_back();
    chain.closed = true;
  }
  result = chain;
  return true;
}

// Takes the first line's direction and measures every end along it, so gaps are bridged: (0,0) to
// (4,0) with (10,0) to (6,0) gives (0,0) to (10,0). An end further than the tolerance from that
// line fails the join.
bool KrJoinCollinear(const std::vector<std::pair<OdGePoint2d, OdGePoint2d>>& lines, OdGePoint2d& start,
                     OdGePoint2d& end, double tolerance)
{
  if (lines.empty())
    return false;
  const OdGePoint2d base = lines[0].first;
  const OdGeVector2d along = lines[0].second - base;
  const double length = along.length();
  if (!(length > 0.0))
    return false;
  const OdGeVector2d dir = along / length;
  double low = 0.0, high = length;
  for (const auto& line : lines)
    for (const OdGePoint2d& p : {line.first, line.second})
    {
      if (std::fabs(dir.crossProduct(p - base)) > tolerance)
        return false;
      const double t = dir.dotProduct(p - base);
      low = std::min(low, t);
      high = std::max(high, t);
    }
  start = base + dir * low;
  end = base + dir * high;
  return true;
}

// The joined arc is the circle without its widest gap. In degrees, 350 turning 20 and 30 turning
// 30 leave gaps of 290 and 20, so the result starts at 350 and turns 70.
bool KrJoinArcs(const std::vector<std::pair<double, double>>& arcs, double& startAngle, double& sweep)
{
  const double eps = 1e-9;
  std::vector<std::pair<double, double>> spans; // [start, end] with start in [0, 2 pi)
  for (const auto& arc : arcs)
  {
    if (!(arc.second > 0.0))
      return false;
    double s = std::fmod(arc.first, kTwoPi);
    if (s < 0.0)
      s += kTwoPi;
    spans.emplace_back(s, s + arc.second);
  }
  if (spans.empty())
    return false;
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<double, double>> merged{spans[0]};
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i].first <= merged.back().second + eps)
      merged.back().second = std::max(merged.back().second, spans[i].second);
    else
      merged.push_back(spans[i]);
  // The gap after each merged span, the last one round to the first.
  size_t widest = 0;
  double widestGap = -1.0;
  for (size_t i = 0; i < merged.size(); ++i)
  {
    const double next = i + 1 < merged.size() ? merged[i + 1].first : merged[0].first + kTwoPi;
    const double gap = next - merged[i].second;
    if (gap > widestGap)
    {
      widestGap = gap;
      widest = i;
    }
  }
  startAngle = merged[(widest + 1) % merged.size()].first;
  // Without a gap left, the arcs make up the whole circle.
  sweep = widestGap <= eps ? kTwoPi : kTwoPi - widestGap;
  return true;
}

// Sums the polygon of the vertices and then corrects it for the arcs; an open path is closed by a
// straight line. A circle of two half arcs with radius 1 has a polygon of 0 and gets pi / 2 from
// each arc. The sum is signed, so the direction drops out only at the end.
double KrPathArea(const CKrPath& path)
{
  const size_t n = path.vertices.size();
  if (n < 2)
    return 0.0;
  double twice = 0.0;
  for (size_t i = 0; i < n; ++i)
  {
    const OdGePoint2d& a = path.vertices[i].point;
    const OdGePoint2d& b = path.vertices[(i + 1) % n].point;
    twice += a.x * b.y - b.x * a.y;
  }
  double area = twice / 2.0;
  // Each arc adds (turning left) or takes away the segment between it and its chord.
  for (size_t i = 0; i < path.segmentCount(); ++i)
  {
    const CKrBulgeVertex& v = path.vertices[i];
    const OdGePoint2d& end = path.vertices[(i + 1) % n].point;
    if (std::fabs(v.bulge) < kFlat || v.point.isEqualTo(end))
      continue;
    const CKrArcOfBulge arc = KrArcOfBulge(v.point, end, v.bulge);
    const double theta = std::fabs(arc.sweep);
    area += (v.bulge > 0.0 ? 1.0 : -1.0) * arc.radius * arc.radius / 2.0 * (theta - std::sin(theta));
  }
  return std::fabs(area);
}

// The closing segment of a closed path is counted too.
double KrPathLength(const CKrPath& path)
{
  double length = 0.0;
  const size_t n = path.vertices.size();
  for (size_t i = 0; i < path.segmentCount(); ++i)
  {
    const CKrBulgeVertex& v = path.vertices[i];
    const OdGePoint2d& end = path.vertices[(i + 1) % n].point;
    if (std::fabs(v.bulge) < kFlat || v.point.isEqualTo(end))
      length += v.point.distanceTo(end);
    else
    {
      const CKrArcOfBulge arc = KrArcOfBulge(v.point, end, v.bulge);
      length += arc.radius * std::fabs(arc.sweep);
    }
  }
  return length;
}

// Keeps one end and moves the other along the line, to shorten as well as to lengthen. On failure
// both ends stay as they were.
bool KrLengthenLine(OdGePoint2d& start, OdGePoint2d& end, bool atStart, double newLength)
{
  const double length = start.distanceTo(end);
  if (!(length > 0.0) || !(newLength > 0.0) || !std::isfinite(newLength))
    return false;
  const OdGeVector2d dir = (end - start) / length;
  if (atStart)
    start = end - dir * newLength;
  else
    end = start + dir * newLength;
  return true;
}

// The angle is the length over the radius, with the sign of the old sweep: radius 2 and length pi
// give pi / 2, or -pi / 2 for an arc turning right. A full circle or more is refused.
bool KrArcSweepForLength(double radius, double sweep, double newLength, double& newSweep)
{
  if (!(radius > 0.0) || !(newLength > 0.0) || !(newLength / radius < kTwoPi))
    return false;
  newSweep = sweep < 0.0 ? -newLength / radius : newLength / radius;
  return true;
}

// The new length is that of the whole path, but only the segment at the chosen end changes. For
// the start the path is reversed, changed at its end and reversed back.
bool KrLengthenPath(CKrPath& path, bool atStart, double newLength)
{
  if (path.closed || path.vertices.size() < 2 || !(newLength > 0.0) || !std::isfinite(newLength))
    return false;
  CKrPath work = atStart ? KrReversedPath(path) : path;
  const size_t n = work.vertices.size();
  CKrBulgeVertex& from = work.vertices[n - 2];
  OdGePoint2d& end = work.vertices[n - 1].point;
  CKrPath last;
  last.vertices = {from, {end, 0.0}};
  // What is left for the last segment: with segments of 10 and 5, a new length of 12 leaves 2. A
  // length of 8 would leave -2, which the helpers below refuse, so no whole segment is removed.
  const double segment = newLength - (KrPathLength(work) - KrPathLength(last));
  if (std::fabs(from.bulge) < kFlat)
  {
    if (!KrLengthenLine(from.point, end, false, segment))
      return false;
  }
  else
  {
    const CKrArcOfBulge arc = KrArcOfBulge(from.point, end, from.bulge);
    double sweep = 0.0;
    if (!KrArcSweepForLength(arc.radius, arc.sweep, segment, sweep))
      return false;
    // The centre, radius and start angle stay, so the bulge and the end point must both follow
    // from the new sweep.
    from.bulge = std::tan(sweep / 4.0);
    end = OdGePoint2d(arc.center.x + arc.radius * std::cos(arc.startAngle + sweep),
                      arc.center.y + arc.radius * std::sin(arc.startAngle + sweep));
  }
  // The caller's path is written only here, so a failure above leaves it untouched.
  path = atStart ? KrReversedPath(work) : work;
  return true;
}
