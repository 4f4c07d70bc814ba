// The database's deep clone, wblock clone, wblock and insert.
#include "DbCloneEngine.h"

#include <kit/DbHostAppServices.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbHeaderVars.h>
#include <kit/DbSymbolTable.h>
#include <kit/EditorImpl.h>

namespace
{
// Null when the kit's event object is not of the implementing class, so callers test the result
// before they fire anything.
OdRxEventImplPtr events() { return OdRxEventImpl::cast(odrxEvent()); }

// Goes through the whole array before the caller copies anything, so one bad id stops the call
// while the destination still has no copies. An empty array passes.
void checkIds(const OdDbObjectIdArray& ids, const OdDbDatabase* pDb)
{
  for (const OdDbObjectId& id : ids)
  {
    if (id.isNull())
      throw OdError(eNullObjectId);
    if (id.database() != pDb)
      throw OdError(eWrongDatabase);
    if (id.isErased())
      throw OdError(eWasErased);
  }
}

// With a null pDest the owner may lie in whichever database; wblockCloneObjects calls it so
// because it takes its destination from the owner.
void checkOwner(const OdDbObjectId& ownerId, const OdDbDatabase* pDest)
{
  if (ownerId.isNull())
    throw OdError(eNullObjectId);
  if (pDest && ownerId.database() != pDest)
    throw OdError(eWrongDatabase);
  if (ownerId.isErased())
    throw OdError(eWasErased);
  OdDbObjectPtr pOwner = ownerId.openObject();
  // cloneObject could also list a copy in a symbol table, but the calls that come through here
  // accept only block records and dictionaries.
  if (pOwner.isNull() || (!pOwner->isKindOf(OdDbBlockTableRecord::desc()) && !pOwner->isKindOf(OdDbDictionary::desc())))
    throw OdError(eWrongObjectType);
}

// Copies the primaries into the owner and, unless deferred, translates.
// The events of the deep clone frame the work.
void runClone(const OdDbObjectIdArray& ids, const OdDbObjectId& ownerId, OdDbIdMapping& mapping, bool deferXlation)
{
  OdRxEventImplPtr ev = events();
  if (!ev.isNull())
    ev->fire_beginDeepClone(mapping.destDb(), mapping);
  try
  {
    {
      // The inner scope releases the owner before the translation and the closing events, which
      // may open objects of the destination themselves.
      OdDbObjectPtr pOwner = ownerId.safeOpenObject(OdDb::kForWrite);
      // The mapping's two databases decide, not the method that was called: wblockCloneObjects
      // with an owner in its own database takes the deepClone path.
      const bool wblock = OdDbClone::isWblock(mapping);
      for (const OdDbObjectId& id : ids)
      {
        OdDbObjectPtr pSource = id.safeOpenObject();
        if (wblock)
          pSource->wblockClone(mapping, pOwner, true);
        else
          pSource->deepClone(mapping, pOwner, true);
        // A source may already be in the mapping as a mere dependent. With ids {A, B} where A owns
        // B, copying A enters B as not primary; the call for B then returns the known copy, and
        // only this step marks the pair as primary.
        OdDbIdPair pair(id);
        if (mapping.compute(pair) && !pair.isPrimary())
          mapping.assign(pair.setIsPrimary(true));
      }
    }
    // A deferred call ends with its pairs still marked as not translated and without an
    // endDeepClone event. A later call with the same mapping that does not defer translates both
    // batches, since translateAll takes every pair still waiting.
    if (!deferXlation)
    {
      if (!ev.isNull())
        ev->fire_beginDeepCloneXlation(mapping);
      OdDbClone::translateAll(mapping);
      if (!ev.isNull())
        ev->fire_endDeepClone(mapping);
    }
  }
  catch (...)
  {
    if (!ev.isNull())
      ev->fire_abortDeepClone(mapping);
    // Rethrown so that callers see the error: under wblock with an id array, abortDeepClone fires
    // here first and abortWblock follows from the outer handler.
    throw;
  }
}

// A new drawing with the units of the source and the standard content.
// A new drawing of the source's kind: made by the source's host services when
// it has them (their database class and undo controller), else by the kit.
OdDbDatabasePtr newDrawingLike(const OdDbDatabase* pSource)
{
  const bool metric = pSource->getMEASUREMENT() != 0;
  OdDbDatabasePtr pDb;
  if (OdDbHostAppServices* pServices = pSource->appServices())
    pDb = pServices->createDatabase(true, metric ? OdDb::kMetric : OdDb::kEnglish);
  else
  {
    pDb = OdDbDatabase::createObject();
    odDbHeaderSetDefaults(pDb, metric);
    pDb->createDefaultSymbolTables();
    // Takes the ids of the two spaces, so the symbol tables with their block records must have
    // been made first.
    OdDbDatabaseObjects::createStandardObjects(pDb, pDb->getModelSpaceId(), pDb->getPaperSpaceId());
  }
  // Set for both ways of making the drawing, since metric or English alone does not carry the
  // exact insertion unit.
  pDb->setINSUNITS(pSource->getINSUNITS());
  return pDb;
}

// Gives a fixed list, so callers copy entities with neither the block nor its iterator held open.
// A block that cannot be opened throws, whereas liveRecords answers an unreadable table with an
// empty list.
OdDbObjectIdArray liveEntities(const OdDbObjectId& blockId)
{
  OdDbObjectIdArray ids;
  OdDbBlockTableRecordPtr pBlock = blockId.safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

OdDbObjectIdArray liveRecords(const OdDbObjectId& tableId)
{
  OdDbObjectIdArray ids;
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.openObject());
  if (pTable.isNull())
    return ids;
  for (OdDbSymbolTableIteratorPtr it = pTable->newIterator(); !it->done(); it->step())
    ids.push_back(it->getRecordId());
  return ids;
}

// A mapping for copying the whole of one drawing into another.
OdDbIdMappingPtr newMapping(OdDb::DeepCloneType context, OdDbDatabase* pOrig, OdDbDatabase* pDest,
                            OdDb::DuplicateRecordCloning drc)
{
  // Both callers pass two different databases, which makes isWblock true: hard pointers are
  // followed and name clashes are settled by drc.
  OdDbIdMappingPtr pMap = OdDbIdMapping::createObject();
  pMap->setDeepCloneContext(context);
  pMap->setOrigDb(pOrig);
  pMap->setDestDb(pDest);
  pMap->setDuplicateRecordCloning(drc);
  return pMap;
}

// The live entities of the source block into the destination block, which
// stands for it in the mapping.
void cloneBlockEntities(const OdDbObjectId& sourceId, const OdDbObjectId& destId, OdDbIdMapping& mapping)
{
  // Marked as not cloned, so translateAll leaves the destination block itself alone, yet a
  // reference to the source block still translates to it. It must be entered before the loop,
  // because copying an entity may already look up its block.
  mapping.assign(OdDbIdPair(sourceId, destId, false, false, true));
  OdDbObjectPtr pOwner = destId.safeOpenObject(OdDb::kForWrite);
  for (const OdDbObjectId& id : liveEntities(sourceId))
  {
    OdDbObjectPtr pSource = id.safeOpenObject();
    // Primary copies are listed, so each one is appended to the block's entities; a copy made as
    // not primary would only be owned by it.
    pSource->wblockClone(mapping, pOwner, true);
  }
}

// The records of the source's tables (blocks that are not layouts, and not
// anonymous unless asked for) by the mapping's duplicate-record rule.
void cloneRecords(OdDbDatabase* pSource, OdDbIdMapping& mapping, bool anonymousBlocks)
{
  // The order is not critical: cloneReferenced follows hard pointers, so a linetype reached early
  // through a layer is simply found in the mapping at its own turn.
  const OdDbObjectId tables[] = {pSource->getLinetypeTableId(), pSource->getLayerTableId(),
                                 pSource->getTextStyleTableId(), pSource->getDimStyleTableId(),
                                 pSource->getRegAppTableId(),    pSource->getUCSTableId(),
                                 pSource->getViewTableId()};
  for (const OdDbObjectId& tableId : tables)
    for (const OdDbObjectId& id : liveRecords(tableId))
      OdDbClone::cloneReferenced(id, mapping);
  for (const OdDbObjectId& id : liveRecords(pSource->getBlockTableId()))
  {
    OdDbBlockTableRecordPtr pBlock = id.safeOpenObject();
    if (pBlock->isLayout() || OdDbBlockTableRecord::isModelSpaceName(pBlock->getName()) ||
        OdDbBlockTableRecord::isPaperSpaceName(pBlock->getName()))
      continue;
    // A skipped anonymous block still comes over when a copied object reaches it through a hard
    // pointer, and is renamed on a clash: *U3 becomes *U1 if *U3 is taken and *U1 is free.
    if (!anonymousBlocks && pBlock->isAnonymous())
      continue;
    pBlock = nullptr;
    OdDbClone::cloneReferenced(id, mapping);
  }
}
}

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId,
                                    OdDbIdMapping& idMap, bool deferXlation)
{
  checkOwner(ownerId, this);
  checkIds(objectIds, this);
  if (idMap.destDb() && idMap.destDb() != this)
    throw OdError(eWrongDatabase);
  idMap.setDestDb(this);
  // Equal databases make this a plain deep clone: a reference to an object that was not copied
  // keeps naming the original instead of becoming null.
  idMap.setOrigDb(this);
  runClone(objectIds, ownerId, idMap, deferXlation);
}

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId,
                                      OdDbIdMapping& idMap, OdDb::DuplicateRecordCloning duplicateRecordCloning,
                                      bool deferXlation)
{
  checkOwner(ownerId, nullptr);
  checkIds(objectIds, this);
  OdDbDatabase* pDest = ownerId.database();
  // A mapping may be used again after a deferred call, but only between the same two databases;
  // one without databases gets them below.
  if ((idMap.destDb() && idMap.destDb() != pDest) || (idMap.origDb() && idMap.origDb() != this))
    throw OdError(eWrongDatabase);
  idMap.setDestDb(pDest);
  idMap.setOrigDb(this);
  idMap.setDuplicateRecordCloning(duplicateRecordCloning);
  // Only the kDcCopy context is replaced, so the kDcWblock that wblock sets beforehand stays.
  if (idMap.deepCloneContext() == OdDb::kDcCopy)
    idMap.setDeepCloneContext(OdDb::kDcWblkObjects);
  runClone(objectIds, ownerId, idMap, deferXlation);
}

