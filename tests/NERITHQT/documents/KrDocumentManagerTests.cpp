// The document manager with the hub and the kit started and the commands
// module loaded: new and open in two passes around the start-up command,
// numbering, the order of the events, read-only opens, unsupported files,
// closing with the tab rule and the single-document mode.
#include "NullUserIO.h"

#include "../../platform/kernel/helpers/StagedModuleFolder.h"
#include "hub/KrSystemServicesImpl.h"

#include <kernel/KrModuleEvents.h>

#include "app/KrApplication.h"

#include "documents/KrDocumentImpl.h"
#include "documents/KrDocumentManagerImpl.h"
#include "documents/KrDocumentManagerReactorImpl.h"
#include "documents/KrPlainDocumentWindow.h"
#include "histories/KrRefEditHistory.h"
#include "profiles/KrRecentFiles.h"
#include "apps/KrApplicationsImpl.h"
#include "kithooks/KrXrefSymbolsReactor.h"

#include "NullMainFrame.h"
#include "NullUserIO.h"
#include "NullUI.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <maker/KrHatchWatcher.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/RxModule.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace
{
// Adjacent string literals join here, so OMBREL_SHARED_DIR has to be defined as a string literal.
// Tests open copies of this file, so locks, backups and saves stay out of the shared folder.
const QString kExample = QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/text.dxf");

// The main window's drawing tabs name the document that follows a closed one.
class TabsMainFrame : public NullMainFrame
{
public:
  // The closing document passed in is ignored: the answer is whatever the test has set, and null
  // stands for "no neighbour".
  CKrDocument* GetNextDocument(CKrDocument*) override { return m_pNext; }
  // Borrowed, not owned. A test sets it back to null before the document it names is destroyed.
  CKrDocument* m_pNext = nullptr;
};

// Counts the switches of the view-tile toolbar.
class TileSwitchUI : public NullUI
{
public:
  void SwitchViewTilesItemToolbar() override { ++switches; }
  int switches = 0;
};

// The real hub with two replaceable parts: the main frame, which is always the test's own, and the
// UI object, which is the test's own only on request. Everything else runs as in the base class.
class TestHub : public CKrSystemServicesImpl
{
public:
  // The frame is a member of the derived class, so it is destroyed before the base part of the
  // hub. TearDown() therefore uninitializes the hub while the whole object still exists.
  CKrMainFrame* GetMainFrame() override { return &m_frame; }
  // A test's own UI object while it sets one.
  CKrUI* GetKrUI() override { return m_pTestUI ? m_pTestUI : CKrSystemServicesImpl::GetKrUI(); }
  TabsMainFrame m_frame;
  // Null selects the UI of the base class. The pointer is borrowed, so a test that points it at a
  // local object has to clear it before that object goes out of scope.
  CKrUI* m_pTestUI = nullptr;
};

// Every event as one line: "name number".
class RecordingReactor : public CKrDocumentManagerReactor
{
public:
  void DocumentCreateStarted(CKrDocument* d) override { add("CreateStarted", d); }
  void DocumentCreated(CKrDocument* d) override { add("Created", d); }
  void DocumentToBeDestroyed(CKrDocument* d) override { add("ToBeDestroyed", d); }
  void DocumentDestroyed(CKrDocument* d, const CKrString&) override { add("Destroyed", d); }
  void DatabaseAttached(CKrDocument* d) override { add("DatabaseAttached", d); }
  void DatabaseDetached(CKrDocument* d) override { add("DatabaseDetached", d); }
  void DocumentToBeActivated(CKrDocument* d) override { add("ToBeActivated", d); }
  void DocumentToBeDeactivated(CKrDocument* d) override { add("ToBeDeactivated", d); }
  // The question whether the document is already active has to be asked inside the callback; asked
  // after the call has returned, it could not tell an early notice from a late one. Each
  // activation overwrites the answer of the one before.
  void DocumentActivated(CKrDocument* d) override
  {
    add("Activated", d);
    activeInside = ACTIVE_DOCUMENT() == d;
  }
  void DocumentCreateCanceled(CKrDocument* d) override { add("CreateCanceled", d); }
  void DocumentBecameCurrent(CKrDocument* d) override { add("BecameCurrent", d); }
  void DocumentPreOpen(CKrDocument* d, const CKrString&, int, int flags) override { add("PreOpen", d); }
  // The recorder is a member of the fixture, so reference counting must not delete it; both
  // counting calls do nothing.
  void addRef() override {}
  void release() override {}

  // Grows from SetUp() on. A test that compares the whole list first clears it after its
  // preparations.
  QStringList events;
  bool activeInside = false;

private:
  void add(const char* name, CKrDocument* d)
  {
    // The number is read while the event is being delivered, so "Destroyed 1" also shows that the
    // document can still be asked for its number at that point. A null document is written as -1,
    // which keeps it apart from the valid number 0.
    events << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(d ? int(d->GetKrNumber()) : -1);
  }
};

class DocumentManager : public ::testing::Test
{
protected:
  // The order matters: environment, resources, message boxes, modules and profile connections are
  // in place before the hub starts, since its start may use them. The recorder comes last because
  // it needs the manager of the running hub.
  void SetUp() override
  {
    // Each variable gets a folder of its own below the temporary folder, for example HOME becomes
    // <temp>/HOME, so settings looked up through these variables are not the user's own. The
    // folders do not exist yet and have to be made.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    {
      const QString folder = m_home.path() + QLatin1Char('/') + QString::fromLatin1(variable);
      QDir().mkpath(folder);
      qputenv(variable, folder.toLocal8Bit());
    }
    m_resources = std::make_unique<CKrResourcesImpl>(QStringLiteral(OMBREL_STAGE_DIR "/bin"));
    // Only a raw pointer is handed over; m_resources stays the owner and has to live until
    // TearDown() clears the pointer.
    SetKrResources(m_resources.get());
    // In test mode the boxes are recorded and answered from the answers a test has pushed, so no
    // test waits for a user.
    CKrMessageBox::setTestMode(true);
    m_modules = std::make_unique<StagedModuleFolder>();
    // The profiles get their preferences and recent files as in the program.
    KrSetProfileConnections(KrApplicationProfileConnections());
    m_hub = std::make_unique<TestHub>();
    m_hub->InitializeDWGDirect(nullptr, nullptr, nullptr);
    // A fatal failure here skips the test body, but TearDown() still runs.
    ASSERT_FALSE(m_hub->IsApplicationExiting());
    // Drops boxes recorded during the start, so a test that counts boxes counts its own only.
    CKrMessageBox::clearTestState();
    manager()->AddReactor(&m_recorder);
  }
  // Takes the set-up down in reverse: the recorder first, then the hub, and only then the
  // connections, modules and resources that the hub may use until its end.
  void TearDown() override
  {
    // Removed before the shutdown, so the manager holds no pointer to the recorder when the
    // fixture's members are destroyed.
    manager()->RemoveReactor(&m_recorder);
    m_hub->UninitializeDWGDirect();
    m_hub.reset();
    KrSetProfileConnections(CKrProfileConnections());
    m_modules.reset();
    CKrMessageBox::clearTestState();
    CKrMessageBox::setTestMode(false);
    // m_resources is destroyed later, with the fixture, so the global pointer is cleared while its
    // object still exists.
    SetKrResources(nullptr);
  }

  CKrDocumentManagerImpl* manager() { return m_hub->GetKrDocumentManagerImpl(); }
  CKrHostAppServices* host() { return m_hub->GetHostAppServices(); }

  // The second argument chooses the units: 0 gives a metric drawing and 1 an English one, as the
  // first test of new drawings checks. The empty strings leave out the template and the name.
  CKrDocument* newDrawing() { return manager()->NewDocument(CKrString(), 0, OdString(), CKrString()); }
  CKrDocument* open(const QString& path, OdUInt64 flags = 0)
  {
    // Flags 0 is a normal open that locks the file; 2 opens it read-only and takes no lock.
    return manager()->OpenDocument(CKrString(path), nullptr, flags, OdString());
  }
  // A copy of the example drawing under the name, in the test's folder.
  QString copyOfExample(const QString& name)
  {
    const QString path = m_home.filePath(name);
    // QFile::copy() does not overwrite, and tests that loop over cases ask for the same name
    // again, so an earlier copy has to go first. Removing a file that does not exist just returns
    // false.
    QFile::remove(path);
    // EXPECT and not ASSERT, because the fatal form returns without a value and so cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(QFile::copy(kExample, path));
    // The copy takes over the permissions of its source, which may be read-only; the tests need a
    // file that can be locked and saved.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  static CKrFileData* fileDataOf(CKrDocument* document)
  {
    // A missing document or a document without a database gives null instead of a crash, so
    // callers check the result before they use it.
    return document && !document->GetKrDatabase().isNull() ? document->GetKrDatabase()->GetFileData() : nullptr;
  }

  // Declared first and thus destroyed last: the folder is removed only after the objects declared
  // below it are gone.
  QTemporaryDir m_home;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  std::unique_ptr<StagedModuleFolder> m_modules;
  std::unique_ptr<TestHub> m_hub;
  // Declared last and thus destroyed first, before m_hub, which is one more reason why TearDown()
  // has to remove it from the manager.
  RecordingReactor m_recorder;
};

// Lists the document numbers in the order of the manager's iterator, unsorted, so a test sees both
// the numbers given and the place of each document.
QStringList numbers(CKrDocumentManager* manager)
{
  QStringList list;
  for (CKrDocumentIteratorPtr it = manager->CreateDocumentIterator(); !it->Done(); it->Step())
    list << QString::number(it->Document()->GetKrNumber());
  return list;
}
} // namespace

