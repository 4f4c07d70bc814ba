/*
 * Registers a factory that creates a window's predefined shortcuts and then returns its new status
 * bar; uninstalling registers a default-constructed factory instead.
 */
#include "statusbar/KrStatusBarInstall.h"

#include "mainwindow/KrMainWindowImpl.h"
#include "statusbar/KrPredefinedShortcut.h"
#include "statusbar/KrStatusBarImpl.h"

void KrInstallStatusBar()
{
  KrSetStatusBarFactory([](CKrMainWindowImpl* window) -> QStatusBar* {
    KrCreatePredefinedShortcuts(window);
    return new CKrStatusBarImpl(window);
  });
}

void KrUninstallStatusBar() { KrSetStatusBarFactory(CKrStatusBarFactory()); }
