// A command of the program's own: its name, flags and what it does are given
// when it is made. One that opens a dialog does nothing while a script runs
// (no dialog waits for a person then) but say so on the command line.
#pragma once

#include <kit/EdCommand.h>

#include <functional>

class CKrDialogCommand : public OdEdCommand
{
public:
  using Run = std::function<void(OdEdCommandContext*)>;

  static OdSmartPtr<CKrDialogCommand> Create(const OdString& name, OdUInt32 flags, Run run, bool opensDialog = true);

  OdString groupName() const override { return L"KRDialogs"; }
  OdString globalName() const override { return m_name; }
  OdUInt32 flags() const override { return OdEdCommand::flags() | m_flags; }
  void execute(OdEdCommandContext* context) override;

  // Registers the commands with the kit's command stack; Remove takes every
  // command registered so back out.
  static void Register(const OdSmartPtr<CKrDialogCommand>& command);
  static void RemoveAll();
  // True, after saying so on the command line, while a script runs in the
  // active drawing: the dialog of the command named is not shown.
  static bool NoDialogWhileScript(const OdString& name);

protected:
  CKrDialogCommand() = default;

private:
  OdString m_name;
  OdUInt32 m_flags = 0;
  Run m_run;
  bool m_bOpensDialog = true;
};
