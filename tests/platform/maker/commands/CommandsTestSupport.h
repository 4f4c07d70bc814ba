// A new drawing with its standard tables and objects, and entities to put in it.
#pragma once

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLine.h>

inline OdDbDatabasePtr newDrawing()
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  return db;
}

// A line appended to the block (model space by default).
inline OdDbObjectId addLine(OdDbDatabase* db, OdDbObjectId blockId = OdDbObjectId::kNull)
{
  if (blockId.isNull())
    blockId = db->getModelSpaceId();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  return block->appendOdDbEntity(line);
}

inline void erase(const OdDbObjectId& id, bool erasing = true)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite, true);
  object->erase(erasing);
}
