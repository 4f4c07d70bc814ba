// The internal command of the status bar's annotation menu.
#pragma once

#include "KrHostCommands.h"

// _ANNOTATIVEINTERNAL: the name of an annotation variable (CANNOSCALE,
// ANNOAUTOSCALE, SELECTIONANNODISPLAY, ANNOALLVISIBLE) and its new value, both
// given as input values; the variable is set through its record, so that its
// checks, undo and notices apply. Other names and refused values change nothing.
class CKrAnnotativeInternalCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
