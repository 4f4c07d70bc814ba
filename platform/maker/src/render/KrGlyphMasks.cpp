#include "KrGlyphMasks.h"

#include "KrTextLayout.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace
{
// Sizes below this many pixels step by a quarter pixel, above by kRatio.
const double kFineSizes = 16.0;
const double kRatio = 1.015;
// Masks kept at most, in bytes, before all are dropped.
const size_t kBudget = size_t(64) << 20;
} // namespace

namespace KrText
{
int sizeStep(double pixels)
{
  if (pixels < kFineSizes)
    return std::max(1, int(std::lround(pixels * 4.0)));
  return int(kFineSizes * 4.0) + int(std::lround(std::log(pixels / kFineSizes) / std::log(kRatio)));
}

double stepSize(int step)
{
  const int fine = int(kFineSizes * 4.0);
  return step <= fine ? step / 4.0 : kFineSizes * std::pow(kRatio, step - fine);
}

std::uint64_t GlyphMasks::key(int face, quint32 glyph, int phase, int stepX, int stepY)
{
  return (std::uint64_t(face & 0xff) << 56) | (std::uint64_t(glyph & 0x3fffff) << 34) |
         (std::uint64_t(phase & 3) << 32) | (std::uint64_t(stepX & 0xffff) << 16) | std::uint64_t(stepY & 0xffff);
}

const Mask* GlyphMasks::mask(std::uint64_t key, const QPainterPath& outline, int phase, int stepX, int stepY)
{
  {
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_masks.find(key);
    if (found != m_masks.end())
      return found->second.get();
  }
  // A 64th of a pixel into the quarter, as the raster engine rasterises its glyphs.
  std::unique_ptr<Mask> made = rasterise(outline, stepSize(stepX) / kFontPixels, stepSize(stepY) / kFontPixels,
                                         double(phase) / kPhases + 1.0 / 64.0);
  std::lock_guard<std::mutex> hold(m_lock);
  auto placed = m_masks.emplace(key, nullptr);
  if (placed.second)
  {
    m_bytes += sizeof(Mask) + 64 + size_t(made->width) * size_t(made->height);
    placed.first->second = std::move(made);
  }
  return placed.first->second.get();
}

void GlyphMasks::prepare(size_t threads)
{
  while (m_known.size() < threads)
    m_known.emplace_back(new KnownMasks);
  if (m_bytes <= kBudget)
    return;
  for (const std::unique_ptr<KnownMasks>& known : m_known)
    known->clear();
  m_masks.clear();
  m_bytes = 0;
}

namespace
{
size_t slotOf(std::uint64_t key, size_t size) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & (size - 1); }
} // namespace

KnownMasks::KnownMasks() : m_seen(1024, Seen{0, nullptr}) {}

bool KnownMasks::find(std::uint64_t key, const Mask*& mask) const
{
  for (size_t slot = slotOf(key, m_seen.size()); m_seen[slot].key != 0; slot = (slot + 1) & (m_seen.size() - 1))
    if (m_seen[slot].key == key)
    {
      mask = m_seen[slot].mask;
      return true;
    }
  return false;
}

void KnownMasks::add(std::uint64_t key, const Mask* mask)
{
  if (2 * (m_count + 1) > m_seen.size())
  {
    std::vector<Seen> old(m_seen.size() * 2, Seen{0, nullptr});
    old.swap(m_seen);
    m_count = 0;
    for (const Seen& seen : old)
      if (seen.key != 0)
        add(seen.key, seen.mask);
  }
  size_t slot = slotOf(key, m_seen.size());
  while (m_seen[slot].key != 0)
    slot = (slot + 1) & (m_seen.size() - 1);
  m_seen[slot] = Seen{key, mask};
  ++m_count;
}

void KnownMasks::clear()
{
  m_seen.assign(1024, Seen{0, nullptr});
  m_count = 0;
}

std::unique_ptr<Mask> rasterise(const QPainterPath& outline, double sx, double sy, double shift)
{
  std::unique_ptr<Mask> mask(new Mask);
  QPainterPath scaled = QTransform(sx, 0.0, 0.0, sy, shift, 0.0).map(outline);
  scaled.setFillRule(Qt::WindingFill);
  const QRectF bounds = scaled.boundingRect();
  if (scaled.isEmpty() || bounds.isEmpty())
    return mask;
  // A pixel more each way for the antialiased edge.
  mask->left = int(std::floor(bounds.left())) - 1;
  mask->top = int(std::floor(bounds.top())) - 1;
  mask->width = int(std::ceil(bounds.right())) + 1 - mask->left;
  mask->height = int(std::ceil(bounds.bottom())) + 1 - mask->top;
  QImage coverage(mask->width, mask->height, QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(-mask->left, -mask->top);
    painter.fillPath(scaled, Qt::black);
  }
  // Only the rows and columns with some coverage are kept.
  int x0 = coverage.width(), x1 = -1, y0 = coverage.height(), y1 = -1;
  for (int y = 0; y < coverage.height(); ++y)
    for (int x = 0; x < coverage.width(); ++x)
      if (coverage.constScanLine(y)[x] != 0)
      {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < x0)
  {
    mask->width = mask->height = 0;
    return mask;
  }
  mask->left += x0;
  mask->top += y0;
  mask->width = x1 + 1 - x0;
  mask->height = y1 + 1 - y0;
  mask->alpha.reset(new std::uint8_t[size_t(mask->width) * size_t(mask->height)]);
  for (int y = 0; y < mask->height; ++y)
    std::copy(coverage.constScanLine(y0 + y) + x0, coverage.constScanLine(y0 + y) + x0 + mask->width,
              mask->alpha.get() + size_t(y) * size_t(mask->width));
  return mask;
}
} // namespace KrText
