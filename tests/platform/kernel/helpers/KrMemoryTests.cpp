#include <kernel/KrMemory.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

// Under the sanitizers the allocator is theirs: the settings do not apply.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KR_MEMORY_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KR_MEMORY_OWN_ALLOCATOR 1
#endif
#endif

namespace
{
long residentKiB() { return long(GetAllocatedMemory(unsigned(::getpid()))); }

// Fills bytes in pieces of 64 KiB on a thread of its own (its own heap),
// touching each, and frees them all before the thread ends.
void fillAndFreeOnAThread(size_t bytes)
{
  std::thread([bytes] {
    std::vector<void*> pieces;
    const size_t kPiece = size_t(64) << 10;
    for (size_t done = 0; done < bytes; done += kPiece)
    {
      void* piece = std::malloc(kPiece);
      ASSERT_NE(nullptr, piece);
      std::memset(piece, 1, kPiece);
      pieces.push_back(piece);
    }
    for (void* piece : pieces)
      std::free(piece);
  }).join();
}
} // namespace

// A large block freed would make the allocator keep the room a thread's
// heap freed at its top (12 MiB here) resident; kept trimmed, the heap hands
// it back.
TEST(KrMemory, ThreadHeapsHandBackTheRoomTheyFreed)
{
#ifdef KR_MEMORY_OWN_ALLOCATOR
  GTEST_SKIP() << "the sanitizers' allocator";
#endif
  krKeepHeapsTrimmed();
  void* large = std::malloc(size_t(8) << 20);
  ASSERT_NE(nullptr, large);
  std::memset(large, 1, size_t(8) << 20);
  std::free(large);
  krShrinkAllPools();
  const long before = residentKiB();
  ASSERT_GT(before, 0);
  fillAndFreeOnAThread(size_t(12) << 20);
  EXPECT_LT(residentKiB() - before, 4L << 10) << "KiB still resident after the thread freed its heap";
}
