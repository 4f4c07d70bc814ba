/*
 * Runs the prompts of one document on a stack of input contexts, the top one being the prompt in
 * progress. A prompt opens its context with BeginInput, gets its answer from WaitPass, which takes
 * the parser's tokens before it turns to the message loop, and closes with EndInput. The
 * constructor opens a base context that stays below all prompts. Trackers are stacked in the same
 * nested way, and reactors are told of each prompt through the Fire methods. Zoom factors, the
 * process-wide interval timer and the factory that hooks the class into documents are here too.
 */
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrActionRecorder.h>

#include "userinput/KrGetPointModifier.h"
#include "userinput/KrIntervalTimer.h"
#include "userinput/KrKitUserIO.h"
#include "userinput/KrZPTTrackers.h"

#include <commandline/KrCommandParser.h>
#include <commandline/KrCommandWindow.h>
#include <documents/KrDocumentImpl.h>

#include <commandline/KrCommandsHistoryImpl.h>

#include <maker/KrKeywordsResolver.h>
#include <maker/KrMainTracker.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCCSInfo.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrScriptEngine.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>
#include <kernel/KrView.h>

#include <kit/GeBoundBlock3d.h>
#include <kit/GeExtents3d.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <cwctype>
#include <exception>

namespace
{
// A running script of the document gives no more answers once the program is to end.
bool scriptAnswersEnd(CKrDocument* owner)
{
  // Both conditions are needed: an ending program does not by itself cut off answers when no
  // script is active.
  CKrScriptEngine* script = owner ? owner->GetKrScriptEngine() : nullptr;
  return script && script->IsActive() && CKrCommandParser::IsProgramEnding();
}
} // namespace

CKrUserIOContext::~CKrUserIOContext() { SetSelectionSet(nullptr); }

// Make the guard after the prompt's BeginInput: the depth it notes includes the context on top,
// and that one is ended too when an exception passes. Made at 3 contexts and left by an exception
// at 4, it goes back to 2.
CKrPromptContextGuard::CKrPromptContextGuard(CKrUserIOImpl& userIO)
  : m_userIO(userIO), m_depth(userIO.GetInputContextCount()), m_uncaught(std::uncaught_exceptions())
{
}

CKrPromptContextGuard::~CKrPromptContextGuard()
{
  // The counts are compared, not just tested for zero, so a guard made while another exception is
  // already unwinding does not take that one for its own. On a normal exit the prompt ends its
  // context itself.
  if (std::uncaught_exceptions() <= m_uncaught)
    return;
  // The base context stays: it lives as long as the object.
  while (m_userIO.GetInputContextCount() >= m_depth && m_userIO.GetInputContextCount() > 1)
    m_userIO.EndInput();
}

CKrUserIOImpl::CKrUserIOImpl(CKrDocument* owner)
  : CKrInputPointManagerImpl(owner), m_pKeywordsResolver(new CKrKeywordsResolver), m_pOwner(owner),
    m_grReadLastPoint(CKrZPTGrReadTracker::kNoPoint)
{
  GetHitTestInfo().SetDocument(owner);
  m_pKitUserIO.reset(new CKrKitUserIO(this));
  CKrMainTracker::Hooks hooks;
  hooks.mainSelectionSet = [this] { return GetMainSelectionSet(); };
  // A prompt that has its own selection set shows that one highlighted; otherwise the main set is
  // used.
  hooks.highlighted = [this] {
    CKrUserIOContext* context = GetCurrentIOContext();
    CKrSelectionSet* prompting = context ? context->GetSelectionSet() : nullptr;
    return prompting ? ss_impl(prompting) : GetMainSelectionSet();
  };
  hooks.aperture = [this] { return PickAperture(); };
  // Idle needs both: no command running and no prompt waiting in the top context.
  hooks.idle = [this] { return m_pOwner && !m_pOwner->IsInsideCommand() && !IsPending(); };
  hooks.selecting = [this] { return IsInsideSelect() && IsPending(); };
  hooks.cursorSize = [this] {
    return KrIntVariable(m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr, L"CURSORSIZE", 5);
  };
  // Outside a waiting prompt the kind is 0, whatever CursorKind would give.
  hooks.cursorKind = [this] { return IsPending() ? CursorKind() : 0; };
  hooks.endQuiescent = [this] { Fire_EndQuiescentState(); };
  hooks.beginQuiescent = [this] { Fire_BeginQuiescentState(); };
  m_pMainTracker.reset(new CKrMainTracker(owner, hooks));
  // What is dragged over the drawing is drawn by the main tracker.
  SetDefaultTracker(m_pMainTracker->DragDropTracker());
  m_pOsnapMarker.reset(new CKrOsnapMarker(this));
  // This opens the base context. With no context before it, it takes its primary point from the
  // drawing's LASTPOINT and keeps the abort setting it was made with.
  BeginInput();
}

