// System variables set by command: SETVAR, and a variable's name typed as a
// command, which the command stack's unknown-command notice turns into a
// command of its own.
#pragma once

#include "KrHostCommands.h"

#include <kit/EdCommandStack.h>

// SETVAR: a variable's name, then its new value.
class CKrSetVarCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// The command a variable's name stands for: "Enter new value for NAME
// <current>:", Enter keeps the value; a variable without setter is read only.
class CKrSysVarCommand : public OdEdCommand
{
public:
  static const OdChar* const kGroupName;

  void init(const OdString& name, OdRxModule* module);
  OdString groupName() const override;
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
  OdRxModule* module() const override { return m_module; }

private:
  OdString m_name;
  OdRxModule* m_module = nullptr;
};

// Offers the command of a system variable for a name the stack does not know.
class CKrSysVarCommandReactor : public OdEdCommandStackReactor
{
public:
  void setModule(OdRxModule* module) { m_module = module; }
  OdEdCommandPtr unknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx) override;

private:
  OdRxModule* m_module = nullptr;
};
