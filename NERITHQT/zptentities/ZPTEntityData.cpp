/*
 * Turns drawing objects into ZPT lists and files such lists back into objects. Reading lets the
 * object write itself into a bag filer, then drops binary chunks and adds the layout name and a
 * sequence end's owner. The result is kept in the object's CKrZPTCache, and the caches are linked
 * both ways along object references, so that resetting one also resets those that depend on it.
 * Writing first completes and reorders the list in place to suit the object's class, then hands it
 * to the kit's reader. Cached lists are held by use counts, which must be lowered before the lists
 * can be released.
 */
#include "zptentities/ZPTEntityData.h"

#include "zptcore/ZPTResBuf.h"
#include "zptentities/ZPTBagFiler.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrBagFiler.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/Db3dPolyline.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbArc.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbFace.h>
#include <kit/DbGroupFiling.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbShape.h>
#include <kit/DbSolid.h>
#include <kit/DbText.h>
#include <kit/DbTrace.h>
#include <kit/DbVertex.h>
#include <kit/DbViewport.h>
#include <kit/DbXrecord.h>
#include <kit/OdError.h>

#include <QString>

#include <algorithm>
#include <cwchar>

namespace
{
// Never destroyed: the caches of drawings kept to the process's end go with
// the program's own statics, in an order of their own.
std::set<CKrZPTCache*>& liveCaches()
{
  // Made on first use, so a cache built during static initialisation already finds the set.
  static std::set<CKrZPTCache*>* all = new std::set<CKrZPTCache*>;
  return *all;
}

// Collects the caches of the objects that an object refers to.
class CKrIdFiler : public OdStaticRxObject<OdIdFiler>
{
public:
  // Keeps both pointers without owning them, which is enough as the filer lives for one
  // dwgOutFields call.
  CKrIdFiler(const OdDbObject* pObject, CKrZPTCache* cache) : m_pObject(pObject), m_cache(cache) {}
  void wrSoftOwnershipId(const OdDbObjectId& id) override { add(id); }
  void wrHardOwnershipId(const OdDbObjectId& id) override { add(id); }
  void wrSoftPointerId(const OdDbObjectId& id) override { add(id); }
  void wrHardPointerId(const OdDbObjectId& id) override { add(id); }

private:
  void add(const OdDbObjectId& id)
  {
    // A link to the object itself would make its cache its own dependant. Objects that are not
    // resident are passed over rather than opened.
    if (id.isNull() || !id.isResident() || id == m_pObject->objectId())
      return;
    // Erased objects are opened too, so that a reference to one is followed like the others.
    OdDbObjectPtr referred = id.openObject(OdDb::kForRead, true);
    CKrZPTCache* other = referred.isNull() ? nullptr : krCreateCache(referred);
    // The throw breaks off the object's dwgOutFields and is caught in CreateReferences, which then
    // reports false. It happens, for one, when krCreateCache has reached its limit.
    if (!other)
      throw OdError(eNullObjectPointer);
    // Both directions are needed: the other cache must find this one to reset it, and this one
    // must find the other to unlink itself.
    other->AddDependant(m_cache);
    m_cache->AddReference(other);
  }
  const OdDbObject* m_pObject;
  CKrZPTCache* m_cache;
};

// A null list gives a filer for writing, whose list is fetched with getResBuf; otherwise the filer
// reads the list given.
CKrBagFilerPtr newBagFiler(OdDbDatabase* database, int version, zpt_resbufW* list, bool defaults)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub)
    throw OdError(eNotInitializedYet);
  return hub->CreateBagFiler(database, version, list, defaults);
}

// Drops the binary chunks (310 to 319) of a list whose head is not one.
void dropChunks(zpt_resbufW* list, CKrAPI* api)
{
  // The position stays put after a removal, so chunks in a row all go: 0, 310, 310, 5 becomes 0,
  // 5. The first element is never tested.
  for (zpt_resbufW* at = list; at && at->next;)
  {
    zpt_resbufW* next = at->next;
    if (next->type >= 310 && next->type <= 319)
    {
      at->next = next->next;
      // Releasing works on a whole chain, so the element is cut off first; otherwise the rest of
      // the list would go with it.
      next->next = nullptr;
      api->zpt_relrbW(next);
    }
    else
      at = next;
  }
}

