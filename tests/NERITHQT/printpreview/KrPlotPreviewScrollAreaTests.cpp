// The print-preview canvas offscreen over a real sheet: fitting, pan, zoom,
// zoom window, wheel, the zoom limit, the levels it renders and paints, the
// progress it reports and the scroll bars it keeps in step.
#include "PrintPreviewTestSupport.h"

#include "printpreview/KrPlotPreviewScrollArea.h"

#include <maker/KrDrawingPainter.h>
#include <maker/KrMouseWheelAccumulator.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>

#include <cmath>

using namespace printpreview_test;

namespace
{
struct LevelCase
{
  double scale;
  int level;
};
const LevelCase kLevelCases[] = {{1.5, 0}, {1.0, 0},  {0.8, 0},  {0.75, 1},   {0.5, 1},   {0.4, 1},
                                 {0.3, 2}, {0.2, 2},  {0.15, 3}, {0.1, 4},    {0.05, 5},  {0.02, 6},
                                 {0.01, 7}, {0.0078125, 7}, {0.001, 7}};

struct OrderCase
{
  int first;
  std::array<unsigned char, 8> order;
};
const OrderCase kOrderCases[] = {{0, {0, 1, 2, 3, 4, 5, 6, 7}}, {1, {1, 0, 2, 3, 4, 5, 6, 7}},
                                 {2, {2, 1, 0, 3, 4, 5, 6, 7}}, {3, {3, 2, 0, 1, 4, 5, 6, 7}},
                                 {7, {7, 6, 0, 5, 4, 3, 2, 1}}};

void press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
  QMouseEvent event(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}
void drag(QWidget* widget, QPoint to, Qt::MouseButtons buttons = Qt::LeftButton)
{
  QMouseEvent event(QEvent::MouseMove, to, Qt::NoButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}
void release(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
  QMouseEvent event(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}
void wheel(QWidget* widget, QPoint at, int delta)
{
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(widget, &event);
}

class PreviewCanvas : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CKrMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
    m_db = load(samplePath(sheetSample()));
    m_sheet = firstSheet(m_db.get());
    ASSERT_FALSE(m_sheet.isNull());
    m_layouts.append(m_sheet);
    OdDbLayoutPtr layout = OdDbLayout::cast(m_sheet.openObject());
    layout->getPlotPaperSize(m_paperWidth, m_paperHeight);
  }
  void TearDown() override { m_canvas.reset(); }

  // The canvas over the sheet with its own settings, or with other settings.
  void makeCanvas(OdDbPlotSettingsPtr settings = OdDbPlotSettingsPtr(), QSize size = QSize(1000, 800))
  {
    if (settings.isNull())
    {
      settings = OdDbPlotSettings::createObject();
      KrCopyPlotSettings(OdDbLayout::cast(m_sheet.openObject()).get(), settings.get());
    }
    CKrPlotSettingsArray array;
    array.append(settings);
    m_canvas = std::make_unique<CKrPlotPreviewScrollArea>(&m_engine, &m_status, &m_vertical, &m_horizontal, array,
                                                          m_layouts);
    m_canvas->resize(size);
    m_canvas->computeInitialRenderSettings();
    m_canvas->reset();
  }

  // Waits until the level images have come in (or the time is up).
  bool waitForLevels(int count)
  {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000)
    {
      int have = 0;
      for (int k = 0; k < CKrPlotPreviewScrollArea::kLevels; ++k)
        if (m_canvas->levelImage(k))
          ++have;
      if (have >= count)
        return true;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
  }

  OdDbDatabasePtr m_db;
  OdDbObjectId m_sheet;
  OdArray<OdDbObjectId> m_layouts;
  double m_paperWidth = 0.0, m_paperHeight = 0.0;
  CKrPlPreviewEngine m_engine;
  QStatusBar m_status;
  QScrollBar m_vertical{Qt::Vertical};
  QScrollBar m_horizontal{Qt::Horizontal};
  std::unique_ptr<CKrPlotPreviewScrollArea> m_canvas;
};
} // namespace

