// The customisation items and their collections. Items are made and
// destroyed only through the customisation root; a collection owns the items
// it holds except run-time items. Every item carries a UID (its identity in
// its collection), an owner group and the obsolete and run-time flags.
#pragma once

#include <kernel/KrUI.h>

#include <QIcon>
#include <QKeySequence>

#include <vector>

// A command: id, name, command string, icons, description and the context that runs it.
class CKrUIItemDefinition
{
public:
  virtual ~CKrUIItemDefinition() = default;

  virtual void SetID(const CKrString& id) = 0;
  virtual CKrString GetId() const = 0;
  virtual CKrUIContext* GetContext() const = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual CKrString GetCommand() const = 0;
  virtual void SetCommand(const CKrString& command) = 0;
  // Loaded on first use.
  virtual QIcon GetSmallIcon() = 0;
  virtual QIcon GetLargeIcon() = 0;
  // The file path, file name or resource path of each icon.
  virtual CKrString GetSmallIconInfo() const = 0;
  virtual void SetSmallIconInfo(const CKrString& name) = 0;
  virtual CKrString GetLargeIconInfo() const = 0;
  virtual void SetLargeIconInfo(const CKrString& name) = 0;
  virtual CKrString GetDescription() const = 0;
  virtual void SetDescription(const CKrString& description) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual const CKrString& GetUID() const = 0;
  virtual void SetUID(CKrString uid) = 0;
};
typedef CKrUIIterator<CKrUIItemDefinition> CKrUIItemDefinitionIterator;

// A keyboard shortcut: one key sequence bound to a definition.
class CKrUIAccelerator
{
public:
  virtual ~CKrUIAccelerator() = default;

  virtual const CKrString& GetUID() const = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual void SetDefinition(CKrUIItemDefinition* definition) = 0;
  virtual CKrUIItemDefinition* GetDefinition() const = 0;
  virtual QKeySequence GetKeySequence() const = 0;
  virtual void SetKeySequence(const QKeySequence& keys) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual void SetUID(CKrString uid) = 0;
};

// A menu, a menu entry or a separator; menus hold their entries as children.
class CKrUIMenuItem
{
public:
  virtual ~CKrUIMenuItem() = default;

  virtual const CKrString& GetUID() const = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual std::vector<CKrString> GetAliases() const = 0;
  virtual void AddAlias(const CKrString& alias) = 0;
  virtual void SetDefinition(CKrUIItemDefinition* definition) = 0;
  virtual CKrUIItemDefinition* GetDefinition() const = 0;
  virtual CKrUIMenuItem* GetParent() const = 0;
  virtual CKrUIMenuItemCollection* GetChildren() = 0;
  virtual bool IsAction() const = 0;
  virtual bool IsSeparator() const = 0;
  virtual void SetToSeparator() = 0;
  virtual CKrUI::_MenuType GetType() const = 0;
  virtual void SetType(CKrUI::_MenuType type) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual void SetUID(CKrString uid) = 0;
};

// A grid of definitions for an area of a digitiser tablet.
class CKrUITabletMenu
{
public:
  virtual ~CKrUITabletMenu() = default;

  virtual int GetRowsNumber() const = 0;
  // Refused (false) when the grid would hold 32,767 cells or more.
  virtual bool SetRowsNumber(int rows) = 0;
  virtual int GetColumnsNumber() const = 0;
  virtual bool SetColumnsNumber(int columns) = 0;
  // The definition of a cell, or null.
  virtual CKrUIItemDefinition* GetItem(int row, int column) const = 0;
  virtual bool SetItem(int row, int column, CKrUIItemDefinition* definition) = 0;
  virtual CKrString GetName() const = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual const CKrString& GetUID() const = 0;
  virtual void SetUID(CKrString uid) = 0;
};

// A toolbar, a toolbar button, a control, a flyout or a separator.
class CKrUIToolbarItem
{
public:
  virtual ~CKrUIToolbarItem() = default;

