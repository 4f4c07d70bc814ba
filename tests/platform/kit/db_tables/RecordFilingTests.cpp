// Every record kind through the memory filer: the whole state for undo and
// copies, and the groups of files with their subclass markers.
#include "../values/ErrorCode.h"
#include "TablesTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace
{
// Makes a record in the database with fields away from their defaults.
struct RecordKind
{
  // Names the kind in SCOPED_TRACE, so a failure inside a loop over the table tells which record
  // class it came from.
  const char* label;
  // The subclass marker expected second in a file record, right after the one shared by all symbol
  // table records.
  const wchar_t* marker;
  // Adds the filled record to the given drawing and returns its id. The record names are fixed, so
  // each caller passes a fresh drawing.
  std::function<OdDbObjectId(OdDbDatabase*)> make;
};

// Takes the base record pointer, so the smart pointers of all the record classes below can be
// passed to one function.
OdDbObjectId addTo(const OdDbObjectId& table, OdDbSymbolTableRecord* p, const wchar_t* name)
{
  return addRecord(table, p, name);
}

// The order matters: tests below pick the layer as [0], the dimension style as [3] and the
// viewport as [6]. Put new kinds at the end, or change those indexes too.
const RecordKind kKinds[] = {
  {"layer", L"AcDbLayerTableRecord",
   [](OdDbDatabase* db) {
     OdDbLayerTableRecordPtr p = OdDbLayerTableRecord::createObject();
     OdCmColor c;
     // Three different components, so that a swapped pair would show. The layer test below checks
     // red 10 and green 200 after the trip through a file.
     c.setRGB(10, 200, 30);
     p->setColor(c);
     // By-block rather than continuous, because continuous is what a layer without any line type
     // falls back to. A lost line type would otherwise look like a kept one.
     p->setLinetypeObjectId(db->getLinetypeByBlockId());
     p->setLineWeight(OdDb::kLnWt035);
     p->setIsOff(true);
     p->setIsFrozen(true);
     p->setVPDFLT(true);
     p->setIsLocked(true);
     p->setIsPlottable(false);
     p->setTransparency(OdCmTransparency(OdUInt8(127)));
     p->setDescription(L"outer walls");
     // The layer table's id stands in for a plot style. The tests compare only whether the id
     // comes back, not what it points at.
     p->setPlotStyleName(db->getLayerTableId());
     return addTo(db->getLayerTableId(), p, L"Walls");
   }},
  {"line type", L"AcDbLinetypeTableRecord",
   [](OdDbDatabase* db) {
     OdDbLinetypeTableRecordPtr p = OdDbLinetypeTableRecord::createObject();
     p->setComments(L"Gas line ---- GAS ----");
     // The sum is 1.2000000000000002 as a double, not 1.2, so a filer that rounds to a few digits
     // fails the comparison. It is also the pattern's full length: 0.5 + 0.2 + 0.5.
     p->setPatternLength(1.1 + 0.1);
     // The count goes first, since the setters below address dashes 0 to 2 by index.
     p->setNumDashes(3);
     p->setDashLengthAt(0, 0.5);
     p->setDashLengthAt(1, -0.2);
     // Dash 1 carries a text and dash 2 a shape number, so both kinds of embedded figure are
     // filed, while dash 0 stays a plain stroke.
     p->setTextAt(1, L"GAS");
     p->setShapeStyleAt(1, db->getTextStyleStandardId());
     p->setShapeScaleAt(1, 0.1);
     p->setShapeRotationAt(1, 0.25);
     p->setShapeOffsetAt(1, OdGeVector2d(-0.1, -0.05));
     p->setShapeIsUcsOrientedAt(1, true);
     p->setDashLengthAt(2, -0.5);
     p->setShapeNumberAt(2, 132);
     p->setShapeStyleAt(2, db->getTextStyleStandardId());
     p->setShapeIsUprightAt(2, true);
     return addTo(db->getLinetypeTableId(), p, L"GAS_LINE");
   }},
  {"text style", L"AcDbTextStyleTableRecord",
   [](OdDbDatabase* db) {
     OdDbTextStyleTableRecordPtr p = OdDbTextStyleTableRecord::createObject();
     p->setFileName(L"romans.shx");
     p->setBigFontFileName(L"bigfont.shx");
     p->setTextSize(2.5);
     p->setXScale(0.8);
     p->setObliquingAngle(0.2);
     p->setPriorSize(3.5);
     p->setIsVertical(true);
     p->setIsBackwards(true);
     p->setIsUpsideDown(true);
     // The typeface is kept as extended data under ACAD rather than in a group of its own, so this
     // line also makes the text style carry xdata through each trip.
     p->setFont(L"Sans", true, false, 1, 34);
     return addTo(db->getTextStyleTableId(), p, L"Notes");
   }},
  {"dimension style", L"AcDbDimStyleTableRecord",
   [](OdDbDatabase* db) {
     OdDbDimStyleTableRecordPtr p = OdDbDimStyleTableRecord::createObject();
     p->setDimscale(2.0);
     p->setDimasz(0.25);
     p->setDimtxt(3.5);
     p->setDimtad(1);
     p->setDimalt(true);
     p->setDimlunit(4);
     p->setDimpost(L"<> mm");
     p->setDimtxsty(db->getTextStyleStandardId());
     // Model space is simply a block record at hand in a new drawing. The test needs an id that is
     // not null, not a real arrowhead.
     p->setDimldrblk(db->getModelSpaceId());
     p->setDimtih(false);
     // These three differ from their defaults of 0, 0 and a quarter of a half turn. At the
     // defaults a file record would leave them out and nothing would be tested.
     p->setDimtfill(2);
     p->setDimtfillclr(1);
     // Set in radians, while files hold the angle in degrees, so 1.0 is written as about 57.3 and
     // has to be converted back.
     p->setDimjogang(1.0);
     return addTo(db->getDimStyleTableId(), p, L"ISO-25");
   }},
  {"view", L"AcDbViewTableRecord",
   [](OdDbDatabase* db) {
     OdDbViewTableRecordPtr p = OdDbViewTableRecord::createObject();
     p->setCenterPoint(OdGePoint2d(10.5, -3.25));
     p->setHeight(40.0);
     p->setWidth(60.0);
     p->setTarget(OdGePoint3d(1, 2, 3));
     p->setViewDirection(OdGeVector3d(1, -1, 1));
     p->setViewTwist(0.3);
     p->setLensLength(35.0);
     p->setFrontClipDistance(1.5);
     p->setBackClipDistance(-2.5);
     p->setViewMode(7);
     p->setRenderMode(2);
     p->setUcs(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
     p->setElevation(2.0);
     p->setIsPaperspaceView(true);
     p->setCategoryName(L"Details");
     return addTo(db->getViewTableId(), p, L"North");
   }},
  {"coordinate system", L"AcDbUCSTableRecord",
   [](OdDbDatabase* db) {
     OdDbUCSTableRecordPtr p = OdDbUCSTableRecord::createObject();
     p->setOrigin(OdGePoint3d(100, 200, 5));
     // The axes are perpendicular unit vectors and neither is the world axis of the same name, so
     // a record that fell back to the world system would differ.
     p->setXAxis(OdGeVector3d(0, 1, 0));
     p->setYAxis(OdGeVector3d(0, 0, 1));
     p->setElevation(-1.0);
     return addTo(db->getUCSTableId(), p, L"Facade");
   }},
  {"viewport", L"AcDbViewportTableRecord",
   [](OdDbDatabase* db) {
     OdDbViewportTableRecordPtr p = OdDbViewportTableRecord::createObject();
     p->setLowerLeftCorner(OdGePoint2d(0.5, 0.0));
     p->setUpperRightCorner(OdGePoint2d(1.0, 0.5));
     p->setCenterPoint(OdGePoint2d(3079.34, 2184.17));
     p->setHeight(5322.37);
     // The width is deliberately no round multiple of the height: it comes to about 6727.576, a
     // ratio of about 1.264019. Files carry that ratio instead of the width, so the reader has to
     // work the width out again.
     p->setWidth(5322.37 * 1.264 + 0.1);
     p->setViewDirection(OdGeVector3d(0, 0, 2));
     p->setTarget(OdGePoint3d(1, 1, 0));
     p->setViewTwist(0.1);
     p->setSnapEnabled(true);
     p->setSnapBase(OdGePoint2d(1, 2));
     p->setSnapIncrements(OdGeVector2d(0.25, 0.5));
     p->setSnapAngle(0.5);
     p->setIsometricSnapEnabled(true);
     p->setSnapPair(2);
     p->setGridEnabled(true);
     p->setGridIncrements(OdGeVector2d(10, 20));
     p->setCircleSides(500);
     p->setFastZoomsEnabled(false);
     p->setIconEnabled(false);
     p->setUcsPerViewport(false);
     // A new drawing already has a viewport of this name. The viewport table lets several records
     // share it, so this add is not refused as a duplicate.
     return addTo(db->getViewportTableId(), p, L"*Active");
   }},
  {"application", L"AcDbRegAppTableRecord",
   [](OdDbDatabase* db) {
     OdDbRegAppTableRecordPtr p = OdDbRegAppTableRecord::createObject();
     // The kind has little besides its name and flags to file. The bar in the name already makes
     // the record dependent, and the flag is set as well.
     p->setIsDependent(true);
     return addTo(db->getRegAppTableId(), p, L"Plan|APP");
   }},
  {"block", L"AcDbBlockTableRecord",
   [](OdDbDatabase* db) {
     OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::createObject();
     p->setOrigin(OdGePoint3d(1, 2, 3));
     p->setComments(L"A door");
     p->setPathName(L"doors.dxf");
     p->setHasAttributeDefinitions(true);
     p->setLayoutId(db->getLayerTableId());
     p->setBlockInsertUnits(4);
     p->setExplodable(false);
     p->setBlockScaling(true);
     OdBinaryData preview;
     // The values wrap at 256: i = 36 gives 252 and i = 37 gives 259, stored as 3. The preview
     // thus holds bytes from the whole range, zero included, and a filer that treats it as text
     // would damage it.
     for (int i = 0; i < 300; ++i)
       preview.push_back(OdUInt8(i * 7));
     p->setPreviewIcon(preview);
     // The block joins the drawing before the entities are appended, so that they go into a record
     // that already has a database. The id is kept until they are in.
     const OdDbObjectId id = addTo(db->getBlockTableId(), p, L"Door");
     p->appendOdDbEntity(TablesTestEntity::createObject());
     p->appendOdDbEntity(TablesTestEntity::createObject());
     return id;
   }},
};

// A new record of the class, read from what the record filed.
OdDbObjectPtr readBack(const OdDbObjectId& id, OdDb::FilerType type, OdResult& res)
{
  OdDbObjectPtr original = id.safeOpenObject();
  // One filer serves both ways. Its type decides which form of the record is written and how dxfIn
  // then reads it, and its database is where names and ids can be looked up.
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(id.database(), type);
  original->dxfOut(filer);
  // Writing leaves the filer at its end. Without the rewind dxfIn would find nothing to read.
  filer->rewind();
  // Created from the run-time class, so one function serves every kind. The new object belongs to
  // no database.
  OdDbObjectPtr copy = OdDbObject::cast(original->isA()->create().get());
  // The copy is returned even when reading fails, so callers check res before they look at it.
  res = copy->dxfIn(filer);
  return copy;
}
}

// Compares records as filed text instead of field by field, so a field added to a class is covered
// as soon as it is filed and its maker above sets it.
TEST(DbRecordFiling, WholeStateComesBackEqual)
{
  for (const RecordKind& k : kKinds)
  {
    SCOPED_TRACE(k.label);
    // A new drawing for each kind, so that records made for one kind cannot influence the next.
    OdDbDatabasePtr db = newDrawing();
    const OdDbObjectId id = k.make(db);
    // Filed before the trip, as the reference for both the copy and the fresh record below.
    const std::string original = filedAs(id.safeOpenObject(), OdDb::kUndoFiler, db);
    OdResult res = eOk;
    OdDbObjectPtr copy = readBack(id, OdDb::kUndoFiler, res);
    ASSERT_EQ(res, eOk);
    EXPECT_EQ(filedAs(copy, OdDb::kUndoFiler, db), original);
    // A clone takes the same fields.
    OdDbObjectPtr cloned = OdDbObject::cast(id.safeOpenObject()->clone().get());
    // The clone is compared in the copy form, with the original filed in the same form. The undo
    // text kept above would not be a fair match for it.
    EXPECT_EQ(filedAs(cloned, OdDb::kCopyFiler, db), filedAs(id.safeOpenObject(), OdDb::kCopyFiler, db));
    EXPECT_FALSE(cloned->isDBRO());
    // A fresh record of the class differs: the fields did travel.
    OdDbObjectPtr fresh = OdDbObject::cast(copy->isA()->create().get());
    EXPECT_NE(filedAs(fresh, OdDb::kUndoFiler, db), original);
  }
}

// Walks the raw groups of a file record and checks what identifies it: the two markers, the name,
// the handle and the owner.
TEST(DbRecordFiling, FilesCarryTheMarkersAndTheName)
{
  for (const RecordKind& k : kKinds)
  {
    SCOPED_TRACE(k.label);
    OdDbDatabasePtr db = newDrawing();
    const OdDbObjectId id = k.make(db);
    OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
    id.safeOpenObject()->dxfOut(filer);
    filer->rewind();
    std::vector<OdString> markers;
    OdString name;
    bool handle = false, owner = false;
    // nextItem moves on and returns the group code; values not asked for are skipped. Only the
    // first group 2 is taken as the name, as a later one may hold something else. Group 330 may
    // come more than once, so one match with the owner is enough.
    while (!filer->atEndOfObject())
    {
      const int code = filer->nextItem();
      if (code == 100)
        markers.push_back(filer->rdString());
      else if (code == 2 && name.isEmpty())
        name = filer->rdString();
      else if (code == 5)
        handle = filer->rdHandle() == id.getHandle();
      else if (code == 330)
        owner = owner || filer->rdObjectId() == id.safeOpenObject()->ownerId();
    }
    // An assertion, not an expectation, because the next lines index both elements. Exactly two
    // also means that no class writes its marker twice.
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0], OdString(L"AcDbSymbolTableRecord"));
    EXPECT_EQ(markers[1], OdString(k.marker));
    EXPECT_EQ(name, OdDbSymbolTableRecordPtr(id.safeOpenObject())->getName());
    EXPECT_TRUE(handle);
    EXPECT_TRUE(owner);
  }
}

