/*
 * Builds the planar elliptical arc from a circular arc, intersects it with lines and carries it
 * through affine transforms. The code common to both dimensions comes from GeEllipArcBody.inl,
 * which the GE_ macros turn into its 2d form.
 */
#include "GeArcMath.h"
#include "GeCircArcShared.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeLinearEnt2d.h>

namespace
{
bool finite(const OdGeVector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Subtracts from the minor axis its part along the major one: (2, 0) and (1, 3) give (1, 0) and
// (0, 1). Parallel or zero axes throw.
void unitAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis, OdGeVector2d& major, OdGeVector2d& minor)
{
  double len = majorAxis.length();
  if (!finite(majorAxis) || !(len > 0.0) || !finite(minorAxis))
    throw OdError(eInvalidInput);
  major = majorAxis / len;
  minor = minorAxis - major * minorAxis.dotProduct(major);
  double ml = minor.length();
  if (!(ml > 1e-12 * minorAxis.length()) || !(ml > 0.0))
    throw OdError(eInvalidInput);
  minor /= ml;
}
}

#define GE_D(name) name##2d
#define GE_DIMENSIONS 2
#include "GeEllipArcBody.inl"
#undef GE_D
#undef GE_DIMENSIONS

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGeCircArc2d& arc)
{
  // For a clockwise arc the minor axis is flipped, so the start and end angles carry over
  // unchanged.
  OdGeVector2d perp = arc.isClockWise() ? -arc.refVec().perpVector() : arc.refVec().perpVector();
  return set(arc.center(), arc.refVec(), perp, arc.radius(), arc.radius(), arc.startAng(), arc.endAng());
}

bool OdGeEllipArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                   const OdGeTol& tol) const
{
  odge::LineHits<OdGeLinearEnt2d, OdGePoint2d> hits(line, numInt);
  if (!hits.begin(tol) || m_majorRadius <= tol.equalPoint() || m_minorRadius <= tol.equalPoint())
    return false;
  odge::ellipseLineInPlane(*this, line.pointOnLine() - m_center, tol, hits);
  return hits.take(numInt, p1, p2);
}

OdGeEntity2d& OdGeEllipArc2d::transformBy(const OdGeMatrix2d& xfm)
{
  OdGePoint2d c = xfm * m_center;
  OdGeVector2d eu = xfm * m_majorAxis, ev = xfm * m_minorAxis;
  double cross = eu.crossProduct(ev);
  if (!finite(c.asVector()) || !std::isfinite(cross) || std::fabs(cross) <= 1e-12 * eu.length() * ev.length() ||
      cross == 0.0)
    throw OdError(eDegenerateGeometry);
  OdGeVector2d U, W;
  // A shear can leave the mapped radii oblique, such as (1, 0) and (1, 1), so perpendicular axes
  // must be found anew.
  double t0 = odge::principalAxes(eu * m_majorRadius, ev * m_minorRadius, U, W);
  double a = U.length(), b = W.length();
  OdGeVector2d major = a > 0.0 ? U / a : eu / eu.length();
  if (!(a > 0.0))
    t0 = 0.0;
  // With a zero minor radius the sign of cross picks the side, which keeps the direction of a
  // mirrored arc.
  OdGeVector2d minor = b > 0.0 ? W / b : (cross > 0.0 ? major.perpVector() : -major.perpVector());
  takeFrame(c, major, minor, a, b, t0);
  return *this;
}
