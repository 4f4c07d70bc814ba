// PURGE: records that nothing uses taken out of the drawing.
#pragma once

#include "KrHostCommands.h"

// PURGE: the kind (Blocks, Dimstyles, LAyers, LTypes, STyles or All), the
// names (wildcards, several separated by commas) and whether each is
// verified; unused records of the names are erased, blocks again until the
// blocks they held are used no more. The records a drawing needs stay.
class CKrPurgeCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

class CKrDashPurgeCommand : public CKrPurgeCommand
{
public:
  OdString globalName() const override;
};
