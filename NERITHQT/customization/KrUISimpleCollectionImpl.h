// The collections that keep their items in the order of adding and refuse
// nothing but a null item: storage, their section of the customisation file,
// their CUI import and their difference records keyed by the UID.
//
// T, the item class, offers: static T* Make() and static void Destroy(T*)
// (through the root), LoadXML(element, group), SaveXML(parent),
// LoadCUI(element, group), CreateDiff(record, const T& base), ApplyDiff(record),
// ClearDefinition() and DiffDefinition() (the definition whose id decides
// whether a counterpart is the same item, or null).
#pragma once

#include "customization/KrUIItemImpl.h"

#include <kit/OdError.h>

#include <QDomDocument>

#include <algorithm>
#include <vector>

template <class C, class I, class T>
class CKrUISimpleCollectionImpl : public CKrUICollectionImpl<C, T>
{
public:
  CKrUISimpleCollectionImpl() = default;
  // A new item per held item, with its fields, group and flags but no UID.
  CKrUISimpleCollectionImpl(const CKrUISimpleCollectionImpl& other)
  {
    for (T* source : other.m_items)
    {
      T* copy = T::Make();
      *copy = *source;
      copy->SetOwnerGroup(source->GetOwnerGroup());
      copy->SetObsolete(source->IsObsolete());
      copy->SetRuntime(source->IsRuntime());
      m_items.push_back(copy);
    }
  }
  CKrUISimpleCollectionImpl& operator=(const CKrUISimpleCollectionImpl&) = delete;
  ~CKrUISimpleCollectionImpl() override
  {
    std::vector<T*> items;
    items.swap(m_items);
    for (T* item : items)
      if (!item->IsRuntime())
        T::Destroy(item);
    this->m_group = nullptr;
  }

