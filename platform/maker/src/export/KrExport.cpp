// The export library: a layout as a picture (BMP, JPG, PNG, TIFF, SVG, EMF) or
// layouts as the pages of a PDF file, painted by the drawing painter. The
// file is written beside the target and replaces it only when complete.
#include <maker/KrDrawingPainter.h>
#include <maker/KrExport.h>
#include <maker/KrSafeFile.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace
{
// Turns one export request into a file: Export picks a routine by format, the routine works out a
// size in pixels or a paper page, and paintLayout draws each layout onto whatever painter it is
// given. Raster pictures are painted first and saved afterwards, while SVG and PDF are painted
// straight into the temporary file that KrSafeFile::write names. Slides and metafiles hand their
// painting as a callback to their own writers. Failures come back as false with a message for the
// caller, and an OdError thrown while painting ends the same way.
const double kMillimetresPerInch = 25.4;
// Larger pictures are refused rather than allocated.
const double kMaxPixels = 400.0 * 1000 * 1000;

QString tr(const char* text) { return QCoreApplication::translate("CKrExport", text); }

// The result is false in every case, so callers can end with "return fail(...)" or "written ||
// fail(...)". A null error drops the message.
bool fail(QString* error, const QString& reason)
{
  if (error)
    *error = reason;
  return false;
}

// The model fills the target with a margin of a twentieth each side; a
// layout's sheet is painted on its paper fitted into the target.
bool paintLayout(QPainter& painter, const OdDbObjectId& layoutId, const QRectF& target)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  OdDbDatabase* database = layoutId.database();
  if (layout.isNull() || !database)
    return false;
  painter.fillRect(target, Qt::white);
  // A layout whose block is not model space is a paper sheet, and PaintLayout does its fitting.
  // The scaling below serves the model only.
  if (layout->getBlockTableRecordId() != database->getModelSpaceId())
  {
    CKrDrawingPainter::PaintLayout(painter, database, layoutId, target, Qt::white);
    return true;
  }
  const OdGeExtents3d extents = CKrDrawingPainter::ModelSpaceExtents(database);
  // An empty drawing has no valid extents; it succeeds as a plain white picture.
  if (!extents.isValidExtents())
    return true;
  // The floor keeps the divisions below from dividing by zero when the drawing is flat, such as a
  // single horizontal line; the other side then sets the scale.
  const double width = std::max(extents.maxPoint().x - extents.minPoint().x, 1e-9);
  const double height = std::max(extents.maxPoint().y - extents.minPoint().y, 1e-9);
  // The smaller ratio keeps the proportions and fits both sides. A 100 x 100 drawing on a 1000 x
  // 500 target has ratios 10 and 5, so the scale is 4.5 and the drawing 450 high, with 25 left
  // above and below.
  const double scale = std::min(target.width() / width, target.height() / height) * 0.9;
  const OdGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
  OdGeMatrix3d toDevice;
  toDevice[0][0] = scale;
  // Drawing y grows upwards and device y downwards, hence the minus. The translations then put the
  // drawing's centre on the target's: with scale 4.5, centre y 50 and target centre 250 the shift
  // is 475, so y 100 lands at 25 and y 0 at 475.
  toDevice[1][1] = -scale;
  toDevice[0][3] = target.center().x() - scale * centre.x;
  toDevice[1][3] = target.center().y() + scale * centre.y;
  CKrDrawingPainter::PaintModelSpace(painter, database, toDevice, Qt::white);
  return true;
}

// An empty QSize means failure, and callers must test for it. The page rectangle counts first, the
// paper only when the page is empty.
QSize pixelSize(const CKrExportSettings& settings)
{
  const QRectF page = settings.GetPageRect_mm().isEmpty() ? settings.GetPaperRect_mm() : settings.GetPageRect_mm();
  // For example, 210 mm at 96 DPI is 793.7, rounded to 794 pixels.
  const double width = std::round(page.width() / kMillimetresPerInch * settings.GetDPIX());
  const double height = std::round(page.height() / kMillimetresPerInch * settings.GetDPIY());
  // The negated comparisons also refuse NaN. The limit is tested in doubles, before the casts, so
  // that neither the product nor an int can overflow.
  if (!(width >= 1.0) || !(height >= 1.0) || width * height > kMaxPixels)
    return QSize();
  return QSize(int(width), int(height));
}

bool exportImage(const char* format, const CKrExportSettings& settings, QString* error)
{
  const QSize size = pixelSize(settings);
  if (size.isEmpty())
    return fail(error, tr("The picture has no usable size."));
  // The pixels start uninitialised; paintLayout fills the whole target with white before it draws.
  QImage image(size, QImage::Format_ARGB32);
  if (image.isNull())
    return fail(error, tr("There is no memory for a picture of %1 x %2 pixels.").arg(size.width()).arg(size.height()));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool painted = paintLayout(painter, settings.GetLayoutId(), QRectF(QPointF(0, 0), size));
  // The painter must let go of the image before it is saved. A missing layout is reported before
  // any file is written.
  painter.end();
  if (!painted)
    return fail(error, tr("The layout to export is not in the drawing."));
  const bool written = KrSafeFile::write(settings.GetPath(), [&](const QString& temporary) {
    return image.save(temporary, format, -1);
  });
  return written || fail(error, tr("The file %1 could not be written as %2.").arg(settings.GetPath(), format));
}

