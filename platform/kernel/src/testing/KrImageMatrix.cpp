// The colour and grey matrices of the perceptual comparison: conversions from
// and to pictures, box averaging to a grid, scaling and the three-box blur.
#include <kernel/KrPerceptiveComparison.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

typedef CKrPerceptiveComparison::Rgba Rgba;
typedef CKrPerceptiveComparison::ColorMatrix ColorMatrix;
typedef CKrPerceptiveComparison::GrayMatrix GrayMatrix;

namespace
{
// Unpacks a 0xAARRGGBB word into channels from 0 to 255: 0xFF102030 gives r 16, g 32, b 48 and a
// 255.
Rgba fromWord(QRgb word)
{
  return Rgba(float((word >> 16) & 0xFF), float((word >> 8) & 0xFF), float(word & 0xFF), float((word >> 24) & 0xFF));
}

// Drops the fraction and keeps the lowest eight bits, so values wrap instead of being clamped:
// 255.9 gives 255, 300 gives 44 and -1 gives 255. The step through long long is needed because
// converting a negative float straight to an unsigned type is undefined.
unsigned int low8(float value) { return static_cast<unsigned int>(static_cast<long long>(value)) & 0xFFu; }

// The source windows of each output cell along one side: the window of cell i
// spans from one step before to one step after i × step, clamped to the range.
struct Windows
{
  // Both bounds are inclusive and indexed by output cell.
  std::vector<int> low, high;
};

// Neighbouring windows overlap, which smooths the result. For the range 0 to 9 of 10 elements and
// 5 cells the step is 2: cell 0 covers 0 to 2, cell 1 covers 0 to 4 and cell 4 covers 6 to 9.
Windows windows(int first, int last, int extent, int cells)
{
  Windows w;
  const int hi = std::min(last, extent - 1);
  const int lo = std::max(first, 0);
  const double step = double(hi - lo + 1) / cells;
  for (int i = 0; i < cells; ++i)
  {
    const double c = i * step;
    int b = std::min(static_cast<int>(c + step), hi);
    const int a = std::max(static_cast<int>(c - step), 0);
    w.low.push_back(a);
    // A window holds at least one element, so the weights computed from its size never divide by
    // zero.
    w.high.push_back(std::max(b, a));
  }
  return w;
}

bool averagable(std::int64_t width, std::int64_t height, int outW, int outH)
{
  return width > 0 && height > 0 && outW > 0 && outH > 0;
}

// Averages through a reader of source cells (x, y) into a colour matrix.
template <typename Read>
ColorMatrix averageColor(std::int64_t width, std::int64_t height, int x0, int x1, int y0, int y1, int outW,
                         int outH, Read read)
{
  if (!averagable(width, height, outW, outH))
    return ColorMatrix();
  ColorMatrix out(outW, outH);
  if (out.isEmpty())
    return out;
  const Windows wx = windows(x0, x1, int(width), outW);
  const Windows wy = windows(y0, y1, int(height), outH);
  for (int j = 0; j < outH; ++j)
    for (int i = 0; i < outW; ++i)
    {
      // The weight is one over the number of cells in the window, making the sum a plain mean: a
      // window of 3 by 5 cells gives each 1/15.
      const float weight = 1.0f / float((wx.high[i] - wx.low[i] + 1) * (wy.high[j] - wy.low[j] + 1));
      Rgba sum;
      for (int y = wy.low[j]; y <= wy.high[j]; ++y)
        for (int x = wx.low[i]; x <= wx.high[i]; ++x)
          sum += read(x, y) * weight;
      out.at(i, j) = sum;
    }
  return out;
}
}  // namespace

ColorMatrix CKrPerceptiveComparison::FromImage(const QImage& image)
{
  // The scan lines are read below as 32-bit words, so a picture of any other depth yields an empty
  // matrix and has to be converted by the caller first.
  if (image.depth() != 32)
    return ColorMatrix();
  ColorMatrix m(image.width(), image.height());
  if (m.isEmpty())
    return m;
  for (int y = 0; y < image.height(); ++y)
  {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      m.at(x, y) = fromWord(line[x]);
  }
  return m;
}

ColorMatrix CKrPerceptiveComparison::Abs(const ColorMatrix& m)
{
  ColorMatrix out(m);
  for (std::int64_t i = 0; i < out.count(); ++i)
  {
    Rgba& c = out.data()[i];
    c = Rgba(std::fabs(c.r), std::fabs(c.g), std::fabs(c.b), std::fabs(c.a));
  }
  return out;
}

