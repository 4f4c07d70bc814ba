/*
 * Replaces each selected object by its parts, one object at a time, so that a refusal does not
 * stop the rest. The helper reports success or refusal, and the command only counts refusals and
 * writes one message at the end.
 */
#include "KrExplodeCommand.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/OdError.h>

#include <QCoreApplication>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrExplodeCommand", text); }

// The parts of the entity in its owner and the entity erased; false, and
// nothing changed, when it does not explode.
bool explodeOne(const OdDbObjectId& id)
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
  if (entity.isNull())
    return false;
  OdRxObjectPtrArray parts;
  // The parts are new objects outside the drawing until they are appended, so returning here or at
  // the owner check leaves the drawing as it was.
  if (entity->explode(parts) != eOk || parts.isEmpty())
    return false;
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(entity->blockId().openObject(OdDb::kForWrite));
  if (owner.isNull())
    return false;
  for (const OdRxObjectPtr& part : parts)
  {
    OdDbEntityPtr piece = OdDbEntity::cast(part);
    if (!piece.isNull())
      owner->appendOdDbEntity(piece.get());
  }
  // Erased last, once the owner has been opened and the parts have been appended.
  entity->erase();
  return true;
}
} // namespace

OdString CKrExplodeCommand::globalName() const { return L"EXPLODE"; }
OdUInt32 CKrExplodeCommand::flags() const { return OdEdCommand::flags() | kUsePickset; }

void CKrExplodeCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  std::vector<OdDbObjectId> ids;
  if (!KrSelectEntities(context, ids))
    return;
  int refused = 0;
  for (const OdDbObjectId& id : ids)
    if (!explodeOne(id))
      ++refused;
  if (refused == 1)
    KrWriteLine(input, tr("1 object could not be exploded."));
  else if (refused > 1)
    KrWriteLine(input, tr("%1 objects could not be exploded.").arg(refused));
}
