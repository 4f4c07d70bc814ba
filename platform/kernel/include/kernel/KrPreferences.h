// The preferences of a profile: one container with its preference groups.
#pragma once

#include <kernel/KrString.h>

// The preference groups. Getters take nothing and change nothing; setters
// take the value by constant reference. Colours are 0x00BBGGRR values; the
// shade-plot value is the kit's shade-plot type.
class CKrPreferencesDisplay
{
public:
  virtual ~CKrPreferencesDisplay() = default;

  virtual bool GetLayoutDisplayMargins() const = 0;
  virtual void SetLayoutDisplayMargins(const bool& value) = 0;
  virtual bool GetLayoutDisplayPaper() const = 0;
  virtual void SetLayoutDisplayPaper(const bool& value) = 0;
  virtual bool GetLayoutDisplayPaperShadow() const = 0;
  virtual void SetLayoutDisplayPaperShadow(const bool& value) = 0;
  virtual bool GetLayoutShowPlotSetup() const = 0;
  virtual void SetLayoutShowPlotSetup(const bool& value) = 0;
  virtual bool GetLayoutCreateViewport() const = 0;
  virtual void SetLayoutCreateViewport(const bool& value) = 0;
  virtual bool GetDisplayScrollBars() const = 0;
  virtual void SetDisplayScrollBars(const bool& value) = 0;
  virtual bool GetDisplayScreenMenu() const = 0;
  virtual void SetDisplayScreenMenu(const bool& value) = 0;
  virtual bool GetDisplayLayoutTabs() const = 0;
  virtual void SetDisplayLayoutTabs(const bool& value) = 0;
  virtual bool GetTrueColorImages() const = 0;
  virtual void SetTrueColorImages(const bool& value) = 0;
  virtual int GetDockedVisibleLines() const = 0;
  virtual void SetDockedVisibleLines(const int& value) = 0;
  virtual unsigned int GetGraphicsWinModelBackgrndColor() const = 0;
  virtual void SetGraphicsWinModelBackgrndColor(const unsigned int& value) = 0;
  virtual unsigned int GetModelCrosshairColor() const = 0;
  virtual void SetModelCrosshairColor(const unsigned int& value) = 0;
  virtual unsigned int GetGraphicsWinLayoutBackgrndColor() const = 0;
  virtual void SetGraphicsWinLayoutBackgrndColor(const unsigned int& value) = 0;
  virtual unsigned int GetTextWinBackgrndColor() const = 0;
  virtual void SetTextWinBackgrndColor(const unsigned int& value) = 0;
  virtual unsigned int GetTextWinTextColor() const = 0;
  virtual void SetTextWinTextColor(const unsigned int& value) = 0;
  virtual unsigned int GetLayoutCrosshairColor() const = 0;
  virtual void SetLayoutCrosshairColor(const unsigned int& value) = 0;
  virtual unsigned int GetAutoTrackingVecColor() const = 0;
  virtual void SetAutoTrackingVecColor(const unsigned int& value) = 0;
  virtual unsigned int GetLayoutAutoTrackingVecColor() const = 0;
  virtual void SetLayoutAutoTrackingVecColor(const unsigned int& value) = 0;
  virtual CKrString GetTextFont() const = 0;
  virtual void SetTextFont(const CKrString& value) = 0;
  virtual int GetTextFontStyle() const = 0;
  virtual void SetTextFontStyle(const int& value) = 0;
  virtual int GetTextFontSize() const = 0;
  virtual void SetTextFontSize(const int& value) = 0;
  virtual int GetHistoryLines() const = 0;
  virtual void SetHistoryLines(const int& value) = 0;
  virtual bool GetCrosshairTintMode() const = 0;
  virtual void SetCrosshairTintMode(const bool& value) = 0;
  virtual unsigned int GetCrosshairXAxisColor() const = 0;
  virtual void SetCrosshairXAxisColor(const unsigned int& value) = 0;
  virtual unsigned int GetCrosshairYAxisColor() const = 0;
  virtual void SetCrosshairYAxisColor(const unsigned int& value) = 0;
  virtual unsigned int GetCrosshairZAxisColor() const = 0;
  virtual void SetCrosshairZAxisColor(const unsigned int& value) = 0;
  virtual bool GetUseLargeToolbarsButtons() const = 0;
  virtual void SetUseLargeToolbarsButtons(const bool& value) = 0;
  virtual bool GetDisplayOptionToolbar() const = 0;
  virtual void SetDisplayOptionToolbar(const bool& value) = 0;
  virtual bool GetLineTypeShowDetails() const = 0;
  virtual void SetLineTypeShowDetails(const bool& value) = 0;
  virtual int GetPropertiesWindowDisplayMode() const = 0;
  virtual void SetPropertiesWindowDisplayMode(const int& value) = 0;
  virtual int GetLargeToolbarsIconSize() const = 0;
  virtual void SetLargeToolbarsIconSize(const int& value) = 0;
  virtual int GetSmallToolbarsIconSize() const = 0;
  virtual void SetSmallToolbarsIconSize(const int& value) = 0;
  virtual int GetLargeRibbonBigButtonIconSize() const = 0;
  virtual void SetLargeRibbonBigButtonIconSize(const int& value) = 0;
  virtual int GetSmallRibbonBigButtonIconSize() const = 0;
  virtual void SetSmallRibbonBigButtonIconSize(const int& value) = 0;
  virtual int GetLargeRibbonSmallButtonIconSize() const = 0;
  virtual void SetLargeRibbonSmallButtonIconSize(const int& value) = 0;
  virtual int GetSmallRibbonSmallButtonIconSize() const = 0;
  virtual void SetSmallRibbonSmallButtonIconSize(const int& value) = 0;
  virtual bool GetColorComboBoxSortMode() const = 0;
  virtual void SetColorComboBoxSortMode(const bool& value) = 0;
  virtual unsigned int GetRefeditBackgrndColor() const = 0;
  virtual void SetRefeditBackgrndColor(const unsigned int& value) = 0;
  virtual int GetOptionsToolbarMode() const = 0;
  virtual void SetOptionsToolbarMode(const int& value) = 0;
  virtual bool GetRibbonDisplayMode() const = 0;
  virtual void SetRibbonDisplayMode(const bool& value) = 0;
  virtual bool GetRibbonMinimizedMode() const = 0;
  virtual void SetRibbonMinimizedMode(const bool& value) = 0;
  virtual bool GetRibbonWorkspaceVisible() const = 0;
  virtual void SetRibbonWorkspaceVisible(const bool& value) = 0;
  virtual unsigned int GetQuickInputBkgColor() const = 0;
  virtual void SetQuickInputBkgColor(const unsigned int& value) = 0;
  virtual unsigned int GetQuickInputBorderColor() const = 0;
  virtual void SetQuickInputBorderColor(const unsigned int& value) = 0;
  virtual unsigned int GetQuickInputTextColor() const = 0;
  virtual void SetQuickInputTextColor(const unsigned int& value) = 0;
  virtual unsigned int GetQuickInputDimLinesColor() const = 0;
  virtual void SetQuickInputDimLinesColor(const unsigned int& value) = 0;
};

