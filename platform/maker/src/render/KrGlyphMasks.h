// Glyphs rasterised once for each size they are drawn at (the size rounded
// to a quarter pixel, above 16 pixels to 1.5 %) and each quarter pixel they
// start at across (as the raster engine places glyphs), as coverage masks shared by
// the threads that draw: a thread looks a mask up under a short lock only the
// first time it meets it in a frame, and rasterises it outside the lock.
#pragma once

#include <QPainterPath>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace KrText
{
// Coverage of one glyph at one size; its top left corner is (left, top)
// pixels from the whole pixel left of the glyph's origin. The coverage
// (height rows top down, each width bytes and none beyond stride, a whole
// number of eights) follows the header in the same block, so that drawing a
// glyph touches one block and blends whole eights of pixels.
struct Mask
{
  int left = 0, top = 0;
  int width = 0, height = 0;
  int stride = 0;
  const std::uint8_t* alpha() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
  std::uint8_t* alpha() { return reinterpret_cast<std::uint8_t*>(this + 1); }
};

struct MaskFree
{
  void operator()(Mask* mask) const;
};
typedef std::unique_ptr<Mask, MaskFree> MaskPtr;
// A mask of the size with its coverage cleared.
MaskPtr makeMask(int left, int top, int width, int height);

// The size step of a font pixel size (of kFontPixels units), and back.
int sizeStep(double pixels);
double stepSize(int step);
// Font pixel sizes above this are drawn as outlines, not masks.
const double kLargestMask = 128.0;
// Positions across a pixel that glyphs are rasterised for.
const int kPhases = 4;

// The masks one thread met of one face at one size, by glyph and phase
// (glyphs below kDenseGlyphs): null for a mask not met yet.
struct SizeMasks
{
  static const quint32 kDenseGlyphs = 4096;
  // The slot of the glyph (below kDenseGlyphs) at the phase, made when missing.
  const Mask*& at(quint32 glyph, int phase)
  {
    const size_t slot = size_t(glyph) * kPhases + size_t(phase);
    if (slot >= byGlyph.size())
      byGlyph.resize(slot + 32 * kPhases, nullptr);
    return byGlyph[slot];
  }
  std::vector<const Mask*> byGlyph;
};

// The masks one drawing thread met, found again without the shared lock:
// by face and size (a table for each, found once a text), and an open table
// (a power of two long, at most half full) of keys, 0 for none, for glyphs
// beyond the tables of sizes.
class KnownMasks
{
public:
  KnownMasks();
  // The masks met of the face at the size steps.
  SizeMasks& size(int face, int stepX, int stepY);
  // Stands in a table of sizes for a glyph that has no mask (no coverage or no outline).
  static const Mask* none();
  // False when the key was not met; mask is then untouched.
  bool find(std::uint64_t key, const Mask*& mask) const;
  void add(std::uint64_t key, const Mask* mask);
  void clear();

private:
  struct Seen
  {
    std::uint64_t key;
    const Mask* mask;
  };
  struct SizeSlot
  {
    std::uint64_t key; // 0: none (a size step is never 0)
    SizeMasks* sizes;
  };
  void addSize(std::uint64_t key, SizeMasks* sizes);
  std::vector<Seen> m_seen;
  size_t m_count = 0;
  // The tables of sizes by key, in an open table as the masks are.
  std::vector<SizeSlot> m_sizeSlots;
  std::vector<std::unique_ptr<SizeMasks>> m_sizes;
  std::uint64_t m_lastSize = ~std::uint64_t(0);
  SizeMasks* m_last = nullptr;
};

class GlyphMasks
{
public:
  // The mask's key: the face, the glyph, the quarter pixel it starts at
  // and the size steps across and down.
  static std::uint64_t key(int face, quint32 glyph, int phase, int stepX, int stepY);
  // The mask of the key, made from the outline (at kFontPixels) when missing.
  const Mask* mask(std::uint64_t key, const QPainterPath& outline, int phase, int stepX, int stepY);
  // Before a frame, while no thread draws: drops every mask once they take
  // more than the budget, and makes a table of known masks for each thread.
  void prepare(size_t threads);
  // The known masks of the thread (below the number prepared for).
  KnownMasks& known(size_t thread) { return *m_known[thread]; }
  size_t bytes() const { return m_bytes; }
  size_t size() const;

private:
  // The masks in parts by key, each with a lock of its own: the drawing
  // threads that meet new sizes at once seldom wait for each other.
  struct Part
  {
    std::mutex lock;
    std::unordered_map<std::uint64_t, MaskPtr> masks;
  };
  static const size_t kParts = 64;
  Part& partOf(std::uint64_t key);

  Part m_parts[kParts];
  std::atomic<size_t> m_bytes{0};
  std::vector<std::unique_ptr<KnownMasks>> m_known;
};

// The coverage of the outline scaled by sx across and sy down, moved right by shift pixels.
MaskPtr rasterise(const QPainterPath& outline, double sx, double sy, double shift);
} // namespace KrText
