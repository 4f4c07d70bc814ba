// The kit's extents of texts as the view and the painter draw them: a run
// that the view lays out as glyphs by the box of those glyphs, a formatted
// one (pieces, paragraphs, columns), one in a shape font or one Qt shapes by
// the box of what the painter draws of it.
#include "KrEntityKind.h"
#include "KrPaintState.h"
#include "KrTextLayout.h"

#include <kit/DbTextMeasure.h>

#include <QGuiApplication>
#include <QThread>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <mutex>

namespace
{
// A paint engine that draws nothing and keeps the box of what it is given.
class BoundsEngine : public QPaintEngine
{
public:
  BoundsEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override
  {
    if (state.state() & QPaintEngine::DirtyTransform)
      m_transform = state.transform();
  }

  void drawPath(const QPainterPath& path) override { add(m_transform.map(path).boundingRect()); }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
  {
    add(m_transform.map(QPolygonF(QVector<QPointF>(points, points + count))).boundingRect());
  }
  void drawLines(const QLineF* lines, int count) override
  {
    for (int i = 0; i < count; ++i)
      add(m_transform.map(QPolygonF(QVector<QPointF>{lines[i].p1(), lines[i].p2()})).boundingRect());
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { add(m_transform.mapRect(r)); }

  const QRectF& bounds() const { return m_bounds; }
  bool any() const { return m_any; }

private:
  void add(const QRectF& r)
  {
    m_bounds = m_any ? m_bounds.united(r) : r;
    m_any = true;
  }

  QTransform m_transform;
  QRectF m_bounds;
  bool m_any = false;
};

class BoundsDevice : public QPaintDevice
{
public:
  QPaintEngine* paintEngine() const override { return &m_engine; }
  const BoundsEngine& engine() const { return m_engine; }

protected:
  int metric(PaintDeviceMetric metric) const override
  {
    switch (metric)
    {
      case PdmWidth: case PdmHeight: return 1 << 20;
      case PdmWidthMM: case PdmHeightMM: return (1 << 20) * 254 / 720;
      case PdmNumColors: return 1 << 24;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 72; // dots per inch
    }
  }

private:
  mutable BoundsEngine m_engine;
};

// What the painter draws of the run, in the run's own frame (along its
// direction, across it in the plan) at a scale that makes it kFontPixels
// high; as a world box.
bool paintedBounds(const KrPaint::TextRun& run, OdGeExtents3d& extents)
{
  const double length = std::hypot(run.direction.x, run.direction.y);
  if (!(run.height > 0.0) || !(length > 0.0))
    return false;
  const double scale = KrText::kFontPixels / (run.height * length);
  const double angle = std::atan2(run.direction.y, run.direction.x);
  const OdGeMatrix3d xform = OdGeMatrix3d::scaling(scale) * OdGeMatrix3d::rotation(-angle, OdGeVector3d::kZAxis) *
                             OdGeMatrix3d::translation(-run.origin.asVector());
  BoundsDevice device;
  {
    QPainter painter(&device);
    painter.setPen(QPen(Qt::black, 0));
    KrPaint::paintTextRun(run, xform, painter);
  }
  if (!device.engine().any())
    return false;
  const QRectF& r = device.engine().bounds();
  const OdGeVector3d along(std::cos(angle), std::sin(angle), 0.0), up(-along.y, along.x, 0.0);
  extents = OdGeExtents3d();
  for (const QPointF& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
    extents.addPoint(run.origin + along * (corner.x() / scale) + up * (corner.y() / scale));
  return true;
}

std::mutex s_measuring;

bool measureRun(KrText::Faces& faces, const KrPaint::TextRun& run, OdGeExtents3d& extents);

bool measureText(const OdDbEntity* entity, OdGeExtents3d& extents)
{
  // Fonts need the application of a screen (an offscreen one will do).
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return false;
  KrPaint::TextRun run;
  if (!KrPaint::textRunOf(entity, run) || run.lines.isEmpty())
    return false;
  // A font serves only the thread that loaded it: other threads measure in
  // faces of their own, which go with the thread.
  if (QThread::currentThread() != QCoreApplication::instance()->thread())
  {
    thread_local KrText::Faces own;
    return measureRun(own, run, extents);
  }
  std::lock_guard<std::mutex> lock(s_measuring);
  // Faces kept for measuring alone to the end of the process (their fonts
  // must not go after the application's).
  static KrText::Faces* const faces = new KrText::Faces;
  return measureRun(*faces, run, extents);
}

bool measureRun(KrText::Faces& faces, const KrPaint::TextRun& run, OdGeExtents3d& extents)
{
  KrText::Layout layout;
  if (faces.layOut(run, layout))
  {
    double box[4];
    // A text of blanks alone keeps the estimate.
    if (!KrText::glyphBounds(run, layout, box) || !(box[0] < box[2] || box[1] < box[3]))
      return false;
    extents = OdGeExtents3d(OdGePoint3d(box[0], box[1], run.origin.z), OdGePoint3d(box[2], box[3], run.origin.z));
    return true;
  }
  return paintedBounds(run, extents);
}

struct Registered
{
  Registered() { odDbSetTextMeasure(&measureText); }
  ~Registered()
  {
    if (odDbTextMeasure() == &measureText)
      odDbSetTextMeasure(nullptr);
  }
} s_registered;
} // namespace
