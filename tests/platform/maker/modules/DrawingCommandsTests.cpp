// The drawing, undo, view and variable commands of the commands module,
// driven through a prompt interface that answers from a queue.
#include "CommandInputFakes.h"
#include "FakeHub.h"
#include "ModuleFolder.h"

#include <kernel/KrDialog.h>
#include <kernel/KrView.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>
#include <QTranslator>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace
{
const double kPi = 3.14159265358979323846;
// The module registers its commands in a group of the same name as the module itself.
const OdString kGroup(L"KRCommands");

typedef std::vector<Answer> Answers;

// Loads the commands module and gives it a fresh drawing for each test. Commands run through
// run(), which answers their prompts from a queue; afterwards a test looks at the entities in the
// database and at the prompts and output that io recorded.
class CommandRun : public StagedModules
{
protected:
  void SetUp() override
  {
    StagedModules::SetUp();
    m_module = load(OdString(L"KRCommands"));
    ASSERT_FALSE(m_module.isNull());
    database = freshDrawing();
    context.io = &io;
    // The context is handed a plain pointer; the database member keeps the drawing alive until
    // TearDown.
    context.database = database.get();
  }
  void TearDown() override
  {
    // The drawing and the module are let go in the reverse order of SetUp, before the base fixture
    // takes down what it set up first.
    database.release();
    m_module.release();
    StagedModules::TearDown();
  }

  static OdEdCommandPtr command(const wchar_t* name)
  {
    // Looked up by global name and in this one group, so a command of the same name in another
    // group is not found by mistake.
    return odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames, kGroup);
  }

  // Runs the command as the command road does: in an undo mark of its own
  // unless the command asks for none. A cancel ends the command quietly.
  void run(OdEdCommand* cmd, const Answers& answers = Answers())
  {
    // A failed assertion here leaves run() but not the test that called it, which goes on to its
    // own checks.
    ASSERT_NE(cmd, nullptr);
    // Answers, output and ranOut start afresh with each command. The recorded prompts and
    // keywordTexts are not cleared and pile up over several runs, so a test with more than one
    // command looks at back() or clears them itself.
    io.answers.assign(answers.begin(), answers.end());
    io.output.clear();
    io.ranOut = false;
    // U, UNDO and REDO carry this flag. A record opened for them would put a step of their own on
    // top of the steps they are to work on.
    if (!(cmd->flags() & OdEdCommand::kNoUndoRecord))
      database->startUndoRecord();
    try
    {
      // Just the cancel is caught below. Any other exception goes on to the test framework and
      // fails the test.
      odedRegCmds()->executeCommand(cmd, &context);
    }
    catch (const OdEdCancel&)
    {
    }
  }
  void run(const wchar_t* name, const Answers& answers = Answers())
  {
    // The smart pointer holds the command for the whole run, while the other overload works with
    // the plain pointer.
    OdEdCommandPtr cmd = command(name);
    ASSERT_FALSE(cmd.isNull()) << QString::fromWCharArray(name).toStdString();
    run(cmd.get(), answers);
  }

  OdDbDatabasePtr database;
  OdStaticRxObject<QueueUserIO> io;
  OdStaticRxObject<QueueContext> context;
  OdRxModulePtr m_module;
};

// Compares x and y alone; a test that cares about z has to check it itself.
void expectPoint(const OdGePoint3d& actual, double x, double y)
{
  EXPECT_NEAR(actual.x, x, 1e-9);
  EXPECT_NEAR(actual.y, y, 1e-9);
}

// ---------------------------------------------------------------------------
// LINE

struct LineCase
{
  // Becomes part of the generated test name, so it may hold letters, digits and underscores but no
  // spaces.
  const char* name;
  Answers answers;
  // In the order in which the lines are drawn, since the tests compare them with the entities
  // index by index. Empty means that nothing may be drawn.
  std::vector<std::pair<OdGePoint2d, OdGePoint2d>> segments;
};

class Line : public CommandRun, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(Line, DrawsOneLinePerSegment)
{
  const LineCase& c = GetParam();
  run(L"LINE", c.answers);
  const auto lines = entitiesOf<OdDbLine>(database.get());
  // Has to end the test when the counts differ, because the loop indexes both lists.
  ASSERT_EQ(lines.size(), c.segments.size());
  for (size_t i = 0; i < lines.size(); ++i)
  {
    SCOPED_TRACE(i);
    expectPoint(lines[i]->startPoint(), c.segments[i].first.x, c.segments[i].first.y);
    expectPoint(lines[i]->endPoint(), c.segments[i].second.x, c.segments[i].second.y);
  }
  // A command that misses its Enter or Close would go on asking and empty the queue, even though
  // the lines drawn so far are right.
  EXPECT_FALSE(io.ranOut) << "the command asked for more than the case gives";
}

