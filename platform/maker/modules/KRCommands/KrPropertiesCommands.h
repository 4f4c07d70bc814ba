// PROPERTIES shows the properties palette, PROPERTIESCLOSE hides it.
#pragma once

#include "KrHostCommands.h"

class CKrPropertiesCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// Deriving from the showing command hands down its flags, so a change to those flags changes this
// command too.
class CKrPropertiesCloseCommand : public CKrPropertiesCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
