// A direction and length in space.
#pragma once

#include <kit/Ge.h>
#include <kit/GeTol.h>
#include <kit/OdArray.h>

class OdGeMatrix3d;
class OdGePlanarEnt;
class OdGePoint3d;

class KIT_EXPORT OdGeVector3d
{
public:
  constexpr OdGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGeVector3d kIdentity; // the zero vector
  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  OdGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const
  {
    return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }

  // The unit vector of this direction; a vector of zero length (within the
  // tolerance) comes back unchanged.
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  // As normalize; flag is k0This (and the vector unchanged) for a zero-length vector.
  OdGeVector3d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag);
  // Normalizes and returns the former length (0 for a zero-length vector, left unchanged).
  double normalizeGetLength(double tol = 1e-300);

  // The angle between the two directions, 0 to pi.
  double angleTo(const OdGeVector3d& v) const;
  // The angle from this direction to v counter-clockwise about reference,
  // 0 up to (not including) a full turn.
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;

  // The angle of this vector's projection onto the plane, measured from the
  // plane's u axis counter-clockwise about its normal, 0 up to (not
  // including) a full turn; 0 when the projection has no length.
  double angleOnPlane(const OdGePlanarEnt& plane) const;

  // A unit vector perpendicular to this one: the X axis that the arbitrary
  // axis rule gives for this vector as the Z axis.
  OdGeVector3d perpVector() const;
  // The component of this vector perpendicular to planeNormal.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;

  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  // Direction tests compare unit vectors against tol.equalVector(); any test
  // with a zero-length vector is false (and flag tells which one was zero).
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& flag) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& flag) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& flag) const;

  // Applies the matrix without its translation.
  OdGeVector3d& transformBy(const OdGeMatrix3d& m);
  // Turns the vector by angle (radians, counter-clockwise) about axis;
  // a zero-length axis raises eInvalidAxis.
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  // Mirrors the vector in the plane through the origin with the given normal.
  OdGeVector3d& mirror(const OdGeVector3d& planeNormal);
  OdGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }

  // 0, 1 or 2: the index of the component with the largest magnitude.
  unsigned int largestElement() const;
  OdGePoint3d asPoint() const;

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
  OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
  OdGeVector3d operator/(double s) const { return OdGeVector3d(x / s, y / s, z / s); }
  OdGeVector3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGeVector3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OdGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  OdGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  // Equality within the global tolerance.
  bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }

  double x, y, z;
};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v) { return v * s; }
// The matrix applied to the vector (without translation).
KIT_EXPORT OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);

typedef OdArray<OdGeVector3d> OdGeVector3dArray;
