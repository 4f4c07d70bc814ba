// The flow layout and the flyout button with its popup strip.
#include "mainwindow/KrFlyoutToolButton.h"

#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrToolBarsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimerEvent>
#include <QToolTip>

#include <cmath>

// --- Flow layout --------------------------------------------------------------

CKrFlowLayout::CKrFlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing, int cellSize)
    : QLayout(parent), m_margin(margin), m_hSpacing(hSpacing), m_vSpacing(vSpacing), m_cellSize(cellSize)
{
  setContentsMargins(margin, margin, margin, margin);
}

CKrFlowLayout::~CKrFlowLayout()
{
  // QLayout does not delete its items, so the layout must do it itself.
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

QSize CKrFlowLayout::itemSizeHint() const
{
  // A cell size of zero or more is used as it is; a negative one means that the size is worked out
  // from a button.
  if (m_cellSize >= 0)
    return QSize(m_cellSize, m_cellSize);
  // A temporary button with the tool bar's icon size yields the size the current style gives such
  // a button.
  QToolButton button;
  CKrToolBarContent* content = KrToolBarContent();
  button.setIconSize(content ? content->IconSize() : QSize(16, 16));
  QSize cell = button.sizeHint();
  // Every cell grows to the largest visible widget, since all cells share one size.
  if (m_fitWidest)
    for (QLayoutItem* item : m_items)
      if (item->widget() && parentWidget() && item->widget()->isVisibleTo(parentWidget()))
        cell = cell.expandedTo(item->widget()->sizeHint());
  return cell;
}

int CKrFlowLayout::getVisibleItemCount() const
{
  int visible = 0;
  // isVisibleTo asks whether a widget would show if the parent did, so the count is right even
  // while the parent is still hidden.
  for (QLayoutItem* item : m_items)
    if (item->widget() && parentWidget() && item->widget()->isVisibleTo(parentWidget()))
      ++visible;
  return visible;
}

int CKrFlowLayout::columnCount(int width) const
{
  if (m_items.isEmpty())
    return 0;
  const QSize cell = itemSizeHint();
  // The first cell needs no spacing, so it is taken off before dividing and added back as 1. With
  // width 100, margin 2, spacing 4 and cells of 24 this gives 72 / 28 + 1 = 3 columns. A width too
  // small for one cell still gives one column.
  return std::max(0, width - 2 * m_margin - cell.width()) / (cell.width() + m_hSpacing) + 1;
}

int CKrFlowLayout::rowCount(int width) const
{
  const int columns = columnCount(width);
  if (columns == 0)
    return 0;
  // Rounds up: seven visible items in three columns need (7 + 2) / 3 = 3 rows. With no visible
  // item the result is 0, and so is the height.
  return (getVisibleItemCount() + columns - 1) / columns;
}

int CKrFlowLayout::heightForWidth(int width) const
{
  const int rows = rowCount(width);
  if (rows == 0)
    return 0;
  // Three rows of 24 with spacing 4 and margin 2 take 72 + 8 + 4 = 84 pixels.
  return rows * itemSizeHint().height() + (rows - 1) * m_vSpacing + 2 * m_margin;
}

int CKrFlowLayout::doLayout(const QRect& rect) const
{
  const QSize cell = itemSizeHint();
  const int columns = columnCount(rect.width());
  int k = 0;
  for (QLayoutItem* item : m_items)
  {
    // Hidden items are passed over without advancing k, so they leave no gap. The test for zero
    // columns also guards the divisions below.
    if (!item->widget() || !parentWidget() || !item->widget()->isVisibleTo(parentWidget()) || columns == 0)
      continue;
    const int row = k / columns;
    const int column = k % columns;
    ++k;
    const QRect geometry(rect.x() + m_margin + (m_hSpacing + cell.width()) * column,
                         rect.y() + m_margin + (m_vSpacing + cell.height()) * row, cell.width(), cell.height());
    if (item->geometry() != geometry)
      item->setGeometry(geometry);
  }
  return heightForWidth(rect.width());
}

void CKrFlowLayout::setGeometry(const QRect& rect)
{
  // The layout records the height its rows really use, not the height it was offered.
  const int height = doLayout(rect);
  QRect used = rect;
  used.setHeight(height);
  QLayout::setGeometry(used);
}

QSize CKrFlowLayout::sizeHint() const
{
  // The height depends on the width, so the hint starts from the parent's present width; without a
  // parent it is worked out for a single column.
  const int width = parentWidget() ? parentWidget()->width() : 0;
  return QSize(width, heightForWidth(width));
}

QSize CKrFlowLayout::minimumSize() const { return parentWidget() ? parentWidget()->minimumSize() : QSize(); }

// --- Flyout button ------------------------------------------------------------

namespace
{
QAction* buttonAction(CKrUIToolbarItem* item, bool large)
{
  CKrToolBarContent* content = KrToolBarContent();
  return content ? content->ButtonAction(item, large) : nullptr;
}
} // namespace

CKrFlyoutToolButton::CKrFlyoutToolButton(CKrUIToolbarItem* item, bool large, QWidget* parent) : QToolButton(parent)
{
  setFocusPolicy(Qt::NoFocus);
  // Must be set before the children are built, because isAlreadyReferenced compares their
  // identifiers with it.
  m_flyoutId = item ? item->GetFlyoutID() : CKrString();
  CKrToolBarContent* content = KrToolBarContent();
  CKrUIToolbarItem* target = item && content ? content->FlyoutTarget(item) : nullptr;
  // Without a usable target the button gets neither strip nor menu, which is why the handlers
  // below test for both.
  if (!target || target->IsObsolete())
    return;
  m_strip = new CKrFlyoutToolBar(this);
  if (content)
    m_strip->setIconSize(content->IconSize());
  CKrUIToolbarItemCollection* children = target->GetChildren();
  QAction* first = nullptr;
  for (unsigned i = 0; children && i < children->GetCount(); ++i)
  {
    CKrUIToolbarItem* child = children->GetItem(i);
    if (!child)
      continue;
    if (child->GetType() == CKrUI::kToolbarFlyout)
    {
      // Flyouts may refer to each other. If A holds B and B holds A, the inner A is left out;
      // otherwise the constructors would call each other without end.
      if (!isAlreadyReferenced(child->GetFlyoutID()))
        m_strip->addWidget(new CKrFlyoutToolButton(child, large, m_strip));
    }
    else if (child->GetType() == CKrUI::kToolbarControl)
      continue;
    else if (child->IsSeparator())
      m_strip->addSeparator();
    else if (QAction* action = buttonAction(child, large))
    {
      // The strip becomes the parent and deletes the action along with itself.
      action->setParent(m_strip);
      m_strip->addAction(action);
      if (!first)
        first = action;
    }
  }
  // The first plain action is what a simple click runs until another is chosen; nested flyouts are
  // not considered.
  if (first)
    setDefaultAction(first);
  // The menu stays empty and only marks the button as having a popup. What the user sees is the
  // strip.
  setMenu(new QMenu(this));
}

CKrFlyoutToolButton::~CKrFlyoutToolButton() { delete m_strip; }

// Climbs from the button to the strip it sits on and on to that strip's owner, so the whole chain
// of enclosing flyouts is checked.
bool CKrFlyoutToolButton::isAlreadyReferenced(const CKrString& id) const
{
  if (id.compare(m_flyoutId) == 0)
    return true;
  auto* strip = qobject_cast<CKrFlyoutToolBar*>(parentWidget());
  auto* owner = strip ? qobject_cast<CKrFlyoutToolButton*>(strip->parentWidget()) : nullptr;
  return owner && owner->isAlreadyReferenced(id);
}

void CKrFlyoutToolButton::showMenu()
{
  if (menu())
    showFlyout();
}

void CKrFlyoutToolButton::hideMenu()
{
  if (menu() && m_strip)
    m_strip->hide();
}

void CKrFlyoutToolButton::showFlyout()
{
  m_holdTimer.stop();
  if (!m_strip)
    return;
  int shift = 0;
  bool hasShift = false;
  if (auto* bar = qobject_cast<QToolBar*>(parentWidget()))
  {
    // The strip runs across its bar: a horizontal bar opens a vertical strip. A nested button sits
    // on a strip, which is a tool bar too, so directions alternate from level to level.
    m_strip->setOrientation(bar->orientation() == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal);
    // The strip needs its final size before its height or width is used as the shift.
    m_strip->adjustSize();
    auto* window = qobject_cast<QMainWindow*>(bar->parentWidget());
    const Qt::ToolBarArea area = window ? window->toolBarArea(bar) : Qt::NoToolBarArea;
    // At the bottom or right edge of the window the strip has to open back over the window. A
    // floating bar, or a strip whose parent is no main window, needs no shift.
    if (area == Qt::BottomToolBarArea && !bar->isFloating())
    {
      shift = m_strip->height();
      hasShift = true;
    }
    else if (area == Qt::RightToolBarArea && !bar->isFloating())
    {
      shift = m_strip->width();
      hasShift = true;
    }
  }
  const QPoint g = mapToGlobal(QPoint(0, 0));
  QPoint at;
  // In a bottom bar, a button at y 900 with a strip 120 high places the strip at y 780; in a top
  // bar, a button 24 high at y 40 places it at 64.
  if (m_strip->orientation() == Qt::Horizontal)
    at = QPoint(hasShift ? g.x() - shift : g.x() + width(), g.y());
  else
    at = QPoint(g.x(), hasShift ? g.y() - shift : g.y() + height());
  m_strip->move(at);
  m_strip->show();
}

void CKrFlyoutToolButton::mousePressEvent(QMouseEvent* event)
{
  if (!menu() || popupMode() == QToolButton::MenuButtonPopup)
  {
    event->ignore();
    return;
  }
  const int delay = style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, this);
  // With a delayed popup the strip opens only if the button is held down for the delay; a release
  // before that stops the timer.
  if (delay > 0 && !m_holdTimer.isActive() && popupMode() == QToolButton::DelayedPopup)
    m_holdTimer.start(delay, this);
  else if ((delay == 0 || popupMode() == QToolButton::InstantPopup) && menu())
    showFlyout();
  QAbstractButton::mousePressEvent(event);
}

