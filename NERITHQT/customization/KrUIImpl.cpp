/*
 * Forms the root of the user interface customization: it registers groups and workspaces by name,
 * creates and destroys their items, and builds the menu bar from the visible workspace. Groups own
 * menus and toolbars, while workspaces refer to the same items, so an item has to leave the
 * workspaces before its group is deleted. Update only posts a request; DoUpdate later does the
 * reload and rebuild once for all pending requests. Registered reactors hear of items after they
 * are created and before they are destroyed, and of reloads at both ends.
 */
#include "customization/KrUIImpl.h"

#include "customization/KrUIAcceleratorImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIWorkspaceImpl.h"

#include <native/KrUIImplEventHandler.h>

#include "customization/KrMenuImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrMainFrame.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QResource>
#include <QUuid>

#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowLayout.h"
#include "profiles/KrProfileManagerImpl.h"
#include "files/KrSystemFilesImpl.h"
#include "settings/KrSettingsImpl.h"

#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>

namespace
{
// Set by the constructor and cleared by the destructor. It is null before and after, so code using
// KrUIRoot has to check it.
CKrUIImpl* s_root = nullptr;

// Null as long as the services or the main frame don't exist, which Update and DoUpdate take as
// "no window yet".
QWidget* mainWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}
} // namespace

CKrUIImpl* KrUIRoot() { return s_root; }
CKrUIImpl* CKrUIImpl::Instance() { return s_root; }

CKrString KrCreateUniqueID()
{
  return s_root ? s_root->CreateUniqueID() : CKrString(QUuid::createUuid().toString());
}

CKrUIImpl::CKrUIImpl()
{
  m_eventHandler = new CKrUIImplEventHandlerQt();
  // Set before the installers run, so that whatever they reach through KrUIRoot already finds this
  // object.
  s_root = this;
  KrInstallLiveToolbars(this);
  KrInstallMigrationFiles(this);
  KrInstallRuntimeMenus(this);
}

CKrUIImpl::~CKrUIImpl()
{
  // Uninstalls in the reverse order of the constructor.
  KrUninstallRuntimeMenus(this);
  KrUninstallMigrationFiles(this);
  KrUninstallLiveToolbars(this);
  ClearInterface();
  // Double-click actions of other groups may hold definitions of a base group: base groups go last.
  std::stable_partition(m_droppedGroups.begin(), m_droppedGroups.end(),
                        [](CKrUIGroupImpl* group) { return !group->IsBaseGroup(); });
  for (CKrUIGroupImpl* group : m_droppedGroups)
    delete group;
  m_droppedGroups.clear();
  delete m_eventHandler;
  m_eventHandler = nullptr;
  // Comes last, because items destroyed with the groups above still look for the root. The
  // comparison protects a newer instance that has taken the place over.
  if (s_root == this)
    s_root = nullptr;
}

// Definitions.

CKrUIItemDefinition* CKrUIImpl::FindItem(const CKrString& groupName, const CKrString& id)
{
  if (id.isEmpty())
    return nullptr;
  // An empty group name means all registered groups, searched in map order, and the first hit
  // wins. m_startupGroup is not consulted in this search.
  if (groupName.isEmpty())
  {
    for (auto& entry : m_groups)
      if (CKrUIItemDefinition* found = entry.second->GetUIItemDefinitionsImpl()->FindItem(id))
        return found;
    return nullptr;
  }
  CKrUIGroupImpl* group = GetGroupImpl(groupName);
  return group ? group->GetUIItemDefinitionsImpl()->FindItem(id) : nullptr;
}

CKrUIItemDefinition* CKrUIImpl::CreateItemDefinition(const CKrString& id, CKrUIContext* context)
{
  // A definition without a context of its own points to the root's default context, which
  // therefore has to outlive it.
  auto* definition = new CKrUIItemDefinitionImpl(id, context ? context : &m_defaultContext);
  Fire_OnItemDefinitionCreated(definition);
  return definition;
}

void CKrUIImpl::DestroyItemDefinition(CKrUIItemDefinition* definition)
{
  // Reactors are told first, while the definition can still be read.
  Fire_OnItemDefinitionAboutToDestroy(definition);
  delete definition;
}

// Refuses a definition that is still referenced, since an item holding it would lose it. Returns
// true if at least one group gave it up.
bool CKrUIImpl::RemoveItemDefinition(CKrUIItemDefinition* definition)
{
  CKrUIItemDefinitionImpl* impl = KrDefinitionImpl(definition);
  if (!impl || impl->NumRefs() != 0)
    return false;
  bool removed = false;
  // Remove stands to the left of || so that it runs for every group, even after one has already
  // succeeded.
  for (auto& entry : m_groups)
    removed = entry.second->GetUIItemDefinitionsImpl()->Remove(definition) || removed;
  if (m_startupGroup)
    removed = m_startupGroup->GetUIItemDefinitionsImpl()->Remove(definition) || removed;
  return removed;
}

