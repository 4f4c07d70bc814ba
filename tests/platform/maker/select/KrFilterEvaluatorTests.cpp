// The filter evaluator over entity lists: every operator kind, the values
// that absent groups stand for, the logical groups and their errors, and
// that neither list is written to.
#include <maker/KrFilterEvaluator.h>

#include <kernel/KrAPI.h>

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

namespace
{
// One element: a code with a text, an integer, a real or a point.
struct El
{
  // The code decides which member of the element's value receives the number. Fields that a
  // builder does not name keep their zero defaults.
  short code;
  // Non-null marks a text element, even when the text has no characters, and takes precedence over
  // the numbers below.
  const wchar_t* text = nullptr;
  long long integer = 0;
  double real = 0;
  double point[3] = {0, 0, 0};
};

El S(short code, const wchar_t* text) { return El{code, text}; }
El I(short code, long long value) { return El{code, nullptr, value}; }
El R(short code, double value) { return El{code, nullptr, 0, value}; }
El P(short code, double x, double y, double z) { return El{code, nullptr, 0, 0, {x, y, z}}; }
// An operator is itself an element, with code -4. It stands before the test it governs, or at
// either end of a group.
El Op(const wchar_t* op) { return S(-4, op); }

// Codes whose integers are stored at full width in rvLong. Other integers are cut to a short, so a
// 90 group holding 70000 has to be caught here to keep its value.
bool isLong(short code) { return (code >= 90 && code <= 99) || (code >= 420 && code <= 427) || code == 1071; }

// A list of the interface's elements held in place.
class List
{
public:
  // Nothing points into the vector while it grows; the links are made in the second loop, when the
  // addresses are final. Lists are built in place and passed by reference, because a copy's links
  // and text pointers would still lead to the elements of its source.
  List(std::initializer_list<El> items)
  {
    m_items.reserve(items.size());
    for (const El& e : items)
    {
      // Zero-initialised, so the last element ends the list with a null next.
      zpt_resbufW rb{};
      rb.type = e.code;
      // The order of the branches matters: text first, then wide integers, then reals. A real of
      // zero cannot be told from an unset field, so R(39, 0.0) reaches rvReal through its code
      // range and not through its value.
      if (e.text)
      {
        // Each text gets a writable copy of its own. std::list never moves its nodes, whereas a
        // growing vector of strings could relocate short texts and leave rvString dangling.
        m_texts.emplace_back(e.text);
        rb.value.rvString = &m_texts.back()[0];
      }
      else if (isLong(e.code))
        rb.value.rvLong = e.integer;
      else if (e.real != 0 || (e.code >= 38 && e.code <= 59) || (e.code >= 20 && e.code <= 37))
        rb.value.rvReal = e.real;
      else if ((e.code >= 10 && e.code <= 19) || (e.code >= 210 && e.code <= 239) || (e.code >= 1010 && e.code <= 1013))
        std::memcpy(rb.value.rvPoint, e.point, sizeof(rb.value.rvPoint));
      else
        rb.value.rvShort = short(e.integer);
      m_items.push_back(rb);
    }
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < m_items.size(); ++i)
      m_items[i].next = &m_items[i + 1];
  }
  // An empty list becomes a null pointer, which is how the null filter case reaches the evaluator.
  const zpt_resbufW* get() const { return m_items.empty() ? nullptr : &m_items.front(); }
  // The texts as they are now, to see that nothing wrote into them.
  std::vector<std::wstring> texts() const
  {
    // rvString is read for codes that carry texts in these lists; a numeric element has no string
    // to read.
    std::vector<std::wstring> all;
    for (const zpt_resbufW& rb : m_items)
      if (rb.type == -4 || (rb.type >= 0 && rb.type <= 9) || rb.type == 1001 || rb.type == 1000)
        all.emplace_back(rb.value.rvString);
    return all;
  }

private:
  std::vector<zpt_resbufW> m_items;
  std::list<std::wstring> m_texts;
};

