// The plot of a layout through Qt's print support: a page of the layout's
// paper with the sheet painted by the drawing painter, or for the model its
// plot area placed on the paper at the plot scale.
#include <maker/KrDrawingPainter.h>
#include <maker/KrExport.h>

#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const double kMillimetresPerInch = 25.4;

QString tr(const char* text) { return QCoreApplication::translate("CKrPlot", text); }

void fail(QString* error, const QString& reason)
{
  if (error)
    *error = reason;
}

bool isModel(const OdDbDatabase* database, const OdDbLayout* layout)
{
  return layout->modelType() || layout->getBlockTableRecordId() == database->getModelSpaceId();
}

// The settings the plot uses: the layout's own completed by the validator
// (a layout without a paper size gets the default paper), else its own.
OdDbPlotSettingsPtr plotSettingsOf(const OdDbObjectId& layoutId, const OdDbLayoutPtr& layout,
                                   const OdDbPlotSettings* replacing)
{
  CKrPlPlotInfo info;
  OdArray<OdDbObjectId> layouts;
  layouts.append(layoutId);
  info.setLayouts(layouts);
  if (replacing != nullptr)
  {
    CKrPlotSettingsArray overrides;
    overrides.append(OdDbPlotSettingsPtr(const_cast<OdDbPlotSettings*>(replacing)));
    info.setOverrideSettings(overrides);
  }
  CKrPlPlotInfoValidator validator;
  validator.setMediaMatchingPolicy(2);
  if (validator.validate(info) == eOk)
    return info.validatedSettings();
  return OdDbPlotSettingsPtr(layout.get());
}

// The page in millimetres, turned by the plot rotation, and its printable
// area (the paper without its margins, turned alike); y runs upwards from
// the page's lower left corner.
struct Page
{
  double width = 0.0, height = 0.0;
  QRectF printable;
};

Page pageOf(const OdDbPlotSettings* settings)
{
  Page page;
  settings->getPlotPaperSize(page.width, page.height);
  double margins[4] = {0.0, 0.0, 0.0, 0.0}; // left, bottom, right, top
  settings->getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  const int quarters = int(settings->plotRotation()) & 3;
  if (quarters % 2 != 0)
    std::swap(page.width, page.height);
  // Each quarter turn brings the margin that was one side further round to the left.
  double turned[4];
  for (int side = 0; side < 4; ++side)
    turned[side] = margins[(side + 4 - quarters) % 4];
  page.printable = QRectF(turned[0], turned[1], page.width - turned[0] - turned[2], page.height - turned[1] - turned[3]);
  if (!(page.printable.width() > 0.0) || !(page.printable.height() > 0.0))
    page.printable = QRectF(0.0, 0.0, page.width, page.height);
  return page;
}

bool hasSize(const OdGeExtents2d& box)
{
  return box.isValidExtents() && (box.diagonal().x > 0.0 || box.diagonal().y > 0.0);
}

// The model's view in the active viewport, in plan.
OdGeExtents2d activeView(OdDbDatabase* database)
{
  const OdDbObjectId id = database->getActiveViewportId();
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
  const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object.get()).get();
  if (!record)
    return OdGeExtents2d();
  const OdGeVector2d half(record->width() * 0.5, record->height() * 0.5);
  return OdGeExtents2d(record->centerPoint() - half, record->centerPoint() + half);
}

