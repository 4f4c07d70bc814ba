// Undo, redo, partial undo records, transactions, handing over and swapping ids.
#include "../values/ErrorCode.h"
#include "DbTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>
#include <cstring>

namespace
{
// Checks that undo, redo and aborted transactions give back states exactly, including erasures,
// partial records and changes of identity. The undo fixture makes one mark that adds two objects
// and opens a second for the test's own changes; the transaction fixture starts without marks, so
// that only transactions record. Tests take a state as bytes, change objects, play the change back
// and compare, often for two rounds because each playback must record its own opposite. Objects
// are closed before playback, mostly through temporary pointers or inner blocks. Later tests
// replace the controller that stores the records, and the last ones hand over and swap ids.
typedef std::vector<std::string> Log;

// Everything the tests change, to compare whole states.
struct State
{
  std::string a, b, c;
  OdInt32 counter;
  OdString label;
  bool operator==(const State& o) const
  {
    return a == o.a && b == o.b && c == o.c && counter == o.counter && label == o.label;
  }
};

// The test framework uses this to print a State when a comparison fails. The strings hold raw
// bytes, so only their sizes are shown.
std::ostream& operator<<(std::ostream& os, const State& s)
{
  return os << "{a " << s.a.size() << " bytes, b " << s.b.size() << " bytes, c " << s.c.size() << " bytes, counter "
            << s.counter << ", label " << s.label << "}";
}

struct DbUndoTest : ::testing::Test
{
  DbTestDatabasePtr db = DbTestDatabase::create();
  OdDbObjectId a, b, c;

  // The first mark turns recording on and takes in the adding of a and b; the second separates
  // that from what the test does. One undo therefore reverts the test's change, and one more
  // removes a and b themselves.
  void SetUp() override
  {
    db->startUndoRecord();
    a = addTestObject(db, 1.0);
    b = addTestObject(db, 2.0);
    db->startUndoRecord();
  }

  State state() const
  {
    State s;
    s.a = stateOf(a);
    s.b = stateOf(b);
    s.c = c.isNull() ? std::string() : stateOf(c);
    // Opens with erased objects allowed, because a state may also be taken after an undo that has
    // erased a.
    s.counter = DbTestObjectPtr(a.safeOpenObject(OdDb::kForRead, true))->counter();
    s.label = db->label();
    return s;
  }

