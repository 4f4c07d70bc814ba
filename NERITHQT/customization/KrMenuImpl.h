// The run-time Qt menu of one menu item: refilled from the item's children
// each time it is about to show.
#pragma once

#include <kernel/KrMenu.h>

#include <QProxyStyle>

class CKrUIMenuItemImpl;

// Marks the actions that a menu made for itself and deletes when it refills.
constexpr const char* kMenuEntryProperty = "krMenuEntry";

class CKrMenuImpl : public CKrMenu
{
  Q_OBJECT
public:
  CKrMenuImpl(CKrUIMenuItemImpl* item, QWidget* parent = nullptr);
  ~CKrMenuImpl() override;
  CKrUIMenuItemImpl* GetMenuItem() const { return m_item; }
  // Clears the menu and lets every child of the item add its entry.
  void Fill();

private slots:
  void OnAboutToShow() { Fill(); }

private:
  void ClearEntries(bool later);

  CKrUIMenuItemImpl* m_item;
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
