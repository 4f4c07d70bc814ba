// The boundary analysis from an internal point: the area around the point
// and its islands, over every kind of boundary, with gaps and nesting.
#include "HatchDrawing.h"

#include <kit/DbText.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

namespace
{
const double kPi = 3.14159265358979323846;
using Style = CKrHatchEngine::IslandStyle;

struct BoundaryCase
{
  const char* name;
  std::function<void(HatchDrawing&)> draw;
  OdGePoint2d point;
  Style style;
  double gap;
  // The area of the outer loop, then of each island (in any order); empty
  // when the point lies in no closed area.
  std::vector<double> areas;
  double tolerance;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

void squareWithCircle(HatchDrawing& d)
{
  d.rectangle(0, 0, 10, 10);
  d.circle(5, 5, 2);
}

void nestedRings(HatchDrawing& d)
{
  d.rectangle(0, 0, 20, 20);
  d.circle(10, 10, 8);
  d.circle(10, 10, 4);
}

const std::vector<BoundaryCase>& cases()
{
  static const std::vector<BoundaryCase> table = {
      {"LinesFormingASquare", [](HatchDrawing& d) { d.rectangle(0, 0, 10, 10); }, {3, 4}, Style::kNormal, 0, {100}, 1e-9},
      {"SquareWithCircleIsland", squareWithCircle, {1, 1}, Style::kNormal, 0, {100, 4 * kPi}, 1e-9},
      {"IslandIgnored", squareWithCircle, {1, 1}, Style::kIgnore, 0, {100}, 1e-9},
      {"PointInsideTheIsland", squareWithCircle, {5, 5.5}, Style::kNormal, 0, {4 * kPi}, 1e-9},
      // The first search window is the circle's box: its sides touch the circle.
      {"LoneCircleFromItsCentre", [](HatchDrawing& d) { d.circle(5, 5, 2); }, {5, 5}, Style::kNormal, 0, {4 * kPi},
       1e-9},
      {"NestedIslandsNormal", nestedRings, {1, 1}, Style::kNormal, 0, {400, 64 * kPi, 16 * kPi}, 1e-9},
      {"NestedIslandsOuter", nestedRings, {1, 1}, Style::kOuter, 0, {400, 64 * kPi}, 1e-9},
      {"PointInTheRing", nestedRings, {10, 15}, Style::kNormal, 0, {64 * kPi, 16 * kPi}, 1e-9},
      {"LinesCrossingBeyondTheCorners",
       [](HatchDrawing& d) {
         d.line(-5, 0, 15, 0);
         d.line(-5, 10, 15, 10);
         d.line(0, -5, 0, 15);
         d.line(10, -5, 10, 15);
       },
       {5, 5}, Style::kNormal, 0, {100}, 1e-9},
      {"SpurInsideIsDropped",
       [](HatchDrawing& d) {
         d.rectangle(0, 0, 10, 10);
         d.line(0, 5, 4, 5);
       },
       {7, 7}, Style::kNormal, 0, {100}, 1e-9},
      {"GapClosedWithinTolerance",
       [](HatchDrawing& d) {
         d.line(0, 0, 10, 0);
         d.line(10, 0, 10, 10);
         d.line(10, 10, 0, 10);
         d.line(0, 10, 0, 0.05);
       },
       {5, 5}, Style::kNormal, 0.1, {100}, 1e-9},
      {"GapShortOfALineClosed",
       [](HatchDrawing& d) {
         d.line(-5, 0, 15, 0);
         d.line(10, -5, 10, 10);
         d.line(10, 10, 0, 10);
         d.line(0, 10, 0, 0.05);
       },
       {5, 5}, Style::kNormal, 0.1, {100}, 1e-9},
      {"GapShortOfAnArcClosed",
       [](HatchDrawing& d) {
         d.arc(0, 0, 10, 0, kPi);
         d.line(-10, 0, 10, 0);
         d.line(0, 0, 0, 9.95);
       },
       {3, 3}, Style::kNormal, 0.1, {25 * kPi}, 1e-3},
      {"SpurShortOfAnArcWithoutTolerance",
       [](HatchDrawing& d) {
         d.arc(0, 0, 10, 0, kPi);
         d.line(-10, 0, 10, 0);
         d.line(0, 0, 0, 9.95);
       },
       {3, 3}, Style::kNormal, 0.0, {50 * kPi}, 1e-9},
      {"GapWiderThanTolerance",
       [](HatchDrawing& d) {
         d.line(0, 0, 10, 0);
         d.line(10, 0, 10, 10);
         d.line(10, 10, 0, 10);
         d.line(0, 10, 0, 0.5);
       },
       {5, 5}, Style::kNormal, 0.1, {}, 0},
      {"BulgedPolyline", [](HatchDrawing& d) { d.polyline({{{0, 0}, 1.0}, {{4, 0}, 1.0}}, true); }, {2, 1},
       Style::kNormal, 0, {4 * kPi}, 1e-9},
      {"ArcClosedByALine",
       [](HatchDrawing& d) {
         d.arc(0, 0, 3, 0, kPi);
         d.line(-3, 0, 3, 0);
       },
       {0, 1}, Style::kNormal, 0, {4.5 * kPi}, 1e-9},
      {"Ellipse", [](HatchDrawing& d) { d.ellipse(0, 0, 4, 0.5); }, {0, 0}, Style::kNormal, 0, {8 * kPi}, 0.01},
      {"SplineClosedByALine",
       [](HatchDrawing& d) {
         d.spline({P(0, 0), P(2, 3), P(5, 4), P(8, 3), P(10, 0)});
         d.line(0, 0, 10, 0);
       },
       {5, 1}, Style::kNormal, 0, {}, 0},
      {"BlockReference", [](HatchDrawing& d) { d.squareBlock(100, 100, 2); }, {101, 101}, Style::kNormal, 0, {4}, 1e-9},
      {"SharedEdgeOfTwoAreas",
       [](HatchDrawing& d) {
         d.rectangle(0, 0, 10, 10);
         d.rectangle(10, 0, 30, 10);
       },
       {20, 5}, Style::kNormal, 0, {200}, 1e-9},
      {"PointOutsideEverything", squareWithCircle, {50, 50}, Style::kNormal, 0, {}, 0},
      {"EmptyDrawing", [](HatchDrawing&) {}, {0, 0}, Style::kNormal, 0, {}, 0},
  };
  return table;
}

class BoundaryAnalysis : public ::testing::TestWithParam<BoundaryCase>
{
};
} // namespace

TEST_P(BoundaryAnalysis, FindsTheAreaAroundThePoint)
{
  const BoundaryCase& c = GetParam();
  HatchDrawing drawing;
  c.draw(drawing);
  CKrBoundaryData data;
  const bool found = drawing.analyse(c.point.x, c.point.y, data, c.style, c.gap);
  if (std::string(c.name) == "SplineClosedByALine")
  {
    // The spline's area is not known in closed form: it lies between the
    // chord polygon of its fit points and its box.
    ASSERT_TRUE(found);
    ASSERT_EQ(1, data.NumLoops());
    EXPECT_GT(loopArea(data, 0), 25.0);
    EXPECT_LT(loopArea(data, 0), 40.0);
    return;
  }
  ASSERT_EQ(!c.areas.empty(), found);
  ASSERT_EQ(int(c.areas.size()), data.NumLoops());
  if (c.areas.empty())
    return;
  EXPECT_NEAR(c.areas[0], loopArea(data, 0), c.tolerance * std::max(1.0, c.areas[0]));
  std::vector<double> expected(c.areas.begin() + 1, c.areas.end()), actual;
  for (int loop = 1; loop < data.NumLoops(); ++loop)
    actual.push_back(loopArea(data, loop));
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(expected[i], actual[i], c.tolerance * std::max(1.0, expected[i])) << "island " << i;
  for (int loop = 0; loop < data.NumLoops(); ++loop)
  {
    EXPECT_TRUE(data.m_polylineFlags[loop]);
    EXPECT_FALSE(data.m_sourceIds[loop].isEmpty()) << "loop " << loop;
    EXPECT_EQ(data.m_vertices[loop].size(), data.m_bulges[loop].size());
  }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, BoundaryAnalysis, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BoundaryCase>& info) { return std::string(info.param.name); });