  // Adds c, changes a (fields, extended data, two partial records), erases b
  // and changes the database's own value.
  void mixedChange()
  {
    // Added first, because a is linked to it below. The id is kept in the fixture, so it remains
    // known after the object has been undone.
    c = addTestObject(db, 3.0);
    DbTestObjectPtr pa = a.safeOpenObject(OdDb::kForWrite);
    // Sums like 0.1 + 0.2, which is not the double written 0.3, and below it 1e-300 and a negative
    // zero, would be altered by any rounding or conversion to text on the way through the undo
    // data.
    pa->setValue(0.1 + 0.2);
    pa->setName(L"changed");
    pa->setPoint(OdGePoint3d(1e-300, -0.0, 7.5));
    pa->setLink(c);
    pa->setXData(xdataOf(L"APP", L"x", 9));
    pa->setCounter(5);
    // Two values in a row give two partial records of one field. Undo has to pass through 5 to the
    // start value, and redo must end at 6, not at 5.
    pa->setCounter(6);
    b.safeOpenObject(OdDb::kForWrite)->erase();
    db->setLabel(L"step");
  }
};

TEST_F(DbUndoTest, MixedChangeUndoesAndRedoesExactly)
{
  const State before = state();
  mixedChange();
  const State after = state();
  // Undoing an addition erases the object but keeps its id, so the bytes of c can't return to
  // nothing. They are left out here and cleared below before the comparison.
  const State beforeWithC = {before.a, before.b, std::string(), before.counter, before.label};
  ASSERT_FALSE(after == beforeWithC);

  // The second round runs on records made by the first redo rather than by the change itself, so a
  // playback that records incompletely shows up here.
  for (int round = 0; round < 2; ++round)
  {
    ASSERT_TRUE(db->hasUndo());
    db->undo();
    State undone = state();
    EXPECT_TRUE(c.isErased()) << round;
    undone.c.clear();
    EXPECT_EQ(undone, beforeWithC) << round;
    EXPECT_TRUE(db->hasRedo());
    db->redo();
    EXPECT_EQ(state(), after) << round;
    EXPECT_FALSE(c.isErased());
    EXPECT_FALSE(db->hasRedo());
  }
  DbTestObjectPtr pa = a.safeOpenObject();
  EXPECT_EQ(pa->value(), 0.1 + 0.2);
  EXPECT_EQ(pa->counter(), 6);
  EXPECT_EQ(pa->link(), c);
}

TEST_F(DbUndoTest, PlaybackTellsTheReactors)
{
  mixedChange();
  // The reactors join after the change, so their logs hold only what the playback tells them.
  DbLogDatabaseReactorPtr reactor = DbLogDatabaseReactor::create();
  DbLogReactorPtr objectReactor = DbLogReactor::create();
  db->addReactor(reactor);
  a.safeOpenObject()->addReactor(objectReactor);
  objectReactor->log.clear();
  db->undo();
  auto has = [](const Log& log, const char* what) { return std::find(log.begin(), log.end(), what) != log.end(); };
  // Undoing the addition of c is told as unappended and undoing the erase of b as unerased; redo
  // reports the same two events the other way round.
  EXPECT_TRUE(has(reactor->log, "unappended"));
  EXPECT_TRUE(has(reactor->log, "unerased"));
  EXPECT_TRUE(has(objectReactor->log, "modifyUndone"));
  EXPECT_TRUE(has(objectReactor->log, "modified"));
  reactor->log.clear();
  db->redo();
  EXPECT_TRUE(has(reactor->log, "reappended"));
  EXPECT_TRUE(has(reactor->log, "erased"));
}

// An erase keeps only the flag for undo; with other changes of the same
// objects in the mark, undo and redo still give back each state exactly.
TEST(DbUndoErase, ErasesAmongOtherChangesUndoAndRedoExactly)
{
  typedef std::function<void(const OdDbObjectId&, const OdDbObjectId&)> Change;
  // Opens with erased objects allowed, since this serves both to erase and to restore.
  const auto erase = [](const OdDbObjectId& id, bool erasing) { id.openObject(OdDb::kForWrite, true)->erase(erasing); };
  const auto setValue = [](const OdDbObjectId& id, double v) {
    DbTestObjectPtr(id.openObject(OdDb::kForWrite, true))->setValue(v);
  };
  const struct
  {
    const char* name;
    Change change;
  } cases[] = {
      {"Erase", [&](const OdDbObjectId& a, const OdDbObjectId&) { erase(a, true); }},
      {"ChangeThenErase", [&](const OdDbObjectId& a, const OdDbObjectId&) { setValue(a, 5); erase(a, true); }},
      {"EraseThenRestoreAndChange",
       [&](const OdDbObjectId& a, const OdDbObjectId&) { erase(a, true); erase(a, false); setValue(a, 7); }},
      {"EraseRestoreErase",
       [&](const OdDbObjectId& a, const OdDbObjectId&) { erase(a, true); erase(a, false); erase(a, true); }},
      {"RestoreAnErasedOneAndEraseAnother",
       [&](const OdDbObjectId& a, const OdDbObjectId& b) { erase(b, false); setValue(b, 9); erase(a, true); }},
  };
  for (const auto& c : cases)
  {
    DbTestDatabasePtr db = DbTestDatabase::create();
    db->startUndoRecord();
    const OdDbObjectId a = addTestObject(db, 1.0), b = addTestObject(db, 2.0);
    // Falls into the first mark, so b is already erased when a case begins and the last case has
    // something to restore.
    erase(b, true);
    db->startUndoRecord();
    // The flag is written out beside the bytes, so that two states which differ only in an erasure
    // don't compare as equal.
    const auto state = [&] {
      return stateOf(a) + (a.isErased() ? "+erased " : " ") + stateOf(b) + (b.isErased() ? "+erased" : "");
    };
    const std::string before = state();
    c.change(a, b);
    const std::string after = state();
    EXPECT_NE(before, after) << c.name;
    for (int round = 0; round < 2; ++round)
    {
      db->undo();
      EXPECT_EQ(state(), before) << c.name << " undone, round " << round;
      db->redo();
      EXPECT_EQ(state(), after) << c.name << " redone, round " << round;
    }
  }
}

// Erases in a row share one record: undo and redo tell each object in the
// order one record per erase gives (the reverse of the change, then the
// change again), around a change and inside a transaction that the mark
// records too, and a transaction aborted alone plays its run back.
TEST(DbUndoErase, RunsOfErasesPlayBackInTheOrderOfOneAtATime)
{
  DbTestDatabasePtr db = DbTestDatabase::create();
  db->startUndoRecord();
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 6; ++i)
    ids.push_back(addTestObject(db, double(i)));
  // Erased before the mark, so that a restore can take part in the runs below, not only erasures.
  ids[1].safeOpenObject(OdDb::kForWrite)->erase();
  db->startUndoRecord();
  struct Erases : OdDbDatabaseReactor
  {
    const std::vector<OdDbObjectId>* ids = nullptr;
    std::vector<std::pair<long, bool>> log;
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override
    {
      // Logs the object's position in ids, which makes the order readable without handles.
      log.emplace_back(std::find(ids->begin(), ids->end(), object->objectId()) - ids->begin(), erased);
    }
  };
  // A static object, not kept alive by references, and declared after the database, so it is
  // destroyed first. It has to be removed at the end, or the database would be left with a pointer
  // to it.
  OdStaticRxObject<Erases> reactor;
  reactor.ids = &ids;
  db->addReactor(&reactor);
  const auto erase = [&](int i, bool erasing) { ids[size_t(i)].openObject(OdDb::kForWrite, true)->erase(erasing); };
  const auto state = [&] {
    std::string all;
    for (const OdDbObjectId& id : ids)
      all += stateOf(id) + (id.isErased() ? "+erased " : " ");
    return all;
  };
  const std::string before = state();
  // Two erasures form the first run; the value set on object 3 breaks it, and the next run mixes
  // erasures with a restore before the transaction starts.
  erase(0, true);
  erase(2, true);
  DbTestObjectPtr(ids[3].safeOpenObject(OdDb::kForWrite))->setValue(9.0);
  erase(3, true);
  erase(4, true);
  erase(1, false);
  db->startTransaction();
  erase(5, true);
  erase(4, false);
  db->endTransaction();
  const std::string after = state();
  const auto changeLog = reactor.log;
  auto undoLog = changeLog;
  // Undo takes the latest step first and does its opposite. The changes 0, 2, 3, 4 erased, 1
  // restored, 5 erased, 4 restored become 4 erased, 5 restored, 1 erased, then 4, 3, 2, 0
  // restored.
  std::reverse(undoLog.begin(), undoLog.end());
  for (auto& entry : undoLog)
    entry.second = !entry.second;
  for (int round = 0; round < 2; ++round)
  {
    reactor.log.clear();
    db->undo();
    EXPECT_EQ(state(), before) << round;
    EXPECT_EQ(reactor.log, undoLog) << round;
    reactor.log.clear();
    db->redo();
    EXPECT_EQ(state(), after) << round;
    EXPECT_EQ(reactor.log, changeLog) << round;
  }
  db->startTransaction();
  erase(0, false);
  erase(2, false);
  // This transaction is outside the rounds above, so only its own two restores are played back,
  // and both objects are erased again.
  db->abortTransaction();
  EXPECT_EQ(state(), after);
  db->removeReactor(&reactor);
}

