// One-pixel antialiased lines written straight into a 32-bit image (RGB32 or
// ARGB32 premultiplied) within a clip: what the raster engine draws for a
// cosmetic pen, without its general stroker.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace KrDisplay
{
class ThinStrokes
{
public:
  ThinStrokes(QImage& image, const QRect& clip);

  // Whether the strokes can draw into image.
  static bool fits(const QImage& image);

  // The colour of what follows, not premultiplied (its alpha blends).
  void setColour(QRgb colour);

  // A segment; a cap reaches half a pixel beyond its end.
  void line(const QPointF& from, const QPointF& to, bool capFrom, bool capTo);
  // Each line capped at both ends, as a cosmetic pen's lines.
  void lines(const QLineF* first, size_t count);
  // Joined segments: capped at the two ends when open, not when closed.
  void polyline(const QPointF* points, size_t count, bool closed);

private:
  struct Span;
  // The colour at each coverage (premultiplied), for a colour set lately.
  struct Inks
  {
    QRgb at[256];
  };
  static constexpr int kInkTables = 16;
  void blendAt(std::uint8_t* pixel, unsigned cover);
  void walk(const Span& span);
  // Whether every pixel the joined segments through the points may touch
  // lies within the clip (no point is then lost to rounding or culling).
  bool wellInside(const QPointF* points, size_t count) const;
  Span spanOf(const QPointF& from, const QPointF& to, bool capFrom, bool capTo) const;
  // A segment well inside the clip: the same pixels as walk, unchecked.
  void walkInside(const Span& span);
  template <bool kSteep>
  void walkInsideAlong(const Span& span);
  void insideLine(const QPointF& from, const QPointF& to, bool capFrom, bool capTo);

  std::uint8_t* m_bits;
  qsizetype m_stride;
  int m_left, m_top, m_right, m_bottom; // the clip, inclusive
  QRgb m_colour = 0;                    // premultiplied
  std::unique_ptr<Inks[]> m_inks;       // kInkTables of them, made with the first colour
  QRgb m_inkColours[kInkTables];        // theirs, side by side for the search
  const QRgb* m_ink = nullptr;          // those of m_colour
  int m_inkCount = 0, m_nextInk = 0;
};
} // namespace KrDisplay
