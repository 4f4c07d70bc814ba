// Blocks owning their entities, their markers and their kinds.
#include "../values/ErrorCode.h"
#include "TablesTestUtil.h"

#include <kit/DbGroupFiling.h>

#include <gtest/gtest.h>

namespace
{
// Checks block table records against a drawing made afresh for each test: appending entities,
// iterating over them, the begin and end markers, what a block's name says of it, the external
// reference hook, insert units and the walk with oddbEntNext. Entities carry a number, so append
// writes one into a block and values reads the block back as a plain list of numbers to compare.
// Both helpers open the block for the length of their own call, and tests let go of their own
// write pointers before reading a block back. The reference hook is state outside the fixture, so
// its test clears it again.
struct DbBlockRecordTest : ::testing::Test
{
  OdDbDatabasePtr db = newDrawing();

  // The block is opened for write in a temporary pointer that is gone when the call returns, so
  // the next helper can open the same block at once.
  OdDbObjectId append(const OdDbObjectId& blockId, double value)
  {
    TablesTestEntityPtr e = TablesTestEntity::createObject();
    e->setValue(value);
    return OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(e);
  }
  // The flags go to newIterator and again to each step, because both take the direction and the
  // skipping. With 1, 2, 3 appended and 2 erased, the defaults give {1, 3}, backward gives {3, 1},
  // and skipDeleted false gives all three.
  std::vector<double> values(const OdDbObjectId& blockId, bool forward = true, bool skipDeleted = true)
  {
    std::vector<double> out;
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    OdDbBlockTableRecordIteratorPtr it = block->newIterator(forward, skipDeleted);
    // The second argument of entity lets an erased entity be opened, which the lists taken with
    // skipDeleted false depend on.
    for (; !it->done(); it->step(forward, skipDeleted))
      out.push_back(TablesTestEntityPtr(it->entity(OdDb::kForRead, true))->value());
    return out;
  }
};
}

