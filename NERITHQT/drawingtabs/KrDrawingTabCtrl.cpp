// The drawing-tab strip and the list of all open drawings.
#include "drawingtabs/KrDrawingTabCtrl.h"

#include "drawingtabs/KrDocumentTabBar.h"
#include "drawingtabs/KrDrawingPreview.h"
#include "icons/KrIcons.h"
#include "mainwindow/KrMainWindowSupport.h"

#include <kernel/KrMenu.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidgetAction>

#include <exception>

namespace
{
// Can be null, so callers test the result each time and don't store the pointer.
CKrDrawingPreview* preview() { return CKrDrawingPreview::m_Instance; }

// The layout list is a widget of its own, so it needs its own hide() beside the unforced hide of
// the preview.
void hidePreviewAndList()
{
  if (CKrDrawingPreview* shown = preview())
  {
    shown->SetHideMode(true, false);
    shown->LayoutList()->hide();
  }
}

// The cursor lies outside the widget's geometry widened by one pixel at its right and bottom.
bool cursorOutside(const QWidget* widget)
{
  // geometry() is relative to the parent while the cursor position is global, so the comparison
  // holds only for top-level windows such as the preview and its list.
  return !widget->geometry().adjusted(0, 0, 1, 1).contains(QCursor::pos());
}

// A copy of the event at the cursor, for the preview.
QMouseEvent copyForPreview(const QMouseEvent* event)
{
  // The local position stays that of the widget which received the event; only the global position
  // is meaningful to the preview as well.
  return QMouseEvent(event->type(), event->localPos().toPoint(), QCursor::pos(), event->button(), event->buttons(),
                     event->modifiers());
}

QWidget* mainFrameWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}
} // namespace

// Once the pointer is on this button it no longer points at a tab, so a preview still showing for
// one is taken down.
void CKrQNewButton::enterEvent(QEvent* event)
{
  QToolButton::enterEvent(event);
  hidePreviewAndList();
}

void CKrHalfSpinButton::enterEvent(QEvent* event)
{
  QToolButton::enterEvent(event);
  hidePreviewAndList();
}

bool CKrDocumentListMenu::IsCursorInside() const { return rect().contains(mapFromGlobal(QCursor::pos())); }

// An open popup menu grabs the mouse, so moves over the preview arrive here and are passed on by
// hand. The preview is hidden only when the cursor is in neither window; over the menu itself it
// stays, since the hovered row may have just opened it.
void CKrDocumentListMenu::mouseMoveEvent(QMouseEvent* event)
{
  if (CKrDrawingPreview* shown = preview())
  {
    if (shown->isVisible() && shown->geometry().contains(QCursor::pos()))
    {
      QMouseEvent copy = copyForPreview(event);
      // sendEvent() delivers before it returns, so an event on the stack is sufficient.
      QCoreApplication::sendEvent(shown, &copy);
    }
    else if (!IsCursorInside())
      shown->SetHideMode(true, false);
  }
  QMenu::mouseMoveEvent(event);
}

// The press goes to the preview before the forced hide, so that the preview handles it while it is
// still in place. The base class comes last, because a press outside the menu makes QMenu close.
void CKrDocumentListMenu::mousePressEvent(QMouseEvent* event)
{
  if (CKrDrawingPreview* shown = preview())
  {
    if (!cursorOutside(shown))
    {
      QMouseEvent copy = copyForPreview(event);
      QCoreApplication::sendEvent(shown, &copy);
    }
    shown->SetHideMode(true, true);
  }
  QMenu::mousePressEvent(event);
}

// ---------------------------------------------------------------------------
// The strip

CKrDrawingTabCtrl::CKrDrawingTabCtrl(QWidget* parent) : CKrDrawingTabStrip(parent)
{
  setObjectName(QStringLiteral("DRAWING_TAB"));
  Init();
}

// The list menu is created without a parent, so Qt does not delete it with the strip; the buttons
// and the tab bar are children and go by themselves.
CKrDrawingTabCtrl::~CKrDrawingTabCtrl() { delete m_pListMenu; }

