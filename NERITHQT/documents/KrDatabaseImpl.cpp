#include "KrDatabaseImpl.h"

#include "KrDatabaseHistoryImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/OdError.h>

#include <new>

namespace
{
OdRxObjectPtr makeDatabase()
{
  return OdRxObjectPtr(static_cast<OdRxObject*>(new CKrDatabaseImpl), kOdRxObjAttach);
}

bool contains(const CKrString& name, const wchar_t* text) { return name.find(text) >= 0; }
} // namespace

ODRX_DEFINE_MEMBERS2(CKrDatabaseImpl, CKrDatabase, makeDatabase, L"", L"")

bool IsZoomCommand(const CKrString& name)
{
  return contains(name, L"INTELLIZOOM") || contains(name, L"INTELLI3DMOUSE");
}

bool IsPanCommand(const CKrString& name) { return contains(name, L"PAN") || contains(name, L"INTELLI3DMOUSE"); }

bool IsViewCommand(const CKrString& name) { return IsZoomCommand(name) || IsPanCommand(name); }

CKrDatabaseImpl::CKrDatabaseImpl()
    : m_pFileData(CKrFileData::Create(CKrString())), m_pHistories(new CKrDatabaseHistoryImpl(this))
{
  RestartUserTimer();
}

CKrDatabaseImpl::~CKrDatabaseImpl()
{
  if (m_pFileData && m_pFileData->IsLocked() && !m_pFileData->IsReadOnly())
    m_pFileData->Lock(false);
}

OdRxObject* CKrDatabaseImpl::queryX(const OdRxClass* pClass) const
{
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
  if (CKrDatabaseReactor* reactor = kernelReactor(pReactor))
    m_krReactors.remove(reactor);
}

bool CKrDatabaseImpl::LockFile(bool lock) { return m_pFileData && m_pFileData->Lock(lock); }

void CKrDatabaseImpl::StartUndoRecord(const CKrString& name)
{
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
  if (!filer)
    return;
  filer->wrAddress(OdDbDatabase::desc());
  filer->wrInt16(kUndoLabelRecord);
  filer->wrString(name.toOdString());
  filer->wrBool(true);
}

void CKrDatabaseImpl::RestartUserTimer()
{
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
  if (!active || active->GetKrDatabase().get() != this)
    return;
  RestartUserTimer();
}

OdTimeStamp CKrDatabaseImpl::getElapsedTime()
{
  if (getUSRTIMER())
  {
    const OdTimeStamp now(OdTimeStamp::kInitUniversalTime);
    m_elapsedUserTime = now - m_timerStart;
  }
  return m_elapsedUserTime;
}

CKrDatabaseHistory* CKrDatabaseImpl::GetDatabaseHistory() { return m_pHistories.get(); }

int CKrDatabaseImpl::BlockPurge(OdDbObjectId id, bool block)
{
  if (block)
    m_blockedPurge.insert(id);
  else
    m_blockedPurge.erase(id);
  return kKrResultNormal;
}

bool CKrDatabaseImpl::setDWGTITLED(bool value)
{
  m_titled = value;
  return true;
}

short CKrDatabaseImpl::getUNDOCTL() const
{
  short bits = m_undoCtl;
  if (!isUndoRecordingDisabled())
    bits |= 1;
  if (isUndoBlockStarted())
    bits |= 8;
  return bits;
}

bool CKrDatabaseImpl::setUNDOCTL(short value)
{
  disableUndoRecording((value & 1) == 0);
  m_undoCtl = value;
  return true;
}

OdGsView* CKrDatabaseImpl::GetGsView(OdDbObjectId) const
{
  // The display device does not hand out its views yet: no document's
  // device has a view to offer.
  return nullptr;
}
