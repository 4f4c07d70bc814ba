/*
 * Checks the kit's vectors, points, matrices, scales and extents against results small enough to
 * work out by hand. Most tests list inputs beside expected answers in a local table and loop over
 * it, so a new case is usually just a new row. Computed coordinates go through the near helpers,
 * which allow for rounding and print both operands on failure, while calls that must be refused go
 * through errorCode, which turns the raised error into a comparable value. Several cases sit just
 * inside and just outside a tolerance, so changing a default tolerance in the kit will show up
 * here. The tests share only constants and helpers, so they can run in any order.
 */
#include "ErrorCode.h"

#include <kit/GeExtents2d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
const OdGeVector3d X = OdGeVector3d::kXAxis, Y = OdGeVector3d::kYAxis, Z = OdGeVector3d::kZAxis;

::testing::AssertionResult near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
  // The default of 1e-9 is looser than the kit's own: a gap of 5e-10 passes here but counts as a
  // difference under gTol. Rounding from sines and square roots therefore does not fail a test.
  if (a.isEqualTo(b, OdGeTol(tol)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

::testing::AssertionResult near(const OdGeVector3d& a, const OdGeVector3d& b, double tol = 1e-9)
{
  // Compares end points, so the tolerance bounds the distance between the two tips. Vectors of
  // equal direction but different length do not match.
  return near(a.asPoint(), b.asPoint(), tol);
}

// The angle is in radians and the axis need not have unit length. Without a centre, the axis runs
// through the origin.
OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = OdGePoint3d::kOrigin)
{
  return OdGeMatrix3d::rotation(angle, axis, center);
}
}

