/*
 * Connects a document with its LISP interpreter in both directions. Expressions enter through
 * KrEvaluateLISP or a LISP command and reach ExecuteLISP, which passes them to the interpreter;
 * while it computes, the interpreter calls back for variables, commands, files, output and the Esc
 * check. InitializeLISP must come first, since without an interpreter ExecuteLISP does nothing.
 * The outermost evaluation owns the break watch, which nested evaluations share and UserBreak
 * reads. Commands defined in LISP live in a stack group named after the document, which the
 * destructor removes.
 */
#include "commandline/KrLISPKernelImpl.h"

#include "commandline/KrCommandParser.h"
#include "commandline/KrLISPCommand.h"
#include "commandline/KrLISPModule.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrLISP.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSetVarValidator.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUserIO.h>

#include <kit/DbHostAppServices.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>

namespace
{
// Set through SetModule, it takes precedence over the hub's module; null goes back to the hub's.
CKrLISPModule* g_module = nullptr;

// Command names are compared in this form: " foo " becomes "FOO". The name must not be null, and
// one of blanks only comes out empty, which the callers refuse.
CKrString upper(const wchar_t* name)
{
  CKrString text(name);
  text.makeUpper();
  return text.trim();
}

bool isUserInput(QEvent::Type type)
{
  switch (type)
  {
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut: return true;
  default: return false;
  }
}
} // namespace

CKrLISPBreakWatch::~CKrLISPBreakWatch()
{
  // Keys go out in the order they came in. The QPointer is null when the receiver has been deleted
  // meanwhile, and that key is dropped. postEvent takes ownership of the event, hence the release.
  for (auto& held : m_heldKeys)
    if (held.first)
      QCoreApplication::postEvent(held.first, held.second.release());
}

bool CKrLISPBreakWatch::eventFilter(QObject* watched, QEvent* event)
{
  if (!isUserInput(event->type()) || (m_promptWaiting && m_promptWaiting()))
    return false;
  // A modal dialog that the evaluation shows (a dialog of a dialog file, a
  // message box) takes its own input.
  if (QApplication::activeModalWidget())
    return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
  {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape)
    {
      // Only the press asks for a break; the release is swallowed without effect. Once set, the
      // flag stays until Clear.
      m_break = m_break || type == QEvent::KeyPress;
      return true;
    }
    // Held for the object that saw it first: taken here, it goes no further.
    if (watched && m_heldKeys.size() < 256)
    {
      // A copy is kept because the event passed in is not ours to hold after this call. Once 256
      // keys are held, further ones are dropped.
      m_heldKeys.emplace_back(QPointer<QObject>(watched),
                              std::make_unique<QKeyEvent>(type, key->key(), key->modifiers(), key->nativeScanCode(),
                                                          key->nativeVirtualKey(), key->nativeModifiers(),
                                                          key->text(), key->isAutoRepeat(), key->count()));
    }
  }
  // Consumes the remaining user input, including the keys just held; otherwise their receivers
  // would act on them now and again when they are posted.
  return true;
}

void CKrLISPKernelImpl::SetModule(CKrLISPModule* module) { g_module = module; }

CKrLISPModule* CKrLISPKernelImpl::Module()
{
  if (g_module)
    return g_module;
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrLISPModule() : nullptr;
}

CKrLISPKernelImpl::CKrLISPKernelImpl(CKrDocument* document) : m_pDocument(document) {}

CKrLISPKernelImpl::~CKrLISPKernelImpl()
{
  // The document's LISP commands go with it: nothing may reach this host
  // afterwards, nor a later document that gets the same address.
  try
  {
    // The group name is built from the document's address, so this has to happen while the host
    // still knows its document. An error of the kit is swallowed, as an exception leaving a
    // destructor would end the program.
    OdEdCommandStackPtr stack = m_pDocument ? odedRegCmds() : OdEdCommandStackPtr();
    if (!stack.isNull())
      stack->removeGroup(CKrLISPCommand::GetLISPGroupName(m_pDocument).toOdString());
  }
  catch (const OdError&)
  {
  }
  // The interpreter goes back only to the module that made it. The pointers are compared before
  // the call, so a maker that is no longer the current module is not touched.
  if (m_pLISP && m_pMadeBy && m_pMadeBy == Module())
    m_pMadeBy->ReleaseKrLISP(m_pLISP);
  m_pLISP = nullptr;
}

