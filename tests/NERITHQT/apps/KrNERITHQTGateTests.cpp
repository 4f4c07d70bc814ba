/*
 * Checks that the gate singleton passes calls on to the menu, UI root or document it should reach.
 * The fakes override what these calls need and record the arguments they get. The tests that need
 * a hub call the gate before a HubScope exists, then put the fakes in place step by step and
 * compare the records.
 */
#include "AppsFakes.h"
#include "NullProfiles.h"
#include "NullUI.h"
#include "NullUserIO.h"

#include <kernel/KrResultCodes.h>

#include <apps/KrNERITHQTGateImpl.h>


#include <kit/DbEntity.h>

#include <gtest/gtest.h>

namespace
{
// The two sizes differ, so a gate that swapped columns and rows would fail.
class ImageMenu : public NullUIImageItem
{
public:
  int GetColumns() const override { return 4; }
  int GetRows() const override { return 3; }
};

class UI : public NullUI
{
public:
  void RestoreCurrentWorkspace() override { m_log.push_back("restore"); }
  // A null store gets its own log text, so the final "save" proves that the profile's settings
  // were passed.
  void SaveState(CKrSettings* settings) override { m_log.push_back(settings ? "save" : "save without store"); }
  std::vector<std::string> m_log;
};

class UserIO : public NullUserIO
{
public:
  // Reference counting does nothing here, because the tests keep this object on the stack.
  void addRef() override {}
  void release() override {}
  int GetNoteEditor(OdSmartPtr<OdDbEntity>&, int a, int b, const CKrString& prompt, std::vector<CKrTracker*>* trackers,
                    const OdGePlane*, bool flag) override
  {
    // Joins the arguments into one string: 1, 2, "Text", a tracker list and true give "1 2 Text
    // trackers flag", so one comparison finds a lost or swapped argument.
    m_call = std::to_string(a) + " " + std::to_string(b) + " " + narrow(prompt) + (trackers ? " trackers" : "") +
             (flag ? " flag" : "");
    return kKrResultNormal;
  }
  std::string m_call;
};

class InputDocument : public FakeDocument
{
public:
  CKrUserIO* GetKrUserIO() override { return m_pUserIO; }
  CKrUserIO* m_pUserIO = nullptr;
};

class Profile : public NullProfile
{
public:
  CKrString GetName() const override { return L"p"; }
  CKrSettings* GetSettings() override { return &m_settings; }
  CKrString ResolveAlias(const CKrString& name) const override { return name; }
  FakeSettings m_settings;
};

class Profiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return m_pCurrent; }
  CKrProfile* m_pCurrent = nullptr;
};

class GateHub : public FakeHub
{
public:
  CKrProfileManager* GetKrProfileManager() override { return &m_profiles; }
  Profiles m_profiles;
};

TEST(KrNERITHQTGate, RegisteredBeforeMain)
{
  // The test registers nothing itself, so the pointer must have been set before it started.
  EXPECT_EQ(GetKrNERITHQTGate(), &CKrNERITHQTGateImpl::Instance());
}

TEST(KrNERITHQTGate, ImageMenuGeometry)
{
  CKrNERITHQTGateImpl& gate = CKrNERITHQTGateImpl::Instance();
  ImageMenu menu;
  EXPECT_EQ(gate.GetImageMenuColumns(&menu), 4);
  EXPECT_EQ(gate.GetImageMenuRows(&menu), 3);
  EXPECT_EQ(gate.GetImageMenuColumns(nullptr), 0);
  EXPECT_EQ(gate.GetImageMenuRows(nullptr), 0);
}

TEST(KrNERITHQTGate, WorkspaceCallsReachTheUIRoot)
{
  CKrNERITHQTGateImpl& gate = CKrNERITHQTGateImpl::Instance();
  // No HubScope is in force yet; both calls must return without a UI root to talk to.
  gate.RestoreCurrentWorkspace();
  gate.SaveState();
  GateHub hub;
  HubScope scope(&hub);
  UI ui;
  hub.m_pUI = &ui;
  // The UI is reachable now but the current profile is null, so the save has to be skipped, not
  // sent on with a null store.
  gate.SaveState();
  EXPECT_TRUE(ui.m_log.empty()) << "no current profile, no store";
  Profile profile;
  hub.m_profiles.m_pCurrent = &profile;
  gate.RestoreCurrentWorkspace();
  gate.SaveState();
  EXPECT_EQ(ui.m_log, (std::vector<std::string>{"restore", "save"}));
}

TEST(KrNERITHQTGate, TheNoteEditorIsTheDocumentsOwn)
{
  CKrNERITHQTGateImpl& gate = CKrNERITHQTGateImpl::Instance();
  OdSmartPtr<OdDbEntity> note;
  EXPECT_EQ(gate.GetNoteEditor(nullptr, note, 1, 2, L"Text", nullptr, nullptr, true), kKrResultError);
  FakeHub hub;
  HubScope scope(&hub);
  UserIO userIO;
  InputDocument document;
  document.m_pUserIO = &userIO;
  hub.m_documents.m_pActive = &document;
  std::vector<CKrTracker*> trackers;
  // The first argument is null in both calls; this one succeeds because the gate finds the hub's
  // active document and asks its user IO.
  EXPECT_EQ(gate.GetNoteEditor(nullptr, note, 1, 2, L"Text", &trackers, nullptr, true), kKrResultNormal);
  EXPECT_EQ(userIO.m_call, "1 2 Text trackers flag");
}
}
