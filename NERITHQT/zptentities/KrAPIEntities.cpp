// The entity data functions of the interface: reading, changing, making,
// walking, deleting and finding entities by their names and handles.
#include "zptcore/KrAPIImpl.h"

#include "zptentities/ZPTEntityData.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbEntity.h>
#include <kit/DbGroupFiling.h>
#include <kit/DbHandle.h>

#include <set>

namespace
{
// One of these characters is enough to make a name a wildcard pattern, so an application name such
// as MY-APP goes to the wildcard match because of its hyphen.
const wchar_t kPatternCharacters[] = L"[]*,@#~-.?`";

bool isPattern(const wchar_t* text) { return text && std::wcspbrk(text, kPatternCharacters) != nullptr; }

void clearName(zpt_name name)
{
  if (name)
    name[0] = name[1] = 0;
}

bool isNullName(const zpt_name name) { return !name || (name[0] == 0 && name[1] == 0); }

// Unlinks and releases every element from the first of the code on.
void cutFrom(CKrAPI& api, zpt_resbufW*& list, int code)
{
  // Walking the links rather than the elements lets the head be cut like the rest: if the first
  // element has the code, the caller's own pointer becomes null.
  zpt_resbufW** link = &list;
  while (*link && (*link)->type != code)
    link = &(*link)->next;
  api.zpt_relrbW(*link);
  *link = nullptr;
}

zpt_resbufW* lastOf(zpt_resbufW* list)
{
  while (list && list->next)
    list = list->next;
  return list;
}
} // namespace

int CKrAPIImpl::GetDXFName(const zpt_resbufW* list, CKrString& name)
{
  const zpt_resbufW* item = nullptr;
  const int found = CKrAPI::GetResBuf(list, 0, item);
  if (found != kKrResultNormal)
    return found;
  if (!item->value.rvString)
    return kKrResultError;
  name = CKrString(item->value.rvString);
  name.makeUpper();
  return kKrResultNormal;
}

int CKrAPIImpl::GetBlockName(const zpt_resbufW* list, CKrString& name)
{
  const zpt_resbufW* item = nullptr;
  const int found = CKrAPI::GetResBuf(list, 2, item);
  if (found != kKrResultNormal)
    return found;
  if (!item->value.rvString)
    return kKrResultError;
  // Unlike the type name in GetDXFName, the block name keeps its case.
  name = CKrString(item->value.rvString);
  return kKrResultNormal;
}

// Takes over the wide list: it is released whether or not the conversion works, so the caller has
// only the narrow result to free. A null list or a failed conversion gives null.
zpt_resbufA* CKrAPIImpl::toA(zpt_resbufW* list)
{
  zpt_resbufA* converted = nullptr;
  if (list && ConvertToA(list, &converted) != kKrResultNormal)
    converted = nullptr;
  zpt_relrbW(list);
  return converted;
}

// --- Walking ---

int CKrAPIImpl::zpt_entnext(const zpt_name entity, zpt_name next)
{
  ResetZPCERRNO();
  clearName(next);
  CKrDatabase* db = GetKrDatabase();
  if (!db || !next)
    return kKrResultError;
  OdDbObjectId id;
  // A null name skips the lookup and leaves id null, which makes oddbEntNext start with the first
  // entity of the drawing.
  if (!isNullName(entity) && ObjectIdOfName(entity, id) != kKrResultNormal)
  {
    setERRNO(2);
    return kKrResultError;
  }
  return guarded(kKrResultError, [&] {
    const OdDbObjectId found = oddbEntNext(db, id);
    // The end of the walk also gives kKrResultError, but without the error number 2 set above for
    // a name that cannot be resolved.
    return found.isNull() ? kKrResultError : CKrAPI::GetADSName(next, found);
  });
}

int CKrAPIImpl::zpt_entlast(zpt_name entity)
{
  ResetZPCERRNO();
  clearName(entity);
  CKrDatabase* db = GetKrDatabase();
  if (!db || !entity)
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    const OdDbObjectId last = oddbEntLast(db);
    return last.isNull() ? kKrResultError : CKrAPI::GetADSName(entity, last);
  });
}

// --- Reading ---

zpt_resbufW* CKrAPIImpl::zpt_entgetW(const zpt_name entity, bool openErased)
{
  ResetZPCERRNO();
  OdDbObjectId id;
  if (!GetKrDatabase() || ObjectIdOfName(entity, id) != kKrResultNormal)
    return nullptr;
  return guarded<zpt_resbufW*>(nullptr, [&]() -> zpt_resbufW* {
    zpt_resbufW* list = oddbEntGetEx(id, this, openErased);
    if (!list)
      return nullptr;
    zpt_resbufW* head = nullptr;
    // The entity name goes in front as group -1 because zpt_entmodW refuses a list that does not
    // begin with it.
    if (WriteEnameW(-1, entity, &head) != 0)
    {
      // The list is not linked behind a head yet, so it has to be released by itself.
      zpt_relrbW(list);
      return nullptr;
    }
    head->next = list;
    // Plain reading leaves out the extended data; zpt_entgetxW can return it. The head is group
    // -1, so this cut cannot empty the list.
    cutFrom(*this, head, -3);
    return head;
  });
}

