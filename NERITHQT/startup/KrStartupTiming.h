// The step timing of the start-up.
#pragma once

class CKrPreferencesSystem;

// Turns the step timing on when it is still off and the system preferences
// ask for the performance monitor.
void KrFollowPerformanceMonitorPreference(const CKrPreferencesSystem* system);
