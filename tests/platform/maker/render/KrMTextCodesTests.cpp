// A multi-line text's format codes read as pieces and written back: groups
// keep their format to their end, escapes are characters, relative heights
// multiply, stacks split at their mark, and codes that change nothing shown
// are kept as written.
#include <maker/KrMTextCodes.h>

#include <gtest/gtest.h>

namespace
{
// One line a piece: "kind text|family b i u height scale colour".
std::string described(const std::vector<CKrMTextLine>& paragraphs)
{
  std::string out;
  for (const CKrMTextLine& line : paragraphs)
  {
    out += "[";
    for (const CKrMTextPiece& piece : line)
    {
      const CKrMTextFormat& f = piece.format;
      const char* kinds[] = {"text", "stack", "code"};
      const QString text = piece.kind == CKrMTextPiece::kStack ? piece.top + piece.stackKind + piece.bottom : piece.text;
      out += QStringLiteral("(%1 %2|%3%4%5%6 %7 %8 %9)")
                 .arg(QLatin1String(kinds[piece.kind]), text, f.family, f.bold ? "b" : "", f.italic ? "i" : "",
                      f.underline ? "u" : "")
                 .arg(f.height)
                 .arg(f.scale)
                 .arg(f.colour)
                 .toStdString();
    }
    out += "]";
  }
  return out;
}
} // namespace

