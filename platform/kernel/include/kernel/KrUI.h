// The user-interface customisation: the root, its groups (one per
// customisation file) and workspaces, the contexts that run definitions and
// the reactors that hear of the customisation.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

class QToolBar;
class QWidget;

class CKrHitTestInfo;
class CKrSettings;
class CKrUIAccelerator;
class CKrUIAcceleratorsCollection;
class CKrUIButton;
class CKrUIButtonsCollection;
class CKrUIDockableWindowCollection;
class CKrUIDoubleClickAction;
class CKrUIDoubleClickActionsCollection;
class CKrUIImageItem;
class CKrUIImageItemCollection;
class CKrUIItemDefinition;
class CKrUIItemDefinitionCollection;
class CKrUIMenuItem;
class CKrUIMenuItemCollection;
class CKrUIRibbonHelpMenuItem;
class CKrUIRibbonPanelItem;
class CKrUIRibbonPanelItemCollection;
class CKrUIRibbonQuickAccessBar;
class CKrUIRibbonQuickAccessBarCollection;
class CKrUIRibbonQuickAccessBarItem;
class CKrUIRibbonRowElementItem;
class CKrUIRibbonRowItem;
class CKrUIRibbonSystemMenuItem;
class CKrUIRibbonTabItem;
class CKrUIRibbonTabItemCollection;
class CKrUITabletMenu;
class CKrUITabletMenusCollection;
class CKrUITempOverrideKey;
class CKrUITempOverrideKeysCollection;
class CKrUIToolbarItem;
class CKrUIToolbarItemCollection;

// Walks one registry; the caller deletes the iterator.
template <class T>
class CKrUIIterator
{
public:
  virtual ~CKrUIIterator() = default;

  virtual bool Done() const = 0;
  virtual void Next() = 0;
  virtual void Rewind() = 0;
  virtual T* GetItem() = 0;
};

// Runs the definitions that name it and may add entries to context menus.
class CKrUIContext
{
public:
  virtual ~CKrUIContext() = default;

  virtual void OnCommand(const CKrUIItemDefinition* definition) = 0;
  // The context menu for the context name and the selected objects, or null.
  virtual CKrUIMenuItem* GetMenuContext(CKrString context, OdArray<OdDbObjectId> selection) = 0;
  virtual void OnUpdateMenu() = 0;
};

// Hears of the customisation; told in registration order. Not deleted
// through this interface.
class CKrUIReactor
{
public:
  virtual void OnToolbarItemCreated(const CKrUIToolbarItem* item) = 0;
  virtual void OnItemDefinitionCreated(const CKrUIItemDefinition* definition) = 0;
  virtual void OnMenuItemCreated(const CKrUIMenuItem* item) = 0;
  virtual void OnToolbarItemAboutToDestroy(const CKrUIToolbarItem* item) = 0;
  virtual void OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition* definition) = 0;
  virtual void OnMenuItemAboutToDestroy(const CKrUIMenuItem* item) = 0;
  virtual void OnToolbarVisibilityChanged(const CKrUIToolbarItem* item, bool visible) = 0;
  virtual void OnToolbarWidgetCreated(const CKrUIToolbarItem* item, QToolBar* toolBar) = 0;
  virtual void OnSubMenuAboutToShow(CKrUIMenuItem* item) = 0;
  virtual void OnInterfaceAboutToReload() {}
  virtual void OnInterfaceReloaded() {}
  virtual void OnRibbonControlCreated(const CKrString& name, QWidget*& control) {}

protected:
  ~CKrUIReactor() = default;
};

// The in-memory form of one customisation file.
class CKrUIGroup
{
public:
  virtual ~CKrUIGroup() = default;

