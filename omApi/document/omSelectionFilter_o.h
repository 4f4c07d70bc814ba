// The entity-type filter of a selection manager: the types an add-in lists,
// their kit classes and the filter chain the host's selections take.
#pragma once

#include "omSelectionFilter_u.h"

#include <kit/ResBuf.h>
#include <kit/RxObject.h>

#include <QList>

class omSelectionFilter_o : public omSelectionFilter_u
{
public:
  explicit omSelectionFilter_o(omObject* manager) { setOmParent(manager); }

  int IsSame(omSelectionFilter* other) override;
  int get_Active(bool* active) override;
  int put_Active(bool active) override;
  // 0 for a code that names no entity class (nothing is listed then).
  int AddEntityType(omObjectType_e type) override;
  int Clear() override;

  bool IsActive() const { return m_active; }
  const QList<OdRxClass*>& getObjectFilter();
  // "<OR", one group 0 entry per class, "OR>"; null when off or empty.
  OdResBufPtr GetResbuf();
  bool ContainsObjType(OdRxClass* kind);
  bool IsContains(OdRxClass* kind, const QList<OdRxClass*>& classes, omObjectType_e* type);

  // The kit classes of an object type code; empty for a code of no entity.
  static QList<OdRxClass*> classesOf(omObjectType_e type);

private:
  bool m_active = false;
  QList<omObjectType_e> m_types;
  QList<OdRxClass*> m_classes;
};
