// The undo controllers of the system's drawings (the normal one and the one
// that keeps its data in a file) as the host application services see them.
#pragma once

#include <kernel/KrString.h>

#include <kit/DbUndoController.h>

class CKrDatabase;
class OdDbDatabase;
class OdDbDwgFiler;

class CKrUndoController : public OdDbUndoController
{
  ODRX_DECLARE_MEMBERS(CKrUndoController);

public:
  // Permanent undo keeps the records beyond the controller's usual limits;
  // the mode is the kit's and shared by every drawing.
  virtual void EnablePermanentUndo(bool enable) = 0;
  virtual bool IsPermanentUndoEnabled() const = 0;
  // Writes every record into the folder, one numbered file each; true when
  // the folder holds all of them. A controller that keeps no files answers
  // false and writes nothing.
  virtual bool StoreData(const CKrString& folder, CKrDatabase* database) = 0;
  // Appends the records of such a folder as the newest; true when every
  // numbered file found was read.
  virtual bool LoadData(const CKrString& folder, CKrDatabase* database) = 0;
};
typedef OdSmartPtr<CKrUndoController> CKrUndoControllerPtr;

// Told when the kit starts and ends writing the undo or redo data of a drawing.
class CKrDbUndoReactor
{
public:
  virtual ~CKrDbUndoReactor() = default;

  virtual void undoWriteStarted(OdDbDatabase* database, OdDbDwgFiler* filer) = 0;
  virtual void undoWriteFinished(OdDbDatabase* database, OdDbDwgFiler* filer) = 0;
  virtual void redoWriteStarted(OdDbDatabase* database, OdDbDwgFiler* filer) = 0;
  virtual void redoWriteFinished(OdDbDatabase* database, OdDbDwgFiler* filer) = 0;
};
