// The migration choices, version numbers and the scan of earlier versions.
#include "MigrationFixture.h"

TEST(MigrationSettings, DefaultsAndCopies)
{
  CKrMigrationSettings settings;
  EXPECT_TRUE(settings.GetMigrationVersion().GetVersionNumber().isEmpty());
  EXPECT_FALSE(settings.GetAllProfiles());
  for (bool flag : {settings.GetUserInterface(), settings.GetAliasFileLocation(), settings.GetDrawingSupportFolders(),
                    settings.GetSystemFolders(), settings.GetPrintStyles(), settings.GetPreferencesAndSystemVariables(),
                    settings.GetKeepCurrentSettingsForUnselectedCategories()})
    EXPECT_TRUE(flag);

  settings.SetMigrationVersion(CKrMigrationVersion(L"Ombrel 2019", L"15.1.0"));
  CKrMigrationSettings copy(settings);
  CKrMigrationVersion version = copy.GetMigrationVersion();
  version.SetVersionName(L"changed");
  copy.SetMigrationVersion(version);
  copy.SetUserInterface(false);
  EXPECT_EQ(settings.GetMigrationVersion().GetVersionName(), CKrString(L"Ombrel 2019"));
  EXPECT_TRUE(settings.GetUserInterface());

  // The process-wide choices are copies too.
  CKrMigration::SetMigrationSettings(settings);
  settings.SetAllProfiles(true);
  EXPECT_FALSE(CKrMigration::GetMigrationSettings().GetAllProfiles());
  EXPECT_EQ(CKrMigration::GetMigrationSettings().GetMigrationVersion().GetVersionNumber(), CKrString(L"15.1.0"));
  CKrMigration::SetMigrationSettings(CKrMigrationSettings());
}

TEST(MigrationVersions, SplitVersion)
{
  struct Case
  {
    const char* text;
    bool result;
    int major, minor, build; // -1: left untouched
  };
  const Case cases[] = {
      {"15.1.0", true, 15, 1, 0},  {"1..3", false, 1, 0, 3},   {"12.0", false, -1, -1, -1},
      {"1.2.3.4", false, -1, -1, -1}, {"a.2.3", false, 0, 2, 3}, {"", false, -1, -1, -1},
  };
  for (const Case& c : cases)
  {
    int major = -1, minor = -1, build = -1;
    EXPECT_EQ(CKrMigration::splitVersion(c.text, major, minor, build), c.result) << c.text;
    EXPECT_EQ(major, c.major) << c.text;
    EXPECT_EQ(minor, c.minor) << c.text;
    EXPECT_EQ(build, c.build) << c.text;
  }
  EXPECT_EQ(CKrMigration::versionAbsoluteValue(14, 1, 200), 14010200);
}

TEST(MigrationVersions, FolderNamesOrderAsVersions)
{
  QStringList names{"10.1.0", "9.0.0", "1.2.4", "1.2.3.4", "11.0.0", "1.2.3"};
  std::stable_sort(names.begin(), names.end(), &CKrMigration::versionLess);
  EXPECT_EQ(names, (QStringList{"1.2.3", "1.2.3.4", "1.2.4", "9.0.0", "10.1.0", "11.0.0"}));
}

class MigrationScan : public MigrationFixture
{
protected:
  QStringList scan(bool expected)
  {
    CKrMigration migration(nullptr, nullptr);
    QList<CKrMigrationVersion> versions;
    CKrString version;
    EXPECT_EQ(migration.GetCurrentUserVersions(versions, version), expected);
    installed = version.toQString();
    QStringList numbers;
    names.clear();
    for (const CKrMigrationVersion& v : versions)
    {
      numbers << v.GetVersionNumber().toQString();
      names << v.GetVersionName().toQString();
    }
    return numbers;
  }

  QString installed;
  QStringList names;
};

TEST_F(MigrationScan, EarlierVersionsInVersionOrder)
{
  setInstalledVersion("11.0.0");
  makePortable("10.1.0");
  makePortable("9.0.0");
  // The newest earlier version comes last, so that the dialog offers it first.
  EXPECT_EQ(scan(true), (QStringList{"9.0.0", "10.1.0"}));
  EXPECT_EQ(installed, QString("11.0.0"));

  // The running version's own folder without the reference copy does not count.
  QDir().mkpath(versionFolder("11.0.0") + "/Profiles");
  EXPECT_EQ(scan(true), (QStringList{"9.0.0", "10.1.0"}));

  // Once it is set up there is nothing to offer; newer folders are not looked at.
  makePortable("11.0.0");
  makePortable("12.0.0");
  EXPECT_EQ(scan(false), (QStringList{"9.0.0", "10.1.0"}));
}

TEST_F(MigrationScan, FolderNamesAndDisplayNames)
{
  setInstalledVersion("16.0.0");
  makePortable("12.0");
  makePortable("1.2.3.4");
  makePortable("14.1.100");
  makePortable("14.2.0");
  QDir().mkpath(versionFolder("13.0.0"));
  resources().SetReleaseEntries({L"R5;14.1.200", L"broken", L"R6;14.x.0"});
  EXPECT_EQ(scan(true), (QStringList{"1.2.3.4", "14.1.100", "14.2.0"}));
  EXPECT_EQ(names, (QStringList{"", "Ombrel R5", "Ombrel 2018.5"}));
}

TEST_F(MigrationScan, NothingToScan)
{
  // No version file: no installed version.
  EXPECT_TRUE(scan(false).isEmpty());
  EXPECT_TRUE(installed.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(defaultFiles() + "/version.xml"));
  setInstalledVersion("16.0");
  makePortable("15.0.0");
  EXPECT_TRUE(scan(false).isEmpty());
  // No configuration folder, then one without version folders.
  setInstalledVersion("16.0.0");
  QDir(configFolder()).removeRecursively();
  EXPECT_TRUE(scan(false).isEmpty());
  QDir().mkpath(configFolder() + "/other");
  EXPECT_TRUE(scan(false).isEmpty());
}

TEST_F(MigrationScan, PortingNeedsTheReferenceCopy)
{
  CKrMigration migration(nullptr, nullptr);
  QDir().mkpath(versionFolder("1.2.3") + "/Profiles");
  EXPECT_FALSE(migration.IsPortingSupported(L"1.2.3"));
  makePortable("1.2.3");
  EXPECT_TRUE(migration.IsPortingSupported(L"1.2.3"));
  EXPECT_FALSE(migration.IsPortingSupported(L""));
}
