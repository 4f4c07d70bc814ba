// The per-drawing system variables of the drawing database: the setter
// pipeline with its notices and undo records, the defaults, the partial undo
// of variable records and the variables with accessors of their own.
#include "DrawingClasses.h"
#include "KrInterfaceStubs.h"
#include "NullProfiles.h"

#include <documents/KrDatabaseImpl.h>
#include <hostservices/KrHostAppServicesImpl.h>
#include <variables/KrVariableImpl.h>
#include <documents/KrVariableImplDrawing.h>

#include <kernel/KrCommandContext.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrFileData.h>
#include <kernel/KrReactors.h>
#include <kernel/KrResBufVariant.h>

#include <kit/DbDictionary.h>
#include <kit/DbMemoryFiler.h>
#include <kit/EdCommandStack.h>
#include <kit/EditorImpl.h>
#include <kit/KrExtensions.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The reactors of a drawing and those of the editor write into one such list, so comparing it with
// an expected list also checks the order between the two kinds of listener.
typedef std::vector<std::string> Log;

// Notes every notice of the program's variables it hears, with its tag.
class LoggingDatabaseReactor : public CKrDatabaseReactor
{
public:
  LoggingDatabaseReactor(Log& log, const char* tag) : m_log(log), m_tag(tag) {}
  // The general notice carries the name as an argument, the notices of CIRCLERAD and SNAPBASE
  // carry it in their method names. They are logged with the words in opposite order, "A will
  // CIRCLERAD" against "A CIRCLERAD will", so a line tells which of the two methods was called.
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override
  {
    note("will " + narrow(name));
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override { note("changed " + narrow(name)); }
  void headerSysVar_CIRCLERAD_WillChange(const OdDbDatabase*) override { note("CIRCLERAD will"); }
  void headerSysVar_CIRCLERAD_Changed(const OdDbDatabase*) override { note("CIRCLERAD changed"); }
  void headerSysVar_SNAPBASE_WillChange(const OdDbDatabase*) override { note("SNAPBASE will"); }
  void headerSysVar_SNAPBASE_Changed(const OdDbDatabase*) override { note("SNAPBASE changed"); }

  static std::string narrow(const OdString& text) { return CKrString(text).toQString().toStdString(); }

protected:
  void note(const std::string& text) { m_log.push_back(m_tag + " " + text); }

private:
  // A reference, so that several reactors can share one list and be told apart by their tags. The
  // list must outlive the reactor.
  Log& m_log;
  std::string m_tag;
};

// Notes the kit editor's variable notices of drawings.
class LoggingEditorReactor : public OdEditorReactor
{
public:
  explicit LoggingEditorReactor(Log& log) : m_log(log) {}
  void sysVarWillChange(OdDbDatabase* pDb, const OdString& name) override
  {
    // Notices that come without a drawing are dropped, so a variable that belongs to no drawing
    // cannot add lines to the lists the tests compare.
    if (pDb)
      m_log.push_back("editor will " + LoggingDatabaseReactor::narrow(name));
  }
  void sysVarChanged(OdDbDatabase* pDb, const OdString& name) override
  {
    if (pDb)
      m_log.push_back("editor changed " + LoggingDatabaseReactor::narrow(name));
  }

private:
  Log& m_log;
};

// A drawing that notes the ids of the program's records it plays back.
class RecordWatchingDatabase : public CKrDatabaseImpl
{
public:
  void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override
  {
    // The id is read ahead and the filer is then put back where it stood, because the base class
    // reads the same record again from its id. Without the seek it would take the value's first
    // bytes for the id.
    const OdUInt64 start = pFiler->tell();
    ids.push_back(pFiler->rdInt16());
    pFiler->seek(OdInt64(start), OdDb::kSeekFromStart);
    CKrDatabaseImpl::applyPartialUndo(pFiler, pClass);
  }
  // In the order of playback. Undo runs backwards, so the record written last comes first here.
  std::vector<OdInt16> ids;
};
typedef OdSmartPtr<RecordWatchingDatabase> RecordWatchingDatabasePtr;

// A hub that keeps the command-line text written to it.
class WritingHub : public NullSystemServices
{
public:
  void Write(const CKrString& text, CKrDocument*) override { lines.push_back(text.toQString()); }
  std::vector<QString> lines;
};

// Installs the kit's former accessors of a computed variable for one test.
template <int id, class T>
class KitAccessorScope
{
public:
  // The former pair is saved before the new one is stored. The pair is static per instantiation,
  // so id and T must be those the variable itself is built with; with another T a different pair
  // would be changed and the variable would not notice.
  KitAccessorScope(OdSysVarGetFn getter, OdSysVarSetFn setter)
      : m_getter(CKrQuasiVariable<id, T>::s_oldGetFn), m_setter(CKrQuasiVariable<id, T>::s_oldSetFn)
  {
    CKrQuasiVariable<id, T>::s_oldGetFn = getter;
    CKrQuasiVariable<id, T>::s_oldSetFn = setter;
  }
  // Puts back what was there at construction, so nested scopes of one variable must end in reverse
  // order, as block scopes do.
  ~KitAccessorScope()
  {
    CKrQuasiVariable<id, T>::s_oldGetFn = m_getter;
    CKrQuasiVariable<id, T>::s_oldSetFn = m_setter;
  }

private:
  OdSysVarGetFn m_getter;
  OdSysVarSetFn m_setter;
};

// Registers the database classes and the kernel reactor class; gives each
// test a logging editor reactor. A hub started earlier in the process has
// kept the kit's former accessors of the computed variables (SNAPBASE then
// goes to the active viewport record, which a bare drawing lacks): each test
// starts without them and installs the ones it needs.
class DrawingVariablesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
// The list macro applies this one to its entries. A scope is made for the id and type of an entry,
// with null for both accessors; the name and the read-only mark are not used.
#define KR_WITHOUT_KIT_ACCESSORS(NAME, TYPE, ID, RO) \
  m_kitAccessors.push_back(std::make_shared<KitAccessorScope<ID, TYPE>>(nullptr, nullptr));
    KR_SYSVARS_COMPUTED(KR_WITHOUT_KIT_ACCESSORS)
#undef KR_WITHOUT_KIT_ACCESSORS
    m_classes.emplace();
    // The reactor interface is reached through the implementation class of the editor, and the
    // pointer is kept because TearDown needs the same editor to take the reactor out.
    m_editor = OdEditorImpl::cast(odedEditor().get());
    ASSERT_FALSE(m_editor.isNull());
    m_editor->addReactor(&m_editorReactor);
  }
  // Undoes SetUp in reverse: the reactor leaves the editor first, then the class registration
  // ends, and the kit's accessors come back last.
  void TearDown() override
  {
    m_editor->removeReactor(&m_editorReactor);
    m_classes.reset();
    m_kitAccessors.clear();
  }
  static CKrDatabaseImplPtr create() { return CKrDatabaseImplPtr(CKrDatabaseImpl::desc()->create()); }
  // Built with new, since the class descriptor used by create() would give the program's own class
  // and not this derived one. The attach flag makes the smart pointer take over the reference the
  // new object starts with instead of adding a second.
  static RecordWatchingDatabasePtr createWatching()
  {
    return RecordWatchingDatabasePtr(new RecordWatchingDatabase, kOdRxObjAttach);
  }

  // Declared before the editor reactor, which holds a reference to it, and therefore destroyed
  // after it.
  Log m_log;
  // A static object is not deleted when its reference count drops, so it can be a member here and
  // a local variable in the tests.
  OdStaticRxObject<LoggingEditorReactor> m_editorReactor{m_log};
  OdEditorImplPtr m_editor;
  // Optional so that registration can start in SetUp, after the accessors have been cleared, and
  // end in TearDown at a chosen point rather than with the fixture.
  std::optional<DrawingClasses> m_classes;
  // The scopes are of different template types. A shared pointer to void remembers how to destroy
  // the object it was made with, so their destructors still run and restore the accessors.
  std::vector<std::shared_ptr<void>> m_kitAccessors;
};

// The first number is the Julian day, the second the milliseconds within that day.
OdDbDate dateOf(OdUInt32 day, OdUInt32 msec)
{
  OdDbDate date;
  date.setJulianDate(day, msec);
  return date;
}

