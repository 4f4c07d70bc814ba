// TEXT, MTEXT, -STYLE and -LINETYPE driven through a prompt interface that
// answers from a queue; the placement computations of the text commands;
// the format buttons of the text dialog.
#include "CommandInputFakes.h"
#include "ModuleFolder.h"

#include "KrMTextDialog.h"
#include "KrTextLayout.h"
#include "KrTextStyleDialog.h"

#include <kernel/KrDialog.h>
#include <maker/KrQtColorPicker.h>

#include <kit/DbLine.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>

#include <cmath>
#include <fstream>
#include <string>

namespace
{
// Angles in this code are in radians, both as answers and as expected values. The obliquing angle
// of a text style is the exception: it is entered in degrees and stored in radians, so those
// checks convert with kPi / 180.
const double kPi = 3.14159265358979323846;
// run() looks commands up in this group alone, so a command registered under the same name in
// another group is not found by mistake.
const OdString kGroup(L"KRCommands");
typedef std::vector<Answer> Answers;

std::string narrow(const OdString& s) { return s.toUtf8(); }

// ---------------------------------------------------------------------------
// Placement

TEST(TextLayout, JustificationsHaveTheirModesAndPrompts)
{
  struct Case
  {
    const char* keyword;
    OdDb::TextHorzMode horizontal;
    OdDb::TextVertMode vertical;
    const char* prompt;
  };
  const Case cases[] = {
      {"Left", OdDb::kTextLeft, OdDb::kTextBase, "Specify start point of text"},
      {"align", OdDb::kTextAlign, OdDb::kTextBase, "Specify first endpoint of text baseline"},
      {"Fit", OdDb::kTextFit, OdDb::kTextBase, "Specify first endpoint of text baseline"},
      {"Center", OdDb::kTextCenter, OdDb::kTextBase, "Specify center point of text"},
      {"Middle", OdDb::kTextMid, OdDb::kTextBase, "Specify middle point of text"},
      {"Right", OdDb::kTextRight, OdDb::kTextBase, "Specify right endpoint of text baseline"},
      {"TL", OdDb::kTextLeft, OdDb::kTextTop, "Specify top-left point of text"},
      {"mc", OdDb::kTextCenter, OdDb::kTextVertMid, "Specify middle-center point of text"},
      {"BR", OdDb::kTextRight, OdDb::kTextBottom, "Specify bottom-right point of text"},
  };
  for (const Case& c : cases)
  {
    const CKrTextJustification* j = KrTextJustificationNamed(QString::fromLatin1(c.keyword));
    ASSERT_NE(j, nullptr) << c.keyword;
    EXPECT_EQ(j->horizontal, c.horizontal) << c.keyword;
    EXPECT_EQ(j->vertical, c.vertical) << c.keyword;
    EXPECT_EQ(KrTextPointPrompt(*j).toStdString(), c.prompt);
  }
  EXPECT_EQ(KrTextJustificationNamed(QStringLiteral("Top")), nullptr);
  int count = 0;
  KrTextJustifications(count);
  EXPECT_EQ(count, 15);
}

// The step to the next line is 5/3 of the height, here 3 * 5 / 3 = 5, taken at right angles to the
// baseline along (sin r, -cos r). At r = 0 that is (0, -5), so (1, 2) goes to (1, -3); at a
// quarter turn it is (5, 0), giving (6, 2). The elevation must come through exactly, hence the
// comparison without a tolerance.
TEST(TextLayout, NextLinesGoBelowAlongTheRotation)
{
  struct Case
  {
    double rotation;
    OdGePoint3d expected; // from (1, 2, 3), height 3: a step of 5
  };
  const Case cases[] = {{0.0, {1, -3, 3}}, {kPi / 2.0, {6, 2, 3}}, {kPi, {1, 7, 3}}, {-kPi / 2.0, {-4, 2, 3}}};
  for (const Case& c : cases)
  {
    const OdGePoint3d next = KrTextNextLine(OdGePoint3d(1, 2, 3), 3.0, c.rotation);
    EXPECT_NEAR(next.x, c.expected.x, 1e-12) << c.rotation;
    EXPECT_NEAR(next.y, c.expected.y, 1e-12) << c.rotation;
    EXPECT_EQ(next.z, 3.0);
  }
}

// The width of a text is estimated as 0.7 * height * width factor for each character. Aligned text
// solves this for the height: four characters over 10 units give 10 / (4 * 0.7) = 10 / 2.8, and
// half of that at width factor 2. Fitted text keeps its height and solves for the width factor:
// five characters of height 2 are 7 wide, so the factor is 10 / 7.
TEST(TextLayout, AlignedAndFittedSizesFillTheBaseline)
{
  const OdGePoint3d a(0, 0, 0), b(6, 8, 0); // 10 long
  EXPECT_NEAR(KrAlignedTextHeight(a, b, 4, 1.0), 10.0 / 2.8, 1e-12);
  EXPECT_NEAR(KrAlignedTextHeight(a, b, 4, 2.0), 10.0 / 5.6, 1e-12);
  EXPECT_NEAR(KrFittedWidthFactor(a, b, 5, 2.0), 10.0 / 7.0, 1e-12);
  // Nothing to size: no characters, one point twice, no height.
  EXPECT_EQ(KrAlignedTextHeight(a, b, 0, 1.0), 0.0);
  // A zero result tells the caller that no size can be computed, so neither a zero length nor a
  // zero divisor turns into a height of zero drawn by accident or an infinite factor.
  EXPECT_EQ(KrAlignedTextHeight(a, a, 3, 1.0), 0.0);
  EXPECT_EQ(KrFittedWidthFactor(a, b, 3, 0.0), 0.0);
  EXPECT_EQ(KrFittedWidthFactor(b, b, 3, 1.0), 0.0);
}

// The two corners may come in either order. They are measured along the rotated text direction,
// the frame's extent in that direction becomes the width, and the location is the frame's corner,
// edge or centre named by the attachment, not the first point picked. The elevation comes from the
// first corner, as the BottomRight case shows with z = 2 against 0. In the turned case the text
// runs along +y and its up side is -x, so the top left is (-4, 0) and the width is the 10 units in
// y.
TEST(TextLayout, MTextFramesPlaceTheAttachmentPoint)
{
  struct Case
  {
    const char* name;
    OdGePoint3d first, opposite;
    double rotation;
    OdDbMText::AttachmentPoint attachment;
    OdGePoint3d location;
    double width;
  };
  const Case cases[] = {
      {"TopLeftDownRight", {0, 10, 0}, {20, 0, 0}, 0.0, OdDbMText::kTopLeft, {0, 10, 0}, 20},
      {"TopLeftUpLeft", {20, 0, 0}, {0, 10, 0}, 0.0, OdDbMText::kTopLeft, {0, 10, 0}, 20},
      {"MiddleCenter", {0, 0, 0}, {10, -4, 0}, 0.0, OdDbMText::kMiddleCenter, {5, -2, 0}, 10},
      {"BottomRight", {0, 0, 2}, {10, 4, 0}, 0.0, OdDbMText::kBottomRight, {10, 0, 2}, 10},
      // Turned a quarter: the lines run up, the frame's top is on the left.
      {"TurnedTopLeft", {0, 0, 0}, {-4, 10, 0}, kPi / 2.0, OdDbMText::kTopLeft, {-4, 0, 0}, 10},
  };
  for (const Case& c : cases)
  {
    const CKrMTextFrame frame = KrMTextFrame(c.first, c.opposite, c.rotation, c.attachment);
    EXPECT_NEAR(frame.location.x, c.location.x, 1e-9) << c.name;
    EXPECT_NEAR(frame.location.y, c.location.y, 1e-9) << c.name;
    EXPECT_EQ(frame.location.z, c.location.z) << c.name;
    EXPECT_NEAR(frame.width, c.width, 1e-9) << c.name;
  }
  // Attachment names ignore case too. 0 means no such name; "Left" is a justification of TEXT but
  // not an attachment of MTEXT.
  EXPECT_EQ(KrMTextAttachmentNamed(QStringLiteral("mr")), int(OdDbMText::kMiddleRight));
  EXPECT_EQ(KrMTextAttachmentNamed(QStringLiteral("Left")), 0);
}

// After C++ escaping, the break is a backslash followed by P. In "c:\\Pictures" the first
// backslash escapes the second, so the P after them is plain text; a bare search for the pair
// would cut the path in two. Empty lines between two breaks are kept, and format codes stay inside
// their line untouched. Joining must give back the exact input, which is checked with the same
// table.
TEST(TextLayout, ParagraphBreaksSplitButEscapedBackslashesDoNot)
{
  struct Case
  {
    const char* contents;
    QStringList lines;
  };
  const Case cases[] = {
      {"one", {"one"}},
      {"one\\Ptwo", {"one", "two"}},
      {"a\\P\\Pb", {"a", "", "b"}},
      {"path c:\\\\Pictures", {"path c:\\\\Pictures"}},
      {"{\\H2;big}\\P\\S1/2;", {"{\\H2;big}", "\\S1/2;"}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(KrMTextSplitLines(QString::fromUtf8(c.contents)), c.lines) << c.contents;
    EXPECT_EQ(KrMTextJoinLines(c.lines), QString::fromUtf8(c.contents)) << c.contents;
  }
}

// ---------------------------------------------------------------------------
// The commands

class TextRun : public StagedModules
{
protected:
  // The base class must be set up before the module can be loaded. If the load fails, the fatal
  // assertion leaves SetUp and googletest skips the test body, so no test runs with a null
  // database.
  void SetUp() override
  {
    StagedModules::SetUp();
    m_module = load(OdString(L"KRCommands"));
    ASSERT_FALSE(m_module.isNull());
    database = freshDrawing();
    // Cases that answer the height prompt with Enter, and multi-line texts that never change the
    // height, expect this 2.5.
    database->setTEXTSIZE(2.5);
    context.io = &io;
    context.database = database.get();
  }
  // The smart pointers are released here because the fixture's members are destroyed only after
  // TearDown has returned. The drawing goes first, then the module, and the base class cleans up
  // when neither is held by the fixture any more.
  void TearDown() override
  {
    database.release();
    m_module.release();
    StagedModules::TearDown();
  }

  // Runs one command from start to end on the queued answers. Answers, output and the ranOut flag
  // are replaced on each call, so a test may run several commands on the same drawing and still
  // check the messages of the last one by itself.
  void run(const wchar_t* name, const Answers& answers)
  {
    OdEdCommandPtr cmd = odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames, kGroup);
    ASSERT_FALSE(cmd.isNull()) << narrow(OdString(name));
    io.answers.assign(answers.begin(), answers.end());
    io.output.clear();
    io.ranOut = false;
    // One undo record is opened before the command starts, so a single undo() takes back what the
    // whole command did.
    database->startUndoRecord();
    // A command that leaves by throwing OdEdCancel has ended in an ordinary way, and the caller
    // goes on to check the drawing. Other exceptions pass through and fail the test.
    try
    {
      odedRegCmds()->executeCommand(cmd.get(), &context);
    }
    catch (const OdEdCancel&)
    {
    }
    // A case must supply each answer the command asks for, including the final Enter that closes
    // its loop. Without this check a missing answer would show up only as a puzzling difference in
    // the drawing.
    EXPECT_FALSE(io.ranOut) << "the command asked for more than the case gives";
  }

  // Looks in the output of the latest run, since run() clears what was there before.
  bool wrote(const char* text) const { return io.output.contains(QString::fromUtf8(text)); }

  // Adds a style without making it current; the caller sets TEXTSTYLE itself. A height other than
  // zero makes the style's height fixed, and zero leaves it to be given with each text.
  OdDbObjectId addStyle(const wchar_t* name, double height)
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(name));
    style->setTextSize(height);
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject(OdDb::kForWrite));
    return table->add(style.get());
  }

  OdDbDatabasePtr database;
  // OdStaticRxObject lets reference-counted classes live as plain members: smart pointers to them
  // may come and go during a command, but dropping the last reference does not delete them. They
  // must therefore not be used after the fixture is gone.
  OdStaticRxObject<QueueUserIO> io;
  OdStaticRxObject<QueueContext> context;
  OdRxModulePtr m_module;
};

