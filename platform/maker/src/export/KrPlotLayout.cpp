// The plot of a sheet through Qt's print support: a page of the sheet's
// paper with the sheet painted by the drawing painter.
#include <maker/KrDrawingPainter.h>
#include <maker/KrExport.h>

#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPlot", text); }

void fail(QString* error, const QString& reason)
{
  if (error)
    *error = reason;
}
} // namespace

bool KrPlotLayout(QPrinter& printer, OdDbDatabase* database, const OdDbObjectId& layoutId, QString* error)
{
  OdDbLayoutPtr layout = layoutId.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(layoutId.openObject());
  if (!database || layout.isNull() || layoutId.database() != database)
  {
    fail(error, tr("The layout to plot is not in the drawing."));
    return false;
  }
  // A layout without a paper size is plotted on the default paper.
  CKrPlPlotInfo info;
  OdArray<OdDbObjectId> layouts;
  layouts.append(layoutId);
  info.setLayouts(layouts);
  CKrPlPlotInfoValidator validator;
  validator.setMediaMatchingPolicy(2);
  const OdDbPlotSettingsPtr validated = validator.validate(info) == eOk ? info.validatedSettings() : OdDbPlotSettingsPtr();
  const OdDbPlotSettings* settings = validated.isNull() ? layout.get() : validated.get();
  double width = 0.0, height = 0.0;
  settings->getPlotPaperSize(width, height);
  const OdDbPlotSettings::PlotRotation rotation = settings->plotRotation();
  if (rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees)
    std::swap(width, height);
  if (!(width > 0.0) || !(height > 0.0))
  {
    fail(error, tr("The layout has no paper size."));
    return false;
  }
  printer.setFullPage(true);
  const QPageSize page(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  if (!printer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter)))
  {
    fail(error, tr("The printer does not take a page of %1 x %2 mm.").arg(width).arg(height));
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
  try
  {
    CKrDrawingPainter::PaintLayout(painter, database, layoutId, target, Qt::white);
  }
  catch (const OdError& e)
  {
    painter.end();
    fail(error, tr("The sheet could not be plotted: %1").arg(CKrString(e.description()).toQString()));
    return false;
  }
  if (!painter.end())
  {
    fail(error, tr("The plot could not be finished."));
    return false;
  }
  return true;
}

bool KrPlotLayoutToPdf(OdDbDatabase* database, const OdDbObjectId& layoutId, const QString& path, QString* error)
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
  if (!KrPlotLayout(printer, database, layoutId, error))
    return false;
  const QFileInfo written(path);
  if (!written.exists() || written.size() == 0)
  {
    fail(error, tr("The file %1 could not be written.").arg(path));
    return false;
  }
  return true;
}
