// The identity of a database object: a small value over a stub that the
// database owns for as long as it lives.
#pragma once

#include <kit/DbHandle.h>
#include <kit/OdArray.h>
#include <kit/OdDb.h>
#include <kit/OdResult.h>
#include <kit/SmartPtr.h>

class OdDbStub;
class OdDbDatabase;
class OdRxClass;
class OdDbObject;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

class KIT_EXPORT OdDbObjectId
{
public:
  OdDbObjectId() = default;
  OdDbObjectId(OdDbStub* stub) : m_id(stub) {}

  static const OdDbObjectId kNull;

  bool isNull() const { return m_id == nullptr; }
  void setNull() { m_id = nullptr; }
  // A stub of a live database; its object may have been erased.
  bool isValid() const;
  // Erased, or taken out of the database by undo.
  bool isErased() const;
  // Erased itself or through an erased owner.
  bool isEffectivelyErased() const;
  // The object is in memory.
  bool isResident() const;
  // The class of the object in memory, without opening it; null when none is.
  OdRxClass* objectClass() const;
  OdDbHandle getHandle() const;
  OdDbDatabase* database() const;
  OdDbDatabase* originalDatabase() const { return database(); }

  // Opens the object: null when it cannot be opened (null id, object gone,
  // erased without openErased, open for notify when write is asked).
  OdDbObjectPtr openObject(OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;
  // The same with the reason: eOk, eNullObjectId, ePermanentlyErased,
  // eWasErased, eWasNotifying or eInvalidOpenState.
  OdResult openObject(OdDbObjectPtr& pObj, OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;
  // Like openObject, but raises OdError with the reason.
  OdDbObjectPtr safeOpenObject(OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;

  operator OdDbStub*() const { return m_id; }
  bool operator!() const { return m_id == nullptr; }

  bool operator==(const OdDbObjectId& id) const { return m_id == id.m_id; }
  bool operator!=(const OdDbObjectId& id) const { return m_id != id.m_id; }
  bool operator==(OdDbStub* stub) const { return m_id == stub; }
  bool operator!=(OdDbStub* stub) const { return m_id != stub; }
  // Ordered by handle; ids of equal handles (other databases) by their stubs.
  bool operator<(const OdDbObjectId& id) const;
  bool operator>(const OdDbObjectId& id) const { return id < *this; }
  bool operator<=(const OdDbObjectId& id) const { return !(id < *this); }
  bool operator>=(const OdDbObjectId& id) const { return !(*this < id); }

protected:
  OdDbStub* m_id = nullptr;
};

// Ids that say how the referring object files them: a soft pointer does not
// keep its object from being purged, a hard pointer does; an ownership id
// names an object owned by the referring one.
class OdDbSoftPointerId : public OdDbObjectId
{
public:
  OdDbSoftPointerId() = default;
  OdDbSoftPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbSoftPointerId(OdDbStub* stub) : OdDbObjectId(stub) {}
};

class OdDbHardPointerId : public OdDbObjectId
{
public:
  OdDbHardPointerId() = default;
  OdDbHardPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbHardPointerId(OdDbStub* stub) : OdDbObjectId(stub) {}
};

class OdDbSoftOwnershipId : public OdDbObjectId
{
public:
  OdDbSoftOwnershipId() = default;
  OdDbSoftOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbSoftOwnershipId(OdDbStub* stub) : OdDbObjectId(stub) {}
};

class OdDbHardOwnershipId : public OdDbObjectId
{
public:
  OdDbHardOwnershipId() = default;
  OdDbHardOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbHardOwnershipId(OdDbStub* stub) : OdDbObjectId(stub) {}
};

typedef OdArray<OdDbObjectId> OdDbObjectIdArray;
