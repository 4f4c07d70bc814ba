/*
 * Drives the editor reactor and the grip update reactor directly, with fakes in place of the
 * document, database, window and host, and compares the logs those fakes keep. A fixture wires the
 * fakes into one hub. A test then sets the state an event depends on, calls the reactor method as
 * the kit would, and checks what reached which fake. Logs grow over a whole test, so table-driven
 * cases clear them before the call. A second fixture points the program at a temporary folder tree
 * to test how translations are found and loaded.
 */
#include "NullProfiles.h"
#include "ReactorFakes.h"

#include <documents/KrDatabaseImpl.h>
#include <reactors/KrEditorReactorImpl.h>
#include <reactors/KrGripUpdateReactorImpl.h>

#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

namespace
{
// Two documents are kept apart on purpose: m_document owns the database, the device and the
// command context, while m_active is what the hub calls active. A test can so tell whether an
// event went to the document of its context or to the active one. Tests that need both to be the
// same set m_pActive to m_document themselves.
class Reactors : public ::testing::Test
{
protected:
  Reactors() : m_scope(&m_hub)
  {
    // The run-time classes are registered before the document is wired up, and the destructor
    // unregisters them in reverse order.
    CKrDocument::rxInit();
    CKrDatabase::rxInit();
    m_document.m_pAPI = &m_api;
    m_document.m_pContext = &m_context;
    m_document.m_pPickfirst = &m_pickfirst;
    m_document.m_pInputPoints = &m_inputPoints;
    m_document.SetDatabase(&m_database);
    m_document.SetDisplayDevice(&m_device);
    m_hub.m_documents.m_pActive = &m_active;
    m_hub.m_documents.m_documents = {&m_document};
    // m_pFrame is not set here: tests that look at the window attach m_frame themselves.
    m_hub.m_pHost = &m_host;
    m_hub.m_pUI = &m_ui;
  }
  ~Reactors() override
  {
    // The document lets go of the database first, while both classes are still registered.
    m_document.SetDatabase(nullptr);
    CKrDatabase::rxUninit();
    CKrDocument::rxUninit();
  }

  // Puts a started command token of the given depth on the context.
  void stack(int depth, bool startMarked = true, bool lispCommand = false)
  {
    // The vector gets its full size before addresses are taken from it. Growing it later could
    // move the tokens and leave the context with dangling pointers, which is why the context's
    // list is rebuilt on each call.
    m_tokens.assign(size_t(depth), CKrCommandToken());
    m_context.m_tokens.clear();
    for (CKrCommandToken& token : m_tokens)
    {
      token.SetStartMarked(startMarked);
      token.SetLISPRegisteredCommand(lispCommand);
      m_context.m_tokens.push_back(&token);
    }
  }
  // The document seen through its command-context base, as the kit hands it to a reactor, so the
  // reactor has to find its own way back to the document.
  OdEdCommandContext* context() { return static_cast<OdEdCommandContext*>(&m_document); }

