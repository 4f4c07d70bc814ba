#include "zptcore/ZPTSelectionSets.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSelectionSet.h>

#include <algorithm>

int CZPTSelectionSets::AddSS(CKrSelectionSet* set)
{
  if (!set)
    return kKrResultNormal;
  auto found = m_counts.find(set);
  if (found != m_counts.end())
    ++found->second;
  else
  {
    m_counts.emplace(set, 0);
    m_order.push_back(set);
  }
  return kKrResultNormal;
}

CKrSelectionSet* CZPTSelectionSets::GetSS(const zpt_name name) const
{
  CKrSelectionSet* set = CKrAPI::GetSSPtr(name);
  return set && m_counts.count(set) ? set : nullptr;
}

int CZPTSelectionSets::RemoveSS(const zpt_name name)
{
  CKrSelectionSet* set = GetSS(name);
  return set ? RemoveSS(set) : kKrResultError;
}

int CZPTSelectionSets::RemoveSS(CKrSelectionSet* set)
{
  auto found = set ? m_counts.find(set) : m_counts.end();
  if (found == m_counts.end())
    return kKrResultError;
  if (found->second > 1)
  {
    --found->second;
    return kKrResultNormal;
  }
  m_counts.erase(found);
  m_order.erase(std::find(m_order.begin(), m_order.end(), set));
  set->Dispose();
  return kKrResultNormal;
}

CKrSelectionSet* CZPTSelectionSets::GetSSByIndex(unsigned index) const
{
  return index < m_order.size() ? m_order[index] : nullptr;
}

int CZPTSelectionSets::ssinc(const zpt_name name)
{
  CKrSelectionSet* set = GetSS(name);
  if (!set)
    return kKrResultError;
  ++m_counts[set];
  return kKrResultNormal;
}

int CZPTSelectionSets::ssdec(const zpt_name name)
{
  CKrSelectionSet* set = GetSS(name);
  if (!set)
    return kKrResultError;
  --m_counts[set];
  return kKrResultNormal;
}

int CZPTSelectionSets::RemoveFromAll(const zpt_name entity, const OdDbDatabase* database)
{
  OdDbObjectId id;
  if (CKrAPI::GetObjectId(entity, id, database) != kKrResultNormal || id.isNull())
    return kKrResultError;
  // Every set must hold the entity; the check comes first, so that a failure
  // changes nothing whatever the order of the sets.
  std::vector<CKrSelectionSetImpl*> holders;
  for (const auto& entry : m_counts)
  {
    CKrSelectionSetImpl* impl = ss_impl(entry.first);
    if (!impl || !impl->Contains(id))
    {
      if (CKrDatabase* lacking = impl ? dynamic_cast<CKrDatabase*>(impl->GetKrDatabase()) : nullptr)
        lacking->setERRNO(2);
      return kKrResultError;
    }
    holders.push_back(impl);
  }
  OdDbObjectIdArray ids;
  ids.push_back(id);
  for (CKrSelectionSetImpl* impl : holders)
  {
    const bool removing = impl->IsRemoveMode();
    impl->SetRemoveMode(true);
    impl->SetIdArrayImpl(ids, true);
    impl->SetRemoveMode(removing);
  }
  return kKrResultNormal;
}

void CZPTSelectionSets::Clear()
{
  std::vector<CKrSelectionSet*> sets;
  sets.swap(m_order);
  m_counts.clear();
  for (CKrSelectionSet* set : sets)
  {
    set->Clear();
    set->Dispose();
  }
}
