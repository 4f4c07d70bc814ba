// Affine transformations of the plane as 3 x 3 matrices.
#pragma once

#include <kit/GePoint2d.h>
#include <kit/GeVector2d.h>

class OdGeLinearEnt2d;

// Row-major like OdGeMatrix3d: points are column vectors, A * B applies B
// first, the translation lies in column 2.
class KIT_EXPORT OdGeMatrix2d
{
public:
  constexpr OdGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

  static const OdGeMatrix2d kIdentity;

  OdGeMatrix2d& setToIdentity();
  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix2d& m) const { return !isEqualTo(m); }

  OdGeMatrix2d operator*(const OdGeMatrix2d& m) const;
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& left) { return *this = left * *this; }
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& right) { return *this = *this * right; }

  double det() const;
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  // The inverse; a singular matrix raises eDegenerateGeometry.
  OdGeMatrix2d inverse() const;
  // True when the two axes are perpendicular and of one length (within tol).
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // The larger axis length of the linear part.
  double scale() const;
  OdGeVector2d translation() const { return OdGeVector2d(entry[0][2], entry[1][2]); }

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v);
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  // Point reflection through mirrorPoint.
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& mirrorPoint);
  // Reflection in the carrier line; a degenerate line raises eInvalidInput.
  OdGeMatrix2d& setToMirroring(const OdGeLinearEnt2d& line);

  static OdGeMatrix2d translation(const OdGeVector2d& v);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);

  double entry[3][3];
};

KIT_EXPORT OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p);
// The matrix applied to the vector (without translation).
KIT_EXPORT OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v);
