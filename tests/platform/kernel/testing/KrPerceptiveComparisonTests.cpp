// The perceptual comparison: equal pictures, the detection of objects and
// background, the coverage floor, the number of passes, the refused inputs,
// runs without a counted pass and the verdict table.
#include <kernel/KrPerceptiveComparison.h>

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace
{
typedef CKrPerceptiveComparison PC;
typedef CKrPerceptiveComparisonOutput Output;

// Both colours are opaque in Qt's 0xAARRGGBB order, so they can be compared directly with what
// QImage::pixel returns for an RGB32 image.
const QRgb kPaper = 0xFFFFFFFF;
const QRgb kInk = 0xFF000000;

// A white picture with a black rectangle at (x, y) of w × h.
QImage drawing(int size = 64, int x = 20, int y = 24, int w = 16, int h = 8)
{
  // The rectangle has to lie inside the picture, because setPixel ignores points outside it and
  // would leave a smaller area than the tests count on. The defaults paint 16 × 8 = 128 of 64 × 64
  // = 4096 pixels, the share 0.03125 that the coverage tests expect.
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(kPaper);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      image.setPixel(i, j, kInk);
  return image;
}

// The defaults match the numbers that other tests pass by hand (1.0, 0.5, 0.1, 0.05, 64, 4), so a
// test changes only the setting it examines and stays comparable with the rest.
struct Settings
{
  double weight = 1.0, step = 0.5, stop = 0.1, blur = 0.05;
  int averaging = 64, minimum = 4;
  bool detect = true;
};

// The input takes the addresses of both pictures, so they must live until Run returns. Temporaries
// such as drawing(64, 21, 24) do, because they last to the end of the calling expression.
Output run(const QImage& reference, const QImage& comparison, const Settings& s = Settings(), bool* ran = nullptr)
{
  CKrPerceptiveComparisonInput input(&reference, &comparison,
                                     CKrPerceptiveComparisonMethodInput(s.weight, s.step, s.stop, s.blur,
                                                                        s.averaging, s.minimum));
  input.m_objectDetection = s.detect;
  Output output;
  const bool done = PC(input).Run(&output);
  if (ran)
    *ran = done;
  return output;
}

TEST(KrPerceptiveComparison, EqualPicturesAreAlike)
{
  QImage accumulated;
  QImage firstPass;
  const QImage picture = drawing();
  CKrPerceptiveComparisonInput input(&picture, &picture,
                                     CKrPerceptiveComparisonMethodInput(1.0, 0.5, 0.1, 0.05, 64, 4));
  // Only the second and sixth picture pointers are set; the null ones ask for no picture. The two
  // images start out null, so the size checks below show that Run filled them.
  Output output(nullptr, &accumulated, nullptr, nullptr, nullptr, &firstPass);
  // The counter is static and other tests raise it too, so only its growth by one is checked, not
  // its value.
  const int runs = PC::nTestRun;
  ASSERT_TRUE(PC(input).Run(&output));
  // Comparing the whole flag word, not just one bit, also shows that no other state such as
  // kNoPassCounted was set.
  EXPECT_EQ(PC::kFinished, output.m_stateFlags);
  EXPECT_EQ(runs + 1, PC::nTestRun);
  EXPECT_TRUE(output.m_objectDetectionUsed);
  EXPECT_DOUBLE_EQ(128.0 / 4096.0, output.m_coverage);
  EXPECT_FLOAT_EQ(255, output.m_backgroundColor.r);
  EXPECT_FLOAT_EQ(255, output.m_backgroundColor.a);
  EXPECT_EQ(0, output.m_colorDiffSum.sum());
  EXPECT_EQ(0, output.m_meanColorDiff.sum());
  EXPECT_EQ(0, output.m_slope);
  EXPECT_EQ(1, output.m_similarity);
  EXPECT_EQ(1, output.m_similarityInside);
  EXPECT_EQ(1, output.m_similarityOutside);
  EXPECT_EQ(1, output.m_verdict);
  EXPECT_EQ(QSize(64, 64), accumulated.size());
  EXPECT_EQ(QSize(64, 64), firstPass.size());
  // (10, 10) lies in the white area left of and above the rectangle at (20, 24), so black here
  // stands for no difference and not for ink.
  EXPECT_EQ(qRgb(0, 0, 0), accumulated.pixel(10, 10));
}

// Pictures differing more are judged less alike.
TEST(KrPerceptiveComparison, LargerDifferencesGiveLowerVerdicts)
{
  const QImage reference = drawing();
  // A shift by one pixel keeps 15 of the 16 columns in common. The next rectangle, at (40, 40),
  // has no pixel in common with the reference, whose ink ends at (35, 31).
  const double shifted = run(reference, drawing(64, 21, 24)).m_verdict;
  const double moved = run(reference, drawing(64, 40, 40)).m_verdict;
  QImage empty(64, 64, QImage::Format_RGB32);
  empty.fill(kPaper);
  const double missing = run(reference, empty).m_verdict;
  EXPECT_GT(shifted, moved);
  // Equality is allowed here, since both verdicts may already have reached the lower end, 0.
  EXPECT_GE(moved, missing);
  EXPECT_LT(shifted, 1.0);
  EXPECT_GE(missing, 0.0);
  // Every measure is half of the default drawing, so scaling by two puts the rectangle back at
  // (20, 24) with 16 × 8 pixels. Only the final state is checked, since scaling may alter pixel
  // values.
  const Output halfSize = run(reference, drawing(32, 10, 12, 8, 4));
  EXPECT_EQ(PC::kFinished, halfSize.m_stateFlags) << "a smaller comparison picture is scaled to the reference";
}

TEST(KrPerceptiveComparison, ObjectDetectionNeedsABackground)
{
  // 8 samples on the first diagonal changed leave 24 of 32 white; one more leaves 23.
  auto corners = [](int changed) {
    // The rectangle covers 16 to 23 in both directions, clear of the changed pixels, the last of
    // which on the first diagonal is (14, 14). The ninth change, k = 8, falls on (39, 0). Each
    // changed pixel gets a colour of its own, so the changes can't add up to a second background
    // candidate.
    QImage image = drawing(40, 16, 16, 8, 8);
    for (int k = 0; k < changed; ++k)
      if (k < 8)
        image.setPixel(2 * k, 2 * k, 0xFF000000 + k + 1);
      else
        image.setPixel(39 - 2 * (k - 8), 2 * (k - 8), 0xFF000100 + k);
    return image;
  };
  QImage tall(16, 100, QImage::Format_RGB32);
  tall.fill(kPaper);
  tall.setPixel(5, 50, kInk);
  // All samples agree on one colour here, yet detection must not be used, because no object is
  // left once the background is taken away.
  QImage plain(40, 40, QImage::Format_RGB32);
  plain.fill(kInk);
  struct DetectionCase
  {
    const char* name;
    QImage picture;
    bool used;
  } cases[] = {
      {"16 pixels wide", tall, false},
      {"24 corner samples white", corners(8), true},
      {"23 corner samples white", corners(9), false},
      {"nothing but background", plain, false},
  };
  for (const DetectionCase& c : cases)
  {
    // Each picture is compared with itself, so the verdict has to be 1 whether or not detection
    // was used; only the detection flag differs between the cases.
    const Output output = run(c.picture, c.picture);
    EXPECT_EQ(c.used, output.m_objectDetectionUsed) << c.name;
    EXPECT_TRUE(output.m_stateFlags & PC::kFinished) << c.name;
    EXPECT_EQ(1, output.m_verdict) << c.name;
  }
}

// A given background makes the coverage 1: no share of the picture is
// background, and the judgement outside stays a number.
TEST(KrPerceptiveComparison, AGivenBackgroundLeavesNothingOutside)
{
  const QImage picture = drawing();
  CKrPerceptiveComparisonInput input(&picture, &picture,
                                     CKrPerceptiveComparisonMethodInput(1.0, 0.5, 0.1, 0.05, 64, 4));
  input.m_backgroundGiven = true;
  // This is the colour of the ink, which 128 pixels of the drawing have. The coverage is still
  // expected to be 1, so a given background is not counted in the picture.
  input.m_backgroundColor = 0xFF000000;
  Output output;
  ASSERT_TRUE(PC(input).Run(&output));
  EXPECT_TRUE(output.m_objectDetectionUsed);
  EXPECT_EQ(1, output.m_coverage);
  EXPECT_FLOAT_EQ(0, output.m_backgroundColor.r);
  EXPECT_EQ(1, output.m_similarityOutside);
  EXPECT_EQ(1, output.m_verdict);
}

// A coverage brought below 0.01 is kept in the output; the passes divide by 0.01.
TEST(KrPerceptiveComparison, CoverageHasAFloor)
{
  const QImage reference = drawing();
  const QImage comparison = drawing(64, 22, 24);
  Settings plain;
  Settings tiny;
  // The weight multiplies the coverage: 0.03125 × 0.01 = 0.0003125, well under the floor of 0.01.
  tiny.weight = 0.01;
  const Output one = run(reference, comparison, plain);
  const Output low = run(reference, comparison, tiny);
  const double coverage = 128.0 / 4096.0;
  EXPECT_DOUBLE_EQ(coverage, one.m_coverage);
  EXPECT_DOUBLE_EQ(coverage * 0.01, low.m_coverage);
  // This sum is the divisor below, so the test has to stop here if it is 0.
  ASSERT_GT(one.m_colorDiffSum.r, 0);
  // The same raw difference is divided by 0.03125 in one run and by 0.01 in the other, so the sums
  // differ by 0.03125 / 0.01 = 3.125. Without the floor the factor would be 100.
  EXPECT_NEAR(coverage / 0.01, low.m_colorDiffSum.r / one.m_colorDiffSum.r, 1e-3);
}

TEST(KrPerceptiveComparison, PassesFollowTheScaleAndTheMinimumSize)
{
  const QImage reference = drawing();
  const QImage comparison = drawing(64, 30, 30);
  // In the first case the pass value starts at 0.5 and falls to a quarter each time; 0.5 and 0.125
  // are above the stop of 0.1 and 0.03125 is not, which makes two passes.
  struct PassCase
  {
    const char* name;
    double step, stop;
    int minimum;
    int passes;  // 0: no pass counted
  } cases[] = {
      {"0.5, 0.125, 0.03125 against 0.1", 0.5, 0.1, 4, 2},
      {"a stop below every pass value", 0.9, 0.0, 4, 0},  // counted below by the flag only
      {"the minimum size stops the first pass", 0.5, 0.1, 40, 0},
      {"the stop not below the step", 0.5, 0.5, 4, 0},
  };
  for (const PassCase& c : cases)
  {
    Settings s;
    s.step = c.step;
    s.stop = c.stop;
    s.minimum = c.minimum;
    s.detect = false;
    const Output output = run(reference, comparison, s);
    ASSERT_TRUE(output.m_stateFlags & PC::kFinished) << c.name;
    // This case has to be handled before the check for 0 passes, which would demand the opposite
    // flag. Its passes field is not compared with anything.
    if (c.stop == 0.0)
    {
      EXPECT_FALSE(output.m_stateFlags & PC::kNoPassCounted) << c.name << ": the minimum size ends the passes";
      continue;
    }
    if (c.passes == 0)
    {
      EXPECT_TRUE(output.m_stateFlags & PC::kNoPassCounted) << c.name;
      // The pictures differ, but the rule is wider: without a counted pass there is nothing to
      // judge by, and the results stay 0 instead of reading as alike.
      EXPECT_EQ(0, output.m_verdict) << c.name;
      EXPECT_EQ(0, output.m_similarity) << c.name;
      continue;
    }
    EXPECT_FALSE(output.m_stateFlags & PC::kNoPassCounted) << c.name;
    ASSERT_GT(output.m_meanColorDiff.r, 0) << c.name;
    // The mean is the sum divided by the number of counted passes, so sum / mean gives that number
    // back. The assertion above keeps the divisor from being 0.
    EXPECT_NEAR(c.passes, output.m_colorDiffSum.r / output.m_meanColorDiff.r, 1e-4) << c.name;
  }
}

TEST(KrPerceptiveComparison, RefusesInputsItCannotCompare)
{
  const QImage picture = drawing();
  const QImage thin = drawing(64).copy(0, 0, 1, 30);
  const QImage flat = drawing(64).copy(0, 0, 30, 1);
  // A null image behind a valid pointer is a different input from the null pointer in the last
  // case, and both have to be refused.
  const QImage none;
  struct RefusedCase
  {
    const char* name;
    const QImage* reference;
    const QImage* comparison;
    double step;
  } cases[] = {
      {"a scale step of 0", &picture, &picture, 0.0},   {"a scale step of 1", &picture, &picture, 1.0},
      {"a negative scale step", &picture, &picture, -0.5}, {"a scale step above 1", &picture, &picture, 1.5},
      {"a reference one pixel wide", &thin, &picture, 0.5}, {"a comparison one pixel high", &picture, &flat, 0.5},
      {"a null reference", &none, &picture, 0.5},           {"no comparison", &picture, nullptr, 0.5},
  };
  for (const RefusedCase& c : cases)
  {
    CKrPerceptiveComparisonInput input(c.reference, c.comparison,
                                       CKrPerceptiveComparisonMethodInput(1, c.step, 0.1, 0.05, 64, 4));
    Output output;
    // A refused run must not count as a run, so the counter has to be the same afterwards.
    const int runs = PC::nTestRun;
    EXPECT_FALSE(PC(input).Run(&output)) << c.name;
    EXPECT_EQ(PC::kRefused, output.m_stateFlags) << c.name;
    EXPECT_EQ(0, output.m_verdict) << c.name;
    EXPECT_EQ(runs, PC::nTestRun) << c.name;
  }
}

TEST(KrPerceptiveComparison, VerdictTable)
{
  // Between its points the table is linear: 0.9 is two thirds of the way from 0.8 to 0.95 and
  // gives 0.6 + 0.2 × 2/3 = 0.7333. A positive slope changes nothing, but a negative one raises
  // the verdict: similarity 0.5 gives 0.2 at slope 0 and 0.225 at slope -0.25. Low values inside
  // or outside pull the verdict down, and values above 1 still give 1.
  struct VerdictCase
  {
    double slope, similarity, inside, outside;
    double verdict;
  } cases[] = {
      {0, 1, 1, 1, 1},          {0, 0.5, 1, 1, 0.2},      {0, 0.95, 1, 1, 0.8},     {0, 0.49, 1, 1, 0},
      {0, 0.6, 1, 1, 0.25},     {0.5, 0.9, 1, 1, 0.6 + 0.2 * 0.1 / 0.15},          {0, 1, 1, 0.9, 0.5},
      {0, 1, 1, 0.8, 0},        {0, 1, 1, -2, 0},         {0, 1, 0.5, 1, 0.5},      {0, 1, -1, 1, 0},
      {-1, 0.4, 1, 1, 1},       {-0.25, 0.5, 1, 1, 0.225}, {-2, 0.9, 1, 1, 1},      {0, 1.2, 1.5, 1.3, 1},
      {0, 0.9505, 1, 1, 0.8 + 0.151 * 0.5},
  };
  const QImage picture = drawing();
  // ComputeVerdict is called without Run and judges the four values set by hand, so the pictures
  // serve only to construct the object.
  const PC comparison(CKrPerceptiveComparisonInput(&picture, &picture,
                                                   CKrPerceptiveComparisonMethodInput(1, 0.5, 0.1, 0.05, 64, 4)));
  for (const VerdictCase& c : cases)
  {
    Output output;
    output.m_slope = c.slope;
    output.m_similarity = c.similarity;
    output.m_similarityInside = c.inside;
    output.m_similarityOutside = c.outside;
    EXPECT_NEAR(c.verdict, comparison.ComputeVerdict(&output), 1e-9)
        << c.slope << " " << c.similarity << " " << c.inside << " " << c.outside;
  }
}
}  // namespace