// The loops name the entities they come from: the square's four lines for
// the outer loop, the circle for the island; a block reference stands for
// what it shows.
TEST(BoundaryAnalysisSources, LoopsNameTheirEntities)
{
  HatchDrawing drawing;
  drawing.rectangle(0, 0, 10, 10);
  const OdDbObjectId circle = drawing.circle(5, 5, 2);
  const OdDbObjectId block = drawing.squareBlock(20, 0, 3);
  CKrBoundaryData data;
  ASSERT_TRUE(drawing.analyse(1, 1, data));
  ASSERT_EQ(2, data.NumLoops());
  EXPECT_EQ(4u, data.m_sourceIds[0].size());
  ASSERT_EQ(1u, data.m_sourceIds[1].size());
  EXPECT_EQ(circle, data.m_sourceIds[1][0]);
  ASSERT_TRUE(drawing.analyse(21, 1, data));
  ASSERT_EQ(1u, data.m_sourceIds[0].size());
  EXPECT_EQ(block, data.m_sourceIds[0][0]);
}

// A big area holding many small ones: the search window must grow past the
// small areas near the point until the whole outer boundary lies inside it,
// and every small area inside becomes an island.
TEST(BoundaryAnalysisWindow, GrowsUntilTheAreaLiesInside)
{
  HatchDrawing drawing;
  drawing.rectangle(0, 0, 1000, 1000);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      drawing.rectangle(100 + 80 * i, 100 + 80 * j, 140 + 80 * i, 140 + 80 * j);
  CKrBoundaryData data;
  CKrHatchEngine::Statistics stats;
  ASSERT_TRUE(drawing.analyse(150, 150, data, CKrHatchEngine::kNormal, 0.0, &stats));
  EXPECT_EQ(101, data.NumLoops());
  EXPECT_NEAR(1e6, loopArea(data, 0), 1e-6);
  EXPECT_GT(stats.windows, 1);
  // In a small area only what is round it is read.
  ASSERT_TRUE(drawing.analyse(120, 120, data, CKrHatchEngine::kNormal, 0.0, &stats));
  EXPECT_EQ(1, data.NumLoops());
  EXPECT_NEAR(1600, loopArea(data, 0), 1e-9);
  EXPECT_LT(stats.entitiesRead, 40);
}

