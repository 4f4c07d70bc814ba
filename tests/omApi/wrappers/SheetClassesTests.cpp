// The sheets, viewports, tiles, coordinate systems, views, backgrounds and
// the print manager over real kit drawings: every slot of these classes is
// its wrapper's own, and their main paths, refusals and sound answers.
#include "WrapperFixture.h"

#include "app/omPrintManager_o.h"
#include "curves/omCircle_o.h"
#include "object/omDictionary_o.h"
#include "document/omCoordinateSystems.h"
#include "blocks/omModel_o.h"
#include "document/omNamedViews.h"
#include "blocks/omViewTile_o.h"
#include "document/omWrapperDispatch.h"
#include "records/omLayerInViewport.h"
#include "sketch/omSketchManager_o.h"
#include "blocks/omSheet_o.h"
#include "values/omValueObjects.h"
#include "blocks/omViewport_o.h"
#include "base/omWrapperLinks.h"

#include "omSlotLists.h"

#include <om/omLayer.h>
#include <om/omLayerManager.h>
#include <om/omShapeManager.h>

#include "KrInterfaceStubs.h"
#include "NullKrDatabase.h"
#include "NullUserIO.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResultCodes.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/DbAlignedDimension.h>
#include <kit/AbstractViewPE.h>
#include <kit/DbBackground.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbBlockTable.h>
#include <kit/DbDictionary.h>
#include <kit/DbFace.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMline.h>
#include <kit/DbSolid.h>
#include <kit/DbHatch.h>
#include <kit/DbSpline.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbRay.h>
#include <kit/DbPolyline.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <set>
#include <string>
#include <vector>

// A drawing of the application (a host database) made by the kit's services,
// for what asks the host of its drawing (the coordinate-system history).
namespace sheet_test
{
// The run-time class of this database is what HostDrawingServices returns below, so a drawing made
// through the kit's createDatabase is one of these. It converts to OdDbDatabase and also to
// CKrDatabase, which the host helper's coordinate-system calls take as their argument.
class HostDrawing : public NullKrDatabase
{
  ODRX_DECLARE_MEMBERS(HostDrawing);
};
// kOdRxObjAttach makes the smart pointer take over the reference a new object is born with.
// Without it the pointer would add a second reference, and the drawing would not be freed when its
// last holder lets go.
OdRxObjectPtr makeHostDrawing() { return OdRxObjectPtr(static_cast<OdRxObject*>(new HostDrawing), kOdRxObjAttach); }
// The run-time parent is OdDbDatabase although the C++ base is NullKrDatabase, so the kit's class
// checks see a database while dynamic_cast still finds the host's side. The creator function is
// what the kit calls to make an instance from the class description.
ODRX_DEFINE_MEMBERS2(HostDrawing, OdDbDatabase, makeHostDrawing, L"", L"")

class HostDrawingServices : public OdDbHostAppServices
{
public:
  // The kit's createDatabase makes its object from the class returned here. The description exists
  // only after HostDrawing::rxInit has run, which newHostDrawing sees to before the first drawing
  // is made.
  OdRxClass* databaseClass() const override { return HostDrawing::desc(); }
};
} // namespace sheet_test

namespace
{
// One row of the slot table: the name printed on failure and whether the wrapper overrides that
// slot. The name points to a string literal put together by the preprocessor, so a row owns
// nothing.
struct Slot
{
  const char* name;
  bool built;
};

// C is the interface, N its method and S the signature handed on to omSlotBuilt. With C as omModel
// and N as GetViewTiles the row reads "omModel::GetViewTiles" and checks &omModel_o::GetViewTiles.
// The comma at the end is part of the macro, because the slot lists put their rows side by side
// without separators.
#define ROW_MODEL(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omModel_o::N)},
#define ROW_SHEET(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSheet_o::N)},
#define ROW_TILE(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omViewTile_o::N)},
#define ROW_VIEWPORT(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omViewport_o::N)},
#define ROW_VIEWS(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omViewManager_o::N)},
// Here the wrapper's name does not follow from the list's name: the slots of omNamedView are
// looked up on omNamedViewFace_o. The other rows use the interface name with _o added.
#define ROW_NAMED(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omNamedViewFace_o::N)},
#define ROW_MODELVIEW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omModelNamedView_o::N)},
#define ROW_SHEETVIEW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSheetNamedView_o::N)},
#define ROW_SYSTEM(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omCustomCoordinateSystem_o::N)},
#define ROW_SYSTEMS(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omCustomCoordinateSystemManager_o::N)},
#define ROW_PRINT(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omPrintManager_o::N)},
#define ROW_SOLID(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSolidBackground_o::N)},
#define ROW_GRADIENT(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omGradientBackground_o::N)},
#define ROW_IMAGE(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omImageBackground_o::N)},

// The rows come from the lists in omSlotLists.h, so a slot added to one of these lists is checked
// without an edit here. A new wrapper class needs both a row macro above and its list in this
// array.
const Slot kSlots[] = {
    OM_SLOTS_omModel(ROW_MODEL) OM_SLOTS_omSheet(ROW_SHEET) OM_SLOTS_omViewTile(ROW_TILE)
    OM_SLOTS_omViewport(ROW_VIEWPORT) OM_SLOTS_omViewManager(ROW_VIEWS) OM_SLOTS_omNamedView(ROW_NAMED)
    OM_SLOTS_omModelNamedView(ROW_MODELVIEW) OM_SLOTS_omSheetNamedView(ROW_SHEETVIEW)
    OM_SLOTS_omCustomCoordinateSystem(ROW_SYSTEM) OM_SLOTS_omCustomCoordinateSystemManager(ROW_SYSTEMS)
    OM_SLOTS_omPrintManager(ROW_PRINT) OM_SLOTS_omSolidBackground(ROW_SOLID)
    OM_SLOTS_omGradientBackground(ROW_GRADIENT) OM_SLOTS_omImageBackground(ROW_IMAGE)};

TEST(SheetClasses, EveryOperationIsTheWrappersOwn)
{
  // The names are gathered first and checked once, so one failing run reports all the slots that
  // are missing instead of stopping at the first.
  std::vector<std::string> unbuilt;
  for (const Slot& slot : kSlots)
    if (!slot.built)
      unbuilt.push_back(slot.name);
  EXPECT_TRUE(unbuilt.empty()) << "left to the default base: " << ::testing::PrintToString(unbuilt);
}

// The helpers make and read drawing objects through the kit and not through the wrappers. A test
// can therefore set up a state, act through the wrapper and compare the result with what the
// drawing really holds.
class SheetWrapperTest : public WrapperFixture
{
protected:
  // A new sheet of the name with a viewport of 100 by 70 on it.
  OdDbObjectId addSheet(const OdString& name, OdDbObjectId* viewport = nullptr)
  {
    // The new layout does not become the current one: tests that need the sheet current switch to
    // it themselves, and others rely on the model still being current after this call.
    odDbLayoutManager()->createLayout(name, db.get());
    OdDbLayoutPtr layout = OdDbLayout::cast(db->findLayoutNamed(name).openObject());
    // A sheet is known in these tests by its block record, not by its layout object. This is the
    // id that sheet() takes and that getActiveLayoutBTRId is compared with.
    const OdDbObjectId block = layout->getBlockTableRecordId();
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite));
    OdDbViewportPtr entity = OdDbViewport::createObject();
    entity->setDatabaseDefaults(db.get());
    // Centred on (60, 45) with a size of 100 by 70, the viewport covers x from 10 to 110 and y
    // from 10 to 80 on the sheet.
    entity->setCenterPoint(OdGePoint3d(60, 45, 0));
    entity->setWidth(100);
    entity->setHeight(70);
    // The viewport goes behind whatever the new sheet already holds. The test of GetViewports
    // counts on this when it looks for the id at the end of the list.
    const OdDbObjectId id = record->appendOdDbEntity(entity);
    if (viewport != nullptr)
      *viewport = id;
    return block;
  }
  OdDbObjectId addEntityTo(const OdDbObjectId& block, OdDbEntity* entity)
  {
    // The block is open for writing only during this call. The entity itself stays open as long as
    // the caller's pointer lives, so callers release that pointer before a wrapper opens the same
    // object.
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite));
    return record->appendOdDbEntity(entity);
  }
  // Works for the block of any layout, the model's included: a test passes the model space id to
  // get the model seen as a sheet. The tests do not delete the wrappers they get here.
  omSheet_o* sheet(const OdDbObjectId& block) { return omDocument_o::getOmObject<omSheet_o>(block, document.get()); }
  omModel_o* model() { return omDocument_o::getOmObject<omModel_o>(db->getModelSpaceId(), document.get()); }
  // The display in use is stored as several table records that all bear the name *Active, one for
  // each tile, so counting these records counts the tiles.
  int activeTiles()
  {
    int count = 0;
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject());
    // The iterator skips erased records by default. The count depends on that, because splitting
    // and joining tiles erases records that the table still holds.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      count += it->getRecord()->getName().iCompare(L"*Active") == 0 ? 1 : 0;
    return count;
  }
};

// A paper-space block without a layout of its own is a block definition, not a sheet.
TEST_F(SheetWrapperTest, OnlyALayoutsOwnBlockIsASheet)
{
  const OdDbObjectId sheetBlock = addSheet(L"S2");
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr stray = OdDbBlockTableRecord::createObject();
  // The name has the pattern of a sheet's block on purpose: it shows that the name alone does not
  // make a sheet, since no layout refers to this block.
  stray->setName(L"*Paper_Space9");
  const OdDbObjectId strayId = blocks->add(stray);
  // The table and the new record are still open for writing here. Both are let go before
  // WrapperOf, which has to open the block by its id to find out what it is.
  blocks.release(), stray.release();
  omObjectType_e type = omObjectType_e(0);
  EXPECT_NE(dynamic_cast<omSheet_o*>(document->WrapperOf(sheetBlock, &type)), nullptr);
  EXPECT_EQ(static_cast<int>(type), 4);
  EXPECT_EQ(dynamic_cast<omSheet_o*>(document->WrapperOf(strayId, &type)), nullptr);
  EXPECT_EQ(static_cast<int>(type), 6);
}

TEST_F(SheetWrapperTest, ASheetNamesItselfAndListsItsViewportsButTheModelSheetHasNone)
{
  OdDbObjectId viewportId;
  omSheet_o* s2 = sheet(addSheet(L"S2", &viewportId));
  QString name;
  ASSERT_EQ(s2->get_Name(&name), 1);
  EXPECT_EQ(name, QStringLiteral("S2"));
  QList<omViewport*> viewports;
  ASSERT_EQ(s2->GetViewports(&viewports), 1);
  ASSERT_FALSE(viewports.isEmpty());
  EXPECT_EQ(dynamic_cast<omViewport_o*>(viewports.last())->GetObjectId(), viewportId);
  omSheet_o* modelSheet = sheet(db->getModelSpaceId());
  // The list still holds the viewports of S2 when it is passed in. That it is empty afterwards
  // shows that the call clears its output even when it answers 0.
  EXPECT_EQ(modelSheet->GetViewports(&viewports), 0);
  EXPECT_TRUE(viewports.isEmpty());
  EXPECT_EQ(modelSheet->put_Name(QStringLiteral("Other")), 0);
  // The drawing's refusals are caught and answer 0.
  EXPECT_EQ(document->RemoveSheet(QStringLiteral("Model")), 0);
  EXPECT_EQ(document->RemoveSheet(QStringLiteral("No such sheet")), 0);
  // The sheet is renamed after the two refused removals, which shows that an exception caught on
  // the way leaves the document usable.
  EXPECT_EQ(s2->put_Name(QStringLiteral("S3")), 1);
  ASSERT_EQ(s2->get_Name(&name), 1);
  EXPECT_EQ(name, QStringLiteral("S3"));
}

// The model and the sheets read and set the drawing's one current print
// style; a drawing of colour-dependent styles refuses to name one.
TEST_F(SheetWrapperTest, TheModelAndTheSheetsShareTheCurrentPrintStyle)
{
  omSheet_o* s2 = sheet(addSheet(L"S2"));
  omModel_o* space = model();
  QString name;
  ASSERT_EQ(space->get_PrintStyle(&name), 1);
  EXPECT_EQ(name, QStringLiteral("ByColor"));
  // A null output pointer is answered with 0 and not dereferenced.
  EXPECT_EQ(space->get_PrintStyle(nullptr), 0);
  EXPECT_EQ(space->put_PrintStyle(QStringLiteral("Hidden")), 0);
  // The drawing still depends on colours here, so the refused name must leave the header variable
  // at its starting value.
  EXPECT_EQ(db->getCEPSNTYPE(), 0);

  // False switches the drawing from colour-dependent to named print styles. It is set straight on
  // the database, and from here on a name can be given.
  db->setPSTYLEMODE(false);
  // The rows depend on their order, since each reads what the rows before it left. The empty name
  // is refused, so "Hidden" from the row above is read again. "normal" is accepted and comes back
  // as "Normal", so names are matched without regard to case and read as stored.
  const struct
  {
    const char* name;
    int result;
    const char* read;
  } cases[] = {{"ByBlock", 1, "ByBlock"}, {"Hidden", 1, "Hidden"}, {"", 0, "Hidden"}, {"normal", 1, "Normal"}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(space->put_PrintStyle(QString::fromLatin1(c.name)), c.result) << c.name;
    // Written through the model and read through the sheet. The reverse direction follows after
    // the loop, so neither wrapper can pass by keeping a value of its own.
    ASSERT_EQ(s2->get_PrintStyle(&name), 1);
    EXPECT_EQ(name, QString::fromLatin1(c.read)) << c.name;
  }
  ASSERT_EQ(s2->put_PrintStyle(QStringLiteral("Hidden")), 1);
  // Type 3 marks a print style held by its object id, in contrast to the 0 that was checked while
  // names were still refused.
  EXPECT_EQ(db->getCEPSNTYPE(), 3);
  ASSERT_EQ(space->get_PrintStyle(&name), 1);
  EXPECT_EQ(name, QStringLiteral("Hidden"));
}

