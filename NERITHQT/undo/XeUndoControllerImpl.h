// The storing undo controller: every record in memory without limit, and
// the whole stack written to or read from a folder of numbered ".und" files.
#pragma once

#include <kernel/KrUndoController.h>

#include <kit/OdArray.h>

#include <list>

class CXeUndoControllerImpl : public CKrUndoController, public CKrDbUndoReactor
{
  ODRX_DECLARE_MEMBERS(CXeUndoControllerImpl);

public:
  typedef OdArray<unsigned char> Record;

  CXeUndoControllerImpl();
  ~CXeUndoControllerImpl() override;

  void pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options) override;
  bool hasData() const override;
  // Raises eEndOfFile (46) without a record.
  OdUInt32 popData(OdStreamBuf* pStream) override;
  // None: this controller offers no record iterator.
  OdRxIteratorPtr newRecordStackIterator() const override;
  void clearData() override;

  void EnablePermanentUndo(bool enable) override;
  bool IsPermanentUndoEnabled() const override;
  // Writes the records, oldest first, as 1.und, 2.und ... into a new folder
  // beside the target and only then puts it in the target's place; on any
  // failure the old folder is left as it was and false comes back. The
  // records stay in the controller; the database is not used.
  bool StoreData(const CKrString& folder, CKrDatabase* database) override;
  // Appends 1.und, 2.und ... up to the first number missing, as the newest
  // records. False when the folder is missing or a file of the run could not
  // be read or is too short to be a record; the records read before it stay.
  bool LoadData(const CKrString& folder, CKrDatabase* database) override;

  void undoWriteStarted(OdDbDatabase* database, OdDbDwgFiler* filer) override;
  void undoWriteFinished(OdDbDatabase* database, OdDbDwgFiler* filer) override;
  void redoWriteStarted(OdDbDatabase* database, OdDbDwgFiler* filer) override;
  void redoWriteFinished(OdDbDatabase* database, OdDbDwgFiler* filer) override;

  OdUInt32 recordCount() const { return OdUInt32(m_records.size()); }

private:
  std::list<Record> m_records; // oldest first
};
typedef OdSmartPtr<CXeUndoControllerImpl> CXeUndoControllerImplPtr;
