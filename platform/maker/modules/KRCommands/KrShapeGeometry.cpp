/*
 * Works out shape outlines as lists of XY vertices, with no state kept between calls. A rectangle
 * can start from KrRectangleOpposite, pass through KrRotatedRectangleVertices and end in
 * KrRectangleCutCorners, which adds the bulges. KrRectangleOtherSide has to follow the same
 * fitting rule as KrRectangleCutCorners, or the area asked for and the outline drawn would
 * disagree. Unusable corners, radii or side counts give an empty list, so callers test for that
 * before drawing.
 */
#include "KrShapeGeometry.h"

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

bool sidesInRange(int sides) { return sides >= kKrPolygonMinSides && sides <= kKrPolygonMaxSides; }
} // namespace

std::vector<OdGePoint2d> KrRectangleVertices(const OdGePoint3d& first, const OdGePoint3d& opposite)
{
  // The differences are tested, not the coordinates, so NaN, infinity and a subtraction that
  // overflows all end in an empty list.
  if (first.x == opposite.x || first.y == opposite.y || !std::isfinite(opposite.x - first.x) ||
      !std::isfinite(opposite.y - first.y))
    return {};
  return {OdGePoint2d(first.x, first.y), OdGePoint2d(opposite.x, first.y), OdGePoint2d(opposite.x, opposite.y),
          OdGePoint2d(first.x, opposite.y)};
}

double KrRectangleOtherSide(double area, double side, double first, double second, bool round)
{
  // Written as negated comparisons so that NaN is turned away too.
  if (!(area > 0.0) || !(side > 0.0))
    return 0.0;
  if (round)
    second = first;
  // A side too short for two cuts will keep its sharp corners, so no area has to be made up.
  if (!(first > 0.0) || !(second > 0.0) || side < first + second)
    return area / side;
  // Four corners: quarter circles leave r * r - pi r * r / 4 each, chamfers a triangle of the two distances.
  const double cut = round ? first * first * (4.0 - kPi) : 2.0 * first * second;
  // Area 100 on side 10 with chamfers 1 and 2 loses four triangles of 1, so the other side is 104
  // / 10 = 10.4. With radius 1 the loss is about 0.858 and the side about 10.086.
  const double other = (area + cut) / side;
  // The computed side must hold two cuts as well; otherwise the corners stay sharp and the plain
  // quotient is right.
  return other >= first + second ? other : area / side;
}

// Positive angles, in radians, turn counter-clockwise: (2, 0) about the origin by pi / 2 gives (0,
// 2).
OdGePoint3d KrTurnedAbout(const OdGePoint3d& point, const OdGePoint3d& center, double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = point.x - center.x, dy = point.y - center.y;
  return OdGePoint3d(center.x + c * dx - s * dy, center.y + s * dx + c * dy, point.z);
}

std::vector<OdGePoint2d> KrRotatedRectangleVertices(const OdGePoint3d& first, const OdGePoint3d& opposite,
                                                    double angle)
{
  if (angle == 0.0)
    return KrRectangleVertices(first, opposite);
  // Turning the opposite corner back by the angle makes the sides parallel to the axes; the four
  // corners are then turned forward again. From (0, 0) to (0, 2) at 45 degrees this gives (0, 0),
  // (1, 1), (0, 2), (-1, 1), although the two corners share an X.
  const std::vector<OdGePoint2d> local = KrRectangleVertices(first, KrTurnedAbout(opposite, first, -angle));
  std::vector<OdGePoint2d> vertices;
  for (const OdGePoint2d& p : local)
  {
    const OdGePoint3d turned = KrTurnedAbout(OdGePoint3d(p.x, p.y, first.z), first, angle);
    vertices.emplace_back(turned.x, turned.y);
  }
  return vertices;
}

