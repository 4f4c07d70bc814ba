// The plot settings validator: the one way hosts change plot settings, so
// that a host that knows its plot devices can check and complete each value.
// The kit's validator knows no devices: it takes every value as given (and
// checks only what the settings themselves check).
#pragma once

#include <kit/DbPlotSettings.h>
#include <kit/OdArray.h>

class KIT_EXPORT OdDbPlotSettingsValidator : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbPlotSettingsValidator);

public:
  static OdSmartPtr<OdDbPlotSettingsValidator> createObject();

  virtual OdResult setPlotCfgName(OdDbPlotSettings* pSettings, const OdString& deviceName,
                                  const OdString& mediaName = OdString());
  virtual OdResult setCanonicalMediaName(OdDbPlotSettings* pSettings, const OdString& mediaName);
  virtual OdResult setPlotOrigin(OdDbPlotSettings* pSettings, double x, double y);
  virtual OdResult setPlotPaperUnits(OdDbPlotSettings* pSettings, OdDbPlotSettings::PlotPaperUnits units);
  virtual OdResult setPlotRotation(OdDbPlotSettings* pSettings, OdDbPlotSettings::PlotRotation rotation);
  virtual OdResult setPlotCentered(OdDbPlotSettings* pSettings, bool centered);
  virtual OdResult setPlotType(OdDbPlotSettings* pSettings, OdDbPlotSettings::PlotType type);
  virtual OdResult setPlotWindowArea(OdDbPlotSettings* pSettings, double xmin, double ymin, double xmax, double ymax);
  virtual OdResult setPlotViewName(OdDbPlotSettings* pSettings, const OdString& viewName);
  virtual OdResult setUseStandardScale(OdDbPlotSettings* pSettings, bool useStandard);
  virtual OdResult setCustomPrintScale(OdDbPlotSettings* pSettings, double numerator, double denominator);
  virtual OdResult setCurrentStyleSheet(OdDbPlotSettings* pSettings, const OdString& styleSheetName);
  virtual OdResult setStdScaleType(OdDbPlotSettings* pSettings, OdDbPlotSettings::StdScaleType type);
  virtual OdResult setZoomToPaperOnUpdate(OdDbPlotSettings* pSettings, bool zoom);
  // Device, media and style-sheet lists: empty in the kit's validator.
  virtual void plotDeviceList(OdArray<OdString>& names);
  virtual OdResult canonicalMediaNameList(OdDbPlotSettings* pSettings, OdArray<OdString>& names);
  virtual OdString getLocaleMediaName(OdDbPlotSettings* pSettings, const OdString& canonicalName);
  virtual void plotStyleSheetList(OdArray<OdString>& names);
  virtual void refreshLists(OdDbPlotSettings* pSettings);

protected:
  OdDbPlotSettingsValidator() = default;
};
typedef OdSmartPtr<OdDbPlotSettingsValidator> OdDbPlotSettingsValidatorPtr;

// The validator's extended interface: the changes that the first interface
// lacks. A validator that offers them derives from both.
class KIT_EXPORT OdDbPlotSettingsValidator2
{
public:
  virtual ~OdDbPlotSettingsValidator2();
  virtual OdResult setPlotViewId(OdDbPlotSettings* pSettings, const OdDbObjectId& viewId) = 0;
  virtual OdResult setPlotPaperSize(OdDbPlotSettings* pSettings, double width, double height) = 0;
  virtual OdResult setMargins(OdDbPlotSettings* pSettings, double left, double bottom, double right, double top) = 0;
  virtual OdResult setStyleSheet(OdDbPlotSettings* pSettings, const OdString& styleSheetName) = 0;
};
