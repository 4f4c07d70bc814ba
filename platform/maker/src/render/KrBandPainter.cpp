#include "KrBandPainter.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Hairline segments held back at most before they are drawn.
const size_t kBatchSegments = 1 << 16;
// How far ahead of the item drawn items and their points are fetched.
const size_t kItemsAhead = 8, kPointsAhead = 4;

// Pixels beyond the clip that a pen may reach into it from.
double marginOf(const KrDisplay::Settings& settings)
{
  return 3.0 + (settings.showWeights ? settings.pixelsPerWeight * 211.0 / 2.0 : 0.0);
}
} // namespace

namespace KrDisplay
{
void deviceBox(const Affine& t, const float* box, float* out)
{
  if (box[0] <= -kEverywhere)
  {
    out[0] = out[1] = -kEverywhere;
    out[2] = out[3] = kEverywhere;
    return;
  }
  if (t.b == 0.0 && t.d == 0.0)
  {
    // Not turned: two corners do.
    const double xa = t.a * box[0] + t.c, xb = t.a * box[2] + t.c;
    const double ya = t.e * box[1] + t.f, yb = t.e * box[3] + t.f;
    out[0] = float(std::min(xa, xb));
    out[2] = float(std::max(xa, xb));
    out[1] = float(std::min(ya, yb));
    out[3] = float(std::max(ya, yb));
    return;
  }
  const double xs[2] = {box[0], box[2]}, ys[2] = {box[1], box[3]};
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (double x : xs)
    for (double y : ys)
    {
      const double dx = t.a * x + t.b * y + t.c, dy = t.d * x + t.e * y + t.f;
      x0 = std::min(x0, dx);
      x1 = std::max(x1, dx);
      y0 = std::min(y0, dy);
      y1 = std::max(y1, dy);
    }
  out[0] = float(x0);
  out[1] = float(y0);
  out[2] = float(x1);
  out[3] = float(y1);
}

BandPainter::BandPainter(const Drawing& drawing, KrText::KnownMasks& known, QImage& image, const QRect& clip,
                         const Affine& t, const OdGeMatrix3d& worldToDevice, bool antialiased)
    : m_drawing(drawing), m_image(image), m_clip(clip), m_t(t), m_worldToDevice(worldToDevice), m_painter(&image),
      m_texts(drawing.masks, known, image, m_painter, clip, antialiased), m_thin(image, clip),
      m_thinFits(antialiased && ThinStrokes::fits(image)), m_ppu(t.pixelsPerUnit()),
      m_noBrush(Qt::NoBrush), m_device(64)
{
  if (clip != image.rect())
    m_painter.setClipRect(clip);
  m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
  m_painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
  const double margin = marginOf(drawing.settings);
  m_reach = QRectF(clip).adjusted(-margin, -margin, margin, margin);
}

BandPainter::~BandPainter() = default;

size_t BandPainter::penOf(QRgb colour, double width, bool round)
{
  const auto same = [&](const Pen& pen) { return pen.colour == colour && pen.width == width && pen.round == round; };
  if (m_lastPen < m_pens.size() && same(m_pens[m_lastPen]))
    return m_lastPen;
  for (size_t i = 0; i < m_pens.size(); ++i)
    if (same(m_pens[i]))
      return m_lastPen = i;
  Pen made{colour, width, round, QPen(QColor::fromRgb(colour), width), QBrush(QColor::fromRgb(colour))};
  if (round)
  {
    made.pen.setCapStyle(Qt::RoundCap);
    made.pen.setJoinStyle(Qt::RoundJoin);
  }
  m_pens.push_back(made);
  m_batches.emplace_back();
  return m_lastPen = m_pens.size() - 1;
}

void BandPainter::usePen(size_t pen, bool filled)
{
  const Pen& chosen = m_pens[pen];
  if (chosen.colour == m_penColour && chosen.width == m_penWidth && filled == m_brush)
    return;
  m_painter.setPen(chosen.pen);
  m_painter.setBrush(filled ? chosen.brush : m_noBrush);
  m_penColour = chosen.colour;
  m_penWidth = chosen.width;
  m_brush = filled;
}

void BandPainter::flush()
{
  if (m_batched == 0)
    return;
  m_painter.setBrush(m_noBrush);
  for (size_t i = 0; i < m_batches.size(); ++i)
    if (!m_batches[i].empty())
    {
      m_painter.setPen(m_pens[i].pen);
      m_painter.drawLines(m_batches[i].data(), int(m_batches[i].size()));
      m_batches[i].clear();
    }
  m_batched = 0;
  m_penWidth = -1.0;
}

BandPainter::Shape BandPainter::Shape::of(const Item& item)
{
  // An arc that borrows its body has its points made from it.
  const bool packedArc = item.borrowsArcBody();
  return Shape{item.box,   item.anchor,  packedArc ? nullptr : item.points.get(), item.count, item.colour, item.weight,
               item.pattern, item.kind, item.blank,        &item,      nullptr, packedArc ? item.arc() : nullptr};
}

void BandPainter::toDevice(const Shape& item)
{
  const Affine& t = m_t;
  const double ox = t.a * item.anchor[0] + t.b * item.anchor[1] + t.c;
  const double oy = t.d * item.anchor[0] + t.e * item.anchor[1] + t.f;
  m_device.resize(item.count);
  const float* p = item.points;
  for (std::uint32_t i = 0; i < item.count; ++i)
    m_device[i] = QPointF(ox + t.a * p[2 * i] + t.b * p[2 * i + 1], oy + t.d * p[2 * i] + t.e * p[2 * i + 1]);
}

bool BandPainter::outside(const float* box) const
{
  return box[2] < m_reach.left() || box[0] > m_reach.right() || box[3] < m_reach.top() || box[1] > m_reach.bottom();
}

namespace
{
// What drawing the head reads next: its packed body (two lines of the
// cache), or its item.
inline void fetchAhead(const Head& head, const Item& item, const std::uint64_t* pool)
{
  if (head.body == Head::kNoBody)
  {
    __builtin_prefetch(&item);
    return;
  }
  const char* at = reinterpret_cast<const char*>(pool + head.body);
  __builtin_prefetch(at);
  __builtin_prefetch(at + 64);
}
} // namespace

void BandPainter::draw(const std::uint32_t* first, size_t count)
{
  const Head* const heads = m_drawing.heads;
  const Item* const items = m_drawing.items.data();
  for (size_t n = 0; n < count; ++n)
  {
    // The heads ahead, and the bodies of those nearer, are fetched early:
    // the list skips through the heads, and memory makes the walk wait.
    if (n + kItemsAhead < count)
    {
      // Both lines of the cache a head may lie across.
      const char* ahead = reinterpret_cast<const char*>(heads + first[n + kItemsAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + sizeof(Head) - 1);
    }
    if (n + kPointsAhead < count)
      fetchAhead(heads[first[n + kPointsAhead]], items[first[n + kPointsAhead]], m_drawing.pool);
    const std::uint32_t index = first[n];
    const Head& head = heads[index];
    if (head.body != Head::kNoBody)
      drawPacked(head, index);
    else if (head.kind == Kind::kGroup)
      drawGroup(items[index]);
    else
      drawOne(items[index]);
  }
  flush();
}

void BandPainter::drawPacked(const Head& head, std::uint32_t index)
{
  const std::uint64_t* at = m_drawing.pool + head.body;
  const Item& item = m_drawing.items[index];
  const Ink ink = inkOf(head, m_drawing.inks, item);
  Shape shape{head.box, nullptr,   nullptr, 0, ink.colour, ink.weight, ink.pattern,
              head.kind, (head.flags & Head::kBlank) != 0, &item, nullptr, nullptr};
  if (head.kind == Kind::kText)
    shape.text = reinterpret_cast<const TextBody*>(at);
  else if (head.kind == Kind::kArc)
  {
    const ArcBody* body = reinterpret_cast<const ArcBody*>(at);
    shape.anchor = body->anchor;
    shape.count = body->count;
    shape.arc = body->arc;
  }
  else
  {
    const PointsBody* body = reinterpret_cast<const PointsBody*>(at);
    shape.anchor = body->anchor;
    shape.points = body->points();
    shape.count = body->count;
  }
  drawShape(shape);
}

void BandPainter::drawGroup(const Item& item)
{
  if (!item.parts())
    return; // nothing that shows
  float box[4];
  deviceBox(m_t, item.box, box);
  if (outside(box))
    return;
  if (box[2] - box[0] < 1.0f && box[3] - box[1] < 1.0f)
  {
    // The whole group smaller than a pixel: one pixel in its colour.
    drawOne(item.parts()->front());
    return;
  }
  for (const Item& part : *item.parts())
    drawOne(part);
}

// Smaller than a pixel either way: one pixel, or nothing for texts and wipeouts.
void BandPainter::drawDot(const Shape& item, const float* box)
{
  if (item.kind == Kind::kText || item.blank)
    return;
  const int x = int(std::floor((box[0] + box[2]) * 0.5f)), y = int(std::floor((box[1] + box[3]) * 0.5f));
  if (!m_clip.contains(x, y))
    return;
  if (m_image.depth() == 32)
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = item.colour;
  else
    m_image.setPixel(x, y, item.colour);
}

void BandPainter::drawShape(const Shape& item)
{
  float box[4];
  deviceBox(m_t, item.box, box);
  if (outside(box))
    return;
  if (box[2] - box[0] < 1.0f && box[3] - box[1] < 1.0f)
  {
    drawDot(item, box);
    return;
  }
  if (item.arc)
  {
    if (m_thinFits && item.count > 2 && !item.blank && strokeWidth(item) == 0.0 && !dashesOf(item))
      return drawThinArc(item);
    Shape made = item;
    m_arcPoints.resize(size_t(item.count) * 2);
    if (item.count > 0)
    {
      const ArcStep& step = arcStep(item.arc[2], int(item.count) - 1);
      arcPoints(item.arc, step.segments, step.cs, step.sn, m_arcPoints.data());
    }
    made.points = m_arcPoints.data();
    made.arc = nullptr;
    drawSized(made);
    return;
  }
  drawSized(item);
}

const BandPainter::ArcStep& BandPainter::arcStep(float sweep, int segments)
{
  std::uint32_t bits;
  std::memcpy(&bits, &sweep, sizeof(bits));
  ArcStep& step = m_arcSteps[(bits ^ (bits >> 15) ^ std::uint32_t(segments) * 7u) % 16u];
  if (step.segments != segments || std::memcmp(&step.sweep, &sweep, sizeof(sweep)) != 0)
  {
    // As arcPoints takes them.
    const double angle = double(sweep) / segments;
    step.sweep = sweep;
    step.segments = segments;
    step.cs = std::cos(angle);
    step.sn = std::sin(angle);
  }
  return step;
}

double BandPainter::strokeWidth(const Shape& item) const
{
  const Settings& settings = m_drawing.settings;
  return settings.showWeights && item.weight * settings.pixelsPerWeight >= 1.5 ? item.weight * settings.pixelsPerWeight
                                                                                : 0.0;
}

// A pattern too short to show draws the line continuous.
const KrPaint::Dashes* BandPainter::dashesOf(const Shape& item) const
{
  return item.pattern != 0 && m_drawing.patterns[item.pattern].patternLength * m_ppu >= KrPaint::kShortestPattern
             ? &m_drawing.patterns[item.pattern]
             : nullptr;
}

// An arc's points made straight in device coordinates, as arcPoints and
// toDevice make them one after the other, and drawn as a thin polyline.
void BandPainter::drawThinArc(const Shape& item)
{
  const ArcStep& step = arcStep(item.arc[2], int(item.count) - 1);
  const Affine& t = m_t;
  const double ox = t.a * item.anchor[0] + t.b * item.anchor[1] + t.c;
  const double oy = t.d * item.anchor[0] + t.e * item.anchor[1] + t.f;
  m_device.resize(item.count);
  double x, y;
  arcStart(item.arc, x, y);
  for (std::uint32_t i = 0; i < item.count; ++i)
  {
    const float px = float(x), py = float(y);
    m_device[i] = QPointF(ox + t.a * px + t.b * py, oy + t.d * px + t.e * py);
    const double nx = x * step.cs - y * step.sn;
    y = x * step.sn + y * step.cs;
    x = nx;
  }
  m_thin.setColour(item.colour | 0xff000000u);
  m_thin.polyline(m_device.data(), m_device.size(), false);
}

void BandPainter::drawSized(const Shape& item)
{
  const Settings& settings = m_drawing.settings;
  const double width = strokeWidth(item);
  const bool round = width > 0.0 && item.kind != Kind::kPolygon && item.kind != Kind::kSegments;
  const KrPaint::Dashes* dashes = dashesOf(item);
  const bool hairline = width == 0.0 && item.count == 2 && !dashes &&
                        (item.kind == Kind::kPolyline || item.kind == Kind::kArc || item.kind == Kind::kCurve);
  // Without thin strokes every item makes its pen in turn, as the batches
  // of hairlines are drawn in the order of their pens; with them no batch
  // is made, and a pen only when the painter draws.
  const size_t pen = m_thinFits ? kNoPen : penOf(item.colour, width, round);
  const auto penNow = [&] { return pen != kNoPen ? pen : penOf(item.colour, width, round); };
  if (hairline)
  {
    drawHairline(item, pen);
    return;
  }
  flush();
  if (item.blank)
    return drawBlank(item);
  if (item.kind == Kind::kArea)
    return drawArea(*item.item, penNow());
  if (item.kind == Kind::kPicture)
    return drawPicture(*item.item);
  if (item.kind == Kind::kText)
    return item.text ? drawText(*item.text, item.colour) : drawText(*item.item);
  if (m_thinFits && width == 0.0 && item.count >= 2 && !(item.kind == Kind::kPolygon && settings.fill))
    return drawThin(item, dashes);
  usePen(penNow(), item.kind == Kind::kPolygon && settings.fill);
  toDevice(item);
  if (item.kind == Kind::kSegments)
    return drawSegments(false);
  if (dashes && item.count >= 2 && item.kind != Kind::kPolygon && drawDashed(*dashes, false))
    return;
  if (item.count == 1)
    m_painter.drawPoint(m_device[0]);
  else if (item.kind == Kind::kPolygon)
    m_painter.drawPolygon(m_device.data(), int(item.count));
  else
    m_painter.drawPolyline(m_device.data(), int(item.count));
}

// Hairlines go into one batch of segments for each pen, drawn at once before
// anything that is not a hairline: only crossings of differently coloured
// hairlines may come out in another order. Thin strokes draw them at once.
void BandPainter::drawHairline(const Shape& item, size_t pen)
{
  const Affine& t = m_t;
  const double ox = t.a * item.anchor[0] + t.b * item.anchor[1] + t.c;
  const double oy = t.d * item.anchor[0] + t.e * item.anchor[1] + t.f;
  const float* p = item.points;
  QPointF last(ox + t.a * p[0] + t.b * p[1], oy + t.d * p[0] + t.e * p[1]);
  if (m_thinFits)
  {
    // Straight into the image, in order (unchecked where well inside the clip).
    m_thin.setColour(item.colour | 0xff000000u);
    for (std::uint32_t i = 1; i < item.count; ++i)
    {
      const QPointF next(ox + t.a * p[2 * i] + t.b * p[2 * i + 1], oy + t.d * p[2 * i] + t.e * p[2 * i + 1]);
      const QLineF segment(last, next);
      m_thin.lines(&segment, 1);
      last = next;
    }
    return;
  }
  std::vector<QLineF>& batch = m_batches[pen];
  for (std::uint32_t i = 1; i < item.count; ++i)
  {
    const QPointF next(ox + t.a * p[2 * i] + t.b * p[2 * i + 1], oy + t.d * p[2 * i] + t.e * p[2 * i + 1]);
    batch.emplace_back(last, next);
    last = next;
  }
  m_batched += item.count - 1;
  if (m_batched > kBatchSegments)
    flush();
}

// A wipeout: what was drawn before goes behind the area.
void BandPainter::drawBlank(const Shape& item)
{
  toDevice(item);
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(QBrush(m_drawing.settings.background));
  m_painter.drawPolygon(m_device.data(), int(item.count));
  m_penWidth = -1.0;
}

// Nested loops alternate between fill and hole.
void BandPainter::drawArea(const Item& item, size_t pen)
{
  QPainterPath area;
  area.setFillRule(Qt::OddEvenFill);
  for (const Item& loop : *item.parts())
  {
    toDevice(Shape::of(loop));
    area.addPolygon(QPolygonF(QVector<QPointF>(m_device.begin(), m_device.end())));
  }
  area.closeSubpath();
  m_painter.fillPath(area, m_pens[pen].brush);
}

// A reference image's picture, placed by its corners, inside its clip.
void BandPainter::drawPicture(const Item& item)
{
  const std::uint32_t entry = std::uint32_t(item.arc()[0]);
  if (item.count < 3 || entry >= m_drawing.pictures.size() || m_drawing.pictures.at(entry).isNull())
    return;
  toDevice(Shape::of(item));
  const QPointF corners[3] = {m_device[0], m_device[1], m_device[2]};
  const QPolygonF clip(QVector<QPointF>(m_device.begin() + 3, m_device.end()));
  QPolygonF frame;
  frame << corners[0] << corners[1] << corners[1] + corners[2] - corners[0] << corners[2];
  KrDisplay::drawPicture(m_painter, m_drawing.pictures.at(entry), corners, clip, frame, item.arc()[1] != 0.0f);
  m_penWidth = -1.0;
}

void BandPainter::drawText(const Item& item)
{
  const KrPaint::TextRun& run = item.text()->run;
  if (!(run.height * run.direction.length() * m_ppu >= 1.0))
    return;
  if (!item.text()->layout.face)
  {
    // Not laid out: the painter shapes it.
    m_painter.setPen(QPen(QColor::fromRgb(item.colour), 0));
    m_painter.setBrush(m_noBrush);
    KrPaint::paintTextRun(run, m_worldToDevice, m_painter, m_drawing.settings.background);
    m_painter.setBrush(m_noBrush);
    m_penWidth = -1.0;
    return;
  }
  const Affine& t = m_t;
  const QPointF base(t.a * run.origin.x + t.b * run.origin.y + t.c, t.d * run.origin.x + t.e * run.origin.y + t.f);
  const QPointF along(t.a * run.direction.x + t.b * run.direction.y, t.d * run.direction.x + t.e * run.direction.y);
  m_texts.paint(run, item.text()->layout, base, along, item.colour);
}

void BandPainter::drawText(const TextBody& text, QRgb colour)
{
  if (!(text.tall * m_ppu >= 1.0))
    return;
  const Affine& t = m_t;
  const double x = text.origin[0], y = text.origin[1], dx = text.direction[0], dy = text.direction[1];
  const QPointF base(t.a * x + t.b * y + t.c, t.d * x + t.e * y + t.f);
  const QPointF along(t.a * dx + t.b * dy, t.d * dx + t.e * dy);
  m_texts.paint(text.linesOf(), base, along, colour);
}

// One-pixel lines, polylines and outlines of polygons, dashed or not.
void BandPainter::drawThin(const Shape& item, const KrPaint::Dashes* dashes)
{
  m_thinColour = item.colour;
  toDevice(item);
  m_thin.setColour(item.colour | 0xff000000u);
  if (item.kind == Kind::kSegments)
    return drawSegments(true);
  if (dashes && item.kind != Kind::kPolygon && drawDashed(*dashes, true))
    return;
  m_thin.polyline(m_device.data(), m_device.size(), item.kind == Kind::kPolygon);
}

// Each subpath of moves and lines as an open polyline.
void BandPainter::thinPath(const QPainterPath& path)
{
  m_dashed.clear();
  for (int i = 0, count = path.elementCount(); i <= count; ++i)
  {
    if (i == count || path.elementAt(i).isMoveTo())
    {
      m_thin.polyline(m_dashed.constData(), size_t(m_dashed.size()), false);
      m_dashed.clear();
    }
    if (i < count)
      m_dashed << QPointF(path.elementAt(i));
  }
}

size_t BandPainter::thinPen() { return penOf(m_thinColour, 0.0, false); }

// The dots of a thin item still go through the painter.
void BandPainter::pointsOnPainter(bool thin)
{
  if (thin)
    usePen(thinPen(), false);
  m_painter.drawPoints(m_dots.constData(), m_dots.size());
}

void BandPainter::drawSegments(bool thin)
{
  m_lines.clear();
  m_dots.clear();
  m_lines.reserve(m_device.size() / 2);
  for (size_t i = 0; i + 1 < m_device.size(); i += 2)
    if (m_device[i] == m_device[i + 1])
      m_dots << m_device[i];
    else
      m_lines.emplace_back(m_device[i], m_device[i + 1]);
  if (thin)
    m_thin.lines(m_lines.data(), m_lines.size());
  else if (m_penWidth > 0.0)
  {
    // Wide lines one by one as polylines: the raster engine cuts the ends
    // of wide lines drawn as lines (or as a path of lines only) at the clip,
    // which moves their coverage with the clip's edges; a polyline's outline
    // is filled the same whatever the clip.
    for (const QLineF& line : m_lines)
    {
      const QPointF ends[2] = {line.p1(), line.p2()};
      m_painter.drawPolyline(ends, 2);
    }
  }
  else
    m_painter.drawLines(m_lines.data(), int(m_lines.size()));
  if (!m_dots.isEmpty())
    pointsOnPainter(thin);
}

// The pattern in pixels, laid along the device points as the painter lays it;
// false when the line would need too many dashes (it then shows continuous).
bool BandPainter::drawDashed(const KrPaint::Dashes& dashes, bool thin)
{
  m_pattern.resize(dashes.lengths.size());
  for (size_t i = 0; i < m_pattern.size(); ++i)
    m_pattern[i] = dashes.lengths[i] * m_ppu;
  m_dashed = QVector<QPointF>(m_device.begin(), m_device.end());
  QPainterPath path;
  m_dots.clear();
  if (!KrPaint::dashLine(m_dashed, m_pattern, path, m_dots))
    return false;
  if (thin)
    thinPath(path);
  else
  {
    m_painter.setBrush(m_noBrush);
    m_painter.drawPath(path);
    m_brush = false;
  }
  if (!m_dots.isEmpty())
    pointsOnPainter(thin);
  if (!dashes.elements.empty())
  {
    // Texts and shapes go through the painter, in the item's pen.
    if (thin)
      usePen(thinPen(), false);
    KrPaint::paintDashElements(QVector<QPointF>(m_device.begin(), m_device.end()), dashes, m_ppu,
                               QPointF(m_t.a, m_t.d), m_painter);
  }
  return true;
}
} // namespace KrDisplay
