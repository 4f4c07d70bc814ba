// The audit: a sound drawing has nothing to report; each damaged drawing
// (one fault each) gives one clear finding, is repaired when asked, and is
// consistent afterwards.
#include "CloneTestUtil.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/DbMText.h>
#include <kit/DbMemoryFiler.h>

#include <functional>

namespace
{
// Keeps every finding, as the host's report does.
class RecordingAuditInfo : public OdDbAuditInfo
{
public:
  // Holds one line per finding, built as name, value, default and validation. The bad name fault
  // gives a line with: Name "BAD<NAME>" should be BAD_NAME_ in it, so a test can search for any
  // part.
  std::vector<std::string> errors;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    // The base gets the finding too, so whatever it does with one goes on as it would without this
    // override.
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
    errors.push_back(narrow(name) + ": " + narrow(value) + " should be " + narrow(defaultValue) + " (" +
                     narrow(validation) + ")");
  }
};

struct AuditRun
{
  // Taken from the counters of the audit info, while lines comes from the calls of printError. The
  // fault test expects 1 from both, so a finding counted but not printed, or printed but not
  // counted, shows up.
  int errors, fixes;
  std::vector<std::string> lines;
};

// Each run has an info of its own, so counts and lines of an earlier look never add to those of a
// later one. With fix false the audit only reports.
AuditRun audit(OdDbDatabase* pDb, bool fix)
{
  RecordingAuditInfo info;
  info.setFixErrors(fix);
  pDb->auditDatabase(&info);
  return AuditRun{info.numErrors(), info.numFixes(), info.errors};
}

// Gives a record a name its setter would refuse, as a damaged file can.
void setRawName(const OdDbObjectId& recordId, const OdString& name)
{
  // The record is written out as DXF groups, these are copied one by one into a second filer with
  // the name replaced, and the record reads itself back from there. That way the name never passes
  // through setName.
  OdDbObjectPtr record = recordId.safeOpenObject(OdDb::kForWrite);
  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(recordId.database(), OdDb::kUndoFiler);
  record->dxfOut(out);
  // Writing left the filer at its end; reading has to start again from the first item.
  out->rewind();
  OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(recordId.database(), OdDb::kUndoFiler);
  const OdUInt32 n = out->numItems();
  for (OdUInt32 i = 0; i < n; ++i)
  {
    // nextItem gives the group code of the item to handle. Every group 2 is replaced, so this
    // suits only records that use that group for nothing but their name.
    if (out->nextItem() == 2)
      in->wrString(2, name);
    else
      out->copyItem(in);
  }
  in->rewind();
  // A failed ASSERT leaves only this function, not the test that called it, and needs a function
  // that returns void.
  ASSERT_EQ(record->dxfIn(in), eOk);
}

// The object is erased directly, without telling whatever refers to it. The faults below rely on
// that: the references left behind are the damage.
void erase(const OdDbObjectId& id) { ASSERT_EQ(OdDbObjectPtr(id.safeOpenObject(OdDb::kForWrite))->erase(), eOk); }

// Joins the findings for the message of a failed check, one on each line; no findings give an
// empty string.
std::string joined(const std::vector<std::string>& lines)
{
  std::string s;
  for (const std::string& l : lines)
    s += l + "\n";
  return s;
}

