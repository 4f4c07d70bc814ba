// An add-in's face of one runtime menu item of the host: it lists, inserts,
// renames, enables and removes items below it. The host item holds the name,
// the binding and the children; the wrapper adds the add-in's identifier.
#pragma once

#include "omMenuItem_u.h"

class CKrUIMenuItem;

class omMenuItem_o : public omMenuItem_u
{
public:
  explicit omMenuItem_o(CKrUIMenuItem* item);

  CKrUIMenuItem* hostItem() const { return m_item; }
  // The host destroyed the item: every operation answers 0 from now on.
  void detach() { m_item = nullptr; }
  QString GetOmApiUuid() const { return m_apiId; }
  void SetApiUuid(const QString& id) { m_apiId = id; }
  omUIState_e GetOmUIState() const { return m_state; }
  void SetOmUIState(omUIState_e state) { m_state = state; }
  void SetOmEnabled(bool enabled) { m_enabled = enabled; }
  bool GetOmEnabled() const { return m_enabled; }

  int IsSame(omMenuItem* other) override;
  int GetType(omMenuItemType_e* type) override;
  int GetMenuItems(QList<omMenuItem*>* items) override;
  int InsertMenuItem(const QString& identifier, omMenuItemType_e type, long position, const QString& name,
                     const QString& command, omMenuItem** item) override;
  int get_Name(QString* name) override;
  int put_Name(const QString& name) override;
  int GetID(QString* id) override;
  int get_Enabled(bool* enabled) override;
  int put_Enabled(bool enabled) override;
  int Remove() override;
  int GetApiID(QString* id) override;

private:
  CKrUIMenuItem* makeChild(const QString& identifier, const QString& name, const QString& command);
  bool placeChild(CKrUIMenuItem* child, omMenuItemType_e type, long position, const QString& name,
                  const QString& command);

  QString m_apiId;
  omUIState_e m_state = omUIStateStartUpUI;
  bool m_enabled = true;
  CKrUIMenuItem* m_item;
};