TEST_F(SheetWrapperTest, AViewportMapsItsScalesAndRefusesWhatHasNoValue)
{
  OdDbObjectId viewportId;
  addSheet(L"S2", &viewportId);
  omViewport_o* viewport = omDocument_o::getOmObject<omViewport_o>(viewportId, document.get());
  double width = 0, height = 0;
  ASSERT_EQ(viewport->get_Width(&width), 1);
  ASSERT_EQ(viewport->get_Height(&height), 1);
  EXPECT_DOUBLE_EQ(width, 100);
  EXPECT_DOUBLE_EQ(height, 70);
  // The two numberings drift apart at gaps, and the rows stand on both sides of each. Up to 4 they
  // agree, 5 becomes 6, 29 becomes 30, 30 becomes 32 and 32 becomes 34. A plain cast would pass
  // the first two rows and fail the rest.
  const struct
  {
    int api, kit;
  } kScales[] = {{0, 0}, {4, 4}, {5, 6}, {29, 30}, {30, 32}, {32, 34}};
  for (const auto& scale : kScales)
  {
    ASSERT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(scale.api)), 1) << scale.api;
    // The viewport is opened anew in each pass and closed when the pass ends, so that the next
    // put_StandardScale can open it for writing.
    OdDbViewportPtr entity = OdDbViewport::cast(viewportId.openObject());
    EXPECT_EQ(static_cast<int>(entity->standardScale()), scale.kit) << scale.api;
  }
  // 33 and -1 lie just outside the accepted values, whose ends 0 and 32 are the first and last
  // rows of the table above.
  EXPECT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(33)), 0);
  EXPECT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(-1)), 0);
  EXPECT_EQ(viewport->put_CustomScale(-0.5), 0);
  EXPECT_EQ(viewport->put_ShadePrintStyle(static_cast<omViewportShadePrintStyle_e>(4)), 0);
  bool active = true;
  EXPECT_EQ(viewport->put_Active(false), 1);
  ASSERT_EQ(viewport->get_Active(&active), 1);
  EXPECT_FALSE(active);
  // Both outputs start with wrong values, a type of 5 and a pointer of 1. The refusal has to
  // overwrite them with 0 and null, so a caller who ignores the answer does not follow a stray
  // pointer.
  omObjectType_e type = omObjectType_e(5);
  omObject* clip = reinterpret_cast<omObject*>(1);
  EXPECT_EQ(viewport->GetClippedObject(&type, &clip), 0);
  EXPECT_EQ(static_cast<int>(type), 0);
  EXPECT_EQ(clip, nullptr);
}

// A viewport's scale by kit value: one without an API value reads as 0 with
// the custom scale preset; the custom scale keeps its factor; a clipped
// viewport keeps its size and hands out its clipping polygon.
TEST_F(SheetWrapperTest, AViewportKeepsItsCustomFactorAndItsClippedSize)
{
  OdDbObjectId viewportId;
  addSheet(L"S2", &viewportId);
  omViewport_o* viewport = omDocument_o::getOmObject<omViewport_o>(viewportId, document.get());
  // Kit value 31 falls in the gap between 30 and 32 of the scale table, so no API value maps to
  // it. It is written through the kit because the wrapper has no way to ask for it. The temporary
  // pointer closes the viewport at the end of the statement.
  OdDbViewport::cast(viewportId.safeOpenObject(OdDb::kForWrite))->setStandardScale(static_cast<OdDbViewport::StandardScaleType>(31));
  // Starts at 9 so that the 1 read below must come from the call, which fills in its output
  // although it answers 0.
  omViewportStandardScale_e scale = static_cast<omViewportStandardScale_e>(9);
  EXPECT_EQ(viewport->get_StandardScale(&scale), 0);
  EXPECT_EQ(static_cast<int>(scale), 1);
  ASSERT_EQ(viewport->put_CustomScale(0.25), 1);
  // Choosing the custom scale again by its standard value 1 must not reset the factor of 0.25 that
  // was set just before.
  ASSERT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(1)), 1);
  double factor = 0;
  ASSERT_EQ(viewport->get_CustomScale(&factor), 1);
  EXPECT_EQ(factor, 0.25);

  // The vertices come out as (0, 0), (10, 10) and (20, 0), because k % 2 is 1 only for the middle
  // one. Closed, they make a triangle.
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  for (unsigned int k = 0; k < 3; ++k)
    outline->addVertexAt(k, OdGePoint2d(k * 10.0, (k % 2) * 10.0));
  outline->setClosed(true);
  OdDbViewportPtr kit = OdDbViewport::cast(viewportId.safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(kit->ownerId().safeOpenObject(OdDb::kForWrite));
  // The outline has to be in the drawing before the viewport can refer to it, since the viewport
  // stores the id of its clipping entity and not the entity.
  const OdDbObjectId outlineId = owner->appendOdDbEntity(outline.get());
  kit->setNonRectClipEntityId(outlineId);
  kit->setNonRectClipOn();
  // The viewport, its sheet and the outline are all open for writing until here. The wrapper calls
  // that follow open the viewport and its clip by id, so the pointers must go first.
  kit = nullptr, owner = nullptr, outline = nullptr;
  // A clipped viewport takes its size from its outline, so a new width or height is refused and
  // the width read below is still the 100 given by addSheet.
  EXPECT_EQ(viewport->put_Width(50), 0);
  EXPECT_EQ(viewport->put_Height(50), 0);
  double width = 0;
  ASSERT_EQ(viewport->get_Width(&width), 1);
  EXPECT_DOUBLE_EQ(width, 100);
  bool clipped = false;
  ASSERT_EQ(viewport->GetIsClipped(&clipped), 1);
  EXPECT_TRUE(clipped);
  omObjectType_e type = static_cast<omObjectType_e>(0);
  omObject* clip = nullptr;
  ASSERT_EQ(viewport->GetClippedObject(&type, &clip), 1);
  EXPECT_EQ(static_cast<int>(type), 27);
  ASSERT_NE(clip, nullptr);
}

// A tile mode outside the table is refused before any tile is erased.
TEST_F(SheetWrapperTest, TilesSplitTheActiveTileAndAModeOutsideTheTableErasesNothing)
{
  QList<omViewTile*> tiles;
  // The count is taken before the refused call. That call applies to the whole display (value 1),
  // where erasing the old tiles before checking the mode would show up as a lower number.
  const int before = activeTiles();
  EXPECT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(12), static_cast<omViewTilesApplyTo_e>(1), &tiles),
            0);
  EXPECT_EQ(activeTiles(), before);
  ASSERT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(9), static_cast<omViewTilesApplyTo_e>(0), &tiles),
            1);
  ASSERT_EQ(tiles.size(), 4);
  // Mode 9 puts four tiles in the place of the active one, so the display gains three.
  EXPECT_EQ(activeTiles(), before + 3);
  bool active = false;
  ASSERT_EQ(tiles[0]->get_Active(&active), 1);
  EXPECT_TRUE(active);
  OdDbViewportTableRecordPtr first =
      OdDbViewportTableRecord::cast(dynamic_cast<omViewTile_o*>(tiles[0])->GetObjectId().openObject());
  // The first tile of the result is the upper left quarter, from (0, 0.5) to (0.5, 1).
  EXPECT_TRUE(first->lowerLeftCorner().isEqualTo(OdGePoint2d(0, 0.5)));
  // The two upper tiles share an edge; diagonal neighbours do not.
  EXPECT_EQ(tiles[0]->Join(tiles[3]), 0);
  EXPECT_EQ(tiles[0]->Join(tiles[0]), 0);
  EXPECT_EQ(tiles[0]->Join(tiles[1]), 1);
  first = OdDbViewportTableRecord::cast(dynamic_cast<omViewTile_o*>(tiles[0])->GetObjectId().openObject());
  // After joining its right neighbour the first tile keeps its own record and now reaches x = 1,
  // so it covers the whole upper half.
  EXPECT_TRUE(first->upperRightCorner().isEqualTo(OdGePoint2d(1, 1)));
  QList<omViewTile*> all;
  ASSERT_EQ(model()->GetViewTiles(&all), 1);
  // Four tiles less the one taken in by the join leaves three. The number counts on a fresh
  // drawing that starts with a single tile.
  EXPECT_EQ(all.size(), 3);
}

// A host helper whose viewport by entity is a viewport on the current sheet,
// remembering the boundary it was given.
class ViewportHelper : public CKrOMAPIHelper
{
public:
  // Tests set this to null before a call that should be refused. If it is still null afterwards,
  // the helper was not reached at all.
  OdDbObjectId boundary;
  // Only CreateViewportByEntity does real work in this class. The other overrides do nothing or
  // answer with an empty value, which is false, zero or null. HistoryHelper and ShapeHelper
  // replace those they need.
  bool SaveCurrentUCS(OdSmartPtr<CKrDatabase>) override { return {}; }
  bool GetPreviousUCS(OdSmartPtr<CKrDatabase>, OdGeMatrix3d&, OdDbObjectId&, int&) override { return {}; }
  bool GetShapeDefinition(CKrString, OdSmartPtr<CKrDatabase>, OdDbObjectId&, OdInt16&) override { return {}; }
  bool IsShapeFile(const CKrString&) override { return {}; }
  bool GetAvailableShapes(OdSmartPtr<CKrDatabase>, QList<QString>*) override { return {}; }
  void GetLISPFuncName(CKrDocument*, QString&) override {}
  void FixEmptyLayouts(OdArray<OdDbObjectId>, CKrDatabase*) override {}
  void GetDefaultSaveAsData(CKrFileData::FileType&, int&) override {}
  CKrDialog* CreateColorPicker(bool, bool) override { return {}; }
  void getColorPickerColor(CKrDialog*, OdCmColor&) override {}
  void setColorPickerColor(CKrDialog*, OdCmColor) override {}
  void SetVisibleOnStartup(QWidget*) override {}
  int DoPaperSpaceSelection(std::unique_ptr<CKrSelectionSet>&, const CKrString&, const zpt_resbufW*,
                            const OdArray<OdGePoint3d>&, std::vector<CKrTracker*>*, int&) override { return {}; }
  void UpdateLayoutTabs(CKrDocument*) override {}
  void TransformSelectionSetObjectArray(CKrDatabase*, const OdArray<OdDbObjectId>&, const OdGeMatrix3d&) override {}
  int PrehandleAttributeDefinitions(OdSmartPtr<OdDbBlockTableRecord>, OdSmartPtr<OdDbBlockReference>) override { return {}; }
  void SynchronizeBlockAttributes(const OdArray<OdDbObjectId>&) override {}
  OdSmartPtr<OdDbHatch> CreateHatchByEntities(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, OdArray<OdDbObjectId>,
                                              const bool&, QString, double, double, bool*) override { return {}; }
  OdSmartPtr<OdDbHatch> CreateHatchByInternalPoints(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, QList<OdGePoint3d>,
                                                    const bool&, QString, double, double, bool*) override { return {}; }
  OdSmartPtr<OdDbHatch> CreateHatchByBoundary(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, OdArray<OdDbObjectId>,
                                              const bool&, QString, double, double, bool*) override { return {}; }
  bool isOMAPIPointBelongPoly(const OdGePoint2d&, const OdGePoint2d*, OdUInt32, const OdGeTol&) override { return {}; }
  void ShowPremiumHelp(int) const override {}
  void enableHatchWatcher() override {}
  void disableHatchWatcher() override {}
  bool filletEntities(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdArray<OdDbObjectId>&,
                      const OdArray<OdGePoint3d>&) override { return {}; }
  bool chamferEntities(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdArray<OdDbObjectId>&,
                       const OdArray<OdGePoint3d>&) override { return {}; }
  bool filletPolyline(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdDbObjectId&) override { return {}; }
  bool chamferPolyline(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdDbObjectId&) override { return {}; }
  OdSmartPtr<OdDbViewport> CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& entityId) override
  {
    boundary = entityId;
    // The viewport is put on whatever sheet is current, with no regard to where the boundary lies.
    // The wrapper must therefore make its own sheet current before it calls this, and the test
    // checks what is current afterwards.
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject(OdDb::kForWrite));
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(database);
    sheet->appendOdDbEntity(viewport);
    // The viewport is returned still open for writing, so the caller can finish it without opening
    // it again.
    return viewport;
  }
  OdSmartPtr<OdDbViewport> CreateRectangularViewport(CKrDocument*, int, bool, OdGePoint3d&, OdGePoint3d&) override { return {}; }
};

// A polygonal viewport's boundary takes x and y of each triple; a boundary
// that is no closed curve is refused and leaves the sheet current; a
// viewport made on a sheet that was not current gives the current one back.
TEST_F(SheetWrapperTest, ViewportsByBoundaryGiveTheCurrentSheetBackOnlyWhenMade)
{
  ViewportHelper helper;
  SetOMAPIHelper(&helper);
  // A scope guard and not an owner: the deleter ignores its argument, since the helper lives on
  // the stack, and takes the helper out of the global hook. It also runs when an ASSERT leaves the
  // test early. It is declared after the helper and so ends before it.
  const std::unique_ptr<ViewportHelper, void (*)(ViewportHelper*)> unset(&helper, [](ViewportHelper*) { SetOMAPIHelper(nullptr); });
  omSheet_o* s2 = sheet(addSheet(L"S2"));
  const OdDbObjectId model = db->getModelSpaceId();
  // The model has to be current at the start, otherwise the check that it is current again after
  // the call would prove nothing.
  ASSERT_EQ(db->getActiveLayoutBTRId(), model);
  omViewport* viewport = nullptr;
  // Nine numbers are three triples. The third of each, here 3, 6 and 9, is dropped, which leaves
  // the corners (1, 2), (4, 5) and (7, 8).
  ASSERT_EQ(s2->InsertPolygonalViewport({1, 2, 3, 4, 5, 6, 7, 8, 9}, &viewport), 1);
  EXPECT_NE(viewport, nullptr);
  EXPECT_EQ(db->getActiveLayoutBTRId(), model) << "the model is current again";
  OdDbPolylinePtr outline = OdDbPolyline::cast(helper.boundary.openObject());
  ASSERT_FALSE(outline.isNull());
  EXPECT_TRUE(outline->isClosed());
  ASSERT_EQ(outline->numVerts(), 3u);
  const OdGePoint2d corners[] = {{1, 2}, {4, 5}, {7, 8}};
  for (unsigned int k = 0; k < 3; ++k)
  {
    OdGePoint2d at;
    outline->getPointAt(k, at);
    EXPECT_TRUE(at.isEqualTo(corners[k])) << k;
  }
  // The outline was made in the block of the sheet itself, not in the model that was current when
  // the call came.
  EXPECT_EQ(outline->ownerId(), s2->GetObjectId());
  outline = nullptr;

  omLine_o* edge = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  // Cleared because the polygon above filled it. The null check after the refused line then shows
  // that the boundary was turned down before the helper was asked.
  helper.boundary = OdDbObjectId();
  EXPECT_EQ(s2->InsertViewportByEntity(edge, &viewport), 0);
  EXPECT_EQ(viewport, nullptr);
  EXPECT_TRUE(helper.boundary.isNull());
  EXPECT_EQ(db->getActiveLayoutBTRId(), s2->GetObjectId()) << "a refused boundary leaves the sheet current";
  omObject* circle = omDocument_o::getOmObject<omCircle_o>(addCircle(OdGePoint3d(0, 0, 0), 5), document.get());
  // The sheet is already current at this point because of the refused call above. The circle is a
  // closed curve and is passed on to the helper.
  ASSERT_EQ(s2->InsertViewportByEntity(circle, &viewport), 1);
  EXPECT_FALSE(helper.boundary.isNull());
}