// A drawing with a bit of everything, sound.
OdDbDatabasePtr soundDrawing()
{
  OdDbDatabasePtr db = newDrawing();
  // Records are made before the entities, since each entity below takes the id of its layer, style
  // or block.
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId dashed = addLinetype(db, L"DASHED");
  const OdDbObjectId walls = addLayer(db, L"WALLS", 1, dashed);
  const OdDbObjectId notes = addTextStyle(db, L"NOTES");
  const OdDbObjectId door = addBlock(db, L"DOOR");
  // A line inside the block definition, so the audit has an entity to visit outside model space.
  addLine(door, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), walls);
  const OdDbObjectId line = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), walls);
  addText(model, L"t", notes);
  // The attribute belongs to the reference and is not listed by model space, so the audit counts
  // it apart.
  addReference(model, door, OdGePoint3d(1, 1, 0), {{L"A", L"1"}});
  OdDbMTextPtr mt = OdDbMText::createObject();
  mt->setDatabaseDefaults(db);
  OdDbBlockTableRecordPtr(model.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(mt);
  mt = nullptr;
  OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
  pl->setDatabaseDefaults(db);
  for (int i = 0; i < 2; ++i)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(i, 0, 0));
    // The vertices go in while the polyline is not yet in the drawing; appending the polyline
    // further down brings them along. They are owned by it and count as entities of their own.
    pl->appendVertex(v);
  }
  OdDbBlockTableRecordPtr(model.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(pl);
  pl = nullptr;
  OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
  e->createExtensionDictionary();
  // The dictionary hangs on the line and the record on the dictionary, which gives the audit a
  // chain of owners two steps deep. Neither is an entity, so the entity count stays as it is.
  OdDbDictionaryPtr(e->extensionDictionary().safeOpenObject(OdDb::kForWrite))->setAt(L"X", OdDbXrecord::createObject());
  return db;
}
}

