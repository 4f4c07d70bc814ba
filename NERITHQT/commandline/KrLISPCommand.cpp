/*
 * Lets a LISP function C:NAME run as a command of the command stack. The stack calls execute,
 * which opens an undo step and turns the result code of Execute into an exception. Execute finds
 * the definition that belongs to the running document, evaluates it through a parser or else
 * directly through the host, and reads the outcome. A command holds a plain pointer to its host,
 * so it must leave the stack before the host is destroyed; the host's destructor removes the whole
 * group for that reason.
 */
#include "commandline/KrLISPCommand.h"

#include "commandline/KrLISPKernelImpl.h"
#include "commandline/KrUndoStep.h"
#include "documents/KrCommandContextImpl.h"

#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrUserIO.h>

#include <kit/OdError.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <new>

OdSmartPtr<CKrLISPCommand> CKrLISPCommand::createObject(const CKrString& name, short type, CKrLISPKernelImpl* host)
{
  OdSmartPtr<CKrLISPCommand> command = OdRxObjectImpl<CKrLISPCommand>::createObject();
  if (command.isNull())
    throw std::bad_alloc();
  command->m_type = type;
  command->m_name = name;
  command->m_name.makeUpper();
  command->m_pHost = host;
  return command;
}

CKrString CKrLISPCommand::GetLISPGroupName(const CKrDocument* document)
{
  // The document's address in hexadecimal makes the name: a document at 0x1a2b gives LISP_1a2b, a
  // null one LISP_0. A later document at the same address would get the same name.
  return CKrString(QStringLiteral("LISP_%1").arg(reinterpret_cast<quintptr>(document), 0, 16));
}

OdString CKrLISPCommand::groupName() const
{
  return GetLISPGroupName(m_pHost ? m_pHost->GetDocument() : nullptr).toOdString();
}

int CKrLISPCommand::Execute(OdEdCommandContext* pCmdCtx)
{
  // The command stack finds a name in any document's group: a command typed
  // in another document runs that document's own definition, if it has one.
  auto* context = dynamic_cast<CKrCommandContextImpl*>(pCmdCtx);
  CKrDocument* running = context ? context->GetKrDocument() : nullptr;
  if (running && m_pHost && running != m_pHost->GetDocument())
  {
    auto* other = dynamic_cast<CKrLISPKernelImpl*>(running->GetLISPProcessor());
    OdEdCommandPtr own = other ? other->FindLISPCommand(m_name) : OdEdCommandPtr();
    auto* ownCommand = dynamic_cast<CKrLISPCommand*>(own.get());
    // The test against this keeps the call below from recursing without end.
    if (!ownCommand || ownCommand == this)
    {
      if (CKrUserIO* io = running->GetKrUserIO())
        io->Write(CKrString(QCoreApplication::translate("CKrLISPCommand", "Unrecognized command %1.")
                                .arg(m_name.toQString())));
      return OdResBuf::kRtError;
    }
    return ownCommand->Execute(pCmdCtx);
  }
  CKrDocument* document = m_pHost ? m_pHost->GetDocument() : nullptr;
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  CKrExpressionParser* parser = io ? io->GetParameterParser() : nullptr;
  if (!parser)
    if (CKrExecutionContext* active = CKrExecutionContext::GetActiveKrExecutionContext())
      parser = active->GetKrExpressionParser();
  const CKrString expression(L"(C:" + m_name.str() + L") ");
  OdResBufPtr out;
  // Drops the outcome of an earlier evaluation, which would otherwise be read as this command's
  // result further down.
  if (m_pHost)
    m_pHost->ClearLastOutcome();
  if (parser)
  {
    // The parser is shared with whatever is already using it, so its setting is put back after the
    // run.
    const bool wanted = parser->IsLispResultWanted();
    parser->SetLispResultWanted(false);
    parser->ProcessToken(OdResBuf::newRb(OdResBuf::kRtString, expression.toOdString()), out);
    parser->SetLispResultWanted(wanted);
  }
  else if (m_pHost)
    m_pHost->ExecuteLISP(expression, out, false);
  const int outcome = !out.isNull() ? out->restype() : OdResBuf::kRtNone;
  // Both sources are checked, because a cancel or error inside LISP need not show in what the
  // parser hands back. An error takes precedence over a cancel.
  if (outcome == OdResBuf::kRtError || (m_pHost && m_pHost->LastOutcome() == OdResBuf::kRtError))
    return OdResBuf::kRtError;
  if (outcome == OdResBuf::kRtCancel || (m_pHost && m_pHost->LastOutcome() == OdResBuf::kRtCancel))
    return OdResBuf::kRtCancel;
  return OdResBuf::kRtNorm;
}

void CKrLISPCommand::execute(OdEdCommandContext* pCmdCtx)
{
  int result = OdResBuf::kRtNorm;
  {
    auto* context = dynamic_cast<CKrCommandContextImpl*>(pCmdCtx);
    // A command defined in LISP is one undo step, as a built-in command is.
    const CKrUndoStep step(context ? context->GetKrDocument() : nullptr, m_name);
    // The step ends with this block, before either throw below, so a cancelled or failed command
    // has closed its undo step too.
    result = Execute(pCmdCtx);
  }
  if (result == OdResBuf::kRtCancel)
    throw OdEdCancel();
  if (result == OdResBuf::kRtError)
    throw OdError(eInvalidInput);
}

void CKrLISPCommand::Help()
{
  // The help key is not used: the help opens at its first page.
  if (!m_helpFile.isEmpty())
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpFile.toQString()));
}
