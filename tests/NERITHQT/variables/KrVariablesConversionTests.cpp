// The conversions of stored profile text into the value types of the kit's
// own variables.
#include "variables/KrVariablesConversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using C = CKrVariablesConversion;

struct TruthCase
{
  const wchar_t* text;
  bool expected;
};

const TruthCase kTruthCases[] = {
    {L"ON", true},     {L"on", true},  {L"On", true},     {L"1", true},   {L"true", true},
    {L"TRUE", true},   {L"OFF", false}, {L"0", false},    {L"false", false}, {L"yes", false},
    {L"2", false},     {L"-1", false}, {L"", false},      {L" ON", false}, {L"ONE", false},
};

TEST(VariablesConversion, TruthValuesAcceptOnlyTheThreeWordsInAnyCase)
{
  for (const TruthCase& c : kTruthCases)
  {
    EXPECT_EQ(C::ConvertToODTBOOL(c.text), c.expected) << "text \"" << CKrString(c.text).ansi_str() << "\"";
    EXPECT_EQ(C::ConvertTobool(c.text), c.expected) << "text \"" << CKrString(c.text).ansi_str() << "\"";
  }
}

struct IntCase
{
  const wchar_t* text;
  long long int16;
  long long int8;
  unsigned long long uint32;
};

// The text parsed as a 32-bit signed decimal and narrowed by its low bits.
const IntCase kIntCases[] = {
    {L"12", 12, 12, 12u},
    {L"70000", 4464, 112, 70000u},
    {L"40000", -25536, 64, 40000u},
    {L"65535", -1, -1, 65535u},
    {L"200", 200, -56, 200u},
    {L"300", 300, 44, 300u},
    {L"-1", -1, -1, 4294967295u},
    {L"-32768", -32768, 0, 4294934528u},
    {L"2147483647", -1, -1, 2147483647u},
    {L"3000000000", 0, 0, 0u},    // outside the signed 32-bit range
    {L"12.5", 0, 0, 0u},
    {L"0x10", 0, 0, 0u},
    {L"abc", 0, 0, 0u},
    {L"", 0, 0, 0u},
};

TEST(VariablesConversion, IntegersKeepTheLowBitsOfAThirtyTwoBitDecimal)
{
  for (const IntCase& c : kIntCases)
  {
    const std::string text = CKrString(c.text).ansi_str();
    EXPECT_EQ(C::ConvertToOdInt16(c.text), c.int16) << text;
    EXPECT_EQ(C::ConvertToOdInt8(c.text), c.int8) << text;
    EXPECT_EQ(C::ConvertToOdUInt32(c.text), c.uint32) << text;
  }
}

TEST(VariablesConversion, EnumerationsPassAnyIntegerThrough)
{
  const struct
  {
    const wchar_t* text;
    int expected;
  } cases[] = {{L"25", 25}, {L"-3", -3}, {L"7", 7}, {L"999", 999}, {L"-70000", -70000}, {L"x", 0}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(int(C::ConvertToODTDB_LINEWEIGHT(c.text)), c.expected);
    EXPECT_EQ(int(C::ConvertToODTDB_PROXYIMAGE(c.text)), c.expected);
  }
}

TEST(VariablesConversion, RealsReadTheCLocaleForm)
{
  const struct
  {
    const wchar_t* text;
    double expected;
  } cases[] = {{L"0.55", 0.55}, {L"1e3", 1000.0}, {L"-2.5E-1", -0.25}, {L"abc", 0.0}, {L"", 0.0},
               {L"0,5", 0.0},   {L"12", 12.0}};
  for (const auto& c : cases)
  {
    const std::string text = CKrString(c.text).ansi_str();
    EXPECT_DOUBLE_EQ(C::ConvertToODTUNITLESS4(c.text), c.expected) << text;
    EXPECT_DOUBLE_EQ(C::ConvertToODTDIST(c.text), c.expected) << text;
    EXPECT_DOUBLE_EQ(C::ConvertTodouble(c.text), c.expected) << text;
  }
}

TEST(VariablesConversion, TextKeepsEveryCharacter)
{
  const wchar_t* cases[] = {L"simplex.shx", L"", L"/Users/J\u00fcrgen/Schriften/\u00e9t\u00e9.shx",
                            L"C:\\\u56fe\u7eb8\\\u5b57\u4f53", L"\u0394 \U0001F4D0 tab\there"};
  for (const wchar_t* text : cases)
    EXPECT_EQ(C::ConvertToOdString(text).str(), std::wstring(text));
}
}