// The history of the coordinate systems: entries pushed and read back.
class HistoryHelper : public ViewportHelper
{
public:
  // Either a named system by its record id, with ortho 0, or an orthographic one by its number,
  // with a null id. The tests fill entries in these two ways.
  struct Entry
  {
    OdDbObjectId named;
    int ortho;
  };
  std::vector<Entry> entries;
  // Counted apart from entries, because the tests replace that list to set the scene and its size
  // would not tell how often the code pushed.
  int pushes = 0;
  bool SaveCurrentUCS(OdSmartPtr<CKrDatabase> database) override
  {
    ++pushes;
    // Only the name is remembered and ortho is stored as 0, so an unnamed system is pushed as an
    // entry with a null id. The drawing is read at this moment, so a push after the change would
    // record the new system instead of the one replaced.
    entries.push_back({database->getUCSNAME(), 0});
    return true;
  }
  bool GetPreviousUCS(OdSmartPtr<CKrDatabase>, OdGeMatrix3d& matrix, OdDbObjectId& ucsId, int& ortho) override
  {
    if (entries.empty())
      return false;
    // The matrix is the identity for every entry. An origin other than zero after a restore can
    // therefore come only from the named record, not from this matrix.
    matrix.setToIdentity();
    // Reads the last entry without removing it. The restored entry thus stays where it is, and the
    // push made by the restore lands above it.
    ucsId = entries.back().named, ortho = entries.back().ortho;
    return true;
  }
};

// The previous system restores a named entry by its record (the drawing names
// it again) and an orthographic one by its axes, leaves the entry read in the
// history and pushes the one it replaces; its extension dictionary is the
// named record's; without an entry nothing is pushed.
OdDbDatabasePtr newHostDrawing()
{
  // The comma expression runs rxInit once, on the first call, and then yields true. It has to come
  // before createDatabase, which needs the class description it sets up.
  static const bool registered = (sheet_test::HostDrawing::rxInit(), true);
  (void)registered;
  // Static, because the drawings keep using the services that made them and must not outlive them.
  static OdSmartPtr<sheet_test::HostDrawingServices> services =
      OdRxObjectImpl<sheet_test::HostDrawingServices>::createObject();
  return services->createDatabase(true, OdDb::kMetric);
}

TEST_F(SheetWrapperTest, ThePreviousSystemRestoresItsEntryByNameOrAxes)
{
  OdDbDatabasePtr drawing = newHostDrawing();
  // The history helper takes its drawing as a CKrDatabase. If this conversion failed, the later
  // checks would say nothing about the history.
  ASSERT_NE(dynamic_cast<CKrDatabase*>(drawing.get()), nullptr);
  HistoryHelper helper;
  SetOMAPIHelper(&helper);
  const std::unique_ptr<HistoryHelper, void (*)(HistoryHelper*)> unset(&helper, [](HistoryHelper*) { SetOMAPIHelper(nullptr); });
  omDocument_o hosted(nullptr, drawing.get());
  omCustomCoordinateSystemManager* manager = nullptr;
  ASSERT_EQ(hosted.GetCustomCoordinateSystemManager(&manager), 1);
  omCustomCoordinateSystem* previous = nullptr;
  // The wrapper is handed out even while the history is empty. It looks at the history when it is
  // used, which is why the same object is refused now and works further down.
  ASSERT_EQ(manager->GetPreviousCustomCoordinateSystem(&previous), 1);
  EXPECT_EQ(previous->Activate(), 0) << "no entry";
  EXPECT_EQ(helper.pushes, 0);

  drawing->setUCSORG(OdGePoint3d(10, 0, 0));
  omCustomCoordinateSystem* u1 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(manager->SaveActiveViewAs(QStringLiteral("U1"), &u1, &result), 1);
  const OdDbObjectId u1Id = dynamic_cast<omDbObject*>(u1)->GetObjectId();
  helper.entries = {{u1Id, 0}};
  // The drawing is moved away from U1, both by name and by origin, so that the activation has
  // something visible to change back.
  drawing->setUCSNAME(OdDbObjectId());
  drawing->setUCSORG(OdGePoint3d(0, 0, 0));
  ASSERT_EQ(previous->Activate(), 1);
  EXPECT_EQ(drawing->getUCSNAME(), u1Id) << "the named entry is current by name";
  EXPECT_TRUE(drawing->getUCSORG().isEqualTo(OdGePoint3d(10, 0, 0)));
  ASSERT_EQ(helper.entries.size(), 2u) << "the entry read stays, the replaced one above it";
  EXPECT_EQ(helper.entries[0].named, u1Id);
  // The pushed entry has no name because the name was cleared just before. Had the push come after
  // the restore, it would carry the id of U1.
  EXPECT_TRUE(helper.entries[1].named.isNull());

  // Reset because the last entry is now the unnamed one pushed above, and the wrapper answers for
  // the last entry.
  helper.entries = {{u1Id, 0}};
  omDictionary* dictionary = nullptr;
  ASSERT_EQ(previous->CreateExtensionDictionary(&dictionary), 1);
  OdDbObjectPtr record = u1Id.openObject();
  EXPECT_EQ(dynamic_cast<omDbObject*>(dictionary)->GetObjectId(), record->extensionDictionary());
  record = nullptr;

  // An entry without a record but with orthographic number 3. The flag call must report it as
  // orthographic, and the activation must leave the drawing without a system name.
  helper.entries = {{OdDbObjectId(), 3}};
  bool orthographic = false;
  omDefaultCustomCoordinateSystem_e which = omDefaultCustomCoordinateSystem_e(0);
  ASSERT_EQ(previous->GetDefaultCustomCoordinateSystemFlag(&orthographic, &which), 1);
  EXPECT_TRUE(orthographic);
  EXPECT_EQ(static_cast<int>(which), 3);
  ASSERT_EQ(previous->Activate(), 1);
  EXPECT_TRUE(drawing->getUCSNAME().isNull());
  EXPECT_TRUE(drawing->getUCSYDIR().isEqualTo(OdGeVector3d(0, 0, 1))) << "the front system's Y axis";
}

// The manager keeps one wrapper per kept system; the current system changes
// only for a real axis or plane, each change pushed first; a name is saved
// once, listed, and removed while nothing refers to it.
TEST_F(SheetWrapperTest, TheManagerChangesTheCurrentSystemOnlyForARealFrame)
{
  OdDbDatabasePtr drawing = newHostDrawing();
  HistoryHelper helper;
  SetOMAPIHelper(&helper);
  const std::unique_ptr<HistoryHelper, void (*)(HistoryHelper*)> unset(&helper, [](HistoryHelper*) { SetOMAPIHelper(nullptr); });
  omDocument_o hosted(nullptr, drawing.get());
  omCustomCoordinateSystemManager* manager = nullptr;
  ASSERT_EQ(hosted.GetCustomCoordinateSystemManager(&manager), 1);
  omCustomCoordinateSystem *first = nullptr, *second = nullptr;
  // The sum is 2 only when both calls answer 1, so one assertion covers the pair. The same pointer
  // twice shows that the wrapper is kept and not made anew.
  ASSERT_EQ(manager->GetWorldCustomCoordinateSystem(&first) + manager->GetWorldCustomCoordinateSystem(&second), 2);
  EXPECT_EQ(first, second);
  // The orthographic systems are numbered from 1 to 6, so 0 and 7 are the nearest values outside.
  // The output starts as a valid pointer to show that the refusal sets it to null.
  for (int outside : {0, 7})
  {
    omCustomCoordinateSystem* none = first;
    EXPECT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(outside), &none), 0);
    EXPECT_EQ(none, nullptr);
  }

  // Both points are the same, so the axis has no length and gives no direction.
  EXPECT_EQ(manager->AlignActiveCustomCoordinateSystemZAxis(1, 1, 1, 1, 1, 1), 0);
  EXPECT_EQ(helper.pushes, 0) << "no axis, nothing pushed";
  ASSERT_EQ(manager->AlignActiveCustomCoordinateSystemZAxis(0, 0, 0, 0, 0, 5), 1);
  EXPECT_EQ(helper.pushes, 1);
  // The axis from the origin to (0, 0, 5) fixes Z only. How X and Y are turned around it is left
  // open, so just their cross product is compared.
  EXPECT_TRUE(drawing->getUCSXDIR().crossProduct(drawing->getUCSYDIR()).isEqualTo(OdGeVector3d(0, 0, 1)));

  omObject* application = omWrapperLinks::application();
  // p1 and p2 lie on the X axis and p3 off it, while the point named on, at (4, 0, 0), lies on the
  // line through p1 and p2 and so spans no plane with them.
  omMathPoint_o p1(application, 0, 0, 0), p2(application, 2, 0, 0), p3(application, 5, 3, 0), on(application, 4, 0, 0);
  EXPECT_EQ(manager->AlignActiveCustomCoordinateSystemXYPlane(&p1, &p2, &on), 0) << "three points on one line";
  EXPECT_EQ(manager->AlignActiveCustomCoordinateSystemXYPlane(&p1, &p2, &p2), 0);
  // Still one push, from the axis call: the two refused planes must not leave an entry in the
  // history.
  EXPECT_EQ(helper.pushes, 1);
  // Y is turned out of the plan first, so the next check fails if the call leaves it alone. With X
  // along p2, the part of p3 across it is (0, 3, 0), which gives Y as (0, 1, 0).
  drawing->setUCSYDIR(OdGeVector3d(0, 0, 1));
  ASSERT_EQ(manager->AlignActiveCustomCoordinateSystemXYPlane(&p1, &p2, &p3), 1);
  EXPECT_TRUE(drawing->getUCSXDIR().isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(drawing->getUCSYDIR().isEqualTo(OdGeVector3d(0, 1, 0)));
  ASSERT_EQ(manager->SetActiveCustomCoordinateSystemOrigin(1, 2, 3), 1);
  EXPECT_TRUE(drawing->getUCSORG().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(drawing->getUCSXDIR().isEqualTo(OdGeVector3d(1, 0, 0))) << "the axes stay";

  ASSERT_EQ(manager->AlignActiveCustomCoordinateSystemByView(), 1);
  OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::cast(drawing->getActiveViewportId().openObject());
  EXPECT_TRUE(tile->isUcsSavedWithViewport());
  tile = nullptr;
  EXPECT_TRUE(drawing->getUCSORG().isEqualTo(OdGePoint3d(1, 2, 3)));

  omCustomCoordinateSystem* saved = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(manager->SaveActiveViewAs(QStringLiteral("U2"), &saved, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  QString name;
  ASSERT_EQ(saved->GetName(&name), 1);
  EXPECT_EQ(name, QStringLiteral("U2"));
  // The strings are allocated for the caller, who deletes them.
  QList<QString*> names;
  ASSERT_EQ(manager->GetNamedCustomCoordinateSystemList(&names), 1);
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(*names[0], QStringLiteral("U2"));
  qDeleteAll(names);
  // Starts as true so that the refused removal has to set it to false.
  bool removed = true;
  EXPECT_EQ(manager->RemoveCustomCoordinateSystem(QStringLiteral("None"), &removed), 0);
  EXPECT_FALSE(removed);
  ASSERT_EQ(manager->RemoveCustomCoordinateSystem(QStringLiteral("U2"), &removed), 1);
  EXPECT_TRUE(removed);
  omCustomCoordinateSystem* gone = nullptr;
  EXPECT_EQ(manager->GetNamedCustomCoordinateSystem(QStringLiteral("U2"), &gone), 0);
}

// A host that finds "*.shx" files in /fonts, takes only them for shape
// files and offers one shape.
class ShapeHelper : public ViewportHelper
{
public:
  // The comparison is case-sensitive and looks at the path that FindFile returned, not at the name
  // first asked for.
  bool IsShapeFile(const CKrString& path) override { return path.toQString().endsWith(QLatin1String(".shx")); }
  bool GetAvailableShapes(OdSmartPtr<CKrDatabase>, QList<QString>* names) override
  {
    names->append(QStringLiteral("BOX"));
    return true;
  }
};

class ShapeHub : public NullSystemServices
{
public:
  // Answers by name alone and touches no file on disk: a name that starts with "missing" gives an
  // empty path, any other gets /fonts/ in front of it. Each hint is noted, refused names included.
  CKrString FindFile(const CKrString& name, bool, const OdRxObject*, int hint) override
  {
    hints.push_back(hint);
    const QString file = name.toQString();
    return file.startsWith(QLatin1String("missing")) ? CKrString() : CKrString(QStringLiteral("/fonts/") + file);
  }
  std::vector<int> hints;
};

// A shape file is loaded as a text style named after the file found, with
// the shape flag and the full path; a file the host does not find or does not
// take for a shape file adds nothing; the shapes come from the host.
TEST_F(SheetWrapperTest, TheShapeManagerLoadsOnlyShapeFilesTheHostFinds)
{
  ShapeHub hub;
  HubScope scope(&hub);
  ShapeHelper helper;
  SetOMAPIHelper(&helper);
  const std::unique_ptr<ShapeHelper, void (*)(ShapeHelper*)> unset(&helper, [](ShapeHelper*) { SetOMAPIHelper(nullptr); });
  omShapeManager *shapes = nullptr, *again = nullptr;
  ASSERT_EQ(document->GetShapeManager(&shapes) + document->GetShapeManager(&again), 2);
  EXPECT_EQ(shapes, again);
  EXPECT_EQ(shapes->IsSame(shapes), 1);
  // The style table is counted and then let go before loading, because a successful load has to
  // open it for writing to add its record.
  OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject();
  const int before = [&] { int n = 0; for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++n; return n; }();
  table = nullptr;
  // The two refusals differ in cause. This name has the right ending but is not found, while
  // letters.ttf is found but is not taken for a shape file.
  EXPECT_EQ(shapes->Load(QStringLiteral("missing.shx")), 0);
  EXPECT_EQ(shapes->Load(QStringLiteral("letters.ttf")), 0) << "no shape file";
  ASSERT_EQ(shapes->Load(QStringLiteral("sym.shx")), 1);
  // Three loads were tried and each asked the host exactly once with hint 2, the two refused ones
  // included.
  EXPECT_EQ(hub.hints, std::vector<int>({2, 2, 2}));
  table = db->getTextStyleTableId().safeOpenObject();
  int after = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ++after;
  EXPECT_EQ(after, before + 1);
  OdDbTextStyleTableRecordPtr record = table->getAt(L"sym.shx", OdDb::kForRead);
  ASSERT_FALSE(record.isNull());
  EXPECT_TRUE(record->isShapeFile());
  EXPECT_EQ(QString::fromWCharArray(record->fileName().c_str()), QStringLiteral("/fonts/sym.shx"));
  record = nullptr, table = nullptr;

  // The list of shapes is asked for through a drawing of the host, since the helper's call takes a
  // CKrDatabase.
  OdDbDatabasePtr hostDrawing = newHostDrawing();
  omDocument_o hosted(nullptr, hostDrawing.get());
  omShapeManager* hostShapes = nullptr;
  ASSERT_EQ(hosted.GetShapeManager(&hostShapes), 1);
  QString old = QStringLiteral("old");
  // The list already holds a pointer to a string on the stack. The call must drop the pointer
  // without deleting the string, which leaves BOX alone in the list.
  QList<QString*> names = {&old};
  ASSERT_EQ(hostShapes->GetAvailableShapes(&names), 1);
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(*names[0], QStringLiteral("BOX"));
  qDeleteAll(names);
  EXPECT_EQ(hostShapes->IsSame(shapes), 0) << "two documents";
}

// The record is opened for reading through the tile's id. Used inside an expression, as it is
// below, the pointer lets go at the end of the statement, so no record stays open while the tiles
// are changed. The tile must be an omViewTile_o, since the cast is not checked.
OdDbViewportTableRecordPtr tileRecord(omViewTile* tile)
{
  return OdDbViewportTableRecord::cast(dynamic_cast<omViewTile_o*>(tile)->GetObjectId().openObject());
}

// Mode 0 over the whole display joins every tile into one over their
// bounding rectangle; modes 10 and 11 split only the active tile whatever
// the apply-to value; each tile's view takes its share of the old view.
TEST_F(SheetWrapperTest, TilesJoinOverTheDisplayAndTheLastTwoModesSplitOnlyTheActiveTile)
{
  QList<omViewTile*> tiles;
  ASSERT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(2), static_cast<omViewTilesApplyTo_e>(0), &tiles), 1);
  ASSERT_EQ(tiles.size(), 2);
  const int two = activeTiles();
  // Read before the next split, which puts new tiles in the place of this one and refills the
  // list.
  const double oldWidth = tileRecord(tiles[0])->width();
  ASSERT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(10), static_cast<omViewTilesApplyTo_e>(1), &tiles), 1);
  ASSERT_EQ(tiles.size(), 4);
  // Two tiles were there and one of them became four, so five remain. Splitting the whole display
  // would have left four.
  EXPECT_EQ(activeTiles(), two + 3) << "only the active tile was split";
  // The active tile reached from x = 0 to 0.5 and this part of it from 0.125 to 0.5. That is 0.375
  // of 0.5, or three quarters, and its view gets the same share of the old width.
  EXPECT_DOUBLE_EQ(tileRecord(tiles[3])->width(), 0.75 * oldWidth);
  EXPECT_TRUE(tileRecord(tiles[3])->lowerLeftCorner().isEqualTo(OdGePoint2d(0.125, 0)));
  EXPECT_TRUE(tileRecord(tiles[3])->upperRightCorner().isEqualTo(OdGePoint2d(0.5, 1)));

  // Joins the five tiles into one whose corners are the outermost corners of them all, which is
  // the full display from (0, 0) to (1, 1).
  ASSERT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(0), static_cast<omViewTilesApplyTo_e>(1), &tiles), 1);
  ASSERT_EQ(tiles.size(), 1);
  EXPECT_EQ(activeTiles(), 1);
  EXPECT_TRUE(tileRecord(tiles[0])->lowerLeftCorner().isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(tileRecord(tiles[0])->upperRightCorner().isEqualTo(OdGePoint2d(1, 1)));
  bool active = false;
  ASSERT_EQ(tiles[0]->get_Active(&active), 1);
  EXPECT_TRUE(active);
}

