// The widget set of the migration dialog.
#pragma once

#include <maker/KrQtWidgets.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

// Holds plain pointers to the widgets, all null until setupUi has run. The widgets belong to the
// dialog through their Qt parents, so destroying this object deletes none of them, and the
// pointers must not be used once the dialog is gone.
class Ui_CKrDlgMigrationClass
{
public:
  QVBoxLayout* verticalLayout = nullptr;
  QWidget* widget = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  QLabel* label = nullptr;
  CKrQtComboBox* comboBox = nullptr;
  QGroupBox* groupBox_3 = nullptr;
  QVBoxLayout* verticalLayout_2 = nullptr;
  QRadioButton* rbActiveProfile = nullptr;
  QRadioButton* rbAllProfiles = nullptr;
  QGroupBox* groupBox_2 = nullptr;
  QFormLayout* formLayout = nullptr;
  QCheckBox* cbUserInterface = nullptr;
  QCheckBox* cbAliasFileLocation = nullptr;
  QCheckBox* cbDrawingSupportFolders = nullptr;
  QCheckBox* cbSystemFolders = nullptr;
  // Not a widget, so it has no parent; the form layout takes ownership when setItem adds it.
  QSpacerItem* horizontalSpacer = nullptr;
  // Enabled only while cbSystemFolders is ticked; CKrDlgMigration::onSystemFoldersClicked keeps
  // the two in step.
  QCheckBox* cbPrintStyles = nullptr;
  QCheckBox* cbPreferences = nullptr;
  QGroupBox* groupBox = nullptr;
  QVBoxLayout* verticalLayout_4 = nullptr;
  QRadioButton* rbKeepCurrentSettings = nullptr;
  QRadioButton* rbRestoreDefaultSettings = nullptr;
  CKrQtDialogButtonBox* buttonBox = nullptr;

  // Builds the dialog from top to bottom, each group box with its own layout, and then sets tab
  // order, texts and connections, which need the widgets to exist. Meant to run once per dialog,
  // since a second run would create a second set of widgets.
  void setupUi(QDialog* dialog)
  {
    // A name that the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
      dialog->setObjectName(QStringLiteral("CKrDlgMigrationClass"));
    dialog->resize(421, 425);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    widget = new QWidget(dialog);
    widget->setObjectName(QStringLiteral("widget"));
    // 16777215 is Qt's own upper limit for a widget's size, so the width stays free while the
    // height is held to 40 and spare height goes to the groups below.
    widget->setMaximumSize(QSize(16777215, 40));
    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label = new QLabel(widget);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout_2->addWidget(label);
    comboBox = new CKrQtComboBox(widget);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    horizontalLayout_2->addWidget(comboBox);
    verticalLayout->addWidget(widget);

    groupBox_3 = new QGroupBox(dialog);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    verticalLayout_2 = new QVBoxLayout(groupBox_3);
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    rbActiveProfile = new QRadioButton(groupBox_3);
    rbActiveProfile->setObjectName(QStringLiteral("rbActiveProfile"));
    // Exactly one of the two profile buttons is on from the start; their common parent groupBox_3
    // makes them exclusive, apart from the pair in groupBox.
    rbActiveProfile->setChecked(true);
    verticalLayout_2->addWidget(rbActiveProfile);
    rbAllProfiles = new QRadioButton(groupBox_3);
    rbAllProfiles->setObjectName(QStringLiteral("rbAllProfiles"));
    verticalLayout_2->addWidget(rbAllProfiles);
    verticalLayout->addWidget(groupBox_3);

    groupBox_2 = new QGroupBox(dialog);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    formLayout = new QFormLayout(groupBox_2);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    cbUserInterface = checkBox(groupBox_2, "cbUserInterface");
    formLayout->setWidget(0, QFormLayout::SpanningRole, cbUserInterface);
    cbAliasFileLocation = checkBox(groupBox_2, "cbAliasFileLocation");
    formLayout->setWidget(1, QFormLayout::SpanningRole, cbAliasFileLocation);
    cbDrawingSupportFolders = checkBox(groupBox_2, "cbDrawingSupportFolders");
    formLayout->setWidget(2, QFormLayout::SpanningRole, cbDrawingSupportFolders);
    cbSystemFolders = checkBox(groupBox_2, "cbSystemFolders");
    formLayout->setWidget(3, QFormLayout::SpanningRole, cbSystemFolders);
    // A fixed gap of 30 pixels in the label column of row 4. The print styles box takes the field
    // column of the same row and so appears indented under the system folders box that it depends
    // on. Both calls must keep the same row number.
    horizontalSpacer = new QSpacerItem(30, 10, QSizePolicy::Fixed, QSizePolicy::Minimum);
    formLayout->setItem(4, QFormLayout::LabelRole, horizontalSpacer);
    cbPrintStyles = checkBox(groupBox_2, "cbPrintStyles");
    formLayout->setWidget(4, QFormLayout::FieldRole, cbPrintStyles);
    cbPreferences = checkBox(groupBox_2, "cbPreferences");
    formLayout->setWidget(5, QFormLayout::SpanningRole, cbPreferences);
    verticalLayout->addWidget(groupBox_2);

    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    verticalLayout_4 = new QVBoxLayout(groupBox);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    rbKeepCurrentSettings = new QRadioButton(groupBox);
    rbKeepCurrentSettings->setObjectName(QStringLiteral("rbKeepCurrentSettings"));
    // Both option buttons start disabled; the CKrDlgMigration constructor enables them when its
    // flag asks for the choice.
    rbKeepCurrentSettings->setEnabled(false);
    verticalLayout_4->addWidget(rbKeepCurrentSettings);
    rbRestoreDefaultSettings = new QRadioButton(groupBox);
    rbRestoreDefaultSettings->setObjectName(QStringLiteral("rbRestoreDefaultSettings"));
    rbRestoreDefaultSettings->setEnabled(false);
    // The default once shown, yet while the pair is disabled GetMigrationDetails reports keep and
    // not restore.
    rbRestoreDefaultSettings->setChecked(true);
    verticalLayout_4->addWidget(rbRestoreDefaultSettings);
    verticalLayout->addWidget(groupBox);

    buttonBox = new CKrQtDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    // The Help button has to be in this set for the dialog's constructor to find it and connect
    // it.
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Help | QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);

