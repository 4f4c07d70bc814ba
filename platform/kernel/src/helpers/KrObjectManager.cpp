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

namespace
{
std::map<OdDbObjectId, std::unique_ptr<CKrObjectCache>>& containers()
{
  static std::map<OdDbObjectId, std::unique_ptr<CKrObjectCache>> all;
  return all;
}
}

int CKrObjectCacheItem::RegisterType()
{
  static int last = 0;
  return ++last;
}

CKrObjectCache* CKrObjectCache::Get(const OdDbObject* pObject)
{
  const OdDbObjectId id = pObject ? pObject->objectId() : OdDbObjectId();
  if (id.isNull())
    return nullptr;
  std::unique_ptr<CKrObjectCache>& slot = containers()[id];
  if (!slot)
    slot.reset(new CKrObjectCache);
  return slot.get();
}

CKrObjectCacheItem* CKrObjectCache::GetItem(int type) const
{
  for (const auto& item : m_items)
    if (item->GetType() == type)
      return item.get();
  return nullptr;
}

CKrObjectCacheItem* CKrObjectCache::AddCacheItem(CKrObjectCacheItem* item)
{
  if (!item)
    return nullptr;
  if (CKrObjectCacheItem* present = GetItem(item->GetType()))
  {
    delete item;
    return present;
  }
  m_items.emplace_back(item);
  return item;
}

size_t CKrObjectCache::Count() { return containers().size(); }

void CKrObjectCache::Reset(const OdDbObject* pObject)
{
  if (!pObject)
    return;
  const OdDbObjectId id = pObject->objectId();
  auto it = id.isNull() ? containers().end() : containers().find(id);
  if (it != containers().end())
  {
    // taken out first: an item's reset may reach other containers
    std::unique_ptr<CKrObjectCache> container = std::move(it->second);
    containers().erase(it);
    for (const auto& item : container->m_items)
      item->Reset(pObject);
  }
  CKrObjectManager* pManager = CKrObjectManager::GetObjectManager();
  if (pManager)
    pManager->ResetObj(pObject, id, -1);
}
