// Plot settings copies, unit conversions and the validation of plot information.
#include <maker/KrExport.h>

#include <kit/DbDatabase.h>
#include <kit/DbPlotSettings.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
const double kMillimetresPerInch = 25.4;
// ISO A4 in millimetres, portrait.
const double kA4Width = 210.0, kA4Height = 297.0;
// US Letter in millimetres, portrait.
const double kLetterWidth = 215.9, kLetterHeight = 279.4;

// Inches of one unit.
double inchesOf(int unit, double resolution)
{
  // A pixel is 1/resolution inch, 1/600 at 600 dpi. Zero marks a unit, or a pixel without a
  // positive resolution, that cannot be converted.
  switch (unit)
  {
  case OdDbPlotSettings::kInches:
    return 1.0;
  case OdDbPlotSettings::kMillimeters:
    return 1.0 / kMillimetresPerInch;
  case OdDbPlotSettings::kPixels:
    return resolution > 0.0 ? 1.0 / resolution : 0.0;
  default:
    return 0.0;
  }
}
} // namespace

void KrCopyPlotSettings(const OdDbPlotSettings* from, OdDbPlotSettings* to) { odDbCopyPlotValues(from, to); }

QRectF CKrExportSettings::ConvertUnits(const QRectF& rect, int fromUnit, int toUnit, double xResolution,
                                       double yResolution)
{
  // Equal units return at once, so even an unknown unit or a missing resolution passes here.
  if (fromUnit == toUnit)
    return rect;
  const double fromX = inchesOf(fromUnit, xResolution), fromY = inchesOf(fromUnit, yResolution);
  const double toX = inchesOf(toUnit, xResolution), toY = inchesOf(toUnit, yResolution);
  // Keeps the divisions below from dividing by zero; the caller gets a null rectangle.
  if (fromX <= 0.0 || fromY <= 0.0 || toX <= 0.0 || toY <= 0.0)
    return QRectF();
  // From millimetres to pixels at 600 dpi the factor is 600 / 25.4, about 23.62, so a width of 210
  // becomes about 4961. Position and size are both scaled.
  const double fx = fromX / toX, fy = fromY / toY;
  return QRectF(rect.x() * fx, rect.y() * fy, rect.width() * fx, rect.height() * fy);
}

OdResult CKrPlPlotInfoValidator::validate(CKrPlPlotInfo& info) const
{
  // Dropped first, so a failed validation does not leave the result of an earlier one.
  info.m_validated.release();
  if (info.layouts().empty())
    return eInvalidInput;
  const OdDbPlotSettings* source = nullptr;
  // Declared out here because source may point into it and is read until the copy is made.
  OdDbLayoutPtr layout;
  for (const OdDbPlotSettingsPtr& settings : info.overrideSettingsArray())
    if (!settings.isNull())
    {
      // The first override that is not null wins; later ones are ignored.
      source = settings.get();
      break;
    }
  if (!source)
  {
    layout = OdDbLayout::cast(info.layouts().first().openObject());
    if (layout.isNull())
      return eInvalidInput;
    source = layout.get();
  }
  // The defaults below go into a new object, so neither the override nor the layout is altered.
  OdDbPlotSettingsPtr validated = OdDbPlotSettings::createObject();
  if (validated.isNull())
    return eNullObjectPointer;
  KrCopyPlotSettings(source, validated.get());
  validated->setModelType(source->modelType());
  double width = 0.0, height = 0.0;
  validated->getPlotPaperSize(width, height);
  // An infinite size would pass the test against zero, hence isfinite; NaN already fails the
  // comparison.
  const bool sized = width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height);
  if (!sized)
  {
    // Under this policy a missing size is an error; other policies get the default paper.
    if (m_policy == kMatchDisabled)
      return eInvalidInput;
    // The default paper: Letter for a drawing in imperial units, else ISO A4.
    const OdDbObjectId firstLayout = info.layouts().first();
    // The first layout's drawing decides even when the settings came from an override. Without a
    // database the paper is A4.
    const OdDbDatabase* database = firstLayout.database();
    const bool imperial = database && database->getMEASUREMENT() == OdDb::kEnglish;
    validated->setPlotPaperSize(imperial ? kLetterWidth : kA4Width, imperial ? kLetterHeight : kA4Height);
    validated->setPlotPaperMargins(0.0, 0.0, 0.0, 0.0);
    validated->setCanonicalMediaName(OdString(imperial ? L"Letter_(8.50_x_11.00_Inches)" : L"ISO_A4_(210.00_x_297.00_MM)"));
    // A model never set up for plotting shows all of itself, fitted and centred.
    if (validated->modelType())
    {
      // Replaces the plot type, scale and origin copied from the source; a sheet keeps its own.
      validated->setPlotType(OdDbPlotSettings::kExtents);
      validated->setUseStandardScale(true);
      validated->setStdScaleType(OdDbPlotSettings::kScaleToFit);
      validated->setPlotCentered(true);
      validated->setPlotOrigin(0.0, 0.0);
    }
  }
  info.m_validated = validated;
  return eOk;
}