// A grid of closed cells with streets between them. A point in the streets
// is open to the outside: refused once the window passes the edge of the
// drawing on one side, without the whole drawing read; so is a point beside
// it. With a rectangle round the grid the streets are one closed area, each
// cell an island.
TEST(BoundaryAnalysisWindow, StreetsOpenOrClosedByAFrame)
{
  HatchDrawing drawing;
  const int side = 30;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      drawing.rectangle(10 * i, 10 * j, 10 * i + 8, 10 * j + 8);
  CKrBoundaryData data;
  CKrHatchEngine::Statistics stats;
  EXPECT_FALSE(drawing.analyse(149, 153, data, CKrHatchEngine::kNormal, 0.0, &stats));
  EXPECT_LT(stats.entitiesRead, side * side);
  EXPECT_FALSE(drawing.analyse(-50, -50, data, CKrHatchEngine::kNormal, 0.0, &stats));
  EXPECT_LT(stats.entitiesRead, 40);
  drawing.rectangle(-5, -5, 10 * side + 3, 10 * side + 3);
  ASSERT_TRUE(drawing.analyse(149, 153, data, CKrHatchEngine::kNormal, 0.0, &stats));
  EXPECT_EQ(1 + side * side, data.NumLoops());
  EXPECT_NEAR(308.0 * 308.0, loopArea(data, 0), 1e-6);
  EXPECT_NEAR(64.0, loopArea(data, 1), 1e-9);
}

