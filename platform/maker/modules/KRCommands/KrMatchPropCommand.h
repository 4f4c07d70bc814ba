// MATCHPROP: the properties of one object given to others.
#pragma once

#include "KrHostCommands.h"
#include "KrPropertyMatch.h"

// MATCHPROP: a source object, then the destination objects (a selection,
// Enter ends it); Settings lists the properties taken and turns them on and off.
class CKrMatchPropCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