TEST(GeVector, AnglesBetweenDirections)
{
  struct Row
  {
    OdGeVector3d a, b;
    double angle;
  };
  // Without a reference the angle is unsigned and lies between 0 and pi, and lengths do not count:
  // X * 3 against (1, 1, 0) has cosine 3 / (3 * sqrt(2)), which is pi/4.
  const Row plain[] = {
    {X, X, 0.0}, {X, -X, kPi}, {X, Y, kPi / 2}, {X * 3, OdGeVector3d(1, 1, 0), kPi / 4}, {Z, OdGeVector3d(0, 1, 1), kPi / 4},
  };
  for (const Row& r : plain)
    EXPECT_NEAR(r.a.angleTo(r.b), r.angle, 1e-12);

  struct RefRow
  {
    OdGeVector3d a, b, reference;
    double angle;
  };
  // A reference vector fixes the sense of turning, so the angle runs through the whole circle. X
  // to Y is pi/2 about Z, but about -Z the same pair takes the long way round, 2 pi - pi/2 = 3
  // pi/2.
  const RefRow referenced[] = {
    {X, Y, Z, kPi / 2}, {X, Y, -Z, 3 * kPi / 2}, {X, -X, Z, kPi}, {X, X, Z, 0.0}, {X, OdGeVector3d(1, -1, 0), Z, 7 * kPi / 4},
  };
  for (const RefRow& r : referenced)
    EXPECT_NEAR(r.a.angleTo(r.b, r.reference), r.angle, 1e-12);

  // A 2-D angle is counted counterclockwise from the X axis and is not negative: straight down
  // gives 3 pi/2, not -pi/2.
  EXPECT_NEAR(OdGeVector2d(0, -1).angle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(OdGeVector2d(1, 0).angleTo(OdGeVector2d(-1, 1)), 3 * kPi / 4, 1e-12);
}

TEST(GeVector, DirectionTestsWithTolerances)
{
  struct Row
  {
    OdGeVector3d a, b;
    double tol;
    bool parallel, codirectional, perpendicular;
    OdGe::ErrorCondition flag;
  };
  // Parallel accepts opposite directions, codirectional does not. The direction (1, 1e-6, 0) is
  // off X by about 1e-6, so it fails at 1e-10 and passes at 1e-5. In the last two rows one operand
  // is zero or shorter than the tolerance: it has no direction, so all three answers are false and
  // the flag tells which operand was at fault.
  const Row rows[] = {
    {X, X * -2, 1e-10, true, false, false, OdGe::kOk},
    {X, X * 5, 1e-10, true, true, false, OdGe::kOk},
    {X, Y, 1e-10, false, false, true, OdGe::kOk},
    {X, OdGeVector3d(1, 1e-6, 0), 1e-10, false, false, false, OdGe::kOk},
    {X, OdGeVector3d(1, 1e-6, 0), 1e-5, true, true, false, OdGe::kOk},
    {X, OdGeVector3d(1e-6, 1, 0), 1e-5, false, false, true, OdGe::kOk},
    {OdGeVector3d(), X, 1e-10, false, false, false, OdGe::k0This},
    {X, OdGeVector3d(1e-12, 0, 0), 1e-10, false, false, false, OdGe::k0Arg1},
  };
  for (const Row& r : rows)
  {
    OdGeTol tol(r.tol);
    // Starts with a value that no row expects, so a call that forgot to set the flag would fail
    // the comparison below.
    OdGe::ErrorCondition flag = OdGe::kDegenerateGeometry;
    EXPECT_EQ(r.a.isParallelTo(r.b, tol, flag), r.parallel);
    EXPECT_EQ(flag, r.flag);
    EXPECT_EQ(r.a.isCodirectionalTo(r.b, tol), r.codirectional);
    EXPECT_EQ(r.a.isPerpendicularTo(r.b, tol), r.perpendicular);
  }
}

TEST(GeVector, LengthNormalAndProducts)
{
  OdGe::ErrorCondition flag;
  OdGeVector3d v(3, 0, 4);
  EXPECT_EQ(v.length(), 5.0);
  // The length is 5, so the unit vector is (3/5, 0, 4/5).
  EXPECT_TRUE(near(v.normalize(OdGeContext::gTol, flag), OdGeVector3d(0.6, 0, 0.8)));
  EXPECT_EQ(flag, OdGe::kOk);
  OdGeVector3d zero;
  // With a flag argument, a vector without direction is reported through the flag instead of an
  // error, and it remains zero.
  zero.normalize(OdGeContext::gTol, flag);
  EXPECT_EQ(flag, OdGe::k0This);
  EXPECT_TRUE(zero.isZeroLength());
  // The default tolerance lies between these two lengths, and an explicit one replaces it: 1e-9
  // counts as zero once 1e-8 is allowed.
  EXPECT_TRUE(OdGeVector3d(1e-11, 0, 0).isZeroLength());
  EXPECT_FALSE(OdGeVector3d(1e-9, 0, 0).isZeroLength());
  EXPECT_TRUE(OdGeVector3d(1e-9, 0, 0).isZeroLength(OdGeTol(1e-8)));

  EXPECT_TRUE(near(X.crossProduct(Y), Z));
  EXPECT_TRUE(near(Y.crossProduct(X), -Z));
  // 4 - 10 + 18 = 12. Small whole numbers are exact in a double, so no tolerance is needed.
  EXPECT_EQ(OdGeVector3d(1, 2, 3).dotProduct(OdGeVector3d(4, -5, 6)), 12.0);
  // Removes the part along the given direction, whose length of 2 must not affect the result.
  EXPECT_TRUE(near(OdGeVector3d(1, 2, 3).orthoProject(Z * 2), OdGeVector3d(1, 2, 0)));

  OdGeVector3d r = X;
  // The axis has length 7 to show that it is normalised before use. A zero axis cannot be, hence
  // the error in the next check.
  EXPECT_TRUE(near(r.rotateBy(kPi / 2, Z * 7), Y));
  EXPECT_EQ(errorCode([&] { r.rotateBy(1.0, OdGeVector3d()); }), eInvalidAxis);
  // The argument is the normal of a mirror plane through the origin, so only the component along Z
  // changes sign.
  EXPECT_TRUE(near(OdGeVector3d(1, 1, 1).mirror(Z), OdGeVector3d(1, 1, -1)));
  EXPECT_TRUE(OdGeVector3d(1, 0, 0) == OdGeVector3d(1 + 1e-11, 0, 0));
  EXPECT_TRUE(OdGeVector3d(1, 0, 0) != OdGeVector3d(1 + 1e-9, 0, 0));
}

TEST(GePoint, EqualityAndMovesUnderTolerance)
{
  struct Row
  {
    OdGePoint3d a, b;
    OdGeTol tol;
    bool equal;
  };
  // The limit applies to the distance, not to single coordinates: in the fourth row both
  // coordinates differ by no more than 1e-6, yet the points are unequal. The last row shows that
  // the first number of OdGeTol governs points, since the second, 1e-12, would have refused them.
  const Row rows[] = {
    {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3 + 5e-11), OdGeContext::gTol, true},
    {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3 + 5e-10), OdGeContext::gTol, false},
    {OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3 + 5e-10), OdGeTol(1e-9), true},
    {OdGePoint3d(), OdGePoint3d(1e-6, 1e-6, 0), OdGeTol(1e-6, 1e-12), false}, // distance 1.41e-6
    {OdGePoint3d(), OdGePoint3d(1e-6, 1e-6, 0), OdGeTol(2e-6, 1e-12), true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.a.isEqualTo(r.b, r.tol), r.equal);
  EXPECT_TRUE(OdGePoint2d(1, 1).isEqualTo(OdGePoint2d(1, 1 + 1e-11)));
  EXPECT_FALSE(OdGePoint2d(1, 1) == OdGePoint2d(1, 1.001));

  OdGePoint3d p(3, 0, 0);
  // A factor of 0 collapses the point onto the centre of scaling.
  EXPECT_TRUE(near(p.scaleBy(0, OdGePoint3d(1, 1, 1)), OdGePoint3d(1, 1, 1)));
  // Set again so that the next case starts from (3, 0, 0), whatever the scaling left in p.
  p.set(3, 0, 0);
  // The offset from the centre is 2, so the result is 1 + (-1) * 2 = -1.
  EXPECT_TRUE(near(p.scaleBy(-1, OdGePoint3d(1, 0, 0)), OdGePoint3d(-1, 0, 0)));
  // The offset (1, 0, 0) from the centre turns into (0, 1, 0), and adding the centre back gives
  // (1, 1, 0).
  EXPECT_TRUE(near(OdGePoint3d(2, 0, 0).rotateBy(kPi / 2, Z, OdGePoint3d(1, 0, 0)), OdGePoint3d(1, 1, 0)));
  // The point lies 2 above the plane z = 1 and lands 2 below it, at z = -1.
  EXPECT_TRUE(near(OdGePoint3d(1, 2, 3).mirror(OdGePoint3d(0, 0, 1), Z), OdGePoint3d(1, 2, -1)));
  EXPECT_EQ(OdGePoint3d(0, 3, 4).distanceTo(OdGePoint3d::kOrigin), 5.0);
}

