// Block definitions of the entity maker: between BLOCK and ENDBLK nothing
// reaches the drawing; ENDBLK checks the BLOCK and ENDBLK records first and
// only then adds the block (or gives an existing block of the name its new
// definition in place) and makes the collected records in it.
#include "zptentities/KrEntityMaker.h"

#include <kernel/KrUserIO.h>

#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDatabase.h>

#include <kit/DbBlockTable.h>
#include <kit/DbPoint.h>
#include <kit/OdError.h>

#include <utility>

namespace
{
void eraseBlockEntity(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
  if (!object.isNull())
    object->erase();
}

// A sheet's or the model's own block: a definition of that name would take
// the layout's entities away, so the maker refuses it (a name of the form
// of a layout block, or the block of an existing layout).
bool isLayoutBlock(OdDbDatabase* database, const CKrString& name)
{
  const QString text = name.toQString();
  if (text.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0 ||
      text.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive))
    return true;
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
  const OdDbObjectId existing = table->getAt(OdString(name.c_str()));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(existing.openObject());
  return !block.isNull() && block->isLayout();
}

// Checks the common groups of a BLOCK or ENDBLK record (the records its
// layer and line type name) on a scratch entity outside the drawing.
int checkRecord(const zpt_resbufW* list, OdDbEntity* scratch, CKrAPIImpl* api)
{
  scratch->setDatabaseDefaults(api->GetKrDatabase(), false);
  return CKrEntityMaker::ModifyEntityW(list, scratch, false, api);
}
} // namespace

int CKrEntityMaker::DoBlock(OdUInt32& work, int kind)
{
  switch (kind)
  {
  case kEntity: return DoBlockEntity(CKrBlockEntity::kEntity);
  case kDimension: return DoBlockEntity(CKrBlockEntity::kDimension);
  case kEndBlk: work &= ~OdUInt32(kBlockOpen); return DoBlockEnd();
  case kPolyline: work |= kPolylineOpen; return DoPolylineBegin();
  case kInsert: work |= kInsertOpen; return DoInsertBegin();
  case kBlock: work &= ~OdUInt32(kBlockOpen); return kKrResultError;
  default: return kKrResultError;
  }
}

int CKrEntityMaker::DoBlockBegin()
{
  zpt_resbufW* copy = copyOf(m_makeList);
  CKrString name;
  const int named = copy ? m_api->GetDXFName(copy, name) : kKrResultError;
  if (named != kKrResultNormal)
  {
    m_api->zpt_relrbW(copy);
    return named;
  }
  m_api->RemoveResBuf(copy, 0);
  m_pendingBlock = OdDbBlockTableRecord::createObject();
  m_blockEntities.clear();
  m_api->zpt_relrbW(m_blockHeader);
  m_blockHeader = nullptr;
  CKrString blockName;
  const int found = m_api->GetBlockName(copy, blockName);
  if (found == kKrResultNormal && isLayoutBlock(database(), blockName))
  {
    m_api->zpt_relrbW(copy);
    m_api->setERRNO(kLayoutBlockRefused);
    return kKrResultError;
  }
  if (found == kKrResultNormal)
  {
    m_pendingBlock->setName(OdString(blockName.c_str()));
    m_api->RemoveResBuf(copy, 2);
    m_blockHeader = copy;
    return kKrResultNormal;
  }
  m_api->zpt_relrbW(copy);
  return found;
}

int CKrEntityMaker::DoBlockEntity(CKrBlockEntity::Type type)
{
  zpt_resbufW* copy = copyOf(m_makeList);
  if (!copy)
    return kKrResultError;
  m_blockEntities.emplace_back(m_api, type, copy);
  return kKrResultNormal;
}

// The block's record in the table: a new one, or the existing record of the
// name handing its identity (and every reference to it) to the new one.
int CKrEntityMaker::putBlockInTable(OdDbObjectId& blockId)
{
  OdDbBlockTablePtr table = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId existing = table->getAt(m_pendingBlock->getName());
  if (existing.isNull())
    blockId = table->add(m_pendingBlock);
  else
  {
    OdDbObjectPtr old = existing.safeOpenObject(OdDb::kForWrite);
    old->handOverTo(m_pendingBlock, true, true);
    blockId = existing;
  }
  m_pendingBlock.release();
  return blockId.isNull() ? kKrResultError : kKrResultNormal;
}

void CKrEntityMaker::makeCollected(const CKrBlockEntity& record, const OdDbObjectId& blockId)
{
  OdDbObjectId made;
  switch (record.GetType())
  {
  case CKrBlockEntity::kEntity:
  {
    OdDbObjectPtr object;
    if (MakeEntityW(record.GetList(), blockId, object, made) != kKrResultNormal)
    {
      object.release();
      eraseBlockEntity(made);
    }
    break;
  }
  case CKrBlockEntity::kDimension: MakeDimensionW(record.GetList(), blockId, made); break;
  case CKrBlockEntity::kPolyline: makePolylineInto(record.GetList(), record.GetSubLists(), blockId, made); break;
  case CKrBlockEntity::kInsert: makeInsertInto(record.GetList(), record.GetSubLists(), blockId, made); break;
  default: break;
  }
}

int CKrEntityMaker::DoBlockEnd()
{
  m_api->StartUndo();
  zpt_resbufW* end = copyOf(m_makeList);
  CKrString name;
  const int named = end ? m_api->GetDXFName(end, name) : kKrResultError;
  if (named != kKrResultNormal)
  {
    m_api->zpt_relrbW(end);
    return named;
  }
  m_api->RemoveResBuf(end, 0);
  if (m_pendingBlock.isNull())
  {
    m_api->zpt_relrbW(end);
    return kKrResultError;
  }
  // both records are checked before the drawing changes: a refused
  // definition leaves an existing block as it was
  OdDbPointPtr begin = OdDbPoint::createObject();
  OdDbPointPtr finish = OdDbPoint::createObject();
  const bool accepted = checkRecord(m_blockHeader, begin, m_api) == kKrResultNormal && checkRecord(end, finish, m_api) == kKrResultNormal;
  m_api->zpt_relrbW(end);
  if (!accepted)
    return kKrResultError;
  for (const zpt_resbufW* at = m_blockHeader; at; at = at->next)
  {
    if (at->type == 10)
      m_pendingBlock->setOrigin(OdGePoint3d(at->value.rvPoint[0], at->value.rvPoint[1], at->value.rvPoint[2]));
    else if (at->type == 4 && at->value.rvString)
      m_pendingBlock->setComments(OdString(at->value.rvString));
  }
  OdDbObjectId blockId;
  if (putBlockInTable(blockId) != kKrResultNormal)
    return kKrResultError;
  std::vector<CKrBlockEntity> records = std::move(m_blockEntities);
  m_blockEntities.clear();
  for (const CKrBlockEntity& record : records)
    makeCollected(record, blockId);
  m_api->zpt_relrbW(m_blockHeader);
  m_blockHeader = nullptr;
  m_made = blockId;
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  // the caller reads the name as the table holds it as raw input (an
  // anonymous block's name is known only now)
  const OdString held = block->getName();
  if (CKrUserIO* io = m_api->GetUserIO())
    io->SetUserInput(CKrString(held.c_str()));
  return held.getLength() > 0 && held.getAt(0) == L'*' ? kKrResultKeyword : kKrResultNormal;
}
