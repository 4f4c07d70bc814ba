// The key extension of PDF underlays: the 24-bit page becomes a 32-bit
// image with its white transparent, its lightness turned over on a dark
// background, and the underlay's contrast, fade and monochrome applied.
#include "DrawingFixtures.h"
#include "KeptRasterImage.h"
#include "KrInterfaceStubs.h"

#include <documents/KrPDFKey.h>


#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// Red, green, blue, in that order. The raster bytes run the other way, so page() and convert()
// swap the ends.
typedef std::array<unsigned char, 3> Rgb;

// Supplies the images that the key asks the program for. They are KeptImage objects, so convert()
// can cast the result back and look at the picture it was given.
class ImageHub : public NullSystemServices
{
public:
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override
  {
    ++made;
    return OdSmartPtr<OdGiRasterImage>(new OdRxObjectImpl<KeptImage>, kOdRxObjAttach);
  }
  int made = 0;
};

// The page as the module hands it over: rows of blue, green, red, padded to 4 bytes.
OdArray<unsigned char> page(const std::vector<std::vector<Rgb>>& rows)
{
  OdArray<unsigned char> data;
  for (const std::vector<Rgb>& row : rows)
  {
    for (const Rgb& c : row)
    {
      data.append(c[2]);
      data.append(c[1]);
      data.append(c[0]);
    }
    // The last row is padded too. One pixel takes 3 bytes and 1 of padding, two pixels take 6 and
    // 2, four pixels take 12 and none.
    while (data.size() % 4)
      data.append(0);
  }
  return data;
}

// What one conversion left behind: the colours and alpha values read from the raster, the raster
// itself, and the picture, which stays null if the image is not a KeptImage.
struct Converted
{
  std::vector<std::vector<Rgb>> rows;
  std::vector<std::vector<int>> alpha;
  OdArray<unsigned char> data;
  QImage image;
};

struct PdfKeyTest : ::testing::Test
{
  // Declared before the scope that takes its address, so it is built earlier and destroyed later.
  ImageHub hub;
  HubScope scope{&hub};

  // Runs one page through the key and reads the result back. There must be at least one row, and
  // the rows must be equally long, because the width is taken from the first.
  Converted convert(const std::vector<std::vector<Rgb>>& rows, unsigned int background,
                    const OdDbUnderlayDrawContext& context = OdDbUnderlayDrawContext())
  {
    Converted out;
    out.data = page(rows);
    const int height = int(rows.size());
    const int width = int(rows.front().size());
    OdSmartPtr<OdGiRasterImage> image;
    EXPECT_EQ(CKrPDFKey::Instance().method2(out.data, width, height, background, image, context), 0);
    // The raster is converted in place and may be longer than needed, but the loop below reads 4
    // bytes for each pixel.
    EXPECT_GE(out.data.size(), unsigned(4 * width * height));
    for (int y = 0; y < height; ++y)
    {
      out.rows.emplace_back();
      out.alpha.emplace_back();
      for (int x = 0; x < width; ++x)
      {
        // The converted rows follow one another without padding: in a 2 by 2 page the pixel at x
        // 1, y 1 starts at byte 12.
        const unsigned char* p = out.data.getPtr() + 4 * (y * width + x);
        out.rows.back().push_back(Rgb{p[2], p[1], p[0]});
        out.alpha.back().push_back(p[3]);
      }
    }
    if (KeptImage* kept = dynamic_cast<KeptImage*>(image.get()))
      out.image = kept->image;
    return out;
  }
};

// Background colours carry red in the lowest byte and blue in the highest. Black and white read
// the same either way, but 0x336699 further down means red 0x99 and blue 0x33.
const unsigned int kBlack = 0x000000, kWhite = 0xFFFFFF;

// The white that turns transparent is exactly 254, 254, 254. One step less in blue, or full 255 in
// all three, stays opaque.
TEST_F(PdfKeyTest, ThePageBecomesThirtyTwoBitsWithItsWhiteTransparent)
{
  const Converted c = convert({{{254, 254, 254}, {254, 254, 253}}, {{255, 255, 255}, {10, 20, 30}}}, kWhite);
  EXPECT_EQ(c.alpha, (std::vector<std::vector<int>>{{0, 255}, {255, 255}}));
  EXPECT_EQ(c.rows, (std::vector<std::vector<Rgb>>{{{254, 254, 254}, {254, 254, 253}}, {{255, 255, 255}, {10, 20, 30}}}));
  ASSERT_EQ(hub.made, 1);
  ASSERT_EQ(c.image.size(), QSize(2, 2));
  EXPECT_EQ(c.image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(c.image.pixel(0, 0)), 0);
  EXPECT_EQ(c.image.pixel(1, 1), qRgba(10, 20, 30, 255));
}

