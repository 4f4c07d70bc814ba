/*
 * Measures named stretches of code and sums their time, calls and extremes in one process-wide
 * table. A scope helper looks its timer up by name, starts it, and stops it when the scope ends.
 * The global switch is read only when a scope begins, so turning it off does not unbalance scopes
 * already open.
 */
#include <kernel/KrIncrementalTimer.h>

#include <QDebug>

#include <algorithm>

namespace
{
struct Timers
{
  bool enabled = false;
  std::map<CKrString, std::unique_ptr<CKrIncrementalTimer>> timers;
};

Timers& timers()
{
  static Timers t;
  return t;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
}

bool CKrIncrementalTimer::start()
{
  // False means nothing was counted, so the caller must not pair it with a stop.
  if (!m_enabled)
    return false;
  // Only the outermost start takes the time. Start, start, stop, stop counts as one call with
  // maxNesting 2, so recursion is not timed twice.
  if (m_info.running++ == 0)
    m_started = Clock::now();
  m_info.maxNesting = std::max(m_info.maxNesting, m_info.running);
  return true;
}

void CKrIncrementalTimer::stop()
{
  if (m_info.running == 0)
    return;
  if (--m_info.running > 0)
    return;
  double s = seconds(Clock::now() - m_started);
  // The first call sets the minimum outright, so the value held before any measurement takes no
  // part.
  m_info.minSeconds = m_info.calls == 0 ? s : std::min(m_info.minSeconds, s);
  m_info.maxSeconds = std::max(m_info.maxSeconds, s);
  m_info.totalSeconds += s;
  ++m_info.calls;
}

void CKrIncrementalTimer::reset()
{
  int running = m_info.running;
  // m_started is left alone: a scope open across the reset later adds its whole duration, the part
  // before the reset included.
  m_info = CKrIncrementalTimerInfo();
  // Open scopes keep running so that their stop stays balanced.
  m_info.running = running;
  m_info.maxNesting = running;
}

CKrIncrementalTimerInfo CKrIncrementalTimer::getInfo() const
{
  CKrIncrementalTimerInfo info = m_info;
  info.enabled = m_enabled ? 1 : 0;
  return info;
}

// ----------------------------------------------------------------------------

void CKrIncrementalTimerManager::enable(bool on) { timers().enabled = on; }

bool CKrIncrementalTimerManager::isEnabled() { return timers().enabled; }

// The enabled argument matters only for a timer made here; an existing one keeps its setting. The
// table owns the timer, and the pointer stays valid until clear().
CKrIncrementalTimer* CKrIncrementalTimerManager::getTimer(const CKrString& name, bool create, bool enabled)
{
  auto& map = timers().timers;
  auto it = map.find(name);
  if (it != map.end())
    return it->second.get();
  if (!create)
    return nullptr;
  std::unique_ptr<CKrIncrementalTimer> timer(new CKrIncrementalTimer(name));
  timer->setEnabled(enabled);
  CKrIncrementalTimer* p = timer.get();
  map.emplace(name, std::move(timer));
  return p;
}

void CKrIncrementalTimerManager::resetAll()
{
  for (auto& entry : timers().timers)
    entry.second->reset();
}

void CKrIncrementalTimerManager::enableAll(bool on)
{
  for (auto& entry : timers().timers)
    entry.second->setEnabled(on);
}

void CKrIncrementalTimerManager::clear() { timers().timers.clear(); }

int CKrIncrementalTimerManager::timerCount() { return int(timers().timers.size()); }

CKrString CKrIncrementalTimerManager::report()
{
  CKrString text;
  for (auto& entry : timers().timers)
  {
    CKrIncrementalTimerInfo info = entry.second->getInfo();
    // One tab-separated line per timer: name, finished calls, then total, shortest and longest
    // time in seconds.
    text += CKrString::formatted(L"%ls\t%d\t%.6f\t%.6f\t%.6f\n", entry.first.c_str(), info.calls, info.totalSeconds,
                                 info.minSeconds, info.maxSeconds);
  }
  return text;
}

// ----------------------------------------------------------------------------

CKrIncrementalTimerHelper::CKrIncrementalTimerHelper(const CKrString& name, bool create, bool enabled, bool logEach)
    : m_logEach(logEach)
{
  if (!CKrIncrementalTimerManager::isEnabled())
    return;
  CKrIncrementalTimer* timer = CKrIncrementalTimerManager::getTimer(name, create, enabled);
  if (!timer || !timer->start())
    return;
  m_timer = timer;
  m_name = name;
  m_started = std::chrono::steady_clock::now();
}

CKrIncrementalTimerHelper::~CKrIncrementalTimerHelper()
{
  if (!m_timer)
    return;
  // The timer may have been removed while the scope ran.
  CKrIncrementalTimer* timer = CKrIncrementalTimerManager::getTimer(m_name, false, false);
  // The saved pointer is compared but not dereferenced, since clear() may have destroyed its
  // timer.
  if (timer != m_timer)
    return;
  timer->stop();
  if (m_logEach)
    qDebug().noquote() << m_name.toQString()
                       << seconds(std::chrono::steady_clock::now() - m_started);
}