// The object written into the filer's new list: its DXF name, then its groups.
zpt_resbufW* writeObject(const OdDbObject* pObject, CKrBagFiler* filer)
{
  // the program's own classes of a kit class have the kit class's name
  const OdRxClass* cls = pObject->isA();
  // Climbs to the nearest parent class with a DXF name; if there is none, group 0 gets an empty
  // name.
  while (cls && cls->dxfName().isEmpty())
    cls = cls->myParent();
  filer->wrName(0, cls ? cls->dxfName() : OdString());
  pObject->dxfOut(filer);
  return filer->getResBuf();
}

zpt_resbufW* readObject(const OdDbObject* pObject, bool defaults)
{
  // The filer is a temporary and ends with this statement; the list it made goes on to the caller,
  // who has to release or store it.
  return writeObject(pObject, newBagFiler(pObject->database(), 31, nullptr, defaults).get());
}

std::wstring appName(const zpt_resbufW* group)
{
  // A missing element or a null string gives an empty name. The element's type is not checked
  // here, so callers pass only elements that hold a string.
  return group && group->value.rvString ? std::wstring(group->value.rvString) : std::wstring();
}

// Application names differ in case only by spelling: "Acme" and "ACME" are the same one.
bool sameApp(const std::wstring& a, const std::wstring& b)
{
  return QString::fromStdWString(a).compare(QString::fromStdWString(b), Qt::CaseInsensitive) == 0;
}

zpt_resbufW* lastOf(zpt_resbufW* list)
{
  while (list && list->next)
    list = list->next;
  return list;
}

// A sequence end's list ends with its owner's name as the -2 group (the
// INSERT or POLYLINE), which programs walk back with.
void appendOwnerOfSequenceEnd(const OdDbObject* pObject, zpt_resbufW* list, CKrAPI* api)
{
  // The list must not be empty, as the new group is hung on its last element.
  if (!list || !pObject->isKindOf(OdDbSequenceEnd::desc()) || pObject->ownerId().isNull())
    return;
  zpt_resbufW* owner = api->zpt_newrbW(-2);
  if (!owner)
    return;
  owner->next = nullptr;
  CKrAPI::GetADSName(owner->value.rvName, pObject->ownerId());
  lastOf(list)->next = owner;
}
// The name of the layout whose space holds the entity; empty for an entity
// of a block definition (or no entity).
OdString layoutNameOf(const OdDbObject* pObject)
{
  if (!pObject->isKindOf(OdDbEntity::desc()) || pObject->ownerId().isNull())
    return OdString();
  // The owner may be something other than a block table record; the cast then gives null and the
  // name stays empty.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(pObject->ownerId().openObject());
  if (block.isNull() || !block->isLayout())
    return OdString();
  OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject());
  return layout.isNull() ? OdString() : layout->getLayoutName();
}

// The layout group (410) of an entity of a layout's space; null for another.
zpt_resbufW* layoutGroup(const OdDbObject* pObject, CKrAPI* api)
{
  const OdString name = layoutNameOf(pObject);
  zpt_resbufW* group = name.isEmpty() ? nullptr : api->zpt_newrbW(410);
  if (!group)
    return nullptr;
  group->next = nullptr;
  // The length is passed without the terminator, as in the other zpt_strmallocW calls here.
  group->value.rvString = api->zpt_strmallocW(name.getLength());
  if (!group->value.rvString)
  {
    api->zpt_relrbW(group);
    return nullptr;
  }
  std::wcscpy(group->value.rvString, name.c_str());
  return group;
}

// An entity of a layout's space names its layout (410) in its common part,
// behind its paper space flag (67) when it has one.
void insertLayoutName(const OdDbObject* pObject, zpt_resbufW* list, CKrAPI* api)
{
  // Finds the marker by code and text. A list without an AcDbEntity marker, such as that of an
  // object that is no entity, is left as it is.
  zpt_resbufW* after = list;
  while (after && !(after->type == 100 && appName(after) == L"AcDbEntity"))
    after = after->next;
  if (!after)
    return;
  // The flag is found only directly behind the marker: 100, 67, 8 becomes 100, 67, 410, 8, while
  // 100, 8 becomes 100, 410, 8.
  if (after->next && after->next->type == 67)
    after = after->next;
  if (zpt_resbufW* group = layoutGroup(pObject, api))
  {
    group->next = after->next;
    after->next = group;
  }
}
} // namespace

