// The coordinate-system history of a drawing: one stack per space, no
// repeated entries, entries whose named system was erased repaired.
#include "DrawingFixtures.h"

#include <documents/KrDatabaseHistoryImpl.h>
#include <histories/KrUcsHistory.h>

#include <kernel/KrCCSInfo.h>

#include <kit/DbUCSTable.h>

#include <gtest/gtest.h>

namespace
{
// The axes are fixed, so two results are equal when x and the named system agree. The tests use x
// as a label for telling entries apart.
CKrCCSInfo systemAt(double x, const OdDbObjectId& named = OdDbObjectId())
{
  return CKrCCSInfo(OdGePoint3d(x, 0.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0), named);
}

OdDbObjectId addNamedSystem(OdDbDatabase* db, const OdString& name, double x)
{
  // The table has to be open for writing before a record can be added. The returned id is what a
  // CKrCCSInfo stores as its named system.
  OdDbSymbolTablePtr table = db->getUCSTableId().safeOpenObject(OdDb::kForWrite);
  OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
  record->setName(name);
  record->setOrigin(OdGePoint3d(x, 0.0, 0.0));
  return table->add(record);
}

struct UcsHistoryTest : ::testing::Test
{
  CKrDatabaseImplPtr db = newDrawing();
  // The cast is unchecked here; the first test confirms the type with a dynamic_cast. A history
  // that is not found stays null through the cast and is caught there too.
  CKrUCSHistory* history = static_cast<CKrUCSHistory*>(db->GetDatabaseHistory()->Get(L"CCS"));
};

TEST_F(UcsHistoryTest, TheDrawingFilesItsHistoryUnderCcs)
{
  ASSERT_NE(history, nullptr);
  EXPECT_NE(dynamic_cast<CKrUCSHistory*>(db->GetDatabaseHistory()->Get(L"CCS")), nullptr);
  EXPECT_TRUE(history->IsEmpty());
  EXPECT_EQ(history->GetStackDepth(), 0);
  EXPECT_EQ(history->Top(), nullptr);
  history->Pop();
  EXPECT_TRUE(history->IsEmpty()) << "a pop of an empty stack changes nothing";
}

TEST_F(UcsHistoryTest, ASystemEqualToTheNewestIsNotPushedAgain)
{
  // Only the newest entry is compared, not the whole stack. In A B A the second 1.0 meets 2.0 on
  // top and is pushed, giving depth 3, while in A A B B each repeat meets its equal and the depth
  // stays 2.
  struct Case
  {
    const char* name;
    std::vector<double> pushed;
    int depth;
  } cases[] = {
      {"once", {1.0}, 1},
      {"twice in a row", {1.0, 1.0}, 1},
      {"A B A", {1.0, 2.0, 1.0}, 3},
      {"A A B B", {1.0, 1.0, 2.0, 2.0}, 2},
  };
  for (const Case& c : cases)
  {
    // Each case gets its own history, so entries of an earlier case cannot change the depth or
    // suppress a push.
    CKrUCSHistory fresh(db);
    for (double x : c.pushed)
    {
      CKrCCSInfo info = systemAt(x);
      fresh.Push(info);
    }
    EXPECT_EQ(fresh.GetStackDepth(), c.depth) << c.name;
    ASSERT_NE(fresh.Top(), nullptr);
    EXPECT_EQ(fresh.Top()->GetOrigin(), OdGePoint3d(c.pushed.back(), 0.0, 0.0)) << c.name;
  }
}

TEST_F(UcsHistoryTest, TheHistoryKeepsCopiesAndPopsTheNewestFirst)
{
  CKrCCSInfo first = systemAt(1.0), second = systemAt(2.0);
  history->Push(first);
  history->Push(second);
  // The local object is changed after the push; the history must still give 2.0.
  second = systemAt(9.0);
  EXPECT_EQ(history->Top()->GetOrigin(), OdGePoint3d(2.0, 0.0, 0.0));
  history->Pop();
  EXPECT_EQ(history->Top()->GetOrigin(), OdGePoint3d(1.0, 0.0, 0.0));
  history->Pop();
  EXPECT_TRUE(history->IsEmpty());
}

TEST_F(UcsHistoryTest, EachSpaceHasItsOwnStack)
{
  CKrCCSInfo model = systemAt(1.0), paper = systemAt(5.0);
  history->Push(model);
  // TILEMODE selects the stack: true means model space, false the sheet. Depth, top, push and pop
  // all follow it at the moment of the call.
  db->setTILEMODE(false);
  EXPECT_TRUE(history->IsEmpty()) << "model-space entries are not seen on a sheet";
  history->Push(model) /* the paper stack is empty: no equal newest entry */;
  history->Push(paper);
  EXPECT_EQ(history->GetStackDepth(), 2);
  // The model stack still holds its single entry at 1.0, untouched by the two pushes made on the
  // sheet. Switching back finds the sheet's newest entry at 5.0 again.
  db->setTILEMODE(true);
  EXPECT_EQ(history->GetStackDepth(), 1);
  EXPECT_EQ(history->Top()->GetOrigin(), OdGePoint3d(1.0, 0.0, 0.0));
  db->setTILEMODE(false);
  EXPECT_EQ(history->Top()->GetOrigin(), OdGePoint3d(5.0, 0.0, 0.0));
}

TEST_F(UcsHistoryTest, InitCapturesTheCurrentSystemOfTheActiveSpace)
{
  // The qualified calls run the base class's setters directly, passing by any version in the
  // derived class. Model space and the sheet get different origins, so the test can tell which one
  // Init read.
  db->OdDbDatabase::setUCSORG(OdGePoint3d(3.0, 4.0, 0.0));
  db->OdDbDatabase::setPUCSORG(OdGePoint3d(7.0, 0.0, 0.0));
  CKrCCSInfo current;
  current.Init(db);
  history->Push(current);
  EXPECT_EQ(history->Top()->GetOrigin(), OdGePoint3d(3.0, 4.0, 0.0));
  db->setTILEMODE(false);
  // Init is used again on the same object and must replace the model-space values from the first
  // call.
  current.Init(db);
  EXPECT_EQ(current.GetOrigin(), OdGePoint3d(7.0, 0.0, 0.0));
}

TEST_F(UcsHistoryTest, ANewestEntryWhoseNamedSystemWasErasedIsRepairedBeforeUse)
{
  const OdDbObjectId kept = addNamedSystem(db, L"KEPT", 1.0);
  const OdDbObjectId gone = addNamedSystem(db, L"GONE", 2.0);
  // Both entries refer to a named system, but only the newer one's record is erased, so the repair
  // can be seen to leave the other alone.
  CKrCCSInfo older = systemAt(1.0, kept), newer = systemAt(2.0, gone);
  history->Push(older);
  history->Push(newer);
  eraseObject(gone);
  ASSERT_NE(history->Top(), nullptr);
  EXPECT_TRUE(history->Top()->GetNamedCCS().isNull());
  EXPECT_EQ(history->Top()->GetOrigin(), OdGePoint3d(2.0, 0.0, 0.0)) << "the repair keeps the system itself";
  EXPECT_EQ(history->GetStackDepth(), 2);

  // The repaired entry is now unnamed: the same unnamed system is not pushed again.
  CKrCCSInfo unnamed = systemAt(2.0);
  // After the repair the top entry has origin 2.0 and no name, which equals this one, so the push
  // is dropped and the depth stays 2.
  history->Push(unnamed);
  EXPECT_EQ(history->GetStackDepth(), 2);
  history->Pop();
  EXPECT_EQ(history->Top()->GetNamedCCS(), kept) << "an entry whose record lives keeps its name";
}

TEST(UcsHistory, AHistoryWithoutADrawingWorksOnTheModelStack)
{
  // With no drawing there is no TILEMODE to ask, so the history has to manage without one.
  CKrUCSHistory history(nullptr);
  CKrCCSInfo info = systemAt(1.0);
  history.Push(info);
  EXPECT_EQ(history.GetStackDepth(), 1);
}

TEST(UcsHistory, AnItemOfAnotherKindIsNotPushed)
{
  CKrUCSHistory history(nullptr);
  CKrHistoryItem other;
  history.Push(other);
  EXPECT_TRUE(history.IsEmpty());
}
} // namespace
