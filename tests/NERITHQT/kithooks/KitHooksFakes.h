// Fakes of the kernel's interfaces for the hook tests: a drawing database
// of the application, the hub's host services, profile with display
// preferences, raster images, documents and the hub itself. Each answers
// nothing unless a test sets what it needs.
#pragma once

#include "KrInterfaceStubs.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrObjectManager.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRasterImage.h>

#include <kit/DbDate.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/GsModel.h>
#include <kit/TimeStamp.h>

#include <QtGui/QImage>

#include <map>
#include <set>
#include <string>
#include <vector>

// An application drawing database over the kit's database.
class StubKrDatabase : public CKrDatabase
{
public:
  // With the standard tables.
  static OdSmartPtr<StubKrDatabase> create()
  {
    OdSmartPtr<StubKrDatabase> pDb(new StubKrDatabase, kOdRxObjAttach);
    pDb->createDefaultSymbolTables();
    return pDb;
  }

  std::set<OdDbObjectId> m_blocked;
  CKrFileDataPtr m_pFileData;
  std::map<OdDbObjectId, OdGsViewPtr> m_views;

  int BlockPurge(OdDbObjectId id, bool block) override
  {
    if (block)
      m_blocked.insert(id);
    else
      m_blocked.erase(id);
    return 5100;
  }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }
  CKrFileData* GetFileData() const override { return m_pFileData.get(); }
  OdGsView* GetGsView(OdDbObjectId viewportId) const override
  {
    auto it = m_views.find(viewportId);
    return it == m_views.end() ? nullptr : it->second.get();
  }
  bool SaveFile(const CKrFileData* fileData, bool noBackup) override { return bool(); }
  bool LockFile(bool lock) override { return bool(); }
  CKrUnitsFormatter* GetUnitsFormatter() const override { return nullptr; }
  CKrGsModel* GetKrGsModel() override { return nullptr; }
  CKrRecentlyErased* GetRecentlyErased() override { return nullptr; }
  void StartUndoRecord(const CKrString& name) override {}
  void ResetTime() override {}
  CKrDatabaseHistory* GetDatabaseHistory() override { return nullptr; }
  OdTimeStamp getElapsedTime() override { return OdTimeStamp(); }
  bool setDWGCODEPAGE(OdCodePageId value) override { return bool(); }
  bool setTDUCREATE(OdDbDate value) override { return bool(); }
  bool setTDUUPDATE(OdDbDate value) override { return bool(); }
  bool setTDINDWG(OdDbDate value) override { return bool(); }
  bool setTDUSRTIMER(OdDbDate value) override { return bool(); }
  bool setPSTYLEMODE(bool value) override { return bool(); }
  bool setPUCSORG(OdGePoint3d value) override { return bool(); }
  bool setPUCSXDIR(OdGeVector3d value) override { return bool(); }
  bool setPUCSYDIR(OdGeVector3d value) override { return bool(); }
  bool setUCSORG(OdGePoint3d value) override { return bool(); }
  bool setUCSXDIR(OdGeVector3d value) override { return bool(); }
  bool setUCSYDIR(OdGeVector3d value) override { return bool(); }
  OdString getUSERS1() const override { return OdString(); }
  bool setUSERS1(const OdString& value) override { return bool(); }
  OdString getUSERS2() const override { return OdString(); }
  bool setUSERS2(const OdString& value) override { return bool(); }
  OdString getUSERS3() const override { return OdString(); }
  bool setUSERS3(const OdString& value) override { return bool(); }
  OdString getUSERS4() const override { return OdString(); }
  bool setUSERS4(const OdString& value) override { return bool(); }
  OdString getUSERS5() const override { return OdString(); }
  bool setUSERS5(const OdString& value) override { return bool(); }
  short getBINDTYPE() const override { return short(); }
  bool setBINDTYPE(short value) override { return bool(); }
  double getBACKZ() const override { return double(); }
  bool setBACKZ(double value) override { return bool(); }
  OdDbObjectId getCTAB() const override { return OdDbObjectId(); }
  bool setCTAB(OdDbObjectId value) override { return bool(); }
  OdString getCPLOTSTYLE() const override { return OdString(); }
  bool setCPLOTSTYLE(OdString value) override { return bool(); }
  short getCVPORT() const override { return short(); }
  bool setCVPORT(short value) override { return bool(); }
  OdString getDWGNAME() const override { return OdString(); }
  bool setDWGNAME(OdString value) override { return bool(); }
  OdString getDWGPREFIX() const override { return OdString(); }
  bool setDWGPREFIX(OdString value) override { return bool(); }
  bool getDWGTITLED() const override { return bool(); }
  bool setDWGTITLED(bool value) override { return bool(); }
  double getFRONTZ() const override { return double(); }
  bool setFRONTZ(double value) override { return bool(); }
  bool getGRIDMODE() const override { return bool(); }
  bool setGRIDMODE(bool value) override { return bool(); }
  OdGePoint2d getGRIDUNIT() const override { return OdGePoint2d(); }
  bool setGRIDUNIT(OdGePoint2d value) override { return bool(); }
  double getSNAPANG() const override { return double(); }
  bool setSNAPANG(double value) override { return bool(); }
  OdGePoint2d getSNAPBASE() const override { return OdGePoint2d(); }
  bool setSNAPBASE(OdGePoint2d value) override { return bool(); }
  short getSNAPISOPAIR() const override { return short(); }
  bool setSNAPISOPAIR(short value) override { return bool(); }
  bool getSNAPMODE() const override { return bool(); }
  bool setSNAPMODE(bool value) override { return bool(); }
  bool getSNAPSTYL() const override { return bool(); }
  bool setSNAPSTYL(bool value) override { return bool(); }
  OdGePoint2d getSNAPUNIT() const override { return OdGePoint2d(); }
  bool setSNAPUNIT(OdGePoint2d value) override { return bool(); }
  OdCodePageId getSYSCODEPAGE() const override { return OdCodePageId(); }
  bool setSYSCODEPAGE(OdCodePageId value) override { return bool(); }
  OdGePoint3d getTARGET() const override { return OdGePoint3d(); }
  bool setTARGET(OdGePoint3d value) override { return bool(); }
  bool getUCSFOLLOW() const override { return bool(); }
  bool setUCSFOLLOW(bool value) override { return bool(); }
  short getUCSICON() const override { return short(); }
  bool setUCSICON(short value) override { return bool(); }
  bool getUCSVP() const override { return bool(); }
  bool setUCSVP(bool value) override { return bool(); }
  OdGePoint3d getVIEWCTR() const override { return OdGePoint3d(); }
  bool setVIEWCTR(OdGePoint3d value) override { return bool(); }
  OdGeVector3d getVIEWDIR() const override { return OdGeVector3d(); }
  bool setVIEWDIR(OdGeVector3d value) override { return bool(); }
  short getVIEWMODE() const override { return short(); }
  bool setVIEWMODE(short value) override { return bool(); }
  double getVIEWSIZE() const override { return double(); }
  bool setVIEWSIZE(double value) override { return bool(); }
  double getVIEWTWIST() const override { return double(); }
  bool setVIEWTWIST(double value) override { return bool(); }
  short getWORLDUCS() const override { return short(); }
  bool setWORLDUCS(short value) override { return bool(); }
  OdString getLOGINNAME() const override { return OdString(); }
  bool setLOGINNAME(OdString value) override { return bool(); }
  OdDbDate getDATE() const override { return OdDbDate(); }
  bool setDATE(OdDbDate value) override { return bool(); }
  double getCDATE() const override { return double(); }
  bool setCDATE(double value) override { return bool(); }
  double getCANNOSCALEVALUE() const override { return double(); }
  bool setCANNOSCALEVALUE(double value) override { return bool(); }
  bool getPERSPECTIVE() const override { return bool(); }
  bool setPERSPECTIVE(bool value) override { return bool(); }
  short getIMAGEFRAME() const override { return short(); }
  bool setIMAGEFRAME(short value) override { return bool(); }
  signed char getOLEFRAME() const override { return 0; }
  bool setOLEFRAME(signed char value) override { return bool(); }
  short getGRIDDISPLAY() const override { return short(); }
  bool setGRIDDISPLAY(short value) override { return bool(); }
  short getGRIDMAJOR() const override { return short(); }
  bool setGRIDMAJOR(short value) override { return bool(); }
  double getCIRCLERAD() const override { return double(); }
  bool setCIRCLERAD(double value) override { return bool(); }
  short getCMDECHO() const override { return short(); }
  bool setCMDECHO(short value) override { return bool(); }
  double getHPANG() const override { return double(); }
  bool setHPANG(double value) override { return bool(); }
  short getHPBOUND() const override { return short(); }
  bool setHPBOUND(short value) override { return bool(); }
  short getHPDOUBLE() const override { return short(); }
  bool setHPDOUBLE(short value) override { return bool(); }
  short getHPDRAWORDER() const override { return short(); }
  bool setHPDRAWORDER(short value) override { return bool(); }
  OdString getHPNAME() const override { return OdString(); }
  bool setHPNAME(OdString value) override { return bool(); }
  double getHPSCALE() const override { return double(); }
  bool setHPSCALE(double value) override { return bool(); }
  double getHPSPACE() const override { return double(); }
  bool setHPSPACE(double value) override { return bool(); }
  OdString getHPTRANSPARENCY() const override { return OdString(); }
  bool setHPTRANSPARENCY(OdString value) override { return bool(); }
  OdString getINSNAME() const override { return OdString(); }
  bool setINSNAME(OdString value) override { return bool(); }
  OdString getLSPALOAD() const override { return OdString(); }
  bool setLSPALOAD(OdString value) override { return bool(); }
  OdGePoint3d getLASTPOINT() const override { return OdGePoint3d(); }
  bool setLASTPOINT(OdGePoint3d value) override { return bool(); }
  double getOFFSETDIST() const override { return double(); }
  bool setOFFSETDIST(double value) override { return bool(); }
  double getDONUTID() const override { return double(); }
  bool setDONUTID(double value) override { return bool(); }
  double getDONUTOD() const override { return double(); }
  bool setDONUTOD(double value) override { return bool(); }
  double getFILLETRAD3D() const override { return double(); }
  bool setFILLETRAD3D(double value) override { return bool(); }
  double getDIMRAILFIRSTOFFSET() const override { return double(); }
  bool setDIMRAILFIRSTOFFSET(double value) override { return bool(); }
  double getDIMRAILOFFSET() const override { return double(); }
  bool setDIMRAILOFFSET(double value) override { return bool(); }
  double getDIMRAILANGLE() const override { return double(); }
  bool setDIMRAILANGLE(double value) override { return bool(); }
  short getDIMRAILSENABLED() const override { return short(); }
  bool setDIMRAILSENABLED(short value) override { return bool(); }
  short getUNDOCTL() const override { return short(); }
  bool setUNDOCTL(short value) override { return bool(); }
  double getAREA() const override { return double(); }
  bool setAREA(double value) override { return bool(); }
  short getCMDACTIVE() const override { return short(); }
  bool setCMDACTIVE(short value) override { return bool(); }
  OdString getCMDNAMES() const override { return OdString(); }
  bool setCMDNAMES(OdString value) override { return bool(); }
  short getDIASTAT() const override { return short(); }
  bool setDIASTAT(short value) override { return bool(); }
  double getDISTANCE() const override { return double(); }
  bool setDISTANCE(double value) override { return bool(); }
  short getERRNO() const override { return short(); }
  bool setERRNO(short value) override { return bool(); }
  short getHANDLES() const override { return short(); }
  bool setHANDLES(short value) override { return bool(); }
  double getLASTANGLE() const override { return double(); }
  bool setLASTANGLE(double value) override { return bool(); }
  OdString getLOGFILENAME() const override { return OdString(); }
  bool setLOGFILENAME(OdString value) override { return bool(); }
  short getOPENFORMATVERSION() const override { return short(); }
  bool setOPENFORMATVERSION(short value) override { return bool(); }
  double getPERIMETER() const override { return double(); }
  bool setPERIMETER(double value) override { return bool(); }
  OdString getPREVCMD() const override { return OdString(); }
  bool setPREVCMD(OdString value) override { return bool(); }
  OdGePoint3d getVSMAX() const override { return OdGePoint3d(); }
  bool setVSMAX(OdGePoint3d value) override { return bool(); }
  OdGePoint3d getVSMIN() const override { return OdGePoint3d(); }
  bool setVSMIN(OdGePoint3d value) override { return bool(); }
  short getWRITESTAT() const override { return short(); }
  bool setWRITESTAT(short value) override { return bool(); }
  short getDBMOD() const override { return short(); }
  bool setDBMOD(short value) override { return bool(); }
  void setCLAYER(OdDbHardPointerId layer) override {}
};

