// The tool matrix.
#include "mainwindow/KrMatrixToolbar.h"

#include "mainwindow/KrDockWidget.h"
#include "mainwindow/KrMacStyleMatrixToolbar.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowSupport.h"
#include "mainwindow/KrMatrixToolbarColumn.h"
#include "mainwindow/KrMatrixToolbarEntry.h"
#include "mainwindow/KrToolBarsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

#include <QApplication>
#include <QDebug>
#include <QDockWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
constexpr int kLargest = 16777215;

// Null while there is no hub, and also when the main frame is of another class, so each caller has
// to test the result.
CKrMainWindowImpl* mainWindow()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
}

CKrPreferencesMatrixToolbar* matrixPreferences()
{
  CKrPreferences* preferences = KrMainWindowSupport::Preferences();
  return preferences ? preferences->MatrixToolbar() : nullptr;
}

int documentCount()
{
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  return documents ? int(documents->GetDocumentCount()) : 0;
}

// Without toolbar content the size is (-1, -1), which differs in width from the (-2, -2) that
// getSmallMinWidth starts its cache with.
QSize toolbarIconSize()
{
  CKrToolBarContent* content = KrToolBarContent();
  return content ? content->IconSize() : QSize(-1, -1);
}

// Measures a button that is never shown, so the width follows the current style and icon size. The
// menu variant asks for the separate arrow part and thereby includes its width.
int toolButtonWidth(bool withMenu)
{
  QToolButton probe;
  probe.setIconSize(toolbarIconSize());
  if (withMenu)
    probe.setPopupMode(QToolButton::MenuButtonPopup);
  return probe.sizeHint().width();
}

// A layout's place of the widget, or -1.
int indexIn(QLayout* layout, QWidget* widget) { return layout && widget ? layout->indexOf(widget) : -1; }

// The horizontal row inside the scroll area that holds the columns or the expanded list. Null
// between DeleteLayout and InitializeLayout, which the callers allow for.
QLayout* rowOf(QScrollArea* area) { return area && area->widget() ? area->widget()->layout() : nullptr; }
} // namespace

// --- Construction ---------------------------------------------------------------

CKrMatrixToolbar::CKrMatrixToolbar(QWidget* parent) : QWidget(parent), CKrUIControl(nullptr, false)
{
  setObjectName(QStringLiteral("CKrMatrixToolbar"));
  setWindowTitle(tr("Tool Matrix"));
  QPalette palette;
  // The scroll area and other children that fill with the Base role get the window brush, so they
  // blend with the palette around them.
  const QBrush window = palette.brush(palette.currentColorGroup(), QPalette::Window);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::Base, window);
  setPalette(palette);
  setAutoFillBackground(true);
  auto* style = new CKrMacStyleMatrixToolbar;
  // QWidget::setStyle does not take ownership, so the style is made a child of the widget it
  // serves and goes away with it.
  style->setParent(this);
  setStyle(style);

  m_separator = new QFrame(this);
  m_separator->setFrameShape(QFrame::HLine);
  m_separator->setFrameShadow(QFrame::Raised);
  m_separator->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

  m_switchButton = new QToolButton(this);
  m_switchButton->setObjectName(QStringLiteral("switchButton"));
  auto* buttonStyle = new CKrMacStyleMatrixToolbar;
  buttonStyle->setParent(m_switchButton);
  m_switchButton->setStyle(buttonStyle);
  m_switchButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_switchButton->setIconSize(QSize(42, 15));
  m_switchButton->setAutoRaise(true);
  connect(m_switchButton, &QToolButton::clicked, this, &CKrMatrixToolbar::toggleSmallView);

  // Not a child: it moves between the list and the columns.
  m_dropIndicator = new QFrame;
  m_dropIndicator->setFrameStyle(QFrame::HLine);
  m_dropIndicator->setObjectName(QStringLiteral("dropIndicator"));

  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &CKrMatrixToolbar::OnContextMenuRequested);

  // Read before InitializeLayout, which builds either columns or the single list according to
  // m_smallView. Without preferences both members keep their initial values.
  if (CKrPreferencesMatrixToolbar* preferences = matrixPreferences())
  {
    m_preferredColumnCount = int(preferences->GetPreferredColumnCount());
    m_smallView = !preferences->GetExtendedView();
  }
  InitializeLayout();
  m_preferredSmallView = m_smallView;
}

CKrMatrixToolbar::~CKrMatrixToolbar()
{
  if (CKrPreferencesMatrixToolbar* preferences = matrixPreferences())
  {
    preferences->SetExtendedView(!m_smallView);
    // A negative count would turn into a huge number in the unsigned conversion, hence the lower
    // bound of 0.
    preferences->SetPreferredColumnCount(unsigned(std::max(m_preferredColumnCount, 0)));
  }
  delete m_dropIndicator;
  // Entries taken out of a view that was not laid out again belong to nobody.
  for (CKrMatrixToolbarWidget* entry : m_toolbars)
    if (entry && !entry->parent())
      delete entry;
  // Columns placed over the main window are not children of the palette.
  for (CKrToolMatrixColumn* column : m_columns)
    if (column && !isAncestorOf(column))
      column->deleteLater();
}

