// PAGESETUP: the page of the current layout, asked for in four steps: the
// paper (a standard size), its orientation, the plot scale and the area
// plotted. Each step offers the layout's current choice; Enter keeps it.
#pragma once

#include "KrHostCommands.h"

class CKrPageSetupCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
