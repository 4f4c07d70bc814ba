// The texts and shapes of complex line types: read from the line type's
// dashes with their styles and shape files, then laid along a line's device
// points with its pattern, by the painter and the display list alike.
#include "KrPaintState.h"

#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/ShapeFont.h>

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace
{
const double kHalfTurn = 3.14159265358979323846;
// More elements than this along one line are left out (the dashes still show).
const double kMaxElements = 100000.0;

// The shapes of a shape-file style, found through the drawing's host; null
// when the style is no shape file or its file is not found or not read.
std::shared_ptr<const OdShapeFont> elementShapesOf(const OdDbTextStyleTableRecord* style)
{
  OdDbDatabase* database = style->database();
  if (database == nullptr || style->fileName().isEmpty())
    return nullptr;
  // a drawing without a host looks where the kit's own services look
  static OdSmartPtr<OdDbHostAppServices> plain = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  OdDbHostAppServices* services = database->appServices() != nullptr ? database->appServices() : plain.get();
  const OdString path = services->findFile(style->fileName(), database, OdDbBaseHostAppServices::kCompiledShapeFile);
  return path.isEmpty() ? nullptr : OdShapeFont::load(path);
}

// The element of dash i in units scaled by scale; false when the dash has
// none or its style or shape cannot be had.
bool elementOfDash(const OdDbLinetypeTableRecord* linetype, int i, double scale, KrPaint::DashElement& element)
{
  const OdString text = linetype->textAt(i);
  const OdUInt16 number = linetype->shapeNumberAt(i);
  const OdDbObjectId styleId = linetype->shapeStyleAt(i);
  if (styleId.isNull() || (text.isEmpty() && number == 0))
    return false;
  OdDbObjectPtr object = styleId.openObject();
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(object.get());
  const double elementScale = linetype->shapeScaleAt(i);
  if (style.isNull() || !(elementScale > 0.0))
    return false;
  element.dash = size_t(i);
  element.rotation = linetype->shapeRotationAt(i);
  element.absolute = linetype->shapeIsUcsOrientedAt(i);
  element.upright = !element.absolute && linetype->shapeIsUprightAt(i);
  element.alongOffset = linetype->shapeOffsetAt(i).x * scale;
  element.sideOffset = linetype->shapeOffsetAt(i).y * scale;
  if (!text.isEmpty())
  {
    // The scale is the height in a style of no fixed height, else its factor.
    const double fixed = style->textSize();
    element.size = (fixed > 0.0 ? fixed * elementScale : elementScale) * scale;
    element.text = QString::fromStdWString(text.str());
    element.family = KrPaint::familyOf(styleId, nullptr);
    element.widthFactor = style->xScale() > 0.0 ? style->xScale() : 1.0;
    KrPaint::TextRun run;
    run.lines = QStringList{element.text};
    run.family = element.family;
    run.height = element.size;
    run.widthFactor = element.widthFactor;
    element.length = KrPaint::runLength(run);
    return true;
  }
  element.font = elementShapesOf(style.get());
  const OdShapeFont::Shape* shape = element.font ? element.font->shape(number) : nullptr;
  if (shape == nullptr)
    return false;
  element.strokes = &shape->strokes;
  // Drawn as a shape of that size is: its units over the font's height above the base.
  element.size = elementScale * scale / (element.font->above() > 0.0 ? element.font->above() : 1.0);
  return true;
}

// A point in the frame y up to the device (y down), and back.
QPointF flipped(const QPointF& p) { return QPointF(p.x(), -p.y()); }

void paintElementText(const KrPaint::DashElement& element, const QPointF& origin, double angle, double toPixels,
                      QPainter& painter)
{
  const double height = element.size * toPixels;
  if (height < 1.0)
    return;
  QPointF start = origin;
  const QPointF along(std::cos(angle), std::sin(angle)), up(-std::sin(angle), std::cos(angle));
  if (element.upright && along.x() < -1e-9)
  {
    // Half round about the middle of the text: it keeps its place.
    start += along * (element.length * toPixels) + up * height;
    angle += kHalfTurn;
  }
  KrPaint::TextRun run;
  run.lines = QStringList{element.text};
  run.family = element.family;
  run.origin = OdGePoint3d(start.x(), start.y(), 0.0);
  run.direction = OdGeVector3d(std::cos(angle), std::sin(angle), 0.0);
  run.height = height;
  run.widthFactor = element.widthFactor;
  OdGeMatrix3d toDevice;
  toDevice(1, 1) = -1.0;
  KrPaint::paintTextRun(run, toDevice, painter);
}

void paintElementShape(const KrPaint::DashElement& element, const QPointF& origin, double angle, double toPixels,
                       QPainter& painter)
{
  const double unit = element.size * toPixels;
  const QPointF along = QPointF(std::cos(angle), std::sin(angle)) * unit;
  const QPointF up = QPointF(-std::sin(angle), std::cos(angle)) * unit;
  for (const std::vector<OdGePoint2d>& stroke : *element.strokes)
  {
    QPolygonF line;
    for (const OdGePoint2d& p : stroke)
      line << flipped(origin + along * p.x + up * p.y);
    painter.drawPolyline(line);
  }
}

// The element at a point of the line whose direction (y up) is lineAngle.
void paintElementAt(const KrPaint::DashElement& element, const QPointF& at, double lineAngle, double xAngle,
                    double toPixels, QPainter& painter)
{
  const QPointF along(std::cos(lineAngle), std::sin(lineAngle)), side(-std::sin(lineAngle), std::cos(lineAngle));
  const QPointF origin = at + (along * element.alongOffset + side * element.sideOffset) * toPixels;
  const double angle = (element.absolute ? xAngle : lineAngle) + element.rotation;
  if (element.strokes)
    paintElementShape(element, origin, angle, toPixels, painter);
  else
    paintElementText(element, origin, angle, toPixels, painter);
}
} // namespace

