// UCS: sets the current user coordinate system of the active space: a new
// origin (typed at the first prompt or by Origin), World, 3point, a turn
// about the Z axis, Previous (the coordinate-system history), and NAmed
// systems saved, restored, deleted and listed.
#pragma once

#include "KrHostCommands.h"

class CKrUcsCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