class CKrPreferencesDrafting
{
public:
  virtual ~CKrPreferencesDrafting() = default;

  virtual int GetDynaSnapMarkerColor() const = 0;
  virtual void SetDynaSnapMarkerColor(const int& value) = 0;
  virtual int GetDynaSnapMarkerSize() const = 0;
  virtual void SetDynaSnapMarkerSize(const int& value) = 0;
  virtual int GetAlignmentPointAcquisition() const = 0;
  virtual void SetAlignmentPointAcquisition(const int& value) = 0;
  virtual int GetModelAnnoautoscaleValue() const = 0;
  virtual void SetModelAnnoautoscaleValue(const int& value) = 0;
  virtual int GetSheetAnnoautoscaleValue() const = 0;
  virtual void SetSheetAnnoautoscaleValue(const int& value) = 0;
};

class CKrPreferencesOpenSave
{
public:
  virtual ~CKrPreferencesOpenSave() = default;

  virtual bool GetFullCRCValidation() const = 0;
  virtual void SetFullCRCValidation(const bool& value) = 0;
  virtual CKrString GetTempFileExtension() const = 0;
  virtual void SetTempFileExtension(const CKrString& value) = 0;
  virtual int GetProxyImage() const = 0;
  virtual void SetProxyImage(const int& value) = 0;
  virtual bool GetAutoAudit() const = 0;
  virtual void SetAutoAudit(const bool& value) = 0;
  virtual int GetSaveAsType() const = 0;
  virtual void SetSaveAsType(const int& value) = 0;
  virtual bool GetTryRecovery() const = 0;
  virtual void SetTryRecovery(const bool& value) = 0;
  virtual bool GetUseOriginalFormat() const = 0;
  virtual void SetUseOriginalFormat(const bool& value) = 0;
  virtual bool GetPreserveOriginalFormat() const = 0;
  virtual void SetPreserveOriginalFormat(const bool& value) = 0;
  virtual int GetForceOpenWithCodepage() const = 0;
  virtual void SetForceOpenWithCodepage(const int& value) = 0;
  virtual bool GetForceOpenWithCtbPrintMode() const = 0;
  virtual void SetForceOpenWithCtbPrintMode(const bool& value) = 0;
  virtual CKrString GetMetricTemplate() const = 0;
  virtual void SetMetricTemplate(const CKrString& value) = 0;
  virtual CKrString GetImperialTemplate() const = 0;
  virtual void SetImperialTemplate(const CKrString& value) = 0;
};

