// Rounding and bevelling corners in the plane: two pieces (lines and arcs)
// at their picks, and the corners of paths of straight and arc segments.
#include <maker/KrCornerGeometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const double kPi = 3.14159265358979323846;
// Multiply by it to turn degrees into radians, divide by it to turn radians into degrees.
const double kDeg = kPi / 180.0;

typedef CKrCornerCurve C;

void expectPoint(const OdGePoint2d& actual, double x, double y, const std::string& what)
{
  // The tolerance is absolute, in drawing units.
  EXPECT_NEAR(actual.x, x, 1e-6) << what;
  EXPECT_NEAR(actual.y, y, 1e-6) << what;
}

// A line as its two ends, an arc as its centre, radius and angles (degrees).
struct Shape
{
  bool arc;
  // For a line, a and b are the start, c and d the end, and e is not used. For an arc, a and b are
  // the centre, c the radius, d and e the start and end angles, running counterclockwise.
  double a, b, c, d, e;
};

void expectCurve(const C& actual, const Shape& expected, const std::string& what)
{
  // The kind is checked first because the same five numbers mean different things for a line and
  // an arc. A failed ASSERT leaves only this helper; the calling test goes on with its next check.
  ASSERT_EQ(actual.isArc, expected.arc) << what;
  if (!expected.arc)
  {
    // Start and end are compared in order, so a trimmed line must also keep the direction it was
    // drawn in.
    expectPoint(actual.start, expected.a, expected.b, what + " start");
    expectPoint(actual.end, expected.c, expected.d, what + " end");
    return;
  }
  expectPoint(actual.center, expected.a, expected.b, what + " centre");
  EXPECT_NEAR(actual.radius, expected.c, 1e-6) << what;
  // Brings the expected angle into 0 to 360 degrees, with 360 itself becoming 0, before comparing.
  // The actual angle is taken as it is, so the plan has to hold angles already reduced to one
  // turn.
  EXPECT_NEAR(actual.startAngle, std::fmod(expected.d * kDeg + 2 * kPi, 2 * kPi), 1e-6) << what << " start angle";
  EXPECT_NEAR(actual.endAngle, std::fmod(expected.e * kDeg + 2 * kPi, 2 * kPi), 1e-6) << what << " end angle";
}

struct FilletCase
{
  const char* what;
  C first;
  OdGePoint2d firstPick;
  C second;
  OdGePoint2d secondPick;
  double radius;
  // The names with a trailing underscore are the expected results for first and second, which are
  // the pieces given.
  Shape first_, second_;
  // When false, joint is left as an empty Shape and is not compared.
  bool hasJoint;
  Shape joint;
};

C arcDeg(double x, double y, double r, double from, double to) { return C::arc(OdGePoint2d(x, y), r, from * kDeg, to * kDeg); }
C line(double x0, double y0, double x1, double y1) { return C::line(OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)); }
} // namespace

