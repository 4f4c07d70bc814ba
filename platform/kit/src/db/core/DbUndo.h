// Undo records of the database: what undo marks and transactions hold, and
// how they are written to the undo controller and read back.
#pragma once

#include "DbStub.h"

#include <kit/DbMemoryFiler.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// One record. Playing a record back restores what it describes and records
// the counter-record into whatever records the playback.
struct OdDbUndoRecord
{
  enum Kind : OdUInt8
  {
    kSnapshot = 1,   // m_data: the object's state before its first change
    kAppended = 2,   // the object was added: playing takes it out again
    kUnappended = 3, // the object was taken out: playing puts it back
    kPartial = 4,    // m_data: a caller's record (class address, then data); no stub: the database's
    kHandOver = 5,   // m_pStub held m_pFrom, now holds m_pTo: playing gives it m_pFrom back
    kSwap = 6,       // m_pStub and m_pOther exchanged objects; m_data: the xdata/extdict flags
    kErased = 7      // m_data: erase flags before a run of erases, one entry per object
  };

  // One entry of a kErased record: the object, then whether it was erased
  // before (playing back walks the entries from the last).
  static const size_t kErasedEntry = sizeof(OdDbStub*) + 1;

  OdDbUndoRecord(Kind kind, OdDbStub* stub) : m_kind(kind), m_pStub(stub) {}

  Kind m_kind;
  OdDbStub* m_pStub;
  OdDbStub* m_pOther = nullptr;
  OdDbObject* m_pFrom = nullptr; // kept alive by the database
  OdDbObject* m_pTo = nullptr;
  std::string m_data;
};
typedef std::shared_ptr<OdDbUndoRecord> OdDbUndoRecordPtr;

// An undo mark, a redo step or a transaction: records in the order made.
class OdDbUndoRecorder
{
public:
  bool isEmpty() const { return m_records.empty(); }
  // Whether the object's state before its first change is recorded here
  // already (or the object was added here, so undo removes it anyway).
  bool hasSeen(OdDbStub* stub) const { return m_seen.count(stub) != 0; }
  void markSeen(OdDbStub* stub) { m_seen.insert(stub); }
  void add(const OdDbUndoRecordPtr& record) { m_records.push_back(record); }
  // Files the erase flag the object had: erases in a row share one record
  // (while it is this recorder's own), so a large erase files one record.
  void addErase(OdDbStub* stub, bool wasErased);
  // Takes over the records of an inner recorder, after its own.
  void append(const OdDbUndoRecorder& inner);
  const std::vector<OdDbUndoRecordPtr>& records() const { return m_records; }

  // Empty again, keeping the storage for the next records.
  void clear()
  {
    m_records.clear();
    m_seen.clear();
  }

  // The records as bytes for the undo controller, and back.
  std::string serialize() const;
  // The same bytes into out, which is emptied first (its storage is used again).
  void serializeInto(std::string& out) const;
  static void deserialize(const std::string& bytes, OdDbUndoRecorder& into);

private:
  std::vector<OdDbUndoRecordPtr> m_records;
  std::unordered_set<OdDbStub*> m_seen;
};

// The filer that undoFiler() gives: it writes into the database's current
// partial record (making one for the database when there is none).
class OdDbDatabaseImpl;
class OdDbUndoWriteFiler : public OdDbDwgMemoryFiler
{
public:
  explicit OdDbUndoWriteFiler(OdDbDatabaseImpl* pDbImpl) : m_pDbImpl(pDbImpl) { m_type = OdDb::kUndoFiler; }
  void addRef() override {}
  void release() override {}
  OdUInt64 tell() const override;
  // Moves to the end of the current record (each record starts at 0).
  void restart();

protected:
  std::string& buffer() override;

private:
  OdDbDatabaseImpl* m_pDbImpl;
  OdDbUndoRecord* m_pLast = nullptr;
};
