// OdDbGroup: an ordered set of entities named by its dictionary entry.
#include <kit/DbDictionary.h>
#include <kit/DbGroup.h>

#include <algorithm>

// Keeps an ordered list of distinct entity ids and registers the group as a persistent reactor on
// each member when the group is in a database. The edits check their input first, then call
// assertWriteEnabled, then change the list and the reactor links together. The name belongs to the
// owning dictionary's entry when there is one, and the group's own text serves otherwise. The DXF
// methods carry the flags, the description and the members in order.
ODDB_DEFINE_MEMBERS(OdDbGroup, OdDbObject, L"AcDbGroup", L"GROUP", L"")

namespace
{
// Null when there is no owner, when it cannot be opened, or when it is not a dictionary; callers
// then fall back to m_name.
OdDbDictionaryPtr ownerDictionary(const OdDbObject* p, OdDb::OpenMode mode)
{
  const OdDbObjectId owner = p->ownerId();
  if (owner.isNull())
    return OdDbDictionaryPtr();
  OdDbObjectPtr o = owner.openObject(mode);
  return OdDbDictionary::cast(o);
}
}

OdString OdDbGroup::name() const
{
  assertReadEnabled();
  if (OdDbDictionaryPtr dict = ownerDictionary(this, OdDb::kForRead))
  {
    // nameAt gives an empty string when the owner has no entry for this group.
    const OdString key = dict->nameAt(objectId());
    if (!key.isEmpty())
      return key;
  }
  return m_name;
}

// A filed group is renamed by changing its dictionary key, and m_name is left as it was. Only a
// group without an entry stores the name itself.
void OdDbGroup::setName(const OdString& name)
{
  if (name.isEmpty())
    throw OdError(eInvalidInput);
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbDictionaryPtr dict = ownerDictionary(this, OdDb::kForWrite);
  if (!dict.isNull())
  {
    const OdString key = dict->nameAt(objectId());
    if (!key.isEmpty())
    {
      // The dictionary refuses a name held by another live entry, compared without regard to case.
      if (!dict->setName(key, name))
        throw OdError(eDuplicateKey);
      return;
    }
  }
  assertWriteEnabled();
  m_name = name;
}

OdString OdDbGroup::description() const
{
  assertReadEnabled();
  return m_description;
}

void OdDbGroup::setDescription(const OdString& description)
{
  assertWriteEnabled();
  m_description = description;
}

bool OdDbGroup::isSelectable() const
{
  assertReadEnabled();
  return m_selectable;
}

void OdDbGroup::setSelectable(bool selectable)
{
  assertWriteEnabled();
  m_selectable = selectable;
}

bool OdDbGroup::isAnonymous() const
{
  assertReadEnabled();
  return m_anonymous;
}

void OdDbGroup::setAnonymous()
{
  assertWriteEnabled();
  m_anonymous = true;
}

// Throws if the id cannot become a member. The ids accepted earlier in the same call are passed in
// adding, so a duplicate within one list is caught as well as one already in the group.
void OdDbGroup::check(const OdDbObjectId& id, const OdDbObjectIdArray& adding) const
{
  if (id.isNull())
    throw OdError(eNullObjectId);
  // A group outside a database has nothing to compare with, so the test is skipped.
  if (database() && id.database() != database())
    throw OdError(eWrongDatabase);
  if (id.isErased())
    throw OdError(eWasErased);
  if (m_ids.contains(id) || adding.contains(id))
    throw OdError(eInvalidInput);
}

void OdDbGroup::link(const OdDbObjectId& id, bool add)
{
  // Outside a database the group has no id to register as a reactor.
  if (!isDBRO())
    return;
  OdDbObjectPtr member = id.openObject(OdDb::kForWrite, true);
  if (member.isNull())
    return;
  if (add)
    member->addPersistentReactor(objectId());
  else
    member->removePersistentReactor(objectId());
}

void OdDbGroup::append(const OdDbObjectId& id) { insertAt(numEntities(), id); }

void OdDbGroup::append(const OdDbObjectIdArray& ids) { insertAt(numEntities(), ids); }

void OdDbGroup::prepend(const OdDbObjectId& id) { insertAt(0, id); }

void OdDbGroup::insertAt(OdUInt32 index, const OdDbObjectId& id)
{
  OdDbObjectIdArray ids;
  ids.append(id);
  insertAt(index, ids);
}

// Checks the whole list before the first change, so one bad id leaves the group as it was. An
// index equal to the size appends.
void OdDbGroup::insertAt(OdUInt32 index, const OdDbObjectIdArray& ids)
{
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  if (index > m_ids.size())
    throw OdError(eInvalidIndex);
  OdDbObjectIdArray adding;
  for (const OdDbObjectId& id : ids)
  {
    check(id, adding);
    adding.append(id);
  }
  if (adding.isEmpty())
    return;
  assertWriteEnabled();
  for (OdUInt32 i = 0; i < adding.size(); ++i)
  {
    // The offset keeps the given order: x, y put at 1 into a, b gives a, x, y, b.
    m_ids.insertAt(index + i, adding[i]);
    link(adding[i], true);
  }
}

void OdDbGroup::remove(const OdDbObjectId& id)
{
  OdDbObjectIdArray ids;
  ids.append(id);
  remove(ids);
}