void CKrDrawingTabCtrl::Init()
{
  m_pTabBar = new CKrDocumentTabBar(this);
  m_pTabBar->setVisible(true);

  m_pNewButton = new CKrQNewButton(this);
  m_pNewButton->setIcon(KrPlainIconFromFile(QStringLiteral(":/images/newfiletab.png")));
  m_pNewButton->setCursor(Qt::ArrowCursor);
  m_pNewButton->setAutoRaise(false);
  m_pNewButton->setVisible(true);
  connect(m_pNewButton, &QToolButton::clicked, this, &CKrDrawingTabCtrl::OnNewDocumentTab);
  m_pNewButton->setToolTip(tr("New Drawing"));

  m_pExpansionButton = new QToolButton(this);
  m_pExpansionButton->setIcon(KrPlainIconFromFile(QStringLiteral(":/images/expansionBtn.png")));
  m_pExpansionButton->setCursor(Qt::ArrowCursor);
  m_pExpansionButton->setAutoRaise(true);
  connect(m_pExpansionButton, &QToolButton::clicked, this, &CKrDrawingTabCtrl::ShowDocumentList);
  m_pExpansionButton->setToolTip(tr("List All Drawings"));
  m_pExpansionButton->hide();

  m_pListMenu = new CKrDocumentListMenu();
  connect(m_pListMenu, &QMenu::aboutToHide, this, &CKrDrawingTabCtrl::OnExpansionBtnMenuLeave);
  // Lets eventFilter() see a press on the expansion button while the open menu holds the mouse.
  m_pListMenu->installEventFilter(this);

  m_pLeftArrow = new CKrHalfSpinButton(this);
  m_pLeftArrow->setIcon(KrPlainIconFromFile(QStringLiteral(":/images/leftArrow.png")));
  connect(m_pLeftArrow, &QToolButton::clicked, this, &CKrDrawingTabCtrl::OnSpin1);
  m_pRightArrow = new CKrHalfSpinButton(this);
  m_pRightArrow->setIcon(KrPlainIconFromFile(QStringLiteral(":/images/rightArrow.png")));
  connect(m_pRightArrow, &QToolButton::clicked, this, &CKrDrawingTabCtrl::OnSpin2);
  // The tabs were added before the buttons existed: lay out again.
  Update();
}

// Null when the parent is not a workspace; Update() then does nothing.
CKrWorkspaceImpl* CKrDrawingTabCtrl::area() const { return qobject_cast<CKrWorkspaceImpl*>(parentWidget()); }

// Final for this strip: it disappears at once and is destroyed when control returns to the event
// loop, so calls still running on it can finish.
void CKrDrawingTabCtrl::Hide()
{
  hide();
  deleteLater();
}

void CKrDrawingTabCtrl::TraverseDocument(bool forward)
{
  if (m_pTabBar)
    m_pTabBar->TraverseDocument(forward);
}

CKrDocument* CKrDrawingTabCtrl::GetNextDocument(CKrDocument* closing)
{
  return m_pTabBar ? m_pTabBar->getNextDocument(closing) : nullptr;
}

void CKrDrawingTabCtrl::HidePreview()
{
  if (CKrDrawingPreview* shown = preview())
    shown->SetHideMode(true, true);
}

