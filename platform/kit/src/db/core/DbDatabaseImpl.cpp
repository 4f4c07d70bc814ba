// The database's objects, recording and playback.
#include "DbDatabaseImpl.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <utility>

namespace
{
// The option word of the marks the kit gives its undo controller.
const OdUInt32 kMarkOptions = 1;
const size_t kKeptMarkBytes = 64 * 1024; // larger mark bytes are given back after the push

// The map is made on first call, so registrations that run during static initialization find it
// ready whatever the order of the source files.
std::map<OdInt16, OdDbDatabaseImpl::PartialUndoFn>& databaseRecords()
{
  static std::map<OdInt16, OdDbDatabaseImpl::PartialUndoFn> records;
  return records;
}

// Marks the object as being restored while it lives in this scope.
class UndoingScope
{
public:
  explicit UndoingScope(OdDbObject* p) : m_p(p) { OdDbObjectImpl::flags(p) |= OdDbObjectImpl::kUndoing; }
  ~UndoingScope() { OdDbObjectImpl::flags(m_p) &= ~OdUInt32(OdDbObjectImpl::kUndoing); }
  UndoingScope(const UndoingScope&) = delete;
  UndoingScope& operator=(const UndoingScope&) = delete;

private:
  OdDbObject* m_p;
};
}

OdDbDatabaseImpl::OdDbDatabaseImpl(OdDbDatabase* pDb) : m_pDb(pDb), m_undoFiler(this)
{
  m_undoFiler.setDatabase(pDb);
}

// Frees no objects: the stubs and m_retained hold plain pointers, whose references shutdown() must
// have released before.
OdDbDatabaseImpl::~OdDbDatabaseImpl() = default;

// --- Objects and handles ---

OdDbStub* OdDbDatabaseImpl::findStub(OdUInt64 handle) const
{
  // After renumber() a stub is found under its old handle too, so the handle asked for may differ
  // from the stub's m_handle.
  return m_byHandle.get(handle);
}

// Does not look for an existing stub; callers do that first.
OdDbStub* OdDbDatabaseImpl::newStub(OdUInt64 handle)
{
  // The map, the object and its ids keep this address, so a stub must not move when the store
  // grows.
  OdDbStub* stub = &m_stubs.emplace_back(handle, m_pDb);
  m_byHandle.insert(stub);
  // The seed steps past handles that are given explicitly: at seed 0x10, handle 0x2F moves it to
  // 0x30 and handle 0x05 leaves it. A handle at or above the ceiling does not move it, so one
  // extreme handle does not use up the range.
  if (handle >= m_seed && handle < kOdDbHandleCeiling)
    m_seed = handle + 1;
  return stub;
}

OdDbStub* OdDbDatabaseImpl::renumber(OdDbStub* stub)
{
  while (m_seed <= m_byHandle.maxHandle() && findStub(m_seed))
    ++m_seed;
  // Checked before the stub is touched, so a failure leaves it with its old handle.
  if (m_seed == 0 || m_seed >= kOdDbHandleCeiling)
    throw OdError(eArithmeticOverflow);
  stub->m_handle = OdDbHandle(m_seed);
  // The entry of the old handle is left in the map on purpose. A stub renumbered from 0x2A to
  // 0x100 is found under both and reports 0x100.
  m_byHandle.insert(stub);
  ++m_seed;
  return stub;
}

OdDbStub* OdDbDatabaseImpl::makeStub(OdUInt64 handle)
{
  if (handle == 0)
  {
    // Past the highest handle there is nothing to look up.
    while (m_seed <= m_byHandle.maxHandle() && findStub(m_seed))
      ++m_seed;
    // Zero here means that the seed has wrapped after the largest value.
    if (m_seed == 0)
      throw OdError(eArithmeticOverflow);
    // newStub() moves the seed on below the ceiling. From the ceiling up it does not, and the loop
    // above steps over the used handle on the next call.
    OdDbStub* stub = newStub(m_seed);
    if (m_markHandlesGiven)
      stub->m_flags |= OdDbStub::kHandleGiven;
    return stub;
  }
  return newStub(handle);
}

