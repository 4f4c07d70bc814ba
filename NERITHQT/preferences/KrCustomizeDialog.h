// The CUSTOMIZE dialog: the loaded customisation groups with their files,
// and under each its menus, context menus and toolbars with the command each
// entry runs. The groups' files are where the customisation is changed.
#pragma once

#include <QDialog>

class CKrUI;
class QTreeWidget;

class CKrCustomizeDialog : public QDialog
{
  Q_OBJECT

public:
  explicit CKrCustomizeDialog(CKrUI* ui, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return m_pTree; }

private:
  QTreeWidget* m_pTree = nullptr;
};
