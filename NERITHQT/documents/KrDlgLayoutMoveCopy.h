// The dialog that moves a sheet of the active drawing before another sheet,
// or copies it there under a new name.
#pragma once

#include <kernel/KrDialog.h>
#include <kernel/KrString.h>

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QListWidget;

namespace Ui
{
// The form of the dialog, with the object names its slots connect by.
class CKrDlgLayoutMoveCopyUI
{
public:
  QGridLayout* gridLayout = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
  QLabel* label_2 = nullptr;
  QListWidget* listWidget = nullptr;
  QCheckBox* checkBox = nullptr;
  QLabel* label = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};
} // namespace Ui

class CKrDlgLayoutMoveCopy : public CKrDialog
{
  Q_OBJECT

public:
  // Lists the sheets of the active drawing in tab order, then "(move to end)".
  CKrDlgLayoutMoveCopy(const CKrString& name, QWidget* parent);

  // Send "_.SHEET_CONTROL" "_TABORDER" or "_COPY" to the active document,
  // for the place before the sheet of the current row (or the end).
  void MoveLayout();
  void CreateCopyLayout();
  bool CreateCopy() const;

public slots:
  void on_buttonBox_accepted();
  void on_buttonBox_rejected();

private:
  void send(const QStringList& arguments);

  Ui::CKrDlgLayoutMoveCopyUI m_ui;
  CKrString m_sheetName;
};
