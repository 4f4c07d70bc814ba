// Implementations of the profile manager, a profile, its file locations and
// preferences that answer nothing; tests override what they need.
#pragma once

#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>

#include <vector>

class NullProfileManager : public CKrProfileManager
{
public:
  OdResult ProfileRegistryKey(CKrString& key, const CKrString& name) override { return {}; }
  int ProfileListNames(OdArray<CKrString>& names) override { return {}; }
  OdResult ProfileExport(const CKrString& name, const CKrString& destination) override { return {}; }
  OdResult ProfileImport(const CKrString& name, const CKrString& source, const CKrString& description, bool keepFileLocations) override { return {}; }
  OdResult ProfileDelete(const CKrString& name) override { return {}; }
  OdResult ProfileReset(const CKrString& name) override { return {}; }
  OdResult ProfileSetCurrent(const CKrString& name) override { return {}; }
  CKrProfile* ProfileGetCurrent() override { return {}; }
  CKrProfile* ProfileGetFixed() override { return {}; }
  CKrProfile* ProfileGet(const CKrString& name) override { return {}; }
  OdResult ProfileCopy(const CKrString& target, const CKrString& source, const CKrString& description) override { return {}; }
  OdResult ProfileRename(const CKrString& newName, const CKrString& oldName, const CKrString& description) override { return {}; }
  OdResult ProfileSave(const CKrString& name) override { return {}; }
  void addReactor(CKrProfileManagerReactor* reactor) override {}
  void removeReactor(CKrProfileManagerReactor* reactor) override {}
};

class NullProfile : public CKrProfile
{
public:
  CKrString GetName() const override { return {}; }
  CKrString GetDescription() const override { return {}; }
  CKrSettings* GetSettings() override { return {}; }
  CKrProfileStorage* GetStorage(bool create) override { return {}; }
  CKrSystemFiles* GetSystemFiles() override { return {}; }
  CKrRecentFiles* GetRecentFiles() override { return {}; }
  CKrString ResolveAlias(const CKrString& name) const override { return {}; }
  void LoadAliases() override {}
  CKrPreferences* GetPreferences() override { return {}; }
  void Flush() override {}
};

class NullPreferences : public CKrPreferences
{
public:
  CKrPreferencesDisplay* Display() override { return {}; }
  CKrPreferencesDrafting* Drafting() override { return {}; }
  CKrPreferencesDimensionPalette* DimensionPalette() override { return {}; }
  CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() override { return {}; }
  CKrPreferencesOpenSave* OpenSave() override { return {}; }
  CKrPreferencesOutput* Output() override { return {}; }
  CKrPreferencesPlotSettings* PlotSettings() override { return {}; }
  CKrPreferencesSelection* Selection() override { return {}; }
  CKrPreferencesSystem* System() override { return {}; }
  CKrPreferencesUser* User() override { return {}; }
  CKrPreferencesEnterpoint* Enterpoint() override { return {}; }
  CKrPreferencesMatrixToolbar* MatrixToolbar() override { return {}; }
  CKrPreferencesHatch* Hatch() override { return {}; }
  CKrPreferencesPackAndGo* PackAndGo() override { return {}; }
  CKrPreferencesDwgStandards* StandardCompliantDwg() override { return {}; }
  CKrPreferencesDesignResources* DesignResources() override { return {}; }
  CKrPreferencesTablet* Tablet() override { return {}; }
  CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() override { return {}; }
  CKrPreferencesLayerStateManager* LayerStateSettings() override { return {}; }
  CKrPreferencesDynamicInputs* DynamicInputs() override { return {}; }
};

class NullPreferencesOpenSave : public CKrPreferencesOpenSave
{
public:
  bool GetFullCRCValidation() const override { return false; }
  void SetFullCRCValidation(const bool& value) override {}
  CKrString GetTempFileExtension() const override { return {}; }
  void SetTempFileExtension(const CKrString& value) override {}
  int GetProxyImage() const override { return {}; }
  void SetProxyImage(const int& value) override {}
  bool GetAutoAudit() const override { return false; }
  void SetAutoAudit(const bool& value) override {}
  int GetSaveAsType() const override { return {}; }
  void SetSaveAsType(const int& value) override {}
  bool GetTryRecovery() const override { return false; }
  void SetTryRecovery(const bool& value) override {}
  bool GetUseOriginalFormat() const override { return false; }
  void SetUseOriginalFormat(const bool& value) override {}
  bool GetPreserveOriginalFormat() const override { return false; }
  void SetPreserveOriginalFormat(const bool& value) override {}
  int GetForceOpenWithCodepage() const override { return {}; }
  void SetForceOpenWithCodepage(const int& value) override {}
  bool GetForceOpenWithCtbPrintMode() const override { return false; }
  void SetForceOpenWithCtbPrintMode(const bool& value) override {}
  CKrString GetMetricTemplate() const override { return {}; }
  void SetMetricTemplate(const CKrString& value) override {}
  CKrString GetImperialTemplate() const override { return {}; }
  void SetImperialTemplate(const CKrString& value) override {}
};

