// Highlight sets of the documents.
#include "omHighlightSet_o.h"

#include "omDocument_o.h"
#include "object/omDbObject.h"

#include <kernel/KrDocument.h>
#include <kit/OdError.h>
#include <maker/KrSelectionSetImpl.h>

namespace
{
// The id of an entity wrapper; null for anything else.
OdDbObjectId entityId(omObject* object)
{
  // The cast gives null for a null pointer too, so callers hand over list items unchecked and test
  // only the id.
  omEntity* entity = dynamic_cast<omEntity*>(object);
  return entity != nullptr ? entity->GetObjectId() : OdDbObjectId();
}

// Adding and removing use the same call; the set's remove mode decides which it is. The mode found
// on entry is put back, so one change does not turn the next one round.
void changeMembers(CKrSelectionSetImpl* set, const OdDbObjectId& id, bool add)
{
  OdDbObjectIdArray ids;
  ids.push_back(id);
  const bool removeMode = set->IsRemoveMode();
  set->SetRemoveMode(!add);
  set->SetIdArrayImpl(ids, true);
  set->SetRemoveMode(removeMode);
}
} // namespace

omHighlightSet_o::omHighlightSet_o(omObject* parent, const QList<omObject*>& objects)
{
  setOmParent(parent);
  // A document wrapper that works on a database alone has no host, so it too leaves m_set null.
  omDocument_o* document = dynamic_cast<omDocument_o*>(parent);
  CKrDocument* host = document != nullptr ? document->GetKRDocument() : nullptr;
  m_set = host != nullptr ? host->CreateSelectionSet(false, false) : nullptr;
  if (CKrSelectionSetImpl* members = set())
    for (omObject* object : objects) {
      const OdDbObjectId id = entityId(object);
      if (!id.isNull())
        changeMembers(members, id, true);
    }
}

omHighlightSet_o::~omHighlightSet_o()
{
  // The host set belongs to this wrapper and is given back through Dispose, not delete.
  if (m_set != nullptr)
    m_set->Dispose();
}

CKrSelectionSetImpl* omHighlightSet_o::set() const { return ss_impl(m_set); }

// Identity of the wrapper counts, not content: two sets of the same entities are not the same.
int omHighlightSet_o::IsSame(omHighlightSet* other) { return other == this ? 1 : 0; }

int omHighlightSet_o::get_Highlight(bool* highlight)
{
  if (highlight == nullptr || set() == nullptr)
    return 0;
  *highlight = set()->IsHighlightEnabled();
  return 1;
}

int omHighlightSet_o::put_Highlight(bool highlight)
{
  if (set() == nullptr)
    return 0;
  try {
    set()->SetHighlightEnabled(highlight);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int omHighlightSet_o::AddEntities(QList<omObject*> objects)
{
  CKrSelectionSetImpl* members = set();
  if (members == nullptr)
    return 0;
  // Ids go in one at a time, so a kit error at the second of three entities answers 0 with the
  // first already added.
  try {
    for (omObject* object : objects) {
      const OdDbObjectId id = entityId(object);
      // Items that are no entities are passed over; a list of nothing else still answers 1.
      if (!id.isNull())
        changeMembers(members, id, true);
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int omHighlightSet_o::RemoveEntities(QList<omObject*> objects)
{
  CKrSelectionSetImpl* members = set();
  if (members == nullptr)
    return 0;
  try {
    for (omObject* object : objects) {
      bool has = false;
      // Membership is asked first, so remove mode is used only for ids the set holds.
      if (HasEntity(object, &has) == 1 && has)
        changeMembers(members, entityId(object), false);
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int omHighlightSet_o::HasEntity(omObject* object, bool* has)
{
  if (has == nullptr)
    return 0;
  *has = false;
  const OdDbObjectId id = entityId(object);
  CKrSelectionSetImpl* members = set();
  // 0 means the question could not be put; 1 with *has false means the entity is not a member.
  if (id.isNull() || members == nullptr)
    return 0;
  for (int i = 0; i < members->GetLength(); ++i)
    if (members->GetId(i) == id)
      *has = true;
  return 1;
}

int omHighlightSet_o::GetEntities(QList<long>* types, QList<omObject*>* objects)
{
  if (types == nullptr || objects == nullptr)
    return 0;
  types->clear();
  objects->clear();
  CKrSelectionSetImpl* members = set();
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  if (members == nullptr || document == nullptr)
    return members == nullptr ? 0 : 1;
  for (int i = 0; i < members->GetLength(); ++i) {
    // Both lists grow together: entry i of types belongs to entry i of objects.
    omObjectType_e type = static_cast<omObjectType_e>(0);
    objects->append(document->WrapperOf(members->GetId(i), &type));
    types->append(static_cast<long>(type));
  }
  return 1;
}
