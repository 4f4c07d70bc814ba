/*
 * Holds HELP, an empty REPEAT, and the pair UNDEFINE and REDEFINE. The pair shares one routine
 * that asks for a name, looks it up in the registered command stack and switches the command's
 * undefined state. The command itself stays registered, which is why REDEFINE can find it again.
 */
#include "KrRoadCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrDialog.h>

#include <kit/EdCommandStack.h>

#include <QCoreApplication>

namespace
{
QString trDefine(const char* text) { return QCoreApplication::translate("CKrUndefineCommand", text); }

// The built-in command of the typed name (global or local, "_" and "."
// before it allowed); null for none or for a command defined in LISP.
OdEdCommandPtr builtInCommand(const QString& typed, int lookupFlags)
{
  // Prefixes are stripped in any number and order, so "_.LINE" and "._LINE" both become "LINE". A
  // name of prefixes alone ends up empty and finds nothing.
  QString name = typed.trimmed();
  while (name.startsWith(QLatin1Char('_')) || name.startsWith(QLatin1Char('.')))
    name.remove(0, 1);
  OdEdCommandStackPtr stack = odedRegCmds();
  if (name.isEmpty() || stack.isNull())
    return OdEdCommandPtr();
  OdRxIteratorPtr commands = stack->newIterator();
  for (; !commands.isNull() && !commands->done(); commands->next())
  {
    OdEdCommandPtr command = OdEdCommand::cast(commands->object());
    // Any group whose name contains "LISP" is passed over, so a LISP command of the same name does
    // not hide the built-in one from this search.
    if (command.isNull() || command->groupName().find(L"LISP") >= 0)
      continue;
    const bool named = name.compare(QString::fromStdWString(command->globalName().c_str()), Qt::CaseInsensitive) == 0 ||
                       name.compare(QString::fromStdWString(command->localName().c_str()), Qt::CaseInsensitive) == 0;
    // Without kUndefinedToo an undefined command is skipped and the search goes on.
    if (named && ((lookupFlags & OdEdCommandStack::kUndefinedToo) || !command->isUndefined()))
      return command;
  }
  return OdEdCommandPtr();
}

// Asks for a command name and sets the found command's state.
void setDefined(OdEdCommandContext* context, bool defined)
{
  CKrCommandInput input(context);
  QString typed;
  if (!input.string(trDefine("Enter command name"), CKrKeywords(), QString(), typed).isValue())
    return;
  // REDEFINE has to see undefined commands, or it could never find its target. UNDEFINE looks
  // among the defined ones only, so a second UNDEFINE of a name reports it as unknown.
  OdEdCommandPtr command = builtInCommand(typed, defined ? OdEdCommandStack::kUndefinedToo : 0);
  if (command.isNull())
  {
    input.write(QLatin1Char('\n') + trDefine("Unknown command name."));
    return;
  }
  command->undefine(!defined);
}
} // namespace

OdString CKrHelpCommand::globalName() const { return L"HELP"; }

OdUInt32 CKrHelpCommand::flags() const { return kTransparent | kNoUndoRecord | kNoDocument; }

void CKrHelpCommand::execute(OdEdCommandContext* context)
{
  // The program's help window when one is installed, else a note.
  if (CKrHelp::HasViewer())
  {
    CKrHelp::Help(QString(), 0, nullptr);
    return;
  }
  // Without a user I/O there is nowhere to write the note, and the command ends silently.
  if (OdDbUserIO* io = KrCommandUserIO(context))
    io->putString(OdString(
        (QLatin1Char('\n') + QCoreApplication::translate("CKrHelpCommand", "Help is not available.")).toStdWString().c_str()));
}

OdString CKrRepeatCommand::globalName() const { return L"REPEAT"; }

OdUInt32 CKrRepeatCommand::flags() const { return kNoUndoRecord; }

void CKrRepeatCommand::execute(OdEdCommandContext*) {}

OdString CKrUndefineCommand::globalName() const { return L"UNDEFINE"; }

// REDEFINE inherits these flags: the state changed belongs to the command stack, not to the
// drawing, so there is nothing to undo.
OdUInt32 CKrUndefineCommand::flags() const { return kNoUndoRecord; }

void CKrUndefineCommand::execute(OdEdCommandContext* context) { setDefined(context, false); }

OdString CKrRedefineCommand::globalName() const { return L"REDEFINE"; }

void CKrRedefineCommand::execute(OdEdCommandContext* context) { setDefined(context, true); }
