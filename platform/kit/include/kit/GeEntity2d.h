// The root of the kit's planar geometry entities.
#pragma once

#include <kit/GeEntityId.h>
#include <kit/GeMatrix2d.h>
#include <kit/GePoint2d.h>

class OdGeLine2d;

// Entities are plain values: copy() makes a new one on the heap, owned by the
// caller. Degenerate input raises OdError and leaves the entity as it was.
class KIT_EXPORT OdGeEntity2d
{
public:
  virtual ~OdGeEntity2d();

  virtual OdGe::EntityId type() const = 0;
  virtual bool isKindOf(OdGe::EntityId entType) const;
  virtual OdGeEntity2d* copy() const = 0;

  virtual bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  bool operator==(const OdGeEntity2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity2d& other) const { return !isEqualTo(other); }

  bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const { return isOnPoint(point, tol); }

  virtual OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm) = 0;
  OdGeEntity2d& translateBy(const OdGeVector2d& v);
  OdGeEntity2d& rotateBy(double angle, const OdGePoint2d& wrtPoint = OdGePoint2d::kOrigin);
  OdGeEntity2d& mirror(const OdGeLine2d& line);
  OdGeEntity2d& scaleBy(double factor, const OdGePoint2d& wrtPoint = OdGePoint2d::kOrigin);

protected:
  OdGeEntity2d() = default;
  OdGeEntity2d(const OdGeEntity2d&) = default;
  OdGeEntity2d& operator=(const OdGeEntity2d&) = default;

  virtual bool isOnPoint(const OdGePoint2d& point, const OdGeTol& tol) const = 0;
};
