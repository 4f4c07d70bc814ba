// Assertions and small helpers shared by the geometry tests.
#pragma once

#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

namespace getest
{
const double kPi = 3.14159265358979323846;
const OdGeVector3d X = OdGeVector3d::kXAxis, Y = OdGeVector3d::kYAxis, Z = OdGeVector3d::kZAxis;

inline ::testing::AssertionResult near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
  // A NaN coordinate makes this comparison false, so it ends as a failure and not as a match.
  if (a.distanceTo(b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult near(const OdGeVector3d& a, const OdGeVector3d& b, double tol = 1e-9)
{
  return near(a.asPoint(), b.asPoint(), tol);
}

inline ::testing::AssertionResult near(const OdGePoint2d& a, const OdGePoint2d& b, double tol = 1e-9)
{
  // The planar overloads go through the 3D one, so a failure message also prints a third
  // coordinate.
  return near(a.convert3d(), b.convert3d(), tol);
}

inline ::testing::AssertionResult near(const OdGeVector2d& a, const OdGeVector2d& b, double tol = 1e-9)
{
  return near(a.asPoint(), b.asPoint(), tol);
}

// The result code of the kit error that a call raises (eOk when none).
template <class F>
OdResult errorCode(F&& f)
{
  // Just OdError is translated to a code; another exception passes through to the test. A call
  // that unexpectedly succeeds yields eOk, which then differs from the expected code.
  try
  {
    f();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}
}
