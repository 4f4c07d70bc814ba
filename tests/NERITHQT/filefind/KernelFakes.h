// Fakes of the kernel interfaces that file finding and downloads reach:
// profile file locations, drawings with their histories, the status bar.
// The pass-through members were written out from the kernel headers.
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemFiles.h>

#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

class FakeSystemFiles : public CKrSystemFiles
{
public:
  std::vector<CKrString> support, drawings, menus, fonts;
  CKrString templates, plotStyles, linetypes, multilineStyles, xrefs;

  std::vector<CKrString> GetSupportPath() const override { return support; }
  void SetSupportPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetDrawingsPath() const override { return drawings; }
  void SetDrawingsPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetMenusPath() const override { return menus; }
  void SetMenusPath(const std::vector<CKrString>& paths) override {}
  std::vector<CKrString> GetFontsPath() const override { return fonts; }
  void SetFontsPath(const std::vector<CKrString>& paths) override {}
  CKrString GetTempPath() const override { return {}; }
  void SetTempPath(const CKrString& value) override {}
  CKrString GetHelpFile() const override { return {}; }
  void SetHelpFile(const CKrString& value) override {}
  CKrString GetPlotFile() const override { return {}; }
  void SetPlotFile(const CKrString& value) override {}
  CKrString GetPlotStyleTablesPath() const override { return plotStyles; }
  void SetPlotStyleTablesPath(const CKrString& value) override {}
  CKrString GetWBLOCKPath() const override { return {}; }
  void SetWBLOCKPath(const CKrString& value) override {}
  CKrString GetMultilineStylePath() const override { return multilineStyles; }
  void SetMultilineStylePath(const CKrString& value) override {}
  CKrString GetLinetypesPath() const override { return linetypes; }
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
  CKrString GetTemplateDWGPath() const override { return templates; }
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
  CKrString GetXRefPath() const override { return xrefs; }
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

// The named stacks of a drawing; owns them.
class FakeDatabaseHistory : public CKrDatabaseHistory
{
public:
  CKrHistoryStack* Get(const CKrString& name) override
  {
    const auto it = stacks.find(name);
    return it == stacks.end() ? nullptr : it->second.get();
  }
  void Add(const CKrString& name, CKrHistoryStack* stack) override { stacks[name].reset(stack); }

  std::map<CKrString, std::unique_ptr<CKrHistoryStack>> stacks;
};

class FakeDatabase : public CKrDatabase
{
public:
  OdString prefix;
  mutable FakeDatabaseHistory history;