// Sizes the tab bar to the tabs that fit and puts the arrows and the new button directly behind
// it. With W = 800, H = 24, a new button 24 wide and ten tabs of 100, space is 717, seven tabs
// fit, fitting is 700 and B is 724. The arrows then begin at 693 and 703, and the new button at
// 715.
void CKrDrawingTabCtrl::Update()
{
  CKrWorkspaceImpl* mdi = area();
  if (!m_pTabBar || !mdi || !m_pNewButton)
    return;
  const int H = m_pTabBar->minimumHeight() > 0 ? m_pTabBar->minimumHeight() : 24;
  const int W = mdi->width();
  resize(W, H);
  // A QRect made from two corner points includes both, so this spans x from W - H - 1 to W - 2 and
  // is exactly H wide.
  m_pExpansionButton->setGeometry(QRect(QPoint(W - H - 1, 0), QPoint(W - 2, H - 1)));
  const int space = W - 35 - m_pExpansionButton->width() - m_pNewButton->width();

  const int n = m_pTabBar->count();
  int visible = 0, fitting = 0, currentWidth = 0;
  if (n >= 1)
  {
    const int current = std::max(m_pTabBar->currentIndex(), 0);
    // The current tab is counted first and without a test, so visible is at least 1 even when that
    // tab alone is wider than the space.
    int sum = m_pTabBar->tabSizeHint(current).width();
    fitting = sum;
    visible = 1;
    for (int i = 0; i < n; ++i)
    {
      if (i == current)
        continue;
      // sum keeps the width of a tab that did not fit, so after the first overflow no later tab is
      // counted, not even a narrow one.
      sum += m_pTabBar->tabSizeHint(i).width();
      if (sum < space)
      {
        ++visible;
        fitting = sum;
      }
    }
    currentWidth = m_pTabBar->tabRect(current).width();
  }
  const bool scrolling = n > visible;
  m_pTabBar->setUsesScrollButtons(scrolling);
  if (scrolling)
    m_pTabBar->HideSpinControl();
  // The extra H makes room for two arrows of half that width each.
  const int B = scrolling ? fitting + H : fitting;
  m_pTabBar->setGeometry(QRect(QPoint(0, 0), QPoint(B - 1, H - 1)));
  // The strip may not shrink below the current tab plus the buttons on show.
  int minimum = currentWidth;
  if (scrolling)
  {
    const int h2 = H / 2;
    m_pLeftArrow->setGeometry(QRect(QPoint(B - H - 7, 0), QPoint(B - H + h2 - 8, H - 1)));
    m_pRightArrow->setGeometry(QRect(QPoint(B - h2 - 9, 0), QPoint(B - 10, H - 1)));
    m_pLeftArrow->show();
    m_pRightArrow->show();
    m_pExpansionButton->show();
    minimum += m_pLeftArrow->width() + m_pRightArrow->width() + m_pExpansionButton->width();
  }
  else
  {
    m_pLeftArrow->hide();
    m_pRightArrow->hide();
    m_pExpansionButton->hide();
  }
  m_pTabBar->setVisible(true);
  // With arrows the new button starts right after the right arrow, which ends at B - 10. Without
  // them it overlaps the bar's last two pixels, and with no tabs it sits at the left edge.
  const int left = scrolling ? B - 9 : (n > 0 ? B - 2 : 1);
  m_pNewButton->setGeometry(left, 0, H, H);
  setMinimumWidth(minimum + m_pNewButton->width());
}

// The top pixel row counts as outside, so leaveEvent() still cleans up when the cursor is found
// there.
bool CKrDrawingTabCtrl::IsCursorInside() const
{
  const QPoint local = mapFromGlobal(QCursor::pos());
  return rect().contains(local) && local.y() != 0;
}

void CKrDrawingTabCtrl::OnNewDocumentTab()
{
  try
  {
    CKrDocument* active = KrMainWindowSupport::ActiveDocument();
    // The number and the tab count are taken before the command runs, because the command can
    // change both.
    const int previous = active ? active->GetKrNumber() : -2;
    const int before = m_pTabBar ? m_pTabBar->count() : 0;
    CKrSystemServices::CKrExpressionParserData options;
    options.m_bHiddenCommandAllowed = true;
    KrSendCommand(false, active, &options, OdResBuf::kRtRawText, L"^C^C_SMARTNEW", OdResBuf::kRtNone);
    // The strip may have gone meanwhile (a new strip holds the new tabs).
    if (!m_pTabBar)
      return;
    m_pTabBar->HideSpinControl();
    // Exactly one more tab means that the new drawing was made and stays current. With 3 tabs
    // before and still 3 after, for instance when the command was cancelled, the drawing that was
    // active before is activated again.
    if (m_pTabBar->count() != before + 1)
      m_pTabBar->ActivateDocumentByDocumentNumber(previous);
    if (CKrWorkspaceImpl* mdi = area())
      mdi->SwitchDrawingTabVisibility();
  }
  catch (...)
  {
    // A failed new drawing leaves the strip as it was.
  }
}

// The strip's arrow does not scroll by itself: it emits clicked() of the tool button the tab bar
// returns for 1, and whatever is connected to that button does the work. OnSpin2() does the same
// with 2.
void CKrDrawingTabCtrl::OnSpin1()
{
  if (QToolButton* arrow = m_pTabBar ? m_pTabBar->GetSpinControl(1) : nullptr)
    emit arrow->clicked();
}

