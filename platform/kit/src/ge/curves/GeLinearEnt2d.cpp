/*
 * Implements the planar side of straight entities held as a base point and a vector. The included
 * body is the one the spatial file uses too, with GE_D supplying the 2d suffix.
 */
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeLine2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeRay2d.h>

namespace
{
// Passes the vector through unscaled, so callers can validate it inside an expression.
OdGeVector2d checkedVector(const OdGeVector2d& v)
{
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eDegenerateGeometry);
  return v;
}
}

#define GE_D(name) name##2d
#include "GeLinearEntBody.inl"
#undef GE_D

// ---------------------------------------------------------------------------- what differs by the dimension

OdGeVector2d OdGeLinearEnt2d::direction() const
{
  double len = m_vector.length();
  return len == 0.0 ? OdGeVector2d::kIdentity : m_vector / len;
}

void OdGeLinearEnt2d::getPerpLine(const OdGePoint2d& point, OdGeLine2d& line) const
{
  line.set(point, checkedVector(m_vector).perpVector());
}

bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const
{
  if (!isParallelTo(other, tol))
    return false;
  // As u has unit length, the cross product is the distance of the other base point from this
  // line.
  OdGeVector2d u = direction(), off = other.m_point - m_point;
  return std::fabs(u.crossProduct(off)) <= tol.equalPoint();
}

OdGeEntity2d& OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& xfm)
{
  OdGePoint2d base = xfm * m_point;
  OdGeVector2d v = xfm * m_vector;
  // A segment may shrink to a point, but other types need a direction. Checking before the
  // assignments leaves the entity unchanged on a throw.
  if (type() != OdGe::kLineSeg2d)
    checkedVector(v);
  m_point = base;
  m_vector = v;
  return *this;
}

// ---------------------------------------------------------------------------- unbounded line

const OdGeLine2d OdGeLine2d::kXAxis(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis);
const OdGeLine2d OdGeLine2d::kYAxis(OdGePoint2d::kOrigin, OdGeVector2d::kYAxis);

void OdGeLineSeg2d::getBisector(OdGeLine2d& line) const { line.set(midPoint(), checkedVector(m_vector).perpVector()); }
