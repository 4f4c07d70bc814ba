#include "settings/KrUserDataPaths.h"

#include "files/KrSystemFilesImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrUtils.h>

#include <QDir>
#include <QFileInfo>

namespace KrUserData
{
QString ConfigurationFolder()
{
  return CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, false, false, false).toQString();
}

QString DefaultFilesFolder()
{
  return QDir::cleanPath(CKrUtils::applicationDirPath().toQString() + QStringLiteral("/../Default Files/"));
}

QString UserDataPath(const CKrString& version, const CKrString& sub)
{
  const QString config = ConfigurationFolder();
  if (config.isEmpty())
    return QString();
  return QDir::toNativeSeparators(
      QDir::cleanPath(config + QLatin1Char('/') + version.toQString() + QLatin1Char('/') + sub.toQString()));
}

CKrString FileSafeName(const CKrString& name)
{
  QString safe = name.toQString();
  for (QChar c : QStringLiteral("\\/:*?\"<>|"))
    safe.replace(c, QLatin1Char('_'));
  return CKrString(safe);
}

CKrString ProgramVersion()
{
  const QString path = DefaultFilesFolder() + QStringLiteral("/version.xml");
  if (!QFileInfo(path).isFile())
    return CKrString();
  CKrSettingsImpl settings(QSettings::SystemScope, CKrString(path), false);
  return CKrString(settings.Read<QString>(L"Product", L"version"));
}
} // namespace KrUserData
