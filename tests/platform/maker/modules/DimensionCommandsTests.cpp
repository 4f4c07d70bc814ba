// The dimension, leader and dimension style commands of the commands module,
// driven through a prompt interface that answers from a queue: what they
// draw, their options, and bad input refused with the prompt asked again.
#include "CommandInputFakes.h"
#include "ModuleFolder.h"

#include <kit/DbDimStyleTable.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbSolid.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
const OdString kGroup(L"KRCommands");

typedef std::vector<Answer> Answers;

// The fixture of the tests below: a loaded module, a fresh drawing and a context that answers from
// the queue. run() plays one command, and the tests then read the drawing, the output and the
// prompts shown.
class DimensionRun : public StagedModules
{
protected:
  void SetUp() override
  {
    StagedModules::SetUp();
    m_module = load(OdString(L"KRCommands"));
    ASSERT_FALSE(m_module.isNull());
    database = freshDrawing();
    context.io = &io;
    context.database = database.get();
  }
  // The drawing goes before the module, and the base class cleans up after both.
  void TearDown() override
  {
    database.release();
    m_module.release();
    StagedModules::TearDown();
  }

  // Plays one command in an undo record of its own. Whether the answers ran out is left in
  // io.ranOut for the test to check.
  void run(const wchar_t* name, const Answers& answers)
  {
    OdEdCommandPtr cmd = odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames, kGroup);
    ASSERT_FALSE(cmd.isNull()) << QString::fromWCharArray(name).toStdString();
    io.answers.assign(answers.begin(), answers.end());
    // Output, prompts and flag start anew for each run, so the texts and prompt counts a test
    // checks belong to its latest run.
    io.output.clear();
    io.prompts.clear();
    io.ranOut = false;
    database->startUndoRecord();
    try
    {
      odedRegCmds()->executeCommand(cmd, &context);
    }
    catch (const OdEdCancel&)
    {
    }
  }

  // Tells how often a prompt was shown: 2 means that the first answer was refused and the question
  // asked again. Trimming drops a line break in front of the prompt.
  int promptsStartingWith(const char* text) const
  {
    int count = 0;
    for (const QString& prompt : io.prompts)
      count += prompt.trimmed().startsWith(QString::fromUtf8(text)) ? 1 : 0;
    return count;
  }

  // Opens the table for reading at each call, so a style saved by a run just before is found.
  OdDbDimStyleTablePtr styles() const
  {
    return OdDbDimStyleTable::cast(database->getDimStyleTableId().openObject());
  }

  OdDbDatabasePtr database;
  OdStaticRxObject<QueueUserIO> io;
  OdStaticRxObject<QueueContext> context;
  OdRxModulePtr m_module;
};

// What a dimension's block holds.
struct BlockContents
{
  // Counted by kind: a dimension draws its arrowheads as solids and its text as MText. Entities of
  // other kinds are passed over.
  int lines = 0, arrows = 0, texts = 0;
  QString text;
};

// Reads the block that holds the dimension's picture. Without a block the counts stay 0, and the
// checks on them fail rather than crash.
BlockContents contentsOf(const OdDbDimension* dimension)
{
  BlockContents contents;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(dimension->dimBlockId().openObject());
  if (block.isNull())
    return contents;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    // Holds the entity for the whole step, which keeps the plain text pointer below valid.
    OdDbEntityPtr entity = it->entity();
    if (OdDbLine::cast(entity).get())
      ++contents.lines;
    else if (OdDbSolid::cast(entity).get())
      ++contents.arrows;
    else if (const OdDbMText* text = OdDbMText::cast(entity).get())
    {
      ++contents.texts;
      contents.text = QString::fromStdWString(text->contents().c_str());
    }
  }
  return contents;
}

TEST_F(DimensionRun, LinearDimensionMeasuresAndDrawsItsBlock)
{
  // The location (50, 70) lies above both origins, so the dimension runs level and measures the
  // 100 across, not the 40 up.
  run(L"DIMLINEAR", {Answer::pt(0, 0), Answer::pt(100, 40), Answer::pt(50, 70)});
  const auto dimensions = entitiesOf<OdDbRotatedDimension>(database.get());
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_NEAR(dimensions[0]->measurement(), 100.0, 1e-9);
  EXPECT_NEAR(dimensions[0]->rotation(), 0.0, 1e-12);
  const BlockContents contents = contentsOf(dimensions[0].get());
  // At least three, because a dimension line broken around its text counts as two.
  EXPECT_GE(contents.lines, 3) << "two extension lines and the dimension line";
  EXPECT_EQ(contents.arrows, 2);
  EXPECT_EQ(contents.texts, 1);
  // Compares just the start, so that decimals or their absence do not matter here.
  EXPECT_TRUE(contents.text.startsWith(QStringLiteral("100"))) << contents.text.toStdString();
  EXPECT_TRUE(io.output.contains(QStringLiteral("Dimension text = 100"))) << io.output.toStdString();
  EXPECT_FALSE(io.ranOut);
}

