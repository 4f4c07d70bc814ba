/*
 * Keeps tablet menus as grids of pointers to command definitions and moves them to and from the
 * customisation file and CUI elements. A loader first resets the grid to the counts it reads, then
 * fills the cells with definitions found through the group, so those definitions must be loaded
 * before the menus. Cells change through a swap that exchanges the reference they hold, and a cell
 * has to be emptied before its slot is erased. The collection makes and destroys its menus through
 * the root when there is one.
 */
#include "customization/KrUITabletMenuImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"

#include <kit/OdError.h>

#include <algorithm>

namespace
{
// The product must stay below the limit: 181 by 181 is 32761 and fits, 182 by 181 is 32942 and
// does not. Zero counts are allowed.
bool fits(long rows, long columns) { return rows >= 0 && columns >= 0 && rows * columns < CKrUITabletMenuImpl::kCellLimit; }

// Takes the cell by reference so that the slot itself becomes null. The grid holds raw pointers,
// so erasing a slot without this call would leave its reference held.
void drop(CKrUIItemDefinitionImpl*& cell) { KrSwapDefinition(cell, nullptr); }

// A decimal count; a text that is no integer reads as 0.
int readCount(const QDomElement& element, const char* name)
{
  // A missing attribute also gives 0.
  return element.attribute(QString::fromLatin1(name)).toInt();
}

CKrUITabletMenuImpl* makeMenu()
{
  if (CKrUIImpl* root = KrUIRoot())
    return KrTabletMenuImpl(root->CreateTabletMenu());
  // Without a root the menu is made directly. The root's own creation is a plain new as well, so
  // either way of destroying suits it.
  return new CKrUITabletMenuImpl;
}

void destroyMenu(CKrUITabletMenuImpl* menu)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyTabletMenu(menu);
  else
    delete menu;
}
} // namespace

// Null when the menu is null or of another class; Add relies on this to refuse such items.
CKrUITabletMenuImpl* KrTabletMenuImpl(CKrUITabletMenu* menu) { return dynamic_cast<CKrUITabletMenuImpl*>(menu); }

CKrUITabletMenu* CKrUIImpl::CreateTabletMenu() { return new CKrUITabletMenuImpl; }

// Nothing here takes the menu out of a collection, so one that is still held must be removed
// first.
void CKrUIImpl::DestroyTabletMenu(CKrUITabletMenu* menu) { delete menu; }

CKrUITabletMenuImpl::~CKrUITabletMenuImpl() { ClearCells(); }

void CKrUITabletMenuImpl::ClearCells()
{
  // Empties the cells but leaves rows and counts as they are.
  for (auto& row : m_grid)
    for (CKrUIItemDefinitionImpl*& cell : row)
      drop(cell);
}

void CKrUITabletMenuImpl::ResetGrid(int rows, int columns)
{
  // Counts that no grid may have (negative, or beyond the cell limit) give
  // an empty menu: nothing that large is allocated, and the file still loads.
  if (!fits(rows, columns))
    rows = columns = 0;
  // The references go before the rows do, since clearing the vectors releases none.
  ClearCells();
  m_grid.clear();
  // From here until the loader has filled the grid, the counts may exceed the rows present.
  // GetItem and SetItem therefore test the real sizes as well as the counts.
  m_rows = rows;
  m_columns = columns;
}

bool CKrUITabletMenuImpl::SetRowsNumber(int rows)
{
  // Checked against the present column count, so the order of two changes matters: to turn 200 by
  // 100 into 100 by 200, reduce the rows first, because 200 by 200 is 40000 cells and is refused.
  // A refusal changes nothing.
  if (!fits(rows, m_columns))
    return false;
  while (int(m_grid.size()) > rows)
  {
    for (CKrUIItemDefinitionImpl*& cell : m_grid.back())
      drop(cell);
    m_grid.pop_back();
  }
  while (int(m_grid.size()) < rows)
    m_grid.emplace_back(size_t(m_columns), nullptr);
  m_rows = rows;
  return true;
}

bool CKrUITabletMenuImpl::SetColumnsNumber(int columns)
{
  if (!fits(m_rows, columns))
    return false;
  // Every row is brought to the same width; cells cut off at the right drop their references
  // first.
  for (auto& row : m_grid)
  {
    while (int(row.size()) > columns)
    {
      drop(row.back());
      row.pop_back();
    }
    row.resize(size_t(columns), nullptr);
  }
  m_columns = columns;
  return true;
}

