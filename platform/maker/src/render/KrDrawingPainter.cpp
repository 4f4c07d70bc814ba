#include <maker/KrDrawingPainter.h>

#include <kit/CmEntityColor.h>
#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbEllipse.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/OdError.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// Nested block references deeper than this are not drawn (a cyclic block would never end).
const int kMaxBlockDepth = 16;
// The family every drawing text is shown in, so that pictures do not depend on the desktop's choice.
const char* const kTextFamily = "DejaVu Sans";

struct PaintState
{
  QPainter& painter;
  OdDbDatabase* database;
  QColor background;
  QColor byBlock;
};

QColor fromColorRef(ODCOLORREF ref)
{
  return QColor(ODGETRED(ref), ODGETGREEN(ref), ODGETBLUE(ref));
}

// The foreground colour that stands for index 7 on the background.
QColor contrastColour(const QColor& background)
{
  return background.lightness() > 127 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor colourOfIndex(int index, const QColor& background)
{
  if (index == 7 || index <= 0 || index > 255)
    return contrastColour(background);
  return fromColorRef(OdCmEntityColor::lookUpRGB(OdUInt8(index)));
}

OdDbLayerTableRecordPtr layerOf(const OdDbEntity* entity)
{
  OdDbObjectPtr layer = entity->layerId().openObject();
  return OdDbLayerTableRecord::cast(layer.get());
}

bool isShown(const OdDbEntity* entity)
{
  if (entity->visibility() == OdDb::kInvisible)
    return false;
  OdDbLayerTableRecordPtr layer = layerOf(entity);
  return !layer || !(layer->isOff() || layer->isFrozen());
}

QColor colourOf(const OdDbEntity* entity, const PaintState& state)
{
  const OdCmEntityColor colour = entity->entityColor();
  if (colour.isByColor())
    return QColor(colour.red(), colour.green(), colour.blue());
  if (colour.isByBlock())
    return state.byBlock;
  if (colour.isByLayer())
  {
    OdDbLayerTableRecordPtr layer = layerOf(entity);
    if (!layer)
      return contrastColour(state.background);
    const OdCmEntityColor layerColour = layer->color().entityColor();
    if (layerColour.isByColor())
      return QColor(layerColour.red(), layerColour.green(), layerColour.blue());
    return colourOfIndex(std::abs(layerColour.colorIndex()), state.background);
  }
  return colourOfIndex(colour.colorIndex(), state.background);
}

QPointF toDevice(const OdGeMatrix3d& xform, const OdGePoint3d& point)
{
  const OdGePoint3d p = xform * point;
  return QPointF(p.x, p.y);
}

// Points along a curve: its vertices for straight polylines, else samples
// close enough that arcs look round.
std::vector<OdGePoint3d> curvePoints(const OdDbCurve* curve)
{
  std::vector<OdGePoint3d> points;
  if (const OdDbLine* line = OdDbLine::cast(curve).get())
  {
    points.push_back(line->startPoint());
    points.push_back(line->endPoint());
    return points;
  }
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
  {
    if (polyline->isOnlyLines())
    {
      for (unsigned int i = 0; i < polyline->numVerts(); ++i)
      {
        OdGePoint3d point;
        polyline->getPointAt(i, point);
        points.push_back(point);
      }
      if (polyline->isClosed() && !points.empty())
        points.push_back(points.front());
      return points;
    }
  }
  double start = 0.0, end = 0.0;
  if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk || !(end >= start))
    return points;
  const bool vertexParams = OdDbPolyline::cast(curve).get() || OdDb2dPolyline::cast(curve).get() ||
                            OdDb3dPolyline::cast(curve).get();
  // Polylines run one unit of parameter per segment; arcs and ellipses one radian per unit.
  const double perUnit = vertexParams ? 16.0 : 72.0 / (2.0 * kPi);
  const int count = std::max(1, std::min(20000, int(std::ceil((end - start) * perUnit))));
  for (int i = 0; i <= count; ++i)
  {
    OdGePoint3d point;
    if (curve->getPointAtParam(start + (end - start) * i / count, point) == eOk)
      points.push_back(point);
  }
  return points;
}

