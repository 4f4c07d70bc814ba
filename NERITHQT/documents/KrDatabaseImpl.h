// The drawing database of the program: the kit's database with what the
// program keeps per drawing (file data, histories, timers, purge blocks).
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrDatabaseVariables.h>
#include <kernel/KrFileData.h>
#include <kernel/KrString.h>
#include <kernel/KrUnitsFormatter.h>

#include <kit/DbDate.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/TimeStamp.h>

#include <variables/KrVariable.h>

#include <list>
#include <memory>
#include <set>

class CKrDatabaseHistoryImpl;
class CKrDatabaseReactor;
class CKrRecentlyErasedImpl;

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
  CKrUnitsFormatter* GetUnitsFormatter() const override { return m_pUnitsFormatter.get(); }
  CKrFileData* GetFileData() const override { return m_pFileData.get(); }
  CKrGsModel* GetKrGsModel() override { return m_pGsModel; }
  CKrRecentlyErased* GetRecentlyErased() override;
  void StartUndoRecord(const CKrString& name) override;
  void ResetTime() override;
  CKrDatabaseHistory* GetDatabaseHistory() override;
  int BlockPurge(OdDbObjectId id, bool block) override;
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blockedPurge; }
  OdTimeStamp getElapsedTime() override;

  // The name of the undo step last opened; the partial undo empties it.
  const CKrString& GetLastUndoRecordName() const { return m_lastUndoRecordName; }
  void SetLastUndoRecordName(const CKrString& name) { m_lastUndoRecordName = name; }

  OdGsView* GetGsView(OdDbObjectId viewportId) const override;
  void setCLAYER(OdDbHardPointerId layer) override;

  // Plays back the program's records (undo labels, variable records,
  // reference-edit records) and hands every other record to the kit.
  void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override;

  // Header values with an undo record of their own: the old value is
  // recorded, then the kit's header setter stores the new one.
  bool setDWGCODEPAGE(OdCodePageId value) override;
  bool setTDUCREATE(OdDbDate value) override;
  bool setTDUUPDATE(OdDbDate value) override;
  bool setTDINDWG(OdDbDate value) override;
  bool setTDUSRTIMER(OdDbDate value) override;
  bool setPSTYLEMODE(bool value) override;
  bool setPUCSORG(OdGePoint3d value) override;
  bool setPUCSXDIR(OdGeVector3d value) override;
  bool setPUCSYDIR(OdGeVector3d value) override;
  bool setUCSORG(OdGePoint3d value) override;
  bool setUCSXDIR(OdGeVector3d value) override;
  bool setUCSYDIR(OdGeVector3d value) override;

  // The kit's variable table.
  OdString getUSERS1() const override;
  bool setUSERS1(const OdString& value) override;
  OdString getUSERS2() const override;
  bool setUSERS2(const OdString& value) override;
  OdString getUSERS3() const override;
  bool setUSERS3(const OdString& value) override;
  OdString getUSERS4() const override;
  bool setUSERS4(const OdString& value) override;
  OdString getUSERS5() const override;
  bool setUSERS5(const OdString& value) override;
  short getBINDTYPE() const override;
  bool setBINDTYPE(short value) override;

  // The program's own and the computed variables.
#define KR_DATABASE_ACCESSORS(NAME, TYPE, ID, READONLY) \
  TYPE get##NAME() const override;                     \
  bool set##NAME(TYPE value) override;
  KR_DRAWING_COMPUTED_VARIABLES(KR_DATABASE_ACCESSORS)
  KR_DRAWING_OWN_VARIABLES(KR_DATABASE_ACCESSORS)
#undef KR_DATABASE_ACCESSORS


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
  // After TILEMODE changed: the model, or the current sheet, becomes the current layout.
  void FollowTileMode();
  // PLIMMIN (false) and PLIMMAX (true): the corners of the current sheet's
  // paper; the kit's value while the sheet has no layout or no paper size.
  OdGePoint2d PaperLimit(bool maximum) const;

private:
  friend class CKrVariableImplDrawing;

  // The holders of the variables' values.
#define KR_DATABASE_OWN_HOLDER(NAME, TYPE, ID, READONLY) OdStaticRxObject<CKrVariable<ID, TYPE>> m_##NAME;
#define KR_DATABASE_COMPUTED_HOLDER(NAME, TYPE, ID, READONLY) \
  OdStaticRxObject<CKrQuasiVariable<ID, TYPE>> m_##NAME;
  KR_DRAWING_OWN_VARIABLES(KR_DATABASE_OWN_HOLDER)
  KR_DRAWING_COMPUTED_VARIABLES(KR_DATABASE_COMPUTED_HOLDER)
#undef KR_DATABASE_OWN_HOLDER
#undef KR_DATABASE_COMPUTED_HOLDER

  // The id of the first of the kit's registry variables.
  enum { kKitRegistryFirst = 4547 };

  void PlayUndoLabel(OdDbDwgFiler* pFiler);
  // Hands the recorded value of the variable to its setter; false when the
  // id names no variable that is restored here.
  bool RestoreVariable(OdInt16 id, OdDbDwgFiler* pFiler);
  void WriteUndoLabel(const CKrString& name);
  void RestartUserTimer();

  // The display model stays null until its class exists; callers already
  // treat null as absent.
  std::unique_ptr<CKrUnitsFormatter> m_pUnitsFormatter;
  CKrFileDataPtr m_pFileData;
  CKrGsModel* m_pGsModel = nullptr;
  std::unique_ptr<CKrRecentlyErasedImpl> m_pRecentlyErased;
  CKrString m_lastUndoRecordName;
  OdTimeStamp m_timerStart;
  OdTimeStamp m_elapsedUserTime;
  std::unique_ptr<CKrDatabaseHistoryImpl> m_pHistories;
  std::set<OdDbObjectId> m_blockedPurge;
  mutable std::list<CKrDatabaseReactor*> m_krReactors;
  bool m_titled = true;
};
typedef OdSmartPtr<CKrDatabaseImpl> CKrDatabaseImplPtr;
