// Hand-written getters of application-level variables that describe the
// environment: the current profile's folders and name, the user's folders,
// the locale, the system, the memory in use and the product.
#include "variables/KrVariableSpecialsSupport.h"

#include <files/KrSystemFilesImpl.h>

#include <kernel/KrMemory.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

#include <limits>

#include <unistd.h>

using namespace KrVariableSpecials;

namespace
{
OdString od(const QString& text) { return CKrString(text).toOdString(); }

CKrString productName()
{
  CKrResources* resources = GetKrResources();
  return resources ? resources->GetProductName() : CKrString();
}
}

KR_SPECIAL_GET(ACADPREFIX, OdString)
{
  // The folders that exist, support path first, each followed by ";"; the
  // last ";" goes.
  CKrSystemFiles* files = currentFileLocations();
  if (!files)
    return OdString();
  QStringList existing;
  for (const std::vector<CKrString>& list : {files->GetSupportPath(), files->GetDriversPath()})
    for (const CKrString& folder : list)
    {
      const QString path = folder.toQString();
      if (!path.isEmpty() && QDir(path).exists())
        existing.append(path);
    }
  QString joined = existing.join(QLatin1Char(';'));
  while (joined.endsWith(QLatin1Char(';')))
    joined.chop(1);
  return od(joined);
}

KR_SPECIAL_GET(CPROFILE, OdString)
{
  CKrProfile* profile = currentProfile();
  return profile ? profile->GetName().toOdString() : OdString();
}

KR_SPECIAL_GET(LOCALE, OdString) { return od(QLocale::system().name()); }

KR_SPECIAL_GET(MEMORYSIZE, int)
{
  const unsigned int kilobytes = GetAllocatedMemory(static_cast<unsigned int>(::getpid()));
  return kilobytes > unsigned(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(kilobytes);
}

KR_SPECIAL_GET(MYDOCUMENTSPREFIX, OdString)
{
  const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
  return folders.isEmpty() ? OdString() : od(folders.front());
}

KR_SPECIAL_GET(PLATFORM, OdString) { return od(QSysInfo::prettyProductName()); }

KR_SPECIAL_GET(ROAMABLEROOTPREFIX, OdString)
{
  // The running version's configuration folder with its separator. While
  // that folder does not exist the value is empty: a separator alone would
  // name the root of the file system.
  const QString folder =
      CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, true, false, false).toQString();
  if (folder.isEmpty())
    return OdString();
  QString native = QDir::toNativeSeparators(folder);
  if (!native.endsWith(QDir::separator()))
    native += QDir::separator();
  return od(native);
}

KR_SPECIAL_GET(TEMPPREFIX, OdString)
{
  CKrSystemFiles* files = currentFileLocations();
  return files ? files->GetTempPath().toOdString() : OdString();
}

KR_SPECIAL_GET(PRODUCT, OdString) { return productName().toOdString(); }
KR_SPECIAL_GET(PROGRAM, OdString) { return productName().toOdString(); }

KR_SPECIAL_GET(BUILDVERSION, OdString)
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetVersion().toOdString() : OdString();
}
