// The view protocol of viewports, tiles and named views: eye coordinates of
// plan, turned and twisted views, setting and copying views, fitting a view
// to a box or to its space, and the coordinate system a tile keeps by name.
#include "support/Filing.h"

#include "../values/ErrorCode.h"

#include <kit/AbstractViewPE.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>

#include <algorithm>
#include <cmath>

namespace
{
const double kTurnHalf = 3.14159265358979323846;

OdAbstractViewPEPtr protocolOf(const OdRxObject* object)
{
  odDbInitComplexEntityClasses(); // what the kit's start does
  return OdAbstractViewPE::cast(object);
}

OdDbDatabasePtr drawingForViews()
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  return db;
}

OdGePoint3d toEye(const OdAbstractViewPE* pe, const OdRxObject* view, OdGePoint3d point)
{
  return point.transformBy(pe->worldToEye(view));
}
} // namespace

TEST(ViewProtocol, WorldToEyeOfPlanTurnedAndTwistedViews)
{
  const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0), r6 = std::sqrt(6.0);
  struct
  {
    const char* label;
    OdGePoint3d target;
    OdGeVector3d direction;
    double twist;
    OdGePoint3d world, eye;
  } cases[] = {
      {"plan", {5, 5, 0}, {0, 0, 1}, 0.0, {7, 8, 1}, {2, 3, 1}},
      {"plan, long direction", {0, 0, 0}, {0, 0, 25}, 0.0, {7, 8, 0}, {7, 8, 0}},
      {"front", {0, 0, 0}, {0, -1, 0}, 0.0, {1, 2, 3}, {1, 3, -2}},
      {"turned along (1,1,1)", {0, 0, 0}, {1, 1, 1}, 0.0, {10, 0, 0}, {-10 / r2, -10 / r6, 10 / r3}},
      {"turned, away from the target", {1, 1, 1}, {1, 1, 1}, 0.0, {11, 1, 1}, {-10 / r2, -10 / r6, 10 / r3}},
      {"twisted a quarter", {0, 0, 0}, {0, 0, 1}, kTurnHalf / 2, {1, 0, 0}, {0, -1, 0}},
      {"twisted and turned", {0, 0, 0}, {1, 1, 1}, kTurnHalf, {10, 0, 0}, {10 / r2, 10 / r6, 10 / r3}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.label);
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setWidth(20), viewport->setHeight(10);
    for (OdDbObject* object : {static_cast<OdDbObject*>(view.get()), static_cast<OdDbObject*>(viewport.get())})
    {
      OdAbstractViewPEPtr pe = protocolOf(object);
      ASSERT_FALSE(pe.isNull());
      pe->setView(object, c.target, c.direction, c.twist, 20, 10);
      EXPECT_TRUE(pointsNear(toEye(pe, object, c.world), c.eye));
      OdGePoint3d back = c.eye;
      EXPECT_TRUE(pointsNear(back.transformBy(pe->eyeToWorld(object)), c.world));
    }
  }
}

TEST(ViewProtocol, UpIsTheScreensYTurnedByTheTwist)
{
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  OdAbstractViewPEPtr pe = protocolOf(view);
  pe->setView(view, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 0.0, 4, 3);
  EXPECT_TRUE(vectorsNear(pe->upVector(view), OdGeVector3d::kYAxis));
  pe->setView(view, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, kTurnHalf / 2, 4, 3);
  EXPECT_TRUE(vectorsNear(pe->upVector(view), OdGeVector3d(-1, 0, 0)));
  pe->setView(view, OdGePoint3d::kOrigin, OdGeVector3d(1, 1, 1), 0.0, 4, 3);
  EXPECT_TRUE(vectorsNear(pe->upVector(view), OdGeVector3d(-1, -1, 2) / std::sqrt(6.0)));
}

