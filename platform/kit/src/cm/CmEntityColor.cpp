/*
 * Stores an entity colour in one 32-bit word, with the method in the top byte and an RGB triple or
 * an index in the 24 bits below. Setters replace the whole word, so method and value change
 * together. Reading a channel of an indexed colour goes through a 256-entry table, and reading the
 * index of an RGB colour searches that table for the nearest entry. The free functions at the end
 * hand out two palettes that differ only in entry 7.
 */
#include <kit/CmEntityColor.h>
#include <kit/OdError.h>

namespace
{
// The standard colour index table: 1 to 7 the primaries and white, 8 and 9
// greys, 10 to 249 twenty-four hues in 15 degree steps with five levels each
// (full and half saturation), 250 to 255 a grey ramp.
struct IndexTable
{
  OdUInt8 rgb[256][3];

  IndexTable()
  {
    static const OdUInt8 kFixed[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                          {0, 255, 255}, {0, 0, 255},   {255, 0, 255},   {255, 255, 255},
                                          {128, 128, 128}, {192, 192, 192}};
    static const OdUInt8 kGreys[6] = {51, 80, 105, 130, 190, 255};
    static const int kLevels[5] = {255, 204, 153, 127, 76};
    for (int i = 0; i < 10; ++i)
      set(i, kFixed[i][0], kFixed[i][1], kFixed[i][2]);
    // Ten entries make one hue, and the units digit gives the level and saturation. Index 31 has
    // hue 2 and step 1, so v is 255, the sector 0 and f 0.5. That gives (255, 127, 0), and the odd
    // step then moves it to (255, 191, 127).
    for (int index = 10; index < 250; ++index)
    {
      int hue = (index - 10) / 10, step = (index - 10) % 10;
      int v = kLevels[step / 2];
      int sector = hue / 4;
      double f = (hue % 4) / 4.0;
      int rising = int(v * f), falling = int(v * (1.0 - f));
      int c[3] = {0, 0, 0};
      // A sector covers four hues, with one channel at v, one at 0 and one moving between them.
      // Sector 1 starts at (v, v, 0), the colour sector 0 was rising towards, so the hues run on
      // without a jump.
      switch (sector)
      {
        case 0: c[0] = v; c[1] = rising; break;
        case 1: c[0] = falling; c[1] = v; break;
        case 2: c[1] = v; c[2] = rising; break;
        case 3: c[1] = falling; c[2] = v; break;
        case 4: c[0] = rising; c[2] = v; break;
        default: c[0] = v; c[2] = falling; break;
      }
      if (step % 2 == 1) // half saturation: half way to the level's grey
        for (int& k : c)
          k = (k + v) / 2;
      set(index, c[0], c[1], c[2]);
    }
    for (int i = 0; i < 6; ++i)
      set(250 + i, kGreys[i], kGreys[i], kGreys[i]);
  }

  void set(int index, int r, int g, int b)
  {
    rgb[index][0] = OdUInt8(r);
    rgb[index][1] = OdUInt8(g);
    rgb[index][2] = OdUInt8(b);
  }
};

const IndexTable& table()
{
  static const IndexTable t;
  return t;
}

struct Palette
{
  ODCOLORREF entries[256];
  explicit Palette(ODCOLORREF seventh)
  {
    for (int i = 0; i < 256; ++i)
      entries[i] = ODRGB(table().rgb[i][0], table().rgb[i][1], table().rgb[i][2]);
    entries[7] = seventh;
  }
};

bool hasValue(OdCmEntityColor::ColorMethod m)
{
  return m == OdCmEntityColor::kByColor || m == OdCmEntityColor::kByACI || m == OdCmEntityColor::kByPen;
}

OdUInt32 word(OdCmEntityColor::ColorMethod m, OdUInt32 value) { return (OdUInt32(m) << 24) | (value & 0xFFFFFF); }
}

OdCmEntityColor::OdCmEntityColor(ColorMethod method) : m_RGBM(word(method, 0))
{
  if (method < kByLayer || method > kNone)
    throw OdError(eInvalidInput);
  if (method == kByACI || method == kByPen)
    m_RGBM = word(method, kACIforeground);
}

OdCmEntityColor::OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) : m_RGBM(0) { setRGB(red, green, blue); }

// Keeps the colour as far as the new method can hold it. Going from RGB to an index takes the
// nearest entry, so going back may give another colour.
void OdCmEntityColor::setColorMethod(ColorMethod method)
{
  if (method < kByLayer || method > kNone)
    throw OdError(eInvalidInput);
  if (method == colorMethod())
    return;
  if (method == kByColor)
  {
    // The channels are read under the old method, before setRGB replaces the word.
    setRGB(red(), green(), blue());
    return;
  }
  if (method == kByACI || method == kByPen)
  {
    OdInt16 index = colorIndex();
    // A by-pen colour may hold 0, which falls back to the foreground index here.
    if (index < 1 || index > 255)
      index = kACIforeground;
    m_RGBM = word(method, OdUInt16(index));
    return;
  }
  m_RGBM = word(method, 0);
}

