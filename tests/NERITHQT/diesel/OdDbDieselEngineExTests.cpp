// The DIESEL evaluator without a drawing: a table of expressions and their
// results over all functions, the error texts, quoting and the output limit.
#include "diesel/OdDbDieselEngineEx.h"

#include <kit/TimeStamp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
std::wstring eval(const std::wstring& input, int* code = nullptr)
{
  OdDbDieselEngineEx engine;
  std::wstring output;
  const int result = engine.diesel(input, output);
  if (code)
    *code = result;
  return output;
}

std::string narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

struct Case
{
  const wchar_t* input;
  const wchar_t* expected;
};

void runCases(const Case* begin, const Case* end)
{
  for (const Case* c = begin; c != end; ++c)
  {
    SCOPED_TRACE(narrow(c->input));
    EXPECT_EQ(std::wstring(c->expected), eval(c->input));
  }
}
} // namespace

TEST(DieselEngine, ArithmeticAndNumberFormat)
{
  const Case cases[] = {
      {L"$(+,1,2.5)", L"3.5"},
      {L"$(*,2,3)", L"6"},
      {L"$(/,1,3)", L"0.333333333333"},
      {L"$(-,5)", L"5"},
      {L"$(-,5,1,1.5)", L"2.5"},
      {L"$(+)", L"0"},
      {L"$(-)", L"0"},
      {L"$(*)", L"1"},
      {L"$(/)", L"1"},
      {L"$(/,7,2)", L"3.5"},
      {L"$(+,0)", L"0"},
      {L"$(+,1e3,2)", L"1002"},
      {L"$(+,2abc,1)", L"3"},        // text after the number is ignored
      {L"$(+,abc,1)", L" $(+,??) "}, // no number at all
      {L"$(+,$(*,2,3),1)", L"7"},
      {L"$(*,-1.25,2)", L"-2.5"},
  };
  runCases(std::begin(cases), std::end(cases));
}

TEST(DieselEngine, DivisionByZeroAndOverflowAreFailuresNotInfinity)
{
  const Case cases[] = {
      {L"$(/,1,0)", L" $(/,??) "},
      {L"$(/,0,0)", L" $(/,??) "},
      {L"$(/,5,2,0)", L" $(/,??) "},
      {L"$(/,1,0.0e5)", L" $(/,??) "},
      {L"$(+,inf,1)", L" $(+,??) "},
      {L"$(*,1e308,1e308)", L" $(*,??) "},
      {L"a$(/,1,0)b", L"a $(/,??) "},
  };
  runCases(std::begin(cases), std::end(cases));
}

TEST(DieselEngine, ComparisonsShareOneTolerance)
{
  const Case cases[] = {
      {L"$(=,1,1.00000000001)", L"1"},  {L"$(!=,1,1.00000000001)", L"0"}, {L"$(<,1,1.00000000001)", L"0"},
      {L"$(>,1.00000000001,1)", L"0"},  {L"$(<=,1,1.00000000001)", L"1"}, {L"$(>=,1,1.00000000001)", L"1"},
      {L"$(<=,1.00000000001,1)", L"1"}, {L"$(=,1,1.001)", L"0"},          {L"$(!=,1,1.001)", L"1"},
      {L"$(<,1,1.001)", L"1"},          {L"$(>,1.001,1)", L"1"},          {L"$(<=,1.001,1)", L"0"},
      {L"$(>=,1,1.001)", L"0"},         {L"$(=,1)", L" $(=,??) "},        {L"$(<,1,2,3)", L" $(<,??) "},
  };
  runCases(std::begin(cases), std::end(cases));
}

TEST(DieselEngine, BitwiseIntegersReadTheCWay)
{
  const Case cases[] = {
      {L"$(and,12,10)", L"8"}, {L"$(or,12,3)", L"15"},  {L"$(xor,12,10)", L"6"}, {L"$(and)", L"1"},
      {L"$(or)", L"0"},        {L"$(xor)", L"0"},       {L"$(or,0x10,010)", L"24"}, {L"$(and,7)", L"7"},
      {L"$(and,x,1)", L" $(AND,??) "},
  };
  runCases(std::begin(cases), std::end(cases));
}

