// The note-editor prompt: the user edits a note in place while the wait
// offers every event to the note editor first.
#include "userinput/KrUserIOImpl.h"

#include "userinput/KrModalEventLoop.h"

#include <maker/KrNoteEditorTracker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCustomEvent.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <commandline/KrEventFilter.h>

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace
{
// The user interface stays disabled while the note is edited.
struct DisabledUI
{
  // The services pointer is kept so that the destructor undoes the call on the same object; with
  // none, both ends do nothing.
  DisabledUI() : services(GetKrSystemServices())
  {
    if (services)
      services->DisableUI(true, true, true);
  }
  ~DisabledUI()
  {
    if (services)
      services->DisableUI(false, true, true);
  }
  CKrSystemServices* services;
};

// The cursor of a window, put back as it was.
struct KeptCursor
{
  // A widget without a cursor of its own reports an inherited one. WA_SetCursor tells the two
  // apart, so that the destructor unsets the cursor in that case instead of pinning the inherited
  // shape to the widget.
  explicit KeptCursor(QWidget* widget)
    : window(widget), own(widget && widget->testAttribute(Qt::WA_SetCursor)),
      cursor(widget ? widget->cursor() : QCursor())
  {
  }
  ~KeptCursor()
  {
    if (!window)
      return;
    if (own)
      window->setCursor(cursor);
    else
      window->unsetCursor();
  }
  // Becomes null if the widget is destroyed while the event loop runs, which the destructor checks
  // before touching it.
  QPointer<QWidget> window;
  bool own;
  QCursor cursor;
};
} // namespace

int CKrUserIOImpl::GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int a, int b, const CKrString&,
                                 std::vector<CKrTracker*>* trackers, const OdGePlane*, bool flag)
{
  BeginInput();
  // Declared before the other guards and therefore destroyed last: the user interface is enabled
  // again before EndInput runs, on every return and on an exception.
  struct EndsInput
  {
    CKrUserIOImpl* io;
    ~EndsInput() { io->EndInput(); }
  } endsInput{this};
  if (!m_pOwner || m_pOwner->GetKrDatabase().isNull())
    return kKrResultNormal;
  DisabledUI disabled;
  const OdGePlane plane = GetCurrentWorkingPlane();
  CKrNoteEditorTracker editor(note, a, &plane, flag, b);
  std::vector<CKrTracker*> local;
  // The caller's own list is used when given. The editor's address is in it only during a wait and
  // must be out before this function returns, since the editor is a local.
  std::vector<CKrTracker*>& list = trackers ? *trackers : local;
  OdResBufPtr result;
  for (;;)
  {
    m_userInput = CKrString();
    CKrInputContext* context = GetCurrentInputContext();
    // Raised by one for the wait and lowered by one after it, on the same context pointer, so the
    // count balances on each pass.
    if (context)
      context->AddPending(1);
    result.release();
    list.push_back(&editor);
    // A wait that ends without a value is simply repeated, which also guarantees a non-null result
    // for the switch below.
    while (result.isNull() || result->restype() == OdResBuf::kRtNone)
      MessageLoopEx(true, true, false, &editor, result, &list);
    list.erase(std::remove(list.begin(), list.end(), static_cast<CKrTracker*>(&editor)), list.end());
    if (context)
      context->AddPending(-1);
    switch (result->restype())
    {
    case OdResBuf::kRtNorm:
      return kKrResultNormal;
    // A point ends the prompt with kKrResultNone, distinct from the kKrResultNormal of kRtNorm.
    // Types not listed start a new pass with the user input cleared.
    case OdResBuf::kRtPoint3d:
      return kKrResultNone;
    case OdResBuf::kRtCancel:
      PrintParameter(result);
      return kKrResultCancel;
    case OdResBuf::kRtError:
      PrintParameter(result);
      return kKrResultError;
    default:
      break;
    }
  }
}

int CKrUserIOImpl::MessageLoopEx(bool pressPicks, bool releasePicks, bool, CKrNoteEditorTracker* tracker,
                                 OdResBufPtr& result, std::vector<CKrTracker*>* trackers)
{
  CKrSystemServices* services = GetKrSystemServices();
  // Answered before any tracker is pushed, so there is nothing to pop, and the cancel value makes
  // GetNoteEditor leave its loop.
  if (services && services->IsApplicationExiting())
  {
    result = OdResBuf::newRb(OdResBuf::kRtCancel);
    return result->restype();
  }
  PushTrackers(nullptr, trackers);
  CKrInputContext* context = GetCurrentInputContext();
  // While a selection set exists, abort is allowed for the length of the wait. The earlier setting
  // comes back only if the same set is still current afterwards.
  CKrSelectionSet* selection = GetSelectionSet(1);
  const bool abortAllowed = context ? context->IsAbortAllowed() : true;
  if (selection && context)
    context->SetIsAbortAllowed(true);
  CKrView* view = m_pOwner ? m_pOwner->GetActiveKrView() : nullptr;
  {
    // Sent after the trackers are pushed, as the matching end event is sent before they are
    // popped, so the pushed trackers are in place for both.
    CKrCustomEvent begins(CKrEventFilter::kWaitBegins, m_pOwner);
    InitializeHitTestInfo(view, &begins);
    UpdateTrackers(&begins);
  }
  CKrModalEventLoop loop;
  loop.SetOwnerDocument(m_pOwner);
  loop.SetPressPicks(pressPicks);
  loop.SetReleasePicks(releasePicks);
  loop.SetNoteEditor(tracker);
  {
    // The block ends right after exec, so the window has its cursor back before the end event goes
    // out.
    CKrDocument* active = ACTIVE_DOCUMENT();
    KeptCursor cursor(active ? active->GetOverallWindow() : nullptr);
    loop.exec();
  }
  {
    CKrCustomEvent ends(CKrEventFilter::kWaitEnds, m_pOwner);
    InitializeHitTestInfo(view, &ends);
    UpdateTrackers(&ends);
  }
  if (selection && context && GetSelectionSet(1) == selection)
    context->SetIsAbortAllowed(abortAllowed);
  // A kit error of the editor ended the wait with an error value; the
  // prompt reports it by its result code.
  result = loop.GetResult();
  PopTrackers(nullptr, trackers);
  // An empty loop result is returned as kRtNone while result stays null; GetNoteEditor treats both
  // alike and waits again.
  return result.isNull() ? OdResBuf::kRtNone : result->restype();
}
