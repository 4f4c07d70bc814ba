#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeLine3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GePlane.h>
#include <kit/GeRay3d.h>

namespace
{
OdGeVector3d checkedVector(const OdGeVector3d& v)
{
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || v.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eDegenerateGeometry);
  return v;
}

OdGeInterval intervalOf(const OdGeCurve3d& c)
{
  OdGeInterval iv;
  c.getInterval(iv);
  return iv;
}
}

// ---------------------------------------------------------------------------- common part

bool OdGeLinearEnt3d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kLinearEnt3d || OdGeCurve3d::isKindOf(entType);
}

OdGeVector3d OdGeLinearEnt3d::direction() const
{
  OdGeVector3d u = m_vector;
  return u.normalizeGetLength() == 0.0 ? OdGeVector3d::kIdentity : u;
}

void OdGeLinearEnt3d::getLine(OdGeLine3d& line) const { line.set(m_point, checkedVector(m_vector)); }

void OdGeLinearEnt3d::getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const
{
  plane.set(point, checkedVector(m_vector));
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
  double s = 0.0;
  if (!odge::intersectLines(m_point, m_vector, intervalOf(*this), other.m_point, other.m_vector, intervalOf(other), tol,
                            s))
    return false;
  intPnt = m_point + m_vector * s;
  return true;
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
  if (isParallelTo(plane, tol) || m_vector.isZeroLength(OdGeContext::gZeroTol))
    return false;
  OdGeVector3d n = plane.normal();
  double t = (plane.pointOnPlane() - m_point).dotProduct(n) / m_vector.dotProduct(n);
  OdGeInterval iv = intervalOf(*this);
  double margin = tol.equalPoint() / m_vector.length();
  if (t < iv.lowerBound() - margin || t > iv.upperBound() + margin)
    return false;
  intPnt = m_point + m_vector * odge::clampTo(t, iv.lowerBound(), iv.upperBound());
  return true;
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const
{
  return m_vector.isParallelTo(other.m_vector, tol);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return m_vector.isPerpendicularTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const
{
  return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return m_vector.isParallelTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const
{
  if (!isParallelTo(other, tol))
    return false;
  OdGeVector3d u = direction(), off = other.m_point - m_point;
  return (off - u * off.dotProduct(u)).length() <= tol.equalPoint();
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol& /*tol*/) const
{
  double vv = m_vector.lengthSqrd();
  return vv == 0.0 ? 0.0 : (point - m_point).dotProduct(m_vector) / vv;
}

double OdGeLinearEnt3d::paramAtLength(double datumParam, double len, bool posParamDir, double /*tol*/) const
{
  double speed = m_vector.length();
  if (speed == 0.0 || !std::isfinite(len))
    throw OdError(eDegenerateGeometry);
  double t = datumParam + (posParamDir ? len : -len) / speed;
  OdGeInterval iv = intervalOf(*this);
  return odge::clampTo(t, iv.lowerBound(), iv.upperBound());
}

bool OdGeLinearEnt3d::getGeomExtents(OdGeExtents3d& extents) const
{
  OdGeInterval iv = intervalOf(*this);
  if (!iv.isBounded())
    return false;
  extents = OdGeExtents3d();
  extents.addPoint(evalPoint(iv.lowerBound()));
  extents.addPoint(evalPoint(iv.upperBound()));
  return true;
}

OdGeEntity3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& xfm)
{
  OdGePoint3d base = xfm * m_point;
  OdGeVector3d v = xfm * (m_point + m_vector) - base;
  if (type() != OdGe::kLineSeg3d)
    checkedVector(v);
  m_point = base;
  m_vector = v;
  return *this;
}

OdGePoint3d OdGeLinearEnt3d::evaluate(double param, int numDeriv, OdGeVector3d* derivatives) const
{
  for (int i = 0; i < numDeriv; ++i)
    derivatives[i] = i == 0 ? m_vector : OdGeVector3d::kIdentity;
  return m_point + m_vector * param;
}

double OdGeLinearEnt3d::closestParamTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
  OdGeInterval iv = intervalOf(*this);
  return odge::clampTo(paramOf(point, tol), iv.lowerBound(), iv.upperBound());
}

void OdGeLinearEnt3d::closestParamsTo(const OdGeCurve3d& other, double& thisParam, double& otherParam,
                                      const OdGeTol& tol) const
{
  if (!other.isKindOf(OdGe::kLinearEnt3d))
  {
    OdGeCurve3d::closestParamsTo(other, thisParam, otherParam, tol);
    return;
  }
  const OdGeLinearEnt3d& line = static_cast<const OdGeLinearEnt3d&>(other);
  OdGeInterval a = intervalOf(*this), b = intervalOf(line);
  odge::closestOnLines(m_point, m_vector, a.lowerBound(), a.upperBound(), line.m_point, line.m_vector, b.lowerBound(),
                       b.upperBound(), thisParam, otherParam);
}

double OdGeLinearEnt3d::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return std::fabs(toParam - fromParam) * m_vector.length();
}

