// Memory of the reader's workers: room made in a worker thread's heap before
// it builds many small objects; the pages of file bytes read and done with
// handed back.
#pragma once

#include <cstddef>

namespace dxfread
{
// Grows the calling thread's heap by about `bytes` in a few large steps and
// hands the room back at once. The allocator keeps the room usable, so the
// thread's later small allocations do not grow its heap a page at a time
// (a call into the system for each, under the lock of the address space
// that the page faults of the other threads take too). No memory stays in
// use; the pages are touched only as the objects fill them.
void reserveThreadHeap(size_t bytes);

// Hands the whole pages of bytes [from, to) of a buffer of the heap back to
// the system: the buffer stays valid, but those pages read as zeros after.
// For bytes that will not be read again (entities placed in the database).
void releaseReadBytes(const char* buffer, size_t from, size_t to);

// Room for the bytes of a file read whole: a large one mapped apart in huge
// pages where the system gives them (a page fault for each 2 MiB the file
// fills instead of each 4 KiB), else from the heap; no bytes when there is
// no room. freeReadBytes gives it back.
struct ReadBytes
{
  char* bytes = nullptr;
  void* mapping = nullptr; // (null: room of the heap)
  size_t mapped = 0;
};
ReadBytes allocateReadBytes(size_t size);
void freeReadBytes(const ReadBytes& room);
} // namespace dxfread