OdDbStub* OdDbDatabaseImpl::moveToNewHandle(OdDbStub* stub)
{
  OdDbStub* left = &m_stubs.emplace_back(stub->m_handle.value(), m_pDb);
  // The old handle must point to the new stub before the moved one is entered again. If an object
  // goes from 0x2A to 0x100, ids already held still reach it and now read 0x100, while a lookup of
  // 0x2A gives the empty stub.
  m_byHandle.replace(left);
  while (m_seed <= m_byHandle.maxHandle() && findStub(m_seed))
    ++m_seed;
  if (m_seed == 0)
    throw OdError(eArithmeticOverflow);
  stub->m_handle = OdDbHandle(m_seed);
  m_byHandle.insert(stub);
  ++m_seed;
  return left;
}

OdDbObjectId OdDbDatabaseImpl::append(OdDbObject* pObject, OdDbObjectId ownerId, const OdDbHandle& handle)
{
  if (!pObject)
    throw OdError(eNullObjectPointer);
  if (m_closing)
    throw OdError(eNoDatabase);
  if (OdDbObjectImpl::stub(pObject))
    throw OdError(eAlreadyInDb);
  // A stub without an object is reused, so ids handed out for this handle earlier now reach the
  // object. The refusals come before the first change to the object, which a failed call therefore
  // leaves as it was.
  OdDbStub* stub = handle.isNull() ? nullptr : findStub(handle);
  if (stub && stub->m_pObject)
    throw OdError(eHandleInUse);
  if (!stub)
    stub = makeStub(handle);
  stub->m_pObject = pObject;
  // This is the database's own reference. With the caller's there are at least two, which settle()
  // reads as open.
  pObject->addRef();
  OdDbObjectImpl::setStub(pObject, stub);
  if (!ownerId.isNull())
    OdDbObjectImpl::setOwner(pObject, ownerId);
  OdUInt32& f = OdDbObjectImpl::flags(pObject);
  f = (f & ~OdUInt32(OdDbObjectImpl::kModeMask)) | OdDbObjectImpl::kNewObject;
  int releases = 0;
  // The caller still holds a reference, so the object settles as open and releases stays 0.
  settle(pObject, releases);
  // Recorded before the reactors are told: changes they make come later in the record and are
  // undone first.
  recordAppended(pObject);
  fireAppended(pObject);
  return OdDbObjectId(stub);
}

OdDbStub* OdDbDatabaseImpl::appendQuietly(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle)
{
  if (!pObject || !handle || m_closing || OdDbObjectImpl::stub(pObject))
    return nullptr;
  OdDbStub* stub = findStub(handle);
  if (stub && stub->m_pObject)
    return nullptr;
  if (!stub)
    stub = newStub(handle);
  ++m_unheardChanges;
  // No addRef() here, because the caller's reference becomes the stub's. The count may then be 1,
  // which settle() would take for closed, so the open mode is set directly below.
  stub->m_pObject = pObject;
  OdDbObjectImpl::setStub(pObject, stub);
  if (!ownerId.isNull())
    OdDbObjectImpl::setOwner(pObject, ownerId);
  OdUInt32& f = OdDbObjectImpl::flags(pObject);
  f = (f & ~OdUInt32(OdDbObjectImpl::kModeMask)) | OdDbObjectImpl::kNewObject;
  OdDbObjectImpl::setMode(pObject, OdDb::kForWrite);
  return stub;
}

