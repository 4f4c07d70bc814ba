// Colours, line types and line weights of entities as the painter draws them.
#include "KrPaintState.h"

#include <kit/CmEntityColor.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{
// More dashes than this on one line show it continuous instead.
const int kMaxDashes = 200000;

QColor fromColorRef(ODCOLORREF ref)
{
  return QColor(ODGETRED(ref), ODGETGREEN(ref), ODGETBLUE(ref));
}

// Indices 1 to 255 except 7 are looked up in the colour table. 7 and anything outside that range
// take black or white against the background, so the cast to OdUInt8 below never wraps.
QColor colourOfIndex(int index, const QColor& background)
{
  if (index == 7 || index <= 0 || index > 255)
    return KrPaint::contrastColour(background);
  return fromColorRef(OdCmEntityColor::lookUpRGB(OdUInt8(index)));
}

// Goes through layerIdOf, so an entity on layer 0 inside a block gets the reference's layer.
// Callers must handle a null result.
OdDbLayerTableRecordPtr layerOf(const OdDbEntity* entity, const KrPaint::State& state)
{
  OdDbObjectPtr layer = KrPaint::layerIdOf(entity, state).openObject();
  return OdDbLayerTableRecord::cast(layer.get());
}

bool namedAs(const OdString& name, const wchar_t* wanted)
{
  return QString::fromStdWString(name.str()).compare(QString::fromWCharArray(wanted), Qt::CaseInsensitive) == 0;
}

void addDash(QPainterPath& path, const QPointF& from, const QPointF& to)
{
  path.moveTo(from);
  path.lineTo(to);
}

} // namespace