CKrUserIOImpl::~CKrUserIOImpl()
{
  // The default tracker belongs to the main tracker, so it is taken off before the members are
  // destroyed.
  SetDefaultTracker(nullptr);
  // EndInput closes just the top context; the loop deletes those still below it.
  EndInput();
  for (CKrUserIOContext* context : m_contexts)
    delete context;
  m_contexts.clear();
}

// ---------------------------------------------------------------------------
// Input contexts

void CKrUserIOImpl::BeginInput()
{
  // Read before the push, since afterwards the current context is the new one.
  CKrUserIOContext* previous = GetCurrentIOContext();
  auto* context = new CKrUserIOContext(m_pOwner);
  m_contexts.push_back(context);
  context->m_pExecutionContext = CKrExecutionContext::GetActiveKrExecutionContext();
  context->ClearOsnapPointNodes();
  if (previous)
  {
    // A nested prompt inherits the initget flags of the one around it, so flags set before the
    // prompt opened its context still hold inside it.
    context->m_initgetFlags = previous->m_initgetFlags;
    context->SetIsAbortAllowed(false);
  }
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  // Without a database the snap mode and the primary point are left as they are.
  if (!database)
    return;
  CKrSystemServices* services = GetKrSystemServices();
  if (CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr)
    SetCurrentOSMODE(host->getOSMODE());
  // The nested prompt measures from the point of the outer one, and not from LASTPOINT, which may
  // differ by now.
  SetPrimaryPoint(previous ? previous->GetPrimaryPoint() : database->getLASTPOINT());
}

void CKrUserIOImpl::EndInput()
{
  // The primary point is saved while the ending context is still on top and handed to the one
  // below, so a point set in a nested prompt is the base for the next one.
  const OdGePoint3d primary = GetPrimaryPoint();
  // Keywords and prompt text are cleared for the whole object, not per context: an outer prompt
  // that goes on after a nested one has to set its own again.
  m_pKeywordsResolver->SetKeywords(CKrKeywordArray());
  SetCurrentPrompt(CKrString());
  CKrUserIOContext* context = GetCurrentIOContext();
  if (!context)
    return;
  // Released while still on the stack, then popped, and deleted last because the pointer is used
  // until then.
  context->FinalRelease();
  m_contexts.pop_back();
  // The flags serve one prompt: back at the base context they drop to 0, while going from 3
  // contexts to 2 keeps those of the outer prompt.
  if (m_contexts.size() == 1)
    m_contexts.back()->m_initgetFlags = 0;
  delete context;
  SetPrimaryPoint(primary);
  GetHitTestInfo().ClearCursorDisableCount();
}

CKrUserIOContext* CKrUserIOImpl::GetCurrentIOContext() { return m_contexts.empty() ? nullptr : m_contexts.back(); }

const CKrUserIOContext* CKrUserIOImpl::GetCurrentIOContext() const
{
  return m_contexts.empty() ? nullptr : m_contexts.back();
}

CKrExecutionContext* CKrUserIOImpl::GetLastExecutionContext()
{
  CKrUserIOContext* context = GetCurrentIOContext();
  return context ? context->m_pExecutionContext : nullptr;
}

CKrExpressionParser* CKrUserIOImpl::GetParameterParser()
{
  // The parser comes from the execution context that was active when the prompt began, not from
  // the one active now.
  CKrExecutionContext* context = GetLastExecutionContext();
  return context ? context->GetKrExpressionParser() : nullptr;
}

