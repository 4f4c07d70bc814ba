// Overrules of entity operations. While overruling is on, an entity's
// transformBy, getTransformedCopy and explode go to the first applicable
// transform overrule of its class; each overrule's own operations pass on to
// the next applicable one and, after the last, to the entity's own.
#pragma once

#include <kit/DbEntity.h>
#include <kit/RxOverrule.h>

class KIT_EXPORT OdDbTransformOverrule : public OdRxOverrule
{
  ODRX_DECLARE_MEMBERS(OdDbTransformOverrule);

public:
  virtual OdResult transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform);
  virtual OdResult getTransformedCopy(const OdDbEntity* pSubject, const OdGeMatrix3d& xform, OdDbEntityPtr& pEnt);
  virtual OdResult explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet);
  // Whether dragging works on a clone / hides the original; true by default.
  virtual bool cloneMeForDragging(OdDbEntity* pSubject);
  virtual bool hideMeForDragging(const OdDbEntity* pSubject);
};
typedef OdSmartPtr<OdDbTransformOverrule> OdDbTransformOverrulePtr;
