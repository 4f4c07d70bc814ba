// The wrapper of the model (type code 3): the model space block, opened as
// any object, and its sketch manager.
#pragma once

#include "omModel_u.h"
#include "wrappers/omDbObjectImpl.h"

class omSketchManager_o;

class omModel_o : public omDbObjectImpl<omModel_u, OdDbObject>
{
public:
  omModel_o(omObject* parent, const OdDbObjectId& id);

  int IsSame(omModel* other) override;
  int GetSketchManager(omSketchManager** out) override;

private:
  omSketchManager_o* m_sketchManager = nullptr;
};
