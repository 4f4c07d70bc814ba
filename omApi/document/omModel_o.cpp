/*
 * Makes the model's sketch manager on the first request, with the model as its parent, and hands
 * the same one to later callers.
 */
#include "omModel_o.h"

#include "sketch/omSketchManager_o.h"

omModel_o::omModel_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(3));
}

int omModel_o::IsSame(omModel* other)
{
  return omDbObjectImpl::IsSame(other);
}

int omModel_o::GetSketchManager(omSketchManager** out)
{
  if (out == nullptr)
    return 0;
  if (m_sketchManager == nullptr)
    m_sketchManager = new omSketchManager_o(this);
  *out = m_sketchManager;
  return 1;
}