struct TextCase
{
  const char* name;
  Answers answers;
  // The position is the lower left start of the text, which for justified text is computed and
  // differs from the point picked. The alignment is compared when the text is not left-justified
  // on the baseline; the other cases leave it at the origin.
  OdGePoint3d position, alignment;
  double height, rotation, widthFactor;
  OdDb::TextHorzMode horizontal;
  OdDb::TextVertMode vertical;
  const char* string;
  const char* message; // or null
};

class TextPlacement : public TextRun, public ::testing::WithParamInterface<TextCase>
{
};

// Each case starts from a fresh drawing and must leave exactly one text in it, so a refused answer
// may not leave a half-made entity behind. The count is asserted before texts[0] is touched.
TEST_P(TextPlacement, DrawsTheTextOfTheAnswers)
{
  const TextCase& c = GetParam();
  run(L"TEXT", c.answers);
  const auto texts = entitiesOf<OdDbText>(database.get());
  ASSERT_EQ(texts.size(), 1u) << io.output.toStdString();
  const OdDbTextPtr& text = texts[0];
  EXPECT_EQ(narrow(text->textString()), c.string);
  EXPECT_EQ(text->horizontalMode(), c.horizontal);
  EXPECT_EQ(text->verticalMode(), c.vertical);
  EXPECT_NEAR(text->height(), c.height, 1e-9);
  EXPECT_NEAR(text->rotation(), c.rotation, 1e-9);
  EXPECT_NEAR(text->widthFactor(), c.widthFactor, 1e-9);
  EXPECT_TRUE(text->position().isEqualTo(c.position, OdGeTol(1e-9))) << text->position().x << "," << text->position().y;
  // Text with default alignment is placed by its position alone, so its alignment point is not
  // compared.
  if (!text->isDefaultAlignment())
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(c.alignment, OdGeTol(1e-9)));
  EXPECT_EQ(text->textStyle(), database->getTextStyleStandardId());
  if (c.message)
    EXPECT_TRUE(wrote(c.message)) << io.output.toStdString();
}

