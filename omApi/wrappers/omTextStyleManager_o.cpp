// The text style manager: creates, finds, lists and removes the text styles
// of its document's text style table; shape-file records are left out.
#include "omTextStyle_o.h"

#include "document/omWrapperLookup.h"

omTextStyleManager_o::omTextStyleManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(34));
}

omDocument_o* omTextStyleManager_o::document() const
{
  return dynamic_cast<omDocument_o*>(const_cast<omObject*>(static_cast<const omObject*>(this))->getOmParent());
}

// The mode is the caller's choice: adding a record needs the table open for write, while lookups
// and listing open it for read. An empty pointer means that the document, its database or the
// table is missing.
OdDbTextStyleTablePtr omTextStyleManager_o::table(OdDb::OpenMode mode) const
{
  omDocument_o* owner = document();
  OdDbDatabase* database = owner != nullptr ? owner->GetKrDatabase() : nullptr;
  if (database == nullptr || database->getTextStyleTableId().isNull())
    return OdDbTextStyleTablePtr();
  return OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject(mode).get());
}

int omTextStyleManager_o::IsSame(omTextStyleManager* other)
{
  omDocument_o* theirs = other != nullptr ? dynamic_cast<omDocument_o*>(other->getOmParent()) : nullptr;
  // Compares the parent documents, so separate manager objects over one document count as the
  // same.
  return theirs != nullptr && document() != nullptr && document()->IsSame(theirs) == 1 ? 1 : 0;
}

// A name already in use is not a failure: the existing style is returned with answer 1 and result
// 2, while a new one gives result 1. Asking twice for the unused name Notes gives 1 and then 2.
// The result stays 3 until a wrapper has been obtained.
int omTextStyleManager_o::CreateTextStyle(const QString& name, omTextStyle** out, omCreateObjectResult_e* result)
{
  if (out == nullptr || result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  *out = nullptr;
  try
  {
    OdDbTextStyleTablePtr styles = table(OdDb::kForWrite);
    if (styles.isNull())
      return 0;
    const OdString kitName = CKrString(name).toOdString();
    // This lookup accepts erased records too, so the id is also tested for erasure; a name whose
    // record was erased gets a new record.
    OdDbObjectId id = styles->getAt(kitName, true);
    omCreateObjectResult_e outcome = static_cast<omCreateObjectResult_e>(2);
    if (id.isNull() || id.isErased())
    {
      OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
      record->setName(kitName);
      id = styles->add(record);
      outcome = static_cast<omCreateObjectResult_e>(1);
    }
    else if (OdDbTextStyleTableRecord::cast(id.openObject().get()).isNull())
      return 0;
    *out = omDocument_o::getOmObject<omTextStyle_o>(id, document());
    if (*out == nullptr)
      return 0;
    *result = outcome;
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// A shape-file record of the name answers 1 with no style.
int omTextStyleManager_o::GetTextStyle(const QString& name, omTextStyle** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    OdDbTextStyleTablePtr styles = table(OdDb::kForRead);
    if (styles.isNull())
      return 0;
    // Erased records are left out here, so a removed style is reported as not found.
    OdDbTextStyleTableRecordPtr record = styles->getAt(CKrString(name).toOdString(), OdDb::kForRead, false);
    if (record.isNull())
      return 0;
    if (!record->isShapeFile())
      *out = omDocument_o::getOmObject<omTextStyle_o>(record->objectId(), document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omTextStyleManager_o::GetTextStyles(QList<omTextStyle*>* out)
{
  if (out == nullptr)
    return 0;
  out->clear();
  try
  {
    OdDbTextStyleTablePtr styles = table(OdDb::kForRead);
    if (styles.isNull())
      return 0;
    // Walks from the first record and skips erased ones, with the same flags on creation and on
    // every step.
    for (OdDbSymbolTableIteratorPtr it = styles->newIterator(true, true); !it->done(); it->step(true, true))
    {
      OdDbSymbolTableRecordPtr record = it->getRecord();
      if (record.isNull())
        return 0;
      // Each record is looked up again by name to get it as a text style record that can be asked
      // whether it is a shape file. One that cannot be found this way is passed over without
      // ending the listing.
      OdDbTextStyleTableRecordPtr found = styles->getAt(record->getName(), OdDb::kForRead, false);
      if (!found.isNull() && !found->isShapeFile())
        out->append(omDocument_o::getOmObject<omTextStyle_o>(found->objectId(), document()));
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omTextStyleManager_o::RemoveTextStyle(const QString& name, bool* removed)
{
  if (removed == nullptr)
    return 0;
  *removed = false;
  try
  {
    OdDbTextStyleTablePtr styles = table(OdDb::kForWrite);
    if (styles.isNull())
      return 0;
    OdDbTextStyleTableRecordPtr record = styles->getAt(CKrString(name).toOdString(), OdDb::kForWrite, true);
    // Dependent records belong to an externally referenced drawing and are not erased from this
    // one.
    if (record.isNull() || record->isDependent())
      return 0;
    OdDbObjectIdArray ids;
    ids.append(record->objectId());
    // purge drops ids that are still referenced. For a style used by a text entity the array comes
    // back empty, so the method answers 0 and removed stays false. The erase therefore has to come
    // after it.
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

int omTextStyleManager_o::GetActiveTextStyle(omTextStyle** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = document() != nullptr ? document()->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return 0;
  try
  {
    // TEXTSTYLE holds the id of the drawing's current text style; the cast confirms that it opens
    // as a text style record before it is wrapped.
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(database->getTEXTSTYLE().openObject().get());
    if (record.isNull())
      return 0;
    *out = omDocument_o::getOmObject<omTextStyle_o>(record->objectId(), document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}
