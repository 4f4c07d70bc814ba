#include "KrTextPainter.h"

#include "KrPaintState.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A text turned by less than this (as a tangent) is drawn along the x axis.
const double kStraight = 1e-9;

// x * a + y * b for each channel, a + b being 255 (as the raster engine blends).
inline QRgb interpolate(QRgb x, unsigned a, QRgb y, unsigned b)
{
  unsigned t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  unsigned u = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
  u = (u + ((u >> 8) & 0xff00ff) + 0x800080);
  u &= 0xff00ff00;
  return u | t;
}

// The constants of blending four pixels of one colour.
struct FourSteps
{
  explicit FourSteps(QRgb colour)
      : zero(_mm_setzero_si128()), full(_mm_set1_epi16(255)), half(_mm_set1_epi16(128)),
        ink(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero)), solid(_mm_set1_epi32(int(colour)))
  {
  }
  __m128i zero, full, half, ink, solid;
};

// Blends four pixels by the four coverage bytes of four.
inline void blendFour(const FourSteps& k, std::uint32_t four, QRgb* pixel)
{
  if (four == 0)
    return;
  if (four == 0xffffffffu)
  {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), k.solid);
    return;
  }
  const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), k.zero);
  const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
  const __m128i alphas[2] = {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
  const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
  const __m128i halves[2] = {_mm_unpacklo_epi8(under, k.zero), _mm_unpackhi_epi8(under, k.zero)};
  __m128i out[2];
  for (int j = 0; j < 2; ++j)
  {
    // (under (255 - a) + ink a) / 255, rounded as the raster engine rounds.
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(halves[j], _mm_sub_epi16(k.full, alphas[j])),
                                _mm_mullo_epi16(k.ink, alphas[j]));
    sum = _mm_add_epi16(sum, k.half);
    out[j] = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_packus_epi16(out[0], out[1]));
}

// The pixels after the last whole four, one at a time.
inline void blendTail(const std::uint8_t* cover, QRgb* pixel, int count, QRgb colour)
{
  for (int i = 0; i < count; ++i)
  {
    const unsigned a = cover[i];
    if (a != 0)
      pixel[i] = a == 255 ? colour : interpolate(colour, a, pixel[i], 255 - a);
  }
}

// Blends colour into count pixels by the coverage, four pixels at a time.
void blendRow(const std::uint8_t* cover, QRgb* pixel, int count, QRgb colour)
{
  const FourSteps k(colour);
  int i = 0;
  for (; i + 4 <= count; i += 4)
  {
    std::uint32_t four;
    std::memcpy(&four, cover + i, 4);
    blendFour(k, four, pixel + i);
  }
  blendTail(cover + i, pixel + i, count - i, colour);
}

// As blendRow for rows of a mask (strides in bytes and pixels), eight pixels
// at a time where the processor has the wide steps.
__attribute__((target("avx2"))) void blendRowsWide(const std::uint8_t* cover, size_t coverStride, QRgb* pixel,
                                                   size_t pixelStride, int rows, int count, QRgb colour)
{
  const FourSteps k(colour);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
  const __m256i ink = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero);
  const __m256i solid = _mm256_set1_epi32(int(colour));
  const __m256i spread = _mm256_set1_epi32(0x01010101);
  for (int row = 0; row < rows; ++row, cover += coverStride, pixel += pixelStride)
  {
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
      std::uint64_t eight;
      std::memcpy(&eight, cover + i, 8);
      if (eight == 0)
        continue;
      __m256i* const at = reinterpret_cast<__m256i*>(pixel + i);
      if (eight == ~std::uint64_t(0))
      {
        _mm256_storeu_si256(at, solid);
        continue;
      }
      // Each pixel's coverage in its four bytes, then as words beside the
      // pixels' channels (the unpacking works within each half).
      const __m256i alpha = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(std::int64_t(eight))), spread);
      const __m256i alphas[2] = {_mm256_unpacklo_epi8(alpha, zero), _mm256_unpackhi_epi8(alpha, zero)};
      const __m256i under = _mm256_loadu_si256(at);
      const __m256i halves[2] = {_mm256_unpacklo_epi8(under, zero), _mm256_unpackhi_epi8(under, zero)};
      __m256i out[2];
      for (int j = 0; j < 2; ++j)
      {
        __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(halves[j], _mm256_sub_epi16(full, alphas[j])),
                                       _mm256_mullo_epi16(ink, alphas[j]));
        sum = _mm256_add_epi16(sum, half);
        out[j] = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
      }
      _mm256_storeu_si256(at, _mm256_packus_epi16(out[0], out[1]));
    }
    if (i + 4 <= count)
    {
      std::uint32_t four;
      std::memcpy(&four, cover + i, 4);
      blendFour(k, four, pixel + i);
      i += 4;
    }
    blendTail(cover + i, pixel + i, count - i, colour);
  }
}

