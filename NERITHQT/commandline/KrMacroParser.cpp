// The command entry: a parser for each chain, chained to a waiting prompt or run.
#include "commandline/KrMacroParser.h"

#include "commandline/KrCommandLine.h"
#include "commandline/KrCommandParser.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "commandline/KrExecutionContextImpl.h"
#include "diesel/KrDIESELParser.h"
#include "documents/KrCommandContextImpl.h"
#include "documents/KrDocumentImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrAssert.h>
#include <kernel/KrCustomEvent.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrInputContextReactor.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <vector>

namespace
{
OdResBufPtr result(int type) { return OdResBuf::newRb(type); }

// The receiver of the wake-up event: the main window's widget, else the
// application itself (its filter sees that event too).
QObject* wakeReceiver()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (QWidget* widget = frame ? frame->GetQWidget() : nullptr)
    return widget;
  return QCoreApplication::instance();
}

// Typed input reaches a macro that paused for it: the rest of the macro
// follows that input (the newest parser of the chain is read first).
void resumePausedMacros(CKrExpressionParser* running)
{
  // The whole chain is walked, because a paused macro may sit behind parsers of another kind. A
  // macro that holds nothing back returns at once.
  for (CKrExpressionParser* parser = running; parser; parser = parser->GetNextParser())
    if (CKrMacroParser* macro = dynamic_cast<CKrMacroParser*>(parser))
      macro->ResumeAfterPause();
}
} // namespace

OdResBufPtr CreateRbCommandChain(int firstType, va_list args) { return KrCreateRbCommandChain(firstType, args); }

OdResBufPtr CreateRbCommandChain(int firstType, ...)
{
  va_list args;
  va_start(args, firstType);
  // The chain is kept in a local so that va_end runs before the return, as each va_start requires.
  OdResBufPtr chain = KrCreateRbCommandChain(firstType, args);
  va_end(args);
  return chain;
}

// Each flag is overwritten, false values included, so a record replaces the parser's settings and
// does not add to them. The macro-symbol flag is not among them: the entry sets it from
// plainParser, and the options leave it as it is.
void KrApplyParserData(CKrExpressionParser* parser, const CKrExpressionParserData& data)
{
  parser->SuppressSystemOutput(data.m_bSuppressSystemOutput);
  parser->SuppressCommandOutput(data.m_bSuppressCommandOutput);
  parser->SuppressCommandNames(data.m_bSuppressCommandNames);
  parser->SetIgnoreWhiteSpace(data.m_bIgnoreWhiteSpace);
  parser->SetIgnoreLISP(data.m_bIgnoreLISP);
  parser->SetIgnoreDoubleQuotes(data.m_bIgnoreDoubleQuotes);
  parser->SetHiddenCommandAllowed(data.m_bHiddenCommandAllowed);
  parser->ProhibitSelectionSetModifications(data.m_bProhibitSelectionSetModifications);
  parser->DisableHistory(data.m_bDisableHistory);
  parser->SetUCS(data.m_bUCS);
  parser->SetLispResultWanted(data.m_bLispResultWanted);
  parser->SetContinuousCommand(data.m_bContinuousCommand);
}

OdResBufPtr KrCommandEntry(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                           const OdResBufPtr& chain)
{
  // The taking form gets a reference of its own, so its release of the chain leaves the caller's
  // reference intact.
  return KrCommandEntryTaking(plainParser, document, options, OdResBufPtr(chain));
}

