/*
 * Covers the string class and the wildcard matcher built on it. The string tests pin down what
 * happens at the edges: counts beyond the end, null arguments, long formatted results and broken
 * UTF-8. The matcher is driven by a table that runs each pattern with and without regard to case.
 * Two further tests watch its cost: many stars must not make it slow, and a long match must call
 * back so that it can be stopped.
 */
#include <kit/OdString.h>
#include <kit/OdWcMatch.h>

#include <gtest/gtest.h>

TEST(OdStringTest, SubstringsClampTheirArguments)
{
  OdString s(L"Drawing1.dxf");
  EXPECT_EQ(s.left(7), OdString(L"Drawing"));
  // A negative count gives an empty string and one beyond the length gives the whole string;
  // neither raises an error.
  EXPECT_EQ(s.left(-1), OdString());
  EXPECT_EQ(s.left(99), s);
  EXPECT_EQ(s.right(3), OdString(L"dxf"));
  EXPECT_EQ(s.right(99), s);
  EXPECT_EQ(s.mid(9), OdString(L"dxf"));
  // Drawing1 fills indexes 0 to 7, so the dot is at 8 and two characters from there are ".d".
  EXPECT_EQ(s.mid(8, 2), OdString(L".d"));
  EXPECT_EQ(s.mid(50), OdString());
  // Reading past the end answers the null character, where OdArray's at raises an error.
  EXPECT_EQ(s.getAt(99), OdChar(0));
}

TEST(OdStringTest, FindReplaceTrim)
{
  OdString s(L"  a-b-c  ");
  EXPECT_EQ(s.find(L'-'), 3);
  // With the two leading spaces the dashes are at 3 and 5; starting at 4 skips the first.
  EXPECT_EQ(s.find(L'-', 4), 5);
  EXPECT_EQ(s.find(L"b-c"), 4);
  EXPECT_EQ(s.find(L"zz"), -1);
  EXPECT_EQ(s.reverseFind(L'-'), 5);
  // The earliest position in the text wins, not the order of the set: b at 4 comes before c at 6.
  EXPECT_EQ(s.findOneOf(L"cb"), 4);
  s.trimLeft().trimRight();
  EXPECT_EQ(s, OdString(L"a-b-c"));
  // The answer is the number of replacements. The new text contains the old one, so inserted
  // dashes must not be searched again, or this would not end.
  EXPECT_EQ(s.replace(L"-", L"--"), 2);
  EXPECT_EQ(s, OdString(L"a--b--c"));
  // The two replacements turned two dashes into four, and all four go.
  EXPECT_EQ(s.remove(L'-'), 4);
  EXPECT_EQ(s, OdString(L"abc"));
  OdString t(L"xxabcxx");
  EXPECT_EQ(t.trimLeft(L'x').trimRight(L"x"), OdString(L"abc"));
}

TEST(OdStringTest, CaseAndComparison)
{
  OdString s(L"Straße");
  EXPECT_EQ(OdString(L"Abc").iCompare(L"aBC"), 0);
  EXPECT_LT(OdString(L"abc").compare(L"abd"), 0);
  EXPECT_GT(OdString(L"b").iCompare(L"A"), 0);
  EXPECT_EQ(OdString(L"abc").makeUpper(), OdString(L"ABC"));
  // A null pointer compares like an empty string.
  EXPECT_EQ(OdString().compare(nullptr), 0);
}

TEST(OdStringTest, FormatAndUtf8)
{
  OdString s;
  // %ls names a wide string on all platforms, while the meaning of a plain %s in wide formats
  // differs between them.
  s.format(L"%ls has %d layers, %.2f wide", L"plan", 3, 2.5);
  EXPECT_EQ(s, OdString(L"plan has 3 layers, 2.50 wide"));

  // 5000 letters and two brackets make 5002: a long result must arrive whole and not be cut to
  // some buffer size.
  std::wstring big(5000, L'x');
  s.format(L"[%ls]", big.c_str());
  EXPECT_EQ(s.getLength(), 5002);

  // Sequences of one, two, three and four bytes, 14 bytes in all, become 7 characters. That needs
  // a character type wide enough for a whole code point; in 16-bit units the last one would take
  // two places and the length would be 8.
  const char* utf8 = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
  OdString w(utf8);
  EXPECT_EQ(w.getLength(), 7);
  EXPECT_EQ(w.getAt(4), OdChar(0x20AC));
  EXPECT_EQ(w.getAt(6), OdChar(0x1F600));
  EXPECT_EQ(w.toUtf8(), std::string(utf8));
  // Broken sequences turn into the replacement character instead of being dropped.
  EXPECT_EQ(OdString("a\xC3").getAt(1), OdChar(0xFFFD));
}

