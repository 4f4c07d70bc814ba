// OdDbObject: identity, open state, erasing, reactors and notices.
#include "DbDatabaseImpl.h"

#include <kit/DbObject.h>
#include <kit/KrExtensions.h>

ODDB_DEFINE_RTTI(OdDbObject, OdRxObject, nullptr, L"AcDbObject", L"", L"")
OdRxObjectPtr OdDbObject::pseudoConstructor() { return OdRxObjectPtr(); }

namespace
{
// Read < write; notify is the weakest mode.
int strength(OdUInt32 modeBits)
{
  switch (modeBits)
  {
  case 1: return 2;
  case 2: return 3;
  case 3: return 1;
  default: return 0;
  }
}

OdUInt32 modeBits(OdDb::OpenMode mode)
{
  switch (mode)
  {
  case OdDb::kForRead: return 1;
  case OdDb::kForWrite: return 2;
  case OdDb::kForNotify: return 3;
  default: return 0;
  }
}
}

// --- OdDbObjectImpl ---

OdDbObjectExtras& OdDbObjectImpl::makeExtras(const OdDbObject* p)
{
  OdDbObject* self = const_cast<OdDbObject*>(p);
  if (!self->m_pExtras)
    self->m_pExtras = new OdDbObjectExtras;
  return *self->m_pExtras;
}

void OdDbObjectImpl::setMode(OdDbObject* p, OdDb::OpenMode mode)
{
  p->m_flags = (p->m_flags & ~OdUInt32(kModeMask)) | modeBits(mode);
}

OdDbObjectPtr OdDbObjectImpl::open(OdDbObject* p, OdDb::OpenMode mode)
{
  OdDbObjectPtr result(p);
  const OdUInt32 current = p->m_flags & kModeMask;
  if (current == 0)
  {
    setMode(p, mode);
    if (!(p->m_flags & kHoldsDatabase))
    {
      p->m_flags |= kHoldsDatabase;
      p->database()->addRef();
    }
    p->subOpen(mode);
  }
  else if (strength(modeBits(mode)) > strength(current))
    setMode(p, mode);
  return result;
}

void OdDbObjectImpl::close(OdDbObject* p)
{
  OdUInt32& f = p->m_flags;
  f |= kNotifying;
  setMode(p, OdDb::kForNotify);
  // Closing happens in release(): nothing may escape from here.
  try
  {
    p->subClose();
    OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(p->database());
    if (f & kModifiedXData)
      notify(p, [p](auto* r) { r->modifiedXData(p); });
    if (f & kModified)
    {
      notify(p, [p](auto* r) { r->modified(p); });
      if (db)
        db->fireModified(p);
      if (CKrDbExtension* pHook = GetKrDbExtension())
        pHook->OnObjectModified(p->database(), p);
    }
    const OdDbObjectId id = p->objectId();
    notify(p, [&id](auto* r) { r->objectClosed(id); });
  }
  catch (...)
  {
  }
  f &= ~OdUInt32(kNotifying | kModified | kModifiedXData | kNewObject);
  if (p->m_nRefs > 1)
  {
    // A notice kept a pointer: the object stays open for that holder.
    setMode(p, OdDb::kForRead);
    return;
  }
  setMode(p, OdDb::kNotOpen);
  OdDbDatabase* db = nullptr;
  if (f & kHoldsDatabase)
  {
    f &= ~OdUInt32(kHoldsDatabase);
    db = p->database();
  }
  if (db)
    db->release(); // may end the database, and this object with it
}

void OdDbObjectImpl::sayGoodbye(OdDbObject* p)
{
  if (p->m_flags & kGoodbyeSent)
    return;
  p->m_flags |= kGoodbyeSent;
  if (CKrDbExtension* pHook = GetKrDbExtension())
  {
    try
    {
      pHook->OnObjectAboutToDestroy(p->database(), p);
    }
    catch (...)
    {
    }
  }
  OdDbObjectExtras* ex = p->m_pExtras;
  if (!ex || ex->m_transient.isEmpty())
    return;
  OdDbObjectReactorArray reactors = ex->m_transient;
  for (OdDbObjectReactor* r : reactors)
  {
    try
    {
      r->goodbye(p);
    }
    catch (...)
    {
    }
  }
}

void OdDbObjectImpl::fireErased(OdDbObject* p, bool erasing)
{
  notify(p, [p, erasing](auto* r) { r->erased(p, erasing); });
  if (OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(p->database()))
    db->fireErased(p, erasing);
}

