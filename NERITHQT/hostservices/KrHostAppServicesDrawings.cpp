// Making, reading and recovering drawings, and the repairs applied to them.
#include "documents/KrAuditInfoOnlyToFile.h"
#include "KrHostAppServicesImpl.h"
#include "KrHostMessages.h"

#include "files/KrDrawingFormat.h"
#include <documents/KrDatabaseImpl.h>
#include <documents/KrVariableImplDrawing.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFile.h>
#include <kernel/KrFileData.h>
#include <kernel/KrIO.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemServices.h>
#include <maker/KrCommandsBase.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/DbTableStyle.h>
#include <kit/DbText.h>
#include <kit/DbViewportTable.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>
#include <utility>
#include <vector>

namespace
{
// Reads, recovers, creates and repairs drawings on top of the kit's own host services. A read
// picks its reader by the file's suffix, checks layout names, repairs the table style and
// viewports, then copies the gathered file record into the database. When a kit error stops the
// read, the report to the user also decides whether recovery may be offered, and recovery starts
// again on the same stream. Qualified calls to the kit's base class do the DWG and DXF work, since
// plain virtual calls would come back to these overrides. A null database is the usual sign of a
// failed read or recovery.
const char* const kContext = "CKrDatabase";
// DEBUGMODE bit: read partially and keep the input open.
const int kDebugPartialLoad = 4;
// The decryption error of the kit's encrypted drawings.
const int kDecryptionError = 308;

QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// Gives the title for message boxes; it is empty while the resources are not available, so callers
// need no check of their own.
QString productName()
{
  CKrResources* resources = GetKrResources();
  return resources ? resources->GetProductName().toQString() : QString();
}

// Whether the current profile offers recovery of a damaged drawing; without
// a profile it is offered.
bool tryRecovery(CKrProfileManager* profiles)
{
  // Each link of the chain may be missing, and a null at one step carries through to the last
  // line, where it counts as yes.
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesOpenSave* openSave = preferences ? preferences->OpenSave() : nullptr;
  return !openSave || openSave->GetTryRecovery();
}

// The drawing's own file record, when the database is one of the system's.
CKrFileData* databaseFileData(OdDbDatabase* pDb)
{
  // The cast gives null both for a null database and for one of another class, so callers must
  // test the result before copying or locking.
  CKrDatabase* db = dynamic_cast<CKrDatabase*>(pDb);
  return db ? db->GetFileData() : nullptr;
}

// A kernel file stream opened to share with everyone that holds no file.
bool isUnlockableStream(OdStreamBuf* pStream)
{
  CKrFileBuf* buf = dynamic_cast<CKrFileBuf*>(pStream);
  // All bits of the sharing mask must be set, not just some of them, and a negative descriptor
  // means no file is held. A stream of another class fails the cast and gives false, so readFile
  // still locks its drawing.
  return buf && (buf->getShareMode() & Oda::kShareDenyNo) == Oda::kShareDenyNo && buf->GetDescriptor() < 0;
}

// The built-in suffixes are compared exactly, so the caller must pass the suffix in lower case and
// without its dot: "dwg" matches, "DWG" does not. The program's own suffix is compared without
// regard to case, and an empty one never matches.
bool isDrawingSuffix(const QString& suffix, const QString& ownSuffix)
{
  static const char* const kSuffixes[] = {"dwg", "dwt", "dws", "dxf", "shp"};
  for (const char* known : kSuffixes)
    if (suffix == QLatin1String(known))
      return true;
  return !ownSuffix.isEmpty() && suffix.compare(ownSuffix, Qt::CaseInsensitive) == 0;
}

// Turns undo recording off for the life of a scope. The destructor puts back the state found at
// the start instead of simply turning recording on, so nested scopes work and an exception cannot
// leave recording off.
class UndoRecordingOff
{
public:
  explicit UndoRecordingOff(OdDbDatabase* pDb) : m_pDb(pDb), m_was(pDb->isUndoRecordingDisabled())
  {
    pDb->disableUndoRecording(true);
  }
  ~UndoRecordingOff() { m_pDb->disableUndoRecording(m_was); }
  // A copy would restore the saved state a second time, at the end of some other scope.
  UndoRecordingOff(const UndoRecordingOff&) = delete;
  UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

private:
  // Not owned: the database must outlive this object.
  OdDbDatabase* m_pDb;
  bool m_was;
};
} // namespace

