// Folder, numeric and free environment values of the host, and the
// placeholders of the configuration-file functions.
#include "zpttoolkit/KrAPIToolkit.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/OdError.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdlib>
#include <vector>

using namespace KrAPIToolkit;

namespace
{
const wchar_t* const kEnvironmentGroup = L"system_environment";

QString joined(const std::vector<CKrString>& folders)
{
  QStringList items;
  for (const CKrString& folder : folders)
    items << folder.toQString();
  return items.join(QLatin1Char(';'));
}

// Native separators, none at the end of the value or of any of its items.
QString cleanFolders(QString value)
{
  value = QDir::toNativeSeparators(value);
  const QChar separator = QDir::separator();
  while (value.endsWith(separator))
    value.chop(1);
  value.replace(QString(separator) + QLatin1Char(';'), QStringLiteral(";"));
  return value;
}

QString singleSeparators(QString value)
{
  const QString doubled = QString(QDir::separator()) + QDir::separator();
  while (value.contains(doubled))
    value.replace(doubled, QString(QDir::separator()));
  return value;
}

// The value of a folder name (upper case, with or without the "ZP" prefix);
// false for a name that is no folder name or without a profile.
bool folderValue(QString name, QString& value)
{
  if (name.startsWith(QLatin1String("ZPCAD")))
    name = name.mid(2);
  const QString application = CKrUtils::applicationDirPath().toQString();
  if (name == QLatin1String("CADSYS") || name == QLatin1String("CADDEV") || name == QLatin1String("CADCMD"))
  {
    value = application;
    return !name.isEmpty();
  }
  CKrSystemFiles* files = CurrentSystemFiles();
  if (!files)
    return false;
  if (name == QLatin1String("CADCFG"))
    value = joined(files->GetDriversPath());
  else if (name == QLatin1String("CADFONT"))
    value = joined(files->GetFontsPath());
  else if (name == QLatin1String("CADMNU"))
    value = singleSeparators(QFileInfo(files->GetMenuFile().toQString()).absolutePath() + QDir::separator());
  else if (name == QLatin1String("CADSUP") || name == QLatin1String("CADDLG"))
    value = joined(files->GetSupportPath());
  else if (name == QLatin1String("CADTMP"))
    value = files->GetTempPath().toQString();
  else if (name == QLatin1String("CADHLP"))
    value = files->GetHelpFile().toQString();
  else if (name == QLatin1String("CADDWG"))
    value = joined(files->GetDrawingsPath());
  else if (name == QLatin1String("CADKEY"))
    value = singleSeparators(QDir::toNativeSeparators(files->GetAliasPath().toQString() + QDir::separator() +
                                                      QStringLiteral("alias.xml")));
  else
    return false;
  value = cleanFolders(value);
  return true;
}

CKrPreferencesSystem* systemPreferences()
{
  CKrProfile* profile = CurrentProfile();
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->System() : nullptr;
}

// The numeric names: 5100 with the value as decimal text, -5001 without the
// group they live in, 0 for a name that is none of them.
int numericValue(const QString& name, QString& value)
{
  if (name == QLatin1String("CMDHISTLINES") || name == QLatin1String("MAXARRAY"))
  {
    CKrPreferencesSystem* system = systemPreferences();
    if (!system)
      return kKrResultError;
    value = QString::number(name == QLatin1String("MAXARRAY") ? system->GetMaxArray()
                                                               : system->GetOutputMaxLineCount());
    return kKrResultNormal;
  }
  if (name == QLatin1String("MAXHATCH"))
  {
    CKrHostAppServices* host = HostServices();
    if (!host)
      return kKrResultError;
    value = QString::number(host->getMAXHATCHDENSITY());
    return kKrResultNormal;
  }
  return 0;
}

std::vector<CKrString> cleanedList(const wchar_t* value)
{
  std::vector<CKrString> items;
  for (const QString& item : ToQ(value).split(QLatin1Char(';'), QString::SkipEmptyParts))
    items.push_back(CKrString(QDir::cleanPath(item)));
  return items;
}

// A folder list name: the list set through the setter; -5001 without items or profile.
int setFolderList(const std::vector<CKrString>& items, void (CKrSystemFiles::*setter)(const std::vector<CKrString>&))
{
  CKrSystemFiles* files = CurrentSystemFiles();
  if (items.empty() || !files)
    return kKrResultError;
  (files->*setter)(items);
  return kKrResultNormal;
}

// The names that set the host's own values; 0 for a free variable's name.
int setHostValue(const QString& name, const wchar_t* value)
{
  using Files = CKrSystemFiles;
  const QString bare = name.startsWith(QLatin1String("ZPCAD")) ? name.mid(2) : name;
  if (bare == QLatin1String("CADSUP") || bare == QLatin1String("CADDLG"))
    return setFolderList(cleanedList(value), &Files::SetSupportPath);
  if (bare == QLatin1String("CADCFG"))
    return setFolderList(cleanedList(value), &Files::SetDriversPath);
  if (bare == QLatin1String("CADFONT"))
    return setFolderList(cleanedList(value), &Files::SetFontsPath);
  if (bare == QLatin1String("CADDWG"))
    return setFolderList(cleanedList(value), &Files::SetDrawingsPath);
  const QString cleaned = QDir::cleanPath(ToQ(value));
  if (bare == QLatin1String("CADTMP") || bare == QLatin1String("CADHLP"))
  {
    CKrSystemFiles* files = CurrentSystemFiles();
    if (!files)
      return kKrResultError;
    if (bare == QLatin1String("CADTMP"))
      files->SetTempPath(CKrString(cleaned));
    else
      files->SetHelpFile(CKrString(cleaned));
    return kKrResultNormal;
  }
  const int number = cleaned.toInt();
  if (name == QLatin1String("CMDHISTLINES") || name == QLatin1String("MAXARRAY"))
  {
    CKrPreferencesSystem* system = systemPreferences();
    if (!system)
      return kKrResultError;
    if (name == QLatin1String("MAXARRAY"))
      system->SetMaxArray(number);
    else
      system->SetOutputMaxLineCount(number);
    return kKrResultNormal;
  }
  if (name == QLatin1String("MAXHATCH"))
  {
    CKrHostAppServices* host = HostServices();
    if (!host)
      return kKrResultError;
    host->setMAXHATCHDENSITY(OdUInt32(cleaned.toUInt()));
    return kKrResultNormal;
  }
  return 0;
}
} // namespace

