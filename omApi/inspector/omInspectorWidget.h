// The object inspector: a tool window with the tree of the add-in interface's
// objects from the application object down, each with its class and address,
// and the properties of the drawing's selected objects as the object model
// reads them. The tree is a snapshot, rebuilt on each run and on "Refresh".
#pragma once

#include <QDialog>
#include <QTreeWidgetItem>

#include <functional>

class QLabel;
class QTreeWidget;
class omApplication;
class omObject;

class omTreeNode : public QTreeWidgetItem
{
public:
  explicit omTreeNode(omObject* object) : m_object(object) {}
  omObject* object() const { return m_object; }

private:
  omObject* m_object;
};

class omInspectorWidget : public QDialog
{
public:
  explicit omInspectorWidget(QWidget* parent);
  ~omInspectorWidget() override;

  void refresh(omApplication* application);
  // Rows added after the object tree on each rebuild (the selected objects).
  using RowsFunc = std::function<void(QTreeWidget*)>;
  void setExtraRows(RowsFunc rows) { m_extraRows = std::move(rows); }
  void on_refresh_clicked();
  void selection_changed();
  QTreeWidget* tree() const { return m_tree; }
  QLabel* statusLabel() const { return m_status; }

  // The subtree of an object and its children: class name and address.
  static omTreeNode* object2Treeitem(omObject* object);
  static void createObjectTree(QTreeWidget* tree, omApplication* application);
  static void deleteObjectTree(omTreeNode* node);
  // The class of an object as its run-time type names it, readable.
  static QString className(omObject* object);

private:
  void rebuild();

  QTreeWidget* m_tree = nullptr;
  QLabel* m_status = nullptr;
  omApplication* m_application = nullptr;
  RowsFunc m_extraRows;
};
