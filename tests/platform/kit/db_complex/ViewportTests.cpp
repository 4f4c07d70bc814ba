// Viewports: the view and its scale, frozen layers, on and off, filing in
// both forms, the order of activity and the geometry on the sheet.
#include "SampleGroups.h"

#include "../values/ErrorCode.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>

namespace
{
OdDbViewportPtr makeViewport()
{
  OdDbViewportPtr v = OdDbViewport::createObject();
  v->setCenterPoint(OdGePoint3d(100, 80, 0));
  v->setWidth(120);
  v->setHeight(60);
  v->setViewCenter(OdGePoint2d(5, 6));
  v->setViewTarget(OdGePoint3d(1, 2, 3));
  v->setViewDirection(OdGeVector3d(1, 1, 10));
  v->setTwistAngle(0.5);
  v->setLensLength(35);
  v->setFrontClipDistance(2);
  v->setBackClipDistance(-3);
  v->setFrontClipOn();
  v->setLocked();
  v->setSnapOn();
  v->setCircleSides(500);
  v->setStandardScale(OdDbViewport::k1_4);
  v->setShadePlot(OdDbViewport::kHidden);
  v->setPlotStyleSheet(L"mono.ctb");
  v->setUcs(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  v->setElevation(4);
  return v;
}

void expectSameView(const OdDbViewport* a, const OdDbViewport* b)
{
  EXPECT_EQ(a->centerPoint(), b->centerPoint());
  EXPECT_EQ(a->width(), b->width());
  EXPECT_EQ(a->height(), b->height());
  EXPECT_EQ(a->viewCenter(), b->viewCenter());
  EXPECT_EQ(a->viewTarget(), b->viewTarget());
  EXPECT_EQ(a->viewDirection(), b->viewDirection());
  EXPECT_NEAR(a->twistAngle(), b->twistAngle(), 1e-12);
  EXPECT_EQ(a->lensLength(), b->lensLength());
  EXPECT_EQ(a->frontClipDistance(), b->frontClipDistance());
  EXPECT_EQ(a->backClipDistance(), b->backClipDistance());
  EXPECT_EQ(a->isFrontClipOn(), b->isFrontClipOn());
  EXPECT_EQ(a->isLocked(), b->isLocked());
  EXPECT_EQ(a->isSnapOn(), b->isSnapOn());
  EXPECT_EQ(a->circleSides(), b->circleSides());
  EXPECT_EQ(a->viewHeight(), b->viewHeight());
  EXPECT_EQ(a->standardScale(), b->standardScale());
}

TEST(Viewport, RoundTripsThroughEachFiler)
{
  OdDbViewportPtr v = makeViewport();
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbViewportPtr q = OdDbViewport::cast(dxfRoundTrip(v, type));
    expectSameView(v, q);
    EXPECT_EQ(q->shadePlot(), OdDbViewport::kHidden);
    EXPECT_EQ(q->plotStyleSheet(), OdString(L"mono.ctb"));
    OdGePoint3d o;
    OdGeVector3d x, y;
    q->getUcs(o, x, y);
    EXPECT_EQ(o, OdGePoint3d(1, 1, 0));
    EXPECT_EQ(x, OdGeVector3d(0, 1, 0));
    EXPECT_EQ(q->elevation(), 4.0);
    if (type != OdDb::kFileFiler)
    {
      EXPECT_EQ(filedBytes(q, type), filedBytes(v, type));
    }
  }
}

TEST(Viewport, StandardScalesSetTheViewHeight)
{
  OdDbViewportPtr v = makeViewport();
  struct
  {
    OdDbViewport::StandardScaleType type;
    double factor;
  } cases[] = {{OdDbViewport::k1_1, 1.0},          {OdDbViewport::k1_2, 0.5},        {OdDbViewport::k1_100, 0.01},
               {OdDbViewport::k10_1, 10.0},        {OdDbViewport::k1_4in_1ft, 1.0 / 48},
               {OdDbViewport::k1and1_2in_1ft, 0.125}, {OdDbViewport::k1ft_1ft, 1.0}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(int(c.type));
    EXPECT_DOUBLE_EQ(OdDbViewport::standardScaleFactor(c.type), c.factor);
    v->setStandardScale(c.type);
    EXPECT_EQ(v->standardScale(), c.type);
    EXPECT_DOUBLE_EQ(v->viewHeight(), 60.0 / c.factor);
    EXPECT_DOUBLE_EQ(v->customScale(), c.factor);
  }
  // a new height keeps the scale
  v->setStandardScale(OdDbViewport::k1_2);
  v->setHeight(120.0);
  EXPECT_DOUBLE_EQ(v->viewHeight(), 240.0);
  EXPECT_EQ(v->standardScale(), OdDbViewport::k1_2);
  v->setHeight(60.0);
  // a custom scale that is a standard one is read back as the first of that factor
  v->setCustomScale(0.25);
  EXPECT_EQ(v->standardScale(), OdDbViewport::kCustomScale);
  EXPECT_EQ(OdDbViewport::cast(dxfRoundTrip(v))->standardScale(), OdDbViewport::k1_4);
  v->setCustomScale(0.3);
  EXPECT_EQ(OdDbViewport::cast(dxfRoundTrip(v))->standardScale(), OdDbViewport::kCustomScale);
  // the kinds only record themselves
  v->setStandardScale(OdDbViewport::kCustomScale);
  EXPECT_DOUBLE_EQ(v->customScale(), 0.3);
  EXPECT_EQ(errorCode([&] { v->setCustomScale(0.0); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { v->setCustomScale(-0.5); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { v->setStandardScale(OdDbViewport::StandardScaleType(35)); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { v->setShadePlot(OdDbViewport::ShadePlotType(6)); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { v->setViewDirection(OdGeVector3d()); }), eInvalidInput);
  EXPECT_DOUBLE_EQ(v->customScale(), 0.3);
}

TEST(Viewport, OffViewportsFileStatusZeroAndComeBackOn)
{
  OdDbViewportPtr v = makeViewport();
  EXPECT_TRUE(v->isOn());
  v->setOff();
  EXPECT_FALSE(v->isOn());
  OdDbViewportPtr q = OdDbViewport::cast(dxfRoundTrip(v));
  EXPECT_FALSE(q->isOn());
  EXPECT_EQ(q->status(), 0);
  q->setOn();
  EXPECT_TRUE(q->isOn());
  EXPECT_TRUE(OdDbViewport::cast(dxfRoundTrip(q))->isOn());
}

struct DbViewportTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId walls, doors;

  void SetUp() override
  {
    db->createDefaultSymbolTables();
    walls = addLayer(L"Walls");
    doors = addLayer(L"Doors");
  }
  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return table->add(layer);
  }
  OdDbObjectId addViewport(const OdDbViewportPtr& v)
  {
    OdDbBlockTableRecordPtr ps = OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite));
    return ps->appendOdDbEntity(v);
  }
};

TEST_F(DbViewportTest, FreezesAndThawsLayersOfItsOwn)
{
  OdDbViewportPtr v = makeViewport();
  OdDbObjectIdArray ids;
  ids.push_back(walls);
  ids.push_back(walls);
  ids.push_back(OdDbObjectId());
  v->freezeLayersInViewport(ids);
  EXPECT_TRUE(v->isLayerFrozenInViewport(walls));
  EXPECT_FALSE(v->isLayerFrozenInViewport(doors));
  OdDbObjectIdArray frozen;
  v->getFrozenLayerList(frozen);
  EXPECT_EQ(frozen.size(), 1u); // once, and no null id
  ids.clear();
  ids.push_back(doors);
  v->freezeLayersInViewport(ids);
  OdDbViewportPtr q = OdDbViewport::cast(dxfRoundTrip(v, OdDb::kFileFiler, db));
  EXPECT_TRUE(q->isLayerFrozenInViewport(doors));
  q->thawLayersInViewport(ids);
  EXPECT_FALSE(q->isLayerFrozenInViewport(doors));
  EXPECT_TRUE(q->isLayerFrozenInViewport(walls));
  q->thawAllLayersInViewport();
  q->getFrozenLayerList(frozen);
  EXPECT_TRUE(frozen.isEmpty());
}

TEST_F(DbViewportTest, UndoThawsALayerFrozenInTheViewportAndRestoresTheScale)
{
  db->startUndoRecord();
  const OdDbObjectId id = addViewport(makeViewport());
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  db->startUndoRecord();
  {
    OdDbViewportPtr v = OdDbViewport::cast(id.safeOpenObject(OdDb::kForWrite));
    OdDbObjectIdArray ids;
    ids.push_back(doors);
    v->freezeLayersInViewport(ids);
    v->setCustomScale(0.3);
    v->setOff();
  }
  db->startUndoRecord();
  db->undo();
  OdDbViewportPtr v = OdDbViewport::cast(id.safeOpenObject());
  EXPECT_FALSE(v->isLayerFrozenInViewport(doors));
  EXPECT_EQ(v->standardScale(), OdDbViewport::k1_4);
  EXPECT_TRUE(v->isOn());
  EXPECT_EQ(filedBytes(v, OdDb::kUndoFiler), before);
}

TEST_F(DbViewportTest, ReleaseTwelveKeepsTheViewInTheExtendedData)
{
  OdDbViewportPtr v = makeViewport();
  v->setUnlocked(); // not part of the release 12 view
  OdDbObjectIdArray ids;
  ids.push_back(walls);
  v->freezeLayersInViewport(ids);
  addViewport(v);
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  v->dxfOutFields_R12(f);
  // another application's data after the viewport's own
  f->wrString(1001, L"OTHER");
  f->wrInt16(1070, 7);
  f->rewind();
  std::vector<int> codes;
  std::vector<std::string> names;
  while (f->currentGroupCode() != -9999)
  {
    codes.push_back(f->nextItem());
    if (codes.back() == 1000 || codes.back() == 1003 || codes.back() == 1001)
      names.push_back(f->rdString().toUtf8());
  }
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 100), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"ACAD", "MVIEW", "Walls", "OTHER"}));

  f->rewind();
  OdDbViewportPtr q = OdDbViewport::createObject();
  ASSERT_EQ(q->dxfInFields_R12(f), eOk);
  EXPECT_TRUE(f->atEndOfObject());
  expectSameView(v, q);
  // the other application's data stays as extended data; the view does not
  OdResBufPtr other = q->xData(L"OTHER");
  ASSERT_FALSE(other.isNull());
  EXPECT_EQ(other->next()->getInt16(), 7);
  EXPECT_TRUE(q->xData(L"ACAD").isNull());
  // the frozen layer comes by name (kept by name in copies until then) and
  // finds its record in the database
  q = OdDbViewport::cast(dxfRoundTrip(q, OdDb::kCopyFiler));
  addViewport(q);
  EXPECT_TRUE(q->isLayerFrozenInViewport(walls));
}