// Turns a thrown kit error into its code so that it can be compared, and gives eOk when the call
// returns normally. An exception of another kind passes through and fails the test.
OdResult errorOf(const std::function<void()>& call)
{
  try
  {
    call();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}

TEST_F(DrawingVariablesTest, AChangeIsToldToTheDrawingsReactorsInTurnThenToTheEditor)
{
  CKrDatabaseImplPtr db = create();
  OdStaticRxObject<LoggingDatabaseReactor> first(m_log, "A");
  OdStaticRxObject<LoggingDatabaseReactor> second(m_log, "B");
  // A reactor of the kit's plain class, without the program's notices. It is placed between the
  // other two to show that it adds no line and does not keep B behind it from being told.
  OdStaticRxObject<OdDbDatabaseReactor> kitOnly;
  db->addReactor(&first);
  db->addReactor(&kitOnly);
  db->addReactor(&second);

  EXPECT_TRUE(db->setCIRCLERAD(2.5));
  EXPECT_EQ(db->getCIRCLERAD(), 2.5);
  // A reactor gets the general notice and then the specific one before the next reactor has its
  // turn. The editor closes the "will" round, and the "changed" round starts after that.
  const Log expected = {"A will CIRCLERAD",      "A CIRCLERAD will",     "B will CIRCLERAD",
                        "B CIRCLERAD will",      "editor will CIRCLERAD", "A changed CIRCLERAD",
                        "A CIRCLERAD changed",   "B changed CIRCLERAD",   "B CIRCLERAD changed",
                        "editor changed CIRCLERAD"};
  EXPECT_EQ(m_log, expected);
  // The drawing is declared before the reactors and so is destroyed after them. Left registered,
  // they would be dangling pointers in its list.
  db->removeReactor(&first);
  db->removeReactor(&kitOnly);
  db->removeReactor(&second);
}

TEST_F(DrawingVariablesTest, AReactorAddedTwiceHearsEachNoticeInBothItsPlaces)
{
  CKrDatabaseImplPtr db = create();
  OdStaticRxObject<LoggingDatabaseReactor> twice(m_log, "A");
  OdStaticRxObject<LoggingDatabaseReactor> once(m_log, "B");
  db->addReactor(&twice);
  db->addReactor(&once);
  db->addReactor(&twice);
  EXPECT_TRUE(db->setCIRCLERAD(4.0));
  // The list of listeners is A, B, A, and a round follows it literally: a second entry of the same
  // reactor is not merged with the first, so A logs four lines per round and B two.
  const Log expected = {"A will CIRCLERAD",    "A CIRCLERAD will",    "B will CIRCLERAD",
                        "B CIRCLERAD will",    "A will CIRCLERAD",    "A CIRCLERAD will",
                        "editor will CIRCLERAD", "A changed CIRCLERAD", "A CIRCLERAD changed",
                        "B changed CIRCLERAD", "B CIRCLERAD changed", "A changed CIRCLERAD",
                        "A CIRCLERAD changed", "editor changed CIRCLERAD"};
  EXPECT_EQ(m_log, expected);
  db->removeReactor(&twice);
  db->removeReactor(&once);
}

// Removes itself from the drawing when it is told of a change.
class LeavingReactor : public LoggingDatabaseReactor
{
public:
  LeavingReactor(Log& log, CKrDatabaseImpl* pDb) : LoggingDatabaseReactor(log, "leaving"), m_pDb(pDb) {}
  // It logs before it leaves, so its one line proves that it was told. Leaving happens inside the
  // general notice, that is, before the specific notice of the same round would be sent to it.
  void headerSysVarWillChange(const OdDbDatabase* pDb, const OdString& name) override
  {
    LoggingDatabaseReactor::headerSysVarWillChange(pDb, name);
    m_pDb->removeReactor(this);
  }

private:
  CKrDatabaseImpl* m_pDb;
};

TEST_F(DrawingVariablesTest, AReactorThatLeavesDuringANoticeIsToldNoMoreAndTheOthersStillAre)
{
  CKrDatabaseImplPtr db = create();
  OdStaticRxObject<LeavingReactor> leaving(m_log, db.get());
  OdStaticRxObject<LoggingDatabaseReactor> staying(m_log, "staying");
  db->addReactor(&leaving);
  db->addReactor(&staying);
  EXPECT_TRUE(db->setCIRCLERAD(1.0));
  // The line "leaving CIRCLERAD will" is absent: membership counts again between the two notices
  // of one turn. The reactor behind the leaving one is not skipped, although the list shrinks
  // while it is being walked.
  const Log expected = {"leaving will CIRCLERAD", "staying will CIRCLERAD", "staying CIRCLERAD will",
                        "editor will CIRCLERAD",  "staying changed CIRCLERAD", "staying CIRCLERAD changed",
                        "editor changed CIRCLERAD"};
  EXPECT_EQ(m_log, expected);
  db->removeReactor(&staying);
}

// One write of a setter, and what it must give.
struct WriteCase
{
  const char* name;
  std::function<bool(CKrDatabaseImpl&)> write;
  // What the setter returns. It says whether the value was accepted, not whether something
  // changed: writing the present value gives true.
  bool result;
  // Whether the drawing's reactor must hear of the write.
  bool changes;
};

TEST_F(DrawingVariablesTest, ChecksOfTheOwnVariablesTakeTheirBoundsAndRefuseTheRest)
{
  // NaN fails every ordered comparison, so a check that merely looked for values below or above
  // the bounds would let it pass. It has to be refused like a value out of range.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double twoPi = 6.283185307179586;
  // The bounds themselves are accepted, and nextafter gives the very next double above two pi, the
  // smallest value that must fail. The last cases are about equality: "ansi31" differs from the
  // default "ANSI31" because case counts, while a point 1e-12 away from the default origin is
  // taken as the same and tells nobody. The CTAB id is made for a handle that has no object behind
  // it.
  const WriteCase cases[] = {
      {"CMDECHO 2", [](CKrDatabaseImpl& db) { return db.setCMDECHO(2); }, false, false},
      {"CMDECHO -1", [](CKrDatabaseImpl& db) { return db.setCMDECHO(-1); }, false, false},
      {"CMDECHO 0", [](CKrDatabaseImpl& db) { return db.setCMDECHO(0); }, true, true},
      {"HPANG two pi", [=](CKrDatabaseImpl& db) { return db.setHPANG(twoPi); }, true, true},
      {"HPANG above two pi", [=](CKrDatabaseImpl& db) { return db.setHPANG(std::nextafter(twoPi, 7.0)); }, false,
       false},
      {"HPANG below 0", [](CKrDatabaseImpl& db) { return db.setHPANG(-1e-12); }, false, false},
      {"HPANG NaN", [=](CKrDatabaseImpl& db) { return db.setHPANG(nan); }, false, false},
      {"CIRCLERAD NaN", [=](CKrDatabaseImpl& db) { return db.setCIRCLERAD(nan); }, false, false},
      {"CIRCLERAD -1", [](CKrDatabaseImpl& db) { return db.setCIRCLERAD(-1.0); }, false, false},
      {"HPDRAWORDER 5", [](CKrDatabaseImpl& db) { return db.setHPDRAWORDER(5); }, false, false},
      {"HPDRAWORDER 4", [](CKrDatabaseImpl& db) { return db.setHPDRAWORDER(4); }, true, true},
      {"CMDACTIVE 128", [](CKrDatabaseImpl& db) { return db.setCMDACTIVE(128); }, false, false},
      {"CMDACTIVE 127", [](CKrDatabaseImpl& db) { return db.setCMDACTIVE(127); }, true, true},
      {"CMDACTIVE -1", [](CKrDatabaseImpl& db) { return db.setCMDACTIVE(-1); }, false, false},
      {"WRITESTAT 2", [](CKrDatabaseImpl& db) { return db.setWRITESTAT(2); }, false, false},
      {"DONUTID -0.5", [](CKrDatabaseImpl& db) { return db.setDONUTID(-0.5); }, false, false},
      {"OFFSETDIST -3 (no check)", [](CKrDatabaseImpl& db) { return db.setOFFSETDIST(-3.0); }, true, true},
      {"HPNAME in other case", [](CKrDatabaseImpl& db) { return db.setHPNAME(L"ansi31"); }, true, true},
      {"CIRCLERAD unchanged", [](CKrDatabaseImpl& db) { return db.setCIRCLERAD(0.0); }, true, false},
      {"LASTPOINT within tolerance",
       [](CKrDatabaseImpl& db) { return db.setLASTPOINT(OdGePoint3d(1e-12, 0.0, 0.0)); }, true, false},
      {"CTAB of no object",
       [](CKrDatabaseImpl& db) { return db.setCTAB(db.getOdDbObjectId(OdDbHandle(0x4711), true)); }, false, false},
  };
  for (const WriteCase& c : cases)
  {
    // A new drawing for each case, so that the "unchanged" cases meet the default values and not
    // what an earlier case wrote.
    CKrDatabaseImplPtr db = create();
    OdStaticRxObject<LoggingDatabaseReactor> reactor(m_log, "R");
    db->addReactor(&reactor);
    // The list belongs to the fixture and still holds the lines of the previous case, among them
    // those of the editor reactor.
    m_log.clear();
    EXPECT_EQ(c.write(*db), c.result) << c.name;
    EXPECT_EQ(m_log.empty(), !c.changes) << c.name;
    db->removeReactor(&reactor);
  }
}

TEST_F(DrawingVariablesTest, OnlyAChangeWritesAVariableRecordAndUndoRestoresIt)
{
  struct Case
  {
    const char* name;
    std::function<bool(CKrDatabaseImpl&)> write;
    // The ids undo() must play back, latest record first.
    std::vector<OdInt16> played;
  };
  // 4097 is played even where the write changed nothing, so it comes with the step that
  // StartUndoRecord opens. A changed variable adds its own record after it, which undo meets
  // first: HPSCALE gives 4105, then 4097.
  const Case cases[] = {
      {"same value", [](CKrDatabaseImpl& db) { return db.setHPSCALE(1.0); }, {4097}},
      {"refused value", [](CKrDatabaseImpl& db) { return db.setHPSCALE(-2.0); }, {4097}},
      {"new value", [](CKrDatabaseImpl& db) { return db.setHPSCALE(2.0); }, {4105, 4097}},
      {"code page", [](CKrDatabaseImpl& db) { return db.setDWGCODEPAGE(CP_ANSI_1251); }, {4605, 4097}},
      {"DBMOD (no record)", [](CKrDatabaseImpl& db) { return db.setDBMOD(4); }, {4097}},
  };
  for (const Case& c : cases)
  {
    RecordWatchingDatabasePtr db = createWatching();
    db->StartUndoRecord(L"CMD");
    c.write(*db);
    db->undo();
    EXPECT_EQ(db->ids, c.played) << c.name;
    // Holds for all cases: either HPSCALE was not changed or the undo has brought back its default
    // of 1.0. The same goes for the code page below.
    EXPECT_EQ(db->getHPSCALE(), 1.0) << c.name;
    EXPECT_EQ(db->getDWGCODEPAGE(), CP_ANSI_1252) << c.name;
  }
}

TEST_F(DrawingVariablesTest, UndoAndRedoRestoreTheValuesAndShowTheStepOnTheCommandLine)
{
  WritingHub hub;
  // Makes the hub the current one until the end of the test. It is declared after the hub, so it
  // ends while the hub still exists.
  HubScope scope(&hub);
  CKrDatabaseImplPtr db = create();
  db->StartUndoRecord(L"HATCH");
  // A text, a 2D point and a date: variables of three value types change within one step, so their
  // values must pass through the undo records unharmed.
  ASSERT_TRUE(db->setHPNAME(L"SOLID"));
  ASSERT_TRUE(db->setSNAPBASE(OdGePoint2d(2.0, 3.0)));
  const OdDbDate created = dateOf(2451545, 3600000);
  // Makes sure that the date really changes. Had the drawing started with this very time, the
  // setter would have found nothing to change and the zero test after the undo would mean nothing.
  ASSERT_TRUE(db->getTDUCREATE().isZero());
  ASSERT_TRUE(db->setTDUCREATE(created));

  db->undo();
  EXPECT_EQ(db->getHPNAME(), OdString(L"ANSI31"));
  EXPECT_EQ(db->getSNAPBASE(), OdGePoint2d());
  EXPECT_TRUE(db->getTDUCREATE().isZero());
  // One line for the whole step, although three variables were restored. The text is the name
  // given to StartUndoRecord behind a line break.
  EXPECT_EQ(hub.lines, std::vector<QString>{QStringLiteral("\nUndo HATCH")});

  db->redo();
  EXPECT_EQ(db->getHPNAME(), OdString(L"SOLID"));
  EXPECT_EQ(db->getSNAPBASE(), OdGePoint2d(2.0, 3.0));
  EXPECT_EQ(db->getTDUCREATE(), created);
  const std::vector<QString> lines = {QStringLiteral("\nUndo HATCH"), QStringLiteral("\nRedo HATCH")};
  EXPECT_EQ(hub.lines, lines);

  // A second undo shows that the redo wrote undo records of its own, with the step's name;
  // otherwise there would be nothing left to take back.
  db->undo();
  EXPECT_EQ(db->getHPNAME(), OdString(L"ANSI31"));
  EXPECT_EQ(hub.lines.back(), QStringLiteral("\nUndo HATCH"));
}

TEST_F(DrawingVariablesTest, UndoOfAChangeTellsTheReactorsAgain)
{
  CKrDatabaseImplPtr db = create();
  db->StartUndoRecord(L"SNAP");
  ASSERT_TRUE(db->setSNAPBASE(OdGePoint2d(1.0, 1.0)));
  // Added after the change, so what it logs can come from the undo alone. The clearing below is
  // still needed, because the fixture's editor reactor has already logged the change itself.
  OdStaticRxObject<LoggingDatabaseReactor> reactor(m_log, "R");
  db->addReactor(&reactor);
  m_log.clear();
  db->undo();
  // The full sequence of an ordinary change: undo restores the value by way of the setter and does
  // not store it silently.
  const Log expected = {"R will SNAPBASE", "R SNAPBASE will", "editor will SNAPBASE",
                        "R changed SNAPBASE", "R SNAPBASE changed", "editor changed SNAPBASE"};
  EXPECT_EQ(m_log, expected);
  db->removeReactor(&reactor);
}

// A program record in a filer of its own: the id and, when given, a value.
OdDbDwgMemoryFilerPtr recordOf(OdInt16 id, const CKrResBufVariant* value)
{
  // Built as an undo filer that belongs to no drawing, so a record can be made by hand, including
  // ones the setters would not write.
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject(nullptr, OdDb::kUndoFiler);
  filer->wrInt16(id);
  if (value)
    value->Write(filer);
  // Playback reads from where the filer stands, so the record is handed over at its first byte.
  filer->seek(0, OdDb::kSeekFromStart);
  return filer;
}

TEST_F(DrawingVariablesTest, RecordsOfIdsWithoutAVariableAreReadWholeOrLeftAsTheyAre)
{
  const CKrResBufVariant real(5.0);
  struct Case
  {
    const char* name;
    OdInt16 id;
    const CKrResBufVariant* value;
    OdUInt64 position; // where the filer stands afterwards; 0: at the id again
  };
  // The three ids with a value carry 5.0, a number that none of the variables may take over. The
  // two ids without a value have records of nothing but the id.
  const Case cases[] = {
      {"unused computed id", 4496, &real, 0},
      {"read-only BACKZ", 4489, &real, 0},
      {"read-only CDATE", 4530, &real, 0},
      {"4096", 4096, nullptr, 2},
      {"4618", 4618, nullptr, 2},
  };
  for (const Case& c : cases)
  {
    CKrDatabaseImplPtr db = create();
    OdDbDwgMemoryFilerPtr filer = recordOf(c.id, c.value);
    const OdUInt64 end = filer->length();
    // Filled in beforehand so that it can be seen to be emptied, which happens even when the
    // record restores no variable.
    db->SetLastUndoRecordName(L"LINE");
    db->applyPartialUndo(filer, OdDbDatabase::desc());
    // A position of 0 in the table stands for the end of the record: the id and the value behind
    // it have both been read, so whatever follows in a filer would be met at its start. 2 is the
    // place just behind a 16-bit id.
    EXPECT_EQ(filer->tell(), c.position ? c.position : end) << c.name;
    EXPECT_TRUE(db->GetLastUndoRecordName().isEmpty()) << c.name;
    EXPECT_EQ(db->getBACKZ(), 0.0) << c.name;
    EXPECT_NE(db->getCDATE(), 5.0) << c.name << " (the clock's, not the record's)";
  }
}

TEST_F(DrawingVariablesTest, RecordsOfTheKitOrOfAnotherClassGoToTheKitWithTheIdUnread)
{
  const CKrResBufVariant real(5.0);
  CKrDatabaseImplPtr db = create();

  // 4095 lies below the ids of the program's records. The id is looked at and put back, so the kit
  // finds the record from its first byte on, hence the position 0.
  OdDbDwgMemoryFilerPtr kitRecord = recordOf(4095, nullptr);
  db->SetLastUndoRecordName(L"LINE");
  db->applyPartialUndo(kitRecord, OdDbDatabase::desc());
  EXPECT_EQ(kitRecord->tell(), 0u);
  EXPECT_TRUE(db->GetLastUndoRecordName().isEmpty());

  // 4098 is the id of CIRCLERAD, with a value that would fit. The record is still not the
  // program's, because it is passed with a class other than OdDbDatabase: the class is part of the
  // decision, not the id alone. The kit answers with its error, and CIRCLERAD stays 0.
  OdDbDwgMemoryFilerPtr otherClass = recordOf(4098, &real);
  EXPECT_EQ(errorOf([&] { db->applyPartialUndo(otherClass, CKrDatabaseImpl::desc()); }), eNotApplicable);
  EXPECT_EQ(otherClass->tell(), 0u);
  EXPECT_EQ(db->getCIRCLERAD(), 0.0);
}

TEST_F(DrawingVariablesTest, AVariableRecordHandsItsValueToTheSetter)
{
  struct Case
  {
    const char* name;
    OdInt16 id;
    CKrResBufVariant value;
    std::function<bool(const CKrDatabaseImpl&)> restored;
  };
  // The value types matter: the record is written as short, bool, signed char, vector or double
  // and has to be read back as the same type. The last case shows that the setter's check also
  // applies during playback: 9 is refused and CMDECHO keeps its default of 1.
  const Case cases[] = {
      {"CIRCLERAD", 4098, CKrResBufVariant(4.0), [](const CKrDatabaseImpl& db) { return db.getCIRCLERAD() == 4.0; }},
      {"DBMOD", 4135, CKrResBufVariant(short(5)), [](const CKrDatabaseImpl& db) { return db.getDBMOD() == 5; }},
      {"UCSVP", 4517, CKrResBufVariant(true), [](const CKrDatabaseImpl& db) { return db.getUCSVP(); }},
      {"OLEFRAME", 4540, CKrResBufVariant(static_cast<signed char>(2)),
       [](const CKrDatabaseImpl& db) { return db.getOLEFRAME() == 2; }},
      {"UCSXDIR", 4520, CKrResBufVariant(OdGeVector3d(0, 1, 0)),
       [](const CKrDatabaseImpl& db) { return db.getUCSXDIR() == OdGeVector3d(0, 1, 0); }},
      {"PSTYLEMODE", 4610, CKrResBufVariant(false), [](const CKrDatabaseImpl& db) { return !db.getPSTYLEMODE(); }},
      {"refused CMDECHO", 4099, CKrResBufVariant(short(9)),
       [](const CKrDatabaseImpl& db) { return db.getCMDECHO() == 1; }},
  };
  for (const Case& c : cases)
  {
    CKrDatabaseImplPtr db = create();
    OdDbDwgMemoryFilerPtr filer = recordOf(c.id, &c.value);
    db->applyPartialUndo(filer, OdDbDatabase::desc());
    EXPECT_TRUE(c.restored(*db)) << c.name;
    // The value is consumed even if the setter refuses it; a value left half read would shift the
    // records behind it.
    EXPECT_EQ(filer->tell(), filer->length()) << c.name;
  }
}

// A hub that hands out the host services.
class HostHub : public WritingHub
{
public:
  // The hub owns the services through the smart pointer and hands out the plain pointer, which is
  // valid as long as the hub lives.
  HostHub() : services(OdRxObjectImpl<CKrHostAppServicesImpl>::createObject()) {}
  CKrHostAppServices* GetHostAppServices() override { return services.get(); }
  OdSmartPtr<CKrHostAppServicesImpl> services;
};

TEST_F(DrawingVariablesTest, RecordsOfTheHostsVariablesGoToTheHostServices)
{
  HostHub hub;
  HubScope scope(&hub);
  struct Case
  {
    const char* name;
    OdInt16 id;
    CKrResBufVariant value;
    std::function<bool(const CKrHostAppServicesImpl&)> restored;
  };
  // The values sit on the services and not on the drawing that plays the record. 4547 and 4604 are
  // tried as the ends of a run of ids; the next one, 4605, is the drawing's own code page again.
  const Case cases[] = {
      {"APERTURE", 4145, CKrResBufVariant(short(17)),
       [](const CKrHostAppServicesImpl& host) { return host.getAPERTURE() == 17; }},
      {"AUTONEWNAME", 4150, CKrResBufVariant(OdString(L"Plan")),
       [](const CKrHostAppServicesImpl& host) { return host.getAUTONEWNAME() == OdString(L"Plan"); }},
      {"ATTREQ (kit's first)", 4547, CKrResBufVariant(false),
       [](const CKrHostAppServicesImpl& host) { return !host.getATTREQ(); }},
      {"MtMode (kit's last)", 4604, CKrResBufVariant(short(2)),
       [](const CKrHostAppServicesImpl& host) { return host.getMtMode() == 2; }},
  };
  // The drawing is new for each case, but the services are the same object throughout, so every
  // case uses a variable of its own.
  for (const Case& c : cases)
  {
    CKrDatabaseImplPtr db = create();
    OdDbDwgMemoryFilerPtr filer = recordOf(c.id, &c.value);
    db->applyPartialUndo(filer, OdDbDatabase::desc());
    EXPECT_TRUE(c.restored(*hub.services)) << c.name;
    EXPECT_EQ(filer->tell(), filer->length()) << c.name;
  }
}

// The kit plays several steps back as one block.
class BlockUndoExtension : public CKrDbExtension
{
public:
  // Answers for any drawing, so while this extension is installed each undo counts as part of a
  // block.
  bool IsUndoingBlock(OdDbDatabase*) override { return true; }
  // The interface hands out references, so this object needs real storage behind them. Neither
  // value is looked at here.
  bool& SuppressWriteFileEvents() override { return m_suppress; }
  OdString& ActualWriteFileName() override { return m_name; }

private:
  bool m_suppress = false;
  OdString m_name;
};

TEST_F(DrawingVariablesTest, StepsUndoneAsOneBlockShowNoLabelButStillLeaveTheirRedoLabel)
{
  WritingHub hub;
  HubScope scope(&hub);
  CKrDatabaseImplPtr db = create();
  db->StartUndoRecord(L"LINE");
  {
    // The extension that was installed is remembered and put back before the local one goes out of
    // scope, since the program keeps just a pointer to it.
    CKrDbExtension* installed = GetKrDbExtension();
    BlockUndoExtension extension;
    SetKrDbExtension(&extension);
    db->undo();
    SetKrDbExtension(installed);
  }
  EXPECT_TRUE(hub.lines.empty());
  // Runs after the block has ended and so may show its line. That the line names LINE proves that
  // the silent undo still recorded the label for the way back.
  db->redo();
  EXPECT_EQ(hub.lines, std::vector<QString>{QStringLiteral("\nRedo LINE")});
}

TEST_F(DrawingVariablesTest, DefaultsFollowTheDrawingsMeasurementAndAreStoredWithoutNotice)
{
  struct Case
  {
    const char* name;
    // Returns double for the whole and the real variables alike, so one table can hold both.
    std::function<double(const CKrDatabaseImpl&)> get;
    double metric;
    double imperial;
  };
  // Just two entries depend on the measurement: the rail offsets are 10.0 and 6.0 in a metric
  // drawing and the round values 0.4 and 0.25 in an imperial one. DIMRAILANGLE is in radians:
  // 0.2617993877991494 is pi / 12, or 15 degrees.
  const Case cases[] = {
      {"CIRCLERAD", [](const CKrDatabaseImpl& db) { return db.getCIRCLERAD(); }, 0.0, 0.0},
      {"CMDECHO", [](const CKrDatabaseImpl& db) { return db.getCMDECHO(); }, 1, 1},
      {"HPBOUND", [](const CKrDatabaseImpl& db) { return db.getHPBOUND(); }, 1, 1},
      {"HPDRAWORDER", [](const CKrDatabaseImpl& db) { return db.getHPDRAWORDER(); }, 3, 3},
      {"HPSCALE", [](const CKrDatabaseImpl& db) { return db.getHPSCALE(); }, 1.0, 1.0},
      {"HPSPACE", [](const CKrDatabaseImpl& db) { return db.getHPSPACE(); }, 1.0, 1.0},
      {"OFFSETDIST", [](const CKrDatabaseImpl& db) { return db.getOFFSETDIST(); }, 1.0, 1.0},
      {"DONUTID", [](const CKrDatabaseImpl& db) { return db.getDONUTID(); }, 0.5, 0.5},
      {"DONUTOD", [](const CKrDatabaseImpl& db) { return db.getDONUTOD(); }, 1.0, 1.0},
      {"FILLETRAD3D", [](const CKrDatabaseImpl& db) { return db.getFILLETRAD3D(); }, 1.0, 1.0},
      {"DIMRAILFIRSTOFFSET", [](const CKrDatabaseImpl& db) { return db.getDIMRAILFIRSTOFFSET(); }, 10.0, 0.4},
      {"DIMRAILOFFSET", [](const CKrDatabaseImpl& db) { return db.getDIMRAILOFFSET(); }, 6.0, 0.25},
      {"DIMRAILANGLE", [](const CKrDatabaseImpl& db) { return db.getDIMRAILANGLE(); }, 0.2617993877991494,
       0.2617993877991494},
      {"UNDOCTL", [](const CKrDatabaseImpl& db) { return db.getUNDOCTL(); }, 53, 53},
      {"HANDLES", [](const CKrDatabaseImpl& db) { return db.getHANDLES(); }, 1, 1},
      {"WRITESTAT", [](const CKrDatabaseImpl& db) { return db.getWRITESTAT(); }, 1, 1},
      {"AREA", [](const CKrDatabaseImpl& db) { return db.getAREA(); }, 0.0, 0.0},
      {"DBMOD", [](const CKrDatabaseImpl& db) { return db.getDBMOD(); }, 0, 0},
  };
  CKrDatabaseImplPtr metric = create();
  CKrDatabaseImplPtr imperial = create();
  // Changes the measurement but leaves the variables as the drawing was created with them; the
  // imperial values come with the call of SetVariablesDefault below.
  imperial->setMEASUREMENT(0);
  // Two values away from their defaults, so the comparison with zero further down shows that they
  // were really reset and not merely untouched.
  ASSERT_TRUE(imperial->setLASTPOINT(OdGePoint3d(1, 2, 3)));
  ASSERT_TRUE(imperial->setAREA(12.5));
  OdStaticRxObject<LoggingDatabaseReactor> reactor(m_log, "R");
  imperial->addReactor(&reactor);
  // The two writes above were logged by the editor reactor; what remains after this can come from
  // the setting of the defaults alone.
  m_log.clear();
  CKrVariableImplDrawing::SetVariablesDefault(imperial);
  EXPECT_TRUE(m_log.empty());
  imperial->removeReactor(&reactor);

  for (const Case& c : cases)
  {
    EXPECT_EQ(c.get(*metric), c.metric) << c.name;
    EXPECT_EQ(c.get(*imperial), c.imperial) << c.name;
  }
  // The variables that do not fit the table of numbers, checked on both drawings because they do
  // not depend on the measurement.
  for (CKrDatabaseImpl* db : {metric.get(), imperial.get()})
  {
    EXPECT_EQ(db->getHPNAME(), OdString(L"ANSI31"));
    EXPECT_TRUE(db->getINSNAME().isEmpty());
    EXPECT_EQ(db->getLASTPOINT(), OdGePoint3d());
    EXPECT_EQ(db->getDIMRAILSENABLED(), 1);
  }
}

TEST_F(DrawingVariablesTest, TheHostServicesGiveADefaultDrawingTheDefaultsOfItsMeasurement)
{
  OdSmartPtr<CKrHostAppServicesImpl> services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  // The cast pointer holds a reference of its own, which keeps the drawing alive after the
  // temporary returned by createDatabase has gone.
  CKrDatabaseImplPtr imperial = CKrDatabaseImpl::cast(services->createDatabase(true, OdDb::kEnglish).get());
  ASSERT_FALSE(imperial.isNull());
  EXPECT_EQ(imperial->getDIMRAILFIRSTOFFSET(), 0.4);
  EXPECT_EQ(imperial->getDIMRAILOFFSET(), 0.25);
  CKrDatabaseImplPtr metric = CKrDatabaseImpl::cast(services->createDatabase(true, OdDb::kMetric).get());
  ASSERT_FALSE(metric.isNull());
  EXPECT_EQ(metric->getDIMRAILOFFSET(), 6.0);
}

// The kit's former accessors of a computed name, standing in for the kit's.
struct KitAccessors
{
  // Accessors are plain function pointers without an object to keep state in, so the calls of both
  // setters are counted in one static. It has to be reset before use.
  static int sets;
  static OdResBufPtr getSnapAngle(const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtDouble, 0.75); }
  static void setSnapAngle(OdDbDatabase*, const OdResBuf*) { ++sets; }
  static void setViewport(OdDbDatabase*, const OdResBuf*) { ++sets; }
  static OdResBufPtr failingGrid(const OdDbDatabase*) { throw OdError(eNotApplicable); }
};
int KitAccessors::sets = 0;

