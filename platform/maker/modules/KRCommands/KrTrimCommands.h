// The commands that cut curves at edges and run them on to edges.
#pragma once

#include "KrHostCommands.h"

// TRIM: cutting edges (Enter: every object of the space), then the objects
// to trim, each at the part picked, until Enter: the part between the
// nearest edges on either side goes. Fence and Crossing trim every object
// the fence or window meets; Edge sets whether edges count as extended
// (EDGEMODE).
class CKrTrimCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// EXTEND: boundary edges (Enter: every object), then the objects to
// extend, each at the end nearest the pick, to the first edge ahead, until
// Enter; Fence, Crossing and Edge as for TRIM.
class CKrExtendCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
