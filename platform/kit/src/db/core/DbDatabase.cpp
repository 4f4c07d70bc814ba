// OdDbDatabase: the public face of the database.
#include "DbDatabaseImpl.h"

#include <kit/DbObject.h>

#include <exception>

ODDB_DEFINE_RTTI(OdDbDatabase, OdRxObject, &OdDbDatabase::pseudoConstructor, L"AcDbDatabase", L"", L"")
OdRxObjectPtr OdDbDatabase::pseudoConstructor()
{
  // kOdRxObjAttach hands the new object's first reference to the smart pointer, so nothing has to
  // release it here.
  return OdRxObjectPtr(static_cast<OdRxObject*>(new OdDbDatabase), kOdRxObjAttach);
}

OdSmartPtr<OdDbDatabase> OdDbDatabase::createObject() { return OdSmartPtr<OdDbDatabase>(new OdDbDatabase, kOdRxObjAttach); }

OdDbDatabase::OdDbDatabase() : m_pImpl(new OdDbDatabaseImpl(this)) {}

// After release() the shutdown has already run and this call returns at once; it does the work
// when the database is destroyed in another way.
OdDbDatabase::~OdDbDatabase()
{
  m_pImpl->shutdown();
  delete m_pImpl;
}

void OdDbDatabase::addRef() { ++m_nRefs; }

void OdDbDatabase::release()
{
  // The count is set back to 1 because code called by shutdown may take and drop references. A
  // reactor that does both takes it 1, 2, 1, and the deletion stays with the last decrement below.
  // If it keeps the reference, its later release() comes through here again, finds shutdown done
  // and deletes.
  if (--m_nRefs != 0)
    return;
  // Goodbye while the database is whole; a reactor that keeps a pointer
  // delays the deletion to its release.
  m_nRefs = 1;
  m_pImpl->shutdown();
  if (--m_nRefs == 0)
    delete this;
}

long OdDbDatabase::numRefs() const { return m_nRefs; }

// --- Objects and handles ---

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* pObject, OdDbObjectId ownerId, const OdDbHandle& handle)
{
  return m_pImpl->append(pObject, ownerId, handle);
}

// With createIfNotFound an unknown handle gets a stub without an object, so an id can be held
// before its object exists. append() later finds that stub and fills it. No stub is made while the
// database closes.
OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound, OdUInt32)
{
  if (handle.isNull())
    return OdDbObjectId();
  OdDbStub* stub = m_pImpl->findStub(handle);
  if (!stub && createIfNotFound && !m_pImpl->isClosing())
    stub = m_pImpl->newStub(handle);
  return OdDbObjectId(stub);
}

OdDbHandle OdDbDatabase::getHANDSEED() const { return OdDbHandle(m_pImpl->m_seed); }

void OdDbDatabase::setHANDSEED(const OdDbHandle& handle)
{
  // The seed stays above every handle in the map: with a highest handle of 0x2F, a request for
  // 0x10 gives 0x30 and one for 0x100 gives 0x100. The lower bound of 1 keeps it from 0, which
  // stands for "no handle", even if the addition wraps.
  const OdUInt64 lowest = std::max<OdUInt64>(1, m_pImpl->m_byHandle.maxHandle() + 1);
  // (a seed at the top would leave no handles to give)
  m_pImpl->m_seed = handle.value() < kOdDbHandleCeiling ? std::max(lowest, handle.value()) : lowest;
}

// Stubs without an object count too, so this can be more than numObjects().
OdUInt32 OdDbDatabase::numObjectIds() const { return OdUInt32(m_pImpl->m_stubs.size()); }

OdUInt32 OdDbDatabase::numObjects() const
{
  OdUInt32 n = 0;
  for (const OdDbStub& stub : m_pImpl->m_stubs)
    n += stub.m_pObject && !stub.isErased() ? 1 : 0;
  return n;
}

// --- Reactors ---

void OdDbDatabase::addReactor(OdDbDatabaseReactor* pReactor) const
{
  if (!pReactor)
    throw OdError(eNullObjectPointer);
  // A second registration is ignored, so the list holds a reactor once and one removal is enough.
  for (const OdDbDatabaseReactorPtr& p : m_pImpl->m_reactors)
    if (p.get() == pReactor)
      return;
  m_pImpl->m_reactors.push_back(OdDbDatabaseReactorPtr(pReactor));
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* pReactor) const
{
  auto& list = m_pImpl->m_reactors;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == pReactor)
    {
      // The reference has to be copied before the erase, which could otherwise destroy a reactor
      // whose own method is still running.
      if (m_pImpl->m_firing)
        m_pImpl->m_removedWhileFiring.push_back(*it);
      list.erase(it);
      ++m_pImpl->m_reactorRemovals;
      return;
    }
}

