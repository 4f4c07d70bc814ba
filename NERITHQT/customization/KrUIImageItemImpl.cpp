/*
 * Keeps image menu items in memory and moves them between objects, XML files and XML diff records.
 * An item holds a definition and a collection of child items, and each collection destroys the
 * items it holds, so deleting one item takes its whole subtree with it. Loading and saving recurse
 * from item to children and back. CreateDiff describes how a reference collection becomes this
 * one, and ApplyDiff replays those records in a fixed order, since places and UIDs in them refer
 * to particular states of the list.
 */
#include "customization/KrUIImageItemImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"

#include <algorithm>

namespace
{
const QString kElement = QStringLiteral("imagemenu");

// Goes through the root object when there is one and creates the item directly otherwise, so
// collections also work without a root. destroyItem mirrors this choice.
CKrUIImageItemImpl* makeItem(const CKrString& name, const CKrString& uid)
{
  if (CKrUIImpl* root = KrUIRoot())
    return KrImageItemImpl(root->CreateImageItem(name, uid));
  return new CKrUIImageItemImpl(name, uid);
}

void destroyItem(CKrUIImageItemImpl* item)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyImageItem(item);
  else
    delete item;
}

CKrString definitionId(const CKrUIItemDefinition* definition)
{
  return definition ? definition->GetId() : CKrString();
}

// Overwrites the field only when the attribute exists. A diff record leaves out unchanged fields,
// so a missing attribute means "keep", while one that is present but empty still replaces the
// field.
void setIfPresent(const QDomElement& element, const char* name, CKrString& field)
{
  if (element.hasAttribute(QString::fromLatin1(name)))
    field = KrAttr(element, name);
}

void readCount(const QDomElement& element, const char* name, int& count)
{
  // A missing attribute reads as an empty string, which toInt rejects, so count keeps its value.
  // With columns="6" the count becomes 6; with no attribute or columns="x" a new item stays at 4.
  bool ok = false;
  const int value = element.attribute(QString::fromLatin1(name)).toInt(&ok);
  if (ok)
    count = value;
}
} // namespace

// Gives null for a null item and for an item of another class, which Add uses to turn both away.
CKrUIImageItemImpl* KrImageItemImpl(CKrUIImageItem* item) { return dynamic_cast<CKrUIImageItemImpl*>(item); }

CKrUIImageItem* CKrUIImpl::CreateImageItem(const CKrString& name, const CKrString& uid)
{
  return new CKrUIImageItemImpl(name, uid);
}

void CKrUIImpl::DestroyImageItem(CKrUIImageItem* item) { delete item; }

CKrUIImageItemImpl::CKrUIImageItemImpl(const CKrString& name, const CKrString& uid)
    : m_children(new CKrUIImageItemCollectionImpl), m_name(name)
{
  m_uid = uid;
}

CKrUIImageItemImpl::~CKrUIImageItemImpl()
{
  delete m_children;
  // The definition is let go through KrSwapDefinition, as at every other change of m_definition in
  // this class, not by a plain assignment.
  KrSwapDefinition(m_definition, nullptr);
}

void CKrUIImageItemImpl::SetDefinition(CKrUIItemDefinition* definition)
{
  KrSwapDefinition(m_definition, KrDefinitionImpl(definition));
  // The new definition is compared with the owner group at once, so the group should be set before
  // the definition. The loaders below call SetOwnerGroup first for this reason.
  CheckDefinitionGroup();
}

CKrUIItemDefinition* CKrUIImageItemImpl::GetDefinition() const { return m_definition; }

CKrUIImageItemCollection* CKrUIImageItemImpl::GetChildren() { return m_children; }

void CKrUIImageItemImpl::SetToSeparator()
{
  m_separator = true;
  SetDefinition(nullptr);
  m_name.empty();
}

void CKrUIImageItemImpl::SetOwnerGroup(CKrUIGroup* group)
{
  m_group = group;
  // The whole subtree follows the item to the new group, then the item's own definition is checked
  // against it.
  m_children->SetOwnerGroup(group);
  CheckDefinitionGroup();
}

void CKrUIImageItemImpl::CheckDefinitionGroup()
{
  // KrCheckDefinitionGroup may answer with a different definition for this group, which then
  // replaces the held one. Null or the same definition changes nothing.
  if (CKrUIItemDefinitionImpl* own = KrCheckDefinitionGroup(m_definition, m_group))
    if (own != m_definition)
      KrSwapDefinition(m_definition, own);
}

