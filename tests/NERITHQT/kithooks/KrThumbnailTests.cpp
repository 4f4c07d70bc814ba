// Thumbnails: drawn off screen for a drawing without a window, taken from
// the document's display otherwise, finished on the drawing area's colour.
#include "KitHooksFakes.h"
#include "KitHooksTestUtil.h"

#include <kithooks/KrDDExtensionImpl.h>

#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbViewportTable.h>

#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace
{
// Asks the extension hook for thumbnails of a small drawing and reads the pixels back. The fixture
// puts a fake hub in place, gives it background colours through a fake profile and draws one green
// line across the middle of the view. GetThumbnailImage2() is checked for the raw picture and
// GetThumbnailImage() for the finished one, with its palette, background, scaling and line
// thickness. Whether the hub knows a document for the database decides between drawing off screen
// and using the display's picture.
class Thumbnails : public ::testing::Test
{
protected:
  void SetUp() override
  {
    hub.m_pProfiles = &profiles;
    // red in the lowest byte
    profiles.m_profile.m_preferences.m_display.m_model = 0x0000FF;
    profiles.m_profile.m_preferences.m_display.m_layout = 0x00FF00;
    // the model view shows (0,0)-(40,30)
    OdDbViewportTableRecordPtr pView =
      OdDbViewportTableRecord::cast(pDb->getActiveViewportId().openObject(OdDb::kForWrite));
    pView->setCenterPoint(OdGePoint2d(20, 15));
    pView->setHeight(30);
    pView->setWidth(40);
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setStartPoint(OdGePoint3d(0, 15, 0));
    pLine->setEndPoint(OdGePoint3d(40, 15, 0));
    pLine->setColorIndex(3);
    addEntity(pDb, pLine);
  }

  // Gives a null QImage, of size 0 by 0, for a null pointer or an image of another class, so the
  // size checks in the tests fail first and no null pointer is followed.
  static QImage imageOf(const OdGiRasterImagePtr& pImage)
  {
    const CKrRasterImage* pKrImage = dynamic_cast<const CKrRasterImage*>(pImage.get());
    return pKrImage ? pKrImage->GetImage() : QImage();
  }
  // The number of pixels of the colour in the row.
  static int countInRow(const QImage& image, int y, QRgb color)
  {
    // Alpha is masked out on both sides, so a transparent and an opaque pixel of the same colour
    // count alike.
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
  }

  FakeHub hub;
  // Takes the hub's address, so it has to come after the hub; members are destroyed in reverse
  // order and the scope ends while the hub still exists.
  HubScope scope{&hub};
  FakeProfileManager profiles;
  CKrDbExtensionImpl hook;
  OdDbDatabasePtr pDb = newDrawing();
};
}

TEST_F(Thumbnails, ADrawingWithoutAWindowIsDrawnOffScreen)
{
  // The view is 40 by 30 units and the picture 256 by 192, so a unit is 6.4 pixels. The line at y
  // = 15 falls at 15 * 6.4 = 96, on the border of rows 95 and 96, which is why both are counted
  // below.
  const QImage raw = imageOf(hook.GetThumbnailImage2(pDb, 256, 192));
  ASSERT_EQ(raw.size(), QSize(256, 192));
  EXPECT_EQ(raw.format(), QImage::Format_ARGB32);
  EXPECT_EQ(raw.pixel(0, 0), 0x00CDCDCDu) << "transparent grey where nothing is drawn";
  // the line across the middle, in green
  EXPECT_GT(countInRow(raw, 96, qRgb(0, 255, 0)) + countInRow(raw, 95, qRgb(0, 255, 0)), 200);

  const OdGiRasterImagePtr pThumbnail = hook.GetThumbnailImage(pDb, 256, 192);
  const QImage thumbnail = imageOf(pThumbnail);
  ASSERT_EQ(thumbnail.size(), QSize(256, 192)) << "not scaled";
  EXPECT_EQ(thumbnail.format(), QImage::Format_Indexed8);
  EXPECT_LE(thumbnail.colorCount(), 256);
  EXPECT_EQ(dynamic_cast<const FakeRasterImage*>(pThumbnail.get())->m_mode, 4);
  EXPECT_EQ(QColor(thumbnail.pixel(0, 0)), QColor(255, 0, 0)) << "the model background, red and blue swapped back";
  // not thickened: the rows away from the line are background only
  EXPECT_EQ(countInRow(thumbnail, 90, qRgb(255, 0, 0)), 256);
}

