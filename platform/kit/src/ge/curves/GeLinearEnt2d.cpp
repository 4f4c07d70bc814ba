#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeLine2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeRay2d.h>

namespace
{
OdGeVector2d checkedVector(const OdGeVector2d& v)
{
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eDegenerateGeometry);
  return v;
}

OdGeInterval intervalOf(const OdGeCurve2d& c)
{
  OdGeInterval iv;
  c.getInterval(iv);
  return iv;
}
}

// ---------------------------------------------------------------------------- common part

bool OdGeLinearEnt2d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kLinearEnt2d || OdGeCurve2d::isKindOf(entType);
}

OdGeVector2d OdGeLinearEnt2d::direction() const
{
  double len = m_vector.length();
  return len == 0.0 ? OdGeVector2d::kIdentity : m_vector / len;
}

void OdGeLinearEnt2d::getLine(OdGeLine2d& line) const { line.set(m_point, checkedVector(m_vector)); }

void OdGeLinearEnt2d::getPerpLine(const OdGePoint2d& point, OdGeLine2d& line) const
{
  line.set(point, checkedVector(m_vector).perpVector());
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& intPnt, const OdGeTol& tol) const
{
  double s = 0.0;
  if (!odge::intersectLines(m_point, m_vector, intervalOf(*this), other.m_point, other.m_vector, intervalOf(other), tol,
                            s))
    return false;
  intPnt = m_point + m_vector * s;
  return true;
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const
{
  return m_vector.isParallelTo(other.m_vector, tol);
}

bool OdGeLinearEnt2d::isPerpendicularTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const
{
  return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const
{
  if (!isParallelTo(other, tol))
    return false;
  OdGeVector2d u = direction(), off = other.m_point - m_point;
  return std::fabs(u.crossProduct(off)) <= tol.equalPoint();
}

double OdGeLinearEnt2d::paramOf(const OdGePoint2d& point, const OdGeTol& /*tol*/) const
{
  double vv = m_vector.lengthSqrd();
  return vv == 0.0 ? 0.0 : (point - m_point).dotProduct(m_vector) / vv;
}

double OdGeLinearEnt2d::paramAtLength(double datumParam, double len, bool posParamDir, double /*tol*/) const
{
  double speed = m_vector.length();
  if (speed == 0.0 || !std::isfinite(len))
    throw OdError(eDegenerateGeometry);
  double t = datumParam + (posParamDir ? len : -len) / speed;
  OdGeInterval iv = intervalOf(*this);
  return odge::clampTo(t, iv.lowerBound(), iv.upperBound());
}

bool OdGeLinearEnt2d::getGeomExtents(OdGeExtents2d& extents) const
{
  OdGeInterval iv = intervalOf(*this);
  if (!iv.isBounded())
    return false;
  extents = OdGeExtents2d();
  extents.addPoint(evalPoint(iv.lowerBound()));
  extents.addPoint(evalPoint(iv.upperBound()));
  return true;
}

OdGeEntity2d& OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& xfm)
{
  OdGePoint2d base = xfm * m_point;
  OdGeVector2d v = xfm * m_vector;
  if (type() != OdGe::kLineSeg2d)
    checkedVector(v);
  m_point = base;
  m_vector = v;
  return *this;
}

OdGePoint2d OdGeLinearEnt2d::evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const
{
  for (int i = 0; i < numDeriv; ++i)
    derivatives[i] = i == 0 ? m_vector : OdGeVector2d::kIdentity;
  return m_point + m_vector * param;
}

double OdGeLinearEnt2d::closestParamTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
  OdGeInterval iv = intervalOf(*this);
  return odge::clampTo(paramOf(point, tol), iv.lowerBound(), iv.upperBound());
}

void OdGeLinearEnt2d::closestParamsTo(const OdGeCurve2d& other, double& thisParam, double& otherParam,
                                      const OdGeTol& tol) const
{
  if (!other.isKindOf(OdGe::kLinearEnt2d))
  {
    OdGeCurve2d::closestParamsTo(other, thisParam, otherParam, tol);
    return;
  }
  const OdGeLinearEnt2d& line = static_cast<const OdGeLinearEnt2d&>(other);
  OdGeInterval a = intervalOf(*this), b = intervalOf(line);
  odge::closestOnLines(m_point, m_vector, a.lowerBound(), a.upperBound(), line.m_point, line.m_vector, b.lowerBound(),
                       b.upperBound(), thisParam, otherParam);
}

double OdGeLinearEnt2d::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return std::fabs(toParam - fromParam) * m_vector.length();
}

// ---------------------------------------------------------------------------- unbounded line

const OdGeLine2d OdGeLine2d::kXAxis(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis);
const OdGeLine2d OdGeLine2d::kYAxis(OdGePoint2d::kOrigin, OdGeVector2d::kYAxis);

#define GE_CURVE OdGeCurve2d
#define GE_ENTITY OdGeEntity2d
#define GE_LINE OdGeLine2d
#define GE_LINEAR OdGeLinearEnt2d
#define GE_LINESEG OdGeLineSeg2d
#define GE_LINE_KIND OdGe::kLine2d
#define GE_POINT OdGePoint2d
#define GE_RAY OdGeRay2d
#define GE_RAY_KIND OdGe::kRay2d
#define GE_VECTOR OdGeVector2d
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

void OdGeLineSeg2d::getBisector(OdGeLine2d& line) const { line.set(midPoint(), checkedVector(m_vector).perpVector()); }

bool OdGeLineSeg2d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kLineSeg2d || OdGeLinearEnt2d::isKindOf(entType);
}

bool OdGeLineSeg2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeLineSeg2d& seg = static_cast<const OdGeLineSeg2d&>(other);
  return startPoint().isEqualTo(seg.startPoint(), tol) && endPoint().isEqualTo(seg.endPoint(), tol);
}

void OdGeLineSeg2d::getInterval(OdGeInterval& interval) const { interval.set(0.0, 1.0); }

bool OdGeLineSeg2d::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded())
    return false;
  set(evalPoint(interval.lowerBound()), evalPoint(interval.upperBound()));
  return true;
}

OdGeCurve2d& OdGeLineSeg2d::reverseParam()
{
  m_point += m_vector;
  m_vector.negate();
  return *this;
}

void OdGeLineSeg2d::getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (param <= 0.0)
    piece2 = copy();
  else if (param >= 1.0)
    piece1 = copy();
  else
  {
    OdGePoint2d p = evalPoint(param);
    piece1 = new OdGeLineSeg2d(m_point, p);
    piece2 = new OdGeLineSeg2d(p, endPoint());
  }
}