// While a sheet is current the model lists its tiles but has no active tile,
// no print style table and makes no tiles; the sketch manager is made once.
TEST_F(SheetWrapperTest, TheModelAnswersForItsTilesOnlyWhileItIsCurrent)
{
  omSketchManager *first = nullptr, *second = nullptr;
  ASSERT_EQ(model()->GetSketchManager(&first) + model()->GetSketchManager(&second), 2);
  EXPECT_EQ(first, second);
  OdDbLayoutPtr layout = OdDbLayout::cast(db->findLayoutNamed(L"Model").openObject(OdDb::kForWrite));
  // The name is written to the layout through the kit, so that the next call finds a table it
  // could lose.
  layout->setCurrentStyleSheet(L"kept.ctb");
  layout = nullptr;
  // A single point stands for no table. The layout then stops plotting with styles but keeps the
  // name, so both the name and the flag are checked.
  ASSERT_EQ(model()->put_PrintStyleTable(QStringLiteral(".")), 1);
  QString table;
  ASSERT_EQ(model()->get_PrintStyleTable(&table), 1);
  EXPECT_EQ(table, QStringLiteral("kept.ctb")) << "no table keeps the stored name";
  layout = OdDbLayout::cast(db->findLayoutNamed(L"Model").openObject());
  EXPECT_FALSE(layout->plotPlotStyles());
  layout = nullptr;

  addSheet(L"S2");
  // Adding the sheet did not make it current, so the switch is made here, and the rest of the test
  // runs with the model in the background.
  odDbLayoutManager()->setCurrentLayout(L"S2", db.get());
  QList<omViewTile*> tiles;
  ASSERT_EQ(model()->GetViewTiles(&tiles), 1);
  EXPECT_FALSE(tiles.isEmpty());
  // A pointer of 1 would survive a refusal that does not clear its output, and the null check
  // would catch it.
  omViewTile* tile = reinterpret_cast<omViewTile*>(1);
  EXPECT_EQ(model()->GetActiveViewTile(&tile), 0);
  EXPECT_EQ(tile, nullptr);
  EXPECT_EQ(model()->get_PrintStyleTable(&table), 0);
  EXPECT_TRUE(table.isEmpty());
  EXPECT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(9), static_cast<omViewTilesApplyTo_e>(0), &tiles), 0);
  EXPECT_TRUE(tiles.isEmpty());
}

// A large tile and one of the two tiles beside it share one corner: no join;
// nor while a sheet is current. Handing the display on from the last record
// wakes the first; a record gone changes nothing; a name no record bears is
// refused.
TEST_F(SheetWrapperTest, TilesJoinOnlyAlongAWholeEdgeAndHandTheDisplayOn)
{
  QList<omViewTile*> tiles;
  ASSERT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(6), static_cast<omViewTilesApplyTo_e>(1), &tiles), 1);
  ASSERT_EQ(tiles.size(), 3);
  // The large tile is as high as the display and each tile beside it only half as high. Together
  // they would not form a rectangle, so neither join is possible.
  EXPECT_EQ(tiles[0]->Join(tiles[1]), 0);
  EXPECT_EQ(tiles[0]->Join(tiles[2]), 0);

  // The ids are copied out in table order and the table is closed at the end of the block, before
  // put_Active changes which tile is the active one.
  OdDbObjectIdArray records;
  {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      records.append(it->getRecordId());
  }
  omViewTile* last = omDocument_o::getOmObject<omViewTile_o>(records.last(), document.get());
  ASSERT_EQ(last->put_Active(false), 1);
  EXPECT_EQ(db->getActiveViewportId(), records.first());
  // Tile 1 is made active before the join so that it is known to be the active one afterwards. The
  // refused or empty steps that follow are measured against it.
  ASSERT_EQ(tiles[1]->put_Active(true), 1);
  ASSERT_EQ(tiles[1]->Join(tiles[2]), 1) << "the two right tiles share their edge";
  // Tile 2 was erased by the join but its wrapper still exists. The call answers 1 and leaves tile
  // 1 active.
  ASSERT_EQ(tiles[2]->put_Active(false), 1) << "an erased record is not met";
  EXPECT_EQ(db->getActiveViewportId(), dynamic_cast<omViewTile_o*>(tiles[1])->GetObjectId());
  EXPECT_EQ(tiles[0]->ActivateView(QStringLiteral("No such configuration")), 0);
  EXPECT_EQ(db->getActiveViewportId(), dynamic_cast<omViewTile_o*>(tiles[1])->GetObjectId());
  // *Active is the name the current tiles themselves bear, so it counts as a known configuration.
  ASSERT_EQ(tiles[1]->ActivateView(QStringLiteral("*Active")), 1);

  ASSERT_EQ(sheet(addSheet(L"S2"))->Activate(), 1);
  EXPECT_EQ(tiles[0]->Join(tiles[1]), 0) << "a sheet is current";
}

TEST_F(SheetWrapperTest, CoordinateSystemsAreSavedByNameAndTheOrthographicOnesKeepTheirAxes)
{
  omCustomCoordinateSystemManager* manager = nullptr;
  ASSERT_EQ(document->GetCustomCoordinateSystemManager(&manager), 1);
  db->setUCSORG(OdGePoint3d(10, 0, 0));
  omCustomCoordinateSystem* u1 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(manager->SaveActiveViewAs(QStringLiteral("U1"), &u1, &result), 1);
  // In these tests 1 goes with an object that was made, 2 with a name already in use and 3 with
  // other refusals, such as renaming the world system below.
  EXPECT_EQ(static_cast<int>(result), 1);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(u1->GetOrigin(&x, &y, &z), 1);
  EXPECT_DOUBLE_EQ(x, 10);
  omCustomCoordinateSystem* again = nullptr;
  EXPECT_EQ(manager->SaveActiveViewAs(QStringLiteral("U1"), &again, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  // The system's own name counts as taken, so renaming it to what it is already called is refused
  // like any other name in use.
  EXPECT_EQ(u1->Rename(QStringLiteral("U1"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  omCustomCoordinateSystem *front = nullptr, *front2 = nullptr, *none = nullptr;
  ASSERT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(3), &front), 1);
  ASSERT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(3), &front2), 1);
  EXPECT_EQ(front, front2);
  EXPECT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(7), &none), 0);
  ASSERT_EQ(front->GetZAxisDirection(&x, &y, &z), 1);
  // The front system has X along (1, 0, 0) and Y along (0, 0, 1), so their cross product, the Z
  // axis, is (0, -1, 0).
  EXPECT_DOUBLE_EQ(y, -1);
  QString name;
  ASSERT_EQ(front->GetName(&name), 1);
  EXPECT_EQ(name, QStringLiteral("*FRONT*"));
  omCustomCoordinateSystem* world = nullptr;
  ASSERT_EQ(manager->GetWorldCustomCoordinateSystem(&world), 1);
  EXPECT_EQ(world->Rename(QStringLiteral("W"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3);
}

// A host whose picks find what they are told to, in that order.
class PickingIO : public NullUserIO
{
public:
  // Plays the user's pick: it notes the mode and the first point, then fills the given set with
  // the ids in found, in their order. It does so even when found is empty, and then answers with
  // an error as if nothing lay there.
  int DoSSGet(int mode, CKrSelectionSet* target, int, const CKrString&, const CKrString&, const zpt_resbufW*,
              OdArray<OdGePoint3d>* points, bool, int, std::vector<CKrTracker*>*) override
  {
    modes.push_back(mode);
    if (points != nullptr && !points->isEmpty())
      picked = points->first();
    if (CKrSelectionSetImpl* set = ss_impl(target))
      set->SetIdArrayImpl(found, true);
    return found.isEmpty() ? kKrResultError : kKrResultNormal;
  }
  OdDbObjectIdArray found;
  std::vector<int> modes;
  OdGePoint3d picked;
};

// Gives the wrappers a document whose user input is the picker above. It holds the database by a
// plain pointer, so the database has to outlive it.
class PickingDocument : public NullDocument
{
public:
  explicit PickingDocument(OdDbDatabase* database) : m_database(database) {}
  CKrUserIO* GetKrUserIO() override { return &io; }
  CKrSelectionSet* CreateSelectionSet(bool, bool) override
  {
    // The set is returned as a plain pointer to a new object, so its lifetime is up to the caller.
    return new CKrSelectionSetImplPrivate(nullptr, false, true, m_database);
  }
  // The picker lives and ends with the document. OdStaticRxObject keeps a smart pointer that lets
  // go of it from deleting it.
  OdStaticRxObject<PickingIO> io;

private:
  OdDbDatabase* m_database;
};

class AlignByEntityTest : public SheetWrapperTest
{
protected:
  // Aligns the current system to the entity picked at the point; the host finds `found` there.
  int align(const OdDbObjectId& id, const OdGePoint3d& at, const OdDbObjectIdArray& found)
  {
    // found has to be set before the call, because the pick happens inside it. The answer -1 means
    // that the entity had no wrapper, which keeps a broken set-up apart from a refusal, 0.
    host.io.found = found;
    omObjectType_e type = omObjectType_e(0);
    omObject* wrapper = hosted.WrapperOf(id, &type);
    return wrapper == nullptr ? -1 : manager.AlignActiveCustomCoordinateSystemByEntity(wrapper, {at.x, at.y, at.z});
  }
  OdDbObjectId addPolyline2d(std::initializer_list<OdGePoint2d> points)
  {
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    for (const OdGePoint2d& p : points)
    {
      // Each vertex is an object of its own, appended to a polyline that joins the drawing only
      // after it is complete.
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(p.x, p.y, 0));
      polyline->appendVertex(vertex.get());
    }
    return addEntity(polyline.get());
  }
  OdDbObjectId addSolid(std::initializer_list<OdGePoint3d> corners, bool face)
  {
    // Solids and faces take their corners by different calls and in different order. A solid's
    // third and fourth corners run crosswise, as in (1, 1), (5, 1), (1, 4), (5, 4), while a face
    // is given around its edge. Both hold four corners at most.
    OdDbEntityPtr entity = face ? OdDbEntityPtr(OdDbFace::createObject()) : OdDbEntityPtr(OdDbSolid::createObject());
    OdUInt16 index = 0;
    for (const OdGePoint3d& p : corners)
      face ? OdDbFace::cast(entity)->setVertexAt(index++, p) : OdDbSolid::cast(entity)->setPointAt(index++, p);
    return addEntity(entity.get());
  }
  OdDbObjectId addLeader(std::initializer_list<OdGePoint3d> points, bool multiline)
  {
    // Both objects are made but only one is filled and added; the other goes away with its
    // pointer. The cast to void gives the two branches of the conditional the same type.
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    OdDbMlinePtr mline = OdDbMline::createObject();
    for (const OdGePoint3d& p : points)
      multiline ? mline->appendSeg(p) : (void)leader->appendVertex(p);
    return multiline ? addEntity(mline.get()) : addEntity(leader.get());
  }
  OdDbObjectId addDimension(const OdGePoint3d& text, double rotation)
  {
    OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    // The measured points are fixed from (0, 0) to (10, 0), so only the text position and the
    // rotation can make a difference to the result.
    dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
    dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
    dimension->setTextPosition(text);
    dimension->setHorizontalRotation(rotation);
    return addEntity(dimension.get());
  }

  // The order of these three matters, as each is built from the one before it and they are
  // destroyed in reverse. db is read while the fixture is being constructed, so the base must have
  // made the drawing by then.
  OdStaticRxObject<PickingDocument> host{db.get()};
  omDocument_o hosted{&host, db.get()};
  omCustomCoordinateSystemManager_o manager{&hosted};
};

