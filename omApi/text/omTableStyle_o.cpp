/*
 * Wraps the drawing's table styles: one class reads and edits a single style, the other finds,
 * creates, lists and removes styles in the table style dictionary. Settings that differ between
 * title, header and data rows go through the read and change templates, which turn the cell type
 * into a kit row type, open the style and turn a thrown OdError into 0. Cell type and border
 * numbers are translated by omTable_o, so tables and styles accept the same ones. A style's name
 * is its key in the dictionary, which is why renaming goes through the dictionary and not through
 * the style. Asking for the active style can write to the drawing.
 */
#include "omTableStyle_o.h"

#include "base/omWrapperHome.h"
#include "object/omWrapperLookup.h"
#include "object/omRecordManagers.h"
#include "omTable_o.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>

#include <map>

namespace
{
const wchar_t* const kStandard = L"Standard";

// Gives null for a null database, which lets callers pass on what databaseOf returned and test
// just the dictionary.
OdDbDictionaryPtr styleDictionary(OdDbDatabase* database, OdDb::OpenMode mode)
{
  if (database == nullptr)
    return OdDbDictionaryPtr();
  return OdDbDictionary::cast(database->getTableStyleDictionaryId(true).openObject(mode).get());
}
} // namespace

omTableStyle_o::omTableStyle_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(91));
}

