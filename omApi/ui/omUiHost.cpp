/*
 * Keeps the wrappers of host menu items, toolbar items and user commands in static lists, and
 * finds, creates and tears down what stands behind them. The Find functions turn a host pointer
 * into its wrapper and, when asked, make and list a missing one. Removal handles wrapped children
 * first, then the host item, and the wrapper last, because the reactor's destroy notices look
 * wrappers up in these same lists. An add-in's runtime group is found by a name that an installed
 * lookup supplies or that is generated here. reset() deletes the listed wrappers and forgets the
 * generated names.
 */
#include "omUiHost.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QCoreApplication>

#include <cstdio>
#include <memory>

#include "omContextMenuItem_o.h"
#include "omMenuItem_o.h"
#include "omToolbarItem_o.h"
#include "omUserCommand_o.h"

QList<omMenuItem_o*> omUiHost::m_MenuItemList;
QList<omToolbarItem_o*> omUiHost::m_ToolbarItemList;
QList<omUserCommand_o*> omUiHost::m_UserCommandList;
QList<omContextMenuItem_o*> omUiHost::m_ContextMenuItemList;
QMap<QString, bool> omUiHost::m_ToolbarStates;
bool omUiHost::m_bBlockToolbarStateUpdate = false;
// Host items by add-in identifier. RemoveMenu and RemoveToolbar take an item out before destroying
// it, so no dead pointer stays in a set.
QMap<QString, QSet<CKrUIMenuItem*>> omUiHost::s_runtimeMenus;
QMap<QString, QSet<CKrUIToolbarItem*>> omUiHost::s_runtimeToolbars;
bool omUiHost::s_uiBlocked = false;
QMap<QString, QString> omUiHost::s_generatedNames;

namespace
{
// A function-local static is built on first use, so the lookup works whatever the initialisation
// order of other static objects.
std::function<bool(const QString&, QString*)>& groupNameLookup()
{
  static std::function<bool(const QString&, QString*)> lookup;
  return lookup;
}
}

// Turns a one-based position into an index clamped to the collection. With 3 items, position 1 or
// less gives 0, position 3 gives 2, and position 9 gives 3, the end.
unsigned omInsertIndex(long position, unsigned count)
{
  if (position < 2)
    return 0;
  return position - 1 > long(count) ? count : unsigned(position - 1);
}

// Unlike omInsertIndex, a position too far past the end goes to the front: with 3 items, position
// 4 gives 3 (append) but position 5 gives 0.
unsigned omMenuInsertIndex(long position, unsigned count)
{
  return position < 2 || position - 1 > long(count) ? 0 : unsigned(position - 1);
}

// Out of range on either side means append: with 3 items, positions 0, 1 and 9 all give 3, and
// position 2 gives 1. Index 0 comes back only for an empty collection.
unsigned omToolbarInsertIndex(long position, unsigned count)
{
  return position < 2 || position - 1 > long(count) ? count : unsigned(position - 1);
}

CKrUI* omUiHost::ui()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub != nullptr ? hub->GetKrUI() : nullptr;
}

// Without services, a document manager or an active document the state is start-up.
omUIState_e omUiHost::GetUIState()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* manager = hub != nullptr ? hub->GetKrDocumentManager() : nullptr;
  return manager != nullptr && manager->GetActiveDocument() != nullptr ? omUIStateUIDrawingOpen : omUIStateStartUpUI;
}

void omUiHost::setGroupNameLookup(std::function<bool(const QString&, QString*)> lookup)
{
  groupNameLookup() = std::move(lookup);
}

QString omUiHost::GetUiGroupName(const QString& identifier)
{
  QString name;
  // The lookup is asked on each call and wins when it returns true. After false the generated name
  // is used, and anything the lookup wrote into name is dropped.
  if (groupNameLookup() && groupNameLookup()(identifier, &name))
    return name;
  return GetGeneratedUiGroupName(identifier);
}

QString omUiHost::GetGeneratedUiGroupName(const QString& identifier)
{
  auto found = s_generatedNames.constFind(identifier);
  if (found != s_generatedNames.constEnd())
    return found.value();
  // The number is the count of names so far plus one: the first identifier gets "Add-in group 1",
  // the second "Add-in group 2". The entry is stored, so later calls for the same identifier find
  // the same group.
  const QString name = QStringLiteral("Add-in group %1").arg(s_generatedNames.size() + 1);
  s_generatedNames.insert(identifier, name);
  return name;
}

