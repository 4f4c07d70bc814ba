// Dimension associativity objects and their object snap point references.
#include <kit/DbDimAssoc.h>
#include <kit/DbFiler.h>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbOsnapPointRef, OdRxObject, OdRxObjectImpl<OdDbOsnapPointRef>, L"", L"")
ODDB_DEFINE_MEMBERS(OdDbDimAssoc, OdDbObject, L"AcDbDimAssoc", L"DIMASSOC", L"")

OdDbOsnapPointRefPtr OdDbOsnapPointRef::createObject()
{
  return OdDbOsnapPointRefPtr(static_cast<OdDbOsnapPointRef*>(new OdRxObjectImpl<OdDbOsnapPointRef>()),
                              kOdRxObjAttach);
}

void OdDbOsnapPointRef::copyFrom(const OdRxObject* pSource)
{
  const OdDbOsnapPointRef* pRef = pSource ? OdDbOsnapPointRef::cast(pSource).get() : nullptr;
  if (!pRef)
    throw OdError(eNotThatKindOfClass);
  m_mode = pRef->m_mode;
  m_point = pRef->m_point;
  m_nearParam = pRef->m_nearParam;
  m_main = pRef->m_main;
  m_intersect = pRef->m_intersect;
}

namespace
{
void checkIndex(int index)
{
  if (index < 0 || index >= OdDbDimAssoc::kMaxPointRefs)
    throw OdError(eInvalidIndex);
}

const wchar_t kRefMarker[] = L"AcDbOsnapPointRef";
}

OdDbObjectId OdDbDimAssoc::dimObjId() const
{
  assertReadEnabled();
  return m_dimId;
}

void OdDbDimAssoc::setDimObjId(const OdDbObjectId& dimId)
{
  assertWriteEnabled();
  m_dimId = dimId;
}

const OdDbOsnapPointRef* OdDbDimAssoc::pointRef(int index) const
{
  checkIndex(index);
  assertReadEnabled();
  return m_refs[index].get();
}

void OdDbDimAssoc::setPointRef(int index, const OdDbOsnapPointRef* pRef)
{
  checkIndex(index);
  assertWriteEnabled();
  if (!pRef)
  {
    m_refs[index].release();
    return;
  }
  OdDbOsnapPointRefPtr copy = OdDbOsnapPointRef::createObject();
  copy->copyFrom(pRef);
  m_refs[index] = copy;
}

OdInt32 OdDbDimAssoc::assocFlag() const
{
  assertReadEnabled();
  OdInt32 flags = 0;
  for (int i = 0; i < kMaxPointRefs; ++i)
    if (!m_refs[i].isNull())
      flags |= OdInt32(1) << i;
  return flags;
}

bool OdDbDimAssoc::isTransSpatial() const
{
  assertReadEnabled();
  return m_transSpatial;
}

void OdDbDimAssoc::setTransSpatial(bool value)
{
  assertWriteEnabled();
  m_transSpatial = value;
}

OdInt16 OdDbDimAssoc::rotatedDimType() const
{
  assertReadEnabled();
  return m_rotatedType;
}

void OdDbDimAssoc::setRotatedDimType(OdInt16 type)
{
  assertWriteEnabled();
  m_rotatedType = type;
}

// The references follow the flags of group 90, one "1 AcDbOsnapPointRef"
// group each, in the order of their indexes.
OdResult OdDbDimAssoc::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbDimAssoc"))
    return eBadDxfSequence;
  m_dimId.setNull();
  for (OdDbOsnapPointRefPtr& p : m_refs)
    p.release();
  m_transSpatial = false;
  m_rotatedType = 0;
  OdInt32 flags = 0;
  int next = 0; // the index the next reference goes to
  OdDbOsnapPointRef* pRef = nullptr;
  bool inIntersect = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 1)
    {
      const OdString marker = pFiler->rdString();
      if (marker != kRefMarker)
        continue;
      while (next < kMaxPointRefs && flags && !(flags & (OdInt32(1) << next)))
        ++next;
      if (next >= kMaxPointRefs)
      {
        pRef = nullptr; // more references than indexes: left out
        continue;
      }
      m_refs[next] = OdDbOsnapPointRef::createObject();
      pRef = m_refs[next].get();
      inIntersect = false;
      ++next;
      continue;
    }
    if (!pRef)
    {
      switch (code)
      {
      case 330: m_dimId = pFiler->rdObjectId(); break;
      case 90: flags = pFiler->rdInt32(); break;
      case 70: m_transSpatial = pFiler->rdInt16() != 0; break;
      case 71: m_rotatedType = pFiler->rdInt16(); break;
      default: break;
      }
      continue;
    }
    switch (code)
    {
    case 72: pRef->setOsnapType(OdDb::OsnapMode(pFiler->rdInt16())); break;
    case 331: pRef->mainEntity().objectIds().push_back(pFiler->rdObjectId()); break;
    case 73: pRef->mainEntity().subentId().setType(OdDb::SubentType(pFiler->rdInt16())); break;
    case 91: pRef->mainEntity().subentId().setIndex(pFiler->rdInt32()); break;
    case 40: pRef->setNearPointParam(pFiler->rdDouble()); break;
    case 10:
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p);
      pRef->setPoint(p);
      break;
    }
    case 332:
      inIntersect = true;
      pRef->intersectEntity().objectIds().push_back(pFiler->rdObjectId());
      break;
    case 74:
      if (inIntersect)
        pRef->intersectEntity().subentId().setType(OdDb::SubentType(pFiler->rdInt16()));
      break;
    case 92:
      if (inIntersect)
        pRef->intersectEntity().subentId().setIndex(pFiler->rdInt32());
      break;
    case 75: pFiler->rdInt16(); break; // no nested last reference is kept
    default: break;
    }
  }
  return eOk;
}

void OdDbDimAssoc::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDimAssoc");
  pFiler->wrObjectId(330, m_dimId);
  pFiler->wrInt32(90, assocFlag());
  pFiler->wrInt16(70, OdInt16(m_transSpatial ? 1 : 0));
  pFiler->wrInt16(71, m_rotatedType);
  for (const OdDbOsnapPointRefPtr& p : m_refs)
  {
    if (p.isNull())
      continue;
    pFiler->wrString(1, kRefMarker);
    pFiler->wrInt16(72, OdInt16(p->osnapType()));
    for (const OdDbObjectId& id : p->mainEntity().objectIds())
      pFiler->wrObjectId(331, id);
    pFiler->wrInt16(73, OdInt16(p->mainEntity().subentId().type()));
    pFiler->wrInt32(91, OdInt32(p->mainEntity().subentId().index()));
    pFiler->wrDouble(40, p->nearPointParam());
    pFiler->wrPoint3d(10, p->point());
    if (!p->intersectEntity().objectIds().isEmpty())
    {
      for (const OdDbObjectId& id : p->intersectEntity().objectIds())
        pFiler->wrObjectId(332, id);
      pFiler->wrInt16(74, OdInt16(p->intersectEntity().subentId().type()));
      pFiler->wrInt32(92, OdInt32(p->intersectEntity().subentId().index()));
    }
    pFiler->wrInt16(75, 0);
  }
}
