#include "statusbar/KrQtWidgetAnnotationScaleList.h"

#include "statusbar/KrStatusBarImpl.h"
#include "statusbar/KrStatusBarSupport.h"

#include <kernel/KrDocument.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbViewport.h>
#include <kit/OdError.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>

using namespace KrStatusBarSupport;

void Ui_CKrQtWidgetAnnotationScaleList::setupUi(QWidget* form)
{
  if (form->objectName().isEmpty())
    form->setObjectName(QStringLiteral("CKrQtWidgetAnnotationScaleList"));
  form->resize(274, 210);
  gridLayout = new QGridLayout(form);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setContentsMargins(0, 0, 0, 0);
  listWidget = new QListWidget(form);
  listWidget->setObjectName(QStringLiteral("listWidget"));
  listWidget->setFocusPolicy(Qt::NoFocus);
  listWidget->setFrameShape(QFrame::StyledPanel);
  listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listWidget->setEditTriggers(QAbstractItemView::EditKeyPressed);
  listWidget->setIconSize(QSize(16, 16));
  listWidget->setViewMode(QListView::ListMode);
  listWidget->setModelColumn(0);
  listWidget->setSelectionRectVisible(false);
  gridLayout->addWidget(listWidget, 0, 0, 1, 1);
  retranslateUi(form);
  QMetaObject::connectSlotsByName(form);
}

void Ui_CKrQtWidgetAnnotationScaleList::retranslateUi(QWidget* form)
{
  form->setWindowTitle(QCoreApplication::translate("CKrQtWidgetAnnotationScaleList", "Form"));
}

