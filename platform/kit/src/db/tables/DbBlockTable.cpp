/*
 * Keeps a drawing's blocks: a record holds an ordered list of entity ids and the ids of two marker
 * objects, which the table creates when a new record is added. Entities join the list through one
 * routine that writes a short undo step, and the undo handler reverses such a step while recording
 * its opposite, so redo takes the same route. In a drawing file the record's flags, origin, path
 * and description travel in the begin marker, which finds its record through its owner id; filers
 * that keep the whole state carry them in the record itself.
 */
#include <kit/DbBlockTable.h>

#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbDatabase.h>
#include <kit/OdError.h>

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord, L"AcDbBlockTableRecord", L"BLOCK_RECORD", L"")
ODDB_DEFINE_MEMBERS(OdDbBlockTable, OdDbSymbolTable, L"AcDbBlockTable", L"TABLE", L"")
ODDB_DEFINE_MEMBERS(OdDbBlockBegin, OdDbEntity, L"AcDbBlockBegin", L"BLOCK", L"")
ODDB_DEFINE_MEMBERS(OdDbBlockEnd, OdDbEntity, L"AcDbBlockEnd", L"ENDBLK", L"")
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbBlockTableRecordIterator, OdRxObject)

namespace
{
// Returns a reference to the one static slot, so the setter below writes what xrefDatabase() later
// calls. The slot is null until a hook is installed.
OdDbXrefDatabaseHook& xrefHook()
{
  static OdDbXrefDatabaseHook hook = nullptr;
  return hook;
}

// Compares only as many characters as the prefix has, by the same rule as table names. On a match
// rest is the index of the first character after the prefix, 12 for "*Paper_Space3"; on failure
// rest is left as it was.
bool startsWithNoCase(const OdString& name, const wchar_t* prefix, int& rest)
{
  const int n = int(wcslen(prefix));
  if (name.getLength() < n)
    return false;
  if (!OdDbSymbolTableRecord::namesEqual(name.left(n), OdString(prefix)))
    return false;
  rest = n;
  return true;
}
}

void odDbSetXrefDatabaseHook(OdDbXrefDatabaseHook hook) { xrefHook() = hook; }

// --- Table ---

OdRxClass* OdDbBlockTable::recordClass() const { return OdDbBlockTableRecord::desc(); }

OdDbObjectId OdDbBlockTable::add(OdDbSymbolTableRecord* pRecord)
{
  // Must be read before the base call, because a record that has been added no longer counts as
  // new.
  const bool isNew = pRecord && !pRecord->isDBRO();
  const OdDbObjectId id = OdDbSymbolTable::add(pRecord);
  if (isNew)
  {
    OdDbBlockTableRecord* pBlock = static_cast<OdDbBlockTableRecord*>(pRecord);
    // The markers are made only after the record has an id, since that id becomes their owner. A
    // record that already names a marker keeps it.
    if (pBlock->blockBeginId().isNull())
    {
      OdDbBlockBeginPtr pBegin = OdDbBlockBegin::createObject();
      pBlock->setBlockBeginId(database()->addOdDbObject(pBegin, id));
    }
    if (pBlock->blockEndId().isNull())
    {
      OdDbBlockEndPtr pEnd = OdDbBlockEnd::createObject();
      pBlock->setBlockEndId(database()->addOdDbObject(pEnd, id));
    }
  }
  return id;
}

// --- Iterator ---

OdSmartPtr<OdDbBlockTableRecordIterator> OdDbBlockTableRecordIterator::create(const OdDbObjectIdArray& ids,
                                                                              bool atBeginning, bool skipDeleted)
{
  OdSmartPtr<OdDbBlockTableRecordIterator> it = OdRxObjectImpl<OdDbBlockTableRecordIterator>::createObject();
  it->m_ids = ids;
  it->start(atBeginning, skipDeleted);
  return it;
}