// The same cases through point rows that reply Enter and the keywords
// instead of raising them: the command takes the replies, never the kit's rows.
TEST_P(Line, DrawsTheSameThroughRepliedPrompts)
{
  const LineCase& c = GetParam();
  OdStaticRxObject<ReplyQueueUserIO> replying;
  // The context is pointed at another prompt interface, so run() cannot be used: it would put the
  // answers into io. The undo record and the catching of the cancel are repeated here for that
  // reason.
  context.io = &replying;
  replying.answers.assign(c.answers.begin(), c.answers.end());
  database->startUndoRecord();
  try
  {
    odedRegCmds()->executeCommand(command(L"LINE").get(), &context);
  }
  catch (const OdEdCancel&)
  {
  }
  // Must be put back before replying goes out of scope, or the context would point to a dead
  // object.
  context.io = &io;
  const auto lines = entitiesOf<OdDbLine>(database.get());
  ASSERT_EQ(lines.size(), c.segments.size());
  for (size_t i = 0; i < lines.size(); ++i)
  {
    SCOPED_TRACE(i);
    expectPoint(lines[i]->startPoint(), c.segments[i].first.x, c.segments[i].first.y);
    expectPoint(lines[i]->endPoint(), c.segments[i].second.x, c.segments[i].second.y);
  }
  // Each answer, Enter, keyword and cancel included, must have been taken as a reply at a point
  // prompt exactly once, with none left in the queue.
  EXPECT_EQ(replying.repliedPoints, int(c.answers.size()));
  EXPECT_EQ(replying.kitPointRows, 0);
  EXPECT_TRUE(replying.answers.empty());
}

const OdGePoint2d p00(0, 0), p10(10, 0), p1010(10, 10), p010(0, 10);