// Reads a file record into a new object, then writes original and copy in the bag form and
// compares the two group lists exactly.
TEST(DbRecordFiling, FileGroupsComeBackTheSame)
{
  for (const RecordKind& k : kKinds)
  {
    SCOPED_TRACE(k.label);
    OdDbDatabasePtr db = newDrawing();
    const OdDbObjectId id = k.make(db);
    OdResult res = eOk;
    OdDbObjectPtr copy = readBack(id, OdDb::kFileFiler, res);
    ASSERT_EQ(res, eOk);
    // Copies are not in the database: compare the groups apart from the handle.
    OdDbDxfMemoryFilerPtr a = OdDbDxfMemoryFiler::createObject(db, OdDb::kBagFiler);
    OdDbDxfMemoryFilerPtr b = OdDbDxfMemoryFiler::createObject(db, OdDb::kBagFiler);
    id.safeOpenObject()->dxfOut(a);
    copy->dxfOut(b);
    // The original is in the database and may begin with its handle in group 5, which the copy
    // does not have. That group is stepped over before the rest is gathered.
    a->rewind();
    if (a->currentGroupCode() == 5)
      a->nextItem();
    OdDbDxfMemoryFilerPtr rest = OdDbDxfMemoryFiler::createObject(db, OdDb::kBagFiler);
    // nextItem has to come before copyItem, which passes on the group the filer stands at. At the
    // end rest holds the groups of a without the leading handle.
    while (!a->atEndOfObject())
    {
      a->nextItem();
      a->copyItem(rest);
    }
    EXPECT_EQ(rest->data(), b->data());
  }
}

