// The step timing follows the switch or, after the window is shown, the
// system preference for the performance monitor.
#include "startup/KrStartupTiming.h"

#include "preferences/KrPreferencesImpl.h"

#include <kernel/KrIncrementalTimer.h>

#include <gtest/gtest.h>

TEST(KrStartupTiming, ThePerformanceMonitorPreferenceTurnsTheTimingOn)
{
  CKrPreferencesImpl preferences;
  CKrIncrementalTimerManager::enable(false);
  KrFollowPerformanceMonitorPreference(nullptr);
  KrFollowPerformanceMonitorPreference(preferences.System());
  EXPECT_FALSE(CKrIncrementalTimerManager::isEnabled()) << "neither a profile nor the preference";

  preferences.System()->SetUsePerformanceMonitor(true);
  KrFollowPerformanceMonitorPreference(preferences.System());
  EXPECT_TRUE(CKrIncrementalTimerManager::isEnabled());

  preferences.System()->SetUsePerformanceMonitor(false);
  KrFollowPerformanceMonitorPreference(preferences.System());
  EXPECT_TRUE(CKrIncrementalTimerManager::isEnabled()) << "timing already on (the switch) stays on";
  CKrIncrementalTimerManager::enable(false);
}