OdResBufPtr KrCommandEntryTaking(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                                 OdResBufPtr chain)
{
  if (chain.isNull())
    return result(OdResBuf::kRtNone);
  // A command may close the document it runs in (CLOSE): the parser keeps using it until it returns.
  const CKrDocumentPtr hold(document);
  std::unique_ptr<CKrExpressionParser> parser(plainParser ? new CKrCommandParser(document, chain)
                                                          : new CKrMacroParser(document, chain));
  // The parser has its own copy; a chain that was handed over goes now.
  chain.release();
  parser->SetIgnoreMacroSymbols(plainParser);
  if (options)
    KrApplyParserData(parser.get(), *options);

  CKrExecutionContext* active = CKrExecutionContext::GetActiveKrExecutionContext();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  // A pending prompt gets the input before anything new is run. Either another context waits and
  // is resumed, or the active context is the one prompting and is woken by an event. Only without
  // a pending prompt does the parser run as a command of its own.
  if (io && io->IsPending())
  {
    CKrExecutionContext* waiting = io->GetLastExecutionContext();
    if (waiting && waiting != active)
    {
      if (!waiting->IsSuspended())
        NerithAssertFuncA("KrMacroParser", 206, "pSuspendedContext->IsSuspended()", nullptr, nullptr);
      // The answer returned here says only that the input was handed on; what the resumed context
      // makes of it is not reported to this caller.
      if (CKrExpressionParser* running = waiting->GetKrExpressionParser())
      {
        resumePausedMacros(running);
        // release gives up ownership, so the chained parser outlives this function. On the error
        // returns the unique_ptr still owns the parser and frees it.
        running->SetNextParser(parser.release());
        waiting->Resume();
        return result(OdResBuf::kRtNone);
      }
      return result(OdResBuf::kRtError);
    }
    CKrExpressionParser* running = active ? active->GetKrExpressionParser() : nullptr;
    if (!running)
      return result(OdResBuf::kRtError); // the input reaches no prompt: it is dropped
    resumePausedMacros(running);
    running->SetNextParser(parser.release());
    // sendEvent delivers before it returns, so the event can live on the stack. The parser has to
    // be chained first, or the woken prompt would find no input.
    CKrCustomEvent wake(CKrEventFilter::kWakePrompt, document);
    if (QObject* receiver = wakeReceiver())
      QCoreApplication::sendEvent(receiver, &wake);
    return result(OdResBuf::kRtNone);
  }

  // A caller that waits for the run (KrWholeInputScope) gives all its input now.
  parser->SetEndsWithItsText(KrWholeInputScope::IsActive());
  // Fibers are off, so a continuous command runs in the active context too.
  if (active)
    return active->Run(parser.release());
  // Without an active context the run gets one that lasts just for this call; its result is handed
  // back before the context goes.
  CKrExecutionContextImpl local;
  return local.Run(parser.release());
}

// ---------------------------------------------------------------------------
// The menu-macro parser

namespace
{
CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

OdDbDatabase* databaseOf(CKrDocument* document)
{
  return document ? document->GetKrDatabase().get() : nullptr;
}

// Compares without regard to case. The length test comes first, so a text shorter than the tail
// simply does not match.
bool endsWith(const CKrString& text, const wchar_t* tail)
{
  const int n = int(std::wcslen(tail));
  return text.getLength() >= n && text.right(n).equalNoCase(tail);
}

// The caret pairs that are tokens of their own.
bool isCaretToken(const std::wstring& s, size_t pos)
{
  if (pos + 1 >= s.size() || s[pos] != L'^')
    return false;
  const wchar_t c = wchar_t(std::towupper(s[pos + 1]));
  return std::wcschr(L"BCDEGHIMOPQTVZ^", c) != nullptr;
}

// pos must lie inside the text, since s[pos] is read without a test. A caret counts only together
// with a known letter after it, so "^A" stays plain text.
bool isControlAt(const std::wstring& s, size_t pos)
{
  return s[pos] == L';' || s[pos] == L'\\' || s[pos] == wchar_t(27) || isCaretToken(s, pos);
}
} // namespace