TEST(GeMatrix, ProductOrderAndTransforms)
{
  OdGeMatrix3d t = OdGeMatrix3d::translation(X);
  OdGeMatrix3d r = rotation(kPi / 2, Z);
  // A * B transforms by B first.
  EXPECT_TRUE(near((r * t) * OdGePoint3d::kOrigin, OdGePoint3d(0, 1, 0)));
  // Here the rotation comes first and leaves the origin alone, so only the shift along X shows. In
  // the opposite order the shifted point is turned onto the Y axis.
  EXPECT_TRUE(near((t * r) * OdGePoint3d::kOrigin, OdGePoint3d(1, 0, 0)));
  OdGeMatrix3d m = r;
  // postMultBy puts its argument on the right, so t acts before what m already held; preMultBy
  // puts it on the left, so t acts last.
  m.postMultBy(t);
  EXPECT_TRUE(m.isEqualTo(r * t));
  m = r;
  m.preMultBy(t);
  EXPECT_TRUE(m.isEqualTo(t * r));

  // Vectors ignore the translation; points do not.
  EXPECT_TRUE(near(OdGeVector3d(1, 0, 0).transformBy(t * r), Y));
  // The point turns to (0, 1, 0) and is then shifted by X.
  EXPECT_TRUE(near(OdGePoint3d(1, 0, 0).transformBy(t * r), OdGePoint3d(1, 1, 0)));

  OdGeMatrix3d about = rotation(kPi, Z, OdGePoint3d(1, 1, 0));
  EXPECT_TRUE(near(about * OdGePoint3d(1, 1, 5), OdGePoint3d(1, 1, 5))); // the axis stays
  EXPECT_TRUE(near(about * OdGePoint3d(2, 1, 0), OdGePoint3d(0, 1, 0)));
  // A rotation about a centre c has the translation c - R * c. A half turn takes (1, 1, 0) to (-1,
  // -1, 0), which leaves (2, 2, 0).
  EXPECT_TRUE(near(about.translation(), OdGeVector3d(2, 2, 0)));
  EXPECT_EQ(errorCode([] { OdGeMatrix3d().setToRotation(1.0, OdGeVector3d()); }), eInvalidAxis);

  OdGeMatrix3d s = OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 4), OdGePoint3d(1, 1, 1));
  // Scaling acts on the offset from the centre: (1, 1, 1) becomes (2, 3, 4), plus the centre gives
  // (3, 4, 5).
  EXPECT_TRUE(near(s * OdGePoint3d(2, 2, 2), OdGePoint3d(3, 4, 5)));
  OdGeMatrix3d fromScale;
  OdGeScale3d(2, 3, 4).getMatrix(fromScale);
  EXPECT_TRUE(near(fromScale * OdGePoint3d(1, 1, 1), OdGePoint3d(2, 3, 4)));

  // The normal has length 5, which must not affect the reflection: z = 3 is 1 above the plane z =
  // 2 and goes to z = 1.
  OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 5));
  EXPECT_TRUE(near(mirror * OdGePoint3d(1, 1, 3), OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE((mirror * mirror).isEqualTo(OdGeMatrix3d::kIdentity));
  // A reflection reverses handedness, so the determinant is negative.
  EXPECT_NEAR(mirror.det(), -1.0, 1e-12);
  // Mirroring through a point p takes q to 2 * p - q, so the origin goes to (2, 2, 2).
  EXPECT_TRUE(near(OdGeMatrix3d::mirroring(OdGePoint3d(1, 1, 1)) * OdGePoint3d(), OdGePoint3d(2, 2, 2)));
  EXPECT_EQ(errorCode([] { OdGeMatrix3d::mirroring(OdGePoint3d(), OdGeVector3d()); }), eInvalidInput);
}

TEST(GeMatrix, InverseUndoesEveryKindOfTransform)
{
  struct Row
  {
    const char* name;
    OdGeMatrix3d m;
  };
  OdGeMatrix3d perspective;
  // An entry in the bottom row makes the matrix non-affine, so an inverse that assumed a last row
  // of 0, 0, 0, 1 would fail this case.
  perspective.entry[3][2] = 0.5;
  // The tiny scale has a determinant of 1e-12 but is invertible, so singularity cannot be decided
  // by holding the bare determinant against a limit such as 1e-10.
  const Row rows[] = {
    {"identity", OdGeMatrix3d()},
    {"translation", OdGeMatrix3d::translation(OdGeVector3d(1e6, -2, 3))},
    {"rotation", rotation(0.7, OdGeVector3d(1, 2, 3), OdGePoint3d(4, 5, 6))},
    {"scaling", OdGeMatrix3d::scaling(OdGeScale3d(2, -3, 0.5), OdGePoint3d(1, 0, 0))},
    {"tiny scale", OdGeMatrix3d::scaling(1e-4)},
    {"mirror", OdGeMatrix3d::mirroring(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0))},
    {"composed", rotation(1.1, Y) * OdGeMatrix3d::translation(Z) * OdGeMatrix3d::scaling(3.0)},
    {"perspective", perspective},
  };
  for (const Row& r : rows)
  {
    // Stops the test here, because inverse() raises an error for a singular matrix and the checks
    // below would have nothing to work on.
    ASSERT_FALSE(r.m.isSingular()) << r.name;
    OdGeMatrix3d inv = r.m.inverse();
    EXPECT_TRUE((r.m * inv).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-9))) << r.name;
    EXPECT_TRUE((inv * r.m).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-9))) << r.name;
  }

  // A default matrix is the identity, so its entries have to be cleared one by one.
  OdGeMatrix3d zeros;
  for (auto& row : zeros.entry)
    for (double& e : row)
      e = 0.0;
  OdGeMatrix3d flat = OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1));
  OdGeMatrix3d dependent; // the Y axis lies on the X axis
  dependent.entry[0][1] = 1.0;
  dependent.entry[1][1] = 1e-14;
  for (const OdGeMatrix3d& singular : {zeros, flat, dependent})
  {
    EXPECT_TRUE(singular.isSingular());
    EXPECT_EQ(errorCode([&] { singular.inverse(); }), eDegenerateGeometry);
    // Starts from a recognisable matrix, so that a failed inversion which wrote partial results
    // would be noticed. This overload reports failure by its return value, the one without
    // arguments by an error.
    OdGeMatrix3d result = OdGeMatrix3d::translation(X);
    EXPECT_FALSE(singular.inverse(result, 1e-10));
    EXPECT_TRUE(result.isEqualTo(OdGeMatrix3d::translation(X))); // left as it was
  }
}

