// Commands that the application itself sends: leaving the application and
// running a script file.
#pragma once

#include <kit/EdCommand.h>

class CKrHostCommand : public OdEdCommand
{
public:
  static const OdChar* const kGroupName;

  void setModule(OdRxModule* module) { m_module = module; }
  OdString groupName() const override;
  OdRxModule* module() const override { return m_module; }

private:
  OdRxModule* m_module = nullptr;
};

// EXIT asks the service hub to end the application.
class CKrExitCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  // Without the hub there is no application to end: eNotInitializedYet.
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// LOADSCRIPT asks the active drawing for a script file and queues the file's
// lines, as typed text, for command processing, which runs them after this
// command has ended.
class CKrLoadScriptCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  // Without the hub there is no command entry to run the lines:
  // eNotInitializedYet. Other failures are reported on the command line.
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// SCRIPT: the same as LOADSCRIPT under the name scripts are usually run by.
class CKrScriptCommand : public CKrLoadScriptCommand
{
public:
  OdString globalName() const override;
};

// RSCRIPT runs the drawing's last script again from its first line (at the
// end of a script it repeats the script until a cancel or an error ends it).
class CKrRScriptCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
