/*
 * Checks two sides of OdArray: an index outside the array raises OdError_InvalidIndex, and edits
 * keep the remaining elements in order. Compile-time assertions also fix that naming either
 * allocator gives the plain array type.
 */
#include <type_traits>
#include <kit/OdArray.h>
#include <kit/OdError.h>
#include <kit/OdString.h>

#include <gtest/gtest.h>

TEST(OdArrayTest, IndexedAccessIsChecked)
{
  OdArray<int> a;
  for (int v : {1, 2, 3})
    a.append(v);
  EXPECT_EQ(a.at(2), 3);
  EXPECT_THROW(a.at(3), OdError_InvalidIndex);
  EXPECT_THROW(a.removeAt(3), OdError_InvalidIndex);
  // An index equal to the length appends, so with three elements 4 is the first one refused.
  EXPECT_THROW(a.insertAt(4, 0), OdError_InvalidIndex);
  OdArray<int> empty;
  EXPECT_THROW(empty.first(), OdError_InvalidIndex);
  EXPECT_THROW(empty.last(), OdError_InvalidIndex);
  try
  {
    a[7];
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eInvalidIndex);
    EXPECT_EQ(e.description(), OdString(L"Invalid index"));
  }
}

TEST(OdArrayTest, EditingKeepsOrder)
{
  OdArray<int> a;
  EXPECT_EQ(a.append(5), 0u);
  EXPECT_EQ(a.append(7), 1u);
  a.insertAt(1, 6).insertAt(3, 8);
  EXPECT_EQ(a, (OdArray<int>{5, 6, 7, 8}));
  OdArray<int>::size_type i = 0;
  EXPECT_TRUE(a.find(7, i));
  EXPECT_EQ(i, 2u);
  // The search starts at index 1 and misses the 5 at index 0.
  EXPECT_FALSE(a.find(5, i, 1));
  EXPECT_TRUE(a.remove(6));
  EXPECT_FALSE(a.remove(6));
  // Both bounds are inclusive: 5, 7, 8 loses indexes 0 and 1 and keeps 8.
  a.removeSubArray(0, 1);
  EXPECT_EQ(a, (OdArray<int>{8}));
  a.setPhysicalLength(0);
  EXPECT_TRUE(a.isEmpty());
}

// Callers spell the array with an allocator argument; it must be the same
// type as the plain array, so that one binds where the other is asked for.
static_assert(std::is_same<OdArray<int, OdMemoryAllocator<int>>, OdArray<int>>::value,
              "an array with the memory allocator is the plain array");
static_assert(std::is_same<OdArray<int, OdObjectsAllocator<int>>, OdArray<int>>::value,
              "an array with the objects allocator is the plain array");
