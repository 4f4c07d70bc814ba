// Importing, exporting, copying, renaming, deleting and resetting profiles,
// on real files below a temporary home.
#include "KrProfileManagerFixture.h"

#include <kernel/KrMessageBox.h>

namespace
{
// Comparisons against this type wrap the braced list in parentheses, because the preprocessor
// would otherwise split the macro argument at the commas inside the braces.
typedef std::vector<std::string> Events;

// The hub records its message boxes.
class MessageHub : public ProfilesHub
{
public:
  // Answers OK at once and shows nothing, so a test never waits for a user. Text and flags are
  // appended together, so boxes[i] and flags[i] belong to the same call.
  int MessageBox(const CKrString& text, const CKrString&, unsigned int flags) override
  {
    boxes.push_back(text.toQString());
    // The parameter hides the member of the same name, so the member needs this->.
    this->flags.push_back(flags);
    return CKrSystemServices::kIdOk;
  }
  QStringList boxes;
  std::vector<unsigned int> flags;
};

// Notes which user interface parts a profile operation asks to save, in call order. The settings
// it is handed are ignored, so nothing reaches a store through this object.
class RecordingUI : public CKrProfileUI
{
public:
  void Save(CKrSettingsImpl*) override { calls.push_back("Save"); }
  // The menu name follows the colon, so a call with an empty menu is recorded as
  // "SaveToolBarLayout:".
  void SaveToolBarLayout(CKrSettingsImpl*, const CKrString& menu) override
  {
    calls.push_back("SaveToolBarLayout:" + menu.toQString().toStdString());
  }
  void SaveState(CKrSettingsImpl*) override { calls.push_back("SaveState"); }
  std::vector<std::string> calls;
};

// Joins the profile manager of the base fixture to a recording hub, user interface and reactor, so
// a test can check results, files and notifications of one operation together.
class ProfileOperationsTest : public ProfilesFixture
{
protected:
  void SetUp() override
  {
    // The base comes first because the following lines use the manager it provides. The hub must
    // know the manager before it is installed as the system services.
    ProfilesFixture::SetUp();
    messageHub.manager = manager.get();
    SetKrSystemServices(&messageHub);
    CKrProfileConnections connections;
    // Only the address is handed over. The recorder is a member of the fixture, so it stays valid
    // for the whole test body.
    connections.ui = &ui;
    KrSetProfileConnections(connections);
    // The reactor listens before any profile is added, so the setup calls of a test may leave
    // events behind. Tests that compare the event list therefore clear it just before the
    // operation.
    manager->addReactor(&reactor);
    fixed = addFixed();
  }

  // A settings file with one custom value and a current workspace.
  QString writeSettingsFile(const QString& name, const QString& value)
  {
    const QString path = home() + "/import/" + name;
    QDir().mkpath(home() + "/import");
    {
      // The inner block destroys this store before the path is returned, so the caller works on a
      // file that no open store is still attached to.
      CKrSettingsImpl settings(QSettings::SystemScope, CKrString(path), false);
      settings.Write<QString>(L"custom", L"value", value);
      settings.Write<QString>(L"Current Workspace", L"Workspace Name", QStringLiteral("Imported"));
    }
    return path;
  }

  // A listed profile whose store holds a custom value and whose current
  // workspace is that value, written to disk.
  CKrProfileImpl* addSaved(const CKrString& name, const QString& value)
  {
    CKrProfileImpl* profile = addProfile(name);
    // The value goes to two places on purpose: a key the profile class knows nothing about, and
    // the current workspace. An operation that moves whole files keeps both, while a copy is
    // checked by the workspace alone.
    profile->GetSettingsImpl()->Write<QString>(L"custom", L"value", value);
    profile->SetCurrentWorkspace(CKrString(value));
    // BeginSave comes before the flush, so that what the profile itself holds is in the store when
    // the store is written out. Tests can then compare the file on disk.
    profile->BeginSave();
    profile->GetSettingsImpl()->Flush();
    return profile;
  }

