#include "files/KrXmlLimits.h"

#include <kit/OdRegularFile.h>

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrXmlLimits", text); }
} // namespace

bool CKrXmlLimits::Take(QXmlStreamReader::TokenType token, QString& refusal)
{
  if (token == QXmlStreamReader::DTD)
    refusal = tr("a document type declaration is not read (no entities are expanded)");
  else if (token == QXmlStreamReader::StartElement && ++m_depth > kKrMaxXmlDepth)
    refusal = tr("elements nested deeper than %1 levels").arg(kKrMaxXmlDepth);
  else
  {
    if (token == QXmlStreamReader::EndElement)
      --m_depth;
    return true;
  }
  return false;
}

namespace
{
// Opens without waiting for a writer (a FIFO would block the open); the kind
// is then told by the open file itself, so that what was checked is what is read.
bool openRegular(QFile& file, qint64& size, QString& reason)
{
  const int fd = odOpenRegularFile(QFile::encodeName(file.fileName()).constData(), O_RDONLY, false);
  if (fd < 0)
  {
    reason = odIsNotRegularFileError(errno) ? tr("it is not a regular file")
                                            : QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  struct stat status;
  size = ::fstat(fd, &status) == 0 ? status.st_size : 0;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
  {
    ::close(fd);
    reason = file.errorString();
    return false;
  }
  return true;
}
} // namespace

bool KrReadRegularFile(const QString& path, qint64 maxSize, QByteArray& content, QString& reason)
{
  content.clear();
  QFile file(path);
  qint64 size = 0;
  if (!openRegular(file, size, reason))
    return false;
  const QString tooLarge = tr("it is larger than %1 MB").arg(maxSize / (1024 * 1024));
  if (size > maxSize)
    return reason = tooLarge, false;
  content.reserve(int(size));
  // The file may grow while it is read: no more than the bound is taken.
  while (content.size() <= maxSize)
  {
    const QByteArray chunk = file.read(std::min<qint64>(1 << 20, maxSize + 1 - content.size()));
    if (chunk.isEmpty())
      break;
    content += chunk;
  }
  if (content.size() > maxSize || file.error() != QFileDevice::NoError)
  {
    reason = content.size() > maxSize ? tooLarge : file.errorString();
    content.clear();
    return false;
  }
  return true;
}