  virtual CKrString GetName() const = 0;
  virtual CKrString GetFileName() const = 0;
  virtual bool IsBaseGroup() const = 0;
  virtual CKrUIItemDefinitionCollection* GetUIItemDefinitions() = 0;
  virtual CKrUIToolbarItemCollection* GetToolbars() = 0;
  virtual CKrUIMenuItemCollection* GetMenus() = 0;
  virtual CKrUIMenuItemCollection* GetContextMenus() = 0;
  // The ribbon getters answer null.
  virtual CKrUIRibbonTabItemCollection* GetRibbonTabs() = 0;
  virtual CKrUIRibbonPanelItemCollection* GetRibbonPanels() = 0;
  virtual CKrUIRibbonQuickAccessBarCollection* GetRibbonQuickAccessBars() = 0;
  virtual CKrUIMenuItemCollection* GetRibbonSystemMenuItems() = 0;
  virtual CKrUIMenuItemCollection* GetRibbonHelpMenuItems() = 0;
  virtual CKrUIDoubleClickActionsCollection* GetDoubleClickActions() = 0;
  // The same collection as GetMouseClicks.
  virtual CKrUIButtonsCollection* GetMouseButtons() = 0;
  virtual CKrUIButtonsCollection* GetMouseClicks() = 0;
  virtual CKrUIButtonsCollection* GetMouseShiftClicks() = 0;
  virtual CKrUIButtonsCollection* GetMouseCtrlClicks() = 0;
  virtual CKrUIButtonsCollection* GetMouseCtrlShiftClicks() = 0;
  virtual CKrUIAcceleratorsCollection* GetAccelerators() = 0;
  virtual CKrUITabletMenusCollection* GetTabletMenus() = 0;
  virtual CKrUIButtonsCollection* GetTabletClicks() = 0;
  virtual CKrUIButtonsCollection* GetTabletShiftClicks() = 0;
  virtual CKrUIButtonsCollection* GetTabletCtrlClicks() = 0;
  virtual CKrUIButtonsCollection* GetTabletCtrlShiftClicks() = 0;
  virtual CKrUITempOverrideKeysCollection* GetTempOverrideKeys() = 0;
  virtual CKrUIDoubleClickAction* GetMiddleButtonDoubleClickAction() = 0;
  virtual void SetMiddleButtonDoubleClickAction(CKrUIDoubleClickAction* action) = 0;
  virtual CKrUIImageItemCollection* GetImageItems() = 0;
  // A run-time group is never saved.
  virtual bool IsRuntimeGroup() const = 0;
};
typedef CKrUIIterator<CKrUIGroup> CKrUIGroupIterator;

// A selection of the groups' menus and toolbars with a dock-palette layout.
class CKrUIWorkspace
{
public:
  virtual ~CKrUIWorkspace() = default;

  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual CKrString GetFileName() const = 0;
  virtual void SetFileName(const CKrString& fileName) = 0;
  virtual CKrString GetDescription() const = 0;
  virtual void SetDescription(const CKrString& description) = 0;
  virtual CKrUIMenuItemCollection* GetMenus() = 0;
  virtual CKrUIToolbarItemCollection* GetToolbars() = 0;
  virtual CKrUIRibbonTabItemCollection* GetRibbonTabs() = 0;
  virtual CKrUIDockableWindowCollection* GetDockableWindows() = 0;
  virtual bool GetStatusBarVisible() const = 0;
  virtual void SetStatusBarVisible(bool visible) = 0;
  virtual CKrUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() = 0;
  virtual CKrUIMenuItem* GetRibbonSystemMenu() = 0;
  virtual void SetRibbonQuickAccessBar(CKrUIRibbonQuickAccessBar* bar, CKrString groupName) = 0;
  virtual void SetRibbonSystemMenu(CKrUIMenuItem* menu, CKrString groupName) = 0;
  virtual void RemoveRibbonQuickAccessBar(CKrString groupName, CKrString uid) = 0;
  virtual void RemoveRibbonSystemMenu(CKrString groupName, CKrString uid) = 0;
};
typedef CKrUIIterator<CKrUIWorkspace> CKrUIWorkspaceIterator;