// Widths 1 to 5 need 1, 2, 3, 0 and 1 bytes of padding, so each possible padding occurs. Padding
// taken for pixels would shift the second and third rows.
TEST_F(PdfKeyTest, RowsOfEveryPaddingComeOutWhole)
{
  for (int width = 1; width <= 5; ++width)
  {
    std::vector<std::vector<Rgb>> rows(3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x)
        rows[y].push_back(Rgb{(unsigned char)(10 * y), (unsigned char)(x), (unsigned char)(100 + x + y)});
    EXPECT_EQ(page(rows).size(), unsigned(3 * ((3 * width + 3) / 4 * 4))) << width;
    EXPECT_EQ(convert(rows, kWhite).rows, rows) << "width " << width;
  }
}

// Hue and saturation stay while lightness L becomes 1 - L. For 200, 100, 50, L is 125/255 and
// turns into 130/255, which gives 205, 105 and a blue just under 55, cut to 54. Pure blue has L of
// one half and does not change.
TEST_F(PdfKeyTest, OnADarkBackgroundTheLightnessTurnsOver)
{
  struct Case
  {
    Rgb in, out;
  } cases[] = {
      {{255, 255, 255}, {0, 0, 0}},     {{0, 0, 0}, {255, 255, 255}},   {{64, 64, 64}, {191, 191, 191}},
      {{200, 100, 50}, {205, 105, 54}}, {{50, 100, 200}, {54, 105, 205}}, {{0, 0, 255}, {0, 0, 255}},
  };
  OdDbUnderlayDrawContext context;
  context.adjustColorForBackground = true;
  for (const Case& k : cases)
  {
    const Converted c = convert({{k.in}}, kBlack, context);
    EXPECT_EQ(c.rows[0][0], k.out) << int(k.in[0]) << "," << int(k.in[1]) << "," << int(k.in[2]);
  }
}

// Dark means that all three channels are at most 127. A single channel of 128 is enough to prevent
// the inversion, even with the other two at zero.
TEST_F(PdfKeyTest, OnlyADarkBackgroundWithTheFlagSetInverts)
{
  struct Case
  {
    const char* name;
    unsigned int background;
    bool flag;
    bool inverted;
  } cases[] = {
      {"black with the flag", kBlack, true, true},
      {"grey 127 with the flag", 0x7F7F7F, true, true},
      {"black without the flag", kBlack, false, false},
      {"blue 128", 0x800000, true, false},
      {"red and green 127, blue 128", 0x807F7F, true, false},
      {"green 128", 0x008000, true, false},
      {"white", kWhite, true, false},
  };
  for (const Case& k : cases)
  {
    OdDbUnderlayDrawContext context;
    context.adjustColorForBackground = k.flag;
    const Converted c = convert({{{255, 255, 255}}}, k.background, context);
    EXPECT_EQ(c.rows[0][0], k.inverted ? (Rgb{0, 0, 0}) : (Rgb{255, 255, 255})) << k.name;
  }
}