TEST(KrCornerGeometry, RoundsTheCornerNearestThePicksTangentToBoth)
{
  // The touching points lie radius / tan(half the corner angle) from the corner: 1 / tan(22.5) is
  // about 2.414 along both lines.
  const double t45 = 1.0 / std::tan(22.5 * kDeg); // the reach of a radius-1 arc into a 45 degree corner
  // The centre is 2 above the line and 10 + 2 = 12 from the circle's centre, so x = sqrt(12 * 12 -
  // 2 * 2) = sqrt(140), about 11.83.
  const double x = std::sqrt(140.0);              // the centre of a radius-2 arc outside a radius-10 circle, on y = 2
  // The circles touch on the line through their centres, so the arc is cut at the angle of the
  // point (x, 2), about 9.59 degrees.
  const double touch = std::atan2(2.0, x) / kDeg;
  // The joint's centre is 5 + 3 = 8 from both centres and halfway between them at x = 6, so cos g
  // = 6 / 8 and g is about 41.4 degrees. Its height is sqrt(64 - 36) = sqrt(28).
  const double g = std::acos(6.0 / 8.0) / kDeg; // the arc between two circles of radius 5, 12 apart, radius 3
  // The picks decide which part of a piece stays. The same crossing lines picked at (8, 0) and (0,
  // 8) keep their positive halves and get an arc about (2, 2); picked at (-8, 0) and (0, -8) they
  // keep the negative halves, with the arc about (-2, -2).
  const FilletCase cases[] = {
      {"two lines meeting at a corner", line(0, 0, 20, 0), {10, 0}, line(0, 0, 0, 20), {0, 10}, 5,
       {false, 5, 0, 20, 0}, {false, 0, 5, 0, 20}, true, {true, 5, 5, 5, 180, 270}},
      {"two crossing lines, the picked quarter", line(-10, 0, 10, 0), {8, 0}, line(0, -10, 0, 10), {0, 8}, 2,
       {false, 2, 0, 10, 0}, {false, 0, 2, 0, 10}, true, {true, 2, 2, 2, 180, 270}},
      {"the other quarter of the same lines", line(-10, 0, 10, 0), {-8, 0}, line(0, -10, 0, 10), {0, -8}, 2,
       {false, -10, 0, -2, 0}, {false, 0, -10, 0, -2}, true, {true, -2, -2, 2, 0, 90}},
      {"lines that end short of the corner are run on to the arc", line(5, 0, 20, 0), {15, 0}, line(0, 5, 0, 20),
       {0, 15}, 2, {false, 2, 0, 20, 0}, {false, 0, 2, 0, 20}, true, {true, 2, 2, 2, 180, 270}},
      {"a 45 degree corner", line(0, 0, 20, 0), {10, 0}, line(0, 0, 10, 10), {5, 5}, 1, {false, t45, 0, 20, 0},
       {false, t45 / std::sqrt(2.0), t45 / std::sqrt(2.0), 10, 10}, true, {true, t45, 1, 1, 135, 270}},
      {"radius 0 runs both lines on to the corner", line(5, 0, 20, 0), {15, 0}, line(0, 5, 0, 20), {0, 15}, 0,
       {false, 0, 0, 20, 0}, {false, 0, 0, 0, 20}, false, {}},
      {"a line and an arc, outside the circle", line(-20, 0, 20, 0), {15, 0}, arcDeg(0, 0, 10, 0, 180), {5, 8.660254},
       2, {false, x, 0, 20, 0}, {true, 0, 0, 10, touch, 180}, true, {true, x, 2, 2, 180 + touch, 270}},
      {"two arcs that do not meet", arcDeg(0, 0, 5, 0, 180), {2.5, 4.330127}, arcDeg(12, 0, 5, 0, 180),
       {9.5, 4.330127}, 3, {true, 0, 0, 5, g, 180}, {true, 12, 0, 5, 0, 180 - g}, true,
       {true, 6, std::sqrt(28.0), 3, 180 + g, 360 - g}},
  };
  for (const FilletCase& c : cases)
  {
    CKrCornerPlan plan;
    ASSERT_EQ(KrPlanFillet(c.first, c.firstPick, c.second, c.secondPick, c.radius, plan), CKrCornerOutcome::kDone)
        << c.what;
    expectCurve(plan.first, c.first_, std::string(c.what) + ": first");
    expectCurve(plan.second, c.second_, std::string(c.what) + ": second");
    // Stops before the joint is read, since radius 0 joins the pieces at a bare corner and gives
    // no arc.
    ASSERT_EQ(plan.hasJoint, c.hasJoint) << c.what;
    if (c.hasJoint)
      expectCurve(plan.joint, c.joint, std::string(c.what) + ": arc");
  }
}

