#include <maker/KrGroupsUpdater.h>

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbEntity.h>
#include <kit/DbGroup.h>

#include <map>

void CKrGroupsUpdater::Add(const OdDbEntity* source, const OdDbEntity* clone)
{
  if (source && clone && source->database() && clone->database())
    m_pairs.emplace_back(source->objectId(), clone->objectId());
}

namespace
{
// The drawing's group dictionary; made when it is written to and has none.
OdDbDictionaryPtr groupsOf(OdDbDatabase* database, OdDb::OpenMode mode)
{
  return database ? OdDbDictionary::cast(
                        database->getGroupDictionaryId(mode == OdDb::kForWrite).openObject(mode).get())
                  : OdDbDictionaryPtr();
}

// A copy keeps no link to a group of another drawing, nor to one of its own
// that does not hold it.
void dropForeignGroupLinks(const OdDbObjectId& copyId)
{
  OdDbObjectPtr copy = copyId.openObject(OdDb::kForWrite);
  if (copy.isNull())
    return;
  for (const OdDbObjectId& id : copy->getPersistentReactors())
  {
    if (id.database() != copy->database())
    {
      copy->removePersistentReactor(id);
      continue;
    }
    OdDbGroupPtr group = OdDbGroup::cast(id.openObject().get());
    if (!group.isNull() && !group->has(copyId))
      copy->removePersistentReactor(id);
  }
}

OdString anonymousName(const OdDbDictionary* dictionary)
{
  OdString name;
  int number = 1;
  do
    name.format(L"*A%d", number++);
  while (dictionary->has(name));
  return name;
}
} // namespace

void CKrGroupsUpdater::Update()
{
  if (m_pairs.empty())
    return;
  OdDbDatabase* from = m_pairs.front().first.database();
  OdDbDatabase* into = m_pairs.front().second.database();
  std::map<OdDbObjectId, OdDbObjectId> copies;
  for (const auto& pair : m_pairs)
    if (pair.first.database() == from && pair.second.database() == into)
      copies[pair.first] = pair.second;
  for (const auto& pair : copies)
    dropForeignGroupLinks(pair.second);

  struct Made
  {
    OdDbGroupPtr source;
    OdDbObjectIdArray members;
  };
  std::vector<Made> made;
  OdDbDictionaryPtr sourceGroups = groupsOf(from, OdDb::kForRead);
  for (OdDbDictionaryIteratorPtr it = sourceGroups.isNull() ? OdDbDictionaryIteratorPtr() : sourceGroups->newIterator();
       !it.isNull() && !it->done(); it->next())
  {
    OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
    OdDbObjectIdArray members, mine;
    if (!group.isNull())
      group->allEntityIds(members);
    for (const OdDbObjectId& member : members)
      if (const auto found = copies.find(member); found != copies.end())
        mine.push_back(found->second);
    if (!mine.isEmpty())
      made.push_back({group, mine});
  }
  sourceGroups.release();

  m_pairs.clear();
  OdDbDictionaryPtr targetGroups = made.empty() ? OdDbDictionaryPtr() : groupsOf(into, OdDb::kForWrite);
  if (targetGroups.isNull())
    return;
  for (const Made& m : made)
  {
    const bool keepName = from != into && !m.source->isAnonymous() && !targetGroups->has(m.source->name());
    OdDbGroupPtr group = OdDbGroup::createObject();
    targetGroups->setAt(keepName ? m.source->name() : anonymousName(targetGroups), group);
    group->append(m.members);
    if (keepName)
    {
      group->setDescription(m.source->description());
      group->setSelectable(m.source->isSelectable());
    }
    else
      group->setAnonymous();
  }
}
