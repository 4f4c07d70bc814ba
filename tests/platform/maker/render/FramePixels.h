// Pixel comparison of the view tests' frames.
#pragma once

#include <QImage>

// How many pixels of two frames of one size differ.
inline int differingPixels(const QImage& a, const QImage& b)
{
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}
