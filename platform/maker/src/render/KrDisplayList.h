// The display geometry of a drawing's model space: each entity turned once
// into what the screen shows of it, in world coordinates, with a spatial
// index over it, and drawn from there into any rectangle of an image.
//
// What an item holds:
// - lines and straight polylines: their vertices;
// - circles, arcs and bulged polylines: points made by a chord tolerance of
//   a quarter pixel at the pixel size they were made for, made again when a
//   drawing at a pixel size more than twice or less than half of it shows
//   them;
// - other curves (ellipses, splines, old-style polylines): points along the
//   curve, made the same way;
// - solids and traces: their outline, filled;
// - texts and multi-line texts: the text run (lines, font, placement);
// - the rest (hatches, wipeouts, faces, block references, dimensions,
//   leaders, and curves in a line type other than continuous): its box only;
//   it is painted by the immediate painter from the database when it shows.
//
// Culling: an area that takes in all the extents takes every item; one that
// covers more than a quarter of them walks the items' boxes in draw order;
// a smaller one asks the R-tree of the boxes (packed after a regeneration on
// a thread of its own, kept current item by item after that).
//
// Level of detail: an item whose box is smaller than a pixel either way is
// drawn as one pixel in its colour at the middle of its box; a text less than
// a pixel high and a wipeout that small are left out.
#pragma once

#include "KrPaintState.h"

#include <kit/DbObjectId.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

class OdDbDatabase;
class OdDbEntity;

namespace KrDisplay
{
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
  kImmediate, // painted from the database
};

struct Item
{
  float box[4] = {0, 0, 0, 0}; // world x and y, low then high
  double anchor[2] = {0, 0};   // points are kept relative to this
  OdDbStub* id = nullptr;
  std::unique_ptr<float[]> points; // x, y pairs
  std::unique_ptr<KrPaint::TextRun> text;
  float arc[3] = {0, 0, 0};  // radius, start angle, sweep (negative: clockwise)
  float madeFor = 0.0f;      // the pixel size the points were made for; 0 for exact ones
  std::uint32_t count = 0;   // points
  QRgb colour = 0;
  std::int16_t weight = 0;   // hundredths of a millimetre
  Kind kind = Kind::kGone;
  bool blank = false; // a wipeout
};

// What drawing needs to know of the drawing's settings, read at regeneration.
struct Settings
{
  QColor background = Qt::black;
  bool fill = true;
  bool showWeights = false;
  double pixelsPerWeight = 0.0;
};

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
  void clear();
  bool isEmpty() const { return m_live == 0; }
  // The extents of what shows, in world coordinates; invalid when nothing
  // does. After an entity went they are taken again from the items' boxes
  // (for texts, the box any alignment of their lines fits in).
  OdGeExtents3d extents() const;
  const Settings& settings() const { return m_settings; }

  // Draws the items that reach into area (device pixels of image, which
  // already holds the background there) through worldToDevice, a plan view.
  // Drawing is spread over threads unless something shows that is painted
  // from the database.
  void draw(OdDbDatabase* database, QImage& image, const QRect& area, const OdGeMatrix3d& worldToDevice,
            bool antialiased);

  // Heap bytes held by the items, their points and runs, the index and the
  // id map (an estimate from the allocations made).
  size_t bytes() const;
  size_t size() const { return m_live; }

private:
  struct Index;

  // Points made again for the pixel size where they were made for one more
  // than twice or less than half of it.
  void refresh(OdDbDatabase* database, const std::vector<std::uint32_t>& shown, double pixelSize);
  // The index, once its packing after a regeneration is done.
  Index& index() const;
  std::uint32_t* itemOf(OdDbStub* id);
  void candidates(const QRect& area, const Affine& toDevice, std::vector<std::uint32_t>& out) const;
  void drawItems(OdDbDatabase* database, QImage& image, const QRect& clip, const Affine& toDevice,
                 const OdGeMatrix3d& worldToDevice, const std::uint32_t* first, size_t count, bool antialiased) const;
  void resolveSettings(OdDbDatabase* database, const QColor& background);

  std::vector<Item> m_items; // in draw order
  std::unique_ptr<Index> m_index;
  mutable std::thread m_indexing;
  // Item of each entity: sorted pairs from the last regeneration, and the
  // entities appended since.
  std::vector<std::pair<OdDbStub*, std::uint32_t>> m_sorted;
  std::unordered_map<OdDbStub*, std::uint32_t> m_added;
  mutable OdGeExtents3d m_extents;
  mutable bool m_extentsStale = false;
  Settings m_settings;
  size_t m_live = 0;
};
} // namespace KrDisplay