  ReactorHub m_hub;
  // Must stay below m_hub: members are destroyed in reverse order, so the scope ends while the hub
  // it points to still exists.
  HubScope m_scope;
  FakeAPI m_api;
  FakeDatabase m_database;
  FakeCommandContext m_context;
  FakeSelectionSet m_pickfirst;
  FakeInputPoints m_inputPoints;
  FakeDisplayDevice m_device;
  CommandDocument m_document;
  CommandDocument m_active;
  FakeHostAppServices m_host;
  FakeMainFrame m_frame;
  NullUI m_ui;
  std::vector<CKrCommandToken> m_tokens;
  // OdStaticRxObject lets a reference-counted kit object live as a plain member: releasing the
  // last reference does not delete it.
  OdStaticRxObject<CKrEditorReactorImpl> m_reactor;
  OdStaticRxObject<CKrGripUpdateReactorImpl> m_grips;
};

// ---------------------------------------------------------------------------
// Command start

TEST_F(Reactors, TheDocumentIsTheContextsOrTheActiveOne)
{
  EXPECT_EQ(CKrEditorReactorImpl::DocumentOf(context()), &m_document);
  EXPECT_EQ(CKrEditorReactorImpl::DocumentOf(nullptr), &m_active);
  // A context that is no document at all, so the lookup has to fall back to the active document
  // just as it does for null.
  OdStaticRxObject<FakeCommandContextOnly> plain;
  EXPECT_EQ(CKrEditorReactorImpl::DocumentOf(&plain), &m_active);
}

TEST_F(Reactors, UndoRecordsAtCommandStart)
{
  FakeOMAPIManager addins;
  struct Case
  {
    const char* name;
    OdUInt32 flags;
    bool transparentActive;
    bool addinSkips;
    bool database;
    bool recorded;
  };
  // The first row is the one that records; each later row changes a single condition of it, so a
  // failure names the condition that is no longer honoured.
  const Case cases[] = {
    {"plain command", 0, false, false, true, true},
    {"no undo flag", OdEdCommand::kNoUndoRecord, false, false, true, false},
    {"inside a transparent command", 0, true, false, true, false},
    {"the add-in manager skips it", 0, false, true, true, false},
    {"no drawing", 0, false, false, false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_database.m_undoRecords.clear();
    m_context.m_transparentActive = c.transparentActive;
    addins.m_skipUndo = c.addinSkips;
    SetKrOMAPIManager(&addins);
    // Without a database the record would have nowhere to go; m_database is still the one
    // inspected, and its list has to stay empty.
    m_document.SetDatabase(c.database ? &m_database : nullptr);
    Command command(L"LINE", c.flags);
    m_reactor.commandWillStart(&command, context());
    EXPECT_EQ(m_database.m_undoRecords, c.recorded ? std::vector<std::string>{"local LINE"} : std::vector<std::string>{});
  }
  // The manager is a local of this test and is reached through a global setter, so it is taken out
  // before it goes out of scope.
  SetKrOMAPIManager(nullptr);
}

TEST_F(Reactors, PickfirstAtCommandStart)
{
  m_hub.m_pFrame = &m_frame;
  struct Case
  {
    const char* name;
    int depth;
    bool startMarked;
    bool lisp;
    OdUInt32 flags;
    int objects;
    bool cleared;
    bool refreshed;
  };
  // Depth counts the tokens on the context. A running LISP expression makes depth 3 count as top
  // level, but not depth 2. In the last row the count is 0 either way, so what that row really
  // checks is that the properties window gets no refresh when there was nothing to clear.
  const Case cases[] = {
    {"top-level command", 1, true, false, 0, 3, true, true},
    {"uses the pick-first set", 1, true, false, OdEdCommand::kUsePickset, 3, false, false},
    {"nested at depth 2", 2, true, true, 0, 3, false, false},
    {"depth 3 while LISP runs", 3, true, true, 0, 3, true, true},
    {"depth 3 without LISP", 3, true, false, 0, 3, false, false},
    {"token not start-marked", 1, false, false, 0, 3, false, false},
    {"empty set", 1, true, false, 0, 0, true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    stack(c.depth, c.startMarked);
    m_context.m_lispActive = c.lisp;
    m_pickfirst.m_count = c.objects;
    m_frame.m_properties.m_log.clear();
    Command command(L"MOVE", c.flags);
    m_reactor.commandWillStart(&command, context());
    EXPECT_EQ(m_pickfirst.m_count, c.cleared ? 0 : c.objects);
    EXPECT_EQ(m_frame.m_properties.m_log.size(), c.refreshed ? 1u : 0u);
  }
}

TEST_F(Reactors, CommandEndResetsTheDeviceUnlessMainSelect)
{
  Command plain(L"LINE", 0);
  Command select(L"_MAINSELECT_X", 0);
  m_reactor.commandEnded(&plain, context());
  m_reactor.commandEnded(&select, context());
  // Both calls write to one log: LINE gives "reset" and "update", the _MAINSELECT_ command just
  // the second "update".
  EXPECT_EQ(m_device.m_log, (std::vector<std::string>{"reset", "update", "update"}));
  EXPECT_TRUE(m_reactor.unknownCommand(L"NOPE", context()).isNull());
}

TEST_F(Reactors, AFailedCommandSaysSoOnTheCommandLine)
{
  Command plain(L"LINE", 0);
  m_reactor.commandFailed(&plain, context());
  ASSERT_EQ(m_hub.m_lines.size(), 1u);
  EXPECT_EQ(m_hub.m_lines[0], narrow(CKrUtils::getBaseString(3)));
  // Guards the comparison above, which would also hold if both texts were empty.
  EXPECT_FALSE(CKrUtils::getBaseString(3).isEmpty());
  m_reactor.commandCancelled(&plain, context());
  EXPECT_EQ(m_hub.m_lines.size(), 1u) << "a cancel writes nothing";
}

TEST_F(Reactors, LispAndModelessEvents)
{
  m_reactor.lispWillStart(context(), L"(+ 1 2)");
  m_reactor.lispEnded(context());
  m_reactor.lispCancelled(context());
  // A cancelled expression gives the same closing notice as a finished one, so each begin can be
  // paired with an end.
  EXPECT_EQ(m_api.m_notices, (std::vector<std::string>{"BeginLISP", "EndLISP", "EndLISP"}));
  m_reactor.modelessOperationWillStart(L"dialog");
  m_reactor.modelessOperationEnded(L"dialog");
  // These two events carry no context, so they go to the active document.
  EXPECT_EQ(m_active.m_modeless, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------------------
// Drawings

TEST_F(Reactors, NestedAttachesKeepTheOutermostRoot)
{
  // Attach events name databases but no command context, so the notices are expected through the
  // active document's interface.
  m_active.m_pAPI = &m_api;
  FakeDatabase inner;
  m_reactor.abortAttach(nullptr);
  EXPECT_EQ(m_reactor.GetAttachDepth(), 0) << "an end without a begin";
  m_reactor.beginAttach(&m_database, L"/x/outer.dwg", nullptr);
  m_reactor.beginAttach(&inner, L"/x/inner.dwg", nullptr);
  EXPECT_EQ(m_reactor.GetXrefRootDatabase(), &m_database);
  m_reactor.endAttach(&inner);
  EXPECT_EQ(m_reactor.GetXrefRootDatabase(), &m_database);
  m_reactor.endAttach(&m_database);
  EXPECT_EQ(m_reactor.GetXrefRootDatabase(), nullptr);
  // Four notices for two begins and two ends: the stray abort at the top sent none. A begin
  // carries the file path, an end an empty one.
  EXPECT_EQ(m_api.m_notices, (std::vector<std::string>{"15 /x/outer.dwg", "15 /x/inner.dwg", "16 ", "16 "}));
  m_active.m_pAPI = nullptr;
}

// The profile classes below form the chain from manager to profile to preferences to these open
// and save settings. The extension is given without its dot and matches the "/tmp/plan.sv$" of the
// save test.
class OpenSave : public NullPreferencesOpenSave
{
public:
  CKrString GetTempFileExtension() const override { return L"sv$"; }
};
class Preferences : public NullPreferences
{
public:
  // Within this class the name OpenSave means this method, so the member below needs the leading
  // :: to name the type.
  CKrPreferencesOpenSave* OpenSave() override { return &m_openSave; }
  ::OpenSave m_openSave;
};
class Profile : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &m_preferences; }
  Preferences m_preferences;
};
class Profiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &m_profile; }
  Profile m_profile;
};

TEST_F(Reactors, ASavedDrawingBecomesTheWindowsFileUnlessTemporary)
{
  Profiles profiles;
  m_hub.m_pProfiles = &profiles;
  FakeDocumentWindow window;
  m_document.m_pWindowObject = &window;
  // The interface sits on the document that is not active, so a notice sent to the wrong document
  // would show up in m_api.
  m_document.m_pAPI = nullptr;
  m_active.m_pAPI = &m_api;
  m_hub.m_documents.m_pActive = &m_document;
  m_reactor.beginSave(&m_database, L"/d/plan.dwg");
  m_reactor.saveComplete(&m_database, L"/d/plan.dwg");
  m_reactor.saveComplete(&m_database, L"/tmp/plan.sv$");
  FakeDatabase other;
  // This database belongs to no document here, so its file name must not end up on the window.
  m_reactor.saveComplete(&other, L"/d/other.dwg");
  EXPECT_EQ(window.m_files, std::vector<std::string>{"/d/plan.dwg"});
  EXPECT_TRUE(m_api.m_notices.empty()) << "the active document has no ZPT interface";
  m_document.m_pAPI = &m_api;
  // The same save now gives a notice: the notice depends on the active document's interface and
  // not on who owns the database.
  m_reactor.saveComplete(&other, L"/d/other.dwg");
  EXPECT_EQ(m_api.m_notices, std::vector<std::string>{"5 /d/other.dwg"});
}

// ---------------------------------------------------------------------------
// Variables

TEST_F(Reactors, ObjectSnapsFollowOSMODE)
{
  m_hub.m_pFrame = &m_frame;
  m_hub.m_documents.m_pActive = &m_document;
  struct Case
  {
    int osmode;
    const char* button;
  };
  // The last word of the button entry tells whether any snap mode is set, the middle one whether
  // snapping is on. With 37 and the off bits together the modes are kept but snapping is off:
  // "osnap off any". The input points get the whole number, off bits included.
  const Case cases[] = {
    {0, "osnap off none"},
    {37, "osnap on any"},
    {37 | CKrEditorReactorImpl::kOsnapOffBits, "osnap off any"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.osmode);
    m_frame.m_bar.m_log.clear();
    m_inputPoints.m_log.clear();
    m_host.setOSMODE(OdInt16(c.osmode));
    m_reactor.sysVarChanged(nullptr, L"OSMODE");
    EXPECT_EQ(m_frame.m_bar.m_log, (std::vector<std::string>{c.button, "var OSMODE"}));
    EXPECT_EQ(m_inputPoints.m_log, std::vector<std::string>{"osmode " + std::to_string(c.osmode)});
  }
  m_frame.m_bar.m_log.clear();
  // The lower-case name still reaches the bar as a plain variable change, but the snap button is
  // left alone.
  m_reactor.sysVarChanged(nullptr, L"osmode");
  EXPECT_EQ(m_frame.m_bar.m_log, std::vector<std::string>{"var osmode"}) << "names compare with regard to case";
}

// Host services that count the reads of MtMode.
class MtModeHost : public FakeHostAppServices
{
public:
  OdInt16 getMtMode() const override
  {
    ++reads;
    return 0;
  }
  // Mutable because the getter that counts is const.
  mutable int reads = 0;
};

TEST_F(Reactors, MtModeIsReadWhateverTheLetterCaseOfItsName)
{
  MtModeHost host;
  m_hub.m_pHost = &host;
  struct Case
  {
    const wchar_t* name;
    int reads;
  };
  // Unlike OSMODE this name matches in any letter case, but as a whole: MtModes is not read.
  const Case cases[] = {{L"MtMode", 1}, {L"MTMODE", 1}, {L"mtmode", 1}, {L"MtModes", 0}, {L"OSMODE", 0}};
  for (const Case& c : cases)
  {
    host.reads = 0;
    m_reactor.sysVarChanged(nullptr, c.name);
    EXPECT_EQ(host.reads, c.reads) << CKrString(c.name).toQString().toStdString();
  }
  // The hub outlives the local host, so it gets the fixture's host back.
  m_hub.m_pHost = &m_host;
}

TEST_F(Reactors, ADrawingReadFromAFileTakesTheDefaultsOfItsOwnMeasurement)
{
  // A real database rather than the fake. kOdRxObjAttach makes the pointer take over the reference
  // that new created, without adding another.
  OdSmartPtr<CKrDatabaseImpl> drawing(new CKrDatabaseImpl, kOdRxObjAttach);
  ASSERT_EQ(drawing->getDIMRAILOFFSET(), 6.0) << "made metric";
  ASSERT_TRUE(drawing->setLASTPOINT(OdGePoint3d(1, 2, 3)));
  // Switches the drawing from metric to imperial, so the offset has to go from 6.0 to 0.25 when
  // the opened event is handled; the last point goes back to the origin.
  drawing->setMEASUREMENT(0);
  m_reactor.dwgFileOpened(drawing.get(), L"plan.dxf");
  EXPECT_EQ(drawing->getDIMRAILOFFSET(), 0.25);
  EXPECT_EQ(drawing->getLASTPOINT(), OdGePoint3d());
  OdDbDatabasePtr plain = OdDbDatabase::createObject();
  m_reactor.dwgFileOpened(plain.get(), L"other.dxf"); // a database of the kit's own class: nothing to set
}

TEST_F(Reactors, OrthoAndPolarTrackingExcludeEachOther)
{
  m_hub.m_pFrame = &m_frame;
  m_hub.m_documents.m_pActive = &m_document;
  // Bit 8 is polar tracking and bit 16 object snap tracking. Turning ortho on takes 24 down to 16,
  // so the other bit has to survive.
  m_host.setDYNASNAP(8 | 16);
  m_database.setORTHOMODE(true);
  m_reactor.sysVarChanged(&m_database, L"ORTHOMODE");
  EXPECT_EQ(m_host.getDYNASNAP(), 16) << "ortho on clears polar tracking";
  EXPECT_EQ(m_inputPoints.m_log, std::vector<std::string>{"ortho on"});

  m_inputPoints.m_log.clear();
  m_frame.m_bar.m_log.clear();
  // Polar tracking is set again while ortho is still on from the first half, which is the conflict
  // the next event has to settle.
  m_host.setDYNASNAP(8 | 16);
  m_reactor.sysVarChanged(nullptr, L"DYNASNAP");
  EXPECT_FALSE(m_database.getORTHOMODE()) << "polar tracking turns ortho off in every drawing";
  EXPECT_EQ(m_frame.m_bar.m_log, (std::vector<std::string>{"polar on", "enttrack on", "var DYNASNAP"}));
  EXPECT_EQ(m_inputPoints.m_log, (std::vector<std::string>{"otrack on", "ortho off"}));

  m_frame.m_bar.m_log.clear();
  m_host.setDYNMODE(0);
  m_reactor.sysVarChanged(nullptr, L"DYNMODE");
  m_host.setDYNMODE(3);
  m_reactor.sysVarChanged(nullptr, L"DYNMODE");
  EXPECT_EQ(m_frame.m_bar.m_log, (std::vector<std::string>{"dyn off", "var DYNMODE", "dyn on", "var DYNMODE"}));
}

TEST_F(Reactors, InterfaceVariablesReachTheWindowAndTheDisplay)
{
  m_hub.m_pFrame = &m_frame;
  m_reactor.sysVarChanged(nullptr, L"LOCKUI");
  EXPECT_EQ(m_frame.m_lockui, 1);
  m_reactor.sysVarChanged(nullptr, L"PICKADD");
  EXPECT_EQ(m_frame.m_properties.m_log, std::vector<std::string>{"pickadd"});

  m_hub.m_documents.m_pActive = &m_document;
  m_reactor.sysVarChanged(nullptr, L"TRANSPARENCYDISPLAY");
  EXPECT_TRUE(m_device.m_log.empty()) << "a drawing without a graphics model is not refreshed";
  // Any non-null pointer will do to say that a graphics model exists. It points to no such object,
  // so it must not be followed, and it is set back to null below.
  m_database.m_pGsModel = reinterpret_cast<CKrGsModel*>(&m_database);
  m_reactor.sysVarChanged(nullptr, L"TRANSPARENCYDISPLAY");
  m_reactor.sysVarChanged(nullptr, L"LAYLOCKFADECTL");
  EXPECT_EQ(m_device.m_log, (std::vector<std::string>{"refresh", "refresh"}));
  m_database.m_pGsModel = nullptr;

  m_hub.m_pFrame = nullptr;
  m_reactor.sysVarChanged(nullptr, L"PICKADD");
  m_reactor.sysVarChanged(nullptr, L"LOCKUI");
  EXPECT_EQ(m_frame.m_lockui, 1) << "no window, nothing to tell";
}

// ---------------------------------------------------------------------------
// Translations

class Translations : public ::testing::Test
{
protected:
  // The old program folder is saved before it is replaced. The bin folder is really made, since
  // the messages are looked for by way of "bin/..", which resolves on disk only if bin exists.
  Translations() : m_before(CKrUtils::applicationDirPath())
  {
    QDir(m_root.path()).mkpath(QStringLiteral("bin"));
    CKrUtils::SetApplicationDirPath(CKrString(m_root.filePath(QStringLiteral("bin"))));
    // Takes the place of the real installation: it notes how many translators came in one call
    // and, as their new owner, deletes them.
    CKrEditorReactorImpl::SetTranslatorInstaller([this](const OdArray<QTranslator*>& translators) {
      m_installed.push_back(int(translators.size()));
      for (QTranslator* translator : translators)
        delete translator;
    });
  }
  ~Translations() override
  {
    // The installer captures this fixture, so it must be gone before the fixture is.
    CKrEditorReactorImpl::SetTranslatorInstaller(nullptr);
    CKrUtils::SetApplicationDirPath(m_before);
  }
  QString messages() const { return QDir::cleanPath(m_root.filePath(QStringLiteral("bin/../Resources/messages"))); }