TEST_F(DrawingVariablesTest, AComputedVariableGoesThroughTheKitsAccessorsWhenTheKitHadThem)
{
  CKrDatabaseImplPtr db = create();
  OdStaticRxObject<LoggingDatabaseReactor> reactor(m_log, "R");
  db->addReactor(&reactor);
  {
    KitAccessorScope<4507, double> snapAngle(&KitAccessors::getSnapAngle, &KitAccessors::setSnapAngle);
    KitAccessorScope<4492, short> viewport(nullptr, &KitAccessors::setViewport);
    // Reset here because the count outlives a single test run in the same process.
    KitAccessors::sets = 0;
    EXPECT_EQ(db->getSNAPANG(), 0.75);
    // The value equals what the getter returns and still reaches the kit's setter. No test for an
    // unchanged value comes before it: the count of 2 below is one call for SNAPANG and one for
    // CVPORT.
    EXPECT_TRUE(db->setSNAPANG(0.75));
    EXPECT_TRUE(db->setCVPORT(7)) << "the kit's setter takes the value";
    EXPECT_EQ(KitAccessors::sets, 2);
    // With a setter of the kit in place the program sends no notices of its own.
    EXPECT_TRUE(m_log.empty());
  }
  {
    // The kit had a getter only: writes go to the held value, reads to the kit.
    KitAccessorScope<4507, double> snapAngle(&KitAccessors::getSnapAngle, nullptr);
    EXPECT_TRUE(db->setSNAPANG(0.5));
    EXPECT_EQ(db->getSNAPANG(), 0.75);
    EXPECT_FALSE(m_log.empty());
  }
  // The accessors are gone with the block above, so the held value comes to light: 0.5, as written
  // while the kit's getter still answered 0.75.
  EXPECT_EQ(db->getSNAPANG(), 0.5);
  {
    KitAccessorScope<4500, bool> grid(&KitAccessors::failingGrid, nullptr);
    EXPECT_FALSE(db->getGRIDMODE()) << "a kit error reads as false";
  }
  db->removeReactor(&reactor);
}

