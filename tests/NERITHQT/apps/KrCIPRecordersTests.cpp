/*
 * Checks the recorders that collect usage records for the CIP service: exceptions, loaded plug-ins
 * and the layout of the user interface. A recorder is added to a FakeCIP, tells it about a new
 * record, which m_changes counts, and hands its records over when writeAll runs, so that a second
 * writeAll gives an empty root. The exception recorder is shared between tests, which therefore
 * detach it from their local service at the end. For the layout, small fakes of toolbars and
 * dockable windows form one workspace.
 */
#include "AppsFakes.h"
#include "NullUI.h"

#include <apps/KrAppInfoImpl.h>
#include <apps/KrCIPRecorders.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(KrCIPExceptionRecorder, NullWithoutTheService)
{
  // No CIPScope is active here, so there is no service to join.
  EXPECT_EQ(GetCIPExceptionRecorder(), nullptr);
}

TEST(KrCIPExceptionRecorder, RecordsAreWrittenOnceBesidePluginRecords)
{
  FakeCIP cip;
  CIPScope scope(&cip);
  FakeDocument document;
  CKrCIPExceptionRecorder* recorder = GetCIPExceptionRecorder();
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(GetCIPExceptionRecorder(), recorder);
  EXPECT_EQ(cip.m_recorders, std::vector<CKrCIPRecorder*>{recorder}) << "added to the service once";

  CKrCIPPluginRecorder plugins;
  // Without this call the plug-in recorder ignores OnPluginLoaded. The exception recorder is used
  // here without such a call.
  plugins.StartRecording();
  cip.AddRecorder(&plugins);
  // The record is never loaded. The recorder takes just its name and type.
  CKrAppInfoImpl app(L"/m/tool.tx");
  recorder->RecordException(&document, L"LINE", L"eInvalidInput");
  plugins.OnPluginLoaded(&app);
  // A null plug-in is ignored and does not count as a change.
  plugins.OnPluginLoaded(nullptr);
  // With no document the drawing is written as "none". The error text holds characters that have a
  // meaning in XML.
  recorder->RecordException(nullptr, L"CIRCLE", L"<bad & worse>");
  // LINE, the plug-in and CIRCLE.
  EXPECT_EQ(cip.m_changes, 3);

  // The output goes by recorder, not by time: both exceptions come first, though the plug-in was
  // loaded between them. In the text "<" and "&" are escaped, while ">" is left as it is.
  EXPECT_EQ(cip.writeAll(),
            "<records><exception><drawing>drawing-1</drawing><command>LINE</command><error>eInvalidInput</error>"
            "</exception><exception><drawing>none</drawing><command>CIRCLE</command>"
            "<error>&lt;bad &amp; worse></error></exception>"
            "<plugin><filename>TOOL.TX</filename><type>TX</type></plugin></records>");
  EXPECT_EQ(cip.writeAll(), "<records/>");
  cip.RemoveRecorder(&plugins);
  cip.RemoveRecorder(recorder);
  // The recorder lives longer than the local service, so it must not keep a pointer to it.
  recorder->SetRegisteredWith(nullptr);
}

TEST(KrCIPExceptionRecorder, JoinsAServiceThatReplacedTheFirst)
{
  FakeCIP first;
  {
    CIPScope scope(&first);
    ASSERT_NE(GetCIPExceptionRecorder(), nullptr);
    EXPECT_EQ(first.m_recorders.size(), 1u);
  }
  // The first service is still alive here, so the two cannot share an address and the recorder can
  // tell them apart.
  FakeCIP second;
  CIPScope scope(&second);
  CKrCIPExceptionRecorder* recorder = GetCIPExceptionRecorder();
  // The recorder joined the first service earlier. It must notice the change and register again,
  // or its records would miss the current service.
  EXPECT_EQ(second.m_recorders, std::vector<CKrCIPRecorder*>{recorder});
  second.RemoveRecorder(recorder);
  recorder->SetRegisteredWith(nullptr);
}

TEST(KrCIPPluginRecorder, RecordsOnlyWhileStarted)
{
  FakeCIP cip;
  CIPScope scope(&cip);
  CKrCIPPluginRecorder recorder;
  cip.AddRecorder(&recorder);
  CKrAppInfoImpl app(L"a.lsp");
  // One load is reported before the start and one after the stop. Neither may be kept for later or
  // counted as a change.
  recorder.OnPluginLoaded(&app);
  recorder.StartRecording();
  recorder.StopRecording();
  recorder.OnPluginLoaded(&app);
  EXPECT_EQ(cip.writeAll(), "<records/>");
  EXPECT_EQ(cip.m_changes, 0);
}

// ---------------------------------------------------------------------------
// The user-interface layout

class Toolbar : public NullUIToolbarItem
{
public:
  explicit Toolbar(const wchar_t* uid) : m_uid(uid) {}
  // Returns a reference, so the text has to live in the object.
  const CKrString& GetUID() const override { return m_uid; }
  CKrString m_uid;
};

