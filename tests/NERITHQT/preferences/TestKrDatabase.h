// A drawing database of the system's class over the kit's database; every
// operation of the system's own answers nothing.
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>

#include <kit/DbDate.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/TimeStamp.h>

#include <set>

class TestKrDatabase : public CKrDatabase
{
public:
  bool SaveFile(const CKrFileData* fileData, bool noBackup) override { return false; }
  bool LockFile(bool lock) override { return m_fileData->Lock(lock); }
  CKrUnitsFormatter* GetUnitsFormatter() const override { return nullptr; }
  CKrFileData* GetFileData() const override { return m_fileData.get(); }
  CKrGsModel* GetKrGsModel() override { return nullptr; }
  CKrRecentlyErased* GetRecentlyErased() override { return nullptr; }
  void StartUndoRecord(const CKrString& name) override {}
  void ResetTime() override {}
  CKrDatabaseHistory* GetDatabaseHistory() override { return nullptr; }
  int BlockPurge(OdDbObjectId id, bool block) override { return {}; }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }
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
  OdString getDWGPREFIX() const override { return {}; }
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
  OdGsView* GetGsView(OdDbObjectId viewportId) const override { return nullptr; }
  void setCLAYER(OdDbHardPointerId layer) override {}

private:
  CKrFileDataPtr m_fileData = CKrFileData::Create(CKrString());
  std::set<OdDbObjectId> m_blocked;
};