// Reads one element into this item. The definition_ref decides its kind: empty means a menu with a
// title and grid size, filled means an entry with an image. Returns false when a reference can't
// be resolved for want of a group, or true; the result of loading the children is not passed on.
bool CKrUIImageItemImpl::LoadXML(const QDomElement& element, CKrUIGroupImpl* group, bool merge)
{
  if (element.attribute(QStringLiteral("IsSeparator")) == QLatin1String("true"))
  {
    // A separator has no further attributes or children to read, so loading ends here.
    SetToSeparator();
    return true;
  }
  m_uid = KrAttr(element, "UID");
  m_name = KrAttr(element, "name");
  const CKrString ref = KrAttr(element, "definition_ref");
  if (ref.isEmpty())
  {
    SetDefinition(nullptr);
    m_title = KrAttr(element, "dialog_title_name");
    readCount(element, "columns", m_columns);
    readCount(element, "rows", m_rows);
  }
  else
  {
    // The reference is looked up starting from the group. UID and name are already overwritten at
    // this point, so a caller that gets false should not use a newly made item; the collection
    // destroys it.
    if (!group)
      return false;
    SetDefinition(KrFindOwnOrBaseDefinition(group, ref));
    m_imageLib = KrAttr(element, "imagelib");
    m_image = KrAttr(element, "image");
  }
  m_children->LoadXML(element, group, merge);
  return true;
}

