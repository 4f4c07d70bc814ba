// The equality of property values, on which snapshots of objects compare.
#include <kernel/KrVariant.h>

#include <gtest/gtest.h>

namespace
{
CKrVariant collection(std::initializer_list<std::pair<double, int>> items, int index = -1)
{
  CKrVariantCollection c;
  for (const auto& item : items)
    c.append(CKrVariant(OdGePoint3d(item.first, 0, 0)), CKrVariant(item.second));
  c.setIndex(index);
  return CKrVariant(c);
}

struct EqualityCase
{
  const char* what;
  CKrVariant a, b;
  bool equal;
};

TEST(Variant, EqualityComparesTypeAndValue)
{
  const EqualityCase cases[] = {
      {"two empties", CKrVariant(), CKrVariant(), true},
      {"int and double of one number differ by type", CKrVariant(1), CKrVariant(1.0), false},
      {"reals compare exactly", CKrVariant(0.1 + 0.2), CKrVariant(0.3), false},
      {"texts are case-sensitive", CKrVariant(L"Wall"), CKrVariant(L"WALL"), false},
      {"points within tolerance", CKrVariant(OdGePoint3d(1, 2, 3)), CKrVariant(OdGePoint3d(1, 2, 3 + 1e-12)), true},
      {"points apart", CKrVariant(OdGePoint3d(1, 2, 3)), CKrVariant(OdGePoint3d(1, 2, 4)), false},
      {"bool against empty", CKrVariant(false), CKrVariant(), false},
      {"same collections", collection({{1, 0}, {2, 1}}), collection({{1, 0}, {2, 1}}), true},
      {"collections whose tags differ", collection({{1, 0}, {2, 1}}), collection({{1, 0}, {2, 2}}), false},
      {"collections of other lengths", collection({{1, 0}}), collection({{1, 0}, {2, 1}}), false},
      {"collections whose index differs", collection({{1, 0}}, 0), collection({{1, 0}}, -1), false},
  };
  for (const EqualityCase& c : cases)
  {
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    EXPECT_EQ(c.b == c.a, c.equal) << c.what << " (reversed)";
    EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
  }
}

TEST(Variant, ConversionsFollowTheType)
{
  EXPECT_EQ(CKrVariant(true).toInt(), 1);
  EXPECT_EQ(CKrVariant(2.75).toInt(), 2);
  EXPECT_DOUBLE_EQ(CKrVariant(3).toDouble(), 3.0);
  EXPECT_TRUE(CKrVariant(L"x").toPoint() == OdGePoint3d());
  EXPECT_EQ(CKrVariant(5).toCollection().count(), 0);
  EXPECT_TRUE(CKrVariant(L"abc").toString() == CKrString(L"abc"));
  EXPECT_TRUE(CKrVariant(7).toString().isEmpty());
}
} // namespace
