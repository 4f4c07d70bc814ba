// What the add-ins' UI items share: the host's customisation root, the lists
// that own one wrapper per host item, the add-ins' runtime groups and menus
// and toolbars, and the remembered visibility of add-in toolbars.
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <om/omEnums.h>

#include <functional>

class CKrString;
class CKrUI;
class CKrUIGroup;
class CKrUIItemDefinition;
class CKrUIItemDefinitionCollection;
class CKrUIMenuItem;
class CKrUIMenuItemCollection;
class CKrUIToolbarItem;
class CKrUIToolbarItemCollection;
class CKrUIWorkspace;
class omContextMenuItem_o;
class omMenuItem_o;
class omToolbarItem_o;
class omUserCommand_o;

class omUiHost
{
public:
  // The host's customisation root, or null.
  static CKrUI* ui();
  // 1 with no active drawing, else 2.
  static omUIState_e GetUIState();
  static bool GetIsUIBlocked() { return s_uiBlocked; }
  static void setUIBlocked(bool blocked) { s_uiBlocked = blocked; }

  // The UI group name an add-in list knows for an identifier (true when it knows it).
  static void setGroupNameLookup(std::function<bool(const QString&, QString*)> lookup);
  static QString GetUiGroupName(const QString& identifier);
  static QString GetGeneratedUiGroupName(const QString& identifier);
  // The add-in's runtime group, made and added when missing; null without a root.
  static CKrUIGroup* GetRuntimeUiGroup(const QString& identifier);
  // The first definition of that id in the groups, then in the start-up group.
  static CKrUIItemDefinition* GetItemDefinition(const CKrString& id);
  // The item definition of a menu or toolbar item's command; when none has
  // that ID (a command's name given instead of a user command's ID, say), null
  // and a message that says why (through the message sink, else on stderr).
  static CKrUIItemDefinition* GetItemDefinitionOrTell(const QString& command, const QString& kind,
                                                      const QString& name);
  static void setMessageSink(std::function<void(const QString&)> sink);

  static omMenuItem_o* FindMenuItem(CKrUIMenuItem* item, bool create);
  static omToolbarItem_o* FindToolbarItem(CKrUIToolbarItem* item, bool create);
  static omUserCommand_o* FindUserCommand(CKrUIItemDefinition* definition, bool create);
  // Takes the wrapper out of its list and deletes it.
  static void dropMenuItem(omMenuItem_o* wrapper);
  static void dropToolbarItem(omToolbarItem_o* wrapper);
  // Takes an item out of the menus of every workspace, before it is destroyed.
  static void removeFromWorkspaces(CKrUIMenuItem* item);
  // Destroy a menu or toolbar with its wrapped descendants, and their wrappers.
  static void RemoveMenu(omMenuItem_o* wrapper);
  static void RemoveToolbar(omToolbarItem_o* wrapper);
  // Remove the add-in's items from one collection, searching the whole tree.
  static void RemoveAddInItemsFromMenuCollection(const QString& identifier, CKrUIMenuItemCollection* collection);
  static void RemoveAddInItemsFromToolbarCollection(const QString& identifier, CKrUIToolbarItemCollection* collection);
  static void RemoveUserCommands(const QString& identifier, CKrUIItemDefinitionCollection* collection);
  // Deletes every wrapper (the application object goes).
  static void reset();

  static QList<omMenuItem_o*> m_MenuItemList;
  static QList<omToolbarItem_o*> m_ToolbarItemList;
  static QList<omUserCommand_o*> m_UserCommandList;
  static QList<omContextMenuItem_o*> m_ContextMenuItemList;
  static QMap<QString, bool> m_ToolbarStates;
  static bool m_bBlockToolbarStateUpdate;
  // The top-level menus and toolbars that each add-in made.
  static QMap<QString, QSet<CKrUIMenuItem*>> s_runtimeMenus;
  static QMap<QString, QSet<CKrUIToolbarItem*>> s_runtimeToolbars;

private:
  static bool s_uiBlocked;
  static QMap<QString, QString> s_generatedNames;
};

// Where an item goes among count siblings for a 1-based position: the index
// it takes. Positions past the end go last.
unsigned omInsertIndex(long position, unsigned count);
// The index a menu item takes: position 1, and a position past the end, put it first.
unsigned omMenuInsertIndex(long position, unsigned count);
// The index a toolbar item takes: position 1, and a position past the end, put it last.
unsigned omToolbarInsertIndex(long position, unsigned count);
