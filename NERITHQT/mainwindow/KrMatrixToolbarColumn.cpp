// A column of the tool matrix's small view.
#include "mainwindow/KrMatrixToolbarColumn.h"

#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrMatrixToolbarEntry.h"
#include "mainwindow/KrToolBarsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Stacks toolbar entries from top to bottom in one layout and holds the chevron at the foot with a
// stretching spacer. That layout is the record of what the column contains: toolbars() reads it
// afresh, and counting, fit tests and the index range build on its list. Insert and Remove change
// the layout, then recompute spacer and range. Insert reports overflow but moves no other toolbar
// to another column, which is left to the caller. The chevron reaches the columns after this one
// through the main window's matrix.
const char* const kDownArrows = ":/images/matrixtoolbar/downArrows.png";
const char* const kUpArrows = ":/images/matrixtoolbar/upArrows.png";

// A toolbar is visible when the toolbar set says so; without a set, when it is not hidden.
bool visibleToolbar(const CKrMatrixToolbarWidget* entry)
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (set && entry->toolbarItem())
    return set->IsVisible(entry->toolbarItem());
  return !entry->isHidden();
}

int entryHeight(const CKrMatrixToolbarWidget* entry, int width)
{
  const int height = entry->heightForWidth(width);
  return height >= 0 ? height : entry->sizeHint().height();
}
} // namespace

CKrToolMatrixColumn::CKrToolMatrixColumn(bool separatorLine) : QWidget(nullptr)
{
  setAutoFillBackground(true);
  m_itemLayout = new QVBoxLayout;
  m_itemLayout->setContentsMargins(0, 0, 0, 0);
  m_itemLayout->setSpacing(0);
  m_itemLayout->setSizeConstraint(QLayout::SetNoConstraint);
  m_chevron = new QToolButton(this);
  m_chevron->setIcon(QIcon(QString::fromLatin1(kDownArrows)));
  m_chevron->setIconSize(QSize(60, 15));
  m_chevron->setAutoRaise(true);
  m_chevron->resize(60, 30);
  m_chevron->setMinimumHeight(30);
  m_chevron->setMaximumHeight(30);
  m_chevron->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  m_chevron->hide();
  connect(m_chevron, &QToolButton::pressed, this, &CKrToolMatrixColumn::OnChevronPressed);
  m_spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
  // Spacer and chevron stay the last two layout items. LayoutIndexOf falls back on the spacer's
  // index, so entries land above both.
  m_itemLayout->addItem(m_spacer);
  m_itemLayout->addWidget(m_chevron);
  if (separatorLine)
  {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    m_separatorLine = new QFrame(this);
    m_separatorLine->setFrameShape(QFrame::VLine);
    m_separatorLine->setFrameShadow(QFrame::Raised);
    m_separatorLine->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    outer->addWidget(m_separatorLine);
    outer->addLayout(m_itemLayout);
  }
  else
    setLayout(m_itemLayout);
}

// Counts an entry only while it is a child of this column; the spacer has no widget and the
// chevron fails the cast.
QList<CKrMatrixToolbarWidget*> CKrToolMatrixColumn::toolbars() const
{
  QList<CKrMatrixToolbarWidget*> result;
  for (int i = 0; i < m_itemLayout->count(); ++i)
  {
    auto* entry = qobject_cast<CKrMatrixToolbarWidget*>(m_itemLayout->itemAt(i)->widget());
    if (entry && entry->parentWidget() == this)
      result.append(entry);
  }
  return result;
}

int CKrToolMatrixColumn::GetCount() const { return toolbars().size(); }

bool CKrToolMatrixColumn::Has(CKrMatrixToolbarWidget* entry) const
{
  return entry && m_itemLayout->indexOf(entry) >= 0;
}

CKrMatrixToolbarWidget* CKrToolMatrixColumn::GetAt(int i) const
{
  const QList<CKrMatrixToolbarWidget*> all = toolbars();
  return i >= 0 && i < all.size() ? all[i] : nullptr;
}

// Uses the same test as toolbars(); the two must agree, or Insert would put entries beside the
// wrong neighbour. A negative position matches nothing and so also means the end.
int CKrToolMatrixColumn::LayoutIndexOf(int position) const
{
  int k = 0;
  for (int i = 0; i < m_itemLayout->count(); ++i)
  {
    auto* entry = qobject_cast<CKrMatrixToolbarWidget*>(m_itemLayout->itemAt(i)->widget());
    if (!entry || entry->parentWidget() != this)
      continue;
    if (k == position)
      return i;
    ++k;
  }
  return m_itemLayout->indexOf(m_spacer);
}

// Adds the entry to the visible toolbars above position and asks for strictly less than the height
// minus chevron, margins and 10. The chevron's 30 is reserved even while it is hidden. In a column
// 400 high the limit is 360: below toolbars of 200, an entry of 150 fits (350), one of 160 does
// not (360). Stopping at position keeps an entry already placed there from counting twice.
bool CKrToolMatrixColumn::AbleToFitItem(const CKrMatrixToolbarWidget* entry, int position, int width) const
{
  const int spacing = m_itemLayout->spacing();
  const QMargins margins = m_itemLayout->contentsMargins();
  int sum = spacing;
  int k = 0;
  for (CKrMatrixToolbarWidget* toolbar : toolbars())
  {
    if (k == position)
      break;
    if (visibleToolbar(toolbar))
      sum += entryHeight(toolbar, width) + spacing;
    ++k;
  }
  const int h = entry ? entryHeight(entry, width) : 0;
  return sum + h + spacing < height() - m_chevron->height() - (margins.top() + margins.bottom()) - 10;
}

