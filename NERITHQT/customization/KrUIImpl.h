// The customisation root: the registries of groups and workspaces, the
// start-up group and workspace, the item factories, the UI reactors, and the
// loading and saving of the customisation files.
#pragma once

#include "customization/KrUIContextImpl.h"

#include <kernel/KrUIItems.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

class CKrProfileImpl;
class CKrUIGroupImpl;
class CKrUIWorkspaceImpl;
class CKrUIItemDefinitionImpl;
class CKrUIMenuItemImpl;
class CKrUIToolbarItemImpl;
class CKrUIImplEventHandler;
class CKrMainWindowLayout;
class CKrSettingsImpl;
class CKrToolBarImpl;
class CKrUIDocumentReactor;
class QAction;
class QMainWindow;
class QSize;
class QMenuBar;
class QWidget;

// What the main window's live toolbar set offers the customisation; the set
// registers itself with the root (SetLiveToolbars) while it exists.
class CKrUILiveToolbars
{
public:
  // Destroys the live toolbar made for the item, if any.
  virtual void Destroy(CKrUIToolbarItem* item) = 0;
  // Whether the live toolbar of the item's object name is bound to this very item.
  virtual bool IsBoundTo(CKrUIToolbarItem* item) = 0;
  virtual void SetVisible(CKrUIToolbarItem* item, bool visible) = 0;
  virtual bool IsVisible(CKrUIToolbarItem* item) = 0;

protected:
  ~CKrUILiveToolbars() = default;
};

class CKrUIImpl : public CKrUI
{
public:
  typedef std::map<CKrString, CKrUIGroupImpl*> GroupMap;
  typedef std::map<CKrString, CKrUIWorkspaceImpl*> WorkspaceMap;

  CKrUIImpl();
  ~CKrUIImpl() override;

  // The root that the customisation items reach; the last one made.
  static CKrUIImpl* Instance();

  // Loading and saving.
  bool LoadInterface() override;
  bool SaveInterface() override { return SaveXMLFile(); }
  bool LoadResourceFile(const CKrString& path, CKrUIGroup** group = nullptr) override;
  // False when any file could not be written (each such file keeps its old content).
  bool SaveXMLFile();
  void ClearInterface();
  void FreeDynamicResources();
  // The folder name of a language followed by a separator (LANGUAGE when none is given).
  static CKrString GetLanguage(const int* languageId = nullptr);
  static QStringList GetXMLWarning();
  // The path of the start-up menu for the current language ("english" as fall-back).
  static CKrString StartupMenuPath();
  // Imports of a whole CUI file and of the root file of a CUIX archive (KrUICuiImport.cpp).
  // True when a group or workspace was imported; a group or workspace whose
  // name, or whose file, is taken is left out. Partial files are taken only
  // from inside the CUI file's folder.
  bool LoadCUIFile(const CKrString& path, bool baseGroup);
  // False without a current profile and for an archive that cannot be read.
  bool GetWorkspaceFromCUIXFile(const CKrString& path);

  // Definitions.
  CKrUIItemDefinition* FindItem(const CKrString& groupName, const CKrString& id) override;
  CKrUIItemDefinition* CreateItemDefinition(const CKrString& id, CKrUIContext* context) override;
  void DestroyItemDefinition(CKrUIItemDefinition* definition) override;
  bool RemoveItemDefinition(CKrUIItemDefinition* definition) override;
  CKrUIContext* GetDefaultContext() { return &m_defaultContext; }

  // Groups.
  bool AddGroup(CKrUIGroup* group) override;
  bool RemoveGroup(const CKrString& name) override;
  CKrUIGroup* GetStartUpGroup() override;
  CKrUIWorkspace* GetStartUpWorkspace() override;
  CKrUIGroupImpl* GetStartUpGroupImpl() const { return m_startupGroup; }
  CKrUIWorkspaceImpl* GetStartUpWorkspaceImpl() const { return m_startupWorkspace; }
  CKrUIGroup* GetNoDocumentGroup() { return GetStartUpGroup(); }
  CKrUIGroup* GetGroup(const CKrString& name) override;
  CKrUIGroupImpl* GetGroupImpl(const CKrString& name) const;
  CKrUIGroupImpl* GetGroupImplById(const CKrString& id) const;
  unsigned GetGroupsCount() const { return unsigned(m_groups.size()); }
  CKrUIGroupIterator* CreateGroupIterator() override { return CreateGroupIterator(false); }
  CKrUIGroupIterator* CreateGroupIterator(bool withStartUp);
  CKrUIGroup* GetBaseGroup();
  CKrUIGroupImpl* GetBaseGroupImpl() const { return m_baseGroup; }
  void SetBaseGroup(CKrUIGroup* group);
  void AddPartialFile(const CKrString& path);
  const GroupMap& Groups() const { return m_groups; }

