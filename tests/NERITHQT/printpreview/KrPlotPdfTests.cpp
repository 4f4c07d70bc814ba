// A sample sheet plotted to PDF through Qt's print support, read back by an
// independent reader (poppler's pdfinfo and pdftoppm): the page has the
// sheet's paper size and its picture is the program's own picture of the
// sheet, which is kept as a reference picture. The test program is run
// through a wrapper that skips it (code 77) without poppler-utils.
#include "PrintPreviewTestSupport.h"

#include <maker/KrDrawingPainter.h>
#include <maker/KrExport.h>

#include <kit/DbLine.h>

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace printpreview_test;

namespace
{
const int kDpi = 100;
const int kChannelTolerance = 64;
// Shares of the pixels that carry ink in either picture. The program's
// picture against the kept one: the same painter, so almost nothing may
// differ. The plotted page against the program's picture: the two
// rasterisers place edges differently below a pixel, so both are compared
// at half the resolution; a lost viewport, frame or text, or a wrong
// colour, still differs in well over that share.
const double kMaxDifferingShare = 0.01;
const double kMaxPlotDifferingShare = 0.018;

QImage half(const QImage& image)
{
  return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString run(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return QString();
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The sheet as the program paints it, the paper (in millimetres) at kDpi
// from the top left corner of a picture of that size.
QImage ownPicture(OdDbDatabase* db, const OdDbObjectId& sheet, QSize size, QSizeF paper)
{
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  CKrDrawingPainter::PaintLayout(painter, db, sheet, QRectF(QPointF(0, 0), paper / 25.4 * kDpi), Qt::white);
  return image;
}

// Compares with the kept picture; writes <name>.out.png beside it on a difference.
void expectLikeReference(const QImage& picture, const QString& name)
{
  const QString reference = QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/printpreview/pictures/") + name;
  if (qEnvironmentVariableIsSet("OMBREL_UPDATE_PICTURES"))
    picture.save(reference);
  const double share = differingShare(picture, QImage(reference), kChannelTolerance, true);
  if (share > kMaxDifferingShare)
  {
    const QString output = QString(reference).replace(QStringLiteral(".png"), QStringLiteral(".out.png"));
    picture.save(output);
    ADD_FAILURE() << "the picture differs from " << reference.toStdString() << " in " << share * 100
                  << "% of its inked pixels; it is written to " << output.toStdString();
  }
}
} // namespace

TEST(PlotToPdf, ThePageHasThePaperSizeAndShowsTheSheetAsTheProgramPaintsIt)
{
  OdDbDatabasePtr db = load(samplePath(sheetSample()));
  const OdDbObjectId sheet = firstSheet(db.get());
  ASSERT_FALSE(sheet.isNull());
  OdDbLayoutPtr layout = OdDbLayout::cast(sheet.openObject());
  double width = 0, height = 0;
  layout->getPlotPaperSize(width, height);
  if (layout->plotRotation() == OdDbPlotSettings::k90degrees || layout->plotRotation() == OdDbPlotSettings::k270degrees)
    std::swap(width, height);

  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
  QString error;
  ASSERT_TRUE(KrPlotLayoutToPdf(db.get(), sheet, pdf, &error)) << error.toStdString();

  const QString info = run(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
  ASSERT_TRUE(size.hasMatch()) << info.toStdString();
  EXPECT_NEAR(width / 25.4 * 72, size.captured(1).toDouble(), 0.5);
  EXPECT_NEAR(height / 25.4 * 72, size.captured(2).toDouble(), 0.5);
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

  const QString base = folder.filePath(QStringLiteral("sheet"));
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, base});
  const QImage printed(base + QStringLiteral(".png"));
  ASSERT_FALSE(printed.isNull());
  EXPECT_NEAR(width / 25.4 * kDpi, printed.width(), 1.0);
  EXPECT_NEAR(height / 25.4 * kDpi, printed.height(), 1.0);

  const QImage own = ownPicture(db.get(), sheet, printed.size(), QSizeF(width, height));
  expectLikeReference(own, QStringLiteral("VP4_sheet.png"));
  const double share = differingShare(half(printed), half(own), kChannelTolerance, true);
  if (share > kMaxPlotDifferingShare)
    printed.save(QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/printpreview/pictures/VP4_sheet.pdf.out.png"));
  EXPECT_LE(share, kMaxPlotDifferingShare) << "the plotted page differs from the program's picture in " << share * 100
                                       << "% of its inked pixels";
}

// The model of the metric template with a line from (0,0) to (100,50) (in
// millimetres) plotted with changed settings: the line's box on the page,
// in millimetres from the page's top left corner, read back by pdftoppm. A
// fitted plot leaves 3% of the printable area's smaller side (6.3 mm of
// the A4 page without margins) free all round.
TEST(PlotToPdf, TheModelPlotsItsAreaAtItsScaleWhereItsSettingsPlaceIt)
{
  struct Case
  {
    const char* what;
    OdDbPlotSettings::PlotRotation rotation;
    bool fit, centred;
    double originX, originY;
    double window[4]; // its corners; none (all 0): the extents
    QSizeF page;
    QRectF line;
  } cases[] = {
      {"as the template has it", OdDbPlotSettings::k90degrees, true, true, 0, 0, {}, {297, 210},
       {6.3, 33.9, 284.4, 142.2}},
      {"upright", OdDbPlotSettings::k0degrees, true, true, 0, 0, {}, {210, 297}, {6.3, 99.15, 197.4, 98.7}},
      {"1:1 at the plot origin", OdDbPlotSettings::k90degrees, false, false, 10, 20, {}, {297, 210},
       {10, 140, 100, 50}},
      {"a window, fitted", OdDbPlotSettings::k90degrees, true, true, 0, 0, {-50, -25, 150, 75}, {297, 210},
       {77.4, 69.45, 142.2, 71.1}},
      // The line crosses the window's left and right edges: it is plotted
      // between them, not on to the page's edges.
      {"a window the line crosses", OdDbPlotSettings::k90degrees, true, true, 0, 0, {25, 0, 75, 50}, {297, 210},
       {49.8, 55.65, 197.4, 98.7}},
      // Upside down the page turns half round: the line's corner at the plot
      // origin goes to the opposite corner of the page.
      {"upside down, 1:1 at the plot origin", OdDbPlotSettings::k270degrees, false, false, 10, 20, {}, {297, 210},
       {187, 20, 100, 50}},
  };
  OdDbDatabasePtr db =
      load(QStringLiteral(OMBREL_SOURCE_DIR "/NERITHQT/defaultfiles/Default Files/Template/standardiso.dwt"));
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 50, 0));
    model->appendOdDbEntity(line);
  }
  const OdDbObjectId modelLayout = db->findLayoutNamed(L"Model");
  QTemporaryDir folder;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(modelLayout.openObject(OdDb::kForWrite));
      ASSERT_FALSE(layout.isNull());
      layout->setPlotRotation(c.rotation);
      layout->setUseStandardScale(c.fit);
      layout->setCustomPrintScale(1.0, 1.0);
      layout->setPlotCentered(c.centred);
      layout->setPlotOrigin(c.originX, c.originY);
      const bool window = c.window[2] > c.window[0];
      layout->setPlotWindowArea(c.window[0], c.window[1], c.window[2], c.window[3]);
      layout->setPlotType(window ? OdDbPlotSettings::kWindow : OdDbPlotSettings::kExtents);
    }
    const QString pdf = folder.filePath(QStringLiteral("model.pdf"));
    QString error;
    ASSERT_TRUE(KrPlotLayoutToPdf(db.get(), modelLayout, pdf, &error)) << error.toStdString();
    const QString base = folder.filePath(QStringLiteral("model"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, base});
    const QImage printed(base + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    const double perPixel = 25.4 / kDpi;
    EXPECT_NEAR(c.page.width(), printed.width() * perPixel, 0.5);
    EXPECT_NEAR(c.page.height(), printed.height() * perPixel, 0.5);
    QRect ink;
    for (int y = 0; y < printed.height(); ++y)
      for (int x = 0; x < printed.width(); ++x)
        if (qGray(printed.pixel(x, y)) < 128)
          ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty()) << "the line is not on the page";
    EXPECT_NEAR(c.line.left(), ink.left() * perPixel, 1.0);
    EXPECT_NEAR(c.line.top(), ink.top() * perPixel, 1.0);
    EXPECT_NEAR(c.line.right(), (ink.right() + 1) * perPixel, 1.0);
    EXPECT_NEAR(c.line.bottom(), (ink.bottom() + 1) * perPixel, 1.0);
  }
}

