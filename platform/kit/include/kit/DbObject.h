// The base of every object that a drawing database holds.
//
// Opening and closing. A database object is reached through its id:
// openObject gives a smart pointer and the object counts as open while any
// pointer to it is held beyond the database's own reference. The open mode
// is the strongest mode asked for since the object was last closed (read,
// then write upgrades; asking for read keeps write). When the last pointer
// goes the object closes: it sends `modifiedXData`, `modified` (to its
// reactors, then objectModified to the database's reactors) when it was
// changed, then `objectClosed`, and forgets its open state. An object that
// is not in a database (new, or handed over) is always open for write.
//
// Changing. Every setter of a class begins with assertWriteEnabled(): it
// raises eNotOpenForWrite unless the object is open for write, announces the
// first change since opening (`openedForModify`, objectOpenedForModify) and
// has the database record the object's state before its first change inside
// the current undo mark and each active transaction. A setter that records
// its own partial undo record calls assertWriteEnabled(false, true) and then
// writes the record into database()->undoFiler(): first wrAddress(its class
// descriptor), then its data. Undo reads the class back with rdAddress and
// calls applyPartialUndo(filer, class) of the object, which reads the data,
// restores it and writes the counter-record for redo the same way.
//
// Filing. A class writes its fields in dxfOutFields: its parent's first,
// then wrSubclassMarker(its subclass name) and its own groups; dxfInFields
// reads them back in the same order (returning eBadDxfSequence when its
// marker is missing). Undo snapshots, clone and copyFrom go through these
// two functions with a memory filer (filer types kUndoFiler and kCopyFiler);
// dwgOutFields and dwgInFields file the same DXF fields positionally unless
// a class overrides them.
#pragma once

#include <kit/DbFiler.h>
#include <kit/DbObjectReactor.h>
#include <kit/ResBuf.h>

#include <atomic>

class OdDbAuditInfo;
class OdDbIdMapping;
class OdDbObjectExtras;
class OdGsCache;

class KIT_EXPORT OdDbObject : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbObject);