class CKrPreferencesOutput
{
public:
  virtual ~CKrPreferencesOutput() = default;

  virtual CKrString GetDefaultOutputDevice() const = 0;
  virtual void SetDefaultOutputDevice(const CKrString& value) = 0;
  virtual int GetPrinterSpoolAlert() const = 0;
  virtual void SetPrinterSpoolAlert(const int& value) = 0;
  virtual bool GetPrinterPaperSizeAlert() const = 0;
  virtual void SetPrinterPaperSizeAlert(const bool& value) = 0;
  virtual bool GetPlotLegacy() const = 0;
  virtual void SetPlotLegacy(const bool& value) = 0;
  virtual bool GetUseLastPlotSettings() const = 0;
  virtual void SetUseLastPlotSettings(const bool& value) = 0;
  virtual CKrString GetDefaultPlotStyleTable() const = 0;
  virtual void SetDefaultPlotStyleTable(const CKrString& value) = 0;
  virtual bool GetAutoSavePlotLog() const = 0;
  virtual void SetAutoSavePlotLog(const bool& value) = 0;
  virtual bool GetSaveContinuousPlotLog() const = 0;
  virtual void SetSaveContinuousPlotLog(const bool& value) = 0;
  virtual CKrString GetRecentPrinterName() const = 0;
  virtual void SetRecentPrinterName(const CKrString& value) = 0;
  virtual bool GetSaveChangesToLayout() const = 0;
  virtual void SetSaveChangesToLayout(const bool& value) = 0;
  virtual CKrString GetBatchPrintOutputPath() const = 0;
  virtual void SetBatchPrintOutputPath(const CKrString& value) = 0;
  virtual bool GetPlotStampDisplayPlotStamp() const = 0;
  virtual void SetPlotStampDisplayPlotStamp(const bool& value) = 0;
  virtual bool GetPlotStampDisplayDrawingName() const = 0;
  virtual void SetPlotStampDisplayDrawingName(const bool& value) = 0;
  virtual bool GetPlotStampDisplayLayoutName() const = 0;
  virtual void SetPlotStampDisplayLayoutName(const bool& value) = 0;
  virtual bool GetPlotStampDisplayDate() const = 0;
  virtual void SetPlotStampDisplayDate(const bool& value) = 0;
  virtual bool GetPlotStampDisplayLoginName() const = 0;
  virtual void SetPlotStampDisplayLoginName(const bool& value) = 0;
  virtual bool GetPlotStampDisplayPlotDeviceName() const = 0;
  virtual void SetPlotStampDisplayPlotDeviceName(const bool& value) = 0;
  virtual bool GetPlotStampDisplayPaperSize() const = 0;
  virtual void SetPlotStampDisplayPaperSize(const bool& value) = 0;
  virtual bool GetPlotStampDisplayPlotScale() const = 0;
  virtual void SetPlotStampDisplayPlotScale(const bool& value) = 0;
  virtual CKrString GetPlotStampUserFields() const = 0;
  virtual void SetPlotStampUserFields(const CKrString& value) = 0;
  virtual bool GetPlotStampWriteToLogFile() const = 0;
  virtual void SetPlotStampWriteToLogFile(const bool& value) = 0;
  virtual CKrString GetPlotStampLogFilePath() const = 0;
  virtual void SetPlotStampLogFilePath(const CKrString& value) = 0;
  virtual int GetPlotStampLocation() const = 0;
  virtual void SetPlotStampLocation(const int& value) = 0;
  virtual int GetPlotStampOrientation() const = 0;
  virtual void SetPlotStampOrientation(const int& value) = 0;
  virtual bool GetPlotStampUpsideDown() const = 0;
  virtual void SetPlotStampUpsideDown(const bool& value) = 0;
  virtual int GetPlotStampRelativity() const = 0;
  virtual void SetPlotStampRelativity(const int& value) = 0;
  virtual double GetPlotStampOffsetX() const = 0;
  virtual void SetPlotStampOffsetX(const double& value) = 0;
  virtual double GetPlotStampOffsetY() const = 0;
  virtual void SetPlotStampOffsetY(const double& value) = 0;
  virtual double GetPlotStampPixelOffsetX() const = 0;
  virtual void SetPlotStampPixelOffsetX(const double& value) = 0;
  virtual double GetPlotStampPixelOffsetY() const = 0;
  virtual void SetPlotStampPixelOffsetY(const double& value) = 0;
  virtual CKrString GetPlotStampFontName() const = 0;
  virtual void SetPlotStampFontName(const CKrString& value) = 0;
  virtual double GetPlotStampFontSize() const = 0;
  virtual void SetPlotStampFontSize(const double& value) = 0;
  virtual double GetPlotStampPixelFontSize() const = 0;
  virtual void SetPlotStampPixelFontSize(const double& value) = 0;
  virtual bool GetPlotStampOnSingleLine() const = 0;
  virtual void SetPlotStampOnSingleLine(const bool& value) = 0;
  virtual int GetPlotStampUnits() const = 0;
  virtual void SetPlotStampUnits(const int& value) = 0;
  virtual CKrString GetPlotStampFile() const = 0;
  virtual void SetPlotStampFile(const CKrString& value) = 0;
};

