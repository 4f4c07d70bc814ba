// An unbounded plane, and the transforms that a plane defines.
#pragma once

#include <kit/GePlanarEnt.h>

class OdGeLine3d;

class KIT_EXPORT OdGePlane : public OdGePlanarEnt
{
public:
  // The XY plane.
  OdGePlane();
  // Through origin with that normal; the axes follow the arbitrary axis rule
  // of the normal (as OdGeMatrix3d::planeToWorld does). A zero normal raises
  // eInvalidInput.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
  // Through origin spanned by the two axes; dependent axes raise eInvalidInput.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  // Through three points: origin p1, axes p2 - p1 and p3 - p1; coincident or
  // collinear points raise eInvalidInput.
  OdGePlane(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  // a x + b y + c z + d = 0; (a, b, c) of zero length raises eInvalidInput.
  OdGePlane(double a, double b, double c, double d);

  // Normal along Z, X and Y respectively; all through the origin.
  static const OdGePlane kXYPlane;
  static const OdGePlane kYZPlane;
  static const OdGePlane kZXPlane;

  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  OdGePlane& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  OdGePlane& set(double a, double b, double c, double d);

  // Positive on the side the normal points to.
  double signedDistanceTo(const OdGePoint3d& point) const;
  void getCoefficients(double& a, double& b, double& c, double& d) const;

  using OdGePlanarEnt::intersectWith;
  // The line common to both planes (base point: the point of it nearest this
  // plane's origin); false for parallel or coincident planes.
  bool intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kPlane; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGePlane* copy() const override { return new OdGePlane(*this); }
  // Coplanar with the same sense of normal.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
};

// The frame of the plane: its origin, the unit u axis, the unit vector in the
// plane perpendicular to it on the side of the v axis, and the normal.
// planeToWorld maps plane coordinates to world coordinates (z: the height
// above the plane), worldToPlane is its inverse.
KIT_EXPORT OdGeMatrix3d odgePlaneToWorld(const OdGePlanarEnt& plane);
KIT_EXPORT OdGeMatrix3d odgeWorldToPlane(const OdGePlanarEnt& plane);
// The reflection in the plane.
KIT_EXPORT OdGeMatrix3d odgeMirroring(const OdGePlanarEnt& plane);
// The parallel projection onto the plane along direction; a direction parallel
// to the plane (or of zero length) raises eInvalidInput.
KIT_EXPORT OdGeMatrix3d odgeProjection(const OdGePlanarEnt& plane, const OdGeVector3d& direction);
// The point moved along direction onto the plane; eInvalidInput as above.
KIT_EXPORT OdGePoint3d odgeProject(const OdGePoint3d& point, const OdGePlanarEnt& plane, const OdGeVector3d& direction);
