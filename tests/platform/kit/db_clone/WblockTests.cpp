// Cloning into another drawing: wblock of objects, of a block and of the
// whole drawing, the duplicate-record rules, and insert of a drawing as a block.
#include "CloneTestUtil.h"

namespace
{
// Looks up the copy the mapping holds for a source id. An id the mapping does not know gives a
// null id, which callers can test before opening anything.
OdDbObjectId cloneOf(const OdDbIdMapping& map, const OdDbObjectId& id)
{
  OdDbIdPair pair(id);
  return map.compute(pair) ? pair.value() : OdDbObjectId();
}

// A name the table lacks gives a null id; tests below use that as proof that a record did not come
// along.
OdDbObjectId layerNamed(OdDbDatabase* pDb, const OdString& name)
{
  return OdDbSymbolTablePtr(pDb->getLayerTableId().safeOpenObject())->getAt(name);
}

OdDbObjectId blockNamed(OdDbDatabase* pDb, const OdString& name)
{
  return OdDbSymbolTablePtr(pDb->getBlockTableId().safeOpenObject())->getAt(name);
}

OdUInt32 countRecords(const OdDbObjectId& tableId)
{
  return OdDbSymbolTablePtr(tableId.safeOpenObject())->numRecords();
}

// A source drawing: layer WALLS (red, line type DASHED), a line and a text
// on it (style NOTES), and a reference of block DOOR whose line lies on
// layer FRAME and which holds a reference of block HINGE.
struct WblockTest : ::testing::Test
{
  // The drawing must be declared first and DASHED before WALLS, because each initializer uses
  // members above it.
  OdDbDatabasePtr src = newDrawing();
  OdDbObjectId model = src->getModelSpaceId();
  OdDbObjectId dashed = addLinetype(src, L"DASHED");
  OdDbObjectId walls = addLayer(src, L"WALLS", 1, dashed);
  OdDbObjectId frame = addLayer(src, L"FRAME", 3);
  OdDbObjectId unused = addLayer(src, L"UNUSED", 4);
  OdDbObjectId notes = addTextStyle(src, L"NOTES");
  OdDbObjectId hinge = addBlock(src, L"HINGE");
  OdDbObjectId door = addBlock(src, L"DOOR", OdGePoint3d(1, 1, 0));
  OdDbObjectId line, text, ref;

  // The order of the three additions to model space matters: line, text and reference become
  // entries 0, 1 and 2 of the copies that the tests index.
  void SetUp() override
  {
    addLine(hinge, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), frame);
    // DOOR gets two entities, first a line and then the HINGE reference. Tests rely on both the
    // count and the order.
    addLine(door, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), frame);
    addReference(door, hinge, OdGePoint3d(0, 0, 0));
    line = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), walls);
    text = addText(model, L"Hall", notes);
    OdDbEntityPtr(text.safeOpenObject(OdDb::kForWrite))->setLayer(walls);
    // The single tag and value pair gives the reference one attribute, which must travel with it.
    ref = addReference(model, door, OdGePoint3d(5, 0, 0), {{L"NO", L"12"}});
  }
};
}

