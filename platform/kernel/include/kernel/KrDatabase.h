// The drawing database of the application: the kit's database with what the
// program keeps per drawing (file data, histories, per-drawing variables).
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <kit/DbDatabase.h>

#include <set>

class CKrDatabaseHistory;
class CKrFileData;
class CKrGsModel;
class CKrRecentlyErased;
class CKrUnitsFormatter;
class OdDbHardPointerId;

class CKrDatabase : public OdDbDatabase
{
  ODRX_DECLARE_MEMBERS(CKrDatabase);

public:
  // Reads the drawing file through the host application services; null when
  // it cannot be read (the reason has been told to the user). codePage may be null.
  static OdSmartPtr<CKrDatabase> LoadFile(const CKrString& fileName, OdCodePageId* codePage,
                                          const OdString& password);

  // Writes the drawing; fileData may be null (the drawing's own file). True
  // when the drawing was written and moved into place.
  virtual bool SaveFile(const CKrFileData* fileData, bool noBackup) = 0;
  // True locks the drawing file, false releases the lock.
  virtual bool LockFile(bool lock) = 0;
  virtual CKrUnitsFormatter* GetUnitsFormatter() const = 0;
  virtual CKrFileData* GetFileData() const = 0;
  virtual CKrGsModel* GetKrGsModel() = 0;
  virtual CKrRecentlyErased* GetRecentlyErased() = 0;
  // Opens the undo step of a command, labelled with its name.
  virtual void StartUndoRecord(const CKrString& name) = 0;
  virtual void ResetTime() = 0;
  virtual CKrDatabaseHistory* GetDatabaseHistory() = 0;
  // Always the normal result code.
  virtual int BlockPurge(OdDbObjectId id, bool block) = 0;
  virtual const std::set<OdDbObjectId>& GetBlockedPurge() const = 0;
  virtual OdTimeStamp getElapsedTime() = 0;
  // Whether the model is the space shown (TILEMODE on).
  virtual bool IsModelLayoutActive() const { return getTILEMODE(); }

  // Per-drawing variables. Each setter returns true when the value was taken
  // and false when it was refused.
  virtual bool setDWGCODEPAGE(OdCodePageId value) = 0;
  virtual bool setTDUCREATE(OdDbDate value) = 0;
  virtual bool setTDUUPDATE(OdDbDate value) = 0;
  virtual bool setTDINDWG(OdDbDate value) = 0;
  virtual bool setTDUSRTIMER(OdDbDate value) = 0;
  virtual bool setPSTYLEMODE(bool value) = 0;
  virtual bool setPUCSORG(OdGePoint3d value) = 0;
  virtual bool setPUCSXDIR(OdGeVector3d value) = 0;
  virtual bool setPUCSYDIR(OdGeVector3d value) = 0;
  virtual bool setUCSORG(OdGePoint3d value) = 0;
  virtual bool setUCSXDIR(OdGeVector3d value) = 0;
  virtual bool setUCSYDIR(OdGeVector3d value) = 0;