// Texts with special codes plotted in a window of the drawing's extents: an
// independent reader finds their signs as characters of the page, the codes
// nowhere, and every word whole on the page.
TEST(PlotToPdf, SpecialCodesArePlottedAsTheirSigns)
{
  OdDbDatabasePtr db = load(QStringLiteral(OMBREL_SHARED_DIR "/cases/text_percent_codes.dxf"));
  const OdDbObjectId modelLayout = db->findLayoutNamed(L"Model");
  const OdGeExtents3d extents = CKrDrawingPainter::ModelSpaceExtents(db.get());
  ASSERT_TRUE(extents.isValidExtents());
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(modelLayout.openObject(OdDb::kForWrite));
    ASSERT_FALSE(layout.isNull());
    layout->setUseStandardScale(true);
    layout->setPlotCentered(true);
    layout->setPlotWindowArea(extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y);
    layout->setPlotType(OdDbPlotSettings::kWindow);
  }
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("codes.pdf"));
  QString error;
  ASSERT_TRUE(KrPlotLayoutToPdf(db.get(), modelLayout, pdf, &error)) << error.toStdString();
  const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
  if (text.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  for (const char* shown : {"UNDERLINED", "\xc2\xb0" "DEG", "\xe2\x8c\x80" "10", "\xc2\xb1" "1", "OVER"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " is not in: " << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("%%"))) << text.toStdString();
  // Every word's box lies on the page.
  const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
  const QRegularExpressionMatch size = page.match(boxes);
  ASSERT_TRUE(size.hasMatch()) << boxes.toStdString();
  const QRectF sheet(0, 0, size.captured(1).toDouble(), size.captured(2).toDouble());
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  int words = 0;
  for (QRegularExpressionMatchIterator it = word.globalMatch(boxes); it.hasNext(); ++words)
  {
    const QRegularExpressionMatch m = it.next();
    const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    EXPECT_TRUE(sheet.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) << m.captured(5).toStdString();
  }
  EXPECT_GE(words, 5);
}

