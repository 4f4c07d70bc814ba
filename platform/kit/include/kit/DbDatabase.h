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
#include <kit/OdCodePage.h>

#include <atomic>

class OdDbAuditInfo;
class OdDbDatabaseImpl;
class OdDbIdMapping;
class OdDbObject;
class OdStreamBuf;
class OdDbHostAppServices; // src/db/host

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
  // The number of objects the database holds, erased ones left out.
  OdUInt32 numObjects() const;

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
  // Makes a record of the viewport table the active tile (it stays so while
  // it is not erased); eWrongObjectType for another object.
  void setActiveViewportId(const OdDbObjectId& id);
  // Makes the content of a new drawing: the nine tables (those missing),
  // layer "0", line types "ByBlock", "ByLayer" and "Continuous", text and
  // dimension styles "Standard", the blocks "*Model_Space" and
  // "*Paper_Space", the viewport "*Active" and the application "ACAD".
  void createDefaultSymbolTables();
  // Makes a table read from a file the database's table of its kind (by
  // its class). Raises eWrongObjectType for an object that is not a
  // symbol table of this database.
  void setSymbolTableId(const OdDbObjectId& tableId);
  // Loads the line types whose names match the pattern ("*" for all, case
  // ignored) from a line type file (see DbLinetypeFile.h). Raises OdError:
  // eFileNotFound for a file that does not open, eInvalidInput naming the
  // file and line of a malformed file, eKeyNotFound when no line type
  // matches or when the only ones that match need a text style, a shape file
  // or a shape that the drawing or the host cannot find (their shape files
  // are found through the host's findFile and become shape-file styles),
  // eDuplicateRecordName for a line type the drawing has under
  // kDltNotApplicable.
  void loadLineTypeFile(const OdString& ltName, const OdString& fileName,
                        OdDb::DuplicateLinetypeLoading dlt = OdDb::kDltNotApplicable);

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
  // The block of the current layout; without layouts, the space TILEMODE names.
  OdDbObjectId getActiveLayoutBTRId() const;
  void setCurrentLayout(const OdString& name);
  OdUInt32 countLayouts() const;

  // --- Files (src/dxf/file) ---
  // Reads a drawing from the stream into this (new, empty) database. With
  // audit information the file is recovered: what can be repaired is
  // repaired and reported there. A file that cannot be read raises OdError
  // with a message that names the file and the line. A code page other than
  // CP_UNDEFINED is the one the texts of a file before AC1021 are in,
  // whatever the file names, and becomes the drawing's.
  void readFile(OdStreamBuf* pStream, bool partialLoad = false, OdDbAuditInfo* pAuditInfo = nullptr,
                const OdString& password = OdString(), bool allowCPConversion = false,
                OdCodePageId codePage = CP_UNDEFINED);
  // Writes the drawing to the stream in the given kind and version; reals of
  // text files carry dxfPrecision significant digits (16 and more: all).
  // kDwg raises eNotImplementedYet: the DWG format is not available.
  void writeFile(OdStreamBuf* pStream, OdDb::SaveType fileType, OdDb::DwgVersion fileVersion,
                 bool saveThumbnailImage = false, int dxfPrecision = 16);
  // The version of the file read (the current version for a new drawing).
  OdDb::DwgVersion originalFileVersion() const;
  // The version the drawing was last written in: the version of the file
  // read until the drawing is written (the current version for a new one).
  OdDb::DwgVersion lastSavedAsVersion() const;
  // The file the drawing was read from or last written to.
  OdString getFilename() const;
  // Lets go of the stream a drawing was read from.
  void closeInput();

  // --- Cloning and purging (src/db/clone) ---
  // Copies the objects, with what they own, into the owner (a block record
  // for entities, a dictionary for other objects) of this database; the
  // mapping (whose destination database is set to this one) receives every
  // copy, and references among the copies are translated through it (ids of
  // objects not copied stay). With deferXlation the translation waits for a
  // later call with false. Fires beginDeepClone, beginDeepCloneXlation and
  // endDeepClone (abortDeepClone on an error) through odrxEvent(); no ids
  // copy nothing. Raises eNullObjectId, eWrongDatabase for ids or an owner
  // of another database, eWasErased for erased ids, eWrongObjectType for an
  // owner that is neither, eIllegalEntityType for an object that is no
  // entity given to a block record.
  void deepCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId, OdDbIdMapping& idMap,
                        bool deferXlation = false);
  // The same into the owner of another database; the records and objects
  // reached through hard pointers (layers, line types, styles, blocks of
  // block references, ...) are copied too, and a record whose name the
  // destination has already is treated by duplicateRecordCloning: kept
  // (kDrcIgnore), overwritten (kDrcReplace), copied under the first free
  // "$0$name", "$1$name", ... (kDrcMangleName; kDrcXrefMangleName puts the
  // source file's base name first) or under its name without such a prefix
  // (kDrcUnmangleName; kept when that name is taken). Anonymous blocks get a
  // free anonymous name; layer "0", the line types ByLayer and ByBlock and
  // the layouts' blocks always stand for the destination's own (whose
  // contents only kDrcReplace overwrites, the blocks' never).
  void wblockCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId, OdDbIdMapping& idMap,
                          OdDb::DuplicateRecordCloning duplicateRecordCloning, bool deferXlation = false);
  // New databases: with every record, the named objects (not the layouts:
  // it has its own Model and Layout1), the entities of both spaces and the
  // header of this one; with the block's entities as its model space (the
  // origin as INSBASE); with the objects in its model space (the base point
  // as INSBASE). For the last two, records come along as they are used.
  // Fire wblockNotice, beginWblock, otherWblock and endWblock (abortWblock).
  OdSmartPtr<OdDbDatabase> wblock();
  OdSmartPtr<OdDbDatabase> wblock(const OdDbObjectId& blockId);
  OdSmartPtr<OdDbDatabase> wblock(const OdDbObjectIdArray& outObjIds, const OdGePoint3d& basePoint);
  // Makes the model space of pSource a new block of that name in this
  // database (origin: the source's INSBASE), with the records of the source
  // (those this database has by name are kept). The source is never changed.
  // Returns the block's id. Raises eNullObjectPointer, eSelfReference for
  // this database, eInvalidSymTableRecName, eDuplicateRecordName.
  OdDbObjectId insert(const OdString& destinationBlockName, OdDbDatabase* pSource, bool preserveSourceDatabase = true);
  // Leaves in the array only the ids that no object of the database refers
  // to with a hard reference (and that are not records the database needs:
  // layer "0", the standard line types and styles, the spaces and layouts,
  // the records of header variables). Null and erased ids leave the array;
  // ids of another database raise eWrongDatabase.
  void purge(OdDbObjectIdArray& objectIds) const;

  // --- Audit (src/db/audit) ---
  // Checks every object of the database and, when the audit information says
  // so, repairs what it finds; each finding is reported there (reportError:
  // the object's class and handle, the damaged value, the check, the value
  // it gets) and a last line gives the counts. Objects audit themselves
  // (OdDbObject::audit): owners that do not hold their objects (an entity
  // goes to its block's list or to model space, a record to its table,
  // anything else is erased), entities' layers, line types and text styles
  // that name no record of their kind (layer "0", ByLayer, Standard),
  // references of blocks the drawing lacks (an empty block of the name is
  // made; a reference of an erased block is erased), record names that are
  // invalid or taken twice in a table (renamed), dictionary entries of
  // erased or missing objects (removed); then the header variables that name
  // erased or missing records (set to their default). Objects of erased
  // owners are left alone. Raises eInvalidInput without audit information.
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
#define ODDB_HV_T_HANDLE OdDbObjectId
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
  // Kept with the header but not in the list: the code page of the
  // drawing's texts (CP_ANSI_1252 for a new drawing). A value outside the
  // code pages raises OdError_InvalidSysvarValue.
  OdCodePageId getDWGCODEPAGE() const;
  void setDWGCODEPAGE(OdCodePageId codePage);
  // Kept with the header but not in the list and not filed: which layout
  // thumbnails are made (1 the model's, 4 the sheets', 8 on leaving a
  // layout); 15 for a new drawing. A value outside 0 to 15 raises
  // OdError_InvalidSysvarValue.
  OdInt16 getUPDATETHUMBNAIL() const;
  void setUPDATETHUMBNAIL(OdInt16 flags);
  void setSysVar(const OdString& name, const OdResBuf* pValue);

  // --- Host services (src/db/host) ---
  // The services that made or read the database (OdDbHostAppServices::
  // createDatabase, readFile, recoverFile); null for one made by
  // createObject, or when the services have gone. Not owned.
  OdDbHostAppServices* appServices() const;
  void setAppServices(OdDbHostAppServices* pServices);

  // The implementation, for the kit's own classes.
  OdDbDatabaseImpl* impl() const { return m_pImpl; }

protected:
  OdDbDatabase();

private:
  OdDbDatabase(const OdDbDatabase&) = delete;
  OdDbDatabase& operator=(const OdDbDatabase&) = delete;
  // The count has a cache line of its own: opening and closing an object
  // change it, while the threads that read or write a file read the rest.
  alignas(64) std::atomic<long> m_nRefs{1};
  alignas(64) OdDbDatabaseImpl* m_pImpl;
  OdDbHostAppServices* m_pAppServices = nullptr;
};
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
