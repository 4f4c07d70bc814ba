// The preferences that act on the running program: the display setters and
// Apply, the output line limit, the top-level window mode kept in the fixed
// profile, and the page setup chosen by the active drawing's layout.
#include "PrefsFakes.h"
#include "TestKrDatabase.h"

#include <preferences/KrPreferencesImpl.h>
#include <settings/KrSettingsImpl.h>

#include <kit/DbHostAppServices.h>
#include <kit/DbLayout.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The order of the members matters. The scope takes the address of hub and the two references
// point into members declared before them, so hub is built first and destroyed last. display is
// the container's own object, so a call through it and one through preferences.Display() change
// the same values.
class RunningProgram : public ::testing::Test
{
protected:
  FakeHub hub;
  HubScope scope{&hub};
  CKrPreferencesImpl preferences;
  CKrPreferencesDisplayImpl& display = preferences.DisplayImpl();
  FakeMainFrame& frame = hub.m_frame;
};
}

// The fakes append every call to a list, so the expected lists check the values passed and also
// that each setter reached each window exactly once.
TEST_F(RunningProgram, LayoutTabsAndScrollBarsReachEveryOpenDrawing)
{
  FakeDocument& first = hub.m_documents.Open();
  FakeDocument& second = hub.m_documents.Open();

  display.SetDisplayLayoutTabs(false);
  display.SetDisplayScrollBars(true);
  for (FakeDocument* document : {&first, &second})
  {
    EXPECT_EQ(document->m_window.m_tabBar, std::vector<bool>{false});
    EXPECT_EQ(document->m_window.m_scrollBars, std::vector<bool>{true});
  }
  // The status bar's layout buttons stand in for the hidden tabs.
  EXPECT_EQ(frame.m_bar.m_layoutButtons, std::vector<bool>{true});

  display.SetDisplayLayoutTabs(true);
  EXPECT_EQ(first.m_window.m_tabBar, (std::vector<bool>{false, true}));
  EXPECT_EQ(frame.m_bar.m_layoutButtons, (std::vector<bool>{true, false}));
  EXPECT_TRUE(display.GetDisplayLayoutTabs());
  EXPECT_TRUE(display.GetDisplayScrollBars());
}

TEST_F(RunningProgram, WithoutDrawingsOrStatusBarTheFlagsAreOnlyStored)
{
  frame.m_hasStatusBar = false;
  display.SetDisplayLayoutTabs(false);
  display.SetDisplayScrollBars(true);
  EXPECT_FALSE(display.GetDisplayLayoutTabs());
  EXPECT_TRUE(display.GetDisplayScrollBars());

  // The status bar is back and now the main frame is gone, so an empty record shows that the
  // setter stopped at the missing frame.
  frame.m_hasStatusBar = true;
  hub.m_hasMainFrame = false;
  display.SetDisplayLayoutTabs(true);
  EXPECT_TRUE(frame.m_bar.m_layoutButtons.empty());
}