bool CKrUserIOImpl::parserSuppressesOutput()
{
  CKrExpressionParser* parser = GetParameterParser();
  return parser && parser->IsSystemOutputSuppressed();
}

OdEdUserIO* CKrUserIOImpl::GetKitUserIO() { return m_pKitUserIO.get(); }

void CKrUserIOImpl::SetCurrentPrompt(const CKrString& prompt) { m_currentPrompt = prompt; }

// The code is normal even when nothing was typed; the text is then empty, since WaitPass clears it
// at the start.
int CKrUserIOImpl::GetUserInput(CKrString* input)
{
  if (input)
    *input = m_userInput;
  return kKrResultNormal;
}

void CKrUserIOImpl::Write(const CKrString& text)
{
  if (CKrSystemServices* services = GetKrSystemServices())
    services->WriteLine(text, m_pOwner);
}

CKrUnitsFormatter* CKrUserIOImpl::GetUnitsFormatter()
{
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  return database ? database->GetUnitsFormatter() : nullptr;
}

int CKrUserIOImpl::InitgetFlags()
{
  const CKrUserIOContext* context = GetCurrentIOContext();
  return context ? context->m_initgetFlags : 0;
}

bool CKrUserIOImpl::IsPending()
{
  // Just the top context counts: an outer prompt may be waiting while a nested one that is not yet
  // waiting makes this false.
  const CKrUserIOContext* context = GetCurrentIOContext();
  return context && context->GetPendingCount() > 0;
}

bool CKrUserIOImpl::IsInsideSelect() const
{
  // Like the three tests after it, this reads the top context alone, so a prompt nested in a
  // selection does not count as inside it unless its own flag is set.
  const CKrUserIOContext* context = GetCurrentIOContext();
  return context && context->m_insideSelect;
}

bool CKrUserIOImpl::IsInsideEntsel() const
{
  const CKrUserIOContext* context = GetCurrentIOContext();
  return context && context->m_insideEntsel;
}

bool CKrUserIOImpl::IsInsideNEntsel() const
{
  const CKrUserIOContext* context = GetCurrentIOContext();
  return context && context->m_insideNEntsel;
}

bool CKrUserIOImpl::IsInsideDragSequence() const
{
  const CKrUserIOContext* context = GetCurrentIOContext();
  return context && context->m_insideDragSequence;
}

std::vector<CKrString> CKrUserIOImpl::GetActiveGlobalKeywords(std::vector<CKrString>& abbreviations)
{
  abbreviations = m_pKeywordsResolver->GetAbbreviations();
  return m_pKeywordsResolver->GetKeywords();
}

std::vector<CKrString> CKrUserIOImpl::GetActiveLocalKeywords(std::vector<CKrString>& abbreviations)
{
  abbreviations = m_pKeywordsResolver->GetLocalAbbreviations();
  return m_pKeywordsResolver->GetKeywordsLocal();
}

void CKrUserIOImpl::SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids)
{
  // An empty selection does not wipe out the previous one.
  if (!ids.isEmpty())
    m_previousSelectionSet = ids;
}

// Called again at every wait pass and whenever the quiescent state begins, so Attach must bear
// repeated calls with the same window.
void CKrUserIOImpl::AttachMainTracker()
{
  if (m_pMainTracker && m_pOwner)
    m_pMainTracker->Attach(m_pOwner->GetOverallWindow());
}

CKrSelectionSet* CKrUserIOImpl::GetKrCurrentSelectionSet()
{
  // The set of the prompt in progress goes before the document's working set; without an owner the
  // result may be null.
  CKrUserIOContext* context = GetCurrentIOContext();
  if (context && context->GetSelectionSet())
    return context->GetSelectionSet();
  return m_pOwner ? m_pOwner->GetKrWorkingSelectionSet() : nullptr;
}

void CKrUserIOImpl::FinalRelease()
{
  CKrInputPointManagerImpl::FinalRelease();
  // The contexts are released but stay on the stack; the destructor deletes them.
  for (CKrUserIOContext* context : m_contexts)
    context->FinalRelease();
}

