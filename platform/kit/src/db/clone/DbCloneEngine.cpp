// Copying objects with what they own, and translating their references.
//
// A copy is filled from its source through a DXF memory filer of the clone's
// type (kDeepCloneFiler or kWblockCloneFiler), which carries every field and
// every id; the ids still name the source's objects until translateAll runs
// each copy once more through a memory filer and replaces every id by its
// translation. The pairs of copies that wait for translation are those of
// the mapping that are cloned and not yet "owner translated"; a pair without
// value that is not translated either marks an erased part of a source,
// which the translation drops from the copy's lists.
#include "DbCloneEngine.h"

#include "../core/DbObjectImpl.h"
#include "dxf/file/DxfFileFiler.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbEntity.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>

#include <cwctype>
#include <set>

namespace OdDbClone
{
namespace
{
// Collects the ids an object files, with their kind.
class Collector : public OdIdFiler
{
public:
  OdDb::FilerType filerType() const override { return m_type; }
  void wrSoftOwnershipId(const OdDbObjectId& id) override { add(id, Reference::kSoftOwnership); }
  void wrHardOwnershipId(const OdDbObjectId& id) override { add(id, Reference::kHardOwnership); }
  void wrSoftPointerId(const OdDbObjectId& id) override { add(id, Reference::kSoftPointer); }
  void wrHardPointerId(const OdDbObjectId& id) override { add(id, Reference::kHardPointer); }

