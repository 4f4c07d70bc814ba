/*
 * Pins down the colour and transparency values as exact numbers: the index table and its reverse
 * search, the packed words of entity colours, display names, alpha conversions and the two
 * background palettes. Most tests run rows of inputs and expected results through the static
 * look-ups or a fresh object. Table colours are compared by component through rgbOf, and calls
 * that must fail go through errorCode. The expected words are literal, so a change to the packing
 * or rounding shows up here.
 */
#include "ErrorCode.h"

#include <kit/CmColor.h>
#include <kit/CmTransparency.h>

#include <gtest/gtest.h>

namespace
{
// Comparing by component keeps the expected rows in red, green, blue order, while an ODCOLORREF
// holds red in its lowest byte.
struct Rgb
{
  int r, g, b;
};

Rgb rgbOf(ODCOLORREF c) { return Rgb{ODGETRED(c), ODGETGREEN(c), ODGETBLUE(c)}; }
bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
}

TEST(ColorIndexTable, StandardEntries)
{
  struct Row
  {
    int index;
    Rgb rgb;
  };
  // Indexes 10 to 19 show the pattern: an odd index is a paler form of the one before it, with the
  // zero components raised to half the red, rounded down. So 14 is (153, 0, 0) and 15 is (153, 76,
  // 76).
  const Row rows[] = {
    {0, {0, 0, 0}},        {1, {255, 0, 0}},      {2, {255, 255, 0}},    {3, {0, 255, 0}},
    {4, {0, 255, 255}},    {5, {0, 0, 255}},      {6, {255, 0, 255}},    {7, {255, 255, 255}},
    {8, {128, 128, 128}},  {9, {192, 192, 192}},  {10, {255, 0, 0}},     {11, {255, 127, 127}},
    {12, {204, 0, 0}},     {13, {204, 102, 102}}, {14, {153, 0, 0}},     {15, {153, 76, 76}},
    {16, {127, 0, 0}},     {17, {127, 63, 63}},   {18, {76, 0, 0}},      {19, {76, 38, 38}},
    {20, {255, 63, 0}},    {21, {255, 159, 127}}, {22, {204, 51, 0}},    {23, {204, 127, 102}},
    {30, {255, 127, 0}},   {40, {255, 191, 0}},   {41, {255, 223, 127}}, {43, {204, 178, 102}},
    {50, {255, 255, 0}},   {60, {191, 255, 0}},   {90, {0, 255, 0}},     {130, {0, 255, 255}},
    {170, {0, 0, 255}},    {200, {191, 0, 255}},  {210, {255, 0, 255}},  {240, {255, 0, 63}},
    {249, {76, 38, 47}},   {250, {51, 51, 51}},   {251, {80, 80, 80}},   {252, {105, 105, 105}},
    {253, {130, 130, 130}}, {254, {190, 190, 190}}, {255, {255, 255, 255}},
  };
  for (const Row& row : rows)
    EXPECT_TRUE(rgbOf(OdCmEntityColor::lookUpRGB(OdUInt8(row.index))) == row.rgb) << "index " << row.index;
}

TEST(ColorIndexTable, NearestIndexOfAColour)
{
  struct Row
  {
    Rgb rgb;
    int index;
  };
  // Black gives 18 although index 0 is also black, so the search does not return 0. By squared
  // distance 18 at (76, 0, 0) is 5776 away, nearer than 250 at (51, 51, 51) with 7803.
  const Row rows[] = {
    {{255, 0, 0}, 1},       // also index 10: the lowest index wins
    {{255, 255, 255}, 7},   // also 255
    {{128, 128, 128}, 8},   {{0, 0, 0}, 18}, {{250, 5, 3}, 1}, {{80, 81, 79}, 251}, {{200, 100, 100}, 13},
  };
  for (const Row& row : rows)
    EXPECT_EQ(OdCmEntityColor::lookUpACI(OdUInt8(row.rgb.r), OdUInt8(row.rgb.g), OdUInt8(row.rgb.b)), row.index);
  // Every table colour finds an index of the same colour.
  for (int i = 1; i < 256; ++i)
  {
    Rgb c = rgbOf(OdCmEntityColor::lookUpRGB(OdUInt8(i)));
    OdUInt8 found = OdCmEntityColor::lookUpACI(OdUInt8(c.r), OdUInt8(c.g), OdUInt8(c.b));
    EXPECT_TRUE(rgbOf(OdCmEntityColor::lookUpRGB(found)) == c) << i;
    // A repeated colour must resolve to its first index: 10 comes back as 1, and 255 as 7.
    EXPECT_LE(found, i);
  }
}

