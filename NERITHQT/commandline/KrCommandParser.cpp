// Token processing of the command parser.
#include "commandline/KrCommandParser.h"
#include "commandline/KrMacroParser.h"

#include "commandline/KrCommandsHistoryImpl.h"
#include "commandline/KrScriptEngineImpl.h"
#include "commandline/KrScriptProgress.h"
#include "documents/KrCommandContextImpl.h"
#include "documents/KrDocumentImpl.h"

#include <maker/KrCrashRpt.h>
#include <maker/KrKeywordsResolver.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/EdCommandStack.h>
#include <kit/EdLispEngineReactor.h>
#include <kit/EditorImpl.h>
#include <kit/OdError.h>

#include <native/KrTerminationNotifier.h>

#include <QCoreApplication>
#include <QKeySequence>

#include <vector>

namespace
{
// The add-in notices around a command.
const int kNoticeCommandWillStart = 10;
const int kNoticeCommandEnded = 11;

QString tr(const char* text) { return QCoreApplication::translate("CKrCommandParser", text); }

OdResBufPtr result(int type) { return OdResBuf::newRb(type); }

void writeLine(const QString& text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(text));
}

void write(const QString& text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(CKrString(text));
}

void exactWrite(const CKrString& text, CKrDocument* document)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(text, document);
}

bool sameName(const OdEdCommandPtr& command, const wchar_t* name)
{
  if (command.isNull())
    return false;
  const OdString global = command->globalName();
  return global.iCompare(name) == 0 || (OdString(L"_") + global).iCompare(name) == 0;
}

// The program is on its way out: nothing more is repeated or started.
bool programEnding() { return CKrCommandParser::IsProgramEnding(); }

CKrExpressionParserData hiddenAllowed()
{
  CKrExpressionParserData data;
  data.m_bHiddenCommandAllowed = true;
  return data;
}

// Every LISP reactor of the kit's editor, over a copy of the list.
template <class F>
void forEachLispReactor(F notice)
{
  OdEditorImplPtr editor = OdEditorImpl::cast(odedEditor().get());
  if (editor.isNull())
    return;
  const OdRxEventReactorArray reactors = editor->reactors();
  for (const OdRxEventReactorPtr& reactor : reactors)
    if (OdEdLispEngineReactor* lisp = dynamic_cast<OdEdLispEngineReactor*>(reactor.get()))
      notice(lisp);
}
// Values of a ready-made chain that follow a command are its input (read
// with KrCommandNextValue); what the command took leaves the parser.
class CommandInput
{
public:
  CommandInput(CKrExpressionParser* parser, OdEdCommandContext* context)
      : m_pParser(parser), m_pContext(context), m_saved(KrGetCommandInput(context))
  {
    // Raw text ahead is typed input, read by the prompts; only a ready-made
    // chain is the command's input. (The check does not build the rest.)
    if (!parser->IsRawTextAhead())
      m_input = parser->GetBuffer();
    KrSetCommandInput(context, m_input);
  }
  // A command that ends by an error or a cancel keeps what it took, too.
  ~CommandInput()
  {
    finish();
    KrSetCommandInput(m_pContext, m_saved);
  }
  void finish()
  {
    if (m_input.isNull() || m_finished)
      return;
    m_finished = true;
    const OdResBufPtr left = KrGetCommandInput(m_pContext);
    int taken = 0;
    for (OdResBufPtr value = m_input; !value.isNull() && value.get() != left.get(); value = value->next())
      ++taken;
    if (taken == 0)
      return;
    OdResBufPtr rest = m_pParser->GetBuffer();
    for (int i = 0; i < taken && !rest.isNull(); ++i)
      rest = rest->next();
    m_pParser->ClearBuffer();
    m_pParser->PushFront(rest);
  }

private:
  CKrExpressionParser* m_pParser;
  OdEdCommandContext* m_pContext;
  OdResBufPtr m_saved;
  OdResBufPtr m_input;
  bool m_finished = false;
};
} // namespace

