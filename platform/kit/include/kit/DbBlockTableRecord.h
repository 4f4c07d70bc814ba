// Blocks: the table "BLOCK_RECORD" and its records, each owning its
// entities in the order they were appended, and the begin and end markers
// that files write around them.
//
// The records "*Model_Space" and "*Paper_Space" (and "*Paper_Spacen") are
// the layouts' blocks; names starting with '*' and a letter are anonymous
// blocks ("*U", "*D", "*X", "*T", "*A").
#pragma once

#include <kit/DbEntity.h>
#include <kit/DbSortentsTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/GePoint3d.h>

class OdDbBlockTableRecord;

// The BLOCK entity of a file: its data lives in the block record.
class KIT_EXPORT OdDbBlockBegin : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbBlockBegin);

public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbBlockBegin() = default;
};
typedef OdSmartPtr<OdDbBlockBegin> OdDbBlockBeginPtr;

// The ENDBLK entity of a file.
class KIT_EXPORT OdDbBlockEnd : public OdDbEntity
{
  ODDB_DECLARE_MEMBERS(OdDbBlockEnd);

public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbBlockEnd() = default;
};
typedef OdSmartPtr<OdDbBlockEnd> OdDbBlockEndPtr;

// Walks the entities of a block over a copy of its list taken at creation.
class KIT_EXPORT OdDbBlockTableRecordIterator : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbBlockTableRecordIterator);

public:
  static OdSmartPtr<OdDbBlockTableRecordIterator> create(const OdDbObjectIdArray& ids, bool atBeginning,
                                                         bool skipDeleted);
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  OdDbObjectId objectId() const;
  // Raises eIteratorDone past the end, and as safeOpenObject does.
  OdDbEntityPtr entity(OdDb::OpenMode openMode = OdDb::kForRead, bool openErasedEntity = false) const;
  // Moves to the entity; eKeyNotFound (and no move) when it is not in the list.
  OdResult seek(const OdDbObjectId& id);

protected:
  OdDbBlockTableRecordIterator() = default;

private:
  void skip(bool forward, bool skipDeleted);
  OdDbObjectIdArray m_ids;
  long m_pos = 0;
};
typedef OdSmartPtr<OdDbBlockTableRecordIterator> OdDbBlockTableRecordIteratorPtr;

// How the block of an external reference reaches the referenced drawing.
// The reference layer sets it; without one, xrefDatabase gives null.
typedef OdDbDatabase* (*OdDbXrefDatabaseHook)(const OdDbBlockTableRecord* pBlock, bool includeUnresolved);
KIT_EXPORT void odDbSetXrefDatabaseHook(OdDbXrefDatabaseHook hook);

class KIT_EXPORT OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbBlockTableRecord);