TEST(PlotToPdf, ALayoutThatIsNotThereIsReportedAndNoFileIsWritten)
{
  OdDbDatabasePtr db = load(samplePath(sheetSample()));
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("none.pdf"));
  QString error;
  EXPECT_FALSE(KrPlotLayoutToPdf(db.get(), OdDbObjectId(), pdf, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(pdf));
  EXPECT_FALSE(KrPlotLayoutToPdf(db.get(), firstSheet(db.get()), QString(), &error));
}

namespace
{
// The box of the dark pixels of the picture, in millimetres at the resolution.
QRectF inkMillimetres(const QImage& picture, double dpi)
{
  QRect ink;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128)
        ink |= QRect(x, y, 1, 1);
  const double perPixel = 25.4 / dpi;
  return QRectF(ink.left() * perPixel, ink.top() * perPixel, ink.width() * perPixel, ink.height() * perPixel);
}
} // namespace

// The preview is drawn from the plot's own layout of the page: the model of
// the metric template with a line of 10 by 5 m plotted at 1:100, centred on
// A4 turned a quarter, and at 1:1 from the plot origin; the preview's line
// lies where the PDF's does (100 x 50 mm about the page's centre at 1:100),
// not fitted on to the paper from its corner.
TEST(PlotToPdf, ThePreviewShowsThePageAsThePlotPrintsIt)
{
  struct Case
  {
    const char* what;
    double paper, drawing; // the plot scale
    bool centred;
    QRectF line; // where the PDF has it, millimetres from the page's top left corner
  } cases[] = {
      {"1:100 centred", 1.0, 100.0, true, {98.5, 80, 100, 50}},
      {"1:200 at the plot origin", 1.0, 200.0, false, {0, 0, 50, 25}},
  };
  OdDbDatabasePtr db =
      load(QStringLiteral(OMBREL_SOURCE_DIR "/NERITHQT/defaultfiles/Default Files/Template/standardiso.dwt"));
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(10000, 5000, 0));
    model->appendOdDbEntity(line);
  }
  const OdDbObjectId modelLayout = db->findLayoutNamed(L"Model");
  QTemporaryDir folder;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(modelLayout.openObject(OdDb::kForWrite));
      layout->setPlotRotation(OdDbPlotSettings::k90degrees);
      layout->setUseStandardScale(false);
      layout->setCustomPrintScale(c.paper, c.drawing);
      layout->setPlotCentered(c.centred);
      layout->setPlotOrigin(0, 0);
      layout->setPlotType(OdDbPlotSettings::kExtents);
    }
    const QString pdf = folder.filePath(QStringLiteral("model.pdf"));
    QString error;
    ASSERT_TRUE(KrPlotLayoutToPdf(db.get(), modelLayout, pdf, &error)) << error.toStdString();
    const QString base = folder.filePath(QStringLiteral("model"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, base});
    const QImage printed(base + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    const QRectF plotted = inkMillimetres(printed, kDpi);

    CKrPlPlotInfo info;
    OdArray<OdDbObjectId> layouts;
    layouts.push_back(modelLayout);
    info.setLayouts(layouts);
    CKrPlPlotInfoValidator validator;
    validator.setMediaMatchingPolicy(2);
    ASSERT_EQ(eOk, validator.validate(info));
    CKrPreviewPlotter plotter;
    const std::pair<OdUInt32, OdUInt32> dpi = plotter.PreparePreview(info);
    ASSERT_GT(dpi.first, 0u);
    const QImage preview = plotter.RenderImage(double(kDpi) / dpi.first);
    ASSERT_FALSE(preview.isNull());
    const QRectF previewed = inkMillimetres(preview, kDpi);

    // Both pages are the same, and the line is where the settings place it
    // on each of them (a corner plot sits above the printable area's corner).
    EXPECT_NEAR(printed.width(), preview.width(), 2);
    EXPECT_NEAR(printed.height(), preview.height(), 2);
    for (const QRectF& box : {plotted, previewed})
    {
      EXPECT_NEAR(c.line.width(), box.width(), 1.0);
      EXPECT_NEAR(c.line.height(), box.height(), 1.0);
      if (c.centred)
      {
        EXPECT_NEAR(c.line.left(), box.left(), 1.0);
        EXPECT_NEAR(c.line.top(), box.top(), 1.0);
      }
    }
    EXPECT_NEAR(plotted.left(), previewed.left(), 1.0);
    EXPECT_NEAR(plotted.top(), previewed.top(), 1.0);
  }
}