bool CKrCommandParser::IsProgramEnding()
{
  // A crash of another thread ends the program from here too, should no
  // event come through meanwhile.
  CKrCrashManager::ServeHandedCrash();
  if (CKrTerminationNotifier::IsRequested())
    return true;
  CKrSystemServices* hub = GetKrSystemServices();
  return hub && hub->IsApplicationExiting();
}

CKrCommandParserHooks& CKrCommandParser::Hooks()
{
  static CKrCommandParserHooks hooks;
  return hooks;
}

CKrCommandContextImpl* CKrCommandParser::ContextOf(CKrDocument* document)
{
  return document ? dynamic_cast<CKrCommandContextImpl*>(document->GetKrCommandContext()) : nullptr;
}

CKrCommandsHistoryImpl* CKrCommandParser::HistoryOf(CKrDocument* document)
{
  return document ? dynamic_cast<CKrCommandsHistoryImpl*>(document->GetHistory()) : nullptr;
}

CKrCommandParser::CKrCommandParser(CKrDocument* document, const OdResBufPtr& chain)
    : CKrExpressionParser(document, chain)
{
}

CKrCommandParser::~CKrCommandParser() = default;

CKrString CKrCommandParser::ParseString(const CKrString& text, OdResBufPtr& value)
{
  const std::wstring& s = text.str();
  const size_t length = TokenLength(s, IsWhiteSpaceIgnored(), IsDoubleQuotesIgnored());
  CKrString token = length == s.size() ? text : CKrString(s.substr(0, length));
  value = OdResBuf::newRb(OdResBuf::kRtString, token.toOdString());
  return token;
}

CKrString CKrCommandParser::FlushInputToken(CKrDocument* document)
{
  if (Hooks().flushInputToken)
    Hooks().flushInputToken(document);
  return CKrString();
}

void CKrCommandParser::Fire_lispWillStart(OdEdCommandContext* context, const CKrString& expression)
{
  forEachLispReactor([&](OdEdLispEngineReactor* r) { r->lispWillStart(context, expression.toOdString()); });
}

void CKrCommandParser::Fire_lispCancelled(OdEdCommandContext* context)
{
  forEachLispReactor([&](OdEdLispEngineReactor* r) { r->lispCancelled(context); });
}

void CKrCommandParser::Fire_lispEnded(OdEdCommandContext* context)
{
  forEachLispReactor([&](OdEdLispEngineReactor* r) { r->lispEnded(context); });
}

bool CKrCommandParser::sameViewCommand(const CKrCommandToken& token, CKrDocument* document, OdResBufPtr& out,
                                       const OdResBufPtr& in)
{
  CKrCommandContextImpl* context = ContextOf(document);
  const OdEdCommandPtr command = token.GetCommand();
  const CKrCommandToken* active = context ? context->GetActiveCommandToken() : nullptr;
  const OdEdCommandPtr running = active ? active->GetCommand() : OdEdCommandPtr();
  if (command.isNull() || running.isNull() || !(command->flags() & OdEdCommand::kViewCommand) ||
      !(running->flags() & OdEdCommand::kViewCommand))
    return false;
  if (command.get() == running.get())
  {
    out = result(OdResBuf::kRtNone);
    return true;
  }
  // The running view command is cancelled; the new one and the rest of this
  // parser's input follow it, read the way this parser reads them.
  out = result(OdResBuf::kRtCancel);
  OdResBufPtr chain = OdResBuf::newRb(in->restype());
  chain->copyFrom(in.get());
  chain->setNext(GetBuffer().get());
  ClearBuffer();
  KrSendCommand(IsMacroSymbolsIgnored(), document, nullptr, chain);
  return true;
}

bool CKrCommandParser::TakenBeforeText(const OdResBufPtr& in, OdResBufPtr& out)
{
  if (CKrExpressionParser* last = GetLastParser())
  {
    last->ProcessToken(in, out);
    if (GetLastParser() == last && last->IsEmpty() && !last->IsProcessing())
      PopLastParser();
    return true;
  }
  if (in.isNull() || in->restype() != OdResBuf::kRtString)
  {
    out = in;
    return true;
  }
  return false;
}

