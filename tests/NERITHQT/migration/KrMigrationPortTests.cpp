// Porting an earlier version's profiles and alias files into the running
// version's folder.
#include "MigrationFixture.h"

#include "migration/KrDlgMigration.h"

#include <QCheckBox>

namespace
{
const char* const kFrom = "15.1.0";
const char* const kTo = "16.0.0";

QByteArray aliasFile(const std::vector<std::pair<const char*, const char*>>& records)
{
  QByteArray text = "<aliases>\n";
  for (const auto& record : records)
    text += QByteArray("  <record alias=\"") + record.first + "\" command=\"" + record.second + "\"/>\n";
  return text + "</aliases>\n";
}
}

class MigrationPort : public MigrationFixture
{
protected:
  void SetUp() override
  {
    MigrationFixture::SetUp();
    manager.userVersion = L"16.0.0";
    // The earlier version: the user changed the fixed profile, the profile
    // "Work" and a second profile, and added aliases.
    const QString from = versionFolder(kFrom) + "/Profiles";
    writeSettingsFile(from + "/profile_fixed.xml", {{"variables/CPROFILE", "Work"}, {"recent/file0", "a.dwg"}});
    writeSettingsFile(from + "/profile_fixed_copy.xml", {{"variables/CPROFILE", "Work"}});
    writeSettingsFile(from + "/Work/profile.xml",
                      {{"preferences_display/cursorsize", 25}, {"files/drawings_paths", "/old/drawings"}});
    writeSettingsFile(from + "/Work/profile_copy.xml", {{"preferences_display/cursorsize", 5}});
    writeSettingsFile(from + "/Other/profile.xml", {{"preferences_display/cursorsize", 40}});
    writeSettingsFile(from + "/Other/profile_copy.xml", {{"preferences_display/cursorsize", 5}});
    writeFile(versionFolder(kFrom) + "/Alias/aliases.xml",
              aliasFile({{"c", "circle"}, {"zz", "zoom"}, {"l", "line"}}));
    writeFile(versionFolder(kFrom) + "/Alias/aliases.bak", aliasFile({{"c", "circle"}, {"l", "line"}}));

    // The running version, seeded with its defaults.
    const QString to = versionFolder(kTo) + "/Profiles";
    writeSettingsFile(to + "/profile_fixed.xml", {{"variables/CPROFILE", "Work"}});
    writeSettingsFile(to + "/Work/profile.xml",
                      {{"preferences_display/cursorsize", 5}, {"preferences_display/newkey", 1}});
    writeFile(versionFolder(kTo) + "/Alias/aliases.xml",
              aliasFile({{"c", "circle"}, {"l", "line"}, {"zz", "zoomnew"}, {"pl", "pline"}}));
  }

  bool port(CKrMigrationSettings choices)
  {
    choices.SetMigrationVersion(CKrMigrationVersion(L"Ombrel 2019.5", CKrString(kFrom)));
    CKrMigration::SetMigrationSettings(choices);
    CKrMigration migration(&manager, &profiles);
    const bool result = migration.PortUserChanges(CKrString(kTo));
    error = migration.GetMigrationError().toQString();
    return result;
  }

  QString to(const QString& file) const { return versionFolder(kTo) + "/" + file; }

  FakeProfileManager manager;
  FakeMigrationProfiles profiles;
  QString error;
};

