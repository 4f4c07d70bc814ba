// The open table of ids answers as a node set does through inserts, erases
// (the runs that pass the erased slot close up), growth, null and clearing.
#include <maker/KrStubSet.h>

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

namespace
{
OdDbStub* stub(size_t n) { return reinterpret_cast<OdDbStub*>(std::uintptr_t(n) * 48); }

TEST(StubSet, AnswersAsANodeSetThroughRandomInsertsAndErases)
{
  // Few ids, so that runs collide and erased slots lie inside runs; many,
  // so that the table grows; nearly only erases at the end.
  const struct
  {
    size_t ids;
    int steps;
    int erasePercent;
  } cases[] = {{40, 5000, 50}, {100000, 300000, 30}, {5000, 40000, 90}};
  for (const auto& c : cases)
  {
    std::mt19937 rng(11);
    std::uniform_int_distribution<size_t> pick(0, c.ids);
    std::uniform_int_distribution<int> percent(0, 99);
    CKrStubSet set;
    std::unordered_set<OdDbStub*> expected;
    for (int step = 0; step < c.steps; ++step)
    {
      OdDbStub* id = stub(pick(rng)); // 0 gives null
      if (percent(rng) < c.erasePercent)
        ASSERT_EQ(set.erase(id), expected.erase(id)) << c.ids << " step " << step;
      else
        ASSERT_EQ(set.insert(id).second, expected.insert(id).second) << c.ids << " step " << step;
      ASSERT_EQ(set.size(), expected.size()) << c.ids << " step " << step;
    }
    for (size_t n = 0; n <= c.ids; ++n)
      ASSERT_EQ(set.count(stub(n)), expected.count(stub(n))) << c.ids << " id " << n;
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(stub(1)), 0u);
    set.reserve(1000);
    EXPECT_TRUE(set.insert(stub(1)).second);
    EXPECT_EQ(set.count(stub(1)), 1u);
  }
}
} // namespace