// Builds the frame for the current m_smallView but places no entries; PlaceAll does that
// afterwards. The widget must have no layout at this point, because Qt refuses to install a second
// one, so a rebuild has to run DeleteLayout first.
void CKrMatrixToolbar::InitializeLayout()
{
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);

  // Built once and shared by later rebuilds. Its window colour is fully transparent, so the
  // toolbar background drawn by paintEvent shows through the scroll area.
  static const QPalette paletteMac = [] {
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      palette.setBrush(group, QPalette::Window, QColor(255, 255, 255, 0));
    return palette;
  }();
  m_scrollArea = new QScrollArea;
  m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
  m_scrollArea->setPalette(paletteMac);
  m_scrollArea->setWidgetResizable(true);
  m_scrollArea->setFrameShape(QFrame::NoFrame);
  QSizePolicy policy = m_scrollArea->sizePolicy();
  policy.setHeightForWidth(false);
  m_scrollArea->setSizePolicy(policy);
  auto* inner = new QWidget;
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_scrollArea->setWidget(inner);

  if (m_smallView)
  {
    AddColumn();
    if (CKrToolMatrixColumn* last = GetLastColumn())
      last->setVisible(true);
  }
  else
  {
    m_expandedLayout = new QVBoxLayout;
    m_expandedLayout->setContentsMargins(0, 0, 0, 0);
    m_expandedLayout->setSpacing(0);
    // The stretch at the end pushes the entries to the top. LayoutExpandedMode and
    // showDropIndicator count on it being the last item and insert in front of it.
    m_expandedLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(m_expandedLayout);
  }
  layout->addWidget(m_scrollArea);
  layout->addWidget(m_separator);
  layout->addWidget(m_switchButton);
  m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The small view has no scroll bar because entries that do not fit move on into further columns.
  m_scrollArea->setVerticalScrollBarPolicy(m_smallView ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// Takes the view apart but keeps the entries. Clear has to come first: it detaches the expanded
// entries from the inner widget, which would otherwise delete them along with the scroll area. The
// separator and the switch button are children of this widget, so they survive and
// InitializeLayout adds them again. The members are set to null because other methods test them.
void CKrMatrixToolbar::DeleteLayout()
{
  Clear();
  delete m_expandedLayout;
  m_expandedLayout = nullptr;
  delete m_scrollArea;
  m_scrollArea = nullptr;
  delete layout();
}

void CKrMatrixToolbar::PlaceAll()
{
  // Empty slots in m_toolbars are passed over but still count, so the index handed on is the slot
  // number and not the number of entries placed.
  for (int i = 0; i < m_toolbars.size(); ++i)
    if (CKrMatrixToolbarWidget* entry = m_toolbars[i])
    {
      if (m_smallView)
        LayoutSmallMode(entry, i);
      else
        LayoutExpandedMode(entry, i);
    }
}

// Removes columns from the last to the first and empties each before it is deleted. Entries of the
// expanded list lose their parent; from then on only m_toolbars refers to them, until they are
// placed again or the destructor deletes them.
void CKrMatrixToolbar::Clear()
{
  if (m_smallView || !m_columns.isEmpty())
  {
    while (CKrToolMatrixColumn* last = GetLastColumn())
    {
      last->Clear();
      m_columns.removeAll(last);
      if (QLayout* row = rowOf(m_scrollArea))
        row->removeWidget(last);
      last->hide();
      last->deleteLater();
    }
  }
  if (m_expandedLayout)
    for (CKrMatrixToolbarWidget* entry : m_toolbars)
      if (entry && m_expandedLayout->indexOf(entry) >= 0)
      {
        m_expandedLayout->removeWidget(entry);
        entry->setParent(nullptr);
      }
}

// Until this runs, the Layout methods return at once and inserted entries merely wait in
// m_toolbars. The first call places all of them together; further calls do nothing while the
// layout stays enabled.
void CKrMatrixToolbar::EnableLayout()
{
  if (m_layoutEnabled)
    return;
  m_layoutEnabled = true;
  PlaceAll();
}

// --- Toolbars in and out --------------------------------------------------------

bool CKrMatrixToolbar::InsertToolbar(CKrUIToolbarItem* item, int index)
{
  if (!item)
    return false;
  CKrMatrixToolbarWidget* existing = GetMatrixTooBarWidget(item->GetUID());
  // A toolbar coming into the matrix for the first time is hidden in the main window first, so
  // that it does not show in both places.
  if (!item->IsInMatrixToolbar())
  {
    CKrToolBarsImpl* set = krToolBarsImpl();
    CKrToolBarContent* content = KrToolBarContent();
    CKrToolBarImpl* live = set && content ? set->Find(content->ObjectName(item)) : nullptr;
    if (live && live->IsWidgetVisible())
      set->SetVisibleImpl(item, false, 0);
  }
  item->SetInMatrixToolbar(true);
  item->SetMatrixToolbarIndex(index);
  // An entry that is already present is not created twice or moved; only the item's flag and index
  // have been updated by now.
  if (existing)
    return false;

  auto* entry = new CKrMatrixToolbarWidget(false, nullptr);
  entry->setToolbarItem(item);
  int position = index;
  if (index < 0)
  {
    m_toolbars.append(entry);
    position = m_toolbars.size() - 1;
  }
  else if (index >= m_toolbars.size())
  {
    while (m_toolbars.size() < index)
      m_toolbars.append(nullptr);
    m_toolbars.append(entry);
  }
  else if (m_toolbars[index])
    m_toolbars.insert(index, entry);
  else
    m_toolbars[index] = entry;
  item->SetMatrixToolbarIndex(position);
  // Gives the entry an owner even while the layout is disabled and the call below places nothing.
  entry->setParent(this);
  if (m_smallView)
    LayoutSmallMode(entry, position);
  else
    LayoutExpandedMode(entry, position);
  return true;
}

// Entries are matched by object name, which has to equal the toolbar's UID. Null slots are
// skipped, and the result is a slot number in m_toolbars.
int CKrMatrixToolbar::GetIndexOf(const CKrString& uid) const
{
  const QString name = uid.toQString();
  for (int i = 0; i < m_toolbars.size(); ++i)
    if (m_toolbars[i] && m_toolbars[i]->objectName() == name)
      return i;
  return -1;
}

CKrMatrixToolbarWidget* CKrMatrixToolbar::GetMatrixTooBarWidget(const CKrString& uid) const
{
  const int index = GetIndexOf(uid);
  return index < 0 ? nullptr : m_toolbars[index];
}

void CKrMatrixToolbar::RemoveToolbar(const CKrString& uid) { RemoveToolbar(GetMatrixTooBarWidget(uid)); }

// The entry leaves the list first, then its view, and is deleted through the event loop, so a call
// made from one of its own events does not destroy it under way. The item's matrix flag and index
// are left unchanged.
void CKrMatrixToolbar::RemoveToolbar(CKrMatrixToolbarWidget* entry)
{
  if (!entry)
    return;
  m_toolbars.removeAll(entry);
  if (m_smallView)
  {
    for (CKrToolMatrixColumn* column : m_columns)
      if (column->Has(entry))
      {
        column->Remove(entry);
        // The first column stays even when empty, since the small view needs one to place into.
        // RemoveColumn changes m_columns, which is why the loop ends right after it.
        if (column->IsEmpty() && m_columns.size() > 1)
          RemoveColumn(column);
        break;
      }
  }
  else if (m_expandedLayout)
    m_expandedLayout->removeWidget(entry);
  entry->setParent(nullptr);
  entry->deleteLater();
}

void CKrMatrixToolbar::RemoveAll()
{
  // RemoveToolbar edits m_toolbars, so the walk uses a copy.
  const QList<CKrMatrixToolbarWidget*> copy = m_toolbars;
  for (CKrMatrixToolbarWidget* entry : copy)
    if (entry)
      RemoveToolbar(entry);
}

void CKrMatrixToolbar::InvalidateToolbar(const CKrString& uid)
{
  if (CKrMatrixToolbarWidget* entry = GetMatrixTooBarWidget(uid))
    entry->syncToolbar();
}

// Showing is refused while the layout is disabled, whereas hiding works at any time. In the small
// view the column's free space changes, so entries move right after showing and left after hiding.
// In the expanded view a shown entry is scrolled into sight instead.
void CKrMatrixToolbar::setToolbarVisible(const CKrString& uid, bool visible)
{
  if (visible && !m_layoutEnabled)
    return;
  CKrMatrixToolbarWidget* entry = GetMatrixTooBarWidget(uid);
  if (!entry)
    return;
  const bool wasVisible = !entry->isHidden();
  entry->setVisible(visible);
  if (CKrUIToolbarItem* item = entry->toolbarItem())
    item->SetVisibleInMatrixToolbar(visible);
  if (m_smallView && m_layoutEnabled)
  {
    auto* column = qobject_cast<CKrToolMatrixColumn*>(entry->parentWidget());
    if (!column)
      return;
    if (visible)
      ShiftItemsRight(column);
    else
      ShiftItemsLeft(GetNextColumn(column), column);
    return;
  }
  if (!visible || !m_scrollArea)
    return;
  m_scrollArea->setWidgetResizable(true);
  m_scrollArea->ensureWidgetVisible(entry, 0, entry->height());
  if (!wasVisible)
    entry->syncToolbar();
}

// Closes the gaps left by padding and renumbers the items to match, for instance slots A, null, B
// become A = 0 and B = 1. The columns then refresh their index ranges, which FindTargetColumn
// searches.
void CKrMatrixToolbar::UpdateToolbarsIndices()
{
  m_toolbars.removeAll(nullptr);
  for (int i = 0; i < m_toolbars.size(); ++i)
    if (CKrUIToolbarItem* item = m_toolbars[i]->toolbarItem())
      item->SetMatrixToolbarIndex(i);
  if (m_smallView)
    for (CKrToolMatrixColumn* column : m_columns)
      column->UpdateIndexRange();
}

void CKrMatrixToolbar::UpdateLayout()
{
  DeleteLayout();
  for (CKrMatrixToolbarWidget* entry : m_toolbars)
    if (entry)
      entry->setSmallView(m_smallView);
  InitializeLayout();
  PlaceAll();
}

// --- Placing --------------------------------------------------------------------

void CKrMatrixToolbar::LayoutExpandedMode(CKrMatrixToolbarWidget* entry, int index)
{
  if (!m_layoutEnabled || !m_expandedLayout || !entry)
    return;
  entry->setSmallView(false);
  // The bound keeps the stretch last: with 3 entries and the stretch, count is 4, so an index of 7
  // becomes 3, directly before it. Slot numbers can exceed the count because of null slots.
  m_expandedLayout->insertWidget(std::min(index, m_expandedLayout->count() - 1), entry);
}

// Starts at the column whose index range covers the slot and walks right until the entry fits,
// adding a column at the end if necessary. An insertion in the middle may push others out, which
// ShiftItemsRight then passes on to the following columns.
void CKrMatrixToolbar::LayoutSmallMode(CKrMatrixToolbarWidget* entry, int index)
{
  if (!m_layoutEnabled || !entry)
    return;
  entry->setSmallView(true);
  CKrToolMatrixColumn* column = FindTargetColumn(index);
  if (!column)
    return;
  const int s = getSmallMinWidth();
  int position = index - column->GetStartIndex();
  bool adjust = false;
  for (;;)
  {
    if (column->AbleToFitItem(entry, position, s))
      break;
    if (CKrToolMatrixColumn* next = GetNextColumn(column))
    {
      column = next;
      position = 0;
      continue;
    }
    // An entry too tall even for an empty last column is put there anyway. Without this exit the
    // loop would go on adding empty columns; AdjustSize then updates the palette's size limits.
    if (column->IsEmpty())
    {
      adjust = true;
      break;
    }
    column = AddColumn();
    position = 0;
  }
  bool overflow = false;
  column->Insert(entry, position, &overflow);
  if (overflow)
    ShiftItemsRight(column);
  if (m_columns.size() == 1)
    m_columns.first()->setVisible(true);
  if (adjust)
    AdjustSize();
}

// Ranges are inclusive at both ends. A slot outside every range goes to the last column; the
// result is null only when there is no column.
CKrToolMatrixColumn* CKrMatrixToolbar::FindTargetColumn(int index) const
{
  for (CKrToolMatrixColumn* column : m_columns)
  {
    if (column->GetStartIndex() > index)
      continue;
    if (index <= column->GetLastIndex())
      return column;
  }
  return GetLastColumn();
}

CKrToolMatrixColumn* CKrMatrixToolbar::AddColumn()
{
  CKrToolMatrixColumn* last = GetLastColumn();
  if (last)
    last->SetChevronVisible(true);
  const bool line = last != nullptr;
  // Each column after the first has a dividing line and is 3 pixels wider for it; AdjustSize
  // counts on the same 3 pixels.
  const int width = getSmallMinWidth() + (line ? 3 : 0);
  auto* column = new CKrToolMatrixColumn(line);
  column->hide();
  column->setMinimumWidth(width);
  column->setMaximumWidth(width);
  m_columns.append(column);
  // While docked, the palette is only one column wide. Further columns therefore become children
  // of the main window and lie over it next to the palette, so they need explicit positions
  // instead of a place in the row.
  if (isDocked() && m_columns.size() >= 2)
  {
    if (CKrMainWindowImpl* window = mainWindow())
      column->setParent(window);
    column->hide();
    SetColumnPosition(column);
    return column;
  }
  if (QLayout* row = rowOf(m_scrollArea))
    row->addWidget(column);
  column->resize(width, columnHeight());
  return column;
}

void CKrMatrixToolbar::RemoveColumn(CKrToolMatrixColumn* column)
{
  if (!column)
    return;
  if (QLayout* row = rowOf(m_scrollArea))
    row->removeWidget(column);
  m_columns.removeAll(column);
  if (CKrToolMatrixColumn* last = GetLastColumn())
    last->SetChevronVisible(false);
  column->hide();
  column->deleteLater();
  AdjustSize();
}

// Works in global coordinates because the first column and the overlaid one have different
// parents. Columns extend away from the docked edge: with a first column at x 100, a frame of 4
// and a step of 83, column 1 goes to 187 on a left dock and to 13 on a right one.
void CKrMatrixToolbar::SetColumnPosition(CKrToolMatrixColumn* column)
{
  CKrMainWindowImpl* window = mainWindow();
  if (!column || m_columns.isEmpty() || !window)
    return;
  CKrToolMatrixColumn* first = m_columns.first();
  const QPoint g = mapToGlobal(first->mapTo(this, QPoint(0, 0)));
  const int frame = QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int s = getSmallMinWidth();
  const bool left = !isDockedRight();
  const int x0 = left ? g.x() + frame : g.x() - frame;
  const int step = left ? s : -s;
  const int i = m_columns.indexOf(column);
  column->move(window->mapFromGlobal(QPoint(x0 + step * i, g.y())));
  column->resize(first->width(), first->height());
}

void CKrMatrixToolbar::AdjustColumns()
{
  const int height = columnHeight();
  const int s = getSmallMinWidth();
  const bool docked = isDocked();
  for (int i = 0; i < m_columns.size(); ++i)
  {
    CKrToolMatrixColumn* column = m_columns[i];
    // Hidden columns get no size from the row layout, yet the fit tests need a current height, so
    // they are resized by hand.
    if (column->isHidden())
      column->resize(s, height);
    if (docked && i > 0)
      SetColumnPosition(column);
    column->AdjustSpacer(height);
  }
}

// Moves the last entry of an overfull column to the front of the next one, which keeps the overall
// order, and then checks that next column in turn. One entry stays in each column even if it does
// not fit, so the loop cannot push an oversized entry along forever.
void CKrMatrixToolbar::ShiftItemsRight(CKrToolMatrixColumn* column)
{
  const int s = getSmallMinWidth();
  while (column && !column->IsEmpty())
  {
    while (column->GetCount() > 1 && !column->AbleToFitItem(column->GetAt(column->GetCount() - 1), column->GetCount() - 1, s))
    {
      CKrMatrixToolbarWidget* last = column->GetAt(column->GetCount() - 1);
      CKrToolMatrixColumn* next = GetNextColumn(column);
      if (!next)
        next = AddColumn();
      column->Remove(last);
      next->Insert(last, 0, nullptr);
    }
    column = GetNextColumn(column);
  }
}

// The reverse of ShiftItemsRight: the first entries of the next column are appended while they
// fit. A column emptied this way is removed and the one after it feeds the same target; otherwise
// both move one column on. A null argument makes the call do nothing.
void CKrMatrixToolbar::ShiftItemsLeft(CKrToolMatrixColumn* from, CKrToolMatrixColumn* into)
{
  const int s = getSmallMinWidth();
  while (from && into)
  {
    while (!from->IsEmpty() && into->AbleToFitItem(from->GetAt(0), into->GetCount(), s))
    {
      CKrMatrixToolbarWidget* first = from->GetAt(0);
      from->Remove(first);
      into->Insert(first, into->GetCount(), nullptr);
    }
    if (from->IsEmpty())
    {
      RemoveColumn(from);
      from = GetNextColumn(into);
      continue;
    }
    into = from;
    from = GetNextColumn(into);
  }
}

CKrToolMatrixColumn* CKrMatrixToolbar::GetNextColumn(CKrToolMatrixColumn* column) const
{
  const int index = m_columns.indexOf(column);
  return index >= 0 && index + 1 < m_columns.size() ? m_columns[index + 1] : nullptr;
}

void CKrMatrixToolbar::SetColumnsVisibility(CKrToolMatrixColumn* column, bool visible)
{
  const int index = m_columns.indexOf(column);
  if (index < 0)
    return;
  column->setVisible(visible);
  // Hiding a column hides all those after it, so no gap opens between visible columns. Showing
  // affects only the given one.
  if (!visible)
    for (int i = index + 1; i < m_columns.size(); ++i)
      m_columns[i]->setVisible(false);
  AdjustSize();
}

// --- Sizes ----------------------------------------------------------------------

int CKrMatrixToolbar::getSmallMinWidth()
{
  static int nSmallMinWidth = 0;
  static QSize iconSize(-2, -2);
  const QSize current = toolbarIconSize();
  if (nSmallMinWidth == 0 || current.width() != iconSize.width())
  {
    iconSize = current;
    nSmallMinWidth = 2 * toolButtonWidth(true) + 3;
  }
  return nSmallMinWidth;
}

int CKrMatrixToolbar::getLargeMinWidth() { return 6 * toolButtonWidth(false) + 7; }

int CKrMatrixToolbar::columnHeight() const
{
  return height() - m_switchButton->height() - m_separator->height();
}

// A floating dock widget is a window of its own, so a parent that is not a window means docked.
// Without a parent the answer is false.
bool CKrMatrixToolbar::isDocked() const { return parentWidget() && !parentWidget()->isWindow(); }

bool CKrMatrixToolbar::isDockedRight() const
{
  CKrMainWindowImpl* window = mainWindow();
  auto* dock = qobject_cast<QDockWidget*>(parentWidget());
  return window && dock && isDocked() && window->dockWidgetArea(dock) == Qt::RightDockWidgetArea;
}

// Sets the palette's size limits to suit the current view and does nothing until the main window
// knows the parent as a palette. The flag stops resizeEvent from rearranging entries in response
// to the resize made here.
void CKrMatrixToolbar::AdjustSize()
{
  CKrMainWindowImpl* window = mainWindow();
  CKrDockWidgetImpl* palette = window ? window->GetDockWidget(parentWidget()) : nullptr;
  if (!palette)
    return;
  m_adjustingSize = true;
  if (m_smallView)
  {
    const int s = getSmallMinWidth();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    int n = 1;
    int tallest = 0;
    const bool docked = isDocked();
    if (!docked)
    {
      n = 0;
      for (CKrToolMatrixColumn* column : m_columns)
        if (column->isVisibleTo(this))
          ++n;
      for (CKrToolMatrixColumn* column : m_columns)
        tallest = std::max(tallest, column->GetMinimumHeight());
    }
    // Floating, the width covers every visible column: with s = 83 and two columns, 2 * 86 - 3 =
    // 169, that is 83 plus 86 for the one with the line. With no visible column and no margins the
    // formula gives -3, and the width of one column is used instead.
    int width = docked ? margins.left() + s + margins.right() : margins.left() + margins.right() + n * (s + 3) - 3;
    if (width < 0)
      width = s;
    resize(width, height());
    // Through the palette, so that its size pins give way to these limits.
    palette->SetMinimumSize(width, tallest + m_switchButton->height() + m_separator->height());
    palette->SetMaximumSize(width, kLargest);
  }
  else
  {
    palette->SetMinimumSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + getLargeMinWidth(), 100);
    palette->SetMaximumSize(kLargest, kLargest);
  }
  m_adjustingSize = false;
}

