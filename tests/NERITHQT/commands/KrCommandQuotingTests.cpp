// Values written into LISP expressions and onto the command line arrive
// whole: blanks, quotes, backslashes and characters beyond ASCII included.
#include "commands/KrCommandQuoting.h"

#include <gtest/gtest.h>

namespace
{
// Runs one table of texts through both quoting functions and compares the results exactly. In the
// table each LISP string is quoted, while a command line value stays bare unless it is empty or
// holds a blank, a double quote, a semicolon or a control character. Each row becomes a test of
// its own.
struct QuoteCase
{
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  const wchar_t* text;
  const wchar_t* lisp;
  const wchar_t* commandLine;
};

// A lone backslash stays single in the bare command line value but is doubled once a blank forces
// quotes, as in C:\My Plans. The control character row splits its literal because the hex escape
// would otherwise take in the b that follows.
const QuoteCase kQuoteCases[] = {
    {"PlainPath", L"/home/ann/plan.dxf", L"\"/home/ann/plan.dxf\"", L"/home/ann/plan.dxf"},
    {"Blank", L"/home/ann/my plans/a.dxf", L"\"/home/ann/my plans/a.dxf\"", L"\"/home/ann/my plans/a.dxf\""},
    {"DoubleQuote", L"/tmp/say \"hi\".lsp", L"\"/tmp/say \\\"hi\\\".lsp\"", L"\"/tmp/say \\\"hi\\\".lsp\""},
    {"QuoteWithoutBlank", L"/tmp/a\"b.scr", L"\"/tmp/a\\\"b.scr\"", L"\"/tmp/a\\\"b.scr\""},
    {"BackslashAlone", L"/tmp/back\\slash.dxf", L"\"/tmp/back\\\\slash.dxf\"", L"/tmp/back\\slash.dxf"},
    {"BackslashAndBlank", L"C:\\My Plans\\a.dwg", L"\"C:\\\\My Plans\\\\a.dwg\"", L"\"C:\\\\My Plans\\\\a.dwg\""},
    {"Semicolon", L"/tmp/a;b.dxf", L"\"/tmp/a;b.dxf\"", L"\"/tmp/a;b.dxf\""},
    {"LineFeed", L"/tmp/a\nb.lsp", L"\"/tmp/a\\nb.lsp\"", L"\"/tmp/a\\nb.lsp\""},
    {"OtherControl", L"/tmp/a\x01" L"b", L"\"/tmp/a\\x01b\"", L"\"/tmp/a\\x01b\""},
    {"NonAscii", L"/tmp/Pl\u00e4ne/\u56f3\u9762.dxf", L"\"/tmp/Pl\u00e4ne/\u56f3\u9762.dxf\"",
     L"/tmp/Pl\u00e4ne/\u56f3\u9762.dxf"},
    {"NonAsciiWithBlank", L"/tmp/\u00c9t\u00e9 1.dxf", L"\"/tmp/\u00c9t\u00e9 1.dxf\"", L"\"/tmp/\u00c9t\u00e9 1.dxf\""},
    {"Empty", L"", L"\"\"", L"\"\""},
};

class Quoting : public ::testing::TestWithParam<QuoteCase>
{
};

TEST_P(Quoting, LispStringAndCommandLineValue)
{
  const QuoteCase& c = GetParam();
  EXPECT_EQ(KrQuoteLispString(c.text).str(), std::wstring(c.lisp));
  EXPECT_EQ(KrQuoteCommandLineValue(c.text).str(), std::wstring(c.commandLine));
}

INSTANTIATE_TEST_SUITE_P(Texts, Quoting, ::testing::ValuesIn(kQuoteCases),
                         [](const ::testing::TestParamInfo<QuoteCase>& info) { return std::string(info.param.name); });
} // namespace
