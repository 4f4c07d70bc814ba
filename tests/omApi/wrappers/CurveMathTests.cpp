// The plane, arc and factory value objects: what they compute, what they
// refuse, and the closest pairs and distances between them.
#include "WrapperFixture.h"

#include "values/omMathCurves.h"
#include "values/omMathObjects.h"
#include "values/omMathPlane.h"
#include "values/omMathUtility_o.h"
#include "base/omWrapperLinks.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
const double kPi = 3.141592653589793;

class CurveMathTest : public WrapperFixture
{
protected:
  // Declared before kept, so it is destroyed after the objects kept there, since members go in
  // reverse order.
  omMathUtility_o utility{omWrapperLinks::application()};
  // Points of the factory, kept for the test.
  omMathPoint* point(double x, double y, double z)
  {
    // The caller gets a raw pointer that kept already owns, so it must not be deleted or kept
    // again. A failed creation is only recorded by EXPECT, and null is then returned.
    omMathPoint* made = nullptr;
    EXPECT_EQ(utility.CreatePoint(x, y, z, &made), 1);
    kept.emplace_back(made);
    return made;
  }
  omMathVector* vector(double x, double y, double z)
  {
    omMathVector* made = nullptr;
    EXPECT_EQ(utility.CreateVector(x, y, z, &made), 1);
    kept.emplace_back(made);
    return made;
  }
  omMathCircArc* circle(double x, double y, double radius)
  {
    omMathCircArc* made = nullptr;
    // The centre and the normal also land in kept, so they live until the test ends. With the
    // normal along +Z, angles run counterclockwise from the X axis in the rows below.
    EXPECT_EQ(utility.CreateCircle(point(x, y, 0), vector(0, 0, 1), radius, &made), 1);
    kept.emplace_back(made);
    return made;
  }
  omMathLine* segment(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    omMathLine* made = nullptr;
    EXPECT_EQ(utility.CreateLine(a.x, a.y, a.z, b.x, b.y, b.z, omMathLineTypeSegment, &made), 1);
    kept.emplace_back(made);
    return made;
  }
  // Null becomes a NaN point, so a missing result can be compared and printed without a
  // dereference.
  static OdGePoint3d at(omMathPoint* p) { return p != nullptr ? *omMathPoint_o::valueOf(p) : OdGePoint3d(NAN, NAN, NAN); }
  // Takes ownership and returns the base pointer, which is why a caller needing a plane casts it
  // back. Null is accepted, but the same object given twice would be deleted twice.
  omObject* keep(omObject* object)
  {
    kept.emplace_back(object);
    return object;
  }
  std::vector<std::unique_ptr<omObject>> kept;
};

TEST_F(CurveMathTest, TheFactoryRefusesWhatMakesNoTransformAndBuildsTheRest)
{
  omMathTransform* made = nullptr;
  // Fifteen values, one short of a 4x4 matrix written row by row; the 5 in fourth place is the X
  // translation.
  QList<double> values = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  EXPECT_EQ(utility.CreateTransform(values, &made), 0);
  // The 1 completes the sixteenth element and the four nines are surplus. They must have no
  // effect, as the origin still moves to exactly (5, 0, 0).
  values << 1 << 9 << 9 << 9 << 9;
  ASSERT_EQ(utility.CreateTransform(values, &made), 1);
  keep(made);
  omMathPoint* p = point(0, 0, 0);
  ASSERT_EQ(p->TransformBy(made), 1);
  EXPECT_TRUE(at(p).isEqualTo(OdGePoint3d(5, 0, 0)));
  // A zero translation, a negative scale and a rotation about a zero-length axis are each refused.
  EXPECT_EQ(utility.CreateTransformTranslation(vector(0, 0, 0), &made), 0);
  EXPECT_EQ(utility.CreateTransformScaling(point(0, 0, 0), -1, &made), 0);
  EXPECT_EQ(utility.CreateTransformRotation(point(0, 0, 0), vector(0, 0, 0), 1, &made), 0);
  // A quarter turn about the vertical axis through (1, 0, 0): the point (2, 0, 0) is offset by (1,
  // 0, 0), which turns into (0, 1, 0) and gives (1, 1, 0).
  ASSERT_EQ(utility.CreateTransformRotation(point(1, 0, 0), vector(0, 0, 1), kPi / 2, &made), 1);
  keep(made);
  omMathPoint* q = point(2, 0, 0);
  q->TransformBy(made);
  EXPECT_TRUE(at(q).isEqualTo(OdGePoint3d(1, 1, 0)));
  // a singular matrix has no inverse
  omMathTransform* inverse = nullptr;
  // Projecting along Z onto the default plane, which lies at z = 0, drops the Z coordinate, so the
  // matrix has determinant zero.
  ASSERT_EQ(utility.CreateTransformProjection(static_cast<omMathPlane*>(keep(new omMathPlane_o(nullptr))),
                                              vector(0, 0, 1), &made),
            1);
  keep(made);
  EXPECT_EQ(made->Inverse(&inverse), 0);
  EXPECT_EQ(inverse, nullptr);
}

