// The curve commands (ELLIPSE, SPLINE, DONUT, XLINE, RAY, OFFSET, BREAK,
// JOIN, LENGTHEN, AREA, MASSPROP) and RECTANG's Area, Rotation, Elevation
// and Thickness, driven through a prompt interface that answers from a
// queue; objects are picked by points on them.
#include "CommandInputFakes.h"
#include "FakeHub.h"
#include "ModuleFolder.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbRegion.h>
#include <kit/DbSpline.h>
#include <kit/DbText.h>
#include <kit/DbXline.h>

#include <cmath>
#include <string>

namespace
{
const double kPi = 3.14159265358979323846;
// A polyline's bulge is the tangent of a quarter of the arc's sweep, so a rounded corner of 90
// degrees has tan(22.5 degrees), about 0.4142.
const double kQuarter = std::tan(kPi / 8.0);
const OdString kGroup(L"KRCommands");

typedef std::vector<Answer> Answers;

struct Vertex
{
  // The bulge belongs to the segment that leaves this vertex: 0 is straight, 1 is a half circle,
  // and a positive value runs counter-clockwise.
  double x, y, bulge;
};
typedef std::vector<Vertex> Vertices;

// The fixture of the tests below. SetUp loads the module and points the context at a fresh drawing
// and the queue; a test then draws its objects with the add functions, plays its answers through
// run(), and reads the result back from the drawing and, with said(), from the written messages.
class CurveRun : public StagedModules
{
protected:
  void SetUp() override
  {
    StagedModules::SetUp();
    // The module has to be loaded before run() can look its commands up. When the load fails, the
    // fatal assertion in SetUp keeps the test body from running.
    m_module = load(OdString(L"KRCommands"));
    ASSERT_FALSE(m_module.isNull());
    database = freshDrawing();
    context.io = &io;
    context.database = database.get();
  }
  // Runs SetUp backwards: the drawing goes while the module is still loaded, then the module, and
  // the base class cleans up last.
  void TearDown() override
  {
    database.release();
    m_module.release();
    StagedModules::TearDown();
  }

  // As the command road runs a command: in an undo mark of its own unless it asks for none.
  void run(const wchar_t* name, const Answers& answers)
  {
    // A name that is not in the group fails here. The assertion leaves run() but not the test, so
    // the checks after it still run and may fail as well.
    OdEdCommandPtr cmd = odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames, kGroup);
    ASSERT_FALSE(cmd.isNull()) << QString::fromWCharArray(name).toStdString();
    // The same io serves each run of a test, so the answers, the output and the flag start anew
    // here. What said() finds therefore comes from the latest run, and a message has to be checked
    // before the next run.
    io.answers.assign(answers.begin(), answers.end());
    io.output.clear();
    io.ranOut = false;
    if (!(cmd->flags() & OdEdCommand::kNoUndoRecord))
      database->startUndoRecord();
    // A cancelled command is a normal way to end, so the exception stops here and the test goes on
    // to check what the drawing holds.
    try
    {
      odedRegCmds()->executeCommand(cmd.get(), &context);
    }
    catch (const OdEdCancel&)
    {
    }
    // Catches a prompt too many, for example when a command refuses an answer that the test
    // expects it to take and asks again.
    EXPECT_FALSE(io.ranOut) << "the command asked for more than the answers give";
  }

  // Puts an entity into model space, where the picks of a command can find it. The caller sets the
  // geometry first.
  void add(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject(OdDb::kForWrite));
    // Gives the entity the drawing's current layer, colour and the like before it is appended.
    entity->setDatabaseDefaults(database);
    model->appendOdDbEntity(entity);
  }
  void addLine(double x0, double y0, double x1, double y1)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x0, y0, 0));
    line->setEndPoint(OdGePoint3d(x1, y1, 0));
    add(line.get());
  }
  // Appends the vertices in the order given. With closed set, the segment from the last vertex
  // back to the first needs no repeated vertex, and the last vertex's bulge shapes it.
  void addPolyline(const Vertices& vertices, bool closed)
  {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < vertices.size(); ++i)
      polyline->addVertexAt(i, OdGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    polyline->setClosed(closed);
    add(polyline.get());
  }
  void addCircle(double x, double y, double r)
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(x, y, 0));
    circle->setRadius(r);
    add(circle.get());
  }
  // Looks for the text anywhere in the output, so a test can give just the telling part of a
  // message.
  bool said(const char* text) const { return io.output.contains(QString::fromUtf8(text)); }

  OdDbDatabasePtr database;
  OdStaticRxObject<QueueUserIO> io;
  OdStaticRxObject<QueueContext> context;
  OdRxModulePtr m_module;
};

// Compares vertex by vertex, so the start vertex and the direction count too: the same rectangle
// drawn from another corner fails.
void expectVertices(const Vertices& expected, const OdDbPolyline* polyline)
{
  // Fatal, because the loop below indexes the polyline by the expected count.
  ASSERT_EQ(expected.size(), polyline->numVerts());
  for (unsigned int i = 0; i < expected.size(); ++i)
  {
    OdGePoint2d p;
    polyline->getPointAt(i, p);
    EXPECT_NEAR(expected[i].x, p.x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(expected[i].y, p.y, 1e-9) << "vertex " << i;
    EXPECT_NEAR(expected[i].bulge, polyline->getBulgeAt(i), 1e-9) << "bulge " << i;
  }
}

// Vectors are compared with this as well: the callers add them to the origin to make points of
// them.
void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual, const char* what)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
  EXPECT_NEAR(expected.z, actual.z, 1e-9) << what;
}

