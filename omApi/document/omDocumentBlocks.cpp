// Making a block definition from entities an add-in hands over, or
// redefining the block of that name: the entities are copied into the block
// in the working plane of the current coordinate system, relative to the
// base point, and then stay, go, or go and leave an instance of the block.
#include "omDocument_o.h"

#include "object/omWrapperLookup.h"
#include "object/omDbObject.h"
#include "blocks/omDrawingCollections.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrRecentlyErased.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrString.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbIdMapping.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

namespace
{
bool isAnonymousName(const QString& name) { return name.compare(QStringLiteral("*U"), Qt::CaseInsensitive) == 0; }

// A block name: 1 to 32760 characters, none of the refused ones except in
// the two escape forms that begin with a backslash.
bool isValidBlockName(const QString& untrimmed)
{
  const QString name = untrimmed.trimmed();
  if (name.isEmpty() || name.size() > 32760)
    return isAnonymousName(untrimmed);
  static const QString kRefused = QStringLiteral("\t\"*,/:;<=>?\\`|\u00b4");
  for (int i = 0; i < name.size(); ++i)
  {
    if (name[i] == QLatin1Char('\\'))
    {
      const int left = name.size() - i;
      const QString form = name.mid(i, 3);
      if ((form == QLatin1String("\\M+") && left >= 7 && name[i + 3] >= QLatin1Char('0') &&
           name[i + 3] <= QLatin1Char('5')) ||
          (form == QLatin1String("\\U+") && left >= 6))
        continue;
    }
    if (kRefused.contains(name[i]))
      return isAnonymousName(untrimmed);
  }
  return true;
}

// The entities of the list, all of one space (given back); false for anything else.
bool entitiesOf(const QList<omObject*>& objects, OdDbObjectIdArray& ids, OdDbObjectId& space)
{
  for (omObject* object : objects)
  {
    omEntity* entity = dynamic_cast<omEntity*>(object);
    OdDbEntityPtr kit = entity != nullptr ? OdDbEntity::cast(entity->GetObjectPtr(false, false).get()) : OdDbEntityPtr();
    if (kit.isNull() || (!space.isNull() && kit->blockId() != space))
      return false;
    space = kit->blockId();
    ids.append(entity->GetObjectId());
  }
  return true;
}

// World to the working plane of the current coordinate system.
OdGeMatrix3d workingPlane(OdDbDatabase* database)
{
  const bool model = database->getSysVar(L"TILEMODE")->getInt16() != 0;
  const OdGePoint3d origin = database->getSysVar(model ? L"UCSORG" : L"PUCSORG")->getPoint3d();
  const OdGePoint3d x = database->getSysVar(model ? L"UCSXDIR" : L"PUCSXDIR")->getPoint3d();
  const OdGePoint3d y = database->getSysVar(model ? L"UCSYDIR" : L"PUCSYDIR")->getPoint3d();
  return OdGeMatrix3d::worldToPlane(OdGePlane(origin, x.asVector(), y.asVector()));
}

// The record of the name, its old contents erased when new ones come; or a new record.
OdDbObjectId recordFor(OdDbDatabase* database, const QString& name, const QString& description, bool contents)
{
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  const OdString kitName = CKrString(name).toOdString();
  if (!table->has(kitName))
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(kitName);
    record->setComments(CKrString(description).toOdString());
    return table->add(record);
  }
  const OdDbObjectId id = table->getAt(kitName, true);
  if (!contents)
    return id;
  OdDbBlockTableRecordPtr record = id.safeOpenObject(OdDb::kForWrite);
  record->setComments(CKrString(description).toOdString());
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  CKrRecentlyErased* erased = host != nullptr ? host->GetRecentlyErased() : nullptr;
  if (erased != nullptr)
    erased->setEnabled(false);
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(true, true); !it->done(); it->step())
    it->entity(OdDb::kForWrite)->erase(true);
  if (erased != nullptr)
    erased->setEnabled(true);
  return id;
}

// Whether the block, or a block it inserts at any depth, is the target.
bool reaches(const OdDbObjectId& block, const OdDbObjectId& target, int depth)
{
  if (block == target)
    return true;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject().get());
  if (record.isNull() || depth > 64)
    return false;
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(true, true); !it->done(); it->step())
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->objectId().openObject().get());
    if (!reference.isNull() && reaches(reference->blockTableRecord(), target, depth + 1))
      return true;
  }
  return false;
}