TEST_F(MigrationPort, EarlierVersionMigratesIntoTheRunningVersion)
{
  CKrMigrationSettings choices;
  choices.SetDrawingSupportFolders(false);
  choices.SetSystemFolders(false);
  ASSERT_TRUE(port(choices)) << error.toStdString();

  // The fixed profile is patched without choices, the profiles with them.
  ASSERT_EQ(profiles.created.size(), 2u);
  EXPECT_TRUE(profiles.created[0].fixed);
  EXPECT_FALSE(profiles.created[0].withChoices);
  EXPECT_EQ(profiles.created[0].copy, QDir::toNativeSeparators(versionFolder(kFrom) + "/Profiles/profile_fixed_copy.xml"));
  EXPECT_FALSE(profiles.created[1].fixed);
  EXPECT_TRUE(profiles.created[1].withChoices);
  EXPECT_EQ(readSettingsFile(to("Profiles/profile_fixed.xml")).value("recent/file0"), QVariant("a.dwg"));

  // Only the active profile: the user's preference is carried over, the
  // running version's own key stays, the unchosen folders stay behind.
  const QMap<QString, QVariant> work = readSettingsFile(to("Profiles/Work/profile.xml"));
  EXPECT_EQ(work.value("preferences_display/cursorsize").toInt(), 25);
  EXPECT_EQ(work.value("preferences_display/newkey").toInt(), 1);
  EXPECT_FALSE(work.contains("files/drawings_paths"));
  EXPECT_FALSE(QFileInfo::exists(to("Profiles/Other")));
  // The new current profile has the same name: no default profile copied, no backup.
  EXPECT_TRUE(profiles.backups.empty());

  // Aliases: the user's new alias wins over the running version's, the
  // running version's own addition stays; sorted, upper case.
  EXPECT_EQ(readFile(to("Alias/aliases.xml")),
            QByteArray("<aliases>\n"
                       "    <record alias=\"C\" command=\"CIRCLE\"/>\n"
                       "    <record alias=\"L\" command=\"LINE\"/>\n"
                       "    <record alias=\"PL\" command=\"PLINE\"/>\n"
                       "    <record alias=\"ZZ\" command=\"ZOOM\"/>\n"
                       "</aliases>\n"));

  // Every patch existed while it was applied and is gone afterwards.
  for (bool existed : profiles.patchExisted)
    EXPECT_TRUE(existed);
  EXPECT_FALSE(QFileInfo::exists(versionFolder(kFrom) + "/Profiles/patch.xml"));
}

TEST_F(MigrationPort, AllProfilesAndAProfileOfAnotherName)
{
  CKrMigrationSettings choices;
  choices.SetAllProfiles(true);
  choices.SetAliasFileLocation(false);
  writeSettingsFile(defaultFiles() + "/Profiles/Work/profile.xml", {{"preferences_display/shipped", 7}});
  ASSERT_TRUE(port(choices)) << error.toStdString();

  // "Other" is not the running version's current profile: it is seeded from
  // the shipped profile first and the reference copies are rewritten.
  const QMap<QString, QVariant> other = readSettingsFile(to("Profiles/Other/profile.xml"));
  EXPECT_EQ(other.value("preferences_display/cursorsize").toInt(), 40);
  EXPECT_EQ(other.value("preferences_display/shipped").toInt(), 7);
  EXPECT_EQ(profiles.backups, std::vector<QString>{QDir::toNativeSeparators(to("Profiles"))});
  EXPECT_EQ(readSettingsFile(to("Profiles/Work/profile.xml")).value("files/drawings_paths"), QVariant("/old/drawings"));
  // Aliases not chosen: the running version's file is untouched.
  EXPECT_TRUE(readFile(to("Alias/aliases.xml")).contains("zoomnew"));
}

TEST_F(MigrationPort, ActiveProfileIsFoundByItsFolderBaseName)
{
  const QString from = versionFolder(kFrom) + "/Profiles";
  writeSettingsFile(from + "/profile_fixed.xml", {{"variables/CPROFILE", "A/B"}});
  writeSettingsFile(from + "/A_B.old/profile.xml", {{"preferences_display/cursorsize", 30}});
  ASSERT_TRUE(port(CKrMigrationSettings()));
  // "A_B.old" counts as "A_B", the file-safe form of "A/B"; "Work" is not ported.
  EXPECT_EQ(readSettingsFile(to("Profiles/A_B/profile.xml")).value("preferences_display/cursorsize").toInt(), 30);
  EXPECT_EQ(readSettingsFile(to("Profiles/Work/profile.xml")).value("preferences_display/cursorsize").toInt(), 5);
}