public:
  ~OdDbObject() override;

  // Reference counting with the open/close rules above; final so that no
  // counting template replaces it.
  void addRef() final;
  void release() final;
  long numRefs() const final;

  // Identity.
  OdDbObjectId objectId() const;
  OdDbObjectId ownerId() const { return m_ownerId; }
  virtual void setOwnerId(OdDbObjectId ownerId);
  // The database holding the object; for an object not in a database, the
  // one set by setDatabaseHint (null when none).
  OdDbDatabase* database() const;
  OdDbHandle getDbHandle() const;
  // Database-resident: the object is in a database.
  bool isDBRO() const { return m_pStub != nullptr; }

  // Open state.
  OdDb::OpenMode openMode() const;
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  // The object is sending its close notices.
  bool isNotifying() const;
  // Changed since it was opened.
  bool isModified() const;
  bool isModifiedXData() const;
  // Added to the database since it was last closed.
  bool isNewObject() const;
  // Being restored by undo, redo or a transaction's abort.
  bool isUndoing() const;
  // Raise eNotOpenForRead / eNotOpenForWrite.
  void assertReadEnabled() const;
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertNotifyEnabled() const;
  // From read (or notify) to write; raises eWasNotifying while the object sends its close notices.
  void upgradeOpen();
  // From write to read: sends the close notices of the changes made so far.
  void downgradeOpen();
  void upgradeFromNotify(bool& wasWritable);
  void downgradeToNotify(bool wasWritable);

  // Changes of this object are not recorded for undo (transactions still record them).
  void disableUndoRecording(bool disable);
  bool isUndoRecordingDisabled() const;
  // Plays back a partial undo record of the class; the filer stands just
  // after the class. The base raises eNotApplicable: a class handles its own
  // records and hands the others to its parent.
  virtual void applyPartialUndo(OdDbDwgFiler* pUndoFiler, OdRxClass* pClass);

  // Erasing. Raises eNotOpenForWrite, and eNotInDatabase for an object that is
  // not in a database; a veto of subErase is returned. Erasing an erased
  // object (or unerasing one that is not) changes nothing and returns eOk.
  OdResult erase(bool erasing = true);
  bool isErased() const;
  // Called before the object is erased or unerased; a result other than eOk stops it.
  virtual OdResult subErase(bool erasing);

  // This object's place in the database goes to pNewObject (not in a
  // database): it takes over the id, handle and owner (and the extended data
  // and extension dictionary when asked); this object leaves the database.
  void handOverTo(OdDbObject* pNewObject, bool keepXData = true, bool keepExtDict = true);
  // This object and the object of otherId exchange their ids; both must be
  // in this object's database.
  void swapIdWith(OdDbObjectId otherId, bool swapXdata = false, bool swapExtDict = false);

  // Copies. clone gives a new object of the same class, not in a database,
  // with the same fields and extended data (sending `copied`); copyFrom takes
  // the fields and extended data of an object of the same class.
  OdRxObjectPtr clone() const override;
  void copyFrom(const OdRxObject* pSource) override;

  // Deep copies (src/db/clone), for OdDbDatabase::deepCloneObjects and
  // wblockCloneObjects. deepClone copies the object into pOwner's database
  // and, with isPrimary, lists the copy in pOwner (a block record, dictionary
  // or symbol table); otherwise pOwner is the copy of this object's owner.
  // The objects it owns are copied with it, each copy is entered in the
  // mapping and `copied` is sent; references are translated afterwards.
  // wblockClone does the same into another database and copies the records
  // and objects reached through hard pointers as well. Both return the copy
  // (the existing one when the object is mapped already).
  virtual OdDbObjectPtr deepClone(OdDbIdMapping& mapping, OdDbObject* pOwner, bool isPrimary = true) const;
  virtual OdDbObjectPtr wblockClone(OdDbIdMapping& mapping, OdDbObject* pOwner, bool isPrimary = true) const;

  // Checks the object (src/db/audit): each fault goes to the audit
  // information and is repaired when it says fixErrors(); the object is open
  // for write then, for read otherwise.
  virtual void audit(OdDbAuditInfo* pAuditInfo);

  // Transient reactors (held by reference).
  void addReactor(OdDbObjectReactor* pReactor) const;
  void removeReactor(OdDbObjectReactor* pReactor) const;
  OdDbObjectReactorArray getTransientReactors() const;
  // Persistent reactors: objects of the database, told the same notices
  // through the virtual members below.
  void addPersistentReactor(const OdDbObjectId& reactorId);
  void removePersistentReactor(const OdDbObjectId& reactorId);
  bool hasPersistentReactor(const OdDbObjectId& reactorId) const;
  OdDbObjectIdArray getPersistentReactors() const;

  // Extended data. xData gives a copy of the application's data (starting
  // with its 1001 group), of all applications for an empty name, or null.
  // setXData takes a chain of one or more applications, each a 1001 group
  // and its groups (codes 1000 to 1071); it replaces only the data of the
  // applications it names, and an application given without groups loses
  // its data. A chain that does not start with 1001 or holds other codes
  // raises eInvalidResBuf; more than 16383 bytes of data raises eXdataSizeExceeded.
  OdResBufPtr xData(const OdString& regappName = OdString()) const;
  virtual void setXData(const OdResBuf* pRb);
  OdUInt32 xDataSize() const;

  // The node that a display system keeps for the object, or null. The
  // display system sets it (and clears it again); the object does not own it.
  OdGsCache* gsNode() const;
  void setGsNode(OdGsCache* pNode) const;

  // Extension dictionary: the object's own dictionary (hard-owned), made on demand.
  OdDbObjectId extensionDictionary() const;
  void createExtensionDictionary();
  // Erases the extension dictionary when it is empty; false when it is not.
  bool releaseExtensionDictionary();

  // Filing.
  OdResult dxfIn(OdDbDxfFiler* pFiler);
  void dxfOut(OdDbDxfFiler* pFiler) const;
  virtual OdResult dxfInFields(OdDbDxfFiler* pFiler);
  virtual void dxfOutFields(OdDbDxfFiler* pFiler) const;
  // The fields of release 12 files; the base has none.
  virtual OdResult dxfInFields_R12(OdDbDxfFiler* pFiler);
  virtual void dxfOutFields_R12(OdDbDxfFiler* pFiler) const;
  virtual OdResult dwgInFields(OdDbDwgFiler* pFiler);
  virtual void dwgOutFields(OdDbDwgFiler* pFiler) const;

  // Notices as a persistent reactor of another object; nothing by default.
  virtual void cancelled(const OdDbObject* pObject);
  virtual void copied(const OdDbObject* pObject, const OdDbObject* pNewObject);
  virtual void erased(const OdDbObject* pObject, bool erasing = true);
  virtual void goodbye(const OdDbObject* pObject);
  virtual void openedForModify(const OdDbObject* pObject);
  virtual void modified(const OdDbObject* pObject);
  virtual void subObjModified(const OdDbObject* pMainObject, const OdDbObject* pSubObject);
  virtual void modifyUndone(const OdDbObject* pObject);
  virtual void modifiedXData(const OdDbObject* pObject);
  virtual void unappended(const OdDbObject* pObject);
  virtual void reappended(const OdDbObject* pObject);
  virtual void objectClosed(const OdDbObjectId& objectId);

