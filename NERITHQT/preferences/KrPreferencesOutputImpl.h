// The printing defaults: the output group and the page setup of the model
// layout and of the other layouts.
#pragma once

#include "preferences/KrPreferenceGroup.h"

#include <kernel/KrPreferences.h>

#define KR_PREFERENCES_OUTPUT(X)                                                                                   \
  X(DefaultOutputDevice, Text, CKrString, "", KR_SAVED)                                                             \
  X(PrinterSpoolAlert, Int, int, 0, KR_SAVED)                                                                       \
  X(PrinterPaperSizeAlert, FlagInt, bool, true, KR_SAVED)                                                           \
  X(PlotLegacy, FlagInt, bool, false, KR_SAVED)                                                                     \
  X(UseLastPlotSettings, FlagInt, bool, false, KR_SAVED)                                                            \
  X(DefaultPlotStyleTable, Text, CKrString, "", KR_SAVED)                                                           \
  X(AutoSavePlotLog, FlagInt, bool, true, KR_SAVED)                                                                 \
  X(SaveContinuousPlotLog, FlagInt, bool, true, KR_SAVED)                                                           \
  X(RecentPrinterName, Text, CKrString, "", KR_SAVED)                                                               \
  X(SaveChangesToLayout, FlagInt, bool, false, KR_SAVED)                                                            \
  X(BatchPrintOutputPath, Text, CKrString, "", KR_SAVED)                                                            \
  X(PlotStampDisplayPlotStamp, FlagInt, bool, false, KR_SAVED)                                                      \
  X(PlotStampDisplayDrawingName, FlagInt, bool, false, KR_SAVED)                                                    \
  X(PlotStampDisplayLayoutName, FlagInt, bool, false, KR_SAVED)                                                     \
  X(PlotStampDisplayDate, FlagInt, bool, false, KR_SAVED)                                                           \
  X(PlotStampDisplayLoginName, FlagInt, bool, false, KR_SAVED)                                                      \
  X(PlotStampDisplayPlotDeviceName, FlagInt, bool, false, KR_SAVED)                                                 \
  X(PlotStampDisplayPaperSize, FlagInt, bool, false, KR_SAVED)                                                      \
  X(PlotStampDisplayPlotScale, FlagInt, bool, false, KR_SAVED)                                                      \
  X(PlotStampUserFields, Text, CKrString, "", KR_SAVED)                                                             \
  X(PlotStampWriteToLogFile, FlagInt, bool, false, KR_SAVED)                                                        \
  X(PlotStampLogFilePath, Text, CKrString, "plot.log", KR_SAVED)                                                    \
  X(PlotStampLocation, Int, int, 2, KR_SAVED)                                                                       \
  X(PlotStampOrientation, Int, int, 0, KR_SAVED)                                                                    \
  X(PlotStampUpsideDown, FlagInt, bool, false, KR_SAVED)                                                            \
  X(PlotStampRelativity, Int, int, 1, KR_SAVED)                                                                     \
  X(PlotStampOffsetX, Real, double, 2.54, KR_SAVED)                                                                 \
  X(PlotStampOffsetY, Real, double, 2.54, KR_SAVED)                                                                 \
  X(PlotStampPixelOffsetX, Real, double, 10.0, KR_SAVED)                                                            \
  X(PlotStampPixelOffsetY, Real, double, 10.0, KR_SAVED)                                                            \
  X(PlotStampFontName, Text, CKrString, "Tahoma", KR_SAVED)                                                         \
  X(PlotStampFontSize, Real, double, 5.08, KR_SAVED)                                                                \
  X(PlotStampPixelFontSize, Real, double, 10.0, KR_SAVED)                                                           \
  X(PlotStampOnSingleLine, FlagInt, bool, false, KR_SAVED)                                                          \
  X(PlotStampUnits, Int, int, 0, KR_SAVED)                                                                          \
  X(PlotStampFile, Text, CKrString, "", KR_SAVED)

