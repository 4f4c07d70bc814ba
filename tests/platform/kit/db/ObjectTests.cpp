// Open state, notices, reactors, extended data and copies of database objects.
#include "../values/ErrorCode.h"
#include "DbTestObjects.h"

#include <gtest/gtest.h>

namespace
{
// Exercises a database object through its life: opening and closing, notices to reactors, erasing,
// extended data, copies and the extension dictionary. The fixture gives each test a fresh database
// holding one closed object. An object stays open while smart pointers to it exist, so the inner
// blocks and one-statement opens decide when it closes, and with that when the closing notices are
// sent. Reactors write what they hear into logs; tests clear a log after the setup and then
// compare the whole sequence, so the order of notices is part of what is checked.
typedef std::vector<std::string> Log;

struct DbObjectTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  // Members are initialized in order of declaration, so the database must stand above the id that
  // is created in it. Several tests rely on the starting value 1.5.
  OdDbObjectId id = addTestObject(db, 1.5);

  // The object is open as long as the returned pointer lives. Called without keeping the result,
  // this opens the object and closes it again by the end of the statement.
  DbTestObjectPtr open(OdDb::OpenMode mode = OdDb::kForRead) { return id.safeOpenObject(mode); }
};

TEST_F(DbObjectTest, SetterOnAReadObjectRaisesUntilUpgraded)
{
  DbTestObjectPtr p = open(OdDb::kForRead);
  // The setter must raise before it changes anything: the value and the modified flag checked next
  // are as they were.
  EXPECT_EQ(errorCode([&] { p->setValue(2.0); }), eNotOpenForWrite);
  EXPECT_EQ(p->value(), 1.5);
  EXPECT_FALSE(p->isModified());
  p->upgradeOpen();
  p->setValue(2.0);
  EXPECT_TRUE(p->isModified());
  // Downgrading ends the write phase without closing: the flag is cleared, the new value stays,
  // and the next setter is refused again.
  p->downgradeOpen();
  EXPECT_EQ(p->openMode(), OdDb::kForRead);
  EXPECT_FALSE(p->isModified());
  EXPECT_EQ(errorCode([&] { p->setCount(3); }), eNotOpenForWrite);
  EXPECT_EQ(p->value(), 2.0);
}

TEST_F(DbObjectTest, ClosesWhenTheLastPointerGoes)
{
  OdDbObjectPtr reader = id.openObject(OdDb::kForRead);
  {
    // Asking for write while open for read upgrades; asking for read keeps write.
    DbTestObjectPtr writer = id.safeOpenObject(OdDb::kForWrite);
    // Both pointers lead to one object with one open mode, so the upgrade made through the writer
    // also shows through the reader.
    EXPECT_EQ(writer.get(), reader.get());
    EXPECT_EQ(id.openObject(OdDb::kForRead)->openMode(), OdDb::kForWrite);
    writer->setValue(3.0);
  }
  // The writer is gone, but the reader still keeps the object open, so neither the write mode nor
  // the modified flag has been dropped.
  EXPECT_EQ(reader->openMode(), OdDb::kForWrite);
  EXPECT_TRUE(reader->isModified());
  // The plain pointer outlives the smart one because the database still holds the object; it lets
  // the closed state be looked at without opening the object again.
  OdDbObject* raw = reader.get();
  reader.release();
  EXPECT_EQ(raw->openMode(), OdDb::kNotOpen);
  EXPECT_FALSE(raw->isModified());
  EXPECT_EQ(errorCode([&] { raw->assertReadEnabled(); }), eNotOpenForRead);
  EXPECT_EQ(open()->value(), 3.0);
}

TEST_F(DbObjectTest, ObjectOutsideADatabaseIsAlwaysWritable)
{
  DbTestObjectPtr p = DbTestObject::createObject();
  EXPECT_FALSE(p->isDBRO());
  EXPECT_TRUE(p->objectId().isNull());
  EXPECT_EQ(p->openMode(), OdDb::kForWrite);
  p->setValue(4.0);
  // Erasing is a state of an object in a database, so outside one it raises, although the object
  // is writable.
  EXPECT_EQ(errorCode([&] { p->erase(); }), eNotInDatabase);

  // Added, it is new and open for write until the caller lets it go.
  const OdDbObjectId added = db->addOdDbObject(p);
  EXPECT_TRUE(p->isDBRO());
  EXPECT_TRUE(p->isNewObject());
  EXPECT_EQ(p->objectId(), added);
  EXPECT_EQ(p->database(), db.get());
  EXPECT_EQ(p->getDbHandle(), added.getHandle());
  EXPECT_TRUE(p->isWriteEnabled());
  // The first close ends the newness; the next open, for read, is an ordinary one.
  p.release();
  OdDbObjectPtr again = added.openObject();
  EXPECT_FALSE(again->isNewObject());
  EXPECT_FALSE(again->isWriteEnabled());
}

