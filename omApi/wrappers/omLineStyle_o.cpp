/*
 * Gives callers named wrappers over a drawing database's linetypes, and registers shape files in
 * the same document's text style table. A style wrapper reaches its record through its object id,
 * while both managers find the database through their parent document. Rename uses the manager's
 * GetLineStyle to detect a taken name, and LoadLineStyle uses the same lookup to fetch what it has
 * just loaded. Methods answer 1 or 0, and an OdError caught here becomes 0.
 */
#include "omLineStyle_o.h"

#include "document/omWrapperLookup.h"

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
  // The cast to a linetype record is unchecked, so the id given to the constructor must belong to
  // one.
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
    // CELTYPE is the linetype that new entities receive, so entities already drawn keep theirs.
    database->setCELTYPE(GetObjectId());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// The result starts at 3 for failure, becomes 2 when the name is taken and 1 once the record
// carries the new name. Renaming A to B while B exists therefore answers 0 with result 2.
int omLineStyle_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  omLineStyleManager* manager = nullptr;
  if (document == nullptr || document->GetLineStyleManager(&manager) != 1 || manager == nullptr)
    return 0;
  omLineStyle* existing = nullptr;
  // The lookup covers this style as well, so renaming it to its present name also ends with 2.
  if (manager->GetLineStyle(name, &existing) == 1)
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return 0;
  }
  OdDbDatabase* database = GetKrDatabase();
  const OdDbObjectId id = GetObjectId();
  // Continuous, ByLayer and ByBlock are built-in linetypes that must keep their names, so they are
  // refused here and the result stays 3.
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

omDocument_o* omLineStyleManager_o::document() const
{
  return dynamic_cast<omDocument_o*>(const_cast<omObject*>(static_cast<const omObject*>(this))->getOmParent());
}

// An empty pointer stands for a missing document, database or table, so callers test it before
// use. The table is opened for read, which is enough for lookups and listing.
OdDbLinetypeTablePtr omLineStyleManager_o::table() const
{
  omDocument_o* owner = document();
  OdDbDatabase* database = owner != nullptr ? owner->GetKrDatabase() : nullptr;
  if (database == nullptr || database->getLinetypeTableId().isNull())
    return OdDbLinetypeTablePtr();
  return OdDbLinetypeTable::cast(database->getLinetypeTableId().openObject().get());
}

int omLineStyleManager_o::IsSame(omLineStyleManager* other)
{
  omDocument_o* theirs = other != nullptr ? dynamic_cast<omDocument_o*>(other->getOmParent()) : nullptr;
  // Managers count as the same when their documents do, so two separate manager objects over one
  // document answer 1.
  return theirs != nullptr && document() != nullptr && document()->IsSame(theirs) == 1 ? 1 : 0;
}

int omLineStyleManager_o::GetActiveLineStyle(omLineStyle** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = document() != nullptr ? document()->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return 0;
  try
  {
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(database->getCELTYPE().openObject().get());
    if (record.isNull())
      return 0;
    *out = omDocument_o::getOmObject<omLineStyle_o>(record->objectId(), document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

int omLineStyleManager_o::GetLineStyle(const QString& name, omLineStyle** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    OdDbLinetypeTablePtr styles = table();
    // A missing table yields an empty record pointer, so that case and an unknown name leave
    // through the same test.
    OdDbLinetypeTableRecordPtr record =
        styles.isNull() ? OdDbLinetypeTableRecordPtr() : styles->getAt(CKrString(name).toOdString(), OdDb::kForRead);
    if (record.isNull())
      return 0;
    *out = omDocument_o::getOmObject<omLineStyle_o>(record->objectId(), document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

int omLineStyleManager_o::GetLineStyles(QList<omLineStyle*>* out)
{
  if (out == nullptr)
    return 0;
  out->clear();
  try
  {
    OdDbLinetypeTablePtr styles = table();
    if (styles.isNull())
      return 0;
    // The iterator starts at the first record and skips erased ones; step needs the same flags to
    // go on doing so.
    for (OdDbSymbolTableIteratorPtr it = styles->newIterator(true, true); !it->done(); it->step(true, true))
    {
      OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(it->getRecord().get());
      if (record.isNull())
        return 0;
      out->append(omDocument_o::getOmObject<omLineStyle_o>(record->objectId(), document()));
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// Success is judged by the lookup after the load: the result turns to 1 only when the named style
// can be wrapped. A load that throws, or a name still absent afterwards, leaves it at 3.
int omLineStyleManager_o::LoadLineStyle(const QString& name, const QString& fileName, omLineStyle** out,
                                        omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = document() != nullptr ? document()->GetKrDatabase() : nullptr;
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
  if (removed == nullptr)
    return 0;
  *removed = false;
  try
  {
    OdDbLinetypeTablePtr styles = table();
    OdDbLinetypeTableRecordPtr record = styles.isNull()
                                            ? OdDbLinetypeTableRecordPtr()
                                            : styles->getAt(CKrString(name).toOdString(), OdDb::kForWrite, false);
    // A dependent record comes from an external reference and belongs to that other drawing, so it
    // is not erased here.
    if (record.isNull() || record->isDependent())
      return 0;
    OdDbObjectIdArray ids;
    ids.append(record->objectId());
    // purge takes out of the array the ids that are still referenced. If an entity uses the
    // linetype, the one id is dropped, the array comes back empty and nothing is erased. The
    // document cannot be null at this point, because the record was reached through its table.
    document()->GetKrDatabase()->purge(ids);
    if (ids.isEmpty() || record->erase(true) != eOk)
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  *removed = true;
  return 1;
}

omShapeManager_o::omShapeManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(103));
}

int omShapeManager_o::IsSame(omShapeManager* other)
{
  omDocument_o* mine = dynamic_cast<omDocument_o*>(getOmParent());
  omDocument_o* theirs = other != nullptr ? dynamic_cast<omDocument_o*>(other->getOmParent()) : nullptr;
  return mine != nullptr && theirs != nullptr && mine->IsSame(theirs) == 1 ? 1 : 0;
}

int omShapeManager_o::Load(const QString& fileName)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (hub == nullptr || helper == nullptr)
    return 0;
  // The search turns the given name into a found path, and the helper then tests that path, so a
  // missing file or one of another kind never reaches the table.
  const CKrString found = hub->FindFile(CKrString(fileName), false, nullptr, 2);
  if (found.isEmpty() || !helper->IsShapeFile(found))
    return 0;
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return 0;
  try
  {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setFileName(found.toOdString());
    record->setIsShapeFile(true);
    // The record is named after the file without its folder: fonts/marks.shx is stored under
    // marks.shx, while the file name field keeps the whole path.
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
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  CKrDatabase* database = document != nullptr ? dynamic_cast<CKrDatabase*>(document->GetKrDatabase()) : nullptr;
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (database == nullptr || helper == nullptr)
    return 0;
  // Collected apart from the caller's list, so that names stays empty when the helper fails or
  // throws.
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
  // Each string is allocated here and not freed here, so the caller must delete them. The clear()
  // above drops only pointers, so strings from an earlier call have to be deleted before the list
  // is reused.
  for (const QString& name : found)
    names->append(new QString(name));
  return 1;
}
