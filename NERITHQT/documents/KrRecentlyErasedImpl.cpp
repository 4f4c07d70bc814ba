#include "KrRecentlyErasedImpl.h"

#include <kernel/KrDatabase.h>

#include <kit/DbObject.h>
#include <kit/EdCommand.h>

namespace
{
bool isFollowed(const OdString& name)
{
  for (const OdChar* followed :
       {L"_DELETE", L"_MAKEBLOCK", L"_EXPORTDRAWING", L"_-MAKEBLOCK", L"_-EXPORTDRAWING"})
    if (name == followed)
      return true;
  return false;
}

bool dropsTheList(const OdString& name)
{
  return name == L"_UNDELETE" || name == L"_CLOSECOMPONENT" || name == L"_SAVECOMPONENT";
}
} // namespace

CKrRecentlyErasedImpl::~CKrRecentlyErasedImpl() { Detach(); }

void CKrRecentlyErasedImpl::Detach()
{
  if (m_pDatabase)
    m_pDatabase->removeReactor(static_cast<CKrDatabaseReactor*>(this));
  m_pDatabase = nullptr;
  // The program's editor hands its reactors on to the kit's when the kit
  // stops: the list leaves the editor in force now as well.
  OdEditorReactor* self = static_cast<OdEditorReactor*>(this);
  if (m_pEditor)
    m_pEditor->removeReactor(self);
  OdEditorPtr current = odedEditor();
  if (current && current.get() != m_pEditor.get())
    current->removeReactor(self);
  m_pEditor.release();
}

void CKrRecentlyErasedImpl::SetDatabase(CKrDatabase* database)
{
  Detach();
  m_pDatabase = database;
  if (m_pDatabase)
    m_pDatabase->addReactor(static_cast<CKrDatabaseReactor*>(this));
  m_pEditor = odedEditor();
  if (m_pEditor)
    m_pEditor->addReactor(static_cast<OdEditorReactor*>(this));
}

void CKrRecentlyErasedImpl::Enable(bool start, OdEdCommand* command, bool success)
{
  const OdString name = command ? command->globalName() : OdString();
  if (isFollowed(name))
  {
    m_collecting = start;
    if (!start && success)
      m_published = m_collected;
    m_collected.clear();
  }
  if (!start && dropsTheList(name))
    m_published.clear();
}

void CKrRecentlyErasedImpl::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
  Enable(true, command, true);
}

void CKrRecentlyErasedImpl::commandEnded(OdEdCommand* command, OdEdCommandContext*) { Enable(false, command, true); }

void CKrRecentlyErasedImpl::commandCancelled(OdEdCommand* command, OdEdCommandContext*)
{
  Enable(false, command, false);
}

void CKrRecentlyErasedImpl::commandFailed(OdEdCommand* command, OdEdCommandContext*)
{
  Enable(false, command, false);
}

void CKrRecentlyErasedImpl::objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased)
{
  if (m_collecting && erased && object && m_pDatabase && database == m_pDatabase)
    m_collected.push_back(object->objectId());
}
