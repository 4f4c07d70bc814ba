/*
 * Does the planar vector and point arithmetic on plain x, y pairs. The direction tests first
 * reject vectors shorter than the tolerance, then compare normalised copies, so their operands
 * stay unchanged. Point operations reduce to vector ones: the offset from a reference point is
 * changed and added back.
 */
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector2d.h>
#include <kit/OdError.h>

#include <cmath>

const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);
const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

namespace
{
const double kTwoPi = 6.283185307179586476925286766559;
}

double OdGeVector2d::length() const { return std::hypot(x, y); }

double OdGeVector2d::angle() const
{
  double a = std::atan2(y, x);
  if (a < 0.0)
    a += kTwoPi;
  // Adding kTwoPi to a tiny negative angle can round to kTwoPi itself; mapping that to 0 keeps the
  // result in [0, kTwoPi).
  return a >= kTwoPi ? 0.0 : a;
}

double OdGeVector2d::angleTo(const OdGeVector2d& v) const
{
  // The absolute value drops the turning direction, so the result lies between 0 and pi. Neither
  // vector needs unit length, and small angles keep their precision, which an arc cosine would
  // lose.
  return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const
{
  OdGeVector2d v(*this);
  return v.normalize(tol);
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol)
{
  OdGe::ErrorCondition flag;
  return normalize(tol, flag);
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag)
{
  double len = length();
  // The zero test still guards the division when the tolerance is negative. On this path the
  // vector keeps its value, so normal() can return a vector that is not of unit length.
  if (len <= tol.equalVector() || len == 0.0)
  {
    flag = OdGe::k0This;
    return *this;
  }
  flag = OdGe::kOk;
  return *this /= len;
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle)
{
  double c = std::cos(angle), s = std::sin(angle);
  return set(x * c - y * s, x * s + y * c);
}

OdGeVector2d& OdGeVector2d::mirror(const OdGeVector2d& lineDirection)
{
  OdGeVector2d d = lineDirection;
  double len = d.length();
  if (len == 0.0)
    throw OdError(eInvalidInput);
  d /= len;
  // Keeps the part along the line and flips the part across it: (1, 2) mirrored about the x axis
  // becomes (1, -2).
  return *this = d * (2.0 * dotProduct(d)) - *this;
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const { return length() <= tol.equalVector(); }

bool OdGeVector2d::isUnitLength(const OdGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  // The cross product of unit vectors is the sine of their angle, so the tolerance bounds an
  // angle, not a distance, and opposite vectors pass too.
  return std::fabs(normal().crossProduct(v.normal())) <= tol.equalVector();
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return (normal() - v.normal()).length() <= tol.equalVector();
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

OdGePoint2d OdGeVector2d::asPoint() const { return OdGePoint2d(x, y); }

OdGeVector3d OdGeVector2d::convert3d(double zz) const { return OdGeVector3d(x, y, zz); }

// ----------------------------------------------------------------------------

double OdGePoint2d::distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }

bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTol& tol) const
{
  return distanceTo(p) <= tol.equalPoint();
}

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& wrtPoint)
{
  OdGeVector2d d = *this - wrtPoint;
  return *this = wrtPoint + d.rotateBy(angle);
}

OdGePoint2d& OdGePoint2d::scaleBy(double factor, const OdGePoint2d& wrtPoint)
{
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

OdGePoint3d OdGePoint2d::convert3d(double zz) const { return OdGePoint3d(x, y, zz); }
