// Switching the main window's docked panels and menus off and on again;
// nested requests count, only the outermost pair changes anything.
#pragma once

#include <functional>

class QMainWindow;

class CKrInterfaceLock
{
public:
  // window: the main window of the moment, or null.
  explicit CKrInterfaceLock(std::function<QMainWindow*()> window);

  void DisableUI(bool disable, bool includeCommandWindowAndMenus);
  // Requests to switch the interface off not yet matched by one to switch it on.
  static int DisableUICount();

private:
  std::function<QMainWindow*()> m_window;
};
