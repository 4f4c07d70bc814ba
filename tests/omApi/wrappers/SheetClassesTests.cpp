// The sheets, viewports, tiles, coordinate systems, views, backgrounds and
// the print manager over real kit drawings: every slot of these classes is
// its wrapper's own, and their main paths, refusals and sound answers.
#include "WrapperFixture.h"

#include "app/omPrintManager_o.h"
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

#include "KrInterfaceStubs.h"
#include "NullUserIO.h"

#include <kernel/KrResultCodes.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbBackground.h>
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

namespace
{
struct Slot
{
  const char* name;
  bool built;
};

#define ROW_MODEL(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omModel_o::N)},
#define ROW_SHEET(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSheet_o::N)},
#define ROW_TILE(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omViewTile_o::N)},
#define ROW_VIEWPORT(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omViewport_o::N)},
#define ROW_VIEWS(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omViewManager_o::N)},
#define ROW_NAMED(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omNamedViewFace_o::N)},
#define ROW_MODELVIEW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omModelNamedView_o::N)},
#define ROW_SHEETVIEW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSheetNamedView_o::N)},
#define ROW_SYSTEM(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omCustomCoordinateSystem_o::N)},
#define ROW_SYSTEMS(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omCustomCoordinateSystemManager_o::N)},
#define ROW_PRINT(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omPrintManager_o::N)},
#define ROW_SOLID(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omSolidBackground_o::N)},
#define ROW_GRADIENT(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omGradientBackground_o::N)},
#define ROW_IMAGE(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omImageBackground_o::N)},

const Slot kSlots[] = {
    OM_SLOTS_omModel(ROW_MODEL) OM_SLOTS_omSheet(ROW_SHEET) OM_SLOTS_omViewTile(ROW_TILE)
    OM_SLOTS_omViewport(ROW_VIEWPORT) OM_SLOTS_omViewManager(ROW_VIEWS) OM_SLOTS_omNamedView(ROW_NAMED)
    OM_SLOTS_omModelNamedView(ROW_MODELVIEW) OM_SLOTS_omSheetNamedView(ROW_SHEETVIEW)
    OM_SLOTS_omCustomCoordinateSystem(ROW_SYSTEM) OM_SLOTS_omCustomCoordinateSystemManager(ROW_SYSTEMS)
    OM_SLOTS_omPrintManager(ROW_PRINT) OM_SLOTS_omSolidBackground(ROW_SOLID)
    OM_SLOTS_omGradientBackground(ROW_GRADIENT) OM_SLOTS_omImageBackground(ROW_IMAGE)};

TEST(SheetClasses, EveryOperationIsTheWrappersOwn)
{
  std::vector<std::string> unbuilt;
  for (const Slot& slot : kSlots)
    if (!slot.built)
      unbuilt.push_back(slot.name);
  EXPECT_TRUE(unbuilt.empty()) << "left to the default base: " << ::testing::PrintToString(unbuilt);
}

class SheetWrapperTest : public WrapperFixture
{
protected:
  // A new sheet of the name with a viewport of 100 by 70 on it.
  OdDbObjectId addSheet(const OdString& name, OdDbObjectId* viewport = nullptr)
  {
    odDbLayoutManager()->createLayout(name, db.get());
    OdDbLayoutPtr layout = OdDbLayout::cast(db->findLayoutNamed(name).openObject());
    const OdDbObjectId block = layout->getBlockTableRecordId();
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite));
    OdDbViewportPtr entity = OdDbViewport::createObject();
    entity->setDatabaseDefaults(db.get());
    entity->setCenterPoint(OdGePoint3d(60, 45, 0));
    entity->setWidth(100);
    entity->setHeight(70);
    const OdDbObjectId id = record->appendOdDbEntity(entity);
    if (viewport != nullptr)
      *viewport = id;
    return block;
  }
  OdDbObjectId addEntityTo(const OdDbObjectId& block, OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite));
    return record->appendOdDbEntity(entity);
  }
  omSheet_o* sheet(const OdDbObjectId& block) { return omDocument_o::getOmObject<omSheet_o>(block, document.get()); }
  omModel_o* model() { return omDocument_o::getOmObject<omModel_o>(db->getModelSpaceId(), document.get()); }
  int activeTiles()
  {
    int count = 0;
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject());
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
  stray->setName(L"*Paper_Space9");
  const OdDbObjectId strayId = blocks->add(stray);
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
  EXPECT_EQ(modelSheet->GetViewports(&viewports), 0);
  EXPECT_TRUE(viewports.isEmpty());
  EXPECT_EQ(modelSheet->put_Name(QStringLiteral("Other")), 0);
  // The drawing's refusals are caught and answer 0.
  EXPECT_EQ(document->RemoveSheet(QStringLiteral("Model")), 0);
  EXPECT_EQ(document->RemoveSheet(QStringLiteral("No such sheet")), 0);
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
  EXPECT_EQ(space->get_PrintStyle(nullptr), 0);
  EXPECT_EQ(space->put_PrintStyle(QStringLiteral("Hidden")), 0);
  EXPECT_EQ(db->getCEPSNTYPE(), 0);

  db->setPSTYLEMODE(false);
  const struct
  {
    const char* name;
    int result;
    const char* read;
  } cases[] = {{"ByBlock", 1, "ByBlock"}, {"Hidden", 1, "Hidden"}, {"", 0, "Hidden"}, {"normal", 1, "Normal"}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(space->put_PrintStyle(QString::fromLatin1(c.name)), c.result) << c.name;
    ASSERT_EQ(s2->get_PrintStyle(&name), 1);
    EXPECT_EQ(name, QString::fromLatin1(c.read)) << c.name;
  }
  ASSERT_EQ(s2->put_PrintStyle(QStringLiteral("Hidden")), 1);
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
  const struct
  {
    int api, kit;
  } kScales[] = {{0, 0}, {4, 4}, {5, 6}, {29, 30}, {30, 32}, {32, 34}};
  for (const auto& scale : kScales)
  {
    ASSERT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(scale.api)), 1) << scale.api;
    OdDbViewportPtr entity = OdDbViewport::cast(viewportId.openObject());
    EXPECT_EQ(static_cast<int>(entity->standardScale()), scale.kit) << scale.api;
  }
  EXPECT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(33)), 0);
  EXPECT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(-1)), 0);
  EXPECT_EQ(viewport->put_CustomScale(-0.5), 0);
  EXPECT_EQ(viewport->put_ShadePrintStyle(static_cast<omViewportShadePrintStyle_e>(4)), 0);
  bool active = true;
  EXPECT_EQ(viewport->put_Active(false), 1);
  ASSERT_EQ(viewport->get_Active(&active), 1);
  EXPECT_FALSE(active);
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
  OdDbViewport::cast(viewportId.safeOpenObject(OdDb::kForWrite))->setStandardScale(static_cast<OdDbViewport::StandardScaleType>(31));
  omViewportStandardScale_e scale = static_cast<omViewportStandardScale_e>(9);
  EXPECT_EQ(viewport->get_StandardScale(&scale), 0);
  EXPECT_EQ(static_cast<int>(scale), 1);
  ASSERT_EQ(viewport->put_CustomScale(0.25), 1);
  ASSERT_EQ(viewport->put_StandardScale(static_cast<omViewportStandardScale_e>(1)), 1);
  double factor = 0;
  ASSERT_EQ(viewport->get_CustomScale(&factor), 1);
  EXPECT_EQ(factor, 0.25);

  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  for (unsigned int k = 0; k < 3; ++k)
    outline->addVertexAt(k, OdGePoint2d(k * 10.0, (k % 2) * 10.0));
  outline->setClosed(true);
  OdDbViewportPtr kit = OdDbViewport::cast(viewportId.safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(kit->ownerId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId outlineId = owner->appendOdDbEntity(outline.get());
  kit->setNonRectClipEntityId(outlineId);
  kit->setNonRectClipOn();
  kit = nullptr, owner = nullptr, outline = nullptr;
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
  const int before = activeTiles();
  EXPECT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(12), static_cast<omViewTilesApplyTo_e>(1), &tiles),
            0);
  EXPECT_EQ(activeTiles(), before);
  ASSERT_EQ(model()->InsertViewTiles(static_cast<omViewTilesMode_e>(9), static_cast<omViewTilesApplyTo_e>(0), &tiles),
            1);
  ASSERT_EQ(tiles.size(), 4);
  EXPECT_EQ(activeTiles(), before + 3);
  bool active = false;
  ASSERT_EQ(tiles[0]->get_Active(&active), 1);
  EXPECT_TRUE(active);
  OdDbViewportTableRecordPtr first =
      OdDbViewportTableRecord::cast(dynamic_cast<omViewTile_o*>(tiles[0])->GetObjectId().openObject());
  EXPECT_TRUE(first->lowerLeftCorner().isEqualTo(OdGePoint2d(0, 0.5)));
  // The two upper tiles share an edge; diagonal neighbours do not.
  EXPECT_EQ(tiles[0]->Join(tiles[3]), 0);
  EXPECT_EQ(tiles[0]->Join(tiles[0]), 0);
  EXPECT_EQ(tiles[0]->Join(tiles[1]), 1);
  first = OdDbViewportTableRecord::cast(dynamic_cast<omViewTile_o*>(tiles[0])->GetObjectId().openObject());
  EXPECT_TRUE(first->upperRightCorner().isEqualTo(OdGePoint2d(1, 1)));
  QList<omViewTile*> all;
  ASSERT_EQ(model()->GetViewTiles(&all), 1);
  EXPECT_EQ(all.size(), 3);
}

