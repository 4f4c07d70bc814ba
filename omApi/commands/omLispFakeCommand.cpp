#include "omLispFakeCommand.h"

#include <kernel/KrResultCodes.h>

#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

namespace
{
OdSmartPtr<omLispFakeCommand>& registered()
{
  static OdSmartPtr<omLispFakeCommand> command;
  return command;
}
} // namespace

omLispFakeCommand::omLispFakeCommand()
{
  AddFlags(0x800000 | OdEdCommand::kNoUndoRecord);
}

int omLispFakeCommand::Execute(CKrCommandContext*)
{
  m_result = nullptr;
  if (m_evaluate == nullptr)
    return kKrResultError;
  return m_evaluate(m_expression, &m_result) == 1 ? kKrResultNormal : kKrResultError;
}

omLispFakeCommand* omLispFakeCommand::registerCommand(Evaluate evaluate)
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull() || !registered().isNull())
    return registered().get();
  if (!stack->lookupCmd(OdString(L"LispFakeCmd"), 3).isNull())
    return nullptr;
  OdSmartPtr<omLispFakeCommand> command(new OdRxObjectImpl<omLispFakeCommand>(), kOdRxObjAttach);
  try
  {
    stack->addCommand(command.get());
  }
  catch (const OdError&)
  {
    return nullptr;
  }
  command->m_evaluate = evaluate;
  registered() = command;
  return command.get();
}

void omLispFakeCommand::unregisterCommand()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (registered().isNull())
    return;
  try
  {
    if (!stack.isNull())
      stack->removeCmd(registered()->groupName(), registered()->globalName());
  }
  catch (const OdError&)
  {
  }
  registered().release();
}

omLispFakeCommand* omLispFakeCommand::instance() { return registered().get(); }