// ---------------------------------------------------------------------------
// RECTANG's Area, Rotation, Elevation and Thickness (the settings hold for
// the next rectangles, so each run sets back what it changed)

TEST_F(CurveRun, RectangleByAreaAndLengthOrWidth)
{
  // After the first corner keyword 1 is Area, and the next keyword tells which side follows. Here
  // 0 is the length: area 12 with length 4 leaves a width of 3. In the next run -5 is refused and
  // 10 taken, then keyword 1 gives the width 2, which leaves a length of 5.
  run(L"RECTANG", {Answer::pt(0, 0), Answer::kw(1), Answer::num(12), Answer::kw(0), Answer::num(4)});
  run(L"RECTANG", {Answer::pt(10, 0), Answer::kw(1), Answer::num(-5), Answer::num(10), Answer::kw(1),
                   Answer::num(2)});
  EXPECT_TRUE(said("The value must be greater than zero."));
  const auto polylines = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(2u, polylines.size());
  expectVertices({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, polylines[0].get());
  expectVertices({{10, 0, 0}, {15, 0, 0}, {15, 2, 0}, {10, 2, 0}}, polylines[1].get());
}

// With rounded or chamfered corners the other side grows to keep the area.
TEST_F(CurveRun, RectangleByAreaCountsTheCutCorners)
{
  struct Case
  {
    const char* name;
    // The settings are answers to the first corner prompt, where keyword 0 is Chamfer and 1 is
    // Fillet. The same numbers mean other things once the first corner is given, so the order of
    // the answers matters.
    Answers settings, reset;
  };
  // With length 5 and area 20: a fillet of 1 cuts off 4 - pi, about 0.858, so the width is 20.858
  // / 5, about 4.17. Chamfers of 1 and 2 cut off four triangles of area 1, so it is 24 / 5 = 4.8.
  // Two fillets of 3 need 6 on a side of 5 and do not fit, so it stays 20 / 5 = 4.
  const Case cases[] = {
      {"Filleted", {Answer::kw(1), Answer::num(1)}, {Answer::kw(1), Answer::num(0)}},
      {"Chamfered", {Answer::kw(0), Answer::num(1), Answer::num(2)}, {Answer::kw(0), Answer::num(0), Answer::num(0)}},
      // Cuts too large for the sides leave plain corners and the plain area.
      {"CutsThatDoNotFit", {Answer::kw(1), Answer::num(3)}, {Answer::kw(1), Answer::num(0)}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Answers answers = c.settings;
    // The part the cases share: first corner, Area, 20, Length, 5.
    for (const Answer& a : {Answer::pt(0, 0), Answer::kw(1), Answer::num(20), Answer::kw(0), Answer::num(5)})
      answers.push_back(a);
    run(L"RECTANG", answers);
    const auto polylines = entitiesOf<OdDbPolyline>(database.get());
    ASSERT_EQ(1u, polylines.size());
    double area = 0.0;
    ASSERT_EQ(eOk, polylines[0]->getArea(area));
    // The absolute value makes the check independent of the direction the outline runs in.
    EXPECT_NEAR(20.0, std::fabs(area), 1e-9);
    // The cases share one drawing, and the check above counts a single polyline, so each case
    // erases its own. The entity was opened for reading and has to be upgraded first.
    polylines[0]->upgradeOpen();
    polylines[0]->erase();
    // Puts the cuts back to 0 and leaves with Enter at the first corner, so no rectangle is drawn
    // that the next case would count.
    Answers reset = c.reset;
    reset.push_back(Answer::enter());
    run(L"RECTANG", reset);
  }
}

TEST_F(CurveRun, RectangleTurnedByTheRotationThenAxisAlignedAgain)
{
  // Sides along 90 degrees: the corner (-3, 4) is 4 along and 3 across.
  run(L"RECTANG", {Answer::pt(0, 0), Answer::kw(2), Answer::num(kPi / 2), Answer::pt(-3, 4)});
  // The same rectangle by its dimensions: 4 along the turned direction and 3 across. The last
  // point only picks the side: (-1, 1) lies up and to the left, so the 4 runs up and the 3 runs
  // left.
  run(L"RECTANG", {Answer::pt(0, 0), Answer::kw(2), Answer::num(kPi / 2), Answer::kw(0), Answer::num(4),
                   Answer::num(3), Answer::pt(-1, 1)});
  // The angle of 90 degrees is still set, so this run types 0 before its second corner. The plain
  // 2 by 1 rectangle shows that the new angle is the one in force.
  run(L"RECTANG", {Answer::pt(20, 0), Answer::kw(2), Answer::num(0), Answer::pt(22, 1)});
  const auto polylines = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(3u, polylines.size());
  expectVertices({{0, 0, 0}, {0, 4, 0}, {-3, 4, 0}, {-3, 0, 0}}, polylines[0].get());
  expectVertices({{0, 0, 0}, {0, 4, 0}, {-3, 4, 0}, {-3, 0, 0}}, polylines[1].get());
  expectVertices({{20, 0, 0}, {22, 0, 0}, {22, 1, 0}, {20, 1, 0}}, polylines[2].get());
}

TEST_F(CurveRun, RectangleAtTheElevationWithTheThickness)
{
  run(L"RECTANG", {Answer::kw(3), Answer::num(5), Answer::kw(4), Answer::num(2), Answer::pt(0, 0), Answer::pt(1, 1)});
  // Both values have to be typed as 0, since they carry over from the run above. The second
  // rectangle checks that they went back.
  run(L"RECTANG", {Answer::kw(3), Answer::num(0), Answer::kw(4), Answer::num(0), Answer::pt(3, 0), Answer::pt(4, 1)});
  const auto polylines = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(2u, polylines.size());
  EXPECT_NEAR(5.0, polylines[0]->elevation(), 1e-12);
  EXPECT_NEAR(2.0, polylines[0]->thickness(), 1e-12);
  EXPECT_NEAR(0.0, polylines[1]->elevation(), 1e-12);
  EXPECT_NEAR(0.0, polylines[1]->thickness(), 1e-12);
}

// ---------------------------------------------------------------------------
// ELLIPSE

struct EllipseCase
{
  const char* name;
  Answers answers;
  OdGePoint3d center;
  // Runs from the centre to an end of the major axis, so its length is half that axis.
  OdGeVector3d major;
  // The ratio is the minor axis to the major one, at most 1. The angles are in radians, and an end
  // of 2 * kPi stands for a whole ellipse.
  double ratio, start, end;
  const char* message; // written on the way, or null
};

class Ellipse : public CurveRun, public ::testing::WithParamInterface<EllipseCase>
{
};

TEST_P(Ellipse, HasTheAxesAndAnglesOfTheAnswers)
{
  const EllipseCase& c = GetParam();
  run(L"ELLIPSE", c.answers);
  const auto ellipses = entitiesOf<OdDbEllipse>(database.get());
  ASSERT_EQ(1u, ellipses.size()) << io.output.toStdString();
  expectPoint(c.center, ellipses[0]->center(), "centre");
  expectPoint(OdGePoint3d::kOrigin + c.major, OdGePoint3d::kOrigin + ellipses[0]->majorAxis(), "major axis");
  EXPECT_NEAR(c.ratio, ellipses[0]->radiusRatio(), 1e-9);
  // The exact comparison works because the cases write the same expression, 2 * kPi. For a whole
  // ellipse being closed is what counts, so its angles are not compared.
  if (c.end == 2 * kPi)
  {
    EXPECT_TRUE(ellipses[0]->isClosed());
  }
  else
  {
    EXPECT_NEAR(c.start, ellipses[0]->startAngle(), 1e-9);
    EXPECT_NEAR(c.end, ellipses[0]->endAngle(), 1e-9);
  }
  if (c.message)
    EXPECT_TRUE(said(c.message)) << io.output.toStdString();
}

// Ends (0, 0) and (10, 0) give centre (5, 0) and half axis 5; with 3 for the other the ratio is
// 0.6. In the second case the half axes are 2 and 5, so the major axis is the first one's
// direction turned left, (-5, 0), and the ratio is 2 / 5. A rotation gives its cosine as the
// ratio: 60 degrees gives 0.5, and a quarter turn would give 0, no ellipse at all. After that
// refusal the keyword has to be given again before the new angle.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ellipse,
    ::testing::Values(
        EllipseCase{"ByTheEndsOfAnAxis", {Answer::pt(0, 0), Answer::pt(10, 0), Answer::num(3)}, {5, 0, 0}, {5, 0, 0},
                    0.6, 0, 2 * kPi, nullptr},
        // The other axis is the longer one: it is the major axis.
        EllipseCase{"ByCenterWithTheLongerOtherAxis", {Answer::kw(1), Answer::pt(0, 0), Answer::pt(0, 2), Answer::num(5)},
                    {0, 0, 0}, {-5, 0, 0}, 0.4, 0, 2 * kPi, nullptr},
        EllipseCase{"ByRotation", {Answer::pt(0, 0), Answer::pt(4, 0), Answer::kw(0), Answer::num(kPi / 3)},
                    {2, 0, 0}, {2, 0, 0}, 0.5, 0, 2 * kPi, nullptr},
        EllipseCase{"ArcFromItsAngles",
                    {Answer::kw(0), Answer::pt(0, 0), Answer::pt(10, 0), Answer::num(3), Answer::num(0),
                     Answer::num(kPi / 2)},
                    {5, 0, 0}, {5, 0, 0}, 0.6, 0, kPi / 2, nullptr},
        EllipseCase{"AxisWithoutLengthIsAskedAgain",
                    {Answer::pt(1, 1), Answer::pt(1, 1), Answer::pt(5, 1), Answer::num(1)}, {3, 1, 0}, {2, 0, 0}, 0.5,
                    0, 2 * kPi, "The axis must have a length."},
        EllipseCase{"ZeroDistanceIsAskedAgain", {Answer::pt(0, 0), Answer::pt(4, 0), Answer::num(0), Answer::num(1)},
                    {2, 0, 0}, {2, 0, 0}, 0.5, 0, 2 * kPi, "The value must be greater than zero."},
        EllipseCase{"RotationOfAQuarterTurnIsAskedAgain",
                    {Answer::pt(0, 0), Answer::pt(4, 0), Answer::kw(0), Answer::num(kPi / 2), Answer::kw(0),
                     Answer::num(0)},
                    {2, 0, 0}, {2, 0, 0}, 1.0, 0, 2 * kPi, "The rotation must be from 0 to 89.4 degrees."}),
    [](const ::testing::TestParamInfo<EllipseCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// SPLINE, DONUT, XLINE and RAY

TEST_F(CurveRun, SplineThroughItsFitPointsOpenAndClosed)
{
  // The second (5, 5) is refused and leaves no fit point. With two points given keyword 0 is the
  // tolerance, here 0.5. The first Enter ends the points, (0, 1) sets the start tangent as seen
  // from (0, 0), and the last Enter leaves the end tangent open.
  run(L"SPLINE", {Answer::pt(0, 0), Answer::pt(5, 5), Answer::pt(5, 5), Answer::kw(0), Answer::num(0.5),
                  Answer::pt(10, 0), Answer::enter(), Answer::pt(0, 1), Answer::enter()});
  EXPECT_TRUE(said("The point is the last point again."));
  // With three points given keyword 0 closes the spline instead, and a single tangent prompt
  // follows, answered with Enter.
  run(L"SPLINE", {Answer::pt(20, 0), Answer::pt(30, 0), Answer::pt(30, 10), Answer::kw(0), Answer::enter()});
  const auto splines = entitiesOf<OdDbSpline>(database.get());
  ASSERT_EQ(2u, splines.size());
  OdGePoint3dArray fit;
  int degree = 0;
  double tolerance = 0.0;
  bool tangents = false;
  OdGeVector3d start, end;
  ASSERT_EQ(eOk, splines[0]->getFitData(fit, degree, tolerance, tangents, start, end));
  // Three and not four: the repeated point was left out.
  ASSERT_EQ(3u, fit.size());
  expectPoint({5, 5, 0}, fit[1], "middle fit point");
  EXPECT_NEAR(0.5, tolerance, 1e-12);
  expectPoint({0, 1, 0}, OdGePoint3d::kOrigin + start, "start tangent");
  // Enter at the end tangent shows up as a vector of zero length.
  EXPECT_TRUE(end.isZeroLength());
  EXPECT_FALSE(splines[0]->isClosed());
  EXPECT_TRUE(splines[1]->isClosed());
  OdGePoint3d point;
  ASSERT_EQ(eOk, splines[1]->getFitPointAt(2, point));
  expectPoint({30, 10, 0}, point, "last fit point of the closed spline");
}

TEST_F(CurveRun, DonutsAtEachCentreAndTheirRefusedDiameters)
{
  // Each refused diameter is followed by another answer; what holds in the end is 2 inside and 4
  // outside. One run then draws a donut at each centre until Enter.
  run(L"DONUT", {Answer::num(-1), Answer::num(2), Answer::num(1), Answer::num(2), Answer::num(4), Answer::pt(0, 0),
                 Answer::pt(10, 5), Answer::enter()});
  EXPECT_TRUE(said("The inside diameter must not be negative.")) << io.output.toStdString();
  EXPECT_TRUE(said("The outside diameter must be greater than the inside diameter.")) << io.output.toStdString();
  const auto donuts = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(2u, donuts.size());
  // A donut is a closed polyline of two half circles, bulge 1, along the middle of the ring.
  // Diameters 2 and 4 have radii 1 and 2, so the middle runs at 1.5 and the width is 1.
  expectVertices({{-1.5, 0, 1}, {1.5, 0, 1}}, donuts[0].get());
  expectVertices({{8.5, 5, 1}, {11.5, 5, 1}}, donuts[1].get());
  for (const auto& donut : donuts)
  {
    EXPECT_TRUE(donut->isClosed());
    EXPECT_NEAR(1.0, donut->getConstantWidth(), 1e-12);
  }
}

struct LineCase
{
  const char* name;
  const wchar_t* command;
  Answers answers;
  // In the order drawn. The test normalises the directions, so a case may write (1, 1, 0) for 45
  // degrees.
  std::vector<std::pair<OdGePoint3d, OdGeVector3d>> lines; // base point and direction
};

class InfiniteLines : public CurveRun, public ::testing::WithParamInterface<LineCase>
{
};

// Brings rays and construction lines to the same pairs, so one test can check both commands. T
// needs basePoint() and unitDir().
template <class T>
std::vector<std::pair<OdGePoint3d, OdGeVector3d>> linesOf(OdDbDatabase* database)
{
  std::vector<std::pair<OdGePoint3d, OdGeVector3d>> lines;
  for (const auto& line : entitiesOf<T>(database))
    lines.emplace_back(line->basePoint(), line->unitDir());
  return lines;
}

TEST_P(InfiniteLines, RunThroughThePointsGiven)
{
  const LineCase& c = GetParam();
  addLine(0, 0, 10, 0); // for Offset
  run(c.command, c.answers);
  const auto lines = std::wstring(c.command) == L"RAY" ? linesOf<OdDbRay>(database.get())
                                                       : linesOf<OdDbXline>(database.get());
  ASSERT_EQ(c.lines.size(), lines.size()) << io.output.toStdString();
  for (size_t i = 0; i < lines.size(); ++i)
  {
    SCOPED_TRACE(i);
    // The base point is compared itself, not just the line through it: a right line with its base
    // elsewhere fails.
    expectPoint(c.lines[i].first, lines[i].first, "base point");
    expectPoint(OdGePoint3d::kOrigin + c.lines[i].second.normal(), OdGePoint3d::kOrigin + lines[i].second,
                "direction");
  }
}

const double kHalfRoot2 = std::sqrt(0.5);

// For XLINE, keywords 0 to 4 are Horizontal, Vertical, Angle, Bisect and Offset. Bisecting (2, 0)
// and (0, 3) at the origin gives 45 degrees; (2, 0) and (-1, 0) span 180 and give 90. In the first
// offset the distance is the 2 typed, and (5, -7) only tells the side. In the second, points on
// the line draw nothing, until (8, 3) gives the line at y = 3, based above the source's start
// point. The ray's repeated (1, 1) has no direction and draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfiniteLines,
    ::testing::Values(
        LineCase{"XlinesThroughPoints", L"XLINE", {Answer::pt(0, 0), Answer::pt(1, 1), Answer::pt(0, 5), Answer::enter()},
                 {{{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {0, 1, 0}}}},
        LineCase{"Horizontal", L"XLINE", {Answer::kw(0), Answer::pt(3, 4), Answer::enter()}, {{{3, 4, 0}, {1, 0, 0}}}},
        LineCase{"Vertical", L"XLINE", {Answer::kw(1), Answer::pt(3, 4), Answer::enter()}, {{{3, 4, 0}, {0, 1, 0}}}},
        LineCase{"AtAnAngle", L"XLINE", {Answer::kw(2), Answer::num(kPi / 4), Answer::pt(1, 0), Answer::enter()},
                 {{{1, 0, 0}, {1, 1, 0}}}},
        LineCase{"Bisecting", L"XLINE",
                 {Answer::kw(3), Answer::pt(0, 0), Answer::pt(2, 0), Answer::pt(0, 3), Answer::pt(-1, 0),
                  Answer::enter()},
                 {{{0, 0, 0}, {kHalfRoot2, kHalfRoot2, 0}}, {{0, 0, 0}, {0, 1, 0}}}},
        LineCase{"OffsetFromALine", L"XLINE",
                 {Answer::kw(4), Answer::num(2), Answer::pt(5, 0), Answer::pt(5, -7), Answer::enter()},
                 {{{0, -2, 0}, {1, 0, 0}}}},
        LineCase{"OffsetThroughAPoint", L"XLINE",
                 {Answer::kw(4), Answer::kw(0), Answer::pt(5, 0), Answer::pt(5, 0), Answer::pt(5, 0),
                  Answer::pt(8, 3), Answer::enter()},
                 {{{0, 3, 0}, {1, 0, 0}}}},
        LineCase{"RaysFromTheStart", L"RAY",
                 {Answer::pt(1, 1), Answer::pt(1, 1), Answer::pt(1, 5), Answer::pt(4, 1), Answer::enter()},
                 {{{1, 1, 0}, {0, 1, 0}}, {{1, 1, 0}, {1, 0, 0}}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// OFFSET

// A rectangle from (0, 0) to (30, 20) with corners rounded by 2, as RECTANG's Fillet draws it.
const Vertices kRounded = {{0, 2, kQuarter}, {2, 0, 0}, {28, 0, kQuarter}, {30, 2, 0},
                           {30, 18, kQuarter}, {28, 20, 0}, {2, 20, kQuarter}, {0, 18, 0}};

TEST_F(CurveRun, OffsetOfARoundedPolylineOutwardsKeepsItsBulges)
{
  addPolyline(kRounded, true);
  // Picks the bottom side and points below it, which is outwards. Each corner arc keeps its centre
  // and its quarter turn while the radius grows from 2 to 2 + 5 = 7, so the bulges stay the same.
  // The arc around (2, 2), for example, now runs from (-5, 2) to (2, -5).
  run(L"OFFSET", {Answer::num(5), Answer::pt(15, 0), Answer::pt(15, -1), Answer::enter()});
  const auto polylines = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(2u, polylines.size());
  EXPECT_TRUE(polylines[1]->isClosed());
  expectVertices({{-5, 2, kQuarter}, {2, -5, 0}, {28, -5, kQuarter}, {35, 2, 0}, {35, 18, kQuarter}, {28, 25, 0},
                  {2, 25, kQuarter}, {-5, 18, 0}},
                 polylines[1].get());
}

TEST_F(CurveRun, OffsetOfLinesArcsAndCirclesToEitherSideAndThrough)
{
  addLine(0, 0, 10, 0);
  addCircle(50, 0, 5);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(100, 0, 0));
  arc->setRadius(4);
  arc->setStartAngle(0);
  arc->setEndAngle(kPi / 2);
  add(arc.get());
  // After the distance the answers go in pairs, an object and then a side. The line is copied to y
  // = 2 and y = -2, the circle inwards to 5 - 2 = 3, the arc outwards to 4 + 2 = 6.
  run(L"OFFSET", {Answer::num(2), Answer::pt(5, 0), Answer::pt(5, 1), Answer::pt(5, 0), Answer::pt(5, -1),
                  Answer::pt(55, 0), Answer::pt(50, 0), Answer::pt(104, 0), Answer::pt(110, 10), Answer::enter()});
  // Keyword 0 in place of the distance is Through: the copy passes through the point given, so (5,
  // 7) puts it at y = 7.
  run(L"OFFSET", {Answer::kw(0), Answer::pt(5, 0), Answer::pt(5, 7), Answer::enter()});
  const auto lines = entitiesOf<OdDbLine>(database.get());
  // The source and three copies. The source comes first and the copies follow in the order drawn,
  // which the indexes below rely on.
  ASSERT_EQ(4u, lines.size());
  expectPoint({0, 2, 0}, lines[1]->startPoint(), "above");
  expectPoint({10, -2, 0}, lines[2]->endPoint(), "below");
  expectPoint({0, 7, 0}, lines[3]->startPoint(), "through");
  const auto circles = entitiesOf<OdDbCircle>(database.get());
  ASSERT_EQ(2u, circles.size());
  EXPECT_NEAR(3.0, circles[1]->radius(), 1e-9);
  const auto arcs = entitiesOf<OdDbArc>(database.get());
  ASSERT_EQ(2u, arcs.size());
  // The radius changes and the angles do not: the copy covers the same quarter turn.
  EXPECT_NEAR(6.0, arcs[1]->radius(), 1e-9);
  EXPECT_NEAR(0.0, arcs[1]->startAngle(), 1e-9);
  EXPECT_NEAR(kPi / 2, arcs[1]->endAngle(), 1e-9);
}

struct OffsetRefusalCase
{
  const char* name;
  Answers answers;
  const char* message;
  int copies; // entities drawn after the message
};

class OffsetRefusal : public CurveRun, public ::testing::WithParamInterface<OffsetRefusalCase>
{
};

TEST_P(OffsetRefusal, SaysWhyAndAsksAgain)
{
  const OffsetRefusalCase& c = GetParam();
  addLine(0, 0, 10, 0);
  addCircle(50, 0, 5);
  // The text is here to be picked as an object that has no offset.
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(20, 20, 0));
  text->setHeight(2);
  text->setTextString(OdString(L"note"));
  add(text.get());
  // Counted after the three objects are in place, so the difference at the end is what the command
  // drew.
  const int before = entityCount(database.get());
  run(L"OFFSET", c.answers);
  EXPECT_TRUE(said(c.message)) << io.output.toStdString();
  EXPECT_EQ(before + c.copies, entityCount(database.get()));
}

// A refusal does not end the command. After the text the line is picked and copied; after (7, 0),
// which lies on the line, (7, 4) is taken for the same pick. A circle of radius 5 moved inwards by
// 6 would have radius -1, so it is refused and nothing is drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetRefusal,
    ::testing::Values(
        OffsetRefusalCase{"NegativeDistance", {Answer::num(-3), Answer::num(1), Answer::enter()},
                          "The value must be greater than zero.", 0},
        OffsetRefusalCase{"AText", {Answer::num(1), Answer::pt(20.5, 20.5), Answer::pt(5, 0), Answer::pt(5, 1),
                                    Answer::enter()},
                          "Cannot offset that object.", 1},
        OffsetRefusalCase{"ThroughAPointOnTheObject",
                          {Answer::kw(0), Answer::pt(5, 0), Answer::pt(7, 0), Answer::pt(7, 4), Answer::enter()},
                          "The point lies on the object: specify a point off it.", 1},
        OffsetRefusalCase{"ACircleInwardsPastItsCentre",
                          {Answer::num(6), Answer::pt(55, 0), Answer::pt(51, 0), Answer::enter()},
                          "The object cannot be offset that far to that side.", 0}),
    [](const ::testing::TestParamInfo<OffsetRefusalCase>& info) { return std::string(info.param.name); });

TEST_F(CurveRun, OffsetMultipleFromEachCopyThenEraseSourceAndUndoAsOneStep)
{
  addLine(0, 0, 10, 0);
  // Separates the source line from the run. Without a mark between them the undo below could take
  // the line too, and one entity has to be left.
  database->startUndoRecord();
  // Keyword 0 after the pick is Multiple. Each further point copies the latest copy, so the lines
  // lie at y = 1 and y = 2; two copies of the source would both lie at y = 1. The first Enter ends
  // the copies, the second the command.
  run(L"OFFSET", {Answer::num(1), Answer::pt(5, 0), Answer::kw(0), Answer::pt(5, 9), Answer::pt(5, 9),
                  Answer::enter(), Answer::enter()});
  auto lines = entitiesOf<OdDbLine>(database.get());
  ASSERT_EQ(3u, lines.size());
  expectPoint({0, 2, 0}, lines[2]->startPoint(), "the copy of the copy");
  // Lets go of the entities before the undo takes two of them away.
  lines.clear();
  database->startUndoRecord();
  database->undo();
  EXPECT_EQ(1, entityCount(database.get())) << "one undo takes every copy of the run back";

  // Keyword 1 at the distance prompt is the question whether to erase the source, and 0 answers
  // Yes. The one line left is therefore the copy at y = 3.
  run(L"OFFSET", {Answer::kw(1), Answer::kw(0), Answer::num(3), Answer::pt(5, 0), Answer::pt(5, 1), Answer::enter()});
  lines = entitiesOf<OdDbLine>(database.get());
  ASSERT_EQ(1u, lines.size());
  expectPoint({0, 3, 0}, lines[0]->startPoint(), "the copy, its source erased");
  // Answers No to the same question and draws nothing, so that the setting does not reach a later
  // run.
  run(L"OFFSET", {Answer::kw(1), Answer::kw(1), Answer::enter(), Answer::enter()});
}

// ---------------------------------------------------------------------------
// BREAK, JOIN and LENGTHEN

TEST_F(CurveRun, BreakLinesCirclesAndPolylines)
{
  addLine(0, 0, 10, 0);
  addCircle(50, 0, 5);
  addPolyline({{0, 20, 0}, {10, 20, 0}, {10, 30, 0}}, false);
  // The pick serves as the first break point too, so two points are enough: the piece from x = 2
  // to x = 5 goes.
  run(L"BREAK", {Answer::pt(2, 0), Answer::pt(5, 0)});
  // The part counter-clockwise from the first point to the second goes.
  run(L"BREAK", {Answer::pt(55, 0), Answer::kw(0), Answer::pt(55, 0), Answer::pt(50, 5)});
  // The same point twice cuts without a gap. Both pieces then have a vertex at (10, 25), which was
  // none before.
  run(L"BREAK", {Answer::pt(10, 25), Answer::pt(10, 25)});
  const auto lines = entitiesOf<OdDbLine>(database.get());
  ASSERT_EQ(2u, lines.size());
  expectPoint({2, 0, 0}, lines[0]->endPoint(), "first piece");
  expectPoint({5, 0, 0}, lines[1]->startPoint(), "second piece");
  // A broken circle is no circle any more: an arc takes its place.
  EXPECT_TRUE(entitiesOf<OdDbCircle>(database.get()).empty());
  const auto arcs = entitiesOf<OdDbArc>(database.get());
  ASSERT_EQ(1u, arcs.size());
  // The quarter from 0 to 90 degrees was taken out, so what is left starts at 90 and sweeps the
  // other 270.
  EXPECT_NEAR(kPi / 2, arcs[0]->startAngle(), 1e-9);
  EXPECT_NEAR(3 * kPi / 2, arcs[0]->totalAngle(), 1e-9);
  const auto polylines = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(2u, polylines.size());
  expectVertices({{0, 20, 0}, {10, 20, 0}, {10, 25, 0}}, polylines[0].get());
  expectVertices({{10, 25, 0}, {10, 30, 0}}, polylines[1].get());
}

TEST_F(CurveRun, BreakRefusesOneObjectsItCannotBreakAndACircleAtOnePoint)
{
  addCircle(50, 0, 5);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ASSERT_EQ(eOk, ellipse->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5));
  add(ellipse.get());
  // With half axis 4 along X the ellipse passes through (4, 0), so the pick finds it. The object
  // is refused and Enter leaves at the prompt that comes again.
  run(L"BREAK", {Answer::pt(4, 0), Answer::enter()});
  EXPECT_TRUE(said("Cannot break that object."));
  // One point cuts an open line or polyline in two, but a circle would stay in one piece, so the
  // command refuses and the circle remains.
  run(L"BREAK", {Answer::pt(55, 0), Answer::pt(55, 0), Answer::enter()});
  EXPECT_TRUE(said("A circle cannot be broken at one point"));
  EXPECT_EQ(1u, entitiesOf<OdDbCircle>(database.get()).size());
}

TEST_F(CurveRun, JoinCollinearLinesArcsOfOneCircleAndPathsEndToEnd)
{
  addLine(0, 0, 4, 0);
  addLine(6, 0, 9, 0);
  // The lines lie on one axis with a gap from 4 to 6. The join closes the gap and leaves a single
  // line from 0 to 9.
  run(L"JOIN", {Answer::pt(1, 0), Answer::pt(7, 0), Answer::enter()});
  auto lines = entitiesOf<OdDbLine>(database.get());
  ASSERT_EQ(1u, lines.size());
  expectPoint({9, 0, 0}, lines[0]->endPoint(), "joined line's end");

  // The upper half runs from 0 to 180 degrees and the lower from 180 to 360; together they cover
  // the full turn.
  for (double start : {0.0, kPi})
  {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(50, 0, 0));
    arc->setRadius(2);
    arc->setStartAngle(start);
    arc->setEndAngle(start + kPi);
    add(arc.get());
  }
  run(L"JOIN", {Answer::pt(50, 2), Answer::pt(50, -2), Answer::enter()});
  EXPECT_TRUE(entitiesOf<OdDbArc>(database.get()).empty());
  EXPECT_EQ(1u, entitiesOf<OdDbCircle>(database.get()).size()) << "two halves make the circle";

  addPolyline({{0, 20, 0}, {5, 20, 0}}, false);
  addLine(5, 20, 5, 25);
  // The line starts where the polyline ends, at (5, 20). That point stays a single vertex, and the
  // line is absorbed into the polyline.
  run(L"JOIN", {Answer::pt(2, 20), Answer::pt(5, 22), Answer::enter()});
  const auto polylines = entitiesOf<OdDbPolyline>(database.get());
  ASSERT_EQ(1u, polylines.size());
  expectVertices({{0, 20, 0}, {5, 20, 0}, {5, 25, 0}}, polylines[0].get());

  // These two neither lie on one line nor share an end, so there is nothing to join.
  addLine(100, 0, 101, 0);
  addLine(100, 5, 101, 6);
  run(L"JOIN", {Answer::pt(100.5, 0), Answer::pt(100.5, 5.5), Answer::enter()});
  EXPECT_TRUE(said("The objects cannot be joined")) << io.output.toStdString();
  // The line joined at the start and the two just refused. The one that went into the polyline is
  // gone.
  EXPECT_EQ(3u, entitiesOf<OdDbLine>(database.get()).size());
}

struct LengthenCase
{
  const char* name;
  Answers answers; // the line runs from (0, 0) to (10, 0)
  OdGePoint3d start, end;
  // The refusal expected on the way, or null where none is checked.
  const char* message;
};

class Lengthen : public CurveRun, public ::testing::WithParamInterface<LengthenCase>
{
};

// The cases pick at x = 9 or x = 1, nearer one end than the other; the end away from the pick has
// to stay where it was.
TEST_P(Lengthen, MovesTheEndNearestThePick)
{
  const LengthenCase& c = GetParam();
  addLine(0, 0, 10, 0);
  run(L"LENGTHEN", c.answers);
  const auto lines = entitiesOf<OdDbLine>(database.get());
  ASSERT_EQ(1u, lines.size());
  expectPoint(c.start, lines[0]->startPoint(), "start");
  expectPoint(c.end, lines[0]->endPoint(), "end");
  if (c.message)
    EXPECT_TRUE(said(c.message)) << io.output.toStdString();
}

// Keywords 0 to 3 are Delta, Percent, Total and Dynamic. A delta of 2 picked near the start moves
// the start to -2, and 50 percent of 10 leaves 5. Dynamic takes the point square onto the line, so
// (12, 3) gives an end at (12, 0). A total of 0 is refused, and the keyword has to come again
// before the 4. A delta of -12 would leave 10 - 12 = -2, so the line stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lengthen,
    ::testing::Values(
        LengthenCase{"Total", {Answer::kw(2), Answer::num(15), Answer::pt(9, 0), Answer::enter()}, {0, 0, 0},
                     {15, 0, 0}, nullptr},
        LengthenCase{"DeltaAtTheStart", {Answer::kw(0), Answer::num(2), Answer::pt(1, 0), Answer::enter()},
                     {-2, 0, 0}, {10, 0, 0}, nullptr},
        LengthenCase{"Percent", {Answer::kw(1), Answer::num(50), Answer::pt(9, 0), Answer::enter()}, {0, 0, 0},
                     {5, 0, 0}, nullptr},
        LengthenCase{"Dynamic", {Answer::kw(3), Answer::pt(9, 0), Answer::pt(12, 3), Answer::enter()}, {0, 0, 0},
                     {12, 0, 0}, nullptr},
        LengthenCase{"TotalOfZeroIsAskedAgain",
                     {Answer::kw(2), Answer::num(0), Answer::kw(2), Answer::num(4), Answer::pt(9, 0), Answer::enter()},
                     {0, 0, 0}, {4, 0, 0}, "The value must be greater than zero."},
        LengthenCase{"ShorteningPastTheStartIsRefused",
                     {Answer::kw(0), Answer::num(-12), Answer::pt(9, 0), Answer::enter()}, {0, 0, 0}, {10, 0, 0},
                     "The object cannot take that length."}),
    [](const ::testing::TestParamInfo<LengthenCase>& info) { return std::string(info.param.name); });

TEST_F(CurveRun, LengthenAnArcAndAnOpenPolylinesLastSegment)
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(0, 0, 0));
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(kPi / 2);
  add(arc.get());
  addPolyline({{10, 0, 0}, {20, 0, 0}, {20, 10, 0}}, false);
  // The total is a length along the arc: 2 pi at radius 2 is a sweep of pi. The pick at (0, 2) is
  // the arc's end, so the start angle stays 0.
  run(L"LENGTHEN", {Answer::kw(2), Answer::num(2 * kPi), Answer::pt(0, 2), Answer::enter()});
  // The pick lies near the end of the last segment, which grows from 10 to 15 in its own
  // direction; the other vertices stay.
  run(L"LENGTHEN", {Answer::kw(0), Answer::num(5), Answer::pt(20, 9), Answer::enter()});
  const auto arcs = entitiesOf<OdDbArc>(database.get());
  ASSERT_EQ(1u, arcs.size());
  EXPECT_NEAR(kPi, arcs[0]->totalAngle(), 1e-9);
  EXPECT_NEAR(0.0, arcs[0]->startAngle(), 1e-9);
  expectVertices({{10, 0, 0}, {20, 0, 0}, {20, 15, 0}}, entitiesOf<OdDbPolyline>(database.get())[0].get());
}