TEST_F(DbUndoTest, UndoesOneMarkAtATime)
{
  const State s0 = state();
  openTest(a, OdDb::kForWrite)->setValue(10.0);
  const State s1 = state();
  db->startUndoRecord();
  db->startUndoRecord(); // an empty mark is no step
  openTest(a, OdDb::kForWrite)->setValue(20.0);
  db->undo();
  EXPECT_EQ(state(), s1);
  db->undo();
  EXPECT_EQ(state(), s0);
  // Reaches back beyond this test into the fixture's first mark; nothing is left after it, and a
  // further undo raises.
  db->undo(); // the mark that added a and b
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isErased());
  EXPECT_FALSE(db->hasUndo());
  EXPECT_EQ(errorCode([&] { db->undo(); }), eUndoOperationNotAvailable);
  // The first redo brings back a and b, the second the value 10; the change to 20 is left undone,
  // which gives s1.
  db->redo();
  db->redo();
  EXPECT_EQ(state(), s1);
}

// Marks follow each other on storage used again: a large mark (whose bytes
// are given back) between small ones; each undo takes back its own mark only.
TEST_F(DbUndoTest, MarksOfEverySizeUndoOneAtATime)
{
  const struct
  {
    const char* name;
    int objects; // added in the mark
    double value; // given to a
  } marks[] = {{"small", 1, 10.0}, {"large", 3000, 20.0}, {"small after the large", 2, 30.0}, {"empty", 0, 30.0}};
  std::vector<State> before;
  std::vector<size_t> added;
  std::vector<OdDbObjectId> objects;
  // Each round notes the state and the number of objects before its mark, makes the changes, then
  // closes the mark by starting the next. The first round uses the mark the fixture has opened.
  for (const auto& m : marks)
  {
    before.push_back(state());
    added.push_back(objects.size());
    for (int i = 0; i < m.objects; ++i)
      objects.push_back(addTestObject(db, double(i)));
    // The empty mark repeats the value 30, and setting it again could record a change, so the
    // setter is skipped.
    if (m.value != DbTestObjectPtr(a.safeOpenObject())->value())
      openTest(a, OdDb::kForWrite)->setValue(m.value);
    db->startUndoRecord();
  }
  // The index is unsigned, so it is tested before it is lowered; the body sees 3 down to 0 and the
  // loop ends without wrapping.
  for (size_t i = std::size(marks); i-- > 0;)
  {
    SCOPED_TRACE(marks[i].name);
    if (marks[i].objects == 0)
      continue; // an empty mark is no step
    db->undo();
    EXPECT_EQ(state(), before[i]);
    // Objects from this mark on are erased and earlier ones are not. After undoing the large mark,
    // for example, only index 0 is left, because added[1] is 1.
    for (size_t k = 0; k < objects.size(); ++k)
      EXPECT_EQ(objects[k].isErased(), k >= added[i]) << k;
  }
  db->redo();
  db->redo();
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 20.0);
  // The small mark has index 0 and the large one 1 to 3000. The last object of all belongs to the
  // third mark, which has not been redone.
  EXPECT_FALSE(objects[3000].isErased()) << "the large mark's last object is back";
  EXPECT_TRUE(objects.back().isErased());
}

