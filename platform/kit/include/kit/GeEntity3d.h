// The root of the kit's spatial geometry entities (curves, surfaces, boxes).
#pragma once

#include <kit/GeEntityId.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>

class OdGePlane;

// Entities are plain values: copy() makes a new one on the heap, owned by the
// caller. Degenerate input raises OdError (eInvalidInput, eDegenerateGeometry,
// eNotApplicable) and leaves the entity as it was.
class KIT_EXPORT OdGeEntity3d
{
public:
  virtual ~OdGeEntity3d();

  virtual OdGe::EntityId type() const = 0;
  // True for the entity's own kind and for each kind it derives from.
  virtual bool isKindOf(OdGe::EntityId entType) const;
  virtual OdGeEntity3d* copy() const = 0;

  // Same kind and same geometry within the tolerance.
  virtual bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  bool operator==(const OdGeEntity3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity3d& other) const { return !isEqualTo(other); }

  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const { return isOnPoint(point, tol); }

  virtual OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) = 0;
  OdGeEntity3d& translateBy(const OdGeVector3d& v);
  OdGeEntity3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);
  OdGeEntity3d& mirror(const OdGePlane& plane);
  OdGeEntity3d& scaleBy(double factor, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);

protected:
  OdGeEntity3d() = default;
  OdGeEntity3d(const OdGeEntity3d&) = default;
  OdGeEntity3d& operator=(const OdGeEntity3d&) = default;

  virtual bool isOnPoint(const OdGePoint3d& point, const OdGeTol& tol) const = 0;
};