// Groups.

bool CKrUIImpl::AddGroup(CKrUIGroup* group)
{
  CKrUIGroupImpl* impl = KrGroupImpl(group);
  // A taken name is refused and the group already registered stays. The caller keeps the refused
  // group.
  if (!impl || m_groups.count(impl->GetName()))
    return false;
  m_groups[impl->GetName()] = impl;
  // The base group keeps the list of partial files. It doesn't list itself, and run-time groups
  // are left out since they are created without a file name.
  if (!impl->IsBaseGroup() && !impl->IsRuntimeGroup() && m_baseGroup)
    m_baseGroup->AddPartialFile(impl->GetFileName());
  return true;
}

// Unregisters a group and deletes it. Its menus and toolbars leave all workspaces and the window
// first, because the menu bar and live toolbars hold pointers to its items. The base group can't
// be removed.
bool CKrUIImpl::RemoveGroup(const CKrString& name)
{
  auto found = m_groups.find(name);
  if (found == m_groups.end() || found->second == m_baseGroup)
    return false;
  CKrUIGroupImpl* group = found->second;
  for (unsigned i = 0; i < group->GetMenusImpl()->GetCount(); ++i)
    for (auto& entry : m_workspaces)
      entry.second->GetMenus()->Remove(group->GetMenusImpl()->GetItem(i));
  // Rebuilt now, while the group's items still exist, so the bar drops its menus for them before
  // the delete below.
  UpdateMenu();
  UpdateDockMenu();
  for (unsigned i = 0; i < group->GetToolbarsImpl()->GetCount(); ++i)
  {
    CKrUIToolbarItem* toolbar = group->GetToolbarsImpl()->GetItem(i);
    for (auto& entry : m_workspaces)
      entry.second->GetToolbars()->Remove(toolbar);
    if (m_liveToolbars)
      m_liveToolbars->Destroy(toolbar);
  }
  // The group may have been the only source of a workspace's content.
  RemoveEmptyWorkspaces();
  // Needs the file name, so it has to come before the group is deleted.
  if (m_baseGroup)
    m_baseGroup->RemovePartialFile(group->GetFileName());
  m_groups.erase(found);
  delete group;
  return true;
}

CKrUIGroup* CKrUIImpl::GetStartUpGroup() { return m_startupGroup; }
CKrUIWorkspace* CKrUIImpl::GetStartUpWorkspace() { return m_startupWorkspace; }

CKrUIGroup* CKrUIImpl::GetGroup(const CKrString& name) { return GetGroupImpl(name); }

CKrUIGroupImpl* CKrUIImpl::GetGroupImpl(const CKrString& name) const
{
  auto found = m_groups.find(name);
  return found == m_groups.end() ? nullptr : found->second;
}

CKrUIGroupImpl* CKrUIImpl::GetGroupImplById(const CKrString& id) const
{
  // The map is keyed by name, so an id takes a walk through all groups.
  for (auto& entry : m_groups)
    if (entry.second->GetId() == id)
      return entry.second;
  return nullptr;
}

CKrUIGroupIterator* CKrUIImpl::CreateGroupIterator(bool withStartUp)
{
  return new CKrUIIteratorImpl<CKrUIGroup, GroupMap>(m_groups, withStartUp ? m_startupGroup : nullptr);
}

CKrUIGroup* CKrUIImpl::GetBaseGroup() { return m_baseGroup; }

// Null, or a group of another class, leaves the root without a base group. AddPartialFile then
// does nothing and the one-argument CreateRuntimeToolbar returns an empty string.
void CKrUIImpl::SetBaseGroup(CKrUIGroup* group)
{
  CKrUIGroupImpl* impl = KrGroupImpl(group);
  if (impl)
    impl->SetBaseGroup(true);
  m_baseGroup = impl;
}

void CKrUIImpl::AddPartialFile(const CKrString& path)
{
  if (m_baseGroup)
    m_baseGroup->AddPartialFile(path);
}

// Workspaces.

bool CKrUIImpl::AddWorkspace(CKrUIWorkspace* workspace)
{
  CKrUIWorkspaceImpl* impl = KrWorkspaceImpl(workspace);
  // As with groups, a name that is already registered is refused.
  if (!impl || m_workspaces.count(impl->GetName()))
    return false;
  m_workspaces[impl->GetName()] = impl;
  return true;
}

