#include "omTrustedFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

QString omUntrusted(const QString& path)
{
  struct stat info;
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return QCoreApplication::translate("omAddinMgr", "it cannot be read");
  if (info.st_uid != ::geteuid() && info.st_uid != 0)
    return QCoreApplication::translate("omAddinMgr", "%1 belongs to another user").arg(path);
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return QCoreApplication::translate("omAddinMgr", "%1 is writable by others").arg(path);
  return QString();
}

// The folders above the library's folder, up to the root: each the user's
// or the system's, and writable by others only where it is sticky (as /tmp:
// nobody else may rename what is in it). Another user, or anyone, could
// otherwise put a folder of their own in place of the library's.
QString omUntrustedParents(const QString& folder)
{
  for (QString above = QFileInfo(folder).absolutePath(); ; above = QFileInfo(above).absolutePath()) {
    struct stat info;
    if (::stat(QFile::encodeName(above).constData(), &info) != 0)
      return QCoreApplication::translate("omAddinMgr", "it cannot be read");
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
      return QCoreApplication::translate("omAddinMgr", "%1 belongs to another user").arg(above);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0)
      return QCoreApplication::translate("omAddinMgr", "%1 is writable by others").arg(above);
    if (QFileInfo(above).isRoot())
      return QString();
  }
}

QString omLibraryRefusal(const QString& path, QString& opened)
{
  opened.clear();
  const QFileInfo named(path);
  const QString real = named.canonicalFilePath();
  if (real.isEmpty())
    return QCoreApplication::translate("omAddinMgr", "it cannot be read");
  const QFileInfo file(real);
  if (!file.isFile())
    return QCoreApplication::translate("omAddinMgr", "%1 is not a regular file").arg(real);
  for (const QString& entry : {real, file.absolutePath(), named.absolutePath()}) {
    const QString reason = omUntrusted(entry);
    if (!reason.isEmpty())
      return reason;
  }
  for (const QString& folder : {file.absolutePath(), named.absolutePath()}) {
    const QString reason = omUntrustedParents(folder);
    if (!reason.isEmpty())
      return reason;
  }
  opened = real;
  return QString();
}