namespace
{
// Gives a paused macro its rest back when the prompt it paused at ends,
// whether it was answered by typing or by a pick.
class ResumeReactor : public CKrInputContextReactor
{
public:
  // Both pointers are borrowed. The parser owns this reactor and takes it off the input point
  // manager before it goes, so no callback reaches a parser that is gone.
  ResumeReactor(CKrMacroParser* parser, CKrDocument* document) : m_pParser(parser), m_pDocument(document) {}
  void EndGetPoint(int, CKrUserIO*, const OdGePoint3d&) override { resume(); }
  void EndGetAngle(int, CKrUserIO*, double) override { resume(); }
  void EndGetDistance(int, CKrUserIO*, double) override { resume(); }
  void EndGetOrientation(int, CKrUserIO*, double) override { resume(); }
  void EndGetCorner(int, CKrUserIO*, const OdGePoint3d&) override { resume(); }
  void EndGetScaleFactor(int, CKrUserIO*, double) override { resume(); }
  void EndGetString(int, CKrUserIO*, const CKrString&) override { resume(); }
  void EndGetKeyword(int, CKrUserIO*, const CKrString&) override { resume(); }
  void EndGetInteger(int, CKrUserIO*, int) override { resume(); }
  void EndGetFileName(int, CKrUserIO*, const CKrString&) override { resume(); }
  void EndGetFileNames(int, CKrUserIO*, const std::vector<CKrString>&) override { resume(); }
  void EndGetColor(int, CKrUserIO*, int) override { resume(); }
  void EndGetReal(int, CKrUserIO*, double) override { resume(); }
  void EndEntsel(int, CKrUserIO*, const OdDbObjectId&) override { resume(); }
  void EndNentsel(int, CKrUserIO*, const OdDbObjectIdArray&, const OdGePoint3d&) override { resume(); }
  void EndSSGet(int, CKrUserIO*, const OdDbObjectIdArray&) override { resume(); }
  void EndDragSequence(int, const OdGePoint3d&, const OdGeVector3d&, CKrUserIO*) override { resume(); }
  CKrDocument* GetKrDocumentImpl() override { return m_pDocument; }

private:
  void resume() { m_pParser->ResumeAfterPause(); }
  CKrMacroParser* m_pParser;
  CKrDocument* m_pDocument;
};
} // namespace

bool CKrMacroParser::IsEmpty() const { return CKrCommandParser::IsEmpty() && m_pHeld.isNull(); }

void CKrMacroParser::ResumeAfterPause()
{
  // One answer can lead here twice, from the chained input and from the end of the prompt. The
  // second call finds nothing held and does nothing, so the rest of the macro is not queued again.
  if (m_pHeld.isNull())
    return;
  // The local reference keeps the chain alive while the member is cleared. After that
  // IsHoldingPause is false and the tokens are back in the buffer.
  const OdResBufPtr held = m_pHeld;
  m_pHeld.release();
  PushFront(held);
}

std::function<void(int, const CKrString&)>& CKrMacroParser::MenuSectionHandler()
{
  // One handler serves all parsers. It is returned by reference, so the user interface installs
  // its own by assigning to the result.
  static std::function<void(int, const CKrString&)> handler;
  return handler;
}

CKrMacroParser::CKrMacroParser(CKrDocument* document, const OdResBufPtr& chain)
    : CKrCommandParser(document, chain), m_bMenuEcho(false)
{
  // Without host services the saved bit stays false, and the destructor then has nothing to
  // restore either unless the services have appeared since.
  if (CKrHostAppServices* host = hostServices())
    m_bMenuEcho = (host->getMENUECHO() & 0x1) != 0;
}

CKrMacroParser::~CKrMacroParser()
{
  // The manager was given a raw pointer, so the reactor is removed while it still exists; the
  // member itself is destroyed only after this body.
  if (m_pResumeReactor)
    if (CKrInputPointManager* points = GetKrDocument() ? GetKrDocument()->GetKrInputPointManager() : nullptr)
      points->RemoveInputContextReactor(m_pResumeReactor.get());
  // A "^P" lasts only as long as its macro.
  if (CKrHostAppServices* host = hostServices())
  {
    const short echo = host->getMENUECHO();
    // Only bit 0 goes back to its saved state, the other bits keep what they have now. With the
    // bit saved as clear, a present value of 3 becomes 2.
    const short restored = short((echo & ~0x1) | (m_bMenuEcho ? 0x1 : 0));
    if (restored != echo)
    {
      // A destructor must not let an exception out, as that would end the program. If the variable
      // refuses the value, it stays as it is.
      try
      {
        host->setMENUECHO(restored);
      }
      catch (const OdError&)
      {
      }
    }
  }
}

bool CKrMacroParser::EvaluateMenuText(CKrString& text)
{
  if (text.find(L"$M") != 0)
    return false;
  // The search starts behind the first "$". In "$M=$(getvar,x)" it finds position 3, so
  // "$(getvar,x)" is evaluated and "$M=" is dropped. The match of "$M" itself is case-sensitive.
  const int dollar = text.find(L'$', 1);
  if (dollar < 0)
    return false;
  CKrDIESELParser diesel(GetKrDocument(), false);
  OdResBufPtr unused;
  text = diesel.ParseString(text.mid(dollar), unused);
  return true;
}