// The window of a named view seen along (1,1,1): the four corners of the
// world rectangle, not its two corners, give the field.
TEST(ViewProtocol, ZoomingARecordToABoxTakesItsSizeAndCentre)
{
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  OdAbstractViewPEPtr pe = protocolOf(view);
  pe->setView(view, OdGePoint3d::kOrigin, OdGeVector3d(1, 1, 1), 0.0, 1, 1);
  OdGeExtents3d eye;
  for (const OdGePoint3d& corner : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                    OdGePoint3d(0, 10, 0)})
    eye.addPoint(toEye(pe, view, corner));
  const OdGeBoundBlock3d box(eye.minPoint(), eye.maxPoint());
  ASSERT_TRUE(pe->zoomExtents(view, &box, 1.0));
  EXPECT_NEAR(pe->fieldWidth(view), 14.142, 1e-3);
  EXPECT_NEAR(pe->fieldHeight(view), 8.165, 1e-3);
  EXPECT_TRUE(pointsNear(OdGePoint3d(view->centerPoint().x, view->centerPoint().y, 0), OdGePoint3d(0, -4.082, 0),
                         1e-3));
  EXPECT_EQ(view->viewDirection(), OdGeVector3d(1, 1, 1)) << "the camera stays";
  // a margin
  ASSERT_TRUE(pe->zoomExtents(view, &box, 2.0));
  EXPECT_NEAR(pe->fieldWidth(view), 28.284, 1e-3);
  // a line's box takes its length both ways; a point's changes nothing
  const OdGeBoundBlock3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(6, 0, 0));
  ASSERT_TRUE(pe->zoomExtents(view, &line, 1.0));
  EXPECT_EQ(pe->fieldHeight(view), 6.0);
  const OdGeBoundBlock3d point(OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 5));
  EXPECT_FALSE(pe->zoomExtents(view, &point, 1.0));
  EXPECT_EQ(pe->fieldWidth(view), 6.0);
}

TEST(ViewProtocol, ViewportsAndTilesKeepTheirShapeAndShowTheWholeBox)
{
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setWidth(200), viewport->setHeight(100);
  OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::createObject();
  tile->setHeight(10), tile->setWidth(20);
  const OdGeBoundBlock3d tall(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 40, 0));
  const OdGeBoundBlock3d wide(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 10, 0));
  for (OdDbObject* object : {static_cast<OdDbObject*>(viewport.get()), static_cast<OdDbObject*>(tile.get())})
  {
    OdAbstractViewPEPtr pe = protocolOf(object);
    ASSERT_TRUE(pe->zoomExtents(object, &tall, 1.0));
    EXPECT_DOUBLE_EQ(pe->fieldHeight(object), 40.0);
    EXPECT_DOUBLE_EQ(pe->fieldWidth(object), 80.0);
    EXPECT_EQ(pe->viewCenter(object), OdGePoint2d(5, 20));
    ASSERT_TRUE(pe->zoomExtents(object, &wide, 1.0));
    EXPECT_DOUBLE_EQ(pe->fieldWidth(object), 100.0);
    EXPECT_DOUBLE_EQ(pe->fieldHeight(object), 50.0);
  }
}

TEST(ViewProtocol, TheExtentsOfTheSpaceInTheView)
{
  OdDbDatabasePtr db = drawingForViews();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  model->appendOdDbEntity(line);
  OdDbViewportTableRecordPtr tile = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
  OdAbstractViewPEPtr pe = protocolOf(tile);
  pe->setView(tile, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, kTurnHalf / 2, 10, 10);
  OdGeBoundBlock3d box;
  ASSERT_TRUE(pe->viewExtents(tile, box));
  // the line runs down the twisted view
  EXPECT_TRUE(pointsNear(box.minPoint(), OdGePoint3d(0, -10, 0)));
  EXPECT_TRUE(pointsNear(box.maxPoint(), OdGePoint3d(0, 0, 0)));
  ASSERT_TRUE(pe->zoomExtents(tile));
  EXPECT_NEAR(pe->fieldHeight(tile), 10.2, 1e-9);
  EXPECT_EQ(pe->viewCenter(tile), OdGePoint2d(0, -5));
  // an empty space has none
  OdDbViewTableRecordPtr empty = OdDbViewTableRecord::createObject();
  EXPECT_FALSE(pe->viewExtents(empty, box)) << "a view in no drawing";
  EXPECT_FALSE(pe->zoomExtents(empty));
}