TEST(KrCornerGeometry, ACircleIsRoundedToButNeverCut)
{
  CKrCornerPlan plan;
  // The same figures as the line and arc case above, but with a full circle: the line is trimmed
  // to x = sqrt(140) again, while the circle must come back whole.
  ASSERT_EQ(KrPlanFillet(line(-20, 0, 20, 0), {15, 0}, C::circle({0, 0}, 10), {5, 8.660254}, 2, plan),
            CKrCornerOutcome::kDone);
  EXPECT_TRUE(plan.second.isCircle);
  EXPECT_NEAR(plan.second.radius, 10.0, 1e-12);
  expectPoint(plan.first.start, std::sqrt(140.0), 0, "the line");
}

struct RefusalCase
{
  const char* what;
  C first, second;
  // Both picks come after both curves here, unlike in FilletCase, so the initialisers of the two
  // tables are not interchangeable.
  OdGePoint2d firstPick, secondPick;
  double radius;
  CKrCornerOutcome outcome;
};

TEST(KrCornerGeometry, ImpossibleRoundingsAreRefusedWithTheirReason)
{
  // Two of the limits in numbers: at a right angle a radius of 20 needs 20 of each line, and they
  // are 10 long. For the distant arcs the joint's centre would have to be 1 + 1 = 2 from two
  // centres that are 10 apart, and no such point exists.
  const RefusalCase cases[] = {
      {"parallel lines", line(0, 0, 10, 0), line(0, 5, 10, 5), {5, 0}, {5, 5}, 2, CKrCornerOutcome::kParallel},
      {"lines on one line", line(0, 0, 10, 0), line(20, 0, 30, 0), {5, 0}, {25, 0}, 2, CKrCornerOutcome::kParallel},
      {"a radius longer than the lines", line(0, 0, 10, 0), line(0, 0, 0, 10), {5, 0}, {0, 5}, 20,
       CKrCornerOutcome::kTooLarge},
      {"arcs too far apart for the radius", arcDeg(0, 0, 1, 0, 180), arcDeg(10, 0, 1, 0, 180), {0, 1}, {10, 1}, 1,
       CKrCornerOutcome::kNoCorner},
      {"a negative radius", line(0, 0, 10, 0), line(0, 0, 0, 10), {5, 0}, {0, 5}, -1, CKrCornerOutcome::kInvalid},
      {"a line of no length", line(3, 3, 3, 3), line(0, 0, 0, 10), {3, 3}, {0, 5}, 1, CKrCornerOutcome::kInvalid},
  };
  for (const RefusalCase& c : cases)
  {
    CKrCornerPlan plan;
    // Set before the call so that a refusal which resets the plan shows up below. This flag is the
    // one field watched; the curves of the plan are not compared.
    plan.hasJoint = true;
    EXPECT_EQ(KrPlanFillet(c.first, c.firstPick, c.second, c.secondPick, c.radius, plan), c.outcome) << c.what;
    EXPECT_TRUE(plan.hasJoint) << c.what << ": the plan is left as it was";
  }
}

