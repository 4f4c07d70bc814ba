// Implementations of customisation interfaces that answer nothing; tests
// override what they need.
#pragma once

#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <type_traits>

class NullUI : public CKrUI
{
public:
  bool LoadInterface() override { return false; }
  bool SaveInterface() override { return false; }
  bool LoadResourceFile(const CKrString& path, CKrUIGroup** group) override { return false; }
  CKrUIItemDefinition* FindItem(const CKrString& groupName, const CKrString& id) override { return {}; }
  CKrUIItemDefinition* CreateItemDefinition(const CKrString& id, CKrUIContext* context) override { return {}; }
  void DestroyItemDefinition(CKrUIItemDefinition* definition) override {}
  bool RemoveItemDefinition(CKrUIItemDefinition* definition) override { return false; }
  bool AddGroup(CKrUIGroup* group) override { return false; }
  bool RemoveGroup(const CKrString& name) override { return false; }
  CKrUIGroup* GetStartUpGroup() override { return {}; }
  CKrUIWorkspace* GetStartUpWorkspace() override { return {}; }
  CKrUIGroup* GetGroup(const CKrString& name) override { return {}; }
  CKrUIGroupIterator* CreateGroupIterator() override { return {}; }
  bool AddWorkspace(CKrUIWorkspace* workspace) override { return false; }
  bool RemoveWorkspace(CKrUIWorkspace* workspace) override { return false; }
  CKrUIWorkspace* GetWorkspace(const CKrString& name) override { return {}; }
  CKrUIWorkspaceIterator* CreateWorkspaceIterator() override { return {}; }
  CKrUIWorkspace* GetCurrentWorkspace() override { return {}; }
  void SetCurrentWorkspace(CKrUIWorkspace* workspace) override {}
  CKrString CreateUniqueID() override { return {}; }
  CKrUIGroup* CreateGroup(const CKrString& name, const CKrString& fileName) override { return {}; }
  CKrUIGroup* CreateRuntimeGroup(const CKrString& name) override { return {}; }
  CKrUIWorkspace* CreateWorkspace(const CKrString& name, const CKrString& fileName) override { return {}; }
  CKrUIMenuItem* CreateMenuItem(_MenuType type, const CKrString& objectClassName, const CKrString& commandName, const CKrString& uid) override { return {}; }
  void DestroyMenuItem(CKrUIMenuItem* item) override {}
  CKrUIToolbarItem* CreateToolbarItem(_ToolbarType type, const CKrString& uid) override { return {}; }
  void DestroyToolbarItem(CKrUIToolbarItem* item) override {}
  CKrUIRibbonTabItem* CreateRibbonTabItem(const CKrString& uid) override { return {}; }
  CKrUIRibbonPanelItem* CreateRibbonPanelItem(const CKrString& uid) override { return {}; }
  CKrUIRibbonRowItem* CreateRibbonRowItem(const CKrString& uid) override { return {}; }
  CKrUIRibbonRowElementItem* CreateRibbonRowElementItem(const CKrString& uid) override { return {}; }
  CKrUIRibbonQuickAccessBar* CreateRibbonQuickAccessBar(const CKrString& uid) override { return {}; }
  CKrUIRibbonSystemMenuItem* CreateRibbonSystemMenuItem(const CKrString& uid) override { return {}; }
  CKrUIRibbonQuickAccessBarItem* CreateRibbonQuickAccessBarItem(const CKrString& uid) override { return {}; }
  CKrUIRibbonHelpMenuItem* CreateRibbonHelpMenuItem(const CKrString& uid) override { return {}; }
  void DestroyRibbonTabItem(CKrUIRibbonTabItem* item) override {}
  void DestroyRibbonPanelItem(CKrUIRibbonPanelItem* item) override {}
  void DestroyRibbonRowItem(CKrUIRibbonRowItem* item) override {}
  void DestroyRibbonRowElementItem(CKrUIRibbonRowElementItem* item) override {}
  void DestroyRibbonQuickAccessBar(CKrUIRibbonQuickAccessBar* item) override {}
  void DestroyRibbonSystemMenuItem(CKrUIRibbonSystemMenuItem* item) override {}
  void DestroyRibbonHelpMenuItem(CKrUIRibbonHelpMenuItem* item) override {}
  void DestroyRibbonQuickAccessBarItem(CKrUIRibbonQuickAccessBarItem* item) override {}
  CKrUIDoubleClickAction* CreateDoubleClickAction(const CKrString& name, const CKrString& dxfClassName) override { return {}; }
  void DestroyDoubleClickAction(CKrUIDoubleClickAction* action) override {}
  CKrUIAccelerator* CreateAccelerator(CKrUIItemDefinition* definition, const CKrString& keys) override { return {}; }
  void DestroyAccelerator(CKrUIAccelerator* accelerator) override {}
  CKrUIButton* CreateMouseButton(CKrUIItemDefinition* definition, int buttonNumber, const CKrString& name) override { return {}; }
  void DestroyMouseButton(CKrUIButton* button) override {}
  CKrUITabletMenu* CreateTabletMenu() override { return {}; }
  void DestroyTabletMenu(CKrUITabletMenu* menu) override {}
  CKrUITempOverrideKey* CreateTempOverrideKey(const CKrString& name) override { return {}; }
  void DestroyTempOverrideKey(CKrUITempOverrideKey* key) override {}
  CKrUIImageItem* CreateImageItem(const CKrString& name, const CKrString& uid) override { return {}; }
  void DestroyImageItem(CKrUIImageItem* item) override {}
  CKrString CreateRuntimeToolbar(const CKrString& name) override { return {}; }
  CKrUIToolbarItem* CreateRuntimeToolbar(const CKrString& name, const CKrString& groupName) override { return {}; }
  void DestroyRuntimeToolbar(const CKrString& objectName) override {}
  void AddUserDefaultContextMenu(CKrUIContext* context) override {}
  void RemoveUserDefaultContextMenu(CKrUIContext* context) override {}
  void AddUserObjectContextMenu(const CKrString& className, CKrUIContext* context) override {}
  void RemoveUserObjectContextMenu(const CKrString& className, CKrUIContext* context) override {}
  void AddUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) override {}
  void RemoveUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) override {}
  int Menucmd(CKrString request, CKrString& output) override { return {}; }
  bool CheckEvents(bool mouse, bool wheel, bool move, bool key) override { return false; }
  void ResetEvents() override {}
  void Update(bool reload) override {}
  void UpdateMenu() override {}
  void UpdateRibbon() override {}
  void UpdatePanelPreview() override {}
  void SetCleanScreenState(bool on) override {}
  void AddUIReactor(CKrUIReactor* reactor) override {}
  void RemoveUIReactor(CKrUIReactor* reactor) override {}
  CKrUIItemDefinition* CreateRuntimeItemDefinition(const CKrString& id, CKrUIContext* context) override { return {}; }
  void DestroyRuntimeItemDefinition(CKrUIItemDefinition* definition) override {}
  CKrUIMenuItem* CreateRuntimeMenuItem(_MenuType type, const CKrString& objectClassName, const CKrString& commandName, const CKrString& uid) override { return {}; }
  void DestroyRuntimeMenuItem(CKrUIMenuItem* item) override {}
  CKrUIToolbarItem* CreateRuntimeToolbarItem(_ToolbarType type) override { return {}; }
  void DestroyRuntimeToolbarItem(CKrUIToolbarItem* item) override {}
  CKrUIMenuItemCollection* GetVisibleMenuCollection() override { return {}; }
  CKrUIToolbarItemCollection* GetVisibleToolbarCollection() override { return {}; }
  CKrUIRibbonTabItemCollection* GetVisibleRibbonTabCollection() override { return {}; }
  CKrUIMenuItem* GetVisibleRibbonSystemMenu() override { return {}; }
  CKrUIRibbonQuickAccessBar* GetVisibleRibbonQuickAccessBar() override { return {}; }
  CKrUIMenuItem* GetVisibleRibbonHelpMenu() override { return {}; }
  void setBlockAppleMenuActions(bool block) override {}
  bool isMacMenuVisible() override { return false; }
  void clearMenuOnPrinting() override {}
  void setHideFloatingToolbars(bool hide) override {}
  void OnLOCKUIChanged() override {}
  void RestoreCurrentWorkspace() override {}
  void SaveState(CKrSettings* settings) override {}
};

