// Fakes for the preference tests: a hub with a main window, status bar, UI
// customisation, open drawings and profiles, each recording what the
// preference groups ask of it.
#pragma once

#include "KrInterfaceStubs.h"
#include "NullUI.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>

#include <QTextDocument>

#include <memory>
#include <vector>

// Lets preference code run against a hub whose parts tests can inspect and switch. FakeHub holds
// the main frame, document manager, UI and profile manager by value and hands out their addresses,
// so code under test reaches the same objects that the test reads through the public fields. Calls
// of interest leave a trace: shown or hidden states are appended to vectors in call order, and
// refreshes raise counters. Flags on the hub and the frame make the main window or the status bar
// disappear, and documents exist only after Open has been called. The remaining overrides are
// inert and return null, zero, a default value or eNotApplicable.
class FakeDocumentWindow : public CKrDocumentWindow
{
public:
  void setCurrentFile(const CKrString&, bool) override {}
  // Appending, not overwriting, lets a test check both how often the call came and with which
  // values: show, then hide leaves {true, false}, and an empty vector means it was not called.
  void ShowScrollBars(bool show) override { m_scrollBars.push_back(show); }
  void ShowTabBar(bool show) override { m_tabBar.push_back(show); }

  std::vector<bool> m_scrollBars;
  std::vector<bool> m_tabBar;
};

class FakeDocument : public NullDocument
{
public:
  // The window is a member, so this is never null and the pointer is good for as long as the
  // document lives. A test reads the same object through m_window.
  CKrDocumentWindow* GetKrDocumentWindow() override { return &m_window; }
  QTextDocument* GetOutputContent() override { return &m_output; }
  // Writes the database pointer that the document inherits, as no field of that name is declared
  // here. The smart pointer shares ownership, so the database stays alive at least as long as the
  // document holds it.
  void SetDatabase(OdSmartPtr<CKrDatabase> database) { m_pKrDatabase = database; }

  FakeDocumentWindow m_window;
  QTextDocument m_output;
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  // Each new document is open; the last one is active.
  FakeDocument& Open()
  {
    // OdStaticRxObject ignores reference counting, so smart pointers taken on the document do not
    // delete it and the unique_ptr stays its sole owner. The reference returned below remains
    // valid when the vector grows, because only the owning pointers move and the document itself
    // stays put.
    m_documents.emplace_back(new OdStaticRxObject<FakeDocument>);
    return *m_documents.back();
  }
  // After two calls of Open the second document is active while index 0 still gives the first.
  // Without any, the result is null, which exercises the path with no drawing open.
  CKrDocument* GetActiveDocument() override { return m_documents.empty() ? nullptr : m_documents.back().get(); }
  OdUInt16 GetDocumentCount() override { return OdUInt16(m_documents.size()); }
  CKrDocument* GetDocumentByIndex(OdUInt16 index) override
  {
    // An index past the end gives null instead of reading outside the vector: with two documents,
    // 0 and 1 answer and 2 does not.
    return index < m_documents.size() ? m_documents[index].get() : nullptr;
  }

  std::vector<std::unique_ptr<OdStaticRxObject<FakeDocument>>> m_documents;
};

class FakeStatusBar : public CKrStatusBar
{
public:
  void StartProgressor(const CKrString&) override {}
  void StopProgressor() override {}
  void MeterProgress(double) override {}
  CKrString GetText(bool) const override { return {}; }
  void SetText(const CKrString&, bool) override {}
  void RefreshCoords(const OdGePoint3d&, bool, const OdGePoint3d*) override {}
  QWidget* GetQWidget() override { return nullptr; }
  WId GetWindowHandle() const override { return 0; }
  // The only call of the status bar that is recorded; texts, progress and coordinates are
  // discarded.
  void ShowLayoutButtons(bool show) override { m_layoutButtons.push_back(show); }

  std::vector<bool> m_layoutButtons;
};

class FakeMainFrame : public CKrMainFrame
{
public:
  // Clearing m_hasStatusBar makes the bar unreachable for callers, yet m_bar still exists, so a
  // test can check that its record stayed empty.
  CKrStatusBar* GetStatusBar() override { return m_hasStatusBar ? &m_bar : nullptr; }
  QMenuBar* GetMenuBar() override { return nullptr; }
  WId GetWindowHandle() const override { return 0; }
  QWidget* GetQWidget() override { return nullptr; }
  QWidget* GetWorkspace() override { return nullptr; }
  QWidget* GetCommandLine() override { return nullptr; }
  WId GetCommandLineWindowHandle() override { return 0; }
  WId GetCommandHistoryWindowHandle() override { return 0; }
  QScrollBar* GetHorizontalScroller() override { return nullptr; }
  QScrollBar* GetVerticalScroller() override { return nullptr; }
  CKrString GetInput() const override { return {}; }
  void SetInput(const CKrString&) override {}
  void ShowPropertiesWindow(bool) override {}
  void ShowCommandWindow(bool) override {}
  void ShowMatrixToolbarWindow(bool) override {}
  bool IsTextWindowVisible() const override { return false; }
  void ClearCommandWindow() override {}
  void ShowTextWindow(bool) override {}
  // The widget is neither stored nor given a parent, so it remains the caller's to delete, and the
  // null result means there is no dock around it.
  QWidget* AddDockableWidget(QWidget*, int, int, const CKrString&, const CKrString&, int, int, int, int, int, int,
                             bool, bool) override
  {
    return nullptr;
  }
  void RemoveDockableWidget(QWidget*) override {}
  int GetCommandWindowInfo(CKrCommandWindowInfo&) const override { return 0; }
  void hideApplicationWindows(bool) override {}
  void SetTitleSuffix(const CKrString&) override {}
  CKrToolBars* GetToolBars() override { return nullptr; }
  // Counts requests to restyle the command window, so a test can tell one refresh for a whole
  // group of changes from one for each change.
  void UpdateCommandWindowPreferences() override { ++m_restyled; }

