// The graphics-card settings dialog.
#include "mainwindow/KrDlgSelectGLMode.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>

// Builds a form with two radio buttons and an OK button and reports which setting is chosen. The
// constructor sets up the form, OK accepts the dialog, and the caller then asks for the choice.
// The two buttons share the dialog as parent, so Qt keeps them exclusive and checking one clears
// the other. Nothing is stored outside the widgets, so the answer lasts as long as the dialog.
void Ui_CKrDlgSelectGLModeClass::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CKrDlgSelectGLModeClass"));
  dialog->resize(305, 164);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  gridLayout->addWidget(label, 0, 0);
  rbOptimalSettings = new QRadioButton(dialog);
  rbOptimalSettings->setObjectName(QStringLiteral("rbOptimalSettings"));
  // One button is checked from the start, so there is an answer even if the user touches neither.
  rbOptimalSettings->setChecked(true);
  gridLayout->addWidget(rbOptimalSettings, 1, 0);
  rbExpertCards = new QRadioButton(dialog);
  rbExpertCards->setObjectName(QStringLiteral("rbExpertCards"));
  gridLayout->addWidget(rbExpertCards, 2, 0);
  // The spacer takes up spare height in its row, which keeps the hint and the OK button at the
  // bottom when the dialog grows.
  spacer = new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
  gridLayout->addItem(spacer, 3, 0);
  label_2 = new QLabel(dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  label_2->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
  gridLayout->addWidget(label_2, 4, 0);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Horizontal);
  // There is no Cancel button. Closing the dialog from its title bar still rejects it, and the
  // caller can tell this by the dialog's result, not by optimalSettings.
  buttonBox->setStandardButtons(QDialogButtonBox::Ok);
  gridLayout->addWidget(buttonBox, 5, 0);
  // The texts are set last, when the widgets they go into exist.
  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
}

void Ui_CKrDlgSelectGLModeClass::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(QCoreApplication::translate("CKrDlgSelectGLModeClass", "Graphic card settings"));
  label->setText(QCoreApplication::translate(
      "CKrDlgSelectGLModeClass", "You have to select the proper settings for your graphic card to avoid unexpected "
                                 "results that could appear using normal graphic cards."));
  rbOptimalSettings->setText(QCoreApplication::translate("CKrDlgSelectGLModeClass", "Optimal settings (recommended)"));
  rbExpertCards->setText(
      QCoreApplication::translate("CKrDlgSelectGLModeClass", "Expert settings (professional graphic cards)"));
  label_2->setText(
      QCoreApplication::translate("CKrDlgSelectGLModeClass", "You can change these settings using Options command."));
}

CKrDlgSelectGLMode::CKrDlgSelectGLMode(QWidget* parent)
    : CKrDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  ui.setupUi(this);
  // Without this, closing the dialog while no other window is visible could end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
}

// Reading one button is enough: as the pair is exclusive, unchecked here means that the expert
// settings are checked.
bool CKrDlgSelectGLMode::optimalSettings() const { return ui.rbOptimalSettings->isChecked(); }
