// The dock palettes.
#include "mainwindow/KrDockWidget.h"

#include "mainwindow/KrDocumentWindowManagerImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowSupport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeySequence>
#include <QResizeEvent>

namespace
{
// Gives the palettes their shared behaviour and two window forms: one built on QDockWidget, which
// docks and tabs, and one built on QMainWindow, which stays a window of its own. The shared base
// remembers sizes and limits, saves and restores state, and handles events that both forms pass to
// it. Showing or resizing a palette first pins it to a fixed size, so that the main window's
// layout cannot squeeze it; a posted event later puts the normal limits back for all palettes. The
// remembered sizes, the restoring flag and the on-top flag link these steps.
QString translate(const char* text) { return QCoreApplication::translate("CKrDockWidgetImpl", text); }

// Docked means embedded in the main window: a floating palette is a window, and null counts as not
// docked.
bool isDocked(const QDockWidget* dock) { return dock && !dock->isWindow(); }

// The view action of a dock form shows and raises it when checked, else closes it.
void toggleFromAction(QWidget* dock, QObject* sender)
{
  auto* action = qobject_cast<QAction*>(sender);
  // The action has already changed its check mark when it is triggered, so the mark tells the
  // state that the user wants. A sender that is not an action closes the palette.
  if (action && action->isChecked())
  {
    dock->show();
    dock->raise();
  }
  else
    dock->close();
}
} // namespace

CKrDockWidgetImpl::CKrDockWidgetImpl() = default;
CKrDockWidgetImpl::~CKrDockWidgetImpl() = default;

CKrMainWindowImpl* CKrDockWidgetImpl::MainWindow() const
{
  QWidget* self = const_cast<CKrDockWidgetImpl*>(this)->GetQWidget();
  // Looks through the parents first and falls back on the application's main frame for a palette
  // outside the main window. The result can still be null, so callers test it.
  for (QWidget* widget = self ? self->parentWidget() : nullptr; widget; widget = widget->parentWidget())
    if (auto* window = qobject_cast<CKrMainWindowImpl*>(widget))
      return window;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? qobject_cast<CKrMainWindowImpl*>(frame->GetQWidget()) : nullptr;
}

// Equal minimum and maximum sizes leave a layout no room to change the widget. The pin holds until
// ReleasePins restores the limits.
void CKrDockWidgetImpl::Pin(QWidget* widget, int width, int height)
{
  widget->setMinimumSize(width, height);
  widget->setMaximumSize(width, height);
}

// One negative value leaves both dimensions as they were. The limits are also stored, because
// pinning overwrites those of the widget and ReleasePins needs them again.
void CKrDockWidgetImpl::SetMinimumSize(int width, int height)
{
  if (width < 0 || height < 0)
    return;
  GetQWidget()->setMinimumSize(width, height);
  m_minWidth = width;
  m_minHeight = height;
}

void CKrDockWidgetImpl::SetMaximumSize(int width, int height)
{
  if (width < 0 || height < 0)
    return;
  GetQWidget()->setMaximumSize(width, height);
  m_maxWidth = width;
  m_maxHeight = height;
}

void CKrDockWidgetImpl::Resize(int width, int height)
{
  if (width < 0 || height < 0)
    return;
  QWidget* widget = GetQWidget();
  widget->resize(width, height);
  m_width = width;
  m_height = height;
  Pin(widget, width, height);
  // The release is posted, not called, so the size stays fixed until control is back in the event
  // loop. Qt takes ownership of the event.
  QCoreApplication::postEvent(widget, new QEvent(static_cast<QEvent::Type>(kReleasePinsEvent)));
}

void CKrDockWidgetImpl::SetObjectName(const CKrString& name)
{
  // The name is also the key under which SaveState looks up the saved entry, and several palettes
  // get special treatment by it.
  m_objectName = name;
  GetQWidget()->setObjectName(name.toQString());
}

