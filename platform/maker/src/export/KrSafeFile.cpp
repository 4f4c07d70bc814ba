/*
 * Lets a callback write to a temporary file beside the target and renames it over the target only
 * if the callback succeeds and the result is not empty, so a failed write leaves the old file in
 * place.
 */
#include <maker/KrSafeFile.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

bool KrSafeFile::write(const QString& target, const std::function<bool(const QString&)>& writer)
{
  const QFileInfo info(target);
  if (target.isEmpty() || info.isDir() || !info.absoluteDir().exists())
    return false;
  const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
  // The same folder keeps the rename within one file system; the suffix stays for writers that go
  // by it.
  QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
                           QStringLiteral(".XXXXXX") + suffix);
  if (!temporary.open())
    return false;
  const QString path = temporary.fileName();
  temporary.close();
  if (!writer(path) || QFileInfo(path).size() <= 0)
    return false;
  // rename replaces the target in one step; the temporary name is then gone.
  if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
    return false;
  // Temporary files are created for their owner alone, and the rename keeps that.
  QFile::setPermissions(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                     QFile::ReadOther);
  return true;
}
