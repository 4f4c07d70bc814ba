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
} // namespace dxfread
