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
// Reactors added meanwhile hear the next broadcast. Each reactor is held by a
// reference of its own while it is called, so it may drop itself safely.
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
    dropped = *it;
    ++m_generation;
    if (m_depth > 0)
      *it = nullptr;
    else
      m_entries.erase(it);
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
        dropped.push_back(e);
        e = nullptr;
      }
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
    Depth depth(*this);
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i)
    {
      OdSmartPtr<R> reactor = m_entries[i];
      if (!reactor.isNull())
        notice(i, reactor.get());
    }
  }

  // Changes whenever a reactor is added or removed (and so whenever the
  // places of the reactors may change). Only for a notice of fireAt, which
  // holds the lock.
  unsigned long long generationInBroadcast() const { return m_generation; }
  size_t placesInBroadcast() const { return m_entries.size(); }

private:
  struct Depth
  {
    explicit Depth(OdReactorList& list) : m_list(list) { ++m_list.m_depth; }
    ~Depth()
    {
      if (--m_list.m_depth == 0)
        m_list.compact();
    }
    OdReactorList& m_list;
  };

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
    const auto end = std::remove_if(m_entries.begin(), m_entries.end(),
                                    [](const OdSmartPtr<R>& e) { return e.isNull(); });
    if (end == m_entries.end())
      return;
    ++m_generation;
    m_entries.erase(end, m_entries.end());
  }

  mutable std::recursive_mutex m_lock;
  std::vector<OdSmartPtr<R>> m_entries;
  int m_depth = 0;
  bool m_muted = false;
  unsigned long long m_generation = 0;
};
