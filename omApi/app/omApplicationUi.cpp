// The application object's operations on the add-ins' user interface.
#include "omApplication_o.h"

#include <kernel/KrUI.h>

#include "manager/omAddin.h"
#include "ui/omAppUi.h"
#include "ui/omCustomPropertyControl_o.h"
#include "ui/omTracker_o.h"
#include "omApplicationUi.h"
#include "ui/omUIReactor.h"
#include "ui/omUiHost.h"

void omUiBlock(bool blocked)
{
  omUiHost::setUIBlocked(blocked);
  CKrUI* root = omUiHost::ui();
  if (!blocked && root != nullptr)
    root->Update(false);
}

QString omApplication_o::uiPrologue(const QString& identifier)
{
  const QString id = FixUuid(identifier);
  m_lastAddinId = id;
  m_addins.setCurrentAddinUuid(id);
  return id;
}

void omApplication_o::startUi()
{
  omUiHost::setGroupNameLookup([this](const QString& identifier, QString* name) {
    const omAddin* addin = m_addins.findAddInByCLSID(identifier);
    if (addin == nullptr)
      return false;
    *name = addin->uiGroup;
    return true;
  });
  omUiHost::setMessageSink([this](const QString& text) { m_addins.showMessage(text); });
  omUIReactor::install();
}

void omApplication_o::endUi()
{
  omUIReactor::uninstall();
  omUiHost::reset();
  omUiHost::setGroupNameLookup(nullptr);
  omUiHost::setMessageSink(nullptr);
}

int omApplication_o::CreateUserCommand(const QString& identifier, const QString& name, const QString& command,
                                       const QString& description, const QString& smallIcon,
                                       const QString& largeIcon, omUIState_e state, omCreateCommandError_e* error,
                                       omUserCommand** userCommand)
{
  const QString id = uiPrologue(identifier);
  return omAppUi::CreateUserCommand(id, name, command, description, smallIcon, largeIcon, state, error, userCommand);
}

int omApplication_o::GetMenuItems(omUIState_e state, QList<omMenuItem*>* items)
{
  return omAppUi::GetMenuItems(state, items);
}

int omApplication_o::AddMenu(const QString& identifier, omUIState_e state, long position, const QString& name,
                             omMenuItem** menu)
{
  if (identifier.isEmpty() || position < 1 || name.isEmpty() || menu == nullptr)
    return 0;
  const QString id = uiPrologue(identifier);
  *menu = nullptr;
  return omAppUi::AddMenu(id, state, position, name, menu);
}

int omApplication_o::GetToolbars(omUIState_e state, QList<omToolbar*>* toolbars)
{
  return omAppUi::GetToolbars(state, toolbars);
}

int omApplication_o::AddToolbar(const QString& identifier, omUIState_e state, const QString& name,
                                omToolbar** toolbar)
{
  if (toolbar == nullptr || omUiHost::ui() == nullptr)
    return 0;
  const QString id = uiPrologue(identifier);
  *toolbar = nullptr;
  return omAppUi::AddToolbar(id, state, name, toolbar);
}

namespace
{
omContextMenuType_e contextType(int type) { return static_cast<omContextMenuType_e>(type); }
}

int omApplication_o::AddDefaultContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name,
                                           const QString& command, omContextMenuItem** item)
{
  if (identifier.isEmpty() || name.isEmpty() || item == nullptr)
    return 0;
  const QString id = uiPrologue(identifier);
  *item = nullptr;
  return omAppUi::AddContextMenu(id, kind, name, command, contextType(0), static_cast<omObjectType_e>(0), QString(),
                                 item);
}

int omApplication_o::AddObjectContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name,
                                          const QString& command, omObjectType_e objectType, omContextMenuItem** item)
{
  if (identifier.isEmpty() || name.isEmpty() || item == nullptr)
    return 0;
  const QString id = uiPrologue(identifier);
  *item = nullptr;
  return omAppUi::AddContextMenu(id, kind, name, command, contextType(1), objectType, QString(), item);
}

int omApplication_o::AddCommandContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name,
                                           const QString& command, const QString& commandName,
                                           omContextMenuItem** item)
{
  if (identifier.isEmpty() || name.isEmpty() || item == nullptr || commandName.isEmpty())
    return 0;
  const QString id = uiPrologue(identifier);
  *item = nullptr;
  return omAppUi::AddContextMenu(id, kind, name, command, contextType(2), static_cast<omObjectType_e>(0),
                                 commandName, item);
}

int omApplication_o::GetContextMenuItems(QList<omContextMenuItem*>* items)
{
  return omAppUi::GetContextMenuItems(items);
}

int omApplication_o::CreateCustomPropertyControl(const QString& name, omCustomPropertyControl** control)
{
  return CreateCustomPropertyControl2(name, static_cast<omCustomPropertyControlArea_e>(2), 3, control);
}

// The control belongs to the add-in being loaded, else to the one that made the latest UI call.
int omApplication_o::CreateCustomPropertyControl2(const QString& name, omCustomPropertyControlArea_e area, long value,
                                                  omCustomPropertyControl** control)
{
  if (control == nullptr)
    return 0;
  *control = nullptr;
  const omAddin* loading = omAddinMgr::getActiveAddin();
  const QString owner = loading != nullptr && !loading->identifier.isEmpty() ? FixUuid(loading->identifier) : m_lastAddinId;
  omCustomPropertyControl_o* made = omCustomPropertyControl_o::create(owner, name, int(area), int(value));
  if (made == nullptr)
    return 0;
  made->setOmParent(this);
  *control = made;
  return 1;
}

int omApplication_o::CreateTracker(omTracker** tracker)
{
  if (tracker == nullptr)
    return 0;
  auto* made = new omTracker_o([this](omObject* object) {
    bool temporary = false;
    return IsTemporaryEntity(object, &temporary) == 1 && temporary;
  });
  made->setOmParent(this);
  *tracker = made;
  return 1;
}

void omApplication_o::removeAddinUi(const QString& identifier)
{
  const QString id = FixUuid(identifier);
  omAppUi::RemoveUserInterface(id);
  for (omCustomPropertyControl_o* control : omCustomPropertyControl_o::all())
    if (control->apiId() == id)
      control->Destroy();
}
