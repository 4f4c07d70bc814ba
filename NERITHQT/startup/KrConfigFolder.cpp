#include "startup/KrConfigFolder.h"

#include <kernel/KrResources.h>

#include <QDir>
#include <QStandardPaths>

QString KrConfigurationFolder()
{
  CKrResources* resources = GetKrResources();
  const QString product = resources ? resources->GetProductFolderName().toQString() : QString();
  return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QLatin1Char('/') + product);
}

void KrResetProfileFolder(const QString&) {}