// Covers both ways a layer gets its line type from a file: the name is known while reading, or it
// becomes known only after the layer has been added.
TEST(DbRecordFiling, AFileLayerFindsItsLineTypeByName)
{
  OdDbDatabasePtr db = newDrawing();
  const OdDbObjectId id = kKinds[0].make(db);
  OdResult res = eOk;
  OdDbLayerTableRecordPtr copy = readBack(id, OdDb::kFileFiler, res);
  ASSERT_EQ(res, eOk);
  // The copy is in no database, so the name could only be looked up through the filer's.
  EXPECT_EQ(copy->linetypeObjectId(), db->getLinetypeByBlockId());
  EXPECT_TRUE(copy->isOff());
  EXPECT_TRUE(copy->isFrozen());
  EXPECT_TRUE(copy->isLocked());
  EXPECT_FALSE(copy->isPlottable());
  EXPECT_EQ(copy->color().red(), 10);
  EXPECT_EQ(copy->color().green(), 200);
  EXPECT_EQ(copy->lineWeight(), OdDb::kLnWt035);

  // A name the drawing does not know yet is kept and resolved later.
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  // A record written by hand, because a layer made through the setters takes an id and so cannot
  // name a line type that does not exist yet.
  filer->wrSubclassMarker(L"AcDbSymbolTableRecord");
  filer->wrSubclassMarker(L"AcDbLayerTableRecord");
  filer->wrString(2, L"Later");
  filer->wrInt16(70, 0);
  filer->wrInt16(62, 1);
  filer->wrString(6, L"DASHED");
  filer->rewind();
  OdDbLayerTableRecordPtr later = OdDbLayerTableRecord::createObject();
  // An unknown line type is no error: the rest of the record is read and the name is remembered.
  ASSERT_EQ(later->dxfIn(filer), eOk);
  const OdDbObjectId laterId = addRecord(db->getLayerTableId(), later, L"Later");
  // Null here means the name is still unresolved. A layer with no line type name at all gives the
  // continuous one instead, as the last test of these shows.
  EXPECT_TRUE(later->linetypeObjectId().isNull());
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  const OdDbObjectId dashedId = addRecord(db->getLinetypeTableId(), dashed, L"Dashed");
  // The layer was not touched in between, so the id is found when it is asked for. The lookup
  // ignores case: DASHED from the file matches the record Dashed.
  EXPECT_EQ(later->linetypeObjectId(), dashedId);
  // Lets go of the open record before it is opened again through its id.
  later = nullptr;
  // Written back, the name is the line type's.
  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  laterId.safeOpenObject()->dxfOut(out);
  out->rewind();
  OdString written;
  while (!out->atEndOfObject())
    if (out->nextItem() == 6)
      written = out->rdString();
  // The spelling expected is DASHED, as in the group that was read. If no group 6 were written,
  // the string would still be empty and the check would fail.
  EXPECT_EQ(written, OdString(L"DASHED"));
}

