// The checks of single objects: owner links, the records entities use,
// record names, dictionary entries and the blocks of block references.
// Each finding is reported through OdDbAuditInfo::reportError with the
// object's class and handle, the damaged value, the check and the value it
// gets; it is repaired only when the audit fixes errors.
#include "DbAuditUtil.h"

#include "../core/DbDatabaseImpl.h"

#include "../clone/DbCloneEngine.h"

#include <kit/DbAttribute.h>
#include <kit/DbAuditInfo.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbEntity.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbMText.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbVertex.h>

#include <algorithm>
#include <set>
#include <string>

namespace OdDbAuditUtil
{
namespace
{
// Holds the running session, one slot per thread, so audits on different threads do not see each
// other's lists. It returns a reference because the constructor and destructor of Session assign
// to the slot.
Session*& current()
{
  static thread_local Session* p = nullptr;
  return p;
}
}

// Sessions nest like a stack: each remembers the one it replaces and its destructor puts that one
// back. They must therefore end in the reverse order of their start, as local variables do.
Session::Session() : m_previous(current()) { current() = this; }
Session::~Session() { current() = m_previous; }
Session* Session::active() { return current(); }

OdString describe(const OdDbObjectId& id)
{
  if (id.isNull())
    return L"null";
  OdString text = id.getHandle().ascii();
  // Erasure is tested first, which leaves the open below to tell an id without an object. For
  // handle 2F the text is "2F", "2F (erased)" or "2F (missing)".
  if (id.isErased())
    text += L" (erased)";
  else if (id.openObject(OdDb::kForRead, true).isNull())
    text += L" (missing)";
  return text;
}

// The tests run from cheap to costly: the object is opened last, and only for an id that is not
// null, not erased and of this database. An id of another drawing fails even if its object exists.
bool isLive(const OdDbObjectId& id, const OdDbDatabase* pDb)
{
  return !id.isNull() && id.database() == pDb && !id.isErased() && !id.openObject().isNull();
}

bool isLiveOf(const OdDbObjectId& id, const OdDbDatabase* pDb, OdRxClass* pClass)
{
  if (!isLive(id, pDb))
    return false;
  // No null test is needed, since isLive has just opened the same id.
  OdDbObjectPtr p = id.openObject();
  return p->isKindOf(pClass);
}

void report(OdDbAuditInfo* pInfo, const OdDbObject* pObject, const OdString& value, const OdString& validation,
            const OdString& defaultValue, bool fixed)
{
  pInfo->reportError(pObject->objectId(), pObject->isA()->name(), value, validation, defaultValue, fixed);
  // A repaired entity may be drawn differently, so a regeneration is requested; a finding that was
  // only reported changes nothing.
  if (fixed && pObject->isKindOf(OdDbEntity::desc()))
    pInfo->requestRegen();
}

bool isRoot(const OdDbObject* pObject)
{
  // The symbol tables, and the named-objects dictionary (the one dictionary without owner).
  return pObject->isKindOf(OdDbSymbolTable::desc()) ||
         (pObject->ownerId().isNull() && pObject->isKindOf(OdDbDictionary::desc()));
}

// Symbol tables are asked directly, and the owner's extension dictionary counts as listed. Blocks
// and dictionaries are read through the references they file; during a session that set is kept,
// so a block with 10,000 entities is filed once and not once for each entity.
bool ownerLists(const OdDbObject* pOwner, const OdDbObjectId& id)
{
  if (const OdDbSymbolTable* pTable = OdDbSymbolTable::cast(pOwner).get())
    return pTable->has(id);
  if (pOwner->extensionDictionary() == id)
    return true;
  // Containers list what they own; other owners (references, polylines,
  // objects kept as read) keep their lists their own way.
  if (!pOwner->isKindOf(OdDbBlockTableRecord::desc()) && !pOwner->isKindOf(OdDbDictionary::desc()))
    return true;
  Session* pSession = Session::active();
  if (pSession)
  {
    auto it = pSession->m_listed.find(pOwner->objectId());
    if (it != pSession->m_listed.end())
      return it->second.count(id) != 0;
  }
  std::set<OdDbObjectId> listed;
  for (const OdDbClone::Reference& ref : OdDbClone::referencesOf(pOwner, OdDb::kIdFiler))
    listed.insert(ref.id);
  // Must be worked out before the set is moved into the session, because the move leaves it with
  // unspecified contents.
  const bool found = listed.count(id) != 0;
  if (pSession)
    pSession->m_listed[pOwner->objectId()] = std::move(listed);
  return found;
}

// Keeps the session's stored list in step with a repair that adds an object to its owner;
// otherwise ownerLists would go on answering from the old list. An owner without a stored list
// needs nothing, as its list is read when it is first asked for.
void noteListed(const OdDbObjectId& ownerId, const OdDbObjectId& id)
{
  if (Session* pSession = Session::active())
  {
    auto it = pSession->m_listed.find(ownerId);
    if (it != pSession->m_listed.end())
      it->second.insert(id);
  }
}

// Compares the record's exact class (isA, not isKindOf) with the record class of each table. The
// result is null when no table matches, and callers must expect that.
OdDbObjectId tableOfRecord(const OdDbObject* pRecord)
{
  OdDbDatabase* pDb = pRecord->database();
  const OdDbObjectId tables[] = {pDb->getBlockTableId(),     pDb->getLayerTableId(),    pDb->getLinetypeTableId(),
                                 pDb->getTextStyleTableId(), pDb->getDimStyleTableId(), pDb->getViewTableId(),
                                 pDb->getUCSTableId(),       pDb->getViewportTableId(), pDb->getRegAppTableId()};
  for (const OdDbObjectId& t : tables)
  {
    OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(t.openObject());
    if (!pTable.isNull() && pRecord->isA() == pTable->recordClass())
      return t;
  }
  return OdDbObjectId();
}

// With A and A$1 taken by other records the result is A$2. A name that leads to self counts as
// free, so a record may keep its own. The number is put on base each time, not on the previous
// try, so suffixes do not pile up.
OdString freeName(const OdString& base, const OdDbSymbolTable* pTable, const OdDbObjectId& self)
{
  OdString name = base;
  for (int n = 1;; ++n)
  {
    const OdDbObjectId other = pTable->getAt(name);
    if (other.isNull() || other == self)
      return name;
    name.format(L"%ls$%d", base.c_str(), n);
  }
}
}

