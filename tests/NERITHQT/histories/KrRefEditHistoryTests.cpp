// The reference-edit history of a drawing: the settings of in-place edits
// and the object events it hands to the newest of them while a reference
// is edited.
#include "DrawingFixtures.h"

#include <documents/KrDatabaseHistoryImpl.h>
#include <histories/KrRefEditHistory.h>

#include <kernel/KrRefEditSettings.h>

#include <kit/DbLine.h>

#include <gtest/gtest.h>

namespace
{
typedef CKrRefEditSettings::IdSet IdSet;

// Members are initialised in the order they are declared, so db has to stand before the two
// pointers that are looked up in it. The pointers do not own the histories.
struct RefEditHistoryTest : ::testing::Test
{
  CKrDatabaseImplPtr db = newDrawing();
  CKrRefEditHistory* history = dynamic_cast<CKrRefEditHistory*>(db->GetDatabaseHistory()->Get(L"REFEDIT"));
  CKrRefEditHistory* parked = dynamic_cast<CKrRefEditHistory*>(db->GetDatabaseHistory()->Get(L"REFEDITUNDO"));

  // An edit in force: settings pushed and the reference name set.
  void startEdit(const OdString& name = L"REF")
  {
    // Push stores a copy, so this local object may end with the function.
    CKrRefEditSettings settings;
    history->Push(settings);
    // The name comes after the push because a name set on an empty stack is only stored and has no
    // settings to lock.
    history->SetREFEDITNAME(name);
  }

  void moveLine(const OdDbObjectId& id)
  {
    // The line is closed when the smart pointer goes out of scope, so the change is complete
    // before the caller looks at the settings.
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
    line->setEndPoint(OdGePoint3d(5.0, 5.0, 0.0));
  }
};

TEST_F(RefEditHistoryTest, TheDrawingFilesBothHistories)
{
  ASSERT_NE(history, nullptr);
  ASSERT_NE(parked, nullptr);
  // The undo history is itself a CKrRefEditHistory, so both casts in the fixture would succeed
  // even if the two were swapped. These two checks tell them apart.
  EXPECT_NE(dynamic_cast<CKrRefEditHistoryForUndo*>(parked), nullptr);
  EXPECT_EQ(dynamic_cast<CKrRefEditHistoryForUndo*>(history), nullptr);
  EXPECT_TRUE(history->IsEmpty());
  EXPECT_EQ(history->Top(), nullptr);
  EXPECT_TRUE(history->GetREFEDITNAME().isEmpty());
  EXPECT_TRUE(history->GetBEDITNAME().isEmpty());
}

TEST_F(RefEditHistoryTest, WhileAReferenceIsEditedTheNewestSettingsFollowTheDrawing)
{
  // This line exists before the edit begins, so moving and erasing it must show up as modified and
  // erased but not as appended.
  const OdDbObjectId before = addLine(db);
  startEdit();
  const OdDbObjectId added = addLine(db, 2.0);
  moveLine(before);
  eraseObject(before);

  const CKrRefEditSettings* top = history->Top();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetAppended(), IdSet{added});
  EXPECT_EQ(top->GetWorkingSet().count(added), 1u);
  // Counting one id, unlike comparing the whole set, leaves room for other objects the drawing
  // modified along the way.
  EXPECT_EQ(top->GetModified().count(before), 1u);
  EXPECT_EQ(top->GetErased(), IdSet{before});

  eraseObject(before, false);
  EXPECT_TRUE(history->Top()->GetErased().empty()) << "an un-erase takes the erase back";
}

TEST_F(RefEditHistoryTest, UndoAndRedoOfAnAddedObjectReachTheSettings)
{
  startEdit();
  // The undo marks before and after the add make it a step of its own, so undo() takes back the
  // line and leaves the pushed settings in place.
  db->startUndoRecord();
  const OdDbObjectId added = addLine(db);
  db->startUndoRecord();
  ASSERT_EQ(history->Top()->GetAppended(), IdSet{added});
  db->undo();
  EXPECT_TRUE(history->Top()->GetAppended().empty());
  EXPECT_EQ(history->Top()->GetWorkingSet().count(added), 0u);
  db->redo();
  EXPECT_EQ(history->Top()->GetAppended(), IdSet{added});
}

TEST_F(RefEditHistoryTest, WithoutAReferenceNameNothingIsFollowed)
{
  // Both cases have settings on the stack, so it is the empty reference name that keeps them from
  // being filled. A block name alone does not start the following.
  struct Case
  {
    const char* name;
    const OdChar* blockName;
  } cases[] = {{"no edit at all", L""}, {"only a block edit", L"BLOCK"}};
  for (const Case& c : cases)
  {
    CKrDatabaseImplPtr drawing = newDrawing();
    CKrRefEditHistory* h = static_cast<CKrRefEditHistory*>(drawing->GetDatabaseHistory()->Get(L"REFEDIT"));
    const OdDbObjectId line = addLine(drawing);
    CKrRefEditSettings settings;
    h->Push(settings);
    h->SetBEDITNAME(c.blockName);
    addLine(drawing);
    eraseObject(line);
    const CKrRefEditSettings* top = h->Top();
    EXPECT_TRUE(top->GetWorkingSet().empty() && top->GetErased().empty() && top->GetModified().empty()) << c.name;
  }
}

