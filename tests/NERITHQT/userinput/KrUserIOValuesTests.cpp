// The keyword, string, number, angle and distance prompts, fed by a parser.
#include "ValuePromptFixture.h"

#include <kernel/KrKeywordArray.h>
#include <kernel/KrRange.h>
#include <kernel/KrResultCodes.h>

#include <cmath>
#include <optional>

namespace
{
// The first string of a pair is the name a prompt reports, the second the one the user types: with
// {_Close, Close}, typing "c" is answered as _Close. The pairs keep their order, and the
// clarification text lists the candidates in that order.
CKrKeywordArray keywords(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs)
{
  CKrKeywordArray result;
  for (const auto& pair : pairs)
    result.push_back(pair.first, pair.second);
  return result;
}

// The range a case names, or none.
template <typename T>
class CaseRange
{
public:
  // CKrRange needs two bounds even where the case has none, so T() fills them and m_given records
  // that they mean nothing. Without that flag a case with no range would look like one that allows
  // only 0 to 0.
  explicit CaseRange(const std::optional<std::pair<T, T>>& bounds)
      : m_range(bounds ? bounds->first : T(), bounds ? bounds->second : T()), m_given(bounds.has_value())
  {
  }
  // Null tells a prompt to check no range. The pointer leads into this object, so the CaseRange
  // has to outlive the prompt call; the tests therefore create it outside the lambda that runs the
  // prompt.
  const CKrRange<T>* get() const { return m_given ? &m_range : nullptr; }

private:
  CKrRange<T> m_range;
  bool m_given;
};

// One run of a prompt that reads a number. Optional members separate "not given" from a given
// zero, which matters because a default of 0.0 is itself a case.
struct NumberCase
{
  const char* name;
  // Each \n ends one answer. A second answer is there because the first is refused and the prompt
  // asks again.
  const wchar_t* typed;
  // Bits for Initget, as the rows use them: 0x01 refuses an empty answer, 0x02 zero, 0x04 a
  // negative number, and 0x80 lets free text through. They combine, so 0x06 refuses both zero and
  // negatives and has a message of its own.
  int flags;
  std::optional<double> fallback;
  std::optional<std::pair<double, double>> range;
  int code;
  // Compared only when the code is kKrResultNormal; in the other rows it is a filler.
  double value;
  const char* message; // a text the command line must show, or null
};

// A refused answer doesn't end the prompt: it writes the message and reads the next line, so the
// result is that of the last answer. Each row checks the code, the value, the message and that the
// flags are used up.
TEST_F(ValuePromptTest, RealPromptDefaultsFlagsAndRanges)
{
  // An accepted default is not checked against the flags: "\n" with a default of 0.0 passes under
  // 0x02, while a typed 0 is refused. Range bounds count as inside, so 1000000 passes for 1 to 1e6
  // and 2000000 does not; the message prints the upper bound as 1e+06.
  const NumberCase cases[] = {
      {"typed number", L"2.5\n", 0, {}, {}, kKrResultNormal, 2.5, nullptr},
      {"empty with default skips the checks", L"\n", 0x02, 0.0, {}, kKrResultNormal, 0.0, nullptr},
      {"empty without default", L"\n", 0, {}, {}, kKrResultKeyword, 0.0, nullptr},
      {"empty refused", L"\n3\n", 0x01, {}, {}, kKrResultNormal, 3.0, "\nRequires numeric value."},
      {"zero refused", L"0\n1\n", 0x02, {}, {}, kKrResultNormal, 1.0, "\nValue must be nonzero."},
      {"negative refused", L"-5\n5\n", 0x04, {}, {}, kKrResultNormal, 5.0, "\nValue must be positive."},
      {"zero with both bits", L"0\n4\n", 0x06, {}, {}, kKrResultNormal, 4.0, "\nValue must be positive and nonzero."},
      {"free text", L"abc\n", 0x80, {}, {}, kKrResultKeyword, 0.0, nullptr},
      {"text refused", L"abc\n7\n", 0, {}, {}, kKrResultNormal, 7.0, "\nRequires numeric value."},
      {"range in g form", L"2000000\n3\n", 0, {}, std::make_pair(1.0, 1e6), kKrResultNormal, 3.0,
       "\nRequires a number between 1 and 1e+06."},
      {"range bounds inclusive", L"1000000\n", 0, {}, std::make_pair(1.0, 1e6), kKrResultNormal, 1e6, nullptr},
  };
  for (const NumberCase& c : cases)
  {
    // No row expects -99, so a prompt that reports success without writing its value fails the
    // comparison.
    double value = -99.0;
    int code = 0;
    const CaseRange<double> range(c.range);
    command(c.typed, [&]() {
      // The flags hold for the next prompt only, so they are set inside the command, directly
      // before the call they are meant for.
      io().Initget(c.flags);
      double fallback = c.fallback.value_or(0.0);
      // The address of the default is passed only when the case has one. Passing it always would
      // turn "empty without default" into a default of 0.0 and change the expected code from
      // kKrResultKeyword to kKrResultNormal.
      code = io().GetDouble(L"Number: ", c.fallback ? &fallback : nullptr, &value, range.get(),
                            nullptr, CKrString(), nullptr);
    });
    EXPECT_EQ(code, c.code) << c.name;
    if (c.code == kKrResultNormal)
      EXPECT_DOUBLE_EQ(value, c.value) << c.name;
    expectShown(c.message, c.name);
    // Flags left behind would silently restrict whichever prompt came next.
    EXPECT_EQ(io().InitgetFlags(), 0) << c.name;
  }
}

// Three ways to answer without typing a number: an option keyword, a value handed over by a
// script, and no answer at all.
TEST_F(ValuePromptTest, RealPromptKeywordsAndScriptValues)
{
  double value = 0.0;
  int code = 0;
  command(L"u\n", [&]() {
    // "u" is matched against Undo, the typed name, but GetUserInput must give _Undo, the reported
    // one. The number itself is not written in that case, so only the code and the user input are
    // checked.
    io().Initget(0, keywords({{L"_Close", L"Close"}, {L"_Undo", L"Undo"}}));
    code = io().GetDouble(L"Number: ", nullptr, &value, nullptr, nullptr, CKrString(), nullptr);
  });
  EXPECT_EQ(code, kKrResultKeyword);
  EXPECT_EQ(io().GetUserInput(), CKrString(L"_Undo"));

  // A point is no number: refused with the keyword form of the message.
  command(L"", [&]() {
    // The keyword list changes the refusal text: it now ends in "or option keyword". The point is
    // refused, the prompt asks again and takes the 16-bit integer 4 as the real 4.0, so a script
    // need not match the number type exactly.
    io().Initget(0, keywords({{L"_Close", L"Close"}}));
    code = io().GetDouble(L"Number: ", nullptr, &value, nullptr, nullptr, CKrString(), nullptr);
  }, {OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 3)), OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(4))});
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_DOUBLE_EQ(value, 4.0);
  EXPECT_TRUE(output().contains("\nRequires numeric value or option keyword.")) << output().toStdString();

  // Nothing is fed, and a prompt whose input has run out ends as cancelled instead of waiting.
  command(L"", [&]() { code = io().GetDouble(L"Number: ", nullptr, &value, nullptr, nullptr, CKrString(), nullptr); });
  EXPECT_EQ(code, kKrResultCancel);
}