TEST_F(DocumentManager, TheHubRegistersItsReactorsInTheirOrder)
{
  // A reference to the manager's own list, not a copy; nothing in this test adds or removes a
  // reactor while it is in use.
  const std::vector<CKrDocumentManagerReactor*>& reactors = manager()->Reactors();
  // Position of the first reactor of the kind, -1 when there is none.
  auto positionOf = [&reactors](auto isKind) {
    // The search is by dynamic type, so the caller's predicate decides on the class and the first
    // match counts.
    for (size_t i = 0; i < reactors.size(); ++i)
      if (isKind(reactors[i]))
        return int(i);
    return -1;
  };
  const int recent = positionOf([](CKrDocumentManagerReactor* r) { return dynamic_cast<CKrRecentFilesImpl*>(r); });
  const int own = positionOf([](CKrDocumentManagerReactor* r) {
    return dynamic_cast<CKrDocumentManagerReactorImpl*>(r);
  });
  const int xrefs = positionOf([](CKrDocumentManagerReactor* r) { return dynamic_cast<CKrXrefSymbolsReactor*>(r); });
  const int apps = positionOf([](CKrDocumentManagerReactor* r) { return dynamic_cast<CKrApplicationsImpl*>(r); });
  // This check carries the chain below: with recent at least 0, each further "less than" also
  // proves that the next reactor was found. If own were missing, it would be -1 and 0 < -1 would
  // fail.
  ASSERT_GE(recent, 0);
  EXPECT_LT(recent, own) << "the current profile's recent-files list comes first";
  EXPECT_LT(own, xrefs);
  EXPECT_LT(xrefs, apps);
  // The fixture added the recorder after the hub had started, so it has to stand behind everything
  // the hub registered.
  EXPECT_EQ(&m_recorder, reactors.back()) << "reactors added later hear the events last";
}

TEST_F(DocumentManager, ANewDrawingIsMadeInTwoPassesAndAnnouncedInOrder)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  EXPECT_EQ(document, manager()->GetActiveDocument());
  // The database is attached before Created is heard, and the activation follows only when the
  // document is complete. The number is 0 because no other document is open.
  EXPECT_EQ(QStringList({"CreateStarted 0", "DatabaseAttached 0", "Created 0", "ToBeActivated 0", "Activated 0",
                         "BecameCurrent 0"}),
            m_recorder.events);
  EXPECT_TRUE(m_recorder.activeInside) << "the document is active when DocumentActivated is heard";
  const CKrFileData* fileData = fileDataOf(document);
  ASSERT_NE(nullptr, fileData);
  EXPECT_TRUE(fileData->IsNewDrawing());
  // No name was passed, so the manager makes one up. Only its beginning is checked, since the rest
  // is free to vary.
  EXPECT_TRUE(fileData->GetFileName().toQString().startsWith(QStringLiteral("Drawing")));
  EXPECT_FALSE(document->GetKrDatabase()->getDWGTITLED());
  EXPECT_EQ(OdDb::kMetric, document->GetKrDatabase()->getMEASUREMENT());

  // Units argument 1 instead of 0; nothing else differs from newDrawing().
  CKrDocument* imperial = manager()->NewDocument(CKrString(), 1, OdString(), CKrString());
  ASSERT_NE(nullptr, imperial);
  EXPECT_EQ(OdDb::kEnglish, imperial->GetKrDatabase()->getMEASUREMENT());
}