// An object is open when it has a stub and somebody besides the database refers to it. An open
// object holds one database reference, noted by kHoldsDatabase so that it is taken only once.
void OdDbDatabaseImpl::settle(OdDbObject* pObject, int& releases)
{
  OdUInt32& f = OdDbObjectImpl::flags(pObject);
  const bool holds = (f & OdDbObjectImpl::kHoldsDatabase) != 0;
  const bool open = OdDbObjectImpl::stub(pObject) && OdDbObjectImpl::refs(pObject) > 1;
  if (open)
  {
    if (!holds)
    {
      f |= OdDbObjectImpl::kHoldsDatabase;
      m_pDb->addRef();
    }
    if (OdDbObjectImpl::mode(pObject) == 0)
      OdDbObjectImpl::setMode(pObject, OdDb::kForWrite);
    return;
  }
  if (holds)
  {
    f &= ~OdUInt32(OdDbObjectImpl::kHoldsDatabase);
    // The release is left to the caller, since dropping the last reference here could delete the
    // database in the middle of its work.
    ++releases;
  }
  f &= ~OdUInt32(OdDbObjectImpl::kModeMask);
}

void OdDbDatabaseImpl::retain(OdDbObject* pObject) { m_retained.push_back(pObject); }

void OdDbDatabaseImpl::shutdown()
{
  if (m_shutDown)
    return;
  // Set before any outside code runs, so a call that comes back here during the notices returns at
  // once.
  m_shutDown = true;
  m_closing = true;
  const OdDbDatabase* pDb = m_pDb;
  // This also runs from the destructor, where an escaping exception would end the program.
  try
  {
    fire([pDb](OdDbDatabaseReactor* r) { r->goodbye(pDb); });
  }
  catch (...)
  {
  }
  m_transactions.clear();
  m_pMark.reset();
  m_redo.clear();
  m_pCurrentPartial.reset();
  // The controller may outlive the database through a pointer held elsewhere, so its records are
  // emptied and not just let go.
  if (!m_pController.isNull())
    m_pController->clearData();
  // Three passes: all stubs are flagged, then all objects told, then all released. An object told
  // goodbye thus finds the others still in place.
  for (OdDbStub& stub : m_stubs)
    stub.m_flags |= OdDbStub::kDeleting;
  for (OdDbStub& stub : m_stubs)
    if (stub.m_pObject)
      OdDbObjectImpl::sayGoodbye(stub.m_pObject);
  for (OdDbObject* p : m_retained)
    OdDbObjectImpl::sayGoodbye(p);
  for (OdDbStub& stub : m_stubs)
  {
    OdDbObject* p = stub.m_pObject;
    if (!p)
      continue;
    // Both links are cut before the release, so an object that lives on no longer points to a stub
    // of this database. The hold flag is cleared without releasing the database, which is already
    // ending.
    stub.m_pObject = nullptr;
    OdDbObjectImpl::setStub(p, nullptr);
    OdDbObjectImpl::flags(p) &= ~OdUInt32(OdDbObjectImpl::kHoldsDatabase | OdDbObjectImpl::kModeMask);
    p->release();
  }
  std::vector<OdDbObject*> retained;
  // Walked from a local list, so that a retain() made by a release cannot change the vector being
  // iterated.
  retained.swap(m_retained);
  for (OdDbObject* p : retained)
    p->release();
  m_reactors.clear();
  // Makes a notice that is still running check the list, now empty, and call nobody further.
  ++m_reactorRemovals;
  m_transactionReactors.clear();
  m_pController.release();
}

// --- Reactors ---

void OdDbDatabaseImpl::fireAppended(const OdDbObject* pObject)
{
  fire([this, pObject](OdDbDatabaseReactor* r) { r->objectAppended(m_pDb, pObject); });
}

void OdDbDatabaseImpl::fireOpenedForModify(const OdDbObject* pObject)
{
  fire([this, pObject](OdDbDatabaseReactor* r) { r->objectOpenedForModify(m_pDb, pObject); });
}

void OdDbDatabaseImpl::fireModified(const OdDbObject* pObject)
{
  fire([this, pObject](OdDbDatabaseReactor* r) { r->objectModified(m_pDb, pObject); });
}

void OdDbDatabaseImpl::fireErased(const OdDbObject* pObject, bool erased)
{
  fire([this, pObject, erased](OdDbDatabaseReactor* r) { r->objectErased(m_pDb, pObject, erased); });
}

