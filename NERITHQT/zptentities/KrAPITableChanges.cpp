// Making a record current, renaming, deleting and checking the references
// of table records.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUtils.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewportTable.h>

namespace
{
// Null becomes an empty name. Table names must pass through here before isOneOf, which compares
// them exactly with upper-case literals.
CKrString upper(const wchar_t* text)
{
  CKrString name(text ? text : L"");
  name.makeUpper();
  return name;
}

bool isOneOf(const CKrString& name, std::initializer_list<const wchar_t*> names)
{
  for (const wchar_t* n : names)
    if (name == CKrString(n))
      return true;
  return false;
}

// A layout's block keeps its name: sheets and model space find it by it.
bool isLayoutBlock(const OdDbObjectId& id)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject());
  return !block.isNull() && block->isLayout();
}
// The named system becomes the current one: its name and its frame, so that
// points typed next are read in it.
void makeUcsCurrent(CKrDatabase* db, const OdDbObjectId& id)
{
  // safeOpenObject throws instead of returning null, so the frame is not touched when the record
  // cannot be opened.
  OdDbUCSTableRecordPtr ucs = id.safeOpenObject();
  db->setUCSORG(ucs->origin());
  db->setUCSXDIR(ucs->xAxis());
  db->setUCSYDIR(ucs->yAxis());
  db->setUCSNAME(id);
  // the active tile keeps the model's current system by name
  OdDbObjectPtr tile = db->getActiveViewportId().openObject(OdDb::kForWrite);
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(tile.get());
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(tile.get());
  // The tile is updated only while model mode is active, and only if it is a viewport record with
  // a view extension; otherwise just the database settings change.
  if (CKrUtils::IsModelModeActive(db) && !record.isNull() && !view.isNull())
    view->setUcs(tile, id);
}
} // namespace

int CKrAPIImpl::zpt_tblsetW(const wchar_t* table, const wchar_t* record)
{
  ResetZPCERRNO();
  CKrDatabase* db = GetKrDatabase();
  OdDbObjectId container, id;
  if (!db || m_tableUtils.GetTableByName(upper(table), container) != kKrResultNormal)
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    const int found = m_tableUtils.FindRecord(container, CKrString(record ? record : L""), id, false);
    if (found != kKrResultNormal)
      return found;
    // The table is recognised by its id, not by the text passed in. These five have a current
    // record that can be set here; another table, such as the blocks, gives an error even though
    // the record was found.
    if (container == db->getDimStyleTableId())
      db->setDIMSTYLE(id);
    else if (container == db->getLayerTableId())
      db->setCLAYER(id);
    else if (container == db->getLinetypeTableId())
      db->setCELTYPE(id);
    else if (container == db->getTextStyleTableId())
      db->setTEXTSTYLE(id);
    else if (container == db->getUCSTableId())
      makeUcsCurrent(db, id);
    else
      return kKrResultError;
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_tblsetA(const char* table, const char* record)
{
  // The converted strings are temporaries that live until the end of this full expression, so
  // their pointers stay valid during the call.
  return zpt_tblsetW(Conv(table).c_str(), Conv(record).c_str());
}

int CKrAPIImpl::zpt_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName)
{
  ResetZPCERRNO();
  const CKrString tableName = upper(table);
  // These tables are refused by name before any lookup, so the answer is the same whether or not
  // the record exists.
  if (!GetKrDatabase() || !newName || isOneOf(tableName, {L"APPID", L"VPORT", L"LAYOUT"}))
    return kKrResultError;
  OdDbObjectId container, id;
  int result = m_tableUtils.GetTableByName(tableName, container);
  if (result != kKrResultNormal)
    return result;
  return guarded(kKrResultError, [&] {
    // The lookup comes first so that a missing record returns the code of FindRecord, not the
    // general error of the checks below.
    const int found = m_tableUtils.FindRecord(container, CKrString(oldName ? oldName : L""), id, false);
    if (found != kKrResultNormal)
      return found;
    // Renaming here goes through m_tableUtils; the remaining tables are renamed through their
    // symbol table record.
    if (tableName == CKrString(L"APPDATA"))
      return m_tableUtils.RenameRecord(container, CKrString(oldName), CKrString(newName));
    // For a record that is not a block the cast inside gives null, so the test lets it pass.
    if (isLayoutBlock(id))
      return kKrResultError;
    OdDbSymbolTableRecordPtr named = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForWrite));
    if (named.isNull())
      return kKrResultError;
    StartUndo();
    named->setName(OdString(newName));
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_tblrenA(const char* table, const char* oldName, const char* newName)
{
  return zpt_tblrenW(Conv(table).c_str(), Conv(oldName).c_str(), Conv(newName).c_str());
}

// Mind the sense of the result: kKrResultNormal means that the record is still referenced,
// kKrResultNone that nothing holds it. Other codes report a failed lookup.
int CKrAPIImpl::zpt_tblcheckrefW(const wchar_t* table, const wchar_t* record)
{
  ResetZPCERRNO();
  CKrDatabase* db = GetKrDatabase();
  const CKrString tableName = upper(table);
  if (!db || isOneOf(tableName, {L"VPORT", L"LAYOUT"}))
    return kKrResultError;
  OdDbObjectId container, id;
  int result = m_tableUtils.GetTableByName(tableName, container);
  if (result != kKrResultNormal)
    return result;
  return guarded(kKrResultError, [&] {
    const int found = m_tableUtils.FindRecord(container, CKrString(record ? record : L""), id, false);
    if (found != kKrResultNormal)
      return found;
    OdDbObjectIdArray ids;
    ids.push_back(id);
    // purge erases nothing; it takes out of the array the ids that are still in use. One id goes
    // in, so an empty array means a reference was found, and an id left over means the record
    // could be removed.
    db->purge(ids);
    return ids.isEmpty() ? kKrResultNormal : kKrResultNone;
  });
}

int CKrAPIImpl::zpt_tblcheckrefA(const char* table, const char* record)
{
  return zpt_tblcheckrefW(Conv(table).c_str(), Conv(record).c_str());
}

int CKrAPIImpl::zpt_tbldelW(const wchar_t* table, const wchar_t* record)
{
  ResetZPCERRNO();
  const CKrString tableName = upper(table);
  if (!GetKrDatabase() || isOneOf(tableName, {L"VPORT", L"LAYOUT"}))
    return kKrResultError;
  OdDbObjectId container, id;
  int result = m_tableUtils.GetTableByName(tableName, container);
  if (result != kKrResultNormal)
    return result;
  // Deleting needs the explicit answer that nothing refers to the record. A reference and a failed
  // check both stop here, so a missing record gives kKrResultError and not the code of FindRecord.
  if (zpt_tblcheckrefW(table, record) != kKrResultNone)
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    // Looked up again because zpt_tblcheckrefW reports only a result code and keeps the id it
    // found to itself.
    const int found = m_tableUtils.FindRecord(container, CKrString(record ? record : L""), id, false);
    if (found != kKrResultNormal)
      return found;
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (object.isNull())
      return kKrResultError;
    // Comes after the last refusal, so a call that is turned down does not reach StartUndo.
    StartUndo();
    object->erase();
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_tbldelA(const char* table, const char* record)
{
  return zpt_tbldelW(Conv(table).c_str(), Conv(record).c_str());
}
