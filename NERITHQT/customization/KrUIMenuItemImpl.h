// A node of a menu tree (a pop-up, an action bound to a definition, or a
// separator) and the ordered collection of menu items.
#pragma once

#include "customization/KrUIItemImpl.h"

#include <map>
#include <vector>

class CKrMenuImpl;
class CKrMenuReferencePool;
class CKrUIItemDefinitionImpl;
class CKrUIMenuItemCollectionImpl;
class QMenu;

class CKrUIMenuItemImpl : public CKrUIItemImpl<CKrUIMenuItem>
{
public:
  CKrUIMenuItemImpl(CKrUI::_MenuType type, const CKrString& dxfName, const CKrString& command, const CKrString& uid);
  ~CKrUIMenuItemImpl() override;
  CKrUIMenuItemImpl(const CKrUIMenuItemImpl&) = delete;
  // Copies the content: children (deep), definition, name, type, class and command names, obsolete flag.
  CKrUIMenuItemImpl& operator=(const CKrUIMenuItemImpl& other);

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  std::vector<CKrString> GetAliases() const override { return m_aliases; }
  void AddAlias(const CKrString& alias) override;
  void SetDefinition(CKrUIItemDefinition* definition) override;
  CKrUIItemDefinition* GetDefinition() const override;
  CKrUIItemDefinitionImpl* GetDefinitionImpl() const { return m_definition; }
  CKrUIMenuItem* GetParent() const override;
  void SetParent(CKrUIMenuItemImpl* parent) { m_parent = parent; }
  CKrUIMenuItemCollection* GetChildren() override;
  CKrUIMenuItemCollectionImpl* GetChildrenImpl() const { return m_children; }
  bool IsAction() const override;
  bool IsSeparator() const override { return !m_definition && m_name.isEmpty(); }
  void SetToSeparator() override;
  CKrUI::_MenuType GetType() const override { return m_type; }
  void SetType(CKrUI::_MenuType type) override { m_type = type; }
  void SetOwnerGroup(CKrUIGroup* group) override;
  CKrString GetDxfName() const { return m_dxfName; }
  CKrString GetCommand() const { return m_command; }
  bool IsContext() const;

  bool LoadXML(const QDomElement& element, CKrUIGroup* group, bool merge);
  bool SaveXML(QDomElement& parent) const;
  // CUI import: a "PopMenu" (always false: callers do not test it) and one
  // of its "PopMenuItem" entries (false when its macro is not in the group).
  bool LoadPopItem(const QDomElement& element, CKrUIGroup* group);
  bool LoadItem(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI() { return false; }
  // The UID of the pop-up a CUI reference stands for until it is resolved.
  void SetReferenceId(const CKrString& id) { m_referenceId = id; }
  CKrString GetReferenceId() const { return m_referenceId; }
  bool IsReference() const { return !m_referenceId.isEmpty(); }
  // Fills the references among the children from the pool, and those of
  // what they take, depth first; a pool item serves the first reference
  // only. Without recursion, and in time linear in the items: the content is
  // moved, not copied. False, with what was filled kept, when references
  // nest deeper than the depth.
  bool ResolveReferences(CKrMenuReferencePool& pool, int maxDepth);
  // Moves the other's content here (children, definition, name, type,
  // class and command names, obsolete flag), leaving it empty.
  void TakeContent(CKrUIMenuItemImpl& other);
  // Writes into a "changed" record what differs from the old item, its
  // children's records included; true when it wrote anything.
  bool CreateDiff(QDomElement& element, const CKrUIMenuItemImpl* old);
  void ApplyDiff(const QDomElement& element);

  // Adds this item's entry to a run-time menu; false for an obsolete item
  // and for an action item without a definition.
  bool CreateSubMenu(CKrMenuImpl* menu);
  // "~" disables, "!." checks; only the first marker counts.
  static void SplitMenuModifiers(const CKrString& label, CKrString& text, bool& disabled, bool& checked);
  // The native text of the shortcut bound to the definition, empty when none.
  CKrString GetKeySequence() const;
  static void AddOpenedDrawings(QMenu* menu);
  static void AddRecentFiles(QMenu* menu);
  static void AddToolWidgets(QMenu* menu);
  // The sub-menu of the last ten inputs of the active document's prompt history.
  static void AddRecentInput(const QString& title, QMenu* menu);
  // The label evaluated by DIESEL for the active document.
  static CKrString EvaluateLabel(const CKrString& label);

private:
  // The steps of CreateSubMenu: the sub-menu of a menu item, the REPEAT
  // entry named after the last command, and the entry of a command.
  void AddSubMenu(CKrMenuImpl* menu);
  void AddRepeatEntry(CKrMenuImpl* menu);
  void AddCommandEntry(CKrMenuImpl* menu, const CKrString& id);
  void CheckDefinitionGroup();

  CKrUIItemDefinitionImpl* m_definition = nullptr;
  CKrUIMenuItemImpl* m_parent = nullptr;
  CKrUIMenuItemCollectionImpl* m_children;
  CKrString m_name;
  CKrUI::_MenuType m_type;
  CKrString m_dxfName;
  CKrString m_command;
  std::vector<CKrString> m_aliases;
  CKrString m_referenceId;
};

class CKrUIMenuItemCollectionImpl : public CKrUICollectionImpl<CKrUIMenuItemCollection, CKrUIMenuItemImpl>
{
public:
  explicit CKrUIMenuItemCollectionImpl(CKrUIMenuItemImpl* owner = nullptr) : m_owner(owner) {}
  ~CKrUIMenuItemCollectionImpl() override;
  CKrUIMenuItemCollectionImpl(const CKrUIMenuItemCollectionImpl&) = delete;
  CKrUIMenuItemCollectionImpl& operator=(const CKrUIMenuItemCollectionImpl& other);

