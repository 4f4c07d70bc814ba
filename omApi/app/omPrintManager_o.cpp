#include "omPrintManager_o.h"

#include "document/omDocument_o.h"

#include <maker/KrExport.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/DbPlotSettingsValidator.h>
#include <kit/OdError.h>

#include <cmath>

OdDbPlotSettingsValidator* omPrintValidator()
{
  CKrSystemServices* hub = GetKrSystemServices();
  OdDbHostAppServices* services = hub != nullptr ? hub->GetHostAppServices() : nullptr;
  if (OdDbPlotSettingsValidator* host = services != nullptr ? services->plotSettingsValidator() : nullptr)
    return host;
  static OdSmartPtr<OdDbPlotSettingsValidator> own = OdDbPlotSettingsValidator::createObject();
  return own.get();
}

namespace
{
OdDbPlotSettingsValidator* validator() { return omPrintValidator(); }

QString text(const OdString& value) { return CKrString(value).toQString(); }
OdString kitText(const QString& value) { return CKrString(value).toOdString(); }

QString recentPrinter()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub != nullptr ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile != nullptr ? profile->GetPreferences() : nullptr;
  CKrPreferencesOutput* output = preferences != nullptr ? preferences->Output() : nullptr;
  return output != nullptr ? output->GetRecentPrinterName().toQString() : QString();
}
} // namespace

omPrintManager_o::omPrintManager_o(omObject* application) : m_settings(OdDbPlotSettings::createObject())
{
  setOmParent(application);
  setOmType(static_cast<omObjectType_e>(11));
  const QString printer = recentPrinter();
  if (!printer.isEmpty() && KrPlotDeviceNames().contains(printer))
    validator()->setPlotCfgName(m_settings.get(), kitText(printer));
}

QString omPrintManager_o::device() const { return text(m_settings->getPlotCfgName()); }

