/*
 * Turns glyph outlines into coverage masks and keeps them for reuse. A size is rounded to a step,
 * and the steps, face, glyph and phase are packed into one key. The shared table makes a missing
 * mask through rasterise and owns it, while each thread's table holds plain pointers to such
 * masks. Dropping masks therefore has to empty the threads' tables too, and must happen while no
 * thread draws.
 */
#include "KrGlyphMasks.h"

#include "KrTextLayout.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <new>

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
  // 10.1 pixels give step 40, which stepSize turns back into 10.0. The least step is 1, since 0 in
  // the size bits could make a key of 0, the mark of an empty slot.
  if (pixels < kFineSizes)
    return std::max(1, int(std::lround(pixels * 4.0)));
  // Goes on from step 64, where the quarter pixels end: 32 pixels give 64 + 47 = 111, which
  // stepSize turns back into about 32.2.
  return int(kFineSizes * 4.0) + int(std::lround(std::log(pixels / kFineSizes) / std::log(kRatio)));
}

double stepSize(int step)
{
  const int fine = int(kFineSizes * 4.0);
  return step <= fine ? step / 4.0 : kFineSizes * std::pow(kRatio, step - fine);
}

void MaskFree::operator()(Mask* mask) const
{
  // The mask was built in a raw block larger than its type, so it is destroyed by hand and the
  // block released separately; a plain delete would not match the allocation.
  mask->~Mask();
  ::operator delete(mask);
}

MaskPtr makeMask(int left, int top, int width, int height)
{
  // Rounds up to a multiple of eight: a width of 13 gives 16, and 16 stays 16.
  const int stride = (std::max(width, 0) + 7) & ~7;
  const size_t bytes = size_t(stride) * size_t(std::max(height, 0));
  MaskPtr mask(new (::operator new(sizeof(Mask) + bytes)) Mask);
  mask->left = left;
  mask->top = top;
  mask->width = width;
  mask->height = height;
  mask->stride = stride;
  std::fill(mask->alpha(), mask->alpha() + bytes, std::uint8_t(0));
  return mask;
}

std::uint64_t GlyphMasks::key(int face, quint32 glyph, int phase, int stepX, int stepY)
{
  // From the top: 8 bits of face, 22 of glyph, 2 of phase and 16 for each step. A value must fit
  // its field, or different glyphs would share a key.
  return (std::uint64_t(face & 0xff) << 56) | (std::uint64_t(glyph & 0x3fffff) << 34) |
         (std::uint64_t(phase & 3) << 32) | (std::uint64_t(stepX & 0xffff) << 16) | std::uint64_t(stepY & 0xffff);
}

GlyphMasks::Part& GlyphMasks::partOf(std::uint64_t key)
{
  // The product's top six bits pick one of the 64 parts, so keys that differ only in low bits
  // still spread out.
  return m_parts[size_t((key * 0x9E3779B97F4A7C15ull) >> 58) % kParts];
}

size_t GlyphMasks::size() const
{
  // Takes no lock, so call it while no thread adds masks.
  size_t count = 0;
  for (const Part& part : m_parts)
    count += part.masks.size();
  return count;
}

const Mask* GlyphMasks::mask(std::uint64_t key, const QPainterPath& outline, int phase, int stepX, int stepY)
{
  Part& part = partOf(key);
  {
    std::lock_guard<std::mutex> hold(part.lock);
    auto found = part.masks.find(key);
    if (found != part.masks.end())
      return found->second.get();
  }
  // A 64th of a pixel into the quarter, as the raster engine rasterises its glyphs.
  MaskPtr made = rasterise(outline, stepSize(stepX) / kFontPixels, stepSize(stepY) / kFontPixels,
                                         double(phase) / kPhases + 1.0 / 64.0);
  // Another thread may have made the same mask meanwhile. The first one placed stays, as its
  // pointer may already be in use, and the later one is freed uncounted.
  std::lock_guard<std::mutex> hold(part.lock);
  auto placed = part.masks.emplace(key, nullptr);
  if (placed.second)
  {
    m_bytes += sizeof(Mask) + 64 + size_t(made->stride) * size_t(made->height);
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
  // These tables point into the masks freed next.
  for (const std::unique_ptr<KnownMasks>& known : m_known)
    known->clear();
  for (Part& part : m_parts)
    part.masks.clear();
  m_bytes = 0;
}

namespace
{
// The size must be a power of two for the mask to work as a remainder.
size_t slotOf(std::uint64_t key, size_t size) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & (size - 1); }
} // namespace

KnownMasks::KnownMasks() : m_seen(1024, Seen{0, nullptr}), m_sizeSlots(256, SizeSlot{0, nullptr}) {}

bool KnownMasks::find(std::uint64_t key, const Mask*& mask) const
{
  // The table is at most half full, so the probe reaches an empty slot and ends.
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
  // With 1024 slots the 513th key doubles the table. Slots depend on the length, so the old
  // entries are added afresh and counted again from 0.
  if (2 * (m_count + 1) > m_seen.size())
  {
    std::vector<Seen> old(m_seen.size() * 2, Seen{0, nullptr});
    old.swap(m_seen);
    m_count = 0;
    for (const Seen& seen : old)
      if (seen.key != 0)
        add(seen.key, seen.mask);
  }
  // Does not look for the key, so add only after find returned false; a repeat would take a second
  // slot.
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
  m_sizeSlots.assign(256, SizeSlot{0, nullptr});
  m_sizes.clear();
  // No size key equals this, because size keys have zero glyph and phase bits.
  m_lastSize = ~std::uint64_t(0);
  m_last = nullptr;
}