// --- Cache ---

CKrZPTCache::CKrZPTCache() { liveCaches().insert(this); }

// Unlinking comes first: other caches hold plain pointers to this one, and would be left with
// dangling ones. It also resets the dependants, whose lists were read while this object was there.
CKrZPTCache::~CKrZPTCache()
{
  RemoveReferences();
  releaseLists();
  liveCaches().erase(this);
}

int CKrZPTCache::Type()
{
  // The type is registered once, on the first call; a second registration could not be matched
  // with items already stored.
  static const int type = CKrObjectCacheItem::RegisterType();
  return type;
}

size_t CKrZPTCache::Count() { return liveCaches().size(); }

void CKrZPTCache::releaseLists()
{
  // No API means no lists, since store sets the API together with a list.
  if (!m_api)
    return;
  // The counts raised in store go down before the release, because a list still counted survives
  // it.
  zpti_releaseW(m_list);
  zpti_releaseW(m_withDefaults);
  m_api->zpt_relrbW(m_list);
  m_api->zpt_relrbW(m_withDefaults);
  m_api = nullptr;
  m_list = m_withDefaults = nullptr;
}

// The argument is not used. The dependants are reset by RemoveReferences, which runs after this
// cache's own lists are gone.
void CKrZPTCache::Reset(const OdDbObject*)
{
  releaseLists();
  RemoveReferences();
}

void CKrZPTCache::RemoveReferences()
{
  // Both sets are moved to locals and the members emptied before anything is called, since a Reset
  // below can come back here and change them. If A and B refer to each other, resetting A unlinks
  // B first, so B's Reset finds no way back to A and the recursion ends.
  const std::set<CKrZPTCache*> references = std::move(m_references);
  m_references.clear();
  for (CKrZPTCache* other : references)
    other->m_dependants.erase(this);
  const std::set<CKrZPTCache*> dependants = std::move(m_dependants);
  m_dependants.clear();
  for (CKrZPTCache* other : dependants)
  {
    other->m_references.erase(this);
    // A cache that is reached by two paths is reset twice; the second time it has no lists or
    // links left and nothing happens.
    other->Reset(nullptr);
  }
}