TEST(EntityColor, IndexesAndMethods)
{
  struct Row
  {
    OdInt16 index;
    OdCmEntityColor::ColorMethod method;
    OdUInt32 word;
  };
  // The top byte of the word is the method and the low bits hold the index, so 255 gives
  // 0xC30000FF. By block, by layer and none carry no value.
  const Row rows[] = {
    {0, OdCmEntityColor::kByBlock, 0xC1000000u},   {256, OdCmEntityColor::kByLayer, 0xC0000000u},
    {257, OdCmEntityColor::kNone, 0xC8000000u},    {1, OdCmEntityColor::kByACI, 0xC3000001u},
    {255, OdCmEntityColor::kByACI, 0xC30000FFu},
  };
  for (const Row& row : rows)
  {
    // Starting from a true colour shows that setting an index clears the old components; leftovers
    // of 1, 2, 3 would appear in the word.
    OdCmEntityColor c(OdUInt8(1), OdUInt8(2), OdUInt8(3));
    c.setColorIndex(row.index);
    EXPECT_EQ(c.colorMethod(), row.method);
    EXPECT_EQ(c.color(), row.word);
    EXPECT_EQ(c.colorIndex(), row.index);
  }
  // The valid range is 0 to 257, and -1 and 258 lie just outside it. A refused index must leave
  // the colour as it was, here the default by layer.
  for (OdInt16 bad : {OdInt16(-1), OdInt16(258), OdInt16(1000)})
  {
    OdCmEntityColor c;
    EXPECT_EQ(errorCode([&] { c.setColorIndex(bad); }), eBadColorIndex) << bad;
    EXPECT_TRUE(c.isByLayer());
  }

  OdCmEntityColor trueColour(OdUInt8(1), OdUInt8(2), OdUInt8(3));
  EXPECT_EQ(trueColour.color(), 0xC2010203u); // method, then red * 65536 + green * 256 + blue
  EXPECT_EQ(trueColour.red(), 1);
  EXPECT_EQ(trueColour.blue(), 3);
  OdCmEntityColor none(OdCmEntityColor::kNone);
  EXPECT_EQ(none.color(), 0xC8000000u);
  EXPECT_EQ(none, OdCmEntityColor(OdCmEntityColor::kNone));
  OdCmEntityColor foreground(OdCmEntityColor::kForeground);
  // The foreground method reads as index 7, and red is 255 because it comes from that table entry.
  EXPECT_EQ(foreground.colorIndex(), 7);
  EXPECT_EQ(foreground.red(), 255);

  OdCmEntityColor c;
  // The top byte 0x12 is not a method, so the whole word is refused.
  EXPECT_EQ(errorCode([&] { c.setColor(0x12000000u); }), eInvalidInput);
  c.setColor(0xC0ABCDEFu); // by layer carries no value
  EXPECT_EQ(c.color(), 0xC0000000u);
}

TEST(EntityColor, SwitchingMethodsKeepsTheNearestColour)
{
  OdCmEntityColor c;
  c.setColorIndex(1);
  c.setColorMethod(OdCmEntityColor::kByColor);
  // Index 1 is looked up in the table and becomes the true colour (255, 0, 0).
  EXPECT_EQ(c.color(), 0xC2FF0000u);
  c.setRGB(200, 100, 100);
  EXPECT_EQ(c.colorIndex(), 13); // a true colour's index is its nearest index colour
  c.setColorMethod(OdCmEntityColor::kByACI);
  // The nearest index, 13 or 0x0D, is now stored in place of the components, so (200, 100, 100)
  // has become the table's (204, 102, 102).
  EXPECT_EQ(c.color(), 0xC300000Du);
  c.setColorMethod(OdCmEntityColor::kByLayer);
  c.setColorMethod(OdCmEntityColor::kByACI); // no colour of its own: white
  EXPECT_EQ(c.colorIndex(), 7);
  c.setPenIndex(12);
  EXPECT_TRUE(c.isByPen());
  EXPECT_EQ(c.penIndex(), 12);
  // A pen takes its components from the index table as well: entry 12 is (204, 0, 0).
  EXPECT_EQ(c.red(), 204);
}

