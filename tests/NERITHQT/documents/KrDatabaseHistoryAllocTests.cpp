// A registry whose stacks cannot all be made: the allocation failure comes
// out of the constructor and the stacks already filed are deleted on the way.
#include <documents/KrDatabaseHistoryImpl.h>

#include "AllocFault.h"

#include <gtest/gtest.h>

#include <new>

TEST(DatabaseHistoryAllocation, AFailedAllocationDeletesTheStacksAlreadyFiled)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  delete new CKrDatabaseHistoryImpl(nullptr); // what is made once for the whole program
  unsigned failures = 0;
  const unsigned points = allocfault::forEachFailurePoint([&](unsigned n) {
    const long live = allocfault::liveBlocks();
    bool threw = false;
    bool hit = false;
    {
      allocfault::FailNth fault(n);
      try
      {
        CKrDatabaseHistoryImpl history(nullptr);
      }
      catch (const std::bad_alloc&)
      {
        threw = true;
      }
      hit = fault.disarm();
    }
    EXPECT_EQ(threw, hit) << "failure point " << n;
    EXPECT_EQ(allocfault::liveBlocks(), live) << "nothing is left behind at failure point " << n;
    failures += threw ? 1 : 0;
    return hit;
  });
  EXPECT_GE(points, 14u) << "each of the seven stacks and its entry can fail";
  EXPECT_EQ(failures, points);
}
