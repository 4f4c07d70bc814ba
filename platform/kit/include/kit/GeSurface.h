// Parametric surfaces in space.
#pragma once

#include <kit/GeEntity3d.h>
#include <kit/GePoint2d.h>

class KIT_EXPORT OdGeSurface : public OdGeEntity3d
{
public:
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeSurface* copy() const override = 0;

  // The point at the surface parameters (u, v) and back.
  virtual OdGePoint3d evalPoint(const OdGePoint2d& param) const = 0;
  virtual OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // Turns the surface's normal round.
  virtual OdGeSurface& reverseNormal() = 0;

protected:
  OdGeSurface() = default;
  OdGeSurface(const OdGeSurface&) = default;
  OdGeSurface& operator=(const OdGeSurface&) = default;
};