bool CKrUIImpl::RemoveWorkspace(CKrUIWorkspace* workspace)
{
  if (!workspace)
    return false;
  // Found by name, not by pointer. Its file is deleted as well, unlike in RemoveEmptyWorkspaces,
  // where the file stays.
  auto found = m_workspaces.find(workspace->GetName());
  if (found == m_workspaces.end())
    return false;
  CKrUIWorkspaceImpl* impl = found->second;
  m_workspaces.erase(found);
  impl->DeleteWorkspaceFile();
  return true;
}

CKrUIWorkspace* CKrUIImpl::GetWorkspace(const CKrString& name) { return GetWorkspaceImpl(name); }

CKrUIWorkspaceImpl* CKrUIImpl::GetWorkspaceImpl(const CKrString& name) const
{
  auto found = m_workspaces.find(name);
  return found == m_workspaces.end() ? nullptr : found->second;
}

CKrUIWorkspaceIterator* CKrUIImpl::CreateWorkspaceIterator(bool withStartUp)
{
  return new CKrUIIteratorImpl<CKrUIWorkspace, WorkspaceMap>(m_workspaces, withStartUp ? m_startupWorkspace : nullptr);
}

// Switches the workspace and then saves the tool matrix to the current profile's settings. Without
// a profile the save is called with null settings.
void CKrUIImpl::SetCurrentWorkspace(CKrUIWorkspace* workspace)
{
  ResetWorkspace(workspace);
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  CKrProfileImpl* profile = profiles ? profiles->GetCurrentProfile() : nullptr;
  SaveToolMatrixContent(profile ? profile->GetSettingsImpl() : nullptr);
}

// Does the switch without the save that SetCurrentWorkspace adds. A null workspace is allowed: the
// profile then keeps the name it had.
void CKrUIImpl::ResetWorkspace(CKrUIWorkspace* workspace)
{
  // Set before the layout calls at the end, which take toolbars and palettes from the workspace.
  m_currentWorkspace = workspace;
  // Full screen or clean screen ends: the window gets its earlier state back.
  CKrSystemServices* hub = GetKrSystemServices();
  auto* window = hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
  // m_cleanScreen is read here and cleared only afterwards; the other way round, a clean screen
  // that isn't full screen would not be restored.
  if (window && (window->isFullScreen() || m_cleanScreen))
    window->setWindowState(window->GetPreviousFullScreenWindowState());
  m_cleanScreen = false;
  if (workspace)
    if (CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl())
      if (CKrProfileImpl* profile = profiles->GetCurrentProfile())
        profile->SetCurrentWorkspace(workspace->GetName());
  // The document layout follows the workspace's toolbars and palettes.
  if (CKrMainWindowLayout* layout = krMainWindowLayout(CKrMainWindowLayout::kDocumentLayout))
  {
    layout->getFromWorkspace(CKrMainWindowLayout::kToolBars, false);
    layout->getFromWorkspace(CKrMainWindowLayout::kDockWidgets, false);
  }
}

// Hands the group's own item pointers to the workspace instead of making new items. That is why
// RemoveGroup has to search every workspace for them.
void CKrUIImpl::CopyGroupToWorkspace(CKrUIGroup* group, CKrUIWorkspace* workspace)
{
  if (!group || !workspace)
    return;
  if (CKrUIMenuItemCollection* menus = group->GetMenus())
    for (unsigned i = 0; i < menus->GetCount(); ++i)
      workspace->GetMenus()->Add(menus->GetItem(i));
  if (CKrUIToolbarItemCollection* toolbars = group->GetToolbars())
    for (unsigned i = 0; i < toolbars->GetCount(); ++i)
      workspace->GetToolbars()->Add(toolbars->GetItem(i));
}

void CKrUIImpl::RemoveEmptyWorkspaces()
{
  // An empty workspace leaves the registry, but its file stays: the group
  // that fed it may come back. One workspace always stays current.
  std::vector<CKrUIWorkspaceImpl*> empty;
  // The empty ones are collected first, because erasing from the map inside this loop would
  // invalidate its iterator.
  for (auto& entry : m_workspaces)
    if (entry.second->GetMenus()->GetCount() == 0 && entry.second->GetToolbars()->GetCount() == 0)
      empty.push_back(entry.second);
  for (CKrUIWorkspaceImpl* workspace : empty)
  {
    // If all of three workspaces are empty, two are dropped and the third stays.
    if (m_workspaces.size() == 1)
      break;
    m_workspaces.erase(workspace->GetName());
    // Kept in a list instead of being deleted, so pointers to the workspace remain valid.
    m_droppedWorkspaces.push_back(workspace);
    if (workspace == m_currentWorkspace)
    {
      CKrUIWorkspaceImpl* next = GetWorkspaceImpl(L"Drafting and Annotation");
      // Falls back to the first workspace in map order. There is one, since at least two were
      // registered before the erase.
      SetCurrentWorkspace(next ? next : m_workspaces.begin()->second);
    }
  }
}

