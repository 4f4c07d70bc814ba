#include "KrThinStrokes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Each channel of x times a / 255, rounded as the raster engine rounds.
inline QRgb mulChannels(QRgb x, unsigned a)
{
  unsigned t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  unsigned u = ((x >> 8) & 0xff00ff) * a;
  u = (u + ((u >> 8) & 0xff00ff) + 0x800080);
  u &= 0xff00ff00;
  return u | t;
}

// Where a line is drawn beyond the clip on its minor axis, in pixels.
const double kMinorReach = 2.0;
// Added to minor coordinates near the clip to keep them positive.
const double kOffset = 65536.0;
// Beyond this (in 256ths of a pixel, offset) a place is no pixel near the clip.
const double kFarthest = 4.0 * kOffset * 256.0;
// Points this far within the clip's pixels give segments whose pixels all lie in it.
const double kInsideMargin = 3.0;

// The coverage of the two pixels across a step: alpha (0-255) is the far
// pixel's share; a step the line reaches only in part covers that part.
struct StepCover
{
  unsigned near, far;
};
inline StepCover stepCover(unsigned alpha, double reach)
{
  if (!(reach < 1.0))
    return {255 - alpha, alpha};
  const unsigned total = unsigned(reach * 255.0 + 0.5);
  const unsigned far = (alpha * total + 127) / 255;
  return {total - far, far};
}
} // namespace