  bool Add(I* item) override
  {
    T* impl = dynamic_cast<T*>(item);
    if (!impl)
      return false;
    if (!impl->GetOwnerGroup() && this->m_group)
      impl->SetOwnerGroup(this->m_group);
    this->CheckItemUID(impl, m_items);
    m_items.push_back(impl);
    return true;
  }
  bool Remove(I* item) override
  {
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
      return false;
    T* impl = *found;
    m_items.erase(found);
    impl->ClearDefinition();
    return true;
  }
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  // Raises the kit's invalid-index error beyond the count.
  I* GetItem(unsigned int index) const override
  {
    if (index >= m_items.size())
      throw OdError(eInvalidIndex);
    return m_items[index];
  }
  T* GetItemImpl(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  const std::vector<T*>& Items() const { return m_items; }
  T* FindByUID(const CKrString& uid) const { return this->ItemOfUID(m_items, uid); }

  // Reads the section's elements of the tag. By default the first element
  // that fails ends the reading (the rest are not read) and the result is
  // false; with readAll every element is read, a held item that fails to
  // read again in a merge goes, and the result is that of the last element.
  bool LoadXML(const QDomElement& section, const char* tag, CKrUIGroup* group, bool merge, bool readAll = false)
  {
    bool ok = true;
    const QString name = QString::fromLatin1(tag);
    for (QDomElement element = section.firstChildElement(name); !element.isNull();
         element = element.nextSiblingElement(name))
    {
      T* item = T::Make();
      item->SetOwnerGroup(group);
      if (!readAll && !ok)
      {
        T::Destroy(item);
        continue;
      }
      ok = item->LoadXML(element, group);
      if (!ok)
      {
        T::Destroy(item);
        continue;
      }
      T* held = merge ? FindByUID(item->GetUID()) : nullptr;
      if (held)
      {
        T::Destroy(item);
        ok = held->LoadXML(element, group);
        if (held->IsObsolete() || (readAll && !ok))
        {
          Remove(held);
          T::Destroy(held);
        }
        continue;
      }
      if (item->IsObsolete() || !Add(item))
        T::Destroy(item);
    }
    return ok;
  }

  bool SaveXML(QDomElement& section) const
  {
    for (T* item : m_items)
      item->SaveXML(section);
    return true;
  }

  // Every child element of the CUI tag becomes an item; the result is that of the last one.
  bool LoadCUI(const QDomElement& element, const char* tag, CKrUIGroup* group)
  {
    bool ok = true;
    const QString name = QString::fromLatin1(tag);
    for (QDomElement child = element.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
    {
      T* item = T::Make();
      ok = item->LoadCUI(child, group);
      if (!ok || !Add(item))
        T::Destroy(item);
    }
    return ok;
  }

  // The "added", "changed" and "removed" records, keyed by "id", that turn the base into this collection.
  bool CreateDiff(QDomElement& diff, const CKrUISimpleCollectionImpl& base)
  {
    return CreateDiffBy(
        diff, base, "id", [&base](const T* item) { return base.FindByUID(item->GetUID()); },
        [](const T* item) { return item->GetUID().toQString(); });
  }

  // Removes, changes and adds, in that order. A removed item is destroyed
  // unless it is a run-time item; an added item that does not read goes.
  void ApplyDiff(const QDomElement& diff, const char* tag)
  {
    ApplyDiffBy(diff, tag, [this](const QDomElement& record) { return FindByUID(KrAttr(record, "id")); });
  }

protected:
  // The records under a key attribute: counterpart(item) is the base item an
  // item compares with, key(item) the attribute's text.
  template <class Counterpart, class Key>
  bool CreateDiffBy(QDomElement& diff, const CKrUISimpleCollectionImpl& base, const char* keyName,
                    Counterpart counterpartOf, Key key)
  {
    QDomDocument document = diff.ownerDocument();
    const QString keyAttribute = QString::fromLatin1(keyName);
    std::vector<T*> unmatched = base.m_items;
    for (T* item : m_items)
    {
      T* counterpart = counterpartOf(item);
      if (counterpart && item->DiffDefinition() && counterpart->DiffDefinition() &&
          item->DiffDefinition()->GetId() != counterpart->DiffDefinition()->GetId())
      {
        item->SetUID(KrCreateUniqueID());
        counterpart = nullptr;
      }
      if (counterpart)
      {
        QDomElement changed = document.createElement(QStringLiteral("changed"));
        changed.setAttribute(keyAttribute, key(item));
        if (item->CreateDiff(changed, *counterpart))
          diff.appendChild(changed);
        // Two held items of one key both compare with the one base item.
        auto left = std::find(unmatched.begin(), unmatched.end(), counterpart);
        if (left != unmatched.end())
          unmatched.erase(left);
      }
      else
      {
        QDomElement added = document.createElement(QStringLiteral("added"));
        item->SaveXML(added);
        diff.appendChild(added);
      }
    }
    for (T* left : unmatched)
    {
      QDomElement removed = document.createElement(QStringLiteral("removed"));
      removed.setAttribute(keyAttribute, key(left));
      diff.appendChild(removed);
    }
    return true;
  }

  // Applies records under a key attribute; find(record) is the held item a record names.
  template <class Find>
  void ApplyDiffBy(const QDomElement& diff, const char* tag, Find find)
  {
    for (QDomElement record = diff.firstChildElement(QStringLiteral("removed")); !record.isNull();
         record = record.nextSiblingElement(QStringLiteral("removed")))
      if (T* held = find(record))
      {
        Remove(held);
        if (!held->IsRuntime())
          T::Destroy(held);
      }
    for (QDomElement record = diff.firstChildElement(QStringLiteral("changed")); !record.isNull();
         record = record.nextSiblingElement(QStringLiteral("changed")))
      if (T* held = find(record))
        held->ApplyDiff(record);
    for (QDomElement record = diff.firstChildElement(QStringLiteral("added")); !record.isNull();
         record = record.nextSiblingElement(QStringLiteral("added")))
    {
      T* item = T::Make();
      item->SetOwnerGroup(this->m_group);
      if (!item->LoadXML(record.firstChildElement(QString::fromLatin1(tag)), this->m_group) || !Add(item))
        T::Destroy(item);
    }
  }

  std::vector<T*> m_items;
};
