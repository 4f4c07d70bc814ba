// Names, lookups, refusals and iterators of the symbol tables.
#include "../values/ErrorCode.h"
#include "TablesTestUtil.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test a drawing of its own, so the record counts below can be exact. The layer table
// of a new drawing already holds one record, layer 0.
struct DbSymbolTableTest : ::testing::Test
{
  OdDbDatabasePtr db = newDrawing();

  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTableRecordPtr p = OdDbLayerTableRecord::createObject();
    return addRecord(db->getLayerTableId(), p, name);
  }
  // Opens the table anew on each call. Used as a temporary, the pointer is gone at the end of the
  // statement, so opens for reading and for writing do not overlap.
  OdDbLayerTablePtr layers(OdDb::OpenMode mode = OdDb::kForRead)
  {
    return db->getLayerTableId().safeOpenObject(mode);
  }
  // The result of adding a new layer record of the name (its name set without checks).
  OdResult addResult(const OdString& name)
  {
    // errorCode turns what the lambda throws into a result, eOk if nothing is thrown. What
    // setNameChecked returns is dropped, so the result tested is that of add.
    return errorCode([&] {
      OdDbLayerTableRecordPtr p = OdDbLayerTableRecord::createObject();
      p->setNameChecked(name);
      layers(OdDb::kForWrite)->add(p);
    });
  }
};
}

TEST_F(DbSymbolTableTest, NamesAreFoundWithoutRegardToCase)
{
  const OdDbObjectId walls = addLayer(L"Walls");
  // The stored spelling, all upper, all lower and a mixed one.
  const OdString spellings[] = {L"Walls", L"WALLS", L"walls", L"wALLs"};
  for (const OdString& s : spellings)
  {
    EXPECT_EQ(layers()->getAt(s), walls) << narrow(s);
    EXPECT_TRUE(layers()->has(s)) << narrow(s);
    // With an open mode getAt returns the opened record instead of its id.
    OdDbLayerTableRecordPtr p = layers()->getAt(s, OdDb::kForRead);
    ASSERT_FALSE(p.isNull()) << narrow(s);
    EXPECT_EQ(p->getName(), OdString(L"Walls")); // the stored spelling stays
  }
  EXPECT_TRUE(layers()->has(walls));
  // A beginning of a stored name is no match; only whole names count.
  EXPECT_FALSE(layers()->has(L"Wall"));
  // An unknown name gives a null id or a null pointer, depending on the overload. Neither form
  // throws.
  EXPECT_TRUE(layers()->getAt(L"Wall").isNull());
  EXPECT_TRUE(layers()->getAt(L"Wall", OdDb::kForRead).isNull());
  // An id of another table is not in this one.
  EXPECT_FALSE(layers()->has(db->getLinetypeContinuousId()));
}

// The rules shown by the cases: at most 255 characters, a star only in front, and at most one bar
// with text on both sides of it.
TEST_F(DbSymbolTableTest, AddRefusesBadAndDuplicateNames)
{
  // Gives the two duplicate cases something to collide with.
  addLayer(L"Walls");
  struct Case
  {
    OdString name;
    OdResult expected;
  };
  const Case cases[] = {
    {L"", eInvalidSymTableRecName},
    {L"a<b", eInvalidSymTableRecName},
    {L"a>b", eInvalidSymTableRecName},
    {L"a/b", eInvalidSymTableRecName},
    {L"a\\b", eInvalidSymTableRecName},
    {L"a\"b", eInvalidSymTableRecName},
    {L"a:b", eInvalidSymTableRecName},
    {L"a;b", eInvalidSymTableRecName},
    {L"a?b", eInvalidSymTableRecName},
    {L"a,b", eInvalidSymTableRecName},
    {L"a=b", eInvalidSymTableRecName},
    {L"a`b", eInvalidSymTableRecName},
    {L"a*b", eInvalidSymTableRecName},
    {L"tab\there", eInvalidSymTableRecName},
    {L"|Walls", eInvalidSymTableRecName},
    {L"Xref|", eInvalidSymTableRecName},
    {L"a|b|c", eInvalidSymTableRecName},
    {OdString(std::wstring(256, L'x').c_str()), eInvalidSymTableRecName},
    {L"walls", eDuplicateRecordName},
    {L"WALLS", eDuplicateRecordName},
    {OdString(std::wstring(255, L'x').c_str()), eOk},
    {L"*U12", eOk},
    {L"Xref|Walls", eOk},
    {L"A$C1f-2_x.y", eOk},
    {L"with spaces", eOk},
    {L"\u00c4nderung", eOk},
  };
  // All cases go into the same table, so accepted names stay there for the later ones. A new
  // accepted case also raises the count checked below.
  for (const Case& c : cases)
    EXPECT_EQ(addResult(c.name), c.expected) << narrow(c.name);
  // Refused records left nothing behind.
  EXPECT_EQ(layers()->numRecords(), 8u);
}