TEST_F(DbObjectTest, OpenObjectKeepsItsDatabaseAlive)
{
  DbLogReactorPtr reactor = DbLogReactor::create();
  DbTestObjectPtr p = open(OdDb::kForWrite);
  p->addReactor(reactor);
  OdDbDatabase* raw = db.get();
  // This drops the fixture's reference. The open object must keep the database going by itself, or
  // the calls below would use a destroyed one.
  db.release();
  EXPECT_EQ(p->database(), raw);
  p->setValue(7.0);
  EXPECT_TRUE(reactor->log.empty() || reactor->log.back() != "goodbye");
  p.release(); // closes, and the database goes with its objects
  ASSERT_FALSE(reactor->log.empty());
  EXPECT_EQ(reactor->log.back(), "goodbye");
}

TEST_F(DbObjectTest, TransientReactorHearsTheObjectsEvents)
{
  DbLogReactorPtr reactor = DbLogReactor::create();
  // The reactor stays on the object after this statement has closed it. The log is cleared next so
  // that notices from this first opening don't count.
  open()->addReactor(reactor);
  reactor->log.clear();
  {
    DbTestObjectPtr p = open(OdDb::kForWrite);
    p->setValue(2.0);
    p->setCount(4); // announced once per opening
  }
  // The first setter announces the change and the second adds nothing. The last two entries come
  // when the pointer goes at the end of the block.
  EXPECT_EQ(reactor->log, (Log{"openedForModify", "modified", "objectClosed"}));
  reactor->log.clear();
  open();
  EXPECT_EQ(reactor->log, (Log{"objectClosed"}));
  reactor->log.clear();
  open(OdDb::kForWrite)->erase();
  // An erase counts as a modification: it is announced first, reported at once as erased, and then
  // closes like any other change.
  EXPECT_EQ(reactor->log, (Log{"openedForModify", "erased", "modified", "objectClosed"}));
  reactor->log.clear();
  // The object is erased now, so it opens only with the second argument set; erase(false) brings
  // it back.
  id.safeOpenObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(reactor->log, (Log{"openedForModify", "unerased", "modified", "objectClosed"}));
}

TEST_F(DbObjectTest, ReactorThatRemovesItselfMissesOnlyLaterNotices)
{
  DbLogReactorPtr leaving = DbLogReactor::create();
  DbLogReactorPtr staying = DbLogReactor::create();
  // This reactor takes itself off in the middle of the first notice, while the list is being gone
  // through. The one behind it must still be told.
  leaving->removeOn = "openedForModify";
  {
    DbTestObjectPtr p = open(OdDb::kForWrite);
    p->addReactor(leaving);
    p->addReactor(staying);
    p->addReactor(staying); // once only
    EXPECT_EQ(p->getTransientReactors().size(), 2u);
    p->setValue(9.0);
    EXPECT_EQ(p->getTransientReactors().size(), 1u);
  }
  EXPECT_EQ(leaving->log, (Log{"openedForModify"}));
  EXPECT_EQ(staying->log, (Log{"openedForModify", "modified", "objectClosed"}));
  // The remaining reference is the test's own, so the object has let go of the reactor that left.
  EXPECT_EQ(leaving->numRefs(), 1);
}

