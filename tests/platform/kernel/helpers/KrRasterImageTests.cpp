// The kernel's raster image: pictures from framework images or raw pixels,
// rows handed to the kit bottom row first.
#include <kernel/KrRasterImageImpl.h>

#include <gtest/gtest.h>

namespace
{
struct RasterImageTest : ::testing::Test
{
  // The class must be registered before make() can create an object through desc(), so this runs
  // ahead of every test body.
  void SetUp() override { CKrRasterImageImpl::rxInit(); }
  void TearDown() override { CKrRasterImageImpl::rxUninit(); }
  OdSmartPtr<CKrRasterImageImpl> image;
  void make() { image = CKrRasterImageImpl::desc()->create(); }
};

// Two rows of two pixels, blue, green, red, alpha each.
OdArray<unsigned char> twoByTwo()
{
  // The top row comes first: bytes 1 to 6 with their alphas belong to it, 7 to 12 to the row
  // below. The colour bytes all differ, so a swapped row, pixel or channel changes an expected
  // value.
  const unsigned char bytes[] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 0, 10, 11, 12, 255};
  OdArray<unsigned char> pixels;
  for (unsigned char b : bytes)
    pixels.append(b);
  return pixels;
}

TEST_F(RasterImageTest, RawPixelsAreCopiedInTheirFormat)
{
  make();
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(image->isKindOf(OdGiRasterImage::desc()));
  OdArray<unsigned char> pixels = twoByTwo();
  image->SetImage(pixels, 2, 2, int(QImage::Format_ARGB32));
  // Wiping the caller's buffer shows that the image has its own copy; one that still pointed into
  // this memory would read zeros below.
  pixels.setAll(0);
  ASSERT_EQ(image->pixelWidth(), 2u);
  ASSERT_EQ(image->pixelHeight(), 2u);
  EXPECT_EQ(image->colorDepth(), 32u);
  // The first pixel is stored as 1, 2, 3, 255, lowest byte first, so blue is 1 and red is 3, while
  // qRgba takes red first.
  EXPECT_EQ(image->GetImage().pixel(0, 0), qRgba(3, 2, 1, 255));
  EXPECT_EQ(image->GetImage().pixel(0, 1), qRgba(9, 8, 7, 0));
  // The kit reads the bottom row first.
  const OdUInt8* rows = image->scanLines();
  ASSERT_NE(rows, nullptr);
  // Two pixels of four bytes give 8, already a multiple of four, so no padding is added. The
  // bottom row therefore starts at rows[0] and the top row at rows[8].
  EXPECT_EQ(image->scanLineSize(), 8u);
  EXPECT_EQ(rows[0], 7);
  EXPECT_EQ(rows[8], 1);
}

TEST_F(RasterImageTest, PixelsThatDoNotFillTheSizeOrAnUnknownFormatAreRefused)
{
  make();
  struct Case
  {
    const char* name;
    int width, height, format;
  } cases[] = {{"too few pixels", 3, 2, int(QImage::Format_ARGB32)},
               {"no width", 0, 2, int(QImage::Format_ARGB32)},
               {"negative height", 2, -1, int(QImage::Format_ARGB32)},
               {"invalid format", 2, 2, int(QImage::Format_Invalid)},
               {"format beyond the list", 2, 2, 1000}};
  for (const Case& c : cases)
  {
    // The array has 16 bytes, while 3 x 2 pixels of 32 bits need 24. One image object serves all
    // the cases, so a refused call must also leave it empty for the next.
    image->SetImage(twoByTwo(), c.width, c.height, c.format);
    EXPECT_TRUE(image->GetImage().isNull()) << c.name;
    EXPECT_EQ(image->scanLines(), nullptr) << c.name;
  }
}

TEST_F(RasterImageTest, OnlyModeFourKeepsTheFormatAsGiven)
{
  make();
  QImage grey(3, 1, QImage::Format_Grayscale8);
  grey.fill(100);
  image->SetImage(grey, 4);
  EXPECT_EQ(image->GetImage().format(), QImage::Format_Grayscale8);
  EXPECT_EQ(image->colorDepth(), 8u);
  // Any mode but 4 is represented here by 0, which converts to 32 bits: grey 100 becomes red,
  // green and blue 100 with full alpha, the value that qRgb builds.
  image->SetImage(grey, 0);
  EXPECT_EQ(image->GetImage().format(), QImage::Format_ARGB32);
  EXPECT_EQ(image->GetImage().pixel(2, 0), qRgb(100, 100, 100));
}
} // namespace