struct LinearOptionCase
{
  const char* name;
  Answers answers;
  double measurement;
  // The direction of the dimension line in radians: 0 is level and kPi / 2 upright.
  double rotation;
  // Empty where the dimension shows its plain measurement; in a text of its own, <> stands for
  // that measurement.
  const char* text; // the dimension's own text
};

class LinearOptions : public DimensionRun, public ::testing::WithParamInterface<LinearOptionCase>
{
};

// A location at (130, 20) is right of both origins but between them in height, so the dimension
// stands upright and measures 40. With the line turned to 60 degrees, 100 across measures 100 *
// cos(60) = 50. Enter at the text prompt leaves the dimension without a text of its own.
TEST_P(LinearOptions, FixTheDirectionAndTheText)
{
  const LinearOptionCase& c = GetParam();
  run(L"DIMLINEAR", c.answers);
  const auto dimensions = entitiesOf<OdDbRotatedDimension>(database.get());
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_NEAR(dimensions[0]->measurement(), c.measurement, 1e-9);
  EXPECT_NEAR(dimensions[0]->rotation(), c.rotation, 1e-12);
  EXPECT_EQ(QString::fromStdWString(dimensions[0]->dimensionText().c_str()), QString::fromUtf8(c.text));
  EXPECT_FALSE(io.ranOut);
}

// Keywords: Mtext 0, Text 1, Angle 2, Horizontal 3, Vertical 4, Rotated 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearOptions,
    ::testing::Values(
        LinearOptionCase{"LocationBesideMeasuresUp", {Answer::pt(0, 0), Answer::pt(100, 40), Answer::pt(130, 20)}, 40.0,
                         kPi / 2.0, ""},
        LinearOptionCase{"VerticalWhereverTheLocation",
                         {Answer::pt(0, 0), Answer::pt(100, 40), Answer::kw(4), Answer::pt(50, 90)}, 40.0, kPi / 2.0,
                         ""},
        LinearOptionCase{"RotatedByTheAngleTyped",
                         {Answer::pt(0, 0), Answer::pt(100, 0), Answer::kw(5), Answer::num(kPi / 3.0),
                          Answer::pt(0, 50)},
                         50.0, kPi / 3.0, ""},
        LinearOptionCase{"TextWithTheMeasurement",
                         {Answer::pt(0, 0), Answer::pt(100, 0), Answer::kw(1), Answer::str("<> wide"),
                          Answer::pt(50, 20)},
                         100.0, 0.0, "<> wide"},
        LinearOptionCase{"EnterAtTheTextKeepsTheMeasurement",
                         {Answer::pt(0, 0), Answer::pt(100, 0), Answer::kw(0), Answer::enter(), Answer::pt(50, 20)},
                         100.0, 0.0, ""}),
    [](const ::testing::TestParamInfo<LinearOptionCase>& info) { return std::string(info.param.name); });

TEST_F(DimensionRun, TheSameOriginTwiceIsAskedAgain)
{
  // The repeated (5, 5) would measure nothing. It is refused and the prompt comes again, and (5,
  // 25) then gives 20.
  run(L"DIMLINEAR", {Answer::pt(5, 5), Answer::pt(5, 5), Answer::pt(5, 25), Answer::pt(20, 15)});
  EXPECT_EQ(promptsStartingWith("Specify second extension line origin"), 2);
  EXPECT_TRUE(io.output.contains(QStringLiteral("second origin is the first"))) << io.output.toStdString();
  const auto dimensions = entitiesOf<OdDbRotatedDimension>(database.get());
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_NEAR(dimensions[0]->measurement(), 20.0, 1e-9);
}

TEST_F(DimensionRun, EnterOrCancelAtTheLocationDrawsNothing)
{
  // The two ways out at the last prompt. Both origins are already given by then, and still nothing
  // may be left in the drawing.
  run(L"DIMLINEAR", {Answer::pt(0, 0), Answer::pt(10, 0), Answer::enter()});
  run(L"DIMALIGNED", {Answer::pt(0, 0), Answer::pt(10, 0), Answer::cancel()});
  EXPECT_EQ(entityCount(database.get()), 0);
}

