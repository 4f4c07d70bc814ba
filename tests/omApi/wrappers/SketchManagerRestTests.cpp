// The sketch manager's remaining insertions over a kit drawing without a
// host: their refusals, traces, regions from curves, hyperlink areas,
// tables, attribute definitions placed below the last one, blocks by three
// scales, the listing and the extents of the space, and detaching pictures
// and external references.
#include "WrapperFixture.h"

#include "sketch/omSketchManager_o.h"
#include "blocks/omBlockWrappers.h"
#include "areas/omPlanar_o.h"
#include "curves/omPolyLine_o.h"
#include "areas/omReferenceImage_o.h"
#include "areas/omRegion_o.h"
#include "text/omTable_o.h"
#include "text/omTextWrappers.h"
#include "dimensions/omTypedDimensions.h"

#include <om/omHyperLink.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbTable.h>
#include <kit/DbTrace.h>
#include <kit/DbBlockReference.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace
{
// Helpers shared by the tests below. They read and fill the drawing through the kit directly, so
// what a test expects is not measured with the sketch manager it is testing.
class SketchRestTest : public WrapperFixture
{
protected:
  // The cast gives null if sketch() hands out another class. The tests call through the result at
  // once, so they depend on it being this one.
  omSketchManager_o* manager() { return dynamic_cast<omSketchManager_o*>(sketch()); }
  // Counts by walking the model space on every call. Erased entities drop out of the count: the
  // region test relies on that when it expects four consumed lines to be gone.
  int modelCount()
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    int count = 0;
    for (auto it = model->newIterator(); !it->done(); it->step())
      ++count;
    return count;
  }
  // The table is opened for write because add() changes it, and the record gets its name first
  // because the table files records by name. The returned id stays usable after both pointers have
  // let go of their objects.
  OdDbObjectId addBlock(const OdString& name, bool uniform)
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    record->setBlockScaling(uniform);
    return table->add(record);
  }
  // The square 0..10 of four lines.
  QList<omObject*> squareOfLines()
  {
    const OdGePoint3d c[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    QList<omObject*> sides;
    // The modulo closes the loop: for k = 3 the line runs from (0, 10, 0) back to (0, 0, 0). Each
    // side starts exactly where the one before it ends.
    for (int k = 0; k < 4; ++k)
      sides << line(addLine(c[k], c[(k + 1) % 4]));
    return sides;
  }
};