TEST(KrCornerGeometry, BevelsTwoLinesAtTheirDistancesFromTheCorner)
{
  // One plan serves the calls that follow, so each successful call has to overwrite what the one
  // before it left.
  CKrCornerPlan plan;
  ASSERT_EQ(KrPlanChamfer(line(0, 0, 20, 0), {10, 0}, line(0, 0, 0, 20), {0, 10}, 3, 4, plan), CKrCornerOutcome::kDone);
  expectCurve(plan.first, {false, 3, 0, 20, 0}, "first");
  expectCurve(plan.second, {false, 0, 4, 0, 20}, "second");
  ASSERT_TRUE(plan.hasJoint);
  expectCurve(plan.joint, {false, 3, 0, 0, 4}, "bevel");
  // Distances 3 and 4 along lines at a right angle give a bevel of length 5.
  EXPECT_NEAR(plan.joint.start.distanceTo(plan.joint.end), 5.0, 1e-12);

  // Distances 0 only meet the lines at their corner.
  ASSERT_EQ(KrPlanChamfer(line(2, 0, 20, 0), {10, 0}, line(0, 2, 0, 20), {0, 10}, 0, 0, plan), CKrCornerOutcome::kDone);
  // The first bevel left this flag true, so the call must clear it and not merely leave it unset.
  EXPECT_FALSE(plan.hasJoint);
  // The lines began at (2, 0) and (0, 2), so both were extended by 2 to reach the corner.
  expectPoint(plan.first.start, 0, 0, "first meets the corner");
  expectPoint(plan.second.start, 0, 0, "second meets the corner");

  // The distance 30 is more than the 20 the first line has from the corner.
  EXPECT_EQ(KrPlanChamfer(line(0, 0, 20, 0), {10, 0}, line(0, 0, 0, 20), {0, 10}, 30, 4, plan),
            CKrCornerOutcome::kTooLarge);
  EXPECT_EQ(KrPlanChamfer(line(0, 0, 20, 0), {10, 0}, line(0, 5, 20, 5), {10, 5}, 1, 1, plan),
            CKrCornerOutcome::kParallel);
  EXPECT_EQ(KrPlanChamfer(line(0, 0, 20, 0), {10, 0}, C::circle({0, 0}, 5), {0, 5}, 1, 1, plan),
            CKrCornerOutcome::kInvalid)
      << "a circle is never bevelled";
  // These arcs do share an end, (5, 0), so it is the pair of kinds that is refused and not a
  // missing corner.
  EXPECT_EQ(KrPlanChamfer(arcDeg(0, 0, 5, 0, 90), {5, 0}, arcDeg(10, 0, 5, 90, 180), {5, 0}, 1, 1, plan),
            CKrCornerOutcome::kInvalid)
      << "nor two arcs";
}

// A line and an arc, in either order: the corner is where they cross nearest
// the picks, distances run along each piece (an arc's along its circle), and
// a piece that stops short of the corner is extended to the bevel.
TEST(KrCornerGeometry, BevelsALineAndAnArcAlongEach)
{
  // The line x = 0 crosses the arc (radius 10 about the origin, 0 to 90
  // degrees) at its end (0, 10); 10 pi / 6 along the arc is 30 degrees.
  const double sixth = 10 * kPi / 6;
  // The height of the arc's point at 60 degrees, about 8.66; the point itself is (5, s60).
  const double s60 = 10 * std::sin(60 * kDeg);
  const struct
  {
    const char* what;
    C first;
    OdGePoint2d firstPick;
    C second;
    OdGePoint2d secondPick;
    // Each distance belongs to the piece in the same position, so swapping the pieces swaps the
    // distances too, as in the first two cases.
    double firstDistance, secondDistance;
    Shape first_, second_;
    bool hasJoint;
    Shape joint;
  } cases[] = {
      {"line then arc", line(0, 0, 0, 20), {0, 15}, arcDeg(0, 0, 10, 0, 90), {7, 7}, 3, sixth,
       {false, 0, 13, 0, 20}, {true, 0, 0, 10, 0, 60}, true, {false, 0, 13, 5, s60}},
      {"arc then line", arcDeg(0, 0, 10, 0, 90), {7, 7}, line(0, 20, 0, 0), {0, 15}, sixth, 3,
       {true, 0, 0, 10, 0, 60}, {false, 0, 20, 0, 13}, true, {false, 5, s60, 0, 13}},
      {"both short of the corner, distances 0", arcDeg(0, 0, 10, 0, 60), {10, 0}, line(0, 12, 0, 20), {0, 15}, 0, 0,
       {true, 0, 0, 10, 0, 90}, {false, 0, 10, 0, 20}, false, {}},
      {"the pick chooses the crossing", line(-20, 5, 20, 5), {15, 5}, arcDeg(0, 0, 10, 0, 180), {9, 4}, 2, 0,
       {false, 10 * std::cos(30 * kDeg) + 2, 5, 20, 5}, {true, 0, 0, 10, 0, 30}, true,
       {false, 10 * std::cos(30 * kDeg) + 2, 5, 10 * std::cos(30 * kDeg), 5}},
  };
  for (const auto& c : cases)
  {
    CKrCornerPlan plan;
    // In the first case the corner is (0, 10): 3 along the line towards its pick gives (0, 13),
    // and 30 degrees back along the arc gives 60. In the last, the line y = 5 crosses the circle
    // at 30 and 150 degrees; the picks take 30, at x = 8.66, and the line then starts 2 further
    // on.
    ASSERT_EQ(KrPlanChamfer(c.first, c.firstPick, c.second, c.secondPick, c.firstDistance, c.secondDistance, plan),
              CKrCornerOutcome::kDone)
        << c.what;
    expectCurve(plan.first, c.first_, std::string(c.what) + ", first");
    expectCurve(plan.second, c.second_, std::string(c.what) + ", second");
    // There is no bevel only when both distances are 0. In the last case just one is, and a joint
    // from x = 10.66 to x = 8.66 is still expected.
    ASSERT_EQ(plan.hasJoint, c.hasJoint) << c.what;
    if (c.hasJoint)
      expectCurve(plan.joint, c.joint, std::string(c.what) + ", bevel");
  }

  CKrCornerPlan plan;
  // The arc is 10 * pi / 2, about 15.7 long, which is less than 20.
  EXPECT_EQ(KrPlanChamfer(line(0, 0, 0, 20), {0, 15}, arcDeg(0, 0, 10, 0, 90), {7, 7}, 3, 20, plan),
            CKrCornerOutcome::kTooLarge)
      << "longer than the arc";
  // What counts is the length on the picked side of the corner: from (0, 10) to (0, 20) it is 10,
  // less than 25.
  EXPECT_EQ(KrPlanChamfer(line(0, 0, 0, 20), {0, 15}, arcDeg(0, 0, 10, 0, 90), {7, 7}, 25, 1, plan),
            CKrCornerOutcome::kTooLarge)
      << "longer than the line";
  // The line x = 20 stays outside the circle of radius 10 even when extended, so there is no
  // crossing to use as a corner.
  EXPECT_EQ(KrPlanChamfer(line(20, 0, 20, 5), {20, 3}, arcDeg(0, 0, 10, 0, 90), {7, 7}, 1, 1, plan),
            CKrCornerOutcome::kNoCorner);
  EXPECT_EQ(KrPlanChamfer(line(0, 0, 0, 20), {0, 15}, arcDeg(0, 0, 10, 0, 90), {7, 7}, -1, 1, plan),
            CKrCornerOutcome::kInvalid);
}

