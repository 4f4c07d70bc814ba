// The common entity properties: open rules, undo through the database,
// copying properties, database defaults and names through the table hooks.
#include "support/Filing.h"

#include <kit/DbDatabase.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

#include <functional>

namespace
{
// Installs entity hooks for one test and takes them out again.
struct HooksScope
{
  // The hooks in force are saved before the body installs the new ones. The destructor puts them
  // back even when a failed ASSERT leaves the test early, so later tests in the process do not
  // meet them.
  explicit HooksScope(const OdDbEntityHooks& hooks) : saved(odDbEntityHooks()) { odDbSetEntityHooks(hooks); }
  ~HooksScope() { odDbSetEntityHooks(saved); }
  OdDbEntityHooks saved;
};

// Gives each test a line in a database, with the adding in an undo record of its own. The second
// startUndoRecord in SetUp keeps a test's undo from taking the line out too.
struct DbEntityTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId lineId;

  void SetUp() override
  {
    db->startUndoRecord();
    OdDbLinePtr p = OdDbLine::createObject();
    p->setEndPoint(OdGePoint3d(1, 1, 0));
    lineId = db->addOdDbObject(p);
    db->startUndoRecord();
  }

  // Opens the line afresh on every call. Used as a temporary, the pointer goes at the end of the
  // statement, so a write open is over before the next statement reads the state.
  OdDbLinePtr line(OdDb::OpenMode mode = OdDb::kForRead) const { return OdDbLine::cast(lineId.safeOpenObject(mode)); }
  // The undo filer's bytes stand for the line's whole state, so two states can be compared without
  // naming the properties.
  std::string state() const { return filedBytes(line(), OdDb::kUndoFiler); }
};

// Pairs a setter with a check that tells whether its value is in place, so both tests below can
// run over one table.
struct PropertyCase
{
  const char* name;
  std::function<void(OdDbEntity*)> change;
  std::function<bool(const OdDbEntity*)> changed;
};

// Each row sets a value that a new line does not have; otherwise the checks for a difference in
// the undo test would fail. The layer row uses the line's own id, which is not null once the line
// is in the database. The geometry row casts to OdDbLine, so the table suits lines only.
const PropertyCase kProperties[] = {
  {"colour", [](OdDbEntity* p) { p->setColorIndex(5); }, [](const OdDbEntity* p) { return p->colorIndex() == 5; }},
  {"line weight", [](OdDbEntity* p) { p->setLineWeight(OdDb::kLnWt211); },
   [](const OdDbEntity* p) { return p->lineWeight() == OdDb::kLnWt211; }},
  {"line type scale", [](OdDbEntity* p) { p->setLinetypeScale(0.5); },
   [](const OdDbEntity* p) { return p->linetypeScale() == 0.5; }},
  {"visibility", [](OdDbEntity* p) { p->setVisibility(OdDb::kInvisible); },
   [](const OdDbEntity* p) { return p->visibility() == OdDb::kInvisible; }},
  {"transparency", [](OdDbEntity* p) { p->setTransparency(OdCmTransparency(OdUInt8(10))); },
   [](const OdDbEntity* p) { return p->transparency().alpha() == 10; }},
  {"plot style", [](OdDbEntity* p) { EXPECT_EQ(p->setPlotStyleName(L"Heavy"), eOk); },
   [](const OdDbEntity* p) { return p->plotStyleName() == L"Heavy"; }},
  {"layer id", [](OdDbEntity* p) { p->setLayer(p->objectId()); },
   [](const OdDbEntity* p) { return p->layerId() == p->objectId(); }},
  {"geometry", [](OdDbEntity* p) { OdDbLine::cast(p)->setStartPoint(OdGePoint3d(7, 7, 7)); },
   [](const OdDbEntity* p) { return OdDbLine::cast(p)->startPoint() == OdGePoint3d(7, 7, 7); }},
};

// For each row the bytes before and after the change are taken, then undo must give the first and
// redo the second exactly.
TEST_F(DbEntityTest, EveryPropertyChangeIsUndoneAndRedoneExactly)
{
  for (const PropertyCase& c : kProperties)
  {
    SCOPED_TRACE(c.name);
    const std::string before = state();
    c.change(line(OdDb::kForWrite));
    const std::string after = state();
    EXPECT_TRUE(c.changed(line()));
    EXPECT_NE(before, after);
    // Ends the record that holds the change, so that the undo takes back this change and nothing
    // else.
    db->startUndoRecord();
    db->undo();
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(c.changed(line()));
    db->redo();
    EXPECT_EQ(state(), after);
    // Leaves the line as it was before this row, and the new record keeps the next row apart from
    // this one.
    db->undo();
    db->startUndoRecord();
  }
}

