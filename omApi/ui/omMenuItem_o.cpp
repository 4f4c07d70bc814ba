/*
 * Gives add-ins access to the host's runtime menu items through wrappers that omUiHost keeps and
 * finds by host item. An insert runs in two steps: makeChild creates the host item with its
 * wrapper, and placeChild puts it among its siblings and binds the command. If the second step
 * fails, discard takes both away again. Children take over the parent's UI state, which Remove
 * later needs to take an item out of its group. Changes end in one menu refresh, which is left out
 * while the UI is blocked.
 */
#include "omMenuItem_o.h"

#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QCoreApplication>

#include "base/omAddinIds.h"
#include "omUIUtility.h"

namespace
{
void refreshMenus()
{
  CKrUI* ui = omUiHost::ui();
  if (ui != nullptr && !omUiHost::GetIsUIBlocked())
    ui->UpdateMenu();
}

// Destroys an item made here together with its wrapper.
void discard(CKrUIMenuItem* item)
{
  // The wrapper goes first, so that none is left pointing at a destroyed host item.
  if (omMenuItem_o* wrapper = omUiHost::FindMenuItem(item, false))
    omUiHost::dropMenuItem(wrapper);
  if (CKrUI* ui = omUiHost::ui())
    ui->DestroyRuntimeMenuItem(item);
}
}

omMenuItem_o::omMenuItem_o(CKrUIMenuItem* item) : m_item(item) {}

int omMenuItem_o::IsSame(omMenuItem* other)
{
  auto* wrapper = dynamic_cast<omMenuItem_o*>(other);
  if (wrapper == nullptr || m_item == nullptr || wrapper->m_item == nullptr)
    return 0;
  // Compares the host items' UIDs, not the pointers, so different wrappers can be the same item.
  return m_item->GetUID().compare(wrapper->m_item->GetUID()) == 0 ? 1 : 0;
}

int omMenuItem_o::GetType(omMenuItemType_e* type)
{
  if (type == nullptr || m_item == nullptr)
    return 0;
  if (m_item->IsSeparator())
    *type = omMenuItemTypeSeparator;
  else
    *type = m_item->GetType() == CKrUI::kMenuMain ? omMenuItemTypeSubMenu : omMenuItemTypeCommandItem;
  return 1;
}

int omMenuItem_o::GetMenuItems(QList<omMenuItem*>* items)
{
  if (items == nullptr || m_item == nullptr)
    return 0;
  items->clear();
  CKrUIMenuItemCollection* children = m_item->GetChildren();
  for (unsigned i = 0; children != nullptr && i < children->GetCount(); ++i) {
    if (omMenuItem_o* wrapper = omUiHost::FindMenuItem(children->GetItem(i), true)) {
      // The state is handed down on each listing, because a wrapper made just now by the lookup
      // does not know its parent's.
      wrapper->SetOmUIState(m_state);
      items->append(wrapper);
    }
  }
  return 1;
}

CKrUIMenuItem* omMenuItem_o::makeChild(const QString& identifier, const QString& name, const QString& command)
{
  CKrUI* ui = omUiHost::ui();
  if (ui == nullptr)
    return nullptr;
  // The last argument joins a fixed prefix and the name: "Walls" gives ID_OMAPIMENUITEM_Walls.
  CKrUIMenuItem* child = ui->CreateRuntimeMenuItem(CKrUI::kMenuPlain, CKrString(L"ID_OMAPI_MENU"), CKrString(command),
                                                   CKrString(QStringLiteral("ID_OMAPIMENUITEM_") + name));
  if (child == nullptr)
    return nullptr;
  omMenuItem_o* wrapper = omUiHost::FindMenuItem(child, true);
  // A host item without a wrapper could not be found again by the add-in, so it is destroyed at
  // once.
  if (wrapper == nullptr) {
    ui->DestroyRuntimeMenuItem(child);
    return nullptr;
  }
  child->SetName(CKrString(name));
  wrapper->SetApiUuid(identifier);
  wrapper->SetOmUIState(m_state);
  return child;
}