namespace KrPaint
{
// The current element and what is left of it carry over from one piece to the next, which runs the
// pattern across corners. With {4, -2} and a first piece 5 long, a dash covers 0 to 4 and the gap
// 4 to 5; the next piece starts with the remaining 1 of gap. The pattern must not be empty, since
// its first element is read at once.
bool dashLine(const QVector<QPointF>& points, const std::vector<double>& pattern, QPainterPath& path,
              QVector<QPointF>& dots)
{
  size_t element = 0;
  double left = std::fabs(pattern[0]); // of the current element
  int count = 0;
  for (int i = 1; i < points.size(); ++i)
  {
    const QPointF a = points[i - 1];
    const QPointF b = points[i];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    double done = 0.0;
    // The second condition lets a dot land exactly on the end of a piece, or on a piece of no
    // length, where done < length alone would skip it.
    while (done < length || (pattern[element] == 0.0 && done <= length))
    {
      const double value = pattern[element];
      const QPointF here = a + (b - a) * (length > 0.0 ? done / length : 0.0);
      if (value == 0.0)
      {
        dots << here;
        ++count;
      }
      else
      {
        const double step = std::min(left, length - done);
        // A dash or gap gets here only while done < length, so the length divided by is above
        // zero.
        const QPointF there = a + (b - a) * ((done + step) / length);
        if (value > 0.0)
          addDash(path, here, there);
        done += step;
        left -= step;
        // The tolerance treats a rounding remainder as used up; otherwise a sliver of the old
        // element would open the next piece.
        if (left > 1e-9)
          break; // the element goes on along the next piece
      }
      // Gaps count towards the limit too. On false, path and dots already hold part of the line,
      // so the caller must discard them.
      if (++count > kMaxDashes)
        return false;
      element = (element + 1) % pattern.size();
      left = std::fabs(pattern[element]);
    }
  }
  return true;
}

QColor contrastColour(const QColor& background)
{
  return background.lightness() > 127 ? QColor(Qt::black) : QColor(Qt::white);
}

// Looks at the entity's own layer only, with no regard to a surrounding block or to plotting. An
// entity whose layer cannot be opened counts as shown.
bool isShown(const OdDbEntity* entity)
{
  if (entity->visibility() == OdDb::kInvisible)
    return false;
  OdDbObjectPtr object = entity->layerId().openObject();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(object.get());
  return !layer || !(layer->isOff() || layer->isFrozen());
}

// paintAsBlock stores this result as the new byBlockLayer, so a nested reference on layer 0 hands
// on the layer of the reference around it.
OdDbObjectId layerIdOf(const OdDbEntity* entity, const State& state)
{
  const OdDbObjectId id = entity->layerId();
  if (state.byBlockLayer.isNull() || !state.database || id != state.database->getLayerZeroId())
    return id;
  return state.byBlockLayer;
}

bool isShown(const OdDbEntity* entity, const State& state)
{
  if (entity->visibility() == OdDb::kInvisible)
    return false;
  OdDbLayerTableRecordPtr layer = layerOf(entity, state);
  if (layer && state.plotting && (!layer->isPlottable() || layer->getName().iCompare(L"Defpoints") == 0))
    return false;
  return !layer || !(layer->isOff() || layer->isFrozen());
}

// Does not look at state.plotting, so the answer is the same on the screen and in a plot.
bool layerPlots(const OdDbEntity* entity, const State& state)
{
  OdDbLayerTableRecordPtr layer = layerOf(entity, state);
  return !layer || (layer->isPlottable() && layer->getName().iCompare(L"Defpoints") != 0);
}

namespace
{
// The entity's colour resolved against its layer and the block around it.
QColor opaqueColourOf(const OdDbEntity* entity, const State& state)
{
  const OdCmEntityColor colour = entity->entityColor();
  if (colour.isByColor())
    return QColor(colour.red(), colour.green(), colour.blue());
  // Already a resolved colour: paintAsBlock ran colourOf on the reference before painting its
  // contents.
  if (colour.isByBlock())
    return state.byBlock;
  if (colour.isByLayer())
  {
    OdDbLayerTableRecordPtr layer = layerOf(entity, state);
    if (!layer)
      return contrastColour(state.background);
    const OdCmEntityColor layerColour =
        (state.viewport.isNull() ? layer->color() : layer->color(state.viewport)).entityColor();
    if (layerColour.isByColor())
      return QColor(layerColour.red(), layerColour.green(), layerColour.blue());
    // A negative layer index keeps its colour, -3 being looked up as 3; without abs it would fall
    // to the contrast colour.
    return colourOfIndex(std::abs(layerColour.colorIndex()), state.background);
  }
  return colourOfIndex(colour.colorIndex(), state.background);
}

// A plot's opacity of the entity: its transparency, or its layer's for
// ByLayer; opaque for ByBlock and on the screen.
int alphaOf(const OdDbEntity* entity, const State& state)
{
  if (!state.plotting)
    return 255;
  OdCmTransparency transparency = entity->transparency();
  if (transparency.isByLayer())
  {
    OdDbLayerTableRecordPtr layer = layerOf(entity, state);
    transparency = layer ? layer->transparency() : OdCmTransparency();
  }
  return transparency.isByAlpha() ? int(transparency.alpha()) : 255;
}
} // namespace

QColor colourOf(const OdDbEntity* entity, const State& state)
{
  QColor colour = opaqueColourOf(entity, state);
  const int alpha = alphaOf(entity, state);
  // Set only when below 255, because a ByBlock colour may already carry the reference's alpha,
  // which writing 255 would wipe out.
  if (alpha < 255)
    colour.setAlpha(alpha);
  return colour;
}

OdDbObjectId linetypeOf(const OdDbEntity* entity, const State& state)
{
  const OdDbObjectId id = entity->linetypeId();
  OdDbDatabase* database = state.database;
  // A null id leaves only the name to go by, and an empty name counts as ByLayer.
  const bool byLayer = id.isNull() ? (entity->linetype().isEmpty() || namedAs(entity->linetype(), L"ByLayer"))
                                   : (database && id == database->getLinetypeByLayerId());
  if (byLayer)
  {
    OdDbLayerTableRecordPtr layer = layerOf(entity, state);
    if (!layer)
      return OdDbObjectId();
    return state.viewport.isNull() ? layer->linetypeObjectId() : layer->linetypeObjectId(state.viewport);
  }
  const bool byBlock =
      id.isNull() ? namedAs(entity->linetype(), L"ByBlock") : (database && id == database->getLinetypeByBlockId());
  return byBlock ? state.byBlockLinetype : id;
}

int weightOf(const OdDbEntity* entity, const State& state)
{
  int weight = entity->lineWeight();
  if (weight == OdDb::kLnWtByLayer)
  {
    OdDbLayerTableRecordPtr layer = layerOf(entity, state);
    weight = !layer ? int(OdDb::kLnWtByLwDefault)
                    : int(state.viewport.isNull() ? layer->lineWeight() : layer->lineWeight(state.viewport));
  }
  else if (weight == OdDb::kLnWtByBlock)
    weight = state.byBlockWeight;
  // What is still negative here means the default weight, such as the initial byBlockWeight of -3.
  // The host's setting decides, or 0.25 mm without a host.
  if (weight < 0)
  {
    OdDbHostAppServices* services = state.database ? state.database->appServices() : nullptr;
    weight = services ? int(services->getLWDEFAULT()) : int(OdDb::kLnWt025);
  }
  return std::max(weight, 0);
}

double penWidthOf(const OdDbEntity* entity, const State& state)
{
  if (!state.showWeights)
    return 0.0;
  // At 0.04 pixels per hundredth of a millimetre, weight 25 gives 1.0 and stays a hairline, while
  // weight 50 gives 2.0 and is drawn that wide.
  const double width = weightOf(entity, state) * state.pixelsPerWeight;
  // Up to about a pixel the line stays a hairline.
  return width < 1.5 ? 0.0 : width;
}

Dashes dashesOf(const OdDbObjectId& linetypeId, double scale)
{
  Dashes dashes;
  OdDbObjectPtr object = linetypeId.openObject();
  OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::cast(object.get());
  // Written as a negation so that a NaN scale is turned away as well.
  if (!linetype || !(scale > 0.0))
    return dashes;
  double total = 0.0;
  bool drawsSomething = false;
  for (int i = 0; i < linetype->numDashes(); ++i)
  {
    const double length = linetype->dashLengthAt(i) * scale;
    dashes.lengths.push_back(length);
    // Gaps add their absolute length: 0.5 and -0.25 at scale 2 become 1 and -0.5, a pattern length
    // of 1.5.
    total += std::fabs(length);
    drawsSomething = drawsSomething || length >= 0.0;
  }
  // Gaps only would hide the line; such a type draws continuous.
  if (!drawsSomething || total <= 0.0)
    dashes.lengths.clear();
  dashes.patternLength = dashes.lengths.empty() ? 0.0 : total;
  if (!dashes.lengths.empty())
    dashes.elements = dashElementsOf(linetype.get(), scale);
  return dashes;
}

QPointF toDevice(const OdGeMatrix3d& xform, const OdGePoint3d& point)
{
  const OdGePoint3d p = xform * point;
  return QPointF(p.x, p.y);
}

// Measures the transformed x axis only; subtracting the transformed origin takes out any
// translation.
double pixelsPerUnit(const OdGeMatrix3d& xform)
{
  const QPointF origin = toDevice(xform, OdGePoint3d::kOrigin);
  const QPointF along = toDevice(xform, OdGePoint3d(1.0, 0.0, 0.0)) - origin;
  return std::hypot(along.x(), along.y());
}

// The points are already in device pixels; xform only supplies the scale and the x direction for
// the line type. The pen and brush set here stay on the painter afterwards.
void strokeLine(const QVector<QPointF>& points, const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state)
{
  if (points.size() < 2)
    return;
  QPainter& painter = state.painter;
  QPen pen(colourOf(entity, state), penWidthOf(entity, state));
  if (pen.widthF() > 0.0)
  {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);

  const double unit = pixelsPerUnit(xform);
  // Including the pixels per unit puts the pattern in pixels, as dashLine needs: a dash of 0.5 at
  // line type scales 1 and 0.5 and 20 pixels per unit is 5 long. This is also why
  // paintDashElements gets 1.0 for toPixels.
  Dashes dashes = dashesOf(linetypeOf(entity, state), state.linetypeScale * entity->linetypeScale() * unit);
  if (!dashes.isContinuous() && dashes.patternLength >= KrPaint::kShortestPattern)
  {
    QPainterPath path;
    QVector<QPointF> dots;
    if (dashLine(points, dashes.lengths, path, dots))
    {
      painter.drawPath(path);
      painter.drawPoints(dots.constData(), dots.size());
      const OdGePoint3d origin = xform * OdGePoint3d::kOrigin, along = xform * OdGePoint3d(1.0, 0.0, 0.0);
      paintDashElements(points, dashes, 1.0, QPointF(along.x - origin.x, along.y - origin.y), painter);
      return;
    }
  }
  // Also reached when dashLine gives up; its partial path was local to the block above, so nothing
  // is drawn twice.
  QPainterPath path(points.front());
  for (int i = 1; i < points.size(); ++i)
    path.lineTo(points[i]);
  painter.drawPath(path);
}
} // namespace KrPaint
