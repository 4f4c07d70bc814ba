/*
 * Intersects the spatial elliptical arc with lines and planes, finds its closest point to a plane
 * and carries it through affine transforms. Plane queries reduce the arc to its height above the
 * plane as a function of the angle. Line queries work within the arc's own plane, or at the single
 * point where the line pierces it.
 */
#include "GeArcMath.h"
#include "GeCircArcShared.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeLinearEnt3d.h>
#include <kit/GePlane.h>

namespace
{
bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit major axis and the unit minor axis made perpendicular to it.
void unitAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis, OdGeVector3d& major, OdGeVector3d& minor)
{
  major = majorAxis;
  if (!finite(major) || major.normalizeGetLength() == 0.0 || !finite(minorAxis))
    throw OdError(eInvalidInput);
  minor = minorAxis - major * minorAxis.dotProduct(major);
  // The relative limit rejects a minor axis nearly parallel to the major one at any scale; a zero
  // axis fails too, as 0 <= 0.
  if (minor.length() <= 1e-12 * minorAxis.length() || minor.normalizeGetLength() == 0.0)
    throw OdError(eInvalidInput);
}

// Gives the terms of the height h0 + A cos t + B sin t. With h0 = 1, A = 2 and B = 0 the full
// ellipse meets the plane at 120 and 240 degrees.
odge::SweepHeight heightAbove(const OdGeEllipArc3d& arc, const OdGePlanarEnt& plane)
{
  OdGeVector3d np = plane.normal();
  return {(arc.center() - plane.pointOnPlane()).dotProduct(np), arc.majorRadius() * arc.majorAxis().dotProduct(np),
          arc.minorRadius() * arc.minorAxis().dotProduct(np)};
}
}

#define GE_D(name) name##3d
#define GE_DIMENSIONS 3
#include "GeEllipArcBody.inl"
#undef GE_D
#undef GE_DIMENSIONS

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGeCircArc3d& arc)
{
  return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(),
             arc.startAng(), arc.endAng());
}

void OdGeEllipArc3d::getPlane(OdGePlane& plane) const { plane.set(m_center, m_majorAxis, m_minorAxis); }

double OdGeEllipArc3d::paramOfLocal(const OdGePoint3d& point, const OdGeTol& tol, bool& within) const
{
  return odge::ellipseAngleOf(*this, point, tol, within);
}

bool OdGeEllipArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTol& tol) const
{
  odge::LineHits<OdGeLinearEnt3d, OdGePoint3d> hits(line, numInt);
  if (!hits.begin(tol) || m_majorRadius <= tol.equalPoint() || m_minorRadius <= tol.equalPoint())
    return false;
  const OdGeVector3d& d = hits.step();
  OdGeVector3d n = normal(), w = line.pointOnLine() - m_center;
  double height = w.dotProduct(n);
  if (d.isPerpendicularTo(n, tol))
  {
    if (std::fabs(height) > tol.equalPoint())
      return false;
    odge::ellipseLineInPlane(*this, w, tol, hits);
  }
  else
  {
    // Solves height + t * d.n = 0, where d.n is not zero because the parallel case was taken
    // above. Height 5 and d.n = -2 give t = 2.5.
    double t = -height / d.dotProduct(n);
    OdGePoint3d q = line.pointOnLine() + d * t;
    bool within = false;
    double s = paramOfLocal(q, OdGeContext::gZeroTol, within);
    // The point at q's own angle is the cheaper test; on an ellipse it need not be the nearest, so
    // a miss is tried again with the closest point.
    if (evalPoint(s).distanceTo(q) <= tol.equalPoint() || closestPointTo(q).distanceTo(q) <= tol.equalPoint())
      hits.keepAt(t, [&](const OdGePoint3d& p) {
        bool on = false;
        paramOfLocal(p, tol, on);
        return on;
      });
  }
  return hits.take(numInt, p1, p2);
}

bool OdGeEllipArc3d::intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTol& tol) const
{
  double r = std::max(m_majorRadius, m_minorRadius);
  // Turns the length tolerance into an angle on the larger radius: 0.01 on radius 5 gives 0.002.
  // Zero radii take pi, which avoids the division.
  double angTol = r > 0.0 ? tol.equalPoint() / r : odge::kPi;
  return odge::sweepCutsPlane(*this, heightAbove(*this, plane), angTol, tol, numInt, p1, p2);
}

OdGePoint3d OdGeEllipArc3d::closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                                const OdGeTol& tol) const
{
  return odge::sweepClosestToPlane(*this, plane, heightAbove(*this, plane), pointOnPlane, tol);
}

OdGeEntity3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& xfm)
{
  OdGePoint3d c = xfm * m_center;
  // Differences of mapped points keep the translation out of the axes.
  OdGeVector3d eu = xfm * (m_center + m_majorAxis) - c, ev = xfm * (m_center + m_minorAxis) - c;
  OdGeVector3d n = eu.crossProduct(ev);
  if (!finite(c.asVector()) || !finite(n) || n.length() <= 1e-12 * eu.length() * ev.length() ||
      n.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eDegenerateGeometry);
  n.normalize(OdGeContext::gZeroTol);
  OdGeVector3d U, W;
  double t0 = odge::principalAxes(eu * m_majorRadius, ev * m_minorRadius, U, W);
  double a = U.length(), b = W.length();
  OdGeVector3d major = a > 0.0 ? U / a : eu.normal(OdGeContext::gZeroTol);
  if (!(a > 0.0))
    t0 = 0.0;
  // Since n comes from the mapped axes, its cross product with major keeps the arc's direction
  // even after a mirroring.
  OdGeVector3d minor = b > 0.0 ? W / b : n.crossProduct(major).normal(OdGeContext::gZeroTol);
  takeFrame(c, major, minor, a, b, t0);
  return *this;
}
