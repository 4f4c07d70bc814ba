// An add-in's face of one item definition of the host's customisation: the
// command string that the add-in's menu items and buttons run.
#pragma once

#include "omUserCommand_u.h"

class CKrUIItemDefinition;

class omUserCommand_o : public omUserCommand_u
{
public:
  explicit omUserCommand_o(CKrUIItemDefinition* definition) : m_definition(definition) {}

  CKrUIItemDefinition* definition() const { return m_definition; }
  void detach() { m_definition = nullptr; }
  QString apiId() const { return m_apiId; }
  void setApiId(const QString& id) { m_apiId = id; }

  int IsSame(omUserCommand* other) override;
  int GetApiID(QString* id) override;
  int get_Name(QString* name) override;
  int put_Name(const QString& name) override;
  int get_CommandString(QString* command) override;
  int put_CommandString(const QString& command) override;
  int GetID(QString* id) override;

private:
  QString m_apiId;
  CKrUIItemDefinition* m_definition;
};
