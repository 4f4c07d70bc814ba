// The sheet painter: where the paper of a sheet lies, and a real sheet with
// its viewports painted.
#include "PrintPreviewTestSupport.h"

#include <maker/KrDrawingPainter.h>

#include <kit/DbPlotSettings.h>
#include <kit/DbViewport.h>

#include <QPainter>

using namespace printpreview_test;

namespace
{
// Checks how the sheet painter places paper, first as numbers and then as pixels. The table cases
// go through LayoutPaperExtents, which turns plot settings into a rectangle in the sheet's drawing
// units. PaperToDevice then maps such a rectangle into a target with y pointing down. The last
// test joins both with PaintLayout on a loaded drawing, and uses the same matrix to find the
// pixels where each viewport must have left something.
struct PaperCase
{
  const char* name;
  double width, height;                 // millimetres, as filed
  double left, bottom, right, top;      // margins
  int rotation;
  OdDbPlotSettings::PlotPaperUnits units;
  double numerator, denominator;        // paper units per drawing unit
  double originX, originY;
  double minX, minY, maxX, maxY;        // expected extents in the sheet's drawing units
};

// The origin is the lower left corner of the printable area, so the paper starts at minus the
// margins. Turning moves the margins along with the paper: at three quarters the bottom margin 10
// ends up on the left and the right margin 7 below, giving -10, -7 to 297 - 10 = 287, 210 - 7 =
// 203. Sizes stay filed in millimetres even for inches: 254 / 25.4 = 10. At 1:2 one paper unit
// holds two drawing units, so 200 becomes 400. A plot origin of 20, 10 shifts the paper by -20,
// -10.
const PaperCase kPaperCases[] = {
    {"a4 portrait", 210, 297, 5, 10, 0, 0, 0, OdDbPlotSettings::kMillimeters, 1, 1, 0, 0, -5, -10, 205, 287},
    {"turned a quarter", 210, 297, 5, 10, 0, 0, 1, OdDbPlotSettings::kMillimeters, 1, 1, 0, 0, 0, -5, 297, 205},
    {"turned a half", 210, 297, 5, 10, 7, 3, 2, OdDbPlotSettings::kMillimeters, 1, 1, 0, 0, -7, -3, 203, 294},
    {"turned three quarters", 210, 297, 5, 10, 7, 3, 3, OdDbPlotSettings::kMillimeters, 1, 1, 0, 0, -10, -7, 287, 203},
    {"inches", 254, 127, 0, 0, 0, 0, 0, OdDbPlotSettings::kInches, 1, 1, 0, 0, 0, 0, 10, 5},
    {"scale 1:2", 200, 100, 0, 0, 0, 0, 0, OdDbPlotSettings::kMillimeters, 1, 2, 0, 0, 0, 0, 400, 200},
    {"plot origin", 200, 100, 0, 0, 0, 0, 0, OdDbPlotSettings::kMillimeters, 1, 1, 20, 10, -20, -10, 180, 90},
};

class SheetPainter : public ::testing::Test
{
protected:
  void SetUp() override { m_db = OdDbDatabase::createObject(); }
  OdDbDatabasePtr m_db;
};
} // namespace

TEST_F(SheetPainter, PaperExtentsFollowSizeRotationUnitsScaleAndOrigin)
{
  for (const PaperCase& c : kPaperCases)
  {
    SCOPED_TRACE(c.name);
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotPaperSize(c.width, c.height);
    settings->setPlotPaperMargins(c.left, c.bottom, c.right, c.top);
    settings->setPlotRotation(OdDbPlotSettings::PlotRotation(c.rotation));
    settings->setPlotPaperUnits(c.units);
    settings->setCustomPrintScale(c.numerator, c.denominator);
    settings->setPlotOrigin(c.originX, c.originY);
    const OdGeExtents2d paper = CKrDrawingPainter::LayoutPaperExtents(settings.get());
    // Invalid extents end the whole test here, so later cases do not run; the trace names the case
    // that stopped it.
    ASSERT_TRUE(paper.isValidExtents());
    EXPECT_NEAR(c.minX, paper.minPoint().x, 1e-9);
    EXPECT_NEAR(c.minY, paper.minPoint().y, 1e-9);
    EXPECT_NEAR(c.maxX, paper.maxPoint().x, 1e-9);
    EXPECT_NEAR(c.maxY, paper.maxPoint().y, 1e-9);
  }
}