// Reads the current system back and compares its origin and both axes. The axes are normalized
// first, so callers may pass a direction of any length, such as (-10, 0, 0). The kind is printed
// to tell which row of a table failed.
void expectSystem(OdDbDatabase* db, const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y,
                  const char* kind)
{
  OdGePoint3d o;
  OdGeVector3d ux, uy;
  omReadCurrentUCS(db, o, ux, uy);
  EXPECT_TRUE(o.isEqualTo(origin)) << kind << ": origin " << o.x << "," << o.y << "," << o.z;
  EXPECT_TRUE(ux.normal().isEqualTo(x.normal())) << kind << ": x " << ux.x << "," << ux.y << "," << ux.z;
  EXPECT_TRUE(uy.normal().isEqualTo(y.normal())) << kind << ": y " << uy.x << "," << uy.y << "," << uy.z;
}

// Each kind gives its plane and its first (or picked) segment; the pick is a
// pick of the host at the point.
TEST_F(AlignByEntityTest, TheKindsOfTheirPlaneAndFirstSegmentGiveTheSystem)
{
  const double quarter = 1.5707963267948966;
  // The nearer end of the picked segment is the origin and X points along the segment away from
  // it. The leader is picked at (8, 0) on the piece from (0, 0) to (10, 0), so the origin is (10,
  // 0), X is (-1, 0, 0) and Y, a quarter turn on, is (0, -1, 0).
  const struct
  {
    const char* kind;
    OdDbObjectId id;
    OdGePoint3d pick, origin;
    // The dimension's row gives its text position as the origin. Its horizontal rotation of a
    // quarter turn counts backwards, so X is (0, -1, 0) and Y is (1, 0, 0).
    OdGeVector3d x, y;
  } cases[] = {
      {"2-D polyline", addPolyline2d({{0, 0}, {10, 0}, {10, 5}}), {3, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"solid", addSolid({{1, 1, 0}, {5, 1, 0}, {1, 4, 0}, {5, 4, 0}}, false), {2, 2, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}},
      {"face", addSolid({{0, 0, 0}, {0, 2, 0}, {-2, 2, 0}, {-2, 0, 0}}, true), {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
      {"leader", addLeader({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false), {8, 0, 0}, {10, 0, 0}, {-1, 0, 0}, {0, -1, 0}},
      {"multiline", addLeader({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true), {10, 7, 0}, {10, 10, 0}, {0, -1, 0}, {1, 0, 0}},
      {"dimension", addDimension({5, 5, 0}, quarter), {5, 5, 0}, {5, 5, 0}, {0, -1, 0}, {1, 0, 0}},
  };
  for (const auto& c : cases)
  {
    // The origin is moved to a place that no row expects, so a call that changes nothing cannot
    // pass on the result of the row before.
    db->setUCSORG(OdGePoint3d(7, 7, 7));
    EXPECT_EQ(align(c.id, c.pick, {c.id}), 1) << c.kind;
    expectSystem(db.get(), c.origin, c.x, c.y, c.kind);
    EXPECT_EQ(host.io.modes.back(), 14) << c.kind;
    EXPECT_TRUE(host.io.picked.isEqualTo(c.pick)) << c.kind;
  }
}

// Lines from their nearer end in the plan, rays, texts, an arc segment from
// its centre to its middle, a spline from its nearer end; a closed spline, a
// line without length and a kind without a rule change nothing.
TEST_F(AlignByEntityTest, LinesTextsArcSegmentsAndSplinesTakeTheirRows)
{
  const OdDbObjectId flatLine = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // This line climbs at 45 degrees, yet its row expects X as (1, 0, 0) and not (1, 0, 1): the
  // direction is taken from the line's projection onto the plan.
  const OdDbObjectId sloped = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 10));
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(0, 0, 0));
  ray->setUnitDir(OdGeVector3d(1, 0, 0));
  const OdDbObjectId rayId = addEntity(ray.get());
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(1, 2, 0));
  text->setRotation(1.5707963267948966);
  text->setTextString(L"T");
  const OdDbObjectId textId = addEntity(text.get());
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 0.0);
  // A bulge belongs to the segment that starts at its vertex, and 1.0 means a half circle. It runs
  // from (10, 0) to (20, 0) around (15, 0), through (15, -5). Picked at (15, -5.5), it gives that
  // centre as origin and X as (0, -1, 0).
  polyline->addVertexAt(1, OdGePoint2d(10, 0), 1.0);
  polyline->addVertexAt(2, OdGePoint2d(20, 0), 0.0);
  const OdDbObjectId polylineId = addEntity(polyline.get());
  // Makes a cubic curve through the points with no tolerance and without end tangents, and adds it
  // to the drawing. Repeating the first point at the end closes the curve.
  auto spline = [&](std::initializer_list<OdGePoint3d> points) {
    OdDbSplinePtr curve = OdDbSpline::createObject();
    OdGePoint3dArray fit;
    for (const OdGePoint3d& p : points)
      fit.append(p);
    curve->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    return addEntity(curve.get());
  };
  const OdDbObjectId open = spline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
  const OdGeVector3d back(-10, 0, 0);
  // The ray's row differs from the line's: Y is (0, 0, -1), so the system stands upright and does
  // not lie in the plan. The spline's row takes Y from the kit's perpVector and so follows the
  // kit's choice of a perpendicular.
  const struct
  {
    const char* kind;
    OdDbObjectId id;
    OdGePoint3d pick, origin;
    OdGeVector3d x, y;
  } cases[] = {
      {"line near its end", flatLine, {8, 0, 0}, {10, 0, 0}, {-1, 0, 0}, {0, -1, 0}},
      {"line near its start", flatLine, {2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"sloped line", sloped, {1, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"ray", rayId, {4, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}},
      {"text", textId, {1, 2, 0}, {1, 2, 0}, {0, 1, 0}, {-1, 0, 0}},
      {"arc segment", polylineId, {15, -5.5, 0}, {15, 0, 0}, {0, -1, 0}, {1, 0, 0}},
      {"spline near its end", open, {9, 1, 0}, {10, 0, 0}, back, back.perpVector()},
  };
  for (const auto& c : cases)
  {
    db->setUCSORG(OdGePoint3d(7, 7, 7));
    EXPECT_EQ(align(c.id, c.pick, {c.id}), 1) << c.kind;
    expectSystem(db.get(), c.origin, c.x, c.y, c.kind);
  }

  const OdDbObjectId closed = spline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, {0, 0, 0}});
  // Start and end are the same point, so the line gives no direction for X.
  const OdDbObjectId point = addLine(OdGePoint3d(3, 3, 0), OdGePoint3d(3, 3, 0));
  const OdDbObjectId hatch = addEntity(OdDbHatch::createObject().get());
  for (const OdDbObjectId& refused : {closed, point, hatch})
  {
    db->setUCSORG(OdGePoint3d(7, 7, 7));
    // The pick does find the entity in each of these cases, so the refusal is due to the entity
    // and not to the pick.
    EXPECT_EQ(align(refused, {0, 0, 0}, {refused}), 0);
    EXPECT_EQ(db->getUCSORG(), OdGePoint3d(7, 7, 7));
  }
}

TEST_F(AlignByEntityTest, AnEntityThePickDoesNotFindFirstOrAKindWithoutARuleChangesNothing)
{
  // The circle passes through (5, 0, 0) and the line below ends there, so both lie at the picked
  // point and the order of the found ids decides which one is on top.
  const OdDbObjectId under = addCircle(OdGePoint3d(0, 0, 0), 5);
  const OdDbObjectId over = addLine(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
  // Both vertices are at (0, 0), so its only segment has no length.
  const OdDbObjectId flat = addPolyline2d({{0, 0}, {0, 0}});
  db->setUCSORG(OdGePoint3d(7, 7, 7));
  EXPECT_EQ(align(under, {5, 0, 0}, {over, under}), 0) << "another object lies on top";
  EXPECT_EQ(align(under, {5, 0, 0}, {}), 0) << "nothing at the point";
  EXPECT_EQ(align(flat, {0, 0, 0}, {flat}), 0) << "no length";
  EXPECT_EQ(db->getUCSORG(), OdGePoint3d(7, 7, 7));
  // The same circle at the same point is accepted once the pick finds it first. This shows that
  // the first two refusals above came from the pick.
  EXPECT_EQ(align(under, {5, 0, 0}, {under}), 1);
  expectSystem(db.get(), OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), "circle");
  omCustomCoordinateSystemManager* plain = nullptr;
  ASSERT_EQ(document->GetCustomCoordinateSystemManager(&plain), 1);
  omObjectType_e type = omObjectType_e(0);
  // The fixture's own document has no host behind it, unlike the hosted one that the other calls
  // go through.
  EXPECT_EQ(plain->AlignActiveCustomCoordinateSystemByEntity(document->WrapperOf(under, &type), {5, 0, 0}), 0)
      << "a drawing without a host has no pick";
}

// A background set on a view is owned by the drawing's background dictionary.
TEST_F(SheetWrapperTest, AViewsBackgroundIsOwnedByTheBackgroundDictionary)
{
  omViewManager* views = nullptr;
  ASSERT_EQ(document->GetViewManager(&views), 1);
  omModelNamedView* v1 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("V1"), QString(), &v1, &result), 1);
  // 5 is a value the call has to replace, as a view without a background must report 0.
  omViewBackgroundType_e kind = omViewBackgroundType_e(5);
  ASSERT_EQ(v1->GetBackgroundType(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 0);
  omSolidBackground* none = nullptr;
  // With no background at all the answer is 0. A view that has a background of another kind
  // answers 1 with a null pointer instead, as the test of shared backgrounds shows.
  EXPECT_EQ(v1->GetSolidBackground(&none), 0);
  omColor_o colour(omWrapperLinks::application());
  colour.SetRGBColor(10, 20, 30);
  omSolidBackground* solid = nullptr;
  ASSERT_EQ(views->CreateSolidBackground(&colour, &solid), 1);
  ASSERT_EQ(v1->SetSolidBackground(solid), 1);
  // The id is read only after the background was set on a view, since that is what puts it into
  // the drawing. The check for a null id comes before the object is opened.
  const OdDbObjectId id = dynamic_cast<omDbObject*>(solid)->GetObjectId();
  ASSERT_FALSE(id.isNull());
  OdDbObjectPtr object = id.openObject();
  // False asks for the dictionary without making one, so it must already exist from storing the
  // background.
  EXPECT_EQ(object->ownerId(), oddbGetBackgroundDictionaryId(db.get(), false));
  omModelNamedView* taken = nullptr;
  EXPECT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("V1"), QString(), &taken, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  omColor* back = nullptr;
  ASSERT_EQ(solid->get_Color(&back), 1);
  long r = 0, g = 0, b = 0;
  back->GetRGB(&r, &g, &b);
  // The three parts are folded into one number: 10 * 10000 + 20 * 100 + 30 is 102030, so a swapped
  // or lost part shows in a single comparison.
  EXPECT_EQ(r * 10000 + g * 100 + b, 102030);
  // The colour is a new object that the caller owns, and it is not tied to the background it was
  // read from.
  delete back;
  omImageBackground* image = nullptr;
  ASSERT_EQ(views->CreateImageBackground(QStringLiteral("i.png"), static_cast<omImageBackgroundPosition_e>(2), 0, 0, 1,
                                         1, &image),
            1);
  omImageBackgroundPosition_e position = omImageBackgroundPosition_e(0);
  // The call is accepted, yet the position still reads 2, the value the image was made with. Only
  // a value outside the range, such as 3, is answered with 0.
  EXPECT_EQ(image->put_Position(static_cast<omImageBackgroundPosition_e>(1)), 1);
  ASSERT_EQ(image->get_Position(&position), 1);
  EXPECT_EQ(static_cast<int>(position), 2);
  EXPECT_EQ(image->put_Position(static_cast<omImageBackgroundPosition_e>(3)), 0);
}

