#include "startup/KrConfigFolder.h"

#include "files/KrSystemFilesImpl.h"
#include "migration/KrMigration.h"
#include "profiles/KrProfileManagerImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrResources.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
  const QString version = CKrProfileManagerImpl::ReadProgramVersion().toQString();
  // Only a version of three numbers names a profile folder.
  int major = 0, minor = 0, build = 0;
  if (!CKrMigration::splitVersion(version, major, minor, build) || !QDir(configFolder).exists())
    return;
  QDir folder(QDir(configFolder).filePath(version));
  if (folder.exists())
    folder.removeRecursively();
}

void KrCreateMigrationMarker(const QString& configFolder)
{
  if (configFolder.isEmpty())
    return;
  QDir().mkpath(configFolder);
  QFile marker(QDir(configFolder).filePath(QStringLiteral(".migration")));
  if (!marker.exists() && marker.open(QIODevice::WriteOnly))
    marker.close();
}
