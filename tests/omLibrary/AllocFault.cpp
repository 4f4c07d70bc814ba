/*
 * Stands in for the C allocator by consulting a countdown before forwarding to glibc's __libc_
 * functions, and keeps a tally of live blocks. FailNth loads the countdown, failNow steps it down
 * and refuses one request, and disarm reads back whether that happened. Sanitizer builds compile
 * the replacements out, and available then answers false.
 */
#include "AllocFault.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ALLOC_FAULT_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ALLOC_FAULT_DISABLED 1
#endif
#endif

namespace
{
std::atomic<unsigned> g_countdown{0};
std::atomic<bool> g_fired{false};
std::atomic<long> g_live{0};

#ifndef ALLOC_FAULT_DISABLED
bool failNow()
{
  // For n = 3 the countdown runs 3, 2, 1, 0: two requests pass, the third fails, and zero lets
  // later ones through.
  unsigned count = g_countdown.load();
  if (count == 0)
    return false;
  g_countdown.store(count - 1);
  if (count != 1)
    return false;
  g_fired.store(true);
  return true;
}
#endif
} // namespace

#ifndef ALLOC_FAULT_DISABLED
extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* block, size_t size) noexcept;
void __libc_free(void* block) noexcept;

void* malloc(size_t size) noexcept
{
  if (failNow())
    return nullptr;
  void* block = __libc_malloc(size);
  if (block)
    ++g_live;
  return block;
}

void* calloc(size_t count, size_t size) noexcept
{
  if (failNow())
    return nullptr;
  void* block = __libc_calloc(count, size);
  if (block)
    ++g_live;
  return block;
}

void* realloc(void* block, size_t size) noexcept
{
  if (failNow())
    return nullptr;
  void* moved = __libc_realloc(block, size);
  // Resizing a block that exists leaves the tally alone. A null block counts as a new allocation,
  // and size zero with a null result counts as a free.
  if (!block && moved)
    ++g_live;
  else if (block && size == 0)
    g_live += moved ? 0 : -1;
  return moved;
}

void free(void* block) noexcept
{
  if (block)
    --g_live;
  __libc_free(block);
}
}
#endif

namespace allocfault
{
bool available()
{
#ifdef ALLOC_FAULT_DISABLED
  return false;
#else
  return true;
#endif
}

long liveBlocks()
{
  return g_live.load();
}

FailNth::FailNth(unsigned n) : m_armed(true), m_fired(false)
{
  g_fired.store(false);
  g_countdown.store(n);
}

FailNth::~FailNth()
{
  disarm();
}

bool FailNth::disarm()
{
  if (m_armed)
  {
    g_countdown.store(0);
    m_fired = g_fired.load();
    m_armed = false;
  }
  return m_fired;
}
} // namespace allocfault