void OdCmEntityColor::setColor(OdUInt32 value)
{
  ColorMethod m = ColorMethod(value >> 24);
  if (m < kByLayer || m > kNone)
    throw OdError(eInvalidInput);
  // Clearing the low bits gives each method without a value a single stored form.
  m_RGBM = hasValue(m) ? value : word(m, 0);
}

void OdCmEntityColor::setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  m_RGBM = word(kByColor, (OdUInt32(r) << 16) | (OdUInt32(g) << 8) | b);
}

void OdCmEntityColor::setRed(OdUInt8 r) { setRGB(r, green(), blue()); }
void OdCmEntityColor::setGreen(OdUInt8 g) { setRGB(red(), g, blue()); }
void OdCmEntityColor::setBlue(OdUInt8 b) { setRGB(red(), green(), b); }

OdUInt8 OdCmEntityColor::red() const
{
  if (isByColor())
    return OdUInt8((m_RGBM >> 16) & 0xFF);
  // An indexed colour has no channels of its own. The mask keeps the subscript within the table.
  return ODGETRED(lookUpRGB(OdUInt8(colorIndex() & 0xFF)));
}

OdUInt8 OdCmEntityColor::green() const
{
  if (isByColor())
    return OdUInt8((m_RGBM >> 8) & 0xFF);
  return ODGETGREEN(lookUpRGB(OdUInt8(colorIndex() & 0xFF)));
}

OdUInt8 OdCmEntityColor::blue() const
{
  if (isByColor())
    return OdUInt8(m_RGBM & 0xFF);
  return ODGETBLUE(lookUpRGB(OdUInt8(colorIndex() & 0xFF)));
}

OdInt16 OdCmEntityColor::colorIndex() const
{
  switch (colorMethod())
  {
    case kByLayer: return kACIbyLayer;
    case kByBlock: return kACIbyBlock;
    case kForeground: return kACIforeground;
    case kByACI:
    case kByPen: return OdInt16(m_RGBM & 0xFFFF);
    case kByColor: return lookUpACI(red(), green(), blue());
    default: return kACInone;
  }
}

void OdCmEntityColor::setColorIndex(OdInt16 index)
{
  if (index == kACIbyBlock)
    m_RGBM = word(kByBlock, 0);
  else if (index == kACIbyLayer)
    m_RGBM = word(kByLayer, 0);
  else if (index == kACInone)
    m_RGBM = word(kNone, 0);
  else if (index >= 1 && index <= 255)
    m_RGBM = word(kByACI, OdUInt16(index));
  else
    throw OdError(eBadColorIndex);
}

OdInt16 OdCmEntityColor::penIndex() const { return isByPen() ? OdInt16(m_RGBM & 0xFFFF) : colorIndex(); }

void OdCmEntityColor::setPenIndex(OdInt16 index)
{
  if (index < 0 || index > 255)
    throw OdError(eBadColorIndex);
  m_RGBM = word(kByPen, OdUInt16(index));
}

// Picks the smallest squared RGB distance. Entry 0 is left out, so black gives 18: its (76, 0, 0)
// is 5776 away, while the darkest grey, entry 250, is 7803 away. The lowest index wins a tie, so
// white gives 7 and not 255.
OdUInt8 OdCmEntityColor::lookUpACI(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
  const IndexTable& t = table();
  int best = 1;
  long bestDistance = -1;
  for (int i = 1; i < 256; ++i)
  {
    long dr = long(t.rgb[i][0]) - r, dg = long(t.rgb[i][1]) - g, db = long(t.rgb[i][2]) - b;
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance)
    {
      best = i;
      bestDistance = d;
      if (d == 0)
        break;
    }
  }
  return OdUInt8(best);
}

ODCOLORREF OdCmEntityColor::lookUpRGB(OdUInt8 colorIndex)
{
  const IndexTable& t = table();
  return ODRGB(t.rgb[colorIndex][0], t.rgb[colorIndex][1], t.rgb[colorIndex][2]);
}

// ----------------------------------------------------------------------------

const ODCOLORREF* odcmAcadDarkPalette()
{
  static const Palette p(ODRGB(255, 255, 255));
  return p.entries;
}

const ODCOLORREF* odcmAcadLightPalette()
{
  static const Palette p(ODRGB(0, 0, 0));
  return p.entries;
}

const ODCOLORREF* odcmAcadPalette(ODCOLORREF background)
{
  // Perceived brightness of the background, 0 to 255.
  double brightness = 0.299 * ODGETRED(background) + 0.587 * ODGETGREEN(background) + 0.114 * ODGETBLUE(background);
  // Pure green scores about 150 and gets the light palette; pure red scores about 76 and gets the
  // dark one.
  return brightness > 127.5 ? odcmAcadLightPalette() : odcmAcadDarkPalette();
}

// A null palette means the dark one. A caller's own must have 256 entries, as only the index is
// checked.
ODCOLORREF odcmLookupRGB(int index, const ODCOLORREF* pPalette)
{
  if (index < 0 || index > 255)
    throw OdError(eInvalidIndex);
  return (pPalette ? pPalette : odcmAcadDarkPalette())[index];
}
