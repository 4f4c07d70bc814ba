// The normal undo controller of a drawing: its records in memory under a
// count and a memory limit, the oldest given up with "Undo truncated", and,
// when switched on, moved to a spill file instead.
#pragma once

#include "undo/KrUndoDiskDumper.h"

#include <kernel/KrUndoController.h>

#include <list>

class CKrUndoControllerImpl : public CKrUndoController, public CKrDbUndoReactor
{
  ODRX_DECLARE_MEMBERS(CKrUndoControllerImpl);

public:
  typedef OdArray<unsigned char> Record;
  static constexpr OdUInt32 kDefaultCountLimit = 0xFFFFFFFFu;
  static constexpr OdUInt32 kDefaultMemoryLimit = 0x05FFFFFFu;
  static constexpr OdUInt32 kControllerMemory = 160;

  CKrUndoControllerImpl();
  ~CKrUndoControllerImpl() override;

  // A record that cannot be kept (too big for the memory limit, or no room
  // can be made) truncates the whole undo with the message and raises
  // eOutOfMemory for the kit.
  void pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options) override;
  bool hasData() const override;
  // Raises eEndOfFile (46) without a record.
  OdUInt32 popData(OdStreamBuf* pStream) override;
  // Yields the option words newest first; it walks a copy of them.
  OdRxIteratorPtr newRecordStackIterator() const override;
  void clearData() override;

  void EnablePermanentUndo(bool enable) override;
  bool IsPermanentUndoEnabled() const override;
  // This controller keeps no folder: false, nothing written or read.
  bool StoreData(const CKrString& folder, CKrDatabase* database) override;
  bool LoadData(const CKrString& folder, CKrDatabase* database) override;

  void undoWriteStarted(OdDbDatabase* database, OdDbDwgFiler* filer) override;
  void undoWriteFinished(OdDbDatabase* database, OdDbDwgFiler* filer) override;
  void redoWriteStarted(OdDbDatabase* database, OdDbDwgFiler* filer) override;
  void redoWriteFinished(OdDbDatabase* database, OdDbDwgFiler* filer) override;

  // Whether a new empty record of n bytes is now the newest.
  bool pushRecord(OdUInt32 n);
  static OdUInt32 recordMemory(OdUInt32 n) { return n + 40; }
  // Gives up the oldest in-memory record with the message; the caller drops
  // its option word.
  void freeFrontRecord();
  // Gives up the newest in-memory record and its option word, without message.
  void freeBackRecord();
  // Stores the limits and gives up the oldest records until they hold.
  void setLimits(OdUInt32 countLimit, OdUInt32 memoryLimit);
  void freeExtra();
  // Length + 40 of the oldest and of the newest in-memory record; 0 without one.
  OdUInt32 frontRecordMemory() const;
  OdUInt32 backRecordMemory() const;

  // Records move to the spill file instead of being given up; off at first.
  void SetSpillToFile(bool spill) { m_spill = spill; }
  bool IsSpillToFile() const { return m_spill; }

  OdUInt32 memoryInUse() const { return m_memory; }
  OdUInt32 countLimit() const { return m_countLimit; }
  OdUInt32 memoryLimit() const { return m_memoryLimit; }
  OdUInt32 recordsInMemory() const { return OdUInt32(m_records.size()); }
  const CKrUndoDiskDumper& spillFile() const { return m_dumper; }

private:
  bool spill(OdUInt32 n);
  bool makeRoom(OdUInt32 n);
  void appendRecord(OdUInt32 n);
  void loadSpilled();
  // Gives up the oldest record held, in the spill file first.
  void dropOldest();
  void dropSpilled();
  void truncateAll();
  void reportSpillError();
  void popFrontOptions(int count);

  std::list<Record> m_records; // oldest first
  OdUInt32 m_memory = kControllerMemory;
  OdUInt32 m_countLimit = kDefaultCountLimit;
  OdUInt32 m_memoryLimit = kDefaultMemoryLimit;
  CKrUndoDiskDumper m_dumper;
  bool m_spill = false;
  std::list<OdUInt32> m_options; // every record held, oldest first
};
typedef OdSmartPtr<CKrUndoControllerImpl> CKrUndoControllerImplPtr;

// The message of a record given up, translated in the database's context.
QString KrUndoTruncatedText();
// A line on the command line of the document the hub chooses.
void KrUndoWriteLine(const QString& text);
