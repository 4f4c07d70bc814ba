/*
 * Adds menus, toolbars, commands and context-menu items for an add-in at run time, lists them and
 * takes them away again, keyed by the add-in's identifier. Adding a menu or toolbar picks a host
 * group from the UI state, creates the host item, gets its wrapper from omUiHost and marks it with
 * the identifier. The shared records live in omUiHost: runtime menus and toolbars per identifier,
 * toolbar states by name and the context-menu list. RemoveUserInterface saves the toolbar
 * positions first and then uses these records to undo the additions.
 */
#include "omAppUi.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <memory>

#include "omContextMenuItem_o.h"
#include "omMenuItem_o.h"
#include "omToolbarItem_o.h"
#include "omToolbarPositions.h"
#include "omUiHost.h"
#include "omUserCommand_o.h"

namespace
{
// Null when the services, the main frame or its toolbars are missing. LoadOmApiToolbar then still
// places the item but skips its visibility, and HideAddinToolbars does nothing.
CKrMainFrame::CKrToolBars* hostToolBars()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub != nullptr ? hub->GetMainFrame() : nullptr;
  return frame != nullptr ? frame->GetToolBars() : nullptr;
}

// Every group of the root but the start-up group, in iterator order.
QList<CKrUIGroup*> groups(CKrUI* root)
{
  QList<CKrUIGroup*> found;
  // The unique_ptr frees the iterator on return; a null iterator gives an empty list.
  std::unique_ptr<CKrUIGroupIterator> iterator(root->CreateGroupIterator());
  for (; iterator != nullptr && !iterator->Done(); iterator->Next())
    if (CKrUIGroup* group = iterator->GetItem())
      if (group != root->GetStartUpGroup())
        found.append(group);
  return found;
}

// The start-up group is common to all add-ins, so the identifier matters only for a drawing open.
// Another state gives null, which makes AddMenu and AddToolbar fail.
CKrUIGroup* groupFor(CKrUI* root, const QString& identifier, omUIState_e state)
{
  if (state == omUIStateStartUpUI)
    return root->GetStartUpGroup();
  return state == omUIStateUIDrawingOpen ? omUiHost::GetRuntimeUiGroup(identifier) : nullptr;
}

// The item is destroyed last because the steps before it still use its pointer to find the wrapper
// and the workspace entries. The root must exist: both callers have tested it before they get
// here.
void destroyMenu(CKrUIMenuItem* item)
{
  if (omMenuItem_o* wrapper = omUiHost::FindMenuItem(item, false))
    omUiHost::dropMenuItem(wrapper);
  omUiHost::removeFromWorkspaces(item);
  omUiHost::ui()->DestroyRuntimeMenuItem(item);
}

// Puts a new top menu into the bar of the state's workspace at the 1-based position.
void placeInMenuBar(CKrUI* root, CKrUIMenuItem* item, omUIState_e state, long position)
{
  CKrUIWorkspace* workspace = state == omUIStateUIDrawingOpen ? root->GetCurrentWorkspace() : root->GetStartUpWorkspace();
  CKrUIMenuItemCollection* bar = workspace != nullptr ? workspace->GetMenus() : nullptr;
  // Without a workspace or a menu bar the menu stays in its group and is not shown in a bar;
  // AddMenu still succeeds.
  if (bar == nullptr)
    return;
  const unsigned index = omInsertIndex(position, bar->GetCount());
  // InsertAfter needs the predecessor: index 3 puts the item after the one at 2.
  CKrUIMenuItem* after = index > 0 ? bar->GetItem(index - 1) : nullptr;
  if (after == nullptr)
    bar->Add(item);
  else
    bar->InsertAfter(after, item);
}
}