namespace
{
QIcon blankIcon()
{
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

bool isFit(const QListWidgetItem* item)
{
  const QVariant data = item->data(Qt::UserRole);
  return data.isValid() && data.toInt() == 0;
}

// Cancel, cancel, "_ANNOTATIVEINTERNAL", "CANNOSCALE" and the name, without echo.
void sendCannoscale(CKrDocument* document, const CKrString& name)
{
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bSuppressCommandOutput = true;
  options.m_bHiddenCommandAllowed = true;
  KrSendCommand(true, document, &options, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                L"_ANNOTATIVEINTERNAL", OdResBuf::kRtString, L"CANNOSCALE", OdResBuf::kRtString, name.c_str(),
                OdResBuf::kRtNone);
}

void endUndoBlock(CKrDatabase* database)
{
  if (database->isUndoBlockStarted())
    database->blockUndoRecording(false);
}

OdDbViewportPtr openForWrite(const OdDbObjectId& id)
{
  try
  {
    return OdDbViewport::cast(id.openObject(OdDb::kForWrite).get());
  }
  catch (const OdError&)
  {
    return OdDbViewportPtr();
  }
}

// Sets the scale; false when the viewport refuses it.
bool applyScale(OdDbViewport* viewport, bool fit, double ratio)
{
  try
  {
    if (fit)
      viewport->setStandardScale(OdDbViewport::kScaleToFit);
    else
      viewport->setCustomScale(ratio);
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}
} // namespace

CKrQtWidgetAnnotationScaleList::CKrQtWidgetAnnotationScaleList(QWidget* parent) : QWidget(parent)
{
  m_ui.setupUi(this);
  m_ui.listWidget->setMouseTracking(true);
  connect(m_ui.listWidget, &QListWidget::itemClicked, this, &CKrQtWidgetAnnotationScaleList::slot_itemClicked);
  connect(m_ui.listWidget, &QListWidget::itemEntered, this, &CKrQtWidgetAnnotationScaleList::slot_itemEntered);
  installEventFilter(this);
  m_ui.listWidget->installEventFilter(this);
}

CKrQtWidgetAnnotationScaleList::~CKrQtWidgetAnnotationScaleList() = default;

void CKrQtWidgetAnnotationScaleList::initScaleList()
{
  CKrDatabase* database = ActiveDatabase();
  CKrStatusBarImpl* bar = KrStatusBar();
  if (!database)
    return;
  const CKrString current = bar ? bar->getUpdatedScaleValue() : CKrString();
  std::vector<CKrString> names;
  CKrObjectAnnotationContext(database->getActiveViewportId()).GetScales(names, CKrObjectAnnotationContext::kAllScales);
  if (current.toQString().contains(QStringLiteral("_XREF")) && !CKrObjectAnnotationContext::m_bXRefScales)
    names.push_back(current);
  if (names.empty())
    return;

  QListWidget* list = m_ui.listWidget;
  auto rowHeight = [list](QListWidgetItem* item) {
    const int visual = list->visualItemRect(item).height();
    return visual > 0 ? visual : list->sizeHintForRow(list->row(item));
  };
  int height = 0;
  if (!database->getTILEMODE())
  {
    const QString fit = tr("Scale to fit");
    auto* item = new QListWidgetItem(blankIcon(), fit);
    item->setToolTip(fit);
    item->setData(Qt::UserRole, 0);
    list->addItem(item);
    height = rowHeight(item);
  }
  const QIcon check(QStringLiteral(":/images/icons/command/checkmark.png"));
  QListWidgetItem* currentItem = nullptr;
  for (const CKrString& name : names)
  {
    auto* item = new QListWidgetItem(name == current ? check : blankIcon(), name.toQString());
    item->setToolTip(name.toQString());
    list->addItem(item);
    if (names.size() < 100)
      height += rowHeight(item);
    if (name == current)
      currentItem = item;
  }
  if (currentItem)
    list->setCurrentItem(currentItem, QItemSelectionModel::NoUpdate);

  const int half = QApplication::desktop()->screenGeometry(-1).height() / 2;
  if (names.size() >= 100)
    list->setFixedHeight(half);
  else if (height < half || height - half <= 99)
    list->setFixedHeight(height + height / list->count());
  else
    list->setFixedHeight(half);
}

void CKrQtWidgetAnnotationScaleList::setScale()
{
  if (m_pCurrentItem)
    slot_itemClicked(m_pCurrentItem);
}

void CKrQtWidgetAnnotationScaleList::clearSelection() { m_ui.listWidget->clearSelection(); }

void CKrQtWidgetAnnotationScaleList::select(int row)
{
  QListWidgetItem* item = m_ui.listWidget->item(row);
  if (!item)
    return;
  m_ui.listWidget->setCurrentItem(item, QItemSelectionModel::NoUpdate);
  item->setSelected(true);
  m_pCurrentItem = item;
  emit signal_actionWidgetHoverd(ScaleListWidget);
}

bool CKrQtWidgetAnnotationScaleList::moveSelectionAbove()
{
  QListWidget* list = m_ui.listWidget;
  int target = list->count() - 1;
  if (!list->selectedItems().isEmpty())
  {
    QListWidgetItem* current = m_pCurrentItem ? m_pCurrentItem : list->selectedItems().front();
    current->setSelected(false);
    const int row = list->row(current);
    if (row == 0)
    {
      emit signal_actionWidgetHoverd(AutoAddScale);
      return true;
    }
    target = row - 1;
  }
  select(target);
  return false;
}

bool CKrQtWidgetAnnotationScaleList::moveSelectionBelow()
{
  QListWidget* list = m_ui.listWidget;
  int target = 0;
  if (!list->selectedItems().isEmpty())
  {
    QListWidgetItem* current = m_pCurrentItem ? m_pCurrentItem : list->selectedItems().front();
    current->setSelected(false);
    const int row = list->row(current);
    if (row == list->count() - 1)
    {
      emit signal_actionWidgetHoverd(ScaleListDialog);
      return true;
    }
    target = row + 1;
  }
  select(target);
  return false;
}

void CKrQtWidgetAnnotationScaleList::slot_itemEntered(QListWidgetItem* item)
{
  m_ui.listWidget->clearSelection();
  if (!item)
    return;
  item->setSelected(true);
  m_pCurrentItem = item;
  emit signal_actionWidgetHoverd(ScaleListWidget);
}

bool CKrQtWidgetAnnotationScaleList::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_ui.listWidget)
  {
    if (event->type() == QEvent::Enter)
    {
      emit signal_actionWidgetHoverd(ScaleListWidget);
      return true;
    }
    if (event->type() == QEvent::Leave)
    {
      clearSelection();
      return true;
    }
  }
  if (event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  switch (static_cast<QKeyEvent*>(event)->key())
  {
  case Qt::Key_Up:
  case Qt::Key_Backtab:
    moveSelectionAbove();
    break;
  case Qt::Key_Down:
  case Qt::Key_Tab:
    moveSelectionBelow();
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (m_pCurrentItem)
      slot_itemClicked(m_pCurrentItem);
    break;
  case Qt::Key_Escape:
    emit signal_itemclicked();
    break;
  default:
    break;
  }
  return true;
}

void CKrQtWidgetAnnotationScaleList::slot_itemClicked(QListWidgetItem* item)
{
  if (!item)
    return;
  emit signal_itemclicked();
  // The menu may delete this list once its signal has been handled; only the values are used below.
  const CKrString name(item->text());
  const bool fit = isFit(item);
  CKrDocument* document = ActiveDocument();
  CKrDatabase* database = ActiveDatabase();
  if (!document || !database)
    return;

  if (database->getTILEMODE())
  {
    sendCannoscale(document, name);
    endUndoBlock(database);
  }
  else if (!SheetModelSpaceActive(database))
  {
    database->StartUndoRecord(CKrString(L"VIEWPORT SCALE"));
    const double ratio = CKrObjectAnnotationContext::GetByName(database, name).getScale();
    CKrSelectionSetImpl* selection = ss_impl(document->GetKrMainSelectionSet());
    bool anyViewport = false;
    if (selection)
      for (const OdDbObjectId& id : selection->GetIdArray())
      {
        OdDbViewportPtr viewport = openForWrite(id);
        if (viewport.isNull())
          continue;
        anyViewport = true;
        applyScale(viewport.get(), fit, ratio);
      }
    if (!anyViewport)
    {
      sendCannoscale(document, name);
      endUndoBlock(database);
    }
  }
  else
  {
    OdDbViewportPtr viewport = openForWrite(ActiveViewportId(database));
    if (viewport.isNull())
      return;
    if (!fit)
    {
      endUndoBlock(database);
      database->StartUndoRecord(CKrString(L"VIEWPORT SCALE"));
      // The viewport's scale and CANNOSCALE undo as one step.
      database->blockUndoRecording(true);
      applyScale(viewport.get(), false, CKrObjectAnnotationContext::GetByName(database, name).getScale());
      viewport.release();
      sendCannoscale(document, name);
      endUndoBlock(database);
    }
    else
    {
      database->StartUndoRecord(CKrString(L"VIEWPORT SCALE"));
      applyScale(viewport.get(), true, 0.0);
      if (CKrSelectionSet* selection = document->GetKrMainSelectionSet())
        selection->Clear();
    }
  }
  if (!fit)
    emit signal_updateScaleValue(name.toQString());
}