// The object reports its ids to the filer, which links the caches as they come. Links made before
// an error stay until the next Reset. Collecting again for the second list does no harm, since the
// sets take each cache once.
bool CKrZPTCache::CreateReferences(const OdDbObject* pObject)
{
  try
  {
    CKrIdFiler filer(pObject, this);
    pObject->dwgOutFields(&filer);
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

bool CKrZPTCache::store(const OdDbObject* pObject, zpt_resbufW*& slot, zpt_resbufW* list, CKrAPI* api)
{
  if (!api)
    return true;
  // Both lists share one API pointer, so lists of another API must go first, released through the
  // API that made them.
  if (m_api && m_api != api)
    releaseLists();
  // Done before the list is taken, so that on false it still belongs to the caller.
  if (!CreateReferences(pObject))
    return false;
  m_api = api;
  if (slot)
  {
    zpti_releaseW(slot);
    api->zpt_relrbW(slot);
  }
  slot = list;
  // The count lets the list outlive a release by a caller who was handed the list itself, as with
  // the defaults form.
  zpti_addrefW(list);
  return true;
}

bool CKrZPTCache::SetEntget(const OdDbObject* pObject, zpt_resbufW* list, CKrAPI* api)
{
  return store(pObject, m_list, list, api);
}

bool CKrZPTCache::SetEntgetWithDefaults(const OdDbObject* pObject, zpt_resbufW* list, CKrAPI* api)
{
  return store(pObject, m_withDefaults, list, api);
}

zpt_resbufW* CKrZPTCache::GetEntget() const
{
  // Stays null when no list is kept, which callers take as a miss and read the object anew.
  zpt_resbufW* copy = nullptr;
  if (m_api && m_list && m_api->zpt_copyresbufW(m_list, &copy) != kKrResultNormal)
    return nullptr;
  return copy;
}

void CKrZPTCache::ResetAllOf(CKrAPI* api)
{
  // Walks a copy, because the live set may change during the resets; each cache is looked up again
  // before it is touched, in case it has been destroyed meanwhile.
  const std::set<CKrZPTCache*> all = liveCaches();
  for (CKrZPTCache* cache : all)
    if (liveCaches().count(cache) && cache->m_api == api)
      cache->Reset(nullptr);
}

CKrZPTCache* krCreateCache(const OdDbObject* pObject)
{
  CKrObjectCache* container = CKrObjectCache::Get(pObject);
  if (!container)
    return nullptr;
  // Looked up before the limit is tested, so an object that already has a cache keeps using it
  // when the limit is reached.
  if (CKrObjectCacheItem* item = container->GetItem(CKrZPTCache::Type()))
    return static_cast<CKrZPTCache*>(item);
  // With 1023 caches alive one more is made; with 1024 the answer is null, and callers go on
  // without a cache.
  if (CKrZPTCache::Count() >= CKrZPTCache::kMaxCaches)
    return nullptr;
  return static_cast<CKrZPTCache*>(container->AddCacheItem(new CKrZPTCache));
}

// --- Reading ---

zpt_resbufW* oddbEntGetEx(const OdDbObject* pObject, CKrAPI* api)
{
  if (!pObject || !api)
    return nullptr;
  CKrZPTCache* cache = krCreateCache(pObject);
  // A list kept for another API is no hit; the object is read again, and store then replaces the
  // old lists.
  if (cache && cache->GetAPI() == api)
    if (zpt_resbufW* copy = cache->GetEntget())
      return copy;
  zpt_resbufW* list = readObject(pObject, false);
  dropChunks(list, api);
  insertLayoutName(pObject, list, api);
  // Comes last because the -2 group has to end the list.
  appendOwnerOfSequenceEnd(pObject, list, api);
  if (!cache)
    return list;
  // The cache did not take the list, so it goes to the caller directly and the cache is reset.
  if (!cache->SetEntget(pObject, list, api))
  {
    CKrObjectCache::Reset(pObject);
    return list;
  }
  // The caller gets a copy to change and release; the original stays with the cache.
  return cache->GetEntget();
}

zpt_resbufW* oddbEntGetEx(const OdDbObjectId& id, CKrAPI* api, bool openErased)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, openErased);
  return object.isNull() ? nullptr : oddbEntGetEx(object.get(), api);
}

// The object must not be null. The caller releases the result only when owned comes back true,
// which is when there is no cache or the cache refused the list.
zpt_resbufW* oddbEntGetExWithDefaults(const OdDbObject* pObject, CKrAPI* api, bool* owned)
{
  *owned = false;
  CKrZPTCache* cache = krCreateCache(pObject);
  if (cache && cache->GetAPI() == api && cache->GetEntgetWithDefaults())
    return cache->GetEntgetWithDefaults();
  zpt_resbufW* list = readObject(pObject, true);
  dropChunks(list, api);
  insertLayoutName(pObject, list, api);
  appendOwnerOfSequenceEnd(pObject, list, api);
  if (cache && cache->SetEntgetWithDefaults(pObject, list, api))
    return list;
  *owned = true;
  return list;
}

bool oddbEntGetGroups(const OdDbObject* pObject, CKrAPI* api, const short* codes, int count, zpt_resbufW** list)
{
  *list = nullptr;
  if (!pObject || !api || count <= 0)
    return false;
  // a filer of its own, not one of the registered class: this runs for
  // every entity a filtered selection tests
  OdStaticRxObject<CKrBagFilerImpl> filer;
  filer.init(pObject->database(), 31, nullptr);
  filer.setIncludesDefaultValues(true);
  // Set before the object writes itself, so that elements of other codes are not made at all.
  filer.setWrittenCodes(codes, count);
  *list = writeObject(pObject, &filer);
  dropChunks(*list, api);
  // The layout name is looked up through the owner block, so it is added separately. Putting it in
  // front also works when the object wrote none of the codes and the list is empty.
  if (std::find(codes, codes + count, short(410)) != codes + count)
    if (zpt_resbufW* group = layoutGroup(pObject, api))
    {
      group->next = *list;
      *list = group;
    }
  return true;
}

// --- Writing ---

bool HasSubclassMarkers(const zpt_resbufW* list)
{
  for (; list; list = list->next)
    if (list->type == 100)
      return true;
  return false;
}