TEST_F(DimensionRun, NewDimensionsTakeTheDimVariablesTyped)
{
  // Set on the drawing and not in a style, so the new dimension has to pick the values up from
  // there.
  database->setDimtxt(5.0);
  database->setDimasz(1.5);
  run(L"DIMALIGNED", {Answer::pt(0, 0), Answer::pt(30, 40), Answer::pt(0, 10)});
  const auto dimensions = entitiesOf<OdDbDimension>(database.get());
  ASSERT_EQ(dimensions.size(), 1u);
  // Aligned measures straight between the origins: 30 across and 40 up give 50.
  EXPECT_NEAR(dimensions[0]->measurement(), 50.0, 1e-9);
  EXPECT_EQ(dimensions[0]->dimtxt(), 5.0);
  EXPECT_EQ(dimensions[0]->dimasz(), 1.5);
}

TEST_F(DimensionRun, ContinueAndBaselineGoOnFromTheLastDimension)
{
  run(L"DIMLINEAR", {Answer::pt(0, 0), Answer::pt(100, 0), Answer::pt(50, 20)});
  // Two more, the second taken back by Undo (keyword 1), then one more.
  run(L"DIMCONTINUE", {Answer::pt(150, 0), Answer::pt(170, 0), Answer::kw(1), Answer::pt(180, 0), Answer::cancel()});
  auto dimensions = entitiesOf<OdDbRotatedDimension>(database.get());
  ASSERT_EQ(dimensions.size(), 3u);
  // Each continued dimension starts where the one before ended: 100 to 150 is 50. The undone 170
  // leaves no trace, so the next starts at 150 again and measures 180 - 150 = 30, on the same line
  // at y = 20.
  EXPECT_NEAR(dimensions[1]->measurement(), 50.0, 1e-9);
  EXPECT_NEAR(dimensions[2]->measurement(), 30.0, 1e-9);
  EXPECT_NEAR(dimensions[2]->dimLinePoint().y, 20.0, 1e-9);

  run(L"DIMBASELINE", {Answer::pt(200, 0), Answer::cancel()});
  dimensions = entitiesOf<OdDbRotatedDimension>(database.get());
  ASSERT_EQ(dimensions.size(), 4u);
  // Baseline shares the first origin of the last dimension, which ran from 150 to 180, and not its
  // end.
  EXPECT_TRUE(dimensions[3]->xLine1Point().isEqualTo(OdGePoint3d(150, 0, 0)));
  // Moved away from the line at y = 20 by one baseline spacing, scaled by DIMSCALE, so that the
  // two do not overlap.
  EXPECT_NEAR(dimensions[3]->dimLinePoint().y, 20.0 + database->dimdli() * database->dimscale(), 1e-9);
}

TEST_F(DimensionRun, OrdinateDatumByKeywordOrByTheLeader)
{
  // Keywords: Mtext 0, Text 1, Angle 2, Xdatum 3, Ydatum 4.
  run(L"DIMORDINATE", {Answer::pt(40, 25), Answer::kw(4), Answer::pt(45, 80)});
  // The same points without the keyword: the leader goes 5 across and 55 up, and an upright leader
  // means the X datum, 40. The keyword above forces the Y datum, 25, for that same leader.
  run(L"DIMORDINATE", {Answer::pt(40, 25), Answer::pt(45, 80)});
  const auto ordinates = entitiesOf<OdDbOrdinateDimension>(database.get());
  ASSERT_EQ(ordinates.size(), 2u);
  EXPECT_TRUE(ordinates[0]->isUsingYAxis());
  EXPECT_NEAR(ordinates[0]->measurement(), 25.0, 1e-9);
  EXPECT_TRUE(ordinates[1]->isUsingXAxis());
  EXPECT_NEAR(ordinates[1]->measurement(), 40.0, 1e-9);
}

TEST_F(DimensionRun, LeaderWithItsNote)
{
  // Format (keyword 1) None (3), then Enter ends the points.
  run(L"LEADER", {Answer::pt(0, 0), Answer::pt(10, 10), Answer::kw(1), Answer::kw(3), Answer::pt(20, 10),
                  Answer::enter(), Answer::str("First"), Answer::str("Second"), Answer::enter()});
  const auto leaders = entitiesOf<OdDbLeader>(database.get());
  const auto notes = entitiesOf<OdDbMText>(database.get());
  ASSERT_EQ(leaders.size(), 1u);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(leaders[0]->numVertices(), 3);
  EXPECT_FALSE(leaders[0]->hasArrowHead());
  // The leader refers to its note by id, which ties the two together.
  EXPECT_EQ(leaders[0]->annotationObjId(), notes[0]->objectId());
  // The lines typed one by one become a single MText, with its paragraph code \P between them.
  EXPECT_EQ(QString::fromStdWString(notes[0]->contents().c_str()), QStringLiteral("First\\PSecond"));
  EXPECT_GT(notes[0]->location().x, 20.0);
  EXPECT_FALSE(io.ranOut);
}

