// The plot devices and their papers: "None" and "PDF" take the standard
// papers; a printer of the machine takes the page sizes its driver reports.
#include <maker/KrExport.h>

#include <kernel/KrString.h>

#include <kit/DbPlotSettings.h>

#include <QPageSize>
#include <QPrinterInfo>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace
{
// A paper under its canonical media name, upright, with its size in millimetres whatever unit the
// name shows: Letter is 8.50 x 25.4 = 215.9 wide.
struct StandardPaper
{
  const char* media;
  double width, height;
};
const StandardPaper kStandard[] = {
    {"ISO_A4_(210.00_x_297.00_MM)", 210.0, 297.0},     {"ISO_A3_(297.00_x_420.00_MM)", 297.0, 420.0},
    {"ISO_A2_(420.00_x_594.00_MM)", 420.0, 594.0},     {"ISO_A1_(594.00_x_841.00_MM)", 594.0, 841.0},
    {"ISO_A0_(841.00_x_1189.00_MM)", 841.0, 1189.0},   {"Letter_(8.50_x_11.00_Inches)", 215.9, 279.4},
    {"Legal_(8.50_x_14.00_Inches)", 215.9, 355.6},     {"Tabloid_(11.00_x_17.00_Inches)", 279.4, 431.8},
};

// Margins set by add-ins, by device and paper.
std::map<std::pair<QString, QString>, KrPaper>& marginsSet()
{
  // Built on the first call and kept in memory until the program ends, so margins set through one
  // function are seen by the others.
  static std::map<std::pair<QString, QString>, KrPaper> margins;
  return margins;
}

// A printer's page size under a canonical name of its size.
QString canonicalOf(const QPageSize& size)
{
  // The rounding to two decimals is part of the name. paperOf finds a size again by building this
  // same text, so a change of format here makes names already stored in settings unknown.
  const QSizeF mm = size.size(QPageSize::Millimeter);
  return QStringLiteral("%1_(%2_x_%3_MM)")
      .arg(size.key())
      .arg(mm.width(), 0, 'f', 2)
      .arg(mm.height(), 0, 'f', 2);
}

// Fills in width and height only and leaves the margins as they are. When the paper is not found,
// the caller's paper stays untouched.
bool paperOf(const QString& device, const QString& media, KrPaper& paper)
{
  // A name that is no installed printer, such as a printer since removed, falls back to the
  // standard papers.
  if (!KrIsPrinterDevice(device))
  {
    for (const StandardPaper& standard : kStandard)
      if (media == QLatin1String(standard.media))
      {
        paper.width = standard.width, paper.height = standard.height;
        return true;
      }
    return false;
  }
  for (const QPageSize& size : QPrinterInfo::printerInfo(device).supportedPageSizes())
    if (canonicalOf(size) == media)
    {
      const QSizeF mm = size.size(QPageSize::Millimeter);
      paper.width = mm.width(), paper.height = mm.height();
      return true;
    }
  return false;
}
} // namespace

QStringList KrPlotDeviceNames()
{
  QStringList names{QStringLiteral("None"), QStringLiteral("PDF")};
  names << QPrinterInfo::availablePrinterNames();
  return names;
}

bool KrIsPrinterDevice(const QString& device)
{
  // The two built-in names are ruled out first, so a system printer that bears one of them still
  // counts as built in.
  return device != QLatin1String("None") && device != QLatin1String("PDF") &&
         QPrinterInfo::availablePrinterNames().contains(device);
}

QStringList KrPlotMediaNames(const QString& device)
{
  QStringList names;
  if (!KrIsPrinterDevice(device))
  {
    for (const StandardPaper& standard : kStandard)
      names << QLatin1String(standard.media);
    return names;
  }
  // The names come from canonicalOf, so each can be handed back to KrPlotMediaGeometry for the
  // same device.
  for (const QPageSize& size : QPrinterInfo::printerInfo(device).supportedPageSizes())
    names << canonicalOf(size);
  return names;
}

QString KrPlotLocaleMediaName(const QString& canonical)
{
  // Works on a copy: "ISO_A4_(210.00_x_297.00_MM)" reads "ISO A4 (210.00 x 297.00 MM)".
  QString name = canonical;
  return name.replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool KrPlotMediaGeometry(const QString& device, const QString& media, KrPaper& paper)
{
  // Looked up into a local, so the caller's paper changes only on success.
  KrPaper found;
  if (!paperOf(device, media, found))
    return false;
  // Only the margins come from the stored entry; the size is the one just looked up.
  const auto margins = marginsSet().find({device, media});
  if (margins != marginsSet().end())
    found.left = margins->second.left, found.bottom = margins->second.bottom, found.right = margins->second.right,
    found.top = margins->second.top;
  paper = found;
  return true;
}

bool KrSetPlotMediaMargins(const QString& device, const QString& media, double left, double bottom, double right,
                           double top)
{
  KrPaper paper;
  if (!paperOf(device, media, paper))
    return false;
  paper.left = left, paper.bottom = bottom, paper.right = right, paper.top = top;
  // Replaces margins set earlier for the same device and paper.
  marginsSet()[{device, media}] = paper;
  return true;
}

QString KrClosestPlotMedia(const QString& device, double width, double height)
{
  QString best;
  double bestDistance = std::numeric_limits<double>::max();
  for (const QString& media : KrPlotMediaNames(device))
  {
    KrPaper paper;
    if (!paperOf(device, media, paper))
      continue;
    // The distance between the two sizes, taken both ways round. For a wanted 297 x 210, A4 is
    // about 123 away upright but 0 turned, so it wins.
    const double upright = std::hypot(paper.width - width, paper.height - height);
    const double turned = std::hypot(paper.height - width, paper.width - height);
    // The strict comparison keeps the first of equally close papers. The result stays empty if no
    // paper is found.
    if (std::min(upright, turned) < bestDistance)
      bestDistance = std::min(upright, turned), best = media;
  }
  return best;
}

bool KrApplyPlotMedia(OdDbPlotSettings* settings, const QString& device, const QString& media)
{
  KrPaper paper;
  // Both checks come before the first setter, so a failure leaves the settings unchanged.
  if (settings == nullptr || !KrPlotMediaGeometry(device, media, paper))
    return false;
  settings->setCanonicalMediaName(CKrString(media).toOdString());
  settings->setPlotPaperSize(paper.width, paper.height);
  settings->setPlotPaperMargins(paper.left, paper.bottom, paper.right, paper.top);
  return true;
}