void CKrDrawingTabCtrl::OnSpin2()
{
  if (QToolButton* arrow = m_pTabBar ? m_pTabBar->GetSpinControl(2) : nullptr)
    emit arrow->clicked();
}

QAction* CKrDrawingTabCtrl::CreateAction(const QIcon& icon, const QString& text, QObject* parent)
{
  auto* action = new QAction(icon, text, parent);
  action->setToolTip(text);
  return action;
}

// The menu is for the empty part of the strip only; positions over the tab bar are left alone.
// Both the event position and the bar's geometry are in strip coordinates.
void CKrDrawingTabCtrl::contextMenuEvent(QContextMenuEvent* event)
{
  if (m_pTabBar && !m_pTabBar->geometry().contains(event->pos()))
    displaySmallContextMenu();
}

void CKrDrawingTabCtrl::displaySmallContextMenu()
{
  auto* menu = new CKrMenu(mainFrameWidget());
  // popup() returns at once, so the menu must outlive this call; it deletes itself on closing and
  // takes its actions, which are its children, along.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool tabs = m_pTabBar && m_pTabBar->count() > 0;
  QAction* entry =
      CreateAction(KrPlainIconFromFile(QStringLiteral(":/images/icons/command/new.png")), tr("New..."), menu);
  connect(entry, &QAction::triggered, m_pTabBar, &CKrDocumentTabBar::OnNewDocument);
  menu->addAction(entry);
  entry = CreateAction(KrPlainIconFromFile(QStringLiteral(":/images/icons/command/open.png")), tr("Open..."), menu);
  connect(entry, &QAction::triggered, m_pTabBar, &CKrDocumentTabBar::OnOpenDocument);
  menu->addAction(entry);
  entry = CreateAction(KrPlainIconFromFile(QStringLiteral(":/images/small_icons/command/save_all.png")),
                       tr("Save All"), menu);
  connect(entry, &QAction::triggered, m_pTabBar, &CKrDocumentTabBar::OnSaveAllDocuments);
  entry->setEnabled(tabs);
  menu->addAction(entry);
  entry = CreateAction(KrPlainIconFromFile(QStringLiteral(":/images/icons/command/close_all.png")), tr("Close All"),
                       menu);
  connect(entry, &QAction::triggered, m_pTabBar, &CKrDocumentTabBar::OnCloseAllDocuments);
  entry->setEnabled(tabs);
  menu->addAction(entry);
  menu->setObjectName(QStringLiteral("DrawingTabStripMenu"));
  menu->popup(QCursor::pos());
}

// ---------------------------------------------------------------------------
// The list of all drawings

