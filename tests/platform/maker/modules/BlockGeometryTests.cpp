// Where array items go, and the outline work of polyline editing: paths
// reversed and joined.
#include "KrArrayGeometry.h"
#include "KrPolylineEditing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Drives the array placement and path functions with tables of named cases and compares plain
// coordinates. Placements are judged by where they carry a known point, and for polar arrays also
// a direction, so the tests do not depend on how a matrix is composed. An empty expected list
// stands for a refused array. Paths are compared vertex by vertex, bulges included, since
// reversing or joining has to keep each arc on its own segment.
const double kPi = 3.14159265358979323846;

typedef std::vector<std::pair<double, double>> Points;

// GoogleTest builds the test's name from this, so case names must be unique within their suite and
// hold no spaces or punctuation.
std::string nameOf(const char* name) { return std::string(name); }

// Where each placement takes the point.
Points placed(const std::vector<OdGeMatrix3d>& placements, const OdGePoint3d& point)
{
  Points points;
  for (const OdGeMatrix3d& m : placements)
  {
    // transformBy changes the point it is called on, so each placement starts from a fresh copy.
    const OdGePoint3d p = OdGePoint3d(point).transformBy(m);
    points.emplace_back(p.x, p.y);
  }
  return points;
}

void expectPoints(const Points& expected, const Points& actual)
{
  // A differing count ends the helper here, before the loop could index past the shorter list. It
  // returns only from the helper, so the calling test carries on.
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << "item " << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << "item " << i;
  }
}

struct RectangularCase
{
  const char* name;
  int rows, columns;
  // The angle is in radians and turns the whole grid; a negative spacing reverses the direction of
  // its rows or columns.
  double rowSpacing, columnSpacing, angle;
  Points origins; // where the origin goes; empty: no array
};

class RectangularArray : public ::testing::TestWithParam<RectangularCase>
{
};

TEST_P(RectangularArray, MovesTheItemsRowByRow)
{
  const RectangularCase& c = GetParam();
  // The origin lands on each placement's translation. With 2 rows 5 apart and 3 columns 10 apart,
  // the last item is at (2 * 10, 1 * 5) = (20, 5). The order counts too: columns run fastest.
  expectPoints(c.origins, placed(KrRectangularArrayPlacements(c.rows, c.columns, c.rowSpacing, c.columnSpacing,
                                                              c.angle, 1000),
                                 OdGePoint3d()));
}

// A quarter turn takes the column step (10, 0) to (0, 10) and the row step (0, 5) to (-5, 0). In
// OneRow the spacing of 99 must have no effect. 40 by 30 is 1200 items, over the 1000 passed as
// the limit, and gives no array at all rather than a shortened one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangularArray,
    ::testing::Values(
        RectangularCase{"TwoRowsThreeColumns", 2, 3, 5, 10, 0, {{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}}},
        RectangularCase{"TurnedAQuarter", 2, 2, 5, 10, kPi / 2, {{0, 0}, {0, 10}, {-5, 0}, {-5, 10}}},
        RectangularCase{"NegativeSpacingsGoLeftAndDown", 2, 2, -3, -4, 0, {{0, 0}, {-4, 0}, {0, -3}, {-4, -3}}},
        RectangularCase{"OneRow", 1, 3, 99, 2, 0, {{0, 0}, {2, 0}, {4, 0}}},
        RectangularCase{"NoRows", 0, 3, 1, 1, 0, {}},
        RectangularCase{"MoreItemsThanAllowed", 40, 30, 1, 1, 0, {}}),
    [](const ::testing::TestParamInfo<RectangularCase>& info) { return nameOf(info.param.name); });

struct PolarCase
{
  const char* name;
  OdGePoint3d center;
  int count;
  // Kept in degrees for reading and converted to radians in the call; positive is
  // counterclockwise.
  double fillDegrees;
  bool rotate;
  Points points;     // where (10, 0) goes
  Points directions; // where the direction (1, 0) turns
};

class PolarArray : public ::testing::TestWithParam<PolarCase>
{
};

TEST_P(PolarArray, SpreadsTheItemsOverTheFill)
{
  const PolarCase& c = GetParam();
  const OdGePoint3d reference(10, 0, 0);
  const std::vector<OdGeMatrix3d> placements =
      KrPolarArrayPlacements(c.center, c.count, c.fillDegrees * kPi / 180.0, c.rotate, reference, 1000);
  expectPoints(c.points, placed(placements, reference));
  Points directions;
  for (const OdGeMatrix3d& m : placements)
  {
    // A vector ignores the translation of a matrix, so this shows the turn of the item alone.
    const OdGeVector3d d = OdGeVector3d(1, 0, 0).transformBy(m);
    directions.emplace_back(d.x, d.y);
  }
  expectPoints(c.directions, directions);
}

const double h = std::sqrt(3.0) / 2.0;