// kw(n) is the index in the keyword list of the prompt being answered: 0 is Undo, 1 is Close. In
// the second case the undo removes (10,0)-(10,10), and the next point (0,10) is joined to (10,0)
// again. In the last case the one segment goes, and the line runs on from the start, (0,0) to
// (0,10).
INSTANTIATE_TEST_SUITE_P(
    Cases, Line,
    ::testing::Values(
        LineCase{"TwoSegmentsThenEnter",
                 {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::enter()},
                 {{p00, p10}, {p10, p1010}}},
        LineCase{"UndoTakesTheLastSegmentBack",
                 {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::kw(0), Answer::pt(0, 10),
                  Answer::enter()},
                 {{p00, p10}, {p10, OdGePoint2d(0, 10)}}},
        LineCase{"CloseJoinsTheFirstPoint",
                 {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::kw(1)},
                 {{p00, p10}, {p10, p1010}, {p1010, p00}}},
        LineCase{"CancelKeepsTheFinishedSegments",
                 {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::cancel()},
                 {{p00, p10}, {p10, p1010}}},
        LineCase{"EnterAtTheFirstPointDrawsNothing", {Answer::enter()}, {}},
        LineCase{"UndoToTheFirstPointGoesOnFromIt",
                 {Answer::pt(0, 0), Answer::pt(10, 0), Answer::kw(0), Answer::pt(0, 10), Answer::enter()},
                 {{p00, p010}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(CommandRun, LineOffersUndoFromTheSecondPointAndCloseFromTheThird)
{
  run(L"LINE", {Answer::pt(0, 0), Answer::pt(1, 0), Answer::pt(1, 1), Answer::enter()});
  // One prompt for each of the four answers, so the index is the number of points already given.
  // Checked fatally because the lines below index the list.
  ASSERT_EQ(io.prompts.size(), 4u);
  EXPECT_TRUE(io.prompts[0].contains("Specify first point"));
  EXPECT_TRUE(io.prompts[1].contains("Specify next point"));
  EXPECT_TRUE(io.keywordTexts[1].isEmpty());
  // A keyword list holds the local names, an underscore, then the global names in the same order.
  // Without a translation both halves read alike.
  EXPECT_EQ(io.keywordTexts[2], QStringLiteral("Undo _Undo"));
  EXPECT_EQ(io.keywordTexts[3], QStringLiteral("Undo Close _Undo Close"));
  EXPECT_TRUE(io.prompts[3].contains("[Undo/Close]"));
}

// Answers the LINE's texts from a table.
class LineTranslator : public QTranslator
{
public:
  // A QTranslator counts as empty until a file is loaded, and Qt does not install an empty one.
  // This one answers from code, so it has to say that it holds something.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override
  {
    if (std::strcmp(context, "CKrLineCommand") != 0)
      return QString();
    if (std::strcmp(source, "Specify next point") == 0)
      return QStringLiteral("Point suivant");
    if (std::strcmp(source, "Undo Close") == 0)
      return QStringLiteral("Annuler Clore");
    // A null string tells Qt that there is no translation here, and the source text is used. That
    // is how the lone "Undo" stays as written.
    return QString();
  }
};

// The LINE keeps its prompts from one command to the next; a translator
// installed or removed makes them again.
TEST_F(CommandRun, LinePromptsFollowTheTranslations)
{
  // QCoreApplication keeps a reference to argc, so it is declared before the application and
  // outlives it.
  int argc = 0;
  std::unique_ptr<QCoreApplication> application;
  // There can be just one application object in a process; one that exists already is used and
  // left alone.
  if (!QCoreApplication::instance())
    application.reset(new QCoreApplication(argc, nullptr));
  // Clears what earlier runs recorded, so the indices 0 to 3 belong to this LINE, and answers
  // whether all four prompts came.
  auto line = [&] {
    io.prompts.clear();
    io.keywordTexts.clear();
    run(L"LINE", {Answer::pt(0, 0), Answer::pt(1, 0), Answer::pt(1, 1), Answer::enter()});
    return io.prompts.size() == 4u;
  };
  ASSERT_TRUE(line());
  EXPECT_TRUE(io.prompts[1].contains("Specify next point"));

  LineTranslator translator;
  QCoreApplication::installTranslator(&translator);
  ASSERT_TRUE(line());
  EXPECT_TRUE(io.prompts[1].contains("Point suivant"));
  EXPECT_TRUE(io.prompts[3].contains("[Annuler/Clore]"));
  // Just the local half is translated. The global names after the underscore stay, and the keyword
  // indices with them.
  EXPECT_EQ(io.keywordTexts[3], QStringLiteral("Annuler Clore _Undo Close"));
  EXPECT_EQ(io.keywordTexts[2], QStringLiteral("Undo _Undo")) << "a text without a translation stays as written";

  // After the removal the texts must be the original ones again, which fails if prompts made for
  // the translator are still kept.
  QCoreApplication::removeTranslator(&translator);
  ASSERT_TRUE(line());
  EXPECT_TRUE(io.prompts[1].contains("Specify next point"));
  EXPECT_EQ(io.keywordTexts[3], QStringLiteral("Undo Close _Undo Close"));
}

// ---------------------------------------------------------------------------
// CIRCLE

struct CircleCase
{
  const char* name;
  Answers answers;
  // When false, x, y and radius are not looked at, and the drawing must hold no circle.
  bool drawn;
  double x, y, radius;
};

class Circle : public CommandRun, public ::testing::WithParamInterface<CircleCase>
{
};

TEST_P(Circle, MakesTheCircleOfTheAnswers)
{
  const CircleCase& c = GetParam();
  run(L"CIRCLE", c.answers);
  const auto circles = entitiesOf<OdDbCircle>(database.get());
  ASSERT_EQ(circles.size(), c.drawn ? 1u : 0u);
  if (c.drawn)
  {
    expectPoint(circles[0]->center(), c.x, c.y);
    EXPECT_NEAR(circles[0]->radius(), c.radius, 1e-9);
  }
}

// The same keyword index means different things at different prompts: at the first one 0 is three
// points and 1 is two points, while after a centre 0 is the diameter. A diameter of 8 gives the
// radius 4. The points (0,0) and (6,8) are 10 apart, which gives the centre (3,4) and the radius
// 5. The radii 0 and -1 are turned down and asked again until 2 comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Circle,
    ::testing::Values(
        CircleCase{"CenterAndRadius", {Answer::pt(1, 2), Answer::num(3)}, true, 1, 2, 3},
        CircleCase{"CenterAndDiameter", {Answer::pt(1, 2), Answer::kw(0), Answer::num(8)}, true, 1, 2, 4},
        CircleCase{"TwoPointsOnTheDiameter", {Answer::kw(1), Answer::pt(0, 0), Answer::pt(6, 8)}, true, 3, 4, 5},
        CircleCase{"ThreePoints",
                   {Answer::kw(0), Answer::pt(2, 0), Answer::pt(0, 2), Answer::pt(-2, 0)}, true, 0, 0, 2},
        CircleCase{"ThreePointsOnALine",
                   {Answer::kw(0), Answer::pt(0, 0), Answer::pt(1, 1), Answer::pt(2, 2)}, false, 0, 0, 0},
        CircleCase{"ZeroRadiusIsAskedAgain", {Answer::pt(0, 0), Answer::num(0), Answer::num(-1), Answer::num(2)},
                   true, 0, 0, 2},
        CircleCase{"CancelAtTheRadiusDrawsNothing", {Answer::pt(0, 0), Answer::cancel()}, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });

TEST_F(CommandRun, CircleOffersTheLastRadius)
{
  run(L"CIRCLE", {Answer::pt(0, 0), Answer::num(2.5)});
  // Enter at the radius prompt takes the radius of the CIRCLE before, which the prompt shows in
  // angle brackets with four decimals.
  run(L"CIRCLE", {Answer::pt(10, 0), Answer::enter()});
  const auto circles = entitiesOf<OdDbCircle>(database.get());
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[1]->radius(), 2.5);
  EXPECT_TRUE(io.prompts.back().contains("<2.5000>")) << io.prompts.back().toStdString();
}

// ---------------------------------------------------------------------------
// ARC

struct ArcCase
{
  const char* name;
  Answers answers;
  // The angles are measured at the centre from the X axis. An end smaller than the start means
  // that the arc passes through 0 degrees.
  double x, y, radius, start, end; // angles in degrees
};

class Arc : public CommandRun, public ::testing::WithParamInterface<ArcCase>
{
};

TEST_P(Arc, RunsCounterClockwiseFromItsStartAngle)
{
  const ArcCase& c = GetParam();
  run(L"ARC", c.answers);
  const auto arcs = entitiesOf<OdDbArc>(database.get());
  ASSERT_EQ(arcs.size(), 1u);
  expectPoint(arcs[0]->center(), c.x, c.y);
  EXPECT_NEAR(arcs[0]->radius(), c.radius, 1e-9);
  // The tolerance is wider than for lengths because the factor 180/pi enlarges the rounding error
  // of the radians.
  EXPECT_NEAR(arcs[0]->startAngle() * 180 / kPi, c.start, 1e-7);
  EXPECT_NEAR(arcs[0]->endAngle() * 180 / kPi, c.end, 1e-7);
}

// In the StartCenterEnd case the radius comes from the start alone: (3,2) is 2 from the centre
// (1,2). The end (1,5) is 3 away and gives just the direction, 90 degrees. CenterStartEnd starts
// at (0,4), 90 degrees, and ends toward (4,0), 0 degrees; counter-clockwise that is three quarters
// of the circle.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arc,
    ::testing::Values(
        // Through three points that turn left: start to end counter-clockwise.
        ArcCase{"ThreePointsTurningLeft", {Answer::pt(1, 0), Answer::pt(0, 1), Answer::pt(-1, 0)}, 0, 0, 1, 0, 180},
        // Turning right the arc runs the other way: from the end point to the start.
        ArcCase{"ThreePointsTurningRight", {Answer::pt(1, 0), Answer::pt(0, -1), Answer::pt(-1, 0)}, 0, 0, 1, 180,
                0},
        ArcCase{"StartCenterEnd", {Answer::pt(3, 2), Answer::kw(0), Answer::pt(1, 2), Answer::pt(1, 5)}, 1, 2, 2, 0,
                90},
        ArcCase{"StartEndCenter", {Answer::pt(3, 2), Answer::kw(1), Answer::pt(1, 5), Answer::pt(1, 2)}, 1, 2, 2, 0,
                90},
        ArcCase{"CenterStartEnd", {Answer::kw(0), Answer::pt(0, 0), Answer::pt(0, 4), Answer::pt(4, 0)}, 0, 0, 4, 90,
                0}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

TEST_F(CommandRun, ArcThroughPointsOnALineIsRefused)
{
  // No circle passes through three points on one line, so the command must leave the drawing empty
  // and say why.
  run(L"ARC", {Answer::pt(0, 0), Answer::pt(1, 0), Answer::pt(2, 0)});
  EXPECT_EQ(entityCount(database.get()), 0);
  EXPECT_TRUE(io.output.contains("one line")) << io.output.toStdString();
}

// ---------------------------------------------------------------------------
// PLINE and POINT

struct PlineCase
{
  const char* name;
  Answers answers;
  std::vector<OdGePoint2d> vertices; // empty: no polyline
  bool closed;
};

class Pline : public CommandRun, public ::testing::WithParamInterface<PlineCase>
{
};

TEST_P(Pline, MakesOnePolyline)
{
  const PlineCase& c = GetParam();
  run(L"PLINE", c.answers);
  const auto polylines = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(polylines.size(), c.vertices.empty() ? 0u : 1u);
  // The polyline must be the one entity in the drawing: no separate segments may be left from
  // drawing it step by step.
  EXPECT_EQ(entityCount(database.get()), int(polylines.size()));
  if (c.vertices.empty())
    return;
  // Fatal, because the loop reads each vertex by index. A closed polyline does not repeat its
  // first point, so Close keeps three vertices for three points.
  ASSERT_EQ(polylines[0]->numVerts(), c.vertices.size());
  for (unsigned int i = 0; i < c.vertices.size(); ++i)
  {
    OdGePoint2d p;
    polylines[0]->getPointAt(i, p);
    EXPECT_TRUE(p.isEqualTo(c.vertices[i])) << i;
  }
  EXPECT_EQ(polylines[0]->isClosed(), c.closed);
}

// A polyline needs two vertices to stay. Undoing back to the start point, or giving nothing but
// the start point, therefore leaves no entity, while a cancel after three points keeps all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pline,
    ::testing::Values(
        PlineCase{"OpenUntilEnter",
                  {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::enter()},
                  {p00, p10, p1010},
                  false},
        PlineCase{"Close", {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::kw(0)}, {p00, p10, p1010},
                  true},
        // With two vertices only Undo is offered, as index 0; with three Close comes first.
        PlineCase{"UndoTheLastVertex",
                  {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::kw(1), Answer::pt(0, 10),
                   Answer::enter()},
                  {p00, p10, p010},
                  false},
        PlineCase{"UndoToTheStartLeavesNoPolyline",
                  {Answer::pt(0, 0), Answer::pt(10, 0), Answer::kw(0), Answer::enter()},
                  {},
                  false},
        PlineCase{"CancelKeepsWhatWasDrawn",
                  {Answer::pt(0, 0), Answer::pt(10, 0), Answer::pt(10, 10), Answer::cancel()},
                  {p00, p10, p1010},
                  false},
        PlineCase{"StartPointOnlyDrawsNothing", {Answer::pt(0, 0), Answer::enter()}, {}, false}),
    [](const ::testing::TestParamInfo<PlineCase>& info) { return std::string(info.param.name); });

TEST_F(CommandRun, PointMakesAPointEntity)
{
  run(L"POINT", {Answer::pt(4, 5, 6)});
  const auto points = entitiesOf<OdDbPoint>(database.get());
  ASSERT_EQ(points.size(), 1u);
  // Compared as a whole point, so the elevation 6 must come through as well.
  EXPECT_TRUE(points[0]->position().isEqualTo(OdGePoint3d(4, 5, 6)));
}

// ---------------------------------------------------------------------------
// U, UNDO, REDO

class Undo : public CommandRun
{
protected:
  // One LINE command with one segment, which is one step for U. The different y keeps the lines
  // apart.
  void drawLine(double y) { run(L"LINE", {Answer::pt(0, y), Answer::pt(1, y), Answer::enter()}); }
  int lines() { return int(entitiesOf<OdDbLine>(database.get()).size()); }
};

TEST_F(Undo, UTakesBackOneCommandAtATimeAndNeverItself)
{
  drawLine(0);
  drawLine(1);
  drawLine(2);
  run(L"U");
  EXPECT_EQ(lines(), 2);
  run(L"U");
  EXPECT_EQ(lines(), 1);
  run(L"REDO");
  EXPECT_EQ(lines(), 2);
  run(L"REDO");
  EXPECT_EQ(lines(), 3) << "each REDO gives back one more U";
  run(L"REDO");
  EXPECT_EQ(lines(), 3);
  EXPECT_TRUE(io.output.contains("Nothing to redo"));
  drawLine(3);
  run(L"U");
  run(L"REDO");
  EXPECT_EQ(lines(), 4);
  run(L"U");
  // The U before it left one step to give back, and drawing a line drops that step.
  drawLine(4);
  run(L"REDO");
  EXPECT_TRUE(io.output.contains("Nothing to redo")) << "a new command ends what REDO can give back";
  run(L"U");
  run(L"U");
  run(L"U");
  run(L"U");
  EXPECT_EQ(lines(), 0);
  run(L"U");
  EXPECT_TRUE(io.output.contains("Everything has been undone")) << io.output.toStdString();
  EXPECT_TRUE(command(L"U")->flags() & OdEdCommand::kNoUndoRecord);
  EXPECT_TRUE(command(L"UNDO")->flags() & OdEdCommand::kNoUndoRecord);
  EXPECT_TRUE(command(L"REDO")->flags() & OdEdCommand::kNoUndoRecord);
}

TEST_F(Undo, UndoANumberAndRedoAllOfThem)
{
  for (int i = 0; i < 4; ++i)
    drawLine(i);
  // Unlike three single U, an UNDO of 3 is given back by one REDO as a whole: 4 lines, then 1,
  // then 4.
  run(L"UNDO", {Answer::count(3)});
  EXPECT_EQ(lines(), 1);
  run(L"REDO");
  EXPECT_EQ(lines(), 4);
  run(L"UNDO", {Answer::enter()});
  EXPECT_EQ(lines(), 3) << "Enter takes back one";
  // More than the three steps that are left: all of them are taken back, and the command reports
  // that it reached the start.
  run(L"UNDO", {Answer::count(10)});
  EXPECT_EQ(lines(), 0);
  EXPECT_TRUE(io.output.contains("Everything has been undone"));
}

TEST_F(Undo, BackReturnsToTheLastMark)
{
  drawLine(0);
  run(L"UNDO", {Answer::kw(0)}); // Mark
  drawLine(1);
  drawLine(2);
  run(L"UNDO", {Answer::kw(1)}); // Back
  EXPECT_EQ(lines(), 1);
  EXPECT_TRUE(io.output.contains("Mark encountered"));
}

// BEgin (or Group) up to End makes the commands between one step; a BEgin
// inside a group closes it and opens the next; an End without a group, or a
// second End, changes nothing.
TEST_F(Undo, BeginAndEndMakeTheCommandsBetweenOneStep)
{
  // Keyword indices in the UNDO prompt. The kGroup here hides the command group name of the same
  // spelling within this test.
  enum { kBegin = 4, kEnd = 5, kGroup = 6 };
  drawLine(0);
  run(L"UNDO", {Answer::kw(kBegin)});
  drawLine(1);
  drawLine(2);
  drawLine(3);
  run(L"UNDO", {Answer::kw(kEnd)});
  drawLine(4);
  run(L"U");
  EXPECT_EQ(lines(), 4);
  run(L"U");
  EXPECT_EQ(lines(), 1) << "the group is one step";
  // There is no open group at this point, so this End must neither fail nor add a step that a
  // later U would take back.
  run(L"UNDO", {Answer::kw(kEnd)});
  run(L"UNDO", {Answer::kw(kGroup)});
  drawLine(5);
  run(L"UNDO", {Answer::kw(kBegin)});
  drawLine(6);
  drawLine(7);
  run(L"UNDO", {Answer::kw(kEnd)});
  run(L"UNDO", {Answer::kw(kEnd)});
  run(L"U");
  EXPECT_EQ(lines(), 2);
  run(L"U");
  EXPECT_EQ(lines(), 1);
  // A U inside a group takes back what the group holds so far and ends it.
  run(L"UNDO", {Answer::kw(kBegin)});
  drawLine(8);
  drawLine(9);
  run(L"U");
  EXPECT_EQ(lines(), 1);
  drawLine(10);
  run(L"UNDO", {Answer::kw(kEnd)});
  drawLine(11);
  run(L"U");
  EXPECT_EQ(lines(), 2);
}

// Control None drops the steps held: U finds nothing to take back.
TEST_F(Undo, ControlNoneDropsTheStepsHeld)
{
  drawLine(0);
  drawLine(1);
  // Two lists are answered here: 3 is Control in the UNDO prompt, 1 is None in the prompt that
  // Control brings up. The lines drawn stay; just the way back is gone.
  run(L"UNDO", {Answer::kw(3), Answer::kw(1)});
  run(L"U");
  EXPECT_EQ(lines(), 2);
  EXPECT_TRUE(io.output.contains("Everything has been undone")) << io.output.toStdString();
}

TEST_F(Undo, BackWithoutAMarkAsksFirst)
{
  drawLine(0);
  drawLine(1);
  run(L"UNDO", {Answer::kw(1), Answer::enter()}); // Back, then Enter: No is not the default
  EXPECT_EQ(lines(), 0);
  drawLine(0);
  // Cancelling the question must leave the drawing as it is, with the line that was just drawn.
  run(L"UNDO", {Answer::kw(1), Answer::cancel()});
  EXPECT_EQ(lines(), 1);
}

TEST_F(Undo, AMarkTakenBackByUIsForgotten)
{
  drawLine(0);
  run(L"UNDO", {Answer::kw(0)});
  drawLine(1);
  run(L"U");
  run(L"U"); // past the mark
  drawLine(2);
  drawLine(3);
  run(L"UNDO", {Answer::kw(1), Answer::enter()});
  EXPECT_EQ(lines(), 0) << "without a mark Back takes back everything";
}

// ---------------------------------------------------------------------------
// ZOOM and PAN

// A plan view: eye coordinates are world coordinates less the target.
class PlanView : public CKrView
{
public:
  OdGePoint3d position() const override { return m_position; }
  OdGePoint3d target() const override { return m_target; }
  OdGeVector3d upVector() const override { return OdGeVector3d::kYAxis; }
  double fieldWidth() const override { return m_width; }
  double fieldHeight() const override { return m_height; }
  bool isPerspective() const override { return false; }
  OdGeMatrix3d viewingMatrix() const override
  {
    OdGeMatrix3d m;
    // Moving by the origin less the target puts the target at the eye origin. There is no turning,
    // since the view looks straight down with Y up.
    m.setToTranslation(OdGePoint3d() - m_target);
    return m;
  }
  // The view has no extents to offer, so ZOOM Extents has to find them in another way, from the
  // entities drawn.
  bool viewExtents(OdGeBoundBlock3d&) const override { return false; }
  // The up vector and the projection are dropped: upVector() and isPerspective() answer fixed
  // values whatever is set here.
  void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d&, double width,
               double height, Projection) override
  {
    m_position = position;
    m_target = target;
    m_width = width;
    m_height = height;
  }

  OdGePoint3d m_position{0, 0, 1}, m_target;
  // The expected sizes in the zoom tests follow from this 4 to 3 field.
  double m_width = 40.0, m_height = 30.0;
};

struct ViewDocument : NullDocument
{
  // Both overloads hand out the same view, so what a command changes is what the test reads from
  // document.view.
  CKrView* GetActiveKrView() override { return &view; }
  const CKrView* GetActiveKrView() const override { return &view; }
  PlanView view;
};

class View : public CommandRun
{
protected:
  void SetUp() override
  {
    CommandRun::SetUp();
    // The hub knows its active document before the scope is made around it, and the scope ends
    // before the base fixture is taken down.
    hub.documents.active = &document;
    m_scope.reset(new HubScope(&hub));
  }
  void TearDown() override
  {
    m_scope.reset();
    CommandRun::TearDown();
  }

  FakeHub hub;
  OdStaticRxObject<ViewDocument> document;
  std::unique_ptr<HubScope> m_scope;
};

struct ScaleCase
{
  // What is typed at the ZOOM prompt, handed over as a string and not as a point or keyword.
  const char* typed;
  double height; // of the field afterwards; 30 = unchanged
};

class ZoomScale : public View, public ::testing::WithParamInterface<ScaleCase>
{
};

TEST_P(ZoomScale, ScalesTheField)
{
  // Gives the limits a height of 18. The field is wider than high, 24 by 18 around them, so the
  // height decides what a factor without a suffix yields.
  odSysVarSet(database.get(), OdString(L"LIMMAX"), OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(12, 18)).get());
  run(L"ZOOM", {Answer::str(GetParam().typed)});
  EXPECT_NEAR(document.view.m_height, GetParam().height, 1e-9);
  EXPECT_NEAR(document.view.m_width / document.view.m_height, 40.0 / 30.0, 1e-9) << "the shape stays";
  EXPECT_TRUE(document.view.m_target.isEqualTo(OdGePoint3d())) << "the centre stays";
}

// With x or xp, in either case and with spaces around, the factor divides the present height: 30/2
// = 15, 30/0.5 = 60, 30/4 = 7.5, 30/0.25 = 120. A bare 2 works on the limits, 18/2 = 9. Negative,
// zero, wrongly suffixed and numberless input leaves the 30.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomScale,
                         ::testing::Values(ScaleCase{"2x", 15}, ScaleCase{"0.5X", 60}, ScaleCase{" 4xp ", 7.5},
                                           ScaleCase{"2", 9}, // the limits, 18 high, at half size
                                           ScaleCase{".25x", 120}, ScaleCase{"-2x", 30}, ScaleCase{"0x", 30},
                                           ScaleCase{"2y", 30}, ScaleCase{"x", 30}));

