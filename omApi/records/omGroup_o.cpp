/*
 * Edits and reads a group's member list by turning entity wrappers into object ids and running a
 * small operation on the opened kit group. Changes go through the inherited set and reads through
 * get; in a change, a bad position or a non-member is reported as a kit error code. Explode and
 * Rename work differently: they open the group dictionary as well as the group, and catch kit
 * errors themselves.
 */
#include "omGroup_o.h"

#include "object/omWrapperLookup.h"

#include "object/omDictionary_o.h"

namespace
{
// The object id of an entity wrapper's entity, or null.
OdDbObjectId memberEntityId(omObject* object)
{
  // A null pointer or a wrapper of another kind fails the cast and ends as a null id, which
  // callers take as no entity.
  omEntity* entity = dynamic_cast<omEntity*>(object);
  OdDbEntityPtr opened = entity != nullptr ? entity->GetEntityPtr(false) : OdDbEntityPtr();
  return opened.isNull() ? OdDbObjectId() : opened->objectId();
}
} // namespace

omGroup_o::omGroup_o(omObject* parent, const OdDbObjectId& id) : omGroup_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(95));
}

OdDbObjectIdArray omGroup_o::memberIds(const QList<omObject*>& entities)
{
  OdDbObjectIdArray ids;
  for (omObject* object : entities)
  {
    const OdDbObjectId id = memberEntityId(object);
    if (!id.isNull())
      ids.append(id);
  }
  return ids;
}

int omGroup_o::AddEntities(const QList<omObject*>& entities)
{
  const OdDbObjectIdArray ids = memberIds(entities);
  return set([&](OdDbObject* e) {
    static_cast<OdDbGroup*>(e)->append(ids);
    return eOk;
  });
}

int omGroup_o::InsertEntitiesAt(long position, const QList<omObject*>& entities)
{
  if (position < 0)
    return 0;
  const OdDbObjectIdArray ids = memberIds(entities);
  return set([&](OdDbObject* e) {
    OdDbGroup* group = static_cast<OdDbGroup*>(e);
    // The end is a valid place to insert: with 3 members, positions 0 to 3 pass and 4 is refused.
    // For removal the last valid position is 2.
    if (static_cast<unsigned long>(position) > group->numEntities())
      return eInvalidIndex;
    group->insertAt(static_cast<OdUInt32>(position), ids);
    return eOk;
  });
}

// Every listed entity must be a member; nothing is taken out otherwise.
int omGroup_o::RemoveEntities(const QList<omObject*>& entities)
{
  const OdDbObjectIdArray ids = memberIds(entities);
  return set([&](OdDbObject* e) {
    OdDbGroup* group = static_cast<OdDbGroup*>(e);
    // The whole list is checked before the first removal, so one member listed together with one
    // stranger leaves the group as it was.
    for (const OdDbObjectId& id : ids)
      if (!group->has(id))
        return eInvalidInput;
    group->remove(ids);
    return eOk;
  });
}

int omGroup_o::RemoveEntityAt(long position)
{
  if (position < 0)
    return 0;
  return set([&](OdDbObject* e) {
    OdDbGroup* group = static_cast<OdDbGroup*>(e);
    if (static_cast<unsigned long>(position) >= group->numEntities())
      return eInvalidIndex;
    group->removeAt(static_cast<OdUInt32>(position));
    return eOk;
  });
}

int omGroup_o::GetEntities(QList<long>* types, QList<omObject*>* entities)
{
  if (types == nullptr || entities == nullptr)
    return 0;
  // Emptied before the group is read, so a failure from here on leaves both lists empty.
  types->clear();
  entities->clear();
  OdDbObjectIdArray ids;
  omWrapperHome* document = GetomDoc();
  if (document == nullptr ||
      get(&ids, [](OdDbObject* e) {
        OdDbObjectIdArray all;
        static_cast<OdDbGroup*>(e)->allEntityIds(all);
        return all;
      }) == 0)
    return 0;
  for (const OdDbObjectId& id : ids)
  {
    omObjectType_e type = static_cast<omObjectType_e>(0);
    omObject* wrapper = document->WrapperOf(id, &type);
    // An id without a wrapper still adds a null with type 0, so the two lists keep matching entry
    // by entry.
    entities->append(wrapper);
    types->append(wrapper != nullptr ? static_cast<long>(type) : 0);
  }
  return 1;
}

int omGroup_o::HasEntity(omObject* entity, bool* has)
{
  if (has == nullptr)
    return 0;
  *has = false;
  // An answer of 1 with has at false means "not a member"; an answer of 0 means the question could
  // not be put.
  if (dynamic_cast<omEntity*>(entity) == nullptr || openRecord(false).isNull())
    return 0;
  const OdDbObjectId id = memberEntityId(entity);
  if (id.isNull())
    return 0;
  return get(has, [&](OdDbObject* e) { return static_cast<OdDbGroup*>(e)->has(id); });
}

int omGroup_o::GetIndex(omObject* entity, long* position)
{
  if (position == nullptr)
    return 0;
  *position = -1;
  const OdDbObjectId id = memberEntityId(entity);
  if (id.isNull())
    return 0;
  long found = -1;
  get(&found, [&](OdDbObject* e) {
    OdUInt32 index = 0;
    // Position 0 is a real answer, so -1 stands for "not a member" and the test below looks for a
    // negative value.
    return static_cast<OdDbGroup*>(e)->getIndex(id, index) ? static_cast<long>(index) : -1L;
  });
  if (found < 0)
    return 0;
  *position = found;
  return 1;
}

int omGroup_o::Explode()
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    OdDbDictionaryPtr groups =
        OdDbDictionary::cast(database->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    OdDbGroupPtr group = openRecord(true);
    if (groups.isNull() || group.isNull())
      return 0;
    // The name is read for the dictionary entry before the group is emptied and erased. The member
    // entities themselves are not erased here.
    groups->remove(group->name());
    group->clear();
    return group->erase(true) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The members moved must lie within the group, and so must their new place.
int omGroup_o::Reorder(long from, long to, long count)
{
  if (from < 0 || to < 0 || count < 0)
    return 0;
  return set([&](OdDbObject* e) {
    OdDbGroup* group = static_cast<OdDbGroup*>(e);
    const unsigned long members = group->numEntities();
    // With 5 members, moving 2 from position 3 fits, as 3 + 2 is 5; from position 4 the sum is 6
    // and the move is refused.
    if (static_cast<unsigned long>(from + count) > members || static_cast<unsigned long>(to + count) > members)
      return eInvalidIndex;
    group->transfer(static_cast<OdUInt32>(from), static_cast<OdUInt32>(to), static_cast<OdUInt32>(count));
    return eOk;
  });
}

int omGroup_o::ReverseOrder()
{
  return set([](OdDbObject* e) {
    static_cast<OdDbGroup*>(e)->reverse();
    return eOk;
  });
}

int omGroup_o::Rename(const QString& name)
{
  OdDbDatabase* database = GetKrDatabase();
  if (!omDictionary_o::isValidDictionaryName(name) || database == nullptr)
    return 0;
  try
  {
    OdDbDictionaryPtr groups =
        OdDbDictionary::cast(database->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
    const OdString kitName = CKrString(name).toOdString();
    // Any entry under the new name stops the change, so giving a listed group the name it already
    // has answers 0 too.
    if (groups.isNull() || !groups->getAt(kitName).isNull())
      return 0;
    OdDbGroupPtr group = openRecord(true);
    if (group.isNull() || group->isAnonymous())
      return 0;
    group->setName(kitName);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}
