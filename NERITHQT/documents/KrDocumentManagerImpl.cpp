// The document manager: list, look-ups, numbers, activation, the reactor
// broadcast, the iterator and closing.
#include "documents/KrDocumentManagerImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/EditorImpl.h>

#include <maker/KrDrawingView.h>
#include <maker/KrEntityIndex.h>

#include <QWidget>

#include <algorithm>
#include <set>

namespace
{
// Walks the manager's own list, not a copy, and holds no reference to the documents. Init must
// come before any other call, and the list must outlive the iterator. Positions shift when a
// document closes: with A, B and C at position 1, closing B makes Document() return C, and the
// next Step then passes over C.
class CKrDocumentIteratorImpl : public CKrDocumentIterator
{
public:
  void Init(const std::vector<CKrDocumentPtr>* list)
  {
    m_pList = list;
    m_position = 0;
  }
  bool Done() const override { return m_position >= m_pList->size(); }
  // Stays at the end once there, so further steps do no harm to the position.
  void Step() override
  {
    if (!Done())
      ++m_position;
  }
  CKrDocument* Document() const override { return Done() ? nullptr : (*m_pList)[m_position].get(); }
  // Searches from the start. A document that is not in the list leaves the iterator done.
  void Seek(const CKrDocument* document) override
  {
    m_position = 0;
    while (!Done() && (*m_pList)[m_position].get() != document)
      ++m_position;
  }
  void Start() override { m_position = 0; }

private:
  const std::vector<CKrDocumentPtr>* m_pList = nullptr;
  size_t m_position = 0;
};

// The kit's editor tells its editor reactors that the drawing is being closed.
void fireBeginClose(OdDbDatabase* database)
{
  if (OdEditorImplPtr editor = OdEditorImpl::cast(odedEditor().get()))
    editor->fire_beginClose(database);
}
} // namespace

// Null without system services, and also when their document manager is of another class.
CKrDocumentManagerImpl* KrDocumentManagerImpl()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? dynamic_cast<CKrDocumentManagerImpl*>(hub->GetKrDocumentManager()) : nullptr;
}

// Drops the references from the last document to the first, with no events and no steps of
// CloseDocument. Destroy is the way to close documents properly.
CKrDocumentManagerImpl::~CKrDocumentManagerImpl()
{
  while (!m_documents.empty())
    m_documents.pop_back();
}

// ---------------------------------------------------------------------------
// Look-ups

bool CKrDocumentManagerImpl::IsListed(const CKrDocument* document) const
{
  // Compares addresses only, so it can be asked about a pointer whose document may already be
  // gone. Null is not listed.
  return document && std::any_of(m_documents.begin(), m_documents.end(),
                                 [document](const CKrDocumentPtr& entry) { return entry.get() == document; });
}

// The index is the place in the list and shifts as documents close; the document's number does
// not.
CKrDocument* CKrDocumentManagerImpl::GetDocumentByIndex(OdUInt16 index)
{
  return index < m_documents.size() ? m_documents[index].get() : nullptr;
}

CKrDocument* CKrDocumentManagerImpl::GetDocumentByKrNumber(OdUInt16 number)
{
  for (const CKrDocumentPtr& document : m_documents)
    if (document->GetKrNumber() == number)
      return document.get();
  return nullptr;
}

// Names match without regard to case, and the first match wins. Documents without a drawing are
// passed over.
CKrDocument* CKrDocumentManagerImpl::GetDocumentByFileName(const CKrString& fileName)
{
  for (const CKrDocumentPtr& document : m_documents)
  {
    const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
    const CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData();
    if (fileData && fileData->GetFileName().equalNoCase(fileName))
      return document.get();
  }
  return nullptr;
}

CKrDocument* CKrDocumentManagerImpl::GetKrDocument(const OdDbDatabase* database)
{
  // Without this test, null would match the first document that has no drawing.
  if (!database)
    return nullptr;
  for (const CKrDocumentPtr& document : m_documents)
    if (static_cast<const OdDbDatabase*>(document->GetKrDatabase().get()) == database)
      return document.get();
  return nullptr;
}

