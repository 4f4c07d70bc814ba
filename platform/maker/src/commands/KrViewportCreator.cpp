/*
 * Makes viewports on a sheet, either by dividing a rectangle into one to four parts or from a
 * closed entity used as outline. Both ways check their input first and report trouble through
 * fail, which stores a message and gives a null viewport. Then AddSheetViewport provides the
 * sheet's own viewport where there is none, and each new one is aimed at the model, numbered and
 * appended. m_created and m_message describe the latest call and are cleared when it begins.
 */
#include <maker/KrViewportCreator.h>

#include <maker/KrDrawingPainter.h>

#include <kernel/KrDocument.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/DbRegion.h>
#include <kit/GeExtents3d.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrViewportCreator", text); }

// Corner 0 is the lower left and corner 1 the upper right; the callers put them in that order.
struct Box
{
  double x0, y0, x1, y1;
};

// The parts of the rectangle for the standard choice, or none for an unknown one.
std::vector<Box> partsOf(const Box& box, int choice, bool stacked)
{
  const double w = box.x1 - box.x0, h = box.y1 - box.y0;
  std::vector<Box> parts;
  if (choice == 4)
  {
    // The upper row comes first, so the first of four viewports is the top left one.
    for (int row = 1; row >= 0; --row)
      for (int column = 0; column < 2; ++column)
        parts.push_back({box.x0 + w * column / 2, box.y0 + h * row / 2, box.x0 + w * (column + 1) / 2,
                         box.y0 + h * (row + 1) / 2});
    return parts;
  }
  if (choice < 1 || choice > 3)
    return parts;
  // Stacked parts go from the top down, others from left to right. A height of 0 to 90 in three
  // gives 60 to 90 first. Neighbours compute their common side by the same expression, so no gap
  // opens between them.
  for (int i = 0; i < choice; ++i)
    parts.push_back(stacked ? Box{box.x0, box.y1 - h * (i + 1) / choice, box.x1, box.y1 - h * i / choice}
                            : Box{box.x0 + w * i / choice, box.y0, box.x0 + w * (i + 1) / choice, box.y1});
  return parts;
}

bool hasViewport(const OdDbBlockTableRecord* block)
{
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    // The class is read from the object id, so the entities needn't be opened.
    const OdRxClass* type = it->objectId().objectClass();
    if (type && type->isDerivedFrom(OdDbViewport::desc()))
      return true;
  }
  return false;
}

OdDbViewportPtr newViewport(OdDbDatabase* database, const Box& box)
{
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(database);
  viewport->setCenterPoint(OdGePoint3d((box.x0 + box.x1) / 2.0, (box.y0 + box.y1) / 2.0, 0.0));
  viewport->setWidth(box.x1 - box.x0);
  viewport->setHeight(box.y1 - box.y0);
  // Comes after width and height, because the view height is worked out from the viewport's
  // proportions.
  CKrViewportCreator::LookAtModel(viewport.get(), database);
  viewport->setOn();
  return viewport;
}

bool isClosedOutline(const OdDbEntity* entity)
{
  // A region is no curve but always encloses an area, so it passes without the closed test.
  if (dynamic_cast<const OdDbRegion*>(entity))
    return true;
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity);
  return curve && curve->isClosed();
}
} // namespace

void CKrViewportCreator::LookAtModel(OdDbViewport* viewport, OdDbDatabase* database)
{
  OdGeExtents3d extents = CKrDrawingPainter::ModelSpaceExtents(database);
  // With no extents to be had from model space, those stored in the database are used.
  if (!extents.isValidExtents())
    extents.set(database->getEXTMIN(), database->getEXTMAX());
  const OdGePoint3d from = extents.minPoint(), to = extents.maxPoint();
  // Stored extents can be reversed in an empty drawing; the view then stays as it was.
  if (!(from.x <= to.x && from.y <= to.y))
    return;
  viewport->setViewCenter(OdGePoint2d((from.x + to.x) / 2.0, (from.y + to.y) / 2.0));
  // As high as the model, or as its width needs in the viewport.
  const double height =
      std::max(to.y - from.y, (to.x - from.x) * viewport->height() / std::max(viewport->width(), 1e-12));
  // A model 200 wide and 50 high in a square viewport needs a height of max(50, 200) = 200. A
  // model that is a single point gives zero, and the height is left alone.
  if (height > 0.0)
    viewport->setViewHeight(height);
}

