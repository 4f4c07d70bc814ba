/*
 * Reads a point's position and normal through the inherited get and getVector, and writes them
 * through change. The math objects are another form of the same values: put_MathPoint unwraps its
 * argument and goes on through SetPosition, so the check for finite coordinates stands in one
 * place.
 */
#include "omPoint_o.h"

#include "values/omMathObjects.h"
#include "base/omWrapperLinks.h"

omPoint_o::omPoint_o(omObject* parent, const OdDbObjectId& id) : omPoint_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(25));
}

omPoint_o::omPoint_o(omObject* parent, const OdSmartPtr<OdDbPoint>& point)
  : omPoint_f(parent, OdDbObjectPtr(point.get()))
{
  setOmType(static_cast<omObjectType_e>(25));
}

int omPoint_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  // The three results are written only after the read has succeeded.
  OdGePoint3d position;
  if (get(&position, [](OdDbEntity* e) { return kit(e)->position(); }) == 0)
    return 0;
  *x = position.x, *y = position.y, *z = position.z;
  return 1;
}

int omPoint_o::SetPosition(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return change([&](OdDbPoint* p) { p->setPosition(OdGePoint3d(x, y, z)); });
}

// Each call makes a new math point from the position just read.
int omPoint_o::get_MathPoint(omMathPoint** out)
{
  if (out == nullptr)
    return 0;
  OdGePoint3d position;
  if (get(&position, [](OdDbEntity* e) { return kit(e)->position(); }) == 0)
    return 0;
  *out = new omMathPoint_o(omWrapperLinks::application(), position);
  return 1;
}

int omPoint_o::put_MathPoint(omMathPoint* value)
{
  const OdGePoint3d* point = omMathPoint_o::valueOf(value);
  if (point == nullptr)
    return 0;
  return SetPosition(point->x, point->y, point->z);
}

int omPoint_o::GetNormal(omMathVector** out)
{
  return getVector(out, [](OdDbEntity* e) { return kit(e)->normal(); });
}

int omPoint_o::SetNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  // The null test must stand first, since the later ones read through the pointer; a vector too
  // short to give a direction is refused too.
  if (normal == nullptr || !std::isfinite(normal->x) || !std::isfinite(normal->y) || !std::isfinite(normal->z) ||
      normal->isZeroLength(OdGeContext::gTol))
    return 0;
  const OdGeVector3d vector = *normal;
  return change([&](OdDbPoint* p) { p->setNormal(vector); });
}
