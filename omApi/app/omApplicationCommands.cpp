// The commands that add-ins make, and removing what an add-in made.
#include "omApplication_o.h"

#include <kit/EdCommandStack.h>

#include <om/omDocument.h>

#include "commands/omCommand_o.h"
#include "commands/omLispManager.h"
#include "base/omDispatchGuard.h"
#include "manager/omAddin.h"
#include "document/omDocumentFactory.h"

namespace
{
OdString odText(const QString& text) { return OdString(text.toStdWString().c_str()); }
}

// The empty global name makes makeCommand use the one name given both as the key and as the local
// name.
int omApplication_o::CreateCommand(const QString& identifier, const QString& name, omCreateCommandError_e* error,
                                   omCommand** command)
{
  return makeCommand(identifier, QString(), name, error, command);
}

int omApplication_o::CreateCommand2(const QString& identifier, const QString& globalName, const QString& localName,
                                    omCreateCommandError_e* error, omCommand** command)
{
  return makeCommand(identifier, globalName, localName, error, command);
}

// Answers 1 only when the command is registered with the host and listed in m_commands. The error
// becomes 1 only for a name already taken; the other failures leave it 0, so the return value must
// be read too.
int omApplication_o::makeCommand(const QString& identifier, const QString& globalName, const QString& localName,
                                 omCreateCommandError_e* error, omCommand** command)
{
  if (error == nullptr || command == nullptr)
    return 0;
  *command = nullptr;
  *error = static_cast<omCreateCommandError_e>(0);
  const QString id = FixUuid(identifier);
  // This comes before the checks below, so it stays set even when no command is made.
  m_addins.setCurrentAddinUuid(id);
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull() || localName.isEmpty())
    return 0;
  // Global "LINE2" with local "LINIE2" gives the key "LINE2"; an empty global name gives the key
  // "LINIE2".
  const QString key = globalName.isEmpty() ? localName : globalName;
  // Both names must be free. Without a global name the key is already the local one, so a second
  // lookup would repeat the first.
  if (!stack->lookupCmd(odText(key), 3).isNull() ||
      (!globalName.isEmpty() && !stack->lookupCmd(odText(localName), 3).isNull())) {
    *error = static_cast<omCreateCommandError_e>(1);
    return 0;
  }
  omCommand_o* made = new omCommand_o(id, localName, globalName);
  // The object is not yet listed or handed out at this point, so a failed registration can delete
  // it directly.
  if (!made->registerHostCommand()) {
    delete made;
    return 0;
  }
  made->setOmParent(this);
  m_commands.append(made);
  if (omAddin* addin = omAddinMgr::getActiveAddin()) {
    // Help ids are found by the key, so a command with a global name is not looked up by its local
    // one.
    const omAddinProperties properties = omAddinMgr::properties().value(addin->name);
    if (made->hostCommand() != nullptr && properties.commandHelpIds.contains(key))
      made->hostCommand()->helpId = properties.commandHelpIds.value(key);
  }
  *command = made;
  return 1;
}

// The index must lie within m_commands. The command leaves the list and the host at once; only its
// deletion waits.
void omApplication_o::removeCommandAt(int index)
{
  omCommand_o* command = m_commands.takeAt(index);
  command->unregisterHostCommand();
  // The command may be the one running its hooks now.
  omDispatchGuard::deleteLater(command);
}

// The pointer is only compared with the listed ones: one that is not listed changes nothing and
// still gets 1.
int omApplication_o::RemoveCommand(omCommand* command)
{
  for (int i = m_commands.size() - 1; i >= 0; --i) {
    if (m_commands.at(i) == command) {
      removeCommandAt(i);
      break;
    }
  }
  return 1;
}

void omApplication_o::RemoveCommands(const QString& identifier)
{
  // Runs from the end because each removal shortens the list. With matches at 1 and 2, an upward
  // loop would remove 1, move the other into its place and step past it.
  for (int i = m_commands.size() - 1; i >= 0; --i) {
    if (m_commands.at(i)->apiId == identifier)
      removeCommandAt(i);
  }
}

int omApplication_o::RemoveUserInterface(const QString& identifier)
{
  RemoveAddinObjects(FixUuid(identifier));
  return 1;
}

// The identifier is compared as it stands in RemoveCommands, so it must already have been through
// FixUuid, as RemoveUserInterface does.
void omApplication_o::RemoveAddinObjects(const QString& identifier)
{
  removeAddinUi(identifier);
  RemoveCommands(identifier);
  QList<omDocument*> documents;
  GetDocuments(&documents);
  for (omDocument* document : documents) {
    // A document without a function manager is passed over.
    if (omLispManager* functions = omLispManagerOf(document))
      functions->RemoveLispFunctions(identifier);
  }
}