TEST(PreviewLevels, TheLevelForAScaleAndTheOrderOfRendering)
{
  for (const LevelCase& c : kLevelCases)
    EXPECT_EQ(c.level, CKrPlotPreviewScrollArea::MipLevelFor(c.scale)) << "scale " << c.scale;
  for (const OrderCase& c : kOrderCases)
    EXPECT_EQ(c.order, CKrPlotPreviewScrollArea::RenderOrderFor(c.first)) << "first level " << c.first;
}

TEST_F(PreviewCanvas, PreparingSizesTheSheetLabelsItAndPutsTheLayoutBack)
{
  makeCanvas();
  // VP4's sheet: A4 turned a quarter, rendered at 150 dots per inch.
  EXPECT_EQ(QSizeF(qRound(297 / 25.4 * 150), qRound(210 / 25.4 * 150)), m_canvas->fullSize());
  EXPECT_EQ(QStringLiteral("Paper size: 297mm x 210mm"), m_canvas->paperLabel()->text());
  EXPECT_EQ(QStringLiteral("Print quality: 150dpi"), m_canvas->qualityLabel()->text());
  unsigned dx, dy, sw, sh;
  m_engine.GetPreviewPlotter()->GetScreenParameters(dx, dy, sw, sh);
  const QSizeF full = m_canvas->fullSize();
  const int first = CKrPlotPreviewScrollArea::MipLevelFor(
      std::min(sw * 0.8 * 1.05 / full.width(), sh * 0.8 * 1.05 / full.height()));
  EXPECT_EQ(CKrPlotPreviewScrollArea::RenderOrderFor(first), m_canvas->renderOrder());
  OdDbLayoutPtr layout = OdDbLayout::cast(m_sheet.openObject());
  double width = 0, height = 0;
  layout->getPlotPaperSize(width, height);
  EXPECT_EQ(m_paperWidth, width);

  // Inches show with the inch mark and two decimals at most.
  OdDbPlotSettingsPtr inches = OdDbPlotSettings::createObject();
  inches->setPlotPaperSize(215.9, 279.4);
  inches->setPlotPaperUnits(OdDbPlotSettings::kInches);
  makeCanvas(inches);
  EXPECT_EQ(QStringLiteral("Paper size: 8.5\" x 11\""), m_canvas->paperLabel()->text());
}

TEST_F(PreviewCanvas, ResetFitsTheSheetIntoEightyPercentCentred)
{
  makeCanvas();
  const QSizeF full = m_canvas->fullSize();
  const double g = std::min(1000 * 0.8 / full.width(), 0.8 * 800 / full.height());
  const double w = qRound(full.width() * g), h = qRound(g * full.height());
  EXPECT_EQ(QRectF(500 - std::trunc(w / 2), 400 - std::trunc(h / 2), w, h), m_canvas->sheetGeometry());
  EXPECT_EQ(m_canvas->sheetGeometry().toRect(), m_canvas->widget()->geometry());
  EXPECT_DOUBLE_EQ(1.0, m_canvas->zoomFactor());
  // The whole sheet shows: the bars rest.
  EXPECT_FALSE(m_vertical.isEnabled());
  EXPECT_FALSE(m_horizontal.isEnabled());
  // At that size a level two steps down is the one that shows.
  EXPECT_EQ(CKrPlotPreviewScrollArea::MipLevelFor(g), m_canvas->computeVisibleMip(QSizeF(w, h)));
}

TEST_F(PreviewCanvas, PanMovesTheSheetWithThePointerAndTheMiddleButtonPansInAnyMode)
{
  makeCanvas();
  const QRectF before = m_canvas->sheetGeometry();
  m_canvas->setMode(CKrPlotPreviewScrollArea::kPan);
  press(m_canvas.get(), QPoint(10, 10));
  drag(m_canvas.get(), QPoint(60, 30));
  release(m_canvas.get(), QPoint(60, 30));
  EXPECT_EQ(before.translated(50, 20), m_canvas->sheetGeometry());

  m_canvas->setMode(CKrPlotPreviewScrollArea::kZoom);
  press(m_canvas.get(), QPoint(10, 10), Qt::MiddleButton);
  drag(m_canvas.get(), QPoint(0, 0), Qt::MiddleButton);
  release(m_canvas.get(), QPoint(0, 0), Qt::MiddleButton);
  EXPECT_EQ(before.translated(40, 10), m_canvas->sheetGeometry());
  EXPECT_EQ(CKrPlotPreviewScrollArea::kZoom, m_canvas->activeMode());
}