TEST(DieselEngine, TextFunctions)
{
  const Case cases[] = {
      {L"$(upper,abc)", L"ABC"},
      {L"$(UpPeR,abc)", L"ABC"},
      {L"$(eq,abc,abc)", L"1"},
      {L"$(eq,abc,ABC)", L"0"},
      {L"$(strlen,abcde)", L"5"},
      {L"$(strlen,)", L"0"},
      {L"$(substr,abcdef,3,2)", L"cd"},
      {L"$(substr,abcdef,3)", L"cdef"},
      {L"$(substr,abcdef,5,10)", L"ef"},
      {L"$(substr,abc,5)", L""},
      {L"$(substr,abc,0)", L""},
      {L"$(substr,abc,1,0)", L""},
      {L"$(strfill,ab,3)", L"ababab"},
      {L"$(strfill,ab,0)", L""},
      {L"$(strfill,ab,-2)", L""},
      {L"$(strfill,,2000000000)", L""},
      {L"$(strfill,ab,200)", L" $(++)"},
      {L"$(fix,3.9)", L"3"},
      {L"$(fix,-3.9)", L"-3"},
      {L"$(fix,1e20)", L" $(FIX,??) "},
  };
  runCases(std::begin(cases), std::end(cases));
}

TEST(DieselEngine, ChoiceAndListsEvaluateOnlyWhatTheyUse)
{
  const Case cases[] = {
      {L"$(if,0,yes)", L""},
      {L"$(if,1,yes)", L"yes"},
      {L"$(if,0,yes,no)", L"no"},
      {L"$(if,1,yes,$(foo))", L"yes"},
      {L"$(if,0,$(foo),no)", L"no"},
      {L"$(if,1,$(foo),no)", L" $(IF,??) "},
      {L"$(if,$(=,1,1),same,differ)", L"same"},
      {L"$(if,1)", L" $(IF,??) "},
      {L"$(index,2,a,b,c)", L" $(INDEX,??) "},
      {L"$(index,1,\"a,b,c\")", L"b"},
      {L"$(index,0,\"a,b,c\")", L"a"},
      {L"$(index,5,\"a,b,c\")", L""},
      {L"$(index,-1,\"a,b,c\")", L" $(INDEX,??) "},
      {L"$(nth,1,a,b,c)", L"b"},
      {L"$(nth,3,a,b,c)", L" $(NTH,??) "},
      {L"$(nth,-1,a,b,c)", L" $(NTH,??) "},
      {L"$(eval,$(upper,\"$(+,1,2)\"))", L"3"},
      {L"$(eval,abc)", L"abc"},
  };
  runCases(std::begin(cases), std::end(cases));
}

TEST(DieselEngine, ErrorTextsStopTheEvaluation)
{
  const Case cases[] = {
      {L"$(foo,1)", L" $(FOO)?? "},
      {L"x$(foo)y", L"x $(FOO)?? "},
      {L"$(strlen)", L" $(STRLEN,??) "},
      {L"$(+,1", L"$?"},
      {L"ab$(+,1", L"ab$?"},
      {L"$(+,1,2,3,4,5,6,7,8,9,10)", L"$?"},
      {L"$(+,1,2,3,4,5,6,7,8,9)", L"45"},
      {L"$(time,1)", L" $(TIME,??) "},
      {L"$(getenv)", L" $(GETENV,??) "},
      {L"$(getvar)", L" $(GETVAR,??) "},
      {L"$(edtime,0)", L" $(EDTIME,??) "},
      {L"$(strlen,$(foo))", L" $(STRLEN,??) "}, // a failed argument fails the function
  };
  runCases(std::begin(cases), std::end(cases));
}

TEST(DieselEngine, QuotesAndPlainText)
{
  const Case cases[] = {
      {L"plain text", L"plain text"},
      {L"\"$(+,1,2)\" is $(+,1,2)", L"$(+,1,2) is 3"},
      {L"say \"\"hi\"\"", L"say hi"},
      {L"\"say \"\"hi\"\"\"", L"say \"hi\""},
      {L"$(strlen,\"a,b\")", L"3"},
      {L"$(eq,\"(\",\"(\")", L"1"},
  };
  runCases(std::begin(cases), std::end(cases));
  int code = 0;
  eval(L"open \"quote", &code);
  EXPECT_EQ(-1, code);
  eval(L"$(+,1,2) done", &code);
  EXPECT_EQ(0, code);
  eval(L"$(foo)rest", &code);
  EXPECT_EQ(6, code) << "the characters read up to the failed call's end";
}