TEST_F(View, AnUnreadableFactorIsAskedAgain)
{
  // The first answer must neither end the command nor change the view; the second is taken as the
  // factor, 30/2 = 15.
  run(L"ZOOM", {Answer::str("abc"), Answer::str("2x")});
  EXPECT_NEAR(document.view.m_height, 15, 1e-9);
  EXPECT_TRUE(io.output.contains("positive scale factor")) << io.output.toStdString();
}

TEST_F(View, ZoomExtentsWindowAndPrevious)
{
  // The line's box is 40 by 30 with its centre at (30,25). It has the shape of the field already,
  // so the extents fit without any growth.
  run(L"LINE", {Answer::pt(10, 10), Answer::pt(50, 40), Answer::enter()});
  run(L"ZOOM", {Answer::str("e")});
  expectPoint(document.view.m_target, 30, 25);
  EXPECT_NEAR(document.view.m_width, 40, 1e-9);
  EXPECT_NEAR(document.view.m_height, 30, 1e-9);

  // The window is 8 by 2, flatter than the field. The width is kept and the height grows to 8 *
  // 30/40 = 6 around the centre (4,1).
  run(L"ZOOM", {Answer::kw(3), Answer::pt(0, 0), Answer::pt(8, 2)}); // Window
  expectPoint(document.view.m_target, 4, 1);
  EXPECT_NEAR(document.view.m_width, 8, 1e-9);
  EXPECT_NEAR(document.view.m_height, 6, 1e-9);

  // Previous views are kept as a stack: from the window back to the extents, then to the view at
  // the start. The third time there is none left, and the view stays where it is.
  run(L"ZOOM", {Answer::str("P")});
  expectPoint(document.view.m_target, 30, 25);
  run(L"ZOOM", {Answer::kw(2)});
  expectPoint(document.view.m_target, 0, 0);
  run(L"ZOOM", {Answer::kw(2)});
  expectPoint(document.view.m_target, 0, 0);
  EXPECT_TRUE(io.output.contains("No previous view")) << io.output.toStdString();
}

