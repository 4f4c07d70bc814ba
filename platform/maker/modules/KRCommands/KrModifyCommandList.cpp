/*
 * Makes one object of each corner, trim, extend, stretch, viewport and grip command and appends
 * them to the caller's list.
 */
#include "KrModifyCommandList.h"

#include "KrCornerCommands.h"
#include "KrGripCommand.h"
#include "KrMviewCommand.h"
#include "KrStretchCommand.h"
#include "KrTrimCommands.h"

namespace
{
template <class T>
OdEdCommandPtr modifyCommand(OdRxModule* module)
{
  // The module is set before the command is handed out. Attaching takes over the reference the new
  // object starts with; adding another would keep the command from ever being freed.
  auto* command = new OdRxObjectImpl<T>();
  command->setModule(module);
  return OdEdCommandPtr(command, kOdRxObjAttach);
}
} // namespace

void KrAddModifyCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands)
{
  for (OdEdCommandPtr command : {modifyCommand<CKrFilletCommand>(module), modifyCommand<CKrChamferCommand>(module),
                                 modifyCommand<CKrTrimCommand>(module), modifyCommand<CKrExtendCommand>(module),
                                 modifyCommand<CKrStretchCommand>(module), modifyCommand<CKrMviewCommand>(module),
                                 modifyCommand<CKrGripCommand>(module)})
    commands.push_back(command);
}
