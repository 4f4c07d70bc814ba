// "_OMSCRIPTRUNNER" and "_ADDINS".
#include "omModuleCommands.h"

#include <QCoreApplication>
#include <QDir>

#include <kernel/KrAPI.h>
#include <kernel/KrCommand.h>
#include <kernel/KrDocument.h>
#include <kernel/KrScriptEngine.h>
#include <kernel/KrUserIO.h>
#include <kit/EdCommandStack.h>

#include <om/omCommandMessage.h>

#include "omApplication_o.h"
#include "manager/omAddin.h"

namespace
{
class omScriptCommand : public CKrCommand
{
public:
  omScriptCommand() { AddFlags(0x10000000); }
  OdString groupName() const override { return OdString(L"OMAPI"); }
  OdString globalName() const override { return OdString(L"OMSCRIPTRUNNER"); }
  // Asks for the script file; -5001 without one or when the engine refuses it.
  int Execute(CKrCommandContext*) override
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    CKrUserIO* io = document != nullptr ? document->GetKrUserIO() : nullptr;
    if (io == nullptr)
      return kKrResultError;
    CKrString path;
    if (io->GetString(true, CKrString(QCoreApplication::translate("omCommandScript", "Script file: ")), CKrString(),
                      &path, nullptr, nullptr) != kKrResultNormal ||
        path.isEmpty())
      return kKrResultError;
    return omCommandScript::RunScript(document, path.toQString()) ? kKrResultNormal : kKrResultError;
  }
};

class omAddinsCommand : public CKrCommand
{
public:
  OdString groupName() const override { return OdString(L"OMAPI"); }
  OdString globalName() const override { return OdString(L"ADDINS"); }
  // The add-in manager dialog; while a script runs, the list on the command line.
  int Execute(CKrCommandContext*) override
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    if (document == nullptr || !document->IsScriptActive())
      return omApplication_o::callAddInsMenu() ? kKrResultNormal : kKrResultError;
    omApplication_o* application = omApplication_o::GetOmApplication();
    omCommandMessage* message = nullptr;
    if (application == nullptr || application->GetCommandMessage(&message) != 1)
      return kKrResultError;
    const QList<omAddin*>& addins = application->addinManager().addins();
    for (omAddin* addin : addins) {
      if (addin->isHidden())
        continue;
      const QString state = addin->loaded ? QCoreApplication::translate("omAddinMgr", "loaded")
                                          : QCoreApplication::translate("omAddinMgr", "not loaded");
      message->PrintLine(QStringLiteral("%1  %2  %3%4").arg(addin->name, addin->getDllPath(), state,
          addin->startup ? QCoreApplication::translate("omAddinMgr", ", starts with the program") : QString()));
    }
    if (addins.isEmpty())
      message->PrintLine(QCoreApplication::translate("omAddinMgr", "No add-ins are known."));
    return kKrResultNormal;
  }
};

OdSmartPtr<CKrCommand>& scriptCommand()
{
  static OdSmartPtr<CKrCommand> command;
  return command;
}

OdSmartPtr<CKrCommand>& addinsCommand()
{
  static OdSmartPtr<CKrCommand> command;
  return command;
}
}

bool omCommandScript::RunScript(CKrDocument* document, const QString& path)
{
  CKrScriptEngine* engine = document != nullptr ? document->GetKrScriptEngine() : nullptr;
  return engine != nullptr && engine->LoadScript(CKrString(QDir::toNativeSeparators(path)));
}

omModuleCommands::omModuleCommands()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull())
    return;
  scriptCommand() = OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omScriptCommand>(), kOdRxObjAttach);
  addinsCommand() = OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omAddinsCommand>(), kOdRxObjAttach);
  for (OdSmartPtr<CKrCommand>* command : {&scriptCommand(), &addinsCommand()}) {
    try {
      stack->addCommand(command->get());
    } catch (const OdError&) {
      command->release();
    }
  }
}

omModuleCommands::~omModuleCommands()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  for (OdSmartPtr<CKrCommand>* command : {&scriptCommand(), &addinsCommand()}) {
    if (!stack.isNull() && command->get() != nullptr)
      stack->removeCmd((*command)->groupName(), (*command)->globalName());
    command->release();
  }
}