struct IntCase
{
  const char* name;
  const wchar_t* typed;
  // Answers given as typed values rather than text, for rows whose typed string is empty.
  std::vector<OdResBufPtr> values;
  int flags;
  std::optional<std::pair<int, int>> range;
  int code;
  int value;
  const char* message;
};

TEST_F(ValuePromptTest, IntegerPromptRangesAndConversions)
{
  // A range of two neighbouring integers has its own wording, "1 or 2 only"; 1 to 3 already uses
  // "between". A real is taken only if it is whole: 3.0 gives 3, while 3.5 ends the prompt with an
  // error and is not asked for again. The point row has to stay last, because the check after the
  // loop reads the user input it leaves.
  const IntCase cases[] = {
      {"typed", L"12\n", {}, 0, {}, kKrResultNormal, 12, nullptr},
      {"two values", L"3\n2\n", {}, 0, std::make_pair(1, 2), kKrResultNormal, 2, "\nRequires 1 or 2 only."},
      {"wider range", L"5\n3\n", {}, 0, std::make_pair(1, 3), kKrResultNormal, 3, "\nRequires an integer between 1 and 3."},
      {"text refused", L"x\n4\n", {}, 0, {}, kKrResultNormal, 4, "\nRequires an integer value."},
      {"negative refused", L"-1\n1\n", {}, 0x04, {}, kKrResultNormal, 1, "\nValue must be positive."},
      {"whole real", L"", {OdResBuf::newRb(OdResBuf::kRtDouble, 3.0)}, 0, {}, kKrResultNormal, 3, nullptr},
      {"fractional real", L"", {OdResBuf::newRb(OdResBuf::kRtDouble, 3.5)}, 0, {}, kKrResultError, 0, nullptr},
      {"point gives its text", L"", {OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 0))}, 0, {}, kKrResultKeyword,
       0, nullptr},
  };
  for (const IntCase& c : cases)
  {
    int value = -99;
    int code = 0;
    const CaseRange<int> range(c.range);
    command(c.typed, [&]() {
      io().Initget(c.flags);
      code = io().GetInt(L"Count: ", nullptr, &value, range.get(), nullptr, CKrString(), nullptr);
    }, c.values);
    EXPECT_EQ(code, c.code) << c.name;
    if (c.code == kKrResultNormal)
      EXPECT_EQ(value, c.value) << c.name;
    expectShown(c.message, c.name);
  }
  // A point is no integer, yet it ends the prompt with the keyword code, and its text is what the
  // caller can then look at.
  EXPECT_FALSE(io().GetUserInput().isEmpty()) << "the point's text is the user input";
}