// A typed corner reads as at a point prompt: in the user system.
TEST_F(View, ATypedCornerIsAPointOfTheUserSystem)
{
  // The first corner comes as typed text, the second as a picked point; together they make a
  // window, as with the Window keyword.
  run(L"ZOOM", {Answer::str("0,0"), Answer::pt(8, 2)});
  expectPoint(document.view.m_target, 4, 1);
  odSysVarSet(database.get(), OdString(L"UCSORG"),
              OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(10, 10, 0)).get());
  // With the user origin at (10,10) the typed 0,0 means the world point (10,10), while the point
  // answer is in world coordinates already. The window runs to (18,12), so its centre is (14,11)
  // and its width 8.
  run(L"ZOOM", {Answer::str("0,0"), Answer::pt(18, 12)});
  expectPoint(document.view.m_target, 14, 11);
  EXPECT_NEAR(document.view.m_width, 8, 1e-9);
}

TEST_F(View, PanMovesTheDrawingByTheDisplacement)
{
  // The drawing goes by (6,3) - (1,1) = (5,2), so the target goes the opposite way.
  run(L"PAN", {Answer::pt(1, 1), Answer::pt(6, 3)});
  expectPoint(document.view.m_target, -5, -2);
  // With Enter at the second point the first one is the displacement itself: another 2 to the left
  // for the target, from -5 to -7.
  run(L"PAN", {Answer::pt(2, 0), Answer::enter()}); // a displacement alone
  expectPoint(document.view.m_target, -7, -2);
  for (const wchar_t* name : {L"ZOOM", L"PAN"})
  {
    const OdUInt32 flags = command(name)->flags();
    // Compared with the whole mask, because a plain test for non-zero would pass with one of the
    // two bits set.
    EXPECT_EQ(flags & 0x8000001u, 0x8000001u);
  }
}

