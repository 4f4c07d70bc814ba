// The database's stubs by handle: an open-addressing table of handles and
// stub pointers, no allocation per entry, and a probe never has to look at
// a stub. Stubs are never taken out: they live as long as their database.
#pragma once

#include "DbStub.h"

#include <cstddef>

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
    const_iterator(const Slot* slots, size_t size, size_t at) : m_slots(slots), m_size(size), m_at(at) { skip(); }
    Entry operator*() const { const Slot& s = m_slots[m_at]; return Entry{s.handle, s.stub}; }
    Entry operator->() const { return **this; }
    const_iterator& operator++() { ++m_at; skip(); return *this; }
    bool operator==(const const_iterator& o) const { return m_at == o.m_at; }
    bool operator!=(const const_iterator& o) const { return m_at != o.m_at; }

  private:
    void skip()
    {
      while (m_at < m_size && !m_slots[m_at].stub)
        ++m_at;
    }
    const Slot* m_slots;
    size_t m_size;
    size_t m_at;
  };

  OdDbHandleMap() = default;
  OdDbHandleMap(const OdDbHandleMap&) = delete;
  OdDbHandleMap& operator=(const OdDbHandleMap&) = delete;
  ~OdDbHandleMap() { freeSlots(m_slots, m_capacity); }

  const_iterator begin() const { return const_iterator(m_slots, m_capacity, 0); }
  const_iterator end() const { return const_iterator(m_slots, m_capacity, m_capacity); }
  size_t size() const { return m_size; }
  // The highest handle in the table below kOdDbHandleCeiling (0 when none).
  OdUInt64 maxHandle() const { return m_maxHandle; }
  bool empty() const { return m_size == 0; }

  // The stub of the handle, null when there is none. A long probe switches
  // the table to spreading (see slotOf): looking up can move the entries,
  // as adding can, and so ends iterations that are going on.
  OdDbStub* get(OdUInt64 handle) const
  {
    const size_t at = slotIndex(handle);
    return at < m_capacity ? m_slots[at].stub : nullptr;
  }
  const_iterator find(OdUInt64 handle) const { return const_iterator(m_slots, m_capacity, slotIndex(handle)); }

  // Adds the stub under its handle; false (nothing changed) when the handle has one.
  bool insert(OdDbStub* stub) { return insertAs(stub->m_handle.value(), stub); }
  // Adds the stub under a handle that need not be its own (a handle it had,
  // which still finds it); false when the handle has one.
  bool insertAs(OdUInt64 handle, OdDbStub* stub)
  {
    if ((m_size + 1) * 5 > m_capacity * 4) // at most 80% full: 20 to 40 bytes an entry
      grow();
    size_t probes = 0;
    for (size_t i = slotOf(handle);; i = (i + 1) & m_mask, ++probes)
    {
      if (probes > kLongProbe && !m_scatter)
      {
        // Handles that crowd each other: spread them from now on.
        m_scatter = true;
        rehash(m_capacity);
        return insertAs(handle, stub);
      }
      Slot& s = m_slots[i];
      if (!s.stub)
      {
        s = Slot{handle, stub};
        ++m_size;
        if (handle > m_maxHandle && handle < kOdDbHandleCeiling)
          m_maxHandle = handle;
        return true;
      }
      if (s.handle == handle)
        return false;
    }
  }
  bool emplace(OdUInt64, OdDbStub* stub) { return insert(stub); }
  // Puts the stub in the place of the one of its handle; false (nothing
  // changed) when the handle has none.
  bool replace(OdDbStub* stub)
  {
    const size_t at = slotIndex(stub->m_handle.value());
    if (at >= m_capacity)
      return false;
    m_slots[at].stub = stub;
    return true;
  }
  // Takes the pages of a mapped table from the system, which would
  // otherwise come one fault at a time, the first of them on reading a
  // page (and replacing the shared zero page on the first write interrupts
  // every core that runs a thread of the process). Changes no entry: the
  // table may be read meanwhile. Part of parts: that share of the pages,
  // so that threads can take them at the same time.
  void populate(size_t part = 0, size_t parts = 1);
  // Room for count entries without growing (a reader that knows its size).
  void reserve(size_t count)
  {
    size_t capacity = 64;
    while (capacity * 4 < count * 5)
      capacity *= 2;
    if (capacity > m_capacity)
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
    if (m_capacity == 0)
      return 0;
    size_t probes = 0;
    for (size_t i = slotOf(handle);; i = (i + 1) & m_mask, ++probes)
    {
      if (probes > kLongProbe && !m_scatter)
      {
        OdDbHandleMap* self = const_cast<OdDbHandleMap*>(this);
        self->m_scatter = true;
        self->rehash(m_capacity);
        return slotIndex(handle);
      }
      const Slot& s = m_slots[i];
      if (!s.stub)
        return m_capacity;
      if (s.handle == handle)
        return i;
    }
  }

  void grow() { rehash(m_capacity == 0 ? 64 : m_capacity * 2); }

  void rehash(size_t capacity)
  {
    Slot* old = m_slots;
    const size_t oldCapacity = m_capacity;
    m_slots = allocateSlots(capacity);
    m_capacity = capacity;
    m_mask = capacity - 1;
    m_shift = 64;
    for (size_t c = capacity; c > 1; c >>= 1)
      --m_shift;
    m_size = 0;
    for (size_t i = 0; i < oldCapacity; ++i)
      if (old[i].stub)
        insertAs(old[i].handle, old[i].stub);
    freeSlots(old, oldCapacity);
  }

  // Free slots are zeroed memory: a table as large as a drawing's takes its
  // pages from the system as they are filled, not all at once.
  static Slot* allocateSlots(size_t capacity);
  static void freeSlots(Slot* slots, size_t capacity);

  Slot* m_slots = nullptr;
  size_t m_capacity = 0;
  size_t m_size = 0;
  OdUInt64 m_maxHandle = 0;
  size_t m_mask = 0;
  int m_shift = 64;
  bool m_scatter = false;
};