// A line on layer walls-1 with colour 1, extended data of the application
// App; a polyline whose third vertex is (5, 5, 0); a circle without colour,
// layer or linetype groups; a block reference carrying cloud data.
const List kLine{S(0, L"LINE"), S(8, L"walls-1"), S(6, L"DASHED"), I(62, 1), P(10, 1, 2, 0), P(11, 4, 6, 0),
                 R(39, 0.0), I(370, -1), I(90, 70000), S(1, L"Mixed"), S(410, L"Model"), S(-3, L""), S(1001, L"App"),
                 S(1000, L"tag")};
// Three 10 groups, one for each vertex, let the point tests show that a match with any one of them
// is enough. The bit tests rely on the 70 group having bit 1 set.
const List kPolyline{S(0, L"LWPOLYLINE"), S(8, L"0"), I(70, 1),        P(10, 0, 0, 0),
                     P(10, 2, 0, 0),      P(10, 5, 5, 0), R(43, 0.25)};
// The centre has a negative y and a positive z, so the point tests can tell the axes apart.
const List kCircle{S(0, L"CIRCLE"), P(10, 3, -3, 7), R(40, 2.5)};
// The type text is INSERT, yet with the PE_CLOUD data attached the tests expect it to match CLOUD
// and not INSERT.
const List kCloud{S(0, L"INSERT"), S(2, L"CLOUDBLOCK"), S(-3, L""), S(1001, L"PE_CLOUD"), I(1070, 1)};

int evaluate(const List& filter, const List& entity, int* error = nullptr)
{
  return KrEvaluateFilter(filter.get(), entity.get(), nullptr, error);
}

struct Case
{
  const char* name;
  List filter;
  // Whether each of the four lists above should pass, in the order line, polyline, circle, cloud.
  bool line, polyline, circle, cloud;
};

// Fail and error both count as not passing here, so a false in the table does not prove that the
// filter was well formed. The error numbers have a test of their own.
void check(const Case& c)
{
  EXPECT_EQ(evaluate(c.filter, kLine) == kKrFilterPass, c.line) << c.name << " (line)";
  EXPECT_EQ(evaluate(c.filter, kPolyline) == kKrFilterPass, c.polyline) << c.name << " (polyline)";
  EXPECT_EQ(evaluate(c.filter, kCircle) == kKrFilterPass, c.circle) << c.name << " (circle)";
  EXPECT_EQ(evaluate(c.filter, kCloud) == kKrFilterPass, c.cloud) << c.name << " (cloud)";
}