// Contrast scales the distance from 127.5 by contrast/50: at 100, a value of 160 becomes 192.5 and
// rounds to 193. Fade mixes in the background: 100 at half fade on white is 177.5, so 178.
// Monochrome gives 0.299 * 200 + 0.587 * 100 + 0.114 * 50, about 124.
TEST_F(PdfKeyTest, TheUnderlaysContrastFadeAndMonochromeApply)
{
  struct Case
  {
    const char* name;
    OdUInt8 contrast, fade;
    bool monochrome;
    unsigned int background;
    Rgb in, out;
  } cases[] = {
      {"neutral", 50, 0, false, kWhite, {200, 100, 50}, {200, 100, 50}},
      {"monochrome keeps the luminance", 50, 0, true, kWhite, {200, 100, 50}, {124, 124, 124}},
      {"no contrast gives middle grey", 0, 0, false, kWhite, {200, 100, 50}, {128, 128, 128}},
      {"full contrast doubles the distance from grey", 100, 0, false, kWhite, {160, 100, 127}, {193, 73, 127}},
      {"full contrast clips", 100, 0, false, kWhite, {250, 5, 128}, {255, 0, 129}},
      {"half fade on white", 50, 50, false, kWhite, {0, 100, 200}, {128, 178, 228}},
      {"full fade gives the background", 50, 100, false, 0x336699, {0, 100, 200}, {0x99, 0x66, 0x33}},
      {"fade on black darkens", 50, 25, false, kBlack, {200, 100, 40}, {150, 75, 30}},
      {"monochrome then fade", 50, 50, true, kBlack, {200, 100, 50}, {62, 62, 62}},
  };
  for (const Case& k : cases)
  {
    OdDbUnderlayDrawContext context;
    context.contrast = k.contrast;
    context.fade = k.fade;
    context.monochrome = k.monochrome;
    // The second pixel is the page's white. Half fade on black turns it into 127, so a check for
    // white made after the adjustment would no longer recognise it.
    const Converted c = convert({{k.in, {254, 254, 254}}}, k.background, context);
    EXPECT_EQ(c.rows[0][0], k.out) << k.name;
    EXPECT_EQ(c.alpha[0][1], 0) << k.name << ": the page's white is told before the adjustment";
  }
}

TEST_F(PdfKeyTest, AShortRasterIsLeftAsItIsAndALongEnoughOneIsNotCut)
{
  OdArray<unsigned char> shortData = page({{{1, 2, 3}, {4, 5, 6}}});
  // Two pixels need 8 bytes with padding. With 5 the call still returns 0 and supplies an image
  // object, but the raster is untouched and the picture stays null.
  shortData.resize(5);
  const OdArray<unsigned char> before = shortData;
  OdSmartPtr<OdGiRasterImage> image;
  EXPECT_EQ(CKrPDFKey::Instance().method2(shortData, 2, 1, kWhite, image, OdDbUnderlayDrawContext()), 0);
  EXPECT_TRUE(shortData == before);
  EXPECT_TRUE(dynamic_cast<KeptImage*>(image.get())->image.isNull());

  OdArray<unsigned char> roomy = page({{{1, 2, 3}}});
  // One pixel needs 4 bytes and the array has 40. The size must stay, and the alpha of 255 takes
  // the place of the padding byte.
  roomy.resize(40, 7);
  EXPECT_EQ(CKrPDFKey::Instance().method2(roomy, 1, 1, kWhite, image, OdDbUnderlayDrawContext()), 0);
  EXPECT_EQ(roomy.size(), 40u);
  EXPECT_EQ(roomy[0], 3);
  EXPECT_EQ(roomy[2], 1);
  EXPECT_EQ(roomy[3], 255);
}

// The way to HSL and back brings blue to a hair under 50, and cutting the fraction makes it 49.
// Rounding would give 50 and also change the results of the inversion test.
TEST(PdfKeyColours, ConversionsTruncateTowardZero)
{
  const unsigned char in[3] = {200, 100, 50};
  double hsl[3];
  CKrPDFKey::RGBToHSL(in, hsl);
  unsigned char out[3];
  CKrPDFKey::HSLToRGB(hsl, out);
  EXPECT_EQ(int(out[0]), 200);
  EXPECT_EQ(int(out[1]), 100);
  EXPECT_EQ(int(out[2]), 49);

  const unsigned char grey[3] = {64, 64, 64};
  CKrPDFKey::RGBToHSL(grey, hsl);
  EXPECT_EQ(hsl[0], 0.0);
  EXPECT_EQ(hsl[1], 0.0);
  EXPECT_DOUBLE_EQ(hsl[2], 64.0 / 255.0);
  // The four stretches of the channel curve, and hues wrapped into 0 to 1 first.
  struct Case
  {
    // With 0.2 and 0.8 as the ends, a hue of 0.1 is on the rising stretch: 0.2 + 0.6 * 6 * 0.1 =
    // 0.56. Hues -0.9 and 1.1 wrap to 0.1 and give the same.
    double h, expected;
  } cases[] = {{0.1, 0.56}, {0.3, 0.8}, {0.5, 0.8}, {0.6, 0.2 + 0.6 * (2.0 / 3.0 - 0.6) * 6.0}, {0.9, 0.2},
               {-0.9, 0.56}, {1.1, 0.56}};
  for (const Case& c : cases)
    EXPECT_NEAR(CKrPDFKey::HueToRGB(0.2, 0.8, c.h), c.expected, 1e-12) << c.h;
}