TEST_F(DrawingVariablesTest, TheKitsTableVariablesAreReadAndWrittenByName)
{
  CKrDatabaseImplPtr db = create();
  EXPECT_TRUE(db->setUSERS3(L"third"));
  EXPECT_EQ(db->getUSERS3(), OdString(L"third"));
  // The kit finds the variable by a name in small letters too, and gives the value the program's
  // setter stored, so both ways lead to one value.
  EXPECT_EQ(db->getSysVar(L"users3")->getString(), OdString(L"third"));
  EXPECT_TRUE(db->getUSERS1().isEmpty());
  EXPECT_TRUE(db->setBINDTYPE(1));
  EXPECT_EQ(db->getBINDTYPE(), 1);
  EXPECT_EQ(db->getSysVar(L"BINDTYPE")->getInt16(), 1);
  // A string buffer whose text looks like a number. It is not converted but refused by its type,
  // and BINDTYPE keeps the 1 written before.
  OdResBufPtr text = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"1"));
  EXPECT_EQ(errorOf([&] { db->setSysVar(L"BINDTYPE", text); }), eInvalidResBuf) << "a text is no number";
  EXPECT_EQ(db->getBINDTYPE(), 1);
}

TEST_F(DrawingVariablesTest, UndoctlShowsTheLiveUndoStateAndSwitchesRecordingFirst)
{
  CKrDatabaseImplPtr db = create();
  EXPECT_EQ(db->getUNDOCTL(), 53);
  db->blockUndoRecording(true);
  // Bit 8 is added for as long as recording is blocked. 53 is 32 + 16 + 4 + 1 and does not contain
  // it, so the value read is 61; the default comes back when the block ends.
  EXPECT_EQ(db->getUNDOCTL(), 53 | 8);
  db->blockUndoRecording(false);
  // 4 lacks bit 1, which stands for recording being on, so the write also turns recording off in
  // the drawing.
  EXPECT_TRUE(db->setUNDOCTL(4));
  EXPECT_TRUE(db->isUndoRecordingDisabled());
  EXPECT_EQ(db->getUNDOCTL(), 4);
  // The switch comes before the unchanged-value test.
  db->disableUndoRecording(false);
  // Nothing was written to the variable in between. Recording was turned on directly, and the
  // getter adds bit 1 from the live state: 4 | 1 = 5.
  EXPECT_EQ(db->getUNDOCTL(), 5);
  EXPECT_TRUE(db->setUNDOCTL(4));
  EXPECT_TRUE(db->isUndoRecordingDisabled());
}

