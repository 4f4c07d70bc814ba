// The planar circular arc. What it shares with the spatial one (OdGeCircArc3d)
// is in GeCircArcShared.h; what stays here differs by the plane: this arc
// turns by its sense (clockwise or not) in a fixed plane, the spatial one by
// the normal of its own plane, so building, comparing, reversing and
// transforming them differ.
#include "GeArcMath.h"
#include "GeCircArcShared.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeCircArc2d.h>
#include <kit/GeLinearEnt2d.h>

namespace
{
bool finite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

OdGe::ErrorCondition circleThrough(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                                   OdGePoint2d& center, bool& clockWise)
{
  const OdGeTol& tol = OdGeContext::gTol;
  if (p1.isEqualTo(p2, tol))
    return OdGe::kEqualArg1Arg2;
  if (p1.isEqualTo(p3, tol))
    return OdGe::kEqualArg1Arg3;
  if (p2.isEqualTo(p3, tol))
    return OdGe::kEqualArg2Arg3;
  OdGeVector2d u = p2 - p1, v = p3 - p1;
  double cross = u.crossProduct(v);
  if (std::fabs(cross) <= tol.equalVector() * u.length() * v.length())
    return OdGe::kLinearlyDependentArg1Arg2Arg3;
  double uu = u.lengthSqrd(), vv = v.lengthSqrd();
  center = p1 + OdGeVector2d(v.y * uu - u.y * vv, u.x * vv - v.x * uu) / (2.0 * cross);
  clockWise = cross < 0.0;
  return OdGe::kOk;
}
}

OdGeCircArc2d::OdGeCircArc2d()
  : m_radius(1.0), m_startAng(0.0), m_endAng(odge::kTwoPi), m_refVec(OdGeVector2d::kXAxis), m_clockWise(false)
{
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius) : OdGeCircArc2d() { set(center, radius); }

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                             const OdGeVector2d& refVec, bool isClockWise)
  : OdGeCircArc2d()
{
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3) : OdGeCircArc2d()
{
  set(p1, p2, p3);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius)
{
  return set(center, radius, 0.0, odge::kTwoPi, OdGeVector2d::kXAxis, false);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                                  const OdGeVector2d& refVec, bool isClockWise)
{
  odge::checkArcRadius(radius);
  double len = refVec.length();
  if (!(len > 0.0) || !std::isfinite(len) || !finite(center))
    throw OdError(eInvalidInput);
  odge::normalizeSweep(startAng, endAng);
  m_center = center;
  m_radius = radius;
  m_startAng = startAng;
  m_endAng = endAng;
  m_refVec = refVec / len;
  m_clockWise = isClockWise;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3)
{
  OdGeError status = OdGe::kOk;
  set(p1, p2, p3, status);
  if (status == OdGe::kLinearlyDependentArg1Arg2Arg3)
    throw OdError(eDegenerateGeometry);
  if (status != OdGe::kOk)
    throw OdError(eInvalidInput);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                                  OdGeError& status)
{
  OdGePoint2d c;
  bool cw = false;
  status = circleThrough(p1, p2, p3, c, cw);
  if (status != OdGe::kOk)
    return *this;
  OdGeCircArc2d arc(c, p1.distanceTo(c), 0.0, odge::kTwoPi, OdGeVector2d::kXAxis, cw);
  bool within = false;
  double a1 = arc.angleOf(p1, OdGeContext::gTol, within);
  double a3 = odge::angleFrom(arc.angleOf(p3, OdGeContext::gTol, within), a1);
  return set(c, arc.m_radius, a1, a3, OdGeVector2d::kXAxis, cw);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge)
{
  OdGeVector2d chord = endPoint - startPoint;
  double len = chord.length();
  if (!std::isfinite(bulge) || len <= OdGeContext::gTol.equalPoint())
    throw OdError(eInvalidInput);
  if (std::fabs(bulge) <= 1e-12)
    throw OdError(eDegenerateGeometry);
  double b = std::fabs(bulge);
  bool cw = bulge < 0.0;
  OdGeVector2d left = (chord / len).perpVector();
  if (cw)
    left.negate();
  OdGePoint2d c = startPoint + chord * 0.5 + left * (len * (1.0 - b * b) / (4.0 * b));
  double radius = len * (1.0 + b * b) / (4.0 * b);
  OdGeCircArc2d arc(c, radius, 0.0, odge::kTwoPi, OdGeVector2d::kXAxis, cw);
  bool within = false;
  double start = arc.angleOf(startPoint, OdGeContext::gTol, within);
  return set(c, radius, start, start + 4.0 * std::atan(b), OdGeVector2d::kXAxis, cw);
}

