// The status bar's annotation scale: its label, and the menu with the
// embedded scale list and the display switches for annotation.
#include "statusbar/KrStatusBarImpl.h"

#include "icons/KrIcons.h"
#include "statusbar/KrQtWidgetAnnotationScaleList.h"
#include "statusbar/KrStatusBarSupport.h"

#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbViewport.h>
#include <kit/OdError.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QThread>
#include <QToolButton>
#include <QWidgetAction>
#include <QWidgetItem>

#include <cmath>

using namespace KrStatusBarSupport;

namespace
{
constexpr double kScaleTolerance = 1e-6;

OdDbViewportPtr openViewport(const OdDbObjectId& id)
{
  try
  {
    return OdDbViewport::cast(id.openObject().get());
  }
  catch (const OdError&)
  {
    return OdDbViewportPtr();
  }
}

// The drawing's main selection as ids; empty without one.
OdDbObjectIdArray selectedIds(CKrDocument* document)
{
  CKrSelectionSetImpl* selection = ss_impl(document ? document->GetKrMainSelectionSet() : nullptr);
  return selection ? selection->GetIdArray() : OdDbObjectIdArray();
}

bool onGuiThread()
{
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}
} // namespace

void CKrStatusBarImpl::buildAnnotation()
{
  m_pAnnotationGroup = new QGroupBox(this);
  QHBoxLayout* row = new QHBoxLayout(m_pAnnotationGroup);
  row->setObjectName(QStringLiteral("hbox_4"));
  row->setContentsMargins(0, 0, 0, 0);

  m_pAnnotationButton = new QToolButton(m_pAnnotationGroup);
  m_pAnnotationButton->setObjectName(QStringLiteral("Annotation"));
  m_pAnnotationButton->setText(QLatin1Char(' ') + tr("Annotation"));
  m_pAnnotationButton->setIcon(KrPlainIconFromFile(QStringLiteral(":/images/icons/command/Annotation_ScaleList.png")));
  m_pAnnotationButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_pAnnotationButton->setLayoutDirection(Qt::RightToLeft);
  m_pAnnotationButton->setCheckable(true);
  m_pAnnotationButton->setFocusPolicy(Qt::NoFocus);
  connect(m_pAnnotationButton, &QToolButton::clicked, this, &CKrStatusBarImpl::popupAnnotationScaleListWidget);
  row->addWidget(m_pAnnotationButton);

  m_pScaleLabel = new QLabel(m_pAnnotationGroup);
  m_pScaleLabel->setObjectName(QStringLiteral("right_label"));
  m_pScaleLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  m_pScaleLabel->setTextFormat(Qt::RichText);
  // A click on the scale offers the scale list, as the button beside it does.
  m_pScaleLabel->setCursor(Qt::PointingHandCursor);
  m_pScaleLabel->setAccessibleName(QStringLiteral("scale"));
  m_pScaleLabel->installEventFilter(this);
  row->addWidget(m_pScaleLabel);

  m_pAnnotationMenu = new QMenu(this);
  m_pAnnotationMenu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_pAnnotationMenu->setLayoutDirection(Qt::LeftToRight);
  m_pAnnotationMenu->installEventFilter(this);
  connect(m_pAnnotationMenu, &QMenu::triggered, this, &CKrStatusBarImpl::OnAnnotationActionClicked);
  connect(m_pAnnotationMenu, &QMenu::aboutToHide, this, &CKrStatusBarImpl::OnAnnotationMenuHide);
  addWidget(m_pAnnotationGroup, 0);
}