void OdDbDatabase::addTransactionReactor(OdDbTransactionReactor* pReactor)
{
  if (!pReactor)
    throw OdError(eNullObjectPointer);
  for (const OdDbTransactionReactorPtr& p : m_pImpl->m_transactionReactors)
    if (p.get() == pReactor)
      return;
  m_pImpl->m_transactionReactors.push_back(OdDbTransactionReactorPtr(pReactor));
}

void OdDbDatabase::removeTransactionReactor(OdDbTransactionReactor* pReactor)
{
  auto& list = m_pImpl->m_transactionReactors;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == pReactor)
    {
      // No list of removed reactors is needed here: fireTransaction() walks a copy of the smart
      // pointers, which keeps them alive until the notice ends.
      list.erase(it);
      return;
    }
}

// --- Undo ---

void OdDbDatabase::startUndoRecord()
{
  OdDbDatabaseImpl& d = *m_pImpl;
  if (d.isPlayingBack())
    return; // a playback step does not cut marks
  // The first call only begins recording. There is no earlier mark to push, and changes made
  // before it cannot be undone.
  if (!d.m_undoStarted)
  {
    d.m_undoStarted = true;
    d.openMark();
    return;
  }
  // Inside a block the open mark goes on, so several calls between blockUndoRecording(true) and
  // blockUndoRecording(false) end up as one undo step.
  if (!d.m_undoBlock)
    d.flushMark();
}

OdDbDwgFiler* OdDbDatabase::undoFiler() { return m_pImpl->undoFiler(); }

// Only the open mark stops recording. Transactions go on, so abortTransaction() can still restore
// the objects.
void OdDbDatabase::disableUndoRecording(bool disable) { m_pImpl->m_undoDisabled = disable; }

bool OdDbDatabase::isUndoRecordingDisabled() const { return m_pImpl->m_undoDisabled; }

void OdDbDatabase::blockUndoRecording(bool begin) { m_pImpl->m_undoBlock = begin; }

bool OdDbDatabase::isUndoBlockStarted() const { return m_pImpl->m_undoBlock; }

bool OdDbDatabase::hasUndo() const
{
  const OdDbDatabaseImpl& d = *m_pImpl;
  // The open mark counts because undo() pushes it to the controller before it takes a step.
  return (d.m_pMark && !d.m_pMark->isEmpty()) || (!d.m_pController.isNull() && d.m_pController->hasData());
}

bool OdDbDatabase::hasRedo() const { return !m_pImpl->m_redo.empty(); }

void OdDbDatabase::undo()
{
  OdDbDatabaseImpl& d = *m_pImpl;
  if (!d.m_transactions.empty())
    throw OdError(eTransactionIsActive);
  if (d.isPlayingBack())
    throw OdError(eUndoOperationNotAvailable);
  d.m_undoBlock = false;
  // Changes not yet pushed are the newest step, so they must reach the controller before popData()
  // takes its last one.
  d.flushMark();
  OdDbUndoControllerPtr controller = d.controller();
  if (!controller->hasData())
    throw OdError(eUndoOperationNotAvailable);
  OdStaticRxObject<OdMemoryStream> stream;
  controller->popData(&stream);
  OdDbUndoRecorder mark;
  OdDbUndoRecorder::deserialize(stream.data(), mark);
  std::unique_ptr<OdDbUndoRecorder> redo(new OdDbUndoRecorder);
  std::exception_ptr error;
  try
  {
    d.play(mark, OdDbDatabaseImpl::kUndoing, redo.get());
  }
  catch (...)
  {
    error = std::current_exception();
  }
  // play() tries every record before it raises an error, so the counter-records are kept even then
  // and redo can replay what was undone.
  if (!redo->isEmpty())
    d.m_redo.push_back(std::move(redo));
  if (error)
    std::rethrow_exception(error);
}

void OdDbDatabase::redo()
{
  OdDbDatabaseImpl& d = *m_pImpl;
  if (!d.m_transactions.empty())
    throw OdError(eTransactionIsActive);
  if (d.isPlayingBack() || d.m_redo.empty())
    throw OdError(eUndoOperationNotAvailable);
  d.m_undoBlock = false;
  d.flushMark();
  // The step is moved out of the list first, so a clearUndo() called during playback does not
  // destroy the records being played.
  std::unique_ptr<OdDbUndoRecorder> step = std::move(d.m_redo.back());
  d.m_redo.pop_back();
  OdDbUndoRecorder mark;
  std::exception_ptr error;
  try
  {
    d.play(*step, OdDbDatabaseImpl::kRedoing, &mark);
  }
  catch (...)
  {
    error = std::current_exception();
  }
  // The counter-records go straight to the controller. Through the open mark they would drop the
  // redo steps that are still waiting.
  d.pushToController(mark);
  if (error)
    std::rethrow_exception(error);
}

