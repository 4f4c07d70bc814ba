/*
 * Files a fixed set of named history stacks when a drawing's registry is constructed, then finds
 * and replaces them by name. The map holds raw pointers that it owns, so each path that drops an
 * entry also deletes the stack.
 */
#include "KrDatabaseHistoryImpl.h"

#include "histories/KrRefEditHistory.h"
#include "histories/KrUcsHistory.h"

#include <filefind/KrFindFileDatabaseCache.h>

#include <maker/KrCommandsHistory.h>

#include <memory>

CKrDatabaseHistoryImpl::CKrDatabaseHistoryImpl(CKrDatabase* database) : m_pDatabase(database)
{
  // The name is made before the stack and the stack is held until it is
  // filed, so that a failed allocation in between leaves nothing behind.
  const auto file = [this](const wchar_t* name, auto make) {
    const CKrString key(name);
    std::unique_ptr<CKrHistoryStack> stack(make());
    Add(key, stack.release());
  };
  try
  {
    file(L"VERTEXMARKER", [database] { return new CKrPLineVertexHistory(database); });
    file(L"CCS", [database] { return new CKrUCSHistory(database); });
    file(L"REFEDIT", [database] { return new CKrRefEditHistory(database); });
    file(L"REFEDITUNDO", [] { return new CKrRefEditHistoryForUndo; });
    file(CKrFindFileDatabaseCache::kName, [] { return new CKrFindFileDatabaseCache; });
    file(L"LASTDIM", [database] { return new CKrDimensionHistory(database); });
    file(L"AUTOSAVE", [database] { return new CKrAutoSaveHistory(database); });
  }
  catch (...)
  {
    // The destructor does not run for an object whose constructor throws, so the stacks filed so
    // far are deleted here.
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
  // Owns the new stack while the lookup and the insertion may throw; it lets go once the map holds
  // the pointer.
  std::unique_ptr<CKrHistoryStack> owned(stack);
  auto it = m_stacks.find(name);
  if (it == m_stacks.end())
  {
    m_stacks.emplace(name, stack);
    owned.release();
    return;
  }
  // Filing the same stack again under its name must not delete it.
  if (it->second != stack)
    delete it->second;
  it->second = owned.release();
}
