// The owning string array: removal order, index errors, independence of the
// strings it hands out, copies and allocation failures.
#include <om/omString.h>

#include "AllocFault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The number is part of the text, so item(7) is "s7" and an element's origin can be read back
// after it has moved.
std::wstring item(unsigned i)
{
  return L"s" + std::to_wstring(i);
}

// Appends to whatever the array already holds. The numbering starts at first, so fill(array, 2,
// 10) adds "s10" and "s11".
void fill(omStringArray& array, unsigned count, unsigned first = 0)
{
  for (unsigned i = 0; i < count; ++i)
    array.add(omString(item(first + i).c_str()));
}

std::vector<std::wstring> contents(const omStringArray& array)
{
  std::vector<std::wstring> out;
  // array[i] hands out a temporary string whose buffer lives until the end of the statement, so
  // push_back has to copy the text within that same statement.
  for (unsigned i = 0; i < array.getSize(); ++i)
    out.push_back(static_cast<wchar_t*>(array[i]));
  return out;
}

std::vector<std::wstring> items(std::vector<unsigned> indexes)
{
  std::vector<std::wstring> out;
  for (unsigned i : indexes)
    out.push_back(item(i));
  return out;
}

std::vector<std::wstring> range(unsigned first, unsigned count)
{
  std::vector<std::wstring> out;
  for (unsigned i = 0; i < count; ++i)
    out.push_back(item(first + i));
  return out;
}

// Reads the block size from the implementation record, since growth can't be seen from getSize.
unsigned capacity(const omStringArray& array)
{
  return array.getImpl()->getCapacity();
}

TEST(StringArray, RemoveAtClosesTheGapInOrder)
{
  struct Case
  {
    const char* name;
    // Applied one after the other, each index counting in the array as the earlier removals left
    // it: {2, 0} turns s0 s1 s2 s3 into s0 s1 s3 and then s1 s3.
    std::vector<unsigned> removals;
    // Pairs with removals by position, so both lists must have the same length.
    std::vector<bool> results;
    std::vector<unsigned> left;
  } cases[] = {
    {"inner element", {2}, {true}, {0, 1, 3}},
    {"then the first", {2, 0}, {true, true}, {1, 3}},
    {"index equal to size", {4}, {false}, {0, 1, 2, 3}},
    {"last until empty", {3, 2, 1, 0, 0}, {true, true, true, true, false}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omStringArray array;
    fill(array, 4);
    for (size_t i = 0; i < c.removals.size(); ++i)
      EXPECT_EQ(c.results[i], array.removeAt(c.removals[i])) << "removal " << i;
    EXPECT_EQ(items(c.left), contents(array));
    // Four strings fit the first block of 128, and neither failed nor successful removals may
    // change it, even when the array ends up empty.
    EXPECT_EQ(128u, capacity(array));
  }
}

TEST(StringArray, IndexAtOrPastTheEndThrowsIndexOutOfRange)
{
  static_assert(sizeof(omStringArray::exception) == 4, "thrown as a 32-bit code");
  struct Case
  {
    unsigned count;
    // The largest unsigned value catches a bounds check that adds one to the index: the sum would
    // wrap to 0 and pass as in range.
    unsigned index;
  } cases[] = {{0, 0}, {4, 4}, {4, 0xFFFFFFFFu}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.count) + " strings, index " + std::to_string(c.index));
    omStringArray array;
    fill(array, c.count);
    try
    {
      (void)array[c.index];
      ADD_FAILURE() << "no exception";
    }
    catch (omStringArray::exception e)
    {
      EXPECT_EQ(omStringArray::indexOutOfRange, e);
      // Pins the number itself as well as the name, so giving the enumerator another value fails
      // here.
      EXPECT_EQ(0, e);
    }
    // The failed access must leave the strings as they were.
    EXPECT_EQ(range(0, c.count), contents(array));
  }
}

TEST(StringArray, StringsGoingInAndOutAreCopies)
{
  omStringArray array;
  omString source(L"abc");
  array.add(source);
  // Changes the source after add, then the string handed out. If either shared its buffer with the
  // array, the stored "abc" would change.
  static_cast<wchar_t*>(source)[0] = L'X';
  omString out = array[0];
  static_cast<wchar_t*>(out)[1] = L'Y';
  out = L"replaced";
  EXPECT_STREQ(L"abc", static_cast<wchar_t*>(array[0]));
  // Both temporaries live until the end of the statement, so equal addresses could not come from a
  // freed buffer being reused.
  EXPECT_NE(static_cast<wchar_t*>(array[0]), static_cast<wchar_t*>(array[0]));
}

TEST(StringArray, RecordIndexChecksOfItsOwn)
{
  omStringArray array;
  fill(array, 2);
  // The record stays owned by the array. Its own checks differ from the array's: getAt answers a
  // bad index with an empty string where operator[] throws.
  omStringArray_pimpl& record = *array.getImpl();
  EXPECT_STREQ(L"s1", static_cast<wchar_t*>(record.getAt(1)));
  EXPECT_EQ(1u, record.getAt(2).getSize()); // past the end: an empty string
  EXPECT_FALSE(record.removeAt(2));
  EXPECT_EQ(2u, record.getSize());
}

