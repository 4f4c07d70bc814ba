// The BLOCKS section: block records with their begin and end markers and
// entities, and the blocks the entities of the ENTITIES section go to.
#include "DxfFileReader.h"

#include "db/core/DbDatabaseImpl.h"

#include <kit/DbBlockTable.h>

namespace dxfread
{
// The marker a new block record got gives way to the one read.
void Reader::dropMarker(const OdDbObjectId& made, const OdDbObjectId& read)
{
  if (made.isNull() || made == read)
    return;
  OdDbObjectPtr p = made.openObject(OdDb::kForWrite);
  if (!p.isNull())
    p->erase();
}

OdDbBlockTableRecord* Reader::openBlock(const OdDbObjectId& id)
{
  if (static_cast<OdDbStub*>(id) == m_lastBlockId && m_lastBlockId)
    return m_lastBlock;
  auto it = m_openBlocks.find(static_cast<OdDbStub*>(id));
  if (it != m_openBlocks.end())
  {
    m_lastBlockId = static_cast<OdDbStub*>(id);
    m_lastBlock = it->second.get();
    return m_lastBlock;
  }
  OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
  if (p.isNull())
    return nullptr;
  OdDbBlockTableRecord* raw = p.get();
  m_openBlocks.emplace(static_cast<OdDbStub*>(id), p);
  return raw;
}

OdDbObjectId Reader::layoutBlock(bool paper)
{
  OdDbObjectId& cached = paper ? m_paperSpace : m_modelSpace;
  if (!cached.isNull())
    return cached;
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForWrite));
  for (const OdDbObjectId& id : bt->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (rec.isNull())
      continue;
    const OdString n = rec->getName();
    if (paper ? n.iCompare(L"*Paper_Space") == 0 : n.iCompare(L"*Model_Space") == 0)
      return cached = id;
  }
  if (!m_r12)
    report(L"AcDbBlockTableRecord", paper ? L"*Paper_Space" : L"*Model_Space", L"missing block record made");
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
  rec->setName(paper ? L"*Paper_Space" : L"*Model_Space");
  return cached = bt->add(rec);
}

void Reader::readBlocks()
{
  OdDbObjectId current;
  eachObjectOfSection([this, &current](const OdString& type) {
    if (type == L"BLOCK")
      readBlockBegin(type, current);
    else if (type == L"ENDBLK")
      readBlockEnd(type, current);
    else if (current.isNull())
    {
      needsRecovery(OdString(L"\"") + type + L"\" outside a block", m_typePos);
      report(type, where(m_typePos) + L": entity outside a block", L"dropped");
    }
    else
      readEntity(current);
  });
  closeParent();
}

// A BLOCK: the block record it begins (found or made) becomes the current one.
void Reader::readBlockBegin(const OdString& type, OdDbObjectId& current)
{
  closeParent();
  OdString name = blockNameOfGroups();
  const OdDbObjectId recId = blockRecordOf(name);
  if (OdDbBlockTableRecord::isModelSpaceName(name) && m_modelSpace.isNull())
    m_modelSpace = recId;
  if (name.iCompare(L"*Paper_Space") == 0 && m_paperSpace.isNull())
    m_paperSpace = recId;
  bool bad = false;
  const OdUInt64 handle = handleOfObject(false, bad);
  OdDbObjectPtr begin = fileIn(type, true, OdDbBlockBegin::desc(), recId);
  OdDbBlockTableRecord* rec = openBlock(recId);
  const OdDbObjectId beginId = add(begin, recId, handle, bad && !m_r12);
  if (rec)
  {
    dropMarker(rec->blockBeginId(), beginId);
    rec->setBlockBeginId(beginId);
  }
  current = recId;
}