TEST_F(DbViewportTest, WalksALayoutsViewportsInTheirOrderOfActivity)
{
  std::vector<OdDbObjectId> ids;
  OdInt16 number = 2;
  for (OdInt16 status : {2, 0, 1, 3})
  {
    // the status as a file gives it
    const Groups groups = {{100, "AcDbEntity"}, {8, "0"},   {100, "AcDbViewport"},
                           {10, "0"},           {20, "0"},  {30, "0"},
                           {40, "10"},          {41, "10"}, {68, std::to_string(status)},
                           {69, std::to_string(number++)}};
    OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
    feed(groups, f, db);
    f->rewind();
    OdDbViewportPtr w = OdDbViewport::createObject();
    ASSERT_EQ(w->dxfInFields(f), eOk);
    EXPECT_EQ(w->isOn(), status != 0);
    ids.push_back(addViewport(w));
  }
  std::vector<OdDbObjectId> order;
  for (OdDbObjectIteratorPtr it = oddbNewViewportsActivityIterator(db->getPaperSpaceId()); !it->done(); it->step())
    order.push_back(it->objectId());
  EXPECT_EQ(order, (std::vector<OdDbObjectId>{ids[2], ids[0], ids[3], ids[1]}));
  EXPECT_EQ(errorCode([&] { oddbNewViewportsActivityIterator(walls); }), eInvalidInput);
}

