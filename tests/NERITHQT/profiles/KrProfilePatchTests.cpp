// Profile patch files and override files over settings files in a temporary folder.
#include <files/KrSystemFilesImpl.h>
#include <profiles/KrProfilePatch.h>
#include <settings/KrSettingsImpl.h>

#include <kernel/KrProfileManager.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace
{
// A settings file as one flat map: the key is the group and name joined by a slash, as in "a/x",
// and in a patch it starts with added, changed or removed.
typedef QMap<QString, QVariant> Map;

const char* const kMatrix = "preferences_matrixtoolbar/toolbars/";

// Returns void because the ASSERT macros need that. A failed assertion leaves only this helper,
// not the test that called it.
void writeSettings(const QString& path, const Map& map)
{
  // Creates the folder first, so a test can name a nested path such as "old/profile.xml" directly.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(CKrSettingsImpl::WriteXmlFile(file, map));
}

// Uses EXPECT because a function with a result cannot use ASSERT. On a failed read the test is
// marked as failed and gets whatever the map holds by then.
Map readSettings(const QString& path)
{
  QFile file(path);
  Map map;
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_TRUE(CKrSettingsImpl::ReadXmlFile(file, map)) << path.toStdString();
  return map;
}

// A file that cannot be opened gives an empty array without failing the test, which suits a search
// through a whole folder.
QByteArray contentOf(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a full matrix toolbar key from its tail: m("t1/size") is
// "preferences_matrixtoolbar/toolbars/t1/size", and m("t1") is the group of that toolbar.
QString m(const char* rest) { return QString(kMatrix) + rest; }

class ProfilePatch : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    // Runs before the first store is opened and before the helpers read or write a settings file.
    CKrSettingsImpl::OnCreate();
  }
  // The storage type is static and would otherwise carry over from the migration test into
  // whichever test runs next.
  void TearDown() override { CKrSystemFilesImpl::SetPlotSettingsStorageType(0); }

  QString path(const QString& name) const { return m_dir.filePath(name); }

  // A profile opened on a settings file that holds the map.
  std::unique_ptr<CKrSettingsImpl> profile(const QString& name, const Map& map)
  {
    // The file must exist before the store is constructed on it, so that the store starts with
    // these values.
    writeSettings(path(name), map);
    return std::make_unique<CKrSettingsImpl>(QSettings::UserScope, CKrString(path(name)), false);
  }

  // The patch that CreatePatch writes for the profile and backup copy.
  Map createPatch(const Map& current, const Map& backup, const CKrMigrationSettings* choices)
  {
    // The counter gives every call its own files. Tests call this several times in one temporary
    // folder, and an older patch must not be mistaken for the new one.
    const QString name = QStringLiteral("profile%1.xml").arg(++m_count);
    std::unique_ptr<CKrSettingsImpl> store = profile(name, current);
    writeSettings(path(name + ".copy"), backup);
    const QString patch = path(name + ".patch");
    // The patch object is a temporary around a store it does not own, so the store has to outlive
    // this statement. The patch is then read from disk, which also checks the types that survive
    // the file format.
    CKrProfilePatch(store.get()).CreatePatch(CKrString(path(name + ".copy")), CKrString(patch), choices);
    return readSettings(patch);
  }

  QTemporaryDir m_dir;
  int m_count = 0;
};

// ---------------------------------------------------------------------------
// CreatePatch

TEST_F(ProfilePatch, WithoutChoicesEveryKeyIsRecordedAsAddedOrChanged)
{
  // Only a/x is in both maps with different values, so it alone becomes "changed"; the others are
  // "added".
  const Map current = {{"a/x", 1},
                       {"b/y", "text"},
                       {"window/w", 2},
                       {"current workspace/workspace name", "Drafting"},
                       {"variables/displayoptions", 7},
                       {"files/support_paths", "/s"}};
  // Two special cases: the workspace name is recorded although it equals the backup, and c/z,
  // found only in the backup, is not recorded as removed.
  const Map backup = {{"a/x", 0}, {"current workspace/workspace name", "Drafting"}, {"c/z", 3}};
  const Map patch = createPatch(current, backup, nullptr);

  // The display options are written as 0 although the profile holds 7; their real value does not
  // travel with the patch.
  const Map expected = {{"changed/a/x", 1},
                        {"added/b/y", "text"},
                        {"added/window/w", 2},
                        {"added/current workspace/workspace name", "Drafting"},
                        {"added/variables/displayoptions", qlonglong(0)},
                        {"added/files/support_paths", "/s"}};
  EXPECT_EQ(patch, expected);
  // A variant holding int 0 can compare equal to one holding a 64-bit 0, so the map comparison
  // would not notice a wrong type.
  EXPECT_EQ(patch.value("added/variables/displayoptions").userType(), QMetaType::LongLong);
}

