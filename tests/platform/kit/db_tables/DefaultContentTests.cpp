// The content of a new drawing.
#include "../values/ErrorCode.h"
#include "TablesTestUtil.h"

#include <kit/RxDictionary.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks what a drawing holds before anyone adds to it: its symbol tables, the well-known records
// in them and the references between those records. Two arrays pair the database's getters with
// the expected classes, owners and names, and the tests loop over them through member function
// pointers. A database from createObject has no tables, while newDrawing gives a filled one, and
// createDefaultSymbolTables may be called on either, making only what is not there yet. Later
// tests cover refused erasure, a table supplied from outside and the class dictionary.
typedef OdDbObjectId (OdDbDatabase::*IdGetter)() const;

// The class is held as a function and called inside the tests, so no class descriptor has to exist
// when the array is built at program start. The label goes into failure messages.
struct TableCase
{
  const char* label;
  IdGetter table;
  OdRxClass* (*tableClass)();
};

// One entry serves both the test that the getter is null in an empty database and the test that
// the table is made with its class.
const TableCase kTables[] = {
  {"blocks", &OdDbDatabase::getBlockTableId, &OdDbBlockTable::desc},
  {"layers", &OdDbDatabase::getLayerTableId, &OdDbLayerTable::desc},
  {"line types", &OdDbDatabase::getLinetypeTableId, &OdDbLinetypeTable::desc},
  {"text styles", &OdDbDatabase::getTextStyleTableId, &OdDbTextStyleTable::desc},
  {"dimension styles", &OdDbDatabase::getDimStyleTableId, &OdDbDimStyleTable::desc},
  {"views", &OdDbDatabase::getViewTableId, &OdDbViewTable::desc},
  {"coordinate systems", &OdDbDatabase::getUCSTableId, &OdDbUCSTable::desc},
  {"viewports", &OdDbDatabase::getViewportTableId, &OdDbViewportTable::desc},
  {"applications", &OdDbDatabase::getRegAppTableId, &OdDbRegAppTable::desc},
};

// The table getter tells where the record must live: it is compared with the record's owner and
// asked whether it has the record.
struct RecordCase
{
  IdGetter record;
  IdGetter table;
  const wchar_t* name;
  OdRxClass* (*recordClass)();
};

// Names are compared in this spelling. Two entries are called Standard and differ by table and
// class, so a failure labelled Standard may come from either.
const RecordCase kRecords[] = {
  {&OdDbDatabase::getModelSpaceId, &OdDbDatabase::getBlockTableId, L"*Model_Space", &OdDbBlockTableRecord::desc},
  {&OdDbDatabase::getPaperSpaceId, &OdDbDatabase::getBlockTableId, L"*Paper_Space", &OdDbBlockTableRecord::desc},
  {&OdDbDatabase::getLinetypeByLayerId, &OdDbDatabase::getLinetypeTableId, L"ByLayer", &OdDbLinetypeTableRecord::desc},
  {&OdDbDatabase::getLinetypeByBlockId, &OdDbDatabase::getLinetypeTableId, L"ByBlock", &OdDbLinetypeTableRecord::desc},
  {&OdDbDatabase::getLinetypeContinuousId, &OdDbDatabase::getLinetypeTableId, L"Continuous",
   &OdDbLinetypeTableRecord::desc},
  {&OdDbDatabase::getTextStyleStandardId, &OdDbDatabase::getTextStyleTableId, L"Standard",
   &OdDbTextStyleTableRecord::desc},
  {&OdDbDatabase::getDimStyleStandardId, &OdDbDatabase::getDimStyleTableId, L"Standard", &OdDbDimStyleTableRecord::desc},
  {&OdDbDatabase::getLayerZeroId, &OdDbDatabase::getLayerTableId, L"0", &OdDbLayerTableRecord::desc},
  {&OdDbDatabase::getRegAppAcadId, &OdDbDatabase::getRegAppTableId, L"ACAD", &OdDbRegAppTableRecord::desc},
  {&OdDbDatabase::getActiveViewportId, &OdDbDatabase::getViewportTableId, L"*Active", &OdDbViewportTableRecord::desc},
};
}

TEST(DbDefaultContent, AnEmptyDatabaseHasNoTables)
{
  // createObject is used in place of newDrawing on purpose of the check: the getters must answer
  // with null ids when no table has been made.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  for (const TableCase& c : kTables)
    EXPECT_TRUE(((*db).*c.table)().isNull()) << c.label;
  EXPECT_TRUE(db->getModelSpaceId().isNull());
}

