// The profile manager: look-ups, making a profile current, the save and load
// sequences and the notices of its reactors.
#include "KrProfileManagerFixture.h"

namespace
{
// Records the order of the connected work among the reactors' notices.
class ManagerTest : public ProfilesFixture
{
protected:
  // Counts only the two kinds of Update; the other user interface calls keep the base class
  // behaviour.
  class CountingUI : public CKrProfileUI
  {
  public:
    void Update(bool full) override { full ? ++fullUpdates : ++updates; }
    int fullUpdates = 0;
    int updates = 0;
  };

  // The base SetUp must run first because it creates the manager that the reactor is added to.
  void SetUp() override
  {
    ProfilesFixture::SetUp();
    CKrProfileConnections connections;
    // The connected work writes into the reactor's own event list, so one vector shows whether
    // variables move before or after a given notice.
    connections.loadVariables = [this](CKrSettings* s) { log("loadVariables", s); };
    connections.saveVariables = [this](CKrSettings* s) { log("saveVariables", s); };
    connections.applyPreferences = [this](CKrPreferences&) { reactor.events.push_back("apply"); };
    // Each call hands out a new object owned by the caller.
    connections.createPreferences = [](CKrProfileImpl&) { return std::unique_ptr<CKrPreferences>(new NoPreferences); };
    connections.ui = &ui;
    KrSetProfileConnections(connections);
    // The manager gets a raw pointer. The reactor is a fixture member, so it is still alive when
    // TearDown destroys the manager.
    manager->addReactor(&reactor);
  }

  // Records the step without a profile name, and keeps the store separately so that a test can
  // check whose settings were used.
  void log(const char* what, CKrSettings* settings)
  {
    reactor.events.push_back(what);
    variableStores.push_back(settings);
  }

  // A profile with a menu file of its own, saved into its store.
  CKrProfileImpl* addWithMenu(const CKrString& name, const QString& menu)
  {
    CKrProfileImpl* profile = addProfile(name);
    if (!menu.isEmpty())
    {
      writeFile(menu, "<menu/>");
      profile->GetSystemFilesImpl()->SetMenuFile(CKrString(menu));
    }
    // Writes the menu path to the profile's own store, so the store and the object agree when the
    // profile is loaded later. With an empty menu argument the path is left unset and that state
    // is saved.
    profile->GetSystemFilesImpl()->Save(profile->GetSettingsImpl());
    return profile;
  }

  // Every section accessor returns null, so this object can be created and passed along, but code
  // that uses a section without checking it cannot run against it.
  class NoPreferences : public CKrPreferences
  {
  public:
    CKrPreferencesDisplay* Display() override { return nullptr; }
    CKrPreferencesDrafting* Drafting() override { return nullptr; }
    CKrPreferencesDimensionPalette* DimensionPalette() override { return nullptr; }
    CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() override { return nullptr; }
    CKrPreferencesOpenSave* OpenSave() override { return nullptr; }
    CKrPreferencesOutput* Output() override { return nullptr; }
    CKrPreferencesPlotSettings* PlotSettings() override { return nullptr; }
    CKrPreferencesSelection* Selection() override { return nullptr; }
    CKrPreferencesSystem* System() override { return nullptr; }
    CKrPreferencesUser* User() override { return nullptr; }
    CKrPreferencesEnterpoint* Enterpoint() override { return nullptr; }
    CKrPreferencesMatrixToolbar* MatrixToolbar() override { return nullptr; }
    CKrPreferencesHatch* Hatch() override { return nullptr; }
    CKrPreferencesPackAndGo* PackAndGo() override { return nullptr; }
    CKrPreferencesDwgStandards* StandardCompliantDwg() override { return nullptr; }
    CKrPreferencesDesignResources* DesignResources() override { return nullptr; }
    CKrPreferencesTablet* Tablet() override { return nullptr; }
    CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() override { return nullptr; }
    CKrPreferencesLayerStateManager* LayerStateSettings() override { return nullptr; }
    CKrPreferencesDynamicInputs* DynamicInputs() override { return nullptr; }
  };

