// Purge: which records nothing refers to, and undo of the erase that follows.
#include "CloneTestUtil.h"

namespace
{
// A drawing with used and unused records of each kind.
struct PurgeTest : ::testing::Test
{
  // Member initializers run in the order they are declared, so the drawing must come first, and
  // DASHED must exist before the layer that takes it.
  OdDbDatabasePtr db = newDrawing();
  OdDbObjectId model = db->getModelSpaceId();
  OdDbObjectId dashed = addLinetype(db, L"DASHED");     // used by a layer
  OdDbObjectId dotted = addLinetype(db, L"DOTTED");     // used by an entity
  OdDbObjectId hidden = addLinetype(db, L"HIDDEN");     // unused
  OdDbObjectId walls = addLayer(db, L"WALLS", 1, dashed); // used by a line in model space
  OdDbObjectId inBlock = addLayer(db, L"INBLOCK", 2);   // used only inside block PART
  OdDbObjectId spare = addLayer(db, L"SPARE", 3);       // unused
  OdDbObjectId current = addLayer(db, L"CURRENT", 4);   // the current layer
  OdDbObjectId notes = addTextStyle(db, L"NOTES");      // used by a text
  OdDbObjectId plain = addTextStyle(db, L"PLAIN");      // unused
  OdDbObjectId part = addBlock(db, L"PART");            // referenced
  OdDbObjectId lonely = addBlock(db, L"LONELY");        // unreferenced, uses INBLOCK too
  OdDbObjectId appA = addRegApp(db, L"APP_A");          // unused

  // The initializers have already made the records, so this adds just the references between them.
  // LONELY is referenced by nothing, yet its line lies on SPARE, which leaves SPARE held solely by
  // an entity of a block that could itself be purged.
  void SetUp() override
  {
    addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), walls);
    // This line exists to hold DOTTED through its own line type, a different path from DASHED,
    // which is held through a layer.
    const OdDbObjectId l = addLine(model, OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
    OdDbEntityPtr(l.safeOpenObject(OdDb::kForWrite))->setLinetype(dotted);
    addText(model, L"note", notes);
    addLine(part, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), inBlock);
    addLine(lonely, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 2, 0), spare);
    addReference(model, part, OdGePoint3d(3, 3, 0));
    db->setCLAYER(current);
  }

  // Purge filters the array in place and erases nothing, so an array of one id answers for a
  // single record and the question can be asked repeatedly on the same drawing.
  bool purgeable(const OdDbObjectId& id)
  {
    OdDbObjectIdArray ids{id};
    db->purge(ids);
    return ids.size() == 1;
  }
};
}

TEST_F(PurgeTest, KeepsWhatIsReferencedOrNeeded)
{
  struct Case
  {
    const char* what;
    OdDbObjectId id;
    bool purgeable;
  } cases[] = {
      {"layer of an entity", walls, false},
      {"layer of an entity in a referenced block", inBlock, false},
      {"layer of an entity in an unreferenced block", spare, false},
      {"current layer", current, false},
      {"layer 0", db->getLayerZeroId(), false},
      {"line type of a layer", dashed, false},
      {"line type of an entity", dotted, false},
      {"unused line type", hidden, true},
      {"line type Continuous", db->getLinetypeContinuousId(), false},
      {"line type ByLayer", db->getLinetypeByLayerId(), false},
      {"text style of a text", notes, false},
      {"unused text style", plain, true},
      {"text style Standard", db->getTextStyleStandardId(), false},
      {"referenced block", part, false},
      {"unreferenced block", lonely, true},
      {"model space", db->getModelSpaceId(), false},
      {"paper space", db->getPaperSpaceId(), false},
      {"unused application", appA, true},
      {"application ACAD", db->getRegAppAcadId(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(purgeable(c.id), c.purgeable) << c.what;

  // All at once: the order stays, the kept ones leave.
  OdDbObjectIdArray ids{walls, hidden, part, plain, lonely, OdDbObjectId(), current};
  // Of the seven ids, walls, part, the null id and current leave, so three remain in their first
  // order. A null id is dropped without an error.
  db->purge(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{hidden, plain, lonely}));
}

TEST_F(PurgeTest, ErasedAndForeignIds)
{
  // An id that is already erased is dropped quietly, while an id of another drawing makes the
  // whole call fail.
  OdDbObjectPtr(hidden.safeOpenObject(OdDb::kForWrite))->erase();
  OdDbObjectIdArray ids{hidden, plain};
  db->purge(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{plain}));

  OdDbDatabasePtr other = newDrawing();
  OdDbObjectIdArray foreign{plain, addLayer(other, L"X", 1)};
  EXPECT_EQ(errorCode([&] { db->purge(foreign); }), eWrongDatabase);
  // The failed call must leave the array uncut, even though its first id is a valid one.
  EXPECT_EQ(foreign.size(), 2u);
}

TEST_F(PurgeTest, ErasingABlockFreesItsRecordsForTheNextRound)
{
  // Round 1: the block goes, its layer is still used by its entity.
  OdDbObjectIdArray ids{lonely, spare};
  // Both ids are asked together, but purge judges the drawing as it stands now. It does not count
  // LONELY as gone just because it is in the same array.
  db->purge(ids);
  ASSERT_EQ(ids, (OdDbObjectIdArray{lonely}));
  OdDbObjectPtr(lonely.safeOpenObject(OdDb::kForWrite))->erase();
  // Round 2: the layer.
  ids = OdDbObjectIdArray{spare};
  // With LONELY erased, its line no longer counts as a user of SPARE, so the same question now
  // gets the other answer.
  db->purge(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{spare}));
}

TEST_F(PurgeTest, UndoBringsBackWhatThePurgeErased)
{
  // The erases below gather in this record, so that one undo takes them all back.
  db->startUndoRecord();
  OdDbObjectIdArray ids{hidden, plain, walls};
  db->purge(ids);
  for (const OdDbObjectId& id : ids)
    OdDbObjectPtr(id.safeOpenObject(OdDb::kForWrite))->erase();
  EXPECT_TRUE(hidden.isErased());
  EXPECT_FALSE(OdDbSymbolTablePtr(db->getLinetypeTableId().safeOpenObject())->has(L"HIDDEN"));
  // A new record ends the one holding the erases; the undo that follows must bring those back.
  db->startUndoRecord();
  db->undo();
  EXPECT_FALSE(hidden.isErased());
  EXPECT_FALSE(plain.isErased());
  EXPECT_TRUE(OdDbSymbolTablePtr(db->getLinetypeTableId().safeOpenObject())->has(L"HIDDEN"));
  db->redo();
  EXPECT_TRUE(hidden.isErased());
  EXPECT_TRUE(plain.isErased());
  // WALLS was in the array too, but purge took it out before the loop, so neither the erase nor
  // the redo may touch it.
  EXPECT_FALSE(walls.isErased());
}