zpt_resbufA* CKrAPIImpl::zpt_entgetA(const zpt_name entity, bool openErased)
{
  return toA(zpt_entgetW(entity, openErased));
}

int CKrAPIImpl::GetEntityW(const OdDbObject* object, const zpt_resbufW* apps, bool withDefaults, zpt_resbufW** out)
{
  *out = nullptr;
  zpt_name name;
  CKrAPI::GetADSName(name, object->objectId());
  zpt_resbufW* head = nullptr;
  if (WriteEnameW(-1, name, &head) != 0)
    return kKrResultError;
  bool owned = true;
  zpt_resbufW* list = nullptr;
  if (withDefaults)
  {
    zpt_resbufW* kept = oddbEntGetExWithDefaults(object, this, &owned);
    // When owned comes back false the list is not ours to give away, so a copy is handed out; the
    // caller releases the result in both cases.
    if (!owned)
      zpt_copyresbufW(kept, &list);
    else
      list = kept;
  }
  else
    list = oddbEntGetEx(object, this);
  if (!list)
  {
    zpt_relrbW(head);
    return kKrResultError;
  }
  head->next = list;
  *out = head;
  // Without a filter the list goes out whole, with whatever extended data it holds.
  if (!apps)
    return kKrResultNormal;
  std::vector<std::wstring> names, patterns;
  // Elements that are not strings are ignored. A filter without one usable name therefore matches
  // nothing, and the whole extended data is dropped.
  for (const zpt_resbufW* app = apps; app; app = app->next)
    if (zpt_norm_dxfcode(app->type) == 5005 && app->value.rvString)
      (isPattern(app->value.rvString) ? patterns : names).emplace_back(app->value.rvString);
  zpt_resbufW** link = &head;
  while (*link && (*link)->type != -3)
    link = &(*link)->next;
  if (!*link)
    return kKrResultNormal;
  zpt_resbufW* marker = *link;
  std::vector<std::pair<std::wstring, zpt_resbufW*>> groups;
  GetXData(marker->next, groups);
  // The marker is parted from its groups so that they can be linked back one at a time. With the
  // filter A1, C* and the groups A1, B1, C1, the list ends as marker, A1, C1, and B1 is released.
  marker->next = nullptr;
  zpt_resbufW* tail = marker;
  for (auto& group : groups)
  {
    const OdString app(group.first.c_str());
    bool keep = false;
    for (const std::wstring& n : names)
      keep = keep || app.iCompare(OdString(n.c_str())) == 0;
    for (const std::wstring& p : patterns)
      keep = keep || odutWcMatchNoCase(app, OdString(p.c_str()));
    if (keep)
    {
      tail->next = group.second;
      // A group is a chain of several elements, so the next one must be hung on its last element,
      // not its first.
      tail = lastOf(group.second);
    }
    else
      zpt_relrbW(group.second);
  }
  // No group was kept: the bare marker goes too, so that the list does not end in an empty
  // extended data section.
  if (!marker->next)
    cutFrom(*this, head, -3);
  *out = head;
  return kKrResultNormal;
}

zpt_resbufW* CKrAPIImpl::zpt_entgetxW(const zpt_name entity, const zpt_resbufW* apps, bool openErased)
{
  ResetZPCERRNO();
  OdDbObjectId id;
  if (!GetKrDatabase())
    return nullptr;
  if (ObjectIdOfName(entity, id) != kKrResultNormal)
  {
    setERRNO(2);
    return nullptr;
  }
  return guarded<zpt_resbufW*>(nullptr, [&]() -> zpt_resbufW* {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, openErased);
    zpt_resbufW* out = nullptr;
    if (object.isNull() || GetEntityW(object, apps, false, &out) != kKrResultNormal)
      return nullptr;
    return out;
  });
}

zpt_resbufA* CKrAPIImpl::zpt_entgetxA(const zpt_name entity, const zpt_resbufA* apps, bool openErased)
{
  zpt_resbufW* wide = nullptr;
  if (apps && ConvertToW(apps, &wide) != kKrResultNormal)
    return nullptr;
  zpt_resbufW* list = zpt_entgetxW(entity, wide, openErased);
  // The filter was only read during the call, so the converted copy is released here.
  zpt_relrbW(wide);
  return toA(list);
}
