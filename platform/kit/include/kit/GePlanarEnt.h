// Flat surfaces: an origin and two independent axes spanning the plane.
#pragma once

#include <kit/GeSurface.h>

class OdGeLinearEnt3d;

// The axes are kept as given (not made unit or perpendicular); the normal is
// the unit vector of uAxis x vAxis. A point's surface parameters are its
// coordinates along the two axes.
class KIT_EXPORT OdGePlanarEnt : public OdGeSurface
{
public:
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGePlanarEnt* copy() const override = 0;

  OdGePoint3d pointOnPlane() const { return m_origin; }
  OdGeVector3d normal() const { return m_normal; }
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;
  void get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  // The points at the ends of the two axes.
  void get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const;

  // Where the straight entity crosses the plane; none when it runs parallel.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPnt, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // Parallel, and the other plane's origin lies on this one (either normal sense).
  bool isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // The point moved along direction onto the plane; false when the direction
  // runs parallel to the plane (or has no length).
  bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projPnt,
               const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // The foot of the perpendicular.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Negates the v axis, and so the normal.
  OdGeSurface& reverseNormal() override;
  // Transforms the origin and both axes; a transform that flattens them
  // raises eDegenerateGeometry and leaves the plane unchanged.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

protected:
  OdGePlanarEnt(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  OdGePlanarEnt(const OdGePlanarEnt&) = default;
  OdGePlanarEnt& operator=(const OdGePlanarEnt&) = default;

  bool isOnPoint(const OdGePoint3d& point, const OdGeTol& tol) const override;
  // Dependent axes raise eInvalidInput.
  void setFrame(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  // The arbitrary-axis frame of a normal; a zero normal raises eInvalidInput.
  void setFrame(const OdGePoint3d& origin, const OdGeVector3d& normal);

  OdGePoint3d m_origin;
  OdGeVector3d m_uAxis, m_vAxis, m_normal;
};