class NullSystemFiles : public CKrSystemFiles
{
public:
  std::vector<CKrString> GetSupportPath() const override { return {}; }
  void SetSupportPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetDrawingsPath() const override { return {}; }
  void SetDrawingsPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetMenusPath() const override { return {}; }
  void SetMenusPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetFontsPath() const override { return {}; }
  void SetFontsPath(const std::vector<CKrString>& paths) override {}
  CKrString GetTempPath() const override { return {}; }
  void SetTempPath(const CKrString& value) override {}
  CKrString GetHelpFile() const override { return {}; }
  void SetHelpFile(const CKrString& value) override {}
  CKrString GetPlotFile() const override { return {}; }
  void SetPlotFile(const CKrString& value) override {}
  CKrString GetPlotStyleTablesPath() const override { return {}; }
  void SetPlotStyleTablesPath(const CKrString& value) override {}
  CKrString GetWBLOCKPath() const override { return {}; }
  void SetWBLOCKPath(const CKrString& value) override {}
  CKrString GetMultilineStylePath() const override { return {}; }
  void SetMultilineStylePath(const CKrString& value) override {}
  CKrString GetLinetypesPath() const override { return {}; }
  void SetLinetypesPath(const CKrString& value) override {}
  CKrString GetAutosavePath() const override { return {}; }
  void SetAutosavePath(const CKrString& value) override {}
  CKrString GetAliasPath() const override { return {}; }
  void SetAliasPath(const CKrString& value) override {}
  CKrString GetProjectFilePath(const CKrString& name) const override { return {}; }
  void SetProjectFilePath(const CKrString& name, const CKrString& path) override {}
  std::vector<CKrString> GetWorkspacePath() const override { return {}; }
  void SetWorkspacePath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetDriversPath() const override { return {}; }
  void SetDriversPath(const std::vector<CKrString>& paths) override {}
  CKrString GetMenuFile() const override { return {}; }
  void SetMenuFile(const CKrString& value) override {}
  CKrString GetEnterpriseMenuFile() const override { return {}; }
  void SetEnterpriseMenuFile(const CKrString& value) override {}
  CKrString GetCustomIconPath() const override { return {}; }
  void SetCustomIconPath(const CKrString& value) override {}
  CKrString GetDefaultInternetURL() const override { return {}; }
  void SetDefaultInternetURL(const CKrString& value) override {}
  CKrString GetConfigFile() const override { return {}; }
  CKrString GetTextEditor() const override { return {}; }
  void SetTextEditor(const CKrString& value) override {}
  CKrString GetMainDictionary() const override { return {}; }
  void SetMainDictionary(const CKrString& value) override {}
  CKrString GetCustomDictionary() const override { return {}; }
  void SetCustomDictionary(const CKrString& value) override {}
  CKrString GetAltFontFile() const override { return {}; }
  void SetAltFontFile(const CKrString& value) override {}
  CKrString GetFontFileMap() const override { return {}; }
  void SetFontFileMap(const CKrString& value) override {}
  CKrString GetPrintFile() const override { return {}; }
  void SetPrintFile(const CKrString& value) override {}
  CKrString GetPrintSpoolExecutable() const override { return {}; }
  void SetPrintSpoolExecutable(const CKrString& value) override {}
  CKrString GetPostScriptPrologFile() const override { return {}; }
  void SetPostScriptPrologFile(const CKrString& value) override {}
  CKrString GetPrintSpoolerPath() const override { return {}; }
  void SetPrintSpoolerPath(const CKrString& value) override {}
  std::vector<CKrString> GetPrinterConfigPath() const override { return {}; }
  void SetPrinterConfigPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetPrinterDescPath() const override { return {}; }
  void SetPrinterDescPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetPrinterStyleSheetPath() const override { return {}; }
  void SetPrinterStyleSheetPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetColorBookPath() const override { return {}; }
  void SetColorBookPath(const std::vector<CKrString>& paths) override {}
  CKrString GetSmartNewTemplateFile() const override { return {}; }
  void SetSmartNewTemplateFile(const CKrString& value) override {}
  CKrString GetPageSetupOverridesTemplateFile() const override { return {}; }
  void SetPageSetupOverridesTemplateFile(const CKrString& value) override {}
  std::vector<CKrString> GetToolPalettePath() const override { return {}; }
  void SetToolPalettePath(const std::vector<CKrString>& paths) override {}
  CKrString GetLogFilePath() const override { return {}; }
  void SetLogFilePath(const CKrString& value) override {}
  CKrString GetPlotLogFilePath() const override { return {}; }
  void SetPlotLogFilePath(const CKrString& value) override {}
  CKrString GetTemplateDWGPath() const override { return {}; }
  void SetTemplateDWGPath(const CKrString& value) override {}
  CKrString GetTempXRefPath() const override { return {}; }
  void SetTempXRefPath(const CKrString& value) override {}
  std::vector<CKrString> GetTextureMapPath() const override { return {}; }
  void SetTextureMapPath(const std::vector<CKrString>& paths) override {}
  CKrString GetAltTabletMenuFile() const override { return {}; }
  void SetAltTabletMenuFile(const CKrString& value) override {}
  CKrString GetVSTATemplatesPath() const override { return {}; }
  void SetVSTATemplatesPath(const CKrString& value) override {}
  CKrString GetVSTAHostId() const override { return {}; }
  void SetVSTAHostId(const CKrString& value) override {}
  CKrString GetXRefPath() const override { return {}; }
  void SetXRefPath(const CKrString& value) override {}
  CKrString GetPrintSettingsPath() const override { return {}; }
  void SetPrintSettingsPath(const CKrString& value) override {}
  CKrString GetApplicationPath() const override { return {}; }
  CKrString GetUserDataPath() const override { return {}; }
  std::vector<CKrString> GetDrawingBorderPaths() const override { return {}; }
  void SetDrawingBorderPaths(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetTitleBlockPaths() const override { return {}; }
  void SetTitleBlockPaths(const std::vector<CKrString>& paths) override {}
};
