// The tree of the add-in manager dialog: group rows drawn as bold titles
// over a bar, no branch lines.
#pragma once

#include <QTreeView>

class omTreeView : public QTreeView
{
public:
  explicit omTreeView(QWidget* parent = nullptr) : QTreeView(parent) {}

protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};
