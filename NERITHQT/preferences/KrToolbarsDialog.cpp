/*
 * Fills a checkable list from the window's direct child toolbars, sorted by title, and ties each
 * item to its toolbar through a guarded pointer in the item's data. A change of an item's check
 * state then sets that toolbar's visibility. Without a window the list stays empty.
 */
#include "preferences/KrToolbarsDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(QPointer<QToolBar>)

CKrToolbarsDialog::CKrToolbarsDialog(QMainWindow* window, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("ToolbarsDialog"));
  setWindowTitle(tr("Toolbars"));
  auto* layout = new QVBoxLayout(this);
  m_pList = new QListWidget(this);
  layout->addWidget(m_pList);
  // The window's own toolbars, not those inside palettes.
  const QList<QToolBar*> toolbars =
      window ? window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly) : QList<QToolBar*>();
  for (QToolBar* toolbar : toolbars)
  {
    const QString title = toolbar->windowTitle().isEmpty() ? toolbar->objectName() : toolbar->windowTitle();
    auto* item = new QListWidgetItem(title, m_pList);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // A toolbar not explicitly hidden counts as shown even while its window is not on screen, when
    // isVisible alone would be false.
    item->setCheckState(toolbar->isVisible() || !toolbar->isHidden() ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, QVariant::fromValue(QPointer<QToolBar>(toolbar)));
  }
  m_pList->sortItems();
  // Connected only after the list is filled, so setting the first check states does not touch the
  // toolbars. The guarded pointer turns null if a toolbar is deleted meanwhile, and the item then
  // does nothing.
  connect(m_pList, &QListWidget::itemChanged, this, [](QListWidgetItem* item) {
    if (QToolBar* toolbar = item->data(Qt::UserRole).value<QPointer<QToolBar>>())
      toolbar->setVisible(item->checkState() == Qt::Checked);
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &CKrToolbarsDialog::reject);
  layout->addWidget(buttons);
}