TEST_F(RefEditHistoryTest, ANameLocksTheNewestReferenceAndAnEmptyOneUnlocksIt)
{
  history->SetREFEDITNAME(L"REF");
  EXPECT_EQ(history->GetREFEDITNAME(), OdString(L"REF")) << "an empty stack only stores the name";
  EXPECT_TRUE(history->IsEmpty());

  CKrRefEditSettings older, newer;
  history->Push(older);
  history->Push(newer);
  struct Step
  {
    bool block;
    const OdChar* name;
    bool locked;
  } steps[] = {{false, L"REF", true}, {false, L"", false}, {true, L"BLOCK", true}, {true, L"", false}};
  // The steps build on one another: REF locks the newest settings, an empty name unlocks them, and
  // the block name then does the same. Each name is read back through its own getter.
  for (const Step& s : steps)
  {
    if (s.block)
      history->SetBEDITNAME(s.name);
    else
      history->SetREFEDITNAME(s.name);
    EXPECT_EQ(history->Top()->IsXRefLocked(), s.locked) << OdString(s.name).str().c_str();
    EXPECT_EQ(s.block ? history->GetBEDITNAME() : history->GetREFEDITNAME(), OdString(s.name));
  }
  // The older settings lay beneath the newer ones during all the steps, so no lock may have
  // reached them.
  history->Pop();
  EXPECT_FALSE(history->Top()->IsXRefLocked()) << "only the newest settings are locked";
}

TEST_F(RefEditHistoryTest, PushKeepsACopyOfTheSettings)
{
  CKrRefEditSettings settings;
  settings.SetBaseTranslation(OdGeVector3d(1.0, 2.0, 3.0));
  const OdDbObjectId first = addLine(db), second = addLine(db);
  // With false the object joins the working set without counting as appended, which is why
  // GetAppended is expected to be empty below.
  settings.AppendObject(first.safeOpenObject().get(), false);
  history->Push(settings);
  // From here on the original changes in translation, objects and handle map. Any of these would
  // show in the history if the pushed entry shared data with it.
  settings.SetBaseTranslation(OdGeVector3d(9.0, 9.0, 9.0));
  settings.AppendObject(second.safeOpenObject().get(), true);
  settings.GetHandleMap()[OdDbHandle(1)] = OdDbHandle(2);
  EXPECT_EQ(history->Top()->GetBaseTranslation(), OdGeVector3d(1.0, 2.0, 3.0));
  EXPECT_EQ(history->Top()->GetWorkingSet(), IdSet{first});
  EXPECT_TRUE(history->Top()->GetAppended().empty());
  EXPECT_TRUE(history->Top()->GetHandleMap().empty());
  EXPECT_EQ(history->GetStackDepth(), 1);
  history->Pop();
  EXPECT_TRUE(history->IsEmpty());
  history->Pop();
  EXPECT_TRUE(history->IsEmpty()) << "a pop of an empty stack changes nothing";
}

// The parked history gets settings and a reference name just like the active one, so only its type
// explains why the new line reaches one and not the other.
TEST_F(RefEditHistoryTest, TheParkedEditsHearNoObjectEvents)
{
  startEdit();
  CKrRefEditSettings settings;
  parked->Push(settings);
  parked->SetREFEDITNAME(L"REF");
  addLine(db);
  EXPECT_TRUE(parked->Top()->GetWorkingSet().empty());
  EXPECT_EQ(history->Top()->GetWorkingSet().size(), 1u);
}

TEST_F(RefEditHistoryTest, SettingsMoveBetweenTheTwoHistoriesAsUndoMovesThem)
{
  CKrRefEditSettings settings;
  settings.SetBaseTranslation(OdGeVector3d(4.0, 0.0, 0.0));
  history->Push(settings);
  // Top points to the entry held by the history, so it has to be copied into the other history
  // before Pop removes it.
  parked->Push(*history->Top());
  history->Pop();
  EXPECT_TRUE(history->IsEmpty());
  ASSERT_EQ(parked->GetStackDepth(), 1);
  EXPECT_EQ(parked->Top()->GetBaseTranslation(), OdGeVector3d(4.0, 0.0, 0.0));
}

TEST(RefEditHistory, AnItemOfAnotherKindIsNotPushed)
{
  CKrRefEditHistoryForUndo history;
  CKrHistoryItem other;
  // Push looks at the kind of the item it is given: a plain CKrHistoryItem is ignored and the
  // stack stays empty.
  history.Push(other);
  EXPECT_TRUE(history.IsEmpty());
}
} // namespace