void CKrMatrixToolbar::updateSwitchButton()
{
  const bool right = isDockedRight();
  // The arrows point where the palette will grow or shrink: docked left they point right in the
  // small view and left in the expanded one, and docked right it is the other way round.
  const bool rightArrows = m_smallView ? !right : right;
  m_switchButton->setIcon(QIcon(rightArrows ? QStringLiteral(":/images/matrixtoolbar/rightArrows.png")
                                            : QStringLiteral(":/images/matrixtoolbar/leftArrows.png")));
  if (!isDocked())
    if (CKrSystemServices* hub = GetKrSystemServices())
      if (CKrUI* ui = hub->GetKrUI())
        ui->UpdateToolbarsInternals();
}

// --- Views and the dock ---------------------------------------------------------

void CKrMatrixToolbar::toggleSmallView()
{
  // The old view is dismantled before the flag changes, and the entries learn the new mode before
  // PlaceAll measures them. The expanded-only flag prevents a change to the small view.
  DeleteLayout();
  m_smallView = m_smallView ? false : !m_onlyExpandedView;
  m_preferredSmallView = m_smallView;
  for (CKrMatrixToolbarWidget* entry : m_toolbars)
    if (entry)
      entry->setSmallView(m_smallView);
  InitializeLayout();
  PlaceAll();
  AdjustSize();
  updateSwitchButton();
}