DockWidgetData CKrDockWidgetImpl::SaveState()
{
  DockWidgetData data;
  CKrMainWindowImpl* window = MainWindow();
  // Starts from the entry the main window has saved, so whatever is not set below keeps its saved
  // value. With the top-level preference on, that goes for the floating flag and the area.
  if (window)
    window->SavedDockState(m_objectName, data);
  QWidget* widget = GetQWidget();
  if (!KrMainWindowSupport::TopLevelModePreference())
  {
    if (auto* dock = qobject_cast<QDockWidget*>(widget))
    {
      data.m_bFloating = dock->isWindow();
      data.m_area = window ? int(window->dockWidgetArea(dock)) : int(Qt::NoDockWidgetArea);
    }
    else
    {
      // A palette that is not a QDockWidget is saved as floating with area -1. RestoreState uses
      // the area only for entries that do not float, so the -1 is never applied.
      data.m_bFloating = true;
      data.m_area = -1;
    }
  }
  data.m_bVisible = widget->isVisible();
  data.m_x = widget->x();
  data.m_y = widget->y();
  data.m_width = widget->width();
  data.m_height = widget->height();
  data.m_bOnTop = m_bOnTop;
  // Overrides the real state, so that the palette comes back visible and in front.
  if (m_bForceVisibleRestart)
    data.m_bVisible = data.m_bOnTop = true;
  return data;
}

void CKrDockWidgetImpl::RestoreState(const DockWidgetData& data)
{
  // While this is set, the docking form's setVisible does not tabify the palette, which would
  // disturb the saved arrangement.
  m_bRestoring = true;
  m_bOnTop = data.m_bOnTop;
  QWidget* widget = GetQWidget();
  CKrMainWindowImpl* window = MainWindow();
  const bool topLevel = window && window->IsTopLevelMode();
  auto* dock = qobject_cast<QDockWidget*>(widget);
  if (!topLevel && dock)
  {
    dock->setFloating(data.m_bFloating);
    const auto area = static_cast<Qt::DockWidgetArea>(data.m_area);
    // Area 0 is no dock area. A palette already in the right area is left alone, as removing and
    // adding it would lose its place there.
    if (window && !data.m_bFloating && data.m_area != 0 && area != window->dockWidgetArea(dock))
    {
      window->removeDockWidget(dock);
      window->addDockWidget(area, dock);
    }
  }
  widget->move(data.m_x, data.m_y);
  if (topLevel)
  {
    widget->resize(data.m_width, data.m_height);
    setVisible(data.m_bVisible);
  }
  else
  {
    Resize(data.m_width, data.m_height);
    if (data.m_bOnTop)
      widget->raise();
    // Visibility is not applied here but left on the widget as a property: 1 for visible plus 2
    // for on top, so a visible palette behind another tab has 1 and one in front has 3.
    widget->setProperty("visibility_flag", int(data.m_bVisible ? 1 : 0) | int(data.m_bOnTop ? 2 : 0));
  }
  m_bRestoring = false;
}

void CKrDockWidgetImpl::ReleasePins()
{
  CKrMainWindowImpl* window = MainWindow();
  // Showing one palette pins its docked neighbours too, so the limits of all palettes are put back
  // together. Without a main window the palette handles just itself.
  const std::vector<CKrDockWidgetImpl*> palettes =
      window ? window->GetDockWidgets() : std::vector<CKrDockWidgetImpl*>{this};
  for (CKrDockWidgetImpl* palette : palettes)
  {
    QWidget* widget = palette->GetQWidget();
    auto* dock = qobject_cast<QDockWidget*>(widget);
    const Qt::DockWidgetAreas allowed = dock ? dock->allowedAreas() : Qt::DockWidgetAreas();
    const bool floating = widget->isWindow();
    QWidget* inner = palette->GetInternalWidget();
    if (allowed & (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea))
    {
      // A docked palette asks for at most 100, so that it can be made smaller than its own
      // minimum: a minimum of 250 becomes 100 when docked and stays 250 when floating, while 60
      // stays 60 in both cases.
      const int height = floating || palette->m_minHeight < 100 ? palette->m_minHeight : 100;
      widget->setMinimumHeight(height);
      if (inner)
        inner->setMinimumHeight(height);
      widget->setMinimumWidth(palette->m_minWidth);
    }
    else if (allowed & (Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea))
    {
      const int width = floating || palette->m_minWidth < 100 ? palette->m_minWidth : 100;
      widget->setMinimumWidth(width);
      if (inner)
        inner->setMinimumWidth(width);
      widget->setMinimumHeight(palette->m_minHeight);
    }
    else
      widget->setMinimumHeight(palette->m_minHeight);
    widget->setMaximumHeight(palette->m_maxHeight);
    widget->setMaximumWidth(palette->m_maxWidth);
  }
}

