// Rectangles and regular polygons as closed light-weight polylines, and the
// inquiry commands that write points, distances and object descriptions
// without changing the drawing.
#pragma once

#include "KrEditCommands.h"
#include "KrHostCommands.h"

// RECTANG: a first corner, then the opposite corner, or Dimensions: the
// length, the width, then a point for the side of the first corner the
// rectangle lies on; or Area: the area and the length (or width). Rotation
// turns the sides of this and the next rectangles about the first corner.
// At the first corner Chamfer (two distances), Fillet (a radius), Width,
// Elevation and Thickness set the corners, line width, height and
// thickness of this and the next rectangles; a zero turns them off.
class CKrRectangCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// POLYGON: the number of sides (POLYSIDES), then a centre with Inscribed or
// Circumscribed and the radius, or Edge and its two end points.
class CKrPolygonCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIST: two points; writes the distance, the angles and the deltas.
class CKrDistCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// ID: one point; writes its coordinates.
class CKrIdCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// LIST: writes the description of each selected object.
class CKrListCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