void CKrMatrixToolbar::setSmallView(bool smallView) { m_smallView = smallView && !m_onlyExpandedView; }

void CKrMatrixToolbar::onDockWidgetTopLevel(bool)
{
  // Docking changes where the further columns live, in the row when floating or over the main
  // window when docked, so the small view is rebuilt. The expanded list needs only new size
  // limits.
  if (m_smallView)
  {
    DeleteLayout();
    InitializeLayout();
    PlaceAll();
  }
  AdjustSize();
}

void CKrMatrixToolbar::onDockWidgetTabified(bool tabified)
{
  DeleteLayout();
  if (tabified)
    m_smallView = false;
  else if (m_preferredSmallView && !m_onlyExpandedView)
    m_smallView = true;
  m_onlyExpandedView = tabified;
  m_separator->setVisible(!tabified);
  m_switchButton->setVisible(!tabified);
  InitializeLayout();
  PlaceAll();
}

void CKrMatrixToolbar::visibilityChanged(bool visible)
{
  if (visible)
  {
    // Comes before the loop because setToolbarVisible ignores requests to show while the layout is
    // disabled.
    EnableLayout();
    const QList<CKrMatrixToolbarWidget*> copy = m_toolbars;
    for (CKrMatrixToolbarWidget* entry : copy)
    {
      if (!entry)
      {
        qDebug() << "NULL toolbar pointer inside toolmatrix";
        continue;
      }
      if (entry->isHidden() && entry->toolbarItem() && entry->toolbarItem()->IsVisibleInMatrixToolbar())
        setToolbarVisible(entry->toolbarItem()->GetUID(), true);
    }
  }
  // Columns laid over the main window do not disappear with the palette by themselves. Hiding the
  // second one takes all later ones with it.
  if (m_smallView && m_columns.size() >= 2)
    SetColumnsVisibility(m_columns[1], isVisible());
}

