// A command an add-in made: the API object and the host command it
// registered in the kit's command stack, which fires ExecuteNotify.
#pragma once

#include <QString>

#include <kernel/KrCommand.h>

#include "omCommand_u.h"

class omCommand_o;

class omKrCommand : public CKrCommand
{
public:
  omKrCommand(const QString& globalName, const QString& localName, omCommand_o* owner);
  OdString groupName() const override { return OdString(L"OMAPI"); }
  OdString globalName() const override { return m_global; }
  OdString localName() const override { return m_local; }
  int Execute(CKrCommandContext* context) override;
  // The command object goes: a run under way finishes without it.
  void forgetOwner() { m_owner = nullptr; }

  unsigned int helpId = 0;
  QString helpFile;

private:
  OdString m_global;
  OdString m_local;
  omCommand_o* m_owner;
};

class omCommand_o : public omCommand_u
{
public:
  omCommand_o(const QString& identifier, const QString& name, const QString& globalName);
  ~omCommand_o() override;

  int IsSame(omCommand* other) override;
  int RegisterEvents(omCommandEvents* sink) override;
  int UnRegisterEvents(omCommandEvents* sink) override;
  int GetApiID(QString* identifier) override;
  int GetName(QString* name) override;
  int get_LastError(omRunCommandError_e* error) override;
  int put_LastError(omRunCommandError_e error) override;
  int GetGlobalName(QString* name) override;

  // Registers the host command; false when the stack refused it.
  bool registerHostCommand();
  // Takes the host command out of the command stack.
  void unregisterHostCommand();
  omKrCommand* hostCommand() const { return m_host.get(); }
  omCommandEvents* sink() const { return m_sink; }

  QString apiId;
  QString name;
  QString globalName;

private:
  omCommandEvents* m_sink = nullptr;
  OdSmartPtr<omKrCommand> m_host;
  omRunCommandError_e m_lastError = static_cast<omRunCommandError_e>(0);
};
