/*
 * Extends the kit's database with undo labels, a user timer, purge blocks and file locking.
 * StartUndoRecord writes label records into the undo filer, and applyPartialUndo later reads a
 * record's id and routes it to the label player, the reference-edit code, a variable's setter or
 * the kit. The two share m_lastUndoRecordName, which decides whether a zoom or pan step joins the
 * one before. Playing back a label also writes its counterpart for the opposite direction.
 */
#include "KrDatabaseImpl.h"

#include "KrDatabaseHistoryImpl.h"
#include "KrRecentlyErasedImpl.h"
#include "KrRefEditUndo.h"

#include <documents/KrVariableImplDrawing.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/DbHostAppServices.h>
#include <kit/KrExtensions.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <new>

namespace
{
OdRxObjectPtr makeDatabase()
{
  // The new object already carries one reference; attaching takes that one over instead of adding
  // a second that nobody would release.
  return OdRxObjectPtr(static_cast<OdRxObject*>(new CKrDatabaseImpl), kOdRxObjAttach);
}

bool contains(const CKrString& name, const wchar_t* text) { return name.find(text) >= 0; }
} // namespace

ODRX_DEFINE_MEMBERS2(CKrDatabaseImpl, CKrDatabase, makeDatabase, L"", L"")

bool IsZoomCommand(const CKrString& name)
{
  return contains(name, L"INTELLIZOOM") || contains(name, L"INTELLI3DMOUSE");
}

// INTELLI3DMOUSE counts as zoom and as pan, so such a step also merges silently with a zoom step
// before it.
bool IsPanCommand(const CKrString& name) { return contains(name, L"PAN") || contains(name, L"INTELLI3DMOUSE"); }

bool IsViewCommand(const CKrString& name) { return IsZoomCommand(name) || IsPanCommand(name); }

CKrDatabaseImpl::CKrDatabaseImpl()
    : m_pUnitsFormatter(new CKrUnitsFormatter(this)), m_pFileData(CKrFileData::Create(CKrString())),
      m_pRecentlyErased(new CKrRecentlyErasedImpl),
      m_pHistories(new CKrDatabaseHistoryImpl(this))
{
  m_pRecentlyErased->SetDatabase(this);
  CKrVariableImplDrawing::SetVariablesDefault(this);
  RestartUserTimer();
}

CKrDatabaseImpl::~CKrDatabaseImpl()
{
  // Only a lock on a file open for writing is given back here; a read-only drawing leaves the lock
  // state as it is.
  if (m_pFileData && m_pFileData->IsLocked() && !m_pFileData->IsReadOnly())
    m_pFileData->Lock(false);
}

OdRxObject* CKrDatabaseImpl::queryX(const OdRxClass* pClass) const
{
  // The class itself is answered first, then an extension registered for it, then the base class.
  // The returned pointer carries a reference that the caller must release.
  if (pClass && pClass == desc())
  {
    CKrDatabaseImpl* self = const_cast<CKrDatabaseImpl*>(this);
    self->addRef();
    return self;
  }
  if (pClass && desc())
  {
    OdRxObjectPtr extension = desc()->getX(pClass);
    if (!extension.isNull())
    {
      // The local smart pointer drops its reference on return, so the caller needs one added.
      extension->addRef();
      return extension.get();
    }
  }
  return CKrDatabase::queryX(pClass);
}

OdString CKrDatabaseImpl::getFilename() const
{
  const CKrString name = m_pFileData ? m_pFileData->GetFileName() : CKrString();
  return name.isEmpty() ? OdDbDatabase::getFilename() : name.toOdString();
}

namespace
{
CKrDatabaseReactor* kernelReactor(OdDbDatabaseReactor* pReactor)
{
  // The descriptor is null until the reactor class is registered, and without it there is nothing
  // to cast to.
  if (!pReactor || !CKrDatabaseReactor::desc())
    return nullptr;
  return CKrDatabaseReactor::cast(pReactor).get();
}
} // namespace

void CKrDatabaseImpl::addReactor(OdDbDatabaseReactor* pReactor) const
{
  OdDbDatabase::addReactor(pReactor);
  if (CKrDatabaseReactor* reactor = kernelReactor(pReactor))
    m_krReactors.push_back(reactor);
}

void CKrDatabaseImpl::removeReactor(OdDbDatabaseReactor* pReactor) const
{
  OdDbDatabase::removeReactor(pReactor);
  // Takes out every entry of this reactor, so one removal also undoes repeated additions to this
  // list.
  if (CKrDatabaseReactor* reactor = kernelReactor(pReactor))
    m_krReactors.remove(reactor);
}

bool CKrDatabaseImpl::LockFile(bool lock) { return m_pFileData && m_pFileData->Lock(lock); }