// Puts the new child in place and binds it; false when it cannot stand.
bool omMenuItem_o::placeChild(CKrUIMenuItem* child, omMenuItemType_e type, long position, const QString& name,
                              const QString& command)
{
  CKrUIMenuItemCollection* children = m_item->GetChildren();
  if (children == nullptr)
    return false;
  // The new child is not in the collection yet and cannot clash with itself. Separators may
  // repeat; other names must be unique among the siblings.
  for (unsigned i = 0; type != omMenuItemTypeSeparator && i < children->GetCount(); ++i) {
    CKrUIMenuItem* sibling = children->GetItem(i);
    if (sibling != nullptr && sibling->GetName().toQString() == name)
      return false;
  }
  // The host inserts after a given item: index 0 passes null, index 3 passes the sibling at index
  // 2.
  const unsigned index = omMenuInsertIndex(position, children->GetCount());
  if (!children->InsertAfter(index == 0 ? nullptr : children->GetItem(index - 1), child))
    return false;
  if (type == omMenuItemTypeSeparator) {
    child->SetToSeparator();
    return true;
  }
  // A sub-menu needs no command; a command item without one is not made, and told.
  const QString kind = QCoreApplication::translate("omUiHost", "menu item");
  CKrUIItemDefinition* definition = type == omMenuItemTypeCommandItem
                                        ? omUiHost::GetItemDefinitionOrTell(command, kind, name)
                                        : omUiHost::GetItemDefinition(CKrString(command));
  if (definition == nullptr && type == omMenuItemTypeCommandItem) {
    // The child already stands in the collection and must leave it before the caller destroys it,
    // or the menu would keep a dangling pointer.
    children->Remove(child);
    return false;
  }
  child->SetDefinition(definition);
  return true;
}

int omMenuItem_o::InsertMenuItem(const QString& identifier, omMenuItemType_e type, long position, const QString& name,
                                 const QString& command, omMenuItem** item)
{
  // Positions count from 1, and a type of 0 is refused.
  if (m_item == nullptr || identifier.isEmpty() || type == 0 || position < 1 || item == nullptr)
    return 0;
  const QString id = omFixUuid(identifier);
  *item = nullptr;
  CKrUIMenuItem* child = makeChild(id, name, command);
  if (child == nullptr)
    return 0;
  if (!placeChild(child, type, position, name, command)) {
    discard(child);
    return 0;
  }
  // The menus are rebuilt only now that the child is named, placed and bound.
  refreshMenus();
  *item = omUiHost::FindMenuItem(child, false);
  return 1;
}

int omMenuItem_o::get_Name(QString* name)
{
  if (name == nullptr || m_item == nullptr)
    return 0;
  *name = m_item->GetName().toQString();
  return 1;
}

int omMenuItem_o::put_Name(const QString& name)
{
  if (m_item == nullptr)
    return 0;
  m_item->SetName(CKrString(name));
  refreshMenus();
  return 1;
}

int omMenuItem_o::GetID(QString* id)
{
  if (id == nullptr || m_item == nullptr)
    return 0;
  // An item bound to a command answers with the definition's identifier, so two items with the
  // same command give the same answer; an unbound one gives its own UID.
  CKrUIItemDefinition* definition = m_item->GetDefinition();
  *id = definition != nullptr ? definition->GetId().toQString() : m_item->GetUID().toQString();
  return 1;
}

// Disabled items are told by a leading tilde in the host's name; the m_enabled flag is not
// consulted.
int omMenuItem_o::get_Enabled(bool* enabled)
{
  if (enabled == nullptr || m_item == nullptr)
    return 0;
  *enabled = !m_item->GetName().toQString().startsWith(QLatin1Char('~'));
  return 1;
}

int omMenuItem_o::put_Enabled(bool enabled)
{
  if (m_item == nullptr)
    return 0;
  if (omUIUtility::EnableKrUIItem(m_item, enabled))
    refreshMenus();
  return 1;
}

int omMenuItem_o::Remove()
{
  QString name;
  // The name is not used further: get_Name serves as the test that the host item still exists.
  if (get_Name(&name) != 1 ||
      !omUIUtility::RemoveFromGroup(m_item, m_apiId, m_state == omUIStateStartUpUI, &CKrUIGroup::GetMenus))
    return 0;
  // Nothing after this call reads a member, so it may end this wrapper. Keep it that way when
  // adding steps.
  omUiHost::RemoveMenu(this);
  refreshMenus();
  return 1;
}

int omMenuItem_o::GetApiID(QString* id)
{
  if (id == nullptr)
    return 0;
  *id = m_apiId;
  return 1;
}