CKrString CKrMacroParser::ExtractMacroToken(const CKrString& text, bool ignoreWhiteSpace, bool ignoreDoubleQuotes,
                                            bool ignoreLISP, int& consumed)
{
  const std::wstring& s = text.str();
  consumed = 0;
  if (s.empty())
    return CKrString();
  // A LISP expression is cut as the command parser cuts it, parentheses and all.
  if (!ignoreLISP && (s[0] == L'(' || s[0] == L'!'))
  {
    CKrString rest = text;
    CKrString token = ExtractToken(rest, ignoreWhiteSpace, true, ignoreDoubleQuotes, false, ignoreLISP);
    // Taken before the blank is added, because the added blank is not part of the source text and
    // must not be counted as read.
    consumed = token.getLength();
    const wchar_t last = token.isEmpty() ? 0 : token.str().back();
    if (!token.isEmpty() && last != L' ' && last != L'\n')
      token += L' ';
    return token;
  }
  // "$M" text is taken whole, so that blanks and semicolons in it do not cut it.
  if (s.compare(0, 2, L"$M") == 0)
  {
    consumed = int(s.size());
    return text;
  }
  // Tested before plain text: "*" alone is no control character, so "*^C" would otherwise split
  // into a plain "*" and an ordinary "^C".
  if (s.size() >= 3 && s[0] == L'*' && isCaretToken(s, 1) && std::towupper(s[2]) == L'C')
  {
    consumed = 3;
    return CKrString(s.substr(0, 3));
  }
  if (isCaretToken(s, 0))
  {
    consumed = 2;
    return CKrString(s.substr(0, 2));
  }
  if (isControlAt(s, 0))
  {
    consumed = 1;
    return CKrString(s.substr(0, 1));
  }
  // Plain text: a double quote that starts it keeps its blanks.
  bool quoted = false;
  size_t end = 0;
  for (; end < s.size(); ++end)
  {
    const wchar_t ch = s[end];
    // A quote inside a word does not open a quoted run: 12" x gives 12" with its blank, 4
    // characters taken. Quoting protects blanks only; a line feed or a control token still ends
    // the text.
    if (ch == L'"' && !ignoreDoubleQuotes && (quoted || end == 0))
      quoted = !quoted;
    if (ch == L'\n' || (ch == L' ' && !ignoreWhiteSpace && !quoted))
    {
      consumed = int(end + 1);
      return CKrString(s.substr(0, end + 1));
    }
    if (isControlAt(s, end))
      break;
  }
  consumed = int(end);
  CKrString token(s.substr(0, end));
  // Only text that runs to the very end gets the implied blank. "LINE" gives "LINE " with 4
  // consumed, while "LINE;" gives "LINE" without a blank, since the ";" that follows ends the
  // piece.
  if (end == s.size())
    token += L' ';
  return token;
}

CKrString CKrMacroParser::ParseString(const CKrString& text, OdResBufPtr& value)
{
  // A pop-up item is never split.
  if (text.find(L"$P") >= 0 || text.find(L"$p") >= 0)
  {
    value = OdResBuf::newRb(OdResBuf::kRtString, text.toOdString());
    return text;
  }
  if (IsMacroSymbolsIgnored())
    return CKrCommandParser::ParseString(text, value);
  // The value and the returned text can differ: for a last word "ZOOM" the value is "ZOOM " but
  // "ZOOM" is returned. Returning the value would advance the buffer past the end of the text.
  int consumed = 0;
  const CKrString token =
      ExtractMacroToken(text, IsWhiteSpaceIgnored(), IsDoubleQuotesIgnored(), IsLISPIgnored(), consumed);
  if (!token.isEmpty())
    value = OdResBuf::newRb(OdResBuf::kRtString, token.toOdString());
  // The consumed text tells the token buffer how far to advance.
  return text.left(consumed);
}

// One call of ProcessToken: the pending text (the document's execution text,
// or a local one without a document), the echo and whether a piece was sent.
struct CKrMacroParser::Pass
{
  // pending is a reference, either to the document's own text or to local, so a Pass must not be
  // copied: the copy would still refer to the first one's local. local is declared before pending
  // because members are initialised in that order.
  explicit Pass(CKrDocument* doc)
      : document(doc), impl(dynamic_cast<CKrDocumentImpl*>(doc)), pending(impl ? impl->GetExecutionString() : local)
  {
  }
  CKrDocument* document;
  CKrDocumentImpl* impl;
  CKrString local;
  CKrString& pending;
  CKrString echo;
  bool sent = false;
};