TEST_F(WblockTest, WblockOfObjectsBringsTheRecordsTheyUse)
{
  // The recorder has to be in place before the wblock starts, or the begin event would be missed.
  ScopedEvents events;
  OdDbDatabasePtr out = src->wblock(OdDbObjectIdArray{line, text, ref}, OdGePoint3d(2, 3, 0));
  EXPECT_EQ(out->getINSBASE(), OdGePoint3d(2, 3, 0));
  EXPECT_EQ(events.recorder.events.front(), "beginWblock");
  EXPECT_EQ(events.recorder.events.back(), "endWblock");

  // The copies stand in the order of the ids passed in, which the checks by index below depend on.
  const OdDbObjectIdArray ents = entitiesOf(out->getModelSpaceId());
  ASSERT_EQ(ents.size(), 3u);
  for (const OdDbObjectId& id : ents)
    EXPECT_EQ(id.database(), out.get());
  OdDbLinePtr l = ents[0].safeOpenObject();
  EXPECT_EQ(l->endPoint(), OdGePoint3d(10, 0, 0));
  const OdDbObjectId outWalls = layerNamed(out, L"WALLS");
  ASSERT_FALSE(outWalls.isNull());
  EXPECT_EQ(l->layerId(), outWalls);
  EXPECT_EQ(layerColor(outWalls), 1);
  // Follows the chain of references two steps, from line to layer to line type. Each id must
  // belong to the new drawing; one still pointing into the source could show the right name and
  // yet be wrong.
  const OdDbObjectId outDashed = OdDbLayerTableRecordPtr(outWalls.safeOpenObject())->linetypeObjectId();
  EXPECT_EQ(outDashed.database(), out.get());
  EXPECT_EQ(narrow(nameOf(outDashed)), "DASHED");
  OdDbTextPtr t = ents[1].safeOpenObject();
  EXPECT_EQ(narrow(nameOf(t->textStyle())), "NOTES");
  EXPECT_EQ(t->textStyle().database(), out.get());

  // The block with its entities, their layer and the nested block.
  OdDbBlockReferencePtr r = ents[2].safeOpenObject();
  const OdDbObjectId outDoor = r->blockTableRecord();
  EXPECT_EQ(outDoor, blockNamed(out, L"DOOR"));
  EXPECT_EQ(OdDbBlockTableRecordPtr(outDoor.safeOpenObject())->origin(), OdGePoint3d(1, 1, 0));
  const OdDbObjectIdArray doorEnts = entitiesOf(outDoor);
  ASSERT_EQ(doorEnts.size(), 2u);
  EXPECT_EQ(OdDbEntityPtr(doorEnts[0].safeOpenObject())->layerId(), layerNamed(out, L"FRAME"));
  // The copied entity must be owned by the copied block, not by the block it was cloned from.
  EXPECT_EQ(OdDbEntityPtr(doorEnts[0].safeOpenObject())->ownerId(), outDoor);
  EXPECT_EQ(OdDbBlockReferencePtr(doorEnts[1].safeOpenObject())->blockTableRecord(), blockNamed(out, L"HINGE"));
  EXPECT_EQ(entitiesOf(blockNamed(out, L"HINGE")).size(), 1u);
  EXPECT_EQ(r->numAttributes(), 1u);
  // Records nothing uses stay behind.
  EXPECT_TRUE(layerNamed(out, L"UNUSED").isNull());

  // The mapping the end event saw: the sources and their copies in the new drawing.
  bool sawLine = false;
  // A loop whose condition never matches would pass without checking anything, so the flag set
  // inside it proves that the line's pair was there.
  for (const OdDbIdPair& p : events.recorder.pairsAtEnd)
    if (p.key() == line)
    {
      sawLine = true;
      EXPECT_TRUE(p.isCloned());
      EXPECT_TRUE(p.isPrimary());
      EXPECT_EQ(p.value(), ents[0]);
    }
  EXPECT_TRUE(sawLine);
  OdDbAuditInfo info;
  // The audit covers what the single checks do not, across the whole new drawing.
  out->auditDatabase(&info);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_EQ(events.recorder.unopenedAtEnd, 0);
  // The source is unchanged.
  EXPECT_EQ(entitiesOf(model), (OdDbObjectIdArray{line, text, ref}));
  // Cloning translates ids in the copy alone; the source line must still name the source layer.
  EXPECT_EQ(OdDbEntityPtr(line.safeOpenObject())->layerId(), walls);
}