  FakeStatusBar m_bar;
  bool m_hasStatusBar = true;
  int m_restyled = 0;
};

// Adds to the inert base the one method whose calls matter here. The count starts at zero with
// each FakeHub, because the hub holds its UI by value.
class FakeUI : public NullUI
{
public:
  void UpdateToolbarsInternals() override { ++m_toolbarRefreshes; }
  int m_toolbarRefreshes = 0;
};

class FakeProfile : public CKrProfile
{
public:
  // Borrows the settings: they are not deleted here, must outlive the profile, and may be null, in
  // which case GetSettings returns null.
  explicit FakeProfile(CKrSettings* settings) : m_settings(settings) {}
  CKrString GetName() const override { return {}; }
  CKrString GetDescription() const override { return {}; }
  CKrSettings* GetSettings() override { return m_settings; }
  CKrProfileStorage* GetStorage(bool) override { return nullptr; }
  CKrSystemFiles* GetSystemFiles() override { return nullptr; }
  CKrRecentFiles* GetRecentFiles() override { return nullptr; }
  // Returns the name unchanged, so an alias resolves to itself.
  CKrString ResolveAlias(const CKrString& name) const override { return name; }
  void LoadAliases() override {}
  CKrPreferences* GetPreferences() override { return nullptr; }
  void Flush() override {}

  CKrSettings* m_settings;
};

class FakeProfileManager : public CKrProfileManager
{
public:
  OdResult ProfileRegistryKey(CKrString&, const CKrString&) override { return eNotApplicable; }
  // Reports zero names and leaves the array as the caller passed it, so entries already in it
  // survive.
  int ProfileListNames(OdArray<CKrString>&) override { return 0; }
  OdResult ProfileExport(const CKrString&, const CKrString&) override { return eNotApplicable; }
  OdResult ProfileImport(const CKrString&, const CKrString&, const CKrString&, bool) override
  {
    return eNotApplicable;
  }
  OdResult ProfileDelete(const CKrString&) override { return eNotApplicable; }
  OdResult ProfileReset(const CKrString&) override { return eNotApplicable; }
  OdResult ProfileSetCurrent(const CKrString&) override { return eNotApplicable; }
  // Tests choose the answer by assigning m_current. ProfileSetCurrent does not change it, and
  // ProfileGet finds nothing by name even when a current profile is set.
  CKrProfile* ProfileGetCurrent() override { return m_current; }
  CKrProfile* ProfileGetFixed() override { return m_fixed; }
  CKrProfile* ProfileGet(const CKrString&) override { return nullptr; }
  OdResult ProfileCopy(const CKrString&, const CKrString&, const CKrString&) override { return eNotApplicable; }
  OdResult ProfileRename(const CKrString&, const CKrString&, const CKrString&) override { return eNotApplicable; }
  OdResult ProfileSave(const CKrString&) override { return eNotApplicable; }
  void addReactor(CKrProfileManagerReactor*) override {}
  void removeReactor(CKrProfileManagerReactor*) override {}

  // Both are borrowed pointers that start as null, so code under test meets a hub without profiles
  // until a test assigns them. The assigned profile has to live until the last call that may use
  // it.
  CKrProfile* m_current = nullptr;
  CKrProfile* m_fixed = nullptr;
};

class FakeHub : public NullSystemServices
{
public:
  // With m_hasMainFrame cleared, callers find no main window and therefore no status bar either,
  // whatever m_hasStatusBar says.
  CKrMainFrame* GetMainFrame() override { return m_hasMainFrame ? &m_frame : nullptr; }
  CKrDocumentManager* GetKrDocumentManager() override { return &m_documents; }
  CKrUI* GetKrUI() override { return &m_ui; }
  CKrProfileManager* GetKrProfileManager() override { return &m_profiles; }

  FakeMainFrame m_frame;
  bool m_hasMainFrame = true;
  // Opened documents belong to this member and are destroyed with the hub, so references from Open
  // must not be used after it.
  FakeDocumentManager m_documents;
  FakeUI m_ui;
  FakeProfileManager m_profiles;
};

