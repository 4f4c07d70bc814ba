#include "omLineStyle_o.h"

#include "object/omRecordManagers.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbTextStyleTable.h>

#include <QFileInfo>

omLineStyle_o::omLineStyle_o(omObject* parent, const OdDbObjectId& id) : omLineStyle_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(101));
}

int omLineStyle_o::get_Name(QString* out)
{
  if (out == nullptr || GetKrDatabase() == nullptr)
    return 0;
  return get(out,
             [](OdDbObject* e) { return CKrString(static_cast<OdDbLinetypeTableRecord*>(e)->getName()).toQString(); });
}

int omLineStyle_o::Activate()
{
  OdDbDatabase* database = GetKrDatabase();
  if (GetObjectId().isNull() || database == nullptr)
    return 0;
  try
  {
    database->setCELTYPE(GetObjectId());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omLineStyle_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  omDocument* document = dynamic_cast<omDocument*>(getOmParent());
  omLineStyleManager* manager = nullptr;
  if (document == nullptr || document->GetLineStyleManager(&manager) != 1 || manager == nullptr)
    return 0;
  omLineStyle* existing = nullptr;
  if (manager->GetLineStyle(name, &existing) == 1)
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return 0;
  }
  OdDbDatabase* database = GetKrDatabase();
  const OdDbObjectId id = GetObjectId();
  if (database == nullptr || name.isEmpty() || id == database->getLinetypeContinuousId() ||
      id == database->getLinetypeByLayerId() || id == database->getLinetypeByBlockId())
    return 0;
  const int renamed = set([&](OdDbObject* e) {
    static_cast<OdDbLinetypeTableRecord*>(e)->setName(CKrString(name).toOdString());
    return eOk;
  });
  if (renamed == 1)
    *result = static_cast<omCreateObjectResult_e>(1);
  return renamed;
}

omLineStyleManager_o::omLineStyleManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(102));
}

omWrapperHome* omLineStyleManager_o::document() const
{
  return omRecords::documentOf(this);
}

OdDbLinetypeTablePtr omLineStyleManager_o::table() const
{
  return omRecords::openTable<OdDbLinetypeTable>(this, [](OdDbDatabase* db) { return db->getLinetypeTableId(); },
                                                 OdDb::kForRead);
}

int omLineStyleManager_o::IsSame(omLineStyleManager* other)
{
  return omRecords::sameDocument(this, other);
}

int omLineStyleManager_o::GetActiveLineStyle(omLineStyle** out)
{
  return omRecords::activeRecord<OdDbLinetypeTableRecord, omLineStyle_o>(
      this, out, [](OdDbDatabase* db) { return db->getCELTYPE(); });
}

int omLineStyleManager_o::GetLineStyle(const QString& name, omLineStyle** out)
{
  return omRecords::wrapRecord<omLineStyle_o>(this, out, [&] {
    OdDbLinetypeTablePtr styles = table();
    return styles.isNull() ? OdDbLinetypeTableRecordPtr() : styles->getAt(CKrString(name).toOdString(), OdDb::kForRead);
  });
}

int omLineStyleManager_o::GetLineStyles(QList<omLineStyle*>* out)
{
  return omRecords::listRecords(out, [&] { return table(); },
                                [&](const OdDbLinetypeTablePtr&, const OdDbSymbolTableRecordPtr& found) {
                                  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(found.get());
                                  if (record.isNull())
                                    return false;
                                  out->append(omWrapperLookup::getOmObject<omLineStyle_o>(record->objectId(), document()));
                                  return true;
                                });
}

int omLineStyleManager_o::LoadLineStyle(const QString& name, const QString& fileName, omLineStyle** out,
                                        omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = omRecords::databaseOf(this);
  if (database == nullptr)
    return 0;
  try
  {
    database->loadLineTypeFile(CKrString(name).toOdString(), CKrString(fileName).toOdString(),
                               static_cast<OdDb::DuplicateLinetypeLoading>(2));
  }
  catch (const OdError&)
  {
    return 0;
  }
  if (GetLineStyle(name, out) != 1)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

int omLineStyleManager_o::RemoveLineStyle(const QString& name, bool* removed)
{
  return omRecords::removeRecord(removed, [&] {
    OdDbLinetypeTablePtr styles = table();
    OdDbLinetypeTableRecordPtr record = styles.isNull()
                                            ? OdDbLinetypeTableRecordPtr()
                                            : styles->getAt(CKrString(name).toOdString(), OdDb::kForWrite, false);
    return !record.isNull() && !record->isDependent() &&
           omRecords::purgeAndErase(omRecords::databaseOf(this), record.get());
  });
}

omShapeManager_o::omShapeManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(103));
}

int omShapeManager_o::IsSame(omShapeManager* other)
{
  return omRecords::sameDocument(this, other);
}

int omShapeManager_o::Load(const QString& fileName)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (hub == nullptr || helper == nullptr)
    return 0;
  const CKrString found = hub->FindFile(CKrString(fileName), false, nullptr, 2);
  if (found.isEmpty() || !helper->IsShapeFile(found))
    return 0;
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return 0;
  try
  {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setFileName(found.toOdString());
    record->setIsShapeFile(true);
    record->setName(CKrString(QFileInfo(found.toQString()).fileName()).toOdString());
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    table->add(record);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omShapeManager_o::GetAvailableShapes(QList<QString*>* names)
{
  if (names == nullptr)
    return 0;
  names->clear();
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  CKrDatabase* database = document != nullptr ? dynamic_cast<CKrDatabase*>(document->GetKrDatabase()) : nullptr;
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (database == nullptr || helper == nullptr)
    return 0;
  QList<QString> found;
  try
  {
    if (!helper->GetAvailableShapes(OdSmartPtr<CKrDatabase>(database), &found))
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  for (const QString& name : found)
    names->append(new QString(name));
  return 1;
}