TEST_F(DrawingVariablesTest, DbmodAndErrnoTakeAnyValueAndTellNobody)
{
  CKrDatabaseImplPtr db = create();
  OdStaticRxObject<LoggingDatabaseReactor> reactor(m_log, "R");
  db->addReactor(&reactor);
  m_log.clear();
  // A negative number passes because there is no range check. Although both values change, neither
  // a reactor of the drawing nor the editor is told.
  EXPECT_TRUE(db->setDBMOD(-3));
  EXPECT_TRUE(db->setERRNO(1000));
  EXPECT_EQ(db->getDBMOD(), -3);
  EXPECT_EQ(db->getERRNO(), 1000);
  EXPECT_TRUE(m_log.empty());
  db->removeReactor(&reactor);
}

TEST_F(DrawingVariablesTest, DimensionRailsLiveInTheDrawingsDictionary)
{
  // The drawing comes from the host services because it needs its dictionary of named objects to
  // store the rails in.
  OdSmartPtr<CKrHostAppServicesImpl> services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  CKrDatabaseImplPtr db = CKrDatabaseImpl::cast(services->createDatabase(true, OdDb::kMetric).get());
  ASSERT_FALSE(db.isNull());
  EXPECT_FALSE(db->setDIMRAILOFFSET(-1.0));
  // Zero is the lower bound and is accepted. It is also a first stored value, which the write of
  // 8.0 then has to replace.
  EXPECT_TRUE(db->setDIMRAILOFFSET(0.0));
  EXPECT_EQ(db->getDIMRAILOFFSET(), 0.0);
  EXPECT_TRUE(db->setDIMRAILOFFSET(8.0));
  EXPECT_EQ(db->getDIMRAILOFFSET(), 8.0);
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  OdDbDictionaryPtr offsets = named->getAt(L"DimOffsetDictionary", OdDb::kForRead);
  ASSERT_FALSE(offsets.isNull());
  // Counted before DIMRAILSENABLED is read. That read stores an entry of its own, as the next
  // lines show, so in the other order there would be two.
  EXPECT_EQ(offsets->numEntries(), 1u) << "a second write replaces the entry";

  // A drawing read from a file without the entry has no rails.
  EXPECT_EQ(db->getDIMRAILSENABLED(), 1);
  EXPECT_TRUE(offsets->has(L"DIMRAILSENABLED")) << "a new drawing keeps the value it read";
  CKrDatabaseImplPtr read = CKrDatabaseImpl::cast(services->createDatabase(true, OdDb::kMetric).get());
  // Giving the file data a DXF type is enough to make the drawing count as one read from a file;
  // no file is opened here.
  read->GetFileData()->SetFileType(CKrFileData::kDXF);
  EXPECT_EQ(read->getDIMRAILSENABLED(), 0);
}

