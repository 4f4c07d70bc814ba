#include "crash/KrRecoveryCopy.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxObject.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

int dxfPrecision()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host ? host->getDXFPREC() : 16;
}

bool writeTemporary(OdDbDatabase* database, const QString& temporary, QString& reason)
{
  OdSmartPtr<OdFileBuf> file = OdRxObjectImpl<OdFileBuf>::createObject();
  if (!file->open(CKrString(temporary).toOdString(), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways))
  {
    reason = systemError(errno);
    return false;
  }
  try
  {
    database->writeFile(file, OdDb::kDxf, OdDb::DwgVersion(CKrFileData::kDefaultDwgVersion), false, dxfPrecision());
  }
  catch (const OdError& error)
  {
    reason = CKrString(error.description()).toQString();
    file->close();
    return false;
  }
  catch (...)
  {
    reason = QStringLiteral("the drawing could not be written");
    file->close();
    return false;
  }
  const bool flushed = file->flush();
  const int flushError = errno;
  file->close();
  if (!flushed)
    reason = systemError(flushError);
  return flushed;
}
}

QString CKrRecoveryCopy::TemporaryName(const QString& path) { return path + QStringLiteral(".tmp"); }

bool CKrRecoveryCopy::Write(OdDbDatabase* database, const QString& path, QString* reason)
{
  QString why;
  const QString temporary = TemporaryName(path);
  bool written = false;
  if (!database || path.isEmpty())
    why = QStringLiteral("no drawing or no name");
  else
  {
    QFile::remove(temporary);
    written = writeTemporary(database, temporary, why);
    if (written && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
    {
      why = systemError(errno);
      written = false;
    }
    if (!written)
      QFile::remove(temporary);
  }
  if (reason)
    *reason = why;
  return written;
}
