// An ordered list of reactors that may change while it is being notified.
#pragma once

#include <kit/OdArray.h>
#include <kit/SmartPtr.h>

#include <algorithm>
#include <mutex>
#include <vector>

// A broadcast visits the positions that existed when it began, in order.
// Removal during a broadcast only empties the entry, so no one is skipped or
// visited twice; the entries are compacted when the outermost broadcast ends.
// Reactors added meanwhile hear the next broadcast. A reactor removed while
// a broadcast calls it keeps the list's reference until the last call of it
// returns, so it may drop itself safely; the others are released at once.
template <class R>
class OdReactorList
{
public:
  // False for null and for a reactor that is registered already.
  bool add(R* pReactor)
  {
    if (!pReactor)
      return false;
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (find(pReactor) != m_entries.end())
      return false;
    m_entries.push_back(OdSmartPtr<R>(pReactor));
    ++m_generation;
    return true;
  }

  bool remove(R* pReactor)
  {
    if (!pReactor)
      return false;
    OdSmartPtr<R> dropped; // released after the lock
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = find(pReactor);
    if (it == m_entries.end())
      return false;
    ++m_generation;
    if (m_depth > 0)
    {
      keepWhileCalled(*it, dropped);
      m_holes = true;
    }
    else
    {
      dropped = std::move(*it);
      m_entries.erase(it);
    }
    return true;
  }

  bool contains(R* pReactor) const
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return pReactor && find(pReactor) != m_entries.end();
  }

  void clear()
  {
    std::vector<OdSmartPtr<R>> dropped;
    std::lock_guard<std::recursive_mutex> g(m_lock);
    ++m_generation;
    if (m_depth > 0)
    {
      for (auto& e : m_entries)
      {
        if (e.isNull())
          continue;
        dropped.emplace_back();
        keepWhileCalled(e, dropped.back());
      }
      m_holes = true;
    }
    else
      dropped.swap(m_entries);
  }

  // The registered reactors, in registration order.
  OdArray<OdSmartPtr<R>> snapshot() const
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    OdArray<OdSmartPtr<R>> out;
    for (const auto& e : m_entries)
      if (!e.isNull())
        out.append(e);
    return out;
  }

  // While muted, broadcasts reach no one; the reactors stay registered.
  void setMuted(bool muted)
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_muted = muted;
  }
  bool isMuted() const
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_muted;
  }

  // Calls notice(R*) for every reactor; an exception of a reactor ends the
  // broadcast and passes on.
  template <class F>
  void fire(F&& notice)
  {
    fireAt([&notice](size_t, R* pReactor) { notice(pReactor); });
  }

  // As fire, with each reactor's place in the list: a place keeps its
  // reactor until generation() changes.
  template <class F>
  void fireAt(F&& notice)
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_muted)
      return;
    Walk walk(*this);
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i)
    {
      R* reactor = m_entries[i].get();
      if (!reactor)
        continue;
      walk.calling = reactor;
      notice(i, reactor);
      walk.called();
    }
  }

  // Changes whenever a reactor is added or removed (and so whenever the
  // places of the reactors may change). Only for a notice of fireAt, which
  // holds the lock.
  unsigned long long generationInBroadcast() const { return m_generation; }
  size_t placesInBroadcast() const { return m_entries.size(); }

private:
  // One broadcast running, with the reactor it is calling; the broadcasts
  // running form a chain from the innermost.
  struct Walk
  {
    explicit Walk(OdReactorList& list) : list(list), outer(list.m_walks)
    {
      list.m_walks = this;
      ++list.m_depth;
    }
    ~Walk()
    {
      called();
      list.m_walks = outer;
      if (--list.m_depth == 0 && list.m_holes)
        list.compact();
    }
    // Releases the reactors removed meanwhile that no broadcast calls now.
    void called()
    {
      calling = nullptr;
      if (!list.m_kept.empty())
        list.releaseKept();
    }
    OdReactorList& list;
    Walk* outer;
    R* calling = nullptr;
  };

  bool isCalled(const R* pReactor) const
  {
    for (const Walk* w = m_walks; w; w = w->outer)
      if (w->calling == pReactor)
        return true;
    return false;
  }
  // Empties an entry removed during a broadcast: the reference goes to kept
  // while a broadcast calls the reactor, else to dropped.
  void keepWhileCalled(OdSmartPtr<R>& entry, OdSmartPtr<R>& dropped)
  {
    if (isCalled(entry.get()))
      m_kept.push_back(std::move(entry));
    else
      dropped = std::move(entry);
    entry = nullptr;
  }
  void releaseKept()
  {
    std::vector<OdSmartPtr<R>> released;
    for (auto it = m_kept.begin(); it != m_kept.end();)
    {
      if (isCalled(it->get()))
        ++it;
      else
      {
        released.push_back(std::move(*it));
        it = m_kept.erase(it);
      }
    }
  }

  typename std::vector<OdSmartPtr<R>>::iterator find(R* pReactor)
  {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [pReactor](const OdSmartPtr<R>& e) { return e.get() == pReactor; });
  }
  typename std::vector<OdSmartPtr<R>>::const_iterator find(R* pReactor) const
  {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [pReactor](const OdSmartPtr<R>& e) { return e.get() == pReactor; });
  }
  void compact()
  {
    m_holes = false;
    const auto end = std::remove_if(m_entries.begin(), m_entries.end(),
                                    [](const OdSmartPtr<R>& e) { return e.isNull(); });
    if (end == m_entries.end())
      return;
    ++m_generation;
    m_entries.erase(end, m_entries.end());
  }

  mutable std::recursive_mutex m_lock;
  std::vector<OdSmartPtr<R>> m_entries;
  // References of removed reactors that a running broadcast still calls.
  std::vector<OdSmartPtr<R>> m_kept;
  Walk* m_walks = nullptr;
  int m_depth = 0;
  bool m_holes = false; // an entry was emptied since the last compaction
  bool m_muted = false;
  unsigned long long m_generation = 0;
};