// Number and position are independent: a new document takes the lowest gap but joins the end of
// the list. Closing 1 of 0, 1, 2 leaves 0, 2, and the next drawing makes it 0, 2, 1. Closing 0
// leaves 2, 1, and two more drawings take 0 and then 3.
TEST_F(DocumentManager, DocumentsTakeTheSmallestFreeNumber)
{
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(nullptr, newDrawing());
  EXPECT_EQ(QStringList({"0", "1", "2"}), numbers(manager()));
  manager()->CloseDocument(manager()->GetDocumentByKrNumber(1));
  EXPECT_EQ(nullptr, manager()->GetDocumentByKrNumber(1));
  ASSERT_NE(nullptr, newDrawing());
  EXPECT_EQ(QStringList({"0", "2", "1"}), numbers(manager()));
  manager()->CloseDocument(manager()->GetDocumentByKrNumber(0));
  ASSERT_NE(nullptr, newDrawing());
  ASSERT_NE(nullptr, newDrawing());
  EXPECT_EQ(QStringList({"2", "1", "0", "3"}), numbers(manager()));
}

TEST_F(DocumentManager, NumbersAbove32767DoNotHideTheFreeOnes)
{
  CKrDocument* first = newDrawing();
  CKrDocument* second = newDrawing();
  ASSERT_TRUE(first && second);
  // Read as signed 16-bit values such numbers would sort before 0 and stop the count at 0.
  static_cast<CKrDocumentImpl*>(second)->SetKrNumber(static_cast<short>(40000));
  // With 0 and 40000 in use the count goes past 0 and stops at 1. Stored in a signed 16-bit value,
  // 40000 is 40000 - 65536 = -25536.
  EXPECT_EQ(1, manager()->GetFreeKrNumber());
  CKrDocument* third = newDrawing();
  ASSERT_NE(nullptr, third);
  // The number reads back as 40000 and not as -25536, so the getter has to deliver it unsigned.
  EXPECT_EQ(QStringList({"0", "40000", "1"}), numbers(manager()));
}

TEST_F(DocumentManager, ActivationAndClosingAreHeardInOrder)
{
  CKrDocument* first = newDrawing();
  CKrDocument* second = newDrawing();
  ASSERT_TRUE(first && second);
  // Drops the events of both creations, so the comparisons below see the switches alone.
  m_recorder.events.clear();

  EXPECT_EQ(second, manager()->SetActiveDocument(second)) << "activating the active document";
  EXPECT_TRUE(m_recorder.events.isEmpty());
  // The result is the document that was active before the call, not the one activated: second
  // comes back while first becomes active.
  EXPECT_EQ(second, manager()->SetActiveDocument(first));
  EXPECT_EQ(QStringList({"ToBeDeactivated 1", "ToBeActivated 0", "Activated 0", "BecameCurrent 0"}),
            m_recorder.events);
  m_recorder.events.clear();
  // The overload for windows follows the same rule and returns first, the document active until
  // then.
  EXPECT_EQ(first, manager()->SetActiveDocument(second->GetDocumentWindow())) << "activation by window";
  EXPECT_EQ(second, manager()->GetActiveDocument());
  m_recorder.events.clear();

  manager()->CloseDocument(second);
  // The closed document goes through all its notices before another one is activated, so a reactor
  // never hears of the successor while the old database is still attached.
  EXPECT_EQ(QStringList({"ToBeDeactivated 1", "ToBeDestroyed 1", "DatabaseDetached 1", "Destroyed 1",
                         "ToBeActivated 0", "Activated 0", "BecameCurrent 0"}),
            m_recorder.events);
  EXPECT_EQ(first, manager()->GetActiveDocument());

  m_recorder.events.clear();
  manager()->CloseDocument(first);
  EXPECT_EQ(nullptr, manager()->GetActiveDocument());
  // The search is case-sensitive: "ToBeDeactivated 0" is expected here and does not match, since
  // its "activated" is in lower case, while both "ToBeActivated" and "Activated" would be found.
  EXPECT_FALSE(m_recorder.events.join(QLatin1Char(',')).contains(QStringLiteral("Activated")))
      << "closing the only document activates nothing";
}

// A user-input object that writes down the quiescent-state notices it fires.
class QuiescenceUserIO : public NullUserIO
{
public:
  // Owned by its document.
  void addRef() override {}
  // With counting switched off, the deletion is left to the document that owns the object.
  void release() override {}
  // One letter per notice keeps number and order in a single string: two begins would read "BB", a
  // begin and an end "BE".
  void Fire_BeginQuiescentState() override { seen += "B"; }
  void Fire_EndQuiescentState() override { seen += "E"; }
  std::string seen;
};

// Returns a reference so that a test can also clear the record. A document without this kind of
// input gets a shared empty string, which reads like "heard nothing"; the test therefore checks
// the type of the input separately.
std::string& quiescenceOf(CKrDocument* document)
{
  static std::string none;
  auto* userIO = dynamic_cast<QuiescenceUserIO*>(document ? document->GetKrUserIO() : nullptr);
  return userIO ? userIO->seen : none;
}

// The document that becomes active tells that its command prompt is quiescent.
TEST_F(DocumentManager, ActivationBeginsTheQuiescentState)
{
  // The factory is shared by all documents and asked as a document is made, so it has to be set
  // before the first newDrawing().
  CKrDocumentImpl::SetUserIOFactory([](CKrDocument*) -> CKrUserIO* { return new QuiescenceUserIO; });
  CKrDocument* one = newDrawing();
  CKrDocument* two = newDrawing();
  // Set back before the next assertion, because a fatal failure leaves the test at once and would
  // pass the factory on to later tests.
  CKrDocumentImpl::SetUserIOFactory(nullptr);
  ASSERT_TRUE(one && two);
  ASSERT_NE(nullptr, dynamic_cast<QuiescenceUserIO*>(one->GetKrUserIO()));
  // Creating the drawings activated them too, so their records are emptied before the part that is
  // checked.
  quiescenceOf(one).clear();
  quiescenceOf(two).clear();
  manager()->SetActiveDocument(one);
  // The repeated call finds the document active already and must not fire again; a second notice
  // would read "BB".
  manager()->SetActiveDocument(one);
  EXPECT_EQ("B", quiescenceOf(one)) << "once, by the activation";
  EXPECT_EQ("", quiescenceOf(two));
  // This really switches the active document, from one to two, so the empty record below is not
  // the result of a call that did nothing.
  manager()->SetActiveDocument(two->GetDocumentWindow());
  EXPECT_EQ("", quiescenceOf(two)) << "activation by window fires none";

}

