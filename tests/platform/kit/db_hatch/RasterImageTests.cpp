// Raster images and definitions: placement and size, clip boundaries,
// adjustments, the world frame, loading picture headers, undo.
#include "SampleObjects.h"
#include "support/Filing.h"

#include <kit/DbDictionary.h>
#include <kit/DbLine.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/OdError.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace
{
// The conversion to char keeps the low eight bits, so each shift picks one byte: 200 gives 00 00
// 00 C8 here and C8 00 00 00 in le32.
std::string be32(OdUInt32 v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string le32(OdUInt32 v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string be16(OdUInt32 v) { return {char(v >> 8), char(v)}; }
std::string le16(OdUInt32 v) { return {char(v), char(v >> 8)}; }

// Picture headers of 200 x 100 pixels (the checksums are not read).
std::string pngBytes()
{
  // The lengths passed with the literals are needed because the zero bytes inside them would
  // otherwise end the string. The IHDR length of 13 is two sizes of 4 bytes and the 5 bytes after
  // them.
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(200) + be32(100) + std::string("\x08\x02\0\0\0", 5) +
         be32(0) + be32(9) + "pHYs" + be32(3937) + be32(3937) + std::string("\x01", 1) + be32(0) + be32(0) + "IDAT" +
         be32(0);
}
std::string jpegBytes()
{
  // A JPEG frame header gives the height before the width, so 100 precedes 200. The earlier pair
  // of 100s is the density in pixels per inch.
  return std::string("\xFF\xD8\xFF\xE0", 4) + be16(16) + std::string("JFIF\0\x01\x01\x01", 8) + be16(100) + be16(100) +
         std::string("\0\0", 2) + std::string("\xFF\xC0", 2) + be16(17) + std::string("\x08", 1) + be16(100) +
         be16(200) + std::string(12, '\0');
}
std::string bmpBytes()
{
  // A negative height marks a bitmap stored from the top row down. The conversion wraps it to the
  // same 32 bits a signed -100 has, and the loader must still report a height of 100.
  return "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(200) + le32(OdUInt32(-100)) + le16(1) + le16(24) +
         le32(0) + le32(0) + le32(3937) + le32(3937) + le32(0) + le32(0);
}
std::string gifBytes() { return "GIF89a" + le16(200) + le16(100) + std::string(3, '\0'); }

struct TempFile
{
  std::string path;
  TempFile(const std::string& name, const std::string& bytes)
  {
    // The process id keeps test programs running side by side apart. Within one process the names
    // must differ, or one object's destructor would remove the other's file.
    path = (::testing::TempDir().empty() ? std::string("/tmp/") : ::testing::TempDir()) + "hatch_" +
           std::to_string(::getpid()) + "_" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~TempFile() { std::remove(path.c_str()); }
};

struct PictureCase
{
  const char* name;
  std::string (*bytes)();
  // Not compared when units is kNone, as for GIF, whose header here carries no resolution.
  double mmPerPixel;
  OdGiRasterImage::Units units;
};

class PictureHeader : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(PictureHeader, GivesTheDefinitionItsSizeAndResolution)
{
  const PictureCase& c = GetParam();
  // The four formats share the extension .pic, so they can be told apart only by their bytes.
  TempFile file(std::string(c.name) + ".pic", c.bytes());
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  def->setSourceFileName(OdString::fromUtf8(file.path));
  ASSERT_EQ(def->load(), eOk);
  EXPECT_TRUE(def->isLoaded());
  EXPECT_EQ(def->size(), OdGeVector2d(200, 100));
  EXPECT_EQ(def->resolutionUnits(), c.units);
  if (c.units != OdGiRasterImage::kNone)
  {
    EXPECT_NEAR(def->resolutionMMPerPixel().x, c.mmPerPixel, 1e-12);
  }
  EXPECT_EQ(def->activeFileName(), OdString::fromUtf8(file.path));
  def->unload();
  EXPECT_FALSE(def->isLoaded());
}

// PNG and BMP state 3937 pixels per metre, which is 1000 / 3937 = 0.254001 mm each; JPEG states
// 100 per inch, which is 25.4 / 100 = 0.254 mm. The tolerance of 1e-12 keeps the two apart.
INSTANTIATE_TEST_SUITE_P(Formats, PictureHeader,
                         ::testing::Values(PictureCase{"png", pngBytes, 1000.0 / 3937, OdGiRasterImage::kCentimeter},
                                           PictureCase{"jpeg", jpegBytes, 0.254, OdGiRasterImage::kInch},
                                           PictureCase{"bmp", bmpBytes, 1000.0 / 3937, OdGiRasterImage::kCentimeter},
                                           PictureCase{"gif", gifBytes, 0.0, OdGiRasterImage::kNone}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(RasterImageDef, LoadingReportsMissingAndUnreadableFiles)
{
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  def->setSourceFileName(L"/no/such/picture.png");
  EXPECT_EQ(def->load(), eFileNotFound);
  TempFile text("text.pic", "not a picture at all");
  def->setSourceFileName(OdString::fromUtf8(text.path));
  // The file opens but its content matches no known picture, which is a different result from a
  // missing file.
  EXPECT_EQ(def->load(), eInvalidInput);
  EXPECT_FALSE(def->isLoaded());
  // the host's finder decides where files are
  TempFile png("found.png", pngBytes());
  OdDbRasterImageDef::setFileFinder([&](const OdString&, OdDbDatabase*) { return OdString::fromUtf8(png.path); });
  def->setSourceFileName(L"somewhere\\found.png");
  EXPECT_EQ(def->load(), eOk);
  // The finder's answer goes into the active name only; the source name stays as it was set.
  EXPECT_EQ(def->sourceFileName(), OdString(L"somewhere\\found.png"));
  EXPECT_EQ(def->activeFileName(), OdString::fromUtf8(png.path));
  // The finder is shared by all definitions and holds a reference to the local png, so it has to
  // go before this test returns. The checks above are EXPECTs, which let the code run on to here
  // even if one fails.
  OdDbRasterImageDef::setFileFinder(nullptr);
}

TEST(RasterImageDef, TheImageDictionaryIsMadeOnce)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  // Looking the dictionary up does not create it.
  EXPECT_TRUE(OdDbRasterImageDef::imageDictionary(db).isNull());
  const OdDbObjectId dict = OdDbRasterImageDef::createImageDictionary(db);
  ASSERT_FALSE(dict.isNull());
  EXPECT_EQ(OdDbRasterImageDef::createImageDictionary(db), dict);
  EXPECT_EQ(OdDbRasterImageDef::imageDictionary(db), dict);
  EXPECT_FALSE(OdDbDictionary::cast(dict.openObject()).isNull());
}

TEST(RasterImage, TakesTheDefinitionSizeInPixels)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  TempFile png("size.png", pngBytes());
  def->setSourceFileName(OdString::fromUtf8(png.path));
  ASSERT_EQ(def->load(), eOk);
  const OdDbObjectId defId = db->addOdDbObject(def);
  // The database holds the definition from here on. Letting go of the pointer closes it, so that
  // the image can open it by its id.
  def.release();

  OdDbRasterImagePtr img = OdDbRasterImage::createObject();
  // Parallel vectors, and in the next line a zero one, span no plane and are refused.
  EXPECT_FALSE(img->setOrientation(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0)));
  EXPECT_FALSE(img->setOrientation(OdGePoint3d(), OdGeVector3d(), OdGeVector3d(0, 1, 0)));
  // without a size the vectors are those of one pixel
  ASSERT_TRUE(img->setOrientation(OdGePoint3d(1, 2, 0), OdGeVector3d(0.02, 0, 0), OdGeVector3d(0, 0.02, 0)));
  // Taking the definition fixes the size at 200 x 100 pixels and turns the pixel vectors into
  // those of the whole image: 0.02 * 200 = 4 and 0.02 * 100 = 2.
  img->setImageDefId(defId);
  EXPECT_EQ(img->imageSize(), OdGeVector2d(200, 100));
  OdGePoint3d o;
  OdGeVector3d u, v;
  img->getOrientation(o, u, v);
  EXPECT_TRUE(vectorsNear(u, OdGeVector3d(4, 0, 0), 1e-12));
  EXPECT_TRUE(vectorsNear(v, OdGeVector3d(0, 2, 0), 1e-12));
  // the whole picture is the boundary; its corners are the frame's
  ASSERT_EQ(img->clipBoundary().size(), 2u);
  // Whole numbers are pixel centres, so the picture reaches half a pixel beyond the first and last
  // ones, from -0.5 to 199.5 and 99.5.
  EXPECT_EQ(img->clipBoundary()[1], OdGePoint2d(199.5, 99.5));
  // Pixel rows count downwards from the top while v points up. The first corner is therefore
  // origin + v = (1, 2 + 2), and the last one origin + u = (1 + 4, 2).
  EXPECT_TRUE(pointsNear(img->pixelToWorld(OdGePoint2d(-0.5, -0.5)), OdGePoint3d(1, 4, 0)));
  EXPECT_TRUE(pointsNear(img->pixelToWorld(OdGePoint2d(199.5, 99.5)), OdGePoint3d(5, 2, 0)));

  // with a size, a new one keeps the width and height
  OdDbRasterImagePtr sized = OdDbRasterImage::createObject();
  // Setting a size first makes the vectors below mean the whole image, so the new pixel count
  // leaves the 4 x 4 extent alone.
  sized->setImageSize(OdGeVector2d(10, 10));
  ASSERT_TRUE(sized->setOrientation(OdGePoint3d(), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 4, 0)));
  sized->setImageDefId(defId);
  sized->getOrientation(o, u, v);
  EXPECT_TRUE(vectorsNear(u, OdGeVector3d(4, 0, 0), 1e-12));
  EXPECT_TRUE(vectorsNear(v, OdGeVector3d(0, 4, 0), 1e-12));

  // the file keeps one pixel's vectors
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  img->dxfOutFields(f);
  f->rewind();
  while (f->currentGroupCode() != -9999)
    if (f->nextItem() == 11)
    {
      OdGeVector3d px;
      f->rdVector3d(px);
      // Group 11 is the u vector divided by the pixels across: 4 / 200 = 0.02.
      EXPECT_TRUE(vectorsNear(px, OdGeVector3d(0.02, 0, 0), 1e-15));
    }
}

TEST(RasterImage, RefusesBadBoundariesAndAdjustments)
{
  OdDbRasterImagePtr img = OdDbRasterImage::createObject();
  img->setImageSize(OdGeVector2d(200, 100));
  OdGePoint2dArray pts;
  pts.push_back(OdGePoint2d(0, 0));
  // A rectangle needs two corners and a polygon at least three points, so one point fails here and
  // two fail as a polygon below.
  EXPECT_EQ(img->setClipBoundary(OdDbRasterImage::kRect, pts), eInvalidInput);
  pts.push_back(OdGePoint2d(100, 0));
  EXPECT_EQ(img->setClipBoundary(OdDbRasterImage::kPoly, pts), eInvalidInput);
  EXPECT_EQ(img->setClipBoundary(OdDbRasterImage::kInvalid, pts), eInvalidInput);
  pts.push_back(OdGePoint2d(100, 50));
  ASSERT_EQ(img->setClipBoundary(OdDbRasterImage::kPoly, pts), eOk);
  // The first point is added again at the end, so three points become four.
  EXPECT_EQ(img->clipBoundary().size(), 4u); // closed
  EXPECT_EQ(img->clipBoundaryType(), OdDbRasterImage::kPoly);
  img->resetClipBoundary();
  EXPECT_EQ(img->clipBoundaryType(), OdDbRasterImage::kRect);
  // Resetting brings back the rectangle of the whole picture, not an empty boundary.
  EXPECT_EQ(img->clipBoundary()[0], OdGePoint2d(-0.5, -0.5));

  EXPECT_EQ(img->setBrightness(100), eOk);
  EXPECT_EQ(img->setBrightness(101), eInvalidInput);
  EXPECT_EQ(img->setContrast(-1), eInvalidInput);
  EXPECT_EQ(img->setFade(30), eOk);
  EXPECT_EQ(img->brightness(), 100);
  // The refused -1 changed nothing: 50 is the value a new image starts with.
  EXPECT_EQ(img->contrast(), 50);
  EXPECT_EQ(img->fade(), 30);
  img->setDisplayOpt(OdDbRasterImage::kTransparent, true);
  img->setDisplayOpt(OdDbRasterImage::kShow, false);
  EXPECT_TRUE(img->isSetDisplayOpt(OdDbRasterImage::kTransparent));
  EXPECT_FALSE(img->isSetDisplayOpt(OdDbRasterImage::kShow));
  // One zero dimension is enough to be refused, and here by an exception instead of a result code.
  EXPECT_THROW(img->setImageSize(OdGeVector2d(0, 1)), OdError);

  OdDbRasterImagePtr q = OdDbRasterImage::cast(dxfRoundTrip(img));
  EXPECT_EQ(q->fade(), 30);
  EXPECT_EQ(q->imageSize(true), OdGeVector2d(200, 100));
  for (OdDb::FilerType type : {OdDb::kCopyFiler, OdDb::kUndoFiler})
    EXPECT_EQ(filedBytes(dxfRoundTrip(img, type), type), filedBytes(img, type));
}

TEST(Wipeout, SampleBoundaryFramesTheAreaAndExplodesToLines)
{
  const std::vector<SampleObject> wipeouts = sampleObjects("WIPEOUT", {"examples/wipeout_door.dxf"});
  if (wipeouts.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbWipeoutPtr w = OdDbWipeout::createObject();
  ASSERT_EQ(readSample(wipeouts[0], w, db, {}), eOk);
  ASSERT_TRUE(w->isClipped());
  OdGeExtents3d ext;
  ASSERT_EQ(w->getGeomExtents(ext), eOk);
  // the boundary lies in the frame (origin, u, v) of the wipeout
  OdGePoint3d o;
  OdGeVector3d u, v;
  w->getOrientation(o, u, v);
  // u is compared in x only and v in y only, which suits a frame that lies along the axes.
  EXPECT_GE(ext.minPoint().x, o.x - 1e-9);
  EXPECT_LE(ext.maxPoint().x, (o + u).x + 1e-9);
  EXPECT_GE(ext.minPoint().y, o.y - 1e-9);
  EXPECT_LE(ext.maxPoint().y, (o + v).y + 1e-9);
  OdGePoint3dArray vertices;
  w->getVertices(vertices);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(w->explode(pieces), eOk);
  // The vertices form a closed outline whose last point repeats the first, so n of them bound n -
  // 1 lines; a rectangle has 5 vertices and 4 lines.
  EXPECT_EQ(pieces.size(), vertices.size() - 1);
  for (const OdRxObjectPtr& p : pieces)
    EXPECT_FALSE(OdDbLine::cast(p).isNull());

  // transforms move the frame
  const OdGeMatrix3d xform = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)) * OdGeMatrix3d::scaling(2.0);
  OdGeExtents3d moved;
  ASSERT_EQ(w->transformBy(xform), eOk);
  ASSERT_EQ(w->getGeomExtents(moved), eOk);
  // In a matrix product the right factor acts first: the wipeout is doubled about the origin and
  // then moved by 10, giving 2x + 10 and 2y.
  EXPECT_TRUE(pointsNear(moved.minPoint(), OdGePoint3d(ext.minPoint().x * 2 + 10, ext.minPoint().y * 2, 0), 1e-6));
}

TEST(RasterImage, UndoRestoresAChangedImage)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->startUndoRecord();
  OdDbRasterImagePtr img = OdDbRasterImage::createObject();
  img->setImageSize(OdGeVector2d(10, 10));
  const OdDbObjectId id = db->addOdDbObject(img);
  img.release();
  // Adding the image belongs to the first record and the change to this one, so a single undo
  // takes back the change and leaves the image in the database.
  db->startUndoRecord();
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  {
    // The pointer lives in a scope of its own, so the image is closed and its change complete
    // before the undo runs.
    OdDbRasterImagePtr w = OdDbRasterImage::cast(id.safeOpenObject(OdDb::kForWrite));
    w->setOrientation(OdGePoint3d(5, 5, 5), OdGeVector3d(0, 3, 0), OdGeVector3d(-3, 0, 0));
    w->setFade(80);
    w->setClipped(true);
  }
  db->startUndoRecord();
  db->undo();
  // Comparing the filed bytes checks orientation, fade and clipping at once, along with whatever
  // else the undo filer writes.
  EXPECT_EQ(filedBytes(id.safeOpenObject(), OdDb::kUndoFiler), before);
}
}