void CKrCommandParser::ProcessToken(const OdResBufPtr& in, OdResBufPtr& out)
{
  ProcessingScope processing(this);
  if (TakenBeforeText(in, out))
    return;
  CKrDocument* document = GetKrDocument();
  CKrString text;
  if (takeLeadingToken(document, in, text, out) || answerAsTyped(document, text, in, out))
    return;
  const CKrCommandToken token(text, this);
  if (answerWaitingPrompt(document, token, in, out) || refuseTooDeep(document, text, out))
    return;
  if (token.IsLISP())
    processLISPToken(document, token, in, out);
  else
    processCommandToken(document, token, in, out);
  SetStaticExpressionParser(nullptr);
}

bool CKrCommandParser::takeLeadingToken(CKrDocument* document, const OdResBufPtr& in, CKrString& text,
                                        OdResBufPtr& out)
{
  if (document)
  {
    FlushInputToken(document);
    if (CKrDocumentImpl* impl = dynamic_cast<CKrDocumentImpl*>(document))
      impl->GetExecutionString().empty();
  }
  text = CKrString(std::wstring(CKrCommandToken::TrimmedView(in->getString().str())));
  if (text.equalNoCase(L"^C"))
  {
    // A cancelled prompt ends the repetition of commands, too.
    if (CKrCommandContextImpl* context = ContextOf(document))
      context->SetMultipleActive(false);
    out = result(OdResBuf::kRtCancel);
    return true;
  }
  if (text == L"\\")
  {
    out = result(OdResBuf::kRtNone);
    return true;
  }
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (text.isEmpty() && document && !IsContinuousCommand() && !(io && io->IsPending()))
  {
    CKrCommandsHistoryImpl* history = HistoryOf(document);
    text = history ? history->GetLastCommandName(false) : CKrString();
    if (text.isEmpty())
      text = CKrString(L"_HELP");
  }
  if (!document && GetStaticExpressionParser() == this)
  {
    out = in;
    return true;
  }
  SetStaticExpressionParser(this);
  if (document && document->GetKrDatabase().isNull() && text != L"._DOCINIT")
  {
    exactWrite(CKrString(QCoreApplication::translate("CKrMainTracker", "Cancel")), document);
    out = result(OdResBuf::kRtCancel);
    return true;
  }
  return false;
}

bool CKrCommandParser::answerAsTyped(CKrDocument* document, const CKrString& text, const OdResBufPtr& in,
                                     OdResBufPtr& out)
{
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io || !io->IsPending() || CKrCommandToken::IsQuotedOrLISP(text))
    return false;
  out = in;
  return true;
}

bool CKrCommandParser::answerWaitingPrompt(CKrDocument* document, const CKrCommandToken& token,
                                           const OdResBufPtr& in, OdResBufPtr& out)
{
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io || !io->IsPending())
    return false;
  if (sameViewCommand(token, document, out, in))
    return true;
  if (IsLISPIgnored())
  {
    out = OdResBuf::newRb(OdResBuf::kRtString, token.GetToken().toOdString());
    return true;
  }
  return false;
}

bool CKrCommandParser::refuseTooDeep(CKrDocument* document, const CKrString& text, OdResBufPtr& out)
{
  CKrCommandContextImpl* context = ContextOf(document);
  if (text.isEmpty() || !context)
    return false;
  if (context->GetCommandStackDepth() >= kMaxCommandStackDepth)
  {
    writeLine(tr("Exceeded maximum command stack depth '%1' was not executed.").arg(text.toQString()));
    out = result(OdResBuf::kRtError);
    return true;
  }
  if (context->IsQuiescent())
    if (CKrUserIO* io = document->GetKrUserIO())
      io->Fire_EndQuiescentState();
  return false;
}

void CKrCommandParser::beginToken(CKrDocument* document, const CKrCommandToken& token)
{
  if (!document)
    return;
  if (CKrCommandsHistoryImpl* history = HistoryOf(document))
    history->BeginTokenProcessing(token);
  if (CKrCommandContextImpl* context = ContextOf(document))
    context->PushToken(token);
}

