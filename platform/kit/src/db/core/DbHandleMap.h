// The database's stubs by handle: an open-addressing table of handles and
// stub pointers, no allocation per entry, and a probe never has to look at
// a stub. Stubs are never taken out: they live as long as their database.
#pragma once

#include "DbStub.h"

#include <cstddef>
#include <vector>

class OdDbHandleMap
{
  struct Slot
  {
    OdUInt64 handle;
    OdDbStub* stub; // null: the slot is free
  };

public:
  // What an entry looks like from outside: handle and stub.
  struct Entry
  {
    OdUInt64 first;
    OdDbStub* second;
    const Entry* operator->() const { return this; }
  };

  class const_iterator
  {
  public:
    const_iterator(const std::vector<Slot>* slots, size_t at) : m_slots(slots), m_at(at) { skip(); }
    Entry operator*() const { const Slot& s = (*m_slots)[m_at]; return Entry{s.handle, s.stub}; }
    Entry operator->() const { return **this; }
    const_iterator& operator++() { ++m_at; skip(); return *this; }
    bool operator==(const const_iterator& o) const { return m_at == o.m_at; }
    bool operator!=(const const_iterator& o) const { return m_at != o.m_at; }

  private:
    void skip()
    {
      while (m_at < m_slots->size() && !(*m_slots)[m_at].stub)
        ++m_at;
    }
    const std::vector<Slot>* m_slots;
    size_t m_at;
  };

  const_iterator begin() const { return const_iterator(&m_slots, 0); }
  const_iterator end() const { return const_iterator(&m_slots, m_slots.size()); }
  size_t size() const { return m_size; }
  // The highest handle in the table (0 when empty).
  OdUInt64 maxHandle() const { return m_maxHandle; }
  bool empty() const { return m_size == 0; }

  // The stub of the handle, null when there is none. A long probe switches
  // the table to spreading (see slotOf): looking up can move the entries,
  // as adding can, and so ends iterations that are going on.
  OdDbStub* get(OdUInt64 handle) const
  {
    const size_t at = slotIndex(handle);
    return at < m_slots.size() ? m_slots[at].stub : nullptr;
  }
  const_iterator find(OdUInt64 handle) const { return const_iterator(&m_slots, slotIndex(handle)); }

  // Adds the stub under its handle; false (nothing changed) when the handle has one.
  bool insert(OdDbStub* stub)
  {
    if ((m_size + 1) * 5 > m_slots.size() * 4) // at most 80% full: 20 to 40 bytes an entry
      grow();
    const OdUInt64 handle = stub->m_handle.value();
    size_t probes = 0;
    for (size_t i = slotOf(handle);; i = (i + 1) & m_mask, ++probes)
    {
      if (probes > kLongProbe && !m_scatter)
      {
        // Handles that crowd each other: spread them from now on.
        m_scatter = true;
        rehash(m_slots.size());
        return insert(stub);
      }
      Slot& s = m_slots[i];
      if (!s.stub)
      {
        s = Slot{handle, stub};
        ++m_size;
        if (handle > m_maxHandle)
          m_maxHandle = handle;
        return true;
      }
      if (s.handle == handle)
        return false;
    }
  }
  bool emplace(OdUInt64, OdDbStub* stub) { return insert(stub); }
  // Room for count entries without growing (a reader that knows its size).
  void reserve(size_t count)
  {
    size_t capacity = 64;
    while (capacity * 4 < count * 5)
      capacity *= 2;
    if (capacity > m_slots.size())
      rehash(capacity);
  }

private:
  // Handles mostly come in runs (a drawing numbers its objects one after
  // the other): a handle's own low bits then place a run in neighbouring
  // slots, without collisions and near in memory. Handles that crowd each
  // other (a long probe) switch the table to Fibonacci hashing, which
  // spreads any pattern evenly.
  static constexpr size_t kLongProbe = 64;
  size_t slotOf(OdUInt64 handle) const
  {
    return m_scatter ? size_t((handle * 0x9E3779B97F4A7C15ull) >> m_shift) : size_t(handle & m_mask);
  }

  // The slot that holds the handle, or the table's size.
  size_t slotIndex(OdUInt64 handle) const
  {
    if (m_slots.empty())
      return 0;
    size_t probes = 0;
    for (size_t i = slotOf(handle);; i = (i + 1) & m_mask, ++probes)
    {
      if (probes > kLongProbe && !m_scatter)
      {
        OdDbHandleMap* self = const_cast<OdDbHandleMap*>(this);
        self->m_scatter = true;
        self->rehash(m_slots.size());
        return slotIndex(handle);
      }
      const Slot& s = m_slots[i];
      if (!s.stub)
        return m_slots.size();
      if (s.handle == handle)
        return i;
    }
  }

  void grow() { rehash(m_slots.empty() ? 64 : m_slots.size() * 2); }

  void rehash(size_t capacity)
  {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(capacity, Slot{0, nullptr});
    m_mask = capacity - 1;
    m_shift = 64;
    for (size_t c = capacity; c > 1; c >>= 1)
      --m_shift;
    m_size = 0;
    for (const Slot& s : old)
      if (s.stub)
        insert(s.stub);
  }

  std::vector<Slot> m_slots;
  size_t m_size = 0;
  OdUInt64 m_maxHandle = 0;
  size_t m_mask = 0;
  int m_shift = 64;
  bool m_scatter = false;
};
