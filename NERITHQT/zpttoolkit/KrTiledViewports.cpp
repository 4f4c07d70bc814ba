/*
 * Collects the "*Active" records of the viewport table, whose place in id order serves as the
 * viewport's index.
 */
#include "zpttoolkit/KrTiledViewports.h"

#include <kit/DbDatabase.h>
#include <kit/DbViewportTable.h>

#include <algorithm>

std::vector<OdDbObjectId> KrTiledViewports(OdDbDatabase* database, OdDbObjectId* current)
{
  std::vector<OdDbObjectId> ids;
  OdDbViewportTablePtr table = OdDbViewportTable::cast(database->getViewportTableId().openObject());
  if (table.isNull())
    return ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (!record.isNull() && record->getName().iCompare(L"*Active") == 0)
      ids.push_back(it->getRecordId());
  }
  // Has to come before the sort, which loses the table's order; current stays untouched when no
  // record matched.
  if (current && !ids.empty())
    *current = ids.front();
  std::sort(ids.begin(), ids.end());
  return ids;
}