void CKrCommandParser::processLISPToken(CKrDocument* document, const CKrCommandToken& token, const OdResBufPtr& in,
                                        OdResBufPtr& out)
{
  beginToken(document, token);
  if (!IsCommandNamesSuppressed() && !IsSystemOutputSuppressed())
  {
    // Only what the trimming took off is echoed: the expression was typed.
    const CKrString typed(in->getString());
    const int removed = typed.getLength() - token.GetToken().getLength();
    if (removed > 0)
      exactWrite(typed.right(removed), document);
  }
  ExecuteLISP(token.GetToken(), out);
  if (CKrCommandContextImpl* context = ContextOf(document))
    context->PopToken();
  if (CKrCommandsHistoryImpl* history = HistoryOf(document))
    history->EndTokenProcessing(token, out);
  afterToken(document, OdEdCommandPtr());
}

void CKrCommandParser::processCommandToken(CKrDocument* document, const CKrCommandToken& token,
                                           const OdResBufPtr& in, OdResBufPtr& out)
{
  const OdEdCommandPtr command = token.GetCommand();
  const OdUInt32 flags = command.isNull() ? 0 : command->flags();
  CKrCommandContextImpl* context = ContextOf(document);
  if (!command.isNull() && context && context->GetCommandStackDepth() == 0 && (flags & OdEdCommand::kNoRefEdit) &&
      document->IsRefeditActive())
  {
    writeLine(tr("%1 command not allowed during reference editing.\n").arg(CKrString(command->localName()).toQString()));
    ClearBuffer();
    afterToken(document, command);
    return;
  }
  beginToken(document, token);
  if (flags & OdEdCommand::kSilent)
  {
    SuppressCommandNames(true);
    SuppressSystemOutput(true);
  }
  if (flags & OdEdCommand::kNoNameEcho)
    SuppressCommandNames(true);
  echoCommandName(document, token, in, command);

  // A transparent command keeps the prompt it interrupts.
  const bool transparent = token.IsQuoted() && document;
  SavedPrompt saved;
  if (transparent)
    saved.Take(document->GetKrUserIO());
  runCommand(document, token, command, out);
  if (transparent && context && context->GetCommandStackDepth() > 0)
    resumePrompt(document, saved, command);
  endToken(document, token, command, out);
  afterToken(document, command);
  if (sameName(command, L"_REPEAT"))
    write(QStringLiteral("<b>") + tr("Specify command name") + QStringLiteral("&raquo;</b> "));
}

void CKrCommandParser::echoCommandName(CKrDocument* document, const CKrCommandToken& token, const OdResBufPtr& in,
                                       const OdEdCommandPtr& command)
{
  if (IsCommandNamesSuppressed())
    return;
  const CKrString& text = token.GetToken();
  const bool literal = Hooks().hasLiteralInput && Hooks().hasLiteralInput(document);
  if (!literal || CKrCommandToken::TrimmedView(in->getString().str()).empty())
    exactWrite(text, document);
  if (command.isNull() || token.IsSetVarCommand())
    return;
  // A command reached through another name shows its own.
  std::wstring_view bare(text.str());
  bare.remove_prefix(std::min(bare.size(), bare.find_first_not_of(L'\'')));
  bare.remove_prefix(std::min(bare.size(), bare.find_first_not_of(L'.')));
  const CKrString name(std::wstring(CKrCommandToken::TrimmedView(bare)));
  const OdString local = command->localName();
  if (!name.equalNoCase(local.c_str()) && !name.equalNoCase(command->globalName().c_str()))
    exactWrite(CKrString(L"\n") + CKrString(local), document);
}

