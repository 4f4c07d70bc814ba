#include <kernel/KrObjectManager.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>

CKrObjectManager* CKrObjectManager::GetObjectManager()
{
  CKrSystemServices* pHub = GetKrSystemServices();
  return pHub ? pHub->GetObjectManager() : nullptr;
}

CKrObjectCtx* CKrObjectManager::InsertObj(const OdDbObject*, const OdDbObjectId& id, CKrObjectCtx* pCtx,
                                          bool* pInserted)
{
  std::unique_ptr<CKrObjectCtx> given(pCtx);
  if (pInserted)
    *pInserted = false;
  if (id.isNull())
    return nullptr;
  auto it = m_records.find(id);
  if (it != m_records.end())
    return it->second.get();
  if (!given)
    given.reset(new CKrObjectCtx);
  if (pInserted)
    *pInserted = true;
  return m_records.emplace(id, std::move(given)).first->second.get();
}

CKrObjectCtx* CKrObjectManager::FindObj(const OdDbObjectId& id) const
{
  auto it = m_records.find(id);
  return it == m_records.end() ? nullptr : it->second.get();
}

void CKrObjectManager::ResetObj(const OdDbObject*, const OdDbObjectId& id, int kind)
{
  auto it = m_records.find(id);
  if (it == m_records.end())
    return;
  if (kind == -1)
    m_records.erase(it);
  else
  {
    it->second->m_flags = 0;
    it->second->m_valid = 0;
  }
}

void CKrObjectCache::Reset(const OdDbObject* pObject)
{
  CKrObjectManager* pManager = CKrObjectManager::GetObjectManager();
  if (pManager && pObject)
    pManager->ResetObj(pObject, pObject->objectId(), -1);
}
