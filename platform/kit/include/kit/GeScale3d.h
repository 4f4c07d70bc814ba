// Scale factors along the three axes.
#pragma once

#include <kit/GeTol.h>

class OdGeMatrix3d;

class KIT_EXPORT OdGeScale3d
{
public:
  constexpr OdGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
  constexpr explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr OdGeScale3d(double xFactor, double yFactor, double zFactor) : sx(xFactor), sy(yFactor), sz(zFactor) {}

  static const OdGeScale3d kIdentity;

  OdGeScale3d& set(double xFactor, double yFactor, double zFactor) { sx = xFactor; sy = yFactor; sz = zFactor; return *this; }

  OdGeScale3d operator*(const OdGeScale3d& s) const { return OdGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz); }
  OdGeScale3d operator*(double f) const { return OdGeScale3d(sx * f, sy * f, sz * f); }
  OdGeScale3d& operator*=(const OdGeScale3d& s) { sx *= s.sx; sy *= s.sy; sz *= s.sz; return *this; }
  OdGeScale3d& operator*=(double f) { sx *= f; sy *= f; sz *= f; return *this; }
  OdGeScale3d& setToProduct(const OdGeScale3d& a, const OdGeScale3d& b) { return *this = a * b; }

  // The reciprocal factors; a zero factor raises eInvalidInput.
  OdGeScale3d inverse() const;
  OdGeScale3d& invert() { return *this = inverse(); }

  // The scaling about the origin as a matrix.
  void getMatrix(OdGeMatrix3d& m) const;
  // Reads the lengths of the matrix's three axes (the sign of a mirroring
  // goes to the X factor).
  OdGeScale3d& extractScale(const OdGeMatrix3d& m);

  bool isProportional(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }

  double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

  double sx, sy, sz;
};

inline OdGeScale3d operator*(double f, const OdGeScale3d& s) { return s * f; }
