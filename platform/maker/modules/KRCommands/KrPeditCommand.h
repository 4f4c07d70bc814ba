// PEDIT: edits light-weight polylines.
#pragma once

#include "KrHostCommands.h"

// PEDIT: a polyline (a line or an arc is offered to turn into one; selecting
// several edits them all, Multiple), then Close or Open, Join (lines, arcs
// and polylines whose ends meet), Width (one width for every segment), Fit
// (arcs through the vertices), Spline (a smooth curve through the frame),
// Decurve (straight segments), Undo (the last option taken back) until eXit
// or Enter.
class CKrPeditCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