TEST(FilterEvaluator, TestsOfEachKind)
{
  // Worked rows: 4464 is 70000 - 65536, so it would match the line's 90 group if that were cut to
  // 16 bits. In the triple ",<,>" against (3, 0, 0), the circle's (3, -3, 7) passes because x is
  // left untested, -3 < 0 and 7 > 0. In the xor of two, the line matches just the type and the
  // polyline just the 70 group, so each has exactly one true operand.
  const Case cases[] = {
      {"null filter", {}, true, true, true, true},
      {"type and layer pattern, case ignored", {S(0, L"line"), S(8, L"WALL*")}, true, false, false, false},
      {"type not", {Op(L"<>"), S(0, L"LINE")}, false, true, true, true},
      {"text any, absent layer stands for 0", {Op(L"*"), S(8, L"nothing")}, true, true, false, false},
      {"group 1 keeps its case", {S(1, L"Mixed")}, true, false, false, false},
      {"group 1 other case", {S(1, L"MIXED")}, false, false, false, false},
      {"cloud block reference", {S(0, L"CLOUD")}, false, false, false, true},
      {"real at least", {Op(L">="), R(40, 2.5)}, false, false, true, false},
      {"real below", {Op(L"<"), R(40, 2.5)}, false, false, false, false},
      {"real unequal", {Op(L"/="), R(40, 3.0)}, false, false, true, false},
      {"real =<", {Op(L"=<"), R(43, 0.25)}, false, true, false, false},
      {"point equal", {P(10, 1, 2, 0)}, true, false, false, false},
      {"any vertex of a polyline", {P(10, 5, 5, 0)}, false, true, false, false},
      {"point above in x, y and z", {Op(L">"), P(10, 0.5, 1, -1)}, true, true, false, false},
      {"point triple > > *", {Op(L">,>,*"), P(10, 0, 0, 0)}, true, true, false, false},
      {"point triple with empty part", {Op(L",<,>"), P(10, 3, 0, 0)}, false, false, true, false},
      {"point triple of two-letter words", {Op(L"=>,<>,=<"), P(10, 1, 0, 0)}, true, true, false, false},
      {"point triple, any x and y", {Op(L"*,*,>="), P(10, 9, 9, 7)}, false, false, true, false},
      {"point unequal", {Op(L"!="), P(11, 4, 6, 0)}, false, false, false, false},
      {"integer bit in common", {Op(L"&"), I(70, 1)}, false, true, false, false},
      {"integer bit none in common", {Op(L"&="), I(70, 2)}, false, false, false, false},
      {"integer relational", {Op(L">"), I(62, 0)}, true, false, false, false},
      {"32-bit integer compared whole", {I(90, 4464)}, false, false, false, false},
      {"32-bit integer equal", {I(90, 70000)}, true, false, false, false},
      {"extended data by application, case ignored", {S(-3, L""), S(1001, L"APP")}, true, false, false, false},
      {"extended data pattern", {S(-3, L""), S(1001, L"PE_*")}, false, false, false, true},
      {"extended data text", {S(1000, L"TAG")}, true, false, false, false},
      {"the layout's name, case ignored", {S(410, L"model")}, true, false, false, false},
      {"another layout's name", {S(410, L"Layout1")}, false, false, false, false},
      {"or of types; a cloud is no insert", {Op(L"<OR"), S(0, L"CIRCLE"), S(0, L"INSERT"), Op(L"OR>")}, false, false, true, false},
      {"not", {Op(L"<not"), S(0, L"LINE"), Op(L"NOT>")}, false, true, true, true},
      {"xor of two", {Op(L"<XOR"), S(0, L"LINE"), I(70, 1), Op(L"XOR>")}, true, true, false, false},
      {"nested and in or",
       {Op(L"<OR"), Op(L"<AND"), S(0, L"LWPOLYLINE"), I(70, 1), Op(L"AND>"), R(40, 2.5), Op(L"OR>")},
       false, true, true, false},
      {"nested not of xor",
       {Op(L"<NOT"), Op(L"<XOR"), S(0, L"LINE"), I(70, 1), Op(L"XOR>"), Op(L"NOT>")}, false, false, true, true},
      {"not inside not", {Op(L"<NOT"), Op(L"<NOT"), S(0, L"LINE"), Op(L"NOT>"), Op(L"NOT>")}, true, false, false, false},
      {"operator applies to the next test only", {Op(L"<>"), S(0, L"LINE"), S(0, L"LINE")}, false, false, false, false},
      {"a test passed over in a decided or takes its operator along",
       {Op(L"<OR"), S(0, L"LINE,LWPOLYLINE"), Op(L">"), I(62, 5), Op(L"OR>"), I(62, 1)}, true, false, false, false},
      {"a decided or still closes where its group ends",
       {Op(L"<OR"), S(0, L"LINE"), Op(L"<AND"), R(40, 2.5), Op(L"AND>"), Op(L"OR>"), S(8, L"walls-1")},
       true, false, false, false},
  };
  // The last two rows cover groups decided early. Once LINE settles the or, the skipped ">" has to
  // go with its 62 group; left pending, it would turn the next test into 1 > 1 and the line would
  // fail. The skipped <AND and AND> have to be paired as well, so that the or ends at its own OR>.
  for (const Case& c : cases)
    check(c);
}