class CKrPreferencesPlotSettings
{
public:
  virtual ~CKrPreferencesPlotSettings() = default;

  virtual CKrString GetPlotCfgName() const = 0;
  virtual void SetPlotCfgName(const CKrString& value) = 0;
  virtual CKrString GetCanonicalMediaName() const = 0;
  virtual void SetCanonicalMediaName(const CKrString& value) = 0;
  virtual bool GetUseStandardScale() const = 0;
  virtual void SetUseStandardScale(const bool& value) = 0;
  virtual int GetStdScaleType() const = 0;
  virtual void SetStdScaleType(const int& value) = 0;
  virtual double GetCustomPrintScaleNumerator() const = 0;
  virtual void SetCustomPrintScaleNumerator(const double& value) = 0;
  virtual double GetCustomPrintScaleDenominator() const = 0;
  virtual void SetCustomPrintScaleDenominator(const double& value) = 0;
  virtual int GetPlotType() const = 0;
  virtual void SetPlotType(const int& value) = 0;
  virtual unsigned long GetPlotViewHandle() const = 0;
  virtual void SetPlotViewHandle(const unsigned long& value) = 0;
  virtual double GetPlotWindowAreaXMin() const = 0;
  virtual double GetPlotWindowAreaXMax() const = 0;
  virtual double GetPlotWindowAreaYMin() const = 0;
  virtual double GetPlotWindowAreaYMax() const = 0;
  virtual void SetPlotWindowAreaXMin(const double& value) = 0;
  virtual void SetPlotWindowAreaXMax(const double& value) = 0;
  virtual void SetPlotWindowAreaYMin(const double& value) = 0;
  virtual void SetPlotWindowAreaYMax(const double& value) = 0;
  virtual double GetPlotWindowAreaZMin() const = 0;
  virtual double GetPlotWindowAreaZMax() const = 0;
  virtual void SetPlotWindowAreaZMin(const double& value) = 0;
  virtual void SetPlotWindowAreaZMax(const double& value) = 0;
  virtual bool GetPlotCentered() const = 0;
  virtual void SetPlotCentered(const bool& value) = 0;
  virtual int GetPlotRotation() const = 0;
  virtual void SetPlotRotation(const int& value) = 0;
  virtual bool GetPrintLineweights() const = 0;
  virtual void SetPrintLineweights(const bool& value) = 0;
  virtual int GetShadePlot() const = 0;
  virtual void SetShadePlot(const int& value) = 0;
  virtual int GetShadePlotResLevel() const = 0;
  virtual void SetShadePlotResLevel(const int& value) = 0;
  virtual int GetShadePlotCustomDPI() const = 0;
  virtual void SetShadePlotCustomDPI(const int& value) = 0;
  virtual bool GetPrintToFile() const = 0;
  virtual void SetPrintToFile(const bool& value) = 0;
  virtual bool GetPrintStamp() const = 0;
  virtual void SetPrintStamp(const bool& value) = 0;
  virtual int GetPlotPaperUnits() const = 0;
  virtual void SetPlotPaperUnits(const int& value) = 0;
  virtual void SetPrintOffsetX(const double& value) = 0;
  virtual double GetPrintOffsetX() const = 0;
  virtual void SetPrintOffsetY(const double& value) = 0;
  virtual double GetPrintOffsetY() const = 0;
  virtual CKrString GetCurrentStyleSheet() const = 0;
  virtual void SetCurrentStyleSheet(const CKrString& value) = 0;
  virtual bool GetPlotPlotStyles() const = 0;
  virtual void SetPlotPlotStyles(const bool& value) = 0;
  virtual bool GetUsePlotTransparency() const = 0;
  virtual void SetUsePlotTransparency(const bool& value) = 0;
};

