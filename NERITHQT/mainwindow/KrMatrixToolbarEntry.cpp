// One toolbar inside the tool matrix.
#include "mainwindow/KrMatrixToolbarEntry.h"

#include "mainwindow/KrFlyoutToolButton.h"
#include "mainwindow/KrMacStyleMatrixToolbar.h"
#include "mainwindow/KrToolBarsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMenu.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Shows one toolbar with two faces: the expanded one has a header and a button for each command or
// flyout, the small one a single button per group, with the group's other actions in its menu.
// setToolbarItem stores the item and has syncToolbar build both faces together; setSmallView and
// toggleToolbar then merely show and hide parts, so switching creates no buttons. Icon sizes come
// from the toolbar content, or are invalid without one. A click on the header toggles the entry,
// while a drag past the threshold is handed to a CKrToolBarImpl.
QSize toolbarIconSize()
{
  CKrToolBarContent* content = KrToolBarContent();
  return content ? content->IconSize() : QSize(-1, -1);
}

bool largeButtons()
{
  CKrToolBarContent* content = KrToolBarContent();
  return content && content->LargeButtons();
}

void setBaseToWindow(QWidget* widget)
{
  QPalette palette;
  const QBrush window = palette.brush(palette.currentColorGroup(), QPalette::Window);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::Base, window);
  widget->setPalette(palette);
}

// A layout item does not own its widget, so both are deleted, the widget first because the item
// leads to it. Deletion is immediate: a slot called by one of these buttons must not end up here.
void emptyLayout(QLayout* layout)
{
  if (!layout)
    return;
  while (QLayoutItem* item = layout->takeAt(0))
  {
    delete item->widget();
    delete item;
  }
}

QSize buttonSize(bool withMenu)
{
  // The popup mode alone widens QToolButton's size hint by the arrow part, so the probe needs no
  // menu.
  QToolButton probe;
  if (withMenu)
    probe.setPopupMode(QToolButton::MenuButtonPopup);
  probe.setIconSize(toolbarIconSize());
  return probe.sizeHint();
}
} // namespace

// --- The header ----------------------------------------------------------------

CKrMatrixToolbarWidgetHeader::CKrMatrixToolbarWidgetHeader(QWidget* parent, Qt::WindowFlags f) : QFrame(parent, f) {}

void CKrMatrixToolbarWidgetHeader::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    m_pressPos = mapToParent(event->pos());
  // The base handler ignores the press, so it travels up to the entry, which records its drag
  // start; without this call a drag could not begin on the header.
  QFrame::mousePressEvent(event);
}

void CKrMatrixToolbarWidgetHeader::mouseReleaseEvent(QMouseEvent* event)
{
  // Any movement cancels the click: pressed at (12, 5) and released at (13, 5), the header emits
  // nothing.
  if (mapToParent(event->pos()) == m_pressPos)
    emit signal_HeaderPressed();
  QFrame::mouseReleaseEvent(event);
}

// --- The form ------------------------------------------------------------------

