// Helpers the menu and toolbar wrappers share: the disabled-label prefix,
// the search for the collection that holds an add-in's item and its removal.
#pragma once

#include <kernel/KrString.h>

#include <QString>

#include "omUiHost.h"

namespace omUIUtility
{
// Puts "~" in front of the name to disable, cuts it off to enable; false
// (and nothing changed) for a separator.
template <class Item>
bool EnableKrUIItem(Item* item, bool enable)
{
  if (item == nullptr || item->IsSeparator())
    return false;
  QString name = item->GetName().toQString();
  const bool disabled = name.startsWith(QLatin1Char('~'));
  if (!enable && !disabled)
    name.prepend(QLatin1Char('~'));
  else if (enable && disabled)
    name.remove(0, 1);
  item->SetName(CKrString(name));
  return true;
}

inline omMenuItem_o* FindUIItem(CKrUIMenuItem* item) { return omUiHost::FindMenuItem(item, false); }
inline omToolbarItem_o* FindUIItem(CKrUIToolbarItem* item) { return omUiHost::FindToolbarItem(item, false); }

// Finds, from the last item to the first and depth first, the collection
// that holds the sought item; only items with a wrapper are matched or
// descended into.
template <class Item, class Collection>
class omUIParentSearcher
{
public:
  omUIParentSearcher(Item* sought, const QString& identifier) : m_sought(sought), m_identifier(identifier) {}
  void Find(Collection* collection)
  {
    if (collection == nullptr || m_found != nullptr)
      return;
    for (unsigned i = collection->GetCount(); i > 0 && m_found == nullptr; --i) {
      Item* item = collection->GetItem(i - 1);
      auto* wrapper = item != nullptr ? FindUIItem(item) : nullptr;
      if (wrapper == nullptr)
        continue;
      if (item == m_sought && wrapper->GetOmApiUuid() == m_identifier) {
        m_found = collection;
        return;
      }
      Find(item->GetChildren());
    }
  }
  Collection* found() const { return m_found; }

private:
  Item* m_sought;
  QString m_identifier;
  Collection* m_found = nullptr;
};

// Takes the add-in's item out of the collection that holds it below the
// group's list (the start-up group's for an item of the start-up UI, else
// the add-in's run-time group): false when none holds it.
template <class Item, class Collection>
bool RemoveFromGroup(Item* item, const QString& apiId, bool startUp, Collection* (CKrUIGroup::*list)())
{
  CKrUI* ui = omUiHost::ui();
  if (ui == nullptr)
    return false;
  CKrUIGroup* group = startUp ? ui->GetStartUpGroup() : omUiHost::GetRuntimeUiGroup(apiId);
  Collection* items = group != nullptr ? (group->*list)() : nullptr;
  if (items == nullptr)
    return false;
  omUIParentSearcher<Item, Collection> searcher(item, apiId);
  searcher.Find(items);
  if (searcher.found() == nullptr)
    return false;
  searcher.found()->Remove(item);
  return true;
}
}