public:
  // Bits of the block flags (group 70 of the BLOCK entity).
  enum
  {
    kAnonymous = 1,
    kHasAttributes = 2,
    kExternalReference = 4,
    kOverlaid = 8
  };

  // Appends an entity and returns its id. An entity not in a database is
  // added to this block's database; one that is already in it (as a reader
  // adds it with its handle) is only linked. The entity's owner becomes this
  // block. Raises eNotInDatabase when the block is not in a database,
  // eWrongDatabase for an entity of another database, eAlreadyInDb for an
  // entity that another block owns. Linking an entity the block holds
  // already is not looked for (readers link each entity once).
  OdDbObjectId appendOdDbEntity(OdDbEntity* pEntity);
  // The entities in order, erased ones skipped unless asked for.
  OdDbBlockTableRecordIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;
  // Every entity id in order, erased ones included.
  OdDbObjectIdArray entityIds() const;

  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& origin);
  OdString comments() const;
  void setComments(const OdString& comments);
  // External references.
  OdString pathName() const;
  void setPathName(const OdString& pathName);
  bool isFromExternalReference() const;
  bool isFromOverlayReference() const;
  void setOverlaid(bool overlaid);
  // The referenced drawing: the one OdDbXRefMan::load read for the block,
  // else the reference hook's; null without either.
  OdDbDatabase* xrefDatabase(bool includeUnresolved = false) const;
  // kXrfNotAnXref for an ordinary block; for a reference what its last
  // load or unload left (kXrfUnresolved before any).
  OdDb::XrefStatus xrefStatus() const;

  // The block references in the database that insert this block, in the
  // order of the blocks and of their entities (erased ones left out); with
  // directOnly false, also the references that insert a block which holds a
  // reference of this one, at any depth. forceValidity is accepted for
  // callers and changes nothing. eNoDatabase outside a database.
  OdResult getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly = true, bool forceValidity = false) const;

  bool isAnonymous() const;
  bool hasAttributeDefinitions() const;
  void setHasAttributeDefinitions(bool has);
  // The block flags (group 70 of the BLOCK entity) without the shared bits.
  OdInt16 blockFlags() const;
  void setBlockFlags(OdInt16 flags);

  // Layout blocks.
  bool isLayout() const;
  OdDbObjectId getLayoutId() const;
  void setLayoutId(const OdDbObjectId& layoutId);
  // The draw-order table in the extension dictionary (made there with
  // createIfNotFound); null when there is none.
  OdDbSortentsTablePtr getSortentsTable(OdDb::OpenMode openMode = OdDb::kForRead, bool createIfNotFound = false);

  // OdDb::UnitsValue as a number (0 unitless, 1 inches, 4 millimetres ...).
  OdInt16 blockInsertUnits() const;
  void setBlockInsertUnits(OdInt16 units);
  bool explodable() const;
  void setExplodable(bool explodable);
  bool blockScaling() const; // true: scaled uniformly only
  void setBlockScaling(bool uniform);
  OdBinaryData previewIcon() const;
  void setPreviewIcon(const OdBinaryData& data);

  // The begin and end markers of files: the block table makes them when it
  // adds a new record; readers set those they read.
  OdDbObjectId blockBeginId() const;
  OdDbObjectId blockEndId() const;
  void setBlockBeginId(const OdDbObjectId& id);
  void setBlockEndId(const OdDbObjectId& id);

  // "*Model_Space" and the paper-space blocks cannot be erased.
  OdResult subErase(bool erasing) override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  // Plays back a change of the entity list (an entity linked or unlinked).
  void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override;

  static bool isModelSpaceName(const OdString& name);
  static bool isPaperSpaceName(const OdString& name);

protected:
  OdDbBlockTableRecord() = default;

private:
  // The kinds of the entity list's undo records.
  enum : OdInt16
  {
    kEntityLinked = 1,
    kEntityUnlinked = 2
  };
  void linkEntity(const OdDbObjectId& id);
  void noteAttributeDefinition(const OdDbEntity* pEntity);
  friend struct OdDbBlockEntityList;
  friend class OdDbXRefMan;

  OdDbObjectIdArray m_entities;
  OdGePoint3d m_origin;
  OdString m_comments;
  OdString m_pathName;
  OdInt16 m_blockFlags = 0;
  OdDbObjectId m_layoutId;
  OdInt16 m_insertUnits = 0;
  bool m_explodable = true;
  bool m_uniformScaling = false;
  OdBinaryData m_preview;
  OdDbObjectId m_beginId;
  OdDbObjectId m_endId;
  OdRxObjectPtr m_xrefDatabase; // the loaded drawing of a reference
  OdInt16 m_xrefStatus = 5;     // OdDb::kXrfUnresolved
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;

class KIT_EXPORT OdDbBlockTable : public OdDbSymbolTable
{
  ODDB_DECLARE_MEMBERS(OdDbBlockTable);

public:
  OdRxClass* recordClass() const override;
  OdDbBlockTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool openErased = false) const
  {
    return OdDbSymbolTable::getAt(name, mode, openErased);
  }
  using OdDbSymbolTable::getAt;
  // Adds the record as the base does; a new record gets its begin and end markers.
  OdDbObjectId add(OdDbSymbolTableRecord* pRecord) override;

protected:
  OdDbBlockTable() = default;
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;

// Lets layouts make, link and let go of their blocks (the kit's start calls it).
KIT_EXPORT void odDbInitLayoutBlockHooks();
