// Growable value arrays: growth, the size rule, removal, copies and failures,
// run over the byte, double and long arrays alike.
#include <om/omArrays.h>

#include "AllocFault.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace
{
// Maps an array class to its element type and a generator of test values, so one test body serves
// all three arrays. The primary template stays undefined: an array type without a specialization
// fails to compile.
template <typename A>
struct Traits;

template <>
struct Traits<omByteArray>
{
  typedef unsigned char T;
  // The cast wraps modulo 256: index 40 gives 281, stored as 25. Because 7 is odd, values repeat
  // only after 256 indexes, so neighbouring elements differ.
  static T value(unsigned i) { return static_cast<T>(i * 7 + 1); }
};

template <>
struct Traits<omDoubleArray>
{
  typedef double T;
  // Multiples of a quarter are exact in binary, so the doubles can be compared for equality
  // without a tolerance.
  static T value(unsigned i) { return i * 0.5 + 0.25; }
};

template <>
struct Traits<omLongArray>
{
  typedef long T;
  static T value(unsigned i) { return static_cast<long>(i) * -3000000007L + 1; } // beyond 32 bits
};

template <typename A>
class ValueArray : public ::testing::Test
{
protected:
  typedef typename Traits<A>::T T;
  typedef omArray<T> Record;

  static T value(unsigned i) { return Traits<A>::value(i); }

  // Appends to whatever the array already holds. A different first gives different values, which
  // lets a test tell old content from new.
  static void fill(A& array, unsigned count, unsigned first = 0)
  {
    for (unsigned i = 0; i < count; ++i)
      array.add(value(first + i));
  }

  // Reads through the const index operator and stops at the size, so spare capacity does not show
  // up in comparisons.
  static std::vector<T> contents(const A& array)
  {
    std::vector<T> out;
    for (unsigned i = 0; i < array.getSize(); ++i)
      out.push_back(array[i]);
    return out;
  }

  static std::vector<T> values(const std::vector<unsigned>& indexes)
  {
    std::vector<T> out;
    for (unsigned i : indexes)
      out.push_back(value(i));
    return out;
  }

  static std::vector<T> range(unsigned count) { return range(0, count); }
  static std::vector<T> range(unsigned first, unsigned count)
  {
    std::vector<T> out;
    for (unsigned i = 0; i < count; ++i)
      out.push_back(value(first + i));
    return out;
  }

  // The array itself is asked for its size, its record for the capacity; the tests use this to see
  // when a block was replaced.
  static unsigned capacity(const A& array) { return array.getPImpl()->getCapacity(); }
};

typedef ::testing::Types<omByteArray, omDoubleArray, omLongArray> ArrayTypes;
TYPED_TEST_SUITE(ValueArray, ArrayTypes);

TYPED_TEST(ValueArray, ThrowsItsRecordsExceptionType)
{
  typedef typename TestFixture::Record Record;
  // The handlers below catch TypeParam::exception and compare it with the record's codes, which
  // works because the two types are one.
  static_assert(std::is_same<typename TypeParam::exception, typename Record::exception>::value,
                "each array throws the exception of its own record");
  static_assert(sizeof(typename Record::exception) == 4, "thrown as a 32-bit code");
  EXPECT_EQ(0, Record::allocationFailed);
  EXPECT_EQ(1, Record::indexOutOfRange);
}

TYPED_TEST(ValueArray, IndexAtOrPastTheEndThrowsIndexOutOfRange)
{
  typedef typename TestFixture::Record Record;
  struct Case
  {
    const char* name;
    unsigned count;
    unsigned index;
  } cases[] = {
    {"new array, index 0", 0, 0},
    {"index equal to size", 3, 3},
    {"largest index", 3, 0xFFFFFFFFu},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TypeParam array;
    this->fill(array, c.count);
    try
    {
      (void)array[c.index];
      ADD_FAILURE() << "no exception";
    }
    catch (typename TypeParam::exception e)
    {
      EXPECT_EQ(Record::indexOutOfRange, e);
    }
    // The refused access must not have grown the array to make room for the index.
    EXPECT_EQ(c.count, array.getSize());
  }
}

TYPED_TEST(ValueArray, AppendDoublesTheCapacityWhenFull)
{
  struct Case
  {
    unsigned adds;
    unsigned capacity;
  } cases[] = {{0, 128}, {1, 128}, {128, 128}, {129, 256}, {256, 256}, {257, 512}, {1025, 2048}};
  // Capacity starts at 128 and doubles when an add finds the block full. 1025 adds pass through
  // 256, 512 and 1024 and end at 2048.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.adds);
    TypeParam array;
    this->fill(array, c.adds);
    EXPECT_EQ(c.adds, array.getSize());
    EXPECT_EQ(c.capacity, this->capacity(array));
    EXPECT_EQ(this->range(c.adds), this->contents(array));
  }
}