namespace
{
// User input that counts its begin-quiescent-state notices, per document.
class QuiescentUserIO : public NullUserIO
{
public:
  explicit QuiescentUserIO(CKrDocument* owner) : m_owner(owner) {}
  // The first notice for a document creates its entry with 0 and then raises it to 1.
  void Fire_BeginQuiescentState() override { ++heard[m_owner]; }
  void addRef() override {}
  void release() override {}
  // Shared by all instances, so a test clears it before it counts. The pointers serve as keys only
  // and are not followed, so entries may outlast their documents.
  static std::map<CKrDocument*, int> heard;

private:
  CKrDocument* m_owner;
};
std::map<CKrDocument*, int> QuiescentUserIO::heard;

CKrUserIO* makeQuiescentUserIO(CKrDocument* owner) { return new QuiescentUserIO(owner); }
} // namespace

// Activation by document tells the input of the document activated that it is
// quiescent; activation by window and a repeated activation do not.
TEST_F(DocumentManager, ActivatingADocumentMakesItsInputQuiescent)
{
  // Resets the factory in its destructor, so it is also restored when an assertion leaves the test
  // early. This happens at the end of the test body, before TearDown().
  struct FactoryScope
  {
    FactoryScope() { CKrDocumentImpl::SetUserIOFactory(&makeQuiescentUserIO); }
    ~FactoryScope() { CKrDocumentImpl::SetUserIOFactory(nullptr); }
  } factory;
  CKrDocument* first = newDrawing();
  CKrDocument* second = newDrawing();
  ASSERT_TRUE(first && second && first->GetKrUserIO());
  QuiescentUserIO::heard.clear();
  manager()->SetActiveDocument(first);
  EXPECT_EQ(1, QuiescentUserIO::heard[first]);
  manager()->SetActiveDocument(first);
  EXPECT_EQ(1, QuiescentUserIO::heard[first]) << "already active";
  manager()->SetActiveDocument(second->GetDocumentWindow());
  // A document that has heard nothing has no entry; the index operator then adds one with 0, which
  // is the value expected.
  EXPECT_EQ(0, QuiescentUserIO::heard[second]) << "by window";
  manager()->CloseDocument(second);
  manager()->CloseDocument(first);
}

namespace
{
// A module of the kernel's kind that writes down the module events it hears.
class ModuleEventListener : public CKrModule
{
public:
  // The listener lives on a test's stack, so counting must never lead to its deletion.
  void addRef() override {}
  void release() override {}
  void* sysData() override { return nullptr; }
  void initApp() override {}
  void uninitApp() override {}
  OdString moduleName() const override { return L"listener"; }
  void deleteModule() override {}
  void OnModuleEvent(int event, const CKrEventData& data) override
  {
    // Stores the database as a bare pointer, good for comparing identities but not for use once
    // the database is gone.
    heard.push_back({event, data.m_pDatabase, data.m_value});
  }
  struct Heard
  {
    int event;
    OdDbDatabase* database;
    int value;
  };
  std::vector<Heard> heard;
};
} // namespace

// The application's own reactor: a document's start clears the kernel's
// performance data, and the kernel's modules hear of its database attached
// and detached.
TEST_F(DocumentManager, TheApplicationsReactorTellsTheKernelOfDocumentsAndDatabases)
{
  ModuleEventListener listener;
  CKrModuleEvents::Advise(&listener);
  // Gives the start of the document something to clear; with empty data the check below would pass
  // without proving anything.
  GetPerformanceData()->Add("open", 1.5);
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  EXPECT_TRUE(GetPerformanceData()->IsEmpty()) << "cleared as the document started";
  // Kept only to compare it with what the listener hears; after the close it is not dereferenced.
  OdDbDatabase* database = document->GetKrDatabase().get();
  ASSERT_EQ(1u, listener.heard.size());
  // Attaching is heard as event 3 and detaching as event 4, below, both with the same database and
  // the value -1.
  EXPECT_EQ(3, listener.heard[0].event);
  EXPECT_EQ(database, listener.heard[0].database);
  EXPECT_EQ(-1, listener.heard[0].value);

  manager()->CloseDocument(document);
  ASSERT_EQ(2u, listener.heard.size());
  EXPECT_EQ(4, listener.heard[1].event);
  EXPECT_EQ(database, listener.heard[1].database);
  EXPECT_EQ(-1, listener.heard[1].value);

  // Has to come before the listener leaves the scope. The drawing made afterwards attaches a
  // database too, so an unchanged count of 2 shows that the listener was really dropped.
  CKrModuleEvents::Unadvise(&listener);
  newDrawing();
  EXPECT_EQ(2u, listener.heard.size()) << "an unadvised module hears nothing";
}

TEST_F(DocumentManager, ActivationSwitchesTheViewTileToolbar)
{
  TileSwitchUI ui;
  m_hub->m_pTestUI = &ui;
  CKrDocument* first = newDrawing();
  CKrDocument* second = newDrawing();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(2, ui.switches) << "each new drawing's activation";
  // The first drawing is in the background by now, so this is a real switch and raises the count
  // from 2 to 3.
  manager()->SetActiveDocument(first);
  EXPECT_EQ(3, ui.switches);
  // The counter is a local object, while the hub still runs through the shutdown in TearDown();
  // from here on it uses its own UI again.
  m_hub->m_pTestUI = nullptr;
}

// Counts the goodbyes of the databases it is added to.
class GoodbyeCounter : public OdDbDatabaseReactor
{
public:
  // A database sends this when it is destroyed. One counter is added to several databases, so the
  // number is the sum over all of them.
  void goodbye(const OdDbDatabase*) override { ++goodbyes; }
  int goodbyes = 0;
};

