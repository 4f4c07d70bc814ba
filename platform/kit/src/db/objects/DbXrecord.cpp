// OdDbXrecord: a chain of arbitrary groups, filed raw.
#include <kit/DbXrecord.h>

#include <vector>

ODDB_DEFINE_MEMBERS(OdDbXrecord, OdDbObject, L"AcDbXrecord", L"XRECORD", L"")

namespace
{
bool isAllowed(int code)
{
  if (code <= 0 || code > 1071 || code == 5 || code == 105 || code == 1001)
    return false;
  return OdDxfCode::_getType(code) != OdDxfCode::Unknown;
}

OdResBufPtr copyOf(const OdResBuf* rb)
{
  OdResBufPtr copy = OdResBuf::newRb(rb->restype());
  copy->copyFrom(rb);
  return copy;
}
}

struct OdDbXrecord::Impl
{
  std::vector<OdResBufPtr> items; // unlinked copies
  OdDb::DuplicateRecordCloning merge = OdDb::kDrcIgnore;
};

OdDbXrecord::OdDbXrecord() : m_pImpl(new Impl) {}

OdDbXrecord::~OdDbXrecord() { delete m_pImpl; }

OdResBufPtr OdDbXrecord::rbChain(OdDbDatabase*, OdResult* pStatus) const
{
  assertReadEnabled();
  if (pStatus)
    *pStatus = eOk;
  OdResBufPtr head, tail;
  for (const OdResBufPtr& rb : m_pImpl->items)
  {
    OdResBufPtr item = copyOf(rb);
    if (head.isNull())
      head = item;
    else
      tail->setNext(item);
    tail = item;
  }
  return head;
}

OdResult OdDbXrecord::setFromRbChain(const OdResBuf* pRb, OdDbDatabase*)
{
  std::vector<OdResBufPtr> items;
  for (const OdResBuf* rb = pRb; rb; rb = rb->next().get())
  {
    if (!isAllowed(rb->restype()))
      return eInvalidResBuf;
    items.push_back(copyOf(rb));
  }
  assertWriteEnabled();
  m_pImpl->items.swap(items);
  return eOk;
}

OdDb::DuplicateRecordCloning OdDbXrecord::mergeStyle() const
{
  assertReadEnabled();
  return m_pImpl->merge;
}

void OdDbXrecord::setMergeStyle(OdDb::DuplicateRecordCloning style)
{
  assertWriteEnabled();
  m_pImpl->merge = style;
}

OdUInt32 OdDbXrecord::numItems() const
{
  assertReadEnabled();
  return OdUInt32(m_pImpl->items.size());
}

OdResult OdDbXrecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbXrecord"))
    return eBadDxfSequence;
  Impl fresh;
  if (pFiler->currentGroupCode() == 280)
  {
    pFiler->nextItem();
    fresh.merge = OdDb::DuplicateRecordCloning(pFiler->rdInt16());
  }
  // Everything up to the end of the object (or its extended data) is data,
  // subclass markers and 102 groups included.
  while (!pFiler->atEndOfObject() && !pFiler->atExtendedData())
  {
    OdResBufPtr rb = pFiler->nextRb();
    if (rb.isNull())
      break;
    fresh.items.push_back(rb);
  }
  m_pImpl->items.swap(fresh.items);
  m_pImpl->merge = fresh.merge;
  return eOk;
}

void OdDbXrecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbXrecord");
  pFiler->wrInt16(280, OdInt16(m_pImpl->merge));
  for (const OdResBufPtr& rb : m_pImpl->items)
    pFiler->writeRb(rb);
}
