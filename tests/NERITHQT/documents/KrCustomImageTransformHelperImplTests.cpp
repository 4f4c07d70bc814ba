// The holder of the installed image-transform calculator.
#include <documents/KrCustomImageTransformHelperImpl.h>

#include <gtest/gtest.h>

namespace
{
// The holder goes from empty to filled twice in a row and back to empty. The second install takes
// the place of the first with no uninstall between, and one uninstall leads straight to null, not
// back to the calculator installed before.
TEST(ImageTransformHelper, HoldsTheLastCalculatorInstalledUntilItIsUninstalled)
{
  CKrCustomImageTransformHelperImpl helper;
  // Through the const reference only a const getter can be called.
  const CKrCustomImageTransformHelperImpl& constHelper = helper;
  EXPECT_EQ(helper.getCustomImageTransformCalculator(), nullptr);

  // Only the addresses matter: the helper never touches the calculator.
  int first = 0;
  int second = 0;
  auto* a = reinterpret_cast<CKrCustomImageTransformCalculator*>(&first);
  auto* b = reinterpret_cast<CKrCustomImageTransformCalculator*>(&second);
  helper.installCustomImageTransformCalculator(a);
  helper.installCustomImageTransformCalculator(b);
  EXPECT_EQ(helper.getCustomImageTransformCalculator(), b);
  EXPECT_EQ(constHelper.getCustomImageTransformCalculator(), b);

  helper.uninstallCustomImageTransformCalculator();
  EXPECT_EQ(helper.getCustomImageTransformCalculator(), nullptr);
  EXPECT_EQ(constHelper.getCustomImageTransformCalculator(), nullptr);
}
} // namespace