bool exportSvg(const CKrExportSettings& settings, QString* error)
{
  const QSize size = pixelSize(settings);
  if (size.isEmpty())
    return fail(error, tr("The picture has no usable size."));
  bool painted = false;
  const bool written = KrSafeFile::write(settings.GetPath(), [&](const QString& temporary) {
    QSvgGenerator generator;
    generator.setFileName(temporary);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(int(settings.GetDPIX()));
    QPainter painter;
    if (!painter.begin(&generator))
      return false;
    painted = paintLayout(painter, settings.GetLayoutId(), QRectF(QPointF(0, 0), size));
    // end() comes first in the condition, so the SVG is finished even when painting failed, and
    // before the callback returns.
    return painter.end() && painted;
  });
  return written || fail(error, tr("The file %1 could not be written as SVG.").arg(settings.GetPath()));
}

bool exportSlide(const CKrExportSettings& settings, QString* error)
{
  const QSize size = pixelSize(settings);
  if (size.isEmpty())
    return fail(error, tr("The picture has no usable size."));
  return KrWriteSlide(settings.GetPath(), size, [&](QPainter& painter) {
    return paintLayout(painter, settings.GetLayoutId(), QRectF(QPointF(0, 0), size));
  }, error);
}

bool exportEmf(const CKrExportSettings& settings, QString* error)
{
  const QSize size = pixelSize(settings);
  if (size.isEmpty())
    return fail(error, tr("The picture has no usable size."));
  // KrWriteEmf refuses a resolution below 1, so 0.4, which rounds to 0, becomes 1. The horizontal
  // resolution serves both axes.
  const int dpi = std::max(1, int(std::lround(settings.GetDPIX())));
  return KrWriteEmf(settings.GetPath(), size, dpi, [&](QPainter& painter) {
    return paintLayout(painter, settings.GetLayoutId(), QRectF(QPointF(0, 0), size));
  }, error);
}

// The page of a layout: the paper of the settings when they override it or
// the layout has none, else the layout's own paper.
QPageLayout pageOf(const OdDbObjectId& layoutId, const CKrExportSettings& settings)
{
  QSizeF size = settings.GetPaperRect_mm().size();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (settings.GetPaperOverride() != 1 && !layout.isNull())
  {
    double width = 0.0, height = 0.0;
    layout->getPlotPaperSize(width, height);
    // A quarter turn exchanges the sides: 297 x 210 paper gives a 210 x 297 page.
    if (layout->plotRotation() == OdDbPlotSettings::k90degrees || layout->plotRotation() == OdDbPlotSettings::k270degrees)
      std::swap(width, height);
    if (width > 0.0 && height > 0.0)
      size = QSizeF(width, height);
  }
  if (!(size.width() > 0.0) || !(size.height() > 0.0))
    size = QSizeF(210.0, 297.0);
  // The orientation stays Portrait because width and height already carry it; Landscape would swap
  // them again. ExactMatch keeps Qt from replacing the size with a similar standard one.
  return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Needs at least one layout, since layouts[0] sets the first page; exportPdf checks this.
bool writePdf(const CKrExportSettings& settings, const QString& path)
{
  const OdArray<OdDbObjectId>& layouts = settings.GetLayoutIdArray();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setResolution(300);
  printer.setFullPage(true);
  // The first page takes its size when the painter begins, so this must come before begin().
  if (!printer.setPageLayout(pageOf(layouts[0], settings)))
    return false;
  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  painter.setRenderHint(QPainter::Antialiasing);
  bool painted = true;
  for (unsigned int i = 0; i < layouts.size() && painted; ++i)
  {
    // begin() has already opened the first page. Later ones need their size set before newPage(),
    // and the paper rectangle is read anew because sizes may differ.
    if (i > 0 && (!printer.setPageLayout(pageOf(layouts[i], settings)) || !printer.newPage()))
      painted = false;
    else
      painted = paintLayout(painter, layouts[i], printer.paperRect(QPrinter::DevicePixel));
  }
  return painter.end() && painted;
}

bool exportPdf(const CKrExportSettings& settings, QString* error)
{
  if (settings.GetLayoutIdArray().isEmpty())
    return fail(error, tr("No layout to export."));
  try
  {
    const bool written =
        KrSafeFile::write(settings.GetPath(), [&](const QString& temporary) { return writePdf(settings, temporary); });
    return written || fail(error, tr("The file %1 could not be written as PDF.").arg(settings.GetPath()));
  }
  catch (const OdError&)
  {
    return fail(error, tr("The drawing could not be painted."));
  }
}
} // namespace

CKrExportSettings::CKrExportSettings(const OdDbObjectId& layoutId, const OdDbPlotSettings* plotSettings,
                                     const QString& path, bool)
  : m_layoutId(layoutId), m_plotSettings(const_cast<OdDbPlotSettings*>(plotSettings)), m_path(path)
{
}

void CKrExport::GetScreen(double* xDpi, double* yDpi, int* width, int* height)
{
  // Without a GUI application, or without a screen, the cast or the lookup gives null and the
  // fixed values below apply. Each output pointer may be null.
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                          : nullptr;
  if (xDpi)
    *xDpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  if (yDpi)
    *yDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  if (width)
    *width = screen ? screen->size().width() : 1920;
  if (height)
    *height = screen ? screen->size().height() : 1080;
}

bool CKrExport::Export(_ExportFormat format, const CKrExportSettings& settings, QString* error)
{
  // Only OdError is turned into a message here; other exceptions pass on to the caller.
  try
  {
    switch (format)
    {
    case eBMP: return exportImage("BMP", settings, error);
    case eJPG: return exportImage("JPG", settings, error);
    case ePNG: return exportImage("PNG", settings, error);
    case eTIFF: return exportImage("TIFF", settings, error);
    case eSVG: return exportSvg(settings, error);
    case ePDF: return exportPdf(settings, error);
    case eSLD: return exportSlide(settings, error);
    case eEMF: return exportEmf(settings, error);
    default: return fail(error, tr("This format is not written."));
    }
  }
  catch (const OdError&)
  {
    return fail(error, tr("The drawing could not be painted."));
  }
}