// A key extension that was attached before the program's.
class EarlierKey : public OdPdfKeyPE
{
public:
  int method2(OdArray<unsigned char>&, int, int, unsigned int, OdSmartPtr<OdGiRasterImage>&,
              const OdDbUnderlayDrawContext&) override
  {
    return 7;
  }
};

// The classes must be registered before the keys can be attached. Create() remembers the key it
// displaces and Destroy() puts that one back. A second Create() or a second Destroy() in a row
// throws instead of losing the remembered key.
TEST(PdfKeyRegistration, CreateAttachesTheProgramsKeyAndDestroyPutsTheFormerBack)
{
  initPdfSupport();
  EXPECT_EQ(OdVI_PdfKeyPEImpl::desc()->myParent(), OdPdfKeyPE::desc());
  OdStaticRxObject<EarlierKey> earlier;
  OdDbPdfDefinition::desc()->addX(OdPdfKeyPE::desc(), &earlier);

  CKrPDFKey::Create();
  EXPECT_EQ(CKrPDFKey::desc()->name(), OdString(L"CKrPDFKey"));
  EXPECT_EQ(CKrPDFKey::desc()->myParent(), OdVI_PdfKeyPEImpl::desc());
  EXPECT_TRUE(CKrPDFKey::desc()->create().isNull()) << "the kit makes no keys";
  OdRxObjectPtr attached = OdDbPdfDefinition::desc()->getX(OdPdfKeyPE::desc());
  EXPECT_EQ(attached.get(), static_cast<OdRxObject*>(&CKrPDFKey::Instance()));
  EXPECT_EQ(OdPdfKeyPE::cast(attached.get()).get(), &CKrPDFKey::Instance());
  EXPECT_EQ(OdVI_PdfKeyPEImpl::cast(attached.get()).get(), &CKrPDFKey::Instance());
  EXPECT_EQ(errorOf(&CKrPDFKey::Create), eExtendedError);

  CKrPDFKey::Destroy();
  EXPECT_EQ(OdDbPdfDefinition::desc()->getX(OdPdfKeyPE::desc()).get(), static_cast<OdRxObject*>(&earlier));
  EXPECT_EQ(CKrPDFKey::desc(), nullptr);
  EXPECT_EQ(errorOf(&CKrPDFKey::Destroy), eNotInitializedYet);

  // A second pair works the same.
  CKrPDFKey::Create();
  EXPECT_EQ(OdDbPdfDefinition::desc()->getX(OdPdfKeyPE::desc()).get(), static_cast<OdRxObject*>(&CKrPDFKey::Instance()));
  CKrPDFKey::Destroy();
  EXPECT_EQ(OdDbPdfDefinition::desc()->getX(OdPdfKeyPE::desc()).get(), static_cast<OdRxObject*>(&earlier));

  // The earlier key is a local object, so it is detached before it goes out of scope, and while
  // the class descriptions still exist.
  OdDbPdfDefinition::desc()->delX(OdPdfKeyPE::desc());
  uninitPdfSupport();
  EXPECT_EQ(OdPdfKeyPE::desc(), nullptr);
  EXPECT_EQ(errorOf(&uninitPdfSupport), eNotInitializedYet);
}

// The base answers 3 and leaves both the raster and the image alone, unlike the program's key,
// which answers 0.
TEST(PdfKeyRegistration, TheBaseImplementationTakesNoPage)
{
  initPdfSupport();
  {
    // The inner block ends the object's life before uninitPdfSupport() takes its class away.
    OdStaticRxObject<OdVI_PdfKeyPEImpl> base;
    OdArray<unsigned char> data = page({{{1, 2, 3}}});
    const OdArray<unsigned char> before = data;
    OdSmartPtr<OdGiRasterImage> image;
    EXPECT_EQ(base.method2(data, 1, 1, 0, image, OdDbUnderlayDrawContext()), 3);
    EXPECT_TRUE(data == before);
    EXPECT_TRUE(image.isNull());
  }
  uninitPdfSupport();
}
} // namespace
