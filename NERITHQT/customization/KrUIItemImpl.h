// The templates under every customisation item and collection: the UID, the
// owner group, the obsolete and run-time flags, and the UID rule of a collection.
#pragma once

#include <kernel/KrUIItems.h>

#include <QDomElement>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

class CKrUIImpl;
CKrUIImpl* KrUIRoot();
// A new braced UUID text; through the root when there is one.
CKrString KrCreateUniqueID();

// Attribute helpers of the customisation XML.
inline CKrString KrAttr(const QDomElement& element, const char* name)
{
  return CKrString(element.attribute(QString::fromLatin1(name)));
}
inline bool KrObsoleteAttr(const QDomElement& element)
{
  return element.attribute(QStringLiteral("obsolete")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

template <class T>
class CKrUIItemImpl : public T
{
public:
  const CKrString& GetUID() const override { return m_uid; }
  void SetUID(CKrString uid) override { m_uid = uid; }
  bool IsObsolete() const override { return m_obsolete; }
  void SetObsolete(bool obsolete) override { m_obsolete = obsolete; }
  // Not every item interface declares it (image items do not).
  bool IsRuntime() const { return m_runtime; }
  void SetOwnerGroup(CKrUIGroup* group) override { m_group = group; }

  CKrUIGroup* GetOwnerGroup() const { return m_group; }
  void SetRuntime(bool runtime) { m_runtime = runtime; }

protected:
  CKrString m_uid;
  CKrUIGroup* m_group = nullptr;
  bool m_obsolete = false;
  bool m_runtime = false;
};

template <class C, class T>
class CKrUICollectionImpl : public C
{
public:
  void SetOwnerGroup(CKrUIGroup* group) override { m_group = group; }
  CKrString GetCollectionPrefix() const override { return CKrString(); }
  CKrUIGroup* GetOwnerGroup() const { return m_group; }

protected:
  // The first of the items with the UID; none when no item has it.
  static T* ItemOfUID(const std::vector<T*>& items, const CKrString& uid)
  {
    for (T* item : items)
      if (item->GetUID() == uid)
        return item;
    return nullptr;
  }
  static bool Holds(const std::vector<T*>& items, const void* item)
  {
    return std::find(items.begin(), items.end(), item) != items.end();
  }
  // Takes a held item out of the list without destroying it; none when the
  // item is not held.
  static T* TakeOut(std::vector<T*>& items, const void* item)
  {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
      return nullptr;
    T* held = *it;
    items.erase(it);
    return held;
  }
  // The position just after the item (0 for none); -1 when it is not held.
  static int PositionAfter(const std::vector<T*>& items, const void* after)
  {
    if (!after)
      return 0;
    const auto it = std::find(items.begin(), items.end(), after);
    return it == items.end() ? -1 : int(it - items.begin()) + 1;
  }
  // Inserts an item not yet held at the index (the end beyond it): a group's
  // own item that is not a separator gets a UID, an item of no group the
  // collection's, and the owner becomes its parent.
  template <class Owner>
  bool InsertItem(std::vector<T*>& items, T* item, unsigned index, bool groupMember, Owner* owner)
  {
    if (!item || Holds(items, item))
      return false;
    if (groupMember && !item->IsSeparator() && item->GetUID().isEmpty())
      CheckItemUID(item, items);
    if (!item->GetOwnerGroup() && m_group)
      item->SetOwnerGroup(m_group);
    items.insert(index < items.size() ? items.begin() + index : items.end(), item);
    item->SetParent(owner);
    return true;
  }
  // The collection and its items go to the group.
  void SetOwnerGroupOf(const std::vector<T*>& items, CKrUIGroup* group)
  {
    m_group = group;
    for (T* item : items)
      item->SetOwnerGroup(group);
  }

  // Gives an item without a UID one that no held item has.
  template <class Items>
  static void CheckItemUID(T* item, const Items& items)
  {
    if (!item->GetUID().isEmpty())
      return;
    for (;;)
    {
      const CKrString uid = KrCreateUniqueID();
      bool taken = false;
      for (auto* held : items)
        taken = taken || held->GetUID() == uid;
      if (!taken)
      {
        item->SetUID(uid);
        return;
      }
    }
  }

  CKrUIGroup* m_group = nullptr;
};

// Walks a map of item pointers in key order, then an optional extra item.
template <class I, class M>
class CKrUIIteratorImpl : public CKrUIIterator<I>
{
public:
  explicit CKrUIIteratorImpl(const M& map, I* extra = nullptr) : m_map(map), m_extra(extra) { Rewind(); }
  bool Done() const override { return m_it == m_map.end() && !m_onExtra; }
  void Next() override
  {
    if (m_onExtra)
    {
      m_onExtra = false;
      return;
    }
    if (m_it != m_map.end() && ++m_it == m_map.end() && m_extra)
      m_onExtra = true;
  }
  void Rewind() override
  {
    m_it = m_map.begin();
    m_onExtra = m_it == m_map.end() && m_extra;
  }
  I* GetItem() override
  {
    if (m_onExtra)
      return m_extra;
    return m_it == m_map.end() ? nullptr : m_it->second;
  }

private:
  const M& m_map;
  typename M::const_iterator m_it;
  I* m_extra;
  bool m_onExtra = false;
};
