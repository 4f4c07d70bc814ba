/*
 * Tests boxes and skewed blocks in space, the point-in-polygon check and the kind tags of plane
 * curves. Each test runs a table of rows through one loop. The two block tests also carry a block
 * through a chain of calls, so an expectation there rests on the calls before it, and a step moved
 * or dropped changes the later numbers.
 */
#include "GeTestSupport.h"

#include <kit/GeBoundBlock3d.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeClipUtils.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeLine2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeNurbCurve2d.h>
#include <kit/GeRay2d.h>

#include <cmath>
#include <memory>

using namespace getest;

TEST(GeBoundBlock, BoxesFromCornersInAnyOrder)
{
  OdGeBoundBlock3d box(OdGePoint3d(4, -1, 7), OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(box.isBox());
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(1, -1, 3)));
  EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(4, 2, 7)));
  EXPECT_TRUE(near(box.center(), OdGePoint3d(2.5, 0.5, 5)));
  box.set(OdGePoint3d(0, 0, 0), OdGePoint3d(-2, 3, 0));
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(0, 3, 0)));

  struct Row
  {
    OdGePoint3d point;
    bool inside;
  };
  // The two rows beside x = -2 bracket the default tolerance: 5e-11 outside still counts as
  // inside, 1e-9 outside does not. The box has no height, so a point 0.1 above it is out.
  const Row rows[] = {
    {{-1, 1, 0}, true}, {{0, 3, 0}, true}, {{-2 - 5e-11, 0, 0}, true}, {{-2 - 1e-9, 0, 0}, false}, {{-1, 1, 0.1}, false},
  };
  for (const Row& r : rows)
  {
    EXPECT_EQ(box.contains(r.point), r.inside) << r.point.x;
  }

  box.extend(OdGePoint3d(5, -1, 2));
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(-2, -1, 0)));
  EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(5, 3, 2)));
  box.swell(1.0);
  EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(-3, -2, -1)));
  // The box now measures 9 by 6 by 4, so drawing each face in by 10 would turn it inside out. It
  // must shrink to a single point instead.
  box.swell(-10.0);
  EXPECT_TRUE(near(box.minPoint(), box.maxPoint()));
  EXPECT_EQ(errorCode([&] { box.set(OdGePoint3d(NAN, 0, 0), OdGePoint3d()); }), eInvalidInput);
}

