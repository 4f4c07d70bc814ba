// The locations, their store in the settings group "files", the configuration
// folder, the find-file record and the shared program-data folder.
#include "KrFilesFakes.h"

#include <files/KrResolvedFileData.h>
#include <files/KrSharedFolders.h>
#include <files/KrSystemFilesImpl.h>

#include <maker/KrExport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
using Strings = std::vector<CKrString>;

// Both members are constructed before SetUp runs, so files comes into being before the hub and the
// resources are registered. The settings are passed to Load and Save by hand and are not those of
// a profile.
class SystemFilesStore : public FilesFixture
{
protected:
  FakeSettings settings;
  CKrSystemFilesImpl files;
};

TEST_F(SystemFilesStore, ListsAreJoinedAndReadBackWithoutEmptyPartsOrRepeats)
{
  struct Case
  {
    const char* name;
    const wchar_t* stored;
    Strings expected;
  };
  // In the first row "a;;b;A" splits into "a", "", "b" and "A"; the empty part goes, and "A" goes
  // as a repeat of "a" because case is ignored. The order of first appearance is kept.
  const Case cases[] = {
      {"empty parts and a repeat in another case", L"a;;b;A", {L"a", L"b"}},
      {"first spelling kept", L"Foo;foo;FOO;bar", {L"Foo", L"bar"}},
      {"leading and trailing separators", L";a;b;", {L"a", L"b"}},
      {"only separators", L";;;", {}},
      {"empty text", L"", {}},
  };
  for (const Case& c : cases)
  {
    settings.SetString(L"files", L"support_paths", c.stored);
    // A new list for each case, so entries of the row before cannot leak into the comparison.
    Strings read;
    CKrSystemFilesImpl::ReadStringArray(&settings, L"files", L"support_paths", read);
    EXPECT_EQ(read, c.expected) << c.name;
  }

  // Writing joins the entries as they are: "/x/" keeps its slash and "/y" gets none. Folder
  // endings are the business of the getters.
  CKrSystemFilesImpl::WriteStringArray(&settings, L"files", L"fonts_paths", {L"/x/", L"/y"});
  EXPECT_EQ(settings.GetString(L"files", L"fonts_paths"), CKrString(L"/x/;/y"));
}

TEST_F(SystemFilesStore, MissingGroupReadsEmpty)
{
  // The same key under another group, so a read that paid no attention to the group would be
  // noticed.
  settings.SetString(L"other", L"support_paths", L"/a");
  EXPECT_TRUE(files.ReadArray(&settings, L"support_paths").empty());
  EXPECT_TRUE(files.ReadString(&settings, L"support_paths").isEmpty());
  // Set beforehand to show that Load overwrites a value with empty when the group is missing, and
  // does not leave the old one standing.
  files.SetTextEditor(L"vi");
  files.Load(&settings);
  EXPECT_TRUE(files.GetTextEditor().isEmpty());
  EXPECT_TRUE(files.GetSupportPath().empty());
}

TEST_F(SystemFilesStore, SaveAndLoadRoundTrip)
{
  // The three entries are stored as "/s1/;/S1/;/s2". On reading, "/S1/" is dropped as a repeat of
  // "/s1/", and the getter then ends "/s2" in a slash, which leaves two.
  files.SetSupportPath({L"/s1/", L"/S1/", L"/s2"});
  files.SetTextEditor(L"editor");
  files.SetTempPath(L"/tmp/mine//");
  files.SetAliasPath(L"/aliases");
  files.SetMenuFile(L"/menus/main.xml");
  files.Save(&settings);
  // Lists keep their entries on save; the repeat is dropped when read back.
  EXPECT_EQ(settings.GetString(L"files", L"support_paths"), CKrString(L"/s1/;/S1/;/s2"));
  // Keys are written even when empty.
  EXPECT_TRUE(settings.HasKey(L"files", L"config_file"));
  EXPECT_TRUE(settings.HasKey(L"files", L"log_file_path"));

  // A second object, so the list it returns has to come from the store and not from the setters
  // called on the first.
  CKrSystemFilesImpl loaded;
  loaded.Load(&settings);
  EXPECT_EQ(loaded.GetSupportPath(), (Strings{L"/s1/", L"/s2/"}));
  EXPECT_EQ(loaded.GetTextEditor(), CKrString(L"editor"));
  EXPECT_EQ(loaded.GetTempPath(), CKrString(L"/tmp/mine/"));
  EXPECT_EQ(loaded.GetAliasPath(), CKrString(L"/aliases/"));
  EXPECT_EQ(loaded.GetMenuFile(), CKrString(L"/menus/main.xml"));
}