// The height is stored as it is and the width only as a ratio to it, so the two need different
// comparisons.
TEST(DbRecordFiling, AFileViewportKeepsItsShapeThroughTheAspectRatio)
{
  OdDbDatabasePtr db = newDrawing();
  const OdDbObjectId id = kKinds[6].make(db);
  OdResult res = eOk;
  OdDbViewportTableRecordPtr copy = readBack(id, OdDb::kFileFiler, res);
  ASSERT_EQ(res, eOk);
  OdDbViewportTableRecordPtr original = id.safeOpenObject();
  EXPECT_EQ(copy->height(), original->height());
  // Dividing by the height and multiplying again can change the last bits, so the width gets a
  // relative tolerance, here about 0.0000067 on 6727.6.
  EXPECT_NEAR(copy->width(), original->width(), 1e-9 * original->width());
  EXPECT_EQ(copy->centerPoint(), original->centerPoint());
  EXPECT_EQ(copy->snapIncrements().y, 0.5);
  EXPECT_EQ(copy->viewTwist(), original->viewTwist());
  EXPECT_EQ(copy->snapAngle(), original->snapAngle());
}

// Checks the table that describes the dimension variables in three steps: no code or name appears
// twice, sample rows have the right group and kind, and a record's file form agrees with the
// table.
TEST(DbRecordFiling, DimensionVariablesAreRowsWithTheirOwnGroups)
{
  int count = 0;
  const OdDbDimVarInfo* rows = OdDbDimStyleTableRecord::dimVarInfo(count);
  // Guards the loops below: with an empty table they would pass without checking anything.
  ASSERT_GT(count, 60);
  std::set<int> codes;
  std::set<std::string> names;
  for (int i = 0; i < count; ++i)
  {
    // insert reports false in second when the value is already there, so a code used by two rows
    // fails here with the variable's name.
    EXPECT_TRUE(codes.insert(rows[i].groupCode).second) << rows[i].name;
    EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
    // Group 2 holds the record's own name, so a variable using it could not be told apart when
    // reading.
    EXPECT_NE(rows[i].groupCode, 2);
    // the record's flags are its first group 70
    EXPECT_TRUE(rows[i].groupCode != 70 || std::string(rows[i].name) == "DIMTFILLCLR") << rows[i].name;
  }
  // A sample, not the whole table. It has at least one row of each kind named here: real, bool,
  // 16-bit integer, id and string.
  const struct
  {
    const char* name;
    int code;
    OdDbDimVarInfo::Kind kind;
  } expected[] = {
    {"DIMSCALE", 40, OdDbDimVarInfo::kReal}, {"DIMASZ", 41, OdDbDimVarInfo::kReal},
    {"DIMEXO", 42, OdDbDimVarInfo::kReal},   {"DIMDLI", 43, OdDbDimVarInfo::kReal},
    {"DIMEXE", 44, OdDbDimVarInfo::kReal},   {"DIMTXT", 140, OdDbDimVarInfo::kReal},
    {"DIMCEN", 141, OdDbDimVarInfo::kReal},  {"DIMTSZ", 142, OdDbDimVarInfo::kReal},
    {"DIMTOL", 71, OdDbDimVarInfo::kBool},   {"DIMLIM", 72, OdDbDimVarInfo::kBool},
    {"DIMTIH", 73, OdDbDimVarInfo::kBool},   {"DIMTOH", 74, OdDbDimVarInfo::kBool},
    {"DIMSE1", 75, OdDbDimVarInfo::kBool},   {"DIMSE2", 76, OdDbDimVarInfo::kBool},
    {"DIMTAD", 77, OdDbDimVarInfo::kInt16},  {"DIMZIN", 78, OdDbDimVarInfo::kInt16},
    {"DIMALT", 170, OdDbDimVarInfo::kBool},  {"DIMALTF", 143, OdDbDimVarInfo::kReal},
    {"DIMLUNIT", 277, OdDbDimVarInfo::kInt16}, {"DIMTXSTY", 340, OdDbDimVarInfo::kId},
    {"DIMLDRBLK", 341, OdDbDimVarInfo::kId}, {"DIMPOST", 3, OdDbDimVarInfo::kString},
    {"DIMTFILL", 69, OdDbDimVarInfo::kInt16}, {"DIMTFILLCLR", 70, OdDbDimVarInfo::kInt16},
    {"DIMJOGANG", 50, OdDbDimVarInfo::kReal},
  };
  for (const auto& e : expected)
  {
    const OdDbDimVarInfo* row = OdDbDimStyleTableRecord::findDimVar(OdString(e.name));
    ASSERT_NE(row, nullptr) << e.name;
    EXPECT_EQ(row->groupCode, e.code) << e.name;
    EXPECT_EQ(row->kind, e.kind) << e.name;
    // Compares pointers: the search by group code must end at the very row the search by name
    // found.
    EXPECT_EQ(OdDbDimStyleTableRecord::findDimVar(e.code), row) << e.name;
  }
  EXPECT_EQ(OdDbDimStyleTableRecord::findDimVar(L"dimscale"), OdDbDimStyleTableRecord::findDimVar(L"DIMSCALE"));
  EXPECT_EQ(OdDbDimStyleTableRecord::findDimVar(L"DIMNONE"), nullptr);

  // A file record holds each variable once, with its group; the later ones
  // only away from their defaults.
  OdDbDimStyleTableRecordPtr p = OdDbDimStyleTableRecord::createObject();
  p->setName(L"Standard");
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  p->dxfOut(filer);
  filer->rewind();
  // A multiset keeps repeated codes, so a variable written twice gives a count of 2 and not just a
  // hit.
  std::multiset<int> written;
  while (!filer->atEndOfObject())
    written.insert(filer->nextItem());
  // Codes 50 and 69 are expected to be absent because this record has the defaults. Code 70
  // belongs to DIMTFILLCLR, which is left out too, so its single hit is the flags; with the fill
  // colour written it would be 2.
  for (int code : codes)
    EXPECT_EQ(written.count(code), code == 50 || code == 69 ? 0u : 1u) << code; // 70: the flags
}

