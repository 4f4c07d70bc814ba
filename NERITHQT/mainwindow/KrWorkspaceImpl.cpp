// The drawing-window area.
#include "mainwindow/KrWorkspaceImpl.h"

#include "mainwindow/KrDocumentWindowManagerImpl.h"
#include "mainwindow/KrMainWindowSupport.h"

#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrDocumentWindow.h>

#include <kit/OdError.h>

#include <maker/KrNoteEditorTracker.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>

namespace
{
CKrDrawingTabStripFactory& stripFactory()
{
  // Built on first use, so a factory can be installed at any time, even during static
  // initialisation; it is empty until then, and callers test it before calling.
  static CKrDrawingTabStripFactory factory;
  return factory;
}

// The document whose drawing window the sub-window holds.
CKrDocument* documentOf(QMdiSubWindow* subWindow)
{
  QWidget* inner = subWindow ? subWindow->widget() : nullptr;
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  if (!inner || !documents)
    return nullptr;
  for (CKrDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step())
    if (it->Document()->GetDocumentWindow() == inner)
      return it->Document();
  return nullptr;
}
} // namespace

void KrSetDrawingTabStripFactory(CKrDrawingTabStripFactory factory) { stripFactory() = std::move(factory); }

// Forwards system variable changes to the area. The area's destructor clears the pointer, so a
// reactor that is still referenced elsewhere does nothing afterwards.
class CKrWorkspaceImpl::Reactor : public OdEditorReactor
{
public:
  explicit Reactor(CKrWorkspaceImpl* area) : m_pArea(area) {}
  void sysVarChanged(OdDbDatabase*, const OdString& name) override
  {
    if (m_pArea)
      m_pArea->sysVarChanged(name);
  }
  CKrWorkspaceImpl* m_pArea;
};

CKrWorkspaceImpl::CKrWorkspaceImpl(QWidget* parent) : QMdiArea(parent)
{
  setActivationOrder(QMdiArea::CreationOrder);
  setViewMode(QMdiArea::SubWindowView);
  setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored, QSizePolicy::DefaultType));
  setMinimumSize(0, 0);
  // Without a factory the area starts with no strip, so the pointer is tested before each use;
  // createStrip tries again later.
  if (stripFactory())
    m_pDrawingTabs = stripFactory()(this);
  // The attach flag hands the new object's first reference to the smart pointer without adding
  // another.
  m_pReactor = OdSmartPtr<OdEditorReactor>(new OdRxObjectImpl<Reactor>(this), kOdRxObjAttach);
  if (OdEditorPtr editor = odedEditor())
    editor->addReactor(m_pReactor.get());
  m_bFullScreen = false;
  m_bInplaceBars = false;
  m_bStripWanted = KrMainWindowSupport::FileTabState() != 0;
  m_stripMinimumWidth = 0;
}

CKrWorkspaceImpl::~CKrWorkspaceImpl()
{
  static_cast<OdRxObjectImpl<Reactor>*>(m_pReactor.get())->m_pArea = nullptr;
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(m_pReactor.get());
}

QWidget* CKrWorkspaceImpl::AddWindow(QWidget* documentWindow)
{
  QMdiSubWindow* subWindow = addSubWindow(documentWindow);
  // Closing a sub-window deletes it instead of merely hiding it.
  subWindow->setAttribute(Qt::WA_DeleteOnClose);
  subWindow->installEventFilter(this);
  if (QMenu* menu = subWindow->systemMenu())
  {
    // The entry is recognised by its text, translated in Qt's own context so that it matches in
    // the language in use.
    const QString stayOnTop = QMdiSubWindow::tr("Stay on &Top");
    for (QAction* action : menu->actions())
      if (action->text() == stayOnTop)
      {
        menu->removeAction(action);
        break;
      }
  }
  SetViewportMargins(KrMainWindowSupport::FileTabState());
  return subWindow;
}

QMdiSubWindow* CKrWorkspaceImpl::SubWindowOf(const QWidget* documentWindow) const
{
  if (!documentWindow)
    return nullptr;
  for (QMdiSubWindow* subWindow : subWindowList())
    if (subWindow->widget() == documentWindow)
      return subWindow;
  return nullptr;
}

void CKrWorkspaceImpl::RemoveWindow(QWidget* documentWindow)
{
  QMdiSubWindow* active = activeSubWindow();
  // Read before the removal, which changes the active sub-window; the window that becomes active
  // then inherits the maximised state.
  const bool wasMaximized = active && active->isMaximized();
  QMdiSubWindow* subWindow = SubWindowOf(documentWindow);
  if (!subWindow)
    return;
  {
    // The area's signals stay blocked only while the window is taken out; the close below happens
    // with signals on.
    const QSignalBlocker blocker(this);
    CKrDocumentManager* documents = KrMainWindowSupport::Documents();
    if (documents && documents->GetDocumentCount() != 0)
      removeSubWindow(documentWindow);
    else
      removeSubWindow(subWindow);
  }
  subWindow->close();
  // Still valid here, since delete-on-close only schedules the deletion.
  subWindow->deleteLater();
  if (wasMaximized)
    if (QMdiSubWindow* now = activeSubWindow())
      now->showMaximized();
}