namespace
{
// The toggles and other control tokens that leave none and go on to the next token.
struct ToggleToken
{
  const wchar_t* text;
  // A call through a member pointer is still virtual, so a derived parser's override of a toggle
  // is the one that runs.
  void (CKrMacroParser::*handler)();
};
// Letters are matched without regard to case. "^Q" has an empty handler but still needs its entry,
// or it would be collected as plain text.
const ToggleToken kToggleTokens[] = {
    {L"^B", &CKrMacroParser::OnCtrlB}, {L"^D", &CKrMacroParser::OnCtrlD}, {L"^E", &CKrMacroParser::OnCtrlE},
    {L"^G", &CKrMacroParser::OnCtrlG}, {L"^O", &CKrMacroParser::OnCtrlO}, {L"^P", &CKrMacroParser::OnCtrlP},
    {L"^Q", &CKrMacroParser::OnCtrlQ}, {L"^T", &CKrMacroParser::OnCtrlT}, {L"^V", &CKrMacroParser::OnCtrlV},
};
} // namespace

void CKrMacroParser::ProcessToken(const OdResBufPtr& in, OdResBufPtr& out)
{
  ProcessingScope processing(this);
  // Input typed during a pause arrives as a parser chained behind this one;
  // once it is used up the rest of the macro goes on.
  if (TakenBeforeText(in, out))
    return;
  Pass pass(GetKrDocument());
  bool exhausted = false;
  OdResBufPtr token = in;
  // One call takes tokens until one of them ends it. For "LINE;" the first round collects "LINE"
  // and goes on, the second takes ";" and sends "LINE" with a line feed.
  while (!takeMacroToken(pass, CKrString(token->getString()), out))
  {
    if (!GetToken(token))
    {
      // Running out of tokens is told apart from the other ways to stop, because only then does
      // unfinished text wait for the next call.
      exhausted = true;
      break;
    }
    if (token.isNull() || token->restype() != OdResBuf::kRtString)
    {
      // Not a token of this loop: it stays first in line for the next call.
      if (!token.isNull())
        PushFront(token);
      break;
    }
  }
  finishPass(pass, exhausted);
}

bool CKrMacroParser::takeMacroToken(Pass& pass, const CKrString& t, OdResBufPtr& out)
{
  const std::wstring& s = t.str();
  const wchar_t last = s.empty() ? 0 : s.back();
  if (t.find(L"$M") == 0)
    return false; // "$M" text that could not be evaluated is dropped.
  // The terminator is taken off for collecting and put back by sendPiece, so the echo and the
  // pending text hold only the words. A lone blank adds nothing but still sends what has been
  // collected.
  if (last == L' ' || last == L'\n')
  {
    addPlain(pass, t.left(t.getLength() - 1));
    sendPiece(pass, last, out);
    return true;
  }
  if (t.equalNoCase(L"^M") || t == L";")
  {
    // The empty text still matters: it makes OnArbitraryInput flush the input token into the
    // pending text before the piece is built.
    OnArbitraryInput(CKrString());
    sendPiece(pass, L'\n', out);
    return true;
  }
  if (t == L"\\")
  {
    pauseForInput(pass.document, out);
    return true;
  }
  // A control token that was recognised decides through stop whether the call ends. Otherwise the
  // loop reads on, and a later token may replace the value in out.
  bool stop = false;
  if (takeControlToken(t, out, stop))
    return stop;
  if (t.find(L"$P") >= 0 || t.find(L"$p") >= 0)
  {
    OnMenu(t);
    out = OdResBuf::newRb(OdResBuf::kRtNone);
    return true;
  }
  addPlain(pass, t);
  return false;
}

