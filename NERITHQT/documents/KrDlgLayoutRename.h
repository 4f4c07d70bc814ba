// The dialog that renames a sheet of the active drawing, optionally without
// taking the active print configuration along.
#pragma once

#include <kernel/KrDialog.h>
#include <kernel/KrString.h>

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace Ui
{
// The form of the dialog, with the object names its slots connect by.
class CKrDlgLayoutRename
{
public:
  QGridLayout* gridLayout = nullptr;
  QLabel* label = nullptr;
  QLineEdit* layoutName = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
  QCheckBox* cbCopyActivePrintCfg = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};
} // namespace Ui

class CKrDlgLayoutRename : public CKrDialog
{
  Q_OBJECT

public:
  CKrDlgLayoutRename(const CKrString& name, QWidget* parent);

  void SetLayoutName(const CKrString& name);
  CKrString GetLayoutName() const;
  // Whether the print configuration choice is offered.
  bool IsCopyChoiceShown() const;

public slots:
  // Renames through the commands library's layout service; a refused name
  // keeps the dialog open.
  void on_buttonBox_accepted();
  void on_buttonBox_rejected();

private:
  Ui::CKrDlgLayoutRename m_ui;
  CKrString m_initialName;
};