class NullUIGroup : public CKrUIGroup
{
public:
  CKrString GetName() const override { return {}; }
  CKrString GetFileName() const override { return {}; }
  bool IsBaseGroup() const override { return false; }
  CKrUIItemDefinitionCollection* GetUIItemDefinitions() override { return {}; }
  CKrUIToolbarItemCollection* GetToolbars() override { return {}; }
  CKrUIMenuItemCollection* GetMenus() override { return {}; }
  CKrUIMenuItemCollection* GetContextMenus() override { return {}; }
  CKrUIRibbonTabItemCollection* GetRibbonTabs() override { return {}; }
  CKrUIRibbonPanelItemCollection* GetRibbonPanels() override { return {}; }
  CKrUIRibbonQuickAccessBarCollection* GetRibbonQuickAccessBars() override { return {}; }
  CKrUIMenuItemCollection* GetRibbonSystemMenuItems() override { return {}; }
  CKrUIMenuItemCollection* GetRibbonHelpMenuItems() override { return {}; }
  CKrUIDoubleClickActionsCollection* GetDoubleClickActions() override { return {}; }
  CKrUIButtonsCollection* GetMouseButtons() override { return {}; }
  CKrUIButtonsCollection* GetMouseClicks() override { return {}; }
  CKrUIButtonsCollection* GetMouseShiftClicks() override { return {}; }
  CKrUIButtonsCollection* GetMouseCtrlClicks() override { return {}; }
  CKrUIButtonsCollection* GetMouseCtrlShiftClicks() override { return {}; }
  CKrUIAcceleratorsCollection* GetAccelerators() override { return {}; }
  CKrUITabletMenusCollection* GetTabletMenus() override { return {}; }
  CKrUIButtonsCollection* GetTabletClicks() override { return {}; }
  CKrUIButtonsCollection* GetTabletShiftClicks() override { return {}; }
  CKrUIButtonsCollection* GetTabletCtrlClicks() override { return {}; }
  CKrUIButtonsCollection* GetTabletCtrlShiftClicks() override { return {}; }
  CKrUITempOverrideKeysCollection* GetTempOverrideKeys() override { return {}; }
  CKrUIDoubleClickAction* GetMiddleButtonDoubleClickAction() override { return {}; }
  void SetMiddleButtonDoubleClickAction(CKrUIDoubleClickAction* action) override {}
  CKrUIImageItemCollection* GetImageItems() override { return {}; }
  bool IsRuntimeGroup() const override { return false; }
};