void OdDbDatabase::clearUndo()
{
  OdDbDatabaseImpl& d = *m_pImpl;
  if (!d.m_pController.isNull())
    d.m_pController->clearData();
  d.m_redo.clear();
  // There is a mark only once startUndoRecord() has been called; it is replaced by an empty one
  // and recording goes on.
  if (d.m_pMark)
    d.openMark();
}

// True during a redo and an aborted transaction's playback as well.
bool OdDbDatabase::isUndoing() const { return m_pImpl->isPlayingBack(); }

OdDbUndoControllerPtr OdDbDatabase::undoController() const { return m_pImpl->controller(); }

void OdDbDatabase::setUndoController(OdDbUndoController* pController)
{
  OdDbDatabaseImpl& d = *m_pImpl;
  if (!d.m_pController.isNull() && d.m_pController.get() != pController)
    d.m_pController->clearData(); // its records name this database's objects
  // Null is accepted: controller() then makes a memory controller when one is next needed.
  d.m_pController = pController;
  d.m_redo.clear();
}

void OdDbDatabase::applyPartialUndo(OdDbDwgFiler* pUndoFiler, OdRxClass* pClass)
{
  if (pClass != OdDbDatabase::desc())
    throw OdError(OdString(L"No partial undo of the class ") + (pClass ? pClass->name() : OdString(L"(none)")) +
                      L" for the database",
                  eNotApplicable);
  // The position is kept so that an unknown id can be put back, leaving the filer as it was
  // received.
  const OdUInt64 start = pUndoFiler->tell();
  const OdInt16 id = pUndoFiler->rdInt16();
  if (OdDbDatabaseImpl::PartialUndoFn play = OdDbDatabaseImpl::databaseRecord(id))
    play(this, pUndoFiler);
  else
    pUndoFiler->seek(OdInt64(start), OdDb::kSeekFromStart); // not one of the kit's records: nothing to restore
}

void OdDbDatabase::assertWriteEnabled(bool autoUndo, bool recordModified)
{
  if (recordModified)
    ++m_pImpl->m_modifications;
  // Without autoUndo this begins a partial record, which the caller then fills through
  // undoFiler().
  m_pImpl->recordDatabaseChange(autoUndo);
}

OdUInt64 OdDbDatabase::modificationCount() const { return m_pImpl->m_modifications; }

// --- Transactions ---

void OdDbDatabase::startTransaction()
{
  OdDbDatabaseImpl& d = *m_pImpl;
  d.fireTransaction([this](OdDbTransactionReactor* r) { r->transactionAboutToStart(this); });
  // The new recorder has seen no object, so the first change inside this transaction takes a fresh
  // snapshot, and an abort returns to the state at this point.
  d.m_transactions.emplace_back(new OdDbUndoRecorder);
  // The partial record begun earlier is not in the new recorder; anything written from here on
  // needs a record of its own.
  d.m_pCurrentPartial.reset();
  d.fireTransaction([this](OdDbTransactionReactor* r) { r->transactionStarted(this); });
}

void OdDbDatabase::endTransaction()
{
  OdDbDatabaseImpl& d = *m_pImpl;
  if (d.m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  if (d.m_transactions.size() == 1)
    d.fireTransaction([this](OdDbTransactionReactor* r) { r->endCalledOnOutermostTransaction(this); });
  d.fireTransaction([this](OdDbTransactionReactor* r) { r->transactionAboutToEnd(this); });
  std::unique_ptr<OdDbUndoRecorder> done = std::move(d.m_transactions.back());
  d.m_transactions.pop_back();
  // An enclosing transaction takes over the records so that its abort also reverts the inner one.
  // The outermost transaction's records are dropped; the undo mark has its own.
  if (!d.m_transactions.empty())
    d.m_transactions.back()->append(*done);
  d.m_pCurrentPartial.reset();
  d.fireTransaction([this](OdDbTransactionReactor* r) { r->transactionEnded(this); });
}

void OdDbDatabase::abortTransaction()
{
  OdDbDatabaseImpl& d = *m_pImpl;
  if (d.m_transactions.empty())
    throw OdError(eNoActiveTransactions);
  d.fireTransaction([this](OdDbTransactionReactor* r) { r->transactionAboutToAbort(this); });
  std::unique_ptr<OdDbUndoRecorder> aborted = std::move(d.m_transactions.back());
  // It must leave the list before playback. An abort still records into the mark and the outer
  // transactions, and would otherwise add to the records being walked.
  d.m_transactions.pop_back();
  d.m_pCurrentPartial.reset();
  std::exception_ptr error;
  try
  {
    // No counter-recorder is given, as an abort cannot be redone.
    d.play(*aborted, OdDbDatabaseImpl::kAborting, nullptr);
  }
  catch (...)
  {
    error = std::current_exception();
  }
  d.fireTransaction([this](OdDbTransactionReactor* r) { r->transactionAborted(this); });
  if (error)
    std::rethrow_exception(error);
}

int OdDbDatabase::numActiveTransactions() const { return int(m_pImpl->m_transactions.size()); }
