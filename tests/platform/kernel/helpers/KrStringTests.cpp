/*
 * Fixes the behaviour of the kernel's text class: conversion to and from wide, UTF-8, Qt and kit
 * text, then access, comparison, editing, splitting and formatting. Most tests run a table of
 * inputs and expected results through one loop, and a row's name or text identifies it on failure.
 * Editing calls change the object itself and many return it for chaining, so rows work on fresh
 * copies. Bad input such as null pointers, negative counts or positions past the end gives empty
 * text, zero or -1 instead of an error.
 */
#include <kernel/KrString.h>

#include <gtest/gtest.h>

#include <map>

namespace
{
std::wstring w(const CKrString& s) { return s.str(); }

// vformat takes a va_list, which only a variadic function can produce, so this wrapper supplies
// one. The string starts with other text to show that the result replaces it, even when the format
// is null.
CKrString callVformat(const wchar_t* fmt, ...)
{
  CKrString s(L"old text");
  va_list args;
  va_start(args, fmt);
  s.vformat(fmt, args);
  va_end(args);
  return s;
}
}

TEST(KrStringConversion, TextKeepsEveryCharacterAcrossForms)
{
  // Latin-1, CJK and a character outside the basic plane (a pair in UTF-16).
  const wchar_t* wide = L"Gr\u00FC\u00DFe \u65E5\u672C \U0001F600";
  // The literal is split before the "e" because a hex escape takes every hex digit that follows,
  // and \x9Fe would be read as one escape.
  const char* utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";

  CKrString fromWide(wide);
  // Counted in wchar_t units: 5 + 1 + 2 + 1 + 1. The last character counts as one, which holds
  // where wchar_t is 32 bits wide.
  EXPECT_EQ(fromWide.getLength(), 10);
  EXPECT_EQ(CKrString(utf8), fromWide);
  EXPECT_EQ(CKrString(std::string(utf8)), fromWide);
  // Despite the name, the narrow form is UTF-8 in both directions; a local code page could not
  // hold all of these characters.
  EXPECT_EQ(CKrString::from_ansi_str(utf8), fromWide);
  EXPECT_EQ(fromWide.ansi_str(), std::string(utf8));

  QString q = fromWide.toQString();
  EXPECT_EQ(q.size(), 11) << "the last character is a surrogate pair";
  EXPECT_EQ(CKrString(q), fromWide);

  OdString od = fromWide;
  EXPECT_EQ(od.str(), std::wstring(wide));
  EXPECT_EQ(CKrString(od), fromWide);
  EXPECT_TRUE(fromWide == od);
  EXPECT_EQ(fromWide.toOdString(), od);
}

TEST(KrStringConversion, NullAndEmptyInputsGiveEmptyText)
{
  // The casts pick a constructor; a bare nullptr would fit both pointer types.
  EXPECT_TRUE(CKrString(static_cast<const wchar_t*>(nullptr)).isEmpty());
  EXPECT_TRUE(CKrString(static_cast<const char*>(nullptr)).isEmpty());
  EXPECT_TRUE(CKrString::from_ansi_str(nullptr).isEmpty());
  EXPECT_TRUE(CKrString(L"abc", 0).isEmpty());
  // A negative repeat count is treated as zero, where a direct conversion to an unsigned size
  // would ask for a huge string.
  EXPECT_TRUE(CKrString(L'x', -2).isEmpty());
  EXPECT_TRUE(CKrString(QString()).isEmpty());
  EXPECT_EQ(CKrString().ansi_str(), "");
  EXPECT_EQ(CKrString(L"abcdef", 3), CKrString(L"abc"));
  EXPECT_EQ(CKrString(L'-', 3), CKrString(L"---"));
}