void CKrLISPKernelImpl::InitializeLISP(CKrAPI* api)
{
  // The API pointer is replaced on each call, even when the interpreter stays.
  m_pAPI = api;
  if (m_pLISP)
    return; // a further drawing keeps the document's interpreter
  CKrLISPModule* module = Module();
  m_pLISP = module ? module->CreateKrLISP() : nullptr;
  if (m_pLISP)
  {
    m_pMadeBy = module;
    m_pLISP->Initialize(this);
  }
}

void CKrLISPKernelImpl::RunStartup()
{
  if (m_pLISP)
    m_pLISP->RunStartup();
}

void CKrLISPKernelImpl::UninitializeLISP()
{
  // Shutdown leaves m_pLISP set; the interpreter is released in the destructor.
  if (m_pLISP)
    m_pLISP->Shutdown();
}

void CKrLISPKernelImpl::ExecuteLISP(const CKrString& expression, OdResBufPtr& result, bool resultWanted)
{
  // Without an interpreter neither result nor the last outcome changes.
  if (!m_pLISP)
    return;
  // The outermost evaluation watches for Esc.
  const bool outermost = m_evaluating++ == 0;
  // The count was 0 before the outermost evaluation. A nested one finds 1 or more and uses the
  // watch and the poll clock that are already there.
  if (outermost)
  {
    m_pBreakWatch = std::make_unique<CKrLISPBreakWatch>([this]() {
      CKrUserIO* io = GetKrUserIO();
      return io && io->IsPending();
    });
    if (QCoreApplication* application = QCoreApplication::instance())
      application->installEventFilter(m_pBreakWatch.get());
    m_lastPoll.start();
  }
  // Undoes the count and the watch also when Evaluate throws. Destroying the watch takes it off
  // the application and posts the held keys, so this must wait for the outermost evaluation to
  // end.
  struct Leave
  {
    CKrLISPKernelImpl& host;
    bool outermost;
    ~Leave()
    {
      --host.m_evaluating;
      if (outermost)
        host.m_pBreakWatch.reset();
    }
  } leave{*this, outermost};
  m_pLISP->Evaluate(expression, result, resultWanted);
  // Kept because a caller such as CKrLISPCommand may get only the parser's result, which can
  // differ from the interpreter's own.
  m_lastOutcome = result.isNull() ? OdResBuf::kRtNone : result->restype();
}

bool CKrLISPKernelImpl::UserBreak()
{
  // A termination signal ends the evaluation as Esc does; the event loop then ends the program.
  if (CKrCommandParser::IsProgramEnding())
    return true;
  // A prompt's own loop may have taken the key meanwhile; the watch sees it too.
  if (m_lastPoll.isValid() && m_lastPoll.elapsed() < 50)
    return m_pBreakWatch && m_pBreakWatch->IsBreakRequested();
  m_lastPoll.restart();
  // Without this the key press would stay in the queue during a long evaluation and never reach
  // the watch. It also lets other handlers run in the middle of the evaluation.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  bool requested = false;
  if (m_pBreakWatch && m_pBreakWatch->IsBreakRequested())
  {
    // Cleared once it is reported here, so that one Esc does not break again at the next poll.
    m_pBreakWatch->Clear();
    requested = true;
  }
  // The hub is asked first in the expression, so its userBreak is called even when the watch has
  // already seen Esc.
  if (CKrSystemServices* hub = GetKrSystemServices())
    requested = hub->userBreak() || requested;
  return requested;
}

OdEdCommandPtr CKrLISPKernelImpl::FindLISPCommand(const CKrString& name) const
{
  try
  {
    OdEdCommandStackPtr stack = odedRegCmds();
    if (stack.isNull())
      return OdEdCommandPtr();
    // The search is limited to this document's group, so a built-in command or another document's
    // definition with the same name is not found.
    return stack->lookupCmd(name.toOdString(), OdEdCommandStack::kGlobalAndLocalNames,
                            CKrLISPCommand::GetLISPGroupName(m_pDocument).toOdString());
  }
  catch (const OdError&)
  {
    return OdEdCommandPtr();
  }
}

int CKrLISPKernelImpl::ZPCCO_RegisterCmd(const wchar_t* name, short type)
{
  if (!name)
    return -1;
  const CKrString key = upper(name);
  if (key.isEmpty())
    return -1;
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull())
    return -1;
  const CKrString group = CKrLISPCommand::GetLISPGroupName(m_pDocument);
  // Defining a command again replaces it: the old entry is removed first, so the group keeps one
  // command for each name.
  if (!FindLISPCommand(key).isNull())
    stack->removeCmd(group.toOdString(), key.toOdString());
  stack->addCommand(CKrLISPCommand::createObject(key, type, this).get());
  return 0;
}