  RecordingReactor reactor;
  CountingUI ui;
  // One entry for each loadVariables or saveVariables call, in call order. Stores passed to
  // reactor notices are not included.
  std::vector<CKrSettings*> variableStores;
};

typedef std::vector<std::string> Events;

// The fixed profile can be found by name but is left out of the listing, so three profiles exist
// here and two names are returned.
TEST_F(ManagerTest, LooksUpProfilesWithoutCaseAndNeverListsTheFixedOne)
{
  addFixed();
  CKrProfileImpl* work = addProfile(L"Work");
  addProfile(L"Other");
  EXPECT_EQ(manager->ProfileGet(L"WORK"), work);
  EXPECT_EQ(manager->ProfileGet(L"FiXeD"), manager->ProfileGetFixed());
  EXPECT_EQ(manager->ProfileGet(L"none"), nullptr);
  OdArray<CKrString> names;
  // The old entry shows that the array is replaced and not appended to: with it kept, the size
  // would be 3.
  names.push_back(L"stale");
  EXPECT_EQ(manager->ProfileListNames(names), 2);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], CKrString(L"Work"));
  EXPECT_EQ(names[1], CKrString(L"Other"));
  // An unknown name gives the manager's own error code here, whereas ProfileSetCurrent answers
  // eNotApplicable.
  EXPECT_EQ(manager->ProfileSave(L"none"), OdResult(CKrProfileManagerImpl::kNoSuchProfile));
}

// Walks through three switches: from none to Work, from Work to Other, and from Other to itself.
// Together they fix the full order of saving, loading and notices.
TEST_F(ManagerTest, MakingAProfileCurrentSavesTheOldAndLoadsTheNew)
{
  CKrProfileImpl* work = addProfile(L"Work");
  CKrProfileImpl* other = addProfile(L"Other");
  // A failed look-up must change nothing: no profile becomes current and no notice is sent.
  EXPECT_EQ(manager->ProfileSetCurrent(CKrString(L"none")), eNotApplicable);
  EXPECT_EQ(manager->ProfileGetCurrent(), nullptr);
  EXPECT_TRUE(reactor.events.empty());

  // The first profile made current: nothing saved, no preferences applied.
  EXPECT_EQ(manager->ProfileSetCurrent(CKrString(L"work")), eOk);
  // The request was for "work", yet the notices carry "Work": they use the profile's stored name,
  // not the text passed in.
  EXPECT_EQ(reactor.events, (Events{"loadVariables", "currentProfileWillBeLoaded:Work", "currentProfileLoaded:Work",
                                    "currentProfileChanged:Work"}));
  EXPECT_EQ(variableStores, (std::vector<CKrSettings*>{work->GetSettings()}));

  // Both records are emptied so that the next comparison covers one switch only.
  reactor.events.clear();
  variableStores.clear();
  EXPECT_EQ(manager->ProfileSetCurrent(other), eOk);
  EXPECT_EQ(manager->ProfileGetCurrent(), other);
  // The old profile is saved completely before currentProfileWillChange, which still carries the
  // old name. Variables are loaded ahead of the WillBeLoaded notice, and preferences are applied
  // last, after currentProfileChanged.
  EXPECT_EQ(reactor.events,
            (Events{"saveVariables", "currentProfileWillBeSaved:Work", "currentProfileSaved:Work",
                    "currentProfileWillChange:Work", "loadVariables", "currentProfileWillBeLoaded:Other",
                    "currentProfileLoaded:Other", "currentProfileChanged:Other", "apply"}));
  // The variables are saved to the old profile's store and then loaded from the new one's.
  // Swapping the two would overwrite Other with Work's values.
  EXPECT_EQ(variableStores, (std::vector<CKrSettings*>{work->GetSettings(), other->GetSettings()}));

  // The current profile's own name saves and reloads it.
  reactor.events.clear();
  // There is no shortcut for a profile that is already current: the same nine events appear as in
  // a real switch, with Other on both sides.
  manager->ProfileSetCurrent(CKrString(L"OTHER"));
  EXPECT_EQ(reactor.events,
            (Events{"saveVariables", "currentProfileWillBeSaved:Other", "currentProfileSaved:Other",
                    "currentProfileWillChange:Other", "loadVariables", "currentProfileWillBeLoaded:Other",
                    "currentProfileLoaded:Other", "currentProfileChanged:Other", "apply"}));
}

