// Difference records of the built item kinds: command definitions, keyboard
// shortcuts, menu items, toolbar items and dockable windows.
#include "customization/KrUIDifferences.h"

#include "customization/KrUIAcceleratorImpl.h"
#include "customization/KrUIDockableWindowImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIToolbarItemImpl.h"

#include <algorithm>

namespace
{
bool has(const QDomElement& element, const char* name) { return element.hasAttribute(QString::fromLatin1(name)); }
int decimal(const QDomElement& element, const char* name) { return element.attribute(QString::fromLatin1(name)).toInt(); }
void put(QDomElement& element, const char* name, const CKrString& value)
{
  element.setAttribute(QString::fromLatin1(name), value.toQString());
}
void put(QDomElement& element, const char* name, int value)
{
  element.setAttribute(QString::fromLatin1(name), QString::number(value));
}
// An unbound item counts as one with an empty id, so losing a command can be compared and written
// like any other change.
CKrString idOf(const CKrUIItemDefinitionImpl* definition) { return definition ? definition->GetId() : CKrString(); }
const char* boolText(bool value) { return value ? "true" : "false"; }

// Items made and destroyed through the root when there is one.
CKrUIItemDefinitionImpl* makeDefinition()
{
  if (CKrUIImpl* root = KrUIRoot())
    return KrDefinitionImpl(root->CreateItemDefinition(CKrString(), nullptr));
  return new CKrUIItemDefinitionImpl(CKrString(), nullptr);
}
void destroyDefinition(CKrUIItemDefinitionImpl* definition)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyItemDefinition(definition);
  else
    delete definition;
}

// Compares pointers, not UIDs, so it finds the place of this very object even where UIDs repeat;
// -1 when the list does not hold it.
template <class T>
int indexIn(const std::vector<T*>& items, const T* item)
{
  auto found = std::find(items.begin(), items.end(), item);
  return found == items.end() ? -1 : int(found - items.begin());
}

// Shortens the vector it is given but does not destroy the item.
template <class T>
T* takeByUID(std::vector<T*>& items, const CKrString& uid)
{
  for (auto it = items.begin(); it != items.end(); ++it)
    if ((*it)->GetUID() == uid)
    {
      T* item = *it;
      items.erase(it);
      return item;
    }
  return nullptr;
}

// Takes the unmatched item of the item's UID out of the list (one that skip
// names never matches). Items bound to other commands do not match: the item
// is then a new one, not a change of the old one, and takes a new UID.
template <class T, class Skip>
T* takeMatch(std::vector<T*>& unmatched, T* item, Skip skip)
{
  // The first candidate with the same UID decides; if its command rules it out below, no other
  // candidate is tried.
  auto match = std::find_if(unmatched.begin(), unmatched.end(),
                            [&](T* candidate) { return !skip(candidate) && candidate->GetUID() == item->GetUID(); });
  if (match == unmatched.end())
    return nullptr;
  if (KrBoundToOtherDefinitions(item->GetDefinitionImpl(), (*match)->GetDefinitionImpl()))
  {
    // Say the item and the old one both have UID U1 but are bound to commands A and B. The item
    // gets a fresh UID and is recorded as added under it, while the old one stays unmatched and is
    // recorded as removed under U1. Making a difference can thus alter the live item, and callers
    // must read its UID after this call.
    item->SetUID(KrCreateUniqueID());
    return nullptr;
  }
  T* taken = *match;
  unmatched.erase(match);
  return taken;
}

