// The current layer, the tile mode and the timers of a drawing: what the
// program adds to the kit's own variables of the same names.
#include "KrDatabaseImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrPaperProperties.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrCommandsBase.h>
#include <maker/KrExport.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbSymbolTable.h>

#include <QCoreApplication>

#include <algorithm>

namespace
{
// Picks the layer that becomes current, counts editing and user-timer time, matches the layout
// shown to TILEMODE and measures the paper's limits. Header values are read and stored through the
// kit's base class, while m_timerStart and m_elapsedUserTime hold the clock state beside them.
// EditingTime and the user timer share m_timerStart, so starting or setting the timer can also
// move the point from which editing time counts. Both time readers give zero unless the drawing
// belongs to the active document.
CKrDocument* activeDocument()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  return documents ? documents->GetActiveDocument() : nullptr;
}

bool isActiveDrawing(const OdDbDatabase* db)
{
  CKrDocument* document = activeDocument();
  return document && document->GetKrDatabase().get() == db;
}

// The document must not be null. The name is empty while no command token is active, so it then
// matches no command.
CKrString activeCommandName(CKrDocument* document)
{
  CKrCommandContext* context = document->GetKrCommandContext();
  return context && context->GetActiveCommandToken() ? context->GetActiveCommandName() : CKrString();
}

// The first layer of the table that is not frozen; else the first that
// opens, thawed. Null when the table yields none.
OdDbLayerTableRecordPtr fallbackLayer(OdDbDatabase* db)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLayerTableId().openObject());
  if (table.isNull())
    return OdDbLayerTableRecordPtr();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    // Opened for writing because setCLAYER may thaw the layer it is given.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject(OdDb::kForWrite));
    if (!layer.isNull() && !layer->isFrozen())
      return layer;
  }
  // Reached only when no layer that opened was unfrozen. Thawing waits for this pass: with A
  // frozen and B not, the first pass returns B and A stays frozen.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject(OdDb::kForWrite));
    if (layer.isNull())
      continue;
    layer->setIsFrozen(false);
    return layer;
  }
  return OdDbLayerTableRecordPtr();
}
} // namespace

void CKrDatabaseImpl::setCLAYER(OdDbHardPointerId layerId)
{
  const bool hasCurrent = !OdDbDatabase::getCLAYER().isNull();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject(OdDb::kForWrite));
  if (layer.isNull())
  {
    // With a current layer already set, an id that opens no layer goes to the kit as it is; the
    // fallback serves only a drawing that has none.
    if (hasCurrent)
    {
      OdDbDatabase::setCLAYER(layerId);
      return;
    }
    layer = fallbackLayer(this);
    if (layer.isNull())
    {
      OdDbDatabase::setCLAYER(OdDbObjectId());
      return;
    }
  }
  CKrDocument* document = activeDocument();
  if (layer->isFrozen() && document)
  {
    // A frozen layer is refused only when another can stay current and the command is not
    // _UNISOLATELAYER; otherwise it is thawed. With no active document this test is skipped and
    // the layer keeps its frozen state.
    if (hasCurrent && activeCommandName(document) != CKrString(L"_UNISOLATELAYER"))
    {
      if (CKrSystemServices* hub = GetKrSystemServices())
        hub->WriteLine(CKrString(QCoreApplication::translate("CKrDatabase", "Cannot set CLAYER to that value.")));
      return;
    }
    layer->setIsFrozen(false);
  }
  const OdDbObjectId target = layer->objectId();
  // The write-open record is let go before the kit is handed its id.
  layer.release();
  OdDbDatabase::setCLAYER(target);
}

OdDbDate CKrDatabaseImpl::EditingTime() const
{
  if (!isActiveDrawing(this))
    return OdDbDate(OdTimeStamp::kInitZero);
  const OdTimeStamp now(OdTimeStamp::kInitUniversalTime);
  const OdTimeStamp update = OdDbDatabase::getTDUUPDATE();
  // The later of the two starts counts, so time before the last update is not added twice. With an
  // update at 10:00, a timer start at 10:30, now 11:00 and 2:00 stored, the result is 2:30.
  OdTimeStamp since = update > m_timerStart ? update : m_timerStart;
  OdTimeStamp elapsed = now;
  elapsed -= since;
  elapsed += OdDbDatabase::getTDINDWG();
  return OdDbDate(elapsed);
}