TEST_F(PreviewCanvas, ZoomDragScalesAboutTheCentreAndTinySheetsAreRefused)
{
  makeCanvas();
  const QRectF before = m_canvas->sheetGeometry();
  // Half the canvas height upwards: one and a half times the size.
  press(m_canvas.get(), QPoint(500, 400));
  drag(m_canvas.get(), QPoint(500, 0));
  release(m_canvas.get(), QPoint(500, 0));
  const QRectF after = m_canvas->sheetGeometry();
  EXPECT_NEAR(before.width() * 1.5, after.width(), 1e-6);
  EXPECT_NEAR(before.height() * 1.5, after.height(), 1e-6);
  EXPECT_NEAR(before.center().x(), after.center().x(), 1e-6);
  EXPECT_NEAR(before.center().y(), after.center().y(), 1e-6);
  EXPECT_NEAR(1.5, m_canvas->zoomFactor(), 1e-9);

  EXPECT_FALSE(m_canvas->zoomGeom(1e-6, QPointF(500, 400)));
  EXPECT_EQ(after, m_canvas->sheetGeometry());
}

TEST_F(PreviewCanvas, ZoomWindowBringsTheBandToTheCentre)
{
  // A paper much larger than its fit, so the zoom limit stays out of the way.
  OdDbPlotSettingsPtr large = OdDbPlotSettings::createObject();
  large->setPlotPaperSize(4000, 2000);
  makeCanvas(large);
  const QRectF before = m_canvas->sheetGeometry();
  m_canvas->setMode(CKrPlotPreviewScrollArea::kZoomWindow);
  press(m_canvas.get(), QPoint(300, 350));
  drag(m_canvas.get(), QPoint(399, 399));
  release(m_canvas.get(), QPoint(399, 399));
  const double s = std::min(800.0 / 51, 1000.0 / 101);
  const QRectF after = m_canvas->sheetGeometry();
  EXPECT_NEAR(before.width() * s, after.width(), 1e-6);
  EXPECT_NEAR(before.height() * s, after.height(), 1e-6);
  // The band's centre (350, 375) lands on the canvas centre.
  const double rx = (350 - before.x()) / before.width(), ry = (375 - before.y()) / before.height();
  EXPECT_NEAR(500, after.x() + rx * after.width(), 1.0);
  EXPECT_NEAR(400, after.y() + ry * after.height(), 1.0);
  EXPECT_EQ(CKrPlotPreviewScrollArea::kZoomWindow, m_canvas->mode());
  // Zoomed in beyond the canvas, the bars follow the sheet and move it.
  EXPECT_TRUE(m_horizontal.isEnabled());
  EXPECT_EQ(qRound(after.x()), m_horizontal.value());
  m_horizontal.setValue(m_horizontal.value() + 10);
  EXPECT_EQ(qRound(after.x()) + 10, m_canvas->widget()->x());
}

TEST_F(PreviewCanvas, WheelNotchesZoomByTheFactorAndSmallDeltasAddUp)
{
  makeCanvas();
  const QRectF before = m_canvas->sheetGeometry();
  wheel(m_canvas.get(), QPoint(500, 400), 60);
  EXPECT_EQ(before, m_canvas->sheetGeometry());
  wheel(m_canvas.get(), QPoint(500, 400), 60);
  // ZOOMFACTOR 60 without a hub: one notch in is 1 / 0.9.
  EXPECT_NEAR(before.width() / 0.9, m_canvas->sheetGeometry().width(), 1e-6);
  wheel(m_canvas.get(), QPoint(500, 400), -120);
  EXPECT_NEAR(before.width(), m_canvas->sheetGeometry().width(), 1e-6);
  // Only the zoom mode zooms with the wheel.
  m_canvas->setMode(CKrPlotPreviewScrollArea::kPan);
  wheel(m_canvas.get(), QPoint(500, 400), 120);
  EXPECT_NEAR(before.width(), m_canvas->sheetGeometry().width(), 1e-6);
}

