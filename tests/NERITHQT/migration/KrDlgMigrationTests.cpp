// The migration dialog, answered without being shown.
#include "migration/KrDlgMigration.h"

#include "MigrationFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// Drives the migration dialog through its child widgets, found by object name, and reads the
// outcome from GetMigrationDetails(). Choices are made on the widgets directly or, for exec(), by
// an answerer function that acts in the user's place. The answerer and the help viewer are set on
// the class and not on one dialog, so each test that installs one sets it back to null before it
// ends.
template <class T>
T* child(QObject& dialog, const char* name)
{
  T* widget = dialog.findChild<T*>(QLatin1String(name));
  // A missing widget is reported with its name, but null is still returned, as EXPECT does not
  // stop the test.
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// The older version comes first here, so the dialog has to reorder the list to show 2019 on top.
QList<CKrMigrationVersion> twoVersions()
{
  return {CKrMigrationVersion(L"Ombrel 2018", L"10.1.0"), CKrMigrationVersion(L"Ombrel 2019", L"11.2.0")};
}
}

TEST(DlgMigration, LatestVersionFirstAndDefaultChoices)
{
  CKrDlgMigration dialog(twoVersions(), false);
  EXPECT_EQ(dialog.GetHelpId(), 3078);
  EXPECT_EQ(dialog.objectName(), QString("CKrDlgMigrationClass"));
  QComboBox* versions = child<QComboBox>(dialog, "comboBox");
  ASSERT_EQ(versions->count(), 2);
  EXPECT_EQ(versions->currentText(), QString("Ombrel 2019 (11.2.0)"));
  // The ampersand marks the shortcut letter and is part of what text() returns.
  EXPECT_EQ(child<QCheckBox>(dialog, "cbPreferences")->text(), QString("Preferences and se&ttings"));

  const CKrMigrationSettings settings = dialog.GetMigrationDetails();
  // The name in the result is the entry as shown, with the number added in brackets, and not the
  // bare "Ombrel 2019" that was passed in.
  EXPECT_EQ(settings.GetMigrationVersion().GetVersionName(), CKrString(L"Ombrel 2019 (11.2.0)"));
  EXPECT_EQ(settings.GetMigrationVersion().GetVersionNumber(), CKrString(L"11.2.0"));
  EXPECT_FALSE(settings.GetAllProfiles());
  EXPECT_TRUE(settings.GetUserInterface() && settings.GetAliasFileLocation() && settings.GetDrawingSupportFolders() &&
              settings.GetSystemFolders() && settings.GetPrintStyles() && settings.GetPreferencesAndSystemVariables());
  // Without the options the choice cannot be made: current settings are kept.
  EXPECT_FALSE(child<QRadioButton>(dialog, "rbKeepCurrentSettings")->isEnabled());
  EXPECT_FALSE(child<QRadioButton>(dialog, "rbRestoreDefaultSettings")->isEnabled());
  EXPECT_TRUE(settings.GetKeepCurrentSettingsForUnselectedCategories());
}

TEST(DlgMigration, OptionsAndSystemFolders)
{
  CKrDlgMigration dialog(twoVersions(), true);
  QRadioButton* keep = child<QRadioButton>(dialog, "rbKeepCurrentSettings");
  EXPECT_TRUE(keep->isEnabled() && keep->isChecked());
  EXPECT_TRUE(dialog.GetMigrationDetails().GetKeepCurrentSettingsForUnselectedCategories());
  // The two radio buttons exclude each other: checking this one unchecks the other, which turns
  // the flag from true to false.
  child<QRadioButton>(dialog, "rbRestoreDefaultSettings")->setChecked(true);
  EXPECT_FALSE(dialog.GetMigrationDetails().GetKeepCurrentSettingsForUnselectedCategories());

  // Unchecking System folders disables Print styles, which stays checked.
  child<QCheckBox>(dialog, "cbSystemFolders")->click();
  QCheckBox* printStyles = child<QCheckBox>(dialog, "cbPrintStyles");
  EXPECT_FALSE(printStyles->isEnabled());
  EXPECT_TRUE(printStyles->isChecked());
  const CKrMigrationSettings settings = dialog.GetMigrationDetails();
  EXPECT_FALSE(settings.GetSystemFolders());
  // The result follows the check mark and not the enabled state, so print styles are still
  // reported as chosen while their box is disabled.
  EXPECT_TRUE(settings.GetPrintStyles());
  // A second click checks the box again, which must also enable print styles again.
  child<QCheckBox>(dialog, "cbSystemFolders")->click();
  EXPECT_TRUE(printStyles->isEnabled());
}

TEST(DlgMigration, AnsweredThroughExec)
{
  // Runs inside exec() and gets the dialog being answered; its return value becomes the result of
  // exec().
  CKrDialog::SetTestAnswerer([](CKrDialog& shown) {
    shown.findChild<QRadioButton*>("rbAllProfiles")->setChecked(true);
    shown.findChild<QCheckBox*>("cbUserInterface")->setChecked(false);
    // With the latest version first, index 1 is the older one, so the details must give 10.1.0.
    shown.findChild<QComboBox*>("comboBox")->setCurrentIndex(1);
    return static_cast<int>(QDialog::Accepted);
  });
  CKrDlgMigration dialog(twoVersions(), false);
  const int result = dialog.exec();
  // Reset before the checks, so that dialogs run by later tests do not get this answer.
  CKrDialog::SetTestAnswerer(nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(dialog.isVisible());
  const CKrMigrationSettings settings = dialog.GetMigrationDetails();
  EXPECT_TRUE(settings.GetAllProfiles());
  EXPECT_FALSE(settings.GetUserInterface());
  EXPECT_EQ(settings.GetMigrationVersion().GetVersionNumber(), CKrString(L"10.1.0"));
}

class DlgMigrationHelp : public MigrationFixture
{
};

TEST_F(DlgMigrationHelp, HelpCallsTheViewerEvenWithoutACollection)
{
  std::vector<std::pair<QString, int>> calls;
  // The viewer holds a reference to the local calls list, so it must be removed before this test
  // returns.
  CKrHelp::SetViewer([&](const QString& collection, int topic, QWidget*) { calls.emplace_back(collection, topic); });
  CKrDlgMigration dialog(twoVersions(), false);
  // No collection exists yet: the viewer is still called, with an empty path and the dialog's help
  // topic.
  child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Help)->click();
  // With a collection in the help folder itself.
  writeFile(home() + "/app/Help/a.qhc", "");
  // The collection is looked up on each request, so the same dialog now passes the path of the new
  // file. An empty file is enough, as only its presence counts here.
  dialog.Help();
  CKrHelp::SetViewer(nullptr);
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(QString(), 3078));
  EXPECT_EQ(calls[1], std::make_pair(QDir::toNativeSeparators(home() + "/app/Help/a.qhc"), 3078));
}