CKrString CKrStatusBarImpl::getUpdatedScaleValue()
{
  CKrDocument* document = ActiveDocument();
  CKrDatabase* database = ActiveDatabase();
  if (!database)
    return CKrString();
  const CKrString current(database->cannoscale());
  if (database->getTILEMODE())
    return current;

  double custom = 1.0;
  if (SheetModelSpaceActive(database))
  {
    OdDbViewportPtr viewport = openViewport(ActiveViewportId(database));
    if (viewport.isNull())
      return current;
    custom = viewport->customScale();
  }
  else
  {
    const OdDbObjectIdArray ids = selectedIds(document);
    if (ids.isEmpty())
      return current;
    OdDbViewportPtr first = openViewport(ids[0]);
    if (first.isNull())
      return ids.size() > 1 ? CKrString(tr("*VARIES*")) : current;
    custom = first->customScale();
    for (const OdDbObjectId& id : ids)
    {
      OdDbViewportPtr viewport = openViewport(id);
      if (viewport.isNull() || std::fabs(viewport->customScale() - custom) > kScaleTolerance)
        return CKrString(tr("*VARIES*"));
    }
  }

  // The kit's viewports carry no annotation scale of their own: a viewport
  // shows the listed scale that its custom scale matches.
  std::vector<CKrString> names;
  CKrObjectAnnotationContext(database->getActiveViewportId()).GetScales(names, CKrObjectAnnotationContext::kAllScales);
  for (const CKrString& name : names)
    if (std::fabs(CKrObjectAnnotationContext::GetScaleValue(database, name) - custom) <= kScaleTolerance)
      return name;
  return CKrString(QString::number(custom, 'f', database->getLUPREC()));
}

void CKrStatusBarImpl::onUpdateScaleValue(QString str)
{
  if (!onGuiThread() || !m_pScaleLabel)
    return;
  if (str == m_shownScale && m_pScaleLabel->width() == m_shownScaleWidth)
    return;
  m_shownScale = str;
  m_shownScaleWidth = m_pScaleLabel->width();
  const QFontMetrics metrics = m_pScaleLabel->fontMetrics();
  auto width = [&](const QString& text) { return metrics.boundingRect(text).width(); };
  const bool varies = str == tr("*VARIES*");
  const int cap = varies ? width(QStringLiteral("*VARIES*")) : width(QStringLiteral("1000000000000"));
  m_pScaleLabel->setMinimumWidth(width(str) > cap ? cap : width(str) + width(QStringLiteral("0)")));
  const QString tip = QLatin1Char('(') + str + QLatin1Char(')');
  m_pScaleLabel->setToolTip(tip);
  if (varies)
    m_pScaleLabel->setText(tip);
  else
    m_pScaleLabel->setText(QLatin1Char('(') + metrics.elidedText(str, Qt::ElideRight, m_pScaleLabel->width()) +
                           QLatin1Char(')'));
}

void CKrStatusBarImpl::popupAnnotationScaleListWidget()
{
  if (!m_pAnnotationButton->isChecked())
    return;
  addAnnotationScaleListMenu();
  m_pAnnotationMenu->adjustSize();
  m_pAnnotationMenu->popup(adjustScaleListMenuPosition());
}

void CKrStatusBarImpl::OnAnnotationMenuHide() { m_pAnnotationButton->setChecked(false); }

