// ALIGN: objects moved (turned, and scaled on request) so that source
// points land on destination points.
#pragma once

#include "KrEditCommands.h"

// ALIGN: the objects, then the first, second and third source and
// destination points (Enter after the first or second pair ends them);
// with two pairs, "Scale objects based on alignment points? [Yes/No] <N>:".
class CKrAlignCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
