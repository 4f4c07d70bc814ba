// Filing objects in from group lists outside a file, and the walk of a
// drawing's entities with their vertices, attributes and sequence ends.
#include <kit/DbGroupFiling.h>

#include "../core/DbDatabaseImpl.h"
#include "../entities/DbEntityFileNames.h"
#include "../tables/DbBlockEntityList.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbMText.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbTable.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbVertex.h>
#include <kit/OdError.h>

#include <algorithm>
#include <vector>

namespace
{
bool isXDataCode(int code) { return code >= 1000 && code <= 1071; }

// The extended data after the fields, as the file reader takes it.
void readExtendedData(OdDbObject* pObject, OdDbDxfFiler* pFiler)
{
  while (!pFiler->atEndOfObject() && !pFiler->atExtendedData())
    pFiler->nextItem();
  OdResBufPtr head, tail;
  while (!pFiler->atEndOfObject())
  {
    OdResBufPtr rb = pFiler->nextRb();
    if (rb.isNull() || !isXDataCode(rb->restype()))
      break;
    if (head.isNull())
      head = rb;
    else
      tail->setNext(rb);
    tail = rb;
  }
  if (!head.isNull() && head->restype() == 1001)
    pObject->setXData(head);
}

OdDbObjectId layerOf(OdDbDatabase* pDb, const OdString& name)
{
  OdDbLayerTablePtr table = pDb->getLayerTableId().safeOpenObject();
  OdDbObjectId id = table->getAt(name);
  if (!id.isNull() || name.isEmpty())
    return id;
  table->upgradeOpen();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return table->add(layer);
}

template <class TextEntity>
bool resolveTextStyle(TextEntity* pText, OdDbDatabase* pDb)
{
  if (!pText->textStyle().isNull())
    return true;
  OdDbTextStyleTablePtr table = pDb->getTextStyleTableId().safeOpenObject();
  const OdString name = pText->textStyleName();
  const OdDbObjectId id = table->getAt(name.isEmpty() ? OdString(L"Standard") : name);
  if (id.isNull())
    return false;
  OdDbEntityFileNames::setTextStyle(pText, id, name);
  return true;
}

// The spaces that the walk visits: model space, then the sheets' blocks.
std::vector<OdDbObjectId> spacesOf(OdDbDatabase* pDb)
{
  std::vector<OdDbObjectId> spaces{pDb->getModelSpaceId()};
  OdDbSymbolTablePtr blocks = pDb->getBlockTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
  {
    const OdDbObjectId id = it->getRecordId();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject());
    if (!block.isNull() && block->isLayout() && id != spaces.front())
      spaces.push_back(id);
  }
  return spaces;
}

void appendLive(OdDbObjectIteratorPtr it, std::vector<OdDbObjectId>& out)
{
  for (; !it.isNull() && !it->done(); it->step())
    if (!it->objectId().isErased())
      out.push_back(it->objectId());
}

// What follows an entity in the walk: its vertices or attributes, then its
// sequence end (an insert without attributes has none to walk).
std::vector<OdDbObjectId> followersOf(const OdDbEntity* pEntity)
{
  std::vector<OdDbObjectId> out;
  OdDbSequenceEndPtr end;
  if (const OdDb2dPolyline* p2 = OdDb2dPolyline::cast(pEntity).get())
    appendLive(p2->vertexIterator(), out), end = p2->openSequenceEnd();
  else if (const OdDb3dPolyline* p3 = OdDb3dPolyline::cast(pEntity).get())
    appendLive(p3->vertexIterator(), out), end = p3->openSequenceEnd();
  else if (const OdDbPolyFaceMesh* pf = OdDbPolyFaceMesh::cast(pEntity).get())
    appendLive(pf->vertexIterator(), out), end = pf->openSequenceEnd();
  else if (const OdDbPolygonMesh* pm = OdDbPolygonMesh::cast(pEntity).get())
    appendLive(pm->vertexIterator(), out), end = pm->openSequenceEnd();
  else if (const OdDbBlockReference* ref = OdDbBlockReference::cast(pEntity).get())
  {
    appendLive(ref->attributeIterator(), out);
    if (!out.empty())
      end = ref->openSequenceEnd();
  }
  if (!end.isNull() && !end->objectId().isErased())
    out.push_back(end->objectId());
  return out;
}

// The index in the block's list of the entity the walk gave last: the next
// step from that entity starts there instead of searching the list, which
// makes a walk of a block linear. The index is only a hint: it counts when
// the list holds the entity at it.
thread_local size_t t_walkedIndex = 0;

// The first live entity of the block's list after the given one (from the
// start with a null id); null when none follows or the list lacks it.
OdDbObjectId nextInBlock(const OdDbObjectId& blockId, const OdDbObjectId& after)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
  if (block.isNull())
    return OdDbObjectId();
  const OdDbObjectIdArray& ids = OdDbBlockEntityList::entities(block);
  size_t from = 0;
  if (!after.isNull())
  {
    const size_t hint = t_walkedIndex;
    if (hint < ids.size() && ids[OdUInt32(hint)] == after)
      from = hint + 1;
    else
    {
      const auto found = std::find(ids.begin(), ids.end(), after);
      if (found == ids.end())
        return OdDbObjectId();
      from = size_t(found - ids.begin()) + 1;
    }
  }
  for (size_t i = from; i < ids.size(); ++i)
    if (!ids[OdUInt32(i)].isErased())
    {
      t_walkedIndex = i;
      return ids[OdUInt32(i)];
    }
  return OdDbObjectId();
}

// The first live entity of the spaces from the one at index on.
OdDbObjectId firstFrom(const std::vector<OdDbObjectId>& spaces, size_t space)
{
  for (size_t s = space; s < spaces.size(); ++s)
  {
    const OdDbObjectId first = nextInBlock(spaces[s], OdDbObjectId());
    if (!first.isNull())
      return first;
  }
  return OdDbObjectId();
}

