// Paints the entities of a block with QPainter, each by its kind's facet
// (kinds/); what the kinds share: curves, blocks in place of an entity and
// the pieces the kit breaks one into.
#include <maker/KrDrawingPainter.h>

#include "KrEntityKind.h"
#include "KrPaintState.h"

#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayout.h>
#include <kit/DbPlotSettings.h>
#include <kit/DbSortentsTable.h>
#include <kit/DbViewport.h>
#include <kit/OdError.h>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// Screen pixels of one hundredth of a millimetre of line weight at the
// middle of the display scale (96 pixels an inch).
const double kPixelsPerWeight = 96.0 / 2540.0;
const double kMiddleDisplayScale = 0.55;

using KrPaint::State;
using KrPaint::toDevice;

// A quarter of a device pixel (a printer dot in a plot): no chord of a
// painted curve lies further than this from the curve.
const double kChordPixels = 0.25;
const int kMostPoints = 20000;

// The larger of the device lengths of a unit along x and along y.
double largestScale(const OdGeMatrix3d& xform)
{
  const QPointF origin = toDevice(xform, OdGePoint3d::kOrigin);
  const QPointF x = toDevice(xform, OdGePoint3d(1.0, 0.0, 0.0)) - origin;
  const QPointF y = toDevice(xform, OdGePoint3d(0.0, 1.0, 0.0)) - origin;
  return std::max(std::hypot(x.x(), x.y()), std::hypot(y.x(), y.y()));
}

double distanceToChord(const QPointF& point, const QPointF& a, const QPointF& b)
{
  const QPointF chord = b - a;
  const double length = std::hypot(chord.x(), chord.y());
  if (length < 1e-12)
    return std::hypot(point.x() - a.x(), point.y() - a.y());
  return std::fabs(chord.x() * (point.y() - a.y()) - chord.y() * (point.x() - a.x())) / length;
}

// Samples a curve between two parameters, halving each span whose middle
// lies further than the tolerance (device pixels) from its chord.
class CurveSampler
{
public:
  CurveSampler(const OdDbCurve* curve, const OdGeMatrix3d& xform, std::vector<OdGePoint3d>& points)
      : m_curve(curve), m_xform(xform), m_points(points)
  {
  }

  bool span(double from, const OdGePoint3d& a, double to, int depth)
  {
    OdGePoint3d b, middle;
    if (m_curve->getPointAtParam(to, b) != eOk)
      return false;
    const double half = (from + to) / 2.0;
    if (depth < 24 && m_points.size() < size_t(kMostPoints) && m_curve->getPointAtParam(half, middle) == eOk &&
        distanceToChord(toDevice(m_xform, middle), toDevice(m_xform, a), toDevice(m_xform, b)) > kChordPixels)
    {
      span(from, a, half, depth + 1);
      return span(half, middle, to, depth + 1);
    }
    m_points.push_back(b);
    return true;
  }

private:
  const OdDbCurve* m_curve;
  const OdGeMatrix3d& m_xform;
  std::vector<OdGePoint3d>& m_points;
};

// How many even spans a curve's parameter range starts with before they
// are halved: an eighth of a turn for angles, half a polyline segment, and
// 32 for other curves (a span's middle on its chord ends the halving).
int firstSpans(KrEntityKind::Parameter parameter, double range)
{
  if (parameter == KrEntityKind::Parameter::kAngle)
    return std::max(1, int(std::ceil(range / (kPi / 4.0))));
  if (parameter == KrEntityKind::Parameter::kVertex)
    return std::max(1, std::min(kMostPoints / 4, int(std::ceil(range * 2.0))));
  return 32;
}