TEST_F(RunningProgram, TheCommandWindowIsRestyledOnlyOnAChange)
{
  // Each row gives the number of restyles one setter call must cause. Size 10, "Courier" and
  // background 0 are the constructor's values and count as no change. Fonts are compared with
  // regard to case, so "courier" is a new font. A colour the command window does not use causes no
  // restyle.
  const struct
  {
    const char* name;
    std::function<void(CKrPreferencesDisplay&)> set;
    int restyled;
  } cases[] = {
      {"same size", [](CKrPreferencesDisplay& d) { d.SetTextFontSize(10); }, 0},
      {"new size", [](CKrPreferencesDisplay& d) { d.SetTextFontSize(12); }, 1},
      {"same font", [](CKrPreferencesDisplay& d) { d.SetTextFont(CKrString("Courier")); }, 0},
      {"new font", [](CKrPreferencesDisplay& d) { d.SetTextFont(CKrString("courier")); }, 1},
      {"same background", [](CKrPreferencesDisplay& d) { d.SetTextWinBackgrndColor(0); }, 0},
      {"new background", [](CKrPreferencesDisplay& d) { d.SetTextWinBackgrndColor(0xFFFFFF); }, 1},
      {"new text colour", [](CKrPreferencesDisplay& d) { d.SetTextWinTextColor(0x00FF00); }, 1},
      {"other colour", [](CKrPreferencesDisplay& d) { d.SetModelCrosshairColor(0x00FF00); }, 0},
  };
  for (const auto& c : cases)
  {
    // A new object for each row, so that every case starts from the constructor's values and not
    // from what the row before it set.
    CKrPreferencesDisplayImpl fresh;
    frame.m_restyled = 0;
    c.set(fresh);
    EXPECT_EQ(frame.m_restyled, c.restyled) << c.name;
  }

  // Before the main window exists the values are only stored.
  hub.m_hasMainFrame = false;
  frame.m_restyled = 0;
  display.SetTextFontSize(14);
  EXPECT_EQ(frame.m_restyled, 0);
  EXPECT_EQ(display.GetTextFontSize(), 14);
}

TEST_F(RunningProgram, LargeButtonsRefreshTheToolbarsOncePerChange)
{
  display.SetUseLargeToolbarsButtons(true);
  // The same value again is no change, so the count stays at 1.
  display.SetUseLargeToolbarsButtons(true);
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 1);
  display.SetUseLargeToolbarsButtons(false);
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 2);

  // Icon sizes wait for their apply call.
  display.SetLargeToolbarsIconSize(32);
  display.SetSmallToolbarsIconSize(16);
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 2);
  display.ApplyLargeToolbarsIconSize();
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 3);
  EXPECT_EQ(display.GetLargeToolbarsIconSize(), 32);

  hub.m_hasMainFrame = false;
  // The flag was false, so this is a real change that would refresh if there were a main frame. It
  // is stored all the same, while the count stays at 3.
  display.SetUseLargeToolbarsButtons(true);
  display.ApplySmallToolbarsIconSize();
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 3);
  EXPECT_TRUE(display.GetUseLargeToolbarsButtons());
}

// The stored 5 already reads as true, so setting true is no change: no refresh, and the save keeps
// the 5. TrueColorImages differs here, as its setter turns a stored 5 into 1.
TEST_F(RunningProgram, ALargeButtonsFlagThatReadsTheSameIsKeptAsStored)
{
  QTemporaryDir dir;
  auto store = std::make_unique<CKrSettingsImpl>(QSettings::UserScope, CKrString(dir.filePath("p.xml")), false);
  store->Write<int>("preferences_display", "UseLargeToolbarsButtons", 5);
  preferences.Load(store.get());
  display.SetUseLargeToolbarsButtons(true);
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 0);
  preferences.Save(store.get());
  EXPECT_EQ(store->Read<int>("preferences_display", "UseLargeToolbarsButtons"), 5);
}

// Apply refreshes both without any value having changed, and does nothing when there is no main
// frame.
TEST_F(RunningProgram, ApplyRefreshesTheToolbarsAndTheCommandWindow)
{
  preferences.Apply();
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 1);
  EXPECT_EQ(frame.m_restyled, 1);

  hub.m_hasMainFrame = false;
  preferences.Apply();
  EXPECT_EQ(hub.m_ui.m_toolbarRefreshes, 1);
  EXPECT_EQ(frame.m_restyled, 1);
}

TEST_F(RunningProgram, TheOutputLineLimitReachesEveryOpenDrawing)
{
  FakeDocument* documents[] = {&hub.m_documents.Open(), &hub.m_documents.Open(), &hub.m_documents.Open()};
  preferences.System()->SetOutputMaxLineCount(250);
  EXPECT_EQ(preferences.System()->GetOutputMaxLineCount(), 250);
  // The limit ends up as the block count of each drawing's output, besides being stored in the
  // preferences.
  for (FakeDocument* document : documents)
    EXPECT_EQ(document->m_output.maximumBlockCount(), 250);
}

