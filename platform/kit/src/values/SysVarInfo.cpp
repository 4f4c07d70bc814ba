#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include "core/RxDictionaryInternal.h"

#include <cwchar>
#include <cwctype>
#include <string>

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
// registry has changed since (its generation given). While the registry is
// unchanged it holds the dictionary, so the cache needs no reference. Per
// thread: reading it takes no lock.
OdRxDictionary* currentDictionary(OdRxRegistryCache& cache, OdUInt64 registry)
{
  return static_cast<OdRxDictionary*>(cache.entry(
      [] { return OdRxObjectPtr(OdRxDictionaryPtr(fileDictionary()).get()); }, registry));
}

OdRxDictionary* currentDictionary()
{
  thread_local OdRxRegistryCache cache;
  return currentDictionary(cache, odrxSysRegistryGeneration());
}

// The record under the name: the dictionary looked up under its lock.
const OdSysVarInfo* lookUpRecord(OdRxDictionary& dictionary, const OdString& name)
{
  const OdSysVarInfo* found = nullptr;
  odrxVisitEntry(dictionary, name,
                 [](OdRxObject* entry, void* context) {
                   const OdSysVarInfo*& record = *static_cast<const OdSysVarInfo**>(context);
                   // Records are nearly always of the class itself: no class walk for them.
                   if (!entry || entry->isA() == OdSysVarInfo::desc() || entry->isKindOf(OdSysVarInfo::desc()))
                     record = static_cast<const OdSysVarInfo*>(entry);
                   else
                     throw OdError_NotThatKindOfClass(entry->isA(), OdSysVarInfo::desc());
                 },
                 &found);
  return found;
}

// Records found by name, per thread, in ways chosen by a hash of the name
// that ignores letter case. A way answers for the spelling it was found
// with, while the registry and the dictionary are unchanged: then the
// dictionary still holds the record. The record's functions are read from it
// at each call, so a record filled again in place is seen at once.
class RecordCache
{
public:
  const OdSysVarInfo* find(const OdString& name)
  {
    const OdUInt64 registry = odrxSysRegistryGeneration();
    OdRxDictionary* dictionary = currentDictionary(m_dictionary, registry);
    const OdUInt64 generation = dictionary->generation();
    const size_t length = size_t(name.getLength());
    const OdChar* text = name.c_str();
    OdUInt32 hash = 2166136261u;
    for (size_t i = 0; i < length; ++i)
    {
      // Letters in either case hash alike; other characters may too.
      const OdUInt32 c = OdUInt32(text[i]);
      hash = (hash ^ (c < 0x80 ? (c & 0xDFu) : OdUInt32(std::towupper(wint_t(c))))) * 16777619u;
    }
    Way& way = m_ways[(hash ^ (hash >> 16)) % kWays];
    if (way.record && way.registry == registry && way.generation == generation && way.dictionary == dictionary &&
        way.length == length && std::wmemcmp(way.spelling, text, length) == 0)
      return way.record;
    const OdSysVarInfo* record = lookUpRecord(*dictionary, name);
    // Names longer than a way holds are looked up every time.
    if (!record || length > Way::kLongest)
      return record;
    way.record = record;
    way.registry = registry;
    way.generation = generation;
    way.dictionary = dictionary;
    way.length = length;
    std::wmemcpy(way.spelling, text, length);
    return record;
  }

private:
  static constexpr size_t kWays = 256;
  // Plain data, so that the cache of a thread takes no guard to reach.
  struct Way
  {
    static constexpr size_t kLongest = 31;
    const OdSysVarInfo* record;
    const OdRxDictionary* dictionary;
    OdUInt64 registry;
    OdUInt64 generation;
    size_t length;
    wchar_t spelling[kLongest];
  };
  OdRxRegistryCache m_dictionary;
  Way m_ways[kWays];
};

const OdSysVarInfo* findRecord(const OdString& name)
{
  thread_local RecordCache cache;
  return cache.find(name);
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
  const OdSysVarInfo* record = findRecord(name);
  if (!record)
    throw OdError(quoted(L"Unknown system variable \"", name, L"\""), eKeyNotFound);
  const OdSysVarGetFn getter = record->m_pGetFn;
  if (!getter)
    throw OdError(eNotApplicable);
  return getter(pDb);
}

void odSysVarSet(OdDbDatabase* pDb, const OdString& name, const OdResBuf* pValue)
{
  const OdSysVarInfo* record = findRecord(name);
  if (!record)
    throw OdError(quoted(L"Unknown system variable \"", name, L"\""), eKeyNotFound);
  const OdSysVarSetFn setter = record->m_pSetFn;
  if (!setter)
    throw OdError(quoted(L"System variable \"", name, L"\" is read-only"), eIsWriteProtected);
  setter(pDb, pValue);
}