OdGePlane CKrUserIOImpl::GetCurrentWorkingPlane()
{
  // A working plane that has been set wins over the one worked out from the coordinate system
  // below.
  if (const OdGePlane* plane = GetWorkingPlane())
    return *plane;
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  CKrCCSInfo ucs;
  ucs.Init(database);
  OdGeVector3d normal = ucs.GetXAxis().crossProduct(ucs.GetYAxis());
  // Parallel or zero axes have no normal, and normalizing a zero vector would fail, so the default
  // plane is returned.
  if (normal.isZeroLength())
    return OdGePlane();
  normal.normalize();
  // Model and paper space each keep their own elevation.
  const double elevation = database ? (CKrUtils::IsModelModeActive(database) ? database->getELEVATION()
                                                                                : database->getPELEVATION())
                                    : 0.0;
  // The origin is lifted along the normal: origin (1,2,0), normal (0,0,1) and elevation 5 give the
  // plane through (1,2,5).
  return OdGePlane(ucs.GetOrigin() + normal * elevation, normal);
}

// ---------------------------------------------------------------------------
// Trackers of the waiting prompts

void CKrUserIOImpl::PushTrackers(CKrTracker* tracker, std::vector<CKrTracker*>* trackers)
{
  // Just the innermost prompt's trackers stay attached: those of the prompt around it come off
  // here and return in PopTrackers. The stack keeps bare pointers, also to the vector, so tracker
  // and vector must live, with the vector unchanged, until the matching pop.
  if (!m_trackerStack.empty())
  {
    const TEMP_TRACKERS& outer = m_trackerStack.back();
    RemoveTracker(outer.tracker);
    if (outer.trackers)
      for (CKrTracker* extra : *outer.trackers)
        RemoveTracker(extra);
  }
  m_trackerStack.push_back({trackers, tracker});
  if (trackers)
    for (CKrTracker* extra : *trackers)
      AddTracker(extra, false);
  AddTracker(tracker, false);
}

// Must be called with the same arguments as the latest push: the trackers removed are those passed
// in, while the stack drops its top entry without comparing.
void CKrUserIOImpl::PopTrackers(CKrTracker* tracker, std::vector<CKrTracker*>* trackers)
{
  RemoveTracker(tracker);
  if (trackers)
    for (CKrTracker* extra : *trackers)
      RemoveTracker(extra);
  if (m_trackerStack.size() >= 2)
  {
    // The entry being ended is still on top, so the prompt around it is the second from the end.
    // Its extras go back before its main tracker, the order PushTrackers uses.
    const TEMP_TRACKERS& outer = m_trackerStack[m_trackerStack.size() - 2];
    if (outer.trackers)
      for (CKrTracker* extra : *outer.trackers)
        AddTracker(extra, false);
    AddTracker(outer.tracker, false);
  }
  if (!m_trackerStack.empty())
    m_trackerStack.pop_back();
}

// ---------------------------------------------------------------------------
// The wait pass and the echo

namespace
{
// The document's recorder learns how each wait ended: a cancel during
// playback aborts it; while it records, the type of the value that ended it.
void tellRecorder(CKrDocument* document, const OdResBufPtr& answer)
{
  CKrActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (!recorder || answer.isNull())
    return;
  if (recorder->IsPlaying())
  {
    if (answer->restype() == OdResBuf::kRtCancel)
      recorder->AbortPlaying();
  }
  else if (recorder->IsRecording())
    recorder->SetPrimaryInteractionResult(answer->restype());
}
} // namespace

bool CKrUserIOImpl::hasNoValue(const OdResBufPtr& answer)
{
  // Both forms of no value make WaitPass go on waiting, so an answer that should end the wait must
  // be of another type.
  return answer.isNull() || answer->restype() == OdResBuf::kRtNone;
}