OdGeCircArc2d& OdGeCircArc2d::setCenter(const OdGePoint2d& center)
{
  if (!finite(center))
    throw OdError(eInvalidInput);
  m_center = center;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRadius(double radius)
{
  odge::checkArcRadius(radius);
  m_radius = radius;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setAngles(double startAng, double endAng)
{
  odge::normalizeSweep(startAng, endAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRefVec(const OdGeVector2d& refVec)
{
  double len = refVec.length();
  if (!(len > 0.0) || !std::isfinite(len))
    throw OdError(eInvalidInput);
  m_refVec = refVec / len;
  return *this;
}

bool OdGeCircArc2d::isInside(const OdGePoint2d& point, const OdGeTol& tol) const
{
  return point.distanceTo(m_center) < m_radius - tol.equalPoint();
}

double OdGeCircArc2d::angleOf(const OdGePoint2d& point, const OdGeTol& tol, bool& within) const
{
  return odge::arcAngleOf(point, m_center, m_refVec, perpVec(), m_radius, m_startAng, m_endAng, tol, within);
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const
{
  numInt = 0;
  OdGeVector2d d = line.evalPoint(1.0) - line.pointOnLine();
  if (d.isZeroLength(OdGeContext::gZeroTol))
    return false;
  OdGeInterval iv;
  line.getInterval(iv);
  double margin = tol.equalPoint() / d.length();
  double params[2];
  int n = odge::circleLine(m_radius, OdGePoint2d::kOrigin + (line.pointOnLine() - m_center), d, tol.equalPoint(),
                           params);
  OdGePoint2d found[2];
  int count = 0;
  for (int i = 0; i < n; ++i)
  {
    if (params[i] < iv.lowerBound() - margin || params[i] > iv.upperBound() + margin)
      continue;
    OdGePoint2d q = line.evalPoint(odge::clampTo(params[i], iv.lowerBound(), iv.upperBound()));
    bool within = false;
    angleOf(q, tol, within);
    if (within)
      found[count++] = q;
  }
  return odge::takeIntersections(found, count, numInt, p1, p2);
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const
{
  numInt = 0;
  OdGePoint2d pts[2];
  int n = odge::circleCircle(m_center, m_radius, arc.m_center, arc.m_radius, tol.equalPoint(), pts);
  OdGePoint2d found[2];
  int count = 0;
  for (int i = 0; i < n; ++i)
  {
    bool onThis = false, onOther = false;
    angleOf(pts[i], tol, onThis);
    arc.angleOf(pts[i], tol, onOther);
    if (onThis && onOther)
      found[count++] = pts[i];
  }
  return odge::takeIntersections(found, count, numInt, p1, p2);
}

bool OdGeCircArc2d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kCircArc2d || OdGeCurve2d::isKindOf(entType);
}

bool OdGeCircArc2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeCircArc2d& arc = static_cast<const OdGeCircArc2d&>(other);
  return m_center.isEqualTo(arc.m_center, tol) && std::fabs(m_radius - arc.m_radius) <= tol.equalPoint() &&
         m_clockWise == arc.m_clockWise && startPoint().isEqualTo(arc.startPoint(), tol) &&
         endPoint().isEqualTo(arc.endPoint(), tol) &&
         std::fabs((m_endAng - m_startAng) - (arc.m_endAng - arc.m_startAng)) <= tol.equalVector();
}

void OdGeCircArc2d::getInterval(OdGeInterval& interval) const { interval.set(m_startAng, m_endAng); }

bool OdGeCircArc2d::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded())
    return false;
  setAngles(interval.lowerBound(), interval.upperBound());
  return true;
}

bool OdGeCircArc2d::isPeriodic(double& period) const { return odge::arcIsPeriodic(m_startAng, m_endAng, period); }

double OdGeCircArc2d::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const
{
  bool within = false;
  return angleOf(point, tol, within);
}

double OdGeCircArc2d::paramAtLength(double datumParam, double len, bool posParamDir, double /*tol*/) const
{
  return odge::arcParamAtLength(m_radius, m_startAng, m_endAng, datumParam, len, posParamDir);
}

OdGeCurve2d& OdGeCircArc2d::reverseParam()
{
  // The other sense with angles negated gives the same points: a point at t
  // is now at -t.
  m_clockWise = !m_clockWise;
  double s = m_startAng;
  m_startAng = -m_endAng;
  m_endAng = -s;
  return *this;
}

void OdGeCircArc2d::getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (param <= m_startAng)
    piece2 = copy();
  else if (param >= m_endAng)
    piece1 = copy();
  else
  {
    OdGeCircArc2d* a = copy();
    a->m_endAng = param;
    OdGeCircArc2d* b = copy();
    b->m_startAng = param;
    piece1 = a;
    piece2 = b;
  }
}

bool OdGeCircArc2d::getGeomExtents(OdGeExtents2d& extents) const
{
  extents = OdGeExtents2d();
  odge::addArcExtents(*this, m_refVec, perpVec(), 2, extents);
  return true;
}

OdGeEntity2d& OdGeCircArc2d::transformBy(const OdGeMatrix2d& xfm)
{
  OdGePoint2d c = xfm * m_center;
  OdGeVector2d x = xfm * m_refVec, y = xfm * perpVec();
  double lx = x.length(), ly = y.length();
  if (!(lx > 0.0) || !(ly > 0.0) || !finite(c) || std::fabs(x.crossProduct(y)) <= 1e-12 * lx * ly)
    throw OdError(eDegenerateGeometry);
  if (std::fabs(lx - ly) > 1e-9 * std::max(lx, ly) || std::fabs(x.dotProduct(y)) > 1e-9 * lx * ly)
    throw OdError(eNotApplicable);
  m_center = c;
  m_refVec = x / lx;
  m_clockWise = m_refVec.perpVector().dotProduct(y) < 0.0;
  m_radius *= lx;
  return *this;
}

OdGePoint2d OdGeCircArc2d::evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const
{
  return odge::arcPoint(m_center, m_refVec, perpVec(), m_radius, param, numDeriv, derivatives);
}

double OdGeCircArc2d::closestParamTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
  if (point.isEqualTo(m_center, OdGeContext::gZeroTol) || m_radius == 0.0)
    return m_startAng;
  bool within = false;
  double t = angleOf(point, tol, within);
  if (within)
    return t;
  return evalPoint(m_startAng).distSqrdTo(point) <= evalPoint(m_endAng).distSqrdTo(point) ? m_startAng : m_endAng;
}

double OdGeCircArc2d::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return m_radius * std::fabs(toParam - fromParam);
}
