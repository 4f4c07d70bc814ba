// Small stand-ins of the hub, the profiles, the documents and their drawings
// for the crash-report tests; each answers nothing unless a test sets it.
#pragma once

#include "KrInterfaceStubs.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrCommandsHistory.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrGsModel.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>

#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/DbDate.h>
#include <kit/TimeStamp.h>

#include <QFile>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

class FakeSystemFiles : public NullSystemFiles
{
public:
  CKrString logPath, tempPath;
  std::vector<CKrString> drawingsPath;
  CKrString GetLogFilePath() const override { return logPath; }
  CKrString GetTempPath() const override { return tempPath; }
  std::vector<CKrString> GetDrawingsPath() const override { return drawingsPath; }
};

class FakeProfile : public CKrProfile
{
public:
  FakeSystemFiles files;
  CKrString GetName() const override { return L"Test"; }
  CKrString GetDescription() const override { return {}; }
  CKrSettings* GetSettings() override { return nullptr; }
  CKrProfileStorage* GetStorage(bool create) override { return nullptr; }
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  CKrRecentFiles* GetRecentFiles() override { return nullptr; }
  CKrString ResolveAlias(const CKrString& name) const override { return name; }
  void LoadAliases() override {}
  CKrPreferences* GetPreferences() override { return nullptr; }
  void Flush() override {}
};

class FakeProfileManager : public CKrProfileManager
{
public:
  FakeProfile profile;
  bool hasCurrent = true;
  OdResult ProfileRegistryKey(CKrString& key, const CKrString& name) override { return eNotImplementedYet; }
  int ProfileListNames(OdArray<CKrString>& names) override { return 0; }
  OdResult ProfileExport(const CKrString& name, const CKrString& destination) override { return eNotImplementedYet; }
  OdResult ProfileImport(const CKrString& name, const CKrString& source, const CKrString& description, bool keepFileLocations) override { return eNotImplementedYet; }
  OdResult ProfileDelete(const CKrString& name) override { return eNotImplementedYet; }
  OdResult ProfileReset(const CKrString& name) override { return eNotImplementedYet; }
  OdResult ProfileSetCurrent(const CKrString& name) override { return eNotImplementedYet; }
  CKrProfile* ProfileGetCurrent() override { return hasCurrent ? &profile : nullptr; }
  CKrProfile* ProfileGetFixed() override { return nullptr; }
  CKrProfile* ProfileGet(const CKrString& name) override { return nullptr; }
  OdResult ProfileCopy(const CKrString& target, const CKrString& source, const CKrString& description) override { return eNotImplementedYet; }
  OdResult ProfileRename(const CKrString& newName, const CKrString& oldName, const CKrString& description) override { return eNotImplementedYet; }
  OdResult ProfileSave(const CKrString& name) override { return eNotImplementedYet; }
  void addReactor(CKrProfileManagerReactor* reactor) override {}
  void removeReactor(CKrProfileManagerReactor* reactor) override {}
};

