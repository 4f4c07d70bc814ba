#include <kit/DbSymbolTable.h>

#include <kit/DbDatabase.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>

#include <atomic>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <vector>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject, L"AcDbSymbolTableRecord")
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject, L"AcDbSymbolTable")
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject)

namespace
{
// Bumped when a record in a table's list changes its name; every table's
// name index made before then is rebuilt on its next lookup.
std::atomic<OdUInt64> g_renames{0};

std::wstring folded(const OdString& name)
{
  std::wstring key(name.c_str());
  for (wchar_t& c : key)
    c = wchar_t(std::towupper(wint_t(c)));
  return key;
}
}

struct OdDbSymbolTable::NameIndex
{
  bool valid = false;
  OdUInt64 stamp = 0;
  std::unordered_map<std::wstring, std::vector<OdDbObjectId>> ids;
};

// --- Records ---

void OdDbSymbolTableRecord::setNameRaw(const OdString& name)
{
  if (m_listed && name != m_name)
    ++g_renames;
  m_name = name;
}

bool OdDbSymbolTableRecord::isValidName(const OdString& name)
{
  const int n = name.getLength();
  if (n == 0 || n > 255)
    return false;
  static const wchar_t kForbidden[] = L"<>/\\\":;?,=`";
  int bars = 0;
  for (int i = 0; i < n; ++i)
  {
    const wchar_t c = name.getAt(i);
    if (c < 0x20 || c == 0x7F)
      return false;
    for (const wchar_t* f = kForbidden; *f; ++f)
      if (c == *f)
        return false;
    if (c == L'*' && i != 0)
      return false;
    if (c == L'|')
    {
      if (++bars > 1 || i == 0 || i == n - 1)
        return false;
    }
  }
  return true;
}

bool OdDbSymbolTableRecord::namesEqual(const OdString& a, const OdString& b)
{
  const int n = a.getLength();
  if (n != b.getLength())
    return false;
  for (int i = 0; i < n; ++i)
  {
    const wchar_t x = a.getAt(i), y = b.getAt(i);
    if (x != y && std::towupper(wint_t(x)) != std::towupper(wint_t(y)))
      return false;
  }
  return true;
}

OdString OdDbSymbolTableRecord::getName() const
{
  assertReadEnabled();
  return m_name;
}

OdResult OdDbSymbolTableRecord::setNameChecked(const OdString& name)
{
  if (!isValidName(name))
    return eInvalidSymTableRecName;
  assertWriteEnabled();
  if (!namesEqual(name, m_name) && hasFixedName())
    return eNotApplicable;
  if (isDBRO() && !ownerId().isNull() && !namesEqual(name, m_name))
  {
    OdDbObjectPtr pOwner = ownerId().openObject(OdDb::kForRead);
    if (OdDbSymbolTable* pTable = pOwner.isNull() ? nullptr : OdDbSymbolTable::cast(pOwner.get()).get())
    {
      const OdDbObjectId other = pTable->isRepeatableName(name) ? OdDbObjectId() : pTable->getAt(name);
      if (!other.isNull() && other != objectId())
        return eDuplicateRecordName;
    }
  }
  setNameRaw(name);
  return eOk;
}

OdResult OdDbSymbolTableRecord::checkFiledName(const OdString& former)
{
  assertWriteEnabled();
  const OdString filed = m_name;
  if (filed == former)
    return eOk;
  setNameRaw(former);
  return setNameChecked(filed);
}

void OdDbSymbolTableRecord::setName(const OdString& name)
{
  const OdResult res = setNameChecked(name);
  if (res != eOk)
    throw OdError(res);
}

bool OdDbSymbolTableRecord::isDependent() const
{
  assertReadEnabled();
  return (m_sharedFlags & kDependentFlag) != 0 || m_name.find(L'|') > 0;
}

bool OdDbSymbolTableRecord::isResolved() const
{
  assertReadEnabled();
  return (m_sharedFlags & kResolvedFlag) != 0;
}

void OdDbSymbolTableRecord::setIsDependent(bool dependent)
{
  assertWriteEnabled();
  m_sharedFlags = OdInt16(dependent ? (m_sharedFlags | kDependentFlag) : (m_sharedFlags & ~kDependentFlag));
}

void OdDbSymbolTableRecord::setIsResolved(bool resolved)
{
  assertWriteEnabled();
  m_sharedFlags = OdInt16(resolved ? (m_sharedFlags | kResolvedFlag) : (m_sharedFlags & ~kResolvedFlag));
}

OdDbObjectId OdDbSymbolTableRecord::xrefBlockId() const
{
  assertReadEnabled();
  return m_xrefBlockId;
}