void Reader::readBlockEnd(const OdString& type, OdDbObjectId& current)
{
  closeParent();
  if (current.isNull())
  {
    needsRecovery(L"ENDBLK without BLOCK", m_typePos);
    return;
  }
  bool bad = false;
  const OdUInt64 handle = handleOfObject(false, bad);
  OdDbObjectPtr end = fileIn(type, true, OdDbBlockEnd::desc(), current);
  const OdDbObjectId endId = add(end, current, handle, bad && !m_r12);
  if (OdDbBlockTableRecord* rec = openBlock(current))
  {
    dropMarker(rec->blockEndId(), endId);
    rec->setBlockEndId(endId);
  }
  current = OdDbObjectId();
}

// The name of group 2, else of group 3.
OdString Reader::blockNameOfGroups() const
{
  OdString name;
  for (size_t i = 0; i < m_count; ++i)
    if ((m_groups[i].code() == 2 || (m_groups[i].code() == 3 && name.isEmpty())) &&
        m_groups[i].storage() == OdDxfGroup::kText)
    {
      name = m_groups[i].getString();
      if (m_groups[i].code() == 2)
        break;
    }
  // release 12 files may name the layout blocks so
  if (name.iCompare(L"$MODEL_SPACE") == 0)
    name = L"*Model_Space";
  else if (name.iCompare(L"$PAPER_SPACE") == 0)
    name = L"*Paper_Space";
  return name;
}

// The record of a BLOCK: its owner, else the one of its name, else a new
// one; the name is that of the record, or a made one for a block without.
OdDbObjectId Reader::blockRecordOf(OdString& name)
{
  OdDbObjectId recId;
  const OdDbObjectId owner = ownerOfObject();
  OdUInt64 freeOwner = 0; // the handle of a record the block names that the file lacks
  if (!owner.isNull())
  {
    OdDbObjectPtr p = owner.openObject(OdDb::kForRead);
    if (!p.isNull() && p->isKindOf(OdDbBlockTableRecord::desc()))
      recId = owner;
    else if (p.isNull() && !owner.isErased())
    {
      freeOwner = ownerHandleOfGroups();
      needsRecovery(OdString(L"the block \"") + name + L"\" names its block record (handle " +
                      OdDbHandle(freeOwner).ascii() + L"), which the file lacks: a BLOCK_RECORD was expected",
                    m_typePos);
    }
  }
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForWrite));
  if (recId.isNull() && !name.isEmpty())
    recId = bt->getAt(name);
  if (!recId.isNull() && name.isEmpty())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(recId.openObject(OdDb::kForRead));
    name = rec->getName();
  }
  if (name.isEmpty())
  {
    needsRecovery(L"a block without a name", m_typePos);
    name.format(L"*U%d", 9000 + m_unnamed++);
    report(L"AcDbBlockBegin", where(m_typePos) + L": block without a name", OdString(L"named \"") + name + L"\"");
  }
  if (recId.isNull())
    recId = makeBlockRecord(bt, name, freeOwner);
  return recId;
}

OdDbObjectId Reader::makeBlockRecord(OdDbBlockTable* pTable, const OdString& name, OdUInt64 handle)
{
  if (!m_r12)
    report(L"AcDbBlockTableRecord", OdString(L"block \"") + name + L"\" without a block record", L"block record made");
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
  rec->setName(name);
  if (pTable->has(name))
  {
    OdString fixed;
    fixed.format(L"%ls_%d", name.c_str(), ++m_unnamed);
    needsRecovery(OdString(L"a second block \"") + name + L"\"", m_typePos);
    report(L"AcDbBlockBegin", OdString(L"second block \"") + name + L"\"", OdString(L"renamed \"") + fixed + L"\"");
    rec->setName(fixed);
  }
  // the record takes the handle its block names, when no object has it
  if (handle)
  {
    OdDbStub* stub = m_pDb->impl()->findStub(handle);
    if (!stub || !stub->m_pObject)
    {
      m_pDb->addOdDbObject(rec, pTable->objectId(), OdDbHandle(handle));
      return pTable->add(rec);
    }
  }
  return pTable->add(rec);
}
} // namespace dxfread