TEST(CmColor, DefaultsNamesAndDisplay)
{
  OdCmColor c;
  EXPECT_TRUE(c.isByLayer());
  EXPECT_EQ(c.colorIndex(), 256);
  EXPECT_EQ(OdCmColor::MaxColorIndex, 256);

  EXPECT_FALSE(c.setNames(OdString(L"Ocean"), OdString(L"Book"))); // names belong to true colours
  c.setRGB(10, 20, 30);
  EXPECT_TRUE(c.setNames(OdString(L"Ocean"), OdString(L"Book")));
  EXPECT_EQ(c.colorName(), OdString(L"Ocean"));
  EXPECT_EQ(c.colorNameForDisplay(), OdString(L"Ocean"));
  // The copy is taken before the next setRGB so that the names can be checked on one object after
  // the other has lost them.
  OdCmColor copy = c;
  EXPECT_EQ(copy, c);
  c.setRGB(10, 20, 31); // a new value drops the names
  EXPECT_TRUE(c.colorName().isEmpty());
  EXPECT_NE(copy, c);
  EXPECT_EQ(copy.bookName(), OdString(L"Book")); // the copy keeps names of its own
  c = copy;
  EXPECT_EQ(c, copy);
  EXPECT_EQ(c.colorName(), OdString(L"Ocean"));

  struct Row
  {
    OdInt16 index;
    const wchar_t* text;
  };
  // The three special indexes display as words, and other indexes as their number.
  for (const Row& row : {Row{256, L"ByLayer"}, Row{0, L"ByBlock"}, Row{257, L"None"}, Row{42, L"42"}})
  {
    OdCmColor x;
    x.setColorIndex(row.index);
    EXPECT_EQ(x.colorNameForDisplay(), OdString(row.text));
  }
  OdCmColor rgb;
  rgb.setRGB(1, 2, 3);
  EXPECT_EQ(rgb.colorNameForDisplay(), OdString(L"1,2,3"));
  EXPECT_EQ(OdCmColor(OdCmEntityColor::kForeground).colorNameForDisplay(), OdString(L"Foreground"));

  // An index colour set by its components stays an index colour.
  OdCmColor red;
  // Both 1 and 10 are pure red; the search returns the lower, which the last check relies on.
  OdUInt8 index = OdCmEntityColor::lookUpACI(255, 0, 0);
  EXPECT_TRUE(rgbOf(OdCmEntityColor::lookUpRGB(index)) == (Rgb{255, 0, 0}));
  red.setColorMethod(OdCmEntityColor::kByACI);
  red.setColorIndex(index);
  EXPECT_TRUE(red.isByACI());
  EXPECT_EQ(red.colorIndex(), 1);
}

TEST(Transparency, MethodsAndWords)
{
  OdCmTransparency t;
  EXPECT_TRUE(t.isByLayer());
  EXPECT_EQ(t.serializeOut(), 0u);
  t.setAlpha(100);
  EXPECT_TRUE(t.isByAlpha());
  // Method 2 is in the top byte and alpha 100 is 0x64 in the lowest.
  EXPECT_EQ(t.serializeOut(), 0x02000064u);
  t.setMethod(OdCmTransparency::kByBlock); // clears the alpha
  EXPECT_EQ(t.serializeOut(), 0x01000000u);
  t.setMethod(OdCmTransparency::kByAlpha);
  // Going through by block set the alpha to 0, so switching back gives full transparency and not
  // the earlier 100.
  EXPECT_TRUE(t.isClear());
  EXPECT_TRUE(OdCmTransparency(OdUInt8(255)).isSolid());
  // An unknown method byte read from a word marks the object invalid without an error, whereas
  // setting the error method directly is refused.
  t.serializeIn(0x07000000u);
  EXPECT_TRUE(t.isInvalid());
  EXPECT_EQ(errorCode([&] { t.setMethod(OdCmTransparency::kErrorValue); }), eInvalidInput);

  t.setAlphaPercent(0.5);
  // 0.5 * 255 is 127.5 and rounds up to 128. Fractions outside 0 to 1 are clamped, so 7.0 gives
  // 255 and -1.0 gives 0.
  EXPECT_EQ(t.alpha(), 128);
  t.setAlphaPercent(7.0);
  EXPECT_EQ(t.alpha(), 255);
  t.setAlphaPercent(-1.0);
  EXPECT_EQ(t.alpha(), 0);
  EXPECT_DOUBLE_EQ(OdCmTransparency(OdUInt8(51)).alphaPercent(), 0.2);
}