// Answer::kw takes a zero-based index into the keywords of the prompt being answered. At the first
// prompt 0 leads to the justifications and 1 to the style; among the justifications 0 is Align, 1
// Fit, 4 Right and 9 MC. Expected sizes follow the 0.7 rule: "abc" at height 1 is 2.1 wide, so
// right-justified at x = 10 it starts at 7.9; "abcd" aligned over 14 units gets height 14 / 2.8 =
// 5; "ab" of height 2 fitted into 7 units gets factor 7 / 2.8 = 2.5. Aligned text is asked for
// neither height nor rotation, fitted text for the height alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextPlacement,
    ::testing::Values(
        TextCase{"LeftWithDefaultRotation",
                 {Answer::pt(10, 20), Answer::num(2), Answer::enter(), Answer::str("Hello world"), Answer::enter()},
                 {10, 20, 0}, {0, 0, 0}, 2, 0, 1, OdDb::kTextLeft, OdDb::kTextBase, "Hello world", nullptr},
        TextCase{"HeightOfferedFromTextSize",
                 {Answer::pt(0, 0), Answer::enter(), Answer::num(kPi / 2), Answer::str("A"), Answer::enter()},
                 {0, 0, 0}, {0, 0, 0}, 2.5, kPi / 2, 1, OdDb::kTextLeft, OdDb::kTextBase, "A", nullptr},
        TextCase{"MiddleCenterTurned",
                 {Answer::kw(0), Answer::kw(9), Answer::pt(5, 5), Answer::num(2), Answer::num(kPi / 2),
                  Answer::str("AB"), Answer::enter()},
                 // 2.8 wide and 2 high about (5, 5), turned a quarter.
                 {6, 3.6, 0}, {5, 5, 0}, 2, kPi / 2, 1, OdDb::kTextCenter, OdDb::kTextVertMid, "AB", nullptr},
        TextCase{"RightOnTheBaseline",
                 {Answer::kw(0), Answer::kw(4), Answer::pt(10, 0), Answer::num(1), Answer::enter(), Answer::str("abc"),
                  Answer::enter()},
                 {7.9, 0, 0}, {10, 0, 0}, 1, 0, 1, OdDb::kTextRight, OdDb::kTextBase, "abc", nullptr},
        TextCase{"AlignedBetweenTwoPoints",
                 {Answer::kw(0), Answer::kw(0), Answer::pt(0, 0), Answer::pt(0, 14), Answer::str("abcd"),
                  Answer::enter()},
                 {0, 0, 0}, {0, 14, 0}, 5, kPi / 2, 1, OdDb::kTextAlign, OdDb::kTextBase, "abcd", nullptr},
        TextCase{"FittedBetweenTwoPoints",
                 {Answer::kw(0), Answer::kw(1), Answer::pt(0, 0), Answer::pt(7, 0), Answer::num(2), Answer::str("ab"),
                  Answer::enter()},
                 {0, 0, 0}, {7, 0, 0}, 2, 0, 2.5, OdDb::kTextFit, OdDb::kTextBase, "ab", nullptr},
        TextCase{"ZeroAndNegativeHeightsAreAskedAgain",
                 {Answer::pt(1, 1), Answer::num(0), Answer::num(-3), Answer::num(4), Answer::enter(), Answer::str("x"),
                  Answer::enter()},
                 {1, 1, 0}, {0, 0, 0}, 4, 0, 1, OdDb::kTextLeft, OdDb::kTextBase, "x",
                 "The height must be greater than zero."},
        TextCase{"AlignPointsThatCoincideAreAskedAgain",
                 {Answer::kw(0), Answer::kw(0), Answer::pt(2, 2), Answer::pt(2, 2), Answer::pt(9, 2),
                  Answer::str("abcdefghij"), Answer::enter()},
                 {2, 2, 0}, {9, 2, 0}, 1, 0, 1, OdDb::kTextAlign, OdDb::kTextBase, "abcdefghij",
                 "The endpoints must differ."},
        TextCase{"UnknownStyleIsAskedAgain",
                 {Answer::kw(1), Answer::str("Nope"), Answer::str("standard"), Answer::pt(0, 0), Answer::num(1),
                  Answer::enter(), Answer::str("s"), Answer::enter()},
                 {0, 0, 0}, {0, 0, 0}, 1, 0, 1, OdDb::kTextLeft, OdDb::kTextBase, "s",
                 "Cannot find the text style \"Nope\"."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// With height 3 the lines are 3 * 5 / 3 = 5 apart, so they lie at y = 10, 5 and 0. The height
// answered becomes the new TEXTSIZE and is offered next time. The three texts are separate
// entities, yet one undo removes them all.
TEST_F(TextRun, LinesGoBelowEachOtherAsOneUndoStepAndTextSizeKeepsTheHeight)
{
  run(L"TEXT", {Answer::pt(0, 10), Answer::num(3), Answer::enter(), Answer::str("first line"),
                Answer::str("second"), Answer::str("third"), Answer::enter()});
  const auto texts = entitiesOf<OdDbText>(database.get());
  ASSERT_EQ(texts.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(texts[i]->position().y, 10.0 - 5.0 * i, 1e-9) << i;
  EXPECT_EQ(narrow(texts[1]->textString()), "second");
  EXPECT_DOUBLE_EQ(database->getTEXTSIZE(), 3.0);
  database->undo();
  EXPECT_EQ(entitiesOf<OdDbText>(database.get()).size(), 0u);
}

TEST_F(TextRun, AStyleWithItsOwnHeightIsNotAskedForOne)
{
  const OdDbObjectId notes = addStyle(L"Notes", 4.0);
  database->setTEXTSTYLE(notes);
  // The Enter after the point answers the rotation, because the height prompt must be left out. If
  // the command did ask for a height, the answers would shift by one and the queue would run
  // short.
  run(L"DTEXT", {Answer::pt(0, 0), Answer::enter(), Answer::str("fixed"), Answer::enter()});
  const auto texts = entitiesOf<OdDbText>(database.get());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_DOUBLE_EQ(texts[0]->height(), 4.0);
  EXPECT_EQ(texts[0]->textStyle(), notes);
  // The fixed height of the style is used for the text but not written to TEXTSIZE, which keeps
  // the value set in SetUp.
  EXPECT_DOUBLE_EQ(database->getTEXTSIZE(), 2.5);
  for (const QString& prompt : io.prompts)
    EXPECT_FALSE(prompt.contains(QStringLiteral("height"))) << prompt.toStdString();
}

// The first Enter after the height accepts the default rotation; the second is an empty first
// line, which must end the command without adding an empty text.
TEST_F(TextRun, EnterOnTheFirstLineDrawsNothing)
{
  run(L"TEXT", {Answer::pt(0, 0), Answer::num(1), Answer::enter(), Answer::enter()});
  EXPECT_EQ(entityCount(database.get()), 0);
}

struct MTextCase
{
  const char* name;
  Answers answers;
  // This is the location of the attachment point after the frame has been worked out, which is the
  // first point picked in just some of the cases.
  OdGePoint3d location;
  double width, height, rotation;
  OdDbMText::AttachmentPoint attachment;
  const char* contents; // null: nothing drawn
  const char* message;
};

class MTextPlacement : public TextRun, public ::testing::WithParamInterface<MTextCase>
{
};

// The message is checked before the early return, so a case that draws nothing can still expect
// one. For such a case entities of every kind are counted, not just multi-line texts.
TEST_P(MTextPlacement, DrawsTheMultiLineTextOfTheAnswers)
{
  const MTextCase& c = GetParam();
  run(L"MTEXT", c.answers);
  const auto texts = entitiesOf<OdDbMText>(database.get());
  if (c.message)
    EXPECT_TRUE(wrote(c.message)) << io.output.toStdString();
  if (!c.contents)
  {
    EXPECT_EQ(entityCount(database.get()), 0);
    return;
  }
  ASSERT_EQ(texts.size(), 1u) << io.output.toStdString();
  EXPECT_EQ(narrow(texts[0]->contents()), c.contents);
  EXPECT_TRUE(texts[0]->location().isEqualTo(c.location, OdGeTol(1e-9)))
      << texts[0]->location().x << "," << texts[0]->location().y;
  EXPECT_NEAR(texts[0]->width(), c.width, 1e-9);
  EXPECT_NEAR(texts[0]->textHeight(), c.height, 1e-9);
  EXPECT_NEAR(texts[0]->rotation(), c.rotation, 1e-9);
  EXPECT_EQ(texts[0]->attachment(), c.attachment);
}

// The keywords belong to the prompt for the opposite corner: 0 is the height, 1 the justification,
// 2 the rotation and 4 the width; in the justification list 4 is the middle centre. After a
// height, justification or rotation the corner is asked for again, whereas a width takes the
// corner's place and the text lines follow at once, with the first point as location. For the
// corners (0, 0) and (10, -4) the middle centre is (5, -2). Lines are joined with the paragraph
// code, and codes typed within a line are stored as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, MTextPlacement,
    ::testing::Values(
        MTextCase{"TwoCornersAndTwoLines",
                  {Answer::pt(0, 10), Answer::pt(20, 0), Answer::str("line one"), Answer::str("{\\H3;two}"),
                   Answer::enter()},
                  {0, 10, 0}, 20, 2.5, 0, OdDbMText::kTopLeft, "line one\\P{\\H3;two}", nullptr},
        MTextCase{"JustifiedMiddleCenter",
                  {Answer::pt(0, 0), Answer::kw(1), Answer::kw(4), Answer::pt(10, -4), Answer::str("c"),
                   Answer::enter()},
                  {5, -2, 0}, 10, 2.5, 0, OdDbMText::kMiddleCenter, "c", nullptr},
        MTextCase{"HeightRefusedThenGiven",
                  {Answer::pt(0, 0), Answer::kw(0), Answer::num(-1), Answer::num(0), Answer::num(3.5),
                   Answer::pt(8, -8), Answer::str("h"), Answer::enter()},
                  {0, 0, 0}, 8, 3.5, 0, OdDbMText::kTopLeft, "h", "The height must be greater than zero."},
        MTextCase{"WidthInsteadOfTheCorner",
                  {Answer::pt(1, 2), Answer::kw(4), Answer::num(-2), Answer::num(15), Answer::str("w"),
                   Answer::enter()},
                  {1, 2, 0}, 15, 2.5, 0, OdDbMText::kTopLeft, "w", "The width must not be negative."},
        MTextCase{"Rotated",
                  {Answer::pt(0, 0), Answer::kw(2), Answer::num(kPi / 2), Answer::pt(-4, 10), Answer::str("r"),
                   Answer::enter()},
                  {-4, 0, 0}, 10, 2.5, kPi / 2, OdDbMText::kTopLeft, "r", nullptr},
        MTextCase{"NoLinesDrawNothing", {Answer::pt(0, 0), Answer::pt(5, 5), Answer::enter()}, {}, 0, 0, 0,
                  OdDbMText::kTopLeft, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<MTextCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// -STYLE

QString someFamily()
{
  const QStringList families = QFontDatabase().families();
  return families.isEmpty() ? QString() : families.first();
}

TEST_F(TextRun, StyleMakesAStyleRefusingValuesOutOfRange)
{
  const QString family = someFamily();
  if (family.isEmpty())
    GTEST_SKIP() << "the system has no fonts";
  // The prompts come in the order name, font, height, width factor, obliquing angle, make current.
  // Each of the first five gets one bad answer and then a good one, so a refusal must ask the same
  // question again and not end the command. The final Enter accepts the default, which makes the
  // new style current.
  run(L"-STYLE", {Answer::str("bad<name"), Answer::str("Notes"), Answer::str("No Such Font 123"),
                  Answer::str(family.toLower().toUtf8().constData()), Answer::num(-1), Answer::num(2),
                  Answer::num(0), Answer::num(0.8), Answer::num(90), Answer::num(10), Answer::enter()});
  for (const char* message : {"\"bad<name\" is not a valid style name.",
                              "The font \"No Such Font 123\" is not among the system's fonts.",
                              "The height must not be negative.", "The width factor must be greater than zero",
                              "The obliquing angle must lie between -85 and 85 degrees.",
                              "\"Notes\" is now the current text style."})
    EXPECT_TRUE(wrote(message)) << message << "\n" << io.output.toStdString();
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject());
  OdDbTextStyleTableRecordPtr notes = table->getAt(OdString(L"Notes"), OdDb::kForRead);
  ASSERT_FALSE(notes.isNull());
  OdString typeface;
  bool bold = true, italic = true;
  int charset = 0, pitch = 0;
  notes->font(typeface, bold, italic, charset, pitch);
  // The font was typed in lower case, but the style must hold the family name as the system spells
  // it.
  EXPECT_EQ(QString::fromStdWString(typeface.c_str()), family);
  EXPECT_DOUBLE_EQ(notes->textSize(), 2.0);
  EXPECT_DOUBLE_EQ(notes->xScale(), 0.8);
  EXPECT_NEAR(notes->obliquingAngle(), 10.0 * kPi / 180.0, 1e-12);
  EXPECT_EQ(database->getTEXTSTYLE(), notes->objectId());

  // Changing it keeps what is not answered and need not make it current.
  database->setTEXTSTYLE(database->getTextStyleStandardId());
  // The name finds the existing style in spite of its case. Enter keeps the font, 0 replaces the
  // height of 2, two more Enters keep the width factor and the angle, and keyword 1 declines to
  // make the style current. Zero is a valid height here, unlike in TEXT.
  run(L"-STYLE", {Answer::str("NOTES"), Answer::enter(), Answer::num(0), Answer::enter(), Answer::enter(),
                  Answer::kw(1)});
  notes = table->getAt(OdString(L"Notes"), OdDb::kForRead);
  EXPECT_DOUBLE_EQ(notes->textSize(), 0.0);
  EXPECT_DOUBLE_EQ(notes->xScale(), 0.8);
  EXPECT_EQ(database->getTEXTSTYLE(), database->getTextStyleStandardId());
}

// ---------------------------------------------------------------------------
// -LINETYPE

class LinetypeRun : public TextRun
{
protected:
  // Writes the two line type files that the tests load. Both streams close when SetUp returns, so
  // their contents are on disk before a command reads them. The blank in the first file's name
  // makes sure that a path with a blank is taken as one answer.
  void SetUp() override
  {
    TextRun::SetUp();
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath(QStringLiteral("test lines.lin"));
    std::ofstream out(path.toStdString());
    // Each definition is a header line with name and description, followed by a pattern line
    // starting with A: positive lengths are dashes, negative ones gaps, zero a dot. FENCE also
    // embeds a shape from a shape file, which the tests use as a type that must be refused.
    out << ";; test\n*DASHED,Dashed __ __\nA,.5,-.25\n*DOTS,Dots\nA,0,-.1\n"
           "*FENCE,Fence\nA,.25,[CIRC1,shapes.shx],-.1\n";
    broken = folder.filePath(QStringLiteral("broken.lin"));
    std::ofstream bad(broken.toStdString());
    // The x stands where a length belongs, on the second line of the file, which is where the
    // error message must point.
    bad << "*A,a\nA,1,x\n";
  }

  QString linetypeName(const OdDbObjectId& id)
  {
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject());
    return record.isNull() ? QString() : QString::fromStdWString(record->getName().c_str());
  }

  // Gives a null id when the drawing has no line type of that name, which the tests use to show
  // that something was not loaded.
  OdDbObjectId linetype(const wchar_t* name)
  {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(database->getLinetypeTableId().openObject());
    return table->getAt(OdString(name));
  }

  // Each test gets its own folder, removed with its files when the fixture is destroyed, so a test
  // may overwrite the files freely.
  QTemporaryDir folder;
  QString path, broken;
};

TEST_F(LinetypeRun, LoadsAndSetsALineTypeAndNewLinesUseIt)
{
  // The first file is malformed: the error names its line, nothing is loaded.
  const QByteArray good = path.toUtf8(), bad = broken.toUtf8();
  // Keyword 1 loads and keyword 2 sets the current line type. The failed load returns to the main
  // prompt, so the second load can follow. Setting DOTS is refused although the file defines it,
  // since just DASHED was loaded from there, and the name is asked for again. Names match without
  // regard to case.
  run(L"-LINETYPE", {Answer::kw(1), Answer::str("*"), Answer::str(bad.constData()), Answer::kw(1),
                     Answer::str("dashed"), Answer::str(good.constData()), Answer::kw(2), Answer::str("DOTS"),
                     Answer::str("Dashed"), Answer::enter()});
  EXPECT_TRUE(wrote("line 2:")) << io.output.toStdString();
  EXPECT_TRUE(wrote("Line type \"DASHED\" loaded.")) << io.output.toStdString();
  EXPECT_TRUE(wrote("Line type \"DOTS\" is not loaded.")) << io.output.toStdString();
  EXPECT_TRUE(linetype(L"DOTS").isNull());
  ASSERT_FALSE(linetype(L"DASHED").isNull());
  EXPECT_EQ(database->getCELTYPE(), linetype(L"DASHED"));

  // The current line type must reach entities made by another command: LINE is given no line type
  // and has to take it from CELTYPE.
  run(L"LINE", {Answer::pt(0, 0), Answer::pt(10, 0), Answer::enter()});
  const auto lines = entitiesOf<OdDbLine>(database.get());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->linetypeId(), linetype(L"DASHED"));
}

TEST_F(LinetypeRun, RefusesWhatItCannotLoadAndAsksBeforeReloading)
{
  const QByteArray good = path.toUtf8();
  // A file with a line type that has no pattern line loads nothing.
  std::ofstream(path.toStdString()) << "*DASHED,Dashed\nA,.5,-.25\n*BROKEN\n";
  run(L"-LINETYPE", {Answer::kw(1), Answer::enter(), Answer::str(good.constData()), Answer::enter()});
  EXPECT_TRUE(wrote("line 3: a line type without its pattern line")) << io.output.toStdString();
  EXPECT_TRUE(linetype(L"DASHED").isNull());

  // The temporary stream truncates the old file and closes at the end of the statement, so the
  // command that follows reads the complete new contents.
  std::ofstream(path.toStdString()) << "*DASHED,Dashed\nA,.5,-.25\n*FENCE,Fence\nA,.25,[CIRC1,shapes.shx],-.1\n";
  run(L"-LINETYPE", {Answer::kw(1), Answer::enter(), Answer::str(good.constData()), Answer::enter()});
  // A line type that can't be loaded because of its shape file is reported and left out by itself,
  // while DASHED from the same file is loaded. This differs from a malformed file, which loads
  // nothing.
  EXPECT_TRUE(wrote("Not loaded:")) << io.output.toStdString();
  EXPECT_TRUE(wrote("shapes.shx")) << io.output.toStdString();
  EXPECT_FALSE(linetype(L"DASHED").isNull());
  EXPECT_TRUE(linetype(L"FENCE").isNull());

  // Loaded already: No keeps the drawing's definition.
  std::ofstream(path.toStdString()) << "*DASHED,Changed\nA,2,-1\n";
  // Three loads in one run. The first names DASHED, and keyword 1 at the reload question says No;
  // the second asks for a name the file does not define; the third names a file that does not
  // exist. Each returns to the main prompt, where the last Enter ends the command.
  run(L"-LINETYPE", {Answer::kw(1), Answer::str("DASHED"), Answer::str(good.constData()), Answer::kw(1),
                     Answer::kw(1), Answer::str("NOPE"), Answer::str(good.constData()), Answer::kw(1),
                     Answer::str("DASHED"), Answer::str("missing.lin"), Answer::enter()});
  bool asked = false;
  for (const QString& prompt : io.prompts)
    asked = asked || prompt.contains(QStringLiteral("Line type \"DASHED\" is already loaded. Reload it?"));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(wrote("No line type \"NOPE\"")) << io.output.toStdString();
  EXPECT_TRUE(wrote("Cannot find the line type file \"missing.lin\".")) << io.output.toStdString();
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::cast(linetype(L"DASHED").openObject());
  // The file now describes DASHED as "Changed", so finding the old description proves that the
  // definition in the drawing was not replaced.
  EXPECT_EQ(narrow(dashed->comments()), "Dashed");
}

// Keyword 0 lists; the first Enter accepts the default name filter and the second ends the
// command. A fresh drawing already holds the two names looked for.
TEST_F(LinetypeRun, ListsTheLoadedLineTypes)
{
  run(L"-LINETYPE", {Answer::kw(0), Answer::enter(), Answer::enter()});
  EXPECT_TRUE(wrote("Continuous")) << io.output.toStdString();
  EXPECT_TRUE(wrote("ByLayer")) << io.output.toStdString();
}

// ---------------------------------------------------------------------------
// The text dialog

TEST(MTextDialog, ButtonsGiveTheSelectionItsFormatAndTheContentsItsCodes)
{
  struct Case
  {
    const char* button;
    const char* text;
    // Positions count the characters shown in the editor, not those of the coded contents. In
    // "a\Pbc" the break is one position, so start 2 and length 2 select "bc".
    int start, length; // the selection
    const char* contents;
  };
  // Bold and italic are written as a font code, which has to name the family as well; that is why
  // the dialog is given "Serif" first. Height, underline and colour get a code in braces around
  // the selection, and a stack becomes a code of its own without braces. Text without a slash
  // can't be stacked and stays as it is. A button pressed on text that has its format removes it,
  // braces included.
  const Case cases[] = {
      {"bold", "a\\Pbc", 2, 2, "a\\P{\\fSerif|b1;bc}"},
      {"italic", "word", 0, 4, "{\\fSerif|i1;word}"},
      {"underline", "under", 0, 5, "{\\Lunder}"},
      {"height", "x y", 2, 1, "x {\\H5;y}"},
      {"color", "red", 0, 3, "{\\C1;red}"},
      {"stack", "1/2 in", 0, 3, "\\S1/2; in"},
      {"stack", "12 in", 0, 2, "12 in"}, // nothing to stack
      {"bold", "none", 2, 0, "none"},    // no selection
      {"bold", "{\\fSerif|b1;on}", 0, 2, "on"}, // bold already: off again
  };
  // The colour button's picker takes the colour it was shown with.
  CKrDialog::SetTestAnswerer([](CKrDialog&) { return int(QDialog::Accepted); });
  for (const Case& c : cases)
  {
    CKrMTextDialog dialog(nullptr);
    dialog.setFontFamily(QStringLiteral("Serif"));
    dialog.setTextHeight(2.5);
    dialog.setContents(QString::fromUtf8(c.text));
    auto* editor = dialog.findChild<QTextEdit*>(QStringLiteral("text"));
    ASSERT_NE(editor, nullptr);
    // The field is set for each case, but only the height button may put its value into the
    // contents. It differs from the text height of 2.5, so the height code is really needed.
    dialog.findChild<QDoubleSpinBox*>(QStringLiteral("heightValue"))->setValue(5.0);
    QTextCursor cursor = editor->textCursor();
    // The first call moves cursor and anchor together, the second leaves the anchor behind and so
    // makes the selection. textCursor() hands out a copy, hence the setTextCursor() call before
    // the button is clicked.
    cursor.setPosition(c.start);
    cursor.setPosition(c.start + c.length, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr) << c.button;
    button->click();
    EXPECT_EQ(dialog.contents().toStdString(), c.contents) << c.button << " on " << c.text;
  }
  // Without a selection a button formats what is typed next, and again turns it off.
  CKrMTextDialog dialog(nullptr);
  dialog.setFontFamily(QStringLiteral("Serif"));
  dialog.setContents(QStringLiteral("a"));
  auto* editor = dialog.findChild<QTextEdit*>(QStringLiteral("text"));
  editor->moveCursor(QTextCursor::End);
  // With nothing selected, the first call switches bold on for the "b" typed next and the second
  // switches it off before "c". The contents must therefore have the code around "b" alone.
  dialog.applyBold();
  editor->insertPlainText(QStringLiteral("b"));
  dialog.applyBold();
  editor->insertPlainText(QStringLiteral("c"));
  EXPECT_EQ(dialog.contents(), QStringLiteral("a{\\fSerif|b1;b}c"));
  // The answerer is shared by all dialogs, so it is taken away again and later tests don't have
  // their dialogs answered by this one.
  CKrDialog::SetTestAnswerer(nullptr);
}

// The colour button shows the colour picker: a colour index chosen there
// goes onto the selection and into the field, a true colour onto the
// selection as its code; a picker closed without a choice changes nothing.
TEST(MTextDialog, TheColourButtonShowsThePickerAndPutsItsColourOnTheSelection)
{
  struct Case
  {
    const char* what;
    int index;          // the colour chosen, or -1 for red as a true colour
    bool accepted;
    const char* contents;
  } cases[] = {
      {"an index", 3, true, "{\\C3;red}"},
      {"a true colour", -1, true, "{\\c255;red}"},
      {"cancelled", 3, false, "red"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    bool shown = false;
    // The answerer runs inside click(), when the button shows its dialog. It refers to locals of
    // this loop turn, so it must be removed before they go out of scope. A dialog of another class
    // leaves shown false and the check below reports it.
    CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
      auto* picker = dynamic_cast<CKrQtColorPicker*>(&dialog);
      shown = picker != nullptr;
      OdCmColor colour;
      if (c.index > 0)
        colour.setColorIndex(OdInt16(c.index));
      else
        colour.setRGB(255, 0, 0);
      // The colour is put into the picker in the cancelled case too. That case therefore proves
      // that a colour chosen there is dropped unless the picker is accepted.
      if (picker)
        picker->SetColor(colour);
      return int(c.accepted ? QDialog::Accepted : QDialog::Rejected);
    });
    CKrMTextDialog dialog(nullptr);
    dialog.setContents(QStringLiteral("red"));
    auto* editor = dialog.findChild<QTextEdit*>(QStringLiteral("text"));
    editor->selectAll();
    dialog.findChild<QPushButton*>(QStringLiteral("color"))->click();
    CKrDialog::SetTestAnswerer(nullptr);
    EXPECT_TRUE(shown) << "no colour picker";
    EXPECT_EQ(dialog.contents().toStdString(), c.contents);
    // The field holds a colour index, so it is not compared for a true colour. The true colour
    // itself is written as one number with red in the lowest byte, and pure red gives 255.
    if (c.index > 0 && c.accepted)
      EXPECT_EQ(c.index, dialog.findChild<QSpinBox*>(QStringLiteral("colorValue"))->value());
  }
}

// The editor shows the format, not the codes: bold characters are bold,
// a height is a size, a colour a colour, and the characters are the text's.
TEST(MTextDialog, TheEditorShowsFormattedTextWithoutCodes)
{
  CKrMTextDialog dialog(nullptr);
  dialog.setTextHeight(2.0);
  dialog.setContents(QStringLiteral("{\\fSerif|b1;B}{\\H4;T}{\\C1;R}\\S1/2;\\Pnext"));
  auto* editor = dialog.findChild<QTextEdit*>(QStringLiteral("text"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("BTR1/2\nnext"));
  // Gives the format of the single character at a position. QTextCursor reports the format of the
  // character before the cursor, so the cursor is placed one further on, with the character
  // selected.
  const auto at = [&](int position) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
  };
  EXPECT_GE(at(0).fontWeight(), int(QFont::Bold));
  EXPECT_LT(at(1).fontWeight(), int(QFont::Bold));
  // Sizes in the editor are relative to the text height: the T has height 4 in a text of height 2
  // and must be shown twice as large as the B, which has no height code. The T must not be bold
  // either, as the font code ends at its brace.
  EXPECT_DOUBLE_EQ(at(1).fontPointSize(), 2.0 * at(0).fontPointSize());
  EXPECT_EQ(at(2).foreground().color(), QColor(255, 0, 0));
  // An edit writes the codes again; the text height field is the text's.
  QTextCursor end(editor->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("!"));
  // The contents are built again from the formatted document after the edit, so each code must
  // return in the same form and order, and the added character must not pick up any format.
  EXPECT_EQ(dialog.contents(),
            QStringLiteral("{\\fSerif|b1;B}{\\H4;T}{\\C1;R}\\S1/2;\\Pnext!"));
  EXPECT_DOUBLE_EQ(dialog.textHeight(), 2.0);
}

// The sample includes alignment and slanting codes and an empty group of none of the buttons
// tested above; they must survive being loaded into the editor and read back. A dialog for a
// single line returns plain text the same way and has no format buttons, so the bold button must
// be missing there.
TEST(MTextDialog, ContentsComeBackAsTheyWereSet)
{
  for (bool singleLine : {false, true})
  {
    CKrMTextDialog dialog(nullptr, singleLine);
    const QString contents = singleLine ? QStringLiteral("one line") : QStringLiteral("a\\P{\\H2;b}\\P\\A1;{\\Q15;x}");
    dialog.setContents(contents);
    EXPECT_EQ(dialog.contents(), contents) << singleLine;
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("bold")) == nullptr, singleLine);
  }
}
// ---------------------------------------------------------------------------
// The text style dialog