TEST(GeMatrix, PlaneFramesFollowTheArbitraryAxisRule)
{
  struct Row
  {
    OdGeVector3d normal, xAxis;
  };
  // Close to Z the X axis is Y x N: for N = (0.001, 0.001, 1) that is (1, 0, -0.001), and for -Z
  // it is -X. Elsewhere it is Z x N: for (1, 1, 1) that is (-1, 1, 0), and for Y it is -X.
  const Row rows[] = {
    {Z, X},
    {-Z, -X},
    {Z * 10, X},
    {X, Y},
    {Y, -X},
    {OdGeVector3d(0.001, 0.001, 1), OdGeVector3d(1, 0, -0.001).normal()}, // within 1/64 of Z: Y x N
    {OdGeVector3d(1, 1, 1), OdGeVector3d(-1, 1, 0).normal()},             // otherwise Z x N
  };
  for (const Row& r : rows)
  {
    OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(r.normal);
    OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(r.normal);
    EXPECT_TRUE(near(toWorld.getCsZAxis(), r.normal.normal()));
    EXPECT_TRUE(near(toWorld.getCsXAxis(), r.xAxis, 1e-6)) << r.normal.x << "," << r.normal.y << "," << r.normal.z;
    EXPECT_TRUE(near(toWorld.getCsXAxis(), r.normal.perpVector()));
    // The third axis follows from the other two as N x X, which keeps the frame right-handed.
    EXPECT_TRUE(near(toWorld.getCsYAxis(), r.normal.normal().crossProduct(toWorld.getCsXAxis())));
    EXPECT_TRUE((toPlane * toWorld).isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(toPlane.isEqualTo(toWorld.inverse()));
    // Holds for the normal of length 10 too: the length of the normal must not leak into the axes.
    EXPECT_TRUE(toWorld.isUniScaledOrtho());
    OdGeMatrix3d set;
    EXPECT_TRUE(set.setToWorldToPlane(r.normal).isEqualTo(toPlane));
    // A point on the normal has plane coordinates (0, 0, distance).
    EXPECT_TRUE(near(toPlane * (OdGePoint3d::kOrigin + r.normal.normal() * 2.0), OdGePoint3d(0, 0, 2)));
  }
  EXPECT_EQ(errorCode([] { OdGeMatrix3d::planeToWorld(OdGeVector3d()); }), eInvalidInput);
}

TEST(GeMatrix, CoordinateSystemsEqualityAndShape)
{
  OdGePoint3d o(1, 2, 3);
  OdGeMatrix3d cs;
  cs.setCoordSystem(o, Y, -X, Z);
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  cs.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(near(origin, o));
  EXPECT_TRUE(near(x, Y) && near(y, -X) && near(z, Z));
  // The matrix takes local coordinates to world ones: one unit along the local X axis, which is
  // world Y, from (1, 2, 3) gives (1, 3, 3).
  EXPECT_TRUE(near(cs * OdGePoint3d(1, 0, 0), OdGePoint3d(1, 3, 3)));

  // Maps the first system onto the second. As the second is the world system, the result undoes
  // cs.
  OdGeMatrix3d align = OdGeMatrix3d::alignCoordSys(o, Y, -X, Z, OdGePoint3d::kOrigin, X, Y, Z);
  EXPECT_TRUE((align * cs).isEqualTo(OdGeMatrix3d::kIdentity));

  OdGeMatrix3d a = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0));
  OdGeMatrix3d b = OdGeMatrix3d::translation(OdGeVector3d(1 + 5e-11, 0, 0));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a.isEqualTo(b, OdGeTol(1e-12)));
  EXPECT_TRUE(a.transpose().transpose().isEqualTo(a));

  // A rotation with one common factor keeps the axes perpendicular and equally long. Unequal
  // factors keep only the right angles, which is all that isScaledOrtho asks for.
  EXPECT_TRUE((rotation(0.3, X) * OdGeMatrix3d::scaling(2.0)).isUniScaledOrtho());
  EXPECT_FALSE(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)).isUniScaledOrtho());
  EXPECT_TRUE(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)).isScaledOrtho());
  // For unequal factors the largest one is reported.
  EXPECT_DOUBLE_EQ(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)).scale(), 2.0);

  OdGeScale3d extracted;
  // Axis lengths alone cannot tell which axis was mirrored. The reflection here is along Z, yet
  // the sign is expected on the X factor.
  extracted.extractScale(OdGeMatrix3d::mirroring(OdGePoint3d(), Z) * OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 4)));
  EXPECT_TRUE(extracted.isEqualTo(OdGeScale3d(-2, 3, 4)));
  EXPECT_TRUE(OdGeScale3d(2, 4, 0.5).inverse().isEqualTo(OdGeScale3d(0.5, 0.25, 2)));
  EXPECT_EQ(errorCode([] { OdGeScale3d(1, 0, 1).inverse(); }), eInvalidInput);
}

