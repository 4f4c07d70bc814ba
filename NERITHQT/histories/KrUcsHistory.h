// The coordinate-system history of a drawing: the previous user coordinate
// systems, one stack for model space and one for paper space.
#pragma once

#include <kernel/KrCCSInfo.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrReactors.h>

#include <deque>

class CKrDatabase;

class CKrUCSHistory : public CKrHistoryStack, public OdStaticRxObject<CKrDatabaseReactor>
{
public:
  // Follows the database's events when one is given.
  explicit CKrUCSHistory(CKrDatabase* database);
  ~CKrUCSHistory() override;
  CKrUCSHistory(const CKrUCSHistory&) = delete;
  CKrUCSHistory& operator=(const CKrUCSHistory&) = delete;

  // Each operation works on the stack of the space active at the time.
  bool IsEmpty() const override;
  // The newest entry; null when the stack is empty.
  CKrCCSInfo* Top() override;
  // Nothing happens on an empty stack.
  void Pop() override;
  // The item must be a CKrCCSInfo (others are ignored); an item equal to
  // the newest entry is not pushed again.
  void Push(CKrHistoryItem& item) override;
  int GetStackDepth() const override;

  void headerSysVarWillChange(const OdDbDatabase* database, const OdString& name) override;

  // Repairs the newest entry while it names an erased coordinate-system record.
  void ValidateHistory() const;

private:
  std::deque<CKrCCSInfo>& ActiveStack() const;

  mutable std::deque<CKrCCSInfo> m_modelStack;
  mutable std::deque<CKrCCSInfo> m_paperStack;
  CKrDatabase* m_pDatabase;
};
