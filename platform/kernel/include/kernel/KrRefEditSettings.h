// The state of one in-place edit of a block or external reference: which
// block is edited, its offset, and the objects the edit works on, added,
// changed, erased or took back.
#pragma once

#include <kernel/KrHistoryStack.h>

#include <kit/DbHandle.h>
#include <kit/DbObjectId.h>
#include <kit/GeVector3d.h>

#include <map>
#include <set>

class OdDbObject;

class CKrRefEditSettings : public CKrHistoryItem
{
public:
  typedef std::set<OdDbObjectId> IdSet;

  // The block being edited, and the block of the external reference when an
  // external reference is edited (null otherwise).
  OdDbObjectId GetBlockId() const { return m_blockId; }
  void SetBlockId(const OdDbObjectId& id) { m_blockId = id; }
  OdDbObjectId GetXrefBlockId() const { return m_xrefBlockId; }
  void SetXrefBlockId(const OdDbObjectId& id) { m_xrefBlockId = id; }
  bool IsXref() const { return !m_xrefBlockId.isNull(); }

  const OdGeVector3d& GetBaseTranslation() const { return m_baseTranslation; }
  void SetBaseTranslation(const OdGeVector3d& translation) { m_baseTranslation = translation; }

  // Takes the object into the working set; added marks it as made by the edit.
  void AppendObject(const OdDbObject* object, bool added);
  void RemoveObject(const OdDbObjectId& id);
  // Notes a change of an object of the working set.
  void ObjectModified(const OdDbObject* object);
  // Erased true notes an erase, false takes it back.
  void ObjectErased(const OdDbObject* object, bool erased);
  // Undo took back an object the edit had added.
  void ObjectUnAppended(const OdDbObject* object);

  const IdSet& GetWorkingSet() const { return m_workingSet; }
  const IdSet& GetAppended() const { return m_appended; }
  const IdSet& GetModified() const { return m_modified; }
  const IdSet& GetErased() const { return m_erased; }

  // The handles of the edited copies mapped to the handles of their originals.
  std::map<OdDbHandle, OdDbHandle>& GetHandleMap() { return m_handleMap; }
  const std::map<OdDbHandle, OdDbHandle>& GetHandleMap() const { return m_handleMap; }

  // Locks the reference against other changes while the edit runs.
  void LockXRef(bool lock) { m_xrefLocked = lock; }
  bool IsXRefLocked() const { return m_xrefLocked; }

private:
  OdDbObjectId m_blockId;
  OdDbObjectId m_xrefBlockId;
  OdGeVector3d m_baseTranslation;
  IdSet m_workingSet;
  IdSet m_appended;
  IdSet m_modified;
  IdSet m_erased;
  std::map<OdDbHandle, OdDbHandle> m_handleMap;
  bool m_xrefLocked = false;
};