TEST_F(ManagerTest, NoProfileCurrentSavesTheOldOneOnly)
{
  CKrProfileImpl* work = addProfile(L"Work");
  manager->ProfileSetCurrent(work);
  reactor.events.clear();
  // The cast selects the overload that takes a profile pointer, since ProfileSetCurrent also
  // accepts a name.
  EXPECT_EQ(manager->ProfileSetCurrent(static_cast<CKrProfileImpl*>(nullptr)), eOk);
  EXPECT_EQ(manager->ProfileGetCurrent(), nullptr);
  // The sequence ends at currentProfileWillChange. With no new profile there is nothing to load,
  // no currentProfileChanged and no applying of preferences.
  EXPECT_EQ(reactor.events, (Events{"saveVariables", "currentProfileWillBeSaved:Work", "currentProfileSaved:Work",
                                    "currentProfileWillChange:Work"}));
}

TEST_F(ManagerTest, OnlyADifferentMenuFileRebuildsTheMenus)
{
  const QString menuA = home() + "/menus/a.xml";
  const QString menuB = home() + "/menus/b.xml";
  CKrProfileImpl* first = addWithMenu(L"First", menuA);
  CKrProfileImpl* same = addWithMenu(L"Same", menuA);
  CKrProfileImpl* other = addWithMenu(L"Other", menuB);
  CKrProfileImpl* none = addWithMenu(L"None", QString());
  // These two checks guard the setup: if the menu paths were not held as expected, the counts
  // below would say nothing about menus.
  ASSERT_EQ(first->GetSystemFiles()->GetMenuFile().toQString(), menuA);
  ASSERT_TRUE(none->GetSystemFiles()->GetMenuFile().isEmpty());

  struct Step
  {
    CKrProfileImpl* profile;
    // The running total after the step, not the number of updates caused by that step.
    int fullUpdates;
  };
  // First has no predecessor to differ from, so the total stays 0. Same uses a.xml again, still 0.
  // Other moves to b.xml, giving 1, and choosing it again adds nothing. None has an empty menu
  // path, which differs from b.xml but causes no rebuild, so the total stays 1.
  const Step steps[] = {{first, 0}, {same, 0}, {other, 1}, {other, 1}, {none, 1}};
  for (const Step& step : steps)
  {
    manager->ProfileSetCurrent(step.profile);
    // The message names the profile and its menu because the loop would otherwise not show which
    // step failed.
    EXPECT_EQ(ui.fullUpdates, step.fullUpdates) << step.profile->GetName().ansi_str() << " menu "
                                                 << step.profile->GetSystemFiles()->GetMenuFile().ansi_str();
  }
}