void CKrMatrixToolbar::positionChanged(QPoint, QPoint)
{
  if (m_smallView)
    AdjustColumns();
}

// In top-level mode toolbars are accepted regardless of visibility. Otherwise the parent must be
// showing, and a palette known to the main window must also be on top.
bool CKrMatrixToolbar::isAcceptingToolbars() const
{
  CKrMainWindowImpl* window = mainWindow();
  if (window && window->IsTopLevelMode())
    return true;
  QWidget* parent = parentWidget();
  if (!parent)
    return false;
  CKrDockWidgetImpl* palette = window ? window->GetDockWidget(parent) : nullptr;
  if (palette)
    return parent->isVisible() && palette->IsOnTop();
  return parent->isVisible();
}

// --- Drag and drop --------------------------------------------------------------

bool CKrMatrixToolbar::isMouseOverToolbar(const QPoint& global) const
{
  QWidget* parent = parentWidget();
  if (!parent)
    return false;
  // frameGeometry is relative to the parent, hence the mapping of the point below. When docked,
  // one pixel is cut off at the outer side: the right for a right dock, the left otherwise.
  QRect r = frameGeometry();
  if (isDocked() && qobject_cast<QDockWidget*>(parent))
  {
    if (isDockedRight())
      r.setRight(r.right() - 1);
    else
      r.setLeft(r.left() + 1);
  }
  if (r.contains(parent->mapFromGlobal(global)))
    return true;
  if (m_smallView && m_columns.size() >= 2)
    for (int i = 1; i < m_columns.size(); ++i)
    {
      CKrToolMatrixColumn* column = m_columns[i];
      QWidget* columnParent = column->parentWidget();
      if (columnParent && column->frameGeometry().contains(columnParent->mapFromGlobal(global)))
        return true;
    }
  return false;
}

