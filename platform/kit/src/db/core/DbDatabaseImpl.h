// The state of a database and the operations its objects call. The kit's
// later layers (header variables, tables, dictionaries, files) keep their
// database state here too: see the marked sections.
#pragma once

#include "DbHandleMap.h"
#include "DbObjectImpl.h"
#include "DbStubStore.h"
#include "DbUndo.h"

#include <kit/DbDatabase.h>

#include <unordered_map>

class OdDbDatabaseImpl
{
public:
  explicit OdDbDatabaseImpl(OdDbDatabase* pDb);
  ~OdDbDatabaseImpl();

  static OdDbDatabaseImpl* get(const OdDbDatabase* pDb) { return pDb ? pDb->impl() : nullptr; }

  OdDbDatabase* database() const { return m_pDb; }

  // --- Objects and handles ---
  OdDbStub* findStub(OdUInt64 handle) const;
  OdDbStub* newStub(OdUInt64 handle);
  OdDbStub* makeStub(OdUInt64 handle); // a new handle of the seed when handle is 0
  // Gives the stub's object a new handle of the seed; the handle it had
  // goes to a new stub without object, which is returned.
  OdDbStub* moveToNewHandle(OdDbStub* stub);
  // Gives the stub a new handle of the seed; the handle it had still finds
  // it (the ids and the handles that name it keep naming it).
  OdDbStub* renumber(OdDbStub* stub);
  OdDbObjectId append(OdDbObject* pObject, OdDbObjectId ownerId, const OdDbHandle& handle);
  // True while adding an object would record and tell nothing (no
  // recording, no database reactors): a reader may then add its objects
  // with appendQuietly.
  bool addsQuietly() const { return m_reactors.empty() && !isRecording(); }
  // Adds an object that a reader made, under its handle, as append does
  // when addsQuietly holds; the caller's reference passes to the database
  // and the object is left open for write, without holding the database,
  // until the caller closes it (OdDbObjectImpl::close). Null, and nothing
  // done, when the handle is 0 or has an object, or append would refuse.
  OdDbStub* appendQuietly(OdDbObject* pObject, const OdDbObjectId& ownerId, OdUInt64 handle);
  bool isClosing() const { return m_closing; }
  // True while a file is read into the database.
  bool isReadingFile() const { return m_markHandlesGiven; }
  // Ends every object's life with the database (goodbye, then release).
  void shutdown();
  // Objects that left the database by handOverTo; undo may bring them back.
  void retain(OdDbObject* pObject);

  // --- Reactors ---
  template <class F>
  void fire(F&& f) const;
  template <class F>
  void fireTransaction(F&& f) const;
  void fireAppended(const OdDbObject* pObject);
  void fireOpenedForModify(const OdDbObject* pObject);
  void fireModified(const OdDbObject* pObject);
  void fireErased(const OdDbObject* pObject, bool erased);
  void fireUnappended(const OdDbObject* pObject, bool unappended);
  // Header variables fire these around a change.
  void fireHeaderSysVarWillChange(const OdString& name);
  void fireHeaderSysVarChanged(const OdString& name);

  // --- Recording ---
  // Called by assertWriteEnabled of an object (database-resident) and of the database.
  void recordObjectChange(OdDbObject* pObject, bool autoUndo);
  void recordDatabaseChange(bool autoUndo);
  void recordAppended(OdDbObject* pObject);
  // Before the object's erase flag changes: its state, unless a snapshot holds it.
  void recordErase(OdDbObject* pObject);
  // Adds a record to every recorder of the object's changes (null: the database's).
  void recordRecord(const OdDbUndoRecordPtr& record, const OdDbObject* pObject, bool markSeen);
  void beginPartial(OdDbStub* stub, const OdDbObject* pObject);
  // The object's state, as a snapshot record's data.
  static std::string snapshotOf(const OdDbObject* pObject);
  OdDbDwgFiler* undoFiler();
  OdDbUndoRecord* currentPartial(); // makes a database record when there is none
  bool isRecording() const;
  bool isPlayingBack() const { return m_playing != kNotPlaying; }

  // --- Playback ---
  enum Playing { kNotPlaying, kUndoing, kRedoing, kAborting };
  // Plays the records back, last first. The first OdError raised by a step
  // is raised again after all steps have been played.
  void play(const OdDbUndoRecorder& recorder, Playing how, OdDbUndoRecorder* pCounter);
  void playRecord(const OdDbUndoRecord& record);
  void restoreSnapshot(OdDbObject* pObject, const std::string& data);
  void setUnappended(OdDbStub* stub, bool unappended);
  void setErased(OdDbStub* stub, bool erased);
  // Plays back a kErased record's entries from the last.
  void playErased(const std::string& data);
  void handOver(OdDbStub* stub, OdDbObject* pFrom, OdDbObject* pTo, bool record);
  // Makes the open state agree with the references after an object came
  // into or left the database; counts the database references to drop.
  void settle(OdDbObject* pObject, int& releases);
  void swapIds(OdDbStub* a, OdDbStub* b, bool swapXData, bool swapExtDict, bool record);

  // --- Undo marks ---
  void flushMark(); // pushes the open mark (when not empty) and opens the next
  void openMark();
  void pushToController(const OdDbUndoRecorder& mark);
  void dropRedo() { m_redo.clear(); }
  OdDbUndoControllerPtr controller();

  // Partial undo records of the database class with the kit's ids (below
  // 4096); header variables register their records here.
  typedef void (*PartialUndoFn)(OdDbDatabase* pDb, OdDbDwgFiler* pFiler);
  static void registerDatabaseRecord(OdInt16 id, PartialUndoFn fn);
  static PartialUndoFn databaseRecord(OdInt16 id);