TEST_F(DrawingVariablesTest, HatchTransparencyIsKeptInTheVariableDictionary)
{
  // Without the dictionary nothing can be stored.
  CKrDatabaseImplPtr empty = create();
  EXPECT_TRUE(empty->setHPTRANSPARENCY(L"50"));
  EXPECT_EQ(empty->getHPTRANSPARENCY(), OdString(L"ByLayer"));

  OdSmartPtr<CKrHostAppServicesImpl> services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  CKrDatabaseImplPtr db = CKrDatabaseImpl::cast(services->createDatabase(true, OdDb::kMetric).get());
  ASSERT_FALSE(db.isNull());
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  // Adds the dictionary if the new drawing came without one, since the variable is stored inside
  // it.
  if (!named->has(L"AcDbVariableDictionary"))
    named->setAt(L"AcDbVariableDictionary", OdDbDictionary::createObject());
  // Ends the write access before the variable is used, because its accessors have to open the
  // dictionaries themselves.
  named.release();
  EXPECT_EQ(db->getHPTRANSPARENCY(), OdString(L"ByLayer"));
  struct Step
  {
    const wchar_t* value;
    const wchar_t* reads;
  };
  // The steps build on each other and run on one drawing. An empty text is accepted but leaves the
  // 50 from the step before. A dot takes the stored value away, so the default is read again, and
  // a second dot with nothing left to remove succeeds as well.
  const Step steps[] = {{L"50", L"50"}, {L"", L"50"}, {L"ByBlock", L"ByBlock"}, {L".", L"ByLayer"}, {L".", L"ByLayer"}};
  for (const Step& step : steps)
  {
    EXPECT_TRUE(db->setHPTRANSPARENCY(step.value));
    EXPECT_EQ(db->getHPTRANSPARENCY(), OdString(step.reads)) << LoggingDatabaseReactor::narrow(step.value);
  }
}

TEST_F(DrawingVariablesTest, TheDrawingsFileGivesItsNameAndFolder)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("house.dxf"));
  QFile file(path);
  // The file stays empty. It merely has to exist, because the folder is given for an existing file
  // alone.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  CKrDatabaseImplPtr db = create();
  db->GetFileData()->SetFileName(CKrString(path));
  EXPECT_EQ(db->getDWGNAME(), OdString(L"house.dxf"));
  // The canonical path is compared because a temporary folder may be reached through a link. The
  // prefix is expected in the platform's notation and with a closing separator, so a file name can
  // be appended directly.
  const QString expected = QDir::toNativeSeparators(QFileInfo(path).canonicalPath()) + QDir::separator();
  EXPECT_EQ(db->getDWGPREFIX(), CKrString(expected).toOdString());
  EXPECT_TRUE(db->getDWGTITLED());

  // Without a hub there is no profile folder to fall back on.
  db->setDWGTITLED(false);
  EXPECT_TRUE(db->getDWGPREFIX().isEmpty());
  db->setDWGTITLED(true);
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_TRUE(db->getDWGPREFIX().isEmpty()) << "a missing file has no folder";
}