TEST_F(DbUndoTest, NewChangeDropsRedo)
{
  openTest(a, OdDb::kForWrite)->setValue(10.0);
  db->undo();
  ASSERT_TRUE(db->hasRedo());
  db->startUndoRecord(); // no change yet: redo stays
  EXPECT_TRUE(db->hasRedo());
  // The redo steps were recorded against the state before this change and would no longer fit, so
  // the first real change drops them.
  openTest(a, OdDb::kForWrite)->setValue(30.0);
  EXPECT_FALSE(db->hasRedo());
  EXPECT_EQ(errorCode([&] { db->redo(); }), eUndoOperationNotAvailable);
}

TEST_F(DbUndoTest, UndoBlockMakesOneStep)
{
  const State s0 = state();
  db->blockUndoRecording(true);
  EXPECT_TRUE(db->isUndoBlockStarted());
  for (int i = 0; i < 3; ++i)
  {
    // Inside the block this starts no step of its own. Three rounds change both the object and the
    // database, and a single undo takes all of it back.
    db->startUndoRecord();
    openTest(a, OdDb::kForWrite)->setCount(OdInt16(i + 1));
    db->setLabel(OdString(L"label") + OdChar(L'0' + i));
  }
  db->blockUndoRecording(false);
  EXPECT_FALSE(db->isUndoBlockStarted());
  db->undo();
  EXPECT_EQ(state(), s0);
}

TEST(DbUndoRecording, StartsWithTheFirstMarkAndStopsWhenDisabled)
{
  DbTestDatabasePtr db = DbTestDatabase::create();
  // There is nowhere to record before the first mark, so the object added next leaves no step to
  // undo.
  EXPECT_EQ(db->undoFiler(), nullptr);
  const OdDbObjectId a = addTestObject(db, 1.0);
  EXPECT_FALSE(db->hasUndo());

  db->startUndoRecord();
  EXPECT_NE(db->undoFiler(), nullptr);
  db->disableUndoRecording(true);
  EXPECT_TRUE(db->isUndoRecordingDisabled());
  EXPECT_EQ(db->undoFiler(), nullptr);
  // Made while recording is off, so this change stays for good and no later undo can reach the
  // value 1.
  openTest(a, OdDb::kForWrite)->setValue(2.0);
  EXPECT_FALSE(db->hasUndo());
  db->startTransaction(); // transactions record all the same
  EXPECT_NE(db->undoFiler(), nullptr);
  db->endTransaction();
  db->disableUndoRecording(false);

  // An object's own switch.
  {
    DbTestObjectPtr p = a.safeOpenObject(OdDb::kForWrite);
    // Leaves the database recording and silences this object alone, so setting 3 makes no step.
    p->disableUndoRecording(true);
    p->setValue(3.0);
  }
  EXPECT_FALSE(db->hasUndo());
  {
    DbTestObjectPtr p = a.safeOpenObject(OdDb::kForWrite);
    p->disableUndoRecording(false);
    p->setValue(4.0);
  }
  EXPECT_TRUE(db->hasUndo());
  db->undo();
  // Only the change from 3 to 4 was recorded, so undo stops at 3 although the object has had other
  // values before.
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 3.0);
}