std::vector<CKrBulgeVertex> KrRectangleCutCorners(const std::vector<OdGePoint2d>& corners, double first,
                                                  double second, bool round)
{
  const size_t n = corners.size();
  if (round)
    second = first;
  bool fits = n >= 3 && first > 0.0 && second > 0.0;
  // Each side carries the second cut of one corner and the first cut of the next, so it needs room
  // for both. One short side leaves the whole outline uncut.
  for (size_t i = 0; fits && i < n; ++i)
    fits = corners[i].distanceTo(corners[(i + 1) % n]) >= first + second;
  std::vector<CKrBulgeVertex> vertices;
  if (!fits)
  {
    for (const OdGePoint2d& corner : corners)
      vertices.push_back({corner, 0.0});
    return vertices;
  }
  for (size_t i = 0; i < n; ++i)
  {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the first
    // corner.
    const OdGePoint2d& before = corners[(i + n - 1) % n];
    const OdGePoint2d& corner = corners[i];
    const OdGePoint2d& after = corners[(i + 1) % n];
    const OdGeVector2d in = (corner - before).normal(), out = (after - corner).normal();
    // A quarter turn: the arc's bulge is tan(90 degrees / 4), positive turning left.
    const double turn = in.x * out.y - in.y * out.x;
    const double bulge = round ? (turn > 0.0 ? 1.0 : -1.0) * std::tan(kPi / 8.0) : 0.0;
    // Cuts that meet on a side leave no straight piece between them.
    const OdGePoint2d start = corner - in * first;
    // The dropped vertex has bulge 0 and the new one carries the arc, so no curve is lost. A
    // square of side 2 with radius 1 ends with four vertices, not eight.
    if (!vertices.empty() && vertices.back().point.isEqualTo(start))
      vertices.pop_back();
    vertices.push_back({start, bulge});
    vertices.push_back({corner + out * second, 0.0});
  }
  if (vertices.back().point.isEqualTo(vertices.front().point))
    vertices.pop_back();
  return vertices;
}

OdGePoint3d KrRectangleOpposite(const OdGePoint3d& first, double length, double width, const OdGePoint3d& side)
{
  // From (5, 5) with length 4, width 2 and side point (3, 9), the signs are -1 and 1 and the
  // result is (1, 7).
  const double sx = side.x < first.x ? -1.0 : 1.0;
  const double sy = side.y < first.y ? -1.0 : 1.0;
  return OdGePoint3d(first.x + sx * length, first.y + sy * width, first.z);
}

std::vector<OdGePoint2d> KrPolygonVertices(const OdGePoint3d& center, double radius, int sides, bool inscribed,
                                           double angle)
{
  if (!sidesInRange(sides) || !(radius > 0.0) || !std::isfinite(radius))
    return {};
  const double step = 2.0 * kPi / sides;
  // Circumscribed: the vertices lie half a step off the edge midpoints, further out.
  const double vertexRadius = inscribed ? radius : radius / std::cos(step / 2.0);
  const double start = inscribed ? angle : angle - step / 2.0;
  std::vector<OdGePoint2d> vertices;
  vertices.reserve(size_t(sides));
  for (int i = 0; i < sides; ++i)
  {
    const double a = start + step * i;
    vertices.emplace_back(center.x + vertexRadius * std::cos(a), center.y + vertexRadius * std::sin(a));
  }
  return vertices;
}

double KrPolygonUprightAngle(int sides, bool inscribed)
{
  // The bottom edge's midpoint straight below the centre.
  return inscribed ? -kPi / 2.0 - kPi / sides : -kPi / 2.0;
}

std::vector<OdGePoint2d> KrPolygonOnEdge(const OdGePoint3d& a, const OdGePoint3d& b, int sides)
{
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (!sidesInRange(sides) || !(std::hypot(dx, dy) > 0.0))
    return {};
  const double step = 2.0 * kPi / sides;
  const double length = std::hypot(dx, dy), direction = std::atan2(dy, dx);
  std::vector<OdGePoint2d> vertices;
  vertices.reserve(size_t(sides));
  double x = a.x, y = a.y;
  for (int i = 0; i < sides; ++i)
  {
    vertices.emplace_back(x, y);
    // Each edge turns left by one step, so the polygon lies to the left of the direction from a to
    // b.
    x += length * std::cos(direction + step * i);
    y += length * std::sin(direction + step * i);
  }
  // Summed edges drift; the second vertex is the point given.
  vertices[1] = OdGePoint2d(b.x, b.y);
  return vertices;
}
