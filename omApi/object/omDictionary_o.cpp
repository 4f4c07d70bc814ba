/*
 * Reads and edits one drawing dictionary by entry name. Methods that touch the dictionary open it
 * through getObjectPtr for the length of the call, for write only when they change it, and answer
 * 1 for success and 0 for failure; kit errors caught on the way also become 0. New entries are
 * stored in the dictionary first and wrapped afterwards, because the wrapper is looked up by the
 * id that storing yields. Methods that hand out wrappers need the parent to be a document wrapper,
 * since the lookup goes through it.
 */
#include "omDictionary_o.h"

#include "omXRecord_o.h"

#include "omWrapperLookup.h"

omDictionary_o::omDictionary_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(98));
}

// The first forbidden character ends the scan: "A|B" fails at the bar, "A B" passes. An empty name
// passes too, so callers test for emptiness themselves.
bool omDictionary_o::isValidDictionaryName(const QString& name)
{
  for (QChar c : name)
    if (QStringLiteral("|*\\:;<>?\",=").contains(c))
      return false;
  return true;
}

int omDictionary_o::CreateDictionary(const QString& name, omDictionary** out)
{
  if (out == nullptr || name.isEmpty() || !isValidDictionaryName(name))
    return 0;
  *out = nullptr;
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  if (document == nullptr)
    return 0;
  try
  {
    KitPtr dictionary = getObjectPtr(true, false);
    if (dictionary.isNull())
      return 0;
    OdDbDictionaryPtr added = OdDbDictionary::createObject();
    // The new dictionary gets its id only by being stored here, and the wrapper lookup below needs
    // that id.
    const OdDbObjectId id = dictionary->setAt(CKrString(name).toOdString(), added);
    *out = omWrapperLookup::getOmObject<omDictionary_o>(id, document);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

// A missing name is not a failure: the answer is 1 with a null object and type 0. Callers must
// therefore test the object, not just the result.
int omDictionary_o::GetEntry(const QString& name, omObjectType_e* type, omObject** object)
{
  if (type == nullptr || object == nullptr || name.isEmpty())
    return 0;
  *type = static_cast<omObjectType_e>(0);
  *object = nullptr;
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  KitPtr dictionary = getObjectPtr(false, true);
  if (dictionary.isNull() || document == nullptr)
    return 0;
  try
  {
    const OdDbObjectId id = dictionary->getAt(CKrString(name).toOdString());
    if (!id.isNull())
      *object = document->WrapperOf(id, type);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omDictionary_o::SetEntry(const QString& name, omObject* object)
{
  omDbObject* entry = dynamic_cast<omDbObject*>(object);
  if (entry == nullptr || name.isEmpty() || !isValidDictionaryName(name))
    return 0;
  try
  {
    // The entry is opened through its own virtual GetObjectPtr, so the opening rules of its level
    // apply. A wrapper without an id supplies its held object instead.
    OdDbObjectPtr stored = entry->GetObjectPtr(true, false);
    KitPtr dictionary = getObjectPtr(true, false);
    if (stored.isNull() || dictionary.isNull())
      return 0;
    dictionary->setAt(CKrString(name).toOdString(), stored);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// The result says whether the dictionary could be asked, and out carries the answer, so an absent
// name gives 1 with false.
int omDictionary_o::HasEntry(const QString& name, bool* out)
{
  if (out == nullptr || name.isEmpty())
    return 0;
  KitPtr dictionary = getObjectPtr(false, true);
  if (dictionary.isNull())
    return 0;
  *out = dictionary->has(CKrString(name).toOdString());
  return 1;
}

// The entry's object is erased too: left without its dictionary it would
// stay in the file with no owner.
int omDictionary_o::RemoveEntry(const QString& name)
{
  if (name.isEmpty())
    return 0;
  try
  {
    KitPtr dictionary = getObjectPtr(true, false);
    if (dictionary.isNull())
      return 0;
    OdDbObjectId removed;
    if (dictionary->remove(CKrString(name).toOdString(), removed) != eOk)
      return 0;
    // The key is already gone at this point, so the object can only be reached by the id that
    // remove handed back. If it does not open, there is nothing to erase and the removal still
    // counts.
    OdDbObjectPtr object = removed.openObject(OdDb::kForWrite);
    if (!object.isNull() && object->erase(true) != eOk)
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omDictionary_o::GetNameOf(omObject* object, QString* name)
{
  omDbObject* entry = dynamic_cast<omDbObject*>(object);
  if (entry == nullptr || name == nullptr)
    return 0;
  try
  {
    KitPtr dictionary = getObjectPtr(false, true);
    const OdDbObjectId id = entry->GetObjectId();
    // An object in no database has a null id and so cannot be found by id in the dictionary.
    if (dictionary.isNull() || id.isNull())
      return 0;
    const OdString found = dictionary->nameAt(id);
    if (found.isEmpty())  // not an entry of this dictionary
      return 0;
    *name = CKrString(found).toQString();
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// Only the new name is checked for forbidden characters, so an entry called "A=B" can be renamed
// to "AB" but not back. The kit's own verdict goes to done; a result of 1 alone does not mean the
// name changed.
int omDictionary_o::RenameEntry(const QString& oldName, const QString& newName, bool* done)
{
  if (oldName.isEmpty() || done == nullptr || newName.isEmpty() || !isValidDictionaryName(newName))
    return 0;
  try
  {
    KitPtr dictionary = getObjectPtr(true, false);
    if (dictionary.isNull())
      return 0;
    *done = dictionary->setName(CKrString(oldName).toOdString(), CKrString(newName).toOdString());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omDictionary_o::GetEntries(QList<long>* types, QList<omObject*>* objects)
{
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  if (types == nullptr || objects == nullptr || document == nullptr)
    return 0;
  try
  {
    KitPtr dictionary = getObjectPtr(false, true);
    if (dictionary.isNull())
      return 0;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    {
      omObjectType_e type = static_cast<omObjectType_e>(0);
      omObject* wrapper = document->WrapperOf(it->objectId(), &type);
      // Both lists grow together so that equal indexes describe the same entry. An entry without a
      // wrapper keeps its place as null with type 0: if the second of three has none, the lists
      // gain (w1, null, w3) and (t1, 0, t3). Earlier contents of the lists are kept.
      objects->append(wrapper);
      types->append(wrapper != nullptr ? static_cast<long>(type) : 0);
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omDictionary_o::CreateXRecord(const QString& name, omXRecord** out)
{
  if (out == nullptr || name.isEmpty())
    return 0;
  *out = nullptr;
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  if (document == nullptr)
    return 0;
  try
  {
    KitPtr dictionary = getObjectPtr(true, false);
    if (dictionary.isNull())
      return 0;
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    const OdDbObjectId id = dictionary->setAt(CKrString(name).toOdString(), record);
    *out = omWrapperLookup::getOmObject<omXRecord_o>(id, document);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

// The extension dictionary methods of the object level pass on the id they read without testing
// it, so a null id can arrive here.
omDictionary* omLookUpDictionary(const OdDbObjectId& id, omWrapperHome* document)
{
  return omWrapperLookup::getOmObject<omDictionary_o>(id, document);
}

int omDictionary_o::get_Handle(QString* out)
{
  // The digits come from the id alone, so an erased dictionary still answers: a handle value of 42
  // gives "2a".
  if (out == nullptr)
    return 0;
  *out = QString::number(static_cast<qulonglong>(GetObjectId().getHandle().value()), 16);
  return 1;
}
