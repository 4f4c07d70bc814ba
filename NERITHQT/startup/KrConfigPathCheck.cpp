#include "startup/KrConfigPathCheck.h"

#include <kernel/KrMessageBox.h>

#include <QCoreApplication>

namespace
{
constexpr int kMaxDepth = 10;

bool isWritable(const QFileInfo& entry, const KrWritableCheck& writable)
{
  return writable ? writable(entry) : entry.isWritable();
}
}

QString WriteProtected(const QDir& folder, int depth, const KrWritableCheck& writable)
{
  if (depth >= kMaxDepth)
    return QString();
  const QStringList entries = folder.entryList(QDir::Dirs | QDir::Files | QDir::Drives);
  for (const QString& name : entries)
  {
    const QString path = folder.path() + QLatin1Char('/') + name;
    const QFileInfo entry(path);
    if (!isWritable(entry, writable))
      return QDir::toNativeSeparators(path);
    if (entry.isDir() && name != QLatin1String(".") && name != QLatin1String(".."))
    {
      const QString below = WriteProtected(QDir(path), depth + 1, writable);
      if (!below.isEmpty())
        return below;
    }
  }
  return QString();
}

bool checkConfigPathIsAccessable(const QString& configFolder, QString& blocker, const KrWritableCheck& writable)
{
  // No folder means nothing to check (an empty path would name the working folder).
  if (configFolder.isEmpty())
    return true;
  const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(configFolder));
  // The parent first, then the folder itself.
  QStringList checked;
  const int cut = folder.lastIndexOf(QLatin1Char('/'));
  if (cut > 0)
    checked << folder.left(cut);
  checked << folder;
  for (const QString& path : checked)
  {
    const QFileInfo info(path);
    if (info.exists() && !(info.isDir() && isWritable(info, writable)))
    {
      blocker = QDir::toNativeSeparators(info.absoluteFilePath());
      return false;
    }
  }
  const QString found = WriteProtected(QDir(folder), 0, writable);
  if (!found.isEmpty())
  {
    blocker = found;
    return false;
  }
  return true;
}

int KrCheckConfigurationFolder(const QString& configFolder, const KrWritableCheck& writable)
{
  QString blocker;
  if (checkConfigPathIsAccessable(configFolder, blocker, writable))
    return 0;
  const QString text = QCoreApplication::translate("main", "Make following folder write enabled:") +
                       QLatin1Char('\n') + blocker;
  CKrMessageBox::critical(nullptr, QCoreApplication::translate("main", "Configuration path error"), text,
                          QMessageBox::Abort, QMessageBox::NoButton);
  return kKrExitConfigPathError;
}
