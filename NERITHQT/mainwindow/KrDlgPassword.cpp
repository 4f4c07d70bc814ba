// The drawing password dialog.
#include "mainwindow/KrDlgPassword.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// Builds the password form in code and hands the typed text back to the caller. The constructor
// lays out the widgets, then replaces the sample drawing name with the real one and puts the
// cursor into the password line. OK and Cancel end the dialog through accept and reject, and the
// caller reads the password afterwards, while the dialog still exists. The dialog owns the widgets
// as their parent; the form holds plain pointers to them.
void Ui_CKrDlgPasswordClass::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CKrDlgPasswordClass"));
  dialog->resize(285, 109);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  gridLayout->addWidget(label, 0, 0);
  label_drawingName = new QLabel(dialog);
  label_drawingName->setObjectName(QStringLiteral("label_drawingName"));
  label_drawingName->setWordWrap(true);
  gridLayout->addWidget(label_drawingName, 1, 0);
  lePassword = new QLineEdit(dialog);
  lePassword->setObjectName(QStringLiteral("lePassword"));
  // Masks the display only; text() still returns the characters as typed.
  lePassword->setEchoMode(QLineEdit::Password);
  gridLayout->addWidget(lePassword, 2, 0);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(buttonBox, 3, 0);
  // Comes after the widgets are made, because it sets their texts through the form's pointers.
  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_CKrDlgPasswordClass::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(QCoreApplication::translate("CKrDlgPasswordClass", "Password"));
  label->setText(QCoreApplication::translate("CKrDlgPasswordClass", "Enter password to open drawing:"));
  // Sample text that the constructor overwrites; a later call of this method would put it back in
  // place of the drawing's name.
  label_drawingName->setText(QCoreApplication::translate("CKrDlgPasswordClass", "drawingname"));
}

CKrDlgPassword::CKrDlgPassword(QString drawingName, QWidget* parent)
    : CKrDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  ui.setupUi(this);
  // Closing this dialog as the last visible window must not end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  ui.label_drawingName->setText(drawingName);
  ui.lePassword->setFocus(Qt::OtherFocusReason);
}

CKrDlgPassword::~CKrDlgPassword() = default;

// Typing "aBc1" gives "ABC1", so upper and lower case make no difference to the caller.
QString CKrDlgPassword::getPassword() const { return ui.lePassword->text().toUpper(); }
