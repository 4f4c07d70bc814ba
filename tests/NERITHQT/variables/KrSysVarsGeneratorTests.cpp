// The generator's output for a small table that uses every column: defaults
// (metric and imperial, escapes, wide text, points), range items (values,
// closed and open spans, bit masks, hand-written tests), kinds, read-only
// marks, persistence and special accessors.
#include "KrSysVars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace KrVariableChecks
{
// Length decides, not content: "abc" with 3 characters passes and "abcd" with 4 is refused, the
// two sides the AFN rows below try.
bool FixtureShortText(const OdString& value) { return value.getLength() <= 3; }
// Half open: 0 passes and 2 pi does not. Both comparisons are false for NaN, so NaN is refused
// without a check of its own.
bool FixtureAngle(const double& value) { return value >= 0.0 && value < 6.283185307179586; }
}

namespace
{
// One row of the range table. The label goes into the failure message, because the loop's source
// position is the same for every row.
struct RangeCase
{
  const char* label;
  // The validators take arguments of different types; wrapping each call in a function without
  // arguments lets them share one table.
  std::function<bool()> test;
  bool expected;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SysVarsGenerator, RangeItemsAcceptAndRefuseTheirBoundaries)
{
  // Boundaries come in pairs where a range ends: ASPAN accepts 0 and 50 and refuses -1 and 51. The
  // lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int. DANGLE joins
  // a test and a value: -1.0 lies outside the angle test yet passes as the alternative.
  const std::vector<RangeCase> cases = {
      {"no range: any short", [] { return KrSysVarValid_AZERO(-32768); }, true},
      {"span low end", [] { return KrSysVarValid_ASPAN(0); }, true},
      {"span high end", [] { return KrSysVarValid_ASPAN(50); }, true},
      {"span above", [] { return KrSysVarValid_ASPAN(51); }, false},
      {"span below", [] { return KrSysVarValid_ASPAN(-1); }, false},
      {"open upper end", [] { return KrSysVarValid_AOPEN(32767); }, true},
      {"open upper end, negative", [] { return KrSysVarValid_AOPEN(-1); }, false},
      {"open lower end", [] { return KrSysVarValid_AUPPER(-2147483647 - 1); }, true},
      {"open lower end, above", [] { return KrSysVarValid_AUPPER(11); }, false},
      {"alternative value", [] { return KrSysVarValid_AALTS(-3); }, true},
      {"between alternatives", [] { return KrSysVarValid_AALTS(4); }, false},
      {"alternative span", [] { return KrSysVarValid_AALTS(9); }, true},
      {"alternative not listed", [] { return KrSysVarValid_AALTS(-2); }, false},
      {"bits inside mask", [] { return KrSysVarValid_ABITS(0x13); }, true},
      {"bit outside mask", [] { return KrSysVarValid_ABITS(0x04); }, false},
      {"negative has bits outside mask", [] { return KrSysVarValid_ABITS(-1); }, false},
      {"real low end", [] { return KrSysVarValid_AREAL(0.1); }, true},
      {"real high end", [] { return KrSysVarValid_AREAL(1.0); }, true},
      {"real below", [] { return KrSysVarValid_AREAL(0.09); }, false},
      {"real NaN", [] { return KrSysVarValid_AREAL(kNaN); }, false},
      {"real open span NaN", [] { return KrSysVarValid_DREAL(kNaN); }, false},
      {"hand-written test passes", [] { return KrSysVarValid_AFN(OdString(L"abc")); }, true},
      {"hand-written test refuses", [] { return KrSysVarValid_AFN(OdString(L"abcd")); }, false},
      {"hand-written test or value", [] { return KrSysVarValid_DANGLE(-1.0); }, true},
      {"hand-written test at 2 pi", [] { return KrSysVarValid_DANGLE(6.283185307179586); }, false},
      {"hand-written test NaN", [] { return KrSysVarValid_DANGLE(kNaN); }, false},
      {"8-bit value list", [] { return KrSysVarValid_ASCHAR(static_cast<signed char>(-1)); }, false},
      {"line weight inherited values", [] { return KrSysVarValid_KLW(OdDb::LineWeight(-3)); }, true},
      {"line weight not listed", [] { return KrSysVarValid_KLW(OdDb::LineWeight(24)); }, false},
      {"line weight listed", [] { return KrSysVarValid_KLW(OdDb::LineWeight(211)); }, true},
      {"enumeration span", [] { return KrSysVarValid_KPROXY(OdDb::ProxyImage(3)); }, false},
      {"mixed-case name", [] { return KrSysVarValid_KMixed(2); }, true},
  };
  // EXPECT_EQ carries on after a mismatch, so one run reports all the failing rows.
  for (const RangeCase& c : cases)
    EXPECT_EQ(c.test(), c.expected) << c.label;
}

// The flag false asks for the metric default and true for the imperial one.
TEST(SysVarsGenerator, DefaultsFollowTheirCellsAndTheImperialFlag)
{
  EXPECT_EQ(KrSysVarDefault_AZERO(false), 0);
  EXPECT_EQ(KrSysVarDefault_AUPPER(true), -7);
  EXPECT_EQ(KrSysVarDefault_ABITS(false), 0x11);
  // The largest 32-bit unsigned value; a detour through a signed int would turn it into -1.
  EXPECT_EQ(KrSysVarDefault_AUINT(false), 4294967295u);
  EXPECT_EQ(KrSysVarDefault_ASCHAR(false), -1);
  EXPECT_TRUE(KrSysVarDefault_ABOOL(false));
  EXPECT_DOUBLE_EQ(KrSysVarDefault_AREAL(true), 0.55);
  // "-" in the imperial column repeats the metric default; a value replaces it.
  EXPECT_DOUBLE_EQ(KrSysVarDefault_DREAL(false), 1.0);
  EXPECT_DOUBLE_EQ(KrSysVarDefault_DREAL(true), 0.5);
  EXPECT_EQ(KrSysVarDefault_CPOINT(false), OdGePoint2d(0.5, 0.5));
  EXPECT_EQ(KrSysVarDefault_CPOINT(true), OdGePoint2d(10, 10));
  EXPECT_EQ(KrSysVarDefault_DPOINT(false), OdGePoint3d(1, 2.5, -3));
  EXPECT_EQ(KrSysVarDefault_CVEC(false), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(KrSysVarDefault_CCP(false), CP_ANSI_1252);
  // Cast to int so the enumeration is compared, and printed on failure, as its plain number.
  EXPECT_EQ(int(KrSysVarDefault_KLW(false)), 25);
  EXPECT_EQ(int(KrSysVarDefault_KPROXY(false)), 1);
  EXPECT_TRUE(KrSysVarDefault_CID(false).isNull());
}

TEST(SysVarsGenerator, TextDefaultsKeepEscapesAndWideCharacters)
{
  // The expected text holds a real tab, one backslash and a real line feed, so an escape doubled
  // or dropped on the way into the generated code changes the string and fails here.
  EXPECT_EQ(KrSysVarDefault_ATEXT(false), OdString(L"tab\there \\ back\nline"));
  // The euro sign lies beyond Latin-1, so this default survives only as wide text.
  EXPECT_EQ(KrSysVarDefault_AWIDE(false), OdString(L"Gr\u00FC\u00DFe \u20AC"));
  EXPECT_TRUE(KrSysVarDefault_AEMPTY(false).isEmpty());
  EXPECT_TRUE(KrSysVarDefault_MENUNAME(false).isEmpty());
  EXPECT_EQ(KrSysVarDefault_AFN(false), OdString(L"abc"));
}

// Copies into std::wstring so that == compares letters; plain const wchar_t pointers would be
// compared by address.
std::vector<std::wstring> names(std::initializer_list<const wchar_t*> list) { return {list.begin(), list.end()}; }

// Turns a row into a wide string literal plus a comma, so a whole list expands inside the braces
// of names(); the comma after the last row is allowed there. NAME is taken as written, which keeps
// KMixed in mixed case.
#define NAME_OF(NAME, TYPE, ID, ...) L## #NAME,
TEST(SysVarsGenerator, ListsHoldTheirRowsInRegistrationOrder)
{
  EXPECT_EQ(names({KR_SYSVARS_MENUNAME(NAME_OF)}), names({L"MENUNAME"}));
  EXPECT_EQ(names({KR_SYSVARS_DRAWING(NAME_OF)}), names({L"DREAL", L"DPOINT", L"DANGLE"}));
  EXPECT_EQ(names({KR_SYSVARS_KIT(NAME_OF)}), names({L"KLW", L"KPROXY", L"KMixed"}));
  EXPECT_EQ(names({KR_SYSVARS_APP_SPECIAL_GET(NAME_OF)}), names({L"AFN", L"ATEXT"}));
  EXPECT_EQ(names({KR_SYSVARS_APP_SPECIAL_SET(NAME_OF)}), names({L"AFN", L"AWIDE"}));
  EXPECT_EQ(names({KR_SYSVARS_DRAWING_SPECIAL_GET(NAME_OF)}), names({L"DPOINT"}));
  EXPECT_EQ(names({KR_SYSVARS_APP_PERSIST_RESET(NAME_OF)}), names({L"AOPEN", L"ATEXT"}));
  EXPECT_EQ(names({KR_SYSVARS_APP_PERSIST_LOAD(NAME_OF)}), names({L"AUPPER"}));
  EXPECT_EQ(names({KR_SYSVARS_KIT_PERSIST_PROFILE(NAME_OF)}), names({L"KLW", L"KPROXY", L"KMixed"}));
  std::vector<std::wstring> all = names({KR_SYSVARS_ALL(NAME_OF)});
  // Fatal on purpose: front(), back() and all[4] below read elements that a short list would not
  // have.
  ASSERT_EQ(int(all.size()), kKrSysVarCount);
  EXPECT_EQ(all.front(), L"MENUNAME");
  EXPECT_EQ(all.back(), L"KMixed");
  EXPECT_EQ(all[4], L"AUPPER");
}
#undef NAME_OF

// Takes exactly four arguments, so it fits only lists whose rows pass four, such as the computed
// one.
#define READ_ONLY_OF(NAME, TYPE, ID, RO) RO,
TEST(SysVarsGenerator, RowsCarryKindTypeAndMarks)
{
  // The order counts as well as the values: two writable rows, then three read-only ones.
  EXPECT_EQ(std::vector<int>({KR_SYSVARS_COMPUTED(READ_ONLY_OF)}), std::vector<int>({0, 0, 1, 1, 1}));
  // These are checked while compiling; a wrong trait stops the build before a test can run.
  static_assert(std::is_same<KrSysVarTraits<KrSysVarId::kCDATE>::Type, OdDbDate>::value, "date type");
  static_assert(std::is_same<KrSysVarTraits<KrSysVarId::kKLW>::Type, OdDb::LineWeight>::value, "line weight");
  static_assert(std::is_same<KrSysVarTraits<KrSysVarId::kAUINT>::Type, unsigned int>::value, "unsigned");
  // The menu name is reached with the id -1 and not with a KrSysVarId name.
  static_assert(KrSysVarTraits<-1>::readOnly && KrSysVarTraits<-1>::kind == KrSysVarKind::kMenuName, "menu name");
  static_assert(KrSysVarTraits<KrSysVarId::kAFN>::specialGet && KrSysVarTraits<KrSysVarId::kAFN>::specialSet, "getset");
  static_assert(!KrSysVarTraits<KrSysVarId::kAWIDE>::specialGet, "set only");
  static_assert(KrSysVarTraits<KrSysVarId::kAUPPER>::persist == KrSysVarPersist::kLoad, "load");
  static_assert(!KrSysVarTraits<KrSysVarId::kAZERO>::hasRange && KrSysVarTraits<KrSysVarId::kASPAN>::hasRange, "range");
  static_assert(kKrSysVarCount_KIT == 3 && kKrSysVarCount_APP == 14, "counts by kind");

  // The last row by count must be KMixed, the name all.back() gave above, which ties the row table
  // to the lists.
  const KrSysVarRow& row = kKrSysVarRows[kKrSysVarCount - 1];
  EXPECT_EQ(std::wstring(row.name), L"KMixed");
  EXPECT_EQ(row.id, 42);
  EXPECT_EQ(row.kind, KrSysVarKind::kKit);
  EXPECT_EQ(row.type, KrSysVarType::kShort);
  EXPECT_EQ(row.persist, KrSysVarPersist::kProfile);
  EXPECT_FALSE(row.readOnly);
}
#undef READ_ONLY_OF
}
