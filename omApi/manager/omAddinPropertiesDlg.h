// The add-in properties dialog: shown for a library that no description
// names yet, so that the user gives the add-in its name, help string and
// bitmap before it is loaded. OK stores the fields into the record.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class omAddin;

class Ui_omAddinPropertiesDlg
{
public:
  QGridLayout* grid = nullptr;
  QLabel* lbl_CLSID = nullptr;
  QLineEdit* edt_CLSID = nullptr;
  QLabel* lbl__DllPath = nullptr;
  QLineEdit* edt_DllPath = nullptr;
  QLabel* lbl_Name = nullptr;
  QLineEdit* edt_Name = nullptr;
  QLabel* lbl_HelpString = nullptr;
  QLineEdit* edt_HelpString = nullptr;
  QLabel* lbl_Pixmap = nullptr;
  QLineEdit* edt_PixmapPath = nullptr;
  QPushButton* btn_GetPixmapPath = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
  void setupUi(QDialog* dialog);
};

class omAddinPropertiesDlg : public QDialog
{
public:
  // addin may be null: the fields stay empty and OK changes nothing.
  omAddinPropertiesDlg(omAddin* addin, QWidget* parent);
  ~omAddinPropertiesDlg() override;

  void on_btn_GetPixmapPath_clicked();
  void on_buttonBox_accepted();
  Ui_omAddinPropertiesDlg* form() const { return m_ui; }

private:
  Ui_omAddinPropertiesDlg* m_ui;
  omAddin* m_addin;
};