// Returns true for an event that is dealt with here. The docking form passes the event on to Qt
// regardless; the other form stops at true.
bool CKrDockWidgetImpl::event(QEvent* event)
{
  QWidget* widget = GetQWidget();
  switch (int(event->type()))
  {
  case kReleasePinsEvent:
    ReleasePins();
    return true;
  case kRepaintEvent:
    widget->update();
    return true;
  case QEvent::ShortcutOverride:
  {
    CKrMainWindowImpl* window = MainWindow();
    // A docked palette leaves shortcuts to the normal handling; a floating one has to send them to
    // the main window itself.
    if (!widget->isWindow() || !window)
      return false;
    QWidget* target = window;
    QWidget* commandLine = window->GetCommandLine();
    QWidget* commandWindow = window->GetCommandWindow();
    // True when the window holding the command line is active and the mouse is over the command
    // window. The rectangle is in screen coordinates because the cursor position is.
    const bool onCommandLine = commandLine && commandLine->window() == QApplication::activeWindow() &&
                               commandWindow &&
                               QRect(commandWindow->mapToGlobal(QPoint()), commandWindow->size()).contains(QCursor::pos());
    if (!onCommandLine)
    {
      CKrDocument* document = KrMainWindowSupport::ActiveDocument();
      if (document && document->GetOverallWindow())
        target = document->GetOverallWindow();
    }
    // The target decides only which window becomes active: the main window, or the active
    // document's window if there is one and the user is not at the command line. The event itself
    // goes to the main window either way.
    target->activateWindow();
    return QCoreApplication::sendEvent(window, event);
  }
  case QEvent::Leave:
  case QEvent::NonClientAreaMouseButtonRelease:
    UpdateDynamicInputFocus();
    return false;
  default:
    return false;
  }
}

void CKrDockWidgetImpl::keyPressEvent(QKeyEvent* event)
{
  QWidget* widget = GetQWidget();
  CKrMainWindowImpl* window = MainWindow();
  // Typing into a floating palette goes on to the main window, as shortcuts do; a docked one does
  // nothing more here.
  if (!widget->isWindow() || !window)
    return;
  window->activateWindow();
  QCoreApplication::sendEvent(window, event);
}