TEST(DbDefaultContent, EveryTableIsMadeOnceWithItsClass)
{
  OdDbDatabasePtr db = newDrawing();
  // The ids met so far, so that two getters answering with the same table are noticed.
  std::vector<OdDbObjectId> seen;
  for (const TableCase& c : kTables)
  {
    const OdDbObjectId id = ((*db).*c.table)();
    ASSERT_FALSE(id.isNull()) << c.label;
    EXPECT_EQ(id.safeOpenObject()->isA(), c.tableClass()) << c.label;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << c.label;
    seen.push_back(id);
  }
  // The views and coordinate systems start empty.
  EXPECT_EQ(OdDbSymbolTablePtr(db->getViewTableId().safeOpenObject())->numRecords(), 0u);
  EXPECT_EQ(OdDbSymbolTablePtr(db->getUCSTableId().safeOpenObject())->numRecords(), 0u);
  // The two blocks are *Model_Space and *Paper_Space; the three line types on the next line are
  // ByLayer, ByBlock and Continuous.
  EXPECT_EQ(OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject())->numRecords(), 2u);
  EXPECT_EQ(OdDbSymbolTablePtr(db->getLinetypeTableId().safeOpenObject())->numRecords(), 3u);
}

TEST(DbDefaultContent, WellKnownRecordsAreInTheirTables)
{
  OdDbDatabasePtr db = newDrawing();
  for (const RecordCase& c : kRecords)
  {
    const std::string label = narrow(c.name);
    const OdDbObjectId id = ((*db).*c.record)();
    ASSERT_FALSE(id.isNull()) << label;
    OdDbSymbolTableRecordPtr pRec = id.safeOpenObject();
    EXPECT_EQ(pRec->isA(), c.recordClass()) << label;
    EXPECT_EQ(pRec->getName(), OdString(c.name)) << label;
    // The link is checked from both ends: the record names the table as its owner, and the table
    // must list the record.
    EXPECT_EQ(pRec->ownerId(), ((*db).*c.table)()) << label;
    OdDbSymbolTablePtr pTable = ((*db).*c.table)().safeOpenObject();
    EXPECT_TRUE(pTable->has(id)) << label;
  }
}

TEST(DbDefaultContent, RecordsReferToEachOther)
{
  OdDbDatabasePtr db = newDrawing();
  OdDbLayerTableRecordPtr layer = db->getLayerZeroId().safeOpenObject();
  // The references are ids inside the same drawing, so comparing them with the getters shows that
  // the layer and the dimension style point at the real default records and not at equal copies.
  EXPECT_EQ(layer->linetypeObjectId(), db->getLinetypeContinuousId());
  EXPECT_EQ(layer->color().colorIndex(), 7);
  EXPECT_FALSE(layer->isOff());
  EXPECT_TRUE(layer->isPlottable());
  OdDbDimStyleTableRecordPtr dim = db->getDimStyleStandardId().safeOpenObject();
  EXPECT_EQ(dim->dimtxsty(), db->getTextStyleStandardId());
  OdDbTextStyleTableRecordPtr style = db->getTextStyleStandardId().safeOpenObject();
  EXPECT_EQ(style->fileName(), OdString(L"txt"));
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  EXPECT_TRUE(model->isLayout());
  EXPECT_FALSE(model->isAnonymous());
  EXPECT_FALSE(model->blockBeginId().isNull());
  EXPECT_FALSE(model->blockEndId().isNull());
}

TEST(DbDefaultContent, MakingItAgainAddsNothing)
{
  OdDbDatabasePtr db = newDrawing();
  // The count covers the whole database, so an extra object of any kind would show even if the
  // getters kept returning the first ones.
  const OdUInt32 before = db->numObjectIds();
  const OdDbObjectId model = db->getModelSpaceId();
  db->createDefaultSymbolTables();
  EXPECT_EQ(db->numObjectIds(), before);
  EXPECT_EQ(db->getModelSpaceId(), model);
}