// Points along a curve: its vertices for straight polylines, else points
// close enough under the transform that no chord strays a quarter of a
// device pixel from the curve (a printer dot's quarter in a plot).
std::vector<OdGePoint3d> curvePoints(const OdDbCurve* curve, const OdGeMatrix3d& xform)
{
  std::vector<OdGePoint3d> points;
  const KrEntityKind* kind = KrEntityKind::of(curve);
  if (kind && kind->vertices(curve, points))
    return points;
  const double scale = std::max(largestScale(xform), 1e-300);
  points.clear();
  if (kind && kind->bulgedPoints(curve, kChordPixels / scale, points))
    return points;
  points.clear();
  double start = 0.0, end = 0.0;
  OdGePoint3d first;
  if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk || !(end >= start) ||
      curve->getPointAtParam(start, first) != eOk)
    return points;
  points.push_back(first);
  const int spans = firstSpans(kind ? kind->parameter() : KrEntityKind::Parameter::kOther, end - start);
  CurveSampler sampler(curve, xform, points);
  OdGePoint3d from = first;
  for (int i = 1; i <= spans; ++i)
  {
    const double a = start + (end - start) * (i - 1) / spans;
    const double b = start + (end - start) * i / spans;
    if (!sampler.span(a, from, b, 0))
      break;
    from = points.back();
  }
  return points;
}

bool frozenHere(const OdDbEntity* entity, const State& state)
{
  if (!state.frozenLayers || state.frozenLayers->empty())
    return false;
  const OdDbObjectId layer = KrPaint::layerIdOf(entity, state);
  return std::find(state.frozenLayers->begin(), state.frozenLayers->end(), layer) != state.frozenLayers->end();
}

// The block's entities, first drawn first: by its draw-order table when it has one.
OdDbObjectIdArray drawOrder(const OdDbObjectId& blockId, const OdDbBlockTableRecord* block)
{
  OdDbObjectIdArray ids;
  try
  {
    if (OdDbSortentsTablePtr order = odDbGetSortentsTable(blockId, OdDb::kForRead, false))
    {
      order->getFullDrawOrder(ids);
      return ids;
    }
  }
  catch (const OdError&)
  {
    ids.clear();
  }
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

} // namespace

namespace KrPaint
{
void paintCurve(const OdDbCurve* curve, const OdGeMatrix3d& xform, State& state)
{
  const std::vector<OdGePoint3d> points = curvePoints(curve, xform);
  QVector<QPointF> device;
  device.reserve(int(points.size()));
  for (const OdGePoint3d& point : points)
    device << toDevice(xform, point);
  KrPaint::strokeLine(device, curve, xform, state);
}

// The pieces the kit breaks the entity into, painted in its place.
void paintPieces(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state, int depth)
{
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk)
    return;
  for (const OdRxObjectPtr& piece : pieces)
    if (const OdDbEntity* part = OdDbEntity::cast(piece.get()).get())
      paintEntityAt(part, xform, state, depth + 1);
}

void paintEntityAt(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state, int depth)
{
  if (!KrPaint::isShown(entity, state) || frozenHere(entity, state))
    return;
  if (const KrEntityKind* kind = KrEntityKind::of(entity))
    kind->paint(entity, xform, state, depth);
}

void paintBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, State& state, int depth)
{
  OdDbObjectPtr object = blockId.openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  if (!block)
    return;
  for (const OdDbObjectId& id : drawOrder(blockId, block.get()))
  {
    OdDbObjectPtr entityObject = id.openObject();
    if (const OdDbEntity* entity = OdDbEntity::cast(entityObject.get()).get())
    {
      // Inside a block, a reference shows its attributes instead.
      if (depth > 0 && KrPaint::isAttributeDefinition(entity))
        continue;
      try
      {
        paintEntityAt(entity, xform, state, depth);
      }
      catch (const OdError&)
      {
        // An entity the kit cannot evaluate is left out; the rest still shows.
      }
    }
  }
}

} // namespace KrPaint

OdGeExtents3d CKrDrawingPainter::ModelSpaceExtents(OdDbDatabase* database)
{
  OdGeExtents3d extents;
  if (!database)
    return extents;
  OdDbObjectPtr object = database->getModelSpaceId().openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  if (!block)
    return extents;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr entityObject = it->objectId().openObject();
    const OdDbEntity* entity = OdDbEntity::cast(entityObject.get()).get();
    if (!entity || !KrPaint::isShown(entity))
      continue;
    try
    {
      OdGeExtents3d one;
      if (entity->getGeomExtents(one) == eOk && one.isValidExtents())
        extents.addExt(one);
    }
    catch (const OdError&)
    {
    }
  }
  return extents;
}

