#include "omCopyUpdaters.h"

#include <kit/DbArc.h>
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbDimension.h>
#include <kit/DbGroup.h>
#include <kit/DbLeader.h>

void omGroupsUpdater::Add(const OdDbEntity* source, OdDbEntity* copy)
{
  if (source == nullptr || copy == nullptr)
    return;
  for (const OdDbObjectId& id : source->getPersistentReactors())
    if (!OdDbGroup::cast(id.openObject().get()).isNull())
      m_groups[id].push_back(copy->objectId());
  for (const OdDbObjectId& id : copy->getPersistentReactors())
    if (!OdDbGroup::cast(id.openObject().get()).isNull())
      copy->removePersistentReactor(id);
}

void omGroupsUpdater::Update()
{
  if (m_groups.empty())
    return;
  OdDbObjectPtr first = m_groups.begin()->first.openObject();
  OdDbDatabase* database = first.isNull() ? nullptr : first->database();
  if (database == nullptr)
    return;
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(database->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
  if (dictionary.isNull())
    return;
  int number = 1;
  for (const auto& entry : m_groups)
  {
    // Each anonymous group under a name of its own ("*A1", "*A2" ...): one
    // name for all would leave only the last.
    OdString name;
    do
      name.format(L"*A%d", number++);
    while (dictionary->has(name));
    OdDbGroupPtr group = OdDbGroup::createObject();
    dictionary->setAt(name, group);
    for (const OdDbObjectId& id : entry.second)
      group->append(id);
    group->setAnonymous();
  }
  m_groups.clear();
}

void omDimAssocUpdater::addCopy(const OdDbObjectPtr& source, const OdDbObjectPtr& copy)
{
  if (!source.isNull() && !copy.isNull())
    m_copies[source->objectId()] = copy;
}

namespace
{
// The association among the object's persistent reactors at the position.
OdDbDimAssocPtr associationAt(const OdDbObjectIdArray& reactors, unsigned int index)
{
  return index < reactors.size() ? OdDbDimAssoc::cast(reactors[index].openObject().get()) : OdDbDimAssocPtr();
}
} // namespace

void omDimAssocUpdater::updateDimAssocs()
{
  for (const auto& entry : m_copies)
  {
    OdDbObjectPtr source = entry.first.openObject();
    const OdDbObjectPtr& copy = entry.second;
    if (source.isNull() || (OdDbDimension::cast(source.get()).isNull() && OdDbLeader::cast(source.get()).isNull()))
      continue;
    const OdDbObjectIdArray copyReactors = copy->getPersistentReactors();
    const OdDbObjectIdArray sourceReactors = source->getPersistentReactors();
    for (unsigned int i = 0; i < copyReactors.size(); ++i)
    {
      OdDbDimAssocPtr copyAssoc = associationAt(copyReactors, i);
      OdDbDimAssocPtr sourceAssoc = associationAt(sourceReactors, i);
      if (copyAssoc.isNull() || sourceAssoc.isNull())
        continue;
      bool stored = false;
      for (int k = 0; k < OdDbDimAssoc::kMaxPointRefs; ++k)
      {
        if ((copyAssoc->assocFlag() & (1 << k)) == 0 || copyAssoc->pointRef(k) == nullptr ||
            sourceAssoc->pointRef(k) == nullptr)
          continue;
        OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
        reference->copyFrom(copyAssoc->pointRef(k));
        OdDbObjectIdArray path;
        for (const OdDbObjectId& id : reference->mainEntity().objectIds())
        {
          if (id.openObject().isNull())
            continue;
          const auto copied = m_copies.find(id);
          if (copied == m_copies.end())
          {
            path.push_back(id);
            continue;
          }
          path.push_back(copied->second->objectId());
          // The copied geometry answers to the copy's association now.
          copied->second->removePersistentReactor(sourceAssoc->objectId());
          copied->second->addPersistentReactor(copyAssoc->objectId());
        }
        if (path.size() == 0)
          continue;
        reference->mainEntity().objectIds() = path;
        copyAssoc->upgradeOpen();
        copyAssoc->setPointRef(k, reference.get());
        stored = true;
      }
      if (!stored)
        copy->removePersistentReactor(copyAssoc->objectId());
    }
  }
}