TEST(DbDefaultContent, WellKnownRecordsCannotBeErased)
{
  OdDbDatabasePtr db = newDrawing();
  // These are nine of the ten records in kRecords. *Active is not among them, so this test says
  // nothing about erasing the active viewport.
  const IdGetter kept[] = {&OdDbDatabase::getModelSpaceId,      &OdDbDatabase::getPaperSpaceId,
                           &OdDbDatabase::getLinetypeByLayerId, &OdDbDatabase::getLinetypeByBlockId,
                           &OdDbDatabase::getLinetypeContinuousId, &OdDbDatabase::getTextStyleStandardId,
                           &OdDbDatabase::getDimStyleStandardId, &OdDbDatabase::getLayerZeroId,
                           &OdDbDatabase::getRegAppAcadId};
  for (IdGetter g : kept)
  {
    const OdDbObjectId id = ((*db).*g)();
    // Refusal comes back as a result code, not as an exception. The message is built only on
    // failure, after the temporary write pointer is gone, so the record can be opened again for
    // its name.
    EXPECT_EQ(id.safeOpenObject(OdDb::kForWrite)->erase(), eCannotBeErasedByCaller) << narrow(
                OdDbSymbolTableRecordPtr(id.safeOpenObject())->getName());
    EXPECT_FALSE(id.isErased());
  }
}

TEST(DbDefaultContent, ATableReadFromAFileTakesItsPlace)
{
  // An empty database is needed here, as a drawing made by newDrawing already has a layer table.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbLayerTablePtr table = OdDbLayerTable::createObject();
  const OdDbObjectId id = db->addOdDbObject(table);
  // The table is let go before addRecord gets its id and has to open it.
  table = nullptr;
  // No kind is passed along: the id is enough for the database to take the object as its layer
  // table.
  db->setSymbolTableId(id);
  EXPECT_EQ(db->getLayerTableId(), id);
  OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::createObject();
  const OdDbObjectId zeroId = addRecord(id, zero, L"0");
  zero = nullptr;
  // Layer 0 is found although it was added after the table was set and was never announced to the
  // database.
  EXPECT_EQ(db->getLayerZeroId(), zeroId);
  // The rest is made around it.
  db->createDefaultSymbolTables();
  EXPECT_EQ(db->getLayerTableId(), id);
  EXPECT_EQ(db->getLayerZeroId(), zeroId);

  // A layer record is a valid object of the wrong class; it and a null id are refused with the
  // same code.
  const OdDbObjectId notATable = db->getLayerZeroId();
  EXPECT_EQ(errorCode([&] { db->setSymbolTableId(notATable); }), eWrongObjectType);
  EXPECT_EQ(errorCode([&] { db->setSymbolTableId(OdDbObjectId()); }), eWrongObjectType);
}

TEST(DbDefaultContent, RecordClassesAreKnownByName)
{
  // The classes must be registered before the dictionary is searched for them, and this test
  // creates no drawing that could have done so.
  odDbInitSymbolTableClasses();
  OdRxDictionaryPtr classes = odrxClassDictionary();
  const struct
  {
    const wchar_t* name;
    OdRxClass* (*desc)();
  } kinds[] = {
    {L"AcDbBlockTableRecord", &OdDbBlockTableRecord::desc}, {L"AcDbLayerTableRecord", &OdDbLayerTableRecord::desc},
    {L"AcDbLinetypeTableRecord", &OdDbLinetypeTableRecord::desc},
    {L"AcDbTextStyleTableRecord", &OdDbTextStyleTableRecord::desc},
    {L"AcDbDimStyleTableRecord", &OdDbDimStyleTableRecord::desc}, {L"AcDbViewTableRecord", &OdDbViewTableRecord::desc},
    {L"AcDbUCSTableRecord", &OdDbUCSTableRecord::desc}, {L"AcDbViewportTableRecord", &OdDbViewportTableRecord::desc},
    {L"AcDbRegAppTableRecord", &OdDbRegAppTableRecord::desc}, {L"AcDbBlockTable", &OdDbBlockTable::desc},
    {L"AcDbLayerTable", &OdDbLayerTable::desc}, {L"AcDbBlockBegin", &OdDbBlockBegin::desc},
    {L"AcDbBlockEnd", &OdDbBlockEnd::desc},
  };
  for (const auto& k : kinds)
  {
    // The dictionary hands out OdRxObject pointers, so the class is cast to that base and the two
    // are compared by identity: the entry must be the very object desc returns.
    EXPECT_EQ(classes->getAt(k.name).get(), static_cast<OdRxObject*>(k.desc())) << narrow(k.name);
    EXPECT_TRUE(k.desc()->isDerivedFrom(OdDbObject::desc()));
  }
  // Code that handles views through the abstract record depends on the first of these, and code
  // that opens a block's begin marker as an entity depends on the second.
  EXPECT_TRUE(OdDbViewportTableRecord::desc()->isDerivedFrom(OdDbAbstractViewTableRecord::desc()));
  EXPECT_TRUE(OdDbBlockBegin::desc()->isDerivedFrom(OdDbEntity::desc()));
}
