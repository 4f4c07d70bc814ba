/*
 * Paints group rows by hand and leaves the add-in rows to QTreeView. As drawBranches is empty,
 * drawRow also asks the style for a group's expander.
 */
#include "omTreeView.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace
{
const QColor kGroupColour(55, 195, 255);
}

void omTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  if (index.parent().isValid())
  {
    QStyleOptionViewItem plain = option;
    plain.showDecorationSelected = false;
    QTreeView::drawRow(painter, plain, index);
    return;
  }
  QStyleOptionViewItem group = option;
  group.font.setWeight(75);
  const QRect r = option.rect;
  const int h = r.height();
  if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
    painter->setBrushOrigin(QPoint(0, verticalOffset()));
  // State_Children makes the style draw an expander, and State_Open gives it the unfolded look.
  QStyleOption branch;
  branch.rect = QRect(r.left(), r.top(), 20, h);
  branch.palette = option.palette;
  branch.state = QStyle::State_Children;
  if (isEnabled())
    branch.state |= QStyle::State_Enabled;
  if (window()->isActiveWindow())
    branch.state |= QStyle::State_Active;
  if (isExpanded(index))
    branch.state |= QStyle::State_Open;
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, this);
  // Paints background over the upper part of the branch area: 5 pixels in a row 20 high, none
  // below 12.
  painter->fillRect(QRect(r.left() + 10, r.top(), 1, std::max(0, h / 2 - 5)), painter->background());
  // Keeps pen, font and antialiasing from carrying over into later rows.
  painter->save();
  painter->setPen(kGroupColour);
  painter->setFont(group.font);
  painter->drawText(QRect(QPoint(r.left() + 30, r.top() - 1), QPoint(r.right() + 30, r.bottom() - 1)),
                    Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
  painter->setRenderHint(QPainter::Antialiasing);
  // Both corners are inclusive: a row 20 high gets a bar of 2 pixels, with one pixel row free
  // beneath.
  painter->fillRect(QRect(QPoint(r.left(), r.bottom() - std::max(1, h / 10)), QPoint(r.right(), r.bottom() - 1)),
                    kGroupColour);
  painter->restore();
}
