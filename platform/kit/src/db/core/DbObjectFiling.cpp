// OdDbObject: filing, extended data, copies and the extension dictionary.
#include "DbDatabaseImpl.h"

#include <algorithm>

#include <kit/DbMemoryFiler.h>
#include <kit/DbObject.h>

namespace
{
const OdUInt32 kMaxXDataSize = 16383;

OdDbExtensionDictionaryHooks& hooks()
{
  static OdDbExtensionDictionaryHooks h;
  return h;
}

bool isXDataCode(int code) { return code >= 1000 && code <= 1071; }

// The bytes an item takes in a drawing's extended data.
OdUInt32 xdataItemSize(const OdResBuf* rb)
{
  const int code = rb->restype();
  OdUInt32 size = 1; // the code
  switch (OdDxfCode::_getType(code))
  {
  case OdDxfCode::Name:
  case OdDxfCode::String:
  case OdDxfCode::LayerName:
    size += (code == 1002) ? 1 : 3 + OdUInt32(rb->getString().toUtf8().size());
    break;
  case OdDxfCode::Handle: size += 8; break;
  case OdDxfCode::BinaryChunk: size += 1 + rb->getBinaryChunk().size(); break;
  case OdDxfCode::Point: size += 24; break;
  case OdDxfCode::Double:
  case OdDxfCode::Angle: size += 8; break;
  case OdDxfCode::Integer16: size += 2; break;
  case OdDxfCode::Integer32: size += 4; break;
  default: break;
  }
  return size;
}

OdResBufPtr copyOf(const OdResBuf* rb)
{
  OdResBufPtr copy = OdResBuf::newRb(rb->restype());
  copy->copyFrom(rb);
  return copy;
}

// Splits a chain into applications: each a copy starting with its 1001 group.
typedef std::vector<std::pair<OdString, OdResBufPtr>> XDataList;
XDataList splitApplications(const OdResBuf* pRb, bool strict)
{
  XDataList apps;
  OdResBufPtr tail;
  for (const OdResBuf* rb = pRb; rb; rb = rb->next().get())
  {
    const int code = rb->restype();
    if (code == -3)
      continue;
    if (!isXDataCode(code))
    {
      if (strict)
        throw OdError(eInvalidResBuf);
      break;
    }
    if (code == 1001)
    {
      OdResBufPtr head = copyOf(rb);
      apps.emplace_back(rb->getString(), head);
      tail = head;
      continue;
    }
    if (apps.empty())
    {
      if (strict)
        throw OdError(eInvalidResBuf);
      continue;
    }
    OdResBufPtr item = copyOf(rb);
    tail->setNext(item);
    tail = item;
  }
  return apps;
}

OdUInt32 sizeOf(const XDataList& list)
{
  OdUInt32 size = 0;
  for (const auto& app : list)
    for (const OdResBuf* rb = app.second.get(); rb; rb = rb->next().get())
      size += xdataItemSize(rb);
  return size;
}

bool sameApp(const OdString& a, const OdString& b) { return a.iCompare(b) == 0; }

void wrItem(OdDbDwgFiler* pFiler, OdDbDxfMemoryFiler* pMem, int code)
{
  const OdDbDxfMemoryFiler::ItemKind kind = pMem->currentKind();
  pFiler->wrInt16(OdInt16(code));
  pFiler->wrUInt8(kind);
  switch (kind)
  {
  case OdDbDxfMemoryFiler::kText: pFiler->wrString(pMem->rdString()); break;
  case OdDbDxfMemoryFiler::kBool: pFiler->wrBool(pMem->rdBool()); break;
  case OdDbDxfMemoryFiler::kInt8: pFiler->wrInt8(pMem->rdInt8()); break;
  case OdDbDxfMemoryFiler::kInt16: pFiler->wrInt16(pMem->rdInt16()); break;
  case OdDbDxfMemoryFiler::kInt32: pFiler->wrInt32(pMem->rdInt32()); break;
  case OdDbDxfMemoryFiler::kInt64: pFiler->wrInt64(pMem->rdInt64()); break;
  case OdDbDxfMemoryFiler::kReal: pFiler->wrDouble(pMem->rdDouble()); break;
  case OdDbDxfMemoryFiler::kPoint2d:
  {
    OdGePoint2d p;
    pMem->rdPoint2d(p);
    pFiler->wrPoint2d(p);
    break;
  }
  case OdDbDxfMemoryFiler::kPoint3d:
  {
    OdGePoint3d p;
    pMem->rdPoint3d(p);
    pFiler->wrPoint3d(p);
    break;
  }
  case OdDbDxfMemoryFiler::kBinary:
  {
    OdBinaryData data;
    pMem->rdBinaryChunk(data);
    pFiler->wrBinaryChunk(data);
    break;
  }
  case OdDbDxfMemoryFiler::kHandle: pFiler->wrDbHandle(pMem->rdHandle()); break;
  case OdDbDxfMemoryFiler::kId:
  {
    const OdDbObjectId id = pMem->rdObjectId();
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::HardPointerId: pFiler->wrHardPointerId(id); break;
    case OdDxfCode::SoftOwnershipId: pFiler->wrSoftOwnershipId(id); break;
    case OdDxfCode::HardOwnershipId: pFiler->wrHardOwnershipId(id); break;
    default: pFiler->wrSoftPointerId(id); break;
    }
    break;
  }
  }
}