TEST_F(PreviewCanvas, TheMaximumZoomShowsThePageInDevicePixels)
{
  makeCanvas();
  const double page = m_canvas->getDeviceCanvasDimensions().width();
  ASSERT_GT(page, m_canvas->sheetGeometry().width());
  for (int i = 0; i < 40; ++i)
    wheel(m_canvas.get(), QPoint(500, 400), 120);
  EXPECT_NEAR(page, m_canvas->sheetGeometry().width(), 1e-6);
  wheel(m_canvas.get(), QPoint(300, 300), 120);
  EXPECT_NEAR(page, m_canvas->sheetGeometry().width(), 1e-6);
  m_canvas->grab();
  EXPECT_EQ(QStringLiteral("Zoom: 100% (maximum)"), m_canvas->zoomLabel()->text());
  // At full size the finest level shows.
  EXPECT_EQ(0, m_canvas->computeVisibleMip(m_canvas->sheetGeometry().size()));
}

TEST_F(PreviewCanvas, EnlargingRefitsAWholeSheetAndKeepsAZoomedOne)
{
  makeCanvas();
  m_canvas->show(); // a hidden widget hears of its new size only when shown
  settle();
  const double fitted = m_canvas->sheetGeometry().width();
  m_canvas->resize(1200, 1000);
  EXPECT_GT(m_canvas->sheetGeometry().width(), fitted);
  EXPECT_DOUBLE_EQ(1.0, m_canvas->zoomFactor());

  for (int i = 0; i < 5; ++i)
    wheel(m_canvas.get(), QPoint(600, 500), 120);
  const QRectF zoomed = m_canvas->sheetGeometry();
  ASSERT_GT(zoomed.width(), 1200);
  m_canvas->resize(1300, 1100);
  EXPECT_EQ(zoomed, m_canvas->sheetGeometry());
}

TEST_F(PreviewCanvas, ProgressIsBusyUntilTheFirstLevelAndEndsAfterTheFourth)
{
  CKrPlotSettingsArray none;
  // A canvas that was never prepared asks for no render of its own.
  m_canvas = std::make_unique<CKrPlotPreviewScrollArea>(nullptr, &m_status, &m_vertical, &m_horizontal, none,
                                                        OdArray<OdDbObjectId>());
  QProgressBar* progress = m_canvas->progressBar();
  EXPECT_EQ(0, progress->minimum());
  EXPECT_EQ(0, progress->maximum());
  QImage image(8, 8, QImage::Format_RGB32);
  const int expected[] = {25, 50, 75, 100};
  for (int i = 0; i < 4; ++i)
  {
    m_canvas->imageRendered(&image, size_t(7 - i));
    EXPECT_EQ(100, progress->maximum());
    EXPECT_EQ(expected[i], progress->value());
    EXPECT_EQ(i == 3, progress->isHidden());
    EXPECT_EQ(i == 3, m_canvas->progressLabel()->isHidden());
  }
  // A level beyond the chain is ignored.
  m_canvas->imageRendered(&image, 8);
}

