// The print manager's papers, scales and print range, and the print of the
// current layout through the plot the PLOT command uses.
#include "omPrintManager_o.h"

#include "document/omDocument_o.h"
#include "base/omWrapperLinks.h"

#include <maker/KrExport.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/DbPlotSettingsValidator.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
OdString kitName(const QString& value) { return CKrString(value).toOdString(); }
QString apiName(const OdString& value) { return CKrString(value).toQString(); }

void appendAll(QList<QString*>* list, const QStringList& names)
{
  for (const QString& name : names)
    list->append(new QString(name));
}
} // namespace

int omPrintManager_o::AvailablePaperSizes(QList<QString*>* list)
{
  if (list == nullptr)
    return 0;
  list->clear();
  appendAll(list, KrPlotMediaNames(device()));
  return 1;
}

int omPrintManager_o::AvailablePaperSizesInLocale(QList<QString*>* list)
{
  if (list == nullptr)
    return 0;
  appendAll(list, KrPlotMediaNames(device()));
  return 1;
}

int omPrintManager_o::PaperSizeInLocale(const QString& canonical, QString* name)
{
  if (name == nullptr || !KrPlotMediaNames(device()).contains(canonical))
    return 0;
  *name = KrPlotLocaleMediaName(canonical);
  return 1;
}

int omPrintManager_o::GetAvailablePrinters(QList<QString*>* list)
{
  if (list == nullptr)
    return 0;
  appendAll(list, KrPlotDeviceNames());
  return list->isEmpty() ? 0 : 1;
}

int omPrintManager_o::get_PaperSize(QString* name)
{
  if (name == nullptr)
    return 0;
  *name = apiName(m_settings->getCanonicalMediaName());
  return 1;
}

int omPrintManager_o::put_PaperSize(const QString& name)
{
  try
  {
    omPrintValidator()->setCanonicalMediaName(m_settings.get(), kitName(name));
  }
  catch (const OdError&)
  {
    return 0;
  }
  return apiName(m_settings->getCanonicalMediaName()) == name ? 1 : 0;
}

int omPrintManager_o::GetUserScaleValue(double* first, double* second)
{
  if (first == nullptr || second == nullptr)
    return 0;
  double numerator = 0.0, denominator = 0.0;
  m_settings->getCustomPrintScale(numerator, denominator);
  *second = numerator, *first = denominator;
  return 1;
}

int omPrintManager_o::SetUserScaleValue(double first, double second)
{
  if (!std::isfinite(first) || !std::isfinite(second))
    return 0;
  OdDbPlotSettingsValidator* check = omPrintValidator();
  check->setUseStandardScale(m_settings.get(), false);
  return check->setCustomPrintScale(m_settings.get(), second, first) == eOk ? 1 : 0;
}

int omPrintManager_o::GetStandardScale(omStandardPrintScale_e* type, double* value)
{
  if (type == nullptr || value == nullptr)
    return 0;
  *type = static_cast<omStandardPrintScale_e>(m_settings->stdScaleType());
  m_settings->getStdScale(*value);
  return 1;
}

// A type outside the kit's standard scales is refused.
int omPrintManager_o::SetStandardScale(omStandardPrintScale_e type)
{
  const int value = static_cast<int>(type);
  if (value < OdDbPlotSettings::kScaleToFit || value > OdDbPlotSettings::k1000_1)
    return 0;
  OdDbPlotSettingsValidator* check = omPrintValidator();
  check->setUseStandardScale(m_settings.get(), true);
  return check->setStdScaleType(m_settings.get(), static_cast<OdDbPlotSettings::StdScaleType>(value)) == eOk ? 1 : 0;
}

