#include "GeArcMath.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeLinearEnt3d.h>
#include <kit/GePlane.h>

namespace
{
bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void checkRadius(double radius)
{
  if (!(radius >= 0.0) || !std::isfinite(radius))
    throw OdError(eInvalidInput);
}

// Unit major axis and the unit minor axis made perpendicular to it.
void unitAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis, OdGeVector3d& major, OdGeVector3d& minor)
{
  major = majorAxis;
  if (!finite(major) || major.normalizeGetLength() == 0.0 || !finite(minorAxis))
    throw OdError(eInvalidInput);
  minor = minorAxis - major * minorAxis.dotProduct(major);
  if (minor.length() <= 1e-12 * minorAxis.length() || minor.normalizeGetLength() == 0.0)
    throw OdError(eInvalidInput);
}
}

OdGeEllipArc3d::OdGeEllipArc3d()
  : m_majorAxis(OdGeVector3d::kXAxis), m_minorAxis(OdGeVector3d::kYAxis), m_majorRadius(1.0), m_minorRadius(1.0),
    m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc) : OdGeEllipArc3d() { set(arc); }

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius)
  : OdGeEllipArc3d()
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng)
  : OdGeEllipArc3d()
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
  return set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, odge::kTwoPi);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng)
{
  checkRadius(majorRadius);
  checkRadius(minorRadius);
  OdGeVector3d major, minor;
  unitAxes(majorAxis, minorAxis, major, minor);
  odge::normalizeSweep(startAng, endAng);
  if (!finite(center.asVector()))
    throw OdError(eInvalidInput);
  m_center = center;
  m_majorAxis = major;
  m_minorAxis = minor;
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGeCircArc3d& arc)
{
  return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(),
             arc.startAng(), arc.endAng());
}

double OdGeEllipArc3d::radiusRatio() const { return m_majorRadius > 0.0 ? m_minorRadius / m_majorRadius : 0.0; }