// Each refused call answers 0, leaves its out-parameter null and adds nothing.
TEST_F(SketchRestTest, RefusedInsertionsAddNothing)
{
  omSketchManager_o* m = manager();
  // The trace cases read this list as four x, y, z corners and cut or extend it by one value. The
  // hatch cases read the same twelve numbers as six x, y pairs.
  const QList<double> twelve = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  // The rows sit close to the limits. Loops of 4 and 3 need 14 doubles where 12 are given. The
  // huge loop sizes add up to 4294967297, which a 32-bit sum would wrap to 1. A loop of two
  // vertices is refused although its four doubles match, and justifications 0 and 16 are both
  // refused.
  const struct
  {
    const char* name;
    // Gives the manager's answer, which must be 0. The two trace rows add 1 if their pointer was
    // set, so a refusal that still hands out an object fails as well.
    std::function<int()> call;
  } cases[] = {
    {"trace of 11 values", [&] { omTrace* t = nullptr; return m->InsertTrace(twelve.mid(0, 11), &t) + (t != nullptr); }},
    {"trace of 13 values", [&] { omTrace* t = nullptr; return m->InsertTrace(twelve + QList<double>{1}, &t) + (t != nullptr); }},
    {"hatch of scale 0", [&] { omHatch* h = nullptr; return m->InsertHatchByBoundary({4}, {0, 0, 1, 0, 1, 1, 0, 1}, "ANSI31", 0, 0, &h); }},
    {"loops of 7 vertices, 6 pairs", [&] { omHatch* h = nullptr; return m->InsertHatchByBoundary({4, 3}, twelve, "ANSI31", 1, 0, &h); }},
    {"loop of 4 doubles", [&] { omHatch* h = nullptr; return m->InsertHatchByBoundary({2}, {0, 0, 1, 1}, "ANSI31", 1, 0, &h); }},
    {"a square's loop and a pair left over", [&] { omHatch* h = nullptr; return m->InsertHatchByBoundary({4}, {0, 0, 1, 0, 1, 1, 0, 1, 5, 5}, "ANSI31", 1, 0, &h); }},
    {"loop sizes beyond the list", [&] { omHatch* h = nullptr; return m->InsertHatchByBoundary({0x7fffffffL, 0x7fffffffL, 3}, twelve, "ANSI31", 1, 0, &h); }},
    {"odd internal points", [&] { omHatch* h = nullptr; return m->InsertHatchByInternalPoints({1, 2, 3}, "ANSI31", 1, 0, &h); }},
    {"hatch of no entities", [&] { omHatch* h = nullptr; return m->InsertHatchByEntities({}, "ANSI31", 1, 0, &h); }},
    {"hatch with a null element", [&] { omHatch* h = nullptr; return m->InsertHatchByEntities({nullptr}, "ANSI31", 1, 0, &h); }},
    {"table of -1 rows", [&] { omTable* t = nullptr; return m->InsertTable(0, 0, -1, 2, 1, 1, omTableCellType_e(1), omTableCellType_e(2), omTableCellType_e(3), &t); }},
    {"attribute of height 0", [&] { omAttributeDefinition* a = nullptr; return m->InsertAttributeDefinition("T", "", "", 0, 0, 0, "Standard", omTextJustification_e(1), 0, 0, false, false, false, false, false, false, &a); }},
    {"attribute of justification 0", [&] { omAttributeDefinition* a = nullptr; return m->InsertAttributeDefinition("T", "", "", 0, 0, 0, "Standard", omTextJustification_e(0), 1, 0, false, false, false, false, false, false, &a); }},
    {"attribute of justification 16", [&] { omAttributeDefinition* a = nullptr; return m->InsertAttributeDefinition("T", "", "", 0, 0, 0, "Standard", omTextJustification_e(16), 1, 0, false, false, false, false, false, false, &a); }},
    {"attribute of a missing style", [&] { omAttributeDefinition* a = nullptr; return m->InsertAttributeDefinition("T", "", "", 0, 0, 0, "Nope", omTextJustification_e(1), 1, 0, false, false, false, false, false, false, &a); }},
    {"attribute without a tag", [&] { omAttributeDefinition* a = nullptr; return m->InsertAttributeDefinition("", "", "", 0, 0, 0, "Standard", omTextJustification_e(1), 1, 0, false, false, false, false, false, false, &a); }},
    {"shape of no shape file", [&] { omShape* s = nullptr; return m->InsertShape("BOX", 0, 0, 0, 1, 0, &s); }},
    {"region of nothing", [&] { QList<omRegion*> r; return m->InsertRegion({}, &r); }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Counted anew for each case, so an entity wrongly added by one row is not also reported
    // against the rows after it.
    const int before = modelCount();
    // EXPECT rather than ASSERT, so one failing row does not stop the remaining ones.
    EXPECT_EQ(0, c.call());
    EXPECT_EQ(before, modelCount());
  }
}

// The corners go in as a zigzag, left then right on each edge, and must come back from the kit at
// the same indices. No two are equal, so swapping any pair would show.
TEST_F(SketchRestTest, ATraceTakesItsFourCornersInListOrder)
{
  omTrace* made = nullptr;
  ASSERT_EQ(1, manager()->InsertTrace({60, 0, 0, 64, 0, 0, 60, 3, 0, 65, 4, 0}, &made));
  OdDbTracePtr trace = dynamic_cast<omTrace_o*>(made)->GetObjectId().safeOpenObject();
  const OdGePoint3d wanted[] = {{60, 0, 0}, {64, 0, 0}, {60, 3, 0}, {65, 4, 0}};
  for (OdUInt16 k = 0; k < 4; ++k)
  {
    OdGePoint3d corner;
    trace->getPointAt(k, corner);
    EXPECT_EQ(wanted[k], corner) << k;
  }
}

// Four lines of a square make one region of area 100; DELOBJ decides
// whether the lines go, but never for regions outside the drawing; a 2-D
// polyline alone is no boundary.
TEST_F(SketchRestTest, ARegionOfASquaresLinesHasTheSquaresArea)
{
  for (bool deleting : {true, false})
  {
    SCOPED_TRACE(deleting ? "DELOBJ on" : "DELOBJ off");
    // Set explicitly in both passes, so neither depends on a default or on the value the other
    // pass left.
    db->appServices()->setDELOBJ(deleting);
    // Taken before squareOfLines() runs, so the four lines count towards the difference checked at
    // the end of the pass.
    const int before = modelCount();
    QList<omRegion*> regions;
    ASSERT_EQ(1, manager()->InsertRegion(squareOfLines(), &regions));
    ASSERT_EQ(1, regions.size());
    double area = 0;
    ASSERT_EQ(1, regions.front()->GetArea(&area));
    EXPECT_NEAR(100.0, area, 1e-9);
    // With DELOBJ on, four lines come and go and one region stays: 1. With it off, the lines stay
    // beside the region: 5.
    EXPECT_EQ(before + (deleting ? 1 : 5), modelCount());
  }
  // Regions made only in the temporary-entity mode leave their curves.
  db->appServices()->setDELOBJ(true);
  const int before = modelCount();
  // The mode is on while the lines are drawn too, yet they are still expected in the model space.
  // Only the region is kept out of it.
  setTemporaryEntityMode(true);
  QList<omRegion*> held;
  // The result is stored and asserted later, because a failing ASSERT returns from the test at
  // once and would leave the temporary mode switched on.
  const int made = manager()->InsertRegion(squareOfLines(), &held);
  setTemporaryEntityMode(false);
  ASSERT_EQ(1, made);
  EXPECT_EQ(before + 4, modelCount()) << "the lines stay, the region is not in the drawing";
  // These regions have no place in the drawing, so the test deletes the wrappers itself.
  for (omRegion* region : held)
    delete region;
  OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
  const OdDbObjectId oldId = addEntity(old.get());
  // Dropping the pointer releases the polyline, so the test no longer holds it open when the
  // manager comes to read it.
  old = nullptr;
  QList<omRegion*> regions;
  EXPECT_EQ(0, manager()->InsertRegion({omDocument_o::getOmObject<omPolyLine_o>(oldId, document.get())}, &regions));
  EXPECT_TRUE(regions.isEmpty());
}

// The rectangle's corners run (x1, y1, z1), (x2, y1, z1), the second corner, (x1, y2, z2);
// URLLAYER is made red once and reused.
TEST_F(SketchRestTest, ALinkAreaIsAClosedRectangleOnItsOwnRedLayer)
{
  // The second pass runs with URLLAYER already in the drawing and must succeed in the same way as
  // the first, which had to create it.
  for (int call = 0; call < 2; ++call)
  {
    omPolyLine3D* area = nullptr;
    omHyperLink* link = nullptr;
    ASSERT_EQ(1, manager()->AttachLinkToArea(1, 2, 0, 5, 7, 3, "https://example.org/a", "the area", &area, &link));
    ASSERT_NE(nullptr, link);
    // The address comes back as the name and the visible text as the description, so the two
    // strings must not be swapped.
    QString name, place, description;
    link->GetRawData(&name, &place, &description);
    EXPECT_EQ(QStringLiteral("the area"), description);
    EXPECT_EQ(QStringLiteral("https://example.org/a"), name);
    // The link object belongs to the caller, unlike the polyline, which lives in the drawing.
    delete link;
    OdDb3dPolylinePtr polyline = dynamic_cast<omPolyLine3D_o*>(area)->GetObjectId().safeOpenObject();
    EXPECT_TRUE(polyline->isClosed());
    EXPECT_EQ(OdString(L"URLLAYER"), polyline->layer());
    std::vector<OdGePoint3d> corners;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
      corners.push_back(OdDb3dPolylineVertex::cast(it->entity().get())->position());
    // Four vertices and not five: the rectangle is closed by its flag, without repeating the first
    // corner. For the corners (1, 2, 0) and (5, 7, 3) the first two vertices lie at z = 0 and the
    // last two at z = 3.
    ASSERT_EQ(4u, corners.size());
    EXPECT_EQ(OdGePoint3d(5, 2, 0), corners[1]);
    EXPECT_EQ(OdGePoint3d(5, 7, 3), corners[2]);
    EXPECT_EQ(OdGePoint3d(1, 7, 3), corners[3]);
  }
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr layer = layers->getAt(L"URLLAYER", OdDb::kForRead);
  ASSERT_FALSE(layer.isNull());
  // Colour index 1 is red in the drawing's indexed palette.
  EXPECT_EQ(1, layer->color().colorIndex());
}

// Row 0 unmerged when the title type is not 1; data rows of type 1 each
// one merged cell; every row the cell style of its type.
TEST_F(SketchRestTest, ATablesRowsTakeTheMergesAndCellStylesOfTheirTypes)
{
  omTable* made = nullptr;
  // Four rows whose title, header and data types are 3, 2 and 1, the reverse of the usual order.
  // Row 0 therefore becomes a data row, row 1 a header, and rows 2 and 3 become merged title rows.
  // Styles assigned by row position instead of by type would fail here.
  ASSERT_EQ(1, manager()->InsertTable(0, 0, 4, 3, 1, 5, omTableCellType_e(3), omTableCellType_e(2),
                                      omTableCellType_e(1), &made));
  OdDbTablePtr table = dynamic_cast<omTable_o*>(made)->GetObjectId().safeOpenObject();
  ASSERT_EQ(4u, table->numRows());
  EXPECT_FALSE(table->isMergedCell(0, 1));
  EXPECT_FALSE(table->isMergedCell(1, 1));
  EXPECT_TRUE(table->isMergedCell(2, 2));
  EXPECT_TRUE(table->isMergedCell(3, 1));
  EXPECT_EQ(OdString(L"_DATA"), table->cellStyle(0, 0));
  EXPECT_EQ(OdString(L"_HEADER"), table->cellStyle(1, 2));
  EXPECT_EQ(OdString(L"_TITLE"), table->cellStyle(3, 0));
  EXPECT_EQ(db->tablestyle(), table->tableStyle());
  // A table of no rows is appended as any other, its wrapper the document's.
  omTable* empty = nullptr;
  // Taken after the first table was added, so the difference of one belongs to the empty table
  // alone.
  const int before = modelCount();
  ASSERT_EQ(1, manager()->InsertTable(0, 20, 0, 2, 1, 5, omTableCellType_e(1), omTableCellType_e(2),
                                      omTableCellType_e(3), &empty));
  EXPECT_EQ(before + 1, modelCount());
  EXPECT_EQ(document.get(), empty->getOmParent());
}

// The last definition of the space gives its style, height and rotation, and
// the new one lies 1.5 of its heights below it.
TEST_F(SketchRestTest, AnAttributeDefinitionBelowThePreviousTakesItsLayout)
{
  omAttributeDefinition* first = nullptr;
  ASSERT_EQ(1, manager()->InsertAttributeDefinition("A", "first", "1", 10, 20, 0, "Standard",
                                                    omTextJustification_e(1), 2, 0, false, false, false, false,
                                                    false, false, &first));
  omAttributeDefinition* second = nullptr;
  // Position, justification, height and rotation all differ from the first definition's and must
  // be ignored. Only the tag, the texts and the flags are the new definition's own.
  ASSERT_EQ(1, manager()->InsertAttributeDefinition("B", "second", "2", 99, 99, 0, "Standard",
                                                    omTextJustification_e(9), 7, 1.0, false, true, false, false,
                                                    false, true, &second));
  OdDbAttributeDefinitionPtr below = dynamic_cast<omAttributeDefinition_o*>(second)->GetObjectId().safeOpenObject();
  EXPECT_NEAR(2.0, below->height(), 1e-12);
  EXPECT_NEAR(0.0, below->rotation(), 1e-12);
  EXPECT_EQ(OdDb::kTextLeft, below->horizontalMode());
  // 20 - 1.5 * 2 = 17, with x kept at 10. Using the height of 7 that was passed in would give 9.5
  // instead.
  EXPECT_TRUE(below->position().isEqualTo(OdGePoint3d(10, 17, 0))) << below->position().y;
  EXPECT_TRUE(below->isInvisible());
  EXPECT_EQ(OdString(L"B"), below->tag());
}

// A block that scales uniformly only refuses unequal scales; InsertBlock
// forwards its one scale.
TEST_F(SketchRestTest, AUniformBlockRefusesUnequalScales)
{
  // The two blocks differ only in the scaling flag, so a different outcome for scales 2 and 3 can
  // come from nothing else.
  addBlock(L"U", true);
  addBlock(L"FREE", false);
  const struct
  {
    const char* block;
    double sx, sy;
    // Serves twice: as the expected answer and as the number of entities the call adds.
    int result;
  } cases[] = {{"U", 2, 3, 0}, {"U", 2, 2, 1}, {"FREE", 2, 3, 1}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy));
    const int before = modelCount();
    omBlockInstance* instance = nullptr;
    // The third scale repeats sx, so y is the only one that can differ.
    EXPECT_EQ(c.result, manager()->InsertBlock2(c.block, 0, 0, 0, c.sx, c.sy, c.sx, 0, &instance));
    EXPECT_EQ(before + c.result, modelCount());
    // A refused call leaves the pointer null, and then there is no reference to look at.
    if (instance != nullptr)
    {
      OdDbBlockReferencePtr reference = dynamic_cast<omBlockInstance_o*>(instance)->GetObjectId().safeOpenObject();
      EXPECT_NEAR(c.sy, reference->scaleFactors().sy, 1e-12);
    }
  }
}

