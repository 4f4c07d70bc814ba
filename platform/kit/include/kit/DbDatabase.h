// The drawing database: the objects by handle, undo, transactions and the
// reactors. Header variables, symbol tables, dictionaries and files build on
// this class; its state lives in OdDbDatabaseImpl (src/db/core).
//
// Undo. Recording starts with the first startUndoRecord (and stops while
// disableUndoRecording(true) is in force); from then on one undo mark is
// always open, and every startUndoRecord closes it and opens the next,
// except inside an undo block (blockUndoRecording(true) ... (false)), which
// keeps one mark. A mark records, for each object, its whole state before
// its first change, each object added (undo takes it out again, redo puts it
// back) and the partial records that callers write into undoFiler() after
// assertWriteEnabled(false, true) on an object or on the database. Each
// closed mark goes to the undo controller as one record. undo() plays the
// newest mark back in reverse order; whatever the playback changes is
// recorded for redo(), which plays it back the same way and so records the
// next undo. New changes after an undo drop the redo steps.
//
// Transactions record the same way; abortTransaction plays back what the
// transaction recorded, endTransaction hands its records to the enclosing
// transaction. undo() and redo() raise eTransactionIsActive inside one.
#pragma once

#include <kit/DbDatabaseReactor.h>
#include <kit/DbFiler.h>
#include <kit/DbHeaderVars.h>
#include <kit/DbTransaction.h>
#include <kit/DbUndoController.h>

#include <atomic>

class OdDbAuditInfo;
class OdDbDatabaseImpl;
class OdDbObject;
class OdStreamBuf;

class KIT_EXPORT OdDbDatabase : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbDatabase);

public:
  // A new, empty database.
  static OdSmartPtr<OdDbDatabase> createObject();
  ~OdDbDatabase() override;

  // The database counts its references itself (final): when the last one
  // goes, its reactors and those of its objects hear goodbye while the
  // database is still whole, then it is deleted with its objects.
  void addRef() final;
  void release() final;
  long numRefs() const final;

  // Objects and handles.
  // Adds an object that is not in a database; it gets the given handle, or
  // the next one of the handle seed when the handle is null. The object stays
  // open for write until the caller's pointer goes. Raises eNullObjectPointer,
  // eAlreadyInDb, or eHandleInUse for a handle that holds an object already
  // (a handle known only from a reference takes the object).
  OdDbObjectId addOdDbObject(OdDbObject* pObject, OdDbObjectId ownerId = OdDbObjectId::kNull,
                             const OdDbHandle& handle = OdDbHandle());
  // The id of the handle; with createIfNotFound an unknown handle gets an id
  // without object (a forward reference). Null for the null handle.
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false, OdUInt32 xRefId = 0);
  // The next handle to give out: above every handle in use.
  OdDbHandle getHANDSEED() const;
  // Raises the seed; a seed at or below a handle in use is lifted above it.
  void setHANDSEED(const OdDbHandle& handle);
  // The number of ids (with and without objects).
  OdUInt32 numObjectIds() const;

  // Reactors (held by reference; each registered once).
  void addReactor(OdDbDatabaseReactor* pReactor) const;
  void removeReactor(OdDbDatabaseReactor* pReactor) const;
  void addTransactionReactor(OdDbTransactionReactor* pReactor);
  void removeTransactionReactor(OdDbTransactionReactor* pReactor);

  // Undo.
  void startUndoRecord();
  // The filer that partial records go to, while undo or a transaction is
  // recording; null otherwise.
  OdDbDwgFiler* undoFiler();
  void disableUndoRecording(bool disable);
  bool isUndoRecordingDisabled() const;
  // true begins an undo block, false ends it.
  void blockUndoRecording(bool begin);
  bool isUndoBlockStarted() const;
  bool hasUndo() const;
  bool hasRedo() const;
  // Raise eUndoOperationNotAvailable when there is no step; an error raised
  // by a playback step is passed on after the whole step has been played.
  void undo();
  void redo();
  void clearUndo();
  // True while undo, redo or a transaction's abort plays records back.
  bool isUndoing() const;
  // The controller the marks go to: the one set, else the kit's memory controller.
  OdDbUndoControllerPtr undoController() const;
  void setUndoController(OdDbUndoController* pController);
  // Plays back a partial record addressed to the database (the filer stands
  // after the class). The kit plays its own records of the database class;
  // for other classes it raises eNotApplicable. Hosts override it for their
  // own records and hand the rest to this function.
  virtual void applyPartialUndo(OdDbDwgFiler* pUndoFiler, OdRxClass* pClass);
  // A change of the database itself: with autoUndo false the caller writes a
  // partial record into undoFiler() next; recordModified counts the change.
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  // The number of changes counted since the database was made.
  OdUInt64 modificationCount() const;

  // Transactions.
  void startTransaction();
  // Raise eNoActiveTransactions without a transaction.
  void endTransaction();
  void abortTransaction();
  int numActiveTransactions() const;

  // --- Symbol tables (src/db/tables) ---
  // The tables of the database; null until they are made or read.
  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getViewTableId() const;
  OdDbObjectId getUCSTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getRegAppTableId() const;
  // The records every drawing has; null when the database lacks them.
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  OdDbObjectId getTextStyleStandardId() const;
  OdDbObjectId getDimStyleStandardId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getRegAppAcadId() const;
  OdDbObjectId getActiveViewportId() const;
  // Makes the content of a new drawing: the nine tables (those missing),
  // layer "0", line types "ByBlock", "ByLayer" and "Continuous", text and
  // dimension styles "Standard", the blocks "*Model_Space" and
  // "*Paper_Space", the viewport "*Active" and the application "ACAD".
  void createDefaultSymbolTables();
  // Makes a table read from a file the database's table of its kind (by
  // its class). Raises eWrongObjectType for an object that is not a
  // symbol table of this database.
  void setSymbolTableId(const OdDbObjectId& tableId);

  // --- Named objects (src/db/objects) ---
  // The named-objects dictionary and its standard dictionaries; the
  // dictionaries are made on request unless createIfNotFound is false.
  OdDbObjectId getNamedObjectsDictionaryId() const;
  OdDbObjectId getGroupDictionaryId(bool createIfNotFound = true) const;
  OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = true) const;
  OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = true) const;
  OdDbObjectId getPlotSettingsDictionaryId(bool createIfNotFound = true) const;
  OdDbObjectId getTableStyleDictionaryId(bool createIfNotFound = true) const;
  OdDbObjectId getColorDictionaryId(bool createIfNotFound = true) const;
  // Layouts by name, the current layout and the number of layouts.
  OdDbObjectId findLayoutNamed(const OdString& name) const;
  OdDbObjectId currentLayoutId() const;
  void setCurrentLayout(const OdString& name);
  OdUInt32 countLayouts() const;

  // --- Files (src/dxf/file) ---
  // Reads a drawing from the stream into this (new, empty) database. With
  // audit information the file is recovered: what can be repaired is
  // repaired and reported there. A file that cannot be read raises OdError
  // with a message that names the file and the line.
  void readFile(OdStreamBuf* pStream, bool partialLoad = false, OdDbAuditInfo* pAuditInfo = nullptr,
                const OdString& password = OdString(), bool allowCPConversion = false);
  // Writes the drawing to the stream in the given kind and version; reals of
  // text files carry dxfPrecision significant digits (16 and more: all).
  // kDwg raises eNotImplementedYet: the DWG format is not available.
  void writeFile(OdStreamBuf* pStream, OdDb::SaveType fileType, OdDb::DwgVersion fileVersion,
                 bool saveThumbnailImage = false, int dxfPrecision = 16);
  // The version of the file read (the current version for a new drawing).
  OdDb::DwgVersion originalFileVersion() const;
  // The file the drawing was read from or last written to.
  OdString getFilename() const;
  // Lets go of the stream a drawing was read from.
  void closeInput();

  // --- Audit (src/db/audit) ---
  // Checks every object of the database and, when the audit information says
  // so, repairs what it finds; each finding is reported there.
  void auditDatabase(OdDbAuditInfo* pAuditInfo);

  // --- Header variables (src/db/header) ---
  // Typed accessors of every variable of the list in DbHeaderVars.h. A
  // setter refuses a value out of the variable's range, and an id that is no
  // record of its table, with OdError_InvalidSysvarValue and changes nothing.
  // A change fires headerSysVarWillChange/Changed, counts as a change of the
  // database and is undone and redone exactly.