// The hub's host services: the integer variables are kept by name, the
// others answer their type's default.
class FakeHostAppServices : public CKrHostAppServices
{
public:
  std::map<std::string, int> m_ints;

#define KR_FAKE_VARIABLE(NAME, TYPE, ID)                                                  \
  TYPE get##NAME() const override { return value(#NAME, static_cast<TYPE*>(nullptr)); } \
  void set##NAME(TYPE v) override { store(#NAME, v); }
  KR_HOST_APP_VARIABLES(KR_FAKE_VARIABLE)
#undef KR_FAKE_VARIABLE

  bool getMappedFont(const CKrString&, CKrString&, bool) override { return false; }
  bool isSysVarAllowed(const CKrString&, InputMode) override { return true; }
  CKrString getRawName(const CKrString& name) override { return name; }
  CKrString getOmName(const CKrString& name) override { return name; }
  CKrString translateAlias(const CKrString& name) override { return name; }
  void auditPrintReport(OdDbAuditInfo*, const OdString&, int) const override {}

private:
  template <class T>
  T value(const char*, T*) const
  {
    return T();
  }
  int value(const char* name, int*) const
  {
    auto it = m_ints.find(name);
    return it == m_ints.end() ? 0 : it->second;
  }
  template <class T>
  void store(const char*, const T&)
  {
  }
  void store(const char* name, int v) { m_ints[name] = v; }
};

