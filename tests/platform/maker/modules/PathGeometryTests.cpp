// The curve edits' computations on paths of straight and circular segments:
// offsets to either side, the side of a point, pieces, breaks, joins,
// lengthening and area and perimeter.
#include "KrPathGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const double kPi = 3.14159265358979323846;
const double kQuarter = std::tan(kPi / 8.0); // the bulge of a quarter circle

CKrPath path(std::vector<CKrBulgeVertex> vertices, bool closed = false)
{
  CKrPath p;
  p.vertices = std::move(vertices);
  p.closed = closed;
  return p;
}

void expectPath(const CKrPath& expected, const CKrPath& actual)
{
  EXPECT_EQ(expected.closed, actual.closed);
  ASSERT_EQ(expected.vertices.size(), actual.vertices.size());
  for (size_t i = 0; i < expected.vertices.size(); ++i)
  {
    EXPECT_NEAR(actual.vertices[i].point.x, expected.vertices[i].point.x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(actual.vertices[i].point.y, expected.vertices[i].point.y, 1e-9) << "vertex " << i;
    EXPECT_NEAR(actual.vertices[i].bulge, expected.vertices[i].bulge, 1e-9) << "bulge " << i;
  }
}

// A rectangle from (0, 0) to (30, 20), counter-clockwise, its corners rounded with radius 2.
CKrPath roundedRectangle()
{
  return path({{{0, 2}, kQuarter},
               {{2, 0}, 0},
               {{28, 0}, kQuarter},
               {{30, 2}, 0},
               {{30, 18}, kQuarter},
               {{28, 20}, 0},
               {{2, 20}, kQuarter},
               {{0, 18}, 0}},
              true);
}

CKrPath square() { return path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}, {{0, 10}, 0}}, true); }

struct OffsetCase
{
  const char* name;
  CKrPath source;
  double distance; // above zero: to the left
  CKrPath expected; // no vertices: nothing is left
};

class Offset : public ::testing::TestWithParam<OffsetCase>
{
};