void OdDbSymbolTableRecord::setXrefBlockId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_xrefBlockId = id;
}

bool OdDbSymbolTableRecord::keepsWholeState(const OdDbDxfFiler* pFiler)
{
  const OdDb::FilerType t = pFiler->filerType();
  return t != OdDb::kFileFiler && t != OdDb::kBagFiler;
}

void OdDbSymbolTableRecord::writeNameAndFlags(OdDbDxfFiler* pFiler, OdInt16 ownFlags) const
{
  pFiler->wrString(2, m_name);
  pFiler->wrInt16(70, OdInt16(ownFlags | m_sharedFlags));
}

OdResult OdDbSymbolTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbSymbolTableRecord"))
    return eBadDxfSequence;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: setNameRaw(pFiler->rdString()); break; // release 12 files name the record here
    case 70: setSharedFlagsFrom(pFiler->rdInt16()); break;
    case 340: m_xrefBlockId = pFiler->rdObjectId(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbSymbolTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSymbolTableRecord");
  if (keepsWholeState(pFiler) && !m_xrefBlockId.isNull())
    pFiler->wrObjectId(340, m_xrefBlockId);
}

// --- Iterator ---

OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIterator::create(const OdDbObjectIdArray& ids, bool atBeginning,
                                                                    bool skipDeleted)
{
  OdSmartPtr<OdDbSymbolTableIterator> it = OdRxObjectImpl<OdDbSymbolTableIterator>::createObject();
  it->m_ids = ids;
  it->start(atBeginning, skipDeleted);
  return it;
}

void OdDbSymbolTableIterator::skip(bool forward, bool skipDeleted)
{
  if (!skipDeleted)
    return;
  while (m_pos >= 0 && m_pos < long(m_ids.size()) && m_ids[m_pos].isErased())
    m_pos += forward ? 1 : -1;
}

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
  m_pos = atBeginning ? 0 : long(m_ids.size()) - 1;
  skip(atBeginning, skipDeleted);
}

bool OdDbSymbolTableIterator::done() const { return m_pos < 0 || m_pos >= long(m_ids.size()); }

void OdDbSymbolTableIterator::step(bool forward, bool skipDeleted)
{
  if (done())
    return;
  m_pos += forward ? 1 : -1;
  skip(forward, skipDeleted);
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const { return done() ? OdDbObjectId() : m_ids[m_pos]; }

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode openMode, bool openErasedRecord) const
{
  if (done())
    throw OdError(eIteratorDone);
  return m_ids[m_pos].safeOpenObject(openMode, openErasedRecord);
}

OdResult OdDbSymbolTableIterator::seek(const OdDbObjectId& id)
{
  for (long i = 0; i < long(m_ids.size()); ++i)
    if (m_ids[i] == id)
    {
      m_pos = i;
      return eOk;
    }
  return eKeyNotFound;
}

// --- Tables ---

OdRxClass* OdDbSymbolTable::recordClass() const { return OdDbSymbolTableRecord::desc(); }

OdDbSymbolTable::OdDbSymbolTable() = default;
OdDbSymbolTable::~OdDbSymbolTable() = default;

OdDbSymbolTable::NameIndex& OdDbSymbolTable::index() const
{
  if (!m_pIndex)
    m_pIndex.reset(new NameIndex);
  NameIndex& idx = *m_pIndex;
  const OdUInt64 stamp = g_renames.load();
  if (idx.valid && idx.stamp == stamp)
    return idx;
  idx.ids.clear();
  for (const OdDbObjectId& id : m_records)
  {
    OdDbObjectPtr p = id.openObject(OdDb::kForRead, true);
    if (p.isNull())
      continue;
    OdDbSymbolTableRecord* pRec = static_cast<OdDbSymbolTableRecord*>(p.get());
    pRec->m_listed = true;
    idx.ids[folded(pRec->m_name)].push_back(id);
  }
  idx.valid = true;
  idx.stamp = stamp;
  return idx;
}

OdDbObjectId OdDbSymbolTable::find(const OdString& recordName, bool erased) const
{
  assertReadEnabled();
  const NameIndex& idx = index();
  const auto it = idx.ids.find(folded(recordName));
  if (it == idx.ids.end())
    return OdDbObjectId();
  OdDbObjectId found;
  for (const OdDbObjectId& id : it->second)
  {
    if (!id.isErased())
      return id;
    if (erased && found.isNull())
      found = id; // an erased record: a live one of the name wins
  }
  return found;
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& recordName, bool getErasedRecord) const
{
  return find(recordName, getErasedRecord);
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& recordName, OdDb::OpenMode openMode,
                                                bool openErasedRecord) const
{
  const OdDbObjectId id = find(recordName, openErasedRecord);
  if (id.isNull())
    return OdDbSymbolTableRecordPtr();
  OdDbObjectPtr p = id.openObject(openMode, openErasedRecord);
  if (p.isNull())
    return OdDbSymbolTableRecordPtr();
  return OdDbSymbolTableRecordPtr(static_cast<OdDbSymbolTableRecord*>(p.get()));
}