// The reader returns a bool so that it can turn down a kit value that has no counterpart, as
// GetAlignment does; false and a thrown OdError both come out as 0.
template <class T, class Read>
int omTableStyle_o::read(omTableCellType_e type, T* out, Read read)
{
  const OdDb::RowType rows = omTable_o::GetRowType(type);
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (out == nullptr || rows == OdDb::kUnknownRow || style.isNull())
    return 0;
  try
  {
    return read(style.get(), rows, out) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The writing twin of read. The style is opened for write, and apply gets the row type already
// translated, so setters need not check the cell type themselves.
template <class Change>
int omTableStyle_o::change(omTableCellType_e type, Change apply)
{
  const OdDb::RowType rows = omTable_o::GetRowType(type);
  OdDbTableStylePtr style = getObjectPtr(true, false);
  if (rows == OdDb::kUnknownRow || style.isNull())
    return 0;
  try
  {
    return apply(style.get(), rows) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omTableStyle_o::get_Name(QString* out)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (out == nullptr || style.isNull() || GetKrDatabase() == nullptr)
    return 0;
  *out = CKrString(style->getName()).toQString();
  return 1;
}

// The result is 3 for a general failure, 2 when the name is taken and 1 when the rename is done.
// It is set to 3 up front, so the early returns and the catch need not touch it.
int omTableStyle_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  if (name.isEmpty() || name.compare(QStringLiteral("Standard"), Qt::CaseInsensitive) == 0 || GetKrDatabase() == nullptr)
    return 0;
  OdDbTableStylePtr style = getObjectPtr(true, false);
  if (style.isNull())
    return 0;
  try
  {
    // The present name is checked as well as the wanted one, both without regard to case, so
    // "STANDARD" counts as the standard style too.
    const OdString old = style->getName();
    if (CKrString(old).toQString().compare(QStringLiteral("Standard"), Qt::CaseInsensitive) == 0)
      return 0;
    OdDbDictionaryPtr styles = styleDictionary(GetKrDatabase(), OdDb::kForWrite);
    if (styles.isNull())
      return 0;
    const OdString wanted = CKrString(name).toOdString();
    // A style's own present name is found here as well, so renaming a style to the name it already
    // has ends with result 2 and return value 0.
    if (styles->has(wanted))
    {
      *result = static_cast<omCreateObjectResult_e>(2);
      return 0;
    }
    if (!styles->setName(old, wanted))
      return 0;
    *result = static_cast<omCreateObjectResult_e>(1);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// Makes this style the drawing's current one, which GetActiveTableStyleOm then returns and
// CreateTableStyle uses as its pattern.
int omTableStyle_o::Activate()
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr || GetObjectId().isNull())
    return 0;
  try
  {
    database->setTablestyle(GetObjectId());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omTableStyle_o::get_HeaderOrientation(omTableHeaderOrientation_e* out)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (out == nullptr || style.isNull())
    return 0;
  // The kit counts flow directions from 0 and the interface from 1, so 0 is returned as 1 and 1 as
  // 2.
  const int flow = static_cast<int>(style->flowDirection());
  if (flow != 0 && flow != 1)
    return 0;
  *out = static_cast<omTableHeaderOrientation_e>(flow + 1);
  return 1;
}

int omTableStyle_o::put_HeaderOrientation(omTableHeaderOrientation_e orientation)
{
  // 2 puts the header at the bottom; every other value but 0 at the top.
  const int value = static_cast<int>(orientation);
  if (value == 0)
    return 0;
  // The flow direction belongs to the whole style. A cell type is passed because change refuses to
  // run without a valid one; the function ignores it.
  return change(omTableCellTypeData, [&](OdDbTableStyle* s, OdDb::RowType) {
    s->setFlowDirection(value == 2 ? OdDb::kBtoT : OdDb::kTtoB);
    return true;
  });
}

namespace
{
// The new color object has the application as its parent and is handed to the caller as a raw
// pointer.
omColor* newColor(const OdCmColor& color)
{
  omColor_o* value = new omColor_o(omWrapperLinks::application());
  value->SetOdColor(color);
  return value;
}
} // namespace

int omTableStyle_o::GetBackgroundColor(omTableCellType_e type, omColor** out)
{
  return read(type, out, [](OdDbTableStyle* s, OdDb::RowType rows, omColor** o) {
    *o = newColor(s->backgroundColor(rows));
    return true;
  });
}

int omTableStyle_o::SetBackgroundColor(omTableCellType_e type, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  // A null or foreign color ends the call before the style is opened for write.
  return value == nullptr ? 0 : change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setBackgroundColor(value->GetOdColor(), rows);
    return true;
  });
}

int omTableStyle_o::GetAlignment(omTableCellType_e type, omTableCellAlignment_e* out)
{
  return read(type, out, [](OdDbTableStyle* s, OdDb::RowType rows, omTableCellAlignment_e* o) {
    const int value = static_cast<int>(s->alignment(rows));
    // An alignment outside 1 to 9 makes the read fail here, whereas
    // omTable_o::GetTableCellAlignment turns it into 1.
    if (value < 1 || value > 9)
      return false;
    *o = static_cast<omTableCellAlignment_e>(value);
    return true;
  });
}

int omTableStyle_o::SetAlignment(omTableCellType_e type, omTableCellAlignment_e alignment)
{
  const int value = static_cast<int>(alignment);
  if (value < 1 || value > 9)
    return 0;
  return change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setAlignment(static_cast<OdDb::CellAlignment>(value), rows);
    return true;
  });
}

int omTableStyle_o::GetTextColor(omTableCellType_e type, omColor** out)
{
  return read(type, out, [](OdDbTableStyle* s, OdDb::RowType rows, omColor** o) {
    *o = newColor(s->color(rows));
    return true;
  });
}

int omTableStyle_o::SetTextColor(omTableCellType_e type, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  return value == nullptr ? 0 : change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setColor(value->GetOdColor(), rows);
    return true;
  });
}

int omTableStyle_o::GetTextStyle(omTableCellType_e type, QString* out)
{
  return read(type, out, [](OdDbTableStyle* s, OdDb::RowType rows, QString* o) {
    *o = CKrString(s->textStyleName(rows)).toQString();
    return true;
  });
}