TEST_F(SheetPainter, NoPaperSizeGivesNoExtentsAndPaperFillsTheTargetCentred)
{
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  settings->setPlotPaperSize(0, 0);
  EXPECT_FALSE(CKrDrawingPainter::LayoutPaperExtents(settings.get()).isValidExtents());
  EXPECT_FALSE(CKrDrawingPainter::LayoutPaperExtents(nullptr).isValidExtents());

  // A paper twice as wide as high in a square: full width, centred, y down.
  const OdGeMatrix3d toDevice =
      CKrDrawingPainter::PaperToDevice(OdGeExtents2d(OdGePoint2d(-10, 0), OdGePoint2d(190, 100)), QRectF(0, 0, 100, 100));
  // The paper is 200 by 100, so the width sets the scale: 100 / 200 = 0.5. Its height becomes 50,
  // leaving 25 free above and below, and the low corner lands at y 75 because device y grows
  // downwards.
  const OdGePoint3d low = toDevice * OdGePoint3d(-10, 0, 0), high = toDevice * OdGePoint3d(190, 100, 0);
  EXPECT_NEAR(0, low.x, 1e-9);
  EXPECT_NEAR(75, low.y, 1e-9);
  EXPECT_NEAR(100, high.x, 1e-9);
  EXPECT_NEAR(25, high.y, 1e-9);
}

TEST_F(SheetPainter, ARealSheetShowsTheModelInsideItsViewportsOnly)
{
  OdDbDatabasePtr db = load(samplePath(sheetSample()));
  const OdDbObjectId sheet = firstSheet(db.get());
  ASSERT_FALSE(sheet.isNull());
  OdDbLayoutPtr layout = OdDbLayout::cast(sheet.openObject());
  const OdGeExtents2d paper = CKrDrawingPainter::LayoutPaperExtents(layout.get());
  ASSERT_TRUE(paper.isValidExtents());

  QImage image(600, 600, QImage::Format_RGB32);
  image.fill(Qt::darkGray);
  const QRectF target(0, 0, 600, 600);
  {
    // The painter lives in its own block so that it has finished with the image before pixels are
    // read.
    QPainter painter(&image);
    CKrDrawingPainter::PaintLayout(painter, db.get(), sheet, target, Qt::white);
  }
  const OdGeMatrix3d toDevice = CKrDrawingPainter::PaperToDevice(paper, target);
  // The paper is white where nothing is drawn; outside it the background stays.
  const OdGePoint3d corner = toDevice * OdGePoint3d(paper.minPoint().x, paper.maxPoint().y, 0);
  // Holds only while the sample's paper is not square: the fit then leaves a strip of background
  // at the top left pixel.
  EXPECT_EQ(QColor(Qt::darkGray).rgb(), image.pixel(0, 0) | 0xff000000u) << corner.x << "," << corner.y;

  // Something of the model shows in each viewport that is on.
  int viewports = 0;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject());
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject());
    // Number 1 is the sheet's own overall viewport, not a window onto the model.
    if (viewport.isNull() || viewport->number() == 1 || !viewport->isOn())
      continue;
    ++viewports;
    const OdGePoint3d c = viewport->centerPoint();
    // Going 0.45 of the size each way from the centre covers the middle 90 percent, so a frame
    // drawn on the viewport's edge does not count as model content.
    const OdGePoint3d a = toDevice * OdGePoint3d(c.x - viewport->width() * 0.45, c.y - viewport->height() * 0.45, 0);
    const OdGePoint3d b = toDevice * OdGePoint3d(c.x + viewport->width() * 0.45, c.y + viewport->height() * 0.45, 0);
    // The y axis is flipped between paper and device, so the two corners arrive upside down and
    // need normalizing before the loops.
    const QRect inside = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().toRect();
    int drawn = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xffffffu) != 0xffffffu)
          ++drawn;
    EXPECT_GT(drawn, 0) << "viewport at " << c.x << ", " << c.y;
  }
  // Without this, a sheet with no viewport switched on would pass with nothing checked.
  EXPECT_GE(viewports, 1);
}
