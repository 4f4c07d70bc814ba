// A set of object ids (their stubs) in one open table: no node per id, so a
// window of a hundred thousand entities fills it without an allocation each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class OdDbStub;

class CKrStubSet
{
public:
  size_t size() const { return m_size + (m_hasNull ? 1 : 0); }
  bool empty() const { return size() == 0; }

  size_t count(const OdDbStub* id) const
  {
    if (!id)
      return m_hasNull ? 1 : 0;
    return find(id) == kNone ? 0 : 1;
  }

  // The id and whether it was not in the set before.
  std::pair<OdDbStub*, bool> insert(OdDbStub* id)
  {
    if (!id)
    {
      const bool added = !m_hasNull;
      m_hasNull = true;
      return {id, added};
    }
    if ((m_size + 1) * 2 > m_slots.size())
      rehash(std::max<size_t>(16, m_slots.size() * 2));
    size_t i = slotOf(id);
    for (; m_slots[i]; i = (i + 1) & mask())
      if (m_slots[i] == id)
        return {id, false};
    m_slots[i] = id;
    ++m_size;
    return {id, true};
  }

  size_t erase(const OdDbStub* id)
  {
    if (!id)
    {
      const bool had = m_hasNull;
      m_hasNull = false;
      return had ? 1 : 0;
    }
    size_t hole = find(id);
    if (hole == kNone)
      return 0;
    // Later ids of the run move back into the hole when it lies on their way.
    for (size_t j = (hole + 1) & mask(); m_slots[j]; j = (j + 1) & mask())
    {
      const size_t home = slotOf(m_slots[j]);
      const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (!between)
      {
        m_slots[hole] = m_slots[j];
        hole = j;
      }
    }
    m_slots[hole] = nullptr;
    --m_size;
    return 1;
  }

  void clear()
  {
    m_slots.clear();
    m_size = 0;
    m_shift = 64;
    m_hasNull = false;
  }

  // Room for count ids without growing again.
  void reserve(size_t count)
  {
    size_t capacity = 16;
    while (capacity < count * 2)
      capacity *= 2;
    if (capacity > m_slots.size())
      rehash(capacity);
  }

private:
  static constexpr size_t kNone = ~size_t(0);
  std::vector<OdDbStub*> m_slots;
  size_t m_size = 0;
  int m_shift = 64;
  bool m_hasNull = false;

  size_t mask() const { return m_slots.size() - 1; }
  size_t slotOf(const OdDbStub* id) const
  {
    return size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(id)) * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  size_t find(const OdDbStub* id) const
  {
    if (m_slots.empty())
      return kNone;
    for (size_t i = slotOf(id); m_slots[i]; i = (i + 1) & mask())
      if (m_slots[i] == id)
        return i;
    return kNone;
  }
  void rehash(size_t capacity)
  {
    std::vector<OdDbStub*> old(capacity, nullptr);
    old.swap(m_slots);
    m_shift = 64;
    for (size_t c = capacity; c > 1; c /= 2)
      --m_shift;
    for (OdDbStub* id : old)
      if (id)
      {
        size_t i = slotOf(id);
        while (m_slots[i])
          i = (i + 1) & mask();
        m_slots[i] = id;
      }
  }
};
