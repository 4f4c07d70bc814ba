/*
 * Implements the spatial side of straight entities held as a base point and a vector, including
 * their relations to planes. The planar entity class forwards its line queries here. Parameters
 * count in multiples of the stored vector, so distances must be divided by its length before they
 * are compared with them.
 */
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
}

#define GE_D(name) name##3d
#include "GeLinearEntBody.inl"
#undef GE_D

// ---------------------------------------------------------------------------- what differs by the dimension

OdGeVector3d OdGeLinearEnt3d::direction() const
{
  OdGeVector3d u = m_vector;
  return u.normalizeGetLength() == 0.0 ? OdGeVector3d::kIdentity : u;
}

void OdGeLinearEnt3d::getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const
{
  plane.set(point, checkedVector(m_vector));
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
  // A line lying in the plane also gives false, since it has no single common point. Past this
  // test the division below has a usable denominator.
  if (isParallelTo(plane, tol) || m_vector.isZeroLength(OdGeContext::gZeroTol))
    return false;
  OdGeVector3d n = plane.normal();
  // From (0, 0, 2) along (0, 0, -4) to the plane z = 0, t is -2 / -4 = 0.5.
  double t = (plane.pointOnPlane() - m_point).dotProduct(n) / m_vector.dotProduct(n);
  OdGeInterval iv = intervalOf(*this);
  // A point tolerance of 0.01 on a vector of length 10 becomes a parameter margin of 0.001.
  double margin = tol.equalPoint() / m_vector.length();
  if (t < iv.lowerBound() - margin || t > iv.upperBound() + margin)
    return false;
  // A hit accepted within the margin is pulled back to the end of the entity.
  intPnt = m_point + m_vector * odge::clampTo(t, iv.lowerBound(), iv.upperBound());
  return true;
}

bool OdGeLinearEnt3d::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return m_vector.isPerpendicularTo(plane.normal(), tol);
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
  // Removing the part of the offset along u leaves its perpendicular distance from the line.
  return (off - u * off.dotProduct(u)).length() <= tol.equalPoint();
}

OdGeEntity3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& xfm)
{
  OdGePoint3d base = xfm * m_point;
  // The difference of two mapped points cancels the translation.
  OdGeVector3d v = xfm * (m_point + m_vector) - base;
  if (type() != OdGe::kLineSeg3d)
    checkedVector(v);
  m_point = base;
  m_vector = v;
  return *this;
}

OdGeMatrix3d odgeMirroring(const OdGeLinearEnt3d& line)
{
  // Mirroring about a line in space is a half turn: for the x axis, y and z change sign.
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

void OdGeLineSeg3d::getBisector(OdGePlane& plane) const { plane.set(midPoint(), checkedVector(m_vector)); }