// No hub is registered in this test, so every setter has to manage without documents, frame or
// profiles. The plain values are stored. The top-level mode has no profile to go to and stays
// false, and the page setup falls back to model space.
TEST(NoHub, SettersOnlyStore)
{
  CKrPreferencesImpl preferences;
  preferences.System()->SetOutputMaxLineCount(7);
  preferences.Display()->SetDisplayLayoutTabs(false);
  preferences.Display()->SetTextFont(CKrString("Mono"));
  preferences.Display()->SetUseLargeToolbarsButtons(true);
  preferences.Apply();
  preferences.System()->SetTopLevelMode(true);
  EXPECT_EQ(preferences.System()->GetOutputMaxLineCount(), 7);
  EXPECT_FALSE(preferences.Display()->GetDisplayLayoutTabs());
  EXPECT_FALSE(preferences.System()->GetTopLevelMode());
  EXPECT_EQ(preferences.PlotSettings(), &preferences.ModelSpacePlotSettings());
}

namespace
{
// Adds two profiles, each over its own settings file. The directory comes before the stores, whose
// initialisers use its path, and the stores come before the profiles that hold plain pointers to
// them.
class TopLevelMode : public RunningProgram
{
protected:
  void SetUp() override
  {
    hub.m_profiles.m_fixed = &fixedProfile;
    hub.m_profiles.m_current = &currentProfile;
  }
  std::unique_ptr<CKrSettingsImpl> store(const char* name)
  {
    return std::make_unique<CKrSettingsImpl>(QSettings::UserScope, CKrString(dir.filePath(name)), false);
  }

  QTemporaryDir dir;
  std::unique_ptr<CKrSettingsImpl> fixed = store("profile_fixed.xml");
  std::unique_ptr<CKrSettingsImpl> current = store("profile.xml");
  FakeProfile fixedProfile{fixed.get()};
  FakeProfile currentProfile{current.get()};
  CKrPreferencesSystem& system = *preferences.System();
};
}

// The first read finds no mode in the fixed profile, takes the 1 from the current one, writes it
// as "top_mode" in the fixed profile and removes the old key. So the getter can change both
// stores.
TEST_F(TopLevelMode, AnOldPerProfileValueMovesToTheFixedProfile)
{
  current->Write<int>("preferences_system", "TopLevelMode", 1);
  EXPECT_TRUE(system.GetTopLevelMode());
  EXPECT_FALSE(current->HasKey("preferences_system", "TopLevelMode"));
  EXPECT_EQ(fixed->Read<int>("mac_ui", "top_mode"), 1);

  // From now on the fixed profile answers.
  current->Write<int>("preferences_system", "TopLevelMode", 0);
  EXPECT_TRUE(system.GetTopLevelMode());
  EXPECT_TRUE(current->HasKey("preferences_system", "TopLevelMode"));
}

// The setter writes "top_mode_next" while the getter goes on reading "top_mode", so the mode does
// not change under the running program. Turning it off again overwrites the waiting value with 0
// and does not remove the key.
TEST_F(TopLevelMode, ANewModeWaitsForTheFixedProfileToBeSaved)
{
  fixed->Write<int>("mac_ui", "top_mode", 0);
  system.SetTopLevelMode(true);
  EXPECT_FALSE(system.GetTopLevelMode());
  EXPECT_EQ(fixed->Read<int>("mac_ui", "top_mode_next"), 1);
  EXPECT_EQ(fixed->GetType("mac_ui", "top_mode_next"), CKrSettings::kValueInt32);
  system.SetTopLevelMode(false);
  EXPECT_EQ(fixed->Read<int>("mac_ui", "top_mode_next"), 0);
}

