// The drawing database of the program: the kit's database with what the
// program keeps per drawing (file data, histories, timers, purge blocks).
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrString.h>

#include <kit/DbDate.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/TimeStamp.h>

#include <list>
#include <memory>
#include <set>

class CKrDatabaseHistoryImpl;
class CKrDatabaseReactor;

// Command names that the undo grouping of zoom and pan steps looks for.
bool IsZoomCommand(const CKrString& name);
bool IsPanCommand(const CKrString& name);
bool IsViewCommand(const CKrString& name);

class CKrDatabaseImpl : public CKrDatabase
{
  ODRX_DECLARE_MEMBERS(CKrDatabaseImpl);

public:
  // Id of the undo-label record written at the start of each undo step.
  enum { kUndoLabelRecord = 4097 };
  // Bit of UNDOCTL: zoom and pan steps are grouped.
  enum { kUndoCtlGroupViews = 16 };

  CKrDatabaseImpl();
  ~CKrDatabaseImpl() override;

  OdRxObject* queryX(const OdRxClass* pClass) const override;

  // The file data's name; the kit's while that is empty. Hides the kit's.
  OdString getFilename() const;
  // Hide the kit's: a kernel reactor also joins the list that the
  // per-drawing variables notify (no reference held).
  void addReactor(OdDbDatabaseReactor* pReactor) const;
  void removeReactor(OdDbDatabaseReactor* pReactor) const;
  const std::list<CKrDatabaseReactor*>& GetKrReactors() const { return m_krReactors; }

