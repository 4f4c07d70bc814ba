/*
 * Does the spatial vector and point arithmetic, including products with a 4 x 4 matrix. Vectors
 * are transformed as directions, without translation, while points take the translation and the
 * homogeneous divide. The direction tests share one zero-length check that reports which operand
 * failed, then compare normalised copies. Point rotation, mirroring and projection work on the
 * offset from a reference point and leave the mathematics to the vector methods.
 */
#include <kit/GeMatrix3d.h>
#include <kit/GePlanarEnt.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/OdError.h>

#include <cmath>

const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);
const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

namespace
{
const double kTwoPi = 6.283185307179586476925286766559;

// Shared start of the direction tests: both vectors must have a length.
bool bothNonZero(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTol& tol, OdGe::ErrorCondition& flag)
{
  // The order decides the report: when both vectors are too short, the flag names this one,
  // k0This.
  if (a.isZeroLength(tol)) { flag = OdGe::k0This; return false; }
  if (b.isZeroLength(tol)) { flag = OdGe::k0Arg1; return false; }
  flag = OdGe::kOk;
  return true;
}
}

double OdGeVector3d::length() const { return std::hypot(x, y, z); }

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const
{
  OdGeVector3d v(*this);
  return v.normalize(tol);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol)
{
  OdGe::ErrorCondition flag;
  return normalize(tol, flag);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag)
{
  double len = length();
  if (len <= tol.equalVector() || len == 0.0)
  {
    flag = OdGe::k0This;
    return *this;
  }
  flag = OdGe::kOk;
  return *this /= len;
}

