// EDITSCALELIST: edits the list of annotation and viewport scales offered to
// the user, in a dialog or, when questions are typed, at the command line;
// a changed list is offered at once and written to the user's scale file.
#pragma once

#include "KrHostCommands.h"

class CKrEditScaleListCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
