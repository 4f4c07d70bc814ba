#include "DxfThreadHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace dxfread
{
void reserveThreadHeap(size_t bytes)
{
  // under the size the allocator maps apart (128 KiB at the least), so
  // each piece comes from the thread's heap; freed in the order taken, the
  // pieces join into one block and go back to the heap's top together
  const size_t kPiece = 120 * 1024;
  // a thread's first heap reaches 64 MiB; the room of the heaps after it
  // would go back to the system with the pieces
  bytes = std::min<size_t>(bytes, size_t(56) << 20);
  std::vector<void*> pieces;
  pieces.reserve(bytes / kPiece + 1);
  for (size_t done = 0; done < bytes; done += kPiece)
  {
    void* p = std::malloc(kPiece);
    if (!p)
      break;
    pieces.push_back(p);
  }
  for (void* p : pieces)
    std::free(p);
}

void releaseReadBytes(const char* buffer, size_t from, size_t to)
{
#if defined(__unix__)
  static const size_t kPage = size_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(buffer + from) + kPage - 1) / kPage * kPage;
  const uintptr_t end = reinterpret_cast<uintptr_t>(buffer + to) / kPage * kPage;
  if (end > begin)
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
  (void)buffer, (void)from, (void)to;
#endif
}

ReadBytes allocateReadBytes(size_t size)
{
  ReadBytes room;
#if defined(__unix__) && defined(MADV_HUGEPAGE)
  const size_t kHuge = size_t(2) << 20;
  if (size >= 4 * kHuge)
  {
    // (a huge page boundary lies within the mapping's first 2 MiB)
    const size_t length = (size + kHuge - 1) / kHuge * kHuge + kHuge;
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED)
    {
      room.bytes = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) + kHuge - 1) / kHuge * kHuge);
      ::madvise(room.bytes, (size + kHuge - 1) / kHuge * kHuge, MADV_HUGEPAGE);
      room.mapping = p;
      room.mapped = length;
      return room;
    }
  }
#endif
  room.bytes = new (std::nothrow) char[size];
  return room;
}

void freeReadBytes(const ReadBytes& room)
{
#if defined(__unix__)
  if (room.mapping)
  {
    ::munmap(room.mapping, room.mapped);
    return;
  }
#endif
  delete[] room.bytes;
}
} // namespace dxfread