void paintCurve(const OdDbCurve* curve, const OdGeMatrix3d& xform, PaintState& state)
{
  const std::vector<OdGePoint3d> points = curvePoints(curve);
  if (points.size() < 2)
    return;
  QPainterPath path(toDevice(xform, points.front()));
  for (size_t i = 1; i < points.size(); ++i)
    path.lineTo(toDevice(xform, points[i]));
  state.painter.drawPath(path);
}

// Lines of text of the height (in drawing units) along direction, drawn at
// the device's scale. alignX is where the origin lies along a line (0 its
// start, 1 its end), alignY where it lies on the block of lines (1 its top,
// 0 its bottom); lineStep is the distance of two baselines.
// Breaks each line at blanks so that no piece is wider than width (font
// units); a single word wider than that stays whole.
QStringList wrapped(const QStringList& lines, const QFontMetricsF& metrics, double width)
{
  QStringList out;
  for (const QString& line : lines)
  {
    QString current;
    for (const QString& word : line.split(QLatin1Char(' ')))
    {
      const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width)
      {
        out << current;
        current = word;
      }
      else
        current = candidate;
    }
    out << current;
  }
  return out;
}

void paintTextLines(QStringList lines, const OdGePoint3d& origin, const OdGeVector3d& direction, double height,
                    double widthFactor, double lineStep, double alignX, double alignY, double wrapWidth,
                    const OdGeMatrix3d& xform, PaintState& state)
{
  const QPointF base = toDevice(xform, origin);
  const QPointF along = toDevice(xform, origin + direction) - base;
  const double unit = std::hypot(along.x(), along.y()); // pixels per drawing unit
  const double pixelHeight = height * unit;
  if (pixelHeight < 1.0 || lines.isEmpty())
    return;
  QFont font(QString::fromLatin1(kTextFamily));
  font.setPixelSize(100);
  const QFontMetricsF metrics(font);
  const double scale = pixelHeight / std::max(metrics.capHeight(), 1.0);
  if (wrapWidth > 0.0)
    lines = wrapped(lines, metrics, wrapWidth * unit / (scale * widthFactor));
  QPainter& painter = state.painter;
  painter.save();
  painter.translate(base);
  painter.rotate(std::atan2(along.y(), along.x()) * 180.0 / kPi);
  painter.scale(scale * widthFactor, scale);
  painter.setFont(font);
  const double step = lineStep * unit / scale;
  const double block = metrics.capHeight() + step * (lines.size() - 1);
  for (int i = 0; i < lines.size(); ++i)
  {
    const double x = -alignX * metrics.horizontalAdvance(lines[i]);
    // alignY 1 puts the block's top at the origin, 0.5 its middle, 0 its bottom.
    const double y = -(1.0 - alignY) * block + metrics.capHeight() + i * step;
    painter.drawText(QPointF(x, y), lines[i]);
  }
  painter.restore();
}

void paintText(const OdDbText* text, const OdGeMatrix3d& xform, PaintState& state)
{
  const OdDb::TextHorzMode horizontal = text->horizontalMode();
  const OdDb::TextVertMode vertical = text->verticalMode();
  const bool aligned = !text->isDefaultAlignment() && horizontal != OdDb::kTextAlign && horizontal != OdDb::kTextFit;
  const OdGePoint3d origin = aligned ? text->alignmentPoint() : text->position();
  double alignX = 0.0, alignY = 0.0;
  if (aligned)
  {
    if (horizontal == OdDb::kTextCenter || horizontal == OdDb::kTextMid)
      alignX = 0.5;
    else if (horizontal == OdDb::kTextRight)
      alignX = 1.0;
    if (horizontal == OdDb::kTextMid || vertical == OdDb::kTextVertMid)
      alignY = 0.5;
    else if (vertical == OdDb::kTextTop)
      alignY = 1.0;
  }
  const OdGeVector3d direction(std::cos(text->rotation()), std::sin(text->rotation()), 0.0);
  const double widthFactor = text->widthFactor() > 0.0 ? text->widthFactor() : 1.0;
  paintTextLines(QStringList{QString::fromStdWString(text->textString().str())}, origin, direction, text->height(),
                 widthFactor, 0.0, alignX, alignY, 0.0, xform, state);
}

