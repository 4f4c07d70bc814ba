// Raster images and wipeouts explode into the plain lines of their
// boundary while the host's overrule is registered.
#include <kithooks/KrRasterImageExplodeOverrule.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>
#include <kit/DbRasterImage.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Explodes raster images and wipeouts with the overrule registered and compares the lines that
// come out with the image's own vertices. The fixture registers the overrule for the raster image
// class before each test and takes it out afterwards, because the registry and the overruling
// switch are shared by the whole process. The image tests call explode() on the entity itself, so
// the kit has to find the overrule, and then hand the parts to one shared check. Two tests also go
// without the overrule for a while to see the kit's own result.
class RasterImageExplode : public ::testing::Test
{
protected:
  // Registered the way the hub registers it.
  void SetUp() override
  {
    OdRxOverrule::setIsOverruling(true);
    OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &overrule, false);
  }
  void TearDown() override
  {
    // The registry was given the address of a fixture member, so the entry has to go before the
    // fixture is destroyed. After the rectangular test this is a second removal, and its result is
    // not looked at.
    OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule);
    OdRxOverrule::setIsOverruling(false);
  }

  // Each part is a line from one vertex to the next, with no property of
  // the image.
  static void expectBoundaryLines(const OdDbRasterImage* pImage, const OdRxObjectPtrArray& parts)
  {
    OdGePoint3dArray vertices;
    pImage->getVertices(vertices);
    // A closed run of five vertices, the first repeated, gives four lines. Stopping on a mismatch
    // keeps vertices[i + 1] in range below, but it ends only this helper and not the calling test.
    ASSERT_EQ(parts.size() + 1, vertices.size());
    for (unsigned int i = 0; i < parts.size(); ++i)
    {
      OdDbLinePtr line = OdDbLine::cast(parts[i]);
      ASSERT_FALSE(line.isNull());
      EXPECT_TRUE(line->startPoint().isEqualTo(vertices[i])) << i;
      EXPECT_TRUE(line->endPoint().isEqualTo(vertices[i + 1])) << i;
      EXPECT_EQ(line->colorIndex(), OdCmEntityColor::kACIbyLayer) << i;
    }
  }

  OdStaticRxObject<CKrRasterImageExplodeOverrule> overrule;
};
}

TEST_F(RasterImageExplode, RectangularImageGivesFourLines)
{
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setImageSize(OdGeVector2d(200, 100));
  ASSERT_TRUE(image->setOrientation(OdGePoint3d(5, 5, 0), OdGeVector3d(20, 0, 0), OdGeVector3d(0, 10, 0)));
  image->setColorIndex(1);
  OdGePoint2dArray corners;
  // A pixel is 20 / 200 = 0.1 units wide and 10 / 100 = 0.1 high, and the image's edge lies at
  // pixel -0.5. Column 9.5 is therefore 10 pixels in, x = 5 + 1 = 6, and row 59.5 is 60 pixels
  // below the top edge at 15, y = 9.
  corners.append(OdGePoint2d(9.5, 9.5));
  corners.append(OdGePoint2d(109.5, 59.5));
  ASSERT_EQ(image->setClipBoundary(OdDbRasterImage::kRect, corners), eOk);
  image->setClipped(true);
  OdGePoint3dArray vertices;
  image->getVertices(vertices);
  ASSERT_EQ(vertices.size(), 5u); // the first corner repeated at the end
  // pixel rows count downwards from the top edge, 0.1 units a pixel

  OdRxObjectPtrArray parts;
  ASSERT_EQ(image->explode(parts), eOk);
  ASSERT_EQ(parts.size(), 4u);
  expectBoundaryLines(image.get(), parts);
  EXPECT_TRUE(OdDbLine::cast(parts[0])->startPoint().isEqualTo(OdGePoint3d(6, 14, 0)));
  EXPECT_TRUE(OdDbLine::cast(parts[1])->startPoint().isEqualTo(OdGePoint3d(16, 14, 0)));
  EXPECT_TRUE(OdDbLine::cast(parts[2])->startPoint().isEqualTo(OdGePoint3d(16, 9, 0)));

  // appended to what the array held
  ASSERT_EQ(image->explode(parts), eOk);
  EXPECT_EQ(parts.size(), 8u);

  // without the overrule the kit's own explode applies: its lines keep the
  // image's colour
  OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule);
  OdRxObjectPtrArray own;
  ASSERT_EQ(image->explode(own), eOk);
  ASSERT_FALSE(own.isEmpty());
  EXPECT_EQ(OdDbLine::cast(own[0])->colorIndex(), 1);
}