TEST(TextStyleDialog, MakesChangesAndSetsStylesRefusingBadNames)
{
  const QString family = someFamily();
  if (family.isEmpty())
    GTEST_SKIP() << "the system has no fonts";
  OdDbDatabasePtr database = freshDrawing();
  CKrTextStyleDialog dialog(nullptr, database.get());
  auto* styles = dialog.findChild<QComboBox*>(QStringLiteral("styles"));
  auto* newName = dialog.findChild<QLineEdit*>(QStringLiteral("newName"));
  ASSERT_NE(styles, nullptr);
  ASSERT_NE(newName, nullptr);
  EXPECT_EQ(styles->currentText(), QStringLiteral("Standard"));

  struct Refused
  {
    const char* name;
    const char* message;
  };
  // An empty name and one with a forbidden character are both invalid, and STANDARD clashes with
  // the existing Standard because names are compared without case. None of the three may add an
  // entry, which the count afterwards confirms.
  for (const Refused& r : {Refused{"bad<name", "is not a valid style name."}, Refused{"", "is not a valid style name."},
                           Refused{"STANDARD", "exists already."}})
  {
    newName->setText(QString::fromUtf8(r.name));
    dialog.findChild<QPushButton*>(QStringLiteral("new"))->click();
    EXPECT_TRUE(dialog.message().contains(QString::fromUtf8(r.message))) << r.name << ": " << dialog.message().toStdString();
  }
  EXPECT_EQ(styles->count(), 1);

  newName->setText(QStringLiteral("Notes"));
  dialog.findChild<QPushButton*>(QStringLiteral("new"))->click();
  // Making a style also selects it, so the fields set below apply to Notes and not to Standard.
  ASSERT_EQ(styles->currentText(), QStringLiteral("Notes"));
  dialog.findChild<QComboBox*>(QStringLiteral("font"))->setCurrentText(family);
  dialog.findChild<QDoubleSpinBox*>(QStringLiteral("height"))->setValue(3.0);
  dialog.findChild<QDoubleSpinBox*>(QStringLiteral("widthFactor"))->setValue(0.9);
  dialog.findChild<QDoubleSpinBox*>(QStringLiteral("oblique"))->setValue(15.0);
  // Apply writes the fields to the selected style; making it current is a separate step. The
  // record is opened after both clicks, so the checks read what was stored in the drawing and not
  // what the fields show.
  dialog.findChild<QPushButton*>(QStringLiteral("apply"))->click();
  dialog.findChild<QPushButton*>(QStringLiteral("current"))->click();

  const OdDbObjectId notesId = KrTextStyleNamed(database.get(), QStringLiteral("Notes"));
  OdDbTextStyleTableRecordPtr notes = KrOpenTextStyle(notesId);
  ASSERT_FALSE(notes.isNull());
  EXPECT_EQ(KrTextStyleFont(notes), family);
  EXPECT_DOUBLE_EQ(notes->textSize(), 3.0);
  EXPECT_DOUBLE_EQ(notes->xScale(), 0.9);
  // The field takes degrees and the record holds radians, so 15 must be stored as 15 * kPi / 180.
  EXPECT_NEAR(notes->obliquingAngle(), 15.0 * kPi / 180.0, 1e-12);
  EXPECT_EQ(database->getTEXTSTYLE(), notesId);

  // Going back to Standard shows its own values.
  styles->setCurrentText(QStringLiteral("Standard"));
  // The field still held 3.0 from Notes. Zero shows that it was filled again from the style now
  // selected, whose height is not fixed.
  EXPECT_DOUBLE_EQ(dialog.findChild<QDoubleSpinBox*>(QStringLiteral("height"))->value(), 0.0);
}
} // namespace