void Ui_CKrMatrixToolbarWidget::setupUi(QWidget* entry)
{
  if (entry->objectName().isEmpty())
    entry->setObjectName(QStringLiteral("CKrMatrixToolbarWidget"));
  entry->resize(161, 132);
  entry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  entry->setAutoFillBackground(true);
  // Both faces are stacked here: frame and buttonWidget form the expanded one, separator and
  // groupButtonWidget the small one. setSmallView hides the parts not in use, so they take up no
  // space.
  verticalLayout = new QVBoxLayout(entry);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSpacing(0);
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  frame = new QFrame(entry);
  frame->setObjectName(QStringLiteral("frame"));
  frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Plain);
  horizontalLayout_2 = new QHBoxLayout(frame);
  horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
  horizontalLayout_2->setSpacing(6);
  horizontalLayout_2->setContentsMargins(1, 0, 1, 0);
  textFrame = new CKrMatrixToolbarWidgetHeader(frame);
  textFrame->setObjectName(QStringLiteral("textFrame"));
  textFrame->setFrameShape(QFrame::NoFrame);
  textFrame->setFrameShadow(QFrame::Raised);
  horizontalLayout = new QHBoxLayout(textFrame);
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalLayout->setSpacing(6);
  horizontalLayout->setContentsMargins(0, 0, 0, 0);
  name = new QLabel(textFrame);
  name->setObjectName(QStringLiteral("name"));
  QFont bold;
  bold.setBold(true);
  bold.setWeight(75);
  name->setFont(bold);
  horizontalLayout->addWidget(name);
  horizontalLayout->addItem(new QSpacerItem(27, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
  horizontalLayout_2->addWidget(textFrame);
  toolButton = new QToolButton(frame);
  toolButton->setObjectName(QStringLiteral("toolButton"));
  toolButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  toolButton->setMaximumSize(18, 18);
  toolButton->setAutoRaise(true);
  toolButton->setArrowType(Qt::UpArrow);
  horizontalLayout_2->addWidget(toolButton);
  verticalLayout->addWidget(frame);
  buttonWidget = new QWidget(entry);
  buttonWidget->setObjectName(QStringLiteral("buttonWidget"));
  buttonWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  verticalLayout->addWidget(buttonWidget);
  separator = new QWidget(entry);
  separator->setObjectName(QStringLiteral("separator"));
  gridLayout = new QGridLayout(separator);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(0);
  gridLayout->setContentsMargins(1, 0, 1, 0);
  frame_2 = new QFrame(separator);
  frame_2->setObjectName(QStringLiteral("frame_2"));
  frame_2->setEnabled(false);
  frame_2->setFrameShape(QFrame::HLine);
  frame_2->setFrameShadow(QFrame::Raised);
  frame_2->setLineWidth(1);
  gridLayout->addWidget(frame_2, 0, 0);
  verticalLayout->addWidget(separator);
  groupButtonWidget = new QWidget(entry);
  groupButtonWidget->setObjectName(QStringLiteral("groupButtonWidget"));
  groupButtonWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  verticalLayout->addWidget(groupButtonWidget);
  retranslateUi(entry);
}

void Ui_CKrMatrixToolbarWidget::retranslateUi(QWidget* entry)
{
  entry->setWindowTitle(QCoreApplication::translate("CKrMatrixToolbarWidget", "CKrMatrixToolbarTreeWidget"));
  name->setText(QCoreApplication::translate("CKrMatrixToolbarWidget", "TextLabel"));
  toolButton->setText(QString());
}

// --- The entry -----------------------------------------------------------------

CKrMatrixToolbarWidget::CKrMatrixToolbarWidget(bool wrapped, QWidget* parent)
    : QWidget(parent), m_ui(new Ui_CKrMatrixToolbarWidget), m_wrapped(wrapped)
{
  // The order matters: setupUi creates the separator measured next and the widgets that receive
  // the flow layouts, and setSmallView uses those layouts without a null test.
  m_ui->setupUi(this);
  m_groupRowSpacing = m_ui->separator->sizeHint().height() + 2 * m_lineMargin;
  // The expanded view's buttons show their texts while the program has no icons.
  (new CKrFlowLayout(m_ui->buttonWidget, 1, 1, 1, -1))->setCellsFitWidest(true);
  new CKrFlowLayout(m_ui->groupButtonWidget, 1, 1, m_groupRowSpacing, -1);
  setSmallView(false);
  setAutoFillBackground(false);
  toggleToolbar();
  connect(m_ui->toolButton, &QToolButton::clicked, this, &CKrMatrixToolbarWidget::toggleToolbar);
  connect(m_ui->textFrame, &CKrMatrixToolbarWidgetHeader::signal_HeaderPressed, this,
          &CKrMatrixToolbarWidget::toggleToolbar);
  // QWidget::setStyle does not take ownership, so the style is made a child of the button and is
  // deleted along with it.
  auto* style = new CKrMacStyleMatrixToolbar;
  style->setParent(m_ui->toolButton);
  m_ui->toolButton->setStyle(style);
  // An entry taken out of a column has no parent and counts as a window; with the attribute off it
  // has no part in deciding when closing the last window quits the application.
  setAttribute(Qt::WA_QuitOnClose, false);
}

CKrMatrixToolbarWidget::~CKrMatrixToolbarWidget() { delete m_ui; }

QWidget* CKrMatrixToolbarWidget::getGroupButtonWidget() const { return m_ui->groupButtonWidget; }
QWidget* CKrMatrixToolbarWidget::getButtonWidget() const { return m_ui->buttonWidget; }

// m_expanded is left alone, so a return to the expanded face shows the buttons only if the toolbar
// is open. Invalidating the layouts drops the sizes they have cached.
void CKrMatrixToolbarWidget::setSmallView(bool smallView)
{
  m_ui->buttonWidget->layout()->invalidate();
  m_ui->groupButtonWidget->layout()->invalidate();
  if (smallView)
  {
    m_ui->frame->hide();
    m_ui->buttonWidget->hide();
    m_ui->separator->setVisible(!m_wrapped);
    m_ui->groupButtonWidget->show();
  }
  else
  {
    m_ui->frame->show();
    m_ui->buttonWidget->setVisible(m_expanded);
    m_ui->separator->hide();
    m_ui->groupButtonWidget->hide();
  }
}

void CKrMatrixToolbarWidget::toggleToolbar()
{
  // Tests the old state and flips it at the end. In the small view the frame is hidden, so opening
  // changes the arrow and the state, and setSmallView(false) brings up the buttons later.
  if (m_expanded)
  {
    m_ui->buttonWidget->hide();
    m_ui->toolButton->setArrowType(Qt::DownArrow);
  }
  else
  {
    // Only the expanded face shows the buttons.
    if (m_ui->frame->isVisibleTo(this))
      m_ui->buttonWidget->show();
    m_ui->toolButton->setArrowType(Qt::UpArrow);
  }
  m_expanded = !m_expanded;
  if (m_toolbarItem)
    m_toolbarItem->SetExpanded(m_expanded);
}

void CKrMatrixToolbarWidget::expandToolbar(bool expand)
{
  if (expand != m_expanded)
    toggleToolbar();
}

void CKrMatrixToolbarWidget::setToolbarItem(CKrUIToolbarItem* item)
{
  m_toolbarItem = item;
  syncToolbar();
  // A collapsed item in an open entry leads to one toggle, which writes the same false back to the
  // item. A wrapped entry does not adopt the item's state.
  if (!m_wrapped && item && item->IsExpanded() != m_expanded)
    toggleToolbar();
}

// Gives each command or flyout a big button, while head marks the small button that opened the
// current group; later members are folded into its menu until a separator resets head. Commands A,
// B, separator, C give A, B, C in the expanded face, and in the small one A with a menu of A and
// B, then C without a menu.
void CKrMatrixToolbarWidget::syncToolbar()
{
  auto* buttons = m_ui->buttonWidget->layout();
  auto* groups = m_ui->groupButtonWidget->layout();
  emptyLayout(buttons);
  emptyLayout(groups);
  if (!m_toolbarItem)
    return;
  m_ui->name->setText(m_toolbarItem->GetName().toQString());
  setObjectName(m_toolbarItem->GetUID().toQString());
  const bool large = largeButtons();
  CKrToolBarContent* content = KrToolBarContent();
  CKrUIToolbarItemCollection* children = m_toolbarItem->GetChildren();
  const unsigned count = children ? children->GetCount() : 0;
  QToolButton* head = nullptr;
  for (unsigned i = 0; i < count; ++i)
  {
    CKrUIToolbarItem* child = children->GetItem(i);
    if (!child)
      continue;
    if (child->IsSeparator())
    {
      head = nullptr;
      continue;
    }
    QToolButton* small = nullptr;
    QToolButton* big = nullptr;
    switch (int(child->GetType()))
    {
    case CKrUI::kToolbarFlyout:
      small = new CKrFlyoutToolButton(child, large, nullptr);
      big = new CKrFlyoutToolButton(child, large, nullptr);
      break;
    case CKrUI::kToolbarItem:
    {
      QAction* action = content ? content->ButtonAction(child, large) : nullptr;
      if (!action)
        continue;
      // An action nobody keeps lives as long as this entry.
      if (!action->parent())
        action->setParent(this);
      small = new QToolButton;
      small->setDefaultAction(action);
      big = new QToolButton;
      big->setDefaultAction(action);
      break;
    }
    default:
      // Controls show in neither face and do not end a group.
      continue;
    }
    AdjustButtonSize(small, true);
    AdjustButtonSize(big, false);
    buttons->addWidget(big);
    if (head)
    {
      // Just the action of this small button is needed; the button itself is deleted below.
      QAction* action = small->defaultAction();
      if (action && head->menu())
      {
        head->menu()->addAction(action);
        if (!head->defaultAction() && action->isEnabled())
          head->setDefaultAction(action);
        // This runs for each folded action; the unique connection keeps one choice from calling
        // changeIcon several times.
        connect(head->menu(), &QMenu::triggered, this, &CKrMatrixToolbarWidget::changeIcon, Qt::UniqueConnection);
      }
      delete small;
      continue;
    }
    groups->addWidget(small);
    head = small;
    // The menu starts with the head's own action, so it can be picked again after changeIcon has
    // put another on the button.
    CKrUIToolbarItem* next = i + 1 < count ? children->GetItem(i + 1) : nullptr;
    if (next && !next->IsSeparator())
    {
      auto* menu = new CKrMenu(small);
      small->setMenu(menu);
      small->setPopupMode(QToolButton::MenuButtonPopup);
      if (small->defaultAction())
        menu->addAction(small->defaultAction());
    }
  }
}

void CKrMatrixToolbarWidget::AdjustButtonSize(QToolButton* button, bool small)
{
  if (!button)
    return;
  auto* style = new CKrMacStyleMatrixToolbar;
  style->setParent(button);
  button->setStyle(style);
  button->setAutoRaise(true);
  // A small button is measured in menu mode to leave room for the arrow, then gets its former mode
  // back. As the size is fixed, the menu that syncToolbar may add later does not widen it.
  const QToolButton::ToolButtonPopupMode mode = button->popupMode();
  if (small)
    button->setPopupMode(QToolButton::MenuButtonPopup);
  // The icon size clears the button's cached size.
  button->setIconSize(toolbarIconSize());
  const QSize size = button->sizeHint();
  button->setPopupMode(mode);
  button->setFixedSize(size);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setBaseToWindow(button);
}

void CKrMatrixToolbarWidget::OnIconSizeChanged()
{
  const QSize icons = toolbarIconSize();
  const QSize plain = buttonSize(false);
  const QSize withMenu = buttonSize(true);
  for (QLayout* layout : {m_ui->buttonWidget->layout(), m_ui->groupButtonWidget->layout()})
    for (int i = 0; i < layout->count(); ++i)
      if (auto* button = qobject_cast<QToolButton*>(layout->itemAt(i)->widget()))
      {
        // Just the group buttons with a menu need the wider size; the rest take the plain one.
        const bool menu = layout == m_ui->groupButtonWidget->layout() && button->menu();
        button->setFixedSize(menu ? withMenu : plain);
        button->setIconSize(icons);
      }
}

void CKrMatrixToolbarWidget::changeIcon(QAction* action)
{
  // The button is found as the menu's parent, set in syncToolbar, so this slot has to be reached
  // through the menu's signal: without a sender it does nothing. The choice lasts until
  // syncToolbar rebuilds the buttons.
  auto* menu = qobject_cast<QMenu*>(sender());
  auto* button = menu ? qobject_cast<QToolButton*>(menu->parent()) : nullptr;
  if (button && action && action->isEnabled())
    button->setDefaultAction(action);
}

bool CKrMatrixToolbarWidget::event(QEvent* event)
{
  if (event->type() == QEvent::StatusTip)
  {
    // Without a status bar the tip is ignored here, which lets it go on to the parent widgets.
    CKrSystemServices* hub = GetKrSystemServices();
    CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
    CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (bar)
      bar->SetText(CKrString(static_cast<QStatusTipEvent*>(event)->tip()), true);
    else
      event->ignore();
  }
  return QWidget::event(event);
}

void CKrMatrixToolbarWidget::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
  {
    // A null m_dragStart means that no drag is pending; releasing the left button and starting a
    // drag both reset it.
    m_dragStart = mapToParent(event->pos());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void CKrMatrixToolbarWidget::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton && !m_dragStart.isNull())
  {
    m_dragStart = QPoint();
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void CKrMatrixToolbarWidget::mouseMoveEvent(QMouseEvent* event)
{
  // The threshold adds the horizontal and vertical distance and has to be exceeded: with a start
  // distance of 10, a move by 6 and 4 does nothing yet, one by 6 and 5 starts the drag.
  if (m_dragStart.isNull() || !m_toolbarItem ||
      (mapToParent(event->pos()) - m_dragStart).manhattanLength() <= QApplication::startDragDistance())
  {
    QWidget::mouseMoveEvent(event);
    return;
  }
  CKrToolBarsImpl* set = krToolBarsImpl();
  CKrToolBarContent* content = KrToolBarContent();
  // A toolbar that the set already has under the item's object name is reused; otherwise one is
  // created from the item.
  CKrToolBarImpl* live = set && content ? set->Find(content->ObjectName(m_toolbarItem)) : nullptr;
  if (!live)
    live = new CKrToolBarImpl(m_toolbarItem);
  if (live->StartDrag(event->globalPos()))
  {
    // Cleared only after a successful start, so further moves begin no second drag, while after a
    // refusal the next move tries again.
    m_dragStart = QPoint();
    event->accept();
  }
}
