// Emptying the current space, the support path of the current profile, the
// plot devices and their papers, and typed entries of the profile's settings.
#include "zpttoolkit/KrAPIToolkit.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbPlotSettings.h>
#include <kit/DbPlotSettingsValidator.h>

#include <QDir>

#include <cstring>
#include <map>

using namespace KrAPIToolkit;

namespace
{
QString normalizedFolder(const wchar_t* folder)
{
  return QDir::cleanPath(QDir::toNativeSeparators(ToQ(folder)) + QDir::separator());
}

// Folders are the same as the file system tells names apart: by case here.
bool sameFolder(const CKrString& entry, const QString& folder)
{
  return QDir::cleanPath(entry.toQString()) == folder;
}

// A text item for each name, linked behind the last item of *list.
void appendNames(CKrAPIImpl& api, const OdArray<OdString>& names, zpt_resbufW** list)
{
  for (unsigned k = 0; k < names.size(); ++k)
    Append(list, NewText(api, CKrString(names[k])));
}

CKrSettings* currentSettings()
{
  CKrProfile* profile = CurrentProfile();
  return profile ? profile->GetSettings() : nullptr;
}

bool preferenceReachable(const wchar_t* group, const wchar_t* key)
{
  CKrDocument* active = ACTIVE_DOCUMENT();
  CKrSettings* settings = currentSettings();
  return group && key && active && active->GetKrUserIO() && settings && settings->HasGroup(group) &&
         settings->HasKey(group, key);
}
} // namespace

