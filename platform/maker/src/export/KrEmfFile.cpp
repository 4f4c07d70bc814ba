// Enhanced metafiles: what paint draws on a recording device, as records of
// 32-bit little-endian words: the header (the picture's bounds in device
// units and its frame in hundredths of a millimetre, the signature " EMF"
// at byte 40, the file's size, its count of records and of object handles),
// then pens and brushes made and selected as they change, polylines for
// lines and outlines, polygons for filled areas (a text's glyphs among
// them), and the end record.
#include <maker/KrExport.h>

#include <maker/KrSafeFile.h>

#include "KrRecordingMetrics.h"

#include <QCoreApplication>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrEmfFile", text); }

bool fail(QString* error, const QString& reason)
{
  if (error)
    *error = reason;
  return false;
}

// Record types and values of the format.
enum : quint32
{
  kHeader = 1,
  kPolygon = 3,
  kPolyline = 4,
  kEof = 14,
  kSetPolyFillMode = 19,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kDeleteObject = 40,
  kSignature = 0x464D4520,
  kVersion = 0x10000,
  kWindingFill = 2,
  kPenSolid = 0,
  kPenNull = 5,
  kBrushSolid = 0,
  kBrushNull = 1,
  kStockWhiteBrush = 0x80000000,
  kStockBlackPen = 0x80000007,
  // Handle 0 is the file's own; the pen and the brush take 1 and 2.
  kPenHandle = 1,
  kBrushHandle = 2,
  kHandles = 3
};

quint32 colourRef(const QColor& c) { return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16; }

