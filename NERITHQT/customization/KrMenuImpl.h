// The run-time Qt menu of one menu item: refilled from the item's children
// each time it is about to show, with the recent input and the keywords of
// the waiting prompt where the menu kind wants them; its entries' status
// tips go to the status bar.
#pragma once

#include <kernel/KrMenu.h>
#include <kernel/KrUI.h>

#include <QProxyStyle>

class CKrUIMenuItemImpl;
class QMouseEvent;

// Marks the actions that a menu made for itself and deletes when it refills.
constexpr const char* kMenuEntryProperty = "krMenuEntry";

class CKrMenuImpl : public CKrMenu
{
  Q_OBJECT
public:
  // An owning menu destroys the item's whole tree with itself (context menus).
  CKrMenuImpl(CKrUIMenuItemImpl* item, QWidget* parent = nullptr, bool owning = false);
  ~CKrMenuImpl() override;
  CKrUIMenuItemImpl* GetMenuItem() const { return m_item; }
  CKrUI::_MenuType GetType() const;
  bool IsOwning() const { return m_owning; }
  // Clears the menu and builds its entries as for a showing.
  void Fill();

protected:
  void mouseMoveEvent(QMouseEvent* event) override;

private slots:
  void OnShow() { Fill(); }
  void OnHide();
  void OnHover(QAction* action);
  void setHelpMenu();

private:
  void ClearEntries(bool later);

  bool m_owning;
  CKrUIMenuItemImpl* m_item;
  QString m_helpMenuTitle;
};

// The menu style that widens the icon column for the framed icon of a checked entry.
class QMenuIconCheckedStyle : public QProxyStyle
{
public:
  explicit QMenuIconCheckedStyle(int width) : m_width(width) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override
  {
    return metric == PM_SmallIconSize ? m_width : QProxyStyle::pixelMetric(metric, option, widget);
  }

private:
  int m_width;
};
