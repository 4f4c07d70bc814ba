#include "omCircle_o.h"

#include "values/omMathObjects.h"

#include <cmath>

template <class U, class Kit>
int omRoundCurve<U, Kit>::GetCenter(double* x, double* y, double* z)
{
  if (this->anyNull({x, y, z}))
    return 0;
  OdGePoint3d center;
  if (this->get(&center, [](OdDbEntity* e) { return kit(e)->center(); }) == 0)
    return 0;
  *x = center.x, *y = center.y, *z = center.z;
  return 1;
}

template <class U, class Kit>
int omRoundCurve<U, Kit>::SetCenter(double x, double y, double z)
{
  if (!this->finite({x, y, z}))
    return 0;
  return change([&](Kit* k) { k->setCenter(OdGePoint3d(x, y, z)); });
}

template <class U, class Kit>
int omRoundCurve<U, Kit>::put_Radius(double radius)
{
  if (!this->finite({radius}))
    return 0;
  return change([&](Kit* k) { k->setRadius(std::fabs(radius)); });
}

template <class U, class Kit>
int omRoundCurve<U, Kit>::GetNormal(omMathVector** out)
{
  return this->getVector(out, [](OdDbEntity* e) { return kit(e)->normal(); });
}

template <class U, class Kit>
int omRoundCurve<U, Kit>::SetNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  if (normal == nullptr || !this->finite({normal->x, normal->y, normal->z}) ||
      normal->isZeroLength(OdGeContext::gTol))
    return 0;
  const OdGeVector3d vector = *normal;
  return change([&](Kit* k) { k->setNormal(vector); });
}

template class omRoundCurve<omCircle_u, OdDbCircle>;
template class omRoundCurve<omCircleArc_u, OdDbArc>;

omCircle_o::omCircle_o(omObject* parent, const OdDbObjectId& id) : omCircle_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(22));
}

omCircle_o::omCircle_o(omObject* parent, const OdSmartPtr<OdDbCircle>& circle)
  : omCircle_f(parent, OdDbObjectPtr(circle.get()))
{
  setOmType(static_cast<omObjectType_e>(22));
}

omCircleArc_o::omCircleArc_o(omObject* parent, const OdDbObjectId& id) : omCircleArc_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(23));
}

omCircleArc_o::omCircleArc_o(omObject* parent, const OdSmartPtr<OdDbArc>& arc)
  : omCircleArc_f(parent, OdDbObjectPtr(arc.get()))
{
  setOmType(static_cast<omObjectType_e>(23));
}
