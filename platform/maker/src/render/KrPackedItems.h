// The display list's items as a redraw walks them: a compact head for each
// item (its box, kind and ink; 24 bytes, in the items' order) and, in one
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
#include <unordered_map>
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

// What an item is drawn in: its colour, weight and line type. The items of
// a list share few of them: the heads number them in a table of the list's.
struct Ink
{
  QRgb colour;
  std::int16_t weight;
  std::uint16_t pattern;
  static Ink of(const Item& item) { return Ink{item.colour, item.weight, item.pattern}; }
  std::uint64_t key() const
  {
    return std::uint64_t(colour) | std::uint64_t(std::uint16_t(weight)) << 32 | std::uint64_t(pattern) << 48;
  }
};
static_assert(sizeof(Ink) == 8, "an ink a word");

struct Head
{
  static constexpr std::uint32_t kNoBody = ~std::uint32_t(0);
  // More inks than the table numbers: the item's own is drawn.
  static constexpr std::uint16_t kOwnInk = 0xffff;
  enum Flag : std::uint8_t
  {
    kBlank = 1,    // a wipeout
    kUnpacked = 2, // has a body to pack but is drawn from its item
  };
  float box[4];
  std::uint32_t body; // in 8-byte words into the pool; kNoBody: drawn from the item
  Kind kind;
  std::uint8_t flags;
  std::uint16_t ink; // into the list's inks; kOwnInk: the item's
};
static_assert(sizeof(Head) == 24, "eight heads three lines of the cache");

// The ink a head is drawn in, from the inks of its list or its item.
inline Ink inkOf(const Head& head, const Ink* inks, const Item& item)
{
  return head.ink != Head::kOwnInk ? inks[head.ink] : Ink::of(item);
}

class PackedItems
{
public:
  PackedItems() = default;
  PackedItems(const PackedItems&) = delete;
  PackedItems& operator=(const PackedItems&) = delete;

  const Head* heads() const { return m_heads.data(); }
  // The inks the heads are numbered into, each once, in the order the items
  // first use them; the table holds kMostInks: the items of any more keep
  // their own (kOwnInk).
  static constexpr size_t kMostInks = Head::kOwnInk;
  const Ink* inks() const { return m_inks.data(); }
  size_t inkCount() const { return m_inks.size(); }
  const std::uint64_t* pool() const { return m_pool.get(); }
  size_t size() const { return m_heads.size(); }
  size_t words() const { return m_words; } // of the pool in use

  // The heads of all the items, drawn from the items until packed (made
  // over threads runs of them side by side), and their inks numbered anew.
  void reset(std::vector<Item>& items, unsigned threads = 1);
  // The head of the item again after it changed (appended when index is
  // the number of heads); its body stays when the item still borrows it.
  // An ink new to the list joins the table while it has room.
  void mend(std::uint32_t index, Item& item);
  // Whether enough items are drawn from themselves to pack them all again.
  bool worthPacking() const;
  // Every body into a new pool in the items' order, lent back to the items,
  // and the inks numbered anew (those no item uses any more left out);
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
  class InksSeen;
  class InkFinder;
  static Head fieldsOf(const Item& item); // without a body or an ink
  Head headOf(Item& item) const;
  // The table anew from the inks each run of the items saw, in their order.
  void numberInks(const std::vector<InksSeen>& runs);

  std::vector<Head> m_heads;
  std::unique_ptr<std::uint64_t[]> m_pool;
  size_t m_words = 0;
  size_t m_unpacked = 0; // heads flagged kUnpacked
  std::vector<Ink> m_inks;
  std::unordered_map<std::uint64_t, std::uint16_t> m_inkOf; // by key
};
} // namespace KrDisplay