class FakePreferencesDisplay : public CKrPreferencesDisplay
{
public:
  unsigned int m_model = 0;
  unsigned int m_layout = 0;
  unsigned int GetGraphicsWinModelBackgrndColor() const override { return m_model; }
  unsigned int GetGraphicsWinLayoutBackgrndColor() const override { return m_layout; }
  bool GetLayoutDisplayMargins() const override { return bool(); }
  void SetLayoutDisplayMargins(const bool& value) override {}
  bool GetLayoutDisplayPaper() const override { return bool(); }
  void SetLayoutDisplayPaper(const bool& value) override {}
  bool GetLayoutDisplayPaperShadow() const override { return bool(); }
  void SetLayoutDisplayPaperShadow(const bool& value) override {}
  bool GetLayoutShowPlotSetup() const override { return bool(); }
  void SetLayoutShowPlotSetup(const bool& value) override {}
  bool GetLayoutCreateViewport() const override { return bool(); }
  void SetLayoutCreateViewport(const bool& value) override {}
  bool GetDisplayScrollBars() const override { return bool(); }
  void SetDisplayScrollBars(const bool& value) override {}
  bool GetDisplayScreenMenu() const override { return bool(); }
  void SetDisplayScreenMenu(const bool& value) override {}
  bool GetDisplayLayoutTabs() const override { return bool(); }
  void SetDisplayLayoutTabs(const bool& value) override {}
  bool GetTrueColorImages() const override { return bool(); }
  void SetTrueColorImages(const bool& value) override {}
  int GetDockedVisibleLines() const override { return int(); }
  void SetDockedVisibleLines(const int& value) override {}
  void SetGraphicsWinModelBackgrndColor(const unsigned int& value) override {}
  unsigned int GetModelCrosshairColor() const override { return 0u; }
  void SetModelCrosshairColor(const unsigned int& value) override {}
  void SetGraphicsWinLayoutBackgrndColor(const unsigned int& value) override {}
  unsigned int GetTextWinBackgrndColor() const override { return 0u; }
  void SetTextWinBackgrndColor(const unsigned int& value) override {}
  unsigned int GetTextWinTextColor() const override { return 0u; }
  void SetTextWinTextColor(const unsigned int& value) override {}
  unsigned int GetLayoutCrosshairColor() const override { return 0u; }
  void SetLayoutCrosshairColor(const unsigned int& value) override {}
  unsigned int GetAutoTrackingVecColor() const override { return 0u; }
  void SetAutoTrackingVecColor(const unsigned int& value) override {}
  unsigned int GetLayoutAutoTrackingVecColor() const override { return 0u; }
  void SetLayoutAutoTrackingVecColor(const unsigned int& value) override {}
  CKrString GetTextFont() const override { return CKrString(); }
  void SetTextFont(const CKrString& value) override {}
  int GetTextFontStyle() const override { return int(); }
  void SetTextFontStyle(const int& value) override {}
  int GetTextFontSize() const override { return int(); }
  void SetTextFontSize(const int& value) override {}
  int GetHistoryLines() const override { return int(); }
  void SetHistoryLines(const int& value) override {}
  bool GetCrosshairTintMode() const override { return bool(); }
  void SetCrosshairTintMode(const bool& value) override {}
  unsigned int GetCrosshairXAxisColor() const override { return 0u; }
  void SetCrosshairXAxisColor(const unsigned int& value) override {}
  unsigned int GetCrosshairYAxisColor() const override { return 0u; }
  void SetCrosshairYAxisColor(const unsigned int& value) override {}
  unsigned int GetCrosshairZAxisColor() const override { return 0u; }
  void SetCrosshairZAxisColor(const unsigned int& value) override {}
  bool GetUseLargeToolbarsButtons() const override { return bool(); }
  void SetUseLargeToolbarsButtons(const bool& value) override {}
  bool GetDisplayOptionToolbar() const override { return bool(); }
  void SetDisplayOptionToolbar(const bool& value) override {}
  bool GetLineTypeShowDetails() const override { return bool(); }
  void SetLineTypeShowDetails(const bool& value) override {}
  int GetPropertiesWindowDisplayMode() const override { return int(); }
  void SetPropertiesWindowDisplayMode(const int& value) override {}
  int GetLargeToolbarsIconSize() const override { return int(); }
  void SetLargeToolbarsIconSize(const int& value) override {}
  int GetSmallToolbarsIconSize() const override { return int(); }
  void SetSmallToolbarsIconSize(const int& value) override {}
  int GetLargeRibbonBigButtonIconSize() const override { return int(); }
  void SetLargeRibbonBigButtonIconSize(const int& value) override {}
  int GetSmallRibbonBigButtonIconSize() const override { return int(); }
  void SetSmallRibbonBigButtonIconSize(const int& value) override {}
  int GetLargeRibbonSmallButtonIconSize() const override { return int(); }
  void SetLargeRibbonSmallButtonIconSize(const int& value) override {}
  int GetSmallRibbonSmallButtonIconSize() const override { return int(); }
  void SetSmallRibbonSmallButtonIconSize(const int& value) override {}
  bool GetColorComboBoxSortMode() const override { return bool(); }
  void SetColorComboBoxSortMode(const bool& value) override {}
  unsigned int GetRefeditBackgrndColor() const override { return 0u; }
  void SetRefeditBackgrndColor(const unsigned int& value) override {}
  int GetOptionsToolbarMode() const override { return int(); }
  void SetOptionsToolbarMode(const int& value) override {}
  bool GetRibbonDisplayMode() const override { return bool(); }
  void SetRibbonDisplayMode(const bool& value) override {}
  bool GetRibbonMinimizedMode() const override { return bool(); }
  void SetRibbonMinimizedMode(const bool& value) override {}
  bool GetRibbonWorkspaceVisible() const override { return bool(); }
  void SetRibbonWorkspaceVisible(const bool& value) override {}
  unsigned int GetQuickInputBkgColor() const override { return 0u; }
  void SetQuickInputBkgColor(const unsigned int& value) override {}
  unsigned int GetQuickInputBorderColor() const override { return 0u; }
  void SetQuickInputBorderColor(const unsigned int& value) override {}
  unsigned int GetQuickInputTextColor() const override { return 0u; }
  void SetQuickInputTextColor(const unsigned int& value) override {}
  unsigned int GetQuickInputDimLinesColor() const override { return 0u; }
  void SetQuickInputDimLinesColor(const unsigned int& value) override {}
};