int omPrintManager_o::IsSame(omPrintManager* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omPrintManager_o::get_Printer(QString* name)
{
  if (name == nullptr || device().isEmpty())
    return 0;
  *name = device();
  return 1;
}

// A device the program does not have is refused.
int omPrintManager_o::put_Printer(const QString& name)
{
  if (!KrPlotDeviceNames().contains(name))
    return 0;
  if (device() != name)
    validator()->setPlotCfgName(m_settings.get(), kitText(name));
  return 1;
}

int omPrintManager_o::GetPaperSize(double* height, double* width)
{
  if (height == nullptr || width == nullptr)
    return 0;
  *height = *width = 0.0;
  KrPaper paper;
  if (!KrPlotMediaGeometry(device(), text(m_settings->getCanonicalMediaName()), paper))
    return 0;
  const bool turned = (int(m_settings->plotRotation()) & 1) != 0;
  *height = turned ? paper.width : paper.height;
  *width = turned ? paper.height : paper.width;
  return 1;
}

int omPrintManager_o::SetClosestValidPaperSize(double height, double width)
{
  const QString media = KrClosestPlotMedia(device(), width, height);
  if (media.isEmpty() || !std::isfinite(height) || !std::isfinite(width))
    return 0;
  return validator()->setCanonicalMediaName(m_settings.get(), kitText(media)) == eOk ? 1 : 0;
}

int omPrintManager_o::get_ScaleToFit(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_scaleToFit;
  return 1;
}

int omPrintManager_o::put_ScaleToFit(bool fit)
{
  m_scaleToFit = fit;
  return 1;
}

template <class Read>
int omPrintManager_o::getFlag(bool* out, Read read)
{
  if (out == nullptr)
    return 0;
  *out = false;
  if (m_settings.isNull())
    return 0;
  *out = read(m_settings.get());
  return 1;
}

template <class Write>
int omPrintManager_o::setFlag(Write write)
{
  if (m_settings.isNull())
    return 0;
  try
  {
    return write(m_settings.get()) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omPrintManager_o::get_UserScale(bool* out)
{
  return getFlag(out, [](OdDbPlotSettings* s) { return !s->useStandardScale(); });
}
int omPrintManager_o::put_UserScale(bool user)
{
  return setFlag([&](OdDbPlotSettings* s) { return validator()->setUseStandardScale(s, !user), true; });
}
int omPrintManager_o::get_ScaleLineWeight(bool* out)
{
  return getFlag(out, [](OdDbPlotSettings* s) { return s->scaleLineweights(); });
}
int omPrintManager_o::put_ScaleLineWeight(bool scale)
{
  return setFlag([&](OdDbPlotSettings* s) {
    if (scale && s->modelType())
      return false;
    s->setScaleLineweights(scale);
    return true;
  });
}

int omPrintManager_o::GetPrintMargins(double* top, double* bottom, double* left, double* right)
{
  if (top == nullptr || bottom == nullptr || left == nullptr || right == nullptr)
    return 0;
  *top = *bottom = *left = *right = 0.0;
  KrPaper paper;
  if (!KrPlotMediaGeometry(device(), text(m_settings->getCanonicalMediaName()), paper))
    return 0;
  *top = paper.top, *bottom = paper.bottom, *left = paper.left, *right = paper.right;
  return 1;
}

int omPrintManager_o::SetPrintMargins(double top, double bottom, double left, double right)
{
  KrPaper paper;
  const QString media = text(m_settings->getCanonicalMediaName());
  if (!(top >= 0.0) || !(bottom >= 0.0) || !(left >= 0.0) || !(right >= 0.0) ||
      !KrPlotMediaGeometry(device(), media, paper) || !(paper.height > top + bottom) ||
      !(paper.width > left + right))
    return 0;
  return KrSetPlotMediaMargins(device(), media, left, bottom, right, top) ? 1 : 0;
}

int omPrintManager_o::get_StyleTable(QString* name)
{
  if (name == nullptr)
    return 0;
  *name = m_settings->plotPlotStyles() ? text(m_settings->getCurrentStyleSheet()) : QString();
  return 1;
}

int omPrintManager_o::put_StyleTable(const QString& name)
{
  validator()->setCurrentStyleSheet(m_settings.get(), kitText(name));
  return 1;
}

namespace
{
// Display styles 0 as displayed, 1 hidden, 2 rendered, 3 wireframe and the kit's shade plot types.
const int kShadeOfStyle[] = {0, 2, 3, 1};
} // namespace

int omPrintManager_o::get_ViewDisplayStyle(omViewDisplayStyle_e* out)
{
  if (out == nullptr)
    return 0;
  *out = static_cast<omViewDisplayStyle_e>(0);
  for (int style = 0; style < 4; ++style)
    if (kShadeOfStyle[style] == static_cast<int>(m_settings->shadePlot()))
    {
      *out = static_cast<omViewDisplayStyle_e>(style);
      return 1;
    }
  return 0;
}

int omPrintManager_o::put_ViewDisplayStyle(omViewDisplayStyle_e style)
{
  const int value = static_cast<int>(style);
  if (value < 0 || value > 3)
    return 0;
  return setFlag([&](OdDbPlotSettings* s) {
    s->setShadePlot(static_cast<OdDbPlotSettings::ShadePlotType>(kShadeOfStyle[value]));
    return true;
  });
}

int omPrintManager_o::get_Quality(long* out)
{
  if (out == nullptr)
    return 0;
  const int level = m_settings->shadePlotResLevel();
  *out = level == OdDbPlotSettings::kCustom ? m_settings->shadePlotCustomDPI() : level;
  return 1;
}

// 0 to 4 are the levels; above them a resolution of its own (300 at least).
int omPrintManager_o::put_Quality(long quality)
{
  if (quality < 0)
    return 0;
  if (quality <= 4)
    m_settings->setShadePlotResLevel(OdInt16(quality));
  else
  {
    m_settings->setShadePlotResLevel(OdDbPlotSettings::kCustom);
    m_settings->setShadePlotCustomDPI(OdInt16(quality < 100 ? 300 : std::min(quality, 32767L)));
  }
  return 1;
}

int omPrintManager_o::get_Orientation(omPrintOrientation_e* out)
{
  if (out == nullptr)
    return 0;
  *out = static_cast<omPrintOrientation_e>(m_orientation);
  return 1;
}

int omPrintManager_o::put_Orientation(omPrintOrientation_e orientation)
{
  m_orientation = static_cast<int>(orientation);
  return 1;
}

int omPrintManager_o::get_PrintOnCenter(bool* out)
{
  return getFlag(out, [](OdDbPlotSettings* s) { return s->plotCentered(); });
}
int omPrintManager_o::put_PrintOnCenter(bool centre)
{
  validator()->setPlotCentered(m_settings.get(), centre);
  return 1;
}

int omPrintManager_o::GetPrintOffset(double* x, double* y)
{
  if (x == nullptr || y == nullptr)
    return 0;
  m_settings->getPlotOrigin(*x, *y);
  return 1;
}

int omPrintManager_o::SetPrintOffset(double x, double y)
{
  if (!std::isfinite(x) || !std::isfinite(y))
    return 0;
  validator()->setPlotOrigin(m_settings.get(), x, y);
  return 1;
}

int omPrintManager_o::get_PrintInverse(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_inverse;
  return 1;
}

int omPrintManager_o::put_PrintInverse(bool inverse)
{
  m_inverse = inverse;
  return 1;
}

#define PM_FLAG(Getter, Setter, read, write)                                                       \
  int omPrintManager_o::Getter(bool* out)                                                        \
  {                                                                                              \
    return getFlag(out, [](OdDbPlotSettings* s) { return s->read(); });                          \
  }                                                                                              \
  int omPrintManager_o::Setter(bool value)                                                       \
  {                                                                                              \
    return setFlag([&](OdDbPlotSettings* s) { return s->write(value), true; });                  \
  }
PM_FLAG(get_HideGeometryOnSheet, put_HideGeometryOnSheet, plotHidden, setPlotHidden)
PM_FLAG(get_PrintInBackground, put_PrintInBackground, plotViewportBorders, setPlotViewportBorders)
PM_FLAG(get_PrintSheetLast, put_PrintSheetLast, drawViewportsFirst, setDrawViewportsFirst)
PM_FLAG(get_UseAssignedLineWeight, put_UseAssignedLineWeight, printLineweights, setPrintLineweights)
PM_FLAG(get_UseAssignedPrintStyle, put_UseAssignedPrintStyle, plotPlotStyles, setPlotPlotStyles)
