// Named timers that add up the time spent in labelled scopes (the
// performance log). Timing happens only while the manager is enabled.
#pragma once

#include <kernel/KrString.h>

#include <chrono>
#include <map>
#include <memory>

struct CKrIncrementalTimerInfo
{
  int calls = 0;            // finished scopes
  double totalSeconds = 0;  // sum over the finished scopes
  double minSeconds = 0;    // shortest finished scope
  double maxSeconds = 0;    // longest finished scope
  int running = 0;          // scopes open now
  int maxNesting = 0;       // most scopes open at once
  int enabled = 0;          // 1 while the timer counts
};

class CKrIncrementalTimer
{
public:
  explicit CKrIncrementalTimer(const CKrString& name) : m_name(name) {}

  const CKrString& name() const { return m_name; }
  // Nested starts of one timer count the outermost scope only. False (and
  // nothing counted) while the timer is disabled.
  bool start();
  void stop();
  void reset();
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  CKrIncrementalTimerInfo getInfo() const;

private:
  typedef std::chrono::steady_clock Clock;
  CKrString m_name;
  CKrIncrementalTimerInfo m_info;
  Clock::time_point m_started;
  bool m_enabled = true;
};

class CKrIncrementalTimerManager
{
public:
  // The switch of the whole timing (off at start).
  static void enable(bool on);
  static bool isEnabled();
  // The timer of that name; with create a missing one is made (enabled as
  // given). Null when it is missing and create is false.
  static CKrIncrementalTimer* getTimer(const CKrString& name, bool create, bool enabled);
  static void resetAll();
  static void enableAll(bool on);
  // Removes every timer.
  static void clear();
  static int timerCount();
  // One line per timer in name order: name, calls, total, minimum and maximum seconds.
  static CKrString report();
};

// Times its scope under a name: with create the timer is made when missing,
// enabled tells whether a timer made here counts, and logEach writes each
// finished scope to the debug output.
class CKrIncrementalTimerHelper
{
public:
  explicit CKrIncrementalTimerHelper(const CKrString& name, bool create = true, bool enabled = true,
                                     bool logEach = false);
  ~CKrIncrementalTimerHelper();
  CKrIncrementalTimerHelper(const CKrIncrementalTimerHelper&) = delete;
  CKrIncrementalTimerHelper& operator=(const CKrIncrementalTimerHelper&) = delete;

private:
  CKrIncrementalTimer* m_timer = nullptr;
  CKrString m_name;
  bool m_logEach = false;
  std::chrono::steady_clock::time_point m_started;
};
