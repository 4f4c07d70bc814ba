// An add-in's face of one runtime toolbar item of the host: a whole toolbar
// (type 18) or one of its buttons or separators (type 19), both faces on one
// object. The live toolbar widget belongs to the host, which may delete it on
// a workspace switch or a reload: the wrapper only watches it.
#pragma once

#include "omToolbarItem_u.h"
#include "omToolbar_u.h"

#include <QPointer>
#include <QToolBar>

#include <memory>

class CKrUIToolbarItem;
class QAction;
class omToolbarWatcher;
class QDomElement;

class omToolbarItem_o : public omToolbar_u, public omToolbarItem_u
{
public:
  explicit omToolbarItem_o(CKrUIToolbarItem* item);
  ~omToolbarItem_o() override;

  CKrUIToolbarItem* hostItem() const { return m_item; }
  void detach() { m_item = nullptr; }
  omToolbar* toolbarFace() { return this; }
  omToolbarItem* itemFace() { return this; }
  void SetOmToolbarType(omToolbarItemType_e type) { m_type = type; }
  QString GetOmApiUuid() const { return m_apiId; }
  void SetOmApiUuid(const QString& id) { m_apiId = id; }
  void SetUiState(omUIState_e state) { m_state = state; }
  omUIState_e GetUiState() const { return m_state; }
  QToolBar* GetQToolBar() const { return m_toolbar.data(); }
  // Binds the live widget; its moves are taken into the host item as they happen.
  void SetQToolBar(QToolBar* toolbar);
  bool is_same(const QToolBar* toolbar) const { return toolbar != nullptr && toolbar == m_toolbar.data(); }
  bool is_same(const CKrUIToolbarItem* item) const { return item != nullptr && item == m_item; }
  // Writes the toolbar's place into its "toolbar" element below the add-in's element.
  void SaveOmToolbarPosition(QDomElement& parent);

  int IsSame(omToolbar* other) override;
  int GetToolbarItems(QList<omToolbarItem*>* items) override;
  int InsertToolbarItem(const QString& identifier, omToolbarItemType_e type, long position, const QString& name,
                        const QString& command, omToolbarItem** item) override;
  int IsSame(omToolbarItem* other) override;
  int GetType(omToolbarItemType_e* type) override;
  int get_Name(QString* name) override;
  int put_Name(const QString& name) override;
  int get_Enabled(bool* enabled) override;
  int put_Enabled(bool enabled) override;
  int Remove() override;
  int GetApiID(QString* id) override;
  int get_Visible(bool* visible) override;
  int put_Visible(bool visible) override;

private:
  omToolbarItem* reusable(const QString& identifier, omToolbarItemType_e type, long position, const QString& name);
  // The button's action on its toolbar's live widget, or null.
  QAction* action() const;
  friend class omToolbarWatcher;
  // Takes the live placement of the toolbar into the host item.
  void recordPlacement();

  // A whole toolbar made by the application object reads back as a button.
  omToolbarItemType_e m_type = omToolbarItemTypeButton;
  QString m_apiId;
  bool m_enabled = true;
  omUIState_e m_state = omUIStateStartUpUI;
  CKrUIToolbarItem* m_item;
  QPointer<QToolBar> m_toolbar;
  std::unique_ptr<omToolbarWatcher> m_watcher;
};