bool CKrMacroParser::takeControlToken(const CKrString& t, OdResBufPtr& out, bool& stop)
{
  stop = false;
  if (t.equalNoCase(L"*^C"))
  {
    // Unlike "^C", this leaves stop false: the context is marked for multiple runs and the loop
    // goes on to the command name behind it.
    if (CKrCommandContextImpl* context = ContextOf(GetKrDocument()))
      context->SetMultipleActive(true);
    out = OdResBuf::newRb(OdResBuf::kRtCancel);
    return true;
  }
  if (t.equalNoCase(L"^I"))
  {
    out = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"\t"));
    stop = true;
    return true;
  }
  // "^^" and the escape character (27) cancel just as "^C" does. The call ends here, so the tokens
  // behind the cancel are read by a later call.
  if (t.equalNoCase(L"^C") || t == L"^^" || t == CKrString(wchar_t(27), 1))
  {
    OnCtrlC();
    out = OdResBuf::newRb(OdResBuf::kRtCancel);
    stop = true;
    return true;
  }
  if (t.equalNoCase(L"^H"))
  {
    OnCtrlH();
    out = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"\b"));
    return true;
  }
  for (const ToggleToken& toggle : kToggleTokens)
    if (t.equalNoCase(toggle.text))
    {
      (this->*toggle.handler)();
      out = OdResBuf::newRb(OdResBuf::kRtNone);
      return true;
    }
  // Matches any token that ends in "^Z", so it stands after the exact comparisons.
  if (endsWith(t, L"^Z"))
  {
    OnCtrlZ();
    out = OdResBuf::newRb(OdResBuf::kRtNone);
    return true;
  }
  return false;
}

void CKrMacroParser::addPlain(Pass& pass, const CKrString& text)
{
  if (text.isEmpty())
    return;
  // Without a document implementation the text collects in the pass itself and no echo is made.
  // Otherwise OnArbitraryInput appends to the document's text, which pending refers to, so
  // sendPiece sees it either way.
  if (!pass.impl)
  {
    pass.pending += text;
    return;
  }
  OnArbitraryInput(text);
  if (!IsCommandNamesSuppressed() && !IsSystemOutputSuppressed())
    pass.echo += text;
}

void CKrMacroParser::sendPiece(Pass& pass, wchar_t terminator, OdResBufPtr& out)
{
  // A copy is sent, so the terminator does not get into the pending text.
  CKrString piece = pass.pending;
  piece += terminator;
  pass.sent = true;
  OnCommand(OdResBuf::newRb(OdResBuf::kRtString, piece.toOdString()), out);
  // A cancelled command takes the rest of the macro with it: the remaining tokens would otherwise
  // be read as new commands.
  if (!out.isNull() && out->restype() == OdResBuf::kRtCancel)
    ClearBuffer();
}

void CKrMacroParser::pauseForInput(CKrDocument* document, OdResBufPtr& out)
{
  out = OdResBuf::newRb(OdResBuf::kRtNone);
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  // There is something to hold back only when a prompt is pending and tokens remain. A rest that
  // is already held is not overwritten, as its tokens would be lost.
  if (!io || !io->IsPending() || !m_pHeld.isNull() || GetBuffer().isNull())
    return;
  // With the buffer empty the prompt cannot read the macro's next tokens as the user's answer.
  // IsEmpty reports the held rest, so the parser does not count as used up meanwhile.
  m_pHeld = GetBuffer();
  ClearBuffer();
  CKrInputPointManager* points = document->GetKrInputPointManager();
  // The reactor is registered once and serves the later pauses of the same macro too.
  if (points && !m_pResumeReactor)
  {
    m_pResumeReactor = std::make_unique<ResumeReactor>(this, document);
    points->AddInputContextReactor(m_pResumeReactor.get());
  }
}

void CKrMacroParser::finishPass(Pass& pass, bool exhausted)
{
  if (!pass.document)
    return;
  // The echo is written only when no piece went to the command parser in this call, so it shows
  // text that is still waiting for its terminator.
  if (!pass.sent && !pass.echo.isEmpty())
  {
    if (CKrCommandWindowContext* context = KrCommandLineContext(pass.document))
    {
      context->GetLineData().m_echoText += pass.echo;
      if (Hooks().updateCommandLine)
        Hooks().updateCommandLine();
    }
  }
  // After a sent piece, a pause, a cancel or an item that is not a string, the pending text is
  // cleared, so that it does not run into the next piece. When the tokens ran out it stays, and
  // the next call goes on with it.
  if (!exhausted && pass.impl)
    pass.impl->GetExecutionString().empty();
}

