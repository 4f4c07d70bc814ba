// Writing a drawing to its file. The drawing goes to a new file of its own
// beside the target first; only a complete, flushed file is moved over the
// target, in one rename, and only while the target is still the file that was
// there when the save began, so a failure at any step (or another save to the
// same name) leaves the file as it was, and the save says so.
#include "KrDatabaseImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrFileLockManager.h>
#include <kernel/KrFileReplacement.h>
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

#include <maker/KrDrawingPainter.h>
#include <maker/KrObjectAnnotationContext.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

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

// The reason of a failed write: the file and what the system said.
QString writeError(const QString& file, int code)
{
  return tr("File write error: %1: %2").arg(QDir::toNativeSeparators(file), systemError(code));
}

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

// The temporary file under the target's name: the kit takes the name of the
// stream it wrote as the drawing's file name.
class TargetNamedFileBuf : public OdFileBuf
{
public:
  OdString fileName() override { return m_target; }
  OdString m_target;
};

// A drawing whose extents were never found (the header's "nothing", min
// above max) saves those of its model space's objects, when it has any.
void fillUnsetExtents(OdDbDatabase* db)
{
  if (!(db->getEXTMIN().x > db->getEXTMAX().x))
    return;
  const OdGeExtents3d extents = CKrDrawingPainter::ModelSpaceExtents(db);
  if (!extents.isValidExtents())
    return;
  db->setEXTMIN(extents.minPoint());
  db->setEXTMAX(extents.maxPoint());
}

