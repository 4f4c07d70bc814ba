// OdDbPlotSettingsValidator: the kit's validator takes the values as given.
#include <kit/DbPlotSettingsValidator.h>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbPlotSettingsValidator, OdRxObject, OdRxObjectImpl<OdDbPlotSettingsValidator>,
                             L"", L"")

namespace
{
// Runs a change of the settings: eNullObjectPointer without settings, the
// code of a kit error it raises, eOk otherwise.
template <class F>
OdResult apply(OdDbPlotSettings* pSettings, F&& f)
{
  if (!pSettings)
    return eNullObjectPointer;
  try
  {
    f();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}
}

OdSmartPtr<OdDbPlotSettingsValidator> OdDbPlotSettingsValidator::createObject()
{
  return OdRxObjectImpl<OdDbPlotSettingsValidator>::createObject();
}

OdResult OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* p, const OdString& device, const OdString& media)
{
  return apply(p, [&] {
    p->setPlotCfgName(device);
    if (!media.isEmpty())
      p->setCanonicalMediaName(media);
  });
}

OdResult OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* p, const OdString& media)
{
  return apply(p, [&] { p->setCanonicalMediaName(media); });
}

OdResult OdDbPlotSettingsValidator::setPlotOrigin(OdDbPlotSettings* p, double x, double y)
{
  return apply(p, [&] { p->setPlotOrigin(x, y); });
}

OdResult OdDbPlotSettingsValidator::setPlotPaperUnits(OdDbPlotSettings* p, OdDbPlotSettings::PlotPaperUnits units)
{
  if (units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels)
    return eInvalidInput;
  return apply(p, [&] { p->setPlotPaperUnits(units); });
}

OdResult OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* p, OdDbPlotSettings::PlotRotation rotation)
{
  if (rotation < OdDbPlotSettings::k0degrees || rotation > OdDbPlotSettings::k270degrees)
    return eInvalidInput;
  return apply(p, [&] { p->setPlotRotation(rotation); });
}

OdResult OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* p, bool centered)
{
  return apply(p, [&] { p->setPlotCentered(centered); });
}

OdResult OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* p, OdDbPlotSettings::PlotType type)
{
  if (type < OdDbPlotSettings::kDisplay || type > OdDbPlotSettings::kLayout)
    return eInvalidInput;
  return apply(p, [&] { p->setPlotType(type); });
}

OdResult OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* p, double xmin, double ymin, double xmax,
                                                      double ymax)
{
  return apply(p, [&] { p->setPlotWindowArea(xmin, ymin, xmax, ymax); });
}

OdResult OdDbPlotSettingsValidator::setPlotViewName(OdDbPlotSettings* p, const OdString& viewName)
{
  return apply(p, [&] { p->setPlotViewName(viewName); });
}

OdResult OdDbPlotSettingsValidator::setUseStandardScale(OdDbPlotSettings* p, bool useStandard)
{
  return apply(p, [&] { p->setUseStandardScale(useStandard); });
}

OdResult OdDbPlotSettingsValidator::setCustomPrintScale(OdDbPlotSettings* p, double numerator, double denominator)
{
  return apply(p, [&] { p->setCustomPrintScale(numerator, denominator); });
}

OdResult OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* p, const OdString& name)
{
  return apply(p, [&] { p->setCurrentStyleSheet(name); });
}

OdResult OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* p, OdDbPlotSettings::StdScaleType type)
{
  return apply(p, [&] { p->setStdScaleType(type); });
}

OdResult OdDbPlotSettingsValidator::setZoomToPaperOnUpdate(OdDbPlotSettings* p, bool zoom)
{
  return apply(p, [&] {
    const OdInt16 flags = p->plotLayoutFlags();
    const OdInt16 bit = OdDbPlotSettings::kZoomToPaperOnUpdate;
    p->setPlotLayoutFlags(zoom ? OdInt16(flags | bit) : OdInt16(flags & ~bit));
  });
}

void OdDbPlotSettingsValidator::plotDeviceList(OdArray<OdString>& names) { names.clear(); }

OdResult OdDbPlotSettingsValidator::canonicalMediaNameList(OdDbPlotSettings* p, OdArray<OdString>& names)
{
  names.clear();
  return p ? eOk : eNullObjectPointer;
}

OdString OdDbPlotSettingsValidator::getLocaleMediaName(OdDbPlotSettings*, const OdString& canonicalName)
{
  return canonicalName;
}

void OdDbPlotSettingsValidator::plotStyleSheetList(OdArray<OdString>& names) { names.clear(); }

void OdDbPlotSettingsValidator::refreshLists(OdDbPlotSettings*) {}
OdDbPlotSettingsValidator2::~OdDbPlotSettingsValidator2() = default;