  OdDb::FilerType m_type = OdDb::kIdFiler;
  std::vector<Reference> m_refs;

private:
  void add(const OdDbObjectId& id, Reference::Kind kind)
  {
    if (!id.isNull())
      m_refs.push_back(Reference{id, kind});
  }
};

OdDb::FilerType cloneFilerType(const OdDbIdMapping& mapping)
{
  return isWblock(mapping) ? OdDb::kWblockCloneFiler : OdDb::kDeepCloneFiler;
}

// Fills pTarget with the fields of pSource; pTarget keeps its owner.
void fill(OdDbObject* pTarget, const OdDbObject* pSource, OdDb::FilerType type)
{
  const OdDbObjectId owner = pTarget->ownerId();
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(pSource->database(), type);
  pSource->dxfOut(filer);
  filer->rewind();
  const OdResult res = pTarget->dxfIn(filer);
  if (res != eOk)
    throw OdError(res);
  if (pTarget->isDBRO())
    OdDbObjectImpl::setOwner(pTarget, owner);
  // what the file gave and the class does not read (all of a proxy's data) goes with the copy
  odDxfSetKeptGroups(pTarget, odDxfKeptGroups(pSource));
}

OdDbObjectPtr newCopyOf(const OdDbObject* pSource, OdDb::FilerType type)
{
  OdDbObjectPtr copy = OdDbObject::cast(pSource->isA()->create());
  if (copy.isNull())
    throw OdError(eNotApplicable);
  fill(copy, pSource, type);
  return copy;
}

void sendCopied(const OdDbObject* pSource, const OdDbObject* pCopy)
{
  OdDbObjectImpl::notify(pSource, [pSource, pCopy](auto* r) { r->copied(pSource, pCopy); });
}

// A name that the container does not hold yet: "$0$name", "$1$name", ...
// (with a prefix: "prefix$0$name").
template <class Has>
OdString mangledName(const OdString& name, const OdString& prefix, Has&& has)
{
  for (int n = 0;; ++n)
  {
    OdString candidate;
    candidate.format(L"%ls$%d$%ls", prefix.c_str(), n, name.c_str());
    if (!has(candidate))
      return candidate;
  }
}

// The base name of the drawing's file ("" for a drawing not read from a file).
OdString drawingName(OdDbDatabase* pDb)
{
  std::wstring path(pDb ? pDb->getFilename().c_str() : L"");
  const size_t slash = path.find_last_of(L"/\\");
  if (slash != std::wstring::npos)
    path = path.substr(slash + 1);
  const size_t dot = path.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0)
    path = path.substr(0, dot);
  OdString name(path.c_str());
  return OdDbSymbolTableRecord::isValidName(name) ? name : OdString();
}

// The name without a leading "prefix$N$" (unchanged when it has none).
OdString unmangledName(const OdString& name)
{
  const std::wstring s(name.c_str());
  for (size_t at = s.find(L'$'); at != std::wstring::npos; at = s.find(L'$', at + 1))
  {
    size_t end = at + 1;
    while (end < s.size() && std::iswdigit(s[end]))
      ++end;
    if (end > at + 1 && end < s.size() && s[end] == L'$' && end + 1 < s.size())
      return OdString(s.substr(end + 1).c_str());
  }
  return name;
}

// A free anonymous block name of the same kind ("*U" + number).
OdString anonymousName(const OdString& name, OdDbSymbolTable* pTable)
{
  OdString prefix = name.left(2);
  if (prefix.getLength() < 2)
    prefix = L"*U";
  for (int n = 1;; ++n)
  {
    OdString candidate;
    candidate.format(L"%ls%d", prefix.c_str(), n);
    if (!pTable->has(candidate))
      return candidate;
  }
}

// The tables of a database, in one order.
void tableIds(OdDbDatabase* pDb, OdDbObjectId ids[9])
{
  ids[0] = pDb->getBlockTableId();
  ids[1] = pDb->getLayerTableId();
  ids[2] = pDb->getLinetypeTableId();
  ids[3] = pDb->getTextStyleTableId();
  ids[4] = pDb->getDimStyleTableId();
  ids[5] = pDb->getViewTableId();
  ids[6] = pDb->getUCSTableId();
  ids[7] = pDb->getViewportTableId();
  ids[8] = pDb->getRegAppTableId();
}

// The destination's container that matches a container of the source.
OdDbObjectId destinationContainer(const OdDbObjectId& sourceContainerId, OdDbIdMapping& mapping, int depth = 0)
{
  if (sourceContainerId.isNull() || depth > 32)
    return OdDbObjectId();
  OdDbIdPair pair(sourceContainerId);
  if (mapping.compute(pair))
    return pair.value();
  OdDbDatabase* pSourceDb = sourceContainerId.database();
  OdDbDatabase* pDest = mapping.destDb();
  if (!pSourceDb || !pDest)
    return OdDbObjectId();
  OdDbObjectId result;
  OdDbObjectId sourceTables[9], destTables[9];
  tableIds(pSourceDb, sourceTables);
  tableIds(pDest, destTables);
  for (int i = 0; i < 9; ++i)
    if (sourceTables[i] == sourceContainerId)
      result = destTables[i];
  OdDbDictionaryPtr pDict = result.isNull() ? OdDbDictionary::cast(sourceContainerId.openObject()) : OdDbDictionaryPtr();
  if (!pDict.isNull() && pDict->ownerId().isNull())
    result = OdDbDatabaseObjects::getNamedObjectsDictionaryId(pDest); // the root
  else if (!pDict.isNull())
  {
    // A dictionary below the root: the destination's dictionary of that name, made when missing.
    const OdDbObjectId parentId = pDict->ownerId();
    OdDbDictionaryPtr pParent = OdDbDictionary::cast(parentId.openObject());
    if (pParent.isNull())
      return OdDbObjectId();
    const OdString name = pParent->nameAt(sourceContainerId);
    const OdDbObjectId destParentId = destinationContainer(parentId, mapping, depth + 1);
    OdDbDictionaryPtr pDestParent = OdDbDictionary::cast(destParentId.openObject(OdDb::kForWrite));
    if (name.isEmpty() || pDestParent.isNull())
      return OdDbObjectId();
    result = pDestParent->getAt(name);
    if (!result.isNull() && OdDbDictionary::cast(result.openObject()).isNull())
      return OdDbObjectId();
    if (result.isNull())
    {
      OdDbDictionaryPtr pNew = OdDbDictionary::cast(pDict->isA()->create());
      if (pNew.isNull())
        return OdDbObjectId();
      pNew->setTreatElementsAsHard(pDict->isTreatElementsAsHard());
      pNew->setMergeStyle(pDict->mergeStyle());
      result = pDestParent->setAt(name, pNew);
    }
  }
  if (!result.isNull())
    mapping.assign(OdDbIdPair(sourceContainerId, result, false, false, true));
  return result;
}

// Records that always stand for the destination's own of that name.
bool isPinned(const OdDbObject* pSource)
{
  if (const OdDbBlockTableRecord* pBlock = OdDbBlockTableRecord::cast(pSource).get())
    return pBlock->isLayout() || OdDbBlockTableRecord::isModelSpaceName(pBlock->getName()) ||
           OdDbBlockTableRecord::isPaperSpaceName(pBlock->getName());
  const OdDbSymbolTableRecord* pRecord = OdDbSymbolTableRecord::cast(pSource).get();
  if (!pRecord)
    return false;
  const OdString name = pRecord->getName();
  if (pRecord->isKindOf(OdDbLayerTableRecord::desc()))
    return OdDbSymbolTableRecord::namesEqual(name, L"0");
  if (pRecord->isKindOf(OdDbLinetypeTableRecord::desc()))
    return OdDbSymbolTableRecord::namesEqual(name, L"ByLayer") || OdDbSymbolTableRecord::namesEqual(name, L"ByBlock");
  return false;
}

// Copies the objects pSource owns (and, for a wblock, those it reaches
// through hard pointers) after pSource was copied to pCopy.
void cloneDependents(const OdDbObject* pSource, OdDbObject* pCopy, OdDbIdMapping& mapping)
{
  const bool wblock = isWblock(mapping);
  const OdDbObjectId sourceId = pSource->objectId();
  for (const Reference& ref : referencesOf(pSource, cloneFilerType(mapping)))
  {
    OdDbIdPair pair(ref.id);
    if (mapping.compute(pair) || ref.id.database() != pSource->database())
      continue;
    if (ref.id.isErased())
    {
      // An erased object the source owns is not copied and leaves the copy's lists.
      OdDbObjectPtr pErased = ref.id.openObject(OdDb::kForRead, true);
      if (!pErased.isNull() && pErased->ownerId() == sourceId)
        mapping.assign(OdDbIdPair(ref.id, OdDbObjectId(), false, false, false));
      continue;
    }
    OdDbObjectPtr pRef = ref.id.openObject();
    if (pRef.isNull())
      continue;
    if (pRef->ownerId() == sourceId)
    {
      if (wblock)
        pRef->wblockClone(mapping, pCopy, false);
      else
        pRef->deepClone(mapping, pCopy, false);
    }
    else if (wblock && ref.kind == Reference::kHardPointer)
    {
      pRef = nullptr;
      cloneReferenced(ref.id, mapping);
    }
  }
}

// The destination's records of the applications whose extended data a copy carries.
void addRegApps(const OdDbObject* pSource, OdDbDatabase* pDest)
{
  OdResBufPtr xdata = pSource->xData();
  if (xdata.isNull())
    return;
  OdDbSymbolTablePtr pTable;
  for (const OdResBuf* rb = xdata.get(); rb; rb = rb->next().get())
  {
    if (rb->restype() != 1001)
      continue;
    if (pTable.isNull())
      pTable = OdDbSymbolTable::cast(pDest->getRegAppTableId().openObject(OdDb::kForWrite));
    if (pTable.isNull() || pTable->has(rb->getString()) || !OdDbSymbolTableRecord::isValidName(rb->getString()))
      continue;
    OdDbRegAppTableRecordPtr pApp = OdDbRegAppTableRecord::createObject();
    pApp->setName(rb->getString());
    pTable->add(pApp);
  }
}

void enterPair(OdDbIdMapping& mapping, const OdDbObjectId& key, const OdDbObjectId& value, bool isPrimary)
{
  mapping.assign(OdDbIdPair(key, value, true, isPrimary, false));
}

// The new contents of an existing record or entry replace its old ones
// (kDrcReplace); it keeps its id, owner and name.
OdDbObjectId replaceObject(const OdDbObject* pSource, const OdDbObjectId& existingId, OdDbIdMapping& mapping)
{
  OdDbObjectPtr pExisting = existingId.safeOpenObject(OdDb::kForWrite);
  OdDbObjectIdArray oldOwned;
  if (OdDbBlockTableRecord* pBlock = OdDbBlockTableRecord::cast(pExisting).get())
  {
    oldOwned = pBlock->entityIds();
    oldOwned.push_back(pBlock->blockBeginId());
    oldOwned.push_back(pBlock->blockEndId());
  }
  oldOwned.push_back(pExisting->extensionDictionary());
  OdDbSymbolTableRecord* pRecord = OdDbSymbolTableRecord::cast(pExisting).get();
  const OdString keptName = pRecord ? pRecord->getName() : OdString();
  fill(pExisting, pSource, cloneFilerType(mapping));
  if (pRecord)
    pRecord->setName(keptName);
  for (const OdDbObjectId& id : oldOwned)
  {
    OdDbObjectPtr pOld = id.isNull() || id.isErased() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
    if (!pOld.isNull() && pOld->ownerId() == existingId)
      pOld->erase();
  }
  enterPair(mapping, pSource->objectId(), existingId, false);
  sendCopied(pSource, pExisting);
  addRegApps(pSource, mapping.destDb());
  cloneDependents(pSource, pExisting, mapping);
  return existingId;
}

// What a copy of a named record or entry does where the destination's
// container (a table or a dictionary) may hold its name already.
struct NameDecision
{
  OdDbObjectId existing; // stands for the source (replaced when replace is set)
  bool replace = false;
  bool unwanted = false; // not brought over at all
  OdString name;         // the copy's name otherwise
};

NameDecision decideName(const OdDbObject* pSource, OdDbSymbolTable* pTable, OdDbDictionary* pDict,
                        const OdString& sourceName, const OdDbIdMapping& mapping)
{
  NameDecision d;
  d.name = sourceName;
  auto has = [&](const OdString& n) { return pTable ? pTable->has(n) : pDict->has(n); };
  const OdDbObjectId existing = pTable ? (pTable->isRepeatableName(sourceName) ? OdDbObjectId() : pTable->getAt(sourceName))
                                       : pDict->getAt(sourceName);
  const bool pinnedBlock = isPinned(pSource) && OdDbBlockTableRecord::cast(pSource).get();
  if (pinnedBlock)
  {
    // A layout's block stands for the destination's own; it is never brought over.
    d.existing = existing;
    d.unwanted = existing.isNull();
    return d;
  }
  OdDb::DuplicateRecordCloning drc = mapping.duplicateRecordCloning();
  if (existing.isNull())
  {
    if (drc == OdDb::kDrcUnmangleName && !has(unmangledName(sourceName)))
      d.name = unmangledName(sourceName);
    return d;
  }
  if (pTable && sourceName.getLength() > 0 && sourceName.getAt(0) == L'*')
  {
    d.name = anonymousName(sourceName, pTable); // anonymous blocks never clash
    return d;
  }
  if (isPinned(pSource) && drc != OdDb::kDrcReplace)
    drc = OdDb::kDrcIgnore;
  switch (drc)
  {
  case OdDb::kDrcReplace:
    d.existing = existing;
    d.replace = existing.database() == mapping.destDb();
    break;
  case OdDb::kDrcMangleName: d.name = mangledName(sourceName, OdString(), has); break;
  case OdDb::kDrcXrefMangleName: d.name = mangledName(sourceName, drawingName(pSource->database()), has); break;
  case OdDb::kDrcUnmangleName:
  {
    const OdString plain = unmangledName(sourceName);
    if (has(plain))
      d.existing = existing;
    else
      d.name = plain;
    break;
  }
  default: d.existing = existing; break;
  }
  return d;
}
}