// Defaults and the table style are set only when a default drawing is asked for. A database made
// without one is left as the kit made it, with no variables or styles added here.
OdDbDatabasePtr CKrHostAppServicesImpl::createDatabase(bool createDefaultDrawing, OdDb::MeasurementValue measurement)
{
  OdDbDatabasePtr db = OdDbHostAppServices::createDatabase(createDefaultDrawing, measurement);
  if (createDefaultDrawing)
  {
    // The variables are set only on a database of the program's own class; one of another class
    // skips this step and still gets its table style.
    if (CKrDatabaseImpl* drawing = dynamic_cast<CKrDatabaseImpl*>(db.get()))
      CKrVariableImplDrawing::SetVariablesDefault(drawing);
    AdjustTableStyle(db);
  }
  return db;
}

// Gives a drawing without a current table style the one named Standard, creating it when the
// dictionary lacks it. A null database, or one whose style is already set, is left untouched, so
// repeated calls do no harm.
void CKrHostAppServicesImpl::AdjustTableStyle(OdDbDatabase* pDb)
{
  if (!pDb || !pDb->tablestyle().isNull())
    return;
  // Keeps the repair out of the undo history, so that the user's undo cannot take it back.
  UndoRecordingOff undoOff(pDb);
  // The true argument has the dictionary created if the drawing has none, so there is one to open
  // for write.
  OdDbDictionaryPtr styles = pDb->getTableStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  const OdString standard(L"Standard");
  OdDbObjectId id = styles->getAt(standard);
  // An existing Standard style is reused as it is; replacing it would lose the drawing's own
  // settings.
  if (id.isNull())
  {
    OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(pDb);
    id = styles->setAt(standard, style);
  }
  pDb->setTablestyle(id);
}

// Returns false at the first layout name met twice. readFile turns that into an invalid drawing
// error, which reportReadError treats as one that recovery may help.
bool CKrHostAppServicesImpl::CheckLayoutNames(OdDbDatabase* pDb)
{
  OdDbDictionaryPtr layouts = pDb->getLayoutDictionaryId(true).safeOpenObject();
  std::set<OdString> names;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
    // Inserting into the set reports whether the name was new. With Layout1, Layout2 and Layout1
    // again, the third insertion gives false and the check fails. Entries that are not layouts are
    // passed over.
    if (!layout.isNull() && !names.insert(layout->getLayoutName()).second)
      return false;
  }
  return true;
}

namespace
{
// A sheet without a viewport gets one from the commands library, fitted to
// what the model shows.
void fixEmptySheet(OdDbDatabase* pDb)
{
  // The sheet shown while TILEMODE is 0 is the layout of the paper-space block.
  OdDbObjectId layoutId = pDb->currentLayoutId();
  // The layout of the paper-space block is preferred; the current layout found above stays as the
  // fallback when the block or its layout id is missing.
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(pDb->getPaperSpaceId().openObject().get());
  if (!paper.isNull() && !paper->getLayoutId().isNull())
    layoutId = paper->getLayoutId();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  if (layout.isNull())
    return;
  // A null id means there is no viewport to fit, and the sheet is left as it is.
  const OdDbObjectId viewportId = CKrLayoutControl::FixEmptyLayout(layout->getLayoutName(), pDb, false, nullptr);
  if (viewportId.isNull())
    return;
  OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite);
  if (!viewport.isNull())
  {
    OdAbstractViewPEPtr view = OdAbstractViewPE::cast(viewport.get());
    if (!view.isNull())
      view->zoomExtents(viewport, nullptr, 1.02);
  }
}
} // namespace