// A corridor of short lines far longer than the entities round the point,
// among circles, open by a gap at its far end: the window follows it to the
// gap. The gap leaks to the outside; within the tolerance it closes the
// corridor.
TEST(BoundaryAnalysisWindow, FollowsALongAreaToItsFarEnd)
{
  HatchDrawing drawing;
  for (int k = 0; k < 200; ++k)
  {
    drawing.line(10 * k, 0, 10 * k + 10, 0);
    drawing.line(10 * k, 10, 10 * k + 10, 10);
    drawing.circle(10 * k + 5, 16, 3);
    drawing.circle(10 * k + 5, -6, 3);
  }
  drawing.line(2000, 0, 2000, 10);
  drawing.line(0, 10, 0, 0.5);
  CKrBoundaryData data;
  CKrHatchEngine::Statistics stats;
  EXPECT_FALSE(drawing.analyse(1995, 5, data, CKrHatchEngine::kNormal, 0.0, &stats));
  ASSERT_TRUE(drawing.analyse(1995, 5, data, CKrHatchEngine::kNormal, 1.0, &stats));
  ASSERT_EQ(1, data.NumLoops());
  EXPECT_NEAR(20000.0, loopArea(data, 0), 1e-6);
  // From beside the gap the window follows the corridor the other way.
  ASSERT_TRUE(drawing.analyse(5, 5, data, CKrHatchEngine::kNormal, 1.0, &stats));
  ASSERT_EQ(1, data.NumLoops());
  EXPECT_NEAR(20000.0, loopArea(data, 0), 1e-6);
}

// A boundary set limits the analysis to its entities: without the circle
// there is no island.
TEST(BoundaryAnalysisSet, OnlyTheGivenEntitiesBound)
{
  HatchDrawing drawing;
  drawing.rectangle(0, 0, 10, 10);
  drawing.circle(5, 5, 2);
  OdDbObjectIdArray set;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    if (OdDbLine::cast(it->entity()).get())
      set.push_back(it->objectId());
  CKrBoundaryData data;
  ASSERT_TRUE(CKrHatchEngine::CalculateBoundaryData(drawing.db.get(), drawing.db->getModelSpaceId(), P(1, 1), set,
                                                    OdGeMatrix3d(), CKrHatchEngine::kNormal, 0.0, data));
  EXPECT_EQ(1, data.NumLoops());
}

// In a working plane moved and turned, the loops come in its coordinates.
TEST(BoundaryAnalysisPlane, LoopsAreInThePlaneCoordinates)
{
  HatchDrawing drawing;
  drawing.rectangle(100, 100, 110, 110);
  OdGeMatrix3d plane;
  plane.setCoordSystem(P(100, 100), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), OdGeVector3d::kZAxis);
  CKrBoundaryData data;
  ASSERT_TRUE(CKrHatchEngine::CalculateBoundaryData(drawing.db.get(), drawing.db->getModelSpaceId(), P(105, 105),
                                                    OdDbObjectIdArray(), plane, CKrHatchEngine::kNormal, 0.0, data));
  ASSERT_EQ(1, data.NumLoops());
  for (const OdGePoint2d& vertex : data.m_vertices[0])
  {
    EXPECT_GE(vertex.x, -1e-9);
    EXPECT_LE(vertex.x, 10 + 1e-9);
    EXPECT_GE(vertex.y, -10 - 1e-9);
    EXPECT_LE(vertex.y, 1e-9);
  }
}

// A text inside the area is an island of its box, marked as a text box;
// outside the area, or with islands ignored, it is none.
TEST(BoundaryAnalysisText, TextsAreIslandsOfTheirBox)
{
  HatchDrawing drawing;
  drawing.rectangle(0, 0, 20, 20);
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(P(5, 5));
  text->setHeight(2);
  text->setTextString(L"ROOM");
  const OdDbObjectId inside = drawing.add(text.get());
  OdDbTextPtr far = OdDbText::createObject();
  far->setPosition(P(50, 50));
  far->setHeight(2);
  far->setTextString(L"FAR");
  drawing.add(far.get());
  CKrBoundaryData data;
  ASSERT_TRUE(drawing.analyse(1, 1, data));
  ASSERT_EQ(2, data.NumLoops());
  EXPECT_TRUE(data.m_textBoxFlags[1]);
  EXPECT_FALSE(data.m_textBoxFlags[0]);
  ASSERT_EQ(1u, data.m_sourceIds[1].size());
  EXPECT_EQ(inside, data.m_sourceIds[1][0]);
  EXPECT_GT(loopArea(data, 1), 0.0);
  ASSERT_TRUE(drawing.analyse(1, 1, data, CKrHatchEngine::kIgnore));
  EXPECT_EQ(1, data.NumLoops());
}

