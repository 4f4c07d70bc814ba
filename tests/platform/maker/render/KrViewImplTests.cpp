// The view of a drawing canvas: eye coordinates, the zoom to the drawing's
// extents and the mapping to device pixels.
#include <maker/KrViewImpl.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
::testing::AssertionResult near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

CKrViewImpl viewOf(const OdGePoint3d& low, const OdGePoint3d& high)
{
  CKrViewImpl view;
  view.SetWorldExtents(OdGeExtents3d(low, high));
  return view;
}

TEST(ViewImpl, ZoomExtentsCentresTheDrawingAndTakesTheDeviceShape)
{
  struct Case
  {
    const char* name;
    int width, height;
    double fieldWidth, fieldHeight;
  };
  // The drawing is 100 wide and 50 high; 5 % room is added, then the
  // narrower side grows to the device's shape.
  const Case cases[] = {
      {"WideDevice", 400, 100, 210.0, 52.5},
      {"TallDevice", 100, 400, 105.0, 420.0},
      {"SameShape", 200, 100, 105.0, 52.5},
  };
  for (const Case& c : cases)
  {
    CKrViewImpl view = viewOf(OdGePoint3d(10, 20, 0), OdGePoint3d(110, 70, 0));
    ASSERT_TRUE(view.ZoomExtents(c.width, c.height)) << c.name;
    EXPECT_TRUE(near(view.target(), OdGePoint3d(60, 45, 0))) << c.name;
    EXPECT_NEAR(view.fieldWidth(), c.fieldWidth, 1e-9) << c.name;
    EXPECT_NEAR(view.fieldHeight(), c.fieldHeight, 1e-9) << c.name;
    EXPECT_NEAR(view.fieldWidth() / view.fieldHeight(), double(c.width) / c.height, 1e-9) << c.name;
  }
}

TEST(ViewImpl, NothingToShowLeavesTheViewAlone)
{
  CKrViewImpl view;
  OdGeBoundBlock3d extents;
  EXPECT_FALSE(view.viewExtents(extents));
  EXPECT_FALSE(view.ZoomExtents(100, 100));
  EXPECT_TRUE(near(view.target(), OdGePoint3d::kOrigin));
  CKrViewImpl sized = viewOf(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  EXPECT_FALSE(sized.ZoomExtents(0, 100));
}

TEST(ViewImpl, APointDrawingStillGetsAField)
{
  CKrViewImpl view = viewOf(OdGePoint3d(5, 5, 0), OdGePoint3d(5, 5, 0));
  ASSERT_TRUE(view.ZoomExtents(100, 100));
  EXPECT_GT(view.fieldWidth(), 0.0);
  EXPECT_GT(view.fieldHeight(), 0.0);
  EXPECT_TRUE(near(view.target(), OdGePoint3d(5, 5, 0)));
}

TEST(ViewImpl, DeviceMapsTargetToCentreWithYDownwards)
{
  CKrViewImpl view;
  view.setView(OdGePoint3d(50, 25, 10), OdGePoint3d(50, 25, 0), OdGeVector3d::kYAxis, 100.0, 50.0);
  const OdGeMatrix3d toDevice = view.WorldToDevice(200, 100);
  EXPECT_TRUE(near(toDevice * OdGePoint3d(50, 25, 0), OdGePoint3d(100, 50, 0)));
  // Two pixels a unit; the upper left corner of the field is the device's origin.
  EXPECT_TRUE(near(toDevice * OdGePoint3d(0, 50, 0), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(toDevice * OdGePoint3d(100, 0, 0), OdGePoint3d(200, 100, 0)));
}

TEST(ViewImpl, EyeCoordinatesFollowTheUpVector)
{
  // Looking down with the world's x axis up: world x is eye y, world y is eye -x.
  CKrViewImpl view = viewOf(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 0));
  view.setView(OdGePoint3d(0, 0, 1), OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, 1.0, 1.0);
  EXPECT_TRUE(near(view.viewingMatrix() * OdGePoint3d(10, 20, 0), OdGePoint3d(-20, 10, 0)));
  OdGeBoundBlock3d extents;
  ASSERT_TRUE(view.viewExtents(extents));
  EXPECT_TRUE(near(extents.minPoint(), OdGePoint3d(-20, 0, 0)));
  EXPECT_TRUE(near(extents.maxPoint(), OdGePoint3d(0, 10, 0)));
}

TEST(ViewImpl, ADegenerateViewIsRefused)
{
  CKrViewImpl view;
  view.setView(OdGePoint3d(0, 0, 1), OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, 10.0, 5.0);
  view.setView(OdGePoint3d(3, 3, 0), OdGePoint3d(3, 3, 0), OdGeVector3d::kYAxis, 1.0, 1.0);
  view.setView(OdGePoint3d(0, 0, 1), OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 1.0, 1.0);
  EXPECT_TRUE(near(view.target(), OdGePoint3d::kOrigin));
  EXPECT_DOUBLE_EQ(view.fieldWidth(), 10.0);
  EXPECT_DOUBLE_EQ(view.fieldHeight(), 5.0);
}
} // namespace
