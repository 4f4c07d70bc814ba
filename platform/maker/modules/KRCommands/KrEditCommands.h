// The commands that edit a selection: erase, move, copy, rotate, scale and
// mirror. Each takes the pick-first selection when PICKFIRST allows, else
// asks for objects until Enter; the command processor's undo mark holds all
// the changes of one run.
#pragma once

#include "KrHostCommands.h"

// The base of the editing commands: the pick-first flag and the selection.
class CKrEditCommand : public CKrHostCommand
{
public:
  OdUInt32 flags() const override;
};

// ERASE: the selected objects are erased.
class CKrEraseCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// MOVE: a base point, then a second point (Enter: the base point is the offset).
class CKrMoveCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// COPY: a base point, then second points until Enter (Multiple, the
// default) or one copy (Single, or COPYMODE 1).
class CKrCopyCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// ROTATE: a base point, then the angle (or Reference: a reference angle,
// then the new angle).
class CKrRotateCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// SCALE: a base point, then a factor (or Reference: a reference length,
// then the new length).
class CKrScaleCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// MIRROR: two points of the mirror line, then whether to erase the source
// objects (No by default). Under MIRRTEXT 0 texts stay readable.
class CKrMirrorCommand : public CKrEditCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DROPGEOMETRY: the drop of objects dragged out of a drawing. It is sent by
// the document window with the temporary drawing, the drop point, the drop
// action (MOVE, COPY) and the token of the pending drop. A drag of this
// process into its own drawing moves (MOVE) or copies the source objects;
// any other drop inserts the temporary drawing's objects, its INSBASE at the
// drop point.
class CKrDropGeometryCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