TEST_F(SheetWrapperTest, CoordinateSystemsAreSavedByNameAndTheOrthographicOnesKeepTheirAxes)
{
  omCustomCoordinateSystemManager* manager = nullptr;
  ASSERT_EQ(document->GetCustomCoordinateSystemManager(&manager), 1);
  db->setUCSORG(OdGePoint3d(10, 0, 0));
  omCustomCoordinateSystem* u1 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(manager->SaveActiveViewAs(QStringLiteral("U1"), &u1, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(u1->GetOrigin(&x, &y, &z), 1);
  EXPECT_DOUBLE_EQ(x, 10);
  omCustomCoordinateSystem* again = nullptr;
  EXPECT_EQ(manager->SaveActiveViewAs(QStringLiteral("U1"), &again, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  EXPECT_EQ(u1->Rename(QStringLiteral("U1"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  omCustomCoordinateSystem *front = nullptr, *front2 = nullptr, *none = nullptr;
  ASSERT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(3), &front), 1);
  ASSERT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(3), &front2), 1);
  EXPECT_EQ(front, front2);
  EXPECT_EQ(manager->GetDefaultCustomCoordinateSystem(static_cast<omDefaultCustomCoordinateSystem_e>(7), &none), 0);
  ASSERT_EQ(front->GetZAxisDirection(&x, &y, &z), 1);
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

class PickingDocument : public NullDocument
{
public:
  explicit PickingDocument(OdDbDatabase* database) : m_database(database) {}
  CKrUserIO* GetKrUserIO() override { return &io; }
  CKrSelectionSet* CreateSelectionSet(bool, bool) override
  {
    return new CKrSelectionSetImplPrivate(nullptr, false, true, m_database);
  }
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
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(p.x, p.y, 0));
      polyline->appendVertex(vertex.get());
    }
    return addEntity(polyline.get());
  }
  OdDbObjectId addSolid(std::initializer_list<OdGePoint3d> corners, bool face)
  {
    OdDbEntityPtr entity = face ? OdDbEntityPtr(OdDbFace::createObject()) : OdDbEntityPtr(OdDbSolid::createObject());
    OdUInt16 index = 0;
    for (const OdGePoint3d& p : corners)
      face ? OdDbFace::cast(entity)->setVertexAt(index++, p) : OdDbSolid::cast(entity)->setPointAt(index++, p);
    return addEntity(entity.get());
  }
  OdDbObjectId addLeader(std::initializer_list<OdGePoint3d> points, bool multiline)
  {
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    OdDbMlinePtr mline = OdDbMline::createObject();
    for (const OdGePoint3d& p : points)
      multiline ? mline->appendSeg(p) : (void)leader->appendVertex(p);
    return multiline ? addEntity(mline.get()) : addEntity(leader.get());
  }
  OdDbObjectId addDimension(const OdGePoint3d& text, double rotation)
  {
    OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
    dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
    dimension->setTextPosition(text);
    dimension->setHorizontalRotation(rotation);
    return addEntity(dimension.get());
  }

  OdStaticRxObject<PickingDocument> host{db.get()};
  omDocument_o hosted{&host, db.get()};
  omCustomCoordinateSystemManager_o manager{&hosted};
};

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
  const struct
  {
    const char* kind;
    OdDbObjectId id;
    OdGePoint3d pick, origin;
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
    db->setUCSORG(OdGePoint3d(7, 7, 7));
    EXPECT_EQ(align(c.id, c.pick, {c.id}), 1) << c.kind;
    expectSystem(db.get(), c.origin, c.x, c.y, c.kind);
    EXPECT_EQ(host.io.modes.back(), 14) << c.kind;
    EXPECT_TRUE(host.io.picked.isEqualTo(c.pick)) << c.kind;
  }
}