// GetKeyword reports a match as kKrResultNormal with the name in its result argument, unlike the
// number prompts, which return kKrResultKeyword and leave the name in GetUserInput.
TEST_F(ValuePromptTest, KeywordPrompt)
{
  CKrString result;
  int code = 0;
  // Code and result are shared by all the calls, so after a call that gives no keyword the result
  // may still hold an earlier answer; those steps check the code alone.
  auto ask = [&](const wchar_t* typed, int flags, const wchar_t* fallback) {
    command(typed, [&]() {
      io().Initget(flags, keywords({{L"_Close", L"Close"}, {L"_Undo", L"Undo"}}));
      code = io().GetKeyword(L"Option: ", fallback, &result, nullptr, nullptr);
    });
  };
  ask(L"c\n", 0, L"");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"_Close"));
  // The default is not looked up in the keyword list: "yes" is no keyword here, yet it is accepted
  // and comes back in capitals.
  ask(L"\n", 0, L"yes");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"YES"));
  // An empty default string counts as no default, so an empty answer gives the keyword code.
  ask(L"\n", 0, L"");
  EXPECT_EQ(code, kKrResultKeyword);
  // With 0x01 the empty answer is refused with the message, and the "u" after it is read by the
  // same prompt.
  ask(L"\nu\n", 0x01, L"");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_TRUE(output().contains("\nInvalid option keyword."));
  // With 0x80 any text is a valid answer and is returned as typed, again with the normal code.
  ask(L"zzz\n", 0x80, L"");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"zzz"));
  ask(L"zzz\n", 0, L"");
  EXPECT_EQ(code, kKrResultCancel) << "refused, then the cancel that follows";
  EXPECT_TRUE(output().contains("\nInvalid option keyword."));
}

// An abbreviation that fits several keywords starts a second question. A good reply to it settles
// the prompt, an empty one returns to the first question, and a wrong one ends it.
TEST_F(ValuePromptTest, AmbiguousAnswersAreClarified)
{
  CKrString result;
  int code = 0;
  auto ask = [&](const wchar_t* typed) {
    command(typed, [&]() {
      // LAyer and LAst share their first two letters, so "la" fits both while "lay" fits only the
      // first. Close must not appear among the candidates.
      io().Initget(0, keywords({{L"_LAyer", L"LAyer"}, {L"_LAst", L"LAst"}, {L"_Close", L"Close"}}));
      code = io().GetKeyword(L"Option: ", L"", &result, nullptr, nullptr);
    });
  };
  ask(L"la\nlay\n");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"_LAyer"));
  EXPECT_TRUE(output().contains("\nAmbiguous response, please clarify...")) << output().toStdString();
  EXPECT_TRUE(output().contains("\nLAyer or LAst? ")) << output().toStdString();

  // The empty line answers the clarification, not the prompt: it is refused as an invalid keyword
  // and the prompt starts over. The second "la" is ambiguous again, which makes the count two, and
  // "last" settles it.
  ask(L"la\n\nla\nlast\n");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"_LAst"));
  EXPECT_TRUE(output().contains("\nInvalid option keyword."));
  EXPECT_EQ(output().count("Ambiguous response"), 2);

  // This differs from an unknown word at the prompt itself, which is refused and asked for again.
  ask(L"la\nxyz\n");
  EXPECT_EQ(code, kKrResultError) << "a reply that fits no keyword ends the prompt";
}

// Here the result text is compared in every row, whatever the code, because GetString writes it
// for keywords and empty answers too.
struct StringCase
{
  const char* name;
  bool allowBlanks;
  const wchar_t* typed;
  const wchar_t* fallback;
  int code;
  const wchar_t* result;
};