CKrUIItemDefinition* CKrUITabletMenuImpl::GetItem(int row, int column) const
{
  if (row < 0 || column < 0 || row >= m_rows || column >= m_columns || size_t(row) >= m_grid.size() ||
      size_t(column) >= m_grid[size_t(row)].size())
    return nullptr;
  return m_grid[size_t(row)][size_t(column)];
}

bool CKrUITabletMenuImpl::SetItem(int row, int column, CKrUIItemDefinition* definition)
{
  if (row < 0 || column < 0 || row >= m_rows || column >= m_columns || size_t(row) >= m_grid.size() ||
      size_t(column) >= m_grid[size_t(row)].size())
    return false;
  // A swap instead of an assignment, so that the definition held before loses this cell's
  // reference.
  KrSwapDefinition(m_grid[size_t(row)][size_t(column)], KrDefinitionImpl(definition));
  return true;
}

CKrString CKrUITabletMenuImpl::GetName() const
{
  // An empty grid or an empty first cell gives an empty name.
  CKrUIItemDefinition* first = GetItem(0, 0);
  return first ? first->GetName() : CKrString();
}

void CKrUITabletMenuImpl::Conform()
{
  while (m_grid.size() > size_t(m_rows))
  {
    for (CKrUIItemDefinitionImpl*& cell : m_grid.back())
      drop(cell);
    m_grid.pop_back();
  }
  // Rows are added before the widths are set, so the loop below fills the new ones with empty
  // cells too.
  m_grid.resize(size_t(m_rows));
  for (auto& row : m_grid)
  {
    while (row.size() > size_t(m_columns))
    {
      drop(row.back());
      row.pop_back();
    }
    row.resize(size_t(m_columns), nullptr);
  }
}

bool CKrUITabletMenuImpl::LoadXML(const QDomElement& element, CKrUIGroup* group)
{
  // Tested before the reset, so a load without a usable group leaves the present cells untouched.
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  ResetGrid(readCount(element, "rows_num"), readCount(element, "columns_num"));
  for (QDomElement row = element.firstChildElement(QStringLiteral("row")); !row.isNull();
       row = row.nextSiblingElement(QStringLiteral("row")))
  {
    // Rows and items beyond the declared counts are ignored.
    if (m_grid.size() >= size_t(m_rows))
      break;
    m_grid.emplace_back();
    for (QDomElement item = row.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item")))
    {
      if (m_grid.back().size() >= size_t(m_columns))
        break;
      m_grid.back().push_back(nullptr);
      KrSwapDefinition(m_grid.back().back(), KrFindOwnOrBaseDefinition(groupImpl, KrAttr(item, "definition_ref")));
    }
  }
  // Fills what the file left short: with counts of 2 by 3 and a single row of two items, the first
  // row gains one empty cell and a second row of three empty cells is added.
  Conform();
  SetObsolete(KrObsoleteAttr(element));
  return true;
}

bool CKrUITabletMenuImpl::SaveXML(QDomElement& parent) const
{
  QDomDocument document = parent.ownerDocument();
  QDomElement element = document.createElement(QStringLiteral("menu"));
  element.setAttribute(QStringLiteral("rows_num"), m_rows);
  element.setAttribute(QStringLiteral("columns_num"), m_columns);
  for (int r = 0; r < m_rows; ++r)
  {
    QDomElement row = document.createElement(QStringLiteral("row"));
    for (int c = 0; c < m_columns; ++c)
    {
      QDomElement item = document.createElement(QStringLiteral("item"));
      CKrUIItemDefinition* definition = GetItem(r, c);
      // An empty cell still writes its item, because reading places items by their order alone;
      // leaving it out would shift the later cells to the left.
      item.setAttribute(QStringLiteral("definition_ref"), definition ? definition->GetId().toQString() : QString());
      row.appendChild(item);
    }
    element.appendChild(row);
  }
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  parent.appendChild(element);
  return true;
}

bool CKrUITabletMenuImpl::LoadCUI(const QDomElement& element, CKrUIGroup* group)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  ResetGrid(readCount(element, "Rows"), readCount(element, "Columns"));
  // The CUI items are one flat list taken row by row: with 3 columns, the fourth item lands in row
  // 1, column 0.
  QDomElement cell = element.firstChildElement(QStringLiteral("TabletMenuItem"));
  for (int r = 0; r < m_rows; ++r)
  {
    m_grid.emplace_back();
    for (int c = 0; c < m_columns; ++c)
    {
      // Once the items run out, cell is a null element, and so is macro, which leaves the
      // remaining cells empty. The loops thus build exactly the declared size and need no Conform.
      const QDomElement macro =
          cell.firstChildElement(QStringLiteral("MenuItem")).firstChildElement(QStringLiteral("MacroRef"));
      CKrUIItemDefinitionImpl* definition =
          macro.isNull() ? nullptr : groupImpl->GetUIItemDefinitionsImpl()->FindItemImpl(KrAttr(macro, "MenuMacroID"));
      // The slot starts as null, so the swap finds no earlier definition in it.
      m_grid.back().push_back(nullptr);
      KrSwapDefinition(m_grid.back().back(), definition);
      if (!cell.isNull())
        cell = cell.nextSiblingElement(QStringLiteral("TabletMenuItem"));
    }
  }
  return true;
}