namespace KrDisplay
{
// A segment along its major axis (x, or y when steep): the pixels from
// `from` to `to` along it, the minor coordinate minor0 + slope * (major - at),
// taken for pixel j at j + sample.
struct ThinStrokes::Span
{
  bool steep;
  double from, to;
  double at, minor0, slope;
  double sample;
  bool inside; // the minor coordinates within the clip all along
};

ThinStrokes::ThinStrokes(QImage& image, const QRect& clip)
    : m_bits(image.bits()), m_stride(image.bytesPerLine())
{
  const QRect shown = clip & image.rect();
  m_left = shown.left();
  m_top = shown.top();
  m_right = shown.right();
  m_bottom = shown.bottom();
}

bool ThinStrokes::fits(const QImage& image)
{
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Items change colour item by item among a few colours: the inks of the
// last kInkTables colours are kept.
void ThinStrokes::setColour(QRgb colour)
{
  const QRgb premultiplied = qPremultiply(colour);
  if (m_ink && premultiplied == m_colour)
    return;
  m_colour = premultiplied;
  if (!m_inks)
    m_inks.reset(new Inks[kInkTables]);
  for (int i = 0; i < m_inkCount; ++i)
    if (m_inkColours[i] == premultiplied)
    {
      m_ink = m_inks[i].at;
      return;
    }
  Inks& made = m_inks[m_nextInk];
  m_inkColours[m_nextInk] = premultiplied;
  m_nextInk = (m_nextInk + 1) % kInkTables;
  m_inkCount = std::min(m_inkCount + 1, kInkTables);
  // Coverage 255 gives the colour itself, 0 nothing.
  for (unsigned cover = 0; cover < 256; ++cover)
    made.at[cover] = mulChannels(premultiplied, cover);
  m_ink = made.at;
}

namespace
{
// The ink at the coverage over the pixel. A pixel times 255 / 255 comes out
// as it was: coverage 0 writes it back unchanged.
inline __attribute__((always_inline)) void blendInk(const QRgb* inks, std::uint8_t* at, unsigned cover)
{
  QRgb* pixel = reinterpret_cast<QRgb*>(at);
  const QRgb ink = inks[cover];
  *pixel = ink + mulChannels(*pixel, 255 - qAlpha(ink));
}
} // namespace

inline void ThinStrokes::blendAt(std::uint8_t* at, unsigned cover)
{
  if (cover == 0)
    return;
  blendInk(m_ink, at, cover);
}

inline __attribute__((always_inline)) ThinStrokes::Span ThinStrokes::spanOf(const QPointF& from, const QPointF& to, bool capFrom, bool capTo) const
{
  const double dx = to.x() - from.x(), dy = to.y() - from.y();
  const bool steep = std::abs(dy) > std::abs(dx);
  double a0 = steep ? from.y() : from.x(), a1 = steep ? to.y() : to.x();
  double b0 = steep ? from.x() : from.y(), b1 = steep ? to.x() : to.y();
  if (a0 > a1)
  {
    std::swap(a0, a1);
    std::swap(b0, b1);
    std::swap(capFrom, capTo);
  }
  Span span;
  span.steep = steep;
  span.slope = a1 > a0 ? (b1 - b0) / (a1 - a0) : 0.0;
  span.at = a0;
  span.minor0 = b0;
  span.inside = std::min(b0, b1) >= (steep ? m_left : m_top) && std::max(b0, b1) <= (steep ? m_right : m_bottom);
  span.from = a0 - (capFrom ? 0.5 : 0.0);
  span.to = a1 + (capTo ? 0.5 : 0.0);
  // As the raster engine samples: a capped start moves the samples half a
  // pixel from the pixels' centres, toward the nearer whole coordinate.
  span.sample = capFrom ? (a0 - std::floor(a0) < 0.5 ? 1.0 : 0.0) : 0.5;
  return span;
}

void ThinStrokes::line(const QPointF& from, const QPointF& to, bool capFrom, bool capTo)
{
  const double dx = to.x() - from.x(), dy = to.y() - from.y();
  if (!std::isfinite(dx) || !std::isfinite(dy))
    return;
  // Wholly beyond the clip, caps and the pixels across the line included.
  if (std::max(from.x(), to.x()) < m_left - kMinorReach || std::min(from.x(), to.x()) > m_right + 1.0 + kMinorReach ||
      std::max(from.y(), to.y()) < m_top - kMinorReach || std::min(from.y(), to.y()) > m_bottom + 1.0 + kMinorReach)
    return;
  walk(spanOf(from, to, capFrom, capTo));
}

inline void ThinStrokes::insideLine(const QPointF& from, const QPointF& to, bool capFrom, bool capTo)
{
  walkInside(spanOf(from, to, capFrom, capTo));
}

// The steps reach a pixel and a half beyond a segment's ends along it (a
// cap and the sample), so its pixels lie at most two beyond them across it.
bool ThinStrokes::wellInside(const QPointF* points, size_t count) const
{
  const double left = m_left + kInsideMargin, right = m_right - kInsideMargin;
  const double top = m_top + kInsideMargin, bottom = m_bottom - kInsideMargin;
  for (size_t i = 0; i < count; ++i)
    // Written so that a NaN fails.
    if (!(points[i].x() >= left && points[i].x() <= right && points[i].y() >= top && points[i].y() <= bottom))
      return false;
  return true;
}

// Each pixel step along the major axis covers the two pixels across the line
// nearest to it by its distance from their centres, and the steps at the
// ends by the part of the step the line reaches.
void ThinStrokes::walk(const Span& s)
{
  const int majorLo = s.steep ? m_top : m_left, majorHi = s.steep ? m_bottom : m_right;
  const int minorLo = s.steep ? m_left : m_top, minorHi = s.steep ? m_right : m_bottom;
  double lo = std::max(s.from, double(majorLo)), hi = std::min(s.to, majorHi + 1.0);
  if (!s.inside && s.slope != 0.0)
  {
    // Only where the minor coordinate is near the clip.
    double m0 = s.at + (minorLo - kMinorReach - s.minor0) / s.slope;
    double m1 = s.at + (minorHi + 1.0 + kMinorReach - s.minor0) / s.slope;
    if (m0 > m1)
      std::swap(m0, m1);
    lo = std::max(lo, m0);
    hi = std::min(hi, m1);
  }
  if (!(lo < hi))
    return;
  // Both at or beyond the clip's start, which is never negative.
  const int first = int(lo), whole = int(hi), last = whole < hi ? whole : whole - 1;
  // The minor coordinate of step j, less half a pixel, in 256ths of a pixel
  // and offset to stay positive: its pixel and the coverage of the next.
  const double base = (s.minor0 + s.slope * (s.sample - s.at) - 0.5 + kOffset) * 256.0;
  const double slope = s.slope * 256.0;
  // Steps across the pixels of the line and along it.
  const qsizetype across = s.steep ? 4 : m_stride, along = s.steep ? m_stride : 4;
  for (int j = first; j <= last; ++j)
  {
    const double reach = std::min(s.to, j + 1.0) - std::max(s.from, double(j));
    if (reach <= 0.0)
      continue;
    const double place = base + slope * j;
    if (!(place >= 0.0 && place < kFarthest))
      continue; // lost to rounding on a line of a far greater reach
    const std::int64_t at = std::int64_t(place);
    const int i = int(at >> 8) - int(kOffset);
    const StepCover cover = stepCover(unsigned(at & 255), reach);
    const qsizetype offset = qsizetype(j) * along + qsizetype(i) * across;
    if (i >= minorLo && i <= minorHi)
      blendAt(m_bits + offset, cover.near);
    if (i + 1 >= minorLo && i + 1 <= minorHi)
      blendAt(m_bits + offset + across, cover.far);
  }
}

// As walk, for a span whose pixels all lie within the clip: the steps at
// the two ends take part of a pixel, those between a whole one.
void ThinStrokes::walkInside(const Span& s)
{
  if (s.steep)
    walkInsideAlong<true>(s);
  else
    walkInsideAlong<false>(s);
}

template <bool kSteep>
inline void ThinStrokes::walkInsideAlong(const Span& s)
{
  if (!(s.from < s.to))
    return;
  const int first = int(s.from), whole = int(s.to), last = whole < s.to ? whole : whole - 1;
  const double base = (s.minor0 + s.slope * (s.sample - s.at) - 0.5 + kOffset) * 256.0;
  const double slope = s.slope * 256.0;
  const qsizetype across = kSteep ? 4 : m_stride, along = kSteep ? m_stride : 4;
  // Held apart from the object: the pixels written are not read as its fields.
  std::uint8_t* const bits = m_bits;
  const QRgb* const inks = m_ink;
  const auto pixelOf = [&](int j, std::int64_t at) __attribute__((always_inline)) {
    return bits + qsizetype(j) * along + qsizetype(int(at >> 8) - int(kOffset)) * across;
  };
  // Inlined: most segments of small curves are one or two steps, their ends.
  const auto endStep = [&](int j) __attribute__((always_inline)) {
    const std::int64_t at = std::int64_t(base + slope * j);
    const StepCover cover = stepCover(unsigned(at & 255), std::min(s.to, j + 1.0) - std::max(s.from, double(j)));
    std::uint8_t* const pixel = pixelOf(j, at);
    blendInk(inks, pixel, cover.near);
    blendInk(inks, pixel + across, cover.far);
  };
  endStep(first);
  for (int j = first + 1; j < last; ++j)
  {
    const std::int64_t at = std::int64_t(base + slope * j);
    const unsigned alpha = unsigned(at & 255);
    std::uint8_t* const pixel = pixelOf(j, at);
    blendInk(inks, pixel, 255 - alpha);
    blendInk(inks, pixel + across, alpha);
  }
  if (last > first)
    endStep(last);
}

void ThinStrokes::lines(const QLineF* first, size_t count)
{
  for (size_t i = 0; i < count; ++i)
  {
    const QPointF ends[2] = {first[i].p1(), first[i].p2()};
    if (wellInside(ends, 2))
      insideLine(ends[0], ends[1], true, true);
    else
      line(ends[0], ends[1], true, true);
  }
}

void ThinStrokes::polyline(const QPointF* points, size_t count, bool closed)
{
  if (count < 2)
    return;
  const bool inside = wellInside(points, count);
  // Near the clip, the segments well inside it still go unchecked.
  const auto segment = [&](const QPointF& from, const QPointF& to, bool capFrom, bool capTo) {
    const QPointF ends[2] = {from, to};
    if (inside || wellInside(ends, 2))
      insideLine(from, to, capFrom, capTo);
    else
      line(from, to, capFrom, capTo);
  };
  for (size_t i = 0; i + 1 < count; ++i)
    segment(points[i], points[i + 1], !closed && i == 0, !closed && i + 2 == count);
  if (closed && points[count - 1] != points[0])
    segment(points[count - 1], points[0], false, false);
}
} // namespace KrDisplay