namespace
{
// A mixed drawing: lines, circles, arcs and open polylines at random over
// 1,000 units square, closed or not by a rectangle round it.
void mixedDrawing(HatchDrawing& d, bool framed)
{
  std::mt19937 random(661);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  for (int i = 0; i < 2000; ++i)
  {
    const double x = uniform(0, 1000), y = uniform(0, 1000);
    switch (i % 4)
    {
    case 0: d.line(x, y, x + uniform(-25, 25), y + uniform(-25, 25)); break;
    case 1: d.circle(x, y, uniform(1, 20)); break;
    case 2: d.arc(x, y, uniform(1, 20), uniform(0, kPi), uniform(kPi, 2 * kPi)); break;
    default:
    {
      std::vector<std::pair<OdGePoint2d, double>> vertices;
      for (int k = std::uniform_int_distribution<int>(2, 6)(random); k > 0; --k)
        vertices.push_back({OdGePoint2d(x + uniform(-15, 15), y + uniform(-15, 15)), 0.0});
      d.polyline(vertices, false);
    }
    }
  }
  if (framed)
    d.rectangle(-50, -50, 1050, 1050);
}

// What a result is made of, islands in order of area: the outer loop's
// area and vertices, the islands' areas, and the entities of the outer loop.
struct Outcome
{
  bool found = false;
  std::vector<double> areas;
  size_t outerVertices = 0;
  std::vector<OdDbObjectId> outerSources;
};

Outcome outcomeOf(bool found, const CKrBoundaryData& data)
{
  Outcome outcome;
  outcome.found = found;
  if (!found)
    return outcome;
  for (int loop = 0; loop < data.NumLoops(); ++loop)
    outcome.areas.push_back(loopArea(data, loop));
  std::sort(outcome.areas.begin() + 1, outcome.areas.end());
  outcome.outerVertices = data.m_vertices[0].size();
  outcome.outerSources.assign(data.m_sourceIds[0].begin(), data.m_sourceIds[0].end());
  std::sort(outcome.outerSources.begin(), outcome.outerSources.end());
  return outcome;
}

void expectSame(const Outcome& expected, const Outcome& actual)
{
  ASSERT_EQ(expected.found, actual.found);
  ASSERT_EQ(expected.areas.size(), actual.areas.size());
  for (size_t i = 0; i < expected.areas.size(); ++i)
    EXPECT_NEAR(expected.areas[i], actual.areas[i], 1e-6 * std::max(1.0, expected.areas[i])) << "loop " << i;
  EXPECT_EQ(expected.outerVertices, actual.outerVertices);
  EXPECT_EQ(expected.outerSources, actual.outerSources);
}
} // namespace