// Returns the existing group of that name or creates and adds one; null when there is no host UI
// or the host refuses.
CKrUIGroup* omUiHost::GetRuntimeUiGroup(const QString& identifier)
{
  CKrUI* root = ui();
  if (root == nullptr)
    return nullptr;
  const CKrString name(GetUiGroupName(identifier));
  if (CKrUIGroup* group = root->GetGroup(name))
    return group;
  CKrUIGroup* group = root->CreateRuntimeGroup(name);
  if (group == nullptr)
    return nullptr;
  // A group the root did not accept still belongs to this function, so it is deleted here.
  if (!root->AddGroup(group)) {
    delete group;
    return nullptr;
  }
  return group;
}

namespace
{
std::function<void(const QString&)>& messageSink()
{
  static std::function<void(const QString&)> sink;
  return sink;
}

QString uiText(const char* text) { return QCoreApplication::translate("omUiHost", text); }
}

void omUiHost::setMessageSink(std::function<void(const QString&)> sink) { messageSink() = std::move(sink); }

// Returns null like GetItemDefinition when nothing is found, but first tells the user why.
CKrUIItemDefinition* omUiHost::GetItemDefinitionOrTell(const QString& command, const QString& kind,
                                                       const QString& name)
{
  if (CKrUIItemDefinition* found = GetItemDefinition(CKrString(command)))
    return found;
  // The three-argument arg() fills all places in one pass, so a "%1" inside an item's name is not
  // taken for a placeholder.
  QString text = uiText("The %1 \"%2\" is not made: no user command has the ID \"%3\".").arg(kind, name, command);
  // Detects a command name given in place of an ID: for "Foo", when "ID_Foo" exists, the message
  // names that ID. Otherwise it states the general rule.
  if (!command.startsWith(QLatin1String("ID_")) && GetItemDefinition(CKrString(QStringLiteral("ID_") + command)))
    text += QLatin1Char(' ') + uiText("The user command %1 has the ID \"ID_%1\".").arg(command);
  else
    text += QLatin1Char(' ') + uiText("An item takes the ID of a user command (\"ID_\" and the name given to "
                                      "CreateUserCommand), not the name of a command.");
  if (messageSink())
    messageSink()(text);
  else
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  return nullptr;
}

// Searches the groups in iterator order and the start-up group last, so the first match wins when
// an ID occurs more than once.
CKrUIItemDefinition* omUiHost::GetItemDefinition(const CKrString& id)
{
  CKrUI* root = ui();
  if (root == nullptr || id.isEmpty())
    return nullptr;
  // The iterator is owned here; the smart pointer frees it on the early return too.
  std::unique_ptr<CKrUIGroupIterator> groups(root->CreateGroupIterator());
  for (; groups != nullptr && !groups->Done(); groups->Next()) {
    CKrUIGroup* group = groups->GetItem();
    CKrUIItemDefinitionCollection* definitions = group != nullptr ? group->GetUIItemDefinitions() : nullptr;
    if (CKrUIItemDefinition* found = definitions != nullptr ? definitions->FindItem(id) : nullptr)
      return found;
  }
  CKrUIGroup* startUp = root->GetStartUpGroup();
  CKrUIItemDefinitionCollection* definitions = startUp != nullptr ? startUp->GetUIItemDefinitions() : nullptr;
  return definitions != nullptr ? definitions->FindItem(id) : nullptr;
}

// With create set, a missing wrapper is made and listed. The list owns it until dropMenuItem() or
// reset() deletes it, so callers must not.
omMenuItem_o* omUiHost::FindMenuItem(CKrUIMenuItem* item, bool create)
{
  if (item == nullptr)
    return nullptr;
  for (omMenuItem_o* wrapper : m_MenuItemList)
    if (wrapper->hostItem() == item)
      return wrapper;
  if (!create)
    return nullptr;
  m_MenuItemList.append(new omMenuItem_o(item));
  return m_MenuItemList.last();
}

