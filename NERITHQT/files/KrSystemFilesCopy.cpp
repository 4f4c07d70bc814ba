// Per-user folders and the copying of the application's default files.
#include "files/KrSystemFilesImpl.h"

#include "files/KrFilesSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace KrFiles;

namespace
{
// Files only: sub-folders do not count; a missing folder holds none.
bool holdsNoFiles(const QString& folder) { return QDir(folder).entryList(QDir::Files).isEmpty(); }

// ancestors holds the canonical paths of the source folders being copied, so
// that a link back to one of them does not copy forever.
void copyTree(const QString& source, const QString& target, QSet<QString>& ancestors)
{
  const QFileInfo sourceInfo(source);
  const QString sourceCanonical = sourceInfo.canonicalFilePath();
  if (!sourceInfo.isDir() || sourceCanonical.isEmpty() || ancestors.contains(sourceCanonical))
    return;
  // A missing target receives nothing (and a canonical path of it would be empty).
  const QString targetCanonical = QFileInfo(target).canonicalFilePath();
  if (targetCanonical.isEmpty() || !QFileInfo(target).isDir())
    return;
  ancestors.insert(sourceCanonical);

  const QDir sourceDir(source);
  QDir targetDir(target);
  for (const QFileInfo& folder : sourceDir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort))
  {
    // "Samples.localized" is copied as "Samples".
    const QString name = folder.completeBaseName();
    if (name.isEmpty())
      continue;
    if (!targetDir.exists(name) && !targetDir.mkdir(name))
      continue;
    copyTree(folder.canonicalFilePath(), native(targetCanonical + QLatin1Char('/') + name), ancestors);
  }
  for (const QFileInfo& file : sourceDir.entryInfoList(QDir::Files, QDir::NoSort))
  {
    const QString destination = native(target + QLatin1Char('/') + file.fileName());
    // QFile::copy never replaces an existing file.
    QFile::copy(file.filePath(), destination);
    if (QFileInfo::exists(destination))
      QFile::setPermissions(destination,
                            QFile::permissions(destination) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
  }
  ancestors.remove(sourceCanonical);
}
}

CKrString CKrSystemFilesImpl::BuildPath(const CKrString& userFolder, const CKrString& defaultFolder, bool copy,
                                        bool previousVersion, bool create) const
{
  // The configuration and version folders are made whatever create says.
  const CKrString base = GetPath(kConfigurationPath, true, true, previousVersion);
  // Without a configuration folder there is no per-user folder to give; a
  // path made of the sub-folder alone would point into the working folder.
  if (base.isEmpty())
    return CKrString();
  const QString basePath = base.toQString();
  const QString sub = userFolder.toQString();
  const QString result = native(basePath + QLatin1Char('/') + sub);

  const QDir baseDir(basePath);
  bool listed = false;
  const QFileInfo resultInfo(result);
  for (const QFileInfo& folder : baseDir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (folder == resultInfo)
    {
      listed = true;
      break;
    }
  if (!listed && !sub.isEmpty() && create)
    QDir(basePath).mkpath(sub);

  if (copy && holdsNoFiles(result))
    CopyFiles(clean(applicationDir() + QLatin1Char('/') + defaultFolder.toQString()), result);
  return CKrString(result);
}

void CKrSystemFilesImpl::CopyFiles(const QString& source, const QString& target)
{
  QSet<QString> ancestors;
  copyTree(source, target, ancestors);
}
