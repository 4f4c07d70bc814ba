// OFFSET: parallel copies of curves at a distance or through points.
#pragma once

#include "KrHostCommands.h"

// OFFSET: the distance (OFFSETDIST), or Through, Erase (the source after
// offsetting) and Layer (Current or Source); then objects to offset until
// Enter, each with a point on the side to offset to (or the point to pass
// through); Multiple makes further copies of the same object, each from the
// last one.
class CKrOffsetCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