void OdDbGroup::remove(const OdDbObjectIdArray& ids)
{
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  // Each id has to be a member, tested before anything is removed, so a throw leaves the group
  // unchanged.
  for (const OdDbObjectId& id : ids)
    if (!m_ids.contains(id))
      throw OdError(eInvalidInput);
  assertWriteEnabled();
  // An id listed twice passes the test above, but the second removal returns false and the link is
  // cut once.
  for (const OdDbObjectId& id : ids)
    if (m_ids.remove(id))
      link(id, false);
}

void OdDbGroup::removeAt(OdUInt32 index)
{
  if (index >= m_ids.size())
    throw OdError(eInvalidIndex);
  // Passes a copy, since remove shrinks the array the element lives in.
  remove(OdDbObjectId(m_ids[index]));
}

void OdDbGroup::replace(const OdDbObjectId& oldId, const OdDbObjectId& newId)
{
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdUInt32 index = 0;
  if (!getIndex(oldId, index))
    throw OdError(eInvalidInput);
  // Comes before check, which would refuse the id as already present. A new id that is a member
  // elsewhere in the group is refused there.
  if (oldId == newId)
    return;
  check(newId, OdDbObjectIdArray());
  assertWriteEnabled();
  m_ids[index] = newId;
  link(oldId, false);
  link(newId, true);
}

// toIndex counts in the list as it is without the moved items. Moving 2 items from index 1 of a,
// b, c, d, e to 3 leaves a, d, e and gives a, d, e, b, c.
void OdDbGroup::transfer(OdUInt32 fromIndex, OdUInt32 toIndex, OdUInt32 numItems)
{
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  const OdUInt32 n = m_ids.size();
  // Written with subtractions because fromIndex + numItems could wrap around. Each one is reached
  // only after the earlier tests have ruled out a result below zero.
  if (fromIndex > n || numItems > n - fromIndex || toIndex > n - numItems)
    throw OdError(eInvalidIndex);
  if (numItems == 0 || fromIndex == toIndex)
    return;
  assertWriteEnabled();
  OdDbObjectIdArray moved, rest;
  for (OdUInt32 i = 0; i < n; ++i)
    (i >= fromIndex && i < fromIndex + numItems ? moved : rest).append(m_ids[i]);
  for (OdUInt32 i = 0; i < numItems; ++i)
    rest.insertAt(toIndex + i, moved[i]);
  m_ids = rest;
}

void OdDbGroup::reverse()
{
  assertWriteEnabled();
  m_ids.reverse();
}

void OdDbGroup::clear()
{
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  if (m_ids.isEmpty())
    return;
  assertWriteEnabled();
  // The ids are needed after the list is emptied, to cut the reactor link of each former member.
  const OdDbObjectIdArray old = m_ids;
  m_ids.clear();
  for (const OdDbObjectId& id : old)
    link(id, false);
}

bool OdDbGroup::has(const OdDbObjectId& id) const
{
  assertReadEnabled();
  return !id.isNull() && m_ids.contains(id);
}

// index is left untouched when the id is null or not a member.
bool OdDbGroup::getIndex(const OdDbObjectId& id, OdUInt32& index) const
{
  assertReadEnabled();
  OdDbObjectIdArray::size_type i = 0;
  if (id.isNull() || !m_ids.find(id, i))
    return false;
  index = OdUInt32(i);
  return true;
}

OdUInt32 OdDbGroup::numEntities() const
{
  assertReadEnabled();
  return m_ids.size();
}

OdUInt32 OdDbGroup::allEntityIds(OdDbObjectIdArray& ids) const
{
  assertReadEnabled();
  ids = m_ids;
  return ids.size();
}

OdResult OdDbGroup::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbGroup"))
    return eBadDxfSequence;
  m_name.empty();
  m_description.empty();
  // A group without code 71 in its data is selectable, so this default must not be false.
  m_selectable = true;
  m_anonymous = false;
  m_ids.clear();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 1: m_name = pFiler->rdString(); break;
    case 300: m_description = pFiler->rdString(); break;
    case 70: m_anonymous = pFiler->rdInt16() != 0; break;
    case 71: m_selectable = pFiler->rdInt16() != 0; break;
    case 340:
    {
      // Null ids are dropped. The others are taken in filed order without check or link.
      const OdDbObjectId id = pFiler->rdObjectId();
      if (!id.isNull())
        m_ids.append(id);
      break;
    }
    default: break;
    }
  }
  return eOk;
}

void OdDbGroup::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbGroup");
  const OdDb::FilerType type = pFiler->filerType();
  // Undo and copy also carry m_name and erased members. Other filers get neither, and there the
  // name comes from the dictionary entry.
  const bool inMemory = type == OdDb::kUndoFiler || type == OdDb::kCopyFiler;
  if (inMemory && !m_name.isEmpty())
    pFiler->wrString(1, m_name);
  pFiler->wrString(300, m_description);
  pFiler->wrInt16(70, m_anonymous ? 1 : 0);
  pFiler->wrInt16(71, m_selectable ? 1 : 0);
  // Files carry only members that are written too.
  for (const OdDbObjectId& id : m_ids)
    if (inMemory || !id.isErased())
      pFiler->wrObjectId(340, id);
}
