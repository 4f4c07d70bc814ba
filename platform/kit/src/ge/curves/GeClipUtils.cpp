/*
 * Tells whether a planar point lies in or on a polygon: a point within tolerance of an edge counts
 * as in, and otherwise a ray towards positive x decides by an odd number of crossings.
 */
#include <kit/GeClipUtils.h>

#include <algorithm>
#include <cmath>

namespace
{
double distanceToSegment(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
  OdGeVector2d d = b - a;
  double dd = d.lengthSqrd();
  // A zero-length edge gives t = 0 and so the distance to its first point, without a division by
  // zero.
  double t = dd > 0.0 ? std::min(1.0, std::max(0.0, (p - a).dotProduct(d) / dd)) : 0.0;
  return p.distanceTo(a + d * t);
}
}

bool OdGeClipUtils::isPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, OdUInt32 count,
                                      const OdGeTol& tol)
{
  if (!polygon || count == 0)
    return false;
  for (OdUInt32 i = 0; i < count; ++i)
    if (distanceToSegment(point, polygon[i], polygon[(i + 1) % count]) <= tol.equalPoint())
      return true;
  bool inside = false;
  for (OdUInt32 i = 0, j = count - 1; i < count; j = i++)
  {
    const OdGePoint2d &a = polygon[i], &b = polygon[j];
    // Strict on one side only, so a vertex level with the point is not counted twice where the
    // outline passes through it, and a horizontal edge never reaches the division.
    if ((a.y > point.y) != (b.y > point.y))
    {
      double x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < x)
        inside = !inside;
    }
  }
  return inside;
}

bool OdGeClipUtils::isPointBelongPoly(const OdGePoint2d& point, const OdGePoint2dArray& polygon, const OdGeTol& tol)
{
  return isPointBelongPoly(point, polygon.getPtr(), polygon.size(), tol);
}
