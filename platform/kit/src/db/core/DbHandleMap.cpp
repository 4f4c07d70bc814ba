#include "DbHandleMap.h"

#include <cstdlib>
#include <new>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace
{
// Tables from this size on are mapped apart: mapped memory is zero until
// it is written, where the heap's may have to be cleared.
const size_t kMappedBytes = size_t(1) << 20;
}

OdDbHandleMap::Slot* OdDbHandleMap::allocateSlots(size_t capacity)
{
  const size_t bytes = capacity * sizeof(Slot);
#if defined(__unix__)
  if (bytes >= kMappedBytes)
  {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
      throw std::bad_alloc();
    return static_cast<Slot*>(p);
  }
#endif
  void* p = std::calloc(capacity, sizeof(Slot));
  if (!p)
    throw std::bad_alloc();
  return static_cast<Slot*>(p);
}

void OdDbHandleMap::populate(size_t part, size_t parts)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const size_t bytes = m_capacity * sizeof(Slot);
  if (!m_slots || bytes < kMappedBytes || parts == 0 || part >= parts)
    return;
  // (whole pages of the mapping, which starts at one)
  const size_t kPage = size_t(::sysconf(_SC_PAGESIZE));
  const size_t pages = bytes / kPage;
  const size_t from = pages * part / parts * kPage, to = pages * (part + 1) / parts * kPage;
  if (to > from)
    ::madvise(reinterpret_cast<char*>(m_slots) + from, to - from, MADV_POPULATE_WRITE);
#else
  (void)part, (void)parts;
#endif
}

void OdDbHandleMap::freeSlots(Slot* slots, size_t capacity)
{
#if defined(__unix__)
  if (slots && capacity * sizeof(Slot) >= kMappedBytes)
  {
    ::munmap(slots, capacity * sizeof(Slot));
    return;
  }
#endif
  std::free(slots);
}