bool OdGeEllipArc3d::isCircular(const OdGeTol& tol) const
{
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

OdGeEllipArc3d& OdGeEllipArc3d::setCenter(const OdGePoint3d& center)
{
  if (!finite(center.asVector()))
    throw OdError(eInvalidInput);
  m_center = center;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMajorRadius(double radius)
{
  checkRadius(radius);
  m_majorRadius = radius;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMinorRadius(double radius)
{
  checkRadius(radius);
  m_minorRadius = radius;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis)
{
  OdGeVector3d major, minor;
  unitAxes(majorAxis, minorAxis, major, minor);
  m_majorAxis = major;
  m_minorAxis = minor;
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng)
{
  odge::normalizeSweep(startAng, endAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

double OdGeEllipArc3d::paramFromAngle(double angle) const
{
  return odge::paramFromTrueAngle(m_majorRadius, m_minorRadius, angle);
}

double OdGeEllipArc3d::angleFromParam(double param) const
{
  return odge::trueAngleFromParam(m_majorRadius, m_minorRadius, param);
}

void OdGeEllipArc3d::getPlane(OdGePlane& plane) const { plane.set(m_center, m_majorAxis, m_minorAxis); }

double OdGeEllipArc3d::paramOfLocal(const OdGePoint3d& point, const OdGeTol& tol, bool& within) const
{
  OdGeVector3d w = point - m_center;
  double t = std::atan2(w.dotProduct(m_minorAxis) * m_majorRadius, w.dotProduct(m_majorAxis) * m_minorRadius);
  double r = std::max(m_majorRadius, m_minorRadius);
  return odge::angleOnArc(t, m_startAng, m_endAng, r > 0.0 ? tol.equalPoint() / r : odge::kPi, within);
}

bool OdGeEllipArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTol& tol) const
{
  numInt = 0;
  double a = m_majorRadius, b = m_minorRadius;
  OdGeVector3d d = line.evalPoint(1.0) - line.pointOnLine();
  if (d.isZeroLength(OdGeContext::gZeroTol) || a <= tol.equalPoint() || b <= tol.equalPoint())
    return false;
  OdGeInterval iv;
  line.getInterval(iv);
  double margin = tol.equalPoint() / d.length();
  OdGePoint3d found[2];
  int count = 0;
  auto keep = [&](double t) {
    if (t < iv.lowerBound() - margin || t > iv.upperBound() + margin)
      return;
    OdGePoint3d q = line.evalPoint(odge::clampTo(t, iv.lowerBound(), iv.upperBound()));
    bool within = false;
    paramOfLocal(q, tol, within);
    if (within && count < 2)
      found[count++] = q;
  };
  OdGeVector3d n = normal(), w = line.pointOnLine() - m_center;
  double height = w.dotProduct(n);
  if (d.isPerpendicularTo(n, tol))
  {
    if (std::fabs(height) > tol.equalPoint())
      return false;
    // Scaled so that the ellipse becomes the unit circle: the line stays a
    // line with the same parameters.
    double params[2];
    int k = odge::circleLine(1.0, OdGePoint2d(w.dotProduct(m_majorAxis) / a, w.dotProduct(m_minorAxis) / b),
                             OdGeVector2d(d.dotProduct(m_majorAxis) / a, d.dotProduct(m_minorAxis) / b),
                             tol.equalPoint() / std::max(a, b), params);
    for (int i = 0; i < k; ++i)
      keep(params[i]);
  }
  else
  {
    double t = -height / d.dotProduct(n);
    OdGePoint3d q = line.pointOnLine() + d * t;
    bool within = false;
    double s = paramOfLocal(q, OdGeContext::gZeroTol, within);
    if (evalPoint(s).distanceTo(q) <= tol.equalPoint() || closestPointTo(q).distanceTo(q) <= tol.equalPoint())
      keep(t);
  }
  return odge::takeIntersections(found, count, numInt, p1, p2);
}

bool OdGeEllipArc3d::intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTol& tol) const
{
  numInt = 0;
  OdGeVector3d np = plane.normal();
  double d0 = (m_center - plane.pointOnPlane()).dotProduct(np);
  double A = m_majorRadius * m_majorAxis.dotProduct(np), B = m_minorRadius * m_minorAxis.dotProduct(np);
  double roots[2];
  int n = odge::solveTrig(A, B, d0, tol.equalPoint(), roots);
  double r = std::max(m_majorRadius, m_minorRadius);
  double angTol = r > 0.0 ? tol.equalPoint() / r : odge::kPi;
  OdGePoint3d found[2];
  int count = 0;
  for (int i = 0; i < n; ++i)
  {
    bool within = false;
    double t = odge::angleOnArc(roots[i], m_startAng, m_endAng, angTol, within);
    if (within)
      found[count++] = evalPoint(t);
  }
  return odge::takeIntersections(found, count, numInt, p1, p2);
}

OdGePoint3d OdGeEllipArc3d::closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                                const OdGeTol& tol) const
{
  int n = 0;
  OdGePoint3d p1, p2;
  if (intersectWith(plane, n, p1, p2, tol))
  {
    pointOnPlane = p1;
    return p1;
  }
  OdGeVector3d np = plane.normal();
  double d0 = (m_center - plane.pointOnPlane()).dotProduct(np);
  double A = m_majorRadius * m_majorAxis.dotProduct(np), B = m_minorRadius * m_minorAxis.dotProduct(np);
  double phi = std::atan2(B, A);
  double candidates[4] = {m_startAng, m_endAng, phi, phi + odge::kPi};
  double bestT = m_startAng, best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 4; ++i)
  {
    bool within = true;
    double t = i < 2 ? candidates[i] : odge::angleOnArc(candidates[i], m_startAng, m_endAng, 0.0, within);
    double h = std::fabs(d0 + A * std::cos(t) + B * std::sin(t));
    if (within && h < best)
    {
      best = h;
      bestT = t;
    }
  }
  OdGePoint3d onArc = evalPoint(bestT);
  pointOnPlane = plane.closestPointTo(onArc, tol);
  return onArc;
}

#define GE_CURVE OdGeCurve3d
#define GE_DIMENSIONS 3
#define GE_ELLIPSE OdGeEllipArc3d
#define GE_ELLIPSE_KIND OdGe::kEllipArc3d
#define GE_ENTITY OdGeEntity3d
#define GE_EXTENTS OdGeExtents3d
#include "GeEllipArcBody.inl"
#undef GE_CURVE
#undef GE_DIMENSIONS
#undef GE_ELLIPSE
#undef GE_ELLIPSE_KIND
#undef GE_ENTITY
#undef GE_EXTENTS

OdGeEntity3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& xfm)
{
  OdGePoint3d c = xfm * m_center;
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
  OdGeVector3d minor = b > 0.0 ? W / b : n.crossProduct(major).normal(OdGeContext::gZeroTol);
  m_center = c;
  m_majorAxis = major;
  m_minorAxis = minor;
  m_majorRadius = a;
  m_minorRadius = b;
  m_startAng -= t0;
  m_endAng -= t0;
  return *this;
}

OdGePoint3d OdGeEllipArc3d::evaluate(double param, int numDeriv, OdGeVector3d* derivatives) const
{
  OdGeVector3d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  for (int i = 1; i <= numDeriv; ++i)
  {
    double t = param + i * odge::kPi / 2;
    derivatives[i - 1] = u * std::cos(t) + v * std::sin(t);
  }
  return m_center + u * std::cos(param) + v * std::sin(param);
}

double OdGeEllipArc3d::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return odge::ellipseArcLength(m_majorRadius, m_minorRadius, fromParam, toParam);
}