TEST_F(SystemFilesStore, GettersEndFoldersInExactlyOneSeparator)
{
  struct Case
  {
    const char* name;
    const wchar_t* stored;
    const wchar_t* expected;
  };
  // Trailing slashes and backslashes are all stripped before one "/" is added. When nothing is
  // left after stripping, as with "//", the result stays empty and does not turn into the root
  // folder.
  const Case cases[] = {
      {"no separator", L"/a/b", L"/a/b/"},
      {"one separator", L"/a/b/", L"/a/b/"},
      {"two separators", L"/a/b//", L"/a/b/"},
      {"backslashes", L"/a/b\\\\", L"/a/b/"},
      {"separators only", L"//", L""},
      {"empty", L"", L""},
  };
  for (const Case& c : cases)
  {
    files.SetTempPath(c.stored);
    EXPECT_EQ(files.GetTempPath(), CKrString(c.expected)) << "folder: " << c.name;
    files.SetFontsPath({c.stored});
    // The list getter treats entries one by one and keeps those that become empty: {"//"} reads
    // back as a list holding one empty string, not as an empty list.
    EXPECT_EQ(files.GetFontsPath(), Strings{CKrString(c.expected)}) << "list: " << c.name;
  }
  // Texts pass unchanged.
  files.SetPlotFile(L"/a/b//");
  EXPECT_EQ(files.GetPlotFile(), CKrString(L"/a/b//"));
}

TEST_F(SystemFilesStore, VariableBackedLocations)
{
  files.SetAutosavePath(L"/auto//");
  // The host variable holds the text exactly as given; the double slash is reduced only when
  // GetAutosavePath reads it.
  EXPECT_EQ(CKrString(hub.host.m_SAVEFILEPATH), CKrString(L"/auto//"));
  EXPECT_EQ(files.GetAutosavePath(), CKrString(L"/auto/"));
  files.SetTempXRefPath(L"/xref");
  EXPECT_EQ(files.GetTempXRefPath(), CKrString(L"/xref/"));
  files.SetLogFilePath(L"/logs//");
  // Unlike the two folders above, the log path is returned as stored, with both slashes.
  EXPECT_EQ(files.GetLogFilePath(), CKrString(L"/logs//"));

  // Without a hub there is no host to ask: the getter gives empty and the setter has no effect, so
  // the old log path shows again once the hub is back.
  SetKrSystemServices(nullptr);
  EXPECT_TRUE(files.GetAutosavePath().isEmpty());
  files.SetLogFilePath(L"/ignored");
  SetKrSystemServices(&hub);
  EXPECT_EQ(files.GetLogFilePath(), CKrString(L"/logs//"));
}

TEST_F(SystemFilesStore, LogFileFolderIsKeptOnlyWhenItExistsOrCanBeMade)
{
  // Neither "logs" nor "deep" exists yet, so Load has to make both levels.
  const QString made = home() + "/logs/deep";
  settings.SetString(L"files", L"log_file_path", CKrString(made));
  files.Load(&settings);
  EXPECT_TRUE(QFileInfo(made).isDir());
  EXPECT_EQ(files.GetLogFilePath(), CKrString(made));

  // A file in the way: the folder cannot be made and the variable stays.
  const QString blocked = home() + "/afile";
  // A plain file where a parent folder would be needed makes creation fail; the value loaded
  // before must then survive.
  writeFile(blocked, "x");
  settings.SetString(L"files", L"log_file_path", CKrString(blocked + "/logs"));
  files.Load(&settings);
  EXPECT_EQ(files.GetLogFilePath(), CKrString(made));

  // An empty folder names the working folder, which exists.
  settings.SetString(L"files", L"log_file_path", L"");
  files.Load(&settings);
  EXPECT_TRUE(files.GetLogFilePath().isEmpty());
}