TEST(GeBoundBlock, TransformsKeepTheShape)
{
  // A flat box, as a drawing in a plane has, turned by 45 degrees.
  OdGeBoundBlock3d block(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0));
  // The corners go to (0, 0), (2s, 2s), (-s, s) and (s, 3s) with s = 0.707, which gives the
  // minimum and maximum checked below.
  block.transformBy(OdGeMatrix3d::rotation(kPi / 4, Z));
  EXPECT_FALSE(block.isBox());
  const double s = std::sqrt(0.5);
  struct Row
  {
    OdGePoint3d point;
    bool inside;
  };
  const Row rows[] = {
    {{0, 0, 0}, true},           {{2 * s, 2 * s, 0}, true},  {{s, s, 0}, true},
    {{s - 0.5 * s, s + 0.5 * s, 0}, true}, {{2 * s, 0, 0}, false}, {{s, s, 0.01}, false},
  };
  for (const Row& r : rows)
  {
    EXPECT_EQ(block.contains(r.point), r.inside) << r.point.x << ", " << r.point.y;
  }
  OdGePoint3d lo, hi;
  block.getMinMaxPoints(lo, hi);
  EXPECT_TRUE(near(lo, OdGePoint3d(-s, 0, 0)));
  EXPECT_TRUE(near(hi, OdGePoint3d(2 * s, 3 * s, 0)));

  // The holding box of the turned block is not disjoint from a box at its
  // empty corner, the block itself is.
  OdGeBoundBlock3d corner(OdGePoint3d(1.3, 0, -1), OdGePoint3d(1.4, 0.1, 1));
  // This box lies below the block's long edge on y = x, though its x of up to 1.4 is still within
  // the holding box, which reaches 2s = 1.414.
  EXPECT_TRUE(block.isDisjoint(corner));
  OdGeBoundBlock3d holding = block;
  holding.setToBox(true);
  EXPECT_TRUE(holding.isBox());
  EXPECT_FALSE(holding.isDisjoint(corner));
  EXPECT_FALSE(block.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(0.5, 0.5, -1), OdGePoint3d(0.6, 0.6, 1))));

  // Two flat blocks in one plane, apart across a slanted edge.
  OdGeBoundBlock3d slanted(OdGePoint3d::kOrigin, OdGeVector3d(2, 0, 0), OdGeVector3d(1, 1, 0), OdGeVector3d::kIdentity);
  // The block's left edge runs along y = x. This small box lies above it, yet within the block's
  // extents of 0 to 3 by 0 to 1, so only the direction across the slanted edge separates them.
  EXPECT_TRUE(slanted.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(0.2, 0.8, 0), OdGePoint3d(0.3, 0.9, 0))));
  EXPECT_FALSE(slanted.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(0.8, 0.2, 0), OdGePoint3d(0.9, 0.3, 0))));
  EXPECT_TRUE(slanted.contains(OdGePoint3d(2.5, 0.5, 0)));
  EXPECT_FALSE(slanted.contains(OdGePoint3d(0.25, 0.85, 0)));

  // Translation and scaling keep a box a box.
  OdGeBoundBlock3d moved(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  // The scaling acts first, then the shift: corner (1, 1, 1) goes to (-2, -2, -2) and on to (-1,
  // 0, 1). The negative factor swaps the corners, so minimum and maximum must be sorted anew.
  moved.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)) * OdGeMatrix3d::scaling(-2.0));
  EXPECT_TRUE(moved.isBox());
  EXPECT_TRUE(near(moved.minPoint(), OdGePoint3d(-1, 0, 1)));
  EXPECT_TRUE(near(moved.maxPoint(), OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(moved, OdGeBoundBlock3d(OdGePoint3d(1, 2, 3), OdGePoint3d(-1, 0, 1)));
}

TEST(GeClipUtils, PointsAgainstPolygons)
{
  // A concave polygon: a square with a notch cut from the top.
  const OdGePoint2d poly[] = {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 1}, {1, 4}, {0, 4}};
  struct Row
  {
    const char* name;
    OdGePoint2d point;
    double tol;
    bool belongs;
  };
  // The last two rows lie level with the top vertices, where a count of edge crossings can easily
  // go wrong: (0.5, 4) is on the top edge, (-1, 4) is outside.
  const Row rows[] = {
    {"inside", {1, 1}, 1e-10, true},
    {"in the notch", {2, 3}, 1e-10, false},
    {"outside", {5, 2}, 1e-10, false},
    {"on an edge", {2, 0}, 1e-10, true},
    {"on the closing edge", {0, 2}, 1e-10, true},
    {"at a vertex", {2, 1}, 1e-10, true},
    {"just outside", {-1e-6, 2}, 1e-10, false},
    {"just outside, loose tolerance", {-1e-6, 2}, 1e-5, true},
    {"level with a vertex", {0.5, 4}, 1e-10, true},
    {"left of the level vertex", {-1, 4}, 1e-10, false},
  };
  for (const Row& r : rows)
  {
    EXPECT_EQ(OdGeClipUtils::isPointBelongPoly(r.point, poly, 7, OdGeTol(r.tol)), r.belongs) << r.name;
  }
  EXPECT_FALSE(OdGeClipUtils::isPointBelongPoly(OdGePoint2d(1, 1), nullptr, 7));
  EXPECT_FALSE(OdGeClipUtils::isPointBelongPoly(OdGePoint2d(1, 1), poly, 0));
  EXPECT_TRUE(OdGeClipUtils::isPointBelongPoly(OdGePoint2d(1, 1), OdGePoint2dArray{{1, 1}}));
  // Repeating the first point at the end adds a closing edge of no length, which must not change
  // the answer.
  EXPECT_TRUE(OdGeClipUtils::isPointBelongPoly(OdGePoint2d(3, 2), OdGePoint2dArray{{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
}

TEST(GeEntityKinds, HatchEdgeCurvesReportTheirKind)
{
  struct Row
  {
    std::shared_ptr<OdGeCurve2d> curve;
    OdGe::EntityId id;
    int value;
    bool hasStart, hasEnd;
  };
  // The numbers are checked beside the enumerators, so that a renumbered enumeration fails here
  // even though the names still match. A line has no ends, a ray only a start.
  const Row rows[] = {
    {std::make_shared<OdGeLine2d>(), OdGe::kLine2d, 18, false, false},
    {std::make_shared<OdGeLineSeg2d>(), OdGe::kLineSeg2d, 22, true, true},
    {std::make_shared<OdGeRay2d>(), OdGe::kRay2d, 26, true, false},
    {std::make_shared<OdGeCircArc2d>(), OdGe::kCircArc2d, 10, true, true},
    {std::make_shared<OdGeEllipArc2d>(), OdGe::kEllipArc2d, 16, true, true},
    {std::make_shared<OdGeNurbCurve2d>(), OdGe::kNurbCurve2d, 42, true, true},
  };
  for (const Row& r : rows)
  {
    EXPECT_EQ(r.curve->type(), r.id);
    EXPECT_EQ(int(r.curve->type()), r.value);
    EXPECT_TRUE(r.curve->isKindOf(OdGe::kCurve2d));
    OdGePoint2d p;
    EXPECT_EQ(r.curve->hasStartPoint(p), r.hasStart);
    EXPECT_EQ(r.curve->hasEndPoint(p), r.hasEnd);
    std::unique_ptr<OdGeCurve2d> copy(r.curve->copy());
    EXPECT_TRUE(copy->isEqualTo(*r.curve));
    EXPECT_EQ(copy->type(), r.id);
  }
}
