/*
 * Computes the matrix for one, two or three pairs by a separate way for each count: a translation,
 * a turn in the XY plane with optional scaling, or a mapping between two frames in space.
 * Degenerate points give false instead of a matrix. The scale flag matters for two pairs only.
 */
#include "KrAlignPlan.h"

#include <cmath>

namespace
{
const double kTiny = 1e-10;

OdGeVector3d flat(const OdGeVector3d& v) { return OdGeVector3d(v.x, v.y, 0.0); }

bool twoPairs(const std::vector<OdGePoint3d>& s, const std::vector<OdGePoint3d>& d, bool scale, OdGeMatrix3d& result)
{
  const OdGeVector3d from = flat(s[1] - s[0]), to = flat(d[1] - d[0]);
  if (from.length() <= kTiny || to.length() <= kTiny)
    return false;
  const double turn = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
  // Each preMultBy acts after what is already there, and both work about d[0], so the first point
  // stays where the move put it. With sources (0,0) and (1,0), destinations (5,5) and (5,7) and
  // scaling, the second point goes to (6,5), turns 90 degrees to (5,6) and is scaled by 2 to
  // (5,7).
  result = OdGeMatrix3d::translation(d[0] - s[0]);
  result.preMultBy(OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis, d[0]));
  if (scale)
    result.preMultBy(OdGeMatrix3d::scaling(to.length() / from.length(), d[0]));
  return true;
}

// The frame of three points: the first, toward the second, in their plane.
bool frameOf(const std::vector<OdGePoint3d>& p, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z)
{
  x = p[1] - p[0];
  const OdGeVector3d w = p[2] - p[0];
  z = x.crossProduct(w);
  // The cross product's length is the product of both lengths and the sine of the angle, so this
  // limits the angle whatever the drawing's size. A third point equal to the first gives 0 <= 0
  // and is refused too.
  if (x.length() <= kTiny || z.length() <= kTiny * x.length() * w.length())
    return false;
  x.normalize();
  z.normalize();
  y = z.crossProduct(x);
  return true;
}
} // namespace

bool KrAlignTransform(const std::vector<OdGePoint3d>& sources, const std::vector<OdGePoint3d>& destinations,
                      bool scale, OdGeMatrix3d& result)
{
  if (sources.size() != destinations.size() || sources.empty() || sources.size() > 3)
    return false;
  if (sources.size() == 1)
  {
    result = OdGeMatrix3d::translation(destinations[0] - sources[0]);
    return true;
  }
  if (sources.size() == 2)
    return twoPairs(sources, destinations, scale, result);
  OdGeVector3d fx, fy, fz, tx, ty, tz;
  if (!frameOf(sources, fx, fy, fz) || !frameOf(destinations, tx, ty, tz))
    return false;
  // Both frames are of unit length and at right angles, so sizes are kept: the second point lands
  // on the destination line, not necessarily on the destination point.
  result.setToAlignCoordSys(sources[0], fx, fy, fz, destinations[0], tx, ty, tz);
  return true;
}