int CKrLISPKernelImpl::ZPCCO_UnregisterCmd(const wchar_t* name)
{
  if (!name)
    return -1;
  const CKrString key = upper(name);
  if (key.isEmpty())
    return -1;
  OdEdCommandPtr command = FindLISPCommand(key);
  if (command.isNull())
    return -1;
  odedRegCmds()->removeCmd(command->groupName(), command->globalName());
  return 0;
}

int CKrLISPKernelImpl::ZPCCO_SetCommandState(const wchar_t* name, int state)
{
  if (!name || CKrString(name).trim().isEmpty())
    return -1;
  // Unlike FindLISPCommand this names no group, so the commands of other groups can be undefined
  // and restored as well.
  OdEdCommandStackPtr stack = odedRegCmds();
  // An undefined command is found too, so that it can be defined again.
  OdEdCommandPtr command = stack.isNull() ? OdEdCommandPtr()
                                          : stack->lookupCmd(OdString(name), OdEdCommandStack::kGlobalAndLocalNames |
                                                                                 OdEdCommandStack::kUndefinedToo);
  if (command.isNull())
    return -1;
  // 0 undefines the command, 1 defines it again; another state changes nothing.
  if (state == 0 || state == 1)
    command->undefine(state == 0);
  // Tells that the command was found, not that its state changed: state 7 also returns 1.
  return 1;
}

int CKrLISPKernelImpl::ZPCCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile, const wchar_t* helpKey)
{
  if (!name)
    return -1;
  const CKrString key = upper(name);
  if (key.isEmpty())
    return -1;
  OdEdCommandPtr command = FindLISPCommand(key);
  if (auto* lisp = dynamic_cast<CKrLISPCommand*>(command.get()))
    lisp->SetHelpInfo(CKrString(helpFile ? helpFile : L""), CKrString(helpKey ? helpKey : L""));
  return -1;
}

void* CKrLISPKernelImpl::LoadLib(const wchar_t* name)
{
  return name ? CKrLISPModule::LoadLibraryInternal(CKrString(name)) : nullptr;
}

int CKrLISPKernelImpl::GetZPCERRNO()
{
  // Without a document or drawing the answer is the fixed value 74.
  if (!m_pDocument || m_pDocument->GetKrDatabase().isNull())
    return 74;
  return m_pDocument->GetKrDatabase()->getERRNO();
}

// ERRNO is read-only to SETVAR: the program writes it through the drawing.
void CKrLISPKernelImpl::SetZPCERRNO(int value)
{
  if (!m_pDocument || m_pDocument->GetKrDatabase().isNull())
    return;
  // The drawing takes a short, so value has to lie between -32768 and 32767.
  m_pDocument->GetKrDatabase()->setERRNO(static_cast<short>(value));
}

CKrUserIO* CKrLISPKernelImpl::GetKrUserIO() { return m_pDocument ? m_pDocument->GetKrUserIO() : nullptr; }

void CKrLISPKernelImpl::Write(const CKrString& plain)
{
  // the command line shows rich text: what LISP prints stands as printed
  // (an entity name's angle brackets, an ampersand)
  CKrString text(plain);
  text.EncodeHTML();
  // Without a prompt interface the text goes to the hub, which is told the document; with neither,
  // it is dropped.
  if (CKrUserIO* io = GetKrUserIO())
    io->Write(text);
  else if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(text, m_pDocument);
}

int CKrLISPKernelImpl::Menucmd(const CKrString& request, CKrString& reply)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  if (!ui || request.isEmpty())
    return kKrResultError;
  return ui->Menucmd(request, reply);
}

OdResBufPtr CKrLISPKernelImpl::SendCommand(const OdResBufPtr& chain)
{
  if (!m_pDocument)
    return OdResBufPtr();
  // A program's points are in the current coordinate system.
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bUCS = true;
  return KrSendCommand(true, m_pDocument, &options, chain);
}

namespace
{
// The type mapping of a variable that stores an object but shows a name
// (CTAB: the current layout); null for the others.
OdSysVarMapTypeFn nameMapping(const CKrString& name)
{
  OdSysVarInfoPtr info = odSysVarLookup(name.toOdString());
  return info.isNull() ? nullptr : info->m_pMapTypeFn;
}
} // namespace

