// The display geometry of a drawing's model space: each entity turned once
// into what the screen shows of it, in world coordinates, culled through the
// drawing's spatial index, and drawn from there into any rectangle of an
// image.
//
// What an item holds (each kind's facet makes it, KrEntityKind.h and kinds/):
// - lines and straight polylines: their vertices;
// - circles, arcs and bulged polylines: points made by a chord tolerance of
//   a quarter pixel at the pixel size they were made for, made again when a
//   drawing at a pixel size more than twice or less than half of it shows
//   them;
// - other curves (ellipses, splines, old-style polylines): points along the
//   curve, made the same way;
// - solids and traces: their outline, filled;
// - texts and multi-line texts: the text run (font, placement) and its lines
//   laid out as glyphs of the font, once (see KrTextLayout.h);
// - block references, dimensions, leaders, hatches, faces and wipeouts: a
//   group of parts in world coordinates, each one of the kinds above (the
//   block's contents placed, nested blocks flattened, ByBlock resolved, a
//   reference's attributes instead of its block's attribute definitions;
//   the block of a dimension, the pieces of a leader; hatch fills as areas
//   of loops, hatch patterns as segments; a face's visible edges; a wipeout
//   as an area of the background; the segments of polylines with widths as
//   filled outlines; the pieces of meshes, multilines and multileaders; an
//   infinite line or ray as a segment reaching far beyond the view, always
//   drawn and out of the extents); a group with curves in it is made again
//   from the database, like other curves, when the pixel size changes by
//   more than a factor of two, and every group is made again when an entity
//   of a block changes;
// - kinds the painter does not draw: their box only, for the extents.
//
// Line types: an item in one other than continuous keeps its pattern (an
// entry of the list's table of patterns, in world units: LTSCALE times the
// entity's scale times the scale of the blocks around it); it is applied to
// the device points when drawn, a pattern shorter than a few pixels showing
// continuous as the painter draws it.
//
// Culling: an area that takes in all the extents takes every item; one that
// covers more than a quarter of them walks the items' boxes in draw order;
// a smaller one asks the drawing's spatial index (CKrEntityIndex, the one
// the selection and the snaps use), grown by how far the items of texts
// (the box of their glyphs) and groups reach beyond their entities' extents,
// taken once their boxes are made; the few that reach further
// (or that the index does not hold) are kept on a list of their own.
//
// Erase and undo: the item of an erased entity is put aside as it is and
// comes back unchanged when the entity is restored (setErased).
//
// Drawing reads the items through their compact heads and the bodies packed
// in draw order (KrPackedItems.h); once packed, a circle or an arc keeps its
// radius and angles alone (its points made as it is drawn) and a laid-out
// text its body alone (its run let go).
//
// Level of detail: an item whose box is smaller than a pixel either way is
// drawn as one pixel in its colour at the middle of its box; a text less than
// a pixel high and a wipeout that small are left out.
#pragma once

#include "KrPaintState.h"
#include "KrTextLayout.h"

#include <kit/DbObjectId.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class OdDbDatabase;
class OdDbEntity;

namespace KrText
{
class GlyphMasks;
}

