/*
 * Answers questions about an id, and opens its object, by reading the stub the id points to. A
 * null id gives false, a null pointer or an empty handle instead of failing. Both
 * pointer-returning opens go through the first openObject, which decides by result code; one drops
 * the code and returns null, the other throws it.
 */
#include "DbDatabaseImpl.h"

#include <kit/DbObjectId.h>

const OdDbObjectId OdDbObjectId::kNull;

bool OdDbObjectId::isValid() const
{
  return m_id && m_id->m_pDb && !(m_id->m_flags & OdDbStub::kDeleting);
}

bool OdDbObjectId::isErased() const { return m_id && m_id->isErased(); }

// An object with its own flags clear still counts as erased when an owner above it is erased, such
// as a line in an erased block.
bool OdDbObjectId::isEffectivelyErased() const
{
  // Owner chains are short; a cycle (a damaged drawing) ends the walk.
  OdDbStub* s = m_id;
  for (int depth = 0; s && depth < 256; ++depth)
  {
    if (s->isErased())
      return true;
    // Without a resident object there is no owner to follow, so the answer is false.
    if (!s->m_pObject)
      return false;
    s = s->m_pObject->ownerId();
  }
  return false;
}

bool OdDbObjectId::isResident() const { return m_id && m_id->m_pObject; }

OdRxClass* OdDbObjectId::objectClass() const { return m_id && m_id->m_pObject ? m_id->m_pObject->isA() : nullptr; }

OdDbHandle OdDbObjectId::getHandle() const { return m_id ? m_id->m_handle : OdDbHandle(); }

OdDbDatabase* OdDbObjectId::database() const { return m_id ? m_id->m_pDb : nullptr; }

bool OdDbObjectId::operator<(const OdDbObjectId& id) const
{
  // Handles decide first; ids of two databases may both have handle 1F, and then the stub
  // addresses keep them distinct in a sorted container.
  const OdUInt64 a = getHandle(), b = id.getHandle();
  if (a != b)
    return a < b;
  return std::less<OdDbStub*>()(m_id, id.m_id);
}

OdResult OdDbObjectId::openObject(OdDbObjectPtr& pObj, OdDb::OpenMode openMode, bool openErased) const
{
  // Let go first, so that a refused open leaves the caller with null and not the previous object.
  pObj.release();
  if (!m_id)
    return eNullObjectId;
  if (openMode != OdDb::kForRead && openMode != OdDb::kForWrite && openMode != OdDb::kForNotify)
    return eInvalidOpenState;
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(m_id->m_pDb);
  OdDbObject* obj = m_id->m_pObject;
  if (!obj || !db || db->isClosing() || (m_id->m_flags & OdDbStub::kDeleting))
    return ePermanentlyErased;
  if (m_id->isErased() && !openErased)
    return eWasErased;
  // While an object sends its close notices it can be opened for read or notify, but not for
  // write.
  if (openMode == OdDb::kForWrite && (OdDbObjectImpl::flags(obj) & OdDbObjectImpl::kNotifying))
    return eWasNotifying;
  pObj = OdDbObjectImpl::open(obj, openMode);
  return eOk;
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode openMode, bool openErased) const
{
  OdDbObjectPtr p;
  openObject(p, openMode, openErased);
  return p;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode openMode, bool openErased) const
{
  OdDbObjectPtr p;
  const OdResult res = openObject(p, openMode, openErased);
  if (res != eOk)
    throw OdError(res);
  return p;
}