class CKrPreferencesSelection
{
public:
  virtual ~CKrPreferencesSelection() = default;

  virtual bool GetPickGroup() const = 0;
  virtual void SetPickGroup(const bool& value) = 0;
};

class CKrPreferencesSystem
{
public:
  virtual bool GetDisplayOLEScale() const = 0;
  virtual void SetDisplayOLEScale(const bool& value) = 0;
  virtual bool GetStoreSQLIndex() const = 0;
  virtual void SetStoreSQLIndex(const bool& value) = 0;
  virtual bool GetTablesReadOnly() const = 0;
  virtual void SetTablesReadOnly(const bool& value) = 0;
  virtual bool GetEnableStartupDialog() const = 0;
  virtual void SetEnableStartupDialog(const bool& value) = 0;
  virtual bool GetBeepOnError() const = 0;
  virtual void SetBeepOnError(const bool& value) = 0;
  virtual bool GetShowWarningMessages() const = 0;
  virtual void SetShowWarningMessages(const bool& value) = 0;
  virtual CKrString GetHelpFileName() const = 0;
  virtual void SetHelpFileName(const CKrString& value) = 0;
  virtual bool GetUsePerformanceMonitor() const = 0;
  virtual void SetUsePerformanceMonitor(const bool& value) = 0;
  virtual bool GetCheckBackBufferIssues() const = 0;
  virtual void SetCheckBackBufferIssues(const bool& value) = 0;
  virtual bool GetCheckForKwikupUpdates() const = 0;
  virtual void SetCheckForKwikupUpdates(const bool& value) = 0;
  virtual CKrString GetAdditionalSupportPaths() const = 0;
  virtual void SetAdditionalSupportPaths(const CKrString& value) = 0;
  virtual int GetUseDefaultFileLocationSetting() const = 0;
  virtual bool GetLoadMFCUI() const = 0;
  virtual void SetLoadMFCUI(const bool& value) = 0;
  virtual bool GetTopLevelMode() const = 0;
  virtual void SetTopLevelMode(const bool& value) = 0;
  virtual bool Get3DMousePlugged() const = 0;
  virtual void Set3DMousePlugged(const bool& value) = 0;
  virtual bool GetPrintDialogQuickPreview() const = 0;
  virtual void SetPrintDialogQuickPreview(const bool& value) = 0;
  virtual CKrString GetScaleListFileName() const = 0;
  virtual void SetScaleListFileName(const CKrString& value) = 0;
  virtual bool GetScaleListIsMetric() const = 0;
  virtual void SetScaleListIsMetric(const bool& value) = 0;
  virtual bool GetScaleListRstDlgUseSystem() const = 0;
  virtual void SetScaleListRstDlgUseSystem(const bool& value) = 0;
  virtual int GetOutputMaxLineCount() const = 0;
  virtual void SetOutputMaxLineCount(const int& value) = 0;
  virtual int GetMaxArray() const = 0;
  virtual void SetMaxArray(const int& value) = 0;
  virtual bool GetAppCastEnabled() const = 0;
  virtual void SetAppCastEnabled(const bool& value) = 0;
  virtual bool GetReportMissingXRefsEnabled() const = 0;
  virtual void SetReportMissingXRefsEnabled(const bool& value) = 0;

  virtual ~CKrPreferencesSystem() = default;

  virtual int GetSavedSystemLanguage() const = 0;
  virtual void SetSavedSystemLanguage(const int& value) = 0;
  virtual void SetUseDefaultFileLocationSetting(const int& value) = 0;
};