namespace KrPaint
{
std::vector<DashElement> dashElementsOf(const OdDbLinetypeTableRecord* linetype, double scale)
{
  std::vector<DashElement> elements;
  for (int i = 0; i < linetype->numDashes(); ++i)
  {
    DashElement element;
    if (elementOfDash(linetype, i, scale, element))
      elements.push_back(std::move(element));
  }
  return elements;
}

double elementReach(const Dashes& dashes)
{
  double reach = 0.0;
  for (const DashElement& element : dashes.elements)
  {
    double extent = std::hypot(element.length, element.size);
    if (element.strokes)
    {
      extent = 0.0;
      for (const std::vector<OdGePoint2d>& stroke : *element.strokes)
        for (const OdGePoint2d& p : stroke)
          extent = std::max(extent, std::hypot(p.x, p.y) * element.size);
    }
    reach = std::max(reach, std::hypot(element.alongOffset, element.sideOffset) + extent);
  }
  return reach;
}

void paintDashElements(const QVector<QPointF>& points, const Dashes& dashes, double toPixels, const QPointF& xAxis,
                       QPainter& painter)
{
  const double period = dashes.patternLength * toPixels;
  if (dashes.elements.empty() || points.size() < 2 || !(period >= kShortestPattern))
    return;
  // Where each element's dash ends within one repetition.
  std::vector<double> ends;
  double sum = 0.0;
  for (size_t i = 0; i < dashes.lengths.size(); ++i)
  {
    sum += std::fabs(dashes.lengths[i]) * toPixels;
    ends.push_back(sum);
  }
  double total = 0.0;
  for (int i = 1; i < points.size(); ++i)
    total += QLineF(points[i - 1], points[i]).length();
  if (total / period * double(dashes.elements.size()) > kMaxElements)
    return;
  const double xAngle = std::atan2(-xAxis.y(), xAxis.x());
  int segment = 1;
  double before = 0.0; // the length of the line before the segment
  for (double start = 0.0; start <= total; start += period)
    for (const DashElement& element : dashes.elements)
    {
      const double at = start + (element.dash < ends.size() ? ends[element.dash] : 0.0);
      if (at > total + 1e-9)
        return;
      while (segment + 1 < points.size() && before + QLineF(points[segment - 1], points[segment]).length() < at)
      {
        before += QLineF(points[segment - 1], points[segment]).length();
        ++segment;
      }
      const QLineF piece(points[segment - 1], points[segment]);
      const double t = piece.length() > 0.0 ? std::min(1.0, (at - before) / piece.length()) : 0.0;
      const QPointF here = flipped(piece.pointAt(t));
      const double lineAngle = std::atan2(-(piece.dy()), piece.dx());
      paintElementAt(element, here, lineAngle, xAngle, toPixels, painter);
    }
}
} // namespace KrPaint
