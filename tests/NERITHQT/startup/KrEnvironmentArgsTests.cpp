/*
 * Feeds the text of an environment variable to KrEnvironmentArgs::getArgumentsByEnv() and compares
 * the argument vector it builds. The helper split() copies that vector into strings for the table
 * of splitting rules, while the last test keeps the raw pointers to see how long they remain
 * usable.
 */
#include "startup/KrEnvironmentArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> split(const char* text)
{
  int count = -1;
  char** arguments = nullptr;
  KrEnvironmentArgs::getArgumentsByEnv(text, "/opt/ombrel/bin/ombrel", count, arguments);
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i)
    result.emplace_back(arguments[i]);
  // As with the argv of main(), a null pointer follows the last argument and is not counted.
  EXPECT_EQ(arguments[count], nullptr);
  return result;
}
}

TEST(KrEnvironmentArgs, SplitsAsTheShellLikeRulesSay)
{
  struct Case
  {
    const char* name;
    const char* text;
    std::vector<std::string> want;  // without the program path
  };
  // A closing quote ends the argument even without a blank after it: in a"b c"d the quote opens
  // inside the word, keeps the blank, and closes "ab c", so d starts a new argument. By the same
  // rule four quotes in a row give two empty arguments.
  const Case cases[] = {
      {"empty text", "", {}},
      {"null text", nullptr, {}},
      {"only blanks", "    ", {}},
      {"quoted words keep their blank", "-p \"My Profile\"", {"-p", "My Profile"}},
      {"blanks around and between are skipped", "  -nologo   a.dwg  ", {"-nologo", "a.dwg"}},
      {"backslash before a blank joins words", "My\\ Drawing.dwg", {"My Drawing.dwg"}},
      {"doubled backslash gives one", "C:\\\\dwg", {"C:\\dwg"}},
      {"backslash before a quote gives a quote", "say\\\"hi\\\"", {"say\"hi\""}},
      {"backslash before an ordinary byte drops only itself", "a\\bc", {"abc"}},
      {"escaped quote inside quotes", "\"a \\\" b\"", {"a \" b"}},
      {"pair of quotes is an empty argument", "-p \"\" x", {"-p", "", "x"}},
      {"two pairs are two empty arguments", "\"\"\"\"", {"", ""}},
      {"quotes in a word end the argument where they close", "a\"b c\"d", {"ab c", "d"}},
      {"tabs are ordinary bytes", "a\tb c", {"a\tb", "c"}},
      {"unclosed quote keeps its text", "-p \"My Prof", {"-p", "My Prof"}},
      {"trailing backslash is dropped", "a\\", {"a"}},
      {"non-ASCII bytes are copied", "-d \"Pl\xc3\xa4ne 1.dwg\"", {"-d", "Pl\xc3\xa4ne 1.dwg"}},
  };
  for (const Case& c : cases)
  {
    std::vector<std::string> want = c.want;
    // The program path is expected in front in each row, so empty or null text still yields a
    // vector of one element.
    want.insert(want.begin(), "/opt/ombrel/bin/ombrel");
    EXPECT_EQ(split(c.text), want) << c.name;
  }
}

TEST(KrEnvironmentArgs, VectorsStayValidAfterLaterCalls)
{
  int firstCount = 0;
  char** first = nullptr;
  KrEnvironmentArgs::getArgumentsByEnv("-t base.dwt", "ombrel", firstCount, first);
  int secondCount = 0;
  char** second = nullptr;
  KrEnvironmentArgs::getArgumentsByEnv("-nologo", "ombrel", secondCount, second);
  // Three is the program path plus two arguments. The first vector is read only after the second
  // call, so storage reused between calls would show up here.
  ASSERT_EQ(firstCount, 3);
  EXPECT_STREQ(first[1], "-t");
  EXPECT_STREQ(first[2], "base.dwt");
  ASSERT_EQ(secondCount, 2);
  EXPECT_STREQ(second[1], "-nologo");
}