// The customisation root. Items are made and destroyed only through its
// factories; the factories of definitions, menu items and toolbar items
// tell the reactors.
class CKrUI
{
public:
  enum _MenuType
  {
    kMenuPlain = 0,
    kMenuMain = 1,
    kMenuDefault = 2,
    kMenuEditDefault = 3,
    kMenuCommandDefault = 4,
    kMenuObjectContext = 5,
    kMenuCommandContext = 6
  };
  enum _ToolbarType
  {
    kToolbarItem = 0, // a toolbar, a button or a separator
    kToolbarControl = 1,
    kToolbarFlyout = 2
  };
  // Dock-area bits.
  enum _Orientation
  {
    kOrientationLeft = 1,
    kOrientationRight = 2,
    kOrientationTop = 4,
    kOrientationBottom = 8,
    kOrientationFloating = 16
  };
  enum _ButtonType
  {
    kButtonPlain = 0,
    kButtonShift = 1,
    kButtonCtrl = 2,
    kButtonCtrlShift = 3
  };

  virtual ~CKrUI() = default;

  // Loading and saving of the whole customisation.
  virtual bool LoadInterface() = 0;
  virtual bool SaveInterface() = 0;
  // Loads one partial customisation file as a new group; the group is handed
  // back when group is given (null on failure).
  virtual bool LoadResourceFile(const CKrString& path, CKrUIGroup** group = nullptr) = 0;

  // With an empty group name every group is searched; null for an empty id.
  virtual CKrUIItemDefinition* FindItem(const CKrString& groupName, const CKrString& id) = 0;
  // Without a context the default context is used.
  virtual CKrUIItemDefinition* CreateItemDefinition(const CKrString& id, CKrUIContext* context) = 0;
  virtual void DestroyItemDefinition(CKrUIItemDefinition* definition) = 0;
  // Refused (false) while the definition is referenced.
  virtual bool RemoveItemDefinition(CKrUIItemDefinition* definition) = 0;

  // Groups; refusals answer false and change nothing.
  virtual bool AddGroup(CKrUIGroup* group) = 0;
  virtual bool RemoveGroup(const CKrString& name) = 0;
  virtual CKrUIGroup* GetStartUpGroup() = 0;
  virtual CKrUIWorkspace* GetStartUpWorkspace() = 0;
  virtual CKrUIGroup* GetGroup(const CKrString& name) = 0;
  virtual CKrUIGroupIterator* CreateGroupIterator() = 0;

  // Workspaces.
  virtual bool AddWorkspace(CKrUIWorkspace* workspace) = 0;
  virtual bool RemoveWorkspace(CKrUIWorkspace* workspace) = 0;
  virtual CKrUIWorkspace* GetWorkspace(const CKrString& name) = 0;
  virtual CKrUIWorkspaceIterator* CreateWorkspaceIterator() = 0;
  virtual CKrUIWorkspace* GetCurrentWorkspace() = 0;
  virtual void SetCurrentWorkspace(CKrUIWorkspace* workspace) = 0;

  // A new braced UUID text.
  virtual CKrString CreateUniqueID() = 0;

  // Factories; each new item belongs to the caller until it is added to a collection.
  virtual CKrUIGroup* CreateGroup(const CKrString& name, const CKrString& fileName) = 0;
  virtual CKrUIGroup* CreateRuntimeGroup(const CKrString& name) = 0;
  virtual CKrUIWorkspace* CreateWorkspace(const CKrString& name, const CKrString& fileName) = 0;
  virtual CKrUIMenuItem* CreateMenuItem(_MenuType type, const CKrString& objectClassName,
                                        const CKrString& commandName, const CKrString& uid) = 0;
  virtual void DestroyMenuItem(CKrUIMenuItem* item) = 0;
  virtual CKrUIToolbarItem* CreateToolbarItem(_ToolbarType type, const CKrString& uid) = 0;
  virtual void DestroyToolbarItem(CKrUIToolbarItem* item) = 0;

