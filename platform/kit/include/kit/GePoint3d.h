// A position in space.
#pragma once

#include <kit/GeVector3d.h>

class OdGePoint2d;
class OdGePlanarEnt;

class KIT_EXPORT OdGePoint3d
{
public:
  constexpr OdGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGePoint3d kOrigin;

  OdGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  double distanceTo(const OdGePoint3d& p) const;
  double distSqrdTo(const OdGePoint3d& p) const { return (*this - p).lengthSqrd(); }
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint3d& transformBy(const OdGeMatrix3d& m);
  OdGePoint3d& setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p);
  // Turns the point by angle about the axis through wrtPoint.
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint = kOrigin);
  // this = wrtPoint + factor * (this - wrtPoint); any factor, also 0 or negative.
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& wrtPoint = kOrigin);
  // Mirrors the point in the plane through pointOnPlane with the given normal.
  OdGePoint3d& mirror(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal);
  // The foot of the perpendicular on the plane through pointOnPlane with the given normal.
  OdGePoint3d orthoProject(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal) const;
  // The point moved along the direction onto the plane.
  OdGePoint3d project(const OdGePlanarEnt& plane, const OdGeVector3d& direction) const;
  OdGePoint3d orthoProject(const OdGePlanarEnt& plane) const;

  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
  OdGePoint2d convert2d() const;

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
  OdGePoint3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGePoint3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OdGePoint3d operator*(double s) const { return OdGePoint3d(x * s, y * s, z * s); }
  OdGePoint3d operator/(double s) const { return OdGePoint3d(x / s, y / s, z / s); }
  OdGePoint3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  OdGePoint3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  // Equality within the global tolerance.
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

  double x, y, z;
};

inline OdGePoint3d operator*(double s, const OdGePoint3d& p) { return p * s; }
KIT_EXPORT OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);

typedef OdArray<OdGePoint3d> OdGePoint3dArray;