class CKrPreferencesUser
{
public:
  virtual ~CKrPreferencesUser() = default;

  virtual int GetKeyboardAccelerator() const = 0;
  virtual void SetKeyboardAccelerator(const int& value) = 0;
  virtual bool GetHyperlinkDisplayCursor() const = 0;
  virtual void SetHyperlinkDisplayCursor(const bool& value) = 0;
  virtual bool GetHyperlinkDisplayTooltip() const = 0;
  virtual void SetHyperlinkDisplayTooltip(const bool& value) = 0;
  virtual int GetSCMTimeValue() const = 0;
  virtual void SetSCMTimeValue(const int& value) = 0;
  virtual CKrString GetToggleLanguages() const = 0;
  virtual void SetToggleLanguages(const CKrString& value) = 0;
  virtual int GetUseFullPath() const = 0;
  virtual void SetUseFullPath(const int& value) = 0;
  virtual int GetKeepPaperUnits() const = 0;
  virtual void SetKeepPaperUnits(const int& value) = 0;
  virtual bool GetApplyFilterToLayersToolbar() const = 0;
  virtual void SetApplyFilterToLayersToolbar(const bool& value) = 0;
  virtual CKrString GetDrawingProperties() const = 0;
  virtual void SetDrawingProperties(const CKrString& value) = 0;
  virtual CKrString GetCmdLinePrompt() const = 0;
  virtual void SetCmdLinePrompt(const CKrString& value) = 0;
};

class CKrPreferencesEnterpoint
{
public:
  virtual ~CKrPreferencesEnterpoint() = default;

  virtual bool GetRemainOnScreen() const = 0;
  virtual void SetRemainOnScreen(const bool& value) = 0;
  virtual bool GetAngDistTogether() const = 0;
  virtual void SetAngDistTogether(const bool& value) = 0;
  virtual bool GetPresetRelativePoint() const = 0;
  virtual void SetPresetRelativePoint(const bool& value) = 0;
};

class CKrPreferencesMatrixToolbar
{
public:
  virtual ~CKrPreferencesMatrixToolbar() = default;

  virtual bool GetExtendedView() const = 0;
  virtual void SetExtendedView(const bool& value) = 0;
  virtual unsigned int GetPreferredColumnCount() const = 0;
  virtual void SetPreferredColumnCount(const unsigned int& value) = 0;
};

class CKrPreferencesHatch
{
public:
  virtual ~CKrPreferencesHatch() = default;

  virtual unsigned short GetDefaultGradientColor() const = 0;
  virtual void SetDefaultGradientColor(const unsigned short& value) = 0;
};

class CKrPreferencesPackAndGo
{
public:
  virtual ~CKrPreferencesPackAndGo() = default;

  virtual unsigned short GetPackageType() const = 0;
  virtual void SetPackageType(const unsigned short& value) = 0;
  virtual unsigned short GetSaveFormat() const = 0;
  virtual void SetSaveFormat(const unsigned short& value) = 0;
  virtual CKrString GetDestFolder() const = 0;
  virtual void SetDestFolder(const CKrString& value) = 0;
  virtual CKrString GetDestFile() const = 0;
  virtual void SetDestFile(const CKrString& value) = 0;
  virtual unsigned short GetDestAction() const = 0;
  virtual void SetDestAction(const unsigned short& value) = 0;
  virtual unsigned short GetFilePathOption() const = 0;
  virtual void SetFilePathOption(const unsigned short& value) = 0;
  virtual CKrString GetRootFolder() const = 0;
  virtual void SetRootFolder(const CKrString& value) = 0;
  virtual bool GetBindXRef() const = 0;
  virtual void SetBindXRef(const bool& value) = 0;
  virtual unsigned short GetBindType() const = 0;
  virtual void SetBindType(const unsigned short& value) = 0;
  virtual bool GetPurgeDatabase() const = 0;
  virtual void SetPurgeDatabase(const bool& value) = 0;
  virtual bool GetIncludeFont() const = 0;
  virtual void SetIncludeFont(const bool& value) = 0;
  virtual bool GetIncludeUnloadedReferences() const = 0;
  virtual void SetIncludeUnloadedReferences(const bool& value) = 0;
  virtual bool GetIncludePrintConfigs() const = 0;
  virtual void SetIncludePrintConfigs(const bool& value) = 0;
  virtual CKrString GetSearchPath() const = 0;
  virtual void SetSearchPath(const CKrString& value) = 0;
};

