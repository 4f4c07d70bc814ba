// The second editor reactor of the hub: at the end of a command it clears the
// pick-first set unless the command keeps it, and puts it back in add mode.
#pragma once

#include <kernel/KrReactors.h>

class CKrGripUpdateReactorImpl : public CKrEditorReactor
{
public:
  void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override;
};