TEST_F(DbUndoTest, ClearUndoForgetsEverything)
{
  openTest(a, OdDb::kForWrite)->setValue(10.0);
  db->startUndoRecord();
  openTest(a, OdDb::kForWrite)->setValue(20.0);
  db->undo();
  // At this point the object is at 10, with one step to undo and one to redo. Both are forgotten,
  // while the value stays.
  db->clearUndo();
  EXPECT_FALSE(db->hasUndo());
  EXPECT_FALSE(db->hasRedo());
  // Recording goes on after the clearing without a new mark, so this change can be undone, back to
  // 10 and no further.
  openTest(a, OdDb::kForWrite)->setValue(30.0);
  db->undo();
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 10.0);
}

TEST_F(DbUndoTest, FailingPartialRecordIsReportedAfterTheWholeStep)
{
  const State s0 = state();
  openTest(a, OdDb::kForWrite)->setValue(5.0);
  {
    DbTestObjectPtr pb = b.safeOpenObject(OdDb::kForWrite);
    pb->assertWriteEnabled(false, true);
    // Writes by hand a partial record with a class that b does not answer to, so its playback has
    // to fail. The database gets one of the same kind below.
    db->undoFiler()->wrAddress(DbTestOther::desc()); // no class of b's
    db->assertWriteEnabled(false, true);
    db->undoFiler()->wrAddress(DbTestOther::desc()); // none of the database's either
  }
  // Playback goes backwards and meets the two bad records before the change of a. It must carry on
  // past them and raise only at the end, or a would stay at 5.
  EXPECT_EQ(errorCode([&] { db->undo(); }), eNotApplicable);
  EXPECT_EQ(state(), s0);
}

TEST_F(DbUndoTest, DatabasePassesOverRecordsItDoesNotKnow)
{
  // A record of the database class with an id the kit does not know is
  // left unread (the filer stays at the id).
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject(db, OdDb::kUndoFiler);
  filer->wrInt16(4095);
  // The filer has to stand at the start again, so that the id just written is what gets read and a
  // position of 0 afterwards proves it was left unread.
  filer->seek(0, OdDb::kSeekFromStart);
  // The qualified name calls the base version directly, without going through an override in the
  // test database.
  db->OdDbDatabase::applyPartialUndo(filer, OdDbDatabase::desc());
  EXPECT_EQ(filer->tell(), 0u);
  EXPECT_EQ(errorCode([&] { db->OdDbDatabase::applyPartialUndo(filer, DbTestObject::desc()); }), eNotApplicable);
}

TEST_F(DbUndoTest, UndoRaisesInsideATransaction)
{
  openTest(a, OdDb::kForWrite)->setValue(10.0);
  db->startTransaction();
  // Refused because the open transaction still depends on the records it would revert. Once it has
  // ended, the change made before it can be undone as usual.
  EXPECT_EQ(errorCode([&] { db->undo(); }), eTransactionIsActive);
  db->endTransaction();
  db->undo();
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 1.0);
}

// The host's controller gets one record per mark with changes.
class CountingController : public OdDbMemoryUndoController
{
public:
  int pushes = 0;
  // Counts the record and passes it on, so undo works as with the plain memory controller.
  void pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options) override
  {
    ++pushes;
    OdDbMemoryUndoController::pushData(pStream, length, options);
  }
};

TEST(DbUndoController, GetsOneRecordPerMarkWithChanges)
{
  DbTestDatabasePtr db = DbTestDatabase::create();
  OdSmartPtr<CountingController> controller = OdRxObjectImpl<CountingController>::createObject();
  db->setUndoController(controller);
  EXPECT_EQ(db->undoController().get(), controller.get());
  db->startUndoRecord();
  const OdDbObjectId a = addTestObject(db, 1.0);
  db->startUndoRecord();
  db->startUndoRecord();
  openTest(a, OdDb::kForWrite)->setValue(2.0);
  // The first mark had nothing before it to store, the second stores the added object, and the
  // third follows an empty mark, which gives no record.
  EXPECT_EQ(controller->pushes, 1);
  db->undo();
  // The change to 2 was still in the open mark, so undo first has it stored as a second record and
  // then takes it off again, leaving one.
  EXPECT_EQ(controller->pushes, 2);
  EXPECT_EQ(controller->numRecords(), 1u);
  db->redo(); // the redo step records the next undo
  EXPECT_EQ(controller->numRecords(), 2u);
}

// A controller that cannot keep the records it is given from some point on.
class RefusingController : public OdDbMemoryUndoController
{
public:
  OdResult refusal = eOk;
  // Raises before calling the base class, so a refused record does not get onto the stack in part.
  void pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options) override
  {
    if (refusal != eOk)
      throw OdError(refusal);
    OdDbMemoryUndoController::pushData(pStream, length, options);
  }
};