namespace
{
// Half a turn in radians, 180 degrees. The angle setters take radians.
const double kHalfTurn = 3.14159265358979323846;

// The groups of a dimension style's record in a file of the version, in order.
std::vector<std::pair<int, std::string>> fileGroups(const OdDbDimStyleTableRecord* p, OdDb::DwgVersion version)
{
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  // Set before dxfOut, because the version decides which groups are written.
  filer->setDwgVersion(version);
  p->dxfOut(filer);
  filer->rewind();
  std::vector<std::pair<int, std::string>> groups;
  while (!filer->atEndOfObject())
  {
    const int code = filer->nextItem();
    // Stays empty for all codes except 50, 69 and 70. For the others only their presence and place
    // are compared, so group 49 gives {49, ""}.
    std::string value;
    // The angle is turned into whole thousandths of a degree, so conversion noise disappears: 30
    // degrees gives "30000", and 44.999999999974 gives "45000".
    if (code == 69 || code == 70)
      value = std::to_string(filer->rdInt16());
    else if (code == 50)
      value = std::to_string(std::lround(filer->rdDouble() * 1000.0)); // degrees, to three places
    groups.emplace_back(code, value);
  }
  return groups;
}

// Keeps the groups with the given codes in their original order, repeats included. The two groups
// 70 can only be told apart by that order.
std::vector<std::pair<int, std::string>> only(const std::vector<std::pair<int, std::string>>& groups,
                                              const std::set<int>& codes)
{
  std::vector<std::pair<int, std::string>> out;
  for (const auto& g : groups)
    if (codes.count(g.first))
      out.push_back(g);
  return out;
}
} // namespace