TEST_P(Offset, GivesTheTrimmedOffsetPath)
{
  const OffsetCase& c = GetParam();
  expectPath(c.expected, KrOffsetPath(c.source, c.distance));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Offset,
    ::testing::Values(
        OffsetCase{"LineToTheLeft", path({{{0, 0}, 0}, {{10, 0}, 0}}), 2, path({{{0, 2}, 0}, {{10, 2}, 0}})},
        OffsetCase{"LineToTheRight", path({{{0, 0}, 0}, {{10, 0}, 0}}), -2, path({{{0, -2}, 0}, {{10, -2}, 0}})},
        // A left-turning half circle below its chord: its left side is towards the centre.
        OffsetCase{"LeftTurningArcInwards", path({{{0, 0}, 1}, {{10, 0}, 0}}), 2, path({{{2, 0}, 1}, {{8, 0}, 0}})},
        OffsetCase{"LeftTurningArcOutwards", path({{{0, 0}, 1}, {{10, 0}, 0}}), -2,
                   path({{{-2, 0}, 1}, {{12, 0}, 0}})},
        OffsetCase{"RightTurningArcLeftIsOutwards", path({{{0, 0}, -1}, {{10, 0}, 0}}), 2,
                   path({{{-2, 0}, -1}, {{12, 0}, 0}})},
        OffsetCase{"ArcWhoseRadiusVanishesLeavesNothing", path({{{0, 0}, 1}, {{10, 0}, 0}}), 6, CKrPath()},
        OffsetCase{"SquareOutwardsHasSharpCorners", square(), -1,
                   path({{{-1, -1}, 0}, {{11, -1}, 0}, {{11, 11}, 0}, {{-1, 11}, 0}}, true)},
        OffsetCase{"SquareInwards", square(), 1, path({{{1, 1}, 0}, {{9, 1}, 0}, {{9, 9}, 0}, {{1, 9}, 0}}, true)},
        OffsetCase{"SquareInwardsPastItsMiddleLeavesNothing", square(), 6, CKrPath()},
        // The short corner cut turns round on the inside and goes; its neighbours meet.
        OffsetCase{"ShortSegmentVanishes", path({{{0, 0}, 0}, {{10, 0}, 0}, {{11, 1}, 0}, {{11, 11}, 0}}), 5,
                   path({{{0, 5}, 0}, {{6, 5}, 0}, {{6, 11}, 0}})},
        OffsetCase{"RoundedCornersGrowOutwardsKeepingTheirBulge", roundedRectangle(), -5,
                   path({{{-5, 2}, kQuarter},
                         {{2, -5}, 0},
                         {{28, -5}, kQuarter},
                         {{35, 2}, 0},
                         {{35, 18}, kQuarter},
                         {{28, 25}, 0},
                         {{2, 25}, kQuarter},
                         {{-5, 18}, 0}},
                        true)},
        OffsetCase{"RoundedCornersShrinkInwards", roundedRectangle(), 1,
                   path({{{1, 2}, kQuarter},
                         {{2, 1}, 0},
                         {{28, 1}, kQuarter},
                         {{29, 2}, 0},
                         {{29, 18}, kQuarter},
                         {{28, 19}, 0},
                         {{2, 19}, kQuarter},
                         {{1, 18}, 0}},
                        true)},
        // Past the corner radius the arcs go and the sides meet in sharp corners.
        OffsetCase{"RoundedCornersPastTheirRadiusBecomeSharp", roundedRectangle(), 3,
                   path({{{3, 3}, 0}, {{27, 3}, 0}, {{27, 17}, 0}, {{3, 17}, 0}}, true)},
        // A line turning right into a half circle: on the outer side both extend to their intersection.
        OffsetCase{"LineAndArcExtendToTheirIntersection", path({{{0, 0}, 0}, {{10, 0}, 1}, {{20, 0}, 0}}), 1,
                   path({{{0, 1}, 0},
                         {{15 - std::sqrt(15.0), 1}, std::tan((kPi + std::atan(1 / std::sqrt(15.0))) / 4)},
                         {{19, 0}, 0}})}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

struct SideCase
{
  const char* name;
  CKrPath source;
  OdGePoint2d point;
  int side;
};

class Side : public ::testing::TestWithParam<SideCase>
{
};

TEST_P(Side, IsFoundFromTheNearestSegment)
{
  const SideCase& c = GetParam();
  EXPECT_EQ(c.side, KrPathSideOf(c.source, c.point));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Side,
    ::testing::Values(SideCase{"AboveALine", path({{{0, 0}, 0}, {{10, 0}, 0}}), {5, 1}, 1},
                      SideCase{"BelowALine", path({{{0, 0}, 0}, {{10, 0}, 0}}), {5, -1}, -1},
                      SideCase{"OnALine", path({{{0, 0}, 0}, {{10, 0}, 0}}), {5, 0}, 0},
                      SideCase{"InsideALeftTurningArc", path({{{0, 0}, 1}, {{10, 0}, 0}}), {5, -1}, 1},
                      SideCase{"OutsideALeftTurningArc", path({{{0, 0}, 1}, {{10, 0}, 0}}), {5, -9}, -1},
                      SideCase{"OnAnArc", path({{{0, 0}, 1}, {{10, 0}, 0}}), {5, -5}, 0},
                      SideCase{"InsideAClosedSquareNearItsTop", square(), {5, 9}, 1},
                      SideCase{"OutsideAClosedSquareNearItsTop", square(), {5, 11}, -1}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

struct BreakCase
{
  const char* name;
  CKrPath source;
  double first, second;
  std::vector<CKrPath> pieces;
};

class Break : public ::testing::TestWithParam<BreakCase>
{
};

TEST_P(Break, LeavesThePiecesOutsideTheTwoPositions)
{
  const BreakCase& c = GetParam();
  const std::vector<CKrPath> pieces = KrBreakPath(c.source, c.first, c.second);
  ASSERT_EQ(c.pieces.size(), pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i)
  {
    SCOPED_TRACE(i);
    expectPath(c.pieces[i], pieces[i]);
  }
}

const CKrPath kCorner = path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}});

INSTANTIATE_TEST_SUITE_P(
    Cases, Break,
    ::testing::Values(
        BreakCase{"OpenPathInTwo", kCorner, 0.5, 1.5,
                  {path({{{0, 0}, 0}, {{5, 0}, 0}}), path({{{10, 5}, 0}, {{10, 10}, 0}})}},
        BreakCase{"PositionsInEitherOrder", kCorner, 1.5, 0.5,
                  {path({{{0, 0}, 0}, {{5, 0}, 0}}), path({{{10, 5}, 0}, {{10, 10}, 0}})}},
        BreakCase{"FromTheStartLeavesOnePiece", kCorner, 0, 0.5,
                  {CKrPath(), path({{{5, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}})}},
        BreakCase{"AtOnePointSplitsInTwo", kCorner, 1, 1,
                  {path({{{0, 0}, 0}, {{10, 0}, 0}}), path({{{10, 0}, 0}, {{10, 10}, 0}})}},
        BreakCase{"ClosedPathKeepsTheRunFromTheSecondToTheFirst", square(), 0.5, 1.5,
                  {path({{{10, 5}, 0}, {{10, 10}, 0}, {{0, 10}, 0}, {{0, 0}, 0}, {{5, 0}, 0}})}},
        BreakCase{"ClosedPathPastItsStart", square(), 3.5, 0.5,
                  {path({{{5, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}, {{0, 10}, 0}, {{0, 5}, 0}})}},
        // Half of a half circle is a quarter: its bulge is tan(pi / 8).
        BreakCase{"ArcKeepsItsCentre", path({{{0, 0}, 1}, {{10, 0}, 0}}), 0.5, 1,
                  {path({{{0, 0}, kQuarter}, {{5, -5}, 0}}), CKrPath()}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

struct JoinCase
{
  const char* name;
  std::vector<CKrPath> paths;
  bool joins;
  CKrPath expected;
};

class Join : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(Join, ChainsThePathsEndToEnd)
{
  const JoinCase& c = GetParam();
  CKrPath joined;
  EXPECT_EQ(c.joins, KrJoinPaths(c.paths, joined));
  if (c.joins)
    expectPath(c.expected, joined);
  else
    EXPECT_TRUE(joined.vertices.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Join,
    ::testing::Values(
        JoinCase{"EndToStart", {path({{{0, 0}, 0}, {{5, 0}, 0}}), path({{{5, 0}, 0}, {{5, 5}, 0}})}, true,
                 path({{{0, 0}, 0}, {{5, 0}, 0}, {{5, 5}, 0}})},
        JoinCase{"EndToEndTurnsTheSecondRoundAndItsBulge",
                 {path({{{0, 0}, 1}, {{10, 0}, 0}}), path({{{20, 0}, 0.5}, {{10, 0}, 0}})}, true,
                 path({{{0, 0}, 1}, {{10, 0}, -0.5}, {{20, 0}, 0}})},
        JoinCase{"BeforeTheStart", {path({{{5, 0}, 0}, {{9, 0}, 0}}), path({{{0, 0}, 0}, {{5, 0}, 0}})}, true,
                 path({{{0, 0}, 0}, {{5, 0}, 0}, {{9, 0}, 0}})},
        JoinCase{"InAnyOrderAndClosing",
                 {path({{{0, 0}, 0}, {{4, 0}, 0}}), path({{{0, 3}, 0}, {{0, 0}, 0}}), path({{{0, 3}, 0}, {{4, 0}, 0}})},
                 true, path({{{0, 3}, 0}, {{0, 0}, 0}, {{4, 0}, 0}}, true)},
        JoinCase{"APathThatDoesNotMeet", {path({{{0, 0}, 0}, {{5, 0}, 0}}), path({{{6, 0}, 0}, {{9, 0}, 0}})},
                 false, CKrPath()},
        JoinCase{"AClosedPath", {path({{{0, 0}, 0}, {{5, 0}, 0}}), square()}, false, CKrPath()}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(JoinLines, TakesTheOutermostEndsOfCollinearPiecesOnly)
{
  OdGePoint2d start, end;
  ASSERT_TRUE(KrJoinCollinear({{{0, 0}, {5, 0}}, {{12, 0}, {8, 0}}}, start, end));
  EXPECT_TRUE(start.isEqualTo(OdGePoint2d(0, 0)) && end.isEqualTo(OdGePoint2d(12, 0)));
  // The first piece's direction holds, backwards too.
  ASSERT_TRUE(KrJoinCollinear({{{5, 0}, {0, 0}}, {{-3, 0}, {-1, 0}}}, start, end));
  EXPECT_TRUE(start.isEqualTo(OdGePoint2d(5, 0)) && end.isEqualTo(OdGePoint2d(-3, 0)));
  // Parallel but off the line, and crossing: not joined.
  EXPECT_FALSE(KrJoinCollinear({{{0, 0}, {5, 0}}, {{6, 1}, {9, 1}}}, start, end));
  EXPECT_FALSE(KrJoinCollinear({{{0, 0}, {5, 0}}, {{2, -1}, {2, 1}}}, start, end));
}

struct ArcJoinCase
{
  const char* name;
  std::vector<std::pair<double, double>> arcs;
  double start, sweep;
};

class JoinArcs : public ::testing::TestWithParam<ArcJoinCase>
{
};

TEST_P(JoinArcs, CoverTheArcsAndTheSmallGaps)
{
  const ArcJoinCase& c = GetParam();
  double start = 0.0, sweep = 0.0;
  ASSERT_TRUE(KrJoinArcs(c.arcs, start, sweep));
  EXPECT_NEAR(c.sweep, sweep, 1e-12);
  if (c.sweep < 2 * kPi)
  {
    EXPECT_NEAR(c.start, start, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinArcs,
    ::testing::Values(ArcJoinCase{"Touching", {{0, kPi / 2}, {kPi / 2, kPi / 2}}, 0, kPi},
                      ArcJoinCase{"AcrossASmallGap", {{1.5, 1}, {0, 1}}, 0, 2.5},
                      ArcJoinCase{"AcrossZero", {{0.7, 1}, {5.5, 1}}, 5.5, 2 * kPi - 3.8},
                      ArcJoinCase{"OverlappingRoundTheCircle", {{0, 4}, {3.5, 3}}, 0, 2 * kPi}),
    [](const ::testing::TestParamInfo<ArcJoinCase>& info) { return std::string(info.param.name); });

TEST(JoinArcsRefuse, AnArcWithoutSweep)
{
  double start = 0.0, sweep = 0.0;
  EXPECT_FALSE(KrJoinArcs({{0, 1}, {2, 0}}, start, sweep));
}

struct AreaCase
{
  const char* name;
  CKrPath source;
  double area, length;
};

class Area : public ::testing::TestWithParam<AreaCase>
{
};

TEST_P(Area, AndPerimeterCountTheArcs)
{
  const AreaCase& c = GetParam();
  EXPECT_NEAR(c.area, KrPathArea(c.source), 1e-9);
  EXPECT_NEAR(c.length, KrPathLength(c.source), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Area,
    ::testing::Values(
        AreaCase{"Square", square(), 100, 40},
        AreaCase{"ClockwiseSquare", KrReversedPath(square()), 100, 40},
        AreaCase{"OpenPathClosedByItsChord", kCorner, 50, 20},
        AreaCase{"TwoHalfCircles", path({{{-1, 0}, 1}, {{1, 0}, 1}}, true), kPi, 2 * kPi},
        // Each rounded corner takes away the square of its radius less a quarter circle.
        AreaCase{"RoundedRectangle", roundedRectangle(), 600 - 4 * (4 - kPi), 2 * (26 + 16) + 4 * kPi},
        AreaCase{"ArcBulgingInwards", path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, -1}, {{0, 10}, 0}}, true),
                 100 - kPi * 25 / 2, 30 + 5 * kPi}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST(Lengthen, MovesTheChosenEndAlongTheLine)
{
  OdGePoint2d start(0, 0), end(3, 4);
  ASSERT_TRUE(KrLengthenLine(start, end, false, 10));
  EXPECT_TRUE(end.isEqualTo(OdGePoint2d(6, 8)));
  ASSERT_TRUE(KrLengthenLine(start, end, true, 5));
  EXPECT_TRUE(start.isEqualTo(OdGePoint2d(3, 4)));
  EXPECT_FALSE(KrLengthenLine(start, end, true, 0));
  EXPECT_FALSE(KrLengthenLine(start, end, true, -1));
  OdGePoint2d point(1, 1), same(1, 1);
  EXPECT_FALSE(KrLengthenLine(point, same, false, 3));
}

TEST(Lengthen, GivesAnArcTheSweepOfItsNewLengthKeepingItsTurn)
{
  double sweep = 0.0;
  ASSERT_TRUE(KrArcSweepForLength(2, -1, 4, sweep));
  EXPECT_NEAR(-2.0, sweep, 1e-12);
  ASSERT_TRUE(KrArcSweepForLength(2, 1, 1, sweep));
  EXPECT_NEAR(0.5, sweep, 1e-12);
  EXPECT_FALSE(KrArcSweepForLength(2, 1, 13, sweep)); // beyond a whole turn
  EXPECT_FALSE(KrArcSweepForLength(2, 1, 0, sweep));
}

struct LengthenCase
{
  const char* name;
  CKrPath source;
  bool atStart;
  double length;
  CKrPath expected; // no vertices: refused, the path untouched
};

class LengthenPath : public ::testing::TestWithParam<LengthenCase>
{
};

TEST_P(LengthenPath, ChangesOnlyTheSegmentAtThatEnd)
{
  const LengthenCase& c = GetParam();
  CKrPath changed = c.source;
  const bool done = KrLengthenPath(changed, c.atStart, c.length);
  EXPECT_EQ(!c.expected.vertices.empty(), done);
  expectPath(done ? c.expected : c.source, changed);
  if (done)
  {
    EXPECT_NEAR(c.length, KrPathLength(changed), 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LengthenPath,
    ::testing::Values(
        LengthenCase{"LastStraightSegmentLonger", kCorner, false, 25,
                     path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 15}, 0}})},
        LengthenCase{"FirstStraightSegmentShorter", kCorner, true, 16,
                     path({{{4, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}})},
        LengthenCase{"EndArcTurnsFurther", path({{{0, 0}, 0}, {{10, 0}, kQuarter}, {{12, 2}, 0}}), false,
                     10 + 2 * kPi, path({{{0, 0}, 0}, {{10, 0}, 1}, {{10, 4}, 0}})},
        LengthenCase{"SegmentWouldVanish", kCorner, false, 10, CKrPath()},
        LengthenCase{"ArcPastAWholeTurn", path({{{0, 0}, 1}, {{2, 0}, 0}}), false, 7, CKrPath()},
        LengthenCase{"ClosedPathsAreRefused", square(), false, 50, CKrPath()}),
    [](const ::testing::TestParamInfo<LengthenCase>& info) { return std::string(info.param.name); });

TEST(PathPosition, FindsTheNearestPointsSegmentAndShare)
{
  EXPECT_NEAR(1.25, KrPathPositionOf(kCorner, OdGePoint2d(11, 2.5)), 1e-12);
  EXPECT_NEAR(0.3, KrPathPositionOf(kCorner, OdGePoint2d(3, -1)), 1e-12);
  EXPECT_TRUE(KrPathPointAt(kCorner, 1.5).isEqualTo(OdGePoint2d(10, 5)));
  // On an arc the share is of its angle.
  EXPECT_TRUE(KrPathPointAt(path({{{0, 0}, 1}, {{10, 0}, 0}}), 0.5).isEqualTo(OdGePoint2d(5, -5)));
}
} // namespace