TEST_F(ValuePromptTest, StringPrompt)
{
  // Quotes go only as a pair around the text: a lone quote is not a pair, and a closing quote
  // without an opening one is kept. Trailing blanks are dropped unless blanks are allowed. "cl" is
  // an abbreviation of Close, so the text is replaced by _Close and the code tells the caller it
  // was a keyword.
  const StringCase cases[] = {
      {"trailing blanks dropped", false, L"abc  \n", L"", kKrResultNormal, L"abc"},
      {"blanks kept when allowed", true, L"a b  \n", L"", kKrResultNormal, L"a b  "},
      {"quotes removed", false, L"\"a b\"\n", L"", kKrResultNormal, L"a b"},
      {"lone quote kept", false, L"\"\n", L"", kKrResultNormal, L"\""},
      {"closing quote only kept", false, L"ab\"\n", L"", kKrResultNormal, L"ab\""},
      {"keyword", false, L"cl\n", L"", kKrResultKeyword, L"_Close"},
      {"default", false, L"\n", L"X", kKrResultNormal, L"X"},
      {"empty without default", false, L"\n", L"", kKrResultKeyword, L""},
      {"parenthesis is text", false, L"(a)\n", L"", kKrResultNormal, L"(a)"},
  };
  for (const StringCase& c : cases)
  {
    // The old content proves that the prompt overwrites its result; the row with an empty answer
    // and no default must leave an empty string, not "stale".
    CKrString result(L"stale");
    int code = 0;
    command(c.typed, [&]() {
      io().Initget(0, keywords({{L"_Close", L"Close"}}));
      code = io().GetString(c.allowBlanks, L"Name: ", c.fallback, &result, nullptr, nullptr);
    });
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(result, CKrString(c.result)) << c.name;
  }
  // The parser's switches are given back.
  EXPECT_FALSE(m_parser->IsWhiteSpaceIgnored());
  // The row "(a)" needs parentheses read as plain text, but that must not carry over to input read
  // after the prompt.
  EXPECT_FALSE(m_parser->IsLISPIgnored());
}

TEST_F(ValuePromptTest, StringPromptRefusesValuesThatAreNoText)
{
  CKrString result;
  int code = 0;
  // The real is refused and the prompt asks again; the integer 7 is accepted as its digits. So a
  // number is not refused as such, only the kind that 1.5 arrives as.
  command(L"", [&]() { code = io().GetString(false, L"Name: ", L"", &result, nullptr, nullptr); },
          {OdResBuf::newRb(OdResBuf::kRtDouble, 1.5), OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(7))});
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"7"));
  EXPECT_TRUE(output().contains("\nInvalid string value."));
}

// ---------------------------------------------------------------------------
// Angles

struct AngleCase
{
  const char* name;
  const wchar_t* typed;
  // When given, it takes the place of the first point, and one further point is enough for an
  // angle.
  std::optional<OdGePoint3d> base;
  // In radians, unlike the expected result: 1.0 comes back as about 57.3 degrees.
  std::optional<double> fallback;
  int code;
  double degrees;
};

// The first answer is either the angle itself or a point; a point leads to a second question, and
// the angle is the direction from the first point to the second.
TEST_F(ValuePromptTest, AnglePromptTypedAndByTwoPoints)
{
  // "@0,1" is an offset from the point just given, so 2,2 leads to 2,3 and 90 degrees. Directions
  // are taken flat: from 0,0,5 to 1,0,-3 the angle is 0 whatever the heights. From base 1,2 to 2,3
  // the step is 1,1, hence 45. The default is accepted at either question, even after a first
  // point has been given.
  const AngleCase cases[] = {
      {"typed", L"45\n", {}, {}, kKrResultNormal, 45.0},
      {"two points", L"0,0\n1,1\n", {}, {}, kKrResultNormal, 45.0},
      {"second point relative to the first", L"2,2\n@0,1\n", {}, {}, kKrResultNormal, 90.0},
      {"heights do not count", L"0,0,5\n1,0,-3\n", {}, {}, kKrResultNormal, 0.0},
      {"base point and a point", L"2,3\n", OdGePoint3d(1, 2, 0), {}, kKrResultNormal, 45.0},
      {"base point and a number", L"90\n", OdGePoint3d(1, 2, 0), {}, kKrResultNormal, 90.0},
      {"default at the first stage", L"\n", {}, 1.0, kKrResultNormal, 1.0 * 180.0 / M_PI},
      {"default at the second stage", L"0,0\n\n", {}, 1.0, kKrResultNormal, 1.0 * 180.0 / M_PI},
      {"empty without default", L"\n", {}, {}, kKrResultKeyword, 0.0},
      {"text refused", L"abc\n30\n", {}, {}, kKrResultNormal, 30.0},
  };
  for (const AngleCase& c : cases)
  {
    double value = -1.0;
    int code = 0;
    command(c.typed, [&]() {
      double fallback = c.fallback.value_or(0.0);
      // Without a base point the argument is null, and only then does the prompt ask for two
      // points.
      code = io().GetAngle(L"Angle: ", c.fallback ? &fallback : nullptr, c.base ? &*c.base : nullptr, &value,
                           nullptr, nullptr, CKrString(), false, nullptr, nullptr);
    });
    EXPECT_EQ(code, c.code) << c.name;
    // The prompt delivers radians and the table holds degrees, so the comparison converts and
    // allows for rounding.
    if (c.code == kKrResultNormal)
      EXPECT_NEAR(value * 180.0 / M_PI, c.degrees, 1e-9) << c.name;
  }
}