  QTemporaryDir m_root;
  CKrString m_before;
  std::vector<int> m_installed;
};

TEST_F(Translations, TheLanguageFolderFallsBackToThePlainMessagesFolder)
{
  const int german = 1;
  EXPECT_TRUE(CKrEditorReactorImpl::MessagesFolder(german).isEmpty());
  CKrEditorReactorImpl::LoadTranslators(german);
  EXPECT_TRUE(m_installed.empty()) << "without a messages folder the translations stay";

  QDir().mkpath(messages());
  EXPECT_EQ(QDir::cleanPath(CKrEditorReactorImpl::MessagesFolder(german)), messages());
  QDir().mkpath(messages() + QStringLiteral("/de"));
  EXPECT_EQ(QDir::cleanPath(CKrEditorReactorImpl::MessagesFolder(german)), messages() + QStringLiteral("/de"));
  CKrEditorReactorImpl::LoadTranslators(german);
  // One call with seven translators, although the folder is empty: the number does not depend on
  // the files found.
  EXPECT_EQ(m_installed, std::vector<int>{7});
  EXPECT_EQ(QLocale().language(), QLocale::German);
  // Loading changed the default locale, which is shared by the whole process, so later tests would
  // otherwise format in German.
  QLocale::setDefault(QLocale::c());
}

// ---------------------------------------------------------------------------
// Grips at command end

TEST_F(Reactors, GripUpdateAtCommandEnd)
{
  struct Case
  {
    const char* name;
    int depth;
    bool startMarked;
    bool lispCommand;
    bool lispActive;
    OdUInt32 flags;
    bool cleared;
  };
  // Here a running LISP expression lets depth 2 clear the set, where the command start above needs
  // depth 3. A command that LISP itself registered keeps the set even at the top level.
  const Case cases[] = {
    {"top-level command", 1, true, false, false, 0, true},
    {"keeps the pick-first set", 1, true, false, false, OdEdCommand::kKeepPickset, false},
    {"LISP-defined command", 1, true, true, false, 0, false},
    {"nested without LISP", 2, true, false, false, 0, false},
    {"nested while LISP runs", 2, true, false, true, 0, true},
    {"token not start-marked", 1, false, false, false, 0, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    stack(c.depth, c.startMarked, c.lispCommand);
    m_context.m_lispActive = c.lispActive;
    m_pickfirst.m_count = 2;
    // Set before each case, so that the return to add mode is seen also in the rows that keep the
    // selection.
    m_pickfirst.m_removeMode = true;
    Command command(L"MOVE", c.flags);
    m_grips.commandEnded(&command, context());
    EXPECT_EQ(m_pickfirst.m_count, c.cleared ? 0 : 2);
    EXPECT_FALSE(m_pickfirst.m_removeMode) << "always back in add mode";
  }
  m_context.m_tokens.clear();
  m_pickfirst.m_removeMode = true;
  // Neither a command nor a token is there to look at; the mode must still be reset.
  m_grips.commandEnded(nullptr, context());
  EXPECT_FALSE(m_pickfirst.m_removeMode) << "without a token too";
}
}