// The records of an ordered list (menus, toolbars): each item of the changed
// list against the old one by UID, separators by position. The kind writes
// an item's changes and its full element.
template <class T, class Changed, class Full>
bool orderedDiff(QDomElement& element, const std::vector<T*>& items, const std::vector<T*>& old, Changed changed,
                 Full full)
{
  // Whatever is still in this copy after the loop is gone from the changed list. Take old A,
  // separator, B and new A, X, separator, B: X is added at 1, the separator finds B at old place 2
  // and is added at 2, B is moved to 3, and the old separator is removed by its index 1.
  std::vector<T*> unmatched(old);
  bool wrote = false;
  for (unsigned i = 0; i < items.size(); ++i)
  {
    T* item = items[i];
    if (item->IsSeparator())
    {
      // Beyond the end of the old list there is no counterpart, and the separator is recorded as
      // added.
      T* there = i < old.size() ? old[i] : nullptr;
      auto left = std::find(unmatched.begin(), unmatched.end(), there);
      if (there && there->IsSeparator() && left != unmatched.end())
      {
        unmatched.erase(left);
        continue;
      }
      QDomElement added = KrAppendRecord(element, "added");
      put(added, "index", int(i));
      wrote = true;
      continue;
    }
    if (T* match = takeMatch(unmatched, item, [](T* candidate) { return candidate->IsSeparator(); }))
    {
      QDomDocument document = element.ownerDocument();
      // Built outside the tree and appended only when something was written into it, so an
      // unchanged item leaves no empty record.
      QDomElement record = document.createElement(QStringLiteral("changed"));
      put(record, "UID", item->GetUID());
      if (changed(record, item, match))
      {
        element.appendChild(record);
        wrote = true;
      }
      // Places are compared as they stand, so an insertion also moves what follows: old A, B and
      // new X, A, B give X added at 0, A moved to 1 and B moved to 2.
      if (indexIn(old, match) != int(i))
      {
        QDomElement moved = KrAppendRecord(element, "moved");
        put(moved, "UID", item->GetUID());
        put(moved, "new_index", int(i));
        wrote = true;
      }
      continue;
    }
    QDomElement added = KrAppendRecord(element, "added");
    put(added, "UID", item->GetUID());
    put(added, "index", int(i));
    full(added, item);
    wrote = true;
  }
  for (T* item : unmatched)
  {
    QDomElement removed = KrAppendRecord(element, "removed");
    // A separator is named by its place in the old list.
    if (item->IsSeparator())
      put(removed, "index", indexIn(old, item));
    else
      put(removed, "UID", item->GetUID());
    wrote = true;
  }
  return wrote;
}

// The items that the "removed" records of an ordered list name, in the list
// as it stands before any is taken out.
template <class T>
std::vector<T*> removedItems(const QDomElement& element, const std::vector<T*>& items)
{
  // Collected before anything is removed, because a separator's index counts in the untouched list
  // and would shift with the first removal. The list also keeps two records with the same UID from
  // naming the same item twice.
  std::vector<T*> gone;
  auto free = [&](T* item) { return std::find(gone.begin(), gone.end(), item) == gone.end(); };
  for (const QDomElement& record : KrDiffRecords(element, "removed"))
  {
    const CKrString uid = KrAttr(record, "UID");
    T* found = nullptr;
    if (uid.isEmpty() && has(record, "index"))
    {
      const int index = decimal(record, "index");
      if (index >= 0 && unsigned(index) < items.size() && items[index]->IsSeparator() && free(items[index]))
        found = items[index];
    }
    for (unsigned i = 0; !found && i < items.size(); ++i)
      if (items[i]->GetUID() == uid && free(items[i]))
        found = items[i];
    if (found)
      gone.push_back(found);
  }
  return gone;
}

// Puts the noted items at their places, lowest place first; an item the
// list already holds is moved there.
template <class T>
void placeNoted(std::vector<T*>& items, const std::map<int, T*>& notes)
{
  // With A, B in the list and the notes 0 for X, 1 for A and 2 for B, X is inserted in front, then
  // A and B are each taken out and put back, which gives X, A, B.
  for (const auto& note : notes)
  {
    auto held = std::find(items.begin(), items.end(), note.second);
    if (held != items.end())
      items.erase(held);
    // A negative place means the front, and a place beyond the end appends.
    const unsigned index = note.first < 0 ? 0u : unsigned(note.first);
    items.insert(index < items.size() ? items.begin() + index : items.end(), note.second);
  }
}

// Notes an item for a place; an added item that a later note displaces is
// never placed and is destroyed.
template <class T, class Destroy>
void note(std::map<int, T*>& notes, const std::vector<T*>& fresh, int index, T* item, Destroy destroy)
{
  // A fresh item is in no list yet, so once its note is overwritten nothing would hold it any
  // more. A displaced item that was already in the list needs no such care: it just keeps its old
  // place. Noting the same item again for the same place leaves it alive.
  auto found = notes.find(index);
  if (found != notes.end() && found->second != item &&
      std::find(fresh.begin(), fresh.end(), found->second) != fresh.end())
    destroy(found->second);
  notes[index] = item;
}

