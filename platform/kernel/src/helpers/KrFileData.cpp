/*
 * Describes a drawing file by name, type, versions and flags, and can hold a lock on it through
 * the shared lock manager. The lock belongs to the object, ends with it and is not copied.
 */
#include <kernel/KrFileData.h>
#include <kernel/KrFileLockManager.h>

#include <atomic>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(CKrFileData, OdRxObject)

CKrFileDataPtr CKrFileData::Create(const CKrString& fileName)
{
  CKrFileDataPtr data(new OdRxObjectImpl<CKrFileData>, kOdRxObjAttach);
  data->m_fileName = fileName;
  return data;
}

CKrString CKrFileData::GetAutoName()
{
  // Shared by the whole process; the first name is Drawing1.dxf.
  static std::atomic<int> counter{0};
  return CKrString::formatted(L"Drawing%d.dxf", ++counter);
}

CKrFileData::~CKrFileData() { Lock(false); }

void CKrFileData::SetFileName(const CKrString& fileName)
{
  // A lock covers only the old name, so a rename drops it and the caller must lock again.
  if (m_locked && fileName != m_lockedName)
    Lock(false);
  m_fileName = fileName;
}

void CKrFileData::CopyFrom(const CKrFileData* other)
{
  if (!other || other == this)
    return;
  SetFileName(other->m_fileName);
  m_fileType = other->m_fileType;
  m_dwgVersion = other->m_dwgVersion;
  m_flxVersion = other->m_flxVersion;
  m_readOnly = other->m_readOnly;
  m_saveAs = other->m_saveAs;
}

void CKrFileData::copyFrom(const OdRxObject* pSource)
{
  const CKrFileData* other = pSource && pSource->isKindOf(desc()) ? static_cast<const CKrFileData*>(pSource) : nullptr;
  if (!other)
    throw OdError(eNotThatKindOfClass);
  CopyFrom(other);
}

bool CKrFileData::Lock(bool lock)
{
  // Repeated calls change nothing, so an object counts as one holder at most.
  if (lock == m_locked)
    return true;
  if (lock)
  {
    if (m_fileName.isEmpty() || !CKrFileLockManager::Instance()->lock(m_fileName))
      return false;
    m_locked = true;
    // Remembered so that the later unlock names the file that was locked.
    m_lockedName = m_fileName;
    return true;
  }
  CKrFileLockManager::Instance()->unlock(m_lockedName);
  m_locked = false;
  m_lockedName.empty();
  return true;
}

bool CKrFileData::IsLockedElsewhere() const
{
  return !m_fileName.isEmpty() && CKrFileLockManager::Instance()->isLockedElsewhere(m_fileName);
}