void CKrStatusBarImpl::addAnnotationScaleListMenu()
{
  CKrDocument* document = ActiveDocument();
  CKrDatabase* database = ActiveDatabase();
  if (!document)
    return;
  // The list goes first: clearing the menu deletes its actions, and the menu's
  // events meanwhile must not reach a list that is going.
  QWidgetAction* oldList = m_pScaleListAction;
  m_pScaleListAction = nullptr;
  if (oldList)
  {
    m_pAnnotationMenu->removeAction(oldList);
    delete oldList;
  }
  m_pAnnotationMenu->clear();

  bool offered = false;
  if (database && database->getTILEMODE())
    offered = true;
  else if (database && SheetModelSpaceActive(database))
  {
    OdDbViewportPtr viewport = openViewport(ActiveViewportId(database));
    offered = !viewport.isNull() && !viewport->isLocked();
  }
  else if (database)
  {
    const OdDbObjectIdArray ids = selectedIds(document);
    offered = !ids.isEmpty();
    for (const OdDbObjectId& id : ids)
    {
      OdDbViewportPtr viewport = openViewport(id);
      if (viewport.isNull() || viewport->isLocked())
      {
        offered = false;
        break;
      }
    }
  }

  if (offered)
  {
    m_pScaleListAction = new QWidgetAction(m_pAnnotationMenu);
    m_pScaleListAction->setData(int(CKrQtWidgetAnnotationScaleList::ScaleListWidget));
    auto* list = new CKrQtWidgetAnnotationScaleList(this);
    connect(list, &CKrQtWidgetAnnotationScaleList::signal_actionWidgetHoverd, this,
            &CKrStatusBarImpl::OnActionWidgetHoverd);
    connect(list, &CKrQtWidgetAnnotationScaleList::signal_itemclicked, this,
            &CKrStatusBarImpl::OnListWidgetItemClicked);
    connect(list, &CKrQtWidgetAnnotationScaleList::signal_updateScaleValue, this,
            &CKrStatusBarImpl::onUpdateScaleValue);
    m_pScaleListAction->setDefaultWidget(list);
    m_pAnnotationMenu->addAction(m_pScaleListAction);
    list->initScaleList();
  }

  auto add = [this](const QString& text, CKrQtWidgetAnnotationScaleList::AnnotationMenuActionType type,
                    bool checkable, bool checked) {
    QAction* action = m_pAnnotationMenu->addAction(text);
    action->setToolTip(text);
    action->setData(int(type));
    action->setCheckable(checkable);
    action->setChecked(checked);
  };
  add(tr("Scale list..."), CKrQtWidgetAnnotationScaleList::ScaleListDialog, false, false);
  if (offered)
    add(tr("Display reference scales"), CKrQtWidgetAnnotationScaleList::ReferenceScales, true,
        CKrObjectAnnotationContext::m_bXRefScales);
  m_pAnnotationMenu->addSeparator();
  CKrHostAppServices* host = HostApp();
  add(tr("Show all annotation representations for selected entity"),
      CKrQtWidgetAnnotationScaleList::ShowAllRepresentations, true,
      KrIntVariable(database, L"SELECTIONANNODISPLAY", 0) != 0);
  add(tr("Show annotation entities for current scale only"), CKrQtWidgetAnnotationScaleList::CurrentScaleOnly, true,
      KrIntVariable(database, L"ANNOALLVISIBLE", 1) == 0);
  add(tr("Automatically add scale to annotative entities"), CKrQtWidgetAnnotationScaleList::AutoAddScale, true,
      host && host->getANNOAUTOSCALE() > 0);
}

QPoint CKrStatusBarImpl::adjustScaleListMenuPosition()
{
  QToolButton* button = m_pAnnotationButton;
  const QRect g = QWidgetItem(button).geometry();
  const QPoint p = button->mapToGlobal(QPoint(g.x() - button->x(), g.y() - button->y()));
  const QSize m = m_pAnnotationMenu->sizeHint();
  const QRect avail = QApplication::desktop()->availableGeometry(button);
  const int y = p.y() + g.height() + m.height() <= avail.height() ? p.y() + g.height() : p.y() - m.height();
  const int dx = button->layoutDirection() == Qt::RightToLeft ? g.width() - m.width() : 0;
  return QPoint(p.x() + dx + m.width() - button->sizeHint().width(), y);
}