// The line stays open for read throughout, and each setter must throw eNotOpenForWrite. In the
// plot style row the throw comes before its own comparison with eOk is reached.
TEST_F(DbEntityTest, SettersNeedTheEntityOpenForWrite)
{
  OdDbLinePtr p = line(OdDb::kForRead);
  for (const PropertyCase& c : kProperties)
  {
    SCOPED_TRACE(c.name);
    try
    {
      c.change(p);
      ADD_FAILURE() << "no error";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eNotOpenForWrite);
    }
  }
}

// Bad values are reported in two ways: the colour, the scale and the null source throw, while plot
// style and layer setters return a code. In both cases the entity must keep its defaults, which
// the checks in the middle confirm.
TEST(DbEntityProperties, CheckTheirValues)
{
  OdDbLinePtr p = OdDbLine::createObject();
  EXPECT_THROW(p->setColorIndex(300), OdError);
  EXPECT_THROW(p->setLinetypeScale(0.0), OdError);
  EXPECT_THROW(p->setLinetypeScale(-1.0), OdError);
  EXPECT_EQ(p->setPlotStyleName(L""), eInvalidInput);
  // The kind "by id" needs an id to go with it, so it is not accepted alone.
  EXPECT_EQ(p->setPlotStyleName(OdDb::kPlotStyleNameById), eInvalidInput);
  EXPECT_EQ(p->setLayer(OdDbObjectId()), eNullObjectId);
  // unchanged, with the defaults of a new entity
  EXPECT_TRUE(p->color().isByLayer());
  EXPECT_EQ(p->linetypeScale(), 1.0);
  EXPECT_EQ(p->plotStyleName(), OdString(L"ByLayer"));
  EXPECT_EQ(p->layer(), OdString(L"0"));
  EXPECT_EQ(p->linetype(), OdString(L"ByLayer"));
  // the plot style names the dictionary holds by kind
  EXPECT_EQ(p->setPlotStyleName(L"byblock"), eOk);
  OdDbObjectId id;
  EXPECT_EQ(p->getPlotStyleNameId(id), OdDb::kPlotStyleNameByBlock);
  EXPECT_EQ(p->plotStyleName(), OdString(L"ByBlock"));
  EXPECT_EQ(p->setPlotStyleName(L"Normal"), eOk);
  EXPECT_EQ(p->getPlotStyleNameId(id), OdDb::kPlotStyleNameIsDictDefault);
}

TEST(DbEntityProperties, CopyFromAnotherEntityAndToVertices)
{
  OdDbLinePtr a = OdDbLine::createObject();
  a->setColorIndex(2);
  a->setLineWeight(OdDb::kLnWt030);
  a->setLinetypeScale(3.0);
  a->setTransparency(OdCmTransparency(OdUInt8(100)));
  a->setEndPoint(OdGePoint3d(9, 9, 9));
  OdDbPolylinePtr b = OdDbPolyline::createObject();
  // The source is a line and the target a polyline: the common properties go across between
  // classes.
  b->setPropertiesFrom(a);
  EXPECT_EQ(b->colorIndex(), 2);
  EXPECT_EQ(b->lineWeight(), OdDb::kLnWt030);
  EXPECT_EQ(b->linetypeScale(), 3.0);
  EXPECT_EQ(b->transparency(), a->transparency());
  EXPECT_THROW(b->setPropertiesFrom(nullptr), OdError);
}