TEST(DbAuditTest, SoundDrawingHasNothingToReport)
{
  OdDbDatabasePtr db = soundDrawing();
  RecordingAuditInfo info;
  // Fixing is on, so that zero fixes means nothing was touched although the audit was allowed to.
  info.setFixErrors(true);
  db->auditDatabase(&info);
  EXPECT_EQ(info.numErrors(), 0) << joined(info.errors);
  EXPECT_EQ(info.numFixes(), 0);
  // The five in model space are the line, the text, the reference, the multiline text and the
  // polyline: 5 + 1 + 1 + 2 = 9. Whoever adds an entity to soundDrawing has to change this number.
  EXPECT_EQ(info.numEntities(), 9); // 5 in model space, the attribute, the block's line, 2 vertices
  EXPECT_EQ(info.database(), db.get());
  EXPECT_EQ(narrow(info.getLastInfo().strName), "0 errors found, 0 fixed");

  // A record just made, audited alone.
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(db->getLayerZeroId().safeOpenObject());
  // This goes through the audit of the record itself, not through the walk over the drawing.
  RecordingAuditInfo single;
  layer->audit(&single);
  EXPECT_EQ(single.numErrors(), 0);
  EXPECT_EQ(errorCode([&] { db->auditDatabase(nullptr); }), eInvalidInput);

  // Bare tables only (as an old file has them), an entity without its defaults applied.
  OdDbDatabasePtr bare = OdDbDatabase::createObject();
  // Unlike newDrawing, this leaves out createStandardObjects, so the drawing has its tables but
  // not the objects that call would add.
  bare->createDefaultSymbolTables();
  OdDbBlockTableRecordPtr(bare->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(OdDbLine::createObject());
  // Counted after the line is in, so any id that the audit or the purge creates would make the
  // last check fail.
  const OdUInt32 objects = bare->numObjectIds();
  RecordingAuditInfo plain;
  plain.setFixErrors(true);
  bare->auditDatabase(&plain);
  EXPECT_EQ(plain.numErrors(), 0) << joined(plain.errors);
  EXPECT_EQ(plain.numEntities(), 1);
  // Neither the audit nor a purge adds anything to it.
  OdDbObjectIdArray ids{bare->getLayerZeroId()};
  bare->purge(ids);
  EXPECT_EQ(bare->numObjectIds(), objects);
}

namespace
{
// One row of the table below. The damage is done to a new sound drawing, and the function it
// returns is kept until the repairing audit has run.
struct Fault
{
  // Put into the trace of the test, so a failed check tells which row it belongs to.
  const char* what;
  // Damages the drawing; returns the check of the repaired state.
  std::function<std::function<void()>(OdDbDatabase*)> damage;
  const char* finding; // a part of the report line
};
// Each fault of the audit: how a sound drawing gets it and what repairs it.
const Fault kFaults[] = {
    {"entity on an erased layer",
     [](OdDbDatabase* db) {
       // The order matters in this and the similar rows: the record is made, then used, and erased
       // last, so that the entity is left pointing at it.
       const OdDbObjectId l = addLayer(db, L"GONE", 1);
       const OdDbObjectId e = addLine(db->getModelSpaceId(), OdGePoint3d(), OdGePoint3d(1, 0, 0), l);
       erase(l);
       // The check runs after this function has returned, so it captures ids and the drawing
       // pointer by value. The pointer stays good because the test holds the drawing until the end
       // of its loop step.
       return [=] { EXPECT_EQ(OdDbEntityPtr(e.safeOpenObject())->layerId(), db->getLayerZeroId()); };
     },
     "AcDbLine("},
    {"entity whose layer is a line type",
     [](OdDbDatabase* db) {
       const OdDbObjectId e = addLine(db->getModelSpaceId(), OdGePoint3d(), OdGePoint3d(1, 0, 0));
       // setLayer takes the id although it belongs to a line type, so the wrong kind of record
       // gets as far as the audit.
       OdDbEntityPtr(e.safeOpenObject(OdDb::kForWrite))->setLayer(addLinetype(db, L"LT"));
       return [=] { EXPECT_EQ(OdDbEntityPtr(e.safeOpenObject())->layerId(), db->getLayerZeroId()); };
     },
     "should be 0 (layer is a layer of the drawing)"},
    {"entity with an erased line type",
     [](OdDbDatabase* db) {
       const OdDbObjectId lt = addLinetype(db, L"GONE");
       const OdDbObjectId e = addLine(db->getModelSpaceId(), OdGePoint3d(), OdGePoint3d(1, 0, 0));
       OdDbEntityPtr(e.safeOpenObject(OdDb::kForWrite))->setLinetype(lt);
       erase(lt);
       // An entity falls back to ByLayer, while a layer with the same fault falls back to
       // Continuous, as a later row checks.
       return [=] { EXPECT_EQ(OdDbEntityPtr(e.safeOpenObject())->linetypeId(), db->getLinetypeByLayerId()); };
     },
     "should be ByLayer"},
    {"text with an erased style",
     [](OdDbDatabase* db) {
       const OdDbObjectId st = addTextStyle(db, L"GONE");
       const OdDbObjectId t = addText(db->getModelSpaceId(), L"x", st);
       erase(st);
       return [=] { EXPECT_EQ(OdDbTextPtr(t.safeOpenObject())->textStyle(), db->getTextStyleStandardId()); };
     },
     "should be Standard (style is a text style of the drawing)"},
    {"reference of an erased block",
     [](OdDbDatabase* db) {
       const OdDbObjectId b = addBlock(db, L"GONE");
       const OdDbObjectId r = addReference(db->getModelSpaceId(), b, OdGePoint3d());
       erase(b);
       // Nothing tells what the reference once showed, so the repair erases the reference itself.
       // The next row differs: there the name is known and the reference is kept.
       return [=] { EXPECT_TRUE(r.isErased()); };
     },
     "AcDbBlockReference("},
    {"reference of a block the drawing lacks",
     [](OdDbDatabase* db) {
       // As a file leaves it: the block's name without the block.
       const OdDbObjectId b = addBlock(db, L"PRESENT");
       const OdDbObjectId r = addReference(db->getModelSpaceId(), b, OdGePoint3d(1, 2, 0));
       // The file form carries the block by its name in group 2, which lets the loop below swap in
       // a name that no block has.
       OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
       OdDbObjectPtr(r.safeOpenObject())->dxfOut(out);
       out->rewind();
       OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
       for (OdUInt32 i = 0, n = out->numItems(); i < n; ++i)
         if (out->nextItem() == 2)
           in->wrString(2, L"ABSENT");
         else
           out->copyItem(in);
       in->rewind();
       OdDbBlockReferencePtr copy = OdDbBlockReference::createObject();
       // EXPECT and not ASSERT, because this function returns a value and ASSERT can only leave a
       // function that returns void.
       EXPECT_EQ(copy->dxfIn(in), eOk);
       const OdDbObjectId id =
           OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(copy);
       copy = nullptr;
       return [=] {
         OdDbBlockReferencePtr ref = id.safeOpenObject();
         // The reference survives with its position, and the repair adds an empty block under the
         // missing name for it to point at.
         EXPECT_FALSE(ref->isErased());
         EXPECT_EQ(narrow(nameOf(ref->blockTableRecord())), "ABSENT");
         EXPECT_EQ(ref->position(), OdGePoint3d(1, 2, 0));
       };
     },
     "should be Empty block ABSENT"},
    {"record its table does not list",
     [](OdDbDatabase* db) {
       OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
       layer->setName(L"LOOSE");
       // The record gets the table as its owner, but the table is never asked to add it. So the
       // link exists in one direction only.
       db->addOdDbObject(layer, db->getLayerTableId());
       layer = nullptr;
       return [=] { EXPECT_TRUE(OdDbSymbolTablePtr(db->getLayerTableId().safeOpenObject())->has(L"LOOSE")); };
     },
     "AcDbLayerTableRecord("},
    {"layer with an erased line type",
     [](OdDbDatabase* db) {
       const OdDbObjectId lt = addLinetype(db, L"GONE");
       const OdDbObjectId l = addLayer(db, L"L", 1, lt);
       erase(lt);
       return [=] {
         EXPECT_EQ(OdDbLayerTableRecordPtr(l.safeOpenObject())->linetypeObjectId(), db->getLinetypeContinuousId());
       };
     },
     "should be Continuous"},
    {"record with a bad name",
     [](OdDbDatabase* db) {
       const OdDbObjectId l = addLayer(db, L"GOOD", 1);
       setRawName(l, L"BAD<NAME>");
       // Each forbidden character becomes one underscore, so BAD<NAME> turns into BAD_NAME_ and
       // keeps its length.
       return [=] { EXPECT_EQ(narrow(nameOf(l)), "BAD_NAME_"); };
     },
     "Name \"BAD<NAME>\" should be BAD_NAME_"},
    {"two records of one name",
     [](OdDbDatabase* db) {
       addLayer(db, L"TWIN", 1);
       const OdDbObjectId second = addLayer(db, L"OTHER", 2);
       // Names are compared without regard to case, so twin clashes with TWIN. The later record is
       // renamed and keeps its own spelling, which gives twin$1.
       setRawName(second, L"twin");
       return [=] { EXPECT_EQ(narrow(nameOf(second)), "twin$1"); };
     },
     "should be twin$1 (name is unique in its table)"},
    {"dictionary entry of an erased object",
     [](OdDbDatabase* db) {
       OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
       // A dictionary of its own, so that after the repair the number of entries must be exactly
       // zero.
       const OdDbObjectId dictId = nod->setAt(L"MINE", OdDbDictionary::createObject());
       nod = nullptr;
       OdDbDictionaryPtr dict = dictId.safeOpenObject(OdDb::kForWrite);
       const OdDbObjectId rec = dict->setAt(L"ENTRY", OdDbXrecord::createObject());
       dict = nullptr;
       erase(rec);
       return [=] {
         OdDbObjectId gone = rec;
         OdDbDictionaryPtr d = dictId.safeOpenObject();
         EXPECT_FALSE(d->has(gone));
         EXPECT_EQ(d->numEntries(), 0u);
       };
     },
     "Entry \"ENTRY\""},
    {"current layer erased",
     [](OdDbDatabase* db) {
       const OdDbObjectId l = addLayer(db, L"NOW", 1);
       // The layer has to become current while it still exists; erasing it afterwards leaves the
       // header variable pointing at it.
       db->setCLAYER(l);
       erase(l);
       return [=] { EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId()); };
     },
     "$CLAYER: "},
    {"entity its block does not list",
     [](OdDbDatabase* db) {
       OdDbLinePtr line = OdDbLine::createObject();
       line->setDatabaseDefaults(db);
       // Model space is set as the owner, but the line is not appended to it, so the block does
       // not list it.
       const OdDbObjectId e = db->addOdDbObject(line, db->getModelSpaceId());
       line = nullptr;
       return [=] {
         const OdDbObjectIdArray ids = entitiesOf(db->getModelSpaceId());
         // Exactly one: the repair must list the line, and must not list it twice.
         EXPECT_EQ(std::count(ids.begin(), ids.end(), e), 1);
       };
     },
     "does not list it"},
    {"entity whose owner is missing",
     [](OdDbDatabase* db) {
       OdDbLinePtr line = OdDbLine::createObject();
       line->setDatabaseDefaults(db);
       // Asks for an id for a handle that no object in this drawing has, with true to create it.
       // The line then has an owner id with nothing behind it.
       const OdDbObjectId nowhere = db->getOdDbObjectId(OdDbHandle(0xFFFFFF), true);
       const OdDbObjectId e = db->addOdDbObject(line, nowhere);
       line = nullptr;
       return [=] {
         EXPECT_EQ(OdDbEntityPtr(e.safeOpenObject())->ownerId(), db->getModelSpaceId());
         const OdDbObjectIdArray ids = entitiesOf(db->getModelSpaceId());
         EXPECT_EQ(std::count(ids.begin(), ids.end(), e), 1);
       };
     },
     "(missing) should be Moved to model space"},
    {"vertex whose polyline is missing",
     [](OdDbDatabase* db) {
       OdDb2dVertexPtr v = OdDb2dVertex::createObject();
       const OdDbObjectId x = db->addOdDbObject(v, db->getOdDbObjectId(OdDbHandle(0xFFFFFE), true));
       v = nullptr;
       // A line without its owner can move to model space, but a vertex means nothing outside a
       // polyline, so it is erased.
       return [=] { EXPECT_TRUE(x.isErased()); };
     },
     "should be Erased"},
    {"object without owner",
     [](OdDbDatabase* db) {
       // No owner is given and no dictionary lists the record, so nothing can claim it and the
       // repair erases it.
       const OdDbObjectId x = db->addOdDbObject(OdDbXrecord::createObject());
       return [=] { EXPECT_TRUE(x.isErased()); };
     },
     "AcDbXrecord("},
    {"object a dictionary lists, its owner link lost",
     [](OdDbDatabase* db) {
       OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
       const OdDbObjectId x = nod->setAt(L"KEPT", OdDbXrecord::createObject());
       nod = nullptr;
       // Only the link from the record to its owner is cut; the entry in the dictionary stays and
       // tells the repair where the record belongs.
       OdDbObjectPtr(x.safeOpenObject(OdDb::kForWrite))->setOwnerId(OdDbObjectId());
       return [=] {
         // Stops here on failure, so that the next line does not open an erased object.
         ASSERT_FALSE(x.isErased()) << "what a dictionary lists is kept";
         EXPECT_EQ(OdDbObjectPtr(x.safeOpenObject())->ownerId(), db->getNamedObjectsDictionaryId());
       };
     },
     "should be Owned by the dictionary that lists it"},
};
} // namespace

