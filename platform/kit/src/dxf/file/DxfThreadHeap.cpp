#include "DxfThreadHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace dxfread
{
namespace
{
// A thread's heap (not the first thread's) lies in a region of its own of
// this size, at a multiple of it: the allocator's, on 64-bit systems.
const uintptr_t kHeapRegion = uintptr_t(64) << 20;

bool inRegionOf(const void* p, const void* first)
{
  return reinterpret_cast<uintptr_t>(p) / kHeapRegion == reinterpret_cast<uintptr_t>(first) / kHeapRegion;
}

// Takes room of the heap in large blocks while the allocator serves them
// from the heap of the first: one call into the system for each (where the
// allocator maps blocks apart from a lower size, the first block tells and
// is given back at once). The bytes left to take.
size_t takeLargeBlocks(size_t bytes, void* first, std::vector<void*>& pieces)
{
  // (the allocator maps apart from 32 MiB on at the most)
  const size_t kBlock = size_t(30) << 20;
  while (bytes > 0)
  {
    const size_t size = std::min(bytes, kBlock);
    void* p = std::malloc(size);
    if (!p)
      break;
    if (!inRegionOf(p, first) || !inRegionOf(static_cast<char*>(p) + size - 1, first))
    {
      std::free(p);
      break;
    }
    pieces.push_back(p);
    bytes -= size;
  }
  return bytes;
}
} // namespace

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
  void* first = std::malloc(kPiece);
  if (!first)
    return;
  pieces.push_back(first);
  // (the heap grows a step for each piece otherwise, each step a call that
  // holds the address space against the page faults of the other threads)
  bytes = bytes > kPiece ? takeLargeBlocks(bytes - kPiece, first, pieces) : 0;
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
} // namespace dxfread