// A full turn is divided by the count, 360 / 6 = 60 degrees, because an item at the end would fall
// on the first. A part turn is divided by one less, 180 / 2 = 90, so that the last item ends on
// the fill. About (5, 5) the point (10, 0) lies at (5, -5) from the centre; half a turn makes that
// (-5, 5), which is (0, 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, PolarArray,
    ::testing::Values(
        PolarCase{"SixAroundAFullTurn", {0, 0, 0}, 6, 360, true,
                  {{10, 0}, {5, 10 * h}, {-5, 10 * h}, {-10, 0}, {-5, -10 * h}, {5, -10 * h}},
                  {{1, 0}, {0.5, h}, {-0.5, h}, {-1, 0}, {-0.5, -h}, {0.5, -h}}},
        PolarCase{"ThreeOverAHalfTurnEndOnTheFill", {0, 0, 0}, 3, 180, true,
                  {{10, 0}, {0, 10}, {-10, 0}},
                  {{1, 0}, {0, 1}, {-1, 0}}},
        PolarCase{"ClockwiseForANegativeFill", {0, 0, 0}, 2, -90, true, {{10, 0}, {0, -10}}, {{1, 0}, {0, -1}}},
        PolarCase{"UnturnedItemsKeepTheirDirection", {0, 0, 0}, 4, 360, false,
                  {{10, 0}, {0, 10}, {-10, 0}, {0, -10}},
                  {{1, 0}, {1, 0}, {1, 0}, {1, 0}}},
        PolarCase{"AboutAnotherCentre", {5, 5, 0}, 2, 360, true, {{10, 0}, {0, 10}}, {{1, 0}, {-1, 0}}},
        PolarCase{"OneItemIsNoArray", {0, 0, 0}, 1, 360, true, {}, {}},
        PolarCase{"NoFillIsNoArray", {0, 0, 0}, 4, 0, true, {}, {}}),
    [](const ::testing::TestParamInfo<PolarCase>& info) { return nameOf(info.param.name); });

// ---------------------------------------------------------------------------

typedef std::vector<CKrBulgeVertex> Path;

void expectPath(const Path& expected, const Path& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(actual[i].point.x, expected[i].point.x, 1e-12) << "vertex " << i;
    EXPECT_NEAR(actual[i].point.y, expected[i].point.y, 1e-12) << "vertex " << i;
    EXPECT_NEAR(actual[i].bulge, expected[i].bulge, 1e-12) << "vertex " << i;
  }
}

// A bulge is stored at the vertex where its segment starts. The segment from (0, 0) to (1, 0) has
// 0.5; reversed it starts at (1, 0), so the value moves there as -0.5.
TEST(ReversedPath, KeepsEachBulgeWithItsSegmentNegated)
{
  expectPath({{{2, 0}, 0.2}, {{1, 0}, -0.5}, {{0, 0}, 0}},
             KrReversedPath({{{0, 0}, 0.5}, {{1, 0}, -0.2}, {{2, 0}, 0}}));
}

struct JoinCase
{
  const char* name;
  Path piece;
  bool joined;
  Path chain; // after the join
};

class JoinPath : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(JoinPath, AddsAPieceThatMeetsAnEnd)
{
  const JoinCase& c = GetParam();
  Path chain{{{0, 0}, 0.0}, {{10, 0}, 0.0}};
  EXPECT_EQ(c.joined, KrJoinPath(chain, c.piece, 1e-6));
  // Compared after a refusal as well, where the chain must be left as it was.
  expectPath(c.chain, chain);
}

// The shared vertex appears once. When a piece is added at the end, that vertex takes the bulge of
// the piece's first segment, negated if the piece was reversed. In WithinTheTolerance the gap of
// 1e-7 is below 1e-6, and the chain's own (10, 0) is kept: expectPath would tell it from (10,
// 1e-7).
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinPath,
    ::testing::Values(
        JoinCase{"StartOnTheEnd", {{{10, 0}, 0.5}, {{10, 10}, 0}}, true, {{{0, 0}, 0}, {{10, 0}, 0.5}, {{10, 10}, 0}}},
        JoinCase{"EndOnTheEndIsReversed", {{{10, 10}, 0.5}, {{10, 0}, 0}}, true,
                 {{{0, 0}, 0}, {{10, 0}, -0.5}, {{10, 10}, 0}}},
        JoinCase{"EndOnTheStartGoesFirst", {{{-5, 0}, 0.25}, {{0, 0}, 0}}, true,
                 {{{-5, 0}, 0.25}, {{0, 0}, 0}, {{10, 0}, 0}}},
        JoinCase{"StartOnTheStartIsReversedAndGoesFirst", {{{0, 0}, 0}, {{0, -5}, 0}}, true,
                 {{{0, -5}, 0}, {{0, 0}, 0}, {{10, 0}, 0}}},
        JoinCase{"WithinTheTolerance", {{{10, 1e-7}, 0}, {{20, 0}, 0}}, true,
                 {{{0, 0}, 0}, {{10, 0}, 0}, {{20, 0}, 0}}},
        JoinCase{"ApartIsLeft", {{{10, 1}, 0}, {{20, 0}, 0}}, false, {{{0, 0}, 0}, {{10, 0}, 0}}}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return nameOf(info.param.name); });
} // namespace