// Compares classes exactly after the climb, so a class derived from a listed one but with a DXF
// name of its own does not count.
bool IsLegacyClass(const OdRxClass* pClass)
{
  static const std::vector<OdRxClass*> classes = {
      OdDbText::desc(), OdDbAttribute::desc(), OdDbAttributeDefinition::desc(), OdDbBlockBegin::desc(),
      OdDbBlockEnd::desc(), OdDbSequenceEnd::desc(), OdDbBlockReference::desc(), OdDbMInsertBlock::desc(),
      OdDb2dVertex::desc(), OdDb3dPolylineVertex::desc(), OdDbPolygonMeshVertex::desc(),
      OdDbPolyFaceMeshVertex::desc(), OdDbFaceRecord::desc(), OdDb2dPolyline::desc(), OdDb3dPolyline::desc(),
      OdDbArc::desc(), OdDbCircle::desc(), OdDbLine::desc(), OdDbPoint::desc(), OdDbFace::desc(),
      OdDbPolyFaceMesh::desc(), OdDbPolygonMesh::desc(), OdDbTrace::desc(), OdDbSolid::desc(), OdDbShape::desc(),
      OdDbViewport::desc()};
  // the program's own classes of a kit class (without a DXF name) count as it
  while (pClass && pClass->dxfName().isEmpty())
    pClass = pClass->myParent();
  for (const OdRxClass* c : classes)
    if (c == pClass)
      return true;
  return false;
}

void GetXData(zpt_resbufW* list, std::vector<std::pair<std::wstring, zpt_resbufW*>>& apps)
{
  zpt_resbufW* before = nullptr;
  for (zpt_resbufW* at = list; at; before = at, at = at->next)
  {
    if (at->type != 1001)
      continue;
    // Cuts in front of each application: 1001 A, 1000, 1001 B, 1070 becomes the chains A, 1000 and
    // B, 1070. When the list starts with a 1001 there is nothing to cut.
    if (before)
      before->next = nullptr;
    apps.emplace_back(appName(at), at);
  }
}

// What the list says about an application wins over the object's data. With A in the list and A
// and B on the object, the result holds the list's A, then the object's B. An object without
// extended data leaves the list untouched.
void MergeXData(const OdDbObject* pObject, zpt_resbufW*& list, CKrAPI* api)
{
  OdResBufPtr chain = pObject->xData();
  zpt_resbufW* own = nullptr;
  if (chain.isNull() || api->GetResBufZPTW(chain, &own, true, false) != kKrResultNormal || !own)
    return;
  std::vector<std::pair<std::wstring, zpt_resbufW*>> ownApps, givenApps;
  GetXData(own, ownApps);
  zpt_resbufW* marker = list;
  while (marker && marker->type != -3)
    marker = marker->next;
  if (marker && marker->next)
    GetXData(marker->next, givenApps);
  if (!marker)
  {
    marker = api->zpt_newrbW(-3);
    if (!marker)
      return void(api->zpt_relrbW(own));
    marker->next = nullptr;
    // An empty list becomes the marker itself, which is why the head is passed by reference.
    if (zpt_resbufW* last = lastOf(list))
      last->next = marker;
    else
      list = marker;
  }
  zpt_resbufW* tail = marker;
  tail->next = nullptr;
  // Moves the tail on to the end of the chain just linked, ready for the next one.
  auto link = [&tail](zpt_resbufW* group) {
    tail->next = group;
    tail = lastOf(group);
  };
  for (auto& given : givenApps)
    link(given.second);
  for (auto& app : ownApps)
  {
    bool named = false;
    for (const auto& given : givenApps)
      named = named || sameApp(app.first, given.first);
    if (named)
      api->zpt_relrbW(app.second);
    else
      link(app.second);
  }
}

