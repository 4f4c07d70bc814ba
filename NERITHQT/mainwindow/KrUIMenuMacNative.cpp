// The native menu glue. This platform has no application menu bar: the
// operations that act on it find none and do nothing.
#include "mainwindow/KrUIMenuMacNative.h"

#include <QGuiApplication>
#include <QMenu>

int CKrUIMenuMacNative::s_menuBarHeight = 0;

CKrUIMenuMacNative* CKrUIMenuMacNative::instance()
{
  static CKrUIMenuMacNative* const single = new CKrUIMenuMacNative;
  return single;
}

void CKrUIMenuMacNative::hideMenuShadow(bool) {}

void CKrUIMenuMacNative::hideMenuEntryPreferences(bool) {}

bool CKrUIMenuMacNative::isMacMenuVisible() const
{
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void CKrUIMenuMacNative::styleFullscreen(QMainWindow&) {}

void CKrUIMenuMacNative::hideApp(QMainWindow&) {}

void CKrUIMenuMacNative::fullscreen(QMainWindow&, bool) {}

// The height is measured and kept once a main menu exists; without one it is
// 0 and nothing is kept.
int CKrUIMenuMacNative::menuBarHeight() { return s_menuBarHeight; }

void CKrUIMenuMacNative::setHelpMenu(const QString&) {}
