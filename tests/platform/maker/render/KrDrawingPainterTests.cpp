// The text that multi-line text shows once its formatting codes are read.
#include <maker/KrDrawingPainter.h>

#include <gtest/gtest.h>

namespace
{
struct LinesCase
{
  const char* name;
  const char* contents;
  QStringList lines;
};

TEST(DrawingPainter, MultiLineTextShowsItsPlainLines)
{
  const LinesCase cases[] = {
      {"Plain", "Block with Wipeout", {QStringLiteral("Block with Wipeout")}},
      {"ParagraphBreak", "first\\Psecond", {QStringLiteral("first"), QStringLiteral("second")}},
      {"ColumnBreakKeepsWhatFollows", "left\\Nright", {QStringLiteral("left"), QStringLiteral("right")}},
      {"TrailingColumnBreak", "end\\N", {QStringLiteral("end"), QString()}},
      {"FontAndHeightCodes", "{\\fArial|b1;\\H2.5x;big} text", {QStringLiteral("big text")}},
      {"ColourCode", "\\C1;red", {QStringLiteral("red")}},
      {"Switches", "\\Lunder\\l \\Oover\\o", {QStringLiteral("under over")}},
      {"Stacked", "1\\S1^2; in", {QStringLiteral("11/2 in")}},
      {"EscapedCharacters", "a\\\\b \\{c\\}", {QStringLiteral("a\\b {c}")}},
      {"HardBlank", "x\\~y", {QStringLiteral("x y")}},
      {"UnicodeEscape", "90\\U+00B0", {QStringLiteral("90\u00b0")}},
      {"UnfinishedValueCode", "text\\H2", {QStringLiteral("text")}},
      {"LoneBackslashAtEnd", "end\\", {QStringLiteral("end\\")}},
  };
  for (const LinesCase& c : cases)
    EXPECT_EQ(CKrDrawingPainter::MTextLines(QString::fromUtf8(c.contents)), c.lines) << c.name;
}
} // namespace
