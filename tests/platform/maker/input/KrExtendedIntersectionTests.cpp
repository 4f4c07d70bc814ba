// The curve a pick takes for an extended intersection, and where two
// curves meet once extended.
#include "SelectionDrawing.h"

#include <maker/KrEntityIndex.h>
#include <maker/KrOsnapPoint.h>

#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeLineSeg3d.h>

#include <cmath>
#include <memory>

namespace
{
// Runs a pick of one curve against a small drawing, and the meeting points of two curves beyond
// their ends against bare geometry. The pick tests draw into the fixture's database and go through
// pick(), which fills the query. The intersection test needs no database: its table builds curves
// with seg() and arc() and hands them straight to KrExtendedIntersections. Angles are in radians,
// hence the constant.
const double kPi = 3.14159265358979323846;

class PickedCurve : public SelectionDrawing
{
public:
  // Drop takes the raw database pointer, so it must run while db still holds the database; gtest
  // calls TearDown before it destroys the fixture.
  void TearDown() override { CKrEntityIndex::Drop(db.get()); }

  bool pick(const OdGePoint3d& cursor, CKrPickedCurve& curve, double aperture = 0.5)
  {
    CKrOsnapQuery query;
    query.cursor = cursor;
    query.aperture = aperture;
    return KrCurveUnderCursor(db.get(), query, curve);
  }
};

TEST_F(PickedCurve, TakesTheOneCurveUnderTheCursor)
{
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  line(P(0, 5), P(10, 5));
  CKrPickedCurve curve;
  ASSERT_TRUE(pick(P(4, 0.2), curve));
  EXPECT_EQ(curve.id, a);
  ASSERT_TRUE(curve.piece);
  EXPECT_TRUE(curve.piece->isKindOf(OdGe::kLineSeg3d));
  // The cursor is 2.5 from both lines, beyond the aperture of 0.5. curve still holds the first
  // pick, so the null check below shows that a failed pick clears it.
  EXPECT_FALSE(pick(P(4, 2.5), curve)) << "nothing under the cursor";
  EXPECT_TRUE(curve.isNull());
}

TEST_F(PickedCurve, TwoCurvesUnderTheCursorTakeNeither)
{
  line(P(0, 0), P(10, 0));
  line(P(0, 0.1), P(10, 0.1));
  CKrPickedCurve curve;
  // Both lines are 0.05 away. An ambiguous pick fails instead of choosing one.
  EXPECT_FALSE(pick(P(5, 0.05), curve));
  EXPECT_TRUE(curve.isNull());
}

TEST_F(PickedCurve, PolylineGivesTheSegmentUnderThePick)
{
  // A straight segment, then a half circle (bulge 1) from (10,0) to (20,0).
  polyline({{OdGePoint2d(0, 0), 0.0}, {OdGePoint2d(10, 0), 1.0}, {OdGePoint2d(20, 0), 0.0}});
  CKrPickedCurve curve;
  // A positive bulge runs counterclockwise, so the half circle dips to (15,-5), 0.1 from the
  // cursor.
  ASSERT_TRUE(pick(P(15, -5.1), curve));
  EXPECT_TRUE(curve.piece->isKindOf(OdGe::kCircArc3d));
  ASSERT_TRUE(pick(P(3, 0.1), curve));
  EXPECT_TRUE(curve.piece->isKindOf(OdGe::kLineSeg3d));
}

TEST_F(PickedCurve, CurveInsideABlockReferenceIsPlacedInTheWorld)
{
  // The block's circle of radius 5, inserted at (100,0) twice as large.
  const OdDbObjectId reference = blockReference(P(100, 0), 2.0);
  CKrPickedCurve curve;
  // The radius becomes 5 * 2 = 10, which puts the edge at x = 110.
  ASSERT_TRUE(pick(P(110.1, 0), curve));
  EXPECT_EQ(curve.id, reference);
  // Must be an ASSERT: the static_cast below is valid only for this kind.
  ASSERT_TRUE(curve.piece->isKindOf(OdGe::kCircArc3d));
  const auto& circle = static_cast<const OdGeCircArc3d&>(*curve.piece);
  EXPECT_NEAR(circle.radius(), 10.0, 1e-9);
  EXPECT_NEAR(circle.center().x, 100.0, 1e-9);
}

std::unique_ptr<OdGeCurve3d> seg(double x0, double y0, double x1, double y1, double z0 = 0.0, double z1 = 0.0)
{
  return std::make_unique<OdGeLineSeg3d>(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}
std::unique_ptr<OdGeCurve3d> arc(double cx, double cy, double r, double from, double to)
{
  return std::make_unique<OdGeCircArc3d>(OdGePoint3d(cx, cy, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, r, from,
                                         to);
}

struct MeetCase
{
  const char* name;
  std::function<std::unique_ptr<OdGeCurve3d>()> first, second;
  // True passes the view direction, so curves at different heights may meet as seen along it;
  // false passes null and asks for a meeting in space.
  bool apparent;
  std::vector<OdGePoint3d> expected; // in any order
};

TEST(ExtendedIntersections, MeetWhereTheExtendedCurvesCross)
{
  const OdGeVector3d down = OdGeVector3d::kZAxis;
  // Worked example for the two arcs: circles of radius 5 with centres 8 apart cross at x = 4, y =
  // ±sqrt(25 - 16) = ±3.
  const MeetCase cases[] = {
      {"LinesBeyondBothEnds", [] { return seg(0, 0, 1, 0); }, [] { return seg(5, 2, 5, 3); }, false, {P(5, 0)}},
      {"ParallelLinesNever", [] { return seg(0, 0, 10, 0); }, [] { return seg(0, 1, 10, 1); }, false, {}},
      {"LineAndTheRestOfAnArc", [] { return seg(-10, 0, -8, 0); },
       [] { return arc(0, 0, 5, 0, kPi / 4); }, false, {P(-5, 0), P(5, 0)}},
      {"TwoArcsAsWholeCircles", [] { return arc(0, 0, 5, 0, 0.1); }, [] { return arc(8, 0, 5, kPi, kPi + 0.1); },
       false, {P(4, 3), P(4, -3)}},
      {"LineAndAWholeEllipse",
       [] { return seg(-20, 0, -15, 0); },
       [] {
         // The sweep ends at 0.5 radians, so (-10,0) lies on the completed ellipse but not on the
         // arc itself.
         return std::make_unique<OdGeEllipArc3d>(OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 4, 0),
                                                 10.0, 4.0, 0.0, 0.5);
       },
       false, {P(-10, 0), P(10, 0)}},
      {"SkewLinesDoNotMeetInSpace", [] { return seg(0, 0, 10, 0, 0, 0); }, [] { return seg(5, -5, 5, -1, 3, 3); },
       false, {}},
      {"SkewLinesMeetSeenFromAbove", [] { return seg(0, 0, 10, 0, 0, 0); }, [] { return seg(5, -5, 5, -1, 3, 3); },
       true, {P(5, 0)}},
  };
  for (const MeetCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::vector<OdGePoint3d> points;
    // The curves are temporaries that live until this call returns; points must not rely on them
    // afterwards.
    KrExtendedIntersections(*c.first(), *c.second(), c.apparent ? &down : nullptr, points);
    // With equal counts, a surplus point fails here even if the loop below finds each expected
    // one.
    ASSERT_EQ(points.size(), c.expected.size());
    for (const OdGePoint3d& want : c.expected)
    {
      const bool seen = std::any_of(points.begin(), points.end(), [&](const OdGePoint3d& p) {
        return std::hypot(p.x - want.x, p.y - want.y) < 1e-7 && std::fabs(p.z - want.z) < 1e-7;
      });
      EXPECT_TRUE(seen) << "missing " << want.x << "," << want.y << "," << want.z;
    }
  }
}
} // namespace
