// The commands that chain dimensions from the last one (or a selected one):
// continued end to end, or from a common baseline.
#pragma once

#include "KrHostCommands.h"

// DIMCONTINUE: next origins, each dimension starting where the previous one
// ended, on its line; Select takes another dimension to go on from, Undo
// takes the last one back; Enter at the origin selects, Enter there ends.
class CKrDimContinueCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;

protected:
  virtual bool baseline() const { return false; }
};

// DIMBASELINE: as DIMCONTINUE, each dimension from the first origin of the
// base dimension, its line DIMDLI farther out.
class CKrDimBaselineCommand : public CKrDimContinueCommand
{
public:
  OdString globalName() const override;

protected:
  bool baseline() const override { return true; }
};
