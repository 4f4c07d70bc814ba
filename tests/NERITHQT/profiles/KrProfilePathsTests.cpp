// Profile folders and files, the overrides list and the user versions.
#include "KrProfileManagerFixture.h"

#include <unistd.h>

namespace
{
// Checks the profile manager's path helpers and version logic against real folders and files built
// under the fixture's home folder. A test lays out version folders, profile files or an overrides
// list, calls the manager, and then compares the returned path, list or flag, or looks at the
// disk. State on disk carries over between the steps of one test, so a later expectation often
// counts on what an earlier step created or left alone. The two owner checks at the end need root,
// because they hand files to another user.
class ProfilePathsTest : public ProfilesFixture
{
};

// True means strictly newer, so equal versions give false. As text 1.10.0 would sort before 1.9.9;
// by parts 10 beats 9. An extra part does not make a version newer (2.0.1 against 2.0 is false),
// and a part with letters in it, such as 2x or x, does not win either.
TEST(ProfileVersionCompare, ComparesPartsAsNumbers)
{
  struct Case
  {
    const wchar_t* a;
    const wchar_t* b;
    bool newer;
  };
  const Case cases[] = {
      {L"1.10.0", L"1.9.9", true}, {L"1.9.9", L"1.10.0", false}, {L"10.0.0", L"9.9.9", true},
      {L"2.0", L"2.0.0", false},   {L"2.0.1", L"2.0", false},    {L"2.1.3", L"2.1.3", false},
      {L"3", L"2.9.9", true},      {L"1.2x.0", L"1.2.5", false}, {L"1.x.0", L"1.0.1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareVersion(c.a, c.b), c.newer) << CKrString(c.a).ansi_str() << " vs " << CKrString(c.b).ansi_str();
}

TEST_F(ProfilePathsTest, NewestVersionFolderIsFoundByNumber)
{
  CKrString newest(L"untouched");
  // No configuration folder at all.
  EXPECT_FALSE(manager->SetCurrentUserVersion(newest));
  EXPECT_EQ(newest, CKrString(L"untouched"));

  // An existing but empty folder turns the result to true while the argument still keeps its old
  // text, so a true result alone does not mean that a version was found.
  QDir().mkpath(configFolder());
  EXPECT_TRUE(manager->SetCurrentUserVersion(newest));
  EXPECT_EQ(newest, CKrString(L"untouched"));

  setProgramVersion("2.1.3");
  QDir().mkpath(configFolder() + "/1.0.0");
  QDir().mkpath(configFolder() + "/2.1.3");
  // A folder whose name is no version must not be taken for the newest one.
  QDir().mkpath(configFolder() + "/notes");
  // False here goes with a newest folder equal to the program version; the out argument is filled
  // all the same.
  EXPECT_FALSE(manager->SetCurrentUserVersion(newest));
  EXPECT_EQ(newest, CKrString(L"2.1.3"));

  // Read as text, 10.0.0 would sort before 2.1.3. Compared by number it becomes the newest, and
  // since it differs from the program version the result is true.
  QDir().mkpath(configFolder() + "/10.0.0");
  EXPECT_TRUE(manager->SetCurrentUserVersion(newest));
  EXPECT_EQ(newest, CKrString(L"10.0.0"));
}

TEST_F(ProfilePathsTest, MissingVersionFileLeavesNoUserVersionAndNoPaths)
{
  // Without this file the user version stays empty, and the path helpers then answer with an empty
  // string instead of a path that lacks its version part.
  QFile::remove(home() + "/app/Default Files/version.xml");
  CKrString newest;
  manager->SetCurrentUserVersion(newest);
  EXPECT_TRUE(manager->GetUserVersion().isEmpty());
  EXPECT_TRUE(CKrProfileManagerImpl::GetPath(QSettings::UserScope, true).isEmpty());
  EXPECT_TRUE(CKrProfileManagerImpl::GetFileName(QSettings::UserScope, CKrString(), false).isEmpty());
}

TEST_F(ProfilePathsTest, PortingNeedsTheFixedProfileCopy)
{
  EXPECT_FALSE(CKrProfileManagerImpl::IsPortingSupported(L"1.2.3"));
  // From here on the version folder and its Profiles folder exist, so the second refusal comes
  // from the absent copy and not from an absent folder.
  writeFile(configFolder() + "/1.2.3/Profiles/profile_fixed.xml", "<settings/>");
  EXPECT_FALSE(CKrProfileManagerImpl::IsPortingSupported(L"1.2.3"));
  writeFile(configFolder() + "/1.2.3/Profiles/profile_fixed_copy.xml", "<settings/>");
  EXPECT_TRUE(CKrProfileManagerImpl::IsPortingSupported(L"1.2.3"));
}

TEST(ProfileFileSafeName, ReplacesTheNineCharacters)
{
  EXPECT_EQ(CKrProfileManagerImpl::GetFileName(CKrString(L"A/B:C")), CKrString(L"A_B_C"));
  // The literal holds nine characters once its escapes are read, and each becomes one underscore,
  // so the length of a name is kept.
  EXPECT_EQ(CKrProfileManagerImpl::GetFileName(CKrString(L"\\/:*?\"<>|")), CKrString(L"_________"));
  // Dots and outer spaces are kept, unlike in helpers that trim names.
  EXPECT_EQ(CKrProfileManagerImpl::GetFileName(CKrString(L" Work.old ")), CKrString(L" Work.old "));
}

TEST_F(ProfilePathsTest, ProfileFilesLieInTheProfilesFolder)
{
  const QString profiles = profilesFolder();
  // An empty profile name selects the profile_fixed pair directly in the Profiles folder; a named
  // profile gets a folder of its own with files called profile.
  EXPECT_EQ(CKrProfileManagerImpl::GetFileName(QSettings::UserScope, CKrString(), false),
            profiles + "/profile_fixed.xml");
  EXPECT_EQ(CKrProfileManagerImpl::GetFileName(QSettings::UserScope, CKrString(), true),
            profiles + "/profile_fixed_copy.xml");
  EXPECT_EQ(CKrProfileManagerImpl::GetFileName(QSettings::UserScope, L"Work", true),
            profiles + "/Work/profile_copy.xml");
  // No line of this test makes the Work folder, so asking for the file name is expected to have
  // created it.
  EXPECT_TRUE(QFileInfo(profiles + "/Work").isDir());
  // The system scope leaves out the Profiles level and uses the version folder itself.
  EXPECT_EQ(CKrProfileManagerImpl::GetFileName(QSettings::SystemScope, CKrString(), false),
            configFolder() + "/1.0.0/profile_fixed.xml");
  EXPECT_EQ(CKrProfileManagerImpl::GetPath(QSettings::SystemScope, false), configFolder() + "/1.0.0");
  // The slash at the end of the given subfolder does not reach the result.
  EXPECT_EQ(CKrProfileManagerImpl::GetUserDataPath(L"0.9.1", L"Profiles/"), configFolder() + "/0.9.1/Profiles");
}

TEST_F(ProfilePathsTest, AProfileNameNeverLeadsOutOfTheProfilesFolder)
{
  for (const wchar_t* name : {L"..", L".", L"a/b", L"..\\x"})
    EXPECT_TRUE(CKrProfileManagerImpl::GetFileName(QSettings::UserScope, name, false).isEmpty())
        << CKrString(name).ansi_str();
  // This is where ".." would have led: Profiles/../profile.xml is 1.0.0/profile.xml.
  EXPECT_FALSE(QFileInfo::exists(configFolder() + "/1.0.0/profile.xml"));
}

TEST_F(ProfilePathsTest, BackupKeepsTheFixedCopyAndRefreshesProfileCopies)
{
  const QString profiles = CKrProfileManagerImpl::GetPath(QSettings::UserScope, true);
  ASSERT_FALSE(profiles.isEmpty());
  writeFile(profiles + "/profile_fixed.xml", "<settings/>\n");
  {
    // The block ends this object before the backup runs, since the copy is made from the file on
    // disk.
    CKrSettingsImpl seed(QSettings::UserScope, CKrString(profiles + "/Work.old/profile.xml"), false);
    seed.Write<QString>(L"profile", L"description", QStringLiteral("first"));
  }
  CKrProfileManagerImpl::CreateProfilesBackup(profiles);
  const QString fixedCopy = profiles + "/profile_fixed_copy.xml";
  const QString workCopy = profiles + "/Work.old/profile_copy.xml";
  ASSERT_TRUE(QFileInfo(fixedCopy).isFile());
  ASSERT_TRUE(QFileInfo(workCopy).isFile());
  // The copy has to stay writable because the next backup replaces it.
  EXPECT_TRUE(QFileInfo(workCopy).isWritable());
  EXPECT_EQ(readFile(workCopy), readFile(profiles + "/Work.old/profile.xml"));
  {
    CKrSettingsImpl copy(QSettings::UserScope, CKrString(workCopy), true);
    // The test never writes a name. The value read equals the folder name with its dot, so ".old"
    // is not cut off like a file suffix.
    EXPECT_EQ(copy.Read<QString>(L"profile", L"name"), QStringLiteral("Work.old"));
    EXPECT_EQ(copy.Read<QString>(L"profile", L"description"), QStringLiteral("first"));
  }

  // Both sources change before the second backup: the fixed copy must still hold the first text,
  // while the profile copy must follow to "second".
  writeFile(profiles + "/profile_fixed.xml", "<settings><setting name=\"x\" type=\"QString\" value=\"1\"/></settings>");
  {
    CKrSettingsImpl main(QSettings::UserScope, CKrString(profiles + "/Work.old/profile.xml"), false);
    main.Write<QString>(L"profile", L"description", QStringLiteral("second"));
  }
  CKrProfileManagerImpl::CreateProfilesBackup(profiles);
  EXPECT_EQ(readFile(fixedCopy), QByteArray("<settings/>\n"));
  CKrSettingsImpl copy(QSettings::UserScope, CKrString(workCopy), true);
  EXPECT_EQ(copy.Read<QString>(L"profile", L"description"), QStringLiteral("second"));
}

TEST_F(ProfilePathsTest, OverridesListThePatchFilesOfMatchingVersions)
{
  const QString folder = home() + "/shared";
  const QString a = folder + "/a.xml", b = folder + "/b.xml", c = folder + "/c.xml";
  for (const QString& patch : {a, b, c})
    writeFile(patch, "<settings/>");
  const QString overrides = folder + "/profile_overrides.xml";
  // The arguments fill %1 with a.xml, %2 with b.xml and %3 with the folder. Of the "*" entries the
  // int one is passed over, which leaves a and b for 2.0.0. Version 1.2.3 also matches the nested
  // group, which adds b again, while missing.xml is dropped because no such file exists.
  writeFile(overrides, QString("<root><profileoverrides>"
                               "<version build=\"*\"><setting name=\"n\" type=\"qstring\" value=\"%1\"/>"
                               "<setting type=\"int\" value=\"%2\"/><Setting type=\"QString\" value=\"%2\"/></version>"
                               "<group><version build=\"1.2.3\"><setting type=\"QString\" value=\"%2\"/>"
                               "<setting type=\"QString\" value=\"%3/missing.xml\"/></version></group>"
                               "<Version build=\"*\"><setting type=\"QString\" value=\"%3\"/></Version>"
                               "</profileoverrides></root>")
                           .arg(a, b, folder)
                           .toUtf8());
  // "Setting" matches without regard to case, "Version" does not.
  std::vector<CKrString> expected = {CKrString(a), CKrString(b)};
  EXPECT_EQ(CKrProfileManagerImpl::Get3PPatchFiles(CKrString(overrides), L"2.0.0"), expected);
  // A file listed twice is returned twice, in the order of the list.
  expected.push_back(CKrString(b));
  EXPECT_EQ(CKrProfileManagerImpl::Get3PPatchFiles(CKrString(overrides), L"1.2.3"), expected);

  EXPECT_TRUE(CKrProfileManagerImpl::Get3PPatchFiles(CKrString(folder + "/none.xml"), L"1.2.3").empty());
  // Broken XML gives an empty list, the same as an absent file.
  writeFile(overrides, "<profileoverrides><version build=\"*\"><setting");
  EXPECT_TRUE(CKrProfileManagerImpl::Get3PPatchFiles(CKrString(overrides), L"1.2.3").empty());
}

TEST_F(ProfilePathsTest, ProgramDataFolderIsTheSharedDataFolderNeverTheWorkingFolder)
{
  const QByteArray saved = qgetenv("XDG_DATA_DIRS");
  // Two folders are set to show that the first one is taken.
  qputenv("XDG_DATA_DIRS", (home() + "/share-a:" + home() + "/share-b").toUtf8());
  EXPECT_EQ(CKrProfileManagerImpl::GetProgramDataFolder(L"Product", L"Vendor").toQString(),
            QDir::toNativeSeparators(home() + "/share-a/Vendor/Product"));
  // The environment belongs to the whole process, so the old value goes back before the last
  // check, which then runs on the machine's own setting.
  qputenv("XDG_DATA_DIRS", saved);
  EXPECT_NE(CKrProfileManagerImpl::GetProgramDataFolder(L"Product", L"Vendor"), CKrString(L"."));
}

TEST_F(ProfilePathsTest, FoldersAreRemovedOnlyInsideTheConfigurationFolder)
{
  QDir().mkpath(configFolder() + "/1.0.0/Profiles/Work");
  QDir().mkpath(home() + "/outside");
  EXPECT_FALSE(CKrProfileManagerImpl::RemoveConfigurationFolder(QString(), true));
  EXPECT_FALSE(CKrProfileManagerImpl::RemoveConfigurationFolder(home() + "/outside", true));
  EXPECT_FALSE(CKrProfileManagerImpl::RemoveConfigurationFolder(configFolder(), true));
  // This path begins with the configuration folder as text but climbs out of it, so a plain prefix
  // test would accept it.
  EXPECT_FALSE(CKrProfileManagerImpl::RemoveConfigurationFolder(configFolder() + "/1.0.0/../../../outside", true));
  EXPECT_TRUE(QFileInfo(home() + "/outside").isDir());
  EXPECT_TRUE(QFileInfo(configFolder()).isDir());

  // With false the folder stays, as it still holds Profiles/Work; with true it goes together with
  // its contents.
  EXPECT_FALSE(CKrProfileManagerImpl::RemoveConfigurationFolder(configFolder() + "/1.0.0", false));
  EXPECT_TRUE(CKrProfileManagerImpl::RemoveConfigurationFolder(configFolder() + "/1.0.0", true));
  EXPECT_FALSE(QFileInfo::exists(configFolder() + "/1.0.0"));
}
}

namespace
{
TEST_F(ProfilePathsTest, PatchFilesOfOtherUsersAreNotRead)
{
  if (::getuid() != 0)
    GTEST_SKIP() << "changing owners needs the administrator";
  const QString folder = home() + "/shared";
  const QString mine = folder + "/mine.xml", theirs = folder + "/theirs.xml";
  writeFile(mine, "<settings/>");
  writeFile(theirs, "<settings/>");
  // The test runs as user 0 here, so 4242 is surely a different owner.
  ASSERT_EQ(::chown(theirs.toLocal8Bit().constData(), 4242, 4242), 0);
  const QString overrides = folder + "/profile_overrides.xml";
  writeFile(overrides, QString("<profileoverrides><version build=\"*\"><setting type=\"QString\" value=\"%1\"/>"
                               "<setting type=\"QString\" value=\"%2\"/></version></profileoverrides>")
                           .arg(mine, theirs)
                           .toUtf8());
  EXPECT_EQ(CKrProfileManagerImpl::Get3PPatchFiles(CKrString(overrides), L"1.0.0"),
            std::vector<CKrString>{CKrString(mine)});

  // A list in a folder that someone else owns is not read at all.
  ASSERT_EQ(::chown(folder.toLocal8Bit().constData(), 4242, 4242), 0);
  // The list and mine.xml still belong to the running user, so the empty result comes from the
  // folder's owner alone.
  EXPECT_TRUE(CKrProfileManagerImpl::Get3PPatchFiles(CKrString(overrides), L"1.0.0").empty());
}
}
