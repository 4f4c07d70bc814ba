#include "KrTextPainter.h"

#include "KrCoverBlend.h"
#include "KrPaintState.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A text turned by less than this (as a tangent) is drawn along the x axis.
const double kStraight = 1e-9;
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

Lines Lines::of(const KrPaint::TextRun& run, const Layout& layout)
{
  Lines lines;
  lines.height = run.height;
  lines.widthFactor = run.widthFactor;
  lines.lineStep = run.lineStep;
  lines.alignX = run.alignX;
  lines.alignY = run.alignY;
  lines.mirrored = run.mirrored;
  lines.face = layout.face;
  lines.places = layout.places.get();
  lines.count = layout.count;
  lines.lines = layout.lines;
  return lines;
}

void TextPainter::paint(const KrPaint::TextRun& run, const Layout& layout, const QPointF& base,
                        const QPointF& along, QRgb colour)
{
  paint(Lines::of(run, layout), base, along, colour);
}

void TextPainter::paint(const Lines& run, const QPointF& base, const QPointF& along, QRgb colour)
{
  const Lines& layout = run;
  const double unit = std::hypot(along.x(), along.y()); // pixels per drawing unit
  const double pixelHeight = run.height * unit;
  if (pixelHeight < 1.0 || !layout.face || layout.lines == 0)
    return;
  const double cap = layout.face->capHeight;
  const double scale = pixelHeight / cap;
  Placement at;
  at.sx = scale * run.widthFactor;
  at.sy = run.mirrored ? -scale : scale;
  at.cosine = along.x() / unit;
  at.sine = along.y() / unit;
  at.base = base;
  at.alignX = run.alignX;
  at.step = run.lineStep * unit / scale;
  const double block = cap + at.step * (layout.lines - 1);
  // alignY 1 puts the block's top at the origin, 0.5 its middle, 0 its bottom.
  at.top = -(1.0 - run.alignY) * block + cap;
  at.straight =
      std::fabs(along.y()) <= kStraight * std::fabs(along.x()) && along.x() > 0.0 && !run.mirrored;
  const bool small = at.sx * kFontPixels <= kLargestMask && scale * kFontPixels <= kLargestMask;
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

void TextPainter::paintMasks(const Lines& layout, const Placement& at, QRgb colour)
{
  const int stepX = sizeStep(at.sx * kFontPixels), stepY = sizeStep(at.sy * kFontPixels);
  SizeMasks& sizes = m_known.size(layout.face->index, stepX, stepY);
  const Place* place = layout.places;
  const Place* end = place + layout.count;
  // The masks of a run of glyphs are found (and fetched) before any is
  // blended, so that their loads from memory overlap.
  const Mask* masks[kRun];
  int xs[kRun];
  for (std::uint32_t line = 0; place < end; ++line)
  {
    const std::uint32_t glyphs = place->glyph;
    const double x0 = at.base.x() + (-at.alignX * place->x) * at.sx;
    const int y = int(std::lround(at.base.y() + (at.top + line * at.step) * at.sy));
    ++place;
    for (std::uint32_t i = 0; i < glyphs && place < end;)
    {
      int found = 0;
      for (; found < kRun && i < glyphs && place < end; ++i, ++place, ++found)
      {
        // The whole pixel left of the glyph's origin and the quarter pixel into it.
        const double x = x0 + place->x * at.sx;
        const double whole = std::floor(x);
        const int phase = std::min(kPhases - 1, int((x - whole) * kPhases));
        // Most glyphs are met before: their slot is read here, not through a call.
        const size_t slot = size_t(place->glyph) * kPhases + size_t(phase);
        const Mask* mask = place->glyph < SizeMasks::kDenseGlyphs && slot < sizes.byGlyph.size() ? sizes.byGlyph[slot]
                                                                                                  : nullptr;
        if (!mask)
          mask = maskOf(sizes, *layout.face, place->glyph, phase, stepX, stepY);
        // The header and the first rows (a mask of up to 20 pixels takes a few lines).
        __builtin_prefetch(mask);
        __builtin_prefetch(reinterpret_cast<const char*>(mask) + 64);
        masks[found] = mask;
        xs[found] = int(whole);
      }
      blendRun(masks, xs, found, y, colour);
    }
  }
}

// Whole eights of the padded rows where they stay within the clip: no
// coverage leaves a pixel as it is.
bool TextPainter::placed(const Mask& mask, int x, int y, CoverRows& rows) const
{
  const int left = x + mask.left, top = y + mask.top;
  const int x0 = std::max(left, m_clip.left()), x1 = std::min(left + mask.width, m_clip.right() + 1);
  const int y0 = std::max(top, m_clip.top()), y1 = std::min(top + mask.height, m_clip.bottom() + 1);
  if (x0 >= x1 || y0 >= y1)
    return false;
  const int most = std::min(left + mask.stride, m_clip.right() + 1) - x0;
  rows.cover = mask.alpha() + size_t(y0 - top) * size_t(mask.stride) + (x0 - left);
  rows.coverStride = size_t(mask.stride);
  rows.pixel = reinterpret_cast<QRgb*>(m_bits + size_t(y0) * size_t(m_stride)) + x0;
  rows.rows = y1 - y0;
  rows.count = std::min((x1 - x0 + 7) & ~7, most);
  return true;
}

void TextPainter::blendRun(const Mask* const* masks, const int* xs, int count, int y, QRgb colour)
{
  if (!m_antialiased)
  {
    for (int k = 0; k < count; ++k)
      if (masks[k])
        blend(*masks[k], xs[k], y, colour);
    return;
  }
  CoverRows rows[kRun];
  int placedCount = 0;
  for (int k = 0; k < count; ++k)
    if (masks[k] && placed(*masks[k], xs[k], y, rows[placedCount]))
      ++placedCount;
  blendCoverRuns(rows, placedCount, size_t(m_stride) / 4, colour);
}

// Without antialiasing: the pixels half covered or more take the colour.
void TextPainter::blend(const Mask& mask, int x, int y, QRgb colour)
{
  const int left = x + mask.left, top = y + mask.top;
  const int x0 = std::max(left, m_clip.left()), x1 = std::min(left + mask.width, m_clip.right() + 1);
  const int y0 = std::max(top, m_clip.top()), y1 = std::min(top + mask.height, m_clip.bottom() + 1);
  for (int row = y0; row < y1; ++row)
  {
    const std::uint8_t* cover = mask.alpha() + size_t(row - top) * size_t(mask.stride) + (x0 - left);
    QRgb* pixel = reinterpret_cast<QRgb*>(m_bits + size_t(row) * size_t(m_stride)) + x0;
    for (int column = x0; column < x1; ++column, ++cover, ++pixel)
      if (*cover >= 128)
        *pixel = colour;
  }
}

void TextPainter::paintOutlines(const Lines& layout, const Placement& at, QRgb colour)
{
  QPainterPath text;
  text.setFillRule(Qt::WindingFill);
  const Place* place = layout.places;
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