// Handles two separate cases. With TILEMODE 0 a sheet is shown, and only its missing viewport is
// dealt with. Otherwise the model is shown, and a single active viewport that does not fill the
// window is stretched over all of it.
void CKrHostAppServicesImpl::CheckViewports(OdDbDatabase* pDb)
{
  if (!pDb->getTILEMODE())
  {
    fixEmptySheet(pDb);
    return;
  }
  if (pDb->getViewportTableId().isNull())
    return;
  OdDbSymbolTablePtr table = pDb->getViewportTableId().safeOpenObject();
  OdDbObjectId active;
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    // Each tile of a split model view has its own record, all with this same name, so the records
    // are counted rather than fetched by name. A count of 2 means two tiles, whose corners must
    // stay as they are.
    if (CKrString(it->getRecord()->getName()).equalNoCase(L"*ACTIVE"))
    {
      active = it->getRecordId();
      ++count;
    }
  }
  if (count != 1)
    return; // none, or a split model view
  OdDbViewportTableRecordPtr view = active.safeOpenObject();
  const OdGePoint2d origin(0.0, 0.0), unit(1.0, 1.0);
  // Corners are fractions of the window, so (0,0) to (1,1) is the whole of it. A view that already
  // fills it is never opened for write and keeps its render mode, while a lone one from (0,0) to
  // (0.5,1) goes on to be widened.
  if (view->lowerLeftCorner().isEqualTo(origin) && view->upperRightCorner().isEqualTo(unit))
    return;
  // The read pointer is let go first, so that the record is not still open for read when it is
  // asked for again for write.
  view.release();
  view = active.safeOpenObject(OdDb::kForWrite);
  view->setLowerLeftCorner(origin);
  view->setUpperRightCorner(unit);
  view->setRenderMode(0);
}

// Recomputes where aligned texts stand from their alignment points, in every named block including
// model and paper space. readByExtension runs it after reading a DXF.
void CKrHostAppServicesImpl::AdjustTexts(OdDbDatabase* pDb)
{
  // What each class met is, found once: a drawing holds few classes.
  enum Kind
  {
    kOther,
    kText,
    kReference
  };
  const OdRxClass* textClass = OdDbText::desc();
  const OdRxClass* referenceClass = OdDbBlockReference::desc();
  std::vector<std::pair<const OdRxClass*, Kind>> kinds;
  // Looks the class up among those already met and runs the slower ancestry test only for a new
  // one. A linear search is enough for a short list.
  const auto kindOf = [&](const OdRxClass* type) {
    for (const auto& known : kinds)
      if (known.first == type)
        return known.second;
    // Derived classes count too: an attribute definition is treated as a text, and a multiple
    // insert as a block reference.
    const Kind kind = type->isDerivedFrom(textClass)        ? kText
                      : type->isDerivedFrom(referenceClass) ? kReference
                                                            : kOther;
    kinds.emplace_back(type, kind);
    return kind;
  };
  OdDbSymbolTablePtr blocks = pDb->getBlockTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecord().get());
    // Anonymous blocks (dimensions, hatches, tables) keep their texts as made.
    if (block.isNull() || block->isAnonymous())
      continue;
    for (OdDbBlockTableRecordIteratorPtr entities = block->newIterator(); !entities->done(); entities->step())
    {
      // Only texts and block references are opened, and only the texts
      // that follow an alignment point are written: the other entities
      // hear nothing.
      const OdDbObjectId id = entities->objectId();
      // The class comes from the id without opening the object, which is what lets the loop skip
      // most kinds of entity cheaply. An id without a class is skipped.
      const OdRxClass* type = id.objectClass();
      if (!type)
        continue;
      const Kind kind = kindOf(type);
      if (kind == kOther)
        continue;
      // openObject gives null for an object that cannot be opened, where safeOpenObject would
      // throw and end the whole pass.
      OdDbObjectPtr entity = id.openObject(OdDb::kForRead);
      if (entity.isNull())
        continue;
      if (kind == kText)
      {
        // The unchecked cast is sound only because kindOf has already shown that the class derives
        // from the text class.
        OdDbText* text = static_cast<OdDbText*>(entity.get());
        // Texts at the left of their base line, aligned or fitted have no
        // alignment point to follow.
        const OdDb::TextHorzMode horizontal = text->horizontalMode();
        // The vertical mode matters only for left texts: left with base is skipped, left with
        // middle goes on. Aligned and fitted texts are skipped whatever their vertical mode.
        if ((horizontal == OdDb::kTextLeft && text->verticalMode() == OdDb::kTextBase) ||
            horizontal == OdDb::kTextAlign || horizontal == OdDb::kTextFit)
          continue;
        // The text was opened for read, and is raised to write only once it is known to need the
        // change.
        text->upgradeOpen();
        text->adjustAlignment(pDb);
        continue;
      }
      OdDbBlockReference* reference = static_cast<OdDbBlockReference*>(entity.get());
      // Attributes belong to their reference and are not listed among the block's entities, so the
      // loop above does not meet them and they are reached from here.
      for (OdDbObjectIteratorPtr attributes = reference->attributeIterator(); !attributes->done(); attributes->step())
      {
        OdDbAttributePtr attribute = OdDbAttribute::cast(attributes->objectId().safeOpenObject(OdDb::kForWrite).get());
        if (!attribute.isNull())
          attribute->adjustAlignment(pDb);
      }
    }
  }
}

