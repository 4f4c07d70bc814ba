// Undo and redo of changes to tables, records and blocks.
#include "TablesTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Both tables' states are joined in table; block is model space, and record stays empty while the
// case has no id yet.
struct Snapshot
{
  std::string table, record, block;
  bool operator==(const Snapshot& o) const { return table == o.table && record == o.record && block == o.block; }
};

// A case that creates its object returns a null id from prepare and sets the id in change, so that
// the checks after it can name the object.
struct ChangeCase
{
  const char* label;
  // Sets up (before the undo mark) and returns the record the change is about.
  std::function<OdDbObjectId(OdDbDatabase*)> prepare;
  std::function<void(OdDbDatabase*, OdDbObjectId&)> change;
  // What lookups say before and after the change.
  std::function<void(OdDbDatabase*, const OdDbObjectId&, bool changed)> check;
};

OdDbLayerTablePtr layers(OdDbDatabase* db) { return db->getLayerTableId().safeOpenObject(); }

OdDbObjectId addWalls(OdDbDatabase* db)
{
  OdDbLayerTableRecordPtr p = OdDbLayerTableRecord::createObject();
  return addRecord(db->getLayerTableId(), p, L"Walls");
}

const ChangeCase kChanges[] = {
  {"add a record", [](OdDbDatabase*) { return OdDbObjectId(); },
   [](OdDbDatabase* db, OdDbObjectId& id) { id = addWalls(db); },
   [](OdDbDatabase* db, const OdDbObjectId& id, bool changed) {
     // The record is added as "Walls" and looked up as "walls", so the lookup must ignore case.
     EXPECT_EQ(layers(db)->has(L"walls"), changed);
     EXPECT_EQ(layers(db)->getAt(L"Walls"), changed ? id : OdDbObjectId());
     // A new drawing starts with one layer, hence 1 without the added record and 2 with it.
     EXPECT_EQ(layers(db)->numRecords(), changed ? 2u : 1u);
   }},
  {"rename a record", &addWalls,
   [](OdDbDatabase*, OdDbObjectId& id) { OdDbLayerTableRecordPtr(id.safeOpenObject(OdDb::kForWrite))->setName(L"Doors"); },
   [](OdDbDatabase* db, const OdDbObjectId& id, bool changed) {
     EXPECT_EQ(layers(db)->getAt(L"Doors"), changed ? id : OdDbObjectId());
     // The id stays with the record; the old name must stop finding it, and undo must bring that
     // name back.
     EXPECT_EQ(layers(db)->getAt(L"Walls"), changed ? OdDbObjectId() : id);
   }},
  {"erase a record", &addWalls,
   [](OdDbDatabase*, OdDbObjectId& id) { id.safeOpenObject(OdDb::kForWrite)->erase(); },
   [](OdDbDatabase* db, const OdDbObjectId& id, bool changed) {
     EXPECT_EQ(layers(db)->has(id), !changed);
     OdDbSymbolTableIteratorPtr it = layers(db)->newIterator();
     // namesOf skips erased records by default, so the two layers become one.
     EXPECT_EQ(namesOf(it).size(), changed ? 1u : 2u);
   }},
  {"change a record's fields", &addWalls,
   [](OdDbDatabase*, OdDbObjectId& id) {
     OdDbLayerTableRecordPtr p = id.safeOpenObject(OdDb::kForWrite);
     p->setIsFrozen(true);
     p->setDescription(L"outer walls");
     // Not looked up in the check below, so the transparency is left to the snapshot comparison.
     p->setTransparency(OdCmTransparency(OdUInt8(77)));
   },
   [](OdDbDatabase*, const OdDbObjectId& id, bool changed) {
     OdDbLayerTableRecordPtr p = id.safeOpenObject();
     EXPECT_EQ(p->isFrozen(), changed);
     EXPECT_EQ(p->description(), changed ? OdString(L"outer walls") : OdString());
   }},
  {"append an entity", [](OdDbDatabase*) { return OdDbObjectId(); },
   [](OdDbDatabase* db, OdDbObjectId& id) {
     id = OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
            ->appendOdDbEntity(TablesTestEntity::createObject());
   },
   [](OdDbDatabase* db, const OdDbObjectId& id, bool changed) {
     OdDbBlockTableRecordIteratorPtr it =
       OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->newIterator();
     EXPECT_EQ(it->done(), !changed);
     if (changed)
     {
       EXPECT_EQ(it->objectId(), id);
     }
   }},
  {"append an entity after others",
   [](OdDbDatabase* db) {
     OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
     space->appendOdDbEntity(TablesTestEntity::createObject());
     space->appendOdDbEntity(TablesTestEntity::createObject());
     return OdDbObjectId();
   },
   [](OdDbDatabase* db, OdDbObjectId& id) {
     OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
     id = space->appendOdDbEntity(TablesTestEntity::createObject());
     space->appendOdDbEntity(TablesTestEntity::createObject());
   },
   [](OdDbDatabase* db, const OdDbObjectId& id, bool changed) {
     const OdDbObjectIdArray ids = OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds();
     // Two entities come from prepare and two from change, so undo must go from 4 back to 2 and
     // leave the older pair. ids[2] is the first one that change appended.
     ASSERT_EQ(ids.size(), changed ? 4u : 2u);
     if (changed)
     {
       EXPECT_EQ(ids[2], id);
     }
   }},
  {"add a block", [](OdDbDatabase*) { return OdDbObjectId(); },
   [](OdDbDatabase* db, OdDbObjectId& id) {
     OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::createObject();
     id = addRecord(db->getBlockTableId(), p, L"Door");
     p->appendOdDbEntity(TablesTestEntity::createObject());
   },
   [](OdDbDatabase* db, const OdDbObjectId& id, bool changed) {
     OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
     EXPECT_EQ(blocks->getAt(L"door"), changed ? id : OdDbObjectId());
   }},
};
}

TEST(DbTablesUndo, ChangesUndoAndRedoExactly)
{
  for (const ChangeCase& c : kChanges)
  {
    SCOPED_TRACE(c.label);
    OdDbDatabasePtr db = newDrawing();
    db->startUndoRecord();
    OdDbObjectId id = c.prepare(db);
    // Keeps prepare in an undo record of its own; without this mark undo would take back the setup
    // as well, and the state could not match before.
    db->startUndoRecord();
    // Captures id by reference, so a snapshot taken after change sees the object that change
    // created.
    auto snapshot = [&] {
      return Snapshot{stateOf(db->getLayerTableId()) + stateOf(db->getBlockTableId()),
                      id.isNull() ? std::string() : stateOf(id), stateOf(db->getModelSpaceId())};
    };
    const Snapshot before = snapshot();
    c.check(db, id, false);
    c.change(db, id);
    db->startUndoRecord();
    const Snapshot after = snapshot();
    c.check(db, id, true);
    // If the snapshots did not differ, the comparisons below would pass even if undo did nothing.
    ASSERT_FALSE(before == after);

    // The second round shows that a redo leaves the change ready to be undone again.
    for (int round = 0; round < 2; ++round)
    {
      db->undo();
      c.check(db, id, false);
      Snapshot undone = snapshot();
      // For "add a record" before.record is "", as id was null then, but after undo id is still
      // set and stateOf returns some text. Cases with a prepared record skip this and are compared
      // in full.
      if (before.record.empty())
        undone.record.clear(); // the record that undo took out again
      EXPECT_TRUE(undone == before) << round;
      db->redo();
      c.check(db, id, true);
      EXPECT_TRUE(snapshot() == after) << round;
    }
  }
}