  bool SaveFile(const CKrFileData* fileData, bool noBackup) override { return false; }
  bool LockFile(bool lock) override { return false; }
  CKrUnitsFormatter* GetUnitsFormatter() const override { return {}; }
  CKrFileData* GetFileData() const override { return {}; }
  CKrGsModel* GetKrGsModel() override { return {}; }
  CKrRecentlyErased* GetRecentlyErased() override { return {}; }
  void StartUndoRecord(const CKrString& name) override {}
  void ResetTime() override {}
  CKrDatabaseHistory* GetDatabaseHistory() override { return &history; }
  int BlockPurge(OdDbObjectId id, bool block) override { return {}; }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { static std::decay_t<const std::set<OdDbObjectId>&> value; return value; }
  OdTimeStamp getElapsedTime() override { return {}; }
  bool setDWGCODEPAGE(OdCodePageId value) override { return false; }
  bool setTDUCREATE(OdDbDate value) override { return false; }
  bool setTDUUPDATE(OdDbDate value) override { return false; }
  bool setTDINDWG(OdDbDate value) override { return false; }
  bool setTDUSRTIMER(OdDbDate value) override { return false; }
  bool setPSTYLEMODE(bool value) override { return false; }
  bool setPUCSORG(OdGePoint3d value) override { return false; }
  bool setPUCSXDIR(OdGeVector3d value) override { return false; }
  bool setPUCSYDIR(OdGeVector3d value) override { return false; }
  bool setUCSORG(OdGePoint3d value) override { return false; }
  bool setUCSXDIR(OdGeVector3d value) override { return false; }
  bool setUCSYDIR(OdGeVector3d value) override { return false; }
  OdString getUSERS1() const override { return {}; }
  bool setUSERS1(const OdString& value) override { return false; }
  OdString getUSERS2() const override { return {}; }
  bool setUSERS2(const OdString& value) override { return false; }
  OdString getUSERS3() const override { return {}; }
  bool setUSERS3(const OdString& value) override { return false; }
  OdString getUSERS4() const override { return {}; }
  bool setUSERS4(const OdString& value) override { return false; }
  OdString getUSERS5() const override { return {}; }
  bool setUSERS5(const OdString& value) override { return false; }
  short getBINDTYPE() const override { return {}; }
  bool setBINDTYPE(short value) override { return false; }
  double getBACKZ() const override { return {}; }
  bool setBACKZ(double value) override { return false; }
  OdDbObjectId getCTAB() const override { return {}; }
  bool setCTAB(OdDbObjectId value) override { return false; }
  OdString getCPLOTSTYLE() const override { return {}; }
  bool setCPLOTSTYLE(OdString value) override { return false; }
  short getCVPORT() const override { return {}; }
  bool setCVPORT(short value) override { return false; }
  OdString getDWGNAME() const override { return {}; }
  bool setDWGNAME(OdString value) override { return false; }
  OdString getDWGPREFIX() const override { return prefix; }
  bool setDWGPREFIX(OdString value) override { return false; }
  bool getDWGTITLED() const override { return false; }
  bool setDWGTITLED(bool value) override { return false; }
  double getFRONTZ() const override { return {}; }
  bool setFRONTZ(double value) override { return false; }
  bool getGRIDMODE() const override { return false; }
  bool setGRIDMODE(bool value) override { return false; }
  OdGePoint2d getGRIDUNIT() const override { return {}; }
  bool setGRIDUNIT(OdGePoint2d value) override { return false; }
  double getSNAPANG() const override { return {}; }
  bool setSNAPANG(double value) override { return false; }
  OdGePoint2d getSNAPBASE() const override { return {}; }
  bool setSNAPBASE(OdGePoint2d value) override { return false; }
  short getSNAPISOPAIR() const override { return {}; }
  bool setSNAPISOPAIR(short value) override { return false; }
  bool getSNAPMODE() const override { return false; }
  bool setSNAPMODE(bool value) override { return false; }
  bool getSNAPSTYL() const override { return false; }
  bool setSNAPSTYL(bool value) override { return false; }
  OdGePoint2d getSNAPUNIT() const override { return {}; }
  bool setSNAPUNIT(OdGePoint2d value) override { return false; }
  OdCodePageId getSYSCODEPAGE() const override { return {}; }
  bool setSYSCODEPAGE(OdCodePageId value) override { return false; }
  OdGePoint3d getTARGET() const override { return {}; }
  bool setTARGET(OdGePoint3d value) override { return false; }
  bool getUCSFOLLOW() const override { return false; }
  bool setUCSFOLLOW(bool value) override { return false; }
  short getUCSICON() const override { return {}; }
  bool setUCSICON(short value) override { return false; }
  bool getUCSVP() const override { return false; }
  bool setUCSVP(bool value) override { return false; }
  OdGePoint3d getVIEWCTR() const override { return {}; }
  bool setVIEWCTR(OdGePoint3d value) override { return false; }
  OdGeVector3d getVIEWDIR() const override { return {}; }
  bool setVIEWDIR(OdGeVector3d value) override { return false; }
  short getVIEWMODE() const override { return {}; }
  bool setVIEWMODE(short value) override { return false; }
  double getVIEWSIZE() const override { return {}; }
  bool setVIEWSIZE(double value) override { return false; }
  double getVIEWTWIST() const override { return {}; }
  bool setVIEWTWIST(double value) override { return false; }
  short getWORLDUCS() const override { return {}; }
  bool setWORLDUCS(short value) override { return false; }
  OdString getLOGINNAME() const override { return {}; }
  bool setLOGINNAME(OdString value) override { return false; }
  OdDbDate getDATE() const override { return {}; }
  bool setDATE(OdDbDate value) override { return false; }
  double getCDATE() const override { return {}; }
  bool setCDATE(double value) override { return false; }
  double getCANNOSCALEVALUE() const override { return {}; }
  bool setCANNOSCALEVALUE(double value) override { return false; }
  bool getPERSPECTIVE() const override { return false; }
  bool setPERSPECTIVE(bool value) override { return false; }
  short getIMAGEFRAME() const override { return {}; }
  bool setIMAGEFRAME(short value) override { return false; }
  signed char getOLEFRAME() const override { return {}; }
  bool setOLEFRAME(signed char value) override { return false; }
  short getGRIDDISPLAY() const override { return {}; }
  bool setGRIDDISPLAY(short value) override { return false; }
  short getGRIDMAJOR() const override { return {}; }
  bool setGRIDMAJOR(short value) override { return false; }
  double getCIRCLERAD() const override { return {}; }
  bool setCIRCLERAD(double value) override { return false; }
  short getCMDECHO() const override { return {}; }
  bool setCMDECHO(short value) override { return false; }
  double getHPANG() const override { return {}; }
  bool setHPANG(double value) override { return false; }
  short getHPBOUND() const override { return {}; }
  bool setHPBOUND(short value) override { return false; }
  short getHPDOUBLE() const override { return {}; }
  bool setHPDOUBLE(short value) override { return false; }
  short getHPDRAWORDER() const override { return {}; }
  bool setHPDRAWORDER(short value) override { return false; }
  OdString getHPNAME() const override { return {}; }
  bool setHPNAME(OdString value) override { return false; }
  double getHPSCALE() const override { return {}; }
  bool setHPSCALE(double value) override { return false; }
  double getHPSPACE() const override { return {}; }
  bool setHPSPACE(double value) override { return false; }
  OdString getHPTRANSPARENCY() const override { return {}; }
  bool setHPTRANSPARENCY(OdString value) override { return false; }
  OdString getINSNAME() const override { return {}; }
  bool setINSNAME(OdString value) override { return false; }
  OdString getLSPALOAD() const override { return {}; }
  bool setLSPALOAD(OdString value) override { return false; }
  OdGePoint3d getLASTPOINT() const override { return {}; }
  bool setLASTPOINT(OdGePoint3d value) override { return false; }
  double getOFFSETDIST() const override { return {}; }
  bool setOFFSETDIST(double value) override { return false; }
  double getDONUTID() const override { return {}; }
  bool setDONUTID(double value) override { return false; }
  double getDONUTOD() const override { return {}; }
  bool setDONUTOD(double value) override { return false; }
  double getFILLETRAD3D() const override { return {}; }
  bool setFILLETRAD3D(double value) override { return false; }
  double getDIMRAILFIRSTOFFSET() const override { return {}; }
  bool setDIMRAILFIRSTOFFSET(double value) override { return false; }
  double getDIMRAILOFFSET() const override { return {}; }
  bool setDIMRAILOFFSET(double value) override { return false; }
  double getDIMRAILANGLE() const override { return {}; }
  bool setDIMRAILANGLE(double value) override { return false; }
  short getDIMRAILSENABLED() const override { return {}; }
  bool setDIMRAILSENABLED(short value) override { return false; }
  short getUNDOCTL() const override { return {}; }
  bool setUNDOCTL(short value) override { return false; }
  double getAREA() const override { return {}; }
  bool setAREA(double value) override { return false; }
  short getCMDACTIVE() const override { return {}; }
  bool setCMDACTIVE(short value) override { return false; }
  OdString getCMDNAMES() const override { return {}; }
  bool setCMDNAMES(OdString value) override { return false; }
  short getDIASTAT() const override { return {}; }
  bool setDIASTAT(short value) override { return false; }
  double getDISTANCE() const override { return {}; }
  bool setDISTANCE(double value) override { return false; }
  short getERRNO() const override { return {}; }
  bool setERRNO(short value) override { return false; }
  short getHANDLES() const override { return {}; }
  bool setHANDLES(short value) override { return false; }
  double getLASTANGLE() const override { return {}; }
  bool setLASTANGLE(double value) override { return false; }
  OdString getLOGFILENAME() const override { return {}; }
  bool setLOGFILENAME(OdString value) override { return false; }
  short getOPENFORMATVERSION() const override { return {}; }
  bool setOPENFORMATVERSION(short value) override { return false; }
  double getPERIMETER() const override { return {}; }
  bool setPERIMETER(double value) override { return false; }
  OdString getPREVCMD() const override { return {}; }
  bool setPREVCMD(OdString value) override { return false; }
  OdGePoint3d getVSMAX() const override { return {}; }
  bool setVSMAX(OdGePoint3d value) override { return false; }
  OdGePoint3d getVSMIN() const override { return {}; }
  bool setVSMIN(OdGePoint3d value) override { return false; }
  short getWRITESTAT() const override { return {}; }
  bool setWRITESTAT(short value) override { return false; }
  short getDBMOD() const override { return {}; }
  bool setDBMOD(short value) override { return false; }
  OdGsView* GetGsView(OdDbObjectId viewportId) const override { return {}; }
  void setCLAYER(OdDbHardPointerId layer) override {}
};

class FakeStatusBar : public CKrStatusBar
{
public:
  std::vector<CKrString> events;
  std::vector<double> percents;