int omAppUi::AddMenu(const QString& identifier, omUIState_e state, long position, const QString& name,
                     omMenuItem** menu)
{
  CKrUI* root = omUiHost::ui();
  if (root == nullptr || identifier.isEmpty() || position < 1 || name.isEmpty() || menu == nullptr)
    return 0;
  // The id is built from the name, so a menu called Tools gets ID_Tools.
  CKrUIMenuItem* item = root->CreateRuntimeMenuItem(CKrUI::kMenuMain, CKrString(), CKrString(),
                                                    CKrString(QStringLiteral("ID_") + name));
  omMenuItem_o* wrapper = item != nullptr ? omUiHost::FindMenuItem(item, true) : nullptr;
  // The item is in no group or workspace yet, so destroying it directly is enough here.
  if (wrapper == nullptr) {
    if (item != nullptr)
      root->DestroyRuntimeMenuItem(item);
    return 0;
  }
  item->SetName(CKrString(name));
  wrapper->SetApiUuid(identifier);
  wrapper->SetOmUIState(state);
  CKrUIGroup* group = groupFor(root, identifier, state);
  CKrUIMenuItemCollection* menus = group != nullptr ? group->GetMenus() : nullptr;
  // From here on a wrapper exists, so a failure goes through destroyMenu, which drops the wrapper
  // along with the item. A state without a group ends here too.
  if (menus == nullptr || !menus->Add(item)) {
    destroyMenu(item);
    return 0;
  }
  placeInMenuBar(root, item, state, position);
  // RemoveUserInterface finds the menu again through this record, so it is made only once the menu
  // is in its group.
  omUiHost::s_runtimeMenus[identifier].insert(item);
  // While the UI is blocked the redraw is left out; the menu itself is already in place.
  if (!omUiHost::GetIsUIBlocked())
    root->UpdateMenu();
  *menu = wrapper;
  return 1;
}

namespace
{
// Listing also writes: each wrapper found takes on the state that was asked for. A null group adds
// nothing.
void addMenusFromGroup(CKrUIGroup* group, omUIState_e state, QList<omMenuItem*>* items)
{
  CKrUIMenuItemCollection* menus = group != nullptr ? group->GetMenus() : nullptr;
  for (unsigned i = 0; menus != nullptr && i < menus->GetCount(); ++i) {
    if (omMenuItem_o* wrapper = omUiHost::FindMenuItem(menus->GetItem(i), true)) {
      wrapper->SetOmUIState(state);
      items->append(wrapper);
    }
  }
}

void addToolbarsFromGroup(CKrUIGroup* group, omUIState_e state, QList<omToolbar*>* toolbars)
{
  CKrUIToolbarItemCollection* items = group != nullptr ? group->GetToolbars() : nullptr;
  for (unsigned i = 0; items != nullptr && i < items->GetCount(); ++i) {
    if (omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(items->GetItem(i), true)) {
      wrapper->SetUiState(state);
      toolbars->append(wrapper->toolbarFace());
    }
  }
}
}

// Appends to the list, so entries already in it remain. A state other than the two tested here
// adds nothing and still returns 1.
int omAppUi::GetMenuItems(omUIState_e state, QList<omMenuItem*>* items)
{
  CKrUI* root = omUiHost::ui();
  if (items == nullptr || root == nullptr)
    return 0;
  if (state == omUIStateUIDrawingOpen) {
    for (CKrUIGroup* group : groups(root))
      addMenusFromGroup(group, state, items);
  } else if (state == omUIStateStartUpUI) {
    addMenusFromGroup(root->GetStartUpGroup(), state, items);
  }
  return 1;
}

// Replaces the content of the list, and treats every state other than a drawing open as start-up.
int omAppUi::GetToolbars(omUIState_e state, QList<omToolbar*>* toolbars)
{
  CKrUI* root = omUiHost::ui();
  if (toolbars == nullptr || root == nullptr)
    return 0;
  toolbars->clear();
  if (state == omUIStateUIDrawingOpen) {
    for (CKrUIGroup* group : groups(root))
      addToolbarsFromGroup(group, state, toolbars);
  } else {
    addToolbarsFromGroup(root->GetStartUpGroup(), state, toolbars);
  }
  return 1;
}

// Places a toolbar from the saved positions, or by default when none is saved under the add-in's
// identifier and the toolbar's name. The result is 1 only when a saved position was used; 0 stands
// both for the default and for an item without a wrapper. The wrapper must already carry its
// identifier, since that selects the saved elements.
int omAppUi::LoadOmApiToolbar(CKrUIToolbarItem* item)
{
  omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(item, false);
  if (wrapper == nullptr)
    return 0;
  const QString name = item->GetName().toQString();
  CKrMainFrame::CKrToolBars* toolbars = hostToolBars();
  const QDomDocument document = omToolbarPositions::read(omToolbarPositions::GetOmToolBarPositionPath());
  bool applied = false;
  for (const QDomElement& addin : omToolbarPositions::addinElements(document, wrapper->GetOmApiUuid())) {
    const QDomNodeList elements = addin.elementsByTagName(QStringLiteral("toolbar"));
    for (int i = 0; i < elements.size(); ++i) {
      const QDomElement element = elements.at(i).toElement();
      if (element.attribute(QStringLiteral("UID")) != name)
        continue;
      const bool shown = omToolbarPositions::apply(element, item);
      item->SetOnByDefault(shown);
      if (toolbars != nullptr)
        toolbars->SetVisibleKept(item, shown);
      // Only a name that is already recorded is updated, which is why AddToolbar inserts it before
      // calling here. The state is read back from the host where possible instead of being taken
      // from the file.
      if (omUiHost::m_ToolbarStates.contains(name))
        omUiHost::m_ToolbarStates[name] = toolbars != nullptr ? toolbars->IsVisible(item) : shown;
      applied = true;
      // Leaves the inner loop only: if several elements carry the same identifier, a match in a
      // later one is applied on top.
      break;
    }
  }
  // A toolbar without a saved position starts out visible.
  if (!applied) {
    omToolbarPositions::applyDefault(item);
    if (toolbars != nullptr)
      toolbars->SetVisibleKept(item, true);
  }
  return applied ? 1 : 0;
}