protected:
  OdDbObject();
  // Called when the object is opened from closed, and before its close notices.
  virtual void subOpen(OdDb::OpenMode mode);
  virtual void subClose();
  // For objects not in a database: the database their defaults come from.
  void setDatabaseHint(OdDbDatabase* pDb);

private:
  friend class OdDbDatabaseImpl;
  friend class OdDbObjectImpl;
  OdDbObject(const OdDbObject&) = delete;
  OdDbObject& operator=(const OdDbObject&) = delete;

  // The count and the flags share a word: an object is 40 bytes before its
  // class's fields. The database hint is kept with the extras (few objects
  // are given one).
  std::atomic<OdInt32> m_nRefs{1};
  OdUInt32 m_flags = 0;
  OdDbStub* m_pStub = nullptr;
  OdDbObjectId m_ownerId;
  OdDbObjectExtras* m_pExtras = nullptr;
};

// How the extension dictionary comes to be: the dictionary class is not part
// of this layer. create makes a new, empty dictionary object (the default
// asks the class dictionary for "AcDbDictionary"); isEmpty tells whether a
// dictionary holds no entries (without it releaseExtensionDictionary keeps
// every dictionary).
struct OdDbExtensionDictionaryHooks
{
  OdDbObjectPtr (*create)() = nullptr;
  bool (*isEmpty)(const OdDbObject* pDictionary) = nullptr;
};
KIT_EXPORT void odDbSetExtensionDictionaryHooks(const OdDbExtensionDictionaryHooks& hooks);

// Run-time class members of database classes. A class declares them with
// ODDB_DECLARE_MEMBERS(ClassName) (which adds a static createObject()) and
// defines them in its source with its registered name (such as "AcDbLine"),
// its DXF name and application name; the objects are made with `new`, since
// OdDbObject counts its references itself. When a host has made the class
// create objects of its own class (setConstructor), createObject makes those.
#define ODDB_DECLARE_MEMBERS(ClassName) \
  ODRX_DECLARE_MEMBERS(ClassName);      \
                                        \
public:                                 \
  static OdSmartPtr<ClassName> createObject()

#define ODDB_DEFINE_RTTI(ClassName, ParentClass, PseudoCtor, RegName, DxfName, AppName)                    \
  OdRxClass* ClassName::g_pDesc = nullptr;                                                                 \
  OdRxClass* ClassName::desc()                                                                             \
  {                                                                                                        \
    return g_pDesc ? g_pDesc : ::odrxLazyClass(g_pDesc, RegName, &ParentClass::desc, PseudoCtor, DxfName, AppName); \
  }                                                                                                        \
  OdRxClass* ClassName::isA() const { return ClassName::desc(); }                                          \
  void ClassName::rxInit()                                                                                 \
  {                                                                                                        \
    if (g_pDesc)                                                                                           \
      throw OdError(eExtendedError);                                                                       \
    desc();                                                                                                \
  }                                                                                                        \
  void ClassName::rxUninit()                                                                               \
  {                                                                                                        \
    if (!g_pDesc)                                                                                          \
      throw OdError(eNotInitializedYet);                                                                   \
    ::deleteOdRxClass(g_pDesc);                                                                            \
    g_pDesc = nullptr;                                                                                     \
  }

#define ODDB_DEFINE_MEMBERS(ClassName, ParentClass, RegName, DxfName, AppName)                     \
  OdRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return OdRxObjectPtr(static_cast<OdRxObject*>(new ClassName), kOdRxObjAttach);                 \
  }                                                                                                \
  OdSmartPtr<ClassName> ClassName::createObject()                                                  \
  {                                                                                                \
    OdPseudoConstructorType made = desc()->constructor();                                          \
    if (made && made != &ClassName::pseudoConstructor)                                             \
      return OdSmartPtr<ClassName>(made());                                                        \
    return OdSmartPtr<ClassName>(new ClassName, kOdRxObjAttach);                                   \
  }                                                                                                \
  ODDB_DEFINE_RTTI(ClassName, ParentClass, &ClassName::pseudoConstructor, RegName, DxfName, AppName)

// For abstract classes: no pseudo-constructor, createObject gives null.
#define ODDB_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass, RegName)     \
  OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(); } \
  OdSmartPtr<ClassName> ClassName::createObject() { return OdSmartPtr<ClassName>(); } \
  ODDB_DEFINE_RTTI(ClassName, ParentClass, nullptr, RegName, L"", L"")