void CKrMacroParser::OnCommand(const OdResBufPtr& in, OdResBufPtr& out)
{
  // The variable is read for each piece, so a "^P" earlier in the macro already counts. A clear
  // bit changes nothing here, which leaves a suppression set by the caller's options in force.
  if (CKrHostAppServices* host = hostServices())
    if (host->getMENUECHO() & 0x1)
      SuppressCommandNames(true);
  CKrCommandParser::ProcessToken(in, out);
}

void CKrMacroParser::OnArbitraryInput(const CKrString& text)
{
  CKrDocumentImpl* impl = dynamic_cast<CKrDocumentImpl*>(GetKrDocument());
  if (!impl)
    return;
  // The flushed token goes in front of the new text, so both keep the order in which they came in.
  CKrString added = FlushInputToken(impl);
  added += text;
  impl->GetExecutionString() += added;
}

void CKrMacroParser::OnCtrlB()
{
  if (CKrDatabase* database = GetKrDocument() ? GetKrDocument()->GetKrDatabase().get() : nullptr)
    database->setSNAPMODE(!database->getSNAPMODE());
}

void CKrMacroParser::OnCtrlG()
{
  if (CKrDatabase* database = GetKrDocument() ? GetKrDocument()->GetKrDatabase().get() : nullptr)
    database->setGRIDMODE(!database->getGRIDMODE());
}

void CKrMacroParser::OnCtrlE()
{
  // Left, top, right, left: the isoplanes 0, 1 and 2 in turn, 2 going on to 0.
  if (CKrDatabase* database = GetKrDocument() ? GetKrDocument()->GetKrDatabase().get() : nullptr)
  {
    const short plane = database->getSNAPISOPAIR();
    // A value outside the range, such as -1 or 5, also goes to 0.
    database->setSNAPISOPAIR(short(plane >= 0 && plane < 2 ? plane + 1 : 0));
  }
}

void CKrMacroParser::OnCtrlO()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  OdDbDatabase* database = databaseOf(GetKrDocument());
  // Both are required before anything changes, so the variable is not switched without its button.
  if (!frame || !database)
    return;
  // What the status bar's ORTHO button does: the variable, then the button.
  const bool on = !database->getORTHOMODE();
  database->setORTHOMODE(on);
  if (CKrStatusBar* bar = frame->GetStatusBar())
    bar->OnORTHOChanged(on);
}

void CKrMacroParser::OnCtrlD()
{
  // Any value other than 0 counts as on and goes to 0.
  if (CKrHostAppServices* host = hostServices())
    host->setUCSDETECT(short(host->getUCSDETECT() == 0 ? 1 : 0));
}

void CKrMacroParser::OnCtrlT()
{
  if (CKrHostAppServices* host = hostServices())
    host->setTABMODE(short(host->getTABMODE() == 0 ? 1 : 0));
}

void CKrMacroParser::OnCtrlP()
{
  CKrHostAppServices* host = hostServices();
  if (!host)
    return;
  const short echo = host->getMENUECHO();
  // With bit 2 set, "^P" has no effect: neither the variable nor the parser's flag changes.
  if (echo & 0x4)
    return;
  // Only bit 0 flips: 0 becomes 1 and 3 becomes 2. The parser's flag follows at once, so the
  // change already holds for the next piece of this macro.
  const short toggled = short(echo ^ 0x1);
  host->setMENUECHO(toggled);
  SuppressCommandNames((toggled & 0x1) != 0);
}

void CKrMacroParser::OnCtrlC()
{
  CKrDocument* document = GetKrDocument();
  if (!document)
    return;
  CKrCommandContextImpl* context = ContextOf(document);
  // The line feed is written only when no command is running or no context exists. The pending
  // text is dropped in both cases.
  if (!context || context->IsQuiescent())
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->Write(CKrString(L"\n"));
  if (CKrDocumentImpl* impl = dynamic_cast<CKrDocumentImpl*>(document))
    impl->GetExecutionString().empty();
}

