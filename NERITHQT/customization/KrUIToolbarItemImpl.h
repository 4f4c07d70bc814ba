// A node of a toolbar tree (a toolbar, a button, a separator, a flyout or a
// control) and the ordered collection of toolbar items, with what an item
// keeps of its live Qt action.
#pragma once

#include "customization/KrUIItemImpl.h"

#include "mainwindow/KrMainWindowLayout.h"

#include <QPointer>

#include <vector>

// Forward declarations are enough here, as the header uses these classes only through pointers.
class CKrUIItemDefinitionImpl;
class CKrUIToolbarItemCollectionImpl;
class QAction;
class QWidget;

// One class serves every kind of node. The type, the definition, the flyout ID and the children
// together tell what a node is, while the placement and matrix fields matter only for a toolbar at
// the top level.
class CKrUIToolbarItemImpl : public CKrUIItemImpl<CKrUIToolbarItem>
{
public:
  explicit CKrUIToolbarItemImpl(CKrUI::_ToolbarType type = CKrUI::kToolbarItem, const CKrString& uid = CKrString());
  ~CKrUIToolbarItemImpl() override;
  // Copying is ruled out because the item owns its children collection, and a second owner would
  // delete it twice.
  CKrUIToolbarItemImpl(const CKrUIToolbarItemImpl&) = delete;
  CKrUIToolbarItemImpl& operator=(const CKrUIToolbarItemImpl&) = delete;

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  void SetDefinition(CKrUIItemDefinition* definition) override;
  CKrUIItemDefinition* GetDefinition() const override;
  CKrUIItemDefinitionImpl* GetDefinitionImpl() const { return m_definition; }
  CKrUIToolbarItem* GetParent() const override;
  // Sets the back pointer only; membership in the parent's list is the collection's business.
  void SetParent(CKrUIToolbarItemImpl* parent) { m_parent = parent; }
  CKrUIToolbarItemCollection* GetChildren() override;
  CKrUIToolbarItemCollectionImpl* GetChildrenImpl() const { return m_children; }
  // The type is kept as a plain int and cast without a range check, so a number read from XML
  // comes through unchanged.
  CKrUI::_ToolbarType GetType() const override { return CKrUI::_ToolbarType(m_type); }
  bool IsAction() const override;
  bool IsSeparator() const override;
  void SetToSeparator() override;
  bool GetOnByDefault() const override { return m_onByDefault; }
  void SetOnByDefault(bool on) override { m_onByDefault = on; }
  CKrUI::_Orientation GetOrientation() const override { return CKrUI::_Orientation(m_orientation); }
  void SetOrientation(CKrUI::_Orientation orientation) override { m_orientation = orientation; }
  bool GetMovable() const override { return m_movable; }
  // Changes nothing while there is no main window.
  void SetMovable(bool movable) override;
  int GetDefXLocation() const override { return m_defX; }
  void SetDefXLocation(int x) override { m_defX = x; }
  int GetDefYLocation() const override { return m_defY; }
  void SetDefYLocation(int y) override { m_defY = y; }
  bool IsInMatrixToolbar() const override { return m_inMatrix; }
  // Also acts on the live toolbar: entering destroys its own widget, and leaving takes it out of
  // the matrix.
  void SetInMatrixToolbar(bool in) override;
  int GetMatrixToolbarIndex() const override { return m_matrixIndex; }
  // Stores the number only and doesn't move the toolbar in the live matrix.
  void SetMatrixToolbarIndex(int index) override { m_matrixIndex = index; }
  bool IsExpanded() const override { return m_expanded; }
  void SetExpanded(bool expanded) override { m_expanded = expanded; }
  int GetRows() const override { return m_rows; }
  void SetRows(int rows) override { m_rows = rows; }
  CKrString GetFlyoutID() const override { return m_flyoutId; }
  // A non-empty ID changes the type to flyout as well.
  void SetFlyoutID(const CKrString& id) override;
  int GetDockRow() const override { return m_dockRow; }
  void SetDockRow(int row) override { m_dockRow = row; }
  int GetDockColumn() const override { return m_dockColumn; }
  void SetDockColumn(int column) override { m_dockColumn = column; }
  void SetOwnerGroup(CKrUIGroup* group) override;
  bool IsVisibleInMatrixToolbar() const override { return m_visibleInMatrix; }
  // Kept even while the toolbar is outside the matrix, but GetData() ignores it there.
  void SetVisibleInMatrixToolbar(bool visible) override { m_visibleInMatrix = visible; }
  // Takes the toolbar out of the tool matrix while the matrix accepts none.
  void ValidateMatrixToolbarVisibility() override;

  CKrString GetObjectName() const { return m_objectName; }
  void SetObjectName(const CKrString& name) { m_objectName = name; }
  int GetFloatingX() const { return m_floatingX; }
  void SetFloatingX(int x) { m_floatingX = x; }
  int GetFloatingY() const { return m_floatingY; }
  void SetFloatingY(int y) { m_floatingY = y; }
  std::vector<CKrString> GetAliases() const { return m_aliases; }

  // The live objects of a button or control, kept by the live toolbar.
  void SetAction(QAction* action);
  void SetAction(QWidget* control);
  // The stored action refreshed from its definition; null for controls, flyouts and without an action.
  QAction* GetAction(bool large);
  // Forgets the live objects once the live toolbar's widget is gone.
  void destroy();
  // The item's place as a record of the main window's layout.
  ToolBarData GetData() const;

