#include <maker/KrKeywordsResolver.h>

#include <gtest/gtest.h>

namespace
{
CKrKeywordsResolver Resolver(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& pairs)
{
  CKrKeywordArray keywords;
  for (const auto& pair : pairs)
    keywords.push_back(pair.first, pair.second);
  CKrKeywordsResolver resolver;
  resolver.SetKeywords(keywords);
  return resolver;
}

struct MatchCase
{
  const char* name;
  const wchar_t* keyword;
  const wchar_t* answer;
  int expected;
};

TEST(KrKeywordsResolver, AbbreviationRule)
{
  const MatchCase cases[] = {
      {"leading capitals", L"LType", L"lt", 2},
      {"leading capitals longer answer", L"LType", L"ltyp", 1},
      {"leading capitals whole word", L"LType", L"LTYPE", 2},
      {"shorter than abbreviation", L"LType", L"l", 0},
      {"not a prefix", L"LType", L"ltx", 0},
      {"inner capital", L"eXit", L"x", 2},
      {"inner capital whole word", L"eXit", L"exit", 2},
      {"inner capital part of word", L"eXit", L"ex", 0},
      {"no capitals needs whole word", L"yes", L"ye", 0},
      {"no capitals whole word", L"yes", L"YES", 2},
      {"explicit abbreviation", L".X,.X", L".x", 2},
      {"explicit abbreviation digits", L"M2P,M2P", L"m2p", 2},
      {"global underscore ignored", L"_FROm", L"fro", 2},
      {"answer underscore ignored", L"FROm", L"_from", 2},
      {"empty answer", L"FROm", L"", 0},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(CKrKeywordsResolver::MatchKeyword(CKrKeywordsResolver::ParseKeyword(c.keyword), c.answer), c.expected)
        << c.name;
}

TEST(KrKeywordsResolver, ParseRemovesCommaPart)
{
  const CKrKeywordsResolver::Parsed parsed = CKrKeywordsResolver::ParseKeyword(L"_.XY,.XY");
  EXPECT_EQ(parsed.name, CKrString(L"_.XY"));
  EXPECT_EQ(parsed.abbreviation, CKrString(L".XY"));
}

TEST(KrKeywordsResolver, FindGivesGlobalNameOfTheSingleMatch)
{
  CKrKeywordsResolver resolver = Resolver({{L"_Close", L"Schliessen"}, {L"_Undo", L"Zurueck"}});
  CKrString found;
  std::vector<int> indices;
  // Local answer, global answer, and a global name typed without its "_".
  EXPECT_EQ(resolver.FindKeyword(L"sch", found, indices), 1);
  EXPECT_EQ(found, CKrString(L"_Close"));
  EXPECT_EQ(indices, std::vector<int>{0});
  EXPECT_EQ(resolver.FindKeyword(L"_u", found, indices), 1);
  EXPECT_EQ(found, CKrString(L"_Undo"));
  EXPECT_EQ(resolver.FindKeyword(L"undo", found, indices), 1);
  EXPECT_EQ(found, CKrString(L"_Undo"));
  // "_" answers are matched against the global names only.
  EXPECT_EQ(resolver.FindKeyword(L"_sch", found, indices), 0);
}

TEST(KrKeywordsResolver, NoMatchLeavesTheText)
{
  CKrKeywordsResolver resolver = Resolver({{L"_Close", L"Close"}});
  CKrString found(L"stale");
  std::vector<int> indices{7};
  EXPECT_EQ(resolver.FindKeyword(L"hello world", found, indices), 0);
  EXPECT_EQ(found, CKrString(L"hello world"));
  EXPECT_TRUE(indices.empty());
  EXPECT_EQ(resolver.FindKeyword(L"", found, indices), 0);
}

// An answer is turned away by its first character only when no name or
// abbreviation begins with it: inner-capital and explicit abbreviations,
// digits and non-ASCII letters still match.
TEST(KrKeywordsResolver, FirstCharacterOfTheAnswerAgainstNamesAndAbbreviations)
{
  CKrKeywordsResolver resolver = Resolver({{L"_eXit", L"eXit"}, {L"_M2P,M2P", L"M2P,M2P"}, {L"_Close", L"\u00c4ndern"},
                                           {L"_3Dpoint", L"3Dpoint"}});
  struct Case
  {
    const wchar_t* answer;
    int count;
    const wchar_t* found;
  };
  const Case cases[] = {
      {L"x", 1, L"_eXit"},          {L"EXIT", 1, L"_eXit"},      {L"m2p", 1, L"_M2P"},     {L"\u00c4NDERN", 1, L"_Close"},
      {L"_close", 1, L"_Close"},   {L"3DPOINT", 1, L"_3Dpoint"},    {L"0,0", 0, L"0,0"},      {L"@1,2", 0, L"@1,2"},
      {L"12.5", 0, L"12.5"},       {L"__", 0, L"__"},           {L"e", 0, L"e"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(CKrString(c.answer).toQString().toStdString());
    CKrString found;
    std::vector<int> indices{9};
    EXPECT_EQ(resolver.FindKeyword(c.answer, found, indices), c.count);
    EXPECT_EQ(found, CKrString(c.found));
    EXPECT_EQ(indices.size(), size_t(c.count));
  }
}

TEST(KrKeywordsResolver, AmbiguityAndExactPreference)
{
  CKrKeywordsResolver resolver = Resolver({{L"_LAyer", L"LAyer"}, {L"_LAst", L"LAst"}, {L"_Line", L"Line"},
                                           {L"_Linetype", L"Linetype"}});
  CKrString found;
  std::vector<int> indices;
  EXPECT_EQ(resolver.FindKeyword(L"la", found, indices), 2);
  EXPECT_EQ(indices, (std::vector<int>{0, 1}));
  EXPECT_EQ(found, CKrString(L"la"));
  EXPECT_EQ(resolver.FindKeyword(L"lay", found, indices), 1);
  EXPECT_EQ(found, CKrString(L"_LAyer"));
  // "line" is a whole keyword and also begins "Linetype": the whole word wins.
  EXPECT_EQ(resolver.FindKeyword(L"line", found, indices), 1);
  EXPECT_EQ(found, CKrString(L"_Line"));
  EXPECT_EQ(resolver.FindKeyword(L"linet", found, indices), 1);
  EXPECT_EQ(found, CKrString(L"_Linetype"));
}

TEST(KrKeywordsResolver, ListsAndMissingLocalNames)
{
  CKrKeywordsResolver resolver;
  resolver.SetKeywords({L"_Close", L"_Undo", L"_eXit"}, {L"Close", L""});
  EXPECT_EQ(resolver.GetKeywordsLocal(), (std::vector<CKrString>{L"Close", L"Undo", L"eXit"}));
  EXPECT_EQ(resolver.GetKeywords(), (std::vector<CKrString>{L"_Close", L"_Undo", L"_eXit"}));
  EXPECT_EQ(resolver.GetAbbreviations(), (std::vector<CKrString>{L"C", L"U", L"X"}));
  EXPECT_EQ(resolver.GetKeywordsPrompt(), CKrString(L"[Close/Undo/eXit]"));
  EXPECT_EQ(resolver.GetKeywordsPrompt(L"or pick"), CKrString(L"[Close/Undo/eXit] (or pick)"));
  EXPECT_EQ(resolver.GetKeywordsPromptInclOr(), CKrString(L"Close, Undo or eXit"));
  resolver.Clear();
  EXPECT_TRUE(resolver.GetKeywordsPrompt().isEmpty());
  EXPECT_TRUE(resolver.GetKeywordsPromptInclOr().isEmpty());
}
// A saved list comes back whole (comma parts too) over whatever was set since.
TEST(KrKeywordsResolver, SavedKeywordsComeBackAsTheyWere)
{
  CKrKeywordsResolver resolver = Resolver({{L"_M2P,M2P", L"M2P,M2P"}, {L"_Undo", L"Undo"}});
  const CKrKeywordsResolver::Saved saved = resolver.Save();
  CKrKeywordArray other;
  other.push_back(L"_Window", L"Window");
  resolver.SetKeywords(other);
  resolver.Restore(saved);
  ASSERT_EQ(2, resolver.GetCount());
  CKrString global;
  std::vector<int> indices;
  EXPECT_EQ(1, resolver.FindKeyword(L"m2p", global, indices));
  EXPECT_EQ(std::wstring(L"_M2P"), global.str());
  EXPECT_EQ(0, resolver.FindKeyword(L"w", global, indices));
  // Saved while empty, restored empty.
  CKrKeywordsResolver empty;
  const CKrKeywordsResolver::Saved none = empty.Save();
  empty.SetKeywords(other);
  empty.Restore(none);
  EXPECT_TRUE(empty.IsEmpty());
}
} // namespace
