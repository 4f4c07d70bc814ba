// Making and changing table records from lists, registering applications
// and checking symbol names.
#include "zptcore/KrAPIImpl.h"
#include "zptentities/KrEntityMaker.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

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
  if (recordName.getLength() > 255 || !OdDbSymbolTableRecord::isValidName(OdString(recordName.c_str())))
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
    return record.isNull() ? kKrResultError : CKrEntityMaker::ModifyEntityW(list->next, record, true, this);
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
  return OdDbSymbolTableRecord::isValidName(OdString(name)) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_snvalidA(const char* name, int flag) { return zpt_snvalidW(Conv(name).c_str(), flag); }