CKrString CKrUIImpl::CreateUniqueID() { return CKrString(QUuid::createUuid().toString()); }

// Factories.

CKrUIGroup* CKrUIImpl::CreateGroup(const CKrString& name, const CKrString& fileName)
{
  return new CKrUIGroupImpl(name, fileName);
}

CKrUIGroup* CKrUIImpl::CreateRuntimeGroup(const CKrString& name)
{
  auto* group = new CKrUIGroupImpl(name, CKrString());
  // The mark keeps AddGroup from recording the group's empty file name in the base group.
  group->SetRuntimeGroup(true);
  return group;
}

CKrUIWorkspace* CKrUIImpl::CreateWorkspace(const CKrString& name, const CKrString& fileName)
{
  return new CKrUIWorkspaceImpl(name, fileName);
}

CKrUIMenuItem* CKrUIImpl::CreateMenuItem(_MenuType type, const CKrString& objectClassName,
                                         const CKrString& commandName, const CKrString& uid)
{
  auto* item = new CKrUIMenuItemImpl(type, objectClassName, commandName, uid);
  // Sent once the item is fully constructed, so a reactor can query it.
  Fire_OnMenuItemCreated(item);
  return item;
}

void CKrUIImpl::DestroyMenuItem(CKrUIMenuItem* item)
{
  Fire_OnMenuItemAboutToDestroy(item);
  delete item;
}

CKrUIToolbarItem* CKrUIImpl::CreateToolbarItem(_ToolbarType type, const CKrString& uid)
{
  auto* item = new CKrUIToolbarItemImpl(type, uid);
  Fire_OnToolbarItemCreated(item);
  return item;
}

void CKrUIImpl::DestroyToolbarItem(CKrUIToolbarItem* item)
{
  if (!item)
    return;
  Fire_OnToolbarItemAboutToDestroy(item);
  // The live toolbar is bound to the item, so it has to go before the item does.
  if (m_liveToolbars && m_liveToolbars->IsBoundTo(item))
    m_liveToolbars->Destroy(item);
  delete item;
}

CKrUIAccelerator* CKrUIImpl::CreateAccelerator(CKrUIItemDefinition* definition, const CKrString& uid)
{
  auto* accelerator = new CKrUIAcceleratorImpl(uid);
  accelerator->SetDefinition(definition);
  return accelerator;
}

void CKrUIImpl::DestroyAccelerator(CKrUIAccelerator* accelerator) { delete accelerator; }

// Run-time toolbars.

CKrString CKrUIImpl::CreateRuntimeToolbar(const CKrString& name)
{
  // Without a base group nothing would hold the toolbar or find it again.
  if (!m_baseGroup)
    return CKrString();
  auto* item = KrToolbarItemImpl(CreateRuntimeToolbarItem(kToolbarItem));
  item->SetName(name);
  // A refused item is in no group, so it has to be destroyed here.
  if (!m_baseGroup->GetToolbarsImpl()->Add(item))
  {
    DestroyToolbarItem(item);
    return CKrString();
  }
  CreateToolbar(m_baseGroup, item);
  if (m_liveToolbars)
    m_liveToolbars->SetVisible(item, true);
  return item->GetObjectName();
}

// Only adds the item to the named group and returns it; unlike the other overload it doesn't
// create or show a live toolbar. Null when the group is unknown or refuses the item.
CKrUIToolbarItem* CKrUIImpl::CreateRuntimeToolbar(const CKrString& name, const CKrString& groupName)
{
  CKrUIGroupImpl* group = GetGroupImpl(groupName);
  // GetGroupImpl sees only the registered groups, so the start-up group is compared by hand.
  if (!group && m_startupGroup && m_startupGroup->GetName() == groupName)
    group = m_startupGroup;
  if (!group)
    return nullptr;
  auto* item = KrToolbarItemImpl(CreateRuntimeToolbarItem(kToolbarItem));
  item->SetName(name);
  // The object name is built from the given name: "Draw" becomes "ID_TbRuntimeDraw".
  CKrString objectName(L"ID_TbRuntime");
  objectName += name;
  item->SetObjectName(objectName);
  if (!group->GetToolbarsImpl()->Add(item))
  {
    DestroyToolbarItem(item);
    return nullptr;
  }
  return item;
}

