// Writing a drawing to its file. The drawing goes to a temporary file beside
// the target first; only a complete, flushed file is moved over the target,
// in one rename, so a failure at any step leaves the previous file as it was.
#include "KrDatabaseImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIO.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrLayErpHandler.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/DbSummaryInfo.h>
#include <kit/EditorImpl.h>
#include <kit/KrExtensions.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <maker/KrObjectAnnotationContext.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrDatabase", text); }

QString cleanNative(const CKrString& name) { return QDir::toNativeSeparators(QDir::cleanPath(name.toQString())); }

CKrString productName()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* services = hub ? hub->GetHostAppServices() : nullptr;
  return services ? CKrString(services->program()) : CKrString();
}

void showMessage(const QString& text, unsigned int flags)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->MessageBox(CKrString(text), productName(), flags);
}

void reportFailure(const CKrString& target, const QString& reason)
{
  showMessage(tr("Unable to save the drawing to %1.\n%2").arg(target.toQString(), reason),
              CKrSystemServices::kMbIconCritical);
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

// The kit's editor as the event object that fires the save events; null
// when the registry holds some other editor.
OdRxEventImplPtr editorEvents()
{
  OdEditorPtr editor = odedEditor();
  return OdRxEventImplPtr(dynamic_cast<OdRxEventImpl*>(editor.get()));
}

void fireBeginSaveEx(OdRxEventImpl* events, OdDbDatabase* db, const OdString& target, int type, int version)
{
  if (!events)
    return;
  const OdRxEventReactorArray reactors = events->reactors();
  for (unsigned int i = 0; i < reactors.size(); ++i)
    if (CKrEditorReactor* reactor = dynamic_cast<CKrEditorReactor*>(reactors[i].get()))
      reactor->beginSaveEx(db, target, type, version);
}

bool isKitWrite(int type)
{
  switch (type)
  {
  case CKrFileData::kDWG:
  case CKrFileData::kDXF:
  case CKrFileData::kDXFBinary:
  case CKrFileData::kDWT:
  case CKrFileData::kDWS:
    return true;
  default:
    return false;
  }
}

OdDb::SaveType kitSaveType(int type)
{
  return type == CKrFileData::kDXF ? OdDb::kDxf : type == CKrFileData::kDXFBinary ? OdDb::kDxb : OdDb::kDwg;
}

// The extension's name of the file being written and its event switch, put
// back however the write ends.
class WriteFileNameScope
{
public:
  explicit WriteFileNameScope(const CKrString& target) : m_extension(GetKrDbExtension())
  {
    if (!m_extension)
      return;
    m_oldName = m_extension->ActualWriteFileName();
    m_oldSuppress = m_extension->SuppressWriteFileEvents();
    m_extension->ActualWriteFileName() = target.toOdString();
    m_extension->SuppressWriteFileEvents() = true;
  }
  ~WriteFileNameScope()
  {
    if (!m_extension)
      return;
    m_extension->ActualWriteFileName() = m_oldName;
    m_extension->SuppressWriteFileEvents() = m_oldSuppress;
  }
  WriteFileNameScope(const WriteFileNameScope&) = delete;
  WriteFileNameScope& operator=(const WriteFileNameScope&) = delete;

private:
  CKrDbExtension* m_extension;
  OdString m_oldName;
  bool m_oldSuppress = false;
};

// Writes through the kit into the temporary file; false with the reason.
bool writeThroughKit(OdDbDatabase* db, const QString& temporary, const CKrString& target, int type, int version,
                     QString& reason)
{
  OdSmartPtr<OdFileBuf> file = OdRxObjectImpl<OdFileBuf>::createObject();
  if (!file->open(CKrString(temporary).toOdString(), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways))
  {
    reason = systemError(errno);
    return false;
  }
  CKrHostAppServices* services = hostServices();
  const bool dwg = kitSaveType(type) == OdDb::kDwg;
  const bool thumbnail = dwg && services && services->getRASTERPREVIEW();
  const int precision = services ? services->getDXFPREC() : 16;
  {
    WriteFileNameScope scope(target);
    try
    {
      OdDbDatabaseSummaryInfoPtr summary = oddbGetSummaryInfo(db);
      summary->setLastSavedBy(CKrUtilsBase::getUserName().toOdString());
      oddbPutSummaryInfo(summary);
      db->writeFile(file, kitSaveType(type), OdDb::DwgVersion(version), thumbnail, precision);
    }
    catch (const OdError& error)
    {
      reason = CKrString(error.description()).toQString();
      file->close();
      return false;
    }
  }
  const bool flushed = file->flush();
  const int flushError = errno;
  file->close();
  if (!flushed)
    reason = systemError(flushError);
  return flushed;
}

bool writeThroughIO(OdDbDatabase* db, const QString& temporary, int type, int flxVersion)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrIO* io = hub ? hub->GetKrIO() : nullptr;
  if (!io)
    return false;
  const CKrString name(temporary);
  switch (type)
  {
  case CKrFileData::kFLX: return io->WriteFLXFile(db, name, flxVersion);
  case CKrFileData::kDWF: return io->WriteDWFFile(db, name);
  case CKrFileData::kSHP: return io->WriteSHPFile(db, name);
  default: return false;
  }
}