// The drawings still open as the program ends are closed with every notice and
// their locks released, as on any close; their databases are then kept to the
// process's end instead of being taken apart (no goodbye), an ordinary close
// of them all takes them apart.
TEST_F(DocumentManager, ClosingEveryDrawingAsTheProgramEndsKeepsTheNoticesAndReleasesTheLocks)
{
  // The ordinary close has to be the first pass: ExitApplication() in the second one is not taken
  // back by anything in the loop.
  for (const bool ending : {false, true})
  {
    SCOPED_TRACE(ending ? "as the program ends" : "an ordinary close of all");
    CKrDocument* opened = open(copyOfExample(QStringLiteral("end.dxf")));
    CKrDocument* made = newDrawing();
    ASSERT_TRUE(opened && made);
    // Belongs to the opened drawing's database, so after Destroy() it may be used only in the pass
    // that keeps the databases.
    CKrFileData* fileData = fileDataOf(opened);
    ASSERT_TRUE(fileData && fileData->IsLocked());
    // The counter is held by its own smart pointer and can still be read after the databases it
    // watched are gone.
    const OdSmartPtr<OdRxObjectImpl<GoodbyeCounter>> counter = OdRxObjectImpl<GoodbyeCounter>::createObject();
    // Bare pointers on purpose: a smart pointer would keep the databases alive and no goodbye
    // would come in the ordinary pass either.
    OdDbDatabase* databases[] = {opened->GetKrDatabase().get(), made->GetKrDatabase().get()};
    for (OdDbDatabase* database : databases)
      database->addReactor(counter.get());
    m_recorder.events.clear();
    // Must precede Destroy(), which decides by the state of the application whether the databases
    // are taken apart.
    if (ending)
      m_hub->ExitApplication(0);
    manager()->Destroy();
    // The drawing made last, number 1, is active and goes first; 0 is then activated like any
    // successor and closed in turn. The list is the same in both passes.
    EXPECT_EQ(QStringList({"ToBeDeactivated 1", "ToBeDestroyed 1", "DatabaseDetached 1", "Destroyed 1",
                           "ToBeActivated 0", "Activated 0", "BecameCurrent 0", "ToBeDeactivated 0",
                           "ToBeDestroyed 0", "DatabaseDetached 0", "Destroyed 0"}),
              m_recorder.events);
    EXPECT_EQ(0u, manager()->GetDocumentCount());
    EXPECT_EQ(ending ? 0 : 2, counter->goodbyes);
    // After an ordinary close both databases are destroyed, so the pointers below must not be
    // touched.
    if (!ending)
      continue;
    // The kept databases still answer, and the file is no longer locked.
    EXPECT_FALSE(fileData->IsLocked());
    // These databases live on to the end of the process, but the counter ends with this pass; left
    // in place, they would keep a pointer to a deleted reactor.
    for (OdDbDatabase* database : databases)
      database->removeReactor(counter.get());
  }
}

TEST_F(DocumentManager, ClosingTheActiveDocumentFollowsTheTabRule)
{
  struct Case
  {
    const char* name;
    short fileTabState;
    bool tabsNameTheFirst;
    int expectedActive;
  };
  // Drawings 0, 1 and 2 are open and 2 is closed. With the rule on, the frame's answer wins and 0
  // becomes active; if the frame names none, it is the last one left, 1. With the rule off, the
  // frame names 0 but is not followed, and 1 is active again.
  const Case cases[] = {{"tab rule names the first document", 1, true, 0},
                        {"tab rule without a neighbour: the last document", 1, false, 1},
                        {"no tab rule: the last document", 0, true, 1}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    host()->setFILETABSTATE(c.fileTabState);
    CKrDocument* first = newDrawing();
    CKrDocument* second = newDrawing();
    CKrDocument* third = newDrawing();
    ASSERT_TRUE(first && second && third);
    m_hub->m_frame.m_pNext = c.tabsNameTheFirst ? first : nullptr;
    manager()->CloseDocument(third);
    ASSERT_NE(nullptr, manager()->GetActiveDocument());
    EXPECT_EQ(c.expectedActive, manager()->GetActiveDocument()->GetKrNumber());
    // Destroy() closes the first document too, and the frame must not name a document that is
    // being destroyed.
    m_hub->m_frame.m_pNext = nullptr;
    // Closes the remaining drawings so that the next case counts from 0 again; the expected
    // numbers depend on it.
    manager()->Destroy();
    EXPECT_EQ(0, manager()->GetDocumentCount());
  }
}