namespace
{
// Serves two purposes: as a subclass's shape with the codes it files, or as a part of a list
// between head and tail.
struct Section
{
  std::wstring marker;
  std::set<short> codes;
  zpt_resbufW* head = nullptr;
  zpt_resbufW* tail = nullptr;
  // Clears the item's link, so a caller walking a chain must fetch the next element before adding
  // this one.
  void add(zpt_resbufW* item)
  {
    (tail ? tail->next : head) = item;
    tail = item;
    item->next = nullptr;
  }
};

// The subclasses of the object's class and the codes each files, as a new
// object of the class writes itself with its defaults; empty when it cannot.
std::vector<Section> sectionsOf(const OdDbObject* pObject, CKrAPI* api)
{
  // The first section has no marker and collects what stands before the first subclass, such as
  // the handle.
  std::vector<Section> sections(1);
  try
  {
    OdDbObjectPtr model = OdDbObject::cast(pObject->isA()->create());
    zpt_resbufW* shape = model.isNull() ? nullptr : readObject(model, true);
    // Starts behind group 0, whose name belongs to no section.
    for (const zpt_resbufW* at = shape ? shape->next : nullptr; at; at = at->next)
    {
      if (at->type == 100)
        sections.push_back(Section{appName(at), {}, nullptr, nullptr});
      else
        sections.back().codes.insert(at->type);
    }
    api->zpt_relrbW(shape);
  }
  catch (const OdError&)
  {
    // A shape broken off halfway would send groups to the wrong subclass, so callers get a single
    // section and treat the class as having no shape.
    sections.resize(1);
  }
  return sections;
}

// A list without markers of a class that reads only the form with them:
// each group goes to the first subclass that files its code (the others to
// the last), behind the subclass's marker. The list is taken; false (the
// list unchanged) when the class gives no shape.
bool shapeList(const OdDbObject* pObject, zpt_resbufW*& list, CKrAPI* api)
{
  std::vector<Section> sections = sectionsOf(pObject, api);
  if (sections.size() < 2)
    return false;
  // Group 0 is set aside to stay at the head, ahead of all sections.
  zpt_resbufW* first = list && list->type == 0 ? list : nullptr;
  zpt_resbufW* rest = first ? first->next : list;
  while (zpt_resbufW* item = rest)
  {
    rest = item->next;
    size_t to = sections.size() - 1;
    // Handle, 102 and 330 groups go before the first marker, extended data into the last section.
    // For the rest the first subclass wins: if sections 1 and 3 both file 62, it goes to section
    // 1. A code that no subclass files stays with the last one.
    if (item->type == 5 || item->type == 102 || item->type == 330 || item->type == -3 || item->type >= 1000)
      to = item->type == 5 || item->type == 102 || item->type == 330 ? 0 : to;
    else
      for (size_t i = 1; i < sections.size(); ++i)
        if (sections[i].codes.count(item->type))
        {
          to = i;
          break;
        }
    sections[to].add(item);
  }
  Section out;
  if (first)
    out.add(first);
  for (size_t i = 0; i < sections.size(); ++i)
  {
    // Subclasses that received no groups still get their marker, so the list shows the same
    // sequence of subclasses as a new object.
    if (i > 0)
    {
      zpt_resbufW* marker = api->zpt_newrbW(100);
      if (!marker)
        continue;
      marker->value.rvString = api->zpt_strmallocW(int(sections[i].marker.size()));
      if (marker->value.rvString)
        std::wcscpy(marker->value.rvString, sections[i].marker.c_str());
      out.add(marker);
    }
    for (zpt_resbufW* item = sections[i].head; item;)
    {
      zpt_resbufW* next = item->next;
      out.add(item);
      item = next;
    }
  }
  list = out.head;
  return true;
}

// The groups every entity files in its common part.
bool commonEntityGroup(short code)
{
  static const std::set<short> common{6, 8, 48, 60, 62, 67, 284, 347, 370, 390, 410, 420, 430, 440};
  return common.count(code) != 0;
}

// A list with markers whose common groups stand behind another subclass
// that does not file them (a colour or a layer appended behind a polyline's
// vertices): each moves to the end of the entity's common part, as a reader
// of the list takes it. The list is taken; false when nothing moves.
bool placeStrayGroups(const OdDbObject* pObject, zpt_resbufW*& list, CKrAPI* api)
{
  if (!pObject->isKindOf(OdDbEntity::desc()))
    return false;
  const std::vector<Section> shape = sectionsOf(pObject, api);
  auto filing = [&shape](const std::wstring& marker) -> const Section* {
    // Starts at 1 to pass over the section without a marker. A marker the class does not have
    // gives null, and its groups stay where they are.
    for (size_t i = 1; i < shape.size(); ++i)
      if (shape[i].marker == marker)
        return &shape[i];
    return nullptr;
  };
  // The list's parts: what stands before the first marker, then one a marker.
  std::vector<Section> parts(1);
  std::vector<zpt_resbufW*> moved;
  // Zero means that no AcDbEntity marker has come yet; until then nothing is moved, as there is no
  // common part to move to.
  size_t common = 0;
  const Section* files = nullptr;
  for (zpt_resbufW* item = list; item;)
  {
    zpt_resbufW* next = item->next;
    if (item->type == 100)
    {
      parts.push_back(Section{appName(item), {}, nullptr, nullptr});
      // Points into shape, which no longer changes, so the pointer stays valid while parts grows.
      files = filing(parts.back().marker);
      if (parts.back().marker == L"AcDbEntity")
        common = parts.size() - 1;
      parts.back().add(item);
    }
    else if (common && parts.size() - 1 != common && commonEntityGroup(item->type) && files &&
             !files->codes.count(item->type))
      moved.push_back(item);
    else
      parts.back().add(item);
    item = next;
  }
  // Added after the walk, in their old order. AcDbEntity, 8, AcDbPolyline, 90, 10, 62 becomes
  // AcDbEntity, 8, 62, AcDbPolyline, 90, 10 when that subclass does not file 62.
  for (zpt_resbufW* item : moved)
    parts[common].add(item);
  Section out;
  for (Section& part : parts)
    for (zpt_resbufW* item = part.head; item;)
    {
      zpt_resbufW* next = item->next;
      out.add(item);
      item = next;
    }
  list = out.head;
  return !moved.empty();
}
} // namespace