// ---------------------------------------------------------------------------
// System variables

class Variables : public CommandRun
{
protected:
  OdEdCommandPtr variableCommand(const wchar_t* name)
  {
    // Takes the road of a name that no registered command has. The module answers with a command
    // made for the variable, or with null when there is no such variable.
    return odedRegCmds()->fireUnknownCommand(OdString(name), &context);
  }
  int pdmode() { return odSysVarGet(database.get(), OdString(L"PDMODE"))->getInt16(); }
};

TEST_F(Variables, ANameTypedAsACommandSetsTheVariableAndUTakesItBack)
{
  OdEdCommandPtr cmd = variableCommand(L"pdmode");
  ASSERT_FALSE(cmd.isNull());
  // The name was typed in small letters; the command carries the variable's own spelling.
  EXPECT_EQ(cmd->globalName(), OdString(L"PDMODE"));
  EXPECT_TRUE(cmd->flags() & OdEdCommand::kTransparent);
  run(cmd.get(), {Answer::str("3")});
  EXPECT_EQ(pdmode(), 3);
  EXPECT_TRUE(io.prompts.back().contains("Enter new value for PDMODE <0>")) << io.prompts.back().toStdString();
  // Works because the variable command does not refuse an undo record: run() opened one, and the
  // change of PDMODE is held in it.
  run(L"U");
  EXPECT_EQ(pdmode(), 0);
}