// By length and angle: the bevel leaves the first piece at the angle to its
// direction back to the corner and ends where it first meets the second.
TEST(KrCornerGeometry, BevelsALineAndAnArcByLengthAndAngle)
{
  // From (0, 13) at 45 degrees down to the right: (t, 13 - t) meets the
  // circle of radius 10 first at t = (26 - sqrt(124)) / 4.
  const double t = (26 - std::sqrt(124.0)) / 4;
  // The angle of the meeting point in degrees, about 68.2, which becomes the new end of the arc.
  const double met = std::atan2(13 - t, t) / kDeg;
  CKrCornerPlan plan;
  ASSERT_EQ(KrPlanChamferByAngle(line(0, 0, 0, 20), {0, 15}, arcDeg(0, 0, 10, 0, 90), {7, 7}, 3, 45 * kDeg, plan),
            CKrCornerOutcome::kDone);
  expectCurve(plan.first, {false, 0, 13, 0, 20}, "line");
  expectCurve(plan.second, {true, 0, 0, 10, 0, met}, "arc");
  expectCurve(plan.joint, {false, 0, 13, t, 13 - t}, "bevel");

  // The arc first: 30 degrees along it to (5, 10 sin 60), then 30 degrees
  // off its tangent there (120 degrees) up to the line x = 0.
  const double s60 = 10 * std::sin(60 * kDeg);
  // At 60 degrees the direction along the arc to the corner is 150; turned by 30 it becomes 120.
  // From (5, 8.66) that meets x = 0 after a length of 10, at (0, 17.32). The pick at (0, 15) lies
  // on the part cut off: it tells the side to keep and need not be on what remains.
  ASSERT_EQ(KrPlanChamferByAngle(arcDeg(0, 0, 10, 0, 90), {7, 7}, line(0, 0, 0, 20), {0, 15}, 10 * kPi / 6, 30 * kDeg,
                                 plan),
            CKrCornerOutcome::kDone);
  expectCurve(plan.first, {true, 0, 0, 10, 0, 60}, "arc first");
  expectCurve(plan.second, {false, 0, 2 * s60, 0, 20}, "line second");
  expectCurve(plan.joint, {false, 5, s60, 0, 2 * s60}, "bevel off the tangent");

  // At 170 degrees from the way back to the corner the bevel heads almost straight up from (0,
  // 13), so it never meets the circle below.
  EXPECT_EQ(KrPlanChamferByAngle(line(0, 0, 0, 20), {0, 15}, arcDeg(0, 0, 10, 0, 90), {7, 7}, 3, 170 * kDeg, plan),
            CKrCornerOutcome::kTooLarge)
      << "the bevel runs away from the arc";
  EXPECT_EQ(KrPlanChamferByAngle(line(0, 0, 20, 0), {10, 0}, line(0, 0, 0, 20), {0, 10}, 3, 45 * kDeg, plan),
            CKrCornerOutcome::kInvalid)
      << "two lines take KrChamferDistanceOfAngle";
}