// A hub whose current profile has one drawings folder and a log folder.
class ProfileHub : public NullSystemServices
{
public:
  class Files : public NullSystemFiles
  {
  public:
    std::vector<CKrString> GetDrawingsPath() const override { return drawings; }
    CKrString GetLogFilePath() const override { return log; }
    std::vector<CKrString> drawings;
    CKrString log;
  };
  class Profile : public NullProfile
  {
  public:
    // The nested objects are members of one another and are handed out as plain pointers, so the
    // hub owns the whole chain and a test can change the folders through
    // hub.profiles.profile.files at any time.
    CKrSystemFiles* GetSystemFiles() override { return &files; }
    Files files;
  };
  class Profiles : public NullProfileManager
  {
  public:
    CKrProfile* ProfileGetCurrent() override { return &profile; }
    Profile profile;
  };
  CKrProfileManager* GetKrProfileManager() override { return &profiles; }
  Profiles profiles;
};

TEST_F(DrawingVariablesTest, ADrawingWithoutAFolderShowsTheProfilesDrawingsFolder)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ProfileHub hub;
  HubScope scope(&hub);
  CKrDatabaseImplPtr db = create();
  // An untitled drawing has no folder of its own, which makes the getter look in the profile. The
  // first try meets an empty list of folders and must give an empty text.
  db->setDWGTITLED(false);
  EXPECT_TRUE(db->getDWGPREFIX().isEmpty()) << "a profile without drawings folders";

  // Two folders, to show that the first one is taken. The second does not matter for the result.
  hub.profiles.profile.files.drawings = {CKrString(folder.path()), CKrString(L"/elsewhere")};
  const QString expected = QDir::toNativeSeparators(QFileInfo(folder.path()).canonicalFilePath()) + QDir::separator();
  EXPECT_EQ(db->getDWGPREFIX(), CKrString(expected).toOdString());

  // The log folder is given once without and once with a closing separator. Both must lead to the
  // same path of history.txt, so the separator is added just when it is missing.
  hub.profiles.profile.files.log = CKrString(folder.path());
  EXPECT_EQ(db->getLOGFILENAME(), CKrString(QDir(folder.path()).filePath(QStringLiteral("history.txt"))).toOdString());
  hub.profiles.profile.files.log = CKrString(folder.path() + QDir::separator());
  EXPECT_EQ(db->getLOGFILENAME(), CKrString(QDir(folder.path()).filePath(QStringLiteral("history.txt"))).toOdString())
      << "no second separator";
}

// A command context with a stack of tokens that the test sets.
class StackContext : public CKrCommandContext
{
public:
  void PushToken(CKrCommandToken* token) override { tokens.push_back(token); }
  void PopToken() override { tokens.pop_back(); }
  // The active token is the one pushed last, at the end of the vector; GetCommandToken counts from
  // the other end, with index 0 for the oldest. An empty stack or an index out of range gives
  // null.
  CKrCommandToken* GetActiveCommandToken() const override { return tokens.empty() ? nullptr : tokens.back(); }
  CKrCommandToken* GetCommandToken(int index) const override
  {
    return index >= 0 && index < int(tokens.size()) ? tokens[size_t(index)] : nullptr;
  }
  int GetCommandStackDepth() const override { return int(tokens.size()); }
  // This flag and the one for transparent commands are set by the test and not derived from the
  // tokens, so each case has to keep them in line with its stack.
  bool IsLISPActive() const override { return lisp; }
  bool IsTransparentCommandActive() const override { return transparent; }
  // Gives "LINE" whatever the tokens are. The names expected from CMDNAMES are those of the
  // tokens, so a getter that asked here instead would be noticed.
  CKrString GetActiveCommandName() const override { return tokens.empty() ? CKrString() : CKrString(L"LINE"); }
  std::vector<CKrCommandToken*> tokens;
  bool lisp = false;
  bool transparent = false;
};

// A hub whose document manager knows one document of one drawing.
class DocumentHub : public NullSystemServices
{
public:
  class Document : public NullDocument
  {
  public:
    CKrCommandContext* GetKrCommandContext() const override { return context; }
    bool IsScriptActive() const override { return script; }
    StackContext* context = nullptr;
    bool script = false;
  };
  class Documents : public NullDocumentManager
  {
  public:
    // Knows the one drawing by its address. For any other the answer is null, as for a drawing
    // that is open in no document.
    CKrDocument* GetKrDocument(const OdDbDatabase* pDb) override { return pDb == drawing ? document : nullptr; }
    const OdDbDatabase* drawing = nullptr;
    CKrDocument* document = nullptr;
  };
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  Documents documents;
};

// A command of the kit's command stack for the tokens of one test; its
// group is taken out again at the end.
class StackedCommand : public OdEdCommand
{
public:
  explicit StackedCommand(const wchar_t* name) : m_name(name) {}
  // Both commands share this group name, so removing the group takes them out together.
  OdString groupName() const override { return L"CMDACTIVETESTS"; }
  OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext*) override {}

private:
  OdString m_name;
};

struct StackedCommands
{
  // Registers the two names the tokens of the test use. The attach flag hands the one reference of
  // a new command to the smart pointer, and the command stack holds its own afterwards.
  StackedCommands()
  {
    for (const wchar_t* name : {L"CMDACTIVELINE", L"CMDACTIVEZOOM"})
      odedRegCmds()->addCommand(OdSmartPtr<StackedCommand>(new OdRxObjectImpl<StackedCommand>(name), kOdRxObjAttach));
  }
  ~StackedCommands() { odedRegCmds()->removeGroup(L"CMDACTIVETESTS"); }
};

// An execution context that runs for as long as it lives, in the mode given.
class RunningContext : public CKrExecutionContext
{
public:
  // Entering and leaving the run are tied to the object's lifetime, so they stay paired even when
  // a test is left early.
  explicit RunningContext(ExecutionMode mode)
  {
    SetExecutionMode(mode);
    EnterRun();
  }
  ~RunningContext() override { LeaveRun(); }
  CKrExpressionParser* GetKrExpressionParser() const override { return nullptr; }
  OdResBufPtr Run(CKrExpressionParser*) override { return OdResBufPtr(); }
};

