// Walking the entities of the active layout relative to the current entity.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbBlockTableRecord.h>

#include <algorithm>

namespace
{
// The live entities of a layout block in their order.
OdDbObjectIdArray liveEntities(const OdDbObjectId& layout)
{
  OdDbObjectIdArray live;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(layout.openObject());
  if (block.isNull())
    return live;
  for (const OdDbObjectId& id : block->entityIds())
    if (!id.isErased())
      live.push_back(id);
  return live;
}
} // namespace

int CKrAPIImpl::zpt_entpos(zpt_pos position, zpt_name entity)
{
  ResetZPCERRNO();
  if (entity)
    entity[0] = entity[1] = 0;
  CKrDatabase* db = GetKrDatabase();
  if (!db || !entity || position < 0 || position > 4)
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    const OdDbObjectIdArray live = liveEntities(db->getActiveLayoutBTRId());
    long at = -1;
    if (!m_currentEntity.isNull())
    {
      const auto found = std::find(live.begin(), live.end(), m_currentEntity);
      if (found == live.end())
        m_currentEntity = OdDbObjectId(); // not in this layout: start again at its beginning
      else
        at = long(found - live.begin());
    }
    if (m_currentEntity.isNull())
    {
      if (live.isEmpty())
        return kKrResultError;
      m_currentEntity = live[0];
      at = 0;
    }
    // the position moves the answer only, never the current entity
    const long size = long(live.size());
    const long answers[] = {0, size - 1, at + 1, at - 1, at};
    const long chosen = answers[position];
    if (chosen < 0 || chosen >= size)
      return kKrResultError;
    return CKrAPI::GetADSName(entity, live[chosen]);
  });
}
