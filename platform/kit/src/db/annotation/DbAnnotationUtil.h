// Helpers shared by the text classes.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbSymbolTable.h>

namespace OdDbAnnotationUtil
{
// Only memory filers (copies, undo) carry the style's id.
enum { kStyleIdCode = 340 };

inline OdString recordNameOf(const OdDbObjectId& id)
{
  if (id.isNull())
    return OdString();
  if (odDbEntityHooks().recordName)
    return odDbEntityHooks().recordName(id);
  OdDbSymbolTableRecordPtr pRec = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true));
  return pRec.isNull() ? OdString() : pRec->getName();
}

// The text style record of the name, or a null id.
inline OdDbObjectId findStyle(OdDbDatabase* pDb, const OdString& name)
{
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(pDb->getTextStyleTableId().openObject());
  return pTable.isNull() ? OdDbObjectId() : pTable->getAt(name);
}
}