// Collection.

CKrUITabletMenusCollectionImpl::~CKrUITabletMenusCollectionImpl()
{
  // The list is taken over first, so m_items is already empty while the menus are destroyed.
  // Run-time menus are not destroyed here.
  std::vector<CKrUITabletMenuImpl*> items;
  items.swap(m_items);
  // The same menu may be held twice: it goes once.
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i]->IsRuntime() && std::find(items.begin(), items.begin() + long(i), items[i]) == items.begin() + long(i))
      destroyMenu(items[i]);
  m_group = nullptr;
}

bool CKrUITabletMenusCollectionImpl::Add(CKrUITabletMenu* item)
{
  CKrUITabletMenuImpl* impl = KrTabletMenuImpl(item);
  if (!impl)
    return false;
  CheckItemUID(impl, m_items);
  // A group set earlier is kept. Menus read from CUI come without one from their loader and get
  // the collection's group here.
  if (!impl->GetOwnerGroup() && m_group)
    impl->SetOwnerGroup(m_group);
  m_items.push_back(impl);
  return true;
}

bool CKrUITabletMenusCollectionImpl::Remove(CKrUITabletMenu* item)
{
  CKrUITabletMenuImpl* impl = TakeOut(m_items, item);
  if (!impl)
    return false;
  // The menu keeps its counts and is not destroyed; that is left to the caller.
  for (int r = 0; r < impl->GetRowsNumber(); ++r)
    for (int c = 0; c < impl->GetColumnsNumber(); ++c)
      impl->SetItem(r, c, nullptr);
  return true;
}

CKrUITabletMenu* CKrUITabletMenusCollectionImpl::GetItem(unsigned int index) const
{
  if (index >= m_items.size())
    throw OdError(eInvalidIndex);
  return m_items[index];
}

void CKrUITabletMenusCollectionImpl::SetOwnerGroup(CKrUIGroup* group) { SetOwnerGroupOf(m_items, group); }

bool CKrUITabletMenusCollectionImpl::LoadXML(const QDomElement& section, CKrUIGroup* group, bool)
{
  bool ok = true;
  for (QDomElement element = section.firstChildElement(QStringLiteral("menu")); !element.isNull();
       element = element.nextSiblingElement(QStringLiteral("menu")))
  {
    CKrUITabletMenuImpl* menu = makeMenu();
    menu->SetOwnerGroup(group);
    if (ok)
      ok = menu->LoadXML(element, group);
    // An obsolete menu is known as such only after reading, so it is made, read and then destroyed
    // instead of added.
    if (menu->IsObsolete() || !Add(menu))
      destroyMenu(menu);
  }
  return ok;
}

bool CKrUITabletMenusCollectionImpl::SaveXML(QDomElement& section) const
{
  for (CKrUITabletMenuImpl* item : m_items)
    item->SaveXML(section);
  return true;
}

bool CKrUITabletMenusCollectionImpl::LoadCUI(const QDomElement& element, CKrUIGroup* group)
{
  bool ok = true;
  for (QDomElement child = element.firstChildElement(QStringLiteral("TabletMenu")); !child.isNull();
       child = child.nextSiblingElement(QStringLiteral("TabletMenu")))
  {
    CKrUITabletMenuImpl* menu = makeMenu();
    ok = menu->LoadCUI(child, group);
    if (!Add(menu))
      destroyMenu(menu);
  }
  return ok;
}