QStringList CKrDrawingPainter::MTextLines(const QString& contents)
{
  return KrPaint::plainLines(contents);
}

void CKrDrawingPainter::ReleaseCaches()
{
  KrPaint::releaseFonts();
  KrPaint::releaseColumnTexts();
}

namespace KrPaint
{
bool isAttributeDefinition(const OdDbEntity* entity)
{
  const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(entity).get();
  return definition && !definition->isConstant();
}

OdDbObjectIdArray entitiesInDrawOrder(const OdDbObjectId& blockId)
{
  OdDbObjectPtr object = blockId.openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  return block ? drawOrder(blockId, block.get()) : OdDbObjectIdArray();
}

State modelSpaceState(QPainter& painter, OdDbDatabase* database, const QColor& background)
{
  State state{painter, database, background, KrPaint::contrastColour(background), database->getLinetypeContinuousId()};
  state.linetypeScale = database->getLTSCALE();
  state.fill = database->getFILLMODE();
  state.showWeights = database->getLWDISPLAY();
  const OdDbHostAppServices* services = database->appServices();
  const double displayScale = services ? services->getLWDISPSCALE() : kMiddleDisplayScale;
  state.pixelsPerWeight = kPixelsPerWeight * displayScale / kMiddleDisplayScale;
  return state;
}

void paintEntity(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state)
{
  try
  {
    paintEntityAt(entity, xform, state, 0);
  }
  catch (const OdError&)
  {
    // An entity the kit cannot evaluate is left out; the rest still shows.
  }
}
} // namespace KrPaint

void CKrDrawingPainter::PaintModelSpace(QPainter& painter, OdDbDatabase* database, const OdGeMatrix3d& worldToDevice,
                                        const QColor& background, bool plot)
{
  if (!database)
    return;
  State state = KrPaint::modelSpaceState(painter, database, background);
  state.plotting = plot;
  KrPaint::paintBlock(database->getModelSpaceId(), worldToDevice, state, 0);
}

