// Recording action macros: RECORDMACRO starts recording the drawing's
// actions, STOPMACRO ends it and files them as a new macro under a name
// asked for, which then runs as a command of its own.
#pragma once

#include "KrHostCommands.h"

class CKrRecordMacroCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

class CKrStopMacroCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// A name a macro may have: letters, digits, "-" and "_", at most 31
// characters, not starting with "-" or "_"; an empty text when it may,
// else the reason.
QString KrMacroNameProblem(const QString& name);
