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
} // namespace dxfread