void OdDbObjectImpl::fireUnappended(OdDbObject* p, bool unappended)
{
  if (unappended)
    notify(p, [p](auto* r) { r->unappended(p); });
  else
    notify(p, [p](auto* r) { r->reappended(p); });
  if (OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(p->database()))
    db->fireUnappended(p, unappended);
}

void OdDbObjectImpl::beginModify(OdDbObject* p)
{
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(p->m_pStub->m_pDb);
  ++db->m_modifications;
  if (p->m_flags & kModified)
    return;
  // Set first: a reactor that changes the object must not announce it again.
  p->m_flags |= kModified;
  notify(p, [p](auto* r) { r->openedForModify(p); });
  db->fireOpenedForModify(p);
}

void OdDbObjectImpl::fireModifyUndone(OdDbObject* p)
{
  notify(p, [p](auto* r) { r->modifyUndone(p); });
}

void OdDbObjectImpl::moveXData(OdDbObject* from, OdDbObject* to)
{
  OdDbObjectExtras* src = from->m_pExtras;
  if (src && !src->m_xdata.empty())
    makeExtras(to).m_xdata = src->m_xdata;
  else if (to->m_pExtras)
    to->m_pExtras->m_xdata.clear();
}

void OdDbObjectImpl::swapXData(OdDbObject* a, OdDbObject* b)
{
  makeExtras(a).m_xdata.swap(makeExtras(b).m_xdata);
}

// --- OdDbObject ---

OdDbObject::OdDbObject() = default;

OdDbObject::~OdDbObject() { delete m_pExtras; }

void OdDbObject::addRef() { ++m_nRefs; }

void OdDbObject::release()
{
  const long n = --m_nRefs;
  if (n == 0)
  {
    m_nRefs = 1; // goodbye may make and drop pointers to the object
    OdDbObjectImpl::sayGoodbye(this);
    delete this;
    return;
  }
  if (n == 1 && m_pStub && (m_flags & OdDbObjectImpl::kModeMask) != 0 && !(m_flags & OdDbObjectImpl::kNotifying))
    OdDbObjectImpl::close(this);
}

long OdDbObject::numRefs() const { return m_nRefs; }

OdDbObjectId OdDbObject::objectId() const { return OdDbObjectId(m_pStub); }

void OdDbObject::setOwnerId(OdDbObjectId ownerId)
{
  assertWriteEnabled();
  m_ownerId = ownerId;
}

OdDbDatabase* OdDbObject::database() const
{
  if (m_pStub)
    return m_pStub->m_pDb;
  return m_pExtras ? m_pExtras->m_pDbHint : nullptr;
}

void OdDbObject::setDatabaseHint(OdDbDatabase* pDb)
{
  if (pDb || m_pExtras)
    OdDbObjectImpl::makeExtras(this).m_pDbHint = pDb;
}

OdDbHandle OdDbObject::getDbHandle() const { return m_pStub ? m_pStub->m_handle : OdDbHandle(); }

OdDb::OpenMode OdDbObject::openMode() const
{
  if (!m_pStub)
    return OdDb::kForWrite;
  switch (m_flags & OdDbObjectImpl::kModeMask)
  {
  case 1: return OdDb::kForRead;
  case 2: return OdDb::kForWrite;
  case 3: return OdDb::kForNotify;
  default: return OdDb::kNotOpen;
  }
}

bool OdDbObject::isReadEnabled() const { return openMode() != OdDb::kNotOpen; }
bool OdDbObject::isWriteEnabled() const { return openMode() == OdDb::kForWrite; }
bool OdDbObject::isNotifyEnabled() const { return openMode() == OdDb::kForNotify || isNotifying(); }
bool OdDbObject::isNotifying() const { return (m_flags & OdDbObjectImpl::kNotifying) != 0; }
bool OdDbObject::isModified() const { return (m_flags & OdDbObjectImpl::kModified) != 0; }
bool OdDbObject::isModifiedXData() const { return (m_flags & OdDbObjectImpl::kModifiedXData) != 0; }
bool OdDbObject::isNewObject() const { return (m_flags & OdDbObjectImpl::kNewObject) != 0; }
bool OdDbObject::isUndoing() const { return (m_flags & OdDbObjectImpl::kUndoing) != 0; }
bool OdDbObject::isErased() const { return m_pStub && m_pStub->isErased(); }

void OdDbObject::assertReadEnabled() const
{
  if (!isReadEnabled())
    throw OdError(eNotOpenForRead);
}

