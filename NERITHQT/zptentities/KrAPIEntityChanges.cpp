// The entity functions of the interface that change the drawing: entmod,
// entmake, entdel, and the checks entupd, entcheck and handent.
#include "zptcore/KrAPIImpl.h"
#include "zptentities/KrEntityMaker.h"

#include "zptentities/ZPTEntityData.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbHandle.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>

#include <set>

namespace
{
// Takes the first element off a list.
zpt_resbufW* takeFirst(zpt_resbufW*& list)
{
  zpt_resbufW* first = list;
  if (first)
  {
    list = first->next;
    first->next = nullptr;
  }
  return first;
}

struct ListBuilder
{
  zpt_resbufW* head = nullptr;
  zpt_resbufW* tail = nullptr;
  void add(zpt_resbufW* item)
  {
    (tail ? tail->next : head) = item;
    tail = item;
  }
};

// The given groups over the object's current ones: a group code that the
// given list has replaces all of that code (at the place of its first), the
// others stay; given codes that the object lacks come before the extended
// data, and the given extended data replaces the object's. Both lists are
// taken; the result is a new list. So a list of a few groups changes only
// those groups.
zpt_resbufW* overlay(CKrAPIImpl& api, zpt_resbufW* current, zpt_resbufW* given)
{
  std::set<short> codes;
  zpt_resbufW* givenXData = nullptr;
  for (zpt_resbufW** link = &given; *link; link = &(*link)->next)
    if ((*link)->type == -3)
    {
      givenXData = *link;
      *link = nullptr;
      break;
    }
  for (const zpt_resbufW* at = given; at; at = at->next)
    codes.insert(at->type);
  ListBuilder out;
  std::set<short> placed;
  while (zpt_resbufW* item = takeFirst(current))
  {
    if (item->type == -3)
    {
      api.zpt_relrbW(item);
      api.zpt_relrbW(current);
      current = nullptr;
      break;
    }
    if (!codes.count(item->type))
    {
      out.add(item);
      continue;
    }
    const short code = item->type;
    api.zpt_relrbW(item);
    if (!placed.insert(code).second)
      continue;
    for (zpt_resbufW** link = &given; *link;)
      if ((*link)->type == code)
        out.add(takeFirst(*link));
      else
        link = &(*link)->next;
  }
  while (zpt_resbufW* item = takeFirst(given))
    out.add(item);
  if (givenXData)
    out.add(givenXData);
  return out.head;
}
// Whether the given list names no type (group 0) or the type of the
// object's own list.
bool sameType(const zpt_resbufW* current, const zpt_resbufW* given)
{
  auto typeOf = [](const zpt_resbufW* list) -> const wchar_t* {
    for (; list; list = list->next)
      if (list->type == 0)
        return list->value.rvString ? list->value.rvString : L"";
    return nullptr;
  };
  const wchar_t* wanted = typeOf(given);
  const wchar_t* own = typeOf(current);
  return !wanted || (own && CKrString(wanted).compareNoCase(CKrString(own)) == 0);
}

// The first viewport of the current sheet's block: the sheet's own view.
bool isOverallViewport(OdDbDatabase* db, const OdDbEntity* entity)
{
  if (!entity->isKindOf(OdDbViewport::desc()))
    return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject());
  if (layout.isNull() || layout->getBlockTableRecordId() != entity->ownerId() ||
      entity->ownerId() == db->getModelSpaceId())
    return false;
  OdDbBlockTableRecordPtr sheet = entity->ownerId().safeOpenObject();
  for (const OdDbObjectId& id : sheet->entityIds())
    if (OdDbViewport::cast(id.openObject(OdDb::kForRead, true)).get())
      return id == entity->objectId();
  return false;
}
} // namespace

int CKrAPIImpl::zpt_entmodW(const zpt_resbufW* list)
{
  ResetZPCERRNO();
  if (!GetKrDatabase())
    return kKrResultError;
  OdDbObjectId id;
  if (!list || list->type != -1 || ObjectIdOfName(list->value.rvName, id) != kKrResultNormal)
  {
    setERRNO(2);
    return kKrResultError;
  }
  StartUndo();
  const int result = guarded(kKrResultError, [&]() -> int {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    // an erased entity is no entity to change: the name is refused
    if (object.isNull() && id.isErased())
      setERRNO(2);
    zpt_resbufW* given = nullptr;
    if (object.isNull() || zpt_copyresbufW(list->next, &given) != kKrResultNormal)
      return kKrResultError;
    zpt_resbufW* current = oddbEntGetEx(object.get(), this);
    // an entity keeps its type: a list of another type would be filed as far as it fits
    if (!sameType(current, given))
    {
      zpt_relrbW(current);
      zpt_relrbW(given);
      return kKrResultError;
    }
    // a list in the form with markers is whole; one without is laid over the object's
    zpt_resbufW* full = given;
    if (HasSubclassMarkers(given))
      zpt_relrbW(current);
    else
      full = overlay(*this, current, given);
    const int filed = CKrEntityMaker::ModifyEntityW(full, object, true, this);
    zpt_relrbW(full);
    return filed;
  });
  return result;
}