// The space's entities in order; a layer list keeps its layers only; a
// second call appends.
TEST_F(SketchRestTest, TheSpacesEntitiesAreListedInOrderByLayer)
{
  // The layer is added first because line b is placed on it by name.
  addLayer(L"Other", false);
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0), L"Other");
  const OdDbObjectId c = addCircle(OdGePoint3d(5, 5, 0), 1);
  const OdDbObjectId gone = addLine(OdGePoint3d(0, 2, 0), OdGePoint3d(1, 2, 0));
  // Erased before the listing, so three objects are expected although four were drawn.
  erase(gone);
  QList<long> types;
  QList<omObject*> objects;
  // An empty layer list means no filter: the entity on Other is listed too.
  ASSERT_EQ(1, manager()->GetEntities(nullptr, {}, &types, &objects));
  ASSERT_EQ(3, objects.size());
  EXPECT_EQ(a, dynamic_cast<omDbObject*>(objects[0])->GetObjectId());
  EXPECT_EQ(b, dynamic_cast<omDbObject*>(objects[1])->GetObjectId());
  EXPECT_EQ(c, dynamic_cast<omDbObject*>(objects[2])->GetObjectId());
  // The two lists run in parallel, so the type at an index describes the object at that index.
  EXPECT_EQ(static_cast<long>(objects[2]->getOmType()), types[2]);
  // The layer list holds pointers to strings, so the string needs a variable that outlives the
  // call.
  QString zero = QStringLiteral("0");
  ASSERT_EQ(1, manager()->GetEntities(nullptr, {&zero}, &types, &objects));
  // Three from the first call plus a and c, which were drawn without naming a layer and are on
  // layer 0.
  ASSERT_EQ(5, objects.size());
  EXPECT_EQ(a, dynamic_cast<omDbObject*>(objects[3])->GetObjectId());
  EXPECT_EQ(c, dynamic_cast<omDbObject*>(objects[4])->GetObjectId());
  EXPECT_EQ(0, manager()->GetEntities(nullptr, {}, nullptr, &objects));
}

