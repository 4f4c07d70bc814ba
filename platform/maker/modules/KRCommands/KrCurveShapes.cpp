/*
 * Pure geometry behind the curve commands: it works on the points, vectors and numbers passed in
 * and keeps no state. The axes come first, since the arc angles depend on which half axis turned
 * out longer. Impossible input gives false with the result untouched, or an OdError for the
 * spline.
 */
#include "KrCurveShapes.h"

#include <kit/DbSpline.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// The steepest turn of a circle that still leaves an ellipse to draw.
const double kMostRotation = 89.4 * kPi / 180.0;

OdGeVector3d flat(const OdGeVector3d& v) { return OdGeVector3d(v.x, v.y, 0.0); }
} // namespace

bool KrEllipseAxesByDistance(const OdGeVector3d& first, double distance, CKrEllipseAxes& axes)
{
  const OdGeVector3d axis = flat(first);
  const double length = axis.length();
  // Written as negated comparisons so that NaN is refused too.
  if (!(length > 0.0) || !(distance > 0.0) || !std::isfinite(distance))
    return false;
  axes.first = axis;
  axes.swapped = distance > length;
  if (!axes.swapped)
  {
    axes.major = axis;
    axes.ratio = distance / length;
  }
  else
  {
    // A quarter turn counterclockwise, scaled to the distance: first (10,0) with distance 20 gives
    // major (0,20), ratio 0.5.
    axes.major = OdGeVector3d(-axis.y, axis.x, 0.0) * (distance / length);
    axes.ratio = length / distance;
  }
  return true;
}

bool KrEllipseAxesByRotation(const OdGeVector3d& first, double angle, CKrEllipseAxes& axes)
{
  if (!(angle >= 0.0) || angle > kMostRotation + 1e-12)
    return false;
  return KrEllipseAxesByDistance(first, flat(first).length() * std::cos(angle), axes);
}

CKrEllipseAngles KrEllipseArcAngles(const CKrEllipseAxes& axes, double start, double end, bool arc)
{
  CKrEllipseAngles angles;
  if (!arc)
  {
    angles.end = 2.0 * kPi;
    return angles;
  }
  // The major axis is a quarter turn on from the first when they swapped.
  const double shift = axes.swapped ? kPi / 2.0 : 0.0;
  // Not normalized: 0 to 90 degrees from the first axis becomes -90 to 0 when swapped.
  angles.start = start - shift;
  angles.end = end - shift;
  return angles;
}

void KrFillSpline(const CKrSplineInput& input, OdDbSpline* spline)
{
  if (input.points.size() < 2)
    throw OdError(eInvalidInput);
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : input.points)
    points.append(p);
  OdGeVector3d start = input.startTangent, end = input.endTangent;
  if (input.closed)
  {
    points.append(input.points.front());
    if (start.isZeroLength())
    {
      // The chord runs from the last input point to the second. With two points these coincide, so
      // the tangent stays zero.
      const OdGeVector3d across = input.points[1] - input.points.back();
      start = across.isZeroLength() ? OdGeVector3d() : across.normal();
    }
    end = start;
  }
  spline->setFitData(points, 3, input.tolerance, start, end);
}

CKrDonut KrDonutOutline(const OdGePoint3d& center, double inside, double outside)
{
  CKrDonut donut;
  // Diameters 10 and 20 give a middle radius of 7.5 and a width of 5.
  const double middle = (inside + outside) / 4.0;
  donut.width = (outside - inside) / 2.0;
  donut.vertices[0] = {OdGePoint2d(center.x - middle, center.y), 1.0};
  donut.vertices[1] = {OdGePoint2d(center.x + middle, center.y), 1.0};
  return donut;
}

OdGeVector3d KrBisector(const OdGePoint3d& vertex, const OdGePoint3d& start, const OdGePoint3d& end)
{
  const OdGeVector3d u = flat(start - vertex).normal(), w = flat(end - vertex).normal();
  const OdGeVector3d sum = u + w;
  // Opposite unit vectors cancel, leaving nothing to normalize.
  if (sum.length() < 1e-9)
    return OdGeVector3d(-u.y, u.x, 0.0);
  return sum.normal();
}

bool KrParallelThrough(const OdGePoint3d& on, const OdGeVector3d& direction, const OdGePoint3d& side,
                       double distance, OdGePoint3d& base)
{
  const OdGeVector3d along = flat(direction);
  if (along.isZeroLength())
    return false;
  const OdGeVector3d across = OdGeVector3d(-along.y, along.x, 0.0).normal();
  // Signed distance, positive left of the direction. For a line along X and a side point at y =
  // -3, distance 2 puts the base at y = -2, a negative one at y = -3.
  const double s = flat(side - on).dotProduct(across);
  if (std::fabs(s) < 1e-9)
    return false;
  base = on + across * (distance < 0.0 ? s : (s > 0.0 ? distance : -distance));
  return true;
}
