// Image menus: a menu of pictures with a title and a grid size, its entries
// (a label, an image and a definition) and separators, and the collection
// that holds them.
#pragma once

#include "customization/KrUIItemImpl.h"

#include <vector>

class CKrUIGroupImpl;
class CKrUIImageItemCollectionImpl;
class CKrUIItemDefinitionImpl;

// One node of an image menu. A menu has no definition but a title and grid size, an entry has a
// definition and an image, and a separator has neither; SaveXML picks the attributes by these
// states.
class CKrUIImageItemImpl : public CKrUIItemImpl<CKrUIImageItem>
{
public:
  CKrUIImageItemImpl(const CKrString& name, const CKrString& uid);
  ~CKrUIImageItemImpl() override;
  // The item deletes its child collection, so a copy of the raw pointer would lead to a second
  // delete.
  CKrUIImageItemImpl(const CKrUIImageItemImpl&) = delete;
  CKrUIImageItemImpl& operator=(const CKrUIImageItemImpl&) = delete;

  const CKrString& GetUID() const override { return m_uid; }
  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  CKrString GetUITitleName() const override { return m_title; }
  void SetUITitleName(const CKrString& title) override { m_title = title; }
  CKrString GetImageLibFile() const override { return m_imageLib; }
  void SetImageLibFile(const CKrString& file) override { m_imageLib = file; }
  CKrString GetImageName() const override { return m_image; }
  void SetImageName(const CKrString& name) override { m_image = name; }
  // Also checks the new definition against the owner group, and may end up holding that group's
  // counterpart instead.
  void SetDefinition(CKrUIItemDefinition* definition) override;
  CKrUIItemDefinition* GetDefinition() const override;
  CKrUIImageItem* GetParent() const override { return m_parent; }
  CKrUIImageItemCollection* GetChildren() override;
  bool IsSeparator() const override { return m_separator; }
  // For good: the definition and the name go.
  void SetToSeparator() override;
  // Passes the group on to all children before checking the own definition.
  void SetOwnerGroup(CKrUIGroup* group) override;
  int GetColumns() const override { return m_columns; }
  int GetRows() const override { return m_rows; }

  void SetParent(CKrUIImageItemImpl* parent) { m_parent = parent; }
  CKrUIImageItemCollectionImpl* GetChildrenImpl() const { return m_children; }
  void SetColumns(int columns) { m_columns = columns; }
  void SetRows(int rows) { m_rows = rows; }
  void CheckDefinitionGroup();

  // False means the item couldn't be read fully; fields read before that point stay changed.
  bool LoadXML(const QDomElement& element, CKrUIGroupImpl* group, bool merge);
  bool SaveXML(QDomElement& parent) const;
  // The fields that differ from the reference, and the records of the children.
  bool CreateDiff(QDomElement& element, CKrUIImageItemImpl* reference);
  // Changes only fields whose attributes are in the record, then hands the same element to the
  // children.
  void ApplyDiff(const QDomElement& element);

private:
  // Null for menus and separators. Changed through KrSwapDefinition.
  CKrUIItemDefinitionImpl* m_definition = nullptr;
  CKrUIImageItemImpl* m_parent = nullptr;
  // Created in the constructor and deleted in the destructor, so it is used without null checks.
  CKrUIImageItemCollectionImpl* m_children;
  CKrString m_name;
  CKrString m_title;
  CKrString m_imageLib;
  CKrString m_image;
  // Once true it stays true, and saving then writes just the separator mark.
  bool m_separator = false;
  // Grid size of the menu. Both counts keep 4 when the file gives no readable number.
  int m_columns = 4;
  int m_rows = 4;
};

// An ordered list of items that it owns: those still held when it is destroyed are destroyed with
// it. Order matters, since diffs name separators and target places by index.
class CKrUIImageItemCollectionImpl : public CKrUICollectionImpl<CKrUIImageItemCollection, CKrUIImageItemImpl>
{
public:
  CKrUIImageItemCollectionImpl() = default;
  ~CKrUIImageItemCollectionImpl() override;
  CKrUIImageItemCollectionImpl(const CKrUIImageItemCollectionImpl&) = delete;
  CKrUIImageItemCollectionImpl& operator=(const CKrUIImageItemCollectionImpl&) = delete;

  bool Add(CKrUIImageItem* item) override;
  // Hands the item back to the caller without destroying it.
  bool Remove(CKrUIImageItem* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CKrUIImageItem* GetItem(unsigned int index) const override { return GetItemImpl(index); }
  void Clear(bool destroy) override;
  bool Has(const CKrUIImageItem* item) const override;
  void SetOwnerGroup(CKrUIGroup* group) override;
  CKrString GetCollectionPrefix() const override { return L"IMI"; }

  // Null past the end, which lets CreateDiff probe places the reference doesn't have.
  CKrUIImageItemImpl* GetItemImpl(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  // Exact name; null for an empty name.
  CKrUIImageItemImpl* GetItem(const CKrString& name) const;
  // Name with case ignored.
  CKrUIImageItemImpl* Find(const CKrString& name) const;
  CKrUIImageItemImpl* FindByUID(const CKrString& uid) const;

  bool LoadXML(const QDomElement& section, CKrUIGroupImpl* group, bool merge);
  bool SaveXML(QDomElement& section) const;
  // The records that turn the reference into this collection.
  bool CreateDiff(QDomElement& element, CKrUIImageItemCollectionImpl* reference);
  // Expects the list in the state of the reference that CreateDiff compared with, as separators
  // are found by place.
  void ApplyDiff(const QDomElement& element);

private:
  // Owning pointers, in menu order.
  std::vector<CKrUIImageItemImpl*> m_items;
  CKrUIImageItemImpl* m_parent = nullptr;
};

CKrUIImageItemImpl* KrImageItemImpl(CKrUIImageItem* item);
