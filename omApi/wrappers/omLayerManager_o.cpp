// The layer manager: creates, finds, lists and removes the layers of its
// document's layer table.
#include "omLayer_o.h"

#include "document/omWrapperLookup.h"

// The parent must be the omDocument_o: document() casts it back on each use, and without it the
// operations return 0.
omLayerManager_o::omLayerManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(33));
}

omDocument_o* omLayerManager_o::document() const
{
  return dynamic_cast<omDocument_o*>(const_cast<omObject*>(static_cast<const omObject*>(this))->getOmParent());
}

// Gives a null pointer without a document, a database or a layer table; callers test for that
// before using it.
OdDbLayerTablePtr omLayerManager_o::table(OdDb::OpenMode mode) const
{
  omDocument_o* owner = document();
  OdDbDatabase* database = owner != nullptr ? owner->GetKrDatabase() : nullptr;
  if (database == nullptr || database->getLayerTableId().isNull())
    return OdDbLayerTablePtr();
  return OdDbLayerTable::cast(database->getLayerTableId().openObject(mode).get());
}

// Compares the documents, not the pointers: two managers of one document are the same.
int omLayerManager_o::IsSame(omLayerManager* other)
{
  omDocument_o* theirs = other != nullptr ? dynamic_cast<omDocument_o*>(other->getOmParent()) : nullptr;
  return theirs != nullptr && document() != nullptr && document()->IsSame(theirs) == 1 ? 1 : 0;
}

// The result is 1 for a new layer and 2 for one that already had the name; it starts as 3, so a
// failed opening or creation reports 3.
int omLayerManager_o::CreateLayer(const QString& name, omLayer** out, omCreateObjectResult_e* result)
{
  if (out == nullptr || result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  *out = nullptr;
  try
  {
    OdDbLayerTablePtr layers = table(OdDb::kForWrite);
    if (layers.isNull())
      return 0;
    const OdString kitName = CKrString(name).toOdString();
    // The true lets erased records be found too, hence the isErased test: a name whose layer was
    // erased goes on to creation.
    OdDbObjectId id = layers->getAt(kitName, true);
    if (!id.isNull() && !id.isErased())
    {
      if (OdDbLayerTableRecord::cast(id.openObject().get()).isNull())
        return 0;
      *out = omDocument_o::getOmObject<omLayer_o>(id, document());
      *result = static_cast<omCreateObjectResult_e>(2);
      return *out != nullptr ? 1 : 0;
    }
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    // The name comes before the add, since the table files its records by name.
    record->setName(kitName);
    id = layers->add(record);
    *out = omDocument_o::getOmObject<omLayer_o>(id, document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  if (*out == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

int omLayerManager_o::GetLayer(const QString& name, omLayer** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    OdDbLayerTablePtr layers = table(OdDb::kForRead);
    if (layers.isNull())
      return 0;
    // With false an erased layer is not found, and the call returns 0.
    OdDbLayerTableRecordPtr record = layers->getAt(CKrString(name).toOdString(), OdDb::kForRead, false);
    if (record.isNull())
      return 0;
    *out = omDocument_o::getOmObject<omLayer_o>(record->objectId(), document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

int omLayerManager_o::GetActiveLayer(omLayer** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = document() != nullptr ? document()->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return 0;
  try
  {
    // The current layer comes from the database itself, not through table().
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(database->getCLAYER().openObject().get());
    if (record.isNull())
      return 0;
    *out = omDocument_o::getOmObject<omLayer_o>(record->objectId(), document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

// The list is emptied first and filled step by step, so a failure midway returns 0 with the
// earlier layers still in it. Use it only when the result is 1.
int omLayerManager_o::GetLayers(QList<omLayer*>* out)
{
  if (out == nullptr)
    return 0;
  out->clear();
  try
  {
    OdDbLayerTablePtr layers = table(OdDb::kForRead);
    if (layers.isNull())
      return 0;
    // The flags start at the beginning, move forward and skip erased records; newIterator and step
    // must agree on them.
    for (OdDbSymbolTableIteratorPtr it = layers->newIterator(true, true); !it->done(); it->step(true, true))
    {
      OdDbSymbolTableRecordPtr record = it->getRecord();
      OdDbLayerTableRecordPtr found =
          record.isNull() ? OdDbLayerTableRecordPtr() : layers->getAt(record->getName(), OdDb::kForRead, false);
      if (found.isNull())
        return 0;
      out->append(omDocument_o::getOmObject<omLayer_o>(found->objectId(), document()));
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// Which layers the drawing still needs is the purge filter's decision.
int omLayerManager_o::RemoveLayer(const QString& name, bool* removed)
{
  if (removed == nullptr)
    return 0;
  *removed = false;
  try
  {
    OdDbLayerTablePtr layers = table(OdDb::kForWrite);
    if (layers.isNull())
      return 0;
    OdDbLayerTableRecordPtr record = layers->getAt(CKrString(name).toOdString(), OdDb::kForWrite, true);
    // Layers that come from an external reference are refused.
    if (record.isNull() || record->isDependent())
      return 0;
    OdDbObjectIdArray ids;
    ids.append(record->objectId());
    // purge erases nothing: it takes out of the array the ids that are still in use. An empty
    // array therefore means the layer is needed, and only erase removes it. A non-null table has
    // already shown that document and database exist.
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