TEST_F(DocumentManager, OpeningLocksTheFileAndAReadOnlyOpenDoesNot)
{
  struct Case
  {
    const char* name;
    OdUInt64 flags;
    bool readOnly;
  };
  const Case cases[] = {{"normal open", 0, false}, {"read-only open", 2, true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString path = copyOfExample(QStringLiteral("plan.dxf"));
    m_recorder.events.clear();
    CKrDocument* document = open(path, c.flags);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(document, manager()->GetActiveDocument());
    // Unlike a new drawing, an open announces PreOpen between the start and the attaching of the
    // database. The read-only open sends the same events.
    EXPECT_EQ(QStringList({"CreateStarted 0", "PreOpen 0", "DatabaseAttached 0", "Created 0", "ToBeActivated 0",
                           "Activated 0", "BecameCurrent 0"}),
              m_recorder.events);
    CKrFileData* fileData = fileDataOf(document);
    ASSERT_NE(nullptr, fileData);
    EXPECT_EQ(c.readOnly, fileData->IsReadOnly());
    EXPECT_EQ(!c.readOnly, fileData->IsLocked());
    EXPECT_EQ(CKrFileData::kDXF, fileData->GetFileType());
    const QString title = document->GetDocumentWindow()->windowTitle();
    EXPECT_EQ(c.readOnly, title.endsWith(QStringLiteral("- Read Only"))) << title.toStdString();
    EXPECT_TRUE(title.startsWith(QStringLiteral("plan.dxf"))) << title.toStdString();
    EXPECT_EQ(document, manager()->GetDocumentByFileName(CKrString(m_home.filePath(QStringLiteral("PLAN.DXF")))))
        << "file names compare without regard to case";

    // Keeps the database alive beyond the close, so its file data can still be asked about the
    // lock.
    const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
    manager()->CloseDocument(document);
    EXPECT_FALSE(database->GetFileData()->IsLocked()) << "closing releases the lock";
  }
}

TEST_F(DocumentManager, AFileThatCannotBeOpenedLeavesNoDocument)
{
  struct Case
  {
    const char* name;
    QString file;
    QString message; // the title of the box shown, empty for none
  };
  const QString unsupported = m_home.filePath(QStringLiteral("notes.xyz"));
  // The file really exists and has content, so the open fails because of its type and not because
  // nothing is there.
  QFile text(unsupported);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a drawing\n");
  text.close();
  const Case cases[] = {{"unsupported file type", unsupported, QStringLiteral("Unsupported file type")},
                        {"missing file", m_home.filePath(QStringLiteral("missing.dxf")), QString()}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrMessageBox::clearTestState();
    m_recorder.events.clear();
    EXPECT_EQ(nullptr, open(c.file));
    EXPECT_EQ(0, manager()->GetDocumentCount());
    EXPECT_EQ(nullptr, manager()->GetActiveDocument());
    // The document was already numbered and announced when the open failed, so reactors hear the
    // cancel and the destruction. Both cases see number 0, as the first leaves nothing behind.
    EXPECT_TRUE(m_recorder.events.contains(QStringLiteral("CreateCanceled 0")));
    EXPECT_TRUE(m_recorder.events.contains(QStringLiteral("Destroyed 0")));
    const auto& boxes = CKrMessageBox::shownBoxes();
    if (c.message.isEmpty())
      EXPECT_TRUE(boxes.empty());
    else
    {
      ASSERT_EQ(1u, boxes.size());
      EXPECT_EQ(c.message, boxes[0].title);
      EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Cannot open selected file type")));
    }
  }
}

TEST_F(DocumentManager, ANewDrawingFromATemplateKeepsNoLockOnIt)
{
  const QString path = copyOfExample(QStringLiteral("house.dwt"));
  // The first argument is the template and the last the name of the new drawing, which is used as
  // given.
  CKrDocument* document = manager()->NewDocument(CKrString(path), 0, OdString(), CKrString(L"Site.dwg"));
  ASSERT_NE(nullptr, document);
  CKrFileData* fileData = fileDataOf(document);
  ASSERT_NE(nullptr, fileData);
  EXPECT_EQ(CKrString(L"Site.dwg"), fileData->GetFileName());
  EXPECT_TRUE(fileData->IsNewDrawing());
  EXPECT_FALSE(fileData->IsLocked());
  EXPECT_FALSE(document->GetKrDatabase()->getDWGTITLED());
  OdDbDate zero;
  zero.setToZero();
  // The total editing time starts at zero instead of going on from the value stored in the
  // template.
  EXPECT_TRUE(static_cast<OdDbDatabase*>(document->GetKrDatabase().get())->getTDINDWG() == zero);
  EXPECT_EQ(1, manager()->GetDocumentCount());
  // A normal open needs the lock for itself and so would reveal a lock left by the new drawing.
  ASSERT_NE(nullptr, open(path)) << "the template is not held by the new drawing";
  EXPECT_TRUE(fileDataOf(manager()->GetActiveDocument())->IsLocked());
}

TEST_F(DocumentManager, SingleDocumentModeClosesTheOldDrawingBeforeTheNewOneComes)
{
  struct Case
  {
    const char* name;
    QMessageBox::StandardButton answer;
    bool replaced;
  };
  const Case cases[] = {{"the user drops the changes", QMessageBox::No, true},
                        {"the user cancels", QMessageBox::Cancel, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The mode is switched off while the documents of the case before are closed and on again
    // afterwards, so each case starts with none open.
    host()->setSDI(false);
    manager()->Destroy();
    host()->setSDI(true);
    const QString first = copyOfExample(QStringLiteral("first.dxf"));
    const QString second = copyOfExample(QStringLiteral("second.dxf"));
    CKrDocument* document = open(first);
    ASSERT_NE(nullptr, document);
    // Holds the first drawing's database, which the document gives up in the case where it is
    // replaced.
    const OdSmartPtr<CKrDatabase> old = document->GetKrDatabase();
    // Marks the drawing as changed; without this there would be no question and the pushed answer
    // would not be used.
    old->setDBMOD(1);
    CKrMessageBox::clearTestState();
    CKrMessageBox::pushAnswer(c.answer);
    m_recorder.events.clear();

    CKrDocument* result = open(second);
    const auto& boxes = CKrMessageBox::shownBoxes();
    ASSERT_EQ(1u, boxes.size()) << "a changed drawing is offered for saving";
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("first.dxf")));
    EXPECT_EQ(1, manager()->GetDocumentCount());
    // In both cases the same document object stays active: a replacement exchanges its database
    // and not the document, which is why no CreateStarted is heard below.
    EXPECT_EQ(document, manager()->GetActiveDocument());
    if (c.replaced)
    {
      EXPECT_EQ(document, result);
      EXPECT_FALSE(old->GetFileData()->IsLocked()) << "the old drawing's lock is released";
      ASSERT_NE(nullptr, fileDataOf(document));
      EXPECT_TRUE(fileDataOf(document)->GetFileName().toQString().endsWith(QStringLiteral("second.dxf")));
      EXPECT_TRUE(fileDataOf(document)->IsLocked());
      EXPECT_FALSE(m_recorder.events.contains(QStringLiteral("CreateStarted 0")));
      EXPECT_TRUE(m_recorder.events.contains(QStringLiteral("DatabaseDetached 0")));
    }
    else
    {
      // Null means here that the second drawing was not opened, although a document is still open
      // and active.
      EXPECT_EQ(nullptr, result);
      EXPECT_EQ(old, document->GetKrDatabase());
      EXPECT_TRUE(old->GetFileData()->IsLocked()) << "a kept drawing keeps its lock";
    }
  }
  // The loop leaves the mode switched on, so it is turned off again before the shutdown.
  host()->setSDI(false);
}