// Completes the file record once the drawing is read. The steps run in order: version and
// read-only state are set first and the copy into the database's own record comes last, so that
// the copy holds both. Callers then use the read-only state to decide on locking.
void CKrHostAppServicesImpl::finishRead(OdDbDatabase* pDb, CKrFileData* fileData, const CKrString& fileName,
                                        bool closeInput)
{
  fileData->SetDwgVersion(int(pDb->originalFileVersion()));
  // The file counts as read-only when the system refuses write access to it.
  fileData->SetReadOnly(!odSystemServices()->accessFile(fileName.toOdString(), Oda::kFileWrite));
  // Closing the input has the kit load what is still unread and let go of the stream; a partial
  // load must therefore skip it.
  if (closeInput)
    pDb->closeInput();
  if (CKrFileData* own = databaseFileData(pDb))
    own->CopyFrom(fileData);
}

// Second attempt at a drawing whose normal read failed, made after the user agreed. It writes an
// audit file if AUDITCTL asks for one, reports the result, and finishes the record and the lock as
// a normal read does. Returns null when nothing could be recovered.
OdDbDatabasePtr CKrHostAppServicesImpl::recoverInRead(OdStreamBuf* pStream, const CKrString& fileName,
                                                      CKrFileData* fileData)
{
  // The failed read left the stream at some point inside the file; recovery has to begin at its
  // start.
  pStream->rewind();
  CKrAuditInfoOnlyToFile audit;
  QFile auditFile;
  if (getAUDITCTL() != 0)
  {
    const QFileInfo info(fileName.toQString());
    // The audit file stands beside the drawing and loses only the last suffix: /work/plan.v2.dwg
    // gives /work/plan.v2.adt. An earlier file of that name is overwritten.
    auditFile.setFileName(info.absolutePath() + QDir::separator() + info.completeBaseName() + QStringLiteral(".adt"));
    // If the file cannot be opened, the audit is left without an output file and recovery goes on
    // all the same.
    if (auditFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
      audit.setOutputFile(&auditFile);
  }
  OdDbDatabasePtr db;
  try
  {
    // The base class is named on purpose: the override in this class would choose a reader again,
    // swallow kit errors and repair viewports.
    db = OdDbHostAppServices::recoverFile(pStream, &audit, OdString());
  }
  catch (const OdError&)
  {
    db.release(); // unrecoverable: told below like a recovery that gives nothing
  }
  if (db.isNull())
    KrHostMessageBox(tr("Unable to recover drawing file"), tr("Recover Drawing"), CKrSystemServices::kMbOk);
  // The report is made after a failure as well, so this comes before the return on a null
  // database.
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->AuditPrintReport(&audit, CKrString());
  // The audit is detached before its file closes. It also outlives the file object, which was
  // declared later and is destroyed first, so it must not keep the pointer.
  audit.setOutputFile(nullptr);
  auditFile.close();
  if (db.isNull())
    return db;
  finishRead(db, fileData, fileName, (getDEBUGMODE() & kDebugPartialLoad) == 0);
  CKrFileData* own = databaseFileData(db);
  // Only a drawing that can be written is locked, and finishRead must have run, since it sets the
  // read-only state.
  if (own && !fileData->IsReadOnly())
    own->Lock(true);
  return db;
}

// A manager held by this object wins over the hub's. The result is null when there is neither,
// which tryRecovery takes as recovery being offered.
CKrProfileManager* CKrHostAppServicesImpl::profileManager() const
{
  if (m_pProfiles)
    return m_pProfiles;
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrProfileManager() : nullptr;
}

// Same order as for the profiles: the member first, then the hub. Callers must expect null.
CKrIO* CKrHostAppServicesImpl::readers() const
{
  if (m_pIO)
    return m_pIO;
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrIO() : nullptr;
}

// Chooses the reader by suffix and notes the file type in fileData. The two failures are kept
// apart: supported is false when no reader fits the suffix, while a null database with supported
// true means the reader was absent or gave nothing. Kit errors pass through to readFile.
OdDbDatabasePtr CKrHostAppServicesImpl::readByExtension(OdStreamBuf* pStream, bool allowCPConversion, bool partial,
                                                        CKrFileData* fileData, bool& supported)
{
  const CKrString fileName = fileData->GetFileName();
  const QString suffix = QFileInfo(fileName.toQString()).suffix();
  // The suffix is put in upper case with its dot, so plan.dxf and plan.DXF both become .DXF and
  // the plain comparisons below hold.
  const CKrString extension = suffix.isEmpty() ? CKrString() : CKrString(QStringLiteral(".") + suffix.toUpper());
  CKrResources* resources = GetKrResources();
  CKrIO* io = readers();
  supported = true;
  OdDbDatabasePtr db;
  if (extension == L".DWG" || extension == L".DWT" || extension == L".DWS" || extension == L".DXF")
  {
    fileData->SetFileType(extension == L".DXF"   ? CKrFileData::kDXF
                          : extension == L".DWS" ? CKrFileData::kDWS
                                                 : CKrFileData::kDWG);
    // The base class is named because a virtual call would enter readFile again, which calls this
    // method, without end.
    db = OdDbHostAppServices::readFile(pStream, allowCPConversion, partial, OdString());
    if (extension == L".DXF")
      AdjustTexts(db);
  }
  else if (extension == L".DWF")
  {
    fileData->SetFileType(CKrFileData::kNone);
    if (io)
      db = io->ReadDWFFile(fileName);
  }
  else if (extension == L".SHP")
  {
    fileData->SetFileType(CKrFileData::kSHP);
    if (io)
      db = io->ReadSHPFile(fileName);
  }
  else if (resources && resources->IsOwnFormatEnabled() &&
           (extension.equalNoCase(resources->GetOwnFormatExtension()) || extension == L".QCD"))
  {
    fileData->SetFileType(CKrFileData::kFLX);
    // The version starts at the default, so the record gets a usable value even when there is no
    // reader to call.
    int version = CKrFileData::kDefaultFlxVersion;
    if (io)
      db = io->ReadFLXFile(fileName, version);
    if (!db.isNull())
      db->setCannoscale(db->cannoscale());
    fileData->SetFlxVersion(version);
  }
  else
    supported = false;
  return db;
}

namespace
{
// Tells the user what a read's kit error means; true when recovery may help.
bool reportReadError(const OdError& error)
{
  const QString description = CKrString(error.description()).toQString();
  // Switching on an int lets the plain constant kDecryptionError stand beside the kit's named
  // codes.
  switch (int(error.code()))
  {
  case eInvalidDwgVersion:
    KrHostMessageBox(tr("This version of drawing file is not supported."), productName(),
                     CKrSystemServices::kMbIconCritical);
    return false;
  case eDwgFileIsEncrypted:
  case kDecryptionError:
    KrHostMessageBox(tr("Drawing file is password protected."), productName(), CKrSystemServices::kMbIconCritical);
    return false;
  case eDwgNotRecoverable:
    KrHostWriteLine(tr("Drawing file is not valid. %1").arg(description));
    return false;
  // Errors not listed above are taken as damage. That includes the invalid drawing error readFile
  // throws for repeated layout names.
  default:
    KrHostWriteLine(tr("Unable to open file. Error %1").arg(description));
    return true;
  }
}
} // namespace

// The way in for opening a drawing: read by suffix, check, repair, finish the record, lock. Kit
// errors are caught and end in a message, perhaps a recovery, and a null result if that fails;
// other exceptions are passed on. The caller's partial flag is unnamed and unused, as DEBUGMODE
// decides that.
OdDbDatabasePtr CKrHostAppServicesImpl::readFile(OdStreamBuf* pStream, bool allowCPConversion, bool, const OdString&)
{
  CKrIncrementalTimerHelper timer(L"CKrHostAppServicesImpl::readFile");
  if (!pStream)
    throw OdError(eNullObjectPointer);
  // Holds a reference for the whole call, since recovery needs the stream after the failed read
  // has let go of it.
  OdStreamBufPtr holdStream(pStream);
  const CKrString fileName(pStream->fileName());
  // Only the bit of value 4 counts: DEBUGMODE 5 (4 + 1) loads partially, 3 (2 + 1) does not.
  const bool partial = (getDEBUGMODE() & kDebugPartialLoad) != 0;
  CKrFileDataPtr fileData = CKrFileData::Create(CKrString());
  fileData->SetFileName(fileName);

  OdDbDatabasePtr db;
  bool offerRecovery = false;
  try
  {
    bool supported = true;
    db = readByExtension(pStream, allowCPConversion, partial, fileData, supported);
    if (!supported)
    {
      // The unsupported type has its own message, and returning here keeps the general failure
      // message below from following it.
      KrHostMessageBox(tr("Cannot open selected file type:\n\"%1\"").arg(fileName.toQString()),
                       tr("Unsupported file type"), CKrSystemServices::kMbIconWarning);
      m_progressor.stop();
      return OdDbDatabasePtr();
    }
    if (!db.isNull())
    {
      // Thrown inside the try block, so that repeated names take the same path as an error from
      // the kit.
      if (!CheckLayoutNames(db))
        throw OdError(eInvalidDrawing);
      if (db->tablestyle().isNull())
        AdjustTableStyle(db);
      CheckViewports(db);
      finishRead(db, fileData, fileName, !partial);
      CKrFileData* own = databaseFileData(db);
      // The lock is for a writable drawing whose stream does not already show that it was opened
      // to share and holds no file.
      if (own && !fileData->IsReadOnly() && !isUnlockableStream(pStream))
        own->Lock(true);
    }
  }
  catch (const OdError& error)
  {
    // A database may already exist when a later check throws. Dropping it keeps a bad drawing from
    // being returned and makes the null test below hold.
    db.release();
    offerRecovery = reportReadError(error);
  }
  catch (...)
  {
    db.release();
    KrHostWriteLine(tr("Unable to open file. Please attempt File -> Recover..."));
    m_progressor.stop();
    // An exception that is not the kit's goes on to the caller, with the meter stopped first and
    // no recovery offered.
    throw;
  }

  // Stopped before the question, so that no progress is shown as running while the user decides.
  m_progressor.stop();
  bool recovering = false;
  if (offerRecovery && tryRecovery(profileManager()))
    recovering = KrHostMessageBox(tr("Drawing file requires recovery.\nDo you want to proceed?"), tr("Open Drawing"),
                                  CKrSystemServices::kMbIconWarning | CKrSystemServices::kMbYesNo) ==
                 CKrSystemServices::kIdYes;
  if (recovering)
    db = recoverInRead(pStream, fileName, fileData);
  if (db.isNull())
    KrHostMessageBox(recovering ? tr("Drawing file is not valid") : tr("Unable to open file"), tr("Open Drawing"),
                     CKrSystemServices::kMbIconCritical);
  // Recovery may have started the shared meter again, so it is stopped once more.
  m_progressor.stop();
  return db;
}

// Recovery asked for directly, with the caller's audit and password. Unlike readFile it does not
// throw on a null stream and shows no message itself: each failure by a kit error comes back as a
// null database.
OdDbDatabasePtr CKrHostAppServicesImpl::recoverFile(OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo,
                                                    const OdString& password)
{
  if (!pStream)
    return OdDbDatabasePtr();
  OdStreamBufPtr holdStream(pStream);
  const CKrString fileName(pStream->fileName());
  CKrFileDataPtr fileData = CKrFileData::Create(CKrString());
  fileData->SetFileName(fileName);
  // Lower case is what isDrawingSuffix and the comparisons below expect.
  QString suffix = QFileInfo(fileName.toQString()).suffix().toLower();
  CKrResources* resources = GetKrResources();
  // Drops the leading dot, so an extension such as .abc is compared as abc. Without resources the
  // result is empty and matches nothing.
  const QString ownSuffix = resources ? resources->GetOwnFormatExtension().toQString().mid(1) : QString();
  if (!isDrawingSuffix(suffix, ownSuffix))
  {
    // A drawing under another name (a backup, a copy) is told by its content.
    QString guessed;
    // When the content tells nothing, the old suffix stays, no branch below fits it, and the
    // result is null.
    if (KrGuessDrawingFormat(fileName.toQString(), guessed))
      suffix = guessed;
  }

  OdDbDatabasePtr db;
  try
  {
    if (suffix == QLatin1String("dwg") || suffix == QLatin1String("dwt") || suffix == QLatin1String("dws") ||
        suffix == QLatin1String("dxf"))
    {
      fileData->SetFileType(suffix == QLatin1String("dxf")   ? CKrFileData::kDXF
                            : suffix == QLatin1String("dws") ? CKrFileData::kDWS
                                                             : CKrFileData::kDWG);
      db = OdDbHostAppServices::recoverFile(pStream, pAuditInfo, password);
    }
    else if (resources && resources->IsOwnFormatEnabled() && !ownSuffix.isEmpty() &&
             suffix.compare(ownSuffix, Qt::CaseInsensitive) == 0)
    {
      fileData->SetFileType(CKrFileData::kFLX);
      int version = CKrFileData::kDefaultFlxVersion;
      if (CKrIO* io = readers())
        db = io->ReadFLXFile(fileName, version);
      fileData->SetFlxVersion(version);
    }
    else if (suffix == QLatin1String("shp"))
    {
      fileData->SetFileType(CKrFileData::kDWG);
      if (CKrIO* io = readers())
        db = io->ReadSHPFile(fileName);
    }
    if (db.isNull())
      return db;
    // The input is closed before the record is copied and the viewports repaired, so recovery
    // leaves no partly loaded drawing.
    db->closeInput();
    fileData->SetDwgVersion(int(db->originalFileVersion()));
    if (CKrFileData* own = databaseFileData(db))
      own->CopyFrom(fileData);
    // Drawings of versions without named plot styles follow PSTYLEPOLICY.
    if (db->originalFileVersion() < OdDb::kDHL_1500)
      db->setPSTYLEMODE(getPSTYLEPOLICY() != 0);
    CheckViewports(db);
  }
  catch (const OdError&)
  {
    db.release();
  }
  return db;
}
