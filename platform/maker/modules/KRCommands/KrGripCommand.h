// SNAPGRIP: editing the main selection by the grip a person pressed (the
// main tracker sends it with the grip's point). Its modes come one after
// another, Stretch first, each time Enter or Space is given: Stretch, Move,
// Rotate, Scale, Mirror (KrGripEdit.h); a point ends it with the edit done,
// one undo step. Base point takes another base for the point; eXit and Esc
// end it with nothing changed. The main selection stays selected.
#pragma once

#include "KrHostCommands.h"

class CKrGripCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