TEST_F(DocumentManager, CommandsCloseAndSwitchDocuments)
{
  CKrDocument* first = newDrawing();
  CKrDocument* second = newDrawing();
  ASSERT_TRUE(first && second);
  // The arguments are pairs of a type code and a value, closed by kRtNone; the codes kRtCancel and
  // kRtNone carry no value. The two cancels come ahead of the command's name, and the document
  // number is passed as text.
  OdResBufPtr result = KrSendCommand(true, second, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel,
                                     OdResBuf::kRtString, L"_SETACTIVEDOCUMENT", OdResBuf::kRtString, L"_NU",
                                     OdResBuf::kRtString, L"0", OdResBuf::kRtNone);
  EXPECT_EQ(OdResBuf::kRtNorm, result->restype());
  EXPECT_EQ(first, manager()->GetActiveDocument());

  result = KrSendCommand(true, first, nullptr, OdResBuf::kRtString, L"_SETACTIVEDOCUMENT", OdResBuf::kRtString,
                         L"_NU", OdResBuf::kRtString, L"7", OdResBuf::kRtNone);
  EXPECT_EQ(OdResBuf::kRtError, result->restype()) << "no document has that number";

  // The second drawing is in the background by now; marked as changed, it makes _CLOSE ask first.
  second->GetKrDatabase()->setDBMOD(1);
  CKrMessageBox::pushAnswer(QMessageBox::Cancel);
  result = KrSendCommand(true, second, nullptr, OdResBuf::kRtString, L"_CLOSE", OdResBuf::kRtNone);
  EXPECT_EQ(OdResBuf::kRtCancel, result->restype());
  EXPECT_EQ(2, manager()->GetDocumentCount());
  // The cancelled close has used up its answer, so the next one needs its own. The drawing still
  // counts as changed and the question comes again.
  CKrMessageBox::pushAnswer(QMessageBox::No);
  result = KrSendCommand(true, second, nullptr, OdResBuf::kRtString, L"_CLOSE", OdResBuf::kRtNone);
  EXPECT_EQ(OdResBuf::kRtNorm, result->restype());
  EXPECT_EQ(1, manager()->GetDocumentCount());
  EXPECT_EQ(first, manager()->GetActiveDocument());
}

TEST_F(DocumentManager, TheColorDependentChoiceConvertsADrawingOfNamedPlotStyles)
{
  // A drawing of named plot styles whose layouts name a plot-style table.
  const QString path = m_home.filePath(QStringLiteral("named.dxf"));
  {
    // The block around these lines ends before the first open, so the stream and the database are
    // released by then and the file is complete on disk.
    OdDbDatabasePtr drawing = host()->createDatabase(true, OdDb::kMetric);
    // False stands for named plot styles, true for colour-dependent ones.
    drawing->setPSTYLEMODE(false);
    OdDbDictionaryPtr layouts = drawing->getLayoutDictionaryId(true).safeOpenObject();
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
      OdDbLayout::cast(it->getObject(OdDb::kForWrite).get())->setCurrentStyleSheet(L"monochrome.stb");
    OdStreamBufPtr out = odSystemServices()->createFile(OdString(path.toStdWString().c_str()), Oda::kFileWrite,
                                                        Oda::kShareDenyNo, Oda::kCreateAlways);
    drawing->writeFile(out.get(), OdDb::kDxf, OdDb::kDHL_CURRENT);
  }
  CKrProfile* profile = m_hub->GetKrProfileManager()->ProfileGetCurrent();
  ASSERT_NE(nullptr, profile);
  ASSERT_NE(nullptr, profile->GetPreferences());
  CKrPreferencesOpenSave* openSave = profile->GetPreferences()->OpenSave();
  ASSERT_NE(nullptr, openSave);
  struct Case
  {
    const char* name;
    bool force;
    const wchar_t* sheet;
  };
  const Case cases[] = {{"the profile asks for colour-dependent styles", true, L""},
                        {"the profile keeps named styles", false, L"monochrome.stb"}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    openSave->SetForceOpenWithCtbPrintMode(c.force);
    CKrDocument* document = open(path);
    ASSERT_NE(nullptr, document);
    const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
    // The flag in the database follows the preference: forced, it reads true although the file was
    // written with false.
    EXPECT_EQ(c.force, database->getPSTYLEMODE());
    OdDbDictionaryPtr layouts = database->getLayoutDictionaryId(true).safeOpenObject();
    // Counts the layouts visited; with an empty dictionary the loop would check nothing and still
    // pass.
    int seen = 0;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next(), ++seen)
      EXPECT_EQ(OdString(c.sheet), OdDbLayout::cast(it->getObject().get())->getCurrentStyleSheet());
    EXPECT_GT(seen, 0);
    manager()->CloseDocument(document);
  }
  openSave->SetForceOpenWithCtbPrintMode(false);
}

