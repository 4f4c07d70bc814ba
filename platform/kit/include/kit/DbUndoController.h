// Where a database keeps its undo steps: the host supplies a controller (a
// stack of opaque records); the kit's default keeps them in memory.
#pragma once

#include <kit/OdStreamBuf.h>
#include <kit/RxDictionary.h>

#include <vector>

typedef OdSmartPtr<OdRxIterator> OdRxIteratorPtr;

// What a controller's record iterator yields for each record held.
class KIT_EXPORT OdDbUndoControllerRecord : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbUndoControllerRecord);

public:
  // The option word given with the record.
  virtual OdUInt32 options() const = 0;
};
typedef OdSmartPtr<OdDbUndoControllerRecord> OdDbUndoControllerRecordPtr;

// A record iterator over the option words, given newest first; it walks its
// own copy, so a change of the controller while it walks cannot leave it
// pointing at freed entries.
KIT_EXPORT OdRxIteratorPtr odDbNewUndoRecordIterator(std::vector<OdUInt32> newestFirst);

class KIT_EXPORT OdDbUndoController : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbUndoController);

public:
  // Stores one record: the next `length` bytes of the stream from its
  // position, with the option word. A controller may drop old records to
  // stay within its limits. One that cannot keep this record drops every
  // older one as well (they cannot be played back past the gap) and raises
  // eOutOfMemory, so that the database knows its undo has been cut.
  virtual void pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options) = 0;
  virtual bool hasData() const = 0;
  // Writes the newest record into the stream, forgets it and returns its
  // option word; without a record raises eEndOfFile.
  virtual OdUInt32 popData(OdStreamBuf* pStream) = 0;
  // Iterates the records newest first (objects are OdDbUndoControllerRecord);
  // may be null when a controller offers none.
  virtual OdRxIteratorPtr newRecordStackIterator() const = 0;
  virtual void clearData() = 0;
};
typedef OdSmartPtr<OdDbUndoController> OdDbUndoControllerPtr;

// The kit's default: every record in memory, without limits.
class KIT_EXPORT OdDbMemoryUndoController : public OdDbUndoController
{
  ODRX_DECLARE_MEMBERS(OdDbMemoryUndoController);

public:
  static OdDbUndoControllerPtr createObject();

  void pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options) override;
  bool hasData() const override;
  OdUInt32 popData(OdStreamBuf* pStream) override;
  OdRxIteratorPtr newRecordStackIterator() const override;
  void clearData() override;
  // The number of records held.
  OdUInt32 numRecords() const;

protected:
  OdDbMemoryUndoController();
  ~OdDbMemoryUndoController() override;

private:
  struct Impl;
  Impl* m_pImpl;
};
