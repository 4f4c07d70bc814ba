// Commands that the command road sends by name: HELP for an empty line with
// no last command, REPEAT, whose presence the road looks for.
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