TEST_F(Variables, RefusedValuesAreAskedAgainAndEnterKeepsTheValue)
{
  // One text that is no number and one number that PDMODE does not accept. Each is refused with a
  // message and asked again, then Enter ends the command with the old value 0.
  run(variableCommand(L"PDMODE").get(), {Answer::str("abc"), Answer::str("500"), Answer::enter()});
  EXPECT_EQ(pdmode(), 0);
  EXPECT_EQ(io.output.count("does not take the value"), 2) << io.output.toStdString();
  EXPECT_FALSE(io.ranOut);
}

TEST_F(Variables, AReadOnlyVariableIsNotAskedFor)
{
  // Registered with a function that reads the value and null in place of one that sets it, which
  // makes the variable read only.
  odSysVarRegister(OdString(L"TESTREADONLY"),
                   [](const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1)); }, nullptr);
  run(variableCommand(L"TESTREADONLY").get());
  EXPECT_TRUE(io.prompts.empty());
  // The whole output is compared, so the value must be shown once and nothing else printed.
  EXPECT_EQ(io.output, QStringLiteral("\nTESTREADONLY = 1 (read only)"));
  // The dictionary is shared by the whole process and not by this fixture, so the entry is taken
  // out again before other tests run.
  odSysVarDictionary()->remove(OdString(L"TESTREADONLY"));
}