TEST(DbUndoController, AStepTheControllerCannotKeepCutsTheUndoAndNothingElse)
{
  struct Case
  {
    const char* name;
    OdResult refusal;
    OdResult raisedByTheMark; // what startUndoRecord lets through
    bool olderStepKept;
  };
  // Running out of room passes without an error and costs the older steps, since undo cannot jump
  // over a missing one. Any other failure is raised by the mark and leaves the older step in
  // place.
  for (const Case& c : {Case{"no room for the step", eOutOfMemory, eOk, false},
                        Case{"any other failure", eInvalidInput, eInvalidInput, true}})
  {
    SCOPED_TRACE(c.name);
    DbTestDatabasePtr db = DbTestDatabase::create();
    OdSmartPtr<RefusingController> controller = OdRxObjectImpl<RefusingController>::createObject();
    db->setUndoController(controller);
    db->startUndoRecord();
    const OdDbObjectId a = addTestObject(db, 1.0);
    db->startUndoRecord();
    openTest(a, OdDb::kForWrite)->setValue(2.0);
    // Set only now, so that the step that added the object is already stored and its fate can be
    // observed.
    controller->refusal = c.refusal;
    EXPECT_EQ(errorCode([&] { db->startUndoRecord(); }), c.raisedByTheMark);
    EXPECT_EQ(controller->numRecords(), c.olderStepKept ? 1u : 0u);
    EXPECT_EQ(db->hasUndo(), c.olderStepKept);
    // Losing the record must not touch the object: the value set before the refusal is still
    // there.
    EXPECT_EQ(openTest(a, OdDb::kForRead)->value(), 2.0);
  }
}

TEST(DbUndoController, MemoryControllerIsAStackOfRecords)
{
  OdDbUndoControllerPtr controller = OdDbMemoryUndoController::createObject();
  EXPECT_FALSE(controller->hasData());
  EXPECT_TRUE(controller->newRecordStackIterator()->done());
  const char* texts[] = {"first", "second", "third"};
  for (OdUInt32 i = 0; i < 3; ++i)
  {
    OdStaticRxObject<OdMemoryStream> stream;
    stream.setData(std::string("xx") + texts[i]);
    // Skips the two leading letters. The controller has to read from the stream's current position
    // and take only the given length, so "xx" must not turn up in what is popped.
    stream.seek(2, OdDb::kSeekFromStart);
    controller->pushData(&stream, OdUInt32(std::strlen(texts[i])), 10 + i);
  }
  std::vector<OdUInt32> options;
  // The iterator goes from the newest record to the oldest and removes nothing, since all three
  // are still popped below.
  for (OdRxIteratorPtr it = controller->newRecordStackIterator(); !it->done(); it->next())
    options.push_back(OdDbUndoControllerRecordPtr(it->object())->options());
  EXPECT_EQ(options, (std::vector<OdUInt32>{12, 11, 10}));
  for (int i = 2; i >= 0; --i)
  {
    OdStaticRxObject<OdMemoryStream> stream;
    // Popping returns the options the record was pushed with and writes its bytes to the stream.
    EXPECT_EQ(controller->popData(&stream), OdUInt32(10 + i));
    EXPECT_EQ(stream.data(), texts[i]);
  }
  OdStaticRxObject<OdMemoryStream> stream;
  EXPECT_EQ(errorCode([&] { controller->popData(&stream); }), eEndOfFile);
}

// --- Transactions ---

struct DbTransactionTest : DbUndoTest
{
  void SetUp() override
  {
    // No undo recording: what the transactions restore is theirs alone.
    a = addTestObject(db, 1.0);
    b = addTestObject(db, 2.0);
  }
};

TEST_F(DbTransactionTest, AbortRestoresExactlyAndNests)
{
  const State s0 = state();
  db->startTransaction();
  mixedChange();
  const State s1 = state();
  db->startTransaction();
  {
    DbTestObjectPtr pa = a.safeOpenObject(OdDb::kForWrite);
    pa->setValue(99.0);
    pa->setCounter(100);
    // Naming the application without data removes what mixedChange stored, so the abort has to
    // bring extended data back as well.
    pa->setXData(xdataOf(L"APP"));
  }
  c.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(db->numActiveTransactions(), 2);
  // Takes back the inner changes only; the state is the one reached by mixedChange in the outer
  // transaction.
  db->abortTransaction();
  EXPECT_EQ(state(), s1);
  db->abortTransaction();
  EXPECT_EQ(db->numActiveTransactions(), 0);
  EXPECT_TRUE(c.isErased());
  // Like an undo, the abort leaves c as an erased object with its id, so its present bytes are put
  // into the expected state.
  const State s0WithC = {s0.a, s0.b, stateOf(c), s0.counter, s0.label};
  EXPECT_EQ(state(), s0WithC);
  EXPECT_EQ(errorCode([&] { db->abortTransaction(); }), eNoActiveTransactions);
  EXPECT_EQ(errorCode([&] { db->endTransaction(); }), eNoActiveTransactions);
}

