// The commands that cut, join and stretch curves.
#pragma once

#include "KrHostCommands.h"

// BREAK: an object picked at the first break point (or First point asks it
// again), then the second break point; the part between goes (for circles
// and closed polylines the part counter-clockwise, along the path, from the
// first to the second point). The same point twice splits the object in two.
class CKrBreakCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// JOIN: the source object and the objects to join to it, into one: lines on
// one line into a line, arcs of one circle into an arc (or the circle), and
// polylines, lines and arcs that meet end to end into a polyline.
class CKrJoinCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// LENGTHEN: DElta (a length added), Percent (of the length), Total (the new
// length) or DYnamic (the end to a point); then objects to change until
// Enter, each at the end nearest to where it was picked: lines, arcs and
// the end segments of open polylines.
class CKrLengthenCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