// Moves past erased ids in the direction of travel until it meets a live one or leaves the list.
// Position -1 and position count both mean done: going forward from 0 over a live entity and two
// erased ones ends at 3, the size of the list.
void OdDbBlockTableRecordIterator::skip(bool forward, bool skipDeleted)
{
  if (!skipDeleted)
    return;
  const long count = long(m_ids.size());
  const OdDbObjectId* ids = m_ids.asArrayPtr();
  while (m_pos >= 0 && m_pos < count && ids[m_pos].isErased())
    m_pos += forward ? 1 : -1;
}

void OdDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
  // An empty list is done at once either way: from the beginning the position is 0, which equals
  // the size, and from the end it is -1.
  m_pos = atBeginning ? 0 : long(m_ids.size()) - 1;
  skip(atBeginning, skipDeleted);
}

bool OdDbBlockTableRecordIterator::done() const { return m_pos < 0 || m_pos >= long(m_ids.size()); }

void OdDbBlockTableRecordIterator::step(bool forward, bool skipDeleted)
{
  // An iterator that has run off either end stays there; stepping the other way does not bring it
  // back, only start() or a successful seek() does.
  if (done())
    return;
  m_pos += forward ? 1 : -1;
  skip(forward, skipDeleted);
}

OdDbObjectId OdDbBlockTableRecordIterator::objectId() const
{
  // Past the end this gives a null id, whereas entity() throws.
  return done() ? OdDbObjectId() : m_ids.asArrayPtr()[m_pos];
}

OdDbEntityPtr OdDbBlockTableRecordIterator::entity(OdDb::OpenMode openMode, bool openErasedEntity) const
{
  if (done())
    throw OdError(eIteratorDone);
  return m_ids[m_pos].safeOpenObject(openMode, openErasedEntity);
}

// Searches from the front and moves only on success, so after eKeyNotFound the iterator is still
// where it was. It does not test for erased ids and may come to rest on one.
OdResult OdDbBlockTableRecordIterator::seek(const OdDbObjectId& id)
{
  for (long i = 0; i < long(m_ids.size()); ++i)
    if (m_ids[i] == id)
    {
      m_pos = i;
      return eOk;
    }
  return eKeyNotFound;
}

// --- Record ---

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* pEntity)
{
  if (!pEntity)
    throw OdError(eNullObjectPointer);
  OdDbDatabase* pDb = database();
  // The record needs an id of its own first, because that id becomes the owner of the entity.
  if (!isDBRO() || !pDb)
    throw OdError(eNotInDatabase);
  // An entity that is already in the database is linked, not added again. It must come from this
  // database and be owned by nobody or by this block; one owned by another block is refused, not
  // moved.
  if (pEntity->isDBRO())
  {
    if (pEntity->database() != pDb)
      throw OdError(eWrongDatabase);
    const OdDbObjectId owner = pEntity->ownerId();
    if (!owner.isNull() && owner != objectId())
      throw OdError(eAlreadyInDb);
    // Checked before the owner is changed, so a block that is not open for write leaves the entity
    // untouched.
    if (!isWriteEnabled())
      throw OdError(eNotOpenForWrite);
    if (owner != objectId())
    {
      pEntity->assertWriteEnabled();
      pEntity->setOwnerId(objectId());
    }
    linkEntity(pEntity->objectId());
    return pEntity->objectId();
  }
  // Tested before the entity enters the database; otherwise a failure would leave it there, owned
  // by this block but absent from its list.
  if (!isWriteEnabled())
    throw OdError(eNotOpenForWrite);
  const OdDbObjectId id = pDb->addOdDbObject(pEntity, objectId());
  linkEntity(id);
  noteAttributeDefinition(pEntity);
  return id;
}

// A block (not a layout's) that takes a new attribute definition has
// attribute definitions; entities a reader links keep the flags the file gave.
void OdDbBlockTableRecord::noteAttributeDefinition(const OdDbEntity* pEntity)
{
  if (pEntity->isKindOf(OdDbAttributeDefinition::desc()) && !isLayout() && !isModelSpaceName(getName()))
    m_blockFlags = OdInt16(m_blockFlags | kHasAttributes);
}