// Ranges 1 extents, 2 limits (the layout for a sheet), 3 display, 4 a named
// view, 5 a window; any other range is refused and changes nothing.
int omPrintManager_o::SetPrintRange(omPrintRange_e range, const QString& view, bool flag, double x1, double y1,
                                    double x2, double y2)
{
  const int value = static_cast<int>(range);
  if (value < 1 || value > 5 || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return 0;
  static const OdDbPlotSettings::PlotType kTypes[] = {OdDbPlotSettings::kExtents, OdDbPlotSettings::kLimits,
                                                      OdDbPlotSettings::kDisplay, OdDbPlotSettings::kView,
                                                      OdDbPlotSettings::kWindow};
  OdDbPlotSettings::PlotType type = kTypes[value - 1];
  if (value == 2 && !m_settings->modelType())
    type = OdDbPlotSettings::kLayout;
  OdDbPlotSettingsValidator* check = omPrintValidator();
  m_rangeFlag = flag;
  if (check->setPlotType(m_settings.get(), type) != eOk)
    return 0;
  if (value == 4)
    check->setPlotViewName(m_settings.get(), kitName(view));
  return check->setPlotWindowArea(m_settings.get(), x1, y1, x2, y2) == eOk ? 1 : 0;
}

int omPrintManager_o::GetPrintRange(omPrintRange_e* range, QString* view, bool* flag, double* x1, double* y1,
                                    double* x2, double* y2)
{
  if (range == nullptr || view == nullptr || flag == nullptr || x1 == nullptr || y1 == nullptr || x2 == nullptr ||
      y2 == nullptr)
    return 0;
  static const int kRanges[] = {3, 1, 2, 4, 5, 2};
  const int type = static_cast<int>(m_settings->plotType());
  if (type >= 0 && type <= 5)
    *range = static_cast<omPrintRange_e>(kRanges[type]);
  *flag = m_rangeFlag;
  *view = apiName(m_settings->getPlotViewName());
  m_settings->getPlotWindowArea(*x1, *y1, *x2, *y2);
  return 1;
}

// The print manager's settings onto a copy of the layout's: device and
// paper, flags, scale, styles, area, origin, and the rotation of the
// orientation for the paper.
void omPrintManager_o::transferTo(OdDbPlotSettings* copy, const OdDbLayout& layout)
{
  OdDbPlotSettingsValidator* check = omPrintValidator();
  const QString name = device().isEmpty() ? QStringLiteral("PDF") : device();
  check->setPlotCfgName(copy, kitName(name));
  copy->setPlotHidden(m_settings->plotHidden());
  if (!KrApplyPlotMedia(copy, name, apiName(m_settings->getCanonicalMediaName())))
    KrApplyPlotMedia(copy, name, KrPlotMediaNames(name).value(0));
  copy->setPlotViewportBorders(m_settings->plotViewportBorders());
  check->setPlotCentered(copy, m_settings->plotCentered());
  copy->setDrawViewportsFirst(m_settings->drawViewportsFirst());
  copy->setShadePlotResLevel(m_settings->shadePlotResLevel());
  if (m_settings->shadePlotResLevel() > 4)
    copy->setShadePlotCustomDPI(m_settings->shadePlotCustomDPI());
  copy->setScaleLineweights(layout.getLayoutName() == L"Model" ? false : m_settings->scaleLineweights());
  if (m_scaleToFit || m_settings->useStandardScale())
  {
    check->setUseStandardScale(copy, true);
    check->setStdScaleType(copy, m_scaleToFit ? OdDbPlotSettings::kScaleToFit : m_settings->stdScaleType());
  }
  else
  {
    double numerator = 1.0, denominator = 1.0;
    m_settings->getCustomPrintScale(numerator, denominator);
    check->setUseStandardScale(copy, false);
    check->setCustomPrintScale(copy, numerator, denominator);
  }
  copy->setPlotPlotStyles(m_settings->plotPlotStyles());
  check->setCurrentStyleSheet(copy, m_settings->getCurrentStyleSheet());
  copy->setPrintLineweights(m_settings->printLineweights());
  copy->setShadePlot(m_settings->shadePlot());
  check->setPlotType(copy, m_settings->plotType());
  check->setPlotViewName(copy, m_settings->getPlotViewName());
  double window[4];
  m_settings->getPlotWindowArea(window[0], window[1], window[2], window[3]);
  check->setPlotWindowArea(copy, std::min(window[0], window[2]), std::min(window[1], window[3]),
                           std::max(window[0], window[2]), std::max(window[1], window[3]));
  double x = 0.0, y = 0.0;
  m_settings->getPlotOrigin(x, y);
  check->setPlotOrigin(copy, x, y);
  double width = 0.0, height = 0.0;
  copy->getPlotPaperSize(width, height);
  const int rule = (height > width ? 4 : 0) + (m_orientation == 1 ? 2 : 0) + (m_inverse ? 1 : 0);
  check->setPlotRotation(copy, static_cast<OdDbPlotSettings::PlotRotation>(m_rotations[rule]));
}

// The current layout of the active document with these settings; the
// layouts of the drawing keep theirs. A file name ending in ".plt" sends a
// printer's plot to that file for this call only. The answer is the plot's.
int omPrintManager_o::PrintOut(long copies, const QString& fileName)
{
  if (getOmParent() == nullptr || getOmParent() != omWrapperLinks::application())
    return 0;
  omDocument_o* document = dynamic_cast<omDocument_o*>(omWrapperLinks::activeDocument());
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  if (database == nullptr || m_settings.isNull())
    return 0;
  const OdDbObjectId layoutId = database->currentLayoutId();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  if (layout.isNull())
    return 0;
  OdDbPlotSettingsPtr copy = OdDbPlotSettings::createObject();
  try
  {
    KrCopyPlotSettings(layout.get(), copy.get());
    copy->setModelType(layout->modelType());
    transferTo(copy.get(), *layout);
  }
  catch (const OdError&)
  {
    return 0;
  }
  layout.release();
  if (copies == 0)
    return 1;
  const bool toFile = fileName.endsWith(QLatin1String(".plt"), Qt::CaseInsensitive);
  QString error;
  return KrPlotToDevice(database, layoutId, copy.get(), fileName, toFile, static_cast<int>(copies), &error) ? 1 : 0;
}