TEST_F(TopLevelMode, WithoutEitherKeyItIsOffAndNoStoreChanges)
{
  // Gives the current profile the group but not the key, so the getter has to test for the key
  // itself. With nothing to move, it must not create anything in either store.
  current->Write<int>("preferences_system", "MaxArray", 5);
  EXPECT_FALSE(system.GetTopLevelMode());
  EXPECT_TRUE(fixed->IsEmpty());
  EXPECT_FALSE(current->HasGroup("mac_ui"));
  EXPECT_EQ(current->Read<int>("preferences_system", "MaxArray"), 5);
}

TEST_F(TopLevelMode, AStoredTextIsReadAsANumber)
{
  fixed->Write<QString>("mac_ui", "top_mode", "1");
  EXPECT_TRUE(system.GetTopLevelMode());
  // Text that is no number counts as 0, so the word "on" means off.
  fixed->Write<QString>("mac_ui", "top_mode", "on");
  EXPECT_FALSE(system.GetTopLevelMode());
}

namespace
{
// Attaching takes over the reference the new object starts with; adding another would keep the
// database from ever being freed.
OdRxObjectPtr makeTestDatabase() { return OdRxObjectPtr(new TestKrDatabase, kOdRxObjAttach); }

// Host services whose drawings are of the system's database class.
class TestHostServices : public OdDbHostAppServices
{
public:
  OdRxClass* databaseClass() const override { return m_class; }
  OdRxClass* m_class = nullptr;
};

// Registers a database class of its own, so that the host services create drawings that are also
// CKrDatabase objects and can be given to the fake documents.
class ActiveLayout : public RunningProgram
{
protected:
  void SetUp() override
  {
    // Must come first, since the test class is registered as a child of CKrDatabase::desc().
    CKrDatabase::rxInit();
    services.m_class = newOdRxClass(L"CKrTestDatabase", CKrDatabase::desc(), &makeTestDatabase);
  }
  void TearDown() override
  {
    // The drawings have to be released while their class still exists; the class goes next, and
    // its parent is unregistered last.
    hub.m_documents.m_documents.clear();
    deleteOdRxClass(services.m_class);
    CKrDatabase::rxUninit();
  }
  // A new drawing with the model and one sheet.
  OdSmartPtr<CKrDatabase> newDrawing()
  {
    OdDbDatabasePtr database = services.createDatabase(true);
    // The cast gives null if the services made another kind of database, which the ASSERT in the
    // test catches. The returned pointer adds its own reference, so the drawing outlives the local
    // one.
    return OdSmartPtr<CKrDatabase>(dynamic_cast<CKrDatabase*>(database.get()));
  }

  // Lives inside the fixture and is not deleted by reference counting.
  OdStaticRxObject<TestHostServices> services;
};
}

TEST_F(ActiveLayout, PlotSettingsFollowTheActiveDrawingsLayout)
{
  OdSmartPtr<CKrDatabase> database = newDrawing();
  ASSERT_FALSE(database.isNull());
  hub.m_documents.Open().SetDatabase(database);

  database->setCurrentLayout(L"Layout1");
  // Compares addresses: the caller gets the container's own page setup and not a copy, so changes
  // made through it reach the preferences.
  EXPECT_EQ(preferences.PlotSettings(), &preferences.PaperSpacePlotSettings());
  database->setCurrentLayout(L"Model");
  EXPECT_EQ(preferences.PlotSettings(), &preferences.ModelSpacePlotSettings());

  // An active document without a drawing, and one whose drawing has no layouts.
  hub.m_documents.Open();
  EXPECT_EQ(preferences.PlotSettings(), &preferences.ModelSpacePlotSettings());
  // Made directly and not by the host services, so it has none of the layouts that
  // createDatabase(true) sets up. Model space is the answer when no layout can be asked.
  OdSmartPtr<TestKrDatabase> bare(new TestKrDatabase, kOdRxObjAttach);
  hub.m_documents.Open().SetDatabase(bare);
  EXPECT_EQ(preferences.PlotSettings(), &preferences.ModelSpacePlotSettings());
}