void omAppUi::HideAddinToolbars()
{
  CKrUI* root = omUiHost::ui();
  CKrMainFrame::CKrToolBars* toolbars = hostToolBars();
  if (root == nullptr || toolbars == nullptr)
    return;
  for (CKrUIGroup* group : groups(root)) {
    CKrUIToolbarItemCollection* items = group->IsRuntimeGroup() ? group->GetToolbars() : nullptr;
    for (unsigned i = 0; items != nullptr && i < items->GetCount(); ++i) {
      CKrUIToolbarItem* item = items->GetItem(i);
      // Hides just the run-time toolbars whose names are recorded in m_ToolbarStates; the host's
      // own stay as they are.
      if (item == nullptr || !item->IsRuntime() || !omUiHost::m_ToolbarStates.contains(item->GetName().toQString()))
        continue;
      // The flag is raised for this one call and lowered right after it. The loop does not write
      // to m_ToolbarStates, so the recorded states are not replaced by the hiding done here.
      omUiHost::m_bBlockToolbarStateUpdate = true;
      toolbars->SetVisible(item, false);
      omUiHost::m_bBlockToolbarStateUpdate = false;
    }
  }
}

namespace
{
// The add-in's own toolbar of that name in the group, or an error when the name is taken.
bool findToolbar(CKrUIGroup* group, const QString& identifier, const QString& name, omToolbarItem_o** found)
{
  *found = nullptr;
  CKrUIToolbarItemCollection* items = group->GetToolbars();
  for (unsigned i = 0; items != nullptr && i < items->GetCount(); ++i) {
    CKrUIToolbarItem* item = items->GetItem(i);
    if (item == nullptr || item->GetName().toQString() != name)
      continue;
    // A toolbar of that name without a wrapper, or with another add-in's identifier, makes the
    // name taken.
    omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(item, false);
    if (wrapper == nullptr || wrapper->GetOmApiUuid() != identifier)
      return false;
    *found = wrapper;
    return true;
  }
  // True with a null result means the name is free.
  return true;
}

// The workspace that shows the state's toolbars: for a drawing open the
// "Classic Default" workspace, else the current one (the host hides the
// toolbars its workspace does not list); the start-up workspace otherwise.
void addToWorkspace(CKrUI* root, CKrUIToolbarItem* item, omUIState_e state)
{
  CKrUIWorkspace* workspace = root->GetStartUpWorkspace();
  if (state == omUIStateUIDrawingOpen) {
    workspace = root->GetWorkspace(CKrString(L"Classic Default"));
    if (workspace == nullptr)
      workspace = root->GetCurrentWorkspace();
  }
  // The test for an existing entry keeps the toolbar from being listed twice in the workspace.
  if (workspace != nullptr && workspace->GetToolbars() != nullptr && !workspace->GetToolbars()->Has(item))
    workspace->GetToolbars()->Add(item);
}
}