class Toolbars : public NullUIToolbarItemCollection
{
public:
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  // The index is not checked; callers must stay below GetCount.
  CKrUIToolbarItem* GetItem(unsigned int index) const override { return m_items[index]; }
  // Not owned. The items are members of the fixture.
  std::vector<CKrUIToolbarItem*> m_items;
};

class Dock : public NullUIDockableWindow
{
public:
  // The show flag decides whether the window gets into the record.
  Dock(const wchar_t* name, bool show) : m_name(name), m_show(show) {}
  bool GetShow() const override { return m_show; }
  CKrString GetObjectName() const override { return m_name; }
  CKrString m_name;
  bool m_show;
};

class Docks : public NullUIDockableWindowCollection
{
public:
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CKrUIDockableWindow* GetItem(unsigned int index) const override { return m_items[index]; }
  std::vector<CKrUIDockableWindow*> m_items;
};

class Workspace : public NullUIWorkspace
{
public:
  CKrString GetName() const override { return L"Drafting"; }
  CKrUIToolbarItemCollection* GetToolbars() override { return &m_toolbars; }
  CKrUIDockableWindowCollection* GetDockableWindows() override { return &m_docks; }
  Toolbars m_toolbars;
  Docks m_docks;
};

class UI : public NullUI
{
public:
  CKrUIWorkspace* GetCurrentWorkspace() override { return m_pWorkspace; }
  // Null stands for a user interface without a current workspace.
  CKrUIWorkspace* m_pWorkspace = nullptr;
};

class UIRecorder : public ::testing::Test
{
protected:
  UIRecorder() : m_hubScope(&m_hub), m_cipScope(&m_cip)
  {
    m_hub.m_pUI = &m_ui;
    m_ui.m_pWorkspace = &m_workspace;
    m_workspace.m_toolbars.m_items = {&m_draw, &m_modify};
    // The hidden window lies between two shown ones, which proves that it is skipped and that the
    // order of the others is kept.
    m_workspace.m_docks.m_items = {&m_properties, &m_hidden, &m_layers};
    // Registered with the service but not started; that is left to the tests.
    m_cip.AddRecorder(&m_recorder);
  }

  // The scopes take the addresses of the hub and the service, so each is declared after its
  // object.
  FakeHub m_hub;
  HubScope m_hubScope;
  FakeCIP m_cip;
  CIPScope m_cipScope;
  UI m_ui;
  Workspace m_workspace;
  Toolbar m_draw{L"TB_DRAW"};
  Toolbar m_modify{L"TB_MODIFY"};
  Dock m_properties{L"Properties", true};
  Dock m_hidden{L"Library", false};
  Dock m_layers{L"Layers", true};
  CKrCIPUIRecorder m_recorder;
  FakeDocument m_first;
  FakeDocument m_second;
};

TEST_F(UIRecorder, TakesOneRecordAtTheFirstDocumentWhileRecording)
{
  m_recorder.DocumentCreated(&m_first);
  EXPECT_EQ(m_cip.writeAll(), "<records/>") << "nothing before StartRecording";

  m_recorder.StartRecording();
  // Starting makes the recorder a reactor of the document manager. The tests then call
  // DocumentCreated themselves.
  EXPECT_EQ(m_hub.m_documents.m_reactors, std::vector<CKrDocumentManagerReactor*>{&m_recorder});
  // A null document must not use up the one record.
  m_recorder.DocumentCreated(nullptr);
  EXPECT_FALSE(m_recorder.IsDone());
  m_recorder.DocumentCreated(&m_first);
  // The layout is taken once, at the first document. The second adds neither a record nor a
  // change.
  m_recorder.DocumentCreated(&m_second);
  EXPECT_EQ(m_cip.m_changes, 1);
  EXPECT_EQ(m_cip.writeAll(), "<records><workspace name=\"Drafting\"><toolbar><UID>TB_DRAW</UID></toolbar>"
                              "<toolbar><UID>TB_MODIFY</UID></toolbar>"
                              "<dock_widget><ObjectName>Properties</ObjectName></dock_widget>"
                              "<dock_widget><ObjectName>Layers</ObjectName></dock_widget></workspace></records>");
  EXPECT_EQ(m_cip.writeAll(), "<records/>");

  m_recorder.StopRecording();
  // Stopping takes the reactor off again, so the manager keeps no pointer to a recorder that is
  // about to end.
  EXPECT_TRUE(m_hub.m_documents.m_reactors.empty());
  EXPECT_FALSE(m_recorder.IsRecording());
}

TEST_F(UIRecorder, NoWorkspaceGivesAnEmptyRecord)
{
  m_ui.m_pWorkspace = nullptr;
  m_recorder.StartRecording();
  m_recorder.DocumentCreated(&m_first);
  // The single attempt counts as made even if there was no workspace to describe, so a later
  // document does not try again.
  EXPECT_TRUE(m_recorder.IsDone());
  EXPECT_EQ(m_cip.writeAll(), "<records/>");
  m_recorder.StopRecording();
}
}
