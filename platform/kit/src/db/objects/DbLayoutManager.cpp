#include "editor/ReactorList.h"

#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLayoutManager.h>
#include <kit/KrExtensions.h>

void OdDbLayoutManagerReactor::layoutSwitched(const OdString&, const OdDbObjectId&) {}
void OdDbLayoutManagerReactor::layoutRenamed(const OdString&, const OdString&, const OdDbObjectId&) {}

struct OdDbLayoutManager::Impl
{
  OdReactorList<OdDbLayoutManagerReactor> reactors;
};

OdDbLayoutManager::OdDbLayoutManager() : m_pImpl(new Impl) {}
OdDbLayoutManager::~OdDbLayoutManager() { delete m_pImpl; }

void OdDbLayoutManager::addReactor(OdDbLayoutManagerReactor* pReactor) { m_pImpl->reactors.add(pReactor); }
void OdDbLayoutManager::removeReactor(OdDbLayoutManagerReactor* pReactor) { m_pImpl->reactors.remove(pReactor); }

void OdDbLayoutManager::setCurrentLayout(const OdString& name, OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  pDb->setCurrentLayout(name);
}

void OdDbLayoutManager::renameLayout(const OdString& oldName, const OdString& newName, OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbDatabaseObjects::renameLayout(pDb, oldName, newName);
}

void OdDbLayoutManager::fireLayoutToBeDeactivated(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  CKrDbExtension* pHook = GetKrDbExtension();
  if (pHook)
    m_pImpl->reactors.fire(
        [&](OdDbLayoutManagerReactor* r) { pHook->fire_layoutToBeDeactivated(r, layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutToBeActivated(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  CKrDbExtension* pHook = GetKrDbExtension();
  if (pHook)
    m_pImpl->reactors.fire(
        [&](OdDbLayoutManagerReactor* r) { pHook->fire_layoutToBeActivated(r, layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutSwitched(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutSwitched(layoutName, layoutId); });
}

void OdDbLayoutManager::fireLayoutRenamed(const OdString& oldName, const OdString& newName,
                                          const OdDbObjectId& layoutId)
{
  m_pImpl->reactors.fire([&](OdDbLayoutManagerReactor* r) { r->layoutRenamed(oldName, newName, layoutId); });
}

OdDbLayoutManager* odDbLayoutManager()
{
  // Never destroyed: reactors may leave it during the process's exit.
  static OdDbLayoutManager* s_manager = [] {
    return new OdRxObjectImpl<OdDbLayoutManager>;
  }();
  return s_manager;
}
