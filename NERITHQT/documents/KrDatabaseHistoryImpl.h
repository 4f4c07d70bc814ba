// The registry of a drawing's named history stacks.
#pragma once

#include <kernel/KrHistoryStack.h>
#include <kernel/KrString.h>

#include <map>

class CKrDatabase;

class CKrDatabaseHistoryImpl : public CKrDatabaseHistory
{
public:
  explicit CKrDatabaseHistoryImpl(CKrDatabase* database);
  ~CKrDatabaseHistoryImpl() override;
  CKrDatabaseHistoryImpl(const CKrDatabaseHistoryImpl&) = delete;
  CKrDatabaseHistoryImpl& operator=(const CKrDatabaseHistoryImpl&) = delete;

  CKrHistoryStack* Get(const CKrString& name) override;
  // The stack replaced, if any, is deleted: the registry owns what it files.
  void Add(const CKrString& name, CKrHistoryStack* stack) override;

  CKrDatabase* GetDatabase() const { return m_pDatabase; }

private:
  struct NameLess
  {
    bool operator()(const CKrString& a, const CKrString& b) const { return a.compare(b) < 0; }
  };
  void Clear();

  std::map<CKrString, CKrHistoryStack*, NameLess> m_stacks;
  CKrDatabase* m_pDatabase;
};