// Asking again for a name the add-in already has in the group returns the existing toolbar
// unchanged. For a new one the order matters: the wrapper gets its identifier and the name its
// state before LoadOmApiToolbar runs, as that method depends on both.
int omAppUi::AddToolbar(const QString& identifier, omUIState_e state, const QString& name, omToolbar** toolbar)
{
  CKrUI* root = omUiHost::ui();
  CKrUIGroup* group = root != nullptr ? groupFor(root, identifier, state) : nullptr;
  if (group == nullptr)
    return 0;
  omToolbarItem_o* existing = nullptr;
  if (!findToolbar(group, identifier, name, &existing))
    return 0;
  if (existing != nullptr) {
    *toolbar = existing->toolbarFace();
    return 1;
  }
  CKrUIToolbarItem* item = root->CreateRuntimeToolbar(CKrString(name), group->GetName());
  omToolbarItem_o* wrapper = item != nullptr ? omUiHost::FindToolbarItem(item, true) : nullptr;
  if (wrapper == nullptr)
    return 0;
  wrapper->SetUiState(state);
  wrapper->SetOmApiUuid(identifier);
  // A state recorded earlier under this name is kept; only a new name starts as visible.
  if (!omUiHost::m_ToolbarStates.contains(name))
    omUiHost::m_ToolbarStates.insert(name, true);
  // The result is ignored because 0 is normal for a toolbar without a saved position.
  LoadOmApiToolbar(item);
  addToWorkspace(root, item, state);
  omUiHost::s_runtimeToolbars[identifier].insert(item);
  if (!omUiHost::GetIsUIBlocked())
    root->Update(false);
  *toolbar = wrapper->toolbarFace();
  return 1;
}

namespace
{
// Writes the toolbars of the add-in's runtime group into the given element; those without a
// wrapper or with another identifier are passed over.
void saveToolbarPositionToBaseGroup(const QString& identifier, QDomElement& addin)
{
  CKrUIGroup* group = omUiHost::GetRuntimeUiGroup(identifier);
  CKrUIToolbarItemCollection* items = group != nullptr ? group->GetToolbars() : nullptr;
  for (unsigned i = 0; items != nullptr && i < items->GetCount(); ++i) {
    omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(items->GetItem(i), false);
    if (wrapper != nullptr && wrapper->GetOmApiUuid() == identifier)
      wrapper->SaveOmToolbarPosition(addin);
  }
}
}

void omAppUi::SaveOmApiToolbars(const QString& identifier)
{
  const QString path = omToolbarPositions::GetOmToolBarPositionPath();
  if (path.isEmpty() || identifier.isEmpty())
    return;
  QDomDocument document = omToolbarPositions::read(path);
  // An empty document, as on the first save, gets its root element here, since the add-in elements
  // are appended below it.
  if (document.documentElement().isNull())
    document.appendChild(document.createElement(QStringLiteral("root")));
  QList<QDomElement> addins = omToolbarPositions::addinElements(document, identifier);
  if (addins.isEmpty()) {
    QDomElement addin = document.createElement(QStringLiteral("addin"));
    addin.setAttribute(QStringLiteral("API_UUID"), identifier);
    document.documentElement().appendChild(addin);
    addins.append(addin);
  }
  // QDomElement is a handle to a shared node, so what is written through the list ends up in the
  // document saved below.
  for (QDomElement& addin : addins)
    saveToolbarPositionToBaseGroup(identifier, addin);
  omToolbarPositions::write(path, document);
}

// A return of 1 does not mean a new command: if the id exists in the group, error is set to 1 and
// the existing command is handed back with its own texts and icons, and the arguments are not
// applied. Both out-parameters are reset first, so a later failure leaves a null command.
int omAppUi::CreateUserCommand(const QString& identifier, const QString& name, const QString& command,
                               const QString& description, const QString& smallIcon, const QString& largeIcon,
                               omUIState_e state, omCreateCommandError_e* error, omUserCommand** userCommand)
{
  if (error == nullptr || userCommand == nullptr)
    return 0;
  *userCommand = nullptr;
  *error = static_cast<omCreateCommandError_e>(0);
  CKrUI* root = omUiHost::ui();
  // Every state other than start-up uses the add-in's runtime group, where groupFor would give
  // null for an unknown one.
  CKrUIGroup* group = root == nullptr ? nullptr
                      : state == omUIStateStartUpUI ? root->GetStartUpGroup()
                                                     : omUiHost::GetRuntimeUiGroup(identifier);
  CKrUIItemDefinitionCollection* definitions = group != nullptr ? group->GetUIItemDefinitions() : nullptr;
  if (definitions == nullptr)
    return 0;
  const CKrString id(QStringLiteral("ID_") + name);
  if (CKrUIItemDefinition* existing = definitions->FindItem(id)) {
    *error = static_cast<omCreateCommandError_e>(1);
    *userCommand = omUiHost::FindUserCommand(existing, true);
    return 1;
  }
  CKrUIItemDefinition* definition = root->CreateRuntimeItemDefinition(id, nullptr);
  omUserCommand_o* wrapper = omUiHost::FindUserCommand(definition, true);
  if (wrapper == nullptr)
    return 0;
  // The definition is filled in completely before it joins the collection.
  definition->SetName(CKrString(name));
  definition->SetDescription(CKrString(description));
  definition->SetSmallIconInfo(CKrString(smallIcon));
  definition->SetLargeIconInfo(CKrString(largeIcon));
  definition->SetCommand(CKrString(command));
  wrapper->setApiId(identifier);
  definitions->Add(definition);
  *userCommand = wrapper;
  return 1;
}

