// The map from source ids to their copies that cloning fills.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/RxObject.h>

class KIT_EXPORT OdDbIdPair
{
public:
  OdDbIdPair() = default;
  explicit OdDbIdPair(const OdDbObjectId& key) : m_key(key) {}
  OdDbIdPair(const OdDbObjectId& key, const OdDbObjectId& value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated) {}

  OdDbObjectId key() const { return m_key; }
  OdDbObjectId value() const { return m_value; }
  // The value is a copy made by the clone (not an existing object it was mapped to).
  bool isCloned() const { return m_cloned; }
  // The key was one of the ids the clone was asked for (not an object they own).
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }

  OdDbIdPair& setKey(const OdDbObjectId& key) { m_key = key; return *this; }
  OdDbIdPair& setValue(const OdDbObjectId& value) { m_value = value; return *this; }
  OdDbIdPair& setIsCloned(bool isCloned) { m_cloned = isCloned; return *this; }
  OdDbIdPair& setIsPrimary(bool isPrimary) { m_primary = isPrimary; return *this; }
  OdDbIdPair& setIsOwnerXlated(bool isOwnerXlated) { m_ownerXlated = isOwnerXlated; return *this; }

private:
  OdDbObjectId m_key;
  OdDbObjectId m_value;
  bool m_cloned = false;
  bool m_primary = false;
  bool m_ownerXlated = true;
};

class OdDbIdMappingIter;
typedef OdSmartPtr<OdDbIdMappingIter> OdDbIdMappingIterPtr;

class KIT_EXPORT OdDbIdMapping : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbIdMapping);

public:
  static OdSmartPtr<OdDbIdMapping> createObject();

  // Enters the pair under its key, replacing a pair of that key.
  virtual void assign(const OdDbIdPair& idPair);
  // Fills the pair of idPair's key; false when the key is not mapped.
  virtual bool compute(OdDbIdPair& idPair) const;
  // Removes the pair of the key; false when there is none.
  virtual bool del(const OdDbObjectId& key);
  virtual OdDbDatabase* destDb() const;
  virtual void setDestDb(OdDbDatabase* pDb);
  virtual OdDbDatabase* origDb() const;
  virtual void setOrigDb(OdDbDatabase* pDb);
  virtual OdDb::DeepCloneType deepCloneContext() const;
  virtual void setDeepCloneContext(OdDb::DeepCloneType context);
  virtual OdDb::DuplicateRecordCloning duplicateRecordCloning() const;
  virtual void setDuplicateRecordCloning(OdDb::DuplicateRecordCloning drc);
  // The pairs in key order.
  virtual OdDbIdMappingIterPtr newIterator() const;
  OdUInt32 numPairs() const;

protected:
  OdDbIdMapping();
  ~OdDbIdMapping() override;

private:
  friend class OdDbIdMappingIter;
  struct Impl;
  Impl* m_pImpl;
};
typedef OdSmartPtr<OdDbIdMapping> OdDbIdMappingPtr;

class KIT_EXPORT OdDbIdMappingIter : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbIdMappingIter);

public:
  virtual void start() = 0;
  virtual bool getMap(OdDbIdPair& idPair) = 0;
  virtual bool next() = 0;
  virtual bool done() = 0;
};