void CKrDatabaseImpl::StartUndoRecord(const CKrString& name)
{
  // Grouping needs the UNDOCTL bit and a view command on both sides. After an INTELLIZOOM step, a
  // second INTELLIZOOM writes nothing, while a PAN adds its label to the step already open. An
  // empty last name matches no view command, so the next command opens a new step.
  if ((getUNDOCTL() & kUndoCtlGroupViews) && IsViewCommand(name) && IsViewCommand(m_lastUndoRecordName))
  {
    // A zoom after a zoom joins the step before; other view steps only label it.
    if (IsZoomCommand(name) && IsZoomCommand(m_lastUndoRecordName))
      return;
    WriteUndoLabel(name);
    m_lastUndoRecordName = name;
    return;
  }
  OdDbDatabase::startUndoRecord();
  WriteUndoLabel(name);
  m_lastUndoRecordName = name;
}

void CKrDatabaseImpl::WriteUndoLabel(const CKrString& name)
{
  assertWriteEnabled(false, true);
  OdDbDwgFiler* filer = undoFiler();
  // Without an undo filer nothing is being recorded, and the label is dropped.
  if (!filer)
    return;
  // PlayUndoLabel reads the id, name and flag in this order, so both must change together. The
  // class address is what applyPartialUndo compares as pClass; true marks the undo side.
  filer->wrAddress(OdDbDatabase::desc());
  filer->wrInt16(kUndoLabelRecord);
  filer->wrString(name.toOdString());
  filer->wrBool(true);
}

void CKrDatabaseImpl::RestartUserTimer()
{
  // One time stamp serves both the stored date and the start of the count, so the two agree. The
  // qualified call goes past this class's own setter and its undo record.
  const OdTimeStamp now(OdTimeStamp::kInitUniversalTime);
  OdDbDatabase::setTDUSRTIMER(OdDbDate(now));
  m_timerStart = now;
  m_elapsedUserTime.setToZero();
}

void CKrDatabaseImpl::ResetTime()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  CKrDocument* active = documents ? documents->GetActiveDocument() : nullptr;
  // Only the drawing of the active document restarts its timer; for others the call does nothing.
  if (!active || active->GetKrDatabase().get() != this)
    return;
  RestartUserTimer();
}

OdTimeStamp CKrDatabaseImpl::getElapsedTime()
{
  // While the timer is off, the value stored last is returned and time does not advance. While it
  // is on, a count started at 10:00 and asked at 10:25 gives 25 minutes.
  if (getUSRTIMER())
  {
    const OdTimeStamp now(OdTimeStamp::kInitUniversalTime);
    m_elapsedUserTime = now - m_timerStart;
  }
  return m_elapsedUserTime;
}

CKrDatabaseHistory* CKrDatabaseImpl::GetDatabaseHistory() { return m_pHistories.get(); }

CKrRecentlyErased* CKrDatabaseImpl::GetRecentlyErased() { return m_pRecentlyErased.get(); }

int CKrDatabaseImpl::BlockPurge(OdDbObjectId id, bool block)
{
  // Blocks do not nest: blocking an id twice and unblocking it once leaves it free.
  if (block)
    m_blockedPurge.insert(id);
  else
    m_blockedPurge.erase(id);
  return kKrResultNormal;
}

OdGsView* CKrDatabaseImpl::GetGsView(OdDbObjectId) const
{
  // The display device does not hand out its views yet: no document's
  // device has a view to offer.
  return nullptr;
}

// --- Partial undo ---

namespace
{
// First and last id of the reference-edit records.
enum { kRefEditFirst = 4614, kRefEditLast = 4617 };

CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}
} // namespace

void CKrDatabaseImpl::applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass)
{
  // With the name emptied, a zoom or pan after an undo opens its own step instead of joining one
  // that was just undone.
  m_lastUndoRecordName = CKrString();
  // Kept so that a record belonging to the kit can be rewound and read again from its first byte.
  // For another class these two bytes need not be an id at all.
  const OdUInt64 start = pFiler->tell();
  const OdInt16 id = pFiler->rdInt16();
  if (id < 4096 || pClass != OdDbDatabase::desc())
  {
    pFiler->seek(OdInt64(start), OdDb::kSeekFromStart);
    OdDbDatabase::applyPartialUndo(pFiler, pClass);
    return;
  }
  if (id == kUndoLabelRecord)
  {
    PlayUndoLabel(pFiler);
    return;
  }
  if (id >= kRefEditFirst && id <= kRefEditLast)
  {
    KrApplyRefEditUndo(this, pFiler, id);
    return;
  }
  // The result is not used: a record that restores nothing is passed over.
  RestoreVariable(id, pFiler);
}