TEST_F(DbEntityTest, NamesResolveThroughTheTableHooks)
{
  // Static, so the lambdas can use it without a capture. It is assigned in a separate statement
  // because an initializer would run once per process and keep an id from an earlier database if
  // the test is repeated.
  static OdDbObjectId s_layer;
  s_layer = db->addOdDbObject(OdDbLine::createObject()); // any object stands for the record
  OdDbEntityHooks hooks;
  // Answers for the layer table and "Walls" alone. The null id returned for anything else is what
  // becomes eKeyNotFound below, also for the line type, which asks with another table.
  hooks.findRecord = [](OdDbDatabase*, OdDbEntityHooks::Table table, const OdString& name) {
    return table == OdDbEntityHooks::kLayerTable && name.iCompare(L"Walls") == 0 ? s_layer : OdDbObjectId();
  };
  hooks.recordName = [](const OdDbObjectId& id) { return id == s_layer ? OdString(L"Walls") : OdString(); };
  hooks.databaseDefaults = [](OdDbDatabase*, OdDbEntityDefaults& d) {
    d.layerId = s_layer;
    d.layerName = L"Walls";
    d.color.setColorIndex(4);
    d.linetypeScale = 2.0;
  };
  HooksScope scope(hooks);

  OdDbLinePtr p = line(OdDb::kForWrite);
  EXPECT_EQ(p->setLayer(L"walls"), eOk);
  EXPECT_EQ(p->layerId(), s_layer);
  EXPECT_EQ(p->layer(), OdString(L"Walls"));
  // The next check shows that a name that is not found leaves the former layer in place.
  EXPECT_EQ(p->setLayer(L"Doors"), eKeyNotFound);
  EXPECT_EQ(p->layerId(), s_layer);
  EXPECT_EQ(p->setLinetype(L"DASHED"), eKeyNotFound);

  OdDbLinePtr q = OdDbLine::createObject();
  // The hook knows "Walls", but q belongs to no database yet, so there is none to look the name up
  // in.
  EXPECT_EQ(q->setLayer(L"Walls"), eNoDatabase);
  q->setDatabaseDefaults(db);
  EXPECT_EQ(q->layerId(), s_layer);
  EXPECT_EQ(q->colorIndex(), 4);
  EXPECT_EQ(q->linetypeScale(), 2.0);
  // a file carries the name of the record
  OdDbEntityPtr r = dxfRoundTrip(q);
  EXPECT_EQ(r->layer(), OdString(L"Walls"));
  EXPECT_TRUE(r->layerId().isNull());
  // copies and undo keep the id
  EXPECT_EQ(dxfRoundTrip(q, OdDb::kCopyFiler)->layerId(), s_layer);
}

// The colour and scale are changed first, so the checks show that setDatabaseDefaults resets them
// and does not merely leave a new line alone.
TEST(DbEntityProperties, DefaultsWithoutHooksAreTheKitDefaults)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbLinePtr p = OdDbLine::createObject();
  p->setColorIndex(1);
  p->setLinetypeScale(4.0);
  p->setDatabaseDefaults(db);
  EXPECT_TRUE(p->color().isByLayer());
  EXPECT_EQ(p->linetypeScale(), 1.0);
  EXPECT_EQ(p->layer(), OdString(L"0"));
  // The entity belongs to the database after taking its defaults, though it was not added to it.
  EXPECT_EQ(p->database(), db.get());
}

// Without hooks a new entity takes the drawing's CLAYER, CELTYPE and
// CELTSCALE; current records that were erased fall back on "0" and ByLayer.
TEST(DbEntityProperties, DefaultsWithoutHooksFollowTheCurrentSettings)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"Walls");
  // The table is opened for write just for this statement, and the id returned is what CLAYER
  // needs next.
  const OdDbObjectId wallsId =
      OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite))->add(walls.get());
  walls.release();
  db->setCLAYER(wallsId);
  db->setCELTYPE(db->getLinetypeContinuousId());
  db->setCELTSCALE(0.5);
  OdDbLinePtr p = OdDbLine::createObject();
  p->setDatabaseDefaults(db);
  EXPECT_EQ(p->layerId(), wallsId);
  EXPECT_EQ(p->linetypeId(), db->getLinetypeContinuousId());
  EXPECT_EQ(p->linetypeScale(), 0.5);

  // CLAYER is not set again, so it still refers to the erased record when q asks for its defaults,
  // and layer "0" is taken in its place.
  wallsId.openObject(OdDb::kForWrite)->erase();
  OdDbLinePtr q = OdDbLine::createObject();
  q->setDatabaseDefaults(db);
  EXPECT_EQ(q->layerId(), db->getLayerZeroId());
}

