// The corner, trim, extend, stretch and viewport commands of the module.
#pragma once

#include <kit/EdCommand.h>
#include <kit/RxModule.h>

#include <vector>

// Appends the commands, each owned by the module, to the list.
void KrAddModifyCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands);