// The flags are the first 70 and the fill colour the second, so the order is checked along with
// the values. Groups 49 and 148 are expected in every case and fix the places around them: the jog
// angle between the two, the fill pair after 148.
TEST(DbRecordFiling, TheTextFillAndTheJogAngleAreFiledFromRelease2007On)
{
  typedef std::vector<std::pair<int, std::string>> Groups;
  const struct
  {
    const char* label;
    OdDb::DwgVersion version;
    bool changed; // DIMTFILL 2, DIMTFILLCLR 1, DIMJOGANG 30 degrees
    Groups expected; // groups 49, 50, 69, 70 and 148, in order
  } cases[] = {
    {"defaults, 2018", OdDb::vAC32, false, {{70, "0"}, {49, ""}, {148, ""}}},
    {"changed, 2018", OdDb::vAC32, true, {{70, "0"}, {49, ""}, {50, "30000"}, {148, ""}, {69, "2"}, {70, "1"}}},
    {"changed, 2007", OdDb::vAC21, true, {{70, "0"}, {49, ""}, {50, "30000"}, {148, ""}, {69, "2"}, {70, "1"}}},
    {"changed, 2004", OdDb::vAC18, true, {{70, "0"}, {49, ""}, {148, ""}}},
    {"changed, release 12", OdDb::vAC12, true, {{70, "0"}, {49, ""}, {148, ""}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.label);
    OdDbDimStyleTableRecordPtr p = OdDbDimStyleTableRecord::createObject();
    p->setName(L"Fill");
    if (c.changed)
    {
      p->setDimtfill(2);
      p->setDimtfillclr(1);
      // 30 degrees in radians, which fileGroups reports as "30000".
      p->setDimjogang(30.0 * kHalfTurn / 180.0);
    }
    EXPECT_EQ(only(fileGroups(p, c.version), {49, 50, 69, 70, 148}), c.expected);
  }
}

// Starts from the defaults, then sends changed values through the file form and the undo form.
TEST(DbRecordFiling, TheTextFillAndTheJogAngleReadBackAsWritten)
{
  OdDbDatabasePtr db = newDrawing();
  OdDbDimStyleTableRecordPtr p = OdDbDimStyleTableRecord::createObject();
  EXPECT_EQ(p->dimtfill(), 0);
  EXPECT_EQ(p->dimtfillclr(), 0);
  // The default jog angle is 45 degrees.
  EXPECT_NEAR(p->dimjogang(), kHalfTurn / 4.0, 1e-15);
  p->setDimtfill(1);
  p->setDimtfillclr(5);
  p->setDimjogang(kHalfTurn / 2.0);
  const OdDbObjectId id = addRecord(db->getDimStyleTableId(), p, L"Fill");
  // Closes the record before readBack opens it by its id.
  p = nullptr;
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kUndoFiler})
  {
    OdResult res = eOk;
    OdDbDimStyleTableRecordPtr copy = readBack(id, type, res);
    ASSERT_EQ(res, eOk);
    EXPECT_EQ(copy->getName(), OdString(L"Fill")); // the flags stayed the first group 70
    EXPECT_EQ(copy->dimtfill(), 1);
    // In a file this 5 comes from the second group 70. Taken for flags, it would leave the colour
    // at 0.
    EXPECT_EQ(copy->dimtfillclr(), 5);
    EXPECT_NEAR(copy->dimjogang(), kHalfTurn / 2.0, 1e-12);
  }
}

