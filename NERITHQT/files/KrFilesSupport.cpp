#include "files/KrFilesSupport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <QDir>
#include <QFileInfo>

namespace KrFiles
{
CKrHostAppServices* hostAppServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

CKrProfileManager* profileManager()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrProfileManager() : nullptr;
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }
CKrString native(const CKrString& path) { return CKrString(QDir::toNativeSeparators(path.toQString())); }

QString clean(const QString& path) { return QDir::cleanPath(path); }

QString applicationDir() { return CKrUtils::applicationDirPath().toQString(); }

CKrString folderValue(const CKrString& value)
{
  QString text = value.toQString();
  int end = text.size();
  while (end > 0 && (text.at(end - 1) == QLatin1Char('/') || text.at(end - 1) == QLatin1Char('\\')))
    --end;
  if (end == 0)
    return CKrString();
  text.truncate(end);
  text += QDir::separator();
  return CKrString(text);
}

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }
bool isFolder(const CKrString& path) { return isFolder(path.toQString()); }
bool isFile(const CKrString& path) { return !path.isEmpty() && QFileInfo(path.toQString()).isFile(); }

CKrString languageFolder(const int* languageId)
{
  int id = 0;
  if (languageId)
    id = *languageId;
  else if (CKrHostAppServices* services = hostAppServices())
    id = services->getLANGUAGE();
  const CKrLanguageManager* languages = CKrUtils::GetLanguageManager();
  if (id == CKrLanguageManager::kSystemLangId)
    id = languages->GetSystemLangId();
  return languages->GetInfoByLangId(id).folder + wchar_t(QDir::separator().unicode());
}

bool isPlainName(const QString& name)
{
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
}