TEST_F(DbObjectTest, FindReactorGivesTheFirstOfTheClass)
{
  DbTestObjectPtr p = open();
  EXPECT_EQ(OdDbObjectReactor::findReactor(p, DbLogReactor::desc()), nullptr);
  OdSmartPtr<OdDbObjectReactor> plain = OdRxObjectImpl<OdDbObjectReactor>::createObject();
  DbLogReactorPtr first = DbLogReactor::create();
  DbLogReactorPtr second = DbLogReactor::create();
  // The plain reactor is of the base class and goes in first. A search for the derived class must
  // pass over it, while a search for the base class stops at it, since derived reactors match too
  // but stand later.
  p->addReactor(plain);
  p->addReactor(first);
  p->addReactor(second);
  EXPECT_EQ(OdDbObjectReactor::findReactor(p, DbLogReactor::desc()), first.get());
  EXPECT_EQ(OdDbObjectReactor::findReactor(p, OdDbObjectReactor::desc()), plain.get());
  p->removeReactor(first);
  EXPECT_EQ(OdDbObjectReactor::findReactor(p, DbLogReactor::desc()), second.get());
}

TEST_F(DbObjectTest, PersistentReactorObjectHearsTheNotices)
{
  OdSmartPtr<DbTestWatcher> watcher = DbTestWatcher::createObject();
  const OdDbObjectId watcherId = db->addOdDbObject(watcher);
  // Closes the watcher, so that from here on it is reached by its id alone, as a persistent
  // reactor is.
  watcher.release();
  {
    DbTestObjectPtr p = open(OdDb::kForWrite);
    p->addPersistentReactor(watcherId);
    // Adding the same id twice keeps one entry, so each notice reaches the watcher once.
    p->addPersistentReactor(watcherId);
    EXPECT_TRUE(p->hasPersistentReactor(watcherId));
    EXPECT_EQ(p->getPersistentReactors().size(), 1u);
  }
  // Adding it was a change of its own; listen from here.
  OdSmartPtr<DbTestWatcher>(watcherId.safeOpenObject())->log.clear();
  {
    DbTestObjectPtr p = open(OdDb::kForWrite);
    p->setValue(5.0);
    p->erase();
  }
  EXPECT_EQ(OdSmartPtr<DbTestWatcher>(watcherId.safeOpenObject())->log, (Log{"openedForModify", "erased", "modified"}));
  // The watched object was erased above, so reaching its reactor list takes an open that allows
  // erased objects.
  id.safeOpenObject(OdDb::kForWrite, true)->removePersistentReactor(watcherId);
  EXPECT_FALSE(id.safeOpenObject(OdDb::kForRead, true)->hasPersistentReactor(watcherId));
}

TEST_F(DbObjectTest, DatabaseReactorHearsAppendModifyAndErase)
{
  DbLogDatabaseReactorPtr reactor = DbLogDatabaseReactor::create();
  db->addReactor(reactor);
  // The second registration has no effect: the log below shows each notice once, and a single
  // removal is enough to end them.
  db->addReactor(reactor);
  const OdDbObjectId added = addTestObject(db, 2.0);
  {
    DbTestObjectPtr p = added.safeOpenObject(OdDb::kForWrite);
    p->setValue(1.0);
    p->erase();
  }
  // A new object is announced as appended, and as modified when it closes.
  EXPECT_EQ(reactor->log, (Log{"appended", "modified", "openedForModify", "erased", "modified"}));
  db->removeReactor(reactor);
  reactor->log.clear();
  open(OdDb::kForWrite)->setValue(8.0);
  EXPECT_TRUE(reactor->log.empty());
}

// While a notice is given, a reactor that removes itself and the ones after
// it is released only when it has returned; those removed hear nothing more,
// those still registered hear the notice once, and one added hears only
// later notices.
class DbRemovingReactor : public DbLogDatabaseReactor
{
public:
  OdDbDatabase* database = nullptr;
  // Plain pointers that hold no reference, so this list cannot keep a reactor alive or disturb the
  // count that is logged.
  std::vector<OdDbDatabaseReactor*> removes;
  OdDbDatabaseReactor* adds = nullptr;

  // Logs the notice, changes the database's list while that list is being told, and empties its
  // own orders so that a later notice would not repeat them. The reference count goes into the log
  // last, after the removals, to show whether the database still holds this reactor during the
  // call.
  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override
  {
    DbLogDatabaseReactor::objectAppended(db, object);
    for (OdDbDatabaseReactor* r : removes)
      database->removeReactor(r);
    removes.clear();
    if (adds)
      database->addReactor(adds);
    adds = nullptr;
    log.push_back(std::to_string(numRefs()));
  }
};