void CKrDrawingTabCtrl::ShowDocumentList()
{
  // The flag is still set here only when the click comes from the press that has just closed the
  // menu; the click then counts as "close" and the list is not opened again. See eventFilter().
  if (m_bListShown)
  {
    m_bListShown = false;
    return;
  }
  m_bListShown = true;
  // The action owns its list; the list goes first so that the action forgets it.
  delete m_pDocumentList;
  m_pDocumentList = nullptr;
  // clear() deletes only actions owned by the menu. The widget action has the strip as its parent,
  // so it is deleted separately below.
  m_pListMenu->clear();
  delete m_pWidgetAction;
  m_pWidgetAction = nullptr;

  m_pDocumentList = new CKrDocumentList(m_pListMenu);
  m_pDocumentList->setStyleSheet(QStringLiteral("QListWidget::item:hover{background-color:rgb(51,153,255)  ;}"));
  // Without mouse tracking, itemEntered would be emitted only while a button is held, and hovering
  // would show no preview.
  m_pDocumentList->setMouseTracking(true);
  m_pDocumentList->setSelectionRectVisible(false);
  m_pDocumentList->setWindowFlags(Qt::ToolTip);
  connect(m_pDocumentList, &QListWidget::itemEntered, this, &CKrDrawingTabCtrl::OnExpansionMenuHovered);
  connect(m_pDocumentList, &QListWidget::itemClicked, this, &CKrDrawingTabCtrl::OnExpansionMenuTriggered);

  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  CKrDocument* active = KrMainWindowSupport::ActiveDocument();
  QListWidgetItem* activeItem = nullptr;
  if (documents)
    for (CKrDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step())
    {
      CKrDocument* document = it->Document();
      CKrDatabase* database = document->GetKrDatabase().get();
      CKrFileData* data = database ? database->GetFileData() : nullptr;
      const QString path = data ? data->GetFileName().toQString() : QString();
      // The mark needs a path with at least one directory: a bare name such as "Drawing1.dwg"
      // splits into one part and is never shown as read-only.
      const bool readOnly = data && path.split(QDir::separator()).size() >= 2 && data->IsReadOnly();
      QString suffix = database && database->getDBMOD() != 0 ? QStringLiteral("*") : QString();
      if (readOnly)
        suffix += QStringLiteral(" ( Read Only )");
      // Splitting an empty path still yields one empty part, so last() is valid for a document
      // without file data.
      const QString name = path.split(QDir::separator()).last();
      auto* item = new QListWidgetItem();
      const QFontMetrics metrics(item->font());
      // Only the name is shortened, to 75 or 150 pixels; the suffix is added afterwards so that
      // the "*" and the read-only mark stay readable. The tooltip has the full name.
      item->setText(metrics.elidedText(name, Qt::ElideMiddle, readOnly ? 75 : 150) + suffix);
      item->setToolTip(name + suffix);
      item->setSizeHint(QSize(200, 2 * metrics.height()));
      // The hover and click handlers find the drawing by this number, not by a stored pointer,
      // which could outlive its document.
      item->setData(CKrDrawingPreview::kNumberRole, int(document->GetKrNumber()));
      item->setIcon(KrPlainIconFromFile(document == active ? QStringLiteral(":/images/icons/command/checkmark.png")
                                                           : QStringLiteral(":/images/icons/command/blank.png")));
      m_pDocumentList->addItem(item);
      if (document == active)
        activeItem = item;
    }

  // The list is 221 pixels wide, so starting 220 to the left of the button's right edge lines the
  // two up on the right.
  const QPoint anchor =
      mapToGlobal(QPoint(m_pExpansionButton->geometry().right() - 220, m_pExpansionButton->geometry().bottom() + 1));
  const int rows = m_pDocumentList->count();
  const int itemHeight = rows ? m_pDocumentList->item(0)->sizeHint().height() : 0;
  const int length = itemHeight * rows;
  const QList<QScreen*> screens = QGuiApplication::screens();
  // Takes the screen the preview last worked on; without a valid index the first screen serves.
  const int screenIndex = preview() ? preview()->ScreenIndex() : -1;
  const QRect screen = screenIndex >= 0 && screenIndex < screens.size() ? screens[screenIndex]->geometry()
                       : screens.isEmpty()                               ? QRect()
                                                                         : screens.front()->geometry();
  // The list may take three quarters of the height below the anchor. On a screen 1080 high with
  // the anchor at 100 the limit is 735: 20 rows of 32 (640) show in full, while 30 rows (960) are
  // cut to 735 and scroll.
  const int limit = int(3.0 * (screen.height() - anchor.y()) / 4.0);
  int height = length;
  if (limit > length)
  {
    m_pDocumentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pDocumentList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  else
  {
    height = limit;
    m_pDocumentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pDocumentList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (activeItem)
      m_pDocumentList->scrollToItem(activeItem);
  }
  m_pDocumentList->setAutoScroll(false);

  m_pWidgetAction = new QWidgetAction(this);
  m_pWidgetAction->setDefaultWidget(m_pDocumentList);
  m_pListMenu->addAction(m_pWidgetAction);
  m_pDocumentList->setFixedSize(221, height);
  const int x = QCursor::pos().x();
  m_pListMenu->setGeometry(QRect(QPoint(x - 225, anchor.y()), QPoint(x - 1, anchor.y() + height + 4)));
  m_pListMenu->popup(anchor);
}

// Points the shared preview at the drawing under the cursor. The document, anchor point and side
// are stored before CalculateGeometry(), which works out how many tiles fit beside that point.
void CKrDrawingTabCtrl::OnExpansionMenuHovered(QListWidgetItem* itemUnderCursor)
{
  CKrDrawingPreview* shown = preview();
  if (!shown || !itemUnderCursor || !m_pTabBar)
    return;
  const int number = itemUnderCursor->data(CKrDrawingPreview::kNumberRole).toInt();
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  // The sign is tested before the cast, since -1 would turn into the valid-looking number 65535.
  // The result can be null when the drawing has been closed since the list was filled.
  CKrDocument* document = number >= 0 && documents ? documents->GetDocumentByKrNumber(OdUInt16(number)) : nullptr;
  const QPoint at(m_pListMenu->x(), QCursor::pos().y());
  if (document)
  {
    shown->UpdateCurrentDesktopScreenIndex(m_pListMenu->x());
    shown->m_pDocument = document;
    shown->UpdateGeometryData();
    shown->m_anchorPoint = at;
    shown->m_anchor = CKrDrawingPreview::kLeft;
    shown->CalculateGeometry(0);
    m_pTabBar->UpdatePreviewData(document);
  }
  shown->m_bListRequested = false;
  shown->Show(at, m_pListMenu->width());
}

// Hiding the menu runs OnExpansionBtnMenuLeave(), which resets m_bListShown. The item can still be
// read afterwards, because the list is only hidden here and is deleted at the next
// ShowDocumentList().
void CKrDrawingTabCtrl::OnExpansionMenuTriggered(QListWidgetItem* itemUnderCursor)
{
  if (m_pDocumentList)
    m_pDocumentList->hide();
  m_pListMenu->hide();
  if (itemUnderCursor && m_pTabBar)
    m_pTabBar->ActivateDocumentByDocumentNumber(itemUnderCursor->data(CKrDrawingPreview::kNumberRole).toInt());
}

void CKrDrawingTabCtrl::OnExpansionBtnMenuLeave()
{
  if (CKrDrawingPreview* shown = preview())
    shown->SetHideMode(true, false);
  // Toggled, not cleared, to work with eventFilter(). A normal close turns true into false, so the
  // next click opens the list. After a press on the expansion button the filter has already made
  // it false, and this makes it true again, which tells ShowDocumentList() to swallow the click.
  m_bListShown = !m_bListShown;
}

// Runs before the menu handles the press and closes, so this toggle comes ahead of the one in
// OnExpansionBtnMenuLeave(). The event is not consumed.
bool CKrDrawingTabCtrl::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_pListMenu && event->type() == QEvent::MouseButtonPress)
  {
    auto* press = static_cast<QMouseEvent*>(event);
    const QRect button(m_pExpansionButton->mapToGlobal(QPoint(0, 0)), m_pExpansionButton->size());
    if ((press->buttons() & Qt::LeftButton) && m_pExpansionButton->isVisible() && button.contains(QCursor::pos()))
      m_bListShown = !m_bListShown;
  }
  return CKrDrawingTabStrip::eventFilter(watched, event);
}