void CKrUIImpl::DestroyRuntimeToolbar(const CKrString& objectName)
{
  // The toolbar leaves the group that holds it, whichever that is.
  std::vector<CKrUIGroupImpl*> groups;
  // Registered groups and the start-up group are put in one list so that a single loop covers
  // both.
  for (auto& entry : m_groups)
    groups.push_back(entry.second);
  if (m_startupGroup)
    groups.push_back(m_startupGroup);
  for (CKrUIGroupImpl* group : groups)
  {
    CKrUIToolbarItemCollectionImpl* toolbars = group->GetToolbarsImpl();
    for (unsigned i = 0; i < toolbars->GetCount(); ++i)
    {
      CKrUIToolbarItemImpl* item = toolbars->GetItemImpl(i);
      // Toolbars not marked as run-time are passed over even if the name fits. Case is ignored.
      if (item->IsRuntime() && item->GetObjectName().equalNoCase(objectName))
      {
        // The item leaves its group before it is destroyed. The function returns at once, because
        // the collection being walked has changed.
        toolbars->Remove(item);
        DestroyRuntimeToolbarItem(item);
        return;
      }
    }
  }
}

// Context menus of add-ins.

void CKrUIImpl::AddUserObjectContextMenu(const CKrString& className, CKrUIContext* context)
{
  // A second call for the same class replaces the first context. Class names are matched as given,
  // without folding case as command names are.
  m_userObjectContextMenus[className] = context;
}

void CKrUIImpl::RemoveUserObjectContextMenu(const CKrString& className, CKrUIContext*)
{
  // The entry goes whichever context is passed; the second parameter isn't compared.
  m_userObjectContextMenus.erase(className);
}

void CKrUIImpl::AddUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context)
{
  CKrString key = commandName;
  // Keys are upper case here, in the removal and in the lookup, so "line" and "LINE" share one
  // entry. All three have to fold alike or entries would not be found.
  m_userCommandContextMenus[key.makeUpper()] = context;
}

void CKrUIImpl::RemoveUserCommandContextMenu(const CKrString& commandName, CKrUIContext*)
{
  CKrString key = commandName;
  m_userCommandContextMenus.erase(key.makeUpper());
}

CKrUIContext* CKrUIImpl::UserObjectContextMenu(const CKrString& className) const
{
  auto found = m_userObjectContextMenus.find(className);
  return found == m_userObjectContextMenus.end() ? nullptr : found->second;
}

CKrUIContext* CKrUIImpl::UserCommandContextMenu(const CKrString& commandName) const
{
  CKrString key = commandName;
  auto found = m_userCommandContextMenus.find(key.makeUpper());
  return found == m_userCommandContextMenus.end() ? nullptr : found->second;
}

// Section 0 is the one that can be set; other numbers are ignored here and give null in
// GetMenuSectionItem.
void CKrUIImpl::SetMenuSectionItem(int section, CKrUIMenuItem* item)
{
  if (section == 0)
    m_menuSections[0] = item;
}

CKrUIMenuItem* CKrUIImpl::GetMenuSectionItem(int section) const
{
  auto found = m_menuSections.find(section);
  return section == 0 && found != m_menuSections.end() ? found->second : nullptr;
}

// Input events.

bool CKrUIImpl::CheckEvents(bool mouse, bool wheel, bool move, bool key)
{
  const QPoint position = QCursor::pos();
  const bool moved = position.x() != m_lastCursorX || position.y() != m_lastCursorY;
  // Stored on every call, even if movement wasn't asked for. After a move from 10,10 to 12,10 the
  // first check reports it and the next one, with the cursor at rest, doesn't.
  m_lastCursorX = position.x();
  m_lastCursorY = position.y();
  if ((mouse || move) && moved)
    return true;
  return m_eventHandler && m_eventHandler->CheckEvents(mouse, wheel, move, key);
}

void CKrUIImpl::ResetEvents()
{
  // Takes the present position as the starting point, so earlier movement isn't reported by the
  // next check.
  const QPoint position = QCursor::pos();
  m_lastCursorX = position.x();
  m_lastCursorY = position.y();
  if (m_eventHandler)
    m_eventHandler->ResetEvents();
}

// Asks for an update without doing it. Three calls in a row post three events, but the first
// DoUpdate sets m_updateDone and the other two return at once. A call without reload doesn't
// cancel a reload that is already pending.
void CKrUIImpl::Update(bool reload)
{
  if (reload)
    m_reloadPending = true;
  m_updateDone = false;
  // Posted, not sent, so the rebuild doesn't run inside the caller. Qt owns and deletes the event.
  if (QWidget* window = mainWidget())
    QCoreApplication::postEvent(window, new QEvent(QEvent::Type(kUIUpdateEvent)));
}

