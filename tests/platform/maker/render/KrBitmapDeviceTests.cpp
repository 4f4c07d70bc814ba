// The bitmap device renders drawables into a picture through its transform,
// and the geometry clipper cuts lines and polylines at a boundary.
#include <maker/KrBitmapDevice.h>
#include <maker/KrGeometryClipperImpl.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/GiDrawable.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The classes as the kit start registers them, for the length of a test.
class RegisteredDevice : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Each class is registered after the one it builds on, and TearDown goes in reverse, so none
    // of them is ever registered while its base is missing.
    CKrVectorizeDevice::rxInit();
    CKrBitmapDevice::rxInit();
    CKrBitmapDeviceImpl::rxInit();
  }
  void TearDown() override
  {
    CKrBitmapDeviceImpl::rxUninit();
    CKrBitmapDevice::rxUninit();
    CKrVectorizeDevice::rxUninit();
  }
};

// The mask drops the alpha byte, so 0xFFFFFFFF reads as no ink and any other colour as ink. This
// works only for a picture begun on white.
bool inked(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu; }

// A plain TEST without the fixture, so the classes are not registered here and createObject has to
// answer null; the same call under the fixture yields a device.
TEST(BitmapDevice, NoDeviceOutsideTheRunningKit)
{
  EXPECT_TRUE(CKrBitmapDeviceImpl::createObject().isNull());
}

TEST_F(RegisteredDevice, DrawsALineWhereItsTransformPutsIt)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  line->setLayer(db->getLayerZeroId());
  line->setColorIndex(1);
  // The line joins model space, but Draw is later handed the line itself as a raw pointer, so
  // `line` has to stay held until the drawing is done.
  OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);

  OdSmartPtr<CKrBitmapDevice> device = CKrBitmapDeviceImpl::createObject();
  ASSERT_FALSE(device.isNull());
  EXPECT_TRUE(device->isA()->isDerivedFrom(CKrVectorizeDevice::desc()));
  // The refused size must also leave the device usable, since the next Begin runs on the same
  // object.
  EXPECT_FALSE(device->Begin(0, 10, Qt::white)) << "no picture of no width";
  ASSERT_TRUE(device->Begin(60, 40, Qt::white));
  EXPECT_FALSE(inked(device->Image(), 30, 20)) << "a new picture is all background";
  // World x times 4 plus 10, world y 0 at row 20.
  device->SetXForm(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 0)) * OdGeMatrix3d::scaling(4.0));
  OdArray<OdGiDrawable*> drawables;
  drawables.append(odgiDrawable(line.get()));
  device->Draw(db, drawables);

  const QImage& image = device->Image();
  EXPECT_EQ(image.size(), QSize(60, 40));
  // World x from 0 to 10 lands on columns 10 to 50, so column 30 is the middle and column 55 lies
  // five past the end.
  EXPECT_TRUE(inked(image, 30, 20)) << "the line's middle";
  const QRgb ink = image.pixel(30, 20);
  // White has equal red and blue, a difference of 0. The margin asks for a clear red tint without
  // fixing the exact shade.
  EXPECT_GT(qRed(ink) - qBlue(ink), 40) << "in its colour, red";
  EXPECT_FALSE(inked(image, 55, 20)) << "past the line's end";
  EXPECT_FALSE(inked(image, 30, 5)) << "above the line";
}

// One polyline and the pieces expected of it, in order. An empty `inside` also means that Clip
// must return false.
struct ClipCase
{
  const char* name;
  std::vector<OdGePoint3d> polyline;
  std::vector<std::vector<OdGePoint3d>> inside;
};

TEST(GeometryClipper, ClipsToARectangle)
{
  CKrGeometryClipper::rxInit();
  CKrGeometryClipperImpl::rxInit();
  OdSmartPtr<CKrGeometryClipper> clipper = CKrGeometryClipper::cast(CKrGeometryClipperImpl::desc()->create().get());
  ASSERT_FALSE(clipper.isNull());
  OdGePoint2dArray rectangle;
  for (const OdGePoint2d& corner : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5), OdGePoint2d(0, 5)})
    rectangle.push_back(corner);
  clipper->SetBoundary(rectangle);
  typedef OdGePoint3d P;
  // In ZFollowsTheLine z is x + 10 all along, so the cuts at x = 0 and x = 10 must carry z 10 and
  // 20. The last case leaves through the top edge at (3, 5) and returns at (7, 5), which gives two
  // pieces that keep their inner corners.
  const ClipCase cases[] = {
      {"LineAcross", {P(-5, 2, 0), P(15, 2, 0)}, {{P(0, 2, 0), P(10, 2, 0)}}},
      {"LineFromInsideOut", {P(5, 1, 3), P(5, 9, 3)}, {{P(5, 1, 3), P(5, 5, 3)}}},
      {"LineInside", {P(1, 1, 0), P(9, 4, 0)}, {{P(1, 1, 0), P(9, 4, 0)}}},
      {"LineOutside", {P(-5, 6, 0), P(15, 6, 0)}, {}},
      {"DiagonalThroughCorners", {P(-2, -1, 0), P(12, 6, 0)}, {{P(0, 0, 0), P(10, 5, 0)}}},
      {"AlongAnEdge", {P(-1, 0, 0), P(4, 0, 0)}, {{P(0, 0, 0), P(4, 0, 0)}}},
      {"ZFollowsTheLine", {P(-10, 2, 0), P(20, 2, 30)}, {{P(0, 2, 10), P(10, 2, 20)}}},
      {"PolylineInAndOutTwice",
       {P(-1, 1, 0), P(3, 1, 0), P(3, 8, 0), P(7, 8, 0), P(7, 1, 0), P(12, 1, 0)},
       {{P(0, 1, 0), P(3, 1, 0), P(3, 5, 0)}, {P(7, 5, 0), P(7, 1, 0), P(10, 1, 0)}}},
  };
  for (const ClipCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdGePoint3dArray polyline;
    for (const OdGePoint3d& p : c.polyline)
      polyline.push_back(p);
    std::vector<OdGePoint3dArray> inside;
    EXPECT_EQ(clipper->Clip(polyline, inside), !c.inside.empty());
    // ASSERT rather than EXPECT, because the loops below use one index for both lists.
    ASSERT_EQ(inside.size(), c.inside.size());
    for (size_t i = 0; i < inside.size(); ++i)
    {
      ASSERT_EQ(inside[i].size(), c.inside[i].size()) << "piece " << i;
      for (unsigned k = 0; k < inside[i].size(); ++k)
        EXPECT_TRUE(inside[i][k].isEqualTo(c.inside[i][k])) << "piece " << i << " vertex " << k;
    }
  }
  OdGePoint2dArray twoPoints;
  twoPoints.push_back(OdGePoint2d(0, 0));
  twoPoints.push_back(OdGePoint2d(10, 0));
  clipper->SetBoundary(twoPoints);
  std::vector<OdGePoint3dArray> inside;
  OdGePoint3dArray line;
  line.push_back(P(1, 0, 0));
  line.push_back(P(2, 0, 0));
  EXPECT_FALSE(clipper->Clip(line, inside)) << "a boundary of two vertices holds nothing";
  // The clipper goes before its classes are unregistered, the derived class first.
  clipper.release();
  CKrGeometryClipperImpl::rxUninit();
  CKrGeometryClipper::rxUninit();
}
} // namespace