void rdItem(OdDbDwgFiler* pFiler, OdDbDxfMemoryFiler* pMem)
{
  const int code = pFiler->rdInt16();
  switch (pFiler->rdUInt8())
  {
  case OdDbDxfMemoryFiler::kText: pMem->wrString(code, pFiler->rdString()); break;
  case OdDbDxfMemoryFiler::kBool: pMem->wrBool(code, pFiler->rdBool()); break;
  case OdDbDxfMemoryFiler::kInt8: pMem->wrInt8(code, pFiler->rdInt8()); break;
  case OdDbDxfMemoryFiler::kInt16: pMem->wrInt16(code, pFiler->rdInt16()); break;
  case OdDbDxfMemoryFiler::kInt32: pMem->wrInt32(code, pFiler->rdInt32()); break;
  case OdDbDxfMemoryFiler::kInt64: pMem->wrInt64(code, pFiler->rdInt64()); break;
  case OdDbDxfMemoryFiler::kReal: pMem->wrDouble(code, pFiler->rdDouble()); break;
  case OdDbDxfMemoryFiler::kPoint2d: pMem->wrPoint2d(code, pFiler->rdPoint2d()); break;
  case OdDbDxfMemoryFiler::kPoint3d: pMem->wrPoint3d(code, pFiler->rdPoint3d()); break;
  case OdDbDxfMemoryFiler::kBinary:
  {
    OdBinaryData data;
    pFiler->rdBinaryChunk(data);
    pMem->wrBinaryChunk(code, data);
    break;
  }
  case OdDbDxfMemoryFiler::kHandle: pMem->wrHandle(code, pFiler->rdDbHandle()); break;
  case OdDbDxfMemoryFiler::kId:
    switch (OdDxfCode::_getType(code))
    {
    case OdDxfCode::HardPointerId: pMem->wrObjectId(code, pFiler->rdHardPointerId()); break;
    case OdDxfCode::SoftOwnershipId: pMem->wrObjectId(code, pFiler->rdSoftOwnershipId()); break;
    case OdDxfCode::HardOwnershipId: pMem->wrObjectId(code, pFiler->rdHardOwnershipId()); break;
    default: pMem->wrObjectId(code, pFiler->rdSoftPointerId()); break;
    }
    break;
  default: throw OdError(eInvalidFiler);
  }
}

// Reads the ids of a "{NAME" ... "}" group of 102 codes.
void readIdGroup(OdDbDxfFiler* pFiler, int idCode, OdDbObjectIdArray* ids, OdDbObjectId* single)
{
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 102)
      return; // "}"
    if (code == idCode)
    {
      const OdDbObjectId id = pFiler->rdObjectId();
      if (ids && !id.isNull())
        ids->append(id);
      if (single)
        *single = id;
    }
  }
}
}

void odDbSetExtensionDictionaryHooks(const OdDbExtensionDictionaryHooks& h) { hooks() = h; }

// --- Filing ---

OdResult OdDbObject::dxfIn(OdDbDxfFiler* pFiler)
{
  if (!pFiler)
    throw OdError(eNoInputFiler);
  assertWriteEnabled();
  const OdDb::FilerType type = pFiler->filerType();
  if ((type == OdDb::kUndoFiler || type == OdDb::kCopyFiler) && m_pExtras && !m_pExtras->m_xdata.empty())
  {
    m_pExtras->m_xdata.clear();
    m_flags |= OdDbObjectImpl::kModifiedXData;
  }
  const OdResult res = dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Groups that no class took are passed over up to the extended data.
  while (!pFiler->atEndOfObject() && !pFiler->atExtendedData())
    pFiler->nextItem();
  if (!pFiler->atExtendedData())
    return eOk;
  OdResBufPtr head, tail;
  while (!pFiler->atEndOfObject())
  {
    OdResBufPtr rb = pFiler->nextRb();
    if (rb.isNull())
      break;
    if (!isXDataCode(rb->restype()))
    {
      pFiler->pushBackItem();
      break;
    }
    if (head.isNull())
      head = rb;
    else
      tail->setNext(rb);
    tail = rb;
  }
  XDataList apps = splitApplications(head.get(), false);
  if (!apps.empty())
  {
    OdDbObjectImpl::makeExtras(this).m_xdata = std::move(apps);
    m_flags |= OdDbObjectImpl::kModifiedXData;
  }
  return eOk;
}