OdDbDatabasePtr OdDbDatabase::wblock(const OdDbObjectIdArray& outObjIds, const OdGePoint3d& basePoint)
{
  checkIds(outObjIds, this);
  OdDbDatabasePtr pDest = newDrawingLike(this);
  OdRxEventImplPtr ev = events();
  if (!ev.isNull())
  {
    ev->fire_wblockNotice(this);
    ev->fire_beginWblock(pDest, this);
  }
  try
  {
    OdDbIdMappingPtr pMap = OdDbIdMapping::createObject();
    pMap->setDeepCloneContext(OdDb::kDcWblock);
    // Under kDrcIgnore, records the new drawing already has, such as layer 0, stand for the
    // source's records of that name. With no ids the result holds just its standard content.
    if (!outObjIds.isEmpty())
      wblockCloneObjects(outObjIds, pDest->getModelSpaceId(), *pMap, OdDb::kDrcIgnore, false);
    // No coordinates are shifted. The point is only stored, and insert later reads it as the
    // origin of the block it makes.
    pDest->setINSBASE(basePoint);
    if (!ev.isNull())
    {
      ev->fire_otherWblock(pDest, *pMap, this);
      ev->fire_endWblock(pDest);
    }
  }
  catch (...)
  {
    if (!ev.isNull())
      ev->fire_abortWblock(pDest);
    throw;
  }
  return pDest;
}

