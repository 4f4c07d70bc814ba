// Numbers that are not finite (NaN, either infinity) given to any operation
// that takes coordinates, lengths, angles or factors: the operation answers 0
// and its wrapper is never called, so nothing in the drawing changes.
#include <gtest/gtest.h>

#include "standins/omStandIns.h"

#include <limits>

TEST(NumberTest, EveryOperationRefusesANumberThatIsNotFiniteWithoutCallingItsWrapper)
{
  const double kRefused[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
  ASSERT_GT(omNumberCallCount(), 0);
  for (int row = 0; row < omNumberCallCount(); ++row) {
    QString label;
    // A finite number reaches the wrapper: the row calls what it names.
    omStandInCalls().clear();
    ASSERT_EQ(omCallWithNumber(row, 1.5, &label), 1) << label.toStdString();
    ASSERT_EQ(omStandInCalls(), QStringList({label})) << label.toStdString();
    for (double value : kRefused) {
      omStandInCalls().clear();
      EXPECT_EQ(omCallWithNumber(row, value, &label), 0) << label.toStdString() << " with " << value;
      EXPECT_TRUE(omStandInCalls().isEmpty()) << label.toStdString() << " with " << value;
    }
  }
}
