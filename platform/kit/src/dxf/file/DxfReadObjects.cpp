// The OBJECTS section, and what the reader does with the groups of every
// object: its handle and owner, its fields filed in, its place in the database.
#include "DxfFileReader.h"

#include "db/core/DbDatabaseImpl.h"
#include "db/entities/DbEntityFileNames.h"

#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/OdError.h>

namespace dxfread
{
OdUInt64 Reader::handleOfObject(bool dimStyle, bool& bad) const
{
  bad = false;
  for (size_t i = 0; i < m_count; ++i)
  {
    const int code = m_groups[i].code();
    if (code == (dimStyle ? 105 : 5))
    {
      OdUInt64 h = 0;
      if (m_groups[i].storage() == OdDxfGroup::kText && m_groups[i].getHandle(h) && h != 0)
        return h;
      bad = true;
      return 0;
    }
  }
  return 0;
}

OdUInt64 Reader::ownerHandleOfGroups() const
{
  bool inBraces = false;
  for (size_t i = 0; i < m_count; ++i)
  {
    const OdDxfGroup& g = m_groups[i];
    if (g.code() == 102)
      inBraces = g.storage() == OdDxfGroup::kText && g.getString().getLength() > 0 && g.getString().getAt(0) == L'{';
    else if (g.code() == 330 && !inBraces)
    {
      OdUInt64 h = 0;
      return g.getHandle(h) && h ? h : 0;
    }
    else if (g.code() == 100)
      break;
  }
  return 0;
}

OdDbObjectId Reader::ownerOfObject() const
{
  const OdUInt64 h = ownerHandleOfGroups();
  return h ? m_pDb->getOdDbObjectId(OdDbHandle(h), true) : OdDbObjectId();
}

bool Reader::hasMarkers() const
{
  bool markers = false;
  for (size_t i = 0; i < m_count && !markers; ++i)
    markers = m_groups[i].code() == 100;
  return markers;
}

bool Reader::switchOfGroups(int code) const
{
  bool on = false;
  for (size_t i = 0; i < m_count; ++i)
    if (m_groups[i].code() == code && m_groups[i].storage() == OdDxfGroup::kInteger)
      on = m_groups[i].getInt64() != 0;
  return on;
}

OdInt64 Reader::flagsOfGroups() const
{
  for (size_t i = 0; i < m_count; ++i)
    if (m_groups[i].code() == 70 && m_groups[i].storage() == OdDxfGroup::kInteger)
      return m_groups[i].getInt64();
  return 0;
}

// Files the groups into the object; false when its class refused them.
bool Reader::fileInto(OdDbObject* pObject, bool entity)
{
  m_filer->startObject(m_groups.data(), m_groups.data() + m_count);
  const Traits& traits = traitsOf(pObject->isA());
  m_filer->setHandleCode(traits.dimStyle ? 105 : 5);
  const bool markers = hasMarkers();
  if (m_unversioned)
  {
    // an object of the later form keeps its groups for the later versions
    m_sawMarkers = m_sawMarkers || markers;
    m_filer->setVersion(markers ? OdDb::kDHL_CURRENT : OdDb::vAC09);
  }
  try
  {
    if (!markers && entity && !traits.proxyEntity)
    {
      if (!fileIntoR12(pObject))
        return false;
      keepOwnExtrusionReals(pObject);
      return true;
    }
    if (!markers && !traits.proxyObject && !traits.proxyEntity)
      m_filer->applyShape(shapeOf(pObject->isA()));
    if (pObject->dxfIn(m_filer) != eOk)
      return false;
    if (m_filer->anyUnread())
    {
      // common groups that a writer put after the entity's own subclass
      if (entity && !traits.proxyEntity && traits.entity)
        m_filer->readLeftGroups([pObject, this](int code) {
          OdDbEntityFileNames::readCommonGroup(static_cast<OdDbEntity*>(pObject), m_filer, code);
        });
      odDxfSetKeptGroups(pObject, m_filer->unreadGroups());
    }
    else
      odDxfSetKeptGroups(pObject, nullptr);
    if (entity && !traits.proxyEntity)
      keepOwnExtrusionReals(pObject);
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

// The reals of an entity of its own extrusion, kept with it (see
// OdDxfKeptGroups::Reals; the reals it writes are noted after reading).
void Reader::keepOwnExtrusionReals(OdDbObject* pObject)
{
  std::vector<std::pair<int, double>> file = m_filer->ownExtrusionReals();
  if (file.empty())
    return;
  m_pOwnReals->store(true, std::memory_order_relaxed);
  const std::shared_ptr<const OdDxfKeptGroups> kept = odDxfKeptGroups(pObject);
  auto copy = kept ? std::make_shared<OdDxfKeptGroups>(*kept) : std::make_shared<OdDxfKeptGroups>();
  if (!kept)
    copy->r12 = m_filer->isR12();
  auto reals = std::make_shared<OdDxfKeptGroups::Reals>();
  reals->file = std::move(file);
  copy->reals = std::move(reals);
  odDxfSetKeptGroups(pObject, std::move(copy));
}

// An entity of the release 12 form: its fields, then its extended data.
bool Reader::fileIntoR12(OdDbObject* pObject)
{
  if (pObject->dxfInFields_R12(m_filer) != eOk)
    return false;
  while (!m_filer->atEndOfObject() && !m_filer->atExtendedData())
    m_filer->nextItem();
  OdResBufPtr head, tail;
  while (!m_filer->atEndOfObject())
  {
    OdResBufPtr rb = m_filer->nextRb();
    if (rb.isNull())
      break;
    if (head.isNull())
      head = rb;
    else
      tail->setNext(rb);
    tail = rb;
  }
  if (!head.isNull() && head->restype() == 1001)
  {
    try
    {
      pObject->setXData(head);
    }
    catch (const OdError&)
    {
    }
  }
  return true;
}

OdDbObjectPtr Reader::fileIn(const OdString& type, bool entity, OdRxClass* cls, const OdDbObjectId& ownerHint)
{
  OdDbObjectPtr pObject = makeObject(type, entity, cls);
  if (!ownerHint.isNull())
    pObject->setOwnerId(ownerHint);
  if (fileInto(pObject, entity))
    return pObject;
  // what the class cannot read is kept whole
  if (m_pAudit)
    report(type, where(m_typePos) + L": fields the class does not accept", L"kept as a proxy");
  pObject = makeObject(type, entity, nullptr);
  if (!ownerHint.isNull())
    pObject->setOwnerId(ownerHint);
  if (!fileInto(pObject, entity))
    fail(eBadDxfFile, OdString(L"cannot read \"") + type + L"\"", m_typePos);
  return pObject;
}

OdDbObjectId Reader::add(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle, bool badHandle)
{
  OdDbDatabaseImpl* impl = m_pDb->impl();
  if (handle >= kOdDbHandleCeiling)
    return addRenumbered(pObject, ownerId, handle);
  if (handle)
  {
    OdDbStub* stub = impl->findStub(handle);
    // a handle the seed gave out, below the file's handles: that object moves on
    if (stub && stub->m_pObject && (stub->m_flags & OdDbStub::kHandleGiven))
      impl->moveToNewHandle(stub);
    else if (stub && stub->m_pObject)
    {
      needsRecovery(OdString(L"duplicate handle ") + OdDbHandle(handle).ascii(), m_typePos);
      report(pObject->isA()->name(), where(m_typePos) + L": duplicate handle " + OdDbHandle(handle).ascii(),
             L"new handle");
      handle = 0;
    }
  }
  else if (badHandle || (!m_r12 && m_sawVersion))
    report(pObject->isA()->name(), where(m_typePos) + L": missing or empty handle", L"new handle");
  if (!handle && m_seed && impl->m_seed < m_seed)
    m_pDb->setHANDSEED(OdDbHandle(m_seed));
  return m_pDb->addOdDbObject(pObject, ownerId, OdDbHandle(handle));
}

// An object whose handle leaves no room for the handles after it gets a new
// one; what names its old handle, before or after it, finds it still.
OdDbObjectId Reader::addRenumbered(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle)
{
  const OdString text = OdDbHandle(handle).ascii();
  needsRecovery(L"handle " + text + L" leaves no room for the handles after it", m_typePos);
  OdDbDatabaseImpl* impl = m_pDb->impl();
  OdDbStub* stub = impl->findStub(handle);
  if (stub && stub->m_pObject)
  {
    report(pObject->isA()->name(), where(m_typePos) + L": duplicate handle " + text, L"new handle");
    return m_pDb->addOdDbObject(pObject, ownerId);
  }
  if (!stub)
    stub = impl->newStub(handle);
  impl->renumber(stub);
  report(pObject->isA()->name(), where(m_typePos) + L": handle " + text + L" leaves no room for the handles after it",
         L"new handle " + stub->m_handle.ascii());
  return m_pDb->addOdDbObject(pObject, ownerId, stub->m_handle);
}

void Reader::readObjects()
{
  eachObjectOfSection([this](const OdString& type) {
    bool bad = false;
    const OdUInt64 handle = handleOfObject(false, bad);
    OdRxClass* cls = chooseClass(type, false);
    OdDbObjectPtr p = fileIn(type, false, cls, OdDbObjectId());
    const OdDbObjectId id = add(p, OdDbObjectId(), handle, bad);
    if (!m_sawNod)
    {
      m_sawNod = true;
      if (p->isKindOf(OdDbDictionary::desc()))
        OdDbDatabaseObjects::setNamedObjectsDictionaryId(m_pDb, id);
    }
  });
}
} // namespace dxfread