void CKrDockWidgetImpl::closeEvent(QCloseEvent* event)
{
  QWidget* widget = GetQWidget();
  // A palette that is already hidden closes without a question or a message.
  if (!widget->testAttribute(Qt::WA_WState_Hidden))
  {
    CKrDocument* document = KrMainWindowSupport::ActiveDocument();
    CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
    // The question is asked for the command window alone, and not while LISP is active in the
    // document or when no document is open.
    if (m_objectName.toQString().compare(QStringLiteral("CommandWindow"), Qt::CaseInsensitive) == 0 && document &&
        !(context && context->IsLISPActive()))
    {
      const QString text =
          translate("Closing the command window means you will no longer see command line feedback. \nOnce closed, "
                    "pressing %1 will display the command window again.\nDo you want to proceed?")
              .arg(QKeySequence(QStringLiteral("CTRL+9")).toString(QKeySequence::NativeText));
      if (CKrMessageBox::warning(MainWindow(), translate("Close Command Window"), text,
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Cancel)
        event->ignore();
    }
    // Checked after the question, so that a refused close writes no message. The title of the
    // inner widget is preferred to that of the palette.
    if (event->isAccepted())
    {
      QWidget* inner = GetInternalWidget();
      QString title = inner ? inner->windowTitle() : QString();
      if (title.isEmpty())
        title = widget->windowTitle();
      KrMainWindowSupport::Write(CKrString(translate("\"%1\" palette closed ").arg(title)));
    }
  }
  // setVisible uses this size when the palette is shown again.
  m_width = widget->width();
  m_height = widget->height();
}

void CKrDockWidgetImpl::hideEvent(QHideEvent*)
{
  QWidget* widget = GetQWidget();
  m_width = widget->width();
  m_height = widget->height();
}

void CKrDockWidgetImpl::resizeEvent(QResizeEvent* event)
{
  QWidget* widget = GetQWidget();
  if (!widget->isWindow())
    return;
  // A spontaneous event comes from the window system. A resize by the program stores the size
  // before it as the floating size: going from 300 by 400 to 250 by 500 keeps 300 by 400.
  if (!event->spontaneous())
  {
    m_floatingWidth = event->oldSize().width();
    m_floatingHeight = event->oldSize().height();
  }
  if (m_objectName == CKrString(L"OptionToolBar"))
    widget->setFixedHeight(event->size().height());
}

void CKrDockWidgetImpl::OnVisibilityChanged(bool visible)
{
  // For a dock widget Qt also signals this when its tab comes to the front or is covered, so the
  // flag tells the front tab from those behind it.
  m_bOnTop = visible;
  if (visible && m_objectName == CKrString(L"PropertyWindow"))
    if (CKrMainWindowImpl* window = MainWindow())
      if (CKrPropertiesWindow* properties = window->GetPropertiesWindow())
        properties->UpdateProperties();
}

// ---------------------------------------------------------------------------

CKrDockWidgetWin::CKrDockWidgetWin(QWidget* parent, Qt::WindowFlags flags) : QDockWidget(parent, flags)
{
  connect(this, &QDockWidget::topLevelChanged, this, &CKrDockWidgetWin::OnTopLevelChanged);
  connect(this, &QDockWidget::visibilityChanged, this, &CKrDockWidgetWin::OnVisibilityChanged);
  // Drops the connections Qt made for the action, so that the toggle runs through
  // OnToggleViewAction alone. This must come before the new connection, which it would otherwise
  // remove too.
  toggleViewAction()->disconnect();
  connect(toggleViewAction(), &QAction::triggered, this, &CKrDockWidgetWin::OnToggleViewAction);
  SetMinimumSize(0, 0);
  SetMaximumSize(kLargestSize, kLargestSize);
  setMouseTracking(true);
  m_bFloatOnRelease = false;
}

// Finds the other visible palettes docked in this one's area. Floating and hidden ones are left
// out, as are those not of the docking form; without a main window the list is empty.
std::vector<CKrDockWidgetWin*> CKrDockWidgetWin::DockedNeighbours() const
{
  std::vector<CKrDockWidgetWin*> found;
  CKrMainWindowImpl* window = MainWindow();
  if (!window)
    return found;
  const Qt::DockWidgetArea area = window->dockWidgetArea(const_cast<CKrDockWidgetWin*>(this));
  for (CKrDockWidgetImpl* palette : window->GetDockWidgets())
  {
    auto* other = dynamic_cast<CKrDockWidgetWin*>(palette);
    if (other && other != this && isDocked(other) && other->isVisible() && window->dockWidgetArea(other) == area)
      found.push_back(other);
  }
  return found;
}

void CKrDockWidgetWin::setVisible(bool visible)
{
  CKrMainWindowImpl* window = MainWindow();
  // Requests to show or hide are dropped while a separator is being dragged.
  if (window && window->IsSeparatorMoving())
    return;
  if (visible && window && window->isHidden())
  {
    // With the main window hidden, the palette is passed to it and not shown here.
    window->ShowWithWindow(this);
    return;
  }
  if (!visible && isVisible())
  {
    // The size is taken and pinned before hiding, while the widget still has it.
    m_width = width();
    m_height = height();
    Pin(this, m_width, m_height);
    CKrDocumentManager* documents = KrMainWindowSupport::Documents();
    if (window && documents && documents->GetDocumentCount() != 0 &&
        window->dockWidgetArea(this) != Qt::NoDockWidgetArea)
    {
      const std::vector<CKrDockWidgetWin*> others = DockedNeighbours();
      // With exactly one neighbour left, that one no longer shares its area and is told so; two or
      // more still form a group.
      if (others.size() == 1)
        emit others.front()->tabified(false);
      emit tabified(false);
    }
    QDockWidget::setVisible(false);
    return;
  }
  if (visible && isHidden())
  {
    // The docked palettes keep their sizes while this one enters the layout. The event posted by
    // showEvent releases them again.
    if (window)
      for (CKrDockWidgetImpl* palette : window->GetDockWidgets())
      {
        auto* other = dynamic_cast<CKrDockWidgetWin*>(palette);
        if (other && other != this && isDocked(other))
          Pin(other, other->width(), other->height());
      }
    if (!m_bRestoring)
      Tabify();
    if (isDocked(this))
    {
      const Qt::DockWidgetArea area = window ? window->dockWidgetArea(this) : Qt::NoDockWidgetArea;
      // In a side area the workspace sets the height: a palette hidden at 300 by 500 comes back at
      // 300 by 800 if the workspace is 800 high.
      if ((area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea) && window && window->GetWorkspace())
        m_height = window->GetWorkspace()->height();
      // Tabify, which otherwise sends this signal, is skipped during a restore, so the tool matrix
      // gets it here.
      if (m_bRestoring && m_objectName.toQString().compare(QStringLiteral("MatrixToolbarWindow"), Qt::CaseInsensitive) == 0)
        emit tabified(!DockedNeighbours().empty());
    }
    else if (m_floatingWidth >= 0 && m_floatingHeight >= 0)
    {
      m_width = m_floatingWidth;
      m_height = m_floatingHeight;
    }
    if (m_width >= 0 && m_height >= 0)
    {
      // The palette appears at exactly the remembered size. A docked option toolbar gets only the
      // minimum and may grow. A negative size means none is known yet, and the limits stay as they
      // are.
      setMinimumSize(m_width, m_height);
      if (isDocked(this) &&
          m_objectName.toQString().compare(QStringLiteral("OptionToolBar"), Qt::CaseInsensitive) == 0)
        setMaximumSize(kLargestSize, kLargestSize);
      else
        setMaximumSize(m_width, m_height);
    }
    QDockWidget::setVisible(true);
    return;
  }
  // Reached when the palette already has the requested state, which needs no pinning or signals.
  QDockWidget::setVisible(visible);
}

void CKrDockWidgetWin::Tabify()
{
  CKrMainWindowImpl* window = MainWindow();
  if (!window || window->dockWidgetArea(this) == Qt::NoDockWidgetArea)
    return;
  const std::vector<CKrDockWidgetWin*> others = DockedNeighbours();
  // A floating palette is in no tab group. If it leaves a single neighbour behind, that one is
  // alone as well.
  if (!isDocked(this))
  {
    if (others.size() == 1)
      emit others.front()->tabified(false);
    emit tabified(false);
    return;
  }
  if (others.empty())
  {
    emit tabified(false);
    return;
  }
  CKrDockWidgetWin* found = others.front();
  // Takes over the neighbour's size before joining it, so that the shared area does not change its
  // size.
  Resize(found->width(), found->height());
  window->tabifyDockWidget(found, this);
  emit found->tabified(true);
  emit tabified(true);
}

// sender() names the action only while the slot is running, so it is read here and passed on.
void CKrDockWidgetWin::OnToggleViewAction() { toggleFromAction(this, sender()); }

void CKrDockWidgetWin::OnTopLevelChanged(bool bFloating)
{
  if (bFloating)
  {
    // The custom title bar is kept for docking again, since a floating palette uses the standard
    // one. Setting null removes the widget without deleting it.
    m_pTitleBarWidget = titleBarWidget();
    setTitleBarWidget(nullptr);
    // Changing the window flags hides a widget, so its visibility is noted first and restored
    // afterwards.
    const bool visible = isVisible();
    // The left button being down means that the user is dragging the palette out; event() then
    // completes the floating when the button is released.
    m_bFloatOnRelease = (QApplication::mouseButtons() & Qt::LeftButton) != 0;
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setVisible(visible);
  }
  else
  {
    setTitleBarWidget(m_pTitleBarWidget);
    raise();
  }
}

void CKrDockWidgetWin::OnVisibilityChanged(bool bVisible) { CKrDockWidgetImpl::OnVisibilityChanged(bVisible); }

bool CKrDockWidgetWin::event(QEvent* event)
{
  // A move may need more width than a docked tool matrix allows.
  const bool move = event->type() == QEvent::Move;
  const int maximumWidth = this->maximumWidth();
  if (move)
    setMaximumWidth(kLargestSize);
  // Both handlers run, whatever the first one answers, so Qt's own dock handling misses no event.
  const bool consumed = CKrDockWidgetImpl::event(event);
  const bool handled = QDockWidget::event(event);
  if (move)
    setMaximumWidth(maximumWidth);
  // Done after QDockWidget has handled the release, which ends its drag. The flag is cleared so
  // that later clicks do not repeat it.
  if (event->type() == QEvent::MouseButtonRelease && m_bFloatOnRelease && isWindow())
  {
    setFloating(true);
    raise();
    activateWindow();
    m_bFloatOnRelease = false;
  }
  return handled || consumed;
}

void CKrDockWidgetWin::showEvent(QShowEvent* event)
{
  QDockWidget::showEvent(event);
  // Posted, so both run after the show is complete: first the limits are released, then the
  // palette is repainted.
  QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kReleasePinsEvent)));
  QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kRepaintEvent)));
}