  void StartProgressor(const CKrString& text) override { events.push_back(L"start " + text); }
  void StopProgressor() override { events.push_back(L"stop"); }
  void MeterProgress(double percent) override { percents.push_back(percent); }
  CKrString GetText(bool b) const override { return {}; }
  void SetText(const CKrString& text, bool b) override { events.push_back(L"text " + text); }
  void RefreshCoords(const OdGePoint3d& point, bool b, const OdGePoint3d* basePoint) override {}
  QWidget* GetQWidget() override { return {}; }
  WId GetWindowHandle() const override { return {}; }
};

class FakeMainFrame : public CKrMainFrame
{
public:
  FakeStatusBar statusBar;

  CKrStatusBar* GetStatusBar() override { return &statusBar; }
  QMenuBar* GetMenuBar() override { return {}; }
  WId GetWindowHandle() const override { return {}; }
  QWidget* GetQWidget() override { return {}; }
  QWidget* GetWorkspace() override { return {}; }
  QWidget* GetCommandLine() override { return {}; }
  WId GetCommandLineWindowHandle() override { return {}; }
  WId GetCommandHistoryWindowHandle() override { return {}; }
  QScrollBar* GetHorizontalScroller() override { return {}; }
  QScrollBar* GetVerticalScroller() override { return {}; }
  CKrString GetInput() const override { return {}; }
  void SetInput(const CKrString& text) override {}
  void ShowPropertiesWindow(bool show) override {}
  void ShowCommandWindow(bool show) override {}
  void ShowMatrixToolbarWindow(bool show) override {}
  bool IsTextWindowVisible() const override { return false; }
  void ClearCommandWindow() override {}
  void ShowTextWindow(bool show) override {}
  QWidget* AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CKrString& title, const CKrString& objectName, int minWidth, int minHeight, int maxWidth, int maxHeight, int reserved1, int reserved2, bool show, bool forceVisibleOnRestart) override { return {}; }
  void RemoveDockableWidget(QWidget* widget) override {}
  int GetCommandWindowInfo(CKrCommandWindowInfo& info) const override { return {}; }
  void hideApplicationWindows(bool hide) override {}
  void SetTitleSuffix(const CKrString& suffix) override {}
  CKrToolBars* GetToolBars() override { return {}; }
};