using namespace OdDbAuditUtil;

// --- Owner links ---

namespace
{
// A live dictionary of the database that has an entry for the object, or null.
OdDbObjectId dictionaryListing(OdDbDatabase* pDb, const OdDbObjectId& id)
{
  // This walks all stubs of the database, which is costly. OdDbObject::audit comes here only after
  // the owner link has failed and the object is neither a standalone entity nor a record.
  for (OdDbStub& stub : pDb->impl()->m_stubs)
  {
    if (!stub.m_pObject || stub.isErased() || !stub.m_pObject->isKindOf(OdDbDictionary::desc()))
      continue;
    const OdDbObjectId dictId(&stub);
    // A dictionary that lists itself must not become its own owner.
    if (dictId == id)
      continue;
    OdDbDictionaryPtr pDict = OdDbDictionary::cast(dictId.openObject().get());
    if (!pDict.isNull() && !pDict->nameAt(id).isEmpty())
      return dictId;
  }
  return OdDbObjectId();
}
}

// Checks the owner link; the audits of the derived classes in this file run it first. A standalone
// entity goes back into a block, a record into its table, an object found in a dictionary gets
// that dictionary as owner, and whatever remains is erased. Overrides must therefore test isErased
// again after calling it.
void OdDbObject::audit(OdDbAuditInfo* pAuditInfo)
{
  if (!pAuditInfo)
    throw OdError(eInvalidInput);
  assertReadEnabled();
  OdDbDatabase* pDb = isDBRO() ? database() : nullptr;
  if (!pDb || isErased() || isRoot(this))
    return;
  const OdDbObjectId self = objectId();
  const OdDbObjectId owner = ownerId();
  if (OdDbClone::isInsideErased(this))
    return; // it goes with its erased owner (and comes back with it)
  OdDbObjectPtr pOwner = isLive(owner, pDb) ? owner.openObject() : OdDbObjectPtr();
  if (!pOwner.isNull() && ownerLists(pOwner, self))
    return;

  // A repair needs both the setting and an object open for write; auditDatabase opens for write
  // only when fixing. Without either, the finding is still reported, with fixed false.
  const bool fix = pAuditInfo->fixErrors() && isWriteEnabled();
  // Parts of other entities (vertices, attributes, markers) do not stand alone.
  const bool entity = isKindOf(OdDbEntity::desc()) && !isKindOf(OdDbVertex::desc()) &&
                      !isKindOf(OdDbSequenceEnd::desc()) && !isKindOf(OdDbAttribute::desc()) &&
                      !isKindOf(OdDbBlockBegin::desc()) && !isKindOf(OdDbBlockEnd::desc());
  const bool record = isKindOf(OdDbSymbolTableRecord::desc());
  // Worded before the repairs, because they release pOwner, on which the second half of the text
  // depends.
  OdString value = L"Owner " + describe(owner);
  if (!pOwner.isNull())
    value += L" does not list it";
  OdString validation = L"owner holds the object";
  OdString result;
  bool fixed = false;
  try
  {
    if (entity)
    {
      // A live block that merely fails to list the entity keeps it. Model space takes over when
      // there is no live owner or the owner is not a block.
      OdDbObjectId blockId = owner;
      if (pOwner.isNull() || !pOwner->isKindOf(OdDbBlockTableRecord::desc()))
        blockId = pDb->getModelSpaceId();
      result = blockId == owner ? OdString(L"Listed by its block") : OdString(L"Moved to model space");
      if (fix && !blockId.isNull())
      {
        // The read pointer is given up first, as the same block may be opened for write on the
        // next line.
        pOwner = nullptr;
        OdDbBlockTableRecordPtr pBlock = blockId.safeOpenObject(OdDb::kForWrite);
        // When the block changes, the old link is cleared so that the entity does not reach the
        // append still naming its former owner.
        if (blockId != owner)
          setOwnerId(OdDbObjectId());
        pBlock->appendOdDbEntity(OdDbEntity::cast(this).get());
        noteListed(blockId, self);
        fixed = true;
      }
    }
    else if (record)
    {
      // The table follows from the record's class, not from the old owner id, which may be null or
      // lead elsewhere. If no table matches, the finding is reported but not fixed.
      const OdDbObjectId tableId = tableOfRecord(this);
      result = L"Listed by its table";
      if (fix && !tableId.isNull())
      {
        pOwner = nullptr;
        OdDbSymbolTablePtr pTable = tableId.safeOpenObject(OdDb::kForWrite);
        OdDbSymbolTableRecord* pRecord = OdDbSymbolTableRecord::cast(this).get();
        const OdString name = pRecord->getName();
        // The name has to be settled before the record is added. A valid name already in the
        // table, say DOOR, becomes DOOR$1; an invalid one becomes AUDIT, or AUDIT$1 if that is
        // taken. Records for which keepsName holds are not renamed, while isRepeatableName lifts
        // only the test for a clash.
        if (!OdDbSymbolTable::keepsName(pRecord) &&
            (!OdDbSymbolTableRecord::isValidName(name) || (!pTable->isRepeatableName(name) && pTable->has(name))))
          pRecord->setName(freeName(OdDbSymbolTableRecord::isValidName(name) ? name : OdString(L"AUDIT"), pTable, self));
        setOwnerId(tableId);
        pTable->add(pRecord);
        fixed = true;
      }
    }
    else if (const OdDbObjectId holder = dictionaryListing(pDb, self); !holder.isNull())
    {
      // A dictionary lists it (its owner link was lost): it belongs there.
      result = L"Owned by the dictionary that lists it";
      if (fix)
      {
        pOwner = nullptr;
        // The dictionary already has the entry, so only the link back to it is set.
        setOwnerId(holder);
        fixed = true;
      }
    }
    else
    {
      // An object no owner holds cannot be reached: it goes.
      result = L"Erased";
      if (fix)
      {
        pOwner = nullptr;
        fixed = erase() == eOk;
      }
    }
  }
  catch (const OdError&)
  {
    // A repair that throws still ends in a report, as an error that was not fixed, and the audit
    // goes on.
    fixed = false;
  }
  report(pAuditInfo, this, value, validation, result, fixed);
}