// Writes through the kit into the new file; false with the reason.
bool writeThroughKit(OdDbDatabase* db, CKrFileReplacement& replacement, const CKrString& target, int type,
                     int version, QString& reason)
{
  OdSmartPtr<TargetNamedFileBuf> file = OdRxObjectImpl<TargetNamedFileBuf>::createObject();
  file->m_target = target.toOdString();
  const QString temporary = replacement.TemporaryPath();
  if (!file->attachForWrite(replacement.TakeDescriptor(), CKrString(temporary).toOdString()))
  {
    reason = writeError(temporary, errno);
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
      fillUnsetExtents(db);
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
    reason = writeError(temporary, flushError);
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

// The backup name, unless there is to be none or the drawing is its own
// backup name.
QString backupOf(const QString& target, const QString& backup, bool noBackup)
{
  const QFileInfo targetInfo(target);
  if (noBackup || !targetInfo.isFile())
    return QString();
  const QFileInfo backupInfo(backup);
  if (backupInfo.exists() && backupInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
    return QString();
  return backup;
}

// Whether a lock on the target still lets the save replace it: none, or one
// that only other users hold.
bool lockAllowsSave(const CKrString& target)
{
  CKrFileLockManager* locks = CKrFileLockManager::Instance();
  return !locks->isLockedElsewhere(target) || locks->isLockedByOtherUsersOnly(target);
}

bool lockAllowsSaveOf(const QString& target) { return lockAllowsSave(CKrString(target)); }

// Whether the writer left something in the new file.
bool holdsData(const QString& temporary)
{
  struct stat st;
  return ::lstat(QFile::encodeName(temporary).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// Moves the new file over the target in one step; false with the reason.
bool moveIntoPlace(CKrFileReplacement& replacement, const QString& target, const QString& backup, QString& reason)
{
  if (!holdsData(replacement.TemporaryPath()))
  {
    reason = tr("The new file was not written.");
    return false;
  }
  switch (replacement.Commit(backup, lockAllowsSaveOf))
  {
  case CKrFileReplacement::kReplaced:
    return true;
  case CKrFileReplacement::kTargetChanged:
    reason = tr("%1 was replaced or opened by another program while the drawing was being saved; "
                "it is left as it is.")
                 .arg(QDir::toNativeSeparators(target));
    return false;
  case CKrFileReplacement::kNewFileChanged:
    reason = tr("The new file %1 was changed by someone else before it could replace the drawing.")
                 .arg(QDir::toNativeSeparators(replacement.TemporaryPath()));
    return false;
  default:
    reason = writeError(target, replacement.Error());
    return false;
  }
}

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
// What the steps of a save share: the drawing, its own file data and the
// state to put back, the working copy with the target and its files, and the
// events around the write.
struct SaveState
{
  SaveState(CKrDatabaseImpl* database, CKrFileData* ownData, const CKrFileData* fileData, bool withoutBackup)
      : db(database), own(ownData), requested(fileData), noBackup(withoutBackup)
  {
  }

  CKrDatabaseImpl* db;
  CKrFileData* own;
  const CKrFileData* requested;
  bool noBackup;
  bool wasReadOnly = false;
  bool ownWasLocked = false;
  CKrFileDataPtr work;
  CKrString target;
  QString targetPath;
  QString backup;
  std::unique_ptr<CKrFileReplacement> replacement;
  int type = 0;
  int version = 0;
  int writeVersion = 0;
  OdRxEventImplPtr events;
  bool layerStates = false;
  bool saved = false;
};

// A read-only drawing is saved only under another name, and then as writable.
bool acceptReadOnly(SaveState& save)
{
  save.wasReadOnly = save.own->IsReadOnly();
  if (!save.wasReadOnly)
    return true;
  if (!save.requested || cleanNative(save.requested->GetFileName())
                                 .compare(cleanNative(save.own->GetFileName()), Qt::CaseInsensitive) == 0)
    return false;
  save.own->SetReadOnly(false);
  return true;
}

bool takeTarget(SaveState& save)
{
  save.work = CKrFileData::Create(CKrString());
  save.work->CopyFrom(save.requested ? save.requested : save.own);
  save.target = save.work->GetFileName();
  if (!save.target.isEmpty())
    return true;
  save.own->SetReadOnly(save.wasReadOnly);
  return false;
}

// The drawing lets go of its own lock; a target that another session of the
// user holds is not replaced.
bool lockTarget(SaveState& save)
{
  save.ownWasLocked = save.own->IsLocked();
  if (save.ownWasLocked)
    save.own->Lock(false);
  const bool elsewhere = save.work->IsLockedElsewhere();
  // Anyone who can read a file can lock it: only the user's own sessions stop the save.
  if (elsewhere && CKrFileLockManager::Instance()->isLockedByOtherUsersOnly(save.target))
  {
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->WriteLine(CKrString(tr("%1 is locked by another user; it is saved all the same.")
                                   .arg(QDir::toNativeSeparators(save.target.toQString()))));
  }
  else if (elsewhere)
  {
    save.own->SetReadOnly(save.wasReadOnly);
    if (save.ownWasLocked)
      save.own->Lock(true);
    showMessage(tr("%1 exists and is open\nfor editing in another session or by another user\nand cannot be replaced.")
                    .arg(save.target.toQString()),
                CKrSystemServices::kMbIconInformation);
    return false;
  }
  save.work->Lock(true);
  return true;
}

void prepareFiles(SaveState& save)
{
  // Through a link of the user's the file it names is saved, and the link stays.
  save.targetPath = CKrFileReplacement::LinkTarget(save.target.toQString());
  save.backup = backupName(CKrString(save.targetPath));
  // The file the target names now is the one the save may replace.
  save.replacement = std::make_unique<CKrFileReplacement>(save.targetPath);
  save.type = save.work->GetFileType();
  save.version = reportedVersion(*save.work);
  save.writeVersion = save.work->GetDwgVersion();
  if (save.writeVersion < OdDb::kDHL_1009)
    save.writeVersion = CKrFileData::kDefaultDwgVersion;
}

void prepareEvents(SaveState& save)
{
  save.events = editorEvents();
  if (save.events)
    CKrEditorReactor::AllowVeto(save.events->reactors());
  save.layerStates = CKrLayErpHandler::GetItemsCount(save.db) != 0;
  if (save.layerStates)
    CKrLayErpHandler::onBeginSave(save.db);
}

// Writes the temporary file and moves it over the target, unless a reactor
// vetoes the save; a failure with a reason is reported.
void writeAndReplace(SaveState& save)
{
  CKrDatabaseImpl* db = save.db;
  CKrObjectAnnotationContext::ValidateAndFixANNOTATIVEDWG(db);
  if (save.events)
    save.events->fire_beginSave(db, save.target.toOdString());
  fireBeginSaveEx(save.events.get(), db, save.target.toOdString(), save.type, save.version);
  if (save.events && CKrEditorReactor::IsVeto(save.events->reactors()))
    return;
  // A FIFO or a device at the end of the name is no drawing file to
  // replace (as opening refuses it).
  if (CKrFileReplacement::IsSpecialFile(save.targetPath))
  {
    reportFailure(save.target, tr("%1 is not a regular file; the drawing is not saved onto it.")
                                   .arg(QDir::toNativeSeparators(save.targetPath)));
    return;
  }
  QString reason;
  CKrFileReplacement& replacement = *save.replacement;
  bool written = replacement.Create();
  if (!written)
    reason = writeError(save.targetPath, replacement.Error());
  else if (isKitWrite(save.type))
    written = writeThroughKit(db, replacement, save.target, save.type, save.writeVersion, reason);
  else
  {
    ::close(replacement.TakeDescriptor()); // the hub's writer opens the file by its name
    written = writeThroughIO(db, replacement.TemporaryPath(), save.type, save.work->GetFlxVersion());
  }
  save.work->Lock(false);
  if (written)
  {
    db->setDWGTITLED(true);
    written = moveIntoPlace(replacement, save.targetPath, backupOf(save.targetPath, save.backup, save.noBackup),
                            reason);
  }
  else if (reason.isEmpty() && isKitWrite(save.type))
    reason = tr("The new file was not written.");
  save.saved = written;
  if (!save.saved && !reason.isEmpty())
    reportFailure(save.target, reason);
}

// An exception out of the write: everything is put back before it goes on.
void abandonSave(SaveState& save)
{
  save.work->Lock(false);
  save.replacement->Discard();
  if (save.events)
    save.events->fire_abortSave(save.db);
  if (save.layerStates)
    CKrLayErpHandler::onEndSave(save.db);
  save.own->SetReadOnly(save.wasReadOnly);
  if (save.ownWasLocked && !save.wasReadOnly)
    save.own->Lock(true);
}

void finishEvents(SaveState& save)
{
  if (save.saved)
  {
    if (save.events)
      save.events->fire_saveComplete(save.db, save.target.toOdString());
  }
  else
  {
    save.replacement->Discard();
    if (save.events)
      save.events->fire_abortSave(save.db);
  }
  if (save.layerStates)
    CKrLayErpHandler::onEndSave(save.db);
}

// After a save the drawing holds the lock of the file it names; after a
// failure the lock it held before.
void updateOwnFileData(SaveState& save)
{
  CKrFileData* own = save.own;
  if (save.saved && save.requested)
  {
    own->CopyFrom(save.requested);
    own->SetReadOnly(!odSystemServices()->accessFile(save.target.toOdString(), Oda::kFileWrite));
  }
  else if (!save.saved)
    own->SetReadOnly(save.wasReadOnly);
  if (!own->IsReadOnly() && (save.saved || save.ownWasLocked))
    own->Lock(true);
}
} // namespace

bool CKrDatabaseImpl::SaveFile(const CKrFileData* fileData, bool noBackup)
{
  CKrIncrementalTimerHelper timer(L"CKrDatabaseImpl::SaveFile");
  SaveState save(this, m_pFileData.get(), fileData, noBackup);
  // Each check that refuses the save has put the drawing's state back.
  for (bool (*check)(SaveState&) : {acceptReadOnly, takeTarget, lockTarget})
    if (!check(save))
      return false;
  prepareFiles(save);
  prepareEvents(save);
  try
  {
    writeAndReplace(save);
    save.work->Lock(false);
  }
  catch (...)
  {
    abandonSave(save);
    throw;
  }
  finishEvents(save);
  updateOwnFileData(save);
  return save.saved;
}
