// Colour values of entities: the method word, the colour index table and
// the standard display palettes.
#pragma once

#include <kit/OdPlatform.h>

// A display colour reference: red in the lowest byte, then green, then blue.
typedef OdUInt32 ODCOLORREF;
#define ODRGB(r, g, b) \
  ((ODCOLORREF)(((OdUInt32)(OdUInt8)(r)) | (((OdUInt32)(OdUInt8)(g)) << 8) | (((OdUInt32)(OdUInt8)(b)) << 16)))
#define ODGETRED(c) ((OdUInt8)((c) & 0xFF))
#define ODGETGREEN(c) ((OdUInt8)(((c) >> 8) & 0xFF))
#define ODGETBLUE(c) ((OdUInt8)(((c) >> 16) & 0xFF))

// One 32-bit word: the colour method in the high byte; for a true colour
// red, green and blue below it (red * 65536 + green * 256 + blue); for an
// index or pen colour the index in the low 16 bits; 0 for the other methods.
class KIT_EXPORT OdCmEntityColor
{
public:
  enum ColorMethod
  {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8
  };

  enum ACIcolorMethod
  {
    kACIbyBlock = 0,
    kACIRed = 1,
    kACIYellow = 2,
    kACIGreen = 3,
    kACICyan = 4,
    kACIBlue = 5,
    kACIMagenta = 6,
    kACIWhite = 7,
    kACIforeground = 7,
    kACImaximum = 255,
    kACIbyLayer = 256,
    kACInone = 257
  };

  // By layer.
  constexpr OdCmEntityColor() : m_RGBM(OdUInt32(kByLayer) << 24) {}
  explicit OdCmEntityColor(ColorMethod method);
  OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

  ColorMethod colorMethod() const { return ColorMethod(m_RGBM >> 24); }
  // A true colour keeps the current colour's red, green and blue; an index
  // or pen colour the nearest index colour (7 when the colour has none);
  // every other method carries no value.
  void setColorMethod(ColorMethod method);

  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isByPen() const { return colorMethod() == kByPen; }
  bool isForeground() const { return colorMethod() == kForeground; }
  bool isLayerOff() const { return colorMethod() == kLayerOff; }
  bool isLayerFrozen() const { return colorMethod() == kLayerFrozen; }
  bool isLayerFrozenOrOff() const { return isLayerOff() || isLayerFrozen(); }
  bool isNone() const { return colorMethod() == kNone; }

  // The whole word. setColor refuses a word whose method byte is no colour
  // method (eInvalidInput) and clears the value bits of methods without value.
  OdUInt32 color() const { return m_RGBM; }
  void setColor(OdUInt32 word);

  // Makes the colour a true colour.
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  void setRed(OdUInt8 red);
  void setGreen(OdUInt8 green);
  void setBlue(OdUInt8 blue);
  // The displayed components: a true colour's own, an index or pen colour's
  // from the index table, the foreground's white; black for the methods
  // without a colour of their own.
  OdUInt8 red() const;
  OdUInt8 green() const;
  OdUInt8 blue() const;

  // 0 by block, 256 by layer, 257 none, 7 foreground, the index of an index
  // or pen colour, the nearest index colour of a true colour.
  OdInt16 colorIndex() const;
  // 0 makes the colour by block, 256 by layer, 257 none, 1 to 255 an index
  // colour; anything else raises eBadColorIndex.
  void setColorIndex(OdInt16 index);
  OdInt16 penIndex() const;
  // A pen colour with the index 0 to 255 (else eBadColorIndex).
  void setPenIndex(OdInt16 index);

  // The index colour (1 to 255) nearest to the components; the lowest index
  // of several equally near ones.
  static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  // The colour of an index of the standard table as a display colour
  // reference (ODRGB form); index 0 gives black.
  static ODCOLORREF lookUpRGB(OdUInt8 colorIndex);

  bool operator==(const OdCmEntityColor& c) const { return m_RGBM == c.m_RGBM; }
  bool operator!=(const OdCmEntityColor& c) const { return m_RGBM != c.m_RGBM; }

private:
  OdUInt32 m_RGBM;
};

// The standard 256-entry palette for drawing on the given background: index
// 7 is black on a light background and white on a dark one; the other
// entries are the standard index table. The result lives for the process.
KIT_EXPORT const ODCOLORREF* odcmAcadPalette(ODCOLORREF background);
KIT_EXPORT const ODCOLORREF* odcmAcadDarkPalette();
KIT_EXPORT const ODCOLORREF* odcmAcadLightPalette();
// The entry of a palette (the dark standard palette when none is given);
// an index outside 0 to 255 raises eInvalidIndex.
KIT_EXPORT ODCOLORREF odcmLookupRGB(int index, const ODCOLORREF* pPalette = nullptr);