  virtual const CKrString& GetUID() const = 0;
  virtual void SetUID(CKrString uid) = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual void SetDefinition(CKrUIItemDefinition* definition) = 0;
  virtual CKrUIItemDefinition* GetDefinition() const = 0;
  virtual CKrUIToolbarItem* GetParent() const = 0;
  virtual CKrUIToolbarItemCollection* GetChildren() = 0;
  virtual CKrUI::_ToolbarType GetType() const = 0;
  virtual bool IsAction() const = 0;
  virtual bool IsSeparator() const = 0;
  virtual void SetToSeparator() = 0;
  virtual bool GetOnByDefault() const = 0;
  virtual void SetOnByDefault(bool on) = 0;
  virtual CKrUI::_Orientation GetOrientation() const = 0;
  virtual void SetOrientation(CKrUI::_Orientation orientation) = 0;
  virtual bool GetMovable() const = 0;
  virtual void SetMovable(bool movable) = 0;
  virtual int GetDefXLocation() const = 0;
  virtual void SetDefXLocation(int x) = 0;
  virtual int GetDefYLocation() const = 0;
  virtual void SetDefYLocation(int y) = 0;
  virtual bool IsInMatrixToolbar() const = 0;
  virtual void SetInMatrixToolbar(bool in) = 0;
  virtual int GetMatrixToolbarIndex() const = 0;
  virtual void SetMatrixToolbarIndex(int index) = 0;
  virtual bool IsExpanded() const = 0;
  virtual void SetExpanded(bool expanded) = 0;
  virtual int GetRows() const = 0;
  virtual void SetRows(int rows) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual CKrString GetFlyoutID() const = 0;
  virtual void SetFlyoutID(const CKrString& id) = 0;
  virtual int GetDockRow() const = 0;
  virtual void SetDockRow(int row) = 0;
  virtual int GetDockColumn() const = 0;
  virtual void SetDockColumn(int column) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual bool IsVisibleInMatrixToolbar() const = 0;
  virtual void SetVisibleInMatrixToolbar(bool visible) = 0;
  virtual void ValidateMatrixToolbarVisibility() = 0;
};

// A key that overrides a mode while it is held down.
class CKrUITempOverrideKey
{
public:
  virtual ~CKrUITempOverrideKey() = default;

  virtual const CKrString& GetUID() const = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual CKrString GetDescription() const = 0;
  virtual void SetDescription(const CKrString& description) = 0;
  virtual QKeySequence GetKeySequence() const = 0;
  virtual void SetKeySequence(const QKeySequence& keys) = 0;
  virtual CKrString GetKeyDownMacro() const = 0;
  virtual void SetKeyDownMacro(const CKrString& macro) = 0;
  virtual CKrString GetKeyUpMacro() const = 0;
  virtual void SetKeyUpMacro(const CKrString& macro) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual void SetUID(CKrString uid) = 0;
};

// A mouse or tablet button bound to a definition.
class CKrUIButton
{
public:
  virtual ~CKrUIButton() = default;

  virtual const CKrString& GetUID() const = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual void SetDefinition(CKrUIItemDefinition* definition) = 0;
  virtual CKrUIItemDefinition* GetDefinition() const = 0;
  virtual int GetButtonNumber() const = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual void SetUID(CKrString uid) = 0;
};

// An image menu or one of its image entries.
class CKrUIImageItem
{
public:
  virtual ~CKrUIImageItem() = default;

  virtual const CKrString& GetUID() const = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual CKrString GetUITitleName() const = 0;
  virtual void SetUITitleName(const CKrString& title) = 0;
  virtual CKrString GetImageLibFile() const = 0;
  virtual void SetImageLibFile(const CKrString& file) = 0;
  virtual CKrString GetImageName() const = 0;
  virtual void SetImageName(const CKrString& name) = 0;
  virtual void SetDefinition(CKrUIItemDefinition* definition) = 0;
  virtual CKrUIItemDefinition* GetDefinition() const = 0;
  virtual CKrUIImageItem* GetParent() const = 0;
  virtual CKrUIImageItemCollection* GetChildren() = 0;
  virtual bool IsSeparator() const = 0;
  virtual void SetToSeparator() = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual void SetUID(CKrString uid) = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  // The grid of an image menu.
  virtual int GetColumns() const = 0;
  virtual int GetRows() const = 0;
};

// The state of one dock palette in a workspace.
class CKrUIDockableWindow
{
public:
  virtual ~CKrUIDockableWindow() = default;

  virtual bool GetShow() const = 0;
  virtual void SetShow(bool show) = 0;
  // Bits of CKrUI::_Orientation.
  virtual int GetAvailableOrientations() const = 0;
  virtual CKrUI::_Orientation GetOrientation() const = 0;
  virtual void SetOrientation(CKrUI::_Orientation orientation) = 0;
  virtual bool GetAllowDocking() const = 0;
  virtual void SetAllowDocking(bool allow) = 0;
  virtual CKrString GetName() const = 0;
  virtual CKrString GetObjectName() const = 0;
};

// What a double click on an object of a class runs.
class CKrUIDoubleClickAction
{
public:
  virtual ~CKrUIDoubleClickAction() = default;

  virtual const CKrString& GetUID() const = 0;
  virtual CKrString GetName() const = 0;
  virtual void SetName(const CKrString& name) = 0;
  virtual CKrString GetDxfClassName() const = 0;
  virtual void SetDefinition(CKrUIItemDefinition* definition) = 0;
  virtual CKrUIItemDefinition* GetDefinition() const = 0;
  virtual bool IsObsolete() const = 0;
  virtual void SetObsolete(bool obsolete) = 0;
  virtual bool IsRuntime() const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual void SetUID(CKrString uid) = 0;
};