// ---------------------------------------------------------------------------
// AREA and MASSPROP

TEST_F(CurveRun, AreaOfPointsAndObjectsAddedAndSubtracted)
{
  addCircle(50, 0, 1);
  addPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  addLine(100, 0, 110, 0);
  // The side back to the first point is counted without being given: sides 4, 3 and 5 make the
  // perimeter 12, and the area is 4 * 3 / 2 = 6.
  run(L"AREA", {Answer::pt(0, 0), Answer::pt(4, 0), Answer::pt(4, 3), Answer::enter()});
  EXPECT_TRUE(said("Area = 6.0000, Perimeter = 12.0000")) << io.output.toStdString();
  // Keyword 0 is Object. The first pick hits the plain line, which encloses nothing, so the
  // command goes on to the second pick, the square.
  run(L"AREA", {Answer::kw(0), Answer::pt(100, 0), Answer::pt(5, 0)});
  EXPECT_TRUE(said("Area = 100.0000, Perimeter = 40.0000")) << io.output.toStdString();
  // The square added, the circle taken away, then corners added.
  run(L"AREA", {Answer::kw(1), Answer::kw(0), Answer::pt(10, 5), Answer::enter(), Answer::kw(2), Answer::kw(0),
                Answer::pt(51, 0), Answer::enter(), Answer::kw(1), Answer::pt(0, 0), Answer::pt(1, 0),
                Answer::pt(1, 1), Answer::pt(0, 1), Answer::enter(), Answer::enter()});
  // The running total after the circle of radius 1 is taken away: 100 - pi = 96.8584. The unit
  // square given by its corners then adds 1.
  EXPECT_TRUE(said("Total area = 96.8584")) << io.output.toStdString();
  EXPECT_TRUE(said("Total area = 97.8584")) << io.output.toStdString();
  // The three objects drawn at the start: measuring adds nothing to the drawing.
  EXPECT_EQ(3, entityCount(database.get()));
}

