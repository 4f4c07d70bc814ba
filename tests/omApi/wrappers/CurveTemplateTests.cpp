// The curve level over lines in a drawing and held outside one: length,
// parameters, evaluation with its range test, and refused non-finite input.
#include "WrapperFixture.h"

#include <cmath>
#include <limits>

namespace
{
using CurveTemplateTest = WrapperFixture;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The end point gives the expected length: sqrt(100² + 50²) = sqrt(12500), about 111.8034.
// Parameters run in drawing units here, so the range from start to end is as wide as the line is
// long.
TEST_F(CurveTemplateTest, ALineMeasuresAndEvaluatesLikeItsKitCurve)
{
  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0)));
  double length = 0, start = -1, end = -1;
  ASSERT_EQ(wrapper->GetLength(&length), 1);
  EXPECT_NEAR(length, 111.8034, 1e-4);
  ASSERT_EQ(wrapper->GetEndParams(&start, &end), 1);
  EXPECT_DOUBLE_EQ(end - start, length);

  double x, y, z, d;
  // The first list starts with one number and the second with none, so sizes of 4 and 3 show that
  // three derivative components were added to each and nothing was replaced.
  QList<double> first{9.0}, second;
  ASSERT_EQ(wrapper->EvaluateAtParameter(end, &x, &y, &z, &d, &first, &second), 1);
  EXPECT_DOUBLE_EQ(x, 100.0);
  EXPECT_DOUBLE_EQ(d, length);
  EXPECT_EQ(first.size(), 4);  // appended behind what the list held
  EXPECT_EQ(second.size(), 3);

  double t = -1;
  // Half the length, about 55.9, must land on the midpoint (50, 25). The lists are reused and keep
  // growing, so their sizes are not checked again.
  ASSERT_EQ(wrapper->EvaluateAtDistance(length / 2, &x, &y, &z, &t, &first, &second), 1);
  EXPECT_NEAR(x, 50.0, 1e-9);
  EXPECT_NEAR(y, 25.0, 1e-9);
  ASSERT_EQ(wrapper->EvaluateAtPoint(50, 25, 0, &t, &d, &first, &second), 1);
  EXPECT_NEAR(d, length / 2, 1e-9);

  double cx, cy, cz;
  // (200, 100) lies on the line's extension. With false the answer stops at the end point, x =
  // 100; with true the line is extended and the point itself comes back, x = 200.
  ASSERT_EQ(wrapper->GetClosestPointOn(200, 100, 0, false, &cx, &cy, &cz), 1);
  EXPECT_NEAR(cx, 100.0, 1e-9);
  ASSERT_EQ(wrapper->GetClosestPointOn(200, 100, 0, true, &cx, &cy, &cz), 1);
  EXPECT_NEAR(cx, 200.0, 1e-9);
  EXPECT_TRUE(wrapper->IsPointOnCurve(50, 25, 0));
  EXPECT_FALSE(wrapper->IsPointOnCurve(50, 26, 0));
}

TEST_F(CurveTemplateTest, AParameterOutsideTheCurveLeavesZerosAndTheListsAlone)
{
  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  double start, end;
  ASSERT_EQ(wrapper->GetEndParams(&start, &end), 1);
  {
    double x, y, z, d;
    QList<double> first, second;
    EXPECT_EQ(wrapper->EvaluateAtParameter(start, &x, &y, &z, &d, &first, &second), 1);  // bounds are inclusive
    EXPECT_EQ(wrapper->EvaluateAtParameter(end, &x, &y, &z, &d, &first, &second), 1);
  }
  // Both values lie half a unit beyond an end of the ten-unit line.
  for (double t : {-0.5, 10.5})
  {
    // The sevens prove that a refused parameter writes zeros, while the one-element lists prove
    // that nothing is appended or cleared.
    double x = 7, y = 7, z = 7, d = 7;
    QList<double> first{1.0}, second{2.0};
    EXPECT_EQ(wrapper->EvaluateAtParameter(t, &x, &y, &z, &d, &first, &second), 0) << t;
    EXPECT_EQ(x + y + z + d, 0.0);
    EXPECT_EQ(first, QList<double>{1.0});
    EXPECT_EQ(second, QList<double>{2.0});
  }
  QList<double> list;
  double x = 7;
  // Parameter 1 is inside the range, so the null list alone causes the refusal. One variable can
  // stand for all four numbers because none of them may be written.
  EXPECT_EQ(wrapper->EvaluateAtParameter(1, &x, &x, &x, &x, nullptr, &list), 0);
  EXPECT_EQ(x, 7.0);  // a missing out-parameter: nothing written at all
}

// Not a number and infinity never reach the kit.
TEST_F(CurveTemplateTest, NonFiniteInputIsRefused)
{
  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  for (double bad : {kNaN, kInf, -kInf})
  {
    SCOPED_TRACE(bad);
    double x = 7, y = 7, z = 7, t = 7;
    QList<double> first, second;
    EXPECT_EQ(wrapper->EvaluateAtParameter(bad, &x, &y, &z, &t, &first, &second), 0);
    EXPECT_EQ(wrapper->EvaluateAtDistance(bad, &x, &y, &z, &t, &first, &second), 0);
    EXPECT_EQ(wrapper->EvaluateAtPoint(bad, 0, 0, &t, &x, &first, &second), 0);
    // The bad value goes in as y here, so a test of the first coordinate alone would not be
    // enough.
    EXPECT_EQ(wrapper->GetClosestPointOn(0, bad, 0, false, &x, &y, &z), 0);
    EXPECT_FALSE(wrapper->IsPointOnCurve(bad, 0, 0));
    EXPECT_EQ(wrapper->SetFirstPoint(bad, 0, 0), 0);
    EXPECT_EQ(wrapper->put_Thickness(bad), 0);
    EXPECT_EQ(wrapper->put_LineScale(bad), 0);
    EXPECT_TRUE(first.isEmpty() && second.isEmpty());
  }
  double x, y, z;
  // The refused SetFirstPoint calls of all three passes must have left the start point where it
  // was.
  ASSERT_EQ(wrapper->GetFirstPoint(&x, &y, &z), 1);
  EXPECT_EQ(x, 0.0);
}

TEST_F(CurveTemplateTest, ALineHeldOutsideADrawingAnswersFromItsEntity)
{
  OdDbLinePtr loose = OdDbLine::createObject();
  // Only the end point is set; the start stays at the origin, which makes a 3-4-5 triangle and a
  // length of 5.
  loose->setEndPoint(OdGePoint3d(3, 4, 0));
  // No document is passed, and the test itself owns and deletes this wrapper.
  std::unique_ptr<omLine_o> wrapper(omDocument_o::getOmObject<omLine_o>(loose, nullptr));
  ASSERT_NE(wrapper, nullptr);
  double length = 0;
  ASSERT_EQ(wrapper->GetLength(&length), 1);
  EXPECT_DOUBLE_EQ(length, 5.0);
  ASSERT_EQ(wrapper->SetSecondPoint(6, 8, 0), 1);
  // Reading through the test's own pointer shows that the wrapper changes this very entity and not
  // a copy.
  EXPECT_DOUBLE_EQ(loose->endPoint().x, 6.0);
  QString handle;
  EXPECT_EQ(wrapper->get_Handle(&handle), 1);
  EXPECT_EQ(wrapper->put_Erased(true), 0);  // nothing to erase it from
}
} // namespace
