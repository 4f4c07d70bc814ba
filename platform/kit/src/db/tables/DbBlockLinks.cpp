// What blocks link to. Layouts ask the block table for a new paper block,
// tell a block whose layout it is and let go of the block of a deleted
// layout; a block reaches its draw-order table.
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/OdError.h>

namespace
{
OdDbObjectId createPaperBlock(OdDbDatabase* pDb)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite));
  if (table.isNull())
    return OdDbObjectId();
  // "*Paper_Space" for the first sheet, "*Paper_Space0", "*Paper_Space1" ... after it
  OdString name = L"*Paper_Space";
  for (int n = 0; table->has(name); ++n)
    name.format(L"*Paper_Space%d", n);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  return table->add(block);
}

void attachBlock(const OdDbObjectId& blockId, const OdDbObjectId& layoutId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  if (!block.isNull())
    block->setLayoutId(layoutId);
}

void eraseBlock(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  if (block.isNull())
    return;
  // the blocks every drawing has stay
  if (block->erase() != eOk)
    block->setLayoutId(OdDbObjectId());
}
}

void odDbInitLayoutBlockHooks()
{
  OdDbLayoutBlockHooks hooks;
  hooks.createBlock = &createPaperBlock;
  hooks.attachBlock = &attachBlock;
  hooks.eraseBlock = &eraseBlock;
  odDbSetLayoutBlockHooks(hooks);
}

OdDbSortentsTablePtr OdDbBlockTableRecord::getSortentsTable(OdDb::OpenMode openMode, bool createIfNotFound)
{
  assertReadEnabled();
  return odDbGetSortentsTable(objectId(), openMode, createIfNotFound);
}