// The entity list records what changed, not the whole list: a block of many
// entities is not copied into the undo record of every entity added to it.
void OdDbBlockTableRecord::linkEntity(const OdDbObjectId& id)
{
  if (!database()->undoFiler())
  {
    assertWriteEnabled(); // nothing records (a reader links its entities)
    m_entities.push_back(id);
    return;
  }
  // The first argument switches off the automatic undo record of the whole object; the short step
  // written below takes its place.
  assertWriteEnabled(false, true);
  if (OdDbDwgFiler* pUndo = database()->undoFiler())
  {
    // The order is a format shared with applyPartialUndo(): first the class, which comes back as
    // pClass, then the step code, then the entity id. A change here needs the same change there.
    pUndo->wrAddress(desc());
    pUndo->wrInt16(kEntityLinked);
    pUndo->wrSoftPointerId(id);
  }
  m_entities.push_back(id);
}

// Reverses one recorded step and writes the opposite step to the undo filer, if there is one, so
// that undoing an undo works too. Undoing the link of the fifth entity removes index 4 and records
// "unlinked, id, 4"; replaying that inserts the id at 4 again and records "linked".
void OdDbBlockTableRecord::applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass)
{
  // The class written at the head of a step tells which level of the hierarchy recorded it; steps
  // of other classes go up to the base.
  if (pClass != desc())
  {
    OdDbSymbolTableRecord::applyPartialUndo(pFiler, pClass);
    return;
  }
  const OdInt16 what = pFiler->rdInt16();
  const OdDbObjectId id = pFiler->rdSoftPointerId();
  if (what == kEntityLinked)
  {
    // The entity linked last is the one to find: search from the end.
    for (OdUInt32 i = m_entities.size(); i-- > 0;)
      if (m_entities[i] == id)
      {
        assertWriteEnabled(false, true);
        if (OdDbDwgFiler* pUndo = database()->undoFiler())
        {
          pUndo->wrAddress(desc());
          pUndo->wrInt16(kEntityUnlinked);
          pUndo->wrSoftPointerId(id);
          // The index goes along so that the entity can return to its old place in the list and
          // not merely to the end.
          pUndo->wrInt32(OdInt32(i));
        }
        m_entities.removeAt(i);
        return;
      }
    // The id is no longer in the list, so nothing changes and no opposite step is recorded.
    return;
  }
  if (what == kEntityUnlinked)
  {
    // The stored index is clamped to the present list: -2 becomes 0, and 7 in a list of three
    // becomes 3, which appends.
    const OdUInt32 index = std::min(OdUInt32(std::max(pFiler->rdInt32(), 0)), OdUInt32(m_entities.size()));
    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* pUndo = database()->undoFiler())
    {
      pUndo->wrAddress(desc());
      // The opposite of an insertion needs no index, because undoing a link finds the entity by
      // its id.
      pUndo->wrInt16(kEntityLinked);
      pUndo->wrSoftPointerId(id);
    }
    m_entities.insertAt(index, id);
    return;
  }
  // With an unknown step code the length of its data is unknown as well, so reading cannot go on.
  throw OdError(eInvalidFiler);
}

OdDbBlockTableRecordIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipDeleted) const
{
  assertReadEnabled();
  return OdDbBlockTableRecordIterator::create(m_entities, atBeginning, skipDeleted);
}

OdDbObjectIdArray OdDbBlockTableRecord::entityIds() const
{
  assertReadEnabled();
  return m_entities;
}

OdGePoint3d OdDbBlockTableRecord::origin() const { assertReadEnabled(); return m_origin; }
void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& v) { assertWriteEnabled(); m_origin = v; }
OdString OdDbBlockTableRecord::comments() const { assertReadEnabled(); return m_comments; }
void OdDbBlockTableRecord::setComments(const OdString& v) { assertWriteEnabled(); m_comments = v; }
OdString OdDbBlockTableRecord::pathName() const { assertReadEnabled(); return m_pathName; }