// A record of a file: the groups after the flags, a second 70 the fill colour.
TEST(DbRecordFiling, AFileRecordsSecondGroup70IsTheFillColour)
{
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  filer->wrSubclassMarker(L"AcDbSymbolTableRecord");
  filer->wrSubclassMarker(L"AcDbDimStyleTableRecord");
  filer->wrString(2, L"ISO-25");
  filer->wrInt16(70, 0);
  filer->wrDouble(41, 2.5);
  // Just below 45 degrees, as a rounded conversion may leave it. The gap of 2.6e-11 degrees is
  // about 4.5e-13 radians, inside the 1e-12 allowed below.
  filer->wrDouble(50, 44.999999999974);
  filer->wrInt16(69, 2);
  filer->wrInt16(70, 3);
  filer->rewind();
  OdDbDimStyleTableRecordPtr p = OdDbDimStyleTableRecord::createObject();
  ASSERT_EQ(p->dxfIn(filer), eOk);
  EXPECT_EQ(p->getName(), OdString(L"ISO-25"));
  EXPECT_EQ(p->dimasz(), 2.5);
  EXPECT_EQ(p->dimtfill(), 2);
  EXPECT_EQ(p->dimtfillclr(), 3);
  EXPECT_NEAR(p->dimjogang(), kHalfTurn / 4.0, 1e-12);
  // read again in the current version: written as read, the jog angle at
  // its default too (another reader's default is not ours)
  EXPECT_EQ(only(fileGroups(p, OdDb::vAC32), {50, 69, 70}),
            (std::vector<std::pair<int, std::string>>{{70, "0"}, {50, "45000"}, {69, "2"}, {70, "3"}}));
  // a record that never had it leaves it out
  EXPECT_EQ(only(fileGroups(OdDbDimStyleTableRecord::createObject(), OdDb::vAC32), {50}),
            (std::vector<std::pair<int, std::string>>{}));
}

