// Commands that the command road sends by name: HELP for an empty line with
// no last command, REPEAT, whose presence the road looks for; UNDEFINE and
// REDEFINE, which hide a built-in command from its name and give it back.
#pragma once

#include "KrHostCommands.h"

// HELP: there is no help viewer; says so on the command line.
class CKrHelpCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// REPEAT: does nothing itself; the road repeats the next command.
class CKrRepeatCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// UNDEFINE: a built-in command's name no longer runs it (a command of the
// name defined in LISP runs instead); "." before the name still runs it.
class CKrUndefineCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// REDEFINE: gives an undefined built-in command its name back.
class CKrRedefineCommand : public CKrUndefineCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