TEST_F(WblockTest, ErasedPartsOfABlockStayBehind)
{
  // DOOR now lists three entities, one of them erased. The copy must list two, the line and the
  // HINGE reference.
  const OdDbObjectId extra = addLine(door, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 1));
  OdDbObjectPtr(extra.safeOpenObject(OdDb::kForWrite))->erase();
  OdDbDatabasePtr out = src->wblock(OdDbObjectIdArray{ref}, OdGePoint3d());
  OdDbBlockTableRecordPtr outDoor = blockNamed(out, L"DOOR").safeOpenObject();
  const OdDbObjectIdArray all = outDoor->entityIds();
  EXPECT_EQ(all.size(), 2u);
  // Checks the block's own id list for gaps: an entity that was skipped must not leave a null id
  // or an id of the source behind.
  for (const OdDbObjectId& id : all)
  {
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), out.get());
  }
}

// Clones a line on WALLS into a drawing that has its own WALLS. The source layer has color 1 and
// the one there color 5, so the color tells which definition the copy ended up with.
TEST_F(WblockTest, DuplicateRecordsFollowTheRule)
{
  // With ignore, the copy lands on the layer already there (color 5) and no layer is added. With
  // replace, that layer takes color 1. With mangle, a second layer with color 1 appears beside the
  // untouched one. If $0$WALLS is taken, the number goes up to give $1$WALLS.
  struct Case
  {
    const char* what;
    OdDb::DuplicateRecordCloning drc;
    bool destHasMangled;
    const wchar_t* layerOfCopy;
    OdInt16 colorOfCopy;
    OdInt16 colorOfDestWalls;
    OdUInt32 newLayers;
  } cases[] = {
      {"ignore", OdDb::kDrcIgnore, false, L"WALLS", 5, 5, 0},
      {"replace", OdDb::kDrcReplace, false, L"WALLS", 1, 1, 0},
      {"mangle", OdDb::kDrcMangleName, false, L"$0$WALLS", 1, 5, 1},
      {"mangle past a mangled name", OdDb::kDrcMangleName, true, L"$1$WALLS", 1, 5, 1},
      {"xref mangle", OdDb::kDrcXrefMangleName, false, L"$0$WALLS", 1, 5, 1},
  };
  for (const Case& c : cases)
  {
    OdDbDatabasePtr dest = newDrawing();
    const OdDbObjectId destWalls = addLayer(dest, L"WALLS", 5);
    if (c.destHasMangled)
      addLayer(dest, L"$0$WALLS", 6);
    // Counted after the layer with the mangled name is added, so that only layers brought by the
    // clone count as new.
    const OdUInt32 layersBefore = countRecords(dest->getLayerTableId());
    OdDbIdMappingPtr map = OdDbIdMapping::createObject();
    // The rule is passed in with the call, and the mapping must outlive it, since the copy is
    // found through it afterwards.
    src->wblockCloneObjects(OdDbObjectIdArray{line}, dest->getModelSpaceId(), *map, c.drc);
    const OdDbObjectId copy = cloneOf(*map, line);
    ASSERT_FALSE(copy.isNull()) << c.what;
    const OdDbObjectId copyLayer = OdDbEntityPtr(copy.safeOpenObject())->layerId();
    EXPECT_EQ(narrow(nameOf(copyLayer)), narrow(c.layerOfCopy)) << c.what;
    EXPECT_EQ(layerColor(copyLayer), c.colorOfCopy) << c.what;
    // The id taken before the clone is still used here: replace changes the contents of the record
    // under its old id, so whatever in the destination refers to it stays valid.
    EXPECT_EQ(layerColor(destWalls), c.colorOfDestWalls) << c.what;
    EXPECT_EQ(narrow(nameOf(destWalls)), "WALLS") << c.what;
    EXPECT_EQ(countRecords(dest->getLayerTableId()), layersBefore + c.newLayers) << c.what;
    // The layer name the entity reports must agree with the name of the record its id leads to.
    EXPECT_EQ(OdDbEntityPtr(copy.safeOpenObject())->layer(), nameOf(copyLayer)) << c.what;
  }
}