#define ODDB_HV_T_INT16 OdInt16
#define ODDB_HV_T_BOOL bool
#define ODDB_HV_T_DOUBLE double
#define ODDB_HV_T_STRING OdString
#define ODDB_HV_T_POINT2D OdGePoint2d
#define ODDB_HV_T_POINT3D OdGePoint3d
#define ODDB_HV_T_VECTOR3D OdGeVector3d
#define ODDB_HV_T_ID OdDbObjectId
#define ODDB_HV_T_DATE OdDbDate
#define ODDB_HV_DECLARE(NAME, CODE, KIND, ...) \
  ODDB_HV_T_##KIND get##NAME() const;          \
  void set##NAME(const ODDB_HV_T_##KIND& value);
#define ODDB_HVD_DECLARE(NAME, GETTER, SETTER, CODE, KIND, ...) \
  ODDB_HV_T_##KIND GETTER() const;                              \
  void set##SETTER(const ODDB_HV_T_##KIND& value);
  ODDB_HEADER_VARS(ODDB_HV_DECLARE, ODDB_HVD_DECLARE)
#undef ODDB_HV_DECLARE
#undef ODDB_HVD_DECLARE
  // By name (any letter case): ids come as the record's name (kRtString;
  // setSysVar also takes kRtEntName), dates as their Julian date (kRtDouble),
  // vectors and 3-D points as kRtPoint3d, 2-D points as kRtPoint2d, flags and
  // 16-bit numbers as kRtInt16 (setSysVar takes any integer code). An
  // unknown name raises eKeyNotFound, a value of the wrong type
  // eInvalidResBuf, a value out of range OdError_InvalidSysvarValue; a
  // refused value changes nothing. Names the list does not know go through
  // the records of "ODDB_SYSVARDICT".
  OdResBufPtr getSysVar(const OdString& name) const;
  void setSysVar(const OdString& name, const OdResBuf* pValue);

  // The implementation, for the kit's own classes.
  OdDbDatabaseImpl* impl() const { return m_pImpl; }

protected:
  OdDbDatabase();

private:
  OdDbDatabase(const OdDbDatabase&) = delete;
  OdDbDatabase& operator=(const OdDbDatabase&) = delete;
  std::atomic<long> m_nRefs{1};
  OdDbDatabaseImpl* m_pImpl;
};
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