namespace KrDisplay
{
// The box of what has no extents the kit can tell: it is always drawn.
const float kEverywhere = 1e30f;

// World x, y to device pixels of a plan view.
struct Affine
{
  double a = 1.0, b = 0.0, c = 0.0; // x' = a x + b y + c
  double d = 0.0, e = 1.0, f = 0.0; // y' = d x + e y + f
  static Affine of(const OdGeMatrix3d& worldToDevice);
  OdGeMatrix3d matrix() const;
  double pixelsPerUnit() const;
  Affine inverse() const;
  bool isPlan(const OdGeMatrix3d& worldToDevice) const;
};

enum class Kind : std::uint8_t
{
  kGone,      // erased, or nothing to show
  kPolyline,  // points
  kPolygon,   // points, a closed outline, filled when FILLMODE is on
  kArc,       // circle or arc: points from its radius and angles
  kCurve,     // points from the curve in the database
  kText,      // a text run
  kGroup,     // parts, drawn in order (an empty group only has a box)
  kArea,      // parts are the loops of one area, filled alternately (even-odd)
  kSegments,  // points in pairs, each pair a segment, or a dot when both are the same
  kPicture,   // a reference image's picture: points are the top left, top right and
              // bottom left corners of the picture, then its clip boundary (none when
              // it is not clipped); arc()[0] is its entry in the list's pictures and
              // arc()[1] is 1 when the clip keeps what lies outside the boundary
};

// The pictures of reference images, each file read once (through Qt) and
// kept as a copy fit for the screen: no side longer than kLongestSide, in
// a format drawn without conversion. An image shown many times shares its
// copy. Filled while items are made, before drawing starts; drawing only
// reads them (on any thread).
class Pictures
{
public:
  static const int kLongestSide = 2048;
  // The entry of the file's picture (made when the file is first met; a
  // file that does not read keeps a null picture).
  std::uint32_t of(const QString& file);
  const QImage& at(std::uint32_t entry) const { return m_images[entry]; }
  size_t size() const { return m_images.size(); }
  void clear();
  size_t bytes() const;

private:
  std::vector<QImage> m_images;
  std::unordered_map<std::string, std::uint32_t> m_entries; // by file
};

// Draws the picture with its top left, top right and bottom left corners at
// corners (device pixels), inside clip when it has three points or more
// (outside it, within frame, when inverted).
void drawPicture(QPainter& painter, const QImage& picture, const QPointF corners[3], const QPolygonF& clip,
                 const QPolygonF& frame, bool inverted);

// A text run and its glyphs, laid out when it was made (no face when it
// could not be: the painter then draws it).
struct Text
{
  KrPaint::TextRun run;
  KrText::Layout layout;
};

struct Item;
struct Parts;

// What circles and arcs (and pictures) keep beside their points, before them
// in a block of their own or in their packed body, and curves the pixel size
// their points were made for (an item's arc() and madeFor()).
struct Shaping
{
  float arc[3];  // radius, start angle, sweep (negative: clockwise)
  float madeFor; // the pixel size the points were made for; 0 for exact ones
};
static_assert(sizeof(Shaping) % 16 == 0, "points after it keep the block's alignment");

// What an item holds in one word: its points (x, y pairs, owned, alone or
// after a shaping, or lent by the packed storage once packed) or, instead of
// points, the run of a text or the parts of a group or an area. Which of
// these it is, is the low three bits of the address (what is held, owned or
// lent, lies on 8 bytes at least).
class Holding
{
public:
  Holding() = default;
  Holding(const Holding&) = delete;
  Holding& operator=(const Holding&) = delete;
  Holding(Holding&& other) noexcept : m_bits(std::exchange(other.m_bits, 0)) {}
  Holding& operator=(Holding&& other) noexcept;
  ~Holding()
  {
    if (m_bits & kTags)
      release();
  }

  // The points, null when it holds none (a shaping alone holds count 0).
  float* get() const
  {
    const std::uintptr_t held = tag();
    if (held <= kOwnedPoints)
      return reinterpret_cast<float*>(m_bits & ~kTags);
    return held == kShaped ? reinterpret_cast<float*>((m_bits & ~kTags) + sizeof(Shaping)) : nullptr;
  }
  float& operator[](size_t i) const { return get()[i]; }
  explicit operator bool() const { return get() != nullptr; }
  bool owned() const { return tag() == kOwnedPoints || tag() == kShaped; }
  // The shaping of its own block, null when the points are not after one.
  Shaping* shaping() const { return tag() == kShaped ? reinterpret_cast<Shaping*>(m_bits & ~kTags) : nullptr; }
  Text* text() const { return tag() == kText ? reinterpret_cast<Text*>(m_bits & ~kTags) : nullptr; }
  inline std::vector<Item>* parts() const;
  Parts* group() const { return tag() == kParts ? reinterpret_cast<Parts*>(m_bits & ~kTags) : nullptr; }
  // Each drops what was held before: owns the points (made with new[]) or
  // holds nothing; uses points kept alive elsewhere; owns the run or the parts.
  void reset(float* owned = nullptr) { hold(owned, kOwnedPoints); }
  void lend(float* storage) { hold(storage, 0); }
  void setText(std::unique_ptr<Text> text);
  void setParts(std::unique_ptr<std::vector<Item>> parts);
  // Owns a block of a shaping (zero) and count points, the first of them
  // copied from from when given; its points.
  float* shape(std::uint32_t count, const float* from = nullptr);

private:
  static constexpr std::uintptr_t kOwnedPoints = 1, kText = 2, kParts = 3, kShaped = 4, kTags = 7;
  std::uintptr_t tag() const { return m_bits & kTags; }
  // What was held dropped (lent points need nothing), at held as tag.
  void hold(const void* at, std::uintptr_t tag)
  {
    if (m_bits & kTags)
      release();
    m_bits = at ? reinterpret_cast<std::uintptr_t>(at) | tag : 0;
  }
  void release();
  std::uintptr_t m_bits = 0;
};

struct Item
{
  float box[4] = {0, 0, 0, 0}; // world x and y, low then high
  double anchor[2] = {0, 0};   // points are kept relative to this
  OdDbStub* id = nullptr;
  Holding points; // x, y pairs, or a text's run, or the parts of a group or an area
  Text* text() const { return points.text(); }
  std::vector<Item>* parts() const { return points.parts(); }
  std::uint32_t count = 0;   // points
  QRgb colour = 0;
  std::int16_t weight = 0;   // hundredths of a millimetre
  Kind kind = Kind::kGone;
  bool blank = false; // a wipeout
  std::uint16_t pattern = 0; // the line type's entry in the table of patterns; 0 continuous
  Kind kept = Kind::kGone; // the kind of an erased entity's item, put aside
  bool wide = false;       // on the list of items that reach far beyond their extents