TEST_F(DbObjectTest, ReactorsRemovedOrAddedDuringANoticeAreToldByTheListAsItWas)
{
  const OdSmartPtr<DbRemovingReactor> remover = OdRxObjectImpl<DbRemovingReactor>::createObject();
  const DbLogDatabaseReactorPtr before = DbLogDatabaseReactor::create(), removed = DbLogDatabaseReactor::create(),
                                kept = DbLogDatabaseReactor::create(), added = DbLogDatabaseReactor::create();
  remover->database = db.get();
  remover->removes = {remover.get(), removed.get()};
  remover->adds = added;
  // The order matters: one reactor before the remover has already been told, the removed one is
  // still waiting for its turn, and one after it must be reached in spite of the gap.
  DbLogDatabaseReactor* const order[] = {before.get(), remover.get(), removed.get(), kept.get()};
  for (DbLogDatabaseReactor* r : order)
    db->addReactor(r);
  addTestObject(db, 2.0);
  // Removed, the remover kept the database's reference while it was told.
  EXPECT_EQ(remover->log, (std::vector<std::string>{"appended", "2"}));
  // During the notice there were two references, the test's and the database's; once it has
  // returned only the test's is left.
  EXPECT_EQ(remover->numRefs(), 1);
  EXPECT_EQ(before->log, (std::vector<std::string>{"appended", "modified"}));
  EXPECT_TRUE(removed->log.empty());
  EXPECT_EQ(kept->log, (std::vector<std::string>{"appended", "modified"}));
  // It joined while the append was being told, so the first thing it hears is the modification
  // announced when the same object closes.
  EXPECT_EQ(added->log, (std::vector<std::string>{"modified"}));
  addTestObject(db, 3.0);
  EXPECT_EQ(remover->log.size(), 2u);
  EXPECT_TRUE(removed->log.empty());
  // Two objects with two notices each make four. The reactor that joined late missed the first
  // append and has three, and the remover stays at the two entries it wrote itself.
  EXPECT_EQ(kept->log.size(), 4u);
  EXPECT_EQ(added->log.size(), 3u);
  db->removeReactor(kept);
  db->removeReactor(added);
  db->removeReactor(before);
}

TEST_F(DbObjectTest, GoodbyeComesWithTheDatabaseAndNothingOpensThen)
{
  DbLogReactorPtr reactor = DbLogReactor::create();
  DbLogDatabaseReactorPtr dbReactor = DbLogDatabaseReactor::create();
  // On goodbye the reactor tries to open the object, which must fail: the database is going, and
  // nothing in it may be opened any more.
  reactor->openOnGoodbye = id;
  open()->addReactor(reactor);
  db->addReactor(dbReactor);
  // The pointer from open() is already gone, so this is the last reference and the database goes
  // at once.
  db.release();
  EXPECT_EQ(dbReactor->log, (Log{"goodbye"}));
  ASSERT_FALSE(reactor->log.empty());
  EXPECT_EQ(reactor->log.back(), "goodbye");
  EXPECT_EQ(reactor->openedOnGoodbye, ePermanentlyErased);
  EXPECT_EQ(reactor->numRefs(), 1); // the object let it go
}

TEST_F(DbObjectTest, ErasingIsIdempotentAndCanBeVetoed)
{
  DbTestObjectPtr p = open(OdDb::kForWrite);
  // Repeating an erase, or a restore further down, changes nothing and still returns eOk.
  EXPECT_EQ(p->erase(), eOk);
  EXPECT_TRUE(p->isErased());
  EXPECT_EQ(p->erase(), eOk);
  EXPECT_EQ(p->erase(false), eOk);
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(p->erase(false), eOk);
  p->downgradeOpen();
  EXPECT_EQ(errorCode([&] { p->erase(); }), eNotOpenForWrite);
}

// --- Extended data ---