// Every per-drawing operation answers nothing.
class NullDatabase : public CKrDatabase
{
public:
  bool SaveFile(const CKrFileData* fileData, bool noBackup) override { return {}; }
  bool LockFile(bool lock) override { return {}; }
  CKrUnitsFormatter* GetUnitsFormatter() const override { return {}; }
  CKrFileData* GetFileData() const override { return {}; }
  CKrGsModel* GetKrGsModel() override { return {}; }
  CKrRecentlyErased* GetRecentlyErased() override { return {}; }
  void StartUndoRecord(const CKrString& name) override {}
  void ResetTime() override {}
  CKrDatabaseHistory* GetDatabaseHistory() override { return {}; }
  int BlockPurge(OdDbObjectId id, bool block) override { return {}; }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { static std::set<OdDbObjectId> value; return value; }
  OdTimeStamp getElapsedTime() override { return {}; }
  bool setDWGCODEPAGE(OdCodePageId value) override { return {}; }
  bool setTDUCREATE(OdDbDate value) override { return {}; }
  bool setTDUUPDATE(OdDbDate value) override { return {}; }
  bool setTDINDWG(OdDbDate value) override { return {}; }
  bool setTDUSRTIMER(OdDbDate value) override { return {}; }
  bool setPSTYLEMODE(bool value) override { return {}; }
  bool setPUCSORG(OdGePoint3d value) override { return {}; }
  bool setPUCSXDIR(OdGeVector3d value) override { return {}; }
  bool setPUCSYDIR(OdGeVector3d value) override { return {}; }
  bool setUCSORG(OdGePoint3d value) override { return {}; }
  bool setUCSXDIR(OdGeVector3d value) override { return {}; }
  bool setUCSYDIR(OdGeVector3d value) override { return {}; }
  OdString getUSERS1() const override { return {}; }
  bool setUSERS1(const OdString& value) override { return {}; }
  OdString getUSERS2() const override { return {}; }
  bool setUSERS2(const OdString& value) override { return {}; }
  OdString getUSERS3() const override { return {}; }
  bool setUSERS3(const OdString& value) override { return {}; }
  OdString getUSERS4() const override { return {}; }
  bool setUSERS4(const OdString& value) override { return {}; }
  OdString getUSERS5() const override { return {}; }
  bool setUSERS5(const OdString& value) override { return {}; }
  short getBINDTYPE() const override { return {}; }
  bool setBINDTYPE(short value) override { return {}; }
  double getBACKZ() const override { return {}; }
  bool setBACKZ(double value) override { return {}; }
  OdDbObjectId getCTAB() const override { return {}; }
  bool setCTAB(OdDbObjectId value) override { return {}; }
  OdString getCPLOTSTYLE() const override { return {}; }
  bool setCPLOTSTYLE(OdString value) override { return {}; }
  short getCVPORT() const override { return {}; }
  bool setCVPORT(short value) override { return {}; }
  OdString getDWGNAME() const override { return {}; }
  bool setDWGNAME(OdString value) override { return {}; }
  OdString getDWGPREFIX() const override { return {}; }
  bool setDWGPREFIX(OdString value) override { return {}; }
  bool getDWGTITLED() const override { return {}; }
  bool setDWGTITLED(bool value) override { return {}; }
  double getFRONTZ() const override { return {}; }
  bool setFRONTZ(double value) override { return {}; }
  bool getGRIDMODE() const override { return {}; }
  bool setGRIDMODE(bool value) override { return {}; }
  OdGePoint2d getGRIDUNIT() const override { return {}; }
  bool setGRIDUNIT(OdGePoint2d value) override { return {}; }
  double getSNAPANG() const override { return {}; }
  bool setSNAPANG(double value) override { return {}; }
  OdGePoint2d getSNAPBASE() const override { return {}; }
  bool setSNAPBASE(OdGePoint2d value) override { return {}; }
  short getSNAPISOPAIR() const override { return {}; }
  bool setSNAPISOPAIR(short value) override { return {}; }
  bool getSNAPMODE() const override { return {}; }
  bool setSNAPMODE(bool value) override { return {}; }
  bool getSNAPSTYL() const override { return {}; }
  bool setSNAPSTYL(bool value) override { return {}; }
  OdGePoint2d getSNAPUNIT() const override { return {}; }
  bool setSNAPUNIT(OdGePoint2d value) override { return {}; }
  OdCodePageId getSYSCODEPAGE() const override { return {}; }
  bool setSYSCODEPAGE(OdCodePageId value) override { return {}; }
  OdGePoint3d getTARGET() const override { return {}; }
  bool setTARGET(OdGePoint3d value) override { return {}; }
  bool getUCSFOLLOW() const override { return {}; }
  bool setUCSFOLLOW(bool value) override { return {}; }
  short getUCSICON() const override { return {}; }
  bool setUCSICON(short value) override { return {}; }
  bool getUCSVP() const override { return {}; }
  bool setUCSVP(bool value) override { return {}; }
  OdGePoint3d getVIEWCTR() const override { return {}; }
  bool setVIEWCTR(OdGePoint3d value) override { return {}; }
  OdGeVector3d getVIEWDIR() const override { return {}; }
  bool setVIEWDIR(OdGeVector3d value) override { return {}; }
  short getVIEWMODE() const override { return {}; }
  bool setVIEWMODE(short value) override { return {}; }
  double getVIEWSIZE() const override { return {}; }
  bool setVIEWSIZE(double value) override { return {}; }
  double getVIEWTWIST() const override { return {}; }
  bool setVIEWTWIST(double value) override { return {}; }
  short getWORLDUCS() const override { return {}; }
  bool setWORLDUCS(short value) override { return {}; }
  OdString getLOGINNAME() const override { return {}; }
  bool setLOGINNAME(OdString value) override { return {}; }
  OdDbDate getDATE() const override { return {}; }
  bool setDATE(OdDbDate value) override { return {}; }
  double getCDATE() const override { return {}; }
  bool setCDATE(double value) override { return {}; }
  double getCANNOSCALEVALUE() const override { return {}; }
  bool setCANNOSCALEVALUE(double value) override { return {}; }
  bool getPERSPECTIVE() const override { return {}; }
  bool setPERSPECTIVE(bool value) override { return {}; }
  short getIMAGEFRAME() const override { return {}; }
  bool setIMAGEFRAME(short value) override { return {}; }
  signed char getOLEFRAME() const override { return {}; }
  bool setOLEFRAME(signed char value) override { return {}; }
  short getGRIDDISPLAY() const override { return {}; }
  bool setGRIDDISPLAY(short value) override { return {}; }
  short getGRIDMAJOR() const override { return {}; }
  bool setGRIDMAJOR(short value) override { return {}; }
  double getCIRCLERAD() const override { return {}; }
  bool setCIRCLERAD(double value) override { return {}; }
  short getCMDECHO() const override { return {}; }
  bool setCMDECHO(short value) override { return {}; }
  double getHPANG() const override { return {}; }
  bool setHPANG(double value) override { return {}; }
  short getHPBOUND() const override { return {}; }
  bool setHPBOUND(short value) override { return {}; }
  short getHPDOUBLE() const override { return {}; }
  bool setHPDOUBLE(short value) override { return {}; }
  short getHPDRAWORDER() const override { return {}; }
  bool setHPDRAWORDER(short value) override { return {}; }
  OdString getHPNAME() const override { return {}; }
  bool setHPNAME(OdString value) override { return {}; }
  double getHPSCALE() const override { return {}; }
  bool setHPSCALE(double value) override { return {}; }
  double getHPSPACE() const override { return {}; }
  bool setHPSPACE(double value) override { return {}; }
  OdString getHPTRANSPARENCY() const override { return {}; }
  bool setHPTRANSPARENCY(OdString value) override { return {}; }
  OdString getINSNAME() const override { return {}; }
  bool setINSNAME(OdString value) override { return {}; }
  OdString getLSPALOAD() const override { return {}; }
  bool setLSPALOAD(OdString value) override { return {}; }
  OdGePoint3d getLASTPOINT() const override { return {}; }
  bool setLASTPOINT(OdGePoint3d value) override { return {}; }
  double getOFFSETDIST() const override { return {}; }
  bool setOFFSETDIST(double value) override { return {}; }
  double getDONUTID() const override { return {}; }
  bool setDONUTID(double value) override { return {}; }
  double getDONUTOD() const override { return {}; }
  bool setDONUTOD(double value) override { return {}; }
  double getFILLETRAD3D() const override { return {}; }
  bool setFILLETRAD3D(double value) override { return {}; }
  double getDIMRAILFIRSTOFFSET() const override { return {}; }
  bool setDIMRAILFIRSTOFFSET(double value) override { return {}; }
  double getDIMRAILOFFSET() const override { return {}; }
  bool setDIMRAILOFFSET(double value) override { return {}; }
  double getDIMRAILANGLE() const override { return {}; }
  bool setDIMRAILANGLE(double value) override { return {}; }
  short getDIMRAILSENABLED() const override { return {}; }
  bool setDIMRAILSENABLED(short value) override { return {}; }
  short getUNDOCTL() const override { return {}; }
  bool setUNDOCTL(short value) override { return {}; }
  double getAREA() const override { return {}; }
  bool setAREA(double value) override { return {}; }
  short getCMDACTIVE() const override { return {}; }
  bool setCMDACTIVE(short value) override { return {}; }
  OdString getCMDNAMES() const override { return {}; }
  bool setCMDNAMES(OdString value) override { return {}; }
  short getDIASTAT() const override { return {}; }
  bool setDIASTAT(short value) override { return {}; }
  double getDISTANCE() const override { return {}; }
  bool setDISTANCE(double value) override { return {}; }
  short getERRNO() const override { return {}; }
  bool setERRNO(short value) override { return {}; }
  short getHANDLES() const override { return {}; }
  bool setHANDLES(short value) override { return {}; }
  double getLASTANGLE() const override { return {}; }
  bool setLASTANGLE(double value) override { return {}; }
  OdString getLOGFILENAME() const override { return {}; }
  bool setLOGFILENAME(OdString value) override { return {}; }
  short getOPENFORMATVERSION() const override { return {}; }
  bool setOPENFORMATVERSION(short value) override { return {}; }
  double getPERIMETER() const override { return {}; }
  bool setPERIMETER(double value) override { return {}; }
  OdString getPREVCMD() const override { return {}; }
  bool setPREVCMD(OdString value) override { return {}; }
  OdGePoint3d getVSMAX() const override { return {}; }
  bool setVSMAX(OdGePoint3d value) override { return {}; }
  OdGePoint3d getVSMIN() const override { return {}; }
  bool setVSMIN(OdGePoint3d value) override { return {}; }
  short getWRITESTAT() const override { return {}; }
  bool setWRITESTAT(short value) override { return {}; }
  short getDBMOD() const override { return {}; }
  bool setDBMOD(short value) override { return {}; }
  OdGsView* GetGsView(OdDbObjectId viewportId) const override { return {}; }
  void setCLAYER(OdDbHardPointerId layer) override {}
};

