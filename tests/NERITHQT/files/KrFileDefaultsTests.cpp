// Per-user folders seeded from the fixture "Default Files", the copying of
// default files and the defaults of empty or stale locations.
#include "KrFilesFakes.h"

#include <files/KrSystemFilesImpl.h>

#include <kernel/KrAppDataProgress.h>
#include <kernel/KrLanguageManager.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace
{
using Strings = std::vector<CKrString>;
using F = CKrSystemFilesImpl;

QString withSeparator(const QString& path) { return path + '/'; }

// ---------------------------------------------------------------------------
// User folders and copying

class UserFolders : public FilesFixture
{
protected:
  CKrSystemFilesImpl files;
};

TEST_F(UserFolders, EmptySubFolderGivesTheUserDataFolder)
{
  const CKrString path = files.BuildPath(CKrString(), CKrString(), false, false, false);
  EXPECT_EQ(path, CKrString(withSeparator(userData())));
  EXPECT_TRUE(QFileInfo(userData()).isDir());
  EXPECT_TRUE(QDir(userData()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(UserFolders, FolderIsMadeOnlyWithTheCreateFlag)
{
  const CKrString path = files.BuildPath(L"Support/", F::s_DefaultPaths.support, true, false, false);
  EXPECT_EQ(path, CKrString(userData() + "/Support/"));
  EXPECT_FALSE(QFileInfo::exists(userData() + "/Support"));

  files.BuildPath(L"Drawing Components/Frames/", F::s_DefaultPaths.drawingBorders, false, false, true);
  EXPECT_TRUE(QFileInfo(userData() + "/Drawing Components/Frames").isDir());
}

TEST_F(UserFolders, NewFolderIsSeededWithTheDefaultTree)
{
  const CKrString path = files.BuildPath(L"Support/", F::s_DefaultPaths.support, true, false, true);
  EXPECT_EQ(path, CKrString(userData() + "/Support/"));
  EXPECT_EQ(readFile(userData() + "/Support/support.txt"), QByteArray("shipped support\n"));
  EXPECT_EQ(readFile(userData() + "/Support/Hatch/pattern.pat"), QByteArray("shipped pattern\n"));
  // Copies can be written by their owner.
  EXPECT_TRUE(QFileInfo(userData() + "/Support/support.txt").permission(QFileDevice::WriteOwner));
}

TEST_F(UserFolders, FolderWithAFileIsNeverSeededAgain)
{
  writeFile(userData() + "/Support/mine.txt", "mine");
  files.BuildPath(L"Support/", F::s_DefaultPaths.support, true, false, true);
  EXPECT_FALSE(QFileInfo::exists(userData() + "/Support/support.txt"));
  EXPECT_FALSE(QFileInfo::exists(userData() + "/Support/Hatch"));
}

TEST_F(UserFolders, FolderWithOnlySubFoldersIsSeededWithoutOverwriting)
{
  writeFile(userData() + "/Support/Hatch/pattern.pat", "changed by the user");
  QFile::setPermissions(userData() + "/Support/Hatch/pattern.pat", QFileDevice::ReadOwner);
  files.BuildPath(L"Support/", F::s_DefaultPaths.support, true, false, true);
  EXPECT_EQ(readFile(userData() + "/Support/support.txt"), QByteArray("shipped support\n"));
  EXPECT_EQ(readFile(userData() + "/Support/Hatch/pattern.pat"), QByteArray("changed by the user"));
  // The existing file keeps its content but becomes writable by its owner.
  EXPECT_TRUE(QFileInfo(userData() + "/Support/Hatch/pattern.pat").permission(QFileDevice::WriteOwner));
}

TEST_F(UserFolders, CopiedFolderNamesLoseTheirLastSuffix)
{
  files.BuildPath(L"Template/", F::s_DefaultPaths.templates, true, false, true);
  EXPECT_TRUE(QFileInfo(userData() + "/Template/Samples/sample.dwt").isFile());
  EXPECT_FALSE(QFileInfo::exists(userData() + "/Template/Samples.localized"));
  EXPECT_TRUE(QFileInfo(userData() + "/Template/en/default.dwt").isFile());
}

TEST_F(UserFolders, CopyFilesEdges)
{
  const QString source = home() + "/source";
  writeFile(source + "/a.txt", "a");
  writeFile(source + "/.hidden", "h");
  writeFile(source + "/sub/b.txt", "b");
  // A link back to the source itself must not copy forever.
  ASSERT_EQ(::symlink(source.toLocal8Bit().constData(), (source + "/sub/loop").toLocal8Bit().constData()), 0);
  // A link to a file counts as a file.
  ASSERT_EQ(::symlink((source + "/a.txt").toLocal8Bit().constData(), (source + "/link.txt").toLocal8Bit().constData()),
            0);

  // A missing target receives nothing and is not made.
  F::CopyFiles(source, home() + "/missing");
  EXPECT_FALSE(QFileInfo::exists(home() + "/missing"));
  // A missing source copies nothing.
  QDir().mkpath(home() + "/target");
  F::CopyFiles(home() + "/no-source", home() + "/target");
  EXPECT_TRUE(QDir(home() + "/target").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

  F::CopyFiles(source, home() + "/target");
  EXPECT_EQ(readFile(home() + "/target/a.txt"), QByteArray("a"));
  EXPECT_EQ(readFile(home() + "/target/link.txt"), QByteArray("a"));
  EXPECT_EQ(readFile(home() + "/target/sub/b.txt"), QByteArray("b"));
  EXPECT_FALSE(QFileInfo::exists(home() + "/target/.hidden"));
  EXPECT_FALSE(QFileInfo::exists(home() + "/target/sub/loop/a.txt"));
}

TEST_F(UserFolders, NoConfigurationFolderGivesNoFolder)
{
  hub.profiles.userVersion = L"";
  EXPECT_TRUE(files.BuildPath(L"Support/", F::s_DefaultPaths.support, true, false, true).isEmpty());
  EXPECT_FALSE(QFileInfo::exists("Support/support.txt"));
}

// ---------------------------------------------------------------------------
// Language folders and help files

TEST_F(UserFolders, LanguagePathFallsBackToEnglishThenToTheFolder)
{
  EXPECT_TRUE(F::BuildLanguagePath(L"Print Styles/", 1, false).isEmpty());
  files.BuildPath(L"Print Styles/", F::s_DefaultPaths.printStyles, true, false, true);
  const QString folder = userData() + "/Print Styles/";
  // German exists; French falls back to English, which does not exist here.
  EXPECT_EQ(F::BuildLanguagePath(L"Print Styles/", 1, false), CKrString(folder + "de/"));
  EXPECT_EQ(F::BuildLanguagePath(L"Print Styles/", 3, false), CKrString(folder));
  QDir().mkpath(folder + "en");
  EXPECT_EQ(F::BuildLanguagePath(L"Print Styles/", 3, false), CKrString(folder + "en/"));
}

TEST_F(UserFolders, HelpFileOfALanguage)
{
  const CKrString resources(fixtureDir() + "/Resources");
  EXPECT_EQ(F::BuildHelpFilePath(resources, 1), CKrString(fixtureDir() + "/Resources/de/hilfe.qhc"));
  EXPECT_EQ(F::BuildHelpFilePath(resources, 2), CKrString(fixtureDir() + "/Resources/en/help.qhc"));
  EXPECT_TRUE(F::BuildHelpFilePath(resources, 3).isEmpty());
  // Without a language folder the folder itself is listed.
  EXPECT_EQ(F::BuildHelpFilePath(CKrString(fixtureDir() + "/Resources/en"), -1),
            CKrString(fixtureDir() + "/Resources/en/help.qhc"));
  EXPECT_TRUE(F::BuildHelpFilePath(resources, -1).isEmpty());
}

// ---------------------------------------------------------------------------
// Defaults

class RecordingProgress : public CKrAppDataProgress
{
public:
  void setSteps(int value) override { steps = value; }
  void startManager() override { ++starts; }
  void updateProgressbar() override { ++updates; }
  void finishManager() override { ++finishes; }
  int steps = 0, starts = 0, updates = 0, finishes = 0;
};

class Defaults : public FilesFixture
{
protected:
  void SetUp() override
  {
    FilesFixture::SetUp();
    hub.host.m_MYDOCUMENTSPREFIX = OdString((home() + "/Documents").toStdWString());
    SetKrAppDataProgress(&progress);
  }
  void TearDown() override
  {
    SetKrAppDataProgress(nullptr);
    FilesFixture::TearDown();
  }
  CKrString tempRoot() const { return CKrString(home() + "/cache"); }
  CKrString userName() const { return CKrUtilsBase::getUserName(); }

  RecordingProgress progress;
  CKrSystemFilesImpl files;
};

TEST_F(Defaults, EmptyLocationsGetTheirDefaults)
{
  files.SetAdditioinalSupportPaths(L"extra;;/abs/more");
  files.BuildPaths();
  const QString data = userData();

  EXPECT_EQ(files.GetSupportPath(),
            (Strings{CKrString(data + "/Support/"), CKrString(fixtureDir() + "/Default Files/Support/"),
                     CKrString(fixtureBin() + "/extra/"), CKrString(L"/abs/more/")}));
  EXPECT_TRUE(QFileInfo(data + "/Support/support.txt").isFile());
  EXPECT_EQ(files.GetMenusPath(), Strings{CKrString(data + "/UI/")});
  EXPECT_EQ(files.GetFontsPath(), (Strings{CKrString(fixtureDir() + "/Fonts/"), CKrString(data + "/Fonts/")}));
  EXPECT_EQ(files.GetWorkspacePath(), Strings{CKrString(data + "/Workspace/")});
  EXPECT_TRUE(QFileInfo(data + "/Workspace/workspace.xml").isFile());
  EXPECT_EQ(files.GetDrawingBorderPaths(), Strings{CKrString(data + "/Drawing Components/Frames/")});

  const QString drawings = home() + "/Documents/My Drawings/";
  EXPECT_EQ(files.GetDrawingsPath(), Strings{CKrString(drawings)});
  EXPECT_TRUE(QFileInfo(drawings).isDir());
  EXPECT_EQ(files.GetPlotFile(), CKrString(drawings + "."));
  EXPECT_EQ(files.GetWBLOCKPath(), CKrString(drawings));
  EXPECT_EQ(files.GetXRefPath(), CKrString(drawings));

  // Language tables: entry 0 is the per-user folder, other ids only where they differ.
  EXPECT_EQ(files.GetAliasPath(), CKrString(data + "/Alias/"));
  EXPECT_TRUE(QFileInfo(data + "/Alias/alias.xml").isFile());
  EXPECT_EQ(files.GetPlotStyleTablesPath(), CKrString(data + "/Print Styles/"));
  hub.host.m_LANGUAGE = 1;
  EXPECT_EQ(files.GetPlotStyleTablesPath(), CKrString(data + "/Print Styles/de/"));
  // A language without an entry of its own shows entry 0.
  hub.host.m_LANGUAGE = 3;
  EXPECT_EQ(files.GetLinetypesPath(), CKrString(data + "/Linestyles/"));
  hub.host.m_LANGUAGE = 2;
  EXPECT_EQ(files.GetTemplateDWGPath(), CKrString(data + "/Template/en/"));

  EXPECT_EQ(files.GetTextEditor(), CKrString(L"Internal"));
  EXPECT_EQ(files.GetMainDictionary(), CKrString(L"enu"));
  EXPECT_EQ(files.GetCustomDictionary(), CKrString(L"sample.cus"));
  EXPECT_EQ(files.GetAltFontFile(), CKrString(L"visimp.shx"));
  EXPECT_EQ(files.GetFontFileMap(), CKrString(L"fonts.fmp"));
  EXPECT_EQ(files.GetEnterpriseMenuFile(), CKrString(L"."));
  EXPECT_EQ(files.GetVSTATemplatesPath(), CKrString(fixtureDir() + "/VSTATemplates"));

  // Everything left empty becomes the user data folder.
  const CKrString userDataFolder(withSeparator(data));
  EXPECT_EQ(files.GetDriversPath(), Strings{userDataFolder});
  EXPECT_EQ(files.GetPrintFile(), userDataFolder);
  EXPECT_EQ(files.GetPrinterConfigPath(), Strings{userDataFolder});
  EXPECT_EQ(files.GetToolPalettePath(), Strings{userDataFolder});
  EXPECT_EQ(files.GetLogFilePath(), userDataFolder);
  EXPECT_EQ(files.GetTempXRefPath(), userDataFolder);
  EXPECT_EQ(files.GetTextureMapPath(), Strings{userDataFolder});
  // Two keyed locations get no default.
  EXPECT_TRUE(files.GetConfigFile().isEmpty());
  EXPECT_TRUE(files.GetVSTAHostId().isEmpty());
  // Without storage type 4 the print settings folder is left alone.
  EXPECT_TRUE(files.GetPrintSettingsPath().isEmpty());

  EXPECT_EQ(progress.steps, 28);
  EXPECT_EQ(progress.starts, 1);
  EXPECT_EQ(progress.finishes, 1);
  EXPECT_EQ(progress.updates, 29);
}

TEST_F(Defaults, TemporaryAndAutosaveFoldersAreTheUsersOwn)
{
  files.BuildPaths();
  const QString temp = tempRoot().toQString() + "/Ombrel_" + userName().toQString() + "_temp/";
  const QString autosave = tempRoot().toQString() + "/Ombrel_" + userName().toQString() + "_autosave/";
  EXPECT_EQ(files.GetTempPath(), CKrString(temp));
  EXPECT_EQ(files.GetAutosavePath(), CKrString(autosave));
  for (const QString& folder : {temp, autosave})
  {
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir()) << folder.toStdString();
    EXPECT_EQ(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ReadOther),
              QFileDevice::Permissions()) << folder.toStdString();
  }
  ASSERT_EQ(hub.lockedFolders.size(), 1u);
  EXPECT_EQ(hub.lockedFolders[0], CKrString(temp));
  // The autosave variable ends in exactly one separator.
  EXPECT_EQ(CKrString(hub.host.m_SAVEFILEPATH), CKrString(autosave.left(autosave.size() - 1)));
}

TEST_F(Defaults, ExistingLocationsAreKept)
{
  const QString mine = home() + "/mine";
  QDir().mkpath(mine);
  files.SetTempPath(CKrString(mine));
  files.SetAutosavePath(CKrString(mine + "//"));
  files.SetAliasPath(CKrString(mine));
  files.SetTextEditor(L"vi");
  files.BuildPaths();
  EXPECT_EQ(files.GetTempPath(), CKrString(mine + "/"));
  EXPECT_EQ(files.GetAliasPath(), CKrString(mine + "/"));
  EXPECT_EQ(files.GetTextEditor(), CKrString(L"vi"));
  // Written back with one separator.
  EXPECT_EQ(CKrString(hub.host.m_SAVEFILEPATH), CKrString(mine + "/"));
  EXPECT_FALSE(QFileInfo::exists(userData() + "/Alias"));
}

TEST_F(Defaults, FoldersOthersCanWriteToAreNotKeptForTemporaryFiles)
{
  const QString shared = home() + "/shared";
  QDir().mkpath(shared);
  QFile::setPermissions(shared, QFile::permissions(shared) | QFileDevice::WriteOther | QFileDevice::ExeOther);
  files.SetTempPath(CKrString(shared));
  files.SetAutosavePath(CKrString(shared));
  files.BuildPaths();
  EXPECT_EQ(files.GetTempPath(),
            CKrString(tempRoot().toQString() + "/Ombrel_" + userName().toQString() + "_temp/"));
  EXPECT_EQ(files.GetAutosavePath(),
            CKrString(tempRoot().toQString() + "/Ombrel_" + userName().toQString() + "_autosave/"));
}

TEST_F(Defaults, StaleListKeepsItsEntriesAndGainsTheDefaults)
{
  files.SetSupportPath({L"/missing/folder"});
  files.BuildPaths();
  const Strings support = files.GetSupportPath();
  ASSERT_EQ(support.size(), 3u);
  EXPECT_EQ(support[0], CKrString(L"/missing/folder/"));
  EXPECT_EQ(support[1], CKrString(userData() + "/Support/"));
  // A second run appends again; repeats go when the profile is saved and read back.
  files.BuildPaths();
  EXPECT_EQ(files.GetSupportPath().size(), 5u);
  FakeSettings settings;
  files.Save(&settings);
  CKrSystemFilesImpl reloaded;
  reloaded.Load(&settings);
  EXPECT_EQ(reloaded.GetSupportPath(), support);
}

TEST_F(Defaults, TemporaryFolderMovesWithTheSystemFolder)
{
  FakeProfile fixed;
  hub.profiles.fixed = &fixed;
  const QString old = home() + "/old-temp";
  QDir().mkpath(old);
  files.SetTempPath(CKrString(old));
  fixed.settings.SetString(L"system", L"previous_temppath", CKrString(tempRoot().toQString().toUpper()));
  // The same folder but for case: unchanged, the existing folder stays.
  files.BuildPaths();
  EXPECT_EQ(files.GetTempPath(), CKrString(old + "/"));
  EXPECT_EQ(fixed.settings.GetString(L"system", L"previous_temppath"), tempRoot());

  fixed.settings.SetString(L"system", L"previous_temppath", L"/elsewhere");
  files.BuildPaths();
  EXPECT_EQ(files.GetTempPath(),
            CKrString(tempRoot().toQString() + "/Ombrel_" + userName().toQString() + "_temp/"));
}

TEST_F(Defaults, FoundFilesAndFindFileHints)
{
  hub.findAnswers[L"sample.cus"] = L"/found/sample.cus";
  hub.findAnswers[L"fonts.fmp"] = L"/found/fonts.fmp";
  files.SetFontFileMap(L"/no/such/fonts.fmp");
  files.BuildPaths();
  EXPECT_EQ(files.GetCustomDictionary(), CKrString(L"/found/sample.cus"));
  // A font map whose file is missing is looked up again.
  EXPECT_EQ(files.GetFontFileMap(), CKrString(L"/found/fonts.fmp"));
  const std::vector<std::pair<CKrString, int>> expected{{L"sample.cus", 0}, {L"fonts.fmp", 8}};
  EXPECT_EQ(hub.findCalls, expected);
}

TEST_F(Defaults, HelpAndMenuFileTables)
{
  files.BuildPaths();
  // Help: each language with a collection of its own has an entry.
  hub.host.m_LANGUAGE = 1;
  EXPECT_EQ(files.GetHelpFile(), CKrString(fixtureDir() + "/Resources/de/hilfe.qhc"));
  hub.host.m_LANGUAGE = 2;
  EXPECT_EQ(files.GetHelpFile(), CKrString(fixtureDir() + "/Resources/en/help.qhc"));
  // Menu file: the UI folder is seeded and its language folder holds the main file.
  EXPECT_EQ(files.GetMenuFile(), CKrString(userData() + "/UI/en/application.xml"));
  EXPECT_TRUE(QFileInfo(userData() + "/UI/en/application.xml").isFile());
}

TEST_F(Defaults, HelpFileOfThePreferences)
{
  FakeProfile current;
  current.preferences.system.helpFileName = L"chosen/manual.qhc";
  hub.profiles.current = &current;
  files.SetHelpFile(L"/no/such/help.qhc");
  files.BuildPaths();
  EXPECT_EQ(files.GetHelpFile(), CKrString(fixtureDir() + "/Resources/chosen/manual.qhc"));
  // The table is left alone: clearing the stored name shows no default.
  files.SetHelpFile(L"");
  EXPECT_TRUE(files.GetHelpFile().isEmpty());
}

TEST_F(Defaults, PrintSettingsFolderWithStorageType4)
{
  CKrSystemFilesImpl::SetPlotSettingsStorageType(4);
  files.BuildPaths();
  CKrSystemFilesImpl::SetPlotSettingsStorageType(0);
  EXPECT_EQ(files.GetPrintSettingsPath(), CKrString(userData() + "/Print Settings/"));
  EXPECT_TRUE(QFileInfo(userData() + "/Print Settings/settings.xml").isFile());
  EXPECT_EQ(progress.steps, 29);
  EXPECT_EQ(progress.updates, 30);
}

TEST_F(Defaults, MigratedCategoriesComeFromThePreviousVersion)
{
  hub.profiles.previousVersion = L"0.9";
  CKrMigrationSettings migration;
  migration.SetSystemFolders(true);
  hub.profiles.migration = migration;
  files.BuildPaths();
  EXPECT_EQ(files.GetSupportPath()[0], CKrString(configFolder() + "/0.9/Support/"));
  EXPECT_EQ(files.GetAliasPath(), CKrString(userData() + "/Alias/"));
}

TEST_F(Defaults, WithoutHubOrVersionNothingIsMadeInTheWorkingFolder)
{
  hub.profiles.userVersion = L"";
  files.BuildPaths();
  for (const CKrString& entry : files.GetSupportPath())
    EXPECT_TRUE(QDir::isAbsolutePath(entry.toQString())) << entry.ansi_str();
  EXPECT_FALSE(QFileInfo::exists("Support"));
  EXPECT_TRUE(files.GetAliasPath().isEmpty());
}

TEST_F(Defaults, PostBuildPaths)
{
  files.BuildPaths();
  // No template file at the template folder: the smart-new template stays empty.
  hub.host.m_ZPCTEMPLATE = L"missing.dwt";
  files.PostBuildPaths();
  EXPECT_TRUE(files.GetSmartNewTemplateFile().isEmpty());
  hub.host.m_ZPCTEMPLATE = L"default.dwt";
  files.PostBuildPaths();
  EXPECT_EQ(files.GetSmartNewTemplateFile(), CKrString(userData() + "/Template/en/default.dwt"));
  // The bare default font map becomes the application's own.
  EXPECT_EQ(files.GetFontFileMap(), CKrString(fixtureDir() + "/Fonts/fonts.fmp"));
  files.SetFontFileMap(L"Fonts.fmp");
  files.PostBuildPaths();
  EXPECT_EQ(files.GetFontFileMap(), CKrString(L"Fonts.fmp"));
}
}
