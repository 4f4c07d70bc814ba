// Kit-internal access to dictionaries for the kit's hot paths.
#pragma once

#include <kit/RxObject.h>

class OdRxDictionary;
class OdString;

// The generation of the system registry, read without taking a reference to
// it: for the kit's caches of registry entries.
OdUInt64 odrxSysRegistryGeneration();

// Calls visit with the object filed under the key while the dictionary is
// locked, so that the caller can copy what it needs without a reference;
// false (visit not called) when nothing is filed under the key.
bool odrxVisitEntry(const OdRxDictionary& dictionary, const OdString& key, void (*visit)(OdRxObject*, void*),
                    void* context);

// One entry of the system registry kept per thread until the registry
// changes: while it is unchanged the registry holds the entry, so the cache
// needs no reference of its own. Plain data, zero in thread storage, so that
// a thread reaches it without a guard.
class OdRxRegistryCache
{
public:
  // The entry, found again by find (which answers it with a reference)
  // after any change of the registry; generation is the registry's.
  template <class Find>
  OdRxObject* entry(Find find, OdUInt64 generation = odrxSysRegistryGeneration())
  {
    if (!m_pEntry || m_generation != generation)
    {
      OdRxObjectPtr found = find();
      m_pEntry = found.get();
      m_generation = generation;
    }
    return m_pEntry;
  }

private:
  OdUInt64 m_generation;
  OdRxObject* m_pEntry;
};
