// Slide files: a header of 31 bytes (the format's signature text, CR LF, ^Z, NUL, the
// type 0x56, level 2, the high dot in x and y, the aspect ratio times ten
// million, the fill flag and the byte-order word 0x1234), then 16-bit
// little-endian records told apart by the high byte of their first word:
// below 0x80 a vector (from x, from y, to x, to y), 0xFB a vector by byte
// offsets from the last one's start, 0xFE one on from the last one's end by
// byte offsets (these two read only), 0xFD a part of a filled
// polygon (x, y: a first part with the count of corners in x and a y below
// 0, a part per corner, and a last part with a y below 0), 0xFF a colour
// (its low byte), 0xFC the end of the file.
#include <maker/KrExport.h>

#include <maker/KrSafeFile.h>

#include "KrRecordingMetrics.h"

#include <kit/CmEntityColor.h>

#include <QCoreApplication>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrSlideFile", text); }

bool fail(QString* error, const QString& reason)
{
  if (error)
    *error = reason;
  return false;
}

// The format's signature: its first 16 bytes.
const char kSignature[] = {0x41, 0x75, 0x74, 0x6f, 0x43, 0x41, 0x44, 0x20, 0x53, 0x6c, 0x69, 0x64, 0x65, 0x0d, 0x0a, 0x1a, 0};

// The most corners a fill of a slide holds.
const int kFillCorners = 10;

// One thing of the picture, in the order drawn: a vector, or a fill's corners.
struct Drawn
{
  KrSlideVector vector;
  std::vector<QPoint> fill;
};

// Records the lines and areas drawn on it in device coordinates, y down.
class LineRecorder : public QPaintEngine
{
public:
  LineRecorder() : QPaintEngine(QPaintEngine::PaintEngineFeatures()) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override
  {
    if (state.state() & QPaintEngine::DirtyPen)
      m_colour = colourOf(state.pen().color()), m_pen = state.pen().style() != Qt::NoPen;
    if (state.state() & QPaintEngine::DirtyBrush)
      m_fillColour = colourOf(state.brush().color()), m_brush = state.brush().style() != Qt::NoBrush;
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawLines(const QLineF* lines, int count) override
  {
    for (int i = 0; i < count; ++i)
      add(lines[i].p1(), lines[i].p2());
  }
  // A filled polygon of few enough corners is a fill; its outline is drawn
  // where there is a pen, and always (in the brush's colour without a pen)
  // for an area the format cannot fill.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
  {
    const bool closed = mode != PolylineMode;
    const bool filled = closed && m_brush && count > 2 && fill(points, count);
    if (filled && !m_pen)
      return;
    const int colour = m_pen || !closed || !m_brush ? m_colour : m_fillColour;
    for (int i = 1; i < count; ++i)
      add(points[i - 1], points[i], colour);
    if (closed && count > 2)
      add(points[count - 1], points[0], colour);
  }
  void drawPath(const QPainterPath& path) override
  {
    const QList<QPolygonF> areas = m_brush ? path.toFillPolygons() : QList<QPolygonF>();
    bool filled = !areas.isEmpty();
    for (const QPolygonF& area : areas)
      filled = fill(area.constData(), area.isClosed() ? area.size() - 1 : area.size()) && filled;
    if (filled && !m_pen)
      return;
    const int colour = m_pen || !m_brush ? m_colour : m_fillColour;
    for (const QPolygonF& polygon : path.toSubpathPolygons())
      for (int i = 1; i < polygon.size(); ++i)
        add(polygon[i - 1], polygon[i], colour);
  }

  std::vector<Drawn> drawn;
  int height = 0;

private:
  static int colourOf(const QColor& c)
  {
    return OdCmEntityColor::lookUpACI(OdUInt8(c.red()), OdUInt8(c.green()), OdUInt8(c.blue()));
  }
  QPoint dots(const QPointF& p) const
  {
    auto dot = [](double v) { return int(std::lround(std::clamp(v, 0.0, 32767.0))); };
    return QPoint(dot(p.x()), dot(height - p.y()));
  }
  void add(const QPointF& a, const QPointF& b) { add(a, b, m_colour); }
  void add(const QPointF& a, const QPointF& b, int colour)
  {
    const QPoint from = dots(a), to = dots(b);
    drawn.push_back({{from.x(), from.y(), to.x(), to.y(), colour}, {}});
  }
  bool fill(const QPointF* points, int count)
  {
    if (count < 3 || count > kFillCorners)
      return false;
    Drawn area{{0, 0, 0, 0, m_fillColour}, {}};
    for (int i = 0; i < count; ++i)
      area.fill.push_back(dots(points[i]));
    drawn.push_back(std::move(area));
    return true;
  }
  int m_colour = 7, m_fillColour = 7;
  bool m_pen = true, m_brush = false;
};

class RecordingDevice : public QPaintDevice
{
public:
  explicit RecordingDevice(const QSize& size) : m_size(size) { m_engine.height = size.height() - 1; }
  QPaintEngine* paintEngine() const override { return &m_engine; }
  std::vector<Drawn>& drawn() { return m_engine.drawn; }

protected:
  int metric(PaintDeviceMetric metric) const override { return KrRecordingMetric(metric, m_size, 96); }

private:
  QSize m_size;
  mutable LineRecorder m_engine;
};

void put16(QByteArray& bytes, int value)
{
  bytes.append(char(value & 0xFF));
  bytes.append(char((value >> 8) & 0xFF));
}

void putFill(QByteArray& bytes, const std::vector<QPoint>& corners)
{
  put16(bytes, 0xFD00), put16(bytes, int(corners.size())), put16(bytes, -1);
  for (const QPoint& corner : corners)
    put16(bytes, 0xFD00), put16(bytes, corner.x()), put16(bytes, corner.y());
  put16(bytes, 0xFD00), put16(bytes, 0), put16(bytes, -1);
}

QByteArray slideBytes(const QSize& size, const std::vector<Drawn>& drawn)
{
  QByteArray bytes(kSignature, 16);
  bytes.append('\0');
  bytes.append(char(0x56));
  bytes.append(char(2));
  put16(bytes, size.width() - 1);
  put16(bytes, size.height() - 1);
  const OdUInt32 aspect = OdUInt32(std::lround(double(size.width()) / size.height() * 10000000.0));
  put16(bytes, int(aspect & 0xFFFF));
  put16(bytes, int(aspect >> 16));
  put16(bytes, 0);
  put16(bytes, 0x1234);
  int colour = -1;
  for (const Drawn& d : drawn)
  {
    const KrSlideVector& v = d.vector;
    if (v.colour != colour)
      put16(bytes, 0xFF00 | (v.colour & 0xFF)), colour = v.colour;
    if (!d.fill.empty())
      putFill(bytes, d.fill);
    else
      put16(bytes, v.fromX), put16(bytes, v.fromY), put16(bytes, v.toX), put16(bytes, v.toY);
  }
  put16(bytes, 0xFC00);
  return bytes;
}

int word(const QByteArray& bytes, int at)
{
  return int(OdUInt8(bytes[at])) | (int(OdUInt8(bytes[at + 1])) << 8);
}

int signedWord(const QByteArray& bytes, int at) { return int(OdInt16(OdUInt16(word(bytes, at)))); }
} // namespace

