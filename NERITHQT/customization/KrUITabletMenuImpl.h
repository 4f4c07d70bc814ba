// Tablet menus: grids of command definitions for the areas of a digitiser
// tablet, and the collection of a group's tablet menus.
#pragma once

#include "customization/KrUIItemImpl.h"

#include <vector>

class CKrUIItemDefinitionImpl;

class CKrUITabletMenuImpl : public CKrUIItemImpl<CKrUITabletMenu>
{
public:
  // A grid holds fewer cells than this.
  static constexpr long kCellLimit = 32767;

  CKrUITabletMenuImpl() = default;
  // The cells drop their references.
  ~CKrUITabletMenuImpl() override;
  CKrUITabletMenuImpl(const CKrUITabletMenuImpl&) = delete;
  CKrUITabletMenuImpl& operator=(const CKrUITabletMenuImpl&) = delete;

  int GetRowsNumber() const override { return m_rows; }
  bool SetRowsNumber(int rows) override;
  int GetColumnsNumber() const override { return m_columns; }
  bool SetColumnsNumber(int columns) override;
  CKrUIItemDefinition* GetItem(int row, int column) const override;
  bool SetItem(int row, int column, CKrUIItemDefinition* definition) override;
  // The name of the definition in the first cell.
  CKrString GetName() const override;

  bool LoadXML(const QDomElement& element, CKrUIGroup* group);
  bool SaveXML(QDomElement& parent) const;
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI(QDomElement&) const { return false; }

private:
  // Brings the cells into agreement with the counts: missing cells are
  // empty, surplus ones drop their references.
  void Conform();
  void ClearCells();
  // Empties the grid and takes the counts; counts no grid may have give 0 by 0.
  void ResetGrid(int rows, int columns);

  int m_rows = 0;
  int m_columns = 0;
  std::vector<std::vector<CKrUIItemDefinitionImpl*>> m_grid;
};

class CKrUITabletMenusCollectionImpl : public CKrUICollectionImpl<CKrUITabletMenusCollection, CKrUITabletMenuImpl>
{
public:
  CKrUITabletMenusCollectionImpl() = default;
  ~CKrUITabletMenusCollectionImpl() override;
  CKrUITabletMenusCollectionImpl(const CKrUITabletMenusCollectionImpl&) = delete;
  CKrUITabletMenusCollectionImpl& operator=(const CKrUITabletMenusCollectionImpl&) = delete;

  bool Add(CKrUITabletMenu* item) override;
  // Empties every cell of the menu it takes out.
  bool Remove(CKrUITabletMenu* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  // Raises the kit's invalid-index error beyond the count.
  CKrUITabletMenu* GetItem(unsigned int index) const override;
  void SetOwnerGroup(CKrUIGroup* group) override;
  CKrString GetCollectionPrefix() const override { return L"TMI"; }

  CKrUITabletMenuImpl* GetItemImpl(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  // Every element adds a new menu: the file holds no UIDs, so merge plays no part.
  bool LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge);
  bool SaveXML(QDomElement& section) const;
  // The "TabletMenu" children of a CUI tablet-menu root.
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI(QDomElement&) const { return false; }

private:
  std::vector<CKrUITabletMenuImpl*> m_items;
};

CKrUITabletMenuImpl* KrTabletMenuImpl(CKrUITabletMenu* menu);