// The main entity after the given one of its block: in a space the walk
// goes on into the following spaces; a block definition's walk ends with
// its last entity.
OdDbObjectId nextMain(OdDbDatabase* pDb, const OdDbObjectId& main, const OdDbObjectId& owner)
{
  const OdDbObjectId next = nextInBlock(owner, main);
  if (!next.isNull())
    return next;
  const std::vector<OdDbObjectId> spaces = spacesOf(pDb);
  for (size_t s = 0; s < spaces.size(); ++s)
    if (spaces[s] == owner)
      return firstFrom(spaces, s + 1);
  return OdDbObjectId();
}
} // namespace

OdResult odDbFileInGroups(OdDbObject* pObject, OdDbDxfFiler* pFiler, bool withMarkers)
{
  if (!pObject || !pFiler)
    return eInvalidInput;
  // A record's name brought by the groups passes the rules of a rename.
  OdDbSymbolTableRecord* pRecord = OdDbSymbolTableRecord::cast(pObject).get();
  const OdString formerName = pRecord ? pRecord->getName() : OdString();
  OdResult res = eOk;
  if (withMarkers)
    res = pObject->dxfIn(pFiler);
  else
  {
    res = pObject->dxfInFields_R12(pFiler);
    if (res == eOk)
      readExtendedData(pObject, pFiler);
  }
  if (res == eOk && pRecord)
    res = pRecord->checkFiledName(formerName);
  if (res != eOk)
    return res;
  OdDbEntity* pEntity = OdDbEntity::cast(pObject).get();
  OdDbDatabase* pDb = pFiler->database() ? pFiler->database() : pObject->database();
  if (pEntity && pDb && !odDbResolveRecordNames(pEntity, pDb))
    return eKeyNotFound;
  return eOk;
}

bool odDbResolveRecordNames(OdDbEntity* pEntity, OdDbDatabase* pDb)
{
  if (!pEntity || !pDb)
    return false;
  if (!OdDbEntityFileNames::hasLayerId(pEntity))
  {
    const OdDbObjectId layer = layerOf(pDb, OdDbEntityFileNames::layerName(pEntity));
    if (layer.isNull())
      return false;
    OdDbEntityFileNames::setLayer(pEntity, layer, OdDbEntityFileNames::layerName(pEntity));
  }
  if (!OdDbEntityFileNames::hasLinetypeId(pEntity))
  {
    const OdString raw = OdDbEntityFileNames::linetypeName(pEntity);
    OdDbLinetypeTablePtr table = pDb->getLinetypeTableId().safeOpenObject();
    const OdDbObjectId id = table->getAt(raw.isEmpty() ? OdString(L"ByLayer") : raw);
    if (id.isNull())
      return false;
    OdDbEntityFileNames::setLinetype(pEntity, id, raw.isEmpty() ? OdString(L"ByLayer") : raw);
  }
  if (OdDbBlockReference* pRef = OdDbBlockReference::cast(pEntity).get())
  {
    if (!pRef->blockTableRecord().isNull())
      return true;
    // A table without a block makes its own when it closes.
    if (pRef->isKindOf(OdDbTable::desc()) && pRef->blockName().isEmpty())
      return true;
    OdDbSymbolTablePtr blocks = pDb->getBlockTableId().safeOpenObject();
    const OdDbObjectId block = blocks->getAt(pRef->blockName());
    if (block.isNull())
      return false;
    pRef->setBlockTableRecord(block);
    return true;
  }
  if (OdDbText* pText = OdDbText::cast(pEntity).get())
    return resolveTextStyle(pText, pDb);
  if (OdDbMText* pMText = OdDbMText::cast(pEntity).get())
    return resolveTextStyle(pMText, pDb);
  return true;
}

OdDbObjectId oddbEntNext(OdDbDatabase* pDb, const OdDbObjectId& id)
{
  if (!pDb)
    return OdDbObjectId();
  if (id.isNull())
    return firstFrom(spacesOf(pDb), 0);
  if (id.database() != pDb)
    return OdDbObjectId();
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead, true));
  if (entity.isNull())
    return OdDbObjectId();
  const OdDbObjectId owner = entity->ownerId();
  OdDbEntityPtr parent = OdDbEntity::cast(owner.openObject(OdDb::kForRead, true));
  if (parent.isNull())
  {
    // a main entity: its followers first
    const std::vector<OdDbObjectId> followers = followersOf(entity);
    return followers.empty() ? nextMain(pDb, id, owner) : followers.front();
  }
  const std::vector<OdDbObjectId> followers = followersOf(parent);
  for (size_t i = 0; i < followers.size(); ++i)
    if (followers[i] == id)
      return i + 1 < followers.size() ? followers[i + 1] : nextMain(pDb, owner, parent->ownerId());
  return OdDbObjectId();
}

OdDbObjectId oddbEntLast(OdDbDatabase* pDb)
{
  OdDbObjectId last;
  if (!pDb)
    return last;
  for (const OdDbObjectId& space : spacesOf(pDb))
  {
    OdDbBlockTableRecordPtr block = space.safeOpenObject();
    for (const OdDbObjectId& id : block->entityIds())
      if (!id.isErased() && (last.isNull() || last.getHandle() < id.getHandle()))
        last = id;
  }
  return last;
}

OdDbObjectId odDbObjectIdAtAddress(const OdDbDatabase* pDb, OdUInt64 address)
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::get(pDb);
  if (!impl || !address || !impl->m_stubs.contains(reinterpret_cast<const void*>(address)))
    return OdDbObjectId();
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(address));
}
