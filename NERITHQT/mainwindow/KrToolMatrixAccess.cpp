/*
 * Serves requests about the tool matrix by passing them to the main window's matrix toolbar or to
 * its dock, fetched afresh in each call because either may be absent. Without them commands do
 * nothing and queries give a neutral answer. Sections are looked up by toolbar id, while the
 * position concerns the dock as a whole.
 */
#include "mainwindow/KrToolMatrixAccess.h"

#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrMatrixToolbarEntry.h"

#include <QDockWidget>

void CKrToolMatrixAccess::RemoveSection(const CKrString& uid)
{
  if (CKrMatrixToolbar* matrix = m_pWindow->GetMatrixToolbar())
    matrix->RemoveToolbar(uid);
}

int CKrToolMatrixAccess::GetSectionState(const CKrString& uid) const
{
  CKrMatrixToolbar* matrix = m_pWindow->GetMatrixToolbar();
  CKrMatrixToolbarWidget* section = matrix ? matrix->GetMatrixTooBarWidget(uid) : nullptr;
  // 1 is expanded, 0 collapsed, and -1 means that there is no such section or no matrix at all.
  return section ? (section->isExpanded() ? 1 : 0) : -1;
}

bool CKrToolMatrixAccess::ExpandSection(const CKrString& uid, bool expand)
{
  CKrMatrixToolbar* matrix = m_pWindow->GetMatrixToolbar();
  CKrMatrixToolbarWidget* section = matrix ? matrix->GetMatrixTooBarWidget(uid) : nullptr;
  if (!section)
    return false;
  section->expandToolbar(expand);
  return true;
}

bool CKrToolMatrixAccess::IsSmallView() const
{
  CKrMatrixToolbar* matrix = m_pWindow->GetMatrixToolbar();
  return matrix && matrix->isSmallView();
}

int CKrToolMatrixAccess::GetPosition() const
{
  QWidget* dock = m_pWindow->GetMatrixToolbarDock();
  if (!dock || !dock->isVisible())
    return -1;
  auto* docked = qobject_cast<QDockWidget*>(dock);
  // Hidden docks have already returned -1, so 0 stands for a dock that is shown but not docked.
  if (!docked || docked->isFloating() || docked->isWindow())
    return 0;
  switch (m_pWindow->dockWidgetArea(docked))
  {
  case Qt::LeftDockWidgetArea: return 1;
  case Qt::RightDockWidgetArea: return 2;
  case Qt::TopDockWidgetArea: return 3;
  case Qt::BottomDockWidgetArea: return 4;
  default: return 0;
  }
}

void CKrToolMatrixAccess::SetPosition(int position)
{
  QWidget* dock = m_pWindow->GetMatrixToolbarDock();
  if (!dock)
    return;
  dock->hide();
  if (auto* docked = qobject_cast<QDockWidget*>(dock))
  {
    if (position == 1 || position == 2)
    {
      docked->setFloating(false);
      m_pWindow->addDockWidget(position == 1 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, docked);
    }
    else if (position == 0)
      docked->setFloating(true);
  }
  // A negative position ends with the hide above, after which GetPosition returns -1.
  if (position >= 0)
    dock->show();
}