// A window that grew (and drew its other sides in round the area) gives the
// loops that the entities of its last window give in one analysis, and
// those that the whole drawing gives; a point open to the outside is
// refused by all three.
TEST(BoundaryAnalysisWindow, GrownWindowGivesTheLoopsOfOneWindow)
{
  struct Point
  {
    double x, y;
    bool framed;
  };
  const Point points[] = {{500, 500, true}, {123, 877, true}, {20, 20, true},   {990, 10, true},  {-20, 500, true},
                          {730, 260, true}, {500, 500, false}, {-20, 500, false}, {310, 640, false}};
  HatchDrawing framed, open;
  mixedDrawing(framed, true);
  mixedDrawing(open, false);
  int grown = 0;
  for (const Point& point : points)
  {
    SCOPED_TRACE(testing::Message() << "(" << point.x << ", " << point.y << ")" << (point.framed ? " framed" : ""));
    HatchDrawing& drawing = point.framed ? framed : open;
    CKrBoundaryData data;
    CKrHatchEngine::Statistics stats;
    const Outcome windowed =
        outcomeOf(drawing.analyse(point.x, point.y, data, CKrHatchEngine::kNormal, 0.0, &stats), data);
    grown += stats.windows > 2 ? 1 : 0;
    std::vector<OdDbObjectId> ids;
    CKrEntityIndex::Of(drawing.db.get())->Query(drawing.db->getModelSpaceId(), stats.windowLow, stats.windowHigh, ids);
    std::vector<OdDbObjectId> all;
    CKrEntityIndex::Of(drawing.db.get())->All(drawing.db->getModelSpaceId(), all);
    for (const std::vector<OdDbObjectId>* set : {&ids, &all})
    {
      OdDbObjectIdArray boundarySet;
      for (const OdDbObjectId& id : *set)
        boundarySet.push_back(id);
      const bool found = CKrHatchEngine::CalculateBoundaryData(drawing.db.get(), drawing.db->getModelSpaceId(),
                                                               P(point.x, point.y), boundarySet, OdGeMatrix3d(),
                                                               CKrHatchEngine::kNormal, 0.0, data);
      expectSame(windowed, outcomeOf(found, data));
    }
  }
  EXPECT_GE(grown, 3);
}

namespace
{
// A drawing read from the shared case folder into a HatchDrawing.
bool readCase(HatchDrawing& drawing, const char* name)
{
  const std::string path = std::string(OMBREL_SHARED_DIR) + "/cases/" + name;
  drawing.db = OdDbDatabase::createObject();
  drawing.db->readFile(odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileRead, Oda::kShareDenyNo,
                                                      Oda::kOpenExisting).get());
  return true;
}
} // namespace

// Entities cut from a dense drawing round one point: the point's area is
// closed, with and without an arc that passes just beside it.
TEST(BoundaryAnalysisDense, ACutOfADenseDrawingHatches)
{
  for (const char* name : {"hatch_dense_point.dxf", "hatch_dense_point_arc.dxf"})
  {
    SCOPED_TRACE(name);
    HatchDrawing drawing;
    ASSERT_TRUE(readCase(drawing, name));
    CKrBoundaryData data;
    ASSERT_TRUE(drawing.analyse(437.7671, 767.2801, data));
    ASSERT_EQ(1, data.NumLoops());
    EXPECT_GT(loopArea(data, 0), 0.1);
    EXPECT_LT(loopArea(data, 0), 10.0);
  }
}

// A unit square among 300 long lines that pass it at 3 to 40 units, all
// crossing each other, their boxes nearly all over the square: the square is
// found with only what lies near it cut, not every crossing of the lines;
// a point beside the whole drawing is refused without an entity read.
TEST(BoundaryAnalysisDense, OnlyWhatLiesNearThePointIsCut)
{
  HatchDrawing drawing;
  drawing.rectangle(0, 0, 1, 1);
  std::mt19937 random(85);
  std::uniform_real_distribution<double> angle(0, 2 * kPi), distance(3, 40);
  for (int i = 0; i < 300; ++i)
  {
    const double a = angle(random), d = distance(random);
    const double cx = 0.5 + d * std::cos(a), cy = 0.5 + d * std::sin(a);
    drawing.line(cx - 50 * std::sin(a), cy + 50 * std::cos(a), cx + 50 * std::sin(a), cy - 50 * std::cos(a));
  }
  CKrBoundaryData data;
  CKrHatchEngine::Statistics stats;
  ASSERT_TRUE(drawing.analyse(0.5, 0.5, data, CKrHatchEngine::kNormal, 0.0, &stats));
  ASSERT_EQ(1, data.NumLoops());
  EXPECT_NEAR(1.0, loopArea(data, 0), 1e-9);
  EXPECT_LT(stats.edges, 2000);
  EXPECT_FALSE(drawing.analyse(500, 0.5, data, CKrHatchEngine::kNormal, 0.0, &stats));
  EXPECT_EQ(0, stats.entitiesRead);
}