  // Workspaces.
  bool AddWorkspace(CKrUIWorkspace* workspace) override;
  bool RemoveWorkspace(CKrUIWorkspace* workspace) override;
  CKrUIWorkspace* GetWorkspace(const CKrString& name) override;
  CKrUIWorkspaceImpl* GetWorkspaceImpl(const CKrString& name) const;
  CKrUIWorkspaceIterator* CreateWorkspaceIterator() override { return CreateWorkspaceIterator(false); }
  CKrUIWorkspaceIterator* CreateWorkspaceIterator(bool withStartUp);
  CKrUIWorkspace* GetCurrentWorkspace() override { return m_currentWorkspace; }
  void SetCurrentWorkspace(CKrUIWorkspace* workspace) override;
  void ResetWorkspace(CKrUIWorkspace* workspace);
  void CopyGroupToWorkspace(CKrUIGroup* group, CKrUIWorkspace* workspace);
  void RemoveEmptyWorkspaces();
  const WorkspaceMap& Workspaces() const { return m_workspaces; }
  // Drops an item of a group from the list of every workspace, the start-up
  // one among them (list is the workspace's getter of its menus or toolbars).
  template <class Item, class List>
  void RemoveFromWorkspaces(Item* item, List* (CKrUIWorkspaceImpl::*list)())
  {
    for (auto& entry : m_workspaces)
      (entry.second->*list)()->Remove(item);
    if (m_startupWorkspace)
      (m_startupWorkspace->*list)()->Remove(item);
  }

  CKrString CreateUniqueID() override;

  // Factories.
  CKrUIGroup* CreateGroup(const CKrString& name, const CKrString& fileName) override;
  CKrUIGroup* CreateRuntimeGroup(const CKrString& name) override;
  CKrUIWorkspace* CreateWorkspace(const CKrString& name, const CKrString& fileName) override;
  CKrUIMenuItem* CreateMenuItem(_MenuType type, const CKrString& objectClassName, const CKrString& commandName,
                                const CKrString& uid) override;
  void DestroyMenuItem(CKrUIMenuItem* item) override;
  CKrUIToolbarItem* CreateToolbarItem(_ToolbarType type, const CKrString& uid) override;
  void DestroyToolbarItem(CKrUIToolbarItem* item) override;
  CKrUIAccelerator* CreateAccelerator(CKrUIItemDefinition* definition, const CKrString& uid) override;
  void DestroyAccelerator(CKrUIAccelerator* accelerator) override;

  // Item kinds this program does not build: no items are made.
  CKrUIRibbonTabItem* CreateRibbonTabItem(const CKrString&) override { return nullptr; }
  CKrUIRibbonPanelItem* CreateRibbonPanelItem(const CKrString&) override { return nullptr; }
  CKrUIRibbonRowItem* CreateRibbonRowItem(const CKrString&) override { return nullptr; }
  CKrUIRibbonRowElementItem* CreateRibbonRowElementItem(const CKrString&) override { return nullptr; }
  CKrUIRibbonQuickAccessBar* CreateRibbonQuickAccessBar(const CKrString&) override { return nullptr; }
  CKrUIRibbonSystemMenuItem* CreateRibbonSystemMenuItem(const CKrString&) override { return nullptr; }
  CKrUIRibbonQuickAccessBarItem* CreateRibbonQuickAccessBarItem(const CKrString&) override { return nullptr; }
  CKrUIRibbonHelpMenuItem* CreateRibbonHelpMenuItem(const CKrString&) override { return nullptr; }
  void DestroyRibbonTabItem(CKrUIRibbonTabItem*) override {}
  void DestroyRibbonPanelItem(CKrUIRibbonPanelItem*) override {}
  void DestroyRibbonRowItem(CKrUIRibbonRowItem*) override {}
  void DestroyRibbonRowElementItem(CKrUIRibbonRowElementItem*) override {}
  void DestroyRibbonQuickAccessBar(CKrUIRibbonQuickAccessBar*) override {}
  void DestroyRibbonSystemMenuItem(CKrUIRibbonSystemMenuItem*) override {}
  void DestroyRibbonHelpMenuItem(CKrUIRibbonHelpMenuItem*) override {}
  void DestroyRibbonQuickAccessBarItem(CKrUIRibbonQuickAccessBarItem*) override {}
  CKrUIDoubleClickAction* CreateDoubleClickAction(const CKrString& dxfClassName, const CKrString& name) override;
  void DestroyDoubleClickAction(CKrUIDoubleClickAction* action) override;
  CKrUIButton* CreateMouseButton(CKrUIItemDefinition* definition, int number, const CKrString& name) override;
  void DestroyMouseButton(CKrUIButton* button) override;
  CKrUITabletMenu* CreateTabletMenu() override;
  void DestroyTabletMenu(CKrUITabletMenu* menu) override;
  CKrUITempOverrideKey* CreateTempOverrideKey(const CKrString& uid) override;
  void DestroyTempOverrideKey(CKrUITempOverrideKey* key) override;
  CKrUIImageItem* CreateImageItem(const CKrString& name, const CKrString& uid) override;
  void DestroyImageItem(CKrUIImageItem* item) override;