// Finds the visible entry nearest to the point and the side to insert on. Each entry has two
// anchors, a quarter of its height above and below its centre, and the smallest sum of horizontal
// and vertical distance wins. With a size of 101 by 41 the anchors are (50, 10) and (50, 30), so
// (50, 12) scores 2 against 18 and means before. True with a null entry says that the point is
// inside but no entry is visible.
bool CKrMatrixToolbar::lookup(const QPoint& global, CKrMatrixToolbarWidget*& entry, bool& before) const
{
  if (!isMouseOverToolbar(global))
    return false;
  entry = nullptr;
  before = false;
  int best = INT_MAX;
  for (CKrMatrixToolbarWidget* candidate : m_toolbars)
  {
    if (!candidate || !candidate->isVisible())
      continue;
    const QPoint p = candidate->mapFromGlobal(global);
    const int cx = (candidate->width() - 1) / 2;
    const int cy = (candidate->height() - 1) / 2;
    const int q = candidate->height() / 4;
    const int upper = std::abs(p.x() - cx) + std::abs(p.y() - (cy - q));
    if (upper < best)
    {
      best = upper;
      entry = candidate;
      before = true;
    }
    const int lower = std::abs(p.x() - cx) + std::abs(p.y() - (cy + q));
    if (lower < best)
    {
      best = lower;
      entry = candidate;
      before = false;
    }
  }
  return true;
}