// --- Entities ---

namespace
{
// A record id of an entity: live, of the class, or (null) named after a record of the table.
bool recordHolds(const OdDbObjectId& id, const OdString& name, OdDbDatabase* pDb, OdRxClass* pClass,
                 const OdDbObjectId& tableId)
{
  // When there is an id, it alone decides: an erased layer id fails even if the table has a record
  // of the same name. The name is looked up only for a null id.
  if (!id.isNull())
    return isLiveOf(id, pDb, pClass);
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.openObject());
  return !pTable.isNull() && pTable->has(name);
}
}

void OdDbEntity::audit(OdDbAuditInfo* pAuditInfo)
{
  // The owner check may erase the object, so erasure is tested before the layer, line type and
  // style are looked at.
  OdDbObject::audit(pAuditInfo);
  OdDbDatabase* pDb = isDBRO() ? database() : nullptr;
  if (!pDb || isErased())
    return;
  const bool fix = pAuditInfo->fixErrors() && isWriteEnabled();
  if (!recordHolds(layerId(), layer(), pDb, OdDbLayerTableRecord::desc(), pDb->getLayerTableId()))
  {
    const OdString value = L"Layer " + (layerId().isNull() ? layer() : describe(layerId()));
    // The conditions guard one another from left to right: setLayer runs only when fixing and when
    // layer 0 exists, and fixed becomes true only if it returns eOk.
    const bool fixed = fix && !pDb->getLayerZeroId().isNull() && setLayer(pDb->getLayerZeroId()) == eOk;
    report(pAuditInfo, this, value, L"layer is a layer of the drawing", L"0", fixed);
  }
  if (!recordHolds(linetypeId(), linetype(), pDb, OdDbLinetypeTableRecord::desc(), pDb->getLinetypeTableId()))
  {
    const OdString value = L"Linetype " + (linetypeId().isNull() ? linetype() : describe(linetypeId()));
    const bool fixed =
        fix && !pDb->getLinetypeByLayerId().isNull() && setLinetype(pDb->getLinetypeByLayerId()) == eOk;
    report(pAuditInfo, this, value, L"line type is a line type of the drawing", L"ByLayer", fixed);
  }
  // Texts: their style.
  OdDbObjectId styleId;
  OdString styleName;
  // For an entity that is neither kind of text both pointers are null, and the style check below
  // is passed over.
  OdDbText* pText = OdDbText::cast(this).get();
  OdDbMText* pMText = OdDbMText::cast(this).get();
  if (pText)
  {
    styleId = pText->textStyle();
    styleName = pText->textStyleName();
  }
  else if (pMText)
  {
    styleId = pMText->textStyle();
    styleName = pMText->textStyleName();
  }
  if ((pText || pMText) &&
      !recordHolds(styleId, styleName, pDb, OdDbTextStyleTableRecord::desc(), pDb->getTextStyleTableId()))
  {
    const OdDbObjectId standard = pDb->getTextStyleStandardId();
    bool fixed = false;
    if (fix && !standard.isNull())
    {
      if (pText)
        pText->setTextStyle(standard);
      else
        pMText->setTextStyle(standard);
      fixed = true;
    }
    report(pAuditInfo, this, L"Text style " + (styleId.isNull() ? styleName : describe(styleId)),
           L"style is a text style of the drawing", L"Standard", fixed);
  }
}