TEST_F(MigrationPort, UnnamedProfileOfEarlyVersions)
{
  struct Case
  {
    const char* from;
    const char* expectedFolder; // the profile folder ported into
  };
  for (const Case& c : {Case{"11.0.500", "Work"}, Case{"11.1.0", "__unnamed profile__"}})
  {
    const QString folder = versionFolder(c.from) + "/Profiles";
    writeSettingsFile(folder + "/profile_fixed.xml", {{"variables/CPROFILE", "<<unnamed profile>>"}});
    writeSettingsFile(folder + "/Work/profile.xml", {{"preferences_display/cursorsize", 11}});
    writeSettingsFile(folder + "/__unnamed profile__/profile.xml", {{"preferences_display/cursorsize", 12}});
    CKrMigrationSettings choices;
    choices.SetMigrationVersion(CKrMigrationVersion(L"", CKrString(c.from)));
    CKrMigration::SetMigrationSettings(choices);
    FakeMigrationProfiles local;
    CKrMigration migration(&manager, &local);
    EXPECT_TRUE(migration.PortUserChanges(CKrString(kTo))) << c.from;
    ASSERT_EQ(local.applied.size(), 2u) << c.from;
    EXPECT_EQ(local.applied[1].profile,
              QDir::toNativeSeparators(to("Profiles/") + c.expectedFolder + "/profile.xml")) << c.from;
  }
}

TEST_F(MigrationPort, FailuresAndNothingChosen)
{
  // No version chosen: nothing is done.
  CKrMigration::SetMigrationSettings(CKrMigrationSettings());
  CKrMigration idle(&manager, &profiles);
  EXPECT_TRUE(idle.PortUserChanges(CKrString(kTo)));
  EXPECT_TRUE(profiles.created.empty());

  // No running version: false, no text.
  CKrMigrationSettings choices;
  choices.SetMigrationVersion(CKrMigrationVersion(L"", CKrString(kFrom)));
  CKrMigration::SetMigrationSettings(choices);
  CKrMigration noTarget(&manager, &profiles);
  EXPECT_FALSE(noTarget.PortUserChanges(CKrString()));
  EXPECT_TRUE(noTarget.GetMigrationError().isEmpty());

  // The earlier version has no fixed profile.
  const QString fixed = QDir::toNativeSeparators(versionFolder(kFrom) + "/Profiles/profile_fixed.xml");
  QFile::remove(fixed);
  EXPECT_FALSE(port(CKrMigrationSettings()));
  EXPECT_EQ(error, "Profile: File not found\nLocation: " + fixed);
  EXPECT_TRUE(profiles.created.empty());
}

TEST_F(MigrationPort, BrokenAliasFileStopsTheAliasStep)
{
  writeFile(versionFolder(kFrom) + "/Alias/aliases.xml", "<aliases><record");
  EXPECT_FALSE(port(CKrMigrationSettings()));
  EXPECT_EQ(error, "Alias: Xml Error\nLocation: " + QDir::toNativeSeparators(versionFolder(kFrom) + "/Alias/aliases.xml"));
  EXPECT_TRUE(readFile(to("Alias/aliases.xml")).contains("zoomnew"));
}

TEST_F(MigrationPort, ScanAskAndPortInTheStartUpOrder)
{
  setInstalledVersion(kTo);
  CKrMigration migration(&manager, &profiles);
  QList<CKrMigrationVersion> versions;
  CKrString version;
  ASSERT_TRUE(migration.GetCurrentUserVersions(versions, version));
  ASSERT_EQ(versions.size(), 1);
  EXPECT_EQ(version, CKrString(kTo));

  // The user leaves the aliases behind and accepts.
  CKrDialog::SetTestAnswerer([](CKrDialog& shown) {
    shown.findChild<QCheckBox*>("cbAliasFileLocation")->setChecked(false);
    return static_cast<int>(QDialog::Accepted);
  });
  CKrDlgMigration dialog(versions, false);
  const int answer = dialog.exec();
  CKrDialog::SetTestAnswerer(nullptr);
  ASSERT_EQ(answer, 1);
  const CKrMigrationSettings choices = dialog.GetMigrationDetails();
  EXPECT_EQ(choices.GetMigrationVersion().GetVersionName(), CKrString(L"Ombrel 2019.5 (15.1.0)"));
  CKrMigration::SetMigrationSettings(choices);

  ASSERT_TRUE(migration.PortUserChanges(version)) << migration.GetMigrationError().toQString().toStdString();
  EXPECT_EQ(readSettingsFile(to("Profiles/Work/profile.xml")).value("preferences_display/cursorsize").toInt(), 25);
  EXPECT_TRUE(readFile(to("Alias/aliases.xml")).contains("zoomnew"));
}
