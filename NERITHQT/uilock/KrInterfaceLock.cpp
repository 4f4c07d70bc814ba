#include "uilock/KrInterfaceLock.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>

#include <utility>

namespace
{
int s_disableUICount = 0;
}

CKrInterfaceLock::CKrInterfaceLock(std::function<QMainWindow*()> window) : m_window(std::move(window)) {}

int CKrInterfaceLock::DisableUICount() { return s_disableUICount; }

void CKrInterfaceLock::DisableUI(bool disable, bool includeCommandWindowAndMenus)
{
  // Only the first of nested requests and the last matching one change anything.
  if (!disable)
    --s_disableUICount;
  if (s_disableUICount == 0)
  {
    if (QMainWindow* window = m_window ? m_window() : nullptr)
    {
      for (QDockWidget* dock : window->findChildren<QDockWidget*>())
      {
        if (!includeCommandWindowAndMenus && dock->objectName() == QLatin1String("CommandWindow"))
          continue;
        if (dock->widget())
          dock->widget()->setDisabled(disable);
      }
      if (QMenuBar* menus = window->menuBar())
        menus->setDisabled(disable && includeCommandWindowAndMenus);
    }
  }
  if (disable)
    ++s_disableUICount;
}
