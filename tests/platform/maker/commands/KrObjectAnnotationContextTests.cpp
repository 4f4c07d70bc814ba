// The annotative mark of objects and the check of the drawing's
// ANNOTATIVEDWG flag before a save.
#include "CommandsTestSupport.h"

#include <maker/KrObjectAnnotationContext.h>

#include <kit/DbBlockTable.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbTextStyleTable.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
typedef CKrObjectAnnotationContext Context;

// A missing entry is returned as "(none)", so the tests can tell a drawing without the flag from
// one where it holds a value.
OdString flagOf(OdDbDatabase* db)
{
  OdString value;
  return OdDbDatabaseObjects::getVariable(db, Context::kAnnotativeDrawing, value) ? value : OdString(L"(none)");
}

void setFlag(OdDbDatabase* db, const OdString& value)
{
  OdDbDatabaseObjects::setVariable(db, Context::kAnnotativeDrawing, value);
}

// The mark is stored on the object itself, so the object is opened for writing both to set it and
// to take it away.
void mark(const OdDbObjectId& id, bool annotative = true)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  Context::SetAnnotative(object, annotative);
}

// A block of its own with one line in it.
OdDbObjectId addBlockWithLine(OdDbDatabase* db)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"DOOR");
  const OdDbObjectId blockId = blocks->add(block);
  // The block and the table are let go before addLine, which gets only the id of the new block to
  // work with.
  block.release();
  blocks.release();
  return addLine(db, blockId);
}

// The iterator's first record is taken without a check, so the table must hold at least one. The
// style tables of a new drawing are what it is used on.
OdDbObjectId firstRecord(const OdDbObjectId& tableId)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  return table->newIterator()->getRecordId();
}
} // namespace

TEST(ObjectAnnotationContext, TheMarkIsExtendedDataOfARegisteredApplication)
{
  OdDbDatabasePtr db = newDrawing();
  const OdDbObjectId line = addLine(db);
  bool opened = false;
  EXPECT_FALSE(Context::IsAnnotative(line, &opened));
  EXPECT_TRUE(opened);

  mark(line);
  EXPECT_TRUE(Context::IsAnnotative(line));
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject());
  EXPECT_TRUE(apps->has(Context::kAnnotativeApp)) << "extended data names a registered application";
  apps.release();

  mark(line, false);
  EXPECT_FALSE(Context::IsAnnotative(line));
  // Unmarking removes the application's extended data altogether and does not leave a mark that
  // says no.
  EXPECT_TRUE(OdDbObjectPtr(line.openObject())->xData(Context::kAnnotativeApp).isNull());

  // Set to true beforehand, so the false expected below has to be written by the call. The null id
  // is then told apart from an object that opened but has no mark.
  opened = true;
  EXPECT_FALSE(Context::IsAnnotative(OdDbObjectId(), &opened));
  EXPECT_FALSE(opened);
  EXPECT_FALSE(Context::IsAnnotative(static_cast<const OdDbObject*>(nullptr)));
}

TEST(ObjectAnnotationContext, ADrawingWithAnnotativeObjectsCannotBeAnnotativeItself)
{
  struct Case
  {
    const char* what;
    const char* flag;                                        // null: no entry
    std::function<void(OdDbDatabase*)> fill;                 // what the drawing holds
    const char* after;                                       // the flag after the check
    bool changed;
  };
  const auto nothing = [](OdDbDatabase*) {};
  const auto markedLine = [](OdDbDatabase* db) { mark(addLine(db)); };
  // The flag drops to 0 in two ways: it was 1 while something in the drawing is marked, wherever
  // that is, or its value is neither 0 nor 1. A missing flag is not created, and a 0 stays
  // whatever the drawing holds.
  const Case cases[] = {
    {"no flag, annotative line", nullptr, markedLine, "(none)", false},
    {"not annotative, annotative line", "0", markedLine, "0", false},
    {"annotative, plain lines", "1", [](OdDbDatabase* db) { addLine(db); addBlockWithLine(db); }, "1", false},
    {"annotative, a line unmarked again", "1", [](OdDbDatabase* db) { mark(addLine(db)); mark(addLine(db), false); },
     "0", true},
    {"annotative, annotative line in model space", "1", markedLine, "0", true},
    {"annotative, annotative line in a block", "1", [](OdDbDatabase* db) { mark(addBlockWithLine(db)); }, "0", true},
    {"annotative, annotative line in paper space", "1",
     [](OdDbDatabase* db) { mark(addLine(db, db->getPaperSpaceId())); }, "0", true},
    {"annotative, annotative text style", "1",
     [](OdDbDatabase* db) { mark(firstRecord(db->getTextStyleTableId())); }, "0", true},
    {"annotative, annotative dimension style", "1",
     [](OdDbDatabase* db) { mark(firstRecord(db->getDimStyleTableId())); }, "0", true},
    {"annotative, the annotative line erased", "1",
     [](OdDbDatabase* db) {
       const OdDbObjectId line = addLine(db);
       mark(line);
       // An erased object keeps its mark but no longer counts, so the flag stays 1.
       erase(line);
     },
     "1", false},
    {"unreadable value", "yes", nothing, "0", true},
    {"out of range", "2", nothing, "0", true},
  };
  EXPECT_FALSE(Context::ValidateAndFixANNOTATIVEDWG(nullptr));
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    OdDbDatabasePtr db = newDrawing();
    if (c.flag)
      setFlag(db, OdString(c.flag));
    // The drawing is filled after the flag is set, so the check meets a flag that its contents may
    // have made untrue.
    c.fill(db);
    EXPECT_EQ(Context::ValidateAndFixANNOTATIVEDWG(db), c.changed);
    EXPECT_EQ(flagOf(db), OdString(c.after));
    EXPECT_EQ(Context::IsAnnotativeDrawing(db), std::string(c.after) == "1");
    // A second run has nothing to report, because the first one left a value that agrees with the
    // contents. A caller can use the result to tell whether the drawing was changed.
    EXPECT_FALSE(Context::ValidateAndFixANNOTATIVEDWG(db)) << "a checked drawing stays as it is";
  }
}
