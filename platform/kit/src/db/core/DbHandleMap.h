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

  // The stub of the handle, null when there is none.
  OdDbStub* get(OdUInt64 handle) const
  {
    if (m_slots.empty())
      return nullptr;
    for (size_t i = slotOf(handle);; i = (i + 1) & m_mask)
    {
      const Slot& s = m_slots[i];
      if (!s.stub || s.handle == handle)
        return s.stub;
    }
  }
  const_iterator find(OdUInt64 handle) const
  {
    if (m_slots.empty())
      return end();
    for (size_t i = slotOf(handle);; i = (i + 1) & m_mask)
    {
      const Slot& s = m_slots[i];
      if (!s.stub)
        return end();
      if (s.handle == handle)
        return const_iterator(&m_slots, i);
    }
  }

  // Adds the stub under its handle; false (nothing changed) when the handle has one.
  bool insert(OdDbStub* stub)
  {
    if ((m_size + 1) * 5 > m_slots.size() * 4) // at most 80% full: 20 to 40 bytes an entry
      grow();
    const OdUInt64 handle = stub->m_handle.value();
    for (size_t i = slotOf(handle);; i = (i + 1) & m_mask)
    {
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

private:
  // Fibonacci hashing spreads runs of handles evenly over the slots.
  size_t slotOf(OdUInt64 handle) const { return size_t((handle * 0x9E3779B97F4A7C15ull) >> m_shift); }

  void grow()
  {
    std::vector<Slot> old;
    old.swap(m_slots);
    const size_t capacity = old.empty() ? 64 : old.size() * 2;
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
};