  virtual OdString getUSERS1() const = 0;
  virtual bool setUSERS1(const OdString& value) = 0;
  virtual OdString getUSERS2() const = 0;
  virtual bool setUSERS2(const OdString& value) = 0;
  virtual OdString getUSERS3() const = 0;
  virtual bool setUSERS3(const OdString& value) = 0;
  virtual OdString getUSERS4() const = 0;
  virtual bool setUSERS4(const OdString& value) = 0;
  virtual OdString getUSERS5() const = 0;
  virtual bool setUSERS5(const OdString& value) = 0;
  virtual short getBINDTYPE() const = 0;
  virtual bool setBINDTYPE(short value) = 0;
  virtual double getBACKZ() const = 0;
  virtual bool setBACKZ(double value) = 0;
  virtual OdDbObjectId getCTAB() const = 0;
  virtual bool setCTAB(OdDbObjectId value) = 0;
  virtual OdString getCPLOTSTYLE() const = 0;
  virtual bool setCPLOTSTYLE(OdString value) = 0;
  virtual short getCVPORT() const = 0;
  virtual bool setCVPORT(short value) = 0;
  virtual OdString getDWGNAME() const = 0;
  virtual bool setDWGNAME(OdString value) = 0;
  virtual OdString getDWGPREFIX() const = 0;
  virtual bool setDWGPREFIX(OdString value) = 0;
  virtual bool getDWGTITLED() const = 0;
  virtual bool setDWGTITLED(bool value) = 0;
  virtual double getFRONTZ() const = 0;
  virtual bool setFRONTZ(double value) = 0;
  virtual bool getGRIDMODE() const = 0;
  virtual bool setGRIDMODE(bool value) = 0;
  virtual OdGePoint2d getGRIDUNIT() const = 0;
  virtual bool setGRIDUNIT(OdGePoint2d value) = 0;
  virtual double getSNAPANG() const = 0;
  virtual bool setSNAPANG(double value) = 0;
  virtual OdGePoint2d getSNAPBASE() const = 0;
  virtual bool setSNAPBASE(OdGePoint2d value) = 0;
  virtual short getSNAPISOPAIR() const = 0;
  virtual bool setSNAPISOPAIR(short value) = 0;
  virtual bool getSNAPMODE() const = 0;
  virtual bool setSNAPMODE(bool value) = 0;
  virtual bool getSNAPSTYL() const = 0;
  virtual bool setSNAPSTYL(bool value) = 0;
  virtual OdGePoint2d getSNAPUNIT() const = 0;
  virtual bool setSNAPUNIT(OdGePoint2d value) = 0;
  virtual OdCodePageId getSYSCODEPAGE() const = 0;
  virtual bool setSYSCODEPAGE(OdCodePageId value) = 0;
  virtual OdGePoint3d getTARGET() const = 0;
  virtual bool setTARGET(OdGePoint3d value) = 0;
  virtual bool getUCSFOLLOW() const = 0;
  virtual bool setUCSFOLLOW(bool value) = 0;
  virtual short getUCSICON() const = 0;
  virtual bool setUCSICON(short value) = 0;
  virtual bool getUCSVP() const = 0;
  virtual bool setUCSVP(bool value) = 0;
  virtual OdGePoint3d getVIEWCTR() const = 0;
  virtual bool setVIEWCTR(OdGePoint3d value) = 0;
  virtual OdGeVector3d getVIEWDIR() const = 0;
  virtual bool setVIEWDIR(OdGeVector3d value) = 0;
  virtual short getVIEWMODE() const = 0;
  virtual bool setVIEWMODE(short value) = 0;
  virtual double getVIEWSIZE() const = 0;
  virtual bool setVIEWSIZE(double value) = 0;
  virtual double getVIEWTWIST() const = 0;
  virtual bool setVIEWTWIST(double value) = 0;
  virtual short getWORLDUCS() const = 0;
  virtual bool setWORLDUCS(short value) = 0;
  virtual OdString getLOGINNAME() const = 0;
  virtual bool setLOGINNAME(OdString value) = 0;
  virtual OdDbDate getDATE() const = 0;
  virtual bool setDATE(OdDbDate value) = 0;
  virtual double getCDATE() const = 0;
  virtual bool setCDATE(double value) = 0;
  virtual double getCANNOSCALEVALUE() const = 0;
  virtual bool setCANNOSCALEVALUE(double value) = 0;
  virtual bool getPERSPECTIVE() const = 0;
  virtual bool setPERSPECTIVE(bool value) = 0;
  virtual short getIMAGEFRAME() const = 0;
  virtual bool setIMAGEFRAME(short value) = 0;
  virtual signed char getOLEFRAME() const = 0;
  virtual bool setOLEFRAME(signed char value) = 0;
  virtual short getGRIDDISPLAY() const = 0;
  virtual bool setGRIDDISPLAY(short value) = 0;
  virtual short getGRIDMAJOR() const = 0;
  virtual bool setGRIDMAJOR(short value) = 0;
  virtual double getCIRCLERAD() const = 0;
  virtual bool setCIRCLERAD(double value) = 0;
  virtual short getCMDECHO() const = 0;
  virtual bool setCMDECHO(short value) = 0;
  virtual double getHPANG() const = 0;
  virtual bool setHPANG(double value) = 0;
  virtual short getHPBOUND() const = 0;
  virtual bool setHPBOUND(short value) = 0;
  virtual short getHPDOUBLE() const = 0;
  virtual bool setHPDOUBLE(short value) = 0;
  virtual short getHPDRAWORDER() const = 0;
  virtual bool setHPDRAWORDER(short value) = 0;
  virtual OdString getHPNAME() const = 0;
  virtual bool setHPNAME(OdString value) = 0;
  virtual double getHPSCALE() const = 0;
  virtual bool setHPSCALE(double value) = 0;
  virtual double getHPSPACE() const = 0;
  virtual bool setHPSPACE(double value) = 0;
  virtual OdString getHPTRANSPARENCY() const = 0;
  virtual bool setHPTRANSPARENCY(OdString value) = 0;
  virtual OdString getINSNAME() const = 0;
  virtual bool setINSNAME(OdString value) = 0;
  virtual OdString getLSPALOAD() const = 0;
  virtual bool setLSPALOAD(OdString value) = 0;
  virtual OdGePoint3d getLASTPOINT() const = 0;
  virtual bool setLASTPOINT(OdGePoint3d value) = 0;
  virtual double getOFFSETDIST() const = 0;
  virtual bool setOFFSETDIST(double value) = 0;
  virtual double getDONUTID() const = 0;
  virtual bool setDONUTID(double value) = 0;
  virtual double getDONUTOD() const = 0;
  virtual bool setDONUTOD(double value) = 0;
  virtual double getFILLETRAD3D() const = 0;
  virtual bool setFILLETRAD3D(double value) = 0;
  virtual double getDIMRAILFIRSTOFFSET() const = 0;
  virtual bool setDIMRAILFIRSTOFFSET(double value) = 0;
  virtual double getDIMRAILOFFSET() const = 0;
  virtual bool setDIMRAILOFFSET(double value) = 0;
  virtual double getDIMRAILANGLE() const = 0;
  virtual bool setDIMRAILANGLE(double value) = 0;
  virtual short getDIMRAILSENABLED() const = 0;
  virtual bool setDIMRAILSENABLED(short value) = 0;
  virtual short getUNDOCTL() const = 0;
  virtual bool setUNDOCTL(short value) = 0;
  virtual double getAREA() const = 0;
  virtual bool setAREA(double value) = 0;
  virtual short getCMDACTIVE() const = 0;
  virtual bool setCMDACTIVE(short value) = 0;
  virtual OdString getCMDNAMES() const = 0;
  virtual bool setCMDNAMES(OdString value) = 0;
  virtual short getDIASTAT() const = 0;
  virtual bool setDIASTAT(short value) = 0;
  virtual double getDISTANCE() const = 0;
  virtual bool setDISTANCE(double value) = 0;
  virtual short getERRNO() const = 0;
  virtual bool setERRNO(short value) = 0;
  virtual short getHANDLES() const = 0;
  virtual bool setHANDLES(short value) = 0;
  virtual double getLASTANGLE() const = 0;
  virtual bool setLASTANGLE(double value) = 0;
  virtual OdString getLOGFILENAME() const = 0;
  virtual bool setLOGFILENAME(OdString value) = 0;
  virtual short getOPENFORMATVERSION() const = 0;
  virtual bool setOPENFORMATVERSION(short value) = 0;
  virtual double getPERIMETER() const = 0;
  virtual bool setPERIMETER(double value) = 0;
  virtual OdString getPREVCMD() const = 0;
  virtual bool setPREVCMD(OdString value) = 0;
  virtual OdGePoint3d getVSMAX() const = 0;
  virtual bool setVSMAX(OdGePoint3d value) = 0;
  virtual OdGePoint3d getVSMIN() const = 0;
  virtual bool setVSMIN(OdGePoint3d value) = 0;
  virtual short getWRITESTAT() const = 0;
  virtual bool setWRITESTAT(short value) = 0;
  virtual short getDBMOD() const = 0;
  virtual bool setDBMOD(short value) = 0;

  // The display view of the viewport, or null.
  virtual OdGsView* GetGsView(OdDbObjectId viewportId) const = 0;
  // Refuses a frozen layer.
  virtual void setCLAYER(OdDbHardPointerId layer) = 0;
};
typedef OdSmartPtr<CKrDatabase> CKrDatabasePtr;