  bool InsertAfter(CKrUIMenuItem* after, CKrUIMenuItem* item) override;
  bool Add(CKrUIMenuItem* item) override { return InternalAdd(item, unsigned(m_items.size())); }
  bool Remove(CKrUIMenuItem* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CKrUIMenuItem* GetItem(unsigned int index) const override { return GetItemImpl(index); }
  void Clear(bool destroy) override;
  bool Has(const CKrUIMenuItem* item) const override;
  void SetOwnerGroup(CKrUIGroup* group) override;
  CKrString GetCollectionPrefix() const override { return L"PMI"; }

  CKrUIMenuItemImpl* GetItemImpl(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  CKrUIMenuItemImpl* Find(const CKrString& name) const;
  CKrUIMenuItemImpl* FindByUID(const CKrString& uid) const;
  bool InternalAdd(CKrUIMenuItem* item, unsigned index);
  // Moves the other's items to the end of this collection, as its owner's children.
  void TakeItems(CKrUIMenuItemCollectionImpl& other);
  void SetIsGroupMember(bool member) { m_groupMember = member; }
  bool GetIsGroupMember() const { return m_groupMember; }
  CKrUIMenuItemImpl* GetContextMenu(CKrUI::_MenuType type, const CKrString& objectClass,
                                    const CKrString& command) const;

  bool LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge);
  bool SaveXML(QDomElement& section) const;
  bool CreateDiff(QDomElement& element, const CKrUIMenuItemCollectionImpl* old);
  void ApplyDiff(const QDomElement& element);

private:
  std::vector<CKrUIMenuItemImpl*> m_items;
  bool m_groupMember = false;
  CKrUIMenuItemImpl* m_owner;
};

CKrUIMenuItemImpl* KrMenuItemImpl(CKrUIMenuItem* item);

// The pop-up menus of a CUI import that references name by UID: each serves
// the first reference to it; what remains is released with the pool.
class CKrMenuReferencePool
{
public:
  CKrMenuReferencePool() = default;
  ~CKrMenuReferencePool();
  CKrMenuReferencePool(const CKrMenuReferencePool&) = delete;
  CKrMenuReferencePool& operator=(const CKrMenuReferencePool&) = delete;

  void Add(CKrUIMenuItemImpl* item);
  // The first item of the UID that no reference took yet, now taken; null when none.
  CKrUIMenuItemImpl* Take(const CKrString& uid);

private:
  std::vector<CKrUIMenuItemImpl*> m_items;
  // Equal UIDs keep their order of addition.
  std::multimap<CKrString, CKrUIMenuItemImpl*> m_free;
};