bool isWblock(const OdDbIdMapping& mapping) { return mapping.origDb() != mapping.destDb(); }

bool isInsideErased(const OdDbObject* pObject) { return pObject->ownerId().isEffectivelyErased(); }

std::vector<Reference> referencesOf(const OdDbObject* pObject, OdDb::FilerType type)
{
  OdStaticRxObject<Collector> collector;
  collector.m_type = type;
  pObject->dwgOutFields(&collector);
  return collector.m_refs;
}

OdDbObjectPtr cloneObject(const OdDbObject* pSource, OdDbIdMapping& mapping, OdDbObject* pOwner,
                          Placement placement, bool isPrimary)
{
  if (!pSource || !pOwner)
    throw OdError(eNullObjectPointer);
  OdDbIdPair known(pSource->objectId());
  if (mapping.compute(known))
    return known.value().openObject(OdDb::kForWrite);
  OdDbDatabase* pDest = pOwner->database();
  if (!pDest || pDest != mapping.destDb())
    throw OdError(eWrongDatabase);
  const OdDb::FilerType type = cloneFilerType(mapping);
  OdDbObjectPtr pCopy = newCopyOf(pSource, type);
  OdDbObjectId copyId;
  if (placement == kOwned)
    copyId = pDest->addOdDbObject(pCopy, pOwner->objectId());
  else if (OdDbBlockTableRecord* pBlock = OdDbBlockTableRecord::cast(pOwner).get())
  {
    OdDbEntity* pEntity = OdDbEntity::cast(pCopy).get();
    if (!pEntity)
      throw OdError(eIllegalEntityType);
    copyId = pBlock->appendOdDbEntity(pEntity);
  }
  else if (OdDbSymbolTable* pTable = OdDbSymbolTable::cast(pOwner).get())
  {
    OdDbSymbolTableRecord* pRecord = OdDbSymbolTableRecord::cast(pCopy).get();
    if (!pRecord)
      throw OdError(eWrongObjectType);
    copyId = pTable->add(pRecord);
  }
  else if (OdDbDictionary* pDict = OdDbDictionary::cast(pOwner).get())
  {
    // The entry's name in the source's dictionary, made unique in the destination.
    OdString name;
    OdDbDictionaryPtr pSourceDict = OdDbDictionary::cast(pSource->ownerId().openObject());
    if (!pSourceDict.isNull())
      name = pSourceDict->nameAt(pSource->objectId());
    if (name.isEmpty())
      name = pSource->isA()->name();
    if (isWblock(mapping))
    {
      const NameDecision decision = decideName(pSource, nullptr, pDict, name, mapping);
      if (!decision.existing.isNull())
      {
        pCopy = nullptr;
        if (decision.replace)
          replaceObject(pSource, decision.existing, mapping);
        else
          mapping.assign(OdDbIdPair(pSource->objectId(), decision.existing, false, isPrimary, true));
        OdDbIdPair entered(pSource->objectId());
        if (mapping.compute(entered) && isPrimary)
          mapping.assign(entered.setIsPrimary(true));
        return decision.existing.openObject(OdDb::kForWrite);
      }
      name = decision.name;
    }
    else if (pDict->has(name))
      name = mangledName(name, OdString(), [pDict](const OdString& n) { return pDict->has(n); });
    copyId = pDict->setAt(name, pCopy);
  }
  else
    throw OdError(eInvalidOwnerObject);
  // A copy listed elsewhere does not answer to the source's container.
  if (placement == kListed && pSource->ownerId() != pOwner->objectId() &&
      pCopy->hasPersistentReactor(pSource->ownerId()))
    pCopy->removePersistentReactor(pSource->ownerId());
  enterPair(mapping, pSource->objectId(), copyId, isPrimary);
  sendCopied(pSource, pCopy);
  if (isWblock(mapping))
    addRegApps(pSource, pDest);
  cloneDependents(pSource, pCopy, mapping);
  return pCopy;
}