TEST_F(RasterImageExplode, WipeoutGivesTheLinesOfItsPolygon)
{
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setImageSize(OdGeVector2d(1, 1));
  ASSERT_TRUE(wipeout->setOrientation(OdGePoint3d(0, 0, 0), OdGeVector3d(8, 0, 0), OdGeVector3d(0, 8, 0)));
  OdGePoint2dArray polygon;
  // The polygon is closed by hand: six points with the last equal to the first give five lines.
  // The point (0, -0.25) dents one side, so the outline is concave and cannot be mistaken for its
  // bounding rectangle.
  for (const OdGePoint2d& p : {OdGePoint2d(-0.5, 0.5), OdGePoint2d(0.5, 0.5), OdGePoint2d(0.5, -0.5),
                               OdGePoint2d(0, -0.25), OdGePoint2d(-0.5, -0.5), OdGePoint2d(-0.5, 0.5)})
    polygon.append(p);
  ASSERT_EQ(wipeout->setClipBoundary(OdDbRasterImage::kPoly, polygon), eOk);
  wipeout->setClipped(true);

  OdRxObjectPtrArray parts;
  ASSERT_EQ(wipeout->explode(parts), eOk);
  EXPECT_EQ(parts.size(), 5u);
  expectBoundaryLines(wipeout.get(), parts);
}

TEST_F(RasterImageExplode, OtherEntitiesKeepTheKitsExplode)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_FALSE(overrule.isApplicable(circle.get()));
  EXPECT_FALSE(overrule.isApplicable(line.get()));
  EXPECT_FALSE(overrule.isApplicable(nullptr));
  EXPECT_TRUE(overrule.isApplicable(OdDbWipeout::createObject().get()));

  // The kit's answer for a line is taken with overruling off and compared with the one taken with
  // it on, so the test depends on no particular result code.
  OdRxOverrule::setIsOverruling(false);
  OdRxObjectPtrArray own;
  const OdResult ownResult = line->explode(own);
  OdRxOverrule::setIsOverruling(true);
  OdRxObjectPtrArray parts;
  EXPECT_EQ(line->explode(parts), ownResult);
  EXPECT_EQ(parts.size(), own.size());

  // asked directly for something that is no raster image
  OdRxObjectPtrArray none;
  // A direct call does not pass through isApplicable(), so explode() has to check the type itself
  // and leave the array alone.
  EXPECT_EQ(overrule.explode(line.get(), none), eNotApplicable);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(RasterImageExplode, ImagesAndWipeoutsOfSampleDrawings)
{
  OdStaticRxObject<OdDbHostAppServices> services;
  int exploded = 0;
  for (const char* name : {"examples/wipeout_door.dxf", "examples/wipeout_random.dxf", "examples/image/images.dxf"})
  {
    SCOPED_TRACE(name);
    OdDbDatabasePtr db = services.readFile(OdString::fromUtf8(std::string(OMBREL_DXF_SAMPLES "/") + name));
    ASSERT_FALSE(db.isNull());
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject());
    ASSERT_FALSE(space.isNull());
    for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
    {
      OdDbRasterImagePtr image = OdDbRasterImage::cast(it->entity());
      if (image.isNull())
        continue;
      OdRxObjectPtrArray parts;
      ASSERT_EQ(image->explode(parts), eOk);
      expectBoundaryLines(image.get(), parts);
      ++exploded;
    }
  }
  // Without a minimum count the test would pass even if the loop had found no image to check.
  EXPECT_GT(exploded, 2);
}