TEST_F(CurveMathTest, ThreePointArcsAndCirclesAndWhatTheyRefuse)
{
  omMathCircArc* arc = nullptr;
  double length = 0;
  ASSERT_EQ(utility.CreateCircleBy3Points(point(1, 0, 0), point(0, 1, 0), point(-1, 0, 0), &arc), 1);
  keep(arc);
  ASSERT_EQ(arc->GetLength(&length), 1);
  EXPECT_NEAR(length, 2 * kPi, 1e-9);
  // The same three points now bound an arc from the first through the second to the third: half
  // the unit circle, length pi instead of 2 pi. Reusing the pointer loses nothing, as kept holds
  // the circle.
  ASSERT_EQ(utility.CreateCircArcBy3Points(point(1, 0, 0), point(0, 1, 0), point(-1, 0, 0), &arc), 1);
  keep(arc);
  arc->GetLength(&length);
  EXPECT_NEAR(length, kPi, 1e-9);
  // An arc whose ends coincide is refused, and so is a circle through collinear points. The null
  // check shows that the output no longer points to the earlier arc.
  EXPECT_EQ(utility.CreateCircArcBy3Points(point(1, 0, 0), point(0, 1, 0), point(1, 0, 0), &arc), 0);
  EXPECT_EQ(utility.CreateCircleBy3Points(point(0, 0, 0), point(1, 0, 0), point(2, 0, 0), &arc), 0);
  EXPECT_EQ(arc, nullptr);

  omMathCircArc* two = circle(0, 0, 2);
  two->GetLength(&length);
  EXPECT_NEAR(length, 4 * kPi, 1e-9);
  // The start angle stays at 0, so ending at pi halves the length from 4 pi to 2 pi.
  ASSERT_EQ(two->put_EndAngle(kPi), 1);
  two->GetLength(&length);
  EXPECT_NEAR(length, 2 * kPi, 1e-9);
  omMathPlane* plane = nullptr;
  omMathVector* normal = nullptr;
  // Each call returns 1 on success, so the sum is 2 only when both succeed.
  ASSERT_EQ(two->GetPlane(&plane) + two->GetNormal(&normal), 2);
  keep(plane), keep(normal);
  omMathVector* planeNormal = nullptr;
  plane->GetNormal(&planeNormal);
  keep(planeNormal);
  EXPECT_EQ(planeNormal->IsSame(normal), 1);
}

