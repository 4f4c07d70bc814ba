// Making and changing table records from lists, registering applications
// and checking symbol names.
#include "zptcore/KrAPIImpl.h"
#include "zptentities/KrEntityMaker.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUtils.h>

#include <kit/DbAuditInfo.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>

#include <cwchar>

namespace
{
// A new element of group 100 holding the text, behind item.
bool insertMarker(CKrAPIImpl& api, zpt_resbufW* item, const wchar_t* text)
{
  zpt_u_valW value{};
  value.rvString = api.zpt_strmallocW(int(std::wcslen(text)));
  if (!value.rvString)
    return false;
  std::wcscpy(value.rvString, text);
  if (api.AddResBuf(item, 100, value) == kKrResultNormal)
    return true;
  api.zpt_strfreeW(value.rvString);
  return false;
}

// Whether an audit that fixes nothing finds the new record sound.
bool auditClean(const OdDbObjectPtr& record)
{
  if (record.isNull())
    return false;
  OdDbAuditInfo audit;
  audit.setFixErrors(false);
  audit.setPrintDest(OdAuditInfo::kSilent);
  record->audit(&audit);
  return audit.numErrors() == 0;
}
} // namespace

int CKrAPIImpl::zpt_tblmakeW(const zpt_resbufW* list)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  CKrString tableName, recordName;
  int result = GetDXFName(list, tableName);
  if (result != kKrResultNormal)
    return result;
  if (tableName == CKrString(L"BLOCK"))
    return kKrResultError;
  OdDbObjectId table, existing;
  if ((result = m_tableUtils.GetTableByName(tableName, table, true)) != kKrResultNormal)
    return result;
  if ((result = GetBlockName(list, recordName)) != kKrResultNormal)
    return result;
  if (recordName.getLength() > 255 || !CKrUtils::IsValidBlockName(recordName))
    return 5019;
  return guarded(kKrResultError, [&] {
    if (m_tableUtils.FindRecord(table, recordName, existing, false) == kKrResultNormal)
    {
      setERRNO(77);
      return kKrResultError;
    }
    OdDbObjectId id;
    int made = m_tableUtils.CreateRecord(table, tableName, recordName, id);
    if (made != kKrResultNormal)
      return made;
    zpt_resbufW* copy = nullptr;
    if (zpt_copyresbufW(list, &copy) != kKrResultNormal || (tableName == CKrString(L"APPDATA") && !insertMarker(*this, copy, L"AcDbXrecord")))
      made = kKrResultError;
    StartUndo();
    OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
    if (made == kKrResultNormal)
      made = record.isNull() ? kKrResultError : CKrEntityMaker::ModifyEntityW(copy->next, record, false, this);
    zpt_relrbW(copy);
    if (made == kKrResultNormal && !auditClean(record))
      made = kKrResultError;
    // a record whose list was refused does not stay half made
    if (made != kKrResultNormal && !record.isNull())
      record->erase();
    return made;
  });
}

int CKrAPIImpl::zpt_tblmakeA(const zpt_resbufA* record)
{
  zpt_resbufW* wide = nullptr;
  if (ConvertToW(record, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_tblmakeW(wide);
  zpt_relrbW(wide);
  return result;
}

int CKrAPIImpl::zpt_tblmodW(const zpt_resbufW* list)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  CKrString tableName, recordName;
  OdDbObjectId table, id;
  int result = GetDXFName(list, tableName);
  if (result == kKrResultNormal)
    result = m_tableUtils.GetTableByName(tableName, table);
  if (result == kKrResultNormal)
    result = GetBlockName(list, recordName);
  if (result == kKrResultNormal)
    result = guarded(kKrResultError, [&] { return m_tableUtils.FindRecord(table, recordName, id, false); });
  if (result != kKrResultNormal)
    return result;
  StartUndo();
  return guarded(kKrResultError, [&] {
    OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
    if (record.isNull())
      return kKrResultError;
    // The list is filed behind its table name, subclass markers and all; the
    // name found the record and stays as the record has it (a rename is
    // tblren's).
    OdDbSymbolTableRecordPtr named = OdDbSymbolTableRecord::cast(record);
    const OdString name = named.isNull() ? OdString() : named->getName();
    const int filed = CKrEntityMaker::ModifyEntityW(list->next, record, true, this);
    if (!named.isNull() && named->getName() != name)
      named->setName(name);
    return filed;
  });
}

int CKrAPIImpl::zpt_tblmodA(const zpt_resbufA* record)
{
  zpt_resbufW* wide = nullptr;
  if (ConvertToW(record, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_tblmodW(wide);
  zpt_relrbW(wide);
  return result;
}

int CKrAPIImpl::zpt_regappW(const wchar_t* appName)
{
  ResetZPCERRNO();
  CKrDatabase* db = GetKrDatabase();
  if (!db || !appName || !*appName)
    return kKrResultError;
  CKrString name(appName);
  name.makeUpper();
  if (!OdDbSymbolTableRecord::isValidName(OdString(name.c_str())))
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    OdDbSymbolTablePtr table = db->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
    if (table->has(OdString(name.c_str())))
    {
      setERRNO(35);
      return kKrResultError;
    }
    OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(OdString(name.c_str()));
    if (table->add(record).isNull())
    {
      setERRNO(73);
      return kKrResultError;
    }
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_regappA(const char* appName) { return zpt_regappW(Conv(appName).c_str()); }

int CKrAPIImpl::zpt_snvalidW(const wchar_t* name, int flag)
{
  ResetZPCERRNO();
  if (!GetKrDatabase() || !name || (flag != 0 && flag != 1))
    return kKrResultError;
  const bool valid = flag == 0 ? CKrUtils::IsValidBlockName(CKrString(name)) : CKrUtils::IsValidXRefName(CKrString(name));
  return valid ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_snvalidA(const char* name, int flag) { return zpt_snvalidW(Conv(name).c_str(), flag); }