  // A circle's or an arc's radius, start angle and sweep (negative:
  // clockwise); zeros for what keeps none. Set, its points keep a shaping
  // of their own (copied there as they are).
  const float* arc() const;
  void setArc(float radius, float start, float sweep);
  // The pixel size the points of a curve, an arc or a group were made for;
  // 0 for exact ones. Set for one with points but no shaping, they get one.
  float madeFor() const;
  void setMadeFor(float pixelSize);
  // Its own block of count points (none copied) after the shaping it keeps.
  float* reshape(std::uint32_t count);
  // Whether it is a circle or an arc (or was, erased) drawn from its packed
  // body, which its points lead to.
  bool borrowsArcBody() const;

private:
  // The shaping of its own block, made (its points copied) when it has none.
  Shaping& ownShaping();
  // Its arc and pixel size as they are now, wherever they are kept.
  Shaping shapingNow() const;
};

// A group's or an area's parts, and the pixel size they were made for.
struct Parts : std::vector<Item>
{
  float madeFor = 0.0f;
};

inline std::vector<Item>* Holding::parts() const { return group(); }

// What drawing needs to know of the drawing's settings, read at regeneration.
struct Settings
{
  QColor background = Qt::black;
  bool fill = true;
  bool showWeights = false;
  double pixelsPerWeight = 0.0;
};

// The points of an arc item at the pixel size: how many, and where
// (relative to its anchor) for so many segments.
std::uint32_t arcPointCount(const Item& item, double pixelSize);
void arcPoints(const Item& item, int segments, float* points);
// The same from an arc's radius, start angle and sweep.
void arcPoints(const float arc[3], int segments, float* points);
// The same, given the cosine and sine of a segment's angle (sweep / segments).
void arcPoints(const float arc[3], int segments, double cs, double sn, float* points);
// An arc's first point (relative to its anchor), before it is made a float.
void arcStart(const float arc[3], double& x, double& y);

class PackedItems;

class DisplayList
{
public:
  DisplayList();
  ~DisplayList();
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;

  // Every entity of the model space again, points made for the pixel size.
  void regenerate(OdDbDatabase* database, const QColor& background, double pixelSize);
  // One entity of the model space again (or out, when it is erased or no
  // longer in the model space); appended entities go last in draw order.
  void update(OdDbDatabase* database, const OdDbObjectId& id, double pixelSize);
  // Every item made of parts (block references, dimensions, leaders,
  // hatches, faces, wipeouts) again, after a block they may show changed.
  void updateGroups(OdDbDatabase* database, double pixelSize);
  // The entity was erased (its item is put aside) or restored (the item put
  // aside shows again). False when nothing was put aside for it: update
  // makes its item then.
  bool setErased(OdDbStub* id, bool erased);
  // setErased of each of the entities (sorted, each once) as its stub says
  // now; those for which nothing was put aside are added to unkept.
  void setErased(const std::vector<OdDbStub*>& sorted, std::vector<OdDbStub*>& unkept);
  void clear();
  // Whether items changed since the damage was last taken; the device
  // rectangle (through worldToDevice, a plan view) of what they took before
  // and take now, with the margin of pens, and the damage forgotten.
  bool damaged() const { return m_damage[0] <= m_damage[2]; }
  QRect takeDamage(const OdGeMatrix3d& worldToDevice);
  bool isEmpty() const { return m_live == 0; }
  // The extents of what shows, in world coordinates; invalid when nothing
  // does. After an entity went they are taken again from the items' boxes
  // (for texts, the box of their glyphs; for those not laid out, the box any
  // alignment of their lines fits in).
  OdGeExtents3d extents() const;
  const Settings& settings() const { return m_settings; }

