// The file locations of a profile: folders and files the system searches and writes.
#pragma once

#include <kernel/KrString.h>

#include <vector>

// Folder values end in exactly one native separator; lists hold one folder
// per entry.
class CKrSystemFiles
{
public:
  virtual ~CKrSystemFiles() = default;

  virtual std::vector<CKrString> GetSupportPath() const = 0;
  virtual void SetSupportPath(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetDrawingsPath() const = 0;
  virtual void SetDrawingsPath(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetMenusPath() const = 0;
  virtual void SetMenusPath(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetFontsPath() const = 0;
  virtual void SetFontsPath(const std::vector<CKrString>& paths) = 0;
  virtual CKrString GetTempPath() const = 0;
  virtual void SetTempPath(const CKrString& value) = 0;
  virtual CKrString GetHelpFile() const = 0;
  virtual void SetHelpFile(const CKrString& value) = 0;
  virtual CKrString GetPlotFile() const = 0;
  virtual void SetPlotFile(const CKrString& value) = 0;
  virtual CKrString GetPlotStyleTablesPath() const = 0;
  virtual void SetPlotStyleTablesPath(const CKrString& value) = 0;
  virtual CKrString GetWBLOCKPath() const = 0;
  virtual void SetWBLOCKPath(const CKrString& value) = 0;
  virtual CKrString GetMultilineStylePath() const = 0;
  virtual void SetMultilineStylePath(const CKrString& value) = 0;
  virtual CKrString GetLinetypesPath() const = 0;
  virtual void SetLinetypesPath(const CKrString& value) = 0;
  virtual CKrString GetAutosavePath() const = 0;
  virtual void SetAutosavePath(const CKrString& value) = 0;
  virtual CKrString GetAliasPath() const = 0;
  virtual void SetAliasPath(const CKrString& value) = 0;
  virtual CKrString GetProjectFilePath(const CKrString& name) const = 0;
  virtual void SetProjectFilePath(const CKrString& name, const CKrString& path) = 0;
  virtual std::vector<CKrString> GetWorkspacePath() const = 0;
  virtual void SetWorkspacePath(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetDriversPath() const = 0;
  virtual void SetDriversPath(const std::vector<CKrString>& paths) = 0;
  virtual CKrString GetMenuFile() const = 0;
  virtual void SetMenuFile(const CKrString& value) = 0;
  virtual CKrString GetEnterpriseMenuFile() const = 0;
  virtual void SetEnterpriseMenuFile(const CKrString& value) = 0;
  virtual CKrString GetCustomIconPath() const = 0;
  virtual void SetCustomIconPath(const CKrString& value) = 0;
  virtual CKrString GetDefaultInternetURL() const = 0;
  virtual void SetDefaultInternetURL(const CKrString& value) = 0;
  virtual CKrString GetConfigFile() const = 0;
  virtual CKrString GetTextEditor() const = 0;
  virtual void SetTextEditor(const CKrString& value) = 0;
  virtual CKrString GetMainDictionary() const = 0;
  virtual void SetMainDictionary(const CKrString& value) = 0;
  virtual CKrString GetCustomDictionary() const = 0;
  virtual void SetCustomDictionary(const CKrString& value) = 0;
  virtual CKrString GetAltFontFile() const = 0;
  virtual void SetAltFontFile(const CKrString& value) = 0;
  virtual CKrString GetFontFileMap() const = 0;
  virtual void SetFontFileMap(const CKrString& value) = 0;
  virtual CKrString GetPrintFile() const = 0;
  virtual void SetPrintFile(const CKrString& value) = 0;
  virtual CKrString GetPrintSpoolExecutable() const = 0;
  virtual void SetPrintSpoolExecutable(const CKrString& value) = 0;
  virtual CKrString GetPostScriptPrologFile() const = 0;
  virtual void SetPostScriptPrologFile(const CKrString& value) = 0;
  virtual CKrString GetPrintSpoolerPath() const = 0;
  virtual void SetPrintSpoolerPath(const CKrString& value) = 0;
  virtual std::vector<CKrString> GetPrinterConfigPath() const = 0;
  virtual void SetPrinterConfigPath(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetPrinterDescPath() const = 0;
  virtual void SetPrinterDescPath(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetPrinterStyleSheetPath() const = 0;
  virtual void SetPrinterStyleSheetPath(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetColorBookPath() const = 0;
  virtual void SetColorBookPath(const std::vector<CKrString>& paths) = 0;
  virtual CKrString GetSmartNewTemplateFile() const = 0;
  virtual void SetSmartNewTemplateFile(const CKrString& value) = 0;
  virtual CKrString GetPageSetupOverridesTemplateFile() const = 0;
  virtual void SetPageSetupOverridesTemplateFile(const CKrString& value) = 0;
  virtual std::vector<CKrString> GetToolPalettePath() const = 0;
  virtual void SetToolPalettePath(const std::vector<CKrString>& paths) = 0;
  virtual CKrString GetLogFilePath() const = 0;
  virtual void SetLogFilePath(const CKrString& value) = 0;
  virtual CKrString GetPlotLogFilePath() const = 0;
  virtual void SetPlotLogFilePath(const CKrString& value) = 0;
  virtual CKrString GetTemplateDWGPath() const = 0;
  virtual void SetTemplateDWGPath(const CKrString& value) = 0;
  virtual CKrString GetTempXRefPath() const = 0;
  virtual void SetTempXRefPath(const CKrString& value) = 0;
  virtual std::vector<CKrString> GetTextureMapPath() const = 0;
  virtual void SetTextureMapPath(const std::vector<CKrString>& paths) = 0;
  virtual CKrString GetAltTabletMenuFile() const = 0;
  virtual void SetAltTabletMenuFile(const CKrString& value) = 0;
  virtual CKrString GetVSTATemplatesPath() const = 0;
  virtual void SetVSTATemplatesPath(const CKrString& value) = 0;
  virtual CKrString GetVSTAHostId() const = 0;
  virtual void SetVSTAHostId(const CKrString& value) = 0;
  virtual CKrString GetXRefPath() const = 0;
  virtual void SetXRefPath(const CKrString& value) = 0;
  virtual CKrString GetPrintSettingsPath() const = 0;
  virtual void SetPrintSettingsPath(const CKrString& value) = 0;
  virtual CKrString GetApplicationPath() const = 0;
  virtual CKrString GetUserDataPath() const = 0;
  virtual std::vector<CKrString> GetDrawingBorderPaths() const = 0;
  virtual void SetDrawingBorderPaths(const std::vector<CKrString>& paths) = 0;
  virtual std::vector<CKrString> GetTitleBlockPaths() const = 0;
  virtual void SetTitleBlockPaths(const std::vector<CKrString>& paths) = 0;
};
