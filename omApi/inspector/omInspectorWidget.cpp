#include "omInspectorWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include <om/omObject.h>

#include <om/omApplication.h>

omInspectorWidget::omInspectorWidget(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(QStringLiteral("Om Object Inspector"));
  setObjectName(QStringLiteral("omInspectorWidget"));
  QVBoxLayout* layout = new QVBoxLayout(this);
  m_tree = new QTreeWidget(this);
  m_tree->setColumnCount(2);
  m_tree->setHeaderLabels({QStringLiteral("Object class"), QStringLiteral("Address")});
  QPushButton* refreshButton = new QPushButton(QStringLiteral("Refresh"), this);
  m_status = new QLabel(this);
  layout->addWidget(m_tree);
  layout->addWidget(refreshButton);
  layout->addWidget(m_status);
  setSizeGripEnabled(true);
  connect(refreshButton, &QPushButton::clicked, this, [this] { on_refresh_clicked(); });
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { selection_changed(); });
  selection_changed();
}

omInspectorWidget::~omInspectorWidget() { m_tree->clear(); }

void omInspectorWidget::refresh(omApplication* application)
{
  m_application = application;
  rebuild();
}

void omInspectorWidget::on_refresh_clicked() { rebuild(); }

void omInspectorWidget::rebuild()
{
  m_tree->clear();
  if (m_application != nullptr)
    createObjectTree(m_tree, m_application);
  if (m_extraRows)
    m_extraRows(m_tree);
  m_tree->resizeColumnToContents(0);
  selection_changed();
}

void omInspectorWidget::selection_changed()
{
  const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
  if (selected.isEmpty()) {
    m_status->setText(QStringLiteral("No selection"));
    return;
  }
  int children = 0;
  for (const QTreeWidgetItem* item : selected)
    children += item->childCount();
  m_status->setText(QStringLiteral("child items count %1").arg(children));
}

QString omInspectorWidget::className(omObject* object)
{
  const char* mangled = typeid(*object).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  const QString name = QString::fromLatin1(status == 0 && readable != nullptr ? readable : mangled);
  std::free(readable);
  return name;
}

omTreeNode* omInspectorWidget::object2Treeitem(omObject* object)
{
  omTreeNode* node = new omTreeNode(object);
  node->setText(0, className(object));
  node->setText(1, QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(object), 0, 16));
  omObjectPtrArray* children = object->getOmChildren();
  for (unsigned int i = 0; children != nullptr && i < children->getSize(); ++i)
    node->addChild(object2Treeitem((*children)[i]));
  return node;
}

void omInspectorWidget::createObjectTree(QTreeWidget* tree, omApplication* application)
{
  omTreeNode* root = object2Treeitem(application);
  tree->addTopLevelItem(root);
  root->setExpanded(true);
}

void omInspectorWidget::deleteObjectTree(omTreeNode* node)
{
  while (node->childCount() > 0)
    deleteObjectTree(static_cast<omTreeNode*>(node->child(node->childCount() - 1)));
  delete node;
}