class FakePreferences : public CKrPreferences
{
public:
  FakePreferencesDisplay m_display;
  CKrPreferencesDisplay* Display() override { return &m_display; }
  CKrPreferencesDrafting* Drafting() override { return nullptr; }
  CKrPreferencesDimensionPalette* DimensionPalette() override { return nullptr; }
  CKrPreferencesHeadsUpDisplay* HeadsUpDisplay() override { return nullptr; }
  CKrPreferencesOpenSave* OpenSave() override { return nullptr; }
  CKrPreferencesOutput* Output() override { return nullptr; }
  CKrPreferencesPlotSettings* PlotSettings() override { return nullptr; }
  CKrPreferencesSelection* Selection() override { return nullptr; }
  CKrPreferencesSystem* System() override { return nullptr; }
  CKrPreferencesUser* User() override { return nullptr; }
  CKrPreferencesEnterpoint* Enterpoint() override { return nullptr; }
  CKrPreferencesMatrixToolbar* MatrixToolbar() override { return nullptr; }
  CKrPreferencesHatch* Hatch() override { return nullptr; }
  CKrPreferencesPackAndGo* PackAndGo() override { return nullptr; }
  CKrPreferencesDwgStandards* StandardCompliantDwg() override { return nullptr; }
  CKrPreferencesDesignResources* DesignResources() override { return nullptr; }
  CKrPreferencesTablet* Tablet() override { return nullptr; }
  CKrPreferencesDiscardDuplicatesSettings* DiscardDuplicatesSettings() override { return nullptr; }
  CKrPreferencesLayerStateManager* LayerStateSettings() override { return nullptr; }
  CKrPreferencesDynamicInputs* DynamicInputs() override { return nullptr; }
};