  bool SaveFile(const CKrFileData* fileData, bool noBackup) override;
  bool LockFile(bool lock) override;
  CKrUnitsFormatter* GetUnitsFormatter() const override { return m_pUnitsFormatter; }
  CKrFileData* GetFileData() const override { return m_pFileData.get(); }
  CKrGsModel* GetKrGsModel() override { return m_pGsModel; }
  CKrRecentlyErased* GetRecentlyErased() override { return m_pRecentlyErased; }
  void StartUndoRecord(const CKrString& name) override;
  void ResetTime() override;
  CKrDatabaseHistory* GetDatabaseHistory() override;
  int BlockPurge(OdDbObjectId id, bool block) override;
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blockedPurge; }
  OdTimeStamp getElapsedTime() override;

  // The name of the undo step last opened; the partial undo empties it.
  const CKrString& GetLastUndoRecordName() const { return m_lastUndoRecordName; }
  void SetLastUndoRecordName(const CKrString& name) { m_lastUndoRecordName = name; }

  bool getDWGTITLED() const override { return m_titled; }
  bool setDWGTITLED(bool value) override;
  short getUNDOCTL() const override;
  bool setUNDOCTL(short value) override;

  OdGsView* GetGsView(OdDbObjectId viewportId) const override;
  void setCLAYER(OdDbHardPointerId layer) override;

  // The per-drawing variables below answer their empty values until they are
  // stored here.
  bool setDWGCODEPAGE(OdCodePageId) override { return false; }
  bool setTDUCREATE(OdDbDate) override { return false; }
  bool setTDUUPDATE(OdDbDate) override { return false; }
  bool setTDINDWG(OdDbDate) override { return false; }
  bool setTDUSRTIMER(OdDbDate) override { return false; }
  bool setPSTYLEMODE(bool) override { return false; }
  bool setPUCSORG(OdGePoint3d) override { return false; }
  bool setPUCSXDIR(OdGeVector3d) override { return false; }
  bool setPUCSYDIR(OdGeVector3d) override { return false; }
  bool setUCSORG(OdGePoint3d) override { return false; }
  bool setUCSXDIR(OdGeVector3d) override { return false; }
  bool setUCSYDIR(OdGeVector3d) override { return false; }
  OdString getUSERS1() const override { return {}; }
  bool setUSERS1(const OdString&) override { return false; }
  OdString getUSERS2() const override { return {}; }
  bool setUSERS2(const OdString&) override { return false; }
  OdString getUSERS3() const override { return {}; }
  bool setUSERS3(const OdString&) override { return false; }
  OdString getUSERS4() const override { return {}; }
  bool setUSERS4(const OdString&) override { return false; }
  OdString getUSERS5() const override { return {}; }
  bool setUSERS5(const OdString&) override { return false; }
  short getBINDTYPE() const override { return {}; }
  bool setBINDTYPE(short) override { return false; }
  double getBACKZ() const override { return {}; }
  bool setBACKZ(double) override { return false; }
  OdDbObjectId getCTAB() const override { return {}; }
  bool setCTAB(OdDbObjectId) override { return false; }
  OdString getCPLOTSTYLE() const override { return {}; }
  bool setCPLOTSTYLE(OdString) override { return false; }
  short getCVPORT() const override { return {}; }
  bool setCVPORT(short) override { return false; }
  OdString getDWGNAME() const override { return {}; }
  bool setDWGNAME(OdString) override { return false; }
  OdString getDWGPREFIX() const override { return {}; }
  bool setDWGPREFIX(OdString) override { return false; }
  double getFRONTZ() const override { return {}; }
  bool setFRONTZ(double) override { return false; }
  bool getGRIDMODE() const override { return false; }
  bool setGRIDMODE(bool) override { return false; }
  OdGePoint2d getGRIDUNIT() const override { return {}; }
  bool setGRIDUNIT(OdGePoint2d) override { return false; }
  double getSNAPANG() const override { return {}; }
  bool setSNAPANG(double) override { return false; }
  OdGePoint2d getSNAPBASE() const override { return {}; }
  bool setSNAPBASE(OdGePoint2d) override { return false; }
  short getSNAPISOPAIR() const override { return {}; }
  bool setSNAPISOPAIR(short) override { return false; }
  bool getSNAPMODE() const override { return false; }
  bool setSNAPMODE(bool) override { return false; }
  bool getSNAPSTYL() const override { return false; }
  bool setSNAPSTYL(bool) override { return false; }
  OdGePoint2d getSNAPUNIT() const override { return {}; }
  bool setSNAPUNIT(OdGePoint2d) override { return false; }
  OdCodePageId getSYSCODEPAGE() const override { return {}; }
  bool setSYSCODEPAGE(OdCodePageId) override { return false; }
  OdGePoint3d getTARGET() const override { return {}; }
  bool setTARGET(OdGePoint3d) override { return false; }
  bool getUCSFOLLOW() const override { return false; }
  bool setUCSFOLLOW(bool) override { return false; }
  short getUCSICON() const override { return {}; }
  bool setUCSICON(short) override { return false; }
  bool getUCSVP() const override { return false; }
  bool setUCSVP(bool) override { return false; }
  OdGePoint3d getVIEWCTR() const override { return {}; }
  bool setVIEWCTR(OdGePoint3d) override { return false; }
  OdGeVector3d getVIEWDIR() const override { return {}; }
  bool setVIEWDIR(OdGeVector3d) override { return false; }
  short getVIEWMODE() const override { return {}; }
  bool setVIEWMODE(short) override { return false; }
  double getVIEWSIZE() const override { return {}; }
  bool setVIEWSIZE(double) override { return false; }
  double getVIEWTWIST() const override { return {}; }
  bool setVIEWTWIST(double) override { return false; }
  short getWORLDUCS() const override { return {}; }
  bool setWORLDUCS(short) override { return false; }
  OdString getLOGINNAME() const override { return {}; }
  bool setLOGINNAME(OdString) override { return false; }
  OdDbDate getDATE() const override { return {}; }
  bool setDATE(OdDbDate) override { return false; }
  double getCDATE() const override { return {}; }
  bool setCDATE(double) override { return false; }
  double getCANNOSCALEVALUE() const override { return {}; }
  bool setCANNOSCALEVALUE(double) override { return false; }
  bool getPERSPECTIVE() const override { return false; }
  bool setPERSPECTIVE(bool) override { return false; }
  short getIMAGEFRAME() const override { return {}; }
  bool setIMAGEFRAME(short) override { return false; }
  signed char getOLEFRAME() const override { return {}; }
  bool setOLEFRAME(signed char) override { return false; }
  short getGRIDDISPLAY() const override { return {}; }
  bool setGRIDDISPLAY(short) override { return false; }
  short getGRIDMAJOR() const override { return {}; }
  bool setGRIDMAJOR(short) override { return false; }
  double getCIRCLERAD() const override { return {}; }
  bool setCIRCLERAD(double) override { return false; }
  short getCMDECHO() const override { return {}; }
  bool setCMDECHO(short) override { return false; }
  double getHPANG() const override { return {}; }
  bool setHPANG(double) override { return false; }
  short getHPBOUND() const override { return {}; }
  bool setHPBOUND(short) override { return false; }
  short getHPDOUBLE() const override { return {}; }
  bool setHPDOUBLE(short) override { return false; }
  short getHPDRAWORDER() const override { return {}; }
  bool setHPDRAWORDER(short) override { return false; }
  OdString getHPNAME() const override { return {}; }
  bool setHPNAME(OdString) override { return false; }
  double getHPSCALE() const override { return {}; }
  bool setHPSCALE(double) override { return false; }
  double getHPSPACE() const override { return {}; }
  bool setHPSPACE(double) override { return false; }
  OdString getHPTRANSPARENCY() const override { return {}; }
  bool setHPTRANSPARENCY(OdString) override { return false; }
  OdString getINSNAME() const override { return {}; }
  bool setINSNAME(OdString) override { return false; }
  OdString getLSPALOAD() const override { return {}; }
  bool setLSPALOAD(OdString) override { return false; }
  OdGePoint3d getLASTPOINT() const override { return {}; }
  bool setLASTPOINT(OdGePoint3d) override { return false; }
  double getOFFSETDIST() const override { return {}; }
  bool setOFFSETDIST(double) override { return false; }
  double getDONUTID() const override { return {}; }
  bool setDONUTID(double) override { return false; }
  double getDONUTOD() const override { return {}; }
  bool setDONUTOD(double) override { return false; }
  double getFILLETRAD3D() const override { return {}; }
  bool setFILLETRAD3D(double) override { return false; }
  double getDIMRAILFIRSTOFFSET() const override { return {}; }
  bool setDIMRAILFIRSTOFFSET(double) override { return false; }
  double getDIMRAILOFFSET() const override { return {}; }
  bool setDIMRAILOFFSET(double) override { return false; }
  double getDIMRAILANGLE() const override { return {}; }
  bool setDIMRAILANGLE(double) override { return false; }
  short getDIMRAILSENABLED() const override { return {}; }
  bool setDIMRAILSENABLED(short) override { return false; }
  double getAREA() const override { return {}; }
  bool setAREA(double) override { return false; }
  short getCMDACTIVE() const override { return {}; }
  bool setCMDACTIVE(short) override { return false; }
  OdString getCMDNAMES() const override { return {}; }
  bool setCMDNAMES(OdString) override { return false; }
  short getDIASTAT() const override { return {}; }
  bool setDIASTAT(short) override { return false; }
  double getDISTANCE() const override { return {}; }
  bool setDISTANCE(double) override { return false; }
  short getERRNO() const override { return {}; }
  bool setERRNO(short) override { return false; }
  short getHANDLES() const override { return {}; }
  bool setHANDLES(short) override { return false; }
  double getLASTANGLE() const override { return {}; }
  bool setLASTANGLE(double) override { return false; }
  OdString getLOGFILENAME() const override { return {}; }
  bool setLOGFILENAME(OdString) override { return false; }
  short getOPENFORMATVERSION() const override { return {}; }
  bool setOPENFORMATVERSION(short) override { return false; }
  double getPERIMETER() const override { return {}; }
  bool setPERIMETER(double) override { return false; }
  OdString getPREVCMD() const override { return {}; }
  bool setPREVCMD(OdString) override { return false; }
  OdGePoint3d getVSMAX() const override { return {}; }
  bool setVSMAX(OdGePoint3d) override { return false; }
  OdGePoint3d getVSMIN() const override { return {}; }
  bool setVSMIN(OdGePoint3d) override { return false; }
  short getWRITESTAT() const override { return {}; }
  bool setWRITESTAT(short) override { return false; }
  short getDBMOD() const override { return m_dbmod; }
  bool setDBMOD(short value) override
  {
    m_dbmod = value;
    return true;
  }

  // Behaviour of the current layer, tile mode and timer variables
  // (KrDatabaseState.cpp), for their accessors to call.
  // TDINDWG: the editing time; the zero date unless this is the active
  // document's drawing.
  OdDbDate EditingTime() const;
  // TDUSRTIMER: the kit's value for the active document's drawing, else the zero date.
  OdDbDate UserTimerDate() const;
  // USRTIMER: on resumes the count from the time counted before the stop.
  void SwitchUserTimer(bool on);
  // After TDUSRTIMER is stored: the count starts again from that date.
  void UserTimerDateSet(const OdDbDate& date);
  // TILEMODE: makes the layout of the model or of the current sheet current.
  void SwitchTileMode(bool on);
  // PLIMMIN (false) and PLIMMAX (true): the corners of the current sheet's
  // paper; the kit's value while the sheet has no layout or no paper size.
  OdGePoint2d PaperLimit(bool maximum) const;

private:
  void WriteUndoLabel(const CKrString& name);
  void RestartUserTimer();

  // The units formatter, the display model and the recently-erased list stay
  // null until their classes exist; callers already treat null as absent.
  CKrUnitsFormatter* m_pUnitsFormatter = nullptr;
  CKrFileDataPtr m_pFileData;
  CKrGsModel* m_pGsModel = nullptr;
  CKrRecentlyErased* m_pRecentlyErased = nullptr;
  CKrString m_lastUndoRecordName;
  OdTimeStamp m_timerStart;
  OdTimeStamp m_elapsedUserTime;
  std::unique_ptr<CKrDatabaseHistoryImpl> m_pHistories;
  std::set<OdDbObjectId> m_blockedPurge;
  mutable std::list<CKrDatabaseReactor*> m_krReactors;
  short m_undoCtl = 0;
  bool m_titled = true;
  short m_dbmod = 0;
};
typedef OdSmartPtr<CKrDatabaseImpl> CKrDatabaseImplPtr;