// The extents are those of the entities, not the stale stored EXTMIN and
// EXTMAX.
TEST_F(SketchRestTest, TheBoundingBoxIsThatOfTheEntities)
{
  addLine(OdGePoint3d(-2, 1, 0), OdGePoint3d(10, 10, 0));
  addCircle(OdGePoint3d(20, 0, 0), 5);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  // The line spans -2..10 by 1..10 and the circle 15..25 by -5..5. Each corner of the union takes
  // one coordinate from either entity, so leaving one out shows up in both corners.
  ASSERT_EQ(1, manager()->GetBoundingBox(&x0, &y0, &z0, &x1, &y1, &z1));
  EXPECT_NEAR(-2, x0, 1e-9);
  EXPECT_NEAR(-5, y0, 1e-9);
  EXPECT_NEAR(25, x1, 1e-9);
  EXPECT_NEAR(10, y1, 1e-9);
  // One null out-parameter among the six is enough for a refusal.
  EXPECT_EQ(0, manager()->GetBoundingBox(&x0, &y0, &z0, &x1, nullptr, &z1));
}

// The definition of a detached picture stays while another picture uses it.
TEST_F(SketchRestTest, DetachingAPictureKeepsADefinitionStillInUse)
{
  OdDbDictionaryPtr images =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db.get()).openObject(OdDb::kForWrite).get());
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  const OdDbObjectId defId = images->setAt(L"pic", def.get());
  // Both objects are released before any picture is made or detached, so the test does not hold
  // them open while the manager works on them.
  def = nullptr, images = nullptr;
  omReferenceImage* pictures[2] = {};
  for (omReferenceImage*& picture : pictures)
  {
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    // Both images point at the same definition, which is what keeps it alive through the first
    // detachment.
    image->setImageDefId(defId);
    picture = omDocument_o::getOmObject<omReferenceImage_o>(addEntity(image.get()), document.get());
  }
  bool erased = false;
  // Refused for the missing flag and without effect: the same picture can still be detached in the
  // next call.
  EXPECT_EQ(0, manager()->DetachReferenceImage(pictures[0], nullptr));
  ASSERT_EQ(1, manager()->DetachReferenceImage(pictures[0], &erased));
  EXPECT_TRUE(erased);
  EXPECT_FALSE(defId.isErased()) << "the second picture still uses it";
  ASSERT_EQ(1, manager()->DetachReferenceImage(pictures[1], &erased));
  // With its last user gone, the definition is erased along with the picture.
  EXPECT_TRUE(defId.isErased());
}

