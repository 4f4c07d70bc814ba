// The display list's items as a redraw walks them: a compact head for each
// item (its box, kind and pen; 32 bytes, in the items' order) and, in one
// pool in draw order, the bodies of the items drawn from points or laid-out
// glyphs, so that a band that walks its items in draw order reads memory
// forwards and the items out of view or below a pixel cost no load of their
// body. The items stay what the list is made of: their points and glyph
// places are lent from the pool once packed (a text's run and an arc's
// points are let go then: the body holds what draws them), and a changed
// item is drawn from itself (its head mended) until the next packing.
#pragma once

#include "KrDisplayList.h"
#include "KrTextPainter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KrDisplay
{
// The body of an item drawn from points; its x, y pairs follow.
struct PointsBody
{
  double anchor[2];
  std::uint32_t count;
  float madeFor; // the item's (Item::madeFor)
  const float* points() const { return reinterpret_cast<const float*>(this + 1); }
  float* points() { return reinterpret_cast<float*>(this + 1); }
};

// The body of a circle or an arc: its points (count of them, relative to
// its anchor, the centre) are made from it where it is drawn, as the item's
// own would be made (arcPoints). A packed arc's points are its body, and
// its body keeps what its item does not (Item::arc, Item::madeFor).
struct ArcBody
{
  double anchor[2];
  std::uint32_t count;
  float arc[3]; // radius, start angle, sweep
  float madeFor;
  std::uint32_t spare;
};

// The body of a laid-out text: its placement and what painting reads of its
// lines (KrText::Lines but for where its places lie); its glyph places follow.
struct TextBody
{
  double origin[2];
  double direction[2];
  double tall; // the run's height times the length of its direction
  double height, widthFactor, lineStep, alignX, alignY;
  const KrText::Face* face;
  std::uint32_t count; // glyph places
  std::uint32_t lines : 31;
  std::uint32_t mirrored : 1;

  const KrText::Place* places() const { return reinterpret_cast<const KrText::Place*>(this + 1); }
  KrText::Place* places() { return reinterpret_cast<KrText::Place*>(this + 1); }
  void setLines(const KrText::Lines& of)
  {
    height = of.height;
    widthFactor = of.widthFactor;
    lineStep = of.lineStep;
    alignX = of.alignX;
    alignY = of.alignY;
    face = of.face;
    count = of.count;
    lines = of.lines;
    mirrored = of.mirrored;
  }
  KrText::Lines linesOf() const
  {
    KrText::Lines of;
    of.height = height;
    of.widthFactor = widthFactor;
    of.lineStep = lineStep;
    of.alignX = alignX;
    of.alignY = alignY;
    of.mirrored = mirrored != 0;
    of.face = face;
    of.places = places();
    of.count = count;
    of.lines = lines;
    return of;
  }
};
static_assert(sizeof(TextBody) == 96, "a text's body before its places");

struct Head
{
  static constexpr std::uint32_t kNoBody = ~std::uint32_t(0);
  enum Flag : std::uint8_t
  {
    kBlank = 1,    // a wipeout
    kUnpacked = 2, // has a body to pack but is drawn from its item
  };
  float box[4];
  QRgb colour;
  std::uint32_t body; // in 8-byte words into the pool; kNoBody: drawn from the item
  Kind kind;
  std::uint8_t flags;
  std::uint16_t pattern;
  std::int16_t weight;
  std::uint16_t spare;
};
static_assert(sizeof(Head) == 32, "two heads a line of the cache");

class PackedItems
{
public:
  PackedItems() = default;
  PackedItems(const PackedItems&) = delete;
  PackedItems& operator=(const PackedItems&) = delete;

  const Head* heads() const { return m_heads.data(); }
  const std::uint64_t* pool() const { return m_pool.get(); }
  size_t size() const { return m_heads.size(); }
  size_t words() const { return m_words; } // of the pool in use

  // The heads of all the items, drawn from the items until packed (made
  // over threads runs of them side by side).
  void reset(std::vector<Item>& items, unsigned threads = 1);
  // The head of the item again after it changed (appended when index is
  // the number of heads); its body stays when the item still borrows it.
  void mend(std::uint32_t index, Item& item);
  // Whether enough items are drawn from themselves to pack them all again.
  bool worthPacking() const;
  // Every body into a new pool in the items' order, lent back to the items;
  // threads copy runs of the items side by side, a slice of sliceItems at a
  // time, whose own arrays are freed and given back to the system before
  // the next. Arcs left without points get theirs there, made for the pixel size.
  static constexpr size_t kSliceItems = 131072;
  void pack(std::vector<Item>& items, unsigned threads = 1, double pixelSize = 1.0,
            size_t sliceItems = kSliceItems);
  // Nothing held; the items must no longer borrow from the pool.
  void clear();
  size_t bytes() const;
  // Heads drawn from a body in the pool.
  size_t packed() const;

private:
  static Head fieldsOf(const Item& item); // without a body
  Head headOf(Item& item) const;

  std::vector<Head> m_heads;
  std::unique_ptr<std::uint64_t[]> m_pool;
  size_t m_words = 0;
  size_t m_unpacked = 0; // heads flagged kUnpacked
};
} // namespace KrDisplay
