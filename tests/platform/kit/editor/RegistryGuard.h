// Keeps entries of the system registry and puts them back at the end of a test.
#pragma once

#include <kit/RxDictionary.h>

#include <utility>
#include <vector>

class RegistryGuard
{
public:
  explicit RegistryGuard(std::initializer_list<const OdChar*> keys)
  {
    for (const OdChar* key : keys)
      m_saved.emplace_back(OdString(key), odrxSysRegistry()->getAt(OdString(key)));
  }
  ~RegistryGuard()
  {
    for (auto& [key, object] : m_saved)
      if (object.isNull())
        odrxSysRegistry()->remove(key);
      else
        odrxSysRegistry()->putAt(key, object.get());
  }
  // Empties the entries, as in a process that has not asked for them yet.
  void clear()
  {
    for (auto& entry : m_saved)
      odrxSysRegistry()->remove(entry.first);
  }

private:
  std::vector<std::pair<OdString, OdRxObjectPtr>> m_saved;
};