void CKrUserIOImpl::WaitPass(const CKrString& promptText, bool pressPicks, bool releasePicks, bool ignoreWhiteSpace,
                             CKrTracker* tracker, std::vector<CKrTracker*>* trackers, OdResBufPtr& answer)
{
  // What the last pass left is cleared first; an old answer would end the loop before it asked
  // anything.
  m_userInput = CKrString();
  m_answerFromParser = false;
  answer.release();
  AttachMainTracker();
  m_pMainTracker->CancelWindow();
  // Fetched once, so the count is taken back from the very context it was added to, even if others
  // came and went during the wait.
  CKrInputContext* context = GetCurrentInputContext();
  // The context stays counted as pending exactly while the pass waits, also
  // when a kit error ends it.
  struct PendingCount
  {
    CKrInputContext* context;
    explicit PendingCount(CKrInputContext* c) : context(c)
    {
      if (context)
        context->AddPending(1);
    }
    ~PendingCount()
    {
      if (context)
        context->AddPending(-1);
    }
  } pending(context);
  // The running snap's marker follows the cursor while a point is asked.
  struct Marker
  {
    CKrUserIOImpl* io;
    CKrOsnapMarker* marker;
    Marker(CKrUserIOImpl* userIO, CKrOsnapMarker* shown, bool on) : io(userIO), marker(on ? shown : nullptr)
    {
      // Nested passes share the one marker: the first to use it adds it, the last to leave removes
      // and resets it. Being declared after the pending count, this guard ends first, so the
      // marker goes while the context still counts as pending.
      if (marker && marker->m_users++ == 0)
        io->AddTracker(marker, false);
    }
    ~Marker()
    {
      if (!marker || --marker->m_users > 0)
        return;
      io->RemoveTracker(marker);
      marker->Reset();
    }
  } marker(this, m_pOsnapMarker.get(), pressPicks || releasePicks);
  bool lastGaveNone = false;
  // Each turn writes the prompt again and then takes one token or runs the message loop once; a
  // turn without a value leads to another. Cancels and errors are values too and end the loop.
  while (hasNoValue(answer))
  {
    // Looked up anew each turn, since what ran during the last one may have changed it.
    CKrExpressionParser* parser = GetParameterParser();
    if (!promptText.isEmpty() && !(parser && parser->IsSystemOutputSuppressed()))
      if (CKrSystemServices* services = GetKrSystemServices())
        services->Write(promptText, m_pOwner);
    // A script's answers stop when the program is to end: the command is cancelled.
    if (parser && scriptAnswersEnd(m_pOwner))
    {
      answer = OdResBuf::newRb(OdResBuf::kRtCancel);
      break;
    }
    OdResBufPtr token;
    // Waiting tokens answer before the user is asked, which lets a script or macro run through its
    // prompts without the message loop.
    if (parser && parser->GetToken(token))
    {
      OdResBufPtr value;
      parser->ProcessToken(token, value);
      answer = value;
      // Remembered for the message loop: it is told when the token just before it yielded nothing.
      lastGaveNone = hasNoValue(answer);
      m_answerFromParser = true;
      // Back to the loop's test: a token with a value ends the pass, an empty one lets the next
      // token answer.
      continue;
    }
    // An add-in's run that has used up its text has nothing more to come.
    if (parser && parser->EndsWithItsText())
    {
      answer = OdResBuf::newRb(OdResBuf::kRtCancel);
      break;
    }
    MessageLoop(pressPicks, releasePicks, ignoreWhiteSpace, tracker, answer, trackers, lastGaveNone);
    // Tells later steps that this answer came from the user and not from the parser's text.
    m_answerFromParser = false;
    lastGaveNone = false;
  }
  tellRecorder(m_pOwner, answer);
  // The history gets the final answer of any kind, a cancel included, so each pass adds one
  // argument to the current command.
  if (CKrHistoryCommand* command = CKrCommandsHistoryImpl::GetCurrentCommand())
    command->Attach(CKrHistoryArg::Create(answer));
}

// Echoes an answer in the command window. Nothing is written when the parser keeps its output
// quiet, and a cancel or error shows as a quoted, translated word in place of a value.
void CKrUserIOImpl::PrintParameter(const OdResBufPtr& answer)
{
  if (answer.isNull() || parserSuppressesOutput())
    return;
  CKrSystemServices* services = GetKrSystemServices();
  if (!services)
    return;
  const int type = answer->restype();
  if (type == OdResBuf::kRtCancel || type == OdResBuf::kRtError)
  {
    const char* source = type == OdResBuf::kRtCancel ? "Cancel" : "Error";
    services->Write(CKrUtils::quoteString(CKrString(QCoreApplication::translate("CKrMainTracker", source)), true),
                    m_pOwner);
    return;
  }
  // While the command window holds literal input for this document, just the line is ended and the
  // value is not echoed.
  if (CKrCommandWindow* window = CKrCommandWindow::GetMain())
    if (window->HasLiteralInput(m_pOwner))
    {
      services->Write(CKrString(L"\n"), m_pOwner);
      return;
    }
  CKrString text = CKrUtils::ConvertToString(answer, nullptr, 0);
  if (text.isEmpty())
    return;
  text += L"\n";
  // An answer may hold characters such as a less-than sign, so it is encoded before it is written.
  text.EncodeHTML();
  services->Write(text, m_pOwner);
}

