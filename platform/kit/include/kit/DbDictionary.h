// Dictionaries of the drawing database: named entries that own objects.
//
// An entry maps a name to an object id. Names compare without regard to
// letter case; the entry keeps the spelling it was given. The dictionary owns
// its entries' objects: setAt makes the dictionary their owner (adding an
// object that is not yet in the database), remove releases them (their owner
// becomes null; the object itself stays). Entries whose objects are erased
// stay in the dictionary, so that unerasing brings them back, but lookups,
// counts and iterators pass over them.
#pragma once

#include <kit/DbObject.h>
#include <kit/RxDictionary.h>

class OdDbDictionaryIterator;
typedef OdSmartPtr<OdDbDictionaryIterator> OdDbDictionaryIteratorPtr;

class KIT_EXPORT OdDbDictionary : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbDictionary);

public:
  ~OdDbDictionary() override;

  // The id under the name; null (and eKeyNotFound in the status) when there
  // is no entry or its object is erased.
  OdDbObjectId getAt(const OdString& name, OdResult* pStatus = nullptr) const;
  // The object under the name opened in the mode; null when there is none.
  OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode openMode) const;
  // The same with the reason: eOk, eKeyNotFound or the reason of the open.
  OdResult getAt(const OdString& name, OdDbObjectPtr& pObject, OdDb::OpenMode openMode) const;
  // The name of the entry of the id; empty when the id is not an entry.
  OdString nameAt(const OdDbObjectId& id) const;
  bool has(const OdString& name) const;
  bool has(const OdDbObjectId& id) const;
  // Entries whose objects are not erased.
  OdUInt32 numEntries() const;

  // Files the object under the name and returns its id. An object not yet in
  // the database is added to the dictionary's; the dictionary becomes its
  // owner. An entry of that name that holds another object is replaced and
  // that object, when the dictionary owned it, is erased. Raises
  // eNullObjectPointer, eInvalidKey for an empty name, eNotInDatabase when
  // neither the dictionary nor the object is in a database, eWrongDatabase
  // for an object of another database and eIllegalReplacement for the
  // dictionary itself.
  OdDbObjectId setAt(const OdString& name, OdDbObject* pNewValue);
  // Removes the entry and releases its object: eOk, or eKeyNotFound.
  OdResult remove(const OdString& name);
  OdResult remove(const OdString& name, OdDbObjectId& returnId);
  // Removes the entry of the id (nothing when it is not an entry).
  void remove(const OdDbObjectId& id);
  // Renames an entry: false when there is no entry oldName, when newName is
  // empty or names another entry. A change of letter case alone is a rename.
  bool setName(const OdString& oldName, const OdString& newName);

  // Entries in the order they were added (kDictCollated) or by name
  // (kDictSorted, letter case aside). Erased entries are passed over.
  OdDbDictionaryIteratorPtr newIterator(OdRx::DictIterType type = OdRx::kDictCollated) const;

  // The dictionary files its entries as hard owner (group 360) instead of soft owner (350).
  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool doIt);
  // How cloning treats entries whose name is taken (kDrcIgnore by default).
  OdDb::DuplicateRecordCloning mergeStyle() const;
  void setMergeStyle(OdDb::DuplicateRecordCloning style);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

protected:
  OdDbDictionary();

private:
  friend class OdDbDictionaryIteratorImpl;
  struct Impl;
  Impl* m_pImpl;
};
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;

// Walks a snapshot of a dictionary's entries taken when it was made;
// entries erased by then or on the way are passed over.
class KIT_EXPORT OdDbDictionaryIterator : public OdRxIterator
{
  ODRX_DECLARE_MEMBERS(OdDbDictionaryIterator);

public:
  virtual OdString name() const = 0;
  virtual OdDbObjectId objectId() const = 0;
  virtual OdDbObjectPtr getObject(OdDb::OpenMode openMode = OdDb::kForRead) = 0;
  // Moves to the entry of the id; false (position unchanged) when it is not there.
  virtual bool setPosition(const OdDbObjectId& id) = 0;
  OdRxObjectPtr object() const override;
};

// A dictionary with a default entry (the object of the id in group 340).
class KIT_EXPORT OdDbDictionaryWithDefault : public OdDbDictionary
{
  ODDB_DECLARE_MEMBERS(OdDbDictionaryWithDefault);

public:
  OdDbObjectId defaultId() const;
  void setDefaultId(const OdDbObjectId& id);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbDictionaryWithDefault() = default;

private:
  OdDbHardPointerId m_defaultId;
};
typedef OdSmartPtr<OdDbDictionaryWithDefault> OdDbDictionaryWithDefaultPtr;

// Makes the dictionary classes (and the other non-graphical object classes
// of the kit) known to the class dictionary, so that files can make them by name.
KIT_EXPORT void odDbInitObjectClasses();