bool KrWriteSlide(const QString& path, const QSize& size, const std::function<bool(QPainter&)>& paint, QString* error)
{
  if (size.width() < 2 || size.height() < 2 || size.width() > 32768 || size.height() > 32768)
    return fail(error, tr("A slide of %1 x %2 dots is not written.").arg(size.width()).arg(size.height()));
  RecordingDevice device(size);
  QPainter painter;
  if (!painter.begin(&device))
    return fail(error, tr("The slide could not be drawn."));
  const bool painted = paint(painter);
  painter.end();
  if (!painted)
    return fail(error, tr("The layout to export is not in the drawing."));
  const QByteArray bytes = slideBytes(size, device.drawn());
  const bool written = KrSafeFile::write(path, [&](const QString& temporary) {
    QFile file(temporary);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  });
  return written || fail(error, tr("The file %1 could not be written as a slide.").arg(path));
}

bool KrReadSlide(const QString& path, QSize& size, std::vector<KrSlideVector>& vectors, QString* error)
{
  std::vector<KrSlideFill> fills;
  return KrReadSlide(path, size, vectors, fills, error);
}

bool KrReadSlide(const QString& path, QSize& size, std::vector<KrSlideVector>& vectors,
                 std::vector<KrSlideFill>& fills, QString* error)
{
  vectors.clear();
  fills.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return fail(error, tr("The file %1 could not be read.").arg(path));
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 31 || !bytes.startsWith(QByteArray(kSignature, 16)) || OdUInt8(bytes[17]) != 0x56 ||
      word(bytes, 29) != 0x1234)
    return fail(error, tr("The file %1 is no slide.").arg(path));
  size = QSize(word(bytes, 19) + 1, word(bytes, 21) + 1);
  int colour = 7;
  bool filling = false;
  QPoint from, last;
  for (int at = 31; at + 1 < bytes.size();)
  {
    const int head = word(bytes, at);
    const int kind = head >> 8;
    if (kind == 0xFC)
      return !filling || fail(error, tr("The slide %1 ends inside a fill.").arg(path));
    if (kind == 0xFF)
      colour = head & 0xFF, at += 2;
    else if (kind == 0xFD && at + 5 < bytes.size())
    {
      const QPoint part(signedWord(bytes, at + 2), signedWord(bytes, at + 4));
      if (part.y() < 0 && !filling)
        fills.push_back({{}, colour}), filling = true;
      else if (part.y() < 0)
        filling = false;
      else if (!filling || int(fills.back().corners.size()) >= kFillCorners)
        return fail(error, tr("The slide %1 holds a corner outside a fill.").arg(path));
      else
        fills.back().corners.push_back(part);
      at += 6;
    }
    else if (kind < 0x80 && at + 7 < bytes.size())
    {
      from = QPoint(head, word(bytes, at + 2)), last = QPoint(word(bytes, at + 4), word(bytes, at + 6));
      vectors.push_back({from.x(), from.y(), last.x(), last.y(), colour}), at += 8;
    }
    else if (kind == 0xFB && at + 4 < bytes.size())
    {
      // (both ends as offsets from the last vector's start)
      const QPoint start = from + QPoint(qint8(head & 0xFF), qint8(bytes[at + 2]));
      last = from + QPoint(qint8(bytes[at + 3]), qint8(bytes[at + 4])), from = start;
      vectors.push_back({from.x(), from.y(), last.x(), last.y(), colour}), at += 5;
    }
    else if (kind == 0xFE && at + 2 < bytes.size())
    {
      // (on from the last vector's end)
      const QPoint next = last + QPoint(qint8(head & 0xFF), qint8(bytes[at + 2]));
      vectors.push_back({last.x(), last.y(), next.x(), next.y(), colour}), last = next, at += 3;
    }
    else
      return fail(error, tr("The slide %1 holds a record this program does not read.").arg(path));
  }
  return fail(error, tr("The slide %1 has no end.").arg(path));
}