OdDbDatabasePtr OdDbDatabase::wblock(const OdDbObjectId& blockId)
{
  if (blockId.isNull())
    throw OdError(eNullObjectId);
  if (blockId.database() != this)
    throw OdError(eWrongDatabase);
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject());
  if (pBlock.isNull())
    throw OdError(eWrongObjectType);
  // Read while the block is open; it becomes the new drawing's base point.
  const OdGePoint3d origin = pBlock->origin();
  pBlock = nullptr;
  return wblock(liveEntities(blockId), origin);
}

OdDbDatabasePtr OdDbDatabase::wblock()
{
  OdDbDatabasePtr pDest = newDrawingLike(this);
  OdRxEventImplPtr ev = events();
  if (!ev.isNull())
  {
    ev->fire_wblockNotice(this);
    ev->fire_beginWblock(pDest, this);
  }
  try
  {
    // Unlike the other wblock forms, this one replaces: the new drawing's layer 0 keeps its id and
    // name but takes the contents of the source's layer 0.
    OdDbIdMappingPtr pMap = newMapping(OdDb::kDcWblock, this, pDest, OdDb::kDrcReplace);
    if (!ev.isNull())
      ev->fire_beginDeepClone(pDest, *pMap);
    // Every record, the named objects (the layouts excepted: the new drawing
    // has its own), then the two spaces.
    cloneRecords(this, *pMap, true);
    OdDbDictionaryPtr pRoot = OdDbDictionary::cast(OdDbDatabaseObjects::getNamedObjectsDictionaryId(this).openObject());
    if (!pRoot.isNull())
    {
      for (OdDbDictionaryIteratorPtr it = pRoot->newIterator(); !it->done(); it->next())
      {
        if (it->name().iCompare(L"ACAD_LAYOUT") == 0)
          continue;
        OdDbDictionaryPtr pDict = OdDbDictionary::cast(it->getObject());
        if (pDict.isNull())
        {
          // An entry directly under the root that is no dictionary is copied as a single object.
          OdDbClone::cloneReferenced(it->objectId(), *pMap);
          continue;
        }
        OdDbObjectIdArray entries;
        for (OdDbDictionaryIteratorPtr e = pDict->newIterator(); !e->done(); e->next())
          entries.push_back(e->objectId());
        pDict = nullptr;
        // The dictionary itself is not cloned here. cloneReferenced finds the destination's
        // dictionary of the same name, or makes it when the first entry needs it.
        for (const OdDbObjectId& id : entries)
          OdDbClone::cloneReferenced(id, *pMap);
      }
    }
    pRoot = nullptr;
    const OdDbObjectId spaces[2][2] = {{getModelSpaceId(), pDest->getModelSpaceId()},
                                       {getPaperSpaceId(), pDest->getPaperSpaceId()}};
    for (const auto& space : spaces)
    {
      if (!space[0].isNull() && !space[1].isNull())
        cloneBlockEntities(space[0], space[1], *pMap);
    }
    if (!ev.isNull())
      ev->fire_beginDeepCloneXlation(*pMap);
    // Must wait until everything is copied: a reference to a source object that has no pair yet
    // would be translated to null.
    OdDbClone::translateAll(*pMap);
    // The header, its record variables by name now that the records are there.
    odDbHeaderFromGroups(pDest, odDbHeaderToGroups(this));
    if (!ev.isNull())
    {
      ev->fire_endDeepClone(*pMap);
      ev->fire_otherWblock(pDest, *pMap, this);
      ev->fire_endWblock(pDest);
    }
  }
  catch (...)
  {
    if (!ev.isNull())
      ev->fire_abortWblock(pDest);
    throw;
  }
  return pDest;
}

