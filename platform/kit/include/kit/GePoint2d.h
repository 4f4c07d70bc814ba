// A position in the plane.
#pragma once

#include <kit/GeVector2d.h>

class OdGePoint3d;

class KIT_EXPORT OdGePoint2d
{
public:
  constexpr OdGePoint2d() : x(0.0), y(0.0) {}
  constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGePoint2d kOrigin;

  OdGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double distanceTo(const OdGePoint2d& p) const;
  double distSqrdTo(const OdGePoint2d& p) const { return (*this - p).lengthSqrd(); }
  bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& wrtPoint = kOrigin);
  OdGePoint2d& scaleBy(double factor, const OdGePoint2d& wrtPoint = kOrigin);

  OdGeVector2d asVector() const { return OdGeVector2d(x, y); }
  OdGePoint3d convert3d(double z = 0.0) const;

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
  OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
  OdGePoint2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGePoint2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  OdGePoint2d operator*(double s) const { return OdGePoint2d(x * s, y * s); }
  OdGePoint2d operator/(double s) const { return OdGePoint2d(x / s, y / s); }
  // Equality within the global tolerance.
  bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

  double x, y;
};

typedef OdArray<OdGePoint2d> OdGePoint2dArray;