// ---------------------------------------------------------------------------
// Notices

#define KR_FIRE(CALL)                                                                                            \
  for (CKrInputContextReactor* reactor : reactorsCopy())                                                        \
    reactor->CALL;

void CKrUserIOImpl::Fire_BeginQuiescentState()
{
  // A break left from the last command is cleared before the reactors hear of the quiescent state,
  // so they do not start with it set.
  if (CKrSystemServices* services = GetKrSystemServices())
    services->SetUserBreak(false);
  AttachMainTracker();
  KR_FIRE(BeginQuiescentState(this))
}
// This and the notices below go round a copy of the reactor list, so a reactor may add or remove
// itself during the call without upsetting the loop. One removed by another during the round is
// still called, so it must not be deleted there.
void CKrUserIOImpl::Fire_EndQuiescentState() { KR_FIRE(EndQuiescentState(this)) }
void CKrUserIOImpl::Fire_BeginGetPoint() { KR_FIRE(BeginGetPoint(this)) }
void CKrUserIOImpl::Fire_EndGetPoint(int result, const OdGePoint3d& point) { KR_FIRE(EndGetPoint(result, this, point)) }
void CKrUserIOImpl::Fire_BeginGetAngle() { KR_FIRE(BeginGetAngle(this)) }
void CKrUserIOImpl::Fire_EndGetAngle(int result, double angle) { KR_FIRE(EndGetAngle(result, this, angle)) }
void CKrUserIOImpl::Fire_BeginGetDistance() { KR_FIRE(BeginGetDistance(this)) }
void CKrUserIOImpl::Fire_EndGetDistance(int result, double distance)
{
  KR_FIRE(EndGetDistance(result, this, distance))
}
void CKrUserIOImpl::Fire_BeginGetOrientation() { KR_FIRE(BeginGetOrientation(this)) }
void CKrUserIOImpl::Fire_EndGetOrientation(int result, double angle)
{
  KR_FIRE(EndGetOrientation(result, this, angle))
}
void CKrUserIOImpl::Fire_BeginGetCorner() { KR_FIRE(BeginGetCorner(this)) }
void CKrUserIOImpl::Fire_EndGetCorner(int result, const OdGePoint3d& point)
{
  KR_FIRE(EndGetCorner(result, this, point))
}
void CKrUserIOImpl::Fire_BeginGetScaleFactor() { KR_FIRE(BeginGetScaleFactor(this)) }
void CKrUserIOImpl::Fire_EndGetScaleFactor(int result, double scale)
{
  KR_FIRE(EndGetScaleFactor(result, this, scale))
}
void CKrUserIOImpl::Fire_BeginGetString() { KR_FIRE(BeginGetString(this)) }
void CKrUserIOImpl::Fire_EndGetString(int result, const CKrString& text) { KR_FIRE(EndGetString(result, this, text)) }
void CKrUserIOImpl::Fire_BeginGetKeyword() { KR_FIRE(BeginGetKeyword(this)) }
void CKrUserIOImpl::Fire_EndGetKeyword(int result, const CKrString& keyword)
{
  KR_FIRE(EndGetKeyword(result, this, keyword))
}
// The default is passed on as a pointer, so a reactor has to check it for null before reading it.
void CKrUserIOImpl::Fire_BeginGetInteger(const int* defaultValue) { KR_FIRE(BeginGetInteger(defaultValue, this)) }
void CKrUserIOImpl::Fire_EndGetInteger(int result, int value) { KR_FIRE(EndGetInteger(result, this, value)) }
void CKrUserIOImpl::Fire_BeginGetFileName() { KR_FIRE(BeginGetFileName(this)) }
void CKrUserIOImpl::Fire_EndGetFileName(int result, const CKrString& name)
{
  KR_FIRE(EndGetFileName(result, this, name))
}
void CKrUserIOImpl::Fire_BeginGetFileNames() { KR_FIRE(BeginGetFileNames(this)) }
void CKrUserIOImpl::Fire_EndGetFileNames(int result, const std::vector<CKrString>& names)
{
  KR_FIRE(EndGetFileNames(result, this, names))
}
void CKrUserIOImpl::Fire_BeginGetColor(const int* defaultColor) { KR_FIRE(BeginGetColor(defaultColor, this)) }
void CKrUserIOImpl::Fire_EndGetColor(int result, int color) { KR_FIRE(EndGetColor(result, this, color)) }
void CKrUserIOImpl::Fire_BeginGetReal(const double* defaultValue) { KR_FIRE(BeginGetReal(defaultValue, this)) }
void CKrUserIOImpl::Fire_EndGetReal(int result, double value) { KR_FIRE(EndGetReal(result, this, value)) }
void CKrUserIOImpl::Fire_BeginEntsel() { KR_FIRE(BeginEntsel(this)) }
void CKrUserIOImpl::Fire_EndEntsel(int result, const OdDbObjectId& id) { KR_FIRE(EndEntsel(result, this, id)) }
void CKrUserIOImpl::Fire_BeginNentsel() { KR_FIRE(BeginNentsel(this)) }
void CKrUserIOImpl::Fire_EndNentsel(int result, const OdDbObjectIdArray& path, const OdGePoint3d& point)
{
  KR_FIRE(EndNentsel(result, this, path, point))
}
void CKrUserIOImpl::Fire_BeginSSGet() { KR_FIRE(BeginSSGet(this)) }
void CKrUserIOImpl::Fire_EndSSGet(int result, const OdDbObjectIdArray& ids) { KR_FIRE(EndSSGet(result, this, ids)) }
void CKrUserIOImpl::Fire_BeginDragSequence() { KR_FIRE(BeginDragSequence(this)) }
// The reactor's method takes this object last here, where most of the End notices have it second.
void CKrUserIOImpl::Fire_EndDragSequence(int result, const OdGePoint3d& point, const OdGeVector3d& offset)
{
  KR_FIRE(EndDragSequence(result, point, offset, this))
}