void OdDbObject::assertNotifyEnabled() const
{
  if (!isReadEnabled())
    throw OdError(eNotOpenForRead);
}

void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
  if (!m_pStub)
  {
    if (recordModified)
      m_flags |= OdDbObjectImpl::kModified;
    return;
  }
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(m_pStub->m_pDb);
  if (recordModified)
    OdDbObjectImpl::beginModify(this);
  db->recordObjectChange(this, autoUndo);
}

void OdDbObject::upgradeOpen()
{
  if (!m_pStub)
    return;
  if (isNotifying())
    throw OdError(eWasNotifying);
  if (openMode() == OdDb::kNotOpen)
    throw OdError(eNotOpenForRead);
  OdDbObjectImpl::setMode(this, OdDb::kForWrite);
}

void OdDbObject::downgradeOpen()
{
  if (!m_pStub || openMode() != OdDb::kForWrite)
    return;
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(m_pStub->m_pDb);
  if (m_flags & OdDbObjectImpl::kModifiedXData)
    OdDbObjectImpl::notify(this, [this](auto* r) { r->modifiedXData(this); });
  if (m_flags & OdDbObjectImpl::kModified)
  {
    OdDbObjectImpl::notify(this, [this](auto* r) { r->modified(this); });
    db->fireModified(this);
  }
  m_flags &= ~OdUInt32(OdDbObjectImpl::kModified | OdDbObjectImpl::kModifiedXData);
  OdDbObjectImpl::setMode(this, OdDb::kForRead);
}

void OdDbObject::upgradeFromNotify(bool& wasWritable)
{
  wasWritable = isWriteEnabled();
  if (!wasWritable)
    upgradeOpen();
}

void OdDbObject::downgradeToNotify(bool wasWritable)
{
  if (m_pStub && !wasWritable && openMode() == OdDb::kForWrite)
    OdDbObjectImpl::setMode(this, OdDb::kForNotify);
}

void OdDbObject::disableUndoRecording(bool disable)
{
  if (disable)
    m_flags |= OdDbObjectImpl::kUndoDisabled;
  else
    m_flags &= ~OdUInt32(OdDbObjectImpl::kUndoDisabled);
}

bool OdDbObject::isUndoRecordingDisabled() const { return (m_flags & OdDbObjectImpl::kUndoDisabled) != 0; }

void OdDbObject::applyPartialUndo(OdDbDwgFiler*, OdRxClass* pClass)
{
  throw OdError(OdString(L"No partial undo of the class ") + (pClass ? pClass->name() : OdString(L"(none)")) +
                    L" for " + isA()->name(),
                eNotApplicable);
}

OdResult OdDbObject::erase(bool erasing)
{
  if (!m_pStub)
    throw OdError(eNotInDatabase);
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  if (((m_pStub->m_flags & OdDbStub::kErased) != 0) == erasing)
    return eOk;
  const OdResult veto = subErase(erasing);
  if (veto != eOk)
    return veto;
  // Undo keeps the flag alone: the object is neither written out nor read back.
  OdDbObjectImpl::beginModify(this);
  OdDbDatabaseImpl::get(m_pStub->m_pDb)->recordErase(this);
  if (erasing)
    m_pStub->m_flags |= OdDbStub::kErased;
  else
    m_pStub->m_flags &= ~OdUInt32(OdDbStub::kErased);
  OdDbObjectImpl::fireErased(this, erasing);
  return eOk;
}

OdResult OdDbObject::subErase(bool) { return eOk; }

void OdDbObject::handOverTo(OdDbObject* pNewObject, bool keepXData, bool keepExtDict)
{
  if (!pNewObject)
    throw OdError(eNullObjectPointer);
  if (pNewObject == this)
    throw OdError(eSelfReference);
  if (!m_pStub)
    throw OdError(eNotInDatabase);
  if (pNewObject->isDBRO())
    throw OdError(eAlreadyInDb);
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  pNewObject->m_ownerId = m_ownerId;
  if (keepXData)
    OdDbObjectImpl::moveXData(this, pNewObject);
  if (m_pExtras)
  {
    OdDbObjectExtras& to = OdDbObjectImpl::makeExtras(pNewObject);
    to.m_persistent = m_pExtras->m_persistent;
    if (keepExtDict)
      to.m_extDict = m_pExtras->m_extDict;
  }
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(m_pStub->m_pDb);
  db->handOver(m_pStub, this, pNewObject, true);
  pNewObject->m_flags |= OdDbObjectImpl::kModified;
}

