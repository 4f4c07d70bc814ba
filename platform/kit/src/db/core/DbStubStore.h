// The database's stubs in the order they were made, in blocks that never
// move (a stub's address is its object id) and grow with the database.
#pragma once

#include "DbStub.h"

#include <cstddef>
#include <iterator>
#include <new>
#include <vector>

class OdDbStubStore
{
  struct Block
  {
    OdDbStub* stubs;
    size_t used;
    size_t capacity;
  };

public:
  template <class Stub>
  class Iterator
  {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = OdDbStub;
    using difference_type = std::ptrdiff_t;
    using pointer = Stub*;
    using reference = Stub&;

    Iterator(const std::vector<Block>* blocks, size_t block, size_t at) : m_blocks(blocks), m_block(block), m_at(at)
    {
      skipEmpty();
    }
    Stub& operator*() const { return (*m_blocks)[m_block].stubs[m_at]; }
    Stub* operator->() const { return &**this; }
    Iterator& operator++()
    {
      ++m_at;
      skipEmpty();
      return *this;
    }
    bool operator==(const Iterator& o) const { return m_block == o.m_block && m_at == o.m_at; }
    bool operator!=(const Iterator& o) const { return !(*this == o); }

  private:
    void skipEmpty()
    {
      while (m_block < m_blocks->size() && m_at == (*m_blocks)[m_block].used)
      {
        ++m_block;
        m_at = 0;
      }
    }
    const std::vector<Block>* m_blocks;
    size_t m_block, m_at;
  };
  using iterator = Iterator<OdDbStub>;
  using const_iterator = Iterator<const OdDbStub>;

  OdDbStubStore() = default;
  OdDbStubStore(const OdDbStubStore&) = delete;
  OdDbStubStore& operator=(const OdDbStubStore&) = delete;
  ~OdDbStubStore();

  OdDbStub& emplace_back(OdUInt64 handle, OdDbDatabase* pDb)
  {
    if (m_fill == m_blocks.size() || m_blocks[m_fill].used == m_blocks[m_fill].capacity)
      nextBlock();
    Block& b = m_blocks[m_fill];
    OdDbStub* stub = new (b.stubs + b.used) OdDbStub(handle, pDb);
    ++b.used;
    ++m_size;
    return *stub;
  }
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  // Whether the address is that of one of the stubs made (compares
  // addresses only).
  bool contains(const void* address) const
  {
    const char* a = static_cast<const char*>(address);
    for (const Block& b : m_blocks)
    {
      const char* first = reinterpret_cast<const char*>(b.stubs);
      if (a >= first && a < first + b.used * sizeof(OdDbStub))
        return (a - first) % sizeof(OdDbStub) == 0;
    }
    return false;
  }

  // Calls visit(first, count) for each run of stubs that lie one after
  // the other, in the store's order.
  template <class Visit>
  void forEachRun(Visit visit)
  {
    for (const Block& b : m_blocks)
      if (b.used)
        visit(b.stubs, b.used);
  }

  iterator begin() { return iterator(&m_blocks, 0, 0); }
  iterator end() { return iterator(&m_blocks, m_blocks.size(), 0); }
  const_iterator begin() const { return const_iterator(&m_blocks, 0, 0); }
  const_iterator end() const { return const_iterator(&m_blocks, m_blocks.size(), 0); }

  // Memory for stubs, made apart from a store (its pages taken by the
  // thread that makes it) and handed to one, where it is filled after the
  // room the store has.
  class Room
  {
  public:
    Room() = default;
    explicit Room(size_t count);
    Room(Room&& other) noexcept : m_stubs(other.m_stubs), m_count(other.m_count)
    {
      other.m_stubs = nullptr;
      other.m_count = 0;
    }
    Room& operator=(Room&& other) noexcept;
    ~Room();

  private:
    friend class OdDbStubStore;
    OdDbStub* m_stubs = nullptr;
    size_t m_count = 0;
  };
  // The room is filled once the blocks before it are full.
  void adopt(Room room);

private:
  // Moves the filling on to the next block, a new one when there is none.
  void nextBlock();

  std::vector<Block> m_blocks; // those after m_fill are empty
  size_t m_fill = 0;           // the block being filled
  size_t m_size = 0;
};
