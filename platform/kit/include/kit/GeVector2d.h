// A direction and length in the plane.
#pragma once

#include <kit/Ge.h>
#include <kit/GeTol.h>
#include <kit/OdArray.h>

class OdGePoint2d;
class OdGeVector3d;

class KIT_EXPORT OdGeVector2d
{
public:
  constexpr OdGeVector2d() : x(0.0), y(0.0) {}
  constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGeVector2d kIdentity; // the zero vector
  static const OdGeVector2d kXAxis;
  static const OdGeVector2d kYAxis;

  OdGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the spatial cross product.
  double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }

  // The direction's angle from the X axis, counter-clockwise, 0 up to a full turn.
  double angle() const;
  // The angle between the two directions, 0 to pi.
  double angleTo(const OdGeVector2d& v) const;

  OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  OdGeVector2d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& flag);
  // The vector turned a quarter turn counter-clockwise.
  OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
  OdGeVector2d& rotateBy(double angle);
  // Mirrors the vector in the line through the origin along lineDirection.
  OdGeVector2d& mirror(const OdGeVector2d& lineDirection);
  OdGeVector2d& negate() { x = -x; y = -y; return *this; }

  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint2d asPoint() const;
  OdGeVector3d convert3d(double z = 0.0) const;

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
  OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
  OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
  OdGeVector2d operator/(double s) const { return OdGeVector2d(x / s, y / s); }
  OdGeVector2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGeVector2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  OdGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  OdGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

  double x, y;
};

inline OdGeVector2d operator*(double s, const OdGeVector2d& v) { return v * s; }

typedef OdArray<OdGeVector2d> OdGeVector2dArray;
