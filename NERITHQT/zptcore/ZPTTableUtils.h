// The table utilities of an interface object: the drawing's symbol tables
// and standard dictionaries by name, their records by name, and cursors that
// walk them record by record between calls ("first", then "next" ...).
//
// Names are resolved against the interface object's current drawing when
// asked; nothing is made on binding, so binding a drawing never changes it.
// The dictionaries "GROUP", "LAYOUT" and "APPDATA" are made only when a
// record is to be stored in them.
#pragma once

#include <kernel/KrAPI.h>
#include <kernel/KrString.h>

#include <kit/DbObjectId.h>

#include <map>

class OdRxClass;

// A cursor: the container and its current record (null when none). It holds
// ids only; each step opens the container again.
class CZptIterator
{
public:
  CZptIterator() = default;
  CZptIterator(const OdDbObjectId& container, const OdDbObjectId& current) : m_container(container), m_current(current)
  {
  }
  void rewind();
  void step();
  OdDbObjectId current() const { return m_current; }

private:
  // The container's live records in its order (a dictionary's sorted by name).
  OdDbObjectIdArray records() const;
  OdDbObjectId m_container;
  OdDbObjectId m_current;
};

class CZPTTableUtils
{
public:
  explicit CZPTTableUtils(CKrAPI* owner) : m_owner(owner) {}
  virtual ~CZPTTableUtils() = default;

  // A new drawing: the cursors of the old one go.
  virtual void SetDatabase(OdDbDatabase* database);
  // The container of a table name (without regard to case); with create the
  // dictionaries "GROUP", "LAYOUT" and "APPDATA" are made when missing.
  // 5100, or -5001 (null id).
  virtual int GetTableByName(const CKrString& name, OdDbObjectId& id, bool create = false);
  virtual int FindRecord(const OdDbObjectId& container, const CKrString& name, OdDbObjectId& id, bool setNext);
  virtual int RenameRecord(const OdDbObjectId& dictionary, const CKrString& oldKey, const CKrString& newKey);
  virtual int AddDictionaryRecord(const OdDbObjectId& dictionary, const CKrString& key, const OdDbObjectId& id);
  virtual int DeleteDictionaryRecord(const OdDbObjectId& dictionary, const CKrString& key, OdDbObjectId& removed);
  // The next record (the first when rewind > 0 or when the container has no
  // cursor yet); null at the end. Layout blocks are passed over.
  virtual OdDbObjectId FindNextSymbolRecord(const OdDbObjectId& table, int rewind);
  virtual OdDbObjectId FindNextDictionaryRecord(const OdDbObjectId& dictionary, int rewind);
  virtual int CreateRecord(const OdDbObjectId& container, const CKrString& tableName, const CKrString& recordName,
                           OdDbObjectId& id);
  virtual int GetTableRecords(const OdDbObjectId& table, OdDbObjectIdArray& ids);
  virtual int GetNamedDictionaryId(OdDbObjectId& id);

  // The record class of a table name (exact upper-case names): 5100, or -5001.
  static int GetRecordClassByTableName(const CKrString& name, OdRxClass*& cls);
  // Forgets the cursors.
  void Clear();

private:
  OdDbDatabase* database() const;
  OdDbObjectId next(std::map<OdDbObjectId, CZptIterator>& cursors, const OdDbObjectId& container, int rewind,
                    bool skipLayouts);

  CKrAPI* m_owner;
  std::map<OdDbObjectId, CZptIterator> m_symbolCursors;
  std::map<OdDbObjectId, CZptIterator> m_dictionaryCursors;
};