TEST_F(SystemFilesStore, LanguageDependentLocations)
{
  // Stored empty, no table: empty.
  EXPECT_TRUE(files.GetAliasPath().isEmpty());
  // The cleaned value with one '/' is stored; an empty value stores "/".
  files.SetAliasPath(L"a/b/../c");
  // ".." cancels "b", so "a/b/../c" becomes "a/c" before the slash is added.
  EXPECT_EQ(files.GetAliasPath(), CKrString(L"a/c/"));
  files.SetAliasPath(L"");
  EXPECT_EQ(files.GetAliasPath(), CKrString(L"/"));
  // Files are stored as given: an empty menu file lets the table show.
  files.SetMenuFile(L"");
  EXPECT_TRUE(files.GetMenuFile().isEmpty());
}

TEST_F(SystemFilesStore, PrintSettingsFolderOnlyWithStorageType4)
{
  settings.SetString(L"files", L"print_settings_path", L"/print/settings");
  files.Load(&settings);
  EXPECT_TRUE(files.GetPrintSettingsPath().isEmpty());
  // Given a value so that the missing key after Save is due to the storage type and not to an
  // empty path.
  files.SetPrintSettingsPath(L"/kept");
  // A separate store, as settings already holds the key and could not show whether Save wrote it.
  FakeSettings saved;
  files.Save(&saved);
  EXPECT_FALSE(saved.HasKey(L"files", L"print_settings_path"));

  // the plot library's storage type decides
  CKrPlotSettingsBase::setDefaultStorageType(4);
  files.Load(&settings);
  EXPECT_EQ(files.GetPrintSettingsPath(), CKrString(L"/print/settings/"));
  files.Save(&saved);
  // The earlier "/kept" was replaced by Load, and Save writes the stored text without the slash
  // that the getter adds.
  EXPECT_EQ(saved.GetString(L"files", L"print_settings_path"), CKrString(L"/print/settings"));
  // The storage type is static and outlives the fixture, so it is set back for the tests that
  // follow. The checks above are EXPECT ones, which do not return early and skip this line.
  CKrPlotSettingsBase::setDefaultStorageType(0);
}

// ---------------------------------------------------------------------------
// The configuration folder

class ConfigurationFolder : public FilesFixture
{
};

// After the path type, the flags of GetPath ask in turn for the version folder, for creation of
// missing folders and for the previous version in place of the current one.
TEST_F(ConfigurationFolder, WithAndWithoutTheVersionFlag)
{
  using F = CKrSystemFilesImpl;
  // Without creation nothing is made; the product folder path is still given.
  EXPECT_EQ(F::GetPath(F::kConfigurationPath, false, false, false), CKrString(configFolder()));
  EXPECT_FALSE(QFileInfo::exists(configFolder()));
  // Per version, the missing version folder gives an empty path.
  EXPECT_TRUE(F::GetPath(F::kConfigurationPath, true, false, false).isEmpty());
  CKrSystemFilesImpl files;
  EXPECT_TRUE(files.GetUserDataPath().isEmpty());

  // Creation makes the settings folder, the product folder and the version folder.
  EXPECT_EQ(F::GetPath(F::kConfigurationPath, true, true, false), CKrString(userData()));
  EXPECT_TRUE(QFileInfo(userData()).isDir());
  // The same object answered empty before the folder was made, so the path is worked out at each
  // call and not remembered.
  EXPECT_EQ(files.GetUserDataPath(), CKrString(userData()));

  // The previous version is used only when there is one.
  EXPECT_EQ(F::GetPath(F::kConfigurationPath, true, false, true), CKrString(userData()));
  hub.profiles.previousVersion = L"0.9";
  // Now "0.9" is looked for, and its folder does not exist although that of "1.0" does; there is
  // no falling back to the current version.
  EXPECT_TRUE(F::GetPath(F::kConfigurationPath, true, false, true).isEmpty());
  EXPECT_EQ(F::GetPath(F::kConfigurationPath, true, true, true), CKrString(configFolder() + "/0.9"));
}

