// The objects that the last followed erasing command of a drawing removed.
#include "DrawingFixtures.h"

#include <kernel/KrRecentlyErased.h>

#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Returns a copy, so a caller can go through it while the drawing's own list changes.
std::vector<OdDbObjectId> listOf(CKrDatabaseImpl* db)
{
  const OdDbObjectIdArray ids = db->GetRecentlyErased()->GetObjects();
  return std::vector<OdDbObjectId>(ids.begin(), ids.end());
}

struct RecentlyErasedTest : ::testing::Test
{
  CKrDatabaseImplPtr db = newDrawing();
  OdDbObjectId a = addLine(db, 1.0), b = addLine(db, 2.0), c = addLine(db, 3.0);

  // The ids are captured by value. Commands that must fail, or that do more than erase, call
  // runCommand directly.
  void eraseInCommand(const OdString& name, std::vector<OdDbObjectId> ids)
  {
    runCommand(name, [ids]() {
      for (const OdDbObjectId& id : ids)
        eraseObject(id);
    });
  }
};

// The third line is erased first, so the expected order is that of the erasures and not that of
// creation.
TEST_F(RecentlyErasedTest, EachFollowedCommandPublishesItsErasuresInOrder)
{
  for (const OdChar* name : {L"_DELETE", L"_MAKEBLOCK", L"_EXPORTDRAWING", L"_-MAKEBLOCK", L"_-EXPORTDRAWING"})
  {
    CKrDatabaseImplPtr drawing = newDrawing();
    const OdDbObjectId first = addLine(drawing), second = addLine(drawing), third = addLine(drawing);
    eraseInCommand(name, {third, first, second});
    EXPECT_EQ(listOf(drawing), (std::vector<OdDbObjectId>{third, first, second})) << OdString(name).str().c_str();
  }
}

// Names are compared whole and with their case: neither the missing underscore, the small letters
// nor the added 2 is accepted.
TEST_F(RecentlyErasedTest, OtherCommandsAndNamesInAnotherSpellingAreNotFollowed)
{
  for (const OdChar* name : {L"ERASE", L"DELETE", L"_delete", L"_DELETE2", L"_UNDELETE"})
  {
    eraseInCommand(name, {a});
    EXPECT_TRUE(listOf(db).empty()) << OdString(name).str().c_str();
    // The line is brought back so that the next name has something to erase again.
    eraseObject(a, false);
  }
}

// Both commands erase a line before they fail. What they collected is thrown away, and the list of
// the last successful command stays.
TEST_F(RecentlyErasedTest, ACancelledOrFailedCommandKeepsThePreviousList)
{
  eraseInCommand(L"_DELETE", {a});
  runCommand(L"_DELETE", [this]() {
    eraseObject(b);
    throw OdEdCancel();
  });
  EXPECT_EQ(listOf(db), std::vector<OdDbObjectId>{a});
  runCommand(L"_MAKEBLOCK", [this]() {
    eraseObject(c);
    throw OdError(eInvalidInput);
  });
  EXPECT_EQ(listOf(db), std::vector<OdDbObjectId>{a});
}

// Three things are left out of this drawing's list: a, erased before the command and restored in
// it, and the line of the other drawing. That line goes into the other drawing's list, since one
// command serves both.
TEST_F(RecentlyErasedTest, ErasuresOutsideAFollowedCommandUnerasuresAndOtherDrawingsAreNotCollected)
{
  eraseObject(a);
  CKrDatabaseImplPtr other = newDrawing();
  const OdDbObjectId foreign = addLine(other);
  runCommand(L"_DELETE", [&]() {
    eraseObject(a, false);
    eraseObject(foreign);
    eraseObject(b);
  });
  EXPECT_EQ(listOf(db), std::vector<OdDbObjectId>{b});
  EXPECT_EQ(listOf(other), std::vector<OdDbObjectId>{foreign});
}

// Switching collection on again continues the same collection, so a is kept beside c. The start of
// a followed command, in contrast, empties what was gathered before it, which is why early is
// missing below.
TEST_F(RecentlyErasedTest, SetEnabledSwitchesTheCollectionDirectly)
{
  // Switched off inside a followed command, nothing more is collected.
  runCommand(L"_DELETE", [this]() {
    eraseObject(a);
    db->GetRecentlyErased()->setEnabled(false);
    eraseObject(b);
    db->GetRecentlyErased()->setEnabled(true);
    eraseObject(c);
  });
  EXPECT_EQ(listOf(db), (std::vector<OdDbObjectId>{a, c}));

  // Switched on outside one, erasures wait for the next followed command,
  // which starts its own collection.
  CKrDatabaseImplPtr drawing = newDrawing();
  const OdDbObjectId early = addLine(drawing), late = addLine(drawing);
  drawing->GetRecentlyErased()->setEnabled(true);
  eraseObject(early);
  runCommand(L"_DELETE", [&]() { eraseObject(late); });
  EXPECT_EQ(listOf(drawing), std::vector<OdDbObjectId>{late});
}