    // With a buddy, the label's mnemonic moves the focus to the combo box; without one, QLabel
    // would show the ampersand as text.
    label->setBuddy(comboBox);
    // Each call puts its second widget right after its first, so the calls form a chain and their
    // order matters. Focus goes from the combo box to the buttons, then down through the groups. A
    // new widget needs its link added between its two neighbours.
    QWidget::setTabOrder(comboBox, buttonBox);
    QWidget::setTabOrder(buttonBox, rbActiveProfile);
    QWidget::setTabOrder(rbActiveProfile, rbAllProfiles);
    QWidget::setTabOrder(rbAllProfiles, cbUserInterface);
    QWidget::setTabOrder(cbUserInterface, cbAliasFileLocation);
    QWidget::setTabOrder(cbAliasFileLocation, cbDrawingSupportFolders);
    QWidget::setTabOrder(cbDrawingSupportFolders, cbSystemFolders);
    QWidget::setTabOrder(cbSystemFolders, cbPrintStyles);
    QWidget::setTabOrder(cbPrintStyles, cbPreferences);
    QWidget::setTabOrder(cbPreferences, rbKeepCurrentSettings);
    QWidget::setTabOrder(rbKeepCurrentSettings, rbRestoreDefaultSettings);

    retranslateUi(dialog);
    // Connections by SIGNAL and SLOT strings are resolved at run time, so a misspelt name still
    // compiles and only gives a warning when the dialog is built.
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    // Connects slots named in the on_object_signal pattern and relies on the object names set
    // above. Slots with other names, such as onSystemFoldersClicked, need a connect call of their
    // own.
    QMetaObject::connectSlotsByName(dialog);
  }

  // Sets texts only and leaves ticks and enabled states alone, so it can run again after a change
  // of language. It also sets the cbPreferences text, which the CKrDlgMigration constructor
  // replaces after setupUi.
  void retranslateUi(QDialog* dialog)
  {
    dialog->setWindowTitle(tr("Migration Assistance"));
    // The mnemonic letters in this method are all different: M, P, A, U, E, D, S, R, V, K and L. A
    // new or changed text should take a free letter, or Alt with that letter no longer picks a
    // single widget.
    label->setText(tr("&Migrate settings from:"));
    groupBox_3->setTitle(tr("Profile"));
    rbActiveProfile->setText(tr("Active &profile"));
    rbAllProfiles->setText(tr("&All profiles"));
    groupBox_2->setTitle(tr("Profile Settings"));
    cbUserInterface->setText(tr("&User interface"));
    cbAliasFileLocation->setText(tr("Alias&es"));
    cbDrawingSupportFolders->setText(tr("&Drawing support folders"));
    cbSystemFolders->setText(tr("&System folders"));
    cbPrintStyles->setText(tr("P&rint styles"));
    cbPreferences->setText(tr("Preferences and system &variables"));
    groupBox->setTitle(tr("Migration Options"));
    rbKeepCurrentSettings->setText(tr("&Keep current settings for unselected profile settings"));
    rbRestoreDefaultSettings->setText(tr("Restore defau&lt settings for unselected profile settings"));
  }

private:
  // The context string is part of the lookup key in the translation files, so changing it loses
  // the translations. It differs from the context of CKrDlgMigration's own tr.
  static QString tr(const char* text) { return QCoreApplication::translate("CKrDlgMigrationClass", text); }

  // Makes a box that the parent owns and that starts ticked, so every category is selected until
  // the user clears it. The caller still has to place it in the layout.
  static QCheckBox* checkBox(QWidget* parent, const char* name)
  {
    QCheckBox* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    return box;
  }
};
