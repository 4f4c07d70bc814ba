// The commands that dimension: linear, aligned, radius, diameter, angular
// and ordinate dimensions, each drawn by its block from the current
// dimension style and the drawing's DIM variables.
#pragma once

#include "KrHostCommands.h"

// DIMLINEAR: two extension line origins (or Enter and an object: a line's,
// an arc's or a polyline segment's ends, a circle across), then the line's
// location; Horizontal, Vertical or Rotated fix the direction, else the
// location chooses it; Mtext, Text and Angle set the text.
class CKrDimLinearCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMALIGNED: as DIMLINEAR, the line parallel to the origins.
class CKrDimAlignedCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMRADIUS: a circle or an arc, then the text's location.
class CKrDimRadiusCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMARC: an arc, then the location of the dimension arc; Partial asks
// for the two points of the part measured, Mtext, Text and Angle set the text.
class CKrDimArcCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMJOGGED: a circle or an arc, the overriding centre, the text's location,
// then the jog's.
class CKrDimJoggedCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMDIAMETER: a circle or an arc, then the text's location.
class CKrDimDiameterCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMANGULAR: two lines, an arc, a circle (its centre and the pick, then a
// second point), or Enter and three points (vertex, two ends); then the
// arc's location.
class CKrDimAngularCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DIMORDINATE: a feature, then the leader's end (Xdatum or Ydatum fix the
// datum, else the leader's direction chooses it).
class CKrDimOrdinateCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