// A name no longer in the table, or an ordinary block, gives 1 with false;
// the block stays.
TEST_F(SketchRestTest, DetachingOnlyTakesExternalReferences)
{
  const OdDbObjectId block = addBlock(L"PLAIN", false);
  omExternalReference_o plain(document.get(), block);
  // Starts as true, so the false expected below must have been written by the call.
  bool detached = true;
  ASSERT_EQ(1, manager()->DetachExternalReference(&plain, &detached));
  EXPECT_FALSE(detached);
  EXPECT_FALSE(block.isErased());
  EXPECT_EQ(0, manager()->DetachExternalReference(&plain, nullptr));
}

// An external reference's block is named after the file without its drawing
// suffix; a name an ordinary block holds is refused, a reference block of
// the name is reused; a file of another kind is refused.
TEST_F(SketchRestTest, AnExternalReferenceIsNamedAfterItsFileAndReusesItsBlock)
{
  // The folder and its files are deleted when this object goes out of scope, so it must live until
  // the last insertion.
  QTemporaryDir folder;
  // Returns the full path. The QFile closes as the lambda ends, so the content is on disk before
  // the manager reads it.
  const auto write = [&](const QString& name) {
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    // A minimal DXF text: an ENTITIES section with a single LINE on layer 0 from (0, 0, 0) to (1,
    // 0, 0). notes.txt gets the same content, so only its suffix can be the reason it is refused.
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
               "0\nENDSEC\n0\nEOF\n");
    return file.fileName();
  };
  // Takes the name that Plain.dxf would need, before any reference is inserted.
  addBlock(L"Plain", false);
  const struct
  {
    QString file;
    int result;
    // Null marks a refused file. In the accepted rows only the last suffix goes, in either letter
    // case: Pump.rev.DXF keeps its inner dot and Valve..dxf becomes "Valve.".
    const wchar_t* block;
  } kCases[] = {
      {write("Pump.rev.DXF"), 1, L"Pump.rev"},
      {write("Valve..dxf"), 1, L"Valve."},
      {write("Plain.dxf"), 0, nullptr},
      {write("notes.txt"), 0, nullptr},
      {folder.filePath("missing.dxf"), 0, nullptr},
  };
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(c.file.toStdString());
    // A non-null value that is never dereferenced. It shows that a refusal sets the pointer to
    // null itself instead of leaving it as it was.
    omBlockInstance* made = reinterpret_cast<omBlockInstance*>(this);
    ASSERT_EQ(manager()->InsertExternalReference(c.file, 1, 2, 0, 1, 0, &made), c.result);
    if (c.block == nullptr)
    {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    OdDbBlockReferencePtr reference = dynamic_cast<omBlockInstance_o*>(made)->GetObjectId().safeOpenObject();
    OdDbBlockTableRecordPtr block = reference->blockTableRecord().safeOpenObject();
    EXPECT_EQ(OdString(block->getName()), OdString(c.block));
    EXPECT_TRUE(block->isFromExternalReference());
  }
  // The second reference to the same file shares the first one's block.
  omBlockInstance* first = nullptr;
  omBlockInstance* second = nullptr;
  // The loop above has already referenced this file, so the name is taken by a reference block and
  // both calls must reuse it instead of being refused as Plain.dxf was.
  ASSERT_EQ(manager()->InsertExternalReference(kCases[0].file, 0, 0, 0, 1, 0, &first), 1);
  ASSERT_EQ(manager()->InsertExternalReference(kCases[0].file, 5, 0, 0, 1, 0, &second), 1);
  EXPECT_EQ(OdDbBlockReferencePtr(dynamic_cast<omBlockInstance_o*>(first)->GetObjectId().safeOpenObject())->blockTableRecord(),
            OdDbBlockReferencePtr(dynamic_cast<omBlockInstance_o*>(second)->GetObjectId().safeOpenObject())->blockTableRecord());
}

// The first two points are the ends being measured and the third places the dimension line. The
// second must arrive as the kit's second extension line point, and the rotation must be exactly 0,
// so no tolerance is given.
TEST_F(SketchRestTest, ALinearDimensionIsARotatedOneAtZero)
{
  omRotatedDimension* made = nullptr;
  ASSERT_EQ(1, manager()->InsertLinearDimension({0, 0, 0}, {10, 0, 0}, {5, 5, 0}, "", &made));
  OdDbRotatedDimensionPtr dimension =
      dynamic_cast<omRotatedDimension_o*>(made)->GetObjectId().safeOpenObject();
  EXPECT_EQ(0.0, dimension->rotation());
  EXPECT_EQ(OdGePoint3d(10, 0, 0), dimension->xLine2Point());
}
} // namespace