OdGeMatrix3d odgeMirroring(const OdGeLinearEnt3d& line)
{
  OdGeVector3d u = line.direction();
  if (u.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eDegenerateGeometry);
  OdGeVector3d b = line.pointOnLine().asVector();
  // p' = 2 (b + u u.(p - b)) - p
  OdGeMatrix3d m;
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 3; ++c)
      m.entry[r][c] = 2.0 * u[r] * u[c] - (r == c ? 1.0 : 0.0);
  OdGeVector3d t = b * 2.0 - u * (2.0 * u.dotProduct(b));
  for (unsigned r = 0; r < 3; ++r)
    m.entry[r][3] = t[r];
  return m;
}

// ---------------------------------------------------------------------------- unbounded line

const OdGeLine3d OdGeLine3d::kXAxis(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
const OdGeLine3d OdGeLine3d::kYAxis(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);
const OdGeLine3d OdGeLine3d::kZAxis(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);

#define GE_CURVE OdGeCurve3d
#define GE_ENTITY OdGeEntity3d
#define GE_LINE OdGeLine3d
#define GE_LINEAR OdGeLinearEnt3d
#define GE_LINESEG OdGeLineSeg3d
#define GE_LINE_KIND OdGe::kLine3d
#define GE_POINT OdGePoint3d
#define GE_RAY OdGeRay3d
#define GE_RAY_KIND OdGe::kRay3d
#define GE_VECTOR OdGeVector3d
#include "GeLinearEntBody.inl"
#undef GE_CURVE
#undef GE_ENTITY
#undef GE_LINE
#undef GE_LINEAR
#undef GE_LINESEG
#undef GE_LINE_KIND
#undef GE_POINT
#undef GE_RAY
#undef GE_RAY_KIND
#undef GE_VECTOR

void OdGeLineSeg3d::getBisector(OdGePlane& plane) const { plane.set(midPoint(), checkedVector(m_vector)); }

bool OdGeLineSeg3d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kLineSeg3d || OdGeLinearEnt3d::isKindOf(entType);
}

bool OdGeLineSeg3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeLineSeg3d& seg = static_cast<const OdGeLineSeg3d&>(other);
  return startPoint().isEqualTo(seg.startPoint(), tol) && endPoint().isEqualTo(seg.endPoint(), tol);
}

void OdGeLineSeg3d::getInterval(OdGeInterval& interval) const { interval.set(0.0, 1.0); }

bool OdGeLineSeg3d::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded())
    return false;
  set(evalPoint(interval.lowerBound()), evalPoint(interval.upperBound()));
  return true;
}

OdGeCurve3d& OdGeLineSeg3d::reverseParam()
{
  m_point += m_vector;
  m_vector.negate();
  return *this;
}

void OdGeLineSeg3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (param <= 0.0)
    piece2 = copy();
  else if (param >= 1.0)
    piece1 = copy();
  else
  {
    OdGePoint3d p = evalPoint(param);
    piece1 = new OdGeLineSeg3d(m_point, p);
    piece2 = new OdGeLineSeg3d(p, endPoint());
  }
}
