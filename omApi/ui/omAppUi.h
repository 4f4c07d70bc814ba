// The application object's operations on the add-ins' user interface: top
// menus, toolbars with their saved places, user commands, and taking an
// add-in's whole user interface away. Identifiers come normalised.
#pragma once

#include <QList>
#include <QString>

#include <om/omEnums.h>

class CKrUIGroup;
class CKrUIToolbarItem;
class omMenuItem;
class omContextMenuItem;
class omToolbar;
class omUserCommand;

namespace omAppUi
{
int AddMenu(const QString& identifier, omUIState_e state, long position, const QString& name, omMenuItem** menu);
int GetMenuItems(omUIState_e state, QList<omMenuItem*>* items);
int AddToolbar(const QString& identifier, omUIState_e state, const QString& name, omToolbar** toolbar);
int GetToolbars(omUIState_e state, QList<omToolbar*>* toolbars);
// 1 when a saved place was applied, 0 when the default was.
int LoadOmApiToolbar(CKrUIToolbarItem* item);
// Hides the add-ins' toolbars of the runtime groups (the last drawing
// closed) without changing their remembered visibility.
void HideAddinToolbars();
void SaveOmApiToolbars(const QString& identifier);
int CreateUserCommand(const QString& identifier, const QString& name, const QString& command,
                      const QString& description, const QString& smallIcon, const QString& largeIcon,
                      omUIState_e state, omCreateCommandError_e* error, omUserCommand** userCommand);
// A top-level context-menu item of one of the three contexts (0 default,
// 1 objects of a type, 2 a command), registered with the host.
int AddContextMenu(const QString& identifier, omMenuItemType_e kind, const QString& name, const QString& command,
                   omContextMenuType_e context, omObjectType_e objectType, const QString& commandName,
                   omContextMenuItem** item);
int GetContextMenuItems(QList<omContextMenuItem*>* items);
// Menus, toolbars, context-menu items and user commands of the add-in; 0 without a UI root.
int RemoveUserInterface(const QString& identifier);
}
