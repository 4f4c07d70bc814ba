// Dictionaries of kit objects keyed by text, and the system registry.
#pragma once

#include <kit/OdArray.h>
#include <kit/RxObject.h>

class OdRxDictionaryIterator;
typedef OdSmartPtr<OdRxDictionaryIterator> OdRxDictionaryIteratorPtr;

class KIT_EXPORT OdRxIterator : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxIterator);

public:
  virtual bool done() const = 0;
  virtual bool next() = 0;
  virtual OdRxObjectPtr object() const = 0;
};

class KIT_EXPORT OdRxDictionaryIterator : public OdRxIterator
{
  ODRX_DECLARE_MEMBERS(OdRxDictionaryIterator);

public:
  virtual OdString getKey() const = 0;
  virtual OdUInt32 id() const = 0;
};

// Entries keep their order of insertion (collated) and can be walked sorted
// by key too. Ids stay valid until their entry is removed.
class KIT_EXPORT OdRxDictionary : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxDictionary);

public:
  OdRxDictionary();
  ~OdRxDictionary() override;

  virtual void reserve(OdUInt32 minSize);
  virtual OdRxObjectPtr getAt(const OdString& key) const;
  virtual OdRxObjectPtr getAt(OdUInt32 id) const;
  // Puts the object under the key and returns what was there before.
  virtual OdRxObjectPtr putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pRetId = nullptr);
  virtual OdRxObjectPtr putAt(OdUInt32 id, OdRxObject* pObject);
  virtual bool resetKey(OdUInt32 id, const OdString& newKey);
  virtual bool atKeyAndIdPut(const OdString& newKey, OdUInt32 id, OdRxObject* pObject);
  virtual OdRxObjectPtr remove(const OdString& key);
  virtual OdRxObjectPtr remove(OdUInt32 id);
  virtual bool has(const OdString& entryName) const;
  virtual bool has(OdUInt32 id) const;
  virtual OdUInt32 idAt(const OdString& key) const; // 0xFFFFFFFF when absent
  virtual OdString keyAt(OdUInt32 id) const;
  virtual OdUInt32 numEntries() const;
  virtual OdRxDictionaryIteratorPtr newIterator(OdRx::DictIterType type = OdRx::kDictCollated);
  virtual bool isCaseSensitive() const;

  void setCaseSensitive(bool caseSensitive);

  // A number that changes whenever an entry is added, replaced, renamed or
  // removed: a caller that keeps an entry's object can tell from it when to
  // look the entry up again.
  OdUInt64 generation() const;

private:
  friend bool odrxVisitEntry(const OdRxDictionary&, const OdString&, void (*)(OdRxObject*, void*), void*);
  struct Impl;
  Impl* m_pImpl;
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

KIT_EXPORT OdRxDictionaryPtr odrxCreateRxDictionary();
// The process-wide registry: "ClassDictionary", "OdEditor", "OdRxEvent",
// "ODDB_SYSVARDICT" and whatever modules publish.
KIT_EXPORT OdRxDictionaryPtr odrxSysRegistry();
KIT_EXPORT OdRxDictionaryPtr odrxClassDictionary();

#define ODRX_CLASS_DICTIONARY L"ClassDictionary"
#define ODRX_SERVICE_DICTIONARY L"ServiceDictionary"
#define ODED_EDITOR_OBJ L"OdEditor"
#define ODRX_EVENT_OBJ L"OdRxEvent"
#define ODDB_SYSVARDICT L"ODDB_SYSVARDICT"
#define ODRX_DYNAMIC_LINKER L"DynamicLinker"
#define ODRX_COMMAND_STACK L"OdEdCommandStack"