// The result is invalid for a null layout or when no area can be found, so callers must test it.
OdGeExtents2d CKrViewportCreator::PrintableArea(const OdDbLayout* layout)
{
  OdGeExtents2d area;
  if (!layout)
    return area;
  const OdGeExtents2d paper = CKrDrawingPainter::LayoutPaperExtents(layout);
  if (paper.isValidExtents())
  {
    // The paper's extents start at the printable area's corner less the
    // margins: the area keeps the printable size from the plot origin.
    double width = 0.0, height = 0.0, left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
    layout->getPlotPaperSize(width, height);
    layout->getPlotPaperMargins(left, bottom, right, top);
    const double sheetWidth = paper.maxPoint().x - paper.minPoint().x;
    const double sheetHeight = paper.maxPoint().y - paper.minPoint().y;
    const bool turned = layout->plotRotation() == OdDbPlotSettings::k90degrees ||
                        layout->plotRotation() == OdDbPlotSettings::k270degrees;
    // Paper size and margins come in millimetres, the extents in the layout's units. Paper 297
    // wide with extents 29.7 wide gives 0.1, so two side margins of 5 take off 1 unit. On a turned
    // sheet the paper's height lies across.
    const double perMillimetre = sheetWidth / (turned ? height : width);
    const double across = (turned ? top + bottom : left + right) * perMillimetre;
    const double up = (turned ? left + right : top + bottom) * perMillimetre;
    const OdGePoint2d corner = paper.minPoint() + OdGeVector2d(turned ? top : left, turned ? left : bottom) * perMillimetre;
    // Margins that use up the whole sheet leave the area invalid, and the limits below aren't
    // tried in that case.
    if (sheetWidth - across > 0.0 && sheetHeight - up > 0.0)
      area.set(corner, corner + OdGeVector2d(sheetWidth - across, sheetHeight - up));
    return area;
  }
  OdGePoint2d low, high;
  layout->getLimits(low, high);
  if (high.x > low.x && high.y > low.y)
    area.set(low, high);
  return area;
}

// Does nothing and gives a null id if the block already has a viewport, so repeated calls add no
// second one. A sheet whose size can't be found gets none either.
OdDbObjectId CKrViewportCreator::AddSheetViewport(OdDbDatabase* database, OdDbBlockTableRecord* block,
                                                  const OdDbLayout* sheet)
{
  if (!database || !block || hasViewport(block))
    return OdDbObjectId();
  // The layout is opened from the block only if none was passed. opened must live as long as
  // layout, which points into it.
  OdDbLayoutPtr opened = sheet ? OdDbLayoutPtr() : OdDbLayout::cast(block->getLayoutId().openObject());
  const OdDbLayout* layout = sheet ? sheet : opened.get();
  OdGeExtents2d paper = layout ? CKrDrawingPainter::LayoutPaperExtents(layout) : OdGeExtents2d();
  if (!paper.isValidExtents())
    paper = PrintableArea(layout);
  if (!paper.isValidExtents())
    return OdDbObjectId();
  const OdGePoint2d low = paper.minPoint(), high = paper.maxPoint();
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(database);
  viewport->setCenterPoint(OdGePoint3d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0));
  viewport->setWidth(high.x - low.x);
  viewport->setHeight(high.y - low.y);
  // View centre and height equal those on paper, so the sheet shows at its own size and place.
  viewport->setViewCenter(OdGePoint2d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0));
  viewport->setViewHeight(high.y - low.y);
  // NextNumber starts counting above 1, which leaves this number to the sheet's own viewport.
  viewport->setNumber(1);
  viewport->setOn();
  return block->appendOdDbEntity(viewport.get());
}

OdInt16 CKrViewportCreator::NextNumber(const OdDbBlockTableRecord* block)
{
  // Starting at 1 makes 2 the lowest result, even on a block without viewports. Gaps left by
  // removed viewports aren't filled.
  OdInt16 highest = 1;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject());
    if (!viewport.isNull())
      highest = std::max(highest, viewport->number());
  }
  return OdInt16(highest + 1);
}

CKrViewportCreator::CKrViewportCreator(bool interactive) : m_interactive(interactive) {}

OdDbViewportPtr CKrViewportCreator::fail(const QString& message)
{
  m_message = message;
  return OdDbViewportPtr();
}