// The variables belong to the current profile. Saving or loading another one must neither touch
// them nor send the currentProfile notices.
TEST_F(ManagerTest, SavingAnotherProfileLeavesTheVariablesAlone)
{
  CKrProfileImpl* work = addProfile(L"Work");
  addProfile(L"Other");
  manager->ProfileSetCurrent(work);
  reactor.events.clear();
  // Other is not current, so only the profile notices appear, and saveVariables is absent.
  EXPECT_EQ(manager->ProfileSave(L"other"), eOk);
  EXPECT_EQ(reactor.events, (Events{"profileWillBeSaved:Other", "profileSaved:Other"}));

  reactor.events.clear();
  // The same call on the current profile saves the variables first and switches to the
  // currentProfile notices.
  manager->ProfileSave(L"Work");
  EXPECT_EQ(reactor.events, (Events{"saveVariables", "currentProfileWillBeSaved:Work", "currentProfileSaved:Work"}));

  reactor.events.clear();
  // Loading a profile directly does not make it current, so neither loadVariables nor
  // currentProfileChanged appears.
  manager->LoadProfile(manager->GetProfile(L"Other"));
  EXPECT_EQ(reactor.events, (Events{"profileWillBeLoaded:Other", "profileLoaded:Other"}));
}

// Flush is called on the profiles themselves, yet the notices still depend on which one the
// manager holds as current: Work saves the variables, Other does not.
TEST_F(ManagerTest, FlushSendsTheSavedNoticesOfItsKind)
{
  CKrProfileImpl* work = addProfile(L"Work");
  CKrProfileImpl* other = addProfile(L"Other");
  manager->ProfileSetCurrent(work);
  reactor.events.clear();
  work->Flush();
  other->Flush();
  EXPECT_EQ(reactor.events, (Events{"saveVariables", "currentProfileWillBeSaved:Work", "currentProfileSaved:Work",
                                    "profileWillBeSaved:Other", "profileSaved:Other"}));
}

TEST_F(ManagerTest, EveryEventReachesItsCallbackOnce)
{
  // SetUp has already added this reactor. If a second addition counted, each callback would arrive
  // twice and the comparisons in the loop would fail.
  manager->addReactor(&reactor);
  RecordingReactor second;
  manager->addReactor(&second);
  manager->removeReactor(&second);
  // Removing a reactor that is no longer registered must be harmless.
  manager->removeReactor(&second);
  CKrSettingsImpl* store = addProfile(L"Work")->GetSettingsImpl();
  // The position in this array is the event number passed to FireEvent, so index 0 is
  // currentProfileChanged and index 13 is profileWillReset. Reordering the entries breaks the test
  // unless the numbers change too.
  const char* const callbacks[] = {
      "currentProfileChanged",     "currentProfileReset",      "currentProfileSaved",       "currentProfileLoaded",
      "currentProfileWillBeReset", "currentProfileWillBeSaved", "currentProfileWillBeLoaded", "currentProfileWillChange",
      "profileReset",              "profileSaved",             "profileLoaded",             "profileWillBeSaved",
      "profileWillBeLoaded",       "profileWillReset"};
  for (int event = 0; event < 14; ++event)
  {
    reactor.events.clear();
    variableStores.clear();
    // The name is passed straight through to the callback: no profile called P exists, only Work.
    EXPECT_EQ(manager->FireEvent(event, L"P", store), eOk);
    Events expected;
    // Event 5 is currentProfileWillBeSaved. Firing it stores the variables before the reactors
    // hear of it, so they find them already in the settings.
    if (event == 5)
      expected.push_back("saveVariables");
    // Event 6 is currentProfileWillBeLoaded, which loads the variables before its notice. The
    // other twelve events only reach their callback.
    if (event == 6)
      expected.push_back("loadVariables");
    expected.push_back(std::string(callbacks[event]) + ":P");
    EXPECT_EQ(reactor.events, expected) << event;
  }
  EXPECT_TRUE(second.events.empty());
  reactor.events.clear();
  // Valid numbers run from 0 to 13, so 14 and -1 are the nearest values outside the range on
  // either side. Both are refused without a notice.
  EXPECT_EQ(manager->FireEvent(14, L"P", store), eNotApplicable);
  EXPECT_EQ(manager->FireEvent(-1, L"P", store), eNotApplicable);
  EXPECT_TRUE(reactor.events.empty());
}