TEST(StringArray, GrowsByDoublingAndNeverShrinks)
{
  struct Case
  {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture and must work through
    // the array they are given.
    void (*after)(omStringArray& array);
    unsigned size;
  } cases[] = {
    {"after growth", [](omStringArray&) {}, 129},
    {"after clear", [](omStringArray& a) { a.clear(); }, 0},
    {"after removing down to one", [](omStringArray& a) { while (a.getSize() > 1) a.removeAt(0); }, 1},
    {"after removing the last", [](omStringArray& a) { while (a.removeAt(0)) {} }, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omStringArray array;
    // One string more than the first block of 128 holds, which forces a single doubling to 256.
    fill(array, 129);
    c.after(array);
    EXPECT_EQ(c.size, array.getSize());
    EXPECT_EQ(256u, capacity(array));
  }
  omStringArray array;
  // 257 strings need two doublings, 128 to 256 to 512, and the texts must survive both moves.
  fill(array, 257);
  EXPECT_EQ(512u, capacity(array));
  EXPECT_EQ(range(0, 257), contents(array));
}

TEST(StringArray, AfterClearNewStringsStartAtIndexZero)
{
  omStringArray array;
  fill(array, 3);
  array.clear();
  EXPECT_EQ(0u, array.getSize());
  // Numbering from 10 makes a leftover "s0" or "s1" from before the clear stand out.
  fill(array, 2, 10);
  EXPECT_EQ(items({10, 11}), contents(array));
}

TEST(StringArray, CopiesAndAssignmentsHoldTheirOwnStrings)
{
  struct Case
  {
    const char* name;
    unsigned targetCount;
    unsigned sourceCount;
  } cases[] = {
    {"into an empty array", 0, 3},
    {"larger into smaller", 2, 200},
    {"smaller into larger", 200, 2},
    {"empty into full", 5, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omStringArray source;
    fill(source, c.sourceCount);
    omStringArray target;
    // The old strings start at "s1000", so one that survives the assignment can't be mistaken for
    // a source string.
    fill(target, c.targetCount, 1000);
    target = source;
    omStringArray copy(source);
    EXPECT_EQ(range(0, c.sourceCount), contents(target));
    EXPECT_EQ(range(0, c.sourceCount), contents(copy));
    // Changes both results, one by growing and one by clearing. The source must not notice either.
    target.add(omString(L"extra"));
    copy.clear();
    EXPECT_EQ(range(0, c.sourceCount), contents(source));
  }
  omStringArray array;
  fill(array, 3);
  const omStringArray& alias = array;
  // Self-assignment must keep the strings; releasing the old ones before copying would lose them.
  array = alias;
  EXPECT_EQ(range(0, 3), contents(array));
}

TEST(StringArray, FailedAllocationThrowsLeavesTheArrayAndLeaksNothing)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  omStringArray larger;
  // The texts run from "s500" to "s799" and so never match the target's "s0" onwards, which makes
  // a half-finished assignment visible.
  fill(larger, 300, 500);
  const omString extra(L"extra");
  struct Case
  {
    const char* name;
    // 128 strings fill the first block exactly, so one more add needs the doubled block; with 3
    // strings there is room and that fourth allocation falls away.
    unsigned startCount;
    void (*op)(omStringArray& array, const omStringArray& larger, const omString& extra);
    // How many allocations the operation makes, each of which is made to fail once. Assigning 300
    // strings gives 1 + 900 + 1 = 902.
    unsigned points;
  } cases[] = {
    // the string's storage, its record and buffer, then the doubled block
    {"add to a full block", 128, [](omStringArray& a, const omStringArray&, const omString& e) { a.add(e); }, 4},
    {"add with room", 3, [](omStringArray& a, const omStringArray&, const omString& e) { a.add(e); }, 3},
    // the pointer block, three allocations per string, then the enlarged block
    {"assigning a larger array", 128, [](omStringArray& a, const omStringArray& l, const omString&) { a = l; },
     1 + 3 * 300 + 1},
    {"copy construction", 2, [](omStringArray&, const omStringArray& l, const omString&) { omStringArray c(l); },
     2 + 3 * 300},
    {"default construction", 2, [](omStringArray&, const omStringArray&, const omString&) { omStringArray c; }, 2},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const unsigned points = allocfault::forEachFailurePoint([&](unsigned n) {
      omStringArray array;
      fill(array, c.startCount);
      // Counted after the fill, so the baseline includes the array's own blocks and only those the
      // operation leaves behind make a difference.
      const long live = allocfault::liveBlocks();
      // -1 means that no exception of that type arrived. Two codes are needed because the failure
      // may come from the array's record or from a string's.
      int arrayCode = -1, stringCode = -1;
      {
        // The inner block ends the fault before the checks below, which allocate lists of their
        // own.
        allocfault::FailNth fault(n);
        try
        {
          c.op(array, larger, extra);
        }
        catch (omStringArray_pimpl::exception e)
        {
          arrayCode = e;
        }
        catch (omString_pimpl::exception e)
        {
          stringCode = e;
        }
        // False means that the operation finished without reaching an nth allocation, so there is
        // no failure to check and the run ends.
        if (!fault.disarm())
          return false;
      }
      EXPECT_EQ(live, allocfault::liveBlocks()) << "failure point " << n;
      EXPECT_TRUE(arrayCode == 0 || stringCode == 0) << "failure point " << n;
      // A failed operation must leave the old contents complete, not merely valid.
      EXPECT_EQ(range(0, c.startCount), contents(array)) << "failure point " << n;
      return true;
    });
    EXPECT_EQ(c.points, points);
  }
}
} // namespace