// A view is renamed only to a name no view bears, its own included; its
// coordinate system is none, a record, an orthographic system or an unsaved
// frame; a background is shared by views and outlives its removal.
TEST_F(SheetWrapperTest, NamedViewsTakeFreeNamesTheirSystemAndSharedBackgrounds)
{
  omViewManager* views = nullptr;
  ASSERT_EQ(document->GetViewManager(&views), 1);
  omModelNamedView *v1 = nullptr, *v2 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("V1"), QStringLiteral("Plans"), &v1, &result), 1);
  ASSERT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("V2"), QString(), &v2, &result), 1);
  omNamedView* face = nullptr;
  ASSERT_EQ(v1->GetNamedView(&face), 1);
  // V2 belongs to the other view, V1 is the view's own name and V3 is free. The free one comes
  // last, because it changes the name that the first two rows depend on.
  const struct { const char* name; int answer, result; } renames[] = {{"V2", 0, 2}, {"V1", 0, 2}, {"V3", 1, 1}};
  for (const auto& c : renames)
  {
    result = omCreateObjectResult_e(0);
    EXPECT_EQ(face->Rename(QString::fromLatin1(c.name), &result), c.answer) << c.name;
    EXPECT_EQ(static_cast<int>(result), c.result) << c.name;
  }
  QString text;
  ASSERT_EQ(face->GetName(&text), 1);
  EXPECT_EQ(text, QStringLiteral("V3"));
  ASSERT_EQ(face->get_Class(&text), 1);
  EXPECT_EQ(text, QStringLiteral("Plans"));

  // Starts as a pointer of 1, because the call answers 1 for a view without a system and only the
  // null it writes tells the two cases apart.
  omCustomCoordinateSystem* system = reinterpret_cast<omCustomCoordinateSystem*>(1);
  ASSERT_EQ(face->GetCustomCoordinateSystem(&system), 1);
  EXPECT_EQ(system, nullptr) << "no system with the view";
  omCustomCoordinateSystemManager* manager = nullptr;
  ASSERT_EQ(document->GetCustomCoordinateSystemManager(&manager), 1);
  omCustomCoordinateSystem* front = nullptr;
  ASSERT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(3), &front), 1);
  ASSERT_EQ(face->SetCustomCoordinateSystem(front), 1);
  ASSERT_EQ(face->GetCustomCoordinateSystem(&system), 1);
  // Equal pointers show that the view hands out the same wrapper that the manager keeps for this
  // system and does not make a second one.
  EXPECT_EQ(system, front) << "the manager's orthographic system";
  const OdDbObjectId viewId = dynamic_cast<omDbObject*>(face)->GetObjectId();
  {
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::cast(viewId.openObject(OdDb::kForWrite));
    // Sets an origin and two axes without a record, so the view has a system that no name leads
    // to. X is the world's Y and Y its negative X. The record is closed at the end of the block,
    // before the wrapper reads it.
    record->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  }
  ASSERT_EQ(face->GetCustomCoordinateSystem(&system), 1);
  ASSERT_NE(system, nullptr);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(system->GetOrigin(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(1, 2, 3)) << "an unsaved frame";
  ASSERT_EQ(face->RemoveCustomCoordinateSystem(), 1);
  ASSERT_EQ(face->GetCustomCoordinateSystem(&system), 1);
  EXPECT_EQ(system, nullptr);

  omColor_o top(omWrapperLinks::application()), bottom(omWrapperLinks::application());
  omGradientBackground* gradient = nullptr;
  ASSERT_EQ(views->CreateGradientBackground(&top, &top, &bottom, true, 0.5, &gradient), 1);
  ASSERT_EQ(v1->SetGradientBackground(gradient), 1);
  ASSERT_EQ(v2->SetGradientBackground(gradient), 1);
  omGradientBackground *first = nullptr, *second = nullptr;
  ASSERT_EQ(v1->GetGradientBackground(&first) + v2->GetGradientBackground(&second), 2);
  EXPECT_EQ(first, second) << "one background for both views";
  omSolidBackground* solid = reinterpret_cast<omSolidBackground*>(1);
  ASSERT_EQ(v1->GetSolidBackground(&solid), 1);
  EXPECT_EQ(solid, nullptr) << "a gradient is no solid";
  // The id is taken before the background is removed, so that the last line can ask whether the
  // object itself was erased.
  const OdDbObjectId backgroundId = dynamic_cast<omDbObject*>(gradient)->GetObjectId();
  ASSERT_EQ(v1->RemoveBackground(), 1);
  omViewBackgroundType_e kind = omViewBackgroundType_e(5);
  ASSERT_EQ(v1->GetBackgroundType(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 0);
  ASSERT_EQ(v2->GetBackgroundType(&kind), 1);
  // The second view still has its gradient: removing a background clears the reference of one view
  // and leaves the object to the others.
  EXPECT_EQ(static_cast<int>(kind), 2);
  EXPECT_FALSE(backgroundId.isErased()) << "the background stays in the drawing";
}

// Packs the colour into one number with red highest, and deletes it, so a colour passed here must
// not be used again. The parts start at -1, so a colour that is not filled in gives a negative
// number and matches none that is expected.
long rgbOf(omColor* colour)
{
  long r = -1, g = -1, b = -1;
  colour->GetRGB(&r, &g, &b);
  delete colour;
  return r * 65536 + g * 256 + b;
}

// Tiling wins over fitting and 0 clears both; a two-colour gradient reads its
// middle as black until it gets one; colours pass whole both before and after
// the background is stored.
TEST_F(SheetWrapperTest, BackgroundsKeepTheirPositionRulesAndColours)
{
  omViewManager* views = nullptr;
  ASSERT_EQ(document->GetViewManager(&views), 1);
  omImageBackground* image = nullptr;
  ASSERT_EQ(views->CreateImageBackground(QStringLiteral("i.png"), static_cast<omImageBackgroundPosition_e>(0), 0, 0, 1,
                                         1, &image), 1);
  omImageBackgroundPosition_e position = omImageBackgroundPosition_e(9);
  // Each row builds on the one before. 2 turns tiling on, 1 then adds fitting but tiling still
  // wins, 0 clears both, and only after that does 1 read back as 1.
  const struct { int put, got; } positions[] = {{2, 2}, {1, 2}, {0, 0}, {1, 1}};
  for (const auto& c : positions)
  {
    ASSERT_EQ(image->put_Position(static_cast<omImageBackgroundPosition_e>(c.put)), 1);
    ASSERT_EQ(image->get_Position(&position), 1);
    EXPECT_EQ(static_cast<int>(position), c.got) << c.put;
  }

  omColor_o top(omWrapperLinks::application()), middle(omWrapperLinks::application());
  top.SetRGBColor(10, 20, 30);
  middle.SetRGBColor(1, 2, 3);
  omGradientBackground* gradient = nullptr;
  ASSERT_EQ(views->CreateGradientBackground(&top, nullptr, &top, true, 0.25, &gradient), 1);
  omModelNamedView* v1 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("V1"), QString(), &v1, &result), 1);
  // The first pass works on the gradient while only its wrapper holds it, the second after it was
  // stored with a view. The same checks have to pass in both states.
  for (bool stored : {false, true})
  {
    SCOPED_TRACE(stored ? "stored" : "held");
    if (stored)
      ASSERT_EQ(v1->SetGradientBackground(gradient), 1);
    bool two = false;
    // This also makes the second pass start like the first: it drops the middle colour set in the
    // pass before, so the middle reads as 0, black, again.
    ASSERT_EQ(gradient->put_UseTwoColors(true), 1);
    ASSERT_EQ(gradient->get_UseTwoColors(&two), 1);
    EXPECT_TRUE(two);
    omColor* read = nullptr;
    ASSERT_EQ(gradient->get_MiddleColor(&read), 1);
    EXPECT_EQ(rgbOf(read), 0);
    ASSERT_EQ(gradient->put_MiddleColor(&middle), 1);
    ASSERT_EQ(gradient->get_UseTwoColors(&two), 1);
    // Giving a middle colour turns the gradient into one of three colours by itself, without a
    // call to put_UseTwoColors.
    EXPECT_FALSE(two);
    ASSERT_EQ(gradient->get_TopColor(&read), 1);
    EXPECT_EQ(rgbOf(read), 10 * 65536 + 20 * 256 + 30);
    ASSERT_EQ(gradient->get_MiddleColor(&read), 1);
    EXPECT_EQ(rgbOf(read), 1 * 65536 + 2 * 256 + 3);
    double angle = 0;
    ASSERT_EQ(gradient->get_Angle(&angle), 1);
    EXPECT_EQ(angle, 0.25);
  }
}

TEST_F(SheetWrapperTest, ALayersColourInOneViewportIsItsOwnThere)
{
  OdDbObjectId viewportId;
  addSheet(L"S2", &viewportId);
  const OdDbObjectId layer = addLayer(L"L1", false);
  omViewport_o* viewport = omDocument_o::getOmObject<omViewport_o>(viewportId, document.get());
  omColor_o red(omWrapperLinks::application());
  red.SetColorByIndex(1);
  ASSERT_EQ(omLayerInViewport::SetColor(document.get(), layer, &red, viewport), 1);
  bool isOverride = false;
  // Each successful GetColor hands out a new colour, which is why the pointer is deleted after
  // every read.
  omColor* read = nullptr;
  ASSERT_EQ(omLayerInViewport::GetColor(document.get(), layer, viewport, &isOverride, &read), 1);
  long index = 0;
  read->GetColorIndex(&index);
  EXPECT_TRUE(isOverride);
  EXPECT_EQ(index, 1);
  delete read;
  // 91 lies just above the highest transparency a layer can have, which is 90.
  EXPECT_EQ(omLayerInViewport::SetTransparency(document.get(), layer, 91, viewport), 0);
  EXPECT_EQ(omLayerInViewport::SetLineStyle(document.get(), layer, QStringLiteral("NoSuchLine"), viewport), 0);
  // No viewport is named here, so all kinds of override go in all viewports. The colour can still
  // be read afterwards, now with the flag off.
  ASSERT_EQ(omLayerInViewport::RemoveOverrides(document.get(), layer, OdDbLayerTableRecord::kAllOverrides), 1);
  ASSERT_EQ(omLayerInViewport::GetColor(document.get(), layer, viewport, &isOverride, &read), 1);
  EXPECT_FALSE(isOverride);
  delete read;
  // Layer 0 is refused, while the same call succeeds below for the layer made by this test.
  EXPECT_EQ(omLayerInViewport::SetFrozen(document.get(), db->getLayerZeroId(), true, viewport), 0);
  ASSERT_EQ(omLayerInViewport::SetFrozen(document.get(), layer, true, viewport), 1);
  bool frozen = false;
  ASSERT_EQ(omLayerInViewport::GetFrozen(document.get(), layer, viewport, &frozen), 1);
  EXPECT_TRUE(frozen);
}

