// Every thread of the process gets an alternate signal stack, so that the
// crash handlers also run for a thread that exhausted its own stack (an
// add-in's recursion, a worker on hostile data); the kernel gives a new
// thread none. The library defines pthread_create ahead of the C library's,
// so the threads of Qt, of the standard library and of add-ins all start here.
#include <cerrno>
#include <new>

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// The report may run on a crashed thread's own alternate stack (when the
// main thread cannot take it up), so it is as large as the main one's. The
// pages are only reserved; a thread that never crashes touches none.
constexpr size_t kThreadAlternateStackSize = 1 << 20;

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

CreateFunction realCreate()
{
  static const auto create = reinterpret_cast<CreateFunction>(::dlsym(RTLD_NEXT, "pthread_create"));
  return create;
}

// The thread's alternate stack while it runs, unless it has one already
// (a sanitizer's, or one it set itself).
class AlternateStack
{
public:
  AlternateStack()
  {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
      return;
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    void* memory = ::mmap(nullptr, kThreadAlternateStackSize + page, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
      return;
    // The lowest page stays a guard: a report that overflows this stack too
    // ends at once instead of writing over other memory.
    ::mprotect(memory, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(memory) + page;
    stack.ss_size = kThreadAlternateStackSize;
    if (::sigaltstack(&stack, nullptr) != 0)
    {
      ::munmap(memory, kThreadAlternateStackSize + page);
      return;
    }
    m_memory = memory;
    m_size = kThreadAlternateStackSize + page;
  }
  ~AlternateStack()
  {
    if (!m_memory)
      return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
    ::munmap(m_memory, m_size);
  }
  AlternateStack(const AlternateStack&) = delete;
  AlternateStack& operator=(const AlternateStack&) = delete;

private:
  void* m_memory = nullptr;
  size_t m_size = 0;
};

struct ThreadStart
{
  void* (*routine)(void*);
  void* argument;
};

// The thread's body between its alternate stack's making and freeing; a
// thread ended by pthread_exit or a cancel unwinds through here as well.
void* startWithAlternateStack(void* data)
{
  const ThreadStart start = *static_cast<ThreadStart*>(data);
  delete static_cast<ThreadStart*>(data);
  AlternateStack stack;
  return start.routine(start.argument);
}
} // namespace

extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                                                     void* (*routine)(void*), void* argument) noexcept
{
  const CreateFunction create = realCreate();
  if (!create)
    return EAGAIN;
  auto* start = new (std::nothrow) ThreadStart{routine, argument};
  if (!start)
    return create(thread, attributes, routine, argument);
  const int result = create(thread, attributes, startWithAlternateStack, start);
  if (result != 0)
    delete start;
  return result;
}