TEST(ViewProtocol, ARecordTakesTheViewOfAViewport)
{
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setWidth(30), viewport->setHeight(10);
  OdAbstractViewPEPtr pe = protocolOf(viewport);
  pe->setView(viewport, OdGePoint3d(1, 2, 3), OdGeVector3d(0, -1, 0), 0.5, 12, 2, OdGePoint2d(4, 4));
  viewport->setLensLength(35);
  viewport->setPerspectiveOn();
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  pe->setView(view, viewport);
  EXPECT_EQ(view->target(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(view->viewDirection(), OdGeVector3d(0, -1, 0));
  EXPECT_EQ(view->viewTwist(), 0.5);
  EXPECT_DOUBLE_EQ(view->height(), 4.0) << "the viewport showed at least the field";
  EXPECT_DOUBLE_EQ(view->width(), 12.0);
  EXPECT_EQ(view->centerPoint(), OdGePoint2d(4, 4));
  EXPECT_EQ(view->lensLength(), 35.0);
  EXPECT_TRUE(view->perspectiveEnabled());
  EXPECT_EQ(errorCode([&] { pe->setView(view, OdGePoint3d(), OdGeVector3d(), 0, 1, 1); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { pe->setView(view, OdGePoint3d(), OdGeVector3d::kZAxis, 0, 0, 1); }), eInvalidInput);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  EXPECT_EQ(errorCode([&] { pe->target(layer); }), eNotApplicable);
  EXPECT_EQ(errorCode([&] { pe->setView(view, layer); }), eNotApplicable);
}

TEST(ViewProtocol, ATileKeepsItsNamedSystemThroughAFile)
{
  OdDbDatabasePtr db = drawingForViews();
  OdDbUCSTablePtr systems = db->getUCSTableId().safeOpenObject(OdDb::kForWrite);
  OdDbUCSTableRecordPtr u1 = OdDbUCSTableRecord::createObject();
  u1->setName(L"U1");
  u1->setOrigin(OdGePoint3d(10, 0, 0));
  const OdDbObjectId u1Id = systems->add(u1);
  OdDbViewportTableRecordPtr tile = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
  OdAbstractViewPEPtr pe = protocolOf(tile);
  pe->setUcs(tile, u1Id);
  EXPECT_EQ(pe->ucsName(tile), u1Id);
  OdGePoint3d origin;
  OdGeVector3d x, y;
  pe->getUcs(tile, origin, x, y);
  EXPECT_EQ(origin, OdGePoint3d(10, 0, 0));
  const std::vector<int> codes = filedCodes(tile);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 345), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), 79), codes.end());
  OdDbViewportTableRecordPtr copy = OdDbViewportTableRecord::cast(tile->clone());
  EXPECT_EQ(copy->ucsName(), u1Id);

  tile->setUcs(5, u1Id); // left of U1
  OdInt16 kind = 0;
  EXPECT_TRUE(tile->isUcsOrthographic(&kind));
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(tile->ucsBase(), u1Id);
  EXPECT_TRUE(tile->ucsName().isNull());
  tile->getUcs(origin, x, y);
  EXPECT_EQ(origin, OdGePoint3d(10, 0, 0));
  EXPECT_TRUE(vectorsNear(x, OdGeVector3d(0, -1, 0)));
  EXPECT_EQ(errorCode([&] { tile->setUcs(OdInt16(7)); }), eInvalidInput);

  pe->setUcs(tile, OdGePoint3d(1, 1, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  EXPECT_TRUE(pe->ucsName(tile).isNull());
  EXPECT_FALSE(tile->isUcsOrthographic());
  EXPECT_TRUE(tile->ucsBase().isNull());
}
