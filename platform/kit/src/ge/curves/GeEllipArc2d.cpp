#include "GeArcMath.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeLinearEnt2d.h>

namespace
{
bool finite(const OdGeVector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void checkRadius(double radius)
{
  if (!(radius >= 0.0) || !std::isfinite(radius))
    throw OdError(eInvalidInput);
}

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

OdGeEllipArc2d::OdGeEllipArc2d()
  : m_majorAxis(OdGeVector2d::kXAxis), m_minorAxis(OdGeVector2d::kYAxis), m_majorRadius(1.0), m_minorRadius(1.0),
    m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGeCircArc2d& arc) : OdGeEllipArc2d() { set(arc); }

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius)
  : OdGeEllipArc2d()
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng)
  : OdGeEllipArc2d()
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius, double minorRadius)
{
  return set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, odge::kTwoPi);
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng)
{
  checkRadius(majorRadius);
  checkRadius(minorRadius);
  OdGeVector2d major, minor;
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

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGeCircArc2d& arc)
{
  OdGeVector2d perp = arc.isClockWise() ? -arc.refVec().perpVector() : arc.refVec().perpVector();
  return set(arc.center(), arc.refVec(), perp, arc.radius(), arc.radius(), arc.startAng(), arc.endAng());
}

double OdGeEllipArc2d::radiusRatio() const { return m_majorRadius > 0.0 ? m_minorRadius / m_majorRadius : 0.0; }

bool OdGeEllipArc2d::isCircular(const OdGeTol& tol) const
{
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

OdGeEllipArc2d& OdGeEllipArc2d::setCenter(const OdGePoint2d& center)
{
  if (!finite(center.asVector()))
    throw OdError(eInvalidInput);
  m_center = center;
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setMajorRadius(double radius)
{
  checkRadius(radius);
  m_majorRadius = radius;
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setMinorRadius(double radius)
{
  checkRadius(radius);
  m_minorRadius = radius;
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis)
{
  OdGeVector2d major, minor;
  unitAxes(majorAxis, minorAxis, major, minor);
  m_majorAxis = major;
  m_minorAxis = minor;
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setAngles(double startAng, double endAng)
{
  odge::normalizeSweep(startAng, endAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

double OdGeEllipArc2d::paramFromAngle(double angle) const
{
  return odge::paramFromTrueAngle(m_majorRadius, m_minorRadius, angle);
}

double OdGeEllipArc2d::angleFromParam(double param) const
{
  return odge::trueAngleFromParam(m_majorRadius, m_minorRadius, param);
}

bool OdGeEllipArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                   const OdGeTol& tol) const
{
  numInt = 0;
  double a = m_majorRadius, b = m_minorRadius;
  OdGeVector2d d = line.evalPoint(1.0) - line.pointOnLine();
  if (d.isZeroLength(OdGeContext::gZeroTol) || a <= tol.equalPoint() || b <= tol.equalPoint())
    return false;
  OdGeInterval iv;
  line.getInterval(iv);
  double margin = tol.equalPoint() / d.length();
  OdGeVector2d w = line.pointOnLine() - m_center;
  double params[2];
  int k = odge::circleLine(1.0, OdGePoint2d(w.dotProduct(m_majorAxis) / a, w.dotProduct(m_minorAxis) / b),
                           OdGeVector2d(d.dotProduct(m_majorAxis) / a, d.dotProduct(m_minorAxis) / b),
                           tol.equalPoint() / std::max(a, b), params);
  OdGePoint2d found[2];
  int count = 0;
  double angTol = tol.equalPoint() / std::max(a, b);
  for (int i = 0; i < k; ++i)
  {
    if (params[i] < iv.lowerBound() - margin || params[i] > iv.upperBound() + margin)
      continue;
    OdGePoint2d q = line.evalPoint(odge::clampTo(params[i], iv.lowerBound(), iv.upperBound()));
    OdGeVector2d v = q - m_center;
    bool within = false;
    odge::angleOnArc(std::atan2(v.dotProduct(m_minorAxis) * a, v.dotProduct(m_majorAxis) * b), m_startAng, m_endAng,
                     angTol, within);
    if (within)
      found[count++] = q;
  }
  return odge::takeIntersections(found, count, numInt, p1, p2);
}

#define GE_CURVE OdGeCurve2d
#define GE_DIMENSIONS 2
#define GE_ELLIPSE OdGeEllipArc2d
#define GE_ELLIPSE_KIND OdGe::kEllipArc2d
#define GE_ENTITY OdGeEntity2d
#define GE_EXTENTS OdGeExtents2d
#include "GeEllipArcBody.inl"
#undef GE_CURVE
#undef GE_DIMENSIONS
#undef GE_ELLIPSE
#undef GE_ELLIPSE_KIND
#undef GE_ENTITY
#undef GE_EXTENTS

OdGeEntity2d& OdGeEllipArc2d::transformBy(const OdGeMatrix2d& xfm)
{
  OdGePoint2d c = xfm * m_center;
  OdGeVector2d eu = xfm * m_majorAxis, ev = xfm * m_minorAxis;
  double cross = eu.crossProduct(ev);
  if (!finite(c.asVector()) || !std::isfinite(cross) || std::fabs(cross) <= 1e-12 * eu.length() * ev.length() ||
      cross == 0.0)
    throw OdError(eDegenerateGeometry);
  OdGeVector2d U, W;
  double t0 = odge::principalAxes(eu * m_majorRadius, ev * m_minorRadius, U, W);
  double a = U.length(), b = W.length();
  OdGeVector2d major = a > 0.0 ? U / a : eu / eu.length();
  if (!(a > 0.0))
    t0 = 0.0;
  OdGeVector2d minor = b > 0.0 ? W / b : (cross > 0.0 ? major.perpVector() : -major.perpVector());
  m_center = c;
  m_majorAxis = major;
  m_minorAxis = minor;
  m_majorRadius = a;
  m_minorRadius = b;
  m_startAng -= t0;
  m_endAng -= t0;
  return *this;
}

OdGePoint2d OdGeEllipArc2d::evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const
{
  OdGeVector2d u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  for (int i = 1; i <= numDeriv; ++i)
  {
    double t = param + i * odge::kPi / 2;
    derivatives[i - 1] = u * std::cos(t) + v * std::sin(t);
  }
  return m_center + u * std::cos(param) + v * std::sin(param);
}

double OdGeEllipArc2d::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return odge::ellipseArcLength(m_majorRadius, m_minorRadius, fromParam, toParam);
}
