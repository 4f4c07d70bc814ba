#include "startup/KrStartupTiming.h"

#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrPreferences.h>

void KrFollowPerformanceMonitorPreference(const CKrPreferencesSystem* system)
{
  if (!CKrIncrementalTimerManager::isEnabled() && system && system->GetUsePerformanceMonitor())
    CKrIncrementalTimerManager::enable(true);
}
