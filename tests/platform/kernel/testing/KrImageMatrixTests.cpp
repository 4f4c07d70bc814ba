// Colour matrices: the box widths of the blur, box averaging to a grid, the
// blur itself and the conversions between pictures and matrices.
#include <kernel/KrPerceptiveComparison.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
typedef CKrPerceptiveComparison PC;
typedef PC::Rgba Rgba;

// A matrix whose cell (x, y) holds the value f(x, y) in every channel.
template <typename F> PC::ColorMatrix matrix(int w, int h, F f)
{
  PC::ColorMatrix m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
    {
      const float v = f(x, y);
      m.at(x, y) = Rgba(v, v, v, v);
    }
  return m;
}

struct BoxCase
{
  int sigma, n;
  std::vector<int> widths;
};

TEST(KrImageMatrix, BoxWidthsOfTheGaussianApproximation)
{
  const BoxCase cases[] = {
      {10, 3, {19, 21, 21}}, {1, 3, {1, 3, 3}}, {0, 3, {1, 1, 1}}, {3, 3, {5, 7, 7}}, {5, 4, {9, 9, 9, 9}}, {2, 3, {3, 5, 5}},
  };
  for (const BoxCase& c : cases)
    EXPECT_EQ(c.widths, boxesForGauss(c.sigma, c.n)) << "sigma " << c.sigma << ", n " << c.n;
}

// The value v(x, y) = x + 4y in a 4 × 4 matrix; the windows of each cell and
// the mean that they give.
TEST(KrImageMatrix, AveragingWindowsSpanOneStepEitherSide)
{
  const PC::ColorMatrix m = matrix(4, 4, [](int x, int y) { return float(x + 4 * y); });
  const PC::ColorMatrix a = PC::Average(m, 0, 4, 0, 4, 2, 2);
  ASSERT_EQ(2, a.width());
  ASSERT_EQ(2, a.height());
  struct Cell
  {
    int x, y;
    float mean;  // of columns and rows as the windows give them
  } cells[] = {
      {0, 0, 1.0f + 4 * 1.0f},   // columns 0-2, rows 0-2
      {1, 0, 1.5f + 4 * 1.0f},   // columns 0-3, rows 0-2
      {0, 1, 1.0f + 4 * 1.5f},   // columns 0-2, rows 0-3
      {1, 1, 1.5f + 4 * 1.5f},   // columns 0-3, rows 0-3
  };
  for (const Cell& c : cells)
  {
    EXPECT_FLOAT_EQ(c.mean, a.at(c.x, c.y).r) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(c.mean, a.at(c.x, c.y).a) << c.x << "," << c.y;
  }
}

TEST(KrImageMatrix, UpsamplingFillsEveryCellFromItsNeighbours)
{
  const PC::ColorMatrix m = matrix(2, 2, [](int x, int y) { return float(10 + 100 * x + 50 * y); });
  const PC::ColorMatrix a = PC::Average(m, 0, 1, 0, 1, 5, 5);
  ASSERT_EQ(25, a.count());
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
    {
      EXPECT_GE(a.at(x, y).r, 10.0f) << x << "," << y;
      EXPECT_LE(a.at(x, y).r, 160.0f) << x << "," << y;
    }
  EXPECT_FLOAT_EQ(10.0f, a.at(0, 0).r) << "the first cell sees the first element only";
  EXPECT_GT(a.at(4, 4).r, a.at(0, 0).r);
}

TEST(KrImageMatrix, AveragingAnImageReadsItsChannels)
{
  QImage image(2, 2, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 40));
  const PC::ColorMatrix a = PC::Average(image, 0, 1, 0, 1, 1, 1);
  ASSERT_EQ(1, a.count());
  EXPECT_FLOAT_EQ(10, a.at(0, 0).r);
  EXPECT_FLOAT_EQ(20, a.at(0, 0).g);
  EXPECT_FLOAT_EQ(30, a.at(0, 0).b);
  EXPECT_FLOAT_EQ(40, a.at(0, 0).a);
  EXPECT_TRUE(PC::Average(image, 0, 1, 0, 1, 0, 3).isEmpty()) << "an empty grid";
}

// The grey sum is kept in one byte: each addition is truncated.
TEST(KrImageMatrix, GreyAveragingTruncatesEveryAddition)
{
  struct GreyCase
  {
    const char* name;
    int bright;  // cells of 255 among 16 (4 × 4 to 1 × 1)
    int expected;
  } cases[] = {{"all dark", 0, 0}, {"one bright", 1, 15}, {"all bright", 16, 240}, {"half", 8, 120}};
  for (const GreyCase& c : cases)
  {
    PC::GrayMatrix g(4, 4);
    for (int i = 0; i < c.bright; ++i)
      g.data()[i].v = 255;
    const PC::GrayMatrix a = PC::Average(g, 0, 3, 0, 3, 1, 1);
    ASSERT_EQ(1, a.count());
    EXPECT_EQ(c.expected, a.at(0, 0).v) << c.name;
  }
  // Over 400 cells each bright value adds 255 / 400, truncated to nothing.
  PC::GrayMatrix wide(20, 20);
  wide.at(3, 4).v = 255;
  EXPECT_EQ(0, PC::Average(wide, 0, 19, 0, 19, 1, 1).at(0, 0).v) << "one bright cell among many dark ones";
}