  // Ribbon items; the factories answer null and the destroy operations do nothing.
  virtual CKrUIRibbonTabItem* CreateRibbonTabItem(const CKrString& uid) = 0;
  virtual CKrUIRibbonPanelItem* CreateRibbonPanelItem(const CKrString& uid) = 0;
  virtual CKrUIRibbonRowItem* CreateRibbonRowItem(const CKrString& uid) = 0;
  virtual CKrUIRibbonRowElementItem* CreateRibbonRowElementItem(const CKrString& uid) = 0;
  virtual CKrUIRibbonQuickAccessBar* CreateRibbonQuickAccessBar(const CKrString& uid) = 0;
  virtual CKrUIRibbonSystemMenuItem* CreateRibbonSystemMenuItem(const CKrString& uid) = 0;
  virtual CKrUIRibbonQuickAccessBarItem* CreateRibbonQuickAccessBarItem(const CKrString& uid) = 0;
  virtual CKrUIRibbonHelpMenuItem* CreateRibbonHelpMenuItem(const CKrString& uid) = 0;
  virtual void DestroyRibbonTabItem(CKrUIRibbonTabItem* item) = 0;
  virtual void DestroyRibbonPanelItem(CKrUIRibbonPanelItem* item) = 0;
  virtual void DestroyRibbonRowItem(CKrUIRibbonRowItem* item) = 0;
  virtual void DestroyRibbonRowElementItem(CKrUIRibbonRowElementItem* item) = 0;
  virtual void DestroyRibbonQuickAccessBar(CKrUIRibbonQuickAccessBar* item) = 0;
  virtual void DestroyRibbonSystemMenuItem(CKrUIRibbonSystemMenuItem* item) = 0;
  virtual void DestroyRibbonHelpMenuItem(CKrUIRibbonHelpMenuItem* item) = 0;
  virtual void DestroyRibbonQuickAccessBarItem(CKrUIRibbonQuickAccessBarItem* item) = 0;

  // The name is taken only with a class name.
  virtual CKrUIDoubleClickAction* CreateDoubleClickAction(const CKrString& dxfClassName, const CKrString& name) = 0;
  virtual void DestroyDoubleClickAction(CKrUIDoubleClickAction* action) = 0;
  virtual CKrUIAccelerator* CreateAccelerator(CKrUIItemDefinition* definition, const CKrString& keys) = 0;
  virtual void DestroyAccelerator(CKrUIAccelerator* accelerator) = 0;
  virtual CKrUIButton* CreateMouseButton(CKrUIItemDefinition* definition, int buttonNumber,
                                         const CKrString& name) = 0;
  virtual void DestroyMouseButton(CKrUIButton* button) = 0;
  virtual CKrUITabletMenu* CreateTabletMenu() = 0;
  virtual void DestroyTabletMenu(CKrUITabletMenu* menu) = 0;
  virtual CKrUITempOverrideKey* CreateTempOverrideKey(const CKrString& name) = 0;
  virtual void DestroyTempOverrideKey(CKrUITempOverrideKey* key) = 0;
  virtual CKrUIImageItem* CreateImageItem(const CKrString& name, const CKrString& uid) = 0;
  virtual void DestroyImageItem(CKrUIImageItem* item) = 0;

  // Run-time toolbars: the first form shows the new toolbar and returns its
  // object name; the second adds it to the named group without a live toolbar.
  virtual CKrString CreateRuntimeToolbar(const CKrString& name) = 0;
  virtual CKrUIToolbarItem* CreateRuntimeToolbar(const CKrString& name, const CKrString& groupName) = 0;
  virtual void DestroyRuntimeToolbar(const CKrString& objectName) = 0;

