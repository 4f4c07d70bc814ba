/*
 * Runs an evaluation on a separate 512 MB stack, mapped once, whose lowest 64 KB cannot be
 * touched, so that running off the end faults. Run switches to it, enter calls the body there, and
 * an exception is carried back to be thrown again on the caller's stack. Reserve must have
 * succeeded before Run, which does not check the base. Trim gives back the memory of a deep run
 * but keeps the mapping.
 */
#include "KrLispStack.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <exception>

namespace KrLisp
{
namespace
{
struct Switch
{
  const std::function<void()>* body;
  std::exception_ptr thrown;
  ucontext_t caller;
  ucontext_t callee;
};

// The switch being entered (the GUI thread runs every interpreter).
Switch* s_entering = nullptr;

void enter()
{
  // Taken into a local at once, because a nested Run changes s_entering while the body is running.
  Switch* run = s_entering;
  try
  {
    (*run->body)();
  }
  catch (...)
  {
    run->thrown = std::current_exception();
  }
  // returning resumes the caller (uc_link)
}

const std::size_t kKeptOnTop = std::size_t(1) << 20;
const std::size_t kPage = 4096;
} // namespace

EvaluationStack::~EvaluationStack()
{
  if (m_base)
    munmap(m_base, kBytes);
}

bool EvaluationStack::Reserve()
{
  if (m_base || m_failed)
    return m_base != nullptr;
  void* base =
      mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (base == MAP_FAILED)
  {
    m_failed = true;
    return false;
  }
  if (mprotect(base, kGuard, PROT_NONE) != 0)
  {
    munmap(base, kBytes);
    m_failed = true;
    return false;
  }
  m_base = base;
  return true;
}

void EvaluationStack::Run(const std::function<void()>& body)
{
  Switch run{&body, nullptr, {}, {}};
  if (getcontext(&run.callee) != 0)
  {
    body();
    return;
  }
  run.callee.uc_stack.ss_sp = static_cast<char*>(m_base) + kGuard;
  run.callee.uc_stack.ss_size = kBytes - kGuard;
  run.callee.uc_link = &run.caller;
  makecontext(&run.callee, enter, 0);
  Switch* outer = s_entering;
  s_entering = &run;
  const int switched = swapcontext(&run.caller, &run.callee);
  s_entering = outer;
  if (switched != 0)
  {
    body();
    return;
  }
  if (run.thrown)
    std::rethrow_exception(run.thrown);
}

void EvaluationStack::Trim(std::uintptr_t lowest)
{
  if (!m_base)
    return;
  const std::uintptr_t top = std::uintptr_t(m_base) + kBytes;
  // Up to 4 MB of use is left alone. Beyond that only the top 1 MB stays: a run 10 MB deep gives
  // back about 9.
  if (lowest < std::uintptr_t(m_base) || top - lowest <= 4 * kKeptOnTop)
    return;
  const std::uintptr_t from = lowest & ~std::uintptr_t(kPage - 1);
  madvise(reinterpret_cast<void*>(from), std::size_t(top - kKeptOnTop - from), MADV_DONTNEED);
}
} // namespace KrLisp