OdDbObjectId cloneReferenced(const OdDbObjectId& sourceId, OdDbIdMapping& mapping)
{
  OdDbIdPair known(sourceId);
  if (mapping.compute(known))
    return known.value();
  OdDbDatabase* pDest = mapping.destDb();
  if (sourceId.database() == pDest)
    return sourceId;
  OdDbObjectPtr pSource = sourceId.openObject();
  const OdDbObjectId containerId = pSource.isNull() ? OdDbObjectId() : destinationContainer(pSource->ownerId(), mapping);
  OdDbObjectPtr pContainer = containerId.isNull() ? OdDbObjectPtr() : containerId.openObject(OdDb::kForWrite);
  if (pContainer.isNull())
  {
    mapping.assign(OdDbIdPair(sourceId, OdDbObjectId(), false, false, true));
    return OdDbObjectId();
  }

  // The name in the source's container.
  OdString name;
  OdDbSymbolTable* pTable = OdDbSymbolTable::cast(pContainer).get();
  OdDbDictionary* pDict = OdDbDictionary::cast(pContainer).get();
  if (pTable)
  {
    OdDbSymbolTableRecordPtr pRecord = OdDbSymbolTableRecord::cast(pSource);
    if (pRecord.isNull())
    {
      mapping.assign(OdDbIdPair(sourceId, OdDbObjectId(), false, false, true));
      return OdDbObjectId();
    }
    name = pRecord->getName();
  }
  else if (pDict)
  {
    OdDbDictionaryPtr pSourceDict = OdDbDictionary::cast(pSource->ownerId().openObject());
    name = pSourceDict.isNull() ? OdString() : pSourceDict->nameAt(sourceId);
    if (name.isEmpty())
      name = pSource->isA()->name();
  }
  else
  {
    // Owned by a copy: it is copied with its owner.
    OdDbObjectPtr pCopy = pSource->wblockClone(mapping, pContainer, false);
    return pCopy.isNull() ? OdDbObjectId() : pCopy->objectId();
  }

  const NameDecision decision = decideName(pSource, pTable, pDict, name, mapping);
  if (decision.unwanted)
  {
    mapping.assign(OdDbIdPair(sourceId, OdDbObjectId(), false, false, true));
    return OdDbObjectId();
  }
  if (!decision.existing.isNull())
  {
    pContainer = nullptr;
    if (decision.replace)
      return replaceObject(pSource, decision.existing, mapping);
    mapping.assign(OdDbIdPair(sourceId, decision.existing, false, false, true));
    return decision.existing;
  }
  name = decision.name;

  const OdDb::FilerType type = cloneFilerType(mapping);
  OdDbObjectPtr pCopy = newCopyOf(pSource, type);
  OdDbObjectId copyId;
  if (pTable)
  {
    OdDbSymbolTableRecord::cast(pCopy)->setName(name);
    copyId = pTable->add(OdDbSymbolTableRecord::cast(pCopy).get());
  }
  else
    copyId = pDict->setAt(name, pCopy);
  pContainer = nullptr;
  if (pCopy->hasPersistentReactor(pSource->ownerId()))
    pCopy->removePersistentReactor(pSource->ownerId());
  enterPair(mapping, sourceId, copyId, false);
  sendCopied(pSource, pCopy);
  addRegApps(pSource, pDest);
  cloneDependents(pSource, pCopy, mapping);
  return copyId;
}