  // Context menus that add-ins contribute.
  virtual void AddUserDefaultContextMenu(CKrUIContext* context) = 0;
  virtual void RemoveUserDefaultContextMenu(CKrUIContext* context) = 0;
  virtual void AddUserObjectContextMenu(const CKrString& className, CKrUIContext* context) = 0;
  virtual void RemoveUserObjectContextMenu(const CKrString& className, CKrUIContext* context) = 0;
  virtual void AddUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) = 0;
  virtual void RemoveUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) = 0;

  // The menu command of the C-level interface; a result code.
  virtual int Menucmd(CKrString request, CKrString& output) = 0;

  // A right click in a drawing view: completes the pending input or opens a
  // context menu; false when it did neither.
  virtual bool DisplayContextMenu() { return false; }

  // Input seen since the last reset, for interrupting long operations.
  virtual bool CheckEvents(bool mouse, bool wheel, bool move, bool key) = 0;
  virtual void ResetEvents() = 0;

  virtual void Update(bool reload) = 0;
  virtual void UpdateMenu() = 0;
  virtual void UpdateRibbon() = 0;
  virtual void UpdatePanelPreview() = 0;
  virtual void SetCleanScreenState(bool on) = 0;
  // Whether the clean-screen state is on; off for a root that has none.
  virtual bool GetCleanScreenState() const { return false; }

  // Each reactor at most once; not owned.
  virtual void AddUIReactor(CKrUIReactor* reactor) = 0;
  virtual void RemoveUIReactor(CKrUIReactor* reactor) = 0;

  // Run-time items belong to their maker, who destroys them.
  virtual CKrUIItemDefinition* CreateRuntimeItemDefinition(const CKrString& id, CKrUIContext* context) = 0;
  virtual void DestroyRuntimeItemDefinition(CKrUIItemDefinition* definition) = 0;
  virtual CKrUIMenuItem* CreateRuntimeMenuItem(_MenuType type, const CKrString& objectClassName,
                                               const CKrString& commandName, const CKrString& uid) = 0;
  virtual void DestroyRuntimeMenuItem(CKrUIMenuItem* item) = 0;
  virtual CKrUIToolbarItem* CreateRuntimeToolbarItem(_ToolbarType type) = 0;
  virtual void DestroyRuntimeToolbarItem(CKrUIToolbarItem* item) = 0;

  // The menus and toolbars in force; the ribbon collections answer null.
  virtual CKrUIMenuItemCollection* GetVisibleMenuCollection() = 0;
  virtual CKrUIToolbarItemCollection* GetVisibleToolbarCollection() = 0;
  virtual CKrUIRibbonTabItemCollection* GetVisibleRibbonTabCollection() = 0;
  virtual CKrUIMenuItem* GetVisibleRibbonSystemMenu() = 0;
  virtual CKrUIRibbonQuickAccessBar* GetVisibleRibbonQuickAccessBar() = 0;
  virtual CKrUIMenuItem* GetVisibleRibbonHelpMenu() = 0;

  // The application menu of the native menu bar.
  virtual void setBlockAppleMenuActions(bool block) = 0;
  virtual bool isMacMenuVisible() = 0;
  virtual void clearMenuOnPrinting() = 0;
  virtual void setHideFloatingToolbars(bool hide) = 0;
  // Applies LOCKUI to the customisation's toolbars.
  virtual void OnLOCKUIChanged() = 0;
  // With a main window and outside the clean-screen state: re-applies the
  // current workspace's layout, or saves the layout in the store.
  virtual void RestoreCurrentWorkspace() = 0;
  virtual void SaveState(CKrSettings* settings) = 0;
  // With a main window: rebuilds the live toolbars and the tool-matrix
  // toolbars, so that changed toolbar sizes take effect.
  virtual void UpdateToolbarsInternals() {}
  // Shows the view-tile toolbar of the active document's tile layout and
  // hides the others (nothing without a main window or an active drawing).
  virtual void SwitchViewTilesItemToolbar() {}

  // Clicks that the main tracker hands over. A double click on the one
  // selected object runs its double-click action (true when handled); a
  // click of a mouse button (2 right, 3 middle) with a modifier set runs
  // its binding, or a plain click finishes the typed input.
  virtual bool ProcessDoubleClick(CKrHitTestInfo* info) { return false; }
  // Runs the first middle-button double-click definition of the groups.
  virtual void ProcessMiddleButtonDoubleClick() {}
  virtual void ProcessMouseClick(int button, _ButtonType type) {}
};
