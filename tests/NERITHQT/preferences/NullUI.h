// A UI customisation root that answers nothing; tests override what they need.
#pragma once

#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <type_traits>

// Gives CKrUI overrides that keep nothing and touch none of their arguments. Calls returning bool
// give false, and the braces in the others value-initialise the result: a null pointer, the int 0
// or a default-constructed CKrString. With no data member here, no call can change what a later
// one answers, so a setter followed by its getter still yields the default. A derived fake
// replaces single methods and brings its own state, as FakeUI does to count toolbar refreshes
// through UpdateToolbarsInternals, which has no override here.
class NullUI : public CKrUI
{
public:
  bool LoadInterface() override { return false; }
  bool SaveInterface() override { return false; }
  // The group out-parameter is not written, so after the false result the caller's pointer holds
  // whatever it held before the call. Code under test has to look at the result, or initialise the
  // pointer, before using it.
  bool LoadResourceFile(const CKrString& path, CKrUIGroup** group) override { return false; }
  CKrUIItemDefinition* FindItem(const CKrString& groupName, const CKrString& id) override { return {}; }
  // Create calls hand out null and their Destroy partners do nothing, so no ownership passes
  // through this class. A subclass that allocates in one of the Create methods has to override the
  // matching Destroy too, or its objects are never freed.
  CKrUIItemDefinition* CreateItemDefinition(const CKrString& id, CKrUIContext* context) override { return {}; }
  void DestroyItemDefinition(CKrUIItemDefinition* definition) override {}
  bool RemoveItemDefinition(CKrUIItemDefinition* definition) override { return false; }
  // False tells the caller that the group was not taken. The pointer is not stored either, so
  // GetGroup still answers null for that group's name afterwards.
  bool AddGroup(CKrUIGroup* group) override { return false; }
  bool RemoveGroup(const CKrString& name) override { return false; }
  CKrUIGroup* GetStartUpGroup() override { return {}; }
  CKrUIWorkspace* GetStartUpWorkspace() override { return {}; }
  CKrUIGroup* GetGroup(const CKrString& name) override { return {}; }
  // Null here means no iterator at all, which differs from an iterator over zero groups. A test
  // whose code loops over groups without a null check needs an override that returns a real,
  // possibly empty, iterator.
  CKrUIGroupIterator* CreateGroupIterator() override { return {}; }
  bool AddWorkspace(CKrUIWorkspace* workspace) override { return false; }
  bool RemoveWorkspace(CKrUIWorkspace* workspace) override { return false; }
  CKrUIWorkspace* GetWorkspace(const CKrString& name) override { return {}; }
  CKrUIWorkspaceIterator* CreateWorkspaceIterator() override { return {}; }
  CKrUIWorkspace* GetCurrentWorkspace() override { return {}; }
  // The workspace is dropped: GetCurrentWorkspace goes on returning null after this call. A test
  // that sets a workspace and reads it back must override both methods together.
  void SetCurrentWorkspace(CKrUIWorkspace* workspace) override {}
  // Two calls return equal strings, so the result cannot serve as a key. Code that stores items
  // under generated ids needs an override that varies the value, for instance with a counter.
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
  // The two overloads share a name but return different things, a string by value here and a
  // pointer below. In C++ a subclass that declares only one of them hides the other for calls made
  // through the subclass type; calls through CKrUI still reach both.
  CKrString CreateRuntimeToolbar(const CKrString& name) override { return {}; }
  CKrUIToolbarItem* CreateRuntimeToolbar(const CKrString& name, const CKrString& groupName) override { return {}; }
  void DestroyRuntimeToolbar(const CKrString& objectName) override {}
  void AddUserDefaultContextMenu(CKrUIContext* context) override {}
  void RemoveUserDefaultContextMenu(CKrUIContext* context) override {}
  void AddUserObjectContextMenu(const CKrString& className, CKrUIContext* context) override {}
  void RemoveUserObjectContextMenu(const CKrString& className, CKrUIContext* context) override {}
  void AddUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) override {}
  void RemoveUserCommandContextMenu(const CKrString& commandName, CKrUIContext* context) override {}
  // The braces give the int 0, and output keeps the caller's text, so a test cannot tell from the
  // string alone that the request was ignored.
  int Menucmd(CKrString request, CKrString& output) override { return {}; }
  bool CheckEvents(bool mouse, bool wheel, bool move, bool key) override { return false; }
  void ResetEvents() override {}
  // The update calls leave no trace, so a test that wants to know whether a refresh was requested
  // has to override the one concerned and record it.
  void Update(bool reload) override {}
  void UpdateMenu() override {}
  void UpdateRibbon() override {}
  void UpdatePanelPreview() override {}
  void SetCleanScreenState(bool on) override {}
  // The reactor is not remembered, so nothing is ever sent to it from here, and it may be
  // destroyed without a matching RemoveUIReactor as far as this class is concerned.
  void AddUIReactor(CKrUIReactor* reactor) override {}
  void RemoveUIReactor(CKrUIReactor* reactor) override {}
  CKrUIItemDefinition* CreateRuntimeItemDefinition(const CKrString& id, CKrUIContext* context) override { return {}; }
  void DestroyRuntimeItemDefinition(CKrUIItemDefinition* definition) override {}
  CKrUIMenuItem* CreateRuntimeMenuItem(_MenuType type, const CKrString& objectClassName, const CKrString& commandName, const CKrString& uid) override { return {}; }
  void DestroyRuntimeMenuItem(CKrUIMenuItem* item) override {}
  CKrUIToolbarItem* CreateRuntimeToolbarItem(_ToolbarType type) override { return {}; }
  void DestroyRuntimeToolbarItem(CKrUIToolbarItem* item) override {}
  // The visible collections come back as null, not as empty collections, so a count or a loop on
  // the result needs a null check first.
  CKrUIMenuItemCollection* GetVisibleMenuCollection() override { return {}; }
  CKrUIToolbarItemCollection* GetVisibleToolbarCollection() override { return {}; }
  CKrUIRibbonTabItemCollection* GetVisibleRibbonTabCollection() override { return {}; }
  CKrUIMenuItem* GetVisibleRibbonSystemMenu() override { return {}; }
  CKrUIRibbonQuickAccessBar* GetVisibleRibbonQuickAccessBar() override { return {}; }
  CKrUIMenuItem* GetVisibleRibbonHelpMenu() override { return {}; }
  void setBlockAppleMenuActions(bool block) override {}
  // Stays false whatever was passed to setBlockAppleMenuActions, since that flag is not kept.
  bool isMacMenuVisible() override { return false; }
  void clearMenuOnPrinting() override {}
  void setHideFloatingToolbars(bool hide) override {}
  void OnLOCKUIChanged() override {}
  void RestoreCurrentWorkspace() override {}
  // Nothing is written to settings, so a test that compares them before and after the call sees
  // only what other code stored.
  void SaveState(CKrSettings* settings) override {}
};