// Applies the records of an ordered list: removes, changes, then puts the
// added and moved items at their places. make(uid) gives a new item and
// load(item, record) reads one with a UID (a separator has none); an item
// that does not read, or that a later note displaces, is destroyed.
template <class C, class T, class Make, class Load, class Change>
void orderedApply(const QDomElement& element, C& collection, std::vector<T*>& items, T* owner, Make make, Load load,
                  Change change, void (*destroy)(T*))
{
  // collection and items must be two views of the same list: removal and lookup go through the
  // collection, while placing works on the vector. Each item leaves the list before it is
  // destroyed, so the list does not keep a dead pointer.
  for (T* item : removedItems(element, items))
  {
    collection.Remove(item);
    destroy(item);
  }
  for (const QDomElement& record : KrDiffRecords(element, "changed"))
    if (T* item = collection.FindByUID(KrAttr(record, "UID")))
      change(item, record);

  // Added and moved items share one map, so that they are placed together in order of their index.
  // Until then the fresh items are outside the list, and the UID lookup for moved records finds
  // just the items that were there before.
  std::map<int, T*> notes;
  std::vector<T*> fresh;
  for (const QDomElement& record : KrDiffRecords(element, "added"))
  {
    const CKrString uid = KrAttr(record, "UID");
    T* item = make(uid);
    // A record without a UID is a separator and has no content to read, so the item stays as make
    // gave it.
    if (!uid.isEmpty() && !load(item, record))
    {
      destroy(item);
      continue;
    }
    fresh.push_back(item);
    note(notes, fresh, decimal(record, "index"), item, destroy);
  }
  for (const QDomElement& record : KrDiffRecords(element, "moved"))
    if (T* item = collection.FindByUID(KrAttr(record, "UID")))
      note(notes, fresh, decimal(record, "new_index"), item, destroy);
  placeNoted(items, notes);
  // Placing writes straight into the vector and not through the collection, so the parent has to
  // be set here. Displaced items are no longer in the notes and are not touched.
  for (const auto& entry : notes)
    entry.second->SetParent(owner);
}
} // namespace