class FakeGsModel : public CKrGsModel
{
public:
  int releases = 0;
  void ReleaseDisplayData(const OdDbDatabase* database) override { ++releases; }
};

// A drawing with a file record; SaveFile writes a small file unless told to fail.
class FakeDatabase : public NullDatabase
{
public:
  CKrFileDataPtr fileData = CKrFileData::Create(CKrString());
  CKrUnitsFormatter* formatter = nullptr;
  FakeGsModel* gsModel = nullptr;
  bool saveFails = false;
  std::vector<CKrString> savedNames;
  std::vector<int> savedTypes;

  static OdSmartPtr<FakeDatabase> create(const QString& fileName)
  {
    OdSmartPtr<FakeDatabase> db(new FakeDatabase, kOdRxObjAttach);
    db->fileData->SetFileName(CKrString(fileName));
    return db;
  }
  CKrFileData* GetFileData() const override { return fileData.get(); }
  CKrUnitsFormatter* GetUnitsFormatter() const override { return formatter; }
  CKrGsModel* GetKrGsModel() override { return gsModel; }
  bool SaveFile(const CKrFileData* record, bool noBackup) override
  {
    savedNames.push_back(record->GetFileName());
    savedTypes.push_back(record->GetFileType());
    if (saveFails)
      return false;
    QFile file(record->GetFileName().toQString());
    return file.open(QIODevice::WriteOnly) && file.write("0\nEOF\n") > 0;
  }
};

