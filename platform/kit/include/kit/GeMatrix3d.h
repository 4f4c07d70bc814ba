// Affine (and projective) transformations of space as 4 x 4 matrices.
#pragma once

#include <kit/GePoint3d.h>
#include <kit/GeScale3d.h>
#include <kit/GeVector3d.h>

// Row-major: entry[row][column]. Points are column vectors, so the product
// A * B transforms by B first and by A second; the translation lies in
// column 3 and the last row of an affine matrix is 0, 0, 0, 1.
class OdGePlanarEnt;
class OdGeLinearEnt3d;

class KIT_EXPORT OdGeMatrix3d
{
public:
  constexpr OdGeMatrix3d() : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}

  static const OdGeMatrix3d kIdentity;

  OdGeMatrix3d& setToIdentity();
  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  // Equality within the global tolerance.
  bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  OdGeMatrix3d operator*(const OdGeMatrix3d& m) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& m) { return *this = *this * m; }
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left) { return *this = left * *this; }
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right) { return *this = *this * right; }
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b) { return *this = a * b; }

  double det() const;
  // Singular: the axes are (nearly) dependent, that is the determinant
  // divided by the product of the axis lengths is within tol.equalPoint() of
  // zero (of the linear part for an affine matrix, of all four columns otherwise).
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  // The inverse; a singular matrix raises eDegenerateGeometry.
  OdGeMatrix3d inverse(const OdGeTol& tol = OdGeContext::gTol) const;
  // Writes the inverse into result; false (result unchanged) when singular.
  bool inverse(OdGeMatrix3d& result, double tol) const;
  OdGeMatrix3d& invert() { return *this = inverse(); }
  OdGeMatrix3d transpose() const;
  OdGeMatrix3d& transposeIt() { return *this = transpose(); }

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
  // Rotation by angle (radians, counter-clockwise looking down the axis)
  // about the axis through center; a zero-length axis raises eInvalidAxis.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  // Point reflection through mirrorPoint.
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& mirrorPoint);
  // Reflection in the plane through pointOnPlane with the given normal; a
  // zero-length normal raises eInvalidInput.
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal);
  // The frame given by an origin and three axes (taken as they are).
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                               const OdGeVector3d& zAxis);
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGeVector3d& zAxis) const;
  OdGePoint3d getCsOrigin() const;
  OdGeVector3d getCsXAxis() const;
  OdGeVector3d getCsYAxis() const;
  OdGeVector3d getCsZAxis() const;
  // Maps the frame "from" onto the frame "to".
  OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                   const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                   const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                   const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);
  // The frame of a plane through the origin whose axes follow the arbitrary
  // axis rule for the normal: planeToWorld maps plane coordinates to world
  // coordinates, worldToPlane is its inverse. A zero-length normal raises eInvalidInput.
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  // The same for a plane with its own origin and axes.
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlanarEnt& plane);
  OdGeMatrix3d& setToWorldToPlane(const OdGePlanarEnt& plane);
  // Reflection in a plane or in a line; projection onto a plane along a direction.
  OdGeMatrix3d& setToMirroring(const OdGePlanarEnt& plane);
  OdGeMatrix3d& setToMirroring(const OdGeLinearEnt3d& line);
  OdGeMatrix3d& setToProjection(const OdGePlanarEnt& projectionPlane, const OdGeVector3d& projectDir);

  // The translation part (column 3).
  OdGeVector3d translation() const;
  // The largest axis length of the linear part.
  double scale() const;
  // True when the three axes are perpendicular and of one length (within tol).
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // True when the three axes are perpendicular (within tol).
  bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerspective(const OdGeTol& tol = OdGeContext::gTol) const;

  static OdGeMatrix3d translation(const OdGeVector3d& v);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d mirroring(const OdGePoint3d& mirrorPoint);
  static OdGeMatrix3d mirroring(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal);
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
  static OdGeMatrix3d planeToWorld(const OdGePlanarEnt& plane);
  static OdGeMatrix3d worldToPlane(const OdGePlanarEnt& plane);
  static OdGeMatrix3d mirroring(const OdGePlanarEnt& plane);
  static OdGeMatrix3d mirroring(const OdGeLinearEnt3d& line);
  static OdGeMatrix3d projection(const OdGePlanarEnt& projectionPlane, const OdGeVector3d& projectDir);
  static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                    const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                    const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                    const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);

  double entry[4][4];
};
