// The few operations on the platform's application menu and native windows
// that Qt does not offer: the menu-bar shadow entry, the "Preferences" entry,
// full screen, hiding the application, the menu bar's height and the help
// menu. They belong to the macOS menu bar; on a platform without one they do
// nothing, the menu bar has no height and the application shows its menu
// while it is active.
#pragma once

#include <QPointer>
#include <QString>

class QMainWindow;
class QMenu;

class CKrUIMenuMacNative
{
public:
  // The one instance, made on first use and never deleted.
  static CKrUIMenuMacNative* instance();

  void setMenuShadow(QMenu* menu) { m_pMenuShadow = menu; }
  QMenu* menuShadow() const { return m_pMenuShadow; }
  // Hides or shows the main menu's entry of the shadow menu's title.
  void hideMenuShadow(bool hide);
  void hideMenuEntryPreferences(bool hide);
  bool isMacMenuVisible() const;
  void styleFullscreen(QMainWindow& window);
  void hideApp(QMainWindow& window);
  void fullscreen(QMainWindow& window, bool on);
  // 0 while there is no main menu; measured once there is one.
  int menuBarHeight();
  // Makes the main menu's entry of that title the help menu (not for "Help" itself).
  void setHelpMenu(const QString& title);

private:
  CKrUIMenuMacNative() = default;

  QPointer<QMenu> m_pMenuShadow;
  static int s_menuBarHeight;
};