CKrDocumentIteratorPtr CKrDocumentManagerImpl::CreateDocumentIterator()
{
  OdSmartPtr<CKrDocumentIteratorImpl> iterator = OdRxObjectImpl<CKrDocumentIteratorImpl>::createObject();
  iterator->Init(&m_documents);
  return CKrDocumentIteratorPtr(iterator.get());
}

// Returns the lowest unused number from 0 up, so the number of a closed document is used again.
OdUInt16 CKrDocumentManagerImpl::GetFreeKrNumber() const
{
  std::set<OdInt16> used;
  // Read as signed, a number such as 65535 becomes -1 and sorts first, where the loop below passes
  // over it.
  for (const CKrDocumentPtr& document : m_documents)
    used.insert(static_cast<OdInt16>(document->GetKrNumber()));
  OdInt16 candidate = 0;
  // The set is sorted, so the first mismatch is the first gap. With 0, 1 and 3 in use, the
  // candidate goes 0, 1, 2, and 3 differs from 2, so 2 is free.
  for (OdInt16 number : used)
  {
    if (number < 0)
      continue;
    if (number != candidate)
      break;
    ++candidate;
  }
  return static_cast<OdUInt16>(candidate);
}

void CKrDocumentManagerImpl::OnIdle()
{
  // A document's idle work may close documents: walk a copy.
  const std::vector<CKrDocumentPtr> documents = m_documents;
  for (const CKrDocumentPtr& document : documents)
    document->OnIdle();
}

// ---------------------------------------------------------------------------
// Reactors

void CKrDocumentManagerImpl::AddReactor(CKrDocumentManagerReactor* reactor)
{
  // A reactor is entered once, however often it is added. The list holds plain pointers and does
  // not own them, so a reactor must be removed before it goes away.
  if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
    return;
  m_reactors.push_back(reactor);
}

void CKrDocumentManagerImpl::RemoveReactor(CKrDocumentManagerReactor* reactor)
{
  // Erasing here would shift the entries under a running broadcast and make it miss a reactor. An
  // emptied entry is no longer found, so adding the reactor again gives it a new place at the end.
  auto entry = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (entry != m_reactors.end())
    *entry = nullptr;
}

void CKrDocumentManagerImpl::DoReactorCall(const ReactorCall& call)
{
  // Removal only empties an entry; the outermost broadcast drops the empty ones.
  if (m_broadcastDepth == 0)
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), nullptr), m_reactors.end());
  // Restores the depth when the broadcast ends, even by an exception; otherwise the empty entries
  // would never be dropped again.
  struct DepthGuard
  {
    OdUInt32& depth;
    OdUInt32 before;
    ~DepthGuard() { depth = before; }
  } guard{m_broadcastDepth, m_broadcastDepth};
  ++m_broadcastDepth;
  // Reactors added during the broadcast hear only later events.
  const size_t count = m_reactors.size();
  // Goes by index, as a reactor added by a call may move the vector's storage and would invalidate
  // an iterator. The entry is read just before its call, so one removed meanwhile is skipped.
  for (size_t i = 0; i < count; ++i)
    if (CKrDocumentManagerReactor* reactor = m_reactors[i])
      call(reactor);
}