// A variable that stores an object reads as its name.
bool CKrLISPKernelImpl::GetVariable(const CKrString& name, OdResBufPtr& value)
{
  if (!m_pDocument)
    return false;
  try
  {
    OdDbDatabase* database = m_pDocument->GetKrDatabase().get();
    value = odSysVarGet(database, name.toOdString());
    const OdSysVarMapTypeFn mapping = nameMapping(name);
    // Mapping with 0 turns the stored object into its name inside value itself. Text and type 290
    // need no conversion and are left alone. A failed mapping makes the read fail, so the caller
    // is not told to use an unconverted object.
    if (!value.isNull() && mapping && value->restype() != OdResBuf::kRtString && value->restype() != 290 &&
        mapping(database, value.get(), 0) != eOk)
      return false;
    return !value.isNull();
  }
  catch (const OdError&)
  {
    return false;
  }
}

// A variable that stores an object is set by its name.
bool CKrLISPKernelImpl::SetVariable(const CKrString& name, const OdResBuf* given, CKrString* reason)
{
  if (!m_pDocument)
    return false;
  OdDbDatabase* database = m_pDocument->GetKrDatabase().get();
  OdResBufPtr stored;
  const OdSysVarMapTypeFn mapping = nameMapping(name);
  // Only text given for a mapped variable needs converting; anything else goes to the validator as
  // it is.
  if (mapping && given && given->restype() == OdResBuf::kRtString)
  {
    try
    {
      // The current value is read just for its type, which tells whether the variable stores an
      // object. If it cannot be read, the given text is used unconverted.
      stored = odSysVarGet(database, name.toOdString());
    }
    catch (const OdError&)
    {
      stored.release();
    }
    if (!stored.isNull() && stored->restype() != OdResBuf::kRtString && stored->restype() != 290)
    {
      // The mapping rewrites its buffer in place, here with 1 for name to object, so it works on a
      // copy and the caller's buffer stays as given.
      stored = OdResBuf::newRb(OdResBuf::kRtString, given->getString());
      if (mapping(database, stored.get(), 1) != eOk)
      {
        if (reason)
          *reason = CKrString(L"no such name");
        return false;
      }
    }
    else
      stored.release();
  }
  // A plain pointer into stored or given, so stored has to live until the variable is set. The
  // validator thus checks the converted object, not the name.
  const OdResBuf* value = stored.isNull() ? given : stored.get();
  QString why;
  if (!CKrSetVarValidator::GetValidator()->IsValid(name.toOdString(), value, database, &why))
  {
    if (reason)
      *reason = CKrString(why);
    return false;
  }
  try
  {
    odSysVarSet(m_pDocument->GetKrDatabase().get(), name.toOdString(), value);
    return true;
  }
  catch (const OdError& error)
  {
    if (reason)
      *reason = CKrString(error.description());
    return false;
  }
}

CKrString CKrLISPKernelImpl::FindFile(const CKrString& name)
{
  // An absolute path is not searched for: it comes back unchanged if it exists and empty if not.
  if (QFileInfo(name.toQString()).isAbsolute())
    return QFileInfo::exists(name.toQString()) ? name : CKrString();
  OdDbDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  OdDbHostAppServices* services = database ? database->appServices() : nullptr;
  if (!services)
    return CKrString();
  // An error of the kit during the search counts as not found, which callers see as an empty
  // string.
  try
  {
    return CKrString(services->findFile(name.toOdString(), database));
  }
  catch (const OdError&)
  {
    return CKrString();
  }
}

CKrString CKrLISPKernelImpl::FindCodeFile(const CKrString& name)
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->FindCodeFile(name, false) : CKrString();
}

OdResBufPtr KrEvaluateLISP(CKrDocument* document, const CKrString& expression, bool resultWanted)
{
  CKrLISPKernel* host = document ? document->GetLISPProcessor() : nullptr;
  // Null means that nothing could be evaluated. An evaluation that leaves no value gives a kRtNone
  // buffer below instead, so callers can tell the two apart.
  if (!host || !host->GetKrLisp())
    return OdResBufPtr();
  OdResBufPtr result;
  host->ExecuteLISP(expression, result, resultWanted);
  if (result.isNull())
    result = OdResBuf::newRb(OdResBuf::kRtNone);
  return result;
}