  // What a copy carries over: the profile's own keys, not every key of its file.
  static QString workspace(CKrProfileImpl* profile)
  {
    CKrString name;
    profile->GetCurrentWorkspace(name);
    return name.toQString();
  }

  // Reads straight from the store rather than through the profile, which shows whether the
  // contents of a file came along as a whole.
  static QString custom(CKrProfileImpl* profile)
  {
    return profile->GetSettingsImpl()->Read<QString>(L"custom", L"value");
  }

  // Gives the names in the manager's own order, which the tests compare too. The fixed profile is
  // not among them: the list is empty when only that profile has been added.
  QStringList names()
  {
    OdArray<CKrString> list;
    manager->ProfileListNames(list);
    QStringList result;
    for (const CKrString& name : list)
      result << name.toQString();
    return result;
  }

  MessageHub messageHub;
  RecordingUI ui;
  RecordingReactor reactor;
  // Besides being the profile that operations must refuse, it answers GetName(folder) with the
  // profile name registered for that folder, for example "A/B" for "A_B", and with an empty name
  // for an unknown folder.
  CKrProfileImpl* fixed = nullptr;
};

TEST_F(ProfileOperationsTest, ExportSavesTheProfileAndCopiesItsFileByteForByte)
{
  CKrProfileImpl* work = addSaved(L"Work", "one");
  // An unknown profile name is reported as invalid input, unlike copy, rename, delete and reset,
  // which have a result of their own for it.
  EXPECT_EQ(manager->ProfileExport(L"none", L"/tmp/x.xml"), eInvalidInput);

  reactor.events.clear();
  // The name is found whatever its letter case. The events below show that the profile is saved
  // even though the empty destination then makes the export fail.
  EXPECT_EQ(manager->ProfileExport(L"WORK", CKrString()), eNoFileName);
  EXPECT_EQ(reactor.events, (Events{"profileWillBeSaved:Work", "profileSaved:Work"}));

  // A change not yet on disk reaches the exported file; an old file is replaced.
  work->GetSettingsImpl()->Write<QString>(L"custom", L"value", QStringLiteral("two"));
  const QString destination = home() + "/export/work.xml";
  // The filler is there to catch an export that overwrites without truncating: x bytes left after
  // a shorter profile file would break the comparison below.
  writeFile(destination, QByteArray(5000, 'x'));
  EXPECT_EQ(manager->ProfileExport(L"Work", CKrString(destination)), eOk);
  const QByteArray exported = readFile(destination);
  EXPECT_EQ(exported, readFile(profilesFolder() + "/Work/profile.xml"));
  EXPECT_TRUE(exported.contains("two"));

  // The export does not create missing parent folders; it reports that the file cannot be opened.
  EXPECT_EQ(manager->ProfileExport(L"Work", CKrString(home() + "/missing/folder/work.xml")), eCantOpenFile);
  // Exporting onto the profile's own file leaves it whole.
  EXPECT_EQ(manager->ProfileExport(L"Work", CKrString(profilesFolder() + "/Work/profile.xml")), eOk);
  // A plain copy would truncate the destination before reading the source, and here both are the
  // same file. The bytes must equal the earlier export.
  EXPECT_EQ(readFile(profilesFolder() + "/Work/profile.xml"), exported);
}

TEST_F(ProfileOperationsTest, ImportRefusesFilesThatAreNotSettingsAndTheCurrentProfile)
{
  // Two ways of being wrong: the first file is not XML at all, the second is well-formed XML whose
  // root element is not the one of a settings file.
  writeFile(home() + "/import/text.xml", "just some text");
  writeFile(home() + "/import/other.xml", "<?xml version=\"1.0\"?><profile><group/></profile>");
  struct Case
  {
    QString source;
    OdResult expected;
  };
  // A path that cannot be opened, the empty one included, gives eCantOpenFile. A file that opens
  // but holds something else gives eInvalidInput.
  const Case cases[] = {{home() + "/import/missing.xml", eCantOpenFile},
                        {QString(), eCantOpenFile},
                        {home() + "/import/text.xml", eInvalidInput},
                        {home() + "/import/other.xml", eInvalidInput}};
  for (const Case& c : cases)
    EXPECT_EQ(manager->ProfileImport(L"New", CKrString(c.source), L"d", true), c.expected) << c.source.toStdString();
  // The checks must run before anything is created: four refused imports leave neither a listed
  // profile nor a folder for "New".
  EXPECT_TRUE(names().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/New"));

  CKrProfileImpl* work = addSaved(L"Work", "mine");
  manager->ProfileSetCurrent(work);
  const QByteArray before = readFile(profilesFolder() + "/Work/profile.xml");
  // The lower case name still matches the current profile "Work", so this would replace the
  // profile in use. The source is a valid settings file, which leaves the target as the only
  // reason to refuse.
  EXPECT_EQ(manager->ProfileImport(L"work", CKrString(writeSettingsFile("a.xml", "theirs")), L"d", true),
            OdResult(CKrProfileManagerImpl::kRefusedForCurrent));
  // Both sides are checked, since a refusal that came too late could have changed the file or only
  // the store in memory.
  EXPECT_EQ(readFile(profilesFolder() + "/Work/profile.xml"), before);
  EXPECT_EQ(custom(work), QStringLiteral("mine"));
}

TEST_F(ProfileOperationsTest, ImportMakesANewProfileWithItsFolderAndBackupCopy)
{
  addSaved(L"Work", "mine");
  const QString source = writeSettingsFile("a.xml", "theirs");
  reactor.events.clear();
  // A slash cannot be part of a folder name, so the folder becomes "A_B" while the profile keeps
  // the name "A/B" as given.
  EXPECT_EQ(manager->ProfileImport(L"A/B", CKrString(source), L"Imported one", true), eOk);
  EXPECT_EQ(names(), (QStringList{"Work", "A/B"}));
  CKrProfileImpl* imported = manager->GetProfile(L"a/b");
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->GetName(), CKrString(L"A/B"));
  EXPECT_EQ(imported->GetDescription(), CKrString(L"Imported one"));
  EXPECT_EQ(custom(imported), QStringLiteral("theirs"));
  EXPECT_EQ(imported->GetSettingsImpl()->GetFilePath(), profilesFolder() + "/A_B/profile.xml");
  EXPECT_TRUE(QFileInfo::exists(profilesFolder() + "/A_B/profile_copy.xml"));
  // The name table maps the folder back to the real name. Without that entry "A/B" could not be
  // recovered from "A_B".
  EXPECT_EQ(fixed->GetName(CKrString(L"A_B")), CKrString(L"A/B"));
  // An import is a load followed by a save. Both pairs carry the new name, and none of the events
  // uses the form for the current profile.
  EXPECT_EQ(reactor.events, (Events{"profileWillBeLoaded:A/B", "profileLoaded:A/B", "profileWillBeSaved:A/B",
                                    "profileSaved:A/B"}));
}

TEST_F(ProfileOperationsTest, ImportKeepsOrDropsTheFileLocationsOfTheFile)
{
  const QString source = writeSettingsFile("a.xml", "theirs");
  CKrProfileImpl* existing = addSaved(L"Existing", "old");
  struct Case
  {
    const wchar_t* name;
    bool keep;
    const char* workspace;
  };
  // The file names the workspace "Imported". Kept takes it, Dropped is new and has none to fall
  // back on, and EXISTING matches the saved profile "Existing", which keeps its own "old".
  const Case cases[] = {{L"Kept", true, "Imported"}, {L"Dropped", false, ""}, {L"EXISTING", false, "old"}};
  for (const Case& c : cases)
  {
    ASSERT_EQ(manager->ProfileImport(c.name, CKrString(source), L"", c.keep), eOk) << c.name;
    CKrProfileImpl* profile = manager->GetProfile(c.name);
    ASSERT_NE(profile, nullptr);
    CKrString workspace;
    profile->GetCurrentWorkspace(workspace);
    EXPECT_EQ(workspace.toQString(), QString(c.workspace)) << c.name;
    // Dropping locations touches only those keys; the custom value comes from the file in all
    // three cases.
    EXPECT_EQ(custom(profile), QStringLiteral("theirs")) << c.name;
    EXPECT_TRUE(profile->IsImportPathInfo());
  }
  // An existing profile is replaced in place, under the name given; dropped
  // locations leave it its own workspace.
  EXPECT_EQ(manager->GetProfile(L"existing"), existing);
  // The spelling of the import wins over the old one, and the profile stays first in the list.
  EXPECT_EQ(existing->GetName(), CKrString(L"EXISTING"));
  EXPECT_EQ(names(), (QStringList{"EXISTING", "Kept", "Dropped"}));
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/Existing"));
  // The folder is renamed along with the profile. The check above that "Existing" is gone needs a
  // file system that tells letter case apart.
  EXPECT_EQ(existing->GetSettingsImpl()->GetFilePath(), profilesFolder() + "/EXISTING/profile.xml");
}

TEST_F(ProfileOperationsTest, NoProfileTakesTheFolderOfAnother)
{
  // "A/B", "A_B", "A:B" and "A?B" are four different names that all lead to the folder "A_B".
  // Comparing names alone would let the later ones write over this profile's files.
  CKrProfileImpl* slash = addSaved(L"A/B", "slash");
  CKrProfileImpl* work = addSaved(L"Work", "work");
  const QByteArray before = readFile(profilesFolder() + "/A_B/profile.xml");
  EXPECT_EQ(manager->ProfileImport(L"A_B", CKrString(writeSettingsFile("a.xml", "theirs")), L"", true),
            eDuplicateRecordName);
  EXPECT_EQ(manager->ProfileCopy(L"A:B", L"Work", L""), eDuplicateRecordName);
  EXPECT_EQ(manager->ProfileRename(L"A?B", L"Work", L""), eDuplicateRecordName);
  // Only the rename tells the user with a box; import and copy just return the code. The box names
  // the profile that owns the folder, not the name asked for.
  ASSERT_EQ(messageHub.boxes.size(), 1);
  EXPECT_TRUE(messageHub.boxes[0].contains("\"A/B\""));
  EXPECT_EQ(readFile(profilesFolder() + "/A_B/profile.xml"), before);
  EXPECT_EQ(names(), (QStringList{"A/B", "Work"}));
  EXPECT_EQ(custom(slash), QStringLiteral("slash"));
  EXPECT_EQ(custom(work), QStringLiteral("work"));
}

TEST_F(ProfileOperationsTest, CopyIntoANewProfileTakesTheRunningUserInterface)
{
  CKrProfileImpl* work = addSaved(L"Work", "work");
  addSaved(L"Other", "other");
  manager->ProfileSetCurrent(work);
  reactor.events.clear();
  ui.calls.clear();
  // The events and calls are not cleared after this failed copy, so the exact lists below also
  // prove that it saved nothing and notified nobody.
  EXPECT_EQ(manager->ProfileCopy(L"Copy", L"missing", L""), OdResult(CKrProfileManagerImpl::kNoSuchProfile));
  EXPECT_EQ(manager->ProfileCopy(L"Copy", L"OTHER", L"a copy"), eOk);
  EXPECT_EQ(names(), (QStringList{"Work", "Other", "Copy"}));
  CKrProfileImpl* copy = manager->GetProfile(L"Copy");
  EXPECT_EQ(copy->GetDescription(), CKrString(L"a copy"));
  // The workspace comes from the source "Other", not from the current profile "Work", although the
  // user interface saved into the copy is the running one.
  EXPECT_EQ(workspace(copy), QStringLiteral("other"));
  EXPECT_EQ(copy->GetSettingsImpl()->GetFilePath(), profilesFolder() + "/Copy/profile.xml");
  EXPECT_EQ(ui.calls, (Events{"SaveState", "Save", "SaveToolBarLayout:"}));
  // The source is saved first so that the copy starts from its latest state, then the copy itself
  // is saved.
  EXPECT_EQ(reactor.events,
            (Events{"profileWillBeSaved:Other", "profileSaved:Other", "profileWillBeSaved:Copy", "profileSaved:Copy"}));

  // Another existing profile that is not current is overwritten.
  EXPECT_EQ(manager->ProfileCopy(L"copy", L"Work", L"again"), eOk);
  // The second copy names the target "copy" and finds the existing "Copy". Its workspace goes from
  // "other" to "work", and the list stays at three names.
  EXPECT_EQ(workspace(manager->GetProfile(L"Copy")), QStringLiteral("work"));
  EXPECT_EQ(names().size(), 3);
}

TEST_F(ProfileOperationsTest, CopyOntoTheCurrentProfile)
{
  CKrProfileImpl* work = addSaved(L"Work", "work");
  addSaved(L"Other", "other");
  manager->ProfileSetCurrent(work);
  reactor.events.clear();
  // The refusal comes before the source is saved, which is why no event at all is expected.
  EXPECT_EQ(manager->ProfileCopy(L"work", L"Other", L""), OdResult(CKrProfileManagerImpl::kRefusedForCurrent));
  EXPECT_EQ(custom(work), QStringLiteral("work"));
  EXPECT_TRUE(reactor.events.empty());

  // Its own name in other letter case: the one profile, renamed and saved.
  EXPECT_EQ(manager->ProfileCopy(L"WORK", L"work", L"described"), eOk);
  EXPECT_EQ(names(), (QStringList{"WORK", "Other"}));
  // Same object as before, so pointers to the current profile held elsewhere stay valid through a
  // change of letter case.
  EXPECT_EQ(manager->ProfileGetCurrent(), work);
  EXPECT_EQ(work->GetDescription(), CKrString(L"described"));
  // Its folder follows the new spelling and keeps every key of its files.
  EXPECT_EQ(custom(work), QStringLiteral("work"));
  EXPECT_EQ(work->GetSettingsImpl()->GetFilePath(), profilesFolder() + "/WORK/profile.xml");
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/Work"));
  EXPECT_TRUE(QFileInfo::exists(profilesFolder() + "/WORK/profile_copy.xml"));
  // Two rounds of saving: one under the old name, which brings the files up to date before the
  // folder moves, and one under the new name.
  EXPECT_EQ(reactor.events, (Events{"currentProfileWillBeSaved:Work", "currentProfileSaved:Work",
                                    "currentProfileWillBeSaved:WORK", "currentProfileSaved:WORK"}));
}

TEST_F(ProfileOperationsTest, TheFixedProfileIsNeitherCopiedNorReplaced)
{
  addSaved(L"Work", "work");
  // The fixed profile is refused as target and as source, and the match ignores letter case, as
  // the import to "FIXED" shows.
  EXPECT_EQ(manager->ProfileCopy(L"fixed", L"Work", L""), eInvalidInput);
  EXPECT_EQ(manager->ProfileCopy(L"New", L"fixed", L""), eInvalidInput);
  EXPECT_EQ(manager->ProfileImport(L"FIXED", CKrString(writeSettingsFile("a.xml", "x")), L"", true), eInvalidInput);
  EXPECT_TRUE(fixed->IsFixed());
  EXPECT_EQ(names(), (QStringList{"Work"}));
}

TEST_F(ProfileOperationsTest, RenamingTheCurrentProfileKeepsItCurrent)
{
  CKrProfileImpl* work = addSaved(L"Work", "work");
  addSaved(L"Other", "other");
  manager->ProfileSetCurrent(work);
  EXPECT_EQ(manager->ProfileRename(L"Job", L"work", L"renamed"), eOk);
  // A rename to a really different name puts the profile at the end of the list: "Work" stood
  // first, "Job" comes last. A change of letter case, further down, keeps the place.
  EXPECT_EQ(names(), (QStringList{"Other", "Job"}));
  CKrProfileImpl* job = manager->GetProfile(L"Job");
  // The profile is looked up again by its new name instead of being compared with the old pointer;
  // callers should not count on the object surviving such a rename.
  EXPECT_EQ(manager->ProfileGetCurrent(), job);
  EXPECT_EQ(workspace(job), QStringLiteral("work"));
  EXPECT_EQ(job->GetDescription(), CKrString(L"renamed"));
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/Work"));
  // The table entry for the old folder must go with the folder, or the folder name would still be
  // resolved to a profile.
  EXPECT_TRUE(fixed->GetName(CKrString(L"Work")).isEmpty());

  // Other letter case: the one profile, still current.
  EXPECT_EQ(manager->ProfileRename(L"JOB", L"Job", L"upper"), eOk);
  EXPECT_EQ(names(), (QStringList{"Other", "JOB"}));
  EXPECT_EQ(manager->ProfileGetCurrent(), job);
  EXPECT_EQ(job->GetDescription(), CKrString(L"upper"));

  // Renaming a profile that is not current leaves the current one alone, even though the list
  // changes around it.
  EXPECT_EQ(manager->ProfileRename(L"Third", L"other", L""), eOk);
  EXPECT_EQ(names(), (QStringList{"JOB", "Third"}));
  EXPECT_EQ(manager->ProfileGetCurrent(), job);
  EXPECT_EQ(manager->ProfileRename(L"Fourth", L"missing", L""), OdResult(CKrProfileManagerImpl::kNoSuchProfile));
}

TEST_F(ProfileOperationsTest, RenamingOntoAnotherProfileIsRefusedWithAMessage)
{
  CKrProfileImpl* work = addSaved(L"Work", "work");
  CKrProfileImpl* other = addSaved(L"Other", "other");
  manager->ProfileSetCurrent(work);
  for (const wchar_t* target : {L"OTHER", L"fixed"})
  {
    EXPECT_EQ(manager->ProfileRename(target, L"Work", L""), eDuplicateRecordName) << target;
    EXPECT_EQ(manager->ProfileRename(L"work", L"Other", L""), eDuplicateRecordName);
  }
  // Two targets with two refused renames each make four boxes. The order is OTHER, work, fixed,
  // work, so boxes 0 and 1 belong to the first round.
  ASSERT_EQ(messageHub.boxes.size(), 4);
  // The box quotes the name as the existing profile spells it, "Other", not "OTHER" as the caller
  // typed it.
  EXPECT_TRUE(messageHub.boxes[0].contains("\"Other\"")) << messageHub.boxes[0].toStdString();
  EXPECT_TRUE(messageHub.boxes[1].contains("\"Work\""));
  EXPECT_EQ(messageHub.flags[0], unsigned(CKrSystemServices::kMbOk | CKrSystemServices::kMbIconWarning));
  EXPECT_EQ(names(), (QStringList{"Work", "Other"}));
  EXPECT_EQ(custom(other), QStringLiteral("other"));
  EXPECT_EQ(manager->ProfileGetCurrent(), work);
  EXPECT_TRUE(fixed->IsFixed());

  // Without a hub the kernel's own box tells the user.
  SetKrSystemServices(nullptr);
  // In test mode the box is recorded in shownBoxes instead of waiting for an answer.
  CKrMessageBox::setTestMode(true);
  EXPECT_EQ(manager->ProfileRename(L"Other", L"Work", L""), eDuplicateRecordName);
  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
  EXPECT_EQ(CKrMessageBox::shownBoxes()[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(CKrMessageBox::shownBoxes()[0].text.contains("\"Other\""));
  // Test mode is global state, so it is switched off and the hub is put back before the test goes
  // on.
  CKrMessageBox::setTestMode(false);
  SetKrSystemServices(&messageHub);
  EXPECT_EQ(custom(other), QStringLiteral("other"));
}

TEST_F(ProfileOperationsTest, DeleteRemovesTheProfileAndItsFiles)
{
  CKrProfileImpl* work = addSaved(L"Work", "work");
  addSaved(L"Other", "other");
  addSaved(L"Kept", "kept");
  manager->ProfileSetCurrent(work);

  // The current profile is flushed and refused.
  work->GetSettingsImpl()->Write<QString>(L"custom", L"value", QStringLiteral("unsaved"));
  EXPECT_EQ(manager->ProfileDelete(L"work"), OdResult(CKrProfileManagerImpl::kRefusedForCurrent));
  // The test never flushes after the write above, so the value can only be on disk because the
  // refused delete flushed the store.
  EXPECT_TRUE(readFile(profilesFolder() + "/Work/profile.xml").contains("unsaved"));

  EXPECT_EQ(manager->ProfileDelete(L"missing"), OdResult(CKrProfileManagerImpl::kNoSuchProfile));
  // Letter case counts: nothing goes, and the name table keeps its entry.
  EXPECT_EQ(manager->ProfileDelete(L"OTHER"), eNotApplicable);
  // Other operations find "Other" under any spelling, but delete wants the exact one. The files
  // and the table entry must both survive the refused call.
  EXPECT_EQ(fixed->GetName(CKrString(L"Other")), CKrString(L"Other"));
  EXPECT_TRUE(QFileInfo::exists(profilesFolder() + "/Other/profile.xml"));

  EXPECT_EQ(manager->ProfileDelete(L"Other"), eOk);
  EXPECT_EQ(names(), (QStringList{"Work", "Kept"}));
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/Other"));
  EXPECT_TRUE(fixed->GetName(CKrString(L"Other")).isEmpty());

  // A folder holding a file of the user's loses only the profile's files.
  writeFile(profilesFolder() + "/Kept/notes.txt", "mine");
  // The folder cannot be removed while a foreign file is in it, and the result says so. The
  // profile still leaves the list, so this failure does not mean that nothing happened.
  EXPECT_EQ(manager->ProfileDelete(L"Kept"), OdResult(CKrProfileManagerImpl::kProfileFileFailed));
  EXPECT_EQ(names(), (QStringList{"Work"}));
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/Kept/profile.xml"));
  EXPECT_FALSE(QFileInfo::exists(profilesFolder() + "/Kept/profile_copy.xml"));
  EXPECT_EQ(readFile(profilesFolder() + "/Kept/notes.txt"), QByteArray("mine"));
}

TEST_F(ProfileOperationsTest, ResetRestoresTheBackupCopy)
{
  CKrProfileImpl* work = addSaved(L"Work", "work");
  CKrProfileImpl* other = addSaved(L"Other", "other");
  work->SetDescription(L"first");
  // The backup copy now holds "first". The later SetDescription calls change only the profiles, so
  // a reset has something to bring back.
  work->SaveToCopy();
  other->SetDescription(L"first");
  other->SaveToCopy();
  manager->ProfileSetCurrent(work);
  work->SetDescription(L"changed");
  other->SetDescription(L"changed");
  EXPECT_EQ(manager->ProfileReset(L"missing"), OdResult(CKrProfileManagerImpl::kNoSuchProfile));

  // Another profile: the current one recomputes its file locations after.
  work->GetSystemFilesImpl()->SetPlotLogFilePath(CKrString());
  reactor.events.clear();
  EXPECT_EQ(manager->ProfileReset(L"OTHER"), eOk);
  // The events repeat the spelling of the caller, "OTHER", while the profile keeps its own name.
  EXPECT_EQ(reactor.events, (Events{"profileWillReset:OTHER", "profileReset:OTHER"}));
  EXPECT_EQ(other->GetDescription(), CKrString(L"first"));
  // The path was emptied just before the reset of the other profile, so a value here proves that
  // the current profile worked out its locations again.
  EXPECT_FALSE(work->GetSystemFiles()->GetPlotLogFilePath().isEmpty());

  reactor.events.clear();
  EXPECT_EQ(manager->ProfileReset(L"WORK"), eOk);
  // Resetting the current profile sends a different pair of events, which lets listeners tell when
  // the settings in use are about to change.
  EXPECT_EQ(reactor.events, (Events{"currentProfileWillBeReset:WORK", "currentProfileReset:WORK"}));
  EXPECT_EQ(work->GetDescription(), CKrString(L"first"));
  EXPECT_EQ(work->GetName(), CKrString(L"Work"));
  EXPECT_EQ(names(), (QStringList{"Work", "Other"}));
}
}