// An absent group passes only a test for the value it stands for, in every
// mode; the circle list holds none of these groups.
TEST(FilterEvaluator, AbsentGroupsStandForTheirDefaults)
{
  // Each filter runs against the circle, where the tested group is missing, so a pass comes from
  // the default alone. Extended data has no default: even the pattern * finds no application to
  // match.
  const struct
  {
    const char* name;
    List test;
    bool passes;
  } cases[] = {
      {"linetype by layer", {S(6, L"BYLAYER")}, true},  {"linetype other", {S(6, L"DASHED")}, false},
      {"layer 0", {S(8, L"0")}, true},                   {"layer other", {S(8, L"WALLS")}, false},
      {"thickness 0", {R(39, 0.0)}, true},               {"thickness other", {R(39, 1.0)}, false},
      {"colour by layer", {I(62, 256)}, true},           {"colour 1", {I(62, 1)}, false},
      {"normal up", {P(210, 0, 0, 1)}, true},            {"normal other", {P(210, 1, 0, 0)}, false},
      {"lineweight by layer", {I(370, -1)}, true},       {"lineweight other", {I(370, 25)}, false},
      {"plot style 0", {I(380, 0)}, true},               {"plot style other", {I(380, 1)}, false},
      {"extended data", {S(-3, L""), S(1001, L"*")}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(evaluate(c.test, kCircle) == kKrFilterPass, c.passes) << c.name;
  // Colour by layer in OR, NOT and XOR groups.
  EXPECT_EQ(kKrFilterPass, evaluate({Op(L"<OR"), I(62, 256), Op(L"OR>")}, kCircle));
  EXPECT_EQ(kKrFilterFail, evaluate({Op(L"<OR"), I(62, 1), Op(L"OR>")}, kCircle));
  // The absent colour stands for 256, so the inner test for 1 fails and the not turns that into a
  // pass.
  EXPECT_EQ(kKrFilterPass, evaluate({Op(L"<NOT"), I(62, 1), Op(L"NOT>")}, kCircle));
  // Both operands hold, the colour through its default, and two true operands make an xor fail.
  EXPECT_EQ(kKrFilterFail, evaluate({Op(L"<XOR"), I(62, 256), S(0, L"CIRCLE"), Op(L"XOR>")}, kCircle));
  // A true colour or a named plot style make the plain tests fail.
  EXPECT_EQ(kKrFilterFail, evaluate({I(62, 1)}, List{S(0, L"LINE"), I(62, 1), I(420, 255)}));
  // The 380 group is missing here as it is in the circle, but the presence of a 390 group keeps 0
  // from standing in for it.
  EXPECT_EQ(kKrFilterFail, evaluate({I(380, 0)}, List{S(0, L"LINE"), S(390, L"")}));
}

TEST(FilterEvaluator, MalformedFiltersFailWithTheirErrorNumbers)
{
  // Position decides the number: an opened and with a test after it but no close gives
  // kKrFilterOpenGroup, while an opening as the very last element gives kKrFilterBadOperator. An
  // error also overrides the logic around it: the bad code within the or is reported although LINE
  // would satisfy that or, and the xor of three within a not is not negated into a pass.
  const struct
  {
    const char* name;
    List filter;
    int error;
  } cases[] = {
      {"xor of three", {Op(L"<XOR"), S(0, L"LINE"), S(8, L"0"), I(62, 1), Op(L"XOR>")}, kKrFilterTooManyOperands},
      {"not of two", {Op(L"<NOT"), S(0, L"LINE"), S(8, L"0"), Op(L"NOT>")}, kKrFilterTooManyOperands},
      {"and without close", {Op(L"<AND"), S(0, L"LINE")}, kKrFilterOpenGroup},
      {"two less-than signs", {Op(L"<<"), S(0, L"LINE")}, kKrFilterBadOperator},
      {"an empty operator", {Op(L""), S(0, L"LINE")}, kKrFilterBadOperator},
      {"an order of a text", {Op(L">"), S(8, L"A")}, kKrFilterBadOperator},
      {"a bit test of a layout's name", {Op(L"&"), S(410, L"Model")}, kKrFilterBadOperator},
      {"a triple of two parts", {Op(L">,>"), P(10, 0, 0, 0)}, kKrFilterBadOperator},
      {"a triple of four parts", {Op(L">,>,>,>"), P(10, 0, 0, 0)}, kKrFilterBadOperator},
      {"a triple's part of three letters", {Op(L">,<>=,*"), P(10, 0, 0, 0)}, kKrFilterBadOperator},
      {"a triple's part that is no word", {Op(L">,=!,*"), P(10, 0, 0, 0)}, kKrFilterBadOperator},
      {"a group's name without its mark", {Op(L"AND"), S(0, L"LINE")}, kKrFilterBadOperator},
      {"a group's name between both marks", {Op(L"<AND>"), S(0, L"LINE")}, kKrFilterBadOperator},
      {"close of another group", {Op(L"<OR"), S(0, L"LINE"), Op(L"AND>")}, kKrFilterBadOperator},
      {"stray close at the top", {S(0, L"LINE"), Op(L"OR>")}, kKrFilterBadOperator},
      {"opening at the end", {S(0, L"LINE"), Op(L"<OR")}, kKrFilterBadOperator},
      {"code above the range", {I(1200, 1)}, kKrFilterBadCode},
      {"code below the range", {I(-7, 1)}, kKrFilterBadCode},
      {"error deep inside a group",
       {Op(L"<OR"), Op(L"<AND"), I(1200, 1), Op(L"AND>"), S(0, L"LINE"), Op(L"OR>")}, kKrFilterBadCode},
      {"error inside a not",
       {Op(L"<NOT"), Op(L"<XOR"), S(0, L"A"), S(0, L"B"), S(0, L"C"), Op(L"XOR>"), Op(L"NOT>")},
       kKrFilterTooManyOperands},
  };
  for (const auto& c : cases)
  {
    // Starts at 0, so a number found afterwards was written by the call.
    int error = 0;
    EXPECT_EQ(kKrFilterError, evaluate(c.filter, kLine, &error)) << c.name;
    EXPECT_EQ(c.error, error) << c.name;
    // The next filter is not disturbed by what the bad one left.
    EXPECT_EQ(kKrFilterPass, evaluate({Op(L"<XOR"), S(0, L"LINE"), S(8, L"X"), Op(L"XOR>")}, kLine, &error))
        << "after " << c.name;
    // The variable still held the bad filter's number before the passing call, so 0 shows that a
    // success resets it. That xor passes because the line has type LINE but not layer X.
    EXPECT_EQ(0, error);
  }
}

TEST(FilterEvaluator, NestingBeyondTheLimitFails)
{
  // 1100 opening words, one type test and 1100 closing words, 2201 elements in all. The vector
  // gets its full size at once, so the next pointers taken in the loop stay valid.
  std::vector<zpt_resbufW> items(2 * 1100 + 1);
  wchar_t open[] = L"<AND", close[] = L"AND>", type[] = L"LINE";
  for (size_t k = 0; k < items.size(); ++k)
  {
    // Index 1100 is the middle. The groups balance and the single test matches the line, so depth
    // is the one reason left to fail.
    items[k].type = k == 1100 ? 0 : -4;
    items[k].value.rvString = k < 1100 ? open : k == 1100 ? type : close;
    items[k].next = k + 1 < items.size() ? &items[k + 1] : nullptr;
  }
  int error = 0;
  // Excess depth has a result of its own, distinct from kKrFilterError, as well as an error
  // number.
  EXPECT_EQ(kKrFilterTooDeep, KrEvaluateFilter(&items[0], kLine.get(), nullptr, &error));
  EXPECT_EQ(kKrFilterTooDeepNumber, error);
  // Checks that the abandoned nesting does not affect the next evaluation.
  EXPECT_EQ(kKrFilterPass, evaluate({S(0, L"LINE")}, kLine));
}

TEST(FilterEvaluator, NeitherListIsWrittenTo)
{
  // Mixed case, a wildcard, a bit operator and a group lead through comparisons where folding case
  // or splitting a word in place would alter the list.
  const List filter{Op(L"&="), I(70, 1), S(0, L"lwpoly*"), S(8, L"0"), Op(L"<or"), S(-3, L""), S(1001, L"app"),
                    Op(L"or>")};
  const List entity{S(0, L"lwpolyline"), S(8, L"0"), I(70, 1), S(-3, L""), S(1001, L"App")};
  // texts() returns copies, so these snapshots do not follow later changes in the lists.
  const std::vector<std::wstring> filterTexts = filter.texts(), entityTexts = entity.texts();
  // The pass matters: a failing top-level test could end the walk before the later elements were
  // reached, and the comparison of texts would then prove less.
  EXPECT_EQ(kKrFilterPass, evaluate(filter, entity));
  EXPECT_EQ(filterTexts, filter.texts());
  EXPECT_EQ(entityTexts, entity.texts());
  const std::vector<std::wstring> cloudTexts = kCloud.texts();
  EXPECT_EQ(kKrFilterPass, evaluate({S(0, L"CLOUD")}, kCloud));
  EXPECT_EQ(cloudTexts, kCloud.texts()) << "the cloud type is not written into the list";
}
} // namespace