class NullUIWorkspace : public CKrUIWorkspace
{
public:
  CKrString GetName() const override { return {}; }
  void SetName(const CKrString& name) override {}
  CKrString GetFileName() const override { return {}; }
  void SetFileName(const CKrString& fileName) override {}
  CKrString GetDescription() const override { return {}; }
  void SetDescription(const CKrString& description) override {}
  CKrUIMenuItemCollection* GetMenus() override { return {}; }
  CKrUIToolbarItemCollection* GetToolbars() override { return {}; }
  CKrUIRibbonTabItemCollection* GetRibbonTabs() override { return {}; }
  CKrUIDockableWindowCollection* GetDockableWindows() override { return {}; }
  bool GetStatusBarVisible() const override { return false; }
  void SetStatusBarVisible(bool visible) override {}
  CKrUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() override { return {}; }
  CKrUIMenuItem* GetRibbonSystemMenu() override { return {}; }
  void SetRibbonQuickAccessBar(CKrUIRibbonQuickAccessBar* bar, CKrString groupName) override {}
  void SetRibbonSystemMenu(CKrUIMenuItem* menu, CKrString groupName) override {}
  void RemoveRibbonQuickAccessBar(CKrString groupName, CKrString uid) override {}
  void RemoveRibbonSystemMenu(CKrString groupName, CKrString uid) override {}
};