#undef KR_FIRE

// ---------------------------------------------------------------------------
// Zoom factors

namespace
{
bool startsWithNoCase(const std::wstring& text, const wchar_t* head)
{
  const size_t length = std::wcslen(head);
  // Checked first so that the loop never reads past the end of a shorter text.
  if (text.size() < length)
    return false;
  for (size_t i = 0; i < length; ++i)
    if (std::towupper(text[i]) != std::towupper(head[i]))
      return false;
  return true;
}
} // namespace

// Reads a zoom factor: a number followed by X or XP is returned as it stands, a bare number is
// worked out against the drawing's limits and what the view shows. On an error the scale is left
// untouched.
int CKrUserIOImpl::GetZoomScale(double* scale, const CKrString& text, CKrView* view)
{
  if (!scale)
    return kKrResultError;
  const std::wstring source = text.str();
  const wchar_t* begin = source.c_str();
  wchar_t* end = nullptr;
  // The end pointer splits the text: 2.5x gives 2.5 and the rest x. If it has not moved there was
  // no number.
  const double number = std::wcstod(begin, &end);
  if (end == begin)
    return kKrResultError;
  const std::wstring rest(end);
  CKrDatabase* database = m_pOwner ? m_pOwner->GetKrDatabase().get() : nullptr;
  // XP is tested before X, because a text that begins with XP begins with X as well.
  if (startsWithNoCase(rest, L"XP"))
  {
    // Only the model is shown here, so the factor applies to the view itself.
    *scale = number;
    return kKrResultNormal;
  }
  if (startsWithNoCase(rest, L"X"))
  {
    *scale = number;
    return kKrResultNormal;
  }
  // A bare number is the one form that needs the view; any other text after the number is refused.
  if (!rest.empty() || !view)
    return kKrResultError;
  // Relative to the drawing's limits together with what the view shows.
  const OdGeMatrix3d toEye = view->viewingMatrix();
  OdGeMatrix3d toWorld;
  // The tiny tolerance refuses just a matrix with practically no inverse; a view at a very small
  // scale still passes.
  if (!toEye.inverse(toWorld, 1e-300))
    return kKrResultError;
  OdGeExtents3d world;
  OdGeBoundBlock3d eye;
  double z = 0.0;
  if (view->viewExtents(eye))
  {
    const OdGePoint3d low = eye.minPoint();
    const OdGePoint3d high = eye.maxPoint();
    // The bits of i choose the corner: 5 is binary 101 and takes high x, low y, high z. All eight
    // are needed because the turned box can have any of them at its extremes.
    for (int i = 0; i < 8; ++i)
      world.addPoint(toWorld * OdGePoint3d(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z));
    z = world.minPoint().z;
  }
  if (database)
  {
    // The limits have no depth, so they are placed at the lowest z of what is shown, or at 0 when
    // nothing is.
    world.addPoint(OdGePoint3d(database->getLIMMIN().x, database->getLIMMIN().y, z));
    world.addPoint(OdGePoint3d(database->getLIMMAX().x, database->getLIMMAX().y, z));
  }
  if (!world.isValidExtents())
    return kKrResultError;
  // The joined box is turned back to eye coordinates, where its width and height can be compared
  // with the view's field.
  OdGeExtents3d box;
  const OdGePoint3d low = world.minPoint();
  const OdGePoint3d high = world.maxPoint();
  for (int i = 0; i < 8; ++i)
    box.addPoint(toEye * OdGePoint3d(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z));
  const double w = box.maxPoint().x - box.minPoint().x;
  const double h = box.maxPoint().y - box.minPoint().y;
  // A box without width and height, a single point for instance, gives nothing to divide by. If
  // just one is missing, the other alone sets the scale.
  if (w <= 0.0 && h <= 0.0)
    return kKrResultError;
  double result = 0.0;
  bool any = false;
  if (w > 0.0)
  {
    result = view->fieldWidth() * number / w;
    any = true;
  }
  if (h > 0.0)
  {
    const double byHeight = view->fieldHeight() * number / h;
    // The smaller scale wins, so both sides fit: with a field of 100 by 80, a box of 50 by 20 and
    // the number 2, the width gives 4, the height 8, and the result is 4.
    result = any ? std::min(result, byHeight) : byHeight;
  }
  *scale = result;
  return kKrResultNormal;
}