// The previous file kept under the backup name. The target itself stays in
// place (a second name of the same file, or a copy), so that it is still
// there when the new file cannot be moved over it.
void keepBackup(const QString& target, const QString& backup)
{
  const QFileInfo targetInfo(target);
  if (!targetInfo.isFile())
    return;
  const QFileInfo backupInfo(backup);
  if (backupInfo.exists() && backupInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
    return; // the drawing is its own backup name
  QFile::remove(backup);
  if (::link(QFile::encodeName(target).constData(), QFile::encodeName(backup).constData()) == 0)
    return;
  QFile::copy(target, backup);
}

// Moves the new file over the target in one step; false with the reason.
bool moveIntoPlace(const QString& temporary, const QString& target, QString& reason)
{
  if (!QFileInfo(temporary).isFile())
  {
    reason = tr("The new file was not written.");
    return false;
  }
  if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
  {
    reason = systemError(errno);
    return false;
  }
  return true;
}
QString temporaryName(const CKrString& target) { return target.toQString() + QStringLiteral(".tmp"); }

QString backupName(const CKrString& target)
{
  const QFileInfo info(target.toQString());
  QString folder = info.canonicalPath();
  if (folder.isEmpty())
    folder = info.absolutePath();
  return QDir::toNativeSeparators(folder + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".bak"));
}

// The version that the editor reactors hear of.
int reportedVersion(const CKrFileData& fileData)
{
  switch (fileData.GetFileType())
  {
  case CKrFileData::kDWG:
  case CKrFileData::kDXF:
  case CKrFileData::kDXFBinary:
  case CKrFileData::kDWT:
  case CKrFileData::kDWS:
    return fileData.GetDwgVersion();
  case CKrFileData::kFLX:
    return fileData.GetFlxVersion();
  default:
    return 0;
  }
}
} // namespace

bool CKrDatabaseImpl::SaveFile(const CKrFileData* fileData, bool noBackup)
{
  CKrIncrementalTimerHelper timer(L"CKrDatabaseImpl::SaveFile");
  CKrFileData* own = m_pFileData.get();
  const bool wasReadOnly = own->IsReadOnly();
  if (wasReadOnly)
  {
    if (!fileData || cleanNative(fileData->GetFileName()).compare(cleanNative(own->GetFileName()),
                                                                   Qt::CaseInsensitive) == 0)
      return false;
    own->SetReadOnly(false);
  }

  CKrFileDataPtr work = CKrFileData::Create(CKrString());
  work->CopyFrom(fileData ? fileData : own);
  const CKrString target = work->GetFileName();
  if (target.isEmpty())
  {
    own->SetReadOnly(wasReadOnly);
    return false;
  }

  const bool ownWasLocked = own->IsLocked();
  if (ownWasLocked)
    own->Lock(false);

  if (work->IsLockedElsewhere())
  {
    own->SetReadOnly(wasReadOnly);
    if (ownWasLocked)
      own->Lock(true);
    showMessage(tr("%1 exists and is open\nfor editing in another session or by another user\nand cannot be replaced.")
                    .arg(target.toQString()),
                CKrSystemServices::kMbIconInformation);
    return false;
  }
  work->Lock(true);

  const QString targetPath = target.toQString();
  const QString backup = backupName(target);
  const QString temporary = temporaryName(target);
  if (QFileInfo(temporary).isFile())
    QFile::remove(temporary);

  const int type = work->GetFileType();
  const int version = reportedVersion(*work);
  int writeVersion = work->GetDwgVersion();
  if (writeVersion < OdDb::kDHL_1009)
    writeVersion = CKrFileData::kDefaultDwgVersion;

  OdRxEventImplPtr events = editorEvents();
  if (events)
    CKrEditorReactor::AllowVeto(events->reactors());
  const bool layerStates = CKrLayErpHandler::GetItemsCount(this) != 0;
  if (layerStates)
    CKrLayErpHandler::onBeginSave(this);

  bool saved = false;
  try
  {
    CKrObjectAnnotationContext::ValidateAndFixANNOTATIVEDWG(this);
    if (events)
      events->fire_beginSave(this, target.toOdString());
    fireBeginSaveEx(events.get(), this, target.toOdString(), type, version);
    const bool vetoed = events && CKrEditorReactor::IsVeto(events->reactors());
    if (!vetoed)
    {
      QString reason;
      bool written = false;
      if (isKitWrite(type))
        written = writeThroughKit(this, temporary, target, type, writeVersion, reason);
      else
        written = writeThroughIO(this, temporary, type, work->GetFlxVersion());
      work->Lock(false);
      if (written)
      {
        setDWGTITLED(true);
        if (!noBackup)
          keepBackup(targetPath, backup);
        written = moveIntoPlace(temporary, targetPath, reason);
      }
      else if (reason.isEmpty() && isKitWrite(type))
        reason = tr("The new file was not written.");
      saved = written;
      if (!saved && !reason.isEmpty())
        reportFailure(target, reason);
    }
    work->Lock(false);
  }
  catch (...)
  {
    work->Lock(false);
    QFile::remove(temporary);
    if (events)
      events->fire_abortSave(this);
    if (layerStates)
      CKrLayErpHandler::onEndSave(this);
    own->SetReadOnly(wasReadOnly);
    if (ownWasLocked && !wasReadOnly)
      own->Lock(true);
    throw;
  }

  if (saved)
  {
    if (events)
      events->fire_saveComplete(this, target.toOdString());
  }
  else
  {
    if (QFileInfo(temporary).isFile())
      QFile::remove(temporary);
    if (events)
      events->fire_abortSave(this);
  }
  if (layerStates)
    CKrLayErpHandler::onEndSave(this);

  if (saved && fileData)
  {
    own->CopyFrom(fileData);
    own->SetReadOnly(!odSystemServices()->accessFile(target.toOdString(), Oda::kFileWrite));
  }
  else if (!saved)
    own->SetReadOnly(wasReadOnly);
  // After a save the drawing holds the lock of the file it names; after a
  // failure the lock it held before.
  if (!own->IsReadOnly() && (saved || ownWasLocked))
    own->Lock(true);
  return saved;
}
