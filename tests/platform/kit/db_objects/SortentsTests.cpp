// Draw order: sort handles of a block's entities.
#include "ObjectsTestSupport.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbPoint.h>
#include <kit/DbSortentsTable.h>

#include <functional>

namespace
{
// Checks the draw order of a block of five points through its sort table. ids() turns indexes into
// object ids for the calls and order() turns the resulting draw order back into indexes, so cases
// read as short lists of numbers. Both moves and reads go through table(), which creates the
// block's table if there is none. build() replaces the block and all five ids, so what was moved
// before it has no effect after it.
struct DbSortentsTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId blockId;
  OdDbObjectId e[5];

  void SetUp() override { build(); }
  // A new block of five points.
  void build()
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    blockId = db->addOdDbObject(block);
    for (OdDbObjectId& id : e)
      id = block->appendOdDbEntity(OdDbPoint::createObject());
  }
  OdDbSortentsTablePtr table(OdDb::OpenMode mode = OdDb::kForWrite) const
  {
    return odDbGetSortentsTable(blockId, mode, true);
  }
  // The draw order as indexes into e.
  std::vector<int> order() const
  {
    OdDbObjectIdArray ids;
    table(OdDb::kForRead)->getFullDrawOrder(ids);
    std::vector<int> result;
    // An id that is not in e gives 5, one past the last index, so a stray entity shows in the
    // comparison.
    for (const OdDbObjectId& id : ids)
      result.push_back(int(std::find(std::begin(e), std::end(e), id) - std::begin(e)));
    return result;
  }
  OdDbObjectIdArray ids(std::initializer_list<int> which) const
  {
    OdDbObjectIdArray result;
    for (int i : which)
      result.append(e[i]);
    return result;
  }
};

TEST_F(DbSortentsTest, MovesKeepTheMovedEntitiesInTheirOrder)
{
  // Has to come before the first order(), because table() creates the table that must still be
  // missing here.
  EXPECT_TRUE(odDbGetSortentsTable(blockId, OdDb::kForRead, false).isNull());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), order()); // by handle without a table entry
  // The moved ids are given out of draw order on purpose: {3, 0} to the top of 0 1 2 3 4 gives 1 2
  // 4 0 3, with 0 still before 3.
  struct Case
  {
    const char* what;
    std::function<void(OdDbSortentsTable*)> move;
    std::vector<int> after;
  } cases[] = {
    {"to top", [&](OdDbSortentsTable* t) { t->moveToTop(ids({3, 0})); }, {1, 2, 4, 0, 3}},
    {"to bottom", [&](OdDbSortentsTable* t) { t->moveToBottom(ids({4, 2})); }, {2, 4, 0, 1, 3}},
    {"above", [&](OdDbSortentsTable* t) { t->moveAbove(ids({0}), e[3]); }, {1, 2, 3, 0, 4}},
    {"below", [&](OdDbSortentsTable* t) { t->moveBelow(ids({4, 3}), e[1]); }, {0, 3, 4, 1, 2}},
    {"swap", [&](OdDbSortentsTable* t) { t->swapOrder(e[0], e[4]); }, {4, 1, 2, 3, 0}},
  };
  for (const Case& c : cases)
  {
    build();
    c.move(table());
    EXPECT_EQ(c.after, order()) << c.what;
  }
  OdDbObjectIdArray some = ids({0, 4, 2});
  table(OdDb::kForRead)->getRelativeDrawOrder(some);
  EXPECT_EQ(ids({4, 2, 0}), some); // after the swap: 4 1 2 3 0
  OdDbObjectIdArray again = ids({0, 1, 2, 3, 4});
  table()->moveToBottom(again); // the moved keep their order: nothing changes
  EXPECT_EQ((std::vector<int>{4, 1, 2, 3, 0}), order());
}

TEST_F(DbSortentsTest, BadIdsChangeNothingAndTheOrderIsFiled)
{
  table()->moveToTop(ids({1}));
  const std::vector<int> before = order();
  OdDbObjectIdArray stranger;
  // The id of an existing object, but not of an entity in the block.
  stranger.append(blockId);
  EXPECT_EQ(eInvalidInput, errorCode([&] { table()->moveToTop(stranger); }));
  // An entity cannot be the target of its own move.
  EXPECT_EQ(eInvalidInput, errorCode([&] { table()->moveAbove(ids({2}), e[2]); }));
  EXPECT_EQ(eInvalidInput, errorCode([&] { table()->moveBelow(ids({2}), blockId); }));
  EXPECT_EQ(before, order());

  OdDbSortentsTablePtr copy = roundTrip<OdDbSortentsTable>(table(OdDb::kForRead));
  EXPECT_EQ(blockId, copy->blockId());
  // The draw order follows from the sort handles, so it is enough that each entity has the same
  // one in the copy.
  for (const OdDbObjectId& id : e)
  {
    OdDbHandle mine, theirs;
    table(OdDb::kForRead)->getSortHandle(id, mine);
    copy->getSortHandle(id, theirs);
    EXPECT_EQ(mine, theirs);
  }
  // Erased entities are not drawn.
  e[2].safeOpenObject(OdDb::kForWrite)->erase();
  // With 1 on top the order was 0 2 3 4 1; the erased 2 drops out and the rest stay as they were.
  EXPECT_EQ((std::vector<int>{0, 3, 4, 1}), order());
}
}