TEST(GeExtents, BuildingAndQueries)
{
  OdGeExtents3d ext;
  EXPECT_FALSE(ext.isValidExtents());
  // The empty box has its minimum far above its maximum, so the first point added replaces both
  // corners.
  EXPECT_EQ(ext.minPoint().x, 1e20);
  EXPECT_EQ(ext.maxPoint().x, -1e20);
  ext.addExt(OdGeExtents3d()); // an empty box adds nothing
  EXPECT_FALSE(ext.isValidExtents());
  ext.addPoint(OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(ext.isValidExtents());
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(1, 2, 3)));
  ext.addExt(OdGeExtents3d(OdGePoint3d(-1, 0, 0), OdGePoint3d(0, 5, 1)));
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(1, 5, 3)));
  EXPECT_TRUE(near(ext.center(), OdGePoint3d(0, 2.5, 1.5)));

  const OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  struct Row
  {
    OdGePoint3d p;
    double tol;
    bool inside;
  };
  // The boundary belongs to the box, and the tolerance widens it: x = 1 + 1e-6 is outside at 1e-10
  // and inside at 1e-5.
  const Row points[] = {
    {OdGePoint3d(0.5, 0.5, 0.5), 1e-10, true}, {OdGePoint3d(1, 1, 1), 1e-10, true},
    {OdGePoint3d(1 + 5e-11, 0, 0), 1e-10, true}, {OdGePoint3d(1 + 1e-6, 0, 0), 1e-10, false},
    {OdGePoint3d(1 + 1e-6, 0, 0), 1e-5, true},  {OdGePoint3d(-0.1, 0.5, 0.5), 1e-10, false},
  };
  for (const Row& r : points)
    EXPECT_EQ(box.contains(r.p, OdGeTol(r.tol)), r.inside) << r.p.x;
  EXPECT_FALSE(OdGeExtents3d().contains(OdGePoint3d()));

  struct Pair
  {
    OdGeExtents3d other;
    bool intersects, contained;
  };
  const Pair boxes[] = {
    {OdGeExtents3d(OdGePoint3d(0.2, 0.2, 0.2), OdGePoint3d(0.8, 0.8, 0.8)), true, true},
    {OdGeExtents3d(OdGePoint3d(0.5, 0.5, 0.5), OdGePoint3d(2, 2, 2)), true, false},
    {OdGeExtents3d(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 1)), true, false}, // touching faces
    {OdGeExtents3d(OdGePoint3d(1.1, 0, 0), OdGePoint3d(2, 1, 1)), false, false},
    {OdGeExtents3d(), false, false},
  };
  for (const Pair& p : boxes)
  {
    EXPECT_EQ(box.intersects(p.other), p.intersects);
    EXPECT_EQ(box.contains(p.other), p.contained);
  }
  // Boxes with a gap between them intersect in an empty box. The indices refer to rows of the
  // table above, so inserting a row there shifts them.
  EXPECT_FALSE(box.intersectWith(boxes[3].other).isValidExtents());
  EXPECT_TRUE(box.intersectWith(boxes[1].other)
                  .isEqualTo(OdGeExtents3d(OdGePoint3d(0.5, 0.5, 0.5), OdGePoint3d(1, 1, 1))));
}

