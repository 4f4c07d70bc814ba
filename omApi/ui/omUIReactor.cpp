/*
 * Receives the host's notices about its UI items and passes them on to the wrappers listed in
 * omUiHost. Destroy notices detach the matching wrappers but leave them listed, widget notices
 * bind a toolbar wrapper to its new widget, and visibility notices update the remembered states.
 * install() and uninstall() keep one reactor and the root it was registered with.
 */
#include "omUIReactor.h"

#include <kernel/KrUIItems.h>

#include "omMenuItem_o.h"
#include "omToolbarItem_o.h"
#include "omUiHost.h"
#include "omUserCommand_o.h"

namespace
{
omUIReactor* g_reactor = nullptr;
CKrUI* g_root = nullptr;
}

void omUIReactor::install()
{
  // Repeated calls register nothing twice. Without a host root nothing is made, so a later call
  // can still succeed.
  if (g_reactor != nullptr)
    return;
  g_root = omUiHost::ui();
  if (g_root == nullptr)
    return;
  g_reactor = new omUIReactor;
  g_root->AddUIReactor(g_reactor);
}

void omUIReactor::uninstall()
{
  if (g_reactor == nullptr)
    return;
  // The root may have gone or been replaced since install(); comparing pointers first avoids a
  // call on a dead one.
  if (g_root == omUiHost::ui() && g_root != nullptr)
    g_root->RemoveUIReactor(g_reactor);
  delete g_reactor;
  g_reactor = nullptr;
  g_root = nullptr;
}

void omUIReactor::OnToolbarItemAboutToDestroy(const CKrUIToolbarItem* item)
{
  // Detached wrappers have a null host item, so a null notice would match them.
  if (item == nullptr)
    return;
  for (int i = omUiHost::m_ToolbarItemList.size() - 1; i >= 0; --i)
    if (omUiHost::m_ToolbarItemList.at(i)->hostItem() == item)
      omUiHost::m_ToolbarItemList.at(i)->detach();
}

void omUIReactor::OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition* definition)
{
  if (definition == nullptr)
    return;
  for (int i = omUiHost::m_UserCommandList.size() - 1; i >= 0; --i)
    if (omUiHost::m_UserCommandList.at(i)->definition() == definition)
      omUiHost::m_UserCommandList.at(i)->detach();
}

void omUIReactor::OnMenuItemAboutToDestroy(const CKrUIMenuItem* item)
{
  if (item == nullptr)
    return;
  for (int i = omUiHost::m_MenuItemList.size() - 1; i >= 0; --i)
    if (omUiHost::m_MenuItemList.at(i)->hostItem() == item)
      omUiHost::m_MenuItemList.at(i)->detach();
}

void omUIReactor::OnToolbarVisibilityChanged(const CKrUIToolbarItem* item, bool visible)
{
  if (item == nullptr || omUiHost::m_bBlockToolbarStateUpdate)
    return;
  const QString name = item->GetName().toQString();
  // Only names already in the map are tracked; without this test, operator[] would add every
  // toolbar of the host.
  if (omUiHost::m_ToolbarStates.contains(name))
    omUiHost::m_ToolbarStates[name] = visible;
}

void omUIReactor::OnToolbarWidgetCreated(const CKrUIToolbarItem* item, QToolBar* toolbar)
{
  if (item == nullptr)
    return;
  for (omToolbarItem_o* wrapper : omUiHost::m_ToolbarItemList) {
    if (wrapper->hostItem() == item) {
      // Only a wrapper that carries an add-in identifier follows the widget. The search ends at
      // the first match either way.
      if (!wrapper->GetOmApiUuid().isEmpty())
        wrapper->SetQToolBar(toolbar);
      return;
    }
  }
}
