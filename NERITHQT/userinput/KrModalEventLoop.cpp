/*
 * Runs the wait of a prompt: a nested Qt loop turns while the event filter watches for the first
 * event that yields an answer, stores it, sets the done flag and ends the loop. MessageLoop first
 * tries to answer without waiting; otherwise it sets up the parser, the trackers and the abort
 * flag, runs the loop and puts them back. Left-button events become points and the wake event
 * fetches a token from the parser, while in the note-editor mode the editor gets the events
 * instead. A kit error met in the filter is kept in the loop object and raised again once
 * MessageLoop has cleaned up.
 */
#include "userinput/KrModalEventLoop.h"

#include "userinput/KrUserIOImpl.h"

#include <commandline/KrCommandWindow.h>

#include <maker/KrGripOverlay.h>
#include <maker/KrInputPointManagerImpl.h>
#include <maker/KrNoteEditorTracker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrCustomEvent.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace
{
// Null when there is no document or its manager is of another class, so each caller tests the
// result before use.
CKrInputPointManagerImpl* inputPointsOf(CKrDocument* document)
{
  return document ? dynamic_cast<CKrInputPointManagerImpl*>(document->GetKrInputPointManager()) : nullptr;
}

// Without services or a host the mode counts as off, and the mouse rules apply.
bool touchScreenMode()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  return host && host->getTOUCHSCREENMODE();
}
} // namespace

CKrModalEventLoop::CKrModalEventLoop() : m_result(OdResBuf::createObject()) {}

CKrModalEventLoop::~CKrModalEventLoop() = default;

bool CKrModalEventLoop::eventFilter(QObject* watched, QEvent* event)
{
  // exit() only asks the loop to return, so more events can still arrive here. Once an answer
  // stands they go past unread and cannot replace it.
  if (m_done)
    return QEventLoop::eventFilter(watched, event);
  bool consumed = false;
  try
  {
    // The result of handle is dropped because it is false on each path; the note editor alone can
    // swallow an event.
    if (m_noteEditorMode)
      consumed = handleNoteEditor(watched, event);
    else
      handle(watched, event);
  }
  catch (const OdError&)
  {
    // Nothing may be thrown through Qt's event loop: the wait ends with an
    // error value and MessageLoop raises the error after the loop.
    m_error = std::current_exception();
    m_result = OdResBuf::newRb(OdResBuf::kRtError);
    m_done = true;
  }
  // A pick, a token, the note editor and an error all end the wait in the same way, by the done
  // flag, so this is the one place that leaves the loop.
  if (m_done)
    exit(0);
  return consumed || QEventLoop::eventFilter(watched, event);
}

bool CKrModalEventLoop::handleNoteEditor(QObject* watched, QEvent* event)
{
  if (!m_pNoteEditorTracker)
    return false;
  const QEvent::Type type = event->type();
  const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
  // The text window, while it is the active one, keeps all but the keys.
  if (CKrCommandWindow* main = CKrCommandWindow::GetMain())
    if (CKrCommandWindow* second = main->GetSecondCommandWindow())
      if (!key && second->isActiveWindow())
        return false;
  // The editor is handed the done flag and the result themselves, so it can end the wait just as a
  // pick does.
  return m_pNoteEditorTracker->eventFilter(watched, event, &m_done, m_result);
}

// A press answers when it is the left button's, outside touch mode, with press picks switched on,
// and when it was sent to the drawing window of the document and really lies on it.
bool CKrModalEventLoop::picksOnPress(QObject* watched, QEvent* event, CKrDocument* document, bool touchScreen) const
{
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse || touchScreen || !m_pressPicks || mouse->button() != Qt::LeftButton || !m_pDocument || !document)
    return false;
  QWidget* window = document->GetOverallWindow();
  if (!window || watched != window)
    return false;
  // A widget lying over the drawing makes widgetAt return that widget, and the press is then no
  // pick.
  if (QApplication::widgetAt(mouse->globalPos()) != m_pDocument->GetOverallWindow())
    return false;
  // The rectangle is in the window's own coordinates, so the global position is mapped into them
  // first.
  return window->rect().contains(window->mapFromGlobal(mouse->globalPos()));
}