OdDbObjectId translate(const OdDbObjectId& id, const OdDbIdMapping& mapping)
{
  if (id.isNull())
    return id;
  OdDbIdPair pair(id);
  if (mapping.compute(pair))
    return pair.value();
  if (id.database() == mapping.destDb())
    return id;
  return OdDbObjectId();
}

namespace
{
// The handles of the groups a copy keeps from a file name the copies of what they named.
void translateKeptHandles(OdDbObject* pObject, const OdDbIdMapping& mapping)
{
  OdDbDatabase* pOrig = mapping.origDb();
  if (!pOrig)
    return;
  odDxfTranslateKeptHandles(pObject, [&](OdUInt64 h) {
    const OdDbObjectId to = translate(pOrig->getOdDbObjectId(OdDbHandle(h)), mapping);
    return to.isNull() ? (isWblock(mapping) ? OdUInt64(0) : h) : to.getHandle().value();
  });
}

void translateObject(OdDbObject* pObject, const OdDbIdMapping& mapping)
{
  translateKeptHandles(pObject, mapping);
  OdDbDatabase* pDb = pObject->database();
  const OdDbObjectId owner = pObject->ownerId();
  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(pDb, OdDb::kUndoFiler);
  pObject->dxfOut(out);
  out->rewind();
  OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(pDb, OdDb::kUndoFiler);
  const OdUInt32 n = out->numItems();
  bool changed = false;
  for (OdUInt32 i = 0; i < n; ++i)
  {
    const int code = out->nextItem();
    const OdDbDxfMemoryFiler::ItemKind kind = out->currentKind();
    if (kind == OdDbDxfMemoryFiler::kId)
    {
      const OdDbObjectId id = out->rdObjectId();
      OdDbIdPair pair(id);
      if (!id.isNull() && mapping.compute(pair) && pair.value().isNull() && !pair.isOwnerXlated())
      {
        changed = true; // an erased part of the source: dropped
        continue;
      }
      const OdDbObjectId to = translate(id, mapping);
      changed = changed || to != id;
      in->wrObjectId(code, to);
    }
    else if (kind == OdDbDxfMemoryFiler::kHandle && code == 1005 && mapping.origDb())
    {
      // Handles in extended data follow the objects they name.
      const OdDbHandle h = out->rdHandle();
      const OdDbObjectId id = mapping.origDb()->getOdDbObjectId(h);
      OdDbObjectId to = translate(id, mapping);
      OdDbHandle result = to.isNull() ? (isWblock(mapping) ? OdDbHandle() : h) : to.getHandle();
      changed = changed || result != h;
      in->wrHandle(code, result);
    }
    else
      out->copyItem(in);
  }
  if (!changed)
    return;
  in->rewind();
  const OdResult res = pObject->dxfIn(in);
  if (res != eOk)
    throw OdError(res);
  OdDbObjectImpl::setOwner(pObject, owner);
}
}