// Cancelling makes no difference here, unlike for the followed commands, where a cancelled one
// leaves the list as it was.
TEST_F(RecentlyErasedTest, TheEndOfARestoringOrComponentCommandDropsTheList)
{
  for (const OdChar* name : {L"_UNDELETE", L"_CLOSECOMPONENT", L"_SAVECOMPONENT"})
    for (bool cancel : {false, true})
    {
      CKrDatabaseImplPtr drawing = newDrawing();
      const OdDbObjectId line = addLine(drawing);
      runCommand(L"_DELETE", [&]() { eraseObject(line); });
      ASSERT_EQ(listOf(drawing).size(), 1u);
      runCommand(name, [&]() {
        if (cancel)
          throw OdEdCancel();
      });
      EXPECT_TRUE(listOf(drawing).empty()) << OdString(name).str().c_str() << (cancel ? " cancelled" : "");
    }
}

// The list is dropped at the end of the command and not at its start, otherwise there would be
// nothing to restore.
TEST_F(RecentlyErasedTest, TheRestoringCommandReadsTheListWhileItRuns)
{
  eraseInCommand(L"_DELETE", {a, c});
  std::vector<OdDbObjectId> restored;
  runCommand(L"_UNDELETE", [&]() {
    for (const OdDbObjectId& id : listOf(db))
    {
      eraseObject(id, false);
      restored.push_back(id);
    }
  });
  EXPECT_EQ(restored, (std::vector<OdDbObjectId>{a, c}));
  EXPECT_FALSE(a.isErased());
  EXPECT_FALSE(c.isErased());
  EXPECT_TRUE(listOf(db).empty());
}

TEST_F(RecentlyErasedTest, UndoOfTheErasureBringsTheObjectsBackWithoutChangingTheList)
{
  // Opens a step of its own for the erasure, so that undo() takes back the command and not the
  // creation of the lines.
  db->startUndoRecord();
  eraseInCommand(L"_DELETE", {a, b});
  db->startUndoRecord();
  ASSERT_TRUE(a.isErased());
  db->undo();
  EXPECT_FALSE(a.isErased());
  EXPECT_FALSE(b.isErased());
  EXPECT_EQ(listOf(db), (std::vector<OdDbObjectId>{a, b}));

  // An undo inside a followed command un-erases: nothing is collected.
  db->startUndoRecord();
  eraseObject(c);
  db->startUndoRecord();
  // The list is empty afterwards because this command ended normally with nothing collected, and
  // that replaces the earlier a and b.
  runCommand(L"_DELETE", [this]() { db->undo(); });
  EXPECT_FALSE(c.isErased());
  EXPECT_TRUE(listOf(db).empty());
}

// The end of a command reaches the list of each open drawing, not just the one it worked in. Here
// db publishes its empty collection over a.
TEST_F(RecentlyErasedTest, AFollowedCommandEndingInAnotherDrawingReplacesTheList)
{
  eraseInCommand(L"_DELETE", {a});
  CKrDatabaseImplPtr other = newDrawing();
  const OdDbObjectId foreign = addLine(other);
  eraseInCommand(L"_DELETE", {foreign});
  EXPECT_TRUE(listOf(db).empty()) << "the command collected nothing in this drawing";
}

// Collections do not nest. The inner start discards a, the inner end stops collecting, so c is not
// noted, and the outer end publishes an empty list over whatever the inner one left.
TEST_F(RecentlyErasedTest, AnInnerFollowedCommandRestartsTheCollectionAndItsEndStopsIt)
{
  runCommand(L"_MAKEBLOCK", [this]() {
    eraseObject(a);
    runCommand(L"_DELETE", [this]() { eraseObject(b); });
    eraseObject(c);
  });
  EXPECT_TRUE(listOf(db).empty()) << "the outer command's collection was restarted and then switched off";

  runCommand(L"_MAKEBLOCK", [this]() {
    // The line is already erased from the first part, so it is restored first to make the second
    // call a real erasure.
    runCommand(L"_DELETE", [this]() { eraseObject(a, false); eraseObject(a); });
  });
  EXPECT_TRUE(listOf(db).empty());
}

// The drawing goes with the inner block. If its list were still registered, the command below
// would call into a destroyed object.
TEST(RecentlyErased, ADrawingGoneBeforeItsListHearsNoMoreCommands)
{
  {
    CKrDatabaseImplPtr db = newDrawing();
    addLine(db);
  }
  // The drawing's list left the editor with the drawing: a command runs safely.
  runCommand(L"_DELETE");
  SUCCEED();
}
} // namespace
