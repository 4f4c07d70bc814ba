// A block's entity list as the file reader fills it (the checks and the
// recording of appendOdDbEntity made once for many entities) and the file
// writer reads it.
#pragma once

#include "db/core/DbDatabaseImpl.h"

#include <kit/DbBlockTableRecord.h>

struct OdDbBlockEntityList
{
  // The list itself, as entityIds copies it (for a reader of the block that
  // holds it open).
  static const OdDbObjectIdArray& entities(const OdDbBlockTableRecord* pBlock)
  {
    pBlock->assertReadEnabled();
    return pBlock->m_entities;
  }
  // Whether linkQuietly may link entities to the block: it is in a
  // database that records nothing, open for write and marked modified
  // (as after its first change).
  static bool linksQuietly(const OdDbBlockTableRecord* pBlock)
  {
    const OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(pBlock->database());
    return db && pBlock->isWriteEnabled() && (OdDbObjectImpl::flags(pBlock) & OdDbObjectImpl::kModified) &&
           !db->isRecording();
  }
  // As appendOdDbEntity for an entity in the block's database that the
  // block owns already, while linksQuietly holds.
  static void linkQuietly(OdDbBlockTableRecord* pBlock, OdDbDatabaseImpl* db, const OdDbObjectId& id)
  {
    ++db->m_modifications; // (as the block's assertWriteEnabled counts it)
    pBlock->m_entities.push_back(id);
  }
};