  // Run-time toolbars: made in the start-up group's place of the live set, which comes later.
  CKrString CreateRuntimeToolbar(const CKrString& name) override;
  CKrUIToolbarItem* CreateRuntimeToolbar(const CKrString& name, const CKrString& groupName) override;
  void DestroyRuntimeToolbar(const CKrString& objectName) override;

  // Context menus of add-ins.
  void AddUserDefaultContextMenu(CKrUIContext* context) override { m_userDefaultContextMenus.insert(context); }
  void RemoveUserDefaultContextMenu(CKrUIContext* context) override { m_userDefaultContextMenus.erase(context); }
  void AddUserObjectContextMenu(const CKrString& className, CKrUIContext* context) override;
  void RemoveUserObjectContextMenu(const CKrString& className, CKrUIContext* context) override;
  void AddUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) override;
  void RemoveUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) override;
  const std::set<CKrUIContext*>& UserDefaultContextMenus() const { return m_userDefaultContextMenus; }
  CKrUIContext* UserObjectContextMenu(const CKrString& className) const;
  CKrUIContext* UserCommandContextMenu(const CKrString& commandName) const;

  // Context menus (KrUIContextMenus.cpp). A right click in a drawing view
  // completes the pending input or opens the menu of the document's state;
  // false when it did neither.
  bool DisplayContextMenu() override;
  // The menus of the kind from every group in name order, then the entries of
  // the add-ins' contexts; owned by the caller, none without entries.
  CKrUIMenuItemImpl* CreateContextMenu(_MenuType type, const CKrString& objectClass, const CKrString& command,
                                       const OdArray<OdDbObjectId>& ids) const;
  // Run-time menus (KrUIRuntimeMenus.cpp): one keyword action per keyword of
  // the current prompt, appended; true when the prompt offered keywords.
  static bool AddKeywords(QList<QAction*>& actions, bool optionToolbar);
  // Rebuilds the window menu of the open drawings.
  virtual void UpdateDockMenu();

  // "G" group.id=value, "P" menu.entry=value, "I=" group.imagemenu, "I=*", "M" DIESEL; a result code.
  int Menucmd(CKrString request, CKrString& output) override;
  void SetMenuSectionItem(int section, CKrUIMenuItem* item);
  CKrUIMenuItem* GetMenuSectionItem(int section) const;

  // Clicks and double clicks handed over by the main tracker (KrUIMouseClicks.cpp).
  bool ProcessDoubleClick(CKrHitTestInfo* info) override;
  void ProcessMiddleButtonDoubleClick() override;
  void ProcessMouseClick(int button, _ButtonType type) override;

  bool CheckEvents(bool mouse, bool wheel, bool move, bool key) override;
  void ResetEvents() override;

  // Fills a menu bar with a run-time menu per visible menu; false without a
  // bar, a current workspace or visible menus.
  bool CreateMenu(QMenuBar* bar);
  // Asks for a UI update: posts event 1285 to the main window (several asks give one update).
  void Update(bool reload) override;
  // The update itself, when the main window receives the event: the reload
  // when one is pending, then the menu bar.
  void DoUpdate();
  // Rebuilds the main window's menu bar; nothing without a main window or bar.
  void UpdateMenu() override;
  void UpdateRibbon() override {}
  void UpdatePanelPreview() override {}
  // Hides the toolbars and palettes (the command window stays) and goes full
  // screen; off gives back the window state and the layout saved on the way in.
  void SetCleanScreenState(bool on) override;
  bool GetCleanScreenState() const override { return m_cleanScreen; }
  bool IsReloadPending() const { return m_reloadPending; }
  bool IsUpdateDone() const { return m_updateDone; }

  // Reactors.
  void AddUIReactor(CKrUIReactor* reactor) override;
  void RemoveUIReactor(CKrUIReactor* reactor) override;
  void Fire_OnItemDefinitionCreated(const CKrUIItemDefinition* definition);
  void Fire_OnMenuItemCreated(const CKrUIMenuItem* item);
  void Fire_OnToolbarItemCreated(const CKrUIToolbarItem* item);
  void Fire_OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition* definition);
  void Fire_OnMenuItemAboutToDestroy(const CKrUIMenuItem* item);
  void Fire_OnToolbarItemAboutToDestroy(const CKrUIToolbarItem* item);
  void Fire_OnToolbarVisibilityChnaged(const CKrUIToolbarItem* item, bool visible);
  void Fire_OnToolbarWidgetCreated(const CKrUIToolbarItem* item, QToolBar* toolBar);
  void Fire_OnSubMenuAboutToShow(CKrUIMenuItem* item);
  void Fire_OnInterfaceAboutToReload();
  void Fire_OnInterfaceReloaded();
  static constexpr int kUIUpdateEvent = 1285;

  // Run-time items.
  CKrUIItemDefinition* CreateRuntimeItemDefinition(const CKrString& id, CKrUIContext* context) override;
  void DestroyRuntimeItemDefinition(CKrUIItemDefinition* definition) override { DestroyItemDefinition(definition); }
  CKrUIMenuItem* CreateRuntimeMenuItem(_MenuType type, const CKrString& objectClassName,
                                       const CKrString& commandName, const CKrString& uid) override;
  void DestroyRuntimeMenuItem(CKrUIMenuItem* item) override { DestroyMenuItem(item); }
  CKrUIToolbarItem* CreateRuntimeToolbarItem(_ToolbarType type) override;
  void DestroyRuntimeToolbarItem(CKrUIToolbarItem* item) override;

  CKrUIMenuItemCollection* GetVisibleMenuCollection() override;
  CKrUIToolbarItemCollection* GetVisibleToolbarCollection() override;
  CKrUIRibbonTabItemCollection* GetVisibleRibbonTabCollection() override { return nullptr; }
  CKrUIMenuItem* GetVisibleRibbonSystemMenu() override { return nullptr; }
  CKrUIRibbonQuickAccessBar* GetVisibleRibbonQuickAccessBar() override { return nullptr; }
  CKrUIMenuItem* GetVisibleRibbonHelpMenu() override { return nullptr; }

  // The native application menu has no counterpart here: the Quit, About
  // and Preferences entries carry Qt's menu roles instead.
  void setBlockAppleMenuActions(bool) override {}
  bool isMacMenuVisible() override { return true; }
  void clearMenuOnPrinting() override {}
  void setHideFloatingToolbars(bool hide) override;
  void OnLOCKUIChanged() override;
  void RestoreCurrentWorkspace() override;
  void SaveState(CKrSettings* settings) override;

  // The live toolbars of the main window (KrUILiveBuild.cpp).
  bool CreateToolBars(QMainWindow* window);
  CKrToolBarImpl* CreateToolbar(CKrUIGroup* group, CKrUIToolbarItem* item);
  void DestroyToolbar(CKrUIToolbarItem* item);
  void SwitchToolbars(CKrUIToolbarItemCollection* items);
  void UpdateToolbarsInternals() override;
  void SwitchViewTilesItemToolbar() override;
  bool IsFloatingToolbarsHidden() const { return m_floatingHidden; }
  // A square of the current profile's toolbar icon size; (-1, -1) without a profile.
  static QSize GetToolbarIconSize();

  // Window layouts: 0 the no-document record, 1 the document record, else the current one.
  CKrMainWindowLayout* GetMainWindowLayout(int mode);
  bool IsGeometryEmpty();
  bool SwitchUILayout(bool noDocument, bool captureFirst);
  void ApplyWorkspaceSettings();
  void ApplyNoDocSettings();
  void SaveToolBarLayout(CKrSettingsImpl* settings, const CKrString& menuFile);
  void LoadToolBarLayout(CKrSettingsImpl* settings, const CKrString& menuFile);
  void Save(CKrSettingsImpl* settings);
  void Load(CKrSettingsImpl* settings);
  void RestoreState();
  void SaveLayout(CKrSettingsImpl* settings);
  void RestoreLayout();
  void SaveToolMatrixContent(CKrSettingsImpl* settings);
  void LoadToolMatrixContent(CKrSettingsImpl* settings);
  void RestoreToolMatrix();
  // The main window came: the files load, the menu bar and toolbars are built
  // and the saved layout applies. Before it goes: the files are saved and cleared.
  void OnMainFrameCreated(QMainWindow* window);
  void OnMainFrameAboutToDestroy();
  // Takes the root's document reactor off the document manager.
  void DetachDocumentReactor();

  // -1 not chosen, 0 no-document layout, 1 document layout.
  int& GetLayoutState() { return m_layoutState; }
  // Registers a Qt resource file once per name (a path, or a name in the custom-icon folder).
  void AddDynamicResource(const QString& name);
  const std::map<QString, QString>& DynamicResources() const { return m_dynamicResources; }

  void SetLiveToolbars(CKrUILiveToolbars* toolbars) { m_liveToolbars = toolbars; }
  CKrUILiveToolbars* GetLiveToolbars() const { return m_liveToolbars; }

  // Every shortcut of the groups made again on a window (a new document
  // window); the window keeps getting the shortcuts of later key changes.
  void CreateShortcutsForWidget(QWidget* widget);
  // The windows given the shortcuts that way and still alive.
  std::vector<QWidget*> ShortcutWindows() const;