void CKrStatusBarImpl::OnAnnotationActionClicked(QAction* action)
{
  const int type = action ? action->data().toInt() : 0;
  CKrDocument* document = ActiveDocument();
  CKrDatabase* database = ActiveDatabase();
  CKrHostAppServices* host = HostApp();
  auto annotationCommand = [document](const wchar_t* name, int value) {
    if (!document)
      return;
    CKrSystemServices::CKrExpressionParserData options;
    options.m_bSuppressCommandOutput = true;
    options.m_bHiddenCommandAllowed = true;
    KrSendCommand(true, document, &options, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"_ANNOTATIVEINTERNAL", OdResBuf::kRtString, name, OdResBuf::kRtInt32, value, OdResBuf::kRtNone);
  };
  switch (type)
  {
  case CKrQtWidgetAnnotationScaleList::ScaleListDialog:
    SendMacro(L"_EDITSCALELIST");
    break;
  case CKrQtWidgetAnnotationScaleList::ShowAllRepresentations:
    annotationCommand(L"SELECTIONANNODISPLAY", KrIntVariable(database, L"SELECTIONANNODISPLAY", 0) < 1 ? 1 : 0);
    break;
  case CKrQtWidgetAnnotationScaleList::CurrentScaleOnly:
    annotationCommand(L"ANNOALLVISIBLE", KrIntVariable(database, L"ANNOALLVISIBLE", 1) < 1 ? 1 : 0);
    break;
  case CKrQtWidgetAnnotationScaleList::AutoAddScale:
    if (host)
    {
      // The switch keeps the chosen mode and only flips its sign.
      const short value = host->getANNOAUTOSCALE();
      annotationCommand(L"ANNOAUTOSCALE", value == 0 ? 1 : -value);
    }
    break;
  case CKrQtWidgetAnnotationScaleList::ReferenceScales:
    CKrObjectAnnotationContext::m_bXRefScales = !CKrObjectAnnotationContext::m_bXRefScales;
    break;
  default:
    break;
  }
}

void CKrStatusBarImpl::OnActionWidgetHoverd(CKrQtWidgetAnnotationScaleList::AnnotationMenuActionType actionType)
{
  QObject* source = sender();
  auto* menu = source ? qobject_cast<QMenu*>(source->parent()) : nullptr;
  if (!menu)
    menu = m_pAnnotationMenu;
  menu->hideTearOffMenu();
  QAction* found = nullptr;
  for (QAction* action : m_pAnnotationMenu->actions())
    if (!action->isSeparator() && action->data().toInt() == int(actionType))
    {
      found = action;
      break;
    }
  if (!found)
    return;
  if (found != m_pScaleListAction)
    m_pAnnotationMenu->setFocus(Qt::OtherFocusReason);
  menu->setActiveAction(found);
  found->activate(QAction::Hover);
}

void CKrStatusBarImpl::OnListWidgetItemClicked() { m_pAnnotationMenu->hide(); }

bool CKrStatusBarImpl::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_pScaleLabel && m_pAnnotationButton && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
  {
    m_pAnnotationButton->setChecked(true);
    popupAnnotationScaleListWidget();
    return true;
  }
  if (watched != m_pAnnotationMenu || !m_pAnnotationButton)
    return QStatusBar::eventFilter(watched, event);
  auto* list = m_pScaleListAction ? qobject_cast<CKrQtWidgetAnnotationScaleList*>(m_pScaleListAction->defaultWidget())
                                  : nullptr;
  QAction* active = m_pAnnotationMenu->activeAction();
  if (event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (!active)
    {
      if (list && (key == Qt::Key_Down || key == Qt::Key_Tab))
        m_pAnnotationMenu->setActiveAction(m_pScaleListAction);
      active = m_pAnnotationMenu->activeAction();
      if (!active)
        return false;
    }
    const bool isList = active == m_pScaleListAction;
    if (isList && (key == Qt::Key_Return || key == Qt::Key_Enter))
    {
      if (list)
        list->setScale();
      return true;
    }
    const int type = active->data().toInt();
    const bool intoList = (type == CKrQtWidgetAnnotationScaleList::AutoAddScale && key == Qt::Key_Down) ||
                          (type == CKrQtWidgetAnnotationScaleList::ScaleListDialog && key == Qt::Key_Up) ||
                          (isList && (key == Qt::Key_Up || key == Qt::Key_Down));
    if (list && intoList)
    {
      list->setFocus(Qt::OtherFocusReason);
      return QCoreApplication::sendEvent(list, event);
    }
    return false;
  }
  if (event->type() == QEvent::MouseMove && list && active && active != m_pScaleListAction)
  {
    list->clearSelection();
    m_pAnnotationMenu->setFocus(Qt::OtherFocusReason);
    m_pAnnotationMenu->setActiveAction(active);
    active->activate(QAction::Hover);
  }
  return false;
}