// One row of the table: a text, a pattern and the answers expected when case counts and when it
// doesn't.
struct WcCase
{
  const wchar_t* text;
  const wchar_t* pattern;
  bool match;
  bool matchNoCase;
};

class WcMatchTest : public ::testing::TestWithParam<WcCase>
{
};

// Each row goes through both matchers. Where the two answers differ, as for layer1 against LAYER*,
// letter case is the sole reason.
TEST_P(WcMatchTest, Matches)
{
  const WcCase& c = GetParam();
  EXPECT_EQ(odutWcMatch(OdString(c.text), OdString(c.pattern)), c.match) << c.text << " ~ " << c.pattern;
  EXPECT_EQ(odutWcMatchNoCase(OdString(c.text), OdString(c.pattern)), c.matchNoCase) << c.text << " ~ " << c.pattern;
}

// A star takes any run, even an empty one, and may have to move on: for abcabd against *ab? the
// first ab leaves abd over, so the star must stretch to index 3. Commas separate alternatives, and
// ~ turns round just the one it opens. Against ~a*,ab the text ab fails the first alternative but
// meets the second, while ax fails both. A lone ~ negates the empty pattern and so matches x but
// not an empty text. An unclosed [ stands for itself.
INSTANTIATE_TEST_SUITE_P(Patterns, WcMatchTest,
                         ::testing::Values(WcCase{L"LAYER1", L"LAYER*", true, true},
                                           WcCase{L"layer1", L"LAYER*", false, true},
                                           WcCase{L"A1", L"@#", true, true},
                                           WcCase{L"1A", L"@#", false, false},
                                           WcCase{L"AB", L"A?", true, true},
                                           WcCase{L"A", L"A?", false, false},
                                           WcCase{L"A-B", L"A.B", true, true},
                                           WcCase{L"AXB", L"A.B", false, false},
                                           WcCase{L"WALL", L"DOOR,WALL", true, true},
                                           WcCase{L"WALL", L"~WALL", false, false},
                                           WcCase{L"ROOF", L"~WALL", true, true},
                                           WcCase{L"B2", L"[ABC]#", true, true},
                                           WcCase{L"D2", L"[~ABC]#", true, true},
                                           WcCase{L"M", L"[A-F]", false, false},
                                           WcCase{L"*X", L"`*X", true, true},
                                           WcCase{L"", L"*", true, true},
                                           WcCase{L"", L"?", false, false},
                                           // stars before, between and after the other elements
                                           WcCase{L"abcabd", L"*ab?", true, true},
                                           WcCase{L"aXbXc", L"a*b*c", true, true},
                                           WcCase{L"abc", L"a*b*c*", true, true},
                                           WcCase{L"ac", L"a*b*c", false, false},
                                           WcCase{L"AbC", L"a*c", false, true},
                                           WcCase{L"aab", L"*[ab]b", true, true},
                                           WcCase{L"a1b2", L"*#*#", true, true},
                                           WcCase{L"a1b", L"*#*#", false, false},
                                           WcCase{L"aaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*ab", true, true},
                                           // classes: a leading ']', ranges, a '-' at the end, escapes, unclosed
                                           WcCase{L"]", L"[]]", true, true},
                                           WcCase{L"b", L"[~a-c]", false, false},
                                           WcCase{L"d", L"[~a-c]", true, true},
                                           WcCase{L"-", L"[a-]", true, true},
                                           WcCase{L"B", L"[a-c]", false, true},
                                           WcCase{L"*", L"[`*]", true, true},
                                           WcCase{L"a", L"[`*]", false, false},
                                           WcCase{L"[x", L"[x", true, true},
                                           WcCase{L"x", L"[x", false, false},
                                           // commas: escaped, inside a class, empty alternatives
                                           WcCase{L"a,b", L"a`,b", true, true},
                                           WcCase{L"a", L"a`,b", false, false},
                                           WcCase{L",", L"[,]", true, true},
                                           WcCase{L"b", L"[a,b]", true, true},
                                           WcCase{L"ab", L",ab", true, true},
                                           WcCase{L"", L"a,", true, true},
                                           // '~' negates its own alternative only
                                           WcCase{L"ab", L"~a*,ab", true, true},
                                           WcCase{L"ax", L"~a*,ab", false, false},
                                           WcCase{L"ba", L"~a*,ab", true, true},
                                           WcCase{L"", L"~", false, false},
                                           WcCase{L"x", L"~", true, true},
                                           // a backquote at the end stands for itself
                                           WcCase{L"a`", L"a`", true, true},
                                           WcCase{L"1 2", L"#.#", true, true},
                                           WcCase{L"", L"", true, true},
                                           WcCase{L"a", L"", false, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Stars are matched without going back further than the last one: patterns
// that took exponential time (17 stars against 64 letters most of a minute,
// 30 stars for ever) answer at once, with and without case.
TEST(WcMatchSteps, ManyStarsAnswerAtOnce)
{
  const OdString letters(std::wstring(64, L'a').c_str());
  std::wstring thirty;
  for (int k = 0; k < 30; ++k)
    thirty += L"*a";
  // The closing b can't be found among the 64 letters. A failing match is the costly case, because
  // a matcher that goes back would try all the ways to share the letters among the stars.
  const OdString stars((thirty + L"b").c_str());
  EXPECT_FALSE(odutWcMatch(letters, OdString(L"*a*a*a*a*a*a*a*ab")));
  EXPECT_FALSE(odutWcMatch(letters, stars));
  EXPECT_FALSE(odutWcMatchNoCase(letters, stars));
  // With a b at the end the same pattern fits: 30 letters meet the literal a's and the stars take
  // up the other 34.
  EXPECT_TRUE(odutWcMatch(letters + L"b", stars));
  EXPECT_TRUE(odutWcMatchNoCase(letters + L"B", stars));
  // The comma ends the first alternative before any b, so the stars and a's alone decide, and they
  // match.
  EXPECT_TRUE(odutWcMatch(letters, OdString((thirty + L",x").c_str())));
  // The same stars match the letters, and the leading ~ turns that into false.
  EXPECT_FALSE(odutWcMatch(letters, OdString((L"~" + thirty).c_str())));
}

// A long match calls its check now and then, and a check that throws ends it.
TEST(WcMatchSteps, ALongMatchCallsItsCheck)
{
  // The text is 8192 letters, the pattern a star, 4096 letters and a b that isn't there. For each
  // place the star can end, a matcher may compare 4096 equal letters before the b fails, up to
  // about 16 million steps, which leaves ample room for the check to be called.
  const std::wstring half(4096, L'a');
  const OdString text((half + half).c_str());
  const OdString pattern((L"*" + half + L"b").c_str());
  int calls = 0;
  // The lambda captures nothing; its counter arrives through the context pointer, which the
  // matcher hands on to each call.
  auto count = [](void* context) { ++*static_cast<int*>(context); };
  EXPECT_FALSE(odutWcMatch(text, pattern, false, count, &calls));
  // Just a lower bound, so the interval between calls can change without breaking the test.
  EXPECT_GT(calls, 10);
  calls = 0;
  EXPECT_TRUE(odutWcMatch(OdString(L"ab"), OdString(L"a*"), false, count, &calls));
  EXPECT_EQ(0, calls) << "a short match is not checked";
  // An int is thrown because it can't be mistaken for one of the library's own errors: catching it
  // shows that the exception came through the matcher unchanged.
  auto stop = [](void*) { throw 7; };
  EXPECT_THROW(odutWcMatch(text, pattern, true, stop, nullptr), int);
}
