// The drawing database of the application: the kit's database with what the
// program keeps per drawing (file data, histories, per-drawing variables).
#pragma once

#include <kernel/KrDatabaseVariables.h>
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
  // it cannot be read (the reason has been told to the user). codePage may be
  // null; a code page given is the one the texts of an older file are read in.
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

  // The computed variables, then the program's own.
#define KR_DATABASE_VARIABLE_ACCESSORS(NAME, TYPE, ID, READONLY) \
  virtual TYPE get##NAME() const = 0;                        \
  virtual bool set##NAME(TYPE value) = 0;
  KR_DRAWING_COMPUTED_VARIABLES(KR_DATABASE_VARIABLE_ACCESSORS)
  KR_DRAWING_OWN_VARIABLES(KR_DATABASE_VARIABLE_ACCESSORS)
#undef KR_DATABASE_VARIABLE_ACCESSORS

  // The display view of the viewport, or null.
  virtual OdGsView* GetGsView(OdDbObjectId viewportId) const = 0;
  // Refuses a frozen layer.
  virtual void setCLAYER(OdDbHardPointerId layer) = 0;
};
typedef OdSmartPtr<CKrDatabase> CKrDatabasePtr;
