// Leaders: an arrowed line from a feature to its note.
#pragma once

#include "KrHostCommands.h"

// LEADER: a start point and next points; Format (Spline, STraight, Arrow,
// None) sets the path and the arrow, Undo takes the last point back, and
// Annotation (or Enter) ends with the note: lines of text, as an MTEXT
// beside the last point, or no note (None).
class CKrLeaderCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
