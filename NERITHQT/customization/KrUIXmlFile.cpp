#include "customization/KrUIXmlFile.h"

#include "customization/KrUIImpl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

bool KrReadXmlFile(const QString& path, QDomDocument& document, CKrXmlParseError* error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
  {
    if (error)
      error->message = file.errorString();
    return false;
  }
  CKrXmlParseError local;
  CKrXmlParseError& e = error ? *error : local;
  return document.setContent(&file, true, &e.message, &e.line, &e.column);
}

QDomDocument KrNewXmlDocument(bool withWarning)
{
  QDomDocument document;
  document.appendChild(
      document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  if (withWarning)
    for (const QString& line : CKrUIImpl::GetXMLWarning())
      document.appendChild(document.createComment(line));
  return document;
}

bool KrWriteXmlFile(const QString& path, const QDomDocument& document)
{
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath()))
    return false;
  QSaveFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  stream.flush();
  if (stream.status() != QTextStream::Ok)
  {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

namespace
{
bool ownedSafely(const struct stat& status) { return status.st_uid == 0 || status.st_uid == ::geteuid(); }

bool protectedFolder(const QString& folder)
{
  struct stat status;
  if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode) || !ownedSafely(status))
    return false;
  return !(status.st_mode & (S_IWGRP | S_IWOTH)) || (status.st_mode & S_ISVTX);
}
} // namespace

bool KrIsProtectedFile(const QString& path)
{
  const QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty())
    return false;
  struct stat status;
  if (::stat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
      !ownedSafely(status) || (status.st_mode & (S_IWGRP | S_IWOTH)))
    return false;
  // Every folder above the path as given and above the file it leads to.
  for (const QString& start : {QFileInfo(path).absoluteFilePath(), target})
    for (QString folder = QDir::cleanPath(QFileInfo(start).absolutePath());; folder = QFileInfo(folder).absolutePath())
    {
      if (!protectedFolder(folder))
        return false;
      if (QDir(folder).isRoot())
        break;
    }
  return true;
}