class FakeProfile : public CKrProfile
{
public:
  FakePreferences m_preferences;
  CKrPreferences* GetPreferences() override { return &m_preferences; }
  CKrString GetName() const override { return CKrString(); }
  CKrString GetDescription() const override { return CKrString(); }
  CKrSettings* GetSettings() override { return nullptr; }
  CKrProfileStorage* GetStorage(bool create) override { return nullptr; }
  CKrSystemFiles* GetSystemFiles() override { return nullptr; }
  CKrRecentFiles* GetRecentFiles() override { return nullptr; }
  CKrString ResolveAlias(const CKrString& name) const override { return CKrString(); }
  void LoadAliases() override {}
  void Flush() override {}
};

class FakeProfileManager : public CKrProfileManager
{
public:
  FakeProfile m_profile;
  CKrProfile* ProfileGetCurrent() override { return &m_profile; }
  OdResult ProfileRegistryKey(CKrString& key, const CKrString& name) override { return eOk; }
  int ProfileListNames(OdArray<CKrString>& names) override { return int(); }
  OdResult ProfileExport(const CKrString& name, const CKrString& destination) override { return eOk; }
  OdResult ProfileImport(const CKrString& name, const CKrString& source, const CKrString& description, bool keepFileLocations) override { return eOk; }
  OdResult ProfileDelete(const CKrString& name) override { return eOk; }
  OdResult ProfileReset(const CKrString& name) override { return eOk; }
  OdResult ProfileSetCurrent(const CKrString& name) override { return eOk; }
  CKrProfile* ProfileGetFixed() override { return nullptr; }
  CKrProfile* ProfileGet(const CKrString& name) override { return nullptr; }
  OdResult ProfileCopy(const CKrString& target, const CKrString& source, const CKrString& description) override { return eOk; }
  OdResult ProfileRename(const CKrString& newName, const CKrString& oldName, const CKrString& description) override { return eOk; }
  OdResult ProfileSave(const CKrString& name) override { return eOk; }
  void addReactor(CKrProfileManagerReactor* reactor) override {}
  void removeReactor(CKrProfileManagerReactor* reactor) override {}
};