  // With topLevel set, placement, object name and matrix state are read as well. With merge set,
  // children whose UID is already held are updated in place. False only when the group is missing.
  bool LoadXML(const QDomElement& element, CKrUIGroup* group, bool topLevel, bool merge);
  // Returns false for a runtime item, which writes nothing. For a top-level toolbar it changes the
  // profile settings too.
  bool SaveXML(QDomElement& parent, bool topLevel) const;
  // CUI import of a "Toolbar" (always false: the group keeps it regardless)
  // and of one of its buttons or flyouts.
  bool LoadToolbar(const QDomElement& element, CKrUIGroup* group);
  bool LoadButton(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI() { return false; }
  bool CreateDiff(QDomElement& element, const CKrUIToolbarItemImpl* base, bool topLevel);
  void ApplyDiff(const QDomElement& element, bool topLevel);

private:
  void CheckDefinitionGroup();
  void Forget(std::vector<const CKrUIToolbarItemImpl*>& done);

  // Replaced through KrSwapDefinition() and not by plain assignment, also when the item dies.
  CKrUIItemDefinitionImpl* m_definition = nullptr;
  // Not owned; the parent's collection clears it when the item is removed.
  CKrUIToolbarItemImpl* m_parent = nullptr;
  // Owned, created in the constructor and deleted in the destructor.
  CKrUIToolbarItemCollectionImpl* m_children;
  CKrString m_name;
  // UID of the toolbar that a flyout opens, looked up in the item's own group.
  CKrString m_flyoutId;
  std::vector<CKrString> m_aliases;
  // Group ID, an underscore and the UID; the key for finding the live toolbar.
  CKrString m_objectName;
  int m_type;
  // Holds either a QAction or a QWidget. QPointer turns null by itself when Qt deletes the object,
  // so a stale action is never returned.
  QPointer<QObject> m_action;
  bool m_onByDefault = true;
  // With the two defaults below, an item that was never loaded is reported by GetData() as
  // floating at 200, 200.
  int m_orientation = CKrUI::kOrientationFloating;
  int m_defX = 200;
  int m_defY = 200;
  int m_rows = 1;
  int m_dockRow = 0;
  int m_dockColumn = 0;
  bool m_movable = true;
  int m_floatingX = -1;
  int m_floatingY = -1;
  // While this is false, GetData() reports the toolbar as visible whatever m_visibleInMatrix
  // holds.
  bool m_inMatrix = false;
  bool m_expanded = true;
  bool m_visibleInMatrix = false;
  // Filled from the profile on load. Saving asks the live matrix for the index instead, so a
  // change made only here is not written.
  int m_matrixIndex = -1;
};

// The same class serves as an item's children, a group's toolbars and a workspace's list of
// toolbars. The group flag separates the lists that control an item's definition from those that
// merely point at it.
class CKrUIToolbarItemCollectionImpl
    : public CKrUICollectionImpl<CKrUIToolbarItemCollection, CKrUIToolbarItemImpl>
{
public:
  // Without an owner the items added here have no parent item to be given.
  explicit CKrUIToolbarItemCollectionImpl(CKrUIToolbarItemImpl* owner = nullptr) : m_owner(owner) {}
  ~CKrUIToolbarItemCollectionImpl() override;
  CKrUIToolbarItemCollectionImpl(const CKrUIToolbarItemCollectionImpl&) = delete;
  CKrUIToolbarItemCollectionImpl& operator=(const CKrUIToolbarItemCollectionImpl&) = delete;

  bool InsertAfter(CKrUIToolbarItem* after, CKrUIToolbarItem* item) override;
  bool Add(CKrUIToolbarItem* item) override { return InternalAdd(item, unsigned(m_items.size())); }
  bool Remove(CKrUIToolbarItem* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CKrUIToolbarItem* GetItem(unsigned int index) const override { return GetItemImpl(index); }
  // With destroy false the list is emptied but the items live on, so someone else must hold them.
  // Runtime items survive in either case.
  void Clear(bool destroy) override;
  bool Has(const CKrUIToolbarItem* item) const override;
  void SetOwnerGroup(CKrUIGroup* group) override;
  CKrString GetCollectionPrefix() const override { return L"TTB"; }

  // An index past the end gives null.
  CKrUIToolbarItemImpl* GetItemImpl(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  CKrUIToolbarItemImpl* FindByName(const CKrString& name) const;
  CKrUIToolbarItemImpl* FindByUID(const CKrString& uid) const;
  bool InternalAdd(CKrUIToolbarItem* item, unsigned index);
  // Changes how later calls to Remove() and Clear() behave; items already in the list are not
  // touched.
  void SetIsGroupMember(bool member) { m_groupMember = member; }
  bool GetIsGroupMember() const { return m_groupMember; }

  bool LoadXML(const QDomElement& section, CKrUIGroup* group, bool topLevel, bool merge);
  bool SaveXML(QDomElement& parent, bool topLevel) const;
  bool CreateDiff(QDomElement& element, const CKrUIToolbarItemCollectionImpl* base, bool topLevel);
  void ApplyDiff(const QDomElement& element, bool topLevel);

private:
  // Order matters: it is the order in which the items are saved, and the first match wins in
  // FindByName().
  std::vector<CKrUIToolbarItemImpl*> m_items;
  // Handed to InsertItem() with each added item; not owned.
  CKrUIToolbarItemImpl* m_owner;
  bool m_groupMember = false;
};

CKrUIToolbarItemImpl* KrToolbarItemImpl(CKrUIToolbarItem* item);