OdDbObjectId OdDbDatabase::insert(const OdString& destinationBlockName, OdDbDatabase* pSource, bool)
{
  if (!pSource)
    throw OdError(eNullObjectPointer);
  if (pSource == this)
    throw OdError(eSelfReference);
  // A leading asterisk marks anonymous blocks, which are renamed freely on a clash, so it cannot
  // serve as a name the caller chooses.
  if (!OdDbSymbolTableRecord::isValidName(destinationBlockName) || destinationBlockName.getAt(0) == L'*')
    throw OdError(eInvalidSymTableRecName);
  OdDbSymbolTablePtr pBlocks = OdDbSymbolTable::cast(getBlockTableId().safeOpenObject(OdDb::kForWrite));
  if (pBlocks->has(destinationBlockName))
    throw OdError(eDuplicateRecordName);
  // All checks come before this, so a refused insert fires no event.
  OdRxEventImplPtr ev = events();
  if (!ev.isNull())
    ev->fire_beginInsert(this, destinationBlockName, pSource);
  OdDbObjectId blockId;
  try
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    pBlock->setName(destinationBlockName);
    // The source's base point becomes the block's origin, so its entities keep their coordinates.
    pBlock->setOrigin(pSource->getINSBASE());
    blockId = pBlocks->add(pBlock);
    pBlock = nullptr;
    // Released because cloneReferenced opens the block table for write itself when it adds the
    // source's blocks.
    pBlocks = nullptr;

    // Existing records win: if both drawings have a layer of the same name, this drawing's stays
    // unchanged and the inserted entities use it.
    OdDbIdMappingPtr pMap = newMapping(OdDb::kDcInsert, pSource, this, OdDb::kDrcIgnore);
    if (!ev.isNull())
      ev->fire_beginDeepClone(this, *pMap);
    cloneRecords(pSource, *pMap, false);
    // Only the model space fills the new block; entities of the source's paper space are not gone
    // through.
    if (!pSource->getModelSpaceId().isNull())
      cloneBlockEntities(pSource->getModelSpaceId(), blockId, *pMap);
    if (!ev.isNull())
      ev->fire_beginDeepCloneXlation(*pMap);
    OdDbClone::translateAll(*pMap);
    if (!ev.isNull())
    {
      ev->fire_endDeepClone(*pMap);
      ev->fire_otherInsert(this, *pMap, pSource);
      ev->fire_endInsert(this);
    }
  }
  catch (...)
  {
    if (!ev.isNull())
      ev->fire_abortInsert(this);
    throw;
  }
  return blockId;
}