void CKrCommandParser::runCommand(CKrDocument* document, const CKrCommandToken& token, const OdEdCommandPtr& command,
                                  OdResBufPtr& out)
{
  if (!document)
  {
    if (!command.isNull() && (command->flags() & OdEdCommand::kNoDocument))
      ExecuteCommand(token, out);
    return;
  }
  ExecuteCommand(token, out);
  CKrCommandContextImpl* context = ContextOf(document);
  if (!context)
    return;
  if (context->IsMultipleActive())
    repeatCommand(context, command, out);
  context->PopToken();
}

void CKrCommandParser::repeatCommand(CKrCommandContextImpl* context, const OdEdCommandPtr& command,
                                     const OdResBufPtr& out)
{
  // A cancel, an error or the program's exit ends the repetition; without
  // that a command that cannot finish would be sent again without end.
  const int type = out.isNull() ? OdResBuf::kRtNone : out->restype();
  if (command.isNull() || type == OdResBuf::kRtCancel || type == OdResBuf::kRtError || programEnding())
  {
    context->SetMultipleActive(false);
    return;
  }
  // Runs again after this one, in this parser, rather than inside it.
  PushFront(OdResBuf::newRb(OdResBuf::kRtString, command->globalName()));
}

void CKrCommandParser::resumePrompt(CKrDocument* document, const SavedPrompt& saved, const OdEdCommandPtr& command)
{
  CKrUserIO* io = document->GetKrUserIO();
  if (!io)
    return;
  saved.GiveBack(io);
  if (!command.isNull() && !(command->flags() & OdEdCommand::kSilent))
    if (CKrCommandContextImpl* context = ContextOf(document))
      writeLine(tr("Resuming %1 command.").arg(context->GetActiveCommandName().toQString()));
}

void CKrCommandParser::endToken(CKrDocument* document, const CKrCommandToken& token, const OdEdCommandPtr& command,
                                const OdResBufPtr& out)
{
  if (document)
  {
    if (CKrCommandsHistoryImpl* history = HistoryOf(document))
      history->EndTokenProcessing(token, out);
    if (sameName(command, L"_REPEAT"))
      if (CKrCommandContextImpl* context = ContextOf(document))
        context->SetMultipleActive(true);
  }
  const OdUInt32 flags = command.isNull() ? 0 : command->flags();
  if ((flags & OdEdCommand::kDocStartupAfter) && (out.isNull() || out->restype() != OdResBuf::kRtCancel))
    if (Hooks().executeDocumentStartup)
      Hooks().executeDocumentStartup(document);
}

void CKrCommandParser::SavedPrompt::Take(CKrUserIO* io)
{
  if (!io)
    return;
  prompt = io->GetCurrentPrompt();
  if (CKrKeywordsResolver* keywords = io->GetKeywordsResolver())
  {
    global = keywords->GetKeywords();
    local = keywords->GetKeywordsLocal();
  }
  initget = io->InitgetFlags();
}

void CKrCommandParser::SavedPrompt::GiveBack(CKrUserIO* io) const
{
  io->Initget(initget, global, local);
  io->SetCurrentPrompt(prompt);
}

void CKrCommandParser::afterToken(CKrDocument* document, const OdEdCommandPtr& command)
{
  if (!document)
    return;
  CKrCommandContextImpl* context = ContextOf(document);
  CKrUserIO* io = document->GetKrUserIO();
  const bool quiescent = !context || context->IsQuiescent();
  const bool switchesDocument = !command.isNull() && command->globalName() == OdString(L"_SETACTIVEDOCUMENT");
  if ((!IsCommandOutputSuppressed() && !switchesDocument) || quiescent)
  {
    const CKrString prompt = io ? io->GetCurrentPrompt() : CKrString();
    if (!prompt.isEmpty() && !quiescent)
      exactWrite(prompt, document);
    else
      exactWrite(CKrString(L"\n"), document);
    if (Hooks().updateCommandLine)
      Hooks().updateCommandLine();
  }

  if (context && !context->GetExpressionToExecute().isNull())
    sendExpressionToExecute(document, context);

  if (context && !context->IsQuiescent())
  {
    // The selection that a prompt builds loses what the token just ran took
    // out of the drawing (by the set's own remove flags).
    if (CKrSelectionSetImpl* current = io ? ss_impl(io->GetKrCurrentSelectionSet()) : nullptr)
      current->Remove(current->GetRemoveFlags(), io, false);
    return;
  }
  if (io)
    io->Fire_BeginQuiescentState();
  OdResBufPtr posted = Hooks().takePostedExpression ? Hooks().takePostedExpression() : OdResBufPtr();
  if (!posted.isNull())
  {
    const CKrExpressionParserData data = hiddenAllowed();
    KrSendCommand(true, document, &data, posted);
  }
}

