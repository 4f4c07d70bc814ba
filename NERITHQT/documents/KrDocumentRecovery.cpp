// Opening a drawing with recovery: the kit reads the damaged file back and
// the audit goes to the ".adt" log beside it when AUDITCTL asks for one.
#include "documents/KrDocumentManagerImpl.h"

#include "hostservices/KrAuditInfoOnlyToFile.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// A failed recovery still prints the audit report and attaches nothing; the document then keeps
// what it had. Without host services or a document nothing happens at all.
void CKrDocumentManagerImpl::RecoverDrawing(const CKrString& fileName, OdInt32 flags, const OdString& password,
                                            CKrDocument* document)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!host || !document)
    return;
  const auto tr = [](const char* text) { return CKrString(QCoreApplication::translate("CKrDatabase", text)); };

  CKrAuditInfoOnlyToFile audit;
  QFile log;
  if (host->getAUDITCTL() != 0)
  {
    const QFileInfo info(fileName.toQString());
    // completeBaseName drops only the last suffix: "plan.v2.dwg" logs to "plan.v2.adt" in the same
    // folder. An existing log is overwritten.
    log.setFileName(info.absolutePath() + QDir::separator() + info.completeBaseName() + QStringLiteral(".adt"));
    // If the log cannot be opened, recovery goes on without an output file.
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
      audit.setOutputFile(&log);
  }
  OdSmartPtr<CKrDatabase> database;
  try
  {
    OdStreamBufPtr file = hub->GetSystemServices()->createFile(fileName.toOdString(), Oda::kFileRead,
                                                               Oda::kShareDenyNo, Oda::kOpenExisting);
    database = OdSmartPtr<CKrDatabase>(dynamic_cast<CKrDatabase*>(host->recoverFile(file, &audit, password).get()));
  }
  catch (const OdError&)
  {
    // A kit error from opening or from recovering the file ends up here, and the null database
    // stands for the failure in the steps below.
    database.release();
  }
  if (database.isNull())
    hub->MessageBox(tr("Unable to recover drawing file"), tr("Recover Drawing"), 0);
  // The audit holds a plain pointer to the local log, so it is detached before the file is closed.
  audit.setOutputFile(nullptr);
  log.close();
  hub->AuditPrintReport(&audit, CKrString());
  hub->WriteLine(CKrString(), document);
  if (database.isNull())
    return;
  if (CKrFileData* fileData = database->GetFileData())
  {
    // Bit 2 of the flags asks for read-only: flags of 3 contain it, flags of 1 do not and take the
    // lock with true.
    if (flags & 2)
    {
      fileData->SetReadOnly(true);
      fileData->Lock(false);
    }
    else
      fileData->Lock(true);
  }
  document->AttachDatabase(database);
}