// The part of the model that the settings plot, in world coordinates (in
// plan): the limits, the window or the active view; the extents for the
// extents, for an area without size and for what names no area of the model.
OdGeExtents2d modelPlotArea(OdDbDatabase* database, const OdDbLayout* layout, const OdDbPlotSettings* settings)
{
  OdGeExtents2d area;
  OdGePoint2d low, high;
  double window[4] = {0.0, 0.0, 0.0, 0.0};
  switch (settings->plotType())
  {
  case OdDbPlotSettings::kLimits:
    layout->getLimits(low, high);
    area.comparingSet(low, high);
    break;
  case OdDbPlotSettings::kWindow:
    settings->getPlotWindowArea(window[0], window[1], window[2], window[3]);
    area.comparingSet(OdGePoint2d(window[0], window[1]), OdGePoint2d(window[2], window[3]));
    break;
  case OdDbPlotSettings::kDisplay:
    area = activeView(database);
    break;
  default:
    break;
  }
  if (hasSize(area))
    return area;
  const OdGeExtents3d extents = CKrDrawingPainter::ModelSpaceExtents(database);
  if (!extents.isValidExtents())
    return OdGeExtents2d();
  return OdGeExtents2d(OdGePoint2d(extents.minPoint().x, extents.minPoint().y),
                       OdGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
}

// The share of the printable area's smaller side a fitted plot leaves free
// on each side.
const double kFitMargin = 0.03;

// Millimetres of paper per drawing unit: the area fitted into the printable
// area, else the standard or the custom scale (paper units per drawing unit).
double paperPerUnit(const OdDbPlotSettings* settings, const OdGeExtents2d& area, const QRectF& printable)
{
  if (settings->useStandardScale() && settings->stdScaleType() == OdDbPlotSettings::kScaleToFit)
  {
    // A fitted plot keeps a little paper free on every side, so that what
    // lies on the area's edge does not touch the printable area's edge.
    const double room = std::min(printable.width(), printable.height()) * kFitMargin;
    const OdGeVector2d size = area.diagonal();
    const double across = size.x > 0.0 ? (printable.width() - 2.0 * room) / size.x : HUGE_VAL;
    const double up = size.y > 0.0 ? (printable.height() - 2.0 * room) / size.y : HUGE_VAL;
    const double fit = std::min(across, up);
    return fit > 0.0 && std::isfinite(fit) ? fit : 1.0;
  }
  double scale = 1.0;
  if (settings->useStandardScale())
    settings->getStdScale(scale);
  else
  {
    double paper = 1.0, drawing = 1.0;
    settings->getCustomPrintScale(paper, drawing);
    scale = paper / drawing;
  }
  if (!(scale > 0.0) || !std::isfinite(scale))
    scale = 1.0;
  return settings->plotPaperUnits() == OdDbPlotSettings::kInches ? scale * kMillimetresPerInch : scale;
}

// A plot area on the device: at the plot scale (or fitted), its lower left
// corner centred on the printable area or at the plot origin (from the
// printable area's corner); the clip is the printable area.
struct Placement
{
  OdGeMatrix3d toDevice;
  QRectF clip;
};
Placement placeOnPage(const OdDbPlotSettings* settings, const OdGeExtents2d& area, bool centred, const Page& page,
                      const QRectF& target)
{
  const double perUnit = paperPerUnit(settings, area, page.printable);
  double cornerX = 0.0, cornerY = 0.0;
  if (centred)
  {
    cornerX = page.printable.center().x() - area.diagonal().x * perUnit * 0.5;
    cornerY = page.printable.center().y() - area.diagonal().y * perUnit * 0.5;
  }
  else
  {
    settings->getPlotOrigin(cornerX, cornerY);
    cornerX += page.printable.x();
    cornerY += page.printable.y();
  }
  const double pixels = target.width() / page.width; // device pixels per millimetre
  Placement placed;
  placed.toDevice[0][0] = perUnit * pixels;
  placed.toDevice[0][3] = target.left() + (cornerX - area.minPoint().x * perUnit) * pixels;
  placed.toDevice[1][1] = -perUnit * pixels;
  placed.toDevice[1][3] = target.top() + (page.height - cornerY + area.minPoint().y * perUnit) * pixels;
  placed.toDevice[2][2] = perUnit * pixels;
  placed.clip = QRectF(target.left() + page.printable.x() * pixels,
                       target.top() + (page.height - page.printable.bottom()) * pixels,
                       page.printable.width() * pixels, page.printable.height() * pixels);
  // A window, the limits or a view plot nothing beyond them (extents hold
  // everything already).
  if (settings->plotType() != OdDbPlotSettings::kExtents && settings->plotType() != OdDbPlotSettings::kLayout)
  {
    const OdGePoint3d low = placed.toDevice * OdGePoint3d(area.minPoint().x, area.minPoint().y, 0.0);
    const OdGePoint3d high = placed.toDevice * OdGePoint3d(area.maxPoint().x, area.maxPoint().y, 0.0);
    placed.clip &= QRectF(QPointF(low.x, high.y), QPointF(high.x, low.y)).normalized();
  }
  return placed;
}

// The model's plot: its plot area at the plot scale, centred on the
// printable area or with its lower left corner at the plot origin (from the
// printable area's corner), clipped to the printable area.
void paintModel(QPainter& painter, OdDbDatabase* database, const OdDbLayout* layout, const OdDbPlotSettings* settings,
                const Page& page, const QRectF& target)
{
  const OdGeExtents2d area = modelPlotArea(database, layout, settings);
  if (!area.isValidExtents())
    return;
  const Placement placed = placeOnPage(settings, area, settings->plotCentered(), page, target);
  painter.save();
  painter.setClipRect(placed.clip);
  CKrDrawingPainter::PaintModelSpace(painter, database, placed.toDevice, Qt::white, true);
  painter.restore();
}
// A sheet's plot area in paper-space units: the extents of its block or
// the window; invalid for the layout itself (the paper at its scale).
OdGeExtents2d sheetPlotArea(const OdDbLayout* layout, const OdDbPlotSettings* settings)
{
  OdGeExtents2d area;
  if (settings->plotType() == OdDbPlotSettings::kWindow)
  {
    double window[4] = {0.0, 0.0, 0.0, 0.0};
    settings->getPlotWindowArea(window[0], window[1], window[2], window[3]);
    area.comparingSet(OdGePoint2d(window[0], window[1]), OdGePoint2d(window[2], window[3]));
  }
  else if (settings->plotType() == OdDbPlotSettings::kExtents)
  {
    // The entities of the sheet, without the sheet's own viewport (the paper).
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject());
    const OdDbObjectId paperViewport = layout->overallVportId();
    OdGeExtents3d extents;
    for (OdDbBlockTableRecordIteratorPtr it = block.isNull() ? OdDbBlockTableRecordIteratorPtr() : block->newIterator();
         !it.isNull() && !it->done(); it->step())
    {
      OdDbEntityPtr entity = it->objectId() == paperViewport ? OdDbEntityPtr() : OdDbEntity::cast(it->objectId().openObject());
      OdGeExtents3d one;
      if (!entity.isNull() && entity->visibility() == OdDb::kVisible && entity->getGeomExtents(one) == eOk &&
          one.isValidExtents())
        extents.addExt(one);
    }
    if (extents.isValidExtents())
      area.set(OdGePoint2d(extents.minPoint().x, extents.minPoint().y),
               OdGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
  }
  return hasSize(area) ? area : OdGeExtents2d();
}

// A sheet's plot area placed like the model's: at the plot scale (or
// fitted), centred or at the plot origin, clipped to the printable area.
bool paintSheetArea(QPainter& painter, OdDbDatabase* database, const OdDbObjectId& layoutId, const OdDbLayout* layout,
                    const OdDbPlotSettings* settings, const Page& page, const QRectF& target)
{
  const OdGeExtents2d area = sheetPlotArea(layout, settings);
  if (!area.isValidExtents())
    return false;
  const bool centred =
      settings->plotCentered() || (settings->useStandardScale() && settings->stdScaleType() == OdDbPlotSettings::kScaleToFit);
  const Placement placed = placeOnPage(settings, area, centred, page, target);
  painter.save();
  painter.setClipRect(placed.clip);
  CKrDrawingPainter::PaintLayout(painter, database, layoutId, placed.toDevice, Qt::white, true);
  painter.restore();
  return true;
}
} // namespace

