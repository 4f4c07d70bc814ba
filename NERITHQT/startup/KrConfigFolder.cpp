#include "startup/KrConfigFolder.h"

#include "files/KrSystemFilesImpl.h"
#include "hub/KrSystemServicesImpl.h"
#include "profiles/KrSettingsImpl.h"

#include <kernel/KrResources.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

QString KrConfigurationFolder()
{
  const QString folder =
      CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, false, false, false).toQString();
  return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

void KrResetProfileFolder(const QString& configFolder)
{
  CKrSettingsImpl::OnCreate();
  const QString path = CKrSystemServicesImpl::AppDataVersionFile();
  if (!QFileInfo::exists(path))
    return;
  QString version;
  {
    CKrSettingsImpl settings(QSettings::SystemScope, path, false);
    version = settings.Read<QString>(L"Product", L"version");
  }
  // Only a version of three numbers names a profile folder.
  static const QRegularExpression threeNumbers(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
  if (!threeNumbers.match(version).hasMatch() || !QDir(configFolder).exists())
    return;
  QDir folder(QDir(configFolder).filePath(version));
  if (folder.exists())
    folder.removeRecursively();
}