TEST_F(ConfigurationFolder, FailuresGiveAnEmptyPath)
{
  using F = CKrSystemFilesImpl;
  EXPECT_TRUE(F::GetPath(static_cast<F::_PathType>(1), false, true, false).isEmpty());
  struct Case
  {
    const char* name;
    const wchar_t* version;
  };
  // The version is used as one folder name. Joined unchecked, "" would name the product folder
  // itself, ".." its parent and "a/b" two levels, so all three must be refused even with creation
  // on.
  const Case versions[] = {{"no version", L""}, {"parent", L".."}, {"nested", L"a/b"}};
  for (const Case& c : versions)
  {
    hub.profiles.userVersion = c.version;
    EXPECT_TRUE(F::GetPath(F::kConfigurationPath, true, true, false).isEmpty()) << c.name;
  }
  EXPECT_FALSE(QFileInfo::exists(home() + "/config/a"));
  SetKrSystemServices(nullptr);
  EXPECT_TRUE(F::GetPath(F::kConfigurationPath, true, true, false).isEmpty());
  // The version flag is off in the next call, so the empty path does not hinge on a missing
  // version; the product folder name comes from the resources. TearDown registers both objects
  // again.
  SetKrResources(nullptr);
  EXPECT_TRUE(F::GetPath(F::kConfigurationPath, false, true, false).isEmpty());
}

// ---------------------------------------------------------------------------
// The find-file record

TEST_F(ConfigurationFolder, ResolvedFileDataFollowsTheFile)
{
  const QString path = home() + "/found.txt";
  writeFile(path, "x");
  const CKrResolvedFileData found(L"found.txt", CKrString(path), true, false);
  EXPECT_TRUE(found.IsValid());

  QFile::remove(path);
  // IsValid looks at the disk when asked: the record is const and unchanged, yet its answer turns
  // once the file is gone.
  EXPECT_FALSE(found.IsValid());
  CKrResolvedFileData assigned;
  // Assignment checks the file again, so the found flag is dropped here while the requested name
  // and the path are carried over.
  assigned = found;
  EXPECT_FALSE(assigned.IsFound());
  EXPECT_EQ(assigned.GetRequestedName(), CKrString(L"found.txt"));
  EXPECT_EQ(assigned.GetResolvedPath(), CKrString(path));
  // The copy constructor copies the flag as it is.
  CKrResolvedFileData copied(found);
  EXPECT_TRUE(copied.IsFound());

  const CKrResolvedFileData failed(L"missing.txt", CKrString(), false, true);
  // Overwrites a record that had a path, and shows that the reported flag, the last constructor
  // argument, travels with an assignment.
  assigned = failed;
  EXPECT_TRUE(assigned.IsReported());
  EXPECT_FALSE(assigned.IsValid());
  EXPECT_FALSE(CKrResolvedFileData().IsValid());
}

// ---------------------------------------------------------------------------
// Shared folders

TEST_F(ConfigurationFolder, ProgramDataFolderNeverFallsBackToTheWorkingFolder)
{
  // The system data folder of XDG_DATA_DIRS, whether or not it exists.
  EXPECT_EQ(KrGetProgramDataFolder(L"Product", L"Vendor"), CKrString(home() + "/system-data/Vendor/Product"));
  // Braces are needed: with round brackets the line would declare a function. The object is local,
  // so its registration has to be undone before the test ends.
  CKrResourcesImpl resources{CKrString()};
  // The trailing slash must not show up doubled in the joined path.
  resources.SetSharedDataFolder(CKrString(home() + "/shared/"));
  SetKrResources(&resources);
  EXPECT_EQ(KrGetProgramDataFolder(L"Product", L"Vendor"), CKrString(home() + "/shared/Vendor/Product"));
  // With no resources object the shared folder is unknown, and the folder from XDG_DATA_DIRS is
  // used again.
  SetKrResources(nullptr);
  EXPECT_EQ(KrGetProgramDataFolder(L"Product", L"Vendor"), CKrString(home() + "/system-data/Vendor/Product"));
  // The user's own cache folder holds temporary files.
  EXPECT_EQ(KrUserTempRoot(), home() + "/cache");
}
}