TEST_F(DimensionRun, ALeaderOfOnePointIsNoLeader)
{
  // Enter after the first point leaves no segment to draw, and no note is made either.
  run(L"LEADER", {Answer::pt(0, 0), Answer::enter()});
  EXPECT_EQ(entityCount(database.get()), 0);
}

// ---------------------------------------------------------------------------
// -DIMSTYLE. Keywords: Save 0, Restore 1, STatus 2, Variables 3, Apply 4, ? 5.

TEST_F(DimensionRun, SaveAndRestoreAStyle)
{
  database->setDimtxt(4.0);
  // Saving writes the drawing's current values into the new style and makes it the current one.
  run(L"-DIMSTYLE", {Answer::kw(0), Answer::str("Large")});
  const OdDbObjectId large = styles()->getAt(OdString(L"Large"));
  ASSERT_FALSE(large.isNull());
  EXPECT_EQ(database->getDIMSTYLE(), large);
  EXPECT_EQ(OdDbDimStyleTableRecord::cast(large.openObject())->dimtxt(), 4.0);

  const OdDbObjectId standard = styles()->getAt(OdString(L"Standard"));
  ASSERT_FALSE(standard.isNull());
  // Read from the style and not written as a number, so the test does not depend on the template's
  // text height.
  const double standardText = OdDbDimStyleTableRecord::cast(standard.openObject())->dimtxt();
  run(L"-DIMSTYLE", {Answer::kw(1), Answer::str("Standard")});
  EXPECT_EQ(database->getDIMSTYLE(), standard);
  EXPECT_EQ(database->dimtxt(), standardText);

  // Enter at the option prompt takes the default, Restore, so the name is asked at once. The saved
  // height 4 comes back into the drawing.
  run(L"-DIMSTYLE", {Answer::enter(), Answer::str("Large")});
  EXPECT_EQ(database->getDIMSTYLE(), large);
  EXPECT_EQ(database->dimtxt(), 4.0);
}

TEST_F(DimensionRun, StyleNamesThatAreNoneOrInvalidAreAskedAgain)
{
  // The answers end with a cancel, since the command goes on asking until it gets a name that
  // exists.
  run(L"-DIMSTYLE", {Answer::kw(1), Answer::str("Missing"), Answer::cancel()});
  EXPECT_TRUE(io.output.contains(QStringLiteral("\"Missing\" does not exist"))) << io.output.toStdString();
  EXPECT_EQ(promptsStartingWith("Enter a dimension style name"), 2);

  // Kept to show that a refused name changes nothing: no such style is made and the current one
  // stays.
  const OdDbObjectId before = database->getDIMSTYLE();
  run(L"-DIMSTYLE", {Answer::kw(0), Answer::str("bad<name"), Answer::cancel()});
  EXPECT_TRUE(io.output.contains(QStringLiteral("not a valid style name"))) << io.output.toStdString();
  EXPECT_EQ(promptsStartingWith("Enter name for new dimension style"), 2);
  EXPECT_TRUE(styles()->getAt(OdString(L"bad<name")).isNull());
  EXPECT_EQ(database->getDIMSTYLE(), before);
}

TEST_F(DimensionRun, SavingOverAStyleAsksFirst)
{
  run(L"-DIMSTYLE", {Answer::kw(0), Answer::str("Mine")});
  database->setDimasz(9.0);
  // The value changed above differs from the saved one, so the style would show it if Enter had
  // counted as Yes.
  run(L"-DIMSTYLE", {Answer::kw(0), Answer::str("Mine"), Answer::enter()}); // No, the default
  const OdDbObjectId mine = styles()->getAt(OdString(L"Mine"));
  EXPECT_NE(OdDbDimStyleTableRecord::cast(mine.openObject())->dimasz(), 9.0);
  // Keyword 0 is Yes: the same style, still under the same id, now takes the 9.
  run(L"-DIMSTYLE", {Answer::kw(0), Answer::str("Mine"), Answer::kw(0)});
  EXPECT_EQ(OdDbDimStyleTableRecord::cast(mine.openObject())->dimasz(), 9.0);
}

TEST_F(DimensionRun, StatusListsTheDimVariables)
{
  database->setDimscale(2.0);
  run(L"-DIMSTYLE", {Answer::kw(2)});
  EXPECT_TRUE(io.output.contains(QStringLiteral("DIMSCALE  2.0000"))) << io.output.toStdString();
  EXPECT_TRUE(io.output.contains(QStringLiteral("DIMTXT"))) << io.output.toStdString();
  EXPECT_TRUE(io.output.contains(QStringLiteral("DIMSTYLE  Standard"))) << io.output.toStdString();
}
} // namespace
