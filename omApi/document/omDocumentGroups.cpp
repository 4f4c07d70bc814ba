// Groups, external references and highlight sets of the document.
#include "omDocument_o.h"

#include "object/omWrapperLookup.h"
#include "object/omDbObject.h"
#include "blocks/omDrawingCollections.h"
#include "omHighlightSet_o.h"

#include <kernel/KrString.h>

#include <kit/DbDictionary.h>
#include <kit/DbXrefGraph.h>
#include <kit/OdError.h>

namespace
{
// A name that may be a dictionary's key: none of | * \ : ; < > ? " , =
bool isValidDictionaryName(const QString& name)
{
  // An empty name passes this test; for a named group it is groupKey that turns it into an empty
  // key, which CreateGroup refuses.
  for (QChar c : name)
    if (QStringLiteral("|*\\:;<>?\",=").contains(c))
      return false;
  return true;
}

// Null when the dictionary cannot be opened in the wanted mode or is of another class, so callers
// test the result before using it.
OdDbDictionaryPtr groupDictionary(OdDbDatabase* database, OdDb::OpenMode mode)
{
  return OdDbDictionary::cast(database->getGroupDictionaryId(true).openObject(mode).get());
}

// The key a new group is filed under: a named group's own name, never one a
// group already has (the dictionary would replace and erase that group); an
// anonymous group its name while that is free, else the first free "*A<n>".
OdString groupKey(const OdDbDictionary& groups, const QString& name, bool anonymous)
{
  const OdString given = CKrString(name).toOdString();
  if (!given.isEmpty() && !groups.has(given))
    return given;
  // A named group whose name is empty or taken gets no substitute: the empty key is the sign of
  // refusal.
  if (!anonymous)
    return OdString();
  // Counting starts at 1 on each call, so gaps are filled: with *A1 and *A3 present the new key is
  // *A2.
  for (int n = 1;; ++n)
  {
    const OdString key = CKrString(QStringLiteral("*A%1").arg(n)).toOdString();
    if (!groups.has(key))
      return key;
  }
}
} // namespace

// Wrappers are added to what the list already holds; unlike GetGroups, it is not cleared first.
int omDocument_o::GetExternalReferences(QList<omExternalReference*>* list)
{
  OdDbDatabase* database = GetKrDatabase();
  if (list == nullptr || database == nullptr)
    return 0;
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(database, graph, false);
  for (int i = 0; i < graph.numNodes(); ++i)
  {
    OdDbXrefGraphNode* node = dynamic_cast<OdDbXrefGraphNode*>(graph.node(i));
    // The root node stands for the drawing itself, not for something it refers to, and a node
    // without a block id has nothing to wrap.
    if (node == nullptr || node == graph.rootNode() || node->btrId().isNull())
      continue;
    // The record is opened only to make sure that the id still leads to a block definition; the
    // wrapper is then made from the id.
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(node->btrId().openObject().get());
    if (record.isNull())
      continue;
    if (omExternalReference* wrapper = getOmObject<omExternalReference_o>(node->btrId(), this))
      list->append(wrapper);
  }
  return 1;
}

// The undo record is opened first, so that undoing it takes the whole group.
int omDocument_o::CreateGroup(const QString& name, bool anonymous, const QString& description,
                              const QList<omObject*>& objects, omGroup** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  if ((!anonymous && !isValidDictionaryName(name)) || database == nullptr)
    return 0;
  try
  {
    OdDbDictionaryPtr groups = groupDictionary(database, OdDb::kForWrite);
    // The key is settled before the undo record starts, so a refused name leaves no empty undo
    // step behind.
    const OdString key = groups.isNull() ? OdString() : groupKey(*groups, name, anonymous);
    if (key.isEmpty())
      return 0;
    StartUndoRecord(CKrString(L"CreateGroup"));
    OdDbGroupPtr group = OdDbGroup::createObject();
    // Filing the group first makes it part of the drawing and yields the id that its wrapper is
    // made from; name, description and members are set on it afterwards.
    const OdDbObjectId id = groups->setAt(key, group);
    if (anonymous)
      group->setAnonymous();
    else
      group->setName(CKrString(name).toOdString());
    group->setDescription(CKrString(description).toOdString());
    // Objects that are no entities, null ones included, are skipped without failing the call, so a
    // list without entities gives an empty group.
    OdDbObjectIdArray members;
    for (omObject* object : objects)
      if (omEntity* entity = dynamic_cast<omEntity*>(object))
        members.append(entity->GetObjectId());
    group->append(members);
    *out = getOmObject<omGroup_o>(id, this);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

int omDocument_o::GetGroups(QList<omGroup*>* list)
{
  if (list == nullptr)
    return 0;
  // Cleared before the drawing is looked at, so a call that fails for want of one leaves an empty
  // list, not old entries.
  list->clear();
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    OdDbDictionaryPtr groups = groupDictionary(database, OdDb::kForRead);
    if (groups.isNull())
      return 0;
    // The sorted iterator gives the groups in the order of their keys rather than the order in
    // which they were filed.
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(OdRx::kDictSorted); !it->done(); it->next())
      if (omGroup* group = getOmObject<omGroup_o>(it->objectId(), this))
        list->append(group);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omDocument_o::GetGroup(const QString& name, omGroup** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    OdDbDictionaryPtr groups = groupDictionary(database, OdDb::kForRead);
    const OdDbObjectId id = groups.isNull() ? OdDbObjectId() : groups->getAt(CKrString(name).toOdString());
    // The entry is opened to check its class, so that an object of another kind filed under this
    // name is not wrapped as a group.
    if (id.isNull() || OdDbGroup::cast(id.openObject().get()).isNull())
      return 0;
    *out = getOmObject<omGroup_o>(id, this);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

// Each call makes a new set, with this document passed as its parent; the objects are handed on
// unfiltered, and an empty list is not refused here.
int omDocument_o::CreateHighlightSet(const QList<omObject*>& objects, omHighlightSet** out)
{
  if (out == nullptr)
    return 0;
  *out = new omHighlightSet_o(this, objects);
  return 1;
}