TEST(DbAuditTest, EachFaultIsReportedRepairedAndGone)
{
  for (const Fault& f : kFaults)
  {
    SCOPED_TRACE(f.what);
    // Every row starts from a new sound drawing, so faults cannot add up and exactly one finding
    // is right for each.
    OdDbDatabasePtr db = soundDrawing();
    const std::function<void()> repaired = f.damage(db);

    const AuditRun look = audit(db, false);
    EXPECT_EQ(look.errors, 1) << joined(look.lines);
    EXPECT_EQ(look.fixes, 0);
    // Has to be an ASSERT, since the next check reads the first line. If it fails, the test ends
    // and the remaining rows are not run.
    ASSERT_EQ(look.lines.size(), 1u);
    EXPECT_NE(look.lines[0].find(f.finding), std::string::npos) << look.lines[0];
    // Looking changes nothing.
    EXPECT_EQ(audit(db, false).errors, 1);

    // The repairing run still counts the error it fixes, so one error and one fix are expected,
    // not zero errors.
    const AuditRun fix = audit(db, true);
    EXPECT_EQ(fix.errors, 1) << joined(fix.lines);
    EXPECT_EQ(fix.fixes, 1) << joined(fix.lines);
    repaired();
    // Shows that the repair is complete and caused no new finding, for instance by erasing
    // something another object still refers to.
    const AuditRun after = audit(db, false);
    EXPECT_EQ(after.errors, 0) << joined(after.lines);
  }
}
