/*
 * Passes a transform, copy, explode or dragging call along the entity's transform overrules. Each
 * base method asks odDbNextTransformOverrule for the overrule after itself and hands the call to
 * it; at the end of the chain it falls back on the entity's own sub method, or on true for the two
 * dragging questions. An override that calls the base method therefore continues the chain. No
 * position is stored: it is found again from the this pointer at each step.
 */
#include <kit/DbEntityOverrule.h>
#include "DbEntityOverruleChain.h"

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbTransformOverrule, OdRxOverrule)

OdDbTransformOverrule* odDbNextTransformOverrule(const OdDbEntity* pSubject, const OdDbTransformOverrule* pAfter)
{
  if (!OdRxOverrule::isOverruling())
    return nullptr;
  const OdArray<OdRxOverrule*> found = OdRxOverrule::overrulesFor(pSubject, OdDbTransformOverrule::desc());
  // An overrule attached to a class and to its parent is asked once.
  bool passed = pAfter == nullptr;
  // Skips up to and including pAfter, then takes the first overrule not met earlier. With found =
  // {A, B, A}, the one after A is B, and after B there is none, since the last A repeats index 0.
  // A pAfter that is not in the list also gives null.
  for (unsigned int i = 0; i < found.size(); ++i)
  {
    OdRxOverrule* pOverrule = found[i];
    if (!passed)
    {
      passed = pOverrule == pAfter;
      continue;
    }
    bool seen = pOverrule == pAfter;
    for (unsigned int j = 0; j < i && !seen; ++j)
      seen = found[j] == pOverrule;
    if (!seen)
      return static_cast<OdDbTransformOverrule*>(pOverrule);
  }
  return nullptr;
}

OdResult OdDbTransformOverrule::transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform)
{
  if (!pSubject)
    return eNullEntityPointer;
  if (OdDbTransformOverrule* pNext = odDbNextTransformOverrule(pSubject, this))
    return pNext->transformBy(pSubject, xform);
  return pSubject->subTransformBy(xform);
}

OdResult OdDbTransformOverrule::getTransformedCopy(const OdDbEntity* pSubject, const OdGeMatrix3d& xform,
                                                   OdDbEntityPtr& pEnt)
{
  if (!pSubject)
    return eNullEntityPointer;
  if (OdDbTransformOverrule* pNext = odDbNextTransformOverrule(pSubject, this))
    return pNext->getTransformedCopy(pSubject, xform, pEnt);
  return pSubject->subGetTransformedCopy(xform, pEnt);
}

OdResult OdDbTransformOverrule::explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet)
{
  if (!pSubject)
    return eNullEntityPointer;
  if (OdDbTransformOverrule* pNext = odDbNextTransformOverrule(pSubject, this))
    return pNext->explode(pSubject, entitySet);
  return pSubject->subExplode(entitySet);
}

bool OdDbTransformOverrule::cloneMeForDragging(OdDbEntity* pSubject)
{
  if (OdDbTransformOverrule* pNext = odDbNextTransformOverrule(pSubject, this))
    return pNext->cloneMeForDragging(pSubject);
  return true;
}

bool OdDbTransformOverrule::hideMeForDragging(const OdDbEntity* pSubject)
{
  if (OdDbTransformOverrule* pNext = odDbNextTransformOverrule(pSubject, this))
    return pNext->hideMeForDragging(pSubject);
  return true;
}