void OdDbDatabaseImpl::fireUnappended(const OdDbObject* pObject, bool unappended)
{
  if (unappended)
    fire([this, pObject](OdDbDatabaseReactor* r) { r->objectUnAppended(m_pDb, pObject); });
  else
    fire([this, pObject](OdDbDatabaseReactor* r) { r->objectReAppended(m_pDb, pObject); });
}

void OdDbDatabaseImpl::fireHeaderSysVarWillChange(const OdString& name)
{
  fire([this, &name](OdDbDatabaseReactor* r) { r->headerSysVarWillChange(m_pDb, name); });
}

void OdDbDatabaseImpl::fireHeaderSysVarChanged(const OdString& name)
{
  fire([this, &name](OdDbDatabaseReactor* r) { r->headerSysVarChanged(m_pDb, name); });
}

// --- Recording ---

template <class F>
void OdDbDatabaseImpl::forEachRecorder(const OdDbObject* pObject, F&& f)
{
  // Undo and redo write only to the counter-recorder. An abort falls through: what it restores is
  // a change like any other for the mark and the outer transactions. The flag passed to f tells
  // whether the recorder is the open mark, whose changes make redo steps invalid.
  if (m_playing == kUndoing || m_playing == kRedoing)
  {
    if (m_pPlaybackRecorder)
      f(*m_pPlaybackRecorder, false);
    return;
  }
  // An object's own switch keeps it out of the mark only; transactions still record it, so they
  // can be aborted.
  if (m_pMark && m_undoStarted && !m_undoDisabled && !(pObject && pObject->isUndoRecordingDisabled()))
    f(*m_pMark, true);
  for (auto& t : m_transactions)
    f(*t, false);
}

bool OdDbDatabaseImpl::isRecording() const
{
  if (m_playing == kUndoing || m_playing == kRedoing)
    return m_pPlaybackRecorder != nullptr;
  // Must agree with forEachRecorder(). An object's own switch is not looked at, so the answer can
  // be true when no recorder takes that object.
  return (m_pMark && m_undoStarted && !m_undoDisabled) || !m_transactions.empty();
}

std::string OdDbDatabaseImpl::snapshotOf(const OdDbObject* pObject)
{
  OdDbStub* stub = OdDbObjectImpl::stub(pObject);
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(stub->m_pDb, OdDb::kUndoFiler);
  pObject->dxfOut(filer);
  // The first byte is the erase flag and the DXF data follows it; restoreSnapshot() splits them
  // the same way.
  std::string data(1, (stub->m_flags & OdDbStub::kErased) ? '\1' : '\0');
  data += filer->data();
  return data;
}

// Must run before the change, as the snapshot is the state to return to.
void OdDbDatabaseImpl::recordObjectChange(OdDbObject* pObject, bool autoUndo)
{
  OdDbStub* stub = OdDbObjectImpl::stub(pObject);
  if (!autoUndo)
  {
    beginPartial(stub, pObject);
    return;
  }
  if (!isRecording())
    return;
  OdDbUndoRecordPtr snapshot;
  forEachRecorder(pObject, [&](OdDbUndoRecorder& recorder, bool isMark) {
    // One snapshot per object and recorder is enough: after five changes, undo still returns to
    // the state before the first.
    if (recorder.hasSeen(stub))
      return;
    // Made when the first recorder needs it and shared by the others. If the mark and the outer
    // transaction have seen the object, only the inner transaction gets it; if all have, nothing
    // is written out.
    if (!snapshot)
    {
      snapshot = std::make_shared<OdDbUndoRecord>(OdDbUndoRecord::kSnapshot, stub);
      snapshot->m_data = snapshotOf(pObject);
    }
    recorder.add(snapshot);
    recorder.markSeen(stub);
    if (isMark)
      dropRedo();
  });
}

void OdDbDatabaseImpl::recordDatabaseChange(bool autoUndo)
{
  if (!autoUndo)
    beginPartial(nullptr, nullptr);
  // Automatic records of the header go here, once the header variables live in this layer.
}