TEST_F(WblockTest, ObjectsIntoADictionaryFollowTheRuleToo)
{
  // Puts a record holding one string into the named objects dictionary under SETTINGS and gives
  // its id. Source and destination use the same key, which makes the clash.
  auto entry = [](OdDbDatabase* pDb, const wchar_t* value) {
    OdDbDictionaryPtr nod = pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr rec = OdDbXrecord::createObject();
    rec->setFromRbChain(OdResBuf::newRb(1, value));
    return nod->setAt(L"SETTINGS", rec);
  };
  auto valueOf = [](const OdDbObjectId& id) { return narrow(OdDbXrecordPtr(id.safeOpenObject())->rbChain()->getString()); };
  const OdDbObjectId source = entry(src, L"new");
  // The strings play the part the colors play for layers. Ignore leaves "old" under the key,
  // replace puts "new" there, and mangle keeps "old" and files "new" under $0$SETTINGS.
  struct Case
  {
    OdDb::DuplicateRecordCloning drc;
    const wchar_t* nameOfCopy;
    const char* valueOfExisting;
  } cases[] = {{OdDb::kDrcIgnore, L"SETTINGS", "old"},
               {OdDb::kDrcReplace, L"SETTINGS", "new"},
               {OdDb::kDrcMangleName, L"$0$SETTINGS", "old"}};
  for (const Case& c : cases)
  {
    OdDbDatabasePtr dest = newDrawing();
    const OdDbObjectId existing = entry(dest, L"old");
    OdDbIdMappingPtr map = OdDbIdMapping::createObject();
    src->wblockCloneObjects(OdDbObjectIdArray{source}, dest->getNamedObjectsDictionaryId(), *map, c.drc);
    OdDbDictionaryPtr nod = dest->getNamedObjectsDictionaryId().safeOpenObject();
    const OdDbObjectId copy = cloneOf(*map, source);
    // The mapping and the dictionary must name the same object. With ignore, the source is
    // therefore mapped to the entry already there instead of to nothing.
    EXPECT_EQ(nod->getAt(c.nameOfCopy), copy) << narrow(c.nameOfCopy);
    EXPECT_EQ(valueOf(existing), c.valueOfExisting);
    // Ignore is the one rule under which the mapped object shows the destination's value.
    EXPECT_EQ(valueOf(copy), c.drc == OdDb::kDrcIgnore ? "old" : "new");
  }
}

// The layer $0$DOORS loses its prefix on the way and arrives as DOORS. The destination has no
// layer of that name, so there is no clash to settle.
TEST_F(WblockTest, UnmangleGivesBackThePlainName)
{
  const OdDbObjectId mangled = addLayer(src, L"$0$DOORS", 2);
  const OdDbObjectId e = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 5, 0), mangled);
  OdDbDatabasePtr dest = newDrawing();
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  src->wblockCloneObjects(OdDbObjectIdArray{e}, dest->getModelSpaceId(), *map, OdDb::kDrcUnmangleName);
  EXPECT_EQ(narrow(OdDbEntityPtr(cloneOf(*map, e).safeOpenObject())->layer()), "DOORS");
}

TEST_F(WblockTest, ReplacedBlockTakesTheNewContents)
{
  OdDbDatabasePtr dest = newDrawing();
  const OdDbObjectId destDoor = addBlock(dest, L"DOOR");
  // The old contents are a single line, so both its erasure and the count of two afterwards show
  // that the contents were exchanged, not merged.
  const OdDbObjectId old1 = addLine(destDoor, OdGePoint3d(0, 0, 0), OdGePoint3d(9, 9, 0));
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  src->wblockCloneObjects(OdDbObjectIdArray{ref}, dest->getModelSpaceId(), *map, OdDb::kDrcReplace);
  // The block keeps its id and takes the source's entities and origin. References already in the
  // destination would therefore show the new contents.
  EXPECT_EQ(cloneOf(*map, door), destDoor);
  EXPECT_TRUE(old1.isErased());
  EXPECT_EQ(entitiesOf(destDoor).size(), 2u);
  EXPECT_EQ(OdDbBlockTableRecordPtr(destDoor.safeOpenObject())->origin(), OdGePoint3d(1, 1, 0));
  // The cloned reference must point to the replaced block under that same id.
  EXPECT_EQ(OdDbBlockReferencePtr(cloneOf(*map, ref).safeOpenObject())->blockTableRecord(), destDoor);
}