// After the entity checks, the block must be live, not a layout's, and not the one the reference
// stands in. A block missing by name is created empty; in the other cases the reference is erased.
void OdDbBlockReference::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbEntity::audit(pAuditInfo);
  OdDbDatabase* pDb = isDBRO() ? database() : nullptr;
  if (!pDb || isErased())
    return;
  const OdDbObjectId blockId = blockTableRecord();
  bool holds = isLiveOf(blockId, pDb, OdDbBlockTableRecord::desc());
  if (holds)
  {
    OdDbBlockTableRecordPtr pBlock = blockId.openObject();
    // Only a block that directly inserts itself is caught here. A cycle over several blocks, such
    // as A inserts B inserts A, is left to auditDatabase, which looks for it after the single
    // objects.
    holds = !pBlock->isLayout() && blockId != ownerId();
  }
  if (holds)
    return;
  const OdString value = L"Block " + (blockId.isNull() ? blockName() : describe(blockId));
  const OdString validation = L"block is a block definition of the drawing";
  // A block that the drawing lacks by its name (as a damaged file leaves it)
  // is made, empty, so that the reference and its attributes stay.
  const OdString name = blockName();
  // The open passes true so that an erased block is still found and does not count as missing. The
  // name is validated before its first character is read, because an empty name is not valid. DOOR
  // can qualify, *U12 cannot.
  const bool missingByName = (blockId.isNull() || blockId.openObject(OdDb::kForRead, true).isNull()) &&
                             OdDbSymbolTableRecord::isValidName(name) && name.getAt(0) != L'*';
  OdDbSymbolTablePtr pBlocks = OdDbSymbolTable::cast(pDb->getBlockTableId().openObject());
  if (missingByName && !pBlocks.isNull() && !pBlocks->has(name))
  {
    bool fixed = false;
    if (pAuditInfo->fixErrors() && isWriteEnabled())
    {
      // The table was opened for read to look up the name; adding a record needs it open for
      // write.
      pBlocks->upgradeOpen();
      OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
      // The block gets its name before it is added, so that it enters the table under the name the
      // reference asks for.
      pBlock->setName(name);
      const OdDbObjectId newId = pBlocks->add(pBlock);
      pBlocks = nullptr;
      setBlockTableRecord(newId);
      fixed = true;
    }
    report(pAuditInfo, this, value, validation, L"Empty block " + name, fixed);
    return;
  }
  // Otherwise (an erased block, a layout's, its own) the reference shows nothing: it goes.
  pBlocks = nullptr;
  const bool fixed = pAuditInfo->fixErrors() && isWriteEnabled() && erase() == eOk;
  report(pAuditInfo, this, value, validation, L"Erased", fixed);
}

