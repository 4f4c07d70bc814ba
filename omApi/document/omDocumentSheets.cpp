// Block definitions and sheets of the document, found by name and listed;
// sheets made, copied from this drawing or a template, and removed through
// the kit's layout manager.
#include "omDocument_o.h"

#include "object/omWrapperLookup.h"
#include "blocks/omDrawingCollections.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrString.h>

#include <kit/DbBlockTable.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/OdError.h>

#include <map>

namespace
{
OdString kitText(const QString& text) { return CKrString(text).toOdString(); }

// An anonymous record is listed only as the representation of a dynamic
// block: its extended data names a block other than itself.
bool isListedBlock(const OdDbBlockTableRecord& record)
{
  const OdString name = record.getName();
  // Names of layout blocks such as *Model_Space start with an asterisk too, so they are judged in
  // this branch and drop out unless they carry the extended data; the isLayout test below catches
  // layout records named otherwise.
  if (record.isAnonymous() || name.left(1) == L"*")
  {
    OdResBufPtr data = record.xData(L"AcDbDynamicBlockTrueName");
    // The chain opens with the application's own name, so the block name sits in the second link
    // and must be a string (1000). For *U12, data naming Door lists the record; data naming *U12,
    // or no data, does not.
    OdResBufPtr trueName = data.isNull() ? OdResBufPtr() : data->next();
    return !trueName.isNull() && trueName->restype() == 1000 && trueName->getString() != name;
  }
  return !record.isLayout() && !record.isFromExternalReference();
}

// Null for a name the drawing does not have, so callers also use it as the test of whether a sheet
// exists. The id is checked first because only a real one can be opened.
OdDbLayoutPtr layoutNamed(OdDbDatabase* database, const QString& name)
{
  const OdDbObjectId id = database->findLayoutNamed(kitText(name));
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
  return OdDbLayout::cast(object.get());
}
} // namespace

// Called once the kit has changed the sheets. A document without a host has no tabs to refresh,
// and the call does nothing.
void omDocument_o::updateLayoutTabs()
{
  if (m_host != nullptr)
    if (CKrOMAPIHelper* helper = GetOMAPIHelper())
      helper->UpdateLayoutTabs(m_host);
}

// Appends to the list without clearing it, and answers 1 even when no block qualifies; 0 means no
// list, no drawing or no block table.
int omDocument_o::GetBlockDefinitions(QList<omBlockDefinition*>* list)
{
  OdDbDatabase* database = GetKrDatabase();
  if (list == nullptr || database == nullptr)
    return 0;
  OdDbBlockTablePtr table = OdDbBlockTable::cast(database->getBlockTableId().openObject().get());
  if (table.isNull())
    return 0;
  OdDbObjectIdArray ids;
  // The ids are gathered first, so the walk over the table has ended before records are opened and
  // wrapped. The second true, at the start and in each step, passes over erased records.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true))
    ids.append(it->getRecordId());
  for (unsigned int i = 0; i < ids.size(); ++i)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(ids[i].openObject().get());
    if (!record.isNull() && isListedBlock(*record))
      if (omBlockDefinition* wrapper = getOmObject<omBlockDefinition_o>(ids[i], this))
        list->append(wrapper);
  }
  return 1;
}

// Any record by its name, layouts and external references included.
int omDocument_o::GetBlockDefinition(const QString& name, omBlockDefinition** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  OdDbBlockTablePtr table =
      database != nullptr ? OdDbBlockTable::cast(database->getBlockTableId().openObject().get()) : OdDbBlockTablePtr();
  if (table.isNull())
    return 0;
  // An unknown name gives a null id; the answer is then 0, with *out already cleared.
  const OdDbObjectId id = table->getAt(kitText(name));
  if (id.isNull())
    return 0;
  *out = getOmObject<omBlockDefinition_o>(id, this);
  return *out != nullptr ? 1 : 0;
}

// By tab order, the model included; a drawing with the model alone lists none.
int omDocument_o::GetSheets(QList<omSheet*>* list)
{
  OdDbDatabase* database = GetKrDatabase();
  if (list == nullptr || database == nullptr)
    return 0;
  // False asks for the dictionary without creating a missing one, so listing the sheets does not
  // change the drawing.
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
  if (layouts.isNull() || layouts->numEntries() == 1)
    return 0;
  // The map sorts by its key and holds one block per tab order: layouts met with orders 2, 0, 1
  // are listed as 0, 1, 2.
  std::map<int, OdDbObjectId> byTab;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
    // One unreadable layout, or one without a block, fails the whole call. The caller's list is
    // still untouched, since it is filled only after this loop.
    if (layout.isNull() || layout->getBlockTableRecordId().isNull())
      return 0;
    byTab[layout->getTabOrder()] = layout->getBlockTableRecordId();
  }
  for (const auto& place : byTab)
    if (omSheet* sheet = getOmObject<omSheet_o>(place.second, this))
      list->append(sheet);
  return 1;
}

