/*
 * Passes an add-in's reads and writes straight to the host's item definition, converting between
 * QString and CKrString. Once detach() has cleared the pointer, each method answers 0 and leaves
 * its out-parameter alone.
 */
#include "omUserCommand_o.h"

#include <kernel/KrUIItems.h>

// Compares the definitions' IDs, so two separate wrappers of one definition match; a detached
// wrapper doesn't even match itself.
int omUserCommand_o::IsSame(omUserCommand* other)
{
  auto* wrapper = dynamic_cast<omUserCommand_o*>(other);
  if (wrapper == nullptr || m_definition == nullptr || wrapper->m_definition == nullptr)
    return 0;
  return m_definition->GetId() == wrapper->m_definition->GetId() ? 1 : 0;
}

// The API ID is kept in the wrapper, yet it too is withheld after detach().
int omUserCommand_o::GetApiID(QString* id)
{
  if (id == nullptr || m_definition == nullptr)
    return 0;
  *id = m_apiId;
  return 1;
}

int omUserCommand_o::get_Name(QString* name)
{
  if (name == nullptr || m_definition == nullptr)
    return 0;
  *name = m_definition->GetName().toQString();
  return 1;
}

int omUserCommand_o::put_Name(const QString& name)
{
  if (m_definition == nullptr)
    return 0;
  m_definition->SetName(CKrString(name));
  return 1;
}

int omUserCommand_o::get_CommandString(QString* command)
{
  if (command == nullptr || m_definition == nullptr)
    return 0;
  *command = m_definition->GetCommand().toQString();
  return 1;
}

int omUserCommand_o::put_CommandString(const QString& command)
{
  if (m_definition == nullptr)
    return 0;
  m_definition->SetCommand(CKrString(command));
  return 1;
}

int omUserCommand_o::GetID(QString* id)
{
  if (id == nullptr || m_definition == nullptr)
    return 0;
  *id = m_definition->GetId().toQString();
  return 1;
}