private:
  void DestroyWorkspaces();
  // The main file into a new base group. A file that cannot be read is
  // told and set aside: an import leaves the profile, an XML file is kept
  // as ".bad" and the shipped customisation takes its place.
  void LoadBaseGroup(CKrProfileImpl* profile, const CKrString& mainFile);
  // Tells why a customisation file could not be read and what became of it.
  static void ReportUnreadable(const QString& path, const QString& reason, const QString& outcome);
  template <class F>
  void Fire(F call);

  GroupMap m_groups;
  WorkspaceMap m_workspaces;
  std::vector<QPointer<QWidget>> m_shortcutWindows;
  CKrUIContextImpl m_defaultContext;
  std::set<CKrUIContext*> m_userDefaultContextMenus;
  std::map<CKrString, CKrUIContext*> m_userCommandContextMenus;
  std::map<CKrString, CKrUIContext*> m_userObjectContextMenus;
  CKrUIWorkspace* m_currentWorkspace = nullptr;
  CKrUIWorkspaceImpl* m_startupWorkspace = nullptr;
  CKrUIGroupImpl* m_startupGroup = nullptr;
  std::map<int, CKrUIMenuItem*> m_menuSections;
  bool m_cleanScreen = false;
  CKrUIGroupImpl* m_baseGroup = nullptr;
  std::vector<CKrUIReactor*> m_reactors;
  CKrUIImplEventHandler* m_eventHandler = nullptr;
  int m_lastCursorX = 0;
  int m_lastCursorY = 0;
  int m_layoutState = -1;
  std::map<QString, QString> m_dynamicResources;
  bool m_reloadPending = false;
  bool m_updateDone = true;
  CKrUILiveToolbars* m_liveToolbars = nullptr;
  // The floating toolbars that setHideFloatingToolbars hid, by object name.
  std::vector<CKrString> m_hiddenFloating;
  bool m_floatingHidden = false;
  CKrUIDocumentReactor* m_documentReactor = nullptr;
  // Groups dropped by ClearInterface: live menus may still refer to their items.
  std::vector<CKrUIGroupImpl*> m_droppedGroups;
  // Workspaces taken out of the registry; destroyed with the others.
  std::vector<CKrUIWorkspaceImpl*> m_droppedWorkspaces;
};

