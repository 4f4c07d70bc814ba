// Undo and redo of whole commands. The command road opens one undo mark per
// command; these commands open none, so that they never undo themselves.
#pragma once

#include "KrHostCommands.h"

// U: takes back the last command.
class CKrUCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// UNDO: takes back a number of commands (Enter: one); Mark remembers the
// place, Back takes back every command since the last mark (everything,
// once confirmed, without a mark); BEgin (or Group) and End make the
// commands between them one step; Auto and Control set UNDOCTL.
class CKrUndoCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// REDO: gives back what the last U or UNDO took back; each further REDO
// gives back one more step, until a new command ends the redo steps.
class CKrRedoCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// Lets go of the drawings' undo marks (the module is leaving).
void KrReleaseUndoStates();