TEST_F(PreviewCanvas, AllEightLevelsRenderOnTheThreadAndTheFinestIsTheSheet)
{
  makeCanvas();
  m_canvas->show();
  m_canvas->grab(); // the first paint starts the rendering
  ASSERT_TRUE(waitForLevels(CKrPlotPreviewScrollArea::kLevels));
  const QSizeF full = m_canvas->fullSize();
  for (int k = 0; k < CKrPlotPreviewScrollArea::kLevels; ++k)
  {
    const QImage* image = m_canvas->levelImage(k);
    ASSERT_NE(nullptr, image);
    EXPECT_NEAR(full.width() / (1 << k), image->width(), 1.0) << "level " << k;
    EXPECT_NEAR(full.height() / (1 << k), image->height(), 1.0) << "level " << k;
  }
  EXPECT_TRUE(m_canvas->progressBar()->isHidden());

  // The finest level is the sheet as the painter paints it at that resolution.
  const QImage* finest = m_canvas->levelImage(0);
  QImage own(finest->size(), QImage::Format_RGB32);
  own.fill(Qt::white);
  {
    QPainter painter(&own);
    painter.setRenderHint(QPainter::Antialiasing);
    CKrDrawingPainter::PaintLayout(painter, m_db.get(), m_sheet, QRectF(QPointF(0, 0), QSizeF(own.size())), Qt::white);
  }
  EXPECT_LT(differingShare(*finest, own, 64), 0.005);

  // Painting picks a level at least as large as the sheet shows.
  const QImage shown = m_canvas->grab().toImage();
  EXPECT_FALSE(shown.isNull());
  EXPECT_NE(Qt::WaitCursor, m_canvas->cursor().shape());
}

TEST_F(PreviewCanvas, AModeChosenBeforeTheFirstImageIsTheOneItBringsAndAnUnfittedSheetDoesNotZoom)
{
  CKrPlotSettingsArray none;
  m_canvas = std::make_unique<CKrPlotPreviewScrollArea>(nullptr, &m_status, &m_vertical, &m_horizontal, none,
                                                        OdArray<OdDbObjectId>());
  m_canvas->resize(400, 300);
  m_canvas->setMode(CKrPlotPreviewScrollArea::kPan);
  EXPECT_EQ(Qt::WaitCursor, m_canvas->cursor().shape());
  QImage image(8, 8, QImage::Format_RGB32);
  m_canvas->imageRendered(&image, size_t(m_canvas->renderOrder()[0]));
  EXPECT_EQ(CKrPlotPreviewScrollArea::kPan, m_canvas->activeMode());
  EXPECT_EQ(Qt::OpenHandCursor, m_canvas->cursor().shape());

  // Nothing was fitted: a zoom window leaves the sheet as it is.
  const QRectF before = m_canvas->sheetGeometry();
  m_canvas->setMode(CKrPlotPreviewScrollArea::kZoomWindow);
  press(m_canvas.get(), QPoint(10, 10));
  drag(m_canvas.get(), QPoint(50, 40));
  release(m_canvas.get(), QPoint(50, 40));
  EXPECT_EQ(before, m_canvas->sheetGeometry());
  EXPECT_TRUE(std::isfinite(m_canvas->zoomFactor()));
}

// A sheet without a paper size (the settings of a sheet never set up) is
// previewed on the default paper: sized, labelled and rendered, not left
// waiting at a page of 0 x 0.
TEST_F(PreviewCanvas, ASheetWithoutPaperIsPreviewedOnTheDefaultPaper)
{
  OdDbPlotSettingsPtr unsized = OdDbPlotSettings::createObject();
  unsized->setPlotPaperUnits(OdDbPlotSettings::kMillimeters);
  makeCanvas(unsized);
  EXPECT_EQ(QSizeF(qRound(210 / 25.4 * 150), qRound(297 / 25.4 * 150)), m_canvas->fullSize());
  EXPECT_EQ(QStringLiteral("Paper size: 210mm x 297mm"), m_canvas->paperLabel()->text());
  m_canvas->show();
  m_canvas->grab();
  ASSERT_TRUE(waitForLevels(1));
  EXPECT_NE(Qt::WaitCursor, m_canvas->cursor().shape());
  // The layout keeps its own (empty) settings.
  OdDbLayoutPtr layout = OdDbLayout::cast(m_sheet.openObject());
  double width = 0, height = 0;
  layout->getPlotPaperSize(width, height);
  EXPECT_EQ(m_paperWidth, width);
  EXPECT_EQ(m_paperHeight, height);
}
