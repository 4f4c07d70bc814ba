// One profile: its stores and files, the fixed profile's state, reset, copy,
// delete and the command aliases.
#include "KrProfileManagerFixture.h"

namespace
{
// Exercises a profile through its two settings stores, the main file and the backup copy beside
// it. The tests change a profile, let BeginSave move its state into the stores or BeginLoad take
// it back out, and read the result from the store, or from disk once Flush has written it. Reset,
// CopyFrom, Load and Delete are checked by what they leave in those stores and files. The alias
// tests build on the same fixture, but feed the profile a folder of XML files and look at the
// names it resolves.
class ProfileTest : public ProfilesFixture
{
protected:
  QString mainFile(const QString& name) const { return profilesFolder() + "/" + name + "/profile.xml"; }
  QString copyFile(const QString& name) const { return profilesFolder() + "/" + name + "/profile_copy.xml"; }
};

// The first BeginSave fills both stores, the second only the main one. That is why the copy still
// reads "defaults" after the description became "changed", and why it can later serve Reset. The
// stores are flushed before the files are looked for.
TEST_F(ProfileTest, FirstSaveWritesTheBackupCopyAndLaterOnesOnlyTheMainFile)
{
  CKrProfileImpl* work = addProfile(L"Work");
  work->SetDescription(L"defaults");
  work->BeginSave();
  work->GetSettingsImpl()->Flush();
  work->GetSettingsCopyImpl()->Flush();
  ASSERT_TRUE(QFileInfo(mainFile("Work")).isFile());
  ASSERT_TRUE(QFileInfo(copyFile("Work")).isFile());

  work->SetDescription(L"changed");
  work->BeginSave();
  work->GetSettingsImpl()->Flush();
  work->GetSettingsCopyImpl()->Flush();
  EXPECT_EQ(work->GetSettingsImpl()->Read<QString>(L"profile", L"description"), QStringLiteral("changed"));
  EXPECT_EQ(work->GetSettingsCopyImpl()->Read<QString>(L"profile", L"description"), QStringLiteral("defaults"));
}

TEST_F(ProfileTest, NamesAndDescriptionsComeFromTheFileUnlessEmpty)
{
  CKrProfileImpl* work = addProfile(L"Work");
  CKrSettingsImpl* settings = work->GetSettingsImpl();
  // An empty name in the store does not replace the one the profile already has, while the
  // description beside it is taken. A name that is not empty does rename the profile on the next
  // load.
  settings->Write<QString>(L"profile", L"name", QString());
  settings->Write<QString>(L"profile", L"description", QStringLiteral("from file"));
  work->BeginLoad(0);
  EXPECT_EQ(work->GetName(), CKrString(L"Work"));
  EXPECT_EQ(work->GetDescription(), CKrString(L"from file"));
  settings->Write<QString>(L"profile", L"name", QStringLiteral("Renamed"));
  work->BeginLoad(0);
  EXPECT_EQ(work->GetName(), CKrString(L"Renamed"));
}

TEST_F(ProfileTest, AnImportedProfileDropsItsLocationsAndWorkspaceOnce)
{
  CKrProfileImpl* work = addProfile(L"Work");
  CKrSettingsImpl* settings = work->GetSettingsImpl();
  settings->Write<QString>(L"files", L"tempPath", QStringLiteral("/elsewhere"));
  settings->Write<QString>(L"Current Workspace", L"Workspace Name", QStringLiteral("Drafting"));
  // False makes the next BeginLoad drop both groups and set the flag back to true, so a second
  // load leaves a newly written workspace alone. Group names match without regard to case: it is
  // written as "Current Workspace" and found as "current workspace".
  work->SetIsImportPathInfo(false);
  work->BeginLoad(0);
  EXPECT_TRUE(work->IsImportPathInfo());
  EXPECT_FALSE(settings->HasGroup(L"files"));
  EXPECT_FALSE(settings->HasGroup(L"current workspace"));

  settings->Write<QString>(L"Current Workspace", L"Workspace Name", QStringLiteral("Drafting"));
  work->BeginLoad(0);
  EXPECT_TRUE(settings->HasGroup(L"current workspace"));
  CKrString workspace;
  work->GetCurrentWorkspace(workspace);
  EXPECT_EQ(workspace, CKrString(L"Drafting"));
}

TEST_F(ProfileTest, OnlyTheFixedProfileHasRecentFiles)
{
  CKrProfileConnections connections;
  connections.createRecentFiles = [](CKrProfileImpl&) {
    // Any object stands in for the list; the maker's deleter goes with it.
    return std::shared_ptr<CKrRecentFiles>(reinterpret_cast<CKrRecentFiles*>(new int(0)),
                                           [](CKrRecentFiles* p) { delete reinterpret_cast<int*>(p); });
  };
  // The maker is in place before either profile is asked, so the null from the ordinary profile
  // comes from its kind and not from a missing maker.
  KrSetProfileConnections(connections);
  CKrProfileImpl* work = addProfile(L"Work");
  CKrProfileImpl* fixed = addFixed();
  EXPECT_EQ(work->GetRecentFiles(), nullptr);
  EXPECT_NE(fixed->GetRecentFiles(), nullptr);
}

TEST_F(ProfileTest, FixedProfileKeepsNamesCurrentProfileAndVersions)
{
  CKrProfileImpl* fixed = addFixed();
  // The colon shows how a name becomes a key: "My:Work" is filed under my_work, in lower case with
  // the colon replaced, while the value keeps the name as given.
  CKrProfileImpl* work = addProfile(L"My:Work");
  manager->ProfileSetCurrent(work);
  manager->SetPreviousUserVersion(L"0.9.0");
  CKrSettingsImpl* settings = fixed->GetSettingsImpl();
  // BeginSave moves the pending mode into top_mode and removes the pending key; the 5 arrives as
  // 1. With no pending key, as in the second save, a top_mode of 0 stays as it is.
  settings->Write<int>(L"mac_ui", L"top_mode_next", 5);
  fixed->BeginSave();
  EXPECT_EQ(settings->Read<QString>(L"profile_names", L"my_work"), QStringLiteral("My:Work"));
  EXPECT_EQ(settings->Read<QString>(L"variables", L"CPROFILE"), QStringLiteral("My:Work"));
  EXPECT_EQ(settings->Read<QString>(L"prev_user_version", L"version"), QStringLiteral("0.9.0"));
  EXPECT_EQ(settings->Read<int>(L"mac_ui", L"top_mode"), 1);
  EXPECT_FALSE(settings->HasKey(L"mac_ui", L"top_mode_next"));

  settings->Write<int>(L"mac_ui", L"top_mode", 0);
  fixed->BeginSave();
  EXPECT_EQ(settings->Read<int>(L"mac_ui", L"top_mode"), 0);
  settings->Flush();

  // A new fixed profile reads it all back from the file.
  manager->SetPreviousUserVersion(CKrString());
  // The manager's version was emptied just before, so the 0.9.0 found afterwards can only come
  // from this load. The file had to be flushed first, since this profile has a store of its own.
  CKrProfileImpl reread(CKrString(), true);
  reread.BeginLoad(0);
  // Stored names are found without regard to case.
  EXPECT_EQ(reread.GetName(CKrString(L"MY_WORK")), CKrString(L"My:Work"));
  EXPECT_EQ(manager->GetPreviousUserVersion(), CKrString(L"0.9.0"));
  reread.RemoveProfileName(L"my_work");
  EXPECT_TRUE(reread.GetName(CKrString(L"my_work")).isEmpty());
}

TEST_F(ProfileTest, ResetRestoresFromTheBackupCopyAndKeepsIt)
{
  CKrProfileImpl* work = addProfile(L"Work");
  work->SetDescription(L"shipped");
  work->SetCurrentWorkspace(L"Classic");
  // This first save puts "shipped" and "Classic" into the backup copy; the save after it changes
  // the main store only, which gives Reset something to undo.
  work->BeginSave();
  work->SetDescription(L"mine");
  work->SetCurrentWorkspace(L"Modern");
  work->BeginSave();
  // The comma runs Flush first and then yields the bytes of the file, so the later comparison is
  // with what is really on disk.
  const QByteArray copyBefore = (work->GetSettingsCopyImpl()->Flush(), readFile(copyFile("Work")));

  EXPECT_TRUE(work->Reset());
  EXPECT_EQ(work->GetDescription(), CKrString(L"shipped"));
  CKrString workspace;
  work->GetCurrentWorkspace(workspace);
  EXPECT_EQ(workspace, CKrString(L"Classic"));
  // Reset must bring back the main store as well as the values held by the profile, or the next
  // load would return "mine".
  EXPECT_EQ(work->GetSettingsImpl()->Read<QString>(L"profile", L"description"), QStringLiteral("shipped"));
  work->GetSettingsCopyImpl()->Flush();
  EXPECT_EQ(readFile(copyFile("Work")), copyBefore);
}

TEST_F(ProfileTest, CopyTakesTheOtherProfileButKeepsItsOwnNameAndFiles)
{
  CKrProfileImpl* source = addProfile(L"Source");
  source->SetDescription(L"from source");
  source->SetCurrentWorkspace(L"Modern");
  source->BeginSave();
  source->GetSettingsImpl()->Write<QString>(L"preferences_display/colors", L"model", QStringLiteral("black"));
  source->GetSettingsImpl()->Flush();
  // The two stores get different colours on purpose: "white" in the target's copy shows that it
  // was taken from the source's copy, not from its main store.
  source->GetSettingsCopyImpl()->Write<QString>(L"preferences_display/colors", L"model", QStringLiteral("white"));
  source->GetSettingsCopyImpl()->Flush();

  CKrProfileImpl* target = addProfile(L"Target");
  ASSERT_TRUE(target->CopyFrom(source));
  EXPECT_EQ(target->GetName(), CKrString(L"Target"));
  EXPECT_EQ(target->GetDescription(), CKrString(L"from source"));
  EXPECT_EQ(target->GetSettingsImpl()->GetFilePath(), mainFile("Target"));
  CKrSettingsImpl* copy = target->GetSettingsCopyImpl();
  EXPECT_EQ(copy->Read<QString>(L"preferences_display/colors", L"model"), QStringLiteral("white"));
  // The name inside the copied store is rewritten too; left as "Source", it would rename the
  // target on a later reset.
  EXPECT_EQ(copy->Read<QString>(L"profile", L"name"), QStringLiteral("Target"));
}

TEST_F(ProfileTest, LoadingFromAnotherStoreCarriesTheUsageSettingsOver)
{
  CKrProfileImpl* source = addProfile(L"Source");
  CKrSettingsImpl* from = source->GetSettingsImpl();
  from->Write<int>(L"cip", L"CIPCONTROL", 3);
  from->Write<QString>(L"cip", L"CIPGUID", QStringLiteral("{guid}"));
  from->Write<QString>(L"cip", L"other", QStringLiteral("not carried"));
  CKrProfileImpl* target = addProfile(L"Target");
  // Loading from a store other than the profile's own carries over chosen keys of the group, not
  // the whole group. CIPCONFIRM is missing in the source and stays missing, rather than being
  // written with a default.
  target->Load(from, 0);
  CKrSettingsImpl* own = target->GetSettingsImpl();
  EXPECT_EQ(own->Read<int>(L"cip", L"CIPCONTROL"), 3);
  EXPECT_EQ(own->Read<QString>(L"cip", L"CIPGUID"), QStringLiteral("{guid}"));
  EXPECT_FALSE(own->HasKey(L"cip", L"CIPCONFIRM"));
  EXPECT_FALSE(own->HasKey(L"cip", L"other"));
}

TEST_F(ProfileTest, DeleteRemovesTheFilesAndAnEmptyFolder)
{
  CKrProfileImpl* work = addProfile(L"Work");
  work->BeginSave();
  work->GetSettingsImpl()->Flush();
  work->GetSettingsCopyImpl()->Flush();
  EXPECT_TRUE(work->Delete());
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/Work"));

  CKrProfileImpl* other = addProfile(L"Other");
  other->BeginSave();
  other->GetSettingsImpl()->Flush();
  writeFile(profilesFolder() + "/Other/notes.txt", "keep");
  // False here means that the folder could not go because of the foreign file. The profile's own
  // files are gone all the same, so a failed Delete is not one that changed nothing.
  EXPECT_FALSE(other->Delete());
  EXPECT_FALSE(QFileInfo::exists(mainFile("Other")));
  EXPECT_FALSE(QFileInfo::exists(copyFile("Other")));
  EXPECT_TRUE(QFileInfo(profilesFolder() + "/Other/notes.txt").isFile());
}

TEST_F(ProfileTest, DeleteOfAMissingFileFailsAndKeepsTheStoreOpen)
{
  CKrProfileImpl* work = addProfile(L"Work");
  // Nothing was saved, so there is no file to remove. The profile has to stay usable after the
  // failure, which the write and read that follow confirm.
  EXPECT_FALSE(work->Delete());
  work->GetSettingsImpl()->Write<QString>(L"profile", L"description", QStringLiteral("still open"));
  EXPECT_EQ(work->GetSettingsImpl()->Read<QString>(L"profile", L"description"), QStringLiteral("still open"));
}

// Asking with false only looks, asking with true makes the storage, and later calls return that
// same object. Its node and file calls all answer false, and GetStorageFile leaves the caller's
// string untouched.
TEST_F(ProfileTest, StorageIsMadeOnRequestAndAnswersNothing)
{
  CKrProfileImpl* work = addProfile(L"Work");
  EXPECT_EQ(work->GetStorage(false), nullptr);
  CKrProfileStorage* storage = work->GetStorage(true);
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(work->GetStorage(false), storage);
  CKrString file(L"kept");
  EXPECT_FALSE(storage->CreateNode(L"a", nullptr));
  EXPECT_FALSE(storage->GetNode(L"a", nullptr));
  EXPECT_FALSE(storage->ReplaceNode(L"a", nullptr));
  EXPECT_FALSE(storage->DeleteNode(L"a"));
  EXPECT_FALSE(storage->GetStorageFile(file));
  EXPECT_FALSE(storage->Save());
  EXPECT_EQ(file, CKrString(L"kept"));
  // Renaming the profile discards the storage made under the old name.
  work->SetName(L"Work2");
  EXPECT_EQ(work->GetStorage(false), nullptr);
}

// Adds an alias folder inside the test's home; the base set-up runs first because the path is
// built from home().
class AliasTest : public ProfileTest
{
protected:
  void SetUp() override
  {
    ProfileTest::SetUp();
    folder = home() + "/alias";
    QDir().mkpath(folder);
  }
  static QByteArray aliases(const char* records)
  {
    return QByteArray("<?xml version=\"1.0\"?><aliases>") + records + "</aliases>";
  }
  QString folder;
};

TEST_F(AliasTest, LaterFilesWinAndNamesResolveTrimmedWithoutCase)
{
  // Only records directly under the root count, so "deep" inside the group stays unknown. The
  // leading underscore of "_c" is dropped, which lets both "c" and "_C" find CIRCLE.
  writeFile(folder + "/a.xml", aliases("<record alias=\"l\" command=\"line\"/><record alias=\"_c\" command=\"circle\"/>"
                                       "<group><record alias=\"deep\" command=\"no\"/></group>"));
  // Files are read in name order without regard to case, so B.xml comes after a.xml and its "L"
  // replaces "l": the result is PLINE. In an order that put capitals first, LINE would win.
  writeFile(folder + "/B.xml", aliases("<record alias=\"L\" command=\"pline\"/>"));
  writeFile(folder + "/c.txt", aliases("<record alias=\"t\" command=\"text\"/>"));
  CKrProfileImpl* work = addProfile(L"Work");
  work->GetSystemFilesImpl()->SetAliasPath(CKrString(folder));
  work->LoadAliases();

  struct Case
  {
    const wchar_t* typed;
    const wchar_t* resolved;
  };
  // Spaces around a name and a newline directly after it are ignored, but "l \n" and "\n l" are
  // not recognised. Whatever finds no alias comes back exactly as typed, with its spaces, as "
  // zoom " does.
  const Case cases[] = {
      {L"  l  ", L"PLINE"},  {L" l\n", L"PLINE"},    {L"c", L"CIRCLE"},   {L"_C", L"CIRCLE"},
      {L" zoom ", L" zoom "}, {L"l \n", L"l \n"}, {L"\n l", L"\n l"}, {L"deep", L"deep"}, {L"t", L"t"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(work->ResolveAlias(c.typed), CKrString(c.resolved)) << CKrString(c.typed).ansi_str();

  // The backups are never read as alias files and are made only once.
  EXPECT_TRUE(QFileInfo(folder + "/a.bak").isFile());
  EXPECT_TRUE(QFileInfo(folder + "/a.original").isFile());
  // The source file names no encoding, so this header shows that the backup is written out anew
  // and is not a byte copy.
  EXPECT_TRUE(readFile(folder + "/a.bak").startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  const QByteArray backup = readFile(folder + "/a.bak");
  writeFile(folder + "/a.xml", aliases("<record alias=\"x\" command=\"explode\"/>"));
  work->LoadAliases();
  EXPECT_EQ(readFile(folder + "/a.bak"), backup);
  // Loading starts from an empty list: "x" from the rewritten a.xml and "l" from B.xml remain, and
  // the earlier "_c" is gone.
  EXPECT_EQ(work->GetAliases().size(), size_t(2));
  EXPECT_EQ(work->ResolveAlias(L"x"), CKrString(L"EXPLODE"));
}

TEST_F(AliasTest, AFileThatDoesNotParseGivesNoRecords)
{
  writeFile(folder + "/bad.xml", "<aliases><record alias=\"a\"");
  std::map<CKrString, CKrString> map;
  EXPECT_FALSE(CKrProfileImpl::LoadAliasFile(CKrString(folder + "/bad.xml"), map));
  EXPECT_TRUE(map.empty());
  // A missing file fails like a broken one, and no backup is made for it.
  EXPECT_FALSE(CKrProfileImpl::LoadAliasFile(CKrString(folder + "/none.xml"), map));
  EXPECT_FALSE(QFileInfo::exists(folder + "/none.bak"));

  // The root element may have any name, and a record without an alias is filed under the empty
  // name. The command is put into upper case on loading, as "undo" becoming UNDO shows.
  writeFile(folder + "/partial.xml", "<any><record command=\"undo\"/></any>");
  EXPECT_TRUE(CKrProfileImpl::LoadAliasFile(CKrString(folder + "/partial.xml"), map));
  EXPECT_EQ(map[CKrString()], CKrString(L"UNDO"));
}

TEST_F(AliasTest, NoAliasFolderGivesNoAliases)
{
  // An empty folder path must not list the working folder.
  writeFile(folder + "/w.xml", aliases("<record alias=\"w\" command=\"wblock\"/>"));
  // The working folder belongs to the whole process, so it is put back before the check, whatever
  // the result.
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder));
  // Made directly and given no alias path, so the folder LoadAliases sees is empty while the
  // working folder holds a valid alias file that must not be picked up.
  CKrProfileImpl work(CKrString(), false);
  work.LoadAliases();
  QDir::setCurrent(saved);
  EXPECT_TRUE(work.GetAliases().empty());
}
}
