// The layer manager: creates, finds, lists and removes the layers of its
// document's layer table.
#include "omLayer_o.h"

#include "object/omRecordManagers.h"

omLayerManager_o::omLayerManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(33));
}

omWrapperHome* omLayerManager_o::document() const
{
  return omRecords::documentOf(this);
}

// The lambda tells which table of the database is wanted, and the caller chooses the mode: reading
// for lookups and lists, writing for creating and removing.
OdDbLayerTablePtr omLayerManager_o::table(OdDb::OpenMode mode) const
{
  return omRecords::openTable<OdDbLayerTable>(this, [](OdDbDatabase* db) { return db->getLayerTableId(); }, mode);
}

int omLayerManager_o::IsSame(omLayerManager* other)
{
  return omRecords::sameDocument(this, other);
}

// The table is passed as a lambda and not opened here, which leaves it to createRecord when to
// open it.
int omLayerManager_o::CreateLayer(const QString& name, omLayer** out, omCreateObjectResult_e* result)
{
  return omRecords::createRecord<OdDbLayerTableRecord, omLayer_o>(this, name, out, result,
                                                                  [&] { return table(OdDb::kForWrite); });
}

int omLayerManager_o::GetLayer(const QString& name, omLayer** out)
{
  // A table that cannot be opened gives a null record, so getAt is not called through a null
  // pointer.
  return omRecords::wrapRecord<omLayer_o>(this, out, [&] {
    OdDbLayerTablePtr layers = table(OdDb::kForRead);
    return layers.isNull() ? OdDbLayerTableRecordPtr()
                           : layers->getAt(CKrString(name).toOdString(), OdDb::kForRead, false);
  });
}

int omLayerManager_o::GetActiveLayer(omLayer** out)
{
  // The database keeps the current layer as an id, so the layer table is not needed here.
  return omRecords::activeRecord<OdDbLayerTableRecord, omLayer_o>(this, out,
                                                                  [](OdDbDatabase* db) { return db->getCLAYER(); });
}

int omLayerManager_o::GetLayers(QList<omLayer*>* out)
{
  return omRecords::listRecords(out, [&] { return table(OdDb::kForRead); },
                                [&](const OdDbLayerTablePtr& layers, const OdDbSymbolTableRecordPtr& record) {
                                  // The general record is fetched again by name through the layer
                                  // table, which gives it as a layer record. A null record or a
                                  // failed lookup adds nothing to the list and answers false.
                                  OdDbLayerTableRecordPtr found =
                                      record.isNull() ? OdDbLayerTableRecordPtr()
                                                      : layers->getAt(record->getName(), OdDb::kForRead, false);
                                  if (found.isNull())
                                    return false;
                                  out->append(omWrapperLookup::getOmObject<omLayer_o>(found->objectId(), document()));
                                  return true;
                                });
}

// Which layers the drawing still needs is the purge filter's decision.
int omLayerManager_o::RemoveLayer(const QString& name, bool* removed)
{
  return omRecords::removeRecord(removed, [&] {
    OdDbLayerTablePtr layers = table(OdDb::kForWrite);
    OdDbLayerTableRecordPtr record =
        layers.isNull() ? OdDbLayerTableRecordPtr()
                        : layers->getAt(CKrString(name).toOdString(), OdDb::kForWrite, true);
    // The order matters: the null test guards the calls after it, and a layer that comes from an
    // external reference is refused before purgeAndErase can run.
    return !record.isNull() && !record->isDependent() &&
           omRecords::purgeAndErase(omRecords::databaseOf(this), record.get());
  });
}
