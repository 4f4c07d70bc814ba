/*
 * Fills a two-column tree once, in the constructor, and then only shows it. The constructor walks
 * the groups of the CKrUI; each group gets an item, under it a section for each kind of entry it
 * has, and under that the entries, added recursively with their children. Texts are copied into
 * the tree items, so later changes in the CKrUI do not appear in an open dialog.
 */
#include "preferences/KrCustomizeDialog.h"

#include <kernel/KrString.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace
{
// An entry without a definition, such as one that only opens a submenu, gets an empty command
// column.
QString commandOf(const CKrUIItemDefinition* definition)
{
  return definition ? definition->GetCommand().toQString() : QString();
}

// Adds the entry first and its children below it, to whatever depth the menu has. A separator has
// nothing to list and is left out.
void addMenu(QTreeWidgetItem* parent, CKrUIMenuItem* menu)
{
  if (!menu || menu->IsSeparator())
    return;
  auto* item = new QTreeWidgetItem(parent, {menu->GetName().toQString(), commandOf(menu->GetDefinition())});
  if (CKrUIMenuItemCollection* children = menu->GetChildren())
    for (unsigned i = 0; i < children->GetCount(); ++i)
      addMenu(item, children->GetItem(i));
}

// An entry without a name would be a blank row, so it is skipped together with everything below
// it.
void addToolbar(QTreeWidgetItem* parent, CKrUIToolbarItem* toolbar)
{
  if (!toolbar || toolbar->GetName().isEmpty())
    return;
  auto* item = new QTreeWidgetItem(parent, {toolbar->GetName().toQString(), commandOf(toolbar->GetDefinition())});
  if (CKrUIToolbarItemCollection* children = toolbar->GetChildren())
    for (unsigned i = 0; i < children->GetCount(); ++i)
      addToolbar(item, children->GetItem(i));
}

// The heading is made only after the check, so a group without such menus shows no empty section.
void addMenus(QTreeWidgetItem* group, const QString& title, CKrUIMenuItemCollection* menus)
{
  if (!menus || menus->GetCount() == 0)
    return;
  auto* section = new QTreeWidgetItem(group, {title});
  for (unsigned i = 0; i < menus->GetCount(); ++i)
    addMenu(section, menus->GetItem(i));
}

void addGroup(QTreeWidget* tree, CKrUIGroup* group)
{
  auto* item = new QTreeWidgetItem(tree, {group->GetName().toQString(), group->GetFileName().toQString()});
  addMenus(item, QCoreApplication::translate("CKrCustomizeDialog", "Menus"), group->GetMenus());
  addMenus(item, QCoreApplication::translate("CKrCustomizeDialog", "Context menus"), group->GetContextMenus());
  CKrUIToolbarItemCollection* toolbars = group->GetToolbars();
  if (!toolbars || toolbars->GetCount() == 0)
    return;
  auto* section = new QTreeWidgetItem(item, {QCoreApplication::translate("CKrCustomizeDialog", "Toolbars")});
  for (unsigned i = 0; i < toolbars->GetCount(); ++i)
    addToolbar(section, toolbars->GetItem(i));
}
} // namespace

CKrCustomizeDialog::CKrCustomizeDialog(CKrUI* ui, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("CustomizeDialog"));
  setWindowTitle(tr("Customize Interface"));
  auto* layout = new QVBoxLayout(this);
  m_pTree = new QTreeWidget(this);
  m_pTree->setHeaderLabels({tr("Item"), tr("Command or file")});
  m_pTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  layout->addWidget(m_pTree);
  if (ui)
  {
    // The iterator is the caller's to delete, which unique_ptr does. The loop tests it as well,
    // since it may be null.
    std::unique_ptr<CKrUIGroupIterator> groups(ui->CreateGroupIterator());
    for (; groups && !groups->Done(); groups->Next())
      if (CKrUIGroup* group = groups->GetItem())
        addGroup(m_pTree, group);
  }
  // Depth 0 opens the groups alone: their section headings are visible, the entries stay folded.
  m_pTree->expandToDepth(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Qt gives Close the reject role, so a click on it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &CKrCustomizeDialog::reject);
  layout->addWidget(buttons);
  resize(640, 480);
}
