// The commands that round and bevel corners.
#pragma once

#include "KrHostCommands.h"

// FILLET: two objects (lines, arcs, circles, or two adjacent segments of a
// polyline), each picked on the part that stays, rounded by an arc of the
// radius (FILLETRAD; 0 trims or extends them to their corner). Polyline:
// every corner of a polyline; Radius; Trim: whether the objects are
// trimmed (TRIMMODE); Multiple: corners until Enter.
class CKrFilletCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// CHAMFER: two lines (or adjacent polyline segments) bevelled by a line
// that cuts the first at the first distance from the corner and the second
// at the second (CHAMFERA, CHAMFERB), or at a length and an angle.
// Polyline, Distance, Angle, Trim, mEthod (Distance or Angle), Multiple.
class CKrChamferCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