void OdDbObject::dxfOut(OdDbDxfFiler* pFiler) const
{
  if (!pFiler)
    throw OdError(eInvalidFiler);
  assertReadEnabled();
  dxfOutFields(pFiler);
  if (!m_pExtras || m_pExtras->m_xdata.empty())
    return;
  pFiler->writeXDataStart();
  for (const auto& app : m_pExtras->m_xdata)
    for (const OdResBuf* rb = app.second.get(); rb; rb = rb->next().get())
      pFiler->writeRb(rb);
}

OdResult OdDbObject::dxfInFields(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  if (pFiler->filerType() == OdDb::kCopyFiler)
    return eOk; // identity stays with each object
  OdDbObjectIdArray reactors;
  OdDbObjectId extDict;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 5:
      pFiler->rdHandle(); // the reader gives the handle to the database
      break;
    case 102:
    {
      const OdString group = pFiler->rdString();
      if (group == L"{ACAD_REACTORS")
        readIdGroup(pFiler, 330, &reactors, nullptr);
      else if (group == L"{ACAD_XDICTIONARY")
        readIdGroup(pFiler, 360, nullptr, &extDict);
      else if (group.getLength() > 0 && group.getAt(0) == L'{')
        readIdGroup(pFiler, -1, nullptr, nullptr);
      break;
    }
    case 330:
      m_ownerId = pFiler->rdObjectId();
      break;
    default:
      break;
    }
  }
  if (m_pExtras || !reactors.isEmpty() || !extDict.isNull())
  {
    OdDbObjectExtras& ex = OdDbObjectImpl::makeExtras(this);
    ex.m_persistent = reactors;
    ex.m_extDict = extDict;
  }
  return eOk;
}

void OdDbObject::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  assertReadEnabled();
  const OdDb::FilerType type = pFiler->filerType();
  if (type == OdDb::kCopyFiler)
    return;
  if ((type == OdDb::kFileFiler || type == OdDb::kBagFiler) && m_pStub)
    pFiler->wrHandle(5, m_pStub->m_handle);
  // A file gets no links to erased objects (they are not in it); other
  // filers (copies, undo) keep every link as it is.
  const bool toFile = pFiler->filerType() == OdDb::kFileFiler;
  auto inFile = [toFile](const OdDbObjectId& id) { return !toFile || (!id.isNull() && !id.isErased()); };
  if (m_pExtras && std::any_of(m_pExtras->m_persistent.begin(), m_pExtras->m_persistent.end(), inFile))
  {
    pFiler->wrString(102, L"{ACAD_REACTORS");
    for (const OdDbObjectId& id : m_pExtras->m_persistent)
      if (inFile(id))
        pFiler->wrObjectId(330, id);
    pFiler->wrString(102, L"}");
  }
  if (m_pExtras && !m_pExtras->m_extDict.isNull() && inFile(m_pExtras->m_extDict))
  {
    pFiler->wrString(102, L"{ACAD_XDICTIONARY");
    pFiler->wrObjectId(360, m_pExtras->m_extDict);
    pFiler->wrString(102, L"}");
  }
  pFiler->wrObjectId(330, m_ownerId);
}

OdResult OdDbObject::dxfInFields_R12(OdDbDxfFiler*) { return eOk; }

void OdDbObject::dxfOutFields_R12(OdDbDxfFiler*) const {}

void OdDbObject::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  assertReadEnabled();
  OdDbDxfMemoryFilerPtr mem = OdDbDxfMemoryFiler::createObject(pFiler->database(), pFiler->filerType());
  dxfOutFields(mem);
  mem->rewind();
  const OdUInt32 n = mem->numItems();
  pFiler->wrInt32(OdInt32(n));
  for (OdUInt32 i = 0; i < n; ++i)
    wrItem(pFiler, mem, mem->nextItem());
}

OdResult OdDbObject::dwgInFields(OdDbDwgFiler* pFiler)
{
  assertWriteEnabled();
  OdDbDxfMemoryFilerPtr mem = OdDbDxfMemoryFiler::createObject(pFiler->database(), pFiler->filerType());
  const OdInt32 n = pFiler->rdInt32();
  if (n < 0)
    return eInvalidFiler;
  for (OdInt32 i = 0; i < n; ++i)
    rdItem(pFiler, mem);
  mem->rewind();
  return dxfInFields(mem);
}

