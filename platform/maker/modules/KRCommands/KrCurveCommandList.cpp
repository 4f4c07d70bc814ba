#include "KrCurveCommandList.h"

#include "KrAreaCommands.h"
#include "KrCurveDrawCommands.h"
#include "KrCurveEditCommands.h"
#include "KrOffsetCommand.h"

namespace
{
template <class T>
OdEdCommandPtr curveCommand(OdRxModule* module)
{
  auto* command = new OdRxObjectImpl<T>();
  command->setModule(module);
  return OdEdCommandPtr(command, kOdRxObjAttach);
}
} // namespace

void KrAddCurveCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands)
{
  for (OdEdCommandPtr command :
       {curveCommand<CKrEllipseCommand>(module), curveCommand<CKrSplineCommand>(module),
        curveCommand<CKrDonutCommand>(module), curveCommand<CKrXlineCommand>(module),
        curveCommand<CKrRayCommand>(module), curveCommand<CKrOffsetCommand>(module),
        curveCommand<CKrBreakCommand>(module), curveCommand<CKrJoinCommand>(module),
        curveCommand<CKrLengthenCommand>(module), curveCommand<CKrAreaCommand>(module),
        curveCommand<CKrMassPropCommand>(module)})
    commands.push_back(command);
}