TEST(DieselEngine, OutputIsCutAt237Characters)
{
  const std::wstring plain(300, L'x');
  EXPECT_EQ(std::wstring(237, L'x') + L" $(++)", eval(plain));
  // A value that would reach the limit is replaced by the marker.
  const std::wstring prefix(230, L'y');
  EXPECT_EQ(prefix + L" $(++)", eval(prefix + L"$(strfill,ab,5)"));
  EXPECT_EQ(prefix + L"ababab", eval(prefix + L"$(strfill,ab,3)"));
  // An argument list of 237 characters or more cannot be read.
  EXPECT_EQ(L"$?", eval(L"$(strlen," + std::wstring(240, L'z') + L")"));
  EXPECT_EQ(L"200", eval(L"$(strlen," + std::wstring(200, L'z') + L")"));
}

TEST(DieselEngine, EvalEvaluatesTheResultAgain)
{
  // The quoted expression survives the first evaluation as text.
  EXPECT_EQ(L"3", eval(L"$(eval,\"\"\"$(+,1,2)\"\"\")"));
  EXPECT_EQ(L"x", eval(L"$(eval,$(eval,x))"));
  EXPECT_EQ(L" $(EVAL,??) ", eval(L"$(eval,\"\"\"$(foo)\"\"\")"));
  EXPECT_EQ(L" $(EVAL,??) ", eval(L"$(eval,a,b)"));
}

TEST(DieselEngine, EdtimePictureCodes)
{
  // 5 January 2026, 14:07:09 as a Julian date (DATE's form, local time).
  OdTimeStamp stamp;
  stamp.setDate(1, 5, 2026);
  stamp.setTime(14, 7, 9, 0);
  const std::wstring when = OdDbDieselEngineEx::mledreal(stamp.julianFraction());
  const Case pictures[] = {
      {L"D.MO.YYYY HH:MM:SS", L"5.01.2026 14:07:09"},
      {L"H:MM AM/PM", L"2:07 PM"},
      {L"h:mm am/pm", L"2:07 pm"},
      {L"HH A/P", L"02 P"},
      {L"MONTH", L"January"},
      // A comma separates arguments: a picture holding one is quoted.
      {L"\"MON DD, YY\"", L"Jan 05, 26"},
      {L"DDDD", L"Monday"},
      {L"DDD M/D", L"Mon 1/5"},
      {L"dd.mo.yyyy", L"05.01.2026"},
      {L"H", L"14"},
      {L"[at] SS", L"[at] 09"},
      {L"", L""},
  };
  for (const Case& c : pictures)
  {
    SCOPED_TRACE(narrow(c.input));
    EXPECT_EQ(std::wstring(c.expected), eval(L"$(edtime," + when + L"," + c.input + L")"));
  }
  OdTimeStamp morning;
  morning.setDate(1, 5, 2026);
  morning.setTime(0, 30, 0, 0);
  EXPECT_EQ(L"12:30 AM", eval(L"$(edtime," + OdDbDieselEngineEx::mledreal(morning.julianFraction()) +
                                 L",H:MM AM/PM)"));
  EXPECT_EQ(L" $(EDTIME,??) ", eval(L"$(edtime,-5,H)"));
}

TEST(DieselEngine, EdtimeOfZeroIsNowInLocalTime)
{
  OdTimeStamp now(OdTimeStamp::kInitUniversalTime);
  now.universalToLocal();
  const std::wstring year = eval(L"$(edtime,0,YYYY)");
  EXPECT_EQ(std::to_wstring(now.year()), year);
}

TEST(DieselEngine, EnvironmentTimeAndVariablesWithoutADrawing)
{
  setenv("DIESEL_TEST_VALUE", "found it", 1);
  EXPECT_EQ(L"found it", eval(L"$(getenv,DIESEL_TEST_VALUE)"));
  EXPECT_EQ(L"", eval(L"$(getenv,DIESEL_TEST_NOT_SET_ANYWHERE)"));
  setenv("DIESEL_TEST_LONG", std::string(240, 'v').c_str(), 1);
  EXPECT_EQ(L" $(++)", eval(L"$(getenv,DIESEL_TEST_LONG)"));
  OdTimeStamp before(OdTimeStamp::kInitUniversalTime);
  const long long time = std::stoll(eval(L"$(time)"));
  OdTimeStamp after(OdTimeStamp::kInitUniversalTime);
  EXPECT_LE(before.packedValue(), time);
  EXPECT_GE(after.packedValue(), time);
  // Without host services no drawing can be had: the value is empty.
  EXPECT_EQ(L"", eval(L"$(getvar,clayer)"));
}