// Every entity of the space is erased inside the evaluation's undo record,
// so one undo brings them back; the undo history stays.
int CKrAPIImpl::zpt_removeall()
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database)
    return kKrResultError;
  const OdDbObjectId spaceId = database->getActiveLayoutBTRId();
  OdDbBlockTableRecordPtr space = spaceId.isNull() ? OdDbBlockTableRecordPtr()
                                                   : OdDbBlockTableRecord::cast(spaceId.openObject());
  if (space.isNull())
    return kKrResultError;
  StartUndo();
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(true, true); !it->done(); it->step())
  {
    try
    {
      OdDbEntityPtr entity = it->objectId().openObject(OdDb::kForWrite);
      if (entity.isNull() || entity->erase() != eOk)
        return kKrResultError;
    }
    catch (const OdError&)
    {
      return kKrResultError;
    }
  }
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_remdelall()
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database)
    return kKrResultError;
  database->clearUndo();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_add_support_pathW(const wchar_t* folder)
{
  ResetZPCERRNO();
  CKrSystemFiles* files = CurrentSystemFiles();
  if (!files)
    return kKrResultNormal;
  if (!folder || !*folder)
    return kKrResultError;
  const QString normalized = normalizedFolder(folder);
  std::vector<CKrString> path = files->GetSupportPath();
  for (const CKrString& entry : path)
    if (sameFolder(entry, normalized))
      return kKrResultError;
  path.push_back(CKrString(normalized));
  files->SetSupportPath(path);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_add_support_pathA(const char* folder)
{
  return zpt_add_support_pathW(folder ? FromA(folder).c_str() : nullptr);
}

int CKrAPIImpl::zpt_remove_support_pathW(const wchar_t* folder)
{
  ResetZPCERRNO();
  CKrSystemFiles* files = CurrentSystemFiles();
  if (!files)
    return kKrResultNormal;
  if (!folder || !*folder)
    return kKrResultError;
  const QString normalized = normalizedFolder(folder);
  std::vector<CKrString> path = files->GetSupportPath();
  for (auto it = path.begin(); it != path.end(); ++it)
    if (sameFolder(*it, normalized))
    {
      path.erase(it);
      files->SetSupportPath(path);
      return kKrResultNormal;
    }
  return kKrResultError;
}

int CKrAPIImpl::zpt_remove_support_pathA(const char* folder)
{
  return zpt_remove_support_pathW(folder ? FromA(folder).c_str() : nullptr);
}

// The device names go behind the caller's list, which stays whole.
int CKrAPIImpl::zpt_getprinterlistW(zpt_resbufW** list)
{
  ResetZPCERRNO();
  CKrHostAppServices* host = HostServices();
  OdDbPlotSettingsValidator* validator = host ? host->plotSettingsValidator() : nullptr;
  CKrDocument* active = ACTIVE_DOCUMENT();
  if (!list || !validator || !active || active->GetKrDatabase().isNull() ||
      active->GetKrDatabase()->currentLayoutId().isNull())
    return kKrResultError;
  OdArray<OdString> names;
  validator->plotDeviceList(names);
  appendNames(*this, names, list);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getprinterlistA(zpt_resbufA** list)
{
  if (!list)
    return kKrResultError;
  zpt_resbufW* wide = nullptr;
  const int code = zpt_getprinterlistW(&wide);
  if (code == kKrResultNormal && wide)
  {
    zpt_resbufA* converted = nullptr;
    ConvertToA(wide, &converted);
    if (*list)
    {
      zpt_resbufA* last = *list;
      while (last->next)
        last = last->next;
      last->next = converted;
    }
    else
      *list = converted;
  }
  zpt_relrbW(wide);
  return code;
}

int CKrAPIImpl::zpt_getprinterpapersizesW(const wchar_t* device, zpt_resbufW** list)
{
  ResetZPCERRNO();
  CKrHostAppServices* host = HostServices();
  OdDbPlotSettingsValidator* validator = host ? host->plotSettingsValidator() : nullptr;
  if (!device || !list || !validator)
    return kKrResultError;
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  OdArray<OdString> canonical;
  if (validator->setPlotCfgName(settings.get(), OdString(device), OdString()) != eOk ||
      validator->canonicalMediaNameList(settings.get(), canonical) != eOk)
    return kKrResultError;
  std::map<QString, QString> local; // by the name in lower case: each name once
  for (unsigned k = 0; k < canonical.size(); ++k)
  {
    const QString name = QString::fromStdWString(validator->getLocaleMediaName(settings.get(), canonical[k]).str());
    if (!name.isEmpty())
      local.emplace(name.toLower(), name);
  }
  OdArray<OdString> names;
  for (const auto& entry : local)
    names.push_back(OdString(entry.second.toStdWString()));
  appendNames(*this, names, list);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getprinterpapersizesA(const char* device, zpt_resbufA** list)
{
  if (!list)
    return kKrResultError;
  zpt_resbufW* wide = nullptr;
  const int code = zpt_getprinterpapersizesW(device ? FromA(device).c_str() : nullptr, &wide);
  if (code == kKrResultNormal && wide)
  {
    zpt_resbufA* converted = nullptr;
    ConvertToA(wide, &converted);
    *list = converted;
  }
  zpt_relrbW(wide);
  return code;
}

int CKrAPIImpl::zpt_getpreferenceW(const wchar_t* group, const wchar_t* key, zpt_resbufW** value)
{
  if (!value || !preferenceReachable(group, key))
    return kKrResultError;
  CKrSettings* settings = currentSettings();
  const CKrSettings::ValueType type = settings->GetType(group, key);
  OdResBufPtr stored = settings->Read(group, key, type);
  if (stored.isNull())
    return kKrResultError;
  zpt_resbufW* item = nullptr;
  switch (type)
  {
  case CKrSettings::kValueInt32:
    if ((item = zpt_newrbW(5010)))
      item->value.rvLong = stored->getInt32();
    break;
  case CKrSettings::kValueDouble:
    if ((item = zpt_newrbW(5001)))
      item->value.rvReal = stored->getDouble();
    break;
  case CKrSettings::kValueString: item = NewText(*this, CKrString(stored->getString())); break;
  case CKrSettings::kValueBinary:
  {
    const OdBinaryData bytes = stored->getBinaryChunk();
    if (bytes.size() > 0x7fff || !(item = zpt_newrbW(5022)))
      break;
    item->value.rvBinary.length = short(bytes.size());
    item->value.rvBinary.data = static_cast<char*>(zpt_malloc(unsigned(bytes.size()) + 1));
    if (item->value.rvBinary.data)
    {
      for (unsigned k = 0; k < bytes.size(); ++k)
        item->value.rvBinary.data[k] = char(bytes[k]);
      item->value.rvBinary.data[bytes.size()] = 0;
    }
    break;
  }
  default: return kKrResultError;
  }
  if (!item)
    return kKrResultError;
  *value = item;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getpreferenceA(const char* group, const char* key, zpt_resbufA** value)
{
  ResetZPCERRNO();
  if (!value)
    return kKrResultError;
  zpt_resbufW* wide = nullptr;
  const int code = zpt_getpreferenceW(group ? FromA(group).c_str() : nullptr, key ? FromA(key).c_str() : nullptr, &wide);
  if (code == kKrResultNormal)
    ConvertToA(wide, value);
  zpt_relrbW(wide);
  return code;
}

int CKrAPIImpl::zpt_setpreferenceW(const wchar_t* group, const wchar_t* key, const zpt_resbufW* value)
{
  if (!value || !preferenceReachable(group, key))
    return kKrResultError;
  CKrSettings* settings = currentSettings();
  const CKrSettings::ValueType type = settings->GetType(group, key);
  OdResBufPtr stored;
  if (value->type == 5001 && type == CKrSettings::kValueDouble)
    stored = OdResBuf::newRb(OdResBuf::kRtDouble, value->value.rvReal);
  else if (value->type == 5005 && type == CKrSettings::kValueString && value->value.rvString)
    stored = OdResBuf::newRb(OdResBuf::kRtString, OdString(value->value.rvString));
  else if (value->type == 5010 && type == CKrSettings::kValueInt32)
    stored = OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value->value.rvLong));
  else if (value->type == 5022 && type == CKrSettings::kValueBinary)
  {
    OdBinaryData bytes;
    if (value->value.rvBinary.length > 0 && value->value.rvBinary.data)
      for (short k = 0; k < value->value.rvBinary.length; ++k)
        bytes.push_back(OdUInt8(value->value.rvBinary.data[k]));
    stored = OdResBuf::newRb(310);
    stored->setBinaryChunk(bytes);
  }
  else
    return kKrResultError;
  settings->Write(group, key, stored);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_setpreferenceA(const char* group, const char* key, const zpt_resbufA* value)
{
  ResetZPCERRNO();
  zpt_resbufW wide;
  std::memset(&wide, 0, sizeof wide);
  if (!value || ConvertToW(value, &wide) != kKrResultNormal)
    return kKrResultError;
  const int code =
      zpt_setpreferenceW(group ? FromA(group).c_str() : nullptr, key ? FromA(key).c_str() : nullptr, &wide);
  if (wide.type == 5005)
    zpt_strfreeW(wide.value.rvString);
  else if (wide.type == 5022)
    zpt_free(wide.value.rvBinary.data);
  return code;
}

// ---------------------------------------------------------------------------
// Placeholders: the error number is reset and the call refused.

int CKrAPIImpl::zpt_flxclosevport() { return placeholder(); }
int CKrAPIImpl::zpt_setflxinfoA(const char*, zpt_flx_infoA*) { return placeholder(); }
int CKrAPIImpl::zpt_setflxinfoW(const wchar_t*, zpt_flx_infoW*) { return placeholder(); }
int CKrAPIImpl::zpt_setcolorref(int, unsigned long, unsigned long*) { return placeholder(); }
int CKrAPIImpl::zpt_capture_grread() { return placeholder(); }
int CKrAPIImpl::zpt_release_grread() { return placeholder(); }
int CKrAPIImpl::zpt_grclear() { return placeholder(); }
int CKrAPIImpl::zpt_appinters(const zpt_point, const zpt_point, zpt_point) { return placeholder(); }
int CKrAPIImpl::zpt_pcontour(const zpt_name, int, const zpt_point, zpt_name) { return placeholder(); }
int CKrAPIImpl::zpt_wmfoutA(const char*, int, int, char, const zpt_point, const zpt_point, int, int)
{
  return placeholder();
}
int CKrAPIImpl::zpt_wmfoutW(const wchar_t*, int, int, wchar_t, const zpt_point, const zpt_point, int, int)
{
  return placeholder();
}
int CKrAPIImpl::zpt_getprofileslistA(char*, zpt_resbufA**, int) { return placeholder(); }
int CKrAPIImpl::zpt_getprofileslistW(wchar_t*, zpt_resbufW**, int) { return placeholder(); }
int CKrAPIImpl::zpt_GetPrintExtInfo(void*) { return placeholder(); }
int CKrAPIImpl::zpt_Vcs2PrinterPnt(const zpt_point, zpt_point) { return placeholder(); }
int CKrAPIImpl::zpt_GetLastViewportEntId(zpt_name) { return placeholder(); }

int CKrAPIImpl::placeholder()
{
  ResetZPCERRNO();
  return kKrResultError;
}

int CKrAPIImpl::zpt_genout(const zpt_name entity, int, void*, void*)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  OdDbObjectId id;
  if (!entity || (entity[0] == 0 && entity[1] == 0) || ObjectIdOfName(entity, id) != kKrResultNormal)
    setERRNO(2);
  return kKrResultError;
}

int CKrAPIImpl::zpt_genout_enamesW(zpt_resbufW** list)
{
  ResetZPCERRNO();
  if (GetKrDatabase() && list)
    *list = nullptr;
  return kKrResultError;
}

int CKrAPIImpl::zpt_genout_enamesA(zpt_resbufA** list)
{
  ResetZPCERRNO();
  zpt_resbufW* wide = nullptr;
  const int result = zpt_genout_enamesW(&wide);
  if (result != kKrResultError && list)
    ConvertToA(wide, list);
  zpt_relrbW(wide);
  return result;
}