TEST_F(DbObjectTest, ExtendedDataIsReplacedPerApplication)
{
  DbTestObjectPtr p = open(OdDb::kForWrite);
  p->setXData(xdataOf(L"APP_A", L"first", 3));
  p->setXData(xdataOf(L"APP_B", L"second"));
  // Application names are looked up without regard to case, but the chain keeps the spelling it
  // was stored with.
  OdResBufPtr a = p->xData(L"app_a");
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a->restype(), 1001);
  EXPECT_EQ(a->getString(), OdString(L"APP_A"));
  EXPECT_EQ(a->next()->getString(), OdString(L"first"));
  EXPECT_EQ(a->next()->next()->getInt16(), 3);
  // The chain ends with this application's data and does not run on into that of APP_B.
  EXPECT_TRUE(a->next()->next()->next().isNull());

  // Replacing A leaves B; naming A alone removes A.
  p->setXData(xdataOf(L"APP_A", L"changed"));
  EXPECT_EQ(p->xData(L"APP_A")->next()->getString(), OdString(L"changed"));
  EXPECT_EQ(p->xData(L"APP_B")->next()->getString(), OdString(L"second"));
  p->setXData(xdataOf(L"APP_A"));
  EXPECT_TRUE(p->xData(L"APP_A").isNull());
  EXPECT_FALSE(p->xData(L"APP_B").isNull());

  // All applications in one chain.
  p->setXData(xdataOf(L"APP_C", L"third"));
  int apps = 0;
  // Each application's part opens with a 1001 item, and the comparison adds 1 for it and 0 for
  // others. APP_A was removed, so B and C make two.
  for (OdResBufPtr rb = p->xData(); !rb.isNull(); rb = rb->next())
    apps += rb->restype() == 1001;
  EXPECT_EQ(apps, 2);
  EXPECT_TRUE(p->xData(L"NONE").isNull());
}

TEST_F(DbObjectTest, ExtendedDataRefusesBadChainsAndTooMuchData)
{
  DbTestObjectPtr p = open(OdDb::kForWrite);
  p->setXData(xdataOf(L"APP", L"kept"));
  // The full state is kept, not only the extended data, because a refused chain must leave no
  // trace in the object.
  const std::string before = stateOf(id);

  OdResBufPtr noApp = OdResBuf::newRb(1000, L"text");
  OdResBufPtr badCode = xdataOf(L"APP", L"x");
  // The wrong item hangs behind a good name and string, so the check has to go through the whole
  // chain before anything is stored.
  badCode->next()->setNext(OdResBuf::newRb(10, OdGePoint3d(1, 2, 3)));
  OdResBufPtr big = OdResBuf::newRb(1001, L"APP");
  OdResBufPtr tail = big;
  OdBinaryData chunk(127);
  chunk.resize(127, 0x5A);
  // 130 chunks of 127 bytes are 16510 bytes, over the limit of 16384 by their contents alone; 129
  // of them would be 16383.
  for (int i = 0; i < 130; ++i)
  {
    OdResBufPtr rb = OdResBuf::newRb(1004);
    rb->setBinaryChunk(chunk);
    tail->setNext(rb);
    tail = rb;
  }
  struct Case
  {
    const char* name;
    // Only borrowed: the smart pointers above own the chains and must outlive the loop.
    OdResBuf* chain;
    OdResult expected;
  } cases[] = {
    {"no chain", nullptr, eInvalidResBuf},
    {"no application first", noApp, eInvalidResBuf},
    {"a code outside 1000-1071", badCode, eInvalidResBuf},
    {"more than 16 KB", big, eXdataSizeExceeded},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(errorCode([&] { p->setXData(c.chain); }), c.expected) << c.name;
    EXPECT_EQ(stateOf(id), before) << c.name;
  }
  p->downgradeOpen();
  EXPECT_EQ(errorCode([&] { p->setXData(xdataOf(L"APP", L"y")); }), eNotOpenForWrite);
}

TEST_F(DbObjectTest, ExtendedDataChangeIsAnnouncedOnClose)
{
  DbLogReactorPtr reactor = DbLogReactor::create();
  open()->addReactor(reactor);
  reactor->log.clear();
  open(OdDb::kForWrite)->setXData(xdataOf(L"APP", L"v"));
  // Besides the usual notices of a change there is one for extended data. It comes after the
  // announcement and before the general one.
  EXPECT_EQ(reactor->log, (Log{"openedForModify", "modifiedXData", "modified", "objectClosed"}));
}

// --- Copies ---