TEST(KrImageMatrix, BlurKeepsAConstantMatrixConstant)
{
  struct BlurCase
  {
    int w, h, radius;
  } cases[] = {{20, 20, 5}, {64, 16, 30}, {8, 40, 100}, {3, 3, 3}, {2, 2, 10}, {1, 9, 4}, {9, 1, 4}, {1, 1, 3}};
  for (const BlurCase& c : cases)
  {
    const PC::ColorMatrix m = matrix(c.w, c.h, [](int, int) { return 77.5f; });
    const PC::ColorMatrix b = PC::Blur(m, c.radius);
    ASSERT_EQ(m.count(), b.count()) << c.w << "x" << c.h;
    for (std::int64_t i = 0; i < b.count(); ++i)
      ASSERT_NEAR(77.5f, b.data()[i].g, 0.01f) << c.w << "x" << c.h << " cell " << i;
  }
}

TEST(KrImageMatrix, BlurSpreadsAPointAndKeepsItsSum)
{
  const PC::ColorMatrix m = matrix(21, 21, [](int x, int y) { return (x == 10 && y == 10) ? 441.0f : 0.0f; });
  const PC::ColorMatrix b = PC::Blur(m, 2);
  double sum = 0;
  for (std::int64_t i = 0; i < b.count(); ++i)
    sum += b.data()[i].r;
  EXPECT_NEAR(441.0, sum, 0.01);
  EXPECT_LT(b.at(10, 10).r, 441.0f);
  EXPECT_GT(b.at(10, 10).r, b.at(12, 10).r);
  EXPECT_NEAR(b.at(8, 10).r, b.at(12, 10).r, 0.001f) << "symmetric";
  EXPECT_NEAR(b.at(10, 8).r, b.at(10, 12).r, 0.001f) << "symmetric";
  EXPECT_NEAR(0.0f, b.at(0, 0).r, 0.001f) << "a radius of 2 does not reach the corner";
}

// The smaller side 8 limits sigma to 3: larger radii blur alike.
TEST(KrImageMatrix, TheSmallerSideLimitsTheBlur)
{
  const PC::ColorMatrix m = matrix(8, 30, [](int x, int y) { return float((x * 7 + y * 13) % 50); });
  const PC::ColorMatrix three = PC::Blur(m, 3);
  const PC::ColorMatrix many = PC::Blur(m, 40);
  const PC::ColorMatrix two = PC::Blur(m, 2);
  bool differs = false;
  for (std::int64_t i = 0; i < m.count(); ++i)
  {
    ASSERT_FLOAT_EQ(three.data()[i].b, many.data()[i].b) << i;
    differs = differs || std::fabs(three.data()[i].b - two.data()[i].b) > 0.001f;
  }
  EXPECT_TRUE(differs) << "a radius below the limit still counts";
}

TEST(KrImageMatrix, PicturesAndMatrices)
{
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0x80102030u);
  image.setPixel(1, 0, 0xFFFFFFFFu);
  const PC::ColorMatrix m(image);
  ASSERT_EQ(2, m.count());
  EXPECT_EQ(Rgba(0x10, 0x20, 0x30, 0x80).sum(), m.at(0, 0).sum());
  EXPECT_FLOAT_EQ(0x10, m.at(0, 0).r);
  EXPECT_FLOAT_EQ(0x80, m.at(0, 0).a);
  EXPECT_TRUE(PC::ColorMatrix(QImage(2, 2, QImage::Format_Indexed8)).isEmpty()) << "only 32-bit pictures";

  PC::ColorMatrix c(3, 1);
  c.at(0, 0) = Rgba(30, 60, 90, 30);      // t = 10: (40, 70, 100) × 0.75
  c.at(1, 0) = Rgba(-3.5f, 300, 0, 255);  // negative and wide channels are cut to eight bits
  c.at(2, 0) = Rgba(1.9f, 2.9f, 3.9f, 4.9f);
  const QImage rgb = c.toQImageRGB();
  EXPECT_EQ(QImage::Format_RGB32, rgb.format());
  EXPECT_EQ(qRgb(30, 52, 75), rgb.pixel(0, 0));
  const QImage rgba = c.toQImageRGBA();
  EXPECT_EQ(QImage::Format_ARGB32, rgba.format());
  EXPECT_EQ(0x1E1E3C5Au, rgba.pixel(0, 0));
  EXPECT_EQ((255u << 24) | ((unsigned(-3) & 0xFF) << 16) | ((300u & 0xFF) << 8), rgba.pixel(1, 0));
  EXPECT_EQ(0x04010203u, rgba.pixel(2, 0)) << "truncated, not rounded";

  const PC::ColorMatrix negative = c.abs();
  EXPECT_FLOAT_EQ(3.5f, negative.at(1, 0).r);
  PC::GrayMatrix g(1, 1);
  g.at(0, 0).v = 9;
  EXPECT_EQ(qRgb(9, 9, 9), g.toQImageRGB().pixel(0, 0));
}
}  // namespace
