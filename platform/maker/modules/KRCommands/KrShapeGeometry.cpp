#include "KrShapeGeometry.h"

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

bool sidesInRange(int sides) { return sides >= kKrPolygonMinSides && sides <= kKrPolygonMaxSides; }
} // namespace

std::vector<OdGePoint2d> KrRectangleVertices(const OdGePoint3d& first, const OdGePoint3d& opposite)
{
  if (first.x == opposite.x || first.y == opposite.y || !std::isfinite(opposite.x - first.x) ||
      !std::isfinite(opposite.y - first.y))
    return {};
  return {OdGePoint2d(first.x, first.y), OdGePoint2d(opposite.x, first.y), OdGePoint2d(opposite.x, opposite.y),
          OdGePoint2d(first.x, opposite.y)};
}

OdGePoint3d KrRectangleOpposite(const OdGePoint3d& first, double length, double width, const OdGePoint3d& side)
{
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
    x += length * std::cos(direction + step * i);
    y += length * std::sin(direction + step * i);
  }
  // Summed edges drift; the second vertex is the point given.
  vertices[1] = OdGePoint2d(b.x, b.y);
  return vertices;
}