// Keeps an existing strip, so it can be called repeatedly; the result tells whether there is a
// strip to use.
bool CKrWorkspaceImpl::createStrip()
{
  if (!m_pDrawingTabs && stripFactory())
    m_pDrawingTabs = stripFactory()(this);
  return m_pDrawingTabs != nullptr;
}

void CKrWorkspaceImpl::removeStrip()
{
  if (!m_pDrawingTabs)
    return;
  m_pDrawingTabs->hide();
  // Deletion waits for the event loop, so a strip in the middle of handling an event survives it;
  // the pointer is cleared at once. Margins are left to the caller.
  m_pDrawingTabs->deleteLater();
  m_pDrawingTabs = nullptr;
}

void CKrWorkspaceImpl::setMargins(const QMargins& margins)
{
  try
  {
    setViewportMargins(margins);
  }
  catch (const OdError&)
  {
    // Margins that cannot be set leave the area as it was.
  }
}

// The width rule: a strip that no longer fits is removed, and its last minimum width is remembered
// to decide when it may return. With a minimum of 300, a width of 280 removes it and 301 brings it
// back, while exactly 300 changes nothing.
void CKrWorkspaceImpl::SwitchDrawingTabVisibility()
{
  if (m_bFullScreen || m_bInplaceBars)
    return;
  if (m_pDrawingTabs)
  {
    m_stripMinimumWidth = m_pDrawingTabs->minimumWidth();
    if (m_pDrawingTabs->isVisible() && m_stripMinimumWidth > width())
    {
      removeStrip();
      setMargins(QMargins());
    }
  }
  else if (KrMainWindowSupport::FileTabState() == 1 && m_stripMinimumWidth < width() && createStrip())
  {
    m_pDrawingTabs->Show();
    setMargins(QMargins(0, m_pDrawingTabs->height(), 0, 0));
  }
}

void CKrWorkspaceImpl::HideDocumentTabCtrl() { removeStrip(); }

void CKrWorkspaceImpl::ShowDocumentTabCtrl()
{
  if (m_bFullScreen || m_bInplaceBars)
    return;
  if (createStrip())
    m_pDrawingTabs->Show();
}

void CKrWorkspaceImpl::SetViewportMargins(int fileTabState)
{
  if (fileTabState == 1)
  {
    // With state 1 but no strip the current margins stay, which keeps those set for in-place bars.
    if (m_pDrawingTabs)
      setMargins(QMargins(0, m_pDrawingTabs->height(), 0, 0));
  }
  else
    setMargins(QMargins());
}

void CKrWorkspaceImpl::OnChangeFullScreenState(bool entering)
{
  if (entering)
  {
    // Remembered before the strip goes, so that leaving full screen knows whether to bring it
    // back.
    m_bStripWanted = KrMainWindowSupport::FileTabState() != 0;
    m_bFullScreen = true;
    removeStrip();
    setMargins(QMargins());
    return;
  }
  m_bFullScreen = false;
  if (m_bStripWanted)
  {
    // In-place bars still hold the strip off; it returns when they go.
    if (!m_bInplaceBars && createStrip())
      m_pDrawingTabs->Show();
    SetViewportMargins(1);
  }
  else
  {
    removeStrip();
    setMargins(QMargins());
  }
}

void CKrWorkspaceImpl::AdjustInplaceOLEControlBars(const QMargins& margins)
{
  // Non-zero margins mean that in-place bars need room, and null margins mean that they are gone.
  if (!margins.isNull())
  {
    m_bStripWanted = KrMainWindowSupport::FileTabState() != 0;
    // Set first: the new margins resize the viewport, which runs the width rule.
    m_bInplaceBars = true;
    removeStrip();
    setMargins(margins);
    return;
  }
  m_bInplaceBars = false;
  if (m_bStripWanted)
  {
    if (!m_bFullScreen && createStrip())
    {
      m_pDrawingTabs->Show();
      setMargins(QMargins(0, m_pDrawingTabs->height(), 0, 0));
    }
  }
  else
  {
    removeStrip();
    setMargins(QMargins());
  }
}

void CKrWorkspaceImpl::sysVarChanged(const OdString& name)
{
  if (name.iCompare(L"FILETABSTATE") != 0 && name.iCompare(L"SDI") != 0)
    return;
  const short state = KrMainWindowSupport::FileTabState();
  if (m_bFullScreen)
    m_bStripWanted = state != 0;
  else if (state != 1)
    removeStrip();
  else if (!m_bInplaceBars && createStrip())
    m_pDrawingTabs->Show();
  SetViewportMargins(state);
}

