// The inspector's rows of an object tree: one row per object with its class
// and address, children below their parent in order, and the status line of
// the selected rows.
#include "inspector/omInspectorWidget.h"

#include <om/omObject.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

// A class of its own, named as the run-time type names it.
class omInspectorLeaf : public omObject
{
};

namespace
{
TEST(InspectorTree, RowsFollowTheObjectTreeAndTheStatusCountsChildRows)
{
  omObject root;
  omInspectorLeaf* first = new omInspectorLeaf;
  omObject* second = new omObject;
  omInspectorLeaf* grandchild = new omInspectorLeaf;
  first->setOmParent(&root);
  second->setOmParent(&root);
  grandchild->setOmParent(second);

  omInspectorWidget inspector(nullptr);
  EXPECT_EQ(QStringLiteral("No selection"), inspector.statusLabel()->text());
  omTreeNode* top = omInspectorWidget::object2Treeitem(&root);
  inspector.tree()->addTopLevelItem(top);
  ASSERT_EQ(2, top->childCount());
  EXPECT_EQ(QStringLiteral("omObject"), top->text(0));
  EXPECT_EQ(QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(&root), 0, 16), top->text(1));
  EXPECT_EQ(QStringLiteral("omInspectorLeaf"), top->child(0)->text(0));
  EXPECT_EQ(grandchild, static_cast<omTreeNode*>(top->child(1)->child(0))->object());

  top->setSelected(true);
  EXPECT_EQ(QStringLiteral("child items count 2"), inspector.statusLabel()->text());
  top->child(1)->setSelected(true);
  EXPECT_EQ(QStringLiteral("child items count 3"), inspector.statusLabel()->text());
  inspector.tree()->clearSelection();
  EXPECT_EQ(QStringLiteral("No selection"), inspector.statusLabel()->text());
}
}
