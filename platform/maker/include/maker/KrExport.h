// Plotting and export of the maker's libraries: the layouts they plot.
#pragma once

#include <kit/DbLayout.h>
#include <kit/OdString.h>

#include <map>

// A layout of a drawing as the plotting sees it.
class CKrLayout
{
public:
  explicit CKrLayout(const OdDbObjectId& layoutId);

  // Whether the id names a layout.
  bool isValid() const { return !m_layout.isNull(); }
  // The layout's plot settings; null when it is not valid.
  const OdDbPlotSettings* getPlotSettings() const { return m_layout.get(); }

private:
  OdDbLayoutPtr m_layout;
};

// The named plot settings each sheet uses, by sheet name: one map for the
// process, read on first use from the user's configuration folder
// ("sheetplotsettings.ini") and written back by CKrPlotSettingsBase_save.
std::map<OdString, OdString>& CKrPlotSettingsBase_sheet2plotsettings();
// Whether a sheet's plot settings follow it when it is renamed; on at start.
bool CKrPlotSettingsBase_isCopyPlotSettingsEnabled();
void CKrPlotSettingsBase_enableCopyPlotSettings(bool enable);
// The map has changed: the plotting takes it up.
void CKrPlotSettingsBase_update();
// Writes the map; false when the file could not be written.
bool CKrPlotSettingsBase_save();