// Null when there is no database or when model space is current, where viewports can't be made.
OdDbObjectId CKrViewportCreator::currentSheetBlock(OdDbDatabase* database)
{
  if (!database)
    return OdDbObjectId();
  const OdDbObjectId block = database->getActiveLayoutBTRId();
  if (block.isNull() || block == database->getModelSpaceId())
    return OdDbObjectId();
  return block;
}

OdDbViewportPtr CKrViewportCreator::CreateRectangularViewport(CKrDocument* document, int standardViewport, bool flag,
                                                              OdGePoint3d& firstCorner, OdGePoint3d& secondCorner)
{
  // A null document becomes a null database, which the other method reports. The temporary
  // database pointer lives until the call returns, so the raw pointer stays good throughout.
  return CreateRectangularViewportIn(document ? document->GetKrDatabase().get() : nullptr, standardViewport, flag,
                                     firstCorner, secondCorner);
}

OdDbViewportPtr CKrViewportCreator::CreateRectangularViewportIn(OdDbDatabase* database, int standardViewport,
                                                                bool flag, const OdGePoint3d& firstCorner,
                                                                const OdGePoint3d& secondCorner)
{
  m_created.clear();
  m_message.clear();
  const OdDbObjectId blockId = currentSheetBlock(database);
  if (blockId.isNull())
    return fail(database ? tr("Viewports are made on a sheet: make one current first.") : tr("There is no drawing."));
  // The corners may be picked in any order.
  const Box box{std::min(firstCorner.x, secondCorner.x), std::min(firstCorner.y, secondCorner.y),
                std::max(firstCorner.x, secondCorner.x), std::max(firstCorner.y, secondCorner.y)};
  if (!(box.x1 - box.x0 > 1e-9 && box.y1 - box.y0 > 1e-9))
    return fail(tr("The rectangle has no area."));
  const std::vector<Box> parts = partsOf(box, standardViewport, flag);
  if (parts.empty())
    return fail(tr("The number of viewports must be 1, 2, 3 or 4."));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  // Has to come before the new viewports are appended, since it does nothing once the block has
  // one.
  AddSheetViewport(database, block.get());
  OdDbViewportPtr first;
  for (const Box& part : parts)
  {
    OdDbViewportPtr viewport = newViewport(database, part);
    // Asked anew in each round, after the viewport before was appended, so on a fresh sheet the
    // numbers run 2, 3, 4, 5.
    viewport->setNumber(NextNumber(block.get()));
    m_created.push_back(block->appendOdDbEntity(viewport.get()));
    if (first.isNull())
      first = viewport;
  }
  // Only the first viewport is handed back; the ids of all are in m_created.
  return first;
}

OdDbViewportPtr CKrViewportCreator::CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& entityId)
{
  m_created.clear();
  m_message.clear();
  OdDbEntityPtr entity = OdDbEntity::cast(entityId.openObject());
  if (!database || entity.isNull())
    return fail(tr("There is no such object."));
  const OdDbObjectId blockId = entity->blockId();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  // The sheet is the one the object lies on, so it needn't be the current one.
  if (block.isNull() || !block->isLayout() || blockId == database->getModelSpaceId())
    return fail(tr("The object must lie on a sheet."));
  if (!isClosedOutline(entity.get()))
    return fail(tr("The object must be closed: a circle, an ellipse, a closed polyline or spline, or a region."));
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk)
    return fail(tr("The object has no extents."));
  // The viewport itself is the rectangle around the object; the clipping set below narrows it to
  // the outline.
  const Box box{extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y};
  if (!(box.x1 - box.x0 > 1e-9 && box.y1 - box.y0 > 1e-9))
    return fail(tr("The object encloses no area."));
  AddSheetViewport(database, block.get());
  OdDbViewportPtr viewport = newViewport(database, box);
  viewport->setNumber(NextNumber(block.get()));
  // Follows newViewport, whose database defaults would otherwise overwrite the object's
  // properties.
  viewport->setPropertiesFrom(entity.get());
  // The clip refers to the object by id and makes no copy of it, so the object must stay on the
  // sheet.
  viewport->setNonRectClipEntityId(entityId);
  viewport->setNonRectClipOn();
  m_created.push_back(block->appendOdDbEntity(viewport.get()));
  return viewport;
}