void CKrMacroParser::OnCtrlH()
{
  CKrDocument* document = GetKrDocument();
  CKrDocumentImpl* impl = dynamic_cast<CKrDocumentImpl*>(document);
  if (!impl)
    return;
  CKrCommandWindow* window = CKrCommandWindow::GetMain();
  CKrCommandLine* line = window ? window->GetCommandLine() : nullptr;
  // Nothing is typed, so the backspace takes the last character of the macro's collected text, and
  // that of the echo with it. Typed input, when there is some, is shortened first and the macro's
  // text stays untouched.
  if (!line || line->GetUserInput().isEmpty())
  {
    CKrString& pending = impl->GetExecutionString();
    if (!pending.isEmpty())
      pending = pending.left(pending.getLength() - 1);
    if (window)
    {
      if (CKrCommandWindowContext* context = KrCommandLineContext(document))
      {
        CKrString& echo = context->GetLineData().m_echoText;
        if (!echo.isEmpty())
          echo = echo.left(echo.getLength() - 1);
      }
      line->UpdateCommandLine(true);
    }
    return;
  }
  // A reference, so the assignment changes the command line itself. The document's line data gets
  // the same text, which keeps the two in step.
  CKrString& typed = line->GetUserInput();
  typed = typed.left(typed.getLength() - 1);
  if (CKrCommandWindowContext* context = KrCommandLineContext(document))
    context->GetLineData().m_userInput = typed;
  line->UpdateCommandLine(true);
}

void CKrMacroParser::OnCtrlV()
{
  CKrDatabase* database = GetKrDocument() ? GetKrDocument()->GetKrDatabase().get() : nullptr;
  if (!database)
    return;
  std::vector<short> numbers;
  try
  {
    if (database->IsModelLayoutActive())
    {
      OdDbViewportTablePtr table = database->getViewportTableId().safeOpenObject();
      // Each record named "*ACTIVE" takes the next number from 2 on: the list is empty at the
      // first, giving 0 + 2, and the second gets 1 + 2 = 3.
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        if (it->getRecord()->getName().iCompare(L"*ACTIVE") == 0)
          numbers.push_back(short(numbers.size() + 2));
    }
    else
    {
      OdDbBlockTableRecordPtr sheet = database->getActiveLayoutBTRId().safeOpenObject();
      // Viewports numbered 1 or less are left out, so they are never switched to.
      for (OdDbBlockTableRecordIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
        if (OdDbViewportPtr viewport = OdDbViewport::cast(it->entity().get()))
          if (viewport->number() > 1)
            numbers.push_back(viewport->number());
    }
  }
  catch (const OdError&)
  {
    // If a table or record cannot be opened, the current viewport stays.
    return;
  }
  const short current = database->getCVPORT();
  // A change needs at least two viewports to choose from, and with number 1 current there is no
  // place in the list to go on from.
  if (numbers.size() < 2 || current == 1)
    return;
  const auto it = std::find(numbers.begin(), numbers.end(), current);
  if (it == numbers.end())
    return;
  // The list is a ring: with 2, 3 and 4, viewport 3 leads to 4 and 4 leads back to 2.
  const short next = (it + 1 == numbers.end()) ? numbers.front() : *(it + 1);
  database->setCVPORT(next);
}

void CKrMacroParser::OnMenu(const CKrString& text)
{
  std::wstring rest = text.str();
  std::vector<std::wstring> items;
  while (!rest.empty())
  {
    const size_t blank = rest.find(L' ');
    // A rest without a blank, or one that starts with a blank, is taken whole as the last item.
    // The second case covers two blanks in a row and also keeps empty items out of the list.
    if (blank == std::wstring::npos || blank == 0)
    {
      items.push_back(rest);
      break;
    }
    items.push_back(rest.substr(0, blank));
    rest.erase(0, blank + 1);
  }
  for (const std::wstring& item : items)
  {
    const size_t equals = item.find(L'=');
    // An item without "=" names no value and is skipped; the others are still handled.
    if (equals == std::wstring::npos)
      continue;
    const QString key = QString::fromStdWString(item.substr(0, equals));
    std::wstring value = item.substr(equals);
    // All leading "=" go, so "$P0==x" gives "x". When nothing else follows, find_first_not_of
    // returns npos and the value becomes empty.
    value.erase(0, value.find_first_not_of(L'='));
    CKrString trimmed(value);
    trimmed.trim();
    // The key as a whole decimal number; "$P0" and the like are section 0.
    bool isNumber = false;
    const int section = key.toInt(&isNumber, 10);
    // "$P0=* 2=ZOOM" leads to two calls, section 0 with "*" and section 2 with "ZOOM". Calling an
    // empty std::function would throw, hence the test.
    if (MenuSectionHandler())
      MenuSectionHandler()(isNumber ? section : 0, trimmed);
  }
}