TEST_F(DrawingVariablesTest, CommandActivityComesFromTheDrawingsDocument)
{
  CKrDatabaseImplPtr db = create();
  StackContext context;
  OdStaticRxObject<DocumentHub::Document> document;
  // Wires the parts together: the hub knows the documents, they know the document of this drawing,
  // and it knows the context. The pointers lead to local objects, which all last until the end of
  // the test.
  document.context = &context;
  DocumentHub hub;
  hub.documents.drawing = db.get();
  hub.documents.document = &document;
  HubScope scope(&hub);
  StackedCommands commands;

  CKrCommandToken command(L"CMDACTIVELINE", nullptr);
  // The leading apostrophe marks a transparent call. It is kept in CMDNAMES, where it also
  // separates the name from the one before it.
  CKrCommandToken transparent(L"'CMDACTIVEZOOM", nullptr);
  CKrCommandToken expression(L"(getvar \"CMDACTIVE\")", nullptr);
  // The same command as the first token, but marked as registered from LISP; the mark alone makes
  // it vanish from the expected names.
  CKrCommandToken lispCommand(L"CMDACTIVELINE", nullptr);
  lispCommand.SetLISPRegisteredCommand(true);
  // Checks that the token has found the command registered above. With an unknown name the cases
  // below would test something else.
  ASSERT_FALSE(command.GetCommand().isNull());
  using Mode = CKrExecutionContext::ExecutionMode;
  struct Case
  {
    const char* name;
    std::vector<CKrCommandToken*> tokens;
    bool transparent;
    bool script;
    bool lisp;
    Mode mode;
    short expected;
    const wchar_t* names;
  };
  // The expected numbers are sums of bits: 1 for an ordinary command, 2 for a transparent one, 4
  // for a script, 32 for a command run by LISP. So a transparent command gives 1 + 2 = 3 and a
  // command of a script 1 + 4 = 5. A script without a command adds nothing. For LISP the mode
  // decides: in command mode the 32 appears, while in LISP mode it does not and just the ordinary
  // command on the stack counts.
  const Case cases[] = {
      {"quiescent", {}, false, false, false, Mode::kIdle, 0, L""},
      {"quiescent while a script runs", {}, false, true, false, Mode::kIdle, 0, L""},
      {"a command", {&command}, false, false, false, Mode::kCommand, 1, L"CMDACTIVELINE"},
      {"a LISP-registered command only", {&lispCommand}, false, false, false, Mode::kCommand, 0, L""},
      {"a LISP expression only", {&expression}, false, false, true, Mode::kLISP, 0, L""},
      {"transparent command", {&command, &transparent}, true, false, false, Mode::kCommand, 3,
       L"CMDACTIVELINE'CMDACTIVEZOOM"},
      {"command of a script", {&command}, false, true, false, Mode::kCommand, 5, L"CMDACTIVELINE"},
      {"a command run by LISP", {&expression, &lispCommand}, false, false, true, Mode::kCommand, 32, L""},
      {"LISP evaluating", {&expression, &command}, false, false, true, Mode::kLISP, 1, L"CMDACTIVELINE"},
  };
  for (const Case& c : cases)
  {
    context.tokens = c.tokens;
    context.transparent = c.transparent;
    context.lisp = c.lisp;
    document.script = c.script;
    // Lives for one pass of the loop, so the mode of one case has ended before the next begins.
    RunningContext running(c.mode);
    EXPECT_EQ(db->getCMDACTIVE(), c.expected) << c.name;
    EXPECT_EQ(db->getCMDNAMES(), OdString(c.names)) << c.name;
  }
  // The command is still on the stack here, so the 0 and the empty names below come from the
  // missing link between drawing and document.
  context.tokens = {&command};
  hub.documents.drawing = nullptr;
  EXPECT_EQ(db->getCMDACTIVE(), 0) << "a drawing of no document";
  EXPECT_TRUE(db->getCMDNAMES().isEmpty());
}

TEST_F(DrawingVariablesTest, TheLogFileIsTheHistoryFileWhateverWasStored)
{
  CKrDatabaseImplPtr db = create();
  // The setter accepts the value, but the getter does not use it. Without a hub there is no log
  // folder either, so the bare file name is left.
  ASSERT_TRUE(db->setLOGFILENAME(L"mine.log"));
  EXPECT_EQ(db->getLOGFILENAME(), OdString(L"history.txt"));
  EXPECT_EQ(db->getCMDACTIVE(), 0) << "no document";
  EXPECT_TRUE(db->getCMDNAMES().isEmpty());
  EXPECT_EQ(db->getOPENFORMATVERSION(), 0);
}
// The variables filed by name in the kit's dictionary, as at kit start (once
// for the whole run: filing takes over the kit's own records).
class ByNameTest : public DrawingVariablesTest
{
protected:
  void SetUp() override
  {
    DrawingVariablesTest::SetUp();
    // The initializer of a static local runs once per process, at the first test of this fixture.
    // It comes after the base SetUp, so the classes are registered and the kit's accessors are
    // cleared by then.
    static const bool filed = [] {
      CKrVariableImpl::Initialize();
      return true;
    }();
    (void)filed;
  }
  static OdResBufPtr real(double value) { return OdResBuf::newRb(OdResBuf::kRtDouble, value); }
  // The number is widened to 32 bits for the call, while the type code still marks the buffer as a
  // 16-bit integer.
  static OdResBufPtr int16(short value) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(value)); }
};

TEST_F(ByNameTest, AChangeByNameReachesTheDrawingNamedAndIsToldInTheSameOrder)
{
  CKrDatabaseImplPtr db = create();
  CKrDatabaseImplPtr other = create();
  OdStaticRxObject<LoggingDatabaseReactor> first(m_log, "A");
  OdStaticRxObject<LoggingDatabaseReactor> second(m_log, "B");
  db->addReactor(&first);
  db->addReactor(&second);
  // The drawing is named by the object the call is made on, and the value travels as a buffer of
  // the kit. The log below must still be the one the program's own setter produces.
  db->setSysVar(L"CIRCLERAD", real(2.5));
  EXPECT_EQ(db->getCIRCLERAD(), 2.5);
  EXPECT_EQ(other->getCIRCLERAD(), 0.0) << "only the drawing named";
  EXPECT_EQ(db->getSysVar(L"circlerad")->getDouble(), 2.5);
  const Log expected = {"A will CIRCLERAD",    "A CIRCLERAD will",     "B will CIRCLERAD",
                        "B CIRCLERAD will",    "editor will CIRCLERAD", "A changed CIRCLERAD",
                        "A CIRCLERAD changed", "B changed CIRCLERAD",   "B CIRCLERAD changed",
                        "editor changed CIRCLERAD"};
  EXPECT_EQ(m_log, expected);

  m_log.clear();
  // Writing the same value by name is no error and returns normally, but sends no notice.
  db->setSysVar(L"CIRCLERAD", real(2.5));
  EXPECT_TRUE(m_log.empty()) << "the same value tells nobody";
  db->removeReactor(&first);
  db->removeReactor(&second);
}

TEST_F(ByNameTest, ValuesOutsideTheRangeAreRefusedByNameWithTheKitsError)
{
  const double twoPi = 6.283185307179586;
  struct Case
  {
    const char* name;
    const wchar_t* variable;
    // Has to be of the variable's own type, so that a refusal is due to the range and not to the
    // kind of buffer.
    OdResBufPtr value;
    bool refused;
  };
  const Case cases[] = {
      {"CMDECHO 2", L"CMDECHO", int16(2), true},
      {"CMDECHO -1", L"CMDECHO", int16(-1), true},
      {"HPANG two pi", L"HPANG", real(twoPi), false},
      {"HPANG above two pi", L"HPANG", real(std::nextafter(twoPi, 7.0)), true},
      {"HPANG NaN", L"HPANG", real(std::numeric_limits<double>::quiet_NaN()), true},
      {"HPDRAWORDER 5", L"HPDRAWORDER", int16(5), true},
      {"DIMRAILOFFSET -1", L"DIMRAILOFFSET", real(-1.0), true},
      {"DIMRAILOFFSET 0", L"DIMRAILOFFSET", real(0.0), false},
  };
  for (const Case& c : cases)
  {
    CKrDatabaseImplPtr db = create();
    OdStaticRxObject<LoggingDatabaseReactor> reactor(m_log, "R");
    db->addReactor(&reactor);
    m_log.clear();
    // Read before the attempt and compared by content afterwards, because a refusal must leave the
    // value as it was.
    const OdResBufPtr old = db->getSysVar(c.variable);
    bool raised = false;
    try
    {
      db->setSysVar(c.variable, c.value);
    }
    catch (const OdError_InvalidSysvarValue&)
    {
      raised = true;
    }
    EXPECT_EQ(raised, c.refused) << c.name;
    if (c.refused)
    {
      EXPECT_TRUE(m_log.empty()) << c.name;
      EXPECT_TRUE(*db->getSysVar(c.variable) == *old) << c.name;
    }
    db->removeReactor(&reactor);
  }
}

TEST_F(ByNameTest, ReadOnlyVariablesCannotBeSetByNameButTheirSettersServeTheProgram)
{
  CKrDatabaseImplPtr db = create();
  // By name the write is stopped because the variable is read-only, whatever the value. The same
  // 3.0 goes through the setter on the next line, and reading by name then shows it.
  EXPECT_EQ(errorOf([&] { db->setSysVar(L"AREA", real(3.0)); }), eIsWriteProtected);
  EXPECT_TRUE(db->setAREA(3.0));
  EXPECT_EQ(db->getSysVar(L"AREA")->getDouble(), 3.0);
  // A yes-or-no variable is given by name as a 16-bit number, 1 for true.
  EXPECT_EQ(db->getSysVar(L"DWGTITLED")->getInt16(), 1);
}
} // namespace