bool KrPlotLayout(QPrinter& printer, OdDbDatabase* database, const OdDbObjectId& layoutId, QString* error,
                  const OdDbPlotSettings* replacing)
{
  OdDbLayoutPtr layout = layoutId.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(layoutId.openObject());
  if (!database || layout.isNull() || layoutId.database() != database)
  {
    fail(error, tr("The layout to plot is not in the drawing."));
    return false;
  }
  const OdDbPlotSettingsPtr settings = plotSettingsOf(layoutId, layout, replacing);
  const Page page = pageOf(settings.get());
  if (!(page.width > 0.0) || !(page.height > 0.0))
  {
    fail(error, tr("The layout has no paper size."));
    return false;
  }
  printer.setFullPage(true);
  const QPageSize pageSize(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  if (!printer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter)))
  {
    fail(error, tr("The printer does not take a page of %1 x %2 mm.").arg(page.width).arg(page.height));
    return false;
  }
  QPainter painter;
  if (!painter.begin(&printer))
  {
    fail(error, tr("The printer could not be started."));
    return false;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF target = printer.paperRect(QPrinter::DevicePixel);
  painter.fillRect(target, Qt::white);
  KrTurnPlotUpsideDown(painter, settings.get(), target);
  try
  {
    KrPaintPlotPage(painter, database, layoutId, settings.get(), target);
  }
  catch (const OdError& e)
  {
    painter.end();
    fail(error, tr("The layout could not be plotted: %1").arg(CKrString(e.description()).toQString()));
    return false;
  }
  if (!painter.end())
  {
    fail(error, tr("The plot could not be finished."));
    return false;
  }
  return true;
}

