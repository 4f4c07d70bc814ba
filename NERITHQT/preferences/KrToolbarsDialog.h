// The TOOLBARS dialog: a list of the main window's toolbars, each checked
// while it shows; checking or clearing one shows or hides it at once.
#pragma once

#include <QDialog>

class QListWidget;
class QMainWindow;

class CKrToolbarsDialog : public QDialog
{
  Q_OBJECT

public:
  explicit CKrToolbarsDialog(QMainWindow* window, QWidget* parent = nullptr);

  QListWidget* List() const { return m_pList; }

private:
  QListWidget* m_pList = nullptr;
};
