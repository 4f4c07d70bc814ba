/*
 * Turns a database into a DXF file in steps whose order matters: CKrFileReplacement creates the
 * temporary file, writeTemporary fills it through that file's descriptor, and Commit puts it under
 * the final path. Commit is reached only after a full write and flush. A step that fails leaves a
 * reason text, and exceptions thrown by the DXF writer are turned into such a text as well.
 */
#include "crash/KrRecoveryCopy.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrFileData.h>
#include <kernel/KrFileReplacement.h>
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

// Falls back to 16 when the hub or its host services are absent, so a copy can still be written
// then.
int dxfPrecision()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host ? host->getDXFPREC() : 16;
}

bool writeTemporary(OdDbDatabase* database, CKrFileReplacement& replacement, QString& reason)
{
  OdSmartPtr<OdFileBuf> file = OdRxObjectImpl<OdFileBuf>::createObject();
  if (!file->attachForWrite(replacement.TakeDescriptor(), CKrString(replacement.TemporaryPath()).toOdString()))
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
    // The buffer is closed on this path too, before the caller's replacement object goes out of
    // scope.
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
  // Taken before close, which may itself change errno and hide why the flush failed.
  const int flushError = errno;
  file->close();
  if (!flushed)
    reason = systemError(flushError);
  return flushed;
}

QString commitFailure(CKrFileReplacement::Result result, int error)
{
  switch (result)
  {
  case CKrFileReplacement::kTargetChanged: return QStringLiteral("the file under the copy's name changed meanwhile");
  case CKrFileReplacement::kNewFileChanged: return QStringLiteral("the new file was changed by someone else");
  default: return systemError(error);
  }
}
} // namespace

bool CKrRecoveryCopy::Write(OdDbDatabase* database, const QString& path, QString* reason, const QString& drawing)
{
  QString why;
  bool written = false;
  if (!database || path.isEmpty())
    why = QStringLiteral("no drawing or no name");
  else
  {
    CKrFileReplacement replacement(path);
    // No more readable than the drawing: the file a link of the drawing names.
    const QString model = CKrFileReplacement::LinkTarget(drawing);
    // A drawing without a regular file passes an empty model, as there is no mode or group to take
    // over.
    if (!replacement.Create(QFileInfo(model).isFile() ? model : QString()))
      why = systemError(replacement.Error());
    else if (writeTemporary(database, replacement, why))
    {
      const CKrFileReplacement::Result result = replacement.Commit(QString());
      written = result == CKrFileReplacement::kReplaced;
      if (!written)
        why = commitFailure(result, replacement.Error());
    }
  }
  // Success hands back an empty text, so an older message in the caller's string does not survive.
  if (reason)
    *reason = why;
  return written;
}