CKrUIImpl* KrUIRoot();

// Drops an item of a group from every workspace's list, when there is a root.
template <class Item, class List>
void KrRemoveFromWorkspaces(Item* item, List* (CKrUIWorkspaceImpl::*list)())
{
  if (CKrUIImpl* root = KrUIRoot())
    root->RemoveFromWorkspaces(item, list);
}

// The root reaches the main window's live toolbars; the live toolbars reach the items.
void KrInstallLiveToolbars(CKrUIImpl* root);
void KrUninstallLiveToolbars(CKrUIImpl* root);

// The root installs the menu-section pop-up of menu macros; when it goes, its
// pop-ups go and the window menu forgets it (KrUIRuntimeMenus.cpp).
void KrInstallRuntimeMenus(CKrUIImpl* root);
void KrUninstallRuntimeMenus(CKrUIImpl* root);

// The migration reads, patches and writes customisation files and workspaces through the root.
void KrInstallMigrationFiles(CKrUIImpl* root);
void KrUninstallMigrationFiles(CKrUIImpl* root);

// Whether an override list, or a file it names, may be merged: a plain file
// owned by the user or the administrator that nobody else can write, in a
// folder that nobody else can change (a folder open to all counts only with
// its sticky bit).
bool KrIsTrustedOverrideFile(const QString& path);