void translateAll(OdDbIdMapping& mapping)
{
  std::vector<OdDbIdPair> pending;
  OdDbIdMappingIterPtr it = mapping.newIterator();
  for (it->start(); !it->done(); it->next())
  {
    OdDbIdPair pair;
    it->getMap(pair);
    if (pair.isCloned() && !pair.isOwnerXlated() && !pair.value().isNull())
      pending.push_back(pair);
  }
  for (OdDbIdPair& pair : pending)
  {
    OdDbObjectPtr pCopy = pair.value().isErased() ? OdDbObjectPtr() : pair.value().openObject(OdDb::kForWrite);
    if (!pCopy.isNull())
      translateObject(pCopy, mapping);
    mapping.assign(pair.setIsOwnerXlated(true));
  }
  // Blocks brought over without their markers get new ones.
  for (OdDbIdPair& pair : pending)
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(pair.value().openObject());
    if (pBlock.isNull())
      continue;
    const bool noBegin = pBlock->blockBeginId().isNull() || pBlock->blockBeginId().database() != pBlock->database();
    const bool noEnd = pBlock->blockEndId().isNull() || pBlock->blockEndId().database() != pBlock->database();
    if (!noBegin && !noEnd)
      continue;
    pBlock->upgradeOpen();
    if (noBegin)
      pBlock->setBlockBeginId(pBlock->database()->addOdDbObject(OdDbBlockBegin::createObject(), pBlock->objectId()));
    if (noEnd)
      pBlock->setBlockEndId(pBlock->database()->addOdDbObject(OdDbBlockEnd::createObject(), pBlock->objectId()));
  }
}
}

// --- The object's own members ---

OdDbObjectPtr OdDbObject::deepClone(OdDbIdMapping& mapping, OdDbObject* pOwner, bool isPrimary) const
{
  assertReadEnabled();
  return OdDbClone::cloneObject(this, mapping, pOwner, isPrimary ? OdDbClone::kListed : OdDbClone::kOwned, isPrimary);
}

OdDbObjectPtr OdDbObject::wblockClone(OdDbIdMapping& mapping, OdDbObject* pOwner, bool isPrimary) const
{
  assertReadEnabled();
  return OdDbClone::cloneObject(this, mapping, pOwner, isPrimary ? OdDbClone::kListed : OdDbClone::kOwned, isPrimary);
}