void OdDbDatabaseImpl::recordAppended(OdDbObject* pObject)
{
  if (!isRecording())
    return; // no record to make (a reader adds every object of a file here)
  // The object counts as seen, because undoing the append takes it out whole and its later changes
  // in the same recorder need no snapshot.
  recordRecord(std::make_shared<OdDbUndoRecord>(OdDbUndoRecord::kAppended, OdDbObjectImpl::stub(pObject)), pObject,
               true);
}

void OdDbDatabaseImpl::recordErase(OdDbObject* pObject)
{
  if (!isRecording())
    return;
  OdDbStub* stub = OdDbObjectImpl::stub(pObject);
  const bool wasErased = (stub->m_flags & OdDbStub::kErased) != 0;
  forEachRecorder(pObject, [&](OdDbUndoRecorder& recorder, bool isMark) {
    // A snapshot made here already brings the flag back with the rest.
    if (recorder.hasSeen(stub))
      return;
    // The flag's value before the change is stored; playErased() sets the flag to exactly that
    // value.
    recorder.addErase(stub, wasErased);
    if (isMark)
      dropRedo();
  });
}

void OdDbDatabaseImpl::recordRecord(const OdDbUndoRecordPtr& record, const OdDbObject* pObject, bool markSeen)
{
  forEachRecorder(pObject, [&](OdDbUndoRecorder& recorder, bool isMark) {
    recorder.add(record);
    if (markSeen && record->m_pStub)
      recorder.markSeen(record->m_pStub);
    if (isMark)
      dropRedo();
  });
}

void OdDbDatabaseImpl::beginPartial(OdDbStub* stub, const OdDbObject* pObject)
{
  // Made even when nothing records it, so that what the caller writes goes
  // nowhere instead of into the record of another object.
  m_pCurrentPartial = std::make_shared<OdDbUndoRecord>(OdDbUndoRecord::kPartial, stub);
  m_undoFiler.restart();
  // The record enters the recorders while still empty, which fixes its place in the playback
  // order, and they share it, so its data reaches all of them. It does not mark the object as
  // seen: it covers a part, and a full snapshot may still be needed.
  recordRecord(m_pCurrentPartial, pObject, false);
}

OdDbUndoRecord* OdDbDatabaseImpl::currentPartial()
{
  if (!m_pCurrentPartial)
    beginPartial(nullptr, nullptr);
  return m_pCurrentPartial.get();
}

// Null tells the caller that there is nothing to write.
OdDbDwgFiler* OdDbDatabaseImpl::undoFiler() { return isRecording() ? &m_undoFiler : nullptr; }

// --- Playback ---

void OdDbDatabaseImpl::play(const OdDbUndoRecorder& recorder, Playing how, OdDbUndoRecorder* pCounter)
{
  // Saved and put back, so a playback started within another one returns to the outer one's state.
  const Playing savedPlaying = m_playing;
  OdDbUndoRecorder* savedRecorder = m_pPlaybackRecorder;
  m_playing = how;
  m_pPlaybackRecorder = pCounter;
  std::exception_ptr firstError;
  const std::vector<OdDbUndoRecordPtr>& records = recorder.records();
  // Each record assumes the state just after its change, so the newest has to go first.
  for (auto it = records.rbegin(); it != records.rend(); ++it)
  {
    // Each step begins without a partial record; otherwise its counter-data could be added to that
    // of the step before.
    m_pCurrentPartial.reset();
    m_undoFiler.restart();
    try
    {
      playRecord(**it);
    }
    catch (...)
    {
      if (!firstError)
        firstError = std::current_exception();
    }
  }
  m_playing = savedPlaying;
  m_pPlaybackRecorder = savedRecorder;
  m_pCurrentPartial.reset();
  m_undoFiler.restart();
  if (firstError)
    std::rethrow_exception(firstError);
}