class NullUIToolbarItem : public CKrUIToolbarItem
{
public:
  const CKrString& GetUID() const override { static std::remove_const_t<std::remove_reference_t<const CKrString&>> s_value; return s_value; }
  void SetUID(CKrString uid) override {}
  CKrString GetName() const override { return {}; }
  void SetName(const CKrString& name) override {}
  void SetDefinition(CKrUIItemDefinition* definition) override {}
  CKrUIItemDefinition* GetDefinition() const override { return {}; }
  CKrUIToolbarItem* GetParent() const override { return {}; }
  CKrUIToolbarItemCollection* GetChildren() override { return {}; }
  CKrUI::_ToolbarType GetType() const override { return {}; }
  bool IsAction() const override { return false; }
  bool IsSeparator() const override { return false; }
  void SetToSeparator() override {}
  bool GetOnByDefault() const override { return false; }
  void SetOnByDefault(bool on) override {}
  CKrUI::_Orientation GetOrientation() const override { return {}; }
  void SetOrientation(CKrUI::_Orientation orientation) override {}
  bool GetMovable() const override { return false; }
  void SetMovable(bool movable) override {}
  int GetDefXLocation() const override { return {}; }
  void SetDefXLocation(int x) override {}
  int GetDefYLocation() const override { return {}; }
  void SetDefYLocation(int y) override {}
  bool IsInMatrixToolbar() const override { return false; }
  void SetInMatrixToolbar(bool in) override {}
  int GetMatrixToolbarIndex() const override { return {}; }
  void SetMatrixToolbarIndex(int index) override {}
  bool IsExpanded() const override { return false; }
  void SetExpanded(bool expanded) override {}
  int GetRows() const override { return {}; }
  void SetRows(int rows) override {}
  bool IsObsolete() const override { return false; }
  void SetObsolete(bool obsolete) override {}
  CKrString GetFlyoutID() const override { return {}; }
  void SetFlyoutID(const CKrString& id) override {}
  int GetDockRow() const override { return {}; }
  void SetDockRow(int row) override {}
  int GetDockColumn() const override { return {}; }
  void SetDockColumn(int column) override {}
  bool IsRuntime() const override { return false; }
  void SetOwnerGroup(CKrUIGroup* group) override {}
  bool IsVisibleInMatrixToolbar() const override { return false; }
  void SetVisibleInMatrixToolbar(bool visible) override {}
  void ValidateMatrixToolbarVisibility() override {}
};

class NullUIToolbarItemCollection : public CKrUIToolbarItemCollection
{
public:
  bool InsertAfter(CKrUIToolbarItem* after, CKrUIToolbarItem* item) override { return false; }
  bool Add(CKrUIToolbarItem* item) override { return false; }
  bool Remove(CKrUIToolbarItem* item) override { return false; }
  unsigned int GetCount() const override { return {}; }
  CKrUIToolbarItem* GetItem(unsigned int index) const override { return {}; }
  void Clear(bool destroy) override {}
  bool Has(const CKrUIToolbarItem* item) const override { return false; }
  void SetOwnerGroup(CKrUIGroup* group) override {}
  CKrString GetCollectionPrefix() const override { return {}; }
};

class NullUIDockableWindow : public CKrUIDockableWindow
{
public:
  bool GetShow() const override { return false; }
  void SetShow(bool show) override {}
  int GetAvailableOrientations() const override { return {}; }
  CKrUI::_Orientation GetOrientation() const override { return {}; }
  void SetOrientation(CKrUI::_Orientation orientation) override {}
  bool GetAllowDocking() const override { return false; }
  void SetAllowDocking(bool allow) override {}
  CKrString GetName() const override { return {}; }
  CKrString GetObjectName() const override { return {}; }
};

class NullUIDockableWindowCollection : public CKrUIDockableWindowCollection
{
public:
  unsigned int GetCount() const override { return {}; }
  CKrUIDockableWindow* GetItem(unsigned int index) const override { return {}; }
  void UpdateCurrentState() override {}
};
class NullUIImageItem : public CKrUIImageItem
{
public:
  const CKrString& GetUID() const override { static std::remove_const_t<std::remove_reference_t<const CKrString&>> s_value; return s_value; }
  CKrString GetName() const override { return {}; }
  void SetName(const CKrString& name) override {}
  CKrString GetUITitleName() const override { return {}; }
  void SetUITitleName(const CKrString& title) override {}
  CKrString GetImageLibFile() const override { return {}; }
  void SetImageLibFile(const CKrString& file) override {}
  CKrString GetImageName() const override { return {}; }
  void SetImageName(const CKrString& name) override {}
  void SetDefinition(CKrUIItemDefinition* definition) override {}
  CKrUIItemDefinition* GetDefinition() const override { return {}; }
  CKrUIImageItem* GetParent() const override { return {}; }
  CKrUIImageItemCollection* GetChildren() override { return {}; }
  bool IsSeparator() const override { return false; }
  void SetToSeparator() override {}
  void SetOwnerGroup(CKrUIGroup* group) override {}
  void SetUID(CKrString uid) override {}
  bool IsObsolete() const override { return false; }
  void SetObsolete(bool obsolete) override {}
  int GetColumns() const override { return {}; }
  int GetRows() const override { return {}; }
};
