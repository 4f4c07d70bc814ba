// Draws items of the display geometry into a frame within a clip (a band of
// its rows, an area or the whole of it), on the thread that draws that band.
#pragma once

#include "KrDisplayList.h"
#include "KrPackedItems.h"
#include "KrTextPainter.h"
#include "KrThinStrokes.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <vector>

namespace KrDisplay
{
// The device rectangle of a world box (the corners mapped).
void deviceBox(const Affine& t, const float* box, float* out);

// What drawing reads of the list; nothing of it changes while bands are drawn.
struct Drawing
{
  const std::vector<Item>& items;
  const Head* heads;          // one for each item
  const Ink* inks;            // the heads' inks
  const std::uint64_t* pool; // the bodies the heads lead to
  const std::vector<KrPaint::Dashes>& patterns;
  const Settings& settings;
  KrText::GlyphMasks& masks;
  const Pictures& pictures;
};

class BandPainter
{
public:
  // Draws on image within clip, world to device through t (a plan view,
  // worldToDevice as a matrix), on the thread of the known masks.
  BandPainter(const Drawing& drawing, KrText::KnownMasks& known, QImage& image, const QRect& clip, const Affine& t,
              const OdGeMatrix3d& worldToDevice, bool antialiased);
  ~BandPainter();

  // The items of the indexes, in their order.
  void draw(const std::uint32_t* first, size_t count);

private:
  // What drawing reads of an item of points or a text, from the item or its
  // packed body.
  struct Shape
  {
    const float* box;
    const double* anchor;
    const float* points;
    std::uint32_t count;
    QRgb colour;
    std::int16_t weight;
    std::uint16_t pattern;
    Kind kind;
    bool blank;
    const Item* item;     // for areas and texts drawn from the item
    const TextBody* text; // a packed text
    const float* arc;     // a packed arc's radius and angles: its points are made when drawn
    static Shape of(const Item& item);
  };

  struct Pen
  {
    QRgb colour;
    double width;
    bool round;
    QPen pen;
    QBrush brush;
  };

  size_t penOf(QRgb colour, double width, bool round);
  void usePen(size_t pen, bool filled);
  void flush();
  void toDevice(const Shape& shape);
  void drawPacked(const Head& head, std::uint32_t index);
  bool outside(const float* box) const;
  void drawGroup(const Item& item);
  void drawOne(const Item& item) { drawShape(Shape::of(item)); }
  void drawShape(const Shape& shape);
  // One a pixel or more in size, its points made.
  void drawSized(const Shape& shape);
  double strokeWidth(const Shape& shape) const; // 0: a one-pixel line
  const KrPaint::Dashes* dashesOf(const Shape& shape) const;
  // A packed arc drawn one pixel wide and continuous.
  void drawThinArc(const Shape& shape);
  void drawDot(const Shape& shape, const float* box);
  void drawHairline(const Shape& shape, size_t pen);
  void drawBlank(const Shape& shape);
  void drawArea(const Item& item, size_t pen);
  void drawPicture(const Item& item);
  void drawText(const Item& item);
  void drawText(const TextBody& text, QRgb colour);
  void drawSegments(bool thin);
  bool drawDashed(const KrPaint::Dashes& dashes, bool thin);
  void drawThin(const Shape& shape, const KrPaint::Dashes* dashes);
  void pointsOnPainter(bool thin);
  void thinPath(const QPainterPath& path);

  const Drawing& m_drawing;
  QImage& m_image;
  QRect m_clip;
  Affine m_t;
  const OdGeMatrix3d& m_worldToDevice;
  QPainter m_painter;
  KrText::TextPainter m_texts;
  // One-pixel antialiased strokes go straight into the image when it takes them.
  ThinStrokes m_thin;
  bool m_thinFits;
  QRgb m_thinColour = 0; // that of the thin item drawn
  // Its pen, for what of it the painter draws.
  size_t thinPen();
  static constexpr size_t kNoPen = ~size_t(0);
  double m_ppu;
  QRectF m_reach; // the clip grown by the margin of pens
  // The pen and brush set on the painter (a width below 0: none).
  QRgb m_penColour = 0;
  double m_penWidth = -1.0;
  bool m_brush = false;
  // Pens and brushes are made once a band: making one allocates.
  std::vector<Pen> m_pens;
  size_t m_lastPen = 0; // the pen found last
  // Hairlines held back, one batch for each pen.
  std::vector<std::vector<QLineF>> m_batches;
  size_t m_batched = 0;
  const QBrush m_noBrush;
  std::vector<QPointF> m_device;
  std::vector<float> m_arcPoints; // those of the packed arc drawn
  // The cosine and sine of a segment's angle by the sweep and the segments
  // (circles of a size share them), a few at a time.
  struct ArcStep
  {
    float sweep = 0.0f;
    int segments = 0;
    double cs = 1.0, sn = 0.0;
  };
  ArcStep m_arcSteps[16];
  const ArcStep& arcStep(float sweep, int segments);
  QVector<QPointF> m_dashed, m_dots;
  std::vector<double> m_pattern;
  std::vector<QLineF> m_lines;
};
} // namespace KrDisplay