void CKrDatabaseImpl::PlayUndoLabel(OdDbDwgFiler* pFiler)
{
  const OdString name = pFiler->rdString();
  // The flag flips on each playback. A PAN label stored with true prints "Undo PAN" and records
  // false; playing that one prints "Redo PAN" and records true again.
  const bool undoSide = pFiler->rdBool();
  const QString message = QCoreApplication::translate("CKrDatabaseImpl", undoSide ? "\nUndo %1" : "\nRedo %1")
                              .arg(CKrString(name).toQString());
  CKrDbExtension* extension = GetKrDbExtension();
  // While the extension reports a block being undone, only the message is held back; the opposite
  // label below is still recorded.
  if (!extension || !extension->IsUndoingBlock(this))
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->Write(CKrString(message), nullptr);
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* pUndo = undoFiler())
  {
    pUndo->wrAddress(OdDbDatabase::desc());
    pUndo->wrInt16(kUndoLabelRecord);
    pUndo->wrString(name);
    pUndo->wrBool(!undoSide);
  }
}

bool CKrDatabaseImpl::RestoreVariable(OdInt16 id, OdDbDwgFiler* pFiler)
{
  // Every variable record is read whole, also where nothing is restored, so
  // that the filer stands after it.
  if (id < 4098 || id > 4613)
    return false;
  CKrResBufVariant value(0);
  value.Read(pFiler);
  switch (id)
  {
// Restoring goes through the public setter, so a restored variable takes the same path as one set
// by a command.
#define KR_RESTORE_OWN(NAME, TYPE, ID, READONLY) \
  case ID:                                      \
    set##NAME(value.as<TYPE>());                \
    return true;
// A read-only computed variable has had its value read by now but is not set.
#define KR_RESTORE_COMPUTED(NAME, TYPE, ID, READONLY) \
  case ID:                                           \
    if (READONLY)                                    \
      return false;                                  \
    set##NAME(value.as<TYPE>());                     \
    return true;
    KR_DRAWING_OWN_VARIABLES(KR_RESTORE_OWN)
    KR_DRAWING_COMPUTED_VARIABLES(KR_RESTORE_COMPUTED)
#undef KR_RESTORE_OWN
#undef KR_RESTORE_COMPUTED
  case 4519:
    // The origin and each axis are separate records, so each is restored alone and the kit's other
    // values stay as they are.
    setUCSORG(value.as<OdGePoint3d>());
    return true;
  case 4520:
    setUCSXDIR(value.as<OdGeVector3d>());
    return true;
  case 4521:
    setUCSYDIR(value.as<OdGeVector3d>());
    return true;
  case 4605:
    setDWGCODEPAGE(value.as<OdCodePageId>());
    return true;
  case 4606:
    setTDUCREATE(value.as<OdDbDate>());
    return true;
  case 4607:
    setTDUUPDATE(value.as<OdDbDate>());
    return true;
  case 4608:
    setTDINDWG(value.as<OdDbDate>());
    return true;
  case 4609:
    setTDUSRTIMER(value.as<OdDbDate>());
    return true;
  case 4610:
    setPSTYLEMODE(value.as<bool>());
    return true;
  case 4611:
    setPUCSORG(value.as<OdGePoint3d>());
    return true;
  case 4612:
    setPUCSXDIR(value.as<OdGeVector3d>());
    return true;
  case 4613:
    setPUCSYDIR(value.as<OdGeVector3d>());
    return true;
  default:
    break;
  }
  // The host's variables; fetched anew for each record.
  CKrHostAppServices* host = hostServices();
  // Without host services the value is lost, but it has been read, so the next record is still
  // found.
  if (!host)
    return false;
  switch (id)
  {
// Host variables carry their ids in the table, while the kit's registry variables are numbered
// from 4547 by enumerator: enumerator 3 is id 4550. All ids share one switch, so two entries with
// the same id do not compile.
#define KR_RESTORE_HOST(NAME, TYPE, ID) \
  case ID:                             \
    host->set##NAME(value.as<TYPE>()); \
    return true;
    KR_HOST_APP_VARIABLES(KR_RESTORE_HOST)
#undef KR_RESTORE_HOST
#define KR_RESTORE_KIT(NAME, KIND, ...)                         \
  case kKitRegistryFirst + OdDbHostAppVar::k##NAME:             \
    host->set##NAME(value.as<ODDB_HAV_T_##KIND>());             \
    return true;
    ODDB_HOST_APP_VARS(KR_RESTORE_KIT, KR_RESTORE_KIT)
#undef KR_RESTORE_KIT
  default:
    // The id lies in the range but names no variable known here; its value is already consumed.
    return false;
  }
}