void CKrFlyoutToolButton::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_holdTimer.timerId())
  {
    // showFlyout also stops the timer, which would otherwise keep firing.
    showFlyout();
    return;
  }
  QToolButton::timerEvent(event);
}

void CKrFlyoutToolButton::mouseReleaseEvent(QMouseEvent* event)
{
  m_holdTimer.stop();
  if (!m_strip)
  {
    event->ignore();
    return;
  }
  m_strip->hide();
  // The choice has to be fetched before the strip is reset for its next use.
  QAction* action = m_strip->ChosenAction();
  m_strip->reset();
  if (!action)
  {
    // With nothing chosen, a release outside the button cancels, and one on the button runs the
    // current default action.
    if (!rect().contains(event->pos()))
    {
      QAbstractButton::mouseReleaseEvent(event);
      return;
    }
    action = defaultAction();
  }
  // The default action is taken off while the base class handles the release, because the click
  // would trigger it. The chosen action then becomes the new default and is activated separately
  // below.
  setDefaultAction(nullptr);
  QAbstractButton::mouseReleaseEvent(event);
  if (action)
    setDefaultAction(action);
  auto* strip = qobject_cast<CKrFlyoutToolBar*>(parentWidget());
  // A nested button passes its choice to the strip it sits on; only a button outside any strip
  // activates the action.
  if (strip)
    strip->SetChosenAction(action);
  else if (action)
    action->activate(QAction::Trigger);
}