// --- Extended data ---

OdResBufPtr OdDbObject::xData(const OdString& regappName) const
{
  assertReadEnabled();
  if (!m_pExtras)
    return OdResBufPtr();
  OdResBufPtr head, tail;
  for (const auto& app : m_pExtras->m_xdata)
  {
    if (!regappName.isEmpty() && !sameApp(app.first, regappName))
      continue;
    for (const OdResBuf* rb = app.second.get(); rb; rb = rb->next().get())
    {
      OdResBufPtr item = copyOf(rb);
      if (head.isNull())
        head = item;
      else
        tail->setNext(item);
      tail = item;
    }
    if (!regappName.isEmpty())
      break;
  }
  return head;
}

void OdDbObject::setXData(const OdResBuf* pRb)
{
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  if (!pRb || pRb->restype() != 1001)
    throw OdError(eInvalidResBuf);
  XDataList given = splitApplications(pRb, true);
  XDataList result = m_pExtras ? m_pExtras->m_xdata : XDataList();
  for (auto& app : given)
  {
    auto it = result.begin();
    while (it != result.end() && !sameApp(it->first, app.first))
      ++it;
    const bool empty = app.second->next().isNull();
    if (it == result.end())
    {
      if (!empty)
        result.push_back(app);
    }
    else if (empty)
      result.erase(it);
    else
      it->second = app.second;
  }
  if (sizeOf(result) > kMaxXDataSize)
    throw OdError(eXdataSizeExceeded);
  assertWriteEnabled();
  OdDbObjectImpl::makeExtras(this).m_xdata = std::move(result);
  m_flags |= OdDbObjectImpl::kModifiedXData;
}

OdUInt32 OdDbObject::xDataSize() const { return m_pExtras ? sizeOf(m_pExtras->m_xdata) : 0; }

// --- Copies ---

OdRxObjectPtr OdDbObject::clone() const
{
  assertReadEnabled();
  OdRxObjectPtr made = isA()->create();
  OdDbObjectPtr copy = OdDbObject::cast(made);
  if (copy.isNull())
    throw OdError(eNotApplicable);
  copy->copyFrom(this);
  OdDbObjectImpl::notify(this, [this, &copy](auto* r) { r->copied(this, copy); });
  return OdRxObjectPtr(copy);
}

void OdDbObject::copyFrom(const OdRxObject* pSource)
{
  if (!pSource)
    throw OdError(eNullObjectPointer);
  OdDbObjectPtr source = OdDbObject::cast(pSource);
  if (source.isNull() || source->isA() != isA())
    throw OdError_NotThatKindOfClass(pSource->isA(), isA());
  if (source.get() == this)
    return;
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(source->database(), OdDb::kCopyFiler);
  source->dxfOut(filer);
  filer->rewind();
  const OdResult res = dxfIn(filer);
  if (res != eOk)
    throw OdError(res);
  const OdDbObjectExtras* ex = source->m_pExtras;
  if (ex && ex->m_fileGroups)
    OdDbObjectImpl::makeExtras(this).m_fileGroups = ex->m_fileGroups;
}

// --- Extension dictionary ---

OdDbObjectId OdDbObject::extensionDictionary() const
{
  return m_pExtras ? m_pExtras->m_extDict : OdDbObjectId();
}

void OdDbObject::createExtensionDictionary()
{
  if (!extensionDictionary().isNull())
    return;
  if (!m_pStub)
    throw OdError(eNotInDatabase);
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbObjectPtr dict;
  if (hooks().create)
    dict = hooks().create();
  else
    dict = OdDbObject::cast(odrxCreateObject(L"AcDbDictionary"));
  if (dict.isNull())
    throw OdError(OdString(L"No dictionary class for extension dictionaries"), eNotApplicable);
  assertWriteEnabled();
  const OdDbObjectId id = m_pStub->m_pDb->addOdDbObject(dict, objectId());
  OdDbObjectImpl::makeExtras(this).m_extDict = id;
}

bool OdDbObject::releaseExtensionDictionary()
{
  const OdDbObjectId id = extensionDictionary();
  if (id.isNull())
    return false;
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  OdDbObjectPtr dict = id.openObject(OdDb::kForWrite);
  if (!dict.isNull())
  {
    if (!hooks().isEmpty || !hooks().isEmpty(dict))
      return false;
    dict->erase();
  }
  assertWriteEnabled();
  m_pExtras->m_extDict = OdDbObjectId();
  return true;
}