void CKrMatrixToolbar::hideDropIndicator()
{
  m_dropIndicator->hide();
  if (QWidget* parent = m_dropIndicator->parentWidget())
  {
    if (parent->layout())
      parent->layout()->removeWidget(m_dropIndicator);
    // The expanded list is nested in the row, and removing a widget from the row does not search
    // nested layouts, so it is asked separately.
    if (m_expandedLayout)
      m_expandedLayout->removeWidget(m_dropIndicator);
    // Without a parent the line cannot be deleted together with a column or scroll area when the
    // view is rebuilt.
    m_dropIndicator->setParent(nullptr);
  }
}

bool CKrMatrixToolbar::showDropIndicator(const QPoint& global)
{
  // Taken out first, so that the positions and counts read below do not include the indicator
  // itself.
  hideDropIndicator();
  CKrMatrixToolbarWidget* entry = nullptr;
  bool before = false;
  QBoxLayout* target = nullptr;
  int at = 0;
  if (lookup(global, entry, before))
  {
    if (entry)
    {
      if (m_smallView)
      {
        auto* column = qobject_cast<CKrToolMatrixColumn*>(entry->parentWidget());
        if (!column)
          return false;
        target = column->GetItemLayout();
      }
      else
        target = m_expandedLayout;
      at = indexIn(target, entry) + (before ? 0 : 1);
    }
    else if (m_smallView)
    {
      if (m_columns.isEmpty())
        return false;
      target = m_columns.first()->GetItemLayout();
      at = std::max(m_columns.first()->GetCount() - 1, 0);
    }
    else
    {
      target = m_expandedLayout;
      // The last place before the stretch, or 0 in an empty list.
      at = target ? std::max(target->count() - 1, 0) : 0;
    }
  }
  else
  {
    if (m_smallView)
      return false;
    target = m_expandedLayout;
    at = 0;
  }
  if (!target)
    return false;
  target->insertWidget(at, m_dropIndicator);
  m_dropIndicator->show();
  return true;
}

