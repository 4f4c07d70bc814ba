// MVIEW: viewports on the current sheet. Two corners make one viewport;
// 2, 3 and 4 divide the rectangle (Horizontal or Vertical for 2 and 3);
// Fit takes the sheet's limits (its paper without them) as the rectangle;
// Object clips a viewport by a closed object of the sheet; ON and OFF
// switch viewports.
#pragma once

#include "KrHostCommands.h"

class CKrMviewCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