int omAppUi::AddContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name,
                            const QString& command, omContextMenuType_e context, omObjectType_e objectType,
                            const QString& commandName, omContextMenuItem** item)
{
  CKrUI* root = omUiHost::ui();
  if (root == nullptr)
    return 0;
  // The object type is kept only for context 1 and the command name only for context 2; otherwise
  // neutral values are stored. The unique_ptr deletes the item on the early returns below.
  auto made = std::make_unique<omContextMenuItem_o>(identifier, kind, name, command, context,
                                                    context == 1 ? objectType : static_cast<omObjectType_e>(0),
                                                    context == 2 ? commandName : QString());
  if (made->hostItem() == nullptr)
    return 0;
  if (context == 0) {
    root->AddUserDefaultContextMenu(made->helper());
  } else if (context == 1) {
    // An object type without class names is refused before anything is registered with the host.
    // With several names the same helper is registered once per class.
    const QStringList names = omContextMenuItem_o::getObjectTypeStrings(objectType);
    if (names.isEmpty())
      return 0;
    for (const QString& className : names)
      root->AddUserObjectContextMenu(CKrString(className), made->helper());
  } else {
    // Reached by every context other than 0 and 1.
    root->AddUserCommandContextMenu(CKrString(commandName), made->helper());
  }
  // Released only after registration, when no failure return is left; the list then holds a plain
  // pointer.
  omContextMenuItem_o* added = made.release();
  omUiHost::m_ContextMenuItemList.append(added);
  *item = added;
  return 1;
}

// Gives the top-level items only; an item with a parent host item is left out. Entries already in
// the list remain.
int omAppUi::GetContextMenuItems(QList<omContextMenuItem*>* items)
{
  if (items == nullptr)
    return 0;
  for (omContextMenuItem_o* item : omUiHost::m_ContextMenuItemList)
    if (item->parentHostItem() == nullptr)
      items->append(item);
  return 1;
}

int omAppUi::RemoveUserInterface(const QString& identifier)
{
  CKrUI* root = omUiHost::ui();
  if (root == nullptr)
    return 0;
  // Has to come first, because saving reads the toolbars and wrappers that are destroyed further
  // down.
  SaveOmApiToolbars(identifier);
  // Only this add-in's context-menu items go: the others stay the others'.
  QList<omContextMenuItem*> contextItems;
  // Working on a separate list keeps the loop independent of changes to m_ContextMenuItemList
  // while items are removed.
  GetContextMenuItems(&contextItems);
  for (omContextMenuItem* item : contextItems)
    if (static_cast<omContextMenuItem_o*>(item)->GetOmApiUuid() == identifier)
      item->Remove();
  QList<CKrUIGroup*> all = groups(root);
  // groups() leaves the start-up group out, but an add-in can have items there as well.
  if (root->GetStartUpGroup() != nullptr)
    all.append(root->GetStartUpGroup());
  for (CKrUIGroup* group : all) {
    omUiHost::RemoveAddInItemsFromToolbarCollection(identifier, group->GetToolbars());
    omUiHost::RemoveAddInItemsFromMenuCollection(identifier, group->GetMenus());
  }
  // A second pass, so command definitions go only after the toolbars and menus of all groups have
  // been handled.
  for (CKrUIGroup* group : all)
    omUiHost::RemoveUserCommands(identifier, group->GetUIItemDefinitions());
  // value() returns a copy, empty for an unknown identifier, so the loop does not walk the shared
  // record itself.
  for (CKrUIMenuItem* item : omUiHost::s_runtimeMenus.value(identifier))
    destroyMenu(item);
  omUiHost::s_runtimeMenus.remove(identifier);
  for (CKrUIToolbarItem* item : omUiHost::s_runtimeToolbars.value(identifier)) {
    // The wrapper is dropped while the item still exists, since the item is the key for finding
    // it.
    if (omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(item, false))
      omUiHost::dropToolbarItem(wrapper);
    root->DestroyRuntimeToolbarItem(item);
  }
  omUiHost::s_runtimeToolbars.remove(identifier);
  if (!omUiHost::GetIsUIBlocked())
    root->Update(false);
  return 1;
}