  OdDbDatabase* m_pDb;

  // Objects.
  OdDbStubStore m_stubs;
  OdDbHandleMap m_byHandle;
  OdUInt64 m_seed = 1;
  // While a file is read: the stubs of handles the seed gives out are marked.
  bool m_markHandlesGiven = false;
  bool m_closing = false;
  bool m_shutDown = false;
  std::vector<OdDbObject*> m_retained; // one reference each
  OdUInt64 m_modifications = 0;
  // Counts the changes that the database reactors do not hear of: states
  // restored by undo, ids handed over or swapped, objects added quietly.
  OdUInt64 m_unheardChanges = 0;

  // Reactors.
  std::vector<OdDbDatabaseReactorPtr> m_reactors;
  std::vector<OdDbTransactionReactorPtr> m_transactionReactors;
  // While notices are being given, removed reactors are kept here and
  // released when the outermost notice ends: a reactor that removes itself
  // while it is told lives until it has returned.
  mutable int m_firing = 0;
  mutable std::vector<OdDbDatabaseReactorPtr> m_removedWhileFiring;
  // Counts removals, so that a notice checks who is still registered only
  // after one.
  OdUInt64 m_reactorRemovals = 0;

  // Undo.
  OdDbUndoControllerPtr m_pController;
  bool m_undoStarted = false;
  bool m_undoDisabled = false;
  bool m_undoBlock = false;
  std::unique_ptr<OdDbUndoRecorder> m_pMark;
  // The mark pushed last, emptied: the next mark after it, without new storage.
  std::unique_ptr<OdDbUndoRecorder> m_pSpareMark;
  // The bytes of the mark being pushed; kept between marks while small.
  std::string m_markBytes;
  std::vector<std::unique_ptr<OdDbUndoRecorder>> m_redo;
  Playing m_playing = kNotPlaying;
  OdDbUndoRecorder* m_pPlaybackRecorder = nullptr; // undo, redo: where counter-records go
  OdDbUndoRecordPtr m_pCurrentPartial;
  OdDbUndoWriteFiler m_undoFiler;

  // Transactions, innermost last.
  std::vector<std::unique_ptr<OdDbUndoRecorder>> m_transactions;

  // --- Header variables ---
  // The values, made by src/db/header on first use (its own type).
  std::shared_ptr<void> m_pHeader;

  // --- Files ---
  // What the file reader keeps for the writer (src/dxf/file, its own type).
  std::shared_ptr<void> m_pFileState;
  // The summary's last-saved-by entry (src/db/core/DbSummaryInfo.cpp).
  OdString m_lastSavedBy;
  // Folders the drawing's references are also looked for in: those of the
  // files its nested references came from (src/db/tables/DbXrefManager.cpp).
  std::vector<OdString> m_xrefSearchFolders;

  // --- Root objects ---
  // (ids of the symbol tables and the named-objects dictionary, kept by their layers)
  // Symbol tables (by kind) and the well-known records, kept by src/db/tables.
  OdDbObjectId m_tableIds[9];
  OdDbObjectId m_recordIds[10];

private:
  // The recorders that record a change of the object (null: the database).
  template <class F>
  void forEachRecorder(const OdDbObject* pObject, F&& f);
};

template <class F>
void OdDbDatabaseImpl::fire(F&& f) const
{
  if (m_reactors.empty())
    return;
  // The reactors as they were when the notice began, each called only while
  // it is still registered: one told may remove itself or another. The list
  // is only compared with, never followed, so it holds no references (a
  // reactor removed meanwhile is released after the notice); it lives on the
  // stack unless it is long.
  struct Firing
  {
    const OdDbDatabaseImpl& impl;
    explicit Firing(const OdDbDatabaseImpl& i) : impl(i) { ++impl.m_firing; }
    ~Firing()
    {
      if (--impl.m_firing == 0 && !impl.m_removedWhileFiring.empty())
      {
        std::vector<OdDbDatabaseReactorPtr> removed;
        removed.swap(impl.m_removedWhileFiring);
      }
    }
  } firing(*this);
  constexpr size_t kOnStack = 16;
  OdDbDatabaseReactor* onStack[kOnStack];
  std::vector<OdDbDatabaseReactor*> onHeap;
  OdDbDatabaseReactor** reactors = onStack;
  const size_t count = m_reactors.size();
  if (count > kOnStack)
  {
    onHeap.resize(count);
    reactors = onHeap.data();
  }
  for (size_t i = 0; i < count; ++i)
    reactors[i] = m_reactors[i].get();
  const OdUInt64 removals = m_reactorRemovals;
  for (size_t i = 0; i < count; ++i)
  {
    OdDbDatabaseReactor* r = reactors[i];
    bool registered = m_reactorRemovals == removals;
    for (size_t j = 0; !registered && j < m_reactors.size(); ++j)
      registered = m_reactors[j].get() == r;
    if (registered)
      f(r);
  }
}

template <class F>
void OdDbDatabaseImpl::fireTransaction(F&& f) const
{
  if (m_transactionReactors.empty())
    return;
  std::vector<OdDbTransactionReactorPtr> reactors = m_transactionReactors;
  for (OdDbTransactionReactor* r : reactors)
  {
    bool registered = false;
    for (const OdDbTransactionReactorPtr& p : m_transactionReactors)
      registered = registered || p.get() == r;
    if (registered)
      f(r);
  }
}