TEST_F(AlignByEntityTest, AnEntityThePickDoesNotFindFirstOrAKindWithoutARuleChangesNothing)
{
  const OdDbObjectId under = addCircle(OdGePoint3d(0, 0, 0), 5);
  const OdDbObjectId over = addLine(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
  const OdDbObjectId flat = addPolyline2d({{0, 0}, {0, 0}});
  db->setUCSORG(OdGePoint3d(7, 7, 7));
  EXPECT_EQ(align(under, {5, 0, 0}, {over, under}), 0) << "another object lies on top";
  EXPECT_EQ(align(under, {5, 0, 0}, {}), 0) << "nothing at the point";
  EXPECT_EQ(align(flat, {0, 0, 0}, {flat}), 0) << "no length";
  EXPECT_EQ(db->getUCSORG(), OdGePoint3d(7, 7, 7));
  EXPECT_EQ(align(under, {5, 0, 0}, {under}), 1);
  expectSystem(db.get(), OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), "circle");
  omCustomCoordinateSystemManager* plain = nullptr;
  ASSERT_EQ(document->GetCustomCoordinateSystemManager(&plain), 1);
  omObjectType_e type = omObjectType_e(0);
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
  omViewBackgroundType_e kind = omViewBackgroundType_e(5);
  ASSERT_EQ(v1->GetBackgroundType(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 0);
  omSolidBackground* none = nullptr;
  EXPECT_EQ(v1->GetSolidBackground(&none), 0);
  omColor_o colour(omWrapperLinks::application());
  colour.SetRGBColor(10, 20, 30);
  omSolidBackground* solid = nullptr;
  ASSERT_EQ(views->CreateSolidBackground(&colour, &solid), 1);
  ASSERT_EQ(v1->SetSolidBackground(solid), 1);
  const OdDbObjectId id = dynamic_cast<omDbObject*>(solid)->GetObjectId();
  ASSERT_FALSE(id.isNull());
  OdDbObjectPtr object = id.openObject();
  EXPECT_EQ(object->ownerId(), oddbGetBackgroundDictionaryId(db.get(), false));
  omModelNamedView* taken = nullptr;
  EXPECT_EQ(views->SaveCurrentViewAsModelView(QStringLiteral("V1"), QString(), &taken, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  omColor* back = nullptr;
  ASSERT_EQ(solid->get_Color(&back), 1);
  long r = 0, g = 0, b = 0;
  back->GetRGB(&r, &g, &b);
  EXPECT_EQ(r * 10000 + g * 100 + b, 102030);
  delete back;
  omImageBackground* image = nullptr;
  ASSERT_EQ(views->CreateImageBackground(QStringLiteral("i.png"), static_cast<omImageBackgroundPosition_e>(2), 0, 0, 1,
                                         1, &image),
            1);
  omImageBackgroundPosition_e position = omImageBackgroundPosition_e(0);
  EXPECT_EQ(image->put_Position(static_cast<omImageBackgroundPosition_e>(1)), 1);
  ASSERT_EQ(image->get_Position(&position), 1);
  EXPECT_EQ(static_cast<int>(position), 2);
  EXPECT_EQ(image->put_Position(static_cast<omImageBackgroundPosition_e>(3)), 0);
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
  omColor* read = nullptr;
  ASSERT_EQ(omLayerInViewport::GetColor(document.get(), layer, viewport, &isOverride, &read), 1);
  long index = 0;
  read->GetColorIndex(&index);
  EXPECT_TRUE(isOverride);
  EXPECT_EQ(index, 1);
  delete read;
  EXPECT_EQ(omLayerInViewport::SetTransparency(document.get(), layer, 91, viewport), 0);
  EXPECT_EQ(omLayerInViewport::SetLineStyle(document.get(), layer, QStringLiteral("NoSuchLine"), viewport), 0);
  ASSERT_EQ(omLayerInViewport::RemoveOverrides(document.get(), layer, OdDbLayerTableRecord::kAllOverrides), 1);
  ASSERT_EQ(omLayerInViewport::GetColor(document.get(), layer, viewport, &isOverride, &read), 1);
  EXPECT_FALSE(isOverride);
  delete read;
  EXPECT_EQ(omLayerInViewport::SetFrozen(document.get(), db->getLayerZeroId(), true, viewport), 0);
  ASSERT_EQ(omLayerInViewport::SetFrozen(document.get(), layer, true, viewport), 1);
  bool frozen = false;
  ASSERT_EQ(omLayerInViewport::GetFrozen(document.get(), layer, viewport, &frozen), 1);
  EXPECT_TRUE(frozen);
}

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
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
      new QGuiApplication(argc, argv);
    s_active = document.get();
    s_application = omWrapperLinks::application();
    omWrapperLinks::install(&application, &active);
  }
  void TearDown() override { omWrapperLinks::install(&application, nullptr); }
};
omDocument_o* PrintManagerTest::s_active = nullptr;
omObject* PrintManagerTest::s_application = nullptr;

TEST_F(PrintManagerTest, RangesQualitiesAndPapersFollowTheirRules)
{
  omPrintManager_o printer(omWrapperLinks::application());
  EXPECT_EQ(printer.SetPrintRange(static_cast<omPrintRange_e>(9), QString(), false, 0, 0, 1, 1), 0);
  ASSERT_EQ(printer.SetPrintRange(static_cast<omPrintRange_e>(2), QString(), true, 0, 0, 1, 1), 1);
  EXPECT_EQ(static_cast<int>(printer.settings()->plotType()), 5);
  omPrintRange_e range = omPrintRange_e(0);
  QString view;
  bool flag = false;
  double x1, y1, x2, y2;
  ASSERT_EQ(printer.GetPrintRange(&range, &view, &flag, &x1, &y1, &x2, &y2), 1);
  EXPECT_EQ(static_cast<int>(range), 2);
  EXPECT_TRUE(flag);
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
  ASSERT_EQ(printer.put_Printer(QStringLiteral("PDF")), 1);
  EXPECT_EQ(printer.put_Printer(QStringLiteral("No such printer")), 0);
  ASSERT_EQ(printer.SetClosestValidPaperSize(297, 420), 1);
  QString paper;
  ASSERT_EQ(printer.get_PaperSize(&paper), 1);
  EXPECT_TRUE(paper.startsWith(QStringLiteral("ISO_A3"))) << paper.toStdString();
  EXPECT_EQ(printer.SetPrintMargins(200, 250, 0, 0), 0);
  ASSERT_EQ(printer.SetPrintMargins(5, 5, 5, 5), 1);
  double top = 0, bottom = 0, left = 0, right = 0;
  ASSERT_EQ(printer.GetPrintMargins(&top, &bottom, &left, &right), 1);
  EXPECT_DOUBLE_EQ(top, 5);
}

// The print answers the plot's own result: a file that cannot be written is a failure.
TEST_F(PrintManagerTest, PrintOutAnswersWhatThePlotDid)
{
  OdDbObjectId viewportId;
  addSheet(L"S2", &viewportId);
  db->setCurrentLayout(L"S2");
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(50, 50, 0));
  omPrintManager_o printer(omWrapperLinks::application());
  ASSERT_EQ(printer.put_Printer(QStringLiteral("PDF")), 1);
  EXPECT_EQ(printer.PrintOut(0, QString()), 1);
  EXPECT_EQ(printer.PrintOut(1, QStringLiteral("/no/such/folder/plot.pdf")), 0);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("plot.pdf"));
  ASSERT_EQ(printer.SetPrintRange(static_cast<omPrintRange_e>(1), QString(), false, 0, 0, 0, 0), 1);
  ASSERT_EQ(printer.put_ScaleToFit(true), 1);
  EXPECT_EQ(printer.PrintOut(1, path), 1);
  EXPECT_GT(QFileInfo(path).size(), 0);
}
} // namespace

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
  const double tall = 28.0 / std::sqrt(6.0);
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
    record->setTarget(OdGePoint3d(5, 5, 0));
    record->setCenterPoint(OdGePoint2d(0, 0));
    record->setWidth(10);
    record->setHeight(4);
  }
  omMathPoint *lower = nullptr, *upper = nullptr;
  ASSERT_EQ(face->GetWindow(&lower, &upper), 1);
  std::unique_ptr<omMathPoint> keptLower(lower), keptUpper(upper);
  const OdGePoint3d* low = omMathPoint_o::valueOf(lower);
  const OdGePoint3d* high = omMathPoint_o::valueOf(upper);
  ASSERT_TRUE(low != nullptr && high != nullptr);
  EXPECT_TRUE(low->isEqualTo(OdGePoint3d(0, 3, 0), OdGeTol(1e-9))) << low->x << " " << low->y << " " << low->z;
  EXPECT_TRUE(high->isEqualTo(OdGePoint3d(10, 7, 0), OdGeTol(1e-9))) << high->x << " " << high->y << " " << high->z;
  EXPECT_EQ(lower->getOmParent(), omWrapperLinks::application());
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
  auto viewports = [&] {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject());
    for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
      if (!OdDbViewport::cast(it->objectId().openObject()).isNull())
        ids.push_back(it->objectId());
    return ids;
  };
  auto colourIn = [&](const OdDbObjectId& id) {
    bool isOverride = false;
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(layer.openObject());
    const OdCmColor colour = record->color(id, &isOverride);
    return isOverride ? int(colour.colorIndex()) : -1;
  };
  const size_t before = viewports().size();
  ASSERT_EQ(sketch->CopyEntities(150, 0, 0, QList<long>(), {viewport}), 1);
  ASSERT_EQ(sketch->MirrorEntities(0, 200, 0, 1, 200, 0, false, QList<long>(), {viewport}), 1);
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
  clipped->setNonRectClipEntityId(circle);
  clipped->setNonRectClipOn();
  clipped.release();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(5, 5, 0));
  const OdDbObjectId lineId = addEntityTo(block, line);
  line.release();
  const QList<omObject*> both = {omDocument_o::getOmObject<omViewport_o>(clippedId, document.get()),
                                 omDocument_o::getOmObject<omLine_o>(lineId, document.get())};
  const size_t beforeClip = viewports().size();
  EXPECT_EQ(sketch->CopyEntities(0, 50, 0, QList<long>(), both), 1);
  EXPECT_EQ(sketch->MirrorEntities(0, 200, 0, 1, 200, 0, false, QList<long>(), both), 1);
  EXPECT_EQ(viewports().size(), beforeClip) << "the clipped viewport is not copied";
  size_t lines = 0;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject());
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
    lines += OdDbLine::cast(it->objectId().openObject()).isNull() ? 0 : 1;
  EXPECT_EQ(lines, 3u) << "the line and its two copies";
}
