// The colour adjustment of underlays: monochrome, contrast and fade of each
// pixel, fade going toward the background colour.
#pragma once

#include <kit/CmEntityColor.h>

class KIT_EXPORT OdColorAdjuster
{
public:
  // Contrast and fade from 0 to 100 (values beyond are taken as 100).
  // Contrast 50 keeps the colours; below it they go toward middle grey,
  // above it away from it. Fade 0 keeps the colours, 100 gives the background.
  enum { kNeutralContrast = 50 };

  OdColorAdjuster(bool monochrome, OdUInt8 contrast, OdUInt8 fade, ODCOLORREF background);

  // False when the settings change no colour.
  bool isNeedToCompute() const;
  // Adjusts the colour in place: monochrome first (grey of the same
  // luminance), then contrast, then fade.
  void computeShadedColorRGB(OdUInt8& red, OdUInt8& green, OdUInt8& blue) const;

private:
  bool m_monochrome;
  OdUInt8 m_contrast;
  OdUInt8 m_fade;
  ODCOLORREF m_background;
};