void OdDbDatabaseImpl::playRecord(const OdDbUndoRecord& record)
{
  OdDbStub* stub = record.m_pStub;
  // Looked up at playback and not stored, since a hand-over or a swap may have put another object
  // in the stub.
  OdDbObject* pObject = stub ? stub->m_pObject : nullptr;
  switch (record.m_kind)
  {
  case OdDbUndoRecord::kSnapshot:
    if (pObject)
      restoreSnapshot(pObject, record.m_data);
    break;
  case OdDbUndoRecord::kAppended:
    if (pObject && !(stub->m_flags & OdDbStub::kUnappended))
      setUnappended(stub, true);
    break;
  case OdDbUndoRecord::kUnappended:
    if (pObject && (stub->m_flags & OdDbStub::kUnappended))
      setUnappended(stub, false);
    break;
  case OdDbUndoRecord::kPartial:
  {
    // Empty data means that a partial record was begun but nothing was written to it.
    if (record.m_data.empty() || (stub && !pObject))
      break;
    OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject(m_pDb, OdDb::kUndoFiler);
    filer->setData(record.m_data);
    // The class was written as an address, valid only within this process. It tells
    // applyPartialUndo() whose record follows.
    OdRxClass* pClass = static_cast<OdRxClass*>(filer->rdAddress());
    if (!pObject)
    {
      m_pDb->applyPartialUndo(filer, pClass);
      break;
    }
    OdDbObjectPtr open = OdDbObjectImpl::open(pObject, OdDb::kForWrite);
    // Declared after open, so the flag is cleared before the object is closed, also when an
    // exception passes.
    UndoingScope undoing(pObject);
    pObject->applyPartialUndo(filer, pClass);
    break;
  }
  case OdDbUndoRecord::kHandOver:
    // Played only while the stub still has the object it was given. The two objects change places
    // in the call, which also records the counter-step.
    if (pObject && pObject == record.m_pTo)
      handOver(stub, record.m_pTo, record.m_pFrom, true);
    break;
  case OdDbUndoRecord::kErased:
    playErased(record.m_data);
    break;
  case OdDbUndoRecord::kSwap:
    // A swap is its own inverse, so the same call undoes and redoes it. The two data bytes say
    // whether extended data and extension dictionaries went along; a missing byte counts as no.
    swapIds(stub, record.m_pOther, record.m_data.size() > 0 && record.m_data[0], record.m_data.size() > 1 && record.m_data[1],
            true);
    break;
  }
}

void OdDbDatabaseImpl::restoreSnapshot(OdDbObject* pObject, const std::string& data)
{
  if (data.empty())
    return;
  ++m_unheardChanges;
  OdDbStub* stub = OdDbObjectImpl::stub(pObject);
  OdDbObjectPtr open = OdDbObjectImpl::open(pObject, OdDb::kForWrite);
  OdResult res;
  {
    UndoingScope undoing(pObject);
    OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(m_pDb, OdDb::kUndoFiler);
    filer->setData(data.substr(1));
    // dxfIn records the state it replaces (assertWriteEnabled) before reading.
    res = pObject->dxfIn(filer);
    const bool erased = data[0] != 0;
    // The flag changes only after dxfIn(), whose recorded snapshot must carry the old value for
    // redo. For the same reason no separate erase record is made here.
    if (((stub->m_flags & OdDbStub::kErased) != 0) != erased)
    {
      if (erased)
        stub->m_flags |= OdDbStub::kErased;
      else
        stub->m_flags &= ~OdUInt32(OdDbStub::kErased);
      OdDbObjectImpl::fireErased(pObject, erased);
    }
    OdDbObjectImpl::fireModifyUndone(pObject);
  }
  // Raised last, so that the flag and the notices are dealt with even if reading failed; play()
  // then goes on with the other records.
  if (res != eOk)
    throw OdError(res);
}

