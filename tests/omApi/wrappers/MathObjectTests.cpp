// The geometry value objects: points, vectors, transforms and lines compute
// as the geometry does, refuse missing arguments, and hand back new objects
// owned by the application object.
#include "WrapperFixture.h"

#include "values/omMathObjects.h"
#include "base/omWrapperLinks.h"

#include <kit/GeMatrix3d.h>

#include <cmath>
#include <functional>

namespace
{
// Half a turn in radians; half of it is the quarter turn used for the rotation below.
const double kStraightAngle = 3.141592653589793;

class MathObjectTest : public WrapperFixture
{
protected:
  omObject* owner() { return omWrapperLinks::application(); }
  OdGePoint3d position(omMathPoint* point)
  {
    // Starting from NaN keeps coordinates that were never written from passing as a real point
    // such as the origin.
    double x = NAN, y = NAN, z = NAN;
    EXPECT_EQ(point->GetPosition(&x, &y, &z), 1);
    return OdGePoint3d(x, y, z);
  }
  // Takes a new object handed back and checks that the application owns it.
  template <class T>
  std::unique_ptr<T> owned(T* object)
  {
    // An EXPECT, since the ASSERT macros can't be used in a function that returns a value. The
    // test goes on after a null, which is why the parent is read only behind the check below.
    EXPECT_NE(object, nullptr);
    if (object != nullptr)
      EXPECT_EQ(object->getOmParent(), owner());
    // The parent is only checked, not relied on for freeing: the test deletes the object when the
    // pointer leaves scope.
    return std::unique_ptr<T>(object);
  }
};

TEST_F(MathObjectTest, PointsMoveScaleAndTransform)
{
  omMathPoint_o point(nullptr, 2, 0, 0);
  omMathPoint_o center(nullptr, 1, 0, 0);
  // Scaling about the center: 0 lands on it, -1 mirrors through it.
  const struct { double factor; OdGePoint3d expected; } scalings[] = {
      {0.0, {1, 0, 0}}, {-1.0, {0, 0, 0}}, {3.0, {4, 0, 0}}};
  // The result is center + factor * (point - center). With the point at 2 and the center at 1,
  // factor 3 gives 1 + 3 * 1 = 4. ScalePoint changes the point in place, so each round first puts
  // it back at 2.
  for (const auto& s : scalings)
  {
    point.SetPosition(2, 0, 0);
    EXPECT_EQ(point.ScalePoint(&center, s.factor), 1);
    EXPECT_TRUE(position(&point).isEqualTo(s.expected)) << s.factor;
  }
  point.SetPosition(0, 0, 0);
  EXPECT_EQ(point.Add(&center), 1);
  EXPECT_TRUE(position(&point).isEqualTo(OdGePoint3d(1, 0, 0)));
  // Two separate objects at (1, 0, 0): IsSame compares the coordinates, not the identity of the
  // objects.
  EXPECT_EQ(point.IsSame(&center), 1);
  EXPECT_EQ(point.Subtract(&center), 1);
  EXPECT_TRUE(position(&point).isEqualTo(OdGePoint3d::kOrigin));

  OdGeMatrix3d move;
  move.setToTranslation(OdGeVector3d(0, 5, 0));
  omMathTransform_o transform(nullptr, move);
  EXPECT_EQ(point.TransformBy(&transform), 1);
  EXPECT_TRUE(position(&point).isEqualTo(OdGePoint3d(0, 5, 0)));
  omMathVector* vector = nullptr;
  ASSERT_EQ(point.ConvertToVector(&vector), 1);
  auto kept = owned(vector);
  double x, y, z;
  kept->GetCoordinates(&x, &y, &z);
  EXPECT_DOUBLE_EQ(y, 5.0);

  // Each call lacks one argument and must answer 0. GetPosition is refused even though two of its
  // three outputs are given.
  for (auto call : std::vector<std::function<int()>>{
           [&] { return point.Add(nullptr); }, [&] { return point.ScalePoint(nullptr, 2); },
           [&] { return point.TransformBy(nullptr); }, [&] { return point.ConvertToVector(nullptr); },
           [&] { return point.GetPosition(&x, nullptr, &z); }, [&] { return point.IsSame(nullptr); }})
    EXPECT_EQ(call(), 0);
}

TEST_F(MathObjectTest, VectorsComputeAndRefuseDegenerateCases)
{
  omMathVector_o x(nullptr, 1, 0, 0), y(nullptr, 0, 1, 0), back(nullptr, -2, 0, 0), zero(nullptr);
  omMathVector* cross = nullptr;
  // The order matters: x cross y is +z, while y cross x would be -z.
  ASSERT_EQ(x.CrossProduct(&y, &cross), 1);
  auto z = owned(cross);
  omMathVector_o expectedZ(nullptr, 0, 0, 1);
  EXPECT_EQ(z->IsSame(&expectedZ), 1);

  const struct { const char* name; std::function<int(bool*)> test; bool expected; } directions[] = {
      {"x parallel to -2x", [&](bool* b) { return x.IsParallelTo(&back, 1e-9, b); }, true},
      {"x not codirectional to -2x", [&](bool* b) { return x.IsCodirectionalTo(&back, 1e-9, b); }, false},
      {"x perpendicular to y", [&](bool* b) { return x.IsPerpendicularTo(&y, 1e-9, b); }, true},
      {"a zero vector is parallel to nothing", [&](bool* b) { return zero.IsParallelTo(&x, 1e-9, b); }, false},
  };
  for (const auto& c : directions)
  {
    // Starts as the wrong answer, so a call that returns 1 without writing its result fails. The
    // return value tells whether the test could be made, the bool what it found: the zero vector
    // gives 1 and false.
    bool answer = !c.expected;
    EXPECT_EQ(c.test(&answer), 1) << c.name;
    EXPECT_EQ(answer, c.expected) << c.name;
  }
  double angle = 0;
  ASSERT_EQ(x.AngleTo(&back, &angle), 1);
  EXPECT_NEAR(angle, kStraightAngle, 1e-12);

  // Scaling by zero or less (or by no number) changes nothing; reversing is Negate.
  omMathVector_o v(nullptr, 3, 0, 4);
  for (double factor : {0.0, -2.0, double(NAN)})
    EXPECT_EQ(v.ScaleVector(factor), 0) << factor;
  // Still sqrt(9 + 16) = 5, which shows that the refused factors left the vector alone.
  double length = 0;
  v.GetLength(&length);
  EXPECT_DOUBLE_EQ(length, 5.0);
  ASSERT_EQ(v.Normalise(), 1);
  double cx, cy, cz;
  v.GetCoordinates(&cx, &cy, &cz);
  EXPECT_NEAR(cx, 0.6, 1e-12);
  EXPECT_NEAR(cz, 0.8, 1e-12);
  // A zero vector has no direction to keep, so this is a failure.
  EXPECT_EQ(zero.Normalise(), 0);
  EXPECT_EQ(v.ScaleVector(2.0), 1);
  EXPECT_EQ(v.Negate(), 1);
  v.GetCoordinates(&cx, &cy, &cz);
  // 3 / 5 = 0.6 after Normalise, doubled to 1.2, then negated.
  EXPECT_NEAR(cx, -1.2, 1e-12);
  EXPECT_EQ(x.CrossProduct(nullptr, &cross), 0);
  EXPECT_EQ(x.DotProduct(&y, nullptr), 0);
}

TEST_F(MathObjectTest, TransformsMultiplyInOrderAndASingularOneHasNoInverse)
{
  OdGeMatrix3d translation, rotation;
  translation.setToTranslation(OdGeVector3d(1, 0, 0));
  rotation.setToRotation(kStraightAngle / 2, OdGeVector3d::kZAxis);
  omMathTransform_o t(nullptr, translation), r(nullptr, rotation);
  // The right factor acts first. For r * t the origin moves to (1, 0, 0) and the quarter turn
  // carries it to (0, 1, 0); for t * r the turn leaves the origin in place and only the move
  // shows.
  const struct { omMathTransform_o* left; omMathTransform_o* right; OdGePoint3d origin; } products[] = {
      {&r, &t, {0, 1, 0}}, {&t, &r, {1, 0, 0}}};
  for (const auto& p : products)
  {
    omMathTransform* product = nullptr;
    ASSERT_EQ(p.left->Multiply(p.right, &product), 1);
    auto kept = owned(product);
    omMathPoint_o origin(nullptr);
    origin.TransformBy(kept.get());
    EXPECT_TRUE(position(&origin).isEqualTo(p.origin));
  }
  double corner = 0;
  omMathTransform_o identity(nullptr);
  ASSERT_EQ(identity.GetElementAt(3, 3, &corner), 1);
  EXPECT_EQ(corner, 1.0);
  // Rows and columns outside 0 to 3 are refused.
  EXPECT_EQ(identity.GetElementAt(4, 0, &corner), 0);
  EXPECT_EQ(identity.SetElementAt(0, -1, 2.0), 0);

  omMathTransform_o zeros(nullptr);
  // Clears all sixteen elements row by row; i = 6, for example, is row 1, column 2.
  for (long i = 0; i < 16; ++i)
    zeros.SetElementAt(i / 4, i % 4, 0.0);
  // no inverse is a failure, not a success that hands out nothing
  omMathTransform* inverse = reinterpret_cast<omMathTransform*>(&zeros);
  EXPECT_EQ(zeros.Inverse(&inverse), 0);
  // The pointer was given a non-null value before the call, one that is never followed, so null
  // here proves that the failing Inverse cleared it.
  EXPECT_EQ(inverse, nullptr);
  ASSERT_EQ(identity.Inverse(&inverse), 1);
  auto kept = owned(inverse);
  EXPECT_EQ(kept->IsSame(&identity), 1);
}

TEST_F(MathObjectTest, LinesOfEachKindKeepTheirEndsAndMeasure)
{
  omMathLine_o segment(nullptr, {0, 0, 0}, {3, 4, 0}, omMathLineTypeSegment);
  omMathLine_o ray(nullptr, {0, 0, 0}, {3, 4, 0}, omMathLineTypeRay);
  double length = -1;
  EXPECT_EQ(segment.GetLength(&length), 1);
  EXPECT_DOUBLE_EQ(length, 5.0);
  EXPECT_EQ(ray.GetLength(&length), 0);
  // The variable held 5 from the segment, so the failed call on the ray wrote the 0 itself.
  EXPECT_EQ(length, 0.0);

  // A new start keeps a segment's end, and a ray keeps passing through its second point.
  omMathPoint_o start(nullptr, 1, 1, 0);
  for (omMathLine_o* line : {&segment, &ray})
  {
    ASSERT_EQ(line->put_StartPoint(&start), 1);
    omMathPoint *first = nullptr, *second = nullptr;
    ASSERT_EQ(line->get_StartPoint(&first), 1);
    ASSERT_EQ(line->get_EndPoint(&second), 1);
    auto a = owned(first), b = owned(second);
    EXPECT_TRUE(position(a.get()).isEqualTo(OdGePoint3d(1, 1, 0)));
    EXPECT_TRUE(position(b.get()).isEqualTo(OdGePoint3d(3, 4, 0)));
  }
  // Starts as another kind, so the check also shows that moving the start left the ray a ray.
  omMathLineType_e kind = omMathLineTypeInfinite;
  ASSERT_EQ(ray.GetType(&kind), 1);
  EXPECT_EQ(kind, omMathLineTypeRay);

  omMathLine_o across(nullptr, {0, 5, 0}, {10, 5, 0}, omMathLineTypeInfinite);
  omMathLine_o up(nullptr, {2, 0, 0}, {2, 1, 0}, omMathLineTypeInfinite);
  omMathLine_o parallel(nullptr, {0, 6, 0}, {1, 6, 0}, omMathLineTypeInfinite);
  omMathPoint* crossing = nullptr;
  // The two points of up reach only from y = 0 to y = 1, but an infinite line runs on past them
  // and meets y = 5 at (2, 5, 0).
  ASSERT_EQ(across.IntersectWithLinearObject(&up, &crossing), 1);
  auto kept = owned(crossing);
  EXPECT_TRUE(position(kept.get()).isEqualTo(OdGePoint3d(2, 5, 0)));
  // Parallel lines are a valid question with no crossing: the call succeeds and hands out null,
  // unlike Inverse, where having no result is a failure. The earlier crossing is already held by
  // kept, so overwriting the pointer loses nothing.
  ASSERT_EQ(across.IntersectWithLinearObject(&parallel, &crossing), 1);
  EXPECT_EQ(crossing, nullptr);
  bool answer = false;
  ASSERT_EQ(across.IsParallelToLine(&parallel, 1e-9, &answer), 1);
  EXPECT_TRUE(answer);
  ASSERT_EQ(across.IsPerpendicularToLine(&up, 1e-9, &answer), 1);
  EXPECT_TRUE(answer);
  omMathPoint_o far(nullptr, 7, 9, 0);
  omMathPoint* closest = nullptr;
  ASSERT_EQ(across.GetClosestPointTo(&far, &closest), 1);
  auto near = owned(closest);
  // The foot of the perpendicular from (7, 9, 0) onto the line y = 5 keeps x = 7.
  EXPECT_TRUE(position(near.get()).isEqualTo(OdGePoint3d(7, 5, 0)));
  EXPECT_EQ(across.IntersectWithLinearObject(nullptr, &crossing), 0);
  EXPECT_EQ(across.put_EndPoint(nullptr), 0);
}
} // namespace
