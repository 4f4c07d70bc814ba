// Asks for the password with which a protected drawing is opened: names the
// drawing, takes the password in a masked line and hands it back in capitals.
// The password is never kept by the dialog beyond its line edit.
#pragma once

#include <kernel/KrDialog.h>

#include <QString>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// The dialog's form.
class Ui_CKrDlgPasswordClass
{
public:
  QGridLayout* gridLayout = nullptr;
  QLabel* label = nullptr;
  QLabel* label_drawingName = nullptr;
  QLineEdit* lePassword = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class CKrDlgPassword : public CKrDialog
{
  Q_OBJECT
public:
  CKrDlgPassword(QString drawingName, QWidget* parent);
  ~CKrDlgPassword() override;

  // The typed password in capitals.
  QString getPassword() const;

  const Ui_CKrDlgPasswordClass& form() const { return ui; }

private:
  Ui_CKrDlgPasswordClass ui;
};