TEST_F(Variables, UnknownNamesGetNoCommandAndSetvarAsksForTheName)
{
  EXPECT_TRUE(variableCommand(L"NOSUCHVARIABLE").isNull());
  // Takes two answers: first the name of the variable, then its value, asked for as if the name
  // had been typed as a command.
  run(L"SETVAR", {Answer::str("PDMODE"), Answer::str("2")});
  EXPECT_EQ(pdmode(), 2);
  run(L"SETVAR", {Answer::str("NOSUCHVARIABLE")});
  EXPECT_TRUE(io.output.contains("Unknown variable name")) << io.output.toStdString();
}

TEST_F(Variables, TheReactorGoesWithTheModule)
{
  // The test gives up its own hold on the module first, so that the unload can take it away. After
  // that no one answers for variable names, not even for one that exists.
  m_module.release();
  odrxDynamicLinker()->unloadModule(OdString(L"KRCommands"));
  EXPECT_TRUE(variableCommand(L"PDMODE").isNull());
}

// ---------------------------------------------------------------------------
// Commands the road sends

TEST_F(CommandRun, HelpSaysItIsNotAvailableAndRepeatDoesNothing)
{
  run(L"HELP");
  EXPECT_TRUE(io.output.contains("Help is not available")) << io.output.toStdString();
  EXPECT_TRUE(command(L"HELP")->flags() & OdEdCommand::kTransparent);
  run(L"REPEAT");
  // run() does not clear the prompts, so this covers HELP as well as REPEAT: neither may ask
  // anything.
  EXPECT_TRUE(io.prompts.empty());
  EXPECT_EQ(entityCount(database.get()), 0);
}

TEST_F(CommandRun, HelpOpensTheInstalledViewerInsteadOfTheNote)
{
  int opened = 0;
  // The viewer counts in a local variable held by reference, so it must be taken out again before
  // the test returns.
  CKrHelp::SetViewer([&](const QString&, int, QWidget*) { ++opened; });
  run(L"HELP");
  CKrHelp::SetViewer(nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(io.output.contains("Help is not available")) << io.output.toStdString();
  // Without a viewer the command falls back to the note, and the count stays at one.
  run(L"HELP");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(io.output.contains("Help is not available")) << io.output.toStdString();
}

TEST_F(CommandRun, OpenAsksForTheFileAndReportsAMissingOne)
{
  FakeHub hub;
  HubScope scope(&hub);
  // The queue is filled by hand and the command executed directly, because OPEN ends with an error
  // that this test wants to catch and look at itself.
  io.answers.assign({Answer::str("/nonexistent/none.dwg")});
  try
  {
    odedRegCmds()->executeCommand(command(L"OPEN").get(), &context);
    // Reached just when no exception came, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "OPEN of a missing file did not fail";
  }
  catch (const OdError& error)
  {
    EXPECT_EQ(error.code(), eFileNotFound);
  }
  // The failure is reported to the user once, with the path as typed, in addition to the error
  // that is thrown.
  ASSERT_EQ(hub.lines.size(), 1u);
  EXPECT_TRUE(hub.lines[0].contains("/nonexistent/none.dwg"));
  ASSERT_EQ(io.prompts.size(), 1u);
  EXPECT_TRUE(io.prompts[0].contains("drawing to open"));
}
} // namespace