TEST(MTextCodes, ContentsReadAsPiecesOfTheirFormat)
{
  const struct
  {
    const char* contents;
    const char* pieces;
  } cases[] = {
      {"plain", "[(text plain| 0 1 0)]"},
      // A column break ends its paragraph too; its code stands at the next one's start.
      {"a\\Pb\\Nc", "[(text a| 0 1 0)][(text b| 0 1 0)][(code \\N| 0 1 0)(text c| 0 1 0)]"},
      {"{\\fSerif|b1|i1;x}y", "[(text x|Serifbi 0 1 0)(text y| 0 1 0)]"},
      {"\\Lon\\loff", "[(text on|u 0 1 0)(text off| 0 1 0)]"},
      {"{\\H4;a{\\H0.5x;b}c}", "[(text a| 4 1 0)(text b| 4 0.5 0)(text c| 4 1 0)]"},
      {"{\\C1;r}\\C300;n", "[(text r| 0 1 1)(text n| 0 1 0)]"},
      {"\\S1/2;\\S3^4;\\S5#6;", "[(stack 1/2| 0 1 0)(stack 3^4| 0 1 0)(stack 5#6| 0 1 0)]"},
      {"\\\\ \\{x\\} \\~y", "[(text \\ {x}  y| 0 1 0)]"},
      {"\\A1;\\Q15;t", "[(code \\A1;| 0 1 0)(code \\Q15;| 0 1 0)(text t| 0 1 0)]"},
      {"\\U+0041}}", "[(text A| 0 1 0)]"}, // unmatched closing braces change nothing
      {"\\Fromans.shx;s", "[(text s|romans 0 1 0)]"},
      // A number's value without its ';' ends where the number does: the
      // text after it is text, up to a ';' far on.
      {"{\\C1BBB} CCC DDD;EEE", "[(text BBB| 0 1 1)(text  CCC DDD;EEE| 0 1 0)]"},
      {"\\H2.5xbig;\\C3;c", "[(text big;| 0 2.5 0)(text c| 0 2.5 3)]"},
      {"\\W0.8\\T1.1Q", "[(code \\W0.8| 0 1 0)(code \\T1.1| 0 1 0)(text Q| 0 1 0)]"},
      // A line end in the contents breaks its line.
      {"a\nb", "[(text a| 0 1 0)][(text b| 0 1 0)]"},
      // Special codes stay as typed when read for editing.
      {"34%%d", "[(text 34%%d| 0 1 0)]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(described(KrMTextParagraphs(QString::fromUtf8(c.contents))), c.pieces) << c.contents;
}

TEST(MTextCodes, PiecesWrittenBackReadAsTheSamePieces)
{
  for (const char* contents : {"{\\fSerif|b1;x}y\\P{\\H2;\\C3;\\L z}", "\\S1/2; a\\\\b\\{", "{\\H4;a{\\H0.5x;b}}",
                               "\\A1;t{\\Q15;u}", "\\pxi-3,l4t4;\xe2\x80\xa2^Iitem", "a\\Nb\\Pc"})
  {
    const std::vector<CKrMTextLine> read = KrMTextParagraphs(QString::fromUtf8(contents));
    const QString written = KrMTextContentsOf(read, QStringLiteral("Serif"));
    EXPECT_EQ(described(KrMTextParagraphs(written)), described(read)) << contents << " written as "
                                                                      << written.toStdString();
  }
  // Bold and italic pieces without a family name the family given.
  CKrMTextPiece bold;
  bold.text = QStringLiteral("B");
  bold.format.bold = true;
  EXPECT_EQ(KrMTextContentsOf({{bold}}, QStringLiteral("txt")), QStringLiteral("{\\ftxt|b1;B}"));
}

TEST(MTextCodes, OnlyCodesThatChangeHowPiecesLookAreFormat)
{
  EXPECT_FALSE(KrMTextHasFormat(QStringLiteral("a\\Pb \\{x\\}")));
  EXPECT_FALSE(KrMTextHasFormat(QStringLiteral("\\A1;aligned")));
  EXPECT_TRUE(KrMTextHasFormat(QStringLiteral("{\\C1;a}")));
  EXPECT_TRUE(KrMTextHasFormat(QStringLiteral("\\S1/2;")));
  // Paragraph codes and tabs lay out lines without changing how pieces look.
  EXPECT_FALSE(KrMTextHasFormat(QStringLiteral("\\pxqr;a^Ib")));
  EXPECT_TRUE(KrMTextHasParagraphLayout(QStringLiteral("\\pxqr;a")));
  EXPECT_TRUE(KrMTextHasParagraphLayout(QStringLiteral("a^Ib")));
  EXPECT_FALSE(KrMTextHasParagraphLayout(QStringLiteral("\\A1;a\\Pb")));
  // A tab reads as one, and is written back in caret notation.
  const std::vector<CKrMTextLine> tabbed = KrMTextParagraphs(QStringLiteral("a^Ib"));
  ASSERT_EQ(tabbed.size(), 1u);
  ASSERT_EQ(tabbed[0].size(), 1u);
  EXPECT_EQ(tabbed[0][0].text, QStringLiteral("a\tb"));
  EXPECT_EQ(KrMTextContentsOf(tabbed, QStringLiteral("Serif")), QStringLiteral("a^Ib"));
}

// Read for showing, the special codes are the signs they stand for, the
// toggles underline and overline; a '%' of no code is a character.
TEST(MTextCodes, SpecialCodesShowAsTheirSigns)
{
  const struct
  {
    const char* contents;
    const char* pieces;
  } cases[] = {
      {"34%%d %%c10 %%p0.1 100%%%", "[(text 34\xc2\xb0 \xe2\x8c\x80" "10 \xc2\xb1" "0.1 100%| 0 1 0)]"},
      {"%%D%%C%%P", "[(text \xc2\xb0\xe2\x8c\x80\xc2\xb1| 0 1 0)]"},
      {"a%%ub%%uc", "[(text a| 0 1 0)(text b|u 0 1 0)(text c| 0 1 0)]"},
      {"%%065%%x", "[(text A%%x| 0 1 0)]"},
      {"5% of %%", "[(text 5% of %%| 0 1 0)]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(described(KrMTextParagraphs(QString::fromUtf8(c.contents), true)), c.pieces) << c.contents;
  EXPECT_TRUE(KrMTextHasFormat(QStringLiteral("%%uunder")));
  EXPECT_FALSE(KrMTextHasFormat(QStringLiteral("34%%d")));
  EXPECT_EQ(KrTextWithSigns(QStringLiteral("%%uR%%u=%%c5%%o")), QString::fromUtf8("R=\xe2\x8c\x80" "5"));
  EXPECT_TRUE(KrTextHasToggles(QStringLiteral("a%%ob")));
  EXPECT_FALSE(KrTextHasToggles(QStringLiteral("%%%uo")));
}