void CKrDockWidgetWin::resizeEvent(QResizeEvent* event)
{
  CKrDockWidgetImpl::resizeEvent(event);
  QDockWidget::resizeEvent(event);
  // The front palette gives its new size to its neighbours in the area. Those behind it do not
  // pass theirs on, which would send the sizes back and forth.
  if (m_bOnTop && isDocked(this))
    for (CKrDockWidgetWin* other : DockedNeighbours())
      other->resize(event->size());
}

void CKrDockWidgetWin::moveEvent(QMoveEvent* event)
{
  QDockWidget::moveEvent(event);
  emit positionChanged(event->oldPos(), event->pos());
}

void CKrDockWidgetWin::hideEvent(QHideEvent* event)
{
  QDockWidget::hideEvent(event);
  CKrDockWidgetImpl::hideEvent(event);
}

void CKrDockWidgetWin::closeEvent(QCloseEvent* event)
{
  // Qt's handler accepts the event, so it has to run first; afterwards it would undo an ignore
  // from the user's Cancel.
  QDockWidget::closeEvent(event);
  CKrDockWidgetImpl::closeEvent(event);
}

void CKrDockWidgetWin::keyPressEvent(QKeyEvent* event)
{
  QDockWidget::keyPressEvent(event);
  CKrDockWidgetImpl::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

CKrDockWidgetMac::CKrDockWidgetMac(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_pToggleAction(new QAction(this))
{
  // A QMainWindow has no view action of its own as a dock widget does, so the palette makes one.
  m_pToggleAction->setCheckable(true);
  connect(m_pToggleAction, &QAction::triggered, this, &CKrDockWidgetMac::OnToggleViewAction);
  connect(this, &CKrDockWidgetMac::visibilityChanged, this, &CKrDockWidgetMac::OnVisibilityChanged);
  setAttribute(Qt::WA_QuitOnClose, false);
}

// The action is also a child of this window; deleting it here takes it off the child list, so it
// is not deleted twice.
CKrDockWidgetMac::~CKrDockWidgetMac() { delete m_pToggleAction; }

QAction* CKrDockWidgetMac::GetToggleViewAction() const
{
  // Text and check mark are brought up to date when the action is asked for. Setting the mark does
  // not trigger the action, so the palette is not toggled by this.
  m_pToggleAction->setText(windowTitle());
  m_pToggleAction->setChecked(isVisible());
  return m_pToggleAction;
}

void CKrDockWidgetMac::setVisible(bool visible)
{
  CKrMainWindowImpl* window = MainWindow();
  // Showing is refused until the main window is initialized; hiding always goes through.
  if (visible && !(window && window->GetInitialized()))
    return;
  const bool before = isVisible();
  QMainWindow::setVisible(visible);
  // Compares the real state before and after, so a call that changes nothing sends no signal.
  if (isVisible() != before)
    emit visibilityChanged(visible);
}

void CKrDockWidgetMac::OnToggleViewAction() { toggleFromAction(this, sender()); }

void CKrDockWidgetMac::OnVisibilityChanged(bool bVisible) { CKrDockWidgetImpl::OnVisibilityChanged(bVisible); }

bool CKrDockWidgetMac::event(QEvent* event)
{
  // An event consumed by the shared handler ends here and does not reach QMainWindow.
  if (CKrDockWidgetImpl::event(event))
    return true;
  return QMainWindow::event(event);
}

void CKrDockWidgetMac::resizeEvent(QResizeEvent* event)
{
  CKrDockWidgetImpl::resizeEvent(event);
  QMainWindow::resizeEvent(event);
}

void CKrDockWidgetMac::moveEvent(QMoveEvent* event)
{
  QMainWindow::moveEvent(event);
  emit positionChanged(event->oldPos(), event->pos());
}

void CKrDockWidgetMac::hideEvent(QHideEvent* event)
{
  QMainWindow::hideEvent(event);
  CKrDockWidgetImpl::hideEvent(event);
}

void CKrDockWidgetMac::closeEvent(QCloseEvent* event)
{
  // Runs before the shared handler, which may refuse the close that Qt's handler accepts.
  QMainWindow::closeEvent(event);
  CKrDockWidgetImpl::closeEvent(event);
}

void CKrDockWidgetMac::keyPressEvent(QKeyEvent* event)
{
  QMainWindow::keyPressEvent(event);
  CKrDockWidgetImpl::keyPressEvent(event);
}
