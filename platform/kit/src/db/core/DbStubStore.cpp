/*
 * Stubs are built in place inside raw memory blocks, which are freed only with the store, so their
 * addresses hold. When a block fills up, nextBlock moves on to an adopted room if one waits, and
 * otherwise allocates. A Room owns its memory until adopt takes it over.
 */
#include "DbStubStore.h"

#include <algorithm>
#include <new>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace
{
// Blocks grow with the store: small databases stay small, a large one has
// a few dozen blocks.
const size_t kFirstBlock = 64;
const size_t kLargestBlock = size_t(1) << 16;

size_t pageSize()
{
#if defined(__unix__)
  static const size_t size = size_t(::sysconf(_SC_PAGESIZE));
  return size;
#else
  return 4096;
#endif
}
} // namespace

OdDbStubStore::~OdDbStubStore()
{
  for (Block& b : m_blocks)
  {
    // Only the first used slots hold constructed stubs; the rest is raw memory.
    for (size_t i = 0; i < b.used; ++i)
      b.stubs[i].~OdDbStub();
    ::operator delete(b.stubs);
  }
}

void OdDbStubStore::nextBlock()
{
  if (m_fill < m_blocks.size() && m_blocks[m_fill].used == m_blocks[m_fill].capacity)
    ++m_fill;
  if (m_fill < m_blocks.size())
    return; // (room adopted)
  // A new block is as large as the store so far, within the limits: 64, 64, 128, 256 and so on up
  // to 65536.
  const size_t capacity = std::min(std::max(m_size, kFirstBlock), kLargestBlock);
  Block b{static_cast<OdDbStub*>(::operator new(capacity * sizeof(OdDbStub))), 0, capacity};
  m_blocks.push_back(b);
}

OdDbStubStore::Room::Room(size_t count)
  : m_stubs(count ? static_cast<OdDbStub*>(::operator new(count * sizeof(OdDbStub))) : nullptr), m_count(count)
{
  // the page faults are taken here: a byte written in each page
  char* bytes = reinterpret_cast<char*>(m_stubs);
  for (size_t at = 0; at < count * sizeof(OdDbStub); at += pageSize())
    bytes[at] = 0;
}

OdDbStubStore::Room& OdDbStubStore::Room::operator=(Room&& other) noexcept
{
  if (this != &other)
  {
    ::operator delete(m_stubs);
    m_stubs = other.m_stubs;
    m_count = other.m_count;
    other.m_stubs = nullptr;
    other.m_count = 0;
  }
  return *this;
}

OdDbStubStore::Room::~Room() { ::operator delete(m_stubs); }

void OdDbStubStore::adopt(Room room)
{
  // A block of no capacity must not get in: nextBlock steps on once without checking for room, and
  // the next stub would be written past its end.
  if (!room.m_stubs)
    return;
  m_blocks.push_back(Block{room.m_stubs, 0, room.m_count});
  // Cleared only after push_back, so if that throws the room still frees its memory.
  room.m_stubs = nullptr;
  room.m_count = 0;
}