double OdGeVector3d::normalizeGetLength(double tol)
{
  double len = length();
  // A return of 0.0 means the vector was too short and was left unchanged. rotateBy and mirror use
  // this to detect an axis or normal without a direction.
  if (len <= tol || len == 0.0)
    return 0.0;
  *this /= len;
  return len;
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const
{
  // The length of a cross product is never negative, so this angle lies between 0 and pi and has
  // no turning sense.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const
{
  double a = angleTo(v);
  // The cross product points along the axis of the turn from this vector to v. If it opposes the
  // reference, the turn seen from there is the long way round: from the x axis to (0, -1, 0) about
  // z gives three quarters of a turn, not one quarter.
  if (crossProduct(v).dotProduct(reference) < 0.0)
    a = kTwoPi - a;
  // Subtracting a tiny angle can round back to kTwoPi, which must count as 0.
  return a >= kTwoPi ? 0.0 : a;
}

double OdGeVector3d::angleOnPlane(const OdGePlanarEnt& plane) const
{
  OdGePoint3d origin;
  OdGeVector3d uAxis, vAxis;
  plane.get(origin, uAxis, vAxis);
  const OdGeVector3d normal = plane.normal();
  const OdGeVector3d projected = orthoProject(normal);
  // The u axis is flattened in the same way as the vector, so both are perpendicular to the
  // normal. Their cross product then lies along the normal, and its sign reliably gives the sense
  // of the turn.
  const OdGeVector3d reference = uAxis.orthoProject(normal);
  // A vector along the normal leaves no direction in the plane to measure, so the angle is
  // reported as 0.
  if (projected.isZeroLength(OdGeContext::gZeroTol) || reference.isZeroLength(OdGeContext::gZeroTol))
    return 0.0;
  return reference.angleTo(projected, normal);
}

OdGeVector3d OdGeVector3d::perpVector() const
{
  OdGeVector3d n = normal(OdGeContext::gZeroTol);
  const double limit = 1.0 / 64.0;
  // Crossing with z would nearly vanish for a vector close to the z axis, so y takes over when
  // both x and y of the unit vector are below the limit. For (0, 0, 1) the result is (1, 0, 0).
  OdGeVector3d xAxis = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis.crossProduct(n)
                                                                           : kZAxis.crossProduct(n);
  return xAxis.normalize(OdGeContext::gZeroTol);
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const
{
  double nn = planeNormal.lengthSqrd();
  if (nn == 0.0)
    return *this;
  // Dividing by the squared length lets the normal have any non-zero length; a zero normal was
  // handled above by returning the vector unprojected.
  return *this - planeNormal * (dotProduct(planeNormal) / nn);
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const { return length() <= tol.equalVector(); }

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  OdGe::ErrorCondition flag;
  return isParallelTo(v, tol, flag);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& flag) const
{
  if (!bothNonZero(*this, v, tol, flag))
    return false;
  return normal().crossProduct(v.normal()).length() <= tol.equalVector();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  OdGe::ErrorCondition flag;
  return isCodirectionalTo(v, tol, flag);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& flag) const
{
  if (!bothNonZero(*this, v, tol, flag))
    return false;
  // This is the distance between the tips of the unit vectors: 0 for equal directions and 2 for
  // opposite ones, which therefore fail here but pass isParallelTo.
  return (normal() - v.normal()).length() <= tol.equalVector();
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
  OdGe::ErrorCondition flag;
  return isPerpendicularTo(v, tol, flag);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& flag) const
{
  if (!bothNonZero(*this, v, tol, flag))
    return false;
  return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m) { return *this = m * *this; }

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
  OdGeVector3d k = axis;
  if (k.normalizeGetLength() == 0.0)
    throw OdError(eInvalidAxis);
  double c = std::cos(angle), s = std::sin(angle);
  // Rodrigues' formula: the part along k stays and the part across it turns by the right-hand
  // rule. The whole right side is computed from the old value before it is assigned. A quarter
  // turn of (1, 0, 0) about z gives (0, 1, 0).
  return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
}

OdGeVector3d& OdGeVector3d::mirror(const OdGeVector3d& planeNormal)
{
  OdGeVector3d n = planeNormal;
  if (n.normalizeGetLength() == 0.0)
    throw OdError(eInvalidInput);
  // Removing the normal component once would land on the plane; removing it twice reaches the
  // mirror image. With a z normal, (1, 2, 3) becomes (1, 2, -3).
  return *this -= n * (2.0 * dotProduct(n));
}

unsigned int OdGeVector3d::largestElement() const
{
  double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  // Ties go to the lower index, so (2, -2, 1) gives 0.
  if (ax >= ay && ax >= az)
    return 0;
  return ay >= az ? 1 : 2;
}

OdGePoint3d OdGeVector3d::asPoint() const { return OdGePoint3d(x, y, z); }

OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
  // The fourth column is left out because a direction has no position, so translation must not
  // change it.
  return OdGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                      m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                      m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}

// ----------------------------------------------------------------------------

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }

bool OdGePoint3d::isEqualTo(const OdGePoint3d& p, const OdGeTol& tol) const
{
  return distanceTo(p) <= tol.equalPoint();
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m) { return *this = m * *this; }

OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p) { return *this = m * p; }

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint)
{
  OdGeVector3d d = *this - wrtPoint;
  // If the axis has no length, the vector's rotateBy throws before the assignment, so the point
  // keeps its position.
  return *this = wrtPoint + d.rotateBy(angle, axis);
}

OdGePoint3d& OdGePoint3d::scaleBy(double factor, const OdGePoint3d& wrtPoint)
{
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

OdGePoint3d& OdGePoint3d::mirror(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal)
{
  OdGeVector3d d = *this - pointOnPlane;
  return *this = pointOnPlane + d.mirror(planeNormal);
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal) const
{
  return pointOnPlane + (*this - pointOnPlane).orthoProject(planeNormal);
}

OdGePoint2d OdGePoint3d::convert2d() const { return OdGePoint2d(x, y); }

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
  const auto& e = m.entry;
  double rx = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
  double ry = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
  double rz = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
  double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  // A matrix whose last row is 0, 0, 0, 1 gives w = 1 and needs no division. For w = 0 the
  // quotient does not exist, so the undivided coordinates are returned.
  if (w != 1.0 && w != 0.0)
    return OdGePoint3d(rx / w, ry / w, rz / w);
  return OdGePoint3d(rx, ry, rz);
}
