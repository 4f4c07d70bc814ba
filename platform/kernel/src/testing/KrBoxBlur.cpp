// Three box blurs in a row approximate a Gaussian blur in linear time per
// element whatever the radius.
#include <kernel/KrPerceptiveComparison.h>

#include <algorithm>
#include <cstring>

typedef CKrPerceptiveComparison::Rgba Rgba;

namespace
{
// A box wider than the line cannot be run: the radius is kept to what fits.
int fitRadius(int radius, int length) { return std::max(0, std::min(radius, (length - 1) / 2)); }

// One box pass along lines of length elements: the element k of line i is at
// index start(i) + k × stride.
void boxLine(const Rgba* s, Rgba* t, int lines, int length, int lineStride, int stride, int radius)
{
  const int r = fitRadius(radius, length);
  const float inv = 1.0f / float(r + r + 1);
  for (int i = 0; i < lines; ++i)
  {
    const Rgba* src = s + static_cast<std::ptrdiff_t>(i) * lineStride;
    Rgba* dst = t + static_cast<std::ptrdiff_t>(i) * lineStride;
    auto at = [&](int k) -> const Rgba& { return src[static_cast<std::ptrdiff_t>(k) * stride]; };
    const Rgba first = at(0);
    const Rgba last = at(length - 1);
    Rgba v = first * float(r + 1);
    for (int j = 0; j < r; ++j)
      v += at(j);
    for (int j = 0; j <= r; ++j)
    {
      v += at(j + r) - first;
      dst[static_cast<std::ptrdiff_t>(j) * stride] = v * inv;
    }
    for (int j = r + 1; j <= length - r - 1; ++j)
    {
      v += at(j + r) - at(j - r - 1);
      dst[static_cast<std::ptrdiff_t>(j) * stride] = v * inv;
    }
    for (int j = std::max(length - r, r + 1); j < length; ++j)
    {
      v += last - at(j - r - 1);
      dst[static_cast<std::ptrdiff_t>(j) * stride] = v * inv;
    }
  }
}

void boxBlur_4(Rgba* source, Rgba* target, int width, int height, int radius)
{
  std::copy(source, source + static_cast<std::ptrdiff_t>(width) * height, target);
  boxBlurH_4(target, source, width, height, radius);
  boxBlurT_4(source, target, width, height, radius);
}
}  // namespace

void boxBlurH_4(const Rgba* source, Rgba* target, int width, int height, int radius)
{
  if (width > 0 && height > 0)
    boxLine(source, target, height, width, width, 1, radius);
}

void boxBlurT_4(const Rgba* source, Rgba* target, int width, int height, int radius)
{
  if (width > 0 && height > 0)
    boxLine(source, target, width, height, 1, width, radius);
}

void gaussBlur_4(Rgba* source, Rgba* target, int width, int height, int radius)
{
  const int sigma = std::min(radius, std::min(width, height) / 2 - 1);
  const std::vector<int> boxes = boxesForGauss(sigma, 3);
  boxBlur_4(source, target, width, height, (boxes[0] - 1) / 2);
  boxBlur_4(target, source, width, height, (boxes[1] - 1) / 2);
  boxBlur_4(source, target, width, height, (boxes[2] - 1) / 2);
}