TEST(KrStringAccess, PiecesAreClampedToTheText)
{
  struct Case
  {
    const char* name;
    CKrString got;
    const wchar_t* want;
  };
  const CKrString s(L"abcdef");
  // Positions and counts are clamped separately: mid(-5, 2) moves the start to 0 and still takes
  // two characters, giving "ab". A negative count for left or right gives empty text, and a start
  // equal to the length is allowed and gives empty text too.
  const Case cases[] = {
      {"left inside", s.left(2), L"ab"},
      {"left zero", s.left(0), L""},
      {"left negative", s.left(-1), L""},
      {"left past end", s.left(99), L"abcdef"},
      {"right inside", s.right(2), L"ef"},
      {"right negative", s.right(-3), L""},
      {"right past end", s.right(99), L"abcdef"},
      {"mid to end", s.mid(4), L"ef"},
      {"mid count", s.mid(1, 3), L"bcd"},
      {"mid negative start", s.mid(-5, 2), L"ab"},
      {"mid start past end", s.mid(6), L""},
      {"mid count past end", s.mid(5, 10), L"f"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(w(c.got), c.want) << c.name;
  EXPECT_EQ(s.getAt(0), L'a');
  EXPECT_EQ(s[5], L'f');
  // Index 6 is one past the last of six characters. getAt answers zero on both sides of the text,
  // so callers can look ahead without checking the length first.
  EXPECT_EQ(s.getAt(6), L'\0');
  EXPECT_EQ(s.getAt(-1), L'\0');
}

TEST(KrStringAccess, FindReportsFirstMatchOrMinusOne)
{
  struct Case
  {
    const char* name;
    int got;
    int want;
  };
  const CKrString s(L"INTELLIZOOM PAN");
  // The positions, counted from 0, are L at 4 and 5, Z at 7, the second O at 9 and P at 12. A
  // start position is itself included in the search, so looking for L from 5 finds 5 and from 6
  // finds nothing. A negative start counts as 0.
  const Case cases[] = {
      {"char", s.find(L'L'), 4},
      {"char from start", s.find(L'L', 5), 5},
      {"char after last", s.find(L'L', 6), -1},
      {"char negative start", s.find(L'I', -4), 0},
      {"char start past end", s.find(L'I', 40), -1},
      {"text", s.find(L"ZOOM"), 7},
      {"text is case-sensitive", s.find(L"zoom"), -1},
      {"text from start", s.find(L"PAN", 12), 12},
      {"text null", s.find(static_cast<const wchar_t*>(nullptr)), -1},
      {"kernel text", s.find(CKrString(L"PAN")), 12},
      {"in empty text", CKrString().find(L'a'), -1},
      {"reverse", s.reverseFind(L'O'), 9},
      {"reverse missing", s.reverseFind(L'x'), -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(KrStringCompare, OrderingWithAndWithoutCase)
{
  struct Case
  {
    const wchar_t* a;
    const wchar_t* b;
    int exact;
    int noCase;
  };
  // The results are exactly -1, 0 or 1, not just a sign. Exact order follows character codes,
  // where capitals come before small letters, so "abc" is greater than "ABC". Ignoring case has to
  // work beyond ASCII too, as the row with umlauts shows.
  const Case cases[] = {
      {L"abc", L"abc", 0, 0},
      {L"abc", L"ABC", 1, 0},
      {L"ABC", L"abd", -1, -1},
      {L"ab", L"abc", -1, -1},
      {L"abc", L"ab", 1, 1},
      {L"", L"", 0, 0},
      {L"", L"a", -1, -1},
      {L"\u00C4\u00D6\u00DC", L"\u00E4\u00F6\u00FC", -1, 0},
      {L"Standard", L"STANDARD", 1, 0},
      {L"*ACTIVE", L"*active", -1, 0},
  };
  for (const Case& c : cases)
  {
    CKrString a(c.a);
    EXPECT_EQ(a.compare(c.b), c.exact) << "exact " << a.ansi_str() << " / " << CKrString(c.b).ansi_str();
    EXPECT_EQ(a.compareNoCase(c.b), c.noCase) << "no case " << a.ansi_str() << " / " << CKrString(c.b).ansi_str();
    // Must agree with compareNoCase for every row, since callers may use either to match names.
    EXPECT_EQ(a.equalNoCase(CKrString(c.b)), c.noCase == 0);
  }
  // A null pointer compares as empty text: "a" is greater than it and an empty string is equal to
  // it.
  EXPECT_EQ(CKrString(L"a").compare(static_cast<const wchar_t*>(nullptr)), 1);
  EXPECT_EQ(CKrString().compareNoCase(static_cast<const wchar_t*>(nullptr)), 0);
}

TEST(KrStringCompare, OrderedMapKeysFollowCompare)
{
  std::map<CKrString, int> m{{L"beta", 2}, {L"Alpha", 1}, {L"alpha", 3}};
  std::vector<std::wstring> order;
  for (auto& e : m)
    order.push_back(e.first.str());
  // Keys that differ only in case stay separate entries, and "Alpha" comes first because capital A
  // has the lower code.
  EXPECT_EQ(order, (std::vector<std::wstring>{L"Alpha", L"alpha", L"beta"}));
}

TEST(KrStringCase, UpperAndLowerKeepTheLength)
{
  struct Case
  {
    const wchar_t* in;
    const wchar_t* upper;
    const wchar_t* lower;
  };
  // Case is mapped one character to one character, in Latin and Cyrillic alike, so positions found
  // in the original remain valid in the converted text.
  const Case cases[] = {
      {L"zoom 3d", L"ZOOM 3D", L"zoom 3d"},
      {L"\u00E9t\u00E9", L"\u00C9T\u00C9", L"\u00E9t\u00E9"},
      {L"\u0441\u043B\u043E\u0439", L"\u0421\u041B\u041E\u0419", L"\u0441\u043B\u043E\u0439"},
      // A character whose full upper form has two letters stays as it is.
      {L"stra\u00DFe", L"STRA\u00DFE", L"stra\u00DFe"},
      {L"", L"", L""},
  };
  for (const Case& c : cases)
  {
    // Two copies, so that makeLower starts from the original text and not from the upper-case
    // result.
    CKrString u(c.in), l(c.in);
    EXPECT_EQ(w(u.makeUpper()), c.upper);
    EXPECT_EQ(w(l.makeLower()), c.lower);
  }
}

TEST(KrStringTrim, TrimsWhiteSpaceOrOneCharacter)
{
  struct Case
  {
    const char* name;
    const wchar_t* in;
    wchar_t ch; // 0: white space
    bool right;
    const wchar_t* want;
  };
  const Case cases[] = {
      {"right white space", L"LINE \t\r\n", 0, true, L"LINE"},
      {"right keeps inner", L" a b ", 0, true, L" a b"},
      {"right all blank", L" \t ", 0, true, L""},
      {"right empty", L"", 0, true, L""},
      {"right char", L"answer  ", L' ', true, L"answer"},
      {"right char stops at other", L"answer \n", L' ', true, L"answer \n"},
      {"right line feed", L"answer \n\n", L'\n', true, L"answer "},
      {"left white space", L"\t  x ", 0, false, L"x "},
      {"left char", L"//folder/", L'/', false, L"folder/"},
  };
  for (const Case& c : cases)
  {
    CKrString s(c.in);
    // A zero character selects the overload without arguments, which strips any white space. With
    // a character given, trimming stops at the first different one: "answer \n" keeps its blank
    // when blanks are trimmed, because the line feed is last.
    if (c.right)
      c.ch ? s.trimRight(c.ch) : s.trimRight();
    else
      c.ch ? s.trimLeft(c.ch) : s.trimLeft();
    EXPECT_EQ(w(s), c.want) << c.name;
  }
  // Blanks first, then line feeds: the blanks before the line feeds stay.
  CKrString typed(L"yes  \n");
  EXPECT_EQ(w(typed.trimRightW(0x20).trimRightW(0x0A)), L"yes  ");
  CKrString both(L"  pad  ");
  EXPECT_EQ(w(both.trim()), L"pad");
}

TEST(KrStringReplace, CountsReplacements)
{
  struct Case
  {
    const wchar_t* in;
    const wchar_t* from;
    const wchar_t* to;
    int count;
    const wchar_t* want;
  };
  // The search goes left to right and continues behind each match: in "aaa" the first two letters
  // become "b", one "a" is left, and the count is 1. Empty search text matches nothing, which also
  // rules out an endless loop.
  const Case cases[] = {
      {L"a.b.c", L".", L"::", 2, L"a::b::c"},
      {L"aaa", L"aa", L"b", 1, L"ba"},
      {L"abc", L"x", L"y", 0, L"abc"},
      {L"abc", L"", L"y", 0, L"abc"},
      {L"abab", L"ab", L"", 2, L""},
  };
  for (const Case& c : cases)
  {
    CKrString s(c.in);
    EXPECT_EQ(s.replace(CKrString(c.from), CKrString(c.to)), c.count) << CKrString(c.in).ansi_str();
    EXPECT_EQ(w(s), c.want);
  }
  CKrString path(L"a\\b\\c");
  EXPECT_EQ(path.replace(L'\\', L'/'), 2);
  EXPECT_EQ(w(path), L"a/b/c");
}

TEST(KrStringSplit, WidePartsKeepEmptyOnesUnlessAsked)
{
  struct Case
  {
    const char* name;
    const wchar_t* in;
    bool skipEmpty;
    std::vector<std::wstring> want;
  };
  // Each separator adds a part, so a lone blank gives two empty parts. Empty text is the exception
  // and gives no parts at all, not a single empty one. Skipping drops empty parts at the edges as
  // well as between separators.
  const Case cases[] = {
      {"words", L"_LINE _CIRCLE _ARC", false, {L"_LINE", L"_CIRCLE", L"_ARC"}},
      {"no separator", L"LINE", false, {L"LINE"}},
      {"empty text", L"", false, {}},
      {"double separator", L"a  b", false, {L"a", L"", L"b"}},
      {"edges", L" a ", false, {L"", L"a", L""}},
      {"separator only", L" ", false, {L"", L""}},
      {"double separator skipped", L"a  b", true, {L"a", L"b"}},
      {"edges skipped", L" a ", true, {L"a"}},
      {"separator only skipped", L"   ", true, {}},
  };
  for (const Case& c : cases)
  {
    std::vector<std::wstring> got;
    for (const CKrString& part : CKrString(c.in).SplitW(L' ', c.skipEmpty))
      got.push_back(part.str());
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(KrStringSplit, NarrowPartsAreUtf8)
{
  // The parts come out as UTF-8 bytes. An ASCII separator can't match inside a longer character,
  // because all bytes of a multi-byte sequence are 0x80 or above.
  std::vector<std::string> parts = CKrString(L"\u00E4;b;;\u65E5").SplitA(';');
  EXPECT_EQ(parts, (std::vector<std::string>{"\xC3\xA4", "b", "", "\xE6\x97\xA5"}));
  EXPECT_EQ(CKrString(L"2018;14.0.0").SplitA(';', true).size(), 2u);
  EXPECT_TRUE(CKrString().SplitA(';').empty());
}

TEST(KrStringHtml, EscapesMarkupAndKeepsLineBreaks)
{
  struct Case
  {
    const wchar_t* in;
    const wchar_t* want;
  };
  // The ampersand made by one replacement must not be escaped again: "<" has to end as "&lt;", not
  // "&amp;lt;". Text that is already escaped does get a second round, as "&amp;" shows, so callers
  // must encode only once. Line feeds and apostrophes stay unchanged.
  const Case cases[] = {
      {L"Specify point <0,0>:", L"Specify point &lt;0,0&gt;:"},
      {L"a & \"b\"\nnext", L"a &amp; &quot;b&quot;\nnext"},
      {L"&amp;", L"&amp;amp;"},
      {L"plain 'text'", L"plain 'text'"},
      {L"", L""},
  };
  for (const Case& c : cases)
  {
    CKrString s(c.in);
    EXPECT_EQ(w(s.EncodeHTML()), c.want);
  }
}

TEST(KrStringFormat, FillsConversionsLikePrintf)
{
  struct Case
  {
    const char* name;
    CKrString got;
    const wchar_t* want;
  };
  // %ls takes wide text and %s takes narrow text; swapping them would make the call read the
  // argument with the wrong character width. The signed code is 4000000000 - 4294967296 =
  // -294967296, the same 32 bits read as an int.
  const Case cases[] = {
      {"wide text and int", CKrString::formatted(L"%ls=%d", L"CIRCLERAD", 5), L"CIRCLERAD=5"},
      {"narrow text", CKrString::formatted(L"[%s]", "abc"), L"[abc]"},
      {"non-ASCII wide text", CKrString::formatted(L"%ls", L"\u00E9\u65E5"), L"\u00E9\u65E5"},
      {"reals", CKrString::formatted(L"%g %f %.2f", 0.5, 1.25, 3.14159), L"0.5 1.250000 3.14"},
      {"hex", CKrString::formatted(L"%08X %#x %X", 0xBEEFu, 255u, 10u), L"0000BEEF 0xff A"},
      {"percent", CKrString::formatted(L"100%%"), L"100%"},
      {"code as signed", CKrString::formatted(L"Unknown message (code: %d)", int(4000000000u)),
       L"Unknown message (code: -294967296)"},
      {"vformat replaces old text", callVformat(L"%d-%ls", 7, L"x"), L"7-x"},
      {"vformat empty format", callVformat(L""), L""},
      {"vformat null format", callVformat(nullptr), L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(w(c.got), c.want) << c.name;
}

TEST(KrStringFormat, LongResultsAreNotCut)
{
  std::wstring big(5000, L'x');
  CKrString s;
  s.format(L"<%ls|%ls>", big.c_str(), big.c_str());
  // Two runs of 5000 characters plus "<", "|" and ">" make 10003. The checks on both ends show
  // that the tail was written too, not just that the length is right.
  EXPECT_EQ(s.getLength(), 10003);
  EXPECT_EQ(s.left(2), CKrString(L"<x"));
  EXPECT_EQ(s.right(2), CKrString(L"x>"));
}

TEST(KrStringOperators, ConcatenationAndEquality)
{
  CKrString a(L"main");
  CKrString b = a + L"::" + CKrString(L"startup") + L'!';
  EXPECT_EQ(w(b), L"main::startup!");
  EXPECT_TRUE(b == L"main::startup!");
  EXPECT_TRUE(b != L"main");
  // The left operand is a plain pointer, so this needs an operator outside the class.
  EXPECT_TRUE(L"x" + a == CKrString(L"xmain"));
  // The hash equals that of the underlying wide string, so equal texts hash alike, as unordered
  // containers require.
  EXPECT_EQ(std::hash<CKrString>()(CKrString(L"k")), std::hash<std::wstring>()(L"k"));
}
