// RECTANG, POLYGON, DIST and ID driven through a prompt interface that
// answers from a queue, and the descriptions that LIST writes.
#include "CommandInputFakes.h"
#include "FakeHub.h"
#include "ModuleFolder.h"

#include "KrEntityListing.h"

#include <kernel/KrUnitsFormatter.h>

#include <kit/DbCircle.h>
#include <kit/DbHandle.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

#include <cmath>
#include <string>

namespace
{
// Runs commands by their global names with queued answers in a fresh drawing, then compares the
// drawn outlines, properties or written text with expected figures. ShapeRun holds the drawing,
// the answer queue and the command context, and the parameterized suites derive from it. After
// run() has executed a command, drawnOutline() reads the polyline back and expectOutline()
// compares it vertex by vertex. The drawing lives through a whole test, so the results of several
// runs add up unless the test erases them. The listing cases queue no answers: they append an
// entity themselves and compare its description.
const double kPi = 3.14159265358979323846;
const OdString kGroup(L"KRCommands");

typedef std::vector<Answer> Answers;
typedef std::vector<OdGePoint2d> Outline;

// Angles count counterclockwise from the X axis: polar(1, 90) is the point (0, 1), apart from a
// rounding error far below the 1e-9 that expectOutline() allows.
OdGePoint2d polar(double radius, double degrees)
{
  return OdGePoint2d(radius * std::cos(degrees * kPi / 180.0), radius * std::sin(degrees * kPi / 180.0));
}

class ShapeRun : public StagedModules
{
protected:
  // The module has to be loaded before run() can look its commands up. If loading fails, the
  // ASSERT leaves SetUp and gtest skips the test body, but TearDown still runs.
  void SetUp() override
  {
    StagedModules::SetUp();
    m_module = load(OdString(L"KRCommands"));
    ASSERT_FALSE(m_module.isNull());
    database = freshDrawing();
    context.io = &io;
    context.database = database.get();
  }
  void TearDown() override
  {
    // The drawing goes first, then the module pointer, and only then does the base class tear
    // down.
    database.release();
    m_module.release();
    StagedModules::TearDown();
  }

  // As the command road runs a command: in an undo mark of its own unless it asks for none.
  void run(const wchar_t* name, const Answers& answers)
  {
    OdEdCommandPtr cmd = odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames, kGroup);
    ASSERT_FALSE(cmd.isNull()) << QString::fromWCharArray(name).toStdString();
    // Answers, output and ranOut start anew on each run, so checks after a second run in the same
    // test see that run alone.
    io.answers.assign(answers.begin(), answers.end());
    io.output.clear();
    io.ranOut = false;
    if (!(cmd->flags() & OdEdCommand::kNoUndoRecord))
      database->startUndoRecord();
    // A cancelled command ends here quietly. Nothing is rolled back, so the cases that cancel and
    // expect an empty drawing test that the command itself had added no polyline by then.
    try
    {
      odedRegCmds()->executeCommand(cmd.get(), &context);
    }
    catch (const OdEdCancel&)
    {
    }
  }

  // The one closed polyline the command drew, or an empty outline when it drew none.
  Outline drawnOutline()
  {
    const auto polylines = entitiesOf<OdDbPolyline>(database.get());
    // No polyline is a valid result, not a failure: the cancel and Enter cases compare this empty
    // outline with their own empty one.
    if (polylines.empty())
      return {};
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    // With two polylines the failure is recorded and the first one is still read.
    EXPECT_EQ(polylines.size(), 1u);
    EXPECT_TRUE(polylines[0]->isClosed());
    // The outline gets its full size first, since getPointAt() writes into elements that must
    // already exist.
    Outline outline(polylines[0]->numVerts());
    for (unsigned int i = 0; i < outline.size(); ++i)
      polylines[0]->getPointAt(i, outline[i]);
    return outline;
  }

  OdDbDatabasePtr database;
  OdStaticRxObject<QueueUserIO> io;
  OdStaticRxObject<QueueContext> context;
  OdRxModulePtr m_module;
};

// The order counts: the same shape begun at another vertex or walked the other way round does not
// match.
void expectOutline(const Outline& expected, const Outline& actual)
{
  // Fatal, because the loop indexes both outlines by the expected size. It leaves only this
  // function; the calling test goes on.
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "vertex " << i;
  }
}