// Only a text style of the drawing.
int omTableStyle_o::SetTextStyle(omTableCellType_e type, const QString& name)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(database->getTextStyleTableId().openObject(OdDb::kForRead).get());
  const OdString kitName = CKrString(name).toOdString();
  // A name without a record is refused, so the table style is not given a text style the drawing
  // lacks.
  if (styles.isNull() || styles->getAt(kitName).isNull())
    return 0;
  OdDbSymbolTableRecordPtr record = styles->getAt(kitName, OdDb::kForRead);
  // Takes the name as the record spells it. Symbol table lookup ignores case, so a caller's
  // "notes" is stored as "Notes" if the record is called that.
  const OdString stored = record.isNull() ? kitName : record->getName();
  return change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setTextStyleName(stored, rows);
    return true;
  });
}

int omTableStyle_o::GetTextHeight(omTableCellType_e type, double* out)
{
  return read(type, out, [](OdDbTableStyle* s, OdDb::RowType rows, double* o) {
    *o = s->textHeight(rows);
    return true;
  });
}

int omTableStyle_o::SetTextHeight(omTableCellType_e type, double height)
{
  // Stops NaN and infinity; other heights are passed on to the kit.
  if (!std::isfinite(height))
    return 0;
  return change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setTextHeight(height, rows);
    return true;
  });
}

int omTableStyle_o::GetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool* out)
{
  // Translated before the style is opened: a border number that omTable_o does not list ends the
  // call with 0. The other border methods of this class do the same.
  const OdDb::GridLineType grid = omTable_o::GetGridLineType(lines);
  return grid == OdDb::kInvalidGridLine ? 0 : read(type, out, [&](OdDbTableStyle* s, OdDb::RowType rows, bool* o) {
    *o = s->gridVisibility(grid, rows) == OdDb::kVisible;
    return true;
  });
}

int omTableStyle_o::SetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool visible)
{
  // The grid value can stand for several lines at once, such as 63 for the six single bits
  // together, so one call can show or hide them all.
  const OdDb::GridLineType grid = omTable_o::GetGridLineType(lines);
  return grid == OdDb::kInvalidGridLine ? 0 : change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setGridVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, grid, rows);
    return true;
  });
}

int omTableStyle_o::GetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor** out)
{
  const OdDb::GridLineType grid = omTable_o::GetGridLineType(lines);
  return grid == OdDb::kInvalidGridLine ? 0 : read(type, out, [&](OdDbTableStyle* s, OdDb::RowType rows, omColor** o) {
    *o = newColor(s->gridColor(grid, rows));
    return true;
  });
}

int omTableStyle_o::SetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  const OdDb::GridLineType grid = omTable_o::GetGridLineType(lines);
  return value == nullptr || grid == OdDb::kInvalidGridLine ? 0
                                                             : change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
                                                                 s->setGridColor(value->GetOdColor(), grid, rows);
                                                                 return true;
                                                               });
}

int omTableStyle_o::GetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e* out)
{
  const OdDb::GridLineType grid = omTable_o::GetGridLineType(lines);
  return grid == OdDb::kInvalidGridLine ? 0
                                        : read(type, out, [&](OdDbTableStyle* s, OdDb::RowType rows, omLineWeight_e* o) {
                                            *o = static_cast<omLineWeight_e>(s->gridLineWeight(grid, rows));
                                            return true;
                                          });
}

int omTableStyle_o::SetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e weight)
{
  const OdDb::GridLineType grid = omTable_o::GetGridLineType(lines);
  return grid == OdDb::kInvalidGridLine ? 0 : change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setGridLineWeight(static_cast<OdDb::LineWeight>(weight), grid, rows);
    return true;
  });
}

int omTableStyle_o::GetHorizontalMargin(omTableCellType_e type, double* out)
{
  // The kit keeps style margins by cell style name and not by row type, so the name is looked up
  // from the row type first. The left margin is the one this getter and SetHorizontalMargin work
  // with.
  return read(type, out, [](OdDbTableStyle* s, OdDb::RowType rows, double* o) {
    *o = s->margin(OdDb::kCellMarginLeft, s->cellStyleName(rows));
    return true;
  });
}

