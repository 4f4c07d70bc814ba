#include <maker/KrCommandsBase.h>

#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>
#include <kit/GeExtents3d.h>

#include <algorithm>

bool CKrLayoutControl::DoActivate(CKrUserIO*, OdDbDatabase* database, const OdString& name, bool)
{
  if (!database)
    return false;
  const OdDbObjectId layoutId = database->findLayoutNamed(name);
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (layout.isNull())
    return false;
  const bool model = layout->getBlockTableRecordId() == database->getModelSpaceId();
  layout.release();
  database->setCurrentLayout(name);
  if (database->getTILEMODE() != model)
    database->setTILEMODE(model);
  return true;
}

OdDbObjectId CKrLayoutControl::FixEmptyLayout(const OdString& name, OdDbDatabase* database, bool, int* result)
{
  const OdDbObjectId layoutId = database ? database->findLayoutNamed(name) : OdDbObjectId();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (layout.isNull())
  {
    if (result)
      *result = kKrResultError;
    return OdDbObjectId();
  }
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  if (block.isNull() || blockId == database->getModelSpaceId())
    return OdDbObjectId();
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    const OdRxClass* type = it->objectId().objectClass();
    if (type && type->isDerivedFrom(OdDbViewport::desc()))
      return OdDbObjectId();
  }

  OdGePoint2d low, high;
  layout->getLimits(low, high);
  if (!(high.x > low.x && high.y > low.y))
  {
    double width = 0.0, height = 0.0;
    layout->getPlotPaperSize(width, height);
    low = OdGePoint2d(0.0, 0.0);
    high = width > 0.0 && height > 0.0 ? OdGePoint2d(width, height) : OdGePoint2d(12.0, 9.0);
  }
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setCenterPoint(OdGePoint3d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0));
  viewport->setWidth(high.x - low.x);
  viewport->setHeight(high.y - low.y);
  const OdGePoint3d from = database->getEXTMIN(), to = database->getEXTMAX();
  if (from.x <= to.x && from.y <= to.y)
  {
    // The whole model: as high as it is, or as its width needs on the sheet.
    viewport->setViewCenter(OdGePoint2d((from.x + to.x) / 2.0, (from.y + to.y) / 2.0));
    const double height = std::max(to.y - from.y, (to.x - from.x) * (high.y - low.y) / (high.x - low.x));
    if (height > 0.0)
      viewport->setViewHeight(height);
  }
  viewport->setOn();
  return block->appendOdDbEntity(viewport);
}