// While their ids are null an entity keeps the names it was given, through
// every filer and a copy of its properties, without the records answering;
// an entity with the defaults keeps "0", "ByLayer" and no plot style name.
TEST(DbEntityProperties, NamesWithoutIdsAreKeptThroughFilersAndCopies)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  static OdDbObjectId s_layer, s_linetype;
  s_layer = db->addOdDbObject(OdDbLine::createObject()); // objects stand for the records
  s_linetype = db->addOdDbObject(OdDbLine::createObject());
  OdDbEntityPtr named;
  {
    // The hooks live for this block only. After it nothing can turn an id into "Walls" or
    // "DASHED", so names found later must have been kept by the entity.
    OdDbEntityHooks hooks;
    hooks.recordName = [](const OdDbObjectId& id) {
      return id == s_layer ? OdString(L"Walls") : id == s_linetype ? OdString(L"DASHED") : OdString();
    };
    HooksScope scope(hooks);
    OdDbLinePtr p = OdDbLine::createObject();
    EXPECT_EQ(p->setLayer(s_layer), eOk);
    EXPECT_EQ(p->setLinetype(s_linetype), eOk);
    EXPECT_EQ(p->layer(), OdString(L"Walls"));
    EXPECT_EQ(p->linetype(), OdString(L"DASHED"));
    named = dxfRoundTrip(p); // names, no ids
  }
  // Set after the trip through the file, which would not have carried the name.
  EXPECT_EQ(named->setPlotStyleName(L"Heavy"), eOk);
  ASSERT_TRUE(named->layerId().isNull());
  ASSERT_TRUE(named->linetypeId().isNull());

  // Each case is one way to make a second entity from the first, behind a common signature, so the
  // same checks serve filers and setPropertiesFrom alike.
  struct Case
  {
    const char* name;
    std::function<OdDbEntityPtr(const OdDbEntity*)> copy;
    bool plotStyle; // a file carries no plot style name without its id
  };
  const Case cases[] = {
    {"file", [](const OdDbEntity* p) { return dxfRoundTrip(p); }, false},
    {"release 12 file", [](const OdDbEntity* p) { return dxfRoundTripR12(p); }, false},
    {"copy filer", [](const OdDbEntity* p) { return dxfRoundTrip(p, OdDb::kCopyFiler); }, true},
    {"undo filer", [](const OdDbEntity* p) { return dxfRoundTrip(p, OdDb::kUndoFiler); }, true},
    {"properties",
     [](const OdDbEntity* p) {
       OdDbEntityPtr q = OdDbLine::createObject();
       q->setPropertiesFrom(p);
       return q;
     },
     true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const OdDbEntityPtr q = c.copy(named);
    EXPECT_EQ(q->layer(), OdString(L"Walls"));
    EXPECT_EQ(q->linetype(), OdString(L"DASHED"));
    EXPECT_TRUE(q->layerId().isNull());
    if (c.plotStyle)
    {
      EXPECT_EQ(q->plotStyleName(), OdString(L"Heavy"));
    }
    // The same copy of a new line must give the plain defaults, which shows that the names above
    // came from the source and were not left by the way of copying.
    const OdDbEntityPtr plain = c.copy(OdDbLinePtr(OdDbLine::createObject()));
    EXPECT_EQ(plain->layer(), OdString(L"0"));
    EXPECT_EQ(plain->linetype(), OdString(L"ByLayer"));
    EXPECT_EQ(plain->plotStyleName(), OdString(L"ByLayer"));
  }
}
}

namespace
{
// No hooks are installed here, so names and ids are resolved by the symbol tables that
// createDefaultSymbolTables has made. A name that is not found returns eKeyNotFound and keeps the
// layer.
TEST(DbEntityTables, LayersAndLineTypesByNameThroughTheDatabaseTables)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbLinePtr p = OdDbLine::createObject();
  p->setDatabaseDefaults(db);
  EXPECT_EQ(p->layerId(), db->getLayerZeroId());
  EXPECT_EQ(p->linetypeId(), db->getLinetypeByLayerId());
  const OdDbObjectId id = db->addOdDbObject(p);
  p.release();
  OdDbLinePtr q = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite));
  EXPECT_EQ(q->setLayer(L"NoSuchLayer"), eKeyNotFound);
  EXPECT_EQ(q->layerId(), db->getLayerZeroId());
  EXPECT_EQ(q->setLinetype(L"Continuous"), eOk);
  EXPECT_EQ(q->linetypeId(), db->getLinetypeContinuousId());
  // Compared without case, so the check does not depend on how the record spells its name.
  EXPECT_EQ(q->linetype().iCompare(L"Continuous"), 0);
  EXPECT_EQ(q->setLayer(L"0"), eOk);
  EXPECT_EQ(q->layer(), OdString(L"0"));
}
}