void OdDbBlockTableRecord::setPathName(const OdString& v)
{
  assertWriteEnabled();
  m_pathName = v;
  // Path and flags move together: a path marks the block as an external reference and leaves the
  // overlay bit alone, while an empty path clears both bits. Code that has flags of its own to
  // keep must restore them after this call.
  m_blockFlags = OdInt16(v.isEmpty() ? (m_blockFlags & ~(kExternalReference | kOverlaid)) : (m_blockFlags | kExternalReference));
}

bool OdDbBlockTableRecord::isFromExternalReference() const
{
  assertReadEnabled();
  return (m_blockFlags & kExternalReference) != 0;
}

bool OdDbBlockTableRecord::isFromOverlayReference() const
{
  assertReadEnabled();
  return (m_blockFlags & kOverlaid) != 0;
}

void OdDbBlockTableRecord::setOverlaid(bool on)
{
  assertWriteEnabled();
  m_blockFlags = OdInt16(on ? (m_blockFlags | kOverlaid) : (m_blockFlags & ~kOverlaid));
}

// Answers in order of cost: null for a block that is no external reference, then the database
// already attached to the record, then whatever the installed hook returns. The hook's answer is
// not stored here, so the hook is asked again on the next call.
OdDbDatabase* OdDbBlockTableRecord::xrefDatabase(bool includeUnresolved) const
{
  assertReadEnabled();
  if (!isFromExternalReference())
    return nullptr;
  if (!m_xrefDatabase.isNull())
    return static_cast<OdDbDatabase*>(m_xrefDatabase.get());
  return xrefHook() ? xrefHook()(this, includeUnresolved) : nullptr;
}

OdDb::XrefStatus OdDbBlockTableRecord::xrefStatus() const
{
  assertReadEnabled();
  // The stored status counts only while the external reference bit is set; without it the answer
  // is kXrfNotAnXref whatever the member holds.
  return isFromExternalReference() ? OdDb::XrefStatus(m_xrefStatus) : OdDb::kXrfNotAnXref;
}

namespace
{
// The blocks of the database that insert one of the targets directly.
void referencesOf(OdDbDatabase* pDb, const OdDbObjectIdArray& targets, OdDbObjectIdArray& refs,
                  OdDbObjectIdArray& owners)
{
  // Goes once through every record the table iterator yields and, within each, through its
  // entities, so the cost grows with the whole drawing and not with the number of targets.
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(pDb->getBlockTableId().safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = pTable->newIterator(); !it->done(); it->step())
  {
    OdDbBlockTableRecordPtr pOwner = OdDbBlockTableRecord::cast(it->getRecordId().openObject());
    if (pOwner.isNull())
      continue;
    for (OdDbBlockTableRecordIteratorPtr e = pOwner->newIterator(); !e->done(); e->step())
    {
      // The cast gives null for an entity of another class as well as for one that did not open,
      // and both are passed over.
      OdDbBlockReferencePtr pRef = OdDbBlockReference::cast(e->objectId().openObject());
      if (pRef.isNull() || std::find(targets.begin(), targets.end(), pRef->blockTableRecord()) == targets.end())
        continue;
      // The caller hands in the same refs list on every round, so a reference found earlier is not
      // added twice.
      if (std::find(refs.begin(), refs.end(), e->objectId()) == refs.end())
        refs.push_back(e->objectId());
      if (std::find(owners.begin(), owners.end(), pOwner->objectId()) == owners.end())
        owners.push_back(pOwner->objectId());
    }
  }
}
} // namespace

// Works outwards in rounds. If A is inserted in B and B in C, the first round looks for A and
// finds the reference in B, the second looks for B and finds the one in C, and the third looks for
// C, finds nothing and ends the loop. With directOnly the first round is the last.
OdResult OdDbBlockTableRecord::getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly, bool) const
{
  assertReadEnabled();
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  // Cleared only once a database is known, so on eNoDatabase the caller's array keeps its
  // contents.
  ids.clear();
  // The list of seen blocks starts with this one. As a block becomes a target at most once, blocks
  // that insert each other in a ring cannot keep the loop going.
  OdDbObjectIdArray targets{objectId()}, seen = targets;
  while (!targets.isEmpty())
  {
    OdDbObjectIdArray owners;
    referencesOf(pDb, targets, ids, owners);
    targets.clear();
    if (directOnly)
      break;
    for (const OdDbObjectId& owner : owners)
      if (std::find(seen.begin(), seen.end(), owner) == seen.end())
        seen.push_back(owner), targets.push_back(owner);
  }
  return eOk;
}