void OdDbDatabaseImpl::setUnappended(OdDbStub* stub, bool unappended)
{
  OdDbObject* pObject = stub->m_pObject;
  // The counter-record: an unappend is undone by putting the object back and
  // the other way round; an object put back counts as added there.
  auto counter = std::make_shared<OdDbUndoRecord>(unappended ? OdDbUndoRecord::kUnappended : OdDbUndoRecord::kAppended,
                                                  stub);
  // Recorded before the flag changes. The object stays in its stub and is only marked, so its ids
  // hold and it can be put back.
  recordRecord(counter, pObject, !unappended);
  if (unappended)
    stub->m_flags |= OdDbStub::kUnappended;
  else
    stub->m_flags &= ~OdUInt32(OdDbStub::kUnappended);
  OdDbObjectImpl::fireUnappended(pObject, unappended);
}

void OdDbDatabaseImpl::playErased(const std::string& data)
{
  const size_t entry = OdDbUndoRecord::kErasedEntry;
  // Whole entries are read from the end, a trailing remainder being left out. With three entries,
  // end is 3, 2 and 1 times the entry size, and the loop stops before the unsigned value could
  // wrap. An object listed twice ends with its oldest flag.
  for (size_t end = data.size() - data.size() % entry; end >= entry; end -= entry)
  {
    OdDbStub* stub;
    // Copied bytewise because the string's data need not be aligned for a pointer.
    std::memcpy(&stub, data.data() + end - entry, sizeof stub);
    if (stub && stub->m_pObject)
      setErased(stub, data[end - 1] != 0);
  }
}

void OdDbDatabaseImpl::setErased(OdDbStub* stub, bool erased)
{
  // No change means no record and no notice.
  if (((stub->m_flags & OdDbStub::kErased) != 0) == erased)
    return;
  OdDbObject* pObject = stub->m_pObject;
  recordErase(pObject);
  if (erased)
    stub->m_flags |= OdDbStub::kErased;
  else
    stub->m_flags &= ~OdUInt32(OdDbStub::kErased);
  OdDbObjectImpl::fireErased(pObject, erased);
}

void OdDbDatabaseImpl::handOver(OdDbStub* stub, OdDbObject* pFrom, OdDbObject* pTo, bool record)
{
  ++m_unheardChanges;
  // An object handed over earlier is waiting in m_retained. Replacing A by B leaves A there;
  // undoing it takes A out again and leaves B, with the reference counts balanced.
  auto it = std::find(m_retained.begin(), m_retained.end(), pTo);
  if (it != m_retained.end())
    m_retained.erase(it); // its reference goes to the stub
  else
    pTo->addRef();
  stub->m_pObject = pTo;
  OdDbObjectImpl::setStub(pTo, stub);
  OdDbObjectImpl::setStub(pFrom, nullptr);
  m_retained.push_back(pFrom); // the stub's reference stays with the database
  int releases = 0;
  // Runs after the stubs are set, because settle() judges by them: pTo may become open, while
  // pFrom, now without a stub, gives up its hold on the database.
  settle(pTo, releases);
  settle(pFrom, releases);
  if (record)
  {
    auto r = std::make_shared<OdDbUndoRecord>(OdDbUndoRecord::kHandOver, stub);
    r->m_pFrom = pFrom;
    r->m_pTo = pTo;
    recordRecord(r, pTo, false);
  }
  // Comes last, since dropping the final reference deletes the database and this object with it.
  while (releases-- > 0)
    m_pDb->release();
}

