// The commands that show and plot sheets: PREVIEW and PLOT.
#pragma once

#include "KrHostCommands.h"

// PREVIEW: the print preview of the current sheet, through the preview
// dialog the host has registered. Print in it plots the sheet: to the
// printer chosen in the print dialog, or, when the questions are typed or
// no printer is known, to a PDF file named at a prompt.
class CKrPreviewCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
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
