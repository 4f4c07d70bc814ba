// The block commands: BLOCK and -BLOCK define a block from objects, INSERT
// and -INSERT place a reference of it (its attributes asked for), ATTDEF
// draws an attribute definition and WBLOCK writes a block, objects or the
// whole drawing to a DXF file. All of them ask at the command line.
#pragma once

#include "KrHostCommands.h"

#include <kit/EdCommand.h>

#include <vector>

// BLOCK: a name (one in use asks to be redefined), a base point and the
// objects, which are retained, converted to a reference of the block or
// deleted (Delete by default for -BLOCK, Convert for BLOCK).
class CKrBlockCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;

protected:
  virtual bool convertsByDefault() const { return true; }
};

class CKrDashBlockCommand : public CKrBlockCommand
{
public:
  OdString globalName() const override;

protected:
  bool convertsByDefault() const override { return false; }
};

// INSERT: a block name (or a DXF file to insert as a block), the insertion
// point, the X and Y scale (Corner, XYZ), the rotation, then the attribute
// values (asked when ATTREQ is 1, the defaults taken when it is 0).
class CKrInsertCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

class CKrDashInsertCommand : public CKrInsertCommand
{
public:
  OdString globalName() const override;
};

// ATTDEF: the modes (Invisible, Constant, Verify, Preset), the tag, prompt
// and default value, then the text's start point (Justify, Style), height
// and rotation.
class CKrAttdefCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// WBLOCK: the output file, then a block's name, "=" (the block named as the
// file), "*" (the whole drawing) or Enter (a base point and objects).
class CKrWblockCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

class CKrDashWblockCommand : public CKrWblockCommand
{
public:
  OdString globalName() const override;
};

// Adds the commands of blocks, EXPLODE, ARRAY, PURGE and PEDIT, made for the
// module, to the list.
void KrAddBlockCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands);