bool OdDbBlockTableRecord::isAnonymous() const
{
  assertReadEnabled();
  if (m_blockFlags & kAnonymous)
    return true;
  const OdString name = getName();
  // Without the flag the name decides: "*U12" is anonymous, but "*Model_Space", "*Paper_Space3"
  // and a lone "*" are not.
  return name.getLength() >= 2 && name.getAt(0) == L'*' && !isModelSpaceName(name) && !isPaperSpaceName(name);
}

bool OdDbBlockTableRecord::hasAttributeDefinitions() const
{
  assertReadEnabled();
  return (m_blockFlags & kHasAttributes) != 0;
}

void OdDbBlockTableRecord::setHasAttributeDefinitions(bool on)
{
  assertWriteEnabled();
  m_blockFlags = OdInt16(on ? (m_blockFlags | kHasAttributes) : (m_blockFlags & ~kHasAttributes));
}

OdInt16 OdDbBlockTableRecord::blockFlags() const { assertReadEnabled(); return m_blockFlags; }

void OdDbBlockTableRecord::setBlockFlags(OdInt16 flags)
{
  assertWriteEnabled();
  // One group of flags is split over two places: the dependent, resolved and referenced bits
  // belong to the base record and the rest stay here. Hence blockFlags() does not return those
  // three.
  m_blockFlags = OdInt16(flags & ~(kDependentFlag | kResolvedFlag | kReferencedFlag));
  // The shared bits already set are merged in, so passing flags without them does not clear them.
  setSharedFlagsFrom(OdInt16(flags | sharedFlags()));
}

bool OdDbBlockTableRecord::isLayout() const
{
  assertReadEnabled();
  const OdString name = getName();
  // The names count as well as the layout id, so a space block is known as a layout's block even
  // while its layout id is null.
  return !m_layoutId.isNull() || isModelSpaceName(name) || isPaperSpaceName(name);
}

OdDbObjectId OdDbBlockTableRecord::getLayoutId() const { assertReadEnabled(); return m_layoutId; }
void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& v) { assertWriteEnabled(); m_layoutId = v; }
OdInt16 OdDbBlockTableRecord::blockInsertUnits() const { assertReadEnabled(); return m_insertUnits; }

void OdDbBlockTableRecord::setBlockInsertUnits(OdInt16 units)
{
  // Tested before write access is asserted, so a value outside 0 to 24 leaves the record
  // unmodified.
  if (units < 0 || units > 24)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_insertUnits = units;
}

bool OdDbBlockTableRecord::explodable() const { assertReadEnabled(); return m_explodable; }
void OdDbBlockTableRecord::setExplodable(bool v) { assertWriteEnabled(); m_explodable = v; }
bool OdDbBlockTableRecord::blockScaling() const { assertReadEnabled(); return m_uniformScaling; }
void OdDbBlockTableRecord::setBlockScaling(bool v) { assertWriteEnabled(); m_uniformScaling = v; }
OdBinaryData OdDbBlockTableRecord::previewIcon() const { assertReadEnabled(); return m_preview; }
void OdDbBlockTableRecord::setPreviewIcon(const OdBinaryData& v) { assertWriteEnabled(); m_preview = v; }
OdDbObjectId OdDbBlockTableRecord::blockBeginId() const { assertReadEnabled(); return m_beginId; }
OdDbObjectId OdDbBlockTableRecord::blockEndId() const { assertReadEnabled(); return m_endId; }
void OdDbBlockTableRecord::setBlockBeginId(const OdDbObjectId& v) { assertWriteEnabled(); m_beginId = v; }
void OdDbBlockTableRecord::setBlockEndId(const OdDbObjectId& v) { assertWriteEnabled(); m_endId = v; }