struct ShapeCase
{
  const char* name;
  Answers answers;
  Outline outline; // empty: nothing drawn
  const char* message; // written on the way, or null
};

std::string caseName(const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; }

// ---------------------------------------------------------------------------
// RECTANG

class Rectangle : public ShapeRun, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(Rectangle, DrawsTheClosedOutlineOfTheAnswers)
{
  const ShapeCase& c = GetParam();
  run(L"RECTANG", c.answers);
  expectOutline(c.outline, drawnOutline());
  if (c.message)
    EXPECT_TRUE(io.output.contains(QString::fromUtf8(c.message))) << io.output.toStdString();
  EXPECT_FALSE(io.ranOut) << "the command asked for more than the case gives";
}

// The outline starts at the first corner and goes along X before Y, so it turns clockwise when the
// corners lie up and left or down and right of each other. After the first corner (1, 1), the
// answers (1, 1), (1, 5) and (7, 1) are refused for sharing X, Y or both, and (4, 5) is taken.
// With Dimensions the last point only picks the side: from (10, 10), length 6 and width 4 towards
// (0, 0) give the opposite corner (4, 6).
INSTANTIATE_TEST_SUITE_P(
    Cases, Rectangle,
    ::testing::Values(
        ShapeCase{"UpAndRight", {Answer::pt(0, 0), Answer::pt(30, 20)}, {{0, 0}, {30, 0}, {30, 20}, {0, 20}}, nullptr},
        ShapeCase{"DownAndLeft", {Answer::pt(5, 5), Answer::pt(-5, -10)}, {{5, 5}, {-5, 5}, {-5, -10}, {5, -10}},
                  nullptr},
        ShapeCase{"UpAndLeft", {Answer::pt(2, 1), Answer::pt(-1, 3)}, {{2, 1}, {-1, 1}, {-1, 3}, {2, 3}}, nullptr},
        ShapeCase{"EqualOrAlignedCornersAreAskedAgain",
                  {Answer::pt(1, 1), Answer::pt(1, 1), Answer::pt(1, 5), Answer::pt(7, 1), Answer::pt(4, 5)},
                  {{1, 1}, {4, 1}, {4, 5}, {1, 5}}, "The corners must differ in both X and Y."},
        ShapeCase{"DimensionsOnTheLowerLeftSide",
                  {Answer::pt(10, 10), Answer::kw(0), Answer::num(6), Answer::num(4), Answer::pt(0, 0)},
                  {{10, 10}, {4, 10}, {4, 6}, {10, 6}}, nullptr},
        ShapeCase{"DimensionsOnTheUpperRightSide",
                  {Answer::pt(0, 0), Answer::kw(0), Answer::num(3), Answer::num(2), Answer::pt(9, 9)},
                  {{0, 0}, {3, 0}, {3, 2}, {0, 2}}, nullptr},
        ShapeCase{"DimensionsRefuseZeroAndNegativeSizes",
                  {Answer::pt(0, 0), Answer::kw(0), Answer::num(0), Answer::num(-2), Answer::num(3), Answer::num(2),
                   Answer::pt(1, 1)},
                  {{0, 0}, {3, 0}, {3, 2}, {0, 2}}, "The value must be greater than zero."},
        ShapeCase{"EnterAtTheOtherCornerDrawsNothing", {Answer::pt(0, 0), Answer::enter()}, {}, nullptr},
        ShapeCase{"CancelAtTheOtherCornerDrawsNothing", {Answer::pt(0, 0), Answer::cancel()}, {}, nullptr}),
    caseName);

