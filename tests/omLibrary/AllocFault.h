// Fault injection for the C allocator of the whole test program: the test
// replaces malloc, calloc, realloc and free, so every allocation made inside
// the value-type library (operator new included) can be made to fail.
#pragma once

namespace allocfault
{
// False in sanitizer builds, whose run-time owns the allocator.
bool available();
// Number of blocks handed out and not yet freed.
long liveBlocks();

// While alive, the n-th allocation (n >= 1) from its construction on fails, once.
class FailNth
{
public:
  explicit FailNth(unsigned n);
  ~FailNth();
  FailNth(const FailNth&) = delete;
  FailNth& operator=(const FailNth&) = delete;
  // Stops injecting; true when the failure was injected.
  bool disarm();

private:
  bool m_armed;
  bool m_fired;
};

// Calls attempt(n) for n = 1, 2, ... while it reports that its injected
// failure was hit; returns the number of failure points visited.
template <typename Attempt>
unsigned forEachFailurePoint(Attempt attempt)
{
  unsigned n = 1;
  while (n < 1000 && attempt(n))
    ++n;
  return n - 1;
}
} // namespace allocfault

#define SKIP_WITHOUT_ALLOC_FAULTS()                                                                                    \
  if (!allocfault::available())                                                                                        \
  GTEST_SKIP() << "allocator cannot be replaced in this build"