omToolbarItem_o* omUiHost::FindToolbarItem(CKrUIToolbarItem* item, bool create)
{
  // A detached wrapper has a null host item and may still be listed; a null argument would
  // otherwise find it.
  if (item == nullptr)
    return nullptr;
  for (omToolbarItem_o* wrapper : m_ToolbarItemList)
    if (wrapper->hostItem() == item)
      return wrapper;
  if (!create)
    return nullptr;
  m_ToolbarItemList.append(new omToolbarItem_o(item));
  return m_ToolbarItemList.last();
}

omUserCommand_o* omUiHost::FindUserCommand(CKrUIItemDefinition* definition, bool create)
{
  if (definition == nullptr)
    return nullptr;
  for (omUserCommand_o* wrapper : m_UserCommandList)
    if (wrapper->definition() == definition)
      return wrapper;
  if (!create)
    return nullptr;
  m_UserCommandList.append(new omUserCommand_o(definition));
  return m_UserCommandList.last();
}

// Unlisted before deletion, so that a lookup made meanwhile cannot meet a dying wrapper. A null
// wrapper does nothing.
void omUiHost::dropMenuItem(omMenuItem_o* wrapper)
{
  m_MenuItemList.removeAll(wrapper);
  delete wrapper;
}

void omUiHost::dropToolbarItem(omToolbarItem_o* wrapper)
{
  m_ToolbarItemList.removeAll(wrapper);
  delete wrapper;
}

// Several workspaces can list the same menu, so each one is asked to drop it, the start-up
// workspace separately. RemoveMenu calls this before it destroys the item.
void omUiHost::removeFromWorkspaces(CKrUIMenuItem* item)
{
  CKrUI* root = ui();
  if (root == nullptr)
    return;
  std::unique_ptr<CKrUIWorkspaceIterator> workspaces(root->CreateWorkspaceIterator());
  for (; workspaces != nullptr && !workspaces->Done(); workspaces->Next())
    if (CKrUIWorkspace* workspace = workspaces->GetItem())
      if (workspace->GetMenus() != nullptr)
        workspace->GetMenus()->Remove(item);
  if (CKrUIWorkspace* startUp = root->GetStartUpWorkspace())
    if (startUp->GetMenus() != nullptr)
      startUp->GetMenus()->Remove(item);
}

// Destroys the host item with its wrapped children and then deletes the wrapper. The caller must
// already have taken the item out of its parent collection, as the recursion below does. A wrapper
// whose host item is gone is merely dropped.
void omUiHost::RemoveMenu(omMenuItem_o* wrapper)
{
  CKrUIMenuItem* item = wrapper != nullptr ? wrapper->hostItem() : nullptr;
  if (item != nullptr) {
    CKrUIMenuItemCollection* children = item->GetChildren();
    // Runs backwards because each removal shifts the items after it.
    for (unsigned i = children != nullptr ? children->GetCount() : 0; i > 0; --i) {
      CKrUIMenuItem* child = children->GetItem(i - 1);
      if (omMenuItem_o* childWrapper = FindMenuItem(child, false)) {
        // The child leaves the collection while its pointer is still valid; the recursive call
        // destroys it.
        children->Remove(child);
        RemoveMenu(childWrapper);
      }
    }
    item->SetDefinition(nullptr);
    auto found = s_runtimeMenus.find(wrapper->GetOmApiUuid());
    if (found != s_runtimeMenus.end())
      found->remove(item);
    removeFromWorkspaces(item);
    // The host's destroy notice may reach the reactor, which searches the wrapper list, so the
    // wrapper has to live until dropMenuItem() below.
    if (CKrUI* root = ui())
      root->DestroyRuntimeMenuItem(item);
  }
  dropMenuItem(wrapper);
}

// Follows the same order as RemoveMenu, except that no workspace is touched.
void omUiHost::RemoveToolbar(omToolbarItem_o* wrapper)
{
  CKrUIToolbarItem* item = wrapper != nullptr ? wrapper->hostItem() : nullptr;
  if (item != nullptr) {
    CKrUIToolbarItemCollection* children = item->GetChildren();
    for (unsigned i = children != nullptr ? children->GetCount() : 0; i > 0; --i) {
      CKrUIToolbarItem* child = children->GetItem(i - 1);
      if (omToolbarItem_o* childWrapper = FindToolbarItem(child, false)) {
        children->Remove(child);
        RemoveToolbar(childWrapper);
      }
    }
    item->SetDefinition(nullptr);
    auto found = s_runtimeToolbars.find(wrapper->GetOmApiUuid());
    if (found != s_runtimeToolbars.end())
      found->remove(item);
    if (CKrUI* root = ui())
      root->DestroyRuntimeToolbarItem(item);
  }
  dropToolbarItem(wrapper);
}

