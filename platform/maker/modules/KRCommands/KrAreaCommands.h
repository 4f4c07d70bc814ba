// The inquiries of areas: AREA of outlines by points or of objects, added
// and taken away, and MASSPROP of regions.
#pragma once

#include "KrHostCommands.h"

// AREA: the corners of an outline until Enter, or Object; Add and Subtract
// keep a total over several outlines and objects. Writes "Area = ...,
// Perimeter = ..." (and the total in Add and Subtract) and sets AREA (the
// last area, or the total) and PERIMETER.
class CKrAreaCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// MASSPROP: the area, perimeter, bounding box, centroid, moments and
// products of inertia, radii of gyration and principal moments of the
// selected regions that hold their boundaries; a message for other objects.
class CKrMassPropCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
