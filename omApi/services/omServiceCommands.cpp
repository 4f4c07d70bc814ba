/*
 * Implements the module's commands and ties their registration to the life of an omServiceCommands
 * object. Its constructor creates the commands and adds them to the kit's command stack, and its
 * destructor takes them off again. A list shared across the file remembers which ones were really
 * added. The commands themselves hold little: help goes to omHelpAssistant, and the inspector
 * command keeps one window for reuse.
 */
#include "omServiceCommands.h"

#include <QCoreApplication>

#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>
#include <kit/EdCommandStack.h>

#include "../app/omApplication_o.h"
#include "../inspector/omInspectorWidget.h"
#include "omHelpAssistant.h"
#include "omServiceHost.h"

namespace
{
const char* const kDisambiguation = "Command Name: Needs to be unique and all uppercase.";

OdString odText(const QString& text) { return OdString(text.toStdWString().c_str()); }


std::vector<OdSmartPtr<CKrCommand>>& registered()
{
  // There is one list for all omServiceCommands objects, so destroying any of them removes every
  // command registered so far.
  static std::vector<OdSmartPtr<CKrCommand>> commands;
  return commands;
}
}

OdString omCommandAPIHelp::localName() const
{
  return odText(QCoreApplication::translate("omCommandAPIHelp", "APIHELP", kDisambiguation));
}

int omCommandAPIHelp::Execute(CKrCommandContext*)
{
  return omHelpAssistant::runHelpCommand(QStringLiteral("ombrelapi.qch"));
}

OdString omCommandPremiumHelp::localName() const
{
  return odText(QCoreApplication::translate("omCommandPremiumHelp", "PREMIUMHELP", kDisambiguation));
}

int omCommandPremiumHelp::Execute(CKrCommandContext*)
{
  return omHelpAssistant::runHelpCommand(QStringLiteral("ombrelpremium.qch"));
}

OdString omCommandDisableUI::localName() const
{
  return odText(QCoreApplication::translate("omCommandDisableUI", "DISABLEUI", kDisambiguation));
}

// "0" enables the interface again, any other answer disables it; an empty
// answer changes nothing.
int omCommandDisableUI::Execute(CKrCommandContext*)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocument* document = omServiceHost::activeDocument();
  CKrUserIO* io = document != nullptr ? document->GetKrUserIO() : nullptr;
  // Both services are checked before the prompt, so the user is never asked a question whose
  // answer could not be applied.
  if (hub == nullptr || io == nullptr)
    return -5001;
  CKrString answer;
  const int result = io->GetString(false, CKrString(QStringLiteral("Enable/Disable(0/1): ")),
                                   CKrString(QStringLiteral("0")), &answer, nullptr, nullptr);
  // -5002 is handed back as it is; any other result except 5100 ends as 5100 without touching the
  // interface.
  if (result != 5100)
    return result == -5002 ? -5002 : 5100;
  const QString text = answer.toQString().trimmed();
  if (!text.isEmpty())
    hub->DisableUI(text != QLatin1String("0"), true, true);
  return 5100;
}

// The window also has the main widget as its parent, which may have deleted it already. QPointer
// is null in that case, and deleting null does nothing.
omCommandInspectorWidget::~omCommandInspectorWidget() { delete m_inspector.data(); }

omInspectorWidget* omCommandInspectorWidget::inspector() const { return m_inspector.data(); }

int omCommandInspectorWidget::Execute(CKrCommandContext*)
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  if (application == nullptr)
    return -5001;
  // The window is built at the first run, or again after its deletion, and is otherwise reused.
  // The size is set only here, so later runs keep the size the user gave it.
  if (m_inspector == nullptr) {
    m_inspector = new omInspectorWidget(omServiceHost::mainWidget());
    m_inspector->resize(520, 420);
  }
  // Refreshed at every run, before it is shown, so a reused window does not appear with old
  // contents.
  m_inspector->refresh(application);
  m_inspector->show();
  m_inspector->raise();
  return 5100;
}

omServiceCommands::omServiceCommands()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull())
    return;
  // Attaching takes over the reference a new object starts with. Adding another one would keep the
  // commands alive after the list is cleared.
  std::vector<OdSmartPtr<CKrCommand>> made = {
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandAPIHelp>(), kOdRxObjAttach),
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandPremiumHelp>(), kOdRxObjAttach),
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandDisableUI>(), kOdRxObjAttach),
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandInspectorWidget>(), kOdRxObjAttach)};
  for (OdSmartPtr<CKrCommand>& command : made) {
    try {
      stack->addCommand(command.get());
      // Reached only when addCommand did not throw, so the destructor never removes a name this
      // object failed to register. One refused command does not keep the others from being added.
      registered().push_back(command);
    } catch (const OdError&) {
    }
  }
}

omServiceCommands::~omServiceCommands()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  for (OdSmartPtr<CKrCommand>& command : registered()) {
    // Removal goes by group and global name, so these must stay the same from registration on.
    // Without a stack there is nothing to remove from, but the references are still released
    // below.
    if (!stack.isNull())
      stack->removeCmd(command->groupName(), command->globalName());
  }
  registered().clear();
}