QStringList plainLines(const QString& contents)
{
  QString out;
  for (int i = 0; i < contents.size(); ++i)
  {
    const QChar c = contents[i];
    if (c == QLatin1Char('{') || c == QLatin1Char('}'))
      continue;
    if (c != QLatin1Char('\\') || i + 1 >= contents.size())
    {
      out += c;
      continue;
    }
    const QChar code = contents[++i];
    switch (code.toLatin1())
    {
      case 'P':
        out += QLatin1Char('\n');
        break;
      case '~':
        out += QLatin1Char(' ');
        break;
      case '\\':
      case '{':
      case '}':
        out += code;
        break;
      case 'S':
      {
        const int endCode = contents.indexOf(QLatin1Char(';'), i);
        QString stacked = contents.mid(i + 1, (endCode < 0 ? contents.size() : endCode) - i - 1);
        stacked.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
        out += stacked;
        i = endCode < 0 ? contents.size() : endCode;
        break;
      }
      case 'N':
        out += QLatin1Char('\n');
        break;
      case 'U':
      {
        // \U+XXXX: the character of that code.
        bool ok = false;
        const ushort unicode = contents.mid(i + 2, 4).toUShort(&ok, 16);
        if (contents.mid(i + 1, 1) == QLatin1String("+") && ok)
        {
          out += QChar(unicode);
          i += 5;
        }
        break;
      }
      case 'A': case 'C': case 'c': case 'f': case 'F': case 'H': case 'Q': case 'T': case 'W': case 'p':
      {
        // Codes with a value run to the next ';'.
        const int endCode = contents.indexOf(QLatin1Char(';'), i);
        i = endCode < 0 ? contents.size() : endCode;
        break;
      }
      default:
        // Switches without a value (underline, overline, strike-through) and unknown codes go.
        break;
    }
  }
  return out.split(QLatin1Char('\n'));
}

void paintMText(const OdDbMText* text, const OdGeMatrix3d& xform, PaintState& state)
{
  const int attachment = int(text->attachment());
  const int column = (attachment - 1) % 3; // 0 left, 1 centre, 2 right
  const int row = (attachment - 1) / 3;    // 0 top, 1 middle, 2 bottom
  const double height = text->textHeight();
  const double step = height * 5.0 / 3.0 * (text->lineSpacingFactor() > 0.0 ? text->lineSpacingFactor() : 1.0);
  paintTextLines(plainLines(QString::fromStdWString(text->contents().str())), text->location(), text->direction(),
                 height, 1.0, step, column * 0.5, row == 0 ? 1.0 : (row == 1 ? 0.5 : 0.0), text->width(), xform, state);
}

void paintBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, PaintState& state, int depth);

void paintEntity(const OdDbEntity* entity, const OdGeMatrix3d& xform, PaintState& state, int depth)
{
  if (!isShown(entity))
    return;
  const QColor colour = colourOf(entity, state);
  state.painter.setPen(QPen(colour, 0));
  state.painter.setBrush(Qt::NoBrush);
  if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
    paintCurve(curve, xform, state);
  else if (const OdDbText* text = OdDbText::cast(entity).get())
    paintText(text, xform, state);
  else if (const OdDbMText* mtext = OdDbMText::cast(entity).get())
    paintMText(mtext, xform, state);
  else if (const OdDbPoint* point = OdDbPoint::cast(entity).get())
    state.painter.drawPoint(toDevice(xform, point->position()));
  else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get())
  {
    if (depth >= kMaxBlockDepth)
      return;
    const QColor outer = state.byBlock;
    state.byBlock = colour;
    paintBlock(reference->blockTableRecord(), xform * reference->blockTransform(), state, depth + 1);
    state.byBlock = outer;
  }
}

void paintBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, PaintState& state, int depth)
{
  OdDbObjectPtr object = blockId.openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  if (!block)
    return;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr entityObject = it->objectId().openObject();
    if (const OdDbEntity* entity = OdDbEntity::cast(entityObject.get()).get())
    {
      try
      {
        paintEntity(entity, xform, state, depth);
      }
      catch (const OdError&)
      {
        // An entity the kit cannot evaluate is left out; the rest still shows.
      }
    }
  }
}
}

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
    if (!entity || !isShown(entity))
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
  return plainLines(contents);
}

void CKrDrawingPainter::PaintModelSpace(QPainter& painter, OdDbDatabase* database, const OdGeMatrix3d& worldToDevice,
                                        const QColor& background)
{
  if (!database)
    return;
  PaintState state{painter, database, background, contrastColour(background)};
  paintBlock(database->getModelSpaceId(), worldToDevice, state, 0);
}
