// The colour and transparency value objects: named colours, index colours
// and true colours, the transparency methods and the percentage's alpha.
#include "values/omValueObjects.h"

#include <gtest/gtest.h>

namespace
{
TEST(ColourValue, NamedColoursMapToTheirIndexAndBack)
{
  // From the named value 3 on, the index is the named value minus 2, so 9 gives 7. The values 1
  // and 2 break that rule with 0 and 256, so the mapping cannot be a plain subtraction.
  const struct
  {
    int named;
    long index;
  } cases[] = {{1, 0}, {2, 256}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}};
  for (const auto& c : cases)
  {
    // A fresh object for each row: a set that answered 1 without storing would otherwise pass on
    // the colour left by the row before.
    omColor_o colour(nullptr);
    ASSERT_EQ(colour.SetNamedColor(static_cast<omNamedColor_e>(c.named)), 1);
    long index = -1;
    ASSERT_EQ(colour.GetColorIndex(&index), 1);
    EXPECT_EQ(index, c.index) << c.named;
    omNamedColor_e named = static_cast<omNamedColor_e>(0);
    ASSERT_EQ(colour.GetNamedColor(&named), 1);
    EXPECT_EQ(static_cast<int>(named), c.named);
    bool isNamed = false;
    ASSERT_EQ(colour.IsNamedColor(&isNamed), 1);
    EXPECT_TRUE(isNamed);
  }
  // A value without a name keeps the index under the by-index method.
  omColor_o colour(nullptr);
  ASSERT_EQ(colour.SetColorByIndex(30), 1);
  // Both neighbours of the named range 1 to 9 are accepted with 1 and yet change nothing.
  for (int unnamed : {0, 10})
  {
    EXPECT_EQ(colour.SetNamedColor(static_cast<omNamedColor_e>(unnamed)), 1);
    long index = -1;
    colour.GetColorIndex(&index);
    EXPECT_EQ(index, 30);
  }
  // Seeded with a value that is in no row, so an untouched out-value can be told from one that was
  // written as 0.
  omNamedColor_e kept = static_cast<omNamedColor_e>(42);
  ASSERT_EQ(colour.GetNamedColor(&kept), 1);
  EXPECT_EQ(static_cast<int>(kept), 42) << "index 30 has no name: the out-value is left";
  bool isNamed = true;
  colour.IsNamedColor(&isNamed);
  EXPECT_FALSE(isNamed);
  EXPECT_EQ(colour.IsNamedColor(nullptr), 0);
  EXPECT_EQ(colour.GetNamedColor(nullptr), 0);
}

TEST(ColourValue, AnExactIndexColourIsKeptAsItsIndexAndOthersAsTrueColours)
{
  omColor_o colour(nullptr);
  // The triple equals the colour of index 1 exactly, so it is stored as that index and not as a
  // true colour.
  ASSERT_EQ(colour.SetRGBColor(255, 0, 0), 1);
  bool byIndex = false;
  colour.IsColorByIndex(&byIndex);
  EXPECT_TRUE(byIndex);
  long index = -1;
  colour.GetColorIndex(&index);
  EXPECT_EQ(index, 1);
  // One step off in two channels is enough to stay a true colour: there is no rounding to the
  // nearest index.
  ASSERT_EQ(colour.SetRGBColor(254, 1, 0), 1);
  colour.IsColorByIndex(&byIndex);
  EXPECT_FALSE(byIndex);
  long r = 0, g = 0, b = 0;
  colour.GetRGB(&r, &g, &b);
  EXPECT_EQ(QList<long>({r, g, b}), QList<long>({254, 1, 0}));
  for (long refused : {-1L, 256L})
    EXPECT_EQ(colour.SetRGBColor(refused, 0, 0), 0);
  colour.GetRGB(&r, &g, &b);
  EXPECT_EQ(r, 254) << "a refused triple changes nothing";
  // The two indexes just outside 0 to 256, the span that the named colours reach, are refused.
  EXPECT_EQ(colour.SetColorByIndex(-1), 0);
  EXPECT_EQ(colour.SetColorByIndex(257), 0);
}

TEST(ColourValue, SameMeansTheSameObject)
{
  // Both get index 3, so a comparison by value would answer 1 for the pair; only identity tells
  // them apart.
  omColor_o one(nullptr), other(nullptr);
  one.SetColorByIndex(3);
  other.SetColorByIndex(3);
  EXPECT_EQ(one.IsSame(&one), 1);
  EXPECT_EQ(one.IsSame(&other), 0);
  // A copy takes the other's colour whole, a true colour too; a null is refused.
  other.SetRGBColor(254, 1, 0);
  ASSERT_EQ(one.SetByColor(&other), 1);
  bool byIndex = true;
  one.IsColorByIndex(&byIndex);
  EXPECT_FALSE(byIndex);
  long r = 0, g = 0, b = 0;
  one.GetRGB(&r, &g, &b);
  EXPECT_EQ(QList<long>({r, g, b}), QList<long>({254, 1, 0}));
  EXPECT_EQ(one.SetByColor(nullptr), 0);
  omTransparency_o a(nullptr), c(nullptr);
  EXPECT_EQ(a.IsSame(&a), 1);
  EXPECT_EQ(a.IsSame(&c), 0);
}

TEST(TransparencyValue, MethodsAndThePercentagesAlpha)
{
  // A new transparency is by layer. Each flag starts as the opposite of the expected answer, so a
  // getter that writes nothing fails.
  omTransparency_o value(nullptr);
  bool layer = false, block = true, alpha = true;
  value.IsByLayer(&layer), value.IsByBlock(&block), value.IsByAlpha(&alpha);
  EXPECT_TRUE(layer);
  EXPECT_FALSE(block);
  EXPECT_FALSE(alpha);
  // The alpha is 255 * (100 - percent) / 100 with the fraction cut off: 10 gives 229.5 and so 229,
  // 90 gives 25.5 and so 25.
  const struct
  {
    long percent;
    int alpha;
  } rows[] = {{0, 255}, {1, 252}, {10, 229}, {50, 127}, {90, 25}};
  for (const auto& r : rows)
  {
    ASSERT_EQ(value.SetByAlpha(r.percent), 1);
    // The top byte holds the method (2 by alpha, 1 by block, 0 by layer) and the low byte the
    // alpha: 10 percent serializes as 0x020000E5.
    EXPECT_EQ(value.GetOdTransparency().serializeOut(), 0x02000000u | unsigned(r.alpha)) << r.percent;
  }
  // 90 is the highest percentage taken. The value checked below, 0x19 or 25, is left from the last
  // row, so that row has to stay at 90.
  EXPECT_EQ(value.SetByAlpha(91), 0);
  EXPECT_EQ(value.SetByAlpha(-1), 0);
  EXPECT_EQ(value.GetOdTransparency().serializeOut(), 0x02000019u) << "a refused percentage keeps the value";
  value.IsByAlpha(&alpha);
  EXPECT_TRUE(alpha);
  ASSERT_EQ(value.SetByBlock(), 1);
  EXPECT_EQ(value.GetOdTransparency().serializeOut(), 0x01000000u);
  ASSERT_EQ(value.SetByLayer(), 1);
  EXPECT_EQ(value.GetOdTransparency().serializeOut(), 0u);
  EXPECT_EQ(value.IsByLayer(nullptr), 0);
}
} // namespace