TEST(Viewport, MovesScalesAndMirrorsOnTheSheetButDoesNotTurn)
{
  OdDbViewportPtr v = makeViewport();
  OdGeExtents3d box;
  ASSERT_EQ(v->getGeomExtents(box), eOk);
  EXPECT_EQ(box.minPoint(), OdGePoint3d(40, 50, 0));
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(160, 110, 0));
  const double viewHeight = v->viewHeight();
  ASSERT_EQ(v->transformBy(OdGeMatrix3d::scaling(2.0) * OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eOk);
  EXPECT_EQ(v->centerPoint(), OdGePoint3d(202, 160, 0));
  EXPECT_EQ(v->width(), 240.0);
  EXPECT_EQ(v->viewHeight(), viewHeight); // shows the same, larger
  EXPECT_DOUBLE_EQ(v->customScale(), 0.5);
  EXPECT_EQ(v->standardScale(), OdDbViewport::k1_2);
  EXPECT_EQ(v->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis)), eNotApplicable);
  EXPECT_EQ(v->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d(1, 1, 0)))), eNotApplicable);
  EXPECT_EQ(v->width(), 240.0);
  // a mirror in a line along an axis of the sheet moves the frame; the view is not mirrored
  const OdGePoint2d viewCentre = v->viewCenter();
  ASSERT_EQ(v->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis))), eOk);
  EXPECT_EQ(v->centerPoint(), OdGePoint3d(-202, 160, 0));
  EXPECT_EQ(v->width(), 240.0);
  EXPECT_EQ(v->viewCenter(), viewCentre);
  EXPECT_EQ(v->viewDirection(), OdGeVector3d(1, 1, 10));
}

TEST(Viewport, TheKitsViewDataAnswersForViewportsAndRecords)
{
  odDbInitComplexEntityClasses(); // what the kit's start does
  OdDbAbstractViewportDataPtr data = OdDbViewport::desc()->getX(OdDbAbstractViewportData::desc());
  ASSERT_FALSE(data.isNull());
  EXPECT_FALSE(OdDbViewportTableRecord::desc()->getX(OdDbAbstractViewportData::desc()).isNull());
  OdDbViewportPtr v = makeViewport();
  EXPECT_EQ(data->target(v), OdGePoint3d(1, 2, 3));
  data->setView(v, OdGePoint3d(4, 5, 6), OdGeVector3d(0, 0, 1), 0.0);
  EXPECT_EQ(v->viewTarget(), OdGePoint3d(4, 5, 6));
  OdDbViewportTableRecordPtr rec = OdDbViewportTableRecord::createObject();
  data->setView(rec, OdGePoint3d(7, 8, 9), OdGeVector3d(1, 0, 0), 0.25);
  EXPECT_EQ(rec->target(), OdGePoint3d(7, 8, 9));
  EXPECT_EQ(data->twist(rec), 0.25);
  EXPECT_EQ(errorCode([&] { data->target(OdDbLayerTableRecord::createObject()); }), eNotApplicable);
}
}