// A profile's folder name can differ from its shown name, so the fixed profile keeps the way back
// from one to the other. It must therefore exist before the other profile is named.
TEST_F(ManagerTest, RenamingAProfileRecordsItsNameInTheFixedProfile)
{
  CKrProfileImpl* fixed = addFixed();
  CKrProfileImpl* work = addProfile(L"A/B");
  // The slash in "A/B" becomes an underscore in the folder name A_B. Looking that up as "a_b"
  // returns the shown name, so this look-up ignores case as well.
  EXPECT_EQ(fixed->GetName(CKrString(L"a_b")), CKrString(L"A/B"));
  EXPECT_EQ(work->GetSettingsImpl()->GetFilePath(), profilesFolder() + "/A_B/profile.xml");
  // Ownership moves to the test: the manager no longer finds the profile, and taken destroys it at
  // the end of the test, before TearDown.
  std::unique_ptr<CKrProfileImpl> taken = manager->TakeProfile(work);
  EXPECT_EQ(taken.get(), work);
  EXPECT_EQ(manager->GetProfile(L"A/B"), nullptr);
}
}

namespace
{
// Each call of the user interface, in order.
class RecordingUI : public CKrProfileUI
{
public:
  void ResetWorkspace(const CKrString& name) override { calls.push_back("ResetWorkspace:" + name.toQString().toStdString()); }
  // This query is not recorded, so calls lists only what was asked of the user interface and not
  // how often it was consulted.
  bool HasCurrentWorkspace() override { return hasWorkspace; }
  void Load(CKrSettingsImpl*) override { calls.push_back("Load"); }
  void Save(CKrSettingsImpl*) override { calls.push_back("Save"); }
  void LoadToolBarLayout(CKrSettingsImpl*, const CKrString&) override { calls.push_back("LoadToolBarLayout"); }
  void SaveToolBarLayout(CKrSettingsImpl*, const CKrString&) override { calls.push_back("SaveToolBarLayout"); }
  void RefreshLayoutRecords() override { calls.push_back("RefreshLayoutRecords"); }
  void SaveState(CKrSettingsImpl*) override { calls.push_back("SaveState"); }
  void RestoreState() override { calls.push_back("RestoreState"); }
  void Update(bool full) override { calls.push_back(full ? "Update:full" : "Update"); }
  void SetCleanScreenState(bool on) override { calls.push_back(on ? "CleanScreen:on" : "CleanScreen:off"); }
  void ActivateDocumentWindow() override { calls.push_back("ActivateDocumentWindow"); }

  // Tests switch this off to see which steps of a load depend on a workspace being present.
  bool hasWorkspace = true;
  std::vector<std::string> calls;
};

class ProfileUITest : public ProfilesFixture
{
protected:
  void SetUp() override
  {
    ProfilesFixture::SetUp();
    CKrProfileConnections connections;
    connections.ui = &ui;
    // Loading and saving push into the same vector, so it shows which stores were used and in what
    // order but not the direction. A test has to know which operation it started.
    connections.loadPreferences = [this](CKrPreferences&, CKrSettings* s) { preferenceStores.push_back(s); };
    connections.savePreferences = [this](CKrPreferences&, CKrSettings* s) { preferenceStores.push_back(s); };
    connections.createPreferences = [](CKrProfileImpl&) {
      return std::unique_ptr<CKrPreferences>(new ManagerTestPreferences);
    };
    KrSetProfileConnections(connections);
  }