void KnownMasks::addSize(std::uint64_t key, SizeMasks* sizes)
{
  // The new table is already in m_sizes when size calls this, so the 128th one doubles the 256
  // slots.
  if (2 * (m_sizes.size() + 1) > m_sizeSlots.size())
  {
    std::vector<SizeSlot> old(m_sizeSlots.size() * 2, SizeSlot{0, nullptr});
    old.swap(m_sizeSlots);
    for (const SizeSlot& slot : old)
      if (slot.key != 0)
        addSize(slot.key, slot.sizes);
  }
  size_t slot = slotOf(key, m_sizeSlots.size());
  while (m_sizeSlots[slot].key != 0)
    slot = (slot + 1) & (m_sizeSlots.size() - 1);
  m_sizeSlots[slot] = SizeSlot{key, sizes};
}

SizeMasks& KnownMasks::size(int face, int stepX, int stepY)
{
  const std::uint64_t key = GlyphMasks::key(face, 0, 0, stepX, stepY);
  if (key == m_lastSize)
    return *m_last;
  size_t slot = slotOf(key, m_sizeSlots.size());
  while (m_sizeSlots[slot].key != 0 && m_sizeSlots[slot].key != key)
    slot = (slot + 1) & (m_sizeSlots.size() - 1);
  if (m_sizeSlots[slot].key == key)
    m_last = m_sizeSlots[slot].sizes;
  else
  {
    // Held by pointer, so the slots, m_last and references given out stay valid as m_sizes grows.
    m_sizes.emplace_back(new SizeMasks);
    m_last = m_sizes.back().get();
    addSize(key, m_last);
  }
  m_lastSize = key;
  return *m_last;
}

const Mask* KnownMasks::none()
{
  // Known by its address alone. No coverage follows it in memory, so alpha must not be read.
  static const Mask empty;
  return &empty;
}

namespace
{
// An image of coverage kept by each thread that rasterises, with its
// painter begun: begun once a thread rather than once a mask.
class Scratch
{
public:
  // The top left width x height pixels, cleared, and a painter on the image.
  QPainter& cleared(int width, int height)
  {
    if (width > m_image.width() || height > m_image.height())
    {
      // The painter has to let go of the image before it is replaced.
      if (m_painter.isActive())
        m_painter.end();
      m_image = QImage(std::max(width, m_image.width()), std::max(height, m_image.height()), QImage::Format_Alpha8);
    }
    if (!m_painter.isActive())
    {
      m_painter.begin(&m_image);
      m_painter.setRenderHint(QPainter::Antialiasing, true);
    }
    for (int y = 0; y < height; ++y)
      std::fill_n(m_image.scanLine(y), width, uchar(0));
    return m_painter;
  }
  const uchar* row(int y) const { return m_image.constScanLine(y); }

private:
  // Declared before the painter, so that it is destroyed after it.
  QImage m_image = QImage(64, 64, QImage::Format_Alpha8);
  QPainter m_painter;
};
} // namespace

MaskPtr rasterise(const QPainterPath& outline, double sx, double sy, double shift)
{
  QPainterPath scaled = QTransform(sx, 0.0, 0.0, sy, shift, 0.0).map(outline);
  // Overlapping contours of the same direction stay filled instead of cancelling out.
  scaled.setFillRule(Qt::WindingFill);
  const QRectF bounds = scaled.boundingRect();
  if (scaled.isEmpty() || bounds.isEmpty())
    return makeMask(0, 0, 0, 0);
  // A pixel more each way for the antialiased edge.
  const int left = int(std::floor(bounds.left())) - 1;
  const int top = int(std::floor(bounds.top())) - 1;
  // Bounds from 2.3 to 9.6 give left 1 and width 10, pixels 1 to 10.
  const int width = int(std::ceil(bounds.right())) + 1 - left, height = int(std::ceil(bounds.bottom())) + 1 - top;
  thread_local Scratch scratch;
  QPainter& painter = scratch.cleared(width, height);
  // The painter still carries the shift of the glyph before.
  painter.resetTransform();
  painter.translate(-left, -top);
  painter.fillPath(scaled, Qt::black);
  // Only the rows and columns with some coverage are kept.
  int x0 = width, x1 = -1, y0 = height, y1 = -1;
  for (int y = 0; y < height; ++y)
  {
    const uchar* row = scratch.row(y);
    for (int x = 0; x < width; ++x)
      if (row[x] != 0)
      {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < x0)
    return makeMask(left, top, 0, 0);
  // Moving the corner by the trimmed columns and rows keeps the glyph in place.
  MaskPtr mask = makeMask(left + x0, top + y0, x1 + 1 - x0, y1 + 1 - y0);
  // Copied by rows because the two strides differ; the bytes beyond the width stay 0 from
  // makeMask.
  for (int y = 0; y < mask->height; ++y)
    std::copy(scratch.row(y0 + y) + x0, scratch.row(y0 + y) + x0 + mask->width,
              mask->alpha() + size_t(y) * size_t(mask->stride));
  return mask;
}
} // namespace KrText