// Whether the processor has the wide steps (asked once).
bool hasWideSteps()
{
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
} // namespace

namespace KrText
{
// Where the lines of a text go: text units (font pixels at kFontPixels, y
// down from the first baseline's block) to device pixels.
struct TextPainter::Placement
{
  double sx = 1.0, sy = 1.0; // device pixels of a text unit across and down
  double cosine = 1.0, sine = 0.0;
  QPointF base;
  double alignX = 0.0;
  double top = 0.0;  // the first baseline
  double step = 0.0; // baseline to baseline
  bool straight = true;

  QPointF device(double x, double y) const
  {
    const double u = x * sx, v = y * sy;
    return QPointF(base.x() + u * cosine - v * sine, base.y() + u * sine + v * cosine);
  }
};

TextPainter::TextPainter(GlyphMasks& masks, KnownMasks& known, QImage& image, QPainter& painter, const QRect& clip,
                         bool antialiased)
    : m_masks(masks), m_image(image), m_painter(painter), m_clip(clip & image.rect()), m_antialiased(antialiased),
      m_known(known)
{
  if (image.depth() == 32)
  {
    m_bits = image.bits();
    m_stride = image.bytesPerLine();
  }
}

void TextPainter::paint(const KrPaint::TextRun& run, const Layout& layout, const QPointF& base,
                        const QPointF& along, QRgb colour)
{
  const double unit = std::hypot(along.x(), along.y()); // pixels per drawing unit
  const double pixelHeight = run.height * unit;
  if (pixelHeight < 1.0 || !layout.face || layout.lines == 0)
    return;
  const double cap = layout.face->capHeight;
  const double scale = pixelHeight / cap;
  Placement at;
  at.sx = scale * run.widthFactor;
  at.sy = scale;
  at.cosine = along.x() / unit;
  at.sine = along.y() / unit;
  at.base = base;
  at.alignX = run.alignX;
  at.step = run.lineStep * unit / scale;
  const double block = cap + at.step * (layout.lines - 1);
  // alignY 1 puts the block's top at the origin, 0.5 its middle, 0 its bottom.
  at.top = -(1.0 - run.alignY) * block + cap;
  at.straight = std::fabs(along.y()) <= kStraight * std::fabs(along.x()) && along.x() > 0.0;
  const bool small = at.sx * kFontPixels <= kLargestMask && at.sy * kFontPixels <= kLargestMask;
  if (at.straight && small && m_bits)
    paintMasks(layout, at, colour);
  else
    paintOutlines(layout, at, colour);
}

// Keys are never 0: a laid-out glyph is never glyph 0.
const Mask* TextPainter::maskOf(const Face& face, quint32 glyph, int phase, int stepX, int stepY)
{
  const std::uint64_t key = GlyphMasks::key(face.index, glyph, phase, stepX, stepY);
  const Mask* mask = nullptr;
  if (m_known.find(key, mask))
    return mask;
  auto outline = face.outlines.find(glyph);
  if (outline != face.outlines.end())
    mask = m_masks.mask(key, outline->second, phase, stepX, stepY);
  m_known.add(key, mask);
  return mask;
}

// The mask through the thread's table of the size: most glyphs are found
// with one index.
const Mask* TextPainter::maskOf(SizeMasks& sizes, const Face& face, quint32 glyph, int phase, int stepX, int stepY)
{
  if (glyph >= SizeMasks::kDenseGlyphs)
    return maskOf(face, glyph, phase, stepX, stepY);
  const Mask*& slot = sizes.at(glyph, phase);
  if (!slot)
  {
    const Mask* made = maskOf(face, glyph, phase, stepX, stepY);
    slot = made ? made : KnownMasks::none();
  }
  return slot;
}

void TextPainter::paintMasks(const Layout& layout, const Placement& at, QRgb colour)
{
  const int stepX = sizeStep(at.sx * kFontPixels), stepY = sizeStep(at.sy * kFontPixels);
  SizeMasks& sizes = m_known.size(layout.face->index, stepX, stepY);
  const Place* place = layout.places.get();
  const Place* end = place + layout.count;
  for (std::uint32_t line = 0; place < end; ++line)
  {
    const std::uint32_t glyphs = place->glyph;
    const double x0 = at.base.x() + (-at.alignX * place->x) * at.sx;
    const int y = int(std::lround(at.base.y() + (at.top + line * at.step) * at.sy));
    ++place;
    for (std::uint32_t i = 0; i < glyphs && place < end; ++i, ++place)
    {
      // The whole pixel left of the glyph's origin and the quarter pixel into it.
      const double x = x0 + place->x * at.sx;
      const double whole = std::floor(x);
      const int phase = std::min(kPhases - 1, int((x - whole) * kPhases));
      blend(*maskOf(sizes, *layout.face, place->glyph, phase, stepX, stepY), int(whole), y, colour);
    }
  }
}

void TextPainter::blend(const Mask& mask, int x, int y, QRgb colour)
{
  const int left = x + mask.left, top = y + mask.top;
  const int x0 = std::max(left, m_clip.left()), x1 = std::min(left + mask.width, m_clip.right() + 1);
  const int y0 = std::max(top, m_clip.top()), y1 = std::min(top + mask.height, m_clip.bottom() + 1);
  if (x0 >= x1 || y0 >= y1)
    return;
  // Whole fours of the padded rows where they stay within the clip: no
  // coverage leaves a pixel as it is.
  const int most = std::min(left + mask.stride, m_clip.right() + 1) - x0;
  const int run = std::min((x1 - x0 + 3) & ~3, most);
  if (m_antialiased && hasWideSteps())
  {
    blendRowsWide(mask.alpha() + size_t(y0 - top) * size_t(mask.stride) + (x0 - left), size_t(mask.stride),
                  reinterpret_cast<QRgb*>(m_bits + size_t(y0) * size_t(m_stride)) + x0, size_t(m_stride) / 4,
                  y1 - y0, run, colour);
    return;
  }
  for (int row = y0; row < y1; ++row)
  {
    const std::uint8_t* cover = mask.alpha() + size_t(row - top) * size_t(mask.stride) + (x0 - left);
    QRgb* pixel = reinterpret_cast<QRgb*>(m_bits + size_t(row) * size_t(m_stride)) + x0;
    if (m_antialiased)
      blendRow(cover, pixel, run, colour);
    else
      for (int column = x0; column < x1; ++column, ++cover, ++pixel)
        if (*cover >= 128)
          *pixel = colour;
  }
}

void TextPainter::paintOutlines(const Layout& layout, const Placement& at, QRgb colour)
{
  QPainterPath text;
  text.setFillRule(Qt::WindingFill);
  const Place* place = layout.places.get();
  const Place* end = place + layout.count;
  for (std::uint32_t line = 0; place < end; ++line)
  {
    const std::uint32_t glyphs = place->glyph;
    const double x0 = -at.alignX * place->x;
    const double y = at.top + line * at.step;
    ++place;
    for (std::uint32_t i = 0; i < glyphs && place < end; ++i, ++place)
    {
      auto outline = layout.face->outlines.find(place->glyph);
      if (outline == layout.face->outlines.end())
        continue;
      const QPointF origin = at.device(x0 + place->x, y);
      const QTransform toDevice(at.sx * at.cosine, at.sx * at.sine, -at.sy * at.sine, at.sy * at.cosine, origin.x(),
                                origin.y());
      text.addPath(toDevice.map(outline->second));
    }
  }
  m_painter.save();
  m_painter.resetTransform();
  m_painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
  m_painter.fillPath(text, QColor::fromRgb(colour));
  m_painter.restore();
}
} // namespace KrText
