/*
 * Delivers events to a process-wide list of modules in the order they were advised, and separately
 * sums times by label. The list does not own its modules, so one must be unadvised before it is
 * destroyed.
 */
#include <kernel/KrModuleEvents.h>

#include <algorithm>
#include <string>

ODRX_NO_CONS_DEFINE_MEMBERS(CKrModule, OdRxModule)

namespace
{
std::vector<CKrModule*>& advised()
{
  static std::vector<CKrModule*> modules;
  return modules;
}
} // namespace

void CKrModuleEvents::Advise(CKrModule* module)
{
  // Null is ignored, and a module advised twice still hears each event once.
  if (module && std::find(advised().begin(), advised().end(), module) == advised().end())
    advised().push_back(module);
}

void CKrModuleEvents::Unadvise(CKrModule* module)
{
  advised().erase(std::remove(advised().begin(), advised().end(), module), advised().end());
}

void CKrModuleEvents::Fire_Event(int event, const CKrModule::CKrEventData& data)
{
  // The loop runs over a copy because a listener may advise or unadvise, which would invalidate
  // iterators of the real list. Modules added meanwhile hear only later events.
  const std::vector<CKrModule*> modules = advised();
  for (CKrModule* module : modules)
    // One unadvised by an earlier listener of this event hears it no more.
    if (std::find(advised().begin(), advised().end(), module) != advised().end())
      module->OnModuleEvent(event, data);
}

void CKrPerformanceData::Add(const char* label, double seconds)
{
  for (auto& entry : m_entries)
    if (entry.first == label)
    {
      entry.second += seconds;
      return;
    }
  m_entries.emplace_back(label, seconds);
}

double CKrPerformanceData::Seconds(const char* label) const
{
  for (const auto& entry : m_entries)
    if (entry.first == label)
      return entry.second;
  return 0.0;
}

CKrPerformanceData* GetPerformanceData()
{
  static CKrPerformanceData data;
  return &data;
}