TEST_F(CurveRun, MassPropertiesOfARegionAndAMessageForOtherObjects)
{
  // The square serves only to build the region and is not added to the drawing, so the pick below
  // can find nothing but the region there.
  OdDbPolylinePtr square = OdDbPolyline::createObject();
  const OdGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (unsigned int i = 0; i < 4; ++i)
    square->addVertexAt(i, corners[i]);
  square->setClosed(true);
  OdRxObjectPtrArray curves, regions;
  curves.append(OdRxObjectPtr(square.get()));
  ASSERT_EQ(eOk, OdDbRegion::createFromCurves(curves, regions));
  ASSERT_EQ(1u, regions.size());
  add(OdDbRegion::cast(regions[0]).get());
  addLine(20, 0, 30, 0);
  // The first pick is the region and the second the line, so one run gives both the values and the
  // message.
  run(L"MASSPROP", {Answer::pt(5, 5), Answer::pt(25, 0), Answer::enter()});
  EXPECT_TRUE(said("Area:                    100.0000")) << io.output.toStdString();
  EXPECT_TRUE(said("Perimeter:               40.0000"));
  EXPECT_TRUE(said("Centroid:             X: 5.0000"));
  // Taken about the drawing's X axis, along the square's lower edge: 10 * 10^3 / 3 = 3333.3333.
  // About the square's own centroid it would be 833.3333.
  EXPECT_TRUE(said("Moments of inertia:   X: 3333.3333"));
  EXPECT_TRUE(said("Mass properties are computed for regions only"));
}
} // namespace
