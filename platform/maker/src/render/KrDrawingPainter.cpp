// Paints the entities of a block with QPainter: curves, points, block
// references (their attributes with them) and the dimensions and leaders
// their blocks and pieces draw;
// texts and filled areas come from their own files.
#include <maker/KrDrawingPainter.h>

#include "KrPaintState.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbDimension.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbSortentsTable.h>
#include <kit/OdError.h>

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// Nested block references deeper than this are not drawn (a cyclic block would never end).
const int kMaxBlockDepth = 16;
// Screen pixels of one hundredth of a millimetre of line weight at the
// middle of the display scale (96 pixels an inch).
const double kPixelsPerWeight = 96.0 / 2540.0;
const double kMiddleDisplayScale = 0.55;

using KrPaint::State;
using KrPaint::toDevice;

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

void paintCurve(const OdDbCurve* curve, const OdGeMatrix3d& xform, State& state)
{
  const std::vector<OdGePoint3d> points = curvePoints(curve);
  QVector<QPointF> device;
  device.reserve(int(points.size()));
  for (const OdGePoint3d& point : points)
    device << toDevice(xform, point);
  KrPaint::strokeLine(device, curve, xform, state);
}

void paintBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, State& state, int depth);
void paintEntity(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state, int depth);

// Paints the contents of a block in place of the entity that shows it: what
// is ByBlock inside takes the entity's colour, line type and weight.
template <class Paint>
void paintAsBlock(const OdDbEntity* entity, State& state, int depth, Paint paint)
{
  if (depth >= kMaxBlockDepth)
    return;
  const State outer = state;
  state.byBlock = KrPaint::colourOf(entity, state);
  state.byBlockLinetype = KrPaint::linetypeOf(entity, state);
  state.byBlockWeight = KrPaint::weightOf(entity, state);
  paint();
  state.byBlock = outer.byBlock;
  state.byBlockLinetype = outer.byBlockLinetype;
  state.byBlockWeight = outer.byBlockWeight;
}

// The pieces the kit breaks the entity into, painted in its place.
void paintPieces(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state, int depth)
{
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk)
    return;
  for (const OdRxObjectPtr& piece : pieces)
    if (const OdDbEntity* part = OdDbEntity::cast(piece.get()).get())
      paintEntity(part, xform, state, depth + 1);
}

// A dimension shows its block ("*D..."), placed at its block position; one
// without a block shows the pieces the kit makes of it.
void paintDimension(const OdDbDimension* dimension, const OdGeMatrix3d& xform, State& state, int depth)
{
  paintAsBlock(dimension, state, depth, [&] {
    const OdDbObjectId blockId = dimension->dimBlockId();
    OdDbObjectPtr block = blockId.openObject();
    if (OdDbBlockTableRecord::cast(block.get()).get())
    {
      const OdGeMatrix3d place = OdGeMatrix3d::translation(dimension->dimBlockPosition().asVector());
      paintBlock(blockId, xform * place, state, depth + 1);
    }
    else
      paintPieces(dimension, xform, state, depth);
  });
}

void paintEntity(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state, int depth)
{
  if (!KrPaint::isShown(entity))
    return;
  if (KrPaint::paintArea(entity, xform, state) || KrPaint::paintText(entity, xform, state))
    return;
  if (const OdDbDimension* dimension = OdDbDimension::cast(entity).get())
    paintDimension(dimension, xform, state, depth);
  else if (OdDbLeader::cast(entity).get())
    paintPieces(entity, xform, state, depth);
  else if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
    paintCurve(curve, xform, state);
  else if (const OdDbPoint* point = OdDbPoint::cast(entity).get())
  {
    state.painter.setPen(QPen(KrPaint::colourOf(entity, state), 0));
    state.painter.drawPoint(toDevice(xform, point->position()));
  }
  else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get())
    paintAsBlock(reference, state, depth, [&] {
      paintBlock(reference->blockTableRecord(), xform * reference->blockTransform(), state, depth + 1);
      // Attributes are placed in the reference's space already.
      for (const OdDbObjectId& id : KrPaint::shownAttributes(reference))
      {
        OdDbObjectPtr attribute = id.openObject();
        if (const OdDbEntity* text = OdDbEntity::cast(attribute.get()).get())
          paintEntity(text, xform, state, depth + 1);
      }
    });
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
        paintEntity(entity, xform, state, depth);
      }
      catch (const OdError&)
      {
        // An entity the kit cannot evaluate is left out; the rest still shows.
      }
    }
  }
}
} // namespace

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
}

namespace KrPaint
{
bool isAttributeDefinition(const OdDbEntity* entity)
{
  const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(entity).get();
  return definition && !definition->isConstant();
}

std::vector<OdDbObjectId> shownAttributes(const OdDbBlockReference* reference)
{
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = reference->attributeIterator(); it && !it->done(); it->step())
  {
    OdDbObjectPtr object = it->objectId().openObject();
    const OdDbAttribute* attribute = OdDbAttribute::cast(object.get()).get();
    if (attribute && !attribute->isErased() && !attribute->isInvisible())
      ids.push_back(it->objectId());
  }
  return ids;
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
    ::paintEntity(entity, xform, state, 0);
  }
  catch (const OdError&)
  {
    // An entity the kit cannot evaluate is left out; the rest still shows.
  }
}
} // namespace KrPaint

void CKrDrawingPainter::PaintModelSpace(QPainter& painter, OdDbDatabase* database, const OdGeMatrix3d& worldToDevice,
                                        const QColor& background)
{
  if (!database)
    return;
  State state = KrPaint::modelSpaceState(painter, database, background);
  paintBlock(database->getModelSpaceId(), worldToDevice, state, 0);
}