TEST(Transparency, LevelsAndAlphas)
{
  struct Row
  {
    int level, alpha;
  };
  // These levels count transparency, so 0 is solid. The alpha is rounded down, unlike in
  // setAlphaPercent: level 50 gives 127.5 and so 127, level 10 gives 229.5 and so 229.
  for (const Row& row : {Row{0, 255}, Row{1, 252}, Row{10, 229}, Row{50, 127}, Row{90, 25}, Row{100, 0}})
    EXPECT_EQ(OdCmTransparency::alphaFromTransparencyPercent(row.level), row.alpha) << row.level;
  EXPECT_EQ(OdCmTransparency::alphaFromTransparencyPercent(-5), 255);
  EXPECT_EQ(OdCmTransparency::alphaFromTransparencyPercent(150), 0);
  // Rounding must not lose a level on the way back: level 10 becomes alpha 229, and 26 / 255 is
  // 10.2 percent, which is 10 again.
  for (int level = 0; level <= 100; ++level)
    EXPECT_EQ(OdCmTransparency::transparencyPercentFromAlpha(OdCmTransparency::alphaFromTransparencyPercent(level)),
              level);
  EXPECT_EQ(OdCmTransparency::transparencyPercentFromAlpha(0), 100);
  EXPECT_EQ(OdCmTransparency::transparencyPercentFromAlpha(22), 91);
}

TEST(Palette, BackgroundsAndLookUp)
{
  const ODCOLORREF* dark = odcmAcadPalette(ODRGB(0, 0, 0));
  const ODCOLORREF* light = odcmAcadPalette(ODRGB(255, 255, 255));
  // Compares addresses, so the background look-up must return the same shared tables as the two
  // direct calls, not equal copies.
  EXPECT_EQ(dark, odcmAcadDarkPalette());
  EXPECT_EQ(light, odcmAcadLightPalette());
  EXPECT_EQ(odcmAcadPalette(ODRGB(33, 40, 48)), dark);
  EXPECT_EQ(odcmAcadPalette(ODRGB(200, 200, 170)), light);
  EXPECT_EQ(light[7], ODRGB(0, 0, 0));
  EXPECT_EQ(dark[7], ODRGB(255, 255, 255));
  // Entry 7 is the one difference from the index table: it is black on a light background so that
  // it stays visible.
  for (int i = 0; i < 256; ++i)
  {
    if (i == 7)
      continue;
    EXPECT_EQ(light[i], OdCmEntityColor::lookUpRGB(OdUInt8(i))) << i;
  }

  EXPECT_EQ(odcmLookupRGB(1, light), ODRGB(255, 0, 0));
  EXPECT_EQ(odcmLookupRGB(7), ODRGB(255, 255, 255)); // no palette: the dark one
  // A palette has 256 entries, so 256 is the first index past the end.
  EXPECT_EQ(errorCode([&] { odcmLookupRGB(256, light); }), eInvalidIndex);
  EXPECT_EQ(errorCode([&] { odcmLookupRGB(-1, light); }), eInvalidIndex);
  EXPECT_EQ(ODGETRED(ODRGB(1, 2, 3)), 1);
  // Red is the lowest byte here, the reverse of an entity colour's word, where the same components
  // give 0xC2010203.
  EXPECT_EQ(ODRGB(1, 2, 3), 0x030201u);
}
