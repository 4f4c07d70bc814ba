#include "apps/KrAppInfoImpl.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrAddinLoadGuard.h>
#include <kernel/KrDocument.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrSettings.h>
#include <kernel/KrUserIO.h>

#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/RxModule.h>

#include <QFileInfo>

#include <optional>

namespace
{
struct TypeText
{
  CKrAppInfo::_ApplicationType type;
  const wchar_t* text;
};
const TypeText kTypeTexts[] = {
  {CKrAppInfo::kTypeLISP, L"LISP"},
  {CKrAppInfo::kTypeDLL, L"DLL"},
  {CKrAppInfo::kTypeTX, L"TX"},
};

struct ReasonText
{
  CKrAppInfo::_LoadReasons reasons;
  const wchar_t* text;
};
const ReasonText kReasonTexts[] = {
  {CKrAppInfo::kReasonProxy, L"PROXY"},         {CKrAppInfo::kReasonStartup, L"STARTUP"},
  {CKrAppInfo::kReasonCommand, L"COMMAND"},     {CKrAppInfo::kReasonLoad, L"LOAD"},
  {CKrAppInfo::kReasonDisable, L"DISABLE"},     {CKrAppInfo::kReasonTransparent, L"TRANSPARENT"},
};
}

CKrString KrReadSettingsText(CKrSettings* settings, const CKrString& group, const CKrString& key)
{
  if (!settings)
    return {};
  OdResBufPtr value = settings->Read(group, key, CKrSettings::kValueString);
  if (value.isNull() || value->restype() != OdResBuf::kRtString)
    return {};
  return CKrString(value->getString());
}

void KrWriteSettingsText(CKrSettings* settings, const CKrString& group, const CKrString& key, const CKrString& value)
{
  if (settings)
    settings->Write(group, key, OdResBuf::newRb(OdResBuf::kRtString, value.toOdString()));
}

CKrAppInfoImpl::CKrAppInfoImpl(const CKrString& fileName)
  : m_type(TypeOfFile(fileName)), m_appName(AppNameOfFile(fileName)), m_fileName(fileName)
{
}

CKrAppInfo::_ApplicationType CKrAppInfoImpl::TypeOfFile(const CKrString& fileName)
{
  const QString suffix = QFileInfo(fileName.toQString()).suffix().toLower();
  if (suffix == QLatin1String("lsp") || suffix == QLatin1String("mnl"))
    return kTypeLISP;
  // Add-in libraries are shared libraries: ".dylib", and ".so" on this platform.
  if (suffix == QLatin1String("dylib") || suffix == QLatin1String("so"))
    return kTypeDLL;
  if (suffix == QLatin1String("tx"))
    return kTypeTX;
  return kTypeUnknown;
}

CKrString CKrAppInfoImpl::AppNameOfFile(const CKrString& fileName)
{
  const QFileInfo info(fileName.toQString());
  QString name = info.completeBaseName().toUpper();
  const QString suffix = info.suffix();
  if (!suffix.isEmpty())
    name += QLatin1Char('.') + suffix.toUpper();
  return CKrString(name);
}

CKrString CKrAppInfoImpl::ConvertApplicationType(_ApplicationType type)
{
  for (const TypeText& t : kTypeTexts)
    if (t.type == type)
      return t.text;
  return {};
}

CKrAppInfo::_ApplicationType CKrAppInfoImpl::ConvertApplicationType(const CKrString& text)
{
  for (const TypeText& t : kTypeTexts)
    if (text == t.text)
      return t.type;
  return kTypeUnknown;
}

CKrString CKrAppInfoImpl::ConvertLoadReasons(_LoadReasons reasons)
{
  for (const ReasonText& r : kReasonTexts)
    if (r.reasons == reasons)
      return r.text;
  return {};
}

CKrAppInfo::_LoadReasons CKrAppInfoImpl::ConvertLoadReasons(const CKrString& text)
{
  for (const ReasonText& r : kReasonTexts)
    if (text == r.text)
      return r.reasons;
  return kReasonDisable;
}

bool CKrAppInfoImpl::Load(CKrSettings* settings, const CKrString& path)
{
  m_type = ConvertApplicationType(KrReadSettingsText(settings, path, GetTypeKey()));
  m_reasons = ConvertLoadReasons(KrReadSettingsText(settings, path, GetReasonsKey()));
  m_fileName = KrReadSettingsText(settings, path, GetFileNameKey());
  m_description = KrReadSettingsText(settings, path, GetAppDescKey());
  return true;
}

bool CKrAppInfoImpl::Save(CKrSettings* settings, const CKrString& path)
{
  KrWriteSettingsText(settings, path, GetAppNameKey(), m_fileName);
  KrWriteSettingsText(settings, path, GetTypeKey(), ConvertApplicationType(m_type));
  KrWriteSettingsText(settings, path, GetReasonsKey(), ConvertLoadReasons(m_reasons));
  KrWriteSettingsText(settings, path, GetFileNameKey(), m_fileName);
  if (!m_description.isEmpty())
    KrWriteSettingsText(settings, path, GetAppDescKey(), m_description);
  return true;
}

bool CKrAppInfoImpl::Load(CKrDocument* document)
{
  bool loaded = false;
  switch (m_type)
  {
  case kTypeDLL:
    if (CKrOMAPIManager* manager = GetKrOMAPIManager())
      loaded = manager->fCKrCommandOpenOm_processDllFile(m_fileName);
    break;
  case kTypeLISP:
  {
    CKrAPI* api = document ? document->GetKrAPI() : nullptr;
    // Without an interpreter there is nothing to load into; the record counts as loaded.
    loaded = !api || api->zpt_loadW(m_fileName.c_str()) == kKrResultNormal;
    break;
  }
  case kTypeTX:
    // a kit module of "startup.rx": loaded once, for every document
    try
    {
      // Marked while the library may be opened: the first load of the record.
      std::optional<CKrAddinLoadGuard> loading;
      if (m_status != kStatusLoaded)
        loading.emplace(m_appName, m_fileName);
      loaded = !odrxDynamicLinker()->loadModule(OdString(m_fileName.c_str()), true).isNull();
    }
    catch (const OdError&)
    {
      loaded = false;
    }
    break;
  default:
    break;
  }
  m_status = loaded ? kStatusLoaded : kStatusLoadFailed;
  return loaded;
}

bool CKrAppInfoImpl::Unload(CKrDocument*)
{
  if (m_status != kStatusLoaded)
    return true;
  if (m_type != kTypeLISP)
    return false;
  // The interpreter keeps what the file defined.
  m_status = kStatusNotLoaded;
  return true;
}