OdDbDate CKrDatabaseImpl::UserTimerDate() const
{
  if (!isActiveDrawing(this))
    return OdDbDate(OdTimeStamp::kInitZero);
  return OdDbDatabase::getTDUSRTIMER();
}

void CKrDatabaseImpl::SwitchUserTimer(bool on)
{
  if (on)
  {
    OdDbDatabase::setUSRTIMER(true);
    const OdDbDate now(OdTimeStamp::kInitUniversalTime);
    // The base setter is called directly: this class's own setTDUSRTIMER would run
    // UserTimerDateSet and clear the elapsed time needed below.
    OdDbDatabase::setTDUSRTIMER(now);
    m_timerStart = now;
    // The start is set back by the time already counted, so pauses drop out. With 20 minutes
    // counted, switching on at 14:00 gives 13:40, and switching off at 14:10 gives 30 minutes.
    m_timerStart -= m_elapsedUserTime;
    return;
  }
  OdDbDatabase::setUSRTIMER(false);
  m_elapsedUserTime = OdTimeStamp(OdTimeStamp::kInitUniversalTime);
  m_elapsedUserTime -= m_timerStart;
}

void CKrDatabaseImpl::UserTimerDateSet(const OdDbDate& date)
{
  m_timerStart = date;
  m_elapsedUserTime.setToZero();
}

// TILEMODE is not written here; the method only activates the layout of the space asked for.
void CKrDatabaseImpl::SwitchTileMode(bool on)
{
  if (on == OdDbDatabase::getTILEMODE())
    return;
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast((on ? getModelSpaceId() : getPaperSpaceId()).openObject());
  if (block.isNull())
    return;
  OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject());
  if (layout.isNull())
    return;
  const OdString name = layout->getLayoutName();
  layout.release();
  block.release();
  CKrLayoutControl::DoActivate(nullptr, this, name, false);
}

void CKrDatabaseImpl::FollowTileMode()
{
  // The layout shown agrees with TILEMODE: the model while it is on, a sheet while it is off.
  const bool tiled = OdDbDatabase::getTILEMODE();
  OdDbLayoutPtr current = OdDbLayout::cast(currentLayoutId().openObject());
  // A current layout that does not open counts as the model, so with TILEMODE off a sheet is still
  // activated.
  const bool modelShown = current.isNull() || current->getBlockTableRecordId() == getModelSpaceId();
  current.release();
  if (tiled == modelShown)
    return;
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast((tiled ? getModelSpaceId() : getPaperSpaceId()).openObject());
  OdDbLayoutPtr layout = block.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(block->getLayoutId().openObject());
  if (layout.isNull())
    return;
  const OdString name = layout->getLayoutName();
  layout.release();
  block.release();
  CKrLayoutControl::DoActivate(nullptr, this, name, false);
}

OdGePoint2d CKrDatabaseImpl::PaperLimit(bool maximum) const
{
  const OdGePoint2d stored = maximum ? OdDbDatabase::getPLIMMAX() : OdDbDatabase::getPLIMMIN();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(getPaperSpaceId().openObject());
  if (block.isNull())
    return stored;
  const CKrLayout layout(block->getLayoutId());
  if (!layout.isValid())
    return stored;
  OdArray<OdGePoint3d> paper, printable;
  GetPaperProperties(layout.getPlotSettings(), paper, printable);
  if (paper.isEmpty())
    return stored;
  // Needs the empty test above. Each coordinate is taken separately, so corner order does not
  // matter: (297,0), (0,0), (0,210), (297,210) give a maximum of (297,210) and a minimum of (0,0).
  OdGePoint2d limit(paper[0].x, paper[0].y);
  for (const OdGePoint3d& corner : paper)
  {
    limit.x = maximum ? std::max(limit.x, corner.x) : std::min(limit.x, corner.x);
    limit.y = maximum ? std::max(limit.y, corner.y) : std::min(limit.y, corner.y);
  }
  return limit;
}
