// The commands that show and plot sheets: PREVIEW and PLOT.
#pragma once

#include "KrHostCommands.h"

// PREVIEW: the print preview of the current sheet, through the preview
// dialog the host has registered. Print in it plots the sheet: to the
// printer chosen in the print dialog, or, when the questions are typed or
// no printer is known, to a PDF file named at a prompt. A preview changes
// nothing in the drawing: it is no undo step and leaves the drawing as
// changed or unchanged as it was.
class CKrPreviewCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// PLOT: plots a sheet to a PDF file; asks for the sheet's name (Enter: the
// current sheet) and the file's name, so that scripts give both as arguments.
class CKrPlotCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
