#include "files/KrSharedFolders.h"

#include <kernel/KrOwnFolder.h>
#include <kernel/KrResources.h>

#include <QDir>
#include <QStandardPaths>

QString KrUserTempRoot() { return KrUserCacheFolder(); }

QString KrSharedDataFolder()
{
  if (const CKrResources* resources = GetKrResources())
  {
    const QString configured = resources->GetSharedDataFolder().toQString();
    if (!configured.isEmpty())
      return QDir::cleanPath(configured);
  }
  // The user's own data folder comes first in the list; the shared ones follow.
  const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (folder != own)
      return QDir::cleanPath(folder);
  return QStringLiteral("/usr/local/share");
}

CKrString KrGetProgramDataFolder(const CKrString& productName, const CKrString& vendorName)
{
  QString folder = KrSharedDataFolder();
  if (!vendorName.isEmpty())
    folder += QLatin1Char('/') + vendorName.toQString();
  if (!productName.isEmpty())
    folder += QLatin1Char('/') + productName.toQString();
  return CKrString(QDir::toNativeSeparators(folder));
}