namespace
{
QStatusBar* mainStatusBar()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  auto* window = frame ? qobject_cast<QMainWindow*>(frame->GetQWidget()) : nullptr;
  // Looks for an existing bar. QMainWindow::statusBar() would create one if there were none.
  return window ? window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

// Does the pending update. With a reload, the state is saved, the interface cleared and loaded
// again, menus are rebuilt, and then toolbars are created and their layout restored. Without one,
// icons, menus and workspace settings are refreshed.
void CKrUIImpl::DoUpdate()
{
  // Without a main widget m_updateDone stays false, so the request isn't lost and a later call can
  // do it.
  if (m_updateDone || !mainWidget())
    return;
  CKrIncrementalTimerHelper timer(L"CKrUIImpl::DoUpdate", true, true, false);
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  CKrProfileImpl* profile = profiles ? profiles->GetCurrentProfile() : nullptr;
  CKrSettingsImpl* settings = profile ? profile->GetSettingsImpl() : nullptr;
  if (m_reloadPending)
  {
    // Reactors are told while the old items still exist and nothing has been saved yet.
    Fire_OnInterfaceAboutToReload();
    const CKrString menuFile = profile ? profile->GetSystemFilesImpl()->GetMenuFile() : CKrString();
    // All three saves have to precede ClearInterface, which takes away what they save.
    SaveState(settings);
    SaveInterface();
    SaveToolBarLayout(settings, menuFile);
    ClearInterface();
    LoadInterface();
  }
  // Icons are reset before the menus are rebuilt, so the new menus don't start with old ones.
  for (auto& entry : m_groups)
    for (auto& definition : entry.second->GetUIItemDefinitionsImpl()->GetMap())
      definition.second->ResetIcons();
  UpdateMenu();
  UpdateDockMenu();
  if (m_layoutState != 0 && m_currentWorkspace)
    if (QStatusBar* bar = mainStatusBar())
      bar->setVisible(m_currentWorkspace->GetStatusBarVisible());
  // The second half of the reload waits until the menus stand. The layout can be loaded only after
  // the toolbars it arranges have been created.
  if (m_reloadPending)
  {
    CreateToolBars(nullptr);
    LoadToolBarLayout(settings, CKrString());
    RestoreState();
    Fire_OnInterfaceReloaded();
    m_reloadPending = false;
  }
  if (m_layoutState != 0)
    ApplyWorkspaceSettings();
  else
    ApplyNoDocSettings();
  m_updateDone = true;
}

void CKrUIImpl::UpdateMenu()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  QMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  if (!bar)
    return;
  // Takes the actions off the bar, but the menus are its child widgets and stay, so they are
  // deleted separately.
  bar->clear();
  // The run-time menus of the bar go with their entries.
  for (CKrMenuImpl* menu : bar->findChildren<CKrMenuImpl*>(QString(), Qt::FindDirectChildrenOnly))
    menu->deleteLater();
  CreateMenu(bar);
  // Drawings in windows of their own: the bar keeps its size.
  auto* window = dynamic_cast<CKrMainWindowImpl*>(frame);
  if (window && window->IsTopLevelMode() && bar->isVisible())
    bar->setMinimumSize(bar->width(), bar->height());
}

namespace
{
// False only when the current profile says that no 3-D mouse is plugged.
bool threeDMousePlugged()
{
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  CKrProfileImpl* profile = profiles ? profiles->GetCurrentProfile() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesSystem* system = preferences ? preferences->System() : nullptr;
  return !system || system->Get3DMousePlugged();
}
} // namespace

// Adds a menu to the bar for each visible item of the current collection. Returns false without a
// bar, a current workspace or a collection; skipped items don't count as failure.
bool CKrUIImpl::CreateMenu(QMenuBar* bar)
{
  CKrIncrementalTimerHelper timer(L"CKrUIImpl::CreateMenu", true, true, false);
  CKrUIMenuItemCollection* menus = bar && m_currentWorkspace ? GetVisibleMenuCollection() : nullptr;
  if (!menus)
    return false;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  for (unsigned i = 0; i < menus->GetCount(); ++i)
  {
    CKrUIMenuItemImpl* item = KrMenuItemImpl(menus->GetItem(i));
    if (!item || item->IsObsolete())
      continue;
    // This menu shows only with bit 0x200000 set in the debug mode. Without host services it is
    // hidden too.
    if (item->GetUID().equalNoCase(L"ID_MnTablet") && !(host && (host->getDEBUGMODE() & 0x200000)))
      continue;
    if (item->GetUID().equalNoCase(L"ID_MN3DMOUSE") && !threeDMousePlugged())
      continue;
    // A second build over the same bar adds nothing; menus that only share
    // a name are different menus and both stand.
    bool built = false;
    for (CKrMenuImpl* menu : bar->findChildren<CKrMenuImpl*>(QString(), Qt::FindDirectChildrenOnly))
      built = built || (menu->GetMenuItem() == item && bar->actions().contains(menu->menuAction()));
    if (built)
      continue;
    auto* menu = new CKrMenuImpl(item, bar);
    // The object name keeps the raw item name, while the visible title is the evaluated label
    // without its modifiers.
    menu->setObjectName(item->GetName().toQString());
    CKrString title;
    bool disabled = false;
    bool checked = false;
    CKrUIMenuItemImpl::SplitMenuModifiers(CKrUIMenuItemImpl::EvaluateLabel(item->GetName()), title, disabled, checked);
    menu->setTitle(title.toQString());
    menu->setEnabled(!disabled);
    // Filled when it is opened.
    QAction* placeholder = menu->addAction(QStringLiteral("DummyEntry"));
    placeholder->setProperty(kMenuEntryProperty, true);
    bar->addMenu(menu);
  }
  return true;
}

