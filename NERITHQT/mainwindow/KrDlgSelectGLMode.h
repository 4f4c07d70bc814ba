// Lets the user choose the display's graphics mode: the optimal settings for
// ordinary graphics cards or the expert settings for professional ones. It
// asks and answers only; the caller keeps the choice.
#pragma once

#include <kernel/KrDialog.h>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpacerItem;

// The dialog's form.
class Ui_CKrDlgSelectGLModeClass
{
public:
  QGridLayout* gridLayout = nullptr;
  QLabel* label = nullptr;
  QRadioButton* rbOptimalSettings = nullptr;
  QRadioButton* rbExpertCards = nullptr;
  QSpacerItem* spacer = nullptr;
  QLabel* label_2 = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class CKrDlgSelectGLMode : public CKrDialog
{
  Q_OBJECT
public:
  explicit CKrDlgSelectGLMode(QWidget* parent);

  // True for the optimal settings, false for the expert settings.
  bool optimalSettings() const;

  const Ui_CKrDlgSelectGLModeClass& form() const { return ui; }

private:
  Ui_CKrDlgSelectGLModeClass ui;
};
