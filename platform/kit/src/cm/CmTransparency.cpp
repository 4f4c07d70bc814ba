/*
 * Packs a transparency method into the top byte of a word with the alpha in the low byte, and
 * converts alpha to and from opacity fractions and transparency percentages.
 */
#include <kit/CmTransparency.h>
#include <kit/OdError.h>

OdCmTransparency::OdCmTransparency(transparencyMethod m) : m_AM(0) { setMethod(m); }

OdCmTransparency::transparencyMethod OdCmTransparency::method() const
{
  OdUInt32 m = m_AM >> 24;
  return m <= kByAlpha ? transparencyMethod(m) : kErrorValue;
}

void OdCmTransparency::setMethod(transparencyMethod m)
{
  switch (m)
  {
    case kByLayer: m_AM = 0; break;
    case kByBlock: m_AM = OdUInt32(kByBlock) << 24; break;
    // Switching to by-alpha keeps the present alpha, while the other two methods clear it.
    case kByAlpha: m_AM = (OdUInt32(kByAlpha) << 24) | alpha(); break;
    default: throw OdError(eInvalidInput);
  }
}

void OdCmTransparency::setAlphaPercent(double fraction)
{
  if (!(fraction > 0.0)) // also NaN
    fraction = 0.0;
  if (fraction > 1.0)
    fraction = 1.0;
  setAlpha(OdUInt8(fraction * 255.0 + 0.5));
}

OdUInt8 OdCmTransparency::alphaFromTransparencyPercent(double level)
{
  double x = (100.0 - level) / 100.0;
  if (!(x >= 0.0))
    return 0;
  if (x > 1.0)
    return 255;
  // Truncates where setAlphaPercent rounds: 50 percent gives 127, which
  // transparencyPercentFromAlpha turns back into 50.
  return OdUInt8(int(x * 255.0) & 0xFF);
}

int OdCmTransparency::transparencyPercentFromAlpha(OdUInt8 alpha)
{
  return int((alpha / -255.0) * 100.0 + 100.0);
}
