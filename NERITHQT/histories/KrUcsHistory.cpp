/*
 * Keeps earlier coordinate systems in two stacks and picks one by the space active at each call.
 * The stack operations first run ValidateHistory, so that the newest entry is checked for an
 * erased record before it is used.
 */
#include "KrUcsHistory.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrUtils.h>

CKrUCSHistory::CKrUCSHistory(CKrDatabase* database) : m_pDatabase(database)
{
  if (m_pDatabase)
    m_pDatabase->addReactor(this);
}

CKrUCSHistory::~CKrUCSHistory()
{
  if (m_pDatabase)
    m_pDatabase->removeReactor(this);
}

// The stacks are mutable because const queries such as IsEmpty also repair entries in place.
std::deque<CKrCCSInfo>& CKrUCSHistory::ActiveStack() const
{
  return CKrUtils::IsModelModeActive(m_pDatabase) ? m_modelStack : m_paperStack;
}

void CKrUCSHistory::ValidateHistory() const
{
  std::deque<CKrCCSInfo>& stack = ActiveStack();
  while (!stack.empty())
  {
    CKrCCSInfo& newest = stack.back();
    const OdDbObjectId named = newest.GetNamedCCS();
    if (named.isNull() || !named.isErased())
      return;
    // The loop then looks again, since the repaired entry may name another record that is erased
    // too.
    newest.Validate();
    // A repair that leaves the erased record named would never end.
    if (newest.GetNamedCCS() == named)
      return;
  }
}

bool CKrUCSHistory::IsEmpty() const
{
  ValidateHistory();
  return ActiveStack().empty();
}

CKrCCSInfo* CKrUCSHistory::Top()
{
  ValidateHistory();
  std::deque<CKrCCSInfo>& stack = ActiveStack();
  return stack.empty() ? nullptr : &stack.back();
}

void CKrUCSHistory::Pop()
{
  ValidateHistory();
  std::deque<CKrCCSInfo>& stack = ActiveStack();
  if (!stack.empty())
    stack.pop_back();
}

void CKrUCSHistory::Push(CKrHistoryItem& item)
{
  ValidateHistory();
  const CKrCCSInfo* info = dynamic_cast<const CKrCCSInfo*>(&item);
  if (!info)
    return;
  std::deque<CKrCCSInfo>& stack = ActiveStack();
  // Only the newest entry is compared: pushing A, A keeps one entry, while A, B, A keeps three.
  if (!IsEmpty() && stack.back() == *info)
    return;
  stack.push_back(*info);
}

int CKrUCSHistory::GetStackDepth() const
{
  ValidateHistory();
  return int(ActiveStack().size());
}

void CKrUCSHistory::headerSysVarWillChange(const OdDbDatabase*, const OdString&) {}