// --- Strip --------------------------------------------------------------------

CKrFlyoutToolBar::CKrFlyoutToolBar(QWidget* owner) : QToolBar(owner)
{
  setObjectName(QStringLiteral("flyoutToolbar"));
  // Qt otherwise shows tool tips only in the active window.
  setAttribute(Qt::WA_AlwaysShowToolTips, true);
  setOrientation(Qt::Vertical);
  // Makes the strip a window of its own while its parent stays the button, which positioning, the
  // search for enclosing flyouts and the forwarded release depend on.
  setWindowFlags(windowFlags() | Qt::Popup);
  hide();
}

bool CKrFlyoutToolBar::event(QEvent* event)
{
  // A choice left from the last time must not count when the strip opens again.
  if (event->type() == QEvent::Show)
    reset();
  if (event->type() == QEvent::StatusTip)
  {
    CKrSystemServices* hub = GetKrSystemServices();
    CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
    // The tip is written straight to the main frame's status bar. The event ends here even if
    // there is no bar to show it.
    if (frame && frame->GetStatusBar())
      frame->GetStatusBar()->SetText(CKrString(static_cast<QStatusTipEvent*>(event)->tip()), true);
    else
      event->ignore();
    return true;
  }
  return QToolBar::event(event);
}

void CKrFlyoutToolBar::mouseMoveEvent(QMouseEvent* event)
{
  QWidget* child = childAt(event->pos());
  // The strip itself follows the mouse here, so it sends Leave and Enter by hand to keep the
  // highlight on the button under the pointer.
  if (m_hovered && m_hovered != child)
  {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_hovered, &leave);
  }
  if (!child)
  {
    QWidget* under = QApplication::widgetAt(event->globalPos());
    // Over a button of another strip this one closes, except over its own owner, so moving back to
    // the button that opened it keeps it open.
    if (under && under != parentWidget() && qobject_cast<CKrFlyoutToolBar*>(under->parentWidget()))
      hide();
    return;
  }
  if (m_hovered != child)
  {
    m_hovered = child;
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(child, &enter);
  }
  auto* nested = qobject_cast<CKrFlyoutToolButton*>(child);
  // A nested flyout opens as soon as the pointer is on it, without the hold delay; other buttons
  // show their tool tip at their right edge.
  if (nested && nested != parentWidget() && nested->menu())
    nested->showFlyout();
  else
    QToolTip::showText(child->mapToGlobal(QPoint(child->width(), 0)), child->toolTip(), child);
}

void CKrFlyoutToolBar::mouseReleaseEvent(QMouseEvent* event)
{
  if (m_hovered)
  {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_hovered, &leave);
    m_hovered = nullptr;
  }
  // A choice already handed over by a nested button takes precedence over the action under the
  // pointer.
  if (!m_chosen)
    m_chosen = actionAt(event->pos());
  if (QWidget* owner = parentWidget())
  {
    // The position is converted to the owner's coordinates because its release handler tests it
    // against its own rectangle. That handler then hides this strip and collects the choice.
    QMouseEvent release(event->type(), owner->mapFromGlobal(event->globalPos()), event->windowPos(),
                        event->screenPos(), event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(owner, &release);
  }
}