TEST_F(DbSymbolTableTest, AddRefusesRecordsThatDoNotBelong)
{
  OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
  linetype->setName(L"Dashed");
  EXPECT_EQ(errorCode([&] { layers(OdDb::kForWrite)->add(linetype); }), eWrongObjectType);
  // The refusal comes before the record is taken into the database, so the caller still has a
  // loose object.
  EXPECT_FALSE(linetype->isDBRO());

  OdDbLayerTablePtr loose = OdDbLayerTable::createObject();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Loose");
  // A table outside a database has nowhere to put a record, even one of the right class with a
  // good name.
  EXPECT_EQ(errorCode([&] { loose->add(layer); }), eNotInDatabase);

  OdDbDatabasePtr other = newDrawing();
  OdDbLayerTableRecordPtr foreign = OdDbLayerTableRecord::createObject();
  // The record already lives in another drawing, so it cannot be added here, although its name
  // would be free.
  addRecord(other->getLayerTableId(), foreign, L"Foreign");
  EXPECT_EQ(errorCode([&] { layers(OdDb::kForWrite)->add(foreign); }), eWrongDatabase);

  // The layer itself could be added, so only the open mode can be the reason for the refusal.
  EXPECT_EQ(errorCode([&] { layers(OdDb::kForRead)->add(layer); }), eNotOpenForWrite);
  EXPECT_EQ(errorCode([&] { layers(OdDb::kForWrite)->add(nullptr); }), eNullObjectPointer);
}

TEST_F(DbSymbolTableTest, AReaderLinksARecordItAddedWithItsHandle)
{
  OdDbLayerTableRecordPtr p = OdDbLayerTableRecord::createObject();
  p->setName(L"FromFile");
  // The record enters the database with a null owner and a chosen handle. The add that follows
  // only links it, so id and handle stay as they are.
  const OdDbObjectId id = db->addOdDbObject(p, OdDbObjectId(), OdDbHandle(0x4A0));
  EXPECT_EQ(layers(OdDb::kForWrite)->add(p), id);
  EXPECT_EQ(p->ownerId(), db->getLayerTableId());
  EXPECT_EQ(layers()->getAt(L"fromfile"), id);
  EXPECT_EQ(id.getHandle(), OdDbHandle(0x4A0));
  // Linking it again changes nothing.
  EXPECT_EQ(layers(OdDb::kForWrite)->add(p), id);
  // Layer 0 and this one. A second entry for the repeated add would make it 3.
  EXPECT_EQ(layers()->numRecords(), 2u);
}

TEST_F(DbSymbolTableTest, ErasedRecordsAreSkippedAndTheirNamesFree)
{
  const OdDbObjectId old = addLayer(L"Walls");
  ASSERT_EQ(old.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
  EXPECT_FALSE(layers()->has(L"Walls"));
  EXPECT_FALSE(layers()->has(old));
  EXPECT_TRUE(layers()->getAt(L"Walls").isNull());
  EXPECT_TRUE(layers()->getAt(L"Walls", OdDb::kForRead).isNull());
  // With true as the second argument the search includes erased records.
  EXPECT_EQ(layers()->getAt(L"Walls", true), old);
  OdDbLayerTableRecordPtr erased = layers()->getAt(L"Walls", OdDb::kForRead, true);
  ASSERT_FALSE(erased.isNull());
  EXPECT_TRUE(erased->isErased());
  erased = nullptr;

  const OdDbObjectId fresh = addLayer(L"WALLS");
  // The name is free again but the erased record is not revived: the new layer has its own id.
  EXPECT_NE(fresh, old);
  EXPECT_EQ(layers()->getAt(L"walls"), fresh);
  // A live record wins over an erased one of the same name.
  EXPECT_EQ(layers()->getAt(L"walls", true), fresh);
}

// With B and D erased, there is one gap inside the list and one at its end, and the iterator has
// to pass both in either direction.
TEST_F(DbSymbolTableTest, IteratorsWalkInOrderAndSkipErasedRecords)
{
  const OdDbObjectId a = addLayer(L"A");
  const OdDbObjectId b = addLayer(L"B");
  addLayer(L"C");
  const OdDbObjectId d = addLayer(L"D");
  b.safeOpenObject(OdDb::kForWrite)->erase();
  d.safeOpenObject(OdDb::kForWrite)->erase();

  OdDbSymbolTableIteratorPtr it = layers()->newIterator();
  typedef std::vector<std::string> Names;
  // The first flag chooses the direction and the second skips erased records. One iterator is used
  // for all four walks.
  EXPECT_EQ(namesOf(it, true, true), (Names{"0", "A", "C"}));
  EXPECT_EQ(namesOf(it, false, true), (Names{"C", "A", "0"}));
  EXPECT_EQ(namesOf(it, true, false), (Names{"0", "A", "B", "C", "D"}));
  EXPECT_EQ(namesOf(it, false, false), (Names{"D", "C", "B", "A", "0"}));

  OdDbSymbolTableIteratorPtr fromEnd = layers()->newIterator(false);
  // Starting from the end means the last live record, C, since D is erased.
  EXPECT_EQ(fromEnd->getRecordId(), layers()->getAt(L"C"));

  // The step from A passes over the erased B and lands on C.
  ASSERT_EQ(it->seek(a), eOk);
  it->step();
  EXPECT_EQ(narrow(it->getRecord()->getName()), "C");
  // Model space is no layer. The failed seek leaves the iterator where it was, still at C.
  EXPECT_EQ(it->seek(db->getModelSpaceId()), eKeyNotFound);
  EXPECT_EQ(narrow(it->getRecord()->getName()), "C");
  // Only the erased D is left after C, so this step ends the walk. From there the id is null,
  // while opening the record throws.
  it->step();
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->getRecordId().isNull());
  EXPECT_EQ(errorCode([&] { it->getRecord(); }), eIteratorDone);

  // An empty table.
  OdDbSymbolTableIteratorPtr views = OdDbSymbolTablePtr(db->getViewTableId().safeOpenObject())->newIterator();
  EXPECT_TRUE(views->done());
}