void KrPaintPlotPage(QPainter& painter, OdDbDatabase* database, const OdDbObjectId& layoutId,
                     const OdDbPlotSettings* settings, const QRectF& target)
{
  OdDbLayoutPtr layout = layoutId.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(layoutId.openObject());
  if (!database || !settings || layout.isNull())
    return;
  const Page page = pageOf(settings);
  if (!(page.width > 0.0) || !(page.height > 0.0))
    return;
  if (isModel(database, layout.get()))
    paintModel(painter, database, layout.get(), settings, page, target);
  else if (!paintSheetArea(painter, database, layoutId, layout.get(), settings, page, target))
    CKrDrawingPainter::PaintLayout(painter, database, layoutId, target, Qt::white, true);
}

void KrTurnPlotUpsideDown(QPainter& painter, const OdDbPlotSettings* settings, const QRectF& page)
{
  if (!settings || (int(settings->plotRotation()) & 2) == 0)
    return;
  painter.translate(page.center());
  painter.rotate(180.0);
  painter.translate(-page.center());
}

bool KrPlotLayoutToPdf(OdDbDatabase* database, const OdDbObjectId& layoutId, const QString& path, QString* error,
                       const OdDbPlotSettings* settings)
{
  if (path.isEmpty())
  {
    fail(error, tr("No file to plot to."));
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setResolution(600);
  if (!KrPlotLayout(printer, database, layoutId, error, settings))
    return false;
  const QFileInfo written(path);
  if (!written.exists() || written.size() == 0)
  {
    fail(error, tr("The file %1 could not be written.").arg(path));
    return false;
  }
  return true;
}

bool KrPlotToDevice(OdDbDatabase* database, const OdDbObjectId& layoutId, const OdDbPlotSettings* settings,
                    const QString& path, bool toFile, int copies, QString* error)
{
  const QString device = settings != nullptr ? CKrString(settings->getPlotCfgName()).toQString() : QString();
  if (!KrIsPrinterDevice(device))
    return KrPlotLayoutToPdf(database, layoutId, path, error, settings);
  QPrinter printer(QPrinterInfo::printerInfo(device), QPrinter::HighResolution);
  printer.setCopyCount(std::max(copies, 1));
  if (toFile)
  {
    if (path.isEmpty())
    {
      fail(error, tr("No file to plot to."));
      return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
  }
  return KrPlotLayout(printer, database, layoutId, error, settings);
}
