// Kit-internal access to dictionaries for the kit's hot paths.
#pragma once

#include <kit/OdPlatform.h>

class OdRxDictionary;
class OdRxObject;
class OdString;

// The generation of the system registry, read without taking a reference to
// it: for the kit's caches of registry entries.
OdUInt64 odrxSysRegistryGeneration();

// Calls visit with the object filed under the key while the dictionary is
// locked, so that the caller can copy what it needs without a reference;
// false (visit not called) when nothing is filed under the key.
bool odrxVisitEntry(const OdRxDictionary& dictionary, const OdString& key, void (*visit)(OdRxObject*, void*),
                    void* context);