bool CKrModalEventLoop::handle(QObject* watched, QEvent* event)
{
  const int type = int(event->type());
  CKrDocument* document = ACTIVE_DOCUMENT();
  // An application event carries the document it was posted for. That one replaces the active
  // document when it is found among the open ones.
  if (CKrCustomEvent::IsApplicationType(type))
    if (CKrDocument* own = CKrEventFilter::FindOpenDocument(CKrCustomEvent::DocumentOf(event)))
      document = own;
  if (type == QEvent::MouseMove)
  {
    // The trackers of the waiting prompt follow the cursor over its window.
    if (document == m_pDocument && document && watched == document->GetOverallWindow())
      if (CKrInputPointManagerImpl* points = inputPointsOf(document))
        points->UpdateTrackers(event);
    return false;
  }
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
  {
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || !document)
      return false;
    const bool touchScreen = touchScreenMode();
    bool picks = false;
    if (type == QEvent::MouseButtonPress)
      picks = picksOnPress(watched, event, document, touchScreen);
    else if (mouse->button() == Qt::LeftButton)
    {
      const bool onWindow = watched == document->GetOverallWindow();
      // On a touch screen the release answers for both kinds of pick, since picksOnPress refuses
      // each press there. With a mouse and press picks only, the press has answered already and
      // the release counts for nothing.
      picks = ((touchScreen && (m_pressPicks || m_releasePicks)) || (!touchScreen && m_releasePicks)) && onWindow;
      // A grip dragged from its press: the release is the grip edit's point.
      if (onWindow && CKrGripOverlay::TakeDragRelease(mouse->globalPos()))
        picks = picks || m_pressPicks;
    }
    if (picks)
      pick(event, document);
    return false;
  }
  if (type == CKrEventFilter::kWakePrompt)
  {
    CKrUserIO* userIO = document ? document->GetKrUserIO() : nullptr;
    CKrExpressionParser* parser = userIO ? userIO->GetParameterParser() : nullptr;
    OdResBufPtr token;
    if (parser && parser->GetToken(token))
    {
      // The flag is set while ProcessToken runs, so events that reach the filter meanwhile are
      // passed on unread. A token that yields no value clears it again and the wait goes on.
      m_done = true;
      OdResBufPtr value;
      parser->ProcessToken(token, value);
      m_result = value;
      if (m_result.isNull() || m_result->restype() == OdResBuf::kRtNone)
        m_done = false;
    }
  }
  return false;
}

void CKrModalEventLoop::pick(QEvent* event, CKrDocument* document)
{
  // The trackers take this event before the point is read, so that the final point belongs to the
  // place of the click and not to the last mouse move.
  if (CKrInputPointManagerImpl* points = inputPointsOf(document))
    points->UpdateTrackers(event);
  // The event's document and the waiting one can differ; the answer comes from the manager of the
  // waiting one.
  CKrInputPointManagerImpl* own = inputPointsOf(m_pDocument);
  OdGePoint3d point;
  if (own)
  {
    // The pick's own position, also when no tracker took the event.
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event))
      if (QWidget* window = m_pDocument->GetOverallWindow())
        own->GetHitTestInfo().SetDevicePosition(QPointF(window->mapFromGlobal(mouse->globalPos())));
    point = own->GetFinalPoint();
  }
  m_result = OdResBuf::newRb(OdResBuf::kRtPoint3d, point);
  m_done = true;
}

// ---------------------------------------------------------------------------

