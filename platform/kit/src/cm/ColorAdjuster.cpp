/*
 * Adjusts an RGB colour in a fixed order: to grey if monochrome, then contrast around the middle
 * level 127.5, then a fade towards the background.
 */
#include <kit/ColorAdjuster.h>

#include <algorithm>
#include <cmath>

namespace
{
OdUInt8 toByte(double value) { return OdUInt8(std::lround(std::min(255.0, std::max(0.0, value)))); }
}

OdColorAdjuster::OdColorAdjuster(bool monochrome, OdUInt8 contrast, OdUInt8 fade, ODCOLORREF background)
    : m_monochrome(monochrome), m_contrast(std::min<OdUInt8>(contrast, 100)), m_fade(std::min<OdUInt8>(fade, 100)),
      m_background(background)
{
}

// When this is false, computeShadedColorRGB would give back its input unchanged.
bool OdColorAdjuster::isNeedToCompute() const
{
  return m_monochrome || m_contrast != kNeutralContrast || m_fade != 0;
}

void OdColorAdjuster::computeShadedColorRGB(OdUInt8& red, OdUInt8& green, OdUInt8& blue) const
{
  double channel[3] = {double(red), double(green), double(blue)};
  if (m_monochrome)
  {
    const double grey = 0.299 * channel[0] + 0.587 * channel[1] + 0.114 * channel[2];
    channel[0] = channel[1] = channel[2] = grey;
  }
  const double gain = double(m_contrast) / kNeutralContrast;
  const double fade = double(m_fade) / 100.0;
  const double background[3] = {double(ODGETRED(m_background)), double(ODGETGREEN(m_background)),
                                double(ODGETBLUE(m_background))};
  for (int i = 0; i < 3; ++i)
  {
    double value = 127.5 + (channel[i] - 127.5) * gain;
    // Clamped before the fade, so that the blend starts from a real channel value. With a gain of
    // 2, 200 becomes 272.5 and is cut to 255; a fade of 50 over black then gives 127.5, stored as
    // 128.
    value = std::min(255.0, std::max(0.0, value));
    channel[i] = value + (background[i] - value) * fade;
  }
  red = toByte(channel[0]);
  green = toByte(channel[1]);
  blue = toByte(channel[2]);
}
