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
  opened = real;
  return QString();
}