// Each kind of override is set, read with its flag and removed in its one
// viewport or in all; a by-layer colour is an override like any other; a
// layer keeps its name against its own and another's and refuses once erased.
TEST_F(SheetWrapperTest, ALayersOverridesComeAndGoByKindAndViewport)
{
  OdDbObjectId viewportId;
  addSheet(L"S2", &viewportId);
  const OdDbObjectId layerId = addLayer(L"L1", false);
  addLayer(L"L2", false);
  omObjectType_e type = omObjectType_e(0);
  omLayer* layer = dynamic_cast<omLayer*>(document->WrapperOf(layerId, &type));
  ASSERT_NE(layer, nullptr);
  omViewport_o* viewport = omDocument_o::getOmObject<omViewport_o>(viewportId, document.get());
  bool flag = false;

  // From here on one override of each kind is set and read back with its flag. They are kept
  // together on the layer so that the removals further down can show that each takes only its own
  // kind.
  ASSERT_EQ(layer->SetLineWeightInViewport(static_cast<omLineWeight_e>(50), viewport), 1);
  omLineWeight_e weight = omLineWeight_e(0);
  ASSERT_EQ(layer->GetLineWeightInViewport(viewport, &flag, &weight), 1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(static_cast<int>(weight), 50);
  ASSERT_EQ(layer->SetTranparencyInViewport(50, viewport), 1);
  long percent = -1;
  ASSERT_EQ(layer->GetTranparencyInViewport(viewport, &flag, &percent), 1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(percent, 50);
  ASSERT_EQ(layer->SetPrintStyleInViewport(QStringLiteral("Hidden"), viewport), 1);
  QString text;
  ASSERT_EQ(layer->GetPrintStyleInViewport(viewport, &flag, &text), 1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, QStringLiteral("Hidden"));
  ASSERT_EQ(layer->SetLineStyleInViewport(QStringLiteral("ByBlock"), viewport), 1);
  ASSERT_EQ(layer->GetLineSyleInViewport(viewport, &flag, &text), 1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, QStringLiteral("ByBlock"));
  omColor_o byLayer(omWrapperLinks::application());
  // The kit colour is given the method by layer explicitly and then put into the wrapper, since
  // the point is the method and not a colour value.
  OdCmColor kit;
  kit.setColorMethod(OdCmEntityColor::kByLayer);
  byLayer.SetOdColor(kit);
  EXPECT_EQ(layer->SetColorInViewport(&byLayer, viewport), 1) << "by layer is an override here";

  ASSERT_EQ(layer->RemoveLineWeightOverride(viewport), 1);
  ASSERT_EQ(layer->GetLineWeightInViewport(viewport, &flag, &weight), 1);
  EXPECT_FALSE(flag);
  ASSERT_EQ(layer->GetTranparencyInViewport(viewport, &flag, &percent), 1);
  EXPECT_TRUE(flag) << "another kind stays";
  // Without a viewport argument the removal covers all of them. The calls with a viewport above
  // and below touch that one only.
  ASSERT_EQ(layer->RemoveTransparencyOverrides(), 1);
  // For transparency the read answers 0 once the override is gone, and sets the value to 0,
  // whereas line weight and print style still answer 1 with the flag off.
  EXPECT_EQ(layer->GetTranparencyInViewport(viewport, &flag, &percent), 0) << "by layer again";
  EXPECT_FALSE(flag);
  EXPECT_EQ(percent, 0);
  ASSERT_EQ(layer->RemovePrintStyleOverride(viewport), 1);
  ASSERT_EQ(layer->GetPrintStyleInViewport(viewport, &flag, &text), 1);
  EXPECT_FALSE(flag);

  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  for (const char* taken : {"L1", "L2"})
  {
    EXPECT_EQ(layer->Rename(QString::fromLatin1(taken), &result), 0) << taken;
    EXPECT_EQ(static_cast<int>(result), 2) << taken;
  }
  // Every drawing has a layer 0, so the name cannot tell the two apart. The comparison has to take
  // the drawing into account as well.
  OdDbDatabasePtr other = newDrawing();
  omDocument_o otherDocument(nullptr, other.get());
  omLayer* zeroHere = dynamic_cast<omLayer*>(document->WrapperOf(db->getLayerZeroId(), &type));
  omLayer* zeroThere = dynamic_cast<omLayer*>(otherDocument.WrapperOf(other->getLayerZeroId(), &type));
  ASSERT_TRUE(zeroHere != nullptr && zeroThere != nullptr);
  EXPECT_EQ(zeroHere->IsSame(zeroThere), 0) << "layer 0 of two drawings";
  EXPECT_EQ(zeroHere->IsSame(zeroHere), 1);
  layerId.safeOpenObject(OdDb::kForWrite)->erase(true);
  // L3 is free, so the refusal can only come from the erased layer. The wrapper is still there and
  // answers with result 3 instead of failing.
  EXPECT_EQ(layer->Rename(QStringLiteral("L3"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3) << "an erased layer";
}

// The manager's list operations stop at the first element that is no layer
// (those before keep their change) and refuse an empty list; an erased
// layer's name is free again and the erased layer is never listed.
TEST_F(SheetWrapperTest, TheLayerManagerWalksItsListsAndForgetsErasedLayers)
{
  OdDbObjectId viewportId;
  addSheet(L"S2", &viewportId);
  omLayerManager* manager = nullptr;
  ASSERT_EQ(document->GetLayerManager(&manager), 1);
  omLayer *first = nullptr, *second = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(manager->CreateLayer(QStringLiteral("A"), &first, &result), 1);
  ASSERT_EQ(manager->CreateLayer(QStringLiteral("B"), &second, &result), 1);
  omViewport_o* viewport = omDocument_o::getOmObject<omViewport_o>(viewportId, document.get());
  for (omLayer* layer : {first, second})
    ASSERT_EQ(layer->SetLineWeightInViewport(static_cast<omLineWeight_e>(30), viewport), 1);
  // A plain wrapper object that is not a layer, placed between two real layers to show where the
  // walk through the list stops.
  omObject stranger;
  EXPECT_EQ(manager->RemoveAllOverrides({}), 0);
  EXPECT_EQ(manager->RemoveViewportOverrides({}, viewport), 0);
  EXPECT_EQ(manager->RemoveAllOverrides({first, &stranger, second}), 0);
  bool flag = true;
  omLineWeight_e weight = omLineWeight_e(0);
  ASSERT_EQ(first->GetLineWeightInViewport(viewport, &flag, &weight), 1);
  EXPECT_FALSE(flag) << "the layer before the stranger lost its overrides";
  ASSERT_EQ(second->GetLineWeightInViewport(viewport, &flag, &weight), 1);
  EXPECT_TRUE(flag) << "the layer after it kept them";
  // The second layer kept its override because the walk ended before it. Here it is removed by a
  // list that holds layers only.
  ASSERT_EQ(manager->RemoveViewportOverrides({second}, viewport), 1);
  ASSERT_EQ(second->GetLineWeightInViewport(viewport, &flag, &weight), 1);
  EXPECT_FALSE(flag);

  // Erased through the kit behind the manager's back, so the manager must notice the erased record
  // on its own when it looks up or lists layers.
  dynamic_cast<omDbObject*>(first)->GetObjectId().safeOpenObject(OdDb::kForWrite)->erase(true);
  omLayer* found = reinterpret_cast<omLayer*>(1);
  EXPECT_EQ(manager->GetLayer(QStringLiteral("A"), &found), 0);
  EXPECT_EQ(found, nullptr);
  QList<omLayer*> all;
  ASSERT_EQ(manager->GetLayers(&all), 1);
  QStringList names;
  for (omLayer* layer : all)
  {
    QString name;
    layer->get_Name(&name);
    names << name;
  }
  EXPECT_EQ(names, QStringList({"0", "B"}));
  omLayer* again = nullptr;
  ASSERT_EQ(manager->CreateLayer(QStringLiteral("A"), &again, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1) << "the erased layer's name is free";
  // A new record is made for the name and the erased one is not brought back, so the ids differ.
  EXPECT_NE(dynamic_cast<omDbObject*>(again)->GetObjectId(), dynamic_cast<omDbObject*>(first)->GetObjectId());
}

// Printing finds its application and its active document through omWrapperLinks, which takes plain
// functions. Those cannot see a fixture object, so what they return has to be held in static
// members.
class PrintManagerTest : public SheetWrapperTest
{
protected:
  static omDocument_o* s_active;
  static omObject* s_application;
  static omWrapperHome* active() { return s_active; }
  static omObject* application() { return s_application; }
  void SetUp() override
  {
    // The plot paints through Qt's print support, which needs the application.
    static int argc = 1;
    static char name[] = "om_sheet_wrapper_tests";
    // QGuiApplication keeps using argc and argv for as long as it lives, so all three are static.
    // It is made by the first test that needs it and not deleted, because a process can have just
    // one.
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
      new QGuiApplication(argc, argv);
    s_active = document.get();
    // Read before install replaces the link. After that the link answers with this very member, so
    // reading it later without having stored it would give null.
    s_application = omWrapperLinks::application();
    omWrapperLinks::install(&application, &active);
  }
  // The document goes away with the fixture, so its link is taken out here. The application link
  // may stay, since the tests do not own that object.
  void TearDown() override { omWrapperLinks::install(&application, nullptr); }
};
omDocument_o* PrintManagerTest::s_active = nullptr;
omObject* PrintManagerTest::s_application = nullptr;

TEST_F(PrintManagerTest, RangesQualitiesAndPapersFollowTheirRules)
{
  omPrintManager_o printer(omWrapperLinks::application());
  EXPECT_EQ(printer.SetPrintRange(static_cast<omPrintRange_e>(9), QString(), false, 0, 0, 1, 1), 0);
  ASSERT_EQ(printer.SetPrintRange(static_cast<omPrintRange_e>(2), QString(), true, 0, 0, 1, 1), 1);
  // Range 2 is stored as kit plot type 5. The remaining pairs are checked in the table of the next
  // test.
  EXPECT_EQ(static_cast<int>(printer.settings()->plotType()), 5);
  omPrintRange_e range = omPrintRange_e(0);
  QString view;
  bool flag = false;
  double x1, y1, x2, y2;
  ASSERT_EQ(printer.GetPrintRange(&range, &view, &flag, &x1, &y1, &x2, &y2), 1);
  EXPECT_EQ(static_cast<int>(range), 2);
  EXPECT_TRUE(flag);
  // 3 and 600 are kept as they are, while 50 comes back as 300. An accepted value is therefore not
  // always the one that is read again.
  const struct
  {
    long put, got;
  } kQualities[] = {{3, 3}, {50, 300}, {600, 600}};
  for (const auto& quality : kQualities)
  {
    long got = 0;
    ASSERT_EQ(printer.put_Quality(quality.put), 1);
    ASSERT_EQ(printer.get_Quality(&got), 1);
    EXPECT_EQ(got, quality.got);
  }
  EXPECT_EQ(printer.put_Quality(-1), 0);
  EXPECT_EQ(printer.put_ViewDisplayStyle(static_cast<omViewDisplayStyle_e>(4)), 0);
  // The printer comes first, because paper sizes and margins are judged against the paper that
  // this printer offers.
  ASSERT_EQ(printer.put_Printer(QStringLiteral("PDF")), 1);
  EXPECT_EQ(printer.put_Printer(QStringLiteral("No such printer")), 0);
  ASSERT_EQ(printer.SetClosestValidPaperSize(297, 420), 1);
  QString paper;
  ASSERT_EQ(printer.get_PaperSize(&paper), 1);
  // 297 by 420 millimetres is the size of A3. Only the start of the name is compared, since the
  // rest depends on the printer's own list.
  EXPECT_TRUE(paper.startsWith(QStringLiteral("ISO_A3"))) << paper.toStdString();
  // The first two margins add up to 450, more than the longer side of the paper at 420, so no area
  // would be left to print on.
  EXPECT_EQ(printer.SetPrintMargins(200, 250, 0, 0), 0);
  ASSERT_EQ(printer.SetPrintMargins(5, 5, 5, 5), 1);
  double top = 0, bottom = 0, left = 0, right = 0;
  ASSERT_EQ(printer.GetPrintMargins(&top, &bottom, &left, &right), 1);
  EXPECT_DOUBLE_EQ(top, 5);
}

// The ranges and display styles map both ways by their tables; the user
// scale's first value is the denominator; a fresh manager is portrait, not
// inverse, not fitted; a style table reads only while styles are used.
TEST_F(PrintManagerTest, ThePrintSettingsMapByTheirTables)
{
  omPrintManager_o printer(omWrapperLinks::application());
  omPrintOrientation_e orientation = omPrintOrientation_e(0);
  bool flag = true;
  ASSERT_EQ(printer.get_Orientation(&orientation), 1);
  EXPECT_EQ(static_cast<int>(orientation), 1);
  ASSERT_EQ(printer.get_PrintInverse(&flag), 1);
  EXPECT_FALSE(flag);
  ASSERT_EQ(printer.get_ScaleToFit(&flag), 1);
  EXPECT_FALSE(flag);

  // Stored and read values are checked apart, so two wrong conversions that cancel each other are
  // still found. The corner values 1, 2, 3 and 4 add up to 10 for each range, so they are kept
  // even where the range does not use them.
  const struct { int range, kitType, readBack; } ranges[] = {{1, 1, 1}, {3, 0, 3}, {4, 3, 4}, {5, 4, 5}};
  for (const auto& c : ranges)
  {
    SCOPED_TRACE(c.range);
    ASSERT_EQ(printer.SetPrintRange(static_cast<omPrintRange_e>(c.range), QStringLiteral("North"), false, 1, 2, 3, 4), 1);
    EXPECT_EQ(static_cast<int>(printer.settings()->plotType()), c.kitType);
    omPrintRange_e range = omPrintRange_e(0);
    QString view;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(printer.GetPrintRange(&range, &view, &flag, &x1, &y1, &x2, &y2), 1);
    EXPECT_EQ(static_cast<int>(range), c.readBack);
    EXPECT_EQ(x1 + y1 + x2 + y2, 10.0);
    if (c.range == 4)
      EXPECT_EQ(view, QStringLiteral("North"));
  }

  // Styles 1, 2 and 3 are stored as 2, 3 and 1. Only 0 would survive a plain cast in either
  // direction.
  const struct { int style, shade; } styles[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}};
  for (const auto& c : styles)
  {
    ASSERT_EQ(printer.put_ViewDisplayStyle(static_cast<omViewDisplayStyle_e>(c.style)), 1);
    EXPECT_EQ(static_cast<int>(printer.settings()->shadePlot()), c.shade) << c.style;
    omViewDisplayStyle_e style = omViewDisplayStyle_e(9);
    ASSERT_EQ(printer.get_ViewDisplayStyle(&style), 1);
    EXPECT_EQ(static_cast<int>(style), c.style);
  }

  ASSERT_EQ(printer.SetUserScaleValue(4, 1), 1);
  double numerator = 0, denominator = 0;
  printer.settings()->getCustomPrintScale(numerator, denominator);
  EXPECT_EQ(numerator, 1);
  // The values (4, 1) arrive as numerator 1 and denominator 4, a scale of one to four. Swapping
  // them would enlarge the drawing instead of reducing it.
  EXPECT_EQ(denominator, 4);
  ASSERT_EQ(printer.get_UserScale(&flag), 1);
  EXPECT_TRUE(flag);
  // A standard scale replaces the user's own scale, so the flag for the latter must go off without
  // a further call.
  ASSERT_EQ(printer.SetStandardScale(static_cast<omStandardPrintScale_e>(16)), 1);
  ASSERT_EQ(printer.get_UserScale(&flag), 1);
  EXPECT_FALSE(flag);

  // settings() gives a const object. The cast lets the test mark the settings as those of the
  // model, which the rule checked next depends on. Switching the option off stays allowed.
  const_cast<OdDbPlotSettings*>(printer.settings())->setModelType(true);
  EXPECT_EQ(printer.put_ScaleLineWeight(true), 0) << "model settings scale no line weights";
  EXPECT_EQ(printer.put_ScaleLineWeight(false), 1);
  ASSERT_EQ(printer.put_StyleTable(QStringLiteral("mono.ctb")), 1);
  ASSERT_EQ(printer.put_UseAssignedPrintStyle(false), 1);
  // Starts with text because the call answers 1 either way, and only the emptied string shows that
  // the style table is not in use.
  QString table = QStringLiteral("x");
  ASSERT_EQ(printer.get_StyleTable(&table), 1);
  EXPECT_TRUE(table.isEmpty());

  QList<QString*> printers;
  ASSERT_EQ(printer.GetAvailablePrinters(&printers), 1);
  const int once = printers.size();
  ASSERT_EQ(printer.GetAvailablePrinters(&printers), 1);
  EXPECT_EQ(printers.size(), 2 * once) << "the list is appended to";
  qDeleteAll(printers);
}

// The print answers the plot's own result: a file that cannot be written is a failure.
TEST_F(PrintManagerTest, PrintOutAnswersWhatThePlotDid)
{
  OdDbObjectId viewportId;
  addSheet(L"S2", &viewportId);
  // Made current before the print manager exists, so the manager finds the sheet and not the model
  // as the layout to print.
  db->setCurrentLayout(L"S2");
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(50, 50, 0));
  omPrintManager_o printer(omWrapperLinks::application());
  ASSERT_EQ(printer.put_Printer(QStringLiteral("PDF")), 1);
  EXPECT_EQ(printer.PrintOut(0, QString()), 1);
  EXPECT_EQ(printer.PrintOut(1, QStringLiteral("/no/such/folder/plot.pdf")), 0);
  QTemporaryDir folder;
  // The folder is created for this test and removed with its object, so the file is gone after the
  // run. The size is checked while the folder still exists.
  const QString path = folder.filePath(QStringLiteral("plot.pdf"));
  ASSERT_EQ(printer.SetPrintRange(static_cast<omPrintRange_e>(1), QString(), false, 0, 0, 0, 0), 1);
  // The plot is fitted to the paper, so the small drawing needs no scale of its own.
  ASSERT_EQ(printer.put_ScaleToFit(true), 1);
  EXPECT_EQ(printer.PrintOut(1, path), 1);
  EXPECT_GT(QFileInfo(path).size(), 0);
}
} // namespace

// A predefined view looks along its direction at the whole drawing; the six
// sides also take their orthographic system, the four corners keep the
// system. Views are listed and found by kind; a corner list of other than
// three numbers, a name taken or the wrong space make no view; a removed
// view is removed once.
TEST_F(SheetWrapperTest, TheViewManagerSeesTheDrawingFromEachSideAndKeepsViewsByKind)
{
  // The line is far from the origin on purpose. It spans x from 100 to 110, so a view that ignores
  // the extents would not be centred on 105.
  addLine(OdGePoint3d(100, 0, 0), OdGePoint3d(110, 0, 0));
  omViewManager* views = nullptr;
  ASSERT_EQ(document->GetViewManager(&views), 1);
  ASSERT_EQ(views->SetPredefinedView(static_cast<omPredefinedView_e>(1)), 1);
  {
    OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::cast(db->getActiveViewportId().openObject());
    OdAbstractViewPEPtr view = OdAbstractViewPE::cast(tile.get());
    EXPECT_TRUE(tile->viewDirection().isEqualTo(OdGeVector3d(0, 0, 1)));
    // The view's centre is given in eye coordinates and has to be turned into world coordinates
    // before it can be compared with the drawing.
    OdGePoint3d centre(view->viewCenter(tile).x, view->viewCenter(tile).y, 0.0);
    centre.transformBy(view->eyeToWorld(tile));
    EXPECT_NEAR(centre.x, 105, 1e-6) << "the drawing's extents in the middle";
    // The line is 10 long and the view leaves a margin of two percent, which makes a width of
    // 10.2.
    EXPECT_NEAR(view->fieldWidth(tile), 10.2, 1e-6);
  }
  db->setUCSORG(OdGePoint3d(1, 1, 1));
  ASSERT_EQ(views->SetPredefinedView(static_cast<omPredefinedView_e>(9)), 1);
  EXPECT_TRUE(db->getUCSORG().isEqualTo(OdGePoint3d(1, 1, 1))) << "a corner keeps the system";
  // Six sides and four corners use the numbers 1 to 10, so 11 is the first one without a view.
  EXPECT_EQ(views->SetPredefinedView(static_cast<omPredefinedView_e>(11)), 0);

  omModelNamedView *m1 = nullptr, *m2 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("M1"), QString(), &m1, &result), 1);
  // One list is too short and one too long. A corner must have exactly three numbers, and the
  // second corner is correct, so the refusal is due to the first.
  for (const QList<double>& corner : {QList<double>{0, 0}, QList<double>{0, 0, 0, 0}})
  {
    result = omCreateObjectResult_e(0);
    EXPECT_EQ(views->CreateModelNamedView(QStringLiteral("M2"), QString(), corner, {10, 10, 0}, &m2, &result), 0);
    EXPECT_EQ(static_cast<int>(result), 3);
  }
  omSheetNamedView* sheetView = nullptr;
  EXPECT_EQ(views->SaveCurrentViewAsSheetView(QStringLiteral("S1"), QString(), &sheetView, &result), 0)
      << "the model is current";
  EXPECT_EQ(static_cast<int>(result), 3);
  QList<QString*> names;
  ASSERT_EQ(views->GetModelNamedViewList(&names), 1);
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(*names[0], QStringLiteral("M1"));
  qDeleteAll(names);
  // qDeleteAll frees the strings but leaves their pointers in the list, so the list is cleared
  // before it is used again.
  names.clear();
  ASSERT_EQ(views->GetSheetNamedViewList(&names), 1);
  EXPECT_TRUE(names.isEmpty());
  // M1 exists, but as a view of the model. Looking it up among the sheet views must not find it.
  EXPECT_EQ(views->GetSheetNamedView(QStringLiteral("M1"), &sheetView), 0);
  EXPECT_EQ(sheetView, nullptr);

  bool removed = false;
  ASSERT_EQ(views->RemoveModelNamedView(m1, &removed), 1);
  EXPECT_TRUE(removed);
  // The wrapper outlives the removed view, so a second removal is answered with 0 and the flag is
  // turned off.
  EXPECT_EQ(views->RemoveModelNamedView(m1, &removed), 0);
  EXPECT_FALSE(removed);
}