int CKrAPIImpl::zpt_getconfstringW(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*, int)
{
  ResetZPCERRNO();
  return kKrResultError;
}

int CKrAPIImpl::zpt_getconfstringA(const char*, const char*, const char*, char*, int)
{
  ResetZPCERRNO();
  return kKrResultError;
}

int CKrAPIImpl::zpt_getconfintW(const wchar_t*, const wchar_t*, int)
{
  ResetZPCERRNO();
  return 0;
}

int CKrAPIImpl::zpt_getconfintA(const char* a, const char* b, int defaultValue)
{
  return zpt_getconfintW(FromA(a).c_str(), FromA(b).c_str(), defaultValue);
}

int CKrAPIImpl::zpt_setconfstringW(const wchar_t*, const wchar_t*, const wchar_t*)
{
  ResetZPCERRNO();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_setconfstringA(const char* a, const char* b, const char* c)
{
  return zpt_setconfstringW(FromA(a).c_str(), FromA(b).c_str(), FromA(c).c_str());
}

int CKrAPIImpl::zpt_setconfintW(const wchar_t*, const wchar_t*, int)
{
  ResetZPCERRNO();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_setconfintA(const char* a, const char* b, int value)
{
  return zpt_setconfintW(FromA(a).c_str(), FromA(b).c_str(), value);
}

// The buffer holds kEnvBufferSize characters: a longer value is refused.
int CKrAPIImpl::zpt_fgetenvW(const wchar_t* name, wchar_t* buffer)
{
  ResetZPCERRNO();
  if (!name || !buffer)
    return kKrResultError;
  const QString upper = ToQ(name).toUpper();
  QString value;
  if (!folderValue(upper, value) && numericValue(upper, value) != kKrResultNormal)
    return kKrResultError;
  return CopyWhole(CKrString(value), buffer, kEnvBufferSize) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_fgetenvA(const char* name, char* buffer)
{
  ResetZPCERRNO();
  if (!name || !buffer)
    return kKrResultError;
  QString value;
  if (!folderValue(FromA(name).toQString().toUpper(), value))
    return kKrResultError;
  return CopyWhole(CKrString(value).ansi_str(), buffer, kEnvBufferSize) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::RestoreSystemVariable(const CKrString& name, CKrString& value)
{
  CKrProfile* fixed = FixedProfile();
  CKrSettings* settings = fixed ? fixed->GetSettings() : nullptr;
  if (!settings || !settings->HasKey(kEnvironmentGroup, name))
    return kKrResultError;
  OdResBufPtr stored = settings->Read(kEnvironmentGroup, name, CKrSettings::kValueString);
  if (stored.isNull())
    return kKrResultError;
  value = CKrString(stored->getString());
  return kKrResultNormal;
}

int CKrAPIImpl::SaveSystemVariable(const CKrString& name, const CKrString& value)
{
  CKrProfile* fixed = FixedProfile();
  CKrSettings* settings = fixed ? fixed->GetSettings() : nullptr;
  if (!settings)
    return kKrResultError;
  // A profile without a store of its own keeps nothing: that is no success.
  if (value.isEmpty())
    settings->RemoveKey(kEnvironmentGroup, name);
  else
    settings->Write(kEnvironmentGroup, name, OdResBuf::newRb(OdResBuf::kRtString, value.toOdString()));
  return settings->HasKey(kEnvironmentGroup, name) == !value.isEmpty() ? kKrResultNormal : kKrResultError;
}

// The folder and numeric names go through a buffer of this call's own, so
// the caller's size is all that bounds the caller's buffer.
int CKrAPIImpl::zpt_getenvW(const wchar_t* name, const wchar_t* a, const wchar_t* b, int size, wchar_t* buffer)
{
  ResetZPCERRNO();
  if (!name || !*name || !buffer || size <= 0 || (a && b))
    return kKrResultError;
  try
  {
    std::vector<wchar_t> own(kEnvBufferSize, L'\0');
    if (zpt_fgetenvW(name, own.data()) == kKrResultNormal)
    {
      if (!CopyWhole(CKrString(own.data()), buffer, size))
      {
        setERRNO(99);
        return kKrResultError;
      }
      return kKrResultNormal;
    }
    bool found = false;
    CKrString value = CKrUtilsBase::getenvW(name, &found);
    if (!found && RestoreSystemVariable(CKrString(name), value) != kKrResultNormal)
      return kKrResultError;
    CopyCut(value, buffer, size);
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

int CKrAPIImpl::zpt_getenvA(const char* name, const char* a, const char* b, int size, char* buffer)
{
  ResetZPCERRNO();
  if (!name || !*name || !buffer || size <= 0 || (a && b))
    return kKrResultError;
  std::vector<char> own(kEnvBufferSize, '\0');
  if (zpt_fgetenvA(name, own.data()) == kKrResultNormal)
  {
    if (!CopyWhole(std::string(own.data()), buffer, size))
    {
      setERRNO(99);
      return kKrResultError;
    }
    return kKrResultNormal;
  }
  bool found = false;
  std::string value = CKrUtilsBase::getenvA(name, &found);
  CKrString saved;
  if (!found)
  {
    if (RestoreSystemVariable(FromA(name), saved) != kKrResultNormal)
      return kKrResultError;
    value = saved.ansi_str();
  }
  CopyCut(value, buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_setenvW(const wchar_t* name, const wchar_t* value)
{
  ResetZPCERRNO();
  if (!name || !*name || !value)
    return kKrResultError;
  try
  {
    const int host = setHostValue(ToQ(name).toUpper(), value);
    if (host != 0)
      return host;
    const std::string key = CKrString(name).ansi_str();
    if (*value)
    {
      if (::setenv(key.c_str(), CKrString(value).ansi_str().c_str(), 1) != 0)
        return kKrResultError;
    }
    else
      ::unsetenv(key.c_str());
    return SaveSystemVariable(CKrString(name), CKrString(value));
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

int CKrAPIImpl::zpt_setenvA(const char* name, const char* value)
{
  return zpt_setenvW(name ? FromA(name).c_str() : nullptr, value ? FromA(value).c_str() : nullptr);
}
