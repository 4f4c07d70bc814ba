// The inspector command and the registration of the service commands.
#include "omServiceCommands.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>

#include <kit/EdCommandStack.h>

#include "omApplication_o.h"
#include "document/omDocument_o.h"
#include "inspector/omInspectorSelection.h"
#include "inspector/omInspectorWidget.h"
#include "services/omServiceHost.h"

namespace
{
// The list is a function static, built on first use, and is shared by the constructor and
// destructor of omServiceCommands, so removal works on exactly what registration put in.
std::vector<OdSmartPtr<CKrCommand>>& registered()
{
  static std::vector<OdSmartPtr<CKrCommand>> commands;
  return commands;
}
}

omCommandInspectorWidget::~omCommandInspectorWidget() { delete m_inspector.data(); }

omInspectorWidget* omCommandInspectorWidget::inspector() const { return m_inspector.data(); }

int omCommandInspectorWidget::Execute(CKrCommandContext*)
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  if (application == nullptr)
    return kKrResultError;
  // The QPointer turns null when Qt deletes the widget, for instance along with its parent, so the
  // next run makes a new one; otherwise the same widget is refreshed and shown again.
  if (m_inspector == nullptr) {
    m_inspector = new omInspectorWidget(omServiceHost::mainWidget());
    m_inspector->resize(520, 420);
    // The widget keeps this callback beyond the call, so it looks up the application and the
    // active document each time it runs instead of capturing them.
    m_inspector->setExtraRows([](QTreeWidget* tree) {
      omApplication_o* current = omApplication_o::GetOmApplication();
      CKrDocument* host = GetKrSystemServices() != nullptr ? ACTIVE_DOCUMENT() : nullptr;
      omInspectorSelection::addSelectedObjects(
          tree, current != nullptr && host != nullptr ? dynamic_cast<omDocument_o*>(current->getDocument(host)) : nullptr);
    });
  }
  m_inspector->refresh(application);
  m_inspector->show();
  m_inspector->raise();
  return kKrResultNormal;
}

omServiceCommands::omServiceCommands()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull())
    return;
  // kOdRxObjAttach makes the smart pointer take over the reference the new object starts with;
  // adding another would keep the command from ever being freed.
  std::vector<OdSmartPtr<CKrCommand>> made = {
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandAPIHelp>(), kOdRxObjAttach),
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandPremiumHelp>(), kOdRxObjAttach),
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandDisableUI>(), kOdRxObjAttach),
      OdSmartPtr<CKrCommand>(new OdRxObjectImpl<omCommandInspectorWidget>(), kOdRxObjAttach)};
  for (OdSmartPtr<CKrCommand>& command : made) {
    try {
      stack->addCommand(command.get());
      // Reached only when addCommand did not throw, so a refused command is never removed later,
      // and the loop goes on with the others.
      registered().push_back(command);
    } catch (const OdError&) {
    }
  }
}

omServiceCommands::~omServiceCommands()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  for (OdSmartPtr<CKrCommand>& command : registered()) {
    if (!stack.isNull())
      stack->removeCmd(command->groupName(), command->globalName());
  }
  registered().clear();
}