// A drawing only opened is not changed: right after the open, with nothing
// run, each shared drawing that opens without a question (a repair asks
// one) counts as unchanged, so that no recovery copy is written of it and
// closing asks nothing. The associative hatches of some hear their sources
// while the file is read.
TEST_F(DocumentManager, ADrawingOnlyOpenedCountsAsUnchanged)
{
  // Comes before the first open, so the watcher is in place while the hatches are being read.
  CKrHatchWatcher::Register();
  QDirIterator files(QStringLiteral(OMBREL_SHARED_DIR "/dxf"), {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")},
                     QDir::Files, QDirIterator::Subdirectories);
  int opened = 0;
  while (files.hasNext())
  {
    const QString source = files.next();
    SCOPED_TRACE(source.toStdString());
    // Only the bare file name is kept, so files of the same name from different subfolders land on
    // the same path; the remove below makes room for the later one.
    const QString path = m_home.filePath(QFileInfo(source).fileName());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(source, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Cleared for each file, so a box found after the open belongs to this file and not to one
    // before.
    CKrMessageBox::clearTestState();
    CKrDocument* document = open(path);
    // A file that cannot be opened or that raised a box is passed over, not counted as a failure;
    // a document that did open is still closed, so the next file starts with none.
    if (!document || !CKrMessageBox::shownBoxes().empty())
    {
      if (document)
        manager()->CloseDocument(document);
      continue;
    }
    ++opened;
    EXPECT_EQ(0, document->GetKrDatabase()->getDBMOD());
    manager()->CloseDocument(document);
  }
  // Without this, the test would pass even if the folder held no drawing or each one was passed
  // over.
  EXPECT_GT(opened, 0);
}

TEST_F(DocumentManager, TheSaveCommandsWriteDxfAndRefuseDwg)
{
  struct Case
  {
    const char* name;
    const char* target;
    bool written;
  };
  const Case cases[] = {{"a DXF file", "copy.dxf", true},
                        {"a DWG file is refused", "copy.dwg", false},
                        {"a DWT template is refused", "copy.dwt", false}};
  const QString original = copyOfExample(QStringLiteral("original.dxf"));
  CKrDocument* document = open(original);
  ASSERT_NE(nullptr, document);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrMessageBox::clearTestState();
    const QString target = m_home.filePath(QString::fromLatin1(c.target));
    OdResBufPtr result = KrSendCommand(true, document, nullptr, OdResBuf::kRtString, L"_SAVEAS", OdResBuf::kRtString,
                                       target.toStdWString().c_str(), OdResBuf::kRtNone);
    // The three signs of the outcome have to agree: the result code, the file on disk and the box.
    // A refused save gives an error, writes nothing and shows a box.
    EXPECT_EQ(c.written ? OdResBuf::kRtNorm : OdResBuf::kRtError, result->restype());
    EXPECT_EQ(c.written, QFileInfo::exists(target));
    EXPECT_EQ(c.written, CKrMessageBox::shownBoxes().empty()) << "a refused save is shown to the user";
    if (!c.written)
      continue;
    const QString checker = QStringLiteral(OMBREL_SHARED_DIR "/tools/dxf-check");
    // The checker is an optional tool. Where it is missing, only the comparison of the two files
    // is left out; the checks above have already run.
    if (!QFileInfo(checker).isExecutable())
      continue;
    QProcess check;
    check.start(checker, QStringList() << original << target);
    // The wait is limited to 120000 ms, two minutes. A checker that does not start or takes longer
    // fails here, before its exit code is read.
    ASSERT_TRUE(check.waitForFinished(120000));
    // The message carries the last 2000 bytes of the checker's output at most.
    EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().right(2000).toStdString();
  }
}

TEST_F(DocumentManager, QuickSaveKeepsTheBackupAndLeavesNoTemporaryFile)
{
  const QString path = copyOfExample(QStringLiteral("plan.dxf"));
  CKrDocument* document = open(path);
  ASSERT_NE(nullptr, document);
  // The second round saves with plan.bak already there, so it also covers replacing an existing
  // backup.
  for (int i = 0; i < 2; ++i)
  {
    // Set anew in each round, since the save before has put it back to 0; otherwise the check for
    // 0 would prove nothing.
    document->GetKrDatabase()->setDBMOD(1);
    OdResBufPtr result = KrSendCommand(true, document, nullptr, OdResBuf::kRtString, L"_QSAVE", OdResBuf::kRtNone);
    EXPECT_EQ(OdResBuf::kRtNorm, result->restype());
    EXPECT_EQ(0, document->GetKrDatabase()->getDBMOD()) << "a saved drawing counts as unchanged";
  }
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(QFileInfo::exists(m_home.filePath(QStringLiteral("plan.bak"))));
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
  EXPECT_TRUE(fileDataOf(document)->IsLocked()) << "the drawing keeps its lock";

  // A new drawing has no file of its own: QSAVE needs a name, as SAVEAS does.
  CKrDocument* fresh = newDrawing();
  ASSERT_NE(nullptr, fresh);
  // No name follows the command, so it has to end with an error instead of inventing a file name.
  OdResBufPtr result = KrSendCommand(true, fresh, nullptr, OdResBuf::kRtString, L"_QSAVE", OdResBuf::kRtNone);
  EXPECT_EQ(OdResBuf::kRtError, result->restype());
  const QString named = m_home.filePath(QStringLiteral("fresh.dxf"));
  result = KrSendCommand(true, fresh, nullptr, OdResBuf::kRtString, L"_QSAVE", OdResBuf::kRtString,
                         named.toStdWString().c_str(), OdResBuf::kRtNone);
  EXPECT_EQ(OdResBuf::kRtNorm, result->restype());
  EXPECT_TRUE(QFileInfo::exists(named));
}

// An in-place reference edit is open while the drawing's reference-edit
// history names one; a missing drawing, history or name means none.
TEST_F(DocumentManager, AReferenceEditIsActiveWhileItsHistoryNamesOne)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  CKrDatabaseHistory* histories = document->GetKrDatabase()->GetDatabaseHistory();
  ASSERT_NE(nullptr, histories);
  // Histories are looked up by name and come back as the general type; the cast fails if something
  // of another class is filed under REFEDIT.
  CKrRefEditHistory* refEdits = dynamic_cast<CKrRefEditHistory*>(histories->Get(L"REFEDIT"));
  ASSERT_NE(nullptr, refEdits);
  EXPECT_FALSE(document->IsRefeditActive());

  refEdits->SetBEDITNAME(L"DOOR");
  EXPECT_FALSE(document->IsRefeditActive()) << "a block edit is no reference edit";
  refEdits->SetREFEDITNAME(L"PLAN");
  EXPECT_TRUE(document->IsRefeditActive());

  // The smart pointer keeps the database, and with it the history behind refEdits, alive while no
  // document holds it.
  OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  document->DetachDatabase();
  EXPECT_FALSE(document->IsRefeditActive()) << "no drawing";
  document->AttachDatabase(database);
  EXPECT_TRUE(document->IsRefeditActive());

  refEdits->SetREFEDITNAME(OdString());
  EXPECT_FALSE(document->IsRefeditActive());
  // The same class of history filed under another name; it names an edit, and this must not count.
  CKrRefEditHistory* undone = dynamic_cast<CKrRefEditHistory*>(histories->Get(L"REFEDITUNDO"));
  ASSERT_NE(nullptr, undone);
  undone->SetREFEDITNAME(L"OTHER");
  EXPECT_FALSE(document->IsRefeditActive()) << "only the history filed under REFEDIT counts";
  // Puts null in place of the history. From here on refEdits is not used any more, as the entry it
  // came from has been replaced.
  histories->Add(L"REFEDIT", nullptr);
  EXPECT_FALSE(document->IsRefeditActive()) << "no history";
}

// The document keeps the main selection set while a drawing is attached,
// highlighted and over that drawing.
TEST_F(DocumentManager, TheMainSelectionSetLivesWithTheDrawing)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  CKrSelectionSetImpl* set = ss_impl(document->GetKrMainSelectionSet());
  ASSERT_NE(nullptr, set);
  // The set works over exactly the database that is attached, and it starts out empty.
  EXPECT_EQ(set->GetKrDatabase(), document->GetKrDatabase().get());
  EXPECT_TRUE(set->IsEmpty());

  // Without this reference the database could be destroyed by the detach, and there would be
  // nothing to attach again.
  OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  document->DetachDatabase();
  EXPECT_EQ(nullptr, document->GetKrMainSelectionSet());
  document->AttachDatabase(database);
  // After attaching there is a set again. It is fetched anew: the pointer from before the detach
  // must not be reused, since the document had given its set up.
  EXPECT_NE(nullptr, document->GetKrMainSelectionSet());
}