class CKrPreferencesTablet
{
public:
  virtual ~CKrPreferencesTablet() = default;

  virtual CKrString GetWindowLeft() const = 0;
  virtual void SetWindowLeft(const CKrString& value) = 0;
  virtual CKrString GetWindowRight() const = 0;
  virtual void SetWindowRight(const CKrString& value) = 0;
  virtual CKrString GetSectOneLeft() const = 0;
  virtual void SetSectOneLeft(const CKrString& value) = 0;
  virtual CKrString GetSectOneRight() const = 0;
  virtual void SetSectOneRight(const CKrString& value) = 0;
  virtual CKrString GetSectTwoLeft() const = 0;
  virtual void SetSectTwoLeft(const CKrString& value) = 0;
  virtual CKrString GetSectTwoRight() const = 0;
  virtual void SetSectTwoRight(const CKrString& value) = 0;
  virtual CKrString GetSectThreeLeft() const = 0;
  virtual void SetSectThreeLeft(const CKrString& value) = 0;
  virtual CKrString GetSectThreeRight() const = 0;
  virtual void SetSectThreeRight(const CKrString& value) = 0;
  virtual CKrString GetSectFourLeft() const = 0;
  virtual void SetSectFourLeft(const CKrString& value) = 0;
  virtual CKrString GetSectFourRight() const = 0;
  virtual void SetSectFourRight(const CKrString& value) = 0;
  virtual CKrString GetSectFifthLeft() const = 0;
  virtual void SetSectFifthLeft(const CKrString& value) = 0;
  virtual CKrString GetSectFifthRight() const = 0;
  virtual void SetSectFifthRight(const CKrString& value) = 0;
  virtual CKrString GetSectSixthLeft() const = 0;
  virtual void SetSectSixthLeft(const CKrString& value) = 0;
  virtual CKrString GetSectSixthRight() const = 0;
  virtual void SetSectSixthRight(const CKrString& value) = 0;
  virtual CKrString GetSectSeventhLeft() const = 0;
  virtual void SetSectSeventhLeft(const CKrString& value) = 0;
  virtual CKrString GetSectSeventhRight() const = 0;
  virtual void SetSectSeventhRight(const CKrString& value) = 0;
  virtual CKrString GetSectEighthLeft() const = 0;
  virtual void SetSectEighthLeft(const CKrString& value) = 0;
  virtual CKrString GetSectEighthRight() const = 0;
  virtual void SetSectEighthRight(const CKrString& value) = 0;
};

class CKrPreferencesDimensionPalette
{
public:
  virtual ~CKrPreferencesDimensionPalette() = default;

  virtual CKrString GetLibraryPath() const = 0;
  virtual void SetLibraryPath(const CKrString& value) = 0;
  virtual bool GetDimensionPaletteEnabled() const = 0;
  virtual void SetDimensionPaletteEnabled(const bool& value) = 0;
};

class CKrPreferencesDwgStandards
{
public:
  virtual ~CKrPreferencesDwgStandards() = default;

  virtual bool GetIsAutomaticallyFixedOn() const = 0;
  virtual void SetIsAutomaticallyFixedOn(const bool& value) = 0;
  virtual bool GetIsShowIgnoredIssuesOn() const = 0;
  virtual void SetIsShowIgnoredIssuesOn(const bool& value) = 0;
  virtual CKrString GetPreferredDwsFile() const = 0;
  virtual void SetPreferredDwsFile(const CKrString& value) = 0;
};

class CKrPreferencesDesignResources
{
public:
  virtual ~CKrPreferencesDesignResources() = default;

  virtual unsigned int GetContentViewType() const = 0;
  virtual void SetContentViewType(const unsigned int& value) = 0;
  virtual CKrString GetLastAccessedLocation() const = 0;
  virtual void SetLastAccessedLocation(const CKrString& value) = 0;
  virtual CKrString GetHomeLocation() const = 0;
  virtual void SetHomeLocation(const CKrString& value) = 0;
  virtual CKrString GetFavorites() const = 0;
  virtual void SetFavorites(const CKrString& value) = 0;
  virtual bool GetTreeVisibilty() const = 0;
  virtual void SetTreeVisibilty(const bool& value) = 0;
  virtual bool GetPreviewVisibilty() const = 0;
  virtual void SetPreviewVisibilty(const bool& value) = 0;
  virtual bool GetPortDesignLibraryFolders() const = 0;
  virtual void SetPortDesignLibraryFolders(const bool& value) = 0;
  virtual CKrString GetProperties() const = 0;
  virtual void SetProperties(const CKrString& value) = 0;
  virtual CKrString GetLastBrowsePath() const = 0;
  virtual void SetLastBrowsePath(const CKrString& value) = 0;
};