TEST_F(DbObjectTest, CloneCopiesFieldsAndExtendedDataButNotIdentity)
{
  OdSmartPtr<DbTestWatcher> watcher = DbTestWatcher::createObject();
  const OdDbObjectId watcherId = db->addOdDbObject(watcher);
  watcher.release();
  const OdDbObjectId owner = addTestObject(db, 0.0);
  DbLogReactorPtr reactor = DbLogReactor::create();
  {
    // Every property is given a value that a new object would not have by chance, and the block
    // closes the source before it is copied.
    DbTestObjectPtr p = open(OdDb::kForWrite);
    p->setName(L"source");
    p->setPoint(OdGePoint3d(1, 2, 3));
    p->setLink(owner);
    p->setOwnerId(owner);
    p->setXData(xdataOf(L"APP", L"data"));
    p->addPersistentReactor(watcherId);
    p->addReactor(reactor);
  }
  reactor->log.clear();
  // The source is open only for read. It reports the copying, then closes when the temporary
  // pointer goes, which explains the two entries in the log.
  DbTestObjectPtr copy = open()->clone();
  ASSERT_FALSE(copy.isNull());
  EXPECT_FALSE(copy->isDBRO());
  EXPECT_EQ(copy->value(), 1.5);
  EXPECT_EQ(copy->name(), OdString(L"source"));
  EXPECT_EQ(copy->point().z, 3.0);
  EXPECT_EQ(copy->link(), owner);
  EXPECT_EQ(copy->xData(L"APP")->next()->getString(), OdString(L"data"));
  // The link is plain data and is copied, but the owner and both kinds of reactors tie an object
  // to its place in the database, so the copy starts without them.
  EXPECT_TRUE(copy->ownerId().isNull());
  EXPECT_TRUE(copy->getPersistentReactors().isEmpty());
  EXPECT_TRUE(copy->getTransientReactors().isEmpty());
  EXPECT_EQ(reactor->log, (Log{"copied", "objectClosed"}));
}

TEST_F(DbObjectTest, CopyFromTakesTheSameClassOnly)
{
  DbTestObjectPtr target = DbTestObject::createObject();
  target->copyFrom(open());
  EXPECT_EQ(target->value(), 1.5);
  OdSmartPtr<DbTestOther> other = DbTestOther::createObject();
  EXPECT_EQ(errorCode([&] { target->copyFrom(other); }), eNotThatKindOfClass);
  EXPECT_EQ(errorCode([&] { target->copyFrom(nullptr); }), eNullObjectPointer);
  // The target is what changes, so it is the one that must be open for write; the object outside
  // the database used above is writable without being opened.
  EXPECT_EQ(errorCode([&] { open(OdDb::kForRead)->copyFrom(target); }), eNotOpenForWrite);
}

TEST_F(DbObjectTest, ExtensionDictionaryUsesTheHooks)
{
  EXPECT_EQ(errorCode([&] { DbTestObject::createObject()->createExtensionDictionary(); }), eNotInDatabase);
  OdDbExtensionDictionaryHooks hooks;
  // The hooks supply what the object cannot know itself: how to make a dictionary and when one
  // counts as empty. Any database object will do here, and this one is reported as empty so that
  // the release below can drop it.
  hooks.create = [] { return OdDbObjectPtr(DbTestOther::createObject()); };
  hooks.isEmpty = [](const OdDbObject*) { return true; };
  odDbSetExtensionDictionaryHooks(hooks);
  OdDbObjectId dict;
  {
    DbTestObjectPtr p = open(OdDb::kForWrite);
    p->createExtensionDictionary();
    dict = p->extensionDictionary();
    p->createExtensionDictionary(); // an existing dictionary stays
    EXPECT_EQ(p->extensionDictionary(), dict);
  }
  ASSERT_FALSE(dict.isNull());
  // The new dictionary is owned by the object it extends.
  EXPECT_EQ(dict.safeOpenObject()->ownerId(), id);
  // Releasing erases the dictionary and also clears the object's reference to it, so no id of an
  // erased dictionary stays behind.
  EXPECT_TRUE(open(OdDb::kForWrite)->releaseExtensionDictionary());
  EXPECT_TRUE(dict.isErased());
  EXPECT_TRUE(open()->extensionDictionary().isNull());
  // The hooks are set through a free function and would last beyond this test, so empty ones are
  // put back.
  odDbSetExtensionDictionaryHooks(OdDbExtensionDictionaryHooks());
}
}
