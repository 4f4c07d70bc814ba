// The per-object cache of the kernel: for an object id, a context record
// that computations of the object's geometry fill and later reuse. The hub
// owns the one manager (GetObjectManager through the hub); an object's entry
// is reset when the object changes or goes away.
#pragma once

#include <kernel/KrKitTypes.h>

#include <kit/DbObject.h>
#include <kit/DbObjectId.h>
#include <kit/GeExtents3d.h>

#include <map>
#include <memory>
#include <vector>

// One object's record: a flags word (kHasData: the data block holds data)
// and the data block: two boxes and the bits that say which is stored.
class CKrObjectCtx
{
public:
  enum { kHasData = 1 };
  enum { kBoxA = 1, kBoxB = 2 };

  OdUInt32 m_flags = 0;
  OdGeExtents3d m_boxA;
  OdGeExtents3d m_boxB;
  OdUInt32 m_valid = 0;

  virtual ~CKrObjectCtx() = default;
};
// The kinds of record the extents computations use; they share one layout.
typedef CKrObjectCtx CKrArcCtx;
typedef CKrObjectCtx CKrCircleCtx;
typedef CKrObjectCtx CKrEllipseCtx;
typedef CKrObjectCtx CKrPolylineCtx;
typedef CKrObjectCtx CKrSplineCtx;

class CKrObjectManager
{
public:
  CKrObjectManager() = default;
  CKrObjectManager(const CKrObjectManager&) = delete;
  CKrObjectManager& operator=(const CKrObjectManager&) = delete;

  // The hub's manager; null without a hub or before kit start.
  static CKrObjectManager* GetObjectManager();

  // The record of the id, made (from pCtx, which the manager then owns, or a
  // new empty one) when there is none; pInserted tells whether this call
  // made it. Null for a null id.
  CKrObjectCtx* InsertObj(const OdDbObject* pObject, const OdDbObjectId& id, CKrObjectCtx* pCtx, bool* pInserted);
  // The record of the id, or null.
  CKrObjectCtx* FindObj(const OdDbObjectId& id) const;
  // Removes what the record holds; the kind -1 removes the record.
  void ResetObj(const OdDbObject* pObject, const OdDbObjectId& id, int kind);
  size_t size() const { return m_records.size(); }

private:
  std::map<OdDbObjectId, std::unique_ptr<CKrObjectCtx>> m_records;
};

// One kind of record that a part of the program keeps with an object (the
// entity lists of the add-in interface, for one); its container resets it
// when the object changes or goes away. Each kind has a number of its own
// (RegisterType, once per kind).
class CKrObjectCacheItem
{
public:
  virtual ~CKrObjectCacheItem() = default;
  virtual int GetType() const = 0;
  virtual void Reset(const OdDbObject* pObject) = 0;
  static int RegisterType();
};

// The records kept with one object of a database, at most one of each kind.
class CKrObjectCache
{
public:
  // The object's container, made on first use; null for an object outside
  // a database.
  static CKrObjectCache* Get(const OdDbObject* pObject);
  // The item of the kind, or null.
  CKrObjectCacheItem* GetItem(int type) const;
  // Takes the item when the container has none of its kind and returns the
  // container's item of that kind (null for a null item).
  CKrObjectCacheItem* AddCacheItem(CKrObjectCacheItem* item);
  // Resets every item of the object, drops its container and its entry in
  // the hub's manager (nothing of a manager without one).
  static void Reset(const OdDbObject* pObject);
  // The number of containers alive.
  static size_t Count();

private:
  std::vector<std::unique_ptr<CKrObjectCacheItem>> m_items;
};

template <class T>
struct TTypeDeclare;

template <>
struct TTypeDeclare<CKrObjectManager>
{
  // Holds one object's record for the time of a computation: the record is
  // made on construction when there is none, and removed again at the end
  // unless the computation kept it (Keep).
  template <class TCtx>
  class TLocalTransactor
  {
  public:
    explicit TLocalTransactor(const OdDbObject* pObject)
      : m_pManager(CKrObjectManager::GetObjectManager()), m_pObject(pObject), m_id(pObject->objectId())
    {
      if (!m_pManager)
        return;
      bool inserted = false;
      m_pCtx = static_cast<TCtx*>(m_pManager->InsertObj(pObject, m_id, nullptr, &inserted));
      m_owner = inserted;
    }
    ~TLocalTransactor()
    {
      if (m_owner && m_pCtx)
        m_pManager->ResetObj(m_pObject, m_id, -1);
    }
    TLocalTransactor(const TLocalTransactor&) = delete;
    TLocalTransactor& operator=(const TLocalTransactor&) = delete;

    // Null without a manager or for an object outside a database.
    TCtx* Ctx() const { return m_pCtx; }
    void Keep() { m_owner = false; }

  private:
    CKrObjectManager* m_pManager;
    const OdDbObject* m_pObject;
    OdDbObjectId m_id;
    TCtx* m_pCtx = nullptr;
    bool m_owner = true;
  };
};
