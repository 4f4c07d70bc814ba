#include "editor/ReactorList.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbIdMapping.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/KrExtensions.h>

void OdDbLayoutManagerReactor::layoutSwitched(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutRenamed(const OdString&, const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutCreated(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutToBeRemoved(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutRemoved(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutsReordered() {}

namespace
{
OdDbDatabase* checked(OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  return pDb;
}

// The sheet of that name open for read: eKeyNotFound for no layout,
// eNotApplicable for the model.
OdDbLayoutPtr openSheet(OdDbDatabase* pDb, const OdString& name)
{
  const OdDbObjectId id = OdDbDatabaseObjects::findLayoutNamed(pDb, name);
  OdDbLayoutPtr layout = id.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(id.openObject());
  if (layout.isNull())
    throw OdError(eKeyNotFound);
  if (layout->modelType() || layout->getBlockTableRecordId() == pDb->getModelSpaceId())
    throw OdError(eNotApplicable);
  return layout;
}

OdDbObjectIdArray entitiesOf(const OdDbObjectId& blockId)
{
  OdDbObjectIdArray ids;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
  if (block.isNull())
    return ids;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.append(it->objectId());
  return ids;
}

// The copy of id that the mapping holds, null when it holds none.
OdDbObjectId copyOf(const OdDbIdMapping& mapping, const OdDbObjectId& id)
{
  OdDbIdPair pair(id);
  return !id.isNull() && mapping.compute(pair) ? pair.value() : OdDbObjectId();
}

// What a sheet takes of another drawing's sheet: its plot settings and the
// layout values that name no object.
void copySheetValues(const OdDbLayout* from, OdDbLayout* to)
{
  odDbCopyPlotValues(from, to);
  to->setModelType(false);
  to->setLayoutFlags(from->layoutFlags());
  OdGePoint2d low2, high2;
  from->getLimits(low2, high2);
  to->setLimits(low2, high2);
  OdGePoint3d low3, high3;
  from->getExtents(low3, high3);
  to->setExtents(low3, high3);
  to->setInsBase(from->getInsBase());
  to->setElevation(from->getElevation());
  OdGePoint3d origin;
  OdGeVector3d x, y;
  from->getUcs(origin, x, y);
  to->setUcs(origin, x, y);
  to->setOrthographicUcsType(from->orthographicUcsType());
}
// The block "*Paper_Space" of a sheet about to go passes to the first
// other sheet; the deleted sheet's block takes a free name of its own.
void passOnPaperSpace(OdDbDatabase* pDb, const OdDbObjectId& leaving, const OdDbObjectIdArray& sheets)
{
  OdDbObjectId heirBlock;
  for (const OdDbObjectId& sheet : sheets)
    if (sheet != leaving)
    {
      heirBlock = OdDbLayout::cast(sheet.openObject())->getBlockTableRecordId();
      break;
    }
  OdDbBlockTableRecordPtr heir = OdDbBlockTableRecord::cast(heirBlock.openObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(pDb->getPaperSpaceId().openObject(OdDb::kForWrite));
  if (heir.isNull() || paper.isNull())
    return;
  const OdString heirName = heir->getName();
  paper->setName(L"*Paper_Space_");
  heir->setName(L"*Paper_Space");
  paper->setName(heirName);
}
} // namespace

struct OdDbLayoutManager::Impl
{
  OdReactorList<OdDbLayoutManagerReactor> reactors;
};

OdDbLayoutManager::OdDbLayoutManager() : m_pImpl(new Impl) {}
OdDbLayoutManager::~OdDbLayoutManager() { delete m_pImpl; }

void OdDbLayoutManager::addReactor(OdDbLayoutManagerReactor* pReactor) { m_pImpl->reactors.add(pReactor); }
void OdDbLayoutManager::removeReactor(OdDbLayoutManagerReactor* pReactor) { m_pImpl->reactors.remove(pReactor); }

void krSetLayoutReactorsEnabled(OdDbLayoutManager* pManager, bool enabled)
{
  if (pManager)
    pManager->m_pImpl->reactors.setMuted(!enabled);
}

void OdDbLayoutManager::setCurrentLayout(const OdString& name, OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  pDb->setCurrentLayout(name);
}

void OdDbLayoutManager::renameLayout(const OdString& oldName, const OdString& newName, OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbDatabaseObjects::renameLayout(pDb, oldName, newName);
}

OdDbObjectId OdDbLayoutManager::createLayout(const OdString& name, OdDbDatabase* pDb, OdDbObjectId* pBlockId)
{
  const OdDbObjectId id = OdDbDatabaseObjects::createLayout(checked(pDb), name);
  if (pBlockId)
    *pBlockId = OdDbLayout::cast(id.openObject())->getBlockTableRecordId();
  fireLayoutCreated(name, id);
  return id;
}

void OdDbLayoutManager::deleteLayout(const OdString& name, OdDbDatabase* pDb)
{
  OdDbLayoutPtr layout = openSheet(checked(pDb), name);
  const OdDbObjectId id = layout->objectId();
  const OdString layoutName = layout->getLayoutName();
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  layout.release();
  OdDbObjectIdArray sheets;
  for (const OdDbObjectId& sheet : OdDbDatabaseObjects::layoutsInTabOrder(pDb))
    if (!OdDbLayout::cast(sheet.openObject())->modelType())
      sheets.append(sheet);
  if (sheets.size() <= 1)
    throw OdError(eNotApplicable);
  fireLayoutToBeRemoved(layoutName, id);
  // The entities go with their sheet, also when its block must stay.
  for (const OdDbObjectId& entity : entitiesOf(blockId))
    if (OdDbObjectPtr object = entity.openObject(OdDb::kForWrite))
      object->erase();
  if (blockId == pDb->getPaperSpaceId())
    passOnPaperSpace(pDb, id, sheets);
  OdDbDatabaseObjects::deleteLayout(pDb, layoutName);
  fireLayoutRemoved(layoutName, id);
}

OdDbObjectId OdDbLayoutManager::copyLayout(const OdString& copyName, const OdString& newName, OdDbDatabase* pDb)
{
  OdDbLayoutPtr source = openSheet(checked(pDb), copyName);
  const OdDbObjectId sourceBlock = source->getBlockTableRecordId();
  OdDbObjectId block;
  const OdDbObjectId id = OdDbDatabaseObjects::createLayout(pDb, newName);
  OdDbLayoutPtr copy = OdDbLayout::cast(id.openObject(OdDb::kForWrite));
  block = copy->getBlockTableRecordId();
  const int tabOrder = copy->getTabOrder();
  copy->copyFrom(source);
  copy->setLayoutName(newName);
  copy->setTabOrder(tabOrder);
  copy->setTabSelected(false);
  copy->setBlockTableRecordId(block);
  copy->setActiveViewportId(OdDbObjectId());
  const OdDbObjectId sourceViewport = source->activeViewportId();
  source.release();
  copy.release();

  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject();
  const OdDbObjectIdArray entities = entitiesOf(sourceBlock);
  if (!entities.isEmpty() && !block.isNull())
    pDb->deepCloneObjects(entities, block, *mapping);
  const OdDbObjectId viewport = copyOf(*mapping, sourceViewport);
  if (!viewport.isNull())
    OdDbLayout::cast(id.openObject(OdDb::kForWrite))->setActiveViewportId(viewport);
  fireLayoutCreated(newName, id);
  return id;
}

OdDbObjectId OdDbLayoutManager::cloneLayout(const OdDbLayout* pSource, const OdString& newName, OdDbDatabase* pDb)
{
  checked(pDb);
  if (!pSource)
    throw OdError(eNullObjectPointer);
  OdDbDatabase* pSourceDb = pSource->database();
  if (!pSourceDb)
    throw OdError(eNoDatabase);
  if (pSourceDb == pDb)
    throw OdError(eSelfReference);
  if (pSource->modelType() || pSource->getBlockTableRecordId() == pSourceDb->getModelSpaceId())
    throw OdError(eNotApplicable);
  const OdDbObjectId id = OdDbDatabaseObjects::createLayout(pDb, newName);
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite));
  copySheetValues(pSource, layout);
  const OdDbObjectId block = layout->getBlockTableRecordId();
  layout.release();

  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject();
  const OdDbObjectIdArray entities = entitiesOf(pSource->getBlockTableRecordId());
  if (!entities.isEmpty() && !block.isNull())
    pSourceDb->wblockCloneObjects(entities, block, *mapping, OdDb::kDrcIgnore);
  const OdDbObjectId viewport = copyOf(*mapping, pSource->activeViewportId());
  if (!viewport.isNull())
    OdDbLayout::cast(id.openObject(OdDb::kForWrite))->setActiveViewportId(viewport);
  fireLayoutCreated(newName, id);
  return id;
}

void OdDbLayoutManager::setTabOrder(const OdString& name, int tabOrder, OdDbDatabase* pDb)
{
  OdDbLayoutPtr layout = openSheet(checked(pDb), name);
  const OdDbObjectId id = layout->objectId();
  layout.release();
  OdDbDatabaseObjects::setLayoutTabOrder(pDb, id, tabOrder);
  fireLayoutsReordered();
}

void OdDbLayoutManager::fireLayoutCreated(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutCreated(layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutToBeRemoved(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutToBeRemoved(layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutRemoved(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutRemoved(layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutsReordered()
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutsReordered(); });
}

void OdDbLayoutManager::fireLayoutToBeDeactivated(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  CKrDbExtension* pHook = GetKrDbExtension();
  if (pHook)
    m_pImpl->reactors.fire(
        [&](OdDbLayoutManagerReactor* r) { pHook->fire_layoutToBeDeactivated(r, layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutToBeActivated(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  CKrDbExtension* pHook = GetKrDbExtension();
  if (pHook)
    m_pImpl->reactors.fire(
        [&](OdDbLayoutManagerReactor* r) { pHook->fire_layoutToBeActivated(r, layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutSwitched(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutSwitched(layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutRenamed(const OdString& oldName, const OdString& newName,
                                          const OdDbObjectId& layoutId)
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutRenamed(oldName, newName, layoutId); });
}

OdDbLayoutManager* odDbLayoutManager()
{
  // Never destroyed: reactors may leave it during the process's exit.
  static OdDbLayoutManager* s_manager = [] {
    return new OdRxObjectImpl<OdDbLayoutManager>;
  }();
  return s_manager;
}