void CKrCommandParser::sendExpressionToExecute(CKrDocument* document, CKrCommandContextImpl* context)
{
  CKrScriptEngine* script = document->GetKrScriptEngine();
  if (script && script->IsActive())
  {
    chainScript(dynamic_cast<CKrScriptEngineImpl*>(script), context);
    return;
  }
  OdResBufPtr expression = context->GetExpressionToExecute();
  context->SetExpressionToExecute(OdResBufPtr());
  if (programEnding())
    return;
  if (script)
  {
    script->SetActive(true);
    if (CKrScriptEngineImpl* engine = dynamic_cast<CKrScriptEngineImpl*>(script))
      engine->BeginRun(context->GetCommandStackDepth());
    KrScriptProgress::Begin(script->GetLastScript(), expression);
  }
  const CKrExpressionParserData data = hiddenAllowed();
  // The script is handed over, not held here while it runs.
  if (GetKrCommandEntry() == &KrCommandEntry)
    KrCommandEntryTaking(true, document, &data, std::move(expression));
  else
    KrSendCommand(true, document, &data, expression);
  if (script)
  {
    script->SetActive(false);
    KrScriptProgress::End();
  }
}

void CKrCommandParser::chainScript(CKrScriptEngineImpl* script, CKrCommandContextImpl* context)
{
  // A script loaded by a running script (or the same one restarted) takes
  // the place of the rest, in the parser that runs the script: scripts that
  // chain or restart each other never nest parsers. Loaded from deeper (a
  // LISP expression or a command of the script), it waits until the
  // script's parser is back.
  if (script && context->GetCommandStackDepth() > script->GetRunDepth())
    return;
  OdResBufPtr expression = context->GetExpressionToExecute();
  context->SetExpressionToExecute(OdResBufPtr());
  ClearBuffer();
  if (programEnding())
    return;
  if (script && !script->TakeChainedScript())
  {
    writeLine(tr("Script stopped: more than %1 scripts were loaded one from another.")
                  .arg(int(CKrScriptEngineImpl::kMaxChainedScripts)));
    return;
  }
  KrScriptProgress::Add(expression);
  PushFront(expression);
}