bool OdDbBlockTableRecord::isModelSpaceName(const OdString& name) { return namesEqual(name, L"*Model_Space"); }

bool OdDbBlockTableRecord::isPaperSpaceName(const OdString& name)
{
  // Only digits may follow the prefix: "*Paper_Space" and "*Paper_Space12" pass,
  // "*Paper_Space_old" fails at the underscore. For the bare name the loop has nothing to check.
  int rest = 0;
  if (!startsWithNoCase(name, L"*Paper_Space", rest))
    return false;
  for (int i = rest; i < name.getLength(); ++i)
    if (name.getAt(i) < L'0' || name.getAt(i) > L'9')
      return false;
  return true;
}

OdResult OdDbBlockTableRecord::subErase(bool erasing)
{
  if (erasing && database())
  {
    const OdDbObjectId id = objectId();
    // The paper space id goes to the block that carries the plain name at the moment, so
    // "*Paper_Space0" and its like can be erased. Bringing a block back passes erasing as false
    // and skips this test.
    if (id == database()->getModelSpaceId() || id == database()->getPaperSpaceId())
      return eCannotBeErasedByCaller;
  }
  return OdDbSymbolTableRecord::subErase(erasing);
}

OdResult OdDbBlockTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbBlockTableRecord"))
    return eBadDxfSequence;
  // The entity list is replaced only by a filer that delivers one. A copy filer keeps the other
  // state but dxfOutFields() gives it no entities, so clearing the list for it would lose them.
  const bool whole = keepsWholeState(pFiler) && pFiler->filerType() != OdDb::kCopyFiler;
  if (whole)
    m_entities.clear();
  // Group 310 may come many times and each chunk is appended, so what is left of an old preview
  // has to go first.
  m_preview.clear();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 340: m_layoutId = pFiler->rdObjectId(); break;
    case 70: m_insertUnits = pFiler->rdInt16(); break;
    case 280: m_explodable = pFiler->rdInt16() != 0; break;
    case 281: m_uniformScaling = pFiler->rdInt16() != 0; break;
    case 310:
    {
      OdBinaryData chunk;
      pFiler->rdBinaryChunk(chunk);
      for (OdUInt8 b : chunk)
        m_preview.push_back(b);
      break;
    }
    case 71:
    {
      const OdInt16 f = pFiler->rdInt16();
      m_blockFlags = OdInt16(f & ~(kDependentFlag | kResolvedFlag | kReferencedFlag));
      // Here the shared bits are taken from the group alone, unlike in setBlockFlags(), because
      // group 71 was written with them merged in.
      setSharedFlagsFrom(f);
      break;
    }
    case 10: pFiler->rdPoint3d(m_origin); break;
    case 4: m_comments = pFiler->rdString(); break;
    // Stored directly and not through setPathName(), which would change the reference flags that
    // group 71 restores.
    case 1: m_pathName = pFiler->rdString(); break;
    case 360:
      if (whole)
        m_entities.push_back(pFiler->rdObjectId());
      break;
    case 361: m_beginId = pFiler->rdObjectId(); break;
    case 362: m_endId = pFiler->rdObjectId(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbBlockTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBlockTableRecord");
  pFiler->wrString(2, getName());
  pFiler->wrObjectId(340, m_layoutId);
  pFiler->wrInt16(70, m_insertUnits);
  pFiler->wrInt16(280, OdInt16(m_explodable ? 1 : 0));
  pFiler->wrInt16(281, OdInt16(m_uniformScaling ? 1 : 0));
  // Files hold the preview in chunks of 127 bytes.
  for (OdUInt32 at = 0; at < m_preview.size(); at += 127)
  {
    // The last chunk takes what is left: 300 bytes go out as 127, 127 and 46. An empty preview
    // writes no group at all.
    const OdUInt32 n = std::min<OdUInt32>(127, m_preview.size() - at);
    pFiler->wrBinaryChunk(310, m_preview.asArrayPtr() + at, n);
  }
  if (!keepsWholeState(pFiler))
    return; // files keep the rest in the begin marker and the block section
  // Joins the two halves of the flags that the reader splits again at group 71.
  pFiler->wrInt16(71, OdInt16(m_blockFlags | sharedFlags()));
  pFiler->wrPoint3d(10, m_origin);
  pFiler->wrString(4, m_comments);
  pFiler->wrString(1, m_pathName);
  if (pFiler->filerType() == OdDb::kCopyFiler)
    return; // a copy does not take the entities or markers
  for (const OdDbObjectId& id : m_entities)
    pFiler->wrObjectId(360, id);
  pFiler->wrObjectId(361, m_beginId);
  pFiler->wrObjectId(362, m_endId);
}