  // Draws the items that reach into area (device pixels of image) through
  // worldToDevice, a plan view, over what the image holds there or, given a
  // background, over that colour (each band fills its rows before drawing
  // them, so that the frame's memory is touched by the thread that draws it).
  // Drawing is spread over bands of rows on threads.
  void draw(OdDbDatabase* database, QImage& image, const QRect& area, const OdGeMatrix3d& worldToDevice,
            bool antialiased, const QColor* background = nullptr);

  // Heap bytes held by the items, their points and runs, the index and the
  // id map (an estimate from the allocations made).
  size_t bytes() const;
  size_t size() const { return m_live; }
  // Items drawn from their packed bodies.
  size_t packedItems() const;
  // Whether drawing packs the items' bodies when enough of them are drawn
  // from themselves (on unless turned off, as a test draws the same items
  // both ways).
  void setPacking(bool on) { m_packing = on; }
  // Threads that a regeneration makes the items on (0: as many as the
  // drawing is worth, 1: the calling thread alone) and the entities each
  // takes at a time (0: the usual), as a test makes the same items both ways.
  void setMakingThreads(unsigned threads, size_t chunk = 0)
  {
    m_makingThreads = threads;
    m_makingChunk = chunk;
  }
  // The items in draw order and their heads, as the last regeneration or
  // change left them.
  const std::vector<Item>& items() const { return m_items; }
  const PackedItems& packed() const { return *m_packed; }
  const std::vector<KrPaint::Dashes>& patterns() const { return m_patterns; }

private:
  // The items a redraw draws: those of a list, or every item that is not
  // gone (the whole drawing in view, not listed).
  struct Shown
  {
    const std::vector<std::uint32_t>* list; // null: every item
    size_t count;
    std::uint32_t operator[](size_t k) const { return list ? (*list)[k] : std::uint32_t(k); }
  };
  // Points made again for the pixel size where they were made for one more
  // than twice or less than half of it; with packing, the arcs' points are
  // left for the packing that follows (their pixel size set, no points).
  void refresh(OdDbDatabase* database, const Shown& shown, double pixelSize, bool packing);
  // Those of the shown items; whether any were.
  bool remake(OdDbDatabase* database, const Shown& shown, double pixelSize, bool packing);
  // The range of pixel sizes the curves were made for, taken from every item.
  void noteMade();
  // Whether no curve can be due at the pixel size, by that range.
  bool noneDue(double pixelSize) const;
  // The points of the arcs (their arrays made) for the pixel size, over threads.
  void fillArcs(const std::vector<std::uint32_t>& arcs, double pixelSize);
  std::uint32_t* itemOf(OdDbStub* id);
  // The items that reach into the area, listed in out; true (nothing
  // listed) when the area takes in every item and listEverything is false.
  bool candidates(OdDbDatabase* database, const QRect& area, const Affine& toDevice, std::vector<std::uint32_t>& out,
                  bool listEverything) const;
  void indexed(OdDbDatabase* database, double x0, double y0, double x1, double y1,
               std::vector<std::uint32_t>& out) const;
  // Notes how far the item reaches beyond its entity's extents: further than
  // limit puts it on the list of wide items.
  void noteReach(std::uint32_t index, double reach, double limit);
  // The items of the lists in turn, on the drawing thread numbered worker
  // (0 the calling one).
  void drawItems(size_t worker, QImage& image, const QRect& clip, const Affine& toDevice,
                 const OdGeMatrix3d& worldToDevice, const std::vector<const std::vector<std::uint32_t>*>& lists,
                 bool antialiased) const;
  // The shown items that reach into each band of rows, by runs of shown
  // that threads take each: [run][band], in draw order within each.
  typedef std::vector<std::vector<std::vector<std::uint32_t>>> BandLists;
  void drawBands(QImage& image, const QRect& clip, const Affine& toDevice, const OdGeMatrix3d& worldToDevice,
                 const Shown& shown, unsigned threads, bool antialiased, const QColor* background) const;
  // The first row of each band from the area's top, and the area's height
  // after them: each band about as many of the shown items as the others.
  std::vector<int> bandTops(const Shown& shown, const Affine& toDevice, const QRect& clip, int bandCount) const;
  BandLists bandLists(const Shown& shown, const Affine& toDevice, const QRect& clip, const std::vector<int>& tops,
                      unsigned threads) const;
  void resolveSettings(OdDbDatabase* database, const QColor& background);