TEST(KrCornerGeometry, TheSecondBevelDistanceFollowsFromTheAngle)
{
  struct
  {
    // The angles are in degrees here and are converted in the call. The expected second distance
    // is the sine rule for the triangle cut off: first * sin(angle) / sin(angle + between). For 3,
    // 30 and 90 that is 1.5 / sin(120), about 1.73; for 2, 60 and 60 the triangle is equilateral
    // and gives 2.
    double first, angle, between, second;
  } cases[] = {{3, 45, 90, 3}, {3, 30, 90, 3 * 0.5 / std::sin(120 * kDeg)}, {2, 60, 60, 2}};
  for (const auto& c : cases)
  {
    double second = 0.0;
    ASSERT_TRUE(KrChamferDistanceOfAngle(c.first, c.angle * kDeg, c.between * kDeg, second));
    EXPECT_NEAR(second, c.second, 1e-12);
  }
  double second = 0.0;
  // At angle 0 the bevel would run along the first line itself and cut nothing off.
  EXPECT_FALSE(KrChamferDistanceOfAngle(3, 0, 90 * kDeg, second)) << "no angle";
  // The two angles add up to 190 degrees, and a triangle needs them to stay under 180.
  EXPECT_FALSE(KrChamferDistanceOfAngle(3, 100 * kDeg, 90 * kDeg, second)) << "the bevel runs away from the second line";
}

namespace
{
// Gives the nested braces a type, so that a path can be written in place as an argument or
// assigned to auto.
std::vector<CKrCornerVertex> path(std::initializer_list<CKrCornerVertex> vertices) { return vertices; }

void expectPath(const std::vector<CKrCornerVertex>& actual, const std::vector<CKrCornerVertex>& expected,
                const char* what)
{
  // The sizes must agree before the loop, which indexes both lists by the length of the actual
  // one.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i)
  {
    expectPoint(actual[i].point, expected[i].point.x, expected[i].point.y, what + (" vertex " + std::to_string(i)));
    // The bulge describes the segment that starts at its vertex: 0 is straight, positive turns
    // left and negative turns right.
    EXPECT_NEAR(actual[i].bulge, expected[i].bulge, 1e-9) << what << " bulge " << i;
  }
}
} // namespace

