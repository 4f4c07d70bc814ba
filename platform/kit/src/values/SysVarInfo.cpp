#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include "core/RxDictionaryInternal.h"

ODRX_KIT_CONS_DEFINE_MEMBERS(OdSysVarInfo, OdRxObject, OdRxObjectImpl<OdSysVarInfo>, L"", L"")

namespace
{
OdString quoted(const OdChar* before, const OdString& name, const OdChar* after)
{
  return OdString(before) + name + OdString(after);
}

// Files a fresh dictionary unless a dictionary entry is there already. Runs
// when the library loads, before any class is described, so it uses no
// class machinery.
OdRxObjectPtr fileDictionary()
{
  static const OdString key(ODDB_SYSVARDICT);
  OdRxDictionaryPtr registry = odrxSysRegistry();
  OdRxObjectPtr entry = registry->getAt(key);
  if (!entry.isNull())
    return entry;
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  dict->setCaseSensitive(false);
  registry->putAt(key, dict.get());
  return OdRxObjectPtr(dict.get());
}

const bool s_filedAtLoad = (fileDictionary(), true);

// The dictionary as last found in the registry, found again whenever the
// registry has changed since. While the registry is unchanged it holds the
// dictionary, so the cache needs no reference. Per thread: reading it takes
// no lock.
OdRxDictionary* currentDictionary()
{
  struct Cache
  {
    OdUInt64 generation = 0;
    OdRxDictionary* dictionary = nullptr;
  };
  thread_local Cache cache;
  const OdUInt64 generation = odrxSysRegistryGeneration();
  if (!cache.dictionary || cache.generation != generation)
  {
    OdRxDictionaryPtr dictionary(fileDictionary());
    cache.dictionary = dictionary.get();
    cache.generation = generation;
  }
  return cache.dictionary;
}

// The function fields of the record under the name, copied while the
// dictionary is locked: reading or writing by name takes no reference.
struct RecordFields
{
  bool found = false;
  OdSysVarGetFn getter = nullptr;
  OdSysVarSetFn setter = nullptr;
};

void copyFields(OdRxObject* entry, void* context)
{
  RecordFields& fields = *static_cast<RecordFields*>(context);
  const OdSysVarInfo* info = nullptr;
  OdSysVarInfoPtr cast;
  // Records are nearly always of the class itself: no class walk for them.
  if (entry && entry->isA() == OdSysVarInfo::desc())
    info = static_cast<const OdSysVarInfo*>(entry);
  else if (entry)
  {
    cast = OdSysVarInfoPtr(entry);
    info = cast.get();
  }
  if (!info)
    return;
  fields.found = true;
  fields.getter = info->m_pGetFn;
  fields.setter = info->m_pSetFn;
}

RecordFields findRecord(const OdString& name)
{
  RecordFields fields;
  odrxVisitEntry(*currentDictionary(), name, &copyFields, &fields);
  return fields;
}
}

OdResBufPtr OdSysVarInfo::getValue(const OdDbDatabase* pDb) const
{
  if (!m_pGetFn)
    throw OdError(eNotApplicable);
  return m_pGetFn(pDb);
}

void OdSysVarInfo::setValue(OdDbDatabase* pDb, const OdResBuf* pValue) const
{
  if (!m_pSetFn)
    throw OdError(eIsWriteProtected);
  m_pSetFn(pDb, pValue);
}

OdRxDictionaryPtr odSysVarDictionary()
{
  (void)s_filedAtLoad;
  return OdRxDictionaryPtr(currentDictionary());
}

OdSysVarInfoPtr odSysVarLookup(const OdString& name)
{
  OdRxObjectPtr entry = currentDictionary()->getAt(name);
  return entry.isNull() ? OdSysVarInfoPtr() : OdSysVarInfoPtr(entry);
}

OdSysVarInfoPtr odSysVarRegister(const OdString& name, OdSysVarGetFn getter, OdSysVarSetFn setter,
                                 OdSysVarMapTypeFn typeMapper)
{
  OdRxDictionaryPtr dict = odSysVarDictionary();
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull())
  {
    info = OdRxObjectImpl<OdSysVarInfo>::createObject();
    dict->putAt(name, info.get());
  }
  info->m_pGetFn = getter;
  info->m_pSetFn = setter;
  info->m_pMapTypeFn = typeMapper;
  return info;
}

OdResBufPtr odSysVarGet(const OdDbDatabase* pDb, const OdString& name)
{
  const RecordFields record = findRecord(name);
  if (!record.found)
    throw OdError(quoted(L"Unknown system variable \"", name, L"\""), eKeyNotFound);
  if (!record.getter)
    throw OdError(eNotApplicable);
  return record.getter(pDb);
}

void odSysVarSet(OdDbDatabase* pDb, const OdString& name, const OdResBuf* pValue)
{
  const RecordFields record = findRecord(name);
  if (!record.found)
    throw OdError(quoted(L"Unknown system variable \"", name, L"\""), eKeyNotFound);
  if (!record.setter)
    throw OdError(quoted(L"System variable \"", name, L"\" is read-only"), eIsWriteProtected);
  record.setter(pDb, pValue);
}