void OdDbDatabaseImpl::swapIds(OdDbStub* a, OdDbStub* b, bool swapXData, bool swapExtDict, bool record)
{
  OdDbObject* pA = a ? a->m_pObject : nullptr;
  OdDbObject* pB = b ? b->m_pObject : nullptr;
  if (!pA || !pB)
    return;
  ++m_unheardChanges;
  a->m_pObject = pB;
  b->m_pObject = pA;
  OdDbObjectImpl::setStub(pA, b);
  OdDbObjectImpl::setStub(pB, a);
  // The erased and unappended states belong to the object and move with it to the other stub. The
  // remaining flags stay with the handle.
  const OdUInt32 mask = OdDbStub::kErased | OdDbStub::kUnappended;
  const OdUInt32 flagsA = a->m_flags & mask;
  a->m_flags = (a->m_flags & ~mask) | (b->m_flags & mask);
  b->m_flags = (b->m_flags & ~mask) | flagsA;
  // Swapping the data between the objects leaves it with the id it had, while the objects change
  // places.
  if (swapXData)
    OdDbObjectImpl::swapXData(pA, pB);
  if (swapExtDict)
    std::swap(OdDbObjectImpl::makeExtras(pA).m_extDict, OdDbObjectImpl::makeExtras(pB).m_extDict);
  if (record)
  {
    auto r = std::make_shared<OdDbUndoRecord>(OdDbUndoRecord::kSwap, a);
    r->m_pOther = b;
    r->m_data.push_back(swapXData ? '\1' : '\0');
    r->m_data.push_back(swapExtDict ? '\1' : '\0');
    recordRecord(r, pA, false);
  }
}

// --- Undo marks ---

OdDbUndoControllerPtr OdDbDatabaseImpl::controller()
{
  if (m_pController.isNull())
    m_pController = OdDbMemoryUndoController::createObject();
  return m_pController;
}

void OdDbDatabaseImpl::openMark()
{
  m_pMark.reset(new OdDbUndoRecorder);
  // The partial record belongs to the previous mark, so later writes must not go on into it.
  m_pCurrentPartial.reset();
  m_undoFiler.restart();
}

void OdDbDatabaseImpl::pushToController(const OdDbUndoRecorder& mark)
{
  if (mark.isEmpty())
    return;
  // A push that starts another (a controller's own changes) gets bytes of its own.
  std::string own;
  // A non-empty m_markBytes means that an outer push is still using it.
  std::string& bytes = m_markBytes.empty() ? m_markBytes : own;
  mark.serializeInto(bytes);
  struct Release
  {
    std::string& bytes;
    ~Release()
    {
      // Runs on an exception too. The buffer must end up empty, as the test above takes that for
      // unused; clear() keeps its storage, which only a large mark gives back.
      bytes.clear();
      if (bytes.capacity() > kKeptMarkBytes)
        bytes.shrink_to_fit();
    }
  } release{bytes};
  OdStaticRxObject<OdFlatMemStream> stream;
  stream.init(&bytes[0], bytes.size());
  // This reference keeps the controller alive if it is replaced while it takes the data.
  OdDbUndoControllerPtr pController = controller();
  try
  {
    pController->pushData(&stream, OdUInt32(bytes.size()), kMarkOptions);
  }
  catch (const OdError& error)
  {
    if (error.code() != eOutOfMemory)
      throw;
    // The step could not be kept: no older step may be played back either.
    pController->clearData();
  }
}

void OdDbDatabaseImpl::flushMark()
{
  if (!m_undoStarted)
    return;
  // The next mark is in place before the push, so changes made by the controller go into it and
  // not into the mark being written.
  std::unique_ptr<OdDbUndoRecorder> mark = std::move(m_pMark);
  if (m_pSpareMark)
  {
    m_pMark = std::move(m_pSpareMark);
    m_pCurrentPartial.reset();
    m_undoFiler.restart();
  }
  else
    openMark();
  if (!mark)
    return;
  pushToController(*mark);
  // Reached only when the push succeeded; after an exception the mark is freed and the next flush
  // opens a new one.
  mark->clear();
  m_pSpareMark = std::move(mark);
}

void OdDbDatabaseImpl::registerDatabaseRecord(OdInt16 id, PartialUndoFn fn)
{
  // The table is shared by all databases. A second registration of an id replaces the first, and a
  // null function removes it.
  if (fn)
    databaseRecords()[id] = fn;
  else
    databaseRecords().erase(id);
}

OdDbDatabaseImpl::PartialUndoFn OdDbDatabaseImpl::databaseRecord(OdInt16 id)
{
  auto it = databaseRecords().find(id);
  // Null for an unregistered id, on which OdDbDatabase::applyPartialUndo() puts the filer back.
  return it == databaseRecords().end() ? nullptr : it->second;
}
