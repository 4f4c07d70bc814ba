// An entry that an add-in adds to the host's context menus: a top-level item
// registered for the default menu, the menu of objects of one type or the
// menu of one command, and items inserted below it. The host asks the
// item's helper for the menu item to show.
#pragma once

#include "omContextMenuItem_u.h"

#include <kernel/KrUI.h>

#include <QStringList>

class omContextMenuItemHelper : public CKrUIContext
{
public:
  omContextMenuItemHelper(omMenuItemType_e kind, const QString& name, const QString& command);
  ~omContextMenuItemHelper() override;
  CKrUIMenuItem* item() const { return m_item; }
  // The item was destroyed elsewhere.
  void forget() { m_item = nullptr; }

  void OnCommand(const CKrUIItemDefinition*) override {}
  CKrUIMenuItem* GetMenuContext(CKrString, OdArray<OdDbObjectId>) override { return m_item; }
  void OnUpdateMenu() override {}

private:
  CKrUIMenuItem* m_item = nullptr;
};

class omContextMenuItem_o : public omContextMenuItem_u
{
public:
  omContextMenuItem_o(const QString& identifier, omMenuItemType_e kind, const QString& name, const QString& command,
                      omContextMenuType_e context, omObjectType_e objectType, const QString& commandName);
  ~omContextMenuItem_o() override;

  CKrUIMenuItem* hostItem() const { return m_item; }
  CKrUIMenuItem* parentHostItem() const { return m_parent; }
  omContextMenuItemHelper* helper() const { return m_helper; }
  QString GetOmApiUuid() const { return m_apiId; }
  bool is_same(const CKrUIMenuItem* item) const { return item != nullptr && item == m_item; }
  // The kit's class names of the drawing objects an API type wraps; empty when it wraps none.
  static QStringList getObjectTypeStrings(omObjectType_e type);

  int IsSame(omContextMenuItem* other) override;
  int GetID(QString* id) override;
  int GetType(omMenuItemType_e* type) override;
  int GetContextType(omContextMenuType_e* type) override;
  int GetObjectType(omObjectType_e* type) override;
  int GetCommand(QString* command) override;
  int Remove() override;
  int GetApiID(QString* id) override;
  int InsertMenuItem(const QString& identifier, omMenuItemType_e kind, long position, const QString& name,
                     const QString& command, omContextMenuItem** item) override;
  int GetMenuItems(QList<omContextMenuItem*>* items) override;
  int get_Name(QString* name) override;
  int put_Name(const QString& name) override;
  int get_Enabled(bool* enabled) override;
  int put_Enabled(bool enabled) override;

private:
  bool unregister(CKrUI* ui);

  QString m_apiId;
  QString m_commandName;
  omContextMenuType_e m_context;
  omObjectType_e m_objectType;
  omContextMenuItemHelper* m_helper;
  CKrUIMenuItem* m_item;
  CKrUIMenuItem* m_parent = nullptr;
};