TEST_F(ProfilePatch, HiddenMatrixToolbarsAreLeftOut)
{
  struct Case
  {
    const char* name;
    Map current;
    QStringList expected;
  };
  // In the first case t1 is visible and t2 is not. The t2 keys go, and so does t1/visible, which
  // leaves a/x and t1/size. Keys are dropped only if at least one toolbar is visible and at least
  // one is not.
  const Case cases[] = {
      {"one hidden: its keys and every visible key are left out",
       {{m("t1/visible"), 1}, {m("t1/size"), 3}, {m("t2/visible"), 0}, {m("t2/size"), 4}, {"a/x", 1}},
       {"added/a/x", "added/" + m("t1/size")}},
      {"a toolbar without a visible key counts as hidden",
       {{m("t1/visible"), 1}, {m("t1/size"), 3}, {m("t2/size"), 4}},
       {"added/" + m("t1/size")}},
      {"all visible: nothing is left out",
       {{m("t1/visible"), 1}, {m("t1/size"), 3}, {m("t2/visible"), 1}},
       {"added/" + m("t1/size"), "added/" + m("t1/visible"), "added/" + m("t2/visible")}},
      {"no toolbar has a visible key: nothing is left out",
       {{m("t1/size"), 3}, {m("t2/size"), 4}},
       {"added/" + m("t1/size"), "added/" + m("t2/size")}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The empty backup makes every recorded key "added". QMap returns its keys sorted, so the
    // expected lists have to be in that order too.
    EXPECT_EQ(createPatch(c.current, {}, nullptr).keys(), c.expected);
  }
}

TEST_F(ProfilePatch, MigrationChoicesSelectTheCategories)
{
  // Each key stands for one kind of setting, so the keys in the patch show which choices let them
  // through.
  const Map current = {{"files/drawings_paths", "/d"},
                       {"files/print_settings_path", "/ps"},
                       {"files/fonts_paths", "/f"},
                       {"files/plot_style_tables_path", "/p"},
                       {"current workspace/workspace name", "W"},
                       {"cip/cipguid", "g"},
                       {"files/support_paths", "/s"},
                       {"files/alias_path", "/a"},
                       {"other/preference", 1},
                       {"window/state", 2}};
  struct Case
  {
    const char* name;
    bool preferences, categories, userInterface;
    int storageType;
    QStringList expected;
  };
  // The support paths and the alias path appear in no result, whatever is chosen, while
  // cip/cipguid appears in all of them.
  const Case cases[] = {
      {"preferences without categories", true, false, false, 0,
       {"added/cip/cipguid", "added/files/print_settings_path", "added/other/preference"}},
      {"categories without preferences", false, true, true, 0,
       {"added/cip/cipguid", "added/current workspace/workspace name", "added/files/drawings_paths",
        "added/files/fonts_paths", "added/files/plot_style_tables_path", "added/window/state"}},
      {"print settings go with the drawing folders for storage type 4", false, true, false, 4,
       {"added/cip/cipguid", "added/files/drawings_paths", "added/files/fonts_paths",
        "added/files/plot_style_tables_path", "added/files/print_settings_path"}},
      {"everything: the always skipped keys stay out", true, true, true, 0,
       {"added/cip/cipguid", "added/current workspace/workspace name", "added/files/drawings_paths",
        "added/files/fonts_paths", "added/files/plot_style_tables_path", "added/files/print_settings_path",
        "added/other/preference", "added/window/state"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // With type 0 the print settings path follows the preferences, so the second case lacks it.
    // With type 4 it is written although preferences are off. The type must be set before the
    // patch is created.
    CKrSystemFilesImpl::SetPlotSettingsStorageType(c.storageType);
    CKrMigrationSettings choices;
    choices.SetPreferencesAndSystemVariables(c.preferences);
    // One flag drives three choices, so the table does not tell drawing folders, system folders
    // and print styles apart.
    choices.SetDrawingSupportFolders(c.categories);
    choices.SetSystemFolders(c.categories);
    choices.SetPrintStyles(c.categories);
    choices.SetUserInterface(c.userInterface);
    EXPECT_EQ(createPatch(current, {}, &choices).keys(), c.expected);
  }
}

TEST_F(ProfilePatch, ToolbarsOnlyInTheBackupCopyAreCarriedOverHidden)
{
  // A toolbar known only to the backup gets its visible key recorded as changed to off: 1 becomes
  // 0 and true becomes false. The ordinary key other/only is dropped.
  const Map backup = {{m("t3/visible"), 1}, {"window/toolbars/tb/visible", true}, {"other/only", 1}};
  const Map patch = createPatch({{"a/x", 1}}, backup, nullptr);
  const Map expected = {
      {"added/a/x", 1}, {"changed/" + m("t3/visible"), 0}, {"changed/window/toolbars/tb/visible", false}};
  EXPECT_EQ(patch, expected);
  // The value has to stay a boolean in the patch, which is checked apart because false and 0 may
  // compare equal as variants.
  EXPECT_EQ(patch.value("changed/window/toolbars/tb/visible").userType(), QMetaType::Bool);
}

TEST_F(ProfilePatch, FindKeyMatchesMatrixToolbarsByTheirGroup)
{
  // The set holds a toolbar group without a setting name next to a complete key, the two forms
  // that FindKey can match.
  const QSet<QString> set = {m("t1"), "files/x"};
  struct Case
  {
    const char* key;
    bool topLevel;
    bool found;
  };
  // t1/size is found through its group t1. t2/visible is found although t2 is not in the set, but
  // t2/size is not. In top level mode both shortcuts are off and the full key would have to be in
  // the set.
  const Case cases[] = {
      {"files/x", false, true},
      {"files/y", false, false},
      {"preferences_matrixtoolbar/toolbars/t1/size", false, true},
      {"preferences_matrixtoolbar/toolbars/t2/size", false, false},
      {"preferences_matrixtoolbar/toolbars/t2/visible", false, true},
      {"preferences_matrixtoolbar/toolbars/t2/visible", true, false},
      {"preferences_matrixtoolbar/toolbars/t1/size", true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.key);
    Map map = {{"a/b", 1}};
    if (c.topLevel)
      map.insert("preferences_system/toplevelmode", 1);
    // The mode is read from the profile's own settings, so each case needs a store whose file does
    // or does not hold that key.
    std::unique_ptr<CKrSettingsImpl> store = profile(QStringLiteral("find%1.xml").arg(++m_count), map);
    CKrProfilePatch patch(store.get());
    EXPECT_EQ(patch.FindKey(CKrString(c.key), set), c.found);
    // An empty set matches nothing, not even the visible key that any non-empty set here lets
    // through outside top level mode.
    EXPECT_FALSE(patch.FindKey(CKrString(c.key), {}));
  }
}

// ---------------------------------------------------------------------------
// ApplyPatch

TEST_F(ProfilePatch, ApplyPatchSetsAndRemovesKeysAndEmptiesTheHelpFile)
{
  std::unique_ptr<CKrSettingsImpl> store =
      profile("target.xml", {{"a/x", 1}, {"a/y", 2}, {"a/z", 3}, {"files/help_file", "/h.qhc"}});
  // The first part of each key selects the action and the rest is the target key. For a removed
  // key the value does not matter; the 0 is only a filler.
  writeSettings(path("patch.xml"), {{"added/b/new", 5}, {"changed/a/x", 9}, {"removed/a/y", 0}});
  CKrProfilePatch(store.get()).ApplyPatch(CKrString(path("patch.xml")));

  // a/z is not in the patch and stays. The help file entry is emptied, not removed, so the key is
  // still expected.
  const Map expected = {{"a/x", 9}, {"a/z", 3}, {"b/new", 5}, {"files/help_file", ""}};
  EXPECT_EQ(readSettings(path("target.xml")), expected);
  // The store sees the patched file.
  EXPECT_EQ(store->Read<int>(L"a", L"x"), 9);
  // The store was opened before the patch changed the file, so it must have reloaded or been
  // updated; otherwise a/y would still be there.
  EXPECT_FALSE(store->HasKey(L"a", L"y"));
}

TEST_F(ProfilePatch, AnOlderWindowLayoutReplacesTheWholeCurrentOne)
{
  struct Case
  {
    const char* name;
    Map patch;
    Map expected;
  };
  // In the first case window/a and window/b are both cleared before a is set to 7, so b is gone.
  // In the second the version in the patch keeps b at 2. The third shows that only "changed"
  // window keys trigger the clearing.
  const Case cases[] = {
      {"without a window version the target's window keys go",
       {{"changed/window/a", 7}},
       {{"window/a", 7}, {"other/c", 3}, {"files/help_file", ""}}},
      {"with a window version they stay and are overwritten",
       {{"changed/window/a", 7}, {"changed/window/version", 2}},
       {{"window/a", 7}, {"window/b", 2}, {"window/version", 2}, {"other/c", 3}, {"files/help_file", ""}}},
      {"added window keys replace nothing",
       {{"added/window/a", 7}},
       {{"window/a", 7}, {"window/b", 2}, {"other/c", 3}, {"files/help_file", ""}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString name = QStringLiteral("window%1.xml").arg(++m_count);
    // A fresh target for each case, since applying a patch rewrites the file. Its help file entry
    // is missing, yet each result has an empty one: the key is created when needed.
    std::unique_ptr<CKrSettingsImpl> store = profile(name, {{"window/a", 1}, {"window/b", 2}, {"other/c", 3}});
    writeSettings(path(name + ".patch"), c.patch);
    CKrProfilePatch(store.get()).ApplyPatch(CKrString(path(name + ".patch")));
    EXPECT_EQ(readSettings(path(name)), c.expected);
  }
}

TEST_F(ProfilePatch, AMissingPatchOnlyEmptiesTheHelpFile)
{
  std::unique_ptr<CKrSettingsImpl> store = profile("target.xml", {{"a/x", 1}, {"files/help_file", "/h"}});
  // A patch file that does not exist is no error for the caller. The step for the help file still
  // runs and the other keys keep their values.
  CKrProfilePatch(store.get()).ApplyPatch(CKrString(path("missing.xml")));
  const Map expected = {{"a/x", 1}, {"files/help_file", ""}};
  EXPECT_EQ(readSettings(path("target.xml")), expected);
}

TEST_F(ProfilePatch, ADamagedTargetIsKeptBesideBeforeItIsReplaced)
{
  // The elements are never closed, so the file cannot be parsed as XML.
  const QByteArray damaged = "<settings><group name=\"a\">";
  {
    QFile file(path("target.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
  }
  auto store = std::make_unique<CKrSettingsImpl>(QSettings::UserScope, CKrString(path("target.xml")), false);
  writeSettings(path("patch.xml"), {{"added/a/x", 1}});
  // Applying has to save the unreadable bytes before writing, because the new file is built from
  // the patch alone and nothing of the old content would be left.
  CKrProfilePatch(store.get()).ApplyPatch(CKrString(path("patch.xml")));

  const Map expected = {{"a/x", 1}, {"files/help_file", ""}};
  EXPECT_EQ(readSettings(path("target.xml")), expected);
  // The name of the saved copy is left open: any other file in the folder with exactly the damaged
  // bytes counts, and there must be exactly one.
  int copies = 0;
  for (const QFileInfo& info : QDir(m_dir.path()).entryInfoList(QDir::Files))
    copies += info.fileName() != "target.xml" && contentOf(info.filePath()) == damaged;
  EXPECT_EQ(copies, 1);
}

TEST_F(ProfilePatch, APortedProfileKeepsTheNewVersionsAdditions)
{
  // The older version: the user changed a/x and added a folder list.
  std::unique_ptr<CKrSettingsImpl> old =
      profile("old/profile.xml", {{"a/x", 5}, {"files/support_paths", "/mine"}, {"window/a", 1}});
  // The backup stands for the state before the user's changes. Comparing against it yields a/x as
  // changed from 0 to 5.
  writeSettings(path("old/profile_copy.xml"), {{"a/x", 0}, {"window/a", 0}, {"window/version", 1}});
  CKrMigrationSettings choices;
  choices.SetPreferencesAndSystemVariables(true);
  // Without the user interface choice window/a stays out of the patch, although it differs from
  // the backup.
  choices.SetUserInterface(false);
  CKrProfilePatch(old.get()).CreatePatch(CKrString(path("old/profile_copy.xml")), CKrString(path("old/patch.xml")),
                                         &choices);

  std::unique_ptr<CKrSettingsImpl> current =
      profile("new/profile.xml", {{"a/x", 0}, {"a/new", 7}, {"window/a", 3}, {"files/help_file", "/h"}});
  CKrProfilePatch(current.get()).ApplyPatch(CKrString(path("old/patch.xml")));

  // a/x takes the user's 5, a/new is unknown to the patch and stays, and window/a keeps the newer
  // 3. The user's support paths are missing because they are always skipped when a patch is
  // created.
  const Map expected = {{"a/x", 5}, {"a/new", 7}, {"window/a", 3}, {"files/help_file", ""}};
  EXPECT_EQ(readSettings(path("new/profile.xml")), expected);
}

// ---------------------------------------------------------------------------
// Apply3PPatch

TEST_F(ProfilePatch, OverridesReplaceValuesAndPathListsKeepTheUsersEntries)
{
  std::unique_ptr<CKrSettingsImpl> store = profile("target.xml", {{"files/support_paths", "B;C"},
                                                                  {"files/fonts_paths", "/f"},
                                                                  {"files/drivers_path", "D"},
                                                                  {"files/temp_path", "/t"},
                                                                  {"g/n", 1}});
  // Covers one rule per key: lists that overlap, equal lists, an empty value, a plain path, a list
  // the target lacks, an ordinary setting, and two keys that do not have the form group/name.
  writeSettings(path("override.xml"), {{"files/support_paths", "A;B"},
                                       {"files/fonts_paths", "/f"},
                                       {"files/drivers_path", ""},
                                       {"files/temp_path", "/o"},
                                       {"files/menus_paths", "M"},
                                       {"g/n", 4},
                                       {"single", 1},
                                       {"a/b/c", 1}});
  CKrProfilePatch(store.get()).Apply3PPatch(CKrString(path("override.xml")));

  // The override's entries come first, then the user's that are not there yet: "A;B" over "B;C"
  // gives A, B, C, with B only once.
  EXPECT_EQ(store->Read<QString>(L"files", L"support_paths"), "A;B;C");
  EXPECT_EQ(store->Read<QString>(L"files", L"fonts_paths"), "/f");
  // An empty override value does not wipe out the user's path.
  EXPECT_EQ(store->Read<QString>(L"files", L"drivers_path"), "D");
  // The temporary path is a single value, not a list, so it is replaced instead of merged.
  EXPECT_EQ(store->Read<QString>(L"files", L"temp_path"), "/o");
  EXPECT_EQ(store->Read<QString>(L"files", L"menus_paths"), "M");
  EXPECT_EQ(store->Read<int>(L"g", L"n"), 4);
  EXPECT_FALSE(store->HasKey(L"", L"single"));
  // Only keys with exactly one group and one name are applied; "single" has no group and "a/b/c"
  // is one level too deep.
  EXPECT_FALSE(store->HasGroup(L"a"));
}

// Checks which override files are accepted by their place, owner and modes, on real files with
// real permissions.
class OverrideLocation : public ProfilePatch
{
protected:
  void SetUp() override
  {
    ProfilePatch::SetUp();
    // The temporary folder itself must be a trusted place for the cases to mean anything.
    writeSettings(path("probe.xml"), {});
    ::chmod(QFile::encodeName(path("probe.xml")).constData(), 0600);
    // The probe file is writable by its owner alone, so a refusal points to the folders around it.
    // Skipping in SetUp keeps the test body from running and failing for reasons that lie in the
    // machine.
    QString reason;
    if (!CKrProfilePatch::IsTrustedOverrideFile(path("probe.xml"), &reason))
      GTEST_SKIP() << "the temporary folder is not a trusted location: " << reason.toStdString();
  }

  // An override file in a folder below the temporary folder, with the modes given.
  QString overrideFile(const QString& folder, mode_t folderMode, mode_t fileMode)
  {
    const QString file = path(folder + "/override.xml");
    writeSettings(file, {{"g/n", 4}});
    // The modes are set after the file is written, since the umask would alter modes given at
    // creation. chmod applies them exactly, and its result is checked because a case with other
    // modes would prove nothing.
    EXPECT_EQ(::chmod(QFile::encodeName(path(folder)).constData(), folderMode), 0);
    EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), fileMode), 0);
    return file;
  }
};

TEST_F(OverrideLocation, OnlyFilesThatOthersCannotChangeAreRead)
{
  struct Case
  {
    const char* name;
    mode_t folderMode, fileMode;
    bool trusted;
  };
  // One write bit for the group or for others is enough for a refusal, on the file or on its
  // folder: 0664 and 0775 fail, 0644 and 0755 pass. The sticky bit makes 01777 acceptable, since
  // there other users cannot rename or delete a file they do not own.
  const Case cases[] = {
      {"private folder and file", 0700, 0600, true},
      {"readable by all", 0755, 0644, true},
      {"file writable by the group", 0755, 0664, false},
      {"file writable by all", 0755, 0666, false},
      {"folder writable by all", 0777, 0644, false},
      {"folder writable by the group", 0775, 0644, false},
      {"folder writable by all with the sticky bit", 01777, 0644, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString folder = QStringLiteral("case%1").arg(++m_count);
    const QString file = overrideFile(folder, c.folderMode, c.fileMode);
    EXPECT_EQ(CKrProfilePatch::IsTrustedOverrideFile(file), c.trusted);

    std::unique_ptr<CKrSettingsImpl> store = profile(folder + ".xml", {{"g/n", 1}});
    CKrProfilePatch(store.get()).Apply3PPatch(CKrString(file));
    // Ties the check to its use: the override holds 4 and the profile 1, so a refused file must
    // leave the 1 in place.
    EXPECT_EQ(store->Read<int>(L"g", L"n"), c.trusted ? 4 : 1);
  }
}

TEST_F(OverrideLocation, LinksAreJudgedByWhereTheyLead)
{
  const QString untrusted = overrideFile("open", 0777, 0644);
  const QString trusted = overrideFile("closed", 0755, 0644);
  // The two links cross: one lies in the closed folder and leads to the open one, the other the
  // reverse. Judging the link's own place would turn both answers around.
  ASSERT_TRUE(QFile::link(untrusted, path("closed/to-open.xml")));
  ASSERT_TRUE(QFile::link(trusted, path("open/to-closed.xml")));
  EXPECT_FALSE(CKrProfilePatch::IsTrustedOverrideFile(path("closed/to-open.xml")));
  EXPECT_TRUE(CKrProfilePatch::IsTrustedOverrideFile(path("open/to-closed.xml")));
  // A missing file, a folder and an empty path are all refused, so only an existing file can be
  // accepted.
  EXPECT_FALSE(CKrProfilePatch::IsTrustedOverrideFile(path("closed/missing.xml")));
  EXPECT_FALSE(CKrProfilePatch::IsTrustedOverrideFile(path("closed")));
  EXPECT_FALSE(CKrProfilePatch::IsTrustedOverrideFile(QString()));
}

TEST_F(OverrideLocation, FilesAndFoldersOfOtherUsersAreRefused)
{
  // Changing the owner of a file needs root, so for other users the test is skipped rather than
  // failed.
  if (geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user needs the administrator";
  // The test runs as user 0 here, so this is an id that is neither the running user nor the
  // administrator.
  const uid_t other = 65534;
  const QString ownedFile = overrideFile("file", 0755, 0644);
  // A group of -1 tells chown to leave the group as it is, so the owner is the only thing that
  // changes.
  ASSERT_EQ(::chown(QFile::encodeName(ownedFile).constData(), other, gid_t(-1)), 0);
  EXPECT_FALSE(CKrProfilePatch::IsTrustedOverrideFile(ownedFile));

  const QString inOwnedFolder = overrideFile("folder", 0755, 0644);
  // The file still belongs to the running user; only its folder changes hands. The owner of a
  // folder can replace the files in it, so that alone must lead to a refusal.
  ASSERT_EQ(::chown(QFile::encodeName(path("folder")).constData(), other, gid_t(-1)), 0);
  EXPECT_FALSE(CKrProfilePatch::IsTrustedOverrideFile(inOwnedFolder));
}
}
