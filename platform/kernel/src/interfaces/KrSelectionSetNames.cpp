// Names of selection sets: which sets live and the serial each was named with.
#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSelectionSet.h>

#include <cstdint>
#include <unordered_map>

namespace
{
struct NameTable
{
  // By the set's address: the serial of its name.
  std::unordered_map<std::uintptr_t, OdUInt64> serials;
  OdUInt64 next = 1;
};

NameTable& table()
{
  // Never freed: sets may leave after the statics are gone.
  static NameTable* names = new NameTable;
  return *names;
}

std::uintptr_t key(const CKrSelectionSet* set) { return reinterpret_cast<std::uintptr_t>(set); }
} // namespace

CKrSelectionSet::~CKrSelectionSet() { KrForgetSelectionSetName(this); }

void KrForgetSelectionSetName(const CKrSelectionSet* set) { table().serials.erase(key(set)); }

int CKrAPI::GetSSName(CKrSelectionSet* set, zpt_name name)
{
  if (!name)
    return kKrResultError;
  name[0] = name[1] = 0;
  if (!set)
    return kKrResultError;
  NameTable& names = table();
  auto found = names.serials.find(key(set));
  if (found == names.serials.end())
    found = names.serials.emplace(key(set), names.next++).first;
  name[0] = static_cast<OdUInt64>(key(set));
  name[1] = found->second;
  return kKrResultNormal;
}

CKrSelectionSet* CKrAPI::GetSSPtr(const zpt_name name)
{
  if (!name || (name[0] == 0 && name[1] == 0))
    return nullptr;
  // The address is only compared, never followed, until the table knows it.
  const auto found = table().serials.find(static_cast<std::uintptr_t>(name[0]));
  if (found == table().serials.end() || found->second != name[1])
    return nullptr;
  return reinterpret_cast<CKrSelectionSet*>(found->first);
}
