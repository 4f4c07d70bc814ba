// Dimension styles at the command line.
#pragma once

#include "KrHostCommands.h"

// -DIMSTYLE: Save the current settings as a style (and make it current),
// Restore a style (by name, ? to list, Enter to take a dimension's),
// STatus lists the DIM variables, Variables lists a style's values,
// Apply gives selected dimensions the current settings, ? lists styles.
class CKrDimStyleLineCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMSTYLE: the same prompts (the program has no style dialog).
class CKrDimStyleCommand : public CKrDimStyleLineCommand
{
public:
  OdString globalName() const override;
};