namespace
{
const double kMillimetresPerInch = 25.4;

// Model points to paper-space points as the viewport shows them: the view's
// eye coordinates (looking down the view direction at the target, turned by
// the twist) placed so that the view centre falls on the viewport's centre,
// at the viewport's scale.
OdGeMatrix3d modelToPaper(const OdDbViewport* viewport)
{
  const double scale = viewport->height() / viewport->viewHeight();
  const OdGeMatrix3d eye = OdGeMatrix3d::rotation(-viewport->twistAngle(), OdGeVector3d::kZAxis) *
                           OdGeMatrix3d::worldToPlane(viewport->viewDirection()) *
                           OdGeMatrix3d::translation(OdGePoint3d::kOrigin - viewport->viewTarget());
  const OdGePoint2d centre = viewport->viewCenter();
  const OdGePoint3d paper = viewport->centerPoint();
  OdGeMatrix3d place;
  place[0][0] = place[1][1] = place[2][2] = scale;
  place[0][3] = paper.x - centre.x * scale;
  place[1][3] = paper.y - centre.y * scale;
  place[2][2] = 0.0; // flat on the sheet
  place[2][3] = paper.z;
  return place * eye;
}

// The device outline the viewport clips to: its clip entity's outline when
// it clips by one that is a closed curve, else its rectangle.
QPainterPath viewportClip(const OdDbViewport* viewport, const OdGeMatrix3d& paperToDevice)
{
  QPainterPath path;
  if (viewport->isNonRectClipOn())
  {
    OdDbObjectPtr object = viewport->nonRectClipEntityId().openObject();
    if (const OdDbCurve* curve = OdDbCurve::cast(object.get()).get())
    {
      QPolygonF outline;
      for (const OdGePoint3d& point : curvePoints(curve, paperToDevice))
        outline << toDevice(paperToDevice, point);
      if (outline.size() > 2)
      {
        path.addPolygon(outline);
        path.closeSubpath();
        return path;
      }
    }
  }
  const OdGePoint3d c = viewport->centerPoint();
  const double w = viewport->width() * 0.5, h = viewport->height() * 0.5;
  QPolygonF rectangle;
  rectangle << toDevice(paperToDevice, OdGePoint3d(c.x - w, c.y - h, c.z))
            << toDevice(paperToDevice, OdGePoint3d(c.x + w, c.y - h, c.z))
            << toDevice(paperToDevice, OdGePoint3d(c.x + w, c.y + h, c.z))
            << toDevice(paperToDevice, OdGePoint3d(c.x - w, c.y + h, c.z));
  path.addPolygon(rectangle);
  path.closeSubpath();
  return path;
}

// The model through one viewport, then its border (a clipped viewport's
// border is its clip entity, painted among the sheet's own entities).
void paintViewport(const OdDbViewport* viewport, const OdGeMatrix3d& paperToDevice, State& state)
{
  if (!viewport->isOn() || !KrPaint::isShown(viewport) || !(viewport->viewHeight() > 0.0) ||
      !(viewport->height() > 0.0))
    return;
  const QPainterPath clip = viewportClip(viewport, paperToDevice);
  OdDbObjectIdArray frozen;
  viewport->getFrozenLayerList(frozen);
  state.painter.save();
  state.painter.setClipPath(clip, Qt::IntersectClip);
  const OdDbObjectIdArray* outerFrozen = state.frozenLayers;
  state.frozenLayers = &frozen;
  const OdDbObjectId outerViewport = state.viewport;
  state.viewport = viewport->objectId();
  // PSLTSCALE: a dash has its length on the paper, whatever the viewport's scale.
  const double outerLinetypeScale = state.linetypeScale;
  if (state.database->getPSLTSCALE())
    state.linetypeScale *= viewport->viewHeight() / viewport->height();
  KrPaint::paintBlock(state.database->getModelSpaceId(), paperToDevice * modelToPaper(viewport), state, 0);
  state.linetypeScale = outerLinetypeScale;
  state.frozenLayers = outerFrozen;
  state.viewport = outerViewport;
  state.painter.restore();
  if (!viewport->isNonRectClipOn() && (!state.plotting || KrPaint::layerPlots(viewport, state)))
  {
    state.painter.save();
    state.painter.setBrush(Qt::NoBrush);
    state.painter.setPen(QPen(KrPaint::colourOf(viewport, state), KrPaint::penWidthOf(viewport, state)));
    state.painter.drawPath(clip);
    state.painter.restore();
  }
}

void paintSheet(const OdDbObjectId& blockId, const OdGeMatrix3d& paperToDevice, State& state)
{
  for (const OdDbObjectId& id : KrPaint::entitiesInDrawOrder(blockId))
  {
    OdDbObjectPtr object = id.openObject();
    const OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
    if (!entity)
      continue;
    try
    {
      if (const OdDbViewport* viewport = OdDbViewport::cast(entity).get())
      {
        // The sheet's own viewport is the sheet itself.
        if (viewport->number() != 1)
          paintViewport(viewport, paperToDevice, state);
      }
      else
        KrPaint::paintEntityAt(entity, paperToDevice, state, 0);
    }
    catch (const OdError&)
    {
      // An entity the kit cannot evaluate is left out; the rest still shows.
    }
  }
}
} // namespace

OdGeExtents2d CKrDrawingPainter::LayoutPaperExtents(const OdDbPlotSettings* settings)
{
  if (!settings)
    return OdGeExtents2d();
  double width = 0.0, height = 0.0;
  settings->getPlotPaperSize(width, height);
  if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
    return OdGeExtents2d();
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
  settings->getPlotPaperMargins(left, bottom, right, top);
  // The corner of the printable area on the turned paper.
  double cornerX = left, cornerY = bottom;
  switch (settings->plotRotation())
  {
  case OdDbPlotSettings::k90degrees:
    std::swap(width, height);
    cornerX = top;
    cornerY = left;
    break;
  case OdDbPlotSettings::k180degrees:
    cornerX = right;
    cornerY = top;
    break;
  case OdDbPlotSettings::k270degrees:
    std::swap(width, height);
    cornerX = bottom;
    cornerY = right;
    break;
  default:
    break;
  }
  double originX = 0.0, originY = 0.0;
  settings->getPlotOrigin(originX, originY);
  // Millimetres of paper to the sheet's drawing units: through inches when
  // the sheet is drawn in inches, then by the plot scale.
  double perMillimetre = settings->plotPaperUnits() == OdDbPlotSettings::kInches ? 1.0 / kMillimetresPerInch : 1.0;
  double numerator = 1.0, denominator = 1.0;
  settings->getCustomPrintScale(numerator, denominator);
  if (numerator > 0.0 && denominator > 0.0 && std::isfinite(numerator / denominator))
    perMillimetre *= denominator / numerator;
  const OdGePoint2d low(-(cornerX + originX) * perMillimetre, -(cornerY + originY) * perMillimetre);
  return OdGeExtents2d(low, OdGePoint2d(low.x + width * perMillimetre, low.y + height * perMillimetre));
}

