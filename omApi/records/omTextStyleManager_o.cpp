// The text style manager: creates, finds, lists and removes the text styles
// of its document's text style table; shape-file records are left out.
#include "omTextStyle_o.h"

#include "object/omRecordManagers.h"

// The manager holds no table or database of its own. The other methods hand the manager itself to
// the omRecords helpers, which work out the document from it, so the parent has to be set here.
omTextStyleManager_o::omTextStyleManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(34));
}

omWrapperHome* omTextStyleManager_o::document() const
{
  return omRecords::documentOf(this);
}

// Opens the table anew on each call in the mode asked for. The result can be null, and callers
// that use it directly test for that.
OdDbTextStyleTablePtr omTextStyleManager_o::table(OdDb::OpenMode mode) const
{
  return omRecords::openTable<OdDbTextStyleTable>(this, [](OdDbDatabase* db) { return db->getTextStyleTableId(); },
                                                  mode);
}

int omTextStyleManager_o::IsSame(omTextStyleManager* other)
{
  return omRecords::sameDocument(this, other);
}

int omTextStyleManager_o::CreateTextStyle(const QString& name, omTextStyle** out, omCreateObjectResult_e* result)
{
  // The table is passed as a lambda, so the helper decides when to open it for writing.
  return omRecords::createRecord<OdDbTextStyleTableRecord, omTextStyle_o>(this, name, out, result,
                                                                          [&] { return table(OdDb::kForWrite); });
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
    // The last argument, false, keeps erased records out of the lookup, so an erased style counts
    // as not found and answers 0.
    OdDbTextStyleTableRecordPtr record = styles->getAt(CKrString(name).toOdString(), OdDb::kForRead, false);
    if (record.isNull())
      return 0;
    if (!record->isShapeFile())
      *out = omWrapperLookup::getOmObject<omTextStyle_o>(record->objectId(), document());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omTextStyleManager_o::GetTextStyles(QList<omTextStyle*>* out)
{
  return omRecords::listRecords(out, [&] { return table(OdDb::kForRead); },
                                [&](const OdDbTextStyleTablePtr& styles, const OdDbSymbolTableRecordPtr& record) {
                                  if (record.isNull())
                                    return false;
                                  // The record is fetched again by its name, so the list holds
                                  // what GetTextStyle would find for that name. Shape-file records
                                  // are passed over but still answer true; only a null record
                                  // answers false.
                                  OdDbTextStyleTableRecordPtr found =
                                      styles->getAt(record->getName(), OdDb::kForRead, false);
                                  if (!found.isNull() && !found->isShapeFile())
                                    out->append(
                                        omWrapperLookup::getOmObject<omTextStyle_o>(found->objectId(), document()));
                                  return true;
                                });
}

int omTextStyleManager_o::RemoveTextStyle(const QString& name, bool* removed)
{
  return omRecords::removeRecord(removed, [&] {
    OdDbTextStyleTablePtr styles = table(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr record =
        styles.isNull() ? OdDbTextStyleTableRecordPtr()
                        : styles->getAt(CKrString(name).toOdString(), OdDb::kForWrite, true);
    // The order matters: the null test guards the calls after it, and a dependent record, one that
    // comes from an external reference, is refused before purgeAndErase is tried. That call comes
    // last because it is the one that erases.
    return !record.isNull() && !record->isDependent() &&
           omRecords::purgeAndErase(omRecords::databaseOf(this), record.get());
  });
}

int omTextStyleManager_o::GetActiveTextStyle(omTextStyle** out)
{
  // The active style is whatever the drawing's TEXTSTYLE variable refers to, the same variable
  // that the style's Activate sets.
  return omRecords::activeRecord<OdDbTextStyleTableRecord, omTextStyle_o>(
      this, out, [](OdDbDatabase* db) { return db->getTEXTSTYLE(); });
}
