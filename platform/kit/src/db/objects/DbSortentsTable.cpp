// OdDbSortentsTable: draw order by sort handles.
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbSortentsTable.h>

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbSortentsTable, OdDbObject, L"AcDbSortentsTable", L"SORTENTSTABLE", L"")

OdDbObjectId OdDbSortentsTable::blockId() const
{
  assertReadEnabled();
  return m_blockId;
}

void OdDbSortentsTable::setBlockId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_blockId = id;
}

// An entity without an entry in m_sortHandles sorts by its own handle. The map therefore holds
// just the exceptions, and an empty map means plain handle order.
void OdDbSortentsTable::getSortHandle(const OdDbObjectId& id, OdDbHandle& handle) const
{
  assertReadEnabled();
  auto it = m_sortHandles.find(id);
  handle = it == m_sortHandles.end() ? id.getHandle() : it->second;
}

// Gives the block's entities in the block's own order, without erased ones. A null block id, or an
// id that doesn't open as a block table record, gives an empty list, not an error.
OdDbObjectIdArray OdDbSortentsTable::blockEntities() const
{
  OdDbObjectIdArray ids;
  if (m_blockId.isNull())
    return ids;
  OdDbObjectPtr p = m_blockId.openObject();
  OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(p.get());
  if (!block)
    return ids;
  for (const OdDbObjectId& id : block->entityIds())
    if (!id.isErased())
      ids.append(id);
  return ids;
}

// Sorts the block's live entities by their sort handle, lowest first; the first is drawn first and
// so lies at the bottom. The unnamed mask argument has no effect.
void OdDbSortentsTable::getFullDrawOrder(OdDbObjectIdArray& ids, OdUInt8) const
{
  assertReadEnabled();
  ids = blockEntities();
  std::vector<std::pair<OdDbHandle, OdDbObjectId>> keyed;
  for (const OdDbObjectId& id : ids)
  {
    OdDbHandle h;
    getSortHandle(id, h);
    keyed.emplace_back(h, id);
  }
  // The stable sort keeps entities with equal sort handles in block order, so the result is the
  // same at every call.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ids.clear();
  for (const auto& k : keyed)
    ids.append(k.second);
}

// Reorders ids in place to follow the full draw order. Duplicates collapse to one entry, because
// both loops add an id once.
void OdDbSortentsTable::getRelativeDrawOrder(OdDbObjectIdArray& ids, OdUInt8 mask) const
{
  OdDbObjectIdArray full;
  getFullDrawOrder(full, mask);
  OdDbObjectIdArray result;
  for (const OdDbObjectId& id : full)
    if (ids.contains(id))
      result.append(id);
  for (const OdDbObjectId& id : ids)
    if (!result.contains(id))
      result.append(id); // not drawn in this block: kept at the end
  ids = result;
}

// The move methods call this before they change anything, so one id that isn't a live entity of
// the block rejects the whole request with the table untouched.
void OdDbSortentsTable::checkIds(const OdDbObjectIdArray& ids, const OdDbObjectIdArray& order) const
{
  for (const OdDbObjectId& id : ids)
    if (!order.contains(id))
      throw OdError(eInvalidInput);
}

// Deals the entities' own handles out again, lowest to the first drawn. For entities with handles
// 30, 10, 20 in the wanted order, the sorted handles 10, 20, 30 give 30 the sort handle 10, 10
// gets 20 and 20 gets 30. The order must list all entities of the block, since the old map is
// dropped and an entity left out falls back to its own handle.
void OdDbSortentsTable::setOrder(const OdDbObjectIdArray& order)
{
  std::vector<OdDbHandle> handles;
  for (const OdDbObjectId& id : order)
    handles.push_back(id.getHandle());
  std::sort(handles.begin(), handles.end());
  assertWriteEnabled();
  m_sortHandles.clear();
  // An entity whose own handle already fits its place gets no entry; getSortHandle returns that
  // handle anyway. For the order 10, 30, 20 just the last two are stored.
  for (OdUInt32 i = 0; i < order.size(); ++i)
    if (handles[i] != order[i].getHandle())
      m_sortHandles[order[i]] = handles[i];
}

namespace
{
// The order without the moved ids, and the moved ids in their drawn order.
void split(const OdDbObjectIdArray& order, const OdDbObjectIdArray& ids, OdDbObjectIdArray& rest,
           OdDbObjectIdArray& moved)
{
  for (const OdDbObjectId& id : order)
    (ids.contains(id) ? moved : rest).append(id);
}
}

// The end of the order is drawn last and so covers the rest. The moved entities keep their order
// among themselves, whatever order the caller lists them in.
void OdDbSortentsTable::moveToTop(const OdDbObjectIdArray& ids)
{
  OdDbObjectIdArray order, rest, moved;
  getFullDrawOrder(order);
  checkIds(ids, order);
  split(order, ids, rest, moved);
  rest.append(moved);
  setOrder(rest);
}

// The mirror of moveToTop: the moved entities go in front and are drawn first.
void OdDbSortentsTable::moveToBottom(const OdDbObjectIdArray& ids)
{
  OdDbObjectIdArray order, rest, moved;
  getFullDrawOrder(order);
  checkIds(ids, order);
  split(order, ids, rest, moved);
  moved.append(rest);
  setOrder(moved);
}