// Reactors.

void CKrUIImpl::AddUIReactor(CKrUIReactor* reactor)
{
  // Null and repeated registrations are ignored, so a reactor is called once per event.
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void CKrUIImpl::RemoveUIReactor(CKrUIReactor* reactor)
{
  auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (found != m_reactors.end())
    *found = nullptr;
  // Closes the gap, so the other reactors keep their order.
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), nullptr), m_reactors.end());
}

// Calls every registered reactor in order of registration. It counts by index because a reactor
// may register another during the call, and the growing vector would invalidate iterators.
template <class F>
void CKrUIImpl::Fire(F call)
{
  // The end is read again after each call: a reactor added meanwhile hears of it too.
  for (size_t i = 0; i < m_reactors.size(); ++i)
    if (CKrUIReactor* reactor = m_reactors[i])
      call(reactor);
}

void CKrUIImpl::Fire_OnItemDefinitionCreated(const CKrUIItemDefinition* d)
{
  Fire([&](CKrUIReactor* r) { r->OnItemDefinitionCreated(d); });
}
void CKrUIImpl::Fire_OnMenuItemCreated(const CKrUIMenuItem* i)
{
  Fire([&](CKrUIReactor* r) { r->OnMenuItemCreated(i); });
}
void CKrUIImpl::Fire_OnToolbarItemCreated(const CKrUIToolbarItem* i)
{
  Fire([&](CKrUIReactor* r) { r->OnToolbarItemCreated(i); });
}
void CKrUIImpl::Fire_OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition* d)
{
  Fire([&](CKrUIReactor* r) { r->OnItemDefinitionAboutToDestroy(d); });
}
void CKrUIImpl::Fire_OnMenuItemAboutToDestroy(const CKrUIMenuItem* i)
{
  Fire([&](CKrUIReactor* r) { r->OnMenuItemAboutToDestroy(i); });
}
void CKrUIImpl::Fire_OnToolbarItemAboutToDestroy(const CKrUIToolbarItem* i)
{
  Fire([&](CKrUIReactor* r) { r->OnToolbarItemAboutToDestroy(i); });
}
void CKrUIImpl::Fire_OnToolbarVisibilityChnaged(const CKrUIToolbarItem* i, bool v)
{
  Fire([&](CKrUIReactor* r) { r->OnToolbarVisibilityChanged(i, v); });
}
void CKrUIImpl::Fire_OnToolbarWidgetCreated(const CKrUIToolbarItem* i, QToolBar* t)
{
  Fire([&](CKrUIReactor* r) { r->OnToolbarWidgetCreated(i, t); });
}
void CKrUIImpl::Fire_OnSubMenuAboutToShow(CKrUIMenuItem* i)
{
  Fire([&](CKrUIReactor* r) { r->OnSubMenuAboutToShow(i); });
}
// Sent by DoUpdate before anything is saved or cleared, the last moment at which reactors can use
// the old items.
void CKrUIImpl::Fire_OnInterfaceAboutToReload()
{
  Fire([&](CKrUIReactor* r) { r->OnInterfaceAboutToReload(); });
}
// Sent after toolbars, layout and state are restored, so reactors find the new interface complete.
void CKrUIImpl::Fire_OnInterfaceReloaded()
{
  Fire([&](CKrUIReactor* r) { r->OnInterfaceReloaded(); });
}

// Run-time items.

CKrUIItemDefinition* CKrUIImpl::CreateRuntimeItemDefinition(const CKrString& id, CKrUIContext* context)
{
  auto* definition = KrDefinitionImpl(CreateItemDefinition(id, context));
  // Set after CreateItemDefinition has already told the reactors, so they see the definition
  // before this mark. The same holds for the menu and toolbar items below.
  definition->SetRuntime(true);
  return definition;
}

CKrUIMenuItem* CKrUIImpl::CreateRuntimeMenuItem(_MenuType type, const CKrString& objectClassName,
                                                const CKrString& commandName, const CKrString& uid)
{
  auto* item = KrMenuItemImpl(CreateMenuItem(type, objectClassName, commandName, uid));
  item->SetRuntime(true);
  return item;
}

CKrUIToolbarItem* CKrUIImpl::CreateRuntimeToolbarItem(_ToolbarType type)
{
  // Created with an empty UID; run-time toolbars are found by object name instead.
  auto* item = KrToolbarItemImpl(CreateToolbarItem(type, CKrString()));
  item->SetRuntime(true);
  return item;
}

