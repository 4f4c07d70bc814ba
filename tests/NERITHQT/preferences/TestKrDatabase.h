// A drawing database of the system's class over the kit's database, with a
// file record of its own; every other operation of the system's answers nothing.
#pragma once

#include "NullKrDatabase.h"

#include <kernel/KrFileData.h>

#include <set>

class TestKrDatabase : public NullKrDatabase
{
public:
  bool LockFile(bool lock) override { return m_fileData->Lock(lock); }
  CKrFileData* GetFileData() const override { return m_fileData.get(); }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }

private:
  CKrFileDataPtr m_fileData = CKrFileData::Create(CKrString());
  std::set<OdDbObjectId> m_blocked;
};
