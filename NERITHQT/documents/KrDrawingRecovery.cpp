/*
 * Reads a damaged drawing back as a database, picking one of three readers by the file's
 * extension, or by a guess from the file when the extension is unfamiliar. One file data object
 * travels the whole path: the entry function sets name and read-only state, the reader's branch
 * adds type and version, and the result is copied into the database's own record. A reader that
 * fails gives null and a thrown OdError is turned into null too, so a caller need only test the
 * pointer.
 */
#include "KrDrawingRecovery.h"

#include "files/KrDrawingFormat.h"

#include "documents/KrAuditInfoOnlyToFile.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIO.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrDatabase", text); }

void reportUnrecoverable()
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->MessageBox(CKrString(tr("Unable to recover drawing file")), CKrString(tr("Recover Drawing")), 0);
}

QString extensionOf(const CKrString& fileName)
{
  static const QRegularExpression drawing(QStringLiteral("dwg|dxf|dwt|flx|qcd|shp|dws"),
                                          QRegularExpression::CaseInsensitiveOption);
  // Lower case because the comparisons with "dwg", "dxf" and their kinds are case-sensitive:
  // "Plan.DWG" gives "dwg".
  QString extension = QFileInfo(fileName.toQString()).suffix().toLower();
  if (!drawing.match(extension).hasMatch())
  {
    // A failed guess keeps the suffix as it is; it may still be the program's own extension, which
    // is compared later.
    QString guessed;
    if (KrGuessDrawingFormat(fileName.toQString(), guessed))
      extension = guessed;
  }
  return extension;
}

CKrIO* hubIO()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrIO() : nullptr;
}

// The kit's recovery, with the audit log beside the drawing when AUDITCTL asks for one.
OdDbDatabasePtr recoverThroughKit(const CKrString& fileName, const CKrString& password, CKrFileData* fileData,
                                  CKrDocument* document)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* services = hub ? hub->GetHostAppServices() : nullptr;
  OdRxSystemServices* system = hub && hub->GetSystemServices() ? hub->GetSystemServices() : odSystemServices();
  // Past this check hub is not null either, since services came from it; the calls through hub
  // below rely on that.
  if (!services)
    return OdDbDatabasePtr();
  // An OdError thrown from here on is caught in KrRecoverDrawing, which shows the message instead
  // of reportUnrecoverable below.
  OdStreamBufPtr file =
      system->createFile(fileName.toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
  CKrAuditInfoOnlyToFile audit;
  QFile log;
  if (services->getAUDITCTL() != 0)
  {
    const QFileInfo info(fileName.toQString());
    // Only the last suffix is dropped: "plan.v2.dwg" logs to "plan.v2.adt". An earlier log is
    // overwritten, and if the log cannot be opened the recovery runs without it.
    log.setFileName(info.absolutePath() + QDir::separator() + info.completeBaseName() + QStringLiteral(".adt"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
      audit.setOutputFile(&log);
  }
  OdDbDatabasePtr db = services->recoverFile(file, &audit, password.toOdString());
  if (db.isNull())
    reportUnrecoverable();
  // The audit is still used for the printed report, so it is parted from the log before the log is
  // closed.
  audit.setOutputFile(nullptr);
  log.close();
  hub->AuditPrintReport(&audit, CKrString());
  hub->WriteLine(CKrString(), document);
  if (!db.isNull())
    fileData->SetDwgVersion(int(db->originalFileVersion()));
  return db;
}

OdDbDatabasePtr recoverByExtension(const QString& extension, const CKrString& fileName, const CKrString& password,
                                   CKrFileData* fileData, CKrDocument* document)
{
  if (extension == QLatin1String("dwg") || extension == QLatin1String("dxf") || extension == QLatin1String("dwt") ||
      extension == QLatin1String("dws"))
  {
    // A "dwt" template is recorded as an ordinary DWG.
    fileData->SetFileType(extension == QLatin1String("dxf")   ? CKrFileData::kDXF
                          : extension == QLatin1String("dws") ? CKrFileData::kDWS
                                                              : CKrFileData::kDWG);
    return recoverThroughKit(fileName, password, fileData, document);
  }
  CKrResources* resources = GetKrResources();
  // mid(1) drops the first character, so ".abc" is compared as "abc"; an empty result matches
  // nothing.
  const QString ownExtension = resources ? resources->GetOwnFormatExtension().toQString().mid(1) : QString();
  if (resources && resources->IsOwnFormatEnabled() && !ownExtension.isEmpty() &&
      extension.compare(ownExtension, Qt::CaseInsensitive) == 0)
  {
    fileData->SetFileType(CKrFileData::kFLX);
    int version = CKrFileData::kDefaultFlxVersion;
    OdDbDatabasePtr db;
    if (CKrIO* io = hubIO())
      db = io->ReadFLXFile(fileName, version);
    fileData->SetFlxVersion(version);
    return db;
  }
  if (extension == QLatin1String("shp"))
  {
    fileData->SetFileType(CKrFileData::kDWG);
    CKrIO* io = hubIO();
    return io ? io->ReadSHPFile(fileName) : OdDbDatabasePtr();
  }
  // No reader fits: null goes back without a message box.
  return OdDbDatabasePtr();
}
} // namespace

CKrDatabasePtr KrRecoverDrawing(const CKrString& fileName, int flags, const CKrString& password,
                                CKrDocument* document)
{
  CKrFileDataPtr fileData = CKrFileData::Create(CKrString());
  fileData->SetFileName(fileName);
  const bool readOnly = (flags & kKrRecoverReadOnly) != 0;
  if (readOnly)
  {
    fileData->SetReadOnly(true);
    fileData->Lock(false);
  }

  OdDbDatabasePtr read;
  try
  {
    read = recoverByExtension(extensionOf(fileName), fileName, password, fileData, document);
  }
  catch (const OdError&)
  {
    read.release();
    reportUnrecoverable();
  }
  // Null when nothing was read, and also when the database read is not a CKrDatabase.
  CKrDatabasePtr db = CKrDatabase::cast(read.get());
  if (db.isNull())
    return db;
  // The input file is let go before the lock is asked for below.
  db->closeInput();
  if (CKrFileData* own = db->GetFileData())
  {
    // The copy comes before the lock, so the lock is asked for on a record that already holds the
    // file's data.
    own->CopyFrom(fileData);
    if (!readOnly)
      own->Lock(true);
  }
  if (document)
    document->AttachDatabase(db);
  return db;
}