TEST_F(ValuePromptTest, AnglePromptShowsTheSecondPointPromptAndRefusesText)
{
  double value = 0.0;
  int code = 0;
  // The refused text repeats only the second question. If the prompt went back to the start, 0,1
  // would count as a new first point and no angle would come out.
  command(L"0,0\nxyz\n0,1\n", [&]() {
    code = io().GetAngle(L"Angle: ", nullptr, nullptr, &value, nullptr, nullptr, CKrString(), false, nullptr,
                         nullptr);
  });
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_NEAR(value, M_PI / 2, 1e-12);
  // The output is collected as HTML, so the prompt text is searched for with its markup.
  EXPECT_TRUE(output().contains("<b>Specify second point</b>&raquo;")) << output().toStdString();
  EXPECT_TRUE(output().contains("\nRequires a valid numeric angle or a second point.")) << output().toStdString();
}

// Both calls get the same two points, whose plain direction is 45 degrees. GetAngle subtracts the
// base angle, 45 - 90 = -45, and brings it into the positive turn as 315; GetOrient ignores the
// base angle.
TEST_F(ValuePromptTest, AngleIsMeasuredFromAngbaseAndOrientationIsNot)
{
  db().setANGBASE(M_PI / 2);
  double angle = 0.0, orientation = 0.0;
  command(L"0,0\n1,1\n", [&]() {
    io().GetAngle(L"Angle: ", nullptr, nullptr, &angle, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
  });
  command(L"0,0\n1,1\n", [&]() {
    io().GetOrient(L"Angle: ", nullptr, nullptr, &orientation, nullptr, nullptr, CKrString(), false, nullptr,
                   nullptr);
  });
  EXPECT_NEAR(orientation, M_PI / 4, 1e-12);
  EXPECT_NEAR(angle, 7 * M_PI / 4, 1e-12) << "45 degrees is 315 degrees from a base angle of 90";
}

TEST_F(ValuePromptTest, AnglePromptLeavesLastPointAsItWas)
{
  // A value that none of the answers or base points use, so any write to LASTPOINT would show.
  db().setLASTPOINT(OdGePoint3d(9, 9, 0));
  double value = 0.0;
  const OdGePoint3d base(1, 1, 0);
  // With nothing fed the prompt is cancelled, which is the way out where restoring the variable is
  // easiest to lose.
  command(L"", [&]() {
    io().GetAngle(L"Angle: ", nullptr, &base, &value, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
  });
  EXPECT_EQ(db().getLASTPOINT(), OdGePoint3d(9, 9, 0)) << "a cancelled prompt gives LASTPOINT back";
  command(L"0,0\n1,0\n", [&]() {
    io().GetAngle(L"Angle: ", nullptr, nullptr, &value, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
  });
  EXPECT_EQ(db().getLASTPOINT(), OdGePoint3d(9, 9, 0)) << "a picked first point never reaches LASTPOINT";
}

// ---------------------------------------------------------------------------
// Distances

struct DistCase
{
  const char* name;
  const wchar_t* typed;
  int flags;
  std::optional<OdGePoint3d> base;
  std::optional<double> fallback;
  // Checked only against a number typed at the first question; the rows show that one typed after
  // a first point is free of it.
  std::optional<std::pair<double, double>> range;
  int code;
  double value;
  const char* message;
};

// Like the angle prompt, this one takes a number or a first point, then a number or a second
// point. Several checks depend on which of the two questions is being answered and on where the
// first point came from.
TEST_F(ValuePromptTest, DistancePromptTypedAndByTwoPoints)
{
  // With 0x04, -5 is refused at the first question and after a base point, but after a first point
  // given in the prompt it counts as the length 5. Bit 0x40 leaves heights out, so 0,0,0 to 0,0,7
  // measures 0; 0x42 adds the zero check, refuses that and takes 1,0,0 as 1. From base 1,1 to 4,5
  // the steps are 3 and 4, giving 5.
  const DistCase cases[] = {
      {"typed", L"5\n", 0, {}, {}, {}, kKrResultNormal, 5.0, nullptr},
      {"two points", L"0,0\n3,4\n", 0, {}, {}, {}, kKrResultNormal, 5.0, "Specify second point: "},
      {"base point", L"4,5\n", 0, OdGePoint3d(1, 1, 0), {}, {}, kKrResultNormal, 5.0, nullptr},
      {"negative after a point given here is its length", L"0,0\n-5\n", 0x04, {}, {}, {}, kKrResultNormal, 5.0,
       nullptr},
      {"negative refused after a base point", L"-5\n2\n", 0x04, OdGePoint3d(1, 1, 0), {}, {}, kKrResultNormal, 2.0,
       "\nValue must be positive."},
      {"negative refused at the first stage", L"-5\n3\n", 0x04, {}, {}, {}, kKrResultNormal, 3.0, "\nValue must be positive."},
      {"flat distance", L"0,0,0\n0,0,7\n", 0x40, {}, {}, {}, kKrResultNormal, 0.0, nullptr},
      {"flat equal points refused", L"0,0,0\n0,0,7\n1,0,0\n", 0x42, {}, {}, {}, kKrResultNormal, 1.0,
       "\nValue must be nonzero."},
      {"equal points refused", L"2,2\n2,2\n2,3\n", 0x02, {}, {}, {}, kKrResultNormal, 1.0, "\nValue must be nonzero."},
      {"range at the first stage", L"5\n1.5\n", 0, {}, {}, std::make_pair(1.0, 2.0), kKrResultNormal, 1.5,
       "\nRequires a number between 1 and 2."},
      {"no range at the second stage", L"0,0\n5\n", 0, {}, {}, std::make_pair(1.0, 2.0), kKrResultNormal, 5.0, nullptr},
      {"default", L"\n", 0x02, {}, 0.0, {}, kKrResultNormal, 0.0, nullptr},
      {"default at the second stage", L"0,0\n\n", 0, {}, 3.0, {}, kKrResultNormal, 3.0, nullptr},
      {"text refused", L"abc\n2\n", 0, {}, {}, {}, kKrResultNormal, 2.0, "\nRequires valid numeric distance or two points."},
  };
  for (const DistCase& c : cases)
  {
    double value = -99.0;
    int code = 0;
    const CaseRange<double> range(c.range);
    command(c.typed, [&]() {
      io().Initget(c.flags);
      // A default of 0.0 must stay different from none: the row "default" accepts it although 0x02
      // refuses zero.
      double fallback = c.fallback.value_or(0.0);
      code = io().GetDist(L"Distance: ", c.fallback ? &fallback : nullptr, c.base ? &*c.base : nullptr, &value,
                          range.get(), nullptr, CKrString(), false, nullptr, nullptr);
    });
    EXPECT_EQ(code, c.code) << c.name;
    if (c.code == kKrResultNormal)
      EXPECT_NEAR(value, c.value, 1e-12) << c.name;
    expectShown(c.message, c.name);
  }
}

// The prompt succeeds here, so LASTPOINT has to be restored after a normal end as well, and
// neither the base 1,1 nor the answer 4,5 may remain in it.
TEST_F(ValuePromptTest, DistancePromptGivesLastPointBack)
{
  db().setLASTPOINT(OdGePoint3d(9, 9, 0));
  double value = 0.0;
  const OdGePoint3d base(1, 1, 0);
  int code = 0;
  command(L"4,5\n", [&]() {
    code = io().GetDist(L"Distance: ", nullptr, &base, &value, nullptr, nullptr, CKrString(), false, nullptr,
                        nullptr);
  });
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(db().getLASTPOINT(), OdGePoint3d(9, 9, 0));
}

// ---------------------------------------------------------------------------
// File names and message boxes

TEST_F(ValuePromptTest, TypedFileNameAcceptsBlanksAndTildeOpensTheDialog)
{
  CKrString result;
  bool useDialog = false;
  int code = 0;
  auto ask = [&](const wchar_t* typed) {
    // Reset on each call; otherwise the true left by "~" would start the next call in dialog mode.
    useDialog = false;
    command(typed, [&]() {
      code = io().GetFileName(useDialog, L"File: ", L"", nullptr, &result, 0, CKrUserIO::kFileNameOpen, L"", L"",
                              L"Drawings&*.dwg", L"", nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr);
    });
  };
  ask(L"my drawing.dwg\n");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"my drawing.dwg"));
  EXPECT_FALSE(useDialog);
  EXPECT_TRUE(m_hub.dialogs.empty());
  // Only a tilde standing alone opens the dialog; a name that merely begins with one is taken
  // literally.
  ask(L"~x\n");
  EXPECT_EQ(result, CKrString(L"~x"));
  EXPECT_TRUE(m_hub.dialogs.empty());
  ask(L"~\n");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_TRUE(useDialog);
  EXPECT_EQ(result, CKrString(L"picked.dwg"));
  ASSERT_EQ(m_hub.dialogs.size(), 1u);
  // The filter has to reach the dialog unchanged.
  EXPECT_EQ(m_hub.dialogs[0], QString("Drawings&*.dwg"));
  EXPECT_FALSE(io().IsPending());
}

// In dialog mode, input that is already waiting is used as the file name, which lets scripts run
// commands that would otherwise show a dialog.
TEST_F(ValuePromptTest, DialogFileNameTakesAPendingToken)
{
  CKrString result;
  int code = 0;
  auto ask = [&](const wchar_t* typed, const wchar_t* fallback) {
    bool useDialog = true;
    command(typed, [&]() {
      code = io().GetFileName(useDialog, L"File: ", fallback, nullptr, &result, 0, CKrUserIO::kFileNameOpen, L"",
                              L"", L"", L"", nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr);
    });
  };
  // Blanks inside the name stay, those at its end go.
  ask(L"a b.dwg  \n", L"");
  EXPECT_EQ(code, kKrResultNormal);
  EXPECT_EQ(result, CKrString(L"a b.dwg"));
  // A line of blanks counts as empty: it takes the default if there is one and otherwise gives the
  // keyword code.
  ask(L"   \n", L"old.dwg");
  EXPECT_EQ(result, CKrString(L"old.dwg"));
  ask(L"   \n", L"");
  EXPECT_EQ(code, kKrResultKeyword);
  EXPECT_TRUE(m_hub.dialogs.empty()) << "fed input never opens a dialog";
}

TEST_F(ValuePromptTest, DialogFileNamesStripsTheQuotesOfAFedName)
{
  // Quotes are removed only if something stands between them; a lone quote and an empty pair are
  // kept as they are.
  struct Case
  {
    const wchar_t* typed;
    const wchar_t* name;
  } cases[] = {
      {L"\"a b.dwg\"\n", L"a b.dwg"},
      {L"\"\n", L"\""},
      {L"\"\"\n", L"\"\""},
      {L"plain.dwg \n", L"plain.dwg"},
  };
  for (const Case& c : cases)
  {
    // GetFileNames adds to the list it is given, so each case starts with an empty one; a shared
    // list would break the size check.
    std::vector<CKrString> names;
    bool useDialog = true;
    int code = 0;
    command(c.typed, [&]() {
      code = io().GetFileNames(useDialog, L"Files: ", L"", nullptr, &names, 0, CKrUserIO::kFileNameOpen, L"", L"",
                               L"", L"", nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr);
    });
    EXPECT_EQ(code, kKrResultNormal) << CKrString(c.typed).toQString().toStdString();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], CKrString(c.name));
  }
  // The single-name prompt takes the name without its quotes, too.
  CKrString result;
  bool useDialog = true;
  command(L"\"a b.dwg\"\n", [&]() {
    io().GetFileName(useDialog, L"File: ", L"", nullptr, &result, 0, CKrUserIO::kFileNameOpen, L"", L"", L"", L"",
                     nullptr, nullptr, CKrUserIO::kFileNameNoFlags, nullptr);
  });
  EXPECT_EQ(result, CKrString(L"a b.dwg"));
  EXPECT_TRUE(m_hub.dialogs.empty());
}

