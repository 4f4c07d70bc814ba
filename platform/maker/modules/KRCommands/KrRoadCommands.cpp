#include "KrRoadCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrDialog.h>

#include <QCoreApplication>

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
  if (OdDbUserIO* io = KrCommandUserIO(context))
    io->putString(OdString(
        (QLatin1Char('\n') + QCoreApplication::translate("CKrHelpCommand", "Help is not available.")).toStdWString().c_str()));
}

OdString CKrRepeatCommand::globalName() const { return L"REPEAT"; }

OdUInt32 CKrRepeatCommand::flags() const { return kNoUndoRecord; }

void CKrRepeatCommand::execute(OdEdCommandContext*) {}