  // A stand-alone preferences object with null sections, enough for the load and save callbacks,
  // which record the store and ignore the preferences.
  class ManagerTestPreferences : public CKrPreferences
  {
  public:
    CKrPreferencesDisplay* Display() override { return nullptr; }
    CKrPreferencesDrafting* Drafting() override { return nullptr; }
    CKrPreferencesDimensionPalette* DimensionPalette() override { return nullptr; }
    CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() override { return nullptr; }
    CKrPreferencesOpenSave* OpenSave() override { return nullptr; }
    CKrPreferencesOutput* Output() override { return nullptr; }
    CKrPreferencesPlotSettings* PlotSettings() override { return nullptr; }
    CKrPreferencesSelection* Selection() override { return nullptr; }
    CKrPreferencesSystem* System() override { return nullptr; }
    CKrPreferencesUser* User() override { return nullptr; }
    CKrPreferencesEnterpoint* Enterpoint() override { return nullptr; }
    CKrPreferencesMatrixToolbar* MatrixToolbar() override { return nullptr; }
    CKrPreferencesHatch* Hatch() override { return nullptr; }
    CKrPreferencesPackAndGo* PackAndGo() override { return nullptr; }
    CKrPreferencesDwgStandards* StandardCompliantDwg() override { return nullptr; }
    CKrPreferencesDesignResources* DesignResources() override { return nullptr; }
    CKrPreferencesTablet* Tablet() override { return nullptr; }
    CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() override { return nullptr; }
    CKrPreferencesLayerStateManager* LayerStateSettings() override { return nullptr; }
    CKrPreferencesDynamicInputs* DynamicInputs() override { return nullptr; }
  };

  RecordingUI ui;
  std::vector<CKrSettings*> preferenceStores;
};

// The same profile calls are made on a current and on a non-current profile. Only the current one
// may reach the user interface, while preferences are saved for both.
TEST_F(ProfileUITest, OnlyTheCurrentProfileMovesTheUserInterface)
{
  CKrProfileImpl* work = addProfile(L"Work");
  CKrProfileImpl* other = addProfile(L"Other");
  // Gives the workspace reset a recognisable name in the recorded calls.
  work->SetCurrentWorkspace(L"Drafting");
  work->BeginSave();
  other->BeginSave();
  EXPECT_TRUE(ui.calls.empty());
  // The first save of each also writes its backup copy.
  EXPECT_EQ(preferenceStores, (std::vector<CKrSettings*>{work->GetSettings(), work->GetSettingsCopyImpl(),
                                                         other->GetSettings(), other->GetSettingsCopyImpl()}));

  // Becoming current loads the profile into the user interface. The workspace is reset first, and
  // the state is restored only after the toolbar layout is loaded. Work had no predecessor, so the
  // update is not a full one.
  manager->ProfileSetCurrent(work);
  EXPECT_EQ(ui.calls, (Events{"ResetWorkspace:Drafting", "Load", "LoadToolBarLayout", "RestoreState", "Update"}));

  ui.calls.clear();
  // With 1 as the second argument, the load also refreshes the layout records, between loading the
  // toolbar layout and restoring the state.
  work->Load(work->GetSettingsImpl(), 1);
  EXPECT_EQ(ui.calls, (Events{"ResetWorkspace:Drafting", "Load", "LoadToolBarLayout", "RefreshLayoutRecords",
                              "RestoreState", "Update"}));

  ui.calls.clear();
  // From here on the user interface reports no workspace.
  ui.hasWorkspace = false;
  // Other is not current and adds no call. Work still asks for its workspace, but as none is
  // present afterwards the load goes no further than ResetWorkspace.
  other->BeginLoad(0);
  work->BeginLoad(0);
  EXPECT_EQ(ui.calls, (Events{"ResetWorkspace:Drafting"}));

  ui.calls.clear();
  // Saving does not need a workspace: the flag is still false, yet Work records its three save
  // calls and Other again records none.
  other->BeginSave();
  work->BeginSave();
  EXPECT_EQ(ui.calls, (Events{"SaveState", "Save", "SaveToolBarLayout"}));

  ui.calls.clear();
  work->Reset();
  // Only the two ends of the reset are fixed: clean screen is switched off before anything else,
  // and the document window is activated last. The calls between them may change without failing
  // this test.
  EXPECT_EQ(ui.calls.front(), "CleanScreen:off");
  EXPECT_EQ(ui.calls.back(), "ActivateDocumentWindow");
}
}