// Collections. Add refuses only a null item unless stated; Remove hands the
// item back without destroying it.

// Keyed by the definitions' ids.
class CKrUIItemDefinitionCollection
{
public:
  virtual ~CKrUIItemDefinitionCollection() = default;

  virtual bool Add(CKrUIItemDefinition* definition) = 0;
  // In id order; the caller deletes the iterator.
  virtual CKrUIItemDefinitionIterator* CreateIterator() = 0;
  virtual CKrUIItemDefinition* FindItem(const CKrString& id) const = 0;
  virtual bool Has(const CKrUIItemDefinition* definition) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

class CKrUIAcceleratorsCollection
{
public:
  virtual ~CKrUIAcceleratorsCollection() = default;

  virtual bool Add(CKrUIAccelerator* item) = 0;
  virtual bool Remove(CKrUIAccelerator* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUIAccelerator* GetItem(unsigned int index) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

// Ordered; an item already held is refused.
class CKrUIMenuItemCollection
{
public:
  virtual ~CKrUIMenuItemCollection() = default;

  // Inserts behind after (at the front when after is null).
  virtual bool InsertAfter(CKrUIMenuItem* after, CKrUIMenuItem* item) = 0;
  virtual bool Add(CKrUIMenuItem* item) = 0;
  virtual bool Remove(CKrUIMenuItem* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUIMenuItem* GetItem(unsigned int index) const = 0;
  // destroy: destroy the held items (run-time items excepted) rather than let them go.
  virtual void Clear(bool destroy) = 0;
  virtual bool Has(const CKrUIMenuItem* item) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

class CKrUITabletMenusCollection
{
public:
  virtual ~CKrUITabletMenusCollection() = default;

  virtual bool Add(CKrUITabletMenu* item) = 0;
  virtual bool Remove(CKrUITabletMenu* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUITabletMenu* GetItem(unsigned int index) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

// Ordered; an item already held is refused.
class CKrUIToolbarItemCollection
{
public:
  virtual ~CKrUIToolbarItemCollection() = default;

  virtual bool InsertAfter(CKrUIToolbarItem* after, CKrUIToolbarItem* item) = 0;
  virtual bool Add(CKrUIToolbarItem* item) = 0;
  virtual bool Remove(CKrUIToolbarItem* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUIToolbarItem* GetItem(unsigned int index) const = 0;
  virtual void Clear(bool destroy) = 0;
  virtual bool Has(const CKrUIToolbarItem* item) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

class CKrUITempOverrideKeysCollection
{
public:
  virtual ~CKrUITempOverrideKeysCollection() = default;

  virtual bool Add(CKrUITempOverrideKey* item) = 0;
  virtual bool Remove(CKrUITempOverrideKey* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUITempOverrideKey* GetItem(const QKeySequence& keySequence) const = 0;
  virtual CKrUITempOverrideKey* GetItem(unsigned int index) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

class CKrUIButtonsCollection
{
public:
  virtual ~CKrUIButtonsCollection() = default;

  virtual bool Add(CKrUIButton* item) = 0;
  virtual bool Remove(CKrUIButton* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUIButton* GetItem(unsigned int index) const = 0;
  // Stores the collection's group only.
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
  // Stores the group and hands it to every held button (the name is spelled so).
  virtual void SetOwnerGorup(CKrUIGroup* group) = 0;
};

class CKrUIImageItemCollection
{
public:
  virtual ~CKrUIImageItemCollection() = default;

  virtual bool Add(CKrUIImageItem* item) = 0;
  virtual bool Remove(CKrUIImageItem* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUIImageItem* GetItem(unsigned int index) const = 0;
  virtual void Clear(bool destroy) = 0;
  virtual bool Has(const CKrUIImageItem* item) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

class CKrUIDoubleClickActionsCollection
{
public:
  virtual ~CKrUIDoubleClickActionsCollection() = default;

  virtual bool Add(CKrUIDoubleClickAction* item) = 0;
  virtual bool Remove(CKrUIDoubleClickAction* item) = 0;
  virtual unsigned int GetCount() const = 0;
  virtual CKrUIDoubleClickAction* GetItem(unsigned int index) const = 0;
  virtual CKrUIDoubleClickAction* GetItem(const CKrString& dxfClassName) const = 0;
  virtual void SetOwnerGroup(CKrUIGroup* group) = 0;
  virtual CKrString GetCollectionPrefix() const = 0;
};

// The dock-palette records of a workspace; the collection owns them.
class CKrUIDockableWindowCollection
{
public:
  virtual ~CKrUIDockableWindowCollection() = default;

  virtual unsigned int GetCount() const = 0;
  virtual CKrUIDockableWindow* GetItem(unsigned int index) const = 0;
  virtual void UpdateCurrentState() = 0;
};