// A raster image that keeps its picture.
class FakeRasterImage : public CKrRasterImage
{
public:
  QImage m_image;
  int m_mode = -1;
  void SetImage(const QImage& image, int mode) override
  {
    m_image = image;
    m_mode = mode;
  }
  QImage GetImage() const override { return m_image; }
  OdUInt32 pixelWidth() const override { return OdUInt32(m_image.width()); }
  OdUInt32 pixelHeight() const override { return OdUInt32(m_image.height()); }
  OdUInt32 colorDepth() const override { return OdUInt32(m_image.depth()); }
};

// A display device that shows a fixed picture.
class FakeDisplayDevice : public CKrDisplayDevice
{
public:
  QImage m_picture;
  void OnCommandEnded() override {}
  void UpdateView() override {}
  void RefreshGraphics() override {}
  bool CaptureImage(QImage& image) const override
  {
    image = m_picture;
    return !image.isNull();
  }
};

// A document that holds a database and, optionally, a display device.
class FakeDocument : public NullDocument
{
public:
  void setDatabase(const OdSmartPtr<CKrDatabase>& pDb) { m_pKrDatabase = pDb; }
  void setDisplayDevice(CKrDisplayDevice* pDevice) { m_pKrDisplayDevice = pDevice; }
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  std::map<const OdDbDatabase*, CKrDocument*> m_documents;
  CKrDocument* GetKrDocument(const OdDbDatabase* database) override
  {
    auto it = m_documents.find(database);
    return it == m_documents.end() ? nullptr : it->second;
  }
};

