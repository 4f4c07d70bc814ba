// The rich-text prompts with their defaults and options.
#include "ValuePromptFixture.h"

#include <kernel/KrKeywordArray.h>

#include <cmath>

namespace
{
// A default is expected between these two halves. The newline that starts a prompt sits in the
// head, so texts after the tail begin at the bold tag, without the newline GetPrompt puts there.
const CKrString kDefaultHead = L"\nDefault: <font color=\"#1f6fb2\"><b>";
const CKrString kDefaultTail = L"</b></font><br> ";

TEST_F(ValuePromptTest, PlainPromptAndOptionsHead)
{
  EXPECT_EQ(io().GetPrompt(L"Specify point"), CKrString(L"\n<b>Specify point&raquo;</b> "));
  CKrKeywordArray pairs;
  // The second name of a pair is the one the prompt shows. The list stays in force for both
  // prompts that follow.
  pairs.push_back(L"_Close", L"Close");
  pairs.push_back(L"_Undo", L"Undo");
  io().Initget(0, pairs);
  EXPECT_EQ(io().GetPrompt(L"Specify point"),
            CKrString(L"\nOptions: [Close/Undo] or<br><b>Specify point&raquo;</b> "));
  EXPECT_EQ(io().GetPrompt(L"Specify point", L"or pick"),
            CKrString(L"\nOptions: [Close/Undo] or<br><b>Specify point (or pick)&raquo;</b> "));
  // Initget without a list drops the keywords; otherwise the options would still head the last
  // prompt.
  io().Initget(0);
  EXPECT_EQ(io().GetPrompt(L"P"), CKrString(L"\n<b>P&raquo;</b> "));
}

TEST_F(ValuePromptTest, DefaultsOfEveryKind)
{
  const CKrString text(L"abc");
  const CKrString empty;
  const int count = 12;
  const double zero = 0.0;
  EXPECT_EQ(io().GetPromptString(L"Name", &empty), io().GetPrompt(L"Name"));
  EXPECT_EQ(io().GetPromptString(L"Name", nullptr), io().GetPrompt(L"Name"));
  EXPECT_EQ(io().GetPromptString(L"Name", &text), kDefaultHead + L"abc" + kDefaultTail + L"<b>Name&raquo;</b> ");
  // The extra text goes with the default: without one it is dropped, with one it follows the
  // prompt in parentheses, "Count (extra)".
  EXPECT_EQ(io().GetPromptInt(L"Count", nullptr, L"extra"), io().GetPrompt(L"Count"));
  EXPECT_EQ(io().GetPromptInt(L"Count", &count, L"extra"),
            kDefaultHead + L"12" + kDefaultTail + L"<b>Count (extra)&raquo;</b> ");
  // The formatter's text of each default, placed in the default block.
  const CKrUnitsFormatter& units = *io().GetUnitsFormatter();
  // Zero is a default like any other: a null pointer, not the value, means there is none.
  EXPECT_EQ(io().GetPromptReal(L"R", &zero), kDefaultHead + units.FormatReal(0.0) + kDefaultTail + L"<b>R&raquo;</b> ");
  const double length = 2.5;
  EXPECT_EQ(io().GetPromptDist(L"D", &length),
            kDefaultHead + units.FormatLinear(2.5) + kDefaultTail + L"<b>D&raquo;</b> ");
  const OdGePoint3d point(1, 2, 3);
  EXPECT_EQ(io().GetPromptPoint(L"P", &point),
            kDefaultHead + units.FormatPoint(point) + kDefaultTail + L"<b>P&raquo;</b> ");
}

// A default the formatter has no text for gives no prompt text at all
// rather than a default block that shows "nan".
TEST_F(ValuePromptTest, ADefaultWithoutATextGivesTheEmptyText)
{
  const double nan = std::nan("");
  const double infinite = HUGE_VAL;
  const OdGePoint3d point(1, nan, 0);
  const OdGePoint2d flat(infinite, 0);
  const OdGePoint2d good(1.5, 2);
  EXPECT_EQ(CKrString(), io().GetPromptReal(L"R", &nan));
  EXPECT_EQ(CKrString(), io().GetPromptDist(L"D", &infinite));
  EXPECT_EQ(CKrString(), io().GetPromptAngle(L"A", &nan, false));
  EXPECT_EQ(CKrString(), io().GetPromptPoint(L"P", &point));
  EXPECT_EQ(CKrString(), io().GetPromptPoint(L"P", &flat));
  const CKrUnitsFormatter& units = *io().GetUnitsFormatter();
  // The counterpart to the infinite 2D point: a finite one has a text, its two lengths joined by a
  // comma without a space and with no third coordinate.
  EXPECT_EQ(io().GetPromptPoint(L"P", &good),
            kDefaultHead + units.FormatLinear(1.5) + L"," + units.FormatLinear(2) + kDefaultTail +
                L"<b>P&raquo;</b> ");
}

TEST_F(ValuePromptTest, FullTurnFollowsAunits)
{
  const double turn = 2.0 * M_PI;
  // A full turn must not read as a zero angle: it is 360 under AUNITS 0 and 1, 400 under 2, and a
  // bearing under 4. The value 3 has no row.
  const struct
  {
    int aunits;
    const wchar_t* text;
  } cases[] = {{0, L"360"}, {1, L"360d"}, {2, L"400g"}, {4, L"N 90d E"}};
  for (const auto& c : cases)
  {
    db().setAUNITS(OdInt16(c.aunits));
    EXPECT_EQ(io().GetPromptAngle(L"A", &turn, false), kDefaultHead + c.text + kDefaultTail + L"<b>A&raquo;</b> ")
        << c.aunits;
  }
  // The loop leaves AUNITS at 4, so it is set back before another angle is formatted.
  db().setAUNITS(1);
  const double almost = std::nextafter(turn, 0.0);
  EXPECT_NE(io().GetPromptAngle(L"A", &almost, false).find(L"360d"), 0) << "only the exact full turn is special";
}

TEST_F(ValuePromptTest, KeywordAndConfirmationForms)
{
  const CKrString yes(L"Yes");
  EXPECT_EQ(io().GetPromptKeyword(nullptr, nullptr), CKrString(L"\nOptions: <br><b>Specify option&raquo;</b> "));
  CKrKeywordArray pairs;
  pairs.push_back(L"_Yes", L"Yes");
  pairs.push_back(L"_No", L"No");
  io().Initget(0, pairs);
  // Here the first argument is the default; in the loop below the question comes first and the
  // default second.
  EXPECT_EQ(io().GetPromptKeyword(&yes, nullptr),
            kDefaultHead + L"Yes" + kDefaultTail + L"Options: Yes or No<br><b>Specify option&raquo;</b> ");
  // With a default, a question that ends in neither a full stop nor a question mark gets a full
  // stop: "Delete it" becomes "Delete it.". Without a default it stays as given.
  const struct
  {
    const wchar_t* question;
    bool withDefault;
    const wchar_t* shown;
  } cases[] = {{L"Delete it", true, L"Delete it."},
               {L"Delete it?", true, L"Delete it?"},
               {L"Done.", true, L"Done."},
               {L"Delete it", false, L"Delete it"}};
  for (const auto& c : cases)
  {
    const CKrString prompt = io().GetPromptKeyword(c.question, c.withDefault ? &yes : nullptr);
    EXPECT_NE(prompt.find(L"Confirm: <b>" + CKrString(c.shown) + L"</b><br><b>Specify Yes or No&raquo;</b> "), -1)
        << prompt.ansi_str();
  }
}

TEST_F(ValuePromptTest, TextFromUsersAndDrawingsIsEscaped)
{
  const CKrString name(L"<b>A&B</b>");
  const CKrString prompt = io().GetPromptString(L"Block <name>", &name, L"x\"y");
  // Each character is escaped once: were the ampersand replaced after the brackets, the ampersands
  // of their entities would be escaped again. The prompt's own tags stay as they are.
  EXPECT_EQ(prompt, kDefaultHead + L"&lt;b&gt;A&amp;B&lt;/b&gt;" + kDefaultTail +
                        L"<b>Block &lt;name&gt; (x&quot;y)&raquo;</b> ");
  CKrKeywordArray pairs;
  pairs.push_back(L"_Layer", L"<Layer>");
  io().Initget(0, pairs);
  EXPECT_NE(io().GetPrompt(L"P").find(L"[&lt;Layer&gt;]"), -1);
  EXPECT_NE(io().GetPromptKeyword(L"Q", nullptr).find(L"Specify &lt;Layer&gt;"), -1);
}
} // namespace