bool CKrUIImageItemImpl::SaveXML(QDomElement& parent) const
{
  QDomElement element = parent.ownerDocument().createElement(kElement);
  if (m_separator)
  {
    element.setAttribute(QStringLiteral("IsSeparator"), QStringLiteral("true"));
    parent.appendChild(element);
    return true;
  }
  if (!m_uid.isEmpty())
    element.setAttribute(QStringLiteral("UID"), m_uid.toQString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  // Written even when there is no definition. The empty value sends LoadXML into the title and
  // grid branch, which matches the attributes written below.
  element.setAttribute(QStringLiteral("definition_ref"), definitionId(m_definition).toQString());
  if (!m_definition)
  {
    element.setAttribute(QStringLiteral("dialog_title_name"), m_title.toQString());
    element.setAttribute(QStringLiteral("columns"), m_columns);
    element.setAttribute(QStringLiteral("rows"), m_rows);
  }
  else
  {
    element.setAttribute(QStringLiteral("imagelib"), m_imageLib.toQString());
    element.setAttribute(QStringLiteral("image"), m_image.toQString());
  }
  m_children->SaveXML(element);
  parent.appendChild(element);
  return true;
}

// Writes the differing fields of this item into element and returns whether anything was written.
// The caller uses the result to decide if the record is worth keeping.
bool CKrUIImageItemImpl::CreateDiff(QDomElement& element, CKrUIImageItemImpl* reference)
{
  if (!reference)
    return false;
  bool written = KrPutChanged(element, "name", m_name, reference->m_name);
  // The |= form evaluates its right side even when written is already true, so a change in one
  // field doesn't hide changes in the next. A || with written on the left would stop at the first.
  written |= KrPutChanged(element, "definition_ref", definitionId(m_definition), definitionId(reference->m_definition));
  written |= KrPutChanged(element, "dialog_title_name", m_title, reference->m_title);
  written |= KrPutChanged(element, "image", m_image, reference->m_image);
  written |= KrPutChanged(element, "imagelib", m_imageLib, reference->m_imageLib);
  // Also when every entry was deleted: the reference's entries must go too.
  if (m_children->GetCount() || reference->m_children->GetCount())
    written = m_children->CreateDiff(element, reference->m_children) || written;
  return written;
}

void CKrUIImageItemImpl::ApplyDiff(const QDomElement& element)
{
  setIfPresent(element, "name", m_name);
  if (element.hasAttribute(QStringLiteral("definition_ref")))
  {
    CKrUIImpl* root = KrUIRoot();
    const CKrString id = KrAttr(element, "definition_ref");
    // An empty group name makes FindItem search all registered groups. An empty id, an unknown id
    // or a missing root leaves the item without a definition.
    SetDefinition(root && !id.isEmpty() ? root->FindItem(CKrString(), id) : nullptr);
  }
  setIfPresent(element, "dialog_title_name", m_title);
  setIfPresent(element, "image", m_image);
  setIfPresent(element, "imagelib", m_imageLib);
  m_children->ApplyDiff(element);
}

// Collection.

CKrUIImageItemCollectionImpl::~CKrUIImageItemCollectionImpl()
{
  std::vector<CKrUIImageItemImpl*> items;
  // The list is emptied before the items are destroyed, so m_items holds no dangling pointer while
  // their destructors run.
  items.swap(m_items);
  for (CKrUIImageItemImpl* item : items)
    destroyItem(item);
  m_group = nullptr;
}

// On success the collection takes over the item and destroys it later. On false the item still
// belongs to the caller, which is why LoadXML destroys it then.
bool CKrUIImageItemCollectionImpl::Add(CKrUIImageItem* item)
{
  CKrUIImageItemImpl* impl = KrImageItemImpl(item);
  if (!impl)
    return false;
  // An item that already has an owner group keeps it.
  if (!impl->GetOwnerGroup() && m_group)
    impl->SetOwnerGroup(m_group);
  // Runs before the item joins m_items, so the item is not compared with itself.
  CheckItemUID(impl, m_items);
  m_items.push_back(impl);
  return true;
}

// Takes the item out and releases its definition, but doesn't destroy it: the caller has to.
// ApplyDiff pairs this call with destroyItem.
bool CKrUIImageItemCollectionImpl::Remove(CKrUIImageItem* item)
{
  CKrUIImageItemImpl* impl = TakeOut(m_items, item);
  if (!impl)
    return false;
  impl->SetDefinition(nullptr);
  return true;
}

void CKrUIImageItemCollectionImpl::Clear(bool destroy)
{
  std::vector<CKrUIImageItemImpl*> items;
  items.swap(m_items);
  // Without destroy the items are only forgotten here, and whoever else holds them remains
  // responsible for them.
  if (!destroy)
    return;
  for (CKrUIImageItemImpl* item : items)
  {
    item->SetParent(nullptr);
    item->SetDefinition(nullptr);
    destroyItem(item);
  }
}

bool CKrUIImageItemCollectionImpl::Has(const CKrUIImageItem* item) const { return Holds(m_items, item); }

void CKrUIImageItemCollectionImpl::SetOwnerGroup(CKrUIGroup* group) { SetOwnerGroupOf(m_items, group); }

CKrUIImageItemImpl* CKrUIImageItemCollectionImpl::GetItem(const CKrString& name) const
{
  if (name.isEmpty())
    return nullptr;
  for (CKrUIImageItemImpl* item : m_items)
    if (item->GetName() == name)
      return item;
  return nullptr;
}

CKrUIImageItemImpl* CKrUIImageItemCollectionImpl::Find(const CKrString& name) const
{
  for (CKrUIImageItemImpl* item : m_items)
    if (item->GetName().equalNoCase(name))
      return item;
  return nullptr;
}

CKrUIImageItemImpl* CKrUIImageItemCollectionImpl::FindByUID(const CKrString& uid) const
{
  return ItemOfUID(m_items, uid);
}

// Reads each child element into a new item. With merge, an element whose UID is already held is
// read into the held item, and the new one serves only to learn the UID. Returns false for a null
// section or once an item has failed.
bool CKrUIImageItemCollectionImpl::LoadXML(const QDomElement& section, CKrUIGroupImpl* group, bool merge)
{
  if (section.isNull())
    return false;
  bool ok = true;
  for (QDomElement element = section.firstChildElement(kElement); !element.isNull();
       element = element.nextSiblingElement(kElement))
  {
    CKrUIImageItemImpl* item = makeItem(CKrString(), CKrString());
    // The group comes before LoadXML so that the definition set there is checked against it.
    item->SetOwnerGroup(group);
    // An item that failed, and every one after it, is not kept half read.
    if (!ok || !(ok = item->LoadXML(element, group, merge)))
    {
      destroyItem(item);
      continue;
    }
    // An empty UID is never matched, so separators and items without a UID are added even when
    // merging.
    CKrUIImageItemImpl* held = merge && !item->GetUID().isEmpty() ? FindByUID(item->GetUID()) : nullptr;
    if (held)
    {
      destroyItem(item);
      ok = held->LoadXML(element, group, true);
      continue;
    }
    if (!Add(item))
      destroyItem(item);
  }
  return ok;
}

bool CKrUIImageItemCollectionImpl::SaveXML(QDomElement& section) const
{
  for (CKrUIImageItemImpl* item : m_items)
    item->SaveXML(section);
  return true;
}

// Compares by UID, and separators by place. Example: the reference is A, separator, B and this
// collection is A, B. A matches at 0; B is found at 2 but stands at 1, so a "moved" record with
// new_index 1 is written; the separator stays unmatched and gives a "removed" record with index 1.
bool CKrUIImageItemCollectionImpl::CreateDiff(QDomElement& element, CKrUIImageItemCollectionImpl* reference)
{
  if (!reference)
    return false;
  QDomDocument document = element.ownerDocument();
  // Starts with every item of the reference. Matched ones are struck out, and what is left at the
  // end becomes the "removed" records.
  std::vector<CKrUIImageItemImpl*> unmatched = reference->m_items;
  auto strike = [&](CKrUIImageItemImpl* item) {
    auto found = std::find(unmatched.begin(), unmatched.end(), item);
    if (found != unmatched.end())
      unmatched.erase(found);
  };
  auto record = [&](const char* name) {
    QDomElement child = document.createElement(QString::fromLatin1(name));
    element.appendChild(child);
    return child;
  };
  bool written = false;
  for (unsigned i = 0; i < m_items.size(); ++i)
  {
    CKrUIImageItemImpl* item = m_items[i];
    // Null when this collection is longer than the reference, which then counts as no separator
    // there.
    CKrUIImageItemImpl* atSamePlace = reference->GetItemImpl(i);
    const bool separatorThere = atSamePlace && atSamePlace->IsSeparator();
    if (item->IsSeparator())
    {
      if (separatorThere)
        strike(atSamePlace);
      else
        record("added").setAttribute(QStringLiteral("index"), int(i));
      written = written || !separatorThere;
      continue;
    }
    CKrUIImageItemImpl* found = nullptr;
    unsigned foundAt = 0;
    for (unsigned j = 0; j < reference->m_items.size() && !found; ++j)
      if (!reference->m_items[j]->IsSeparator() && reference->m_items[j]->GetUID() == item->GetUID())
      {
        found = reference->m_items[j];
        foundAt = j;
      }
    if (found && item->GetDefinition() && found->GetDefinition() &&
        item->GetDefinition()->GetId() != found->GetDefinition()->GetId())
    {
      // The same UID with another definition counts as a different entry. It gets a new UID, so
      // that the "removed" record with the old UID can't hit the "added" one. This changes the
      // item itself, not just the diff.
      item->SetUID(KrCreateUniqueID());
      found = nullptr;
    }
    if (found)
    {
      strike(found);
      // Attached to the diff only if CreateDiff writes something, so an unchanged item leaves no
      // empty record.
      QDomElement changed = document.createElement(QStringLiteral("changed"));
      changed.setAttribute(QStringLiteral("UID"), item->GetUID().toQString());
      if (item->CreateDiff(changed, found))
      {
        element.appendChild(changed);
        written = true;
      }
      if (foundAt != i)
      {
        QDomElement moved = record("moved");
        moved.setAttribute(QStringLiteral("UID"), item->GetUID().toQString());
        moved.setAttribute(QStringLiteral("new_index"), int(i));
        written = true;
      }
      continue;
    }
    // A separator of the reference at this place is left unmatched, so it
    // is removed by its position before the item takes the place.
    QDomElement added = record("added");
    added.setAttribute(QStringLiteral("UID"), item->GetUID().toQString());
    added.setAttribute(QStringLiteral("index"), int(i));
    item->SaveXML(added);
    written = true;
  }
  for (CKrUIImageItemImpl* left : unmatched)
  {
    QDomElement removed = record("removed");
    if (left->IsSeparator())
    {
      // A separator's UID is not kept in the files: it is named by its place.
      const auto at = std::find(reference->m_items.begin(), reference->m_items.end(), left) - reference->m_items.begin();
      removed.setAttribute(QStringLiteral("index"), int(at));
    }
    else
      removed.setAttribute(QStringLiteral("UID"), left->GetUID().toQString());
    written = true;
  }
  return written;
}

// Replays the records of CreateDiff: separators out by place, items out by UID, changes to those
// that stay, then added and moved items together by rising index. Removing separators must come
// first, because their indexes count places in the untouched list.
void CKrUIImageItemCollectionImpl::ApplyDiff(const QDomElement& element)
{
  auto children = [&](const char* name) {
    std::vector<QDomElement> found;
    for (QDomElement child = element.firstChildElement(QString::fromLatin1(name)); !child.isNull();
         child = child.nextSiblingElement(QString::fromLatin1(name)))
      found.push_back(child);
    return found;
  };
  auto take = [&](CKrUIImageItemImpl* item) {
    Remove(item);
    destroyItem(item);
  };

  // Separators by their places in the list as it was, the last place first.
  std::vector<unsigned> separators;
  for (const QDomElement& record : children("removed"))
    if (!record.hasAttribute(QStringLiteral("UID")) && record.hasAttribute(QStringLiteral("index")))
    {
      bool ok = false;
      const unsigned at = record.attribute(QStringLiteral("index")).toUInt(&ok);
      // An index beyond the list, or one where no separator stands, is skipped, so a diff applied
      // to a different list doesn't remove a real entry by place.
      if (ok && at < m_items.size() && m_items[at]->IsSeparator())
        separators.push_back(at);
    }
  // Sorting the reversed range puts the largest first: 1, 4, 2 becomes 4, 2, 1. Taking out place 4
  // leaves places 2 and 1 where they were.
  std::sort(separators.rbegin(), separators.rend());
  // A place listed twice would otherwise take the neighbour that moved into it after the first
  // removal.
  separators.erase(std::unique(separators.begin(), separators.end()), separators.end());
  for (unsigned at : separators)
    take(m_items[at]);
  for (const QDomElement& record : children("removed"))
    if (record.hasAttribute(QStringLiteral("UID")))
      if (CKrUIImageItemImpl* item = FindByUID(KrAttr(record, "UID")))
        take(item);

  for (const QDomElement& record : children("changed"))
    if (CKrUIImageItemImpl* item = FindByUID(KrAttr(record, "UID")))
      item->ApplyDiff(record);

  std::vector<std::pair<unsigned, CKrUIImageItemImpl*>> placed;
  auto position = [](const QDomElement& record, const char* name) {
    bool ok = false;
    const unsigned at = record.attribute(QString::fromLatin1(name)).toUInt(&ok);
    // An unreadable index becomes the largest unsigned value, which sorts last and lands at the
    // end of the list.
    return ok ? at : unsigned(-1);
  };
  for (const QDomElement& record : children("added"))
  {
    const CKrString uid = KrAttr(record, "UID");
    CKrUIImageItemImpl* item = makeItem(CKrString(), uid);
    // CreateDiff writes an added separator with an index alone, so a missing UID marks one.
    if (uid.isEmpty())
      item->SetToSeparator();
    else
    {
      item->SetOwnerGroup(m_group);
      item->LoadXML(record.firstChildElement(kElement), KrGroupImpl(m_group), false);
    }
    if (!item->GetOwnerGroup() && m_group)
      item->SetOwnerGroup(m_group);
    CheckItemUID(item, m_items);
    // Added items wait in placed instead of joining m_items, since the index is the final place
    // and holds only once all smaller places are filled.
    placed.emplace_back(position(record, "index"), item);
  }
  for (const QDomElement& record : children("moved"))
    if (CKrUIImageItemImpl* item = FindByUID(KrAttr(record, "UID")))
      placed.emplace_back(position(record, "new_index"), item);

  // Rising order makes each index valid when its turn comes. The stable sort keeps added items
  // ahead of moved ones with the same index.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : placed)
  {
    // A moved item is still in the list and leaves it before it is inserted again; an added one is
    // not found. Moving C to 0 in A, B, C gives A, B and then C, A, B.
    auto held = std::find(m_items.begin(), m_items.end(), entry.second);
    if (held != m_items.end())
      m_items.erase(held);
    if (entry.first < m_items.size())
      m_items.insert(m_items.begin() + entry.first, entry.second);
    else
      m_items.push_back(entry.second);
  }
}
