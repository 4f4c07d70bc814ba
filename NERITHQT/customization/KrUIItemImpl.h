// The templates under every customisation item and collection: the UID, the
// owner group, the obsolete and run-time flags, and the UID rule of a collection.
#pragma once

#include <kernel/KrUIItems.h>

#include <QDomElement>
#include <QString>

#include <map>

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