// The cases run on one record kept open for writing, so each begins with the name the one before
// it left.
TEST_F(DbSymbolTableTest, RenamingKeepsNamesValidAndUnique)
{
  const OdDbObjectId walls = addLayer(L"Walls");
  addLayer(L"Doors");
  OdDbLayerTableRecordPtr p = walls.safeOpenObject(OdDb::kForWrite);
  struct Case
  {
    OdString name;
    OdResult expected;
    // The name expected after the attempt: the old one if it was refused.
    const wchar_t* after;
  };
  const Case cases[] = {
    {L"DOORS", eDuplicateRecordName, L"Walls"},
    {L"a:b", eInvalidSymTableRecName, L"Walls"},
    {L"", eInvalidSymTableRecName, L"Walls"},
    {L"WALLS", eOk, L"WALLS"}, // its own name in another case
    {L"Partitions", eOk, L"Partitions"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(errorCode([&] { p->setName(c.name); }), c.expected) << narrow(c.name);
    EXPECT_EQ(p->getName(), OdString(c.after)) << narrow(c.name);
  }
  p = nullptr;
  EXPECT_EQ(layers()->getAt(L"partitions"), walls);
  // The table finds the layer by its present name only; the first name is not kept as a second way
  // in.
  EXPECT_TRUE(layers()->getAt(L"Walls").isNull());
  OdDbLayerTableRecordPtr readOnly = walls.safeOpenObject();
  EXPECT_EQ(errorCode([&] { readOnly->setName(L"Other"); }), eNotOpenForWrite);
}

// Layer 0 is the drawing's own: its name stays, in every spelling of a
// rename; a record added as "0" of another table may change.
TEST_F(DbSymbolTableTest, LayerZeroKeepsItsName)
{
  OdDbLayerTableRecordPtr zero = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
  // An empty name is refused as invalid before the question of layer 0 comes up. "0 " with a space
  // is another name, so it counts as a rename, while "0" itself changes nothing and passes.
  const std::pair<OdString, OdResult> cases[] = {
      {L"X", eNotApplicable}, {L"", eInvalidSymTableRecName}, {L"0 ", eNotApplicable}, {L"0", eOk}};
  for (const auto& c : cases)
  {
    // setName throws its error and setNameChecked returns it. Both must come to the same code.
    EXPECT_EQ(errorCode([&] { zero->setName(c.first); }), c.second) << narrow(c.first);
    EXPECT_EQ(zero->setNameChecked(c.first), c.second) << narrow(c.first);
    EXPECT_EQ(zero->getName(), OdString(L"0")) << narrow(c.first);
  }
  zero = nullptr;
  EXPECT_EQ(layers()->getAt(L"0"), db->getLayerZeroId());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  const OdDbObjectId styleId = addRecord(db->getTextStyleTableId(), style, L"0");
  style = nullptr;
  EXPECT_EQ(OdDbSymbolTableRecordPtr(styleId.safeOpenObject(OdDb::kForWrite))->setNameChecked(L"X"), eOk);
}

// A record is dependent if its name has a bar or its flag is set; either is enough. Clearing the
// flag does not undo the bar, as the first case shows.
TEST_F(DbSymbolTableTest, DependentRecordsNameTheirReference)
{
  struct Case
  {
    const wchar_t* name;
    bool flag;
    bool dependent;
  };
  const Case cases[] = {
    {L"Plan|Walls", false, true},
    {L"Walls", false, false},
    {L"Walls", true, true},
  };
  for (const Case& c : cases)
  {
    OdDbLayerTableRecordPtr p = OdDbLayerTableRecord::createObject();
    p->setName(c.name);
    p->setIsDependent(c.flag);
    EXPECT_EQ(p->isDependent(), c.dependent) << narrow(c.name);
    // Resolved is a state of its own: it starts as false, even for a dependent record.
    EXPECT_FALSE(p->isResolved());
    p->setIsResolved(true);
    EXPECT_TRUE(p->isResolved());
  }
}

// Tiles on the screen are several records with one name, so the viewport table makes an exception
// for *Active, in any case, and for no other name tried here.
TEST_F(DbSymbolTableTest, TiledViewportsShareTheActiveName)
{
  OdDbViewportTablePtr vports = db->getViewportTableId().safeOpenObject(OdDb::kForWrite);
  OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::createObject();
  tile->setName(L"*ACTIVE");
  const OdDbObjectId second = vports->add(tile);
  // The drawing's own viewport and the tile.
  EXPECT_EQ(vports->numRecords(), 2u);
  // Among records sharing the name, the lookup gives the drawing's first one. The second can still
  // be found by its id.
  EXPECT_EQ(vports->getAt(L"*Active"), db->getActiveViewportId());
  EXPECT_TRUE(vports->has(second));

  OdDbViewportTableRecordPtr saved = OdDbViewportTableRecord::createObject();
  saved->setName(L"Saved");
  vports->add(saved);
  OdDbViewportTableRecordPtr again = OdDbViewportTableRecord::createObject();
  again->setName(L"SAVED");
  EXPECT_EQ(errorCode([&] { vports->add(again); }), eDuplicateRecordName);
  // Another table does not share the name.
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"*Active");
  OdDbLayerTableRecordPtr layer2 = OdDbLayerTableRecord::createObject();
  layer2->setName(L"*Active");
  layers(OdDb::kForWrite)->add(layer);
  // The first layer called *Active was accepted, since a star in front is allowed. The second is a
  // plain duplicate.
  EXPECT_EQ(errorCode([&] { layers(OdDb::kForWrite)->add(layer2); }), eDuplicateRecordName);
}