// Removes the add-in's items at any depth, as long as the items above them have wrappers: an
// unwrapped item is skipped with everything below it.
void omUiHost::RemoveAddInItemsFromMenuCollection(const QString& identifier, CKrUIMenuItemCollection* collection)
{
  for (unsigned i = collection != nullptr ? collection->GetCount() : 0; i > 0; --i) {
    CKrUIMenuItem* item = collection->GetItem(i - 1);
    omMenuItem_o* wrapper = FindMenuItem(item, false);
    if (wrapper == nullptr)
      continue;
    // A match goes with its whole wrapped subtree, whoever owns the children; only another
    // add-in's item is searched further.
    if (wrapper->GetOmApiUuid() == identifier) {
      collection->Remove(item);
      RemoveMenu(wrapper);
    } else if (item->GetChildren() != nullptr) {
      RemoveAddInItemsFromMenuCollection(identifier, item->GetChildren());
    }
  }
}

void omUiHost::RemoveAddInItemsFromToolbarCollection(const QString& identifier, CKrUIToolbarItemCollection* collection)
{
  for (unsigned i = collection != nullptr ? collection->GetCount() : 0; i > 0; --i) {
    CKrUIToolbarItem* item = collection->GetItem(i - 1);
    omToolbarItem_o* wrapper = FindToolbarItem(item, false);
    if (wrapper == nullptr)
      continue;
    if (wrapper->GetOmApiUuid() == identifier) {
      collection->Remove(item);
      RemoveToolbar(wrapper);
    } else if (item->GetChildren() != nullptr) {
      RemoveAddInItemsFromToolbarCollection(identifier, item->GetChildren());
    }
  }
}

void omUiHost::RemoveUserCommands(const QString& identifier, CKrUIItemDefinitionCollection* collection)
{
  CKrUI* root = ui();
  if (collection == nullptr || root == nullptr)
    return;
  // Gathered first, because removing definitions while the iterator runs over the same collection
  // could upset it.
  QList<CKrUIItemDefinition*> definitions;
  std::unique_ptr<CKrUIItemDefinitionIterator> iterator(collection->CreateIterator());
  for (; iterator != nullptr && !iterator->Done(); iterator->Next())
    definitions.append(iterator->GetItem());
  for (CKrUIItemDefinition* definition : definitions) {
    omUserCommand_o* wrapper = FindUserCommand(definition, false);
    if (wrapper == nullptr || wrapper->apiId() != identifier)
      continue;
    // The definition is destroyed only once the root has let go of it. The wrapper is deleted in
    // either case.
    if (root->RemoveItemDefinition(definition))
      root->DestroyRuntimeItemDefinition(definition);
    m_UserCommandList.removeAll(wrapper);
    delete wrapper;
  }
}

void omUiHost::reset()
{
  // Walks a copy, because Remove() may change the list; contains() skips items that an earlier
  // Remove() already took out. Only items without a parent host item are removed this way.
  for (omContextMenuItem_o* item : QList<omContextMenuItem_o*>(m_ContextMenuItemList))
    if (m_ContextMenuItemList.contains(item) && item->parentHostItem() == nullptr)
      item->Remove();
  // qDeleteAll deletes the objects but leaves their pointers in the list, so each list is cleared
  // right after.
  qDeleteAll(m_ContextMenuItemList);
  m_ContextMenuItemList.clear();
  qDeleteAll(m_MenuItemList);
  m_MenuItemList.clear();
  qDeleteAll(m_ToolbarItemList);
  m_ToolbarItemList.clear();
  qDeleteAll(m_UserCommandList);
  m_UserCommandList.clear();
  // Only the pointers are forgotten here; the host items themselves are not destroyed.
  s_runtimeMenus.clear();
  s_runtimeToolbars.clear();
  // Numbering starts again at 1 after this.
  s_generatedNames.clear();
}