// The hub: file finding through a table (names not in it are not found),
// the command line recorded, and the managers the hooks ask for.
class FakeHub : public NullSystemServices
{
public:
  std::map<std::wstring, std::wstring> m_files;
  std::vector<CKrString> m_output;
  CKrObjectManager m_objects;
  FakeHostAppServices* m_pHostServices = nullptr;
  FakeProfileManager* m_pProfiles = nullptr;
  FakeDocumentManager m_documentManager;
  bool m_makesImages = true;

  CKrString FindFile(const CKrString& name, bool, const OdRxObject*, int) override
  {
    auto it = m_files.find(name.toQString().toStdWString());
    return it == m_files.end() ? CKrString() : CKrString(it->second);
  }
  void Write(const CKrString& text, CKrDocument*) override { m_output.push_back(text); }
  void WriteLine(const CKrString& text, CKrDocument*) override { m_output.push_back(text); }
  CKrObjectManager* GetObjectManager() override { return &m_objects; }
  CKrHostAppServices* GetHostAppServices() override { return m_pHostServices; }
  CKrProfileManager* GetKrProfileManager() override { return m_pProfiles; }
  CKrDocumentManager* GetKrDocumentManager() override { return &m_documentManager; }
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override
  {
    if (!m_makesImages)
      return {};
    return OdSmartPtr<OdGiRasterImage>(new OdRxObjectImpl<FakeRasterImage>, kOdRxObjAttach);
  }
};

// Registers the hub for the time of a test.
class HubScope
{
public:
  explicit HubScope(CKrSystemServices* pHub) { SetKrSystemServices(pHub); }
  ~HubScope() { SetKrSystemServices(nullptr); }
  HubScope(const HubScope&) = delete;
  HubScope& operator=(const HubScope&) = delete;
};