TEST_F(WblockTest, ExtendedDataBringsItsApplication)
{
  // Extended data names its application by a string, not by an id, so a clone that follows ids
  // alone would miss the record. The copy needs the application registered in its own drawing.
  addRegApp(src, L"ACME");
  OdResBufPtr xd = OdResBuf::newRb(1001, L"ACME");
  xd->setNext(OdResBuf::newRb(1000, L"v"));
  OdDbObjectPtr(line.safeOpenObject(OdDb::kForWrite))->setXData(xd);
  OdDbDatabasePtr out = src->wblock(OdDbObjectIdArray{line}, OdGePoint3d());
  EXPECT_TRUE(OdDbSymbolTablePtr(out->getRegAppTableId().safeOpenObject())->has(L"ACME"));
  const OdDbObjectId copy = entitiesOf(out->getModelSpaceId())[0];
  // The first item of the chain carries the application name, so the value is read from the next
  // one.
  EXPECT_EQ(narrow(OdDbObjectPtr(copy.safeOpenObject())->xData(L"ACME")->next()->getString()), "v");
}

TEST_F(WblockTest, WblockOfABlockMakesItsEntitiesTheModelSpace)
{
  // The block's origin becomes the insertion base and its two entities go straight into model
  // space. DOOR itself is not copied as a block, whereas HINGE is, because a reference among those
  // entities needs it.
  OdDbDatabasePtr out = src->wblock(door);
  EXPECT_EQ(out->getINSBASE(), OdGePoint3d(1, 1, 0));
  const OdDbObjectIdArray ents = entitiesOf(out->getModelSpaceId());
  ASSERT_EQ(ents.size(), 2u);
  EXPECT_EQ(OdDbBlockReferencePtr(ents[1].safeOpenObject())->blockTableRecord(), blockNamed(out, L"HINGE"));
  EXPECT_TRUE(blockNamed(out, L"DOOR").isNull());
  // An id of some other kind of record, here a layer, is refused.
  EXPECT_EQ(errorCode([&] { src->wblock(walls); }), eWrongObjectType);
}

TEST_F(WblockTest, WblockOfTheWholeDrawingKeepsEveryRecord)
{
  // Gives paper space an entity and makes FRAME current, so the copy has something to show for
  // both.
  addLine(src->getPaperSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0));
  src->setCLAYER(frame);
  // Unlike a wblock of chosen objects, this one brings UNUSED along although nothing refers to it.
  OdDbDatabasePtr out = src->wblock();
  EXPECT_FALSE(layerNamed(out, L"UNUSED").isNull());
  EXPECT_EQ(layerColor(layerNamed(out, L"UNUSED")), 4);
  EXPECT_FALSE(blockNamed(out, L"HINGE").isNull());
  EXPECT_EQ(entitiesOf(out->getModelSpaceId()).size(), 3u);
  EXPECT_EQ(entitiesOf(out->getPaperSpaceId()).size(), 1u);
  EXPECT_EQ(narrow(nameOf(out->getCLAYER())), "FRAME");
  // The current layer is an id held by the drawing itself and has to be translated like any other
  // reference; the name alone would not show that.
  EXPECT_EQ(out->getCLAYER().database(), out.get());
  OdDbAuditInfo info;
  out->auditDatabase(&info);
  EXPECT_EQ(info.numErrors(), 0) << narrow(info.getLastInfo().strName) << narrow(info.getLastInfo().strValue);
}