// Both runs share one drawing and one loaded module, so the second run can show that the sizes are
// remembered.
TEST_F(ShapeRun, RectangleKeepsTheFirstCornersElevationAndOffersTheLastDimensions)
{
  run(L"RECTANG", {Answer::pt(0, 0, 5), Answer::kw(0), Answer::num(8), Answer::num(3), Answer::pt(1, 1)});
  const auto first = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(first.size(), 1u);
  // The first corner has Z = 5 and the later point has Z = 0, so the elevation can only come from
  // the first.
  EXPECT_NEAR(first[0]->elevation(), 5.0, 1e-12);
  // Prompt 0 asked for the first corner and prompt 1 for the other. The check stands before the
  // second run, while these indexes plainly belong to the first.
  EXPECT_TRUE(io.prompts[1].contains("[Dimensions/Area/Rotation]")) << io.prompts[1].toStdString();

  // Enter takes the length and width of the last run.
  run(L"RECTANG", {Answer::pt(20, 0), Answer::kw(0), Answer::enter(), Answer::enter(), Answer::pt(21, 1)});
  const auto both = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(both.size(), 2u);
  OdGePoint2d opposite;
  // Vertex 2 is the corner opposite the start: the remembered 8 by 3 from (20, 0) gives (28, 3).
  both[1]->getPointAt(2, opposite);
  EXPECT_NEAR(opposite.x, 28.0, 1e-12);
  EXPECT_NEAR(opposite.y, 3.0, 1e-12);
}

struct CornerCase
{
  const char* name;
  // Keyword numbers belong to the question being asked. At the first corner 0 leads to the two
  // chamfer distances, 1 to the fillet radius and 2 to the width, whereas at the other corner 0
  // means Dimensions.
  Answers settings; // the keywords and values before the first corner
  OdGePoint3d first, opposite;
  Outline outline;
  // The bulge at a vertex shapes the segment from that vertex to the next; 0 is a straight line.
  std::vector<double> bulges; // one per vertex
  double width;
};

// The settings hold for the next rectangles, so each case is followed by
// one that sets them all back to zero.
TEST_F(ShapeRun, RectangleCornersAndWidthFollowTheSettings)
{
  // A bulge is the tangent of a quarter of the arc's angle, so a 90 degree fillet has tan(22.5
  // degrees), about 0.4142. It is positive for a counterclockwise arc and negative for a clockwise
  // one.
  const double t = std::tan(kPi / 8.0);
  // Each cut corner becomes two vertices, beginning on the edge that arrives at the first corner.
  // Radius 1 on 4 by 3 gives an arc from (0, 1) to (1, 0), then a line to (3, 0). On 2 by 2
  // neighbouring arcs meet, so eight vertices shrink to four and no line is left. Radius 3 would
  // need 6 along a side of 4, so the corners stay plain. Chamfer distances 1 and 2 apply to the
  // arriving and the leaving edge: (0, 1) to (2, 0), then (5, 0) to (6, 2).
  const std::vector<CornerCase> cases = {
      {"FilletedCounterClockwise", {Answer::kw(1), Answer::num(1)}, {0, 0, 0}, {4, 3, 0},
       {{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}}, {t, 0, t, 0, t, 0, t, 0}, 0},
      {"FilletedClockwiseTurnsRight", {Answer::kw(1), Answer::num(1)}, {0, 0, 0}, {-4, 3, 0},
       {{0, 1}, {-1, 0}, {-3, 0}, {-4, 1}, {-4, 2}, {-3, 3}, {-1, 3}, {0, 2}}, {-t, 0, -t, 0, -t, 0, -t, 0}, 0},
      {"FilletsThatMeetLeaveNoStraightPiece", {Answer::kw(1), Answer::num(1)}, {0, 0, 0}, {2, 2, 0},
       {{0, 1}, {1, 0}, {2, 1}, {1, 2}}, {t, t, t, t}, 0},
      {"FilletTooLargeLeavesPlainCorners", {Answer::kw(1), Answer::num(3)}, {0, 0, 0}, {4, 3, 0},
       {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {0, 0, 0, 0}, 0},
      {"ChamferedByTwoDistances", {Answer::kw(0), Answer::num(1), Answer::num(2)}, {0, 0, 0}, {6, 4, 0},
       {{0, 1}, {2, 0}, {5, 0}, {6, 2}, {6, 3}, {4, 4}, {1, 4}, {0, 2}}, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"NegativeWidthIsAskedAgain", {Answer::kw(2), Answer::num(-1), Answer::num(0.5)}, {0, 0, 0}, {1, 1, 0},
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 0}, 0.5},
  };
  // Chamfer distances 0 and 0, then width 0; the final Enter answers the question for the first
  // corner without giving one.
  const Answers reset = {Answer::kw(0), Answer::num(0), Answer::num(0), Answer::kw(2), Answer::num(0), Answer::enter()};
  for (const CornerCase& c : cases)
  {
    // Puts the case's name into each failure message, since all cases run inside one test.
    SCOPED_TRACE(c.name);
    Answers answers = c.settings;
    answers.push_back(Answer::pt(c.first.x, c.first.y));
    answers.push_back(Answer::pt(c.opposite.x, c.opposite.y));
    run(L"RECTANG", answers);
    EXPECT_FALSE(io.ranOut);
    const auto polylines = entitiesOf<OdDbPolyline>(database.get());
    ASSERT_EQ(polylines.size(), 1u);
    expectOutline(c.outline, drawnOutline());
    ASSERT_EQ(polylines[0]->numVerts(), c.bulges.size());
    for (unsigned int i = 0; i < c.bulges.size(); ++i)
      EXPECT_NEAR(polylines[0]->getBulgeAt(i), c.bulges[i], 1e-12) << "vertex " << i;
    EXPECT_NEAR(polylines[0]->getConstantWidth(), c.width, 1e-12);
    // The polyline must be open for writing before it can be erased. Erasing it lets the next case
    // find exactly one polyline again.
    polylines[0]->upgradeOpen();
    polylines[0]->erase();
    run(L"RECTANG", reset);
  }
  // After the last reset, two corners alone must give four plain vertices.
  run(L"RECTANG", {Answer::pt(0, 0), Answer::pt(1, 1)});
  expectOutline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, drawnOutline());
}