// Whether an entity of the list inserts the block of that name, directly or
// through the blocks it inserts: a block may not hold itself.
bool insertsBlockNamed(OdDbDatabase* database, const OdDbObjectIdArray& ids, const QString& name)
{
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
  const OdDbObjectId target = table->getAt(CKrString(name).toOdString());
  if (target.isNull())
    return false;
  for (const OdDbObjectId& id : ids)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
    if (!reference.isNull() && reaches(reference->blockTableRecord(), target, 0))
      return true;
  }
  return false;
}

// The entities cloned into the block, moved from the working plane's base
// to the block's origin; the originals erased when they go.
void copyInto(OdDbDatabase* database, const OdDbObjectId& block, const OdDbObjectIdArray& ids, const OdGeMatrix3d& plane,
              const OdGePoint3d& base, bool erase)
{
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject();
  mapping->setDestDb(database);
  database->deepCloneObjects(ids, block, *mapping, false);
  const OdGeMatrix3d toBase = OdGeMatrix3d::translation(-(plane * base).asVector());
  for (unsigned int i = 0; i < ids.size(); ++i)
  {
    OdDbIdPair pair(ids[i]);
    if (mapping->compute(pair) && !pair.value().isNull())
    {
      OdDbEntityPtr copy = pair.value().safeOpenObject(OdDb::kForWrite);
      copy->transformBy(plane);
      copy->transformBy(toBase);
    }
    if (erase)
      ids[i].safeOpenObject(OdDb::kForWrite)->erase(true);
  }
}

// Every instance of the block is marked changed, so it is drawn again with
// the block's new contents.
void redrawInstances(const OdDbObjectId& block)
{
  OdDbObjectIdArray references;
  OdDbBlockTableRecordPtr record = block.safeOpenObject(OdDb::kForWrite);
  record->getBlockReferenceIds(references, true, false);
  for (const OdDbObjectId& id : references)
  {
    OdDbEntityPtr reference = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!reference.isNull())
      reference->assertWriteEnabled(true, true);
  }
}

// The instance goes to the space the entities came from.
void appendInstance(OdDbDatabase* database, const OdDbObjectId& block, const OdGeMatrix3d& plane, const OdGePoint3d& base,
                    const OdDbObjectId& spaceId)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(database);
  reference->setBlockTableRecord(block);
  reference->transformBy(plane);
  reference->setPosition(base);
  OdDbBlockTableRecordPtr space =
      (spaceId.isNull() ? database->getActiveLayoutBTRId() : spaceId).safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(reference);
  omGiveAttributes(reference.get());
}
} // namespace

// mode: 0 the entities stay, 1 they go and an instance takes their place, 2 they go.
OdDbObjectId omDocument_o::makeBlock(int mode, const QString& name, const QString& description,
                                     const OdDbObjectIdArray& ids, const OdGePoint3d& base, const OdDbObjectId& space)
{
  OdDbDatabase* database = GetKrDatabase();
  // INSNAME is the program's: a drawing held without it goes on without.
  if (!isAnonymousName(name) && !odSysVarLookup(L"INSNAME").isNull())
    database->setSysVar(L"INSNAME", OdResBuf::newRb(OdResBuf::kRtString, CKrString(name).toOdString()).get());
  const OdDbObjectId block = recordFor(database, name, description, !ids.isEmpty());
  const OdGeMatrix3d plane = workingPlane(database);
  // A kit error inside the transaction aborts it before it goes on to the caller.
  database->startTransaction();
  try
  {
    copyInto(database, block, ids, plane, base, mode != 0);
  }
  catch (const OdError&)
  {
    database->abortTransaction();
    throw;
  }
  database->endTransaction();
  redrawInstances(block);
  if (mode == 1)
    appendInstance(database, block, plane, base, space);
  return block;
}

int omDocument_o::CreateBlockDefinition(const QString& name, const QString& description, double x, double y, double z,
                                        const QList<long>& /*types*/, const QList<omObject*>& objects,
                                        omBlockDefinitionEntities_e mode, omBlockDefinition** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbObjectIdArray ids;
  OdDbObjectId space;
  if (name.isEmpty() || !isValidBlockName(name) || GetKrDatabase() == nullptr || !entitiesOf(objects, ids, space))
    return 0;
  try
  {
    if (insertsBlockNamed(GetKrDatabase(), ids, name))
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  // The host document's current selection is cleared first.
  if (CKrSelectionSet* current = m_host != nullptr ? m_host->GetKrMainSelectionSet() : nullptr)
    current->Clear();
  StartUndoRecord(CKrString(L"CreateBlockDefinition"));
  try
  {
    const OdDbObjectId block =
        makeBlock(static_cast<int>(mode) - 1, name, description, ids, OdGePoint3d(x, y, z), space);
    *out = block.isNull() ? nullptr : getOmObject<omBlockDefinition_o>(block, this);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}