class CKrPreferencesDiscardDuplicatesSettings
{
public:
  virtual ~CKrPreferencesDiscardDuplicatesSettings() = default;

  virtual double GetTolerance() const = 0;
  virtual void SetTolerance(const double& value) = 0;
  virtual unsigned long GetIgnoreObjectProperties() const = 0;
  virtual void SetIgnoreObjectProperties(const unsigned long& value) = 0;
  virtual bool GetOptimizePolyline() const = 0;
  virtual void SetOptimizePolyline(const bool& value) = 0;
  virtual bool GetIgnorePolylineWidth() const = 0;
  virtual void SetIgnorePolylineWidth(const bool& value) = 0;
  virtual bool GetDonotBreakPolyline() const = 0;
  virtual void SetDonotBreakPolyline(const bool& value) = 0;
  virtual bool GetCombinePartialOverlap() const = 0;
  virtual void SetCombinePartialOverlap(const bool& value) = 0;
  virtual bool GetCombineEndtoEndAligned() const = 0;
  virtual void SetCombineEndtoEndAligned(const bool& value) = 0;
  virtual bool GetMaintainAssociativity() const = 0;
  virtual void SetMaintainAssociativity(const bool& value) = 0;
};

class CKrPreferencesDynamicInputs
{
public:
  virtual ~CKrPreferencesDynamicInputs() = default;

  virtual int GetTooltipsTransparency() const = 0;
  virtual void SetTooltipsTransparency(const int& value) = 0;
  virtual int GetTooltipsSize() const = 0;
  virtual void SetTooltipsSize(const int& value) = 0;
};

class CKrPreferencesHeadsUpDisplay
{
public:
  virtual ~CKrPreferencesHeadsUpDisplay() = default;

  virtual bool GetHeadsUpDisplayEnabled() const = 0;
  virtual void SetHeadsUpDisplayEnabled(const bool& value) = 0;
};

class CKrPreferencesLayerStateManager
{
public:
  virtual ~CKrPreferencesLayerStateManager() = default;

  virtual bool GetHideUnusedLayers() const = 0;
  virtual void SetHideUnusedLayers(const bool& value) = 0;
  virtual bool GetViewPortOverrides() const = 0;
  virtual void SetViewPortOverrides(const bool& value) = 0;
  virtual bool GetHideDeletedLayersArea() const = 0;
  virtual void SetHideDeletedLayersArea(const bool& value) = 0;
};

// Each accessor returns a group owned by the container, valid as long as the profile lives.
class CKrPreferences
{
public:
  virtual ~CKrPreferences() = default;

  virtual CKrPreferencesDisplay* Display() = 0;
  virtual CKrPreferencesDrafting* Drafting() = 0;
  virtual CKrPreferencesDimensionPalette* DimensionPalette() = 0;
  virtual CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() = 0;
  virtual CKrPreferencesOpenSave* OpenSave() = 0;
  virtual CKrPreferencesOutput* Output() = 0;
  // The group of the active drawing's current layout (model or sheet).
  virtual CKrPreferencesPlotSettings* PlotSettings() = 0;
  virtual CKrPreferencesSelection* Selection() = 0;
  virtual CKrPreferencesSystem* System() = 0;
  virtual CKrPreferencesUser* User() = 0;
  virtual CKrPreferencesEnterpoint* Enterpoint() = 0;
  virtual CKrPreferencesMatrixToolbar* MatrixToolbar() = 0;
  virtual CKrPreferencesHatch* Hatch() = 0;
  virtual CKrPreferencesPackAndGo* PackAndGo() = 0;
  virtual CKrPreferencesDwgStandards* StandardCompliantDwg() = 0;
  virtual CKrPreferencesDesignResources* DesignResources() = 0;
  virtual CKrPreferencesTablet* Tablet() = 0;
  virtual CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() = 0;
  virtual CKrPreferencesLayerStateManager* LayerStateSettings() = 0;
  virtual CKrPreferencesDynamicInputs* DynamicInputs() = 0;
};