TEST_F(WblockTest, InsertMakesTheDrawingABlockAndKeepsTheRecordsThere)
{
  // A base point away from the origin shows that it becomes the origin of the new block.
  src->setINSBASE(OdGePoint3d(4, 4, 0));
  OdDbDatabasePtr dest = newDrawing();
  const OdDbObjectId destWalls = addLayer(dest, L"WALLS", 5);
  const OdDbObjectId destDoor = addBlock(dest, L"DOOR");
  // The destination's DOOR has one line and the source's has two entities, so a count of one later
  // proves which definition was kept.
  addLine(destDoor, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 7));
  // Taken before the insert, to be compared with the count after it.
  const OdUInt32 sourceObjects = src->numObjectIds();

  ScopedEvents events;
  const OdDbObjectId plan = dest->insert(L"PLAN", src, true);
  EXPECT_EQ(events.recorder.events.front(), "beginInsert");
  EXPECT_EQ(events.recorder.events.back(), "endInsert");
  ASSERT_EQ(plan, blockNamed(dest, L"PLAN"));
  OdDbBlockTableRecordPtr block = plan.safeOpenObject();
  EXPECT_EQ(block->origin(), OdGePoint3d(4, 4, 0));
  // These are the model space entities of the source in their order: 0 is the line, 1 the text and
  // 2 the reference.
  const OdDbObjectIdArray ents = entitiesOf(plan);
  ASSERT_EQ(ents.size(), 3u);
  // The clash: this drawing's WALLS and DOOR stay as they are and are used.
  EXPECT_EQ(OdDbEntityPtr(ents[0].safeOpenObject())->layerId(), destWalls);
  EXPECT_EQ(layerColor(destWalls), 5);
  EXPECT_EQ(OdDbBlockReferencePtr(ents[2].safeOpenObject())->blockTableRecord(), destDoor);
  EXPECT_EQ(entitiesOf(destDoor).size(), 1u);
  // The records this drawing lacked came along, used or not.
  EXPECT_FALSE(layerNamed(dest, L"FRAME").isNull());
  EXPECT_FALSE(layerNamed(dest, L"UNUSED").isNull());
  EXPECT_FALSE(blockNamed(dest, L"HINGE").isNull());
  OdDbAuditInfo info;
  dest->auditDatabase(&info);
  EXPECT_EQ(info.numErrors(), 0);
  // The source is unchanged.
  EXPECT_EQ(src->numObjectIds(), sourceObjects);
  EXPECT_EQ(entitiesOf(model).size(), 3u);

  // These calls run after the successful insert, so PLAN is already taken. The cases about the
  // source use the free name OTHER, so that the name cannot be the cause of the error.
  struct Case
  {
    const char* what;
    const wchar_t* name;
    OdDbDatabase* source;
    OdResult expected;
  } cases[] = {
      {"name in use", L"PLAN", src.get(), eDuplicateRecordName},
      {"no source", L"OTHER", nullptr, eNullObjectPointer},
      {"itself", L"OTHER", dest.get(), eSelfReference},
      {"bad name", L"A<B", src.get(), eInvalidSymTableRecName},
      {"anonymous name", L"*U", src.get(), eInvalidSymTableRecName},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorCode([&] { dest->insert(c.name, c.source, true); }), c.expected) << c.what;
}

TEST_F(WblockTest, UndoOfAnInsertTakesTheBlockAndRecordsOut)
{
  OdDbDatabasePtr dest = newDrawing();
  // The record is opened after the drawing is set up, so the undo takes back the insert and not
  // the default contents.
  dest->startUndoRecord();
  const OdDbObjectId plan = dest->insert(L"PLAN", src);
  const OdDbObjectId frameCopy = layerNamed(dest, L"FRAME");
  ASSERT_FALSE(frameCopy.isNull());
  dest->startUndoRecord();
  dest->undo();
  // Both the block and a layer that came with it must go; undoing the block alone would leave
  // records nobody asked for.
  EXPECT_TRUE(blockNamed(dest, L"PLAN").isNull());
  EXPECT_TRUE(layerNamed(dest, L"FRAME").isNull());
  EXPECT_TRUE(plan.isErased());
  dest->redo();
  // Redo restores the block under the id it had before, so ids kept by a caller become valid
  // again, and its three entities return with it.
  EXPECT_EQ(blockNamed(dest, L"PLAN"), plan);
  EXPECT_EQ(entitiesOf(plan).size(), 3u);
}
