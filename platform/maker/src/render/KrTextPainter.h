// Draws laid-out texts into one image (a band of a frame) on the thread
// that draws it, placed as the painter places its texts: texts along the
// device's x axis from glyph masks blended into the pixels, turned or large
// ones as filled outlines. No font is touched here.
#pragma once

#include "KrGlyphMasks.h"
#include "KrTextLayout.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>


class QPainter;

namespace KrPaint
{
struct TextRun;
}

namespace KrText
{
struct CoverRows;

// What painting reads of a laid-out run: its size and alignment and its glyphs.
struct Lines
{
  double height = 0.0;
  double widthFactor = 1.0;
  double lineStep = 0.0;
  double alignX = 0.0;
  double alignY = 0.0;
  bool mirrored = false; // turned over its baseline
  const Face* face = nullptr;
  const Place* places = nullptr;
  std::uint32_t count = 0; // entries of places
  std::uint32_t lines = 0;
  static Lines of(const KrPaint::TextRun& run, const Layout& layout);
};

class TextPainter
{
public:
  // painter draws on image, clipped to clip; known holds the masks this thread met.
  TextPainter(GlyphMasks& masks, KnownMasks& known, QImage& image, QPainter& painter, const QRect& clip,
              bool antialiased);

  // The run laid out as layout, its origin at base and one drawing unit
  // along its direction at base + along (device pixels), in colour.
  void paint(const KrPaint::TextRun& run, const Layout& layout, const QPointF& base, const QPointF& along,
             QRgb colour);
  void paint(const Lines& text, const QPointF& base, const QPointF& along, QRgb colour);

private:
  struct Placement;
  void paintMasks(const Lines& layout, const Placement& at, QRgb colour);
  void paintOutlines(const Lines& layout, const Placement& at, QRgb colour);
  // The masks of a run of glyphs at xs on the baseline y.
  static const int kRun = 16;
  void blendRun(const Mask* const* masks, const int* xs, int count, int y, QRgb colour);
  // Where the mask's rows at (x, y) go within the clip; false when nowhere.
  bool placed(const Mask& mask, int x, int y, CoverRows& rows) const;
  void blend(const Mask& mask, int x, int y, QRgb colour);
  const Mask* maskOf(const Face& face, quint32 glyph, int phase, int stepX, int stepY);
  const Mask* maskOf(SizeMasks& sizes, const Face& face, quint32 glyph, int phase, int stepX, int stepY);

  GlyphMasks& m_masks;
  QImage& m_image;
  QPainter& m_painter;
  QRect m_clip;
  bool m_antialiased;
  uchar* m_bits = nullptr;
  int m_stride = 0;
  KnownMasks& m_known;
};
} // namespace KrText