int omTableStyle_o::SetHorizontalMargin(omTableCellType_e type, double margin)
{
  return !std::isfinite(margin) ? 0 : change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setMargin(OdDb::kCellMarginLeft, margin, s->cellStyleName(rows));
    return true;
  });
}

int omTableStyle_o::GetVerticalMargin(omTableCellType_e type, double* out)
{
  // Works like GetHorizontalMargin, with the top margin as the one that is read and written.
  return read(type, out, [](OdDbTableStyle* s, OdDb::RowType rows, double* o) {
    *o = s->margin(OdDb::kCellMarginTop, s->cellStyleName(rows));
    return true;
  });
}

int omTableStyle_o::SetVerticalMargin(omTableCellType_e type, double margin)
{
  return !std::isfinite(margin) ? 0 : change(type, [&](OdDbTableStyle* s, OdDb::RowType rows) {
    s->setMargin(OdDb::kCellMarginTop, margin, s->cellStyleName(rows));
    return true;
  });
}

// The parent set here is what document() casts back later, so it has to be an omWrapperHome for
// the manager to hand out wrappers under it.
omTableStyleManager_o::omTableStyleManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(92));
}

omWrapperHome* omTableStyleManager_o::document() { return dynamic_cast<omWrapperHome*>(getOmParent()); }

int omTableStyleManager_o::IsSame(omTableStyleManager* other)
{
  return omRecords::sameDocument(this, other);
}

// The database must not be null: it is used at once, and the callers in this class test it first.
// The dictionary is opened for write only when no current style is set.
OdDbObjectId omTableStyleManager_o::GetActiveTableStyleOm(OdDbDatabase* database)
{
  const OdDbObjectId current = database->tablestyle();
  if (!current.isNull())
    return current;
  OdDbDictionaryPtr styles = styleDictionary(database, OdDb::kForWrite);
  if (styles.isNull())
    return OdDbObjectId();
  OdDbObjectId id = styles->getAt(kStandard);
  if (id.isNull())
  {
    // The new style is filled in memory first; setAt then puts it into the dictionary and yields
    // the id that is made current.
    OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(database);
    style->setDescription(kStandard);
    id = styles->setAt(kStandard, style.get());
  }
  database->setTablestyle(id);
  return id;
}