TYPED_TEST(ValueArray, AppendingAnElementOfTheArrayItselfSurvivesGrowth)
{
  TypeParam array;
  // 128 elements fill the first block exactly, so the next add has to move to a larger one.
  this->fill(array, 128);
  array.add(array[5]); // the reference points into the block that moves
  ASSERT_EQ(129u, array.getSize());
  EXPECT_EQ(this->value(5), array[128]);
}

TYPED_TEST(ValueArray, SetSizeKeepsTheBlockBetweenHalfAndFullCapacity)
{
  // A size from half the capacity, rounded down, up to the full capacity keeps the block; other
  // sizes get a block of exactly that many elements. For capacity 63 the half is 31, so 31 stays
  // while 30 reallocates. Zero is the exception and goes back to 128.
  struct Case
  {
    const char* name;
    unsigned startCapacity;
    unsigned n;
    unsigned capacity;
    bool sameBlock;
  } cases[] = {
    {"within the first block", 128, 100, 128, true},
    {"exactly half", 128, 64, 128, true},
    {"exactly full", 128, 128, 128, true},
    {"below half shrinks to n", 128, 63, 63, false},
    {"above capacity grows to n", 128, 129, 129, false},
    {"zero resets", 128, 0, 128, true},
    {"small block, half rounded down", 63, 31, 63, true},
    {"small block, below half", 63, 30, 30, false},
    {"small block, above capacity", 63, 64, 64, false},
    {"zero grows a small block back to 128", 63, 0, 128, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TypeParam array;
    // A new array already has 128. Asking for 63 falls below its half, 64, and so yields a block
    // of exactly 63.
    if (c.startCapacity != 128)
      array.setSize(c.startCapacity);
    ASSERT_EQ(c.startCapacity, this->capacity(array));
    const void* block = array.getptr();
    array.setSize(c.n);
    EXPECT_EQ(c.n, array.getSize());
    EXPECT_EQ(c.capacity, this->capacity(array));
    // The address is checked only where the block must stay. After a reallocation the allocator
    // may hand out the same address again, so a difference would prove nothing.
    if (c.sameBlock)
    {
      EXPECT_EQ(block, array.getptr());
    }
  }
}

TYPED_TEST(ValueArray, SetSizeKeepsValuesAndNewElementsReadZero)
{
  TypeParam array;
  this->fill(array, 10);
  // 300 exceeds the capacity of 128, so the ten values have to be carried into a new block and the
  // 290 elements behind them zeroed.
  array.setSize(300);
  ASSERT_EQ(300u, array.getSize());
  EXPECT_EQ(this->range(10), std::vector<typename TestFixture::T>(array.getptr(), array.getptr() + 10));
  for (unsigned i = 10; i < 300; ++i)
    ASSERT_EQ(typename TestFixture::T(0), array[i]) << i;
  // Shrinking below half reallocates too, and the first four values must survive that move.
  array.setSize(4);
  EXPECT_EQ(this->range(4), this->contents(array));
}

TYPED_TEST(ValueArray, AppendAfterAShrunkBlockDoublesFromItsSize)
{
  TypeParam array;
  // The block now holds 63 of 63 elements, so the next add doubles 63 to 126 instead of returning
  // to the 128 series.
  array.setSize(63);
  array.add(this->value(0));
  EXPECT_EQ(64u, array.getSize());
  EXPECT_EQ(126u, this->capacity(array));
}

TYPED_TEST(ValueArray, RemoveAtClosesTheGap)
{
  struct Case
  {
    const char* name;
    unsigned count;
    unsigned index;
    bool removed;
    std::vector<unsigned> left;
  } cases[] = {
    {"first", 3, 0, true, {1, 2}},
    {"middle", 3, 1, true, {0, 2}},
    {"last", 3, 2, true, {0, 1}},
    {"index equal to size", 3, 3, false, {0, 1, 2}},
    {"empty array", 0, 0, false, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TypeParam array;
    this->fill(array, c.count);
    // An index at or past the end is answered with false, not with an exception as the index
    // operator does, and the content stays as it was.
    EXPECT_EQ(c.removed, array.removeAt(c.index));
    EXPECT_EQ(this->values(c.left), this->contents(array));
    EXPECT_EQ(128u, this->capacity(array));
  }
}

TYPED_TEST(ValueArray, RemovingTheOnlyElementResetsTheBlock)
{
  struct Case
  {
    const char* name;
    unsigned adds; // then removed from the front until one is left
    unsigned startCapacity;
  } cases[] = {{"from a one-element block", 0, 1}, {"from a grown block", 300, 512}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TypeParam array;
    // One is below half of 128, so this makes a block of a single element.
    if (c.adds == 0)
      array.setSize(1);
    this->fill(array, c.adds);
    // 300 adds grow the block to 512, and removing 299 of them must not shrink it. Only the
    // removal of the last element, below, brings back 128.
    while (array.getSize() > 1)
      array.removeAt(0);
    ASSERT_EQ(c.startCapacity, this->capacity(array));
    EXPECT_TRUE(array.removeAt(0));
    EXPECT_EQ(0u, array.getSize());
    EXPECT_EQ(128u, this->capacity(array));
  }
}

TYPED_TEST(ValueArray, RemovingOneOfManyKeepsTheCapacity)
{
  TypeParam array;
  this->fill(array, 300);
  EXPECT_TRUE(array.removeAt(0));
  EXPECT_EQ(299u, array.getSize());
  EXPECT_EQ(512u, this->capacity(array));
  EXPECT_EQ(this->range(1, 299), this->contents(array));
}

TYPED_TEST(ValueArray, ClearResetsToTheFirstBlock)
{
  // The three starts cover a block smaller than the first one, one of equal size and one larger.
  for (unsigned start : {63u, 128u, 512u})
  {
    SCOPED_TRACE(start);
    TypeParam array;
    array.setSize(start);
    array.clear();
    EXPECT_EQ(0u, array.getSize());
    EXPECT_EQ(128u, this->capacity(array));
    this->fill(array, 2);
    EXPECT_EQ(this->range(2), this->contents(array));
  }
}

TYPED_TEST(ValueArray, CopyKeepsCountValuesAndCapacityAndIsIndependent)
{
  struct Case
  {
    const char* name;
    unsigned setSizeFirst; // 0: none
    unsigned adds;
    unsigned capacity;
  } cases[] = {
    {"empty", 0, 0, 128},
    {"grown", 0, 300, 512},
    {"shrunk block", 63, 0, 63},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TypeParam source;
    // setSize alone leaves zeros, so distinct values are written in; a copy that lost them would
    // then be noticed.
    if (c.setSizeFirst)
    {
      source.setSize(c.setSizeFirst);
      for (unsigned i = 0; i < c.setSizeFirst; ++i)
        source[i] = this->value(i);
    }
    this->fill(source, c.adds);
    const auto before = this->contents(source);

    TypeParam copy(source);
    EXPECT_EQ(before, this->contents(copy));
    EXPECT_EQ(c.capacity, this->capacity(copy));
    EXPECT_NE(source.getptr(), copy.getptr());

    // The copy is changed in both ways, by growing and by overwriting. For the 63-element source
    // this add also moves the copy to a new block.
    copy.add(this->value(999));
    if (copy.getSize() > 1)
      copy[0] = this->value(998);
    EXPECT_EQ(before, this->contents(source));
  }
}

TYPED_TEST(ValueArray, AssignmentCopiesByTheSizeRule)
{
  struct Case
  {
    const char* name;
    unsigned targetCount;
    unsigned sourceCount;
    unsigned capacity;
  } cases[] = {
    {"empty source resets", 300, 0, 128},
    {"larger source grows to its count", 10, 300, 300},
    {"small source into a big block shrinks to its count", 300, 10, 10},
    {"source within the block keeps it", 100, 100, 128},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TypeParam target, source;
    // The target's values start at index 500, so an old element left behind by the assignment
    // differs from the expected one, even after the byte wrap.
    this->fill(target, c.targetCount, 500);
    this->fill(source, c.sourceCount);
    // Assignment sizes the target as setSize would. 300 elements into a block of 128 give exactly
    // 300, not the 512 that appending would reach, and 10 into a block of 512 give 10.
    target = source;
    EXPECT_EQ(this->range(c.sourceCount), this->contents(target));
    EXPECT_EQ(c.capacity, this->capacity(target));
    if (c.sourceCount)
    {
      target[0] = this->value(777);
      EXPECT_EQ(this->value(0), source[0]);
    }
  }
}

TYPED_TEST(ValueArray, SelfAssignmentChangesNothing)
{
  TypeParam array;
  this->fill(array, 200);
  // Size, capacity and address together show that the array did not release or rebuild its block
  // before reading from itself.
  const void* block = array.getptr();
  TypeParam& alias = array;
  array = alias;
  EXPECT_EQ(this->range(200), this->contents(array));
  EXPECT_EQ(256u, this->capacity(array));
  EXPECT_EQ(block, array.getptr());
}

TYPED_TEST(ValueArray, ElementsAreWritableThroughIndexAndPointer)
{
  TypeParam array;
  this->fill(array, 3);
  // A const array still hands out writable elements: constness here does not reach the values in
  // the block.
  const TypeParam& view = array;
  view[1] = this->value(40);
  array.getptr()[2] = this->value(41);
  EXPECT_EQ(this->values({0, 40, 41}), this->contents(array));
}

// Allocation failures: every failure point throws allocationFailed, leaks
// nothing and leaves the array as it was.

TYPED_TEST(ValueArray, FailedConstructionThrowsAndLeaksNothing)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  typedef typename TestFixture::Record Record;
  TypeParam source;
  this->fill(source, 300);
  for (bool copying : {false, true})
  {
    SCOPED_TRACE(copying ? "copy constructor" : "default constructor");
    // Fails the first allocation, then the second, and so on, until an attempt completes without a
    // failure. With two allocations n = 1 and n = 2 fail, n = 3 passes, and the result is 2.
    const unsigned points = allocfault::forEachFailurePoint([&](unsigned n) {
      const long live = allocfault::liveBlocks();
      int code = -1;
      {
        allocfault::FailNth fault(n);
        try
        {
          if (copying)
            TypeParam copy(source);
          else
            TypeParam array;
        }
        catch (typename TypeParam::exception e)
        {
          code = e;
        }
        // Disarming comes before the checks, so that a fault still pending cannot hit an
        // allocation made by the test framework. False ends the walk.
        if (!fault.disarm())
          return false;
      }
      // Compared after the inner scope, when the exception is gone and whatever the attempt built
      // has been destroyed.
      EXPECT_EQ(live, allocfault::liveBlocks()) << "failure point " << n;
      EXPECT_EQ(Record::allocationFailed, code) << "failure point " << n;
      return true;
    });
    EXPECT_EQ(2u, points); // the record and its block
  }
}

TYPED_TEST(ValueArray, FailedGrowthLeavesTheArrayAsItWas)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  typedef typename TestFixture::Record Record;
  struct Case
  {
    const char* name;
    void (*grow)(TypeParam& array, const TypeParam& larger);
  } cases[] = {
    {"add to a full block", [](TypeParam& a, const TypeParam&) { a.add(Traits<TypeParam>::value(1000)); }},
    {"setSize beyond the block", [](TypeParam& a, const TypeParam&) { a.setSize(1000); }},
    {"setSize below half", [](TypeParam& a, const TypeParam&) { a.setSize(10); }},
    {"assigning a larger array", [](TypeParam& a, const TypeParam& larger) { a = larger; }},
  };
  TypeParam larger;
  larger.setSize(700);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TypeParam array;
    // The block is exactly full, so all four operations need a new one: add doubles it, 1000 and
    // 700 exceed it, and 10 is below its half.
    this->fill(array, 128);
    const long live = allocfault::liveBlocks();
    int code = -1;
    bool fired;
    {
      allocfault::FailNth fault(1);
      try
      {
        c.grow(array, larger);
      }
      catch (typename TypeParam::exception e)
      {
        code = e;
      }
      fired = fault.disarm();
    }
    EXPECT_EQ(live, allocfault::liveBlocks());
    EXPECT_TRUE(fired);
    EXPECT_EQ(Record::allocationFailed, code);
    EXPECT_EQ(this->range(128), this->contents(array));
    EXPECT_EQ(128u, this->capacity(array));
    // Starting at index 128 continues the sequence, so the whole content can be compared with one
    // range.
    this->fill(array, 1, 128); // still usable
    EXPECT_EQ(this->range(129), this->contents(array));
  }
}

TYPED_TEST(ValueArray, FailedResetKeepsTheOldBlockSafely)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  TypeParam array;
  // A block of 63 forces clear to allocate the standard 128 again; with 128 already in place there
  // might be nothing to fail.
  array.setSize(63);
  {
    allocfault::FailNth fault(1);
    array.clear(); // reports nothing
    EXPECT_TRUE(fault.disarm());
  }
  // The elements are gone although the new block could not be had; the old block stays in use with
  // its capacity of 63.
  EXPECT_EQ(0u, array.getSize());
  EXPECT_EQ(63u, this->capacity(array));
  this->fill(array, 64); // fills the 63 it has, then doubles
  EXPECT_EQ(this->range(64), this->contents(array));
  EXPECT_EQ(126u, this->capacity(array));
}
} // namespace