TEST_F(ValuePromptTest, TypedFileNamesAddEachNameOnceAndAskForACodePage)
{
  // The list and the code page carry over from one step to the next, so the order of the steps
  // matters.
  std::vector<CKrString> names;
  OdCodePageId* codePage = nullptr;
  int code = 0;
  auto ask = [&](const wchar_t* typed) {
    bool useDialog = false;
    command(typed, [&]() {
      code = io().GetFileNames(useDialog, L"Files: ", L"", nullptr, &names, 0, CKrUserIO::kFileNameOpen, L"", L"",
                               L"", L"", nullptr, nullptr, CKrUserIO::kFileNameNoFlags, &codePage);
    });
  };
  ask(L"one.dxf\n");
  ask(L"one.dxf\n");
  EXPECT_EQ(code, kKrResultNormal);
  ASSERT_EQ(names.size(), 1u) << "a name typed twice is kept once";

  // The code page first, then the name is asked for again.
  ask(L"codepage\n");
  // The word "codepage" is a request, not a file name. It opens a second prompt, and with no input
  // left, both end.
  EXPECT_EQ(code, kKrResultCancel) << "the cancel after the code-page prompt ends the file prompt";
  EXPECT_TRUE(output().contains("<b>ANSI_1252</b>")) << "the system code page is the default: " << output().toStdString();
  EXPECT_EQ(codePage, nullptr) << "a cancelled code-page prompt picks none";

  bool useDialog = false;
  // Three answers in turn: the request, the code page, then the file name at the repeated prompt.
  command(L"codepage\n", [&]() {
    code = io().GetFileNames(useDialog, L"Files: ", L"", nullptr, &names, 0, CKrUserIO::kFileNameOpen, L"", L"", L"",
                             L"", nullptr, nullptr, CKrUserIO::kFileNameNoFlags, &codePage);
  }, {OdResBuf::newRb(OdResBuf::kRtRawText, OdString(L"dos850\n")),
      OdResBuf::newRb(OdResBuf::kRtRawText, OdString(L"two.dxf\n"))});
  EXPECT_EQ(code, kKrResultNormal);
  ASSERT_NE(codePage, nullptr);
  EXPECT_EQ(*codePage, CP_DOS850);
  // Still only one.dxf and two.dxf: neither the word "codepage" nor the cancelled attempt has
  // added a name.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], CKrString(L"two.dxf"));

  // An unknown code page leaves the pointer as it was and asks for the name again.
  OdCodePageId* before = codePage;
  command(L"codepage\n", [&]() {
    code = io().GetFileNames(useDialog, L"Files: ", L"", nullptr, &names, 0, CKrUserIO::kFileNameOpen, L"", L"", L"",
                             L"", nullptr, nullptr, CKrUserIO::kFileNameNoFlags, &codePage);
  }, {OdResBuf::newRb(OdResBuf::kRtRawText, OdString(L"nosuchpage\n")),
      OdResBuf::newRb(OdResBuf::kRtRawText, OdString(L"three.dxf\n"))});
  // The pointer and the value behind it are both checked, since a write through an unchanged
  // pointer would pass the first check alone.
  EXPECT_EQ(codePage, before);
  EXPECT_EQ(*codePage, CP_DOS850);
  EXPECT_EQ(names.back(), CKrString(L"three.dxf"));
  EXPECT_FALSE(io().IsPending());
}

