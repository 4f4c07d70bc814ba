// The commands that draw: lines, circles, arcs, polylines and points, each
// entity in the current space with the drawing's current properties.
#pragma once

#include "KrHostCommands.h"

#include <kit/GePoint3d.h>

// LINE: a first point, then next points until Enter; each segment is a line
// of its own. Undo takes the last segment back, Close joins the last point
// to the first and ends.
class CKrLineCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// CIRCLE: centre and radius (or Diameter), or a circle through 3P, or on the
// diameter between 2P. The radius offered is the last one (CIRCLERAD).
class CKrCircleCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// ARC: through start, second and end point; or start, Center, end; or
// start, End, center; or Center, start, end. The centre forms run
// counter-clockwise from the start.
class CKrArcCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// PLINE: a start point, then next points until Enter, as one polyline; Undo
// takes the last vertex back, Close closes it and ends.
class CKrPlineCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// POINT: a point entity at the point given.
class CKrPointCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// The circle through three points in the plane of z = a.z, as (centre,
// radius); false for points on one line.
bool KrCircleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                     double& radius);
