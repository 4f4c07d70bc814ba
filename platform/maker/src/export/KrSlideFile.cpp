// Slide files: a header of 31 bytes (the format's signature text, CR LF, ^Z, NUL, the
// type 0x56, level 2, the high dot in x and y, the aspect ratio times ten
// million, the fill flag and the byte-order word 0x1234), then 16-bit
// little-endian records told apart by the high byte of their first word:
// below 0x80 a vector (from x, from y, to x, to y), 0xFF a colour (its low
// byte), 0xFC the end of the file.
#include <maker/KrExport.h>

#include <maker/KrSafeFile.h>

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

// Records the lines drawn on it in device coordinates, y down.
class LineRecorder : public QPaintEngine
{
public:
  LineRecorder() : QPaintEngine(QPaintEngine::PaintEngineFeatures()) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override
  {
    if (state.state() & QPaintEngine::DirtyPen)
      m_colour = colourOf(state.pen());
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawLines(const QLineF* lines, int count) override
  {
    for (int i = 0; i < count; ++i)
      add(lines[i].p1(), lines[i].p2());
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
  {
    for (int i = 1; i < count; ++i)
      add(points[i - 1], points[i]);
    if (mode != PolylineMode && count > 2)
      add(points[count - 1], points[0]);
  }
  void drawPath(const QPainterPath& path) override
  {
    for (const QPolygonF& polygon : path.toSubpathPolygons())
      drawPolygon(polygon.constData(), polygon.size(), PolylineMode);
  }

  std::vector<KrSlideVector> vectors;
  int height = 0;

private:
  int colourOf(const QPen& pen) const
  {
    const QColor c = pen.color();
    return OdCmEntityColor::lookUpACI(OdUInt8(c.red()), OdUInt8(c.green()), OdUInt8(c.blue()));
  }
  void add(const QPointF& a, const QPointF& b)
  {
    auto dot = [&](double v) { return int(std::lround(std::clamp(v, 0.0, 32767.0))); };
    vectors.push_back({dot(a.x()), dot(height - a.y()), dot(b.x()), dot(height - b.y()), m_colour});
  }
  int m_colour = 7;
};

class RecordingDevice : public QPaintDevice
{
public:
  explicit RecordingDevice(const QSize& size) : m_size(size) { m_engine.height = size.height() - 1; }
  QPaintEngine* paintEngine() const override { return &m_engine; }
  std::vector<KrSlideVector>& vectors() { return m_engine.vectors; }

protected:
  int metric(PaintDeviceMetric metric) const override
  {
    switch (metric)
    {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmWidthMM: return int(m_size.width() * 25.4 / 96);
    case PdmHeightMM: return int(m_size.height() * 25.4 / 96);
    case PdmDepth: return 32;
    case PdmNumColors: return 0x7fffffff;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
  }

private:
  QSize m_size;
  mutable LineRecorder m_engine;
};

void put16(QByteArray& bytes, int value)
{
  bytes.append(char(value & 0xFF));
  bytes.append(char((value >> 8) & 0xFF));
}

QByteArray slideBytes(const QSize& size, const std::vector<KrSlideVector>& vectors)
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
  for (const KrSlideVector& v : vectors)
  {
    if (v.colour != colour)
      put16(bytes, 0xFF00 | (v.colour & 0xFF)), colour = v.colour;
    put16(bytes, v.fromX), put16(bytes, v.fromY), put16(bytes, v.toX), put16(bytes, v.toY);
  }
  put16(bytes, 0xFC00);
  return bytes;
}

int word(const QByteArray& bytes, int at)
{
  return int(OdUInt8(bytes[at])) | (int(OdUInt8(bytes[at + 1])) << 8);
}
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
  const QByteArray bytes = slideBytes(size, device.vectors());
  const bool written = KrSafeFile::write(path, [&](const QString& temporary) {
    QFile file(temporary);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  });
  return written || fail(error, tr("The file %1 could not be written as a slide.").arg(path));
}

bool KrReadSlide(const QString& path, QSize& size, std::vector<KrSlideVector>& vectors, QString* error)
{
  vectors.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return fail(error, tr("The file %1 could not be read.").arg(path));
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 31 || !bytes.startsWith(QByteArray(kSignature, 16)) || OdUInt8(bytes[17]) != 0x56 ||
      word(bytes, 29) != 0x1234)
    return fail(error, tr("The file %1 is no slide.").arg(path));
  size = QSize(word(bytes, 19) + 1, word(bytes, 21) + 1);
  int colour = 7;
  for (int at = 31; at + 1 < bytes.size();)
  {
    const int head = word(bytes, at);
    const int kind = head >> 8;
    if (kind == 0xFC)
      return true;
    if (kind == 0xFF)
      colour = head & 0xFF, at += 2;
    else if (kind < 0x80 && at + 7 < bytes.size())
      vectors.push_back({head, word(bytes, at + 2), word(bytes, at + 4), word(bytes, at + 6), colour}), at += 8;
    else
      return fail(error, tr("The slide %1 holds a record this program does not read.").arg(path));
  }
  return fail(error, tr("The slide %1 has no end.").arg(path));
}
