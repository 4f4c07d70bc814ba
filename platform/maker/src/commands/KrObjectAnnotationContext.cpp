#include <maker/KrObjectAnnotationContext.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/ResBuf.h>

const OdChar* const CKrObjectAnnotationContext::kAnnotativeApp = L"KRANNOTATIVE";
const OdChar* const CKrObjectAnnotationContext::kAnnotativeDrawing = L"ANNOTATIVEDWG";

namespace
{
void registerApp(OdDbDatabase* database)
{
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(database->getRegAppTableId().openObject(OdDb::kForRead));
  if (apps.isNull() || apps->has(CKrObjectAnnotationContext::kAnnotativeApp))
    return;
  apps->upgradeOpen();
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(CKrObjectAnnotationContext::kAnnotativeApp);
  apps->add(app);
}

bool anyAnnotativeRecord(const OdDbObjectId& tableId)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead));
  if (table.isNull())
    return false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (CKrObjectAnnotationContext::IsAnnotative(it->getRecordId()))
      return true;
  return false;
}

bool anyAnnotativeEntity(OdDbDatabase* database)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database->getBlockTableId().openObject(OdDb::kForRead));
  if (blocks.isNull())
    return false;
  for (OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step())
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block->getRecordId().openObject(OdDb::kForRead));
    if (record.isNull())
      continue;
    for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
      if (CKrObjectAnnotationContext::IsAnnotative(it->objectId()))
        return true;
  }
  return false;
}
} // namespace

bool CKrObjectAnnotationContext::IsAnnotative(const OdDbObject* object)
{
  if (!object)
    return false;
  OdResBufPtr data = object->xData(kAnnotativeApp);
  for (const OdResBuf* rb = data.get(); rb; rb = rb->next().get())
    if (rb->restype() == 1070)
      return rb->getInt16() == 1;
  return false;
}

bool CKrObjectAnnotationContext::IsAnnotative(const OdDbObjectId& id, bool* opened)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForRead);
  if (opened)
    *opened = !object.isNull();
  return IsAnnotative(object.get());
}

void CKrObjectAnnotationContext::SetAnnotative(OdDbObject* object, bool annotative)
{
  if (!object)
    return;
  OdResBufPtr data = OdResBuf::newRb(1001, OdString(kAnnotativeApp));
  if (annotative)
  {
    if (OdDbDatabase* database = object->database())
      registerApp(database);
    data->setNext(OdResBuf::newRb(1070, OdInt32(1)));
  }
  object->setXData(data);
}

bool CKrObjectAnnotationContext::IsAnnotativeDrawing(OdDbDatabase* database)
{
  OdString text;
  return database && OdDbDatabaseObjects::getVariable(database, kAnnotativeDrawing, text) && text == L"1";
}

bool CKrObjectAnnotationContext::ValidateAndFixANNOTATIVEDWG(OdDbDatabase* database)
{
  OdString text;
  if (!database || !OdDbDatabaseObjects::getVariable(database, kAnnotativeDrawing, text))
    return false;
  bool keep = text == L"0" || text == L"1";
  if (keep && text == L"1")
    keep = !anyAnnotativeEntity(database) && !anyAnnotativeRecord(database->getTextStyleTableId()) &&
           !anyAnnotativeRecord(database->getDimStyleTableId());
  if (keep)
    return false;
  OdDbDatabaseObjects::setVariable(database, kAnnotativeDrawing, L"0");
  return true;
}