// ---------------------------------------------------------------------------

// The interval timer is defined here, in the object file every program links
// with the user input, so that the program exports it.
bool gl_bTimer = true;
// The time in milliseconds of the last reset. It is shared by the whole process, so one caller's
// reset restarts the interval for the others.
unsigned int gl_Counter = 0;

namespace
{
unsigned int nowMilliseconds()
{
  // The steady clock is not moved by changes of the system time, so an interval cannot jump or run
  // backwards.
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // Cut to 32 bits, the count starts over after about 49.7 days; it serves for differences, not as
  // a time of day.
  return static_cast<unsigned int>(static_cast<unsigned long long>(nanoseconds.count()) / 1000000ULL);
}
} // namespace

void SetTimer(bool on) { gl_bTimer = on; }

void ResetTimer() { gl_Counter = nowMilliseconds(); }

// Asking has an effect: a true answer restarts the interval. With the last reset at 1000 and an
// interval of 100, a call at 1100 gives false, one at 1101 gives true and counts on from 1101.
bool IsTimerSet(unsigned int interval)
{
  // Read once, so the time compared is the time stored. Across a wrap, a reset at 4294967290 and a
  // reading of 4 still differ by 10.
  const unsigned int now = nowMilliseconds();
  // Unsigned: the difference stays right when the counter wraps.
  if (now - gl_Counter <= interval)
    return false;
  gl_Counter = now;
  return true;
}

void KrInstallUserInput()
{
  // The factory hands out a plain new object, so whoever calls it takes over the ownership.
  CKrDocumentImpl::SetUserIOFactory([](CKrDocument* owner) -> CKrUserIO* { return new CKrUserIOImpl(owner); });
}