int CKrAPIImpl::zpt_entmodA(const zpt_resbufA* list)
{
  zpt_resbufW* wide = nullptr;
  if (ConvertToW(list, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_entmodW(wide);
  const int errorNumber = GetKrDatabase() ? GetKrDatabase()->getERRNO() : 0;
  zpt_relrbW(wide);
  if (errorNumber)
    setERRNO(errorNumber);
  return result;
}

int CKrAPIImpl::zpt_entmakexW(const zpt_resbufW* list, zpt_name result)
{
  ResetZPCERRNO();
  if (result)
    result[0] = result[1] = 0;
  if (!GetKrDatabase())
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    GetEntityMaker().SetMakeResBufW(list);
    GetEntityMaker().SetMakeEntity(OdDbObjectId());
    CKrEntityMaker::_MakeMode mode = 0;
    int made = GetEntityMaker().GetMakeModeW(list, &mode);
    if (made == kKrResultNormal)
      made = (mode & 0xff) == CKrEntityMaker::kTableRecord ? zpt_tblmakeW(list) : GetEntityMaker().SetMakeMode(mode);
    GetEntityMaker().SetMakeResBufW(nullptr);
    const OdDbObjectId entity = GetEntityMaker().GetMakeEntity();
    GetEntityMaker().SetMakeEntity(OdDbObjectId());
    if (made == kKrResultNormal && result && !entity.isNull())
      return CKrAPI::GetADSName(result, entity);
    return made;
  });
}

int CKrAPIImpl::zpt_entmakexA(const zpt_resbufA* list, zpt_name result)
{
  zpt_resbufW* wide = nullptr;
  if (ConvertToW(list, &wide) != kKrResultNormal)
    return kKrResultError;
  const int made = zpt_entmakexW(wide, result);
  const int errorNumber = GetKrDatabase() ? GetKrDatabase()->getERRNO() : 0;
  zpt_relrbW(wide);
  if (errorNumber)
    setERRNO(errorNumber);
  return made;
}

int CKrAPIImpl::zpt_entmakeW(const zpt_resbufW* list)
{
  zpt_name discarded;
  return zpt_entmakexW(list, discarded);
}

int CKrAPIImpl::zpt_entmakeA(const zpt_resbufA* list)
{
  zpt_name discarded;
  return zpt_entmakexA(list, discarded);
}

int CKrAPIImpl::zpt_entdel(const zpt_name entity)
{
  ResetZPCERRNO();
  OdDbObjectId id;
  if (!GetKrDatabase())
    return kKrResultError;
  if (ObjectIdOfName(entity, id) != kKrResultNormal)
  {
    setERRNO(2);
    return kKrResultError;
  }
  StartUndo();
  return guarded(kKrResultError, [&] {
    OdDbEntityPtr object = OdDbEntity::cast(id.openObject(OdDb::kForWrite, true));
    if (object.isNull() || isOverallViewport(GetKrDatabase(), object))
      return kKrResultError;
    return object->erase(!object->isErased()) == eOk ? kKrResultNormal : kKrResultError;
  });
}

int CKrAPIImpl::zpt_entupd(const zpt_name entity)
{
  ResetZPCERRNO();
  OdDbObjectId id;
  if (!GetKrDatabase() || ObjectIdOfName(entity, id) != kKrResultNormal)
    return kKrResultError;
  return guarded(kKrResultError, [&] { return id.openObject().isNull() ? kKrResultError : kKrResultNormal; });
}

int CKrAPIImpl::zpt_entcheck(const zpt_name entity)
{
  ResetZPCERRNO();
  OdDbObjectId id;
  if (!GetKrDatabase())
    return kKrResultError;
  if (ObjectIdOfName(entity, id) != kKrResultNormal)
  {
    setERRNO(2);
    return kKrResultError;
  }
  const int result = guarded(kKrResultError, [&] {
    return OdDbEntity::cast(id.openObject(OdDb::kForRead, true)).isNull() ? kKrResultError : kKrResultNormal;
  });
  if (result != kKrResultNormal)
    setERRNO(2);
  return result;
}

int CKrAPIImpl::zpt_handentW(const wchar_t* handle, zpt_name entity)
{
  ResetZPCERRNO();
  if (entity)
    entity[0] = entity[1] = 0;
  CKrDatabase* db = GetKrDatabase();
  if (!db || !handle || !entity || !*handle || std::wcsspn(handle, L"0123456789abcdefABCDEF") != std::wcslen(handle))
    return kKrResultError;
  return guarded(kKrResultError, [&] {
    const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(OdString(handle)), false);
    if (id.isNull() || id.openObject().isNull())
      return kKrResultError;
    return CKrAPI::GetADSName(entity, id);
  });
}

int CKrAPIImpl::zpt_handentA(const char* handle, zpt_name entity)
{
  return zpt_handentW(Conv(handle).c_str(), entity);
}