TEST_F(DbTransactionTest, EndedInnerTransactionGoesWithTheOuter)
{
  const std::string a0 = stateOf(a);
  db->startTransaction();
  db->startTransaction();
  openTest(a, OdDb::kForWrite)->setValue(5.0);
  // Ending the inner transaction is not final: its changes become part of the outer one and are
  // lost when that is aborted.
  db->endTransaction();
  EXPECT_NE(stateOf(a), a0);
  db->abortTransaction();
  EXPECT_EQ(stateOf(a), a0);
}

TEST_F(DbTransactionTest, EndKeepsTheChanges)
{
  db->startTransaction();
  openTest(a, OdDb::kForWrite)->setValue(5.0);
  db->endTransaction();
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 5.0);
}

class LogTransactionReactor : public OdDbTransactionReactor
{
public:
  Log log;
  void transactionAboutToStart(OdDbDatabase*) override { log.push_back("aboutToStart"); }
  void transactionStarted(OdDbDatabase*) override { log.push_back("started"); }
  void transactionAboutToEnd(OdDbDatabase*) override { log.push_back("aboutToEnd"); }
  void transactionEnded(OdDbDatabase*) override { log.push_back("ended"); }
  void transactionAboutToAbort(OdDbDatabase*) override { log.push_back("aboutToAbort"); }
  void transactionAborted(OdDbDatabase*) override { log.push_back("aborted"); }
  void endCalledOnOutermostTransaction(OdDbDatabase*) override { log.push_back("outermost"); }
  void objectIdSwapped(const OdDbObject* first, const OdDbObject* second, OdDbDatabase*) override
  {
    // The values tell which object is meant, because by then the ids alone would not. They are
    // written with six decimals, hence "1.000000" in the expected log.
    log.push_back("swapped " + std::to_string(DbTestObjectPtr(first)->value()) + " " +
                  std::to_string(DbTestObjectPtr(second)->value()));
  }
};

TEST_F(DbTransactionTest, ReactorsHearEachStep)
{
  OdSmartPtr<LogTransactionReactor> reactor = OdRxObjectImpl<LogTransactionReactor>::createObject();
  db->addTransactionReactor(reactor);
  db->startTransaction();
  db->startTransaction();
  db->endTransaction();
  db->endTransaction();
  db->startTransaction();
  db->abortTransaction();
  // The extra notice comes before the outer transaction ends, not for the inner one and not for an
  // abort.
  EXPECT_EQ(reactor->log, (Log{"aboutToStart", "started", "aboutToStart", "started", "aboutToEnd", "ended", "outermost",
                               "aboutToEnd", "ended", "aboutToStart", "started", "aboutToAbort", "aborted"}));
  db->removeTransactionReactor(reactor);
  reactor->log.clear();
  db->startTransaction();
  db->endTransaction();
  EXPECT_TRUE(reactor->log.empty());
}

TEST_F(DbUndoTest, AbortedTransactionInsideAMarkUndoesAndRedoes)
{
  const State s0 = state();
  openTest(a, OdDb::kForWrite)->setValue(10.0);
  const State s1 = state();
  db->startTransaction();
  mixedChange();
  db->abortTransaction();
  State aborted = state();
  // The object added in the aborted transaction remains as an erased one and would make the states
  // differ, so it is left out of each comparison.
  aborted.c.clear();
  EXPECT_EQ(aborted, s1);
  db->undo();
  State undone = state();
  undone.c.clear();
  EXPECT_EQ(undone, s0);
  EXPECT_TRUE(c.isErased());
  db->redo();
  State redone = state();
  redone.c.clear();
  EXPECT_EQ(redone, s1);
  // Redo replays the addition together with its abort, so c must not come back to life.
  EXPECT_TRUE(c.isErased());
}

// --- Identity changes ---