// Looks at direct children only. Records of a nested list sit inside the record of their own item
// and are left to that item's ApplyDiff.
std::vector<QDomElement> KrDiffRecords(const QDomElement& element, const char* tag)
{
  std::vector<QDomElement> records;
  const QString name = QString::fromLatin1(tag);
  for (QDomElement child = element.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
    records.push_back(child);
  return records;
}

// A QDomElement is a handle to a shared node, so attributes that the caller sets on the returned
// record after the append still land in the document.
QDomElement KrAppendRecord(QDomElement& element, const char* tag)
{
  QDomElement record = element.ownerDocument().createElement(QString::fromLatin1(tag));
  element.appendChild(record);
  return record;
}

// A missing definition counts as an empty id here, so gaining or losing a command is a difference.
bool KrDefinitionIdsDiffer(const CKrUIItemDefinitionImpl* a, const CKrUIItemDefinitionImpl* b)
{
  return !(idOf(a) == idOf(b));
}

// True only when both sides have a definition and the ids differ. An item that gains or loses its
// command therefore still matches its old self and is recorded as changed, while one that swaps
// commands is treated as new.
bool KrBoundToOtherDefinitions(const CKrUIItemDefinitionImpl* a, const CKrUIItemDefinitionImpl* b)
{
  return a && b && !(a->GetId() == b->GetId());
}

CKrUIItemDefinitionImpl* KrFindRecordDefinition(CKrUIGroup* group, const CKrString& id)
{
  // An empty id is how an unbound item is written; the null result makes the caller's
  // SetDefinition unbind the item.
  if (id.isEmpty())
    return nullptr;
  // The group's own first: a patched group need not be registered with the root.
  if (CKrUIGroupImpl* own = KrGroupImpl(group))
    if (CKrUIItemDefinitionImpl* found = own->GetUIItemDefinitionsImpl()->FindItemImpl(id))
      return found;
  CKrUIImpl* root = KrUIRoot();
  return root ? KrDefinitionImpl(root->FindItem(CKrString(), id)) : nullptr;
}

// Command definitions.

bool CKrUIItemDefinitionImpl::CreateDiff(QDomElement& element, const CKrUIItemDefinitionImpl* base)
{
  if (m_id == L"action_Repeat")
    m_command.empty();
  // The results are joined with |= and not ||, so each attribute is compared and written even
  // after an earlier one differed. ApplyDiff reads the same attribute names, and their spelling
  // must stay alike on both sides.
  bool wrote = KrPutChanged(element, "name", m_name, base->m_name);
  wrote |= KrPutChanged(element, "command", m_command, base->m_command);
  wrote |= KrPutChanged(element, "iconRecource", m_iconResource, base->m_iconResource);
  wrote |= KrPutChanged(element, "iconName", m_largeIconName, base->m_largeIconName);
  wrote |= KrPutChanged(element, "smallIconName", m_smallIconName, base->m_smallIconName);
  wrote |= KrPutChanged(element, "description", m_description, base->m_description);
  return wrote;
}

// The presence of an attribute counts, not its content: an empty one clears the field, a missing
// one leaves it alone. The icon resource is applied before the two icon names because both calls
// pass it on.
void CKrUIItemDefinitionImpl::ApplyDiff(const QDomElement& element)
{
  if (has(element, "name"))
    m_name = KrAttr(element, "name");
  if (has(element, "command"))
    SetCommand(KrAttr(element, "command"));
  if (has(element, "iconRecource"))
    m_iconResource = KrAttr(element, "iconRecource");
  if (has(element, "iconName"))
    SetLargeIconInfo(KrAttr(element, "iconName"), m_iconResource);
  if (has(element, "smallIconName"))
    SetSmallIconInfo(KrAttr(element, "smallIconName"), m_iconResource);
  if (has(element, "description"))
    m_description = KrAttr(element, "description");
}

bool CKrUIItemDefinitionCollectionImpl::CreateDiff(QDomElement& element, const CKrUIItemDefinitionCollectionImpl* base)
{
  // A copy of the map, not of the definitions: entries found in the new collection are struck out
  // of it, and the rest become the removed records.
  Map unmatched = base->m_map;
  for (auto& entry : m_map)
  {
    CKrUIItemDefinitionImpl* definition = entry.second;
    if (definition->IsRuntime())
      continue;
    auto found = unmatched.find(entry.first);
    if (found != unmatched.end())
    {
      QDomElement changed = element.ownerDocument().createElement(QStringLiteral("changed"));
      if (definition->CreateDiff(changed, found->second))
      {
        // The id is written after the comparison, as it is needed only in a record that is kept.
        // ApplyDiff finds the definition by it.
        put(changed, "id", definition->GetId());
        element.appendChild(changed);
      }
      unmatched.erase(found);
      continue;
    }
    QDomElement added = KrAppendRecord(element, "added");
    definition->SaveXML(added);
  }
  for (auto& entry : unmatched)
  {
    QDomElement removed = KrAppendRecord(element, "removed");
    put(removed, "id", entry.first);
  }
  return true;
}

// Changes take effect at once, but removals and replacements are only noted in the map, with null
// standing for a removal. ApplyReplacements carries them out and should run after the items have
// applied their own records, since it keeps definitions that are still in use.
void CKrUIItemDefinitionCollectionImpl::ApplyDiff(const QDomElement& element, KrDefinitionReplacements& replacements)
{
  for (const QDomElement& record : KrDiffRecords(element, "removed"))
    if (CKrUIItemDefinitionImpl* held = FindItemImpl(KrAttr(record, "id")))
      if (!replacements.count(held))
        replacements[held] = nullptr;
  for (const QDomElement& record : KrDiffRecords(element, "changed"))
    if (CKrUIItemDefinitionImpl* held = FindItemImpl(KrAttr(record, "id")))
      held->ApplyDiff(record);
  for (const QDomElement& record : KrDiffRecords(element, "added"))
  {
    CKrUIItemDefinitionImpl* definition = makeDefinition();
    definition->SetOwnerGroup(m_group);
    definition->LoadXML(record.firstChildElement(QStringLiteral("definition")));
    // An added definition whose id is already held does not enter the collection but becomes the
    // replacement of the held one. A removed and an added record with the same id therefore end as
    // a replacement.
    CKrUIItemDefinitionImpl* held = FindItemImpl(definition->GetId());
    if (!held)
    {
      if (!Add(definition))
        destroyDefinition(definition);
      continue;
    }
    // The lookup creates a null entry when there is none. A replacement noted earlier for the same
    // definition is destroyed here, as the map was its only holder.
    CKrUIItemDefinitionImpl*& replacement = replacements[held];
    if (replacement)
      destroyDefinition(replacement);
    replacement = definition;
  }
}

// Finishes what ApplyDiff noted. Replacement objects belong to the map until this point, and each
// is destroyed once its content has been copied.
void CKrUIItemDefinitionCollectionImpl::ApplyReplacements(KrDefinitionReplacements& replacements)
{
  for (auto& entry : replacements)
  {
    CKrUIItemDefinitionImpl* held = entry.first;
    if (CKrUIItemDefinitionImpl* replacement = entry.second)
    {
      // The held definition takes the new content, so that whatever points to it follows.
      *held = *replacement;
      held->SetObsolete(false);
      destroyDefinition(replacement);
    }
    // A removed definition that an item still uses stays, so that no item loses its command.
    else if (held->NumRefs() == 0 && FindItemImpl(held->GetId()) == held)
    {
      Remove(held);
      destroyDefinition(held);
    }
  }
  // The map still holds pointers to destroyed definitions, so it is emptied before anyone can use
  // it again.
  replacements.clear();
}

// Keyboard shortcuts.

bool CKrUIAcceleratorImpl::CreateDiff(QDomElement& element, const CKrUIAcceleratorImpl* base) const
{
  bool wrote = false;
  if (!(m_name == base->m_name))
  {
    put(element, "name", m_name);
    wrote = true;
  }
  if (KrDefinitionIdsDiffer(m_definition, base->m_definition))
  {
    // A shortcut that lost its definition gets an empty definition_ref, which differs from a
    // record without the attribute, where the binding did not change.
    put(element, "definition_ref", idOf(m_definition));
    wrote = true;
  }
  if (m_keys != base->m_keys)
  {
    element.setAttribute(QStringLiteral("accelerator"), m_keys.toString(QKeySequence::PortableText));
    wrote = true;
  }
  return wrote;
}

void CKrUIAcceleratorImpl::ApplyDiff(const QDomElement& element)
{
  if (has(element, "name"))
    m_name = KrAttr(element, "name");
  // The id is looked up in the owning group alone, so the owner must be set and the group's
  // definitions brought up to date first. Without a group the binding stays as it is.
  if (has(element, "definition_ref") && m_group)
    if (CKrUIGroupImpl* group = KrGroupImpl(m_group))
      SetDefinition(group->GetUIItemDefinitionsImpl()->FindItem(KrAttr(element, "definition_ref")));
  if (has(element, "accelerator"))
    SetKeySequence(QKeySequence(element.attribute(QStringLiteral("accelerator")), QKeySequence::NativeText));
}

// Runtime shortcuts are passed over, so they cause neither added nor changed records. The order of
// shortcuts is not recorded, unlike that of menus and toolbars.
bool CKrUIAcceleratorsCollectionImpl::CreateDiff(QDomElement& element, const CKrUIAcceleratorsCollectionImpl* base)
{
  std::vector<CKrUIAcceleratorImpl*> unmatched(base->m_items);
  for (CKrUIAcceleratorImpl* item : m_items)
  {
    if (item->IsRuntime())
      continue;
    // Shortcuts have no separators, so no candidate is skipped.
    if (CKrUIAcceleratorImpl* match = takeMatch(unmatched, item, [](CKrUIAcceleratorImpl*) { return false; }))
    {
      QDomElement changed = element.ownerDocument().createElement(QStringLiteral("changed"));
      put(changed, "id", item->GetUID());
      if (item->CreateDiff(changed, match))
        element.appendChild(changed);
      continue;
    }
    QDomElement added = KrAppendRecord(element, "added");
    item->SaveXML(added);
  }
  for (CKrUIAcceleratorImpl* item : unmatched)
  {
    QDomElement removed = KrAppendRecord(element, "removed");
    put(removed, "id", item->GetUID());
  }
  return true;
}

void CKrUIAcceleratorsCollectionImpl::ApplyDiff(const QDomElement& element)
{
  for (const QDomElement& record : KrDiffRecords(element, "removed"))
  {
    // takeByUID erases from the vector it searches, so it gets a copy; the real removal is left to
    // Remove, before the shortcut is destroyed. An id that is not found changes nothing.
    std::vector<CKrUIAcceleratorImpl*> copy(m_items);
    if (CKrUIAcceleratorImpl* item = takeByUID(copy, KrAttr(record, "id")))
    {
      Remove(item);
      CKrUIAcceleratorImpl::Destroy(item);
    }
  }
  for (const QDomElement& record : KrDiffRecords(element, "changed"))
    for (CKrUIAcceleratorImpl* item : m_items)
      if (item->GetUID() == KrAttr(record, "id"))
      {
        item->ApplyDiff(record);
        break;
      }
  for (const QDomElement& record : KrDiffRecords(element, "added"))
  {
    CKrUIAcceleratorImpl* item = CKrUIAcceleratorImpl::Make();
    // The owner is set before loading. A shortcut that does not read, or that Add refuses, is
    // destroyed at once because no list holds it.
    item->SetOwnerGroup(m_group);
    if (!item->LoadXML(record.firstChildElement(QStringLiteral("shortcut")), m_group) || !Add(item))
      CKrUIAcceleratorImpl::Destroy(item);
  }
}

// Menu items.

bool CKrUIMenuItemImpl::CreateDiff(QDomElement& element, const CKrUIMenuItemImpl* old)
{
  // Compares everything about the menu, down through its submenus: the children's CreateDiff comes
  // back here for each matched item. The records of the children go straight into this element,
  // next to the aliases element.
  bool wrote = KrPutChanged(element, "name", m_name, old->m_name);
  wrote |= KrPutChanged(element, "definition_ref", idOf(m_definition), idOf(old->m_definition));
  wrote |= KrPutChanged(element, "type", QString::number(int(m_type)), QString::number(int(old->m_type)));
  // Also when every alias or child went, so that applying gives this item.
  if (!m_aliases.empty() || !old->m_aliases.empty())
  {
    QDomElement aliases = element.ownerDocument().createElement(QStringLiteral("aliases"));
    if (CreateArrayDiff(aliases, m_aliases, old->m_aliases))
    {
      element.appendChild(aliases);
      wrote = true;
    }
  }
  // The call stands to the left of ||, so the children are compared even when something was
  // written before.
  if (m_children->GetCount() || old->m_children->GetCount())
    wrote = m_children->CreateDiff(element, old->m_children) || wrote;
  return wrote;
}

// The counterpart of CreateDiff, reading attributes, aliases and child records from the same
// element. An empty definition_ref unbinds the item, and absent parts leave their fields alone.
void CKrUIMenuItemImpl::ApplyDiff(const QDomElement& element)
{
  if (has(element, "name"))
    SetName(KrAttr(element, "name"));
  if (has(element, "definition_ref"))
    SetDefinition(KrFindRecordDefinition(m_group, KrAttr(element, "definition_ref")));
  if (has(element, "type"))
    SetType(CKrUI::_MenuType(decimal(element, "type")));
  const QDomElement aliases = element.firstChildElement(QStringLiteral("aliases"));
  if (!aliases.isNull())
    ApplyCollectionDiff(aliases, m_aliases);
  m_children->ApplyDiff(element);
}

bool CKrUIMenuItemCollectionImpl::CreateDiff(QDomElement& element, const CKrUIMenuItemCollectionImpl* old)
{
  return orderedDiff(
      element, m_items, old->m_items,
      [](QDomElement& record, CKrUIMenuItemImpl* item, CKrUIMenuItemImpl* match) {
        return item->CreateDiff(record, match);
      },
      [](QDomElement& record, CKrUIMenuItemImpl* item) { item->SaveXML(record); });
}

void CKrUIMenuItemCollectionImpl::ApplyDiff(const QDomElement& element)
{
  orderedApply(
      element, *this, m_items, m_owner, [](const CKrString& uid) { return KrMakeMenuItem(uid); },
      [this](CKrUIMenuItemImpl* item, const QDomElement& record) {
        // The owner group is set before the content is read from the menu element inside the added
        // record.
        item->SetOwnerGroup(m_group);
        return item->LoadXML(record.firstChildElement(QStringLiteral("menu")), m_group, false);
      },
      [](CKrUIMenuItemImpl* item, const QDomElement& record) { item->ApplyDiff(record); }, KrDestroyMenuItem);
}

// Toolbar items.

bool CKrUIToolbarItemImpl::CreateDiff(QDomElement& element, const CKrUIToolbarItemImpl* base, bool topLevel)
{
  bool wrote = KrPutChanged(element, "name", m_name, base->m_name);
  wrote |= KrPutChanged(element, "definition_ref", idOf(m_definition), idOf(base->m_definition));
  // A button within a toolbar is compared by name and command alone; the flags, the numbers and
  // the children count for a toolbar itself.
  if (!topLevel)
    return wrote;
  auto flag = [&](const char* name, bool mine, bool theirs) {
    wrote |= KrPutChanged(element, name, QString::fromLatin1(boolText(mine)), QString::fromLatin1(boolText(theirs)));
  };
  auto number = [&](const char* name, int mine, int theirs) {
    wrote |= KrPutChanged(element, name, QString::number(mine), QString::number(theirs));
  };
  flag("on_by_default", m_onByDefault, base->m_onByDefault);
  flag("movable", m_movable, base->m_movable);
  number("orientation", m_orientation, base->m_orientation);
  number("def_x_location", m_defX, base->m_defX);
  number("def_y_location", m_defY, base->m_defY);
  number("rows", m_rows, base->m_rows);
  number("dock_row", m_dockRow, base->m_dockRow);
  number("dock_column", m_dockColumn, base->m_dockColumn);
  // Also when every button went, so that applying gives this toolbar.
  if (m_children->GetCount() || base->m_children->GetCount())
    wrote = m_children->CreateDiff(element, base->m_children, false) || wrote;
  return wrote;
}

void CKrUIToolbarItemImpl::ApplyDiff(const QDomElement& element, bool topLevel)
{
  if (has(element, "name"))
    SetName(KrAttr(element, "name"));
  if (has(element, "definition_ref"))
    SetDefinition(KrFindRecordDefinition(m_group, KrAttr(element, "definition_ref")));
  if (topLevel)
  {
    // Just the text "true" sets a flag; any other value present clears it.
    if (has(element, "on_by_default"))
      m_onByDefault = element.attribute(QStringLiteral("on_by_default")) == QLatin1String("true");
    if (has(element, "movable"))
      m_movable = element.attribute(QStringLiteral("movable")) == QLatin1String("true");
    // Pairs each attribute with the address of its field, so the loop below writes into this
    // toolbar directly. A value that is not a number is read as 0, while a missing attribute
    // leaves the field alone.
    const std::pair<const char*, int*> numbers[] = {{"orientation", &m_orientation}, {"def_x_location", &m_defX},
                                                    {"def_y_location", &m_defY},     {"rows", &m_rows},
                                                    {"dock_row", &m_dockRow},        {"dock_column", &m_dockColumn}};
    for (const auto& number : numbers)
      if (has(element, number.first))
        *number.second = decimal(element, number.first);
  }
  // Child records sit in this same element, and what is below a toolbar is applied as not top
  // level.
  m_children->ApplyDiff(element, false);
}

bool CKrUIToolbarItemCollectionImpl::CreateDiff(QDomElement& element, const CKrUIToolbarItemCollectionImpl* base,
                                                bool topLevel)
{
  return orderedDiff(
      element, m_items, base->m_items,
      [topLevel](QDomElement& record, CKrUIToolbarItemImpl* item, CKrUIToolbarItemImpl* match) {
        return item->CreateDiff(record, match, topLevel);
      },
      [topLevel](QDomElement& record, CKrUIToolbarItemImpl* item) { item->SaveXML(record, topLevel); });
}

void CKrUIToolbarItemCollectionImpl::ApplyDiff(const QDomElement& element, bool topLevel)
{
  orderedApply(
      element, *this, m_items, m_owner, [](const CKrString&) { return KrMakeToolbarItem(); },
      [this, topLevel](CKrUIToolbarItemImpl* item, const QDomElement& record) {
        // topLevel is passed on to LoadXML, as it is to SaveXML when the record is written, so
        // both must be called with the same level.
        item->SetOwnerGroup(m_group);
        return item->LoadXML(record.firstChildElement(QStringLiteral("toolbar")), m_group, topLevel, false);
      },
      [topLevel](CKrUIToolbarItemImpl* item, const QDomElement& record) { item->ApplyDiff(record, topLevel); },
      KrDestroyToolbarItem);
}

// Dockable windows.

bool CKrUIDockableWindowImpl::CreateDiff(QDomElement& element, const CKrUIDockableWindowImpl* base) const
{
  auto number = [](int value) { return QString::number(value); };
  bool wrote = KrPutChanged(element, "name", m_name, base->m_name);
  wrote |= KrPutChanged(element, "orientation", number(m_orientation), number(base->m_orientation));
  // Flags are written as 1 or 0 here, not as true or false like those of toolbars, and ApplyDiff
  // takes 1 alone as set.
  wrote |= KrPutChanged(element, "dockable", number(m_allowDocking ? 1 : 0), number(base->m_allowDocking ? 1 : 0));
  wrote |= KrPutChanged(element, "visible", number(m_show ? 1 : 0), number(base->m_show ? 1 : 0));
  return wrote;
}

void CKrUIDockableWindowImpl::ApplyDiff(const QDomElement& element)
{
  if (has(element, "name"))
    m_name = KrAttr(element, "name");
  if (has(element, "orientation"))
    m_orientation = decimal(element, "orientation");
  if (has(element, "dockable"))
    m_allowDocking = decimal(element, "dockable") == 1;
  if (has(element, "visible"))
    m_show = decimal(element, "visible") == 1;
}

bool CKrUIDockableWindowCollectionImpl::CreateDiff(QDomElement& element,
                                                   const CKrUIDockableWindowCollectionImpl* base) const
{
  std::vector<CKrUIDockableWindowImpl*> unmatched(base->m_items);
  for (CKrUIDockableWindowImpl* record : m_items)
  {
    // Windows are matched by object name, not by UID or place, so renaming the object gives a
    // removed and an added record. A second window with the same name may match the same base
    // window, which is why the entry may already be gone from unmatched below.
    CKrUIDockableWindowImpl* match = base->GetByObjectName(record->GetObjectName());
    auto left = std::find(unmatched.begin(), unmatched.end(), match);
    if (match)
    {
      QDomElement changed = element.ownerDocument().createElement(QStringLiteral("changed"));
      put(changed, "objectname", record->GetObjectName());
      if (record->CreateDiff(changed, match))
        element.appendChild(changed);
      if (left != unmatched.end())
        unmatched.erase(left);
      continue;
    }
    QDomElement added = KrAppendRecord(element, "added");
    put(added, "objectname", record->GetObjectName());
    record->SaveXML(added, false);
  }
  for (CKrUIDockableWindowImpl* record : unmatched)
  {
    QDomElement removed = KrAppendRecord(element, "removed");
    put(removed, "objectname", record->GetObjectName());
  }
  // True when the element holds any child at all, so the caller should pass in an empty one to
  // learn whether something differed.
  return element.hasChildNodes();
}

void CKrUIDockableWindowCollectionImpl::ApplyDiff(const QDomElement& element)
{
  // Removals come before additions, so a name that is both removed and added ends up with the new
  // window. The collection owns its windows: each one is taken out of the list and then deleted.
  for (const QDomElement& record : KrDiffRecords(element, "removed"))
    if (CKrUIDockableWindowImpl* held = GetByObjectName(KrAttr(record, "objectname")))
    {
      m_items.erase(std::find(m_items.begin(), m_items.end(), held));
      delete held;
    }
  for (const QDomElement& record : KrDiffRecords(element, "changed"))
    if (CKrUIDockableWindowImpl* held = GetByObjectName(KrAttr(record, "objectname")))
      held->ApplyDiff(record);
  for (const QDomElement& record : KrDiffRecords(element, "added"))
  {
    const CKrString objectName = KrAttr(record, "objectname");
    // The object name comes from the record and is also handed to LoadXML, which reads the window
    // element inside it. The new window goes to the end of the list, whatever its position was
    // when the record was made.
    auto* added = new CKrUIDockableWindowImpl(objectName);
    added->LoadXML(record.firstChildElement(QStringLiteral("window")), objectName, false);
    m_items.push_back(added);
  }
}