// --- Records and tables ---

void OdDbSymbolTableRecord::audit(OdDbAuditInfo* pAuditInfo)
{
  // Runs before the name is read, because putting a lost record back into its table may already
  // have renamed it.
  OdDbObject::audit(pAuditInfo);
  OdDbDatabase* pDb = isDBRO() ? database() : nullptr;
  if (!pDb || isErased())
    return;
  const bool fix = pAuditInfo->fixErrors() && isWriteEnabled();
  const OdString name = getName();
  if (!isValidName(name) && !OdDbSymbolTable::keepsName(this))
  {
    // Forbidden characters become "_"; an empty name is made from the handle.
    std::wstring clean(name.c_str());
    // Each forbidden character is replaced by one "_", so the length stays the same: A/B?C becomes
    // A_B_C.
    for (wchar_t& c : clean)
      if (c < 0x20 || c == 0x7F || std::wstring(L"<>/\\\":;?,=`").find(c) != std::wstring::npos)
        c = L'_';
    // Starts at 1 because a leading "*" may stay: *A*B becomes *A_B.
    for (size_t i = 1; i < clean.size(); ++i)
      if (clean[i] == L'*')
        clean[i] = L'_';
    if (clean.size() > 255)
      clean.resize(255);
    // An empty name on a record with handle 2F gives AUDIT_2F. Cleaning can make two names equal,
    // A/B and A?B for instance, so freeName then looks for one that no other record has.
    OdString base = clean.empty() ? OdString(L"AUDIT_") + getDbHandle().ascii() : OdString(clean.c_str());
    OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(ownerId().openObject());
    if (!pTable.isNull())
      base = freeName(base, pTable, objectId());
    bool fixed = false;
    // The new name is validated again; if it does not pass, it appears in the report but is not
    // set.
    if (fix && isValidName(base))
    {
      pTable = nullptr;
      fixed = setNameChecked(base) == eOk;
    }
    report(pAuditInfo, this, L"Name \"" + name + L"\"", L"name is a valid record name", base, fixed);
  }
  // Layers: their line type.
  if (OdDbLayerTableRecord* pLayer = OdDbLayerTableRecord::cast(this).get())
  {
    const OdDbObjectId ltype = pLayer->linetypeObjectId();
    // A null line type id is not a finding; only an id that leads to no live line type record is.
    if (!ltype.isNull() && !isLiveOf(ltype, pDb, OdDbLinetypeTableRecord::desc()))
    {
      const OdDbObjectId continuous = pDb->getLinetypeContinuousId();
      const bool fixed = fix && !continuous.isNull();
      if (fixed)
        pLayer->setLinetypeObjectId(continuous);
      report(pAuditInfo, this, L"Linetype " + describe(ltype), L"line type is a line type of the drawing",
             L"Continuous", fixed);
    }
  }
}