// ---------------------------------------------------------------------------
// POLYGON

class Polygon : public ShapeRun, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(Polygon, DrawsTheClosedOutlineOfTheAnswers)
{
  const ShapeCase& c = GetParam();
  run(L"POLYGON", c.answers);
  expectOutline(c.outline, drawnOutline());
  if (c.message)
    EXPECT_TRUE(io.output.contains(QString::fromUtf8(c.message))) << io.output.toStdString();
  EXPECT_FALSE(io.ranOut) << "the command asked for more than the case gives";
}

// A square with corners at 1 and -1 has its corners at distance root 2 from the centre; root 3
// comes from the 60 degree angles of the triangles and the hexagon.
const double kRoot2 = std::sqrt(2.0), kRoot3 = std::sqrt(3.0);

// Around a centre, the lowest edge lies level and the outline runs counterclockwise from its left
// end, at -90 - 180/n degrees: -126 for five sides, then steps of 72. An inscribed radius reaches
// the vertices and a circumscribed one the middle of the edges, so root 2 and 1 give the same
// square, and a circumscribed triangle of radius 1 has its top at (0, 2). With Edge, the two
// points are the first side and the rest lies to its left: (1, 1) to (1, 3) goes up, so the square
// extends to x = -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Polygon,
    ::testing::Values(
        ShapeCase{"InscribedSquareStandsOnItsEdge",
                  {Answer::count(4), Answer::pt(0, 0), Answer::kw(0), Answer::num(kRoot2)},
                  {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, nullptr},
        ShapeCase{"CircumscribedSquare", {Answer::count(4), Answer::pt(0, 0), Answer::kw(1), Answer::num(1)},
                  {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, nullptr},
        ShapeCase{"InscribedIsTheDefault", {Answer::count(6), Answer::pt(0, 0), Answer::enter(), Answer::num(2)},
                  {{-1, -kRoot3}, {1, -kRoot3}, {2, 0}, {1, kRoot3}, {-1, kRoot3}, {-2, 0}}, nullptr},
        ShapeCase{"CircumscribedTriangleRefusesAZeroRadius",
                  {Answer::count(3), Answer::pt(0, 0), Answer::kw(1), Answer::num(0), Answer::num(1)},
                  {{-kRoot3, -1}, {kRoot3, -1}, {0, 2}}, "The value must be greater than zero."},
        ShapeCase{"EdgeTriangleTurnsLeft", {Answer::count(3), Answer::kw(0), Answer::pt(0, 0), Answer::pt(2, 0)},
                  {{0, 0}, {2, 0}, {1, kRoot3}}, nullptr},
        ShapeCase{"EdgeWithEqualEndsIsAskedAgain",
                  {Answer::count(4), Answer::kw(0), Answer::pt(1, 1), Answer::pt(1, 1), Answer::pt(1, 3)},
                  {{1, 1}, {1, 3}, {-1, 3}, {-1, 1}}, "The two end points of the edge must differ."},
        ShapeCase{"SidesOutOfRangeAreAskedAgain",
                  {Answer::count(2), Answer::count(1025), Answer::count(5), Answer::pt(0, 0), Answer::kw(0),
                   Answer::num(1)},
                  {polar(1, -126), polar(1, -54), polar(1, 18), polar(1, 90), polar(1, 162)},
                  "The number of sides must be from 3 to 1024."},
        ShapeCase{"EnterAtTheSidesTakesTheDefault",
                  {Answer::enter(), Answer::pt(0, 0), Answer::enter(), Answer::num(kRoot2)},
                  {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, nullptr},
        ShapeCase{"EnterAtTheRadiusAsksAgainAndCancelDrawsNothing",
                  {Answer::count(5), Answer::pt(0, 0), Answer::enter(), Answer::enter(), Answer::cancel()}, {},
                  "The value must be greater than zero."}),
    caseName);

// 1024 is the largest count accepted, so this is where rounding has the most steps in which to add
// up.
TEST_F(ShapeRun, PolygonOfTheMostSidesClosesOnItsFirstVertex)
{
  run(L"POLYGON", {Answer::count(1024), Answer::kw(0), Answer::pt(0, 0), Answer::pt(1, 0)});
  const Outline outline = drawnOutline();
  ASSERT_EQ(outline.size(), 1024u);
  // The last edge, from the last vertex back to the first, is as long as the first.
  EXPECT_NEAR(std::hypot(outline.back().x, outline.back().y), 1.0, 1e-9);
}

// ---------------------------------------------------------------------------
// DIST and ID

struct InquiryCase
{
  const char* name;
  const wchar_t* command;
  Answers answers;
  // Only has to occur somewhere in the output, which may hold more than these lines.
  const char* text;
};

class Inquiry : public ShapeRun, public ::testing::WithParamInterface<InquiryCase>
{
};

TEST_P(Inquiry, WritesTheFiguresAndChangesNothing)
{
  const InquiryCase& c = GetParam();
  run(c.command, c.answers);
  EXPECT_TRUE(io.output.contains(QString::fromUtf8(c.text))) << io.output.toStdString();
  // Asking for the base class OdDbEntity covers entities of whatever kind, not just polylines.
  EXPECT_TRUE(entitiesOf<OdDbEntity>(database.get()).empty());
  OdEdCommandPtr cmd = odedRegCmds()->lookupCmd(OdString(c.command), OdEdCommandStack::kGlobalNames, kGroup);
  // This is the flag by which run() decides whether to start an undo record.
  EXPECT_TRUE(cmd->flags() & OdEdCommand::kNoUndoRecord) << "an inquiry makes no undo step";
}

// Deltas are the second point minus the first, so going from (10, 0) to (0, 0) gives -10 and an
// angle of 180. From (0, 0) to (3, 4) the distance is 5 and the angle 53.13 degrees, written as
// 53. Straight up there is no direction in the plane, and the angle there is expected as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Inquiry,
    ::testing::Values(
        InquiryCase{"DistanceInThePlane", L"DIST", {Answer::pt(0, 0), Answer::pt(3, 4)},
                    "Distance = 5.0000,  Angle in XY Plane = 53,  Angle from XY Plane = 0\n"
                    "Delta X = 3.0000,  Delta Y = 4.0000,  Delta Z = 0.0000"},
        InquiryCase{"DistanceStraightUp", L"DIST", {Answer::pt(1, 1, 0), Answer::pt(1, 1, 2)},
                    "Distance = 2.0000,  Angle in XY Plane = 0,  Angle from XY Plane = 90\n"
                    "Delta X = 0.0000,  Delta Y = 0.0000,  Delta Z = 2.0000"},
        InquiryCase{"DistanceBackwards", L"DIST", {Answer::pt(10, 0), Answer::pt(0, 0)},
                    "Distance = 10.0000,  Angle in XY Plane = 180,  Angle from XY Plane = 0\n"
                    "Delta X = -10.0000,  Delta Y = 0.0000,  Delta Z = 0.0000"},
        InquiryCase{"PointCoordinates", L"ID", {Answer::pt(1, -2.5, 3)},
                    "X = 1.0000     Y = -2.5000     Z = 3.0000"}),
    [](const ::testing::TestParamInfo<InquiryCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// LIST's descriptions

struct ListCase
{
  const char* name;
  // A function rather than a finished entity: gtest builds the parameters before SetUp runs,
  // whereas the entity is to be created inside the test, once the module and the drawing exist.
  OdDbEntityPtr (*make)();
  const char* text; // %H stands for the entity's handle
};

class Listing : public ShapeRun, public ::testing::WithParamInterface<ListCase>
{
};

TEST_P(Listing, DescribesKindLayerSpaceHandleAndGeometry)
{
  const ListCase& c = GetParam();
  OdDbEntityPtr entity = c.make();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject(OdDb::kForWrite));
  // The entity must be in model space before it is described, because the text names its space and
  // its handle.
  model->appendOdDbEntity(entity.get());
  const CKrUnitsFormatter units(database.get());
  QString expected = QString::fromUtf8(c.text);
  // The handle is given out by the drawing, so the expected text can only be completed after the
  // append.
  expected.replace(QStringLiteral("%H"), QString::fromStdWString(entity->objectId().getHandle().ascii().c_str()));
  // The whole text must match, down to spaces and the leading line break, unlike the inquiry
  // cases, which look for a part.
  EXPECT_EQ(KrEntityListText(units, entity.get()).toStdString(), expected.toStdString());
}

// Runs 3 across and 4 up, hence the expected length 5 and angle 53.
OdDbEntityPtr makeLine()
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 1, 0));
  line->setEndPoint(OdGePoint3d(4, 5, 0));
  return line;
}

