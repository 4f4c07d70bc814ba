// Transparency of entities and layers.
#pragma once

#include <kit/OdPlatform.h>

// One 32-bit word: the method in the high byte (0 by layer, 1 by block,
// 2 by alpha) and, by alpha, the alpha in the low byte (0 fully transparent,
// 255 opaque). The zero word is by layer.
class KIT_EXPORT OdCmTransparency
{
public:
  enum transparencyMethod
  {
    kByLayer = 0,
    kByBlock = 1,
    kByAlpha = 2,
    kErrorValue = 3
  };

  constexpr OdCmTransparency() : m_AM(0) {}
  explicit OdCmTransparency(transparencyMethod method);
  // By alpha.
  explicit OdCmTransparency(OdUInt8 alpha) : m_AM((OdUInt32(kByAlpha) << 24) | alpha) {}

  transparencyMethod method() const;
  // By layer and by block clear the alpha; by alpha keeps it.
  void setMethod(transparencyMethod method);

  OdUInt8 alpha() const { return OdUInt8(m_AM & 0xFF); }
  void setAlpha(OdUInt8 alpha) { m_AM = (OdUInt32(kByAlpha) << 24) | alpha; }
  // The alpha as a fraction, 0.0 (clear) to 1.0 (opaque).
  double alphaPercent() const { return alpha() / 255.0; }
  // By alpha; the fraction is clamped to 0.0 to 1.0.
  void setAlphaPercent(double fraction);

  bool isByLayer() const { return method() == kByLayer; }
  bool isByBlock() const { return method() == kByBlock; }
  bool isByAlpha() const { return method() == kByAlpha; }
  bool isInvalid() const { return method() == kErrorValue; }
  bool isClear() const { return isByAlpha() && alpha() == 0; }
  bool isSolid() const { return isByAlpha() && alpha() == 255; }

  OdUInt32 serializeOut() const { return m_AM; }
  void serializeIn(OdUInt32 word) { m_AM = word; }

  // Transparency levels as users give them: 0 (opaque) to 100 (clear).
  // level -> alpha: (100 - level) / 100 * 255, truncated (0 -> 255, 50 -> 127, 90 -> 25).
  static OdUInt8 alphaFromTransparencyPercent(double level);
  // alpha -> level: 100 - alpha / 255 * 100, truncated; the inverse of the
  // above for every whole level from 0 to 100.
  static int transparencyPercentFromAlpha(OdUInt8 alpha);

  bool operator==(const OdCmTransparency& t) const { return m_AM == t.m_AM; }
  bool operator!=(const OdCmTransparency& t) const { return m_AM != t.m_AM; }

private:
  OdUInt32 m_AM;
};
