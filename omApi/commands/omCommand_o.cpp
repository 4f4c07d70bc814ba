// Add-in commands: the API object and its host command.
#include "omCommand_o.h"

#include <kernel/KrResultCodes.h>

#include <kit/EdCommandStack.h>

#include <om/omEvents.h>

#include "base/omDispatchGuard.h"

omKrCommand::omKrCommand(const QString& globalName, const QString& localName, omCommand_o* owner)
    : m_global(globalName.toStdWString().c_str()), m_local(localName.toStdWString().c_str()), m_owner(owner)
{
  AddFlags(0x40000002);
}

int omKrCommand::Execute(CKrCommandContext*)
{
  if (m_owner == nullptr)
    return kKrResultError;
  // Holds the host command and the command object while the hooks run: a
  // hook may remove this very command.
  OdSmartPtr<omKrCommand> self(this);
  omDispatchGuard dispatch;
  if (omCommandEvents* sink = m_owner->sink())
    sink->ExecuteNotify();
  return kKrResultNone;
}

omCommand_o::omCommand_o(const QString& identifier, const QString& commandName, const QString& global)
    : apiId(identifier), name(commandName), globalName(global)
{
}

omCommand_o::~omCommand_o()
{
  if (m_host.get() != nullptr)
    m_host->forgetOwner();
}

bool omCommand_o::registerHostCommand()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull())
    return false;
  const QString global = globalName.isEmpty() ? name : globalName;
  OdSmartPtr<omKrCommand> command(new OdRxObjectImpl<omKrCommand>(global, name, this), kOdRxObjAttach);
  try {
    stack->addCommand(command.get());
  } catch (const OdError&) {
    command->forgetOwner();
    return false;
  }
  m_host = command;
  return true;
}

void omCommand_o::unregisterHostCommand()
{
  if (m_host.get() == nullptr)
    return;
  OdEdCommandStackPtr stack = odedRegCmds();
  if (!stack.isNull())
    stack->removeCmd(m_host->groupName(), m_host->globalName());
  m_host->forgetOwner();
  m_host.release();
}

int omCommand_o::IsSame(omCommand* other)
{
  omCommand_o* command = dynamic_cast<omCommand_o*>(other);
  return command != nullptr && command->name.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
}

int omCommand_o::RegisterEvents(omCommandEvents* sink)
{
  m_sink = sink;
  return 1;
}

int omCommand_o::UnRegisterEvents(omCommandEvents* sink)
{
  // The interface object that goes takes its sink along.
  if (sink == m_sink)
    m_sink = nullptr;
  return 0;
}

int omCommand_o::GetApiID(QString* identifier)
{
  if (identifier == nullptr)
    return 0;
  *identifier = apiId;
  return 1;
}

int omCommand_o::GetName(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = name;
  return 1;
}

int omCommand_o::get_LastError(omRunCommandError_e* error)
{
  if (error == nullptr)
    return 0;
  *error = m_lastError;
  return 1;
}

int omCommand_o::put_LastError(omRunCommandError_e error)
{
  m_lastError = error;
  return 1;
}

int omCommand_o::GetGlobalName(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = globalName;
  return 1;
}