// Without a dialog the message box becomes a keyword prompt whose options depend on the flags.
// Every choice but cancel returns the keyword code and leaves its name in GetUserInput.
TEST_F(ValuePromptTest, TypedMessageBox)
{
  struct Case
  {
    const char* name;
    unsigned flags;
    const wchar_t* typed;
    int code;
    // Null where the box is cancelled, since the code then says everything and the user input is
    // not compared.
    const wchar_t* input;
  } cases[] = {
      {"yes", 4, L"y\n", kKrResultKeyword, L"_Yes"},
      {"no", 4, L"no\n", kKrResultKeyword, L"_No"},
      {"cancel", 3, L"c\n", kKrResultCancel, nullptr},
      {"yes beside save", 9, L"yes\n", kKrResultKeyword, L"_Yes"},
      {"save", 9, L"s\n", kKrResultKeyword, L"_Save"},
  };
  for (const Case& c : cases)
  {
    int code = 0;
    command(c.typed, [&]() { code = io().MessageBox(false, L"Save changes?", L"", c.flags); });
    EXPECT_EQ(code, c.code) << c.name;
    if (c.input)
      EXPECT_EQ(io().GetUserInput(), CKrString(c.input)) << c.name;
  }
  // The empty answer only serves to have the prompt written. With flags 9 it offers Save, Discard
  // and Cancel; Yes is accepted there, as a row above shows, but must not be listed.
  command(L"\n", [&]() { io().MessageBox(false, L"Save changes?", L"", 9); });
  EXPECT_TRUE(output().contains("[Save/Discard/Cancel]")) << output().toStdString();
  EXPECT_FALSE(output().contains("Yes/No")) << output().toStdString();
}

TEST_F(ValuePromptTest, DialogMessageBoxMapsTheButtons)
{
  // The button number the dialog will return: 2 gives cancel, 6 gives yes, and a number that
  // stands for no button, such as 99, gives an error.
  m_hub.button = 2;
  EXPECT_EQ(io().MessageBox(true, L"Text", L"", 1), kKrResultCancel);
  m_hub.button = 6;
  EXPECT_EQ(io().MessageBox(true, L"Text", L"", 4), kKrResultKeyword);
  // The dialog reports _YES where the typed box reports _Yes, so a caller that serves both has to
  // compare without regard to case.
  EXPECT_EQ(io().GetUserInput(), CKrString(L"_YES"));
  m_hub.button = 99;
  EXPECT_EQ(io().MessageBox(true, L"Text", L"", 4), kKrResultError);
}
} // namespace