// Records the lines and areas drawn on it as the records of the file.
class EmfRecorder : public QPaintEngine
{
public:
  EmfRecorder() : QPaintEngine(QPaintEngine::PaintEngineFeatures()) {}
  bool begin(QPaintDevice*) override
  {
    record(kSetPolyFillMode, {kWindingFill});
    return true;
  }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override
  {
    if (state.state() & QPaintEngine::DirtyPen)
      setPen(state.pen());
    if (state.state() & QPaintEngine::DirtyBrush)
      setBrush(state.brush());
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawLines(const QLineF* lines, int count) override
  {
    for (int i = 0; i < count; ++i)
    {
      const QPointF ends[2] = {lines[i].p1(), lines[i].p2()};
      points(kPolyline, ends, 2);
    }
  }
  void drawPolygon(const QPointF* corners, int count, PolygonDrawMode mode) override
  {
    points(mode == PolylineMode || !m_brush ? kPolyline : kPolygon, corners, count);
    if (mode != PolylineMode && !m_brush && count > 2)
    {
      const QPointF closing[2] = {corners[count - 1], corners[0]};
      points(kPolyline, closing, 2);
    }
  }
  void drawPath(const QPainterPath& path) override
  {
    if (m_brush)
      for (const QPolygonF& area : path.toFillPolygons())
        points(kPolygon, area.constData(), area.size());
    else
      for (const QPolygonF& polygon : path.toSubpathPolygons())
        points(kPolyline, polygon.constData(), polygon.size());
  }

  QByteArray body;
  quint32 records = 0;

private:
  void record(quint32 type, std::initializer_list<quint32> words)
  {
    put(type);
    put(quint32(8 + 4 * words.size()));
    for (quint32 word : words)
      put(word);
    ++records;
  }
  void put(quint32 word)
  {
    for (int k = 0; k < 4; ++k)
      body.append(char((word >> (8 * k)) & 0xFF));
  }
  static quint32 dot(double v) { return quint32(qint32(std::lround(std::clamp(v, -1e9, 1e9)))); }
  // A polyline or polygon record: its bounds, the count and the points.
  void points(quint32 type, const QPointF* at, int count)
  {
    if (count < 2)
      return;
    QRectF box(at[0], at[0]);
    for (int i = 1; i < count; ++i)
      box = box.united(QRectF(at[i], at[i]));
    put(type);
    put(quint32(28 + 8 * count));
    put(dot(box.left())), put(dot(box.top())), put(dot(box.right())), put(dot(box.bottom()));
    put(quint32(count));
    for (int i = 0; i < count; ++i)
      put(dot(at[i].x())), put(dot(at[i].y()));
    ++records;
  }
  void setPen(const QPen& pen)
  {
    const bool none = pen.style() == Qt::NoPen;
    const quint32 width = quint32(std::max<qint64>(1, std::lround(pen.widthF())));
    if (m_penMade)
      record(kSelectObject, {kStockBlackPen}), record(kDeleteObject, {kPenHandle});
    record(kCreatePen, {kPenHandle, none ? kPenNull : kPenSolid, width, 0, colourRef(pen.color())});
    record(kSelectObject, {kPenHandle});
    m_penMade = true;
  }
  void setBrush(const QBrush& brush)
  {
    m_brush = brush.style() != Qt::NoBrush;
    if (m_brushMade)
      record(kSelectObject, {kStockWhiteBrush}), record(kDeleteObject, {kBrushHandle});
    record(kCreateBrush, {kBrushHandle, m_brush ? kBrushSolid : kBrushNull, colourRef(brush.color()), 0});
    record(kSelectObject, {kBrushHandle});
    m_brushMade = true;
  }
  bool m_brush = false, m_penMade = false, m_brushMade = false;
};

class RecordingDevice : public QPaintDevice
{
public:
  RecordingDevice(const QSize& size, int dpi) : m_size(size), m_dpi(dpi) {}
  QPaintEngine* paintEngine() const override { return &m_engine; }
  EmfRecorder& recorder() { return m_engine; }

protected:
  int metric(PaintDeviceMetric metric) const override { return KrRecordingMetric(metric, m_size, m_dpi); }

private:
  QSize m_size;
  int m_dpi;
  mutable EmfRecorder m_engine;
};

void put32(QByteArray& bytes, quint32 word)
{
  for (int k = 0; k < 4; ++k)
    bytes.append(char((word >> (8 * k)) & 0xFF));
}

// The header (88 bytes), the recorded body and the end record.
QByteArray emfBytes(const QSize& size, int dpi, const EmfRecorder& recorder)
{
  const quint32 headerSize = 88, eofSize = 20;
  const quint32 total = headerSize + quint32(recorder.body.size()) + eofSize;
  // Hundredths of a millimetre, for the frame and the reference device.
  const double hundredths = 2540.0 / dpi;
  QByteArray bytes;
  put32(bytes, kHeader), put32(bytes, headerSize);
  put32(bytes, 0), put32(bytes, 0), put32(bytes, quint32(size.width() - 1)), put32(bytes, quint32(size.height() - 1));
  put32(bytes, 0), put32(bytes, 0);
  put32(bytes, quint32(std::lround((size.width() - 1) * hundredths)));
  put32(bytes, quint32(std::lround((size.height() - 1) * hundredths)));
  put32(bytes, kSignature), put32(bytes, kVersion), put32(bytes, total), put32(bytes, recorder.records + 2);
  // The count of handles (16 bits) and a reserved word; no description and no palette.
  put32(bytes, kHandles), put32(bytes, 0), put32(bytes, 0), put32(bytes, 0);
  put32(bytes, quint32(size.width())), put32(bytes, quint32(size.height()));
  put32(bytes, quint32(std::lround(size.width() * hundredths / 100.0)));
  put32(bytes, quint32(std::lround(size.height() * hundredths / 100.0)));
  bytes.append(recorder.body);
  put32(bytes, kEof), put32(bytes, eofSize), put32(bytes, 0), put32(bytes, 16), put32(bytes, eofSize);
  return bytes;
}
} // namespace

bool KrWriteEmf(const QString& path, const QSize& size, int dpi, const std::function<bool(QPainter&)>& paint,
                QString* error)
{
  if (size.width() < 1 || size.height() < 1 || dpi < 1)
    return fail(error, tr("A picture of %1 x %2 pixels is not written.").arg(size.width()).arg(size.height()));
  RecordingDevice device(size, dpi);
  QPainter painter;
  if (!painter.begin(&device))
    return fail(error, tr("The picture could not be drawn."));
  const bool painted = paint(painter);
  painter.end();
  if (!painted)
    return fail(error, tr("The layout to export is not in the drawing."));
  const QByteArray bytes = emfBytes(size, dpi, device.recorder());
  const bool written = KrSafeFile::write(path, [&](const QString& temporary) {
    QFile file(temporary);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  });
  return written || fail(error, tr("The file %1 could not be written as EMF.").arg(path));
}