// Runs the four arrowhead variables through the same steps by pointers to their setters and
// getters.
TEST_F(DbSymbolTableTest, ArrowheadsResolveByBlockName)
{
  OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
  const OdDbObjectId arrowId = addRecord(db->getBlockTableId(), arrow, L"_Dot");
  OdDbDimStyleTableRecordPtr dim = db->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite);
  struct Case
  {
    // The declared type picks the overload that takes a block name, not the one that takes an id.
    OdResult (OdDbDimStyleTableRecord::*set)(const OdString&);
    OdDbObjectId (OdDbDimStyleTableRecord::*get)() const;
  };
  const Case cases[] = {
    {&OdDbDimStyleTableRecord::setDimblk, &OdDbDimStyleTableRecord::dimblk},
    {&OdDbDimStyleTableRecord::setDimblk1, &OdDbDimStyleTableRecord::dimblk1},
    {&OdDbDimStyleTableRecord::setDimblk2, &OdDbDimStyleTableRecord::dimblk2},
    {&OdDbDimStyleTableRecord::setDimldrblk, &OdDbDimStyleTableRecord::dimldrblk},
  };
  for (const Case& c : cases)
  {
    // Found without regard to case: the block is stored as _Dot.
    EXPECT_EQ(((*dim).*c.set)(L"_DOT"), eOk);
    EXPECT_EQ(((*dim).*c.get)(), arrowId);
    EXPECT_EQ(((*dim).*c.set)(L"_Missing"), eKeyNotFound);
    EXPECT_EQ(((*dim).*c.get)(), arrowId); // unchanged
    // An empty name is no lookup: it clears the arrowhead and succeeds.
    EXPECT_EQ(((*dim).*c.set)(OdString()), eOk);
    EXPECT_TRUE(((*dim).*c.get)().isNull());
  }
  OdDbDimStyleTableRecordPtr loose = OdDbDimStyleTableRecord::createObject();
  // Without a database there is no block table to search, which is reported differently from a
  // name that was not found.
  EXPECT_EQ(loose->setDimblk(L"_Dot"), eNoDatabase);
}
