/*
 * Fills the migration dialog from a list of versions and turns the user's choices back into a
 * settings object. The constructor builds the widgets, then stores each version number as item
 * data behind its combo box entry, where GetMigrationDetails finds it again. GetMigrationDetails
 * reads the widgets when it is called and keeps no copy, so the dialog object must still exist
 * then.
 */
#include "migration/KrDlgMigration.h"

#include "files/KrSystemFilesImpl.h"

#include <kernel/KrUtils.h>

#include <QDir>
#include <QPushButton>

CKrDlgMigration::CKrDlgMigration(const QList<CKrMigrationVersion>& versions, bool enableOptions, QWidget* parent)
    : CKrDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  // Must come first, as the widget pointers in ui are null until it has run.
  ui.setupUi(this);
  if (enableOptions)
  {
    // Checking this button clears the restore button, since radio buttons of one parent exclude
    // each other.
    ui.rbKeepCurrentSettings->setChecked(true);
    ui.rbKeepCurrentSettings->setEnabled(true);
    ui.rbRestoreDefaultSettings->setEnabled(true);
  }
  ui.cbPreferences->setText(tr("Preferences and se&ttings"));
  // Added in reverse so that the newest version gets index 0, the entry a combo box selects by
  // itself.
  for (auto version = versions.crbegin(); version != versions.crend(); ++version)
  {
    const QString number = version->GetVersionNumber().toQString();
    ui.comboBox->addItem(version->GetVersionName().toQString() + QStringLiteral(" (") + number + QLatin1Char(')'),
                         number);
  }
  connect(ui.cbSystemFolders, &QCheckBox::clicked, this, &CKrDlgMigration::onSystemFoldersClicked);
  if (QPushButton* help = ui.buttonBox->button(QDialogButtonBox::Help))
    connect(help, &QPushButton::clicked, this, &CKrDlgMigration::Help);
}

CKrDlgMigration::~CKrDlgMigration() = default;

void CKrDlgMigration::onSystemFoldersClicked()
{
  // Only the enabled state follows; the tick of the print styles box stays as it was.
  ui.cbPrintStyles->setEnabled(ui.cbSystemFolders->isChecked());
}

CKrMigrationSettings CKrDlgMigration::GetMigrationDetails() const
{
  CKrMigrationSettings settings;
  // With no entry to choose from, both strings are empty, and CKrMigration::PortUserChanges then
  // ports nothing.
  settings.SetMigrationVersion(CKrMigrationVersion(CKrString(ui.comboBox->currentText()),
                                                   CKrString(ui.comboBox->currentData().toString())));
  settings.SetAliasFileLocation(ui.cbAliasFileLocation->isChecked());
  settings.SetAllProfiles(ui.rbAllProfiles->isChecked());
  settings.SetUserInterface(ui.cbUserInterface->isChecked());
  settings.SetDrawingSupportFolders(ui.cbDrawingSupportFolders->isChecked());
  settings.SetPreferencesAndSystemVariables(ui.cbPreferences->isChecked());
  // A disabled keep button counts as keep, although setupUi leaves the restore button checked in
  // that state.
  settings.SetKeepCurrentSettingsForUnselectedCategories(ui.rbKeepCurrentSettings->isChecked() ||
                                                        !ui.rbKeepCurrentSettings->isEnabled());
  settings.SetSystemFolders(ui.cbSystemFolders->isChecked());
  settings.SetPrintStyles(ui.cbPrintStyles->isChecked());
  return settings;
}

void CKrDlgMigration::Help()
{
  const QString folder = QDir::cleanPath(CKrUtils::applicationDirPath().toQString() + QStringLiteral("/../Help/"));
  CKrString collection = CKrSystemFilesImpl::BuildHelpFilePath(CKrString(folder), 0);
  // The first call that gives a path wins, in the order 0, 2, -1.
  if (collection.isEmpty())
    collection = CKrSystemFilesImpl::BuildHelpFilePath(CKrString(folder), 2);
  if (collection.isEmpty())
    collection = CKrSystemFilesImpl::BuildHelpFilePath(CKrString(folder), -1);
  CKrHelp::Help(collection.toQString(), GetHelpId(), this);
}