// The base class part is complete and the name is there, but the class's own marker does not
// follow. Each class has to report that instead of returning a record with only defaults.
TEST(DbRecordFiling, MissingMarkerIsABadSequence)
{
  for (const RecordKind& k : kKinds)
  {
    SCOPED_TRACE(k.label);
    OdDbDatabasePtr db = newDrawing();
    const OdDbObjectId id = k.make(db);
    OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
    filer->wrSubclassMarker(L"AcDbSymbolTableRecord");
    filer->wrString(2, L"X");
    filer->rewind();
    // The record in the drawing serves only to supply the class. The read goes into an empty
    // object of it.
    OdDbObjectPtr copy = OdDbObject::cast(id.safeOpenObject()->isA()->create().get());
    EXPECT_EQ(copy->dxfIn(filer), eBadDxfSequence);
  }
}

TEST(DbRecordFiling, TheTypefaceTravelsAsExtendedData)
{
  OdDbDatabasePtr db = newDrawing();
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setFont(L"Sans Serif", true, true, 161, 34);
  const OdDbObjectId id = addRecord(db->getTextStyleTableId(), style, L"Notes");
  style = nullptr;
  OdResult res = eOk;
  OdDbTextStyleTableRecordPtr copy = readBack(id, OdDb::kFileFiler, res);
  ASSERT_EQ(res, eOk);
  // The variables start with values other than those expected, so a call that left one of them
  // alone would fail.
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  copy->font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(typeface, OdString(L"Sans Serif"));
  EXPECT_TRUE(bold);
  EXPECT_TRUE(italic);
  EXPECT_EQ(charset, 161);
  EXPECT_EQ(pitch, 34);
  // The first item of the list is the application's name, so the typeface is the one after it.
  // Both are asserted before use, as a null pointer would end the whole run.
  OdResBufPtr xdata = copy->xData(L"ACAD");
  ASSERT_FALSE(xdata.isNull());
  ASSERT_FALSE(xdata->next().isNull());
  EXPECT_EQ(xdata->next()->getString(), OdString(L"Sans Serif"));

  // No typeface: no data is left behind.
  copy->setFont(OdString(), false, false, 0, 0);
  EXPECT_TRUE(copy->xData(L"ACAD").isNull());
  // typeface still holds Sans Serif from the call above, so font has to clear it when there is no
  // typeface.
  copy->font(typeface, bold, italic, charset, pitch);
  EXPECT_TRUE(typeface.isEmpty());
}

// One erased record among the live ones shows the difference: it stays in the table's own list but
// is not written to a file.
TEST(DbRecordFiling, TheDimensionStyleTableListsItsLiveRecordsInFiles)
{
  OdDbDatabasePtr db = newDrawing();
  const OdDbObjectId iso = kKinds[3].make(db);
  OdDbDimStyleTableRecordPtr gone = OdDbDimStyleTableRecord::createObject();
  addRecord(db->getDimStyleTableId(), gone, L"Gone");
  gone->erase();
  gone = nullptr;
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  db->getDimStyleTableId().safeOpenObject()->dxfOut(filer);
  filer->rewind();
  std::vector<OdString> markers;
  std::vector<OdDbObjectId> listed;
  // Starts at -1, so a missing group 71 is not mistaken for a count.
  int count = -1;
  while (!filer->atEndOfObject())
  {
    const int code = filer->nextItem();
    if (code == 100)
      markers.push_back(filer->rdString());
    else if (code == 71)
      count = filer->rdInt16();
    else if (code == 340)
      listed.push_back(filer->rdObjectId());
  }
  EXPECT_EQ(markers, (std::vector<OdString>{L"AcDbSymbolTable", L"AcDbDimStyleTable"}));
  // The standard style and ISO-25. The erased one is not counted, so the count agrees with the ids
  // listed below.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(listed, (std::vector<OdDbObjectId>{db->getDimStyleStandardId(), iso}));

  // Read back, the table keeps its own list.
  filer->rewind();
  // Reading changes an object, so the table is opened for writing here; for dxfOut above, reading
  // was enough.
  OdDbDimStyleTablePtr table = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
  ASSERT_EQ(table->dxfIn(filer), eOk);
  // Standard, ISO-25 and the erased Gone. Had the two ids of the file replaced the list, this
  // would be 2.
  EXPECT_EQ(table->recordIds().size(), 3u);
}

TEST(DbRecordFiling, ALayerWithoutLineTypeDrawsSolid)
{
  OdDbDatabasePtr db = newDrawing();
  OdDbLayerTableRecordPtr p = OdDbLayerTableRecord::createObject();
  EXPECT_TRUE(p->linetypeObjectId().isNull()); // no database to look in
  addRecord(db->getLayerTableId(), p, L"Plain");
  // The same object answers differently once it is in a drawing: nothing was set on it, the
  // fallback is found through its database.
  EXPECT_EQ(p->linetypeObjectId(), db->getLinetypeContinuousId());
}