class FakeRecord : public CKrHistoryObject
{
public:
  explicit FakeRecord(const char* text) : m_text(text) {}
  void AppendText(CKrString& text, CKrUnitsFormatter* formatter) const override { text += CKrString(m_text); }

private:
  std::string m_text;
};

class FakeHistory : public CKrCommandsHistory
{
public:
  std::vector<std::unique_ptr<FakeRecord>> records;
  std::vector<CKrHistoryObject*> GetRecords() const override
  {
    std::vector<CKrHistoryObject*> out;
    for (const auto& r : records)
      out.push_back(r.get());
    return out;
  }
};

class FakeCommandContext : public CKrCommandContext
{
public:
  CKrString command;
  CKrString GetActiveCommandName() const override { return command; }
  void PushToken(CKrCommandToken*) override {}
  void PopToken() override {}
  CKrCommandToken* GetActiveCommandToken() const override { return nullptr; }
  int GetCommandStackDepth() const override { return command.isEmpty() ? 0 : 1; }
  bool IsLISPActive() const override { return false; }
  bool IsTransparentCommandActive() const override { return false; }
};

class FakeDocument : public NullDocument
{
public:
  CKrCommandsHistory* history = nullptr;
  CKrCommandContext* context = nullptr;
  static OdSmartPtr<FakeDocument> create(CKrDatabase* database)
  {
    OdSmartPtr<FakeDocument> doc(new OdRxObjectImpl<FakeDocument>, kOdRxObjAttach);
    doc->m_pKrDatabase = database;
    return doc;
  }
  CKrCommandsHistory* GetHistory() const override { return history; }
  CKrCommandContext* GetKrCommandContext() const override { return context; }
};

class FakeDocumentIterator : public CKrDocumentIterator
{
public:
  std::vector<CKrDocument*> documents;
  size_t at = 0;
  bool Done() const override { return at >= documents.size(); }
  void Step() override { ++at; }
  CKrDocument* Document() const override { return Done() ? nullptr : documents[at]; }
  void Seek(const CKrDocument* document) override {}
  void Start() override { at = 0; }
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  std::vector<OdSmartPtr<FakeDocument>> documents;
  CKrDocument* active = nullptr;
  CKrDocument* GetActiveDocument() override { return active; }
  OdUInt16 GetDocumentCount() override { return OdUInt16(documents.size()); }
  CKrDocument* GetDocumentByIndex(OdUInt16 index) override
  {
    return index < documents.size() ? documents[index].get() : nullptr;
  }
  CKrDocumentIteratorPtr CreateDocumentIterator() override
  {
    OdSmartPtr<OdRxObjectImpl<FakeDocumentIterator>> it(new OdRxObjectImpl<FakeDocumentIterator>, kOdRxObjAttach);
    for (const auto& d : documents)
      it->documents.push_back(d.get());
    return CKrDocumentIteratorPtr(it.get());
  }
  // A document of a drawing of that file name; the first one is active.
  FakeDocument* add(const QString& fileName)
  {
    OdSmartPtr<FakeDatabase> db = FakeDatabase::create(fileName);
    documents.push_back(FakeDocument::create(db.get()));
    if (!active)
      active = documents.back().get();
    return documents.back().get();
  }
  FakeDatabase* databaseOf(size_t index) { return static_cast<FakeDatabase*>(documents[index]->GetKrDatabase().get()); }
};