// Returns 1 both for a new style, with result 1, and for one that already had the name, with
// result 2; out is set in both cases. If an argument is refused at the start, out and result are
// left alone.
int omTableStyleManager_o::CreateTableStyle(const QString& name, omTableStyle** out, omCreateObjectResult_e* result)
{
  if (out == nullptr || result == nullptr || name.isEmpty())
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  *out = nullptr;
  OdDbDatabase* database = omRecords::databaseOf(this);
  if (database == nullptr)
    return 0;
  try
  {
    // Has to come before the name lookup, since it may itself add a style. In a drawing with no
    // table style, a request for "Standard" therefore finds the one just made and ends with result
    // 2.
    const OdDbObjectId currentId = GetActiveTableStyleOm(database);
    OdDbDictionaryPtr styles = styleDictionary(database, OdDb::kForWrite);
    OdDbTableStylePtr current = OdDbTableStyle::cast(currentId.openObject(OdDb::kForRead).get());
    if (styles.isNull() || current.isNull())
      return 0;
    const OdString kitName = CKrString(name).toOdString();
    OdDbObjectId id = styles->getAt(kitName);
    if (!id.isNull())
    {
      *out = omWrapperLookup::getOmObject<omTableStyle_o>(id, document());
      *result = static_cast<omCreateObjectResult_e>(2);
      return *out != nullptr ? 1 : 0;
    }
    OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(database);
    // The new style starts as a copy of the active one. Copying after setDatabaseDefaults lets the
    // copied settings win, and the description is set afterwards because the copy brings the
    // active style's description along.
    style->copyFrom(current.get());
    style->setDescription(kitName);
    id = styles->setAt(kitName, style.get());
    if (id.isNull())
      return 0;
    // Lets go of the new style, which is open for write, before a wrapper for it is looked up and
    // handed out.
    style = nullptr;
    *out = omWrapperLookup::getOmObject<omTableStyle_o>(id, document());
    *result = static_cast<omCreateObjectResult_e>(1);
    return *out != nullptr ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omTableStyleManager_o::GetTableStyle(const QString& name, omTableStyle** out)
{
  if (out == nullptr || name.isEmpty())
    return 0;
  *out = nullptr;
  OdDbDatabase* database = omRecords::databaseOf(this);
  OdDbDictionaryPtr styles = styleDictionary(database, OdDb::kForRead);
  if (styles.isNull())
    return 0;
  const OdDbObjectId id = styles->getAt(CKrString(name).toOdString());
  // Opens the entry to make sure that it really is a table style before a wrapper of that type is
  // made for it.
  if (id.isNull() || OdDbTableStyle::cast(id.openObject(OdDb::kForRead).get()).isNull())
    return 0;
  *out = omWrapperLookup::getOmObject<omTableStyle_o>(id, document());
  return *out != nullptr ? 1 : 0;
}

int omTableStyleManager_o::GetTableStyles(QList<omTableStyle*>* out)
{
  if (out == nullptr)
    return 0;
  // The list is emptied before anything can fail, so earlier contents are gone even when the call
  // returns 0.
  out->clear();
  OdDbDatabase* database = omRecords::databaseOf(this);
  OdDbDictionaryPtr styles = styleDictionary(database, OdDb::kForRead);
  if (styles.isNull())
    return 0;
  // The map does the sorting. QString compares by character code, so capitals come before small
  // letters: "Zeta" precedes "alpha".
  std::map<QString, OdDbObjectId> byName;
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done(); it->next())
    if (!OdDbTableStyle::cast(it->getObject(OdDb::kForRead).get()).isNull())
      byName[CKrString(it->name()).toQString()] = it->objectId();
  for (const auto& entry : byName)
    if (omTableStyle_o* style = omWrapperLookup::getOmObject<omTableStyle_o>(entry.second, document()))
      out->append(style);
  return 1;
}

int omTableStyleManager_o::RemoveTableStyle(const QString& name, bool* removed)
{
  if (removed == nullptr)
    return 0;
  *removed = false;
  OdDbDatabase* database = omRecords::databaseOf(this);
  try
  {
    OdDbDictionaryPtr styles = styleDictionary(database, OdDb::kForWrite);
    const OdDbObjectId id = styles.isNull() ? OdDbObjectId() : styles->getAt(CKrString(name).toOdString());
    OdDbTableStylePtr style = id.isNull() ? OdDbTableStylePtr() : OdDbTableStyle::cast(id.openObject(OdDb::kForWrite).get());
    // Covers a missing style and the current one. For a null database the style is already null,
    // so the right-hand side, which uses the database, is not evaluated.
    if (style.isNull() || id == database->tablestyle())
      return 0;
    OdDbObjectIdArray ids;
    ids.push_back(id);
    // purge takes out of the array the ids that are still referenced. An empty array afterwards
    // means the style is in use and must stay.
    database->purge(ids);
    if (ids.isEmpty() || style->erase(true) != eOk)
      return 0;
    *removed = true;
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omTableStyleManager_o::GetActiveTableStyle(omTableStyle** out)
{
  OdDbDatabase* database = omRecords::databaseOf(this);
  // The function runs inside wrapRecord and may make and activate the standard style, so this
  // getter can change the drawing. A null database is tested here because GetActiveTableStyleOm
  // requires a real one.
  return omRecords::wrapRecord<omTableStyle_o>(this, out, [&] {
    const OdDbObjectId id = database != nullptr ? GetActiveTableStyleOm(database) : OdDbObjectId();
    return id.isNull() ? OdDbTableStylePtr() : OdDbTableStyle::cast(id.openObject(OdDb::kForRead).get());
  });
}
