// Wrappers of the drawing-wide collections a document hands out: a group
// (type code 95, omGroup_o.h) and a sheet's block (4), with the block
// definitions and external references of omBlockWrappers.h; the highlight
// set has its own header. The object level is theirs; their own operations
// answer 0 through their default bases until each class is built.
#pragma once

#include "omBlockWrappers.h"
#include "omDbObjectImpl.h"
#include "omGroup_o.h"
#include "omSheet_u.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbGroup.h>

#include <QList>

class omSheet_o : public omDbObjectImpl<omSheet_u, OdDbBlockTableRecord>
{
public:
  omSheet_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(4));
  }
  // The sheet's own sketch manager, made on the first request.
  int GetSketchManager(omSketchManager** out) override;

private:
  omSketchManager* m_sketchManager = nullptr;
};