class FakeHostAppServices : public CKrHostAppServices
{
public:
  bool rasterPreview = true;
  int language = 0, debugMode = 0, displayOptions = 0, devOptions = 0;
  std::vector<bool> rasterPreviewSettings;

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
  const OdString program() override { return OdString(L"TestCAD"); }
  bool getMappedFont(const CKrString& fontName, CKrString& fontFile, bool askKit) override { return false; }
  bool getRASTERPREVIEW() const override { return rasterPreview; }
  void setRASTERPREVIEW(bool value) override { rasterPreview = value; rasterPreviewSettings.push_back(value); }
  int getLANGUAGE() const override { return language; }
  int getDEBUGMODE() const override { return debugMode; }
  int getDISPLAYOPTIONS() const override { return displayOptions; }
  int getDEVOPTIONS() const override { return devOptions; }
#define FAKE_PLAIN(NAME, TYPE) \
  TYPE get##NAME() const override { return TYPE(); } \
  void set##NAME(TYPE value) override {}
  // Every variable but the five above.
#define X(NAME, TYPE, ID) FAKE_PLAIN(NAME, TYPE)
  X(3DMSENSITIVITY, short, 4136)
  X(3DMVELOCITY, short, 4137)
  X(3DMOPTIONS, short, 4138)
  X(ABORTINTERVALMIN, short, 4139)
  X(ABORTINTERVALMAX, short, 4140)
  X(ACADLSPASDOC, bool, 4141)
  X(ACISOUTVER, short, 4142)
  X(AFLAGS, short, 4143)
  X(ANNOAUTOSCALE, short, 4144)
  X(APERTURE, short, 4145)
  X(APBOX, bool, 4146)
  X(ARLINEDISP, short, 4147)
  X(AUDITCTL, short, 4148)
  X(AUTONEW, bool, 4149)
  X(AUTONEWNAME, OdString, 4150)
  X(BACKGROUNDPLOT, short, 4151)
  X(BACTIONCOLOR, OdString, 4152)
  X(BDEPENDENCYHIGHLIGHT, short, 4153)
  X(BGRIPOBJCOLOR, OdString, 4154)
  X(BGRIPOBJSIZE, short, 4155)
  X(BIGFONTALT, OdString, 4156)
  X(BLOCKEDITLOCK, short, 4157)
  X(BPARAMETERCOLOR, OdString, 4158)
  X(BPARAMETERFONT, OdString, 4159)
  X(BPARAMETERSIZE, short, 4160)
  X(BTMARKDISPLAY, short, 4161)
  X(BVMODE, short, 4162)
  X(CALCINPUT, short, 4163)
  X(CHAMMODE, short, 4164)
  X(CENTERMT, short, 4165)
  X(CMDDIA, short, 4166)
  X(COMPASS, short, 4167)
  X(CCONSTRAINTFORM, short, 4168)
  X(CONSTRAINTBARDISPLAY, short, 4169)
  X(CONSTRAINTBARMODE, short, 4170)
  X(CONSTRAINTNAMEFORMAT, short, 4171)
  X(CONSTRAINTSOLVEMODE, short, 4172)
  X(DIMCONSTRAINTICON, short, 4173)
  X(DYNCONSTRAINTMODE, short, 4174)
  X(PARAMETERCOPYMODE, short, 4175)
  X(COPYMODE, short, 4176)
  X(CROSSINGAREACOLOR, short, 4177)
  X(CURSORSIZE, short, 4178)
  X(CMDINPUTHISTORYMAX, short, 4179)
  X(CURSORMODE, short, 4180)
  X(CDEFAULTCOLOR, int, 4181)
  X(COPTIONSCOLOR, int, 4182)
  X(DEFAULTLIGHTING, short, 4183)
  X(DEFAULTLIGHTINGTYPE, short, 4184)
  void setDEVOPTIONS(int value) override {}
  X(DBLCLKEDIT, short, 4186)
  X(DCTCUST, OdString, 4187)
  X(DCTMAIN, OdString, 4188)
  X(DEFPLSTYLE, OdString, 4189)
  X(DEFLPLSTYLE, OdString, 4190)
  X(DEFPLSTYLETABLE, OdString, 4191)
  X(DEMANDLOAD, short, 4192)
  X(DIMFIT, short, 4193)
  X(DTEXTED, short, 4194)
  X(TEXTED, short, 4195)
  X(DRAGP1, short, 4196)
  X(DRAGP2, short, 4197)
  X(DTTOOLAREA, short, 4198)
  X(DTTOOLAREASTYLE, short, 4199)
  X(DXFPREC, short, 4200)
  X(DYNASNAP, short, 4201)
  X(DYNASNAPPOLARMODE, short, 4202)
  X(DYNASNAPSIZE, short, 4203)
  X(DYNDIGRIP, short, 4204)
  X(DYNDIVIS, short, 4205)
  X(DYNMODE, short, 4206)
  X(DYNPICOORDS, short, 4207)
  X(DYNPIFORMAT, short, 4208)
  X(DYNPIVIS, short, 4209)
  X(DYNPROMPT, short, 4210)
  X(DYNTOOLTIPS, short, 4211)
  X(EDGEMODE, short, 4212)
  X(EXPLMODE, short, 4213)
  X(FACETRATIO, short, 4214)
  X(ZPCTEMPLATE, OdString, 4215)
  X(FILETABPREVIEW, short, 4216)
  X(FILETABSTATE, short, 4217)
  X(FONTMAP, OdString, 4218)
  X(FULLPLOTPATH, short, 4219)
  X(ZPCMULTISEL, short, 4220)
  X(GFANG, short, 4221)
  X(GFCLR1, OdString, 4222)
  X(GFCLR2, OdString, 4223)
  X(GFCLRLUM, double, 4224)
  X(GFCLRSTATE, short, 4225)
  X(GFNAME, short, 4226)
  X(GFSHIFT, short, 4227)
  X(GTAUTO, short, 4228)
  X(GTDEFAULT, short, 4229)
  X(GTLOCATION, short, 4230)
  X(HIDEPRECISION, short, 4231)
  X(HIGHLIGHT, short, 4232)
  X(HIGHLIGHTCOLOR, short, 4233)
  X(HPANNOTATIVE, short, 4234)
  X(HPGAPTOL, double, 4235)
  X(HPOBJWARNING, int, 4236)
  X(HPORIGINMODE, short, 4237)
  X(HPSEPARATE, short, 4238)
  X(IMPLIEDFACE, short, 4239)
  X(INETLOCATION, OdString, 4240)
  X(INIFILENAME, OdString, 4241)
  X(INPUTHISTORYMODE, short, 4242)
  X(INSUNITSDEFSOURCE, short, 4243)
  X(INSUNITSDEFTARGET, short, 4244)
  X(INTELLIGENTUPDATE, short, 4245)
  X(IMAGEHLT, bool, 4246)
  X(ISAVEPERCENT, short, 4247)
  X(ISAVEBAK, bool, 4248)
  X(LAYERFILTERALERT, int, 4249)
  X(LAYLOCKFADECTL, short, 4250)
  X(LAYOUTREGENCTL, int, 4251)
  void setLANGUAGE(int value) override {}
  X(LISPINIT, short, 4253)
  X(LWUNITS, short, 4254)
  X(LOGFILEPATH, OdString, 4255)
  X(LOCKUI, short, 4256)
  X(MAXSORT, short, 4257)
  X(MBUTTONPAN, short, 4258)
  X(MEASUREINIT, short, 4259)
  X(MENUCTL, short, 4260)
  X(MENUECHO, short, 4261)
  X(MODEMACRO, OdString, 4262)
  X(MTEXTED, OdString, 4263)
  X(MSTOPONERR, bool, 4264)
  X(MTEXTFIXED, short, 4265)
  X(MTJIGSTRING, OdString, 4266)
  X(NOMUTT, short, 4267)
  X(OFFSETGAPTYPE, short, 4268)
  X(OLEHIDE, short, 4269)
  X(OLEQUALITY, short, 4270)
  X(OPENFILTERINDEX, int, 4271)
  X(OSNAPCOORD, int, 4272)
  X(OSNAPNODELEGACY, int, 4273)
  X(OSNAPOVERRIDE, int, 4274)
  X(OSNAPHATCH, int, 4275)
  X(OSNAPZ, int, 4276)
  X(OSOPTIONS, int, 4277)
  X(PALETTEOPAQUE, short, 4278)
  X(PANSCALE, double, 4279)
  X(PAPERUPDATE, short, 4280)
  X(PEDITACCEPT, short, 4281)
  X(PICKAUTO, int, 4282)
  X(PICKDRAG, int, 4283)
  X(PLOTROTMODE, short, 4284)
  X(PLOTOFFSET, short, 4285)
  X(PLOTTRANSPARENCYOVERRIDE, int, 4286)
  X(PLOTTER, OdString, 4287)
  X(PLQUIET, int, 4288)
  X(POLARDIST, double, 4289)
  X(POLARMODE, short, 4290)
  X(POLYSIDES, short, 4291)
  X(PREVIEWCREATIONTRANSPARENCY, int, 4292)
  X(PREVIEWFILTER, short, 4293)
  X(PREVIEWEFFECT, short, 4294)
  X(PROJMODE, short, 4295)
  X(PROXYWEBSEARCH, short, 4296)
  X(PROXYNOTICE, bool, 4297)
  X(PSQUALITY, short, 4298)
  X(PSPROLOG, OdString, 4299)
  X(PSTYLEPOLICY, int, 4300)
  X(PUBLISHALLSHEETS, short, 4301)
  X(RASTERDPI, short, 4302)
  X(RASTERTHRESHOLD, short, 4303)
  X(RCLICKCONTEXTMENUTIME, short, 4305)
  X(RENDERENGINE, short, 4306)
  X(RE_INIT, short, 4307)
  X(RECOVERYMODE, short, 4308)
  X(REMEMBERFOLDERS, short, 4309)
  X(REPORTERROR, short, 4310)
  X(RTDISPLAY, bool, 4311)
  X(SAVEFILEPATH, OdString, 4312)
  X(SAVEFILTERINDEX, int, 4313)
  X(SAVETIME, int, 4314)
  X(SDI, bool, 4315)
  X(SELECTBOX, int, 4316)
  X(SELECTIONANNODISPLAY, short, 4317)
  X(SELECTIONPREVIEW, short, 4318)
  X(SELECTIONAREA, short, 4319)
  X(SELECTIONAREAOPACITY, short, 4320)
  X(SELECTSIMILARMODE, short, 4321)
  X(SHAPEALT, OdString, 4322)
  X(SHPNAME, OdString, 4323)
  X(SHOWLAYERUSAGE, short, 4324)
  X(SHOWHYPERLINKCURSOR, bool, 4325)
  X(SIGWARN, short, 4326)
  X(SNAPTYPE, short, 4327)
  X(SHORTCUTMENU, short, 4328)
  X(SOLIDCHECK, bool, 4329)
  X(SPACESWITCH, short, 4330)
  X(SPLPERIODIC, bool, 4331)
  X(STARTUP, short, 4332)
  X(SSLOCATE, short, 4333)
  X(SSMAUTOOPEN, short, 4334)
  X(SSMPOLLTIME, short, 4335)
  X(SSMSHEETSTATUS, short, 4336)
  X(STANDARDSVIOLATION, short, 4337)
  X(SUNSTATUS, short, 4338)
  X(TABLEINDICATOR, short, 4339)
  X(TABLETOOLBAR, short, 4340)
  X(TABMODE, short, 4341)
  X(TABDEVICEMODE, short, 4342)
  X(TASKBAR, short, 4343)
  X(TBCUSTOMIZE, short, 4344)
  X(TEMPOVERRIDES, short, 4345)
  X(TEXTEVAL, short, 4346)
  X(TOOLTIPS, short, 4347)
  X(TOOLTIPMERGE, short, 4348)
  X(TOUCHSCREENMODE, bool, 4349)
  X(TRACKPATH, short, 4350)
  X(TRANSPARENCYDISPLAY, int, 4351)
  X(TRAYICONS, short, 4352)
  X(TRAYNOTIFY, short, 4353)
  X(TRAYTIMEOUT, short, 4354)
  X(TREEMAX, int, 4355)
  X(TRIMMODE, short, 4356)
  X(TSPACEFAC, double, 4357)
  X(TSPACETYPE, short, 4358)
  X(UCSAXISANG, short, 4359)
  X(UCSDETECT, short, 4360)
  X(UCSORTHO, short, 4361)
  X(UNDOZOOMPANGROUPING, bool, 4362)
  X(VSBACKGROUNDS, short, 4363)
  X(VSEDGECOLOR, OdString, 4364)
  X(VSEDGEJITTER, short, 4365)
  X(VSEDGEOVERHANG, short, 4366)
  X(VSEDGES, short, 4367)
  X(VSEDGESMOOTH, short, 4368)
  X(VSFACECOLORMODE, short, 4369)
  X(VSFACEHIGHLIGHT, short, 4370)
  X(VSFACEOPACITY, short, 4371)
  X(VSFACESTYLE, short, 4372)
  X(VSHALOGAP, short, 4373)
  X(VSHIDEPRECISION, short, 4374)
  X(VSINTERSECTIONCOLOR, OdString, 4375)
  X(VSINTERSECTIONEDGES, short, 4376)
  X(VSINTERSECTIONLTYPE, short, 4377)
  X(VSISOONTOP, short, 4378)
  X(VSLIGHTINGQUALITY, short, 4379)
  X(VSMATERIALMODE, short, 4380)
  X(VSMONOCOLOR, OdString, 4381)
  X(VSOBSCUREDCOLOR, OdString, 4382)
  X(VSOBSCUREDEDGES, short, 4383)
  X(VSOBSCUREDLTYPE, short, 4384)
  X(VSSHADOWS, short, 4385)
  X(VSSILHEDGES, short, 4386)
  X(VSSILHWIDTH, short, 4387)
  X(VTDURATION, short, 4388)
  X(VTENABLE, short, 4389)
  X(VTFPS, short, 4390)
  X(WHIPARC, short, 4391)
  X(WHIPTHREAD, short, 4392)
  X(WINDOWAREACOLOR, short, 4393)
  X(WMFFOREGND, short, 4394)
  X(WMFBKGND, short, 4395)
  X(XLOADCTL, short, 4396)
  X(XLOADPATH, OdString, 4397)
  X(XREFCTL, short, 4398)
  X(XREFTYPE, short, 4399)
  X(XREFNOTIFY, short, 4400)
  X(ZINSCALE, double, 4401)
  X(ZOOMFACTOR, short, 4402)
  X(ZOOMWHEEL, short, 4403)
  X(ZOUTSCALE, double, 4404)
  void setDEBUGMODE(int value) override {}
  X(DEBUGMODE2, int, 4406)
  void setDISPLAYOPTIONS(int value) override {}
  X(PAGESETUPMANAGER, bool, 4408)
  X(POLARANG, double, 4409)
  X(POLARADDANG, OdString, 4410)
  X(CMDLNTEXT, OdString, 4411)
  X(INITGETFLAG, short, 4412)
  X(UOSNAP, short, 4413)
  X(APIPATH, OdString, 4414)
  X(APILANGUAGE, short, 4415)
  X(APILEVEL, short, 4416)
  X(VSTALANGUAGE, short, 4417)
  X(ACTPATH, OdString, 4418)
  X(GROUPDISPLAYMODE, short, 4419)
  X(OBJECTISOLATIONMODE, short, 4420)
  X(ATTIPE, short, 4421)
  X(ATTMULTI, short, 4422)
  X(ACADPREFIX, OdString, 4424)
  X(ACADVER, OdString, 4425)
  X(ACTDB, short, 4426)
  X(BLOCKEDITOR, short, 4427)
  X(CLEANSCREENSTATE, short, 4428)
  X(CPROFILE, OdString, 4429)
  X(CONSTRAINTRELAX, short, 4430)
  X(PARAMETERSSTATUS, short, 4431)
  X(DIMANNO, short, 4432)
  X(ENTERPRISEMENU, OdString, 4433)
  X(ERSTATE, short, 4434)
  X(ZPCVERSION, OdString, 4435)
  X(FULLOPEN, short, 4436)
  X(LASTPROMPT, OdString, 4437)
  X(LIGHTLISTSTATE, short, 4438)
  X(LOCALE, OdString, 4439)
  X(MEMORYSIZE, int, 4440)
  X(MYDOCUMENTSPREFIX, OdString, 4441)
  X(OPMSTATE, short, 4442)
  X(PFACEVMAX, short, 4443)
  X(PLATFORM, OdString, 4444)
  X(POPUPS, short, 4445)
  X(REFEDITNAME, OdString, 4446)
  X(BEDITNAME, OdString, 4447)
  X(ROAMABLEROOTPREFIX, OdString, 4448)
  X(SAVEFILE, OdString, 4449)
  X(SAVENAME, OdString, 4450)
  X(SCREENSIZE, OdGePoint2d, 4451)
  X(SCREENBOXES, short, 4453)
  X(SCREENMODE, short, 4454)
  X(SSFOUND, OdString, 4455)
  X(TEMPPREFIX, OdString, 4456)
  X(VPMAXIMIZEDSTATE, short, 4457)
  X(ADCSTATE, short, 4458)
  X(APSTATE, short, 4459)
  X(ASSISTSTATE, short, 4460)
  X(CLISTATE, short, 4461)
  X(DASHBOARDSTATE, short, 4462)
  X(DRSTATE, short, 4463)
  X(MATSTATE, short, 4464)
  X(MSMSTATE, short, 4465)
  X(PRODUCT, OdString, 4466)
  X(PROGRAM, OdString, 4467)
  X(QCSTATE, short, 4468)
  X(RENDERPREFSSTATE, short, 4469)
  X(SSMSTATE, short, 4470)
  X(SUNPROPERTIESSTATE, short, 4471)
  X(TPSTATE, short, 4472)
  X(VSSTATE, short, 4473)
  X(ACTRECORDERSTATE, short, 4474)
  X(VSTAVISIBLE, short, 4475)
  X(VSTASTATE, short, 4476)
  X(BUILDVERSION, OdString, 4477)
  X(EXPERT, int, 4478)
  X(WSCURRENT, OdString, 4479)
  X(LASTATTACHFOLDER, OdString, 4480)
  X(LASTOPENFOLDER, OdString, 4481)
  X(LASTINSERTFOLDER, OdString, 4482)
  X(LASTSHAPEFOLDER, OdString, 4483)
  X(LASTSCRIPTFOLDER, OdString, 4484)
  X(LASTLISPFOLDER, OdString, 4485)
  X(LASTAPPLOADFOLDER, OdString, 4486)
  X(TABMENUNAME, OdString, 4487)
  X(RIBBONSTATE, short, 4488)
#undef X
#undef FAKE_PLAIN
  bool isSysVarAllowed(const CKrString& name, InputMode mode) override { return true; }
  CKrString getRawName(const CKrString& name) override { return name; }
  CKrString getOmName(const CKrString& name) override { return name; }
  CKrString translateAlias(const CKrString& name) override { return name; }
  void auditPrintReport(OdDbAuditInfo* auditInfo, const OdString& text, int destination) const override {}
};

// The hub: documents, profiles, host services; message boxes are recorded
// and answered from a list (No when it runs out).
class FakeHub : public NullSystemServices
{
public:
  FakeDocumentManager documents;
  FakeProfileManager profiles;
  FakeHostAppServices host;
  bool hasDocuments = true, hasProfiles = true, hasHost = true;
  struct Box
  {
    QString text, title;
    unsigned int flags;
  };
  std::vector<Box> boxes;
  std::deque<int> answers;

  CKrDocumentManager* GetKrDocumentManager() override { return hasDocuments ? &documents : nullptr; }
  CKrProfileManager* GetKrProfileManager() override { return hasProfiles ? &profiles : nullptr; }
  CKrHostAppServices* GetHostAppServices() override { return hasHost ? &host : nullptr; }
  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) override
  {
    boxes.push_back({text.toQString(), title.toQString(), flags});
    if (answers.empty())
      return kIdNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Registers the hub for the life of the object.
class RegisteredHub
{
public:
  explicit RegisteredHub(CKrSystemServices* hub) { SetKrSystemServices(hub); }
  ~RegisteredHub() { SetKrSystemServices(nullptr); }
};