// The sheets without the model. The answer of GetSheets is not looked at, so a drawing with the
// model alone gives 1 and adds nothing here, where GetSheets gives 0.
int omDocument_o::GetSheets2(QList<omSheet*>* list)
{
  if (list == nullptr)
    return 0;
  QList<omSheet*> all;
  GetSheets(&all);
  OdDbDatabase* database = GetKrDatabase();
  // Sheets are wrapped by the id of their block record, not of their layout, so the model is
  // recognised by the model space id.
  for (omSheet* sheet : all)
    if (database == nullptr || dynamic_cast<omDbObject*>(sheet)->GetObjectId() != database->getModelSpaceId())
      list->append(sheet);
  return 1;
}

// The wrapper stands on the layout's block record, as in GetSheets. CreateSheetByTemplate and
// CopySheet also call this to fetch the sheet they have just made.
int omDocument_o::GetSheet(const QString& name, omSheet** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  OdDbLayoutPtr layout = database != nullptr ? layoutNamed(database, name) : OdDbLayoutPtr();
  if (layout.isNull())
    return 0;
  *out = getOmObject<omSheet_o>(layout->getBlockTableRecordId(), this);
  return *out != nullptr ? 1 : 0;
}

// An existing sheet of the name becomes current; a new one does not.
int omDocument_o::CreateSheet(const QString& name, omSheet** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    if (!layoutNamed(database, name).isNull())
      odDbLayoutManager()->setCurrentLayout(kitText(name), database);
    else
      odDbLayoutManager()->createLayout(kitText(name), database);
  }
  catch (const OdError&)
  {
    return 0;
  }
  // Looked up again by name, so that the existing and the newly created sheet are wrapped by the
  // same code.
  OdDbLayoutPtr layout = layoutNamed(database, name);
  if (layout.isNull())
    return 0;
  *out = getOmObject<omSheet_o>(layout->getBlockTableRecordId(), this);
  updateLayoutTabs();
  return *out != nullptr ? 1 : 0;
}

// A sheet of a template drawing, with its settings and entities.
int omDocument_o::CreateSheetByTemplate(const QString& name, const QString& templateFile, const QString& templateSheet,
                                        omSheet** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  // The template drawing must stay loaded until cloneLayout has finished, because the layout
  // belongs to it. Declared before the layout, it is also released after it.
  OdSmartPtr<CKrDatabase> source = CKrDatabase::LoadFile(CKrString(templateFile), nullptr, OdString());
  OdDbLayoutPtr sheet = source.isNull() ? OdDbLayoutPtr() : layoutNamed(source.get(), templateSheet);
  if (sheet.isNull())
    return 0;
  try
  {
    odDbLayoutManager()->cloneLayout(sheet.get(), kitText(name), database);
  }
  catch (const OdError&)
  {
    return 0;
  }
  // The tabs are refreshed only when the new sheet can be found by its name; the comma expression
  // then yields 1.
  return GetSheet(name, out) == 1 ? (updateLayoutTabs(), 1) : 0;
}

int omDocument_o::CopySheet(const QString& newName, const QString& sourceName, omSheet** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  // The source must exist and the new name must be free, both checked before the kit is called.
  // Copying A to A therefore stops here, and an existing sheet is never the target.
  if (database == nullptr || layoutNamed(database, sourceName).isNull() || !layoutNamed(database, newName).isNull())
    return 0;
  try
  {
    odDbLayoutManager()->copyLayout(kitText(sourceName), kitText(newName), database);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return GetSheet(newName, out) == 1 ? (updateLayoutTabs(), 1) : 0;
}

// The drawing's refusal (the model, the only sheet) answers 0.
int omDocument_o::RemoveSheet(const QString& name)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    odDbLayoutManager()->deleteLayout(kitText(name), database);
  }
  catch (const OdError&)
  {
    return 0;
  }
  // Reached only when deleteLayout did not throw, so a refused removal leaves the tabs as they
  // were.
  updateLayoutTabs();
  return 1;
}
