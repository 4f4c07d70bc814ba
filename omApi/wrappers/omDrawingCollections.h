// Wrappers of the drawing-wide collections a document hands out: a group
// (type code 95), a sheet's block (4) and a highlight set (113), with the
// block definitions and external references of omBlockWrappers.h. The
// object level is theirs; their own operations answer 0 through their
// default bases until each class is built.
#pragma once

#include "omBlockWrappers.h"
#include "omDbObjectImpl.h"
#include "omGroup_o.h"
#include "omHighlightSet_u.h"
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

// The objects a highlight set was made over.
class omHighlightSet_o : public omHighlightSet_u
{
public:
  omHighlightSet_o(omObject* document, const QList<omObject*>& objects) : m_objects(objects)
  {
    setOmParent(document);
  }
  const QList<omObject*>& objects() const { return m_objects; }

private:
  QList<omObject*> m_objects;
};
