// The commands that draw curves other than lines, circles and arcs:
// ellipses and elliptical arcs, splines through fit points, donuts,
// construction lines and rays.
#pragma once

#include "KrHostCommands.h"

// ELLIPSE: the two ends of one axis, or its Center and one end, then the
// distance to the other axis or the Rotation about the first; Arc then asks
// the start and end angles from the first axis.
class CKrEllipseCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// SPLINE: fit points until Enter (then the start and end tangents, Enter
// leaving an end free) or Close (then one tangent); Fit tolerance sets how
// near the curve passes the points.
class CKrSplineCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DONUT: the inside and outside diameters (DONUTID, DONUTOD), then centres
// until Enter, each a closed polyline of two half circles with the ring's width.
class CKrDonutCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// XLINE: a point, then through points, each an infinite line; or Hor, Ver,
// Ang (an angle) and through points; Bisect (a vertex, a start point, end
// points); Offset (a distance or Through, then a line and a side).
class CKrXlineCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// RAY: a start point, then through points, each a half-line from the start.
class CKrRayCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
