#include <kernel/KrOwnFolder.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("KrOwnFolder", text); }

// The path without a trailing separator, so that a link is seen as one.
QByteArray nativeFolder(const QString& path) { return QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath())); }
} // namespace

QString KrUserCacheFolder()
{
  QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (root.isEmpty())
    root = QDir::homePath() + QStringLiteral("/.cache");
  return QDir::cleanPath(root);
}

bool KrIsOwnFolder(const QString& path, QString* why)
{
  QString reason;
  struct stat st;
  const QString shown = QDir::toNativeSeparators(QDir::cleanPath(path));
  if (path.isEmpty())
    reason = tr("no folder is named");
  else if (::lstat(nativeFolder(path).constData(), &st) != 0)
    reason = tr("%1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
  else if (S_ISLNK(st.st_mode))
    reason = tr("%1 is a link").arg(shown);
  else if (!S_ISDIR(st.st_mode))
    reason = tr("%1 is not a folder").arg(shown);
  else if (st.st_uid != ::geteuid())
    reason = tr("%1 belongs to another user").arg(shown);
  else if (st.st_mode & S_IWOTH)
    reason = tr("%1 can be written by other users").arg(shown);
  if (why)
    *why = reason;
  return reason.isEmpty();
}

bool KrMakeOwnFolder(const QString& path, QString* why)
{
  const QByteArray name = nativeFolder(path);
  struct stat st;
  if (::lstat(name.constData(), &st) != 0 && errno == ENOENT)
  {
    QDir().mkpath(QFileInfo(QDir::cleanPath(QFileInfo(path).absoluteFilePath())).absolutePath());
    ::mkdir(name.constData(), 0700);
  }
  return KrIsOwnFolder(path, why);
}
