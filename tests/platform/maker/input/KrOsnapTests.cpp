// Each snap mode on each curve kind, with the point it must give.
#include "SelectionDrawing.h"

#include <maker/KrEntityIndex.h>
#include <maker/KrOsnapPoint.h>

#include <QString>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace
{
// Compares the answers of KrFindOsnap with points worked out by hand, and its shortened search
// with the full one. snap() wraps a query for the table tests, which draw each case in a fresh
// drawing. The passing-over tests call KrFindOsnap twice on one query, first as it is and then
// with everyPair set, and expect the same mode, point and entity. The rules of preference between
// modes, the snaps far outside the aperture and the typed keywords are tested after that.
const double kPi = 3.14159265358979323846;

class Osnap : public SelectionDrawing
{
public:
  // The table tests also call this by hand before SetUp, so that the index of the finished case is
  // dropped while db still points to its drawing.
  void TearDown() override { CKrEntityIndex::Drop(db.get()); }

  // Turns the success flag and output argument into an optional. A null base means there is no
  // base point, which the perpendicular, tangent and parallel cases supply.
  std::optional<CKrOsnapPoint> snap(int modes, const OdGePoint3d& cursor, double aperture = 1.0,
                                    const OdGePoint3d* base = nullptr)
  {
    CKrOsnapQuery query;
    query.cursor = cursor;
    query.aperture = aperture;
    query.modes = modes;
    // Stores the pointer alone; the point has to live until the search is over.
    query.basePoint = base;
    CKrOsnapPoint point;
    if (!KrFindOsnap(db.get(), query, point))
      return std::nullopt;
    return point;
  }
};

struct SnapCase
{
  const char* name;
  std::function<void(Osnap&)> draw;
  // A single mode: it is passed as the mask to search for and compared with the mode found.
  int mode;
  OdGePoint3d cursor;
  std::optional<OdGePoint3d> base;
  std::optional<OdGePoint3d> expected; // none: no snap
};

TEST_F(Osnap, EachModeOnEachKind)
{
  // The sine and cosine of 45 degrees, so (5h, 5h) is the middle of a quarter circle of radius 5.
  const double h = std::sqrt(0.5);
  auto lineAB = [](Osnap& s) { s.line(P(0, 0), P(10, 0)); };
  auto circle = [](Osnap& s) { s.circle(P(0, 0), 5); };
  auto arc = [](Osnap& s) { s.arc(P(0, 0), 5, 0, kPi / 2); };
  // The bulge of 1 makes a half circle below the axis, with its centre at (15,0) and its middle at
  // (15,-5).
  auto bulge = [](Osnap& s) { s.polyline({{OdGePoint2d(0, 0), 0.0}, {OdGePoint2d(10, 0), 1.0}, {OdGePoint2d(20, 0), 0.0}}); };
  // The half axes are 10 and 10 * 0.5 = 5, which puts the upper quadrant at (0,5).
  auto ellipse = [](Osnap& s) { s.ellipse(P(0, 0), OdGeVector3d(10, 0, 0), 0.5); };
  auto spline = [](Osnap& s) { s.spline({P(0, 0), P(5, 5), P(10, 0)}); };
  auto cross = [](Osnap& s) {
    s.line(P(-10, 1), P(10, 1));
    s.circle(P(0, 0), 5);
  };
  using M = CKrOsnapPoint;
  // The cursors are slightly off, so a result equal to the cursor fails. Tangent from (10,0) to
  // the circle of radius 5: the cosine at the centre is 5 / 10, so the point is (2.5, 5 sin 60°).
  // Perpendicular drops its foot from the base (4,8), giving (4,0), not from the cursor at x =
  // 4.2. The extension of the arc puts the cursor (-5.2,0.1) radially onto the full circle. The
  // block case at (30.2,49.8) asks for a quadrant: radius 5 * 2 above (30,40) gives (30,50).
  const SnapCase cases[] = {
      {"EndOfLine", lineAB, M::kOsModeEnd, P(9.6, 0.3), {}, P(10, 0)},
      {"MidOfLine", lineAB, M::kOsModeMid, P(5.4, 0.2), {}, P(5, 0)},
      {"NearOnLine", lineAB, M::kOsModeNear, P(3.3, 0.4), {}, P(3.3, 0)},
      {"PerpToLine", lineAB, M::kOsModePerp, P(4.2, 0.5), P(4, 8), P(4, 0)},
      {"ExtensionOfLine", lineAB, M::kOsModeExtension, P(12, 0.3), {}, P(12, 0)},
      {"ParallelToLine", lineAB, M::kOsModePar, P(6, 0.9), P(0, 0.5), P(6, 0.5)},
      {"NoEndFarAway", lineAB, M::kOsModeEnd, P(5, 0.1), {}, std::nullopt},
      {"CentreOfCircle", circle, M::kOsModeCen, P(0.3, 0.2), {}, P(0, 0)},
      {"QuadrantOfCircle", circle, M::kOsModeQuad, P(0.4, 4.7), {}, P(0, 5)},
      {"TangentToCircle", circle, M::kOsModeTan, P(2.6, 4.4), P(10, 0), P(2.5, 5 * std::sin(std::acos(0.5)))},
      {"NearOnCircle", circle, M::kOsModeNear, P(3.6, 3.6), {}, P(5 * h, 5 * h)},
      {"PerpToCircle", circle, M::kOsModePerp, P(-4.8, 0.2), P(-10, 0), P(-5, 0)},
      {"EndOfArc", arc, M::kOsModeEnd, P(0.2, 4.9), {}, P(0, 5)},
      {"MidOfArc", arc, M::kOsModeMid, P(3.4, 3.7), {}, P(5 * h, 5 * h)},
      {"QuadrantOffTheArc", arc, M::kOsModeQuad, P(-4.9, 0.1), {}, std::nullopt},
      {"ExtensionOfArc", arc, M::kOsModeExtension, P(-5.2, 0.1), {}, P(-5 * std::cos(std::atan(0.1 / 5.2)), 5 * std::sin(std::atan(0.1 / 5.2)))},
      {"MidOfBulgeSegment", bulge, M::kOsModeMid, P(15.2, -4.8), {}, P(15, -5)},
      {"EndAtPolylineJoint", bulge, M::kOsModeEnd, P(10.3, 0.2), {}, P(10, 0)},
      {"CentreOfBulge", bulge, M::kOsModeCen, P(15.1, 0.3), {}, P(15, 0)},
      {"CentreOfEllipse", ellipse, M::kOsModeCen, P(0.4, -0.3), {}, P(0, 0)},
      {"QuadrantOfEllipse", ellipse, M::kOsModeQuad, P(0.3, 4.8), {}, P(0, 5)},
      {"EndOfSpline", spline, M::kOsModeEnd, P(0.3, 0.2), {}, P(0, 0)},
      {"NodeOfPoint", [](Osnap& s) { s.point(P(3, 4)); }, M::kOsModeNode, P(3.2, 4.1), {}, P(3, 4)},
      {"InsertionOfText", [](Osnap& s) { s.text(P(3, 4), 2.0, L"ABC"); }, M::kOsModeIns, P(3.2, 4.1), {}, P(3, 4)},
      {"InsertionOfBlock", [](Osnap& s) { s.blockReference(P(30, 40), 1.0); }, M::kOsModeIns, P(30.2, 40.3), {},
       P(30, 40)},
      {"CentreInsideABlock", [](Osnap& s) { s.blockReference(P(30, 40), 2.0); }, M::kOsModeQuad, P(30.2, 49.8), {},
       P(30, 50)},
      {"LineAndCircle", cross, M::kOsModeIntersec, P(4.7, 1.3), {}, P(std::sqrt(24.0), 1)},
      {"LineAndEllipse",
       [](Osnap& s) {
         // The vertical line crosses the ellipse at (0,5) and (0,-5); the cursor decides for the
         // upper point.
         s.ellipse(P(0, 0), OdGeVector3d(10, 0, 0), 0.5);
         s.line(P(0, -10), P(0, 10));
       },
       M::kOsModeIntersec, P(0.2, 4.8), {}, P(0, 5)},
      {"LineAndSpline",
       [](Osnap& s) {
         s.spline({P(0, 0), P(5, 5), P(10, 0)});
         s.line(P(5, -10), P(5, 10));
       },
       M::kOsModeIntersec, P(5.1, 5.1), {}, P(5, 5)},
      {"ArcAndArc",
       [](Osnap& s) {
         // Centres 6 apart with radius 5: x = 3 and y = sqrt(25 - 9) = 4.
         s.circle(P(0, 0), 5);
         s.circle(P(6, 0), 5);
       },
       M::kOsModeIntersec, P(3.1, 3.9), {}, P(3, 4)},
      {"ExtendedIntersectionOfTwoLines",
       [](Osnap& s) {
         // The lines end at (4,4) and (6,4), about 1.5 and 1.2 from the cursor, so neither passes
         // within the aperture of 1; their extensions meet at (5,5).
         s.line(P(0, 0), P(4, 4));
         s.line(P(10, 0), P(6, 4));
       },
       M::kOsModeIntersec, P(5.2, 4.9), {}, P(5, 5)},
      {"ApparentOfTwoLines",
       [](Osnap& s) {
         s.line(P(0, 0), P(10, 10));
         s.line(P(0, 10), P(10, 0));
       },
       M::kOsModeApint, P(5.3, 4.8), {}, P(5, 5)},
  };
  for (const SnapCase& c : cases)
  {
    // TearDown comes first because it needs the old database; a leftover curve from the previous
    // case could give a nearer snap.
    TearDown();
    SetUp();
    c.draw(*this);
    const OdGePoint3d* base = c.base ? &*c.base : nullptr;
    const auto found = snap(c.mode, c.cursor, 1.0, base);
    // The cases without a snap end here, before expected is dereferenced.
    if (!c.expected)
    {
      EXPECT_FALSE(found.has_value()) << c.name;
      continue;
    }
    // An ASSERT, as the lines below read the optional; a failure also ends the remaining cases.
    ASSERT_TRUE(found.has_value()) << c.name;
    EXPECT_EQ(c.mode, found->mode) << c.name;
    EXPECT_NEAR(c.expected->x, found->point.x, 1e-9) << c.name;
    EXPECT_NEAR(c.expected->y, found->point.y, 1e-9) << c.name;
  }
}

// A real intersection comes before the extended one of other lines nearby.
TEST_F(Osnap, ExtendedIntersectionsYieldToRealOnes)
{
  line(P(0, 0), P(4, 4));
  line(P(10, 0), P(6, 4));
  auto found = snap(CKrOsnapPoint::kOsModeIntersec, P(5.2, 4.9));
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(found->extended);
  line(P(5.5, 3), P(5.5, 7));
  line(P(3, 5.5), P(8, 5.5));
  // The real crossing at (5.5,5.5) is 0.67 from the cursor and the extended one at (5,5) is 0.22,
  // so being real outweighs being nearer.
  found = snap(CKrOsnapPoint::kOsModeIntersec, P(5.2, 4.9));
  ASSERT_TRUE(found.has_value());
  EXPECT_FALSE(found->extended);
  EXPECT_TRUE(found->point.isEqualTo(P(5.5, 5.5)));
}

// Intersections are sought nearest first and no further than a snap found
// already: on a tangle of curves (lines through common points, a polyline's
// own spans) the answer is the one of trying every pair, ties included.
TEST_F(Osnap, PassingOverFartherIntersectionsGivesTheAnswerOfEveryPair)
{
  // A fixed seed, so that repeated runs of one build search the same tangle.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(0.0, 10.0);
  for (int i = 0; i < 30; ++i)
    line(P(at(rng), at(rng)), P(at(rng), at(rng)));
  for (int i = 0; i < 6; ++i)
  {
    // These lines all have their midpoint at (5,5), so fifteen pairs cross in one point and the
    // order among equals is put to the test.
    line(P(5 - i, 0), P(5 + i, 10));
    circle(P(at(rng), at(rng)), 1.0 + at(rng) / 4);
    arc(P(at(rng), at(rng)), 2.0, 0.5, 4.0);
  }
  // Two arc spans and a straight one, which can cross one another within a single entity.
  polyline({{OdGePoint2d(1, 1), 0.5}, {OdGePoint2d(9, 2), -1.0}, {OdGePoint2d(2, 8), 0.0}, {OdGePoint2d(8, 9), 0.0}});
  const OdGePoint3d base(3, 3, 0);
  int intersections = 0;
  for (int mode : {int(CKrOsnapPoint::kOsModeAll), int(CKrOsnapPoint::kOsModeIntersec), int(CKrOsnapPoint::kOsModeApint)})
    for (int i = 0; i < 300; ++i)
    {
      CKrOsnapQuery query;
      query.cursor = P(at(rng), at(rng));
      // Odd rounds use a small aperture and even rounds a large one, for searches with few and
      // with many candidates.
      query.aperture = i % 2 ? 0.3 : 1.5;
      query.modes = mode;
      query.basePoint = &base;
      CKrOsnapPoint passing, every;
      const bool found = KrFindOsnap(db.get(), query, passing);
      // From here the same query tries each pair, which makes it the reference. The query is built
      // anew in each round, so the flag does not carry over.
      query.everyPair = true;
      ASSERT_EQ(found, KrFindOsnap(db.get(), query, every)) << mode << " " << i;
      // Both searches agree that there is nothing, and neither result may be read.
      if (!found)
        continue;
      EXPECT_EQ(passing.mode, every.mode) << mode << " " << i;
      // Compared exactly and not within a tolerance: both searches must settle on the same
      // candidate, computed in the same way.
      EXPECT_TRUE(passing.point.x == every.point.x && passing.point.y == every.point.y) << mode << " " << i;
      EXPECT_EQ(passing.id, every.id) << mode << " " << i;
      EXPECT_EQ(passing.extended, every.extended) << mode << " " << i;
      intersections += passing.mode == CKrOsnapPoint::kOsModeIntersec && !passing.extended ? 1 : 0;
    }
  // Guards against a test that agrees on nothing: of the 900 searches more than 100 must end in a
  // real intersection.
  EXPECT_GT(intersections, 100);
}

// What a snap must give where curves and entities are passed over.
struct PassingCase
{
  const char* name;
  // Draws the case; gives the entity the snap must name (null: any).
  std::function<OdDbObjectId(Osnap&)> draw;
  // The mask to search for; mode below is the one that must win.
  int modes;
  OdGePoint3d cursor;
  int mode;
  OdGePoint3d point;
  bool extended;
};

std::vector<PassingCase> passingCases()
{
  using M = CKrOsnapPoint;
  // A bulge is the tangent of a quarter of the arc's angle. Half the angle is atan(0.3 / 1.2) =
  // atan(0.25), so a quarter is half of that.
  const double bulge = std::tan(std::atan(0.25) / 2); // an arc about the origin from (1.2, -0.3) to (1.2, 0.3)
  return {
      {"ArcCentreNearerThanItsExtents",
       [](Osnap& s) {
         // The line's end is 0.9 from the cursor and the arc's extents begin about 0.94 away, yet
         // its centre is at 0.3. Passing the arc over by its extents would lose the right answer.
         s.line(P(0.3, 0.9), P(3, 0.9));
         return s.arc(P(0, 0), 1.3, 0.0, 0.3);
       },
       M::kOsModeEnd | M::kOsModeCen, P(0.3, 0), M::kOsModeCen, P(0, 0), false},
      {"BulgeCentreNearerThanItsExtents",
       [bulge](Osnap& s) {
         // The same with a polyline: its extents begin 0.9 away, the line's end is at 0.85 and the
         // centre of the bulge at 0.3.
         s.line(P(0.3, 0.85), P(3, 0.85));
         return s.polyline({{OdGePoint2d(1.2, -0.3), bulge}, {OdGePoint2d(1.2, 0.3), 0.0}});
       },
       M::kOsModeEnd | M::kOsModeCen, P(0.3, 0), M::kOsModeCen, P(0, 0), false},
      {"TextInsertionBeforeAFartherEnd",
       [](Osnap& s) {
         // The line's end is 0.5 away and the insertion point about 0.22, so a search that has
         // found the end must still look at the text.
         s.line(P(0.5, 0), P(5, 0));
         return s.text(P(0.2, 0.1), 2.0, L"ABC");
       },
       M::kOsModeEnd | M::kOsModeIns, P(0, 0), M::kOsModeIns, P(0.2, 0.1), false},
      {"EndBeforeAFartherText",
       [](Osnap& s) {
         // The reverse: the insertion point is about 0.85 away and loses to the end at 0.3.
         s.text(P(0.6, 0.6), 2.0, L"ABC");
         return s.line(P(0.3, 0), P(5, 0));
       },
       M::kOsModeEnd | M::kOsModeIns, P(0, 0), M::kOsModeEnd, P(0.3, 0), false},
      {"NodeAmongLines",
       [](Osnap& s) {
         // The lines pass no nearer than 0.5, while the point is about 0.36 away and is drawn
         // after them.
         for (int k = 0; k < 6; ++k)
           s.line(P(0.5 + 0.1 * k, -0.4), P(0.5 + 0.1 * k, 3));
         return s.point(P(0.1, 0.35));
       },
       M::kOsModeAll, P(0, 0), M::kOsModeNode, P(0.1, 0.35), false},
      {"CrossingOfLongLinesBeforeEveryEnd",
       [](Osnap& s) {
         // This end is 0.6 away. The long lines cross at (0,0.1), with their own ends about 7
         // away, so ranking lines by their ends would miss the crossing. The snap names the first
         // line of the pair.
         s.line(P(0.6, 0), P(4, 0));
         const OdDbObjectId first = s.line(P(-5, -4.9), P(5, 5.1));
         s.line(P(-5, 5.2), P(5, -5));
         return first;
       },
       M::kOsModeEnd | M::kOsModeIntersec, P(0, 0), M::kOsModeIntersec, P(0, 0.1), false},
      // The second line's extents come nearer the cursor than the first's.
      {"SharedEndNamesTheFirstLine",
       [](Osnap& s) {
         // The cursor is 0.3 from the first line and 0.2 from the second. A search that visits the
         // nearer one first must still give the shared end to the line drawn first.
         const OdDbObjectId first = s.line(P(0, 0), P(5, 0));
         s.line(P(0, 0), P(0, 5));
         return first;
       },
       M::kOsModeEnd, P(0.2, 0.3), M::kOsModeEnd, P(0, 0), false},
      {"SharedEndNamesTheFirstLineWithEveryMode",
       [](Osnap& s) {
         // With every mode on, the corner is an intersection of the two lines as well as an end;
         // the end is kept.
         const OdDbObjectId first = s.line(P(0, 0), P(5, 0));
         s.line(P(0, 0), P(0, 5));
         return first;
       },
       M::kOsModeAll, P(0.2, 0.3), M::kOsModeEnd, P(0, 0), false},
      {"EndBeforeTheIntersectionThere",
       [](Osnap& s) {
         // The second line ends on the first, so end and intersection are the same point. End
         // wins, and it names the line whose end it is.
         s.line(P(0, 0), P(5, 0));
         return s.line(P(2, -3), P(2, 0));
       },
       M::kOsModeEnd | M::kOsModeIntersec, P(2.1, 0.2), M::kOsModeEnd, P(2, 0), false},
      {"IntersectionBeforeApparent",
       [](Osnap& s) {
         // The lines cross in space, so both modes give (2,2); the real intersection is preferred.
         const OdDbObjectId first = s.line(P(0, 0), P(4, 4));
         s.line(P(0, 4), P(4, 0));
         return first;
       },
       M::kOsModeIntersec | M::kOsModeApint, P(2.2, 1.9), M::kOsModeIntersec, P(2, 2), false},
      {"FarMidpointBeforeANearerNearest",
       [](Osnap& s) { return s.line(P(0, 0), P(10, 0)); },
       M::kOsModeMid | M::kOsModeNear, P(1.2, 0.2), M::kOsModeMid, P(5, 0), false},
      {"ExtensionOfALineOutsideTheBox",
       [](Osnap& s) { return s.line(P(0, 0), P(10, 0)); },
       M::kOsModeExtension | M::kOsModeNear, P(12, 0.3), M::kOsModeExtension, P(12, 0), true},
  };
}

// Curves and entities whose snaps cannot come as near as one found already
// are passed over (a centre off its arc, an insertion point, a snap of a
// strong mode far off still count), and of snaps of one distance the one
// that comes first is kept: each case gives the answer of looking at all.
TEST_F(Osnap, PassingOverFartherCurvesKeepsTheNearestAndPreferredSnap)
{
  for (const PassingCase& c : passingCases())
  {
    TearDown();
    SetUp();
    const OdDbObjectId id = c.draw(*this);
    CKrOsnapQuery query;
    // The aperture is left at the query's default.
    query.cursor = c.cursor;
    query.modes = c.modes;
    CKrOsnapPoint passing, every;
    ASSERT_TRUE(KrFindOsnap(db.get(), query, passing)) << c.name;
    query.everyPair = true;
    ASSERT_TRUE(KrFindOsnap(db.get(), query, every)) << c.name;
    // The expected values are checked before the full search is compared, because two searches
    // could agree on a wrong answer.
    EXPECT_EQ(c.mode, passing.mode) << c.name;
    EXPECT_NEAR(c.point.x, passing.point.x, 1e-9) << c.name;
    EXPECT_NEAR(c.point.y, passing.point.y, 1e-9) << c.name;
    EXPECT_EQ(c.extended, passing.extended) << c.name;
    if (!id.isNull())
      EXPECT_EQ(id, passing.id) << c.name;
    EXPECT_EQ(every.mode, passing.mode) << c.name;
    EXPECT_TRUE(every.point.x == passing.point.x && every.point.y == passing.point.y) << c.name;
    EXPECT_EQ(every.id, passing.id) << c.name;
  }
}

TEST_F(Osnap, OtherModesComeBeforeNearestAndSnapsOffGiveNothing)
{
  line(P(0, 0), P(10, 0));
  const int running = CKrOsnapPoint::kOsModeEnd | CKrOsnapPoint::kOsModeNear;
  auto found = snap(running, P(9.5, 0.2));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(CKrOsnapPoint::kOsModeEnd, found->mode);
  // Both ends are about 5 away, outside the aperture of 1, which leaves Nearest.
  found = snap(running, P(5, 0.2));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(CKrOsnapPoint::kOsModeNear, found->mode);
  // The same cursor gave an end above; with this further bit set there is no snap at all.
  EXPECT_FALSE(snap(running | 0x4000, P(9.5, 0.2)).has_value());
  EXPECT_FALSE(snap(0, P(9.5, 0.2)).has_value());
}

// A curve under the aperture gives the snap points of these modes wherever
// they lie on it; a curve that does not pass under the aperture gives none.
TEST_F(Osnap, TheCurveUnderTheApertureGivesItsPointsWhereverTheyLie)
{
  auto lineAB = [](Osnap& s) { s.line(P(0, 0), P(10, 0)); };
  auto circle = [](Osnap& s) { s.circle(P(0, 0), 5); };
  using M = CKrOsnapPoint;
  // The cursor has to be near the curve, not near the point: at (1.5,0.2) the line is 0.2 away and
  // its midpoint 3.5. From (3.6,3.4) the quadrant (5,0) is slightly nearer than (0,5). The tangent
  // cursor (-3,-4) lies on the circle and selects the lower of the two tangent points. At (2.5,0)
  // both the centre and the edge are 2.5 away, so the circle gives nothing.
  const SnapCase cases[] = {
      {"MidFromNearAnEnd", lineAB, M::kOsModeMid, P(1.5, 0.2), {}, P(5, 0)},
      {"CentreFromTheEdge", circle, M::kOsModeCen, P(4.9, 0.3), {}, P(0, 0)},
      {"NearestQuadrant", circle, M::kOsModeQuad, P(3.6, 3.4), {}, P(5, 0)},
      {"PerpendicularFootFarOff", lineAB, M::kOsModePerp, P(9, 0.3), P(2, 6), P(2, 0)},
      {"TangentFarOff", circle, M::kOsModeTan, P(-3, -4), P(10, 0), P(2.5, -5 * std::sin(std::acos(0.5)))},
      {"MidOfALineNotUnderTheAperture", lineAB, M::kOsModeMid, P(3, 4), {}, std::nullopt},
      {"CentreOfACircleNotUnderTheAperture", circle, M::kOsModeCen, P(2.5, 0), {}, std::nullopt},
  };
  for (const SnapCase& c : cases)
  {
    TearDown();
    SetUp();
    c.draw(*this);
    const OdGePoint3d* base = c.base ? &*c.base : nullptr;
    const auto found = snap(c.mode, c.cursor, 1.0, base);
    if (!c.expected)
    {
      EXPECT_FALSE(found.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << c.name;
    EXPECT_EQ(c.mode, found->mode) << c.name;
    EXPECT_NEAR(c.expected->x, found->point.x, 1e-9) << c.name;
    EXPECT_NEAR(c.expected->y, found->point.y, 1e-9) << c.name;
  }
}

// Of several snaps the one nearest the cursor is taken; an end only within
// the aperture, the midpoint wherever it lies.
TEST_F(Osnap, TheNearestOfTheCurvesPointsIsTaken)
{
  circle(P(0, 0), 5);
  line(P(20, 0), P(30, 0));
  // At x = 22 the end is 2 away and falls outside the aperture, so the midpoint is taken although
  // it is 3 away. At x = 20.5 the end is within the aperture and nearer.
  const struct
  {
    int modes;
    OdGePoint3d cursor;
    int mode;
    OdGePoint3d point;
  } cases[] = {
      {CKrOsnapPoint::kOsModeCen | CKrOsnapPoint::kOsModeQuad, P(0.3, 4.9), CKrOsnapPoint::kOsModeQuad, P(0, 5)},
      {CKrOsnapPoint::kOsModeEnd | CKrOsnapPoint::kOsModeMid, P(22, 0.1), CKrOsnapPoint::kOsModeMid, P(25, 0)},
      {CKrOsnapPoint::kOsModeEnd | CKrOsnapPoint::kOsModeMid, P(20.5, 0.1), CKrOsnapPoint::kOsModeEnd, P(20, 0)},
  };
  for (const auto& c : cases)
  {
    const auto found = snap(c.modes, c.cursor);
    ASSERT_TRUE(found.has_value()) << c.cursor.x;
    EXPECT_EQ(c.mode, found->mode) << c.cursor.x;
    EXPECT_TRUE(found->point.isEqualTo(c.point)) << c.cursor.x;
  }
}

TEST(OsnapKeywords, TypedOverridesName)
{
  using M = CKrOsnapPoint;
  // Case and a leading underscore do not matter, and a word may be cut short down to three
  // letters, which still tells INT from INS. A longer word must follow the full spelling: CENT
  // passes and CENTRE does not. An unknown word gives 0, while NON and NONE give kOsModeOff.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"end", M::kOsModeEnd},        {L"_INT", M::kOsModeIntersec}, {L"PAR", M::kOsModePar},
      {L"ENDPOINT", M::kOsModeEnd},   {L"MIDPOINT", M::kOsModeMid},  {L"midp", M::kOsModeMid},
      {L"CENT", M::kOsModeCen},       {L"_Center", M::kOsModeCen},   {L"QUADRANT", M::kOsModeQuad},
      {L"PERPEND", M::kOsModePerp},   {L"TANGENT", M::kOsModeTan},   {L"NEAREST", M::kOsModeNear},
      {L"INTERSECTION", M::kOsModeIntersec}, {L"INSERT", M::kOsModeIns}, {L"APPINT", M::kOsModeApint},
      {L"EXTENSION", M::kOsModeExtension},   {L"NODE", M::kOsModeNode},  {L"NON", M::kOsModeOff},
      {L"NONE", M::kOsModeOff},
      // Too short, too long or no snap word at all.
      {L"CE", 0},                     {L"CENTRE", 0},                {L"MIDPOINTS", 0},
      {L"LINE", 0},                   {L"_", 0},
  };
  for (const auto& [word, mode] : cases)
    EXPECT_EQ(mode, KrOsnapModeOfKeyword(word)) << QString::fromWCharArray(word).toStdString();
}
} // namespace