bool OdDbSymbolTable::isRepeatableName(const OdString& recordName) const
{
  return recordClass() == OdDbViewportTableRecord::desc() && OdDbSymbolTableRecord::namesEqual(recordName, L"*Active");
}

bool OdDbSymbolTable::keepsName(const OdDbSymbolTableRecord* pRecord)
{
  const OdDbTextStyleTableRecord* pStyle = OdDbTextStyleTableRecord::cast(pRecord).get();
  return pStyle && pStyle->getName().isEmpty() && pStyle->isShapeFile();
}

bool OdDbSymbolTable::has(const OdString& recordName) const { return !find(recordName, false).isNull(); }

bool OdDbSymbolTable::has(const OdDbObjectId& recordId) const
{
  assertReadEnabled();
  if (recordId.isNull() || recordId.isErased())
    return false;
  for (const OdDbObjectId& id : m_records)
    if (id == recordId)
      return true;
  return false;
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* pRecord)
{
  if (!pRecord)
    throw OdError(eNullObjectPointer);
  if (!pRecord->isKindOf(recordClass()))
    throw OdError(eWrongObjectType);
  OdDbDatabase* pDb = database();
  if (!isDBRO() || !pDb)
    throw OdError(eNotInDatabase);
  if (pRecord->isDBRO() && pRecord->database() != pDb)
    throw OdError(eWrongDatabase);
  if (pRecord->isDBRO())
  {
    const OdDbObjectId id = pRecord->objectId();
    for (const OdDbObjectId& known : m_records)
      if (known == id)
        return id;
  }
  const OdString name = pRecord->getName();
  const bool kept = keepsName(pRecord);
  if (!kept && !OdDbSymbolTableRecord::isValidName(name))
    throw OdError(eInvalidSymTableRecName);
  if (!kept && !isRepeatableName(name) && has(name))
    throw OdError(eDuplicateRecordName);
  if (pRecord->isDBRO())
  {
    const OdDbObjectId id = pRecord->objectId();
    assertWriteEnabled();
    if (pRecord->ownerId() != objectId())
    {
      pRecord->assertWriteEnabled();
      pRecord->setOwnerId(objectId());
    }
    m_records.push_back(id);
    listed(pRecord, id);
    return id;
  }
  assertWriteEnabled();
  const OdDbObjectId id = pDb->addOdDbObject(pRecord, objectId());
  m_records.push_back(id);
  listed(pRecord, id);
  return id;
}

void OdDbSymbolTable::listed(OdDbSymbolTableRecord* pRecord, const OdDbObjectId& id)
{
  pRecord->m_listed = true;
  if (m_pIndex && m_pIndex->valid && m_pIndex->stamp == g_renames.load())
    m_pIndex->ids[folded(pRecord->m_name)].push_back(id);
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const
{
  assertReadEnabled();
  return OdDbSymbolTableIterator::create(m_records, atBeginning, skipDeleted);
}

OdDbObjectIdArray OdDbSymbolTable::recordIds() const
{
  assertReadEnabled();
  return m_records;
}

OdUInt32 OdDbSymbolTable::numRecords() const
{
  assertReadEnabled();
  OdUInt32 n = 0;
  for (const OdDbObjectId& id : m_records)
    n += id.isErased() ? 0 : 1;
  return n;
}

// Files carry the number of records; the list of ids goes only to filers
// that keep the whole state (the records follow the table in a file).
OdResult OdDbSymbolTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbSymbolTable"))
    return eBadDxfSequence;
  const bool whole = pFiler->filerType() == OdDb::kUndoFiler || pFiler->filerType() == OdDb::kPageFiler;
  if (whole)
  {
    m_records.clear();
    if (m_pIndex)
      m_pIndex->valid = false;
  }
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 360:
      if (whole)
        m_records.push_back(pFiler->rdObjectId());
      break;
    default: break;
    }
  }
  return eOk;
}

void OdDbSymbolTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSymbolTable");
  pFiler->wrInt16(70, OdInt16(numRecords()));
  if (pFiler->filerType() == OdDb::kUndoFiler || pFiler->filerType() == OdDb::kPageFiler)
    for (const OdDbObjectId& id : m_records)
      pFiler->wrObjectId(360, id);
}
