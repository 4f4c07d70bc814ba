// HATCH: a hatch bounded by the areas round internal points (with their
// islands) or by selected objects, filled with a pattern (predefined,
// custom or user-defined), a solid fill or a gradient; associative to its
// boundary objects unless turned off. One undo step.
#pragma once

#include "KrHostCommands.h"

class CKrHatchCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