void CKrToolMatrixColumn::Insert(CKrMatrixToolbarWidget* entry, int position, bool* overflow)
{
  if (!entry)
    return;
  m_itemLayout->insertWidget(LayoutIndexOf(position), entry);
  AdjustSpacer(height());
  UpdateIndexRange();
  if (!overflow)
    return;
  *overflow = false;
  // The new entry pushes down those below it, so each toolbar from its place on is tested until
  // one fails.
  const QList<CKrMatrixToolbarWidget*> all = toolbars();
  for (int k = std::max(position, 0); k < all.size(); ++k)
    if (!AbleToFitItem(all[k], k, minimumWidth()))
    {
      *overflow = true;
      return;
    }
}

void CKrToolMatrixColumn::Remove(CKrMatrixToolbarWidget* entry)
{
  if (!entry)
    return;
  m_itemLayout->removeWidget(entry);
  // Leaving the layout does not change the parent. Clearing it hides the entry and ends the
  // column's ownership, so the caller has to place or delete the entry.
  entry->setParent(nullptr);
  AdjustSpacer(height());
  UpdateIndexRange();
}

void CKrToolMatrixColumn::Clear()
{
  for (CKrMatrixToolbarWidget* entry : toolbars())
  {
    m_itemLayout->removeWidget(entry);
    entry->setParent(nullptr);
  }
  UpdateIndexRange();
}

// Copies the items' matrix indices, so it has to run again after they are renumbered. An empty
// column gives 0 and 0, like one holding just the item with index 0; IsEmpty() tells them apart.
void CKrToolMatrixColumn::UpdateIndexRange()
{
  const QList<CKrMatrixToolbarWidget*> all = toolbars();
  auto indexOf = [](CKrMatrixToolbarWidget* entry) {
    return entry->toolbarItem() ? entry->toolbarItem()->GetMatrixToolbarIndex() : 0;
  };
  if (all.isEmpty())
    m_startIndex = m_lastIndex = 0;
  else
  {
    m_startIndex = indexOf(all.first());
    m_lastIndex = indexOf(all.last());
  }
}

// Gives the spacer what the shown widgets leave over: in 400, toolbars of 120 and 80 plus the
// chevron's 30 leave 170. Taller content leaves 0. The layout takes in changeSize only once it is
// invalidated.
void CKrToolMatrixColumn::AdjustSpacer(int height)
{
  int sum = 0;
  for (int i = 0; i < m_itemLayout->count(); ++i)
  {
    QWidget* widget = m_itemLayout->itemAt(i)->widget();
    if (!widget)
      continue;
    auto* entry = qobject_cast<CKrMatrixToolbarWidget*>(widget);
    if (entry && visibleToolbar(entry))
      sum += entryHeight(entry, width());
    else if (widget->isVisibleTo(this))
      sum += widget->height();
  }
  m_spacer->changeSize(0, std::max(height - sum, 0), QSizePolicy::Minimum, QSizePolicy::Expanding);
  m_itemLayout->invalidate();
}

int CKrToolMatrixColumn::GetMinimumHeight() const
{
  CKrMatrixToolbarWidget* first = GetAt(0);
  return (first ? first->sizeHint().height() : 0) + m_chevron->height();
}

QSize CKrToolMatrixColumn::sizeHint() const { return QSize(width(), GetMinimumHeight()); }

void CKrToolMatrixColumn::resizeEvent(QResizeEvent* event)
{
  AdjustSpacer(event->size().height());
  QWidget::resizeEvent(event);
}

void CKrToolMatrixColumn::SetChevronVisible(bool visible)
{
  m_chevron->setVisible(visible);
  // Has to follow the visibility change, because the chevron's height counts only while it is
  // shown.
  AdjustSpacer(height());
  if (!visible)
  {
    m_nextColumnsShown = false;
    m_chevron->setIcon(QIcon(QString::fromLatin1(kUpArrows)));
  }
}

void CKrToolMatrixColumn::setVisible(bool visible)
{
  if (m_separatorLine)
    m_separatorLine->setVisible(visible);
  // Resetting the state on hiding makes the next chevron press show the following columns rather
  // than hide them.
  if (!visible)
  {
    m_nextColumnsShown = false;
    m_chevron->setIcon(QIcon(QString::fromLatin1(kUpArrows)));
  }
  QWidget::setVisible(visible);
}

void CKrToolMatrixColumn::OnChevronPressed()
{
  m_nextColumnsShown = !m_nextColumnsShown;
  m_chevron->setIcon(QIcon(QString::fromLatin1(m_nextColumnsShown ? kDownArrows : kUpArrows)));
  // The column keeps no pointer to its matrix and looks it up at each press. If window, matrix or
  // next column is absent, the press changes just the state and the icon.
  CKrSystemServices* hub = GetKrSystemServices();
  auto* window = hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
  CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
  CKrToolMatrixColumn* next = matrix ? matrix->GetNextColumn(this) : nullptr;
  if (next)
    matrix->SetColumnsVisibility(next, m_nextColumnsShown);
}