void CKrDrawingTabCtrl::leaveEvent(QEvent* event)
{
  CKrDrawingTabStrip::leaveEvent(event);
  if (IsCursorInside())
    return;
  CKrDrawingPreview* shown = preview();
  // The layout list stays when the cursor has moved onto it; from then on its own leave event
  // hides it.
  if (shown && shown->LayoutList() && cursorOutside(shown->LayoutList()))
    shown->LayoutList()->hide();
  HideDrawingPreview();
}

// Keeps the preview while the cursor is on it, so that a layout can be picked there. On the
// screen's top row it is hidden even if the cursor lies within it.
void CKrDrawingTabCtrl::HideDrawingPreview()
{
  CKrDrawingPreview* shown = preview();
  if (!shown)
    return;
  if (cursorOutside(shown) || QCursor::pos().y() == 0)
    shown->SetHideMode(true, true);
}

void CKrDrawingTabCtrl::HideDrawingLayoutList()
{
  CKrDrawingPreview* shown = preview();
  if (shown && shown->LayoutList() && cursorOutside(shown->LayoutList()))
    shown->LayoutList()->hide();
}

// ---------------------------------------------------------------------------

void KrInstallDrawingTabs()
{
  // The workspace is passed as the strip's parent, which is what area() relies on later.
  KrSetDrawingTabStripFactory([](CKrWorkspaceImpl* area) { return new CKrDrawingTabCtrl(area); });
}

void KrUninstallDrawingTabs() { KrSetDrawingTabStripFactory(nullptr); }