void CKrWorkspaceImpl::resizeEvent(QResizeEvent* event)
{
  QMdiArea::resizeEvent(event);
  if (m_pDrawingTabs)
    m_pDrawingTabs->Update();
  // Runs last because it may remove the strip that was just updated.
  SwitchDrawingTabVisibility();
}

// Returns true when the key is consumed. Strip traversal comes first and acts on release only; the
// Meta shortcuts below need an active document.
bool CKrWorkspaceImpl::handleKey(QKeyEvent* event)
{
  CKrDocument* active = KrMainWindowSupport::ActiveDocument();
  // A note being edited keeps its keys.
  if (event->type() == QEvent::KeyRelease && m_pDrawingTabs && !CKrNoteEditorTracker::GetEditorTrackerObject(active) &&
      !QApplication::activeModalWidget())
  {
    const bool meta = event->modifiers() & Qt::MetaModifier;
    if (event->matches(QKeySequence::PreviousChild) || (meta && event->key() == Qt::Key_Backtab))
    {
      m_pDrawingTabs->TraverseDocument(false);
      return true;
    }
    if (event->matches(QKeySequence::NextChild) || (meta && event->key() == Qt::Key_Tab))
    {
      m_pDrawingTabs->TraverseDocument(true);
      return true;
    }
  }
  if (!active || !(event->modifiers() & Qt::MetaModifier))
    return false;
  // Commands are sent only while the document is quiescent, but the shortcut is swallowed either
  // way so that the drawing window does not receive it.
  const bool quiescent = KrMainWindowSupport::IsQuiescent(active);
  switch (event->key())
  {
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    if (quiescent && !QApplication::activeModalWidget())
      KrMainWindowSupport::SendSwitchCommand(
          CKrDocumentWindowManagerImpl::GetDocNumberToActivate(!(event->modifiers() & Qt::ShiftModifier)));
    event->accept();
    return true;
  case Qt::Key_W:
    if (quiescent)
      KrMainWindowSupport::SendCloseCommand();
    event->accept();
    return true;
  default:
    return false;
  }
}

bool CKrWorkspaceImpl::eventFilter(QObject* watched, QEvent* event)
{
  // Null for watched objects that are not sub-windows; QMdiArea filters other objects through this
  // function too, hence the final call to the base.
  auto* subWindow = qobject_cast<QMdiSubWindow*>(watched);
  switch (event->type())
  {
  case QEvent::WindowStateChange:
    if (subWindow)
    {
      if (m_pDrawingTabs)
        m_pDrawingTabs->HidePreview();
      auto* change = static_cast<QWindowStateChangeEvent*>(event);
      auto* window = dynamic_cast<CKrDocumentWindow*>(subWindow->widget());
      const Qt::WindowStates before = change->oldState();
      const Qt::WindowStates now = subWindow->windowState();
      if (window && !change->isOverride() && before != now)
      {
        // Restores the state held before minimising. A maximised window that is minimised saves
        // the maximised state; when it comes back as normal, that state is set again and the
        // active flag is kept. The state change this causes does not start from minimised, so it
        // does not repeat the step.
        if ((before & Qt::WindowMinimized) && (now == Qt::WindowNoState || now == Qt::WindowActive))
          subWindow->setWindowState(window->GetSavedWndState() | (now & Qt::WindowActive));
        else if (now & Qt::WindowMinimized)
          window->SetSavedWndState(before);
      }
    }
    break;
  case QEvent::MouseButtonPress:
    // Event filters still see presses on a disabled widget, so a click can wake the window when
    // the active document is quiescent.
    if (subWindow && !subWindow->isEnabled())
    {
      CKrDocument* active = KrMainWindowSupport::ActiveDocument();
      if (active && KrMainWindowSupport::IsQuiescent(active))
      {
        subWindow->setEnabled(true);
        subWindow->setFocus(Qt::OtherFocusReason);
        auto* press = static_cast<QMouseEvent*>(event);
        // A move without buttons lets the sub-window work out which part of its frame is under the
        // pointer before the press reaches it. It must follow the enabling, as disabled widgets
        // ignore mouse events.
        QMouseEvent move(QEvent::MouseMove, press->localPos().toPoint(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(subWindow, &move);
        // The document switch itself goes through a command, addressed by document number.
        if (CKrDocument* target = documentOf(subWindow))
          KrMainWindowSupport::SendSwitchCommand(target->GetKrNumber());
      }
    }
    break;
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
    if (handleKey(static_cast<QKeyEvent*>(event)))
      return true;
    break;
  default:
    break;
  }
  return QMdiArea::eventFilter(watched, event);
}
