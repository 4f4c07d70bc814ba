// OdDbPlotSettingsValidator: the kit's validator takes the values as given.
#include <kit/DbPlotSettingsValidator.h>

#include <string>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbPlotSettingsValidator, OdRxObject, OdRxObjectImpl<OdDbPlotSettingsValidator>,
                             L"", L"")

namespace
{
// Offered by plotDeviceList and accepted, whatever its case, by canonicalMediaNameList as a device
// without media.
const wchar_t* const kNoDevice = L"None";
const wchar_t* const kPdfDevice = L"PDF";
// The order here is the order in which canonicalMediaNameList hands the names out. Words are
// joined by underscores, which getLocaleMediaName relies on to build the readable form.
const wchar_t* const kPdfMedia[] = {L"ISO_A4_(210.00_x_297.00_MM)",  L"ISO_A3_(297.00_x_420.00_MM)",
                                    L"ISO_A2_(420.00_x_594.00_MM)",  L"ISO_A1_(594.00_x_841.00_MM)",
                                    L"ISO_A0_(841.00_x_1189.00_MM)", L"Letter_(8.50_x_11.00_Inches)",
                                    L"Legal_(8.50_x_14.00_Inches)",  L"Tabloid_(11.00_x_17.00_Inches)"};

// Runs a change of the settings: eNullObjectPointer without settings, the
// code of a kit error it raises, eOk otherwise.
template <class F>
OdResult apply(OdDbPlotSettings* pSettings, F&& f)
{
  // The test comes before the call because the lambdas passed in dereference the pointer without a
  // check of their own.
  if (!pSettings)
    return eNullObjectPointer;
  try
  {
    f();
  }
  catch (const OdError& e)
  {
    // Other exception types pass through to the caller. Nothing is rolled back here, so a step of
    // f that finished before the throw keeps its effect.
    return e.code();
  }
  return eOk;
}
}

OdSmartPtr<OdDbPlotSettingsValidator> OdDbPlotSettingsValidator::createObject()
{
  return OdRxObjectImpl<OdDbPlotSettingsValidator>::createObject();
}

// Both changes run in one apply call, device first, so an error from the device call skips the
// media. An empty media name means that just the device is set.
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
  // The range test relies on the enumerators running without gaps from kInches to kPixels. It
  // precedes the pointer test in apply, so a bad unit with null settings gives eInvalidInput, not
  // eNullObjectPointer.
  if (units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels)
    return eInvalidInput;
  return apply(p, [&] { p->setPlotPaperUnits(units); });
}

OdResult OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* p, OdDbPlotSettings::PlotRotation rotation)
{
  // Both ends are valid rotations. As with the units, a bad value is reported ahead of null
  // settings.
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
  // Accepts kDisplay through kLayout inclusive. A value cast from a plain integer outside them is
  // refused before the settings are touched.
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
    // The flags word is read, changed in one bit and written back, so the other layout flags
    // survive. The casts are needed because | and & promote the 16-bit operands to int.
    const OdInt16 flags = p->plotLayoutFlags();
    const OdInt16 bit = OdDbPlotSettings::kZoomToPaperOnUpdate;
    p->setPlotLayoutFlags(zoom ? OdInt16(flags | bit) : OdInt16(flags & ~bit));
  });
}

// The devices the program plots to: none, and PDF with the papers it knows.
void OdDbPlotSettingsValidator::plotDeviceList(OdArray<OdString>& names)
{
  names.clear();
  names.push_back(OdString(kNoDevice));
  names.push_back(OdString(kPdfDevice));
}

OdResult OdDbPlotSettingsValidator::canonicalMediaNameList(OdDbPlotSettings* p, OdArray<OdString>& names)
{
  // Cleared before the pointer test, so a failing call leaves the caller an empty list rather than
  // old names.
  names.clear();
  if (!p)
    return eNullObjectPointer;
  const OdString device = p->getPlotCfgName();
  // Case is ignored, so a configuration named "pdf" gets the same media as "PDF".
  if (device.iCompare(kPdfDevice) == 0)
  {
    for (const wchar_t* media : kPdfMedia)
      names.push_back(OdString(media));
    return eOk;
  }
  // Having no device is a valid state: the list stays empty and the result is eOk. A device name
  // that is neither PDF nor one of the none forms gives eInvalidInput.
  return device.isEmpty() || device.iCompare(kNoDevice) == 0 || device.iCompare(L"none_device") == 0 ? eOk
                                                                                                      : eInvalidInput;
}

// The canonical name with blanks for its underscores.
OdString OdDbPlotSettingsValidator::getLocaleMediaName(OdDbPlotSettings*, const OdString& canonicalName)
{
  // Works on a copy, one character for one: "Letter_(8.50_x_11.00_Inches)" becomes "Letter (8.50 x
  // 11.00 Inches)". The name isn't looked up, so names outside the PDF table are converted too.
  std::wstring local = canonicalName.str();
  for (wchar_t& c : local)
    if (c == L'_')
      c = L' ';
  return OdString(local);
}

// No style sheets are offered, so names comes back empty whatever it held.
void OdDbPlotSettingsValidator::plotStyleSheetList(OdArray<OdString>& names) { names.clear(); }

// Nothing to do: the list methods build their results from constants at each call and keep no
// cache.
void OdDbPlotSettingsValidator::refreshLists(OdDbPlotSettings*) {}
OdDbPlotSettingsValidator2::~OdDbPlotSettingsValidator2() = default;