void CKrDocumentManagerImpl::Fire_DocumentCreateStarted(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentCreateStarted(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentCreated(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentCreated(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentPreOpen(CKrDocument* document, const CKrString& fileName, int codePage,
                                                  int flags)
{
  // Capturing by reference is enough, since the broadcast is over before this returns.
  DoReactorCall([&](CKrDocumentManagerReactor* r) { r->DocumentPreOpen(document, fileName, codePage, flags); });
}

void CKrDocumentManagerImpl::Fire_DocumentToBeDeactivated(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentToBeDeactivated(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentToBeActivated(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentToBeActivated(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentActivated(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentActivated(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentBecameCurrent(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentBecameCurrent(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentToBeDestroyed(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentToBeDestroyed(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentDestroyed(CKrDocument* document, const CKrString& fileName)
{
  // CloseDocument keeps a listed document alive until after this event. The name comes separately
  // because the drawing may be detached by then.
  DoReactorCall([&](CKrDocumentManagerReactor* r) { r->DocumentDestroyed(document, fileName); });
}

void CKrDocumentManagerImpl::Fire_DocumentCreateCanceled(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DocumentCreateCanceled(document); });
}

void CKrDocumentManagerImpl::Fire_DocumentActivationModified(bool activation)
{
  DoReactorCall([activation](CKrDocumentManagerReactor* r) { r->DocumentActivationModified(activation); });
}

void CKrDocumentManagerImpl::Fire_DatabaseAttached(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DatabaseAttached(document); });
}

void CKrDocumentManagerImpl::Fire_DatabaseDetached(CKrDocument* document)
{
  DoReactorCall([document](CKrDocumentManagerReactor* r) { r->DatabaseDetached(document); });
}

// ---------------------------------------------------------------------------
// Activation

namespace
{
// The document that became active tells its input-context reactors that its
// command prompt is quiescent again.
void beginQuiescentState(CKrDocument* document)
{
  if (CKrUserIO* userIO = document ? document->GetKrUserIO() : nullptr)
    userIO->Fire_BeginQuiescentState();
}
} // namespace

// Returns the document that was active before, not the new one, and also when nothing changes.
CKrDocument* CKrDocumentManagerImpl::SetActiveDocumentImpl(CKrDocument* document)
{
  CKrDocument* previous = m_pActiveDocument;
  if (previous && previous == document)
    return previous;
  // Null is never listed, so this method cannot leave the program without an active document; only
  // closing does that.
  if (!IsListed(document))
    return previous;
  if (previous)
    Fire_DocumentToBeDeactivated(previous);
  Fire_DocumentToBeActivated(document);
  // The switch lies between the two events: in the to-be-activated event the old document is still
  // the active one, in the activated event the new one is.
  m_pActiveDocument = document;
  Fire_DocumentActivated(document);
  Fire_DocumentBecameCurrent(document);
  beginQuiescentState(document);
  return previous;
}

// The same switch, found by the document's window. A window that belongs to no listed document
// changes nothing.
CKrDocument* CKrDocumentManagerImpl::SetActiveDocumentImpl(QWidget* documentWindow)
{
  CKrDocument* previous = m_pActiveDocument;
  if (previous && previous->GetDocumentWindow() == documentWindow)
    return previous;
  if (!documentWindow)
    return previous;
  for (const CKrDocumentPtr& document : m_documents)
  {
    if (document->GetDocumentWindow() != documentWindow)
      continue;
    if (previous)
      Fire_DocumentToBeDeactivated(previous);
    Fire_DocumentToBeActivated(document.get());
    m_pActiveDocument = document.get();
    Fire_DocumentActivated(document.get());
    Fire_DocumentBecameCurrent(document.get());
    // Activation by window fires no begin of the quiescent state.
    break;
  }
  return previous;
}

// ---------------------------------------------------------------------------
// Closing

void CKrDocumentManagerImpl::CloseDocument(CKrDocument* document)
{
  if (!document)
    return;
  // Remembered now, because reactors run before the active document is replaced further down.
  const bool wasActive = document == m_pActiveDocument;
  if (wasActive)
    Fire_DocumentToBeDeactivated(document);

  // This reference keeps the drawing and its file data valid while OnDestroy runs.
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData();
  if (fileData && !fileData->IsReadOnly() && !fileData->IsNewDrawing())
    database->LockFile(false);

  CKrDocument* candidate = nullptr;
  CKrHostAppServices* host = HostServices();
  // With FILETABSTATE at 1 the next document comes from the main frame's order, otherwise it is
  // the last one in the list.
  const bool nextTabRule = host && host->getFILETABSTATE() == 1;
  if (nextTabRule)
  {
    // Asked while the document is still listed, so the frame can find its neighbour.
    if (CKrMainFrame* frame = MainFrame())
      candidate = frame->GetNextDocument(document);
  }

  Fire_DocumentToBeDestroyed(document);
  // Taken as a copy before OnDestroy, for the destroyed event at the end.
  const CKrString fileName = fileData ? fileData->GetFileName() : CKrString();

  // Keeps the document alive once its entry is erased; the destroyed event and the shutting down
  // of its window still use it.
  CKrDocumentPtr hold;
  auto entry = std::find_if(m_documents.begin(), m_documents.end(),
                            [document](const CKrDocumentPtr& listed) { return listed.get() == document; });
  if (entry != m_documents.end())
  {
    // The editor's reactors hear of the closing before OnDestroy, while the document still has its
    // drawing.
    fireBeginClose(database.get());
    hold = *entry;
    document->OnDestroy();
    // OnDestroy may have led to changes in the list, which would make the first iterator invalid,
    // so the entry is looked up again.
    m_documents.erase(std::find_if(m_documents.begin(), m_documents.end(),
                                   [document](const CKrDocumentPtr& listed) { return listed.get() == document; }));
  }

  CKrDocument* next = nullptr;
  if (wasActive)
  {
    m_pActiveDocument = nullptr;
    // The candidate was chosen before the events ran and may have been closed since; then the last
    // document in the list takes its place.
    if (nextTabRule && IsListed(candidate))
      next = candidate;
    else if (!m_documents.empty())
      next = m_documents.back().get();
    // Set before the destroyed event, so reactors already see the next document as active, or null
    // when none is left.
    m_pActiveDocument = next;
  }

  Fire_DocumentDestroyed(document, fileName);
  if (CKrDocumentWindow* window = document->GetKrDocumentWindow())
    window->ShutDownDisplay();
  // The next document is already set as active when its to-be-activated event fires, unlike in
  // SetActiveDocumentImpl, and no quiescent state is begun here.
  if (next)
  {
    Fire_DocumentToBeActivated(next);
    Fire_DocumentActivated(next);
    Fire_DocumentBecameCurrent(next);
  }
}

void CKrDocumentManagerImpl::CancelDocumentCreation(CKrDocument* document)
{
  // In single-document mode the document is the active one being reused, so a failed start-up must
  // not close it.
  if (IsSingleDocumentActive())
    return;
  Fire_DocumentCreateCanceled(document);
  CloseDocument(document);
}

namespace
{
// The databases of the drawings closed as the program ends: reachable from
// here until the process ends, which frees their memory at once.
std::vector<OdRxObject*>& databasesKeptToTheEnd()
{
  // The vector itself is never deleted, so no static destructor touches the databases at exit.
  static auto* kept = new std::vector<OdRxObject*>();
  return *kept;
}

// A drawing closed as the program ends keeps its database: nothing of it is
// left to write, and taking its objects apart one by one is most of the
// exit with a large drawing open. The file lock goes as on any close.
// Its display geometry and its spatial index are kept with it.
const OdDbDatabase* keepDatabaseToTheEnd(CKrDocument* document)
{
  // Must run before CloseDocument, while the document still has its drawing.
  OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (database.isNull())
    return nullptr;
  CKrFileData* fileData = database->GetFileData();
  if (fileData && fileData->IsLocked() && !fileData->IsReadOnly())
    fileData->Lock(false);
  CKrDrawingView::KeepDisplayToTheEnd();
  const OdDbDatabase* kept = database.get();
  // Detaching hands this reference to the list without releasing it, so the count cannot reach
  // zero when the document lets go of its own.
  databasesKeptToTheEnd().push_back(database.detach());
  return kept;
}
} // namespace

void CKrDocumentManagerImpl::Destroy()
{
  CKrSystemServices* hub = GetKrSystemServices();
  // The databases are kept only when the whole program ends; otherwise each is released in the
  // normal way.
  const bool ending = hub && hub->IsApplicationExiting();
  // Closes from the end of the list and reads the list afresh each round, since closing runs
  // reactors that may change it.
  while (!m_documents.empty())
  {
    const size_t before = m_documents.size();
    const OdDbDatabase* kept = ending ? keepDatabaseToTheEnd(m_documents.back().get()) : nullptr;
    CloseDocument(m_documents.back().get());
    // Done after the closing; the pointer is still valid because the list of kept databases holds
    // a reference.
    if (kept)
      CKrEntityIndex::KeepToTheEnd(kept);
    // A document that does not leave the list would hold the loop for ever.
    if (m_documents.size() >= before)
      m_documents.pop_back();
  }
}

bool CKrDocumentManagerImpl::IsSingleDocumentActive()
{
  CKrHostAppServices* host = HostServices();
  // Needs an active document as well as the setting. With none open there is nothing to reuse, so
  // New and Open then make a document even in single-document mode.
  return host && host->getSDI() && m_pActiveDocument;
}