// The shade-plot type is kept in memory only and has no row.
#define KR_PREFERENCES_PLOTSETTINGS(X)                                                                             \
  X(PlotCfgName, Text, CKrString, "", KR_SAVED)                                                                     \
  X(CanonicalMediaName, Text, CKrString, "", KR_SAVED)                                                              \
  X(UseStandardScale, FlagInt, bool, true, KR_SAVED)                                                                \
  X(StdScaleType, Int, int, 0, KR_SAVED)                                                                            \
  X(CustomPrintScaleNumerator, Real, double, 1.0, KR_SAVED)                                                         \
  X(CustomPrintScaleDenominator, Real, double, 1.0, KR_SAVED)                                                       \
  X(PlotType, Int, int, 0, KR_SAVED)                                                                                \
  X(PlotViewHandle, Handle, unsigned long, 0, KR_SAVED)                                                             \
  X(PlotWindowAreaXMin, Real, double, 0.0, KR_SAVED)                                                                \
  X(PlotWindowAreaXMax, Real, double, 0.0, KR_SAVED)                                                                \
  X(PlotWindowAreaYMin, Real, double, 0.0, KR_SAVED)                                                                \
  X(PlotWindowAreaYMax, Real, double, 0.0, KR_SAVED)                                                                \
  X(PlotWindowAreaZMin, Real, double, 0.0, KR_SAVED)                                                                \
  X(PlotWindowAreaZMax, Real, double, 0.0, KR_SAVED)                                                                \
  X(PlotCentered, FlagInt, bool, true, KR_SAVED)                                                                    \
  X(PlotRotation, Int, int, 0, KR_SAVED)                                                                            \
  X(PrintLineweights, FlagInt, bool, true, KR_SAVED)                                                                \
  X(ShadePlotResLevel, Int, int, 0, KR_SAVED)                                                                       \
  X(ShadePlotCustomDPI, Int, int, 0, KR_SAVED)                                                                      \
  X(PrintToFile, FlagInt, bool, true, KR_SAVED)                                                                     \
  X(PrintStamp, FlagInt, bool, false, KR_SAVED)                                                                     \
  X(PlotPaperUnits, Int, int, 0, KR_SAVED)                                                                          \
  X(PrintOffsetX, Real, double, 0.0, KR_SAVED)                                                                      \
  X(PrintOffsetY, Real, double, 0.0, KR_SAVED)                                                                      \
  X(CurrentStyleSheet, Text, CKrString, "", KR_SAVED)                                                               \
  X(PlotPlotStyles, FlagInt, bool, true, KR_SAVED)                                                                  \
  X(UsePlotTransparency, FlagInt, bool, false, KR_SAVED)

class CKrPreferencesOutputImpl : public CKrPreferencesOutput, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesOutputImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_OUTPUT)
};

// One page setup; the two groups differ only in their settings group.
class CKrPreferencesPlotSettingsImpl : public CKrPreferencesPlotSettings, public CKrPreferenceGroup
{
public:
  explicit CKrPreferencesPlotSettingsImpl(const CKrString& groupName);

  // The kit's shade-plot type; never read from or written to a store.
  int GetShadePlot() const override { return m_shadePlot; }
  void SetShadePlot(const int& value) override { m_shadePlot = value; }

  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_PLOTSETTINGS)

private:
  int m_shadePlot = 0;
};

class CKrModelSpacePreferencesPlotSettingsImpl : public CKrPreferencesPlotSettingsImpl
{
public:
  static const CKrString s_GroupName;
  CKrModelSpacePreferencesPlotSettingsImpl() : CKrPreferencesPlotSettingsImpl(s_GroupName) {}
};

class CKrPaperSpacePreferencesPlotSettingsImpl : public CKrPreferencesPlotSettingsImpl
{
public:
  static const CKrString s_GroupName;
  CKrPaperSpacePreferencesPlotSettingsImpl() : CKrPreferencesPlotSettingsImpl(s_GroupName) {}
};