// Seen along (1,1,1), the world rectangle from (0,0) to (10,10) is 14.14
// wide and 8.16 high: its four corners, not its two given ones, make the
// window; the z of the corners is sorted like x and y.
TEST_F(SheetWrapperTest, ANamedViewsWindowIsTheWorldRectangleAsTheActiveViewSeesIt)
{
  omViewManager* views = nullptr;
  ASSERT_EQ(document->GetViewManager(&views), 1);
  ASSERT_EQ(views->SetPredefinedView(static_cast<omPredefinedView_e>(9)), 1);
  omModelNamedView* w1 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("W1"), QString(), &w1, &result), 1);
  omNamedView* face = nullptr;
  ASSERT_EQ(w1->GetNamedView(&face), 1);
  const OdDbObjectId id = dynamic_cast<omDbObject*>(w1)->GetObjectId();
  // Seen along (1, 1, 1) the up direction is (-1, -1, 2) / √6. The point (0, 0, 4) then lies at 8
  // / √6 and (10, 10, 0) at -20 / √6, so the height is 28 / √6, about 11.43. With all z at 0 it is
  // 20 / √6, about 8.165.
  const double tall = 28.0 / std::sqrt(6.0);
  // The first three rows give one rectangle by different pairs of corners and must agree. The
  // order counts at the end: the two refused rows expect the size left by the row before them.
  struct
  {
    OdGePoint3d first, second;
    int answer;
    double width, height;
  } cases[] = {
      {{0, 0, 0}, {10, 10, 0}, 1, 14.142, 8.165},
      {{10, 10, 0}, {0, 0, 0}, 1, 14.142, 8.165},
      {{0, 10, 0}, {10, 0, 0}, 1, 14.142, 8.165},
      {{0, 0, 4}, {10, 10, 0}, 1, 14.142, tall},
      {{10, 10, 4}, {0, 0, 0}, 1, 14.142, tall},
      // no width or no height: refused, the view stays
      {{0, 0, 0}, {0, 10, 0}, 0, 14.142, tall},
      {{0, 5, 0}, {10, 5, 0}, 0, 14.142, tall},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::PrintToString(std::vector<double>{c.first.x, c.first.y, c.first.z, c.second.x,
                                                              c.second.y, c.second.z}));
    omMathPoint_o first(omWrapperLinks::application(), c.first.x, c.first.y, c.first.z);
    omMathPoint_o second(omWrapperLinks::application(), c.second.x, c.second.y, c.second.z);
    EXPECT_EQ(face->SetWindow(&first, &second), c.answer);
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::cast(id.openObject());
    EXPECT_NEAR(record->width(), c.width, 1e-3);
    EXPECT_NEAR(record->height(), c.height, 1e-3);
    // The window changes the size of the view but not where it looks from, so the direction is
    // checked for every row.
    EXPECT_TRUE(record->viewDirection().isParallelTo(OdGeVector3d(1, 1, 1)));
  }
  // a window made with the view is fitted the same way
  omModelNamedView* w2 = nullptr;
  ASSERT_EQ(views->CreateModelNamedView(QStringLiteral("W2"), QString(), {0, 0, 0}, {10, 10, 0}, &w2, &result), 1);
  OdDbViewTableRecordPtr made = OdDbViewTableRecord::cast(dynamic_cast<omDbObject*>(w2)->GetObjectId().openObject());
  EXPECT_NEAR(made->width(), 14.142, 1e-3);
  EXPECT_NEAR(made->height(), 8.165, 1e-3);
  EXPECT_EQ(views->CreateModelNamedView(QStringLiteral("W3"), QString(), {0, 0, 0}, {0, 10, 0}, &w2, &result), 0);

  // The window read back: the field around the target, in the view's own plane.
  {
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::cast(id.openObject(OdDb::kForWrite));
    // With the target at (5, 5), a width of 10 and a height of 4, the window reaches from (5 - 5,
    // 5 - 2) to (5 + 5, 5 + 2), that is from (0, 3) to (10, 7).
    record->setTarget(OdGePoint3d(5, 5, 0));
    record->setCenterPoint(OdGePoint2d(0, 0));
    record->setWidth(10);
    record->setHeight(4);
  }
  omMathPoint *lower = nullptr, *upper = nullptr;
  ASSERT_EQ(face->GetWindow(&lower, &upper), 1);
  // The points are made for the caller. They are kept here so that they are freed even if a later
  // assertion ends the test, and the values read from them stay valid until then.
  std::unique_ptr<omMathPoint> keptLower(lower), keptUpper(upper);
  const OdGePoint3d* low = omMathPoint_o::valueOf(lower);
  const OdGePoint3d* high = omMathPoint_o::valueOf(upper);
  ASSERT_TRUE(low != nullptr && high != nullptr);
  EXPECT_TRUE(low->isEqualTo(OdGePoint3d(0, 3, 0), OdGeTol(1e-9))) << low->x << " " << low->y << " " << low->z;
  EXPECT_TRUE(high->isEqualTo(OdGePoint3d(10, 7, 0), OdGeTol(1e-9))) << high->x << " " << high->y << " " << high->z;
  EXPECT_EQ(lower->getOmParent(), omWrapperLinks::application());
  // One null output is enough for a refusal. Overwriting lower does no harm here, because
  // keptLower already owns the first point.
  EXPECT_EQ(face->GetWindow(&lower, nullptr), 0);
}

TEST_F(SheetWrapperTest, CopiesOfAViewportTakeItsLayerOverridesAndAClippedOneIsReported)
{
  OdDbObjectId viewportId;
  const OdDbObjectId block = addSheet(L"S2", &viewportId);
  const OdDbObjectId layer = addLayer(L"L1", false);
  omViewport_o* viewport = omDocument_o::getOmObject<omViewport_o>(viewportId, document.get());
  omColor_o red(omWrapperLinks::application());
  red.SetColorByIndex(1);
  ASSERT_EQ(omLayerInViewport::SetColor(document.get(), layer, &red, viewport), 1);
  omSketchManager* sketch = nullptr;
  ASSERT_EQ(sheet(block)->GetSketchManager(&sketch), 1);
  // Reads the block anew on each call and gives the viewports in the block's order. New ones come
  // last, so the copies start at the index equal to the earlier count.
  auto viewports = [&] {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject());
    for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
      if (!OdDbViewport::cast(it->objectId().openObject()).isNull())
        ids.push_back(it->objectId());
    return ids;
  };
  // Gives the layer's colour index in that viewport, or -1 when the viewport has no override of
  // its own, so an inherited colour cannot pass for a copied override.
  auto colourIn = [&](const OdDbObjectId& id) {
    bool isOverride = false;
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(layer.openObject());
    const OdCmColor colour = record->color(id, &isOverride);
    return isOverride ? int(colour.colorIndex()) : -1;
  };
  const size_t before = viewports().size();
  ASSERT_EQ(sketch->CopyEntities(150, 0, 0, QList<long>(), {viewport}), 1);
  ASSERT_EQ(sketch->MirrorEntities(0, 200, 0, 1, 200, 0, false, QList<long>(), {viewport}), 1);
  // The three points span the upright plane y = 300, so the 3-D mirror image lies apart from the
  // copy moved by 150 in x and from the one mirrored at y = 200.
  omMathPoint_o p1(omWrapperLinks::application(), 0, 300, 0), p2(omWrapperLinks::application(), 1, 300, 0),
      p3(omWrapperLinks::application(), 0, 300, 1);
  ASSERT_EQ(sketch->Mirror3DEntities(&p1, &p2, &p3, false, {viewport}), 1);
  const std::vector<OdDbObjectId> after = viewports();
  ASSERT_EQ(after.size(), before + 3);
  for (size_t i = before; i < after.size(); ++i)
    EXPECT_EQ(colourIn(after[i]), 1) << "copy " << i - before;

  // A viewport clipped by a circle is passed over by the copy and the mirror
  // (which answer for the line beside it); the line is copied by both.
  const OdDbObjectId circle = addEntityTo(block, OdDbCircle::createObject());
  OdDbViewportPtr clipped = OdDbViewport::createObject();
  clipped->setDatabaseDefaults(db.get());
  clipped->setWidth(20), clipped->setHeight(20);
  const OdDbObjectId clippedId = addEntityTo(block, clipped);
  // The circle and the viewport are both in the drawing by now, so the clip can be given as an id.
  // The viewport is released afterwards, before the wrapper for it is used.
  clipped->setNonRectClipEntityId(circle);
  clipped->setNonRectClipOn();
  clipped.release();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(5, 5, 0));
  const OdDbObjectId lineId = addEntityTo(block, line);
  line.release();
  // The viewport stands before the line in the list. This shows that passing over the first entity
  // does not end the walk, and that the calls still answer 1.
  const QList<omObject*> both = {omDocument_o::getOmObject<omViewport_o>(clippedId, document.get()),
                                 omDocument_o::getOmObject<omLine_o>(lineId, document.get())};
  const size_t beforeClip = viewports().size();
  EXPECT_EQ(sketch->CopyEntities(0, 50, 0, QList<long>(), both), 1);
  EXPECT_EQ(sketch->MirrorEntities(0, 200, 0, 1, 200, 0, false, QList<long>(), both), 1);
  // Only viewports are counted here. The line's copies are counted separately below, where one
  // original, one copy and one mirror image make three.
  EXPECT_EQ(viewports().size(), beforeClip) << "the clipped viewport is not copied";
  size_t lines = 0;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject());
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
    lines += OdDbLine::cast(it->objectId().openObject()).isNull() ? 0 : 1;
  EXPECT_EQ(lines, 3u) << "the line and its two copies";
}
