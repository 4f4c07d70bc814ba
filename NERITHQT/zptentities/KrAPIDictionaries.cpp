// The dictionary functions of the interface: entries of a dictionary given
// by its entity name, added, removed, renamed, searched and walked.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbDictionary.h>

OdDbObjectId CKrAPIImpl::dictionaryOf(const zpt_name name)
{
  OdDbObjectId id;
  // A name that cannot be resolved and an object that is no dictionary end alike: error number 2
  // and a null id, which is all the callers need to test.
  if (ObjectIdOfName(name, id) != kKrResultNormal || OdDbDictionary::cast(id.openObject()).isNull())
  {
    setERRNO(2);
    return OdDbObjectId();
  }
  return id;
}

// Goes back from the id to an entity name, because zpt_entgetW takes its object by name.
zpt_resbufW* CKrAPIImpl::entityListOf(const OdDbObjectId& id)
{
  zpt_name name;
  CKrAPI::GetADSName(name, id);
  return zpt_entgetW(name, false);
}

int CKrAPIImpl::zpt_dictionary_addW(const zpt_name dictionary, const wchar_t* key, const zpt_name object)
{
  ResetZPCERRNO();
  // An empty key is refused for a new entry; the delete and search functions refuse only a null
  // one.
  if (!GetKrDatabase() || !key || !*key)
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    const OdDbObjectId container = dictionaryOf(dictionary);
    OdDbObjectId id;
    if (container.isNull() || ObjectIdOfName(object, id) != kKrResultNormal)
      return kKrResultError;
    // Reached only once both names are resolved, so a call refused before this starts no undo.
    StartUndo();
    // Whatever other code the table utilities return, the caller sees only 5100 or -5001.
    return m_tableUtils.AddDictionaryRecord(container, CKrString(key), id) == kKrResultNormal ? kKrResultNormal : kKrResultError;
  });
}

int CKrAPIImpl::zpt_dictionary_addA(const zpt_name dictionary, const char* key, const zpt_name object)
{
  return zpt_dictionary_addW(dictionary, Conv(key).c_str(), object);
}

int CKrAPIImpl::zpt_dictionary_deleteW(const zpt_name dictionary, const wchar_t* key, zpt_name removed)
{
  ResetZPCERRNO();
  // Cleared before any test, so each failing path leaves a null name and not a stale one. The
  // caller may pass null when it does not want the name.
  if (removed)
    removed[0] = removed[1] = 0;
  if (!GetKrDatabase() || !key)
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    const OdDbObjectId container = dictionaryOf(dictionary);
    OdDbObjectId id;
    if (container.isNull())
      return kKrResultError;
    StartUndo();
    if (m_tableUtils.DeleteDictionaryRecord(container, CKrString(key), id) != kKrResultNormal)
      return kKrResultError;
    if (removed)
      CKrAPI::GetADSName(removed, id);
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_dictionary_deleteA(const zpt_name dictionary, const char* key, zpt_name removed)
{
  return zpt_dictionary_deleteW(dictionary, Conv(key).c_str(), removed);
}

zpt_resbufW* CKrAPIImpl::zpt_dictionary_nextW(const zpt_name dictionary, int rewind)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return nullptr;
  return guarded<zpt_resbufW*>(nullptr, [&]() -> zpt_resbufW* {
    const OdDbObjectId container = dictionaryOf(dictionary);
    if (container.isNull())
      return nullptr;
    // Only a positive rewind starts over; -1 goes on with the walk just as 0 does. The position is
    // kept in the table utilities between calls, and a null record means the end.
    const OdDbObjectId record = m_tableUtils.FindNextDictionaryRecord(container, rewind > 0 ? 1 : 0);
    return record.isNull() ? nullptr : entityListOf(record);
  });
}

zpt_resbufA* CKrAPIImpl::zpt_dictionary_nextA(const zpt_name dictionary, int rewind)
{
  return toA(zpt_dictionary_nextW(dictionary, rewind));
}

zpt_resbufW* CKrAPIImpl::zpt_dictionary_searchW(const zpt_name dictionary, const wchar_t* key, int setNext)
{
  ResetZPCERRNO();
  if (!GetKrDatabase() || !key)
    return nullptr;
  return guarded<zpt_resbufW*>(nullptr, [&]() -> zpt_resbufW* {
    const OdDbObjectId container = dictionaryOf(dictionary);
    OdDbObjectId id;
    // setNext is cut down to a bool, so 1 and 5 ask for the same. A null container stops the test
    // before FindRecord is called.
    if (container.isNull() || m_tableUtils.FindRecord(container, CKrString(key), id, setNext != 0) != kKrResultNormal)
      return nullptr;
    return entityListOf(id);
  });
}

zpt_resbufA* CKrAPIImpl::zpt_dictionary_searchA(const zpt_name dictionary, const char* key, int setNext)
{
  return toA(zpt_dictionary_searchW(dictionary, Conv(key).c_str(), setNext));
}

int CKrAPIImpl::zpt_dictionary_renameW(const zpt_name dictionary, const wchar_t* oldKey, const wchar_t* newKey)
{
  ResetZPCERRNO();
  if (!GetKrDatabase() || !oldKey || !newKey || !*newKey)
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    OdDbObjectId id;
    // dictionaryOf is not used because two failures are told apart here: an unknown name gives
    // -5001 with error number 2, while an object that is no dictionary gives 0 and sets no number.
    if (ObjectIdOfName(dictionary, id) != kKrResultNormal)
    {
      setERRNO(2);
      return kKrResultError;
    }
    if (OdDbDictionary::cast(id.openObject()).isNull())
      return 0;
    OdDbObjectId found;
    // The new key must be free and the old one present. Renaming "A" to "B" passes when only "A"
    // exists; when "B" exists too, it ends here before any undo is started. Renaming a key to
    // itself is refused as well, since the new key is found.
    if (m_tableUtils.FindRecord(id, CKrString(newKey), found, false) == kKrResultNormal ||
        m_tableUtils.FindRecord(id, CKrString(oldKey), found, false) != kKrResultNormal)
      return kKrResultError;
    StartUndo();
    return m_tableUtils.RenameRecord(id, CKrString(oldKey), CKrString(newKey)) == kKrResultNormal ? kKrResultNormal : kKrResultError;
  });
}

int CKrAPIImpl::zpt_dictionary_renameA(const zpt_name dictionary, const char* oldKey, const char* newKey)
{
  return zpt_dictionary_renameW(dictionary, Conv(oldKey).c_str(), Conv(newKey).c_str());
}

int CKrAPIImpl::zpt_namedobjdict(zpt_name result)
{
  ResetZPCERRNO();
  OdDbObjectId id;
  // The output is tested first, so a null result ends the call before the lookup.
  if (!result || m_tableUtils.GetNamedDictionaryId(id) != kKrResultNormal)
    return kKrResultError;
  return CKrAPI::GetADSName(result, id);
}