// Compares names without regard to case. The first pass collects the names in use, the second
// keeps the first holder of each and renames later ones. With DOOR, Door and DOOR$1 in that order,
// the second becomes Door$2, because Door$1 would clash with the third.
void OdDbSymbolTable::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbObject::audit(pAuditInfo);
  if (!isDBRO() || isErased())
    return;
  // Two live records of one name: the later ones are renamed.
  const OdDbObjectIdArray ids = recordIds();
  auto key = [](const OdString& name) {
    OdString upper = name;
    return std::wstring(upper.makeUpper().c_str());
  };
  // allNames keeps new names clear of existing ones, while seen holds the names already met in the
  // second pass and so tells a first holder from a duplicate.
  std::set<std::wstring> allNames, seen;
  for (const OdDbObjectId& id : ids)
  {
    // Passing true opens erased records too, so a new name does not clash with a record that is
    // later unerased.
    OdDbSymbolTableRecordPtr p = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true));
    if (!p.isNull())
      allNames.insert(key(p->getName()));
  }
  for (const OdDbObjectId& id : ids)
  {
    if (id.isErased())
      continue;
    OdDbSymbolTableRecordPtr pRecord = OdDbSymbolTableRecord::cast(id.openObject());
    if (pRecord.isNull())
      continue;
    const OdString name = pRecord->getName();
    // The insert must come last: it both records the name and tells whether it was new, and exempt
    // names should not get into seen.
    if (isRepeatableName(name) || keepsName(pRecord) || seen.insert(key(name)).second)
      continue;
    OdString fresh;
    for (int n = 1;; ++n)
    {
      fresh.format(L"%ls$%d", name.c_str(), n);
      if (!allNames.count(key(fresh)))
        break;
    }
    bool fixed = false;
    if (pAuditInfo->fixErrors() && isWriteEnabled())
    {
      // The read pointer is dropped before the same record is opened for write.
      pRecord = nullptr;
      OdDbSymbolTableRecordPtr pWrite = id.openObject(OdDb::kForWrite);
      fixed = !pWrite.isNull() && pWrite->setNameChecked(fresh) == eOk;
    }
    if (fixed)
    {
      // Only a name that was really given is entered, so that the next duplicate moves on to a
      // higher number.
      allNames.insert(key(fresh));
      seen.insert(key(fresh));
    }
    pAuditInfo->reportError(id, id.openObject()->isA()->name(), L"Name \"" + name + L"\"",
                            L"name is unique in its table", fresh, fixed);
  }
}

// --- Dictionaries ---

void OdDbDictionary::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbObject::audit(pAuditInfo);
  OdDbDatabase* pDb = isDBRO() ? database() : nullptr;
  if (!pDb || isErased())
    return;
  // Every entry, those of erased objects too, as the undo filing lists them.
  std::vector<std::pair<OdString, OdDbObjectId>> entries;
  {
    // The dictionary files itself into memory and the entries are read back from there. This gives
    // a separate list, so remove can change the dictionary while the loop below goes on.
    OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(pDb, OdDb::kUndoFiler);
    dxfOutFields(filer);
    filer->rewind();
    OdString name;
    const OdUInt32 n = filer->numItems();
    bool inDictionary = false;
    for (OdUInt32 i = 0; i < n; ++i)
    {
      const int code = filer->nextItem();
      // Group 100 opens the part of a class; names and ids count only inside the AcDbDictionary
      // part. There a code 3 brings the name and the 350 or 360 after it the id, so 3 "PLAN"
      // followed by 350 with handle 2F gives the entry PLAN, 2F.
      if (code == 100)
        inDictionary = filer->rdString() == L"AcDbDictionary";
      else if (inDictionary && code == 3)
        name = filer->rdString();
      else if (inDictionary && (code == 350 || code == 360) && !name.isEmpty())
      {
        entries.emplace_back(name, filer->rdObjectId());
        name.empty();
      }
    }
  }
  for (const auto& entry : entries)
  {
    const OdDbObjectId id = entry.second;
    if (isLive(id, pDb))
      continue;
    const bool fixed = pAuditInfo->fixErrors() && isWriteEnabled();
    if (fixed)
      remove(id);
    // Name and id come from the collected list, so both can still be reported after the entry has
    // been removed.
    report(pAuditInfo, this, L"Entry \"" + entry.first + L"\" " + describe(id), L"entry names a live object",
           L"Removed", fixed);
  }
}