bool CKrMatrixToolbar::dragToolbar(const QPoint& global, CKrToolBarImpl*)
{
  // Near the upper or lower edge the expanded list scrolls one step per call. The lower zone also
  // covers the switch button: with the bottom at 400 and a button of 20, it runs from 364 to 400.
  if (!m_smallView && m_scrollArea)
  {
    const QRect r = frameGeometry();
    const QPoint p = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
    const int button = m_switchButton->isVisible() ? m_switchButton->height() : 0;
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    if (p.y() >= r.bottom() - 16 - button && p.y() <= r.bottom())
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (p.y() >= r.top() && p.y() <= r.top() + 16)
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  }
  return showDropIndicator(global);
}

bool CKrMatrixToolbar::dropToolbar(const QPoint& global, CKrToolBarImpl* toolbar)
{
  hideDropIndicator();
  CKrMatrixToolbarWidget* entry = nullptr;
  bool before = false;
  if (!toolbar || !lookup(global, entry, before))
    return false;
  int position = 0;
  if (entry)
    position = m_toolbars.indexOf(entry) + (before && !entry->isWrapped() ? 0 : 1);
  CKrUIToolbarItem* item = toolbar->GetUIToolBarItem();
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (set)
    set->SetVisibleImpl(item, false, 1);
  InsertToolbar(item, position);
  // The insertion may have moved later entries up a slot, so the indices stored in the items are
  // renumbered before the toolbar is shown again.
  UpdateToolbarsIndices();
  if (set)
    set->SetVisible(item, true);
  return true;
}

// --- Events ---------------------------------------------------------------------

void CKrMatrixToolbar::OnContextMenuRequested(const QPoint& pos)
{
  CKrMainWindowImpl* window = mainWindow();
  QMenu* menu = window ? window->createPopupMenu() : nullptr;
  if (!menu)
    return;
  menu->exec(mapToGlobal(pos));
  // createPopupMenu hands the menu over to the caller. exec returns only once it has closed, so it
  // can be deleted here.
  delete menu;
}

void CKrMatrixToolbar::initStyleOption(QStyleOptionToolBar* option) const
{
  option->initFrom(this);
  option->lineWidth = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
  option->toolBarArea = Qt::NoToolBarArea;
}

// Lets the style draw the widget as a toolbar that belongs to no particular area, though it is a
// plain QWidget.
void CKrMatrixToolbar::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  QStyleOptionToolBar option;
  initStyleOption(&option);
  style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
}

void CKrMatrixToolbar::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The old size is invalid on the first resize, when there is nothing to compare with, and
  // AdjustSize does its own work during a resize it causes.
  if (!m_smallView || m_adjustingSize || event->oldSize().width() < 0 || event->oldSize().height() < 0)
    return;
  AdjustColumns();
  if (m_columns.isEmpty())
    return;
  // With less or equal height, entries that no longer fit move to later columns; with more height
  // the first column takes entries back from the second, and so on along the row.
  if (event->size().height() <= event->oldSize().height())
    ShiftItemsRight(m_columns.first());
  else if (m_columns.size() >= 2)
    ShiftItemsLeft(m_columns[1], m_columns.first());
}

void CKrMatrixToolbar::showEvent(QShowEvent* event)
{
  updateSwitchButton();
  QWidget::showEvent(event);
}

void CKrMatrixToolbar::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }

void CKrMatrixToolbar::DocumentCreated(CKrDocument*)
{
  // Only the change from no document to one matters; further documents leave the palette as it is.
  if (documentCount() != 1)
    return;
  EnableLayout();
  if (m_smallView)
  {
    // Shows as many columns as were open before, as far as that many exist. The count comes from
    // the preferences or from DocumentToBeDestroyed.
    const int shown = std::min(m_preferredColumnCount, int(m_columns.size()));
    for (int i = 0; i < shown; ++i)
    {
      m_columns[i]->setVisible(true);
      AdjustSize();
    }
  }
  AdjustSize();
}

void CKrMatrixToolbar::DocumentToBeDestroyed(CKrDocument*)
{
  // The count still includes the document about to go, so 1 means that it is the last one.
  if (documentCount() != 1)
    return;
  if (m_smallView)
  {
    int shown = 0;
    for (CKrToolMatrixColumn* column : m_columns)
      if (!column->isHidden())
        ++shown;
    m_preferredColumnCount = shown;
  }
  // Lets the next first document run EnableLayout in full again; until then, requests to show a
  // toolbar are ignored.
  m_layoutEnabled = false;
}

// --- The size helper ------------------------------------------------------------

CKrToolMatrixSizeHelper::CKrToolMatrixSizeHelper(QWidget* widget, QEvent* event) : m_widget(widget)
{
  if (!widget || !event || event->type() != QEvent::Move)
    return;
  m_maxWidth = widget->maximumWidth();
  widget->setMaximumWidth(kLargest);
  m_active = true;
}

CKrToolMatrixSizeHelper::~CKrToolMatrixSizeHelper()
{
  if (m_active && m_widget)
    m_widget->setMaximumWidth(m_maxWidth);
}
