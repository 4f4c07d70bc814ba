// Pieces shared by the wrappers of hatches, regions, faces, solids, traces,
// meshes, rich lines, shapes, images and embedded objects: the entity level
// with the line-style scale of the interface, the normal of a kit class with
// normal() and setNormal(), and the four corners of a planar entity.
#pragma once

#include "omEntityImpl.h"

#include <kit/OdError.h>

#include <cmath>

// The entity level of these wrappers; a kit error of a setter, thrown or
// answered, is a failure (0).
template <class U, class Kit>
class omFillEntity : public omEntityImpl<U, Kit>
{
  typedef omEntityImpl<U, Kit> Entity;

public:
  using Entity::Entity;

  int get_LineScale(double* out) override { return Entity::get_LineScale(out); }
  int put_LineScale(double scale) override { return Entity::put_LineScale(scale); }

protected:
  static Kit* kit(OdDbEntity* entity) { return static_cast<Kit*>(entity); }
  // Whether the entity is on a locked layer of the wrapper's document (for
  // changes that open sub-objects or other objects directly).
  bool onLockedLayer(OdDbEntity* entity)
  {
    omWrapperHome* document = this->GetomDoc();
    return document != nullptr && document->IsLayerLocked(entity->layer());
  }
  // Reads one value of the kit entity.
  template <class T, class Read>
  int read(T* out, Read read)
  {
    return this->get(out, [&](OdDbEntity* e) { return read(kit(e)); });
  }
  // Changes the kit entity through a setter that answers nothing.
  template <class Change>
  int change(Change apply)
  {
    return this->set([&](OdDbEntity* e) {
      apply(kit(e));
      return eOk;
    });
  }
  // Changes it through a kit call that answers a result code.
  template <class Change>
  int changeResult(Change apply)
  {
    return this->set([&](OdDbEntity* e) { return apply(kit(e)); });
  }
};

// A finite, non-zero vector of a math vector object, or null.
inline const OdGeVector3d* omUsableNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  if (normal == nullptr || !std::isfinite(normal->x) || !std::isfinite(normal->y) || !std::isfinite(normal->z) ||
      normal->isZeroLength(OdGeContext::gTol))
    return nullptr;
  return normal;
}

// GetNormal and SetNormal over the kit's normal() and setNormal().
template <class Base, class Kit>
class omNormalOf : public Base
{
public:
  using Base::Base;

  int GetNormal(omMathVector** out) override
  {
    return this->getVector(out, [](OdDbEntity* e) { return static_cast<Kit*>(e)->normal(); });
  }
  int SetNormal(omMathVector* value) override
  {
    const OdGeVector3d* normal = omUsableNormal(value);
    if (normal == nullptr)
      return 0;
    const OdGeVector3d vector = *normal;
    return this->set([&](OdDbEntity* e) {
      static_cast<Kit*>(e)->setNormal(vector);
      return eOk;
    });
  }
};

// Corner n (0 to 3) of a face, solid or trace through the kit's point
// getter and setter, each answering a result code.
template <class Kit>
struct omCornerCalls
{
  OdResult (Kit::*get)(OdUInt16, OdGePoint3d&) const;
  OdResult (Kit::*put)(OdUInt16, const OdGePoint3d&);
};

template <class Wrapper, class Kit>
int omGetCorner(Wrapper* wrapper, const omCornerCalls<Kit>& calls, OdUInt16 index, double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdDbEntityPtr entity = wrapper->GetEntityPtr(false);
  Kit* corners = Kit::cast(entity.get()).get();
  OdGePoint3d point;
  if (corners == nullptr || (corners->*calls.get)(index, point) != eOk)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

template <class Wrapper, class Kit>
int omSetCorner(Wrapper* wrapper, const omCornerCalls<Kit>& calls, OdUInt16 index, double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  OdDbEntityPtr entity = wrapper->GetEntityPtr(true);
  Kit* corners = Kit::cast(entity.get()).get();
  if (corners == nullptr)
    return 0;
  try
  {
    return (corners->*calls.put)(index, OdGePoint3d(x, y, z)) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