QImage CKrPerceptiveComparison::ToImageRGB(const ColorMatrix& m)
{
  QImage image(int(m.width()), int(m.height()), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
    {
      const Rgba& c = m.at(x, y);
      // Spreads alpha evenly over the three visible channels. The factor 0.75 brings the full
      // range back to a byte: with all four channels at 255, (255 + 85) × 0.75 is 255.
      const float t = c.a / 3;
      image.setPixel(x, y, qRgb(int(low8((c.r + t) * 0.75f)), int(low8((c.g + t) * 0.75f)),
                                int(low8((c.b + t) * 0.75f))));
    }
  return image;
}

QImage CKrPerceptiveComparison::ToImageRGBA(const ColorMatrix& m)
{
  QImage image(int(m.width()), int(m.height()), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
    {
      const Rgba& c = m.at(x, y);
      // Here the channels go out unscaled, with alpha kept as a channel of its own.
      image.setPixel(x, y, (low8(c.a) << 24) | (low8(c.r) << 16) | (low8(c.g) << 8) | low8(c.b));
    }
  return image;
}

QImage CKrPerceptiveComparison::ToImageRGB(const GrayMatrix& m)
{
  QImage image(int(m.width()), int(m.height()), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
    {
      const int g = m.at(x, y).v;
      image.setPixel(x, y, qRgb(g, g, g));
    }
  return image;
}

ColorMatrix CKrPerceptiveComparison::Average(const QImage& source, int x0, int x1, int y0, int y1, int outW,
                                             int outH)
{
  return averageColor(source.width(), source.height(), x0, x1, y0, y1, outW, outH,
                      [&source](int x, int y) { return fromWord(source.pixel(x, y)); });
}

ColorMatrix CKrPerceptiveComparison::Average(const ColorMatrix& source, int x0, int x1, int y0, int y1, int outW,
                                             int outH)
{
  return averageColor(source.width(), source.height(), x0, x1, y0, y1, outW, outH,
                      [&source](int x, int y) { return source.at(x, y); });
}

// The running sum is kept in one byte, so a cell that gathers a few bright
// values among many dark ones stays dark.
GrayMatrix CKrPerceptiveComparison::Average(const GrayMatrix& source, int x0, int x1, int y0, int y1, int outW,
                                            int outH)
{
  if (!averagable(source.width(), source.height(), outW, outH))
    return GrayMatrix();
  GrayMatrix out(outW, outH);
  if (out.isEmpty())
    return out;
  const Windows wx = windows(x0, x1, int(source.width()), outW);
  const Windows wy = windows(y0, y1, int(source.height()), outH);
  for (int j = 0; j < outH; ++j)
    for (int i = 0; i < outW; ++i)
    {
      const double weight = 1.0 / double((wx.high[i] - wx.low[i] + 1) * (wy.high[j] - wy.low[j] + 1));
      unsigned char sum = 0;
      // The fraction is cut off at every addition, not once at the end. With a window of nine
      // cells, values below 9 add nothing, and nine cells of 255 add 28 each and end at 252.
      for (int y = wy.low[j]; y <= wy.high[j]; ++y)
        for (int x = wx.low[i]; x <= wx.high[i]; ++x)
          sum = static_cast<unsigned char>(static_cast<int>(source.at(x, y).v * weight + sum) & 0xFF);
      out.at(i, j).v = sum;
    }
  return out;
}

QImage CKrPerceptiveComparison::Scale(const QImage& image, double factor)
{
  // The truncated sizes form a box that the picture is fitted into with its proportions kept, so
  // one side may come out smaller than asked.
  return image.scaled(int(image.width() * factor), int(image.height() * factor), Qt::KeepAspectRatio,
                      Qt::SmoothTransformation);
}

ColorMatrix CKrPerceptiveComparison::Scale(const ColorMatrix& m, double factor)
{
  // The new sizes are truncated: 5 cells at a factor of 0.5 become 2. A side that reaches 0 gives
  // an empty matrix.
  return Average(m, 0, int(m.width()) - 1, 0, int(m.height()) - 1, int(m.width() * factor),
                 int(m.height() * factor));
}

// Of equal sums the last cell wins: the search runs from the last cell back.
void CKrPerceptiveComparison::Normalize(ColorMatrix& m)
{
  if (m.isEmpty())
    return;
  std::int64_t found = m.count() - 1;
  for (std::int64_t i = m.count() - 1; i >= 0; --i)
    if (m.data()[i].sum() > m.data()[found].sum())
      found = i;
  const Rgba& c = m.data()[found];
  // The largest channel of the cell with the greatest sum is brought to 255. Another cell may
  // still exceed that: if (100, 100, 100, 100) is found, a cell (200, 0, 0, 0) ends at 510. The
  // factor must be fixed before the loop, since c refers into the matrix being scaled.
  const float top = std::max(std::max(c.r, c.g), std::max(c.b, c.a));
  // An almost black matrix is left as it is, which avoids dividing by a value near zero.
  if (top < 0.0000000099f)
    return;
  const float factor = 255.0f / top;
  for (std::int64_t i = 0; i < m.count(); ++i)
    m.data()[i] = m.data()[i] * factor;
}

ColorMatrix CKrPerceptiveComparison::Blur(const ColorMatrix& m, int radius)
{
  if (m.isEmpty())
    return ColorMatrix();
  // gaussBlur_4 uses its source as working space and overwrites it, so it gets a copy and m stays
  // unchanged. After its three blurs the final values lie in the target.
  ColorMatrix scratch(m);
  ColorMatrix result(m.width(), m.height());
  if (scratch.isEmpty() || result.isEmpty())
    return ColorMatrix();
  gaussBlur_4(scratch.data(), result.data(), int(m.width()), int(m.height()), radius);
  return result;
}

// Gives n odd box widths whose successive blurs come close to a Gaussian of the given sigma. The
// first m boxes are wl wide and the rest wl + 2. For sigma 3 and n 3 the root of 37 truncates to
// 6, so wl is 5, wu is 7 and m is 1, giving 5, 7, 7.
std::vector<int> boxesForGauss(int sigma, int n)
{
  const int w = static_cast<int>(std::floor(std::sqrt(double(12 * sigma * sigma / n + 1))));
  // The widths must be odd so that each box has a centre and (width - 1) / 2 is a whole radius.
  const int wl = (w % 2 == 1) ? w : w - 1;
  const int wu = wl + 2;
  const int m = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4 * wl - 4);
  std::vector<int> sizes;
  for (int i = 0; i < n; ++i)
    sizes.push_back(i < m ? wl : wu);
  return sizes;
}