void CKrCommandParser::ExecuteCommand(const CKrCommandToken& token, OdResBufPtr& out)
{
  CKrDocument* document = GetKrDocument();
  CKrCommandContextImpl* context = ContextOf(document);
  OdEdCommandPtr command = token.GetCommand();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!command.isNull() && token.IsQuoted() && document && context && context->GetCommandStackDepth() >= 2 &&
      !(command->flags() & OdEdCommand::kTransparent))
  {
    const QString text = QStringLiteral("\n") + tr("Command cannot be activated while another command is active");
    if (io)
      io->Write(CKrString(text));
    else
      writeLine(tr("Command cannot be activated while another command is active"));
    out = result(OdResBuf::kRtNone);
    return;
  }
  CKrScriptEngine* script = document ? document->GetKrScriptEngine() : nullptr;
  if (script && script->IsActive())
    KrScriptProgress::Step(this);
  // Add-ins hear of every command: its global name before it runs, its result code after.
  CKrAPI* api = KRAPI();
  if (api && !command.isNull())
    api->zpti_notify(kNoticeCommandWillStart, command->globalName().c_str());
  if (GetExecutionContext())
    GetExecutionContext()->SetExecutionMode(CKrExecutionContext::kCommand);
  OdEdCommandContext* kitContext = context;
  try
  {
    if (command.isNull())
    {
      command = odedFireUnknownCommand(odedRegCmds().get(), token.GetCommandName().toOdString(), kitContext);
      if (command.isNull())
      {
        // The rest of a script is dropped only when no command answers the
        // name: a variable's name typed as a command takes its value from it.
        // So is the rest of a text whose sender waits for it (an add-in's
        // command text): its values were meant for the command refused.
        if ((script && script->IsActive()) || EndsWithItsText())
          ClearBuffer();
        CKrCommandsHistoryImpl::SetCurrentCommand(token.GetCommandName());
        CKrCommandsHistoryImpl::SetCurrentCommand(CKrString());
        const QString help = QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::NativeText);
        writeLine(tr("Unrecognized command") + QLatin1Char(' ') + token.GetCommandName().toQString() +
                  QStringLiteral(". ") + tr("Press %1 for help.").arg(help));
      }
    }
    if (!command.isNull())
    {
      CKrCommandsHistoryImpl::SetCurrentCommand(command.get());
      CommandInput input(this, kitContext);
      odedRegCmds()->executeCommand(command.get(), kitContext);
      input.finish();
      CKrCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
    }
    // A name that no command answers is a failure to the sender, not a success.
    out = result(command.isNull() ? OdResBuf::kRtError : OdResBuf::kRtNone);
  }
  catch (const OdEdCancel&)
  {
    CKrCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
    out = result(OdResBuf::kRtCancel);
    if (document && ((script && script->IsActive()) || (context && context->IsLISPActive())))
      ClearBuffer();
  }
  catch (const OdError& error)
  {
    CKrCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
    out = result(OdResBuf::kRtError);
    if (!command.isNull() && Hooks().recordException)
      Hooks().recordException(document, CKrString(command->globalName()), CKrString(error.description()));
    if (script && script->IsActive())
      ClearBuffer();
  }
  if (GetExecutionContext())
    GetExecutionContext()->SetExecutionMode(CKrExecutionContext::kIdle);
  if (CKrActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr)
    if (recorder->IsPlaying())
      ClearBuffer();
  if (api)
  {
    const int type = out.isNull() ? OdResBuf::kRtError : out->restype();
    const bool known = type == OdResBuf::kRtCancel || type == OdResBuf::kRtError || type == OdResBuf::kRtNone;
    api->zpti_notify_short(kNoticeCommandEnded, static_cast<short>(known ? type : OdResBuf::kRtError));
  }
  if (context)
    context->SetInitdia(0);
}

void CKrCommandParser::ExecuteLISP(const CKrString& expression, OdResBufPtr& out)
{
  CKrDocument* document = GetKrDocument();
  if (!document)
    return;
  CKrCommandContextImpl* context = ContextOf(document);
  Fire_lispWillStart(context, expression);
  const bool wanted = context && context->GetCommandStackDepth() > 1 && IsLispResultWanted();
  if (!wanted)
    out = result(OdResBuf::kRtNone);
  if (GetExecutionContext())
    GetExecutionContext()->SetExecutionMode(CKrExecutionContext::kLISP);
  if (CKrLISPKernel* lisp = document->GetLISPProcessor())
  {
    CKrCommandsHistoryImpl::SetCurrentCommand(expression);
    try
    {
      lisp->ExecuteLISP(expression, out, wanted);
    }
    catch (const OdError&)
    {
      out = result(OdResBuf::kRtError);
    }
    CKrCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
  }
  if (out.isNull())
    out = result(OdResBuf::kRtNone);
  if (out->restype() == OdResBuf::kRtCancel)
  {
    out = result(OdResBuf::kRtNone);
    // A cancelled evaluation (Esc, or the program ending) ends the script too.
    CKrScriptEngine* script = document->GetKrScriptEngine();
    if ((script && script->IsActive()) || programEnding())
      ClearBuffer();
    Fire_lispCancelled(context);
  }
  if (GetExecutionContext())
    GetExecutionContext()->SetExecutionMode(CKrExecutionContext::kIdle);
  Fire_lispEnded(context);
}
