// The list form of drawing objects: reading an object into a ZPT list
// through the bag filer (with a per-object cache that forgets the list when
// the object, or an object it refers to, changes) and filing a list back
// into an object.
#pragma once

#include <kernel/KrAPI.h>
#include <kernel/KrObjectManager.h>

#include <kit/DbFiler.h>
#include <kit/DbObject.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

// The lists of one object read last, and the caches of the objects it
// refers to and that refer to it.
class CKrZPTCache : public CKrObjectCacheItem
{
public:
  CKrZPTCache();
  ~CKrZPTCache() override;
  CKrZPTCache(const CKrZPTCache&) = delete;
  CKrZPTCache& operator=(const CKrZPTCache&) = delete;

  static int Type();
  int GetType() const override { return Type(); }
  // Drops the lists, and those of every cache that refers to this one.
  void Reset(const OdDbObject* pObject) override;

  // Collects the caches of the objects the object refers to; false when a
  // kit error came up (no further cache could be made, for one).
  bool CreateReferences(const OdDbObject* pObject);
  void RemoveReferences();
  // Stores the list (which the cache keeps from then on) for the API;
  // with a null API nothing more is stored. False when the references could
  // not be collected (the list is then not taken).
  bool SetEntget(const OdDbObject* pObject, zpt_resbufW* list, CKrAPI* api);
  bool SetEntgetWithDefaults(const OdDbObject* pObject, zpt_resbufW* list, CKrAPI* api);
  // A copy of the list without defaults; null when none is kept.
  zpt_resbufW* GetEntget() const;
  // The list with defaults itself (the cache's own).
  zpt_resbufW* GetEntgetWithDefaults() const { return m_withDefaults; }
  CKrAPI* GetAPI() const { return m_api; }

  void AddDependant(CKrZPTCache* cache) { m_dependants.insert(cache); }
  void AddReference(CKrZPTCache* cache) { m_references.insert(cache); }

  // The live caches, and their most.
  static size_t Count();
  enum { kMaxCaches = 1024 };
  // Drops every list that the API made: the API is going away.
  static void ResetAllOf(CKrAPI* api);

private:
  bool store(const OdDbObject* pObject, zpt_resbufW*& slot, zpt_resbufW* list, CKrAPI* api);
  void releaseLists();

  zpt_resbufW* m_list = nullptr;
  zpt_resbufW* m_withDefaults = nullptr;
  CKrAPI* m_api = nullptr;
  std::set<CKrZPTCache*> m_dependants;
  std::set<CKrZPTCache*> m_references;
};

// The object's cache, made when there is none (and fewer than the most are
// alive); null for an object outside a database or past the most.
CKrZPTCache* krCreateCache(const OdDbObject* pObject);

// Reads an object into a new list (group 0 with its DXF name first, no
// binary chunks); the caller releases it. Null when the object cannot be
// read. The id form opens the object (erased ones when asked).
zpt_resbufW* oddbEntGetEx(const OdDbObject* pObject, CKrAPI* api);
zpt_resbufW* oddbEntGetEx(const OdDbObjectId& id, CKrAPI* api, bool openErased);
// The same with defaults; the list stays the cache's (it survives a release
// of the caller through its use counts). Without a cache the caller owns it.
zpt_resbufW* oddbEntGetExWithDefaults(const OdDbObject* pObject, CKrAPI* api, bool* owned);
// The groups of the given codes of the list with defaults, in their order
// there, in a new list the caller releases (null when the object has none
// of them; no cache: for reading many objects once). False when there are
// no codes or no interface; the kit's errors are thrown.
bool oddbEntGetGroups(const OdDbObject* pObject, CKrAPI* api, const short* codes, int count, zpt_resbufW** list);

// Files a list (without the -1 name; a group 0 first is passed over) into
// an object open for write; with merge the object's extended data of the
// applications the list does not name is kept. eOk, or what the kit's
// reader refused with. Kit errors raised while filing pass to the caller.
OdResult oddbEntModEx(OdDbObject* pObject, zpt_resbufW*& list, bool merge, CKrAPI* api);

// Completes the list's extended data (after its -3) with the object's
// applications that the list does not name; the list may gain a -3.
void MergeXData(const OdDbObject* pObject, zpt_resbufW*& list, CKrAPI* api);
bool HasSubclassMarkers(const zpt_resbufW* list);
// The classes filed in the old form without markers (exact classes).
bool IsLegacyClass(const OdRxClass* pClass);
// Cuts the list into its applications: the pair of each 1001 element's name
// and the element, the link in front of each cut.
void GetXData(zpt_resbufW* list, std::vector<std::pair<std::wstring, zpt_resbufW*>>& apps);

extern "C" {
// Raise and lower the use count of every element of a list (release never frees).
__attribute__((visibility("default"))) void zpti_addrefW(zpt_resbufW* list);
__attribute__((visibility("default"))) void zpti_releaseW(zpt_resbufW* list);
}