TEST_F(Thumbnails, TheDisplayOfAnOpenDrawingIsThickenedAndScaled)
{
  FakeDisplayDevice device;
  device.m_picture = QImage(300, 200, QImage::Format_ARGB32);
  device.m_picture.fill(Qt::transparent);
  {
    // The inner block ends the painter before anything else uses the picture it paints on.
    QPainter painter(&device.m_picture);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(0, 100, 299, 100);
  }
  OdStaticRxObject<FakeDocument> document;
  document.setDisplayDevice(&device);
  // This entry ties the database to a document with a display, which is what sends the hook to the
  // device's picture.
  hub.m_documentManager.m_documents[pDb.get()] = &document;

  // The raw image ignores the requested size and keeps that of the display.
  EXPECT_EQ(imageOf(hook.GetThumbnailImage2(pDb, 130, 100)).size(), QSize(300, 200));
  const QImage thumbnail = imageOf(hook.GetThumbnailImage(pDb, 130, 100));
  // The width comes out as 128 for the 130 asked, and the height follows the width: 128 * 200 /
  // 300 = 85.3, within one pixel.
  EXPECT_EQ(thumbnail.width(), 128);
  EXPECT_NEAR(thumbnail.height(), 128.0 * 200 / 300, 1.0) << "the aspect ratio kept";

  // the same size as the display, but asked wider: the line gains a pixel on each side
  const QImage wide = imageOf(hook.GetThumbnailImage(pDb, 300, 199)).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(wide.width(), 300);
  // A row counts as line when fewer than half of its 300 pixels are background. The line was drawn
  // in row 100, so rows 99, 100 and 101 are expected.
  int rows = 0;
  for (int y = 95; y < 106; ++y)
    rows += countInRow(wide, y, qRgb(255, 0, 0)) < 150;
  EXPECT_EQ(rows, 3);
  document.setDisplayDevice(nullptr);
}

TEST_F(Thumbnails, ASheetTakesTheLayoutBackground)
{
  // Leaves model space, so the m_layout colour applies; 0x00FF00 is green in either byte order.
  pDb->setTILEMODE(false);
  const QImage thumbnail = imageOf(hook.GetThumbnailImage(pDb, 64, 48));
  ASSERT_EQ(thumbnail.size(), QSize(64, 48));
  EXPECT_EQ(QColor(thumbnail.pixel(0, 0)), QColor(0, 255, 0));
  // without preferences the background is black
  hub.m_pProfiles = nullptr;
  EXPECT_EQ(QColor(imageOf(hook.GetThumbnailImage(pDb, 64, 48)).pixel(0, 0)), QColor(0, 0, 0));
}

TEST_F(Thumbnails, NothingWithoutARasterImageOfTheHub)
{
  EXPECT_TRUE(hook.GetThumbnailImage(pDb, 0, 10).isNull());
  EXPECT_TRUE(hook.GetThumbnailImage(nullptr, 10, 10).isNull());
  hub.m_makesImages = false;
  EXPECT_TRUE(hook.GetThumbnailImage(pDb, 64, 48).isNull());
  EXPECT_TRUE(hook.GetThumbnailImage2(pDb, 64, 48).isNull());
  // Comes last because it takes the services away from everything after it in this test.
  SetKrSystemServices(nullptr);
  EXPECT_TRUE(hook.GetThumbnailImage(pDb, 64, 48).isNull());
}