// The list's head may change on the way, so the caller must go on with the pointer as it comes
// back. Merging runs first, so that the object's own extended data is in the list before the
// groups are sorted.
OdResult oddbEntModEx(OdDbObject* pObject, zpt_resbufW*& list, bool merge, CKrAPI* api)
{
  if (merge)
    MergeXData(pObject, list, api);
  if (!HasSubclassMarkers(list) && !IsLegacyClass(pObject->isA()) && !pObject->isKindOf(OdDbXrecord::desc()))
    shapeList(pObject, list, api);
  else if (!IsLegacyClass(pObject->isA()) && !pObject->isKindOf(OdDbXrecord::desc()))
    placeStrayGroups(pObject, list, api);
  const bool xrecord = pObject->isKindOf(OdDbXrecord::desc());
  // Worked out after the reordering, since shapeList may just have added markers. Legacy classes
  // are filed in the old form even when their list has markers, an Xrecord in the new form in
  // either case.
  const bool markers = (HasSubclassMarkers(list) && !IsLegacyClass(pObject->isA())) || xrecord;
  zpt_resbufW* marker = nullptr;
  if (xrecord && !HasSubclassMarkers(list))
  {
    marker = api->zpt_newrbW(100);
    if (!marker)
      return eOutOfMemory;
    marker->value.rvString = api->zpt_strmallocW(11);
    if (marker->value.rvString)
      std::wcscpy(marker->value.rvString, L"AcDbXrecord");
    // The marker goes behind a leading group 0: 0, 1, 70 becomes 0, 100, 1, 70. Without a group 0
    // it becomes the head.
    marker->next = list && list->type == 0 ? list->next : list;
    if (list && list->type == 0)
      list->next = marker;
    else
      list = marker;
  }
  // An object not yet in a drawing has no database of its own, so the API's one is used.
  OdDbDatabase* database = pObject->database() ? pObject->database() : static_cast<OdDbDatabase*>(api->GetKrDatabase());
  CKrBagFilerPtr filer = newBagFiler(database, markers ? 31 : 16, list, false);
  // A leading group 0 counts as the end of an object; without this step the reader would stop
  // before the first group.
  if (filer->atEndOfObject())
    filer->nextItem();
  return odDbFileInGroups(pObject, filer, markers);
}

// --- Use counts ---

void zpti_addrefW(zpt_resbufW* list)
{
  // Counts per element and not per list, so elements stay held even if the list is later cut or
  // relinked.
  for (; list; list = list->next)
    ++zptInternal(list)->keep;
}

void zpti_releaseW(zpt_resbufW* list)
{
  // Stops at zero, so releasing a list that was never counted changes nothing.
  for (; list; list = list->next)
    if (zptInternal(list)->keep > 0)
      --zptInternal(list)->keep;
}