// --- Markers ---
// In a file the begin marker carries the block's name, flags, origin,
// path and description; they are the record's and go to it when read.

OdResult OdDbBlockBegin::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbBlockBegin"))
    return eBadDxfSequence;
  OdDbBlockTableRecordPtr pBlock;
  // Only a drawing file carries the record's data here, and the marker's owner must be set before
  // it is read. In the other cases pBlock stays null and the loop below just consumes the groups.
  if (pFiler->filerType() == OdDb::kFileFiler && !ownerId().isNull())
  {
    OdDbObjectPtr p = ownerId().openObject(OdDb::kForWrite);
    pBlock = OdDbBlockTableRecord::cast(p.get());
  }
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (pBlock.isNull())
      continue;
    switch (code)
    {
    case 70: pBlock->setBlockFlags(pFiler->rdInt16()); break;
    case 10:
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p);
      pBlock->setOrigin(p);
      break;
    }
    case 1:
    {
      const OdString path = pFiler->rdString();
      // setPathName() sets or clears the reference bits according to the path. The flags are saved
      // and put back so that those read from group 70 hold: an overlay with an empty path would
      // otherwise lose its overlay bit.
      const OdInt16 flags = pBlock->blockFlags();
      pBlock->setPathName(path);
      pBlock->setBlockFlags(flags);
      break;
    }
    case 4: pBlock->setComments(pFiler->rdString()); break;
    case 2:
    case 3: pFiler->rdString(); break; // the name, which the reader gave the record
    default: break;
    }
  }
  return eOk;
}

void OdDbBlockBegin::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBlockBegin");
  if (pFiler->filerType() != OdDb::kFileFiler || ownerId().isNull())
    return;
  // Erased owners are opened too, so the marker of an erased block can still write the block's
  // data.
  OdDbObjectPtr p = ownerId().openObject(OdDb::kForRead, true);
  // The raw pointer stays good because p holds the object open until the function returns.
  OdDbBlockTableRecord* pBlock = p.isNull() ? nullptr : OdDbBlockTableRecord::cast(p.get()).get();
  if (!pBlock)
    return;
  const OdString name = pBlock->getName();
  pFiler->wrString(2, name);
  // A block that is anonymous by its name alone gets the bit in the file as well, without a change
  // to the record.
  pFiler->wrInt16(70, OdInt16(pBlock->blockFlags() | (pBlock->isAnonymous() ? OdDbBlockTableRecord::kAnonymous : 0)));
  pFiler->wrPoint3d(10, pBlock->origin());
  pFiler->wrString(3, name);
  // The path is written even when empty, unlike the description, which is left out.
  pFiler->wrString(1, pBlock->pathName());
  if (!pBlock->comments().isEmpty())
    pFiler->wrString(4, pBlock->comments());
}

OdResult OdDbBlockEnd::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbBlockEnd"))
    return eBadDxfSequence;
  // The marker has no data of its own, so whatever follows the subclass name is read and dropped.
  while (!pFiler->atEOF())
    pFiler->nextItem();
  return eOk;
}

void OdDbBlockEnd::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBlockEnd");
}