void OdDbObject::swapIdWith(OdDbObjectId otherId, bool swapXdata, bool swapExtDict)
{
  if (!m_pStub)
    throw OdError(eNotInDatabase);
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbStub* other = otherId;
  if (!other || other == m_pStub)
    throw OdError(eInvalidInput);
  if (other->m_pDb != m_pStub->m_pDb)
    throw OdError(eWrongDatabase);
  OdDbObjectPtr pOther = otherId.safeOpenObject(OdDb::kForWrite, true);
  assertWriteEnabled();
  pOther->assertWriteEnabled();
  OdDbDatabaseImpl* db = OdDbDatabaseImpl::get(m_pStub->m_pDb);
  db->swapIds(m_pStub, other, swapXdata, swapExtDict, true);
  OdDbDatabase* pDb = db->database();
  db->fireTransaction([this, &pOther, pDb](OdDbTransactionReactor* r) { r->objectIdSwapped(this, pOther, pDb); });
}

// --- Display node ---

OdGsCache* OdDbObject::gsNode() const { return m_pExtras ? m_pExtras->m_gsNode : nullptr; }

void OdDbObject::setGsNode(OdGsCache* pNode) const
{
  if (pNode || m_pExtras)
    OdDbObjectImpl::makeExtras(this).m_gsNode = pNode;
}

// --- Reactors ---

void OdDbObject::addReactor(OdDbObjectReactor* pReactor) const
{
  if (!pReactor)
    throw OdError(eNullObjectPointer);
  OdDbObjectExtras& ex = OdDbObjectImpl::makeExtras(this);
  OdDbObjectReactorPtr p(pReactor);
  if (!ex.m_transient.contains(p))
    ex.m_transient.append(p);
}

void OdDbObject::removeReactor(OdDbObjectReactor* pReactor) const
{
  if (m_pExtras && pReactor)
    m_pExtras->m_transient.remove(OdDbObjectReactorPtr(pReactor));
}

OdDbObjectReactorArray OdDbObject::getTransientReactors() const
{
  return m_pExtras ? m_pExtras->m_transient : OdDbObjectReactorArray();
}

void OdDbObject::addPersistentReactor(const OdDbObjectId& reactorId)
{
  if (reactorId.isNull())
    throw OdError(eNullObjectId);
  if (hasPersistentReactor(reactorId))
    return;
  assertWriteEnabled();
  OdDbObjectImpl::makeExtras(this).m_persistent.append(reactorId);
}

void OdDbObject::removePersistentReactor(const OdDbObjectId& reactorId)
{
  if (!hasPersistentReactor(reactorId))
    return;
  assertWriteEnabled();
  m_pExtras->m_persistent.remove(reactorId);
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& reactorId) const
{
  return m_pExtras && m_pExtras->m_persistent.contains(reactorId);
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const
{
  return m_pExtras ? m_pExtras->m_persistent : OdDbObjectIdArray();
}

OdDbObjectReactor* OdDbObjectReactor::findReactor(const OdDbObject* pObject, const OdRxClass* pKeyClass)
{
  if (!pObject || !pKeyClass)
    return nullptr;
  OdDbObjectExtras* ex = OdDbObjectImpl::extras(pObject);
  if (!ex)
    return nullptr;
  for (OdDbObjectReactor* r : ex->m_transient)
    if (r->isKindOf(pKeyClass))
      return r;
  return nullptr;
}

// --- Hooks and notices as a persistent reactor ---

void OdDbObject::subOpen(OdDb::OpenMode) {}
void OdDbObject::subClose() {}
void OdDbObject::cancelled(const OdDbObject*) {}
void OdDbObject::copied(const OdDbObject*, const OdDbObject*) {}
void OdDbObject::erased(const OdDbObject*, bool) {}
void OdDbObject::goodbye(const OdDbObject*) {}
void OdDbObject::openedForModify(const OdDbObject*) {}
void OdDbObject::modified(const OdDbObject*) {}
void OdDbObject::subObjModified(const OdDbObject*, const OdDbObject*) {}
void OdDbObject::modifyUndone(const OdDbObject*) {}
void OdDbObject::modifiedXData(const OdDbObject*) {}
void OdDbObject::unappended(const OdDbObject*) {}
void OdDbObject::reappended(const OdDbObject*) {}
void OdDbObject::objectClosed(const OdDbObjectId&) {}