  std::vector<Item> m_items; // in draw order
  // Their heads and the pool their bodies are packed in, for drawing.
  std::unique_ptr<PackedItems> m_packed;
  // The entity's item made again (or out); its index, or none.
  std::uint32_t* rebuild(OdDbDatabase* database, const OdDbObjectId& id, double pixelSize);
  // Line type patterns in world units (entry 0 is continuous), by line type and scale.
  std::vector<KrPaint::Dashes> m_patterns;
  std::map<std::pair<OdDbStub*, double>, std::uint16_t> m_patternOf;
  // The faces texts are laid out in, and the masks of their glyphs.
  std::unique_ptr<KrText::Faces> m_faces;
  std::unique_ptr<KrText::GlyphMasks> m_masks;
  // The pictures of reference images.
  std::unique_ptr<Pictures> m_pictures;
  // Items that reach further than m_reach beyond their entities' extents,
  // or whose entities have none (an entry stays until the next regeneration).
  std::vector<std::uint32_t> m_wide;
  double m_reach = 0.0;
  // World box of the items changed since takeDamage (low above high: none).
  float m_damage[4] = {1, 1, 0, 0};
  void damage(const Item& item);
  bool setErasedAt(std::uint32_t* slot, bool erased);
  void coming(const Item& item, std::uint32_t index);
  // The item of the entity, sought in the sorted items from `from` on (moved
  // to where it was sought), then in the appended ones.
  std::uint32_t* itemAfter(OdDbStub* id, std::vector<std::uint32_t>::iterator& from);
  // Whether the item at index is of an entity before id, as the sorted items go.
  bool before(std::uint32_t index, OdDbStub* id) const { return m_items[index].id < id; }
  // The first of the sorted items not before id.
  std::vector<std::uint32_t>::const_iterator lowerSorted(OdDbStub* id) const;
  // Item of each entity: the items of the last regeneration sorted by their
  // entities, and the entities appended since.
  std::vector<std::uint32_t> m_sorted;
  // The entity of every kFence-th sorted item, so that a search reads the
  // items of one run of kFence alone.
  static constexpr size_t kFence = 32;
  std::vector<OdDbStub*> m_fences;
  std::unordered_map<OdDbStub*, std::uint32_t> m_added;
  mutable OdGeExtents3d m_extents;
  mutable bool m_extentsStale = false;
  // The extents of each block of kExtentsBlock items, so that stale extents
  // walk the blocks and only the items of the blocks changed since.
  static constexpr std::uint32_t kExtentsBlock = 256;
  mutable std::vector<OdGeExtents3d> m_blockExtents;
  mutable std::vector<std::uint32_t> m_changedBlocks;
  mutable std::vector<bool> m_blockChanged;
  void changed(std::uint32_t index);
  OdGeExtents3d blockExtents(std::uint32_t block) const;
  // An item leaving or changing leaves the extents stale only when its box
  // reaches their edge (inside, the rest still spans them).
  void leaving(const Item& item);
  Settings m_settings;
  size_t m_live = 0;
  bool m_packing = true;
  unsigned m_makingThreads = 0;
  size_t m_makingChunk = 0;
  // The lowest and highest pixel size the points of curves (and groups with
  // curves) were made for, low 0 when some are not made yet; known from the
  // last walk of every item until an item changes.
  float m_madeLow = 0.0f, m_madeHigh = 0.0f;
  bool m_madeKnown = false;
};
} // namespace KrDisplay