// With radius 2 the circumference and the area are both 4 pi, 12.5664.
OdDbEntityPtr makeCircle()
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(2, 3, 0));
  circle->setRadius(2);
  return circle;
}

OdDbEntityPtr makeSquare()
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  const OdGePoint2d corners[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (unsigned int i = 0; i < 4; ++i)
    polyline->addVertexAt(i, corners[i]);
  // Closing adds the fourth side, which makes the length 8 instead of 6.
  polyline->setClosed(true);
  return polyline;
}

// Left open on purpose of the case: two vertices enclose nothing, so the area is 0 and the length
// is the single segment's 5.
OdDbEntityPtr makeOpenPath()
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(3, 4));
  return polyline;
}

// The makers set no layer, and the texts expect layer "0". Polylines are listed by vertex in the
// order of insertion, with the Z of an elevation that was never set, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(
        ListCase{"Line", makeLine,
                 "\nLINE  Layer: \"0\"  Space: Model space  Handle = %H"
                 "\n  from point, X = 1.0000     Y = 1.0000     Z = 0.0000"
                 "\n  to point, X = 4.0000     Y = 5.0000     Z = 0.0000"
                 "\n  Length = 5.0000,  Angle in XY Plane = 53"},
        ListCase{"Circle", makeCircle,
                 "\nCIRCLE  Layer: \"0\"  Space: Model space  Handle = %H"
                 "\n  center point, X = 2.0000     Y = 3.0000     Z = 0.0000"
                 "\n  Radius = 2.0000\n  Circumference = 12.5664\n  Area = 12.5664"},
        ListCase{"ClosedPolyline", makeSquare,
                 "\nLWPOLYLINE  Layer: \"0\"  Space: Model space  Handle = %H\n  Closed"
                 "\n  at point X = 0.0000     Y = 0.0000     Z = 0.0000"
                 "\n  at point X = 2.0000     Y = 0.0000     Z = 0.0000"
                 "\n  at point X = 2.0000     Y = 2.0000     Z = 0.0000"
                 "\n  at point X = 0.0000     Y = 2.0000     Z = 0.0000"
                 "\n  Area = 4.0000,  Length = 8.0000"},
        ListCase{"OpenPolyline", makeOpenPath,
                 "\nLWPOLYLINE  Layer: \"0\"  Space: Model space  Handle = %H\n  Open"
                 "\n  at point X = 0.0000     Y = 0.0000     Z = 0.0000"
                 "\n  at point X = 3.0000     Y = 4.0000     Z = 0.0000"
                 "\n  Area = 0.0000,  Length = 5.0000"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });
} // namespace
