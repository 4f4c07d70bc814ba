// The curve commands of the module: drawing ellipses, splines, donuts,
// construction lines and rays, offsetting, breaking, joining and
// lengthening curves, and measuring areas.
#pragma once

#include <kit/EdCommand.h>
#include <kit/RxModule.h>

#include <vector>

// Appends the commands, each owned by the module, to the list.
void KrAddCurveCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands);