TEST_F(CurveMathTest, ClosestPairsAndCrossingsOfArcsAndLines)
{
  const struct
  {
    const char* name;
    // The objects are built when the row runs, so a failure in a helper is reported under that
    // row's name.
    std::function<int(omMathPoint**, omMathPoint**)> pair;
    int result;
    // The first output lies on the argument, the second on the object called. For the circle of
    // radius 1 at (2, 0) inside radius 5, that is (3, 0) and (5, 0). Concentric circles have no
    // single closest pair and are refused.
    OdGePoint3d onArgument, onThis;
  } rows[] = {
    {"circles apart", [&](omMathPoint** a, omMathPoint** b) { return circle(0, 0, 1)->GetClosestPointToCircArc(circle(5, 0, 1), a, b); }, 1, {4, 0, 0}, {1, 0, 0}},
    {"one inside the other", [&](omMathPoint** a, omMathPoint** b) { return circle(0, 0, 5)->GetClosestPointToCircArc(circle(2, 0, 1), a, b); }, 1, {3, 0, 0}, {5, 0, 0}},
    {"arc off the centre line", [&](omMathPoint** a, omMathPoint** b) { omMathCircArc* top = circle(0, 0, 1); top->put_EndAngle(3 * kPi / 4), top->put_StartAngle(kPi / 4); return top->GetClosestPointToCircArc(circle(5, 0, 1), a, b); }, 1, {4.01329568304585, 0.162525662293823, 0}, {0.707106781186548, 0.707106781186548, 0}},
    {"concentric", [&](omMathPoint** a, omMathPoint** b) { return circle(0, 0, 5)->GetClosestPointToCircArc(circle(0, 0, 1), a, b); }, 0, {}, {}},
    {"segment above a circle", [&](omMathPoint** a, omMathPoint** b) { return segment({-5, 2, 0}, {5, 2, 0})->GetClosestPointToCircArc(circle(0, 0, 1), a, b); }, 1, {0, 1, 0}, {0, 2, 0}},
    {"segments", [&](omMathPoint** a, omMathPoint** b) { return segment({0, 0, 0}, {2, 0, 0})->GetClosestPointToLinearObject(segment({1, 1, 0}, {1, 3, 0}), a, b); }, 1, {1, 1, 0}, {1, 0, 0}},
    {"arc answers for the line", [&](omMathPoint** a, omMathPoint** b) { return circle(0, 0, 1)->GetClosestPointToLinearObject(segment({-5, 2, 0}, {5, 2, 0}), a, b); }, 1, {0, 2, 0}, {0, 1, 0}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omMathPoint *a = nullptr, *b = nullptr;
    ASSERT_EQ(row.pair(&a, &b), row.result);
    keep(a), keep(b);
    if (row.result == 0)
    {
      EXPECT_TRUE(a == nullptr && b == nullptr);
      continue;
    }
    // The tolerance is looser than the default because one row holds rounded decimals: the arc
    // from pi/4 to 3 pi/4 answers with its end at (0.7071, 0.7071).
    EXPECT_TRUE(at(a).isEqualTo(row.onArgument, OdGeTol(1e-7))) << at(a).x << " " << at(a).y;
    EXPECT_TRUE(at(b).isEqualTo(row.onThis, OdGeTol(1e-7))) << at(b).x << " " << at(b).y;
  }
  // a line through the centre crosses twice; one that misses, never
  long count = -1;
  omMathPoint *p1 = nullptr, *p2 = nullptr;
  ASSERT_EQ(circle(0, 0, 1)->IntersectWithLinearObject(segment({-5, 0, 0}, {5, 0, 0}), &p1, &p2, &count), 1);
  // Kept before the next call overwrites both pointers.
  keep(p1), keep(p2);
  EXPECT_EQ(count, 2);
  // A miss is still a successful call: it returns 1 with a count of 0 and clears both points.
  ASSERT_EQ(circle(0, 0, 1)->IntersectWithLinearObject(segment({-5, 3, 0}, {5, 3, 0}), &p1, &p2, &count), 1);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(p1 == nullptr && p2 == nullptr);
  // These circles cross at x = 0.5, yet the call returns 0 when an output pointer is null.
  EXPECT_EQ(circle(0, 0, 1)->IntersectWithCircArc(circle(1, 0, 1), &p1, nullptr, &count), 0);
}

TEST_F(CurveMathTest, DistancesPairTheirPointsByTheArgumentsOrder)
{
  omMathPoint* p = point(5, 5, 0);
  omMathLine* ray = nullptr;
  utility.CreateLine(0, 0, 0, 1, 0, 0, omMathLineTypeRay, &ray);
  keep(ray);
  const struct
  {
    const char* name;
    omObject *first, *second;
    int result;
    double distance;
    // The segment ends at (1, 0), so from (5, 5) the distance is sqrt(16 + 25); the ray runs on to
    // (5, 0), giving 5. Swapping the arguments swaps the points.
    OdGePoint3d onFirst, onSecond;
  } rows[] = {
    {"point and segment", p, segment({0, 0, 0}, {1, 0, 0}), 1, std::sqrt(41.0), {5, 5, 0}, {1, 0, 0}},
    {"point and ray", p, ray, 1, 5, {5, 5, 0}, {5, 0, 0}},
    {"segment and point", segment({0, 0, 0}, {1, 0, 0}), p, 1, std::sqrt(41.0), {1, 0, 0}, {5, 5, 0}},
    {"two points", p, point(5, 8, 0), 1, 3, {5, 5, 0}, {5, 8, 0}},
    {"two segments", segment({0, 0, 0}, {2, 0, 0}), segment({1, 1, 0}, {1, 3, 0}), 1, 1, {1, 0, 0}, {1, 1, 0}},
    {"point and plane", point(5, 6, 7), keep(new omMathPlane_o(nullptr)), 1, 7, {5, 6, 7}, {5, 6, 0}},
    {"line and plane", ray, keep(new omMathPlane_o(nullptr)), 0, 0, {}, {}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omMathPoint *a = nullptr, *b = nullptr;
    double distance = -1;
    ASSERT_EQ(utility.Distance(row.first, row.second, &a, &b, &distance), row.result);
    if (row.result == 0)
      continue;
    // A point argument can come back as the very same object, which kept already owns; keeping it
    // again would delete it twice.
    if (a != row.first)
      keep(a);
    if (b != row.second)
      keep(b);
    EXPECT_NEAR(distance, row.distance, 1e-9);
    EXPECT_TRUE(at(a).isEqualTo(row.onFirst, OdGeTol(1e-7)));
    EXPECT_TRUE(at(b).isEqualTo(row.onSecond, OdGeTol(1e-7)));
  }
  omMathPoint *a = nullptr, *b = nullptr;
  double distance = 0;
  // Here one object serves as both arguments, and both outputs must be that object, not copies.
  ASSERT_EQ(utility.Distance(p, p, &a, &b, &distance), 1);
  EXPECT_TRUE(a == p && b == p);
}

TEST_F(CurveMathTest, PlanesAndEllipsesKeepTheirRules)
{
  omMathPlane *xy = nullptr, *xz = nullptr, *other = nullptr;
  ASSERT_EQ(utility.CreateXYPlane(&xy) + utility.CreateZXPlane(&xz), 2);
  keep(xy), keep(xz);
  omMathLine* common = nullptr;
  ASSERT_EQ(xy->IntersectWithPlane(xz, &common), 1);
  keep(common);
  omMathLineType_e kind;
  common->GetType(&kind);
  EXPECT_EQ(kind, omMathLineTypeInfinite);
  ASSERT_EQ(utility.CreatePlaneByNormal(point(0, 0, 3), vector(0, 0, 1), &other), 1);
  keep(other);
  // The plane at z = 3 is parallel to XY, so the call succeeds but yields no line.
  ASSERT_EQ(xy->IntersectWithPlane(other, &common), 1);
  EXPECT_EQ(common, nullptr);
  double angle = -1;
  // Dropping Z from (0, 5, 9) leaves (0, 5), a quarter turn from the X axis.
  ASSERT_EQ(vector(0, 5, 9)->AngleOnPlane(xy, &angle), 1);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  EXPECT_EQ(vector(0, 5, 9)->AngleOnPlane(nullptr, &angle), 0);

  omMathEllipArc* ellipse = nullptr;
  ASSERT_EQ(utility.CreateEllipse(point(0, 0, 0), vector(1, 0, 0), vector(0, 1, 0), 3, 2, &ellipse), 1);
  keep(ellipse);
  double radius = 0;
  // A major radius of 1 would fall below the minor radius of 2. The setter still returns 1 but the
  // value stays 3, so the return code alone does not show a change; a minor radius of 4 is ignored
  // likewise.
  EXPECT_EQ(ellipse->put_MajorRadius(1), 1);
  ellipse->get_MajorRadius(&radius);
  EXPECT_EQ(radius, 3);
  EXPECT_EQ(ellipse->put_MinorRadius(4), 1);
  ellipse->get_MinorRadius(&radius);
  EXPECT_EQ(radius, 2);
  EXPECT_EQ(ellipse->put_EndAngle(0), 1);  // reaches the arc: a valid angle
  ellipse->get_EndAngle(&angle);
  // The remainder lets the end angle read back as either 0 or a full turn.
  EXPECT_NEAR(std::fmod(angle, 2 * kPi), 0.0, 1e-12);
}
} // namespace