TEST_F(DbBlockRecordTest, EntitiesAreOwnedInTheOrderAppended)
{
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId e1 = append(model, 1.0);
  const OdDbObjectId e2 = append(model, 2.0);
  const OdDbObjectId e3 = append(model, 3.0);
  for (const OdDbObjectId& id : {e1, e2, e3})
  {
    EXPECT_EQ(id.database(), db.get());
    OdDbEntityPtr e = id.safeOpenObject();
    EXPECT_EQ(e->ownerId(), model);
    EXPECT_EQ(e->blockId(), model);
  }
  EXPECT_EQ(values(model), (std::vector<double>{1.0, 2.0, 3.0}));

  // Erasing keeps the entity's place in the block, so the full list still has 2.0 between its
  // neighbours while the skipping lists and entityIds drop it.
  e2.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(values(model, true, true), (std::vector<double>{1.0, 3.0}));
  EXPECT_EQ(values(model, false, true), (std::vector<double>{3.0, 1.0}));
  EXPECT_EQ(values(model, true, false), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(OdDbBlockTableRecordPtr(model.safeOpenObject())->entityIds().size(), 3u);
  // Other blocks are not touched.
  EXPECT_TRUE(values(db->getPaperSpaceId()).empty());

  // Seeking puts the iterator on the last entity, so one step ends it. Asking a finished iterator
  // for its entity throws instead of returning null.
  OdDbBlockTableRecordIteratorPtr it = OdDbBlockTableRecordPtr(model.safeOpenObject())->newIterator();
  ASSERT_EQ(it->seek(e3), eOk);
  EXPECT_EQ(it->objectId(), e3);
  it->step();
  EXPECT_TRUE(it->done());
  EXPECT_EQ(errorCode([&] { it->entity(); }), eIteratorDone);
}

TEST_F(DbBlockRecordTest, AppendRefusesWhatDoesNotBelong)
{
  // A record that is in no database refuses entities, and the refused entity must stay outside any
  // database too.
  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  TablesTestEntityPtr e = TablesTestEntity::createObject();
  EXPECT_EQ(errorCode([&] { loose->appendOdDbEntity(e); }), eNotInDatabase);
  EXPECT_FALSE(e->isDBRO());

  OdDbDatabasePtr other = newDrawing();
  const OdDbObjectId foreign = append(other->getModelSpaceId(), 9.0);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(errorCode([&] { model->appendOdDbEntity(OdDbEntityPtr(foreign.safeOpenObject(OdDb::kForWrite))); }),
            eWrongDatabase);
  model = nullptr;

  // This entity is in the right drawing but belongs to paper space; appending does not move it
  // from one block to another.
  const OdDbObjectId inPaper = append(db->getPaperSpaceId(), 1.0);
  model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(errorCode([&] { model->appendOdDbEntity(OdDbEntityPtr(inPaper.safeOpenObject(OdDb::kForWrite))); }),
            eAlreadyInDb);
  EXPECT_EQ(errorCode([&] { model->appendOdDbEntity(nullptr); }), eNullObjectPointer);
  // The write pointer is dropped before values opens the same block. The empty list then shows
  // that none of the refused calls left an entity behind.
  model = nullptr;
  EXPECT_TRUE(values(db->getModelSpaceId()).empty());

  // The entity is new and valid, so the read-only opening is the one reason left for a refusal.
  OdDbBlockTableRecordPtr readOnly = db->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(errorCode([&] { readOnly->appendOdDbEntity(TablesTestEntity::createObject()); }), eNotOpenForWrite);
}

TEST_F(DbBlockRecordTest, AReaderLinksEntitiesItAddedWithTheirHandles)
{
  const OdDbObjectId model = db->getModelSpaceId();
  TablesTestEntityPtr e = TablesTestEntity::createObject();
  e->setValue(4.0);
  // The entity enters the database first, with model space as its owner and a chosen handle. As
  // the owner is already the block it is appended to, the append links it and does not answer
  // eAlreadyInDb.
  const OdDbObjectId id = db->addOdDbObject(e, model, OdDbHandle(0x2A7));
  OdDbBlockTableRecordPtr(model.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(e);
  e = nullptr;
  EXPECT_EQ(values(model), std::vector<double>{4.0});
  EXPECT_EQ(id.getHandle(), OdDbHandle(0x2A7));
}

TEST_F(DbBlockRecordTest, NewBlocksGetTheirMarkers)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  // Adding the record to the block table is what the test relies on for the markers; nothing here
  // creates them by hand.
  const OdDbObjectId id = addRecord(db->getBlockTableId(), block, L"Door");
  const OdDbObjectId begin = block->blockBeginId();
  const OdDbObjectId end = block->blockEndId();
  ASSERT_FALSE(begin.isNull());
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(begin.safeOpenObject()->isA(), OdDbBlockBegin::desc());
  EXPECT_EQ(end.safeOpenObject()->isA(), OdDbBlockEnd::desc());
  EXPECT_EQ(begin.safeOpenObject()->ownerId(), id);
  // The markers are not entities of the block.
  EXPECT_TRUE(block->entityIds().isEmpty());
}

TEST_F(DbBlockRecordTest, NamesTellLayoutAndAnonymousBlocks)
{
  struct Case
  {
    const wchar_t* name;
    bool layout;
    bool anonymous;
  };
  // Case does not matter, and digits may follow the paper space name: *Paper_Space12 is a layout,
  // while *Paper_SpaceX is not and its asterisk makes it anonymous. A name without an asterisk is
  // neither.
  const Case cases[] = {
    {L"*Model_Space", true, false}, {L"*MODEL_SPACE", true, false}, {L"*Paper_Space", true, false},
    {L"*Paper_Space12", true, false}, {L"*Paper_SpaceX", false, true}, {L"*U3", false, true},
    {L"*D12", false, true}, {L"Door", false, false},
  };
  for (const Case& c : cases)
  {
    OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::createObject();
    p->setName(c.name);
    EXPECT_EQ(p->isLayout(), c.layout) << narrow(c.name);
    EXPECT_EQ(p->isAnonymous(), c.anonymous) << narrow(c.name);
  }
  // The name says nothing here, so the flag alone must make the block anonymous, and later the
  // layout id alone must make it a layout's block.
  OdDbBlockTableRecordPtr flagged = OdDbBlockTableRecord::createObject();
  flagged->setName(L"Plain");
  flagged->setBlockFlags(OdDbBlockTableRecord::kAnonymous);
  EXPECT_TRUE(flagged->isAnonymous());
  flagged->setLayoutId(db->getLayerTableId()); // any id makes it a layout's block
  EXPECT_TRUE(flagged->isLayout());
}

namespace
{
// A plain pointer that owns nothing: the test holds the drawing in its own smart pointer for as
// long as the hook may return it.
OdDbDatabase* g_referenced = nullptr;
OdDbDatabase* referencedDrawing(const OdDbBlockTableRecord*, bool) { return g_referenced; }
}

TEST_F(DbBlockRecordTest, ExternalReferencesReachTheirDrawingThroughTheHook)
{
  OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::createObject();
  p->setName(L"Plan");
  EXPECT_FALSE(p->isFromExternalReference());
  EXPECT_EQ(p->xrefDatabase(), nullptr);
  p->setPathName(L"plans/plan.dxf");
  EXPECT_TRUE(p->isFromExternalReference());
  EXPECT_FALSE(p->isFromOverlayReference());
  p->setOverlaid(true);
  EXPECT_TRUE(p->isFromOverlayReference());

  OdDbDatabasePtr referenced = newDrawing();
  g_referenced = referenced.get();
  // From here on the hook answers for every record, so the null result after the path is cleared
  // comes from the record no longer being a reference.
  odDbSetXrefDatabaseHook(&referencedDrawing);
  EXPECT_EQ(p->xrefDatabase(), referenced.get());
  p->setPathName(OdString());
  EXPECT_FALSE(p->isFromExternalReference());
  EXPECT_EQ(p->xrefDatabase(), nullptr); // not a reference any more
  odDbSetXrefDatabaseHook(nullptr);
  g_referenced = nullptr;
}

TEST_F(DbBlockRecordTest, InsertUnitsStayInRange)
{
  OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::createObject();
  // A refused value leaves the earlier one in place, so 4 is still read after -1 and 25 have both
  // thrown.
  p->setBlockInsertUnits(4);
  EXPECT_EQ(p->blockInsertUnits(), 4);
  EXPECT_EQ(errorCode([&] { p->setBlockInsertUnits(-1); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { p->setBlockInsertUnits(25); }), eInvalidInput);
  EXPECT_EQ(p->blockInsertUnits(), 4);
}

namespace
{
// The values of the walk's entities from the one after start to the end.
std::vector<double> walkFrom(OdDbDatabase* db, OdDbObjectId at)
{
  std::vector<double> out;
  // The id moves on before the body runs, so the start's own value is left out and a null start
  // begins at the first entity. The guard stops after 100 values, so a walk that goes in circles
  // fails the comparison and does not hang.
  for (int guard = 0; guard < 100 && !(at = oddbEntNext(db, at)).isNull(); ++guard)
    out.push_back(TablesTestEntityPtr(at.safeOpenObject())->value());
  return out;
}
} // namespace

// The walk keeps where it left a block as a hint: steps taken from other
// entities, entities erased or appended between steps and the walk of a
// second drawing in between must not lead it astray.
TEST_F(DbBlockRecordTest, TheWalkIsRightWhateverHappensBetweenItsSteps)
{
  const OdDbObjectId model = db->getModelSpaceId();
  std::vector<OdDbObjectId> ids;
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
    ids.push_back(append(model, v));
  // The walk of a drawing goes on from model space into paper space, which is why 10 ends every
  // full list below.
  append(db->getPaperSpaceId(), 10.0);
  OdDbDatabasePtr other = newDrawing();
  const OdDbObjectId otherFirst = append(other->getModelSpaceId(), 20.0);
  append(other->getModelSpaceId(), 21.0);

  EXPECT_EQ(walkFrom(db, OdDbObjectId()), (std::vector<double>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(walkFrom(db, ids[1]), (std::vector<double>{3, 4, 5, 10})) << "a step back from the last place";
  EXPECT_EQ(oddbEntNext(db, ids[0]), ids[1]);
  EXPECT_EQ(walkFrom(other, otherFirst), (std::vector<double>{21}));
  EXPECT_EQ(oddbEntNext(db, ids[1]), ids[2]) << "after a walk of another drawing";
  // The last step from ids[2] would have led to this entity, value 4; now the same step must pass
  // over it to value 5.
  ids[3].safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(oddbEntNext(db, ids[2]), ids[4]) << "an entity erased after the last step";
  append(model, 6.0);
  EXPECT_EQ(walkFrom(db, ids[4]), (std::vector<double>{6, 10}));
  // An erased entity still marks a place: starting at the erased 4 gives 5, then the 6 appended
  // later, then paper space.
  EXPECT_EQ(walkFrom(db, ids[3]), (std::vector<double>{5, 6, 10})) << "from an erased entity";
  EXPECT_TRUE(oddbEntNext(db, otherFirst).isNull()) << "an entity of another drawing";
}