TEST(KrCornerGeometry, RoundsAndBevelsTheCornersOfPaths)
{
  // A bulge is the tangent of a quarter of the arc's angle, so 90 degrees gives tan(22.5), about
  // 0.414.
  const double q = std::tan(kPi / 8.0); // the bulge of a quarter turn to the left
  int changed = 0, tooShort = 0;
  // The corner at (10, 0) is replaced by two vertices, each 2 away from it: (8, 0), which carries
  // the bulge of the arc, and (10, 2), where the path runs straight on.
  expectPath(KrFilletPathCorners(path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}}), false, 2, changed, tooShort),
             {{{0, 0}, 0}, {{8, 0}, q}, {{10, 2}, 0}, {{10, 10}, 0}}, "an open corner turning left");
  EXPECT_EQ(changed, 1);
  expectPath(KrFilletPathCorners(path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, -10}, 0}}), false, 2, changed, tooShort),
             {{{0, 0}, 0}, {{8, 0}, -q}, {{10, -2}, 0}, {{10, -10}, 0}}, "an open corner turning right");
  // Each corner takes 2 from both ends of its sides, and 2 + 2 uses up a side of 4. The end of one
  // arc is then the start of the next, and these are merged, leaving four vertices and not eight.
  expectPath(KrFilletPathCorners(path({{{0, 0}, 0}, {{4, 0}, 0}, {{4, 4}, 0}, {{0, 4}, 0}}), true, 2, changed, tooShort),
             {{{0, 2}, q}, {{2, 0}, q}, {{4, 2}, q}, {{2, 4}, q}},
             "a closed square whose sides are used up exactly: a circle of four quarters");
  // The count is that of the last call alone: with the two single corners before it added in, it
  // would be 6.
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(tooShort, 0);
  expectPath(KrChamferPathCorners(path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}}), false, 2, 3, changed, tooShort),
             {{{0, 0}, 0}, {{8, 0}, 0}, {{10, 3}, 0}, {{10, 10}, 0}}, "a bevel, the first distance before the corner");
  // At a right angle, 45 degrees makes the second distance equal to the first, so the bevel ends
  // at (10, 2).
  expectPath(KrChamferPathCornersByAngle(path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}}), false, 2, 45 * kDeg,
                                         changed, tooShort),
             {{{0, 0}, 0}, {{8, 0}, 0}, {{10, 2}, 0}, {{10, 10}, 0}}, "a bevel at 45 degrees");
}

TEST(KrCornerGeometry, PathCornersTooShortOrNotStraightStay)
{
  int changed = 0, tooShort = 0;
  // Each corner of a 3 by 3 square takes 2 of both sides: every other one fits.
  const auto square = path({{{0, 0}, 0}, {{3, 0}, 0}, {{3, 3}, 0}, {{0, 3}, 0}});
  // Two neighbours would need 2 + 2 = 4 of a side of 3, so a rounded corner rules out the next
  // one. Two corners are rounded, each adding one vertex: 4 + 2 = 6.
  EXPECT_EQ(KrFilletPathCorners(square, true, 2, changed, tooShort).size(), 6u);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(tooShort, 2);
  // A corner next to an arc segment, and one running straight on, stay.
  const auto mixed = path({{{0, 0}, 0}, {{10, 0}, 0.5}, {{20, 0}, 0}, {{30, 0}, 0}, {{40, 0}, 0}});
  // The bulge 0.5 makes the segment from (10, 0) to (20, 0) an arc, so the corners at both its
  // ends are left alone, and at (30, 0) there is no turn. The result must equal the input.
  expectPath(KrFilletPathCorners(mixed, false, 1, changed, tooShort), mixed, "nothing to round");
  EXPECT_EQ(changed, 0);
  // Corners that cannot be rounded by their nature are not counted as too short; that count is for
  // straight sides that lack the length.
  EXPECT_EQ(tooShort, 0);
  // Only the corner asked for.
  const auto zigzag = path({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}, {{20, 10}, 0}});
  // The path has two inner corners. Bevelling one of them gives 4 + 1 = 5 vertices, bevelling both
  // would give 6.
  EXPECT_EQ(KrChamferPathCorners(zigzag, false, 1, 1, changed, tooShort, 2).size(), 5u);
  EXPECT_EQ(changed, 1);
}