void OdDbSortentsTable::moveAbove(const OdDbObjectIdArray& ids, const OdDbObjectId& target)
{
  OdDbObjectIdArray order, rest, moved;
  getFullDrawOrder(order);
  checkIds(ids, order);
  // The target must stay in rest to serve as the anchor. If it were among the moved ids, split
  // would take it out and the search below would not find it.
  if (!order.contains(target) || ids.contains(target))
    throw OdError(eInvalidInput);
  split(order, ids, rest, moved);
  OdDbObjectIdArray::size_type at = 0;
  rest.find(target, at);
  // Each insertion goes one place further, which keeps the moved order. With rest A, T, B, target
  // T at 1 and moved C, D, the inserts at 2 and 3 give A, T, C, D, B.
  for (OdUInt32 i = 0; i < moved.size(); ++i)
    rest.insertAt(at + 1 + i, moved[i]);
  setOrder(rest);
}

void OdDbSortentsTable::moveBelow(const OdDbObjectIdArray& ids, const OdDbObjectId& target)
{
  OdDbObjectIdArray order, rest, moved;
  getFullDrawOrder(order);
  checkIds(ids, order);
  if (!order.contains(target) || ids.contains(target))
    throw OdError(eInvalidInput);
  split(order, ids, rest, moved);
  OdDbObjectIdArray::size_type at = 0;
  rest.find(target, at);
  // Inserting from the target's own place pushes it back each time. With rest A, T, B and moved C,
  // D, the inserts at 1 and 2 give A, C, D, T, B.
  for (OdUInt32 i = 0; i < moved.size(); ++i)
    rest.insertAt(at + i, moved[i]);
  setOrder(rest);
}

// Exchanges the two places and leaves the other entities where they are. Either id missing from
// the block's order raises eInvalidInput before any change.
void OdDbSortentsTable::swapOrder(const OdDbObjectId& first, const OdDbObjectId& second)
{
  OdDbObjectIdArray order;
  getFullDrawOrder(order);
  OdDbObjectIdArray::size_type a = 0, b = 0;
  if (!order.find(first, a) || !order.find(second, b))
    throw OdError(eInvalidInput);
  std::swap(order[a], order[b]);
  setOrder(order);
}

OdResult OdDbSortentsTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbSortentsTable"))
    return eBadDxfSequence;
  // Old contents are dropped first, so reading replaces the table rather than merging into it.
  m_blockId = OdDbObjectId();
  m_sortHandles.clear();
  OdDbObjectId entity;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 330: m_blockId = pFiler->rdObjectId(); break;
    case 331: entity = pFiler->rdObjectId(); break;
    case 5:
    {
      // The handle is read even when no entity precedes it; the pair is then dropped.
      const OdDbHandle h = pFiler->rdHandle();
      if (!entity.isNull())
        m_sortHandles[entity] = h;
      // Forgetting the entity ties each 5 to the 331 before it, so a second 5 in a row can't
      // overwrite the first one's entry.
      entity = OdDbObjectId();
      break;
    }
    default: break;
    }
  }
  return eOk;
}

void OdDbSortentsTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSortentsTable");
  pFiler->wrObjectId(330, m_blockId);
  // Undo data keeps the pairs of erased entities, so that their place in the draw order can come
  // back with them. Other filers get just the live ones.
  const bool all = pFiler->filerType() == OdDb::kUndoFiler;
  // In handle order of the entities, so that files come out the same each time.
  std::vector<std::pair<OdDbHandle, std::pair<OdDbObjectId, OdDbHandle>>> pairs;
  for (const auto& p : m_sortHandles)
    if (all || !p.first.isErased())
      pairs.push_back({p.first.getHandle(), p});
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& p : pairs)
  {
    pFiler->wrObjectId(331, p.second.first);
    pFiler->wrHandle(5, p.second.second);
  }
}

// Finds the table under ACAD_SORTENTS in the block's extension dictionary. Without create, a
// missing dictionary or table gives a null pointer and nothing is changed. With create, the block
// and the dictionary are opened for write, even if the table turns out to exist.
OdDbSortentsTablePtr odDbGetSortentsTable(const OdDbObjectId& blockId, OdDb::OpenMode mode, bool create)
{
  OdDbObjectPtr block = blockId.openObject(create ? OdDb::kForWrite : OdDb::kForRead);
  if (block.isNull())
    return OdDbSortentsTablePtr();
  OdDbObjectId extId = block->extensionDictionary();
  if (extId.isNull())
  {
    if (!create)
      return OdDbSortentsTablePtr();
    block->createExtensionDictionary();
    extId = block->extensionDictionary();
  }
  OdDbDictionaryPtr ext = OdDbDictionary::cast(extId.openObject(create ? OdDb::kForWrite : OdDb::kForRead));
  if (ext.isNull())
    return OdDbSortentsTablePtr();
  OdDbSortentsTablePtr table = OdDbSortentsTable::cast(ext->getAt(L"ACAD_SORTENTS", mode));
  if (!table.isNull() || !create)
    return table;
  table = OdDbSortentsTable::createObject();
  table->setBlockId(blockId);
  // The table is entered in the dictionary before its object id is used below to open it in the
  // mode the caller asked for.
  ext->setAt(L"ACAD_SORTENTS", table);
  return OdDbSortentsTable::cast(table->objectId().openObject(mode));
}
