/*
 * Creates one object for each dimension, leader, style, property matching and aligning command,
 * ties it to the module and appends it to the caller's list. Nothing is registered here; that is
 * left to the caller.
 */
#include "KrDimensionCommandList.h"

#include "KrAlignCommand.h"
#include "KrDimChainCommands.h"
#include "KrDimStyleCommand.h"
#include "KrDimensionCommands.h"
#include "KrLeaderCommand.h"
#include "KrMatchPropCommand.h"

namespace
{
template <class T>
void add(OdRxModule* module, std::vector<OdEdCommandPtr>& commands)
{
  auto* command = new OdRxObjectImpl<T>();
  command->setModule(module);
  // A new kit object starts with one reference. Attaching hands that one to the smart pointer;
  // adding another would keep the command from ever being freed.
  commands.push_back(OdEdCommandPtr(command, kOdRxObjAttach));
}
} // namespace

void KrAddDimensionCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands)
{
  add<CKrDimLinearCommand>(module, commands);
  add<CKrDimAlignedCommand>(module, commands);
  add<CKrDimRadiusCommand>(module, commands);
  add<CKrDimDiameterCommand>(module, commands);
  add<CKrDimArcCommand>(module, commands);
  add<CKrDimJoggedCommand>(module, commands);
  add<CKrDimAngularCommand>(module, commands);
  add<CKrDimOrdinateCommand>(module, commands);
  add<CKrDimContinueCommand>(module, commands);
  add<CKrDimBaselineCommand>(module, commands);
  add<CKrLeaderCommand>(module, commands);
  add<CKrDimStyleLineCommand>(module, commands);
  add<CKrDimStyleCommand>(module, commands);
  add<CKrMatchPropCommand>(module, commands);
  add<CKrAlignCommand>(module, commands);
}
