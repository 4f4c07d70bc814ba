// EXPLODE and ARRAY: objects broken into their parts, objects repeated in
// rows and columns or about a centre.
#pragma once

#include "KrHostCommands.h"

// EXPLODE: each selected polyline becomes its lines and arcs, a block
// reference (an associative array among them) the block's entities in
// place, a dimension its block's entities. The parts join the object's
// owner; objects that do not explode are counted and left.
class CKrExplodeCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// ARRAY: the objects, then Rectangular (rows, columns, their spacings, the
// angle) or Polar (centre, number of items, fill angle, rotation of the
// items). An associative array is one reference of an anonymous block
// holding the items (EXPLODE gives them back); ASsociative at the type
// prompt switches it, starting from ARRAYASSOCIATIVITY.
class CKrArrayCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

class CKrDashArrayCommand : public CKrArrayCommand
{
public:
  OdString globalName() const override;
};