TEST(GeExtents, TransformsAndTwoDimensions)
{
  OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  box.transformBy(rotation(kPi / 4, Z));
  const double h = std::sqrt(0.5);
  // Turned by 45 degrees, the corners of the unit square lie at (0, 0), (h, h), (0, 2h) and (-h,
  // h), and the new box encloses them.
  EXPECT_TRUE(box.isEqualTo(OdGeExtents3d(OdGePoint3d(-h, 0, 0), OdGePoint3d(h, 2 * h, 0)), OdGeTol(1e-9)));
  OdGeExtents3d empty;
  // An empty box must stay empty: moving its placeholder corners as if they were points could make
  // it look valid.
  empty.transformBy(OdGeMatrix3d::translation(X));
  EXPECT_FALSE(empty.isValidExtents());
  OdGeExtents3d grown(OdGePoint3d(), OdGePoint3d(1, 1, 1));
  // Joins the box with a copy of itself shifted by the vector, so the positive x raises the
  // maximum and the negative y lowers the minimum.
  grown.expandBy(OdGeVector3d(1, -1, 0));
  EXPECT_TRUE(grown.isEqualTo(OdGeExtents3d(OdGePoint3d(0, -1, 0), OdGePoint3d(2, 1, 1))));

  OdGeExtents2d total;
  total.addExt(OdGeExtents2d(OdGePoint2d(0, 0), OdGePoint2d(1, 1)));
  total.addExt(OdGeExtents2d(OdGePoint2d(3, 3), OdGePoint2d(2, 2))); // minimum above maximum: ignored
  total.addExt(OdGeExtents2d(OdGePoint2d(-1, 0.5), OdGePoint2d(0, 4)));
  EXPECT_TRUE(total.isEqualTo(OdGeExtents2d(OdGePoint2d(-1, 0), OdGePoint2d(1, 4))));
  EXPECT_TRUE(total.contains(OdGePoint2d(1, 4)));
  EXPECT_FALSE(total.intersects(OdGeExtents2d(OdGePoint2d(2, 0), OdGePoint2d(3, 1))));
}
