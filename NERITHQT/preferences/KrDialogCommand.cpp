/*
 * Wraps a function as a command of the kit and keeps track of what was registered. Create fills
 * the command, Register adds it to the kit's stack and to a list of its own, and RemoveAll goes
 * through that list to undo it. When the command runs, execute first decides whether a script
 * forbids its dialog.
 */
#include "preferences/KrDialogCommand.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <kit/EdCommandStack.h>
#include <kit/RxObject.h>

#include <QCoreApplication>

#include <vector>

namespace
{
// The smart pointers in this list keep the commands alive until RemoveAll clears it.
std::vector<OdSmartPtr<CKrDialogCommand>>& registered()
{
  static std::vector<OdSmartPtr<CKrDialogCommand>> commands;
  return commands;
}
} // namespace

OdSmartPtr<CKrDialogCommand> CKrDialogCommand::Create(const OdString& name, OdUInt32 flags, Run run, bool opensDialog)
{
  OdSmartPtr<CKrDialogCommand> command = OdRxObjectImpl<CKrDialogCommand>::createObject();
  command->m_name = name;
  command->m_flags = flags;
  command->m_run = std::move(run);
  command->m_bOpensDialog = opensDialog;
  return command;
}

bool CKrDialogCommand::NoDialogWhileScript(const OdString& name)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document || !document->IsScriptActive())
    return false;
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(QCoreApplication::translate("CKrDialogCommand",
                                                         "%1 opens a dialog, which a script does not show.")
                                 .arg(CKrString(name).toQString())),
                   document);
  return true;
}

void CKrDialogCommand::execute(OdEdCommandContext* context)
{
  // The flag is tested first because NoDialogWhileScript also writes its message, which a command
  // without a dialog must not cause.
  if (m_bOpensDialog && NoDialogWhileScript(m_name))
    return;
  if (m_run)
    m_run(context);
}

void CKrDialogCommand::Register(const OdSmartPtr<CKrDialogCommand>& command)
{
  OdEdCommandStackPtr stack = odedRegCmds();
  // Returning before the list is touched keeps it to commands that were handed to the stack.
  if (stack.isNull() || command.isNull())
    return;
  stack->addCommand(command.get());
  registered().push_back(command);
}

void CKrDialogCommand::RemoveAll()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  for (const OdSmartPtr<CKrDialogCommand>& command : registered())
    if (!stack.isNull())
      stack->removeCmd(command->groupName(), command->globalName());
  registered().clear();
}
