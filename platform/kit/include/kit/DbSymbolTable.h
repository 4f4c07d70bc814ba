// The symbol tables: named records in the order they were added.
//
// Lookups compare names without regard to case. Erased records stay in the
// table (undo may bring them back) but lookups and iterators skip them
// unless asked for them. A name may be used again once its record is erased.
#pragma once

#include <kit/DbSymbolTableRecord.h>

#include <memory>

class OdDbSymbolTable;

// Walks the records of a table over a copy of its list taken at creation.
class KIT_EXPORT OdDbSymbolTableIterator : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator);

public:
  static OdSmartPtr<OdDbSymbolTableIterator> create(const OdDbObjectIdArray& ids, bool atBeginning, bool skipDeleted);

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  OdDbObjectId getRecordId() const;
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode openMode = OdDb::kForRead, bool openErasedRecord = false) const;
  // Moves to the record; eKeyNotFound (and no move) when it is not in the list.
  OdResult seek(const OdDbObjectId& id);

protected:
  OdDbSymbolTableIterator() = default;

private:
  void skip(bool forward, bool skipDeleted);
  OdDbObjectIdArray m_ids;
  long m_pos = 0;
};
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;

class KIT_EXPORT OdDbSymbolTable : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbSymbolTable);

public:
  // The record of the name opened, or null when there is none (or it cannot be opened).
  OdDbSymbolTableRecordPtr getAt(const OdString& recordName, OdDb::OpenMode openMode,
                                 bool openErasedRecord = false) const;
  // The id of the record of the name; null when there is none. With
  // getErasedRecord an erased record of the name is found too (the newest).
  OdDbObjectId getAt(const OdString& recordName, bool getErasedRecord = false) const;
  bool has(const OdString& recordName) const;
  // The record is in this table and not erased.
  bool has(const OdDbObjectId& recordId) const;

  // Adds a record of this table's kind and returns its id. A record not in
  // a database is added to this table's database; a record already in it
  // (as a reader adds it with its handle) is only linked. Raises
  // eInvalidSymTableRecName for a missing or invalid name,
  // eDuplicateRecordName when a record of the name is there, eWrongObjectType
  // for a record of another table, eNotInDatabase when the table is not in
  // a database, eWrongDatabase for a record of another database. The
  // viewport table holds one "*Active" record per tile: that name may repeat.
  virtual OdDbObjectId add(OdDbSymbolTableRecord* pRecord);
  // Whether records may share the name in this table.
  bool isRepeatableName(const OdString& recordName) const;
  // Whether the record keeps a name that is no valid one: a text style of a
  // shape file may go without a name (a drawing may hold several).
  static bool keepsName(const OdDbSymbolTableRecord* pRecord);

  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;
  // Every record id in order, erased ones included.
  OdDbObjectIdArray recordIds() const;
  // The number of records that are not erased.
  OdUInt32 numRecords() const;

  // The record class this table holds.
  virtual OdRxClass* recordClass() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

protected:
  OdDbSymbolTable();
  // The id of the record found by name among the records, erased ones only on request.
  OdDbObjectId find(const OdString& recordName, bool erased) const;

private:
  struct NameIndex;
  NameIndex& index() const;
  void listed(OdDbSymbolTableRecord* pRecord, const OdDbObjectId& id);
  OdDbObjectIdArray m_records;
  // Record ids by folded name; rebuilt when a listed record was renamed.
  mutable std::unique_ptr<NameIndex> m_pIndex;

public:
  ~OdDbSymbolTable() override;
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;

// Makes the symbol table and record classes (with the block markers) known
// to the class dictionary, so that files can make them by name.
KIT_EXPORT void odDbInitSymbolTableClasses();

// The table and record classes of one kind, declared together.
#define ODDB_DECLARE_SYMBOL_TABLE(TableClass, RecordClass)                                              \
  class KIT_EXPORT TableClass : public OdDbSymbolTable                                                  \
  {                                                                                                     \
    ODDB_DECLARE_MEMBERS(TableClass);                                                                   \
                                                                                                        \
  public:                                                                                               \
    OdRxClass* recordClass() const override;                                                            \
    OdSmartPtr<RecordClass> getAt(const OdString& name, OdDb::OpenMode mode, bool openErased = false) const \
    {                                                                                                   \
      return OdDbSymbolTable::getAt(name, mode, openErased);                                            \
    }                                                                                                   \
    using OdDbSymbolTable::getAt;                                                                       \
                                                                                                        \
  protected:                                                                                            \
    TableClass() = default;                                                                             \
  };                                                                                                    \
  typedef OdSmartPtr<TableClass> TableClass##Ptr
