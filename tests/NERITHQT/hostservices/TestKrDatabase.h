// A drawing database of the system's class for tests: its file record is
// real, every other operation answers nothing.
#pragma once

#include "NullKrDatabase.h"

#include <kernel/KrFileData.h>

#include <set>

class TestKrDatabase : public NullKrDatabase
{
public:
  // Registered as the system's database class while the test needs it.
  inline static OdRxClass* s_class = nullptr;
  OdRxClass* isA() const override { return s_class; }

  bool LockFile(bool lock) override { return m_fileData->Lock(lock); }
  CKrFileData* GetFileData() const override { return m_fileData.get(); }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }

private:
  CKrFileDataPtr m_fileData = CKrFileData::Create(CKrString());
  std::set<OdDbObjectId> m_blocked;
};