OdGeMatrix3d CKrDrawingPainter::PaperToDevice(const OdGeExtents2d& paper, const QRectF& target)
{
  OdGeMatrix3d toDevice;
  const double width = paper.maxPoint().x - paper.minPoint().x;
  const double height = paper.maxPoint().y - paper.minPoint().y;
  if (!(width > 0.0) || !(height > 0.0) || target.isEmpty())
    return toDevice;
  const double scale = std::min(target.width() / width, target.height() / height);
  const double left = target.center().x() - width * scale * 0.5;
  const double topEdge = target.center().y() - height * scale * 0.5;
  toDevice[0][0] = scale;
  toDevice[0][3] = left - paper.minPoint().x * scale;
  toDevice[1][1] = -scale;
  toDevice[1][3] = topEdge + paper.maxPoint().y * scale;
  toDevice[2][2] = scale;
  return toDevice;
}

void CKrDrawingPainter::PaintLayout(QPainter& painter, OdDbDatabase* database, const OdDbObjectId& layoutId,
                                    const OdGeMatrix3d& paperToDevice, const QColor& paperColour, bool plot)
{
  if (!database || layoutId.isNull() || layoutId.database() != database)
    return;
  OdDbObjectPtr object = layoutId.openObject();
  const OdDbLayout* layout = OdDbLayout::cast(object.get()).get();
  if (!layout)
    return;
  const OdGeExtents2d paper = LayoutPaperExtents(layout);
  painter.save();
  if (paper.isValidExtents())
  {
    const QRectF sheet = QRectF(toDevice(paperToDevice, OdGePoint3d(paper.minPoint().x, paper.minPoint().y, 0.0)),
                                toDevice(paperToDevice, OdGePoint3d(paper.maxPoint().x, paper.maxPoint().y, 0.0)))
                             .normalized();
    painter.fillRect(sheet, paperColour);
  }
  State state = KrPaint::modelSpaceState(painter, database, paperColour);
  state.plotting = plot;
  // One hundredth of a millimetre of paper, in pixels.
  const double perMillimetre = layout->plotPaperUnits() == OdDbPlotSettings::kInches ? 1.0 / kMillimetresPerInch : 1.0;
  state.pixelsPerWeight = KrPaint::pixelsPerUnit(paperToDevice) * perMillimetre * 0.01;
  paintSheet(layout->getBlockTableRecordId(), paperToDevice, state);
  painter.restore();
}

void CKrDrawingPainter::PaintLayout(QPainter& painter, OdDbDatabase* database, const OdDbObjectId& layoutId,
                                    const QRectF& target, const QColor& paperColour, bool plot)
{
  if (!database || layoutId.isNull())
    return;
  OdDbObjectPtr object = layoutId.openObject();
  const OdDbLayout* layout = OdDbLayout::cast(object.get()).get();
  if (!layout)
    return;
  OdGeExtents2d paper = LayoutPaperExtents(layout);
  if (!paper.isValidExtents())
  {
    // A sheet without a paper size shows its limits.
    OdGePoint2d low, high;
    layout->getLimits(low, high);
    if (high.x > low.x && high.y > low.y)
      paper.set(low, high);
  }
  PaintLayout(painter, database, layoutId, PaperToDevice(paper, target), paperColour, plot);
}
