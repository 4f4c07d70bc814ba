#include "KrDatabaseHistoryImpl.h"

#include "KrRefEditHistory.h"
#include "KrUcsHistory.h"

#include <filefind/KrFindFileDatabaseCache.h>

#include <maker/KrCommandsHistory.h>

#include <memory>

CKrDatabaseHistoryImpl::CKrDatabaseHistoryImpl(CKrDatabase* database) : m_pDatabase(database)
{
  try
  {
    Add(L"VERTEXMARKER", new CKrPLineVertexHistory(database));
    Add(L"CCS", new CKrUCSHistory(database));
    Add(L"REFEDIT", new CKrRefEditHistory(database));
    Add(L"REFEDITUNDO", new CKrRefEditHistoryForUndo);
    Add(CKrFindFileDatabaseCache::kName, new CKrFindFileDatabaseCache);
    Add(L"LASTDIM", new CKrDimensionHistory(database));
    Add(L"AUTOSAVE", new CKrAutoSaveHistory(database));
  }
  catch (...)
  {
    Clear();
    throw;
  }
}

CKrDatabaseHistoryImpl::~CKrDatabaseHistoryImpl() { Clear(); }

void CKrDatabaseHistoryImpl::Clear()
{
  for (auto& entry : m_stacks)
    delete entry.second;
  m_stacks.clear();
}

CKrHistoryStack* CKrDatabaseHistoryImpl::Get(const CKrString& name)
{
  auto it = m_stacks.find(name);
  return it == m_stacks.end() ? nullptr : it->second;
}

void CKrDatabaseHistoryImpl::Add(const CKrString& name, CKrHistoryStack* stack)
{
  std::unique_ptr<CKrHistoryStack> owned(stack);
  auto it = m_stacks.find(name);
  if (it == m_stacks.end())
  {
    m_stacks.emplace(name, stack);
    owned.release();
    return;
  }
  if (it->second != stack)
    delete it->second;
  it->second = owned.release();
}
