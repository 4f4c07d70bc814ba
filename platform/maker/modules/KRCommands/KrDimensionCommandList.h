// The dimension, leader, dimension style, MATCHPROP and ALIGN commands, made
// for the commands module's list.
#pragma once

#include <kit/EdCommand.h>

#include <vector>

void KrAddDimensionCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands);