int CKrUserIOImpl::MessageLoop(bool pressPicks, bool releasePicks, bool ignoreWhiteSpace, CKrTracker* tracker,
                               OdResBufPtr& answer, std::vector<CKrTracker*>* trackers, bool noContinuousToken)
{
  CKrSystemServices* services = GetKrSystemServices();
  if (services && services->IsApplicationExiting())
  {
    answer = OdResBuf::newRb(OdResBuf::kRtCancel);
    return answer->restype();
  }
  CKrExpressionParser* parser = GetParameterParser();
  // In a continuous command a token from the parser answers at once, with no loop and no trackers
  // pushed, unless the caller forbids it. When GetToken yields nothing the ordinary wait follows.
  if (parser && !noContinuousToken && parser->IsContinuousCommand())
  {
    if (CKrExecutionContext* context = parser->GetExecutionContext())
    {
      context->Suspend();
      context->Resume();
    }
    OdResBufPtr token;
    if (parser->GetToken(token))
    {
      OdResBufPtr value;
      parser->ProcessToken(token, value);
      answer = value;
      return answer.isNull() ? OdResBuf::kRtNone : answer->restype();
    }
  }
  // A prompt cannot wait in a document that is not active, so it counts as cancelled. The test
  // stands after the token branch, which can still answer such a prompt.
  if (m_pOwner != ACTIVE_DOCUMENT())
  {
    answer = OdResBuf::newRb(OdResBuf::kRtCancel);
    return answer->restype();
  }
  const bool whiteSpaceIgnored = parser && parser->IsWhiteSpaceIgnored();
  if (parser)
    parser->SetIgnoreWhiteSpace(ignoreWhiteSpace);
  CKrCommandWindow* window = CKrCommandWindow::GetMain();
  CKrDocument* windowDocument = window ? window->GetKrDocument() : nullptr;
  if (window)
    window->SwitchDocumentContext(m_pOwner);
  PushTrackers(tracker, trackers);
  CKrView* view = m_pOwner->GetActiveKrView();
  if (view)
    SetPrimaryPoint(GetHitTestInfo().GetCursorPoint());
  CKrInputContext* context = GetCurrentInputContext();
  CKrSelectionSet* selection = GetSelectionSet(1);
  // While a selection is being made the wait may be aborted; the former setting is kept for
  // afterwards.
  const bool abortAllowed = context ? context->IsAbortAllowed() : true;
  if (selection && context)
    context->SetIsAbortAllowed(true);
  {
    CKrCustomEvent begins(CKrEventFilter::kWaitBegins, m_pOwner);
    InitializeHitTestInfo(view, &begins);
    UpdateTrackers(&begins);
  }
  if (parser)
    parser->SetPaused(true);

  CKrModalEventLoop loop;
  loop.SetOwnerDocument(m_pOwner);
  loop.SetPressPicks(pressPicks);
  loop.SetReleasePicks(releasePicks);
  loop.exec();

  if (parser)
    parser->SetPaused(false);
  {
    CKrCustomEvent ends(CKrEventFilter::kWaitEnds, m_pOwner);
    InitializeHitTestInfo(view, &ends);
    UpdateTrackers(&ends);
  }
  // Put back only if the same selection set is still current; if it was exchanged during the wait,
  // the flag stays as it is.
  if (selection && context && GetSelectionSet(1) == selection)
    context->SetIsAbortAllowed(abortAllowed);
  answer = loop.GetResult();
  if (!answer.isNull() && answer->restype() == OdResBuf::kRtCancel)
    if (CKrCommandContext* commands = m_pOwner->GetKrCommandContext())
      commands->SetMultipleActive(false);
  // The clean-up stands before the rethrow below, so a kit error kept by the loop also leaves the
  // white-space setting, the trackers and the window's document restored.
  if (parser)
    parser->SetIgnoreWhiteSpace(whiteSpaceIgnored);
  PopTrackers(tracker, trackers);
  if (window)
    window->SwitchDocumentContext(windowDocument);
  // A kit error that ended the wait goes on from here, outside Qt's loop.
  if (loop.GetError())
    std::rethrow_exception(loop.GetError());
  return answer.isNull() ? OdResBuf::kRtNone : answer->restype();
}

// One pass with an empty prompt and without release picks, set between BeginInput and EndInput.
int CKrUserIOImpl::MessageLoop_Obsolete(bool pressPicks, bool ignoreWhiteSpace, CKrTracker* tracker,
                                        OdResBufPtr& answer, std::vector<CKrTracker*>* trackers)
{
  BeginInput();
  try
  {
    WaitPass(CKrString(), pressPicks, false, ignoreWhiteSpace, tracker, trackers, answer);
  }
  catch (...)
  {
    // EndInput must match BeginInput on the error path too, since a cancel can leave WaitPass as
    // an exception.
    EndInput();
    throw;
  }
  EndInput();
  return answer.isNull() ? OdResBuf::kRtNone : answer->restype();
}