TEST_F(DbUndoTest, HandOverIsUndoneAndRedone)
{
  DbTestObjectPtr replacement = DbTestObject::createObject();
  replacement->setValue(42.0);
  OdDbObject* original = nullptr;
  {
    DbTestObjectPtr pa = a.safeOpenObject(OdDb::kForWrite);
    pa->setXData(xdataOf(L"APP", L"kept"));
    // Only the address is kept, to check later that undo puts back this very object and not an
    // equal copy.
    original = pa.get();
    pa->handOverTo(replacement);
    EXPECT_FALSE(pa->isDBRO());
    EXPECT_TRUE(pa->objectId().isNull());
  }
  EXPECT_EQ(replacement->objectId(), a);
  // The new object takes over the id and also the extended data of the one it replaces.
  EXPECT_EQ(replacement->xData(L"APP")->next()->getString(), OdString(L"kept"));
  // A second hand-over in the same step.
  DbTestObjectPtr third = DbTestObject::createObject();
  replacement->handOverTo(third);
  // Closes it and gives up the test's reference, as is done for the third object below, so that
  // the playback finds the objects closed.
  replacement.release();
  OdDbObject* last = third.get();
  third.release();

  // One step covers both hand-overs. Undo goes back from the third object through the second to
  // the original, and redo ends at the third.
  db->undo();
  EXPECT_EQ(a.safeOpenObject().get(), original);
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 1.0);
  db->redo();
  EXPECT_EQ(a.safeOpenObject().get(), last);
}

// An id answers the class of the object it holds now, without opening it.
TEST_F(DbUndoTest, IdsAnswerTheClassOfTheObjectTheyHold)
{
  EXPECT_EQ(a.objectClass(), DbTestObject::desc());
  OdDbObjectPtr other = DbTestOther::createObject();
  a.safeOpenObject(OdDb::kForWrite)->handOverTo(other);
  EXPECT_EQ(a.objectClass(), DbTestOther::desc());
  other.release();
  // Now a holds an object of the other class and b one of the usual class; the swap exchanges
  // them, so both ids must change their answer.
  a.safeOpenObject(OdDb::kForWrite)->swapIdWith(b);
  EXPECT_EQ(a.objectClass(), DbTestObject::desc());
  EXPECT_EQ(b.objectClass(), DbTestOther::desc());
  // The hand-over and the swap lie in one mark, so after this both ids are back at their first
  // objects.
  db->undo();
  EXPECT_EQ(a.objectClass(), DbTestObject::desc());
  EXPECT_EQ(b.objectClass(), DbTestObject::desc());
  EXPECT_EQ(a.objectClass(), a.safeOpenObject()->isA());
  db->redo();
  EXPECT_EQ(a.objectClass(), a.safeOpenObject()->isA());
  EXPECT_EQ(b.objectClass(), DbTestOther::desc());
}

TEST_F(DbUndoTest, HandOverRefusesWrongObjects)
{
  DbTestObjectPtr pa = a.safeOpenObject(OdDb::kForWrite);
  DbTestObjectPtr resident = b.safeOpenObject(OdDb::kForWrite);
  // The three refusals must leave pa in the database under its id, since the next check uses it
  // again.
  EXPECT_EQ(errorCode([&] { pa->handOverTo(nullptr); }), eNullObjectPointer);
  EXPECT_EQ(errorCode([&] { pa->handOverTo(pa); }), eSelfReference);
  EXPECT_EQ(errorCode([&] { pa->handOverTo(resident); }), eAlreadyInDb);
  EXPECT_EQ(errorCode([&] { DbTestObject::createObject()->handOverTo(DbTestObject::createObject()); }), eNotInDatabase);
}

TEST_F(DbUndoTest, SwappedIdsAreUndone)
{
  OdSmartPtr<LogTransactionReactor> reactor = OdRxObjectImpl<LogTransactionReactor>::createObject();
  db->addTransactionReactor(reactor);
  a.safeOpenObject(OdDb::kForWrite)->swapIdWith(b);
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 2.0);
  EXPECT_EQ(DbTestObjectPtr(b.safeOpenObject())->value(), 1.0);
  // The object on which the swap was called is reported first, here the one that began under a
  // with the value 1.
  EXPECT_EQ(reactor->log, (Log{"swapped 1.000000 2.000000"}));
  db->undo();
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 1.0);
  EXPECT_EQ(DbTestObjectPtr(b.safeOpenObject())->value(), 2.0);
  db->redo();
  EXPECT_EQ(DbTestObjectPtr(a.safeOpenObject())->value(), 2.0);
  // An id cannot be swapped with itself, and this raises instead of passing as a change without
  // effect.
  EXPECT_EQ(errorCode([&] { a.safeOpenObject(OdDb::kForWrite)->swapIdWith(a); }), eInvalidInput);
}
}