// Hides the toolbar, takes it out of all workspaces including the start-up one, and destroys it.
// It doesn't touch the group: DestroyRuntimeToolbar has removed the item there before.
void CKrUIImpl::DestroyRuntimeToolbarItem(CKrUIToolbarItem* item)
{
  if (!item)
    return;
  if (m_liveToolbars)
    m_liveToolbars->SetVisible(item, false);
  for (auto& entry : m_workspaces)
    entry.second->GetToolbars()->Remove(item);
  if (m_startupWorkspace)
    m_startupWorkspace->GetToolbars()->Remove(item);
  DestroyToolbarItem(item);
}

CKrUIMenuItemCollection* CKrUIImpl::GetVisibleMenuCollection()
{
  // The current workspace counts only in layout state 1. In other states, or without a current
  // workspace, the start-up workspace supplies the menus.
  if (m_layoutState == 1 && m_currentWorkspace)
    return m_currentWorkspace->GetMenus();
  return m_startupWorkspace ? m_startupWorkspace->GetMenus() : nullptr;
}

CKrUIToolbarItemCollection* CKrUIImpl::GetVisibleToolbarCollection()
{
  // A clean screen has no toolbars at all, so callers must be ready for null. Menus have no such
  // case.
  if (m_cleanScreen)
    return nullptr;
  if (m_layoutState == 1 && m_currentWorkspace)
    return m_currentWorkspace->GetToolbars();
  return m_startupWorkspace ? m_startupWorkspace->GetToolbars() : nullptr;
}

// Registers a Qt resource file once per name. The name is tried as a path first, then inside the
// profile's custom icon folder.
void CKrUIImpl::AddDynamicResource(const QString& name)
{
  if (m_dynamicResources.count(name))
    return;
  QString path;
  if (QFile::exists(name))
    path = name;
  else if (CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl())
    if (CKrProfileImpl* profile = profiles->GetCurrentProfile())
    {
      const QDir folder(profile->GetSystemFilesImpl()->GetCustomIconPath().toQString());
      if (!folder.path().isEmpty() && folder.exists(name))
        path = QDir::toNativeSeparators(folder.absolutePath() + QDir::separator() + name);
    }
  // Recorded only after Qt has accepted the file, so a name that failed is tried again at the next
  // call.
  if (!path.isEmpty() && QResource::registerResource(path))
    m_dynamicResources[name] = path;
}

void CKrUIImpl::FreeDynamicResources()
{
  for (auto& entry : m_dynamicResources)
    QResource::unregisterResource(entry.second);
}

QStringList CKrUIImpl::GetXMLWarning()
{
  // The macro only marks the texts for translation. They are translated in the loop below at each
  // call, so the current language applies.
  const char* const lines[] = {
      QT_TRANSLATE_NOOP("XML-Warning", "Warning!"),
      QT_TRANSLATE_NOOP("XML-Warning", "Manually altering this file can generate unpredictable behavior in the "
                                       "application. You can lose customization and migration functionality."),
      QT_TRANSLATE_NOOP("XML-Warning", "If you need to change information in the file, use the appropriate "
                                       "commands and dialog boxes in the software.")};
  QStringList warning;
  for (const char* line : lines)
    warning << QLatin1Char(' ') + QCoreApplication::translate("XML-Warning", line) + QLatin1Char(' ');
  return warning;
}

std::vector<QWidget*> CKrUIImpl::ShortcutWindows() const
{
  std::vector<QWidget*> windows;
  // A QPointer turns null when its widget is destroyed, so closed windows drop out of the answer.
  for (const QPointer<QWidget>& window : m_shortcutWindows)
    if (window)
      windows.push_back(window);
  return windows;
}

// Registers a window for shortcuts and creates in it the shortcuts of all accelerators in the
// registered groups. Null is ignored.
void CKrUIImpl::CreateShortcutsForWidget(QWidget* widget)
{
  if (!widget)
    return;
  // Drops destroyed windows and any earlier entry of this one, so a window registered twice is
  // still listed once.
  m_shortcutWindows.erase(std::remove_if(m_shortcutWindows.begin(), m_shortcutWindows.end(),
                                         [widget](const QPointer<QWidget>& w) { return !w || w == widget; }),
                          m_shortcutWindows.end());
  m_shortcutWindows.emplace_back(widget);
  for (auto& entry : m_groups)
  {
    CKrUIAcceleratorsCollectionImpl* accelerators = entry.second->GetAcceleratorsImpl();
    for (unsigned i = 0; i < accelerators->GetCount(); ++i)
      accelerators->GetItemImpl(i)->CreateShortcutFor(widget);
  }
}
